-- List layout of the structure import window (structures of another job, floors into
-- ceilings and back). The columns are the program's own choice; the window reads the
-- structure's kind and number from "STR" and its code from "Codice" (kept hidden).
INSERT INTO GridCols VALUES
  ('StrLavoro', 10, 'StrLavoro', 'STR', NULL, 6, 1, 'Codice', 'T', NULL, NULL, NULL, NULL),
  ('StrLavoro', 20, 'StrLavoro', 'Descr', NULL, 36, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('StrLavoro', 30, 'StrLavoro', 'TipoTrasm', NULL, 6, 1, 'Confine', 'T', NULL, NULL, NULL, NULL),
  ('StrLavoro', 40, 'StrLavoro', 'Spessore', '0', 8, 1, 'Spessore [mm]', 'N', NULL, NULL, NULL, NULL),
  ('StrLavoro', 50, 'StrLavoro', 'Upotenza', '0.000', 8, 1, 'U [W/m²K]', 'N', NULL, NULL, NULL, NULL),
  ('StrLavoro', 60, 'StrLavoro', 'Codice', NULL, 8, 0, 'Codice', 'N', NULL, NULL, NULL, NULL);
