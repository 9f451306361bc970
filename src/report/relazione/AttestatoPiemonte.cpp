/*
 * Reads and writes the Piemonte certificate fields of the building row (Dati_Edificio) and of each
 * plant row (Rendimenti) through RigaRelazione, turning empty dates, stray numbers and zeros into
 * "none". It also keeps the certifier row and the zones' recommendations.
 * CalcolaClasseRiferimentoPiem drives the reference-municipality command. An outer transaction
 * holds a nested one, in which the job is moved, its renewable flags are zeroed, the
 * CalcoloRisultati runs and the results are read into memory. The nested transaction is then
 * undone and only five NL_ fields of each plant row are written before the outer one is confirmed.
 * Every failure becomes an EsitoClassePiem built by NonCalcolatoPiem.
 */
#include "report/relazione/AttestatoPiemonte.h"

#include "calc/Calcolo.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"
#include "report/relazione/RigaRelazione.h"
#include "risultati/EnergiaZona.h"
#include "risultati/EnergieAcsLavoro.h"

#include <QRegularExpression>

#include <cmath>

namespace bv {

namespace {

// First tries an ISO date on the text's first 10 characters, so a stored date-time text parses
// from its date part. It then falls back to dd/MM/yyyy on the whole trimmed text. Unparsable text
// gives an invalid QDate.
QDate DataAttestatoPiem(const RigaRelazione& r, const QString& campo) {
    const QString t = r.Testo(campo).trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    // The stored 0 of an empty date is the base day of the old date numbers, not a date.
    if (d.isValid() && d.year() < 1901) return QDate();
    return d;
}

// Binds the zone id as a qlonglong QVariant, the same type whether long is 32 or 64 bits wide.
QVariant ZonaPiemVar(long id) { return QVariant::fromValue<qlonglong>(id); }

// Absent, NaN, infinite, zero and negative values all become nullopt, so a stored 0 reads back as
// "none".
std::optional<double> PositivoPiem(std::optional<double> v) {
    if (!v || !std::isfinite(*v) || *v <= 0) return std::nullopt;
    return v;
}

} // namespace

QString LuogoCertificatoPiem(const QString& campo) {
    // Matches only digits, optionally padded with whitespace: " 0 " gives "", while any text
    // holding a non-digit is returned unchanged. An empty field has no digit, is not matched and
    // comes back as "".
    static const QRegularExpression numero(QStringLiteral("^\\s*\\d+\\s*$"));
    return numero.match(campo).hasMatch() ? QString() : campo;
}

EdificioAttestatoPiem LeggiEdificioAttestatoPiem(db::Database& lavoro) {
    EdificioAttestatoPiem e;
    RigaRelazione r(QStringLiteral("Dati_Edificio"), QString(), QVariant());
    // A read error, or no row read, returns the defaults: empty texts, invalid dates and
    // schedaScelta 0.
    if (!LeggiRiga(lavoro, r).isEmpty() || !r.Letta()) return e;
    e.costruttore = r.Testo(QStringLiteral("NL_Costruttore"));
    e.numeroCertificatore = r.Testo(QStringLiteral("NL_NumCertificatore"));
    e.luogoCertificato = LuogoCertificatoPiem(r.Testo(QStringLiteral("NL_LuogoCert")));
    e.dataCertificato = DataAttestatoPiem(r, QStringLiteral("NL_DataCert"));
    e.scadenzaCertificato = DataAttestatoPiem(r, QStringLiteral("NL_DataCert_Exp"));
    // A null or missing NL_AttestX reads as 0.
    e.schedaScelta = r.Intero(QStringLiteral("NL_AttestX")).value_or(0);
    return e;
}

QString ScriviEdificioAttestatoPiem(db::Database& lavoro, const EdificioAttestatoPiem& e) {
    RigaRelazione r(QStringLiteral("Dati_Edificio"), QString(), QVariant());
    r.ImpostaTesto(QStringLiteral("NL_Costruttore"), e.costruttore);
    r.ImpostaTesto(QStringLiteral("NL_NumCertificatore"), e.numeroCertificatore);
    // A 20-character place is stored as its first 15 characters (LunghezzaLuogoPiem). The result
    // is "" or SalvaRiga's error.
    r.ImpostaTesto(QStringLiteral("NL_LuogoCert"), e.luogoCertificato.left(LunghezzaLuogoPiem));
    r.ImpostaData(QStringLiteral("NL_DataCert"), e.dataCertificato);
    r.ImpostaData(QStringLiteral("NL_DataCert_Exp"), e.scadenzaCertificato);
    r.ImpostaIntero(QStringLiteral("NL_AttestX"), e.schedaScelta);
    return SalvaRiga(lavoro, r);
}

std::optional<ZonaAttestatoPiem> LeggiZonaAttestatoPiem(db::Database& lavoro, long idZona) {
    RigaRelazione r(QStringLiteral("Rendimenti"), QStringLiteral("ID_ZONA"), ZonaPiemVar(idZona));
    // Zone 0 is the building's own plant row. A read error and a missing row both give nullopt.
    if (!LeggiRiga(lavoro, r).isEmpty() || !r.Letta()) return std::nullopt;
    ZonaAttestatoPiem z;
    z.millesimi = r.Numero(QStringLiteral("DatiMill"));
    z.codice = r.Testo(QStringLiteral("NL_CR_Codice"));
    z.annoCostruzione = r.Testo(QStringLiteral("DatiAnnoC"));
    z.piano = r.Testo(QStringLiteral("DatiPiano"));
    z.totalePiani = r.Testo(QStringLiteral("NL_RT_TotPiani"));
    z.catasto = r.Testo(QStringLiteral("NL_RT_Catasto"));
    z.tipologia = r.Testo(QStringLiteral("NL_CR_TipoEd"));
    z.motivo = r.Testo(QStringLiteral("NL_RT_Motivo"));
    z.obblighi = r.Testo(QStringLiteral("NL_RT_Obblighi"));
    z.dataAbilitativo = DataAttestatoPiem(r, QStringLiteral("NL_RT_DataAbil"));
    // Typed by the certifier: a 0 is the column's default in jobs made before it had none.
    z.prestazioneRaggiungibile = PositivoPiem(r.Numero(QStringLiteral("NL_PrestRagg")));
    z.limitePompa = r.Intero(QStringLiteral("NL_LimitePrest"));
    z.generatore = r.Intero(QStringLiteral("GEN_SCELTO"));
    return z;
}

QString ScriviZonaAttestatoPiem(db::Database& lavoro, long idZona, const ZonaAttestatoPiem& z) {
    RigaRelazione r(QStringLiteral("Rendimenti"), QStringLiteral("ID_ZONA"), ZonaPiemVar(idZona));
    r.ImpostaNumero(QStringLiteral("DatiMill"), z.millesimi);
    r.ImpostaTesto(QStringLiteral("NL_CR_Codice"), z.codice);
    // Year, floor and floor count are cut to LunghezzaBrevePiem (10) characters. Other texts go in
    // whole.
    r.ImpostaTesto(QStringLiteral("DatiAnnoC"), z.annoCostruzione.left(LunghezzaBrevePiem));
    r.ImpostaTesto(QStringLiteral("DatiPiano"), z.piano.left(LunghezzaBrevePiem));
    r.ImpostaTesto(QStringLiteral("NL_RT_TotPiani"), z.totalePiani.left(LunghezzaBrevePiem));
    r.ImpostaTesto(QStringLiteral("NL_RT_Catasto"), z.catasto);
    r.ImpostaTesto(QStringLiteral("NL_CR_TipoEd"), z.tipologia);
    r.ImpostaTesto(QStringLiteral("NL_RT_Motivo"), z.motivo);
    r.ImpostaTesto(QStringLiteral("NL_RT_Obblighi"), z.obblighi);
    r.ImpostaData(QStringLiteral("NL_RT_DataAbil"), z.dataAbilitativo);
    r.ImpostaNumero(QStringLiteral("NL_PrestRagg"), z.prestazioneRaggiungibile);
    // GEN_SCELTO is never written here: generatore read by LeggiZonaAttestatoPiem is not saved
    // back.
    r.ImpostaIntero(QStringLiteral("NL_LimitePrest"), z.limitePompa);
    return SalvaRiga(lavoro, r);
}

// Counts CR_Certif rows first. On a failed read it returns the error without inserting, and
// aggiunta stays false. Any existing row returns "" with nothing added. Otherwise one row is
// inserted with only TipoProf set, and aggiunta becomes true only when the insert reported no
// error.
QString AssicuraCertificatorePiem(db::Database& lavoro, bool* aggiunta) {
    if (aggiunta) *aggiunta = false;
    db::EsitoLettura esito;
    const QVariant n = db::LeggiValore(
        lavoro, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf=?"), {QStringLiteral("CR_Certif")}),
        &esito);
    if (esito.stato == db::LetturaFallita) return esito.errore;
    if (n.toLongLong() > 0) return QString();
    const QString e = db::EseguiComando(
        lavoro, db::Istruzione(QStringLiteral("INSERT INTO RT_Profess (TipoProf) VALUES (?)"), {QStringLiteral("CR_Certif")}), 1);
    if (aggiunta) *aggiunta = e.isEmpty();
    return e;
}

db::Istruzione SqlCertificatorePiem() {
    return db::Istruzione(QStringLiteral("SELECT * FROM RT_Profess WHERE TipoProf=?"), {QStringLiteral("CR_Certif")});
}

// Priority 0 maps to 'A', 1 to 'M', and any other value, NULL included (NULL=0 is not true in
// SQL), to 'B'. Rows come in ID order.
db::Istruzione SqlRaccomandazioniPiem(int tipo, long idZona) {
    return db::Istruzione(QStringLiteral("SELECT *,CASE WHEN Priorita=0 THEN 'A' WHEN Priorita=1 THEN 'M' ELSE 'B' END AS Prior "
                                         "FROM RT_Raccom WHERE Tipo=? AND ID_ZONA=? ORDER BY ID"),
                          {tipo, ZonaPiemVar(idZona)});
}

QString CopiaRaccomandazioniPiem(db::Database& lavoro, long idZona, long idZonaOrigine) {
    // Without this early return, copying a zone onto itself would delete the source rows before
    // the INSERT … SELECT reads them.
    if (idZona == idZonaOrigine) return QString();
    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    QString e = db::EseguiComandoCoperto(
        lavoro, db::Istruzione(QStringLiteral("DELETE FROM RT_Raccom WHERE ID_ZONA=?"), {ZonaPiemVar(idZona)}), 0);
    // The insert runs only if the delete succeeded. Either error undoes both, so the zone keeps
    // its own recommendations.
    if (e.isEmpty())
        e = db::EseguiComandoCoperto(
            lavoro,
            db::Istruzione(QStringLiteral("INSERT INTO RT_Raccom (ID_ZONA,Tipo,Descr,TempoRit,Priorita,Energia,CoeffCO2) "
                                          "SELECT ?,Tipo,Descr,TempoRit,Priorita,Energia,CoeffCO2 FROM RT_Raccom "
                                          "WHERE ID_ZONA=? ORDER BY ID"),
                           {ZonaPiemVar(idZona), ZonaPiemVar(idZonaOrigine)}),
            0);
    if (!e.isEmpty()) {
        t.Annulla();
        return e;
    }
    return t.Conferma();
}

// ---- The calculation at the reference municipality -------------------------------------------

bool CalcoloRisultatiAssente::Disponibile(QString& errore) const {
    // Esegui returns the same message, so a caller that skips Disponibile still gets an error and
    // not a silent success.
    errore = QStringLiteral("Il programma di calcolo non è disponibile in questa installazione.");
    return false;
}

QString CalcoloRisultatiAssente::Esegui(db::Database&) {
    return QStringLiteral("Il programma di calcolo non è disponibile in questa installazione.");
}

QString CalcoloRisultatiMotore::Esegui(db::Database& lavoro) {
    // Refusals win over a database error, one reason per CRLF line. An empty list with an empty
    // erroreDatabase means success.
    const calc::EsitoCalcolo esito = calc::CalcolaEScrivi(lavoro, m_libreria);
    if (!esito.rifiuti.isEmpty()) return esito.rifiuti.join(QStringLiteral("\r\n"));
    return esito.erroreDatabase;
}

namespace {

// Nothing is written: the results the job held before the command stay as they were.
EsitoClassePiem NonCalcolatoPiem(EsitoClassePiem esito, const QString& motivo) {
    // Takes esito by value, so passi already announced are kept in the returned result.
    esito.calcolato = false;
    esito.messaggio = QStringLiteral("Calcolo Classe Energetica non eseguito:\r\n") + motivo +
                      QStringLiteral("\r\nI risultati già presenti non sono stati modificati.");
    return esito;
}

} // namespace

bool GiaComuneRiferimentoPiem(db::Database& lavoro) {
    db::EsitoLettura lettura;
    const QVariant comune = db::LeggiValore(lavoro, QStringLiteral("SELECT Comune FROM Dati_Comune"), &lettura);
    // The comparison trims and ignores case, so " torino " matches. A failed read returns false,
    // which sends the command down the full four-step path.
    if (lettura.stato == db::LetturaFallita || db::TestoCampo(comune).trimmed().compare(ComuneRiferimentoPiem, Qt::CaseInsensitive) != 0)
        return false;
    const QVariant rinnovabili =
        db::LeggiValore(lavoro, QStringLiteral("SELECT COUNT(*) FROM Rendimenti WHERE IFNULL(GEN_CON_QP_RIN, 0)<>0"), &lettura);
    return lettura.stato != db::LetturaFallita && rinnovabili.toLongLong() == 0;
}

namespace {

// What the command keeps of the results at the reference for one plant row.
struct RiferimentoRigaPiem {
    // QVariant fields let a missing figure be written as NULL by the UPDATE.
    QVariant idZona, qs, qp, etaGS, qw, qh;
};

// A step that failed: what the user is told and the error under it.
struct PassoFallitoPiem {
    QString testo, errore;
};

// Reads the reference results of the job as the calculation left them, for each plant row of
// the job (ids): the heating figures of the row, or of the building (row 0) for every row when
// the building has one plant; the primary energy for hot water and the year's heating need
// computed from the row's results.
std::optional<PassoFallitoPiem> LeggiRiferimentoPiem(db::Database& lavoro, bool centralizzato, const QVariantList& ids,
                                                     QList<RiferimentoRigaPiem>& riferimento) {
    db::EsitoLettura lettura;
    // The callers index the result as one list per selected column: righe[0] holds the ids, and
    // righe[1] to righe[3] hold QSTOT_CCR, QPSTOT_CCR and ETAGS_CCR.
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ID_ZONA,QSTOT_CCR,QPSTOT_CCR,ETAGS_CCR FROM Rendimenti ORDER BY ID_ZONA")), lavoro, 0,
        &lettura);
    if (lettura.stato == db::LetturaFallita) return PassoFallitoPiem{QStringLiteral("Errore scrittura Q Torino"), lettura.errore};
    // Returns the position of the id among the read ids. If the read did not give exactly four
    // columns, it never finds one.
    const auto riscaldamento = [&](const QVariant& id) -> std::optional<qsizetype> {
        for (qsizetype i = 0; righe.size() == 4 && i < righe[0].size(); ++i)
            if (righe[0][i].toLongLong() == id.toLongLong()) return i;
        return std::nullopt;
    };
    std::optional<qsizetype> edificio;
    if (centralizzato) {
        edificio = riscaldamento(QVariant(0));
        // With a central plant, a missing building row (id 0) fails the step with no error text
        // under it.
        if (!edificio) return PassoFallitoPiem{QStringLiteral("Errore salvataggio Q Torino"), QString()};
    }
    // The results just computed at the reference, read once for every plant row.
    const risultati::LavoroCalcolato torino = risultati::LeggiLavoroCalcolato(lavoro);
    // Rounds through float, so the stored value has single precision: 0.1 becomes
    // 0.100000001490116… A nullopt becomes a null QVariant.
    const auto singolo = [](std::optional<double> v) { return v ? QVariant(static_cast<double>(static_cast<float>(*v))) : QVariant(); };
    riferimento.clear();
    for (const QVariant& id : ids) {
        RiferimentoRigaPiem r;
        r.idZona = id;
        // A row with no match in Rendimenti keeps qs, qp and etaGS null, but its qw and qh are
        // still computed.
        if (const std::optional<qsizetype> i = centralizzato ? edificio : riscaldamento(id)) {
            r.qs = righe[1][*i];
            r.qp = righe[2][*i];
            r.etaGS = righe[3][*i];
        }
        const long zona = static_cast<long>(id.toLongLong());
        r.qw = singolo(EnergiaPrimariaAcsNota(zona, torino));
        // The year's heating need, only when every month holds it.
        r.qh = singolo(torino.FabbisognoRiscaldamento(zona));
        riferimento << r;
    }
    return std::nullopt;
}

} // namespace

