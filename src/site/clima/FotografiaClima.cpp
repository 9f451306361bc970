#include "site/clima/FotografiaClima.h"

#include "platform/db/Db.h"
#include "site/clima/CalcoliClima.h"

namespace bv {

namespace {

// Every row of the table with the names of its columns.
QString leggiTabella(db::Database& lavoro, const QString& tabella, QStringList& campi, QList<QVariantList>& righe) {
    campi.clear();
    righe.clear();
    const QString nome = lavoro.NomeTabellaSql(tabella);
    if (nome.isEmpty()) return QStringLiteral("Tabella %1 mancante nel lavoro.").arg(tabella);
    db::Recordset rs;
    db::ApriRecordset(rs, QStringLiteral("SELECT * FROM ") + nome, lavoro, db::dbOpenForwardOnly);
    if (rs.Stato() == db::StatoFallito) return rs.Errore();
    for (const db::CampoInfo& c : rs.Campi()) campi << c.nome;
    while (!rs.Eof()) {
        QVariantList riga;
        for (int i = 0; i < rs.ContaCampi(); ++i) riga << rs.Valore(i);
        righe << riga;
        rs.MoveNext();
    }
    db::ChiudiOggetto(rs);
    return {};
}

// "a"=?, "b"=?, ... or ("a", "b") with (?, ?): the column names checked against the table.
bool nomiSql(db::Database& lavoro, const QString& tabella, const QStringList& campi, QStringList& nomi, QString& errore) {
    nomi.clear();
    for (const QString& c : campi) {
        const QString n = lavoro.NomeCampoSql(tabella, c);
        if (n.isEmpty()) {
            errore = QStringLiteral("Campo %1 mancante nella tabella %2.").arg(c, tabella);
            return false;
        }
        nomi << n;
    }
    return true;
}

} // namespace

QString ScattaFotografiaClima(db::Database& lavoro, FotografiaClima& foto) {
    foto = FotografiaClima();
    QList<QVariantList> comune;
    QString errore = leggiTabella(lavoro, QStringLiteral("Dati_Comune"), foto.CampiComune, comune);
    if (!errore.isEmpty()) return errore;
    if (comune.size() != 1)
        return QStringLiteral("La tabella Dati_Comune del lavoro contiene %1 righe invece di una.").arg(comune.size());
    foto.ValoriComune = comune.first();
    errore = leggiTabella(lavoro, QStringLiteral("Dati_Climatici"), foto.CampiClimatici, foto.RigheClimatici);
    if (!errore.isEmpty()) return errore;
    if (db::EsisteElemento(lavoro, QStringLiteral("Calcoli"), QStringLiteral("TEMP_OUT_ADOTTATA"))) {
        db::EsitoLettura esito;
        foto.TempAdottata = db::LeggiValore(lavoro, QStringLiteral("SELECT TEMP_OUT_ADOTTATA FROM Calcoli"), &esito);
        if (esito.stato == db::LetturaFallita) return esito.errore;
        foto.HaTempAdottata = esito.riuscita();
    }
    foto.Valida = true;
    return {};
}

QString RipristinaFotografiaClima(db::Database& lavoro, const FotografiaClima& foto) {
    if (!foto.Valida) return QStringLiteral("Non ci sono dati climatici da ripristinare.");
    QString errore;
    QStringList nomi;
    if (!nomiSql(lavoro, QStringLiteral("Dati_Comune"), foto.CampiComune, nomi, errore)) return errore;

    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();

    QStringList assegna;
    for (const QString& n : nomi) assegna << n + QStringLiteral("=?");
    errore = db::EseguiComando(
        lavoro, db::Istruzione(QStringLiteral("UPDATE Dati_Comune SET ") + assegna.join(QStringLiteral(", ")), foto.ValoriComune),
        1);
    if (!errore.isEmpty()) return errore;

    errore = db::EseguiComando(lavoro, QStringLiteral("DELETE FROM Dati_Climatici"), 0);
    if (!errore.isEmpty()) return errore;
    if (!foto.RigheClimatici.isEmpty()) {
        if (!nomiSql(lavoro, QStringLiteral("Dati_Climatici"), foto.CampiClimatici, nomi, errore)) return errore;
        QStringList marcatori;
        for (int i = 0; i < nomi.size(); ++i) marcatori << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO Dati_Climatici (%1) VALUES (%2)")
                                .arg(nomi.join(QStringLiteral(", ")), marcatori.join(QStringLiteral(", ")));
        for (const QVariantList& riga : foto.RigheClimatici) {
            errore = db::EseguiComando(lavoro, db::Istruzione(sql, riga), 1);
            if (!errore.isEmpty()) return errore;
        }
    }

    if (foto.HaTempAdottata) {
        errore = db::EseguiComando(lavoro, db::Istruzione(QStringLiteral("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=?"),
                                                          {foto.TempAdottata}),
                                   1);
        if (!errore.isEmpty()) return errore;
    }
    return t.Conferma();
}

QString PassaAComune(db::Database& lavoro, const ArchiviClima& archivi, const QString& comune,
                     const QString& provincia, FotografiaClima& foto, double* tempAdottata) {
    FotografiaClima copia;
    QString errore = ScattaFotografiaClima(lavoro, copia);
    if (!errore.isEmpty()) return errore;

    DatiClimaSito dati;
    errore = LeggiDatiClimaSito(lavoro, archivi, dati);
    if (!errore.isEmpty()) return errore;
    const QString comunePrima = dati.Comune;
    const QString provinciaPrima = dati.Provincia;
    dati.Comune = comune;
    dati.Provincia = provincia;
    if (!ApplicaComune(dati, archivi, false, comunePrima, provinciaPrima))
        return QStringLiteral("Il comune %1 (%2) non è nell'archivio climatico.").arg(comune, provincia);
    // The job is computed at the new site's design temperature: without it the switch is refused.
    if (!dati.TempProgetto)
        return QStringLiteral("Il comune %1 (%2): la temperatura esterna di progetto non è disponibile nell'archivio climatico.")
            .arg(comune, provincia);

    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    const EsitoScritturaClima esito = SalvaDatiClimaSito(lavoro, archivi, dati);
    if (!esito.Riuscita()) return esito.Messaggio();
    double adottata = *dati.TempProgetto;
    if (copia.HaTempAdottata) {
        db::EsitoLettura lettura;
        const double variazione =
            db::LeggiNumero(lavoro, QStringLiteral("SELECT VAR_TEMP_X_SIT_AMB FROM Calcoli"), &lettura);
        if (lettura.stato == db::LetturaFallita) return lettura.errore;
        adottata = TempEsternaAdottata(variazione, *dati.TempProgetto);
        errore = db::EseguiComando(
            lavoro, db::Istruzione(QStringLiteral("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=?"), {adottata}), 1);
        if (!errore.isEmpty()) return errore;
    }
    errore = t.Conferma();
    if (!errore.isEmpty()) return errore;
    foto = copia;
    if (tempAdottata) *tempAdottata = adottata;
    return {};
}

} // namespace bv
