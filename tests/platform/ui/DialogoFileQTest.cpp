// The file and folder dialogs of the programs, on a screen of 1366 x 768, as the programs set up
// their language: Qt's Italian headings and buttons, sizes and dates written as in Italy, and
// every heading and every name of the list shown whole at the size the dialog opens. Without
// Qt's translation the dialog still opens, in English.

#include "app/TraduzioniQt.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/DialogoFile.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "platform/ui/forms/UiQt.h"

#include "common/IntestazioniTagliate.h"
#include "common/Modale.h"
#include "common/SchermoProva.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QLibraryInfo>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace bv;

namespace {

enum class Modo { Apri, Salva, Cartella };

// The names in the folder the dialogs open on: jobs and printouts named as users name them.
const QString kCartellaLavori = QStringLiteral("Archivi del progetto condominio Garibaldi");
const QString kVilletta = QStringLiteral("Esempio villetta bifamiliare 2024.e01");
const QString kCondominio = QStringLiteral("Ristrutturazione condominio via Garibaldi 12.e01");
const QString kRelazione = QStringLiteral("Relazione tecnica villetta bifamiliare.rtf");

// Every file is 1536 bytes (1.5 KiB) and was last changed on 5 March 2024 at 14:07.
constexpr int kByte = 1536;
const QDateTime kModifica(QDate(2024, 3, 5), QTime(14, 7));

// What the dialog showed once its folder was read.
struct Visto {
    bool aperto = false;
    QStringList intestazioni;
    QMap<QString, QStringList> righe; // name -> the texts of its columns
    QStringList intestazioniTagliate;
    QStringList nomiTagliati;
    int lunghezzaColonne = 0;
    int larghezzaElenco = 0;
    int larghezzaDialogo = 0;
    QString titolo;
    QString accetta;
    QStringList etichette;
};

// The item delegate's own option filling, for the text rectangle the list draws a name in.
struct Delegato : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};

// The names of a list that do not fit the rectangle their text is drawn in.
QStringList NomiTagliati(const QAbstractItemView* elenco) {
    QStringList tagliati;
    const QAbstractItemModel* modello = elenco->model();
    const QModelIndex radice = elenco->rootIndex();
    const int margine = elenco->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, elenco) + 1;
    const int icona = elenco->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, elenco);
    Delegato delegato;
    for (int r = 0; r < modello->rowCount(radice); ++r) {
        const QModelIndex indice = modello->index(r, 0, radice);
        QStyleOptionViewItem opzione;
        opzione.initFrom(elenco->viewport());
        opzione.font = elenco->font();
        opzione.fontMetrics = QFontMetrics(opzione.font);
        opzione.decorationSize = elenco->iconSize().isValid() ? elenco->iconSize() : QSize(icona, icona);
        opzione.rect = elenco->visualRect(indice);
        delegato.initStyleOption(&opzione, indice);
        // The part of the text's rectangle the list shows without scrolling.
        const QRect testo = elenco->style()->subElementRect(QStyle::SE_ItemViewItemText, &opzione, elenco) &
                            QRect(QPoint(0, 0), elenco->viewport()->size()).adjusted(0, -opzione.rect.height(), 0, opzione.rect.height());
        const int serve = opzione.fontMetrics.horizontalAdvance(opzione.text);
        if (serve > testo.width() - 2 * margine)
            tagliati << QStringLiteral("%1 \"%2\" %3 < %4").arg(elenco->objectName(), opzione.text).arg(testo.width() - 2 * margine).arg(serve);
    }
    return tagliati;
}

