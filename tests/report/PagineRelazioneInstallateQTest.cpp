// The report window's pages on the job made from the master as the install ships it, nothing
// added: each page opened, saved as it shows and opened again shows the same; the numbers of
// the general row are stored as they were.
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "platform/db/Dati.h"
#include "report/forms/ListaRT.h"
#include "report/forms/PaginaDati.h"
#include "report/forms/frmChPag4.h"
#include "report/forms/frmChPag6.h"
#include "report/forms/frmIRTGeneratore.h"
#include "report/forms/frmRT_311.h"
#include "report/relazione/RigaRelazione.h"
#include "shell/clsBvDoc.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace bv;
using namespace bv::test;

namespace {

// What a page shows: its fields, memos, check boxes and the rows of its lists, in order.
QStringList Mostrato(QWidget* pagina) {
    QStringList out;
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        if (auto* t = qobject_cast<campi::ubvText*>(w)) out << w->objectName() + u'=' + t->Text();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) out << w->objectName() + u'=' + m->toPlainText();
        else if (auto* c = qobject_cast<QCheckBox*>(w)) out << w->objectName() + (c->isChecked() ? QStringLiteral("=1") : QStringLiteral("=0"));
        else if (auto* l = qobject_cast<ctrl::Lista*>(w)) out << w->objectName() + u'#' + QString::number(l->ContaElementi());
    }
    return out;
}

// The number columns (FLOAT, DOUBLE) of the general row, each with the kind of what it stores
// (null, real, ...) and its value.
QStringList Numeri(db::Database& job) {
    QStringList numeri;
    const QList<QVariantList> colonne = db::LeggiRighe(db::Istruzione(QStringLiteral("PRAGMA table_info(RT_Generale)")), job);
    if (colonne.size() < 3) return numeri;
    for (int i = 0; i < colonne[1].size(); ++i) {
        const QString nome = colonne[1][i].toString(), tipo = colonne[2][i].toString().toUpper();
        if (!tipo.startsWith(QLatin1String("FLOAT")) && !tipo.startsWith(QLatin1String("DOUBLE"))) continue;
        numeri << nome + u'=' +
                      db::LeggiValore(job, db::Istruzione(QStringLiteral("SELECT typeof(\"%1\") || ' ' || IFNULL(\"%1\", '') FROM RT_Generale").arg(nome)))
                          .toString();
    }
    return numeri;
}

// A page of its own row, as a regional page is made: the building's plant row (zone 0), a
// number, a whole number, a text and a check box bound to its fields.
class PaginaImpiantoProva : public PaginaDati {
public:
    PaginaImpiantoProva(SessioneRelazione& s) : PaginaDati(s, QStringLiteral("Prova"), nullptr) {
        QFormLayout* f = Gruppo(QStringLiteral("Impianto"));
        potenza = Numero(f, QStringLiteral("PN"), QStringLiteral("Potenza"), QStringLiteral("0.00"));
        generatore = Intero(f, QStringLiteral("GEN_SCELTO"), QStringLiteral("Generatore"));
        metodo = Testo(f, QStringLiteral("Metodologia_Uni"), QStringLiteral("Metodo"), 50);
        acs = Casella(f, QStringLiteral("GEN_CON_ACS"), QStringLiteral("Con ACS"));
        ShowItem();
    }
    RigaRelazione RigaPagina() const override { return RigaRelazione(QStringLiteral("Rendimenti"), QStringLiteral("ID_ZONA"), 0); }

    campi::ubvText* potenza = nullptr;
    campi::ubvText* generatore = nullptr;
    campi::ubvText* metodo = nullptr;
    QCheckBox* acs = nullptr;
};

} // namespace

