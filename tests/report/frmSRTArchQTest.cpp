// The report's lists and its archive of texts, in the report window on the verification job:
// a stored text chosen into a page's box through the chooser, a box's text saved and found
// again, the popup's entries, the list commands opening the table's editor or deleting a row,
// the keys of a list, and the one general-data row of the report.
#include "common/LavoroVerifiche.h"
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "platform/controls/ItemEditor.h"
#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "report/forms/frmRT_311.h"
#include "report/forms/frmSRTArch.h"
#include "report/forms/frmSRTItem.h"
#include "report/forms/frmSRTTecnico.h"
#include "report/relazione/ArchivioTesti.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

using namespace bv;
using namespace bv::test;

namespace {

// Runs the action on the popup menu as soon as it is shown.
void QuandoPopup(std::function<void(QMenu*)> azione) {
    auto* timer = new QTimer(QCoreApplication::instance());
    auto tentativi = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, azione, tentativi] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            timer->stop();
            timer->deleteLater();
            azione(m);
        } else if (++*tentativi > 200) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

int RigaDi(const ctrl::Lista& l, const QString& testo) {
    for (int r = 0; r < l.ContaElementi(); ++r)
        if (l.Testo(r) == testo) return r;
    return -1;
}

QAction* Voce(QMenu* m, int i) { return m->findChild<QAction*>(QStringLiteral("mnuFunz%1").arg(i)); }

// Visible/enabled of the six entries as a text: "V" visible and enabled, "v" visible and
// disabled, "-" hidden.
QString Stato(QMenu* m) {
    QString s;
    for (int i = 0; i < 6; ++i) {
        QAction* a = Voce(m, i);
        s += !a->isVisible() ? QLatin1Char('-') : (a->isEnabled() ? QLatin1Char('V') : QLatin1Char('v'));
    }
    return s;
}

// Chooses an entry as the user does (the menu's active entry and Enter); -1 closes it.
void Scegli(QMenu* m, int voce) {
    if (voce < 0) {
        m->close();
        return;
    }
    m->setActiveAction(Voce(m, voce));
    QTest::keyClick(m, Qt::Key_Return);
}

QStringList Testi(db::Database& d, const QString& tabella) {
    QStringList t;
    const QList<QVariantList> r = db::LeggiRighe(QStringLiteral("SELECT Descrizione FROM %1 ORDER BY rowid").arg(tabella), d);
    if (!r.isEmpty())
        for (const QVariant& v : r.at(0)) t << v.toString();
    return t;
}

// A record editor of the report lists: adds a chimney with that id and closes.
class EditoreProva : public ItemEditor {
public:
    EditoreProva(clsBvMain& app, const ParametriEditoreRT& p, QWidget* padre) : ItemEditor(app, padre), m_app(app), m_p(p) {}
    void OpenItem() override {
        QTimer::singleShot(0, this, [this] {
            if (m_p.operazione == OpNuovo &&
                db::EseguiComando(*m_app.CurrJobConn(), QStringLiteral("INSERT INTO RT_Camini (ID) VALUES (7)"), 1).isEmpty())
                m_app.CurrClsDoc()->RefreshGrid = true;
            done(0);
        });
    }
    void ShowItem() override {}
    bool CheckItem() override { return false; }
    bool SaveItem() override { return true; }
    bool CloseItem() override { return true; }

private:
    clsBvMain& m_app;
    ParametriEditoreRT m_p;
};

// A page that records the command letters of its list.
class PaginaProva : public PaginaRelazione {
public:
    using PaginaRelazione::PaginaRelazione;
    void LvwFunz(ctrl::Lista&, const QString& lettera) override { lettere << lettera; }
    QStringList lettere;
};

} // namespace

