#pragma once
// A layer of a structure as the layer section holds it: the fields of a StrStrati row, their
// column names and value types, and the layer of a material chosen in the material archive.

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace bv::archivi {
struct SceltaArchivio;
}
namespace bv::db {
class Database;
}

namespace bv::ctrl {

enum CampoStrato : int {
    csStrato = 0,
    csCodMateriale,
    csDescr,
    csSpessore,      // mm
    csConduttivita,  // W/(m K)
    csMaggiorazione, // %
    csPermeanza50,   // vapour resistance factor mu
    csPermeanza95,
    csCapacitaTerm,  // kJ/(kg K)
    csMassaVol,      // kg/m3
    csMassaSup,      // kg/m2
    csResistenza,    // m2K/W
    csTrasmittanza,  // W/(m2K)
    csSpessoreStd,   // mm
    csDisegno,
    csPathFileImg,
    csNorme,
    csCodPannello,
    csPassoMin,
    csPassoMax,
    csPassoStep,
    csCodFamiglia,
    NumeroCampiStrato
};

// The column name of a layer field in StrStrati.
QString NomeCampoStrato(int campo);
// The value type code (db::TipoValore) the field is written with.
int TipoCampoStrato(int campo);

// One layer as held by the control: the values of a StrStrati row (Null stays Null).
struct StratoSezione {
    std::array<QVariant, NumeroCampiStrato> valori;

    QVariant& operator[](int campo) { return valori[static_cast<std::size_t>(campo)]; }
    const QVariant& operator[](int campo) const { return valori[static_cast<std::size_t>(campo)]; }
    // The value as a number (Null and texts that are not numbers give 0) or as a text.
    double Numero(int campo) const;
    QString Testo(int campo) const;
    double Spessore() const { return Numero(csSpessore); }
    bool operator==(const StratoSezione& altro) const { return valori == altro.valori; }
};

// Replaces the layers of the structure codice in StrStrati by these (every field, as held),
// all or none, in one transaction. "" when written; otherwise the error, with the Strato of the
// layer refused in strato when given (left empty when the old layers could not be removed).
QString ScriviStratiSezione(db::Database& lavoro, long codice, const std::vector<StratoSezione>& strati,
                            QString* strato = nullptr);

// A layer of the material of a record chosen in the material archive (the maker's copy when
// utente is false): code "e"/"u" followed by the material number (the special layers of
// family 9 by their last two digits), its description and values, and its family; the
// thickness is the material's standard thickness, or 0 when it has none.
StratoSezione StratoDaMateriale(const archivi::SceltaArchivio& scelta, bool utente);

} // namespace bv::ctrl
