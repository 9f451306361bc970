// "Dati personali" and its archive chooser, opened from the job page of the job window as the
// certifier opens them, on a building job made from the shipped empty-job master (imported by
// the program at the opening), the configuration archive as shipped and a copy of the shipped
// user library: the single roles, the list roles with their duplicates, "Annulla", the archive
// commands of the surname's button and the chooser's cleaning, choice and deletion.
#include "certification/Configurazione.h"
#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "certification/ProfessionistiCert.h"
#include "certification/RigaComando.h"
#include "certification/forms/fraLavoroCert.h"
#include "certification/forms/frmBvJob.h"
#include "certification/forms/frmSArch.h"
#include "certification/forms/frmSTecnico.h"
#include "certification/forms/CopiaLavoroCert.h"
#include "common/LavoroVuoto.h"
#include "common/Modale.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "platform/ini/Ini.h"
#include "platform/ui/UiScriptata.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace bv;
using namespace bv::certificazione;

namespace {

namespace cp = CampiPersona;

// Runs the action in "Dati personali" when it shows (any other window is closed).
void NelTecnico(const std::function<void(frmSTecnico*)>& azione) {
    test::QuandoModale([azione](QWidget* w) {
        if (auto* e = dynamic_cast<frmSTecnico*>(w)) azione(e);
        else w->close();
    });
}
// Runs the action in the archive chooser when it shows.
void NellaScelta(const std::function<void(frmSArch*)>& azione) {
    test::QuandoModale([azione](QWidget* w) {
        if (auto* s = dynamic_cast<frmSArch*>(w)) azione(s);
        else w->close();
    });
}

QStringList Campi(const frmSTecnico* e) {
    QStringList v;
    for (QLineEdit* t : e->txtForm) v << t->text();
    return v;
}

} // namespace

class frmSTecnicoQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString segnaposto;
    QString cartella;
    QString archivi;
    db::Database config;

    // A fresh building job from the shipped master and a fresh copy of the shipped library.
    void NuovoLavoro() {
        QFile::remove(cartella + "/Bv470.mdb");
        db::Database job;
        QVERIFY(test::ApriLavoroVuoto(cartella, job));
        QFile::remove(archivi + "/LibEdi.dat");
        QVERIFY(QFile::copy(QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), archivi + "/LibEdi.dat"));
        QFile(archivi + "/LibEdi.dat").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Statements on the user library.
    void Libreria(const QString& script) {
        db::Database lib;
        QCOMPARE(db::ApriDatabase(lib, archivi + "/LibEdi.dat"), db::DatabaseAperto);
        QCOMPARE(db::EseguiScript(lib, script), QString());
    }
    QVariant DaLibreria(const QString& sql) {
        db::Database lib;
        if (db::ApriDatabase(lib, archivi + "/LibEdi.dat") != db::DatabaseAperto) return {};
        return db::LeggiValore(lib, sql);
    }

    // Opens the job (the import runs), shows the window, runs the check and closes it.
    template <typename F> void ConFinestra(F&& prova) {
        Configurazione cfg;
        InitProgramma(cfg, QStringLiteral(BV_STAGE_DIR));
        cfg.PathArchUt = archivi;
        test::ConFinestraCert(cfg, segnaposto, config, std::forward<F>(prova));
    }

