#include "metodo/InterventiNazionali.h"

namespace bv::metodo {

bool InterventoNuovaCostruzione(int codice) {
    const int k = codice % 10;
    return codice != 0 && (k < 2 || k > 8);
}

QString InterventoNazionale(int codice) {
    if (codice == 0) return {};
    if (InterventoNuovaCostruzione(codice)) return QStringLiteral("Edificio di nuova costruzione");
    switch (codice % 10) {
    case 2: return QStringLiteral("Ristrutturazione integrale edificio (sup.utile > 1000 m\u00b2)");
    case 3: return QStringLiteral("Demolizione e ricostruzione edificio (sup.utile > 1000 m\u00b2)");
    case 4: return QStringLiteral("Ampliamento edificio (volume ampliato > 20% del totale)");
    case 5: return QStringLiteral("Ristrutturazione o manutenzione straordinaria dell'edificio");
    case 6: return QStringLiteral("Nuova installazione e ristrutturazione integrale di impianti termici");
    case 7: return QStringLiteral("Sostituzione generatore");
    case 8: return QStringLiteral("Altre situazioni");
    default: return QStringLiteral("Edificio di nuova costruzione");
    }
}

const std::vector<int>& CodiciInterventoNazionale() {
    static const std::vector<int> c{1, 2, 3, 4, 5, 6, 7, 8};
    return c;
}

std::optional<VerificaUtileIntervento> VerificaUtileNazionale(int indice) {
    if (indice >= 10 && indice <= 13) return VerificaUtileIntervento{14, 100};
    if (indice == 16) return VerificaUtileIntervento{15, 100};
    if (indice == 26) return VerificaUtileIntervento{13, 30};
    return std::nullopt;
}

} // namespace bv::metodo
