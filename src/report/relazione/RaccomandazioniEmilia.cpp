/*
 * Reads, writes and copies the recommendation rows (RT_Raccom) of the Emilia-Romagna certificate,
 * and answers the lookups the certificate page needs. Every read of recommendations goes through
 * RigheRaccEmRom, which turns the column lists from db::LeggiRighe into structs. A stored number
 * that is absent or not finite becomes an empty optional, and an empty optional is written back as
 * NULL, so a missing value never turns into 0. All values are bound as markers. The zone copy runs
 * one transaction per target zone, so a target is written completely or left as it was.
 */
#include "report/relazione/RaccomandazioniEmilia.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Transazione.h"

#include <cmath>

namespace bv {

namespace {

// Widens a long id to the qlonglong QVariant that the bound statements take.
QVariant IdRaccEmRom(long id) { return QVariant::fromValue<qlonglong>(id); }
// An empty optional becomes a null QVariant, so a value that is not given is stored as NULL, not
// as 0.
QVariant NumeroRaccEmRom(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

// A stored number that can be used: present and finite.
std::optional<double> NumeroRaccLetto(const QVariant& v) {
    // A value NumeroNoto gives no number for, or an infinite or NaN one, comes back empty, so
    // later arithmetic never runs on it.
    const std::optional<double> x = db::NumeroNoto(v);
    if (!x || !std::isfinite(*x)) return std::nullopt;
    return x;
}

// The order of these columns fixes the indices 0 to 5 that RigheRaccEmRom reads, so any change
// here must be made there too.
const QString kCampiRaccEmRom = QStringLiteral("ID,ID_ZONA,Descr,TempoRit,Energia,CoeffCO2");

QList<RaccomandazioneEmRom> RigheRaccEmRom(db::Database& lavoro, const db::Istruzione& sql) {
    QList<RaccomandazioneEmRom> elenco;
    // The result is column-major: c[column][row], as the indexing below shows.
    const QList<QVariantList> c = db::LeggiRighe(sql, lavoro);
    // With fewer than the six selected columns, no row is built, so the indices below never go out
    // of range.
    if (c.size() < 6) return elenco;
    // The row count is taken from the first column; all columns are assumed to have that length.
    for (qsizetype r = 0; r < c[0].size(); ++r) {
        RaccomandazioneEmRom x;
        // The id is always set on a row that was read, so writing that struct back updates the row
        // instead of inserting a new one.
        x.id = c[0][r].toLongLong();
        x.idZona = static_cast<long>(c[1][r].toLongLong());
        x.descrizione = db::TestoCampo(c[2][r]);
        x.tempoRitorno = NumeroRaccLetto(c[3][r]);
        x.energia = NumeroRaccLetto(c[4][r]);
        x.fattoreCO2 = NumeroRaccLetto(c[5][r]);
        elenco << x;
    }
    return elenco;
}

} // namespace

// The id is the primary key, so at most one row is expected; if there are several, the first is
// taken.
std::optional<RaccomandazioneEmRom> LeggiRaccomandazioneEmRom(db::Database& lavoro, qlonglong id) {
    const QList<RaccomandazioneEmRom> r = RigheRaccEmRom(
        lavoro, db::Istruzione(QStringLiteral("SELECT %1 FROM RT_Raccom WHERE ID=?").arg(kCampiRaccEmRom), {id}));
    if (r.isEmpty()) return std::nullopt;
    return r.front();
}

// The zone id is bound; 0 gives the building's own rows.
QList<RaccomandazioneEmRom> RaccomandazioniZonaEmRomElenco(db::Database& lavoro, long idZona) {
    return RigheRaccEmRom(lavoro, db::Istruzione(QStringLiteral("SELECT %1 FROM RT_Raccom WHERE ID_ZONA=? ORDER BY ID")
                                                     .arg(kCampiRaccEmRom),
                                                 {IdRaccEmRom(idZona)}));
}

QString ScriviRaccomandazioneEmRom(db::Database& lavoro, const RaccomandazioneEmRom& r, qlonglong* nuovoId) {
    // The order of these values matches both the UPDATE SET list and the INSERT column list, with
    // Tipo and Priorita always bound as 0.
    const QVariantList valori = {r.descrizione, NumeroRaccEmRom(r.tempoRitorno), NumeroRaccEmRom(r.energia),
                                 NumeroRaccEmRom(r.fattoreCO2), IdRaccEmRom(r.idZona), 0, 0};
    // A struct with an id updates that row; its id is appended last to fill the WHERE ID=? marker.
    if (r.id) {
        QVariantList v = valori;
        v << *r.id;
        // The trailing 1 matches the header's promise that exactly one row is written.
        return db::EseguiComando(lavoro,
                                 db::Istruzione(QStringLiteral("UPDATE RT_Raccom SET Descr=?,TempoRit=?,Energia=?,CoeffCO2=?,"
                                                               "ID_ZONA=?,Tipo=?,Priorita=? WHERE ID=?"),
                                                v),
                                 1);
    }
    const QString errore = db::EseguiComando(
        lavoro,
        db::Istruzione(QStringLiteral("INSERT INTO RT_Raccom (Descr,TempoRit,Energia,CoeffCO2,ID_ZONA,Tipo,Priorita) "
                                      "VALUES (?,?,?,?,?,?,?)"),
                       valori),
        1);
    // The new id is read only after a successful insert and only when a pointer was given, using
    // SQLite's last_insert_rowid on the same connection.
    if (errore.isEmpty() && nuovoId)
        *nuovoId = static_cast<qlonglong>(db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT last_insert_rowid()"))));
    return errore;
}

std::optional<double> SuperficieRaccomandazioneEmRom(db::Database& lavoro, long idZona) {
    // Zone 0 reads the building's area from Dati_Edificio, and any other id reads it from its Zone
    // row.
    const QVariant v =
        idZona != 0
            ? db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT SUPERF_PIANTA_NETTA FROM Zone WHERE ID_ZONA=?"),
                                                     {IdRaccEmRom(idZona)}))
            : db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT SUPERF_PIANTA_NETTA FROM Dati_Edificio")));
    const std::optional<double> s = NumeroRaccLetto(v);
    // An area of 0 or less counts as missing, so no saving is ever computed over it.
    if (!s || *s <= 0) return std::nullopt;
    return s;
}

std::optional<double> Co2RisparmiataEmRom(const std::optional<double>& superficie, const std::optional<double>& energia,
                                          const std::optional<double>& fattore) {
    if (!superficie || !energia || !fattore) return std::nullopt;
    // For example, 120 m2 × 15 kWh/m2 × 0.25 kg CO2/kWh gives 450 kg of CO2 a year.
    const double kg = *superficie * *energia * *fattore;
    // A product that overflows to infinity gives nothing, not an infinite saving.
    if (!std::isfinite(kg)) return std::nullopt;
    return kg;
}

QString SqlFattoriCO2EmRom() {
    // Valore is aliased as Codice so that the factor is the first column. ORDER BY names
    // ComboItem.Codice so that rows are sorted by the table's own code, not by the alias.
    return QStringLiteral("SELECT Valore AS Codice, Descrizione FROM ComboItem WHERE Tipo=? ORDER BY ComboItem.Codice");
}

QList<FattoreCO2EmRom> FattoriCO2EmRom(db::Database& configurazione) {
    QList<FattoreCO2EmRom> elenco;
    // The list name is bound as the one marker; the rows come from the configuration archive, not
    // from the job.
    const QList<QVariantList> c = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Codice, Descrizione, Valore FROM ComboItem WHERE Tipo=? ORDER BY Codice"),
                       {ListaFattoriCO2EmRom()}),
        configurazione);
    // With fewer than the three selected columns, no factor is built.
    if (c.size() < 3) return elenco;
    for (qsizetype r = 0; r < c[0].size(); ++r) {
        FattoreCO2EmRom f;
        f.codice = db::TestoCampo(c[0][r]);
        f.descrizione = db::TestoCampo(c[1][r]);
        // Stored as text with a point: a value that does not read as a number is not one.
        bool ok = false;
        const double v = db::TestoCampo(c[2][r]).trimmed().toDouble(&ok);
        if (ok && std::isfinite(v)) f.valore = v;
        // A factor whose value cannot be read is still listed, with its code and description, just
        // without a value.
        elenco << f;
    }
    return elenco;
}

