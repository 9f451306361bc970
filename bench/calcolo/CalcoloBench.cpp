// The recalculation of a large job ("T": calc::CalcolaEScrivi) against a bare loop that reads
// the same rows and writes every field it writes (CalcoloNudo.cpp): both sides are compared
// field by field, then timed in the same process, interleaved round by round, and as whole
// processes (see README.md).
#include "../common/MisureBench.h"
#include "CalcoloNudo.h"
#include "calc/Calcolo.h"
#include "platform/db/ComandoPronto.h"
#include "platform/db/Db.h"
#include "platform/db/FileDelMotore.h"
#include "platform/db/Transazione.h"
#include "platform/zip/Zip.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

using namespace bv;
using namespace bv::bench;

namespace {

constexpr int kLocaliZona = 10;
const char* const kLibreria = BV_STAGE_DIR "/Archivi/LibEdi.dat";

bool Sql(db::Database& d, const char* sql) {
    const QString e = db::EseguiComando(d, QString::fromUtf8(sql), 0);
    if (!e.isEmpty()) std::printf("%s: %s\n", sql, qPrintable(e));
    return e.isEmpty();
}
// A prepared insert run with these values; its error printed.
bool Esegui(db::ComandoPronto& c, const QVariantList& valori) {
    const QString e = c.Esegui(valori);
    if (!e.isEmpty()) std::printf("%s\n", qPrintable(e));
    return e.isEmpty();
}

// The job of `zone` zones in the folder; false when it could not be made. Its zones differ:
// the orientations turn from zone to zone and room to room, the windows, structures, shades,
// temperatures, heat capacities, air changes and heat recovery vary, and every zone has its
// own plant row (five generator kinds, with or without its hot water, its own water heater),
// besides the building's plant and the separate hot-water generator. ImpostaImpianto chooses
// which plant the job uses.
bool CreaLavoro(const QString& cartella, int zone) {
    if (zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), cartella) != 0) return false;
    db::Database lavoro;
    if (db::ApriDatabase(lavoro, cartella + QStringLiteral("/Bv410.mdb")) != db::DatabaseAperto) return false;
    db::Transazione t(lavoro);
    bool ok = true;
    for (const char* sql : {
             "UPDATE Dati_Comune SET Zona_Climatica='E', Gradi_Giorno=2400, Temp_Out_Prog=-5, Latitudine_gr=45",
             "UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=1, AnnullaExtraFl=0, DistrRiscSempl=0, DistrAcsSempl=0",
             "UPDATE Dati_Climatici SET GEN=2, FEB=4, MAR=8, APR=12, MAG=16, GIU=21, LUG=24, AGO=23, \"SET\"=19, OTT=13, "
             "NOV=7, DIC=3 WHERE VARIABILE='Tmed'",
             // Irradiation by orientation: the south walls most in winter, east and west in summer.
             "UPDATE Dati_Climatici SET GEN=2.1, FEB=3.2, MAR=4.9, APR=6.8, MAG=8.1, GIU=8.9, LUG=9.2, AGO=7.6, \"SET\"=5.5, "
             "OTT=3.6, NOV=2.3, DIC=1.8 WHERE VARIABILE='H_360'",
             "UPDATE Dati_Climatici SET GEN=2.4, FEB=3.9, MAR=6.1, APR=8.6, MAG=10.4, GIU=11.5, LUG=12.0, AGO=10.0, "
             "\"SET\"=7.3, OTT=4.6, NOV=2.7, DIC=2.0 WHERE VARIABILE IN ('H_045', 'H_315')",
             "UPDATE Dati_Climatici SET GEN=4.6, FEB=6.6, MAR=8.9, APR=10.7, MAG=12.1, GIU=12.8, LUG=13.6, AGO=12.2, "
             "\"SET\"=10.1, OTT=7.3, NOV=4.9, DIC=3.9 WHERE VARIABILE IN ('H_090', 'H_270')",
             "UPDATE Dati_Climatici SET GEN=7.9, FEB=9.7, MAR=11.0, APR=11.1, MAG=10.9, GIU=10.7, LUG=11.6, AGO=12.0, "
             "\"SET\"=12.1, OTT=10.8, NOV=8.2, DIC=7.0 WHERE VARIABILE IN ('H_135', 'H_225')",
             "UPDATE Dati_Climatici SET GEN=10.3, FEB=11.2, MAR=10.9, APR=9.1, MAG=7.6, GIU=6.9, LUG=7.5, AGO=9.2, "
             "\"SET\"=11.3, OTT=12.4, NOV=10.8, DIC=9.5 WHERE VARIABILE='H_180'",
             "UPDATE Dati_Climatici SET GEN=5.0, FEB=8.1, MAR=12.6, APR=17.0, MAG=21.2, GIU=23.4, LUG=24.9, AGO=20.6, "
             "\"SET\"=15.0, OTT=9.5, NOV=5.6, DIC=4.2 WHERE VARIABILE='H_000'",
             // Walls light, dark and in the shade, one toward an unheated space, one left out in
             // summer, one not dispersing; a ground floor, a floor over an unheated space, a roof.
             "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr, Upotenza, Colore, ResSupEsterna, TempEsterna, "
             "TempOutEnEst, ContributoInvEst) VALUES "
             "('M', 1, 'T', 0.4, 0.45, 1, NULL, NULL, NULL, 0), ('M', 2, 'U', 0.8, NULL, 2, NULL, 10, 28, 0), "
             "('M', 3, 'T', 0.55, NULL, 3, 0.05, NULL, NULL, 1), ('M', 4, 'N', 1.1, NULL, 2, NULL, NULL, NULL, 0), "
             "('M', 5, 'T', 0.9, NULL, 102, NULL, NULL, NULL, 0), ('M', 6, 't', 0.35, 0, NULL, NULL, NULL, NULL, 0), "
             "('P', 1, 'G', 0.35, NULL, 1, NULL, NULL, NULL, 0), ('P', 2, 'U', 0.6, 0.65, 1, NULL, 12, 0, 2), "
             "('S', 1, 'T', 0.3, NULL, 2, 0.04, NULL, NULL, 0), ('S', 2, 'T', 0.25, NULL, 3, NULL, NULL, NULL, 0)",
             "INSERT INTO Finestre (Fin, Tp, U_W_senzaPT, H_T, ore_schermi, R_schermi, F_Tende, Tout, TempOutEnEst) VALUES "
             "(1, 'T', 2.2, 150, 12, 0.15, 0.7, NULL, NULL), (2, 'T', 1.4, 140, NULL, NULL, NULL, NULL, NULL), "
             "(3, 'U', 2.8, 210, 10, 0.2, NULL, 12, 26)",
             "INSERT INTO Telai (Fin, Nr_Telaio, F_Trasm, Ag, Af) VALUES (1, 1, 0.67, 1.2, 0.3), (1, 2, 0.5, 1.0, 0.5), "
             "(2, 1, 0.6, NULL, NULL), (3, 1, 0.75, 1.5, 0.4)",
             "INSERT INTO Moduli (Win, Fin, H_Muro, Muro, H_cass, P_cass, Cass) VALUES (1, 1, 0.9, 1, 0.3, 0.1, 5), "
             "(2, 2, 0, 1, 0, 0, 1), (3, 2, 1.2, 3, 0.25, 0.05, 1)",
             "INSERT INTO Ponti_T (P_T, Tp, U_C, Tout, TempOutEnEst) VALUES (1, 'T', 0.15, NULL, NULL), (2, 'U', 0.1, 8, 0), "
             "(3, 'G', -0.05, NULL, NULL)",
             "INSERT INTO Ombre (ID, N, NE, E, SE, S, SO, O, \"NO\", \"Or\", N_Es, NE_Es, E_Es, SE_Es, S_Es, SO_Es, O_Es, "
             "NO_Es, Or_Es) VALUES (1, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.9, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, "
             "0.9), (2, NULL, NULL, 1.5, 0.9, 0.7, 0.9, 0, NULL, NULL, NULL, NULL, 0.5, 0.4, 0.3, 0.4, 0.5, NULL, NULL)",
             // The building's plant: a methane boiler with its pumps; the separate hot-water
             // generator burns LPG.
             "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=0, PN=800, ETAU_30_CAL=90, ETAU_100_CAL=88, ETA_E=95, "
             "ETA_C=94, ETA_D=93, Ante373=0, Ricircolo=1, Aut35kW=0, Accumulo=0, DistrPompaW=120, EmissPompaW=0, ETA_SEN=46 "
             "WHERE ID_ZONA=0",
             "UPDATE Caldaia SET TIPO_COMBU=3 WHERE ID_ZONA=0",
             "INSERT INTO Rendimenti (ID_ZONA, RendConv, FabbGG, ETA_SEN) VALUES (-1, 85, 0, 46)",
             "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (-1, 4)",
         })
        ok = ok && Sql(lavoro, sql);
    {
        db::ComandoPronto zona(lavoro,
                               QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, TEMP_INT, Temp_Int_Est, APPORTI, "
                                              "SUPERF_PIANTA_NETTA, SUP_EST_LORDA_PR, VOLUME_LORDO, CapTareica, "
                                              "ETA_RECUPERATORE, Eta_Recup_Est) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               11);
        db::ComandoPronto rendimenti(
            lavoro,
            QStringLiteral("INSERT INTO Rendimenti (ID_ZONA, FabbGG, GEN_SCELTO, GEN_CON_ACS, PN, ETAU_30_CAL, ETAU_100_CAL, "
                           "ETA_E, ETA_C, ETA_D, ETA_SEN, EmissPompaW, DistrPompaW, Aut35kW, Ante373, Ricircolo, Accumulo, "
                           "RendConv, TipoComb) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 46, ?, 0, ?, ?, ?, 0, ?, ?)"),
            16);
        db::ComandoPronto caldaia(lavoro, QStringLiteral("INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (?, ?)"), 2);
        db::ComandoPronto aria(lavoro, QStringLiteral("INSERT INTO Aria_Calda (ID_ZONA, TIPO_COMBU) VALUES (?, 4)"), 1);
        db::ComandoPronto pompa(lavoro,
                                QStringLiteral("INSERT INTO Pompa_Calore (ID_ZONA, ELETTR_CHIMICA, COPE, TIPO_COMBU) "
                                               "VALUES (?, ?, ?, 3)"),
                                3);
        db::ComandoPronto locale(lavoro,
                                 QStringLiteral("INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, "
                                                "SUPERF_PIANTA_CALC) VALUES (?, ?, ?, 'Locale', ?, ?)"),
                                 5);
        db::ComandoPronto inv(lavoro,
                              QStringLiteral("INSERT INTO Locali_Inv (ID_LOCALE, Ricambi_C, RICAMBI_E, Ricambi_P) VALUES (?, ?, ?, ?)"),
                              4);
        db::ComandoPronto riga(lavoro,
                               QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, "
                                              "SUPERF_CALC, ORIENTAMENTO, ID_OMBR) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               7);
        static const char* const kOr[8] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO"};
        const QVariant nullo;
        long idLocale = 0;
        for (int z = 1; ok && z <= zone; ++z) {
            const int k = z - 1;
            ok = Esegui(zona, {z, z, k % 7 == 3 ? 18.0 : 20.0, k % 5 == 2 ? 27.0 : 26.0, 3.5 + (k % 5) * 0.4, 400.0 + (k % 9) * 20,
                              800.0 + (k % 11) * 25, 1500.0 + (k % 13) * 40, k % 4 == 0 ? 0 : 120 + (k % 3) * 45,
                              k % 6 == 5 ? QVariant(60.0) : nullo, k % 6 == 5 ? 50.0 : 0.0});
            // Generators: boiler, condensing, warm air, heat pump (electric or gas absorption), tabulated.
            const int gen = k % 5 == 0 ? 1 : k % 5 == 1 ? 5 : k % 5 == 2 ? 2 : k % 5 == 3 ? 3 : 4;
            const bool condensazione = gen == 5;
            ok = ok && Esegui(rendimenti, {z, 200 + (k % 5) * 50, gen, k % 2, 20.0 + (k % 7) * 5, condensazione ? 104.0 : 92.0 + k % 3,
                                    condensazione ? 98.0 : 89.0, 96.0 - k % 3, 95.0 - k % 2, 94.0 - k % 4,
                                    k % 3 == 0 ? 40 : 0, k % 4 == 1 ? 1 : 0, k % 2, (k / 2) % 2, 80 + (k % 4) * 5,
                                    k % 5 == 4 ? 8 : 3});
            ok = ok && Esegui(caldaia, {z, k % 2 == 0 ? 3 : 1}) && Esegui(aria, {z}) &&
                 Esegui(pompa, {z, k % 10 == 8 ? 0 : 1, k % 10 == 8 ? 1.4 : 3.2});
            for (int l = 1; ok && l <= kLocaliZona; ++l) {
                ++idLocale;
                ok = Esegui(locale, {qint64{idLocale}, z, l, 2.7 + (l % 3) * 0.1, 40.0 + ((k + l) % 7) * 3}) &&
                     Esegui(inv, {qint64{idLocale}, 0.3 + (l % 4) * 0.1, l % 3 == 0 ? nullo : QVariant(0.5),
                                 l % 5 == 0 ? QVariant(0.8) : nullo});
                const int o = (k + l) % 8;
                const auto orient = [&](int passo) {
                    const QString c = QString::fromLatin1(kOr[(o + passo) % 8]);
                    return (l + passo) % 4 == 1 ? c.toLower() : c;
                };
                struct Elemento {
                    const char* tipo;
                    int id;
                    double area;
                    QString orientamento;
                    int ombra;
                };
                const Elemento elementi[] = {
                    {"F", 1 + (k + l) % 3, -(1.5 + (l % 4) * 0.5), orient(0), l % 2},
                    {"M", k % 2 == 0 ? 1 : 3, 10.0 + l % 3, orient(0), 0},
                    {"M", k % 3 == 0 ? 5 : 1, 9, orient(2), l % 3 == 0 ? 2 : 0},
                    {"M", l % 4 == 0 ? 4 : 6, 9, orient(4), 0},
                    {"M", 1, 8, orient(6), 1},
                    {"W", 1 + (k + l) % 3, 4.0 + l % 2, orient(1), l % 3 == 1 ? 2 : 0},
                    {"Z", 1 + (k + l) % 3, 6, QString(), 0},
                    {"P", l % 3 == 0 ? 2 : 1, 40, QString(), 0},
                    {"S", 1 + l % 2, 40, QStringLiteral("OR"), 0},
                    {"M", 2, 8, orient(3), 0},
                };
                int progr = 0;
                for (const Elemento& e : elementi)
                    ok = ok && Esegui(riga, {qint64{idLocale}, ++progr, QString::fromLatin1(e.tipo), e.id, e.area,
                                            e.orientamento, e.ombra});
            }
        }
    }
    return ok && t.Conferma().isEmpty();
}

// The plant the job uses: the building's ("Rc-Ac": a boiler for heating, a separate central
// hot-water generator) or one per zone (each zone's generator, with its hot water or with the
// zone's own water heater).
bool ImpostaImpianto(const QString& file, bool perZona) {
    db::Database lavoro;
    if (db::ApriDatabase(lavoro, file) != db::DatabaseAperto) return false;
    return Sql(lavoro, perZona ? "UPDATE Calcoli SET RENDIMENTI_PER=1" : "UPDATE Calcoli SET RENDIMENTI_PER=0");
}

// ---- Comparing what both sides wrote ----------------------------------------------------------

// The tables a recalculation writes, each in a fixed order of its rows.
struct Tabella {
    const char* nome;
    const char* ordine;
};
constexpr Tabella kTabelleScritte[] = {{"Ris_Zone_CCR", "ID_ZONA, MESE"},
                                       {"Rendimenti", "ID_ZONA"},
                                       {"Zone", "ID_ZONA"},
                                       {"Dati_Edificio", "rowid"},
                                       {"StrOpache", "Codice"}};

std::string TestoCampo(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL: return "Null";
    case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT: {
        char b[40];
        std::snprintf(b, sizeof b, "%.17g", sqlite3_column_double(st, c));
        return b;
    }
    default: return std::string("'") + reinterpret_cast<const char*>(sqlite3_column_text(st, c)) + "'";
    }
}

