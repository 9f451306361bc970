#pragma once
// The editor of a grid column whose cells take one of a list of choices: a drop-down list of
// the choices the window gives for the cell; the cell keeps the code (Qt::UserRole) and shows
// its text.

#include <QList>
#include <QPair>
#include <QStyledItemDelegate>
#include <QVariant>

#include <functional>

namespace bv::calc {

// The choices of a cell: code and text, in the order offered.
using SceltePerCella = std::function<QList<QPair<QVariant, QString>>(const QModelIndex&)>;

class DelegatoScelta final : public QStyledItemDelegate {
public:
    DelegatoScelta(QObject* genitore, SceltePerCella scelte);

    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const override;

private:
    SceltePerCella m_scelte;
};

} // namespace bv::calc