class frmSRTArchQTest : public QObject {
    Q_OBJECT
private slots:
    void StoredTextChosenIntoAPageBoxAndSavedAgain() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        QCOMPARE(ScriviLavoroVerifiche(p.Job()), QString());
        const QString tabella = QStringLiteral("Lib_RT_Tipolog");
        // Two rows that differ only in letter case: the chooser keeps the first.
        for (const char* t : {"Scuola", "Edificio residenziale", "SCUOLA"})
            QCOMPARE(db::EseguiComando(p.app.conLib,
                                       db::Istruzione(QStringLiteral("INSERT INTO Lib_RT_Tipolog (Descrizione) VALUES (?)"),
                                                      {QString::fromLatin1(t)}),
                                       1),
                     QString());
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        QVERIFY(f.PaginaAttiva() != nullptr);
        auto* casella = new QPlainTextEdit(f.PaginaAttiva());
        casella->setPlainText(QStringLiteral("Tipologia: XX, anno 1970"));
        QTextCursor c = casella->textCursor();
        c.setPosition(11);
        c.setPosition(13, QTextCursor::KeepAnchor); // "XX" selected
        casella->setTextCursor(c);

        // "Da archivio": the popup shows only the archive entries, the chooser the archive.
        QString stato, titolo;
        int righe = -1;
        QuandoPopup([&](QMenu* m) {
            stato = Stato(m);
            QuandoModale([&](QWidget* w) {
                auto* arch = dynamic_cast<frmSRTArch*>(w);
                if (!arch) return;
                titolo = arch->windowTitle();
                righe = arch->lvwForm->ContaElementi();
                // sorted by the text: "Edificio residenziale", "Scuola"
                arch->lvwForm->SelezionaElemento(1);
                arch->cmdOK->click();
            });
            Scegli(m, 4);
        });
        ArchTesto(p.app, casella, tabella);
        QCOMPARE(stato, QStringLiteral("----VV"));
        QCOMPARE(titolo, QStringLiteral("Archivio"));
        QCOMPARE(righe, 2);
        QCOMPARE(casella->toPlainText(), QStringLiteral("Tipologia: Scuola, anno 1970"));
        QCOMPARE(Testi(p.app.conLib, tabella), (QStringList{QStringLiteral("Scuola"), QStringLiteral("Edificio residenziale")}));

        // Annulla in the chooser leaves the box as it was.
        QuandoPopup([&](QMenu* m) {
            QuandoModale([](QWidget* w) {
                if (auto* arch = dynamic_cast<frmSRTArch*>(w)) arch->cmdAnnulla->click();
            });
            Scegli(m, 4);
        });
        ArchTesto(p.app, casella, tabella);
        QCOMPARE(casella->toPlainText(), QStringLiteral("Tipologia: Scuola, anno 1970"));

        // "Su archivio": a new text is inserted, the same text again updates its row.
        casella->setPlainText(QStringLiteral("Villetta a schiera; l'ingresso \"nord\""));
        p.ui.pulisci();
        QuandoPopup([](QMenu* m) { Scegli(m, 5); });
        ArchTesto(p.app, casella, tabella);
        QCOMPARE(p.ui.messaggi(), QStringList{QStringLiteral("Dati salvati in archivio")});
        QuandoPopup([](QMenu* m) { Scegli(m, 5); });
        ArchTesto(p.app, casella, tabella);
        QCOMPARE(p.ui.messaggi().last(), QStringLiteral("Dati aggiornati in archivio"));
        QCOMPARE(Testi(p.app.conLib, tabella).count(QStringLiteral("Villetta a schiera; l'ingresso \"nord\"")), 1);

        // ... and found again through the chooser, into an empty box.
        auto* riga = new QLineEdit(f.PaginaAttiva());
        QuandoPopup([&](QMenu* m) {
            stato = Stato(m);
            QuandoModale([](QWidget* w) {
                auto* arch = dynamic_cast<frmSRTArch*>(w);
                if (!arch) return;
                for (int r = 0; r < arch->lvwForm->ContaElementi(); ++r)
                    if (arch->lvwForm->Testo(r).startsWith(QLatin1String("Villetta"))) arch->lvwForm->SelezionaElemento(r);
                arch->cmdOK->click();
            });
            Scegli(m, 4);
        });
        ArchTesto(p.app, riga, tabella);
        QCOMPARE(stato, QStringLiteral("----Vv")); // an empty box cannot be stored
        QCOMPARE(riga->text(), QStringLiteral("Villetta a schiera; l'ingresso \"nord\""));