// Two fields equal: the same Null, text or bytes; numbers equal within `tolleranza` relative
// (0: exactly). Both sides sum and divide in the same order where they can; a sum over many
// zones may differ in its last digits.
bool CampiUguali(sqlite3_stmt* a, sqlite3_stmt* b, int c, double tolleranza) {
    const int ta = sqlite3_column_type(a, c), tb = sqlite3_column_type(b, c);
    const bool na = ta == SQLITE_INTEGER || ta == SQLITE_FLOAT, nb = tb == SQLITE_INTEGER || tb == SQLITE_FLOAT;
    if (na && nb) {
        if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) return sqlite3_column_int64(a, c) == sqlite3_column_int64(b, c);
        const double x = sqlite3_column_double(a, c), y = sqlite3_column_double(b, c);
        return std::abs(x - y) <= tolleranza * std::max({1.0, std::abs(x), std::abs(y)});
    }
    if (ta != tb) return false;
    if (ta == SQLITE_NULL) return true;
    // An empty text or blob has no bytes to compare (SQLite gives no pointer for it).
    const int n = sqlite3_column_bytes(a, c);
    return n == sqlite3_column_bytes(b, c) &&
           (n == 0 || std::memcmp(sqlite3_column_blob(a, c), sqlite3_column_blob(b, c), static_cast<size_t>(n)) == 0);
}

