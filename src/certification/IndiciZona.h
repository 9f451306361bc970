#pragma once
// The energy indices of a zone's certificate and the heating thousandths of the zones.
//
// The indices are not stored: they are computed whenever a zone is shown, edited or printed,
// from the totals the import copied into the certificate row (MJ) and from the certifier's
// thousandths and CO2 factors, per m2 of net floor area or, for the categories whose indices
// go per m3, per m3 of gross heated volume. When one heating plant serves several zones, its
// primary energy (and its renewable part) is shared by the heating thousandths.
//
// A value that is missing (Null in the row), out of its range or cannot be computed stays
// missing here and is shown as "n.d."; it is never taken as 0. An input that is no value of its
// field (a negative energy, thousandths outside 0 - 1000, a CO2 factor outside the editor's
// range: MisurePlausibili) is no input: the indices made of it are missing, with the reason.

#include <QString>
#include <QStringList>

#include <optional>

namespace bv::db {
class Database;
}

namespace bv::certificazione {

// The input of one zone, from its certificate row.
struct DatiZona {
    long IdZona = 0;  // 0: the whole building
    QString Categ_DPR412;
    std::optional<double> Volume_Lordo;
    std::optional<double> Superf_Pianta_Netta;
    std::optional<double> DatiMill;     // heating thousandths, 0 to 1000
    std::optional<double> RisQsTot;     // heating primary energy of the plant, MJ
    std::optional<double> AcsQwTot;     // hot-water primary energy of the zone, MJ
    std::optional<double> RisQhTot;     // heating need of the zone, MJ
    std::optional<double> RafQcTot;     // cooling need of the zone, MJ
    std::optional<double> FontiRinnI;   // renewable energy for heating, MJ
    std::optional<double> FontiRinnA;   // renewable energy for hot water, MJ
    std::optional<double> RisCoeffCO2;  // kg CO2/kWh
    std::optional<double> AcsCoeffCO2;  // kg CO2/kWh
    std::optional<double> PrestEnRagg;
    std::optional<double> EpiLim;
    std::optional<int> RiscCentr;       // of the job: 0 one plant for all zones, else a plant per zone
};

// The indices: kWh/m2 or kWh/m3, CO2 in kg/m2 or kg/m3.
struct IndiciZona {
    std::optional<double> CO2;
    std::optional<double> EPgl;
    std::optional<double> EPi;
    std::optional<double> EPacs;
    std::optional<double> PrestEnRagg;
    std::optional<double> EpiLim;
    std::optional<double> EPiInvol;
    std::optional<double> RinnI;
    std::optional<double> RinnA;
    std::optional<double> EPeInvol;
    std::optional<double> Riferimento;  // volume (per m3) or floor area (per m2)
    double Rapporto = 1;                // floor area / volume for a per-m3 zone with a volume, else 1
    bool PerVolume = false;             // the category's indices go per m3
    // The thousandths the heating share was taken with (1000 for the building and for plants
    // per zone), missing when unknown.
    std::optional<double> Millesimi;
    // Why an index is missing though the row holds its inputs: the first input that is no
    // value of its field, as the field and the reason ("RisQsTot: valore negativo, non
    // ammesso"); "" when no input was refused.
    struct Motivi {
        QString CO2, EPgl, EPi, EPacs, PrestEnRagg, EpiLim, EPiInvol, RinnI, RinnA, EPeInvol;
    } motivi;
};

// Computes the indices. Each index is missing when one of its inputs is: the reference
// quantity (not positive counts as missing), the total, for the shared ones the thousandths
// (missing or outside 0..1000) or, for a zone, whether the job has one plant for all zones.
IndiciZona CalcolaIndiciZona(const DatiZona& zona);

// The classes of a zone: the global energy class on the scale of the heating limit and the
// summer quality of the envelope. A class that cannot be computed is missing, with the reason
// (for the user) in motivo.
struct ClassiZona {
    std::optional<QString> classe;   // "A+" to "G"
    std::optional<QString> qualita;  // "I" to "V"
    QString motivo;                  // why a class is missing ("" when both are there)
};
ClassiZona CalcolaClassiZona(const IndiciZona& indici);

// An index far above any building: above ten times the last limit (the start of class "G")
// of its column of the zone's scale (heating EPi column 0, hot water EPacs / ratio column 1,
// global EPgl column 2), a sign of energies in the wrong unit, say. The value stays and is
// shown; the notice says it is anomalous. False without the index or the scale.
enum class IndiceScala { EPi, EPacs, EPgl };
bool IndiceAnomalo(const IndiciZona& indici, IndiceScala quale);

// " (valore anomalo)" after an anomalous index's text, else "".
QString AvvisoAnomalo(const IndiciZona& indici, IndiceScala quale);

// Rounds to two decimals, halves to the even neighbour (333.335 -> 333.34, 0.125 -> 0.12):
// the decimal value is meant, so a double that only misses the half by its binary error
// counts as the half.
double ArrotondaPari2(double valore);

// The thousandths of the zones from their heating needs: every zone (IdZona > 0) gets
// need x 1000 / total rounded to two decimals, the last zone (the rows read in key order)
// the remainder to 1000. All rows are written in one transaction: on a failure nothing is
// written and the zones keep their previous thousandths.
struct EsitoMillesimi {
    QString errore;                 // for the user; "" when done or nothing was to be done
    bool scritto = false;           // the thousandths were written
    std::optional<double> valore;   // the new thousandths of the zone asked for
};
// A total need that is not positive writes nothing (the thousandths stay as they are); a zone
// whose need is missing stops the calculation with a message naming it.
EsitoMillesimi SetMill(db::Database& db, long idZona);

// The closing check of a central plant: "" when the thousandths of the zones add up to 1000
// (their sum rounded to one decimal), else the question to ask. A missing thousandths value
// makes the sum not verifiable: the question says so and names the zones.
QString DomandaMillesimi(db::Database& db, QString* errore = nullptr);

} // namespace bv::certificazione
