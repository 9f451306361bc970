-- Pick lists and list layouts of the opaque-structure editor (walls, floors, ceilings), and
-- the list of the b factors of the structure editor and of the distribution losses (empty).
--
-- The structure nodes "3.2.2-Pareti", "3.2.4-Pavimenti", "3.2.6-Soffitti", their lists and
-- their commands (NewWall, UpdWall, DelWall, OthWall, NewFloor, ..., NewCeil, ...) are in
-- 05_righe_navigazione.sql.
--
-- Sources of the pick-list rows:
--   Trasm   the boundary codes of the structures and their meanings as the program treats
--           them; Valore lists the element kinds a code applies to: "M" walls, "P" floors,
--           "S" ceilings, "Z" thermal bridges.
--   Cvap    UNI EN ISO 13788:2003, appendice A: the five indoor humidity
--           classes with the vapour concentration excess at or below 0 °C (kg/m³) and the
--           buildings of each class.
--   ResS    surface resistances: UNI EN ISO 6946:2008, prospetto 1 (inside: upward 0.10,
--           horizontal 0.13, downward 0.17 m²K/W; outside 0.04 m²K/W); UNI EN ISO 13788:2003
--           (inside 0.25 m²K/W for the surface-condensation check of opaque elements).
--           Valore numbers the rows: above 10 the inside resistances, which field 28 offers.
--   UmAmm   UNI EN ISO 13788:2003: admissible relative humidity at the inside surface,
--           80 % against mould growth, 100 % against condensation on the surface.
--   RicAr   constant air changes, as in the list RicInv: UNI/TS 11300-1:2008, dwellings
--           0.3 vol/h; UNI 7357:1974, dwellings 0.5 vol/h. Valore is the factor of the outside
--           temperature, 0 for a constant air change.
--   Gr_K    UNI EN ISO 13370:2008, prospetto 1: thermal conductivity of the ground (clay or
--           silt 1.5, sand or gravel 2.0, homogeneous rock 3.5 W/(m K)).
--   Gr_V    UNI EN ISO 13370:2008: wind shielding factor of a suspended floor
--           (sheltered, city centre 0.02; average, suburbs 0.05; exposed, rural 0.10).
--   B_trx   shipped empty: the correction factors b of the heat exchange with unconditioned
--           spaces are those of a UNI standard (UNI/TS 11300-1, prospetto 5), whose tables the
--           install does not ship. The structure editor's b dialog shows the rows a
--           configuration holds (Codice the factor written with the decimal point, Descrizione
--           the spaces it applies to, Valore the factor again) and takes b typed by the user,
--           from 0 to 1; the distribution-loss window's field b tr,x takes it typed as well.
-- Not shipped, for want of a source available here: the rows of UmInt (constant inside
-- relative humidity) and of Gr_Is (conductivity of the edge insulation).

INSERT INTO ComboItem (Tipo, Codice, Descrizione, Valore) VALUES
  ('Trasm', 'A', 'Verso locale riscaldato da altro impianto', 'MPSZ'),
  ('Trasm', 'E', 'Verso esterno (partizione a temperatura esterna)', 'MPSZ'),
  ('Trasm', 'G', 'Verso terreno', 'MPSZ'),
  ('Trasm', 'N', 'Verso altro ambiente interno', 'MPSZ'),
  ('Trasm', 'T', 'Verso esterno', 'MPSZ'),
  ('Trasm', 'U', 'Verso locale non riscaldato', 'MPSZ'),

  ('Cvap', '0.002', 'Classe 1: magazzini', NULL),
  ('Cvap', '0.004', 'Classe 2: uffici, negozi', NULL),
  ('Cvap', '0.006', 'Classe 3: abitazioni con basso indice di affollamento', NULL),
  ('Cvap', '0.008', 'Classe 4: abitazioni con alto indice di affollamento, palestre, cucine, mense', NULL),
  ('Cvap', '0.010', 'Classe 5: edifici speciali, per esempio lavanderie, distillerie, piscine', NULL),

  ('ResS', '0.04', 'Esterna (UNI EN ISO 6946)', '1'),
  ('ResS', '0.10', 'Interna, flusso ascendente (UNI EN ISO 6946)', '11'),
  ('ResS', '0.13', 'Interna, flusso orizzontale (UNI EN ISO 6946)', '12'),
  ('ResS', '0.17', 'Interna, flusso discendente (UNI EN ISO 6946)', '13'),
  ('ResS', '0.25', 'Interna, verifica condensazione superficiale (UNI EN ISO 13788)', '14'),

  ('UmAmm', '100', 'Condensazione superficiale (UNI EN ISO 13788)', NULL),
  ('UmAmm', '80', 'Formazione di muffa (UNI EN ISO 13788)', NULL),

  ('RicAr', '0.3', 'Edifici residenziali (UNI/TS 11300-1)', '0'),
  ('RicAr', '0.5', 'Locali di abitazione (UNI 7357)', '0'),

  ('Gr_K', '1.5', 'Argilla o limo (UNI EN ISO 13370)', NULL),
  ('Gr_K', '2.0', 'Sabbia o ghiaia (UNI EN ISO 13370)', NULL),
  ('Gr_K', '3.5', 'Roccia omogenea (UNI EN ISO 13370)', NULL),

  ('Gr_V', '0.02', 'Posizione riparata, centro città (UNI EN ISO 13370)', NULL),
  ('Gr_V', '0.05', 'Posizione media, periferia (UNI EN ISO 13370)', NULL),
  ('Gr_V', '0.10', 'Posizione esposta, zona rurale (UNI EN ISO 13370)', NULL);

-- Layouts of the editor's lookup lists (the program's own choice of columns): the first
-- column gives the field's value.
INSERT INTO GridCols VALUES
  ('DecodeVDMini', 10, 'DecodeVDMini', 'Codice', NULL, 6, 1, 'Valore', 'T', NULL, NULL, NULL, NULL),
  ('DecodeVDMini', 20, 'DecodeVDMini', 'Descrizione', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('ProdVapC', 10, 'ProdVapC', 'Codice', NULL, 6, 1, 'n [1/h]', 'T', NULL, NULL, NULL, NULL),
  ('ProdVapC', 20, 'ProdVapC', 'Descrizione', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('ProdVapV', 10, 'ProdVapV', 'Codice', NULL, 6, 1, 'a [1/h]', 'T', NULL, NULL, NULL, NULL),
  ('ProdVapV', 20, 'ProdVapV', 'Valore', NULL, 6, 1, 'b [1/hK]', 'T', NULL, NULL, NULL, NULL),
  ('ProdVapV', 30, 'ProdVapV', 'Descrizione', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('MuriInt', 10, 'MuriInt', 'NumStr', '0', 6, 1, 'Muro', 'N', NULL, NULL, NULL, NULL),
  ('MuriInt', 20, 'MuriInt', 'Descr', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('MuriAer', 10, 'MuriAer', 'Upotenza', '0.000', 8, 1, 'U [W/m²K]', 'N', NULL, NULL, NULL, NULL),
  ('MuriAer', 20, 'MuriAer', 'NumStr', '0', 6, 1, 'Muro', 'N', NULL, NULL, NULL, NULL),
  ('MuriAer', 30, 'MuriAer', 'Descr', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL);
