/*
 * Reads, compares and writes the professionals of RT_Profess, and the rows of the user library's
 * archive table. Every statement lists the person's columns from NomiCampiPersona, whose order
 * matches the CampiPersona enumeration, so values are placed by index in both directions. A person
 * is compared only on the fourteen identity fields, trimmed and upper-cased: in memory by
 * StessaPersona and in SQL by CondizionePersona. SalvaProfessionistaCert runs these checks inside
 * one transaction before it updates or inserts. On the archive side, LibEdi.dat is opened from a
 * folder, its rows are listed and read by row id, and a row is deleted only while its first six
 * fields still match.
 */
#include "certification/ProfessionistiCert.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Transazione.h"
#include "platform/files/File.h"

#include <QFileInfo>

namespace bv::certificazione {

namespace {

// An invalid or Null value reads as the empty text; any other value is trimmed.
QString TestoProf(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString().trimmed(); }

// " AND <the person>": each shown field trimmed and upper-cased equal to the value, an empty
// value matching an empty text or Null.
db::Istruzione CondizionePersona(const QStringList& valori) {
    db::Istruzione w;
    for (const int i : CampiIdentitaPersona()) {
        const QString campo = NomiCampiPersona().at(i);
        const QString v = valori.value(i).trimmed();
        // A blank value matches Null, the empty text or blanks only. A typed value is bound
        // upper-cased against the trimmed, upper-cased column, so "rossi " matches "ROSSI". Only
        // field names taken from NomiCampiPersona go into the SQL text.
        if (v.isEmpty()) w.Aggiungi(QStringLiteral(" AND IFNULL(TRIM(%1),'')=''").arg(campo));
        else w.Aggiungi(QStringLiteral(" AND UCase(TRIM(%1))=?").arg(campo), {v.toUpper()});
    }
    return w;
}

// Rows of the role holding that person, the row escludi left out (0: none).
int ContaPersone(db::Database& db, const QString& ruolo, const QStringList& valori, qlonglong escludi, QString& errore) {
    db::Istruzione sql(QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf=?"), {ruolo});
    const db::Istruzione w = CondizionePersona(valori);
    sql.Aggiungi(w.Sql(), w.Valori());
    // escludi keeps the row being edited from matching itself when its new person is checked
    // against the other rows of the role.
    if (escludi > 0) sql.Aggiungi(QStringLiteral(" AND rowid<>?"), {escludi});
    db::EsitoLettura esito;
    const double n = db::LeggiNumero(db, sql, &esito);
    // On a failed read errore is set and the number LeggiNumero gave is still returned, so callers
    // test errore before using the count.
    if (esito.stato == db::LetturaFallita) errore = esito.errore;
    return static_cast<int>(n);
}

bool StessaPersona(const QStringList& a, const QStringList& b) {
    // value(i) gives the empty text past the end of a short list, so a missing field equals a
    // blank one.
    for (const int i : CampiIdentitaPersona())
        if (a.value(i).trimmed().toUpper() != b.value(i).trimmed().toUpper()) return false;
    return true;
}

std::optional<ProfessionistaCert> LeggiDove(db::Database& db, const db::Istruzione& sql, QString* errore) {
    db::EsitoLettura esito;
    const QList<QVariantList> r = db::LeggiRighe(sql, db, 1, &esito);
    // Only a failed read sets the error; an empty result clears it, so a missing row gives nothing
    // and no error.
    if (errore) *errore = esito.stato == db::LetturaFallita ? esito.errore : QString();
    if (r.isEmpty() || r.first().isEmpty()) return std::nullopt;
    ProfessionistaCert p;
    // Columns follow SelezioneProfessionista: 0 is the row id, 1 is TipoProf, and the sixteen
    // person fields start at column 2.
    p.riga = r.at(0).at(0).toLongLong();
    p.ruolo = TestoProf(r.at(1).at(0));
    for (int i = 0; i < CampiPersona::Numero_campi; ++i) p.valori.append(TestoProf(r.at(2 + i).at(0)));
    return p;
}

QString SelezioneProfessionista() {
    return QStringLiteral("SELECT rowid, TipoProf, ") + NomiCampiPersona().join(QLatin1Char(',')) + QStringLiteral(" FROM RT_Profess");
}

} // namespace

const QStringList& NomiCampiPersona() {
    static const QStringList c{QStringLiteral("Titolo"), QStringLiteral("Cognome"),   QStringLiteral("Nome"),
                               QStringLiteral("Albo"),   QStringLiteral("Provincia"), QStringLiteral("Numero"),
                               QStringLiteral("Indirizzo"), QStringLiteral("NumCiv"), QStringLiteral("Citta"),
                               QStringLiteral("Cap"),    QStringLiteral("Prov"),      QStringLiteral("Tel"),
                               QStringLiteral("Mail"),   QStringLiteral("LuogoN"),    QStringLiteral("DataN"),
                               QStringLiteral("CF")};
    return c;
}

const QList<int>& CampiIdentitaPersona() {
    namespace c = CampiPersona;
    // Every field except LuogoN and CF is listed. DataN comes before Tel and Mail here, which
    // changes only the order of the conditions, not what matches.
    static const QList<int> campi{c::Titolo,    c::Cognome, c::Nome,  c::Albo, c::Provincia, c::Numero, c::Indirizzo,
                                  c::NumCiv,    c::Citta,   c::Cap,   c::Prov, c::DataN,     c::Tel,    c::Mail};
    return campi;
}

int LunghezzaCampoPersona(int campo) {
    // Indexed by CampiPersona (Cognome 30, Cap 5, CF 16); an index out of range gets 0, like the
    // fields without a limit.
    static const int limiti[] = {10, 30, 30, 15, 20, 15, 0, 0, 0, 5, 4, 50, 50, 0, 50, 16};
    return campo >= 0 && campo < CampiPersona::Numero_campi ? limiti[campo] : 0;
}

QString ParolaRuolo(const QString& ruolo) {
    static const std::pair<const char*, const char*> parole[] = {
        {"RT_PrgIso", "progettista dell'isolamento"},
        {"RT_PrgImp", "progettista dell'impianto"},
        {"RT_DirIso", "direttore dei lavori dell'isolamento"},
        {"RT_DirImp", "direttore dei lavori dell'impianto"},
        {"CR_Costr", "costruttore"},
        {"CR_TecnAb", "tecnico abilitato"},
        {"CR_Certif", "certificatore"},
    };
    // The role text must match exactly; an unknown role gives "", which SalvaProfessionistaCert
    // treats as an invalid role.
    for (const auto& [r, p] : parole)
        if (ruolo == QLatin1String(r)) return QString::fromUtf8(p);
    return {};
}

bool RuoloSingolo(const QString& ruolo) {
    return ruolo == QLatin1String("CR_Costr") || ruolo == QLatin1String("CR_TecnAb") || ruolo == QLatin1String("CR_Certif");
}

std::optional<ProfessionistaCert> LeggiProfessionistaCert(db::Database& db, const QString& ruolo, qlonglong riga,
                                                          QString* errore) {
    // Both the row id and the role must match, so the id of a row of another role reads as
    // nothing.
    return LeggiDove(db, db::Istruzione(SelezioneProfessionista() + QStringLiteral(" WHERE rowid=? AND TipoProf=?"), {riga, ruolo}),
                     errore);
}

std::optional<ProfessionistaCert> LeggiProfessionistaSingolo(db::Database& db, const QString& ruolo, QString* errore) {
    // LeggiDove keeps only the first row, so ORDER BY rowid makes the oldest row of the role the
    // one returned.
    return LeggiDove(db, db::Istruzione(SelezioneProfessionista() + QStringLiteral(" WHERE TipoProf=? ORDER BY rowid"), {ruolo}),
                     errore);
}

EsitoProfessionista SalvaProfessionistaCert(db::Database& db, ProfessionistaCert& p, QString* errore) {
    QString e;
    const auto fallito = [&](const QString& testo) {
        if (errore) *errore = testo;
        return EsitoProfessionista::Errore;
    };
    // errore is cleared at the start, so GiaInserito and GiaEsistente return with it empty.
    if (errore) errore->clear();
    if (ParolaRuolo(p.ruolo).isEmpty()) return fallito(QStringLiteral("Ruolo non valido: ") + p.ruolo);
    QVariantList valori;
    // The values are trimmed and padded to the sixteen fields, so a short p.valori leaves the
    // missing fields empty.
    for (int i = 0; i < CampiPersona::Numero_campi; ++i) valori.append(p.valori.value(i).trimmed());

    db::Transazione t(db);
    // Every check and write below runs inside t, and each early return happens before
    // t.Conferma().
    if (!t.Attiva()) return fallito(t.Errore());
    qlonglong riga = p.riga;
    // A single role ignores p.riga: the role's first row is updated if it exists, otherwise a row
    // is inserted (riga 0), and no duplicate check is made.
    if (RuoloSingolo(p.ruolo)) {
        const std::optional<ProfessionistaCert> unico = LeggiProfessionistaSingolo(db, p.ruolo, &e);
        if (!e.isEmpty()) return fallito(e);
        riga = unico ? unico->riga : 0;
    } else if (riga <= 0) {
        const int n = ContaPersone(db, p.ruolo, p.valori, 0, e);
        if (!e.isEmpty()) return fallito(e);
        if (n > 0) return EsitoProfessionista::GiaInserito;
    } else {
        const std::optional<ProfessionistaCert> prima = LeggiProfessionistaCert(db, p.ruolo, riga, &e);
        if (!e.isEmpty()) return fallito(e);
        if (!prima) return fallito(QStringLiteral("Il professionista non è più nell'archivio della certificazione."));
        // An edit that leaves the identity unchanged, even one that changes only case or blanks,
        // skips the duplicate check. Otherwise no other row of the role, this one excluded, may
        // hold the new person.
        if (!StessaPersona(prima->valori, p.valori)) {
            const int n = ContaPersone(db, p.ruolo, p.valori, riga, e);
            if (!e.isEmpty()) return fallito(e);
            if (n > 0) return EsitoProfessionista::GiaEsistente;
        }
    }

    const QStringList& campi = NomiCampiPersona();
    db::Istruzione sql;
    if (riga > 0) {
        // Joining with "=?," and appending "=?" yields "Titolo=?,Cognome=?,...,CF=?"; after the
        // sixteen values come the row id and the role for the WHERE clause.
        sql = db::Istruzione(QStringLiteral("UPDATE RT_Profess SET ") + campi.join(QStringLiteral("=?,")) +
                                 QStringLiteral("=? WHERE rowid=? AND TipoProf=?"),
                             valori);
        sql.Lega(riga).Lega(p.ruolo);
    } else {
        QStringList segni;
        // The loop runs campi.size() + 1 times, giving seventeen markers: one for TipoProf and one
        // per field, matching the role placed before the values.
        for (int i = 0; i <= campi.size(); ++i) segni << QStringLiteral("?");
        sql = db::Istruzione(QStringLiteral("INSERT INTO RT_Profess (TipoProf,") + campi.join(QLatin1Char(',')) +
                                 QStringLiteral(") VALUES (") + segni.join(QLatin1Char(',')) + QLatin1Char(')'),
                             QVariantList{p.ruolo} + valori);
    }
    if (e = db::EseguiComando(db, sql, 1); !e.isEmpty()) return fallito(e);
    // last_insert_rowid() is read on the same connection right after the INSERT and before the
    // confirm, so it gives the new row's id.
    if (riga <= 0) riga = db::LeggiValore(db, QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    if (e = t.Conferma(); !e.isEmpty()) return fallito(e);
    // p.riga changes only after the confirm succeeds, so a failed save leaves p as it was.
    p.riga = riga;
    return EsitoProfessionista::Salvato;
}

QString TabellaArchivioProfessionisti() { return QStringLiteral("Lib_RT_Professionisti"); }
QString NomeLibreriaUtente() { return QStringLiteral("LibEdi.dat"); }

QString ApriLibreriaUtente(db::Database& libreria, const QString& cartellaArchivi) {
    const QString percorso = files::AggiungiBarra(cartellaArchivi) + NomeLibreriaUtente();
    // A blank folder is refused outright rather than being left to the file check.
    if (cartellaArchivi.trimmed().isEmpty() || !QFileInfo(percorso).isFile())
        return QStringLiteral("Libreria non trovata: ") + percorso;
    if (db::ApriDatabase(libreria, percorso, false) != db::DatabaseAperto) return libreria.Errore();
    // A library without the archive table is closed before returning, so libreria is not left open
    // on that error.
    if (libreria.NomeTabellaSql(TabellaArchivioProfessionisti()).isEmpty()) {
        db::ChiudiOggetto(libreria);
        return QStringLiteral("Archivio dei professionisti non trovato in ") + percorso;
    }
    return {};
}

QString SqlArchivioProfessionisti() {
    // The row id comes first, as Riga, followed by the fields in NomiCampiPersona order, with rows
    // sorted by row id.
    return QStringLiteral("SELECT rowid AS Riga, ") + NomiCampiPersona().join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
           TabellaArchivioProfessionisti() + QStringLiteral(" ORDER BY rowid");
}

std::optional<QStringList> LeggiRigaArchivio(db::Database& libreria, qlonglong riga, QString* errore) {
    db::EsitoLettura esito;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ") + NomiCampiPersona().join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                           TabellaArchivioProfessionisti() + QStringLiteral(" WHERE rowid=?"),
                       {riga}),
        libreria, 1, &esito);
    if (errore) *errore = esito.stato == db::LetturaFallita ? esito.errore : QString();
    if (r.isEmpty() || r.first().isEmpty()) return std::nullopt;
    QStringList valori;
    // Results come by column, so each entry of r is one field, in NomiCampiPersona order.
    for (const QVariantList& campo : r) valori.append(TestoProf(campo.at(0)));
    return valori;
}

QString EliminaRigaArchivio(db::Database& libreria, qlonglong riga, const QStringList& valori) {
    db::Istruzione sql(QStringLiteral("DELETE FROM ") + TabellaArchivioProfessionisti() + QStringLiteral(" WHERE rowid=?"), {riga});
    // Only Titolo through Numero (six fields) are matched, with the same blank-as-Null and
    // case-free rules as CondizionePersona. A row edited since it was shown no longer matches, so
    // nothing is deleted.
    for (int i = CampiPersona::Titolo; i <= CampiPersona::Numero; ++i) {
        const QString campo = NomiCampiPersona().at(i);
        const QString v = valori.value(i).trimmed();
        if (v.isEmpty()) sql.Aggiungi(QStringLiteral(" AND IFNULL(TRIM(%1),'')=''").arg(campo));
        else sql.Aggiungi(QStringLiteral(" AND UCase(TRIM(%1))=?").arg(campo), {v.toUpper()});
    }
    return db::EseguiComando(libreria, sql, 1);
}

} // namespace bv::certificazione
