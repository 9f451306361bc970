#include "calc/forms/DelegatoScelta.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace bv::calc {

namespace {

// The list of a cell: the letters typed in a row (as a list reads them) pick the choice whose
// text they are before one that only starts with them ("S" is S, not SE; "SE" is SE).
class ListaScelte final : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* evento) override {
        const QString testo = evento->text();
        if (testo.isEmpty() || !testo.front().isLetterOrNumber() ||
            (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            QComboBox::keyPressEvent(evento);
            return;
        }
        if (!m_ultimo.isValid() || m_ultimo.elapsed() > QApplication::keyboardInputInterval()) m_cercato.clear();
        m_ultimo.start();
        // Letters that no choice starts with begin a new search with the last one.
        for (const QString& cercato : {m_cercato + testo, testo}) {
            int trovata = findText(cercato, Qt::MatchFixedString);
            if (trovata < 0) trovata = findText(cercato, Qt::MatchStartsWith);
            if (trovata < 0) continue;
            m_cercato = cercato;
            setCurrentIndex(trovata);
            evento->accept();
            return;
        }
        m_cercato.clear();
        evento->accept();
    }

private:
    QString m_cercato;
    QElapsedTimer m_ultimo;
};

} // namespace

DelegatoScelta::DelegatoScelta(QObject* genitore, SceltePerCella scelte) : QStyledItemDelegate(genitore), m_scelte(std::move(scelte)) {}

QWidget* DelegatoScelta::createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex& indice) const {
    auto* c = new ListaScelte(genitore);
    for (const auto& [codice, testo] : m_scelte(indice)) c->addItem(testo, codice);
    return c;
}

void DelegatoScelta::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    auto* c = static_cast<QComboBox*>(editor);
    const int i = c->findData(indice.data(Qt::UserRole));
    c->setCurrentIndex(i >= 0 ? i : 0);
}

void DelegatoScelta::setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const {
    auto* c = static_cast<QComboBox*>(editor);
    modello->setData(indice, c->currentData(), Qt::UserRole);
    modello->setData(indice, c->currentText(), Qt::EditRole);
}

} // namespace bv::calc
