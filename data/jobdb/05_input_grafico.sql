-- Floors and the drawing tables of the plans program Bv420. Deleting a floor deletes its
-- drawing rows (connections must enable foreign keys).
-- Job database Bv410.mdb, layout release 83: the program's own layout, built up by its
-- release steps, with every field its windows, calculations, reports and exports read or
-- write. Text sizes the program does not fix are 255; where two writers disagree on a
-- type, the column takes the type that holds every value either writes (noted beside it).

-- Floors of the graphical input, with their drawing settings (ID_Piano).
CREATE TABLE igDatiPiano (
  ID_PIANO INTEGER PRIMARY KEY AUTOINCREMENT,
  PAVIMENTO TEXT(255) COLLATE NOCASE,
  SOFFITTO TEXT(255) COLLATE NOCASE,
  PIANO SMALLINT,
  DESCRIZIONE TEXT(50) COLLATE NOCASE,
  ALTEZZA FLOAT,
  SS FLOAT,
  SP FLOAT,
  PTSV TEXT(255) COLLATE NOCASE,
  PTSO TEXT(255) COLLATE NOCASE,
  PTPV TEXT(255) COLLATE NOCASE,
  PTPO TEXT(255) COLLATE NOCASE,
  OMB_SOF TEXT(255) COLLATE NOCASE,
  UniMisura DOUBLE DEFAULT 1.0,
  DimXSfondo DOUBLE DEFAULT 1000,
  DimYSfondo DOUBLE DEFAULT 1000,
  BaseXSfondo DOUBLE DEFAULT 0,
  BaseYSfondo DOUBLE DEFAULT 0,
  StepXGriglia DOUBLE DEFAULT 50,
  StepYGriglia DOUBLE DEFAULT 50,
  SnapXGriglia DOUBLE DEFAULT 50,
  SnapYGriglia DOUBLE DEFAULT 50,
  ZoomStep DOUBLE DEFAULT 0.2,
  Zoom DOUBLE DEFAULT 2.0,
  Clip1 DOUBLE DEFAULT 0,
  Clip2 DOUBLE DEFAULT 0,
  Clip3 DOUBLE DEFAULT 0,
  Clip4 DOUBLE DEFAULT 0,
  FontSize DOUBLE DEFAULT 10.0,
  Grid SMALLINT DEFAULT 1,
  Snap SMALLINT DEFAULT 0,
  Ortho SMALLINT DEFAULT 1,
  ZoomWindow SMALLINT DEFAULT 0,
  ZoomWidth SMALLINT DEFAULT 3000,
  ZoomHeight SMALLINT DEFAULT 3000,
  EsportaAuto SMALLINT DEFAULT 0,
  SelezionePoligono SMALLINT DEFAULT 3,
  Decoro SMALLINT DEFAULT 0,
  Aperture SMALLINT DEFAULT 15,
  SnapActive SMALLINT DEFAULT 1,
  SnapMode SMALLINT DEFAULT 1,
  SnapAreas SMALLINT DEFAULT 18,
  SnapColor SMALLINT DEFAULT 5,
  SnapSignal SMALLINT DEFAULT 0,
  PianoCopiato SMALLINT DEFAULT 0,
  DwgSfondo TEXT(255) COLLATE NOCASE DEFAULT '',
  BmpSfondo TEXT(255) COLLATE NOCASE DEFAULT '',
  FontName TEXT(255) COLLATE NOCASE DEFAULT ''
);

-- Drawn rooms of a floor.
CREATE TABLE bvgLocali (
  RICAMBI_INV_C FLOAT,
  ID TEXT(255) COLLATE NOCASE,
  ID_PIANO INTEGER,
  ZONA SMALLINT,
  LOCALE SMALLINT,
  DESCRIZIONE TEXT(255) COLLATE NOCASE,
  TIPO_CALCOLO TEXT(255) COLLATE NOCASE,
  ALTEZZA FLOAT,
  INCLINATO BOOLEAN,
  AltezzaMedia FLOAT,
  Aumento DOUBLE,
  SOFFITTO TEXT(255) COLLATE NOCASE,
  PAVIMENTO TEXT(255) COLLATE NOCASE,
  Diviso BOOLEAN,
  SOFFITTO1 TEXT(255) COLLATE NOCASE,
  PAVIMENTO1 TEXT(255) COLLATE NOCASE,
  PERCS DOUBLE,
  PERCP DOUBLE,
  OMB_SOF SMALLINT,
  OMB_SOF1 SMALLINT,
  PTPV TEXT(255) COLLATE NOCASE,
  PTSV TEXT(255) COLLATE NOCASE,
  AREA_NETTA_M2 FLOAT,
  AREA_POTENZA_M2 FLOAT,
  AREA_ENERGIA_M2 FLOAT,
  TEMP_INT_INV FLOAT,
  TEMP_INT_BA FLOAT,
  TEMP_INT_BU FLOAT,
  UMIDITA_INT FLOAT,
  RICAMBI_INV_P FLOAT,
  RICAMBI_EST_P FLOAT,
  RICAMBI_EST_E FLOAT DEFAULT 0,
  PERSONE_X_M2 FLOAT,
  POT_ELETTR_X_M2 FLOAT,
  CALORE_SENS_X_PERS FLOAT,
  CALORE_LAT_X_PERS FLOAT,
  AltroCaloreSens FLOAT,
  AltroCaloreLat FLOAT,
  TIPO_ORARIO_X_PERS SMALLINT,
  TIPO_ORARIO_X_ELETTR SMALLINT,
  DISEGNO TEXT(255) COLLATE NOCASE,
  CONSTRAINT Reference4 FOREIGN KEY (ID_PIANO) REFERENCES igDatiPiano (ID_Piano) ON DELETE CASCADE
);
CREATE UNIQUE INDEX bvgLocali_Chiave ON bvgLocali (ID_PIANO, ID);
CREATE INDEX LocaleKey ON bvgLocali (ID_PIANO, ZONA, LOCALE);

