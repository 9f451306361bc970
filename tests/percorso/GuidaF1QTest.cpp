// F1 in every window the building program registers, pressed in the control that has the
// focus, as a user does: the window's page of the help opens, one page, shipped with the
// install; never "Pagina della guida non disponibile", never nothing. The windows of the job
// window's menus open over it, never at the screen's corner. The program is made as Bv410
// makes it, on the staged install folder, with a new job open in its job window shown.
#include "app/Bv410/ProgrammaBv410.h"
#include "common/FinestraLavoroMostrata.h"
#include "common/AvvioInstallato.h"
#include "common/FinestraInstallata.h"
#include "common/IntestazioniTagliate.h"
#include "common/SchermoProva.h"
#include "platform/controls/ItemEditor.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "report/forms/frmRT_311.h"
#include "shell/clsBvDoc.h"
#include "shell/forms/frmArchivi.h"
#include "common/ChiudiLavoro.h"
#include "shell/forms/frmBvJob.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace bv;

namespace {

// The control a user's F1 reaches: the one with the focus, else the first that takes it.
QWidget* ControlloAttivo(QWidget* finestra) {
    if (QWidget* w = finestra->focusWidget(); w && w->isVisible()) return w;
    for (QWidget* w : finestra->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == finestra) {
            w->setFocus();
            return w;
        }
    return finestra;
}

} // namespace

class GuidaF1QTest : public QObject, private test::FinestraInstallata {
    Q_OBJECT
private:
    QStringList m_errori;

    // F1 in the window: one page of the install's help, no message.
    void premiF1(QWidget* finestra, const QString& nome) {
        ui.pulisci();
        finestra->activateWindow();
        QWidget* campo = ControlloAttivo(finestra);
        QTest::keyClick(campo, Qt::Key_F1);
        const auto guide = ui.eventi(ui::EventoUi::Guida);
        if (!ui.messaggi().isEmpty()) m_errori << nome + QStringLiteral(": ") + ui.messaggi().join(QLatin1Char('|'));
        else if (guide.size() != 1) m_errori << nome + QStringLiteral(": %1 pagine aperte").arg(guide.size());
        else if (ui::RisolviGuida(guide[0].testo, guide[0].dettaglio).pagina.isEmpty())
            m_errori << nome + QStringLiteral(": ") + guide[0].testo + QStringLiteral(" ") + guide[0].dettaglio;
        ui.pulisci();
    }

    // Opens a window with apri (modal or not), runs prova on it and closes it.
    void provaFinestra(const QString& nome, const std::function<void()>& apri,
                       const std::function<void(QWidget*, const QString&)>& prova) {
        const QSet<QWidget*> prima = test::FinestreVisibili();
        bool provata = false;
        auto* timer = new QTimer(this);
        timer->setInterval(10);
        int tentativi = 0;
        connect(timer, &QTimer::timeout, this, [&, timer] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w && ++tentativi < 300) return;
            timer->stop();
            if (!w) return;
            provata = true;
            prova(w, nome);
            if (auto* e = qobject_cast<ItemEditor*>(w)) e->SetUpdated(false);
            w->close();
        });
        timer->start();
        apri();
        timer->stop();
        timer->deleteLater();
        if (provata) return;
        // Not modal: the new window shown.
        for (QWidget* w : test::FinestreVisibili() - prima) {
            provata = true;
            QVERIFY(QTest::qWaitForWindowExposed(w));
            prova(w, nome);
            if (auto* e = qobject_cast<ItemEditor*>(w)) e->SetUpdated(false);
            w->close();
        }
        if (!provata) m_errori << nome + QStringLiteral(": finestra non aperta");
    }

