// Report data pages 4 to 9: each page edited, saved and read back on a new page; the editors
// of their lists adding, changing and deleting a row; the generators compiled from the plant
// data of the calculation; the pages shown by the report window.
#include "common/LavoroVerifiche.h"
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "platform/db/Dati.h"
#include "report/forms/ListaRT.h"
#include "report/forms/frmChPag4.h"
#include "report/forms/frmChPag5.h"
#include "report/forms/frmChPag6.h"
#include "report/forms/frmChPag8.h"
#include "report/forms/frmChPag9.h"
#include "report/forms/frmIRTGeneratore.h"
#include "report/forms/frmRT_311.h"
#include "report/forms/frmSRTArch.h"
#include "report/forms/frmSRTGenZone.h"
#include "report/forms/frmSRTItem.h"
#include "report/forms/frmSRTRegDis.h"
#include "report/forms/frmSRTRegSis.h"
#include "report/relazione/GeneratoriRelazione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>

using namespace bv;
using namespace bv::test;

namespace {

// Takes the database itself, so the same helper reads the job or the user library (app.conLib).
QVariant Valore(db::Database& job, const QString& sql) { return db::LeggiValore(job, sql); }

// Finds a child widget by object name and returns nullptr if none matches. The pages name their
// fields like the columns they are read back from.
template <class T>
T* Campo(QWidget& w, const char* nome) {
    return w.findChild<T*>(QString::fromUtf8(nome));
}

// Selects the row of the list whose key is chiave.
void Seleziona(ListaRT* l, const QString& chiave) {
    // Compares the first key of each row as text. DeselezionaTutto before each match leaves only
    // that row selected; with no match the selection is left as it was.
    for (int r = 0; r < l->lista->ContaElementi(); ++r)
        if (!l->lista->ChiaviRecord(r).isEmpty() && l->lista->ChiaviRecord(r).front().toString() == chiave) {
            l->lista->DeselezionaTutto();
            l->lista->SelezionaElemento(r);
        }
}

} // namespace

