#include "platform/ui/forms/UiQt.h"
#include "platform/ui/forms/AdattaFinestre.h"

#include "platform/ui/Browser.h"
#include "platform/ui/forms/DialogoFile.h"
#include "platform/ui/forms/GuidaFinestre.h"

#include "platform/ui/forms/Immagini.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QGridLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPointer>
#include <QProgressDialog>
#include <QStatusBar>
#include <QPushButton>
#include <QPixmap>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QUrl>

namespace bv::ui {

namespace {

QMessageBox::Icon iconaQt(QChar icona) {
    switch (icona.unicode()) {
    case 'x': return QMessageBox::Critical;
    case '!': return QMessageBox::Warning;
    case 'i': return QMessageBox::Information;
    case '?': return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

// The window a message or a dialog belongs to, so that it opens over it: the modal window
// shown, the active one, or (on a desktop that activates no window) the window with the
// focus or the last visible window of the program. Null only without any window.
QWidget* finestraAttiva() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    if (QWidget* w = QApplication::focusWidget()) return w->window();
    QWidget* scelta = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) scelta = w;
    return scelta;
}

// The window that asked for something whose outcome is told later (the desktop's opener
// reports a failure only when it ends): the message then opens over that window while it is
// still shown, else over the active one.
QWidget* finestraChiamante(const QPointer<QWidget>& chiamante) {
    QWidget* w = chiamante.data();
    return w && w->isVisible() ? w : finestraAttiva();
}

} // namespace

struct UiQt::Lavoro {
    QString testo;
    qint64 totale = 0;
    bool annullabile = false;
    QElapsedTimer tempo;
    QPointer<QStatusBar> stato;
    std::unique_ptr<QProgressDialog> dialogo;
};

UiQt::UiQt() = default;
UiQt::~UiQt() = default;

namespace {

// The status bar of the window the work runs from (or of the program's main window).
QStatusBar* barraStato() {
    if (auto* w = qobject_cast<QMainWindow*>(QApplication::activeWindow())) return w->statusBar();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) return m->statusBar();
    return nullptr;
}

// Totals beyond the range of the progress bar are shown scaled.
int scala(qint64 totale) { return totale > 1000000 ? static_cast<int>(totale / 1000000 + 1) : 1; }

} // namespace

