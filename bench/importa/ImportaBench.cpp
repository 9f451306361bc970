// The import of the graphical input of a large drawn building, measured against the simplest
// thing doing the same writes, in the same run and interleaved round by round: a bare SQLite
// loop that, in one transaction, empties the tables the import writes and inserts the rows the
// import produced. Prints the median of each side and their ratio.
#include "common/DisegnoProva.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"
#include "site/importa/ImportaInputGrafico.h"

#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

constexpr int kPiani = 10, kLocali = 40, kMuri = 6;

// Walls 1-3 outside (1 and 2 with a window, all three with a foot bridge, 1 with a head bridge,
// a junction between 1 and 2), wall 4 toward an unheated room, walls 5-6 toward heated rooms.
// Ground floor on the ground, top floor under the roof; ceiling and floor bridges on every room.
std::vector<test::PianoProva> Edificio() {
    const char* esposizioni[] = {"N", "E", "S", "O"};
    std::vector<test::PianoProva> piani;
    for (int p = 0; p < kPiani; ++p) {
        // The top floor takes ceiling S2 and every other floor S1; the ground floor takes floor P1
        // and every other floor P2. Each room on a floor copies that floor's ceiling and floor
        // codes.
        const QString soffitto = p == kPiani - 1 ? QStringLiteral("S2") : QStringLiteral("S1");
        const QString pavimento = p == 0 ? QStringLiteral("P1") : QStringLiteral("P2");
        test::PianoProva piano{.piano = p, .soffitto = soffitto, .pavimento = pavimento};
        for (int l = 0; l < kLocali; ++l) {
            // Room ids are the room's 1-based number in upper-case hexadecimal, so l = 10 gives
            // "B". They are unique within a floor and repeat on every floor.
            const QString locale = QString::number(l + 1, 16).toUpper();
            // Areas cycle with l % 7, so l = 9 gives 20, 21 and 22 for the net, power and energy
            // areas.
            test::LocaleProva stanza{.id = locale, .zona = p + 1, .locale = l + 1, .descrizione = QStringLiteral("Locale %1").arg(l + 1),
                                     .altezza = 2.7, .soffitto = soffitto, .pavimento = pavimento, .ptpv = QStringLiteral("Z1"),
                                     .ptsv = QStringLiteral("Z2"), .areaNetta = 18.0 + l % 7, .areaPotenza = 19.0 + l % 7,
                                     .areaEnergia = 20.0 + l % 7, .persone = 0.05, .potenza = 4};
            for (int m = 0; m < kMuri; ++m) {
                // Wall ids number every wall of the floor in hexadecimal: l = 39, m = 5 gives 240,
                // "F0". A window reuses its wall's id.
                const QString id = QString::number(l * kMuri + m + 1, 16).toUpper();
                // Walls 0-2 take M1, wall 3 takes M2 and walls 4-5 take M3, matching the catalogue
                // written in main.
                const char* codice = m < 3 ? "M1" : m == 3 ? "M2" : "M3";
                // Exposure cycles through the four entries with (l + m) % 4, so l = 1, m = 2 picks
                // "O".
                test::MuroProva muro{.id = id, .codice = codice, .esposizione = esposizioni[(l + m) % 4], .ombra = m < 3 ? 1 : 0};
                if (m < 3) muro.ptpo = QStringLiteral("Z1");
                if (m == 0) muro.ptso = QStringLiteral("Z2");
                if (m < 2) muro.moduli.push_back({.id = id, .codice = QStringLiteral("W1"), .larghezza = 120, .altezza = 150});
                piano.muri.push_back(muro);
                // Each room also lists its walls with two lengths that cycle with m % 3: m = 4
                // gives 4.0 and 4.2.
                stanza.muri.push_back({id, 3.0 + m % 3, 3.2 + m % 3});
            }
            // Each room gets one junction, with the room's id, joining its first two walls. The
            // index l * kMuri is that room's first wall in piano.muri.
            piano.diedri.push_back({.id = locale, .codice = QStringLiteral("Z3"), .tipo = QStringLiteral("P"), .numeroLocali = 1,
                                    .p1 = piano.muri[static_cast<size_t>(l * kMuri)].id,
                                    .p2 = piano.muri[static_cast<size_t>(l * kMuri + 1)].id});
            piano.locali.push_back(stanza);
        }
        piani.push_back(piano);
    }
    return piani;
}

// The rows the import wrote, as SQLite holds them.
using Valore = std::variant<std::monostate, sqlite3_int64, double, std::string>;
struct Tabella {
    std::string nome;
    std::vector<std::string> colonne;
    std::vector<std::vector<Valore>> righe;
};

