#pragma once
// The whole-job recalculation as the simplest thing doing the same work: a bare loop over the
// rows of the job with the project's engine and the SQLite C interface (read the structures,
// read each one's layers through one prepared statement, call the engine, write the results
// through one prepared statement, all in one transaction), to the new outside design
// temperature. It computes the verdicts it writes as the program does (the condensation data
// of the engine, the check asked, the mass requirement of the job's zone) and leaves out what
// only the program does (the ground structures' extra pass, the checks of the inputs, the
// warnings, the checks of the statement builder). The benchmark job's climate and wind are
// taken as they are (zone E, 4 m/s, no increase of the conductivities).
//
// Shared by the recalculation benchmark and by the test that checks the loop against the
// program on a small job.

#include "envelope/VtiStrutture.h"
#include "envelope/modVTI.h"
#include "platform/num/Arrotonda.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace bv::lavorobench {

inline QString testo(sqlite3_stmt* st, int c) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return p ? QString::fromUtf8(p) : QString();
}

struct RigaNuda {
    long codice;
    QString tipoStr, tipoTrasm;
    double tInt, tEst, urAmm, tEstVti, urVti, rsi, rse, umiditaCost;
    int teuRest, aumento;
    bool verificaVti, verificaMassa;
    double qammUtente; // g/m2; negative: the engine's
};