// Opens the dialog as the programs do and records it once the names are listed.
Visto Guarda(Modo modo, ui::OpzioniDialogo opzioni, const QStringList& nomiAttesi) {
    Visto visto;
    test::QuandoModale([&visto, nomiAttesi](QWidget* w) {
        QPointer<QFileDialog> dialogo = qobject_cast<QFileDialog*>(w);
        if (!dialogo) return;
        visto.aperto = true;
        auto* elenco = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
        auto elencati = [&] {
            QStringList nomi;
            if (!elenco || !elenco->model()) return nomi;
            for (int r = 0; r < elenco->model()->rowCount(elenco->rootIndex()); ++r)
                nomi << elenco->model()->index(r, 0, elenco->rootIndex()).data().toString();
            return nomi;
        };
        QDeadlineTimer scadenza(5000);
        while (!scadenza.hasExpired()) {
            const QStringList nomi = elencati();
            if (std::all_of(nomiAttesi.begin(), nomiAttesi.end(), [&](const QString& n) { return nomi.contains(n); })) break;
            QTest::qWait(20);
        }
        QTest::qWait(100); // the list settles once its folder is read
        if (!dialogo) return;
        if (elenco && elenco->isVisible()) {
            const QHeaderView* testata = elenco->header();
            for (int c = 0; c < testata->count(); ++c) visto.intestazioni << elenco->model()->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < elenco->model()->rowCount(elenco->rootIndex()); ++r) {
                QStringList colonne;
                for (int c = 0; c < testata->count(); ++c) colonne << elenco->model()->index(r, c, elenco->rootIndex()).data().toString();
                visto.righe.insert(colonne.value(0), colonne);
            }
            visto.nomiTagliati = NomiTagliati(elenco);
            if (const auto* posti = dialogo->findChild<QAbstractItemView*>(QStringLiteral("sidebar")))
                visto.nomiTagliati += NomiTagliati(posti);
            visto.lunghezzaColonne = testata->length();
            visto.larghezzaElenco = elenco->viewport()->width();
        }
        visto.intestazioniTagliate = test::IntestazioniTagliate(dialogo);
        visto.larghezzaDialogo = dialogo->frameGeometry().width();
        visto.titolo = dialogo->windowTitle();
        if (auto* pulsanti = dialogo->findChild<QDialogButtonBox*>())
            for (QAbstractButton* b : pulsanti->buttons())
                if (pulsanti->buttonRole(b) == QDialogButtonBox::AcceptRole) visto.accetta = b->text();
        for (const QLabel* l : dialogo->findChildren<QLabel*>()) visto.etichette << l->text();
        dialogo->reject();
    });
    switch (modo) {
    case Modo::Apri: ui::DialogoApri(opzioni); break;
    case Modo::Salva: ui::DialogoSalva(opzioni); break;
    case Modo::Cartella: ui::ScegliCartella(opzioni.titolo, opzioni.cartella); break;
    }
    return visto;
}

QString Qt_(const char* contesto, const char* testo, const char* nota = nullptr) {
    return QCoreApplication::translate(contesto, testo, nota);
}

} // namespace

class DialogoFileQTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_cartella;
    Applicazione m_app;
    ui::UiQt m_interfaccia;

