#pragma once
// The verification record of one zone (ID_ZONA 0 is the whole building): zone data, values
// the calculation program computed, limits, the checks required for the chosen
// intervention, the four component tables and one verdict flag per check.
//
// It is an ordinary object: whoever verifies owns one and hands it to the loader, the
// windows and the writers. Every load starts from a clean record (IniziaCaricamento), so
// nothing of the zone loaded before survives into the next; a load that could not read
// something it needs is marked incomplete, with its warnings, and its verdicts must not be
// taken as passes.
//
// Every figure a load can fail to read (a Null or absent field, a sum over months not all
// computed, a value derived from one of those) is a std::optional: empty until the load
// knows it, so no reader can take a missing figure for 0. Codes and switches (the
// intervention, the mask of the checks, the generator kind, the use) keep the job's reading
// of a Null as 0; the verdict flags are true only for a pass, the load's state telling a
// check without verdict.

#include "metodo/CodiceImpianto.h"
#include "verify/TabellaRecord.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace bv {

struct DatiVerifica {
    // ---- State of the load ----
    bool caricamentoCompleto = false;  // the last load read everything it needed
    QStringList avvisi;                // what it could not read, in the user's words

    // ---- Members, in the classic order ----
    std::int32_t ID_ZONA = 0;  // 0 the building; -1 while a load runs or after one that did not complete
    QString ZONA_CLIMATICA;
    double GRADI_GIORNO = 0;
    std::uint8_t NormaL = 0;
    std::int16_t EdPubblico = 0;
    QString CATEG_DPR412;
    bool EPVolume = false;
    std::optional<double> QSTOT_CCR;
    std::optional<double> QwAcs;
    std::optional<double> eQh;
    std::optional<double> VOLUME_LORDO;
    std::optional<double> VOLUME_NETTO;
    std::optional<double> SUPERF_PIANTA_NETTA;
    std::optional<double> SupDisperdente;
    std::optional<std::int32_t> NrAppartamenti;
    std::int16_t PompaCalore = 0;
    std::optional<double> PN;
    std::int16_t GEN_SCELTO = 0;
    std::optional<float> IrradMax;
    std::optional<double> EPRisc;  // the heating index the rule's checks judge (not the total index of EnergiaZona)
    std::optional<double> EP;      // heating plus hot water over the reference (EnergiaZona's EP): Emilia-Romagna rows 1 and 2
    std::optional<double> EPLim;
    std::optional<double> EPLimSV07;
    std::optional<float> EPacsRegionale;  // the hot-water index over the rule's own reference (Emilia-Romagna)
    std::optional<float> EPacsLimA;
    std::optional<float> EPacsLimB;
    QString UM_EP;
    QString UM_EPacs;   // the unit of EPacs, whose reference may not be that of the other indices
    QString BaseEPacs;  // what EPacs is referred to ("superficie utile", "volume netto", "volume lordo")
    std::optional<double> EPe;
    std::optional<double> EPeLim;
    std::optional<double> EtaG;
    std::optional<double> EtaGLim;
    std::optional<double> EtaGAcs;
    std::optional<double> EtaGAcsLim;
    std::optional<double> ETAU_30_CAL;
    std::optional<double> ETAU_30_AMM;
    std::optional<double> EtaU30LimGen;
    std::optional<double> ETAU_100_CAL;
    std::optional<double> ETAU_100_AMM;
    std::optional<double> EtaU100Lim;
    std::optional<double> EtaU100LimGen;
    std::optional<double> EtaUPrim;
    std::optional<double> EtaUPrimLim;
    std::optional<double> EtaUPrimLimGen;
    std::optional<double> ETAC_100_CAL;
    std::optional<double> ETAC_100_AMM;
    std::int32_t NL_Appl = 0;
    std::int32_t NL_Abil = 0;
    std::int32_t NL_Uso = 0;
    std::optional<metodo::CodiceImpianto> CodiceImpianto;  // of the zone, once loaded
    std::optional<double> QhSan;
    std::optional<double> QhSanRinn;
    std::optional<std::int32_t> FabbGG;
    std::optional<std::int16_t> Persone;
    std::optional<float> Occupazione;
    std::optional<double> SupTrasparente;
    std::optional<double> RappSupTrasp;
    std::optional<double> RappSupTraspLim;
    TabellaRecord TabOpache;
    TabellaRecord TabTrasparenti;
    TabellaRecord TabMassa;
    TabellaRecord TabStrutture;
    bool VerInfissi = false;
    bool VerInfissiDiv = false;
    bool VerVetri = false;
    bool VerInfissiTUN = false;
    bool VerInfissi2 = false;
    bool VerInfissi3 = false;
    bool VerOpache = false;
    bool VerOpache30 = false;
    bool VerCoperture = false;
    bool VerOpache30MT = false;
    bool VerOpacheDiv = false;
    bool VerVTI = false;
    bool VerMassa = false;
    bool VerTperiodica = false;
    bool VerTperiodCop = false;
    bool VerAcsA = false;
    bool VerAcsB = false;
    std::int16_t VerOndaT = 0;
    std::optional<float> UmPareti;
    std::optional<float> UmPareti2;
    std::optional<float> UmCoperture;
    std::optional<float> UmCoperture2;
    std::optional<float> UmPavimenti;
    std::optional<float> UmPavimenti2;
    std::optional<float> UmTrasparenti;
    // Mean U of the zone's envelope as its check takes it (the vertical opaque closures), of its
    // vertical opaque closures and of its glazed closures: see MedieTrasmittanza.
    std::optional<float> UmInvolucro;
    std::optional<float> UmOpache;
    std::optional<float> UmFinestre;
    std::optional<double> QhAtt;
    std::optional<double> QwAtt;
    std::optional<double> NL_Qs;
    std::optional<double> NL_Qw;
    std::optional<double> NL_Qp;

    // ---- Lifecycle ----
    // Starts a load: every member back to its initial value, ID_ZONA -1, not complete.
    void IniziaCaricamento();
    // Ends a load of the zone: ID_ZONA set; complete unless something was marked missing.
    void ConcludiCaricamento(std::int32_t idZona);
    // Marks the load incomplete with the reason.
    void Incompleto(const QString& avviso);
    bool Incompleto() const { return !m_caricamentoSenzaMancanze; }

    // The reference of the indices: the gross volume when EPVolume, else the floor area.
    std::optional<double> Riferimento() const { return EPVolume ? VOLUME_LORDO : SUPERF_PIANTA_NETTA; }

    // True when any of the codes is among the required checks (NL_Abil) of the zone loaded.
    bool VerificaAbilitata(const QString& codici) const;

private:
    bool m_caricamentoSenzaMancanze = true;
};

// The area-weighted mean transmittances of a zone's components towards the outside, the ground
// and unheated spaces (boundary kinds other than "N", "E", "A"): of the envelope as its check
// and caption take it, the vertical opaque closures (codes "M", compared with the walls' 0.33
// and printed as "Chiusure verticali opache"), of the same vertical opaque closures and of the
// glazed closures. A mean is missing when a component it takes lacks its area or U, or when
// its area is not above 0.
struct MedieInvolucro {
    std::optional<double> involucro, opache, finestre;
};
MedieInvolucro MedieTrasmittanza(const TabellaRecord& opache, const TabellaRecord& trasparenti);
// The three means into the record, each missing where it is not known.
void ImpostaMedieInvolucro(const MedieInvolucro& m, DatiVerifica& d);

} // namespace bv
