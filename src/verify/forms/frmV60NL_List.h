#pragma once
// "Elenco": the elements of one row of a regional verification window that checks many
// elements (windows, opaque structures, hygrothermal check, surface mass), one per line with
// their admissible value, computed value and verdict, as ElementiVerifica judges them, so the
// list never disagrees with its row. It changes no data.

#include "verify/DatiVerifica.h"

#include "verify/RegoleLombardia.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace bv {
namespace db { class Database; }

namespace ColonneElenco {
enum : int { Codice = 0, Tipo = 1, Descr = 2, Verif = 3, Limite = 4, Calcolo = 5, Altro = 6 };
}

class frmV60NL_List : public QDialog {
    Q_OBJECT
public:
    // fileGuida: the help file of the regional rules.
    frmV60NL_List(const DatiVerifica& dati, db::Database* lavoro, const QString& fileGuida, QWidget* parent = nullptr);

    // Fills the list of the kind under the rule (its sign kept for the help) with the calling
    // window's title, and shows it modally when mostra.
    void SetValue(const QString& tipo, int normaL, const QString& titolo, const QString& ancora, bool mostra);
    void Guida();

    QLabel* lblTitle = nullptr;
    QLabel* lblCaption = nullptr;
    QTableWidget* grdDett = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QPushButton* cmdHelp = nullptr;
    // The region's own list kinds: when set, the elements come from here instead of
    // ElementiVerifica (which the region's routine falls back on for the common kinds).
    std::function<ElencoVerifica(const QString& tipo, int normaL)> Elementi;

protected:
    // Columns as wide as their headings and cells, the window as wide as its columns.
    void AdattaColonne();
    // F1 runs on the press: a field with the focus may keep the release to itself.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    const DatiVerifica& m_dati;
    db::Database* m_lavoro;
    QString m_fileGuida, m_ancora, m_norma;
};

} // namespace bv
