#pragma once
// The energy class of a zone on each scale, from its energy figures (EnergiaZona): the class,
// or the reason it is not available ("n.d."). A class is never given from a figure that is
// missing.

#include <QString>

#include <optional>

namespace bv {

struct EnergiaZona;

struct ClasseZona {
    std::optional<QString> classe;
    QString motivo;  // "Classe energetica non determinabile: " and the cause, when there is no class
    QString causa;   // what the class lacks as a clause, e.g. "manca la superficie utile"
    // The class, or "n.d.".
    QString Testo() const;
};

// The national scale (DM 26/6/2009): the total index EP against the limits made from the EP
// limit of the zone (limiteEP, per m2 or m3) and the hot-water part, per m3 taken over the
// floor area per unit of volume (ClasseDaScala).
ClasseZona ClasseNazionaleZona(const EnergiaZona& e, std::optional<double> limiteEP);
// The same on the limit of the national table of 2010 (DL192LimiteEP, stage 2) at the zone's
// S/V ratio and degree days; no class when either is missing or not above 0.
ClasseZona ClasseNazionaleZonaSV(const EnergiaZona& e, std::optional<double> rapportoSV, std::optional<double> gradiGiorno);

// Emilia-Romagna (DAL 156/2008, allegato 9): the total index on ClasseEnergetica, per m2 or m3.
ClasseZona ClasseEmiliaZona(const EnergiaZona& e);

// Piemonte: the total index on the scale ending in "NC" (ClasseEnergeticaNC), the first for an
// index per m3.
ClasseZona ClassePiemonteZona(const EnergiaZona& e);

// The summer class (ClasseEstiva) of the summer index per m2 of net floor area, whatever the
// reference of the other indices.
ClasseZona ClasseEstivaZona(const EnergiaZona& e);

// The EP limit the national class is rated against: DL192LimiteEP at stage 2 (DLgs 311/06 from
// 2010) at the zone's shape factor (dispersing surface over gross volume) and the degree days,
// per m2 or m3 as the zone's indices; missing without either, or when the limit is not above 0.
std::optional<double> LimiteClasseNazionale(const EnergiaZona& e, std::optional<double> gradiGiorno);

} // namespace bv
