#include "verify/ApplicabilitaNazionale.h"

#include "metodo/CategorieEdificio.h"
#include "verify/CodiciVerifica.h"

namespace bv {

namespace {

struct Basi {
    QString mostrate, richieste;
    bool sceltaUtente = false;  // required = the shown codes the user ticked
};

Basi Basi1(int i) {
    if (i >= 0 && i <= 3) return {QStringLiteral("09134567  "), QStringLiteral("0-134567   ")};
    if (i == 4) return {QStringLiteral("09B345GH  "), QStringLiteral("------GH  ")};
    if (i == 5 || i == 6) return {QStringLiteral("09B345GH  "), QStringLiteral("--B345--  ")};
    if (i == 7) return {QStringLiteral("0 B345GH  "), QString(), true};
    if (i >= 10 && i <= 13) return {QStringLiteral("09B3E5GH28"), QStringLiteral("---3E5GH28")};
    if (i == 16) return {QStringLiteral("09B3F GH2 "), QStringLiteral("---3F --2 ")};
    if (i == 26) return {QStringLiteral("09BD4 GH  "), QStringLiteral("---D4 --  ")};
    return {};
}

Basi Basi2(int i) {
    if (i >= 0 && i <= 3) return {QStringLiteral("09B345GIA  "), QStringLiteral("09-345-IA  ")};
    if (i == 4) return {QStringLiteral("09B345GHA  "), QStringLiteral("------GHA  ")};
    if (i == 5 || i == 6) return {QStringLiteral("09B345GHA  "), QStringLiteral("--B345---  ")};
    if (i == 7) return {QStringLiteral("09B345GHA  "), QString(), true};
    if (i >= 10 && i <= 13) return {QStringLiteral("09B3E5GHA28"), QStringLiteral("-9-3E5GHA28")};
    if (i == 16) return {QStringLiteral("09B3F GHA2 "), QStringLiteral("---3F ---2 ")};
    if (i >= 20 && i <= 23) return {QStringLiteral("09B345GHA  "), QStringLiteral("09-345GHA  ")};
    if (i == 26) return {QStringLiteral("09BD4 GHA  "), QStringLiteral("---D4 ---  ")};
    return {};
}

bool ZonaAE(const QString& zona) {
    return zona.size() == 1 && QStringLiteral("ABCDE").contains(zona);
}

// True when the category is E.6 or E.8 (its first three characters found in "E.6/E.8"); a
// category not given counts as found, as the classic text search found an empty text.
bool CategoriaSenzaMassa(const QString& categoria) {
    return QStringLiteral("E.6/E.8").contains(CodiceCategoria(categoria).left(3));
}

bool Intervento(int i, std::initializer_list<int> elenco) {
    for (int x : elenco)
        if (x == i) return true;
    return false;
}

ApplicabilitaVerifiche Applica(const DatiApplicabilita& d, Basi b, bool prima) {
    const int i = d.intervento;
    if (b.sceltaUtente) b.richieste = StrVerifiche(MaskVerifiche(b.mostrate) & d.sceltaSalvata);
    if (d.tipoGeneratore != 1 && d.tipoGeneratore != 5) MarcaVerifiche(b.mostrate, QStringLiteral("3D4EF"));
    if (d.tipoGeneratore != 2) MarcaVerifiche(b.mostrate, QStringLiteral("5"));
    if (!(d.tipoGeneratore == 3 && d.pompaElettrica)) MarcaVerifiche(b.mostrate, QStringLiteral("2"));
    if ((i == 4 || (i >= 10 && i <= 13) || (i >= 20 && i <= 23)) &&
        CodiceCategoria(d.categoria).startsWith(QLatin1String("E.8")))
        MarcaVerifiche(b.richieste, QStringLiteral("G"));
    // Whether the climate asks for the mass check: nothing when the zone or the irradiance is
    // not known (zone "F" never asks for it).
    const bool irrNoto = d.irraggiamento && *d.irraggiamento > 0;
    const bool zonaNota = d.zonaClimatica.size() == 1 && QStringLiteral("ABCDEF").contains(d.zonaClimatica);
    QString indecisa;
    std::optional<bool> climaMassa;
    if (d.zonaClimatica == QLatin1String("F")) climaMassa = false;
    else if (zonaNota && irrNoto) climaMassa = *d.irraggiamento >= 290;
    else indecisa = !zonaNota ? QStringLiteral("zona climatica del comune") : QStringLiteral("irradiazione solare mensile");
    ApplicabilitaVerifiche out;
    if (prima) {
        if (!b.mostrate.isEmpty() && climaMassa.value_or(true) && !Intervento(i, {5, 6, 16, 26}) &&
            !CategoriaSenzaMassa(d.categoria)) {
            b.mostrate += QLatin1Char('A');
            b.richieste += QLatin1Char('A');
            if (!climaMassa) out.massaIndecisa = indecisa;
        }
    } else {
        const QString c = CodiceCategoria(d.categoria);
        const bool e5e8 = c.size() >= 3 && QStringLiteral("5678").contains(c.at(2));
        if (!climaMassa.value_or(true) || e5e8) MarcaVerifiche(b.mostrate, QStringLiteral("A"));
        else if (!climaMassa && b.mostrate.contains(QLatin1Char('A'))) out.massaIndecisa = indecisa;
    }
    out.mostrate = b.mostrate;
    out.richieste = b.richieste;
    out.mask = MaskVerifiche(b.mostrate) & MaskVerifiche(b.richieste);
    return out;
}

} // namespace

ApplicabilitaVerifiche DL192Applic1(const DatiApplicabilita& d) { return Applica(d, Basi1(d.intervento), true); }

ApplicabilitaVerifiche DL192Applic2(const DatiApplicabilita& d) { return Applica(d, Basi2(d.intervento), false); }

ApplicabilitaVerifiche ApplicabilitaNazionale(int norma, const DatiApplicabilita& d) {
    return norma == 2 ? DL192Applic1(d) : DL192Applic2(d);
}

std::int32_t DL311Applic(int tipoGeneratore, std::int32_t sceltaSalvata, int numeroIntervento, const QString& zonaClimatica,
                         double irraggiamento, const QString& categoria) {
    static const char* const gruppi[8] = {"0", "1B", "", "3D", "4EF", "5", "6G", "7H"};
    QString scelte;
    for (int b = 0; b < 8; ++b)
        if (sceltaSalvata & (1 << b)) scelte += QString::fromLatin1(gruppi[b]);
    QString ammesse = QStringLiteral("01B26G7H8");
    if (tipoGeneratore == 1 || tipoGeneratore == 5) ammesse += QStringLiteral("34DEF");
    if (tipoGeneratore == 2) ammesse += QStringLiteral("5");
    const int n = numeroIntervento;
    std::int32_t richieste = 0;
    if (n >= 0 && n <= 4) richieste = MaskVerifiche(QStringLiteral("0134567"));
    else if (n == 5) richieste = MaskVerifiche(QStringLiteral("GH5"));
    else if (n == 6 || n == 7) richieste = MaskVerifiche(QStringLiteral("B34"));
    else if (n == 8) richieste = MaskVerifiche(scelte) & MaskVerifiche(QStringLiteral("0B345GH"));
    else if (n >= 11 && n <= 14) richieste = MaskVerifiche(QStringLiteral("3E528GH"));
    else if (n == 17) richieste = MaskVerifiche(QStringLiteral("3F"));
    else if (n == 27) richieste = MaskVerifiche(QStringLiteral("D4"));
    std::int32_t mask = MaskVerifiche(ammesse) & richieste;
    if (ZonaAE(zonaClimatica) && irraggiamento >= 290 && !Intervento(n, {6, 7, 17, 27}) && !CategoriaSenzaMassa(categoria))
        mask |= MaskVerifiche(QStringLiteral("9"));
    return mask;
}

} // namespace bv