// The bare loop: one transaction, two prepared statements in the loop.
inline bool ricalcolaNudo(sqlite3* c, modVTI& v, const DatiLavoroVti& dl, double temperatura) {
    auto esegui = [c](const char* sql) { return sqlite3_exec(c, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    if (!esegui("BEGIN")) return false;
    std::vector<RigaNuda> righe;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c,
                       "SELECT Codice, TipoStr, TipoTrasm, TempInterna, UmiditaRelAmm, TempEstVTI, UmiditaRelVTI, "
                       "ResSupInterna, ResSupEsterna, UmiditaCost, TipoTeURest, AumentoUmid, ChkVTI, ChkMassa, "
                       "IFNULL(QammUtente, -1), TempEsterna FROM StrOpache ORDER BY Codice",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        righe.push_back({static_cast<long>(sqlite3_column_int64(st, 0)), testo(st, 1), testo(st, 2), sqlite3_column_double(st, 3),
                         sqlite3_column_double(st, 15), sqlite3_column_double(st, 4), sqlite3_column_double(st, 5), sqlite3_column_double(st, 6),
                         sqlite3_column_double(st, 7), sqlite3_column_double(st, 8), sqlite3_column_double(st, 9),
                         sqlite3_column_int(st, 10), sqlite3_column_int(st, 11), (sqlite3_column_int(st, 12) & 1) != 0,
                         (sqlite3_column_int(st, 13) & 1) != 0, sqlite3_column_double(st, 14)});
    sqlite3_finalize(st);
    sqlite3_stmt* strati = nullptr;
    sqlite3_stmt* scrivi = nullptr;
    sqlite3_prepare_v2(c,
                       "SELECT Strato, CodMateriale, Spessore, Conduttivita, Permeanza50, MassaVol, Maggiorazione, "
                       "CodFamiglia, CapacitaTerm FROM StrStrati WHERE Codice=? ORDER BY Strato",
                       -1, &strati, nullptr);
    sqlite3_prepare_v2(c,
                       "UPDATE StrOpache SET TempEsterna=?, ChkVTI=?, ChkMassa=?, Upotenza=?, Uccr=?, Uvti=?, Upot_O=?, "
                       "Uccr_O=?, Uvti_O=?, YIE=?, ResSupEst_P=?, ResSupEst_C=? WHERE Codice=?",
                       -1, &scrivi, nullptr);
    struct S {
        int n;
        QString cod;
        double mm, l, mu, rho, c;
        int magg;
        long fam;
    };
    std::vector<S> ss;
    for (const RigaNuda& r : righe) {
        v.VtiRestart(4, 100, 100);
        // A structure on the outside air takes the new temperature; one toward an unheated or
        // neighbouring space keeps its own design temperature on the other side, which the
        // engine scales by the job's design temperature.
        const bool allAperto = r.tipoTrasm == QLatin1String("E") || r.tipoTrasm == QLatin1String("T");
        v.VtiSetStrutt(QStringLiteral("E"), temperatura, r.tipoStr, r.tipoTrasm, r.tInt, allAperto ? temperatura : r.tEst,
                       r.urAmm, r.teuRest, r.tEstVti, r.urVti, r.rsi, r.rse);
        v.VtiSetUmidita(r.aumento, 0, r.umiditaCost, 0, 0, 0, 0);
        sqlite3_bind_int64(strati, 1, r.codice);
        ss.clear();
        while (sqlite3_step(strati) == SQLITE_ROW)
            ss.push_back({sqlite3_column_int(strati, 0), testo(strati, 1), sqlite3_column_double(strati, 2),
                          sqlite3_column_double(strati, 3), sqlite3_column_double(strati, 4), sqlite3_column_double(strati, 5),
                          sqlite3_column_double(strati, 8), sqlite3_column_int(strati, 6),
                          static_cast<long>(sqlite3_column_int64(strati, 7))});
        sqlite3_reset(strati);
        if (r.tipoStr == QLatin1String("S")) std::reverse(ss.begin(), ss.end());
        for (const S& s : ss) v.VtiAddStrato(s.cod, s.mm, s.l, s.mu, s.rho, s.magg, s.fam, s.c, s.n);
        VtiTreU u{};
        double spessore = 0, massa = 0, permeanza = 0, qamm = 0;
        const bool ok = v.VtiCalcolo(u, spessore, massa, permeanza, qamm);
        const VtiDatiStruttura& ds = v.VtiGetStruttura();
        const double yie = ok && ds.TrasmPeriodicaCalcolata ? ArrotondaVia(ds.Yie, 3) : NAN;
        bool evaporazione = false, condensaAmmessa = false, superficieOk = false;
        if (ok) {
            double fRsiMax = 0, fRsiComp = 0, maMax = 0, margine = 0, margineSup = 0;
            QString meseCritico, meseMaMax;
            evaporazione = v.VtiDatiCond(fRsiMax, fRsiComp, meseCritico, maMax, meseMaMax, margine, margineSup);
            condensaAmmessa = (r.qammUtente >= 0 ? r.qammUtente / 1000.0 : qamm) >= maMax;
            superficieOk = fRsiComp >= fRsiMax;
        }
        const int chkVti = VerdettoChkVTI(r.verificaVti, ok && spessore > 0, evaporazione, condensaAmmessa, superficieOk);
        const int chkMassa = VerdettoChkMassa(MassaRichiestaVti(dl, dl.Norma, r.tipoTrasm), r.verificaMassa,
                                              ok ? std::optional<double>(ds.MassaNoInt) : std::nullopt);
        int i = 1;
        sqlite3_bind_double(scrivi, i++, allAperto ? temperatura : r.tEst);
        sqlite3_bind_int(scrivi, i++, chkVti);
        sqlite3_bind_int(scrivi, i++, chkMassa);
        for (int k : {1, 2, 0}) sqlite3_bind_double(scrivi, i++, u[static_cast<std::size_t>(k)]);
        for (int k : {1, 2, 0}) sqlite3_bind_double(scrivi, i++, u[static_cast<std::size_t>(k)]);
        if (std::isfinite(yie)) sqlite3_bind_double(scrivi, i++, yie);
        else sqlite3_bind_null(scrivi, i++);
        sqlite3_bind_double(scrivi, i++, ds.RsePot);
        sqlite3_bind_double(scrivi, i++, ds.RseCcr);
        sqlite3_bind_int64(scrivi, i++, r.codice);
        if (sqlite3_step(scrivi) != SQLITE_DONE) return false;
        sqlite3_reset(scrivi);
    }
    sqlite3_finalize(strati);
    sqlite3_finalize(scrivi);
    const QByteArray ponti = QStringLiteral("UPDATE Ponti_T SET Tout=%1 WHERE Tp='E' OR Tp='T'").arg(temperatura).toUtf8();
    const QByteArray finestre = QStringLiteral("UPDATE Finestre SET Tout=%1 WHERE Tp='E' OR Tp='T'").arg(temperatura).toUtf8();
    return esegui(ponti.constData()) && esegui(finestre.constData()) && esegui("COMMIT");
}

} // namespace bv::lavorobench
