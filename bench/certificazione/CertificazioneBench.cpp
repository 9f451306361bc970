// The import of a 50-zone building job into the certification database at a later opening (the
// case of every opening but the first), measured against the simplest thing doing the same
// work, in the same run and interleaved round by round: a bare SQLite loop that, in one
// transaction, reads the building rows the import reads (general data, each zone with its plant
// row, its boiler row and its twelve monthly results, the professionals) and writes the
// certificate rows, the job row and the professionals the import produced, with one prepared
// statement per table. Prints the median of each side and their ratio.
#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"

#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

constexpr int kZone = 50;

QString LavoroCinquantaZone() {
    QString sql = QStringLiteral(
        "UPDATE Calcoli SET EDIFICIO_DESCR='Condominio', RENDIMENTI_PER=0, AbilMill=1;"
        "UPDATE Dati_Comune SET Comune='Torino', Zona_Climatica='E', Gradi_Giorno=2617;"
        "UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1) - Abitazioni', VOLUME_LORDO=15000, SUPERF_EST_LORDA=5000;"
        "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=1, ETAU_100_CAL=93, QSTOT_CCR=500000, ETAGS_CCR=80 WHERE ID_ZONA=0;"
        "UPDATE Caldaia SET PNF_CA=300000, TIPO_COMBU=3 WHERE ID_ZONA=0;"
        "INSERT INTO RT_Profess (TipoProf, Cognome, Nome) VALUES ('RT_PrgIso','Verdi','Anna'),('RT_DirImp','Neri','Luca'),('CR_Certif','Bruni','Sara');");
    for (int z = 1; z <= kZone; ++z) {
        sql += QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, VOLUME_LORDO, SUP_EST_LORDA_PR, SUPERF_PIANTA_NETTA) "
                              "VALUES (%1, %1, 'Alloggio %1', 'E.1 (1) - Abitazioni', 300, %2, 90);")
                   .arg(z)
                   .arg(100 + z);
        sql += QStringLiteral("INSERT INTO Rendimenti (ID_ZONA, DatiMill, DatiAnnoC, NL_PrestRagg, NL_CR_TipoEd, Metodologia_Uni) "
                              "VALUES (%1, 20, '1975', 40, 'Condominio', 'UNI/TS 11300');")
                   .arg(z);
        for (int m = 1; m <= 12; ++m)
            sql += QStringLiteral("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO, TEMPERATURA, QH, eQh, Qhsan, QpAcs) "
                                  "VALUES (%1, %2, 30, %3, %4, 0, 200, 0);")
                       .arg(z)
                       .arg(m)
                       .arg(m * 1.5)
                       .arg(1000 + z * 10 + m);
    }
    return sql;
}

using Valore = std::variant<std::monostate, sqlite3_int64, double, std::string>;
struct Righe {
    std::vector<std::string> colonne;
    std::vector<std::vector<Valore>> righe;
};

Righe Leggi(sqlite3* db, const char* sql) {
    Righe r;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (int c = 0; c < sqlite3_column_count(st); ++c) r.colonne.emplace_back(sqlite3_column_name(st, c));
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<Valore> riga;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: riga.emplace_back(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: riga.emplace_back(sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT: riga.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)))); break;
            default: riga.emplace_back(std::monostate{});
            }
        }
        r.righe.push_back(std::move(riga));
    }
    sqlite3_finalize(st);
    return r;
}

// Reads every column of the statement's rows for one bound id; the count of fields read.
long LeggiPerZona(sqlite3_stmt* st, sqlite3_int64 id) {
    long n = 0;
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, id);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) sqlite3_column_text(st, c);
            else sqlite3_column_double(st, c);
            ++n;
        }
    return n;
}

void Lega(sqlite3_stmt* st, int i, const Valore& v) {
    if (const auto* n = std::get_if<sqlite3_int64>(&v)) sqlite3_bind_int64(st, i, *n);
    else if (const auto* d = std::get_if<double>(&v)) sqlite3_bind_double(st, i, *d);
    else if (const auto* s = std::get_if<std::string>(&v)) sqlite3_bind_text(st, i, s->c_str(), -1, SQLITE_TRANSIENT);
    else sqlite3_bind_null(st, i);
}

