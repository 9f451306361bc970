-- Rooms, volumes, elevations and their rows; written by the calculation program Bv310 and by
-- the import of the graphical input.
-- Job database Bv410.mdb, layout release 83: the program's own layout, built up by its
-- release steps, with every field its windows, calculations, reports and exports read or
-- write. Text sizes the program does not fix are 255; where two writers disagree on a
-- type, the column takes the type that holds every value either writes (noted beside it).

-- Heated rooms, one row per room (ID_LOCALE), found by zone and number.
CREATE TABLE Locali_Gen (
  ID_LOCALE INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_ZONA INTEGER,
  PROGR SMALLINT,
  DESCRIZIONE TEXT(255) COLLATE NOCASE,
  TIPO_CALCOLO TEXT(255) COLLATE NOCASE,
  ALTEZZA FLOAT,
  SUPERF_PIANTA_ESPR FLOAT,
  SUPERF_PIANTA_CALC FLOAT,
  RICAMBI_C FLOAT
);
CREATE INDEX Locali_Gen_Ind1 ON Locali_Gen (ID_ZONA, PROGR);

-- Winter data of the heated rooms (ID_LOCALE).
CREATE TABLE Locali_Inv (
  ID_LOCALE INTEGER,
  TEMP_INT FLOAT,
  Ricambi_P FLOAT,
  RICAMBI_E FLOAT,
  Ricambi_C FLOAT,
  Apporti_Est FLOAT DEFAULT 0
);
CREATE UNIQUE INDEX Locali_Inv_Chiave ON Locali_Inv (ID_LOCALE);

-- Summer data of the heated rooms (ID_LOCALE).
CREATE TABLE Locali_Est (
  ID_LOCALE INTEGER,
  TEMP_INT_BA FLOAT,
  TEMP_INT_BU FLOAT,
  UMIDITA_INT FLOAT,
  RICAMBI FLOAT,
  PERSONE_X_M2 FLOAT,
  TOT_PERSONE FLOAT,
  POT_ELETTR_X_M2 FLOAT,
  TOT_ELETTRICI FLOAT,
  CALORE_SENS_X_PERS FLOAT,
  CALORE_LAT_X_PERS FLOAT,
  ALTRO_CALORE_SENS FLOAT,
  ALTRO_CALORE_LAT FLOAT,
  TIPO_ORARIO_X_PERS SMALLINT,
  TIPO_ORARIO_X_ELETTR SMALLINT
);
CREATE UNIQUE INDEX Locali_Est_Chiave ON Locali_Est (ID_LOCALE);

-- Unheated rooms.
CREATE TABLE Locali_Non_Risc (
  Tu FLOAT,
  Descrizione TEXT(255) COLLATE NOCASE
);

-- Building volumes (ID_VOLUME).
CREATE TABLE Volumi (
  ID_VOLUME INTEGER PRIMARY KEY AUTOINCREMENT,
  RICAMBI_C FLOAT,
  NR_EDIFICIO SMALLINT,
  NR_VOLUME SMALLINT,
  DESCRIZIONE TEXT(255) COLLATE NOCASE,
  TEMP_INT FLOAT,
  NR_APPARTAMENTI INTEGER,
  Volume_Lordo FLOAT,
  VOLUME_NETTO FLOAT,
  SUP_PIANTA_LORDA FLOAT,
  APPORTI FLOAT,
  Ricambi_P FLOAT,
  RICAMBI_E FLOAT,
  Temp_Int_Est FLOAT DEFAULT 26,
  Eta_Recup_Est FLOAT DEFAULT 0,
  ETA_RECUPERATORE FLOAT
);
CREATE INDEX Volumi_Ind1 ON Volumi (NR_EDIFICIO, NR_VOLUME);

-- Building elevations (ID_PROSPETTO).
CREATE TABLE Descr_Prospetti (
  ID_PROSPETTO INTEGER PRIMARY KEY AUTOINCREMENT,
  NR_EDIFICIO SMALLINT,
  PROGR SMALLINT,
  DESCRIZIONE TEXT(255) COLLATE NOCASE,
  TEMP_INT FLOAT,
  Temp_Int_Est FLOAT DEFAULT 26
);

-- Element rows of the elevations, numbered PROGR 1 to n within an elevation.
CREATE TABLE Prospetti (
  TIPO_ELEMENTO TEXT(255) COLLATE NOCASE,
  ID_ELEMENTO SMALLINT,
  SUPERF_CALC FLOAT,
  ID_PROSPETTO INTEGER,
  PROGR SMALLINT,
  ID_OMBR SMALLINT,
  ORIENTAMENTO TEXT(255) COLLATE NOCASE,
  SUPERF_ESPR FLOAT,
  Largh FLOAT
);
CREATE INDEX Prospetti_Ind1 ON Prospetti (ID_PROSPETTO, PROGR);

-- Element rows of the rooms, numbered PROGR 1 to n within a room.
CREATE TABLE Prospetti_Locali (
  TIPO_ELEMENTO TEXT(255) COLLATE NOCASE,
  ID_ELEMENTO INTEGER,
  SUPERF_CALC FLOAT,
  ID_LOCALE INTEGER,
  PROGR SMALLINT,
  ID_OMBR INTEGER DEFAULT 0,
  ORIENTAMENTO TEXT(2) COLLATE NOCASE,
  SUPERF_ESPR FLOAT,
  AREA_EQUIV FLOAT,
  Largh FLOAT
);
CREATE INDEX Prospetti_Locali_Ind1 ON Prospetti_Locali (ID_LOCALE, PROGR);

-- Element rows of the unheated rooms (ID + PROGR).
CREATE TABLE Prosp_Loc_NR (
  ID INTEGER,
  PROGR SMALLINT,
  TIPO_ELEMENTO TEXT(255) COLLATE NOCASE,
  ID_ELEMENTO INTEGER
);
CREATE INDEX Prosp_Loc_NR_Ind1 ON Prosp_Loc_NR (ID, PROGR);

-- Summer timetables of the internal loads: a type's number (PROGR, named by the rooms'
-- TIPO_ORARIO_X_PERS and TIPO_ORARIO_X_ELETTR), its description and, for each hour of the day
-- (ORA_01 the hour ending at 1:00 ... ORA_24 the one ending at 24:00), the fraction 0 to 1 of
-- the room's internal load present in that hour; Null where not given.
CREATE TABLE Distr_Car_Int_Estivi (
  PROGR SMALLINT,
  DESCRIZIONE TEXT(255) COLLATE NOCASE,
  ORA_01 FLOAT,
  ORA_02 FLOAT,
  ORA_03 FLOAT,
  ORA_04 FLOAT,
  ORA_05 FLOAT,
  ORA_06 FLOAT,
  ORA_07 FLOAT,
  ORA_08 FLOAT,
  ORA_09 FLOAT,
  ORA_10 FLOAT,
  ORA_11 FLOAT,
  ORA_12 FLOAT,
  ORA_13 FLOAT,
  ORA_14 FLOAT,
  ORA_15 FLOAT,
  ORA_16 FLOAT,
  ORA_17 FLOAT,
  ORA_18 FLOAT,
  ORA_19 FLOAT,
  ORA_20 FLOAT,
  ORA_21 FLOAT,
  ORA_22 FLOAT,
  ORA_23 FLOAT,
  ORA_24 FLOAT
);
