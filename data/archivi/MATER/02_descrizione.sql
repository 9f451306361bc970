-- How the archive manager shows this archive: the number and name of each table, the
-- field of table 1 that names its group (-1: the group is the code divided by 100), and
-- the caption of each field shown in the archive window and in the printed list (fields
-- without a caption are not shown).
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
  (1, 'Materiali', 'Materiali', -1);

INSERT INTO Campi (Tabella, Numero, Didascalia) VALUES
  (0, 0, 'Famiglia'), (0, 1, 'Descrizione'),
  (1, 0, 'Codice'), (1, 2, 'Descrizione'), (1, 3, 'Conduttività [W/mK]'),
  (1, 4, 'Maggiorazione [%]'), (1, 5, 'Fattore mu (secco)'), (1, 6, 'Fattore mu (umido)'),
  (1, 7, 'Calore specifico [kJ/kgK]'), (1, 8, 'Massa volumica [kg/m3]'),
  (1, 9, 'Massa superficiale [kg/m2]'), (1, 10, 'Resistenza [m2K/W]'),
  (1, 11, 'Conduttanza [W/m2K]'), (1, 12, 'Spessore std [mm]'), (1, 20, 'Norme');