-- Drawn walls of a floor.
CREATE TABLE bvgMuri (
  ID TEXT(255) COLLATE NOCASE,
  ID_PIANO INTEGER,
  CODICE TEXT(255) COLLATE NOCASE,
  ESPOSIZIONE TEXT(255) COLLATE NOCASE,
  OMBREGGIAMENTO SMALLINT,
  Altezza FLOAT,
  PTPO TEXT(255) COLLATE NOCASE,
  PTSO TEXT(255) COLLATE NOCASE,
  DISEGNO TEXT(255) COLLATE NOCASE,  -- drawing name of the older product's rows, kept by the conversion
  CONSTRAINT Reference6 FOREIGN KEY (ID_PIANO) REFERENCES igDatiPiano (ID_Piano) ON DELETE CASCADE
);
CREATE UNIQUE INDEX bvgMuri_Chiave ON bvgMuri (ID_PIANO, ID);

-- Drawn openings of a floor.
CREATE TABLE bvgModuli (
  CODICE TEXT(255) COLLATE NOCASE,
  OMBREGGIAMENTO SMALLINT,
  LARGHEZZA TEXT(255) COLLATE NOCASE,
  Altezza TEXT(255) COLLATE NOCASE,
  ID_P1 TEXT(255) COLLATE NOCASE,
  ID_PIANO INTEGER,
  ID TEXT(255) COLLATE NOCASE,  -- text, as the room, wall and corner ids of the plans program
  DISEGNO TEXT(255) COLLATE NOCASE,  -- drawing name of the older product's rows, kept by the conversion
  CONSTRAINT Reference5 FOREIGN KEY (ID_PIANO) REFERENCES igDatiPiano (ID_Piano) ON DELETE CASCADE
);
CREATE UNIQUE INDEX bvgModuli_Chiave ON bvgModuli (ID_PIANO, ID);

-- Drawn corners (junctions) of a floor.
CREATE TABLE bvgDiedri (
  ID TEXT(255) COLLATE NOCASE,
  CODICE TEXT(255) COLLATE NOCASE,
  TIPO TEXT(255) COLLATE NOCASE,
  NUM_LOCALI SMALLINT,
  Larghezza TEXT(255) COLLATE NOCASE,
  ID_P1 TEXT(255) COLLATE NOCASE,
  ID_P2 TEXT(255) COLLATE NOCASE,
  ID_PIANO INTEGER,
  DISEGNO TEXT(255) COLLATE NOCASE,  -- drawing name of the older product's rows, kept by the conversion
  CONSTRAINT Reference3 FOREIGN KEY (ID_PIANO) REFERENCES igDatiPiano (ID_Piano) ON DELETE CASCADE
);
CREATE UNIQUE INDEX bvgDiedri_Chiave ON bvgDiedri (ID_PIANO, ID);

-- Walls belonging to a drawn room, with their lengths.
CREATE TABLE bvgCompetenzeMuri (
  ID_MURO TEXT(255) COLLATE NOCASE,
  ID_LOCALE TEXT(255) COLLATE NOCASE,
  ID_PIANO INTEGER,
  LUNGHEZZA_POTENZA_M FLOAT,
  LUNGHEZZA_ENERGIA_M FLOAT,
  DISEGNO TEXT(255) COLLATE NOCASE,  -- drawing name of the older product's rows, kept by the conversion
  CONSTRAINT Reference2 FOREIGN KEY (ID_PIANO) REFERENCES igDatiPiano (ID_Piano) ON DELETE CASCADE
);
CREATE UNIQUE INDEX bvgCompetenzeMuri_Chiave ON bvgCompetenzeMuri (ID_PIANO, ID_LOCALE, ID_MURO);

-- Openings belonging to a drawn room.
CREATE TABLE bvgCompetenzeModuli (
  ID_PIANO INTEGER,
  ID_LOCALE TEXT(255) COLLATE NOCASE,  -- text, as the room, wall and corner ids of the plans program
  ID_MODULO TEXT(255) COLLATE NOCASE,  -- text, as the room, wall and corner ids of the plans program
  DISEGNO TEXT(255) COLLATE NOCASE,  -- drawing name of the older product's rows, kept by the conversion
  CONSTRAINT Reference1 FOREIGN KEY (ID_PIANO) REFERENCES igDatiPiano (ID_Piano) ON DELETE CASCADE
);
CREATE UNIQUE INDEX bvgCompetenzeModuli_Chiave ON bvgCompetenzeModuli (ID_PIANO, ID_LOCALE, ID_MODULO);

-- Corners belonging to a drawn room.
CREATE TABLE bvgCompetenzeDiedri (
  ID_PIANO INTEGER,
  ID_LOCALE TEXT(255) COLLATE NOCASE,  -- text, as the room, wall and corner ids of the plans program
  ID_DIEDRO TEXT(255) COLLATE NOCASE,  -- text, as the room, wall and corner ids of the plans program
  DISEGNO TEXT(255) COLLATE NOCASE,  -- drawing name of the older product's rows, kept by the conversion
  CONSTRAINT Reference FOREIGN KEY (ID_PIANO) REFERENCES igDatiPiano (ID_Piano) ON DELETE CASCADE
);
CREATE UNIQUE INDEX bvgCompetenzeDiedri_Chiave ON bvgCompetenzeDiedri (ID_PIANO, ID_LOCALE, ID_DIEDRO);
