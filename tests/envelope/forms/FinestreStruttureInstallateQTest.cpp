// The structure windows that the other tests open on jobs or archives they fill by hand, here
// on the data exactly as the install ships them (the staged empty-job master as it is, the
// shipped material, structure and configuration archives; no row added by these tests except
// through the windows, as a user adds them): the conductivity increase, the b-factor dialog, the
// group chooser of the user's structure archive, the import from another job, a wall and a
// bridge saved and reopened, and the print window's ranges.
#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiElabora.h"
#include "envelope/VtiStrutture.h"
#include "envelope/forms/frmI21Str.h"
#include "envelope/forms/frmI24PontiT.h"
#include "envelope/forms/frmUStpOpac.h"
#include "envelope/forms/frmS00MaggCond.h"
#include "envelope/forms/frmS21ArcSave.h"
#include "envelope/forms/frmS21StrLav.h"
#include "envelope/forms/frmS21TSpr5.h"
#include "envelope/forms/frmV21StrGraph.h"
#include "platform/controls/ubvGrafico.h"
#include "envelope/forms/support/LavoroStrutture.h"
#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/forms/frmArchivio.h"
#include "platform/archivi/forms/frmRecordArchivio.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "platform/db/Db.h"
#include "platform/strati/ubvStrati.h"
#include "platform/zip/Zip.h"
#include "report/rtf/modRtfPublic.h"
#include "common/ApriEditore.h"
#include "common/ListaQuery.h"
#include "shell/Programma.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace bv;
using test::Materiale;
using test::Righe;

namespace {

// Runs the action on the first modal window of type T that shows (within about two seconds);
// a window the action left open is closed, so that a failed check ends the test.
template <class T>
void QuandoAperta(std::function<void(T*)> azione, int tentativi = 200) {
    QTimer::singleShot(10, QCoreApplication::instance(), [azione, tentativi] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            QPointer<T> finestra(w);
            azione(w);
            if (T* aperta = finestra.data(); aperta && aperta->isVisible()) aperta->close();
        } else if (tentativi > 0) {
            QuandoAperta<T>(azione, tentativi - 1);
        }
    });
}

QPushButton* Pulsante(QWidget* w, const char* nome) { return w->findChild<QPushButton*>(QString::fromLatin1(nome)); }

// The wall a user builds from the shipped materials, inside to outside: lime and sand plaster
// 15 mm, concrete 200 mm, expanded polystyrene 100 mm, cement and sand plaster 10 mm.
const std::pair<long, double> Muro[] = {{505, 15}, {101, 200}, {1001, 100}, {506, 10}};

} // namespace

class FinestreStruttureInstallateQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::LavoroStrutture> lavoro;

    db::Database& job() { return lavoro->Job(); }
    std::unique_ptr<frmI21Str> apriMuro() {
        auto f = std::make_unique<frmI21Str>(lavoro->app, lavoro->motore, QStringLiteral("M"));
        f->OpType = OpNuovo;
        f->show();
        f->OpenItem();
        return f;
    }
    // A new wall of the shipped materials, saved in the job; its Codice (0 when not saved).
    long muroSalvato(const QString& descrizione) {
        auto f = apriMuro();
        f->txtDescr->setText(descrizione);
        for (const auto& [codice, mm] : Muro) f->ctlStrati->AggiungiStrato(Materiale(codice, mm));
        if (f->ctlStrati->NumeroStrati() != 4 || !f->SaveItem()) return 0;
        return static_cast<long>(f->txtForm[CampiStruttura::Codice]->Numero());
    }
    // Messages with the error icon.
    QStringList errori() const {
        QStringList e;
        for (const ui::EventoUi& m : lavoro->ui.eventi(ui::EventoUi::Messaggio))
            if (m.icona == QLatin1Char('x')) e << m.testo;
        return e;
    }

