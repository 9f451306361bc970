#include "report/relazione/MillesimiPiemonte.h"

#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"
#include "platform/num/Arrotonda.h"
#include "platform/num/Formato.h"
#include "verify/EnergiaZona.h"
#include "verify/RigheRegionali.h"

#include <QStringList>

#include <cmath>

namespace bv {

std::vector<MillesimiZona> CalcolaMillesimi(const std::vector<FabbisognoZonaMill>& zone) {
    double somma0 = 0;
    for (const FabbisognoZonaMill& z : zone) somma0 += z.qh;
    const auto totale = static_cast<float>(somma0);
    std::vector<MillesimiZona> out;
    if (!(totale > 0) || zone.empty()) return out;
    float somma = 0;
    for (const FabbisognoZonaMill& z : zone) {
        const auto v = static_cast<float>(ArrotondaPari(z.qh * 1000.0 / static_cast<double>(totale), 2));
        out.push_back({z.idZona, v});
        somma += v;
    }
    MillesimiZona& ultima = out.back();
    ultima.millesimi = static_cast<float>(
        ArrotondaPari(static_cast<double>(ultima.millesimi) + (1000.0 - static_cast<double>(somma)), 2));
    return out;
}

EsitoMillesimi SetMill(db::Database& lavoro, long idZona) {
    EsitoMillesimi esito;
    const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(lavoro);
    if (!calcolato.errore.isEmpty()) {
        esito.errore = QStringLiteral("Errore lettura fabbisogni delle zone.\r\n") + calcolato.errore;
        return esito;
    }
    std::vector<FabbisognoZonaMill> zone;
    QStringList nonCalcolate;
    // The rows of the zones' monthly results.
    for (auto it = calcolato.righe.upper_bound(0); it != calcolato.righe.end(); ++it) {
        if (it->second.mesi.empty()) continue;
        const long id = it->first;
        // The zone's heating need, only when every month holds it.
        if (const std::optional<double> qh = calcolato.FabbisognoRiscaldamento(id)) zone.push_back({id, *qh});
        else nonCalcolate << QString::number(id);
    }
    // Once some zone has results, a zone of the job without monthly rows leaves the total
    // unknown as well.
    if (!zone.empty() || !nonCalcolate.isEmpty())
        for (long id : calcolato.ZoneSenzaMesi()) nonCalcolate << QString::number(id);
    if (!nonCalcolate.isEmpty()) {
        esito.errore = QStringLiteral("Fabbisogno non calcolato per tutti i mesi (zone con ID %1): millesimi non calcolati.")
                           .arg(nonCalcolate.join(QStringLiteral(", ")));
        return esito;
    }
    const std::vector<MillesimiZona> valori = CalcolaMillesimi(zone);
    if (valori.empty()) {
        // No need at all: the stored values are left as they are.
        esito.zona = 0.0f;
        return esito;
    }
    db::Transazione t(lavoro);
    if (!t.Attiva()) {
        esito.errore = QStringLiteral("Errore agg.millesimi.\r\n") + t.Errore();
        return esito;
    }
    for (const MillesimiZona& m : valori) {
        const QString e = db::EseguiComando(
            lavoro,
            db::Istruzione(QStringLiteral("UPDATE Rendimenti SET DatiMill=? WHERE ID_ZONA=?"),
                           {ArrotondaPari(static_cast<double>(m.millesimi), 2), QVariant::fromValue<qlonglong>(m.idZona)}),
            1);
        if (!e.isEmpty()) {
            t.Annulla();
            esito.errore = QStringLiteral("Errore agg.millesimi.\r\n") + e;
            return esito;
        }
    }
    if (const QString e = t.Conferma(); !e.isEmpty()) {
        esito.errore = QStringLiteral("Errore agg.millesimi.\r\n") + e;
        return esito;
    }
    esito.scritti = true;
    esito.zona = 0.0f;
    for (const MillesimiZona& m : valori)
        if (m.idZona == idZona) esito.zona = m.millesimi;
    return esito;
}

QStringList ControllaMillesimi(db::Database& lavoro) {
    QStringList avvisi;
    const QString attenzione = QStringLiteral("Attenzione!\r");
    // The thousandths the documents use: only a zone whose share cannot be known is named.
    const MillesimiZone m = MillesimiDelleZone(lavoro);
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
