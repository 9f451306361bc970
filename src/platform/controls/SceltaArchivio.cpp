/*
 * Builds the body of an archive chooser on a dialog and wires its controls to the caller's two
 * callbacks. OK, a double click in the list and Enter (OK is the default button) call scegli.
 * Elimina, and a Del release in either list view, call elimina. Annulla rejects the dialog.
 */
#include "platform/controls/SceltaArchivio.h"

#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace bv::ctrl {

namespace {

// The Del key (without Shift) in the chooser's list deletes the selected row.
class TastoEliminaArchivio : public QObject {
public:
    TastoEliminaArchivio(QObject* padre, std::function<void()> elimina) : QObject(padre), m_elimina(std::move(elimina)) {}

protected:
    // Acts on the key release, not the press. Returning true consumes the event, so the view does
    // not also handle that Del; every other event passes on unchanged.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease) {
            auto* tasto = static_cast<QKeyEvent*>(e);
            if (tasto->key() == Qt::Key_Delete && !(tasto->modifiers() & Qt::ShiftModifier)) {
                m_elimina();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_elimina;
};

} // namespace

ControlliSceltaArchivio CreaSceltaArchivio(QDialog& dialogo, const std::function<void()>& scegli,
                                           const std::function<void()>& elimina, bool ordinaSuClic) {
    ControlliSceltaArchivio c;
    auto* layout = new QVBoxLayout(&dialogo);
    c.lista = new Lista(&dialogo);
    c.lista->setObjectName(QStringLiteral("lvwForm"));
    c.lista->ImpostaRigaIntera(true);
    // Stretch factor 1 gives the list all extra height, so the button row keeps its natural size.
    layout->addWidget(c.lista, 1);
    auto* bottoni = new QHBoxLayout;
    c.elimina = new QPushButton(QStringLiteral("&Elimina"), &dialogo);
    c.elimina->setObjectName(QStringLiteral("cmdDel"));
    c.ok = new QPushButton(QStringLiteral("&OK"), &dialogo);
    c.ok->setObjectName(QStringLiteral("cmdOK"));
    c.annulla = new QPushButton(QStringLiteral("&Annulla"), &dialogo);
    c.annulla->setObjectName(QStringLiteral("cmdAnnulla"));
    c.ok->setDefault(true);
    bottoni->addWidget(c.elimina);
    // The stretch keeps Elimina at the left and pushes OK and Annulla to the right edge.
    bottoni->addStretch();
    bottoni->addWidget(c.ok);
    bottoni->addWidget(c.annulla);
    layout->addLayout(bottoni);
    QObject::connect(c.ok, &QPushButton::clicked, &dialogo, scegli);
    // The dialog is the connection's context, so the lambda's reference to it is never used after
    // the dialog is destroyed.
    QObject::connect(c.annulla, &QPushButton::clicked, &dialogo, [&dialogo] { dialogo.reject(); });
    QObject::connect(c.elimina, &QPushButton::clicked, &dialogo, elimina);
    QObject::connect(c.lista, &Lista::DblClick, &dialogo, scegli);
    if (ordinaSuClic) {
        Lista* lista = c.lista;
        // The column-click handler exists only with ordinaSuClic; without it, header clicks leave
        // the order as filled.
        QObject::connect(lista, &Lista::ColumnClick, &dialogo, [lista](int colonna) { OrdinaLista(*lista, colonna); });
    }
    // A single filter, owned by the dialog, serves both views; a view the list does not have
    // (null) is skipped.
    auto* filtro = new TastoEliminaArchivio(&dialogo, elimina);
    for (QWidget* v : {static_cast<QWidget*>(c.lista->VistaIcone()), static_cast<QWidget*>(c.lista->VistaDettagli())})
        if (v) v->installEventFilter(filtro);
    return c;
}

} // namespace bv::ctrl