private slots:
    void initTestCase() {
        const QString errore = test::PreparaCopiaLavoroCert(dir, QStringLiteral("/home/u/Lavori/Casa.E01"), cartella, segnaposto, config);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        archivi = dir.filePath("archivi");
        QVERIFY(QDir().mkpath(archivi));
    }

    // On the shipped job and library: "Compila dati" of the technician shows the empty dialog
    // with the birth date; "Da archivio" on the shipped (empty) archive says so and changes
    // nothing; OK writes the technician once, the summary shows him; opened again, he is shown,
    // "Su archivio" stores him, and a change dropped by "Annulla" is not written. The builder's
    // dialog has no birth date.
    void editsTheSingleRolesOnTheShippedData() {
        NuovoLavoro();
        ui::UiScriptata ui;
        ConFinestra([&](frmBvJob& f, LavoroCertificazione& lavoro) {
            fraLavoroCert* p = f.fraLavoro;
            db::Database& db = *lavoro.ConnBvJob();
            QString titolo;
            bool nascita = false, nascosti = true;
            QStringList dopoArchivio;
            NelTecnico([&](frmSTecnico* e) {
                titolo = e->windowTitle();
                nascita = e->txtForm[cp::DataN]->isVisibleTo(e) && e->lblForm[cp::DataN]->isVisibleTo(e);
                nascosti = !e->txtForm[cp::LuogoN]->isVisibleTo(e) && !e->txtForm[cp::CF]->isVisibleTo(e);
                e->txtForm[cp::Titolo]->setText("Arch.");
                e->txtForm[cp::Cognome]->setText("D'Amico");
                e->txtForm[cp::Nome]->setText("Rosa");
                e->txtForm[cp::DataN]->setText("01/02/1970");
                p->SceltaMenu = [](const QList<int>&, const QList<int>&) { return 4; };  // "Da archivio"
                e->cmdArchivio->click();
                dopoArchivio = Campi(e);
                e->cmdOK->click();
            });
            p->cmdIndirizzo[1]->click();
            QCOMPARE(titolo, QStringLiteral("Modifica tecnico abilitato"));
            QVERIFY(nascita);
            QVERIFY(nascosti);
            QVERIFY(ui.mostrato("L'archivio è attualmente vuoto"));
            QCOMPARE(dopoArchivio.mid(0, 3), (QStringList{"Arch.", "D'Amico", "Rosa"}));
            QCOMPARE(db::LeggiValore(db, "SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='CR_TecnAb'").toInt(), 1);
            QCOMPARE(db::LeggiValore(db, "SELECT DataN FROM RT_Profess WHERE TipoProf='CR_TecnAb'").toString(),
                     QStringLiteral("01/02/1970"));
            // What was typed, nothing for the fields left empty.
            QCOMPARE(p->txtAnagr[1]->toPlainText(), QStringLiteral("Arch. D'Amico Rosa"));
            QVERIFY(lavoro.LavoroModificato);

            ui.pulisci();
            QStringList mostrati;
            NelTecnico([&](frmSTecnico* e) {
                mostrati = Campi(e);
                p->SceltaMenu = [](const QList<int>&, const QList<int>&) { return 5; };  // "Su archivio"
                e->cmdArchivio->click();
                e->txtForm[cp::Tel]->setText("011 1");
                e->cmdAnnulla->click();
            });
            p->AnagFunzMain(1);
            QCOMPARE(mostrati.value(cp::Cognome), QStringLiteral("D'Amico"));
            QCOMPARE(mostrati.value(cp::DataN), QStringLiteral("01/02/1970"));
            QVERIFY2(ui.mostrato("Dati salvati in archivio"), qPrintable(ui.messaggi().join('|')));
            QCOMPARE(DaLibreria("SELECT Cognome FROM Lib_RT_Professionisti").toString(), QStringLiteral("D'Amico"));
            QCOMPARE(db::LeggiValore(db, "SELECT IFNULL(Tel,'') FROM RT_Profess WHERE TipoProf='CR_TecnAb'").toString(), QString());
            QCOMPARE(db::LeggiValore(db, "SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='CR_TecnAb'").toInt(), 1);

            bool nascitaCostruttore = true;
            NelTecnico([&](frmSTecnico* e) {
                titolo = e->windowTitle();
                nascitaCostruttore = e->txtForm[cp::DataN]->isVisibleTo(e);
                e->cmdOK->click();
            });
            p->cmdIndirizzo[0]->click();
            QCOMPARE(titolo, QStringLiteral("Modifica costruttore"));
            QVERIFY(!nascitaCostruttore);
            QCOMPARE(db::LeggiValore(db, "SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='CR_Costr'").toInt(), 0);
        });
    }

    // A designer of insulation added from list 1 ("N"); the same person again is refused with
    // "Dati già inseriti" and the dialog stays open with what was typed until "Annulla"; "M"
    // on the row shows every field (those the list does not show too) and a changed phone
    // updates that row, keeping the tax code the dialog does not show.
    void listRolesRefuseDuplicatesAndUpdateTheSelectedRow() {
        NuovoLavoro();
        ui::UiScriptata ui;
        ConFinestra([&](frmBvJob& f, LavoroCertificazione& lavoro) {
            fraLavoroCert* p = f.fraLavoro;
            db::Database& db = *lavoro.ConnBvJob();
            ctrl::Lista* l = p->lvwForm[1];
            const auto nuovo = [&](frmSTecnico* e) {
                e->txtForm[cp::Cognome]->setText("D'Angelo");
                e->txtForm[cp::Nome]->setText("Anna");
                e->txtForm[cp::Cap]->setText("10100");
                e->cmdOK->click();
            };
            QString titolo;
            NelTecnico([&](frmSTecnico* e) {
                titolo = e->windowTitle();
                nuovo(e);
            });
            p->LvwFunz(1, "N");
            QCOMPARE(titolo, QStringLiteral("Inserimento nuovo progettista dell'isolamento"));
            QCOMPARE(l->ContaElementi(), 1);
            QCOMPARE(l->Testo(0), QStringLiteral("D'Angelo"));

            bool apertoDopoOK = false;
            QString cognomeRimasto;
            NelTecnico([&](frmSTecnico* e) {
                nuovo(e);
                apertoDopoOK = e->isVisible();
                cognomeRimasto = e->txtForm[cp::Cognome]->text();
                e->cmdAnnulla->click();
            });
            p->LvwFunz(1, "N");
            QVERIFY(ui.mostrato("Dati già inseriti"));
            QVERIFY(apertoDopoOK);
            QCOMPARE(cognomeRimasto, QStringLiteral("D'Angelo"));
            QCOMPARE(db::LeggiValore(db, "SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='RT_PrgIso'").toInt(), 1);

            QCOMPARE(db::EseguiScript(db, "UPDATE RT_Profess SET CF='DNGNNA70A41L219X';"), QString());
            const qlonglong riga = db::LeggiValore(db, "SELECT rowid FROM RT_Profess").toLongLong();
            l->SelezionaElemento(0);
            QString cap;
            NelTecnico([&](frmSTecnico* e) {
                titolo = e->windowTitle();
                cap = e->txtForm[cp::Cap]->text();
                e->txtForm[cp::Tel]->setText("333 1");
                e->cmdOK->click();
            });
            p->LvwFunz(1, "M");
            QCOMPARE(titolo, QStringLiteral("Modifica progettista dell'isolamento"));
            QCOMPARE(cap, QStringLiteral("10100"));  // not a column of the list
            QCOMPARE(db::LeggiValore(db, "SELECT COUNT(*) FROM RT_Profess").toInt(), 1);
            QCOMPARE(db::LeggiValore(db, "SELECT rowid FROM RT_Profess").toLongLong(), riga);
            QCOMPARE(db::LeggiValore(db, "SELECT Tel FROM RT_Profess").toString(), QStringLiteral("333 1"));
            QCOMPARE(db::LeggiValore(db, "SELECT CF FROM RT_Profess").toString(), QStringLiteral("DNGNNA70A41L219X"));
            QCOMPARE(l->ContaElementi(), 1);
        });
    }

    // "Da archivio" with two rows equal but for letter case and a third: the chooser shows two
    // (the duplicate removed from the archive), deletes one after asking, and the one chosen
    // fills the fields in order, the hidden birthplace and tax code included, which OK writes.
    void takesAPersonFromTheArchive() {
        NuovoLavoro();
        Libreria("INSERT INTO Lib_RT_Professionisti (Titolo, Cognome, Nome, Albo, Provincia, Numero, Tel, LuogoN, DataN, CF) VALUES "
                 "('Ing.', 'D''Angelo', 'Anna', 'Ingegneri', 'Torino', '12', '011', 'Asti', '01/02/1970', 'DNGNNA70A41A479X'),"
                 "('ING.', 'd''angelo', 'ANNA', 'INGEGNERI', 'TORINO', '12', '011', 'ASTI', '01/02/1970', 'dngnna70a41a479x'),"
                 "('Geom.', 'Bianchi', 'Ugo', 'Geometri', 'Asti', '3', NULL, NULL, NULL, NULL);");
        ui::UiScriptata ui;
        ConFinestra([&](frmBvJob& f, LavoroCertificazione& lavoro) {
            fraLavoroCert* p = f.fraLavoro;
            db::Database& db = *lavoro.ConnBvJob();
            int righeScelta = -1, righeDopo = -1;
            QStringList scelti;
            bool cambiato = false;
            NelTecnico([&](frmSTecnico* e) {
                NellaScelta([&](frmSArch* s) {
                    righeScelta = s->lvwForm->ContaElementi();
                    // Sorted by the title: "Geom." first; deleted after Yes.
                    s->lvwForm->SelezionaElemento(0);
                    ui.rispondi(ui::Si);
                    s->cmdDel->click();
                    righeDopo = s->lvwForm->ContaElementi();
                    s->lvwForm->SelezionaElemento(0);
                    s->cmdOK->click();
                });
                e->Archivio("D");
                scelti = Campi(e);
                cambiato = e->Updated();
                e->cmdOK->click();
            });
            p->LvwFunz(3, "N");
            QCOMPARE(righeScelta, 2);
            QVERIFY(ui.mostrato("Verrà eliminata una riga! Proseguire ?"));
            QCOMPARE(righeDopo, 1);
            QCOMPARE(DaLibreria("SELECT COUNT(*) FROM Lib_RT_Professionisti").toInt(), 1);
            QCOMPARE(scelti, (QStringList{"Ing.", "D'Angelo", "Anna", "Ingegneri", "Torino", "12", "", "", "", "", "", "011", "",
                                          "Asti", "01/02/1970", "DNGNNA70A41A479X"}));
            QVERIFY(cambiato);
            QCOMPARE(db::LeggiValore(db, "SELECT CF FROM RT_Profess WHERE TipoProf='RT_DirIso'").toString(),
                     QStringLiteral("DNGNNA70A41A479X"));
            QCOMPARE(p->lvwForm[3]->ContaElementi(), 1);
        });
    }
};

QTEST_MAIN(frmSTecnicoQTest)
#include "frmSTecnicoQTest.moc"
