#include "platform/ui/forms/AdattaFinestre.h"

#include "platform/ui/AdattaSchermo.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace bv::ui {

namespace {

const QString kArea = QStringLiteral("scrAdattaSchermo");

// The screen a window shows on: that of its centre, else the primary one.
QScreen* SchermoDi(const QWidget* w) {
    if (QScreen* s = QGuiApplication::screenAt(w->frameGeometry().center())) return s;
    if (w->parentWidget())
        if (QScreen* s = QGuiApplication::screenAt(w->parentWidget()->window()->frameGeometry().center())) return s;
    return w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

// The frame the window system adds: known once the window is shown; before, the title bar
// and the borders of the style.
QMargins Bordi(const QWidget* w) {
    if (const QWindow* finestra = w->windowHandle()) {
        const QMargins m = finestra->frameMargins();
        if (!m.isNull()) return m;
    }
    const int bordo = 4;
    const int titolo = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
    return {bordo, titolo + bordo, bordo, bordo};
}

// Dialogs of the toolkit size themselves; a wrapped layout would spoil theirs.
bool DialogoProprio(const QWidget* w) {
    return qobject_cast<const QMessageBox*>(w) || qobject_cast<const QFileDialog*>(w) || qobject_cast<const QInputDialog*>(w) ||
           qobject_cast<const QColorDialog*>(w) || qobject_cast<const QProgressDialog*>(w);
}

// The window's layout moved into a scroll area that fills the window.
void Avvolgi(QWidget* w) {
    QLayout* vecchio = w->layout();
    auto* contenuto = new QWidget();
    contenuto->setObjectName(QStringLiteral("cntAdattaSchermo"));
    contenuto->setLayout(vecchio); // the layout and the widgets it holds move to the contents
    auto* area = new QScrollArea(w);
    area->setObjectName(kArea);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(contenuto);
    auto* colonna = new QVBoxLayout(w);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(area);
    area->show();
}

} // namespace

namespace {

// Once the window system has framed the window (within about a second), its frame goes to
// cornice when it is elsewhere (with soloFuori, only when the frame does not lie wholly within
// the screen's working area); then the whole frame, title bar included, is fitted into that
// area by the margins the window system really added, which may differ from those estimated
// when the window was placed.
void CorniceA(QWidget* w, QPoint cornice, bool soloFuori = false, int tentativi = 50) {
    QTimer::singleShot(20, w, [w, cornice, soloFuori, tentativi] {
        QWindow* finestra = w->windowHandle();
        if (!finestra || !w->isVisible()) return;
        const QMargins bordi = finestra->frameMargins();
        if (bordi.isNull()) {
            if (tentativi > 0) CorniceA(w, cornice, soloFuori, tentativi - 1);
            return;
        }
        const QScreen* schermo = SchermoDi(w);
        if (!schermo) return;
        const QRect interno = w->geometry();
        const QRect posto = InternoIncorniciato(interno, bordi, cornice, schermo->availableGeometry(), soloFuori);
        if (posto.size() != interno.size()) w->resize(posto.size().expandedTo(w->minimumSize()));
        // move() places the frame.
        if (posto.topLeft() != interno.topLeft()) w->move(posto.topLeft() - QPoint(bordi.left(), bordi.top()));
    });
}

// Fits the window; with muovi false it is only reduced (and its contents wrapped), its place
// left to whoever places it next. comparsa: the window is being shown.
bool adatta(QWidget* w, bool muovi, bool comparsa) {
    if (!w || !w->isWindow()) return false;
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return false;
    const QScreen* schermo = SchermoDi(w);
    if (!schermo) return false;
    const QRect disponibile = schermo->availableGeometry();
    const QMargins bordi = Bordi(w);
    const QSize spazio = disponibile.marginsRemoved(bordi).size();
    if (spazio.isEmpty()) return false;

    bool avvolta = false;
    const auto* dialogo = qobject_cast<const QDialog*>(w);
    if (dialogo && !DialogoProprio(w) && w->layout() && !w->findChild<QScrollArea*>(kArea, Qt::FindDirectChildrenOnly)) {
        const QSize minimo = w->layout()->totalMinimumSize();
        if (minimo.width() > spazio.width() || minimo.height() > spazio.height()) {
            Avvolgi(w);
            avvolta = true;
        }
    }
    // A window whose layout fixes its size can be reduced only once its contents scroll.
    if (avvolta) {
        w->setMinimumSize(0, 0);
        if (QLayout* l = w->layout()) l->setSizeConstraint(QLayout::SetDefaultConstraint);
    }
    // The size the window will take: at least what its contents need (unless they scroll).
    QSize voluta = w->size().expandedTo(w->minimumSizeHint());
    if (!DialogoProprio(w)) voluta = voluta.expandedTo(QSize(std::min(LarghezzaTitolo(w->windowTitle()), w->maximumWidth()), 0));
    if (avvolta) voluta = voluta.expandedTo(w->sizeHint());
    const QRect interno(w->geometry().topLeft(), voluta);
    const QRect posto = AdattaInterno(interno, bordi, disponibile);
    if (posto.size() != w->size()) w->resize(posto.size().expandedTo(w->minimumSize()));
    if (!muovi) return avvolta;
    // move() places the frame: the inside lies within it by the margins.
    const QPoint cornice = posto.topLeft() - QPoint(bordi.left(), bordi.top());
    if (posto.topLeft() != w->geometry().topLeft()) w->move(cornice);
    // A window placed by its frame (move) and resized before the window system showed it (by
    // its layout, say) is shown with that place taken as the inside's, its title bar above
    // the screen: once framed, the frame goes where it was meant to be.
    if (comparsa && w->testAttribute(Qt::WA_Moved) && !(w->windowHandle() && !w->windowHandle()->frameMargins().isNull()))
        CorniceA(w, cornice);
    return avvolta;
}

} // namespace

bool AdattaFinestra(QWidget* w) { return adatta(w, true, false); }

int LarghezzaTitolo(const QString& titolo) {
    if (titolo.isEmpty()) return 0;
    QFont carattere = QApplication::font("QMdiSubWindowTitleBar");
    carattere.setBold(true);
    const QFontMetrics misure(carattere);
    // The icon and the three buttons, each about as wide as the bar is tall, and the margins.
    const int pulsante = misure.height() + 12;
    return misure.horizontalAdvance(titolo) + 4 * pulsante + 24;
}

namespace {
// The windows fitted when shown: main windows and dialogs, tool dialogs among them.
bool Adattabile(const QWidget* w) {
    const Qt::WindowType tipo = w->windowType();
    const bool dialogo = qobject_cast<const QDialog*>(w) && tipo == Qt::Tool;
    return w->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog || dialogo) && !w->testAttribute(Qt::WA_DontShowOnScreen);
}
} // namespace

