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

#include "verify/TabellaRecord.h"

#include <QSet>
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
    double QSTOT_CCR = 0;
    double QwAcs = 0;
    double eQh = 0;
    double VOLUME_LORDO = 0;
    double VOLUME_NETTO = 0;
    double SUPERF_PIANTA_NETTA = 0;
    double SupDisperdente = 0;
    std::int32_t NrAppartamenti = 0;
    std::int16_t PompaCalore = 0;
    double PN = 0;
    std::int16_t GEN_SCELTO = 0;
    float IrradMax = 0;
    double EPRisc = 0;  // the heating index the rule's checks judge (not the total index of EnergiaZona)
    double EPLim = 0;
    double EPLimSV07 = 0;
    float EPacsRegionale = 0;  // the hot-water index over the rule's own reference (Emilia-Romagna)
    float EPacsLimA = 0;
    float EPacsLimB = 0;
    QString UM_EP;
    QString UM_EPacs;   // the unit of EPacs, whose reference may not be that of the other indices
    QString BaseEPacs;  // what EPacs is referred to ("superficie utile", "volume netto", "volume lordo")
    double EPe = 0;
    double EPeLim = 0;
    double EtaG = 0;
    double EtaGLim = 0;
    double EtaGAcs = 0;
    double EtaGAcsLim = 0;
    double ETAU_30_CAL = 0;
    double ETAU_30_AMM = 0;
    double EtaU30LimGen = 0;
    double ETAU_100_CAL = 0;
    double ETAU_100_AMM = 0;
    double EtaU100Lim = 0;
    double EtaU100LimGen = 0;
    double EtaUPrim = 0;
    double EtaUPrimLim = 0;
    double EtaUPrimLimGen = 0;
    double ETAC_100_CAL = 0;
    double ETAC_100_AMM = 0;
    std::int32_t NL_Appl = 0;
    std::int32_t NL_Abil = 0;
    std::int32_t NL_Uso = 0;
    QString CodiceImpianto;
    double QhSan = 0;
    double QhSanRinn = 0;
    std::int32_t FabbGG = 0;
    std::int16_t Persone = 0;
    float Occupazione = 0;
    double SupTrasparente = 0;
    double RappSupTrasp = 0;
    double RappSupTraspLim = 0;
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
    float UmPareti = 0;
    float UmPareti2 = 0;
    float UmCoperture = 0;
    float UmCoperture2 = 0;
    float UmPavimenti = 0;
    float UmPavimenti2 = 0;
    float UmTrasparenti = 0;
    // Mean U of the zone's envelope as its check takes it (the vertical opaque closures), of its
    // vertical opaque closures and of its glazed closures: see MedieTrasmittanza.
    float UmInvolucro = 0;
    float UmOpache = 0;
    float UmFinestre = 0;
    double QhAtt = 0;
    double QwAtt = 0;
    double NL_Qs = 0;
    double NL_Qw = 0;
    double NL_Qp = 0;

    // ---- Lifecycle ----
    // Starts a load: every member back to its initial value, ID_ZONA -1, not complete.
    void IniziaCaricamento();
    // Ends a load of the zone: ID_ZONA set; complete unless something was marked missing.
    void ConcludiCaricamento(std::int32_t idZona);
    // Marks the load incomplete with the reason.
    void Incompleto(const QString& avviso);
    bool Incompleto() const { return !m_caricamentoSenzaMancanze; }

    // The reference of the indices: the gross volume when EPVolume, else the floor area.
    double Riferimento() const { return EPVolume ? VOLUME_LORDO : SUPERF_PIANTA_NETTA; }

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
// The three means into the record; those missing are added to the missing members.
void ImpostaMedieInvolucro(const MedieInvolucro& m, DatiVerifica& d, QSet<QString>& mancanti);

} // namespace bv
