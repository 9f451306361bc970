#pragma once
// "Dettaglio di calcolo": how the two values of a single-value regional check were obtained,
// the admissible value on the left (norm, inputs, formula note) and the computed one on the
// right (its source and inputs), from the verification record of the zone shown. It changes
// no data.

#include "risultati/LavoroCalcolato.h"
#include "verify/DatiVerifica.h"

#include <QDialog>
#include <QSet>

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bv {
namespace db { class Database; }

class frmV60NL_Dett : public QDialog {
    Q_OBJECT
public:
    frmV60NL_Dett(const DatiVerifica& dati, db::Database* lavoro, const QString& fileGuida,
                  QWidget* parent = nullptr);

    // Fills the window for the kind under the rule and shows it modally.
    void SetValue(const QString& tipo, int normaL, const QString& titolo, bool storico, const QString& ancora,
                  bool mostra = true);
    void Guida();

    QLabel* lblTitle = nullptr;
    QLabel* lblMancanti = nullptr;  // the values the check lacks ("Dati mancanti: ...")
    std::array<QGroupBox*, 2> fraForm{};
    QPlainTextEdit* txtDescrA = nullptr;
    std::array<QLabel*, 5> lblAmm{};
    std::array<QLineEdit*, 5> txtAmm{};
    std::array<QLabel*, 5> lblUmAmm{};
    QPlainTextEdit* txtNotaA = nullptr;
    QLineEdit* txtFormA = nullptr;
    QLabel* lblFormA = nullptr;
    QPlainTextEdit* txtDescrC = nullptr;
    std::array<QLabel*, 3> lblCalc{};
    std::array<QLineEdit*, 3> txtCalc{};
    std::array<QLabel*, 3> lblUmCalc{};
    QLineEdit* txtFormC = nullptr;
    QLabel* lblFormC = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    // F1 runs on the press: a field with the focus may keep the release to itself.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    const DatiVerifica& m_dati;
    db::Database* m_lavoro;
    std::optional<risultati::LavoroCalcolato> m_calcolato;
    QString m_fileGuida, m_ancora, m_norma;
};

} // namespace bv
