// The jobs the developers' generator writes (tools/giro, lavoro_giro) are the complete jobs a
// user walks the building program with: each kind opens in Bv410 on the install folder as
// staged without a message, its left bar offers the efficiencies and the technical report, it
// holds the calculation program's results for every zone, and the climate window, opened again
// and confirmed, computes every structure again without naming one it cannot compute.
#include "app/Bv410/ProgrammaBv410.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/ubvBar.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "shell/clsBvDoc.h"
#include "shell/forms/TabDatiGenerali.h"
#include "shell/forms/frmBvJob.h"
#include "site/clima/DatiClimaSito.h"
#include "site/forms/frmS10DatiClima.h"

#include "common/AvvioInstallato.h"
#include "common/Modale.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace bv;

namespace {

struct Tipo {
    const char* nome;
    const char* comune;
    int normaL;
};
// The kinds of job, with the municipality and the regional rule each must hold.
const Tipo kTipi[] = {
    {"nazionale", "FIRENZE", 0}, {"emilia", "BOLOGNA", 2}, {"emilia2010", "BOLOGNA", 6},
    {"piemonte", "NOVARA", 3},   {"lombardia", "MILANO", 1},
};

// The structures' transmittances as stored: "M1 0.291 0.291", one a line; "n.d." for Null.
QString TrasmittanzeStrutture(db::Database& job) {
    QStringList righe;
    const auto v = db::LeggiRighe("SELECT TipoStr || NumStr, Upotenza, Uccr FROM StrOpache ORDER BY TipoStr, NumStr", job);
    for (int r = 0; r < v.value(0).size(); ++r) {
        QString riga = v[0][r].toString();
        for (int c : {1, 2}) riga += QLatin1Char(' ') + (v[c][r].isNull() ? QStringLiteral("n.d.") : QString::number(v[c][r].toDouble(), 'f', 4));
        righe << riga;
    }
    return righe.join(QLatin1Char('\n'));
}

} // namespace

class LavoroGiroQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    ui::UiScriptata ui;
    ProgrammaBv410 app;

    QString file(const QString& tipo) const { return dir.filePath(tipo + QStringLiteral(".E01")); }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // The jobs are written before the program's start gives the process the test's own
        // folders: the generator runs as a developer runs it.
        for (const Tipo& t : kTipi) {
            QProcess p;
            p.start(QStringLiteral(BV_LAVORO_GIRO), {QString::fromLatin1(t.nome), file(QString::fromLatin1(t.nome))});
            QVERIFY(p.waitForFinished(120000));
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                     qPrintable(QString::fromLatin1(t.nome) + QStringLiteral(": ") + QString::fromUtf8(p.readAllStandardError())));
            QVERIFY(QFile::exists(file(QString::fromLatin1(t.nome))));
        }
        // A kind it does not know, and a missing argument: a reason and a failure.
        for (const QStringList& argomenti : {QStringList{QStringLiteral("toscana"), file(QStringLiteral("x"))},
                                             QStringList{QStringLiteral("emilia")}}) {
            QProcess p;
            p.start(QStringLiteral(BV_LAVORO_GIRO), argomenti);
            QVERIFY(p.waitForFinished(30000));
            QVERIFY(p.exitCode() != 0);
            QVERIFY(!p.readAllStandardError().trimmed().isEmpty());
            QVERIFY(!QFile::exists(file(QStringLiteral("x"))));
        }
        QVERIFY(test::AvviaSuInstallazione(app, dir));
    }

    void lavoroCompletoInBv410_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("comune");
        QTest::addColumn<int>("normaL");
        for (const Tipo& t : kTipi)
            QTest::newRow(t.nome) << QString::fromLatin1(t.nome) << QString::fromLatin1(t.comune) << t.normaL;
    }

    void lavoroCompletoInBv410() {
        QFETCH(QString, tipo);
        QFETCH(QString, comune);
        QFETCH(int, normaL);
        ui.pulisci();
        auto f = std::make_unique<frmBvJob>(app);
        f->Termina = [](bool) {};
        // A failed check leaves the job closed without saving, so that the next kind opens.
        struct Chiusura {
            LavoroGiroQTest& t;
            frmBvJob& f;
            ~Chiusura() {
                if (t.app.Docs.isEmpty()) return;
                t.ui.rispondi(ui::No);
                f.mnuChiudi_Click();
            }
        } chiusura{*this, *f};
        f->show();
        f->MainActivate(file(tipo));
        clsBvDoc& doc = f->Documento();
        QCOMPARE(doc.NomeLavoro, file(tipo));
        QVERIFY2(ui.messaggi().isEmpty(), qPrintable(ui.messaggi().join(QLatin1Char('\n'))));
        db::Database& job = *doc.Conn();
        QCOMPARE(db::LeggiValore(job, "SELECT Comune FROM Dati_Comune").toString(), comune);
        QCOMPARE(db::LeggiValore(job, "SELECT NormaL FROM Calcoli").toInt(), normaL);
        QCOMPARE(db::LeggiValore(job, "SELECT CATEG_DPR412 FROM Dati_Edificio").toString(), QStringLiteral("E.1 (1)"));

        // The left bar offers the calculation's efficiencies and the technical report.
        for (const char* chiave : {"5-Rendimenti", "7-410RT"}) {
            const int i = f->ubvBarMenu->IndicePulsante(QString::fromLatin1(chiave));
            QVERIFY2(i >= 0, chiave);
            QVERIFY2(f->ubvBarMenu->Pulsante(i)->isEnabled(), chiave);
        }
        // The calculation program's results: every zone's season and every month of it.
        QCOMPARE(db::LeggiNumero(job, "SELECT COUNT(*) FROM Zone"), 2.0);
        QCOMPARE(db::LeggiNumero(job, "SELECT COUNT(*) FROM Zone z JOIN Rendimenti r ON r.ID_ZONA=z.ID_ZONA "
                                      "WHERE r.QSTOT_CCR IS NOT NULL AND r.QSTOT_CCR > 0"),
                 2.0);
        QCOMPARE(db::LeggiNumero(job, "SELECT COUNT(*) FROM Locali_Gen WHERE ID_ZONA IN (1, 2)"), 4.0);
        // The outside wall computed from its layers: the new-user path test's wall, whose hand
        // calculation gives U = 1 / (0.13 + 3.261455 + 0.04) = 0.29142 W/(m2K) for the power set.
        QVERIFY(std::abs(db::LeggiNumero(job, "SELECT Upotenza FROM StrOpache WHERE TipoStr='M' AND NumStr=1") - 0.29142) < 0.0006);
        // Saved as the structure editor saves it, with its areal mass: by hand from the shipped
        // materials, 0.015 x 1600 + 0.24 x 1090 + 0.1 x 30 + 0.01 x 1800 = 306.6 kg/m2.
        QVERIFY(std::abs(db::LeggiNumero(job, "SELECT MassaAreica FROM StrOpache WHERE TipoStr='M' AND NumStr=1") - 306.6) < 0.01);
        QCOMPARE(db::LeggiNumero(job, "SELECT COUNT(*) FROM StrOpache WHERE MassaAreica IS NULL"), 0.0);
        // The wall toward the staircase of b 0.5: 20 - 0.5 (20 - te) = (20 + te) / 2.
        const double te = db::LeggiNumero(job, "SELECT Temp_Out_Prog FROM Dati_Comune");
        QCOMPARE(db::LeggiNumero(job, "SELECT TempEsterna FROM StrOpache WHERE TipoTrasm='U'"), (20 + te) / 2);
        QVERIFY(db::LeggiNumero(job, "SELECT COUNT(*) FROM StrOpache WHERE TipoStr='P' AND TipoTrasm='E'") >= 1);
        QVERIFY(db::LeggiNumero(job, "SELECT COUNT(*) FROM StrStrati") >= 20);
        const QString prima = TrasmittanzeStrutture(job);
        QVERIFY2(!prima.contains(QStringLiteral("n.d.")), qPrintable(prima));

        // The climate window opened again and confirmed: every structure computed again, none
        // named as not computed, their transmittances as they were.
        f->tabJob->setCurrentIndex(1);
        bool confermato = false;
        test::QuandoModale([&](QWidget* w) {
            auto* c = qobject_cast<frmS10DatiClima*>(w);
            if (!c) {
                w->close();
                return;
            }
            // The mean wind typed again, as a user checking the site would: the window's OK
            // then saves the site and computes every structure again.
            campi::ubvText* vento = c->txtGeog[campo_clima::VentoMedio];
            vento->setFocus();
            vento->Editor()->selectAll();
            QTest::keyClicks(vento->Editor(), QStringLiteral("1,5"));
            QTest::keyClick(vento->Editor(), Qt::Key_Tab);
            QTest::mouseClick(c->cmdOK, Qt::LeftButton);
            confermato = !c->isVisible();
            if (!confermato) c->close();
        });
        QTest::mouseClick(f->DatiGenerali()->cmdClima, Qt::LeftButton);
        QVERIFY(confermato);
        QVERIFY(doc.Update); // saved: the structures were computed again
        QVERIFY2(ui.messaggi().isEmpty(), qPrintable(ui.messaggi().join(QLatin1Char('\n'))));
        QCOMPARE(TrasmittanzeStrutture(job), prima);

        // Closed without saving the recomputation.
        ui.rispondi(ui::No);
        f->mnuChiudi_Click();
        QVERIFY(app.Docs.isEmpty());
        QVERIFY(ui.risposteEsaurite());
    }
};

QTEST_MAIN(LavoroGiroQTest)
#include "LavoroGiroQTest.moc"
