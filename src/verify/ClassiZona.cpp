#include "verify/ClassiZona.h"

#include "platform/num/Formato.h"
#include "risultati/EnergiaZona.h"
#include "verify/ClassiEnergetiche.h"
#include "metodo/LimitiNazionali.h"
#include "verify/IndiciPrestazione.h"

namespace bv {

QString ClasseZona::Testo() const { return classe.value_or(NonDisponibile()); }

namespace {

const QString& BaseClasseZona() {
    static const QString b = QStringLiteral("Classe energetica non determinabile: ");
    return b;
}

ClasseZona SenzaClasse(const QString& causa) {
    ClasseZona c;
    c.causa = causa;
    c.motivo = BaseClasseZona() + causa + QLatin1Char('.');
    return c;
}

// Nothing when the total index is known, else the reason.
std::optional<ClasseZona> ClasseSenzaIndice(const EnergiaZona& e) {
    if (e.EP) return std::nullopt;
    const QString manca = e.MancaPerEP();
    if (manca.isEmpty()) return SenzaClasse(QStringLiteral("manca l'indice di prestazione energetica"));
    // "mancano" for more than one thing, or one named in the plural.
    const bool plurale = manca.contains(QStringLiteral(", ")) || manca.startsWith(QStringLiteral("i ")) ||
                         manca.startsWith(QStringLiteral("gli ")) || manca.startsWith(QStringLiteral("le "));
    return SenzaClasse((plurale ? QStringLiteral("mancano ") : QStringLiteral("manca ")) + manca);
}

} // namespace

ClasseZona ClasseNazionaleZona(const EnergiaZona& e, std::optional<double> limiteEP) {
    if (std::optional<ClasseZona> c = ClasseSenzaIndice(e)) return *c;
    if (!limiteEP || !(*limiteEP > 0)) return SenzaClasse(QStringLiteral("manca il limite di fabbisogno (rapporto S/V o gradi giorno)"));
    double fattore = 1;
    if (e.perVolume) {
        if (!e.superficie || !e.volume) return SenzaClasse(QStringLiteral("manca la superficie utile"));
        fattore = *e.superficie / *e.volume;
    }
    ClasseZona c;
    c.classe = ClasseDaScala(static_cast<float>(*e.EP), static_cast<float>(fattore), static_cast<float>(*limiteEP));
    return c;
}

ClasseZona ClasseNazionaleZonaSV(const EnergiaZona& e, std::optional<double> rapportoSV, std::optional<double> gradiGiorno) {
    const std::optional<float> limite = metodo::LimiteEP(metodo::DatiLimiteEPRapporto(rapportoSV, gradiGiorno, 2, e.perVolume));
    return ClasseNazionaleZona(e, limite ? std::optional<double>(*limite) : std::nullopt);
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

ClasseZona ClasseEstivaZona(const EnergiaZona& e) {
    if (!e.EPeM2) {
        const bool superficie = !e.superficie;
        return SenzaClasse(superficie ? QStringLiteral("manca la superficie utile")
                                      : QStringLiteral("manca il fabbisogno estivo (risultati mensili estivi non calcolati)"));
    }
    ClasseZona c;
    c.classe = ClasseEstiva(*e.EPeM2);
    return c;
}

std::optional<double> LimiteClasseNazionale(const EnergiaZona& e, std::optional<double> gradiGiorno) {
    const std::optional<float> limite = metodo::LimiteEP(metodo::DatiLimiteEPZona(e.superficieDisperdente, e.volume, gradiGiorno, 2, e.perVolume));
    return limite ? std::optional<double>(*limite) : std::nullopt;
}

} // namespace bv
