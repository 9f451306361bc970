#pragma once
// What the tests of the regional verification windows share: the verification job written
// into a job made from the staged master, with the string table as the install ships it and
// the regional rule code set, and the codes of a grid's visible rows and of those with a
// verdict.

#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "platform/db/Db.h"
#include "verify/CodiciVerifica.h"
#include "verify/forms/GrigliaVerificheRegionali.h"

#include <QString>

#include <memory>

namespace bv::test {

// The open job with the verification job written and NormaL set; a failure is named in
// errore and the job is then not to be used.
inline std::unique_ptr<ProgrammaProva> LavoroRegionale(int normaL, QString& errore) {
    auto lavoro = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
    if (!lavoro->Pronto()) errore = lavoro->Errore();
    else if (!lavoro->app.Stringhe.carica(QStringLiteral(BV_STAGE_DIR "/Bv410.str")))
        errore = QStringLiteral("string table not read");
    else if (errore = ScriviLavoroVerifiche(lavoro->Job()); errore.isEmpty())
        errore = lavoro->Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(normaL));
    return lavoro;
}

inline double Numero(db::Database& d, const QString& sql) { return db::LeggiNumero(d, sql); }

// The codes of the visible rows, and of those with a verdict.
inline QString Visibili(const GrigliaVerificheRegionali& g) {
    QString s;
    for (int r = 1; r <= g.Righe(); ++r)
        if (!g.Nascosta(r)) s += CarVerifica(r);
    return s;
}
inline QString ConEsito(const GrigliaVerificheRegionali& g) {
    QString s;
    for (int r = 1; r <= g.Righe(); ++r)
        if (!g.Nascosta(r) && !g.Testo(QStringLiteral("Verif"), r).isEmpty()) s += CarVerifica(r);
    return s;
}

} // namespace bv::test