// Each test gets a fresh program and report session from init, and cleanup drops both afterwards.
class PagineImpiantoQTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The order matters: the job is written and RENDIMENTI_PER set before the session is built
        // and Carica reads it.
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        QCOMPARE(ScriviLavoroVerifiche(p->Job()), QString());
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=1")), QString());
        s = std::make_unique<SessioneRelazione>(p->app, rtf);
        s->Carica();
    }
    // The session is dropped before the program, since it was built over p->app.
    void cleanup() {
        s.reset();
        p.reset();
    }

    // The compiled generators, by kind. Building row: condensing boiler (5) of 36 kW heating
    // and hot water, 97 % declared at full load; no national minimum for a new building.
    // Zone 2: intervention 11 (a generator replaced, check "E"): minimum at 100 % in zone E
    // 93 + 2 log10 12 = 95.158. A separate hot-water heat pump: electric, no efficiencies.
    void CompilesGeneratorsByKind() {
        db::Database& job = p->Job();
        // VarianteLavoro runs the statement on the job and returns its error text, which is empty
        // on success.
        QCOMPARE(VarianteLavoro(job, QStringLiteral("DELETE FROM Caldaia")), QString());
        // One boiler row for zone 0 (the building) and one for zone 2 with fuel code 0 and no
        // descriptive data.
        QCOMPARE(VarianteLavoro(job, QStringLiteral("INSERT INTO Caldaia (ID_ZONA, DESCR, TIPO_COMBU, PE_BR_CA) VALUES "
                                                    "(0, 'Caldaia a condensazione', 3, 150.7), (2, NULL, 0, NULL)")),
                 QString());
        // A Rendimenti row for zone -1, the separate hot-water generator.
        QCOMPARE(VarianteLavoro(job, QStringLiteral("INSERT INTO Rendimenti (ID_ZONA, GEN_SCELTO, PN, GEN_CON_ACS) "
                                                    "VALUES (-1, 3, 8, 0)")),
                 QString());
        QCOMPARE(VarianteLavoro(job, QStringLiteral("INSERT INTO Pompa_Calore (ID_ZONA, ELETTR_CHIMICA, DESCR, TIPO_COMBU) "
                                                    "VALUES (-1, -1, 'Pompa di calore ACS', 3)")),
                 QString());
        // AddGen compiles the generator of the zone given, for climate zone "E", and returns
        // nothing when the zone has no generator.
        const std::optional<GeneratoreCompilato> b = AddGen(job, &p->app.conLib, 0, QStringLiteral("E"));
        QVERIFY(b);
        QCOMPARE(b->Uso, QStringLiteral("Riscald.+ACS"));
        QCOMPARE(b->Volume_riscaldato, QStringLiteral("5"));
        QCOMPARE(b->Pot_Ter_Nominale.toString(), QStringLiteral("36"));
        QCOMPARE(b->Marca_Modello_Gen, QStringLiteral("Caldaia a condensazione"));
        QCOMPARE(b->Combustibile, QStringLiteral("Metano"));
        // PE_BR_CA 150.7 shows as "150": the decimals are dropped, not rounded to 151.
        QCOMPARE(b->Pot_Elet_Bruc, QStringLiteral("150"));
        QCOMPARE(b->Valore_Costrut_100.toDouble(), 97.0);
        QVERIFY(b->Valore_Minimo_100.isNull());  // not known, not 0

        const std::optional<GeneratoreCompilato> z2 = AddGen(job, &p->app.conLib, 2, QStringLiteral("E"));
        QVERIFY(z2);
        // log10 12 = 1.0792, so the minimum is 93 + 2.158 = 95.158, within 0.001.
        QVERIFY(std::abs(z2->Valore_Minimo_100.toDouble() - (93 + 2 * std::log10(12.0))) < 0.001);
        QCOMPARE(z2->Combustibile, QStringLiteral("Gasolio"));  // fuel code 0 read as 1

        // Zone -1 is the hot-water heat pump inserted above.
        const std::optional<GeneratoreCompilato> acs = AddGen(job, &p->app.conLib, -1, QStringLiteral("E"));
        QVERIFY(acs);
        QCOMPARE(acs->Uso, QStringLiteral("ACS"));
        QCOMPARE(acs->Combustibile, QStringLiteral("Energia elettrica"));
        QCOMPARE(acs->Pot_Elet_Bruc, QStringLiteral("0"));
        QVERIFY(acs->Valore_Costrut_100.isNull() && acs->Valore_Minimo_30.isNull());

        // Zone 1 set to kind 2 with a declared 91 % at full load.
        QCOMPARE(VarianteLavoro(job, QStringLiteral("UPDATE Rendimenti SET GEN_SCELTO=2, ETAC_100_CAL=91 WHERE ID_ZONA=1")),
                 QString());
        const std::optional<GeneratoreCompilato> aria = AddGen(job, &p->app.conLib, 1, QStringLiteral("E"));
        QCOMPARE(aria->Fluido_Termovettore, QStringLiteral("Aria"));
        QCOMPARE(aria->Valore_Costrut_100.toDouble(), 91.0);
        QVERIFY(aria->Valore_Costrut_30.isNull());
        // Zone 7 has no generator, so AddGen returns an empty optional.
        QVERIFY(!AddGen(job, &p->app.conLib, 7, QStringLiteral("E")));
        // As traced here, "2x" yields option 2 and "5" yields option 1.
        QCOMPARE(OpzioneGeneratore(QStringLiteral("2x")), 2);
        QCOMPARE(OpzioneGeneratore(QStringLiteral("5")), 1);
    }

    // A computed job whose plant is entered, and no generator listed on page 4: the report
    // window's opening lists the generators of the plant (the building's boiler, as "Compila
    // generatori da Rendimenti" does) and page 4 shows them; the job does not count as changed
    // for it (the next opening lists them again: only printing asks nothing on closing), and a
    // job changed before stays changed. A list the user made is left as it is; a plant not
    // entered lists nothing.
    void theReportListsThePlantsGeneratorsWhileNoneIsListed() {
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0")), QString());
        // Cleared so that ModificheDaSalvare afterwards reflects only what opening the window did.
        p->app.CurrClsDoc()->Update = false;
        const auto conta = [&] { return Valore(p->Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Generatori")).toInt(); };
        {
            // Opening the window compiles the single building generator into the empty
            // RT_Generatori.
            frmRT_311 w(p->app, rtf);
            QCOMPARE(conta(), 1);
            QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT Pot_Ter_Nominale FROM RT_Generatori")).toString(), QStringLiteral("36"));
            QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT Uso FROM RT_Generatori")).toString(), QStringLiteral("Riscald.+ACS"));
            QVERIFY(!p->app.CurrClsDoc()->ModificheDaSalvare());
            w.Pagina(4);
            auto* pagina4 = dynamic_cast<frmChPag4*>(w.PaginaAttiva());
            QVERIFY(pagina4);
            QCOMPARE(pagina4->lvwGeneratori->lista->ContaElementi(), 1);
        }

        // A job changed before the report opened stays changed.
        QCOMPARE(p->Esegui(QStringLiteral("DELETE FROM RT_Generatori")), QString());
        // The table is emptied again and the job marked changed beforehand.
        p->app.CurrClsDoc()->Update = true;
        {
            frmRT_311 w(p->app, rtf);
            QCOMPARE(conta(), 1);
            QVERIFY(p->app.CurrClsDoc()->ModificheDaSalvare());
        }
        p->app.CurrClsDoc()->Update = false;

        // The user's own list stays.
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE RT_Generatori SET Marca_Modello_Gen='Scelta a mano', Pot_Ter_Nominale='30'")), QString());
        { frmRT_311 w(p->app, rtf); }
        QCOMPARE(conta(), 1);
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT Marca_Modello_Gen FROM RT_Generatori")).toString(), QStringLiteral("Scelta a mano"));

        // A plant per zone: each zone whose plant row names its generator, in zone order.
        QCOMPARE(p->Esegui(QStringLiteral("DELETE FROM RT_Generatori")), QString());
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=1")), QString());
        // ZoneConGeneratore must count the same zones as this query: zones above 0 that exist in
        // Zone and whose GEN_SCELTO is between 1 and 5.
        const int zone = static_cast<int>(ZoneConGeneratore(p->Job()).size());
        QCOMPARE(zone, Valore(p->Job(), QStringLiteral("SELECT COUNT(*) FROM Rendimenti INNER JOIN Zone ON Rendimenti.ID_ZONA=Zone.ID_ZONA "
                                                       "WHERE Rendimenti.ID_ZONA>0 AND GEN_SCELTO BETWEEN 1 AND 5")).toInt());
        QVERIFY(zone > 0);
        { frmRT_311 w(p->app, rtf); }
        QCOMPARE(conta(), zone);

        // No generator kind entered: nothing listed.
        QCOMPARE(p->Esegui(QStringLiteral("DELETE FROM RT_Generatori")), QString());
        // With no generator kind in any zone, no zone has a generator and nothing is compiled.
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Rendimenti SET GEN_SCELTO=NULL")), QString());
        QVERIFY(ZoneConGeneratore(p->Job()).isEmpty());
        { frmRT_311 w(p->app, rtf); }
        QCOMPARE(conta(), 0);
    }

    // Page 4: compiled for the building without asking; a refused question or a cancelled
    // chooser changes nothing; the chooser's zones replace the list.
    void Page4CompilesAndKeepsTheListOnCancel() {
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0")), QString());
        // A page built directly on the session, with no window around it.
        frmChPag4 f(*s, nullptr);
        QCOMPARE(f.lvwGeneratori->lista->ContaElementi(), 0);
        // On an empty list, compiling asks nothing and adds the building's row.
        f.CompilaGeneratori();
        QCOMPARE(f.lvwGeneratori->lista->ContaElementi(), 1);  // the building (no separate hot-water row)
        // With a list already present, compiling asks first; No keeps the list.
        p->ui.rispondi(ui::No);
        f.CompilaGeneratori();
        QCOMPARE(f.lvwGeneratori->lista->ContaElementi(), 1);
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=1")), QString());
        p->ui.rispondi(ui::Si);
        // The zone chooser is assumed to be the modal that opens; cancelling it leaves the table's
        // single row.
        QuandoModale([](QWidget* w) { static_cast<frmSRTGenZone*>(w)->cmdAnnulla->click(); });
        f.CompilaGeneratori();
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Generatori")).toInt(), 1);
        p->ui.rispondi(ui::Si);
        QuandoModale([](QWidget* w) {
            auto* z = static_cast<frmSRTGenZone*>(w);
            // Two zones are offered; ticking row 1 and confirming replaces the list with that
            // zone's generator.
            QCOMPARE(z->lvwZone->ContaElementi(), 2);
            z->lvwZone->ImpostaSpunta(1, true);
            z->cmdOK->click();
        });
        f.CompilaGeneratori();
        QCOMPARE(f.lvwGeneratori->lista->ContaElementi(), 1);
        // The building row's power was 36 (644); the ticked zone's generator shows 12.
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT Pot_Ter_Nominale FROM RT_Generatori")).toString(), QStringLiteral("12"));
    }

    // Page 4's data, and a generator added, changed and deleted through its editor; a
    // compiled condensing boiler keeps its kind when another field is changed.
    void Page4SavesAndItsGeneratorEditor() {
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0")), QString());
        {
            frmChPag4 f(*s, nullptr);
            f.optConduzione[1]->setChecked(true);
            Campo<campi::ubvText>(f, "E4-2_Sistema_telegestione")->SetText(QStringLiteral("Modem GSM"));
            // Unticking regulation disables the list of regulation systems.
            f.chkRegolazione->setChecked(false);
            QVERIFY(!f.lvwSistemi->isEnabled());
            QVERIFY(f.SaveItem());
            f.CompilaGeneratori();
            // Selects the single compiled generator by its Id so that "M" opens it.
            Seleziona(f.lvwGeneratori, Valore(p->Job(), QStringLiteral("SELECT Id FROM RT_Generatori")).toString());
            QuandoModale([](QWidget* w) {
                auto* e = static_cast<frmIRTGeneratore*>(w);
                QCOMPARE(e->windowTitle(), QStringLiteral("Modifica generatore"));
                // The compiled condensing boiler opens with the first kind option ticked.
                QVERIFY(e->optTipo[0]->isChecked());
                e->txtForm[CampiGeneratore::Marca]->SetText(QStringLiteral("Caldaia murale"));
                e->cmdOK->click();
            });
            QVERIFY(f.lvwGeneratori->Funz(QStringLiteral("M")));
            // After changing only the make, the stored kind is still "5".
            QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT Volume_riscaldato FROM RT_Generatori")).toString(), QStringLiteral("5"));
            QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT Marca_Modello_Gen FROM RT_Generatori")).toString(),
                     QStringLiteral("Caldaia murale"));
            QuandoModale([](QWidget* w) {
                auto* e = static_cast<frmIRTGeneratore*>(w);
                e->txtQuantita->SetText(QStringLiteral("2"));
                // Kind option 2 is stored as "3" in Volume_riscaldato, as the query at 748 shows.
                e->optTipo[2]->setChecked(true);
                e->txtForm[CampiGeneratore::Potenza]->SetValue(10.5);
                e->cmdOK->click();
            });
            QVERIFY(f.lvwGeneratori->Funz(QStringLiteral("N")));
            QCOMPARE(f.lvwGeneratori->lista->ContaElementi(), 2);
            QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT Volume_riscaldato FROM RT_Generatori WHERE Quantita='2'")).toString(),
                     QStringLiteral("3"));
            Seleziona(f.lvwGeneratori,
                      Valore(p->Job(), QStringLiteral("SELECT Id FROM RT_Generatori WHERE Quantita='2'")).toString());
            p->ui.rispondi(ui::Si);
            // With Yes set beforehand, "E" deletes the selected generator, leaving one.
            QVERIFY(f.lvwGeneratori->Funz(QStringLiteral("E")));
            QCOMPARE(f.lvwGeneratori->lista->ContaElementi(), 1);
        }
        // A new page reads back the conduct option, the remote-management text and the unticked
        // regulation.
        frmChPag4 f(*s, nullptr);
        QVERIFY(f.optConduzione[1]->isChecked());
        QCOMPARE(Campo<campi::ubvText>(f, "E4-2_Sistema_telegestione")->Text(), QStringLiteral("Modem GSM"));
        QVERIFY(!f.chkRegolazione->isChecked());
        QVERIFY(!f.lvwSistemi->isEnabled());
        QVERIFY(!f.Updated());
        // A generator without fuel is not saved: the missing data are told.
        frmIRTGeneratore e(p->app, f.lvwGeneratori->lista, 0);
        e.OpType = OpNuovo;
        e.OpenItem();
        e.txtForm[CampiGeneratore::Combustibile]->SetText(QString());
        QVERIFY(e.Updated());
        // SaveItem refuses while the fuel is empty and says so.
        QVERIFY(!e.SaveItem());
        QVERIFY(p->ui.mostrato(QStringLiteral("Inserire il combustibile")));
    }

    // The generator editor's toolbar: Next saves the generator shown and shows the next one;
    // Copy saves it and starts a new row from it; a copy confirmed as it is, is stored.
    void GeneratorToolbarStepsAndCopies() {
        // Two rows with keys 21 and 22, so Next has somewhere to go from 21.
        QCOMPARE(p->Esegui(QStringLiteral("INSERT INTO RT_Generatori (Id, Quantita, Marca_Modello_Gen, Volume_riscaldato, "
                                          "Combustibile, Fluido_Termovettore) VALUES (21, '1', 'Primo', '1', 'Gasolio', 'Acqua'), "
                                          "(22, '1', 'Secondo', '1', 'Gasolio', 'Acqua')")),
                 QString());
        frmChPag4 f(*s, nullptr);
        Seleziona(f.lvwGeneratori, QStringLiteral("21"));
        QString primo, secondo, barra;
        bool copiaCambiata = false;
        QuandoModale([&](QWidget* w) {
            auto* e = static_cast<frmIRTGeneratore*>(w);
            // The toolbar is visible when an existing generator is edited.
            QVERIFY(e->tlbItem()->isVisibleTo(e));
            primo = e->txtForm[CampiGeneratore::Marca]->Text();
            // Next saves the generator shown and moves to row 22, whose key shows in txtCodice.
            e->Pulsante(QStringLiteral("Next"))->trigger();
            secondo = e->txtForm[CampiGeneratore::Marca]->Text() + QLatin1Char('|') + e->txtCodice->text();
            barra = e->TagBarra;
            e->txtForm[CampiGeneratore::Marca]->SetText(QStringLiteral("Secondo bis"));
            // Copy saves 22 with "Secondo bis" and opens a new row carrying the same data, already
            // marked as changed so that OK stores it.
            e->Pulsante(QStringLiteral("Copy"))->trigger();
            copiaCambiata = e->Updated();
            e->cmdOK->click();
        });
        QVERIFY(f.lvwGeneratori->Funz(QStringLiteral("M")));
        QCOMPARE(primo, QStringLiteral("Primo"));
        QCOMPARE(secondo, QStringLiteral("Secondo|22"));
        QCOMPARE(barra, QStringLiteral("2"));
        QVERIFY(copiaCambiata);
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT Marca_Modello_Gen FROM RT_Generatori WHERE Id=22")).toString(),
                 QStringLiteral("Secondo bis"));
        // Two rows with the new make: row 22 and its copy; three rows in all.
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Generatori WHERE Marca_Modello_Gen='Secondo bis'")).toInt(), 2);
        QCOMPARE(f.lvwGeneratori->lista->ContaElementi(), 3);
    }

    // The regional data of a generator: shown for Lombardia 2009 (rule 4) for boilers and heat
    // pumps, never for the other rules; the rows follow the heat-pump type; a stored type
    // above 5 reads as the first.
    void GeneratorRegionalRows() {
        // Rule 4. show() is needed because isVisible stays false until the widget is shown.
        frmIRTGeneratore e(p->app, nullptr, 4);
        e.OpType = OpNuovo;
        e.OpenItem();
        e.show();
        QVERIFY(e.fraRegionale->isVisible());
        QVERIFY(e.RigaVisibile(CampiGeneratore::TmandB));
        QVERIFY(!e.RigaVisibile(CampiGeneratore::Cop));
        QCOMPARE(e.lblRendimento->text(), QStringLiteral("Rendimento termico utile"));
        QVERIFY(e.imgTip[1]->isVisible());
        // Kind 1 (warm air) hides the regional frame.
        e.optTipo[1]->setChecked(true);
        QVERIFY(!e.fraRegionale->isVisible());
        // A warm-air generator: combustion efficiency, at 100 % Pn only.
        QCOMPARE(e.lblRendimento->text(), QStringLiteral("Rendimento di combustione"));
        QVERIFY(e.txtForm[CampiGeneratore::Costrut100]->isEnabled());
        QVERIFY(!e.txtForm[CampiGeneratore::Costrut30]->isEnabled());
        // Kind 2 (heat pump) shows the regional frame and disables the efficiencies frame.
        e.optTipo[2]->setChecked(true);
        QVERIFY(e.fraRegionale->isVisible());
        QVERIFY(!e.fraRendimenti->isEnabled());
        QVERIFY(!e.imgTip[1]->isVisible());
        QVERIFY(e.imgTip[2]->toolTip().endsWith(QStringLiteral("della DGR n.8/8745.")));
        // The minimum COP's list offers the prescribed value of the type (water-air: 4.7 at
        // 15 and 20 degrees); choosing it fills the field.
        e.cboPompaC->setCurrentIndex(2);
        QVERIFY(e.txtForm[CampiGeneratore::CopMinimo]->ApriLista());
        QCOMPARE(e.txtForm[CampiGeneratore::CopMinimo]->ContaRighe(), 1);
        QCOMPARE(e.txtForm[CampiGeneratore::CopMinimo]->ValoreLista(0, QStringLiteral("Descrizione")).toString(),
                 QStringLiteral("condizioni nominali di riferimento: 15° - 20°"));
        // Choosing the row and closing the list writes its 4.7 into the field.
        e.txtForm[CampiGeneratore::CopMinimo]->ScegliRiga(0);
        e.txtForm[CampiGeneratore::CopMinimo]->ChiudiLista();
        QCOMPARE(e.txtForm[CampiGeneratore::CopMinimo]->Numero(), 4.7);
        // For each heat-pump type index, which of the five regional rows show.
        struct Caso { int tipo; bool prima, seconda, esterna, interna, minimo; };
        for (const Caso& c : {Caso{0, true, true, false, false, true}, Caso{1, true, false, true, false, true},
                              Caso{3, false, false, true, true, true}, Caso{5, true, false, false, true, false}}) {
            e.cboPompaC->setCurrentIndex(c.tipo);
            QCOMPARE(e.RigaVisibile(CampiGeneratore::TmandA), c.prima);
            QCOMPARE(e.RigaVisibile(CampiGeneratore::TmandB), c.seconda);
            QCOMPARE(e.RigaVisibile(CampiGeneratore::TariaOut), c.esterna);
            QCOMPARE(e.RigaVisibile(CampiGeneratore::TariaIn), c.interna);
            QCOMPARE(e.RigaVisibile(CampiGeneratore::CopMinimo), c.minimo);
        }
        // Rule 0 never shows the regional frame.
        frmIRTGeneratore altra(p->app, nullptr, 0);
        altra.OpType = OpNuovo;
        altra.OpenItem();
        altra.show();
        QVERIFY(!altra.fraRegionale->isVisible());
        // A stored heat-pump type of 7, with kind '3'.
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("INSERT INTO RT_Generatori (Id, Quantita, Volume_riscaldato, "
                                                         "Combustibile, Fluido_Termovettore, NL_PCalTipo) VALUES "
                                                         "(12, '1', '3', 'Gasolio', 'Acqua', 7)")),
                 QString());
        frmChPag4 f(*s, nullptr);
        Seleziona(f.lvwGeneratori, QStringLiteral("12"));
        frmIRTGeneratore g(p->app, f.lvwGeneratori->lista, 4);
        g.OpType = OpModifica;
        g.OpenItem();
        // The stored kind '3' opens as option 2 (see 742-748), and type 7 opens as index 0.
        QVERIFY(g.optTipo[2]->isChecked());
        QCOMPARE(g.cboPompaC->currentIndex(), 0);
    }

    // Regulation systems (page 4) and devices (page 5): added, changed by key, deleted; a new
    // row confirmed without a change writes nothing.
    void RegulationEditors() {
        frmChPag4 f4(*s, nullptr);
        QuandoModale([](QWidget* w) {
            auto* e = static_cast<frmSRTRegSis*>(w);
            QCOMPARE(e->windowTitle(), QStringLiteral("Inserimento nuovo sistema di regolazione"));
            // Two programming levels and a description make the new regulation system.
            e->txtLivelli->SetValue(2);
            e->txtMemo[0]->setPlainText(QStringLiteral("Centralina Siemens"));
            e->cmdOK->click();
        });
        QVERIFY(f4.lvwSistemi->Funz(QStringLiteral("N")));
        // The level count is stored in Nr_Liv_Prog.
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT Nr_Liv_Prog FROM RT_Sistemi_Regolaz")).toInt(), 2);

        // Esc leaves an unchanged editor as Annulla does.
        bool aperto = true;
        // The Escape key goes to the editor; Annulla is clicked only if the editor stayed open, so
        // that Funz can return.
        QuandoModale([&aperto](QWidget* w) {
            QTest::keyClick(w, Qt::Key_Escape);
            aperto = w->isVisible();
            if (aperto) static_cast<frmSRTRegSis*>(w)->cmdAnnulla->click();
        });
        // Funz returns false when nothing was written.
        QVERIFY(!f4.lvwSistemi->Funz(QStringLiteral("N")));
        QVERIFY(!aperto);

        frmChPag5 f(*s, nullptr);
        // OK on a new device with nothing typed writes no row.
        QuandoModale([](QWidget* w) { static_cast<frmSRTRegDis*>(w)->cmdOK->click(); });
        QVERIFY(!f.lvwDispositivi->Funz(QStringLiteral("N")));
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Dispositivi_Regolaz")).toInt(), 0);
        // Two devices, with 4 and 5 units.
        for (int i = 0; i < 2; ++i) {
            QuandoModale([i](QWidget* w) {
                auto* e = static_cast<frmSRTRegDis*>(w);
                e->txtNumero->SetValue(4 + i);
                e->txtDescrizione->setPlainText(QStringLiteral("Valvole termostatiche %1").arg(i));
                e->cmdOK->click();
            });
            QVERIFY(f.lvwDispositivi->Funz(QStringLiteral("N")));
        }
        // The second device is found by its unit count, 5, and selected by its key.
        const QString secondo =
            Valore(p->Job(), QStringLiteral("SELECT Id FROM RT_Dispositivi_Regolaz WHERE Nr_apparecchi=5")).toString();
        Seleziona(f.lvwDispositivi, secondo);
        QuandoModale([](QWidget* w) {
            auto* e = static_cast<frmSRTRegDis*>(w);
            QCOMPARE(e->txtDescrizione->toPlainText(), QStringLiteral("Valvole termostatiche 1"));
            e->txtNumero->SetValue(12);
            e->cmdOK->click();
        });
        QVERIFY(f.lvwDispositivi->Funz(QStringLiteral("M")));
        // The first device keeps 4 and the second now has 12: 4 + 12 = 16.
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT SUM(Nr_apparecchi) FROM RT_Dispositivi_Regolaz")).toInt(), 4 + 12);
        // Annulla leaves the job as it was.
        Seleziona(f.lvwDispositivi, secondo);
        QuandoModale([](QWidget* w) {
            auto* e = static_cast<frmSRTRegDis*>(w);
            e->txtNumero->SetValue(99);
            e->cmdAnnulla->click();
        });
        // Annulla returns false, and the sum stays 16.
        QVERIFY(!f.lvwDispositivi->Funz(QStringLiteral("M")));
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT SUM(Nr_apparecchi) FROM RT_Dispositivi_Regolaz")).toInt(), 16);
        Seleziona(f.lvwDispositivi, secondo);
        p->ui.rispondi(ui::Si);
        // After Yes, the second device is deleted and one row is left.
        QVERIFY(f.lvwDispositivi->Funz(QStringLiteral("E")));
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Dispositivi_Regolaz")).toInt(), 1);
    }

    // Page 5 saved and read back; unticked metering disables its group, whose fields are still
    // saved.
    void Page5SavesAndReadsBack() {
        {
            frmChPag5 f(*s, nullptr);
            Campo<campi::ubvText>(f, "E4-4_Regolatori_climatici_num")->SetText(QStringLiteral("3"));
            Campo<QPlainTextEdit>(f, "E5-1_Contab_climatiz_modello")->setPlainText(QStringLiteral("Ripartitori d'aula"));
            Campo<QPlainTextEdit>(f, "E6_Terminali_erogaz_tipo")->setPlainText(QStringLiteral("Radiatori"));
            // Unticking metering disables fraCont; the model text typed inside it is still saved.
            f.chkContabilizzazione->setChecked(false);
            QVERIFY(!f.fraCont->isEnabled());
            QVERIFY(f.SaveItem());
        }
        frmChPag5 f(*s, nullptr);
        QCOMPARE(Campo<campi::ubvText>(f, "E4-4_Regolatori_climatici_num")->Text(), QStringLiteral("3"));
        QCOMPARE(Campo<QPlainTextEdit>(f, "E5-1_Contab_climatiz_modello")->toPlainText(), QStringLiteral("Ripartitori d'aula"));
        QCOMPARE(Campo<QPlainTextEdit>(f, "E6_Terminali_erogaz_tipo")->toPlainText(), QStringLiteral("Radiatori"));
        QVERIFY(!f.chkContabilizzazione->isChecked());
        QVERIFY(!f.fraCont->isEnabled());
        // The unticked metering is stored as 0.
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT \"E5-1_Contabilizzazione\" FROM RT_Generale")).toInt(), 0);
    }

    // Page 6 saved and read back; the attachment flag follows the text; a pump added, changed
    // and deleted through the list-item editor.
    void Page6SavesAndItsPumps() {
        {
            frmChPag6 f(*s, nullptr);
            // Text in the attachments field sets the flag column to 1 on save (962).
            f.txtAllegati->SetText(QStringLiteral("Tav. 4"));
            Campo<campi::ubvText>(f, "E8_Isolamento_Spessore")->SetValue(30);
            Campo<QPlainTextEdit>(f, "Fa_SolariDesc")->setPlainText(QStringLiteral("Collettori piani"));
            Campo<campi::ubvText>(f, "B4_Schemi_impianto_num")->SetText(QStringLiteral("2"));
            QVERIFY(f.SaveItem());
            QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT E7_Condotti_evacuazione_allegati FROM RT_Generale")).toInt(), 1);
            QuandoModale([](QWidget* w) {
                auto* e = static_cast<frmSRTItem*>(w);
                QCOMPARE(e->windowTitle(), QStringLiteral("Inserimento nuovo pompa"));
                // Fields are found by their column names.
                e->findChild<campi::ubvText*>(QStringLiteral("G_Punto_Lavoro"))->SetValue(2.5);
                e->findChild<campi::ubvText*>(QStringLiteral("Marca_Modello_Velocità"))->SetText(QStringLiteral("Grundfos"));
                e->cmdOK->click();
            });
            // "N" adds the pump and "M" edits the pump selected by its ID.
            QVERIFY(f.lvwPompe->Funz(QStringLiteral("N")));
            Seleziona(f.lvwPompe, Valore(p->Job(), QStringLiteral("SELECT ID FROM RT_Pompe")).toString());
            QuandoModale([](QWidget* w) {
                auto* e = static_cast<frmSRTItem*>(w);
                QCOMPARE(e->findChild<campi::ubvText*>(QStringLiteral("Marca_Modello_Velocità"))->Text(), QStringLiteral("Grundfos"));
                e->findChild<campi::ubvText*>(QStringLiteral("G_Punto_Lavoro"))->SetValue(3);
                e->cmdOK->click();
            });
            QVERIFY(f.lvwPompe->Funz(QStringLiteral("M")));
            QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT G_Punto_Lavoro FROM RT_Pompe")).toDouble(), 3.0);
        }
        frmChPag6 f(*s, nullptr);
        QCOMPARE(f.txtAllegati->Text(), QStringLiteral("Tav. 4"));
        QCOMPARE(Campo<campi::ubvText>(f, "E8_Isolamento_Spessore")->Value().toDouble(), 30.0);
        QCOMPARE(Campo<QPlainTextEdit>(f, "Fa_SolariDesc")->toPlainText(), QStringLiteral("Collettori piani"));
        QCOMPARE(f.lvwPompe->lista->ContaElementi(), 1);
        // Emptying the attachments text sets the flag back to 0 on save.
        f.txtAllegati->SetText(QString());
        QVERIFY(f.SaveItem());
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT E7_Condotti_evacuazione_allegati FROM RT_Generale")).toInt(), 0);
        Seleziona(f.lvwPompe, Valore(p->Job(), QStringLiteral("SELECT ID FROM RT_Pompe")).toString());
        p->ui.rispondi(ui::Si);
        // After Yes, "E" deletes the only pump.
        QVERIFY(f.lvwPompe->Funz(QStringLiteral("E")));
        QCOMPARE(f.lvwPompe->lista->ContaElementi(), 0);
    }

    // Page 6's water-treatment text kept in, and taken back from, its archive of the user
    // library ("Lib_RT_Tra_H2O"), as the page's "Archivio" button does.
    void Page6WaterTreatmentArchive() {
        frmChPag6 f(*s, nullptr);
        auto* memo = Campo<QPlainTextEdit>(f, "E8_Sistemi_trattamento_H2O");
        // Each archivable text has a button named cmdArchivio_ followed by the field's name.
        QVERIFY(f.findChild<QPushButton*>(QStringLiteral("cmdArchivio_E8_Sistemi_trattamento_H2O")) != nullptr);
        // The other text archives of the pages and of the regulation editors.
        frmChPag5 p5(*s, nullptr);
        for (const char* c : {"E4-4_Regolatori_climatici_descr", "E5-1_Contab_climatiz_descr", "E5-2_Contab_ACS_descr"})
            QVERIFY2(p5.findChild<QPushButton*>(QStringLiteral("cmdArchivio_") + QLatin1String(c)) != nullptr, c);
        frmSRTRegSis sistema(p->app, nullptr, nullptr);
        for (const char* c : {"Descrizione_Cen", "Descrizione_Org"})
            QVERIFY2(sistema.findChild<QPushButton*>(QStringLiteral("cmdArchivio_") + QLatin1String(c)) != nullptr, c);
        // The regulation system's make and model field has no archive button.
        QVERIFY(sistema.findChild<QPushButton*>(QStringLiteral("cmdArchivio_Marca_Modello_Cen_Cli")) == nullptr);
        frmSRTRegDis dispositivo(p->app, nullptr, nullptr);
        QVERIFY(dispositivo.findChild<QPushButton*>(QStringLiteral("cmdArchivio_Descrizione")) != nullptr);
        // The memo opens its own context menu.
        QCOMPARE(memo->contextMenuPolicy(), Qt::CustomContextMenu);
        const QString testo = QStringLiteral("Addolcitore a resine con dosatore di polifosfati");
        memo->setPlainText(testo);
        // "S" stores the memo's text in Lib_RT_Tra_H2O of the user library.
        ArchTesto(p->app, memo, QStringLiteral("Lib_RT_Tra_H2O"), QStringLiteral("S"));
        QVERIFY(p->ui.mostrato(QStringLiteral("Dati salvati in archivio")));
        // The text is concatenated into the query; it holds no quote.
        QCOMPARE(Valore(p->app.conLib, QStringLiteral("SELECT COUNT(*) FROM Lib_RT_Tra_H2O WHERE Descrizione='") + testo +
                                          QStringLiteral("'"))
                     .toInt(),
                 1);
        // The memo is emptied so that only "D" can fill it again.
        memo->clear();
        QuandoModale([&](QWidget* w) {
            auto* arch = dynamic_cast<frmSRTArch*>(w);
            if (!arch) return;
            for (int r = 0; r < arch->lvwForm->ContaElementi(); ++r)
                if (arch->lvwForm->Testo(r) == testo) arch->lvwForm->SelezionaElemento(r);
            arch->cmdOK->click();
        });
        ArchTesto(p->app, memo, QStringLiteral("Lib_RT_Tra_H2O"), QStringLiteral("D"));
        QCOMPARE(memo->toPlainText(), testo);
    }

    // Page 8 saved and read back; the air-change list edited through the list-item editor once
    // the table has a column to edit (the shipped table has only its key).
    void Page8SavesAndItsLists() {
        // The table is given a column so that the list-item editor has a field to fill.
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("ALTER TABLE RT_Ricambi ADD COLUMN Locale TEXT(50)")), QString());
        {
            frmChPag8 f(*s, nullptr);
            Campo<campi::ubvText>(f, "D5_Classe_permeabilita")->SetText(QStringLiteral("Classe 3"));
            Campo<QPlainTextEdit>(f, "Ga_DerogheMotv")->setPlainText(QStringLiteral("Vincolo storico"));
            QVERIFY(f.SaveItem());
            QuandoModale([](QWidget* w) {
                auto* e = static_cast<frmSRTItem*>(w);
                // The one field shown is the column just added.
                QCOMPARE(e->txtForm.size(), 1);
                e->txtForm.front()->SetText(QStringLiteral("Soggiorno"));
                e->cmdOK->click();
            });
            QVERIFY(f.lvwRicambi->Funz(QStringLiteral("N")));
        }
        frmChPag8 f(*s, nullptr);
        QCOMPARE(Campo<campi::ubvText>(f, "D5_Classe_permeabilita")->Text(), QStringLiteral("Classe 3"));
        QCOMPARE(Campo<QPlainTextEdit>(f, "Ga_DerogheMotv")->toPlainText(), QStringLiteral("Vincolo storico"));
        QCOMPARE(f.lvwRicambi->lista->ContaElementi(), 1);
        // The flow list's table holds no field to edit: its editor shows none and writes nothing.
        QuandoModale([](QWidget* w) {
            auto* e = static_cast<frmSRTItem*>(w);
            QCOMPARE(e->txtForm.size(), 0);
            QCOMPARE(e->windowTitle(), QStringLiteral("Inserimento nuovo portata d'aria di ricambio"));
            e->cmdOK->click();
        });
        // With no field to edit, OK writes nothing and Funz returns false.
        QVERIFY(!f.lvwPortate->Funz(QStringLiteral("N")));
    }

    // Page 9: memos and date saved and read back; an empty date shows today, a Null one
    // nothing.
    void Page9SavesAndReadsBack() {
        {
            frmChPag9 f(*s, nullptr);
            Campo<QPlainTextEdit>(f, "H_ValutFontiRinn")->setPlainText(QStringLiteral("Pompa di calore geotermica"));
            Campo<QPlainTextEdit>(f, "I_Altri_Allegati")->setPlainText(QStringLiteral("Relazione geologica"));
            // The date is typed as day/month/year text.
            f.txtData->SetText(QStringLiteral("15/03/2010"));
            QVERIFY(f.SaveItem());
        }
        {
            frmChPag9 f(*s, nullptr);
            QCOMPARE(Campo<QPlainTextEdit>(f, "H_ValutFontiRinn")->toPlainText(), QStringLiteral("Pompa di calore geotermica"));
            QCOMPARE(Campo<QPlainTextEdit>(f, "I_Altri_Allegati")->toPlainText(), QStringLiteral("Relazione geologica"));
            QCOMPARE(f.txtData->Text(), QStringLiteral("15/03/2010"));
        }
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("UPDATE RT_Generale SET I_Data=''")), QString());
        // A temporary page, built and destroyed within the expression; an empty stored date shows
        // today's date as dd/MM/yyyy.
        QCOMPARE(frmChPag9(*s, nullptr).txtData->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("UPDATE RT_Generale SET I_Data=NULL")), QString());
        // A Null date shows an empty field.
        QCOMPARE(frmChPag9(*s, nullptr).txtData->Text(), QString());
    }

    // The report window shows the pages 4 to 9 (no "not available" page), and a changed page
    // is saved when the window moves on.
    void TheWindowShowsThePages() {
        frmRT_311 w(p->app, rtf);
        for (int n = 4; n <= 9; ++n) {
            w.Pagina(n);
            // Each of pages 4 to 9 must be a data page, not a placeholder; the failure message
            // gives the page number.
            QVERIFY2(dynamic_cast<PaginaDati*>(w.PaginaAttiva()) != nullptr, qPrintable(QString::number(n)));
        }
        w.Pagina(8);
        Campo<campi::ubvText>(*w.PaginaAttiva(), "Fa_PontiTNum")->SetText(QStringLiteral("7"));
        // Moving on from page 8 saves the number typed there.
        w.Pagina(9);
        QCOMPARE(Valore(p->Job(), QStringLiteral("SELECT Fa_PontiTNum FROM RT_Generale")).toString(), QStringLiteral("7"));
    }

private:
    // Declared before the session, so it outlives it: members are destroyed in reverse order, with
    // s going first.
    ModRtf rtf;
    // Rebuilt by init for every test and reset in cleanup.
    std::unique_ptr<ProgrammaProva> p;
    // The report session over p->app and rtf, loaded in init.
    std::unique_ptr<SessioneRelazione> s;
};

// QTEST_MAIN runs every slot, calling init before each one and cleanup after it.
QTEST_MAIN(PagineImpiantoQTest)
#include "PagineImpiantoQTest.moc"