EsitoClassePiem CalcolaClasseRiferimentoPiem(db::Database& lavoro, bool centralizzato, CalcoloRisultati& calcolo,
                                             CambioComune& cambio, const PassoClassePiem& passo) {
    EsitoClassePiem esito;
    db::EsitoLettura lettura;
    const QList<QVariantList> righe =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT ID_ZONA FROM Rendimenti ORDER BY ID_ZONA")), lavoro, 0, &lettura);
    if (lettura.stato == db::LetturaFallita)
        return NonCalcolatoPiem(esito, QStringLiteral("Errore lettura impianti.\r\n") + lettura.errore);
    // An empty Rendimenti gives no ids. The later loop then writes nothing, yet the transaction is
    // still confirmed.
    const QVariantList ids = righe.isEmpty() ? QVariantList() : righe[0];
    const bool giaRiferimento = GiaComuneRiferimentoPiem(lavoro);
    // At the reference the stored results are copied; elsewhere the program computes them.
    if (QString motivo; !giaRiferimento && !calcolo.Disponibile(motivo)) return NonCalcolatoPiem(esito, motivo);

    // At the reference there is one step, announced as 1 of 1 "Calcolo EP lordo". Otherwise there
    // are four, and step 4 is announced just before the nested transaction is undone.
    const int passi = giaRiferimento ? 1 : 4;
    const auto annuncia = [&](int numero, const QString& testo) {
        esito.passi << testo;
        if (passo) passo(numero, passi, testo);
    };
    // Builds a fresh result that carries only the steps announced so far. The error text goes on
    // its own line when there is one.
    const auto fallito = [&](const PassoFallitoPiem& f) {
        EsitoClassePiem e;
        e.passi = esito.passi;
        return NonCalcolatoPiem(e, f.testo + (f.errore.isEmpty() ? QString() : QStringLiteral("\r\n") + f.errore));
    };

    db::Transazione t(lavoro);
    if (!t.Attiva()) return NonCalcolatoPiem(esito, t.Errore());
    // The excursion to the reference municipality, inside a guard of its own that is always
    // undone: whatever the move, the calculation and the programs that follow the job's climate
    // wrote goes, and the job is back as it was, whatever its structures and results held.
    QList<RiferimentoRigaPiem> riferimento;
    const auto escursione = [&]() -> std::optional<PassoFallitoPiem> {
        db::Transazione andata(lavoro);
        if (!andata.Attiva()) return PassoFallitoPiem{QStringLiteral("Errore impostazione comune di TORINO"), andata.Errore()};
        if (!giaRiferimento) {
            annuncia(1, QStringLiteral("Passo 1 di 4 - Imposto il comune di TORINO"));
            if (const QString e = cambio.PassaARiferimento(lavoro); !e.isEmpty())
                return PassoFallitoPiem{QStringLiteral("Errore impostazione comune di TORINO"), e};
            // Zeroing the renewable flags gives the calculation the same condition that
            // GiaComuneRiferimentoPiem requires for the shortcut.
            if (const QString e =
                    db::EseguiComandoCoperto(lavoro, db::Istruzione(QStringLiteral("UPDATE Rendimenti SET GEN_CON_QP_RIN=0")), 0);
                !e.isEmpty())
                return PassoFallitoPiem{QStringLiteral("Errore azzeramento Rinnovabili"), e};
            annuncia(2, QStringLiteral("Passo 2 di 4 - Ricalcolo energia e rendimenti per Torino"));
            if (const QString e = calcolo.Esegui(lavoro); !e.isEmpty())
                return PassoFallitoPiem{QStringLiteral("Errore ricalcolo energia e rendimenti per Torino"), e};
        }
        annuncia(giaRiferimento ? 1 : 3, giaRiferimento ? QStringLiteral("Calcolo EP lordo") : QStringLiteral("Passo 3 di 4 - Calcolo EP lordo"));
        // The figures must be copied into riferimento here, before the undo below throws away
        // everything the calculation wrote.
        if (std::optional<PassoFallitoPiem> f = LeggiRiferimentoPiem(lavoro, centralizzato, ids, riferimento)) return f;
        if (!giaRiferimento) annuncia(4, QStringLiteral("Passo 4 di 4 - Ripristino il comune originale"));
        // Undone on success as well. Only the in-memory riferimento carries the results past this
        // point.
        andata.Annulla();
        return std::nullopt;
    };
    // A failed excursion returns before any NL_ field is written and without confirming t.
    if (const std::optional<PassoFallitoPiem> f = escursione()) return fallito(*f);

    // The first failing row stops the loop, and t is left unconfirmed.
    for (const RiferimentoRigaPiem& r : riferimento)
        if (const QString e = db::EseguiComandoCoperto(
                lavoro,
                db::Istruzione(QStringLiteral("UPDATE Rendimenti SET NL_Qs=?,NL_Qp=?,NL_EtaGS=?,NL_Qw=?,NL_Qh=? WHERE ID_ZONA=?"),
                               {r.qs, r.qp, r.etaGS, r.qw, r.qh, r.idZona}),
                1);
            !e.isEmpty())
            return fallito({QStringLiteral("Errore salvataggio Q Torino"), e});
    // A commit error becomes the message's first line, with no error under it.
    if (const QString e = t.Conferma(); !e.isEmpty()) return fallito({e, QString()});
    // On success messaggio stays empty, and passi lists the steps taken.
    esito.calcolato = true;
    return esito;
}

} // namespace bv
