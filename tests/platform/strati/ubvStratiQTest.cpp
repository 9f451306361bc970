// The layer section: staged edits, storing inside the caller's transaction, layers from the
// material archive, the thickness typed in the table, the drawing and the read errors.
#include "common/AvvisiQt.h"
#include "common/Modale.h"
#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/BvArch20.h"
#include "platform/archivi/forms/frmArchivio.h"
#include "platform/db/Db.h"
#include "platform/strati/ubvStrati.h"
#include "platform/ui/UiScriptata.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

#include <memory>

using namespace bv;
using ctrl::StratoSezione;
using ctrl::ubvStrati;

namespace {

using test::QuandoModale;

void Scegli(long famiglia, long codice) {
    QuandoModale([famiglia, codice](QWidget* w) {
        auto* scelta = qobject_cast<archivi::frmArchivio*>(w);
        if (!scelta || !scelta->SelezionaGruppo(famiglia) || !scelta->SelezionaRecord(codice)) {
            w->close();
            return;
        }
        scelta->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
}

StratoSezione Strato(const QString& codice, double mm, long famiglia = 1) {
    StratoSezione s;
    s[ctrl::csCodMateriale] = codice;
    s[ctrl::csDescr] = QStringLiteral("Strato ") + codice;
    s[ctrl::csSpessore] = mm;
    s[ctrl::csConduttivita] = 1.0;
    s[ctrl::csCodFamiglia] = qlonglong(famiglia);
    return s;
}

QStringList Codici(const ubvStrati& c) {
    QStringList r;
    for (const StratoSezione& s : c.Strati()) r << s.Testo(ctrl::csStrato) + QLatin1Char(':') + s.Testo(ctrl::csCodMateriale);
    return r;
}

} // namespace

class ubvStratiQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ui::UiScriptata> ui;
    db::Database job;
    std::unique_ptr<archivi::BvArch20> archivi;
    std::unique_ptr<archivi::ArchivioComponenti> gestore;

    QVariant numero(const QString& sql) { return db::LeggiValore(job, sql); }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        ui = std::make_unique<ui::UiScriptata>();
        QVERIFY(dir->isValid());
        QCOMPARE(db::CreaDatabase(job, dir->filePath(QStringLiteral("lavoro.db"))), 0);
        QFile ddl(QStringLiteral(BV_SOURCE_DIR "/data/jobdb/03_involucro.sql"));
        QVERIFY(ddl.open(QIODevice::ReadOnly));
        QCOMPARE(db::EseguiScript(job, QString::fromUtf8(ddl.readAll())), QString());
        QDir(dir->path()).mkdir(QStringLiteral("utente"));
        QVERIFY(QFile::copy(QStringLiteral(BV_STAGE_DIR "/Archivi/MATER.dat"), dir->filePath(QStringLiteral("MATER.dat"))));
        archivi = std::make_unique<archivi::BvArch20>(archivi::CartelleArchivi{dir->path(), dir->filePath(QStringLiteral("utente"))});
        gestore = std::make_unique<archivi::ArchivioComponenti>(*archivi);
    }
    void cleanup() {
        gestore.reset();
        archivi.reset();
        db::ChiudiOggetto(job);
        ui.reset();
        dir.reset();
    }

