#include "platform/ui/Applicazione.h"

namespace bv {

namespace {
Applicazione* g_corrente = nullptr;
} // namespace

Applicazione::Applicazione() : m_precedente(g_corrente) {
    if (m_precedente) {
        Interfaccia = m_precedente->Interfaccia;
        Titolo = m_precedente->Titolo;
    }
    g_corrente = this;
}

Applicazione::~Applicazione() {
    if (g_corrente == this) {
        g_corrente = m_precedente;
        return;
    }
    // Not the newest one: unlink it from the chain of the younger ones.
    for (Applicazione* a = g_corrente; a; a = a->m_precedente)
        if (a->m_precedente == this) {
            a->m_precedente = m_precedente;
            break;
        }
}

Applicazione* Applicazione::Corrente() { return g_corrente; }

void Applicazione::DimenticaInterfaccia(const ui::InterfacciaUtente* interfaccia) {
    for (Applicazione* a = g_corrente; a; a = a->m_precedente)
        if (a->Interfaccia == interfaccia) a->Interfaccia = nullptr;
}

} // namespace bv
