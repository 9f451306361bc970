// The heated-rooms window on a new job with one zone, driven as a user would: a room made with
// a wall holding a window and a thermal bridge, written with its winter and summer rows and its
// element rows numbered in order; the zone's totals following; a row without its element
// refused; a room removed with its rows; the element lists offering the job's own elements.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/DatiLocali.h"
#include "calc/DatiZone.h"
#include "calc/forms/FinestraLocali.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QPointer>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QtTest>

#include <tuple>

using namespace bv;
using FL = calc::FinestraLocali;

class FinestraLocaliQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::LavoroCalcolo> l;
    qlonglong zona = 0;

    double N(const QString& sql, const QVariantList& v = {}) { return l->Numero(sql, v); }

private slots:
    void initTestCase() { test::InstallaComportamentoFinestre(); }
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        QVERIFY(l->aperto);
        zona = l->ZonaSalvata();
        QVERIFY(zona > 0);
        // The job's elements: two walls and a floor, a window type, a bridge, a shading object.
        for (const char* sql : {"INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('M', 1, 'Parete esterna', 'T')",
                                "INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('M', 2, 'Parete interna', 'N')",
                                "INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('P', 1, 'Pavimento su terreno', 'G')",
                                "INSERT INTO Finestre (Fin, Descrizione, Tp) VALUES (1, 'Finestra doppio vetro', 'T')",
                                "INSERT INTO Ponti_T (Descrizione, Tp) VALUES ('Angolo', 'T')",
                                "INSERT INTO Ombre (Descrizione) VALUES ('Balcone')"})
            QCOMPARE(l->Esegui(QString::fromLatin1(sql)), QString());
    }
    void cleanup() { l.reset(); }

    void aRoomWithItsElementsIsWrittenInOrder() {
        FL f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(test::EntraNelloSchermo(&f));
        QCOMPARE(f.cboZona->count(), 1);
        QCOMPARE(f.cboZona->currentText(), QStringLiteral("1 - ZONA 1"));
        QCOMPARE(f.grdLocali->rowCount(), 0);
        QVERIFY(!f.grdElementi->isEnabled());

        f.cmdNuovoLocale->click();
        QCOMPARE(f.grdLocali->rowCount(), 1);
        f.ImpostaLocale(0, FL::LocDescrizione, QStringLiteral("Soggiorno"));
        f.ImpostaLocale(0, FL::LocAltezza, 2.7);
        f.ImpostaLocale(0, FL::LocSuperficie, 20.0);
        f.ImpostaLocale(0, FL::LocRicambi, 0.5);
        // A window of 2 m2 inside the next row's wall of 12 m2 facing south, a bridge of 3 m.
        struct Riga { const char* tipo; int numero; const char* orientamento; double valore; int ombra; };
        const Riga righe[] = {{"F", 1, "S", -2.0, 1}, {"M", 1, "S", 12.0, 0}, {"Z", 1, "S", 3.0, 0}, {"P", 1, "OR", 20.0, 0}};
        for (int i = 0; i < 4; ++i) {
            f.cmdNuovoElemento->click();
            f.ImpostaElemento(i, FL::ElTipo, QString::fromLatin1(righe[i].tipo));
            f.ImpostaElemento(i, FL::ElElemento, righe[i].numero);
            f.ImpostaElemento(i, FL::ElOrientamento, QString::fromLatin1(righe[i].orientamento));
            f.ImpostaElemento(i, FL::ElValore, righe[i].valore);
            f.ImpostaElemento(i, FL::ElOmbra, righe[i].ombra);
        }
        QCOMPARE(f.grdElementi->item(1, FL::ElElemento)->text(), QStringLiteral("M1 - Parete esterna"));
        QCOMPARE(f.grdElementi->item(0, FL::ElOmbra)->text(), QStringLiteral("1 - Balcone"));
        f.cmdOK->click();
        QVERIFY2(l->ui.messaggi().isEmpty(), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QVERIFY(f.isHidden());

        const qlonglong locale = static_cast<qlonglong>(N(QStringLiteral("SELECT ID_LOCALE FROM Locali_Gen WHERE ID_ZONA=?"), {zona}));
        QVERIFY(locale > 0);
        QCOMPARE(l->Valore(QStringLiteral("SELECT DESCRIZIONE FROM Locali_Gen WHERE ID_LOCALE=?"), {locale}).toString(), QStringLiteral("Soggiorno"));
        QCOMPARE(N(QStringLiteral("SELECT PROGR FROM Locali_Gen WHERE ID_LOCALE=?"), {locale}), 1.0);
        QCOMPARE(N(QStringLiteral("SELECT ALTEZZA FROM Locali_Gen WHERE ID_LOCALE=?"), {locale}), 2.7);
        QCOMPARE(N(QStringLiteral("SELECT SUPERF_PIANTA_CALC FROM Locali_Gen WHERE ID_LOCALE=?"), {locale}), 20.0);
        QCOMPARE(N(QStringLiteral("SELECT Ricambi_C FROM Locali_Inv WHERE ID_LOCALE=?"), {locale}), 0.5);
        QCOMPARE(N(QStringLiteral("SELECT TEMP_INT FROM Locali_Inv WHERE ID_LOCALE=?"), {locale}), 20.0);
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Locali_Est WHERE ID_LOCALE=?"), {locale}), 1.0);
        const QList<QVariantList> r = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT PROGR, TIPO_ELEMENTO, ID_ELEMENTO, ORIENTAMENTO, SUPERF_CALC, SUPERF_ESPR, ID_OMBR"
                                          " FROM Prospetti_Locali WHERE ID_LOCALE=? ORDER BY PROGR"),
                           {locale}),
            l->job);
        QCOMPARE(r[0], QVariantList({1, 2, 3, 4}));
        QCOMPARE(r[1], QVariantList({"F", "M", "Z", "P"}));
        QCOMPARE(r[2], QVariantList({1, 1, 1, 1}));
        QCOMPARE(r[3], QVariantList({"S", "S", "S", "OR"}));
        QCOMPARE(r[4], QVariantList({-2.0, 12.0, 3.0, 20.0}));
        QCOMPARE(r[5], QVariantList({2.0, 12.0, 3.0, 20.0}));
        QCOMPARE(r[6], QVariantList({1, 0, 0, 0}));
        // The zone's totals: 20 m2, 20 x 2.7 = 54 m3.
        QCOMPARE(N(QStringLiteral("SELECT SUPERF_PIANTA_NETTA FROM Zone WHERE ID_ZONA=?"), {zona}), 20.0);
        QCOMPARE(N(QStringLiteral("SELECT VOLUME_NETTO FROM Zone WHERE ID_ZONA=?"), {zona}), 54.0);

        // Opened again, the window shows what was written.
        FL g(l->job);
        QCOMPARE(g.grdLocali->rowCount(), 1);
        QCOMPARE(g.grdLocali->item(0, FL::LocDescrizione)->text(), QStringLiteral("Soggiorno"));
        QCOMPARE(g.grdElementi->rowCount(), 4);
        QCOMPARE(g.grdElementi->item(0, FL::ElTipo)->text(), QStringLiteral("Finestra"));
        QCOMPARE(g.grdElementi->item(0, FL::ElElemento)->text(), QStringLiteral("F1 - Finestra doppio vetro"));
        QCOMPARE(g.grdElementi->item(2, FL::ElElemento)->text(), QStringLiteral("Z1 - Angolo"));
        QCOMPARE(g.grdElementi->item(0, FL::ElValore)->data(Qt::UserRole).toDouble(), -2.0);
    }

    // A job made by hand has its building figures as soon as its zones and rooms are saved: the
    // building's net floor area and volumes are the sums of its zones'; a zone without its gross
    // volume leaves the building's unknown, and a dispersing surface computed from the
    // elevations stays.
    void theBuildingTotalsFollowTheZonesAndRooms() {
        std::vector<calc::DatiZona> zone = calc::LeggiZone(l->job);
        QCOMPARE(zone.size(), size_t{1});
        zone[0].volumeLordo = 300.0;
        zone[0].superficieLorda = 250.0;
        zone.push_back(calc::NuovaZona(l->job, 2));
        zone[1].volumeLordo = 120.0;
        zone[1].superficieLorda = 90.0;
        QCOMPARE(calc::SalvaZone(l->job, zone, {}), QString());
        // Rooms: zone 1 100 m2 x 2.7 m, zone 2 40 m2 x 2.5 m.
        for (const auto& [id, superficie, altezza] : {std::tuple{zone[0].id, 100.0, 2.7}, std::tuple{zone[1].id, 40.0, 2.5}}) {
            calc::DatiLocale locale;
            locale.descrizione = QStringLiteral("Locale");
            locale.altezza = altezza;
            locale.superficie = superficie;
            locale.ricambi = 0.5;
            std::vector<calc::DatiLocale> locali{locale};
            QCOMPARE(calc::SalvaLocali(l->job, id, locali, {}), QString());
        }
        const auto edificio = [this](const char* campo) {
            return l->Valore(QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM Dati_Edificio"));
        };
        QCOMPARE(edificio("SUPERF_PIANTA_NETTA").toDouble(), 140.0);      // 100 + 40
        QCOMPARE(edificio("VOLUME_NETTO").toDouble(), 370.0);             // 270 + 100
        QCOMPARE(edificio("VOLUME_LORDO").toDouble(), 420.0);             // 300 + 120
        QCOMPARE(edificio("SUPERF_EST_LORDA").toDouble(), 340.0);         // 250 + 90, never computed before
        // 370 / 140 = 2.642857, to two decimals as the volumes' rebuild gives it.
        QVERIFY(qAbs(edificio("AltzMedia").toDouble() - 2.64) < 1e-5);
        QCOMPARE(edificio("SUPERF_PIANTA_LORDA").isNull(), true);  // a zone's gross floor area not given
        QVERIFY(qAbs(N(QStringLiteral("SELECT AltzMedia FROM Zone WHERE ID_ZONA=?"), {zone[1].id}) - 2.5) < 1e-6);

        // The elevations' figure is kept; a zone without its gross volume makes the sum unknown.
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Dati_Edificio SET SUPERF_EST_LORDA=333")), QString());
        zone[1].volumeLordo.reset();
        QCOMPARE(calc::SalvaZone(l->job, zone, {}), QString());
        QVERIFY(edificio("VOLUME_LORDO").isNull());
        QCOMPARE(edificio("SUPERF_PIANTA_NETTA").toDouble(), 140.0);
        QCOMPARE(edificio("SUPERF_EST_LORDA").toDouble(), 333.0);
    }

    void theElementListOffersTheJobsElementsOfTheRowsKind() {
        FL f(l->job);
        f.cmdNuovoLocale->click();
        f.cmdNuovoElemento->click();
        QCOMPARE(f.grdElementi->item(0, FL::ElTipo)->text(), QStringLiteral("Parete"));
        const auto scelte = [&] {
            QAbstractItemDelegate* d = f.grdElementi->itemDelegateForColumn(FL::ElElemento);
            std::unique_ptr<QWidget> editor(
                d->createEditor(f.grdElementi->viewport(), QStyleOptionViewItem(), f.grdElementi->model()->index(0, FL::ElElemento)));
            auto* c = qobject_cast<QComboBox*>(editor.get());
            QStringList testi;
            for (int i = 0; c && i < c->count(); ++i) testi << c->itemText(i);
            return testi;
        };
        QCOMPARE(scelte(), QStringList({"M1 - Parete esterna", "M2 - Parete interna"}));
        f.ImpostaElemento(0, FL::ElTipo, QStringLiteral("P"));
        QCOMPARE(scelte(), QStringList({"P1 - Pavimento su terreno"}));
        f.ImpostaElemento(0, FL::ElTipo, QStringLiteral("S"));
        QCOMPARE(scelte(), QStringList());
    }

    void theGridsTakeWhatTheUserPicksAndTypes() {
        FL f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.cmdNuovoLocale->click();
        f.cmdNuovoElemento->click();
        // The kind: the drop-down list of the cell, "Pavimento" chosen, Enter.
        const auto scegli = [&](int colonna, const QString& testo) {
            f.grdElementi->setCurrentCell(0, colonna);
            f.grdElementi->edit(f.grdElementi->model()->index(0, colonna));
            auto* c = qobject_cast<QComboBox*>(QApplication::focusWidget());
            QVERIFY(c);
            c->setCurrentIndex(c->findText(testo));
            QTest::keyClick(c, Qt::Key_Return);
        };
        scegli(FL::ElTipo, QStringLiteral("Pavimento"));
        scegli(FL::ElElemento, QStringLiteral("P1 - Pavimento su terreno"));
        scegli(FL::ElOrientamento, QStringLiteral("OR"));
        // The area typed with the decimal comma.
        f.grdElementi->setCurrentCell(0, FL::ElValore);
        f.grdElementi->edit(f.grdElementi->model()->index(0, FL::ElValore));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("18,5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.grdElementi->item(0, FL::ElTipo)->text(), QStringLiteral("Pavimento"));
        QVERIFY(f.Salva());
        QCOMPARE(l->Valore(QStringLiteral("SELECT TIPO_ELEMENTO FROM Prospetti_Locali")).toString(), QStringLiteral("P"));
        QCOMPARE(N(QStringLiteral("SELECT ID_ELEMENTO FROM Prospetti_Locali")), 1.0);
        QCOMPARE(l->Valore(QStringLiteral("SELECT ORIENTAMENTO FROM Prospetti_Locali")).toString(), QStringLiteral("OR"));
        QCOMPARE(N(QStringLiteral("SELECT SUPERF_CALC FROM Prospetti_Locali")), 18.5);
    }

    // A ceiling or roof, and a floor, are horizontal: an exposure typed over "OR" in the grid is
    // refused once, saying why, and the cell keeps "OR"; a wall turned into a roof takes "OR";
    // a roof stored facing south (an older job) is refused at the save, and "OR" is written.
    void aRoofOrFloorFacingACompassPointIsRefusedOnEveryPath() {
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('S', 1, 'Copertura', 'T')")),
                 QString());
        const QString perche = QStringLiteral("un soffitto o una copertura, anche a falda inclinata, è orizzontale per il calcolo");
        FL f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.cmdNuovoLocale->click();
        f.ImpostaLocale(0, FL::LocDescrizione, QStringLiteral("Mansarda"));
        f.ImpostaLocale(0, FL::LocAltezza, 2.7);
        f.ImpostaLocale(0, FL::LocSuperficie, 30.0);
        f.cmdNuovoElemento->click();
        f.ImpostaElemento(0, FL::ElTipo, QStringLiteral("S"));
        f.ImpostaElemento(0, FL::ElElemento, 1);
        f.ImpostaElemento(0, FL::ElValore, 30.0);
        QCOMPARE(f.grdElementi->item(0, FL::ElOrientamento)->text(), QStringLiteral("OR"));
        // "S" typed in the cell's list over the proposed "OR", Enter.
        f.grdElementi->setCurrentCell(0, FL::ElOrientamento);
        f.grdElementi->edit(f.grdElementi->model()->index(0, FL::ElOrientamento));
        auto* c = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(c);
        QTest::keyClick(c, Qt::Key_S);
        QCOMPARE(c->currentText(), QStringLiteral("S"));
        QTest::keyClick(c, Qt::Key_Return);
        // The list gives its choice to the cell once its Enter is handled.
        QTRY_COMPARE(l->ui.messaggi().size(), qsizetype{1});
        QTest::qWait(50);
        QCOMPARE(l->ui.messaggi().size(), qsizetype{1});
        QVERIFY2(l->ui.mostrato(QStringLiteral("Elemento 1: ") + perche), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QVERIFY(l->ui.mostrato(QStringLiteral("sarebbe calcolato come una parete verticale esposta a S.")));
        QVERIFY(l->ui.mostrato(QStringLiteral("Scegliere nella colonna \"Orientamento\" \"OR\" (orizzontale).")));
        QCOMPARE(f.grdElementi->item(0, FL::ElOrientamento)->text(), QStringLiteral("OR"));
        QCOMPARE(f.grdElementi->item(0, FL::ElOrientamento)->data(Qt::UserRole).toString(), QStringLiteral("OR"));
        // A wall facing east, then turned into a floor and into a roof: "OR" each time; a floor
        // facing east refused as well.
        f.cmdNuovoElemento->click();
        f.ImpostaElemento(1, FL::ElElemento, 1);
        f.ImpostaElemento(1, FL::ElOrientamento, QStringLiteral("E"));
        f.ImpostaElemento(1, FL::ElValore, 10.0);
        QCOMPARE(f.grdElementi->item(1, FL::ElOrientamento)->text(), QStringLiteral("E"));
        f.ImpostaElemento(1, FL::ElTipo, QStringLiteral("P"));
        QCOMPARE(f.grdElementi->item(1, FL::ElOrientamento)->text(), QStringLiteral("OR"));
        l->ui.pulisci();
        f.ImpostaElemento(1, FL::ElOrientamento, QStringLiteral("E"));
        QVERIFY(l->ui.mostrato(QStringLiteral("Elemento 2: un pavimento è orizzontale: l'orientamento \"E\" non è ammesso.")));
        QCOMPARE(f.grdElementi->item(1, FL::ElOrientamento)->text(), QStringLiteral("OR"));
        f.ImpostaElemento(1, FL::ElTipo, QStringLiteral("S"));
        f.ImpostaElemento(1, FL::ElElemento, 1);
        QCOMPARE(f.grdElementi->item(1, FL::ElOrientamento)->text(), QStringLiteral("OR"));
        l->ui.pulisci();
        QVERIFY(f.Salva());
        QVERIFY2(l->ui.messaggi().isEmpty(), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Prospetti_Locali WHERE TIPO_ELEMENTO='S' AND ORIENTAMENTO='OR'")), 2.0);

        // A roof stored facing south: opened, the window shows it; the save refuses it.
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Prospetti_Locali SET ORIENTAMENTO='S' WHERE PROGR=1")), QString());
        FL g(l->job);
        QCOMPARE(g.grdElementi->item(0, FL::ElOrientamento)->text(), QStringLiteral("S"));
        g.ImpostaElemento(0, FL::ElValore, 28.0);
        QVERIFY(!g.Salva());
        QVERIFY2(l->ui.mostrato(QStringLiteral("Locale \"Mansarda\": elemento 1: ") + perche),
                 qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QCOMPARE(N(QStringLiteral("SELECT SUPERF_CALC FROM Prospetti_Locali WHERE PROGR=1")), 30.0);
        // Put right in the grid, written.
        g.ImpostaElemento(0, FL::ElOrientamento, QStringLiteral("OR"));
        l->ui.pulisci();
        QVERIFY(g.Salva());
        QCOMPARE(l->Valore(QStringLiteral("SELECT ORIENTAMENTO FROM Prospetti_Locali WHERE PROGR=1")).toString(), QStringLiteral("OR"));
        QCOMPARE(N(QStringLiteral("SELECT SUPERF_CALC FROM Prospetti_Locali WHERE PROGR=1")), 28.0);
    }

    void aRowWithoutItsElementIsRefusedAndNothingIsWritten() {
        FL f(l->job);
        f.cmdNuovoLocale->click();
        f.ImpostaLocale(0, FL::LocAltezza, 2.7);
        f.ImpostaLocale(0, FL::LocSuperficie, 15.0);
        f.cmdNuovoElemento->click();
        f.ImpostaElemento(0, FL::ElValore, 10.0);
        QVERIFY(!f.Salva());
        QVERIFY(l->ui.mostrato(QStringLiteral("Locale \"Locale 1\": elemento 1: scegliere l'elemento (parete).")));
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Locali_Gen")), 0.0);
        // The user's rows are still there to be put right (the outside wall with its
        // orientation, which the save asks too).
        f.ImpostaElemento(0, FL::ElElemento, 1);
        f.ImpostaElemento(0, FL::ElOrientamento, QStringLiteral("N"));
        l->ui.pulisci();
        QVERIFY(f.Salva());
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Prospetti_Locali")), 1.0);
    }

    void aRoomRemovedTakesItsRows() {
        {
            FL f(l->job);
            f.cmdNuovoLocale->click();
            f.cmdNuovoElemento->click();
            f.ImpostaElemento(0, FL::ElElemento, 1);
            f.ImpostaElemento(0, FL::ElOrientamento, QStringLiteral("N"));
            f.ImpostaElemento(0, FL::ElValore, 10.0);
            f.cmdNuovoLocale->click();
            QVERIFY(f.Salva());
        }
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Locali_Gen")), 2.0);
        FL f(l->job);
        QCOMPARE(f.grdLocali->rowCount(), 2);
        f.grdLocali->selectRow(0);
        l->ui.rispondi(ui::Si);
        f.cmdEliminaLocale->click();
        QCOMPARE(f.grdLocali->rowCount(), 1);
        QVERIFY(f.Salva());
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Locali_Gen")), 1.0);
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Locali_Inv")), 1.0);
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Locali_Est")), 1.0);
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Prospetti_Locali")), 0.0);
        // The one left is numbered 1 again.
        QCOMPARE(N(QStringLiteral("SELECT PROGR FROM Locali_Gen")), 1.0);
    }

    // A room stored without its order number (Null PROGR) in a zone stored without its number
    // (Null NR_ZONA): both read as missing, not 0, the zone named by its description alone.
    // Saved, that room stays without a number, the others take their place in the list.
    void aRoomAndAZoneWithoutNumberStayWithout() {
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Zone SET NR_ZONA=NULL, DESCRIZIONE='Giorno' WHERE ID_ZONA=?"), {zona}), QString());
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Locali_Gen (ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC)"
                                          " VALUES (?, 4, 'Cucina', 2.7, 12), (?, NULL, 'Ingresso', 2.7, 6)"),
                           {zona, zona}),
                 QString());
        const std::vector<calc::DatiLocale> letti = calc::LeggiLocali(l->job, zona);
        QCOMPARE(letti.size(), size_t{2});
        // Without a number first, as the job's order puts it.
        QCOMPARE(letti[0].descrizione, QStringLiteral("Ingresso"));
        QVERIFY(!letti[0].progr);
        QCOMPARE(letti[1].progr, std::optional<int>(4));
        QVERIFY(!calc::LeggiZone(l->job).at(0).numero);

        FL f(l->job);
        QCOMPARE(f.cboZona->currentText(), QStringLiteral("Giorno"));
        QCOMPARE(f.grdLocali->rowCount(), 2);
        QCOMPARE(f.grdLocali->item(0, FL::LocDescrizione)->text(), QStringLiteral("Ingresso"));
        f.cmdNuovoLocale->click();
        QVERIFY(f.Salva());
        QVERIFY2(l->ui.messaggi().isEmpty(), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        const auto progr = [this](const char* descrizione) {
            return l->Valore(QStringLiteral("SELECT PROGR FROM Locali_Gen WHERE DESCRIZIONE=?"), {QString::fromLatin1(descrizione)});
        };
        QVERIFY(progr("Ingresso").isNull());
        QCOMPARE(progr("Cucina").toInt(), 2);
        QCOMPARE(progr("Locale 3").toInt(), 3);
        QVERIFY(l->Valore(QStringLiteral("SELECT NR_ZONA FROM Zone WHERE ID_ZONA=?"), {zona}).isNull());
        // Read again, in the same order.
        FL g(l->job);
        QCOMPARE(g.grdLocali->rowCount(), 3);
        QCOMPARE(g.grdLocali->item(0, FL::LocDescrizione)->text(), QStringLiteral("Ingresso"));
        QCOMPARE(g.grdLocali->item(2, FL::LocDescrizione)->text(), QStringLiteral("Locale 3"));
    }

    // The keys the help gives for every grid (page 4.15), on the window as it opens: Ins adds a
    // row and Canc removes the current one, in the rooms' grid and in the elements' grid; in a
    // cell being typed in they stay the text's.
    void insAddsARowAndCancRemovesItInBothGrids() {
        FL f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.grdLocali->setFocus();
        QTest::keyClick(f.grdLocali, Qt::Key_Insert);
        QCOMPARE(f.grdLocali->rowCount(), 1);
        QCOMPARE(f.grdLocali->item(0, FL::LocDescrizione)->text(), QStringLiteral("Locale 1"));
        QTest::keyClick(f.grdLocali, Qt::Key_Insert);
        QCOMPARE(f.grdLocali->rowCount(), 2);
        QCOMPARE(f.grdLocali->currentRow(), 1);

        f.grdElementi->setFocus();
        QTest::keyClick(f.grdElementi, Qt::Key_Insert);
        QTest::keyClick(f.grdElementi, Qt::Key_Insert);
        QCOMPARE(f.grdElementi->rowCount(), 2);
        QTest::keyClick(f.grdElementi, Qt::Key_Delete);
        QCOMPARE(f.grdElementi->rowCount(), 1);

        // Typing in a cell: the keys go to the text.
        f.grdLocali->setFocus();
        f.grdLocali->setCurrentCell(1, FL::LocDescrizione);
        f.grdLocali->edit(f.grdLocali->model()->index(1, FL::LocDescrizione));
        QWidget* editore = QApplication::focusWidget();
        QVERIFY(editore && editore->parentWidget() == f.grdLocali->viewport());
        QTest::keyClick(editore, Qt::Key_Insert);
        QTest::keyClick(editore, Qt::Key_Delete);
        QCOMPARE(f.grdLocali->rowCount(), 2);
        QTest::keyClick(editore, Qt::Key_Return);
        QTRY_VERIFY(!f.grdLocali->indexWidget(f.grdLocali->model()->index(1, FL::LocDescrizione)));

        // Canc on a room asks first; "No" keeps it, "Sì" removes it.
        f.grdLocali->setFocus();
        f.grdLocali->setCurrentCell(1, FL::LocDescrizione);
        l->ui.rispondi(ui::No);
        QTest::keyClick(f.grdLocali, Qt::Key_Delete);
        QCOMPARE(f.grdLocali->rowCount(), 2);
        l->ui.rispondi(ui::Si);
        QTest::keyClick(f.grdLocali, Qt::Key_Delete);
        QCOMPARE(f.grdLocali->rowCount(), 1);
        QVERIFY(l->ui.risposteEsaurite());
        QCOMPARE(l->ui.eventi(ui::EventoUi::Domanda).size(), 2);
        QVERIFY(f.Salva());
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Locali_Gen")), 1.0);
    }

    void aJobWithoutZonesSaysWhereZonesAreMade() {
        std::vector<calc::DatiZona> nessuna;
        QCOMPARE(calc::SalvaZone(l->job, nessuna, {zona}), QString());
        FL f(l->job);
        f.show();
        QCOMPARE(f.cboZona->count(), 0);
        QVERIFY(f.lblSenzaZone->isVisible());
        QVERIFY(!f.cmdNuovoLocale->isEnabled());
    }

    void cancelLeavesTheJobAsItWas() {
        FL f(l->job);
        f.show();
        f.cmdNuovoLocale->click();
        // "Salvare le modifiche ai locali?" answered No: nothing written.
        l->ui.rispondi(ui::No);
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(f.isHidden());
        QVERIFY(l->ui.mostrato(QStringLiteral("Salvare le modifiche ai locali?")));
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Locali_Gen")), 0.0);
    }

    // The window closed while a cell's editor is open, the question answered each way: what is
    // typed in the cell counts as typed (written on "Sì", dropped on "No", kept in the grid on
    // "Annulla"), and the window then destroyed (as its program does after it closes) with no
    // editor left to give its value to a window no longer whole.
    void closingWhileACellIsEditedAsksAndEndsCleanly_data() {
        QTest::addColumn<int>("risposta");
        QTest::addColumn<bool>("chiusa");
        QTest::addColumn<int>("scritti");
        QTest::newRow("Sì") << int(ui::Si) << true << 1;
        QTest::newRow("No") << int(ui::No) << true << 0;
        QTest::newRow("Annulla") << int(ui::Annulla) << false << 0;
    }
    void closingWhileACellIsEditedAsksAndEndsCleanly() {
        QFETCH(int, risposta);
        QFETCH(bool, chiusa);
        QFETCH(int, scritti);
        auto f = std::make_unique<FL>(l->job);
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->cmdNuovoLocale->click();
        QCOMPARE(f->grdLocali->rowCount(), 1);
        f->grdLocali->setCurrentCell(0, FL::LocDescrizione);
        f->grdLocali->edit(f->grdLocali->model()->index(0, FL::LocDescrizione));
        const QPointer<QWidget> editore = QApplication::focusWidget();
        QVERIFY(editore && editore->parentWidget() == f->grdLocali->viewport());
        QTest::keyClick(editore, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editore, QStringLiteral("Soggiorno"));
        l->ui.rispondi(static_cast<ui::Risposta>(risposta));
        f->close();
        QVERIFY(l->ui.mostrato(QStringLiteral("Salvare le modifiche ai locali?")));
        QCOMPARE(f->isHidden(), chiusa);
        // The editor is closed, whatever the answer.
        const auto editoreChiuso = [&editore] {
            const QWidget* e = editore.data();
            return !e || !e->isVisible();
        };
        QTRY_VERIFY(editoreChiuso());
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Locali_Gen")), double(scritti));
        if (scritti) QCOMPARE(l->Valore(QStringLiteral("SELECT DESCRIZIONE FROM Locali_Gen")).toString(), QStringLiteral("Soggiorno"));
        if (!chiusa) {
            QCOMPARE(f->grdLocali->item(0, FL::LocDescrizione)->text(), QStringLiteral("Soggiorno"));
            // The window still open is destroyed (its program ends) with a cell being edited.
            f->grdLocali->edit(f->grdLocali->model()->index(0, FL::LocDescrizione));
            QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->parentWidget() == f->grdLocali->viewport());
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" grande"));
        }
        f.reset();
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Locali_Gen")), double(scritti));
    }
};

QTEST_MAIN(FinestraLocaliQTest)
#include "FinestraLocaliQTest.moc"
