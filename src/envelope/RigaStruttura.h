#pragma once
// A row of StrOpache as the structure editor shows and writes it: every field the editor
// reads, typed as the job database declares it. A number that may be missing (a FLOAT column:
// Null, a text that is not a number) is an optional and is written back as Null; the codes
// and switches (SMALLINT columns) read a Null as 0, as they always have.
//
// The row is read by LeggiRigaStruttura and written, with the results of its calculation, by
// SalvaRigaStruttura (ScritturaStruttura.h), the one writer of a structure's row.

#include <QString>

#include <optional>

namespace bv {

namespace db {
class Database;
}

struct RigaStruttura {
    long Codice = 0;            // the key (0: not stored yet)
    QString TipoStr;            // "M", "P", "S"
    int NumStr = 0;
    QString Descr;
    QString TipoTrasm;          // boundary code "T", "E", "G", "U", "A", "N"

    // General data.
    std::optional<double> SuperficieDefault; // m2
    std::optional<double> Inclinazione;      // degrees
    std::optional<double> TempAttiguo;       // adjacent room, °C
    std::optional<double> TempOutEnEst;      // summer outside temperature, °C
    int Colore = 0;             // colour of the summer data (1 to 4, 0 none), + 100 for a structure in the shade
    int ContributoInvEst = 0;   // 0 none, 1 winter, 2 summer contribution cancelled
    bool Sottrarre = false;
    bool TempAttiguoCost = false;
    bool PortaOpaca = false;
    bool ChkEsiste = false;

    // Hygrothermal data.
    std::optional<double> TempInterna;
    std::optional<double> TempEsterna;
    std::optional<double> UmiditaRelAmm;
    int TipoTeURest = 0;        // 0 monthly means, 1 annual mean, 2 fixed T and RH
    std::optional<double> TempEstVTI;
    std::optional<double> UmiditaRelVTI;
    std::optional<double> ResSupInterna;
    std::optional<double> ResSupEsterna;
    // 0 class, 1 constant RH, 2 production + constant n, 3 production + n(Te); empty: none stored.
    std::optional<int> AumentoUmid;
    std::optional<double> ClasseConcVap;
    std::optional<double> UmiditaCost;
    std::optional<double> PortataVap;
    std::optional<double> VolumeVap;
    std::optional<double> RicambioCost;
    std::optional<double> RicambioVar;
    // The product's admissible condensate, g/m2; -1 (or missing): the calculation's default.
    std::optional<double> QammUtente;
    QString QammRifer;
    // The checks asked for: a stored hygrothermal verdict other than "not asked"
    // (LeggiVerdettoVti), bit 1 of the stored ChkMassa.
    bool VerificaVti = false;
    bool VerificaMassa = false;

    // Known transmittance: the typed values stand for the layers'.
    bool TrasmNota = false;
    std::optional<double> Upot_O;
    std::optional<double> Uccr_O;
    std::optional<double> Spessore;    // mm
    std::optional<double> MassaAreica; // kg/m2
    std::optional<double> YIE;

    // Ground data.
    int TipoGround = 0;         // 1 on the ground, 2 over a ventilated space, 3 basement (0 none)
    int Posizione_Iso = 0;
    std::optional<double> Area;
    std::optional<double> Perimetro;
    std::optional<double> Spess_Perim;
    std::optional<double> Condut_Terreno;
    std::optional<double> Largh_Iso;
    std::optional<double> Spessore_Iso;
    std::optional<double> Condut_Iso;
    std::optional<double> Altezza;
    std::optional<double> Trasmittanza;
    std::optional<double> Area_Aperture;
    std::optional<double> Protezione_Vento;
    std::optional<double> Profondita;
    long CodiceM = 0;           // number of the basement wall (0 none)

    // The results as stored (read only: the save stores those of the calculation it is given).
    int ChkVTI = 0;
    int ChkMassa = 0;
    std::optional<double> Upotenza;
    std::optional<double> Uccr;
    std::optional<double> Uvti;
    std::optional<double> Uvti_O;
    std::optional<double> MassaNoInt;
    std::optional<double> ResSupEst_P;
    std::optional<double> ResSupEst_C;
};

// The row of that Codice; empty when there is none or the read failed (the reason in errore
// when given, "" for a missing row).
std::optional<RigaStruttura> LeggiRigaStruttura(db::Database& lavoro, long codice, QString* errore = nullptr);

} // namespace bv
