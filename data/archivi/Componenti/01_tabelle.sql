-- Common layout of the component archives of the Archivi menu other than materials (22)
-- and structures (23): firms (0), manifolds (1), burners (2), generators (3), plant-room
-- components (4), pipe insulation (5), pumps (6), radiators (7), chillers and heat pumps
-- (8), heat exchangers (9), air-handling units (10), expansion vessels (11), shut-off
-- valves (12), safety valves (13), fan-coil units (14), valves (15), other components
-- (16), pipes (17), chimneys (18), components for Ruror 46 (19), pressure reducers (20)
-- and floor panels (21). The building program reads no field of these archives, and the
-- calculation data they hold in the maker's product are not available: each is delivered
-- with families and records identified by code and description only, and with no rows.
-- Tables and fields are addressed by number (column positions); the last column, Upd, is
-- 0 for rows delivered with the program and 1 for rows the user added. A record's family
-- is its code divided by 100.
CREATE TABLE Famiglie (
  Famiglia INTEGER NOT NULL,              -- 0
  Descrizione TEXT(255) COLLATE NOCASE,   -- 1
  Upd SMALLINT DEFAULT 1
);
CREATE UNIQUE INDEX Famiglie_Chiave ON Famiglie (Famiglia);

CREATE TABLE Componenti (
  Codice INTEGER NOT NULL,                -- 0
  Descrizione TEXT(255) COLLATE NOCASE,   -- 1
  Upd SMALLINT DEFAULT 1
);
CREATE UNIQUE INDEX Componenti_Chiave ON Componenti (Codice);

CREATE TABLE Tabelle (
  Numero SMALLINT NOT NULL,
  Nome TEXT(64) NOT NULL,
  Descrizione TEXT(255),
  CampoGruppo SMALLINT
);
CREATE TABLE Campi (
  Tabella SMALLINT NOT NULL,
  Numero SMALLINT NOT NULL,
  Didascalia TEXT(64) NOT NULL
);
INSERT INTO Tabelle (Numero, Nome, Descrizione, CampoGruppo) VALUES
  (0, 'Famiglie', 'Famiglie', NULL),
  (1, 'Componenti', 'Componenti', -1);
INSERT INTO Campi (Tabella, Numero, Didascalia) VALUES
  (0, 0, 'Famiglia'), (0, 1, 'Descrizione'),
  (1, 0, 'Codice'), (1, 1, 'Descrizione');
