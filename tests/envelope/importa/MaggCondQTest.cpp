// The conductivity-increase dialog: OK writes the two percentages and has the job recomputed
// once; Annulla, OK without a change and a refused value write nothing; a failed write keeps
// the dialog open with what was typed.
#include "envelope/forms/frmS00MaggCond.h"
#include "envelope/importa/support/LavoriImport.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "shell/modBvMain.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace bv;

class MaggCondQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> lavoro;
    QList<float> ricalcoli;

    db::Database& job() { return lavoro->Job(); }
    clsBvDoc& doc() { return lavoro->finestra.doc; }
    std::unique_ptr<frmS00MaggCond> apri() {
        auto f = std::make_unique<frmS00MaggCond>(lavoro->app);
        f->OpType = OpModifica;
        f->show();
        f->OpenItem();
        return f;
    }
    QString stored() {
        return db::LeggiValore(job(), "SELECT MAGG_ISOLANTI || '/' || MAGG_NONISOLANTI FROM Calcoli").toString();
    }

private slots:
    void init() {
        lavoro = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        QCOMPARE(lavoro->Esegui("UPDATE Calcoli SET MAGG_ISOLANTI=20, MAGG_NONISOLANTI=50, TEMP_OUT_ADOTTATA=-5, Certif=0"),
                 QString());
        doc().Update = false;
        ricalcoli.clear();
        // Structures and ground walls only, at the job's own temperature.
        lavoro->app.Cambiamenti.Iscrivi(Cambiamento::StruttureCambiate,
                                        [this](const CambiamentoLavoro& c) { ricalcoli << static_cast<float>(c.temperatura.value_or(std::nan(""))); });
    }
    void cleanup() { lavoro.reset(); }

    void okWritesBothValuesAndRecomputesOnce() {
        auto f = apri();
        QCOMPARE(f->windowTitle(), QStringLiteral("Maggiorazione conduttività materiali"));
        QCOMPARE(f->txtIsolanti->Text(), QStringLiteral("20"));
        QCOMPARE(f->txtNonIsolanti->Text(), QStringLiteral("50"));
        QVERIFY(!f->Updated());
        QVERIFY(!f->txtIsolanti->locked());
        f->txtIsolanti->SetText("30");
        f->txtNonIsolanti->SetText("60");
        QVERIFY(f->Updated());
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(stored(), QStringLiteral("30/60"));
        QCOMPARE(ricalcoli, QList<float>{-5.0f});
        QVERIFY(doc().Update);
        QVERIFY(doc().RefreshGrid);
        // The general-data record was read again, so later calculations see the new values.
        QCOMPARE(doc().JobData("Magg_Isolanti").toInt(), 30);
        QCOMPARE(doc().JobData("Magg_NonIsolanti").toInt(), 60);
        QVERIFY(lavoro->ui.messaggi().isEmpty());
    }

    // Nothing is written and nothing recomputed: Annulla after typing, Esc after typing, OK
    // without touching the fields, OK after typing the stored values back.
    void cancelAndUnchangedValuesWriteNothing() {
        const std::function<void(frmS00MaggCond&)> modi[] = {
            [](frmS00MaggCond& f) {
                f.txtIsolanti->SetText("30");
                QTest::mouseClick(f.cmdAnnulla, Qt::LeftButton);
            },
            [](frmS00MaggCond& f) {
                f.txtNonIsolanti->SetText("70");
                QTest::keyClick(&f, Qt::Key_Escape);
            },
            [](frmS00MaggCond& f) { QTest::mouseClick(f.cmdOK, Qt::LeftButton); },
            [](frmS00MaggCond& f) {
                f.txtIsolanti->SetText("35");
                f.txtIsolanti->SetText("20");
                QTest::mouseClick(f.cmdOK, Qt::LeftButton);
            },
        };
        for (const auto& modo : modi) {
            auto f = apri();
            modo(*f);
            QVERIFY(!f->isVisible());
            QCOMPARE(stored(), QStringLiteral("20/50"));
            QVERIFY(ricalcoli.isEmpty());
            QVERIFY(!doc().Update);
        }
        QVERIFY(lavoro->ui.messaggi().isEmpty());
    }

    // A refused write keeps the dialog open with the values typed; once the job takes it, OK
    // saves them.
    void aFailedWriteKeepsTheDialogOpen() {
        QCOMPARE(lavoro->Esegui("CREATE TRIGGER guasto BEFORE UPDATE ON Calcoli BEGIN SELECT RAISE(ABORT, 'sola lettura'); END"),
                 QString());
        auto f = apri();
        f->txtIsolanti->SetText("40");
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(f->isVisible());
        QCOMPARE(f->txtIsolanti->Text(), QStringLiteral("40"));
        QVERIFY(f->Updated());
        const QStringList messaggi = lavoro->ui.messaggi();
        QCOMPARE(messaggi.size(), 1);
        QVERIFY(messaggi.first().startsWith(QStringLiteral("Errore scrittura dati lavoro.")));
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Messaggio).last().icona, QLatin1Char('x'));
        QCOMPARE(stored(), QStringLiteral("20/50"));
        QVERIFY(ricalcoli.isEmpty());
        QVERIFY(!doc().Update);

        QCOMPARE(db::EseguiComando(job(), "DROP TRIGGER guasto", 0), QString());
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(stored(), QStringLiteral("40/50"));
        QCOMPARE(ricalcoli.size(), 1);
    }

    // A percentage outside 0 to 999 is refused with a message; nothing is written.
    void aValueOutOfRangeIsRefused() {
        auto f = apri();
        f->txtNonIsolanti->SetText("1200");
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(f->isVisible());
        QVERIFY(lavoro->ui.mostrato(QStringLiteral("Valore non valido")));
        QCOMPARE(stored(), QStringLiteral("20/50"));
        QVERIFY(ricalcoli.isEmpty());
    }

    // A certification job shows the values locked, on the certification colour.
    void certificationJobLocksTheFields() {
        QCOMPARE(lavoro->Esegui("UPDATE Calcoli SET Certif=1"), QString());
        auto f = apri();
        QVERIFY(f->txtIsolanti->locked());
        QVERIFY(f->txtNonIsolanti->locked());
        QCOMPARE(f->txtIsolanti->backcolor(), colore::Certificazione);
        QCOMPARE(f->txtIsolanti->Text(), QStringLiteral("20"));
    }
};

QTEST_MAIN(MaggCondQTest)
#include "MaggCondQTest.moc"
