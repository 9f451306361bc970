// A new job made from the shipped empty-job master, nothing typed (no municipality): the
// general-data tab, a new structure and a new thermal bridge show the numbers the job does not
// hold yet empty, never 0 or "0,0"; what the master does hold (the inside temperature 20 °C, the
// safety coefficients 1, the variation 0 of "Centro città") shows as held; the b-factor
// temperature, which needs the adopted one, is not computed. Then a site typed as the climate
// window stores it: the numbers show, the adopted temperature among them. The climate window
// with a municipality that has no design temperature passes none along, and the
// recalculation it starts writes no 0 °C into the walls and bridges on the outside air.
#include "common/ApriEditore.h"
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "envelope/forms/frmI21Str.h"
#include "envelope/forms/frmI24PontiT.h"
#include "envelope/forms/support/FattoreBDigitato.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/modVTI.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/forms/TabDatiGenerali.h"
#include "shell/forms/frmBvJob.h"
#include "site/forms/frmS10DatiClima.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace bv;
namespace cg = CampiDatiGenerali;
namespace cs = CampiStruttura;
namespace cp = CampiPonte;

class DatiLavoroMancantiQTest : public QObject {
    Q_OBJECT
private:
    // The building program on the staged install with the shipped component archives; the
    // job window makes the job from the master as a user's "Nuovo" does.
    std::unique_ptr<test::ProgrammaProva> programma;
    std::unique_ptr<frmBvJob> finestra;
    modVTI motore;

    clsBvDoc& doc() { return finestra->Documento(); }
    QString tab(int campo) { return finestra->DatiGenerali()->txtForm[static_cast<size_t>(campo)]->text(); }

    std::unique_ptr<frmI21Str> nuovoMuro() {
        auto f = std::make_unique<frmI21Str>(programma->app, motore, QStringLiteral("M"));
        f->OpType = OpNuovo;
        f->show();
        f->OpenItem();
        return f;
    }
    std::unique_ptr<frmI24PontiT> nuovoPonte() {
        auto f = std::make_unique<frmI24PontiT>(programma->app);
        f->OpType = OpNuovo;
        f->show();
        f->OpenItem();
        return f;
    }
    // The rows of the structure's lookup list of the outside temperature, as "value|description".
    static QStringList ListaTemperatura(frmI21Str& f) {
        campi::ubvText* t = f.txtForm[cs::TempEsterna];
        QStringList righe;
        if (!t->ApriLista()) return {QStringLiteral("<no list>")};
        for (int r = 0; r < t->ContaRighe(); ++r)
            righe << t->ValoreLista(r, QStringLiteral("Codice")).toString() + QLatin1Char('|') +
                         t->ValoreLista(r, QStringLiteral("Descrizione")).toString();
        t->ChiudiLista();
        return righe;
    }

