// Speed of the recalculation of a whole job after a change of climate: AggiornaVtiLavoro on
// a job database of 500 opaque structures (ten-layer walls with condensation, light walls,
// partitions, floors on the ground with their basement walls, roofs with a ventilated air
// layer), 40 thermal bridges and 40 windows, every result written back in one transaction.

#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiElabora.h"
#include "envelope/modVTI.h"
#include "platform/db/Db.h"
#include "shell/clsBvDoc.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

using namespace bv;

struct Strato {
    const char* codice;
    double mm, lambda, mu, rho, c;
};

struct Tipo {
    const char* tipo;
    const char* trasm;
    double rse;
    const char* ground; // extra fields of StrOpache
    std::vector<Strato> strati;
};

const std::vector<Tipo>& tipi() {
    static const std::vector<Tipo> t{
        {"M", "T", 0.04, "",
         {{"I501", 15, 0.7, 10, 1400, 1.0}, {"B501", 80, 0.4, 8, 800, 0.84}, {"L501", 40, 0.04, 1, 30, 1.03},
          {"L502", 40, 0.04, 1, 30, 1.03}, {"A3", 20, 0, 0, 0, 0}, {"L503", 40, 0.035, 60, 20, 1.45},
          {"B502", 120, 0.4, 8, 800, 0.84}, {"C501", 100, 1.9, 80, 2400, 1.0}, {"M501", 20, 0.9, 20, 1800, 1.0},
          {"M502", 5, 0.7, 50, 1600, 1.0}}},
        {"M", "T", 0.04, "", {{"I501", 15, 0.7, 10, 1400, 1.0}, {"B501", 300, 0.25, 8, 700, 0.84}, {"M501", 20, 0.9, 20, 1800, 1.0}}},
        {"M", "U", 0.25, "", {{"I501", 15, 0.7, 10, 1400, 1.0}, {"B501", 80, 0.4, 8, 800, 0.84}, {"I502", 15, 0.7, 10, 1400, 1.0}}},
        {"P", "G", 0.04, "TipoGround=1, Area=100, Perimetro=40, Spess_Perim=0.3, Condut_Terreno=2",
         {{"F501", 15, 1.3, 200, 2300, 0.84}, {"S501", 50, 1.4, 70, 2000, 1.0}, {"L504", 60, 0.035, 60, 30, 1.45},
          {"C501", 250, 1.9, 80, 2400, 1.0}, {"G501", 200, 1.2, 5, 1700, 1.0}}},
        {"S", "T", 0.04, "",
         {{"T502", 15, 1.0, 40, 2000, 0.8}, {"T501", 20, 0.13, 50, 500, 1.6}, {"A6", 40, 0, 0, 0, 0},
          {"L505", 120, 0.035, 1, 40, 1.03}, {"V501", 1, 0.2, 50000, 900, 1.0}, {"B503", 240, 0.6, 8, 1100, 0.84},
          {"I501", 15, 0.7, 10, 1400, 1.0}}},
    };
    return t;
}

