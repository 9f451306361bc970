#include "verify/DatiVerifica.h"

#include "verify/CodiciVerifica.h"

namespace bv {

void DatiVerifica::IniziaCaricamento() {
    *this = DatiVerifica{};
    ID_ZONA = -1;
}

void DatiVerifica::ConcludiCaricamento(std::int32_t idZona) {
    ID_ZONA = idZona;
    caricamentoCompleto = m_caricamentoSenzaMancanze;
}

void DatiVerifica::Incompleto(const QString& avviso) {
    m_caricamentoSenzaMancanze = false;
    caricamentoCompleto = false;
    if (!avvisi.contains(avviso)) avvisi.append(avviso);
}

bool DatiVerifica::VerificaAbilitata(const QString& codici) const { return VerificaInMask(NL_Abil, codici); }

} // namespace bv
