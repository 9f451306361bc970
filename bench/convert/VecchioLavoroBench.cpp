// The conversion of an old job (Lavoro.edb of release 1, a Vti.dat of 500 walls of three
// layers, a Bvg.mdb of two floors of drawings, Dati.ddb) into a job of this program, measured
// against the simplest thing moving the same rows in the same run: plain SQLite reading every
// row of the four old files and inserting it into one new file, in one transaction, with one
// prepared statement per table. Prints the median of each side and their ratio.
#include "convert/ConversioneLavoro.h"
#include "convert/InputGraficoVecchio.h"
#include "support/GeneraLavoro.h"
#include "support/VecchiLavoriProva.h"

#include "platform/db/Db.h"

#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

// A Vti.dat of n walls on the outside air, each of three layers (plaster, brick, insulation).
QString CreaVtiGrande(const QString& file, int n) {
    db::Database d;
    // CreaDatabase makes the new file; on failure the database's own error text is returned to the
    // caller.
    if (db::CreaDatabase(d, file) != db::DatabaseAperto) return d.Errore();
    QString e = db::EseguiScript(d, QStringLiteral(
        "CREATE TABLE Strutture (ID INTEGER, descrizione TEXT(50), tipo TEXT(1), spessore FLOAT, massa_areica FLOAT,"
        " trasmittanza_potenza FLOAT, trasmittanza_potenza_2 FLOAT, trasmittanza_energia_ccr FLOAT, Trasmittanza_VTI FLOAT,"
        " inclinazione FLOAT, Temp_attigua_cost BIT, DT_Temp_attigua_cost FLOAT, DT_Temp_attigua_Var FLOAT, Calcoli BIT,"
        " Verifica_termoigrometrica TEXT(1), Annulla_contributo TEXT(1), Superficie_da_sottrarre BIT, temp_ext_ver_igro SMALLINT,"
        " Temp_ext_ver_igro_fissa FLOAT, UmiditaR FLOAT, CAUI SMALLINT, CAUI_ricambio_aria_varG FLOAT, Colore SMALLINT,"
        " Resistenza_superficie_int FLOAT, Resistenza_superficie_ext FLOAT, temp_interna FLOAT, Percentuale_umidita_sup FLOAT,"
        " temp_ext_calcolo_pot FLOAT);"
        "CREATE TABLE Pareti (ID INTEGER, ID_STRUTTURA INTEGER);"
        "CREATE TABLE Pavimenti (ID INTEGER, ID_STRUTTURA INTEGER, Area FLOAT, Perimetro FLOAT, Condut_terreno FLOAT, Profondita FLOAT);"
        "CREATE TABLE Soffitti (ID INTEGER, ID_STRUTTURA INTEGER);"
        "CREATE TABLE Strutture_controterra (KEY INTEGER, Tipo TEXT(20), Spessore FLOAT, Codice INTEGER);"
        "CREATE TABLE Stratigrafia (Struttura_ID INTEGER, Contatore_mat INTEGER, Materiale_ID INTEGER, Spessore_strato FLOAT,"
        " \"Conduttività\" FLOAT, Ma FLOAT, Mu FLOAT, Massa_Vol FLOAT);"
        "CREATE TABLE Materiali (ID INTEGER, CodMateriale INTEGER, Utente BIT, Descrizione TEXT(50), Spessore FLOAT);"
        "INSERT INTO Materiali VALUES (1, 101, 0, 'Intonaco', 15), (2, 102, 0, 'Mattone', 300), (3, 103, 0, 'Isolante', 80);"));
    if (!e.isEmpty()) return e;
    // All the structure rows go in under one transaction, committed only by Conferma at the end;
    // each early return leaves it unconfirmed.
    db::Transazione t(d);
    // The loop stops at the first error through e.isEmpty(). Each wall s gets one Strutture row,
    // one Pareti row pointing at structure s, and three Stratigrafia rows. For n = 500 that makes
    // 500 + 500 + 1,500 rows, the 1,500 layers main prints.
    for (int s = 1; s <= n && e.isEmpty(); ++s) {
        e = db::EseguiComando(d, db::Istruzione(QStringLiteral(
                                  "INSERT INTO Strutture VALUES (?, ?, 'E', 395, 250, 0.5, NULL, 0.5, 0.5, 90, 0, NULL, NULL, -1, 'x', 'E', 0, 0,"
                                  " NULL, NULL, 0, NULL, 1, 0.13, 0.04, 20, 80, -5)"),
                                              {s, QStringLiteral("Parete %1").arg(s)}),
                              1);
        if (e.isEmpty()) e = db::EseguiComando(d, db::Istruzione(QStringLiteral("INSERT INTO Pareti VALUES (?, ?)"), {s, s}), 1);
        // Layer l takes material ID l + 1, which matches the three Materiali rows the script
        // inserted. For example, l = 1 is the brick: 300 thick, conductivity 0.25.
        const double spessori[] = {15, 300, 80}, lambda[] = {0.7, 0.25, 0.04};
        for (int l = 0; l < 3 && e.isEmpty(); ++l)
            e = db::EseguiComando(d, db::Istruzione(QStringLiteral("INSERT INTO Stratigrafia VALUES (?, ?, ?, ?, ?, 5, 10, 1200)"),
                                                    {s, l + 1, l + 1, spessori[l], lambda[l]}),
                                  1);
    }
    if (!e.isEmpty()) return e;
    // Conferma gives an empty string when the commit succeeds, otherwise the error.
    return t.Conferma();
}

