#include "report/relazione/MillesimiPiemonte.h"

#include "platform/db/Dati.h"
#include "platform/num/Formato.h"
#include "risultati/EnergiaZona.h"

#include <QStringList>

#include <cmath>

namespace bv {

EsitoMillesimi SetMill(db::Database& lavoro, long idZona) {
    EsitoMillesimi esito;
    // One statement: every zone's field is cleared, or none.
    int righe = 0;
    if (const QString e = db::EseguiComando(
            lavoro, QStringLiteral("UPDATE Rendimenti SET DatiMill=NULL WHERE ID_ZONA>0 AND DatiMill IS NOT NULL"), 0, &righe);
        !e.isEmpty()) {
        esito.errore = QStringLiteral("Errore agg.millesimi.\r\n") + e;
        return esito;
    }
    esito.scritti = righe > 0;
    // The share as the job now holds it, read again after the write.
    esito.zona = risultati::LeggiLavoroCalcolato(lavoro).Millesimi(idZona).valore;
    return esito;
}

QStringList ControllaMillesimi(const risultati::LavoroCalcolato& calcolato) {
    QStringList avvisi;
    const QString attenzione = QStringLiteral("Attenzione!\r");
    // The thousandths the documents use: only a zone whose share cannot be known is named.
    const MillesimiZone m = MillesimiDelleZone(calcolato);
    if (!m.errore.isEmpty()) return {QStringLiteral("Errore lettura unità di ripartizione.\r\n") + m.errore};
    if (!m.usati) return {};
    if (const QList<long> senza = m.SenzaValore(); !senza.isEmpty()) {
        QStringList zone;
        for (long n : senza) zone << QString::number(n);
        avvisi << attenzione + QStringLiteral("Nelle seguenti zone non sono state compilate le unità di ripartizione:\r") +
                      zone.join(QLatin1Char(','));
    }
    const auto s = static_cast<float>(m.Somma());
    if (std::fabs(s - 1000.0f) > 0.0001f)
        avvisi << attenzione + QStringLiteral("La somma delle unità di ripartizione è diversa da 1000 :\r") +
                      FormattaNumero(static_cast<double>(s), QStringLiteral("0.000"));
    return avvisi;
}

} // namespace bv
