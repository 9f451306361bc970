#pragma once
// The benchmark job: a job database built from the layout scripts of data/jobdb with a
// climate and, at scale 1, 500 opaque structures computed from their layers (96 each of a
// ten-layer wall with interstitial condensation, a light wall, a partition toward an
// unheated room, a slab on the ground, a roof with a slightly ventilated air layer, plus ten
// basement walls with their floors), 40 thermal bridges and 40 windows. A scale of n gives n
// times as many structures, bridges and windows.
//
// Shared by the recalculation benchmark and by the test that checks the recalculation
// writes the reference values on this job.

#include "platform/db/Db.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <vector>

namespace bv::lavorobench {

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

inline const std::vector<Tipo>& Tipi() {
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

// Kinds of structure in the job, in the order of Tipi(), then the basement wall (5) and
// the basement floor (6).
constexpr int TipiStruttura = 7;

inline QString LeggiTesto(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The rows of the job; tipoDi receives, for each structure in the order of its Codice
// (1, 2, ...), its kind (0 to TipiStruttura - 1).
// The job's design temperatures, zone, wind and monthly climate.
inline QString ScriptClima() {
    return QStringLiteral(R"sql(
UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5, Norma=2;
UPDATE Dati_Comune SET Zona_Climatica='E', Vento_Med=4;
UPDATE Dati_Climatici SET OTT=14, NOV=8, DIC=3.5, GEN=1.5, FEB=3.5, MAR=8, APR=12, MAG=16.5, GIU=20.5, LUG=23, AGO=22.5, "SET"=18.5 WHERE VARIABILE='Tmed';
UPDATE Dati_Climatici SET OTT=1200, NOV=900, DIC=650, GEN=600, FEB=650, MAR=750, APR=950, MAG=1250, GIU=1550, LUG=1700, AGO=1700, "SET"=1500 WHERE VARIABILE='Pvap';
UPDATE Dati_Climatici SET OTT=8, NOV=5, DIC=4, GEN=5, FEB=8, MAR=12, APR=16, MAG=20, GIU=24, LUG=26, AGO=21, "SET"=14 WHERE VARIABILE='H_000';
)sql");
}

inline QString ScriptLavoro(int scala, std::vector<int>* tipoDi = nullptr) {
    QString sql = ScriptClima();
    int numeri[3] = {0, 0, 0}; // M, P, S
    int codice = 0;
    auto aggiungi = [&](const Tipo& t, const QString& extra, int tipo) {
        const QString lettera = QString::fromLatin1(t.tipo);
        const int k = lettera == QLatin1String("M") ? 0 : (lettera == QLatin1String("P") ? 1 : 2);
        const int numero = ++numeri[k];
        ++codice;
        if (tipoDi) tipoDi->push_back(tipo);
        sql += QStringLiteral("INSERT INTO StrOpache (Codice, TipoStr, NumStr, TipoTrasm, TempInterna, TempEsterna, "
                              "UmiditaRelAmm, TipoTeURest, ResSupInterna, ResSupEsterna, AumentoUmid, UmiditaCost, "
                              "ChkVTI, ChkMassa, QammUtente, TrasmNota) VALUES (%1, '%2', %3, '%4', 20, -5, 80, 0, 0.25, %5, "
                              "1, 55, 1, 1, -1, 0);\n")
                   .arg(codice)
                   .arg(lettera)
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
    for (int i = 0; i < 96 * scala; ++i)
        for (int k = 0; k < static_cast<int>(Tipi().size()); ++k) aggiungi(Tipi()[static_cast<std::size_t>(k)], {}, k);
    // Ten ground walls with their basement floors per scale: 480 + 20 = 500 structures.
    const Tipo muroSuolo{"M", "G", 0.04, "", Tipi()[1].strati};
    const Tipo pavInterrato{"P", "G", 0.04, "TipoGround=3, Area=80, Perimetro=36, Spess_Perim=0.3, Condut_Terreno=2, Profondita=2.5",
                            Tipi()[3].strati};
    for (int i = 0; i < 10 * scala; ++i) {
        const int muro = aggiungi(muroSuolo, {}, 5);
        aggiungi(pavInterrato, QStringLiteral("CodiceM=%1").arg(muro), 6);
    }
    for (int i = 1; i <= 40 * scala; ++i) {
        sql += QStringLiteral("INSERT INTO Ponti_T (P_T, Tp, Tout) VALUES (%1, '%2', 0);\n").arg(i).arg(i % 2 ? "T" : "U");
        sql += QStringLiteral("INSERT INTO Finestre (Fin, Tp, Tout) VALUES (%1, '%2', 0);\n").arg(i).arg(i % 2 ? "T" : "U");
        sql += QStringLiteral("INSERT INTO Telai (Fin, Nr_Telaio, Hi_C, He_C, U_TconRL, U_T, Ag, Af, Lg, Kv, S_V1, S_V2, "
                              "R_12, K_D12) VALUES (%1, 1, 7.7, 25, 1, 2, 1.2, 0.3, 4.4, 1, 4, 4, 0.17, 0.08);\n")
                   .arg(i);
    }
    return sql;
}

// Creates the job database Bv410.mdb in the folder from the layout scripts and the rows of
// the script; false with the reason in errore.
inline bool CreaLavoroDaScript(const QString& cartella, const QString& script, QString& errore) {
    db::Database d;
    if (db::CreaDatabase(d, cartella + QStringLiteral("/Bv410.mdb")) != 0) {
        errore = d.Errore();
        return false;
    }
    QDir sorgenti(QStringLiteral(BV_SOURCE_DIR "/data/jobdb"));
    for (const QString& f : sorgenti.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        errore = db::EseguiScript(d, LeggiTesto(sorgenti.filePath(f)));
        if (!errore.isEmpty()) return false;
    }
    errore = db::EseguiScript(d, script);
    return errore.isEmpty();
}

// Creates the benchmark job of that scale (see above).
inline bool CreaLavoro(const QString& cartella, int scala, QString& errore, std::vector<int>* tipoDi = nullptr) {
    return CreaLavoroDaScript(cartella, ScriptLavoro(scala, tipoDi), errore);
}

} // namespace bv::lavorobench
