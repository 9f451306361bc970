// The calculation program made ready once at start: every letter's window, the plant and
// weighting windows as much as the zones window, answers F1 from the calculation program's own
// help pages, not from the building program's.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/forms/FinestraPonderazione.h"
#include "calc/forms/FinestraRendimenti.h"
#include "calc/forms/FinestraZone.h"
#include "calc/forms/LavoroFinestra.h"
#include "shell/clsBvMain.h"

#include <QDir>
#include <QtTest>

#include <functional>

using namespace bv;

class ProgrammaCalcoloQTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowOpensTheCalculationProgramsHelp() {
        const calc::ProgrammaCalcolo programma;
        const clsBvMain* impostazioni = calc::ProgrammaCalcolo::Impostazioni();
        QVERIFY(impostazioni);
        QCOMPARE(impostazioni->Titolo, QStringLiteral("Bv310 - Programma di calcolo"));
        test::LavoroCalcolo l;
        QVERIFY(l.aperto);
        db::Database libreria;
        using Crea = std::function<std::unique_ptr<QDialog>()>;
        const std::pair<const char*, Crea> finestre[] = {
            {"ZONE.htm", [&] { return std::make_unique<calc::FinestraZone>(l.job); }},
            {"RENDIMENTI.htm", [&] { return std::make_unique<calc::FinestraRendimenti>(l.job, libreria); }},
            {"PONDERAZIONE.htm", [&] { return std::make_unique<calc::FinestraPonderazione>(l.job); }},
        };
        // The test program has no help folder beside it: the answer names the folder looked in.
        const QString cartella = QDir::toNativeSeparators(impostazioni->PathHelp + QStringLiteral("Bv310"));
        for (const auto& [pagina, crea] : finestre) {
            const std::unique_ptr<QDialog> f = crea();
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            l.ui.pulisci();
            QTest::keyClick(f.get(), Qt::Key_F1);
            const QStringList messaggi = l.ui.messaggi();
            const QList<ui::EventoUi> guida = l.ui.eventi(ui::EventoUi::Guida);
            if (!guida.isEmpty()) {
                QCOMPARE(guida[0].testo, impostazioni->PathHelp + QStringLiteral("Bv310.chm"));
                QCOMPARE(guida[0].dettaglio, QString::fromLatin1(pagina));
            } else {
                QCOMPARE(messaggi.size(), 1);
                QVERIFY2(messaggi[0].contains(QString::fromLatin1(pagina)) && messaggi[0].contains(cartella), qPrintable(messaggi[0]));
            }
        }
    }
};

QTEST_MAIN(ProgrammaCalcoloQTest)
#include "ProgrammaCalcoloQTest.moc"
