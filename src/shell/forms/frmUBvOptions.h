#pragma once
// The options window ("Opzioni"): the program's folders and general options, and the
// registration of the job-file extension with the desktop. Confirmed values go into the
// application object and are written to the settings file at once.

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace bv {

class clsBvMain;

class frmUBvOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmUBvOptions(clsBvMain& app, QWidget* parent = nullptr);

    // Set by the caller; not otherwise used.
    long OpType = 0;
    // True once a folder field changed.
    bool CartelleModificate() const { return m_cartelleModificate; }

    // The window's buttons.
    void cmdOK_Click();
    void cmdAnnulla_Click();
    void cmdRegistra_Click();
    // The folder button of field i.
    void cmdCartella_Click(int indice);

    QTabWidget* tabOpzioni = nullptr;
    std::array<QWidget*, 2> fraPagina{};
    QCheckBox* chkAutoOpen = nullptr;
    QCheckBox* chkAutoRefresh = nullptr;
    QCheckBox* chkAutoDlg = nullptr;
    QCheckBox* chkStdOpen = nullptr;
    QCheckBox* chkFullRow = nullptr;
    QCheckBox* chkGridLines = nullptr;
    QComboBox* cboLanguage = nullptr;
    QPushButton* cmdRegistra = nullptr;
    std::array<QLabel*, 5> picOpt{};
    std::array<QLineEdit*, 7> txtForm{};
    std::array<QToolButton*, 7> cmdForm{};
    std::array<QLabel*, 9> lblForm{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    void Costruisci();
    void Carica();
    void Memorizza();
    QString* Cartella(int indice) const;

    clsBvMain& m_app;
    bool m_cartelleModificate = false;
    bool m_caricamento = false;
};

} // namespace bv
