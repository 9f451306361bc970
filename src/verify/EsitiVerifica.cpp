/*
 * Turns computed values, limits and pass flags into verdicts, and joins the verdicts of a check's
 * parts. Each verdict is written, with its text and colour, into a grid cell seen through the
 * GrigliaVerifica interface. ValutaRigaVerifica reads a row's Confr text and Tag to choose between
 * a comparison and a stored verdict number. MaskGrigliaVerifiche packs the ticked, visible rows
 * into a bit mask.
 */
#include "verify/EsitiVerifica.h"

#include "verify/ValoriVerifica.h"
#include <cmath>

namespace bv {

namespace {
using valori::Numero;

} // namespace

Esito Giudica(Senso senso, std::optional<double> calcolato, std::optional<double> limite) {
    // Example: a computed 0.30 against a limit of 0.30 passes as Massimo and fails as
    // MassimoStretto.
    if (!calcolato || !limite || !std::isfinite(*calcolato) || !std::isfinite(*limite)) return Esito::NonVerificabile;
    const double c = *calcolato, l = *limite;
    bool superata = false;
    switch (senso) {
    case Senso::Massimo: superata = c <= l; break;
    case Senso::MassimoStretto: superata = c < l; break;
    case Senso::Minimo: superata = c >= l; break;
    case Senso::MinimoStretto: superata = c > l; break;
    }
    return superata ? Esito::Positiva : Esito::Negativa;
}

Esito GiudicaFlag(std::optional<bool> superata) {
    if (!superata) return Esito::NonVerificabile;
    return *superata ? Esito::Positiva : Esito::Negativa;
}

Esito Combina(std::initializer_list<Esito> esiti) {
    bool mancante = esiti.size() == 0;
    for (Esito e : esiti) {
        // A failed part decides at once, even after a part with no verdict. NonRichiesta counts as
        // having no verdict.
        if (e == Esito::Negativa) return Esito::Negativa;
        if (e != Esito::Positiva) mancante = true;
    }
    return mancante ? Esito::NonVerificabile : Esito::Positiva;
}

QString TestoEsito(Esito esito) {
    switch (esito) {
    case Esito::Positiva: return QStringLiteral("Positiva");
    case Esito::Negativa: return QStringLiteral("Negativa");
    case Esito::NonVerificabile: return QStringLiteral("Non verificabile");
    case Esito::NonRichiesta: break;
    }
    return {};
}

ColoreEsito ColoreDiEsito(Esito esito) {
    switch (esito) {
    // Palette entries 10, 12 and 14 go with green, red and yellow. NonRichiesta alone takes the
    // window background.
    case Esito::Positiva: return {0, 255, 0, 10, false};
    case Esito::Negativa: return {255, 0, 0, 12, false};
    case Esito::NonVerificabile: return {255, 255, 0, 14, false};  // yellow: look at it
    case Esito::NonRichiesta: break;
    }
    return {0, 0, 0, -1, true};
}

void EsitoVerifica(GrigliaVerifica& griglia, int riga, const QString& colonna, Esito esito) {
    griglia.ScriviEsito(colonna, riga, TestoEsito(esito), ColoreDiEsito(esito));
}

Esito ValutaRigaVerifica(GrigliaVerifica& griglia, int riga, bool richiesta, QStringList* avvisi) {
    const QString verif = QStringLiteral("Verif");
    if (!richiesta) {
        EsitoVerifica(griglia, riga, verif, Esito::NonRichiesta);
        return Esito::NonRichiesta;
    }
    const QString confr = griglia.Testo(QStringLiteral("Confr"), riga).trimmed();
    const QVariant tag = griglia.Tag(QStringLiteral("Confr"), riga);
    Esito esito = Esito::NonVerificabile;
    // '>' marks the limit as a maximum, so the computed value must stay at or below it.
    if (confr == QLatin1String(">") || confr == QLatin1String("<")) {
        const bool stretto = tag.toString().compare(QLatin1String("stretto"), Qt::CaseInsensitive) == 0;
        const Senso senso = confr == QLatin1String(">") ? (stretto ? Senso::MassimoStretto : Senso::Massimo)
                                                        : (stretto ? Senso::MinimoStretto : Senso::Minimo);
        esito = Giudica(senso, Numero(griglia.Valore(QStringLiteral("Calcolo"), riga)),
                        Numero(griglia.Valore(QStringLiteral("Limite"), riga)));
    } else {
        // For any other Confr, Tag 2 passes and Tag 0 fails. Anything else is left without a
        // verdict and warned.
        const std::optional<double> v = Numero(tag);
        if (v && *v == 2) esito = Esito::Positiva;
        else if (v && *v == 0) esito = Esito::Negativa;
    }
    if (esito == Esito::NonVerificabile && avvisi)
        avvisi->append(QStringLiteral("Verifica della riga %1 non eseguibile: dati mancanti.").arg(riga));
    EsitoVerifica(griglia, riga, verif, esito);
    return esito;
}

qint32 MaskGrigliaVerifiche(const GrigliaVerifica& griglia, int righe) {
    qint32 mask = 0;
    // Rows stop at 30 so that 1 << i stays inside a signed 32-bit value; bit 0 is never set.
    // Example: rows 1 and 3 ticked give 2 + 8 = 10.
    for (int i = 1; i <= righe && i <= 30; ++i)
        if (!griglia.Nascosta(i) && griglia.Valore(QStringLiteral("chkVer"), i).toBool()) mask |= qint32{1} << i;
    return mask;
}

} // namespace bv
