#pragma once
// The job window of the certification program: it shows the open job and, when it closes,
// takes the program's way out (write-back when the job counts as modified, the database
// closed, the window settings stored, the building program brought forward).

#include <QMainWindow>

#include <functional>

class QLabel;

namespace bv::certificazione {

struct Configurazione;
class LavoroCertificazione;

class frmBvJob : public QMainWindow {
    Q_OBJECT
public:
    frmBvJob(Configurazione& cfg, LavoroCertificazione& lavoro, QWidget* padre = nullptr);

    // Places the window at the stored bounds, maximised when so stored, and shows it.
    void Mostra();

    // What the window shows of the job, for the tests.
    QString TestoLavoro() const;

    // Asked at the end of the way out: brings the building program forward (tests replace it).
    std::function<void()> PrimoPianoEdificio;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void moveEvent(QMoveEvent* evento) override;

private:
    void MainResize();
    void AggiornaLavoro();

    Configurazione& m_cfg;
    LavoroCertificazione& m_lavoro;
    QLabel* m_lavoroTesto = nullptr;
};

} // namespace bv::certificazione
