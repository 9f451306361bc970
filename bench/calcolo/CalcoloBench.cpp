// The recalculation of a large job against a bare loop doing the same work, in the same run and
// interleaved round by round (see README.md).
#include "../common/MisureBench.h"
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

#include <array>
#include <map>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

using namespace bv;
using namespace bv::bench;

namespace {

constexpr int kLocaliZona = 10;

bool Sql(db::Database& d, const char* sql) { return db::EseguiComando(d, QString::fromUtf8(sql), 0).isEmpty(); }

// The job of `zone` zones in the folder; false when it could not be made.
bool CreaLavoro(const QString& cartella, int zone) {
    if (zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), cartella) != 0) return false;
    db::Database lavoro;
    if (db::ApriDatabase(lavoro, cartella + QStringLiteral("/Bv410.mdb")) != db::DatabaseAperto) return false;
    db::Transazione t(lavoro);
    bool ok = true;
    for (const char* sql : {
             "UPDATE Dati_Comune SET Zona_Climatica='E', Gradi_Giorno=2400, Temp_Out_Prog=-5, Latitudine_gr=45",
             "UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=1",
             "UPDATE Dati_Climatici SET GEN=2, FEB=4, MAR=8, APR=12, MAG=16, GIU=21, LUG=24, AGO=23, \"SET\"=19, OTT=13, "
             "NOV=7, DIC=3 WHERE VARIABILE='Tmed'",
             "UPDATE Dati_Climatici SET GEN=6, FEB=8, MAR=10, APR=11, MAG=11, GIU=11, LUG=12, AGO=12, \"SET\"=11, OTT=9, "
             "NOV=6, DIC=5 WHERE VARIABILE LIKE 'H\\_%' ESCAPE '\\'",
             "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr, Colore) VALUES ('M', 1, 'T', 0.4, 1), "
             "('M', 2, 'U', 0.8, 1), ('P', 1, 'G', 0.35, 1), ('S', 1, 'T', 0.3, 2)",
             "UPDATE StrOpache SET TempEsterna=10 WHERE TipoTrasm='U'",
             "INSERT INTO Finestre (Fin, Tp, U_W_senzaPT, H_T, ore_schermi, R_schermi) VALUES (1, 'T', 2.2, 150, 12, 0.15)",
             "INSERT INTO Telai (Fin, Nr_Telaio, F_Trasm, Ag, Af) VALUES (1, 1, 0.67, 1.2, 0.3)",
             "INSERT INTO Moduli (Win, Fin, H_Muro, Muro, H_cass, P_cass, Cass) VALUES (1, 1, 0.9, 1, 0.3, 0.1, 1)",
             "INSERT INTO Ponti_T (P_T, Tp, U_C) VALUES (1, 'T', 0.15)",
             "INSERT INTO Ombre (ID, S, S_Es) VALUES (1, 0.8, 0.6)",
             "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=0, PN=800, ETAU_30_CAL=90, ETAU_100_CAL=88, ETA_E=95, "
             "ETA_C=94, ETA_D=93, Ante373=0, Ricircolo=1 WHERE ID_ZONA=0",
             "UPDATE Caldaia SET TIPO_COMBU=1 WHERE ID_ZONA=0",
             "INSERT INTO Rendimenti (ID_ZONA, RendConv, FabbGG) VALUES (-1, 85, 0)",
             "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (-1, 4)",
         })
        ok = ok && Sql(lavoro, sql);
    {
        db::ComandoPronto zona(lavoro,
                               QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, TEMP_INT, Temp_Int_Est, APPORTI, "
                                              "SUPERF_PIANTA_NETTA, SUP_EST_LORDA_PR, VOLUME_LORDO, CapTareica) "
                                              "VALUES (?, ?, 20, 26, 4, 500, 900, 1800, 165)"),
                               2);
        db::ComandoPronto rendimenti(lavoro, QStringLiteral("INSERT INTO Rendimenti (ID_ZONA, FabbGG) VALUES (?, 300)"), 1);
        db::ComandoPronto locale(lavoro,
                                 QStringLiteral("INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, "
                                                "SUPERF_PIANTA_CALC) VALUES (?, ?, ?, 'Locale', 3, 50)"),
                                 3);
        db::ComandoPronto inv(lavoro, QStringLiteral("INSERT INTO Locali_Inv (ID_LOCALE, Ricambi_C, RICAMBI_E) VALUES (?, 0.5, 0.6)"), 1);
        db::ComandoPronto riga(lavoro,
                               QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, "
                                              "SUPERF_CALC, ORIENTAMENTO, ID_OMBR) VALUES (?, ?, ?, 1, ?, ?, ?)"),
                               6);
        struct Elemento {
            const char* tipo;
            double area;
            const char* orientamento;
            int ombra;
        };
        const Elemento elementi[] = {
            {"F", -2.5, "S", 1}, {"M", 12, "S", 0}, {"M", 10, "N", 0}, {"M", 10, "E", 0}, {"M", 10, "O", 0},
            {"W", 4, "S", 1},    {"Z", 6, "", 0},   {"P", 50, "OR", 0}, {"S", 50, "OR", 0}, {"M", 8, "NE", 0},
        };
        long idLocale = 0;
        for (int z = 1; ok && z <= zone; ++z) {
            ok = zona.Esegui({z, z}).isEmpty() && rendimenti.Esegui({z}).isEmpty();
            for (int l = 1; ok && l <= kLocaliZona; ++l) {
                ++idLocale;
                ok = locale.Esegui({qint64{idLocale}, z, l}).isEmpty() && inv.Esegui({qint64{idLocale}}).isEmpty();
                int progr = 0;
                for (const Elemento& e : elementi)
                    ok = ok && riga.Esegui({qint64{idLocale}, ++progr, QString::fromLatin1(e.tipo), e.area,
                                            QString::fromLatin1(e.orientamento), e.ombra})
                                   .isEmpty();
            }
        }
    }
    // The wall of the last row faces an unheated space.
    ok = ok && Sql(lavoro, "UPDATE Prospetti_Locali SET ID_ELEMENTO=2 WHERE TIPO_ELEMENTO='M' AND ORIENTAMENTO='NE'");
    return ok && t.Conferma().isEmpty();
}

