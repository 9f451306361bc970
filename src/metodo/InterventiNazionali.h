#pragma once
// The national interventions a plant row names (Rendimenti.DL192Appl), which decide the
// national checks that apply: the cases of D.Lgs. 19 agosto 2005, n. 192, art. 3 c. 2 as
// amended by D.Lgs. 29 dicembre 2006, n. 311 (a new building, the whole renovation or the
// demolition and reconstruction of a building above 1000 m2 of floor area, an extension above
// 20 % of the volume, a renovation, a new or renovated heating plant, a generator replaced),
// and "Altre situazioni".

#include <QString>

#include <optional>
#include <vector>

namespace bv::metodo {

// The text of a stored code, by the code modulo 10 (the tens are the variants the checks tell
// apart); "" for 0: none chosen.
QString InterventoNazionale(int codice);
// Whether a stored code is the new building ("Edificio di nuova costruzione").
bool InterventoNuovaCostruzione(int codice);
// The interventions the plant window offers: codes 1 to 8.
const std::vector<int>& CodiciInterventoNazionale();

// The useful efficiency of the generator an intervention is checked on: the code of its limit
// (LimiteRendimento, LimitiNazionali.h) and the load it is judged at, 100 or 30 % of the
// nominal power. By the intervention index (DL192Appl less one): 10 to 13 code 14 at 100 %, 16
// code 15 at 100 %, 26 code 13 at 30 %; no such check for any other.
struct VerificaUtileIntervento {
    int codiceLimite = 0;
    int caricoPercento = 100;
    bool operator==(const VerificaUtileIntervento&) const = default;
};
std::optional<VerificaUtileIntervento> VerificaUtileNazionale(int indiceIntervento);

} // namespace bv::metodo
