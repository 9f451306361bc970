// F1 in every window of the building program (common/GiroFinestre.h), pressed in the control
// that has the focus, as a user does: one page of the install's help opens, the window's own
// or the program's index, never "Pagina della guida non disponibile", never nothing, and the
// window stays open; a window given a topic of its own opens it; the report's record editors
// open the report window's page. The options window alone opens none (its keys do only what
// its controls do). Every window class of the program's sources is met on the walk. The
// program is made as Bv410 makes it, on the staged install folder, with a new job open in its
// job window shown.
#include "app/Bv410/ProgrammaBv410.h"
#include "common/FinestraLavoroMostrata.h"
#include "common/AvvioInstallato.h"
#include "common/FinestraInstallata.h"
#include "common/ChiudiLavoro.h"
#include "common/GiroFinestre.h"
#include "common/SchermoProva.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "shell/forms/frmBvJob.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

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

// The help topics the windows carry (the help file, then the topic; a code n of a data dialog
// is the topic "4_" + its first character + ".htm#PAR4" + n).
const QHash<QString, QString>& ArgomentiAttesi() {
    static const QHash<QString, QString> argomenti{
        {QStringLiteral("frmArchivi"), QStringLiteral("Bv410.chm ARCHIVI.htm#PAR51")},
        {QStringLiteral("frmI21Str"), QStringLiteral("Bv410.chm 4_3.htm#PAR431")},
        {QStringLiteral("frmI24PontiT"), QStringLiteral("Bv410.chm 4_4.htm#PAR441")},
        {QStringLiteral("frmI26Ombre"), QStringLiteral("Bv410.chm 4_6.htm#PAR461")},
        {QStringLiteral("frmI30Piani"), QStringLiteral("Bv420.chm USO_DEL_PROGRAMMA.htm#PAR4112")},
        {QStringLiteral("frmIRTGeneratore"), QStringLiteral("Bv410.chm 4_15.htm")},
        {QStringLiteral("frmQDist"), QStringLiteral("Bv410.chm 4_12.htm#PAR4_12_DISTR_ANALITICO")},
        {QStringLiteral("frmS00DefLoc"), QStringLiteral("Bv410.chm 4_2.htm#PAR422")},
        {QStringLiteral("frmSRTZone"), QStringLiteral("Bv410.chm 4_2.htm#PAR422")},
        {QStringLiteral("frmS00Esposiz"), QStringLiteral("Bv410.chm 4_2.htm#PAR42")},
        {QStringLiteral("frmS00MaggCond"), QStringLiteral("Bv410.chm 4_2.htm#PAR42")},
        {QStringLiteral("frmS00Ric10339"), QStringLiteral("Bv410.chm 4_2.htm#PAR42")},
        {QStringLiteral("frmS10CatDpr412"), QStringLiteral("Bv410.chm 4_2.htm#PAR42")},
        {QStringLiteral("frmS10DatiClima"), QStringLiteral("Bv410.chm 4_2.htm#PAR421")},
        {QStringLiteral("frmS21StrLav"), QStringLiteral("Bv410.chm 4_3.htm#PAR434")},
        {QStringLiteral("frmS24PontiFile"), QStringLiteral("Bv410.chm 4_4.htm#PAR442")},
        {QStringLiteral("frmS30Piani"), QStringLiteral("Bv410.chm 4_1.htm#PAR41")},
        {QStringLiteral("frmSRTStpAtt"), QStringLiteral("Bv410.chm 4_3.htm#PAR43")},
        {QStringLiteral("frmUStpOpac"), QStringLiteral("Bv410.chm 4_3.htm#PAR435")},
        {QStringLiteral("frmV21StrGraph"), QStringLiteral("Bv410.chm 4_3.htm#PAR433")},
    };
    return argomenti;
}

} // namespace

class GuidaOgniFinestraQTest : public QObject, private test::FinestraInstallata {
    Q_OBJECT
private:
    QStringList m_errori;
    QSet<QString> m_classi;

