#include "platform/ui/forms/ComportamentoCampi.h"

#include "platform/ui/Ui.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QTextEdit>

namespace bv::ui {

namespace {

// The focus policy a field had before it became read-only (none while it takes typing).
constexpr char kFuocoModificabile[] = "bvFuocoModificabile";

// A field that became read-only leaves the Tab chain; one that takes typing again comes back.
// A text box's page takes the window's colour while it is read-only.
void SolaLetturaCambiata(QObject* oggetto) {
    QWidget* campo = nullptr;
    QWidget* pagina = nullptr;
    bool solaLettura = false;
    if (auto* l = qobject_cast<QLineEdit*>(oggetto)) {
        // The line edit of a list or a number box follows its owner.
        if (l->parentWidget() && (qobject_cast<QComboBox*>(l->parentWidget()) || qobject_cast<QAbstractSpinBox*>(l->parentWidget())))
            return;
        campo = l;
        solaLettura = l->isReadOnly();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(oggetto)) {
        campo = p;
        pagina = p->viewport();
        solaLettura = p->isReadOnly();
    } else if (auto* t = qobject_cast<QTextEdit*>(oggetto); t && !qobject_cast<QTextBrowser*>(t)) {
        campo = t;
        pagina = t->viewport();
        solaLettura = t->isReadOnly();
    }
    if (!campo) return;
    if (solaLettura) {
        if ((campo->focusPolicy() & Qt::TabFocus) && !campo->property(kFuocoModificabile).isValid()) {
            campo->setProperty(kFuocoModificabile, static_cast<int>(campo->focusPolicy()));
            campo->setFocusPolicy(Qt::ClickFocus);
        }
    } else if (const QVariant prima = campo->property(kFuocoModificabile); prima.isValid()) {
        // Unless the window chose another since.
        if (campo->focusPolicy() == Qt::ClickFocus) campo->setFocusPolicy(static_cast<Qt::FocusPolicy>(prima.toInt()));
        campo->setProperty(kFuocoModificabile, QVariant());
    }
    if (pagina) pagina->setBackgroundRole(solaLettura ? QPalette::Window : QPalette::Base);
}

// True when the key would put into a line edit with a length limit more than the limit: the
// message is shown and the key goes no further.
bool OltreLimite(QObject* oggetto, QKeyEvent* tasto) {
    auto* campo = qobject_cast<QLineEdit*>(oggetto);
    if (!campo || campo->isReadOnly() || !campo->isEnabled() || !campo->inputMask().isEmpty()) return false;
    const int limite = campo->maxLength();
    if (limite <= 0 || limite >= 32767) return false;
    QString nuovo;
    if (tasto->matches(QKeySequence::Paste)) {
        // A line edit pastes the first line of the text.
        nuovo = QGuiApplication::clipboard()->text();
        if (const qsizetype capo = nuovo.indexOf(QLatin1Char('\n')); capo >= 0) nuovo.truncate(capo);
        nuovo.remove(QLatin1Char('\r'));
    } else {
        if (tasto->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
        nuovo = tasto->text();
        if (nuovo.isEmpty() || !nuovo.front().isPrint()) return false;
    }
    if (campo->text().size() - campo->selectedText().size() + nuovo.size() <= limite) return false;
    tasto->accept();
    if (!tasto->isAutoRepeat()) Messaggio(MessaggioLimiteTesto(limite), QLatin1Char('!'));
    return true;
}

} // namespace

QString MessaggioLimiteTesto(int caratteri) {
    return QStringLiteral("Il campo può contenere al massimo %1 caratteri").arg(caratteri);
}

bool ComportamentoCampi::eventFilter(QObject* oggetto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::ReadOnlyChange: SolaLetturaCambiata(oggetto); break;
    case QEvent::KeyPress: return OltreLimite(oggetto, static_cast<QKeyEvent*>(evento));
    default: break;
    }
    return false;
}

void InstallaComportamentoCampi() {
    static QPointer<ComportamentoCampi> filtro;
    if (filtro || !qApp) return;
    filtro = new ComportamentoCampi(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace bv::ui
