-- Technical report tables (RT_*): general report data (one row), professionals,
-- recommendations and the item lists of the report pages.
-- Job database Bv410.mdb, layout release 83: the program's own layout, built up by its
-- release steps, with every field its windows, calculations, reports and exports read or
-- write. Text sizes the program does not fix are 255; where two writers disagree on a
-- type, the column takes the type that holds every value either writes (noted beside it).

-- General data of the technical report (one row, Nr_Edificio 1).
CREATE TABLE RT_Generale (
  Nr_Edificio SMALLINT DEFAULT 1,
  D7_Umidita_interna TEXT(255) COLLATE NOCASE DEFAULT '',
  A5_Conc_edilizia_num TEXT(255) COLLATE NOCASE,
  A5_Conc_edilizia_data TEXT(255) COLLATE NOCASE,
  A7_Numero_unita_abitative TEXT(255) COLLATE NOCASE,
  A8_Edificio_pubblico SMALLINT,
  B1_Piante_num TEXT(255) COLLATE NOCASE,
  B1_Piante_rif TEXT(255) COLLATE NOCASE,
  B2_Prospetti_num TEXT(255) COLLATE NOCASE,
  B2_Prospetti_rif TEXT(255) COLLATE NOCASE,
  B3_Elaborati_graf_num TEXT(255) COLLATE NOCASE,
  B3_Elaborati_graf_rif TEXT(255) COLLATE NOCASE,
  "E1-1_Tipologia_impianto" TEXT(255) COLLATE NOCASE,
  "E1-2_Sistemi_generazione" TEXT(255) COLLATE NOCASE,
  "E1-3_Sistemi_termoregolazione" TEXT(255) COLLATE NOCASE,
  "E1-4_Sistemi_contabiliz_descrizione" TEXT(255) COLLATE NOCASE,
  "E1-5_Sistemi_distribuzione" TEXT(255) COLLATE NOCASE,
  "E1-6_Sistemi_ventilazione" TEXT(255) COLLATE NOCASE,
  "E1-7_Sistemi_accumulo" TEXT(255) COLLATE NOCASE,
  "E1-8_Sistemi_produzione_ACS" TEXT(255) COLLATE NOCASE,
  "E1-9_Durezza_acqua" TEXT(255) COLLATE NOCASE,
  "E4-1_Tipo_conduzione" TEXT(255) COLLATE NOCASE,
  "E4-2_Sistema_telegestione" TEXT(255) COLLATE NOCASE,
  "E4-3_Sistema_regolazione" SMALLINT,
  "E4-4_Regolatori_climatici_num" TEXT(255) COLLATE NOCASE,
  "E4-4_Regolatori_climatici_livelli" TEXT(255) COLLATE NOCASE,
  "E4-4_Regolatori_climatici_descr" TEXT(255) COLLATE NOCASE,
  "E5-1_Contabilizzazione" SMALLINT,
  "E5-1_Contab_climatiz_num" TEXT(255) COLLATE NOCASE,
  "E5-1_Contab_climatiz_modello" TEXT(255) COLLATE NOCASE,
  "E5-1_Contab_climatiz_descr" TEXT(255) COLLATE NOCASE,
  "E5-2_Contab_ACS_num" TEXT(255) COLLATE NOCASE,
  "E5-2_Contab_ACS_modello" TEXT(255) COLLATE NOCASE,
  "E5-2_Contab_ACS_descr" TEXT(255) COLLATE NOCASE,
  E6_Terminali_erogaz_num TEXT(255) COLLATE NOCASE,
  E6_Terminali_erogaz_tabelle TEXT(255) COLLATE NOCASE,
  E6_Terminali_erogaz_rif TEXT(255) COLLATE NOCASE,
  E6_Terminali_erogaz_tipo TEXT(255) COLLATE NOCASE,
  E7_Normativa TEXT(50) COLLATE NOCASE,
  E7_Condotti_evacuazione_descr TEXT(255) COLLATE NOCASE,
  E7_Condotti_evacuazione_allegati SMALLINT,
  E8_Sistemi_trattamento_H2O TEXT(255) COLLATE NOCASE,
  E8_Isolamento_Tipologia LONGTEXT COLLATE NOCASE DEFAULT '',
  E8_Isolamento_Conduttivita DOUBLE DEFAULT 0,
  E8_Isolamento_Spessore DOUBLE DEFAULT 0,
  Fa_SolariPerc TEXT(50) COLLATE NOCASE,
  Fa_SolariDesc LONGTEXT COLLATE NOCASE,
  Fa_SolariAll LONGTEXT COLLATE NOCASE DEFAULT '',
  B4_Schemi_impianto_num TEXT(255) COLLATE NOCASE,
  B4_Schemi_impianto_rif TEXT(255) COLLATE NOCASE,
  E11_Altre_apparecchiature TEXT(255) COLLATE NOCASE,
  Eb_FotoSchemi LONGTEXT COLLATE NOCASE DEFAULT '',
  Eb_FotoPerc DOUBLE DEFAULT 0,
  Eb_FotoDesc LONGTEXT COLLATE NOCASE DEFAULT '',
  F1_Vti_numero_tabelle TEXT(255) COLLATE NOCASE,
  F1_Vti_allegati TEXT(255) COLLATE NOCASE,
  F2_CompFin_numero_tabelle TEXT(255) COLLATE NOCASE,
  F2_CompFin_allegati TEXT(255) COLLATE NOCASE,
  D5_Classe_permeabilita TEXT(255) COLLATE NOCASE,
  F_EffSuperfVetrate LONGTEXT COLLATE NOCASE DEFAULT '',
  F_AllEffSuperfVetrate TEXT(50) COLLATE NOCASE DEFAULT '',
  F_RifAllEffSuperfVetrate TEXT(50) COLLATE NOCASE DEFAULT '',
  Fa_PontiTDesc LONGTEXT COLLATE NOCASE,
  Fa_PontiTNum LONGTEXT COLLATE NOCASE,
  Fa_PontiTAll LONGTEXT COLLATE NOCASE,
  Ga_DerogheTipo LONGTEXT COLLATE NOCASE,
  Ga_DerogheMotv LONGTEXT COLLATE NOCASE,
  H_ValutFontiRinn LONGTEXT COLLATE NOCASE DEFAULT '',
  I_Altri_Allegati TEXT(255) COLLATE NOCASE,
  I_Ulteriori_note TEXT(255) COLLATE NOCASE,
  I_Data TEXT(255) COLLATE NOCASE,
  I_Allegato1 SMALLINT,
  I_Allegato2 SMALLINT,
  I_Allegato3 SMALLINT,
  I_Allegato4 SMALLINT,
  I_Allegato5 SMALLINT,
  I_Allegato6 SMALLINT,
  I_Allegato7 SMALLINT,
  I_Allegato8 SMALLINT,
  I_Allegato9 SMALLINT,
  I_Allegato10 SMALLINT,
  -- The Lombardia design values a new job does not hold until typed: no default (a 0 would
  -- be printed in the Lombardia report as a value).
  NL_UrelINest FLOAT,
  NL_QelRegClim FLOAT,
  NL_QelDispReg FLOAT,
  NL_QelDispCnt FLOAT,
  NL_QelTermErg FLOAT,
  NL_TipoCalcPT LONGTEXT COLLATE NOCASE DEFAULT '',
  NL_EffSchermi LONGTEXT COLLATE NOCASE DEFAULT '',
  ER_Ombre_num TEXT(4) COLLATE NOCASE DEFAULT '',
  ER_Ombre_rif TEXT(50) COLLATE NOCASE DEFAULT '',
  ER_Ventil_num TEXT(4) COLLATE NOCASE DEFAULT '',
  ER_Ventil_rif TEXT(50) COLLATE NOCASE DEFAULT '',
  ER_Altro_num TEXT(4) COLLATE NOCASE DEFAULT '',
  ER_Altro_rif TEXT(50) COLLATE NOCASE DEFAULT '',
  NL_CarattG LONGTEXT COLLATE NOCASE DEFAULT '',
  NL_ConfrG LONGTEXT COLLATE NOCASE DEFAULT '',
  NL_BACS LONGTEXT COLLATE NOCASE DEFAULT '',
  NL_RendBiom TEXT(10) COLLATE NOCASE DEFAULT '',
  NL_EmissBiom LONGTEXT COLLATE NOCASE DEFAULT '',
  NL_PelFerInst FLOAT,
  NL_QelFerProd FLOAT,
  NL_DescrAltroGen LONGTEXT COLLATE NOCASE DEFAULT '',
  NL_PelInst FLOAT,
  NL_QelInst FLOAT,
  NL_PtrInst FLOAT,
  NL_QtrInst FLOAT,
  NL_SisComp LONGTEXT COLLATE NOCASE DEFAULT '',
  NL_NaccrCert TEXT(20) COLLATE NOCASE DEFAULT '',
  Fa_RinnovAll LONGTEXT COLLATE NOCASE,
  Fa_RinnovDesc LONGTEXT COLLATE NOCASE,
  Ga_DerogPanSol LONGTEXT COLLATE NOCASE
);