void UiQt::inizioLavoro(const QString& testo, qint64 totale, bool annullabile) {
    m_lavoro = std::make_unique<Lavoro>();
    m_lavoro->testo = testo;
    m_lavoro->totale = totale;
    m_lavoro->annullabile = annullabile;
    m_lavoro->tempo.start();
    m_lavoro->stato = barraStato();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_lavoro->stato) m_lavoro->stato->showMessage(testo);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool UiQt::avanzaLavoro(qint64 fatti, const QString& testo) {
    if (!m_lavoro) return true;
    Lavoro& l = *m_lavoro;
    if (!testo.isEmpty()) {
        l.testo = testo;
        if (l.stato) l.stato->showMessage(testo);
    }
    if (!l.dialogo && l.tempo.elapsed() >= 1000) {
        // Modal: while it shows, the only thing the user can do is to stop the work.
        l.dialogo = std::make_unique<QProgressDialog>(l.testo, l.annullabile ? QStringLiteral("Annulla") : QString(), 0,
                                                      static_cast<int>(l.totale / scala(l.totale)), finestraAttiva());
        l.dialogo->setWindowTitle(TitoloApp());
        l.dialogo->setWindowModality(Qt::ApplicationModal);
        l.dialogo->setMinimumDuration(0);
        l.dialogo->setAutoClose(false);
        l.dialogo->setAutoReset(false);
        if (!l.annullabile) l.dialogo->setCancelButton(nullptr);
        l.dialogo->show();
    }
    if (l.dialogo) {
        if (!testo.isEmpty()) l.dialogo->setLabelText(testo);
        if (l.totale > 0) l.dialogo->setValue(static_cast<int>(fatti / scala(l.totale)));
        QCoreApplication::processEvents();
        return !(l.annullabile && l.dialogo->wasCanceled());
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void UiQt::fineLavoro() {
    if (!m_lavoro) return;
    if (m_lavoro->stato) m_lavoro->stato->clearMessage();
    m_lavoro.reset();
    QApplication::restoreOverrideCursor();
}

namespace {

// A long message (a list of missing values, of files) would grow taller than the screen and
// hide its buttons: past kRigheMassime lines the box shows the first ones and says that the
// whole text is in its details.
void testoLungo(QMessageBox& box, const QString& testo) {
    constexpr qsizetype kRigheMassime = 15;
    static const QRegularExpression aCapo(QStringLiteral("\r\n|\n|\r"));
    const QStringList righe = testo.split(aCapo);
    if (righe.size() <= kRigheMassime) return;
    const qsizetype mostrate = kRigheMassime - 2;
    box.setText(righe.mid(0, mostrate).join(QLatin1Char('\n')) +
                QStringLiteral("\n...\n(altre %1 righe: il testo completo è nei dettagli)").arg(righe.size() - mostrate));
    box.setDetailedText(righe.join(QLatin1Char('\n')));
}

// The box at least as wide as its title needs (a short message would cut it short).
void titoloIntero(QMessageBox& box) {
    auto* griglia = qobject_cast<QGridLayout*>(box.layout());
    if (!griglia) return;
    griglia->addItem(new QSpacerItem(LarghezzaTitolo(box.windowTitle()) - 2 * griglia->contentsMargins().left(), 0,
                                     QSizePolicy::Minimum, QSizePolicy::Fixed),
                     griglia->rowCount(), 0, 1, griglia->columnCount());
}

void messaggioSopra(QWidget* finestra, const QString& testo, QChar icona) {
    QMessageBox box(iconaQt(icona), TitoloApp(), testo, QMessageBox::Ok, finestra);
    testoLungo(box, testo);
    titoloIntero(box);
    box.exec();
}

} // namespace

void UiQt::messaggio(const QString& testo, QChar icona) {
    chiudiSplash();
    messaggioSopra(finestraAttiva(), testo, icona);
}

namespace {

Risposta domandaSopra(QWidget* finestra, const QString& testo, Pulsanti pulsanti, QChar icona) {
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    switch (pulsanti) {
    case Pulsanti::Ok: b = QMessageBox::Ok; break;
    case Pulsanti::OkAnnulla:
    case Pulsanti::OkAnnullaPredefinitoAnnulla: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Pulsanti::SiNo:
    case Pulsanti::SiNoPredefinitoNo: b = QMessageBox::Yes | QMessageBox::No; break;
    case Pulsanti::SiNoAnnulla: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Pulsanti::RiprovaAnnulla: b = QMessageBox::Retry | QMessageBox::Cancel; break;
    case Pulsanti::InterrompiRiprovaIgnora: b = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    }
    QMessageBox box(iconaQt(icona), TitoloApp(), testo, b, finestra);
    testoLungo(box, testo);
    if (pulsanti == Pulsanti::SiNoPredefinitoNo) box.setDefaultButton(QMessageBox::No);
    if (pulsanti == Pulsanti::OkAnnullaPredefinitoAnnulla) box.setDefaultButton(QMessageBox::Cancel);
    if (auto* p = box.button(QMessageBox::Yes)) p->setText(QStringLiteral("&Sì"));
    if (auto* p = box.button(QMessageBox::No)) p->setText(QStringLiteral("&No"));
    if (auto* p = box.button(QMessageBox::Cancel)) p->setText(QStringLiteral("Annulla"));
    if (auto* p = box.button(QMessageBox::Retry)) p->setText(QStringLiteral("&Riprova"));
    if (auto* p = box.button(QMessageBox::Abort)) p->setText(QStringLiteral("&Interrompi"));
    if (auto* p = box.button(QMessageBox::Ignore)) p->setText(QStringLiteral("I&gnora"));
    titoloIntero(box);
    switch (box.exec()) {
    case QMessageBox::Ok: return Ok;
    case QMessageBox::Yes: return Si;
    case QMessageBox::No: return No;
    case QMessageBox::Retry: return Riprova;
    case QMessageBox::Abort: return Interrompi;
    case QMessageBox::Ignore: return Ignora;
    default: return Annulla;
    }
}

} // namespace

Risposta UiQt::domanda(const QString& testo, Pulsanti pulsanti, QChar icona) {
    chiudiSplash();
    return domandaSopra(finestraAttiva(), testo, pulsanti, icona);
}

Risposta UiQt::mostraErrore(int numero, const QString& descrizione, const QString& procedura) {
    const QString testo = QStringLiteral("Errore %1 in %2\n\n%3").arg(numero).arg(procedura, descrizione);
    return domanda(testo, Pulsanti::InterrompiRiprovaIgnora, QLatin1Char('x'));
}

QStringList UiQt::filtriQt(const QString& filtro) {
    QStringList parti = filtro.split(QLatin1Char('|'));
    QStringList filtri;
    for (int i = 0; i + 1 < parti.size(); i += 2) {
        QString descr = parti[i];
        const QString modelli = QString(parti[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!descr.contains(QLatin1Char('('))) descr += QStringLiteral(" (") + modelli + QLatin1Char(')');
        else descr = descr.left(descr.indexOf(QLatin1Char('('))).trimmed() + QStringLiteral(" (") + modelli + QLatin1Char(')');
        filtri << descr;
    }
    return filtri;
}

static QString dialogoFile(OpzioniDialogo& o, bool salva) {
    const std::unique_ptr<QFileDialog> dialogo = CreaDialogoFile(o.proprietario ? o.proprietario : finestraAttiva(), o.titolo);
    QFileDialog& d = *dialogo;
    d.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!o.argomentoGuida.isEmpty()) ImpostaArgomentoGuida(&d, o.argomentoGuida);
    d.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filtri = UiQt::filtriQt(o.filtro);
    if (!filtri.isEmpty()) {
        d.setNameFilters(filtri);
        if (o.indiceFiltro >= 1 && o.indiceFiltro <= filtri.size()) d.selectNameFilter(filtri[o.indiceFiltro - 1]);
    }
    if (!o.estensione.isEmpty()) d.setDefaultSuffix(o.estensione);
    if (!o.cartella.isEmpty()) d.setDirectory(QDir::fromNativeSeparators(o.cartella));
    if (!o.nomeFile.isEmpty()) d.selectFile(QFileInfo(QDir::fromNativeSeparators(o.nomeFile)).fileName());
    // A name that exists is confirmed by the program's own question (titled and sized as every
    // other), not by Qt's, whose small box cuts the dialog's title; No goes back to the dialog.
    if (salva) d.setOption(QFileDialog::DontConfirmOverwrite);
    for (;;) {
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
        const QString scelto = d.selectedFiles().constFirst();
        if (!salva || !QFileInfo(scelto).exists()) break;
        if (domandaSopra(d.parentWidget(), QStringLiteral("Il file\r\n") + QDir::toNativeSeparators(scelto) +
                                               QStringLiteral("\r\nesiste già. Sostituirlo ?"),
                         Pulsanti::SiNoPredefinitoNo, QLatin1Char('!')) == Si)
            break;
    }
    o.indiceFiltro = static_cast<int>(filtri.indexOf(d.selectedNameFilter())) + 1;
    return QDir::toNativeSeparators(d.selectedFiles().constFirst());
}

QString UiQt::dialogoApri(OpzioniDialogo& opzioni) {
    chiudiSplash();
    return dialogoFile(opzioni, false);
}
QString UiQt::dialogoSalva(OpzioniDialogo& opzioni) {
    chiudiSplash();
    return dialogoFile(opzioni, true);
}

QString UiQt::scegliCartella(const QString& prompt, const QString& iniziale, QWidget* proprietario) {
    chiudiSplash();
    const std::unique_ptr<QFileDialog> d = CreaDialogoFile(proprietario ? proprietario : finestraAttiva(), prompt);
    d->setFileMode(QFileDialog::Directory);
    d->setOption(QFileDialog::ShowDirsOnly, true);
    if (!iniziale.isEmpty()) d->setDirectory(QDir::fromNativeSeparators(iniziale));
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
    return QDir::toNativeSeparators(d->selectedFiles().constFirst());
}

void UiQt::apriGuida(const QString& fileGuida, const QString& argomento) {
    const PaginaGuida pagina = RisolviGuida(fileGuida, argomento);
    if (pagina.pagina.isEmpty()) {
        Messaggio(TestoGuidaMancante(fileGuida, argomento), QLatin1Char('!'));
        return;
    }
    if (!BrowserDisponibile()) {
        Messaggio(TestoBrowserMancante(pagina.pagina), QLatin1Char('!'));
        return;
    }
    QUrl url = QUrl::fromLocalFile(pagina.pagina);
    if (!pagina.ancora.isEmpty()) {
        url.setFragment(pagina.ancora);
        // Opening programs drop the anchor of a file address: a small page leads the browser to
        // the paragraph. It is written in the user's own cache folder, never under a fixed name
        // in the shared temporary folder, where another user could have put a link in its place.
        const QString cartella = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QFile rimando(QDir(cartella).filePath(QStringLiteral("guida.htm")));
        if (!cartella.isEmpty() && QDir().mkpath(cartella) && rimando.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const QByteArray indirizzo = QString::fromLatin1(url.toEncoded()).toHtmlEscaped().toUtf8();
            rimando.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\"0; url=" +
                          indirizzo + "\"></head><body><a href=\"" + indirizzo + "\">Guida</a></body></html>");
            rimando.close();
            url = QUrl::fromLocalFile(rimando.fileName());
        }
    }
    const QString testo = TestoGuidaNonAperta(pagina.pagina);
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    if (!QDesktopServices::openUrl(url)) Messaggio(testo, QLatin1Char('!'));
#else
    // The desktop's opener reports a failure only when it ends: the user is told then, over
    // the window that asked for the help.
    const QPointer<QWidget> chiamante(finestraAttiva());
    ApriConIlSistema(url.toString(QUrl::FullyEncoded),
                     [testo, chiamante] { messaggioSopra(finestraChiamante(chiamante), testo, QLatin1Char('!')); });
#endif
}

bool UiQt::apriDocumento(const QString& percorso) {
    const QUrl indirizzo = QUrl::fromLocalFile(QDir::fromNativeSeparators(percorso));
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return QDesktopServices::openUrl(indirizzo);
#else
    // A web address goes to the browser as it is; a file the desktop cannot open is named.
    const QString locale = QDir::fromNativeSeparators(percorso);
    const bool file = !percorso.contains(QStringLiteral("://"));
    const QPointer<QWidget> chiamante(finestraAttiva());
    ApriConIlSistema(file ? indirizzo.toString(QUrl::FullyEncoded) : percorso, [locale, file, chiamante] {
        messaggioSopra(finestraChiamante(chiamante),
                       file ? TestoDocumentoNonAperto(locale) : QStringLiteral("Indirizzo non aperto:\r\n") + locale, QLatin1Char('!'));
    });
    return true;
#endif
}

void UiQt::chiudiSplash() {
    if (m_splash) m_splash->close();
    m_splash.reset();
}

void UiQt::mostraSplash(bool visibile, const QString& immagine) {
    if (!visibile) {
        chiudiSplash();
        return;
    }
    const QPixmap figura = CaricaImmagine(immagine);
    if (figura.isNull()) return;
    m_splash = std::make_unique<QSplashScreen>(figura);
    m_splash->show();
    QApplication::processEvents();
}

void UiQt::datiSplash(const QString& testo) {
    if (!m_splash) return;
    QString righe = testo;
    righe.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The lines go into the picture's lower band, which is dark and left free for them: white,
    // small enough for the program, its version and three lines of studio data.
    QFont carattere = m_splash->font();
    carattere.setPixelSize(11);
    m_splash->setFont(carattere);
    m_splash->showMessage(righe, Qt::AlignLeft | Qt::AlignBottom, Qt::white);
    QApplication::processEvents();
}

} // namespace bv::ui