bool AdattatoreSchermo::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::Show && oggetto->isWidgetType()) {
        auto* w = static_cast<QWidget*>(oggetto);
        // A dialog its caller did not place is placed by the dialog itself once shown: over the
        // window that asked for it, within the screen. Moved here, it would keep the corner
        // where it was made.
        const bool daPiazzare = qobject_cast<QDialog*>(w) && !w->testAttribute(Qt::WA_Moved) && !evento->spontaneous();
        if (Adattabile(w)) adatta(w, !daPiazzare, true);
    } else if (evento->type() == QEvent::ShowToParent && oggetto->isWidgetType()) {
        // The dialog has placed itself (its frame over its window, within the screen) before
        // the window system framed it: a window system that keeps a dialog where the program
        // put it takes that place as the inside's, and the title bar of a dialog placed at the
        // top of the screen lies above it. Once framed, the frame goes where it was meant to be.
        auto* w = static_cast<QWidget*>(oggetto);
        const QWindow* finestra = w->windowHandle();
        if (qobject_cast<QDialog*>(w) && Adattabile(w) && !w->testAttribute(Qt::WA_Moved) && finestra &&
            finestra->frameMargins().isNull())
            CorniceA(w, w->pos(), true);
    }
    return QObject::eventFilter(oggetto, evento);
}

void InstallaAdattamentoSchermo() {
    static QPointer<AdattatoreSchermo> filtro;
    if (filtro || !qApp) return;
    filtro = new AdattatoreSchermo(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace bv::ui
