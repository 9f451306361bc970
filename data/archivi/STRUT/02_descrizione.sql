-- How the archive manager shows this archive: the number and name of each table, the
-- field of table 1 that names its group, and the caption of each field shown in the
-- archive window and in the printed list (fields without a caption are not shown).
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
  (0, 'Gruppi', 'Gruppi', NULL),
  (1, 'Strutture', 'Strutture', 1),
  (2, 'Strati', 'Strati', NULL);

INSERT INTO Campi (Tabella, Numero, Didascalia) VALUES
  (0, 0, 'Pag'), (0, 1, 'Marca'), (0, 2, 'Descrizione'), (0, 3, 'Tipo'), (0, 6, 'Uso'),
  (1, 0, 'Codice'), (1, 1, 'Gruppo'), (1, 2, 'Descrizione'), (1, 3, 'Trasmittanza U [W/m2K]'),
  (1, 4, 'Spessore [mm]'), (1, 5, 'Massa superficiale [kg/m2]'), (1, 6, 'Permeanza'),
  (1, 20, 'Confine'), (1, 21, 'Trasmittanza nota'),
  (2, 1, 'Strato'), (2, 2, 'Materiale'), (2, 3, 'Descrizione'), (2, 4, 'Spessore [mm]'),
  (2, 5, 'Conduttività [W/mK]'), (2, 10, 'Massa volumica [kg/m3]');
