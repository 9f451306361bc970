// The formatted edit field: typed numbers, the change event, the lookup list and its links.
#include "platform/campi/ubvText.h"
#include "platform/campi/ControlloCampi.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/ui/UiScriptata.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace bv;
using campi::ubvText;

namespace {

// A window as the data windows build them: a caption and a field on each row, and a button.
// The window writes back every field's number at each change, as the climate window does
// with its computed values.
struct Finestra {
    QWidget w;
    ubvText* campo[2];
    QPushButton* ok;
    int scritture = 0;
    Finestra(int tipo, const QString& formato) {
        auto* g = new QGridLayout(&w);
        const char* nomi[2] = {"Temperatura interna", "Ricambio d'aria"};
        for (int i = 0; i < 2; ++i) {
            campo[i] = new ubvText(&w);
            campo[i]->setControltype(tipo);
            campo[i]->setFormato(formato);
            g->addWidget(new QLabel(QString::fromUtf8(nomi[i]), &w), i, 0);
            g->addWidget(campo[i], i, 1);
            g->addWidget(new QLabel(QStringLiteral("°C"), &w), i, 2);
            ubvText* t = campo[i];
            QObject::connect(t, &ubvText::Cambiato, &w, [this, t] {
                ++scritture;
                t->SetValue(t->Text().trimmed().isEmpty() ? QVariant() : QVariant(t->Numero()));
            });
        }
        ok = new QPushButton(QStringLiteral("OK"), &w);
        g->addWidget(ok, 2, 1);
        w.show();
        w.activateWindow();
    }
    bool attiva() { return QTest::qWaitForWindowActive(&w); }
};

} // namespace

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

    // Numbers typed with the Italian comma or a point read the same.
    void typedNumbers_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QVariant>("valore");
        QTest::newRow("decimal comma") << 1 << "12,75" << QVariant(12.75);
        QTest::newRow("decimal point") << 1 << "12.75" << QVariant(12.75);
        QTest::newRow("negative decimal") << 1 << "-0,5" << QVariant(-0.5);
        QTest::newRow("exponent") << 1 << "1,5E3" << QVariant(1500.0);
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

    // Typing is never rewritten, even by a window that writes each field's value back at
    // every change; leaving the field for the next one shows it with the pattern, and the
    // value stays the one typed (",25" shown "0,3" is 0.25).
    void typingStaysAsTypedAndLeavingFormats_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("uscita");
        QTest::addColumn<double>("valore");
        QTest::newRow("negative") << 1 << "0.0" << "-5" << "-5,0" << -5.0;
        QTest::newRow("two digits") << 1 << "0.0" << "32" << "32,0" << 32.0;
        QTest::newRow("decimal point typed") << 1 << "0.00" << "1.5" << "1,50" << 1.5;
        QTest::newRow("comma first") << 1 << "0.0" << ",25" << "0,3" << 0.25; // shown half away from zero
        QTest::newRow("rounded to the pattern") << 1 << "0" << "20,4" << "20" << 20.4;
        QTest::newRow("no pattern") << 1 << "" << "-0.5" << "-0,5" << -0.5;
        QTest::newRow("whole number, thousands") << 0 << "" << "1.234" << "1234" << 1234.0;
    }
    void typingStaysAsTypedAndLeavingFormats() {
        QFETCH(int, tipo);
        QFETCH(QString, formato);
        QFETCH(QString, digitato);
        QFETCH(QString, uscita);
        QFETCH(double, valore);
        ui::UiScriptata ui;
        Finestra f(tipo, formato);
        QVERIFY(f.attiva());
        f.campo[0]->setFocus();
        QString finora;
        for (const QChar c : digitato) {
            QTest::keyClicks(f.campo[0]->Editor(), QString(c));
            finora += c;
            QCOMPARE(f.campo[0]->Text(), finora); // keystroke by keystroke, as typed
        }
        QVERIFY(f.scritture >= digitato.size()); // the window did write back each time
        QTest::keyClick(f.campo[0]->Editor(), Qt::Key_Tab);
        QCOMPARE(f.campo[1]->Editor()->hasFocus(), true);
        QCOMPARE(f.campo[0]->Text(), uscita);
        QCOMPARE(f.campo[0]->Numero(), valore);
        QVERIFY(ui.messaggi().isEmpty());
    }

    // A value set by code is shown with the pattern at once, also in the field with the
    // focus; a different value set while the user types replaces the typing.
    void valueSetByCodeIsFormattedAtOnce() {
        ui::UiScriptata ui;
        Finestra f(ubvText::Decimale, "0.0");
        QVERIFY(f.attiva());
        f.campo[0]->setFocus();
        f.campo[0]->SetValue(-5);
        QCOMPARE(f.campo[0]->Text(), QStringLiteral("-5,0"));
        QTest::keyClicks(f.campo[0]->Editor(), "1");
        QCOMPARE(f.campo[0]->Text(), QStringLiteral("-5,01"));
        QVERIFY(f.campo[0]->InDigitazione());
        f.campo[0]->SetValue(7);
        QCOMPARE(f.campo[0]->Text(), QStringLiteral("7,0"));
        QVERIFY(!f.campo[0]->InDigitazione());
    }

    // What is not a number is refused when the field is left for another field, with a
    // message naming the field; the text stays for the user to mend, and the window's check
    // finds the same field. Going to a button is not refused: the button's command decides.
    void notANumberIsRefusedWithItsName_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("words") << 1 << "venti" << "Valore non numerico per il campo \"Temperatura interna\"";
        QTest::newRow("unit typed") << 1 << "20 °C" << "Valore non numerico per il campo \"Temperatura interna\"";
        QTest::newRow("sign only") << 1 << "-" << "Valore non numerico per il campo \"Temperatura interna\"";
        QTest::newRow("two decimal commas") << 1 << "1,2,3" << "Valore non numerico per il campo \"Temperatura interna\"";
        QTest::newRow("thousands or decimals")
            << 1 << "1.234"
            << "Valore non chiaro per il campo \"Temperatura interna\": scrivere i decimali dopo \",\" e le migliaia senza separatore";
        QTest::newRow("decimals in a whole number") << 0 << "2,5" << "Il campo \"Temperatura interna\" accetta solo numeri interi";
    }
    void notANumberIsRefusedWithItsName() {
        QFETCH(int, tipo);
        QFETCH(QString, digitato);
        QFETCH(QString, messaggio);
        ui::UiScriptata ui;
        Finestra f(tipo, tipo == ubvText::Intero ? "0" : "0.0");
        QVERIFY(f.attiva());
        f.campo[0]->setFocus();
        QTest::keyClicks(f.campo[0]->Editor(), digitato);
        QCOMPARE(f.campo[0]->Text(), digitato);
        QSignalSpy uscite(f.campo[0], &ubvText::Uscita);
        QTest::keyClick(f.campo[0]->Editor(), Qt::Key_Tab);
        QTRY_COMPARE(ui.messaggi(), QStringList{messaggio});
        QCOMPARE(ui.eventi(ui::EventoUi::Messaggio).first().icona, QLatin1Char('!'));
        QTRY_VERIFY(f.campo[0]->Editor()->hasFocus()); // the exit is refused
        QCOMPARE(f.campo[0]->Text(), digitato);       // and the text is kept as typed
        QCOMPARE(uscite.count(), 0);

        // The window's check before saving sees the same field.
        ui.pulisci();
        f.ok->setFocus(); // a button: no refusal on the way
        QCoreApplication::processEvents();
        QVERIFY(ui.messaggi().isEmpty());
        QVERIFY(campi::CampiNonValidi(&f.w));
        QCOMPARE(ui.messaggi(), QStringList{messaggio});
        QVERIFY(f.campo[0]->Editor()->hasFocus());

        // Mended, the field is left and formatted, and nothing is wrong any more.
        ui.pulisci();
        f.campo[0]->Editor()->selectAll();
        QTest::keyClicks(f.campo[0]->Editor(), "20");
        QTest::keyClick(f.campo[0]->Editor(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(f.campo[0]->Text(), tipo == ubvText::Intero ? QStringLiteral("20") : QStringLiteral("20,0"));
        QVERIFY(!campi::CampiNonValidi(&f.w));
        QVERIFY(ui.messaggi().isEmpty());
    }

    // A word typed on one page of a tabbed window, then that page left (and disabled, as
    // windows do with the pages not shown): the window's check still finds it and brings its
    // page forward. A field filled by the program and disabled is not looked at.
    void fieldOnAnotherPageIsFound() {
        ui::UiScriptata ui;
        QTabWidget schede;
        auto* pagina1 = new QWidget;
        auto* pagina2 = new QWidget;
        auto* g = new QGridLayout(pagina1);
        auto* t = new ubvText(pagina1);
        t->setControltype(ubvText::Decimale);
        g->addWidget(new QLabel(QStringLiteral("Spessore"), pagina1), 0, 0);
        g->addWidget(t, 0, 1);
        auto* codice = new ubvText(pagina2);
        codice->setControltype(ubvText::Decimale);
        codice->SetText(QStringLiteral("n.d."));
        codice->setEnabled(false);
        schede.addTab(pagina1, QStringLiteral("Dati"));
        schede.addTab(pagina2, QStringLiteral("Risultati"));
        schede.show();
        QTest::keyClicks(t->Editor(), "dieci");
        schede.setCurrentIndex(1);
        pagina1->setEnabled(false);
        QVERIFY(campi::CampiNonValidi(&schede));
        QCOMPARE(ui.messaggi(), QStringList{"Valore non numerico per il campo \"Spessore\""});
        QCOMPARE(schede.currentIndex(), 0);

        ui.pulisci();
        pagina1->setEnabled(true);
        t->SetValue(10); // the program's value: nothing typed any more
        pagina1->setEnabled(false);
        QVERIFY(!campi::CampiNonValidi(&schede));
        QVERIFY(ui.messaggi().isEmpty());
    }

    // A plain line edit made a number field follows the same rule.
    void plainLineEditJoinsTheRule() {
        ui::UiScriptata ui;
        QWidget w;
        auto* g = new QGridLayout(&w);
        auto* e = new QLineEdit(&w);
        auto* altro = new QLineEdit(&w);
        g->addWidget(new QLabel(QStringLiteral("Coefficiente di &sicurezza:"), &w), 0, 0);
        g->addWidget(e, 0, 1);
        g->addWidget(altro, 1, 1);
        campi::ImpostaCampoNumerico(e);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        e->setFocus();
        QTest::keyClicks(e, "uno");
        QTest::keyClick(e, Qt::Key_Tab);
        QTRY_COMPARE(ui.messaggi(), QStringList{"Valore non numerico per il campo \"Coefficiente di sicurezza\""});
        QTRY_VERIFY(e->hasFocus());
        e->setText(QStringLiteral("1,15"));
        QVERIFY(!campi::CampiNonValidi(&w));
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
