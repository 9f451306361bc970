#include "platform/ui/forms/DialogoFile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QListView>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <algorithm>

namespace bv::ui {

namespace {

// The columns of Qt's file list.
enum ColonnaFile { ColonnaNome = 0, ColonnaDimensione = 1, ColonnaTipo = 2, ColonnaData = 3 };

// Qt's file list writes sizes and dates in the system's locale (English on a system without
// one) and names a folder with a text its translations lack: here they are written in the
// default locale, and a folder is named with Qt's own translation of the word.
class TestiDialogoFile final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int ruolo) const override {
        const auto* file = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (ruolo != Qt::DisplayRole || !file || !indice.isValid()) return QIdentityProxyModel::data(indice, ruolo);
        const QModelIndex origine = mapToSource(indice);
        switch (indice.column()) {
        case ColonnaDimensione:
            if (!file->isDir(origine)) return QLocale().formattedDataSize(file->size(origine));
            break;
        case ColonnaTipo:
            if (file->isDir(origine)) return QCoreApplication::translate("QFileDialog", "Folder");
            break;
        case ColonnaData: {
            const QDateTime modifica = file->lastModified(origine);
            return modifica.isValid() ? QLocale().toString(modifica, QLocale::ShortFormat) : QString();
        }
        default: break;
        }
        return QIdentityProxyModel::data(indice, ruolo);
    }
};

// Widens the columns of the detailed list to their headings and to what they show, and the
// places at its left to their names, whenever the dialog is shown and whenever a folder has
// been read; the dialog grows, within its screen, when the list would not show them all.
class ColonneDialogoFile final : public QObject {
public:
    explicit ColonneDialogoFile(QFileDialog* dialogo) : QObject(dialogo), m_dialogo(dialogo) {
        m_rinvio.setSingleShot(true);
        m_rinvio.setInterval(0);
        connect(&m_rinvio, &QTimer::timeout, this, &ColonneDialogoFile::adatta);
        dialogo->installEventFilter(this);
        if (const QAbstractProxyModel* proxy = dialogo->proxyModel())
            if (auto* file = qobject_cast<QFileSystemModel*>(proxy->sourceModel()))
                connect(file, &QFileSystemModel::directoryLoaded, &m_rinvio, qOverload<>(&QTimer::start));
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto == m_dialogo && evento->type() == QEvent::Show) m_rinvio.start();
        return false;
    }

private:
    void adatta() {
        auto* elenco = m_dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!elenco || !m_dialogo->isVisible()) return;
        QHeaderView* testata = elenco->header();
        const QAbstractItemView* vista = elenco; // the tree's own measure, public as a view's
        for (int c = 0; c < testata->count(); ++c) {
            if (testata->isSectionHidden(c)) continue;
            const int larghezza = std::max(testata->sectionSizeHint(c), vista->sizeHintForColumn(c));
            if (testata->sectionSize(c) < larghezza) testata->resizeSection(c, larghezza);
        }
        allargaPosti();
        const int manca = testata->length() - elenco->viewport()->width();
        if (manca <= 0) return;
        const QScreen* schermo = m_dialogo->screen() ? m_dialogo->screen() : QGuiApplication::primaryScreen();
        if (!schermo) return;
        const QWindow* finestra = m_dialogo->windowHandle();
        const QMargins bordi = finestra ? finestra->frameMargins() : QMargins();
        const int massimo = schermo->availableGeometry().width() - bordi.left() - bordi.right();
        const int larghezza = std::min(m_dialogo->width() + manca, massimo);
        if (larghezza > m_dialogo->width()) m_dialogo->resize(larghezza, m_dialogo->height());
    }

    // The places at the left (the computer, the home folder) as wide as their names, up to a
    // quarter of the dialog.
    void allargaPosti() {
        auto* posti = m_dialogo->findChild<QListView*>(QStringLiteral("sidebar"));
        auto* divisore = m_dialogo->findChild<QSplitter*>(QStringLiteral("splitter"));
        if (!posti || !divisore || divisore->count() != 2 || divisore->indexOf(posti) != 0) return;
        const QAbstractItemView* vista = posti;
        const int serve = vista->sizeHintForColumn(0) + 2 * posti->frameWidth() +
                          (posti->verticalScrollBar()->isVisible() ? posti->verticalScrollBar()->width() : 0);
        QList<int> larghezze = divisore->sizes();
        const int larghezza = std::min(serve, m_dialogo->width() / 4);
        if (larghezze.size() != 2 || larghezze[0] >= larghezza) return;
        larghezze[1] -= larghezza - larghezze[0];
        larghezze[0] = larghezza;
        divisore->setSizes(larghezze);
    }

    QFileDialog* m_dialogo;
    QTimer m_rinvio;
};

// F1 in the dialog reaches the dialog itself, where the programs answer it with their help: Qt's
// name field and file lists take every key, F1 among them, and would keep it.
class GuidaDialogoFile final : public QObject {
public:
    explicit GuidaDialogoFile(QFileDialog* dialogo) : QObject(dialogo), m_dialogo(dialogo) {
        for (QWidget* w : dialogo->findChildren<QWidget*>()) w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || oggetto == m_dialogo) return false;
        auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() != Qt::Key_F1 || (tasto->modifiers() & Qt::ShiftModifier)) return false;
        QKeyEvent copia(tasto->type(), tasto->key(), tasto->modifiers(), tasto->text(), tasto->isAutoRepeat(), tasto->count());
        QCoreApplication::sendEvent(m_dialogo, &copia);
        return true;
    }

private:
    QFileDialog* m_dialogo;
};

} // namespace

std::unique_ptr<QFileDialog> CreaDialogoFile(QWidget* proprietario, const QString& titolo) {
    // A title bar holds one line: a prompt written on two lines is shown on one.
    static const QRegularExpression aCapo(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    auto dialogo = std::make_unique<QFileDialog>(proprietario, QString(titolo).replace(aCapo, QStringLiteral(" ")));
    dialogo->setViewMode(QFileDialog::Detail);
    dialogo->setProxyModel(new TestiDialogoFile(dialogo.get()));
    new ColonneDialogoFile(dialogo.get());
    new GuidaDialogoFile(dialogo.get());
    // Qt opens its dialog at a size that cuts the columns of a list of long names: it opens at
    // two thirds of the screen's width and three quarters of its height, or larger if it needs.
    const QScreen* schermo = proprietario && proprietario->screen() ? proprietario->screen() : QGuiApplication::primaryScreen();
    if (schermo) {
        const QRect area = schermo->availableGeometry();
        dialogo->resize(dialogo->size().expandedTo(QSize(area.width() * 2 / 3, area.height() * 3 / 4)));
    }
    return dialogo;
}

} // namespace bv::ui
