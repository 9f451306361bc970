// The zones window on a new job, driven as a user would: a zone made, its data typed and saved,
// its plant rows made with it; a zone with rooms removed with them; "Annulla" leaving the job as
// it was; the internal gains by the building's rule.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/forms/FinestraZone.h"
#include "common/CampiDigitabili.h"
#include "platform/campi/ubvText.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace bv;

class FinestraZoneQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::LavoroCalcolo> l;

    int Righe(const char* tabella, qlonglong zona) {
        return static_cast<int>(l->Numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_ZONA=?").arg(QLatin1String(tabella)), {zona}));
    }
    // A zone made and saved through the window; its key.
    qlonglong ZonaSalvata() {
        calc::FinestraZone f(l->job);
        f.cmdNuova->click();
        if (!f.Salva()) return 0;
        return static_cast<qlonglong>(l->Numero(QStringLiteral("SELECT MAX(ID_ZONA) FROM Zone")));
    }

private slots:
    void initTestCase() { test::InstallaComportamentoFinestre(); }
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        QVERIFY(l->aperto);
    }
    void cleanup() { l.reset(); }

    void aNewJobHasNoZoneAndTheWindowFitsTheScreen() {
        calc::FinestraZone f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(test::EntraNelloSchermo(&f));
        QCOMPARE(f.grdZone->rowCount(), 0);
        QVERIFY(!f.txtDescrizione->isEnabled());
        QVERIFY(!f.cmdElimina->isEnabled());
        QVERIFY(f.cmdNuova->isEnabled());
    }

    void aNewZoneGetsTheBuildingsDefaultsAndItsPlantRows() {
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1) - E.3'")), QString());
        calc::FinestraZone f(l->job);
        f.show();
        f.cmdNuova->click();
        QCOMPARE(f.grdZone->rowCount(), 1);
        // What a zone made by the graphical input gets: number 1, "ZONA 1", the main category,
        // the default rooms' temperatures (20, 26) and heat capacity (165) of the master.
        QCOMPARE(f.txtNumero->Value().toInt(), 1);
        QCOMPARE(f.txtDescrizione->Text(), QStringLiteral("ZONA 1"));
        QCOMPARE(f.cboCategoria->currentText(), QStringLiteral("E.1 (1)"));
        QCOMPARE(f.txtTempInverno->Value().toDouble(), 20.0);
        QCOMPARE(f.txtTempEstate->Value().toDouble(), 26.0);
        QCOMPARE(f.txtCapacita->Value().toDouble(), 165.0);
        QCOMPARE(f.txtLocali->Value().toInt(), 0);
        // Dwellings' gains go by the floor area: none yet, and not 0.
        QVERIFY(f.txtApporti->Value().isNull());
        // Nothing is written before OK.
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Zone")), 0.0);

        f.txtDescrizione->SetText(QStringLiteral("Appartamento"));
        // The list follows the typing, before the row changes.
        QCOMPARE(f.grdZone->item(0, 1)->text(), QStringLiteral("Appartamento"));
        f.txtApporti->SetText(QStringLiteral("4,5"));
        f.txtRecuperoInverno->SetText(QStringLiteral("60"));
        f.txtVolumeLordo->SetText(QStringLiteral("350,5"));
        f.txtSuperficieLorda->SetText(QStringLiteral("280"));
        f.cmdOK->click();
        QVERIFY(f.isHidden());
        QVERIFY(l->ui.messaggi().isEmpty());

        const qlonglong id = static_cast<qlonglong>(l->Numero(QStringLiteral("SELECT ID_ZONA FROM Zone WHERE NR_ZONA=1")));
        QVERIFY(id > 0);
        QCOMPARE(l->Valore(QStringLiteral("SELECT DESCRIZIONE FROM Zone WHERE ID_ZONA=?"), {id}).toString(), QStringLiteral("Appartamento"));
        QCOMPARE(l->Valore(QStringLiteral("SELECT CATEG_DPR412 FROM Zone WHERE ID_ZONA=?"), {id}).toString(), QStringLiteral("E.1 (1)"));
        QCOMPARE(l->Numero(QStringLiteral("SELECT APPORTI FROM Zone WHERE ID_ZONA=?"), {id}), 4.5);
        QCOMPARE(l->Numero(QStringLiteral("SELECT ETA_RECUPERATORE FROM Zone WHERE ID_ZONA=?"), {id}), 60.0);
        QCOMPARE(l->Numero(QStringLiteral("SELECT VOLUME_LORDO FROM Zone WHERE ID_ZONA=?"), {id}), 350.5);
        QCOMPARE(l->Numero(QStringLiteral("SELECT SUP_EST_LORDA_PR FROM Zone WHERE ID_ZONA=?"), {id}), 280.0);
        QCOMPARE(l->Numero(QStringLiteral("SELECT CapTareica FROM Zone WHERE ID_ZONA=?"), {id}), 165.0);
        // The summer recovery was left empty: it stays Null, not 0.
        QVERIFY(l->Valore(QStringLiteral("SELECT Eta_Recup_Est FROM Zone WHERE ID_ZONA=?"), {id}).isNull());
        for (const char* t : {"Rendimenti", "Aria_Calda", "Caldaia", "Pompa_Calore"}) QCOMPARE(Righe(t, id), 1);
        QCOMPARE(Righe("Ris_Zone_CCR", id), 12);
        QCOMPARE(l->Numero(QStringLiteral("SELECT SUM(MESE) FROM Ris_Zone_CCR WHERE ID_ZONA=?"), {id}), 78.0);
        // The building's own plant rows are untouched.
        QCOMPARE(Righe("Rendimenti", 0), 1);
        QCOMPARE(Righe("Ris_Zone_CCR", 0), 12);
    }

    // Enter in a field confirms the window, as everywhere in the programs: the zone is written.
    void enterInAFieldConfirms() {
        calc::FinestraZone f(l->job);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.cmdNuova->click();
        // The proposed description is replaced by what is typed first.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Casa"));
        QCOMPARE(f.txtDescrizione->Text(), QStringLiteral("Casa"));
        f.txtVolumeLordo->SetText(QStringLiteral("300"));
        f.txtSuperficieLorda->setFocus();
        QWidget* campo = QApplication::focusWidget();
        QVERIFY(campo);
        QTest::keyClick(campo, Qt::Key_Return);
        QVERIFY(f.isHidden());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Zone")), 1.0);
        QCOMPARE(l->Numero(QStringLiteral("SELECT VOLUME_LORDO FROM Zone")), 300.0);
    }

    // A zone stored without a number (Null NR_ZONA) shows none, not 0: an empty cell in the list
    // and an empty field. Saved, it stays without one until a number is typed; a new zone takes
    // the one after the highest given; a new zone left without a number is refused.
    void aZoneWithoutNumberStaysWithoutUntilOneIsTyped() {
        for (const char* sql : {"INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE) VALUES (7, NULL, 'Giorno')",
                                "INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE) VALUES (8, 2, 'Notte')"})
            QCOMPARE(l->Esegui(QString::fromLatin1(sql)), QString());
        calc::FinestraZone f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.grdZone->rowCount(), 2);
        QCOMPARE(f.grdZone->item(0, 1)->text(), QStringLiteral("Giorno"));
        QCOMPARE(f.grdZone->item(0, 0)->text(), QString());
        QCOMPARE(f.grdZone->item(1, 0)->text(), QStringLiteral("2"));
        QVERIFY(f.txtNumero->Value().isNull());
        QCOMPARE(f.txtNumero->Text(), QString());

        f.txtApporti->SetText(QStringLiteral("4"));
        f.cmdNuova->click();
        QCOMPARE(f.txtNumero->Value().toInt(), 3);
        QVERIFY(f.Salva());
        QVERIFY2(l->ui.messaggi().isEmpty(), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QVERIFY(l->Valore(QStringLiteral("SELECT NR_ZONA FROM Zone WHERE ID_ZONA=7")).isNull());
        QCOMPARE(l->Numero(QStringLiteral("SELECT APPORTI FROM Zone WHERE ID_ZONA=7")), 4.0);
        QCOMPARE(l->Numero(QStringLiteral("SELECT NR_ZONA FROM Zone WHERE ID_ZONA=8")), 2.0);
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Zone WHERE NR_ZONA=3")), 1.0);

        // A new zone without its number cannot be made.
        f.cmdNuova->click();
        f.txtNumero->SetText(QString());
        QVERIFY(!f.Salva());
        QVERIFY(l->ui.mostrato(QStringLiteral("inserire un numero maggiore di 0")));
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Zone")), 3.0);
        l->ui.rispondi(ui::Si);
        f.cmdElimina->click();

        // A number typed is written.
        f.grdZone->selectRow(0);
        QCOMPARE(f.txtDescrizione->Text(), QStringLiteral("Giorno"));
        f.txtNumero->SetText(QStringLiteral("5"));
        QVERIFY(f.Salva());
        QCOMPARE(l->Numero(QStringLiteral("SELECT NR_ZONA FROM Zone WHERE ID_ZONA=7")), 5.0);
    }

    void aZoneRemovedTakesItsRoomsAndPlantRows() {
        const qlonglong id = ZonaSalvata();
        QVERIFY(id > 0);
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Locali_Gen (ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC)"
                                          " VALUES (?, 1, 'Soggiorno', 2.7, 30)"),
                           {id}),
                 QString());
        const qlonglong locale = static_cast<qlonglong>(l->Numero(QStringLiteral("SELECT MAX(ID_LOCALE) FROM Locali_Gen")));
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Locali_Inv (ID_LOCALE, Ricambi_C) VALUES (?, 0.5)"), {locale}), QString());
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC)"
                                          " VALUES (?, 1, 'M', 1, 10)"),
                           {locale}),
                 QString());

        calc::FinestraZone f(l->job);
        QCOMPARE(f.txtLocali->Value().toInt(), 1);
        QCOMPARE(f.txtSuperficieNetta->Value().toDouble(), 30.0);
        QCOMPARE(f.txtVolumeNetto->Value().toDouble(), 81.0); // 30 m2 x 2.7 m
        // No keeps everything.
        l->ui.rispondi(ui::No);
        f.cmdElimina->click();
        QVERIFY(l->ui.mostrato(QStringLiteral("ha 1 locali")));
        QCOMPARE(f.grdZone->rowCount(), 1);
        l->ui.rispondi(ui::Si);
        f.cmdElimina->click();
        QCOMPARE(f.grdZone->rowCount(), 0);
        QVERIFY(f.Salva());
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Zone")), 0.0);
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Locali_Gen")), 0.0);
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Locali_Inv")), 0.0);
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Prospetti_Locali")), 0.0);
        for (const char* t : {"Rendimenti", "Aria_Calda", "Caldaia", "Pompa_Calore", "Ris_Zone_CCR"}) QCOMPARE(Righe(t, id), 0);
        QCOMPARE(Righe("Ris_Zone_CCR", 0), 12);
    }

    void cancelLeavesTheJobAsItWas() {
        const qlonglong id = ZonaSalvata();
        calc::FinestraZone f(l->job);
        f.show();
        f.txtDescrizione->SetText(QStringLiteral("Cambiata"));
        f.cmdNuova->click();
        // Asked "Salvare le modifiche alle zone?", Annulla: the window stays; No: it closes
        // without writing.
        l->ui.rispondi(ui::Annulla);
        f.cmdAnnulla->click();
        QVERIFY(f.isVisible());
        QVERIFY(l->ui.mostrato(QStringLiteral("Salvare le modifiche alle zone?")));
        l->ui.rispondi(ui::No);
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(f.isHidden());
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Zone")), 1.0);
        QCOMPARE(l->Valore(QStringLiteral("SELECT DESCRIZIONE FROM Zone WHERE ID_ZONA=?"), {id}).toString(), QStringLiteral("ZONA 1"));
    }

    void gainsFollowTheBuildingsRule_data() {
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<double>("area");
        QTest::addColumn<double>("apporti");
        // Dwellings: (5.294 Su - 0.01557 Su^2) / Su to one decimal: 100 m2 -> 3.737 -> 3.7;
        // 300 m2 -> 450/300 = 1.5. Offices E.2: 6 W/m2 whatever the area.
        QTest::newRow("E.1 (1) 100 m2") << QStringLiteral("E.1 (1)") << 100.0 << 3.7;
        QTest::newRow("E.1 (1) 300 m2") << QStringLiteral("E.1 (1)") << 300.0 << 1.5;
        QTest::newRow("E.2") << QStringLiteral("E.2") << 100.0 << 6.0;
    }
    void gainsFollowTheBuildingsRule() {
        QFETCH(QString, categoria);
        QFETCH(double, area);
        QFETCH(double, apporti);
        const qlonglong id = ZonaSalvata();
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Locali_Gen (ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC)"
                                          " VALUES (?, 1, 'A', 2.7, ?)"),
                           {id, area}),
                 QString());
        calc::FinestraZone f(l->job);
        f.cboCategoria->setEditText(categoria);
        f.cmdApporti->click();
        QCOMPARE(f.txtApporti->Value().toDouble(), apporti);
        QVERIFY(f.Salva());
        QCOMPARE(l->Numero(QStringLiteral("SELECT APPORTI FROM Zone WHERE ID_ZONA=?"), {id}), apporti);
        // The rooms' totals are written with the zone.
        QCOMPARE(l->Numero(QStringLiteral("SELECT SUPERF_PIANTA_NETTA FROM Zone WHERE ID_ZONA=?"), {id}), area);
    }

    // A dwelling's gains go by its rooms' floor area: without rooms there is none, and the
    // field is left as it was with a word, not filled with 0 W/m2.
    void gainsOfAZoneWithoutRoomsAreNotComputed() {
        const qlonglong id = ZonaSalvata();
        calc::FinestraZone f(l->job);
        f.cboCategoria->setEditText(QStringLiteral("E.1 (1)"));
        f.txtApporti->SetValue(QVariant());
        f.cmdApporti->click();
        QVERIFY(f.txtApporti->Value().isNull());
        // Saying where the rooms are entered.
        QVERIFY2(l->ui.mostrato(QStringLiteral("Superficie dei locali non nota: gli apporti non possono essere calcolati.\r\n"
                                               "La zona non ha locali: inserirli con la funzione Locali, poi calcolare gli apporti.")),
                 qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QVERIFY(f.Salva());
        QVERIFY(l->Valore(QStringLiteral("SELECT APPORTI FROM Zone WHERE ID_ZONA=?"), {id}).isNull());
        // A room without its area: where the area is typed.
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Locali_Gen (ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA) VALUES (?, 1, 'Cucina', 2.7)"), {id}),
                 QString());
        l->ui.pulisci();
        calc::FinestraZone g(l->job);
        g.cmdApporti->click();
        QVERIFY(g.txtApporti->Value().isNull());
        QVERIFY2(l->ui.mostrato(QStringLiteral("Indicare la superficie netta di ogni locale della zona con la funzione Locali")),
                 qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
    }

    void theDispersingAreaOfTheRoomsElements() {
        const qlonglong id = ZonaSalvata();
        for (const char* sql : {"INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm) VALUES ('M', 1, 'T')",
                                "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm) VALUES ('M', 2, 'N')",
                                "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm) VALUES ('P', 1, 'G')",
                                "INSERT INTO Finestre (Fin, Tp) VALUES (1, 'T')"})
            QCOMPARE(l->Esegui(QString::fromLatin1(sql)), QString());
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Locali_Gen (ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC)"
                                          " VALUES (?, 1, 'A', 2.7, 20)"),
                           {id}),
                 QString());
        const double locale = l->Numero(QStringLiteral("SELECT MAX(ID_LOCALE) FROM Locali_Gen"));
        // A window of 2 m2 in an outside wall of 12 m2, an inside wall of 8 m2, a floor on the
        // ground of 20 m2, a bridge of 3 m: 12 + 20 = 32 m2 disperse.
        const char* righe[][3] = {{"F", "1", "-2"}, {"M", "1", "12"}, {"M", "2", "8"}, {"P", "1", "20"}, {"Z", "1", "3"}};
        int progr = 0;
        for (const auto& r : righe)
            QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC)"
                                              " VALUES (?, ?, ?, ?, ?)"),
                               {locale, ++progr, QString::fromLatin1(r[0]), QString::fromLatin1(r[1]).toInt(), QString::fromLatin1(r[2]).toDouble()}),
                     QString());
        calc::FinestraZone f(l->job);
        QCOMPARE(f.txtDisperdenti->Value().toDouble(), 32.0);
        f.cmdSuperficieLocali->click();
        QCOMPARE(f.txtSuperficieLorda->Value().toDouble(), 32.0);
        QVERIFY(f.Salva());
        QCOMPARE(l->Numero(QStringLiteral("SELECT SUP_EST_LORDA_PR FROM Zone WHERE ID_ZONA=?"), {id}), 32.0);
    }

    void roomsAtTheZonesTemperatureFollowIt() {
        const qlonglong id = ZonaSalvata();
        for (const char* d : {"A", "B"})
            QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Locali_Gen (ID_ZONA, PROGR, DESCRIZIONE) VALUES (?, 1, ?)"), {id, QString::fromLatin1(d)}),
                     QString());
        // Room A at the zone's 20 °C, room B at 18 °C of its own.
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Locali_Inv (ID_LOCALE, TEMP_INT) SELECT ID_LOCALE, 20 FROM Locali_Gen WHERE DESCRIZIONE='A'")),
                 QString());
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Locali_Inv (ID_LOCALE, TEMP_INT) SELECT ID_LOCALE, 18 FROM Locali_Gen WHERE DESCRIZIONE='B'")),
                 QString());
        calc::FinestraZone f(l->job);
        f.txtTempInverno->SetText(QStringLiteral("19"));
        QVERIFY(f.Salva());
        const QString sql = QStringLiteral("SELECT i.TEMP_INT FROM Locali_Inv i JOIN Locali_Gen g ON g.ID_LOCALE=i.ID_LOCALE WHERE g.DESCRIZIONE=?");
        QCOMPARE(l->Numero(sql, {QStringLiteral("A")}), 19.0);
        QCOMPARE(l->Numero(sql, {QStringLiteral("B")}), 18.0);
    }

    void badInputIsRefusedAndNothingIsWritten() {
        const qlonglong id = ZonaSalvata();
        calc::FinestraZone f(l->job);
        f.txtRecuperoInverno->SetText(QStringLiteral("150"));
        QVERIFY(!f.Salva());
        QVERIFY(l->ui.mostrato(QStringLiteral("Rendimento del recuperatore invernale")));
        f.txtRecuperoInverno->SetText(QStringLiteral("50"));
        // Two zones with the same number.
        f.cmdNuova->click();
        f.txtNumero->SetText(QStringLiteral("1"));
        l->ui.pulisci();
        QVERIFY(!f.Salva());
        QVERIFY(l->ui.mostrato(QStringLiteral("Il numero di zona 1 è usato da più zone.")));
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Zone")), 1.0);
        QVERIFY(l->Valore(QStringLiteral("SELECT ETA_RECUPERATORE FROM Zone WHERE ID_ZONA=?"), {id}).isNull());
    }

    void readOnlyFieldsLookItAndTypedFieldsKeepWhatIsTyped() {
        ZonaSalvata();
        calc::FinestraZone f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QStringList difetti = test::CampiCheScartano(&f, l->ui);
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
        QVERIFY(!test::SembraDigitabile(f.txtVolumeNetto->Editor()));
        QVERIFY(test::SembraDigitabile(f.txtDescrizione->Editor()));
    }
};

QTEST_MAIN(FinestraZoneQTest)
#include "FinestraZoneQTest.moc"