// The order matters: it is the order of the deletes and inserts in the bare loop and of the
// table-by-table comparison, and index 3 is the table counted as element rows.
const char* const kTabelle[] = {"Locali_Gen", "Locali_Inv", "Locali_Est", "Prospetti_Locali", "Zone",
                                "Descr_Prospetti", "Prospetti", "Volumi"};

// Rows come in the order a plain SELECT returns them, with no ORDER BY. The comparison in main
// therefore matches both files row by row in that order.
std::vector<Tabella> LeggiRighe(sqlite3* db) {
    std::vector<Tabella> tabelle;
    for (const char* nome : kTabelle) {
        Tabella t{nome, {}, {}};
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + nome).c_str(), -1, &st, nullptr);
        // The column names come from the statement, and the bare loop lists them in its INSERT in
        // this same order.
        for (int c = 0; c < sqlite3_column_count(st); ++c) t.colonne.emplace_back(sqlite3_column_name(st, c));
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<Valore> riga;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: riga.emplace_back(sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: riga.emplace_back(sqlite3_column_double(st, c)); break;
                // The text is copied into a std::string because SQLite's pointer stays valid only
                // until the next step or finalize.
                case SQLITE_TEXT: riga.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)))); break;
                // NULL, and any other type such as BLOB, is held as monostate.
                default: riga.emplace_back(std::monostate{}); break;
                }
            }
            t.righe.push_back(std::move(riga));
        }
        sqlite3_finalize(st);
        tabelle.push_back(std::move(t));
    }
    return tabelle;
}