    // The b factor 0,5 typed for a wall toward an unheated room.
    static void FattoreB(frmI21Str& f) {
        f.txtForm[cs::TipoTrasm]->SetText(QStringLiteral("U"));
        test::DigitaFattoreB(QStringLiteral("0,5"));
        f.cmdBtrx->click();
    }

private slots:
    void init() {
        programma = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.componenti = true});
        QVERIFY2(programma->Pronto(), qPrintable(programma->Errore()));
        finestra = std::make_unique<frmBvJob>(programma->app);
        finestra->Termina = [](bool) {};
        finestra->MainActivate(QString());
        QVERIFY(doc().Conn());
        QVERIFY(doc().Nuovo);
    }
    void cleanup() {
        if (finestra) {
            doc().Update = doc().JobDataUpd = false;
            finestra.reset();
        }
        programma.reset();
    }

    void generalDataTabShowsNoZeroForNumbersNeverEntered() {
        for (const auto& [campo, nome] : {std::pair{cg::GradiGiorno, "Gradi giorno"},
                                          std::pair{cg::TempEsternaLocalita, "Temperatura esterna località"},
                                          std::pair{cg::TempEsternaAdottata, "Temperatura esterna adottata"}})
            QVERIFY2(tab(campo).isEmpty(), qPrintable(QStringLiteral("%1: \"%2\"").arg(QString::fromUtf8(nome), tab(campo))));
        // What the master holds.
        QCOMPARE(tab(cg::TempInterna), QStringLiteral("20"));
        QCOMPARE(tab(cg::VariazioneTemp), QStringLiteral("0"));
        QCOMPARE(tab(cg::CoeffSicurezzaInv), QStringLiteral("1"));
        QCOMPARE(tab(cg::CoeffSicurezzaEst), QStringLiteral("1"));

        // Saved as shown, the adopted temperature stays missing: Null, not 0.
        QString messaggio;
        QVERIFY(finestra->DatiGenerali()->SaveItem(messaggio));
        QVERIFY(db::LeggiValore(*doc().Conn(), QStringLiteral("SELECT Temp_Out_Adottata FROM Calcoli")).isNull());
        QCOMPARE(doc().JobNumero(QStringLiteral("Temp_Out_Adottata")), std::nullopt);
        QCOMPARE(doc().JobNumero(QStringLiteral("Var_Temp_x_Sit_Amb")), std::optional<double>(0.0));
        finestra->DatiGenerali()->CaricaDatiGenerali();
        QVERIFY(tab(cg::TempEsternaAdottata).isEmpty());
    }

    // The site the climate window reports (Milano: zone E, 2404 degree days, design -5 °C),
    // without it (a municipality the archive has no design temperature for).
    void generalDataTabShowsTheSiteReported() {
        TabDatiGenerali* t = finestra->DatiGenerali();
        t->AggiornaSito(QStringLiteral("MILANO"), QStringLiteral("E"), 2404, -5.0, -5.0);
        QCOMPARE(tab(cg::GradiGiorno), QStringLiteral("2404"));
        QCOMPARE(tab(cg::TempEsternaLocalita), QStringLiteral("-5"));
        QCOMPARE(tab(cg::TempEsternaAdottata), QStringLiteral("-5"));
        t->AggiornaSito(QStringLiteral("SENZA DATI"), QString(), 0, std::nullopt, 0.0);
        QVERIFY(tab(cg::GradiGiorno).isEmpty());
        QVERIFY(tab(cg::TempEsternaLocalita).isEmpty());
        QVERIFY(tab(cg::TempEsternaAdottata).isEmpty());
    }

    // A site in another province brings that province's regional rules at once, not at the
    // next opening: Torino's archive row lists the Piemonte rules 3, 5 and 7 (mask 84); a
    // module of version 2 offers 3 and 7 (5 belongs to version 1), and the latest is chosen.
    void regionalRulesFollowTheSiteReported() {
        TabDatiGenerali* t = finestra->DatiGenerali();
        programma->app.ImpostaVersioneModulo(2);
        QCOMPARE(db::EseguiScript(*doc().Conn(), QStringLiteral("UPDATE Dati_Comune SET Comune='TORINO', Provincia='TO';")), QString());
        t->AggiornaSito(QStringLiteral("TORINO"), QStringLiteral("E"), 2617, std::nullopt, std::nullopt);
        QVERIFY(!t->cboNL->isHidden());
        QCOMPARE(t->cboNL->count(), 2);
        QCOMPARE(t->cboNL->itemData(0).toInt(), 3);
        QCOMPARE(t->cboNL->currentData().toInt(), 7);
        QCOMPARE(doc().JobData(QStringLiteral("NormaL")).toInt(), 7);
    }

    void newStructureShowsNoZeroForTheJobsMissingTemperatures() {
        auto f = nuovoMuro();
        const QString inverno = f->txtForm[cs::TempEsterna]->Text();
        QVERIFY2(inverno.isEmpty(), qPrintable(QStringLiteral("Temp. esterna per calcolo potenza invernale: \"%1\"").arg(inverno)));
        const QString estate = f->txtForm[cs::TempOutEnEst]->Text();
        QVERIFY2(estate.isEmpty(), qPrintable(QStringLiteral("Temp. esterna per calcolo energia estiva: \"%1\"").arg(estate)));
        QCOMPARE(f->txtForm[cs::TempInterna]->Numero(), 20.0);
        // The lookup offers no design temperature the job does not hold (and no unheated room).
        QCOMPARE(ListaTemperatura(*f), QStringList());
        f->close();
    }

    // Without the adopted temperature the b-factor temperature cannot be computed: the user is
    // told what is missing and the field stays as it was (not 20 - 0.5 x (20 - 0) = 10).
    void bFactorWithoutTheAdoptedTemperatureComputesNothing() {
        auto f = nuovoMuro();
        programma->ui.pulisci();
        FattoreB(*f);
        QVERIFY2(f->txtForm[cs::TempEsterna]->Text().isEmpty(), qPrintable(f->txtForm[cs::TempEsterna]->Text()));
        const auto messaggi = programma->ui.eventi(ui::EventoUi::Messaggio);
        QCOMPARE(messaggi.size(), 1);
        QVERIFY2(messaggi[0].testo.contains(QStringLiteral("temperatura esterna adottata")), qPrintable(messaggi[0].testo));
        QVERIFY2(!messaggi[0].testo.contains(QStringLiteral("temperatura interna")), qPrintable(messaggi[0].testo));
        f->close();
    }

    void newThermalBridgeShowsNoZeroForTheJobsMissingTemperatures() {
        auto f = nuovoPonte();
        QVERIFY2(f->txtForm[cp::TempInverno]->Text().isEmpty(), qPrintable(f->txtForm[cp::TempInverno]->Text()));
        QVERIFY2(f->txtForm[cp::TempEstate]->Text().isEmpty(), qPrintable(f->txtForm[cp::TempEstate]->Text()));
        // The winter lookup offers no design temperature the job does not hold: the list is
        // empty (the master has no unheated room).
        campi::ubvText* t = f->txtForm[cp::TempInverno];
        QVERIFY(t->ApriLista());
        QStringList righe;
        for (int r = 0; r < t->ContaRighe(); ++r)
            righe << t->ValoreLista(r, QStringLiteral("Codice")).toString() + QLatin1Char('|') +
                         t->ValoreLista(r, QStringLiteral("Descrizione")).toString();
        t->ChiudiLista();
        QVERIFY2(righe.isEmpty(), qPrintable(righe.join(QLatin1Char(';'))));
        f->close();
    }

    // The climate window on the shipped archive, whose municipalities have no design
    // temperature: OK passes no adopted temperature along (the job never had one), and the
    // recalculation it starts leaves the temperatures typed into a wall and a bridge on the
    // outside air as they were, instead of writing 0 °C into them.
    void climateWithoutDesignTemperaturePassesNoneAndWritesNoZero() {
        SeguiLavoro(programma->app, motore);
        QList<std::optional<double>> passate;
        programma->app.Cambiamenti.Iscrivi(Cambiamento::ClimaCambiato,
                                           [&passate](const CambiamentoLavoro& c) { passate << c.temperatura; });
        QCOMPARE(db::EseguiScript(*doc().Conn(),
                                  QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, TempInterna, "
                                                 "TempEsterna, ChkVTI, ChkMassa, TrasmNota) VALUES "
                                                 "('M', 1, 'Parete esterna', 'T', 20, -7, 1, 0, 0);"
                                                 "INSERT INTO Ponti_T (Descrizione, Tp, Tout) VALUES ('Angolo', 'T', -7);")),
                 QString());
        auto f = test::ApriEditore<frmS10DatiClima>(programma->app);
        campi::ubvText* comune = f->txtGeog[campo_clima::Comune];
        comune->setFocus();
        comune->SetText(QStringLiteral("bologna"));
        QTest::keyClick(comune->Editor(), Qt::Key_Return);
        QCOMPARE(comune->Text(), QStringLiteral("BOLOGNA"));
        QVERIFY(f->txtGeog[campo_clima::TempProgetto]->Text().isEmpty());
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(passate.size(), 1);
        QVERIFY2(!passate.first(), qPrintable(QString::number(passate.first().value_or(0))));
        QCOMPARE(db::LeggiNumero(*doc().Conn(), QStringLiteral("SELECT TempEsterna FROM StrOpache")), -7.0);
        QCOMPARE(db::LeggiNumero(*doc().Conn(), QStringLiteral("SELECT Tout FROM Ponti_T")), -7.0);
        QVERIFY(db::LeggiValore(*doc().Conn(), QStringLiteral("SELECT Uvti FROM StrOpache")).isNull());
        // The general-data tab shows no adopted temperature either.
        QVERIFY2(tab(cg::TempEsternaAdottata).isEmpty(), qPrintable(tab(cg::TempEsternaAdottata)));
    }

    // The site stored as the climate window stores it (Milano, design -5 °C; periphery
    // -0.5 K: adopted -5.5 °C): the new structure takes it and the lookup offers it.
    void newStructureTakesTheSiteOnceStored() {
        QCOMPARE(db::EseguiScript(*doc().Conn(),
                                  QStringLiteral("UPDATE Dati_Comune SET Comune='MILANO', Zona_Climatica='E', Gradi_Giorno=2404, "
                                                 "Temp_Out_Prog=-5, TEMP_OUT_BA=32; "
                                                 "UPDATE Calcoli SET Var_Temp_x_Sit_Amb=-0.5, Temp_Out_Adottata=-5.5;")),
                 QString());
        doc().LoadDB(clsBvDoc::SqlDatiGenerali());
        finestra->DatiGenerali()->CaricaDatiGenerali();
        QCOMPARE(tab(cg::GradiGiorno), QStringLiteral("2404"));
        QCOMPARE(tab(cg::TempEsternaLocalita), QStringLiteral("-5"));
        QCOMPARE(tab(cg::VariazioneTemp), QStringLiteral("-0,5"));
        QCOMPARE(tab(cg::TempEsternaAdottata), QStringLiteral("-5,5"));
        auto f = nuovoMuro();
        QCOMPARE(f->txtForm[cs::TempEsterna]->Numero(), -5.5);
        QCOMPARE(f->txtForm[cs::TempOutEnEst]->Numero(), 32.0);
        QCOMPARE(ListaTemperatura(*f), QStringList{QStringLiteral("-5.5|Temp. esterna di progetto")});
        // b 0.50 toward an unheated room: 20 - 0.5 x (20 - (-5.5)) = 7.25 °C.
        FattoreB(*f);
        QCOMPARE(f->txtForm[cs::TempEsterna]->Numero(), 7.25);
        f->close();
    }
};

QTEST_MAIN(DatiLavoroMancantiQTest)
#include "DatiLavoroMancantiQTest.moc"
