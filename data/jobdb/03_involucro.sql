-- Envelope: opaque structures and their layers, windows, frames and modules, thermal bridges,
-- shading objects and their monthly obstructions.
-- Job database Bv410.mdb, layout release 83: the program's own layout, built up by its
-- release steps, with every field its windows, calculations, reports and exports read or
-- write. Text sizes the program does not fix are 255; where two writers disagree on a
-- type, the column takes the type that holds every value either writes (noted beside it).

-- Opaque structures; key TipoStr + NumStr ("M12"), Codice numbered by the database.
-- MotivoVTI: why a hygrothermal check asked was not judged (ChkVTI 17 or 33), Null otherwise.
CREATE TABLE StrOpache (
  Codice INTEGER PRIMARY KEY AUTOINCREMENT,
  TipoStr TEXT(1) COLLATE NOCASE,
  NumStr INTEGER,  -- Long: holds every structure number the editors and the archive import write
  ChkVTI SMALLINT,
  ChkMassa SMALLINT,
  TipoTrasm TEXT(1) COLLATE NOCASE,
  Spessore FLOAT,
  Descr TEXT(50) COLLATE NOCASE,
  TempInterna FLOAT,
  TempEsterna FLOAT,
  UmiditaRelAmm FLOAT,
  TipoTeURest SMALLINT,
  TempEstVTI FLOAT,
  UmiditaRelVTI FLOAT,
  ResSupInterna FLOAT,
  ResSupEsterna FLOAT,
  TipoGround SMALLINT,
  Area FLOAT,
  Perimetro FLOAT,
  Spess_Perim FLOAT,
  Condut_Terreno FLOAT,
  Posizione_Iso SMALLINT,
  Largh_Iso FLOAT,
  Spessore_Iso FLOAT,
  Condut_Iso FLOAT,
  Altezza FLOAT,
  Trasmittanza FLOAT,
  Area_Aperture FLOAT,
  Protezione_Vento FLOAT,
  Profondita FLOAT,
  CodiceM INTEGER,
  Uvti FLOAT,
  Upotenza FLOAT,
  Uccr FLOAT,
  Uvti_O FLOAT,
  Upot_O FLOAT,
  Uccr_O FLOAT,
  ResSupEst_P FLOAT,
  ResSupEst_C FLOAT,
  YIE FLOAT DEFAULT 0,
  TrasmNota SMALLINT,
  QammUtente FLOAT,
  AumentoUmid SMALLINT,
  ClasseConcVap FLOAT,
  UmiditaCost FLOAT,
  PortataVap FLOAT,
  VolumeVap FLOAT,
  RicambioCost FLOAT,
  RicambioVar FLOAT,
  MassaAreica FLOAT,
  MassaNoInt FLOAT,
  SuperficieDefault FLOAT,
  Inclinazione FLOAT,
  TempAttiguo FLOAT,
  TempOutEnEst FLOAT DEFAULT 0,
  QammRifer TEXT(50) COLLATE NOCASE,
  dbcColor SMALLINT,
  Colore SMALLINT,
  ContributoInvEst SMALLINT,
  Sottrarre SMALLINT,
  TempAttiguoCost SMALLINT,
  PortaOpaca TINYINT DEFAULT 0,
  ChkEsiste SMALLINT,
  Ponder FLOAT,
  MotivoVTI TEXT(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX StrOpache_Chiave ON StrOpache (TipoStr, NumStr);

-- Layers of the opaque structures, key Codice + Strato.
CREATE TABLE StrStrati (
  Codice INTEGER,
  Strato INTEGER,  -- Long: the archive load writes it as a Long
  CodMateriale TEXT(255) COLLATE NOCASE,
  Spessore FLOAT,
  Conduttivita FLOAT,
  Permeanza50 FLOAT,
  MassaVol FLOAT,
  Maggiorazione SMALLINT,
  CodFamiglia INTEGER,  -- Long: the archive load hands it over as text, the engine as a number
  CapacitaTerm FLOAT,
  Descr TEXT(255) COLLATE NOCASE,
  Permeanza95 FLOAT,
  MassaSup FLOAT,
  Resistenza FLOAT,
  Trasmittanza FLOAT,
  SpessoreStd FLOAT,
  Disegno TEXT(255) COLLATE NOCASE,
  PathFileIMG TEXT(255) COLLATE NOCASE,
  PassoMin SMALLINT,
  PassoMax SMALLINT,
  PassoStep SMALLINT,
  CodPannello TEXT(255) COLLATE NOCASE,  -- text: one copy writes "" and another 0
  Norme TEXT(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX StrStrati_Chiave ON StrStrati (Codice, Strato);

-- Window types, one row per type (Fin).
CREATE TABLE Finestre (
  ore_schermi SMALLINT,
  F_Tende FLOAT,
  Fin INTEGER,
  Tp TEXT(255) COLLATE NOCASE,
  Tout FLOAT,
  U_G FLOAT DEFAULT 0,
  Descrizione TEXT(255) COLLATE NOCASE,
  U_W_senzaPT FLOAT DEFAULT 0,
  ChkEsiste TINYINT DEFAULT 0,
  R_schermi FLOAT,
  S_Def FLOAT,
  H_T FLOAT,
  L_T FLOAT,
  U_C FLOAT,
  Perm FLOAT,
  L_PT FLOAT,
  K_PT FLOAT,
  U_TconRL TINYINT DEFAULT 0,
  TempOutEnEst FLOAT DEFAULT 0
);
CREATE UNIQUE INDEX Finestre_Chiave ON Finestre (Fin);

-- Frames of the window types (Fin + Nr_Telaio).
CREATE TABLE Telai (
  Fin INTEGER,
  Nr_Telaio INTEGER,
  Hi_C FLOAT,
  He_C FLOAT,
  Hi_P FLOAT,
  He_P FLOAT,
  U_TconRL FLOAT,
  U_T FLOAT,
  Ag FLOAT,
  Af FLOAT,
  Lg FLOAT,
  Kv FLOAT,
  S_V1 FLOAT,
  S_V2 FLOAT,
  S_V3 FLOAT,
  R_12 FLOAT,
  R_23 FLOAT,
  K_D12 FLOAT,
  K_D23 FLOAT,
  R_interc FLOAT,
  F_Trasm FLOAT
);
CREATE UNIQUE INDEX Telai_Chiave ON Telai (Fin, Nr_Telaio);

-- Window modules: a window type with its wall part and roller-shutter box (Win).
CREATE TABLE Moduli (
  H_Muro FLOAT,
  Muro INTEGER,
  H_cass FLOAT,
  P_cass FLOAT,
  Cass INTEGER,
  Win INTEGER,
  Fin INTEGER
);
CREATE UNIQUE INDEX Moduli_Chiave ON Moduli (Win);

-- Thermal bridges, one row per bridge (P_T).
CREATE TABLE Ponti_T (
  P_T INTEGER PRIMARY KEY AUTOINCREMENT,
  Descrizione TEXT(50) COLLATE NOCASE,
  Largh FLOAT,
  Tp TEXT(1) COLLATE NOCASE,
  Tout FLOAT,
  U_P FLOAT,
  U_C FLOAT,
  TempOutEnEst FLOAT DEFAULT 0,
  L_def FLOAT,
  DTest FLOAT,
  T_attigua_C_V SMALLINT,
  Interna SMALLINT,
  Id_Lib SMALLINT
);

-- Shading objects, one row per object (ID).
CREATE TABLE Ombre (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Descrizione TEXT(50) COLLATE NOCASE,
  OstruzN TINYINT DEFAULT 0,
  OstruzNE TINYINT DEFAULT 0,
  OstruzE TINYINT DEFAULT 0,
  OstruzSE TINYINT DEFAULT 0,
  OstruzS TINYINT DEFAULT 0,
  OstruzSO TINYINT DEFAULT 0,
  OstruzO TINYINT DEFAULT 0,
  OstruzNO TINYINT DEFAULT 0,
  H FLOAT,
  H_a FLOAT,
  H_b FLOAT,
  B FLOAT,
  B_c FLOAT,
  B_d FLOAT,
  N FLOAT,
  NE FLOAT,
  E FLOAT,
  SE FLOAT,
  S FLOAT,
  SO FLOAT,
  O FLOAT,
  "NO" FLOAT,
  "Or" FLOAT,
  N_Es FLOAT,
  NE_Es FLOAT,
  E_Es FLOAT,
  SE_Es FLOAT,
  S_Es FLOAT,
  SO_Es FLOAT,
  O_Es FLOAT,
  NO_Es FLOAT,
  Or_Es FLOAT
);

-- Monthly obstruction rows of the shading objects (ID + Mese).
CREATE TABLE Ombr_ostruz (
  ID INTEGER,
  Mese TINYINT DEFAULT 0,
  A FLOAT,
  B FLOAT,
  C FLOAT,
  D FLOAT,
  E FLOAT,
  F FLOAT,
  G FLOAT,
  H FLOAT,
  "Or" SMALLINT DEFAULT 0
);
CREATE UNIQUE INDEX Ombr_ostruz_Chiave ON Ombr_ostruz (ID, Mese);
