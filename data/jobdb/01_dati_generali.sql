-- General data of the job: one row each (Calcoli, Dati_Comune, Dati_Edificio, Locali_Default)
-- and the job climate (Dati_Climatici, one row per monthly variable).
-- Job database Bv410.mdb, layout release 83: the program's own layout, built up by its
-- release steps, with every field its windows, calculations, reports and exports read or
-- write. Text sizes the program does not fix are 255; where two writers disagree on a
-- type, the column takes the type that holds every value either writes (noted beside it).

-- Job-level settings and identity of the job (one row, updated without a WHERE clause).
CREATE TABLE Calcoli (
  "Release" FLOAT,  -- read as a single-precision number
  Ombre11300 TINYINT DEFAULT 0,
  DistrRiscSempl TINYINT DEFAULT 0,
  DistrAcsSempl TINYINT DEFAULT 0,
  EDIFICIO_DESCR TEXT(255) COLLATE NOCASE DEFAULT '',
  INDIRIZZO TEXT(255) COLLATE NOCASE DEFAULT '',
  COMMITTENTE TEXT(255) COLLATE NOCASE DEFAULT '',
  IND_COMMITT TEXT(255) COLLATE NOCASE DEFAULT '',
  Norma TINYINT DEFAULT 0,
  NormaL TINYINT DEFAULT 0,
  EdPubblico TINYINT DEFAULT 0,
  EnergiaAmm TINYINT DEFAULT 0,
  TrasmitAmm TINYINT DEFAULT 0,
  Edificio SMALLINT,
  VAR_TEMP_X_SIT_AMB FLOAT DEFAULT 0,
  TEMP_OUT_ADOTTATA FLOAT DEFAULT 0,
  Invernale SMALLINT,
  Energia SMALLINT,
  COEFF_CORR_INV FLOAT DEFAULT 1,
  Estivo SMALLINT,
  Energia_Est TINYINT DEFAULT 0,
  COEFF_CORR_EST FLOAT DEFAULT 1,
  Certif SMALLINT,  -- 1 when ticked; Integer holds the 1 written by the job window and the -1 of a Yes/No
  Diagnosi SMALLINT,  -- as Certif
  AnnullaExtraFl TINYINT DEFAULT 0,
  Studio TEXT(255) COLLATE NOCASE DEFAULT '',
  IndStudio TEXT(255) COLLATE NOCASE DEFAULT '',
  MAGG_ISOLANTI SMALLINT DEFAULT 100,
  MAGG_NONISOLANTI SMALLINT DEFAULT 100,
  COEF_RAD_SOL FLOAT,
  RENDIMENTI_PER SMALLINT,
  Ric_H FLOAT DEFAULT 0,
  Ric_V FLOAT DEFAULT 0,
  Ric_Ns FLOAT DEFAULT 0,
  Ric_Tipo TEXT(10) COLLATE NOCASE DEFAULT '',
  ACS_CENTR TINYINT,
  AbilMill TINYINT DEFAULT 0,
  SV_Zona TINYINT,
  SupEst_agg TINYINT DEFAULT 1,
  VIC_ASSENTI_EN TINYINT DEFAULT 0,
  CollSol SMALLINT DEFAULT 0,
  TipoServ SMALLINT DEFAULT 0,
  ConPercMinACS SMALLINT DEFAULT 0,
  PercMinACS FLOAT DEFAULT 0,
  TipoImp SMALLINT DEFAULT 0,
  PanFV SMALLINT DEFAULT 0,
  ConQpMin SMALLINT DEFAULT 0,
  QpMin FLOAT DEFAULT 0,
  VAR_TEMP_X_EDIF_VICINI FLOAT DEFAULT 0,
  TIPO_COND_IMP_RISC SMALLINT DEFAULT 0,
  RaccAcsUtile TINYINT DEFAULT 0,
  UNI TINYINT
);

