#include "platform/ui/DopoDisegno.h"

#include <QEvent>
#include <QTimer>

#include <utility>

namespace bv::ui {

namespace {

// Lives as a child of the window: destroyed with it, so that nothing runs for a window gone.
class Attesa : public QObject {
public:
    Attesa(QObject* finestra, std::function<void()> azione, int msMassimi)
        : QObject(finestra), m_finestra(finestra), m_azione(std::move(azione)) {
        finestra->installEventFilter(this);
        QTimer::singleShot(msMassimi, this, [this] { avvia(); });
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_finestra && e->type() == QEvent::Paint) avvia();
        return false;
    }

private:
    void avvia() {
        if (m_avviata) return;
        m_avviata = true;
        m_finestra->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            const std::function<void()> azione = std::move(m_azione);
            deleteLater();
            azione();
        });
    }

    QObject* m_finestra;
    std::function<void()> m_azione;
    bool m_avviata = false;
};

} // namespace

void DopoPrimoDisegno(QObject* finestra, std::function<void()> azione, int msMassimi) {
    if (!finestra || !azione) return;
    new Attesa(finestra, std::move(azione), msMassimi);
}

} // namespace bv::ui
