// The climate imported from a weather file is written with the site in one transaction: a
// process killed (SIGKILL) at any row of that transaction, or as it commits, leaves the job's
// climate as it was or as imported, never part of each, and the next opening of the job
// leaves no journal beside its database.
#include "support/ArchivioSintetico.h"

#include "platform/db/FileDelMotore.h"
#include "site/clima/FileClimatico.h"

#include <QFile>

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace bv;

// A weather file's values as the import gives them (made up for the test: the write is what
// is tried here, not the reading of the file).
ClimaDaFile ClimaImportato() {
    ClimaDaFile c;
    c.NomeFile = QStringLiteral("prova.epw");
    c.Formato = FormatoClimatico::Epw;
    for (int m = 0; m < 12; ++m) {
        c.Tmed[m] = 0.5 + m;
        c.Pvap[m] = 600 + 10 * m;
        c.Orizzontale[m] = 5.5 + m;
        for (std::size_t o = 0; o < c.Verticali.size(); ++o) c.Verticali[o][m] = 3.0 + static_cast<double>(o) + 0.1 * m;
    }
    c.VentoMedio = 2.35;
    c.VentoMassimo = 4.7;
    c.DirezioneVento = QStringLiteral("NE");
    c.Ore = 8760;
    return c;
}

// Where the child kills itself: at the n-th row changed, or as the transaction commits.
int uccidiAllaRiga = 0;
int righeCambiate = 0;
void AllaRiga(void*, int, const char*, const char*, sqlite3_int64) {
    if (++righeCambiate == uccidiAllaRiga) ::raise(SIGKILL);
}
int AllaConferma(void*) {
    ::raise(SIGKILL);
    return 0;
}

class ImportazioneClimaInterrotta : public bvtest::ArchivioSintetico {
protected:
    QString Percorso() const { return dir.filePath(QStringLiteral("job/Bv410.mdb")); }

    // The site's rows as the job holds them.
    QStringList Clima() { return tabella(QStringLiteral("Dati_Comune")) + tabella(QStringLiteral("Dati_Climatici")); }

    // The import written in a child process of its own, which kills itself at the row riga
    // (0: as the transaction commits; -1: once the import is written). Its page cache holds a single page, so that changed
    // pages reach the database file before the commit, as they do in a large write. True
    // when the child died of the kill.
    bool ImportaEUccidi(int riga) {
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            db::Database job, climaFiglio, configFiglio;
            if (db::ApriDatabase(job, Percorso()) != db::DatabaseAperto ||
                db::ApriDatabase(climaFiglio, dir.filePath(QStringLiteral("BvClima.dat"))) != db::DatabaseAperto ||
                db::ApriDatabase(configFiglio, dir.filePath(QStringLiteral("BvCfg410.dat"))) != db::DatabaseAperto)
                ::_exit(2);
            sqlite3_exec(job.Connessione(), "PRAGMA cache_size=1", nullptr, nullptr, nullptr);
            uccidiAllaRiga = riga;
            if (riga > 0) sqlite3_update_hook(job.Connessione(), AllaRiga, nullptr);
            else if (riga == 0) sqlite3_commit_hook(job.Connessione(), AllaConferma, nullptr);
            const ArchiviClima a{&climaFiglio, &configFiglio, nullptr};
            DatiClimaSito d;
            if (!LeggiDatiClimaSito(job, a, d).isEmpty()) ::_exit(3);
            ApplicaClimaDaFile(d, ClimaImportato());
            const bool scritto = SalvaDatiClimaSito(job, a, d).Riuscita();
            if (riga < 0 && scritto) ::raise(SIGKILL);
            ::_exit(0); // the row was never reached
        }
        int stato = 0;
        ::waitpid(pid, &stato, 0);
        return WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL;
    }
};

} // namespace

TEST_F(ImportazioneClimaInterrotta, AKillAtAnyRowLeavesTheClimateAsItWasOrAsImportedAndNoJournal) {
    const QStringList prima = Clima();
    // The import done and counted in this process, then undone: the climate it writes and the
    // rows it changes.
    QStringList dopo;
    int righe = 0;
    {
        db::Transazione t(lavoro);
        sqlite3_update_hook(lavoro.Connessione(), [](void* n, int, const char*, const char*, sqlite3_int64) { ++*static_cast<int*>(n); },
                            &righe);
        DatiClimaSito d;
        ASSERT_EQ(LeggiDatiClimaSito(lavoro, archivi, d), QString());
        ApplicaClimaDaFile(d, ClimaImportato());
        ASSERT_TRUE(SalvaDatiClimaSito(lavoro, archivi, d).Riuscita());
        sqlite3_update_hook(lavoro.Connessione(), nullptr, nullptr);
        dopo = Clima();
        t.Annulla();
    }
    ASSERT_EQ(Clima(), prima);
    ASSERT_NE(dopo, prima);
    ASSERT_GE(righe, 12); // Dati_Comune and the eleven monthly rows
    lavoro.Chiudi();
    const QString originale = dir.filePath(QStringLiteral("originale.mdb"));
    ASSERT_TRUE(QFile::copy(Percorso(), originale));

    int interrotte = 0;
    for (int riga = -1; riga <= righe; ++riga) {
        SCOPED_TRACE(riga < 0    ? std::string("kill after the write")
                     : riga == 0 ? std::string("kill as it commits")
                                 : "kill at row " + std::to_string(riga));
        ASSERT_TRUE(QFile::remove(Percorso()) && QFile::copy(originale, Percorso()));
        ASSERT_TRUE(ImportaEUccidi(riga)) << "the child was not killed";
        ++interrotte;
        // Killed inside the transaction, before its commit: a journal beside the database.
        if (riga >= 0) {
            EXPECT_TRUE(QFile::exists(Percorso() + QStringLiteral("-journal")));
        }

        // The next opening: the database opened (a hot journal rolled back), then a journal
        // nobody holds removed.
        ASSERT_EQ(db::ApriDatabase(lavoro, Percorso()), db::DatabaseAperto) << lavoro.Errore().toStdString();
        db::RimuoviGiornaleInerte(Percorso());
        EXPECT_EQ(db::LeggiValore(lavoro, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        const QStringList stato = Clima();
        if (riga < 0) {
            EXPECT_EQ(stato, dopo) << "the import written is not all there";
        } else {
            EXPECT_EQ(stato, prima) << "a transaction killed before its commit left something written";
        }
        EXPECT_FALSE(QFile::exists(Percorso() + QStringLiteral("-journal")));
        lavoro.Chiudi();
    }
    EXPECT_EQ(interrotte, righe + 2);
}
