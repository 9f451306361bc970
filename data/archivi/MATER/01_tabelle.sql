-- Material archive of the component-archive manager (archive 22, "MATER"): tables and
-- fields are addressed by number, so each column stands at the position of its field
-- number; positions the program does not use are named Campo<n>. The last column of every
-- table, Upd, is not a numbered field: 0 marks a row delivered with the program (read-only),
-- 1 a row the user added. The user's copy of the archive is made by the program from this
-- layout the first time it is needed.

-- Table 0: families; a material's family is its code divided by 100. Family 5 holds the
-- plasters, which the areal-mass check leaves out; family 9 holds the special layers
-- (codes 901 to 999, written in the layers as their last two digits).
CREATE TABLE Famiglie (
  Famiglia INTEGER NOT NULL,              -- 0
  Descrizione TEXT(255) COLLATE NOCASE,   -- 1
  Upd SMALLINT DEFAULT 1
);
CREATE UNIQUE INDEX Famiglie_Chiave ON Famiglie (Famiglia);

-- Table 1: materials. Units: conductivity W/(m K); Permeanza50 and Permeanza95 the vapour
-- resistance factor mu (dry cup and wet cup); specific heat capacity kJ/(kg K); density
-- kg/m3; areal mass kg/m2; resistance m2K/W; conductance W/(m2K); standard thickness mm.
-- CodiceL10 (22) holds "A" followed by the number of the material in the older product's
-- archive.
CREATE TABLE Materiali (
  Codice INTEGER NOT NULL,               -- 0
  Campo1 TEXT(255) COLLATE NOCASE,       -- 1
  Descrizione TEXT(255) COLLATE NOCASE,  -- 2
  Conduttivita FLOAT,                    -- 3 W/mK
  Maggiorazione SMALLINT,                -- 4 %
  Permeanza50 FLOAT,                     -- 5
  Permeanza95 FLOAT,                     -- 6
  CapacitaTerm FLOAT,                    -- 7 kJ/kgK
  MassaVol FLOAT,                        -- 8 kg/m3
  MassaSup FLOAT,                        -- 9 kg/m2
  Resistenza FLOAT,                      -- 10
  Trasmittanza FLOAT,                    -- 11
  SpessoreStd FLOAT,                     -- 12
  Campo13 TEXT(255) COLLATE NOCASE,
  Campo14 TEXT(255) COLLATE NOCASE,
  Campo15 TEXT(255) COLLATE NOCASE,
  Campo16 TEXT(255) COLLATE NOCASE,
  Disegno TEXT(255) COLLATE NOCASE,      -- 17
  PathFileIMG TEXT(255) COLLATE NOCASE,  -- 18
  Campo19 TEXT(255) COLLATE NOCASE,
  Norme TEXT(255) COLLATE NOCASE,        -- 20
  Campo21 TEXT(255) COLLATE NOCASE,
  CodiceL10 TEXT(20) COLLATE NOCASE,     -- 22
  Upd SMALLINT DEFAULT 1
);
CREATE UNIQUE INDEX Materiali_Chiave ON Materiali (Codice);