// The bare loop: one transaction, the tables emptied, every row inserted with one prepared
// statement per table, the building row updated.
bool ScritturaSqlite(const QString& file, const std::vector<Tabella>& tabelle) {
    sqlite3* db = nullptr;
    // The file is opened read-write without SQLITE_OPEN_CREATE, so a missing copy fails here and
    // the function returns false.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) return false;
    // ok is chained with &&, so after the first failure every later statement is skipped, COMMIT
    // included. Closing with the transaction still open makes SQLite roll it back.
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const Tabella& t : tabelle) {
        // Each table is emptied before it is refilled, so the inserted keys meet no rows left from
        // the previous round.
        ok = ok && sqlite3_exec(db, ("DELETE FROM " + t.nome).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        std::string sql = "INSERT INTO " + t.nome + " (";
        std::string valori;
        for (size_t c = 0; c < t.colonne.size(); ++c) {
            // Columns a and b give "INSERT INTO T (a, b) VALUES (?, ?)", one placeholder per
            // column read.
            sql += (c ? ", " : "") + t.colonne[c];
            valori += c ? ", ?" : "?";
        }
        sql += ") VALUES (" + valori + ")";
        sqlite3_stmt* st = nullptr;
        ok = ok && sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK;
        for (const auto& riga : t.righe) {
            // Stops at the first failed row; the statement is still finalized below.
            if (!ok) break;
            for (size_t c = 0; c < riga.size(); ++c) {
                // SQLite numbers parameters from 1, hence c + 1.
                const int i = static_cast<int>(c + 1);
                if (const auto* n = std::get_if<sqlite3_int64>(&riga[c])) sqlite3_bind_int64(st, i, *n);
                else if (const auto* d = std::get_if<double>(&riga[c])) sqlite3_bind_double(st, i, *d);
                else if (const auto* s = std::get_if<std::string>(&riga[c])) sqlite3_bind_text(st, i, s->c_str(), -1, SQLITE_STATIC);
                else sqlite3_bind_null(st, i);
            }
            // ok is overwritten for each row. A failure is caught by the check at the top of the
            // next iteration.
            ok = sqlite3_step(st) == SQLITE_DONE;
            // Reset lets the one prepared statement serve every row. Every column is rebound
            // before each step, so no value carries over.
            sqlite3_reset(st);
        }
        // If prepare failed, st is null, and finalize on null does nothing.
        sqlite3_finalize(st);
    }
    // The fixed values 1 are written to the building row NR_EDIFICIO = 1 inside the same
    // transaction.
    ok = ok && sqlite3_exec(db, "UPDATE Dati_Edificio SET VOLUME_LORDO=1, VOLUME_NETTO=1, SUPERF_PIANTA_LORDA=1,"
                                " SUPERF_PIANTA_NETTA=1, AltzMedia=1, SUPERF_EST_LORDA=1, SUPERF_DISP_NETTA=1, Superf_DivOr=1"
                                " WHERE NR_EDIFICIO=1",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// What the import must read besides what it writes, done the simplest way: the codes of the
// job's structures, modules and bridges, the floors, and for each floor its rooms, openings,
// junctions and walls with their lengths, every column of every row fetched, in one
// transaction. Gives the number of rows read, or -1.
long long LetturaSqlite(const QString& file) {
    sqlite3* db = nullptr;
    // The file is opened read-only; if it cannot be opened the result is -1, the same as a failed
    // query.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) return -1;
    long long righe = 0;
    // The lambda shares db and the running row count with the enclosing function. The floor is
    // bound only when the statement has a parameter, and always as parameter 1.
    const auto leggi = [&](const char* sql, sqlite3_int64 piano) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
        if (sqlite3_bind_parameter_count(st) > 0) sqlite3_bind_int64(st, 1, piano);
        double somma = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++righe;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // Text is counted by its byte length, and every other column is asked for as a
                // double. Every column of every row is therefore fetched and converted.
                if (sqlite3_column_type(st, c) == SQLITE_TEXT) somma += sqlite3_column_bytes(st, c);
                else somma += sqlite3_column_double(st, c);
            }
        }
        sqlite3_finalize(st);
        // A value compares unequal to itself only when it is NaN. The sum thus feeds the result,
        // which is otherwise true after the loop.
        return somma == somma;
    };
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    // These four catalogue queries have no parameter, so the 0 passed is never bound.
    for (const char* sql : {"SELECT Codice, Tipo, SPESSORE FROM qIgMuri", "SELECT Codice FROM qIgModuli", "SELECT Codice FROM qIgPonti",
                            "SELECT NumStr, TipoStr FROM qElem WHERE TipoTrasm <> 'N'"})
        ok = ok && leggi(sql, 0);
    std::vector<sqlite3_int64> piani;
    sqlite3_stmt* st = nullptr;
    // The floor ids are collected and their statement finalized before the per-floor queries run.
    // Floors are taken by PIANO, then ID_PIANO.
    ok = ok && sqlite3_prepare_v2(db, "SELECT ID_PIANO FROM igDatiPiano ORDER BY PIANO, ID_PIANO", -1, &st, nullptr) == SQLITE_OK;
    while (ok && sqlite3_step(st) == SQLITE_ROW) piani.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    // Four queries per floor: with kPiani = 10 that is 40 statements after the five above.
    for (const sqlite3_int64 piano : piani)
        for (const char* sql : {"SELECT * FROM bvgLocali WHERE ID_PIANO = ?",
                                "SELECT ID, ID_P1, CODICE, OMBREGGIAMENTO, LARGHEZZA, Altezza FROM bvgModuli WHERE ID_PIANO = ? AND CODICE <> ''",
                                "SELECT ID, ID_P1, ID_P2, CODICE, TIPO, NUM_LOCALI FROM bvgDiedri WHERE ID_PIANO = ? AND CODICE <> ''",
                                "SELECT C.ID_LOCALE, M.ID, M.CODICE, M.ESPOSIZIONE, M.OMBREGGIAMENTO, C.LUNGHEZZA_POTENZA_M,"
                                " C.LUNGHEZZA_ENERGIA_M, M.Altezza, M.PTPO, M.PTSO FROM bvgCompetenzeMuri AS C INNER JOIN bvgMuri AS M"
                                " ON M.ID_PIANO = C.ID_PIANO AND M.ID = C.ID_MURO WHERE C.ID_PIANO = ? AND M.CODICE <> ''"})
            ok = ok && leggi(sql, piano);
    // One transaction around all the reads lets them see a single snapshot of the file. The COMMIT
    // result is not checked.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The total rows stepped across all queries, or -1 if any open, prepare or bind chain failed.
    return ok ? righe : -1;
}

