// One wall's hygrothermal verdict, wherever the program shows it: the wall list of the job
// window (its real list node, the row as the shipped layout fills it), page 7 of the report
// window, the structures table of the national report and of the Lombardia rule-4 report, the
// structures report, the recalculation's message and the structure editor opened on the wall
// from that list. The wall M1 of the verification job is computed by the program's
// recalculation of one structure, then read back; each wall gives one verdict everywhere, and a
// check not verifiable names the same missing input in each.
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "common/ChiudiLavoro.h"
#include "common/Modale.h"
#include "common/Schermata.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiElabora.h"
#include "envelope/forms/frmI21Str.h"
#include "envelope/forms/frmUStpOpac.h"
#include "envelope/modVTI.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "report/forms/frmChPag7.h"
#include "report/relazione/RelazioneLombardia.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/RisultatiZona.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/modRtfPublic.h"
#include "shell/forms/FunzioniLavoro.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "shell/forms/frmBvJob.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest>

#include <cctype>
#include <memory>

using namespace bv;

namespace {

const QString kDescrizione = QStringLiteral("Parete di prova");

// The text of an RTF file as a reader sees it, a table's cells separated by "|": the
// escaped characters decoded (the typographic apostrophe as "'"), control words and groups
// dropped.
QString TestoRtf(const QByteArray& rtf) {
    QString s;
    s.reserve(rtf.size());
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\r' || c == '\n') continue;
        if (c != '\\') {
            s += QLatin1Char(c);
            continue;
        }
        if (i + 1 >= rtf.size()) break;
        const char d = rtf[i + 1];
        if (d == '\'' && i + 3 < rtf.size()) {
            const int codice = QByteArray(rtf.constData() + i + 2, 2).toInt(nullptr, 16);
            s += codice == 0x92 ? QChar(u'\'') : QChar(codice); // Windows-1252 right quote: the apostrophe
            i += 3;
            continue;
        }
        if (d == '\\' || d == '{' || d == '}') {
            s += QLatin1Char(d);
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const QByteArray parola = rtf.mid(i + 1, j - i - 1);
        while (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) ++j;
        if (j < rtf.size() && rtf[j] == ' ') ++j;
        if (parola == "cell") s += QStringLiteral(" | ");
        else if (parola == "rquote" || parola == "lquote") s += QLatin1Char('\'');
        else if (parola == "par" || parola == "row" || parola == "line") s += QLatin1Char('\n');
        i = j - 1;
    }
    return s;
}

// The hygrothermal cell of the wall's row in the structures table ("M1 | Parete di prova | x |",
// x a verdict; the U tables give a number there).
QString CellaVti(const QString& testo) {
    static const QRegularExpression riga(QStringLiteral(
        "M1\\s*\\|\\s*Parete di prova\\s*\\|\\s*(Positiva|Negativa|Non verificabile[^|\\n]*?|NR\\*|-)\\s*\\|"));
    const QRegularExpressionMatch m = riga.match(testo);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<riga di M1 assente>");
}

QString LeggiFile(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return TestoRtf(f.readAll());
}

} // namespace

class VerdettoTermoigrometricoQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> programma;
    std::unique_ptr<frmBvJob> f;
    ModRtf rtf;
    modVTI motore;

    db::Database& Job() { return *f->Documento().Conn(); }
    QString Esegui(const QString& sql) { return db::EseguiScript(Job(), sql); }

