-- User building library LibEdi.dat at its layout "7.1" (read-write). Rows delivered with
-- the program carry Upd = 0 and are read-only; rows the user adds carry another value.

-- Layout version of the library (one row).
CREATE TABLE Versione (
  Versione TEXT(10) COLLATE NOCASE,
  Descr TEXT(255) COLLATE NOCASE
);

-- DPR 412/93 use categories and their internal gains (W/m2).
CREATE TABLE Lib_Cat_Dpr412 (
  CATEGORIA TEXT(10) COLLATE NOCASE NOT NULL,
  Descrizione TEXT(255) COLLATE NOCASE,
  APPORTI_M2 FLOAT,
  Upd SMALLINT DEFAULT 1
);
CREATE UNIQUE INDEX Lib_Cat_Dpr412_Chiave ON Lib_Cat_Dpr412 (CATEGORIA);

-- Exposure coefficients, one row per orientation: all eight rows must exist.
CREATE TABLE Lib_Coeff_Esposizione (
  ORIENTAMENTO TEXT(2) COLLATE NOCASE NOT NULL,
  COEFF FLOAT,
  Upd SMALLINT DEFAULT 1
);
CREATE UNIQUE INDEX Lib_Coeff_Esposizione_Chiave ON Lib_Coeff_Esposizione (ORIENTAMENTO);

-- Areal heat capacities offered for the default room data (kJ/(m2 K)).
CREATE TABLE Lib_CapT (
  CapTareica INTEGER,
  Descrizione TEXT(255) COLLATE NOCASE,
  Upd SMALLINT DEFAULT 1
);

-- Pick lists of the plant data ("TIPO_COMBU": fuels, Cod the fuel code, Dato1 the lower
-- heating value in MJ per kg or per Nm3).
CREATE TABLE Lib_Combo_Rendimenti (
  ID_ComboList TEXT(20) COLLATE NOCASE NOT NULL,
  OrderBy SMALLINT,
  Cod TEXT(10) COLLATE NOCASE,
  Descrizione TEXT(255) COLLATE NOCASE,
  Dato1 FLOAT,
  Upd SMALLINT DEFAULT 1
);
CREATE INDEX Lib_Combo_Rendimenti_Ind1 ON Lib_Combo_Rendimenti (ID_ComboList, OrderBy);

-- Window catalogue and its families (codes PRIMO_CODICE to ULTIMO_CODICE).
CREATE TABLE Lib_Finestre (
  Fin INTEGER NOT NULL,
  Descrizione TEXT(255) COLLATE NOCASE,
  Upd SMALLINT DEFAULT 1
);
CREATE UNIQUE INDEX Lib_Finestre_Chiave ON Lib_Finestre (Fin);

CREATE TABLE Lib_Indice_Finestre (
  PRIMO_CODICE INTEGER NOT NULL,
  ULTIMO_CODICE INTEGER,
  Descrizione TEXT(255) COLLATE NOCASE
);

