// The certifier of the regional pages, on the job made from the master as the install ships
// it: the Emilia-Romagna 2008 page 11 and 2010 page 10 add one through their list's "Nuovo"
// (Insert), the Piemonte page 11 completes the row it keeps through "Funzioni" (its list
// offers only "Modifica"). The certifier, a surname with an apostrophe typed into the
// professionals' editor, is saved, shown in the page's list and printed in the document of
// the rule, read back through LibreOffice.
#include "common/LetturaPdf.h"
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "report/forms/PagineEmilia.h"
#include "report/forms/PaginePiemonte.h"
#include "report/forms/frmRT_311.h"
#include "report/forms/frmSRTTecnico.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace bv;
using namespace bv::test;

namespace {

// Types the certifier into the professionals' editor as soon as it shows, then "OK"; the
// editor's caption goes into `titolo`.
void ScriviCertificatore(QString& titolo) {
    QuandoModale([&titolo](QWidget* w) {
        auto* e = dynamic_cast<frmSRTTecnico*>(w);
        if (!e) {
            w->close();
            return;
        }
        titolo = e->windowTitle();
        const QStringList valori{QStringLiteral("Ing."),      QStringLiteral("D'Annunzio"), QStringLiteral("Gabriella"),
                                 QStringLiteral("Ingegneri"), QStringLiteral("Pescara"),    QStringLiteral("1863")};
        for (int i = 0; i < valori.size(); ++i) {
            QLineEdit* campo = e->txtForm.value(i)->Editor();
            campo->clear();
            QTest::keyClicks(campo, valori.at(i));
        }
        e->cmdOK->click();
    });
}

int RigaCognome(const ctrl::Lista& l, const QString& cognome) {
    for (int r = 0; r < l.ContaElementi(); ++r)
        for (int c = 0; c < l.ContaColonne(); ++c)
            if (l.Valore(r, c).toString() == cognome) return r;
    return -1;
}

} // namespace

class CertificatoreRegionaleQTest : public QObject {
    Q_OBJECT
private slots:
    void CertifierTypedOnThePageIsListedAndPrinted() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        p.app.AutoOpenWord = QStringLiteral("N");
        ModRtf rtf;
        QStringList documenti;
        const QString cognome = QStringLiteral("D'Annunzio");

        struct Caso {
            const char* nome;
            int norma;
            int pagina;
            const char* ruolo;
        };
        const Caso casi[] = {
            {"EmiliaRomagna2008", 2, 11, "NL_CERT"},
            {"EmiliaRomagna2010", 6, 10, "NL_CERT"},
            {"Piemonte", 5, 11, "CR_Certif"},
        };
        for (const Caso& c : casi) {
            QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(c.norma)), QString());
            QCOMPARE(p.Esegui(QStringLiteral("DELETE FROM RT_Profess WHERE TipoProf IN ('NL_CERT','CR_Certif')")), QString());
            frmRT_311 w(p.app, rtf);
            w.show();
            w.Pagina(c.pagina);
            QWidget* pagina = w.PaginaAttiva();
            QVERIFY2(pagina != nullptr, c.nome);
            p.ui.pulisci();
            QString titolo;
            ScriviCertificatore(titolo);
            ctrl::Lista* lista = nullptr;
            const QString documento = p.dir.filePath(QString::fromLatin1(c.nome));
            p.ui.scegliFile(documento);
            if (auto* p11 = dynamic_cast<frmChPagR08Att*>(pagina)) {
                lista = p11->lvwForm;
                QVERIFY(!p11->SchedaZone());
                QTest::keyClick(lista->VistaDettagli(), Qt::Key_Insert);
                QCOMPARE(titolo, QStringLiteral("Inserimento nuovo soggetto certificatore"));
                p11->cmdCertificazione->click();  // "Attestato di Certificazione", the building
            } else if (auto* p10 = dynamic_cast<frmChPagR08_10*>(pagina)) {
                lista = p10->lvwForm;
                QTest::keyClick(lista->VistaDettagli(), Qt::Key_Insert);
                QCOMPARE(titolo, QStringLiteral("Inserimento nuovo soggetto certificatore"));
                w.Stampa(1);  // the report of the rule: the certifier heads the declaration
            } else if (auto* piem = dynamic_cast<frmChPagR01Att*>(pagina)) {
                lista = piem->lvwForm[2];
                QVERIFY(!piem->SchedaZone());
                // The page keeps the certifier's row, empty on a new job.
                QCOMPARE(lista->ContaElementi(), 1);
                pagina->findChild<QPushButton*>(QStringLiteral("cmdForm4"))->click();
                QCOMPARE(titolo, QStringLiteral("Modifica soggetto certificatore"));
                piem->cmdAttestato->click();  // "Attestato di Certificazione", the building
            } else {
                QFAIL(c.nome);
            }
            // One certifier of the role, with the surname as typed, shown on the page.
            QCOMPARE(db::LeggiNumero(p.Job(), db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf=?"),
                                                             {QString::fromLatin1(c.ruolo)})),
                     1.0);
            QCOMPARE(db::LeggiValore(p.Job(), db::Istruzione(QStringLiteral("SELECT Cognome||' '||Nome||' '||Numero FROM RT_Profess "
                                                                            "WHERE TipoProf=?"),
                                                             {QString::fromLatin1(c.ruolo)}))
                         .toString(),
                     QStringLiteral("D'Annunzio Gabriella 1863"));
            QCOMPARE(lista->ContaElementi(), 1);
            QVERIFY2(RigaCognome(*lista, cognome) == 0, c.nome);
            QVERIFY2(!p.ui.mostrato(QStringLiteral("non ancora abilitata")), qPrintable(p.ui.messaggi().join(u'|')));
            QVERIFY2(QFile::exists(documento + QStringLiteral(".rtf")), qPrintable(c.nome + p.ui.messaggi().join(u'|')));
            documenti << documento + QStringLiteral(".rtf");
            w.close();
        }

        if (!StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler not installed: the documents are not read back");
        const QString cartella = p.dir.filePath(QStringLiteral("pdf"));
        QVERIFY(QDir().mkpath(cartella));
        const QString errore = ConvertiInPdf(documenti, cartella);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        for (const QString& d : documenti) {
            QString testo = TestoPdf(PdfDi(d, cartella));
            testo.replace(QChar(0x2019), QLatin1Char('\''));
            QVERIFY2(testo.contains(QStringLiteral("D'Annunzio")), qPrintable(d + QLatin1Char('\n') + testo.left(3000)));
            QVERIFY2(testo.contains(QStringLiteral("Gabriella")), qPrintable(d));
        }
    }
};

QTEST_MAIN(CertificatoreRegionaleQTest)
#include "CertificatoreRegionaleQTest.moc"
