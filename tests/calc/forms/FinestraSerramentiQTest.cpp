// The windows editor on a new job, driven as a user would: a window type with a double-glazed
// frame whose Ug and Uw follow the worked example of the window routine (double glazing 4 + 4
// mm, gap 0.17 m2K/W, glass 1.0 W/mK, hi 7.7, he 25: Ug 2.87; with Ag 1.2, Af 0.3, frame U 2.0
// with its surface resistances, spacer 0.08 W/mK over 4.4 m: Uw = (1.2/0.3479 + 0.6 + 0.352)
// / 1.5 = 2.93); a module on it; a window used by a room kept from deletion; the surface
// coefficients of the power calculation, from which the CENED+ file takes a frame's U.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/Serramenti.h"
#include "calc/forms/FinestraSerramenti.h"
#include "common/LavoroVerifiche.h"
#include "export/CenedPiuEsporta.h"
#include "platform/campi/ubvText.h"
#include "platform/ui/UiScriptata.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace bv;
using FS = calc::FinestraSerramenti;

class FinestraSerramentiQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::LavoroCalcolo> l;
    double N(const QString& sql, const QVariantList& v = {}) { return l->Numero(sql, v); }

    // The frame of the worked example typed into the first frame row.
    static void TelaioEsempio(FS& f) {
        const std::pair<int, double> valori[] = {{FS::TelVetro1, 4}, {FS::TelVetro2, 4}, {FS::TelR12, 0.17}, {FS::TelKv, 1.0},
                                                 {FS::TelPsi12, 0.08}, {FS::TelLg, 4.4}, {FS::TelAg, 1.2}, {FS::TelAf, 0.3},
                                                 {FS::TelUf, 2.0}, {FS::TelHi, 7.7}, {FS::TelHe, 25}, {FS::TelG, 0.67}};
        for (const auto& [c, v] : valori) f.ImpostaTelaio(0, c, v);
        f.ImpostaTelaio(0, FS::TelUfConResistenze, 1);
    }

