#pragma once
// The general data of a job: the fields of the one-row tables Calcoli and Dati_Edificio that
// the windows edit (the general-data tab, the air-change, category and default-room
// dialogs), with what the tab shows of Dati_Comune and Locali_Default. A number that is Null,
// not a number or not finite is missing; a switch (a Yes/No or 0/1 field) is false when Null.
// Each window writes back only its own part (ParteDatiGenerali); the site is written by the
// climate window (DatiClimaSito), the default rooms by their dialog (DatiDefaultLocali).

#include <QString>

#include <optional>

namespace bv::db {
class Database;
}

namespace bv {

struct DatiGenerali {
    // ---- Calcoli: the building and the people -----------------------------------------------
    QString Edificio;             // EDIFICIO_DESCR
    QString Indirizzo;            // INDIRIZZO
    QString Committente;          // COMMITTENTE
    QString IndirizzoCommittente; // IND_COMMITT
    QString Studio;               // Studio
    QString IndStudio;            // IndStudio
    // ---- Calcoli: numbers -------------------------------------------------------------------
    std::optional<double> CoeffSicurezzaInv;   // COEFF_CORR_INV
    std::optional<double> CoeffSicurezzaEst;   // COEFF_CORR_EST
    std::optional<double> VariazioneTemp;      // VAR_TEMP_X_SIT_AMB, °C
    std::optional<double> TempEsternaAdottata; // TEMP_OUT_ADOTTATA, °C, as clsBvDoc::TempAdottataNota reads it
    // ---- Calcoli: rules and choices ---------------------------------------------------------
    std::optional<int> Norma;                   // Norma: 2 D.Lgs. 311, 3 DPR 59
    std::optional<int> NormaLocale;             // NormaL: the regional rule, none when never fixed
    std::optional<int> LimiteIndicePrestazione; // EnergiaAmm: 0, 1, 2 (the limits of 2006, 2008, 2010)
    std::optional<int> LimiteTrasmittanza;      // TrasmitAmm: as EnergiaAmm
    bool Ombre11300 = false;       // stored 1 when chosen
    bool AnnullaExtraFlusso = false; // AnnullaExtraFl, stored 1 when chosen
    bool SoloEdificio = false;     // Edificio
    bool PotenzaInvernale = false; // Invernale
    bool EnergiaInvernale = false; // Energia
    bool PotenzaEstiva = false;    // Estivo
    bool EnergiaEstiva = false;    // Energia_Est
    bool Certificazione = false;   // Certif (1, or -1 as a Yes/No)
    bool Diagnosi = false;         // Diagnosi (as Certif)
    bool EdificioPubblico = false; // EdPubblico
    // ---- Calcoli: the UNI 10339 air change (the air-change dialog) ---------------------------
    std::optional<double> RicambioAltezza;      // Ric_H, m
    std::optional<double> RicambioVolume;       // Ric_V, m3
    std::optional<double> RicambioAffollamento; // Ric_Ns, persons/m2
    QString RicambioCategoria;                  // Ric_Tipo: the key of the category
    // ---- Calcoli and Dati_Edificio: written with the default rooms -------------------------
    std::optional<double> CoefRadSolare;   // Calcoli.COEF_RAD_SOL
    std::optional<int> OreCondizionamento; // Dati_Edificio.Durata_Funz_Imp_Condiz, h
    // ---- Dati_Edificio -----------------------------------------------------------------------
    QString CategoriaDpr412;           // CATEG_DPR412 (the category dialog)
    std::optional<double> TempInterna; // Temp_Int, °C
    // ---- Dati_Comune (read only here) -------------------------------------------------------
    QString Comune;
    QString ZonaClimatica;             // Zona_Climatica
    QString Provincia;
    std::optional<int> GradiGiorno;    // Gradi_Giorno
    std::optional<double> TempProgetto; // Temp_Out_Prog, °C
    // ---- Locali_Default (read only here) ----------------------------------------------------
    std::optional<int> CapacitaTermica; // CapTareica, kJ/(m²K)
};

// Reads the record (a table without row leaves its fields empty and missing). "" or the
// error text of a failed read.
QString LeggiDatiGenerali(db::Database& lavoro, DatiGenerali& dati);

// The part of the record a window writes.
enum class ParteDatiGenerali {
    Scheda,    // the tab: its fields of Calcoli and Dati_Edificio.Temp_Int ("Errore scrittura dati lavoro.")
    Ricambio,  // Ric_H, Ric_V, Ric_Ns, Ric_Tipo ("Errore scrittura dati lavoro.")
    Categorie, // CATEG_DPR412 ("Errore scrittura dati edificio.")
};

// Writes that part in one transaction (each switch as 1 or 0, a missing number as Null, a
// missing rule or limit as 0). "" when done, else the message to show: the part's message,
// the error and the statement, on lines ended by CR LF; on failure nothing changed.
QString SalvaDatiGenerali(db::Database& lavoro, const DatiGenerali& dati, ParteDatiGenerali parte = ParteDatiGenerali::Scheda);

// Stores the regional rule (Calcoli.NormaL). "" or the error text.
QString SalvaNormaLocale(db::Database& lavoro, int regola);

// The job's regional rule fixed for the rules its province admits (the mask of
// TerritorioIstat.NormaLocale; no climate archive or no province: none): the stored rule when
// admitted, the first admitted when none is stored, the last admitted when the stored one is
// not admitted, 0 where none is admitted. Written (scritta) unless the stored rule stands.
struct RegolaLocale {
    long maschera = 0;
    int regola = 0;
    bool scritta = false;
};
RegolaLocale FissaRegolaLocale(db::Database& lavoro, db::Database* clima);

// Gives the default rooms the standard heat capacity, 165 kJ/(m²K), when they have none (Null
// or 0). True when it was written.
bool AssicuraCapacitaTermica(db::Database& lavoro);

// The regional rules that may apply in a province (TerritorioIstat.NormaLocale of the climate
// archive): bit n-1 set for rule n. 0 when none, or when the province is not listed.
long RegoleLocaliProvincia(db::Database& clima, const QString& provincia);

} // namespace bv
