// The opaque-structures report of a job of three structures (a wall with condensation, a
// floor on the ground, a ceiling), printed from the report window: the window's choices, the
// RTF file as a reader takes it, and the document LibreOffice makes of it (the text a reader
// sees and the number of pictures). The conversion is skipped, saying so, when LibreOffice
// is not installed.
#include "envelope/forms/frmUStpOpac.h"

#include "common/LetturaPdf.h"
#include "common/ProgrammaProva.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/modVTI.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "report/rtf/modRtfPublic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace bv;

namespace {

// The description of the wall: an apostrophe, accented letters, braces, a backslash and the
// euro sign, as a user may type them.
const QString DescrizioneMuro = QStringLiteral("Parete nord {a} dell'atrio \\ città € 1");

QString Esegui(const QString& programma, const QStringList& argomenti, int* codice = nullptr) {
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
    }
    if (codice) *codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class StampaStruttureQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> programma;
    modVTI motore;
    ModRtf rtf;

private slots:
    void init() {
        programma = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto, .clima = true});
        QVERIFY2(programma->Pronto(), qPrintable(programma->Errore()));
        VtiLoadClimaLavoro(programma->Job(), nullptr, motore);
        const QString campi = QStringLiteral(
            "TipoStr, NumStr, TipoTrasm, Descr, TempInterna, TempEsterna, UmiditaRelAmm, TipoTeURest, TempEstVTI, "
            "UmiditaRelVTI, ResSupInterna, ResSupEsterna, AumentoUmid, UmiditaCost, ChkVTI, ChkMassa, QammUtente, "
            "TrasmNota, TipoGround, CodiceM, Area, Perimetro, Spess_Perim, Condut_Terreno, Posizione_Iso");
        // M1: plaster 15 mm, mineral wool 100 mm (mu 1), concrete 150 mm (mu 100), 65 % inside:
        // the vapour stops at the concrete behind the insulation.
        // P1: a slab on the ground, no check asked. S1: a ceiling toward the outside air, its
        // first layer (the top, outside) mineral wool, below it concrete.
        QCOMPARE(db::EseguiScript(programma->Job(), QStringLiteral(
                     "INSERT INTO StrOpache (%1) VALUES ('M', 1, 'T', '%2', 20, -5, 80, 0, 0, 0, 0.25, 0.04, 1, 65, 1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0);"
                     "INSERT INTO StrOpache (%1) VALUES ('P', 1, 'G', 'Pavimento su terreno', 20, 10, 80, 0, 0, 0, 0.25, 0.04, 1, 50, 0, 0, -1, 0, 1, 0, 100, 40, 0.3, 2, 0);"
                     "INSERT INTO StrOpache (%1) VALUES ('S', 1, 'T', 'Soffitto sotto tetto', 20, -5, 80, 0, 0, 0, 0.25, 0.04, 1, 50, 1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0);")
                     .arg(campi, QString(DescrizioneMuro).replace(QLatin1Char('\''), QStringLiteral("''")))),
                 QString());
        auto strato = [&](const char* tipo, int numero, const char* mat, double mm, double lambda, double mu, double rho) {
            return QStringLiteral("INSERT INTO StrStrati (Codice, Strato, CodMateriale, Descr, Spessore, Conduttivita, "
                                  "Permeanza50, MassaVol, Maggiorazione, CodFamiglia, CapacitaTerm) SELECT Codice, %1, '%2', "
                                  "'Strato %1', %3, %4, %5, %6, 0, 0, 1 FROM StrOpache WHERE TipoStr='%7' AND NumStr=1;")
                .arg(numero)
                .arg(QLatin1String(mat))
                .arg(mm)
                .arg(lambda)
                .arg(mu)
                .arg(rho)
                .arg(QLatin1String(tipo));
        };
        QCOMPARE(db::EseguiScript(programma->Job(), strato("M", 1, "e505", 15, 0.7, 10, 1400) + strato("M", 2, "e1008", 100, 0.04, 1, 30) +
                                   strato("M", 3, "e101", 150, 1.9, 100, 2400) + strato("P", 1, "e101", 200, 1.9, 100, 2400) +
                                   strato("P", 2, "e1008", 60, 0.04, 1, 30) + strato("S", 1, "e1008", 80, 0.04, 1, 30) +
                                   strato("S", 2, "e101", 200, 2.0, 100, 2400)),
                 QString());
    }
    void cleanup() {
        ReportKill(rtf);
        programma.reset();
    }

    void laFinestraSiApreDalComandoDiStampa() {
        CollegaStampaStrutture(programma->app, motore, rtf);
        QVERIFY(programma->app.Registro.Finestre.contains(QStringLiteral("frmUStpOpac")));
    }

    void sceltePredefiniteERangeDelleStrutture() {
        frmUStpOpac f(programma->app, motore, rtf);
        QVERIFY(f.optTutte->isChecked());
        QVERIFY(f.optParziale->isChecked());
        for (QCheckBox* c : f.chkStr) {
            QVERIFY(c->isChecked());
            QVERIFY(!c->isEnabled());
        }
        QVERIFY(f.chkMod[0]->isChecked());
        for (std::size_t i = 1; i < 8; ++i) QVERIFY(!f.chkMod[i]->isChecked());
        QCOMPARE(f.cboMese->currentIndex(), 3);
        QVERIFY(!f.optMeseMax->isEnabled());
        // Each range from the lowest to the highest number of its kind.
        QCOMPARE(f.txtStr[0]->Numero(), 1.0);
        QCOMPARE(f.txtStr[1]->Numero(), 1.0);
        // The selection: the kinds unchecked and free; a kind's range only with its box.
        f.optSelez->setChecked(true);
        for (QCheckBox* c : f.chkStr) {
            QVERIFY(!c->isChecked());
            QVERIFY(c->isEnabled());
        }
        QVERIFY(!f.txtStr[0]->isEnabled());
        f.chkStr[0]->setChecked(true);
        QVERIFY(f.txtStr[0]->isEnabled());
        QVERIFY(!f.txtStr[2]->isEnabled());
        // Module 3 gives the month choice; "Mese di" the list.
        f.chkMod[2]->setChecked(true);
        QVERIFY(f.optMeseMax->isEnabled());
        QVERIFY(!f.cboMese->isEnabled());
        f.optMeseSel->setChecked(true);
        QVERIFY(f.cboMese->isEnabled());
        QCOMPARE(f.Scelta().MeseGrafico, 3);
        f.optCompleta->setChecked(true);
        for (QCheckBox* c : f.chkMod) {
            QVERIFY(c->isChecked());
            QVERIFY(!c->isEnabled());
        }
    }

    void nienteDaStampareLasciaLaFinestraAperta() {
        frmUStpOpac f(programma->app, motore, rtf);
        f.optSelez->setChecked(true); // no kind chosen
        QCOMPARE(f.RtfPrint(), StampaStrutture::Esito::NienteDaStampare);
        QVERIFY(programma->ui.messaggi().contains(QStringLiteral("Niente da stampare.")));
    }

    // A job never saved has no folder: the report is proposed in the jobs folder, and written
    // where the user chose.
    void stampaPropostaNellaCartellaDeiLavori() {
        frmUStpOpac f(programma->app, motore, rtf);
        QTemporaryDir dir;
        const QString scelto = dir.filePath(QStringLiteral("strutture.rtf"));
        programma->ui.scegliFile(scelto);
        programma->app.AutoOpenWord = QStringLiteral("N");
        f.Stampa();
        const QList<ui::EventoUi> dialoghi = programma->ui.eventi(ui::EventoUi::DialogoSalva);
        QCOMPARE(dialoghi.size(), 1);
        const QString proposto = dialoghi.at(0).opzioni.nomeFile;
        QVERIFY2(proposto.startsWith(programma->app.PathLavori), qPrintable(proposto));
        QVERIFY2(proposto.endsWith(QStringLiteral(" - Strutture Opache.RTF")), qPrintable(proposto));
        QVERIFY(QFileInfo(scelto).size() > 0);
    }

    void reportCompletoLettoDaLibreOffice() {
        frmUStpOpac f(programma->app, motore, rtf);
        f.optCompleta->setChecked(true);
        QCOMPARE(f.RtfPrint(), StampaStrutture::Esito::Stampato);
        QFile file(rtf.PercorsoReport);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray rtfTesto = file.readAll();
        file.close();

        // The file as a reader takes it: ASCII only, one root group, after which only the
        // report engine's marker groups follow; every text escaped.
        QVERIFY(rtfTesto.startsWith("{\\rtf1"));
        int profondita = 0;
        qsizetype fine = -1;
        for (qsizetype i = 0; i < rtfTesto.size() && fine < 0; ++i) {
            const char c = rtfTesto[i];
            if (c == '\\') {
                ++i;
                continue;
            }
            if (c == '{') ++profondita;
            if (c == '}' && --profondita == 0) fine = i;
            QVERIFY(profondita >= 0);
        }
        QVERIFY(fine > 0);
        for (const char c : rtfTesto) QVERIFY2(static_cast<unsigned char>(c) < 128, "a byte above 127");
        QString resto = QString::fromLatin1(rtfTesto.mid(fine + 1));
        resto.remove(QRegularExpression(QStringLiteral("\\{\\\\\\*\\\\BvRptName [^{}]*\\}")));
        QVERIFY2(resto.trimmed().isEmpty(), qPrintable(resto.left(200)));
        QVERIFY(rtfTesto.contains("Parete nord \\{a\\} dell'atrio \\\\ citt\\'e0 \\'80 1"));
        // Pictures: M1 and S1 one each in modules 1 to 4 and twelve each in modules 6 and 7;
        // P1 (no check asked) one each in modules 1 and 2.
        QCOMPARE(rtfTesto.count("\\pngblip"), 28 + 28 + 2);

        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty()) QSKIP("LibreOffice (soffice) is not installed: the conversion to PDF is not checked");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString sorgente = dir.filePath(QStringLiteral("strutture.rtf"));
        QVERIFY(QFile::copy(rtf.PercorsoReport, sorgente));
        int codice = 0;
        Esegui(soffice,
               {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profilo"))).toString(),
                QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                dir.path(), sorgente},
               &codice);
        QCOMPARE(codice, 0);
        const QString pdf = dir.filePath(QStringLiteral("strutture.pdf"));
        QVERIFY(QFile::exists(pdf));
        const QString testo = Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        const QString semplice = QString(testo).simplified();
        if (qEnvironmentVariableIsSet("BV_TESTO_REPORT")) {
            QFile copia(qEnvironmentVariable("BV_TESTO_REPORT"));
            if (copia.open(QIODevice::WriteOnly)) copia.write(testo.toUtf8());
            QFile::copy(pdf, qEnvironmentVariable("BV_TESTO_REPORT") + QStringLiteral(".pdf"));
            QFile::copy(sorgente, qEnvironmentVariable("BV_TESTO_REPORT") + QStringLiteral(".rtf"));
        }
        // Names, with the accented letters and symbols as typed.
        for (const QString& atteso : {DescrizioneMuro, QStringLiteral("Pavimento su terreno"), QStringLiteral("Soffitto sotto tetto"),
                                      QStringLiteral("M1"), QStringLiteral("P1"), QStringLiteral("S1"),
                                      QStringLiteral("Temperatura interna [°C]"), QStringLiteral("Massa superficiale [kg/m²]"),
                                      QStringLiteral("Pavimento appoggiato su terreno")})
            QVERIFY2(semplice.contains(atteso), qPrintable(atteso));
        // U of the power set, by hand: wall 1 / (0.13 + 0.015/0.7 + 0.10/0.04 + 0.15/1.9 + 0.04)
        // = 0.361; ceiling 1 / (0.10 + 0.2/2.0 + 0.08/0.04 + 0.04) = 0.446 W/m2K.
        QVERIFY(semplice.contains(QStringLiteral("0,361")));
        QVERIFY(semplice.contains(QStringLiteral("0,446")));
        // Verdicts: the wall's interstitial check fails, the ceiling's passes.
        QVERIFY(semplice.contains(QStringLiteral("Verifica termoigrometrica: NEGATIVA")));
        QVERIFY(semplice.contains(QStringLiteral("Verifica termoigrometrica: POSITIVA")));
        QVERIFY(semplice.contains(QStringLiteral("Verifica termoigrometrica non richiesta")));
        QVERIFY(semplice.contains(QStringLiteral("Negativa")));
        // The month names and the drying state of the monthly table.
        QVERIFY(semplice.contains(QStringLiteral("Gennaio")));
        QVERIFY(!testo.contains(QStringLiteral("\\'")));
        const QString immagini = Esegui(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        int n = 0;
        for (const QString& r : immagini.split(QLatin1Char('\n')))
            if (r.simplified().split(QLatin1Char(' ')).value(2) == QLatin1String("image")) ++n;
        QCOMPARE(n, 58);
    }

    // Every page, read back through LibreOffice, carries its own number in the footer.
    void ogniPaginaPortaIlSuoNumero() {
        if (!test::StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler is not installed");
        frmUStpOpac f(programma->app, motore, rtf);
        f.optCompleta->setChecked(true);
        QCOMPARE(f.RtfPrint(), StampaStrutture::Esito::Stampato);
        QTemporaryDir dir;
        const QString documento = dir.filePath(QStringLiteral("strutture.rtf"));
        QVERIFY(QFile::copy(rtf.PercorsoReport, documento));
        QCOMPARE(test::ConvertiInPdf({documento}, dir.path()), QString());
        const QStringList pagine = test::PaginePdf(test::PdfDi(documento, dir.path()));
        QVERIFY(pagine.size() > 5);
        QStringList senzaNumero;
        for (int i = 0; i < pagine.size(); ++i)
            if (!pagine[i].contains(QRegularExpression(QStringLiteral("\\bPagina %1\\b").arg(i + 1)))) senzaNumero << QString::number(i + 1);
        QCOMPARE(senzaNumero.join(QStringLiteral(", ")), QString());
    }
};

QTEST_MAIN(StampaStruttureQTest)
#include "StampaStruttureQTest.moc"
