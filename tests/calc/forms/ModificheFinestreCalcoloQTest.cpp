// What is typed in the calculation program's windows is neither lost nor altered, on the job
// as the system makes it, each window shown at the size it opens: Esc or "Annulla" with changes
// asks "Salvare le modifiche ...?" (Si writes and closes, No closes without writing, Annulla
// keeps the window and what was typed), without changes closes at once; Ctrl+S writes and the
// window stays; the orientation column takes "S" as S; a roof toward the outside without
// orientation is refused when the room is saved, with the refusal "Calcola" gives.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/bilancio/Bilancio.h"
#include "calc/forms/FinestraLocali.h"
#include "calc/forms/FinestraPonderazione.h"
#include "calc/forms/FinestraRendimenti.h"
#include "calc/forms/FinestraSerramenti.h"
#include "calc/forms/FinestraZone.h"
#include "common/SchermoProva.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>

using namespace bv;
using calc::FinestraLocali;

class ModificheFinestreCalcoloQTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::LavoroCalcolo> l;
    db::Database libreria;

    QVariant Valore(const char* sql) { return l->Valore(QString::fromLatin1(sql)); }
    // Esc as the user presses it, with the focus in the field typed into.
    static void Esc(QWidget* campo) { QTest::keyClick(campo, Qt::Key_Escape); }

    // The three answers to the question of a window with a value typed into campo and the
    // window without changes: apri makes the window, campo gives the field and types in it,
    // letto reads the stored value (null while nothing was written).
    void TreRisposte(const std::function<std::unique_ptr<QDialog>()>& apri, const std::function<QLineEdit*(QDialog&)>& campo,
                     const char* domanda, const char* letto, double atteso) {
        // Without changes: Esc closes, nothing asked.
        {
            auto f = apri();
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            QVERIFY(test::EntraNelloSchermo(f.get()));
            l->ui.pulisci();
            Esc(campo(*f));
            QVERIFY(f->isHidden());
            QVERIFY(l->ui.eventi(ui::EventoUi::Domanda).isEmpty());
        }
        // Annulla keeps the window and the text typed; No closes without writing.
        {
            auto f = apri();
            f->show();
            QLineEdit* e = campo(*f);
            QTest::keyClicks(e, QStringLiteral("1,25"));
            l->ui.pulisci();
            l->ui.rispondi(ui::Annulla);
            Esc(e);
            QVERIFY(f->isVisible());
            QVERIFY(l->ui.mostrato(QString::fromUtf8(domanda)));
            QCOMPARE(e->text(), QStringLiteral("1,25"));
            l->ui.rispondi(ui::No);
            Esc(e);
            QVERIFY(f->isHidden());
            QVERIFY(Valore(letto).isNull());
            QVERIFY(l->ui.risposteEsaurite());
        }
        // Si writes what was typed, as typed, and closes.
        {
            auto f = apri();
            f->show();
            QLineEdit* e = campo(*f);
            QTest::keyClicks(e, QStringLiteral("1,25"));
            l->ui.rispondi(ui::Si);
            Esc(e);
            QVERIFY(f->isHidden());
            QCOMPARE(Valore(letto).toDouble(), atteso);
        }
    }

