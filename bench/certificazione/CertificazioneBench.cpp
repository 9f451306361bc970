// The import of building jobs of 50, 200, 1,000 and 5,000 zones (one plant for the whole building) into
// the certification database at a later opening (the case of every opening but the first), each
// measured against the simplest thing doing the same work, in the same run and interleaved round
// by round: a bare SQLite loop that, in one transaction, reads the building rows the import
// reads, each once (general data, the zones with their plant rows, the building's plant and
// boiler rows, each zone's twelve monthly results, the professionals), works out from them the figures of each certificate row that come
// from the monthly results and the plant (degree days, heating need, the plant's heating primary
// energy) and writes the certificate rows, the job row and the professionals, with one prepared
// statement per table. After the rounds the rows the loop wrote are checked against the
// import's, figure by figure. Prints the median of each side and their ratio for each size.
#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"

#include "../common/ContaIstruzioni.h"
#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

QString LavoroZone(int zone) {
    QString sql = QStringLiteral(
        "UPDATE Calcoli SET EDIFICIO_DESCR='Condominio', RENDIMENTI_PER=0, AbilMill=1;"
        "UPDATE Dati_Comune SET Comune='Torino', Zona_Climatica='E', Gradi_Giorno=2617;"
        "UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1) - Abitazioni', VOLUME_LORDO=15000, SUPERF_EST_LORDA=5000;"
        "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=1, ETAU_100_CAL=93, QSTOT_CCR=500000, ETAGS_CCR=80 WHERE ID_ZONA=0;"
        "UPDATE Caldaia SET PNF_CA=300000, TIPO_COMBU=3 WHERE ID_ZONA=0;"
        "INSERT INTO RT_Profess (TipoProf, Cognome, Nome) VALUES ('RT_PrgIso','Verdi','Anna'),('RT_DirImp','Neri','Luca'),('CR_Certif','Bruni','Sara');");
    for (int z = 1; z <= zone; ++z) {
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

// Every column of the statement's current row.
std::vector<Valore> RigaCorrente(sqlite3_stmt* st) {
    std::vector<Valore> riga;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: riga.emplace_back(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: riga.emplace_back(sqlite3_column_double(st, c)); break;
        case SQLITE_TEXT: riga.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)))); break;
        default: riga.emplace_back(std::monostate{});
        }
    }
    return riga;
}

Righe Leggi(sqlite3* db, const char* sql) {
    Righe r;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (int c = 0; c < sqlite3_column_count(st); ++c) r.colonne.emplace_back(sqlite3_column_name(st, c));
    while (sqlite3_step(st) == SQLITE_ROW) r.righe.push_back(RigaCorrente(st));
    sqlite3_finalize(st);
    return r;
}

// Reads every column of the statement's rows for one bound id into r (its rows replaced).
void LeggiPerZona(sqlite3_stmt* st, sqlite3_int64 id, Righe& r) {
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, id);
    r.righe.clear();
    if (r.colonne.empty())
        for (int c = 0; c < sqlite3_column_count(st); ++c) r.colonne.emplace_back(sqlite3_column_name(st, c));
    while (sqlite3_step(st) == SQLITE_ROW) r.righe.push_back(RigaCorrente(st));
}

int Colonna(const Righe& r, const char* nome) {
    for (size_t c = 0; c < r.colonne.size(); ++c)
        if (r.colonne[c] == nome) return static_cast<int>(c);
    return -1;
}

std::optional<double> NumeroNudo(const Valore& v) {
    if (const auto* n = std::get_if<sqlite3_int64>(&v)) return static_cast<double>(*n);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return std::nullopt;
}

// The figures of one certificate row from the zone's monthly rows and its plant's row: the
// degree days (the sum of GIORNO x (20 - TEMPERATURA)), the heating need (the sum of QH, only
// when every month holds it) and the plant's heating primary energy (QSTOT_CCR).
struct Figure {
    Valore gradi, qh, qs;
};

