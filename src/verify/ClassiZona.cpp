#include "verify/ClassiZona.h"

#include "platform/num/Formato.h"
#include "verify/ClassiEnergetiche.h"
#include "verify/EnergiaZona.h"

namespace bv {

QString ClasseZona::Testo() const { return classe.value_or(NonDisponibile()); }

namespace {

const QString& BaseClasseZona() {
    static const QString b = QStringLiteral("Classe energetica non determinabile: ");
    return b;
}

// Nothing when the total index is known, else the reason.
std::optional<ClasseZona> ClasseSenzaIndice(const EnergiaZona& e) {
    if (e.EP) return std::nullopt;
    ClasseZona c;
    const QString manca = e.MancaPerEP();
    c.motivo = BaseClasseZona() + QStringLiteral("manca ") + (manca.isEmpty() ? QStringLiteral("l'indice di prestazione energetica") : manca) +
               QLatin1Char('.');
    return c;
}

} // namespace

ClasseZona ClasseNazionaleZona(const EnergiaZona& e, std::optional<double> limiteEP) {
    if (std::optional<ClasseZona> c = ClasseSenzaIndice(e)) return *c;
    ClasseZona c;
    if (!limiteEP || !(*limiteEP > 0)) {
        c.motivo = BaseClasseZona() + QStringLiteral("manca il limite di fabbisogno (rapporto S/V o gradi giorno).");
        return c;
    }
    double fattore = 1;
    if (e.perVolume) {
        if (!e.superficie || !e.volume) {
            c.motivo = BaseClasseZona() + QStringLiteral("manca la superficie utile.");
            return c;
        }
        fattore = *e.superficie / *e.volume;
    }
    c.classe = ClasseDaScala(static_cast<float>(*e.EP), static_cast<float>(fattore), static_cast<float>(*limiteEP));
    return c;
}

ClasseZona ClasseEmiliaZona(const EnergiaZona& e) {
    if (std::optional<ClasseZona> c = ClasseSenzaIndice(e)) return *c;
    ClasseZona c;
    c.classe = ClasseEnergetica(*e.EP, !e.perVolume);
    return c;
}

ClasseZona ClassePiemonteZona(const EnergiaZona& e) {
    if (std::optional<ClasseZona> c = ClasseSenzaIndice(e)) return *c;
    ClasseZona c;
    c.classe = ClasseEnergeticaNC(e.perVolume, *e.EP);
    return c;
}

} // namespace bv
