// The archive window on copies of the component archives exactly as the install ships them:
// every archive of the "Archivi" menu opens without a message; the materials list their
// families, an archive shipped without rows and the user's empty copy say why nothing is
// listed; no heading of their grids is cut.
#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/forms/frmArchivio.h"

#include "common/IntestazioniTagliate.h"
#include "platform/archivi/support/ArchiviProva.h"
#include "platform/ui/UiScriptata.h"

#include <QLabel>
#include <QTableWidget>
#include <QtTest>

using namespace bv;
using namespace bv::archivi;

class ArchiviInstallatiQTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_prova = std::make_unique<prova::CartelleProva>();
        QVERIFY(m_prova->valide());
        m_archivi = std::make_unique<BvArch20>(m_prova->cartelle());
        m_manager = std::make_unique<ArchivioComponenti>(*m_archivi);
        m_ui.pulisci();
    }
    void cleanup() {
        m_manager.reset();
        m_archivi.reset();
        m_prova.reset();
    }

    // The archives the menu shows, maker's copy: groups listed, or the reason shown.
    void makersArchivesOfTheMenu_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("righe"); // the install ships rows in it
        QTest::newRow("DITTE") << 0 << false;
        QTest::newRow("BRUC") << 2 << false;
        QTest::newRow("GEN") << 3 << false;
        QTest::newRow("ISOL") << 5 << false;
        QTest::newRow("REFR") << 8 << false;
        QTest::newRow("TUBZ") << 17 << false;
        QTest::newRow("PANN") << 21 << false;
        QTest::newRow("MATER") << ArchivioMateriali << true;
        QTest::newRow("STRUT") << ArchivioStrutture << false;
    }
    void makersArchivesOfTheMenu() {
        QFETCH(int, numero);
        QFETCH(bool, righe);
        frmArchivio f(*m_manager, numero, false, frmArchivio::Gestione, QString(), QString());
        f.show();
        QVERIFY2(m_ui.eventi().isEmpty(), qPrintable(m_ui.messaggi().join('|')));
        auto* gruppi = f.findChild<QTableWidget*>(QStringLiteral("grdGruppi"));
        auto* vuota = f.findChild<QLabel*>(QStringLiteral("lblVuota"));
        QVERIFY(gruppi && vuota);
        QCOMPARE(gruppi->rowCount() > 0, righe);
        QCOMPARE(vuota->isVisible(), !righe);
        if (!righe) QVERIFY2(vuota->text().startsWith(QStringLiteral("Archivio vuoto:")), qPrintable(vuota->text()));
        if (righe) QVERIFY(f.findChild<QTableWidget*>(QStringLiteral("grdRecord"))->rowCount() > 0);
        // Every heading of its grids whole.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QStringList tagliate = test::IntestazioniTagliate(&f);
        QVERIFY2(tagliate.isEmpty(), qPrintable(tagliate.join(QStringLiteral("; "))));
    }

    // The user's copy, empty at first: the window says how to fill it, the chooser where; a
    // group made in the window lists and the text goes.
    void emptyUserArchiveSaysHowToFillIt() {
        {
            frmArchivio scelta(*m_manager, ArchivioStrutture, true, frmArchivio::Scelta, QString(), QString());
            scelta.show();
            auto* vuota = scelta.findChild<QLabel*>(QStringLiteral("lblVuota"));
            QVERIFY(vuota->isVisible());
            QVERIFY(vuota->text().contains(QStringLiteral("Archivi Utente")));
        }
        frmArchivio f(*m_manager, ArchivioStrutture, true, frmArchivio::Gestione, QString(), QString());
        f.show();
        auto* vuota = f.findChild<QLabel*>(QStringLiteral("lblVuota"));
        QVERIFY(vuota->isVisible());
        QVERIFY(vuota->text().contains(QStringLiteral("\"Nuovo gruppo\"")));
        QCOMPARE(m_archivi->InsRec(ArchivioStrutture, 0, {0, 1, 2, 3, 6}, {1LL, QStringLiteral("Studio"), QStringLiteral("Pareti"), 1, 1}),
                 0);
        f.CaricaGruppi();
        QVERIFY(!vuota->isVisible());
        // A chooser for floors finds no group fit for it.
        frmArchivio pavimenti(*m_manager, ArchivioStrutture, true, frmArchivio::Scelta, QStringLiteral("@3@=2"), QString());
        pavimenti.show();
        QCOMPARE(pavimenti.findChild<QLabel*>(QStringLiteral("lblVuota"))->text(),
                 QStringLiteral("Nessun gruppo dell'archivio adatto a questa scelta."));
        QVERIFY(m_ui.eventi().isEmpty());
    }

private:
    ui::UiScriptata m_ui;
    std::unique_ptr<prova::CartelleProva> m_prova;
    std::unique_ptr<BvArch20> m_archivi;
    std::unique_ptr<ArchivioComponenti> m_manager;
};

QTEST_MAIN(ArchiviInstallatiQTest)
#include "ArchiviInstallatiQTest.moc"