Figure FigureZona(const Righe& mesi, const Righe& impianto) {
    Figure f;
    const int giorno = Colonna(mesi, "GIORNO"), temperatura = Colonna(mesi, "TEMPERATURA"), qh = Colonna(mesi, "QH");
    double gradi = 0, somma = 0;
    bool noti = !mesi.righe.empty(), gradiNoti = false;
    for (const auto& m : mesi.righe) {
        const std::optional<double> g = NumeroNudo(m[giorno]), t = NumeroNudo(m[temperatura]), q = NumeroNudo(m[qh]);
        if (g && t) {
            gradi += *g * (20 - *t);
            gradiNoti = true;
        }
        if (q) somma += *q;
        else noti = false;
    }
    if (gradiNoti) f.gradi = static_cast<sqlite3_int64>(std::llround(gradi));
    if (noti) f.qh = somma;
    if (!impianto.righe.empty())
        if (const std::optional<double> qs = NumeroNudo(impianto.righe[0][Colonna(impianto, "QSTOT_CCR")])) f.qs = *qs;
    return f;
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

// The bare loop: the reads of the import, the figures worked out from them, and the writes of
// the rows (the import's, with the loop's own figures), in one transaction.
bool CiclonudoSqlite(const QString& edificio, const QString& certificazione, const Righe& certificati,
                     const Righe& lavoro, const Righe& professionisti, const Righe& condivisi) {
    sqlite3* e = nullptr;
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(edificio).constData(), &e, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) return false;
    if (sqlite3_open_v2(QFile::encodeName(certificazione).constData(), &c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(e, "BEGIN", nullptr, nullptr, nullptr);
    Righe generali = Leggi(e, "SELECT * FROM Calcoli,Dati_Comune,Dati_Edificio");
    Righe righeZone = Leggi(e, "SELECT Zone.*,Rendimenti.* FROM Zone INNER JOIN Rendimenti ON Zone.ID_ZONA=Rendimenti.ID_ZONA");
    Righe prof = Leggi(e, "SELECT * FROM RT_Profess");
    // One plant for the whole building: its row is the building's.
    const int perZona = Colonna(generali, "RENDIMENTI_PER");
    const bool impiantoPerZona =
        !generali.righe.empty() && NumeroNudo(generali.righe[0][perZona]).value_or(0) != 0;
    // Each row read once: the zones' plant rows came with the zones; the building's plant row,
    // and its boiler for a plant of the whole building, once; a zone's boiler (a plant per zone)
    // and its months with the zone.
    sqlite3_stmt* cal = nullptr;
    sqlite3_stmt* mesi = nullptr;
    sqlite3_prepare_v2(e, "SELECT * FROM Caldaia WHERE ID_ZONA=?", -1, &cal, nullptr);
    sqlite3_prepare_v2(e, "SELECT * FROM Ris_Zone_CCR WHERE ID_ZONA=?", -1, &mesi, nullptr);
    Righe impiantoEdificio = Leggi(e, "SELECT * FROM Rendimenti WHERE ID_ZONA=0");
    Righe rigaCal, rigaMesi;
    if (!impiantoPerZona) LeggiPerZona(cal, 0, rigaCal);
    const int idZona = Colonna(righeZone, "ID_ZONA");
    std::map<sqlite3_int64, Figure> figure;
    const auto figuraZona = [&](sqlite3_int64 z, const Righe& impianto) {
        if (impiantoPerZona) LeggiPerZona(cal, z, rigaCal);
        LeggiPerZona(mesi, z, rigaMesi);
        figure[z] = FigureZona(rigaMesi, impiantoPerZona ? impianto : impiantoEdificio);
    };
    figuraZona(0, impiantoEdificio);
    Righe rigaZona;
    rigaZona.colonne = righeZone.colonne;
    for (const auto& r : righeZone.righe) {
        rigaZona.righe.assign(1, r);
        if (const auto* z = std::get_if<sqlite3_int64>(&r[static_cast<size_t>(idZona)]); z && *z != 0) figuraZona(*z, rigaZona);
    }
    sqlite3_finalize(cal);
    sqlite3_finalize(mesi);
    sqlite3_exec(e, "COMMIT", nullptr, nullptr, nullptr);
    Righe propri = certificati;
    const int id = Colonna(propri, "IdZona"), gradi = Colonna(propri, "GradiGiornoUni"), qh = Colonna(propri, "RisQhTot"),
              qs = Colonna(propri, "RisQsTot");
    for (auto& riga : propri.righe) {
        const Figure& f = figure[std::get<sqlite3_int64>(riga[id])];
        riga[gradi] = f.gradi;
        riga[qh] = f.qh;
        riga[qs] = f.qs;
    }
    ok = ok && !righeZone.righe.empty() && !prof.righe.empty();
    ok = ok && Scrivi(c, "Certificato", propri, "INSERT OR REPLACE");
    ok = ok && sqlite3_exec(c, "DELETE FROM Lavoro", nullptr, nullptr, nullptr) == SQLITE_OK && Scrivi(c, "Lavoro", lavoro, "INSERT");
    ok = ok && sqlite3_exec(c, "DELETE FROM RT_Profess", nullptr, nullptr, nullptr) == SQLITE_OK && Scrivi(c, "RT_Profess", professionisti, "INSERT");
    ok = ok && sqlite3_exec(c, "DELETE FROM Condivisi", nullptr, nullptr, nullptr) == SQLITE_OK && Scrivi(c, "Condivisi", condivisi, "INSERT");
    ok = ok && sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(e);
    sqlite3_close(c);
    return ok;
}

bool Uguali(const Valore& a, const Valore& b) {
    const std::optional<double> x = NumeroNudo(a), y = NumeroNudo(b);
    if (x && y) return std::fabs(*x - *y) <= 1e-6 * std::max(1.0, std::fabs(*x));
    return a == b;
}

// The rows of the certificate table the loop wrote against the import's, value by value; the
// first difference is printed.
bool StesseRighe(const Righe& importate, const Righe& nude) {
    if (importate.colonne != nude.colonne || importate.righe.size() != nude.righe.size()) {
        std::fprintf(stderr, "Certificato: %zu rows from the import, %zu from the bare loop\n", importate.righe.size(), nude.righe.size());
        return false;
    }
    for (size_t r = 0; r < importate.righe.size(); ++r)
        for (size_t c = 0; c < importate.colonne.size(); ++c)
            if (!Uguali(importate.righe[r][c], nude.righe[r][c])) {
                std::fprintf(stderr, "Certificato row %zu, %s: the bare loop differs from the import\n", r, importate.colonne[c].c_str());
                return false;
            }
    return true;
}

struct Misura {
    double importa = 0, nudo = 0;
    long long istruzioniLavoro = 0, istruzioni = 0;
};

// The import of a job of n zones against its bare loop, interleaved over the rounds.
bool MisuraZone(const QString& radice, int zone, int giri, Misura& m) {
    const QString cartella = radice + QStringLiteral("/E%1").arg(zone);
    if (zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), cartella) != 0) return false;
    {
        db::Database job;
        if (db::ApriDatabase(job, cartella + "/Bv410.mdb") != db::DatabaseAperto) return false;
        if (const QString e = db::EseguiScript(job, LavoroZone(zone)); !e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            return false;
        }
    }
    const QString master = QStringLiteral(BV_STAGE_DIR "/Master/");
    certificazione::ImportazioneBv410 importazione(radice, master);
    db::Database cert;
    // The first opening makes the certificate rows; the rounds measure the later openings.
    const certificazione::EsitoDatabase esito = certificazione::ApriDatabaseCertificazione(cert, cartella, master);
    if (!esito.aperto || !importazione.Importa(cert, cartella, true).isEmpty()) return false;
    cert.Chiudi();

    // The rows the import produced, for the bare loop to write.
    const char* tutti = "SELECT * FROM Certificato ORDER BY IdZona";
    sqlite3* c = nullptr;
    sqlite3_open_v2(QFile::encodeName(cartella + "/Bv470.mdb").constData(), &c, SQLITE_OPEN_READONLY, nullptr);
    const Righe certificati = Leggi(c, tutti);
    const Righe lavoro = Leggi(c, "SELECT * FROM Lavoro");
    const Righe professionisti = Leggi(c, "SELECT * FROM RT_Profess");
    const Righe condivisi = Leggi(c, "SELECT * FROM Condivisi");
    sqlite3_close(c);
    const QString copia = radice + QStringLiteral("/nudo%1.mdb").arg(zone);
    QFile::copy(cartella + "/Bv470.mdb", copia);

    std::vector<double> tImporta, tNudo;
    for (int g = 0; g < giri; ++g) {
        // The opening of the database (its integrity check) is not part of the import.
        if (!certificazione::ApriDatabaseCertificazione(cert, cartella, master).aperto) return false;
        QElapsedTimer t;
        t.start();
        if (const QString e = importazione.Importa(cert, cartella, false); !e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            return false;
        }
        tImporta.push_back(millisecondi(t));
        cert.Chiudi();
        t.restart();
        if (!CiclonudoSqlite(cartella + "/Bv410.mdb", copia, certificati, lavoro, professionisti, condivisi)) return false;
        tNudo.push_back(millisecondi(t));
    }
    // The loop did the same work: its figures are the import's, row by row.
    sqlite3_open_v2(QFile::encodeName(copia).constData(), &c, SQLITE_OPEN_READONLY, nullptr);
    Righe nude = Leggi(c, tutti);
    sqlite3_close(c);
    sqlite3_open_v2(QFile::encodeName(cartella + "/Bv470.mdb").constData(), &c, SQLITE_OPEN_READONLY, nullptr);
    Righe importate = Leggi(c, tutti);
    sqlite3_close(c);
    // A run asked to show the comparison failing: one figure of one side's last zone row changed.
    const auto altera = [](Righe& r) {
        if (r.righe.empty()) return;
        for (Valore& v : r.righe.back())
            if (const std::optional<double> x = NumeroNudo(v)) {
                v = *x + 1;
                return;
            }
    };
    if (bench::Altera(bench::Alterazione::Programma)) altera(importate);
    if (bench::Altera(bench::Alterazione::Nudo)) altera(nude);
    if (importate.righe.size() != static_cast<size_t>(zone) + 1 || !StesseRighe(importate, nude)) return false;
    m.importa = mediana(tImporta);
    m.nudo = mediana(tNudo);
    // The statements of one import, counted on a run apart.
    {
        bench::ContaIstruzioni conta;
        if (!certificazione::ApriDatabaseCertificazione(cert, cartella, master).aperto) return false;
        if (!importazione.Importa(cert, cartella, false).isEmpty()) return false;
        cert.Chiudi();
        m.istruzioniLavoro = conta.perFile.value(QStringLiteral("Bv410.mdb"));
        m.istruzioni = conta.Totale();
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<int> misure{50, 200, 1000, 5000};
    if (argc > 2) misure.clear();
    for (int a = 2; a < argc; ++a) misure.push_back(std::max(1, std::atoi(argv[a])));
    QTemporaryDir dir;
    bool entro = true;
    for (const int zone : misure) {
        Misura m;
        if (!MisuraZone(dir.path(), zone, giri, m)) {
            std::fprintf(stderr, "The import of %d zones failed, or its bare loop gave other figures\n", zone);
            return 1;
        }
        const double rapporto = m.nudo > 0 ? m.importa / m.nudo : 0.0;
        entro = entro && rapporto <= 2;
        std::printf("Import of %4d zones (later opening): median %8.2f ms, bare loop %7.2f ms, ratio %.2f (%d rounds)   goal <= 2 %s\n",
                    zone, m.importa, m.nudo, rapporto, giri, rapporto <= 2 ? "ok" : "MISSED");
        std::printf("    statements of one import: %lld on the building job, %lld in all\n", m.istruzioniLavoro, m.istruzioni);
        std::fflush(stdout);
    }
    std::printf("Bare loop: the same reads, the degree days, heating need and plant energy of every row worked out from "
                "them, the same rows written; checked equal to the import's\n");
    return bench::EsitoBench(true, entro);
}