db::Istruzione SqlZoneDestinazioneEmRom(long idEsclusa) {
    // Every Zone column is returned, plus the constant icon column; the excluded zone is bound as
    // the one marker.
    return db::Istruzione(QStringLiteral("SELECT *,'Zone' AS NR_ZONAIcon FROM Zone WHERE ID_ZONA<>? ORDER BY NR_ZONA"),
                          {IdRaccEmRom(idEsclusa)});
}

QString SqlNumeriZonaEmRom() {
    return QStringLiteral("SELECT NR_ZONA, DESCRIZIONE, CATEG_DPR412, ID_ZONA FROM Zone ORDER BY NR_ZONA");
}

IntervalloZoneEmRom IntervalloZone(db::Database& lavoro) {
    IntervalloZoneEmRom i;
    const QList<QVariantList> c =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT MIN(NR_ZONA), MAX(NR_ZONA) FROM Zone")), lavoro);
    // Guards the [0] index when no row or too few columns came back.
    if (c.size() < 2 || c[0].isEmpty()) return i;
    i.primo = db::InteroNoto(c[0][0]);
    i.ultimo = db::InteroNoto(c[1][0]);
    // If either end is missing, both are cleared, so a caller never gets a range with only one
    // end.
    if (!i.primo || !i.ultimo) i = IntervalloZoneEmRom();
    return i;
}

