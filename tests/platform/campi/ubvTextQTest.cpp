// The formatted edit field: typed numbers, the change event, the lookup list and its links.
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace bv;
using campi::ubvText;

class ubvTextQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    db::Database dati;

private slots:
    void initTestCase() {
        ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
        QVERIFY(dir.isValid());
        QCOMPARE(db::CreaDatabase(dati, dir.filePath("prova.db")), 0);
        QCOMPARE(db::EseguiScript(dati, QStringLiteral(
            "CREATE TABLE Pers (Codice TEXT(10), Qsen FLOAT, Qlat FLOAT, Descr TEXT(50));"
            "INSERT INTO Pers VALUES ('A', 70, 45, 'Seduto'), ('B', 80, 60, 'In piedi'), ('C', 100, 150, 'Lavoro');"
            "CREATE TABLE GridCols (Grid TEXT(255), Pos SMALLINT, Layout TEXT(255), Campo TEXT(255), Formato TEXT(50),"
            " Larghezza SMALLINT, Visibile SMALLINT, Caption TEXT(255), Tipo TEXT(1), Attr1 TEXT, Attr2 TEXT, Attr3 TEXT, Attr4 TEXT);"
            "INSERT INTO GridCols VALUES ('Pers', 10, 'Pers', 'Pers.Codice', '', 5, 0, 'Cod', 'T', '', '', '', ''),"
            " ('Pers', 20, 'Pers', 'Descr', '', 20, 1, 'Attivita', 'T', '', '', '', '');")), QString());
    }

    // Numbers typed with the Italian comma or a point read the same; what the field cannot
    // hold is refused as it is typed.
    void typedNumbers_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QVariant>("valore");
        QTest::newRow("decimal comma") << 1 << "12,75" << QVariant(12.75);
        QTest::newRow("decimal point") << 1 << "12.75" << QVariant(12.75);
        QTest::newRow("negative decimal") << 1 << "-0,5" << QVariant(-0.5);
        QTest::newRow("letters refused") << 1 << "1a2" << QVariant(12.0);
        QTest::newRow("whole number") << 0 << "1234" << QVariant(qlonglong(1234));
        QTest::newRow("whole number takes no separator") << 0 << "1.234" << QVariant(qlonglong(1234));
        QTest::newRow("empty number is Null") << 0 << "" << QVariant();
        QTest::newRow("text as typed") << 2 << "Torino 1" << QVariant(QStringLiteral("Torino 1"));
        QTest::newRow("date") << 3 << "05/11/2024" << QVariant(QDate(2024, 11, 5));
    }
    void typedNumbers() {
        QFETCH(int, tipo);
        QFETCH(QString, digitato);
        QFETCH(QVariant, valore);
        ubvText t;
        t.setControltype(tipo);
        t.show();
        QTest::keyClicks(t.Editor(), digitato);
        if (!valore.isValid()) QVERIFY(t.Value().isNull());
        else if (tipo == 1) QCOMPARE(t.Value().toDouble(), valore.toDouble());
        else QCOMPARE(t.Value(), valore);
    }

    void valuesAreShownWithThePattern() {
        ubvText t;
        t.setControltype(ubvText::Decimale);
        t.setFormato("0.00");
        t.SetValue(2.675);
        QCOMPARE(t.Text(), QStringLiteral("2,68")); // half away from zero, Italian comma
        t.SetValue(QVariant());
        QCOMPARE(t.Text(), QString());
        t.setControltype(ubvText::Intero);
        t.setFormato(QString());
        t.SetValue(20.5);
        QCOMPARE(t.Text(), QStringLiteral("21"));
    }

    void changeIsRaisedForUserAndCode() {
        ubvText t;
        t.show();
        QSignalSpy cambiato(&t, &ubvText::Cambiato);
        t.SetValue("abc");
        QCOMPARE(cambiato.count(), 1);
        QTest::keyClick(t.Editor(), Qt::Key_D);
        QCOMPARE(cambiato.count(), 2);
    }

    void upperCaseMaxLengthAndLock() {
        ubvText t;
        t.setMaiuscolo(true);
        t.setMaxlength(2);
        t.show();
        QTest::keyClicks(t.Editor(), "tor");
        QCOMPARE(t.Text(), QStringLiteral("TO"));
        t.setLocked(true);
        QTest::keyClick(t.Editor(), Qt::Key_Backspace);
        QCOMPARE(t.Text(), QStringLiteral("TO"));
        QVERIFY(!t.ApriLista()); // a locked field opens no list
        t.setBackcolor(0x80C0FF);
        QCOMPARE(t.Editor()->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0x80));
    }

    // The list reads its query when it opens, after PrimaDellaLista, which may change it;
    // choosing a row sets the field and its linked fields, then raises Scelto.
    void listChoiceFillsLinkedFields() {
        ubvText sens, lat;
        sens.setControltype(ubvText::Intero);
        lat.setControltype(ubvText::Intero);
        sens.ImpostaLista("Pers", &dati, "SELECT Qsen, Qlat FROM Pers ORDER BY Codice", nullptr, 0, &dati);
        sens.CollegaCampo("Qlat", &lat);
        sens.show();
        QSignalSpy prima(&sens, &ubvText::PrimaDellaLista);
        QSignalSpy scelto(&sens, &ubvText::Scelto);
        connect(&sens, &ubvText::PrimaDellaLista, this, [&] {
            sens.setListaSql("SELECT Qsen, Qlat FROM Pers WHERE Codice <> 'A' ORDER BY Codice");
        });
        bool daRiga = false;
        connect(&lat, &ubvText::Cambiato, this, [&] { daRiga = sens.ApplicandoRiga(); });
        QVERIFY(sens.ApriLista());
        QCOMPARE(prima.count(), 1);
        QCOMPARE(sens.ContaRighe(), 2);
        QTest::keyClick(sens.TabellaLista(), Qt::Key_Down);
        QTest::keyClick(sens.TabellaLista(), Qt::Key_Return);
        QCOMPARE(scelto.count(), 1);
        QVERIFY(!sens.ListaAperta());
        QCOMPARE(sens.Value().toInt(), 100);
        QCOMPARE(lat.Value().toInt(), 150);
        QVERIFY(daRiga); // the linked field changed while the row was applied
        QVERIFY(!sens.ApplicandoRiga());
    }

    // The same query can serve two fields that take different columns as their value.
    void valueColumnAndLimits() {
        ubvText lat, sens;
        lat.ImpostaLista("", &dati, "SELECT Qsen, Qlat FROM Pers ORDER BY Codice");
        lat.setColonnaValore("Qlat");
        lat.CollegaCampo("Qsen", &sens);
        QCOMPARE(lat.AggiornaLista("SELECT Qsen, Qlat FROM Pers WHERE Codice='B'"), 1);
        QCOMPARE(lat.Text(), QStringLiteral("60"));
        QCOMPARE(sens.Text(), QStringLiteral("80"));
        lat.setControltype(ubvText::Decimale);
        lat.ImpostaLimiti(1, 5);
        QCOMPARE(lat.ControllaLimiti(), QStringLiteral("Valore non valido: inserire un numero tra 1 e 5"));
        lat.SetText("4,99");
        QCOMPARE(lat.ControllaLimiti(), QString());
        lat.SetText("");
        QCOMPARE(lat.ControllaLimiti(), QString());
    }

    void layoutGivesTheColumns() {
        ubvText t;
        t.ImpostaLista("Pers", &dati, "SELECT Codice, Descr, Qsen FROM Pers", nullptr, 0, &dati);
        t.show();
        QVERIFY(t.ApriLista());
        QTableWidget* tab = t.TabellaLista();
        QCOMPARE(tab->columnCount(), 2);
        QVERIFY(tab->isColumnHidden(0));
        QCOMPARE(tab->horizontalHeaderItem(1)->text(), QStringLiteral("Attivita"));
        QCOMPARE(tab->item(2, 1)->text(), QStringLiteral("Lavoro"));
        QTest::keyClick(tab, Qt::Key_Escape);
        QVERIFY(!t.ListaAperta());
        QCOMPARE(t.Text(), QString()); // Escape chooses nothing
    }

    void refreshWithOneRowTakesItWithoutChoice() {
        ubvText cod, descr;
        cod.ImpostaLista("", &dati, "SELECT Codice, Descr FROM Pers");
        cod.CollegaCampo("Descr", &descr);
        QSignalSpy scelto(&cod, &ubvText::Scelto);
        QCOMPARE(cod.AggiornaLista("SELECT Codice, Descr FROM Pers WHERE Codice=?", {"B"}), 1);
        QCOMPARE(cod.Text(), QStringLiteral("B"));
        QCOMPARE(descr.Text(), QStringLiteral("In piedi"));
        QCOMPARE(scelto.count(), 0);
        // Several rows, or none, change nothing.
        QCOMPARE(cod.AggiornaLista("SELECT Codice, Descr FROM Pers"), 3);
        QCOMPARE(cod.AggiornaLista("SELECT Codice, Descr FROM Pers WHERE Codice='Z'"), 0);
        QCOMPARE(cod.Text(), QStringLiteral("B"));
        // A query that fails gives an empty list, not an error.
        QCOMPARE(cod.AggiornaLista("SELECT Nessuno FROM Pers"), 0);
    }

    void commandButtonAndEnter() {
        ubvText t;
        t.MostraPulsante(true);
        t.show();
        QSignalSpy comando(&t, &ubvText::Comando);
        QTest::mouseClick(t.PulsanteComando(), Qt::LeftButton);
        QCOMPARE(comando.count(), 1);
        bool visto = false;
        connect(&t, &ubvText::Invio, this, [&](bool& gestito) { visto = gestito = true; });
        QTest::keyClick(t.Editor(), Qt::Key_Return);
        QVERIFY(visto);
    }
};

QTEST_MAIN(ubvTextQTest)
#include "ubvTextQTest.moc"
