#include "report/relazione/SchedePiemonte.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "report/relazione/FunzioniValore.h"
#include "report/relazione/RelazionePiemonte.h"
#include "report/relazione/SessioneRelazione.h"
#include "risultati/Combustibili.h"
#include "risultati/EnergiaZona.h"
#include "risultati/EnergieAcsLavoro.h"
#include "verify/ClassiEnergetiche.h"
#include "verify/ClassiZona.h"
#include "verify/IndiciPrestazione.h"
#include "verify/RigheRegionali.h"

#include <QCoreApplication>

#include <cmath>

namespace bv {

namespace {

std::optional<double> NumeroRigaSchedaPiem(const RecordDati& r, const char* campo) {
    const std::optional<double> x = db::NumeroNoto(r.Valore(QString::fromLatin1(campo)));
    if (!x || !std::isfinite(*x)) return std::nullopt;
    return x;
}

std::optional<double> PositivoSchedaPiem(std::optional<double> x) {
    return x && *x > 0 ? x : std::nullopt;
}

} // namespace

DatiSchedaPiem DatiSchedaPiemLavoro(SessioneRelazione& s, const RecordDati& riga) {
    DatiSchedaPiem d;
    const DatiRelTec& r = s.Dati;
    d.normaL = r.NormaL;
    const ClasseCertificato classe = PreparaZonaAttestatoPiem(s, riga, r.NormaL);
    d.idZona = static_cast<long>(NumeroRigaSchedaPiem(riga, "ID_ZONA").value_or(0));
    d.descrizioneZona = db::TestoCampo(riga.Valore(QStringLiteral("Descrizione")));
    d.categoria = r.CATEG_DPR412;
    d.annoCostruzione = db::TestoCampo(riga.Valore(QStringLiteral("DatiAnnoC")));
    d.tipologia = db::TestoCampo(riga.Valore(QStringLiteral("NL_CR_TipoEd")));
    d.motivo = db::TestoCampo(riga.Valore(QStringLiteral("NL_RT_Motivo")));
    d.metodologia = r.Metodologia_Uni;
    d.impiantoUnico = r.ImpiantoCentralizzato;
    d.programma = (QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()).trimmed();

    // The reference quantities: of the zone row; V, S and SU of the building from the report
    // record for the building.
    d.volumeZona = PositivoSchedaPiem(NumeroRigaSchedaPiem(riga, "VOLUME_LORDO"));
    d.superficieNettaZona = PositivoSchedaPiem(NumeroRigaSchedaPiem(riga, "SUPERF_PIANTA_NETTA"));
    if (d.idZona == 0) {
        d.volume = PositivoSchedaPiem(r.VOLUME_LORDO);
        d.superficieDisperdente = PositivoSchedaPiem(r.SUPERF_EST_LORDA);
        d.superficieUtile = PositivoSchedaPiem(r.SUPERF_PIANTA_NETTA);
    } else {
        d.volume = d.volumeZona;
        d.superficieDisperdente = PositivoSchedaPiem(NumeroRigaSchedaPiem(riga, "SUP_EST_LORDA_PR"));
        d.superficieUtile = d.superficieNettaZona;
    }
    d.gradiGiorno = PositivoSchedaPiem(r.GRADI_GIORNO);

    db::Database* lavoro = s.Lavoro();
    std::optional<risultati::LavoroCalcolato> letto;
    const risultati::LavoroCalcolato* calcolato = lavoro ? &s.Risultati(letto) : nullptr;
    const DatiVerifica& v = s.Verifica;
    // A member of the verification record is known only when the load found the zone and
    // filled it.
    const bool trovato = s.VerificaCaricata;
    const auto noto = [&](const auto& valore) -> std::optional<double> {
        if (!trovato || !valore || !std::isfinite(static_cast<double>(*valore))) return std::nullopt;
        return static_cast<double>(*valore);
    };
    d.perVolume = v.EPVolume;
    d.umOpache = noto(v.UmPareti);
    d.umFinestre = noto(v.UmTrasparenti);
    d.ep = noto(v.EPRisc);
    d.epEstivo = noto(v.EPe);
    d.edificioPubblico = v.EdPubblico != 0;
    d.generatore = trovato ? std::optional<int>(v.GEN_SCELTO) : std::nullopt;
    d.pompaDiCalore = trovato && v.GEN_SCELTO == 3;

    // The plant row: the building's when one plant serves it, else the zone's.
    RecordDati impianto = riga;
    if (calcolato && d.idZona != 0 && d.impiantoUnico) {
        impianto = RecordImpianto(calcolato->Rendimenti(0));
        d.generatore = db::InteroNoto(impianto.Valore(QStringLiteral("GEN_SCELTO")));
    }
    d.etaGenerazione = NumeroRigaSchedaPiem(impianto, "ETAPS_CCR");
    d.etaRegolazione = NumeroRigaSchedaPiem(impianto, "ETAC_MED_CCR");
    d.etaEmissione = NumeroRigaSchedaPiem(impianto, "ETA_E");
    d.etaDistribuzione = NumeroRigaSchedaPiem(impianto, "ETA_D");
    d.etaGlobale = NumeroRigaSchedaPiem(impianto, "ETAGS_CCR");
    d.etaGlobaleLimite = NumeroRigaSchedaPiem(impianto, "ETAGS_LIMITE");
    d.potenzaImpianto = NumeroRigaSchedaPiem(impianto, "PN");

    // The reference results, from the zone's figures at the reference municipality, Null until
    // the calculation there runs.
    const bool torino = NumeroRigaSchedaPiem(riga, "NL_Qs").has_value();
    if (calcolato && torino) {
        const EnergiaZona e = CaricaEnergiaZona(*calcolato, d.idZona, FonteEnergia::ComuneRiferimento);
        d.indiceQhTorino = e.EPh;
        d.qwTorino = e.Qw;
    }
    d.epiTorino = classe.epRiscaldamento;
    // The achievable performance is typed by the certifier; a 0 is the default of the column in
    // jobs made before it had none, never a performance (the certificate prints it "n.d." too).
    d.prestazioneRaggiungibile = PositivoSchedaPiem(NumeroRigaSchedaPiem(riga, "NL_PrestRagg"));
    d.qsStagionale = NumeroRigaSchedaPiem(riga, "QSTOT_CCR");
    // A zone's thousandths as every figure takes them (typed, or the calculation's share).
    d.millesimi = calcolato && d.idZona > 0 ? calcolato->Millesimi(d.idZona).valore : NumeroRigaSchedaPiem(riga, "DatiMill");

    // The zone's energy figures in the job.
    const std::optional<EnergiaZona> energia =
        calcolato ? std::optional<EnergiaZona>(CaricaEnergiaZona(*calcolato, d.idZona)) : std::nullopt;
    if (calcolato && trovato) {
        d.qhIdeale = SommaQhIdealNota(d.idZona, *calcolato); // missing while a month lacks it
        // The hot water: its primary energy (P), and the part of its need that renewable
        // sources cover (R), known once the monthly results hold the hot-water need.
        d.primariaRisc = EnergiaPrimariaAcsNota(d.idZona, *calcolato);
        // The renewable part is summed over the months of the need: only when every month of
        // it is known (as its primary energy is), never over the months that hold it.
        if (d.primariaRisc) d.acsRinnovabile = EnergiaRinnovabileAcsNota(d.idZona, *calcolato);
        const risultati::RigaRendimenti* edificio = calcolato->Rendimenti(0);
        d.qsStagionaleEdificio = edificio ? edificio->QSTOT_CCR : std::nullopt;
        // The yearly emission from the seasonal need charged to the zone and the primary energy
        // of its hot water: nothing unless both are known.
        const std::optional<double> qs = d.idZona != 0 && d.impiantoUnico ? d.qsStagionaleEdificio : d.qsStagionale;
        if (qs && d.primariaRisc && (!d.impiantoUnico || d.idZona == 0 || d.millesimi))
            d.emissioniCO2 = EmissioniCO2(d.idZona, v.GEN_SCELTO, static_cast<float>(d.millesimi.value_or(0)), *qs, *d.primariaRisc,
                                          *calcolato)
                                 .kgCO2;
        // The summer class from the summer need of the zone per m² of net floor area.
        d.classeEstiva = ClasseEstivaZona(*energia).classe;
        if (d.pompaDiCalore) {
            const auto pompa = calcolato->pompeCalore.find(d.idZona);
            if (pompa != calcolato->pompeCalore.end())
                d.cop = pompa->second.elettrChimica.value_or(0) != 0 ? pompa->second.cope : pompa->second.copt;
        }
    }
    // The national limit and class: from the shape factor and the degree days, and the index
    // of the zone's seasonal need with its hot water.
    if (energia) {
        d.limiteNazionale = LimiteClasseNazionale(*energia, d.gradiGiorno);
        d.epNazionale = energia->EPi;
        d.classeNazionale = ClasseNazionaleZona(*energia, d.limiteNazionale).classe;
    }
    return d;
}

} // namespace bv