    // After the chooser (add, insert, replace) the keyboard is on the new layer's thickness:
    // the number typed next is its thickness, not a key lost on the bar's button. (Before the
    // tests whose last chooser never opens: their answer waits a while for one.)
    void theThicknessTakesTheKeyboardAfterTheChooser() {
        QWidget finestra;
        auto* colonna = new QVBoxLayout(&finestra);
        auto* pulsante = new QPushButton(QStringLiteral("Aggiungi in coda"), &finestra);
        auto* c = new ubvStrati(&finestra);
        colonna->addWidget(pulsante);
        colonna->addWidget(c);
        c->ImpostaDatabase(&job);
        c->ImpostaArchivi(gestore.get());
        c->setStrcode(3);
        finestra.resize(900, 500);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        const std::function<void()> comandi[] = {[c] { c->AggiungiStrato(); }, [c] { c->InserisciStrato(); }, [c] { c->SostituisciStrato(); }};
        const int strati[] = {1, 2, 2};
        // The cell's editor is closed once, by the grid it belongs to.
        test::AvvisiQt avvisi(QStringLiteral("closeEditor"));
        for (int i = 0; i < 3; ++i) {
            pulsante->setFocus();
            Scegli(1, 102);
            comandi[i]();
            QCOMPARE(c->NumeroStrati(), strati[i]);
            QCOMPARE(finestra.focusWidget(), c->Tabella());
            QCOMPARE(c->Tabella()->currentColumn(), 2);
            const int riga = c->Tabella()->currentRow();
            QCOMPARE(riga, c->StratoCorrente());
            // The first key opens the cell's editor, which takes the keys that follow.
            QTest::keyClick(c->Tabella(), '9');
            auto* cella = c->Tabella()->viewport()->findChild<QLineEdit*>();
            QVERIFY(cella);
            QTest::keyClick(cella, '5');
            QTest::keyClick(cella, Qt::Key_Return);
            QTRY_COMPARE(c->Strati()[static_cast<std::size_t>(riga)].Spessore(), 95.0);
        }
        // Typed again and left with Tab (once Enter's editor is closed): the value is taken.
        QTRY_VERIFY(!c->Tabella()->indexWidget(c->Tabella()->currentIndex()));
        QCOMPARE(c->Tabella()->currentColumn(), 2);
        QTest::keyClick(c->Tabella(), '8');
        QWidget* cella = c->Tabella()->indexWidget(c->Tabella()->currentIndex());
        QVERIFY(cella);
        QTest::keyClick(cella, Qt::Key_Tab);
        QTRY_COMPARE(c->Strati()[static_cast<std::size_t>(c->StratoCorrente())].Spessore(), 8.0);
        QCOMPARE(avvisi.Raccolti(), QStringList());
    }

    // Edits are staged and numbered in order; SalvaStrati writes them as the structure's
    // layers; AnnullaModifiche shows the stored ones again.
    void stagedEditsAndSave() {
        ubvStrati c;
        c.ImpostaDatabase(&job);
        c.setStrcode(7);
        QCOMPARE(c.NumeroStrati(), 0);
        QSignalSpy modifiche(&c, &ubvStrati::StratiModificati);
        c.AggiungiStrato(Strato("e101", 200));
        c.AggiungiStrato(Strato("e301", 50, 3));
        QVERIFY(c.InserisciStrato(0, Strato("e505", 15, 5)));
        QVERIFY(!c.InserisciStrato(9, Strato("e1", 10)));
        QCOMPARE(Codici(c), QStringList({"1:e505", "2:e101", "3:e301"}));
        QCOMPARE(modifiche.count(), 3);
        QCOMPARE(c.SpessoreTotale(), 265.0);
        QCOMPARE(c.SpessoreTotaleTesto(), QStringLiteral("265"));
        QVERIFY(c.Modificato());
        QCOMPARE(numero("SELECT COUNT(*) FROM StrStrati").toInt(), 0);

        QCOMPARE(c.SalvaStrati(), QString());
        QVERIFY(!c.Modificato());
        QCOMPARE(db::LeggiRighe("SELECT Codice, Strato, CodMateriale, Spessore FROM StrStrati ORDER BY Strato", job),
                 QList<QVariantList>({{7, 7, 7}, {1, 2, 3}, {"e505", "e101", "e301"}, {15.0, 200.0, 50.0}}));

        QVERIFY(c.EliminaStrato(1));
        QVERIFY(c.SostituisciStrato(0, Strato("e502", 10, 5)));
        QVERIFY(c.ImpostaSpessore(1, 60));
        QVERIFY(!c.ImpostaSpessore(1, -1));
        QCOMPARE(Codici(c), QStringList({"1:e502", "2:e301"}));
        QCOMPARE(c.SpessoreTotale(), 70.0);
        c.AnnullaModifiche();
        QCOMPARE(Codici(c), QStringList({"1:e505", "2:e101", "3:e301"}));
        QVERIFY(!c.Modificato());

        // Stored under another code: the control then shows that structure.
        c.AggiungiStrato(Strato("e1", 20, 9));
        QCOMPARE(c.SalvaStrati(8), QString());
        QCOMPARE(c.strcode(), 8L);
        QCOMPARE(numero("SELECT COUNT(*) FROM StrStrati WHERE Codice=8").toInt(), 4);
        QCOMPARE(numero("SELECT COUNT(*) FROM StrStrati WHERE Codice=7").toInt(), 3);
    }