    // F1 in the window: one page of the install's help (none in the options window), no
    // message, the window still shown.
    void premiF1(QWidget* finestra, const QString& nome) {
        // A window is known by its class, or by the name it is walked under (a class that
        // declares no meta-object of its own reads as its base).
        m_classi.insert(test::ClasseFinestra(finestra));
        m_classi.insert(nome);
        ui.pulisci();
        finestra->activateWindow();
        QWidget* campo = ControlloAttivo(finestra);
        QTest::keyClick(campo, Qt::Key_F1);
        const auto guide = ui.eventi(ui::EventoUi::Guida);
        const int attese = test::ClasseFinestra(finestra) == QLatin1String("frmUBvOptions") ? 0 : 1;
        if (!ui.messaggi().isEmpty()) m_errori << nome + QStringLiteral(": ") + ui.messaggi().join(QLatin1Char('|'));
        else if (guide.size() != attese) m_errori << nome + QStringLiteral(": %1 pagine aperte").arg(guide.size());
        else if (attese == 1 && ui::RisolviGuida(guide[0].testo, guide[0].dettaglio).pagina.isEmpty())
            m_errori << nome + QStringLiteral(": ") + guide[0].testo + QStringLiteral(" ") + guide[0].dettaglio;
        if (!finestra->isVisible()) m_errori << nome + QStringLiteral(": chiusa da F1");
        // The record editors of the report's lists open the report window's help, at the page
        // they were opened from (the report window shows none here: its general topic).
        if (EditoriRelazione().contains(nome) && guide.size() == 1 && guide[0].dettaglio != QLatin1String("4_15.htm"))
            m_errori << nome + QStringLiteral(": ") + guide[0].dettaglio + QStringLiteral(", non la guida della relazione");
        // A window given a topic of its own opens it, in its help file.
        if (const auto atteso = ArgomentiAttesi().constFind(nome); atteso != ArgomentiAttesi().cend() && guide.size() == 1) {
            const QString trovato = QFileInfo(guide[0].testo).fileName() + QLatin1Char(' ') + guide[0].dettaglio;
            if (trovato != *atteso) m_errori << nome + QStringLiteral(": ") + trovato + QStringLiteral(", atteso ") + *atteso;
        }
        ui.pulisci();
    }

private slots:
    void initTestCase() {
        // As the program's start installs it.
        ui::InstallaGuidaFinestre([this] { return app.PathHelp + app.FileHelp; });
        AvviaFinestra();
    }
    void cleanupTestCase() { ChiudiFinestra(); }

    void f1InEveryWindow() {
        m_errori.clear();
        premiF1(f.get(), QStringLiteral("frmBvJob"));
        frmRT_311 r(app, app.Rtf);
        ctrl::Lista lista;
        for (const test::FinestraGiro& finestra : test::FinestreBv410(app, *f, r, lista)) {
            if (!test::ProvaFinestra(finestra.apri, [&](QWidget* w) { premiF1(w, finestra.nome); }))
                m_errori << finestra.nome + QStringLiteral(": finestra non aperta");
        }
        QVERIFY2(m_errori.isEmpty(), qPrintable(m_errori.join(QLatin1Char('\n'))));

        // Every window class of the sources was among them.
        const QSet<QString> classi = test::ClassiFinestre(qEnvironmentVariable("BV_SOURCE_DIR") + QStringLiteral("/src"), test::Programma::Bv410);
        QVERIFY(classi.contains(QStringLiteral("frmArchivio")));
        QStringList mancanti = (classi - m_classi).values();
        mancanti.sort();
        QVERIFY2(mancanti.isEmpty(), qPrintable(QStringLiteral("finestre non percorse: ") + mancanti.join(QStringLiteral(", "))));
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<GuidaOgniFinestraQTest>(1366, 768, argc, argv); }

#include "GuidaOgniFinestraQTest.moc"
