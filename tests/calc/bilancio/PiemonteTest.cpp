// The Piemonte "Calcolo Classe Energetica" with the engine in process: the run at the reference
// computes the job, the results kept for the reference are the engine's, and the job is left
// with every other value as it was.

#include "calc/Calcolo.h"

#include "LavoroBilancio.h"

#include "common/ContenutoLavoro.h"

#include "platform/db/Transazione.h"
#include "report/relazione/AttestatoPiemonte.h"
#include "site/clima/ComuneUtente.h"
#include "site/clima/FileClimatico.h"
#include "site/clima/FotografiaClima.h"

#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace bv::calc::test {
namespace {

// A switch of the municipality that changes only its name (the climate stays the job's).
class CambioSoloNome : public CambioComune {
public:
    QStringList chiamate;
    QString PassaARiferimento(db::Database& lavoro) override {
        chiamate << QStringLiteral("TORINO");
        return db::EseguiComandoCoperto(lavoro, db::Istruzione(QStringLiteral("UPDATE Dati_Comune SET Comune='TORINO', Provincia='TO'")), 1);
    }
};

class PiemonteTest : public LavoroBilancioTest {};

TEST_F(PiemonteTest, TheReferenceRunsAreTheEngines) {
    esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='ASTI', Provincia='AT'"));
    esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_QP_RIN=1 WHERE ID_ZONA=1"));
    // The job's own results as they were before the command, every other value too.
    const QStringList prima = bv::test::ContenutoLavoro(job, bv::test::RisultatoRiferimentoPiem);
    CalcoloRisultatiMotore motore(libreria);
    CambioSoloNome cambio;
    const EsitoClassePiem e = CalcolaClasseRiferimentoPiem(job, false, motore, cambio);
    ASSERT_TRUE(e.calcolato) << e.messaggio.toStdString();
    EXPECT_EQ(cambio.chiamate, QStringList({QStringLiteral("TORINO")}));
    EXPECT_EQ(valore("SELECT Comune FROM Dati_Comune").toString(), QStringLiteral("ASTI"));
    const QStringList dopo = bv::test::ContenutoLavoro(job, bv::test::RisultatoRiferimentoPiem);
    EXPECT_TRUE(dopo == prima) << bv::test::DifferenzeContenuto(prima, dopo).toStdString();
    // The building's primary energy the engine computed, kept as the reference's (the same
    // job, renewables off, computed at TORINO as the command did); the heating need is the
    // year's, January's 6673.41 MJ among it.
    esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='TORINO', Provincia='TO'"));
    esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_QP_RIN=0"));
    ASSERT_TRUE(calc::CalcolaEScrivi(job, libreria).Riuscito());
    const double qs = Numero("SELECT QSTOT_CCR FROM Rendimenti WHERE ID_ZONA=0");
    EXPECT_GT(qs, 0.0);
    EXPECT_EQ(Numero("SELECT NL_Qs FROM Rendimenti WHERE ID_ZONA=0"), qs);
    EXPECT_GT(Numero("SELECT NL_Qh FROM Rendimenti WHERE ID_ZONA=1"), 6673.4);
    EXPECT_NEAR(Mese("QH", 1), 6673.41, 0.005);
}

TEST_F(PiemonteTest, ARefusalOfTheEngineUndoesTheSequence) {
    esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='ASTI', Provincia='AT'"));
    esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_QP_RIN=1 WHERE ID_ZONA=1"));
    esegui(QStringLiteral("UPDATE Zone SET APPORTI=NULL"));
    const QStringList prima = Tabelle();
    CalcoloRisultatiMotore motore(libreria);
    CambioSoloNome cambio;
    const EsitoClassePiem e = CalcolaClasseRiferimentoPiem(job, false, motore, cambio);
    EXPECT_FALSE(e.calcolato);
    EXPECT_TRUE(e.messaggio.contains(QStringLiteral("Zona 1: apporti interni mancanti."))) << e.messaggio.toStdString();
    EXPECT_EQ(valore("SELECT Comune FROM Dati_Comune").toString(), QStringLiteral("ASTI"));
    EXPECT_EQ(Tabelle(), prima);
}

// The move through the climate archives, as the climate window's switch moves the job (without
// the window): PassaAComune.
class CambioArchivi : public CambioComune {
public:
    explicit CambioArchivi(const ArchiviClima& archivi) : m_archivi(archivi) {}
    QString PassaARiferimento(db::Database& lavoro) override {
        return PassaAComune(lavoro, m_archivi, QStringLiteral("TORINO"), QStringLiteral("TO"), m_foto);
    }

private:
    ArchiviClima m_archivi;
    FotografiaClima m_foto;
};

// A kill at every step of "Calcolo Classe Energetica" (each a real SIGKILL of a child process
// that runs the sequence, the engine in it, on the job's own file, with the shipped climate
// archive and a user archive that keeps TORINO's monthly climate of invented values): the next
// opening finds the job at its own municipality with its own climate, flags and results, and
// no mark of the move; the run that is not killed writes the reference results and nothing else.
TEST_F(PiemonteTest, AKillAtAnyStepLeavesTheJobAsItWas) {
    esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='NOVARA', Provincia='NO'"));
    esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_QP_RIN=1 WHERE ID_ZONA=-1"));
    // TORINO in a user archive of the shipped layout.
    const QString percorsoUtente = dir.filePath(QStringLiteral("UsFile.dat"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BV_STAGE_DIR "/Archivi/UsFile.dat"), percorsoUtente));
    QFile::setPermissions(percorsoUtente, QFile::permissions(percorsoUtente) | QFileDevice::WriteOwner);
    {
        db::Database clima, utente;
        ASSERT_EQ(db::ApriDatabase(clima, QStringLiteral(BV_STAGE_DIR "/Archivi/BvClima.dat"), true), db::DatabaseAperto);
        ASSERT_EQ(db::ApriDatabase(utente, percorsoUtente), db::DatabaseAperto);
        ClimaDaFile file;
        file.NomeFile = QStringLiteral("Torino.epw");
        for (std::size_t m = 0; m < 12; ++m) {
            file.Tmed[m] = 0.5 + 2.0 * static_cast<double>(std::min<std::size_t>(m, 11 - m));
            file.Pvap[m] = 600 + 50.0 * static_cast<double>(m);
            file.Orizzontale[m] = 4 + static_cast<double>(m % 6);
            for (std::size_t o = 0; o < 8; ++o) file.Verticali[o][m] = 2 + 0.5 * static_cast<double>(o);
        }
        file.VentoMedio = 2.0;
        file.VentoMassimo = 4.0;
        ASSERT_EQ(ConservaClimaDaFile(ArchiviClima{&clima, nullptr, &utente}, QStringLiteral("TORINO"), QStringLiteral("TO"), file, -8.0),
                  QString());
    }
    const auto stato = [](db::Database& lavoro) {
        QStringList t = Tabelle(lavoro);
        for (const char* sql : {"SELECT * FROM Dati_Comune", "SELECT * FROM Dati_Climatici ORDER BY VARIABILE", "SELECT * FROM Calcoli"})
            for (const QVariantList& campo : db::LeggiRighe(QString::fromUtf8(sql), lavoro))
                for (const QVariant& v : campo) t << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        t << lavoro.Tabelle();
        return t;
    };
    const QStringList prima = stato(job);
    const QStringList contenuto = bv::test::ContenutoLavoro(job, bv::test::RisultatoRiferimentoPiem);
    const QString percorsoLavoro = job.Percorso();
    db::ChiudiOggetto(job);
    db::ChiudiOggetto(libreria);