private slots:
    void initTestCase() { test::InstallaComportamentoFinestre(); }
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        QVERIFY(l->aperto);
        QCOMPARE(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    }
    void cleanup() {
        l.reset();
        libreria.Chiudi();
    }

    // The plant window ("R"): the building's emission efficiency typed.
    void plantWindowAsksBeforeLosingTypedValues() {
        TreRisposte([&] { return std::make_unique<calc::FinestraRendimenti>(l->job, libreria); },
                    [](QDialog& f) {
                        auto* e = qobject_cast<QLineEdit*>(static_cast<calc::FinestraRendimenti&>(f).Campo(0, QStringLiteral("ETA_E")));
                        e->setFocus();
                        return e;
                    },
                    "Salvare le modifiche all'impianto?", "SELECT ETA_E FROM Rendimenti WHERE ID_ZONA=0", 1.25);
    }

    // The weighting window ("P"): the building's redistribution factor typed.
    void weightingWindowAsksBeforeLosingTypedValues() {
        TreRisposte([&] { return std::make_unique<calc::FinestraPonderazione>(l->job); },
                    [](QDialog& f) {
                        QLineEdit* e = static_cast<calc::FinestraPonderazione&>(f).Fattore();
                        e->setFocus();
                        return e;
                    },
                    "Salvare le modifiche alla ponderazione?", "SELECT FATT_RIPROP_QD FROM Dati_Edificio", 1.25);
    }

    // "Annulla" asks as Esc does.
    void cancelButtonAsksToo() {
        calc::FinestraPonderazione f(l->job);
        f.show();
        f.Fattore()->setText(QStringLiteral("1,5"));
        auto* annulla = f.findChild<QPushButton*>();
        for (QPushButton* p : f.findChildren<QPushButton*>())
            if (p->text() == QLatin1String("Annulla")) annulla = p;
        l->ui.rispondi(ui::Annulla);
        QTest::mouseClick(annulla, Qt::LeftButton);
        QVERIFY(f.isVisible());
        QVERIFY(l->ui.mostrato(QStringLiteral("Salvare le modifiche alla ponderazione?")));
        QVERIFY(Valore("SELECT FATT_RIPROP_QD FROM Dati_Edificio").isNull());
    }

    // Ctrl+S writes and the window stays open, then closes without a question; in the
    // weighting window and in a window of the zones, the rooms, ... (FinestraModifiche).
    void ctrlSSavesAndTheWindowStays() {
        calc::FinestraPonderazione p(l->job);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.Fattore()->setFocus();
        QTest::keyClicks(p.Fattore(), QStringLiteral("0,9"));
        QTest::keyClick(p.Fattore(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(p.isVisible());
        QCOMPARE(Valore("SELECT FATT_RIPROP_QD FROM Dati_Edificio").toDouble(), 0.9);
        l->ui.pulisci();
        Esc(p.Fattore());
        QVERIFY(p.isHidden());
        QVERIFY(l->ui.eventi(ui::EventoUi::Domanda).isEmpty());

        QVERIFY(l->ZonaSalvata() > 0);
        calc::FinestraZone z(l->job);
        z.show();
        QVERIFY(QTest::qWaitForWindowExposed(&z));
        QLineEdit* descrizione = z.txtDescrizione->Editor();
        descrizione->setFocus();
        descrizione->selectAll();
        QTest::keyClicks(descrizione, QStringLiteral("Giorno"));
        QTest::keyClick(descrizione, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(z.isVisible());
        QCOMPARE(Valore("SELECT DESCRIZIONE FROM Zone").toString(), QStringLiteral("Giorno"));
        Esc(descrizione);
        QVERIFY(z.isHidden());
        QVERIFY(l->ui.eventi(ui::EventoUi::Domanda).isEmpty());
    }

    // The internal gains typed with more decimals than the field shows are written as typed
    // (3,737 W/m², shown 3,7), also once the field has been left and formatted.
    void internalGainsAreStoredAsTyped() {
        QVERIFY(l->ZonaSalvata() > 0);
        calc::FinestraZone z(l->job);
        z.show();
        QVERIFY(QTest::qWaitForWindowExposed(&z));
        QLineEdit* apporti = z.txtApporti->Editor();
        apporti->setFocus();
        apporti->selectAll();
        QTest::keyClicks(apporti, QStringLiteral("3,737"));
        QTest::keyClick(apporti, Qt::Key_Tab);
        QCOMPARE(apporti->text(), QStringLiteral("3,7"));
        QVERIFY(z.Salva());
        // Stored as a single: 3.737 to its precision.
        QCOMPARE(static_cast<float>(Valore("SELECT APPORTI FROM Zone").toDouble()), 3.737f);
        // Typed again as shown, the value is the one typed.
        apporti->setFocus();
        apporti->selectAll();
        QTest::keyClicks(apporti, QStringLiteral("3,7"));
        QTest::keyClick(apporti, Qt::Key_Tab);
        QVERIFY(z.Salva());
        QCOMPARE(static_cast<float>(Valore("SELECT APPORTI FROM Zone").toDouble()), 3.7f);
    }

    // A number beyond any a field takes (a damaged job's 1e308) shows in a few characters.
    void aHugeNumberStaysNarrow() {
        const qlonglong id = l->ZonaSalvata();
        QVERIFY(id > 0);
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Zone SET VOLUME_LORDO=1e308 WHERE ID_ZONA=?"), {id}), QString());
        calc::FinestraZone z(l->job);
        z.show();
        QVERIFY(QTest::qWaitForWindowExposed(&z));
        QVERIFY(test::EntraNelloSchermo(&z));
        QVERIFY2(z.txtVolumeLordo->Text().size() < 12, qPrintable(z.txtVolumeLordo->Text()));
        QCOMPARE(z.txtVolumeLordo->Value().toDouble(), 1e308);
    }

    // A frame's values never given show empty, not 0, and stay Null when the window type is
    // written again; one typed is written.
    void aFramesMissingValuesShowEmptyAndStayNull() {
        for (const char* sql : {"INSERT INTO Finestre (Fin, Descrizione, Tp) VALUES (1, 'Finestra', 'T')",
                                "INSERT INTO Telai (Fin, Nr_Telaio, S_V1, Ag, Af) VALUES (1, 1, 4, 1.2, 0.3)"})
            QCOMPARE(l->Esegui(QString::fromLatin1(sql)), QString());
        using FS = calc::FinestraSerramenti;
        FS f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.grdTelai->item(0, FS::TelVetro1)->text(), QStringLiteral("4"));
        QCOMPARE(f.grdTelai->item(0, FS::TelAg)->text(), QStringLiteral("1,2"));
        for (const int c : {FS::TelVetro2, FS::TelR12, FS::TelKv, FS::TelUf, FS::TelHi})
            QVERIFY2(f.grdTelai->item(0, c)->text().isEmpty(), qPrintable(f.grdTelai->item(0, c)->text()));
        f.ImpostaTelaio(0, FS::TelUf, 2.0);
        QVERIFY(f.Salva());
        QCOMPARE(Valore("SELECT U_T FROM Telai WHERE Fin=1").toDouble(), 2.0);
        QCOMPARE(Valore("SELECT S_V1 FROM Telai WHERE Fin=1").toDouble(), 4.0);
        for (const char* colonna : {"S_V2", "R_12", "Kv", "Hi_C", "R_interc"})
            QVERIFY2(l->Valore(QStringLiteral("SELECT %1 FROM Telai WHERE Fin=1").arg(QLatin1String(colonna))).isNull(), colonna);
        // A new frame (a second one: asked, the window becomes a double window) shows every
        // number empty.
        l->ui.rispondi(ui::Si);
        f.cmdNuovoTelaio->click();
        QVERIFY(l->ui.mostrato(QStringLiteral("Aggiungere un secondo telaio?")));
        QCOMPARE(f.grdTelai->item(1, FS::TelVetro1)->text(), QString());
        QCOMPARE(f.grdTelai->item(1, FS::TelAg)->text(), QString());
    }

    // The orientation column: "S" typed picks S (not SE, listed before it); "SE" typed picks SE.
    void orientationTakesSAsTyped() {
        QVERIFY(l->ZonaSalvata() > 0);
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('M', 1, 'Parete', 'T')")),
                 QString());
        FinestraLocali f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.cmdNuovoLocale->click();
        f.cmdNuovoElemento->click();
        f.cmdNuovoElemento->click();
        f.ImpostaElemento(0, FinestraLocali::ElTipo, QStringLiteral("M"));
        f.ImpostaElemento(1, FinestraLocali::ElTipo, QStringLiteral("M"));
        const std::pair<int, const char*> casi[] = {{0, "S"}, {1, "SE"}};
        for (const auto& [riga, digitato] : casi) {
            f.grdElementi->setFocus();
            f.grdElementi->setCurrentCell(riga, FinestraLocali::ElOrientamento);
            // The first letter opens the cell's list, which takes the letters that follow.
            const QString testo = QString::fromLatin1(digitato);
            QTest::keyClick(f.grdElementi, testo.front().toLatin1());
            auto* lista = f.grdElementi->viewport()->findChild<QComboBox*>();
            QVERIFY(lista);
            QTest::keyClicks(lista, testo.mid(1));
            QTest::keyClick(lista, Qt::Key_Return);
            // The list gives its choice to the cell once its Enter is handled.
            QTRY_COMPARE(f.grdElementi->item(riga, FinestraLocali::ElOrientamento)->data(Qt::UserRole).toString(), QString::fromLatin1(digitato));
        }
    }

    // A ceiling or a floor chosen in a row proposes "OR" (horizontal). A roof toward the
    // outside air left without orientation is refused when the room is saved, with the words of
    // the recalculation's refusal and what to choose; once oriented, the room is written. A floor
    // toward the outside and a wall toward another room need none.
    void aRoofWithoutOrientationIsRefusedAtSave() {
        QVERIFY(l->ZonaSalvata() > 0);
        for (const char* sql : {"INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('S', 1, 'Tetto', 'T')",
                                "INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('P', 1, 'Pavimento', 'T')",
                                "INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('M', 2, 'Parete interna', 'N')"})
            QCOMPARE(l->Esegui(QString::fromLatin1(sql)), QString());
        FinestraLocali f(l->job);
        f.show();
        f.cmdNuovoLocale->click();
        f.ImpostaLocale(0, FinestraLocali::LocDescrizione, QStringLiteral("Mansarda"));
        const std::pair<const char*, int> righe[] = {{"P", 1}, {"M", 2}, {"S", 1}};
        for (int i = 0; i < 3; ++i) {
            f.cmdNuovoElemento->click();
            f.ImpostaElemento(i, FinestraLocali::ElTipo, QString::fromLatin1(righe[i].first));
            f.ImpostaElemento(i, FinestraLocali::ElElemento, righe[i].second);
            f.ImpostaElemento(i, FinestraLocali::ElValore, 20.0);
        }
        QCOMPARE(f.grdElementi->item(0, FinestraLocali::ElOrientamento)->text(), QStringLiteral("OR"));
        QCOMPARE(f.grdElementi->item(1, FinestraLocali::ElOrientamento)->text(), QString());
        QCOMPARE(f.grdElementi->item(2, FinestraLocali::ElOrientamento)->text(), QStringLiteral("OR"));
        // The user empties the roof's orientation.
        f.ImpostaElemento(2, FinestraLocali::ElOrientamento, QString());
        const QString rifiuto = QStringLiteral("Orientamento mancante: elemento S1 del locale Mansarda.");
        QCOMPARE(calc::bilancio::RifiutoOrientamento(QLatin1Char('S'), QStringLiteral("T"), false, QStringLiteral("S1"), QStringLiteral("Mansarda")),
                 rifiuto);
        QVERIFY(!f.Salva());
        QVERIFY(l->ui.mostrato(rifiuto));
        QVERIFY2(l->ui.mostrato(QStringLiteral("Scegliere nella colonna \"Orientamento\" \"OR\" (orizzontale) per un soffitto, una copertura "
                                               "(anche a falda inclinata) o un pavimento.")),
                 qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QVERIFY(!l->ui.mostrato(QStringLiteral("elemento P1")));
        QVERIFY(!l->ui.mostrato(QStringLiteral("elemento M2")));
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Locali_Gen")), 0.0);
        f.ImpostaElemento(2, FinestraLocali::ElOrientamento, QStringLiteral("OR"));
        l->ui.pulisci();
        QVERIFY(f.Salva());
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Prospetti_Locali")), 3.0);
        QCOMPARE(l->Valore(QStringLiteral("SELECT ORIENTAMENTO FROM Prospetti_Locali WHERE TIPO_ELEMENTO='S'")).toString(), QStringLiteral("OR"));
        // A roof's slope facing south is refused: the balance would take it for a south wall.
        FinestraLocali g(l->job);
        g.show();
        l->ui.pulisci();
        g.ImpostaElemento(2, FinestraLocali::ElOrientamento, QStringLiteral("S"));
        QVERIFY(l->ui.mostrato(QStringLiteral("Elemento 3: un soffitto o una copertura, anche a falda inclinata, è orizzontale")));
        QCOMPARE(g.grdElementi->item(2, FinestraLocali::ElOrientamento)->text(), QStringLiteral("OR"));
    }
};

int main(int argc, char** argv) { return EseguiSuSchermo<ModificheFinestreCalcoloQTest>(1366, 728, argc, argv); }
#include "ModificheFinestreCalcoloQTest.moc"