// ---- The bare loop: SQLite itself, maps and the arithmetic ----------------------------------

struct Lettura {
    sqlite3_stmt* st = nullptr;
    Lettura(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Lettura() { sqlite3_finalize(st); }
    bool Passo() { return st && sqlite3_step(st) == SQLITE_ROW; }
    double N(int c) const { return sqlite3_column_double(st, c); }
    long I(int c) const { return static_cast<long>(sqlite3_column_int64(st, c)); }
    bool Nullo(int c) const { return sqlite3_column_type(st, c) == SQLITE_NULL; }
    QString T(int c) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    }
};

int Orient(const QString& o) {
    static const char* const k[9] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO", "OR"};
    for (int i = 0; i < 9; ++i)
        if (o.compare(QLatin1String(k[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

struct Stagione {
    double he = 0, ha = 0, hat = 0, cielo = 0, ve = 0;
    std::array<double, 9> sole{};
};
struct ZonaNuda {
    double ti = 20, tie = 26, apporti = 0, cm = 0, vl = 0;
    double nv = 0, nve = 0, hd = 0;
    Stagione w, s;
};

bool CicloNudo(const QString& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    static const int giorniMese[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    static const double stagione[12] = {31, 28, 31, 15, 0, 0, 0, 0, 0, 17, 30, 31};
    std::array<double, 12> te{};
    std::array<std::array<double, 12>, 9> h{};
    {
        Lettura r(db, "SELECT VARIABILE, GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\", OTT, NOV, DIC FROM Dati_Climatici");
        static const char* const righe[9] = {"H_360", "H_045", "H_090", "H_135", "H_180", "H_225", "H_270", "H_315", "H_000"};
        while (r.Passo()) {
            const QString v = r.T(0);
            std::array<double, 12>* dest = v == QLatin1String("Tmed") ? &te : nullptr;
            for (int o = 0; o < 9 && !dest; ++o)
                if (v == QLatin1String(righe[o])) dest = &h[static_cast<size_t>(o)];
            if (dest)
                for (int m = 0; m < 12; ++m) (*dest)[static_cast<size_t>(m)] = r.N(m + 1);
        }
    }
    struct Str {
        double u, ta;
        char trasm;
        double rse, alfa;
    };
    std::unordered_map<qint64, Str> strutture;
    {
        Lettura r(db, "SELECT TipoStr, NumStr, Uccr, TipoTrasm, TempEsterna, ResSupEsterna, Colore FROM StrOpache");
        while (r.Passo())
            strutture[(qint64{r.T(0).at(0).unicode()} << 40) + r.I(1)] =
                Str{r.N(2), r.N(4), r.T(3).isEmpty() ? 'T' : static_cast<char>(r.T(3).at(0).toLatin1()),
                    r.N(5) > 0 ? r.N(5) : 0.04, r.I(6) == 0 ? 0.3 : r.I(6) == 2 ? 0.9 : 0.6};
    }
    struct Fin {
        double u, uc, g, ht;
    };
    std::unordered_map<long, Fin> finestre;
    {
        Lettura r(db, "SELECT f.Fin, U_W_senzaPT, ore_schermi, R_schermi, H_T, t.F_Trasm, t.Ag, t.Af FROM Finestre f "
                      "LEFT JOIN Telai t ON t.Fin=f.Fin");
        while (r.Passo()) {
            const double u = r.N(1), q = r.N(2) / 24.0;
            const double ff = r.N(6) > 0 && r.N(7) > 0 ? r.N(7) / (r.N(6) + r.N(7)) : 0.2;
            finestre[r.I(0)] = Fin{u, q / (1 / u + r.N(3)) + (1 - q) * u, 0.9 * r.N(5) * (1 - ff), r.N(4) / 100};
        }
    }
    struct Mod {
        long fin, muro, cass;
        double hm, hc, pc;
    };
    std::unordered_map<long, Mod> moduli;
    {
        Lettura r(db, "SELECT Win, Fin, Muro, Cass, H_Muro, H_cass, P_cass FROM Moduli");
        while (r.Passo()) moduli[r.I(0)] = Mod{r.I(1), r.I(2), r.I(3), r.N(4), r.N(5), r.N(6)};
    }
    std::unordered_map<long, double> ponti;
    {
        Lettura r(db, "SELECT P_T, U_C FROM Ponti_T");
        while (r.Passo()) ponti[r.I(0)] = r.N(1);
    }
    std::unordered_map<long, std::array<double, 18>> ombre;
    {
        Lettura r(db, "SELECT ID, N, NE, E, SE, S, SO, O, \"NO\", \"Or\", N_Es, NE_Es, E_Es, SE_Es, S_Es, SO_Es, O_Es, NO_Es, Or_Es FROM Ombre");
        while (r.Passo()) {
            std::array<double, 18> f{};
            for (int i = 0; i < 18; ++i) f[static_cast<size_t>(i)] = !r.Nullo(i + 1) && r.N(i + 1) > 0 && r.N(i + 1) <= 1 ? r.N(i + 1) : 1;
            ombre[r.I(0)] = f;
        }
    }
    std::map<long, ZonaNuda> zone;
    {
        Lettura r(db, "SELECT ID_ZONA, TEMP_INT, Temp_Int_Est, APPORTI, SUPERF_PIANTA_NETTA, SUP_EST_LORDA_PR, VOLUME_LORDO, "
                      "CapTareica FROM Zone WHERE ID_ZONA>0");
        while (r.Passo()) {
            ZonaNuda& z = zone[r.I(0)];
            z.ti = r.N(1);
            z.tie = r.N(2);
            z.apporti = r.N(3) * r.N(4);
            z.cm = r.N(7) * 1000 * r.N(5);
            z.vl = r.N(6);
        }
    }
    std::unordered_map<long, long> zonaLocale;
    {
        Lettura r(db, "SELECT g.ID_LOCALE, g.ID_ZONA, g.ALTEZZA * g.SUPERF_PIANTA_CALC, i.Ricambi_C, i.RICAMBI_E FROM Locali_Gen g "
                      "LEFT JOIN Locali_Inv i ON i.ID_LOCALE=g.ID_LOCALE");
        while (r.Passo()) {
            zonaLocale[r.I(0)] = r.I(1);
            ZonaNuda& z = zone[r.I(1)];
            z.nv += r.N(3) * r.N(2);
            z.nve += (r.Nullo(4) ? r.N(3) : r.N(4)) * r.N(2);
        }
    }
    {
        Lettura r(db, "SELECT ID_LOCALE, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO, ID_OMBR FROM Prospetti_Locali "
                      "ORDER BY ID_LOCALE, PROGR");
        long localeCorrente = -1;
        double inserita = 0;
        while (r.Passo()) {
            if (r.I(0) != localeCorrente) {
                localeCorrente = r.I(0);
                inserita = 0;
            }
            ZonaNuda& z = zone[zonaLocale[r.I(0)]];
            const QString tipo = r.T(1);
            const int o = Orient(r.T(4));
            const auto om = ombre.find(r.I(5));
            const double fw = om == ombre.end() || o < 0 ? 1 : om->second[static_cast<size_t>(o)];
            const double fs = om == ombre.end() || o < 0 ? 1 : om->second[static_cast<size_t>(o + 9)];
            double a = r.N(3);
            if (tipo == QLatin1String("Z")) {
                const double psi = ponti[r.I(2)] * std::abs(a);
                z.w.he += psi;
                z.s.he += psi;
                continue;
            }
            if (a < 0) {
                a = -a;
                inserita += a;
            } else {
                a -= inserita;
                inserita = 0;
            }
            const auto opaco = [&](QChar t, long num, double area) {
                const Str& s = strutture[(qint64{t.unicode()} << 40) + num];
                const double ua = s.u * area;
                if (s.trasm == 'U') {
                    z.w.ha += ua;
                    z.w.hat += ua * s.ta;
                    z.s.ha += ua;
                    z.s.hat += ua * s.ta;
                    return;
                }
                z.w.he += ua;
                z.s.he += ua;
                if (s.trasm != 'T') return;
                const double fr = t == QLatin1Char('S') ? 1 : t == QLatin1Char('P') ? 0 : 0.5;
                z.w.cielo += fr * s.rse * ua * 4.5 * 11;
                z.s.cielo += fr * s.rse * ua * 4.5 * 11;
                if (t == QLatin1Char('P') || o < 0) return;
                z.w.sole[static_cast<size_t>(o)] += fw * s.alfa * s.rse * ua;
                z.s.sole[static_cast<size_t>(o)] += fs * s.alfa * s.rse * ua;
            };
            const auto vetro = [&](long fin, double area) {
                const Fin& f = finestre[fin];
                const double ua = f.uc * area;
                z.w.he += ua;
                z.s.he += ua;
                z.w.cielo += 0.5 * 0.04 * ua * 4.5 * 11;
                z.s.cielo += 0.5 * 0.04 * ua * 4.5 * 11;
                z.hd += f.u * area;
                if (o < 0) return;
                z.w.sole[static_cast<size_t>(o)] += fw * f.g * area;
                z.s.sole[static_cast<size_t>(o)] += fs * f.g * area;
            };
            if (tipo == QLatin1String("F")) {
                vetro(r.I(2), a);
            } else if (tipo == QLatin1String("W")) {
                const Mod& m = moduli[r.I(2)];
                const double hw = finestre[m.fin].ht, l = a / (hw + m.hm + m.hc);
                vetro(m.fin, hw * l);
                if (m.hm > 0) opaco(QLatin1Char('M'), m.muro, m.hm * l);
                if (m.hc + m.pc > 0) opaco(QLatin1Char('M'), m.cass, (m.hc + m.pc) * l);
            } else {
                opaco(tipo.at(0), r.I(2), a);
            }
        }
    }
    // The months, and the rows written.
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE Ris_Zone_CCR SET GIORNO=?, TEMPERATURA=?, QH=?, QL=?, eGiorno=?, eTemperatura=?, eQh=?, eQt=?, "
                       "eQv=?, eQi=?, eQse=?, eQl=?, eQg=?, eGLR=?, eETA_UTI=?, QhIdeal=?, Qhsan=? WHERE ID_ZONA=? AND MESE=?",
                       -1, &up, nullptr);
    sqlite3_stmt* zup = nullptr;
    sqlite3_prepare_v2(db, "UPDATE Zone SET COSTANTE_DI_TEMPO=?, Qg=? WHERE ID_ZONA=?", -1, &zup, nullptr);
    std::array<std::array<double, 17>, 12> edificio{};
    const auto termini = [&](const Stagione& s, double ti, double teM, double apporti, double giorni, size_t m, double& qht,
                             double& qgn) {
        const double t = giorni * 86400 / 1e6;
        qht = (s.he * (ti - teM) + s.ha * ti - s.hat + s.cielo) * t + s.ve * (ti - teM) * t;
        qgn = apporti * t;
        for (size_t o = 0; o < 9; ++o) qgn += s.sole[o] * h[o][m] * giorni;
    };
    for (auto& [id, z] : zone) {
        z.w.ve = 1200.0 / 3600 * z.nv;
        z.s.ve = 1200.0 / 3600 * z.nve;
        const double hTot = z.w.he + z.w.ha + z.w.ve, tau = z.cm / (3600 * hTot), a = 1 + tau / 15;
        for (size_t m = 0; m < 12; ++m) {
            std::array<double, 17> v{};
            double qht = 0, qgn = 0;
            if (stagione[m] > 0) {
                termini(z.w, z.ti, te[m], z.apporti, stagione[m], m, qht, qgn);
                const double g = qgn / qht;
                v[2] = std::max(0.0, qht - (1 - std::pow(g, a)) / (1 - std::pow(g, a + 1)) * qgn);
                v[3] = qht;
            }
            termini(z.s, z.tie, te[m], z.apporti, giorniMese[m], m, qht, qgn);
            const double g = qgn / qht, eta = (1 - std::pow(g, -a)) / (1 - std::pow(g, -(a + 1)));
            const bool raffr = qht <= 0 || g > a / (a + 1);
            v[0] = stagione[m];
            v[1] = te[m];
            v[4] = raffr ? giorniMese[m] : 0;
            v[5] = te[m];
            v[6] = raffr ? std::llround(std::max(0.0, qgn - eta * qht)) : 0;
            v[7] = qht;
            v[8] = qht;
            v[9] = qgn;
            v[10] = qgn;
            v[11] = std::llround(qht);
            v[12] = std::llround(qgn);
            v[13] = g;
            v[14] = eta;
            v[15] = 4.186 * 300 * 25 * giorniMese[m] / 1000;
            v[16] = v[15] * (1 / 0.95 + 0.15);
            for (size_t i = 0; i < 17; ++i) edificio[m][i] += v[i];
            for (int i = 0; i < 17; ++i) sqlite3_bind_double(up, i + 1, v[static_cast<size_t>(i)]);
            sqlite3_bind_int64(up, 18, id);
            sqlite3_bind_int64(up, 19, static_cast<int>(m) + 1);
            sqlite3_step(up);
            sqlite3_reset(up);
        }
        sqlite3_bind_double(zup, 1, tau);
        sqlite3_bind_double(zup, 2, z.hd * 25 + 1200.0 / 3600 * z.nv * 25);
        sqlite3_bind_int64(zup, 3, id);
        sqlite3_step(zup);
        sqlite3_reset(zup);
    }
    for (size_t m = 0; m < 12; ++m) {
        for (int i = 0; i < 17; ++i) sqlite3_bind_double(up, i + 1, edificio[m][static_cast<size_t>(i)]);
        sqlite3_bind_int64(up, 18, 0);
        sqlite3_bind_int64(up, 19, static_cast<int>(m) + 1);
        sqlite3_step(up);
        sqlite3_reset(up);
    }
    sqlite3_finalize(up);
    sqlite3_finalize(zup);
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

struct Misura {
    double motore = 0, nudo = 0;
};

Misura Confronta(int zone, int giri, const QString& cartella) {
    Misura out;
    if (!CreaLavoro(cartella, zone)) {
        std::printf("job of %d zones not made\n", zone);
        return out;
    }
    const QString file = cartella + QStringLiteral("/Bv410.mdb");
    db::Database lavoro, libreria;
    db::ApriDatabase(lavoro, file);
    db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true);
    // A first run adds the monthly rows of the zones: the rounds then rewrite them.
    const calc::EsitoCalcolo prima = calc::CalcolaEScrivi(lavoro, libreria);
    if (!prima.Riuscito()) {
        std::printf("recalculation refused: %s\n", qPrintable(prima.rifiuti.join(QLatin1Char(' ')) + prima.erroreDatabase));
        return out;
    }
    std::vector<double> motore, nudo;
    for (int giro = 0; giro < giri; ++giro) {
        QElapsedTimer t;
        t.start();
        calc::CalcolaEScrivi(lavoro, libreria);
        motore.push_back(millisecondi(t));
        db::ChiudiOggetto(lavoro);
        t.start();
        if (!CicloNudo(file)) std::printf("bare loop failed\n");
        nudo.push_back(millisecondi(t));
        db::ApriDatabase(lavoro, file);
    }
    out.motore = mediana(motore);
    out.nudo = mediana(nudo);
    std::printf("%4d zones, %5d rooms, %6d element rows: recalculation %8.1f ms, bare loop %8.1f ms, ratio %.2f\n", zone,
                zone * kLocaliZona, zone * kLocaliZona * 10, out.motore, out.nudo, out.nudo > 0 ? out.motore / out.nudo : 0);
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
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("salvataggi"))
        return SalvataggiDuranteCalcolo(argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 80,
                                        argc > 3 ? std::max(1, QString::fromLocal8Bit(argv[3]).toInt()) : 200);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTemporaryDir piccolo, grande;
    const Misura m50 = Confronta(50, giri, piccolo.path());
    const Misura m500 = Confronta(500, giri, grande.path());
    if (m50.motore > 0)
        std::printf("recalculation per zone: %.3f ms at 50 zones, %.3f ms at 500 zones (x%.2f)\n", m50.motore / 50,
                    m500.motore / 500, m500.motore / 500 / (m50.motore / 50));
    return 0;
}
