// The national checks of a 50-zone job against a bare sqlite3 loop reading the same rows,
// measured in the same run and interleaved round by round. Prints the medians and their ratio.
#include "verify/VerificheNazionali.h"

#include "common/LavoroVerifiche.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"

#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

constexpr int kZone = 50;

// Steps a query and hands each row to the function.
template <typename F>
bool Righe(sqlite3* db, const char* sql, int zona, F f) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    if (zona >= 0) sqlite3_bind_int(st, 1, zona);
    while (sqlite3_step(st) == SQLITE_ROW) f(st);
    sqlite3_finalize(st);
    return true;
}

// The bare loop: for each zone the same rows the checks read, the elevation rows folded into
// area and heat loss per code. Returns a checksum.
double LoopNudo(const QString& percorso) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(percorso).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    double somma = 0;
    for (int zona = 0; zona <= kZone; ++zona) {
        std::map<std::string, double> u;
        Righe(db, "SELECT TipoStr || NumStr, Uccr FROM StrOpache", -1, [&](sqlite3_stmt* st) {
            u[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_double(st, 1);
        });
        Righe(db, "SELECT 'F' || Fin, U_W_senzaPT FROM Finestre", -1, [&](sqlite3_stmt* st) {
            u[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_double(st, 1);
        });
        Righe(db, "SELECT Win, H_T, H_Muro, H_cass FROM Moduli LEFT JOIN Finestre ON Moduli.Fin=Finestre.Fin", -1,
              [&](sqlite3_stmt* st) { somma += sqlite3_column_double(st, 1); });
        Righe(db, zona == 0 ? "SELECT CATEG_DPR412, VOLUME_LORDO, SUPERF_PIANTA_NETTA FROM Dati_Edificio"
                            : "SELECT CATEG_DPR412, VOLUME_LORDO, SUPERF_PIANTA_NETTA FROM Zone WHERE ID_ZONA=?",
              zona == 0 ? -1 : zona, [&](sqlite3_stmt* st) { somma += sqlite3_column_double(st, 1); });
        Righe(db, "SELECT QSTOT_CCR, PN FROM Rendimenti WHERE ID_ZONA=?", zona,
              [&](sqlite3_stmt* st) { somma += sqlite3_column_double(st, 0); });
        std::map<std::string, std::pair<double, double>> somme;
        const auto piega = [&](sqlite3_stmt* st) {
            const std::string codice = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) +
                                       std::to_string(sqlite3_column_int(st, 1));
            const double a = sqlite3_column_double(st, 2);
            auto& s = somme[codice];
            s.first += a;
            s.second += a * u[codice] + sqlite3_column_double(st, 4);
        };
        if (zona == 0)
            Righe(db, "SELECT TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, Prospetti.Largh, Ponti_T.U_C, ORIENTAMENTO FROM Prospetti "
                      "LEFT JOIN Ponti_T ON Prospetti.TIPO_ELEMENTO='Z' AND Ponti_T.P_T=Prospetti.ID_ELEMENTO "
                      "ORDER BY ID_PROSPETTO, PROGR", -1, piega);
        else
            Righe(db, "SELECT TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, Prospetti_Locali.Largh, Ponti_T.U_C, ORIENTAMENTO "
                      "FROM (Locali_Gen INNER JOIN Prospetti_Locali ON Locali_Gen.ID_LOCALE=Prospetti_Locali.ID_LOCALE) "
                      "LEFT JOIN Ponti_T ON Prospetti_Locali.TIPO_ELEMENTO='Z' AND Ponti_T.P_T=Prospetti_Locali.ID_ELEMENTO "
                      "WHERE Locali_Gen.ID_ZONA=? ORDER BY Prospetti_Locali.ID_LOCALE, Prospetti_Locali.PROGR", zona, piega);
        Righe(db, "SELECT TipoStr || NumStr, ChkVTI, ChkMassa FROM StrOpache", -1,
              [&](sqlite3_stmt* st) { somma += sqlite3_column_int(st, 1); });
        for (const auto& [c, s] : somme) somma += s.first > 0 ? s.second / s.first : 0;
    }
    sqlite3_close(db);
    return somma;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication applicazione(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;
    QTemporaryDir cartella;
    if (zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), cartella.path()) != 0) {
        std::fprintf(stderr, "the master did not unpack\n");
        return 1;
    }
    const QString percorso = cartella.path() + QStringLiteral("/Bv410.mdb");
    db::Database lavoro;
    db::ApriDatabase(lavoro, percorso);
    {
        db::Transazione t(lavoro);
        QString e = test::ScriviLavoroVerifiche(lavoro);
        if (e.isEmpty()) e = test::VarianteZoneCopia(lavoro, kZone);
        if (!e.isEmpty()) {
            std::fprintf(stderr, "job: %s\n", qPrintable(e));
            return 1;
        }
        t.Conferma();
    }
    const int righe = static_cast<int>(db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM Prospetti_Locali")));
    std::printf("Job: %d zones and the building, %d elevation rows of rooms; %d rounds\n", kZone, righe, giri);

    std::vector<double> programma, nudo;
    int positive = 0;
    double controllo = 0;
    for (int giro = 0; giro < giri; ++giro) {
        QElapsedTimer t;
        t.start();
        positive = 0;
        // The computed job read once, as a document checking every zone reads it.
        const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(lavoro);
        for (int zona = 0; zona <= kZone; ++zona) {
            const VerificheZona v = VerificheNazionali(zona, lavoro, nullptr, &calcolato);
            for (const RigaVerificaNaz& r : v.righe) positive += r.esito == Esito::Positiva;
        }
        programma.push_back(millisecondi(t));
        t.restart();
        controllo = LoopNudo(percorso);
        nudo.push_back(millisecondi(t));
    }
    const double p = mediana(programma), n = mediana(nudo);
    std::printf("national checks: program %8.2f ms   bare sqlite3 loop %8.2f ms   ratio %.2f x\n", p, n, p / n);
    std::printf("per zone: program %.3f ms; positive verdicts %d; checksum %.3f\n", p / (kZone + 1), positive, controllo);
    return 0;
}
