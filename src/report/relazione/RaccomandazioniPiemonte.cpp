/*
 * Maps the priority of a Piemonte recommendation to and from its letter, reads and writes a single
 * RT_Raccom row by key, and builds the record that templates read under the "RC." prefix. Reading
 * clamps stored values into their ranges. Writing checks the input first, then updates by key or
 * inserts inside a transaction that also reads the new key. The struct's id is filled in only once
 * the insert is committed.
 */
#include "report/relazione/RaccomandazioniPiemonte.h"

#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"
#include "report/relazione/RigaRelazione.h"

#include <cmath>

namespace bv {

// Any value other than medium or low, including out-of-range ones such as 7, gives "A".
QString LetteraPrioritaPiem(int priorita) {
    switch (priorita) {
    case PrioritaMedia: return QStringLiteral("M");
    case PrioritaBassa: return QStringLiteral("B");
    default: return QStringLiteral("A");
    }
}

int PrioritaDaLetteraPiem(const QString& lettera) {
    // Trimmed and upper-cased, so " m" reads as medium; an empty or unknown letter gives high.
    const QString l = lettera.trimmed().toUpper();
    if (l == QLatin1String("M")) return PrioritaMedia;
    if (l == QLatin1String("B")) return PrioritaBassa;
    return PrioritaAlta;
}

std::optional<RaccomandazionePiem> LeggiRaccomandazionePiem(db::Database& lavoro, long long id, QString* errore) {
    // The row is addressed by its ID key, with the id bound as a qlonglong.
    RigaRelazione riga(QStringLiteral("RT_Raccom"), QStringLiteral("ID"), QVariant::fromValue<qlonglong>(id));
    const QString e = LeggiRiga(lavoro, riga);
    // The error is always written back, even as an empty string, so a caller's text from an
    // earlier call is cleared.
    if (errore) *errore = e;
    // A read error or a missing row gives nothing; errore tells these two cases apart, being empty
    // only when the row is missing.
    if (!e.isEmpty() || !riga.Letta()) return std::nullopt;
    RaccomandazionePiem r;
    r.id = id;
    // A missing ID_ZONA reads as 0, which is the building.
    r.idZona = riga.Intero(QStringLiteral("ID_ZONA")).value_or(0);
    r.tipo = riga.Intero(QStringLiteral("Tipo")).value_or(0);
    r.descrizione = riga.Testo(QStringLiteral("Descr"));
    r.tempoRitorno = riga.Numero(QStringLiteral("TempoRit"));
    const std::optional<int> p = riga.Intero(QStringLiteral("Priorita"));
    // A stored priority outside 0 to 2, or a missing one, reads as high; for example, 5 becomes 0.
    r.priorita = p && *p >= PrioritaAlta && *p <= PrioritaBassa ? *p : PrioritaAlta;
    return r;
}

QString ScriviRaccomandazionePiem(db::Database& lavoro, RaccomandazionePiem& r) {
    // NaN and infinity are refused along with negative values, before anything is written.
    if (r.tempoRitorno && (!std::isfinite(*r.tempoRitorno) || *r.tempoRitorno < 0))
        return QStringLiteral("Il tempo di ritorno non può essere negativo.");
    // Only 0 (building) and 1 (plant) are accepted.
    if (r.tipo != 0 && r.tipo != 1) return QStringLiteral("Tipo di raccomandazione non valido.");
    // A null key marks the row as new for InserisciRiga.
    RigaRelazione riga(QStringLiteral("RT_Raccom"), QStringLiteral("ID"),
                       r.id ? QVariant::fromValue<qlonglong>(*r.id) : QVariant());
    riga.ImpostaIntero(QStringLiteral("ID_ZONA"), static_cast<int>(r.idZona));
    riga.ImpostaIntero(QStringLiteral("Tipo"), r.tipo);
    // Descriptions longer than the table's 255 characters are cut, not refused.
    riga.ImpostaTesto(QStringLiteral("Descr"), r.descrizione.left(LunghezzaDescrRaccomandazione));
    riga.ImpostaNumero(QStringLiteral("TempoRit"), r.tempoRitorno);
    // The priority is clamped to high on writing, just as it is on reading.
    riga.ImpostaIntero(QStringLiteral("Priorita"),
                       r.priorita >= PrioritaAlta && r.priorita <= PrioritaBassa ? r.priorita : PrioritaAlta);
    // An existing row is saved by its key without a transaction, and the struct is left unchanged.
    if (r.id) return SalvaRiga(lavoro, riga);
    // The insert and the reading of its key on the same connection, with nothing between.
    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    QString e = InserisciRiga(lavoro, riga);
    std::optional<long long> nuovo;
    if (e.isEmpty()) {
        db::EsitoLettura esito;
        const QVariant v = db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT last_insert_rowid()")), &esito);
        // A null key after the insert is treated as a failure, so the insert is rolled back.
        if (v.isNull()) e = QStringLiteral("Chiave della nuova raccomandazione non letta.");
        else nuovo = v.toLongLong();
    }
    if (e.isEmpty()) e = t.Conferma();
    else t.Annulla();
    // The id is set only after a successful commit, so a failed insert leaves r still marked as
    // new.
    if (e.isEmpty()) r.id = nuovo;
    return e;
}

RecordDati RecordRaccomandazionePiem(const RaccomandazionePiem& r) {
    // "Priorita" carries the number and "Prior" the letter of the same priority; a TempoRit that
    // was not given is null, not 0.
    return RecordDati({QStringLiteral("Descr"), QStringLiteral("TempoRit"), QStringLiteral("Priorita"), QStringLiteral("Prior"),
                       QStringLiteral("ID_ZONA"), QStringLiteral("Tipo")},
                      {r.descrizione, r.tempoRitorno ? QVariant(*r.tempoRitorno) : QVariant(), r.priorita,
                       LetteraPrioritaPiem(r.priorita), QVariant::fromValue<qlonglong>(r.idZona), r.tipo});
}

} // namespace bv
