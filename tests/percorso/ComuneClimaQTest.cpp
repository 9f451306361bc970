// The municipality typed once, on a 1366 x 768 screen (the offscreen platform given that
// screen), on the install folder exactly as staged, through the job window as a new user
// goes: the general data's "Comune" does not look like a field to type in; Enter there opens
// "Dati climatici" with the focus in its "Comune"; a name the archive does not hold stays in
// the field, selected, to be corrected; the corrected name is looked up and saved with the
// job. "Dati climatici" fits the screen as it opens, without scrolling, its commands look
// like buttons and each gauge is named on its row.
#include "app/Bv410/ProgrammaBv410.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/ubvBar.h"
#include "platform/db/Db.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "shell/clsBvDoc.h"
#include "shell/forms/TabDatiGenerali.h"
#include "shell/forms/frmBvJob.h"
#include "site/forms/frmS10DatiClima.h"

#include "common/AvvioInstallato.h"
#include "common/FinestraInstallata.h"
#include "common/Schermata.h"
#include "common/ChiudiLavoro.h"
#include "common/Modale.h"
#include "common/PulsantiDisegnati.h"
#include "common/SchermoProva.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace bv;
namespace cc = campo_clima;

namespace {

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The colour a field is filled with where it holds no text: a pixel near its left edge.
QColor Fondo(QWidget* campo) {
    const QImage i = campo->grab().toImage();
    return i.pixelColor(3, i.height() / 2);
}

// Closes the window the test left open (a failed check leaves the lambda early).
struct ChiudiSeAperta {
    QWidget* w;
    ~ChiudiSeAperta() {
        if (w && w->isVisible()) w->close();
    }
};

// The scripted interface, but each message shown in a modal window of its own that takes the
// focus, as a message box does on a real screen, until the user closes it.
class UiConFinestre final : public ui::InterfacciaUtente {
public:
    explicit UiConFinestre(ui::UiScriptata& base) : m_base(base) {}
    void messaggio(const QString& testo, QChar icona) override {
        m_base.messaggio(testo, icona);
        QDialog d(QApplication::activeWindow());
        d.setWindowTitle(testo);
        QTimer::singleShot(0, &d, [&d] {
            [[maybe_unused]] const bool attiva = QTest::qWaitForWindowActive(&d);
            d.accept();
        });
        d.exec();
    }
    ui::Risposta domanda(const QString& t, ui::Pulsanti p, QChar i) override { return m_base.domanda(t, p, i); }
    ui::Risposta mostraErrore(int n, const QString& d, const QString& p) override { return m_base.mostraErrore(n, d, p); }
    QString dialogoApri(ui::OpzioniDialogo& o) override { return m_base.dialogoApri(o); }
    QString dialogoSalva(ui::OpzioniDialogo& o) override { return m_base.dialogoSalva(o); }
    QString scegliCartella(const QString& p, const QString& i, QWidget* w) override { return m_base.scegliCartella(p, i, w); }
    void apriGuida(const QString& f, const QString& a) override { m_base.apriGuida(f, a); }
    bool apriDocumento(const QString& p) override { return m_base.apriDocumento(p); }
    void mostraSplash(bool v, const QString& i) override { m_base.mostraSplash(v, i); }

private:
    ui::UiScriptata& m_base;
};

} // namespace