-- Professionals of the report and of the certificates, one row per person and role (TipoProf).
CREATE TABLE RT_Profess (
  TipoProf TEXT(10) COLLATE NOCASE DEFAULT '',
  Titolo TEXT(10) COLLATE NOCASE DEFAULT '',
  Cognome TEXT(30) COLLATE NOCASE DEFAULT '',
  Nome TEXT(30) COLLATE NOCASE DEFAULT '',
  Albo TEXT(15) COLLATE NOCASE DEFAULT '',
  Provincia TEXT(20) COLLATE NOCASE DEFAULT '',
  Numero TEXT(15) COLLATE NOCASE DEFAULT '',  -- 15 characters: the certification program accepts and writes back numbers of up to 15
  Indirizzo TEXT(255) COLLATE NOCASE DEFAULT '',
  NumCiv TEXT(255) COLLATE NOCASE DEFAULT '',
  Citta TEXT(255) COLLATE NOCASE DEFAULT '',
  Cap TEXT(5) COLLATE NOCASE DEFAULT '',
  Prov TEXT(4) COLLATE NOCASE DEFAULT '',
  Tel TEXT(50) COLLATE NOCASE DEFAULT '',
  Mail TEXT(50) COLLATE NOCASE DEFAULT '',
  LuogoN TEXT(255) COLLATE NOCASE DEFAULT '',
  DataN TEXT(50) COLLATE NOCASE DEFAULT '',
  CF TEXT(16) COLLATE NOCASE DEFAULT ''
);
CREATE INDEX RT_Profess_Ind1 ON RT_Profess (TipoProf);

