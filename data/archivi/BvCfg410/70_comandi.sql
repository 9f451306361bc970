-- List layouts of the building-library browser (window "Archivi Edificio"): the index
-- lists of the libraries with families and the item lists of every library.
--
-- Source: the browser names each layout and the table it lists; the columns are the
-- program's own choice among the fields of those tables (their layouts are in
-- 02_tabelle_tecniche.sql, 04_province.sql and the archives BvClima, UsFile and LibEdi), with
-- the house rule of generated layouts: a column's caption is its field name, but for a
-- field whose name joins words with "_": its caption is the one the program's windows give
-- the same value ("Gradi giorno", "Zona climatica", "Temperatura esterna" of the climate
-- window; "Codice" for the code of a locality), else its words ("Primo codice"). The first
-- field of a layout is the item's key (the first two for "PontiDettFile" and "Lib_Comuni");
-- for an index list its fields are read in this order when a family is chosen ("Lib_Indice":
-- first and last window number of the family; the other index lists: the family's code).
-- "Modif" shows "Ut" for a row the user added and "Bv" for a row delivered with the
-- program; "Upd" is kept hidden for the item editor.

-- Columns: (grid, position, grid, field, format, width, visible, caption, type, -, -, -, -).
INSERT INTO GridCols VALUES
  ('Lib_Indice', 10, 'Lib_Indice', 'PRIMO_CODICE', NULL, 8, 1, 'Primo codice', 'N', NULL, NULL, NULL, NULL),
  ('Lib_Indice', 20, 'Lib_Indice', 'ULTIMO_CODICE', NULL, 8, 1, 'Ultimo codice', 'N', NULL, NULL, NULL, NULL),
  ('Lib_Indice', 30, 'Lib_Indice', 'Descrizione', NULL, 40, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('Lib_Finestre', 10, 'Lib_Finestre', 'Fin', NULL, 8, 1, 'Fin', 'N', NULL, NULL, NULL, NULL),
  ('Lib_Finestre', 20, 'Lib_Finestre', 'Descrizione', NULL, 40, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('Lib_Finestre', 30, 'Lib_Finestre', 'CASE WHEN IFNULL(Upd, 0) <> 0 THEN ''Ut'' ELSE ''Bv'' END AS Modif', NULL, 5, 1, 'Modif', 'T', NULL, NULL, NULL, NULL),
  ('Lib_Finestre', 40, 'Lib_Finestre', 'Upd', NULL, 0, 0, 'Upd', 'N', NULL, NULL, NULL, NULL),
  ('PontiFile', 10, 'PontiFile', 'Codice', NULL, 8, 1, 'Codice', 'N', NULL, NULL, NULL, NULL),
  ('PontiFile', 20, 'PontiFile', 'Descrizione', NULL, 40, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('PontiFileN', 10, 'PontiFileN', 'Codice', NULL, 8, 1, 'Codice', 'N', NULL, NULL, NULL, NULL),
  ('PontiFileN', 20, 'PontiFileN', 'Descrizione', NULL, 40, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('PontiDettFile', 10, 'PontiDettFile', 'Codice', NULL, 8, 1, 'Codice', 'N', NULL, NULL, NULL, NULL),
  ('PontiDettFile', 20, 'PontiDettFile', 'rowid AS Riga', NULL, 6, 1, 'Riga', 'N', NULL, NULL, NULL, NULL),
  ('PontiDettFileN', 10, 'PontiDettFileN', 'Codice', NULL, 8, 1, 'Codice', 'N', NULL, NULL, NULL, NULL),
  ('PontiDettFileN', 20, 'PontiDettFileN', 'Sigla', NULL, 20, 1, 'Sigla', 'T', NULL, NULL, NULL, NULL),
  ('Lib_Provincie', 10, 'Lib_Provincie', 'Codice', NULL, 6, 1, 'Codice', 'T', NULL, NULL, NULL, NULL),
  ('Lib_Provincie', 20, 'Lib_Provincie', 'Descrizione', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('Lib_Comuni', 10, 'Lib_Comuni', 'Comune', NULL, 30, 1, 'Comune', 'T', NULL, NULL, NULL, NULL),
  ('Lib_Comuni', 20, 'Lib_Comuni', 'Provincia', NULL, 4, 1, 'Provincia', 'T', NULL, NULL, NULL, NULL),
  ('Lib_Comuni', 30, 'Lib_Comuni', 'Altitudine', NULL, 8, 1, 'Altitudine', 'N', NULL, NULL, NULL, NULL),
  ('Lib_Comuni', 40, 'Lib_Comuni', 'Gradi_Giorno', NULL, 8, 1, 'Gradi giorno', 'N', NULL, NULL, NULL, NULL),
  ('Lib_Comuni', 50, 'Lib_Comuni', 'Zona_Climatica', NULL, 4, 1, 'Zona climatica', 'T', NULL, NULL, NULL, NULL),
  ('Lib_Loc_riferim', 10, 'Lib_Loc_riferim', 'LOCALITA_RIF', NULL, 8, 1, 'Codice', 'N', NULL, NULL, NULL, NULL),
  ('Lib_Loc_riferim', 20, 'Lib_Loc_riferim', 'Comune', NULL, 30, 1, 'Comune', 'T', NULL, NULL, NULL, NULL),
  ('Lib_Loc_riferim', 30, 'Lib_Loc_riferim', 'Altitudine', NULL, 8, 1, 'Altitudine', 'N', NULL, NULL, NULL, NULL),
  ('Lib_Loc_riferim', 40, 'Lib_Loc_riferim', 'TEMP_OUT_PROG', NULL, 8, 1, 'Temperatura esterna', 'N', NULL, NULL, NULL, NULL),
  ('Lib_Loc_riferim', 50, 'Lib_Loc_riferim', 'Latitudine', '0.00', 8, 1, 'Latitudine', 'N', NULL, NULL, NULL, NULL),
  ('Lib_EST_Localita_Rif', 10, 'Lib_EST_Localita_Rif', 'Localita', NULL, 30, 1, 'Localita', 'T', NULL, NULL, NULL, NULL),
  ('Lib_EST_Localita_Rif', 20, 'Lib_EST_Localita_Rif', 'Altitudine', NULL, 8, 1, 'Altitudine', 'N', NULL, NULL, NULL, NULL),
  ('Lib_EST_Localita_Rif', 30, 'Lib_EST_Localita_Rif', 'TempBulboSecco', '0.0', 8, 1, 'TempBulboSecco', 'N', NULL, NULL, NULL, NULL),
  ('Lib_EST_Localita_Rif', 40, 'Lib_EST_Localita_Rif', 'UmiditaRelEst', '0', 8, 1, 'UmiditaRelEst', 'N', NULL, NULL, NULL, NULL),
  ('Lib_EST_Localita_Rif', 50, 'Lib_EST_Localita_Rif', 'DeltaTempEstGiorno', '0.0', 8, 1, 'DeltaTempEstGiorno', 'N', NULL, NULL, NULL, NULL),
  ('Lib_EST_Localita_Rif', 60, 'Lib_EST_Localita_Rif', 'MeseCaldo', NULL, 6, 1, 'MeseCaldo', 'N', NULL, NULL, NULL, NULL),
  ('Lib_Fin', 10, 'Lib_Fin', 'Descrizione', NULL, 40, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('Lib_Fin', 20, 'Lib_Fin', 'Val', '0.00', 10, 1, 'Val', 'N', NULL, NULL, NULL, NULL),
  ('Lib_Fin', 30, 'Lib_Fin', 'CASE WHEN IFNULL(Upd, 0) <> 0 THEN ''Ut'' ELSE ''Bv'' END AS Modif', NULL, 5, 1, 'Modif', 'T', NULL, NULL, NULL, NULL),
  ('Lib_Fin', 40, 'Lib_Fin', 'Upd', NULL, 0, 0, 'Upd', 'N', NULL, NULL, NULL, NULL);
