// The results printout ("S") as the user gets it: the calculation program started on the job's
// working copy as the building program starts it, the document found where the job's documents
// go and read back by LibreOffice (the worked January of the one-zone job: Q_tr = 150·18·2.6784 =
// 7231.68 MJ, Q_ve = 1446.34, Q_ht = 8678.02, Q_int = 1000.92, Q_sol = 1004.40, Q_gn = 2005.32,
// γ = 0.23108, η = 0.999646, Q_H = 6673.41 MJ), the program's status and nothing on its console;
// a job without results told before anything else is read; a stop at any point leaving neither
// a file nor a changed one; the progress window at the size it opens, its "Annulla" stopping;
// the desktop's opener waited for, its failure told, a viewer it keeps running left open.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/Calcolo.h"
#include "calc/bilancio/SqlLavoroBilancio.h"
#include "calc/forms/LavoroFinestra.h"
#include "calc/forms/LetteraRendimenti.h"
#include "calc/forms/RisultatiCalcolo.h"
#include "calc/forms/StampaRisultati.h"
#include "common/LetturaPdf.h"
#include "common/ProgrammaProva.h"
#include "common/SchermoProva.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/num/Formato.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/Browser.h"
#include "platform/ui/forms/UiQt.h"
#include "report/rtf/modRtfPublic.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <sqlite3.h>

#include <csignal>
#include <sys/types.h>

using namespace bv;

namespace {

const QString kSuffisso = QStringLiteral(" - Risultati dei calcoli.RTF");

QByteArray Contenuto(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Scrivi(const QString& file, const QByteArray& dati) {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

// The statements run on a connection while it lives.
struct ContaIstruzioni {
    explicit ContaIstruzioni(db::Database& db) : m_db(db.Connessione()) {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &ContaIstruzioni::traccia, this);
    }
    ~ContaIstruzioni() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    QStringList istruzioni;

private:
    static int traccia(unsigned, void* contesto, void* p, void*) {
        auto* c = static_cast<ContaIstruzioni*>(contesto);
        if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p))) {
            c->istruzioni << QString::fromUtf8(sql);
            sqlite3_free(sql);
        }
        return 0;
    }
    sqlite3* m_db;
};

} // namespace

class StampaRisultatiQTest : public QObject {
    Q_OBJECT
    // The program's private settings and temporary folders (working copies, their register).
    std::unique_ptr<test::CartellaProva> prova;
    QString lavori;       // the jobs folder of the settings
    QString cartella;     // the working copy of the job
    db::Database libreria;

    // The one-zone job computed, in a working copy of the temporary folder registered as the copy
    // of fileLavoro ("" no entry).
    void PreparaLavoro(const QString& fileLavoro, const QStringList& modifiche = {}) {
        cartella = QDir(prova->Temporanea()).filePath(QStringLiteral("E01A1B2C"));
        db::Database job;
        QVERIFY(test::ApriLavoroVuoto(cartella, job));
        for (const char* sql : test::kSqlLavoroBilancio) QCOMPARE(db::EseguiComando(job, QString::fromUtf8(sql), 0), QString());
        QCOMPARE(db::EseguiComando(job, QStringLiteral("UPDATE Calcoli SET EDIFICIO_DESCR='Casa Rossi'"), 0), QString());
        const calc::EsitoCalcolo esito = calc::CalcolaEScrivi(job, libreria);
        QVERIFY2(esito.Riuscito(), qPrintable(esito.rifiuti.join(QLatin1Char('\n'))));
        for (const QString& sql : modifiche) QCOMPARE(db::EseguiComando(job, sql, 0), QString());
        job.Chiudi();
        Scrivi(cartella + QStringLiteral(".tmp"), {});
        if (!fileLavoro.isEmpty())
            Scrivi(QDir(prova->Temporanea()).filePath(QStringLiteral("E01.INI")),
                   ("[E01]\r\nE01A1B2C=" + fileLavoro + "\r\n").toUtf8());
    }

