-- Structure archive of the component-archive manager (archive 23, "STRUT"): tables and
-- fields are addressed by number, so each column stands at the position of its field
-- number; positions the program does not use are named Campo<n>. The last column of every
-- table, Upd, is not a numbered field: 0 marks a row delivered with the program (read-only),
-- 1 a row the user added. The maker's copy is delivered empty (no structure data are
-- available to deliver); the user's copy is made by the program from this layout the first
-- time it is needed. A structure's code lies in the range of its group: group g holds the
-- codes 100 g + 1 to 100 g + 99.

-- Table 0: groups (pages). Campo3 kind: 1 walls, 2 floors, 3 ceilings, 5 floors and
-- ceilings; Campo6: groups offered hold 1 or 3.
CREATE TABLE Gruppi (
  Gruppo INTEGER NOT NULL,            -- 0
  Marca TEXT(255) COLLATE NOCASE,      -- 1
  Descrizione TEXT(255) COLLATE NOCASE, -- 2
  Tipo SMALLINT,                       -- 3
  Campo4 TEXT(255) COLLATE NOCASE,     -- 4
  Campo5 TEXT(255) COLLATE NOCASE,     -- 5
  Uso SMALLINT,                        -- 6
  Upd SMALLINT DEFAULT 1
);
CREATE UNIQUE INDEX Gruppi_Chiave ON Gruppi (Gruppo);

-- Table 1: structures. Confine (20): 1 outside, 2 other non-ground boundaries, 3 ground;
-- TrasmNota (21): 1 when the transmittance is typed and no layers are stored.
CREATE TABLE Strutture (
  Codice INTEGER NOT NULL,             -- 0
  Gruppo INTEGER,                      -- 1
  Descrizione TEXT(255) COLLATE NOCASE, -- 2
  Trasmittanza FLOAT,                  -- 3 U value, W/m2K
  Spessore FLOAT,                      -- 4 mm
  MassaSup FLOAT,                      -- 5 kg/m2
  Permeanza FLOAT,                     -- 6
  Campo7 FLOAT, Campo8 FLOAT, Campo9 FLOAT, Campo10 FLOAT, Campo11 FLOAT, Campo12 FLOAT,
  Campo13 FLOAT, Campo14 FLOAT, Campo15 FLOAT, Campo16 FLOAT, Campo17 FLOAT, Campo18 FLOAT,
  Campo19 FLOAT,
  Confine SMALLINT,                    -- 20
  TrasmNota SMALLINT,                  -- 21
  Upd SMALLINT DEFAULT 1
);
CREATE UNIQUE INDEX Strutture_Chiave ON Strutture (Codice);
CREATE INDEX Strutture_Ind1 ON Strutture (Gruppo);

-- Table 2: layers of a structure, fields 1 to 21 as the job's StrStrati.
CREATE TABLE Strati (
  Codice INTEGER NOT NULL,             -- 0 structure
  Strato INTEGER NOT NULL,             -- 1
  CodMateriale TEXT(255) COLLATE NOCASE,
  Descr TEXT(255) COLLATE NOCASE,
  Spessore FLOAT,
  Conduttivita FLOAT,
  Maggiorazione SMALLINT,
  Permeanza50 FLOAT,
  Permeanza95 FLOAT,
  CapacitaTerm FLOAT,
  MassaVol FLOAT,
  MassaSup FLOAT,
  Resistenza FLOAT,
  Trasmittanza FLOAT,
  SpessoreStd FLOAT,
  Disegno TEXT(255) COLLATE NOCASE,
  PathFileIMG TEXT(255) COLLATE NOCASE,
  PassoMin SMALLINT,
  PassoMax SMALLINT,
  PassoStep SMALLINT,
  CodPannello TEXT(255) COLLATE NOCASE,
  CodFamiglia INTEGER,                 -- 21
  Upd SMALLINT DEFAULT 1
);
CREATE UNIQUE INDEX Strati_Chiave ON Strati (Codice, Strato);