private slots:
    void initTestCase() {
        QVERIFY(m_cartella.isValid());
        m_app.Interfaccia = &m_interfaccia;
        QVERIFY(QDir(m_cartella.path()).mkdir(kCartellaLavori));
        for (const QString& nome : {kVilletta, kCondominio, kRelazione}) {
            QFile f(m_cartella.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(QByteArray(kByte, 'x')), qint64(kByte));
            f.close(); // the date is set once the writing is over
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.setFileTime(kModifica, QFileDevice::FileModificationTime));
        }
    }

    // Without Qt's translation (a folder that has none) the programs start all the same and
    // the dialog opens, in Qt's English. Run first: no translation is installed yet.
    void senzaTraduzioneIlDialogoSiApreInInglese() {
        QTemporaryDir vuota;
        QVERIFY(vuota.isValid());
        QVERIFY(!ImpostaItaliano(vuota.path()));
        ui::OpzioniDialogo o;
        o.titolo = QStringLiteral("Apri lavoro");
        o.cartella = m_cartella.path();
        o.filtro = QStringLiteral("Lavoro BV410 (*.e01)|*.e01");
        const Visto visto = Guarda(Modo::Apri, o, {kVilletta});
        QVERIFY(visto.aperto);
        QCOMPARE(visto.intestazioni.value(0), QStringLiteral("Name"));
    }

    void ilDialogoParlaItalianoEMostraTuttoIntero_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("nomi");
        QTest::addColumn<QString>("accetta"); // Qt's English text of the accept button

        const QStringList lavori{kCartellaLavori, kVilletta, kCondominio};
        const QStringList stampe{kCartellaLavori, kRelazione};
        QTest::newRow("apri lavoro") << int(Modo::Apri) << QStringLiteral("Apri lavoro")
                                     << QStringLiteral("Lavoro BV410 (*.e01)|*.e01") << lavori << QStringLiteral("&Open");
        QTest::newRow("salva lavoro con nome") << int(Modo::Salva) << QStringLiteral("Salva lavoro con nome")
                                               << QStringLiteral("Lavoro BV410 (*.e01)|*.e01") << lavori << QStringLiteral("&Save");
        QTest::newRow("stampa su file RTF") << int(Modo::Salva) << QStringLiteral("Stampa su file RTF")
                                            << QStringLiteral("File di stampa (*.rtf)|*.rtf|Tutti i file (*.*)|*.*") << stampe
                                            << QStringLiteral("&Save");
        QTest::newRow("stampa archivi") << int(Modo::Salva) << QStringLiteral("Stampa archivi")
                                        << QStringLiteral("Documento RTF (*.rtf)|*.rtf") << stampe << QStringLiteral("&Save");
        QTest::newRow("cartella dei lavori") << int(Modo::Cartella)
                                             << QStringLiteral("Selezionare il percorso per \r\nla cartella predefinita dei lavori")
                                             << QString() << QStringList{kCartellaLavori} << QStringLiteral("&Choose");
    }

    void ilDialogoParlaItalianoEMostraTuttoIntero() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm")))
            QSKIP("Qt's Italian translation is not installed (Debian package qt6-translations-l10n)");
        QVERIFY(ImpostaItaliano());
        QFETCH(int, modo);
        QFETCH(QString, titolo);
        QFETCH(QString, filtro);
        QFETCH(QStringList, nomi);
        QFETCH(QString, accetta);

        ui::OpzioniDialogo o;
        o.titolo = titolo;
        o.cartella = m_cartella.path();
        o.filtro = filtro;
        o.indiceFiltro = 1;
        const Visto visto = Guarda(static_cast<Modo>(modo), o, nomi);
        QVERIFY(visto.aperto);
        // The title bar shows a prompt of two lines on one.
        QCOMPARE(visto.titolo, QString(titolo).replace(QStringLiteral(" \r\n"), QStringLiteral(" ")));

        // Qt's own Italian words, read from its translation.
        const QStringList intestazioni{Qt_("QFileSystemModel", "Name"), Qt_("QFileSystemModel", "Size"),
                                       Qt_("QFileSystemModel", "Type", "All other platforms"),
                                       Qt_("QFileSystemModel", "Date Modified")};
        const QStringList inglese{QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"), QStringLiteral("Date Modified")};
        for (int c = 0; c < intestazioni.size(); ++c) QVERIFY2(intestazioni[c] != inglese[c], qPrintable(inglese[c]));
        QCOMPARE(visto.intestazioni, intestazioni);
        QVERIFY(Qt_("QFileDialog", accetta.toLatin1().constData()) != accetta);
        QCOMPARE(visto.accetta, Qt_("QFileDialog", accetta.toLatin1().constData()));
        QVERIFY2(visto.etichette.contains(Qt_("QFileDialog", "Look in:")), qPrintable(visto.etichette.join(QStringLiteral(" | "))));

        // A folder is named in Italian; a file's size and date are written as in Italy:
        // 1536 bytes are 1,50 KiB, and 5 March 2024 at 14:07 is 05/03/24 14:07.
        for (const QString& nome : nomi) QVERIFY2(visto.righe.contains(nome), qPrintable(nome));
        const QString cartella = Qt_("QFileDialog", "Folder");
        QVERIFY(cartella != QStringLiteral("Folder"));
        QCOMPARE(visto.righe.value(kCartellaLavori).value(2), cartella);
        for (const QString& nome : nomi) {
            if (nome == kCartellaLavori) continue;
            QCOMPARE(visto.righe.value(nome).value(1), QStringLiteral("1,50 KiB"));
            QCOMPARE(visto.righe.value(nome).value(3), QStringLiteral("05/03/24 14:07"));
        }

        // Every heading and every name whole (of the list and of the places at its left), all
        // the columns within the list, the dialog within the screen.
        QVERIFY2(visto.intestazioniTagliate.isEmpty(), qPrintable(visto.intestazioniTagliate.join(QStringLiteral("; "))));
        QVERIFY2(visto.nomiTagliati.isEmpty(), qPrintable(visto.nomiTagliati.join(QStringLiteral("; "))));
        QVERIFY2(visto.lunghezzaColonne <= visto.larghezzaElenco,
                 qPrintable(QStringLiteral("%1 > %2").arg(visto.lunghezzaColonne).arg(visto.larghezzaElenco)));
        QVERIFY(visto.larghezzaDialogo <= 1366);
    }

    // F1 in the dialog opens the program's help once, as in every window, with the focus in
    // the name field, in the file list or in the places: Qt's field and list take every key
    // and kept F1 to themselves. (The help's filter stays installed: it answers F1 alone.)
    void f1NelDialogoApreLaGuida() {
        QTemporaryDir guida;
        QVERIFY(guida.isValid());
        QVERIFY(QDir(guida.path()).mkpath(QStringLiteral("Bv410")));
        QFile indice(guida.filePath(QStringLiteral("Bv410/index.htm")));
        QVERIFY(indice.open(QIODevice::WriteOnly));
        indice.close();
        ui::UiScriptata scriptata;
        m_app.Interfaccia = &scriptata;
        struct Ripristina {
            Applicazione& app;
            ui::InterfacciaUtente* interfaccia;
            ~Ripristina() { app.Interfaccia = interfaccia; }
        } ripristina{m_app, &m_interfaccia};
        ui::InstallaGuidaFinestre([&guida] { return guida.filePath(QStringLiteral("Bv410.chm")); });
        auto dialogo = ui::CreaDialogoFile(nullptr, QStringLiteral("Apri lavoro"));
        dialogo->setDirectory(m_cartella.path());
        dialogo->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialogo.get()));
        dialogo->activateWindow();
        for (const char* nome : {"fileNameEdit", "treeView", "sidebar"}) {
            auto* controllo = dialogo->findChild<QWidget*>(QString::fromLatin1(nome));
            QVERIFY2(controllo && controllo->isVisible(), nome);
            controllo->setFocus();
            scriptata.pulisci();
            QTest::keyClick(controllo, Qt::Key_F1);
            const auto guide = scriptata.eventi(ui::EventoUi::Guida);
            QVERIFY2(guide.size() == 1, qPrintable(QString::fromLatin1(nome) + QStringLiteral(": %1").arg(guide.size())));
            QCOMPARE(guide[0].testo, guida.filePath(QStringLiteral("Bv410.chm")));
            QVERIFY2(scriptata.messaggi().isEmpty(), qPrintable(scriptata.messaggi().join(QLatin1Char('|'))));
            QVERIFY(dialogo->isVisible());
        }
        dialogo->reject();
    }

    // The choice made in the dialog is what the programs get back: the file opened, the name
    // saved under, the folder chosen.
    void ilDialogoRestituisceLaScelta_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("proposto"); // the name the dialog proposes
        QTest::addColumn<QString>("scelto");   // the name the user picks, empty to take the proposed one
        QTest::newRow("apri lavoro") << int(Modo::Apri) << QStringLiteral("Lavoro BV410 (*.e01)|*.e01") << QString() << kCondominio;
        QTest::newRow("stampa su file RTF") << int(Modo::Salva) << QStringLiteral("File di stampa (*.rtf)|*.rtf|Tutti i file (*.*)|*.*")
                                            << QStringLiteral("Stampa della villetta.rtf") << QString();
        QTest::newRow("cartella dei lavori") << int(Modo::Cartella) << QString() << QString() << kCartellaLavori;
    }

    void ilDialogoRestituisceLaScelta() {
        QFETCH(int, modo);
        QFETCH(QString, filtro);
        QFETCH(QString, proposto);
        QFETCH(QString, scelto);
        test::QuandoModale([scelto](QWidget* w) {
            auto* dialogo = qobject_cast<QFileDialog*>(w);
            if (!dialogo) return;
            QTest::qWait(200);
            auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (nome && !scelto.isEmpty()) nome->setText(scelto);
            QMetaObject::invokeMethod(dialogo, "accept"); // the Open, Save or Choose button
        });
        ui::OpzioniDialogo o;
        o.titolo = QStringLiteral("Scelta");
        o.cartella = m_cartella.path();
        o.filtro = filtro;
        o.indiceFiltro = 1;
        if (!proposto.isEmpty()) o.nomeFile = m_cartella.filePath(proposto);
        QString ottenuto;
        switch (static_cast<Modo>(modo)) {
        case Modo::Apri: ottenuto = ui::DialogoApri(o); break;
        case Modo::Salva: ottenuto = ui::DialogoSalva(o); break;
        case Modo::Cartella: ottenuto = ui::ScegliCartella(o.titolo, o.cartella); break;
        }
        QCOMPARE(ottenuto, QDir::toNativeSeparators(m_cartella.filePath(scelto.isEmpty() ? proposto : scelto)));
    }

    // Saving over a file that exists asks first, in the program's own box with its whole title;
    // No goes back to the dialog, where another name is chosen; the file asked about is untouched.
    void salvareSuUnFileCheEsisteChiedePrima() {
        QString domanda, titolo;
        bool titoloIntero = false;
        int dialoghi = 0;
        std::function<void(QWidget*)> rispondi = [&](QWidget* w) {
            if (auto* dialogo = qobject_cast<QFileDialog*>(w)) {
                QTest::qWait(100);
                if (++dialoghi == 2)
                    if (auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                        nome->setText(QStringLiteral("Villetta rivista.e01"));
                test::QuandoModale(rispondi);
                QMetaObject::invokeMethod(dialogo, "accept");
            } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                domanda = box->text();
                titolo = box->windowTitle();
                titoloIntero = box->width() >= box->fontMetrics().horizontalAdvance(titolo);
                test::QuandoModale(rispondi);
                box->button(QMessageBox::No)->click();
            }
        };
        test::QuandoModale(rispondi);
        ui::OpzioniDialogo o;
        o.titolo = QStringLiteral("Salva lavoro con nome");
        o.cartella = m_cartella.path();
        o.filtro = QStringLiteral("Lavoro BV410 (*.e01)|*.e01");
        o.nomeFile = m_cartella.filePath(kVilletta);
        const QString ottenuto = ui::DialogoSalva(o);
        QCOMPARE(dialoghi, 2);
        QCOMPARE(domanda, QStringLiteral("Il file\r\n") + QDir::toNativeSeparators(m_cartella.filePath(kVilletta)) +
                              QStringLiteral("\r\nesiste già. Sostituirlo ?"));
        QCOMPARE(titolo, ui::TitoloApp());
        QVERIFY(titoloIntero);
        QCOMPARE(ottenuto, QDir::toNativeSeparators(m_cartella.filePath(QStringLiteral("Villetta rivista.e01"))));
        QCOMPARE(QFileInfo(m_cartella.filePath(kVilletta)).size(), qint64(kByte));
    }
};

// The offscreen platform with one screen of 1366 x 768; Qt's settings (where the dialog keeps
// its columns from one time to the next) in a folder of the test's own, and a home folder
// named as a user's may be (the dialog lists it among its places).
int main(int argc, char** argv) {
    QTemporaryDir impostazioni;
    const QString casa = impostazioni.filePath(QStringLiteral("Studio tecnico ing. Mario Rossi"));
    if (!QDir().mkpath(casa)) return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(impostazioni.path()));
    qputenv("HOME", QFile::encodeName(casa));
    return EseguiSuSchermo<DialogoFileQTest>(1366, 768, argc, argv);
}

#include "DialogoFileQTest.moc"
