#include "site/piani/Piani.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/db/Transazione.h"

namespace bv {

namespace {

const QString kErroreScrittura = QStringLiteral("Errore scrittura dati piano.");

QString MessaggioErrore(const QString& errore) { return kErroreScrittura + QStringLiteral("\r\n") + errore; }

db::CostruttoreSql CampiPiano(const PianoEdificio& p) {
    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("Piano"), db::ValoreCampo(p.Piano), db::vbInteger, true);
    b.CampoSql(QStringLiteral("Descrizione"), p.Descrizione, db::vbString);
    b.CampoSql(QStringLiteral("OMB_SOF"), p.OmbraSoffitto, db::vbString);
    b.CampoSql(QStringLiteral("PTSV"), p.PonteSoffittoV, db::vbString);
    b.CampoSql(QStringLiteral("SOFFITTO"), p.Soffitto, db::vbString);
    b.CampoSql(QStringLiteral("PTSO"), p.PonteSoffittoO, db::vbString);
    b.CampoSql(QStringLiteral("SS"), db::ValoreCampo(p.SpessoreSoffitto), db::vbSingle);
    b.CampoSql(QStringLiteral("PTPV"), p.PontePavimentoV, db::vbString);
    b.CampoSql(QStringLiteral("PAVIMENTO"), p.Pavimento, db::vbString);
    b.CampoSql(QStringLiteral("PTPO"), p.PontePavimentoO, db::vbString);
    b.CampoSql(QStringLiteral("SP"), db::ValoreCampo(p.SpessorePavimento), db::vbSingle);
    b.CampoSql(QStringLiteral("ALTEZZA"), db::ValoreCampo(p.Altezza), db::vbSingle);
    return b;
}

} // namespace

std::optional<PianoEdificio> LeggiPiano(db::Database& lavoro, qlonglong idPiano) {
    db::Recordset rs;
    if (db::ApriRecordset(rs, db::Istruzione(QStringLiteral("SELECT * FROM igDatiPiano WHERE ID_Piano=?"), {idPiano}), lavoro) !=
        db::RecordsetConRiga)
        return std::nullopt;
    PianoEdificio p;
    p.Id = idPiano;
    p.Piano = db::InteroNoto(rs.Valore(QStringLiteral("Piano")));
    p.Descrizione = db::TestoCampo(rs.Valore(QStringLiteral("Descrizione")));
    p.OmbraSoffitto = db::TestoCampo(rs.Valore(QStringLiteral("OMB_SOF")));
    p.PonteSoffittoV = db::TestoCampo(rs.Valore(QStringLiteral("PTSV")));
    p.Soffitto = db::TestoCampo(rs.Valore(QStringLiteral("SOFFITTO")));
    p.PonteSoffittoO = db::TestoCampo(rs.Valore(QStringLiteral("PTSO")));
    p.SpessoreSoffitto = db::NumeroNoto(rs.Valore(QStringLiteral("SS")));
    p.PontePavimentoV = db::TestoCampo(rs.Valore(QStringLiteral("PTPV")));
    p.Pavimento = db::TestoCampo(rs.Valore(QStringLiteral("PAVIMENTO")));
    p.PontePavimentoO = db::TestoCampo(rs.Valore(QStringLiteral("PTPO")));
    p.SpessorePavimento = db::NumeroNoto(rs.Valore(QStringLiteral("SP")));
    p.Altezza = db::NumeroNoto(rs.Valore(QStringLiteral("ALTEZZA")));
    return p;
}