        // A value wider than the chooser as made: the chooser widens, and its columns show
        // their values whole.
        const QString lunga = QStringLiteral("Edificio residenziale plurifamiliare in linea con negozi al piano terra");
        QCOMPARE(db::EseguiComando(p.app.conLib,
                                   db::Istruzione(QStringLiteral("INSERT INTO Lib_RT_Tipolog (Descrizione) VALUES (?)"), {lunga}), 1),
                 QString());
        bool intera = false;
        QuandoModale([&](QWidget* w) {
            auto* arch = dynamic_cast<frmSRTArch*>(w);
            if (!arch) return;
            QTableView* vista = arch->lvwForm->VistaDettagli();
            QCoreApplication::processEvents();
            const int serve = static_cast<const QAbstractItemView*>(vista)->sizeHintForColumn(0);
            intera = vista->horizontalHeader()->sectionSize(0) >= serve && arch->width() > 520;
            arch->cmdAnnulla->click();
        });
        QVariantList scelti;
        QVERIFY(!ArchMng(p.app, QStringLiteral("Archivio"), tabella, scelti, &f));
        QVERIFY(intera);

        // An empty archive is told and shows no chooser.
        p.ui.pulisci();
        QVariantList valori;
        QVERIFY(!ArchMng(p.app, QStringLiteral("Archivio"), QStringLiteral("Lib_RT_Sis_Gen"), valori, &f));
        QCOMPARE(p.ui.messaggi(), QStringList{QStringLiteral("L'archivio è attualmente vuoto")});
    }

    void ListCommandsOpenTheEditorOrDeleteARow() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        QCOMPARE(ScriviLavoroVerifiche(p.Job()), QString());
        QCOMPARE(p.Esegui(QStringLiteral("INSERT INTO RT_Camini (ID) VALUES (3)")), QString());
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        auto* lista = new ctrl::Lista(f.PaginaAttiva());
        ctrl::clsCtrl riempimento;
        riempimento.RiempiLista(*lista, QStringLiteral("SELECT * FROM RT_Camini"), &p.Job(), QString(), QStringLiteral("x"), 0);
        QCOMPARE(lista->ContaElementi(), 1);

        // The table's editor opens: the list-item editor for a chimney, the professionals'
        // editor for a role's list (closed unchanged, they write nothing).
        p.ui.pulisci();
        bool apertoItem = false;
        QuandoModale([&](QWidget* w) {
            auto* e = dynamic_cast<frmSRTItem*>(w);
            apertoItem = e != nullptr;
            if (e) e->SetUpdated(false);
            w->close();
        });
        LvwFunzRT(f.Sessione(), *lista, QStringLiteral("N"), QStringLiteral("RT_Camini"));
        QVERIFY(apertoItem);
        QString titolo;
        QuandoModale([&](QWidget* w) {
            if (auto* e = dynamic_cast<frmSRTTecnico*>(w)) {
                titolo = w->windowTitle();
                e->cmdAnnulla->click();
            } else {
                w->close();
            }
        });
        LvwFunzRT(f.Sessione(), *lista, QStringLiteral("N"), QStringLiteral("CR_Certif"));
        QCOMPARE(titolo, QStringLiteral("Inserimento nuovo soggetto certificatore"));
        QVERIFY(p.ui.messaggi().isEmpty());
        QCOMPARE(db::LeggiNumero(p.Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Camini")), 1.0);
        QCOMPARE(db::LeggiNumero(p.Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='CR_Certif'")), 0.0);
        // A table no list has is told.
        LvwFunzRT(f.Sessione(), *lista, QStringLiteral("N"), QStringLiteral("XYZ"));
        QCOMPARE(p.ui.messaggi().size(), 1);

        // With one, "N" opens it for a new row and the list is read again.
        QStringList aperti;
        const auto vecchio = EditoriRelazione().value(QStringLiteral("frmSRTItem"));
        EditoriRelazione().insert(QStringLiteral("frmSRTItem"), [&](SessioneRelazione& s, const ParametriEditoreRT& par, QWidget* padre) {
            aperti << QStringLiteral("%1 %2").arg(par.tabella).arg(par.operazione);
            return new EditoreProva(s.App, par, padre);
        });
        lista->DeselezionaTutto();
        LvwFunzRT(f.Sessione(), *lista, QStringLiteral("N"), QStringLiteral("RT_Camini"));
        QCOMPARE(aperti, QStringList{QStringLiteral("RT_Camini 1")});
        QCOMPARE(lista->ContaElementi(), 2);
        // "M" without a selected row opens nothing; with one, the editor for an update.
        lista->DeselezionaTutto();
        LvwFunzRT(f.Sessione(), *lista, QStringLiteral("M"), QStringLiteral("RT_Camini"));
        QCOMPARE(aperti.size(), 1);
        lista->SelezionaElemento(RigaDi(*lista, QStringLiteral("7")));
        QVERIFY(lista->ElementoSelezionato() >= 0);
        LvwFunzRT(f.Sessione(), *lista, QStringLiteral("M"), QStringLiteral("RT_Camini"));
        QCOMPARE(aperti.last(), QStringLiteral("RT_Camini 2"));
        if (vecchio) EditoriRelazione().insert(QStringLiteral("frmSRTItem"), vecchio);
        else EditoriRelazione().remove(QStringLiteral("frmSRTItem"));

        // "E" asks; No leaves the job as it was, Yes deletes the selected row only.
        p.ui.pulisci();
        p.ui.rispondi(ui::No);
        LvwFunzRT(f.Sessione(), *lista, QStringLiteral("E"), QStringLiteral("RT_Camini"));
        QCOMPARE(p.ui.messaggi(), QStringList{QStringLiteral("Verrà eliminata una riga! Proseguire ?")});
        QCOMPARE(db::LeggiNumero(p.Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Camini")), 2.0);
        p.ui.rispondi(ui::Si);
        lista->SelezionaElemento(RigaDi(*lista, QStringLiteral("7")));
        LvwFunzRT(f.Sessione(), *lista, QStringLiteral("E"), QStringLiteral("RT_Camini"));
        QCOMPARE(db::LeggiNumero(p.Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Camini WHERE ID=3")), 1.0);
        QCOMPARE(db::LeggiNumero(p.Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Camini")), 1.0);
        QCOMPARE(lista->ContaElementi(), 1);

        // A professional is deleted by the values of its row within its role only.
        QCOMPARE(p.Esegui(QStringLiteral("INSERT INTO RT_Profess (TipoProf, Cognome, Nome) VALUES "
                                         "('RT_PrgIso','D''Amico','Luca'),('RT_DirIso','D''Amico','Luca')")),
                 QString());
        auto* prof = new ctrl::Lista(f.PaginaAttiva());
        riempimento.RiempiLista(*prof, db::Istruzione(QStringLiteral("SELECT TipoProf, Cognome, Nome FROM RT_Profess WHERE TipoProf=?"),
                                                      {QStringLiteral("RT_PrgIso")}),
                                &p.Job(), QString(), QStringLiteral("x"), 2);
        prof->SelezionaElemento(0);
        p.ui.rispondi(ui::Si);
        LvwFunzRT(f.Sessione(), *prof, QStringLiteral("E"), QStringLiteral("RT_PrgIso"));
        QCOMPARE(db::LeggiNumero(p.Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='RT_PrgIso'")), 0.0);
        QCOMPARE(db::LeggiNumero(p.Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='RT_DirIso'")), 1.0);
    }

    void ListKeysAndPopupGiveTheCommandLetters() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        auto* pagina = new PaginaProva(f.PaginaAttiva());
        auto* lista = new ctrl::Lista(pagina);
        lista->AggiungiColonna(ctrl::Colonna{QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("Id")});
        lista->AggiungiElemento(QStringLiteral("x1"), QStringLiteral("1"));
        CollegaListaRelazione(*pagina, *lista);
        QWidget* vista = lista->VistaDettagli();
        QTest::keyClick(vista, Qt::Key_Insert);
        QTest::keyClick(vista, Qt::Key_Delete);
        QTest::keyClick(vista, Qt::Key_Left, Qt::ControlModifier); // "D" is not among "NME"
        QTest::keyClick(vista, Qt::Key_Insert, Qt::ShiftModifier); // nothing with Shift
        QCOMPARE(pagina->lettere, (QStringList{QStringLiteral("N"), QStringLiteral("E")}));
        // a release without a press in the list gives nothing
        QTest::keyRelease(vista, Qt::Key_Insert);
        QCOMPARE(pagina->lettere.size(), 2);

        // The right button shows the popup: "NME" without a selection enables only "Nuovo".
        pagina->lettere.clear();
        lista->Svuota();
        QString stato;
        QuandoPopup([&](QMenu* m) {
            stato = Stato(m);
            Scegli(m, 0);
        });
        QTest::mousePress(lista->VistaDettagli()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(stato, QStringLiteral("Vvv---"));
        QCOMPARE(pagina->lettere, QStringList{QStringLiteral("N")});
        // With every letter and a selection, all the entries and the separator; nothing chosen.
        QuandoPopup([&](QMenu* m) {
            stato = Stato(m);
            Scegli(m, -1);
        });
        QCOMPARE(PopupFunz(lista, QStringLiteral("NMEDS"), true), QString());
        QCOMPARE(stato, QStringLiteral("VVVVVV"));
    }

    void OneGeneralRowKeptAndToolbarFromTheJobWindow() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        QCOMPARE(p.Esegui(QStringLiteral("DELETE FROM RT_Generale")), QString());
        ModRtf rtf;
        {
            frmRT_311 f(p.app, rtf);
        }
        QCOMPARE(db::LeggiNumero(p.Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Generale")), 1.0);
        QCOMPARE(db::LeggiValore(p.Job(), QStringLiteral("SELECT D7_Umidita_interna FROM RT_Generale")).toString(), QStringLiteral("65"));
        // Three rows: the first is kept with its data, the user is told.
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE RT_Generale SET D7_Umidita_interna='55', A5_Conc_edilizia_num='12/A'")), QString());
        QCOMPARE(p.Esegui(QStringLiteral("INSERT INTO RT_Generale (Nr_Edificio, D7_Umidita_interna) VALUES (2,'70'),(3,'80')")), QString());
        p.ui.pulisci();
        p.app.ToolbarType = QStringLiteral("12");
        frmRT_311 f(p.app, rtf);
        QCOMPARE(db::LeggiNumero(p.Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Generale")), 1.0);
        QCOMPARE(db::LeggiValore(p.Job(), QStringLiteral("SELECT A5_Conc_edilizia_num||'/'||D7_Umidita_interna FROM RT_Generale")).toString(),
                 QStringLiteral("12/A/55"));
        QCOMPARE(p.ui.messaggi().size(), 1);
        QVERIFY(p.ui.messaggi().first().contains(QStringLiteral("mantenuta la prima")));
        QCOMPARE(f.BarraComandi()->iconSize(), QSize(16, 16));
        QCOMPARE(f.BarraComandi()->toolButtonStyle(), Qt::ToolButtonIconOnly);
        p.app.ToolbarType = QStringLiteral("01");
        frmRT_311 g(p.app, rtf);
        QCOMPARE(g.BarraComandi()->iconSize(), QSize(32, 32));
        QCOMPARE(g.BarraComandi()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }

    void RegionalPrintGoesToTheRulesWriter() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=5")), QString());
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        // A rule without its writer; the writer registered for it is put back at the end.
        const ScrittoreRegionale registrato = RelazioniRegionali().value(5);
        RelazioniRegionali().remove(5);
        p.ui.pulisci();
        f.Stampa(1);
        QCOMPARE(p.ui.messaggi(), QStringList{QStringLiteral("Relazione tecnica della normativa locale non ancora disponibile.")});
        int chiamate = 0;
        RelazioniRegionali().insert(5, [&](SessioneRelazione& s, const AvanzamentoRelazione&, QWidget*) {
            ++chiamate;
            return QString::number(s.Dati.NormaL);
        });
        p.ui.pulisci();
        f.Stampa(1);
        RelazioniRegionali().remove(5);
        if (registrato) RelazioniRegionali().insert(5, registrato);
        QCOMPARE(chiamate, 1);
        QVERIFY(p.ui.messaggi().isEmpty());
    }
};

QTEST_MAIN(frmSRTArchQTest)
#include "frmSRTArchQTest.moc"