private slots:
    void init() {
        lavoro = std::make_unique<test::LavoroStrutture>(false);
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        SeguiLavoro(lavoro->app, lavoro->motore);
    }
    void cleanup() {
        lavoro.reset();
    }

    // A new wall of four shipped layers, then Esc: the editor asks before the wall is lost.
    // Cancel keeps the editor with its layers; Yes saves the wall and its layers and closes.
    void escapeOnANewWallAsksBeforeItIsLost() {
        auto f = apriMuro();
        f->txtDescr->setText(QStringLiteral("Muro esterno"));
        for (const auto& [codice, mm] : Muro) f->ctlStrati->AggiungiStrato(Materiale(codice, mm));
        QCOMPARE(f->ctlStrati->NumeroStrati(), 4);
        lavoro->ui.pulisci();
        lavoro->ui.rispondi(ui::Annulla);
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QVERIFY(lavoro->ui.mostrato(QStringLiteral("Salvare le modifiche?")));
        QVERIFY(f->isVisible());
        QCOMPARE(f->ctlStrati->NumeroStrati(), 4);
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM StrOpache"), 0.0);

        lavoro->ui.rispondi(ui::Si);
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM StrOpache WHERE Descr='Muro esterno'"), 1.0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM StrStrati"), 4.0);
        QVERIFY(lavoro->ui.risposteEsaurite());
    }

    // Esc pressed while typing, in the description or in a number field, asks as well: the
    // key is the window's, not the field's.
    void escapeWhileTypingInAFieldAsks() {
        for (const char* campo : {"descrizione", "numero"}) {
            auto f = apriMuro();
            QWidget* editor = campo == std::string_view("descrizione")
                                  ? static_cast<QWidget*>(f->txtDescr)
                                  : static_cast<QWidget*>(f->txtForm[CampiStruttura::Inclinazione]->Editor());
            f->activateWindow();
            editor->setFocus();
            QTest::keyClicks(editor, QStringLiteral("3"));
            QVERIFY2(f->Updated(), campo);
            lavoro->ui.pulisci();
            lavoro->ui.rispondi(ui::No);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : editor, Qt::Key_Escape);
            QVERIFY2(lavoro->ui.mostrato(QStringLiteral("Salvare le modifiche?")), campo);
            QVERIFY2(!f->isVisible(), campo);
        }
    }

    // The new job's increases are the master's (100 % of each material's own increase); the
    // window shows them, OK stores the ones typed and the job's structures are recomputed:
    // with the climate never set, the one message is the one asking to set it.
    void conductivityIncreaseOnTheShippedJob() {
        QVERIFY(muroSalvato(QStringLiteral("Muro esterno")) > 0);
        lavoro->ui.pulisci();
        // The job has no adopted temperature: none is passed along (never 0 °C).
        QList<std::optional<double>> passate;
        lavoro->app.Cambiamenti.Iscrivi(Cambiamento::StruttureCambiate,
                                        [&passate](const CambiamentoLavoro& c) { passate << c.temperatura; });
        frmS00MaggCond f(lavoro->app);
        f.OpType = OpModifica;
        f.show();
        f.OpenItem();
        QCOMPARE(f.txtIsolanti->Numero(), 100.0);
        QCOMPARE(f.txtNonIsolanti->Numero(), 100.0);
        QVERIFY(!f.txtIsolanti->locked());
        f.txtIsolanti->SetText(QStringLiteral("50"));
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        const auto messaggi = lavoro->ui.eventi(ui::EventoUi::Messaggio);
        QCOMPARE(messaggi.size(), 1);
        QCOMPARE(messaggi[0].testo, MessaggioClimaNonImpostato());
        QCOMPARE(passate.size(), 1);
        QVERIFY(!passate.first().has_value());
        QCOMPARE(db::LeggiNumero(job(), "SELECT MAGG_ISOLANTI FROM Calcoli"), 50.0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT MAGG_NONISOLANTI FROM Calcoli"), 100.0);
        QCOMPARE(lavoro->finestra.doc.JobData("Magg_Isolanti").toInt(), 50);
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM StrStrati"), 4.0);
        QVERIFY(lavoro->finestra.doc.Update);
    }

    // The b-factor dialog as a user opens it from a wall toward an unheated room, on the shipped
    // configuration and at the size it opens: the list is empty (the factors of UNI/TS 11300-1
    // are not shipped), the focus is in the field "b", and the field, its caption and note and
    // the buttons show whole. OK with no factor, or with one that is not a number from 0 to 1,
    // says so and keeps the dialog open with the focus back in the field; "0,5" is taken. The
    // shipped job has no adopted outside temperature yet: the editor then says so and leaves
    // the temperature beyond the wall empty.
    void bFactorDialogOnTheShippedConfiguration() {
        auto f = apriMuro();
        f->txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("U"));
        QVERIFY(f->cmdBtrx->isVisible());
        const std::pair<QString, QString> rifiuti[] = {
            {QString(), MessaggioFattoreBMancante(false)},
            {QStringLiteral("1,5"), MessaggioFattoreBNonValido()},
            {QStringLiteral("-0,1"), MessaggioFattoreBNonValido()},
            {QStringLiteral("2"), MessaggioFattoreBNonValido()},
            {QStringLiteral("mezzo"), MessaggioFattoreBNonValido()},
            {QStringLiteral("0,5 m"), MessaggioFattoreBNonValido()},
        };
        int righe = -1;
        bool fuoco = false, preso = false;
        QString tag;
        QStringList tagliati, nonRifiutati;
        QuandoAperta<frmS21TSpr5>([&](frmS21TSpr5* d) {
            righe = d->lvwForm->topLevelItemCount();
            fuoco = d->focusWidget() == d->txtB->Editor();
            for (QWidget* w : std::initializer_list<QWidget*>{d->lblB, d->txtB, d->lblNota, d->cmdOK, d->cmdAnnulla}) {
                const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
                if (!w->isVisible() || !d->rect().contains(r) || w->width() < w->minimumSizeHint().width())
                    tagliati << w->objectName();
            }
            if (d->txtB->Editor()->width() < d->txtB->fontMetrics().horizontalAdvance(QStringLiteral("0,000")))
                tagliati << QStringLiteral("txtB (0,000)");
            for (const auto& [testo, messaggio] : rifiuti) {
                lavoro->ui.pulisci();
                d->txtB->SetText(testo);
                d->cmdOK->click();
                const auto m = lavoro->ui.eventi(ui::EventoUi::Messaggio);
                if (!d->isVisible() || d->Tag != QLatin1String("x") || m.size() != 1 || m[0].testo != messaggio ||
                    m[0].icona != QLatin1Char('!') || d->focusWidget() != d->txtB->Editor())
                    nonRifiutati << QLatin1Char('"') + testo + QLatin1Char('"');
            }
            lavoro->ui.pulisci();
            d->txtB->SetText(QStringLiteral("0,5"));
            d->cmdOK->click();
            preso = !d->isVisible();
            tag = d->Tag;
        });
        f->cmdBtrx->click();
        QCOMPARE(righe, 0);
        QVERIFY(fuoco);
        QVERIFY2(tagliati.isEmpty(), qPrintable(tagliati.join(QLatin1Char(' '))));
        QVERIFY2(nonRifiutati.isEmpty(), qPrintable(nonRifiutati.join(QLatin1Char(' '))));
        QVERIFY(preso);
        QCOMPARE(tag, QStringLiteral("v"));
        const auto messaggi = lavoro->ui.eventi(ui::EventoUi::Messaggio);
        QCOMPARE(messaggi.size(), 1);
        QVERIFY2(messaggi[0].testo.contains(QStringLiteral("temperatura esterna adottata")), qPrintable(messaggi[0].testo));
        QVERIFY(f->txtForm[CampiStruttura::TempEsterna]->Text().isEmpty());
        QVERIFY2(errori().isEmpty(), qPrintable(errori().join('|')));
    }

    // A new user saves a wall into the user's structure archive: the group chooser is empty
    // (the install ships no user groups), "Gestione archivio utente" opens the user's archive
    // where the user makes a group of walls, the chooser then lists it, and OK archives the
    // wall with its four layers; another wall loads them back from the user's archive.
    void wallSavedIntoANewGroupOfTheUserArchive() {
        auto f = apriMuro();
        f->txtDescr->setText(QStringLiteral("Muro con cappotto"));
        for (const auto& [codice, mm] : Muro) f->ctlStrati->AggiungiStrato(Materiale(codice, mm));

        int gruppiPrima = -1, gruppiDopo = -1;
        long gruppo = 0;
        QuandoAperta<frmS21ArcSave>([&](frmS21ArcSave* scelta) {
            gruppiPrima = scelta->lvwForm->topLevelItemCount();
            QuandoAperta<archivi::frmArchivio>([&](archivi::frmArchivio* archivio) {
                QuandoAperta<archivi::frmRecordArchivio>([](archivi::frmRecordArchivio* r) {
                    r->Campo(1)->setText(QStringLiteral("Studio"));
                    r->Campo(2)->setText(QStringLiteral("Pareti esterne"));
                    r->Campo(3)->setText(QStringLiteral("1")); // kind: walls
                    r->Campo(6)->setText(QStringLiteral("1")); // use
                    r->Conferma();
                });
                Pulsante(archivio, "cmdNuovoGruppo")->click();
                gruppo = archivio->GruppoSelezionato();
                Pulsante(archivio, "cmdChiudi")->click();
            });
            scelta->cmdGestione->click();
            gruppiDopo = scelta->lvwForm->topLevelItemCount();
            if (scelta->SelezionaGruppo(gruppo)) scelta->cmdOK->click();
        });
        f->StruttArc(QStringLiteral("SaveUs"));
        QCOMPARE(gruppiPrima, 0);
        QVERIFY(gruppo > 0);
        QCOMPARE(gruppiDopo, 1);
        QVERIFY2(errori().isEmpty(), qPrintable(errori().join('|')));

        QList<QVariantList> archiviate;
        App().ArchiviComponenti().Seleziona(archivi::ArchivioStrutture, 1, true, QStringLiteral("@1@=") + QString::number(gruppo),
                                      QStringLiteral("@0@"), archiviate);
        QCOMPARE(archiviate.size(), 1);
        const long codice = archiviate[0].value(0).toLongLong();
        QCOMPARE(archiviate[0].value(2).toString(), QStringLiteral("Muro con cappotto"));

        auto g = apriMuro();
        QuandoAperta<archivi::frmArchivio>([gruppo, codice](archivi::frmArchivio* s) {
            if (s->SelezionaGruppo(gruppo) && s->SelezionaRecord(codice)) Pulsante(s, "cmdOK")->click();
        });
        g->StruttArc(QStringLiteral("LoadUs"));
        QCOMPARE(g->txtDescr->text(), QStringLiteral("Muro con cappotto"));
        QCOMPARE(g->ctlStrati->NumeroStrati(), 4);
        QCOMPARE(g->ctlStrati->Strati()[2].Testo(ctrl::csCodMateriale), QStringLiteral("e1001"));
        QVERIFY(std::abs(g->txtForm[CampiStruttura::Spessore]->Numero() - 325.0) < 1e-9); // 15 + 200 + 100 + 10 mm
    }

    // The walls of another job made from the shipped master (entered through the editor and
    // saved as a job file) are listed with their layers and imported on OK into a new job.
    void wallImportedFromAnotherJob() {
        QVERIFY(muroSalvato(QStringLiteral("Muro del vicino")) > 0);
        const QString fileAltro = lavoro->dir.filePath(QStringLiteral("Vicino.E01"));
        QCOMPARE(zip::Comprimi(lavoro->finestra.doc.NomeTemp, fileAltro), 0);
        QVERIFY(lavoro->NuovoLavoro());
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM StrOpache"), 0.0);
        lavoro->ui.pulisci();

        frmS21StrLav f(lavoro->app);
        lavoro->ui.scegliFile(fileAltro);
        QVERIFY(f.ApriAltroLavoro());
        f.show();
        QCOMPARE(f.lvwForm->ContaElementi(), 1);
        QCOMPARE(f.ctlStrati->NumeroStrati(), 4);
        f.lvwForm->ImpostaSpunta(0, true);
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QVERIFY2(errori().isEmpty(), qPrintable(errori().join('|')));
        QVERIFY(lavoro->ui.mostrato(QStringLiteral("Importazione strutture terminata")));
        QCOMPARE(db::LeggiValore(job(), "SELECT Descr FROM StrOpache WHERE TipoStr='M' AND NumStr=1").toString(),
                 QStringLiteral("Muro del vicino"));
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM StrStrati"), 4.0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT Spessore FROM StrOpache WHERE TipoStr='M' AND NumStr=1"), 325.0);
        // The new job has no design temperature: the wall toward the outside gets none, not 0 °C.
        QVERIFY2(db::LeggiValore(job(), "SELECT TempEsterna FROM StrOpache WHERE TipoStr='M' AND NumStr=1").isNull(),
                 qPrintable(db::LeggiValore(job(), "SELECT TempEsterna FROM StrOpache").toString()));
        QVERIFY(lavoro->finestra.doc.Update);
    }

    // A wall saved on the shipped job, whose climate was never set: its hygrothermal check is
    // asked (the editor's default) and not computed. The wall list of the shipped layout shows
    // it on the neutral icon with its reason, never on the red one of a failed check.
    void wallListShowsACheckNeverComputedAsNotComputed() {
        QVERIFY(muroSalvato(QStringLiteral("Muro esterno")) > 0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT ChkVTI FROM StrOpache"), double(ChkVtiNonCalcolata));
        CollegaElenchiStrutture(lavoro->app);
        const ctrl::DatiListaNodo nodo =
            ctrl::LeggiDatiListaNodo(lavoro->app.Config, QStringLiteral("3.2.2-Pareti"), QString(), QString());
        QVERIFY(nodo.grigliaTrovata);
        ctrl::Lista lista;
        lista.ImpostaColonne(ctrl::LeggiLayout(nodo.layout, lavoro->app.Config, 8));
        ctrl::clsCtrl c;
        const auto& registro = lavoro->app.Registro;
        c.OnListViewIcon = [&registro](const db::Recordset& riga, const QString&, const QString& colonna, QVariant&,
                                       QString& icona) {
            const QString propria = registro.IconaElenco(riga, colonna).Icona;
            if (!propria.isEmpty()) icona = propria;
        };
        c.OnListViewTip = [&registro](const db::Recordset& riga, const QString& colonna) {
            return registro.IconaElenco(riga, colonna).Suggerimento;
        };
        QCOMPARE(c.RiempiLista(lista, ctrl::ConOrdine(nodo.sql, nodo.ordine), &job(), QString(), nodo.prefisso,
                               nodo.numeroChiavi),
                 1);
        const int vti = lista.IndiceColonna(QStringLiteral("VTI"));
        QVERIFY(vti > 0);
        QCOMPARE(lista.Icona(0, vti), QStringLiteral("Giallo"));
        QCOMPARE(lista.Suggerimento(0, vti), QStringLiteral("Verifica termoigrometrica non verificabile: ") + MotivoVtiSenzaClima);
    }

    // The graphs of a wall on the shipped job, whose climate was never set: the editor's
    // button opens the window, which shows nothing computed, its lists laid out with the
    // columns of the engine's rows.
    void graphsOfAWallOnTheShippedJob() {
        CollegaGrafici(lavoro->app, lavoro->motore);
        auto f = apriMuro();
        for (const auto& [codice, mm] : Muro) f->ctlStrati->AggiungiStrato(Materiale(codice, mm));
        f->tabMain->setCurrentIndex(SchedeStruttura::Risultati);
        QVERIFY(f->cmdGrafico->isEnabled());
        bool aperta = false;
        int periodi = -1, serie = -1, righe = -1;
        QStringList chiavi;
        bool senzaCondensa = false;
        QuandoAperta<frmV21StrGraph>([&](frmV21StrGraph* g) {
            aperta = true;
            periodi = g->NumeroPeriodi();
            serie = g->ubvGraphMPres->NumeroSerie();
            righe = g->lvwForm[ListeGrafici::CondInt]->ContaElementi();
            ctrl::Lista* l = g->lvwForm[ListeGrafici::CondInt];
            for (int c = 0; c < l->ContaColonne(); ++c) chiavi << l->InfoColonna(c).chiave;
            senzaCondensa = g->ubvGraphMCond->isHidden() && !g->lblNessunaCondensa->isHidden();
            g->cmdOK->click();
        });
        f->cmdGrafico->click();
        QVERIFY(aperta);
        QCOMPARE(periodi, 0);
        QCOMPARE(serie, 0);
        QCOMPARE(righe, 0);
        for (const char* k : {"Mese", "Gc", "Ma", "Giorni", "Stato"}) QVERIFY2(chiavi.contains(QLatin1String(k)), k);
        QVERIFY(senzaCondensa);
        QVERIFY(errori().isEmpty());
    }

    // A wall saved and reopened on the shipped job: the fields left empty (the job gives no
    // design temperature, the surface, slope and adjacent temperature were never typed) are
    // stored Null, not 0, and come back empty; the values typed come back as typed.
    void wallSavedAndReopenedKeepsEmptyFieldsEmpty() {
        using namespace CampiStruttura;
        auto f = apriMuro();
        f->txtDescr->setText(QStringLiteral("Muro verso vano scala"));
        for (const auto& [codice, mm] : Muro) f->ctlStrati->AggiungiStrato(Materiale(codice, mm));
        f->txtForm[Inclinazione]->SetText(QStringLiteral("90"));
        f->txtForm[ResSupInterna]->SetText(QStringLiteral("0,13"));
        const int vuoti[] = {SuperficieDefault, TempAttiguo, TempEsterna};
        for (int c : vuoti) QVERIFY2(f->txtForm[c]->Text().isEmpty(), qPrintable(f->txtForm[c]->Text()));
        QVERIFY(f->SaveItem());
        const long codice = static_cast<long>(f->txtForm[Codice]->Numero());
        QVERIFY(codice > 0);
        const int campi[] = {TipoTrasm, DescrTrasm, TempEsterna, Inclinazione, SuperficieDefault, TempAttiguo,
                             ResSupInterna, ResSupEsterna, TempInterna, UmiditaRelAmm, UmiditaCost, Spessore};
        QMap<int, QString> prima;
        for (int c : campi) prima[c] = f->txtForm[c]->Text();
        f.reset();
        const QList<QVariantList> riga = Righe(job(), "SELECT SuperficieDefault, TempAttiguo, TempEsterna, Inclinazione, "
                                                       "ResSupInterna FROM StrOpache WHERE Codice=?",
                                               {qlonglong(codice)});
        for (int i = 0; i < 3; ++i) QVERIFY2(riga[i][0].isNull(), qPrintable(QString::number(i)));
        QCOMPARE(riga[3][0].toDouble(), 90.0);
        QCOMPARE(riga[4][0].toDouble(), 0.13);

        test::ListaProva lista;
        lavoro->RiempiLista(lista, QStringLiteral("M"), codice);
        auto g = std::make_unique<frmI21Str>(lavoro->app, lavoro->motore, QStringLiteral("M"));
        g->Lista = &lista;
        g->OpType = OpModifica;
        g->show();
        g->OpenItem();
        QCOMPARE(g->txtDescr->text(), QStringLiteral("Muro verso vano scala"));
        for (int c : campi) QCOMPARE(g->txtForm[c]->Text(), prima[c]);
        for (int c : vuoti) QVERIFY(g->txtForm[c]->Text().isEmpty());
        // Saved again with a new name: the empty fields stay Null.
        g->txtDescr->setText(QStringLiteral("Muro verso scala"));
        g->SetUpdated(true);
        QVERIFY(g->SaveItem());
        QCOMPARE(Righe(job(), "SELECT SuperficieDefault, TempAttiguo, TempEsterna FROM StrOpache WHERE Codice=?", {qlonglong(codice)}),
                 (QList<QVariantList>{{QVariant()}, {QVariant()}, {QVariant()}}));
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM StrOpache"), 1.0);
    }

    // A bridge saved and reopened on the shipped job, its default length never typed: stored
    // Null and shown empty again; the job has no design temperature, so none is offered.
    void bridgeSavedAndReopenedKeepsEmptyFieldsEmpty() {
        namespace cp = CampiPonte;
        test::ListaQuery lista(job(), "SELECT P_T FROM Ponti_T ORDER BY P_T");
        auto f = test::ApriEditore<frmI24PontiT>(lavoro->app, OpNuovo, &lista);
        QVERIFY(f->txtForm[cp::TempInverno]->Text().isEmpty());
        f->txtDescr->setText(QStringLiteral("Balcone"));
        f->txtForm[cp::Trasmittanza]->SetText(QStringLiteral("0,5"));
        f->txtForm[cp::Larghezza]->SetText(QStringLiteral("0,25"));
        QVERIFY(f->SaveItem());
        f.reset();
        QCOMPARE(Righe(job(), "SELECT Descrizione, U_P, U_C, Largh, L_def, Tout FROM Ponti_T"),
                 (QList<QVariantList>{{"Balcone"}, {0.5}, {0.5}, {0.25}, {QVariant()}, {QVariant()}}));
        lista.SelezionaRiga(1);
        auto g = test::ApriEditore<frmI24PontiT>(lavoro->app, OpModifica, &lista);
        QCOMPARE(g->txtDescr->text(), QStringLiteral("Balcone"));
        QCOMPARE(g->txtForm[cp::Trasmittanza]->Numero(), 0.5);
        QCOMPARE(g->txtForm[cp::Larghezza]->Numero(), 0.25);
        QVERIFY(g->txtForm[cp::Lunghezza]->Text().isEmpty());
        QVERIFY(g->txtForm[cp::TempInverno]->Text().isEmpty());
        QVERIFY(errori().isEmpty());
    }

    // The print window's ranges on the shipped job: 0 to 0 for a kind without structures;
    // from the first to the last number once walls are saved through the editor.
    void printRangesOfTheShippedJob() {
        ModRtf rtf;
        {
            frmUStpOpac f(lavoro->app, lavoro->motore, rtf);
            for (campi::ubvText* t : f.txtStr) QCOMPARE(t->Text(), QStringLiteral("0"));
        }
        QVERIFY(muroSalvato(QStringLiteral("Primo")) > 0);
        QVERIFY(muroSalvato(QStringLiteral("Secondo")) > 0);
        frmUStpOpac f(lavoro->app, lavoro->motore, rtf);
        QCOMPARE(f.txtStr[0]->Numero(), 1.0);
        QCOMPARE(f.txtStr[1]->Numero(), 2.0);
        QCOMPARE(f.txtStr[2]->Text(), QStringLiteral("0"));
        // The list of a kind chosen: its structures by number.
        f.optSelez->setChecked(true);
        f.chkStr[0]->setChecked(true);
        QVERIFY(f.txtStr[1]->ApriLista());
        QCOMPARE(f.txtStr[1]->ContaRighe(), 2);
        QCOMPARE(f.txtStr[1]->ValoreLista(1, QStringLiteral("Descr")).toString(), QStringLiteral("Secondo"));
        f.txtStr[1]->ChiudiLista();
        ReportKill(rtf);
    }
};

QTEST_MAIN(FinestreStruttureInstallateQTest)
#include "FinestreStruttureInstallateQTest.moc"
