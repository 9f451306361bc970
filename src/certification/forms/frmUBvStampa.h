#pragma once
// The print window of the certification program ("Stampa"): which document and, on the
// zones' tab, which zones. Its command writes the certificates through StampaAttestati, hides
// the window and offers the document to be saved under the job's name and opened.

#include "platform/controls/ItemEditor.h"
#include "report/rtf/modRtfPublic.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace bv::db {
class Database;
}

namespace bv::certificazione {

class LavoroCertificazione;

class frmUBvStampa : public ItemEditor {
    Q_OBJECT
public:
    // zone: the job window shows the zones' tab (the zone frame is shown); otherwise the
    // building's certificate is printed.
    frmUBvStampa(ContestoEditori& contesto, LavoroCertificazione& lavoro, db::Database& config, bool zone, QWidget* padre = nullptr);
    ~frmUBvStampa() override;

    void OpenItem() override;
    void ShowItem() override {}
    bool CheckItem() override { return false; }
    bool SaveItem() override { return true; }

    // The command "&Stampa" and the zone options.
    void cmdStampa_Click();
    void optTutte_Click();
    void optSelezione_Click();

    // What the command would print now: the zone range (0 and 0: the building) and the kind;
    // nothing without a document chosen.
    struct Scelta {
        long primo = 0;
        long ultimo = 0;
        QChar tipo;
    };
    std::optional<Scelta> SceltaCorrente() const;

    QRadioButton* optStampa[3] = {};  // "C", "Q", "F"
    QGroupBox* fraIntPie = nullptr;
    QRadioButton* optTutte = nullptr;
    QRadioButton* optSelezione = nullptr;
    QComboBox* txtDa = nullptr;
    QComboBox* txtA = nullptr;
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QProgressBar* pgbStampa = nullptr;
    QLabel* lblStato = nullptr;

protected:
    // The arrow keys move between the options of a frame, choosing the option reached.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Costruisci();
    void PosizionaZone(long primo, long ultimo);

    LavoroCertificazione& m_lavoro;
    db::Database& m_config;
    bool m_zone = false;
    long m_primo = 0;   // lowest and highest zone number (the tags of "Da" and "A")
    long m_ultimo = 0;
    ModRtf m_rtf;
};

} // namespace bv::certificazione
