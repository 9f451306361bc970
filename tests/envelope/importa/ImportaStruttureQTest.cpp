// The import window: structures of another job file (a real job file made here from the
// empty-job master), floors into ceilings and back, OK and Annulla, a failure in the middle,
// and the temporary copy gone after closing.
#include "envelope/forms/frmS00MaggCond.h"
#include "envelope/forms/frmS21StrLav.h"
#include "envelope/importa/support/LavoriImport.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "platform/strati/ubvStrati.h"
#include "platform/zip/Zip.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace bv;
using test::StrutturaProva;

class ImportaStruttureQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::CartellaProva> cartella;
    std::unique_ptr<test::ProgrammaProva> lavoro;
    QString fileAltro;
    QMap<QString, long> altro; // Codice of the other job's structures by kind and number
    QList<float> ricalcoli;

    db::Database& job() { return lavoro->Job(); }
    clsBvDoc& doc() { return lavoro->finestra.doc; }
    long codice(const QString& tipo, int numero) {
        return static_cast<long>(db::LeggiNumero(job(), db::Istruzione("SELECT Codice FROM StrOpache WHERE TipoStr=? AND NumStr=?", {tipo, numero})));
    }
    QStringList chiavi(const frmS21StrLav& f) {
        QStringList k;
        for (int r = 0; r < f.lvwForm->ContaElementi(); ++r) k << f.lvwForm->Chiave(r);
        return k;
    }
    void spunta(frmS21StrLav& f, const QString& chiave) {
        const int r = f.lvwForm->TrovaChiave(chiave);
        QVERIFY2(r >= 0, qPrintable(chiave));
        f.lvwForm->ImpostaSpunta(r, true);
    }
    void clicca(frmS21StrLav& f, int riga) {
        QTableView* vista = f.lvwForm->VistaDettagli();
        const QRect r = vista->visualRect(vista->model()->index(riga, 1));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
    }
    std::unique_ptr<frmS21StrLav> apriAltro() {
        auto f = std::make_unique<frmS21StrLav>(lavoro->app);
        lavoro->ui.scegliFile(fileAltro);
        if (!f->ApriAltroLavoro()) return nullptr;
        f->show();
        return f;
    }
    bool temporaneaVuota() const { return cartella->ContenutoTemporaneo().isEmpty(); }

