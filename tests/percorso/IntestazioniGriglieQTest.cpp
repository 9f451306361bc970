// Every list and grid of the building program as it opens on a 1366 x 768 screen (the
// offscreen platform given that screen), on the install folder exactly as staged, with a new
// job open in its job window: no heading cut, none a raw field name, no drop-down list cutting
// its text; in the component archives no description takes the room of the values after it,
// and the groups beside the records are read whole, headings and names, without scrolling
// sideways. The walk: the lists of every node of the job window, every window of its menus,
// every editor of the job's elements, every library of the building-library browser, every
// component archive (both copies, each group of the materials), the regional windows of every
// rule, the pages of the report window and the file dialogs. The certification program's
// windows are walked in certification/forms/FinestreCertificazione1366QTest.
#include "app/Bv410/ProgrammaBv410.h"
#include "common/FinestraLavoroMostrata.h"
#include "common/AvvioInstallato.h"
#include "common/FinestraInstallata.h"
#include "common/ChiudiLavoro.h"
#include "common/IntestazioniTagliate.h"
#include "common/SchermoProva.h"
#include "platform/controls/Albero.h"
#include "platform/controls/ItemEditor.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "platform/ui/forms/UiQt.h"
#include "report/forms/frmRT_311.h"
#include "shell/clsBvDoc.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "shell/forms/frmArchivi.h"
#include "shell/forms/frmBvJob.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QScreen>
#include <QSet>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace bv;

class IntestazioniGriglieQTest : public QObject, private test::FinestraInstallata {
    Q_OBJECT
private:
    QStringList m_errori;

    void controlla(QWidget* w, const QString& nome) {
        QCoreApplication::processEvents();
        const QStringList difetti = test::IntestazioniNonIntere(w);
        if (!difetti.isEmpty()) m_errori << nome + QStringLiteral(": ") + difetti.join(QStringLiteral("; "));
    }