private slots:
    void initTestCase() {
        AvviaFinestra();
    }
    void cleanupTestCase() { ChiudiFinestra(); }

    void theJobWindow() {
        m_errori.clear();
        premiF1(f.get(), QStringLiteral("frmBvJob"));
        QVERIFY2(m_errori.isEmpty(), qPrintable(m_errori.join(QLatin1Char('\n'))));
    }

    // The windows of the job window's menus, by name.
    void theWindowsOfTheMenus() {
        m_errori.clear();
        for (auto it = app.Registro.Finestre.cbegin(); it != app.Registro.Finestre.cend(); ++it) {
            // The import of the graphical input starts with a file choice of another program's.
            if (it.key() == QLatin1String("Import")) continue;
            const auto apri = it.value();
            provaFinestra(it.key(), [&] { apri(f.get()); }, [this](QWidget* w, const QString& nome) { premiF1(w, nome); });
        }
        QVERIFY2(m_errori.isEmpty(), qPrintable(m_errori.join(QLatin1Char('\n'))));
    }

    // The same windows open over the job window: their owner is it, and they lie over its
    // middle as far as the screen lets them. The report window is no dialog: it takes the job
    // window's place.
    void theWindowsOfTheMenusOpenOverTheJobWindow() {
        m_errori.clear();
        f->setGeometry(300, 160, 760, 480);
        QTest::qWait(50);
        const QPoint centro = f->frameGeometry().center();
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        for (auto it = app.Registro.Finestre.cbegin(); it != app.Registro.Finestre.cend(); ++it) {
            if (it.key() == QLatin1String("Import") || it.key() == QLatin1String("frmRT_311")) continue;
            const auto apri = it.value();
            provaFinestra(it.key(), [&] { apri(f.get()); }, [&](QWidget* w, const QString& nome) {
                QTest::qWait(20);
                if (!w->parentWidget() || w->parentWidget()->window() != f.get())
                    m_errori << nome + QStringLiteral(": non sopra la finestra del lavoro");
                const QRect r = w->frameGeometry();
                const QPoint atteso(std::clamp(centro.x() - r.width() / 2, schermo.left(), std::max(schermo.left(), schermo.right() + 1 - r.width())),
                                    std::clamp(centro.y() - r.height() / 2, schermo.top(), std::max(schermo.top(), schermo.bottom() + 1 - r.height())));
                if ((r.topLeft() - atteso).manhattanLength() > 40)
                    m_errori << nome + QStringLiteral(": aperta a %1,%2 (%3x%4), attesa a %5,%6")
                                           .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(atteso.x()).arg(atteso.y());
            });
        }
        QVERIFY2(m_errori.isEmpty(), qPrintable(m_errori.join(QLatin1Char('\n'))));
    }

    // The same windows show every heading of their lists and grids whole.
    void theWindowsOfTheMenusCutNoHeading() {
        m_errori.clear();
        for (auto it = app.Registro.Finestre.cbegin(); it != app.Registro.Finestre.cend(); ++it) {
            if (it.key() == QLatin1String("Import")) continue;
            const auto apri = it.value();
            provaFinestra(it.key(), [&] { apri(f.get()); }, [&](QWidget* w, const QString& nome) {
                QTest::qWait(20);
                const QStringList tagliate = test::IntestazioniTagliate(w);
                if (!tagliate.isEmpty()) m_errori << nome + QStringLiteral(": ") + tagliate.join(QStringLiteral("; "));
            });
        }
        QVERIFY2(m_errori.isEmpty(), qPrintable(m_errori.join(QLatin1Char('\n'))));
    }

    // The editors of the job's elements, each on a new element.
    void theEditors() {
        m_errori.clear();
        const std::pair<const char*, const char*> editori[] = {
            {"frmI21Str", "M"},   {"frmS00MaggCond", ""}, {"frmI24PontiT", ""}, {"frmI26Ombre", ""},
            {"frmI30Piani", ""},  {"frmS30Piani", ""},
        };
        for (const auto& [nome, parametro] : editori) {
            const auto fabbrica = app.Registro.Editori.value(QString::fromLatin1(nome));
            QVERIFY2(fabbrica, nome);
            std::unique_ptr<ItemEditor> e(fabbrica(QString::fromLatin1(parametro), f.get()));
            QVERIFY2(e, nome);
            e->setAttribute(Qt::WA_DeleteOnClose, false);
            e->OpType = OpNuovo;
            e->show();
            e->OpenItem();
            QVERIFY(QTest::qWaitForWindowExposed(e.get()));
            premiF1(e.get(), QString::fromLatin1(nome));
            e->SetUpdated(false);
            e->close();
        }
        QVERIFY2(m_errori.isEmpty(), qPrintable(m_errori.join(QLatin1Char('\n'))));
    }

    // The library browser of the "Archivi" menu, on one of its archives.
    void theLibraryBrowser() {
        m_errori.clear();
        frmArchivi b(app, f.get());
        b.SetArchivio(QStringLiteral("Lib_Fin_F_trasm"));
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        premiF1(&b, QStringLiteral("frmArchivi"));
        b.close();
        QVERIFY2(m_errori.isEmpty(), qPrintable(m_errori.join(QLatin1Char('\n'))));
    }

    // The regional verification window of every rule.
    void theRegionalWindows() {
        m_errori.clear();
        for (int norma : {1, 4, 2, 6, 3, 5, 7}) {
            QCOMPARE(db::EseguiComando(*f->Documento().Conn(), QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(norma), 0),
                     QString());
            std::unique_ptr<ItemEditor> e(app.Registro.FinestraRegionale(norma));
            QVERIFY(e);
            e->setAttribute(Qt::WA_DeleteOnClose, false);
            e->OpenItem();
            e->show();
            QVERIFY(QTest::qWaitForWindowExposed(e.get()));
            premiF1(e.get(), QStringLiteral("regola %1").arg(norma));
            e->SetUpdated(false);
            e->close();
        }
        QVERIFY2(m_errori.isEmpty(), qPrintable(m_errori.join(QLatin1Char('\n'))));
    }

    // Every page of the report window under a rule with eleven pages.
    void theReportPages() {
        m_errori.clear();
        QCOMPARE(db::EseguiComando(*f->Documento().Conn(), QStringLiteral("UPDATE Calcoli SET NormaL=5"), 0), QString());
        frmRT_311 r(app, app.Rtf);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        for (int pagina = 1; pagina <= r.ContaPagine(); ++pagina) {
            r.Pagina(pagina);
            if (!r.PaginaAttiva()) continue;
            QWidget* campo = nullptr;
            for (QWidget* w : r.PaginaAttiva()->findChildren<QWidget*>())
                if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    campo = w;
                    break;
                }
            if (campo) campo->setFocus();
            premiF1(&r, QStringLiteral("pagina %1").arg(pagina));
        }
        QVERIFY2(m_errori.isEmpty(), qPrintable(m_errori.join(QLatin1Char('\n'))));
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<GuidaF1QTest>(1366, 768, argc, argv); }

#include "GuidaF1QTest.moc"
