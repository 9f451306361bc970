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

// The two pages of the window (fraPagina, the tabs of tabOpzioni).
namespace PagineOpzioni {
enum : int { Generale = 0, Percorsi = 1 };
}

// The folders of page "Percorsi": field txtForm, button cmdForm and label lblForm of each
// (by the application's folder they hold); lblForm also holds the two page headings.
namespace CampiOpzioni {
enum : int {
    Installazione = 0,     // PathInstall
    ArchivioBrenvalto = 1, // PathArchBV
    ArchivioUtente = 2,    // PathArchUS
    Guida = 3,             // PathHelp
    Lavori = 4,            // PathLavori, the only folder typed in
    Master = 5,            // PathMaster
    Immagini = 6,          // PathImage
    NumeroCartelle = 7,
    TitoloGenerale = 7,    // lblForm only
    TitoloPercorsi = 8,    // lblForm only
};
}

// The information icons of page "Generale" (picOpt), by the option they explain.
namespace SuggerimentiOpzioni {
enum : int { AperturaDocumenti = 0, RegistraEstensione = 1, AggiornaElenco = 2, AperturaAllAvvio = 3, AperturaClassica = 4 };
}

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
    // F1 opens no help here, neither on its press nor on its release.
    void keyPressEvent(QKeyEvent* evento) override;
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
