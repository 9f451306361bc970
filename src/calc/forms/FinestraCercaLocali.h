#pragma once
// "Cerca locali": the heated rooms of the job that have the characteristics given (a part of
// the description, the height, the winter internal temperature, the air changes; an empty
// field matches any room), listed with their zone, read-only. "&Cerca" runs the search;
// "&Chiudi", Esc close. Opened for replacing ("Sostituisci dati dei locali"), the window also
// takes a new height and new air changes (an empty field leaves the value as it is):
// "&Sostituisci" writes them into every room listed by the last search, through the rooms' own
// save (which keeps the zones' totals), all in one transaction.

#include <QDialog>
#include <QList>

#include <utility>

class QPushButton;
class QTableWidget;

namespace bv::db {
class Database;
}
namespace bv::campi {
class ubvText;
}

namespace bv::calc {

class FinestraCercaLocali : public QDialog {
    Q_OBJECT
public:
    enum Colonna : int { ColZona = 0, ColLocale, ColAltezza, ColTemperatura, ColRicambi };

    explicit FinestraCercaLocali(db::Database& lavoro, bool sostituzione = false, QWidget* genitore = nullptr);

    // Lists the rooms that match; false (said to the user) when a field is not a number.
    bool Cerca();
    // Writes the new values into the rooms listed; false (said) when nothing could be written.
    bool Sostituisci();

    campi::ubvText* txtDescrizione = nullptr;
    campi::ubvText* txtAltezza = nullptr;
    campi::ubvText* txtTemperatura = nullptr;
    campi::ubvText* txtRicambi = nullptr;
    campi::ubvText* txtNuovaAltezza = nullptr;
    campi::ubvText* txtNuoviRicambi = nullptr;
    QTableWidget* grdLocali = nullptr;
    QPushButton* cmdCerca = nullptr;
    QPushButton* cmdSostituisci = nullptr;
    QPushButton* cmdChiudi = nullptr;

private:
    db::Database& m_db;
    QList<std::pair<qlonglong, qlonglong>> m_trovati;  // (zone, room) of the rows listed
};

} // namespace bv::calc