-- Site of the building: municipality, climate and wind data (one row).
CREATE TABLE Dati_Comune (
  Comune TEXT(255) COLLATE NOCASE,
  Zona_Climatica TEXT(255) COLLATE NOCASE,
  Gradi_Giorno SMALLINT,
  Temp_Out_Prog FLOAT,
  Provincia TEXT(255) COLLATE NOCASE,
  Altitudine SMALLINT,
  Latitudine_gr SMALLINT,
  Latitudine_min SMALLINT,
  Longitudine_gr SMALLINT,
  Longitudine_min SMALLINT,
  Km_al_Mare TEXT(5) COLLATE NOCASE,
  Reg_Vento TEXT(1) COLLATE NOCASE DEFAULT '',
  DirVento TEXT(20) COLLATE NOCASE DEFAULT '',
  Vento_Med FLOAT,  -- written as text by the site dialog, read as a number: a numeric column takes both
  Vento_Max FLOAT,  -- as Vento_Med
  Localita_Rif_Temp INTEGER,
  Localita_Rif_Sole INTEGER,
  Localita_Rif_Vento INTEGER,
  LocRifEstivo INTEGER DEFAULT 0,  -- Long: holds the locality codes of the climate archive (a Byte is too small)
  TEMP_OUT_BA FLOAT,
  Umidita_Rel FLOAT,
  Temp_Out_BU FLOAT,
  Escurs_term_giorn FLOAT,
  MeseCaldo TINYINT DEFAULT 0,
  Durata_Conv_Risc SMALLINT,
  IrradianzaMax FLOAT DEFAULT 0,
  FILE_CLIMATICO TEXT(255) COLLATE NOCASE  -- name of the weather file the monthly climate was imported from; Null when not from a file
);

-- Building data and totals (one row, NR_EDIFICIO 1).
CREATE TABLE Dati_Edificio (
  CATEG_DPR412 TEXT(255) COLLATE NOCASE,
  Temp_Int FLOAT,
  Durata_Funz_Imp_Condiz SMALLINT,
  NR_EDIFICIO SMALLINT DEFAULT 1,
  VOLUME_LORDO FLOAT,
  VOLUME_NETTO FLOAT,
  SUPERF_PIANTA_LORDA FLOAT,
  SUPERF_PIANTA_NETTA FLOAT,
  AltzMedia FLOAT,  -- Null until computed since release 82
  SUPERF_EST_LORDA FLOAT,
  SUPERF_DISP_NETTA FLOAT,
  Superf_DivOr FLOAT,  -- Null until computed since release 83
  Storico INTEGER DEFAULT 0,
  NL_Uso INTEGER DEFAULT 0,
  FATT_RIPROP_QD FLOAT,
  Descrizione TEXT(255) COLLATE NOCASE,
  NL_NumCertificatore TEXT(30) COLLATE NOCASE DEFAULT '',
  NL_Organismo LONGTEXT COLLATE NOCASE DEFAULT '',
  NL_Costruttore LONGTEXT COLLATE NOCASE DEFAULT '',
  NL_LuogoCert TEXT(50) COLLATE NOCASE DEFAULT '',
  NL_AttestX TINYINT DEFAULT 0,
  NL_DataQual DATETIME DEFAULT 0,
  NL_DataCert DATETIME DEFAULT 0,
  NL_DataCert_Exp DATETIME DEFAULT 0,
  CapTareica INTEGER DEFAULT 0,  -- Long, as Locali_Default.CapTareica
  COSTANTE_TEMPO_E FLOAT DEFAULT 50,
  RappVetroSUtile FLOAT DEFAULT 0,
  Qd_Edificio FLOAT,
  Qv_Edificio FLOAT,
  COSTANTE_DI_TEMPO FLOAT
);

-- Default room data of the building (one row, NR_EDIFICIO 1).
CREATE TABLE Locali_Default (
  NR_EDIFICIO SMALLINT DEFAULT 1,
  CapTareica INTEGER DEFAULT 0,  -- Long: holds the computed heat capacity, whatever its size
  TEMP_INT_INV FLOAT,
  RICAMBI_INV_C FLOAT,
  RICAMBI_INV_P FLOAT,
  Altezza FLOAT,
  TEMP_INT_BA FLOAT,
  TEMP_INT_BU FLOAT,
  UMIDITA_INT FLOAT,
  RICAMBI_EST_P FLOAT,
  PERSONE_X_M2 FLOAT,
  CALORE_SENS_X_PERS SMALLINT,
  CALORE_LAT_X_PERS SMALLINT,
  POT_ELETTR_X_M2 FLOAT,
  TIPO_ORARIO_X_PERS SMALLINT,
  TIPO_ORARIO_X_ELETTR SMALLINT,
  Temp_Int_Est FLOAT DEFAULT 26,
  RICAMBI_EST_E FLOAT
);

-- Monthly climate of the site, one row per variable, months GEN to DIC.
CREATE TABLE Dati_Climatici (
  VARIABILE TEXT(255) COLLATE NOCASE,
  GEN FLOAT,
  FEB FLOAT,
  MAR FLOAT,
  APR FLOAT,
  MAG FLOAT,
  GIU FLOAT,
  LUG FLOAT,
  AGO FLOAT,
  "SET" FLOAT,
  OTT FLOAT,
  NOV FLOAT,
  DIC FLOAT
);
CREATE UNIQUE INDEX Dati_Climatici_Chiave ON Dati_Climatici (VARIABILE);
