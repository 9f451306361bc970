// The print commands of page 11 under the Emilia-Romagna rules: the building tab prints the
// building without asking for a range; the zones tab of a building plant warns on the
// thousandths before the range is asked, and prints nothing when the range is not given; the
// commands on the job made from the master as the install ships it.
#include "../verify/forms/RegionaliProva.h"
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "report/forms/PagineEmilia.h"
#include "report/forms/frmRT_311.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <memory>

using namespace bv;
using namespace bv::test;

class RelazioneEmiliaQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ProgrammaProva> p;
    std::unique_ptr<SessioneRelazione> s;
    ModRtf rtf;
    void esegui(const QString& sql) { QCOMPARE(p->Esegui(sql), QString()); }
    QString uscita(const QString& nome) {
        const QString cartella = p->dir.filePath(QStringLiteral("stampeEmRom"));
        QDir().mkpath(cartella);
        return QDir(cartella).filePath(nome);
    }

private slots:
    void init() {
        QString errore;
        p = LavoroRegionale(2, errore);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0"));
        p->app.AutoOpenWord = QStringLiteral("N");
        s = std::make_unique<SessioneRelazione>(p->app, rtf);
        s->Carica();
        s->OndaImpostata = [](long) { return std::optional<OndaTermica>(OndaTermica{-10, 0.3}); };
    }
    void cleanup() {
        ReportKill(rtf);
        s.reset();
        p.reset();
    }

    // One plant for the building: the building tab prints the building's qualification
    // certificate at once.
    void BuildingTabPrintsTheBuilding() {
        if (db::LeggiNumero(p->Job(), QStringLiteral("SELECT COUNT(*) FROM Rendimenti WHERE ID_ZONA=0")) == 0)
            esegui(QStringLiteral("INSERT INTO Rendimenti (ID_ZONA) VALUES (0)"));
        frmChPagR08Att f(*s, 2, nullptr);
        QVERIFY(!f.SchedaZone());
        QCOMPARE(f.cmdQualificazione->text(), QStringLiteral("Attestato di Qualificazione"));
        QCOMPARE(f.cmdCertificazione->text(), QStringLiteral("Attestato di Certificazione"));
        bool chiesto = false;
        f.ScegliIntervallo = [&chiesto]() -> std::optional<std::pair<int, int>> {
            chiesto = true;
            return std::nullopt;
        };
        const QString file = uscita(QStringLiteral("Edificio"));
        p->ui.scegliFile(file);
        f.cmdQualificazione->click();
        QVERIFY(!chiesto);
        QVERIFY2(QFile::exists(file + QStringLiteral(".rtf")), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
    }

    // The zones tab with the thousandths of zone 2 never filled: the warning first, then the
    // range; no range, nothing printed.
    void ZonesTabWarnsThenAsksTheRange() {
        esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=1000 WHERE ID_ZONA=1"));
        esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=NULL WHERE ID_ZONA=2"));
        frmChPagR08Att f(*s, 2, nullptr);
        f.ScegliScheda(1);
        QVERIFY(f.SchedaZone());
        bool chiesto = false;
        f.ScegliIntervallo = [&chiesto]() -> std::optional<std::pair<int, int>> {
            chiesto = true;
            return std::nullopt;
        };
        p->ui.pulisci();
        f.cmdCertificazione->click();
        QVERIFY(chiesto);
        const QStringList m = p->ui.messaggi();
        QVERIFY(!m.isEmpty());
        QVERIFY(m.first().contains(QStringLiteral("Nelle seguenti zone non sono state compilate le unità di ripartizione")));
        QVERIFY(QDir(p->dir.filePath(QStringLiteral("stampeEmRom"))).entryList(QDir::Files).isEmpty());
    }

    // The installed master under both rules: the page's commands print what the job holds
    // (a document, or "Niente da stampare." for a job without the rows).
    void OnTheInstalledMaster() {
        s.reset();
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.archivi = true, .lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        p->app.AutoOpenWord = QStringLiteral("N");
        for (const int norma : {2, 6}) {
            esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(norma));
            frmRT_311 w(p->app, rtf);
            w.Pagina(11);
            auto* p11 = dynamic_cast<frmChPagR08Att*>(w.PaginaAttiva());
            QVERIFY(p11 != nullptr);
            QCOMPARE(p11->cmdCertificazione->text(), norma == 2 ? QStringLiteral("Attestato di Certificazione")
                                                                : QStringLiteral("Dati per compilazione ON LINE"));
            p11->ScegliIntervallo = []() -> std::optional<std::pair<int, int>> { return std::make_pair(1, 1); };
            const QString file = uscita(QStringLiteral("Master%1").arg(norma));
            p->ui.pulisci();
            p->ui.scegliFile(file);
            p11->cmdQualificazione->click();
            const bool stampato = QFile::exists(file + QStringLiteral(".rtf"));
            QVERIFY2(stampato || p->ui.messaggi().contains(QStringLiteral("Niente da stampare.")),
                     qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
            if (!stampato) p->ui.pulisci();
        }
    }
};

QTEST_MAIN(RelazioneEmiliaQTest)
#include "RelazioneEmiliaQTest.moc"