// Each AUTOINCREMENT key (and every column of that name in the other tables) replaced by its
// place among the keys of its own table, in order.
void RinumeraChiavi(std::vector<Tabella>& tabelle) {
    // Each key column is paired with the table that owns it; the same column name in any other
    // table is renumbered too.
    const std::pair<const char*, const char*> chiavi[] = {
        {"Locali_Gen", "ID_LOCALE"}, {"Descr_Prospetti", "ID_PROSPETTO"}, {"Volumi", "ID_VOLUME"}, {"Zone", "ID_ZONA"}};
    const auto colonna = [](const Tabella& t, const char* nome) {
        for (size_t c = 0; c < t.colonne.size(); ++c)
            if (t.colonne[c] == nome) return static_cast<int>(c);
        return -1;
    };
    // Each key is handled separately and only touches columns of its own name.
    for (const auto& [proprietaria, nome] : chiavi) {
        std::vector<Valore> valori;
        for (const Tabella& t : tabelle)
            if (t.nome == proprietaria)
                if (const int c = colonna(t, nome); c >= 0)
                    for (const auto& r : t.righe) valori.push_back(r[static_cast<size_t>(c)]);
        // Sorting and removing duplicates give each distinct owner key a rank. Variants order
        // first by alternative, then by value.
        std::sort(valori.begin(), valori.end());
        valori.erase(std::unique(valori.begin(), valori.end()), valori.end());
        for (Tabella& t : tabelle)
            if (const int c = colonna(t, nome); c >= 0)
                for (auto& r : t.righe) {
                    Valore& v = r[static_cast<size_t>(c)];
                    // With owner keys 41, 42 and 45, a 45 anywhere becomes 2. A value not among
                    // the owner's keys, such as NULL, is left as it is.
                    const auto it = std::lower_bound(valori.begin(), valori.end(), v);
                    if (it != valori.end() && *it == v) v = static_cast<sqlite3_int64>(it - valori.begin());
                }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication applicazione(argc, argv);
    // The first argument sets the number of rounds, at least 1, so a non-number (toInt gives 0)
    // runs one round. With no argument it runs 9.
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;
    QTemporaryDir cartella;
    // lavoro holds the database the import works on; copia holds the copy the bare loop writes and
    // reads.
    const QString lavoro = cartella.filePath(QStringLiteral("lavoro")), copia = cartella.filePath(QStringLiteral("copia"));
    // A nonzero result means the master did not unpack.
    if (zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), lavoro) != 0) {
        std::fprintf(stderr, "the master did not unpack\n");
        return 1;
    }
    const QString file = lavoro + QStringLiteral("/Bv410.mdb"), fileCopia = copia + QStringLiteral("/Bv410.mdb");
    db::Database job;
    if (db::ApriDatabase(job, file) != db::DatabaseAperto) return 1;
    std::vector<test::PianoProva> piani = Edificio();
    // The catalogue holds exactly the codes Edificio uses: M1-M3 for walls, S1/S2 and P1/P2 for
    // ceilings and floors, Z1-Z3 for bridges, W1 for windows.
    const test::CatalogoProva catalogo{.strutture = {{"M1", "T", 30}, {"M2", "U", 20}, {"M3", "N", 10}, {"S1", "N", 30},
                                                     {"S2", "T", 35}, {"P1", "G", 40}, {"P2", "N", 30}},
                                       .ponti = {"Z1", "Z2", "Z3"},
                                       .moduli = {"W1"}};
    // The comma operator prints the error, then returns 1.
    if (const QString e = test::ScriviCatalogo(job, catalogo); !e.isEmpty()) return std::fprintf(stderr, "%s\n", qPrintable(e)), 1;
    if (const QString e = test::ScriviDisegno(job, piani); !e.isEmpty()) return std::fprintf(stderr, "%s\n", qPrintable(e)), 1;

    // A first import, untimed, gives the rows the bare loop writes.
    const EsitoInputGrafico primo = ImportaInputGrafico(job);
    if (!primo.eseguita) return std::fprintf(stderr, "%s\n%s\n", qPrintable(primo.passo), qPrintable(primo.errore)), 1;
    // The job is closed before its file is copied, and reopened only once the rows have been read
    // from the copy.
    db::ChiudiOggetto(job);
    QDir().mkpath(copia);
    // The copy starts as the result of the first import. Its tables then hold exactly the rows the
    // bare loop rewrites each round.
    QFile::copy(file, fileCopia);
    sqlite3* lettura = nullptr;
    sqlite3_open_v2(QFile::encodeName(fileCopia).constData(), &lettura, SQLITE_OPEN_READONLY, nullptr);
    // These rows, read back from the copy, are what ScritturaSqlite inserts in every round.
    const std::vector<Tabella> righe = LeggiRighe(lettura);
    sqlite3_close(lettura);
    size_t totale = 0;
    for (const Tabella& t : righe) totale += t.righe.size();
    // righe[3] is Prospetti_Locali, the fourth entry of kTabelle.
    std::printf("Drawn building: %d floors x %d rooms x %d walls; the import writes %zu rows (%zu element rows); %d rounds\n",
                kPiani, kLocali, kMuri, totale, righe[3].righe.size(), giri);
    if (db::ApriDatabase(job, file) != db::DatabaseAperto) return 1;

    std::vector<double> importa, sqlite, conLettura;
    long long righeLette = 0;
    // Each round times the import, then the bare write on the copy, then the bare read. The two
    // sides thus share whatever state the machine is in that round.
    for (int giro = 0; giro < giri; ++giro) {
        QElapsedTimer t;
        t.start();
        const EsitoInputGrafico esito = ImportaInputGrafico(job);
        importa.push_back(millisecondi(t));
        if (!esito.eseguita) return std::fprintf(stderr, "the import failed\n"), 1;
        t.restart();
        if (!ScritturaSqlite(fileCopia, righe)) return std::fprintf(stderr, "the bare SQLite loop failed\n"), 1;
        sqlite.push_back(millisecondi(t));
        t.restart();
        righeLette = LetturaSqlite(fileCopia);
        if (righeLette < 0) return std::fprintf(stderr, "the bare SQLite read failed\n"), 1;
        // Each read entry is this round's bare write time plus its read time, not the read alone.
        conLettura.push_back(sqlite.back() + millisecondi(t));
    }
    // The rows the import wrote in its last round are the bare loop's, value by value.
    const auto letteDa = [](const QString& f) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(f).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::vector<Tabella> t = LeggiRighe(db);
        sqlite3_close(db);
        return t;
    };
    std::vector<Tabella> importate = letteDa(file), nude = letteDa(fileCopia);
    // The import lets the database number its new rooms, elevations and volumes (AUTOINCREMENT keys,
    // so each round's numbers follow the last round's), the bare loop writes the first import's
    // numbers: both sides' keys, wherever they are written, are compared by their place among their
    // table's keys.
    for (std::vector<Tabella>* lato : {&importate, &nude}) RinumeraChiavi(*lato);
    // The last value of the first row of the first non-empty table becomes "altro". This happens
    // only when bench::Altera asks for it, so the comparison below can be seen to fail.
    const auto altera = [](std::vector<Tabella>& t) {
        for (Tabella& x : t)
            if (!x.righe.empty() && !x.righe.front().empty()) {
                x.righe.front().back() = Valore(std::string("altro"));
                return;
            }
    };
    if (bench::Altera(bench::Alterazione::Programma)) altera(importate);
    if (bench::Altera(bench::Alterazione::Nudo)) altera(nude);
    // Tables are compared in kTabelle order; columns and rows must match exactly and in order,
    // after the renumbering.
    bool uguali = importate.size() == nude.size();
    for (size_t i = 0; uguali && i < importate.size(); ++i) {
        uguali = importate[i].colonne == nude[i].colonne && importate[i].righe == nude[i].righe;
        if (!uguali) {
            std::fprintf(stderr, "%s: %zu rows from the import, %zu from the bare loop", importate[i].nome.c_str(),
                         importate[i].righe.size(), nude[i].righe.size());
            // Only the first differing row is reported, and within it only the first differing
            // column.
            for (size_t r = 0; r < std::min(importate[i].righe.size(), nude[i].righe.size()); ++r)
                if (importate[i].righe[r] != nude[i].righe[r]) {
                    for (size_t c = 0; c < importate[i].colonne.size(); ++c)
                        if (importate[i].righe[r][c] != nude[i].righe[r][c]) {
                            std::fprintf(stderr, "; row %zu differs first at %s", r, importate[i].colonne[c].c_str());
                            break;
                        }
                    break;
                }
            std::fprintf(stderr, "\n");
        }
    }
    if (!uguali) {
        std::fprintf(stderr, "the rows the import wrote differ from the bare loop's\n");
        return 1;
    }
    // The ratio is import over bare write, both medians over the rounds.
    const double a = mediana(importa), b = mediana(sqlite);
    std::printf("import: program %8.1f ms   bare sqlite3 inserts of the same rows %8.1f ms   ratio %.2f x\n", a, b, a / b);
    // The same bare loop also reading the drawing the import must read (not part of the goal
    // above, shown beside it).
    const double c = mediana(conLettura);
    // The goal compares against write plus read: an import median of 300 ms against 160 ms is
    // within 2 × 160 = 320.
    const bool entro = a <= 2 * c;
    std::printf("        bare loop also reading the %lld drawing rows the import reads %8.1f ms   ratio %.2f x   goal <= 2 %s\n",
                righeLette, c, a / c, entro ? "ok" : "MISSED");
    std::printf("The rows the import wrote are the bare loop's, value by value.\n");
    // The rows were already found equal, since unequal rows returned 1 above. true is therefore
    // passed beside the goal's outcome.
    return bench::EsitoBench(true, entro);
}