private slots:
    void init() {
        cartella = std::make_unique<test::CartellaProva>();
        QVERIFY(cartella->Valida());
        // The other job: two walls, a floor toward the ground, a floor on the outside air, a ceiling.
        db::Database d;
        QCOMPARE(test::PreparaLavoro(cartella->Percorso("altro"), d), QString());
        altro.clear();
        altro["M1"] = test::InserisciStruttura(d, {"M", 1, "T", "Muro a cappotto"}, 2);
        altro["M2"] = test::InserisciStruttura(d, {"M", 2, "U", "Muro verso vano scala"}, 3);
        altro["P1"] = test::InserisciStruttura(d, {"P", 1, "G", "Platea"});
        altro["P2"] = test::InserisciStruttura(d, {"P", 2, "T", "Solaio su pilotis"}, 1);
        altro["S1"] = test::InserisciStruttura(d, {"S", 1, "T", "Tetto"});
        db::ChiudiOggetto(d);
        fileAltro = cartella->Percorso("Vicino.E01");
        QCOMPARE(test::CreaFileLavoro(cartella->Percorso("altro"), fileAltro), QString());

        lavoro = std::make_unique<test::ProgrammaProva>(*cartella, test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        for (int n = 1; n <= 5; ++n) QVERIFY(test::InserisciStruttura(job(), {"M", n}) > 0);
        QVERIFY(test::InserisciStruttura(job(), {"P", 1, "T", "Solaio su portico"}, 2) > 0);
        QVERIFY(test::InserisciStruttura(job(), {"P", 2, "G", "Solaio a terra"}) > 0);
        QVERIFY(test::InserisciStruttura(job(), {"S", 1, "T"}) > 0);
        QVERIFY(test::InserisciStruttura(job(), {"S", 2, "U"}) > 0);
        QCOMPARE(lavoro->Esegui("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-8"), QString());
        ricalcoli.clear();
        // Structures and ground walls only, at the job's own temperature.
        lavoro->app.Cambiamenti.Iscrivi(Cambiamento::StruttureCambiate,
                                        [this](const CambiamentoLavoro& c) { ricalcoli << static_cast<float>(c.temperatura.value_or(std::nan(""))); });
    }
    void cleanup() {
        lavoro.reset();
        cartella.reset();
    }

    // The job file is chosen with the job dialog; the list shows its structures; clicking an
    // item shows its layers; OK copies the ticked walls as walls 6 and 7 with their layers,
    // has the job recomputed once, marks the document and removes the temporary copy.
    void otherJobWallsAreImportedOnOK() {
        auto f = apriAltro();
        QVERIFY(f);
        const auto dialogo = lavoro->ui.eventi(ui::EventoUi::DialogoApri).last();
        QCOMPARE(dialogo.testo, QStringLiteral("Seleziona lavoro"));
        QCOMPARE(dialogo.opzioni.estensione, QStringLiteral("E01"));
        QCOMPARE(dialogo.opzioni.filtro, lavoro->app.FiltroLavori());
        QCOMPARE(f->windowTitle(), QStringLiteral("Strutture lavoro : ") + fileAltro);
        QVERIFY(QDir(f->CartellaTemporanea()).exists());
        QVERIFY(f->CartellaTemporanea().startsWith(cartella->Temporanea()));
        QCOMPARE(chiavi(*f), (QStringList{"xM1", "xM2", "xP1", "xP2", "xS1"}));
        QVERIFY(f->lvwForm->RigheSpuntate().isEmpty());
        QVERIFY(f->ctlStrati->solaLettura());
        // The first item is shown at once; a click shows another.
        QCOMPARE(f->ctlStrati->strcode(), altro["M1"]);
        QVERIFY(f->ctlStrati->vertical());
        QCOMPARE(f->ctlStrati->NumeroStrati(), 2);
        clicca(*f, 3);
        QCOMPARE(f->ctlStrati->strcode(), altro["P2"]);
        QVERIFY(!f->ctlStrati->vertical());
        QCOMPARE(f->ctlStrati->LatoPrimoStrato(), QStringLiteral("Interno"));
        QCOMPARE(f->ctlStrati->NumeroStrati(), 1);
        // A ceiling's first layer is its outer one, at the top.
        clicca(*f, 4);
        QCOMPARE(f->ctlStrati->strcode(), altro["S1"]);
        QVERIFY(!f->ctlStrati->vertical());
        QCOMPARE(f->ctlStrati->LatoPrimoStrato(), QStringLiteral("Esterno"));

        spunta(*f, "xM1");
        spunta(*f, "xM2");
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(lavoro->ui.messaggi(), QStringList{"Importazione strutture terminata"});
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Messaggio).last().icona, QLatin1Char('!'));
        QCOMPARE(db::LeggiValore(job(), "SELECT Descr FROM StrOpache WHERE TipoStr='M' AND NumStr=6").toString(),
                 QStringLiteral("Muro a cappotto"));
        QCOMPARE(db::LeggiValore(job(), "SELECT Descr FROM StrOpache WHERE TipoStr='M' AND NumStr=7").toString(),
                 QStringLiteral("Muro verso vano scala"));
        QCOMPARE(test::StratiDi(job(), codice("M", 6)).size(), 2);
        QCOMPARE(test::StratiDi(job(), codice("M", 7)).size(), 3);
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM StrOpache"), 11.0);
        QCOMPARE(ricalcoli, QList<float>{-8.0f});
        QVERIFY(doc().Update);
        QVERIFY(doc().RefreshGrid);
        QVERIFY(temporaneaVuota());
    }

    // Annulla writes nothing, recomputes nothing and still removes the copy; the two buttons
    // tick and untick every item.
    void cancelWritesNothingAndRemovesTheCopy() {
        const QStringList prima = test::StatoStrutture(job());
        auto f = apriAltro();
        QVERIFY(f);
        QTest::mouseClick(f->cmdSelTutto, Qt::LeftButton);
        QCOMPARE(f->lvwForm->RigheSpuntate(), (QList<int>{0, 1, 2, 3, 4}));
        QTest::mouseClick(f->cmdDeselTutto, Qt::LeftButton);
        QVERIFY(f->lvwForm->RigheSpuntate().isEmpty());
        QTest::mouseClick(f->cmdSelTutto, Qt::LeftButton);
        QVERIFY(!temporaneaVuota());
        QTest::mouseClick(f->cmdAnnulla, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(test::StatoStrutture(job()), prima);
        QVERIFY(ricalcoli.isEmpty());
        QVERIFY(!doc().Update);
        QVERIFY(lavoro->ui.messaggi().isEmpty());
        QVERIFY(temporaneaVuota());
    }

    // A layer the job refuses in the middle of the copy: the job stays as it was, the failure
    // is told (not "terminata"), nothing is recomputed and the window stays open.
    void aFailedImportLeavesTheJobAsItWas() {
        QCOMPARE(lavoro->Esegui("CREATE TRIGGER guasto BEFORE INSERT ON StrStrati WHEN NEW.Strato=3 "
                                "BEGIN SELECT RAISE(ABORT, 'strato rifiutato'); END"),
                 QString());
        const QStringList prima = test::StatoStrutture(job());
        auto f = apriAltro();
        QVERIFY(f);
        spunta(*f, "xM1"); // two layers: copied whole
        spunta(*f, "xM2"); // its third layer is refused
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(f->isVisible());
        const QStringList messaggi = lavoro->ui.messaggi();
        QCOMPARE(messaggi.size(), 1);
        QVERIFY(messaggi.first().startsWith(QStringLiteral("Errore inserimento strati")));
        QVERIFY(messaggi.first().contains(QStringLiteral("strato rifiutato")));
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Messaggio).last().icona, QLatin1Char('x'));
        QCOMPARE(test::StatoStrutture(job()), prima);
        QVERIFY(ricalcoli.isEmpty());
        QVERIFY(!doc().Update);
        QVERIFY(!doc().RefreshGrid);
        QTest::mouseClick(f->cmdAnnulla, Qt::LeftButton);
        QVERIFY(temporaneaVuota());
    }

    // Floors into ceilings through the window: the ground floor is not offered, the floor
    // ticked becomes ceiling 3 with the floor's layers.
    void floorsBecomeCeilings() {
        frmS21StrLav f(lavoro->app);
        QVERIFY(f.ApriPavSof("P"));
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Importa pavimenti nei soffitti"));
        QCOMPARE(chiavi(f), QStringList{"xP1"});
        QCOMPARE(f.ctlStrati->strcode(), codice("P", 1));
        QCOMPARE(f.ctlStrati->NumeroStrati(), 2);
        spunta(f, "xP1");
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        const long s3 = codice("S", 3);
        QVERIFY(s3 > 0);
        QCOMPARE(db::LeggiValore(job(), db::Istruzione("SELECT Descr FROM StrOpache WHERE Codice=?", {static_cast<qlonglong>(s3)})).toString(),
                 QStringLiteral("Solaio su portico"));
        QCOMPARE(test::StratiDi(job(), s3), test::StratiDi(job(), codice("P", 1)));
        QCOMPARE(ricalcoli.size(), 1);
        QVERIFY(doc().Update);
    }

    // The editors registered for the dispatcher: the import window declines to open (null)
    // when the job dialog is cancelled or the file is no job, leaving nothing behind; it opens
    // on the ceilings for "Ceiling" and on the floors for "Floor".
    void registeredEditors() {
        CollegaImportaStrutture(lavoro->app);
        auto fabbrica = lavoro->app.Registro.Editori.value("frmS21StrLav");
        QVERIFY(fabbrica);

        lavoro->ui.scegliFile(QString());
        QVERIFY(fabbrica("OthWall", nullptr) == nullptr);
        QVERIFY(lavoro->ui.messaggi().isEmpty());

        const QString finto = cartella->Percorso("Finto.E01");
        QFile file(finto);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("testo qualunque");
        file.close();
        lavoro->ui.scegliFile(finto);
        QVERIFY(fabbrica("OthWall", nullptr) == nullptr);
        QCOMPARE(lavoro->ui.messaggi(),
                 QStringList{"Copia di utilizzo del lavoro non riuscita - Errore: " + QString::number(zip::ArchivioNonValido)});
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Messaggio).last().icona, QLatin1Char('x'));
        QVERIFY(temporaneaVuota());

        std::unique_ptr<ItemEditor> soffitti(fabbrica("Ceiling", nullptr));
        auto* s = qobject_cast<frmS21StrLav*>(soffitti.get());
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QStringLiteral("Importa soffitti nei pavimenti"));
        QCOMPARE(chiavi(*s), (QStringList{"xS1", "xS2"}));
        std::unique_ptr<ItemEditor> pavimenti(fabbrica("Floor", nullptr));
        QCOMPARE(chiavi(*qobject_cast<frmS21StrLav*>(pavimenti.get())), QStringList{"xP1"});

        lavoro->ui.scegliFile(fileAltro);
        std::unique_ptr<ItemEditor> altroLavoro(fabbrica("OthWall", nullptr));
        QVERIFY(altroLavoro);
        QVERIFY(!temporaneaVuota());
        altroLavoro.reset(); // never shown: its end removes the copy
        QVERIFY(temporaneaVuota());

        auto maggiorazioni = lavoro->app.Registro.Editori.value("frmS00MaggCond");
        QVERIFY(maggiorazioni);
        std::unique_ptr<ItemEditor> m(maggiorazioni(QString(), nullptr));
        QVERIFY(qobject_cast<frmS00MaggCond*>(m.get()));
    }
};

QTEST_MAIN(ImportaStruttureQTest)
#include "ImportaStruttureQTest.moc"
