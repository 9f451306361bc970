-- Climate archive BvClima.dat (read-only): municipalities, the reference localities of
-- UNI 10349 (winter) and UNI 10339 (summer) with their monthly data, the climatic zones of
-- DPR 412/93, the wind tables III and IV of UNI 10349 and the provinces.
--
-- Shipped: the zones of DPR 412/93 (02_zone_climatiche.sql), the provinces (03_province.sql)
-- and the municipalities (Comuni, generated at build time from data/sources/municipalities:
-- ISTAT, DPR 412/93 Allegato A, GeoNames). LocRiferInv, DatiClima, LocRiferEst,
-- Uni10349ProspIII and Uni10349ProspIV, and the UNI 10349 fields of Comuni, are shipped empty:
-- their content comes from the standards UNI 10349 and UNI 10339, which are not available
-- here; README.md of this folder says, table by table, where it must come from.

-- One row per municipality; the user archive UsFile.dat keeps its own rows with the same
-- layout. Wind speeds are numbers in m/s. A municipality is known by its name and its
-- province together: the same name exists in more than one province.
CREATE TABLE Comuni (
  Comune TEXT(50) COLLATE NOCASE NOT NULL,
  Provincia TEXT(2) COLLATE NOCASE,
  Altitudine SMALLINT,
  Latitudine_Gr SMALLINT,
  Latitudine_Min SMALLINT,
  Longitudine_Gr SMALLINT,
  Longitudine_Min SMALLINT,
  Gradi_Giorno SMALLINT,
  Km_al_Mare TEXT(5) COLLATE NOCASE,
  Regione_Vento TEXT(1) COLLATE NOCASE,
  LOCALITA_RIF_TEMP INTEGER,
  LOCALITA_RIF_SOLE INTEGER,
  LOCALITA_RIF_VENTO INTEGER,
  LOCALITA_RIF_EST INTEGER,
  Vento_Med FLOAT,
  Vento_Max FLOAT,
  Temp_Out_Prog FLOAT,
  Zona_Climatica TEXT(1) COLLATE NOCASE,
  TeBa FLOAT,
  UmR FLOAT,
  TeBu FLOAT,
  CodIstat INTEGER,
  CodFisc TEXT(4) COLLATE NOCASE
);
CREATE UNIQUE INDEX Comuni_Chiave ON Comuni (Comune, Provincia);

-- Winter reference localities of UNI 10349.
CREATE TABLE LocRiferInv (
  LOCALITA_RIF INTEGER NOT NULL,
  Comune TEXT(50) COLLATE NOCASE,
  Altitudine SMALLINT,
  TEMP_OUT_PROG SMALLINT,
  ZonaGeogr TEXT(10) COLLATE NOCASE,   -- a Codice of the pick list "ZONAG"
  Latitudine DOUBLE,                    -- decimal degrees
  Zona_Vento SMALLINT,
  Vento_Med FLOAT,
  DIREZ_PREV TEXT(3) COLLATE NOCASE,
  REG_VENTO TEXT(1) COLLATE NOCASE
);
CREATE UNIQUE INDEX LocRiferInv_Chiave ON LocRiferInv (LOCALITA_RIF);
CREATE INDEX LocRiferInv_Ind1 ON LocRiferInv (Comune);

-- Monthly data of a winter reference locality: "Tmed" (C), "Pvap" (Pa) and the daily
-- irradiation "H_000" (horizontal), "H_045" ... "H_360" (MJ/m2).
CREATE TABLE DatiClima (
  LOC INTEGER NOT NULL,
  VARIABILE TEXT(10) COLLATE NOCASE NOT NULL,
  Mese01 FLOAT, Mese02 FLOAT, Mese03 FLOAT, Mese04 FLOAT, Mese05 FLOAT, Mese06 FLOAT,
  Mese07 FLOAT, Mese08 FLOAT, Mese09 FLOAT, Mese10 FLOAT, Mese11 FLOAT, Mese12 FLOAT
);
CREATE UNIQUE INDEX DatiClima_Chiave ON DatiClima (LOC, VARIABILE);

-- Summer reference localities of UNI 10339.
CREATE TABLE LocRiferEst (
  Codice INTEGER NOT NULL,
  Localita TEXT(50) COLLATE NOCASE,
  Altitudine SMALLINT,
  TempBulboSecco FLOAT,
  UmiditaRelEst FLOAT,
  DeltaTempEstGiorno FLOAT,
  MeseCaldo SMALLINT,
  LatitudineGradi FLOAT,
  LatitudineMin FLOAT,
  LongitudineGradi FLOAT,
  LongitudineMin FLOAT
);
CREATE UNIQUE INDEX LocRiferEst_Chiave ON LocRiferEst (Codice);

-- Climatic zones of DPR 412/93: the zone of a site is the first row, in ascending
-- MaxGradiGiorno, whose bound is not below the site's degree-days.
CREATE TABLE Dpr412ZoneClima (
  Zona TEXT(1) COLLATE NOCASE NOT NULL,
  MaxGradiGiorno INTEGER NOT NULL,
  DataInizioRisc DATETIME,
  DataFineRisc DATETIME
);
CREATE UNIQUE INDEX Dpr412ZoneClima_Chiave ON Dpr412ZoneClima (Zona);

-- UNI 10349 table III: wind zone of a site by wind region, sea-distance class and altitude.
CREATE TABLE Uni10349ProspIII (
  RegioneVento TEXT(1) COLLATE NOCASE NOT NULL,
  KmDalMare TEXT(10) COLLATE NOCASE NOT NULL,
  AltitudineMax SMALLINT NOT NULL,
  ZonaVento SMALLINT
);

-- UNI 10349 table IV: correction of the reference wind speed between wind zones.
CREATE TABLE Uni10349ProspIV (
  ZonaVento SMALLINT NOT NULL,
  ZonaVentoRif SMALLINT NOT NULL,
  Correzione FLOAT
);
CREATE UNIQUE INDEX Uni10349ProspIV_Chiave ON Uni10349ProspIV (ZonaVento, ZonaVentoRif);

-- Provinces: ISTAT geographic partition and the regional rules allowed (bit mask: 1 rule 1,
-- 2 rule 2, 4 rule 3, 8 rule 4, 16 rule 5, 32 rule 6, 64 rule 7).
CREATE TABLE TerritorioIstat (
  SiglaPr TEXT(2) COLLATE NOCASE NOT NULL,
  Provincia TEXT(50) COLLATE NOCASE,
  Regione TEXT(50) COLLATE NOCASE,
  Ripart TEXT(20) COLLATE NOCASE,
  NormaLocale INTEGER
);
CREATE UNIQUE INDEX TerritorioIstat_Chiave ON TerritorioIstat (SiglaPr);