// Every row of every table of the old file into the new one, tables named after the file.
bool CopiaGrezza(sqlite3* dest, const QString& file, const QString& prefisso, long long& righe) {
    sqlite3* origine = nullptr;
    // The source is opened read-only. On failure the function returns false before counting
    // anything.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &origine, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    // The names and CREATE statements are all read, and the schema query is finalized, before any
    // row is copied.
    std::vector<std::pair<std::string, std::string>> tabelle;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(origine, "SELECT name, sql FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite_%'", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            tabelle.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
    }
    for (const auto& [nome, sql] : tabelle) {
        if (!ok) break;
        // The prefix keeps the four files' tables apart in the one destination file. For example,
        // prefix "G_" and table DatiPiano give "G_DatiPiano", which main counts later.
        const std::string nuovo = "\"" + prefisso.toStdString() + nome + "\"";
        // The old definition under the new name.
        const std::string crea = "CREATE TABLE " + nuovo + sql.substr(sql.find('('));
        ok = sqlite3_exec(dest, crea.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt* leggi = nullptr;
        const std::string select = "SELECT * FROM \"" + nome + "\"";
        ok = ok && sqlite3_prepare_v2(origine, select.c_str(), -1, &leggi, nullptr) == SQLITE_OK;
        // The SELECT's column count sets how many placeholders the INSERT gets. It is 0 when an
        // earlier step failed.
        const int colonne = ok ? sqlite3_column_count(leggi) : 0;
        std::string segni;
        // Three columns give "?,?,?".
        for (int c = 0; c < colonne; ++c) segni += c ? ",?" : "?";
        sqlite3_stmt* scrivi = nullptr;
        ok = ok && sqlite3_prepare_v2(dest, ("INSERT INTO " + nuovo + " VALUES (" + segni + ")").c_str(), -1, &scrivi, nullptr) == SQLITE_OK;
        while (ok && sqlite3_step(leggi) == SQLITE_ROW) {
            // Each value is bound straight from the source column, so it keeps its SQLite storage
            // type.
            for (int c = 0; c < colonne; ++c) sqlite3_bind_value(scrivi, c + 1, sqlite3_column_value(leggi, c));
            // The first insert that does not finish with SQLITE_DONE makes ok false and ends the
            // loop. The reset lets the one prepared statement serve the next row.
            ok = sqlite3_step(scrivi) == SQLITE_DONE;
            sqlite3_reset(scrivi);
            // righe is added to across calls, because main zeroes it once per round. It also
            // counts a row whose insert failed.
            ++righe;
        }
        // Finalizing a statement that was never prepared is a no-op in SQLite, so both calls run
        // on every path.
        sqlite3_finalize(leggi);
        sqlite3_finalize(scrivi);
    }
    sqlite3_close(origine);
    // The message is the destination connection's last error, followed by the source file.
    if (!ok) std::fprintf(stderr, "raw sqlite3: %s (%s)\n", sqlite3_errmsg(dest), qPrintable(file));
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication applicazione(argc, argv);
    // The first argument gives the number of rounds, at least 1; it defaults to 7.
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    QTemporaryDir lavoro;
    const QString vecchio = lavoro.filePath(QStringLiteral("CASA GRANDE"));
    // Each generation step runs only if the one before succeeded. The first error is printed and
    // the run exits 1.
    QString e = test::CreaVecchioLavoro(lavoro.path(), QStringLiteral("CASA GRANDE"), test::Progetto(QStringLiteral("Casa grande")));
    if (e.isEmpty()) e = test::GeneraVecchioLavoro(vecchio + QStringLiteral("/Lavoro.edb"), 1);
    if (e.isEmpty()) e = CreaVtiGrande(vecchio + QStringLiteral("/Vti.dat"), 500);
    if (e.isEmpty()) e = test::GeneraInputGraficoVecchio(vecchio, 250);
    if (!e.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(e));
        return 1;
    }
    long long dimensione = 0;
    // The four files' combined size feeds only the header line.
    for (const char* f : {"Lavoro.edb", "Vti.dat", "Bvg.mdb", "Dati.ddb"}) dimensione += QFile(vecchio + QLatin1Char('/') + QString::fromLatin1(f)).size();
    std::printf("Old job of release 1: %.2f MB in Lavoro.edb, Vti.dat (500 walls, 1,500 layers), Bvg.mdb (2 floors, 4,500 drawing rows), "
                "Dati.ddb; %d rounds\n",
                static_cast<double>(dimensione) / 1e6, giri);

    convert::AmbienteConversione ambiente;
    ambiente.master = QStringLiteral(BV_STAGE_DIR "/Master/Bv410v7.mst");
    ambiente.cartellaTemporanea = lavoro.filePath(QStringLiteral("tmp"));
    QDir().mkpath(ambiente.cartellaTemporanea);
    // The time of each status text to the next, of the last round: where the conversion goes.
    QElapsedTimer orologio;
    QStringList stati;
    std::vector<double> istanti;
    // Each status keeps its text from the last '(' on, together with the ms since orologio
    // started. That way istanti[i] is the instant of stati[i]. Both are cleared every round, so
    // the report covers the last round.
    ambiente.stato = [&](const QString& testo) {
        stati << testo.mid(testo.lastIndexOf(QLatin1Char('(')));
        istanti.push_back(millisecondi(orologio));
    };
    std::vector<double> conversione, grezzo;
    long long righe = 0;
    int strutture = 0, piani = 0, disegno = 0;
    for (int giro = 0; giro < giri; ++giro) {
        QElapsedTimer t;
        t.start();
        // orologio restarts along with t, so the status instants count from the start of this
        // round's conversion.
        orologio.start();
        stati.clear();
        istanti.clear();
        const convert::RisultatoConversione r = convert::ConvertiVecchioLavoro(vecchio, ambiente);
        // The time is taken before the outcome is checked and the rows are counted, so the
        // counting stays out of the measure.
        conversione.push_back(millisecondi(t));
        if (!r.riuscita) {
            std::fprintf(stderr, "the conversion failed: %s\n", qPrintable(r.errore));
            return 1;
        }
        {
            db::Database d;
            db::ApriDatabase(d, r.cartella + QStringLiteral("/Bv410.mdb"), true);
            // These counts are overwritten each round, so the summary line prints the last
            // round's.
            strutture = static_cast<int>(db::LeggiNumero(d, QStringLiteral("SELECT COUNT(*) FROM StrOpache")));
            piani = static_cast<int>(db::LeggiNumero(d, QStringLiteral("SELECT COUNT(*) FROM igDatiPiano")));
            disegno = 0;
            for (const char* tab : convert::TabelleDisegno)
                disegno += static_cast<int>(db::LeggiNumero(d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tab))));
        }
        // The converted folder and its ".tmp" sibling are removed, so every round converts into
        // the same empty state.
        QDir(r.cartella).removeRecursively();
        QFile::remove(r.cartella + QStringLiteral(".tmp"));

        const QString copia = lavoro.filePath(QStringLiteral("copia.db"));
        // The copy file is deleted first. Otherwise the second round's CREATE TABLE would meet
        // tables that already exist and fail.
        QFile::remove(copia);
        t.restart();
        sqlite3* db = nullptr;
        // Opening and creating the file are inside the bare side's measured time, as is the
        // commit.
        bool ok = sqlite3_open_v2(QFile::encodeName(copia).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
        ok = ok && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        righe = 0;
        const std::pair<const char*, const char*> file[] = {{"Lavoro.edb", "L_"}, {"Vti.dat", "V_"}, {"Bvg.mdb", "G_"}, {"Dati.ddb", "D_"}};
        for (const auto& [nome, prefisso] : file)
            ok = ok && CopiaGrezza(db, vecchio + QLatin1Char('/') + QString::fromLatin1(nome), QString::fromLatin1(prefisso), righe);
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        // The time is recorded even when the copy failed; the run then exits 1.
        grezzo.push_back(millisecondi(t));
        if (!ok) return 1;

        // The drawing the conversion kept is the one the bare copy copied: its floors and, table
        // by table, its rows.
        long long pianiCopiati = 0, disegnoCopiato = 0;
        {
            db::Database d;
            db::ApriDatabase(d, copia, true);
            // The bare copy's floors are Bvg.mdb's DatiPiano under the G_ prefix. Its drawing
            // tables are TabelleDisegno with the same prefix, matched against the converted job's
            // igDatiPiano and drawing tables.
            pianiCopiati = static_cast<long long>(db::LeggiNumero(d, QStringLiteral("SELECT COUNT(*) FROM G_DatiPiano")));
            for (const char* tab : convert::TabelleDisegno)
                disegnoCopiato += static_cast<long long>(
                    db::LeggiNumero(d, QStringLiteral("SELECT COUNT(*) FROM \"G_%1\"").arg(QString::fromLatin1(tab))));
        }
        long long pianiConvertiti = piani, disegnoConvertito = disegno;
        // Only in the last round, when asked, one side gets an extra row, so the mismatch report
        // can be exercised.
        if (giro + 1 == giri && bench::Altera(bench::Alterazione::Programma)) ++disegnoConvertito;
        if (giro + 1 == giri && bench::Altera(bench::Alterazione::Nudo)) ++disegnoCopiato;
        // The check also fails when the bare copy copied no drawing rows, so two empty drawings
        // cannot pass as equal.
        if (pianiConvertiti != pianiCopiati || disegnoConvertito != disegnoCopiato || disegnoCopiato == 0) {
            std::fprintf(stderr, "round %d: the conversion kept %lld floors and %lld drawing rows, the bare copy copied %lld and %lld\n",
                         giro + 1, pianiConvertiti, disegnoConvertito, pianiCopiati, disegnoCopiato);
            return 1;
        }
    }
    std::printf("last round, from each status text to the next:\n");
    // Each gap is from status i to status i + 1 of the last round, and only gaps of at least 5 ms
    // are shown. The final status has no successor, so it is never printed.
    for (qsizetype i = 0; i + 1 < stati.size(); ++i)
        if (istanti[i + 1] - istanti[i] >= 5) std::printf("  %-45s %8.1f ms\n", qPrintable(stati[i]), istanti[i + 1] - istanti[i]);
    // Both sides use medians over all rounds. A ratio c / g above 1 means the conversion is slower
    // than the bare copy.
    const double c = mediana(conversione), g = mediana(grezzo);
    std::printf("converted: %d structures, %d floors, %d drawing rows; rows copied by the bare copy: %lld\n", strutture, piani, disegno, righe);
    std::printf("old-job conversion %8.1f ms   bare copy of the same rows (raw sqlite3, one transaction) %8.1f ms   ratio %.2f x\n", c, g,
                c / g);
    return 0;
}
