-- The zone list of the regional verification windows and of the results editor: layout
-- "ZoneCbo". The windows fill it themselves, with the zones of the job in NR_ZONA order, or
-- with one row for the whole building (ID_ZONA 0) when one plant serves it; the Grid row
-- below gives the same query for the data checks. Source: the zone list of the regional
-- windows as the verification windows describe it (the zone's number, description and
-- DPR 412 category; the id hidden, as the key of the row). Widths are the program's own.
INSERT INTO Grid (Grid, Source, "Order", Node, Connect, GridKeys) VALUES
  ('ZoneCbo', 'Zone', 'NR_ZONA', NULL, NULL, 1);
INSERT INTO GridCols VALUES
  ('ZoneCbo', 10, 'ZoneCbo', 'ID_ZONA', NULL, 0, 0, 'Id', 'N', NULL, NULL, NULL, NULL),
  ('ZoneCbo', 20, 'ZoneCbo', 'NR_ZONA', NULL, 6, 1, 'Zona', 'T', NULL, NULL, NULL, NULL),
  ('ZoneCbo', 30, 'ZoneCbo', 'DESCRIZIONE', NULL, 40, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('ZoneCbo', 40, 'ZoneCbo', 'CATEG_DPR412', NULL, 14, 1, 'Cat. DPR 412', 'T', NULL, NULL, NULL, NULL);