    // Opens a window with apri (modal or not), runs prova on it and closes it; a window that
    // does not open is noted when it had to.
    void provaFinestra(const QString& nome, const std::function<void()>& apri, const std::function<void(QWidget*)>& prova,
                       bool deveAprirsi = true) {
        const QSet<QWidget*> prima = test::FinestreVisibili();
        bool provata = false;
        auto* timer = new QTimer(this);
        timer->setInterval(10);
        int tentativi = 0;
        connect(timer, &QTimer::timeout, this, [&, timer] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w && ++tentativi < 300) return;
            timer->stop();
            if (!w) return;
            provata = true;
            if (!QTest::qWaitForWindowExposed(w)) m_errori << nome + QStringLiteral(": finestra non mostrata");
            prova(w);
            if (auto* e = qobject_cast<ItemEditor*>(w)) e->SetUpdated(false);
            w->close();
            // A dialog of the toolkit (a file dialog) closes with reject.
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
        });
        timer->start();
        apri();
        timer->stop();
        timer->deleteLater();
        if (provata) return;
        for (QWidget* w : test::FinestreVisibili() - prima) {
            provata = true;
            QVERIFY(QTest::qWaitForWindowExposed(w));
            prova(w);
            if (auto* e = qobject_cast<ItemEditor*>(w)) e->SetUpdated(false);
            w->close();
        }
        if (!provata && deveAprirsi) m_errori << nome + QStringLiteral(": finestra non aperta");
    }

    void verifica() { QVERIFY2(m_errori.isEmpty(), qPrintable(m_errori.join(QLatin1Char('\n')))); }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
        AvviaFinestra(true);
    }
    void init() { m_errori.clear(); }
    void cleanupTestCase() { ChiudiFinestra(); }

    // The job window: its general data (the rule's drop-down among them) and the list of
    // every node of its tree in the detailed view.
    void theJobWindow() {
        f->tabJob->setCurrentIndex(1);
        controlla(f.get(), QStringLiteral("Dati generali"));
        const QList<QVariantList> nodi = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT DISTINCT Node.Node FROM Node JOIN Tree ON Tree.Node = Node.Node "
                                          "WHERE ObjType IN ('Grid', 'Tree') OR IFNULL(ObjType, '') = '' ORDER BY Node.Node")),
            app.Config);
        QVERIFY(!nodi.isEmpty());
        for (const QVariant& nodo : nodi.front()) {
            f->Navigazione()->NodeClick(nodo.toString());
            f->lvwJob->ImpostaVista(ctrl::Lista::Dettagli);
            controlla(f.get(), nodo.toString());
        }
        verifica();
    }

    // The windows of the job window's menus, by name.
    void theWindowsOfTheMenus() {
        for (auto it = app.Registro.Finestre.cbegin(); it != app.Registro.Finestre.cend(); ++it) {
            if (it.key() == QLatin1String("Import")) continue;
            const auto apri = it.value();
            const QString nome = it.key();
            provaFinestra(nome, [&] { apri(f.get()); }, [&](QWidget* w) { controlla(w, nome); });
        }
        verifica();
    }

    // The editors of the job's elements, each on a new element.
    void theEditors() {
        const std::pair<const char*, const char*> editori[] = {
            {"frmI21Str", "M"}, {"frmS00MaggCond", ""}, {"frmI24PontiT", ""}, {"frmI26Ombre", ""}, {"frmI30Piani", ""}, {"frmS30Piani", ""},
        };
        for (const auto& [nome, parametro] : editori) {
            const auto fabbrica = app.Registro.Editori.value(QString::fromLatin1(nome));
            QVERIFY2(fabbrica, nome);
            std::unique_ptr<ItemEditor> e(fabbrica(QString::fromLatin1(parametro), f.get()));
            QVERIFY2(e, nome);
            e->setAttribute(Qt::WA_DeleteOnClose, false);
            e->OpType = OpNuovo;
            e->show();
            e->OpenItem();
            QVERIFY(QTest::qWaitForWindowExposed(e.get()));
            controlla(e.get(), QString::fromLatin1(nome));
            e->SetUpdated(false);
            e->close();
        }
        verifica();
    }

    // Every library of the building-library browser.
    void theLibraryBrowser() {
        for (const char* tabella : {"Lib_Finestre", "PontiT_7357", "PontiT_14683", "ComuniU", "Comuni", "LocRiferInv", "LocRiferEst",
                                    "Lib_Fin_F_trasm", "Lib_Fin_F_tend", "Lib_Fin_R_schermi", "Lib_Fin_R_interc", "Lib_Fin_K_dist",
                                    "Lib_Fin_K_PT", "Lib_Fin_K_vetri", "Lib_Fin_U_telai", "Lib_Fin_Perm"}) {
            frmArchivi b(app, f.get());
            b.SetArchivio(QString::fromLatin1(tabella));
            b.show();
            QVERIFY(QTest::qWaitForWindowExposed(&b));
            controlla(&b, QString::fromLatin1(tabella));
            b.close();
        }
        verifica();
    }

    // Every component archive of the "Archivi" menu, the maker's copy and the user's; the
    // materials and the structures with each of their groups.
    void theComponentArchives() {
        for (bool produttore : {true, false})
            for (int voce = 0; voce <= 24; ++voce) {
                const QString nome = QStringLiteral("archivio %1 %2").arg(voce).arg(produttore ? QStringLiteral("Bv") : QStringLiteral("Utente"));
                provaFinestra(
                    nome, [&] { produttore ? f->mnuArcBv_Click(voce) : f->mnuArcUs_Click(voce); },
                    [&](QWidget* w) {
                        controlla(w, nome);
                        // A long description never takes the room of the values after it:
                        // no column of a group's records wider than half the list.
                        auto* gruppi = w->findChild<QTableWidget*>(QStringLiteral("grdGruppi"));
                        auto* record = w->findChild<QTableWidget*>(QStringLiteral("grdRecord"));
                        // The pane of the groups: every heading and every name whole in it.
                        if (const QStringList difetti = test::VistaNonIntera(gruppi); !difetti.isEmpty())
                            m_errori << nome + QStringLiteral(": ") + difetti.join(QStringLiteral("; "));
                        for (int r = 0; gruppi && r < gruppi->rowCount(); ++r) {
                            gruppi->setCurrentCell(r, 0);
                            const QString gruppo = nome + QStringLiteral(" gruppo ") + gruppi->item(r, 0)->text();
                            controlla(w, gruppo);
                            for (int c = 0; record && record->rowCount() > 0 && c < record->columnCount(); ++c)
                                if (record->columnWidth(c) > record->viewport()->width() / 2)
                                    m_errori << gruppo + QStringLiteral(": colonna \"%1\" larga %2 su %3")
                                                             .arg(record->horizontalHeaderItem(c)->text())
                                                             .arg(record->columnWidth(c))
                                                             .arg(record->viewport()->width());
                        }
                    },
                    false);
            }
        verifica();
    }

    // The regional verification window of every rule.
    void theRegionalWindows() {
        for (int norma : {1, 4, 2, 6, 3, 5, 7}) {
            QCOMPARE(db::EseguiComando(*f->Documento().Conn(), QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(norma), 0), QString());
            std::unique_ptr<ItemEditor> e(app.Registro.FinestraRegionale(norma));
            QVERIFY(e);
            e->setAttribute(Qt::WA_DeleteOnClose, false);
            e->OpenItem();
            e->show();
            QVERIFY(QTest::qWaitForWindowExposed(e.get()));
            controlla(e.get(), QStringLiteral("regola %1").arg(norma));
            e->SetUpdated(false);
            e->close();
        }
        QCOMPARE(db::EseguiComando(*f->Documento().Conn(), QStringLiteral("UPDATE Calcoli SET NormaL=0"), 0), QString());
        verifica();
    }

    // Every page of the report window, under a rule of each region.
    void theReportPages() {
        for (int norma : {1, 2, 5}) {
            QCOMPARE(db::EseguiComando(*f->Documento().Conn(), QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(norma), 0), QString());
            frmRT_311 r(app, app.Rtf);
            r.show();
            QVERIFY(QTest::qWaitForWindowExposed(&r));
            for (int pagina = 1; pagina <= r.ContaPagine(); ++pagina) {
                r.Pagina(pagina);
                controlla(&r, QStringLiteral("regola %1 pagina %2").arg(norma).arg(pagina));
            }
            r.close();
        }
        QCOMPARE(db::EseguiComando(*f->Documento().Conn(), QStringLiteral("UPDATE Calcoli SET NormaL=0"), 0), QString());
        verifica();
    }

    // The job window showing a wall with its layers, at the size the program gives it: the
    // section beside the list needs more room than the window had, and the window grows for
    // it; the tree keeps the width it was given (the user cannot widen it) and every name of
    // its open nodes reads whole.
    void theTreeBesideAStructureSection() {
        db::Database& lavoro = *f->Documento().Conn();
        QCOMPARE(db::EseguiScript(lavoro, QStringLiteral(
                     "INSERT INTO StrOpache (Codice, TipoStr, NumStr, Descr) VALUES (41, 'M', 1, 'Muro esterno');"
                     "INSERT INTO StrStrati (Codice, Strato, CodMateriale, Descr, Spessore) VALUES"
                     " (41, 1, 'e101', 'Intonaco', 15), (41, 2, 'e201', 'Mattone', 250);")),
                 QString());
        f->showNormal();
        f->tabJob->setCurrentIndex(0);
        f->Navigazione()->NodeClick(QStringLiteral("3-Componenti"));
        QCoreApplication::processEvents();
        const int datoAlbero = f->treJob->width();
        f->Navigazione()->NodeClick(QStringLiteral("3.2.2-Pareti"));
        QVERIFY(f->lvwJob->ContaElementi() > 0);
        f->lvwJob->SelezionaElemento(0);
        f->Navigazione()->ItemClick(true);
        QTest::qWait(50);
        QVERIFY(f->fraStrati->isVisibleTo(f.get()));
        QVERIFY2(f->treJob->width() >= datoAlbero, qPrintable(QStringLiteral("%1 < %2").arg(f->treJob->width()).arg(datoAlbero)));
        QStringList tagliati;
        const QFontMetrics fm(f->treJob->font());
        const int icona = f->treJob->iconSize().isValid() ? f->treJob->iconSize().width()
                                                          : f->treJob->style()->pixelMetric(QStyle::PM_SmallIconSize);
        const int vista = f->treJob->viewport()->width();
        std::function<void(QTreeWidgetItem*)> guarda = [&](QTreeWidgetItem* voce) {
            const QRect r = f->treJob->visualItemRect(voce);
            if (r.left() + icona + fm.horizontalAdvance(voce->text(0)) + 8 > vista) tagliati << voce->text(0);
            if (voce->isExpanded())
                for (int i = 0; i < voce->childCount(); ++i) guarda(voce->child(i));
        };
        for (int i = 0; i < f->treJob->topLevelItemCount(); ++i) guarda(f->treJob->topLevelItem(i));
        QVERIFY2(tagliati.isEmpty(), qPrintable(tagliati.join(QStringLiteral("; ")) + QStringLiteral(" in %1").arg(vista)));
        QVERIFY(f->frameGeometry().width() <= 1366);
        QCOMPARE(db::EseguiScript(lavoro, QStringLiteral("DELETE FROM StrStrati; DELETE FROM StrOpache;")), QString());
        f->Navigazione()->NodeClick(QStringLiteral("3-Componenti"));
    }

    // The file dialogs the program shows (open a job, save one), on the user's documents.
    void theFileDialogs() {
        ui::UiQt qt;
        for (bool salva : {false, true}) {
            const QString nome = salva ? QStringLiteral("Salva con nome") : QStringLiteral("Apri");
            provaFinestra(nome, [&] {
                ui::OpzioniDialogo o;
                o.proprietario = f.get();
                o.titolo = nome;
                o.filtro = QStringLiteral("Lavori (*.E01)|*.E01");
                o.cartella = QDir::homePath();
                salva ? qt.dialogoSalva(o) : qt.dialogoApri(o);
            }, [&](QWidget* w) { controlla(w, nome); });
        }
        verifica();
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<IntestazioniGriglieQTest>(1366, 768, argc, argv); }

#include "IntestazioniGriglieQTest.moc"