private slots:
    void init() {
        programma = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavori = {}});
        QVERIFY2(programma->Pronto(), qPrintable(programma->Errore()));
        f = std::make_unique<frmBvJob>(programma->app);
        f->Termina = [](bool) {};
        f->MainActivate(QString());
        QVERIFY(f->Documento().Conn());
        programma->app.AutoOpenWord = QStringLiteral("N");
        CollegaElenchiStrutture(programma->app);
        CollegaEditoriStrutture(programma->app, motore);
    }
    void cleanup() {
        ReportKill(rtf);
        programma->app.Registro.IconaElenco = nullptr;
        programma->app.Registro.Editori.clear();
        if (f) test::ChiudiSenzaSalvare(*f);
        f.reset();
        programma.reset();
    }

    void everyViewGivesTheWallOneVerdict_data() {
        QTest::addColumn<QString>("muro");      // the columns of M1 (SET list)
        QTest::addColumn<QString>("strati");    // the layers, "mm lambda mu rho" each, innermost first
        QTest::addColumn<QString>("verdetto");  // "Positiva", "Negativa", "Non verificabile"
        QTest::addColumn<QString>("motivo");    // what a check not verifiable lacks
        // 250 mm of lambda 0.25 (U = 1 / (0.25 + 1.0 + 0.04) = 0.775): its inside surface factor
        // 1 - 0.775 x 0.25 = 0.81 is above the 0.68 that 55 % inside at 20 C asks in January
        // (1.7 C outside; surface at 80 %: 14.1 C), and the vapour of µ 5 leaves freely.
        const QString strati = QStringLiteral("250 0.25 5 1200");
        const QString base = QStringLiteral("TrasmNota=0, TipoTrasm='T', TempInterna=20, TempEsterna=-5, UmiditaRelAmm=80, "
                                            "TipoTeURest=0, ResSupInterna=0.25, ResSupEsterna=0.04, ");
        QTest::newRow("50 %") << base + QStringLiteral("AumentoUmid=1, UmiditaCost=50") << strati << "Positiva" << "";
        QTest::newRow("classe mancante") << base + QStringLiteral("AumentoUmid=0, ClasseConcVap=NULL") << strati
                                         << "Non verificabile" << "dati mancanti: Classe di concentrazione del vapore";
        // 80 % (85 % applied) behind a vapour-tight outer skin (10 mm, µ 100000): the surface
        // asks a factor above 1 (85 % inside against 80 % admissible), the vapour stops at the
        // skin and never dries out.
        QTest::newRow("80 % pelle stagna") << base + QStringLiteral("AumentoUmid=1, UmiditaCost=80")
                                           << strati + QStringLiteral(";10 0.2 100000 1200") << "Negativa"
                                           << "evaporazione incompleta, condensa superiore all'ammissibile, rischio di "
                                              "condensa superficiale";
        QTest::newRow("senza criterio") << base + QStringLiteral("AumentoUmid=NULL") << strati << "Non verificabile"
                                        << "dati mancanti: Criterio dell'umidit\u00e0 interna";
        const QString nota = QStringLiteral("TrasmNota=1, TipoTrasm='T', TempInterna=20, TempEsterna=-5, UmiditaRelAmm=80, "
                                            "TipoTeURest=0, ResSupInterna=0.25, ResSupEsterna=0.04, Upot_O=0.5, Uccr_O=0.5, "
                                            "Spessore=300, MassaAreica=250, ");
        QTest::newRow("trasmittanza nota") << nota + QStringLiteral("AumentoUmid=1, UmiditaCost=50") << QString()
                                           << "Non verificabile" << "trasmittanza nota, senza stratigrafia";
        QTest::newRow("trasmittanza nota senza umidita") << nota + QStringLiteral("AumentoUmid=NULL") << QString()
                                                         << "Non verificabile" << "trasmittanza nota, senza stratigrafia";
    }
    void everyViewGivesTheWallOneVerdict() {
        QFETCH(QString, muro);
        QFETCH(QString, strati);
        QFETCH(QString, verdetto);
        QFETCH(QString, motivo);
        const bool nonVerificabile = verdetto == QLatin1String("Non verificabile");
        const QString tabella = nonVerificabile ? verdetto + QStringLiteral(" (") + motivo + QLatin1Char(')') : verdetto;

        // The verification job; only M1 asks the check.
        QCOMPARE(test::ScriviLavoroVerifiche(Job()), QString());
        QCOMPARE(Esegui(QStringLiteral("UPDATE StrOpache SET ChkVTI=0; UPDATE StrOpache SET ChkVTI=1, Descr='%1', %2 "
                                       "WHERE TipoStr='M' AND NumStr=1; DELETE FROM StrStrati;")
                            .arg(kDescrizione, muro)),
                 QString());
        const long codice = static_cast<long>(db::LeggiNumero(Job(), "SELECT Codice FROM StrOpache WHERE TipoStr='M' AND NumStr=1"));
        int numero = 0;
        for (const QString& s : strati.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList v = s.split(QLatin1Char(' '));
            QCOMPARE(Esegui(QStringLiteral("INSERT INTO StrStrati (Codice, Strato, CodMateriale, Descr, Spessore, Conduttivita, "
                                           "Permeanza50, MassaVol, Maggiorazione, CodFamiglia, CapacitaTerm) VALUES "
                                           "(%1, %2, 'e501', 'Strato', %3, %4, %5, %6, 0, 0, 1)")
                                .arg(codice)
                                .arg(++numero)
                                .arg(v[0], v[1], v[2], v[3])),
                     QString());
        }
        f->Documento().LoadDB(clsBvDoc::SqlDatiGenerali());

        // The program computes and stores the wall, and says what it could not judge.
        VtiLoadClimaLavoro(Job(), nullptr, motore);
        QVERIFY(motore.VtiClimaImpostato());
        programma->ui.pulisci();
        const EsitoVtiElabora e = VtiElaboraStruttura(motore, true, Job(), codice, LeggiDatiLavoroVti(Job()), 3);
        QCOMPARE(e.Errore, QString());
        const bool senzaUmidita = nonVerificabile && motivo.startsWith(QLatin1String("dati mancanti"));
        QCOMPARE(programma->ui.mostrato(QStringLiteral("M1 (") + motivo + QLatin1Char(')')), senzaUmidita);

        // The wall list of the job window.
        f->Navigazione()->NodeClick(QStringLiteral("3.2.2-Pareti"));
        ctrl::Lista& lista = *f->lvwJob;
        const int vti = lista.IndiceColonna(QStringLiteral("VTI"));
        const int descr = lista.IndiceColonna(QStringLiteral("Descr"));
        QVERIFY(vti > 0 && descr > 0);
        int riga = -1;
        for (int r = 0; r < lista.ContaElementi(); ++r)
            if (lista.Testo(r, descr) == kDescrizione) riga = r;
        QVERIFY(riga >= 0);
        const QString suggerimento = lista.Suggerimento(riga, vti);
        if (qEnvironmentVariableIsSet("BV_SCHERMATE")) {
            // Wide enough to show the column "VTI" beside the descriptions.
            f->resize(1300, 600);
            test::Schermata(f.get(), QStringLiteral("lista ") + QString::fromUtf8(QTest::currentDataTag()));
        }
        if (verdetto == QLatin1String("Positiva")) {
            QCOMPARE(lista.Icona(riga, vti), QStringLiteral("Verde"));
            QCOMPARE(suggerimento, QStringLiteral("Verifica termoigrometrica positiva"));
        } else if (verdetto == QLatin1String("Negativa")) {
            QCOMPARE(lista.Icona(riga, vti), QStringLiteral("Rosso"));
            QCOMPARE(suggerimento, QStringLiteral("Verifica termoigrometrica negativa: ") + motivo);
        } else {
            QCOMPARE(lista.Icona(riga, vti), QStringLiteral("Giallo"));
            QCOMPARE(suggerimento, QStringLiteral("Verifica termoigrometrica non verificabile: ") + motivo);
        }

        // The structure editor, opened on the wall from the list as the job window opens it,
        // on its results tab: the check asked, its verdict field in the words of the editor
        // ("POSITIVO", "NEGATIVO", "Non verificabile (reason)") on the list icon's colour, and
        // the list's tooltip. Nothing is changed by opening it.
        struct VistaEditore {
            bool aperto = false, richiesta = false, visibile = false, modificato = true;
            QString testo, suggerimento;
            QColor sfondo;
        } editore;
        lista.SelezionaElemento(riga);
        test::QuandoModale([&](QWidget* w) {
            auto* finestra = qobject_cast<frmI21Str*>(w);
            if (!finestra) return w->close(), void();
            editore.aperto = true;
            finestra->tabMain->setCurrentIndex(SchedeStruttura::Risultati);
            const campi::ubvText* campo = finestra->txtForm[CampiStruttura::EsitoVerifica];
            editore.richiesta = finestra->chkForm[CaselleStruttura::VerificaVti]->isChecked();
            editore.visibile = campo->isVisible();
            editore.testo = campo->Text();
            editore.suggerimento = campo->toolTip();
            editore.sfondo = campo->Editor()->palette().color(QPalette::Base);
            editore.modificato = finestra->Updated();
            test::Schermata(finestra, QStringLiteral("editore ") + QString::fromUtf8(QTest::currentDataTag()));
            finestra->Pulsante(QStringLiteral("Exit"))->trigger();
        });
        EseguiFunzione(programma->app, QStringLiteral("UpdWall"), f.get());
        QVERIFY(editore.aperto);
        QVERIFY(editore.richiesta);
        QVERIFY(editore.visibile);
        QVERIFY(!editore.modificato);
        QCOMPARE(editore.suggerimento, suggerimento);
        if (verdetto == QLatin1String("Positiva")) {
            QCOMPARE(editore.testo, QStringLiteral("POSITIVO"));
            QCOMPARE(editore.sfondo, QColor(0, 255, 0));
        } else if (verdetto == QLatin1String("Negativa")) {
            QCOMPARE(editore.testo, QStringLiteral("NEGATIVO"));
            QCOMPARE(editore.sfondo, QColor(255, 0, 0));
        } else {
            QCOMPARE(editore.testo, tabella);
            QCOMPARE(editore.sfondo, QColor(255, 255, 0));
        }

        // Page 7: the zone's hygrothermal check, which only M1 asks.
        SessioneRelazione s(programma->app, rtf);
        s.Carica();
        {
            frmChPag7 pagina(s, nullptr);
            pagina.ShowZona(1);
            QVERIFY(pagina.Risultati().abilitate[RigaIgrometrica]);
            pagina.resize(900, 700);
            test::Schermata(&pagina, QStringLiteral("pagina7 ") + QString::fromUtf8(QTest::currentDataTag()));
            QCOMPARE(pagina.txtSem(RigaIgrometrica)->text(), verdetto);
            const QLabel* perche = pagina.findChild<QLabel*>(QStringLiteral("lblMotivo%1").arg(int(RigaIgrometrica)));
            QVERIFY(perche);
            if (nonVerificabile)
                QVERIFY2(perche->text().contains(QLatin1Char('(') + motivo + QLatin1Char(')')), qPrintable(perche->text()));
        }

        // The structures table of the national report.
        QVERIFY(ScriviRelazione311(s, QDir(programma->app.PathArchBV).filePath(CartellaRptRT())));
        if (const QString cartella = qEnvironmentVariable("BV_SCHERMATE"); !cartella.isEmpty())
            QFile::copy(rtf.PercorsoReport, cartella + QStringLiteral("/relazione_%1.rtf").arg(QTest::currentDataTag()).replace(' ', '_'));
        QCOMPARE(CellaVti(LeggiFile(rtf.PercorsoReport)), tabella);
        ReportKill(rtf);

        // The same of the Lombardia report under rule 4 (DGR 8/8745).
        QCOMPARE(Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=4")), QString());
        f->Documento().LoadDB(clsBvDoc::SqlDatiGenerali());
        s.Carica();
        QVERIFY(ScriviRelazioneLomb(s, QDir(programma->app.PathArchBV).filePath(CartellaRptRT_R03())));
        QCOMPARE(CellaVti(LeggiFile(rtf.PercorsoReport)), tabella);
        ReportKill(rtf);

        // The structures report, which computes the wall again.
        frmUStpOpac stampa(programma->app, motore, rtf);
        QCOMPARE(stampa.RtfPrint(), StampaStrutture::Esito::Stampato);
        const QString strutture = LeggiFile(rtf.PercorsoReport);
        const QString atteso = QStringLiteral("Verifica termoigrometrica: ") + (nonVerificabile ? tabella : verdetto.toUpper());
        QVERIFY2(strutture.contains(atteso), qPrintable(atteso + QStringLiteral(" missing in\n") + strutture.right(4000)));
    }
};

QTEST_MAIN(VerdettoTermoigrometricoQTest)
#include "VerdettoTermoigrometricoQTest.moc"