class ComuneClimaQTest : public QObject, private test::FinestraInstallata {
    Q_OBJECT
private:

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QCOMPARE(Area(), QRect(0, 0, 1366, 768));
        QVERIFY(test::AvviaSuInstallazione(app, dir));
        ui::InstallaAdattamentoSchermo();
        f = std::make_unique<frmBvJob>(app);
        f->Termina = [](bool) {};
        f->FormSize();
        f->show();
        QSignalSpy avvio(f.get(), &frmBvJob::AvvioConcluso);
        f->MainActivate(QString(), true);
        QVERIFY(avvio.wait(5000));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->tabJob->setCurrentIndex(1);
    }
    void cleanupTestCase() { ChiudiFinestra(); }

    // The town typed once: from the general data to the job saved.
    void theTownIsTypedOnce() {
        TabDatiGenerali* tab = f->DatiGenerali();
        QLineEdit* comune = tab->txtForm[CampiDatiGenerali::Comune];
        QLineEdit* edificio = tab->txtForm[CampiDatiGenerali::Edificio];
        QVERIFY(comune->isVisible() && edificio->isVisible());
        // A field that takes no typing is not drawn as one that does.
        QVERIFY(comune->isReadOnly());
        QVERIFY2(Fondo(comune) != Fondo(edificio),
                 qPrintable(QStringLiteral("\"Comune\" drawn as a field to type in: %1").arg(Fondo(comune).name())));
        test::Schermata(tab, QStringLiteral("dati_generali"));

        bool provato = false;
        test::QuandoModale([&](QWidget* w) {
            ChiudiSeAperta guardia{w};
            auto* c = qobject_cast<frmS10DatiClima*>(w);
            QVERIFY(c);
            QVERIFY(QTest::qWaitForWindowExposed(c));
            QLineEdit* campo = c->txtGeog[cc::Comune]->Editor();
            // The window opens with the focus in "Comune": what is typed goes there.
            QCOMPARE(c->focusWidget(), static_cast<QWidget*>(campo));
            ui.pulisci();
            QTest::keyClicks(c->focusWidget(), QStringLiteral("bologma"));
            QTest::keyClick(c->focusWidget(), Qt::Key_Return);
            QVERIFY(ui.mostrato(QStringLiteral("Comune non trovato!")));
            // The name not found stays, selected, with the focus, to be corrected.
            QCOMPARE(campo->text(), QStringLiteral("BOLOGMA"));
            QCOMPARE(campo->selectedText(), QStringLiteral("BOLOGMA"));
            QCOMPARE(c->focusWidget(), static_cast<QWidget*>(campo));
            // Typed over: found, the focus moves on.
            ui.pulisci();
            QTest::keyClicks(c->focusWidget(), QStringLiteral("bologna"));
            QTest::keyClick(c->focusWidget(), Qt::Key_Return);
            QVERIFY2(!ui.mostrato(QStringLiteral("Comune non trovato!")), qPrintable(ui.messaggi().join('|')));
            QCOMPARE(campo->text(), QStringLiteral("BOLOGNA"));
            QCOMPARE(c->txtGeog[cc::Provincia]->Text(), QStringLiteral("BO"));
            QVERIFY(c->focusWidget() != campo);
            provato = true;
            QTest::mouseClick(c->cmdOK, Qt::LeftButton);
        });
        comune->setFocus();
        QTest::keyClick(comune, Qt::Key_Return);
        QVERIFY(provato);
        QCOMPARE(comune->text(), QStringLiteral("BOLOGNA"));
        QCOMPARE(db::LeggiValore(*f->Documento().Conn(), QStringLiteral("SELECT Comune FROM Dati_Comune")).toString(),
                 QStringLiteral("BOLOGNA"));
    }

    // A misspelt name left as it is: the window keeps the municipality it had, and says so in
    // the field once the user leaves it.
    void aMisspeltNameLeftAsItIsKeepsTheTown() {
        bool provato = false;
        test::QuandoModale([&](QWidget* w) {
            ChiudiSeAperta guardia{w};
            auto* c = qobject_cast<frmS10DatiClima*>(w);
            QVERIFY(c);
            QVERIFY(QTest::qWaitForWindowExposed(c));
            QLineEdit* campo = c->txtGeog[cc::Comune]->Editor();
            QCOMPARE(campo->text(), QStringLiteral("BOLOGNA"));
            QCOMPARE(campo->selectedText(), QStringLiteral("BOLOGNA"));
            QTest::keyClicks(campo, QStringLiteral("torimo"));
            QTest::keyClick(campo, Qt::Key_Return);
            QCOMPARE(campo->text(), QStringLiteral("TORIMO"));
            c->txtGeog[cc::Altitudine]->setFocus();
            QCOMPARE(campo->text(), QStringLiteral("BOLOGNA"));
            QCOMPARE(c->Dati().Comune, QStringLiteral("BOLOGNA"));
            provato = true;
            QTest::mouseClick(c->cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(f->DatiGenerali()->cmdClima, Qt::LeftButton);
        QVERIFY(provato);
        QCOMPARE(db::LeggiValore(*f->Documento().Conn(), QStringLiteral("SELECT Comune FROM Dati_Comune")).toString(),
                 QStringLiteral("BOLOGNA"));
    }

    // The message "Comune non trovato!" in a window of its own takes the focus from the field
    // while it is shown: the name typed is still there, selected, once it is closed.
    void aNameNotFoundStaysBehindItsMessageWindow() {
        UiConFinestre finestre(ui);
        Applicazione::Corrente()->Interfaccia = &finestre;
        struct Ripristina {
            ui::UiScriptata& u;
            ~Ripristina() { Applicazione::Corrente()->Interfaccia = &u; }
        } ripristina{ui};
        bool provato = false;
        test::QuandoModale([&](QWidget* w) {
            ChiudiSeAperta guardia{w};
            auto* c = qobject_cast<frmS10DatiClima*>(w);
            QVERIFY(c);
            QVERIFY(QTest::qWaitForWindowActive(c));
            QLineEdit* campo = c->txtGeog[cc::Comune]->Editor();
            ui.pulisci();
            QTest::keyClicks(campo, QStringLiteral("milanno"));
            QTest::keyClick(campo, Qt::Key_Return);
            QVERIFY(ui.mostrato(QStringLiteral("Comune non trovato!")));
            // The message closed, the window is active again.
            c->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(c));
            QCOMPARE(campo->text(), QStringLiteral("MILANNO"));
            QCOMPARE(campo->selectedText(), QStringLiteral("MILANNO"));
            QCOMPARE(c->focusWidget(), static_cast<QWidget*>(campo));
            // Corrected: found.
            ui.pulisci();
            QTest::keyClicks(campo, QStringLiteral("milano"));
            QTest::keyClick(campo, Qt::Key_Return);
            QVERIFY2(!ui.mostrato(QStringLiteral("Comune non trovato!")), qPrintable(ui.messaggi().join('|')));
            QCOMPARE(c->txtGeog[cc::Provincia]->Text(), QStringLiteral("MI"));
            provato = true;
            QTest::mouseClick(c->cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(f->DatiGenerali()->cmdClima, Qt::LeftButton);
        QVERIFY(provato);
        QCOMPARE(db::LeggiValore(*f->Documento().Conn(), QStringLiteral("SELECT Comune FROM Dati_Comune")).toString(),
                 QStringLiteral("MILANO"));
    }

    // "Dati climatici" as it opens: whole on the screen with room for a title bar, nothing to
    // scroll; its three commands drawn as buttons; each gauge on the row of the value it shows,
    // named there, and showing the value (or "n.d.").
    void theClimateWindowFitsTheScreen() {
        bool provato = false;
        test::QuandoModale([&](QWidget* w) {
            ChiudiSeAperta guardia{w};
            auto* c = qobject_cast<frmS10DatiClima*>(w);
            QVERIFY(c);
            QVERIFY(QTest::qWaitForWindowExposed(c));
            test::Schermata(c, QStringLiteral("dati_climatici"));
            const int titolo = c->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, c) + 8;
            QVERIFY2(!c->findChild<QScrollArea*>(QStringLiteral("scrAdattaSchermo")), "the window scrolls");
            QVERIFY2(c->sizeHint().height() + titolo <= Area().height() && c->sizeHint().width() + 8 <= Area().width(),
                     qPrintable(QStringLiteral("%1x%2").arg(c->sizeHint().width()).arg(c->sizeHint().height())));
            QVERIFY(Area().contains(c->frameGeometry()));
            for (QWidget* parte : std::initializer_list<QWidget*>{c->cmdOK, c->cmdAnnulla, c->lblMancanti}) {
                if (parte->isHidden()) continue;
                QVERIFY2(c->rect().contains(QRect(parte->mapTo(c, QPoint(0, 0)), parte->size())), qPrintable(parte->objectName()));
                QVERIFY(parte->height() >= parte->minimumSizeHint().height());
            }
            // The commands: captions of the configuration archive, each drawn as a button.
            QStringList comandi;
            const QColor sfondo = c->palette().color(QPalette::Window);
            for (int i = 0; i < c->ubvBarClima->NumeroPulsanti(); ++i) {
                QToolButton* p = c->ubvBarClima->Pulsante(i);
                QVERIFY(p->isVisible());
                comandi << p->text();
                QVERIFY2(test::Contorno(p, sfondo) > 0.5, qPrintable(p->text() + QStringLiteral(" drawn as plain text")));
            }
            QCOMPARE(comandi, (QStringList{QStringLiteral("Ricarica dati comune"), QStringLiteral("Salva in archivio utente"),
                                           QStringLiteral("Dati mensili")}));
            // The gauges: a caption on the same row, left of it, naming the value it shows.
            const std::pair<int, const char*> indicatori[] = {{IndicatoriClima::TempEsterna, "Temperatura esterna"},
                                                              {IndicatoriClima::BulboSecco, "Temperatura bulbo secco"},
                                                              {IndicatoriClima::BulboUmido, "Temperatura bulbo umido"},
                                                              {IndicatoriClima::UmiditaRelativa, "Umidità relativa"}};
            for (const auto& [i, nome] : indicatori) {
                QProgressBar* g = c->sldGauge[static_cast<std::size_t>(i)];
                QVERIFY(g->isVisible());
                const QRect rg(g->mapTo(c, QPoint(0, 0)), g->size());
                bool nominato = false;
                for (QLabel* l : c->findChildren<QLabel*>()) {
                    if (!l->isVisible() || l->text() != QString::fromUtf8(nome)) continue;
                    const QRect rl(l->mapTo(c, QPoint(0, 0)), l->size());
                    if (rl.right() < rg.left() && rl.top() <= rg.center().y() && rl.bottom() >= rg.center().y()) nominato = true;
                }
                QVERIFY2(nominato, nome);
                QVERIFY2(!g->text().isEmpty(), nome);
            }
            // The captions of each frame: a wrapped one is as tall as its lines at the width it is
            // drawn at, and none of them runs over another row's caption.
            for (QGroupBox* riquadro : c->findChildren<QGroupBox*>()) {
                QList<QLabel*> etichette;
                for (QLabel* l : riquadro->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                    if (l->isVisible() && !l->text().isEmpty()) etichette << l;
                for (QLabel* l : etichette)
                    if (l->wordWrap())
                        QVERIFY2(l->height() >= l->heightForWidth(l->width()),
                                 qPrintable(QStringLiteral("%1: %2 rows, its lines need %3")
                                                .arg(l->text()).arg(l->height()).arg(l->heightForWidth(l->width()))));
                for (qsizetype i = 0; i < etichette.size(); ++i)
                    for (qsizetype j = i + 1; j < etichette.size(); ++j)
                        QVERIFY2(!etichette[i]->geometry().intersects(etichette[j]->geometry()),
                                 qPrintable(QStringLiteral("%1 %2,%3 %4x%5 / %6 %7,%8 %9x%10")
                                                .arg(etichette[i]->text()).arg(etichette[i]->x()).arg(etichette[i]->y())
                                                .arg(etichette[i]->width()).arg(etichette[i]->height())
                                                .arg(etichette[j]->text()).arg(etichette[j]->x()).arg(etichette[j]->y())
                                                .arg(etichette[j]->width()).arg(etichette[j]->height())));
            }
            provato = true;
            QTest::mouseClick(c->cmdAnnulla, Qt::LeftButton);
        });
        QTest::mouseClick(f->DatiGenerali()->cmdClima, Qt::LeftButton);
        QVERIFY(provato);
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<ComuneClimaQTest>(1366, 768, argc, argv); }

#include "ComuneClimaQTest.moc"