class PagineRelazioneInstallateQTest : public QObject {
    Q_OBJECT
private slots:
    // Page 10 of every regional rule: a field the page stores (a text, a number, a memo the
    // user types) sits in a data group of the page's column, never inside the frame of the
    // checks, whose groups show values only. Under the 2008 Emilia-Romagna rule the references
    // follow the frame of the checks, which holds the groups a) to f).
    void EveryPage10KeepsItsDataOutOfTheChecksFrame() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        for (int normaL = 1; normaL <= 7; ++normaL) {
            QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(normaL)), QString());
            p.finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
            frmRT_311 f(p.app, rtf);
            f.Pagina(10);
            PaginaRelazione* pagina = f.PaginaAttiva();
            QVERIFY2(pagina != nullptr, qPrintable(QString::number(normaL)));
            QStringList dentro;
            for (QWidget* w : pagina->findChildren<QWidget*>()) {
                auto* t = qobject_cast<campi::ubvText*>(w);
                auto* m = qobject_cast<QPlainTextEdit*>(w);
                if (!(t && !t->locked()) && !(m && !m->isReadOnly())) continue;
                int gruppi = 0;
                for (QWidget* a = w->parentWidget(); a && a != pagina; a = a->parentWidget())
                    if (qobject_cast<QGroupBox*>(a)) ++gruppi;
                if (gruppi > 1) dentro << w->objectName();
            }
            QVERIFY2(dentro.isEmpty(), qPrintable(QStringLiteral("NormaL %1: %2").arg(normaL).arg(dentro.join(u','))));
            if (normaL != 2) continue;
            const auto cornice = [&](const QString& titolo) -> QString {
                for (QGroupBox* g : pagina->findChildren<QGroupBox*>())
                    if (g->title() == titolo) {
                        auto* su = g->parentWidget() ? qobject_cast<QGroupBox*>(g->parentWidget()) : nullptr;
                        return su ? su->title() : QStringLiteral("(pagina)");
                    }
                return QStringLiteral("(assente)");
            };
            QCOMPARE(cornice(QStringLiteral("Riferimenti")), QStringLiteral("(pagina)"));
            QCOMPARE(cornice(QStringLiteral("Verifiche")), QStringLiteral("(pagina)"));
            for (const char* gruppo : {"a) Involucro edilizio", "b) Valori dei rendimenti medi stagionali di progetto",
                                       "c) Fabbisogno di energia primaria per riscaldamento"})
                QCOMPARE(cornice(QString::fromUtf8(gruppo)), QStringLiteral("Verifiche"));
            // The references come after the frame of the checks, in the page's column.
            QGroupBox* verifiche = nullptr;
            QGroupBox* riferimenti = nullptr;
            for (QGroupBox* g : pagina->findChildren<QGroupBox*>()) {
                if (g->title() == QLatin1String("Verifiche")) verifiche = g;
                if (g->title() == QLatin1String("Riferimenti")) riferimenti = g;
            }
            QVERIFY(verifiche && riferimenti);
            QCOMPARE(riferimenti->parentWidget(), verifiche->parentWidget());
        }
    }

    void EveryPageSavedAndReopenedAsShown() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        QStringList numeri = Numeri(p.Job());
        QVERIFY(!numeri.isEmpty());
        // The insulation's conductivity and thickness are no measure at 0 (the table's
        // default): shown empty, they are saved as Null, the one state of a value never given.
        for (QString& n : numeri)
            if (n == QLatin1String("E8_Isolamento_Conduttivita=real 0.0") || n == QLatin1String("E8_Isolamento_Spessore=real 0.0"))
                n = n.section(u'=', 0, 0) + QStringLiteral("=null ");
        const QVariant metodo = db::LeggiValore(p.Job(), QStringLiteral("SELECT Metodologia_Uni FROM Rendimenti WHERE ID_ZONA=0"));
        ModRtf rtf;
        QMap<int, QStringList> prima;
        {
            frmRT_311 f(p.app, rtf);
            QCOMPARE(f.ContaPagine(), 9);
            for (int n = 1; n <= f.ContaPagine(); ++n) {
                f.Pagina(n);
                PaginaRelazione* pagina = f.PaginaAttiva();
                QVERIFY2(pagina != nullptr, qPrintable(QString::number(n)));
                prima[n] = Mostrato(pagina);
                QVERIFY2(pagina->SaveItem(), qPrintable(QString::number(n)));
                QVERIFY(!pagina->Updated());
            }
        }
        QVERIFY2(p.ui.messaggi().filter(QStringLiteral("Errore")).isEmpty(), qPrintable(p.ui.messaggi().join(u'|')));
        QCOMPARE(Numeri(p.Job()), numeri);
        QCOMPARE(db::LeggiValore(p.Job(), QStringLiteral("SELECT Metodologia_Uni FROM Rendimenti WHERE ID_ZONA=0")), metodo);
        frmRT_311 f(p.app, rtf);
        for (int n = 1; n <= f.ContaPagine(); ++n) {
            f.Pagina(n);
            QStringList dopo = Mostrato(f.PaginaAttiva());
            if (n == 9) {
                // The report's date the job holds as Null shows empty; once saved empty, the
                // page offers today's date.
                const int i = dopo.indexOf(QStringLiteral("I_Data=") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
                QVERIFY2(i >= 0, qPrintable(dopo.join(u'|')));
                dopo[i] = QStringLiteral("I_Data=");
            }
            QCOMPARE(dopo, prima[n]);
        }
    }

    // The job made from the shipped master, nothing typed on page 6: the table leaves 0 in
    // the insulation's conductivity and thickness, which is no measure; the page shows both
    // empty (the report prints them "n.d."), and saving the page stores them Null.
    void PageSixShowsEmptyTheMeasuresNeverGiven() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        f.Pagina(6);
        auto* p6 = dynamic_cast<frmChPag6*>(f.PaginaAttiva());
        QVERIFY(p6 != nullptr);
        const QStringList campi{QStringLiteral("E8_Isolamento_Conduttivita"), QStringLiteral("E8_Isolamento_Spessore")};
        for (const QString& c : campi) {
            QCOMPARE(db::LeggiValore(p.Job(), db::Istruzione(QStringLiteral("SELECT %1 FROM RT_Generale").arg(c))).toDouble(), 0.0);
            auto* campo = p6->findChild<campi::ubvText*>(c);
            QVERIFY(campo != nullptr);
            QVERIFY2(campo->Text().isEmpty(), qPrintable(c + QStringLiteral(": ") + campo->Text()));
        }
        // A thickness typed shows and prints as typed.
        p6->findChild<campi::ubvText*>(campi[1])->SetValue(30);
        QVERIFY(p6->SaveItem());
        QVERIFY(db::LeggiValore(p.Job(), db::Istruzione(QStringLiteral("SELECT E8_Isolamento_Conduttivita FROM RT_Generale"))).isNull());
        p6->ShowItem();
        QCOMPARE(p6->findChild<campi::ubvText*>(campi[1])->Text(), QStringLiteral("30"));
        QVERIFY(p6->txtConduttivita->Text().isEmpty());
    }

    // A number emptied on a page is stored as Null, and shows empty again: never 0. A number
    // typed is stored as typed.
    void AnEmptiedNumberIsStoredNull() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        const auto tipo = [&](const char* campo) {
            return db::LeggiValore(p.Job(), db::Istruzione(QStringLiteral("SELECT typeof(%1) FROM RT_Generale").arg(QLatin1String(campo))))
                .toString();
        };
        {
            frmRT_311 f(p.app, rtf);
            f.Pagina(6);
            auto* p6 = dynamic_cast<frmChPag6*>(f.PaginaAttiva());
            QVERIFY(p6 != nullptr);
            p6->txtConduttivita->SetText(QString());
            p6->findChild<campi::ubvText*>(QStringLiteral("E8_Isolamento_Spessore"))->SetValue(40);
            QVERIFY(p6->Updated());
            QVERIFY(p6->SaveItem());
        }
        QCOMPARE(tipo("E8_Isolamento_Conduttivita"), QStringLiteral("null"));
        QCOMPARE(db::LeggiValore(p.Job(), QStringLiteral("SELECT E8_Isolamento_Spessore FROM RT_Generale")).toDouble(), 40.0);
        frmRT_311 f(p.app, rtf);
        f.Pagina(6);
        auto* p6 = dynamic_cast<frmChPag6*>(f.PaginaAttiva());
        QVERIFY(p6 != nullptr);
        QCOMPARE(p6->txtConduttivita->Text(), QString());
        QCOMPARE(p6->findChild<campi::ubvText*>(QStringLiteral("E8_Isolamento_Spessore"))->Value().toDouble(), 40.0);
    }

    // A generator typed into page 4's editor is stored as typed (a power in its text column
    // as the number's text, an empty minimum as Null) and shown again as typed; deleted from
    // the list, it is gone.
    void GeneratorTypedSavedAndReopened() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        f.Pagina(4);
        auto* p4 = dynamic_cast<frmChPag4*>(f.PaginaAttiva());
        QVERIFY(p4 != nullptr);
        ctrl::Lista* lista = p4->lvwGeneratori->lista;
        const int prima = lista->ContaElementi();
        using namespace CampiGeneratore;
        QuandoModale([](QWidget* w) {
            auto* e = qobject_cast<frmIRTGeneratore*>(w);
            if (!e) return;
            e->txtQuantita->SetText(QStringLiteral("2"));
            e->txtForm[Marca]->SetText(QStringLiteral("Caldaia \"Alfa\" 24"));
            e->txtForm[Potenza]->SetValue(24.5);
            e->txtForm[Costrut100]->SetValue(93.2);
            e->txtForm[Minimo100]->SetText(QString());
            e->txtForm[Combustibile]->SetText(QStringLiteral("Metano"));
            e->optTipo[0]->setChecked(true);
            e->cmdOK->click();
        });
        QVERIFY(p4->lvwGeneratori->Funz(QStringLiteral("N")));
        QCOMPARE(lista->ContaElementi(), prima + 1);
        const qlonglong id = db::LeggiNumero(p.Job(), QStringLiteral("SELECT MAX(Id) FROM RT_Generatori"));
        const QString riga = QStringLiteral(" FROM RT_Generatori WHERE Id=%1").arg(id);
        QCOMPARE(db::LeggiValore(p.Job(), QStringLiteral("SELECT Pot_Ter_Nominale") + riga).toString(), QStringLiteral("24.5"));
        QCOMPARE(db::LeggiValore(p.Job(), QStringLiteral("SELECT Valore_Costrut_100") + riga).toDouble(), 93.2);
        QCOMPARE(db::LeggiValore(p.Job(), QStringLiteral("SELECT typeof(Valore_Minimo_100)") + riga).toString(), QStringLiteral("null"));
        for (int r = 0; r < lista->ContaElementi(); ++r)
            if (!lista->ChiaviRecord(r).isEmpty() && lista->ChiaviRecord(r).front().toLongLong() == id) lista->SelezionaElemento(r);
        QStringList mostrato;
        QuandoModale([&](QWidget* w) {
            auto* e = qobject_cast<frmIRTGeneratore*>(w);
            if (!e) return;
            mostrato << e->txtQuantita->Text() << e->txtForm[Marca]->Text() << e->txtForm[Potenza]->Text()
                     << e->txtForm[Costrut100]->Text() << e->txtForm[Minimo100]->Text() << e->txtForm[Combustibile]->Text();
            e->cmdAnnulla->click();
        });
        p4->lvwGeneratori->Funz(QStringLiteral("M"));
        QCOMPARE(mostrato, (QStringList{QStringLiteral("2"), QStringLiteral("Caldaia \"Alfa\" 24"), QStringLiteral("24,50"),
                                        QStringLiteral("93,20"), QString(), QStringLiteral("Metano")}));
        p.ui.rispondi(ui::Si);
        QVERIFY(p4->lvwGeneratori->Funz(QStringLiteral("E")));
        QCOMPARE(lista->ContaElementi(), prima);
        QCOMPARE(db::LeggiNumero(p.Job(), QStringLiteral("SELECT COUNT(*)") + riga), 0.0);
    }

    // A page bound to a row of its own: what the shipped job does not hold shows empty and is
    // saved back Null; what is typed is stored by its field's kind and shown again.
    void APageOfItsOwnRow() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        const QString riga = QStringLiteral(" FROM Rendimenti WHERE ID_ZONA=0");
        const auto valore = [&](const char* espressione) {
            return db::LeggiValore(p.Job(), QStringLiteral("SELECT ") + QLatin1String(espressione) + riga);
        };
        {
            PaginaImpiantoProva pagina(f.Sessione());
            QCOMPARE(pagina.potenza->Text(), QString());
            QCOMPARE(pagina.generatore->Text(), QString());
            QVERIFY(pagina.SaveItem());
            QCOMPARE(valore("typeof(PN) || typeof(GEN_SCELTO)").toString(), QStringLiteral("nullnull"));
            pagina.potenza->SetValue(36.5);
            pagina.generatore->SetValue(5);
            pagina.metodo->SetText(QStringLiteral("UNI/TS 11300-2"));
            pagina.acs->setChecked(true);
            QVERIFY(pagina.Updated());
            QVERIFY(pagina.SaveItem());
        }
        QCOMPARE(valore("PN").toDouble(), 36.5);
        QCOMPARE(valore("GEN_SCELTO").toInt(), 5);
        QCOMPARE(valore("Metodologia_Uni").toString(), QStringLiteral("UNI/TS 11300-2"));
        QCOMPARE(valore("GEN_CON_ACS").toInt(), 1);
        PaginaImpiantoProva pagina(f.Sessione());
        QCOMPARE(pagina.potenza->Value().toDouble(), 36.5);
        QCOMPARE(pagina.generatore->Value().toInt(), 5);
        QCOMPARE(pagina.metodo->Text(), QStringLiteral("UNI/TS 11300-2"));
        QVERIFY(pagina.acs->isChecked());
    }
};

QTEST_MAIN(PagineRelazioneInstallateQTest)
#include "PagineRelazioneInstallateQTest.moc"
