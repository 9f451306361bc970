/*
 * Reads, checks and writes back the zones of a job. LeggiZone turns the engine's zone rows into
 * DatiZona values, and NuovaZona fills a zone not yet written from the building's defaults.
 * SalvaZone first runs ControllaZone. Then, inside one transaction, it deletes the zones listed
 * for removal, negates every stored number, creates the new zones through CheckZona, writes each
 * zone's columns and room totals, and rebuilds the volume tables before committing.
 * ScritturaZoneLocali keeps the message of the first failed statement, and that message is what
 * SalvaZone returns.
 */
#include "calc/DatiZone.h"

#include "calc/ColonneZona.h"
#include "calc/ProspettiVolumi.h"
#include "calc/ScritturaZoneLocali.h"
#include "calc/TotaliLocali.h"
#include "calc/bilancio/RigheZoneLocali.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "site/importa/CheckZona.h"

#include <QSet>

#include <cmath>

namespace bv::calc {

namespace {

using db::Istruzione;

// A new zone made with its plant rows: its key, or the message of the step that failed.
struct ZonaCreata {
    // Key of the created zone; 0 (or below) means the creation failed.
    qlonglong id = 0;
    // May be empty even on failure, when no statement recorded a message; SalvaZone then shows its
    // own.
    QString errore;
    bool Riuscita() const { return id > 0; }
};

ZonaCreata CreaZona(db::Database& lavoro, int numero) {
    ScritturaZoneLocali s(lavoro);
    // CheckZona stops at the first step its executor answers as failed.
    const qlonglong id = CheckZona(lavoro, numero, [&s](const PassoScrittura& p) {
        // Esegui answers true on success, and the lambda inverts it because CheckZona expects to
        // be told whether the step failed.
        const bool eseguito = s.Esegui(p.Sql, p.Messaggio, p.Righe);
        const bool fallito = !eseguito;
        return fallito;
    });
    if (id > 0) return {id, {}};
    return {0, s.Errore()};
}

} // namespace

// Each row read arrives through the callback, already in order of number, and is copied field by
// field into a DatiZona.
std::vector<DatiZona> LeggiZone(db::Database& lavoro, QString* errore) {
    std::vector<DatiZona> zone;
    const QString e = bilancio::LeggiRigheZone(lavoro, bilancio::ZoneLette::PerNumero, [&](bilancio::RigaZona&& r) {
        DatiZona z;
        z.id = r.id;
        // The stored number goes through db::InteroNoto, so the zone's number stays missing when
        // the row has none.
        if (r.numero) z.numero = db::InteroNoto(QVariant(*r.numero));
        z.descrizione = r.descrizione;
        z.categoria = r.categoria;
        z.tempInverno = r.tempInverno;
        z.tempEstate = r.tempEstate;
        z.apporti = r.apporti;
        z.capacita = r.capacita;
        z.recuperoInverno = r.recuperoInverno;
        z.recuperoEstate = r.recuperoEstate;
        z.volumeLordo = r.volumeLordo;
        z.superficieLorda = r.superficieLorda;
        zone.push_back(std::move(z));
    });
    // Written even on success, so a caller's string becomes "" rather than keeping an old message.
    if (errore) *errore = e;
    // A failed reading shows no zone.
    if (!e.isEmpty()) zone.clear();
    return zone;
}

QString NomeZona(const DatiZona& z) {
    // Example: number 3 and description "Giorno" give "3 - Giorno"; with no number, just "Giorno".
    return z.numero ? QString::number(*z.numero) + QStringLiteral(" - ") + z.descrizione : z.descrizione;
}

DatiZona NuovaZona(db::Database& lavoro, int numero) {
    const ValoriZonaNuova v = ValoriNuovaZona(lavoro, numero);
    DatiZona z;
    z.numero = numero;
    z.descrizione = v.descrizione;
    z.categoria = v.categoria;
    z.tempInverno = v.tempInverno;
    z.tempEstate = v.tempEstate;
    // std::nearbyint uses the current rounding mode, which is round-to-nearest-even by default:
    // 12.5 becomes 12 and 13.5 becomes 14.
    z.capacita = std::nearbyint(v.capacita); // stored as a whole number
    return z;
}

// Checks the zones in order and returns only the first problem found. Example: two zones numbered
// 2 yield "Il numero di zona 2 è usato da più zone."
QString ControllaZone(const std::vector<DatiZona>& zone) {
    QSet<int> numeri;
    for (const DatiZona& z : zone) {
        // A zone is made by its number: a new one needs it.
        if (!z.numero && z.id > 0) continue;
        // Catches a new zone with no number, or any zone numbered 0 or below.
        if (!z.numero || *z.numero <= 0)
            return QStringLiteral("Numero di zona non valido per la zona \"") + z.descrizione +
                   QStringLiteral("\": inserire un numero maggiore di 0.");
        if (numeri.contains(*z.numero))
            return QStringLiteral("Il numero di zona ") + QString::number(*z.numero) + QStringLiteral(" è usato da più zone.");
        numeri.insert(*z.numero);
    }
    return {};
}

// The order of steps matters. Removals come first, so their numbers and rows are gone before
// anything is renumbered. New zones get a key before their columns are updated by id. The volume
// tables are rebuilt only after every zone is written.
QString SalvaZone(db::Database& lavoro, std::vector<DatiZona>& zone, const QList<qlonglong>& eliminate) {
    namespace c = colonna_zona;
    // Checked before the transaction opens, so an invalid list leaves the job untouched.
    if (const QString e = ControllaZone(zone); !e.isEmpty()) return e;
    db::Transazione t(lavoro);
    if (!t.Attiva()) return QStringLiteral("Impossibile salvare le zone.\r\n") + t.Errore();
    ScritturaZoneLocali s(lavoro);
    // For each removed zone, its rooms go first through EliminaLocali; then each plant table, and
    // finally the Zone row itself.
    for (const qlonglong id : eliminate) {
        const QString msg = QStringLiteral("Errore eliminazione zona.");
        if (!EliminaLocali(s, QStringLiteral("ID_ZONA=?"), {id}, msg)) return s.Errore();
        for (const char* tabella : {"Rendimenti", "Aria_Calda", "Caldaia", "Pompa_Calore", "Ris_Zone_CCR", "TubiDist", "Zone"})
            if (!s.Esegui(Istruzione(QStringLiteral("DELETE FROM ") + QLatin1String(tabella) + QStringLiteral(" WHERE ID_ZONA=?"),
                                     {id}),
                          msg))
                return s.Errore();
    }
    // Numbers move in two steps, so that two zones may swap theirs.
    if (!s.Esegui(Istruzione(QStringLiteral("UPDATE Zone SET NR_ZONA=-NR_ZONA WHERE NR_ZONA>0")),
                  QStringLiteral("Errore scrittura zone.")))
        return s.Errore();
    // Example: zones numbered 1 and 2 swap. After the negation the stored numbers are -1 and -2,
    // so writing 2 and then 1 never meets a positive number already in use.
    for (DatiZona& z : zone) {
        // Label for the messages: the number, or the quoted description when the zone has none.
        const QString zona = z.numero ? QString::number(*z.numero) : QStringLiteral("\"%1\"").arg(z.descrizione);
        const QString msg = QStringLiteral("Errore scrittura zona ") + zona + QLatin1Char('.');
        if (z.id == 0) {
            // ControllaZone has already refused a new zone without a number, so *z.numero is set
            // here.
            const ZonaCreata creata = CreaZona(lavoro, *z.numero);
            if (!creata.Riuscita()) return creata.errore.isEmpty() ? msg : creata.errore;
            // The new key goes into the caller's vector; the UPDATE below and any later use
            // address the zone by it.
            z.id = creata.id;
        }
        // The rooms that had the zone's winter temperature follow it (a room given one of its
        // own by the graphical input keeps it).
        const std::optional<double> prima =
            db::NumeroNoto(db::LeggiValore(lavoro, Istruzione(QStringLiteral("SELECT TEMP_INT FROM Zone WHERE ID_ZONA=?"), {z.id})));
        // Only runs when both the old and the new temperature are known and differ. Example: a
        // zone going from 20 to 21 moves its rooms at 20 to 21, while a room at 18 keeps 18.
        if (prima && z.tempInverno && *prima != *z.tempInverno &&
            !s.Esegui(Istruzione(QStringLiteral("UPDATE Locali_Inv SET TEMP_INT=? WHERE TEMP_INT=? AND ID_LOCALE IN"
                                                " (SELECT ID_LOCALE FROM Locali_Gen WHERE ID_ZONA=?)"),
                                 {*z.tempInverno, *prima, z.id}),
                      msg))
            return s.Errore();
        // Collects one column/value pair per field; a missing optional is written as Null, as the
        // header states.
        db::CostruttoreSql b;
        b.CampoSql(QLatin1String(c::Numero), db::ValoreCampo(z.numero), db::vbLong, true);
        b.CampoSql(QLatin1String(c::Descrizione), z.descrizione, db::vbString);
        b.CampoSql(QLatin1String(c::Categoria), z.categoria, db::vbString);
        b.CampoSql(QLatin1String(c::TempInverno), db::ValoreCampo(z.tempInverno), db::vbSingle);
        b.CampoSql(QLatin1String(c::TempEstate), db::ValoreCampo(z.tempEstate), db::vbSingle);
        b.CampoSql(QLatin1String(c::Apporti), db::ValoreCampo(z.apporti), db::vbSingle);
        // Capacity is written as a long, which is why NuovaZona rounds it.
        b.CampoSql(QLatin1String(c::Capacita), db::ValoreCampo(z.capacita), db::vbLong);
        b.CampoSql(QLatin1String(c::RecuperoInverno), db::ValoreCampo(z.recuperoInverno), db::vbSingle);
        b.CampoSql(QLatin1String(c::RecuperoEstate), db::ValoreCampo(z.recuperoEstate), db::vbSingle);
        b.CampoSql(QLatin1String(c::VolumeLordo), db::ValoreCampo(z.volumeLordo), db::vbSingle);
        b.CampoSql(QLatin1String(c::SuperficieLorda), db::ValoreCampo(z.superficieLorda), db::vbSingle);
        // The UPDATE is keyed on the zone's id column and is passed 1 as its row count.
        if (!s.Esegui(b.SqlAggiornamento(lavoro, QStringLiteral("Zone")).Aggiungi(QStringLiteral(" WHERE %1=?").arg(QLatin1String(c::Id)), {z.id}), msg, 1))
            return s.Errore();
        // Room totals are written after the zone row, still inside the same transaction.
        if (!ScriviTotaliZona(lavoro, s, z.id, msg)) return s.Errore();
    }
    // Runs once for all zones; on error the transaction is left uncommitted, so nothing is kept.
    if (const QString e = RicostruisciProspettiVolumi(lavoro); !e.isEmpty()) return e;
    // Only here is anything kept; a failed commit is reported with the same prefix as a failed
    // start.
    if (const QString e = t.Conferma(); !e.isEmpty()) return QStringLiteral("Impossibile salvare le zone.\r\n") + e;
    return {};
}

} // namespace bv::calc