    // Inside the caller's transaction: undone with it, the layers count as staged again.
    void saveFollowsTheCallersTransaction() {
        ubvStrati c;
        c.ImpostaDatabase(&job);
        c.setStrcode(5);
        c.AggiungiStrato(Strato("e101", 100));
        {
            db::Transazione t(job);
            QVERIFY(t.Attiva());
            QCOMPARE(c.SalvaStrati(), QString());
            QCOMPARE(numero("SELECT COUNT(*) FROM StrStrati").toInt(), 1);
            t.Annulla();
        }
        c.SalvataggioAnnullato();
        QCOMPARE(numero("SELECT COUNT(*) FROM StrStrati").toInt(), 0);
        QVERIFY(c.Modificato());
        QCOMPARE(c.strcode(), 5L);
        QCOMPARE(c.NumeroStrati(), 1);
        // A refused row leaves the stored layers as they were.
        QCOMPARE(c.SalvaStrati(), QString());
        c.AggiungiStrato(Strato("e301", 40));
        QCOMPARE(db::EseguiComando(job, "CREATE TRIGGER No BEFORE INSERT ON StrStrati WHEN NEW.Strato=2 "
                                        "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END",
                                   0),
                 QString());
        QVERIFY(c.SalvaStrati().contains(QStringLiteral("rifiutato")));
        QCOMPARE(db::LeggiRighe("SELECT CodMateriale FROM StrStrati", job), QList<QVariantList>({{"e101"}}));
        QVERIFY(c.Modificato());
        QCOMPARE(c.SalvaStrati(0), QStringLiteral("Codice struttura non valido"));
    }

    // A layer takes the material's values and code: "e" for the maker's archive, "u" for
    // the user's; the special layers by their number within family 9.
    void layerFromMaterial() {
        archivi::SceltaArchivio scelta;
        QVERIFY(gestore->LeggiScelta(archivi::ArchivioMateriali, false, 903, scelta));
        StratoSezione aria = ctrl::StratoDaMateriale(scelta, false);
        QCOMPARE(aria.Testo(ctrl::csCodMateriale), QStringLiteral("e3"));
        QCOMPARE(aria.Numero(ctrl::csCodFamiglia), 9.0);
        QVERIFY(aria[ctrl::csConduttivita].isNull());
        QCOMPARE(aria.Numero(ctrl::csMassaVol), 1.23);
        QCOMPARE(aria.Testo(ctrl::csNorme), QStringLiteral("UNI EN ISO 6946"));
        QCOMPARE(aria.Spessore(), 0.0);

        QVERIFY(gestore->LeggiScelta(archivi::ArchivioMateriali, false, 101, scelta));
        const StratoSezione cls = ctrl::StratoDaMateriale(scelta, false);
        QCOMPARE(cls.Testo(ctrl::csCodMateriale), QStringLiteral("e101"));
        QCOMPARE(cls.Numero(ctrl::csCodFamiglia), 1.0);
        QCOMPARE(cls.Numero(ctrl::csConduttivita), 1.15);
        QCOMPARE(cls.Numero(ctrl::csPermeanza50), 100.0);
        QCOMPARE(cls.Numero(ctrl::csPermeanza95), 60.0);
        QCOMPARE(cls.Numero(ctrl::csCapacitaTerm), 1.0);
        QCOMPARE(cls.Numero(ctrl::csMassaVol), 1800.0);

        const long codice = archivi->GetNextCounter(archivi::ArchivioMateriali, 1, 3);
        QVERIFY(codice > 300);
        QCOMPARE(archivi->InsRec(archivi::ArchivioMateriali, 1, {0, 2, 3, 8, 12},
                                 {qlonglong(codice), QStringLiteral("Pannello del produttore"), 0.04, 30, 80}),
                 0);
        QVERIFY(gestore->LeggiScelta(archivi::ArchivioMateriali, true, codice, scelta));
        const StratoSezione pannello = ctrl::StratoDaMateriale(scelta, true);
        QCOMPARE(pannello.Testo(ctrl::csCodMateriale), QStringLiteral("u") + QString::number(codice));
        QCOMPARE(pannello.Numero(ctrl::csCodFamiglia), 3.0);
        QCOMPARE(pannello.Spessore(), 80.0); // the standard thickness
    }

