// The plant window on a job as the system makes it (the shipped master), on a job with two
// zones and on one of hundreds: the pages it builds, what it reads, what it writes, the numbers
// it refuses, the refusals of "Calcola" leading to their items, and "Calcola" stopped.

#include "calc/ImpiantoRendimenti.h"
#include "calc/bilancio/SqlLavoroBilancio.h"
#include "calc/forms/FinestraLocali.h"
#include "calc/forms/FinestraRendimenti.h"
#include "calc/forms/FinestraSerramenti.h"
#include "calc/forms/FinestraZone.h"
#include "platform/campi/ubvText.h"
#include "calc/forms/LavoroCalcoloProva.h"

#include "common/SchermoProva.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Transazione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QThread>
#include <QPushButton>
#include <QScreen>
#include <QSemaphore>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace bv;
using bv::calc::FinestraRendimenti;
using bv::calc::OggettoRifiuto;

class FinestraRendimentiQTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::LavoroCalcolo> l;
    db::Database libreria;

    QVariant Valore(const QString& sql) { return l->Valore(sql); }
    void Esegui(const char* sql) { QCOMPARE(l->Esegui(QString::fromUtf8(sql)), QString()); }
    static QLineEdit* Testo(FinestraRendimenti& f, long id, const char* colonna) {
        return qobject_cast<QLineEdit*>(f.Campo(id, QString::fromLatin1(colonna)));
    }
    static QComboBox* Scelta(FinestraRendimenti& f, long id, const char* colonna) {
        return qobject_cast<QComboBox*>(f.Campo(id, QString::fromLatin1(colonna)));
    }
    // The plant as the job stores it: the settings and every row of the plant tables.
    QString ImpiantoScritto() {
        QStringList out;
        for (const char* sql : {"SELECT RENDIMENTI_PER, ACS_CENTR FROM Calcoli", "SELECT * FROM Rendimenti ORDER BY ID_ZONA",
                                "SELECT * FROM Caldaia ORDER BY ID_ZONA", "SELECT * FROM Aria_Calda ORDER BY ID_ZONA",
                                "SELECT * FROM Pompa_Calore ORDER BY ID_ZONA"}) {
            const QList<QVariantList> colonne = db::LeggiRighe(db::Istruzione(QString::fromLatin1(sql)), l->job);
            for (qsizetype r = 0; !colonne.isEmpty() && r < colonne[0].size(); ++r) {
                QStringList riga;
                for (const QVariantList& c : colonne) riga << (c[r].isNull() ? QStringLiteral("Null") : c[r].toString());
                out << QString::fromLatin1(sql).section(QLatin1Char(' '), 3, 3) + QLatin1Char(':') + riga.join(QLatin1Char('|'));
            }
        }
        return out.join(QLatin1Char('\n'));
    }
    static QComboBox* TipoImpianto(FinestraRendimenti& f) {
        for (QComboBox* c : f.findChildren<QComboBox*>())
            if (c->count() == 2 && c->itemText(0) == QStringLiteral("Unico per l'edificio")) return c;
        return nullptr;
    }
    void DueZone() {
        for (const char* sql : {"INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE) VALUES (3, 1, 'Giorno')",
                                "INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE) VALUES (5, 2, 'Notte')",
                                "INSERT INTO Rendimenti (ID_ZONA, FabbGG) VALUES (3, 120)"})
            Esegui(sql);
    }

