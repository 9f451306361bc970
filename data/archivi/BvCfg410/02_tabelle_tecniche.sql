-- Configuration archive BvCfg410.dat: technical tables read by the calculations and the
-- libraries (thermal-bridge catalogues, UNI 10339 air changes, heat per person, shading
-- factors of UNI 10344 and UNI/TS 11300-1).

-- Families of both thermal-bridge catalogues: Codice below 100 UNI 7357, above 100
-- UNI EN ISO 14683 (100 belongs to neither). The three tables ship without rows: the
-- default linear transmittances of UNI 7357 and UNI EN ISO 14683 are published only in the
-- standards themselves, under a licence that does not allow them to be redistributed, and
-- no public table of them with such a licence was found. The bridge editor's library
-- chooser says that a library is empty; the transmittance is then typed by hand.
CREATE TABLE PontiT_Indx (
  Codice INTEGER NOT NULL,
  Descrizione TEXT(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX PontiT_Indx_Chiave ON PontiT_Indx (Codice);

-- Bridges of the UNI 7357 families (Codice = family).
CREATE TABLE PontiT_7357 (
  Codice INTEGER NOT NULL
);
CREATE INDEX PontiT_7357_Ind1 ON PontiT_7357 (Codice);

-- Bridge types of the UNI EN ISO 14683 families; Sigla names the type's picture.
CREATE TABLE PontiT_14683 (
  Codice INTEGER NOT NULL,
  Sigla TEXT(20) COLLATE NOCASE
);
CREATE INDEX PontiT_14683_Ind1 ON PontiT_14683 (Codice);

-- UNI 10339 room categories as a tree: Tipo "x-Index" for a top-level node, otherwise the
-- Key of the parent; Ns persons/m2; Q outside air 10^-3 m3/s per person (per m2 in case 2).
CREATE TABLE RicambiUNI10339 (
  "Key" TEXT(50) COLLATE NOCASE NOT NULL,
  Descr TEXT(255) COLLATE NOCASE,
  Tipo TEXT(50) COLLATE NOCASE,
  Ns FLOAT,
  Q FLOAT,
  Caso SMALLINT
);
CREATE UNIQUE INDEX RicambiUNI10339_Chiave ON RicambiUNI10339 ("Key");

-- Sensible and latent heat per person (W) by activity at room temperatures 21 to 28 C.
CREATE TABLE Est_Qsen_Qlat (
  Qsen_21 FLOAT, Qlat_21 FLOAT,
  Qsen_24 FLOAT, Qlat_24 FLOAT,
  Qsen_26 FLOAT, Qlat_26 FLOAT,
  Qsen_27 FLOAT, Qlat_27 FLOAT,
  Qsen_28 FLOAT, Qlat_28 FLOAT,
  Calore_tot_medio FLOAT,
  Descrizione TEXT(255) COLLATE NOCASE,
  App_tipiche TEXT(255) COLLATE NOCASE
);

-- Polynomial shading factors of UNI 10344: Tipo 0 horizon, 1 overhang, 2 fin; Esp "N",
-- "NE_NO", "E_O", "SE_SO", "S"; Rap the ratio class (coefficient of x^4 for Tipo 0);
-- F = 1 + C2 x + C3 x^2 + C4 x^3 (+ Rap x^4 for the horizon), x the horizon angle in degrees
-- or the depth ratio of the overhang (H_b/H) or fin (B_d/B).
--
-- Both shading tables (this one and FOmbra11300 below) ship WITHOUT ROWS. The coefficients
-- of this table are polynomial fits of the shading curves of UNI 10344, and the factors of
-- FOmbra11300 are the monthly tables of UNI/TS 11300-1 (horizon, overhang and fin factors by
-- latitude 36-46 N, angle class and month). Neither is published outside the standards,
-- which UNI licenses without the right to redistribute them; the only copies found in public
-- sources are reproductions of the licensed standard marked "Riproduzione vietata", not a
-- source to ship from. Nothing is filled in by guess. When a shading object needs a value
-- that is missing, the program says that the table is missing and computes no reduction;
-- an object without overhang, fins and obstructions needs no table value (every factor 1).
CREATE TABLE FOmbra10344 (
  Tipo SMALLINT NOT NULL,
  Esp TEXT(10) COLLATE NOCASE NOT NULL,
  Rap DOUBLE,
  C2 DOUBLE,
  C3 DOUBLE,
  C4 DOUBLE
);

-- Monthly shading factors (%) of UNI/TS 11300-1 by kind (Tipo 0 horizon, 1 overhang, 2 fin),
-- latitude class (LatN 36, 38 ... 46), angle class (Angolo 10, 20, 30, 40 for the horizon;
-- 30, 45, 60 for overhang and fin) and month (Mese 1 January ... 12), for north, south and
-- east/west exposures. Shipped without rows: see FOmbra10344 above.
CREATE TABLE FOmbra11300 (
  Tipo SMALLINT NOT NULL,
  LatN SMALLINT NOT NULL,
  Angolo SMALLINT NOT NULL,
  Mese SMALLINT NOT NULL,
  Nord FLOAT,
  Sud FLOAT,
  E_O FLOAT
);
CREATE UNIQUE INDEX FOmbra11300_Chiave ON FOmbra11300 (Tipo, LatN, Angolo, Mese);