QStringList CopiaZonaAttestatoEmRom(db::Database& lavoro, long idOrigine, const ZonaAttestatoEmRom& valori,
                                    const QList<long>& destinazioni, int normaL) {
    QStringList errori;
    // Recommendations are copied under every rule except normaL 2.
    const bool raccomandazioni = normaL != 2;
    for (long id : destinazioni) {
        // The origin is skipped because deleting its own recommendations before copying from
        // itself would erase them.
        if (id == idOrigine) continue;
        // Each target has its own transaction, so one target failing does not undo the targets
        // already committed.
        db::Transazione t(lavoro);
        // A transaction that did not start yields its error, and nothing is written for that
        // target.
        QString e = t.Attiva() ? QString() : t.Errore();
        if (e.isEmpty()) e = ScriviZonaAttestatoEmRom(lavoro, id, valori, normaL);
        if (e.isEmpty() && raccomandazioni) {
            // The target's own recommendations are deleted before the origin's are copied, so they
            // are replaced, not merged.
            e = db::EseguiComando(lavoro, db::Istruzione(QStringLiteral("DELETE FROM RT_Raccom WHERE ID_ZONA=?"), {IdRaccEmRom(id)}),
                                  0);
            // INSERT…SELECT copies the origin's rows under the target's zone id, in the origin's
            // id order. New ids come from the insert, so the origin's ids are not reused.
            if (e.isEmpty())
                e = db::EseguiComando(
                    lavoro,
                    db::Istruzione(QStringLiteral("INSERT INTO RT_Raccom (ID_ZONA,Tipo,Descr,TempoRit,Priorita,Energia,CoeffCO2) "
                                                  "SELECT ?,Tipo,Descr,TempoRit,Priorita,Energia,CoeffCO2 FROM RT_Raccom "
                                                  "WHERE ID_ZONA=? ORDER BY ID"),
                                   {IdRaccEmRom(id), IdRaccEmRom(idOrigine)}),
                    0);
        }
        // The commit happens only when every step succeeded; otherwise a rollback leaves the
        // target as it was.
        if (e.isEmpty()) e = t.Conferma();
        else t.Annulla();
        // Each failed target adds one entry: a heading with its zone id, then the database error.
        if (!e.isEmpty()) errori << QStringLiteral("Errore copia dati (zona con ID %1)\r\n").arg(id) + e;
    }
    return errori;
}

} // namespace bv
