#pragma once
// "Selezione del tipo e della trasmittanza del ponte termico": the choice of a linear
// transmittance from one of the two bridge libraries of the configuration archive. The list
// shows the library's families, the grid the rows of the chosen family, the picture the
// family (UNI 7357) or the type of the current row (UNI EN ISO 14683, with its legend).
// The answer is Tag: "v" confirmed, "x" cancelled.

#include "envelope/ponti/PontiTermici.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;

namespace bv {

class clsBvMain;

namespace ctrl {
class Griglia;
class Lista;
} // namespace ctrl

class frmS24PontiFile : public QDialog {
    Q_OBJECT
public:
    explicit frmS24PontiFile(clsBvMain& app, QWidget* parent = nullptr);

    // Prepares the dialog for a library: "PontiT_7357" or "PontiT_14683".
    void setTypeLib(const QString& tabella);
    QString TypeLib() const { return m_tabella; }
    long OpType = 0;  // kept for the dialog convention
    QString ItemKey;  // kept for the dialog convention
    QString Tag;

    // The chosen family's description and the text of the grid's current cell.
    QString DescrizioneFamiglia() const;
    QString TestoCella() const;
    // Shows the rows of the list's selected family.
    void FamigliaScelta();
    bool LibreriaVuota() const { return m_vuota; }

    ctrl::Lista* lvwDettagli = nullptr;
    ctrl::Griglia* grdSubDet = nullptr;
    QLabel* imgItem = nullptr;
    QLabel* imgSimb = nullptr;
    QLabel* lblVuota = nullptr; // says that the library has no rows
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

private:
    void ok();
    void annulla();
    void rigaCambiata(int riga);
    void mostraImmagine(QLabel* box, const QString& relativo);

    clsBvMain& m_app;
    QString m_tabella;
    std::optional<LibreriaPonti> m_lib;
    bool m_vuota = true;
};

} // namespace bv
