// The Emilia-Romagna verification windows (2008 and 2010 rules) on the verification job
// (tests/common/LavoroVerifiche.h) in a job made from the staged master, with the
// configuration archive, the user library and the string table as the install ships them:
// the stored or mapped intervention, the rows shown and required as the intervention
// changes, the historic-centre box, the use of the zone, the views, and the save.
#include "common/Modale.h"
#include "RegionaliProva.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "verify/CodiciVerifica.h"
#include "verify/forms/GrigliaVerificheRegionali.h"
#include "verify/forms/VerificheRegionali.h"
#include "verify/forms/frmS60NL_EmRom.h"
#include "verify/forms/frmV60NL_Dett.h"
#include "verify/forms/frmV60NL_List.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace bv;
using test::ConEsito;
using test::Numero;
using test::Visibili;

namespace {

// The engine's stand-in: every structure shifts the wave by 10 h and damps it to 0.3.
std::optional<OndaTermica> OndaBuona(long) { return OndaTermica{-10, 0.3}; }

} // namespace

class EmiliaQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> lavoro;
    db::Database& job() { return lavoro->Job(); }
    void esegui(const QString& sql) { QCOMPARE(lavoro->Esegui(sql), QString()); }

private slots:
    void init() {
        QString errore;
        lavoro = test::LavoroRegionale(2, errore);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QpAcs=300 WHERE ID_ZONA=1"));
        esegui(QStringLiteral("UPDATE Rendimenti SET ETAU_30_AMM=93, ETAU_100_AMM=91, Persone=20 WHERE ID_ZONA>0"));
        lavoro->finestra.doc.Update = false;
    }
    void cleanup() { lavoro.reset(); }

    void window2008SwitchesInterventions() {
        // The "NormeLoc" node: the window of each Emilia-Romagna rule code.
        std::unique_ptr<ItemEditor> w2(FinestraRegionale(lavoro->app, 2));
        std::unique_ptr<ItemEditor> w6(FinestraRegionale(lavoro->app, 6));
        QVERIFY(qobject_cast<frmS60NL_EmRom*>(w2.get()) && !qobject_cast<frmS60NL_EmRom10*>(w2.get()));
        QVERIFY(qobject_cast<frmS60NL_EmRom10*>(w6.get()));

        frmS60NL_EmRom f(lavoro->app);
        f.MotoreOnda = OndaBuona;
        f.OpenItem();
        QCOMPARE(f.windowTitle(), QStringLiteral("  Regione Emilia Romagna"));
        QCOMPARE(f.lblTitle->text(),
                 QStringLiteral("Verifiche secondo deliberazione Assemblea Legislativa 04 marzo 2008,  N. 156"));
        QCOMPARE(f.lvwZona->ContaElementi(), 2);
        QCOMPARE(f.IdZonaCorrente(), 1L);
        // Nothing stored: national intervention 1 gives "i01".
        QCOMPARE(f.InterventoSelezionato(), QStringLiteral("i01"));
        QCOMPARE(f.cboInterv->count(), 16);
        QCOMPARE(f.grdVerif->Testo(QStringLiteral("Tipo"), 20),
                 QStringLiteral("Massa superficiale / Classe prestazionale benessere estivo"));
        // "i01": rows 3, 5, 6, 8, 9, E, F, I, J, L, M; the mass row J (M1 225 kg/m2) fails
        // and the thermal wave passes, so row K takes its place. Required: E and F are not.
        QCOMPARE(Visibili(*f.grdVerif), QStringLiteral("35689EFIKLM"));
        QCOMPARE(ConEsito(*f.grdVerif), QStringLiteral("35689IKLM"));
        QCOMPARE(f.grdVerif->Testo(QStringLiteral("Verif"), 20), QStringLiteral("Positiva"));
        // Row 5: 9.26 kWh/m2 against 7.5; row 21: 30 % against 50 %.
        QCOMPARE(f.grdVerif->Valore(QStringLiteral("Limite"), 5).toDouble(), 7.5);
        QCOMPARE(f.grdVerif->Testo(QStringLiteral("Verif"), 5), QStringLiteral("Negativa"));
        QCOMPARE(f.grdVerif->Testo(QStringLiteral("Verif"), 21), QStringLiteral("Negativa"));
        QVERIFY(f.grdVerif->isColumnHidden(ColonneVerifiche::ChkVer));
        // The prescriptions of "i01": bullet and entry 1110 first, 1117 last.
        QVERIFY(f.txtMemo->toPlainText().startsWith(QStringLiteral("•  ") + *lavoro->app.Stringhe.testo(1110)));
        QVERIFY(f.txtMemo->toPlainText().contains(*lavoro->app.Stringhe.testo(1117)));
        // Residential zone: the label, no list.
        QVERIFY(f.cboNL_Uso->isHidden());
        QCOMPARE(f.lblNL_Uso->text(), QStringLiteral("Abit.residenzali con carattere continuativo"));
        QVERIFY(!f.Updated());

        // Generator replacement (c.9): rows 4, 5, 6, 8, B shown, B required.
        QVERIFY(f.ScegliIntervento(QStringLiteral("i14")));
        QCOMPARE(Visibili(*f.grdVerif), QStringLiteral("4568B"));
        QCOMPARE(ConEsito(*f.grdVerif), QStringLiteral("B"));
        QVERIFY(f.txtMemo->toPlainText().contains(QStringLiteral("    - ") + *lavoro->app.Stringhe.testo(1171)));
        // Other situations: the user ticks the rows.
        QVERIFY(f.ScegliIntervento(QStringLiteral("i16")));
        QVERIFY(!f.grdVerif->isColumnHidden(ColonneVerifiche::ChkVer));
        QCOMPARE(Visibili(*f.grdVerif), QStringLiteral("456AEFGHIJL"));
        QVERIFY(f.txtMemo->toPlainText().isEmpty());
        QVERIFY(f.ScegliIntervento(QStringLiteral("i12")));

        // Zone 2 (offices, E.2): the use list, on the office use the loader derives (20); the
        // shipped list has no value for it yet, so row 5 has no limit and no verdict.
        f.ClickZona(1);
        QCOMPARE(Numero(job(), QStringLiteral("SELECT NL_Appl FROM Rendimenti WHERE ID_ZONA=1")), 12.0);
        QCOMPARE(Numero(job(), QStringLiteral("SELECT NL_Abil FROM Rendimenti WHERE ID_ZONA=1")),
                 double(MaskVerifiche(QStringLiteral("689L"))));
        QCOMPARE(f.IdZonaCorrente(), 2L);
        QVERIFY(!f.cboNL_Uso->isHidden());
        QCOMPARE(f.cboNL_Uso->currentData().toLongLong(), 20LL);
        QVERIFY(!f.grdVerif->Valore(QStringLiteral("Limite"), 5).isValid());
        // National intervention 11: "i02" under the 2008 rule.
        QCOMPARE(f.InterventoSelezionato(), QStringLiteral("i02"));
        QVERIFY(f.ScegliUso(40));
        f.Conferma();
        QCOMPARE(Numero(job(), QStringLiteral("SELECT NL_Uso FROM Zone WHERE ID_ZONA=2")), 40.0);
        QCOMPARE(Numero(job(), QStringLiteral("SELECT NL_Appl FROM Rendimenti WHERE ID_ZONA=2")), 2.0);
        QCOMPARE(Numero(job(), QStringLiteral("SELECT NL_Uso FROM Zone WHERE ID_ZONA=1")), 0.0);
        QCOMPARE(Numero(job(), QStringLiteral("SELECT Storico FROM Dati_Edificio")), 0.0);
    }

    void historicCentreAndViews() {
        frmS60NL_EmRom f(lavoro->app);
        f.MotoreOnda = OndaBuona;
        f.OpenItem();
        QVERIFY(!f.chkStorico->isHidden() && f.chkStorico->isEnabled());
        // The box: limit B for hot water (12 above 200 m2 per dwelling) and 20 % renewable.
        f.chkStorico->click();
        QVERIFY(f.Updated());
        QCOMPARE(f.grdVerif->Valore(QStringLiteral("Limite"), 5).toDouble(), 12.0);
        QCOMPARE(f.grdVerif->Valore(QStringLiteral("Limite"), 21).toDouble(), 20.0);
        QCOMPARE(f.grdVerif->Testo(QStringLiteral("Verif"), 21), QStringLiteral("Positiva"));

        // Row 20 (thermal wave) opens the detail view; row 19 the mass list, with the row's
        // verdict.
        QString caption;
        test::QuandoModale([&](QWidget* w) {
            if (auto* d = qobject_cast<frmV60NL_Dett*>(w)) caption = d->windowTitle();
            w->close();
        });
        f.grdVerif->PremiDettaglio(20);
        QVERIFY(caption.startsWith(QStringLiteral("Dettagli calcolo")));
        QString esitoM1;
        test::QuandoModale([&](QWidget* w) {
            if (auto* l = qobject_cast<frmV60NL_List*>(w))
                for (int r = 0; r < l->grdDett->rowCount(); ++r)
                    if (l->grdDett->item(r, ColonneElenco::Codice)->text() == QLatin1String("M1"))
                        esitoM1 = l->grdDett->item(r, ColonneElenco::Verif)->text();
            w->close();
        });
        f.grdVerif->PremiDettaglio(19);
        QCOMPARE(esitoM1, QStringLiteral("Negativa"));

        // Annulla writes nothing; OK writes the box.
        f.Conferma();
        QCOMPARE(Numero(job(), QStringLiteral("SELECT Storico FROM Dati_Edificio")), 1.0);
        QCOMPARE(Numero(job(), QStringLiteral("SELECT NL_Appl FROM Rendimenti WHERE ID_ZONA=1")), 1.0);
    }

    void warmAirAndNoHotWater() {
        // Warm air in zone 1 with a stored "i02": not offered, "i01" shown and saved.
        esegui(QStringLiteral("UPDATE Rendimenti SET GEN_SCELTO=2, NL_Appl=2 WHERE ID_ZONA=1"));
        esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET Qhsan=0"));
        frmS60NL_EmRom f(lavoro->app);
        f.MotoreOnda = OndaBuona;
        f.OpenItem();
        for (const char* k : {"i02", "i04", "i06", "i08", "i14", "i15"})
            QCOMPARE(f.cboInterv->findData(QString::fromLatin1(k)), -1);
        QCOMPARE(f.InterventoSelezionato(), QStringLiteral("i01"));
        // No hot-water need: no box, rows 5 and 21 struck; warm air: rows 8 and 9 struck.
        QVERIFY(f.chkStorico->isHidden());
        QCOMPARE(Visibili(*f.grdVerif), QStringLiteral("36EFIKM"));
        f.Conferma();
        QCOMPARE(Numero(job(), QStringLiteral("SELECT NL_Appl FROM Rendimenti WHERE ID_ZONA=1")), 1.0);
    }

    void window2010() {
        esegui(QStringLiteral("UPDATE Calcoli SET NormaL=6"));
        // Zone 1's summer need: 2000 MJ in July, none in the other months.
        esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET eQh=CASE WHEN MESE=7 THEN 2000 ELSE 0 END, "
                              "eGIORNO=CASE WHEN MESE=7 THEN 31 ELSE 0 END WHERE ID_ZONA=1"));
        frmS60NL_EmRom10 f(lavoro->app);
        f.MotoreOnda = OndaBuona;
        f.OpenItem();
        QCOMPARE(f.lblTitle->text(),
                 QStringLiteral("Verifiche secondo deliberazione Giunta Regionale 20 settembre 2010,  N. 1362"));
        QCOMPARE(f.cboInterv->count(), 17);
        QCOMPARE(f.cboInterv->itemData(4).toString(), QStringLiteral("i17"));
        QCOMPARE(f.grdVerif->Testo(QStringLiteral("Tipo"), 22), QStringLiteral("Trasmittanza media elementi divisori"));
        // "i01" under 2010: rows 3, 5, 8, 9, E, F, I, J, K, L, M; required without E, F. The
        // mass by DPR 59/09 passes (M1 YIE 0.10), the summer index 2000 / 3.6 / 280 = 1.98
        // against 30.
        QCOMPARE(Visibili(*f.grdVerif), QStringLiteral("3589EFIJKLM"));
        QCOMPARE(ConEsito(*f.grdVerif), QStringLiteral("3589IJKLM"));
        QCOMPARE(f.grdVerif->Testo(QStringLiteral("Verif"), 19), QStringLiteral("Positiva"));
        QCOMPARE(f.grdVerif->Testo(QStringLiteral("Verif"), 20), QStringLiteral("Positiva"));
        QCOMPARE(f.grdVerif->Valore(QStringLiteral("Limite"), 5).toDouble(), 8.65);
        // The use as a label, from the user library.
        QVERIFY(f.cboNL_Uso->isHidden());
        QVERIFY(f.lblNL_Uso->text().startsWith(QStringLiteral("Abitazioni adibite a residenza con carattere continuativo")));
        QVERIFY(f.txtMemo->toPlainText().contains(*lavoro->app.Stringhe.testo(1641)));
        // Alternative checks (c.3): rows 4, 5, 8, 9, E, F, I; 4, 5, I required.
        QVERIFY(f.ScegliIntervento(QStringLiteral("i07")));
        QCOMPARE(Visibili(*f.grdVerif), QStringLiteral("4589EFI"));
        QCOMPARE(ConEsito(*f.grdVerif), QStringLiteral("45I"));
        // Row 22 opens the partitions list (M3 0.75 against 0.8).
        QString titolo;
        test::QuandoModale([&](QWidget* w) {
            if (auto* l = qobject_cast<frmV60NL_List*>(w)) titolo = l->lblCaption->text();
            w->close();
        });
        f.grdVerif->PremiDettaglio(22);
        QCOMPARE(titolo, QStringLiteral("Trasmittanza media elementi divisori [W/m²K]"));
        f.ClickZona(1);
        QCOMPARE(Numero(job(), QStringLiteral("SELECT NL_Appl FROM Rendimenti WHERE ID_ZONA=1")), 7.0);
        QCOMPARE(Numero(job(), QStringLiteral("SELECT NL_Abil FROM Rendimenti WHERE ID_ZONA=1")),
                 double(MaskVerifiche(QStringLiteral("45I"))));
        // Zone 2: national intervention 11 is "i04" under 2010.
        QCOMPARE(f.InterventoSelezionato(), QStringLiteral("i04"));
        f.Annulla();
        QCOMPARE(Numero(job(), QStringLiteral("SELECT NL_Appl FROM Rendimenti WHERE ID_ZONA=2")), 0.0);
    }
};

QTEST_MAIN(EmiliaQTest)
#include "EmiliaQTest.moc"
