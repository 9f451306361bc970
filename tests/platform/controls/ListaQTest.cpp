// The navigation tree and the list of the job window, filled from a small configuration
// archive and a small job.

#include "platform/controls/Albero.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/ListaImmagini.h"
#include "platform/controls/clsCtrl.h"
#include "platform/controls/support/ArchiviProva.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"

#include <QHeaderView>
#include <QListView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace bv;
using namespace bv::ctrl;

class ListaQTest : public QObject {
    Q_OBJECT

private:
    db::Database config;
    db::Database lavoro;

    // A document's answer to OnTreeViewConn: the job for a Null index, nothing else.
    clsCtrl::ConnessioneFn Connessione()
    {
        return [this](const QVariant& indice) -> db::Database* {
            return (!indice.isValid() || indice.isNull()) ? &lavoro : nullptr;
        };
    }

    // The job window's icon of the column "VTI" by the row's ChkVTI.
    static void IconaVti(const db::Recordset& riga, const QString&, const QString& colonna, QVariant&, QString& icona)
    {
        if (colonna.compare(QLatin1String("VTI"), Qt::CaseInsensitive) != 0 || !riga.EsisteCampo(QStringLiteral("VTI")))
            return;
        const int chk = riga.Valore(QStringLiteral("ChkVTI")).toInt();
        icona = chk == 0 ? QStringLiteral("Grigio") : chk == 15 ? QStringLiteral("Verde") : QStringLiteral("Rosso");
    }

private slots:
    void initTestCase()
    {
        ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
        QCOMPARE(prova::CreaMemoria(config, prova::SchemaConfigurazione() + QString::fromUtf8(prova::RigheConfigurazione)),
                 QString());
        QCOMPARE(prova::CreaMemoria(lavoro, QString::fromUtf8(prova::LavoroProva)), QString());
    }