// The fields of the written tables that differ between the two databases, the first few shown;
// tolleranza as CampiUguali (the admissible useful efficiencies come from the national limits'
// single-precision routine: 1e-6 for them when tolleranza is not 0).
long Differenze(const QString& primo, const QString& secondo, double tolleranza, const char* nomePrimo, const char* nomeSecondo) {
    sqlite3 *a = nullptr, *b = nullptr;
    const bool aperti = sqlite3_open_v2(QFile::encodeName(primo).constData(), &a, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                        sqlite3_open_v2(QFile::encodeName(secondo).constData(), &b, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    long diverse = aperti ? 0 : 1;
    if (!aperti) std::printf("  the databases to compare do not open\n");
    int mostrate = 0;
    for (const Tabella& t : kTabelleScritte) {
        if (!aperti) break;
        const std::string sql = std::string("SELECT * FROM ") + t.nome + " ORDER BY " + t.ordine;
        sqlite3_stmt *sa = nullptr, *sb = nullptr;
        sqlite3_prepare_v2(a, sql.c_str(), -1, &sa, nullptr);
        sqlite3_prepare_v2(b, sql.c_str(), -1, &sb, nullptr);
        long righe = 0;
        for (;;) {
            const int ra = sqlite3_step(sa), rb = sqlite3_step(sb);
            if (ra != SQLITE_ROW || rb != SQLITE_ROW) {
                if (ra != rb) {
                    ++diverse;
                    std::printf("  %s: a different number of rows (%s has more)\n", t.nome, ra == SQLITE_ROW ? nomePrimo : nomeSecondo);
                }
                break;
            }
            ++righe;
            for (int c = 0; c < sqlite3_column_count(sa); ++c) {
                const char* campo = sqlite3_column_name(sa, c);
                const bool singola = std::strcmp(campo, "ETAU_100_AMM") == 0 || std::strcmp(campo, "ETAU_30_AMM") == 0;
                if (CampiUguali(sa, sb, c, tolleranza > 0 && singola ? 1e-6 : tolleranza)) continue;
                ++diverse;
                if (mostrate++ < 12)
                    std::printf("  %s row %ld (%s %s) %s: %s %s, %s %s\n", t.nome, righe, sqlite3_column_name(sa, 1),
                                TestoCampo(sa, 1).c_str(), campo, nomePrimo, TestoCampo(sa, c).c_str(), nomeSecondo,
                                TestoCampo(sb, c).c_str());
            }
        }
        sqlite3_finalize(sa);
        sqlite3_finalize(sb);
    }
    sqlite3_close(a);
    sqlite3_close(b);
    return diverse;
}

// ---- Whole processes ---------------------------------------------------------------------------

struct Processo {
    double ms = 0;
    long memoriaKb = 0;  // peak resident set
    long fileKb = -1;    // of which, at most, the pages of its executable and libraries
    int uscita = -1;
};

// Starts a program and waits for it: elapsed time, peak memory and exit status. It is started
// through bench_calcolo_nudo's "misura", a small process, so that its peak memory is its own.
Processo Avvia(const std::vector<std::string>& argomenti, const std::string& misura) {
    Processo out;
    std::vector<std::string> tutti{BV_NUDO, "misura", misura};
    tutti.insert(tutti.end(), argomenti.begin(), argomenti.end());
    std::vector<char*> argv;
    for (const std::string& a : tutti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return out;
    int stato = 0;
    if (waitpid(pid, &stato, 0) != pid || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0) return out;
    out.ms = millisecondi(t);
    if (FILE* f = std::fopen(misura.c_str(), "r")) {
        if (std::fscanf(f, "%ld %d %ld", &out.memoriaKb, &out.uscita, &out.fileKb) != 3) out.uscita = -1;
        std::fclose(f);
    }
    return out;
}

// ---- One job, one plant: compared, then timed --------------------------------------------------

struct Misura {
    double programma = 0, nudo = 0, processoProgramma = 0, processoNudo = 0;
    long memoriaProgramma = 0, memoriaNudo = 0;
    long propriaProgramma = 0, propriaNudo = 0; // the peak less the pages of the files
    bool uguali = false;
    bool obiettivi = false;  // every goal met
};

Misura Confronta(const QString& base, int zone, bool perZona, int giri) {
    Misura out;
    const QString cartella = base + (perZona ? QStringLiteral("/impianti%1") : QStringLiteral("/centrale%1")).arg(zone);
    const QString cartellaNuda = cartella + QStringLiteral("nudo");
    QDir().mkpath(cartella);
    QDir().mkpath(cartellaNuda);
    const QString file = cartella + QStringLiteral("/Bv410.mdb"), fileNudo = cartellaNuda + QStringLiteral("/Bv410.mdb");
    if (!QFile::copy(base + QStringLiteral("/lavoro%1/Bv410.mdb").arg(zone), file) || !ImpostaImpianto(file, perZona) ||
        !QFile::copy(file, fileNudo)) {
        std::printf("the job copies were not made\n");
        return out;
    }
    const char* nome = perZona ? "plant per zone" : "central plant ";
    db::Database lavoro, libreria;
    db::ApriDatabase(lavoro, file);
    db::ApriDatabase(libreria, QString::fromUtf8(kLibreria), true);
    sqlite3* nudo = nullptr;
    sqlite3* libNuda = nullptr;
    // Opened as the program opens its databases (db::Database): one thread a connection, no
    // lock of the engine at every call.
    sqlite3_open_v2(QFile::encodeName(fileNudo).constData(), &nudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_open_v2(kLibreria, &libNuda, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);

    // The first run of each side adds the monthly rows; the rounds then rewrite them.
    const calc::EsitoCalcolo prima = calc::CalcolaEScrivi(lavoro, libreria);
    if (!prima.Riuscito()) {
        std::printf("recalculation refused: %s\n", qPrintable(prima.rifiuti.join(QLatin1Char(' ')) + prima.erroreDatabase));
        return out;
    }
    if (const std::string e = CalcoloNudo(nudo, libNuda); !e.empty()) {
        std::printf("bare loop failed: %s\n", e.c_str());
        return out;
    }
    long diverse = Differenze(file, fileNudo, 1e-9, "program", "bare");
    if (diverse) std::printf("%5d zones, %s: %ld fields differ after the first run\n", zone, nome, diverse);
    std::vector<double> programma, bare;
    for (int giro = 0; giro < giri; ++giro) {
        QElapsedTimer t;
        t.start();
        const bool ok = calc::CalcolaEScrivi(lavoro, libreria).Riuscito();
        programma.push_back(millisecondi(t));
        t.start();
        const std::string e = CalcoloNudo(nudo, libNuda);
        bare.push_back(millisecondi(t));
        if (!ok || !e.empty()) {
            std::printf("a round failed: %s\n", e.c_str());
            return out;
        }
    }
    // Rewritten, the rows stay the same on both sides.
    diverse += Differenze(file, fileNudo, 1e-9, "program", "bare");
    db::ChiudiOggetto(lavoro);
    db::ChiudiOggetto(libreria);
    sqlite3_close(nudo);
    sqlite3_close(libNuda);
    out.programma = mediana(programma);
    out.nudo = mediana(bare);

    // Whole processes: the calculation program's "T" as the building program starts it, and
    // bench_calcolo_nudo, which only opens the job and runs the bare loop.
    QFile(cartella + QStringLiteral(".tmp")).open(QIODevice::WriteOnly);
    std::vector<double> pp, pn;
    for (int giro = 0; giro < giri; ++giro) {
        const std::string misura = QFile::encodeName(base + QStringLiteral("/misura")).toStdString();
        const Processo p =
            Avvia({BV_STAGE_DIR "/Bv310", QFile::encodeName(cartella + QStringLiteral(".tmp")).toStdString(), "T"}, misura);
        const Processo n = Avvia({BV_NUDO, QFile::encodeName(fileNudo).toStdString(), kLibreria}, misura);
        if (p.uscita != 0 || n.uscita != 0) {
            std::printf("a process failed: calculation program %d, bare loop %d\n", p.uscita, n.uscita);
            return out;
        }
        pp.push_back(p.ms);
        pn.push_back(n.ms);
        out.memoriaProgramma = std::max(out.memoriaProgramma, p.memoriaKb);
        out.memoriaNudo = std::max(out.memoriaNudo, n.memoriaKb);
        out.propriaProgramma = std::max(out.propriaProgramma, p.memoriaKb - std::max(0L, p.fileKb));
        out.propriaNudo = std::max(out.propriaNudo, n.memoriaKb - std::max(0L, n.fileKb));
    }
    // A run asked to show the comparison failing: one month's heating need of one side changed.
    for (const auto& [lato, f] : {std::pair{bench::Alterazione::Programma, file}, std::pair{bench::Alterazione::Nudo, fileNudo}})
        if (bench::Altera(lato)) {
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(f).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
                sqlite3_exec(db, "UPDATE Ris_Zone_CCR SET QH=IFNULL(QH,0)+1 WHERE rowid=(SELECT MIN(rowid) FROM Ris_Zone_CCR)", nullptr,
                             nullptr, nullptr);
            sqlite3_close(db);
        }
    diverse += Differenze(file, fileNudo, 1e-9, "program", "bare");
    out.processoProgramma = mediana(pp);
    out.processoNudo = mediana(pn);
    out.uguali = diverse == 0;
    const double rMemoria = static_cast<double>(out.memoriaProgramma) / static_cast<double>(std::max(1L, out.memoriaNudo));
    const auto esito = [](bool ok) { return ok ? "ok" : "MISSED"; };
    const bool inProcesso = out.programma / out.nudo <= 1.1, processi = out.processoProgramma / out.processoNudo <= 1.5,
               memoria = rMemoria <= 1.5;
    out.obiettivi = inProcesso && processi && memoria;
    std::printf("%5d zones, %s: %s | in process %8.1f ms, bare %8.1f ms, ratio %.2f (goal <= 1.1 %s) | processes %8.1f ms, "
                "bare %8.1f ms, ratio %.2f (goal <= 1.5 %s) | peak memory %6.1f MB, bare %6.1f MB, ratio %.2f (goal <= 1.5 %s); "
                "less its files' and libraries' pages %6.1f MB, bare %6.1f MB, ratio %.2f\n",
                zone, nome, out.uguali ? "same fields" : "FIELDS DIFFER", out.programma, out.nudo, out.programma / out.nudo,
                esito(inProcesso), out.processoProgramma, out.processoNudo, out.processoProgramma / out.processoNudo, esito(processi),
                static_cast<double>(out.memoriaProgramma) / 1024, static_cast<double>(out.memoriaNudo) / 1024, rMemoria, esito(memoria),
                static_cast<double>(out.propriaProgramma) / 1024, static_cast<double>(out.propriaNudo) / 1024,
                static_cast<double>(out.propriaProgramma) / static_cast<double>(std::max(1L, out.propriaNudo)));
    std::fflush(stdout);
    return out;
}

} // namespace

namespace {

// The save of the job folder forced while the calculation program recalculates the job ("T"),
// salvataggi times, each at a random moment of a run: every save ends saved, with an archive
// whose database is whole and without the engine's files, or refused because the calculation
// is writing (zip::FileOccupato, told in Italian); and every run of the calculation ends well
// (a save that held the database too long would make its commit fail). Exit 2 otherwise.
int SalvataggiDuranteCalcolo(int salvataggi, int zone) {
    QTemporaryDir base;
    const QString cartella = base.path() + QStringLiteral("/E01calcolo");
    const QString lavoro = base.path() + QStringLiteral("/Calcolo.E01");
    const QString prova = base.path() + QStringLiteral("/prova");
    if (!CreaLavoro(cartella, zone)) {
        std::fprintf(stderr, "the job could not be made\n");
        return 1;
    }
    QFile(cartella + QStringLiteral(".tmp")).open(QIODevice::WriteOnly);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const auto calcolo = [&](QProcess& p) {
        p.setProcessEnvironment(ambiente);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(BV_STAGE_DIR "/Bv310"), {cartella + QStringLiteral(".tmp"), QStringLiteral("T")});
        return p.waitForStarted(30000);
    };
    QElapsedTimer tempo;
    tempo.start();
    {
        QProcess p;
        if (!calcolo(p) || !p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::fprintf(stderr, "the calculation program does not recalculate the job\n");
            return 1;
        }
    }
    const int durata = static_cast<int>(tempo.elapsed());
    std::printf("%d saves during \"T\" on a job of %d zones (a run takes %d ms)\n", salvataggi, zone, durata);
    QRandomGenerator caso(410);
    int salvati = 0, rifiutati = 0, altri = 0, rotti = 0, calcoliFalliti = 0, duranteCalcolo = 0;
    for (int i = 0; i < salvataggi; ++i) {
        QProcess p;
        if (!calcolo(p)) return 1;
        QThread::msleep(static_cast<unsigned long>(caso.bounded(std::max(1, durata))));
        const bool inCorso = p.state() == QProcess::Running;
        duranteCalcolo += inCorso ? 1 : 0;
        db::CustodeDatabase custode;
        const int esito = zip::Comprimi(cartella, lavoro, &custode);
        p.waitForFinished(-1);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ++calcoliFalliti;
            std::printf("save %d: the calculation ended with %d\n", i, p.exitCode());
        }
        if (esito == zip::FileOccupato) {
            ++rifiutati;
            std::printf("save %d refused%s: %s\n", i, inCorso ? "" : " (the calculation had ended!)",
                        qPrintable(zip::DescrizioneErroreZip(esito)));
            if (!inCorso) ++altri;
            continue;
        }
        if (esito != 0) {
            ++altri;
            std::printf("save %d failed: %d %s\n", i, esito, qPrintable(zip::DescrizioneErroreZip(esito)));
            continue;
        }
        ++salvati;
        QStringList voci;
        bool intero = zip::ElencoVoci(lavoro, voci) == 0 && voci.contains(QStringLiteral("Bv410.mdb"));
        for (const QString& v : voci) intero = intero && !db::FileDelMotore(v.toStdString());
        QDir(prova).removeRecursively();
        intero = intero && zip::Decomprimi(lavoro, prova) == 0;
        db::Database salvato;
        intero = intero && db::ApriDatabase(salvato, prova + QStringLiteral("/Bv410.mdb")) == db::DatabaseAperto &&
                 db::LeggiValore(salvato, QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok");
        if (!intero) {
            ++rotti;
            std::printf("save %d: the archive is not whole\n", i);
        }
    }
    std::printf("saves: %d (%d while the calculation ran) | saved whole: %d | refused, the calculation writing: %d | "
                "archives not whole: %d | other failures: %d | calculations failed: %d\n",
                salvataggi, duranteCalcolo, salvati - rotti, rifiutati, rotti, altri, calcoliFalliti);
    return rotti || altri || calcoliFalliti ? 2 : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication applicazione(argc, argv);
    const QStringList a = applicazione.arguments();
    // The calculation program started here runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (a.size() > 1 && a[1] == QLatin1String("salvataggi"))
        return SalvataggiDuranteCalcolo(a.size() > 2 ? std::max(1, a[2].toInt()) : 80, a.size() > 3 ? std::max(1, a[3].toInt()) : 200);
    // The job of the benchmark in a folder, to keep a recalculated copy of it.
    if (a.size() > 3 && a[1] == QLatin1String("lavoro")) {
        const bool ok = CreaLavoro(a[2], std::max(1, a[3].toInt())) &&
                        ImpostaImpianto(a[2] + QStringLiteral("/Bv410.mdb"), a.size() > 4 && a[4] == QLatin1String("impianti"));
        return ok ? 0 : 1;
    }
    // The recalculation of a job run again and again in this process, the program's or the bare
    // loop's: the warm path alone, for a profiler.
    if (a.size() > 3 && a[1] == QLatin1String("ripeti")) {
        const QString file = a[2] + QStringLiteral("/Bv410.mdb");
        const int volte = std::max(1, a[3].toInt());
        const bool nuda = a.size() > 4 && a[4] == QLatin1String("nudo");
        std::vector<double> tempi;
        bool ok = true;
        if (nuda) {
            sqlite3* lavoro = nullptr;
            sqlite3* libreria = nullptr;
            sqlite3_open_v2(QFile::encodeName(file).constData(), &lavoro, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
            sqlite3_open_v2(kLibreria, &libreria, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
            for (int i = 0; i < volte && ok; ++i) {
                QElapsedTimer t;
                t.start();
                ok = CalcoloNudo(lavoro, libreria).empty();
                tempi.push_back(millisecondi(t));
            }
            sqlite3_close(lavoro);
            sqlite3_close(libreria);
        } else {
            db::Database lavoro, libreria;
            ok = db::ApriDatabase(lavoro, file) == db::DatabaseAperto &&
                 db::ApriDatabase(libreria, QString::fromUtf8(kLibreria), true) == db::DatabaseAperto;
            for (int i = 0; i < volte && ok; ++i) {
                QElapsedTimer t;
                t.start();
                ok = calc::CalcolaEScrivi(lavoro, libreria).Riuscito();
                tempi.push_back(millisecondi(t));
            }
        }
        std::printf("%s: %zu rounds, median %.1f ms%s\n", nuda ? "bare loop" : "program", tempi.size(), mediana(tempi),
                    ok ? "" : ", FAILED");
        return ok ? 0 : 1;
    }
    // Two recalculated copies of a job compared exactly (the written tables).
    if (a.size() > 3 && a[1] == QLatin1String("confronta")) {
        const long diverse = Differenze(a[2], a[3], 0, "first", "second");
        std::printf("%ld fields differ\n", diverse);
        return diverse == 0 ? 0 : 1;
    }
    const int giri = a.size() > 1 ? std::max(1, a[1].toInt()) : 3;
    std::vector<int> scale;
    for (int i = 2; i < a.size(); ++i) scale.push_back(std::max(1, a[i].toInt()));
    if (scale.empty()) scale = {50, 500, 5000};
    std::printf("Recalculation (\"T\") against its bare loop, medians of %d rounds; %d rooms a zone, 10 element rows a room.\n",
                giri, kLocaliZona);
    QTemporaryDir base;
    bool uguali = true, obiettivi = true;
    std::vector<std::pair<int, Misura>> misure;
    for (int zone : scale) {
        if (!CreaLavoro(base.path() + QStringLiteral("/lavoro%1").arg(zone), zone)) {
            std::printf("job of %d zones not made\n", zone);
            return 1;
        }
        for (bool perZona : {false, true}) {
            const Misura m = Confronta(base.path(), zone, perZona, giri);
            uguali = uguali && m.uguali;
            obiettivi = obiettivi && m.obiettivi;
            if (!perZona) misure.emplace_back(zone, m);
        }
    }
    for (const auto& [zone, m] : misure)
        std::printf("central plant, per zone: in process %.3f ms (bare %.3f), processes %.3f ms (bare %.3f) at %d zones\n",
                    m.programma / zone, m.nudo / zone, m.processoProgramma / zone, m.processoNudo / zone, zone);
    if (!uguali) std::printf("the bare loop and the program do not write the same fields\n");
    return bench::EsitoBench(uguali, obiettivi);
}