-- Recommendations of a zone (ID_ZONA, 0 the building).
CREATE TABLE RT_Raccom (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_ZONA INTEGER DEFAULT 0,
  Tipo SMALLINT DEFAULT 0,
  Descr TEXT(255) COLLATE NOCASE DEFAULT '',
  TempoRit FLOAT DEFAULT 0,
  Priorita SMALLINT DEFAULT 0,
  Energia FLOAT DEFAULT 0,
  CoeffCO2 FLOAT DEFAULT 0
);
CREATE INDEX RT_Raccom_Ind1 ON RT_Raccom (ID_ZONA, Tipo);

-- Generators listed in the technical report.
CREATE TABLE RT_Generatori (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Quantita TEXT(255) COLLATE NOCASE,
  Uso TEXT(255) COLLATE NOCASE,
  Marca_Modello_Gen TEXT(255) COLLATE NOCASE,
  Fluido_Termovettore TEXT(255) COLLATE NOCASE,
  Pot_Ter_Nominale TEXT(255) COLLATE NOCASE,
  Marca_Modello_Bruc TEXT(255) COLLATE NOCASE,
  Pot_Elet_Bruc TEXT(255) COLLATE NOCASE,
  Combustibile TEXT(255) COLLATE NOCASE,
  Valore_Costrut_30 FLOAT,
  Valore_Costrut_100 FLOAT,
  Valore_Minimo_30 FLOAT,
  Valore_Minimo_100 FLOAT,
  Volume_riscaldato TEXT(255) COLLATE NOCASE,
  NL_PCalCop FLOAT DEFAULT 0,
  NL_PCalCopLim FLOAT DEFAULT 0,
  NL_PCalTariaIN FLOAT DEFAULT 0,
  NL_PCalTariaOUT FLOAT DEFAULT 0,
  NL_TmandA FLOAT DEFAULT 0,
  NL_TritrA FLOAT DEFAULT 0,
  NL_TmandB FLOAT DEFAULT 0,
  NL_TritrB FLOAT DEFAULT 0,
  NL_PCalTipo TINYINT DEFAULT 0
);

-- Pumps listed in the technical report.
CREATE TABLE RT_Pompe (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  G_Punto_Lavoro FLOAT,
  "Marca_Modello_Velocità" TEXT(255) COLLATE NOCASE
);

-- Fans listed in the technical report.
CREATE TABLE RT_Ventilatori (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  G_Punto_Lavoro FLOAT,
  "Marca_Modello_Velocità" TEXT(255) COLLATE NOCASE
);

-- Flues and chimneys listed in the technical report.
CREATE TABLE RT_Camini (
  ID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Regulation devices listed in the technical report.
CREATE TABLE RT_Dispositivi_Regolaz (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Nr_apparecchi SMALLINT,
  Descrizione TEXT(255) COLLATE NOCASE
);

-- Air flows listed in the technical report.
CREATE TABLE RT_Portate (
  ID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Air changes listed in the technical report.
CREATE TABLE RT_Ricambi (
  ID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Regulation systems listed in the technical report.
CREATE TABLE RT_Sistemi_Regolaz (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Nr_Liv_Prog SMALLINT,
  Marca_Modello_Cen_Cli TEXT(255) COLLATE NOCASE,
  Descrizione_Cen TEXT(255) COLLATE NOCASE,
  Marca_Modello_Org_Att TEXT(255) COLLATE NOCASE,
  Descrizione_Org TEXT(255) COLLATE NOCASE
);
