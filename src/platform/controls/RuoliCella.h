#pragma once
// Item-data roles shared by the list and the grid (not for use outside this library).

#include <Qt>

namespace bv::ctrl::ruolo {
inline constexpr int Chiave = Qt::UserRole + 1;        // item key (column 0)
inline constexpr int Valore = Qt::UserRole + 2;        // cell value as read
inline constexpr int Icona = Qt::UserRole + 3;         // icon key of the cell
inline constexpr int ChiaviRecord = Qt::UserRole + 4;  // record key values (column 0)
inline constexpr int Ordinamento = Qt::UserRole + 5;   // sort key
inline constexpr int Tag = Qt::UserRole + 6;           // cell tag (grid)
inline constexpr int Stile = Qt::UserRole + 7;         // cell style (grid)
inline constexpr int Colonna = Qt::UserRole + 8;       // column key (grid heading)
} // namespace bv::ctrl::ruolo

#include <QWidget>

namespace bv::ctrl {
// Holds a widget's painting off while it is filled, also when the filling throws.
class AggiornamentiSospesi {
public:
    explicit AggiornamentiSospesi(QWidget* w) : m_w(w) { m_w->setUpdatesEnabled(false); }
    ~AggiornamentiSospesi() { m_w->setUpdatesEnabled(true); }
    AggiornamentiSospesi(const AggiornamentiSospesi&) = delete;
    AggiornamentiSospesi& operator=(const AggiornamentiSospesi&) = delete;

private:
    QWidget* m_w;
};
} // namespace bv::ctrl