QString leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The job database: the layout scripts, the climate, 500 structures (96 of each of five
// kinds, ten basement walls with their floors), bridges and windows.
bool creaLavoro(const QString& cartella, QString& errore) {
    db::Database d;
    if (db::CreaDatabase(d, cartella + "/Bv410.mdb") != 0) return false;
    QDir sorgenti(QStringLiteral(BV_SOURCE_DIR "/data/jobdb"));
    for (const QString& f : sorgenti.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        errore = db::EseguiScript(d, leggi(sorgenti.filePath(f)));
        if (!errore.isEmpty()) return false;
    }
    QString sql = QStringLiteral(R"sql(
UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5, Norma=2;
UPDATE Dati_Comune SET Zona_Climatica='E', Vento_Med=4;
UPDATE Dati_Climatici SET OTT=14, NOV=8, DIC=3.5, GEN=1.5, FEB=3.5, MAR=8, APR=12, MAG=16.5, GIU=20.5, LUG=23, AGO=22.5, "SET"=18.5 WHERE VARIABILE='Tmed';
UPDATE Dati_Climatici SET OTT=1200, NOV=900, DIC=650, GEN=600, FEB=650, MAR=750, APR=950, MAG=1250, GIU=1550, LUG=1700, AGO=1700, "SET"=1500 WHERE VARIABILE='Pvap';
UPDATE Dati_Climatici SET OTT=8, NOV=5, DIC=4, GEN=5, FEB=8, MAR=12, APR=16, MAG=20, GIU=24, LUG=26, AGO=21, "SET"=14 WHERE VARIABILE='H_000';
)sql");
    int numeri[3] = {0, 0, 0}; // M, P, S
    int codice = 0;
    auto aggiungi = [&](const Tipo& t, const QString& extra) {
        const int k = QString::fromLatin1(t.tipo) == "M" ? 0 : (QString::fromLatin1(t.tipo) == "P" ? 1 : 2);
        const int numero = ++numeri[k];
        ++codice;
        sql += QStringLiteral("INSERT INTO StrOpache (Codice, TipoStr, NumStr, TipoTrasm, TempInterna, TempEsterna, "
                              "UmiditaRelAmm, TipoTeURest, ResSupInterna, ResSupEsterna, AumentoUmid, UmiditaCost, "
                              "ChkVTI, ChkMassa, QammUtente, TrasmNota) VALUES (%1, '%2', %3, '%4', 20, -5, 80, 0, 0.25, %5, "
                              "1, 55, 1, 1, -1, 0);\n")
                   .arg(codice)
                   .arg(QString::fromLatin1(t.tipo))
                   .arg(numero)
                   .arg(QString::fromLatin1(t.trasm))
                   .arg(t.rse);
        QString altri = QString::fromLatin1(t.ground);
        if (!extra.isEmpty()) altri += (altri.isEmpty() ? QString() : QStringLiteral(", ")) + extra;
        if (!altri.isEmpty()) sql += QStringLiteral("UPDATE StrOpache SET %1 WHERE Codice=%2;\n").arg(altri).arg(codice);
        int n = 0;
        for (const Strato& s : t.strati)
            sql += QStringLiteral("INSERT INTO StrStrati (Codice, Strato, CodMateriale, Spessore, Conduttivita, "
                                  "Permeanza50, MassaVol, Maggiorazione, CodFamiglia, CapacitaTerm) VALUES "
                                  "(%1, %2, '%3', %4, %5, %6, %7, 0, 0, %8);\n")
                       .arg(codice)
                       .arg(++n)
                       .arg(QString::fromLatin1(s.codice))
                       .arg(s.mm)
                       .arg(s.lambda)
                       .arg(s.mu)
                       .arg(s.rho)
                       .arg(s.c);
        return numero;
    };
    for (int i = 0; i < 96; ++i)
        for (const Tipo& t : tipi()) aggiungi(t, {});
    // Ten ground walls with their basement floors: 480 + 20 = 500 structures.
    const Tipo muroSuolo{"M", "G", 0.04, "", tipi()[1].strati};
    const Tipo pavInterrato{"P", "G", 0.04, "TipoGround=3, Area=80, Perimetro=36, Spess_Perim=0.3, Condut_Terreno=2, Profondita=2.5",
                            tipi()[3].strati};
    for (int i = 0; i < 10; ++i) {
        const int muro = aggiungi(muroSuolo, {});
        aggiungi(pavInterrato, QStringLiteral("CodiceM=%1").arg(muro));
    }
    for (int i = 1; i <= 40; ++i) {
        sql += QStringLiteral("INSERT INTO Ponti_T (P_T, Tp, Tout) VALUES (%1, '%2', 0);\n").arg(i).arg(i % 2 ? "T" : "U");
        sql += QStringLiteral("INSERT INTO Finestre (Fin, Tp, Tout) VALUES (%1, '%2', 0);\n").arg(i).arg(i % 2 ? "T" : "U");
        sql += QStringLiteral("INSERT INTO Telai (Fin, Nr_Telaio, Hi_C, He_C, U_TconRL, U_T, Ag, Af, Lg, Kv, S_V1, S_V2, "
                              "R_12, K_D12) VALUES (%1, 1, 7.7, 25, 1, 2, 1.2, 0.3, 4.4, 1, 4, 4, 0.17, 0.08);\n")
                   .arg(i);
    }
    errore = db::EseguiScript(d, sql);
    return errore.isEmpty();
}

void BM_AggiornaVtiLavoro500Strutture(benchmark::State& state) {
    QTemporaryDir cartella;
    QString errore;
    if (!creaLavoro(cartella.path(), errore)) {
        state.SkipWithError(("job not created: " + errore).toStdString().c_str());
        return;
    }
    clsBvDoc doc;
    doc.NomeTemp = cartella.path();
    if (!doc.OpenDB()) {
        state.SkipWithError("job not opened");
        return;
    }
    VtiLoadClimaLavoro(*doc.JobConn(), nullptr, Vti());
    const long strutture = static_cast<long>(db::LeggiNumero(*doc.JobConn(), "SELECT COUNT(*) FROM StrOpache"));
    float temperatura = -5;
    for (auto _ : state) {
        temperatura = temperatura == -5.0f ? -6.0f : -5.0f;
        if (!AggiornaVtiLavoro(doc, temperatura, false, false)) state.SkipWithError("recalculation failed");
    }
    state.SetItemsProcessed(state.iterations() * strutture);
    state.counters["strutture"] = static_cast<double>(strutture);
    state.counters["non_calcolate"] = db::LeggiNumero(*doc.JobConn(), "SELECT COUNT(*) FROM StrOpache WHERE Uccr IS NULL");
    doc.ChiudiConnessione();
}
BENCHMARK(BM_AggiornaVtiLavoro500Strutture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
