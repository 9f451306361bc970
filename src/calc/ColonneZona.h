#pragma once
// The columns of a zone's row (Zone) by what they hold. The engine's reading and its refusals
// (OggettoRifiuto::campo), the zones window's reading, its writing and the field it gives the
// keyboard to for a refusal all name the columns from here.

namespace bv::calc::colonna_zona {

inline constexpr char Id[] = "ID_ZONA";
inline constexpr char Numero[] = "NR_ZONA";
inline constexpr char Descrizione[] = "DESCRIZIONE";
inline constexpr char Categoria[] = "CATEG_DPR412";
inline constexpr char TempInverno[] = "TEMP_INT";
inline constexpr char TempEstate[] = "Temp_Int_Est";
inline constexpr char Apporti[] = "APPORTI";
inline constexpr char SuperficieNetta[] = "SUPERF_PIANTA_NETTA";
inline constexpr char SuperficieLorda[] = "SUP_EST_LORDA_PR";
inline constexpr char VolumeLordo[] = "VOLUME_LORDO";
inline constexpr char VolumeNetto[] = "VOLUME_NETTO";
inline constexpr char AltezzaMedia[] = "AltzMedia";
inline constexpr char Capacita[] = "CapTareica";
inline constexpr char RecuperoInverno[] = "ETA_RECUPERATORE";
inline constexpr char RecuperoEstate[] = "Eta_Recup_Est";

} // namespace bv::calc::colonna_zona
