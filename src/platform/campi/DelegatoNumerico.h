#pragma once
// The editor of the number cells of a table: a text that is not a number (or reads two ways)
// is refused with a message naming the cell (the row's first column and the column heading),
// and the cell keeps its value; a number is written with the user's separators read as
// LeggiNumeroDigitato reads them, as the text shown and as the number (Qt::UserRole).

#include <QStyledItemDelegate>

namespace bv::campi {

class DelegatoNumerico : public QStyledItemDelegate {
    Q_OBJECT
public:
    // formato: the FormattaNumero pattern the cell shows after the change ("" as typed).
    explicit DelegatoNumerico(QObject* genitore = nullptr, const QString& formato = {});
    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const override;

    // The name of the cell in messages.
    static QString NomeCella(const QModelIndex& indice);

private:
    QString m_formato;
};

} // namespace bv::campi