    // The bar commands go through the material chooser of the copy chosen; a cancelled
    // chooser changes nothing; read-only offers no command.
    void commandsThroughTheChooser() {
        ubvStrati c;
        c.ImpostaDatabase(&job);
        c.ImpostaArchivi(gestore.get());
        c.setStrcode(3);
        QSignalSpy modifiche(&c, &ubvStrati::StratiModificati);
        Scegli(1, 102);
        c.AggiungiStrato();
        Scegli(5, 506);
        c.InserisciStrato(); // nothing selected: at the start
        QCOMPARE(Codici(c), QStringList({"1:e506", "2:e102"}));
        QCOMPARE(c.StratoCorrente(), 0);
        QVERIFY(c.ImpostaSpessore(1, 180));
        c.SelezionaStrato(1);
        Scegli(1, 104);
        c.SostituisciStrato();
        QCOMPARE(Codici(c), QStringList({"1:e506", "2:e104"}));
        QCOMPARE(c.Strati()[1].Spessore(), 180.0); // the thickness stays
        QuandoModale([](QWidget* w) { w->close(); });
        c.AggiungiStrato();
        QCOMPARE(c.NumeroStrati(), 2);
        const int prima = static_cast<int>(modifiche.count());
        c.SelezionaStrato(0);
        c.EliminaStrato();
        QCOMPARE(Codici(c), QStringList({"1:e104"}));
        QCOMPARE(modifiche.count(), prima + 1);

        c.setSolaLettura(true);
        QVERIFY(!c.SceltaArchivio()->isVisibleTo(&c));
        QuandoModale([](QWidget* w) { w->close(); });
        c.AggiungiStrato();
        QCOMPARE(c.NumeroStrati(), 1);
        QVERIFY(!(c.Tabella()->item(0, 2)->flags() & Qt::ItemIsEditable));
    }

    // The thickness typed in the table: a number is taken, anything else refused.
    void thicknessTypedInTheTable() {
        ubvStrati c;
        c.ImpostaDatabase(&job);
        c.AggiungiStrato(Strato("e101", 200));
        QSignalSpy modifiche(&c, &ubvStrati::StratiModificati);
        QTableWidgetItem* cella = c.Tabella()->item(0, 2);
        QVERIFY(cella->flags() & Qt::ItemIsEditable);
        cella->setText(QStringLiteral("120,5"));
        QCOMPARE(c.Strati()[0].Spessore(), 120.5);
        QCOMPARE(modifiche.count(), 1);
        c.Tabella()->item(0, 2)->setText(QStringLiteral("abc"));
        QCOMPARE(c.Strati()[0].Spessore(), 120.5);
        QVERIFY(ui->mostrato("Spessore non valido"));
        QCOMPARE(c.Tabella()->item(0, 2)->text(), QStringLiteral("120,5"));
        // Numbers outside the plausible thickness, one too large to be read among them: the
        // message says the range.
        for (const char* fuori : {"-3", "1e999", "20000"}) {
            ui->pulisci();
            c.Tabella()->item(0, 2)->setText(QString::fromUtf8(fuori));
            QCOMPARE(c.Strati()[0].Spessore(), 120.5);
            QCOMPARE(ui->messaggi(), QStringList{"Spessore: valore fuori dall'intervallo ammesso (da 0 a 10000 mm)"});
        }
        QCOMPARE(modifiche.count(), 1);
    }

    // A structure with more layers than any real one: none is read, the user is told, none
    // can be added, and storing leaves the stored rows alone.
    void absurdLayerCountIsNotRead() {
        QCOMPARE(db::EseguiComando(job,
                                   db::Istruzione(QStringLiteral(
                                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                                       "INSERT INTO StrStrati (Codice, Strato, CodMateriale, Spessore) "
                                       "SELECT 7, i, 'e101', 1 FROM n")),
                                   0),
                 QString());
        ubvStrati c;
        c.ImpostaDatabase(&job);
        c.setStrcode(7);
        QVERIFY(c.TroppiStrati());
        QCOMPARE(c.NumeroStrati(), 0);
        QCOMPARE(ui->messaggi(), QStringList{ubvStrati::MessaggioTroppiStrati()});
        QVERIFY(ubvStrati::MessaggioTroppiStrati().contains("più di 100 strati"));
        ui->pulisci();
        c.AggiungiStrato(Strato("e101", 10));
        QCOMPARE(c.NumeroStrati(), 0);
        QVERIFY(ui->mostrato("Numero massimo di strati raggiunto"));
        QCOMPARE(c.SalvaStrati(7), QString());
        QCOMPARE(numero("SELECT COUNT(*) FROM StrStrati WHERE Codice=7").toInt(), 200000);

        // A structure of exactly the largest count is read, and takes no more.
        QCOMPARE(db::EseguiComando(job, db::Istruzione(QStringLiteral("DELETE FROM StrStrati WHERE Codice=7 AND Strato>100")), 0),
                 QString());
        ui->pulisci();
        c.setStrcode(8);
        c.setStrcode(7);
        QVERIFY(!c.TroppiStrati());
        QCOMPARE(c.NumeroStrati(), 100);
        QVERIFY(ui->messaggi().isEmpty());
        c.AggiungiStrato(Strato("e101", 10));
        QCOMPARE(c.NumeroStrati(), 100);
    }

