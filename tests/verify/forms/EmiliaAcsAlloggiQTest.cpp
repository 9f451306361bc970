// The Emilia-Romagna verification window with hot water made in each dwelling ("Rc-Aa": one
// heating plant for the building, a water heater in each flat), on a 1366 x 768 screen, on the
// verification job (tests/common/LavoroVerifiche.h) with the configuration archive and the
// string table as the install ships them. The building's hot-water row judges every dwelling:
// it shows the verdict alone, with no index, limit or unit (each dwelling has its own, in the
// list), and the list opens with every heading whole, each dwelling with its own figures.
#include "common/Modale.h"
#include "common/SchermoProva.h"
#include "RegionaliProva.h"
#include "verify/forms/GrigliaVerificheRegionali.h"
#include "platform/num/Formato.h"
#include "verify/forms/frmS60NL_EmRom.h"
#include "verify/forms/frmV60NL_List.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace bv;

namespace {

std::optional<OndaTermica> OndaAlloggi(long) { return OndaTermica{-10, 0.3}; }

// What the list showed as it opened.
struct ListaAperta {
    QStringList intestazioniTagliate;  // headings narrower than their text
    bool colonneVisibili = false;      // every column within the table's view
    QList<QStringList> righe;          // code, verdict, limit, value, unit
};

ListaAperta LeggiLista(QWidget* w) {
    ListaAperta out;
    auto* l = qobject_cast<frmV60NL_List*>(w);
    if (!l) return out;
    QTableWidget* t = l->grdDett;
    QHeaderView* h = t->horizontalHeader();
    int totale = 0;
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c)) continue;
        if (h->sectionSize(c) < h->sectionSizeHint(c)) out.intestazioniTagliate << t->horizontalHeaderItem(c)->text();
        totale += t->columnWidth(c);
    }
    out.colonneVisibili = totale <= t->viewport()->width() && t->horizontalScrollBar()->maximum() == 0;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList riga;
        for (int c : {ColonneElenco::Codice, ColonneElenco::Verif, ColonneElenco::Limite, ColonneElenco::Calcolo, ColonneElenco::Altro})
            riga << (t->item(r, c) ? t->item(r, c)->text() : QString());
        out.righe << riga;
    }
    return out;
}

} // namespace

class EmiliaAcsAlloggiQTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProgrammaProva> lavoro;
    void esegui(const QString& sql) { QCOMPARE(lavoro->Esegui(sql), QString()); }

private slots:
    void init() {
        QString errore;
        lavoro = test::LavoroRegionale(2, errore);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        // One heating plant for the building, hot water per dwelling.
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0"));
        esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0"));
        lavoro->finestra.doc.Update = false;
    }
    void cleanup() { lavoro.reset(); }

    void theBuildingsRowIsAVerdictOverTheDwellings() {
        frmS60NL_EmRom f(lavoro->app);
        f.MotoreOnda = OndaAlloggi;
        f.OpenItem();
        QCOMPARE(f.IdZonaCorrente(), 0L);
        // Zone 1's dwelling (280 m2, under 200 m2 per dwelling: limit A 7.5 kWh/m2 of the 2008
        // rule) is above its limit and fails; zone 2's office use has no value in the shipped
        // list, so no limit and no verdict of its own. The row: "Negativa", and no figure of
        // either dwelling in its cells.
        const auto vuota = [&f] {
            for (const char* c : {"Calcolo", "Limite", "Confr", "UM"})
                if (!f.grdVerif->Testo(QString::fromLatin1(c), 5).isEmpty()) return false;
            return true;
        };
        QCOMPARE(f.grdVerif->Testo(QStringLiteral("Verif"), 5), QStringLiteral("Negativa"));
        QVERIFY(vuota());

        ListaAperta lista;
        test::QuandoModale([&](QWidget* w) {
            lista = LeggiLista(w);
            w->close();
        });
        f.grdVerif->PremiDettaglio(5);
        QCOMPARE(lista.intestazioniTagliate, QStringList());
        QVERIFY(lista.colonneVisibili);
        QCOMPARE(lista.righe.size(), 2);
        QCOMPARE(lista.righe[0][0], QStringLiteral("1"));
        QCOMPARE(lista.righe[0][1], QStringLiteral("Negativa"));
        QCOMPARE(lista.righe[0][2], QStringLiteral("7,50"));
        QCOMPARE(lista.righe[0][4], QStringLiteral("kWh/(m²anno)"));
        const QString calcolato = lista.righe[0][3];
        QVERIFY2(LeggiNumeroDigitato(calcolato).valore > 7.5, qPrintable(calcolato));
        QCOMPARE(lista.righe[1][1], QStringLiteral("Non verificabile"));
        QCOMPARE(lista.righe[1][2], QStringLiteral("n.d."));

        // In a historic centre, limit B (12 kWh/m2): zone 1 still fails; the row stays without
        // figures, its list shows the dwelling's index against 12.
        f.chkStorico->click();
        QCOMPARE(f.grdVerif->Testo(QStringLiteral("Verif"), 5), QStringLiteral("Negativa"));
        QVERIFY(vuota());
        test::QuandoModale([&](QWidget* w) {
            lista = LeggiLista(w);
            w->close();
        });
        f.grdVerif->PremiDettaglio(5);
        QCOMPARE(lista.righe[0], (QStringList{QStringLiteral("1"), QStringLiteral("Negativa"), QStringLiteral("12,00"), calcolato,
                                              QStringLiteral("kWh/(m²anno)")}));
        f.Annulla();
    }
};

int main(int argc, char** argv) { return EseguiSuSchermo<EmiliaAcsAlloggiQTest>(1366, 768, argc, argv); }
#include "EmiliaAcsAlloggiQTest.moc"