    // Runs the sequence on its own connections; the step of number uccidiAl (0 the first
    // announced) kills the process before it runs; -1 never.
    const auto esegui = [&](int uccidiAl) {
        db::Database lavoro, lib, clima, utente;
        if (db::ApriDatabase(lavoro, percorsoLavoro) != db::DatabaseAperto ||
            db::ApriDatabase(lib, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true) != db::DatabaseAperto ||
            db::ApriDatabase(clima, QStringLiteral(BV_STAGE_DIR "/Archivi/BvClima.dat"), true) != db::DatabaseAperto ||
            db::ApriDatabase(utente, percorsoUtente) != db::DatabaseAperto)
            return EsitoClassePiem{false, QStringLiteral("apertura"), {}};
        CalcoloRisultatiMotore motore(lib);
        CambioArchivi cambio(ArchiviClima{&clima, nullptr, &utente});
        int passo = 0;
        return CalcolaClasseRiferimentoPiem(lavoro, false, motore, cambio, [&](int, int, const QString&) {
            if (passo++ == uccidiAl) ::kill(::getpid(), SIGKILL);
        });
    };
    for (int passo = 0; passo < 4; ++passo) {
        SCOPED_TRACE(passo);
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            esegui(passo);
            ::_exit(0); // never reached the step
        }
        int uscita = 0;
        ASSERT_EQ(::waitpid(figlio, &uscita, 0), figlio);
        ASSERT_TRUE(WIFSIGNALED(uscita) && WTERMSIG(uscita) == SIGKILL);
        // The next opening: the engine undoes what the killed transaction left; no mark to follow.
        ASSERT_EQ(db::ApriDatabase(job, percorsoLavoro), db::DatabaseAperto);
        EXPECT_FALSE(ComuneCambiato(job));
        EXPECT_FALSE(RiportaComuneOriginale(job).Riportato);
        EXPECT_EQ(stato(job), prima);
        db::ChiudiOggetto(job);
    }
    // Not killed: the reference results at TORINO, the job back at NOVARA with its flag.
    const EsitoClassePiem e = esegui(-1);
    ASSERT_TRUE(e.calcolato) << e.messaggio.toStdString();
    ASSERT_EQ(db::ApriDatabase(job, percorsoLavoro), db::DatabaseAperto);
    EXPECT_EQ(valore("SELECT Comune FROM Dati_Comune").toString(), QStringLiteral("NOVARA"));
    EXPECT_EQ(valore("SELECT GEN_CON_QP_RIN FROM Rendimenti WHERE ID_ZONA=-1").toInt(), 1);
    EXPECT_GT(Numero("SELECT NL_Qs FROM Rendimenti WHERE ID_ZONA=0"), 0.0);
    EXPECT_FALSE(ComuneCambiato(job));
    // Every other value as it was: the climate, the adopted temperature, the job's own results.
    const QStringList dopo = bv::test::ContenutoLavoro(job, bv::test::RisultatoRiferimentoPiem);
    EXPECT_TRUE(dopo == contenuto) << bv::test::DifferenzeContenuto(contenuto, dopo).toStdString();
}

} // namespace
} // namespace bv::calc::test