    struct Uscita {
        int stato = -1;
        QString errore;
    };
    // The staged calculation program started as the building program starts it: the working
    // copy's placeholder and the letter, in the temporary folder.
    Uscita Avvia(const QString& lettera) {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), prova->Percorso(QStringLiteral("run")));
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(ambiente);
        p.setWorkingDirectory(prova->Temporanea());
        p.start(QStringLiteral(BV_STAGE_DIR "/Bv310"), {cartella + QStringLiteral(".tmp"), lettera});
        Uscita u;
        if (!p.waitForFinished(120000)) return u;
        u.stato = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        u.errore = QString::fromUtf8(p.readAllStandardError());
        return u;
    }

    QStringList Lavori() const { return QDir(lavori).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

private slots:
    void initTestCase() {
        test::InstallaComportamentoFinestre();
        QCOMPARE(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    }
    void init() {
        prova = std::make_unique<test::CartellaProva>();
        QVERIFY(prova->Valida());
        lavori = prova->Percorso(QStringLiteral("lavori"));
        QVERIFY(QDir().mkpath(lavori));
        QVERIFY(QDir().mkpath(prova->Percorso(QStringLiteral("run"))));
        QFile::setPermissions(prova->Percorso(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The jobs folder of the test; the building library of the staged install, the user's
        // archives empty.
        Scrivi(QDir(prova->Impostazioni()).filePath(QStringLiteral("Bv410.ini")),
               ("[PERCORSI]\r\nLAVORI=" + lavori + "/\r\nARCHIVI=" BV_STAGE_DIR "/Archivi/\r\nARCHIVIUT=" +
                prova->Percorso(QStringLiteral("archivi")) + "/\r\n")
                   .toUtf8());
    }
    void cleanup() { prova.reset(); }

    // Started on the working copy of a saved job, the program writes the printout beside the
    // job file under its name, replacing an older one only whole, ends with 0 and says nothing
    // on its console; the document holds, on a page per row, the figures the job stores.
    void thePrintoutGoesBesideTheJobFile() {
        const QString fileLavoro = QDir(lavori).filePath(QStringLiteral("Villa Verdi.E01"));
        Scrivi(fileLavoro, "lavoro");
        const QString stampa = QDir(lavori).filePath(QStringLiteral("Villa Verdi") + kSuffisso);
        Scrivi(stampa, "stampa precedente");
        PreparaLavoro(fileLavoro);
        const Uscita u = Avvia(QStringLiteral("S"));
        QCOMPARE(u.errore, QString());
        QCOMPARE(u.stato, 0);
        // Only the job file and its printout: no temporary file left beside them.
        QCOMPARE(Lavori(), QStringList({QStringLiteral("Villa Verdi") + kSuffisso, QStringLiteral("Villa Verdi.E01")}));
        const QByteArray documento = Contenuto(stampa);
        QVERIFY(documento.startsWith("{\\rtf1"));
        // The document's closing brace is its last append (the engine's marker follows it).
        QVERIFY(!BlocchiReport(documento).isEmpty() && BlocchiReport(documento).last().testo.endsWith(QLatin1Char('}')));
        // Nothing of the report is left in the temporary folder.
        for (const QString& f : prova->ContenutoTemporaneo()) QVERIFY2(!f.startsWith(QStringLiteral("RPT")), qPrintable(f));

        if (!test::StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler not installed");
        const QString pdf = test::PdfDi(stampa, prova->Percorso());
        QCOMPARE(test::ConvertiInPdf({stampa}, prova->Percorso()), QString());
        // The building, the zone and the separate hot-water generator, a page each.
        const QStringList pagine = test::PaginePdf(pdf);
        QCOMPARE(pagine.size(), 3);
        QVERIFY2(pagine[0].startsWith(QStringLiteral("Risultati dei calcoli Casa Rossi Edificio")), qPrintable(pagine[0]));
        QVERIFY2(pagine[1].startsWith(QStringLiteral("Zona 1")), qPrintable(pagine[1]));
        QVERIFY2(pagine[2].startsWith(QStringLiteral("Generatore separato di acqua calda sanitaria")), qPrintable(pagine[2]));
        // The results are the job's: no note heads them.
        QVERIFY2(!pagine[0].contains(QStringLiteral("non corrispondono")), qPrintable(pagine[0]));

        // The zone's January: the worked figures, then the summer and hot-water ones as stored.
        db::Database job;
        QCOMPARE(db::ApriDatabase(job, cartella + QStringLiteral("/Bv410.mdb"), true), db::DatabaseAperto);
        const auto salvato = [&job](const char* campo, int decimali) {
            return FormattaNd(db::NumeroNoto(db::LeggiValore(
                                  job, db::Istruzione(QStringLiteral("SELECT %1 FROM Ris_Zone_CCR WHERE ID_ZONA=1 AND MESE=1")
                                                          .arg(QString::fromLatin1(campo))))),
                              decimali, false);
        };
        const QStringList gennaio{QStringLiteral("Gennaio"), QStringLiteral("31"), QStringLiteral("2,0"), QStringLiteral("7232"),
                                  QStringLiteral("1446"), QStringLiteral("8678"), QStringLiteral("1001"), QStringLiteral("1004"),
                                  QStringLiteral("2005"), QStringLiteral("0,2311"), QStringLiteral("0,9996"), QStringLiteral("6673"),
                                  salvato("eGiorno", 0), salvato("eQi", 0), salvato("eQse", 0), salvato("eGLR", 2),
                                  salvato("eETA_UTI", 2), salvato("eQh", 0), salvato("QhIdeal", 0), salvato("Qhsan", 0),
                                  salvato("ETA_PRO", 1)};
        const QStringList righe = test::RigheImpaginatePdf(pdf);
        const qsizetype zona = righe.indexOf(QStringLiteral("Zona 1"));
        QVERIFY(zona > 0);
        const QStringList dopo = righe.mid(zona);
        const auto riga = std::find_if(dopo.begin(), dopo.end(), [](const QString& r) { return r.startsWith(QStringLiteral("Gennaio ")); });
        QVERIFY(riga != dopo.end());
        QCOMPARE(*riga, gennaio.join(QLatin1Char(' ')));
        // The zone's yearly heating need as stored.
        const QString fabbisogno = FormattaNd(
            db::NumeroNoto(db::LeggiValore(job, QStringLiteral("SELECT QHSTOT_CCR FROM Rendimenti WHERE ID_ZONA=1"))), 0, false);
        QVERIFY2(dopo.contains(QStringLiteral("Fabbisogno di riscaldamento (MJ) ") + fabbisogno), qPrintable(dopo.join(QLatin1Char('\n'))));
    }

    // Where the printout goes for a job never saved (the register names the empty-job master, or
    // has no entry for the copy): the jobs folder, under the building's description.
    void aJobNeverSavedPrintsInTheJobsFolder_data() {
        QTest::addColumn<QString>("registro");
        QTest::newRow("lavoro nuovo") << QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST");
        QTest::newRow("copia non registrata") << QString();
    }
    void aJobNeverSavedPrintsInTheJobsFolder() {
        QFETCH(QString, registro);
        PreparaLavoro(registro);
        const Uscita u = Avvia(QStringLiteral("S"));
        QCOMPARE(u.errore, QString());
        QCOMPARE(u.stato, 0);
        QCOMPARE(Lavori(), QStringList{QStringLiteral("Casa Rossi") + kSuffisso});
    }

    // A job without computed results is told so before anything else of it is read, with the
    // program's status for it, and nothing is written.
    void aJobWithoutResultsIsToldAtOnce() {
        const QString fileLavoro = QDir(lavori).filePath(QStringLiteral("Villa Verdi.E01"));
        Scrivi(fileLavoro, "lavoro");
        PreparaLavoro(fileLavoro, {QStringLiteral("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=0 AND MESE=3")});
        const Uscita u = Avvia(QStringLiteral("S"));
        QCOMPARE(u.stato, calc::NonCalcolatiStampa);
        QCOMPARE(u.errore, calc::TestoRisultatiNonCalcolati() + QLatin1Char('\n'));
        QCOMPARE(Lavori(), QStringList{QStringLiteral("Villa Verdi.E01")});

        db::Database job;
        QCOMPARE(db::ApriDatabase(job, cartella + QStringLiteral("/Bv410.mdb"), true), db::DatabaseAperto);
        ModRtf rtf;
        ReportInit(rtf, QString(), QString());
        ContaIstruzioni conta(job);
        QCOMPARE(calc::ScriviStampaRisultati(rtf, job, libreria), calc::EsitoStampaRisultati::NonCalcolati);
        // The engine's own look at the schema aside, one query of the job.
        QStringList letture;
        for (const QString& i : conta.istruzioni)
            if (!i.startsWith(QStringLiteral("PRAGMA")) && !i.contains(QStringLiteral("sqlite_schema"))) letture << i;
        QCOMPARE(letture.size(), 1);
        QVERIFY2(letture[0].contains(QStringLiteral("FROM Ris_Zone_CCR WHERE ID_ZONA=0")), qPrintable(letture[0]));
        QVERIFY(rtf.PercorsoReport.isEmpty());
    }

    // Stopped at any step (while the job is computed, while the stored rows are compared, while
    // the rows are written), the printout leaves the older one as it was and no file of its own,
    // here or in the temporary folder; the program's status is 0.
    void aStopLeavesNothing_data() {
        QTest::addColumn<int>("passo");
        for (const int passo : {1, 2, 4, 5, 8, 9, 11}) QTest::newRow(qPrintable(QStringLiteral("passo %1").arg(passo))) << passo;
    }
    void aStopLeavesNothing() {
        QFETCH(int, passo);
        const QString fileLavoro = QDir(lavori).filePath(QStringLiteral("Villa Verdi.E01"));
        Scrivi(fileLavoro, "lavoro");
        const QString stampa = QDir(lavori).filePath(QStringLiteral("Villa Verdi") + kSuffisso);
        Scrivi(stampa, "stampa precedente");
        PreparaLavoro(fileLavoro);
        const QStringList temporanei = prova->ContenutoTemporaneo();
        ui::UiScriptata interfaccia;
        const calc::ProgrammaCalcolo programma;
        interfaccia.annullaLavoroAlPasso(passo);
        QCOMPARE(calc::StampaRisultatiLavoro(cartella), 0);
        // The stop came at the step asked: the run of 3 rows reports 11 steps (the computation's
        // 3, the comparison's heading and 3 rows, the writing's heading and 3 rows).
        int passi = 0;
        for (const ui::EventoUi& e : interfaccia.eventi(ui::EventoUi::Lavoro)) passi += e.dettaglio == QLatin1String("passo");
        QCOMPARE(passi, passo);
        QCOMPARE(Contenuto(stampa), QByteArray("stampa precedente"));
        QCOMPARE(Lavori(), QStringList({QStringLiteral("Villa Verdi") + kSuffisso, QStringLiteral("Villa Verdi.E01")}));
        QCOMPARE(prova->ContenutoTemporaneo(), temporanei);
        QVERIFY(interfaccia.messaggi().isEmpty());
    }

    // The progress window of a long printout, on a screen of the smallest size: whole on the
    // screen, its text and its "Annulla" shown whole; "Annulla" stops the printout, which
    // leaves nothing.
    void theProgressWindowFitsAndStops() {
        const QString fileLavoro = QDir(lavori).filePath(QStringLiteral("Villa Verdi.E01"));
        Scrivi(fileLavoro, "lavoro");
        PreparaLavoro(fileLavoro);
        const QStringList temporanei = prova->ContenutoTemporaneo();
        ui::UiScriptata scriptata;
        const calc::ProgrammaCalcolo programma;
        // The program's own interface, as on a screen.
        ui::UiQt schermo;
        Applicazione::Corrente()->Interfaccia = &schermo;
        // The work lasts: the progress window comes at its second.
        QTimer::singleShot(0, [] { QThread::msleep(1100); });
        bool visto = false;
        QRect geometria;
        QString testo, annulla;
        bool testoIntero = false;
        QTimer guarda;
        connect(&guarda, &QTimer::timeout, [&] {
            if (visto) return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QProgressDialog*>(w);
                if (!d || !d->isVisible()) continue;
                visto = true;
                geometria = d->frameGeometry();
                const QLabel* etichetta = d->findChild<QLabel*>();
                testo = etichetta ? etichetta->text() : QString();
                testoIntero = etichetta && etichetta->width() >= etichetta->sizeHint().width();
                QPushButton* pulsante = d->findChild<QPushButton*>();
                annulla = pulsante && pulsante->isVisible() && pulsante->width() >= pulsante->sizeHint().width() ? pulsante->text()
                                                                                                               : QString();
                if (pulsante) QTest::mouseClick(pulsante, Qt::LeftButton);
            }
        });
        guarda.start(10);
        const int stato = calc::StampaRisultatiLavoro(cartella);
        guarda.stop();
        Applicazione::Corrente()->Interfaccia = &scriptata;
        QCOMPARE(stato, 0);
        QVERIFY(visto);
        QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(geometria),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(geometria.x()).arg(geometria.y()).arg(geometria.width()).arg(geometria.height())));
        QVERIFY(!testo.isEmpty());
        QVERIFY2(testoIntero, qPrintable(testo));
        QCOMPARE(annulla, QStringLiteral("Annulla"));
        QCOMPARE(Lavori(), QStringList{QStringLiteral("Villa Verdi.E01")});
        QCOMPARE(prova->ContenutoTemporaneo(), temporanei);
    }

    // Once the document is saved the program waits for the desktop's opener: a failure it tells
    // is shown before the program ends; a viewer the opener keeps running is left open, the
    // program going on after a while, and outlives it.
    void theOpenerIsWaitedForAndLeftRunning() {
        const QString documento = prova->Percorso(QStringLiteral("Villa Verdi") + kSuffisso);
        Scrivi(documento, "{\\rtf1}");
        bool detto = false;
        ui::ApriConIlSistema(documento, [&detto] { detto = true; },
                             {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("sleep 0.2; exit 3"), QStringLiteral("sh")});
        calc::AttendiApertura(60000);
        QVERIFY(detto);
        QVERIFY(QCoreApplication::instance()->findChildren<QProcess*>(Qt::FindDirectChildrenOnly).isEmpty());

        // A viewer in the foreground of its opener: its process id written, then it stays.
        const QString pid = prova->Percorso(QStringLiteral("visore.pid"));
        detto = false;
        ui::ApriConIlSistema(documento, [&detto] { detto = true; },
                             {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("echo $$ > \"$0\"; exec sleep 60"), pid});
        const QList<QProcess*> aperture = QCoreApplication::instance()->findChildren<QProcess*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(aperture.size(), 1);
        QProcess* apertura = aperture.first();
        calc::AttendiApertura(500);
        QTRY_VERIFY(!Contenuto(pid).trimmed().isEmpty());
        const pid_t visore = static_cast<pid_t>(Contenuto(pid).trimmed().toLongLong());
        QVERIFY(!detto);
        // Let go of: the program's end does not end it.
        QVERIFY(QCoreApplication::instance()->findChildren<QProcess*>(Qt::FindDirectChildrenOnly).isEmpty());
        QCOMPARE(::kill(visore, 0), 0);
        QCOMPARE(apertura->state(), QProcess::Running);
        // The test's own end: the viewer closed, the opener the program let go of released.
        ::kill(visore, SIGTERM);
        QVERIFY(apertura->waitForFinished(10000));
        delete apertura;
    }
};

// On a screen of the smallest size the windows must fit.
int main(int argc, char** argv) { return EseguiSuSchermo<StampaRisultatiQTest>(1366, 728, argc, argv); }
#include "StampaRisultatiQTest.moc"