    // Level 0 shows only nodes without a level; 255 every node whose mask fits a byte.
    void alberoPerLivello_data()
    {
        QTest::addColumn<int>("livello");
        QTest::addColumn<QStringList>("figli");
        QTest::newRow("0") << 0 << QStringList{"A-Menu", "D-Vuoto", "Z-Zone"};
        QTest::newRow("1") << 1 << QStringList{"A-Menu", "B-Riservato", "D-Vuoto", "Z-Zone"};
        QTest::newRow("255") << 255 << QStringList{"A-Menu", "B-Riservato", "C-Alto", "D-Vuoto", "Z-Zone"};
    }
    void alberoPerLivello()
    {
        QFETCH(int, livello);
        QFETCH(QStringList, figli);
        Albero albero;
        clsCtrl ctrl;
        ctrl.OnTreeViewConn = Connessione();
        ctrl.InizializzaAlbero(albero, QStringLiteral("Lavoro 1"), QStringLiteral("-Root"), config,
                               QStringLiteral("Job"), QStringLiteral("\\"), livello);
        QCOMPARE(albero.ChiaveSelezionata(), QStringLiteral("-Root"));
        QCOMPARE(albero.Testo(QStringLiteral("-Root")), QStringLiteral("Lavoro 1"));
        QCOMPARE(albero.ChiaviFigli(QStringLiteral("-Root")), figli);
        QCOMPARE(albero.Testo(QStringLiteral("A-Menu")), QStringLiteral("Menu"));
        // The "Tree" node shows an expander before its rows are read.
        QCOMPARE(albero.Nodo(QStringLiteral("Z-Zone"))->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

        // One NodeClick per click or keyboard move; selections by the program raise none.
        QSignalSpy clic(&albero, &Albero::NodeClick);
        albero.show();
        QVERIFY(QTest::qWaitForWindowExposed(&albero));
        const QRect r = albero.visualItemRect(albero.Nodo(QStringLiteral("A-Menu")));
        QTest::mouseClick(albero.viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(clic.count(), 1);
        QCOMPARE(clic.at(0).at(0).toString(), QStringLiteral("A-Menu"));
        QTest::keyClick(&albero, Qt::Key_Down);
        QCOMPARE(clic.count(), 2);
        QCOMPARE(clic.at(1).at(0).toString(), albero.ChiaviFigli(QStringLiteral("-Root")).value(1));
        QVERIFY(albero.SelezionaNodo(QStringLiteral("-Root")));
        QCOMPARE(clic.count(), 2);
        QCOMPARE(albero.ChiaveGenitore(QStringLiteral("A-Menu")), QStringLiteral("-Root"));
        QCOMPARE(albero.ChiaveGenitore(QStringLiteral("-Root")), QString());
        QCOMPARE(albero.PercorsoCompleto(QStringLiteral("A-Menu")), QStringLiteral("Lavoro 1\\Menu"));
        // Nodes removed by the tree's own calls are no longer found by key.
        delete albero.Nodo(QStringLiteral("A-Menu"));
        QVERIFY(!albero.Esiste(QStringLiteral("A-Menu")));
        albero.clear();
        QVERIFY(!albero.Esiste(QStringLiteral("-Root")));
        QVERIFY(albero.AggiungiNodo(QString(), QStringLiteral("-Root"), QStringLiteral("Di nuovo")));
    }

    // A "Tree" node gets one child per row, keyed as its list items; under a row, the
    // child nodes carry the row as qualifier, and their list shows that row's rooms.
    void righeNellAlberoEListaQualificata()
    {
        Albero albero;
        clsCtrl ctrl;
        ctrl.OnTreeViewConn = Connessione();
        ctrl.InizializzaAlbero(albero, QStringLiteral("Lavoro"), QStringLiteral("-Root"), config, QStringLiteral("Job"));
        QCOMPARE(ctrl.CaricaFigliNodo(QStringLiteral("Z-Zone"), config, QStringLiteral("\\"), 0, QStringLiteral(">")), 3);
        const QString santAngelo = QStringLiteral("Z.1-Zona\\Sant'Angelo");
        const QString strana = QStringLiteral("Z.1-Zona\\A%3EB%5CC");
        // In Nome order: "Strana", "Zona nord", "Zona Sant'Angelo".
        QCOMPARE(albero.ChiaviFigli(QStringLiteral("Z-Zone")),
                 (QStringList{strana, QStringLiteral("Z.1-Zona\\Nord"), santAngelo}));
        QCOMPARE(albero.Testo(santAngelo), QStringLiteral("Zona Sant'Angelo"));

        // Opening a row loads its children lazily.
        albero.Nodo(santAngelo)->setExpanded(true);
        const QString locali = QStringLiteral("Sant'Angelo>Z.1.1-Locali");
        QCOMPARE(albero.ChiaviFigli(santAngelo), QStringList{locali});
        QCOMPARE(ctrl.CaricaFigliNodo(strana, config), 1);

        // The list of the qualified node, composed as the document does it.
        QString nodo, qualificatore;
        SeparaChiaveNodo(locali, nodo, qualificatore);
        QCOMPARE(nodo, QStringLiteral("Z.1.1-Locali"));
        QCOMPARE(qualificatore, QStringLiteral("Sant'Angelo"));
        const DatiListaNodo dati = LeggiDatiListaNodo(config, nodo, qualificatore, albero.ChiaveGenitore(locali));
        Lista lista;
        QVERIFY(ImpostaColonne(lista, dati.layout, config, 8));
        ListaImmagini immagini;
        QPixmap pm(16, 16);
        pm.fill(Qt::green);
        immagini.Aggiungi(QStringLiteral("Verde"), QIcon(pm));
        lista.ImpostaImmagini(&immagini);
        ctrl.OnListViewIcon = &IconaVti;
        QCOMPARE(ctrl.RiempiLista(lista, ConOrdine(dati.sql, dati.ordine), &lavoro, dati.icona, dati.prefisso,
                                  dati.numeroChiavi, QStringLiteral("\\")),
                 2);
        QCOMPARE(lista.Chiave(0), QStringLiteral("Z.1.1-Locali\\Sant'Angelo>1"));
        QCOMPARE(lista.Chiave(1), QStringLiteral("Z.1.1-Locali\\Sant'Angelo>2"));
        // Item text, sub-items by the layout's columns, numbers with their pattern.
        QCOMPARE(lista.Testo(0, 0), QStringLiteral("1"));
        QCOMPARE(lista.Testo(0, lista.IndiceColonna(QStringLiteral("Descr"))), QStringLiteral("Cucina"));
        QCOMPARE(lista.Testo(1, lista.IndiceColonna(QStringLiteral("Area"))), QStringLiteral("4,25"));
        QCOMPARE(lista.Icona(0, 0), QStringLiteral("Locale"));
        const int vti = lista.IndiceColonna(QStringLiteral("VTI"));
        QCOMPARE(lista.Icona(0, vti), QStringLiteral("Grigio"));
        QCOMPARE(lista.Icona(1, vti), QStringLiteral("Verde"));
        QVERIFY(!lista.VistaDettagli()->model()->index(1, vti).data(Qt::DecorationRole).value<QIcon>().isNull());

        // The zone holding both separators finds its room.
        SeparaChiaveNodo(QStringLiteral("A%3EB%5CC>Z.1.1-Locali"), nodo, qualificatore);
        const DatiListaNodo altra = LeggiDatiListaNodo(config, nodo, qualificatore, strana);
        QCOMPARE(ctrl.RiempiLista(lista, ConOrdine(altra.sql, altra.ordine), &lavoro, altra.icona, altra.prefisso,
                                  altra.numeroChiavi, QStringLiteral("\\")),
                 1);
        QCOMPARE(lista.Testo(0, lista.IndiceColonna(QStringLiteral("Descr"))), QStringLiteral("X"));
    }

    void selezioneValoriEOrdinamento()
    {
        Lista lista;
        QVERIFY(ImpostaColonne(lista, QStringLiteral("Locali"), config, 8));
        QCOMPARE(lista.ContaColonne(), 5);
        QCOMPARE(lista.InfoColonna(2).Tag(), QStringLiteral("N0.00"));
        QVERIFY(lista.VistaDettagli()->isColumnHidden(4));
        clsCtrl ctrl;
        QCOMPARE(ctrl.RiempiLista(lista, QStringLiteral("SELECT ID, Descr, Area, '' AS VTI, ChkVTI FROM Locali ORDER BY ID"),
                                  &lavoro, QString(), QStringLiteral("L>"), 1),
                 4);
        QCOMPARE(ContaSelezionati(lista), 0);
        QCOMPARE(ValoreColonna(QStringLiteral("Descr"), lista), QVariant());

        lista.SelezionaElemento(1);
        lista.SelezionaElemento(2, true);
        QCOMPARE(ContaSelezionati(lista), 2);
        int n = -1;
        const QVariantList chiavi = ChiaviSelezionate(lista, n, 0, QStringLiteral("\\"));
        QCOMPARE(n, 2);
        QCOMPARE(chiavi.size(), 2);
        QCOMPARE(chiavi.at(0).toInt(), 2);
        QCOMPARE(chiavi.at(1).toInt(), 3);
        // The keys are values ready to be bound in a deletion.
        db::Istruzione conta(QStringLiteral("SELECT COUNT(*) FROM Locali WHERE ID IN "));
        conta.AggiungiElenco(chiavi);
        QCOMPARE(db::LeggiNumero(lavoro, conta), 2.0);
        // A key part that the items do not have gives nothing.
        QVERIFY(ChiaviSelezionate(lista, n, 1).isEmpty());
        QCOMPARE(n, 0);

        // Values as read: numbers stay numbers.
        QCOMPARE(ValoreColonna(QStringLiteral("Area"), lista, 0).toDouble(), 12.5);
        QCOMPARE(ValoreColonna(QStringLiteral("descr"), lista, 2).toString(), QStringLiteral("Sala"));
        QCOMPARE(ValoreColonna(QStringLiteral("Nessuna"), lista, 0), QVariant());

        // Sorting by a number column goes by value (12,50 after 4,25), a second click reverses.
        const int area = lista.IndiceColonna(QStringLiteral("Area"));
        OrdinaLista(lista, area);
        QStringList ordine;
        for (int r = 0; r < lista.ContaElementi(); ++r)
            ordine << lista.Testo(r, area);
        QCOMPARE(ordine, (QStringList{"1,00", "4,25", "12,50", "30,00"}));
        OrdinaLista(lista, area);
        QCOMPARE(lista.Testo(0, area), QStringLiteral("30,00"));
        // The record keys follow their items.
        QCOMPARE(lista.ChiaviRecord(0).value(0).toInt(), 3);
        QCOMPARE(lista.TrovaChiave(QStringLiteral("L\\3")), 0);
    }

    void erroriDiRiempimento()
    {
        Lista lista;
        clsCtrl ctrl;
        QVERIFY_THROWS_EXCEPTION(ErroreRun, ctrl.RiempiLista(lista, QStringLiteral("SELECT * FROM Nessuna"), &lavoro,
                                                             QString(), QString(), 1));
        QVERIFY_THROWS_EXCEPTION(ErroreRun, ctrl.RiempiLista(lista, QStringLiteral("SELECT * FROM Zone"), nullptr,
                                                             QString(), QString(), 1));
        QCOMPARE(lista.ContaElementi(), 0);
        // Without a layout every field becomes a column.
        QCOMPARE(ctrl.RiempiLista(lista, QStringLiteral("SELECT Zona, Nome FROM Zone ORDER BY Zona"), &lavoro, QString(),
                                  QStringLiteral("Z>"), 0),
                 3);
        QCOMPARE(lista.ContaColonne(), 2);
        QCOMPARE(lista.Chiave(0), QStringLiteral("Z\\A%3EB%5CC"));
    }

    void stiliDellaVista()
    {
        Lista lista;
        lista.resize(300, 200);
        lista.AggiungiElemento(QStringLiteral("k"), QStringLiteral("Voce"));
        const QList<QPair<int, QListView::ViewMode>> icone = {{Lista::IconeGrandi, QListView::IconMode},
                                                              {Lista::IconePiccole, QListView::ListMode},
                                                              {Lista::Elenco, QListView::ListMode}};
        for (const auto& [vista, modo] : icone) {
            lista.ImpostaVista(vista);
            QCOMPARE(lista.VistaCorrente(), vista);
            QCOMPARE(lista.VistaAttiva(), static_cast<QAbstractItemView*>(lista.VistaIcone()));
            QCOMPARE(lista.VistaIcone()->viewMode(), modo);
        }
        QCOMPARE(lista.VistaIcone()->flow(), QListView::TopToBottom);
        lista.ImpostaVista(Lista::Dettagli);
        QCOMPARE(lista.VistaAttiva(), static_cast<QAbstractItemView*>(lista.VistaDettagli()));
        lista.ImpostaVista(7); // other values leave the style
        QCOMPARE(lista.VistaCorrente(), int(Lista::Dettagli));
        lista.ImpostaRigaIntera(true);
        QCOMPARE(lista.VistaDettagli()->selectionBehavior(), QAbstractItemView::SelectRows);
        lista.ImpostaLineeGriglia(true);
        QVERIFY(lista.VistaDettagli()->showGrid());
        lista.ImpostaLineeGriglia(false);
        QVERIFY(!lista.VistaDettagli()->showGrid());

        // The events the document answers.
        QSignalSpy tasti(&lista, &Lista::KeyDown);
        QSignalSpy doppio(&lista, &Lista::DblClick);
        QSignalSpy clic(&lista, &Lista::ItemClick);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        QTest::keyClick(lista.VistaDettagli(), Qt::Key_Delete);
        QCOMPARE(tasti.count(), 1);
        QCOMPARE(tasti.at(0).at(0).toInt(), 46);
        QCOMPARE(tasti.at(0).at(1).toInt(), 0);
        QTest::keyClick(lista.VistaDettagli(), Qt::Key_Insert, Qt::ShiftModifier);
        // (the Shift key itself comes first, code 16)
        QCOMPARE(tasti.last().at(0).toInt(), 45);
        QCOMPARE(tasti.last().at(1).toInt(), 1);
        const QRect r = lista.VistaDettagli()->visualRect(lista.VistaDettagli()->model()->index(0, 0));
        QTest::mouseClick(lista.VistaDettagli()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(lista.VistaDettagli()->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(doppio.count(), 1);
        QVERIFY(!clic.isEmpty());
        QCOMPARE(clic.first().at(0).toInt(), 0);
    }

    // The boxes of a list: a tick by the user (Space on the current item) is told, one set by
    // the program is not; a column's heading can be given again.
    void caselleEIntestazioni()
    {
        Lista lista;
        Colonna c;
        c.chiave = c.campo = c.titolo = QStringLiteral("Descrizione");
        c.larghezza = 200;
        lista.AggiungiColonna(c);
        lista.ImpostaCaselle(true);
        lista.AggiungiElemento(QStringLiteral("x1"), QStringLiteral("Piante"));
        lista.AggiungiElemento(QStringLiteral("x2"), QStringLiteral("Prospetti"));
        lista.ImpostaCaselle(true);
        QSignalSpy spunte(&lista, &Lista::ItemCheck);
        lista.ImpostaSpunta(0, true);
        QCOMPARE(spunte.count(), 0);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        lista.SelezionaElemento(1);
        lista.VistaDettagli()->setCurrentIndex(lista.VistaDettagli()->model()->index(1, 0));
        QTest::keyClick(lista.VistaDettagli(), Qt::Key_Space);
        QCOMPARE(spunte.count(), 1);
        QCOMPARE(spunte.first().at(0).toInt(), 1);
        QVERIFY(lista.Spuntato(1));
        lista.ImpostaTitoloColonna(lista.IndiceColonna(QStringLiteral("descrizione")), QStringLiteral("Allegato"));
        QCOMPARE(lista.InfoColonna(0).titolo, QStringLiteral("Allegato"));
        QCOMPARE(lista.VistaDettagli()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Allegato"));
    }

    // A description wider than its column laid out takes the room the list leaves empty at
    // its right, as much as its text needs; in a list with no room left the layout's width stays.
    void descrizioniNelloSpazioLibero()
    {
        Lista lista;
        Colonna codice;
        codice.chiave = codice.campo = codice.titolo = QStringLiteral("Codice");
        codice.larghezza = 60;
        Colonna descr;
        descr.chiave = descr.campo = descr.titolo = QStringLiteral("Descrizione");
        descr.larghezza = 80;
        Colonna u = codice;
        u.chiave = u.campo = u.titolo = QStringLiteral("U");
        lista.ImpostaColonne({codice, descr, u});
        QTableView* vista = lista.VistaDettagli();
        const int minime[] = {vista->columnWidth(0), vista->columnWidth(1), vista->columnWidth(2)};  // at least the headings'
        QVERIFY(minime[1] < 200);
        const QString lunga = QStringLiteral("Parete esterna in laterizio forato con isolamento a cappotto");
        const int riga = lista.AggiungiElemento(QStringLiteral("x1"), QStringLiteral("1"));
        lista.ImpostaCella(riga, 1, lunga, lunga);
        lista.resize(700, 200);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        const int serve = vista->fontMetrics().horizontalAdvance(lunga);
        QTRY_VERIFY2(vista->columnWidth(1) > serve, qPrintable(QString::number(vista->columnWidth(1))));
        QCOMPARE(vista->columnWidth(0), minime[0]);
        QCOMPARE(vista->columnWidth(2), minime[2]);
        // Narrowed: no room left, the widths of the layout.
        lista.resize(150, 200);
        QTRY_COMPARE(vista->columnWidth(1), minime[1]);
    }

    // A column laid out narrower than its heading shows the whole heading.
    void intestazioniIntere()
    {
        Lista lista;
        Colonna c;
        c.chiave = c.campo = QStringLiteral("U");
        c.titolo = QStringLiteral("Trasmittanza termica (W/m²K)");
        c.larghezza = 30;
        lista.AggiungiColonna(c);
        lista.AggiungiElemento(QStringLiteral("x1"), QStringLiteral("0,318"));
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        const QHeaderView* h = lista.VistaDettagli()->horizontalHeader();
        QVERIFY(lista.VistaDettagli()->columnWidth(0) > h->fontMetrics().horizontalAdvance(c.titolo));
    }

    // A layout whose first column is the hidden row key: the boxes stand in the first visible
    // column, where the user can see and tick them (in the hidden column no one could); a
    // tick set before the columns were laid out moves with the box.
    void caselleNellaPrimaColonnaVisibile()
    {
        Lista lista;
        Colonna id;
        id.chiave = id.campo = id.titolo = QStringLiteral("ID_ZONA");
        id.visibile = false;
        Colonna nr;
        nr.chiave = nr.campo = nr.titolo = QStringLiteral("Zona");
        nr.larghezza = 60;
        Colonna descr;
        descr.chiave = descr.campo = descr.titolo = QStringLiteral("Descrizione");
        descr.larghezza = 200;
        lista.AggiungiColonna(id);
        lista.AggiungiElemento(QStringLiteral("2"), QStringLiteral("2"));
        lista.ImpostaCaselle(true);
        lista.ImpostaSpunta(0, true);
        lista.AggiungiColonna(nr);
        lista.AggiungiColonna(descr);
        lista.ImpostaCella(0, 1, QStringLiteral("2"));
        lista.ImpostaCella(0, 2, QStringLiteral("Uffici"));
        QVERIFY(lista.Spuntato(0));
        lista.AggiungiElemento(QStringLiteral("3"), QStringLiteral("3"));
        lista.ImpostaCella(1, 1, QStringLiteral("3"));
        lista.ImpostaCella(1, 2, QStringLiteral("Negozio dell'angolo"));
        QVERIFY(!lista.Spuntato(1));
        const QAbstractItemModel* m = lista.VistaDettagli()->model();
        QVERIFY(!m->data(m->index(1, 0), Qt::CheckStateRole).isValid());
        QCOMPARE(m->data(m->index(1, 1), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        lista.resize(400, 200);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        QSignalSpy spunte(&lista, &Lista::ItemCheck);
        // The indicator is drawn at the left of the cell: a click there ticks the row.
        const QRect r = lista.VistaDettagli()->visualRect(m->index(1, 1));
        QVERIFY(r.isValid() && r.width() > 0);
        QTest::mouseClick(lista.VistaDettagli()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + r.height() / 2, r.center().y()));
        QVERIFY(lista.Spuntato(1));
        QCOMPARE(spunte.count(), 1);
        QCOMPARE(lista.RigheSpuntate(), (QList<int>{0, 1}));
    }

    // A list that cannot be read: an explicit load raises the error, a node opened by the
    // user reports it and stays to be read again.
    void erroreNelCaricareIFigli()
    {
        QCOMPARE(db::EseguiScript(config, QStringLiteral(
                     "INSERT INTO Node (Node, ObjType, ObjName, Caption) VALUES ('Y-Rotto', 'Tree', 'Rotto', 'Rotto');"
                     "INSERT INTO Tree VALUES ('-Root', 'Y-Rotto');"
                     "INSERT INTO Grid (Grid, Source, GridKeys) VALUES ('Rotto', 'Nessuna', 1);")),
                 QString());
        Albero albero;
        clsCtrl ctrl;
        ctrl.OnTreeViewConn = Connessione();
        QStringList errori;
        ctrl.OnErrore = [&errori](const ErroreRun& e) { errori << e.descrizione(); };
        ctrl.InizializzaAlbero(albero, QStringLiteral("Lavoro"), QStringLiteral("-Root"), config, QStringLiteral("Job"));
        QVERIFY_THROWS_EXCEPTION(ErroreRun, ctrl.CaricaFigliNodo(QStringLiteral("Y-Rotto"), config));
        albero.Nodo(QStringLiteral("Y-Rotto"))->setExpanded(true);
        QCOMPARE(errori.size(), 1);
        QVERIFY2(errori.first().contains(QLatin1String("Nessuna")), qPrintable(errori.first()));
        QVERIFY(!albero.FigliCaricati(QStringLiteral("Y-Rotto")));
        QCOMPARE(albero.Nodo(QStringLiteral("Y-Rotto"))->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    }
};

QTEST_MAIN(ListaQTest)
#include "ListaQTest.moc"
