#include "certification/forms/frmBvJob.h"

#include "certification/Configurazione.h"
#include "certification/LavoroCertificazione.h"
#include "platform/ui/Ui.h"
#include "shell/PrimoPiano.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace bv::certificazione {

namespace {

constexpr long kTwipPerPixel = 15;
int Pixel(long twip) { return static_cast<int>(twip / kTwipPerPixel); }
long Twip(int pixel) { return static_cast<long>(pixel) * kTwipPerPixel; }

} // namespace

frmBvJob::frmBvJob(Configurazione& cfg, LavoroCertificazione& lavoro, QWidget* padre)
    : QMainWindow(padre), m_cfg(cfg), m_lavoro(lavoro) {
    setObjectName(QStringLiteral("frmBvJob"));
    PrimoPianoEdificio = [] { ChiediPrimoPiano(QStringLiteral("Bv410")); };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* esci = file->addAction(QStringLiteral("&Esci"));
    esci->setObjectName(QStringLiteral("mnuEsci"));
    connect(esci, &QAction::triggered, this, &QWidget::close);

    auto* centro = new QWidget(this);
    auto* colonna = new QVBoxLayout(centro);
    m_lavoroTesto = new QLabel(centro);
    m_lavoroTesto->setObjectName(QStringLiteral("lblLavoro"));
    m_lavoroTesto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lavoroTesto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colonna->addWidget(m_lavoroTesto);
    colonna->addStretch(1);
    setCentralWidget(centro);
    statusBar()->showMessage(m_cfg.DescrizioneJob);
    AggiornaLavoro();
}

void frmBvJob::AggiornaLavoro() {
    setWindowTitle(m_lavoro.Titolo());
    const QString nome = m_lavoro.NomeOrig().isEmpty() ? QStringLiteral("(lavoro senza nome)") : m_lavoro.NomeOrig();
    QString testo = QStringLiteral("Lavoro: ") + nome;
    if (!m_lavoro.PathOrig().isEmpty()) testo += QStringLiteral("\nCartella: ") + m_lavoro.PathOrig();
    m_lavoroTesto->setText(testo);
}

QString frmBvJob::TestoLavoro() const { return m_lavoroTesto->text(); }

void frmBvJob::Mostra() {
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    resize(Pixel(m_cfg.MainWidth), Pixel(m_cfg.MainHeight));
    move(Pixel(m_cfg.MainLeft), Pixel(m_cfg.MainTop));
    if (m_cfg.ApriMassimizzata()) setWindowState(Qt::WindowMaximized);
    show();
    activateWindow();
}

void frmBvJob::MainResize() {
    if (!isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    m_cfg.MainHeight = Twip(height());
    m_cfg.MainLeft = Twip(pos().x());
    m_cfg.MainTop = Twip(pos().y());
    m_cfg.MainWidth = Twip(width());
}

void frmBvJob::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    MainResize();
}

void frmBvJob::moveEvent(QMoveEvent* evento) {
    QMainWindow::moveEvent(evento);
    MainResize();
}

void frmBvJob::closeEvent(QCloseEvent* evento) {
    // The write-back first: when it fails the window stays, with the job open.
    const QString errore = m_lavoro.ScriviRitorno();
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        evento->ignore();
        return;
    }
    m_lavoro.CloseJob();
    int stato = FinestraNormale;
    if (windowState() & Qt::WindowMaximized) stato = FinestraMassimizzata;
    else if (windowState() & Qt::WindowMinimized) stato = FinestraMinimizzata;
    SalvaOpzioni(m_cfg, stato);
    if (PrimoPianoEdificio) PrimoPianoEdificio();
    evento->accept();
}

} // namespace bv::certificazione
