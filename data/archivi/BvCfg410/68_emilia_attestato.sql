-- The lists of the Emilia-Romagna certificate page (report page 11) and of its windows.
--
-- Layouts (captions are the windows' own; widths in characters):
-- "RT_Racc08": the recommendations of a zone on the 2010 page. The row id (ID) comes first,
--   hidden: it is the item's key, the row the recommendation editor changes.
-- "C_Zone": the zones the copy of the certificate data may go to (the chooser with check
--   boxes), with the zone id hidden, as the row's key.
--
-- Pick lists (ComboItem):
-- 'ER_CO2': the CO2 conversion factors of the recommendation editor (Valore in kg CO2/kWh,
--   point as decimal separator). Source: the national standard emission factors, "Tabella
--   dei parametri standard nazionali per il monitoraggio e la comunicazione dei gas ad
--   effetto serra" for the year 2018 (averages 2015-2017 of the national UNFCCC inventory),
--   approved on 12 February 2019, as reported at https://kataclima.com/?p=1999:
--   gas naturale 55,934 tCO2/TJ x 0.0036 = 0.2014 kg CO2/kWh; gasolio riscaldamento
--   73,578 tCO2/TJ x 0.0036 = 0.2649 kg CO2/kWh (1 tCO2/TJ = 0.0036 kg CO2/kWh). They are
--   the two factors the certification database's fuel table holds (certdb/04_combustibili.sql).
--   No public regional text giving Emilia-Romagna factors was found; the other carriers
--   (GPL, electricity, biomass ...) have no sourced factor here and are not listed: the
--   certifier types their factor.
-- 'ER_Edil' (Tipologia edilizia) and 'ER_Orig' (Origine dei dati): no public regional list of
--   their values was found (DAL 156/2008 and DGR 1362/2010 as searched); they ship EMPTY and
--   the certifier types the value.
INSERT INTO GridCols VALUES
  ('RT_Racc08', 10, 'RT_Racc08', 'ID', NULL, 0, 0, 'Id', 'N', NULL, NULL, NULL, NULL),
  ('RT_Racc08', 20, 'RT_Racc08', 'Descr', NULL, 36, 1, 'Intervento', 'T', NULL, NULL, NULL, NULL),
  ('RT_Racc08', 30, 'RT_Racc08', 'Energia', '0.00', 20, 1, 'Energia risp. (kWh/m²)', 'N', NULL, NULL, NULL, NULL),
  ('RT_Racc08', 40, 'RT_Racc08', 'TempoRit', '0.0', 14, 1, 'Ritorno (anni)', 'N', NULL, NULL, NULL, NULL),
  ('RT_Racc08', 50, 'RT_Racc08', 'CoeffCO2', '0.0000', 11, 1, 'kgCO2/kWh', 'N', NULL, NULL, NULL, NULL),
  ('C_Zone', 10, 'C_Zone', 'ID_ZONA', NULL, 0, 0, 'Id', 'N', NULL, NULL, NULL, NULL),
  ('C_Zone', 20, 'C_Zone', 'NR_ZONA', NULL, 6, 1, 'Zona', 'T', NULL, NULL, NULL, NULL),
  ('C_Zone', 30, 'C_Zone', 'DESCRIZIONE', NULL, 40, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('C_Zone', 40, 'C_Zone', 'CATEG_DPR412', NULL, 14, 1, 'Cat. DPR 412', 'T', NULL, NULL, NULL, NULL);

INSERT INTO ComboItem (Tipo, Codice, Descrizione, Valore) VALUES
  ('ER_CO2', '1', 'Gasolio', '0.2649'),
  ('ER_CO2', '3', 'Gas naturale (metano)', '0.2014');
