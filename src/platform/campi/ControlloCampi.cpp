/*
 * Checks numbers typed into line edits and names the field in each message. ImpostaCampoNumerico
 * tags an edit with properties and hooks it to one shared event filter. When the focus leaves the
 * edit for another field of the same window, the filter checks the text and, on error, brings the
 * focus back once the focus change is over. PrimoCampoNonValido and CampiNonValidi run the same
 * check over a whole window, for ubvText controls and tagged edits, and bring forward the page of
 * the first bad field. EtichettaCampo finds a name from a buddy label, the layout or the widget's
 * own names.
 */
#include "platform/campi/ControlloCampi.h"

#include "platform/campi/ubvText.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <cmath>

namespace bv::campi {

namespace {

// Dynamic property keys set on the edit and read back by the filter and by PrimoCampoNonValido.
const char* const kNumerico = "bvCampoNumerico";
const char* const kNome = "bvNomeCampo";
const char* const kIntero = "bvCampoIntero";

// Example: "&Spessore:" gives "Spessore"; "Lunghezza ::" loses both colons and the space, giving
// "Lunghezza".
QString pulisci(QString testo) {
    testo.remove(QLatin1Char('&'));
    testo = testo.trimmed();
    while (testo.endsWith(QLatin1Char(':'))) testo.chop(1);
    return testo.trimmed();
}

// When the field belongs to this layout, a grid names it by its row, a form by its row label, and
// any other layout by the nearest label before it. Otherwise the nested layouts are searched in
// order and the first name found wins.
QString etichettaNelLayout(const QLayout* layout, const QWidget* campo) {
    if (!layout) return {};
    const int indice = layout->indexOf(const_cast<QWidget*>(campo));
    if (indice >= 0) {
        if (const auto* griglia = qobject_cast<const QGridLayout*>(layout)) {
            int riga = 0, colonna = 0, righe = 0, colonne = 0;
            griglia->getItemPosition(indice, &riga, &colonna, &righe, &colonne);
            // Example: in a row [label "Strato", edit, label "sp.", edit], the second edit finds
            // "sp." to its left, but the row's first label, "Strato", is returned.
            for (int c = colonna - 1; c >= 0; --c) {
                if (QLayoutItem* voce = griglia->itemAtPosition(riga, c))
                    if (const auto* l = qobject_cast<const QLabel*>(voce->widget()); l && !pulisci(l->text()).isEmpty()) {
                        // The first label of the row names every field in it.
                        for (int p = 0; p <= c; ++p)
                            if (QLayoutItem* prima = griglia->itemAtPosition(riga, p))
                                if (const auto* lp = qobject_cast<const QLabel*>(prima->widget()); lp && !pulisci(lp->text()).isEmpty())
                                    return pulisci(lp->text());
                    }
            }
            return {};
        }
        if (const auto* modulo = qobject_cast<const QFormLayout*>(layout)) {
            if (const auto* l = qobject_cast<const QLabel*>(modulo->labelForField(const_cast<QWidget*>(campo))))
                return pulisci(l->text());
            return {};
        }
        for (int i = indice - 1; i >= 0; --i)
            if (const auto* l = qobject_cast<const QLabel*>(layout->itemAt(i)->widget())) return pulisci(l->text());
        return {};
    }
    for (int i = 0; i < layout->count(); ++i)
        if (const QString t = etichettaNelLayout(layout->itemAt(i)->layout(), campo); !t.isEmpty()) return t;
    return {};
}

class FiltroCampoNumerico : public QObject {
public:
    using QObject::QObject;

protected:
    // Only FocusOut matters. Popups and window switches are ignored, and so are moves onto buttons
    // (see UscitaVersoAltroCampo), so a menu or Annulla still works. The event is never consumed:
    // the focus leaves, and RifiutaUscita brings it back later.
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::FocusOut) {
            auto* campo = qobject_cast<QLineEdit*>(oggetto);
            const auto* f = static_cast<QFocusEvent*>(evento);
            if (campo && !campo->isReadOnly() && f->reason() != Qt::PopupFocusReason &&
                f->reason() != Qt::ActiveWindowFocusReason && UscitaVersoAltroCampo(campo, QApplication::focusWidget())) {
                const QString nome = campo->property(kNome).toString();
                const QString messaggio = ControllaTestoNumerico(campo->text(), nome.isEmpty() ? EtichettaCampo(campo) : nome,
                                                                 campo->property(kIntero).toBool());
                if (!messaggio.isEmpty()) RifiutaUscita(campo, campo, messaggio);
            }
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

} // namespace

// Tried in order: a label anywhere in the window whose buddy is the field, then the parent's
// layout, then the accessible name, then the object name.
QString EtichettaCampo(const QWidget* campo) {
    if (!campo) return {};
    if (const QWidget* finestra = campo->window())
        for (const QLabel* l : finestra->findChildren<QLabel*>())
            if (l->buddy() == campo) return pulisci(l->text());
    if (const QWidget* genitore = campo->parentWidget())
        if (const QString t = etichettaNelLayout(genitore->layout(), campo); !t.isEmpty()) return t;
    if (!campo->accessibleName().isEmpty()) return campo->accessibleName();
    return campo->objectName();
}

QString ControllaTestoNumerico(const QString& testo, const QString& nome, bool intero) {
    return MessaggioNumeroDigitato(LeggiNumeroDigitato(testo), nome, intero);
}

void ImpostaCampoNumerico(QLineEdit* campo, const QString& nome, bool intero) {
    if (!campo) return;
    campo->setProperty(kNumerico, true);
    campo->setProperty(kNome, nome);
    campo->setProperty(kIntero, intero);
    // A single filter serves every tagged edit; it is created on the first call and owned by the
    // application object.
    static auto* filtro = new FiltroCampoNumerico(qApp);
    campo->installEventFilter(filtro);
}

CampoNonValido PrimoCampoNonValido(QWidget* finestra) {
    if (!finestra) return {};
    // Fields are checked in findChildren order, and the first failure is returned.
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (auto* t = qobject_cast<ubvText*>(w)) {
            // A field typed in and then disabled (its page left) still holds the typing.
            if (t->locked() || (!t->isEnabled() && !t->InDigitazione())) continue;
            if (const QString m = t->ControllaValore(); !m.isEmpty()) return {t, m};
        } else if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isEnabled() && e->property(kNumerico).toBool() && !e->isReadOnly()) {
            const QString nome = e->property(kNome).toString();
            const QString m = ControllaTestoNumerico(e->text(), nome.isEmpty() ? EtichettaCampo(e) : nome, e->property(kIntero).toBool());
            if (!m.isEmpty()) return {e, m};
        }
    }
    return {};
}

