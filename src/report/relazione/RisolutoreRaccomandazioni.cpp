// The recommendations of the reports and certificates.

#include "report/relazione/Risolutore.h"

#include "platform/db/Dati.h"
#include "report/rtf/FormatoClassico.h"

namespace bv::rt {

// Each call binds the names it lists to a lambda that builds their text from the resolver x when a
// template asks for that name; Null values pass through db::NonNullo before they become text.
void RegoleRaccomandazioni(TabellaRegole& t) {
    t.Aggiungi({"RF.Descr", "RF.TempoRit", "RI.Descr", "RI.TempoRit"},
               [](Risolutore& x) { return rtf::ValoreComeTesto(db::NonNullo(x.St.RsGenerale.Valore(x.Campo), false)); });
    // The priority check boxes: high, medium, low.
    for (const char* p : {"RF.", "RI."}) {
        // k is captured by value, so "RF.A" and "RI.A" answer for Priorita 0, the "M" names for 1
        // and the "B" names for 2; both prefixes read the same Priorita of the general row.
        const char* lettere[] = {"A", "M", "B"};
        for (int k = 0; k < 3; ++k)
            t.Aggiungi(QString::fromLatin1(p) + QString::fromLatin1(lettere[k]), [k](Risolutore& x) {
                const QVariant v = x.St.RsGenerale.Valore(QStringLiteral("Priorita"));
                // Only the box whose k equals Priorita gets "X"; the others get a space, and a
                // Null Priorita leaves all three blank.
                return !Nullo(v) && v.toInt() == k ? QStringLiteral("X") : QStringLiteral(" ");
            });
    }
    // Every RT_Raccom row of the zone adds one "  -   " line with its description, saved energy
    // and payback time; a zone without rows gives empty text.
    t.Aggiungi({"RT_Raccom"}, [](Risolutore& x) {
        QString testo;
        for (const RecordDati& r :
             LeggiRecord(x.Job(), db::Istruzione(QStringLiteral("SELECT Descr,Energia,TempoRit FROM RT_Raccom WHERE ID_ZONA=?"),
                                                 {Id(x.IdZona())})))
            testo += QStringLiteral("  -   ") + rtf::ValoreComeTesto(db::NonNullo(r.Valore(QStringLiteral("Descr")), false)) +
                     QStringLiteral(", energia primaria risparmiata = ") +
                     rtf::ValoreComeTesto(db::NonNullo(r.Valore(QStringLiteral("Energia")), false)) +
                     QStringLiteral(" kWh/m\u00b2, tempo di ritorno = ") +
                     rtf::ValoreComeTesto(db::NonNullo(r.Valore(QStringLiteral("TempoRit")), false)) + QStringLiteral(" anni.");
        return testo;
    });
    // The recommendation being written: its own row, never the report's general row.
    t.Aggiungi({"RC.Progr"}, [](Risolutore& x) { return x.St.RaccomProgr > 0 ? QString::number(x.St.RaccomProgr) : QString(); });
    t.Aggiungi({"RC.Descr"}, [](Risolutore& x) { return Risolutore::Testo(x.St.RsRaccom, QStringLiteral("Descr")); });
    t.Aggiungi({"RC.TempoRit"},
               [](Risolutore& x) { return Nd(Risolutore::NumeroNoto(x.St.RsRaccom, QStringLiteral("TempoRit")), "0.0"); });
    // Priorita follows the check boxes' scale: 0 is ALTA, 1 MEDIA, any other known number BASSA,
    // and an unknown one gives NonDisponibile.
    t.Aggiungi({"RC.Priorita"}, [](Risolutore& x) {
        const auto p = Risolutore::NumeroNoto(x.St.RsRaccom, QStringLiteral("Priorita"));
        if (!p) return NonDisponibile();
        return *p == 0 ? QStringLiteral("ALTA") : *p == 1 ? QStringLiteral("MEDIA") : QStringLiteral("BASSA");
    });
}

} // namespace bv::rt