private slots:
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        QVERIFY(l->aperto);
        QCOMPARE(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    }
    void cleanup() {
        l.reset();
        libreria.Chiudi();
    }

    // A new job: one page, the building's plant, with nothing typed; it fits the small screen.
    void newJobShowsTheBuildingPlantEmpty() {
        FinestraRendimenti f(l->job, libreria);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(f.frameGeometry().width() <= 1366 && f.frameGeometry().height() <= 728, "larger than 1366x728");
        QVERIFY(schermo.contains(f.frameGeometry()));
        QCOMPARE(f.Pagine()->count(), 1);
        QCOMPARE(f.Pagine()->item(0)->text(), QStringLiteral("Edificio"));
        for (const char* c : {"ETA_E", "ETA_C", "ETA_D", "PN", "ETAU_100_CAL", "ETAU_30_CAL", "ETA_SEN"}) {
            QVERIFY2(Testo(f, 0, c), c);
            QCOMPARE(Testo(f, 0, c)->text(), QString());
        }
        QCOMPARE(Scelta(f, 0, "GEN_SCELTO")->currentText(), QString());
        // The shipped library's fuels and electricity.
        QComboBox* comb = Scelta(f, 0, "TIPO_COMBU");
        QVERIFY(comb->findText(QStringLiteral("Gasolio")) > 0);
        QVERIFY(comb->findText(QStringLiteral("Energia elettrica")) > 0);
        // Tab walks the fields from the first.
        Testo(f, 0, "ETA_E")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Campo(0, QStringLiteral("EmissPompaW")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Campo(0, QStringLiteral("ETA_C")));
    }

    // The window opens with the keyboard in the first field of the plant shown, its value
    // selected: what is typed replaces it (85 becomes 90, not 8590).
    void opensWithTheKeyboardInTheFirstField() {
        Esegui("UPDATE Rendimenti SET ETA_E=85 WHERE ID_ZONA=0");
        FinestraRendimenti f(l->job, libreria);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTRY_COMPARE(QApplication::focusWidget(), f.Campo(0, QStringLiteral("ETA_E")));
        QCOMPARE(Testo(f, 0, "ETA_E")->selectedText(), QStringLiteral("85"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("90"));
        QCOMPARE(Testo(f, 0, "ETA_E")->text(), QStringLiteral("90"));
    }

    // The national intervention of the plant (DL192Appl), which the reports' national checks
    // follow: chosen in the window and stored as its code (7, "Sostituzione generatore"); left
    // empty it stays Null (no choice made). A code the list does not offer, read from the job
    // (27: a generator replacement, by its last digit), is shown by its text and kept when
    // other fields are saved.
    void theNationalInterventionIsChosenInThePlant() {
        DueZone();
        {
            FinestraRendimenti f(l->job, libreria);
            QComboBox* c = Scelta(f, 0, "DL192Appl");
            QVERIFY(c);
            QCOMPARE(c->currentText(), QString());
            QCOMPARE(c->count(), 9);
            c->setCurrentIndex(c->findText(QStringLiteral("Sostituzione generatore")));
            QVERIFY(f.Salva().isEmpty());
        }
        QCOMPARE(Valore(QStringLiteral("SELECT DL192Appl FROM Rendimenti WHERE ID_ZONA=0")).toInt(), 7);
        // One plant for the building: its intervention is each zone's too.
        QCOMPARE(Valore(QStringLiteral("SELECT COUNT(*) FROM Rendimenti WHERE ID_ZONA>0 AND DL192Appl=7")).toInt(),
                 Valore(QStringLiteral("SELECT COUNT(*) FROM Rendimenti WHERE ID_ZONA>0")).toInt());
        QVERIFY(Valore(QStringLiteral("SELECT COUNT(*) FROM Rendimenti WHERE ID_ZONA>0")).toInt() >= 1);
        Esegui("UPDATE Rendimenti SET DL192Appl=27 WHERE ID_ZONA=0");
        {
            FinestraRendimenti f(l->job, libreria);
            QCOMPARE(Scelta(f, 0, "DL192Appl")->currentText(), QStringLiteral("Sostituzione generatore"));
            Testo(f, 0, "ETA_E")->setText(QStringLiteral("90"));
            QVERIFY(f.Salva().isEmpty());
        }
        QCOMPARE(Valore(QStringLiteral("SELECT DL192Appl FROM Rendimenti WHERE ID_ZONA=0")).toInt(), 27);
        QCOMPARE(Valore(QStringLiteral("SELECT ETA_E FROM Rendimenti WHERE ID_ZONA=0")).toDouble(), 90.0);
        {
            FinestraRendimenti f(l->job, libreria);
            Scelta(f, 0, "DL192Appl")->setCurrentIndex(0);
            QVERIFY(f.Salva().isEmpty());
        }
        QVERIFY(Valore(QStringLiteral("SELECT DL192Appl FROM Rendimenti WHERE ID_ZONA=0")).isNull());
    }

    // Typed values land in their rows: the plant's, the boiler's fuel, the heat pump's COP;
    // what was not touched stays as it was (Null).
    void typedFieldsLandInTheJob() {
        {
            FinestraRendimenti f(l->job, libreria);
            Testo(f, 0, "ETA_E")->setText(QStringLiteral("95,5"));
            Testo(f, 0, "PN")->setText(QStringLiteral("24"));
            Testo(f, 0, "EmissPompaW")->setText(QStringLiteral("40"));
            Scelta(f, 0, "GEN_SCELTO")->setCurrentIndex(Scelta(f, 0, "GEN_SCELTO")->findText(QStringLiteral("Caldaia a condensazione")));
            Scelta(f, 0, "TIPO_COMBU")->setCurrentIndex(Scelta(f, 0, "TIPO_COMBU")->findText(QStringLiteral("GPL")));
            qobject_cast<QCheckBox*>(f.Campo(0, QStringLiteral("GEN_CON_ACS")))->setChecked(true);
            QCOMPARE(f.Salva(), QString());
        }
        QCOMPARE(Valore(QStringLiteral("SELECT ETA_E FROM Rendimenti WHERE ID_ZONA=0")).toDouble(), 95.5);
        QCOMPARE(Valore(QStringLiteral("SELECT PN FROM Rendimenti WHERE ID_ZONA=0")).toDouble(), 24.0);
        QCOMPARE(Valore(QStringLiteral("SELECT EmissPompaW FROM Rendimenti WHERE ID_ZONA=0")).toInt(), 40);
        QCOMPARE(Valore(QStringLiteral("SELECT GEN_SCELTO FROM Rendimenti WHERE ID_ZONA=0")).toInt(), 5);
        QCOMPARE(Valore(QStringLiteral("SELECT GEN_CON_ACS FROM Rendimenti WHERE ID_ZONA=0")).toInt(), -1);
        QCOMPARE(Valore(QStringLiteral("SELECT TIPO_COMBU FROM Caldaia WHERE ID_ZONA=0")).toInt(), 4);
        QVERIFY(Valore(QStringLiteral("SELECT ETA_C FROM Rendimenti WHERE ID_ZONA=0")).isNull());

        // Read again as stored; a heat pump's fuel and COP go to its own row.
        FinestraRendimenti f(l->job, libreria);
        QCOMPARE(Testo(f, 0, "ETA_E")->text(), QStringLiteral("95,5"));
        QCOMPARE(Scelta(f, 0, "TIPO_COMBU")->currentText(), QStringLiteral("GPL"));
        QVERIFY(!f.Campo(0, QStringLiteral("COPE"))->isEnabled());
        Scelta(f, 0, "GEN_SCELTO")->setCurrentIndex(Scelta(f, 0, "GEN_SCELTO")->findText(QStringLiteral("Pompa di calore")));
        QVERIFY(f.Campo(0, QStringLiteral("COPE"))->isEnabled());
        QCOMPARE(Scelta(f, 0, "TIPO_COMBU")->currentText(), QString());  // the heat pump's row holds none
        Testo(f, 0, "COPE")->setText(QStringLiteral("3,2"));
        Scelta(f, 0, "TIPO_COMBU")->setCurrentIndex(Scelta(f, 0, "TIPO_COMBU")->findText(QStringLiteral("Energia elettrica")));
        QCOMPARE(f.Salva(), QString());
        QCOMPARE(Valore(QStringLiteral("SELECT COPE FROM Pompa_Calore WHERE ID_ZONA=0")).toDouble(), 3.2);
        QCOMPARE(Valore(QStringLiteral("SELECT TIPO_COMBU FROM Pompa_Calore WHERE ID_ZONA=0")).toInt(), 8);
        QCOMPARE(Valore(QStringLiteral("SELECT TIPO_COMBU FROM Caldaia WHERE ID_ZONA=0")).toInt(), 4);
        // Emptying a field stores Null, not 0.
        Testo(f, 0, "PN")->clear();
        QCOMPARE(f.Salva(), QString());
        QVERIFY(Valore(QStringLiteral("SELECT PN FROM Rendimenti WHERE ID_ZONA=0")).isNull());
    }

    // A text that is no number, or a negative one, is refused and nothing is written.
    void badNumbersWriteNothing() {
        FinestraRendimenti f(l->job, libreria);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        Testo(f, 0, "ETA_C")->setText(QStringLiteral("97"));
        for (const char* testo : {"novanta", "-5"}) {
            Testo(f, 0, "ETA_D")->setText(QString::fromLatin1(testo));
            QVERIFY(!f.Salva().isEmpty());
            QVERIFY(Valore(QStringLiteral("SELECT ETA_C FROM Rendimenti WHERE ID_ZONA=0")).isNull());
            QCOMPARE(QApplication::focusWidget(), f.Campo(0, QStringLiteral("ETA_D")));
        }
    }

    // The plant writes are one transaction: a write refused after others keeps none of them,
    // and a field emptied is written as Null.
    void aRefusedWriteKeepsNothing() {
        using namespace bv::calc;
        const DefinizioneCampo* emissione = nullptr;
        const DefinizioneCampo* combustibile = nullptr;
        for (const GruppoImpianto& g : GruppiRiscaldamento())
            for (const DefinizioneCampo& d : g.campi) {
                if (QByteArray(d.colonna) == "ETA_E") emissione = &d;
                if (d.tabella == TabellaImpianto::Generatore) combustibile = &d;
            }
        QVERIFY(emissione && combustibile);
        Esegui("UPDATE Rendimenti SET ETA_E=85 WHERE ID_ZONA=0");
        Esegui("CREATE TRIGGER NoAriaCalda BEFORE UPDATE ON Aria_Calda BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
        const QString errore = SalvaImpianto(l->job, true, true, {{0, emissione, 2, 90.0}, {0, combustibile, 2, 1.0}});
        QVERIFY2(errore.contains(QStringLiteral("rifiutato")), qPrintable(errore));
        QCOMPARE(Valore(QStringLiteral("SELECT ETA_E FROM Rendimenti WHERE ID_ZONA=0")).toDouble(), 85.0);
        QVERIFY(!LeggiImpostazioniImpianto(l->job).perZona);
        QVERIFY(!LeggiImpostazioniImpianto(l->job).acsCentr);
        Esegui("DROP TRIGGER NoAriaCalda");
        QCOMPARE(SalvaImpianto(l->job, std::nullopt, std::nullopt, {{0, emissione, 1, std::nullopt}}), QString());
        QVERIFY(Valore(QStringLiteral("SELECT ETA_E FROM Rendimenti WHERE ID_ZONA=0")).isNull());
        QVERIFY(!ValoreImpianto(l->job, *emissione, 1, 0));
    }

    // Zones: with one plant, each zone has its hot-water page; with a plant per zone each has
    // the whole plant and the building's page goes. A zone without its plant row gets one.
    void zonePagesFollowThePlantSetting() {
        DueZone();
        FinestraRendimenti f(l->job, libreria);
        QCOMPARE(f.Pagine()->count(), 3);
        QCOMPARE(f.Pagine()->item(1)->text(), QStringLiteral("Zona 1 - Giorno"));
        QCOMPARE(f.Pagine()->item(2)->text(), QStringLiteral("Zona 2 - Notte"));
        QCOMPARE(Testo(f, 3, "FabbGG")->text(), QStringLiteral("120"));
        // The zone's water heater efficiency was never typed: empty, not "0".
        QVERIFY(Testo(f, 3, "RendConv"));
        QCOMPARE(Testo(f, 3, "RendConv")->text(), QString());
        QVERIFY(!f.Campo(3, QStringLiteral("ETA_E")));
        Testo(f, 5, "FabbGG")->setText(QStringLiteral("80"));
        QCOMPARE(f.Salva(), QString());
        QCOMPARE(Valore(QStringLiteral("SELECT FabbGG FROM Rendimenti WHERE ID_ZONA=5")).toInt(), 80);

        Esegui("UPDATE Calcoli SET RENDIMENTI_PER=1, ACS_CENTR=0");
        f.Carica();
        QCOMPARE(f.Pagine()->count(), 2);
        QVERIFY(f.Campo(3, QStringLiteral("ETA_E")));
        QVERIFY(f.Campo(3, QStringLiteral("FabbGG")));
        QCOMPARE(f.PaginaDi(0), -1);

        Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=1");
        f.Carica();
        QCOMPARE(f.Pagine()->count(), 4);
        QVERIFY(f.Campo(-1, QStringLiteral("RendConv")));
    }

    // The plant kind is chosen like any other field: the pages follow it at once, what was
    // typed on them stays (a page that goes keeps its values for when it comes back), and
    // the job is written by "OK" alone; "Annulla" leaves it as it was before the window opened.
    void thePlantKindIsWrittenByOkAndUndoneByAnnulla() {
        DueZone();
        const QString prima = ImpiantoScritto();
        for (const bool conferma : {false, true}) {
            FinestraRendimenti f(l->job, libreria);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QComboBox* tipo = TipoImpianto(f);
            QVERIFY(tipo);
            Testo(f, 0, "ETA_E")->setText(QStringLiteral("91"));
            Testo(f, 5, "FabbGG")->setText(QStringLiteral("80"));

            tipo->setFocus();
            QTest::keyClick(tipo, Qt::Key_Down);
            QCOMPARE(tipo->currentText(), QStringLiteral("Uno per ogni zona"));
            QCOMPARE(f.Pagine()->count(), 2);
            QCOMPARE(f.PaginaDi(0), -1);
            QVERIFY(f.Campo(3, QStringLiteral("ETA_E")));
            QCOMPARE(Testo(f, 5, "FabbGG")->text(), QStringLiteral("80"));
            QCOMPARE(ImpiantoScritto(), prima);
            // Back to one plant and again one per zone: the building's page shows what was typed.
            QTest::keyClick(tipo, Qt::Key_Up);
            QCOMPARE(f.Pagine()->count(), 3);
            QCOMPARE(Testo(f, 0, "ETA_E")->text(), QStringLiteral("91"));
            QTest::keyClick(tipo, Qt::Key_Down);
            QCOMPARE(f.Pagine()->count(), 2);
            Testo(f, 3, "ETA_E")->setText(QStringLiteral("90"));
            QCOMPARE(Testo(f, 5, "FabbGG")->text(), QStringLiteral("80"));
            QCOMPARE(ImpiantoScritto(), prima);
            QVERIFY(f.Modificato());

            auto* pulsanti = f.findChild<QDialogButtonBox*>();
            QVERIFY(pulsanti);
            if (!conferma) {
                // "Annulla", and no to saving: the job as it was.
                l->ui.rispondi(ui::No);
                pulsanti->button(QDialogButtonBox::Cancel)->click();
                QVERIFY(l->ui.risposteEsaurite());
                QCOMPARE(f.result(), int(QDialog::Rejected));
                QCOMPARE(ImpiantoScritto(), prima);
                continue;
            }
            pulsanti->button(QDialogButtonBox::Ok)->click();
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QVERIFY(bv::calc::LeggiImpostazioniImpianto(l->job).perZona);
            QCOMPARE(Valore(QStringLiteral("SELECT ETA_E FROM Rendimenti WHERE ID_ZONA=3")).toDouble(), 90.0);
            QCOMPARE(Valore(QStringLiteral("SELECT FabbGG FROM Rendimenti WHERE ID_ZONA=5")).toInt(), 80);
            QCOMPARE(Valore(QStringLiteral("SELECT ETA_E FROM Rendimenti WHERE ID_ZONA=0")).toDouble(), 91.0);
        }
    }

    // A plant per zone puts three columns on a zone's page (plant, generator, hot water): on the
    // small screen the window stays on it, the list of plants keeps its width and no number
    // field is squeezed below the width of "100,00" — the page scrolls instead.
    void aZonePageOfThreeColumnsFitsTheSmallScreen() {
        DueZone();
        Esegui("UPDATE Calcoli SET RENDIMENTI_PER=1, ACS_CENTR=0");
        FinestraRendimenti f(l->job, libreria);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY2(f.frameGeometry().width() <= 1366 && f.frameGeometry().height() <= 728, "larger than 1366x728");
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(f.frameGeometry()));
        QVERIFY(f.Pagine()->width() >= 150);
        QLineEdit* e = Testo(f, 3, "ETA_E");
        QVERIFY(e && Testo(f, 3, "PN") && Testo(f, 3, "FabbGG"));
        const int cifre = e->fontMetrics().horizontalAdvance(QStringLiteral("100,00"));
        for (const char* c : {"ETA_E", "EmissPompaW", "ETA_C", "ETA_D", "DistrPompaW", "PN", "ETA_SEN", "FabbGG", "RendConv"})
            QVERIFY2(Testo(f, 3, c)->width() > cifre, c);
    }

    // The building's hot water comes from one generator: choosing the separate one leaves the
    // heating generator's, and the other way round, the pages built again at once and the
    // choice written with the window's other changes.
    void oneGeneratorMakesTheBuildingsHotWater() {
        FinestraRendimenti f(l->job, libreria);
        const auto conAcs = [&f] { return qobject_cast<QCheckBox*>(f.Campo(0, QStringLiteral("GEN_CON_ACS"))); };
        QCheckBox* separato = nullptr;
        for (QCheckBox* c : f.findChildren<QCheckBox*>())
            if (c->text().contains(QStringLiteral("generatore centralizzato separato"))) separato = c;
        QVERIFY(separato && conAcs());
        conAcs()->click();
        QVERIFY(conAcs()->isChecked());
        separato->click();
        QVERIFY(separato->isChecked());
        QVERIFY(!conAcs()->isChecked());
        QVERIFY(f.Campo(-1, QStringLiteral("RendConv")));
        QCOMPARE(Valore(QStringLiteral("SELECT ACS_CENTR FROM Calcoli")).toInt(), 0);
        QCOMPARE(f.Salva(), QString());
        QCOMPARE(Valore(QStringLiteral("SELECT ACS_CENTR FROM Calcoli")).toInt() != 0, true);
        QCOMPARE(Valore(QStringLiteral("SELECT GEN_CON_ACS FROM Rendimenti WHERE ID_ZONA=0")).toInt(), 0);

        // The recalculation refuses the separate generator without its efficiency and fuel;
        // going back to the heating generator leaves no refusal of it listed.
        f.Calcola();
        QVERIFY(!f.ElencoRifiuti()->isHidden());
        QVERIFY(f.ElencoRifiuti()->count() > 0);
        conAcs()->click();
        QTRY_VERIFY(!f.Campo(-1, QStringLiteral("RendConv")));
        QCOMPARE(f.ElencoRifiuti()->count(), 0);
        QVERIFY(!separato->isChecked());
        QVERIFY(conAcs()->isChecked());
        QCOMPARE(f.Salva(), QString());
        QCOMPARE(Valore(QStringLiteral("SELECT ACS_CENTR FROM Calcoli")).toInt(), 0);
        QCOMPARE(Valore(QStringLiteral("SELECT GEN_CON_ACS FROM Rendimenti WHERE ID_ZONA=0")).toInt(), -1);
    }

    // A job of hundreds of zones, each with its plant: the window lists them and makes only
    // the page shown (a page left unchanged is not kept); the zone chosen by typing its name
    // shows its page, and what is typed there is written to that zone's row alone.
    void manyZonesShowAndSaveTheChosenZone() {
        constexpr int kZone = 400;
        {
            db::Transazione t(l->job);
            QVERIFY(t.Attiva());
            Esegui("UPDATE Calcoli SET RENDIMENTI_PER=1, ACS_CENTR=0");
            for (int z = 1; z <= kZone; ++z) {
                QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE) VALUES (?, ?, ?)"),
                                   {z + 10, z, QStringLiteral("Alloggio %1").arg(z)}),
                         QString());
                QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Rendimenti (ID_ZONA, FabbGG) VALUES (?, 100)"), {z + 10}), QString());
            }
            QCOMPARE(t.Conferma(), QString());
        }
        FinestraRendimenti f(l->job, libreria);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.Pagine()->count(), kZone);
        QCOMPARE(f.Pagine()->item(kZone - 1)->text(), QStringLiteral("Zona %1 - Alloggio %1").arg(kZone));
        QCOMPARE(f.PagineCostruite(), 1);
        QCOMPARE(f.ZonaMostrata(), 11L);

        f.Pagine()->setFocus();
        QTest::keyClicks(f.Pagine(), QStringLiteral("Zona 257"));
        QCOMPARE(f.ZonaMostrata(), 267L);
        QCOMPARE(f.PagineCostruite(), 1);
        QLineEdit* emissione = Testo(f, 267, "ETA_E");
        QVERIFY(emissione && emissione->isVisible());
        QCOMPARE(Testo(f, 267, "FabbGG")->text(), QStringLiteral("100"));
        emissione->setText(QStringLiteral("93,5"));
        // A page holding what was typed is kept while another is shown.
        QTest::keyClick(f.Pagine(), Qt::Key_Down);
        QCOMPARE(f.ZonaMostrata(), 268L);
        QCOMPARE(f.PagineCostruite(), 2);
        QCOMPARE(Testo(f, 267, "ETA_E")->text(), QStringLiteral("93,5"));
        QCOMPARE(f.Salva(), QString());
        QCOMPARE(Valore(QStringLiteral("SELECT ETA_E FROM Rendimenti WHERE ID_ZONA=267")).toDouble(), 93.5);
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Rendimenti WHERE ETA_E IS NOT NULL")), 1.0);
        // Read again, the page of the same zone shows what was written.
        QTest::keyClick(f.Pagine(), Qt::Key_Up);
        f.Carica();
        QCOMPARE(f.ZonaMostrata(), 267L);
        QCOMPARE(Testo(f, 267, "ETA_E")->text(), QStringLiteral("93,5"));
    }

    // "Interrompi" while "Calcola" runs on a job that can be computed: the job's file is as it
    // was, byte for byte, and no results are shown.
    void stoppingCalcolaLeavesTheJobAsItWas() {
        for (const char* sql : bv::test::kSqlLavoroBilancio) Esegui(sql);
        FinestraRendimenti f(l->job, libreria);
        f.RisultatiModali = false;
        f.AttesaAvanzamento = 0;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const auto file = [this] {
            QFile j(l->job.Percorso());
            return j.open(QIODevice::ReadOnly) ? j.readAll() : QByteArray();
        };
        const QByteArray prima = file();
        QVERIFY(!prima.isEmpty());

        // The run waits before writing until the user has pressed "Interrompi".
        QSemaphore giunto, riprendi;
        f.PrimaDelPasso = [&](int passo) {
            if (passo != 4) return;
            giunto.release();
            riprendi.acquire();
        };
        bool premuto = false;
        QTimer guarda;
        connect(&guarda, &QTimer::timeout, &f, [&] {
            auto* d = f.findChild<QProgressDialog*>();
            if (premuto || !d || !d->isVisible() || !giunto.tryAcquire()) return;
            QCOMPARE(f.cursor().shape(), Qt::WaitCursor);
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Interrompi")) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    premuto = true;
                }
            riprendi.release();
        });
        guarda.start(10);
        f.Calcola();
        guarda.stop();
        QVERIFY(premuto);
        QVERIFY(!f.UltimiRisultati());
        QVERIFY(file() == prima);
        QVERIFY(l->ui.messaggi().last().contains(QStringLiteral("Calcolo interrotto")));
        QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);

        // Not stopped, the same run writes and its results are shown.
        f.PrimaDelPasso = nullptr;
        f.Calcola();
        QVERIFY(f.UltimiRisultati());
        QVERIFY(file() != prima);
    }

    // A run shorter than the progress window's wait: the results appear, no progress window
    // comes up over them afterwards (its own timer would show it once its wait is over), and
    // "Chiudi" closes them (the run's hold on the other windows' keys and clicks is over).
    void aShortRunShowsNoProgressOverTheResults() {
        for (const char* sql : bv::test::kSqlLavoroBilancio) Esegui(sql);
        FinestraRendimenti f(l->job, libreria);
        f.AttesaAvanzamento = 300;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The run is held until the wait is nearly over, so that it ends just before it.
        QElapsedTimer orologio;
        orologio.start();
        f.PrimaDelPasso = [&](int passo) {
            if (passo == 6) QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, 250 - orologio.elapsed())));
        };
        bool progressoSopra = false, risultatiVisti = false, chiusuraPersa = false;
        QTimer guarda;
        connect(&guarda, &QTimer::timeout, &f, [&] {
            QDialog* risultati = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (qobject_cast<QProgressDialog*>(w) && w->isVisible() && risultatiVisti) {
                    progressoSopra = true;
                    w->hide();
                }
                if (w != &f && w->isVisible() && !qobject_cast<QProgressDialog*>(w) && qobject_cast<QDialog*>(w)) risultati = qobject_cast<QDialog*>(w);
            }
            if (risultati && !risultatiVisti) {
                risultatiVisti = true;
                orologio.restart();
            }
            // Past the progress window's wait the results are closed as the user would, with
            // their button; hidden all the same when that click was swallowed.
            if (risultati && (progressoSopra || orologio.elapsed() > 700)) {
                for (QPushButton* b : risultati->findChildren<QPushButton*>())
                    if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Chiudi")) QTest::mouseClick(b, Qt::LeftButton);
                if (risultati->isVisible()) {
                    chiusuraPersa = true;
                    risultati->hide();
                }
            }
        });
        guarda.start(20);
        f.Calcola();
        guarda.stop();
        QVERIFY(risultatiVisti);
        QVERIFY(!progressoSopra);
        QVERIFY(!chiusuraPersa);
    }

    // The refusals of a job with a room and two zones lead to their items: a room's element
    // without its orientation opens the rooms window on that row (Enter), a zone's refusal the
    // zones window on that zone (double click).
    void refusalsOpenTheRoomAndTheZone() {
        DueZone();
        for (const char* sql : {"INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Uccr) VALUES ('M', 1, 'Muro', 'T', 0.4)",
                                "INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Uccr) VALUES ('S', 3, 'Tetto', 'T', 0.3)",
                                "INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
                                "VALUES (20, 5, 1, 'Soggiorno', 3, 40)",
                                "INSERT INTO Locali_Inv (ID_LOCALE, Ricambi_C) VALUES (20, 0.5)",
                                "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
                                "VALUES (20, 1, 'M', 1, 30, 'N')",
                                "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
                                "VALUES (20, 2, 'S', 3, 40, NULL)"})
            Esegui(sql);
        FinestraRendimenti f(l->job, libreria);
        f.RisultatiModali = false;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.Calcola();
        const auto riga = [&f](const QString& testo) -> QListWidgetItem* {
            const QList<QListWidgetItem*> r = f.ElencoRifiuti()->findItems(testo, Qt::MatchExactly);
            return r.isEmpty() ? nullptr : r.first();
        };
        QListWidgetItem* orientamento = riga(QStringLiteral("Orientamento mancante: elemento S3 del locale Soggiorno."));
        QListWidgetItem* zona = riga(QStringLiteral("Zona 1: nessun locale."));
        QVERIFY(orientamento && zona);

        f.ElencoRifiuti()->setCurrentItem(orientamento);
        f.ElencoRifiuti()->setFocus();
        QTest::keyClick(f.ElencoRifiuti(), Qt::Key_Return);
        auto* locali = qobject_cast<calc::FinestraLocali*>(f.UltimaFinestraAperta());
        QVERIFY(locali);
        QCOMPARE(locali->cboZona->currentData().toLongLong(), 5LL);
        QCOMPARE(locali->grdLocali->currentRow(), 0);
        QCOMPARE(locali->grdLocali->item(0, calc::FinestraLocali::LocDescrizione)->text(), QStringLiteral("Soggiorno"));
        QCOMPARE(locali->grdElementi->currentRow(), 1);
        locali->reject();

        f.ElencoRifiuti()->scrollToItem(zona);
        const QPoint punto = f.ElencoRifiuti()->visualItemRect(zona).center();
        QTest::mouseClick(f.ElencoRifiuti()->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(f.ElencoRifiuti()->viewport(), Qt::LeftButton, {}, punto);
        auto* zone = qobject_cast<calc::FinestraZone*>(f.UltimaFinestraAperta());
        QVERIFY(zone);
        QCOMPARE(zone->grdZone->currentRow(), 0);
        QCOMPARE(zone->grdZone->item(0, 1)->text(), QStringLiteral("Giorno"));
        zone->reject();

        // A zone's missing value opens the zones window with the keyboard on its field.
        const QList<QListWidgetItem*> apporti = f.ElencoRifiuti()->findItems(QStringLiteral("apporti interni mancanti."), Qt::MatchEndsWith);
        QVERIFY(!apporti.isEmpty());
        QVERIFY(f.ApriRifiuto(apporti.first()));
        zone = qobject_cast<calc::FinestraZone*>(f.UltimaFinestraAperta());
        QVERIFY(zone);
        zone->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(zone));
        QTRY_VERIFY(zone->txtApporti->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == static_cast<QWidget*>(zone->txtApporti));
        zone->reject();
        // A line about no item a window opens opens nothing.
        f.MostraRifiuti({QStringLiteral("Gradi giorno del comune mancanti.")});
        QVERIFY(!f.ApriRifiuto(f.ElencoRifiuti()->item(0)));
    }

    // A window type without its glass's solar factor: the line opens the windows editor on that
    // type with the keyboard on the g of its first frame.
    void aWindowWithoutSolarFactorOpensItsFrameGrid() {
        DueZone();
        for (const char* sql : {"INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Uccr) VALUES ('M', 1, 'Muro', 'T', 0.4)",
                                "INSERT INTO Finestre (Fin, Descrizione, Tp, U_W_senzaPT) VALUES (1, 'Finestra PVC', 'T', 2.6)",
                                "INSERT INTO Finestre (Fin, Descrizione, Tp, U_W_senzaPT) VALUES (4, 'Porta finestra', 'T', 2.6)",
                                "INSERT INTO Telai (Fin, Nr_Telaio, Ag, Af) VALUES (1, 1, 1.2, 0.3)",
                                "INSERT INTO Telai (Fin, Nr_Telaio, Ag, Af, F_Trasm) VALUES (4, 1, 1.2, 0.3, 0.6)",
                                "INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
                                "VALUES (20, 5, 1, 'Soggiorno', 3, 40)",
                                "INSERT INTO Locali_Inv (ID_LOCALE, Ricambi_C) VALUES (20, 0.5)",
                                "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
                                "VALUES (20, 1, 'F', 1, -2, 'S')",
                                "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
                                "VALUES (20, 2, 'M', 1, 30, 'S')"})
            Esegui(sql);
        FinestraRendimenti f(l->job, libreria);
        f.RisultatiModali = false;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.Calcola();
        const QList<QListWidgetItem*> r = f.ElencoRifiuti()->findItems(QStringLiteral("Finestra F1 senza fattore solare."), Qt::MatchExactly);
        QCOMPARE(r.size(), qsizetype{1});
        QVERIFY(f.ApriRifiuto(r.first()));
        auto* serramenti = qobject_cast<calc::FinestraSerramenti*>(f.UltimaFinestraAperta());
        QVERIFY(serramenti);
        QCOMPARE(serramenti->grdFinestre->currentRow(), 0);
        QCOMPARE(serramenti->grdFinestre->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(serramenti->grdTelai->currentRow(), 0);
        QCOMPARE(serramenti->grdTelai->currentColumn(), int(calc::FinestraSerramenti::TelG));
        serramenti->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(serramenti));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(serramenti->grdTelai));
        serramenti->reject();
    }

    // "Calcola" on a job that cannot be computed lists why and shows no results; a click on a
    // line opens its page with the field focused.
    void calcolaListsRefusalsThatLeadToTheirFields() {
        DueZone();
        FinestraRendimenti f(l->job, libreria);
        f.RisultatiModali = false;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.Calcola();
        QVERIFY(f.ElencoRifiuti()->isVisible());
        QVERIFY(f.ElencoRifiuti()->count() > 0);
        QVERIFY(!f.UltimiRisultati());

        // A plant input: a click shows its page with the field focused.
        const QString acs = QStringLiteral("Zona 2: fabbisogno giornaliero di acqua calda sanitaria mancante.");
        OggettoRifiuto campo;
        campo.tipo = OggettoRifiuto::Tipo::Impianto;
        campo.id = 5;
        campo.campo = QStringLiteral("FabbGG");
        f.MostraRifiuti({QStringLiteral("Gradi giorno del comune mancanti."), acs}, {{acs, campo}});
        QCOMPARE(f.ElencoRifiuti()->count(), 2);
        QListWidgetItem* riga = f.ElencoRifiuti()->item(1);
        // The click is the user's: the window is the active one when it comes.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.ElencoRifiuti()->viewport(), Qt::LeftButton, {}, f.ElencoRifiuti()->visualItemRect(riga).center());
        QCOMPARE(f.Pagine()->currentRow(), f.PaginaDi(5));
        QTRY_COMPARE(QApplication::focusWidget(), f.Campo(5, QStringLiteral("FabbGG")));
    }
};

// On a screen of the smallest size the windows must fit.
int main(int argc, char** argv) { return EseguiSuSchermo<FinestraRendimentiQTest>(1366, 728, argc, argv); }
#include "FinestraRendimentiQTest.moc"
