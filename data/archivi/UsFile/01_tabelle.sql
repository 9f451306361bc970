-- User archive UsFile.dat (read-write): the user's own municipalities, with the layout of
-- the climate archive's Comuni. The climate window finds and replaces a row by its name.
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