// Writes the rows into the table of the open database, replacing those of the same key.
bool Scrivi(sqlite3* db, const char* tabella, const Righe& r, const char* verbo) {
    std::string campi, marcatori;
    for (size_t c = 0; c < r.colonne.size(); ++c) {
        campi += (c ? "," : "") + r.colonne[c];
        marcatori += c ? ",?" : "?";
    }
    const std::string sql = std::string(verbo) + " INTO " + tabella + " (" + campi + ") VALUES (" + marcatori + ")";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    for (const auto& riga : r.righe) {
        sqlite3_reset(st);
        for (size_t c = 0; c < riga.size(); ++c) Lega(st, static_cast<int>(c + 1), riga[c]);
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    return ok;
}

// The bare loop: the reads of the import and the writes of its rows, in one transaction.
bool CiclonudoSqlite(const QString& edificio, const QString& certificazione, const Righe& certificati, const Righe& lavoro,
                     const Righe& professionisti, const Righe& condivisi) {
    sqlite3* e = nullptr;
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(edificio).constData(), &e, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
    if (sqlite3_open_v2(QFile::encodeName(certificazione).constData(), &c, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(e, "BEGIN", nullptr, nullptr, nullptr);
    long letti = 0;
    Righe generali = Leggi(e, "SELECT * FROM Calcoli,Dati_Comune,Dati_Edificio");
    Righe zone = Leggi(e, "SELECT Zone.*,Rendimenti.* FROM Zone INNER JOIN Rendimenti ON Zone.ID_ZONA=Rendimenti.ID_ZONA");
    Righe prof = Leggi(e, "SELECT * FROM RT_Profess");
    letti += static_cast<long>(generali.righe.size() + zone.righe.size() + prof.righe.size());
    sqlite3_stmt* rend = nullptr;
    sqlite3_stmt* cal = nullptr;
    sqlite3_stmt* mesi = nullptr;
    sqlite3_prepare_v2(e, "SELECT * FROM Rendimenti WHERE ID_ZONA=?", -1, &rend, nullptr);
    sqlite3_prepare_v2(e, "SELECT * FROM Caldaia WHERE ID_ZONA=?", -1, &cal, nullptr);
    sqlite3_prepare_v2(e, "SELECT * FROM Ris_Zone_CCR WHERE ID_ZONA=?", -1, &mesi, nullptr);
    for (sqlite3_int64 z = 0; z <= kZone; ++z) letti += LeggiPerZona(rend, z) + LeggiPerZona(cal, 0) + LeggiPerZona(mesi, z);
    sqlite3_finalize(rend);
    sqlite3_finalize(cal);
    sqlite3_finalize(mesi);
    sqlite3_exec(e, "COMMIT", nullptr, nullptr, nullptr);
    ok = ok && Scrivi(c, "Certificato", certificati, "INSERT OR REPLACE");
    ok = ok && sqlite3_exec(c, "DELETE FROM Lavoro", nullptr, nullptr, nullptr) == SQLITE_OK && Scrivi(c, "Lavoro", lavoro, "INSERT");
    ok = ok && sqlite3_exec(c, "DELETE FROM RT_Profess", nullptr, nullptr, nullptr) == SQLITE_OK && Scrivi(c, "RT_Profess", professionisti, "INSERT");
    ok = ok && sqlite3_exec(c, "DELETE FROM Condivisi", nullptr, nullptr, nullptr) == SQLITE_OK && Scrivi(c, "Condivisi", condivisi, "INSERT");
    ok = ok && sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(e);
    sqlite3_close(c);
    return ok && letti > 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QTemporaryDir dir;
    const QString cartella = dir.filePath("E01bench");
    if (zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), cartella) != 0) return 1;
    {
        db::Database job;
        if (db::ApriDatabase(job, cartella + "/Bv410.mdb") != db::DatabaseAperto) return 1;
        if (const QString e = db::EseguiScript(job, LavoroCinquantaZone()); !e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            return 1;
        }
    }
    const QString master = QStringLiteral(BV_STAGE_DIR "/Master/");
    certificazione::ImportazioneBv410 importazione(dir.path(), master);
    db::Database cert;
    // The first opening makes the certificate rows; the rounds measure the later openings.
    const certificazione::EsitoDatabase esito = certificazione::ApriDatabaseCertificazione(cert, cartella, master);
    if (!esito.aperto || !importazione.Importa(cert, cartella, true).isEmpty()) return 1;
    cert.Chiudi();

    // The rows the import produced, for the bare loop to write.
    sqlite3* c = nullptr;
    sqlite3_open_v2(QFile::encodeName(cartella + "/Bv470.mdb").constData(), &c, SQLITE_OPEN_READONLY, nullptr);
    const Righe certificati = Leggi(c, "SELECT * FROM Certificato");
    const Righe lavoro = Leggi(c, "SELECT * FROM Lavoro");
    const Righe professionisti = Leggi(c, "SELECT * FROM RT_Profess");
    const Righe condivisi = Leggi(c, "SELECT * FROM Condivisi");
    sqlite3_close(c);
    const QString copia = dir.filePath("nudo.mdb");
    QFile::copy(cartella + "/Bv470.mdb", copia);

    std::vector<double> tImporta, tNudo;
    for (int g = 0; g < giri; ++g) {
        // The opening of the database (its integrity check) is not part of the import.
        if (!certificazione::ApriDatabaseCertificazione(cert, cartella, master).aperto) return 1;
        QElapsedTimer t;
        t.start();
        if (const QString e = importazione.Importa(cert, cartella, false); !e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            return 1;
        }
        tImporta.push_back(millisecondi(t));
        cert.Chiudi();
        t.restart();
        if (!CiclonudoSqlite(cartella + "/Bv410.mdb", copia, certificati, lavoro, professionisti, condivisi)) return 1;
        tNudo.push_back(millisecondi(t));
    }
    const double mi = mediana(tImporta), mn = mediana(tNudo);
    std::printf("Import of %d zones (later opening): median %.2f ms over %d rounds\n", kZone, mi, giri);
    std::printf("Bare SQLite loop, same reads and rows: median %.2f ms\n", mn);
    std::printf("Ratio: %.2f\n", mn > 0 ? mi / mn : 0.0);
    return 0;
}
