/*
 * Writes the data-sheet lines into the report engine. Section ends go in as fixed RTF; every other
 * line goes through the template of its kind, fetched once per kind and cached even when empty, so
 * a missing template is named once and all its lines are skipped.
 */
#include "report/relazione/SchedePiemonte.h"

#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/modRtfPublic.h"

#include <QHash>

namespace bv {

QString RtfSchedePiem(SessioneRelazione& s, const std::vector<RigaSchedaPiem>& righe) {
    QHash<int, QByteArray> modelli;
    QStringList mancanti;
    for (const RigaSchedaPiem& r : righe) {
        // Stops as soon as the engine reports an interrupted run; the names gathered so far are
        // still returned.
        if (ReportInterrotto(s.Rtf)) break;
        if (r.tipo == TipoRigaSchedaPiem::FineSezione) {
            ReportAdd(s.Rtf, FineSezioneSchedaPiem.toLatin1(), true);
            continue;
        }
        const int k = static_cast<int>(r.tipo);
        if (!modelli.contains(k)) {
            const QString nome = ModelloRigaSchedaPiem(r.tipo);
            modelli.insert(k, RtfGetRpt(s.Rtf, nome));
            if (modelli.value(k).isEmpty()) mancanti << nome;
        }
        const QByteArray& modello = modelli[k];
        if (modello.isEmpty()) continue;
        RtfRiga(s, modello, r.titolo, r.valore, r.unita);
    }
    return mancanti.join(QStringLiteral(", "));
}

} // namespace bv