bool CampiNonValidi(QWidget* finestra) {
    const CampoNonValido errato = PrimoCampoNonValido(finestra);
    if (!errato.campo) return false;
    ui::Messaggio(errato.messaggio, QLatin1Char('!'));
    // The page that holds the field comes forward.
    for (QWidget* p = errato.campo; p && p != finestra; p = p->parentWidget()) {
        QWidget* genitore = p->parentWidget();
        if (auto* pila = qobject_cast<QStackedWidget*>(genitore)) {
            if (auto* schede = qobject_cast<QTabWidget*>(pila->parentWidget())) schede->setCurrentWidget(p);
            else pila->setCurrentWidget(p);
        }
    }
    errato.campo->setFocus(Qt::OtherFocusReason);
    // Selecting the text lets the next typing replace the bad value.
    if (auto* t = qobject_cast<ubvText*>(errato.campo)) t->Editor()->selectAll();
    else if (auto* e = qobject_cast<QLineEdit*>(errato.campo)) e->selectAll();
    return true;
}

// True only when the focus goes to another widget of the same window that is neither inside the
// field nor a button; false when either pointer is null.
bool UscitaVersoAltroCampo(const QWidget* campo, const QWidget* nuovoFuoco) {
    if (!campo || !nuovoFuoco) return false;
    if (nuovoFuoco == campo || campo->isAncestorOf(nuovoFuoco)) return false;
    if (nuovoFuoco->window() != campo->window()) return false;
    return qobject_cast<const QAbstractButton*>(nuovoFuoco) == nullptr;
}

void RifiutaUscita(QWidget* campo, QLineEdit* editor, const QString& messaggio) {
    // The focus change is still under way: answer once it is over.
    QPointer<QWidget> c(campo);
    QPointer<QLineEdit> e(editor);
    // A zero-delay timer runs on the next pass of the event loop and is dropped if campo is
    // destroyed first; the QPointers check both widgets again before use.
    QTimer::singleShot(0, campo, [c, e, messaggio] {
        if (!c || !e) return;
        ui::Messaggio(messaggio, QLatin1Char('!'));
        c->setFocus(Qt::OtherFocusReason);
        e->selectAll();
    });
}

} // namespace bv::campi
