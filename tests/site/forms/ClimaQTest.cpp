// The climate window, the monthly grid and the wind-region picker, on a small climate archive
// made here: ALFA, BETA, ESTA and BORGO PROVA are invented places with invented values.
#include "common/ApriEditore.h"
#include "common/EpwProva.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/db/Transazione.h"
#include "shell/Programma.h"
#include "site/clima/modUni10349.h"
#include "site/forms/frmAnteprimaClima.h"
#include "site/forms/frmS10DatiClima.h"
#include "site/forms/frmV10DettClima.h"
#include "site/forms/MappaSito.h"
#include "site/forms/frmV10RegVento.h"
#include "site/forms/frmV10ZoomItalia.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QToolButton>
#include <QTabBar>
#include <QTableWidget>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace bv;
namespace cc = campo_clima;

namespace {

QString ScriptArchivio() {
    // The invented places replace the shipped municipalities (TORINO among them).
    QString s = QStringLiteral(R"sql(
DELETE FROM Comuni;
INSERT INTO LocRiferInv (LOCALITA_RIF, Comune, Altitudine, TEMP_OUT_PROG, ZonaGeogr, Latitudine, Zona_Vento, Vento_Med, DIREZ_PREV) VALUES
  (1, 'ALFA', 100, -5, 'Z1', 45.0, 2, 2.0, 'NE'),
  (2, 'BETA', 300, -2, 'Z1', 44.0, 1, 3.0, 'SO');
INSERT INTO LocRiferEst (Codice, Localita, Altitudine, TempBulboSecco, UmiditaRelEst, DeltaTempEstGiorno, MeseCaldo) VALUES
  (7, 'ESTA', 200, 32.0, 50.0, 11.0, 7);
INSERT INTO Uni10349ProspIII (RegioneVento, KmDalMare, AltitudineMax, ZonaVento) VALUES ('A', 'V1', 32767, 2);
INSERT INTO Uni10349ProspIV (ZonaVento, ZonaVentoRif, Correzione) VALUES (2, 2, 1.0);
INSERT INTO Comuni (Comune, Provincia, Altitudine, Latitudine_Gr, Latitudine_Min, Longitudine_Gr, Longitudine_Min,
  Gradi_Giorno, Km_al_Mare, Regione_Vento, LOCALITA_RIF_TEMP, LOCALITA_RIF_SOLE, LOCALITA_RIF_VENTO, LOCALITA_RIF_EST) VALUES
  ('BORGO PROVA', 'TO', 350, 44, 30, 9, 10, 2000, 'V1', 'A', 1, 2, 1, 7),
  ('BORGO PROVA', 'MI', 150, 44, 30, 9, 10, 2500, 'V1', 'A', 1, 2, 1, 7),
  ('TORINO', 'TO', 100, 45, 0, 7, 40, 2600, 'V1', 'A', 1, 1, 1, 7);
)sql");
    // Every monthly variable for both winter references.
    for (int loc : {1, 2}) {
        for (const QString& v : VariabiliClimatiche()) {
            const double base = v == QLatin1String("Tmed") ? 5 : v == QLatin1String("Pvap") ? 800 : 10;
            QStringList mesi;
            for (int m = 0; m < 12; ++m) mesi << QString::number(base + m + loc);
            s += QStringLiteral("INSERT INTO DatiClima VALUES (%1, '%2', %3);\n").arg(loc).arg(v, mesi.join(QLatin1Char(',')));
        }
    }
    return s;
}

// An EPW weather file of a year of constant hours: 12 °C, 60 %, a diffuse sky of 100 W/m2 day
// and night without beam, wind 2.5 m/s from the west.
void ScriviEpw(const QString& percorso, double lat, double lon, double alt) {
    std::array<double, 12> temperature;
    temperature.fill(12.0);
    QVERIFY(test::ScriviEpwProva(percorso, lat, lon, alt, temperature));
}

QStringList Tabella(db::Database& d, const QString& nome) {
    QStringList out;
    db::Recordset rs;
    db::ApriRecordset(rs, QStringLiteral("SELECT * FROM ") + nome + QStringLiteral(" ORDER BY 1"), d);
    while (!rs.Eof()) {
        QStringList riga;
        for (int i = 0; i < rs.ContaCampi(); ++i) riga << (rs.Valore(i).isNull() ? QStringLiteral("<Null>") : rs.Valore(i).toString());
        out << riga.join(QLatin1Char('|'));
        rs.MoveNext();
    }
    return out;
}

} // namespace

class ClimaQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> lavoro;
    QList<float> ricalcoli;

    std::unique_ptr<frmS10DatiClima> apri() { return test::ApriEditore<frmS10DatiClima>(lavoro->app); }
    // Chooses the municipality of that province from the list of field 19.
    void scegli(frmS10DatiClima& f, const QString& nome, const QString& provincia) {
        campi::ubvText* c = f.txtGeog[cc::Comune];
        c->SetText(nome);
        QVERIFY(c->ApriLista());
        for (int r = 0; r < c->ContaRighe(); ++r) {
            if (c->ValoreLista(r, "Provincia").toString() == provincia) {
                c->ScegliRiga(r);
                return;
            }
        }
        QFAIL("municipality not listed");
    }
    db::Database& job() { return lavoro->Job(); }

private slots:
    void init() {
        lavoro = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        QCOMPARE(db::EseguiScript(App().conClima, ScriptArchivio()), QString());
        QCOMPARE(db::EseguiScript(lavoro->app.Config, "DELETE FROM ComboItem WHERE Tipo IN ('ZONAG','KMM-A');"
                                                      "INSERT INTO ComboItem (Tipo, Codice, Valore) VALUES ('ZONAG', 'Z1', '100'),"
                                                      " ('KMM-A', 'V1', NULL);"),
                 QString());
        ricalcoli.clear();
        lavoro->app.Cambiamenti.Iscrivi(Cambiamento::ClimaCambiato, [this](const CambiamentoLavoro& c) {
            ricalcoli << static_cast<float>(c.temperatura.value_or(std::nan("")));
        });
    }
    void cleanup() {
        lavoro.reset();
    }

    // Choosing from the list and pressing OK stores the site and the eleven monthly rows,
    // marks the job and has the structures recomputed with the adopted temperature.
    void chosenMunicipalityIsStoredOnOK() {
        auto f = apri();
        QVERIFY(!f->Updated());
        scegli(*f, "BORGO", "TO");
        QCOMPARE(f->txtGeog[cc::Provincia]->Text(), QStringLiteral("TO"));
        QCOMPARE(f->txtGeog[cc::Altitudine]->Text(), QStringLiteral("350"));
        QCOMPARE(f->txtGeog[cc::LocRifTemp]->Text(), QStringLiteral("ALFA"));
        QCOMPARE(f->txtGeog[cc::LocRifEstiva]->Text(), QStringLiteral("ESTA"));
        QCOMPARE(f->txtGeog[cc::ZonaClimatica]->Text(), QStringLiteral("D")); // DPR 412/93: D from 1401 to 2100 GG
        QVERIFY(f->Updated());
        QVERIFY(!lavoro->finestra.doc.Update); // nothing written before OK
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(db::LeggiValore(job(), "SELECT Comune FROM Dati_Comune").toString(), QStringLiteral("BORGO PROVA"));
        QCOMPARE(db::LeggiValore(job(), "SELECT Provincia FROM Dati_Comune").toString(), QStringLiteral("TO"));
        QCOMPARE(db::LeggiNumero(job(), "SELECT Altitudine FROM Dati_Comune"), 350.0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT Localita_Rif_Temp FROM Dati_Comune"), 1.0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT LocRifEstivo FROM Dati_Comune"), 7.0);
        QStringList variabili;
        for (const auto& r : db::LeggiRighe("SELECT VARIABILE FROM Dati_Climatici WHERE GEN IS NOT NULL ORDER BY VARIABILE", job()).value(0))
            variabili << r.toString();
        QStringList attese;
        for (const auto& v : VariabiliClimatiche()) attese << v;
        attese.sort(Qt::CaseInsensitive);
        QCOMPARE(variabili, attese);
        QVERIFY(lavoro->finestra.doc.Update);
        QCOMPARE(lavoro->finestra.doc.JobData("Comune").toString(), QStringLiteral("BORGO PROVA"));
        QCOMPARE(ricalcoli.size(), 1);
        QCOMPARE(ricalcoli.first(), static_cast<float>(f->Dati().TempProgetto.value())); // no variation in the master
    }

    // Cancel after a new choice leaves the job exactly as it was; reopening shows the old site.
    void cancelLeavesTheJobUnchanged() {
        const QStringList comune = Tabella(job(), "Dati_Comune");
        const QStringList mensili = Tabella(job(), "Dati_Climatici");
        auto f = apri();
        scegli(*f, "BORGO", "MI");
        QCOMPARE(f->txtGeog[cc::Altitudine]->Text(), QStringLiteral("150"));
        QTest::mouseClick(f->cmdAnnulla, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(Tabella(job(), "Dati_Comune"), comune);
        QCOMPARE(Tabella(job(), "Dati_Climatici"), mensili);
        QVERIFY(!lavoro->finestra.doc.Update);
        QVERIFY(ricalcoli.isEmpty());
        auto g = apri();
        QCOMPARE(g->txtGeog[cc::Comune]->Text(), QString());
    }

    // Esc on the window as it opens closes it as "Annulla" does; after a new choice it asks
    // first ("No" closes and writes nothing, "Annulla" stays).
    void escClosesTheWindowAndAsksOnlyAfterAChange() {
        auto f = apri();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QTest::keyClick(f->focusWidget() ? f->focusWidget() : f.get(), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QVERIFY(lavoro->ui.eventi(ui::EventoUi::Domanda).isEmpty());

        const QStringList comune = Tabella(job(), "Dati_Comune");
        auto g = apri();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->activateWindow();
        scegli(*g, "BORGO", "TO");
        QVERIFY(g->Updated());
        lavoro->ui.rispondi(ui::Annulla);
        QTest::keyClick(g->focusWidget() ? g->focusWidget() : g.get(), Qt::Key_Escape);
        QVERIFY(g->isVisible());
        lavoro->ui.rispondi(ui::No);
        QTest::keyClick(g->focusWidget() ? g->focusWidget() : g.get(), Qt::Key_Escape);
        QVERIFY(!g->isVisible());
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Domanda).size(), 2);
        QVERIFY(lavoro->ui.risposteEsaurite());
        QCOMPARE(Tabella(job(), "Dati_Comune"), comune);
        QVERIFY(!lavoro->finestra.doc.Update);
    }

    // OK without changes writes nothing.
    void okWithoutChangesWritesNothing() {
        auto f = apri();
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QVERIFY(!lavoro->finestra.doc.Update);
        QVERIFY(ricalcoli.isEmpty());
    }

    // Enter runs the lookup without the list and clears the province typed before; with a
    // province the lookup finds the homonym of that province.
    void lookupByEnterAndHomonyms() {
        auto f = apri();
        f->txtGeog[cc::Provincia]->SetText("MI");
        f->txtGeog[cc::Comune]->SetText("BORGO PROVA");
        f->Predefinito();
        QCOMPARE(f->txtGeog[cc::Altitudine]->Text(), QStringLiteral("150"));
        f->txtGeog[cc::Comune]->setFocus();
        QTest::keyClick(f->txtGeog[cc::Comune]->Editor(), Qt::Key_Return);
        QCOMPARE(f->txtGeog[cc::Provincia]->Text(), QStringLiteral("MI")); // first row found (by province: MI)
        // The typed text is a plain prefix: _ and % are not wildcards, quotes are just letters.
        for (const char* t : {"BORGO_", "BORGO%PROVA", "L'AQUILA"}) {
            f->txtGeog[cc::Comune]->SetText(t);
            QVERIFY(f->txtGeog[cc::Comune]->ApriLista());
            QCOMPARE(f->txtGeog[cc::Comune]->ContaRighe(), 0);
            f->txtGeog[cc::Comune]->ChiudiLista();
        }
        f->txtGeog[cc::Comune]->SetText("borgo p");
        QVERIFY(f->txtGeog[cc::Comune]->ApriLista());
        QCOMPARE(f->txtGeog[cc::Comune]->ContaRighe(), 2);
        f->txtGeog[cc::Comune]->ChiudiLista();
        f->txtGeog[cc::Comune]->SetText("NESSUNO");
        f->ComuneLostFocus();
        QVERIFY(lavoro->ui.mostrato("Comune non trovato!"));
    }

    // Changing the summer dry bulb recomputes the wet bulb and writes nothing.
    void summerFieldsRecomputeOnly() {
        auto f = apri();
        f->txtGeog[cc::TempBulboSecco]->SetText("30");
        f->txtGeog[cc::UmiditaRel]->SetText("100");
        QCOMPARE(f->txtGeog[cc::TempBulboUmido]->Text(), QStringLiteral("30,0"));
        QVERIFY(f->txtGeog[cc::UmiditaAssoluta]->Numero() > 0);
        QVERIFY(!lavoro->finestra.doc.Update);
        QTest::mouseClick(f->cmdAnnulla, Qt::LeftButton);
        QCOMPARE(db::LeggiNumero(job(), "SELECT IFNULL(TEMP_OUT_BA,0) FROM Dati_Comune"), 0.0);
    }

    // A wrong wind region blocks the save with its message.
    void checksBlockTheSave() {
        auto f = apri();
        scegli(*f, "BORGO", "TO");
        f->txtGeog[cc::RegioneVento]->SetText("Z");
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(f->isVisible());
        QVERIFY(lavoro->ui.mostrato("Regione vento errata"));
        QCOMPARE(db::LeggiValore(job(), "SELECT IFNULL(Comune,'') FROM Dati_Comune").toString(), QString());
        QTest::mouseClick(f->cmdAnnulla, Qt::LeftButton);
    }

    // The monthly grid on the job: OK without moving writes nothing; moving rewrites the rows
    // and marks the job; a variable of its own shows no description and is still written.
    void monthlyGridOnTheJob() {
        QCOMPARE(db::EseguiComando(job(), "DELETE FROM Dati_Climatici", 0), QString());
        QCOMPARE(db::EseguiComando(job(), "INSERT INTO Dati_Climatici VALUES ('Tmed',1,2,3,4,5,6,7,8,9,10,11,12)", 1), QString());
        QCOMPARE(db::EseguiComando(job(), "INSERT INTO Dati_Climatici VALUES ('Xyz',1,1,1,1,1,1,1,1,1,1,1,1)", 1), QString());
        {
            frmV10DettClima g(lavoro->app);
            g.show();
            g.OpenItem();
            QCOMPARE(g.grdClima->rowCount(), 2);
            QCOMPARE(g.grdClima->item(0, 0)->text(), QStringLiteral("Temp. medie"));
            QCOMPARE(g.grdClima->item(0, 13)->text(), QStringLiteral("°C"));
            QCOMPARE(g.grdClima->item(1, 0)->text(), QString());
            QTest::mouseClick(g.cmdOK, Qt::LeftButton);
            QVERIFY(!lavoro->finestra.doc.Update);
        }
        frmV10DettClima g(lavoro->app);
        g.show();
        g.OpenItem();
        g.grdClima->setCurrentCell(0, 1);
        g.grdClima->setCurrentCell(1, 9);
        g.grdClima->item(1, 9)->setText("2,5"); // September of the row of its own
        QTest::mouseClick(g.cmdOK, Qt::LeftButton);
        QVERIFY(!g.isVisible());
        QVERIFY(lavoro->finestra.doc.Update);
        QCOMPARE(db::LeggiNumero(job(), "SELECT [SET] FROM Dati_Climatici WHERE VARIABILE='Xyz'"), 2.5);
        QCOMPARE(db::LeggiNumero(job(), "SELECT DIC FROM Dati_Climatici WHERE VARIABILE='Tmed'"), 12.0);
    }

    void windRegionPicker() {
        struct Caso {
            const char* iniziale;
            Qt::Key tasto;
            const char* testo;
            const char* atteso;
        };
        const Caso casi[] = {{"A", Qt::Key_C, "c", "C"}, {"B", Qt::Key_F, "F", "B"}, {"", Qt::Key_E, "E", "E"}};
        for (const auto& c : casi) {
            frmV10RegVento f;
            f.Regione = c.iniziale;
            f.show();
            QTest::keyClick(&f, c.tasto, Qt::NoModifier);
            Q_UNUSED(c.testo);
            QVERIFY(!f.isVisible());
            QCOMPARE(f.Regione, QString::fromLatin1(c.atteso));
        }
        frmV10RegVento f;
        f.Regione = "A";
        f.show();
        QCOMPARE(f.ColoreInPunto(QPoint(1, 1)), 0xFFFFFFu); // outside the regions
        // The middle band is green: region C.
        QTest::mouseClick(&f, Qt::LeftButton, Qt::NoModifier, QPoint(f.width() / 2, f.height() / 2));
        QCOMPARE(f.Regione, QStringLiteral("C"));
    }

    // Corrections made in the monthly grid opened from the window are written with the site
    // on OK, and not at all on Cancel.
    void gridCorrectionsGoWithTheSite() {
        for (const bool conferma : {false, true}) {
            auto f = apri();
            scegli(*f, "BORGO", "TO");
            QTimer::singleShot(0, this, [] {
                auto* g = qobject_cast<frmV10DettClima*>(QApplication::activeModalWidget());
                QVERIFY(g);
                QCOMPARE(g->grdClima->item(0, 0)->text(), QStringLiteral("Temp. medie"));
                g->grdClima->item(0, 1)->setText("99,5");
                QTest::mouseClick(g->cmdOK, Qt::LeftButton);
            });
            f->DettagliMensili();
            QCOMPARE(f->Dati().Riga("Tmed")->Valori[0].value(), 99.5);
            QTest::mouseClick(conferma ? f->cmdOK : f->cmdAnnulla, Qt::LeftButton);
            QVERIFY(!f->isVisible());
            const double gennaio = db::LeggiNumero(job(), "SELECT IFNULL(GEN,0) FROM Dati_Climatici WHERE VARIABILE='Tmed'");
            QCOMPARE(gennaio, conferma ? 99.5 : 0.0);
        }
    }

    // Storing the site in the user archive; an existing name is replaced only after Yes.
    void siteStoredInTheUserArchive() {
        auto f = apri();
        scegli(*f, "BORGO", "TO");
        f->Comando("01-SalvaLoc");
        QVERIFY(lavoro->ui.mostrato("Comune salvato in archivio Utente"));
        QCOMPARE(db::LeggiNumero(App().conUsFile, "SELECT Altitudine FROM Comuni WHERE Comune='BORGO PROVA'"), 350.0);
        f->txtGeog[cc::Altitudine]->SetText("400");
        lavoro->ui.rispondi(ui::No);
        f->Comando("01-SalvaLoc");
        QVERIFY(lavoro->ui.mostrato("[Salvataggio dati Comune] Il Comune 'BORGO PROVA' esiste già! Sostituirlo ?"));
        QCOMPARE(db::LeggiNumero(App().conUsFile, "SELECT Altitudine FROM Comuni WHERE Comune='BORGO PROVA'"), 350.0);
        lavoro->ui.rispondi(ui::Si);
        f->Comando("01-SalvaLoc");
        QCOMPARE(db::LeggiNumero(App().conUsFile, "SELECT Altitudine FROM Comuni WHERE Comune='BORGO PROVA'"), 400.0);
        QVERIFY(lavoro->ui.risposteEsaurite());
        // The user tab finds it.
        f->tabArchivio->setCurrentIndex(SchedeArchivioClima::Utente);
        f->txtGeog[cc::Altitudine]->SetText("");
        f->ComuneLostFocus();
        QCOMPARE(f->txtGeog[cc::Altitudine]->Text(), QStringLiteral("400"));
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM Dati_Comune WHERE Comune IS NOT NULL"), 0.0);
    }

    // The delivered climate archive has no municipality: the window says where to enter them.
    void emptyClimateArchiveIsExplained() {
        QCOMPARE(db::EseguiComando(App().conClima, "DELETE FROM Comuni", 0), QString());
        auto f = apri();
        QVERIFY(lavoro->ui.eventi(ui::EventoUi::Messaggio).isEmpty()); // opening says nothing
        f->txtGeog[cc::Comune]->SetText("BORGO PROVA");
        f->ComuneLostFocus();
        QVERIFY(lavoro->ui.mostrato("Comune non trovato!"));
        QVERIFY(lavoro->ui.mostrato("archivio Utente"));
        lavoro->ui.pulisci();
        f->tabArchivio->setCurrentIndex(SchedeArchivioClima::Utente); // the user archive (empty too) is not the delivered one
        f->ComuneLostFocus();
        QVERIFY(!lavoro->ui.mostrato("archivio Utente"));
    }

    // The button of field 17 opens the wind-region picker; the map opens the zoom with the
    // site's coordinates.
    void pickersOfTheWindow() {
        auto f = apri();
        scegli(*f, "BORGO", "TO");
        QTimer::singleShot(0, this, [] {
            auto* p = qobject_cast<frmV10RegVento*>(QApplication::activeModalWidget());
            QVERIFY(p);
            QCOMPARE(p->Regione, QStringLiteral("A"));
            QTest::keyClick(p, Qt::Key_D);
        });
        QTest::mouseClick(f->txtGeog[cc::RegioneVento]->PulsanteComando(), Qt::LeftButton);
        QCOMPARE(f->txtGeog[cc::RegioneVento]->Text(), QStringLiteral("D"));
        QCOMPARE(f->Dati().RegioneVento, QStringLiteral("D"));
        QStringList coordinate;
        QTimer::singleShot(0, this, [&coordinate] {
            auto* z = qobject_cast<frmV10ZoomItalia*>(QApplication::activeModalWidget());
            QVERIFY(z);
            for (auto* t : z->txtGeog) coordinate << t->Text();
            QVERIFY(z->picMappa->HaSito());
            QTest::mouseClick(z->cmdChiudi, Qt::LeftButton);
        });
        QTest::mouseClick(f->picMappa, Qt::LeftButton);
        QCOMPARE(coordinate, QStringList({"44", "30", "9", "10"}));
    }

    // The temporary switch to TORINO, inside the transaction the class command undoes it with,
    // leaves the job's site, climate and structures as they were.
    void switchToTorinoAndBack() {
        auto f = apri();
        scegli(*f, "BORGO", "TO");
        QVERIFY(f->SaveItem());
        const QStringList comune = Tabella(job(), "Dati_Comune");
        const QStringList mensili = Tabella(job(), "Dati_Climatici");
        const QStringList strutture = Tabella(job(), "StrOpache");
        {
            db::Transazione andata(job());
            QVERIFY(andata.Attiva());
            QCOMPARE(f->UpdateTORINO(), QString());
            QCOMPARE(db::LeggiValore(job(), "SELECT Comune FROM Dati_Comune").toString(), QStringLiteral("TORINO"));
            QCOMPARE(f->txtGeog[cc::Comune]->Text(), QStringLiteral("TORINO"));
            andata.Annulla();
        }
        QCOMPARE(Tabella(job(), "Dati_Comune"), comune);
        QCOMPARE(Tabella(job(), "Dati_Climatici"), mensili);
        QCOMPARE(Tabella(job(), "StrOpache"), strutture);
    }
    // A weather file near the job's municipality: its values are shown first, then taken as
    // typed and written with the site on OK; the job's rows read back are the file's means.
    void importFromAWeatherFile() {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString vicino = cartella.filePath("Borgo.epw");
        ScriviEpw(vicino, 44.55, 9.2, 400); // BORGO PROVA lies at 44°30' N, 9°10' E, 350 m
        auto f = apri();
        scegli(*f, "BORGO", "TO");
        // What the preview shows, read before it is closed (a check failing inside would leave
        // it open).
        struct Anteprima {
            bool vista = false;
            QSize dimensione;
            QString file, luogo, vento, variabile, gennaio;
            bool avvisoNascosto = false;
            int righe = 0;
        } v;
        QTimer::singleShot(0, this, [&v] {
            auto* a = qobject_cast<frmAnteprimaClima*>(QApplication::activeModalWidget());
            if (!a) return;
            v = {true, a->size(), a->lblFile->text(), a->lblLuogo->text(), a->lblVento->text(), a->grdValori->item(0, 0)->text(),
                 a->grdValori->item(0, 1)->text(), a->lblAvviso->isHidden(), a->grdValori->rowCount()};
            QTest::mouseClick(a->cmdImporta, Qt::LeftButton);
        });
        QVERIFY(f->ImportaDaFileClimatico(vicino));
        QVERIFY(v.vista);
        QVERIFY(v.dimensione.width() <= 1366 && v.dimensione.height() <= 728);
        QVERIFY2(v.file.contains("Borgo.epw (EPW, 8760 valori orari)"), qPrintable(v.file));
        // From 44°30' N 9°10' E to 44.55° N 9.2° E: 6.16 km on the sphere.
        QVERIFY2(v.luogo.contains("Distanza dal comune BORGO PROVA: 6,2 km"), qPrintable(v.luogo));
        QVERIFY2(v.luogo.contains("differenza di altitudine: 50 m"), qPrintable(v.luogo));
        QVERIFY(v.avvisoNascosto);
        QCOMPARE(v.righe, 11);
        QCOMPARE(v.variabile, QStringLiteral("Temp. medie"));
        QCOMPARE(v.gennaio, QStringLiteral("12,0"));
        QVERIFY2(v.vento.contains("direzione prevalente O"), qPrintable(v.vento));
        QVERIFY(f->Updated());
        QVERIFY(f->lblFonte->text().contains("da file climatico: Borgo.epw"));
        // The season's mean outside temperature follows the file's monthly means (12 °C in
        // every month of the file: 12 over any season).
        QVERIFY(f->Dati().InizioRisc.isValid());
        QCOMPARE(f->txtGeog[cc::TempMediaEsterna]->Text(), QStringLiteral("12,0"));
        QCOMPARE(f->txtGeog[cc::DirezioneVento]->Text(), QStringLiteral("O"));
        // The hottest month stays the summer locality's (ESTA: July), as the other summer
        // design values do.
        QCOMPARE(f->txtGeog[cc::MeseCaldo]->Text(), QStringLiteral("7"));
        QVERIFY(!lavoro->finestra.doc.Update); // nothing written before OK
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        // 12 °C and 60 %: 0.6 x 610.5 x exp(17.269 x 12 / 249.3) = 841.1 Pa; 100 W/m2 for 24 h
        // = 8.64 MJ/m2, on a wall half the sky and 0.2 x half the ground = 5.18 MJ/m2.
        const std::pair<const char*, double> attesi[] = {{"Tmed", 12.0}, {"Pvap", 841.1}, {"H_000", 8.6}, {"H_180", 5.2}, {"H_360", 5.2}};
        for (const auto& [variabile, valore] : attesi)
            for (const char* mese : {"GEN", "LUG", "DIC"})
                QCOMPARE(db::LeggiNumero(job(), QStringLiteral("SELECT %1 FROM Dati_Climatici WHERE VARIABILE='%2'").arg(mese, variabile)),
                         valore);
        QCOMPARE(db::LeggiNumero(job(), "SELECT Vento_Med FROM Dati_Comune"), 2.5);
        QCOMPARE(db::LeggiValore(job(), "SELECT DirVento FROM Dati_Comune").toString(), QStringLiteral("O"));
        QCOMPARE(db::LeggiValore(job(), "SELECT Comune FROM Dati_Comune").toString(), QStringLiteral("BORGO PROVA"));
    }

    // A file far from the municipality is shown with its warning, and Annulla takes nothing;
    // a bad file is refused with its message; the job stays as it was.
    void farOrBadWeatherFilesChangeNothing() {
        QTemporaryDir cartella;
        const QString lontano = cartella.filePath("Palermo.epw");
        ScriviEpw(lontano, 38.1, 13.35, 14);
        const QString cattivo = cartella.filePath("rotto.epw");
        {
            QFile c(cattivo);
            QVERIFY(c.open(QIODevice::WriteOnly));
            c.write("LOCATION,Rotto,IT,ITA,x,0,45,9,1,100\n2005,1,1,1,60,x,12.0\n");
        }
        auto f = apri();
        scegli(*f, "BORGO", "TO");
        const DatiClimaSito prima = f->Dati();
        QString avviso;
        QTimer::singleShot(0, this, [&avviso] {
            auto* a = qobject_cast<frmAnteprimaClima*>(QApplication::activeModalWidget());
            if (!a) return;
            if (!a->lblAvviso->isHidden()) avviso = a->lblAvviso->text();
            QTest::mouseClick(a->cmdAnnulla, Qt::LeftButton);
        });
        QVERIFY(!f->ImportaDaFileClimatico(lontano));
        QVERIFY2(avviso.startsWith("Attenzione: il luogo del file dista 793 km dal comune del lavoro; "
                                   "la sua altitudine differisce di 336 m"),
                 qPrintable(avviso));
        QVERIFY(!f->ImportaDaFileClimatico(cattivo));
        QVERIFY(lavoro->ui.mostrato("Riga 2: la riga oraria ha 7 campi, ne servono almeno 22 (riga troncata?)."));
        QCOMPARE(f->Dati().Riga("Tmed")->Valori, prima.Riga("Tmed")->Valori);
        QCOMPARE(f->Dati().VentoMedio, prima.VentoMedio);
        QVERIFY(f->lblFonte->isHidden());
        // Taken, the file is named; once another municipality recomputes the rows, no longer.
        QTimer::singleShot(0, this, [] {
            if (auto* a = qobject_cast<frmAnteprimaClima*>(QApplication::activeModalWidget())) QTest::mouseClick(a->cmdImporta, Qt::LeftButton);
        });
        QVERIFY(f->ImportaDaFileClimatico(lontano));
        QVERIFY(!f->lblFonte->isHidden());
        QCOMPARE(f->lblFonte->text(), QStringLiteral("Valori mensili da file climatico: Palermo.epw (non sono i valori della UNI 10349)."));
        scegli(*f, "BORGO", "MI");
        QVERIFY(f->lblFonte->isHidden());
    }
    // The preview answers F1 with the help, Esc with nothing taken, Enter with the import; Tab
    // goes from the grid to Importa and Annulla.
    void previewKeys() {
        QTemporaryDir cartella;
        const QString file = cartella.filePath("Borgo.epw");
        ScriviEpw(file, 44.55, 9.2, 400);
        auto f = apri();
        scegli(*f, "BORGO", "TO");
        const auto prima = f->Dati().Riga("Tmed")->Valori;
        QStringList fuochi;
        QTimer::singleShot(0, this, [&fuochi] {
            auto* a = qobject_cast<frmAnteprimaClima*>(QApplication::activeModalWidget());
            if (!a) return;
            QTest::keyClick(a, Qt::Key_F1);
            a->grdValori->setFocus();
            for (int i = 0; i < 2; ++i) {
                QTest::keyClick(a->focusWidget(), Qt::Key_Tab);
                fuochi << (a->focusWidget() ? a->focusWidget()->objectName() : QString());
            }
            QTest::keyClick(a, Qt::Key_Escape);
        });
        QVERIFY(!f->ImportaDaFileClimatico(file));
        // The file chooser of the window's button carries the same page for F1.
        lavoro->ui.scegliFile(QString());
        QVERIFY(!f->ImportaDaFileClimatico());
        const auto dialoghi = lavoro->ui.eventi(ui::EventoUi::DialogoApri);
        QCOMPARE(dialoghi.size(), 1);
        QCOMPARE(dialoghi[0].opzioni.argomentoGuida, QStringLiteral("4_2.htm#PAR4211"));
        const auto guide = lavoro->ui.eventi(ui::EventoUi::Guida);
        QCOMPARE(guide.size(), 1);
        // The page of the import, as the install ships it.
        QCOMPARE(guide[0].dettaglio, QStringLiteral("4_2.htm#PAR4211"));
        const ui::PaginaGuida pagina = ui::RisolviGuida(guide[0].testo, guide[0].dettaglio);
        QFile html(pagina.pagina);
        QVERIFY2(html.open(QIODevice::ReadOnly), qPrintable(pagina.pagina));
        const QString testo = QString::fromUtf8(html.readAll());
        QVERIFY(testo.contains(QStringLiteral("id=\"PAR4211\"")));
        QVERIFY(testo.contains(QStringLiteral("Importazione da file climatico")));
        QCOMPARE(fuochi, QStringList({"cmdImporta", "cmdAnnulla"}));
        QCOMPARE(f->Dati().Riga("Tmed")->Valori, prima);
        QTimer::singleShot(0, this, [] {
            if (auto* a = qobject_cast<frmAnteprimaClima*>(QApplication::activeModalWidget())) {
                a->cmdImporta->setFocus();
                QTest::keyClick(a, Qt::Key_Return);
            }
        });
        QVERIFY(f->ImportaDaFileClimatico(file));
        QCOMPARE(f->Dati().Riga("Tmed")->Valori[0].value(), 12.0);
    }

    // The weather file's name is kept with the site: the window opened again names it; a month
    // typed by hand in the grid makes the rows no longer the file's, and the name goes.
    void importedFileNameIsKeptUntilAMonthIsTyped() {
        QTemporaryDir cartella;
        const QString file = cartella.filePath("Borgo.epw");
        ScriviEpw(file, 44.55, 9.2, 400);
        {
            auto f = apri();
            scegli(*f, "BORGO", "TO");
            QTimer::singleShot(0, this, [] {
                if (auto* a = qobject_cast<frmAnteprimaClima*>(QApplication::activeModalWidget())) QTest::mouseClick(a->cmdImporta, Qt::LeftButton);
            });
            QVERIFY(f->ImportaDaFileClimatico(file));
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
            QVERIFY(!f->isVisible());
        }
        QCOMPARE(db::LeggiValore(job(), "SELECT FILE_CLIMATICO FROM Dati_Comune").toString(), QStringLiteral("Borgo.epw"));
        {
            auto f = apri();
            QVERIFY(!f->lblFonte->isHidden());
            QCOMPARE(f->lblFonte->text(), QStringLiteral("Valori mensili da file climatico: Borgo.epw (non sono i valori della UNI 10349)."));
            // The grid confirmed without a change keeps the name.
            QTimer::singleShot(0, this, [] {
                if (auto* g = qobject_cast<frmV10DettClima*>(QApplication::activeModalWidget())) QTest::mouseClick(g->cmdOK, Qt::LeftButton);
            });
            f->DettagliMensili();
            QVERIFY(!f->lblFonte->isHidden());
            QTimer::singleShot(0, this, [] {
                auto* g = qobject_cast<frmV10DettClima*>(QApplication::activeModalWidget());
                QVERIFY(g);
                g->grdClima->item(0, 1)->setText("11,5");
                QTest::mouseClick(g->cmdOK, Qt::LeftButton);
            });
            f->DettagliMensili();
            QCOMPARE(f->Dati().Riga("Tmed")->Valori[0].value(), 11.5);
            QVERIFY(f->lblFonte->isHidden());
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
            QVERIFY(!f->isVisible());
        }
        QVERIFY(db::LeggiValore(job(), "SELECT FILE_CLIMATICO FROM Dati_Comune").isNull());
        QCOMPARE(db::LeggiNumero(job(), "SELECT GEN FROM Dati_Climatici WHERE VARIABILE='Tmed'"), 11.5);
        QCOMPARE(db::LeggiNumero(job(), "SELECT FEB FROM Dati_Climatici WHERE VARIABILE='Tmed'"), 12.0);
        auto f = apri();
        QVERIFY(f->lblFonte->isHidden());
    }

    // Choosing a municipality whose monthly values the archive computes replaces the file's:
    // the name goes with them.
    void choosingAMunicipalityDropsTheFileName() {
        QTemporaryDir cartella;
        const QString file = cartella.filePath("Borgo.epw");
        ScriviEpw(file, 44.55, 9.2, 400);
        auto f = apri();
        scegli(*f, "BORGO", "TO");
        QTimer::singleShot(0, this, [] {
            if (auto* a = qobject_cast<frmAnteprimaClima*>(QApplication::activeModalWidget())) QTest::mouseClick(a->cmdImporta, Qt::LeftButton);
        });
        QVERIFY(f->ImportaDaFileClimatico(file));
        QCOMPARE(f->Dati().FileClimatico, QStringLiteral("Borgo.epw"));
        scegli(*f, "BORGO", "TO");
        QCOMPARE(f->Dati().FileClimatico, QString());
        QVERIFY(f->lblFonte->isHidden());
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(db::LeggiValore(job(), "SELECT FILE_CLIMATICO FROM Dati_Comune").isNull());
    }
};

QTEST_MAIN(ClimaQTest)
#include "ClimaQTest.moc"