    // The drawing gives each layer its share of the thickness: 300 mm of air (white) and
    // 100 mm of concrete; the concrete takes the last quarter of the section.
    void drawingFollowsTheThicknesses() {
        ubvStrati c;
        c.AggiungiStrato(Strato("e1", 300, 9));
        c.AggiungiStrato(Strato("e101", 100, 1));
        for (bool verticale : {true, false}) {
            c.setTipoStruttura(verticale ? 1 : 2);
            const QImage img = c.Disegno(QSize(400, 400));
            QCOMPARE(img.size(), QSize(400, 400));
            const int margine = QFontMetrics(QApplication::font()).height() + 4; // the captions' band
            const int lunghezza = 400 - 2 * margine;
            auto pixel = [&](double frazione) {
                const int p = margine + static_cast<int>(lunghezza * frazione);
                return verticale ? img.pixelColor(p, 200 + 37) : img.pixelColor(200 + 37, p);
            };
            QCOMPARE(pixel(0.10), QColor(Qt::white));
            QCOMPARE(pixel(0.70), QColor(Qt::white));
            bool pieno = true;
            for (double f : {0.80, 0.85, 0.90, 0.95}) pieno = pieno && pixel(f) != QColor(Qt::white);
            QVERIFY(pieno);
        }
        ubvStrati vuoto;
        const QImage img = vuoto.Disegno(QSize(200, 100));
        bool testo = false;
        for (int x = 0; x < 200 && !testo; ++x)
            for (int y = 0; y < 100 && !testo; ++y) testo = img.pixelColor(x, y) != QColor(Qt::white);
        QVERIFY(testo); // "Nessuno strato"
    }

    // The layer grid as shown: its current cell stands out from the rest of the selected row,
    // and a key typed into a column that cannot be edited is answered; the thickness takes it.
    void theCurrentCellShowsAndFixedColumnsSaySo() {
        ubvStrati c;
        c.resize(900, 300);
        c.AggiungiStrato(Strato("e1", 300, 9));
        c.AggiungiStrato(Strato("e101", 100, 1));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QTableWidget* t = c.Tabella();
        t->setCurrentCell(0, 3); // the conductivity of the first layer
        QCoreApplication::processEvents();
        const QImage img = t->viewport()->grab().toImage();
        const QRect corrente = t->visualRect(t->model()->index(0, 3));
        const QRect accanto = t->visualRect(t->model()->index(0, 4));
        const int y = corrente.center().y();
        QVERIFY(img.pixelColor(corrente.left() + 1, y) != img.pixelColor(accanto.left() + 1, y));
        ui->pulisci();
        t->setFocus();
        QTest::keyClick(t, Qt::Key_5);
        QCOMPARE(ui->messaggi(), QStringList{c.MessaggioColonnaFissa()});
        QVERIFY(c.MessaggioColonnaFissa().contains(QStringLiteral("solo lo spessore")));
        QCOMPARE(c.Strati()[0].Spessore(), 300.0);
        // The thickness column takes the key.
        ui->pulisci();
        t->setCurrentCell(0, 2);
        QTest::keyClick(t, Qt::Key_5);
        QVERIFY(ui->messaggi().isEmpty());
        auto* editore = t->viewport()->findChild<QLineEdit*>();
        QVERIFY(editore && editore->isVisible());
        QCOMPARE(editore->text(), QStringLiteral("5"));
    }

    // A failed read is reported through ErroreStrati; Riprova reads again.
    void readErrorsAreReported() {
        db::Database altro;
        QCOMPARE(db::CreaDatabase(altro, dir->filePath(QStringLiteral("vuoto.db"))), 0);
        ubvStrati c;
        int volte = 0;
        connect(&c, &ubvStrati::ErroreStrati, this, [&volte](const QString& messaggio, int, int& risposta) {
            QVERIFY(messaggio.contains(QStringLiteral("StrStrati")));
            risposta = ++volte == 1 ? ui::Riprova : ui::Ignora;
        });
        c.ImpostaDatabase(&altro);
        c.setStrcode(1);
        QCOMPARE(volte, 2);
        QCOMPARE(c.NumeroStrati(), 0);
        db::ChiudiOggetto(altro);
    }
};

QTEST_MAIN(ubvStratiQTest)
#include "ubvStratiQTest.moc"