private slots:
    void initTestCase() { test::InstallaComportamentoFinestre(); }
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        QVERIFY(l->aperto);
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('M', 1, 'Parete esterna', 'T')")),
                 QString());
    }
    void cleanup() { l.reset(); }

    void aWindowTypeWithItsFrameGetsUgAndUwOfTheWindowRoutine() {
        FS f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(test::EntraNelloSchermo(&f));
        QCOMPARE(f.grdFinestre->rowCount(), 0);
        QVERIFY(!f.grdTelai->isEnabled());

        f.cmdNuova->click();
        QCOMPARE(f.grdFinestre->rowCount(), 1);
        QCOMPARE(f.grdTelai->rowCount(), 1);
        f.txtDescrizione->SetText(QStringLiteral("Doppio vetro"));
        f.txtAltezza->SetText(QStringLiteral("140"));
        f.txtLarghezza->SetText(QStringLiteral("100"));
        f.txtRSchermi->SetText(QStringLiteral("0,15"));
        f.txtOreSchermi->SetText(QStringLiteral("12"));
        TelaioEsempio(f);
        // Shown as typed, before anything is written.
        QCOMPARE(f.grdTelai->item(0, FS::TelUg)->text(), QStringLiteral("2,87"));
        QCOMPARE(f.grdTelai->item(0, FS::TelUw)->text(), QStringLiteral("2,93"));
        QCOMPARE(f.txtUw->Text(), QStringLiteral("2,93"));
        QVERIFY(!f.grdTelai->item(0, FS::TelUw)->flags().testFlag(Qt::ItemIsEditable));

        // A module: the window with 0.3 m of wall under it.
        f.tabPagine->setCurrentIndex(1);
        f.cmdNuovoModulo->click();
        QCOMPARE(f.grdModuli->rowCount(), 1);
        QCOMPARE(f.grdModuli->item(0, FS::ModFinestra)->text(), QStringLiteral("F1 - Doppio vetro"));
        f.ImpostaModulo(0, FS::ModHMuro, 0.3);
        f.ImpostaModulo(0, FS::ModMuro, 1);
        f.cmdOK->click();
        QVERIFY2(l->ui.messaggi().isEmpty(), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QVERIFY(f.isHidden());

        QCOMPARE(l->Valore(QStringLiteral("SELECT Descrizione FROM Finestre WHERE Fin=1")).toString(), QStringLiteral("Doppio vetro"));
        QCOMPARE(l->Valore(QStringLiteral("SELECT Tp FROM Finestre WHERE Fin=1")).toString(), QStringLiteral("T"));
        QCOMPARE(N(QStringLiteral("SELECT H_T FROM Finestre WHERE Fin=1")), 140.0);
        QCOMPARE(N(QStringLiteral("SELECT ore_schermi FROM Finestre WHERE Fin=1")), 12.0);
        QVERIFY(qAbs(N(QStringLiteral("SELECT R_schermi FROM Finestre WHERE Fin=1")) - 0.15) < 1e-6);
        QVERIFY(l->Valore(QStringLiteral("SELECT F_Tende FROM Finestre WHERE Fin=1")).isNull());
        QVERIFY(qAbs(N(QStringLiteral("SELECT U_G FROM Finestre WHERE Fin=1")) - 2.87) < 1e-5);
        // (1.2/0.34788 + 0.6 + 0.352)/1.5 = 2.93424
        QVERIFY(qAbs(N(QStringLiteral("SELECT U_W_senzaPT FROM Finestre WHERE Fin=1")) - 2.9342) < 5e-4);
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Telai WHERE Fin=1")), 1.0);
        QCOMPARE(N(QStringLiteral("SELECT Nr_Telaio FROM Telai WHERE Fin=1")), 1.0);
        QVERIFY(qAbs(N(QStringLiteral("SELECT F_Trasm FROM Telai WHERE Fin=1")) - 0.67) < 1e-6);
        QCOMPARE(N(QStringLiteral("SELECT Fin FROM Moduli WHERE Win=1")), 1.0);
        QCOMPARE(N(QStringLiteral("SELECT Muro FROM Moduli WHERE Win=1")), 1.0);
        QVERIFY(qAbs(N(QStringLiteral("SELECT H_Muro FROM Moduli WHERE Win=1")) - 0.3) < 1e-6);

        // The building program's reading of the stored frames gives the same Uw.
        std::optional<double> ug;
        int vetri = 0;
        QVERIFY(qAbs(Fin_Uw(1, l->job, ug, vetri).value_or(0) - 2.9342) < 5e-4);
        QCOMPARE(vetri, 2);

        // Opened again it shows what was written.
        FS g(l->job);
        QCOMPARE(g.grdFinestre->rowCount(), 1);
        QCOMPARE(g.txtDescrizione->Text(), QStringLiteral("Doppio vetro"));
        QCOMPARE(g.grdTelai->item(0, FS::TelUw)->text(), QStringLiteral("2,93"));
        QCOMPARE(g.grdModuli->item(0, FS::ModMuro)->text(), QStringLiteral("M1 - Parete esterna"));
    }

    // A new window type's frame holds no glass and no areas yet: its Ug and Uw are not known, so
    // they show "n.d." and are written as missing, never as 0.
    void aFrameNotYetTypedHasNoUgOrUw() {
        FS f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.cmdNuova->click();
        f.txtDescrizione->SetText(QStringLiteral("Da completare"));
        // Neither set of surface coefficients is proposed.
        for (int c : {FS::TelHi, FS::TelHe, FS::TelHiPotenza, FS::TelHePotenza}) QCOMPARE(f.grdTelai->item(0, c)->text(), QString());
        QCOMPARE(f.grdTelai->item(0, FS::TelUg)->text(), QStringLiteral("n.d."));
        QCOMPARE(f.grdTelai->item(0, FS::TelUw)->text(), QStringLiteral("n.d."));
        QCOMPARE(f.txtUg->Text(), QStringLiteral("n.d."));
        QCOMPARE(f.txtUw->Text(), QStringLiteral("n.d."));
        // Kept without frames for now (a frame without its glass is refused).
        f.cmdEliminaTelaio->click();
        QCOMPARE(f.txtUw->Text(), QStringLiteral("n.d."));
        f.cmdOK->click();
        QVERIFY2(l->ui.messaggi().isEmpty(), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QVERIFY(f.isHidden());
        QVERIFY(l->Valore(QStringLiteral("SELECT U_W_senzaPT FROM Finestre WHERE Fin=1")).isNull());
        QVERIFY(l->Valore(QStringLiteral("SELECT U_G FROM Finestre WHERE Fin=1")).isNull());
        // Typed, the same frame gets both.
        FS g(l->job);
        g.cmdNuovoTelaio->click();
        TelaioEsempio(g);
        QCOMPARE(g.txtUg->Text(), QStringLiteral("2,87"));
        QCOMPARE(g.txtUw->Text(), QStringLiteral("2,93"));
    }

    // EN ISO 10077-1: Uw = (Ag Ug + Af Uf + lg ψg) / (Ag + Af). A frame worked by hand: panes
    // 4 + 4 mm of glass at 1.0 W/(m K) (0.008 m2K/W), a gap of 0.177 m2K/W, hi 8 and he 25
    // (1/8 + 1/25 = 0.165 m2K/W): the glazing's resistance is 0.350 m2K/W, Ug = 1/0.350 =
    // 2.857 W/m2K (2.86 to two decimals); Ag 1.2 m2, Af 0.3 m2, Uf 1.4 W/m2K given with its
    // surface resistances, a spacer of 0.06 W/(m K) along 4.4 m:
    // Uw = (1.2·2.857143 + 0.3·1.4 + 4.4·0.06) / 1.5 = (3.428571 + 0.42 + 0.264) / 1.5 = 2.741714.
    // The routine gives it, the frame's row shows it, and the window type is saved with it.
    void aFrameShowsTheUwItsWindowIsSavedWith() {
        TelaioFinestra telaio;
        telaio.S_V1 = 4;
        telaio.S_V2 = 4;
        telaio.Kv = 1.0;
        telaio.R_12 = 0.177;
        telaio.Hi_C = 8;
        telaio.He_C = 25;
        telaio.Ag = 1.2;
        telaio.Af = 0.3;
        telaio.U_T = 1.4;
        telaio.U_TconRL = 1;
        telaio.K_D12 = 0.06;
        telaio.Lg = 4.4;
        const calc::TrasmittanzaFinestra u = calc::TrasmittanzaTelai({telaio});
        QVERIFY(u.uw && u.ug);
        QVERIFY(qAbs(*u.uw - 2.741714) < 1e-6);
        QVERIFY(qAbs(*u.ug - 2.86) < 1e-12);
        QCOMPARE(u.vetri, 2);

        FS f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.cmdNuova->click();
        f.txtDescrizione->SetText(QStringLiteral("Calcolata a mano"));
        const std::pair<int, double> valori[] = {{FS::TelVetro1, 4}, {FS::TelVetro2, 4}, {FS::TelR12, 0.177}, {FS::TelKv, 1.0},
                                                 {FS::TelPsi12, 0.06}, {FS::TelLg, 4.4}, {FS::TelAg, 1.2}, {FS::TelAf, 0.3},
                                                 {FS::TelUf, 1.4}, {FS::TelHi, 8}, {FS::TelHe, 25}, {FS::TelG, 0.6}};
        for (const auto& [c, v] : valori) f.ImpostaTelaio(0, c, v);
        f.ImpostaTelaio(0, FS::TelUfConResistenze, 1);
        QCOMPARE(f.grdTelai->item(0, FS::TelUg)->text(), QStringLiteral("2,86"));
        QCOMPARE(f.grdTelai->item(0, FS::TelUw)->text(), QStringLiteral("2,74"));
        QCOMPARE(f.txtUw->Text(), QStringLiteral("2,74"));
        QVERIFY(f.Salva());
        QVERIFY(qAbs(N(QStringLiteral("SELECT U_W_senzaPT FROM Finestre WHERE Fin=1")) - 2.741714) < 1e-5);
        QVERIFY(qAbs(N(QStringLiteral("SELECT U_G FROM Finestre WHERE Fin=1")) - 2.86) < 1e-5);
    }

    void framesTypedInTheGridGiveUw() {
        FS f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.cmdNuova->click();
        TelaioEsempio(f);
        // Ag and Af typed again as a user does, cell after cell: Uw follows each.
        const auto digita = [&](int colonna, const QString& testo) {
            f.grdTelai->setCurrentCell(0, colonna);
            f.grdTelai->edit(f.grdTelai->model()->index(0, colonna));
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(editor && editor != f.grdTelai);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, testo);
            QTest::keyClick(editor, Qt::Key_Return);
        };
        digita(FS::TelAg, QStringLiteral("1,3"));
        digita(FS::TelAf, QStringLiteral("0,2"));
        // (1.3/0.34787 + 0.4 + 0.352) / 1.5 = 2.9927
        QVERIFY(f.Salva());
        QVERIFY(qAbs(N(QStringLiteral("SELECT U_W_senzaPT FROM Finestre WHERE Fin=1")) - 2.9927) < 5e-4);
        QVERIFY(qAbs(N(QStringLiteral("SELECT Af FROM Telai WHERE Fin=1")) - 0.2) < 1e-6);
    }

    // The glass's solar factor, which the calculation refuses to go without, is in sight at the
    // size the window opens, its caption saying what it is; asked for it, the window opens on
    // the g of the window's first frame, ready to be typed.
    void theSolarFactorIsInSightAndReachedByName() {
        {
            FS f(l->job);
            f.cmdNuova->click();
            f.txtDescrizione->SetText(QStringLiteral("Doppio vetro"));
            f.txtAltezza->SetText(QStringLiteral("140"));
            f.txtLarghezza->SetText(QStringLiteral("120"));
            TelaioEsempio(f);
            f.ImpostaTelaio(0, FS::TelG, QVariant());
            QVERIFY(f.Salva());
        }
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Finestre (Fin, Descrizione, Tp) VALUES (2, 'Senza telaio', 'T')")), QString());
        QVERIFY(l->Valore(QStringLiteral("SELECT F_Trasm FROM Telai WHERE Fin=1")).isNull());
        FS f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QHeaderView* h = f.grdTelai->horizontalHeader();
        QCOMPARE(f.grdTelai->horizontalHeaderItem(FS::TelG)->text(), QStringLiteral("g (fattore\nsolare)"));
        QCOMPARE(h->offset(), 0);
        QVERIFY(h->sectionViewportPosition(FS::TelG) >= 0);
        QVERIFY2(h->sectionViewportPosition(FS::TelG) + h->sectionSize(FS::TelG) <= f.grdTelai->viewport()->width(),
                 qPrintable(QStringLiteral("%1 + %2 > %3")
                                .arg(h->sectionViewportPosition(FS::TelG))
                                .arg(h->sectionSize(FS::TelG))
                                .arg(f.grdTelai->viewport()->width())));

        f.grdFinestre->selectRow(1);
        QVERIFY(f.MostraFinestraDi(1, QStringLiteral("F_Trasm")));
        QCOMPARE(f.grdFinestre->currentRow(), 0);
        QCOMPARE(f.grdTelai->currentRow(), 0);
        QCOMPARE(f.grdTelai->currentColumn(), int(FS::TelG));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.grdTelai));
        // Typed there, written as the window's solar factor.
        QTest::keyClick(f.grdTelai, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != f.grdTelai);
        QTest::keyClicks(editor, QStringLiteral("0,67"));
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(f.Salva());
        QVERIFY(qAbs(N(QStringLiteral("SELECT F_Trasm FROM Telai WHERE Fin=1")) - 0.67) < 1e-6);
        // A type without a frame: the keyboard on the button that makes one; an unknown type: no.
        QVERIFY(f.MostraFinestraDi(2, QStringLiteral("F_Trasm")));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.cmdNuovoTelaio));
        QVERIFY(!f.MostraFinestraDi(9, QStringLiteral("F_Trasm")));
    }

    void aWindowUsedInARoomIsNotDeleted() {
        {
            FS f(l->job);
            f.cmdNuova->click();
            TelaioEsempio(f);
            QVERIFY(f.Salva());
        }
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC)"
                                          " VALUES (1, 1, 'F', 1, -2)")),
                 QString());
        FS f(l->job);
        f.cmdElimina->click();
        QVERIFY(l->ui.mostrato(QStringLiteral("1 volte in Locali")));
        QCOMPARE(f.grdFinestre->rowCount(), 1);
        QVERIFY(f.Salva());
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Finestre")), 1.0);
    }

    void badFramesAreRefusedAndNothingIsWritten_data() {
        QTest::addColumn<int>("colonna");
        QTest::addColumn<double>("valore");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("g oltre 1") << int(FS::TelG) << 1.5 << QStringLiteral("il fattore solare g deve essere tra 0 e 1.");
        QTest::newRow("area negativa") << int(FS::TelAg) << -1.0 << QStringLiteral("i valori non possono essere negativi.");
        QTest::newRow("senza primo vetro") << int(FS::TelVetro1) << 0.0 << QStringLiteral("manca lo spessore del primo vetro.");
    }
    void badFramesAreRefusedAndNothingIsWritten() {
        QFETCH(int, colonna);
        QFETCH(double, valore);
        QFETCH(QString, messaggio);
        FS f(l->job);
        f.cmdNuova->click();
        TelaioEsempio(f);
        f.ImpostaTelaio(0, colonna, valore);
        QVERIFY(!f.Salva());
        QVERIFY2(l->ui.mostrato(QStringLiteral("Finestra 1: telaio 1: ") + messaggio), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Finestre")), 0.0);
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Telai")), 0.0);
    }

    // After "Nuova finestra" the type has its frame: "Nuovo telaio" makes a second one (a double
    // window) only when the user says so; "No" leaves the one frame, with the keyboard on it.
    // The list follows the description as it is typed.
    void aSecondFrameOnlyWhenAskedAndTheListFollowsTheDescription() {
        FS f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(test::EntraNelloSchermo(&f));
        f.cmdNuova->click();
        QCOMPARE(f.grdTelai->rowCount(), 1);
        QCOMPARE(f.grdFinestre->item(0, 1)->text(), QStringLiteral("Finestra 1"));
        QTest::keyClicks(f.txtDescrizione->Editor(), QStringLiteral("Doppio vetro"));
        QCOMPARE(f.grdFinestre->item(0, 1)->text(), QStringLiteral("Doppio vetro"));
        l->ui.rispondi(ui::No);
        f.cmdNuovoTelaio->click();
        QVERIFY2(l->ui.mostrato(QStringLiteral("La finestra 1 - Doppio vetro ha già il suo telaio.")),
                 qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QCOMPARE(f.grdTelai->rowCount(), 1);
        QCOMPARE(f.grdTelai->currentRow(), 0);
        l->ui.rispondi(ui::Si);
        f.cmdNuovoTelaio->click();
        QCOMPARE(f.grdTelai->rowCount(), 2);
        QCOMPARE(f.grdTelai->currentRow(), 1);
        QVERIFY(!f.cmdNuovoTelaio->isEnabled());
        QVERIFY(l->ui.risposteEsaurite());
    }

    // A frame whose glass and areas are typed but whose surface coefficients are still empty has
    // no Ug and no Uw ("n.d."; taken as 0 they would give Ug 5,62): both are written as missing;
    // typed, hi and he give the worked example's 2,87 and 2,93. The box "Uf con resist. sup."
    // says which convention it means, beside the grid and as the tooltip of the box. The window
    // type is saved with its default surface, height by width.
    void emptySurfaceCoefficientsLeaveUgAndUwNotKnown() {
        FS f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.cmdNuova->click();
        f.txtAltezza->SetText(QStringLiteral("150"));
        f.txtLarghezza->SetText(QStringLiteral("120"));
        const std::pair<int, double> valori[] = {{FS::TelVetro1, 4}, {FS::TelVetro2, 4}, {FS::TelR12, 0.17}, {FS::TelKv, 1.0},
                                                 {FS::TelPsi12, 0.08}, {FS::TelLg, 4.4}, {FS::TelAg, 1.2}, {FS::TelAf, 0.3},
                                                 {FS::TelUf, 2.0}, {FS::TelG, 0.6}};
        for (const auto& [c, v] : valori) f.ImpostaTelaio(0, c, v);
        f.ImpostaTelaio(0, FS::TelUfConResistenze, 1);
        for (const QString& t : {f.grdTelai->item(0, FS::TelUg)->text(), f.grdTelai->item(0, FS::TelUw)->text(), f.txtUg->Text(), f.txtUw->Text()})
            QCOMPARE(t, QStringLiteral("n.d."));
        QVERIFY(f.lblUf->isVisible());
        QVERIFY(f.lblUf->text().contains(QStringLiteral("comprende le resistenze superficiali")));
        QVERIFY(f.lblUf->text().contains(QStringLiteral("1/hi + 1/he")));
        QCOMPARE(f.grdTelai->item(0, FS::TelUfConResistenze)->toolTip(), f.lblUf->text());
        QCOMPARE(f.grdTelai->horizontalHeaderItem(FS::TelUfConResistenze)->toolTip(), f.lblUf->text());
        QVERIFY(test::EntraNelloSchermo(&f));
        QVERIFY(f.Salva());
        QVERIFY(l->Valore(QStringLiteral("SELECT U_G FROM Finestre WHERE Fin=1")).isNull());
        QVERIFY(l->Valore(QStringLiteral("SELECT U_W_senzaPT FROM Finestre WHERE Fin=1")).isNull());
        for (const char* campo : {"Hi_C", "He_C", "Hi_P", "He_P"})
            QVERIFY2(l->Valore(QStringLiteral("SELECT %1 FROM Telai WHERE Fin=1").arg(QLatin1String(campo))).isNull(), campo);
        // 150 cm x 120 cm = 1.8 m2.
        QVERIFY(qAbs(N(QStringLiteral("SELECT S_Def FROM Finestre WHERE Fin=1")) - 1.8) < 1e-6);
        f.ImpostaTelaio(0, FS::TelHi, 7.7);
        QCOMPARE(f.txtUg->Text(), QStringLiteral("n.d."));
        f.ImpostaTelaio(0, FS::TelHe, 25);
        QCOMPARE(f.grdTelai->item(0, FS::TelUg)->text(), QStringLiteral("2,87"));
        QCOMPARE(f.txtUw->Text(), QStringLiteral("2,93"));
        QVERIFY(f.Salva());
        QVERIFY(qAbs(N(QStringLiteral("SELECT U_G FROM Finestre WHERE Fin=1")) - 2.87) < 1e-5);
    }

    // The power set of surface coefficients is typed beside the energy set, in its own
    // columns; a new frame starts with both sets empty. Saved and opened again, the frame holds
    // them, and the CENED+ file of the job carries the frame's U and glass U computed from
    // them. By hand, the frame of the worked example with hi 8 and he 20: 1/8 + 1/20 = 0.175
    // m2K/W, with glass 0.008 and gap 0.17 the glazing's resistance is 0.353 m2K/W, Ug =
    // 1/0.353 = 2.8329 (2.83); Uw = (1.2/0.353 + 0.3·2.0 + 4.4·0.08) / 1.5 = (3.399433 + 0.6 +
    // 0.352) / 1.5 = 2.900956, where the energy set (hi 7.7, he 25) gives 2.93.
    void powerSetCoefficientsAreTypedSavedAndGiveTheCenedPlusFrameU() {
        QCOMPARE(l->Esegui(QStringLiteral("DELETE FROM StrOpache")), QString());
        QCOMPARE(test::ScriviLavoroVerifiche(l->job), QString());
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5")), QString());
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='CASSANO D''ADDA', Provincia='MI'")), QString());
        // The second window type's frame: a single pane, with the energy set and without the power set.
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Telai SET S_V1=6, Kv=1, Hi_C=7.7, He_C=25, Af=0.3, U_T=2.5, U_TconRL=1 WHERE Fin=2")),
                 QString());
        {
            FS f(l->job);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QVERIFY(test::EntraNelloSchermo(&f));
            const std::pair<int, const char*> titoli[] = {{FS::TelHi, "hi energia\n(W/m²K)"}, {FS::TelHe, "he energia\n(W/m²K)"},
                                                          {FS::TelHiPotenza, "hi potenza\n(W/m²K)"},
                                                          {FS::TelHePotenza, "he potenza\n(W/m²K)"}};
            for (const auto& [c, titolo] : titoli) {
                QCOMPARE(f.grdTelai->horizontalHeaderItem(c)->text(), QString::fromUtf8(titolo));
                QVERIFY(!f.grdTelai->horizontalHeaderItem(c)->toolTip().isEmpty());
            }
            QVERIFY(f.grdTelai->horizontalHeaderItem(FS::TelHiPotenza)->toolTip().contains(QStringLiteral("CENED+")));
            // The job's first window type: its frame typed whole, with both sets.
            QCOMPARE(f.txtDescrizione->Text(), QStringLiteral("Finestra a due ante"));
            TelaioEsempio(f);
            // The power set is typed in the grid as the user does it, cell after cell.
            const auto digita = [&](int colonna, const QString& testo) {
                f.grdTelai->setCurrentCell(0, colonna);
                f.grdTelai->scrollToItem(f.grdTelai->item(0, colonna));
                f.grdTelai->edit(f.grdTelai->model()->index(0, colonna));
                QWidget* editor = QApplication::focusWidget();
                QVERIFY(editor && editor != f.grdTelai);
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(editor, testo);
                QTest::keyClick(editor, Qt::Key_Return);
            };
            digita(FS::TelHiPotenza, QStringLiteral("8"));
            digita(FS::TelHePotenza, QStringLiteral("20"));
            // Ug and Uw of the window stay those of the energy set.
            QCOMPARE(f.txtUg->Text(), QStringLiteral("2,87"));
            QCOMPARE(f.txtUw->Text(), QStringLiteral("2,93"));
            f.cmdOK->click();
            QVERIFY2(f.isHidden(), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        }
        QCOMPARE(N(QStringLiteral("SELECT Hi_P FROM Telai WHERE Fin=1 AND Nr_Telaio=1")), 8.0);
        QCOMPARE(N(QStringLiteral("SELECT He_P FROM Telai WHERE Fin=1 AND Nr_Telaio=1")), 20.0);
        QVERIFY(qAbs(N(QStringLiteral("SELECT Hi_C FROM Telai WHERE Fin=1 AND Nr_Telaio=1")) - 7.7) < 1e-6);
        // The second window type, not opened, keeps its frame as it was: no coefficient given.
        QVERIFY(l->Valore(QStringLiteral("SELECT Hi_P FROM Telai WHERE Fin=2")).isNull());
        {
            // Opened again, the frame shows the coefficients saved, and saving again keeps them.
            FS g(l->job);
            QCOMPARE(g.grdTelai->item(0, FS::TelHiPotenza)->text(), QStringLiteral("8"));
            QCOMPARE(g.grdTelai->item(0, FS::TelHePotenza)->text(), QStringLiteral("20"));
            QCOMPARE(g.grdTelai->item(0, FS::TelHi)->text(), QStringLiteral("7,7"));
            QVERIFY(g.Salva());
            QCOMPARE(N(QStringLiteral("SELECT He_P FROM Telai WHERE Fin=1 AND Nr_Telaio=1")), 20.0);
        }

        // The CENED+ file of the job.
        QTemporaryDir uscita;
        db::Database clima;
        QCOMPARE(db::ApriDatabase(clima, QStringLiteral(BV_STAGE_DIR "/Archivi/BvClima.dat"), true), db::DatabaseAperto);
        esporta::RichiestaCenedPiu richiesta;
        richiesta.certificato.tipoAce = 9;
        richiesta.certificato.codiceCertificatore = QStringLiteral("12345");
        richiesta.certificato.cognome = QStringLiteral("Neri");
        richiesta.certificato.nome = QStringLiteral("Giulia");
        richiesta.zone = {{1, true}, {2, true}};
        richiesta.cartella = uscita.path();
        richiesta.nomeLavoro = QStringLiteral("Casa");
        const esporta::EsitoCenedPiu e = esporta::EsportaCenedPiu(l->job, &clima, richiesta);
        QVERIFY2(e.riuscito, qPrintable(e.errore));
        QFile file(QDir(uscita.path()).filePath(esporta::NomeFileCenedPiu(richiesta.nomeLavoro, std::nullopt)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString x = QString::fromUtf8(file.readAll());
        // Every glazed component of the first window type (its own, and the module's built on it).
        int trovati = 0;
        for (qsizetype i = x.indexOf(QStringLiteral("<parete_trasparente>")); i >= 0;
             i = x.indexOf(QStringLiteral("<parete_trasparente>"), i + 1)) {
            const QString p = x.mid(i, x.indexOf(QStringLiteral("</parete_trasparente>"), i) - i);
            if (!p.contains(QStringLiteral("<descrizione_parete>Finestra a due ante</descrizione_parete>"))) continue;
            ++trovati;
            QVERIFY2(p.contains(QStringLiteral("<trasmittanza>2.901</trasmittanza>")), qPrintable(p));
            QVERIFY2(p.contains(QStringLiteral("<trasmittanza_vetro>2.83</trasmittanza_vetro>")), qPrintable(p));
        }
        QVERIFY(trovati >= 1);
        // The frame without its power set is left empty in the file and named with what it lacks.
        QVERIFY2(e.mancanti.contains(QStringLiteral("Serramento F2 \"Sopraluce interno\" telaio 1: trasmittanza, coefficienti "
                                                    "superficiali di potenza (Hi_P, He_P)")),
                 qPrintable(e.mancanti.join(QLatin1Char('\n'))));
        for (const QString& m : e.mancanti) QVERIFY2(!m.startsWith(QStringLiteral("Serramento F1 ")), qPrintable(m));
    }

    void aWindowTowardAnUnheatedRoomNeedsItsTemperature() {
        FS f(l->job);
        f.cmdNuova->click();
        TelaioEsempio(f);
        f.cboConfine->setCurrentIndex(f.cboConfine->findData(QStringLiteral("U")));
        QVERIFY(f.txtTout->isEnabled());
        QVERIFY(!f.Salva());
        QVERIFY(l->ui.mostrato(QStringLiteral("manca la temperatura oltre il serramento.")));
        f.txtTout->SetText(QStringLiteral("8"));
        QVERIFY(f.Salva());
        QCOMPARE(N(QStringLiteral("SELECT Tout FROM Finestre WHERE Fin=1")), 8.0);
        QCOMPARE(l->Valore(QStringLiteral("SELECT Tp FROM Finestre WHERE Fin=1")).toString(), QStringLiteral("U"));
    }
};

QTEST_MAIN(FinestraSerramentiQTest)
#include "FinestraSerramentiQTest.moc"
