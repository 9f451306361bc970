// The commands of the item editors' bar ("Esci", "Prec.", "Succ.", "Nuovo", "Duplica",
// "Annulla", "Help" and those an editor adds) read as commands: each drawn as a button, with a
// frame round it or its picture, in every window of the building program's walk
// (common/GiroFinestre.h) that shows the bar. The program is made as Bv410 makes it, on the
// staged install folder, with a new job open in its job window shown, on a 1366 x 768 screen.
#include "app/Bv410/ProgrammaBv410.h"
#include "common/AvvioInstallato.h"
#include "common/FinestraInstallata.h"
#include "common/Schermata.h"
#include "common/ChiudiLavoro.h"
#include "common/FinestraLavoroMostrata.h"
#include "common/GiroFinestre.h"
#include "common/PulsantiDisegnati.h"
#include "common/SchermoProva.h"
#include "platform/controls/ItemEditor.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "shell/forms/frmBvJob.h"

#include <QAction>
#include <QSet>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace bv;

class ComandiEditoriQTest : public QObject, private test::FinestraInstallata {
    Q_OBJECT
private:
    QStringList m_errori;
    QSet<QString> m_provati;

    // Every command of the editor's bar, as the window opens.
    void provaBarra(QWidget* finestra, const QString& nome) {
        auto* editore = qobject_cast<ItemEditor*>(finestra);
        if (!editore || !editore->tlbItem() || !editore->tlbItem()->isVisibleTo(editore)) return;
        QToolBar* barra = editore->tlbItem();
        test::Schermata(barra, nome);
        m_provati.insert(nome);
        for (QAction* a : barra->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            auto* p = qobject_cast<QToolButton*>(barra->widgetForAction(a));
            if (!p || !p->isVisible()) {
                m_errori << nome + QStringLiteral(": \"%1\" non mostrato sulla barra").arg(a->text());
                continue;
            }
            if (const QString difetto = test::NonPulsante(p); !difetto.isEmpty()) m_errori << nome + QStringLiteral(": ") + difetto;
        }
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
        AvviaFinestra(true);
    }
    void cleanupTestCase() { ChiudiFinestra(); }

    void everyCommandOfAnEditorsBarIsAButton() {
        frmRT_311 r(app, app.Rtf);
        ctrl::Lista lista;
        for (const test::FinestraGiro& finestra : test::FinestreBv410(app, *f, r, lista))
            test::ProvaFinestra(finestra.apri, [&](QWidget* w) { provaBarra(w, finestra.nome); });
        // The editors of the job's elements are among those walked.
        for (const char* nome : {"frmI21Str", "frmI24PontiT", "frmI26Ombre", "frmI30Piani"})
            QVERIFY2(m_provati.contains(QString::fromLatin1(nome)), nome);
        QVERIFY2(m_errori.isEmpty(), qPrintable(m_errori.join(QLatin1Char('\n'))));
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<ComandiEditoriQTest>(1366, 768, argc, argv); }

#include "ComandiEditoriQTest.moc"