-- Window values: one table per quantity, each row a described value (Descrizione unique).
CREATE TABLE Lib_Fin_F_trasm (Descrizione TEXT(255) COLLATE NOCASE NOT NULL, Val FLOAT, Upd SMALLINT DEFAULT 1);
CREATE UNIQUE INDEX Lib_Fin_F_trasm_Chiave ON Lib_Fin_F_trasm (Descrizione);
CREATE TABLE Lib_Fin_F_tend (Descrizione TEXT(255) COLLATE NOCASE NOT NULL, Val FLOAT, Upd SMALLINT DEFAULT 1);
CREATE UNIQUE INDEX Lib_Fin_F_tend_Chiave ON Lib_Fin_F_tend (Descrizione);
CREATE TABLE Lib_Fin_R_schermi (Descrizione TEXT(255) COLLATE NOCASE NOT NULL, Val FLOAT, Upd SMALLINT DEFAULT 1);
CREATE UNIQUE INDEX Lib_Fin_R_schermi_Chiave ON Lib_Fin_R_schermi (Descrizione);
CREATE TABLE Lib_Fin_R_interc (Descrizione TEXT(255) COLLATE NOCASE NOT NULL, Val FLOAT, Upd SMALLINT DEFAULT 1);
CREATE UNIQUE INDEX Lib_Fin_R_interc_Chiave ON Lib_Fin_R_interc (Descrizione);
CREATE TABLE Lib_Fin_K_dist (Descrizione TEXT(255) COLLATE NOCASE NOT NULL, Val FLOAT, Upd SMALLINT DEFAULT 1);
CREATE UNIQUE INDEX Lib_Fin_K_dist_Chiave ON Lib_Fin_K_dist (Descrizione);
CREATE TABLE Lib_Fin_K_PT (Descrizione TEXT(255) COLLATE NOCASE NOT NULL, Val FLOAT, Upd SMALLINT DEFAULT 1);
CREATE UNIQUE INDEX Lib_Fin_K_PT_Chiave ON Lib_Fin_K_PT (Descrizione);
CREATE TABLE Lib_Fin_K_vetri (Descrizione TEXT(255) COLLATE NOCASE NOT NULL, Val FLOAT, Upd SMALLINT DEFAULT 1);
CREATE UNIQUE INDEX Lib_Fin_K_vetri_Chiave ON Lib_Fin_K_vetri (Descrizione);
CREATE TABLE Lib_Fin_U_telai (Descrizione TEXT(255) COLLATE NOCASE NOT NULL, Val FLOAT, Upd SMALLINT DEFAULT 1);
CREATE UNIQUE INDEX Lib_Fin_U_telai_Chiave ON Lib_Fin_U_telai (Descrizione);
CREATE TABLE Lib_Fin_Perm (Descrizione TEXT(255) COLLATE NOCASE NOT NULL, Val FLOAT, Upd SMALLINT DEFAULT 1);
CREATE UNIQUE INDEX Lib_Fin_Perm_Chiave ON Lib_Fin_Perm (Descrizione);

-- Personal-data archive of the professionals; columns in the order of the edit dialog.
-- A person is identified by the first six fields.
CREATE TABLE Lib_RT_Professionisti (
  Titolo TEXT(10) COLLATE NOCASE DEFAULT '',
  Cognome TEXT(30) COLLATE NOCASE,
  Nome TEXT(30) COLLATE NOCASE,
  Albo TEXT(15) COLLATE NOCASE,
  Provincia TEXT(20) COLLATE NOCASE,
  Numero TEXT(15) COLLATE NOCASE,
  Indirizzo TEXT(255) COLLATE NOCASE,
  NumCiv TEXT(255) COLLATE NOCASE,
  Citta TEXT(255) COLLATE NOCASE,
  Cap TEXT(5) COLLATE NOCASE,
  Prov TEXT(4) COLLATE NOCASE,
  Tel TEXT(50) COLLATE NOCASE DEFAULT '',
  Mail TEXT(50) COLLATE NOCASE DEFAULT '',
  LuogoN TEXT(255) COLLATE NOCASE DEFAULT '',
  DataN TEXT(50) COLLATE NOCASE,
  CF TEXT(16) COLLATE NOCASE DEFAULT ''
);

-- Archives of reusable texts of the technical report, one text per row.
CREATE TABLE Lib_RT_Tipolog (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE Lib_RT_Sis_Gen (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE Lib_RT_Sis_Ter (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE Lib_RT_Sis_Con (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE Lib_RT_Sis_Dis (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE Lib_RT_Sis_Ven (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE Lib_RT_Sis_Acc (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE Lib_RT_Sis_H2O (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE Lib_RT_Reg_Cli (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE Lib_RT_Con_Cli (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE Lib_RT_Con_H2O (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE Lib_RT_Reg_Aut (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE LIB_RT_Cen_Cli (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE LIB_RT_Org_Att (Descrizione LONGTEXT COLLATE NOCASE);
CREATE TABLE Lib_RT_Tra_H2O (Descrizione LONGTEXT COLLATE NOCASE);
