-- The lists of the professionals of the technical report and the municipality chooser of their
-- birthplace.
--
-- "ProfessMini": the lists of page 1 of the report window (one per role). Its first six
-- columns are the fields that tell one professional of a role from another (surname, name,
-- register, its province, number, address); the row id of RT_Profess is the item's key.
-- "Profess": the professionals' personal-data archive of the user library, the sixteen fields
-- in the order of the professionals editor's fields.
-- "ComuniCF": the birthplace lookup of the professionals editor on the climate archive's
-- municipalities, with the cadastral code the fiscal code takes.
-- Captions are the editor's own; widths in characters.

INSERT INTO GridCols VALUES
  ('ProfessMini', 10, 'ProfessMini', 'Cognome', NULL, 18, 1, 'Cognome', 'T', NULL, NULL, NULL, NULL),
  ('ProfessMini', 20, 'ProfessMini', 'Nome', NULL, 14, 1, 'Nome', 'T', NULL, NULL, NULL, NULL),
  ('ProfessMini', 30, 'ProfessMini', 'Albo', NULL, 12, 1, 'Albo', 'T', NULL, NULL, NULL, NULL),
  ('ProfessMini', 40, 'ProfessMini', 'Provincia', NULL, 8, 1, 'di', 'T', NULL, NULL, NULL, NULL),
  ('ProfessMini', 50, 'ProfessMini', 'Numero', NULL, 8, 1, 'Numero', 'T', NULL, NULL, NULL, NULL),
  ('ProfessMini', 60, 'ProfessMini', 'Indirizzo', NULL, 18, 1, 'Indirizzo', 'T', NULL, NULL, NULL, NULL),
  ('ProfessMini', 70, 'ProfessMini', 'Titolo', NULL, 6, 1, 'Titolo', 'T', NULL, NULL, NULL, NULL),
  ('ProfessMini', 80, 'ProfessMini', 'Tel', NULL, 12, 1, 'Telef.', 'T', NULL, NULL, NULL, NULL),
  ('ProfessMini', 90, 'ProfessMini', 'CF', NULL, 16, 1, 'Cod.Fiscale', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 10, 'Profess', 'Titolo', NULL, 6, 1, 'Titolo', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 20, 'Profess', 'Cognome', NULL, 18, 1, 'Cognome', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 30, 'Profess', 'Nome', NULL, 14, 1, 'Nome', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 40, 'Profess', 'Albo', NULL, 12, 1, 'Albo', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 50, 'Profess', 'Provincia', NULL, 8, 1, 'di', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 60, 'Profess', 'Numero', NULL, 8, 1, 'Numero', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 70, 'Profess', 'Indirizzo', NULL, 18, 1, 'Indirizzo', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 80, 'Profess', 'NumCiv', NULL, 5, 1, 'n°', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 90, 'Profess', 'Citta', NULL, 14, 1, 'Comune', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 100, 'Profess', 'Cap', NULL, 6, 1, 'CAP', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 110, 'Profess', 'Prov', NULL, 4, 1, 'Pr.', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 120, 'Profess', 'Tel', NULL, 12, 1, 'Telef.', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 130, 'Profess', 'Mail', NULL, 16, 1, 'e-mail', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 140, 'Profess', 'LuogoN', NULL, 14, 1, 'Luogo di nascita', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 150, 'Profess', 'DataN', NULL, 10, 1, 'Data di nascita', 'T', NULL, NULL, NULL, NULL),
  ('Profess', 160, 'Profess', 'CF', NULL, 16, 1, 'Cod.Fiscale', 'T', NULL, NULL, NULL, NULL),
  ('ComuniCF', 10, 'ComuniCF', 'Comune', NULL, 24, 1, 'Comune', 'T', NULL, NULL, NULL, NULL),
  ('ComuniCF', 20, 'ComuniCF', 'Provincia', NULL, 4, 1, 'Pr.', 'T', NULL, NULL, NULL, NULL),
  ('ComuniCF', 30, 'ComuniCF', 'CodFisc', NULL, 6, 1, 'Codice', 'T', NULL, NULL, NULL, NULL);
