#pragma once
// The write-back of the fields both programs share into the building job, run when the
// certification program closes a job.
//
// Written into the building job's database, in one transaction (all or nothing): the
// professionals of the five shared roles, the thousandths switch (Calcoli.AbilMill) and, for
// every certificate row with its plant row, the thousandths, the construction year, the
// building type and the achievable performance (Rendimenti), each only when the certifier
// changed it: when the row holds another value, at the certificate's own decimals, than the
// one the program last left there (handed over by the import, computed as the automatic
// thousandths, or carried back before). So what the building program changed meanwhile stays,
// and a computed value never goes back as typed: a field the building job leaves empty (Null)
// stays empty unless the certifier typed a value. The cadastral reference (Rendimenti.NL_RT_Catasto) and the builder
// (Dati_Edificio.NL_Costruttore) only where the building job has none (Null or empty). Nothing
// else is written: no Zone row, no new Rendimenti row.

#include "certification/Collegamenti.h"

#include <QString>

#include <array>
#include <optional>

namespace bv::certificazione {

// The cadastral reference of a certificate row: "Foglio:", the sheet, "  Mappale:", the parcel,
// "  Subalterno:", the sub-unit, each value as stored (Null as ""); "" when the three, trimmed,
// are all empty.
QString RiferimentoCatasto(const QVariant& foglio, const QVariant& mappale, const QVariant& subalterno);

// The sheet, parcel and sub-unit of a cadastral reference as the building job keeps it: the
// text RiferimentoCatasto makes, or a short one naming them ("Foglio 10 Mappale 200", "Fg. 3
// mapp. 7 sub. 2", "foglio 12, particella 34"); nothing when the text says more than that, or
// names neither sheet nor parcel.
std::optional<std::array<QString, 3>> ScomponiCatasto(const QString& testo);

// The builder's name as both programs keep it: title, surname and name of the builder's row
// joined by a blank, trimmed (Null as "").
QString NomeCostruttore(const QVariant& titolo, const QVariant& cognome, const QVariant& nome);

// What the user reads when the write-back did not take place: what was not written back and
// where it stays.
QString MsgDatiNonRiportati();

class RitornoBv410 final : public RitornoLavoro {
public:
    // Nothing is changed in the building job unless all of it is written. A failure no retry
    // mends (no database file, a damaged or read-only one, a refused statement) is said to the
    // user, in Italian, with what was not written back, and "" is returned: the program may
    // close. A building job in use by another program returns the message: the caller keeps
    // the job open for another try.
    QString Scrivi(db::Database& certificazione, const QString& cartellaLavoro) override;
};

} // namespace bv::certificazione