QString SalvaPiano(db::Database& lavoro, PianoEdificio& piano) {
    const db::CostruttoreSql campi = CampiPiano(piano);
    QList<PassoScrittura> passi;
    if (!piano.Id) passi = IstruzioniNuovoPiano(lavoro, campi, piano.Piano.value_or(0));
    else passi.append(IstruzioneModificaPiano(lavoro, campi, *piano.Id));
    const QString errore = ScriviInTransazione(lavoro, passi, kErroreScrittura);
    if (errore.isEmpty() && !piano.Id) piano.Id = db::LeggiValore(lavoro, QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    return errore;
}

EstremiPiani LeggiEstremiPiani(db::Database& lavoro) {
    EstremiPiani e;
    const QList<QVariantList> righe = db::LeggiRighe(QStringLiteral("SELECT COUNT(*), MIN(Piano), MAX(Piano) FROM igDatiPiano"), lavoro);
    if (righe.size() < 3 || righe.at(0).isEmpty()) return e;
    e.Conta = db::InteroNoto(righe.at(0).at(0)).value_or(0);
    e.Minimo = db::InteroNoto(righe.at(1).at(0));
    e.Massimo = db::InteroNoto(righe.at(2).at(0));
    return e;
}

QString SqlListaCodicePiano(TipoCodicePiano tipo) {
    switch (tipo) {
    case TipoCodicePiano::Ombra: return QStringLiteral("SELECT * FROM Ombre");
    case TipoCodicePiano::Ponte: return QStringLiteral("SELECT 'Z'||P_T AS Codice,* FROM Ponti_T");
    case TipoCodicePiano::Soffitto:
    case TipoCodicePiano::Pavimento:
        return QStringLiteral("SELECT TipoStr||NumStr AS Codice,Spessore/1000.0 AS SP,* FROM StrOpache WHERE TipoStr='") +
               (tipo == TipoCodicePiano::Soffitto ? QLatin1Char('S') : QLatin1Char('P')) + QLatin1Char('\'');
    }
    return {};
}

QString SqlListaCodicePianoRistretta(TipoCodicePiano tipo) {
    const QString base = SqlListaCodicePiano(tipo);
    if (tipo == TipoCodicePiano::Ombra) return base + QStringLiteral(" WHERE ID=?");
    if (tipo == TipoCodicePiano::Ponte) return base + QStringLiteral(" WHERE P_T=?");
    return base + QStringLiteral(" AND NumStr=?");
}

int NumeroNuovoPiano(db::Database& lavoro) {
    const QVariant massimo = db::LeggiValore(lavoro, QStringLiteral("SELECT MAX(Piano) FROM igDatiPiano"));
    return massimo.isValid() && !massimo.isNull() ? massimo.toInt() + 1 : 0;
}

std::optional<int> NumeroPiano(db::Database& lavoro, const QVariant& idPiano) {
    db::EsitoLettura esito;
    const QVariant numero =
        db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT Piano FROM igDatiPiano WHERE ID_Piano=?"), {idPiano}), &esito);
    if (!esito.riuscita()) return std::nullopt;
    return numero.toInt();
}

QList<PassoScrittura> IstruzioniNuovoPiano(const db::Database& lavoro, const db::CostruttoreSql& campi, int numero) {
    QList<PassoScrittura> passi;
    passi.append({db::Istruzione(QStringLiteral("UPDATE igDatiPiano SET Piano=Piano+1 WHERE Piano>=?"), {numero}),
                  QStringLiteral("Errore aggiornamento piani."), 0});
    db::CostruttoreSql b = campi;
    b.CampoSql(QStringLiteral("Piano"), numero, db::vbInteger);
    passi.append({b.SqlInserimento(lavoro, QStringLiteral("igDatiPiano")), kErroreScrittura + QStringLiteral(" ID Piano : 0"), 1});
    return passi;
}

PassoScrittura IstruzioneModificaPiano(const db::Database& lavoro, const db::CostruttoreSql& campi, qlonglong idPiano) {
    db::Istruzione sql = campi.SqlAggiornamento(lavoro, QStringLiteral("igDatiPiano"));
    sql.Aggiungi(QStringLiteral(" WHERE ID_Piano=?"), {idPiano});
    return {sql, kErroreScrittura + QStringLiteral(" ID Piano : ") + QString::number(idPiano), 1};
}

QString CreaPiani(db::Database& lavoro, int quanti, int inferiore) {
    const QVariant altezza = db::LeggiValore(lavoro, QStringLiteral("SELECT Altezza FROM Locali_Default"));
    db::Transazione t(lavoro);
    if (!t.Attiva()) return MessaggioErrore(t.Errore());
    for (int numero = inferiore; numero < inferiore + quanti; ++numero) {
        db::CostruttoreSql b;
        b.CampoSql(QStringLiteral("Piano"), numero, db::vbInteger, true);
        b.CampoSql(QStringLiteral("Descrizione"), QStringLiteral("Nuovo piano"), db::vbString);
        b.CampoSql(QStringLiteral("Altezza"), altezza, db::vbSingle);
        const QString errore = db::EseguiComando(lavoro, b.SqlInserimento(lavoro, QStringLiteral("igDatiPiano")), 1);
        if (!errore.isEmpty()) return MessaggioErrore(errore); // the guard undoes the floors made so far
    }
    const QString errore = t.Conferma();
    return errore.isEmpty() ? QString() : MessaggioErrore(errore);
}

QString RinumeraPiani(db::Database& lavoro, int inferiore) {
    db::EsitoLettura esito;
    const QList<QVariantList> righe =
        db::LeggiRighe(QStringLiteral("SELECT ID_Piano FROM igDatiPiano ORDER BY Piano, ID_Piano"), lavoro, 0, &esito);
    if (esito.stato == db::LetturaFallita) return MessaggioErrore(esito.errore);
    if (righe.isEmpty()) return {};
    db::Transazione t(lavoro);
    if (!t.Attiva()) return MessaggioErrore(t.Errore());
    int numero = inferiore;
    for (const QVariant& id : righe.at(0)) {
        const QString errore = db::EseguiComando(
            lavoro, db::Istruzione(QStringLiteral("UPDATE igDatiPiano SET Piano=? WHERE ID_Piano=?"), {numero++, id}), 1);
        if (!errore.isEmpty()) return MessaggioErrore(errore); // the guard gives every floor its number back
    }
    const QString errore = t.Conferma();
    return errore.isEmpty() ? QString() : MessaggioErrore(errore);
}

std::optional<qlonglong> NumeroCodicePiano(TipoCodicePiano tipo, const QString& testo) {
    const QString codice = testo.trimmed();
    QString numero = codice;
    if (tipo != TipoCodicePiano::Ombra) {
        const QChar lettera = tipo == TipoCodicePiano::Ponte      ? QLatin1Char('Z')
                              : tipo == TipoCodicePiano::Soffitto ? QLatin1Char('S')
                                                                  : QLatin1Char('P');
        if (codice.size() < 2 || codice.at(0) != lettera) return std::nullopt;
        numero = codice.mid(1);
    }
    // Digits only, with an optional sign: no blanks, exponents, separators or hexadecimal.
    static const auto cifre = [](const QString& t) {
        qsizetype i = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
        if (i >= t.size()) return false;
        for (; i < t.size(); ++i)
            if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9')) return false;
        return true;
    };
    if (!cifre(numero)) return std::nullopt;
    bool ok = false;
    const qlonglong valore = numero.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return valore;
}

VicinatoPiano Vicinato(int n, bool nuovo, std::optional<int> massimo, std::optional<int> minimo) {
    VicinatoPiano v;
    if (massimo) v.sopra = nuovo ? *massimo >= n : *massimo > n;
    if (minimo) v.sotto = *minimo < n;
    return v;
}

} // namespace bv
