#include "calc/forms/DelegatoScelta.h"

#include <QComboBox>

namespace bv::calc {

DelegatoScelta::DelegatoScelta(QObject* genitore, SceltePerCella scelte) : QStyledItemDelegate(genitore), m_scelte(std::move(scelte)) {}

QWidget* DelegatoScelta::createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex& indice) const {
    auto* c = new QComboBox(genitore);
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
