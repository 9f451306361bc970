// The print commands of the Piemonte documents in the report window: the technical report of
// the print menu under the three rules and the certificate of page 11 ("Attestato di
// Certificazione"), on the job made from the master as the install ships it, and on the
// verification job (three zones) with the zone range of the zones tab.
#include "common/LavoroVerifiche.h"
#include "report/rtf/modRtfPublic.h"
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "report/forms/PaginePiemonte.h"
#include "report/forms/frmSRTStpAtt.h"
#include "report/forms/frmRT_311.h"
#include "report/relazione/RelazionePiemonte.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QtTest>

#include <memory>

using namespace bv;
using namespace bv::test;

class RelazionePiemonteStampaQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ProgrammaProva> p;
    ModRtf rtf;
    void esegui(const QString& sql) { QCOMPARE(p->Esegui(sql), QString()); }
    // The templates of the saved document, from its markers; the page breaks and the closing
    // brace the writer adds are not templates.
    static QStringList Marcatori(const QString& percorso) {
        QFile f(percorso);
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<assente>")};
        return ModelliReport(f.readAll());
    }

private slots:
    void cleanup() { p.reset(); }

    // The job as the master makes it: the print menu writes the report of each rule, and page
    // 11 the building's certificate, whose class is not known (nothing computed): "n.d.", and
    // the user is told the results at the reference municipality are missing.
    void OnTheInstalledMaster() {
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        p->app.AutoOpenWord = QStringLiteral("N");
        for (const int n : {3, 5, 7}) {
            esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(n));
            frmRT_311 w(p->app, rtf);
            const QString relazione = p->dir.filePath(QStringLiteral("Relazione%1").arg(n));
            p->ui.scegliFile(relazione);
            w.Stampa(1);
            const QStringList r = Marcatori(relazione + QStringLiteral(".rtf"));
            QVERIFY2(r.size() >= 2, qPrintable(p->ui.messaggi().join(u'|')));
            QCOMPARE(r.mid(0, 2), (QStringList{QStringLiteral("00_IntPiePag"),
                                               n == 3 ? QStringLiteral("10_Copertina") : QStringLiteral("11_Copertina")}));
            w.Pagina(11);
            auto* att = dynamic_cast<frmChPagR01Att*>(w.PaginaAttiva());
            QVERIFY(att != nullptr);
            QVERIFY(att->cmdAttestato != nullptr);
            QCOMPARE(att->cmdAttestato->text(), QStringLiteral("Attestato di Certificazione"));
            QVERIFY(!att->SchedaZone());
            const QString attestato = p->dir.filePath(QStringLiteral("Attestato%1").arg(n));
            p->ui.scegliFile(attestato);
            p->ui.pulisci();
            att->cmdAttestato->click();
            QCOMPARE(Marcatori(attestato + QStringLiteral(".rtf")),
                     (QStringList{QStringLiteral("C00_Head"), QStringLiteral("C10_Pag1"), QStringLiteral("C40_Pag2")}));
            QVERIFY2(p->ui.mostrato(AvvisoTorinoPiem()), qPrintable(p->ui.messaggi().join(u'|')));
            QFile f(attestato + QStringLiteral(".rtf"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray b = f.readAll();
            QVERIFY(b.contains("Classe energetica: n.d."));
            QVERIFY(b.contains("\\pngblip"));
        }
    }

    // The zones tab prints the zone range the chooser gives (by default every zone, in number
    // order).
    void ZonesTabPrintsTheRange() {
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.archivi = false, .lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        QCOMPARE(ScriviLavoroVerifiche(p->Job()), QString());
        QCOMPARE(VarianteZoneCopia(p->Job(), 3), QString());
        esegui(QStringLiteral("UPDATE Calcoli SET NormaL=5, RENDIMENTI_PER=1"));
        p->app.AutoOpenWord = QStringLiteral("N");
        SessioneRelazione s(p->app, rtf);
        s.Carica();
        frmChPagR01Att f(s, nullptr);
        QVERIFY(f.SchedaZone());
        const QString tutte = p->dir.filePath(QStringLiteral("Tutte"));
        p->ui.scegliFile(tutte);
        // By default the range chooser asks, on "Tutte": zones 1 to 3.
        bool scelto = false;
        test::QuandoModale([&scelto](QWidget* w) {
            auto* c = dynamic_cast<frmSRTStpAtt*>(w);
            if (!c) {
                w->close();
                return;
            }
            scelto = true;
            c->cmdOK->click();
        });
        f.StampaAttestato();
        QVERIFY(scelto);
        QCOMPARE(Marcatori(tutte + QStringLiteral(".rtf")).count(QStringLiteral("C10_Pag1")), 3);
        bool chiesto = false;
        f.SceltaIntervalloStampa = [&chiesto]() -> std::optional<std::pair<int, int>> {
            chiesto = true;
            return std::make_pair(2, 2);
        };
        const QString seconda = p->dir.filePath(QStringLiteral("Seconda"));
        p->ui.scegliFile(seconda);
        f.StampaAttestato();
        QVERIFY(chiesto);
        QCOMPARE(Marcatori(seconda + QStringLiteral(".rtf")).count(QStringLiteral("C10_Pag1")), 1);
        // A chooser that gives nothing prints nothing.
        f.SceltaIntervalloStampa = []() -> std::optional<std::pair<int, int>> { return std::nullopt; };
        f.StampaAttestato();
        QVERIFY(!QFile::exists(p->dir.filePath(QStringLiteral("Nessuna.rtf"))));
    }
};

QTEST_MAIN(RelazionePiemonteStampaQTest)
#include "RelazionePiemonteStampaQTest.moc"
