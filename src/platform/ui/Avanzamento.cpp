#include "platform/ui/Avanzamento.h"

#include "platform/ui/Applicazione.h"
#include "platform/ui/Ui.h"

namespace bv::ui {

namespace {

int s_livelli = 0;        // Avanzamento scopes open
bool s_annullato = false; // the user asked the outermost to stop

InterfacciaLavoro* interfaccia() {
    Applicazione* app = Applicazione::Corrente();
    return app ? dynamic_cast<InterfacciaLavoro*>(app->Interfaccia) : nullptr;
}

} // namespace

Avanzamento::Avanzamento(const QString& testo, qint64 totale, bool annullabile)
    : m_totale(totale < 0 ? 0 : totale), m_esterno(s_livelli == 0) {
    ++s_livelli;
    if (!m_esterno) return;
    s_annullato = false;
    if (InterfacciaLavoro* i = interfaccia()) i->inizioLavoro(testo, m_totale, annullabile);
}

Avanzamento::~Avanzamento() {
    --s_livelli;
    if (!m_esterno) return;
    if (InterfacciaLavoro* i = interfaccia()) i->fineLavoro();
    s_annullato = false;
}

bool Avanzamento::Annullato() const { return s_annullato; }

bool Avanzamento::Passo(qint64 fatti, const QString& testo) {
    if (!m_esterno || s_annullato) return !s_annullato;
    const qint64 passo = m_totale > 0 ? fatti * 100 / m_totale : fatti / 256;
    if (testo.isEmpty() && passo == m_ultimoPasso) return true;
    m_ultimoPasso = passo;
    InterfacciaLavoro* i = interfaccia();
    if (i && !i->avanzaLavoro(fatti, testo)) s_annullato = true;
    return !s_annullato;
}

} // namespace bv::ui
