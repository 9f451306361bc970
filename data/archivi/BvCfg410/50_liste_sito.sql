-- Pick lists, list layouts and commands of the site windows: building defaults, use
-- categories, air changes, climate, monthly climate grid, general data of the job.
--
-- The lists of values ("VD": TempI, TempE, RicInv, VarT, SicIn, SicEs) carry the value both
-- as Codice (what the lookup fields take) and as Valore (what the "..." menus of the general
-- data take).
--
-- Sources of the pick-list rows:
--   TempI   DPR 26 agosto 1993, n. 412, art. 4 c. 1: 18 °C for buildings E.8, 20 °C for the
--           others (winter indoor air temperature, with 2 °C tolerance).
--   TempE, TempIba  DPR 16 aprile 2013, n. 74, art. 3 c. 1 b): summer indoor air temperature
--           not below 26 °C (with 2 °C tolerance).
--   RicInv  UNI/TS 11300-1:2008, dwellings: 0.3 vol/h; UNI 7357:1974, dwellings: 0.5 vol/h.
--   VarT    variation of the outside design temperature for the site's surroundings: 0 °C for
--           the centre of a town, the neutral value the job starts with and the class "centro
--           città" of the context classes the program uses for the regional certificates
--           (centre above -0,5 °C, periphery above -1,5 °C, country below). The values for
--           the periphery and the open country are not shipped: no source of them is
--           available here (the classes give ranges, not values); the user types them.
--   SicIn, SicEs  safety coefficient of the winter and of the summer design power: 1, no
--           increase, the value every job starts with. Larger coefficients are the
--           designer's choice; no standard value of them is available here, none is shipped.
--   RWIND   the wind regions A to E of UNI 10349 (the letters the wind-region map uses).
--   NSOE    the eight compass directions, as the climate archive writes them.
-- The tables RicambiUNI10339 (room categories, crowding indices and outside-air flows of
-- UNI 10339:1995, prospetto III) and Est_Qsen_Qlat (sensible and latent heat per person by
-- activity and room temperature) ship without rows: their content must be taken from the
-- standard and from the reference tables of the heat gains, which are not available here.
-- Not shipped, for want of a source available here: the rows of TempIbu, UmidRel and RicEst,
-- and the sea-distance classes of KMM-A (wind region A) and KMM-B (the other regions). These
-- are the distance classes of UNI 10349 (1994), prospetto III (wind zone by wind region,
-- distance from the sea in km and altitude); the standard is not public and no public
-- description of its classes was found (searched: UNI 10349 prospetto III, zone di vento,
-- distanza dal mare). Their codes must equal Uni10349ProspIII.KmDalMare of the climate
-- archive, which ships that table empty as well; while it is empty the climate window
-- accepts an empty class and an empty wind region (neither is used by any calculation).
INSERT INTO ComboItem (Tipo, Codice, Descrizione, Valore) VALUES
  ('TempI', '18', 'Edifici di categoria E.8 (DPR 412/93 art. 4)', '18'),
  ('TempI', '20', 'Edifici delle categorie da E.1 a E.7 (DPR 412/93 art. 4)', '20'),
  ('TempE', '26', 'Raffrescamento: non meno di 26 °C (DPR 74/2013 art. 3)', '26'),
  ('TempIba', '26', 'Raffrescamento: non meno di 26 °C (DPR 74/2013 art. 3)', NULL),
  ('RicInv', '0.3', 'Edifici residenziali (UNI/TS 11300-1)', '0.3'),
  ('RicInv', '0.5', 'Locali di abitazione (UNI 7357)', '0.5'),
  ('VarT', '0', 'Centro città', '0'),
  ('SicIn', '1', 'Nessuna maggiorazione', '1'),
  ('SicEs', '1', 'Nessuna maggiorazione', '1'),
  ('RWIND', 'A', 'Regione di vento A (UNI 10349)', NULL),
  ('RWIND', 'B', 'Regione di vento B (UNI 10349)', NULL),
  ('RWIND', 'C', 'Regione di vento C (UNI 10349)', NULL),
  ('RWIND', 'D', 'Regione di vento D (UNI 10349)', NULL),
  ('RWIND', 'E', 'Regione di vento E (UNI 10349)', NULL),
  ('NSOE', 'E', 'Est', NULL),
  ('NSOE', 'N', 'Nord', NULL),
  ('NSOE', 'NE', 'Nord-Est', NULL),
  ('NSOE', 'NO', 'Nord-Ovest', NULL),
  ('NSOE', 'O', 'Ovest', NULL),
  ('NSOE', 'S', 'Sud', NULL),
  ('NSOE', 'SE', 'Sud-Est', NULL),
  ('NSOE', 'SO', 'Sud-Ovest', NULL);

-- Layouts of the lookup lists and of the monthly grid (the program's own choice of columns).
INSERT INTO GridCols VALUES
  ('DecodeVD', 10, 'DecodeVD', 'Codice', NULL, 8, 1, 'Valore', 'T', NULL, NULL, NULL, NULL),
  ('DecodeVD', 20, 'DecodeVD', 'Descrizione', NULL, 40, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('DecodeCD', 10, 'DecodeCD', 'Codice', NULL, 8, 1, 'Codice', 'T', NULL, NULL, NULL, NULL),
  ('DecodeCD', 20, 'DecodeCD', 'Descrizione', NULL, 40, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('QAppDefS', 10, 'QAppDefS', 'Qsen', '0', 6, 1, 'Q sens.', 'N', NULL, NULL, NULL, NULL),
  ('QAppDefS', 20, 'QAppDefS', 'Qlat', '0', 6, 1, 'Q lat.', 'N', NULL, NULL, NULL, NULL),
  ('QAppDefS', 30, 'QAppDefS', 'Calore_tot_medio', '0', 8, 1, 'Q tot. medio', 'N', NULL, NULL, NULL, NULL),
  ('QAppDefS', 40, 'QAppDefS', 'Descrizione', NULL, 30, 1, 'Attività', 'T', NULL, NULL, NULL, NULL),
  ('QAppDefS', 50, 'QAppDefS', 'App_tipiche', NULL, 30, 1, 'Applicazioni tipiche', 'T', NULL, NULL, NULL, NULL),
  ('QAppDefL', 10, 'QAppDefL', 'Qlat', '0', 6, 1, 'Q lat.', 'N', NULL, NULL, NULL, NULL),
  ('QAppDefL', 20, 'QAppDefL', 'Qsen', '0', 6, 1, 'Q sens.', 'N', NULL, NULL, NULL, NULL),
  ('QAppDefL', 30, 'QAppDefL', 'Calore_tot_medio', '0', 8, 1, 'Q tot. medio', 'N', NULL, NULL, NULL, NULL),
  ('QAppDefL', 40, 'QAppDefL', 'Descrizione', NULL, 30, 1, 'Attività', 'T', NULL, NULL, NULL, NULL),
  ('QAppDefL', 50, 'QAppDefL', 'App_tipiche', NULL, 30, 1, 'Applicazioni tipiche', 'T', NULL, NULL, NULL, NULL),
  ('TipiOra', 10, 'TipiOra', 'PROGR', '0', 8, 1, 'Tipo orario', 'N', NULL, NULL, NULL, NULL),
  ('TipiOra', 20, 'TipiOra', 'DESCRIZIONE', NULL, 40, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('CapT', 10, 'CapT', 'CapTareica', '0', 8, 1, 'kJ/(m²K)', 'N', NULL, NULL, NULL, NULL),
  ('CapT', 20, 'CapT', 'Descrizione', NULL, 40, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('CatEdificio', 10, 'CatEdificio', 'CATEGORIA', NULL, 10, 1, 'Categoria', 'T', NULL, NULL, NULL, NULL),
  ('CatEdificio', 20, 'CatEdificio', 'Descrizione', NULL, 60, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('Comuni', 10, 'Comuni', 'Comune', NULL, 30, 1, 'Comune', 'T', NULL, NULL, NULL, NULL),
  ('Comuni', 20, 'Comuni', 'Provincia', NULL, 4, 1, 'Prov.', 'T', NULL, NULL, NULL, NULL),
  ('Comuni', 30, 'Comuni', 'Altitudine', '0', 6, 1, 'Altitudine', 'N', NULL, NULL, NULL, NULL),
  ('Comuni', 40, 'Comuni', 'Gradi_Giorno', '0', 6, 1, 'GG', 'N', NULL, NULL, NULL, NULL),
  ('LocInvern', 10, 'LocInvern', 'Comune', NULL, 30, 1, 'Località', 'T', NULL, NULL, NULL, NULL),
  ('LocInvern', 20, 'LocInvern', 'Altitudine', '0', 6, 1, 'Altitudine', 'N', NULL, NULL, NULL, NULL),
  ('LocEstive', 10, 'LocEstive', 'Localita', NULL, 30, 1, 'Località', 'T', NULL, NULL, NULL, NULL),
  ('LocEstive', 20, 'LocEstive', 'DeltaTempEstGiorno', '0.0', 8, 1, 'Escursione', 'N', NULL, NULL, NULL, NULL),
  ('LocEstive', 30, 'LocEstive', 'MeseCaldo', '0', 6, 1, 'Mese', 'N', NULL, NULL, NULL, NULL),
  ('DprZone', 10, 'DprZone', 'Zona', NULL, 4, 1, 'Zona', 'T', NULL, NULL, NULL, NULL),
  ('DprZone', 20, 'DprZone', 'MaxGradiGiorno', '0', 8, 1, 'GG fino a', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 10, 'DatiClima', 'VARIABILE', NULL, 8, 0, 'Variabile', 'T', NULL, NULL, NULL, NULL),
  ('DatiClima', 20, 'DatiClima', ''''' AS Descr', NULL, 16, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('DatiClima', 30, 'DatiClima', 'GEN', '0.0', 6, 1, 'Gen', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 40, 'DatiClima', 'FEB', '0.0', 6, 1, 'Feb', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 50, 'DatiClima', 'MAR', '0.0', 6, 1, 'Mar', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 60, 'DatiClima', 'APR', '0.0', 6, 1, 'Apr', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 70, 'DatiClima', 'MAG', '0.0', 6, 1, 'Mag', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 80, 'DatiClima', 'GIU', '0.0', 6, 1, 'Giu', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 90, 'DatiClima', 'LUG', '0.0', 6, 1, 'Lug', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 100, 'DatiClima', 'AGO', '0.0', 6, 1, 'Ago', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 110, 'DatiClima', '[SET]', '0.0', 6, 1, 'Set', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 120, 'DatiClima', 'OTT', '0.0', 6, 1, 'Ott', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 130, 'DatiClima', 'NOV', '0.0', 6, 1, 'Nov', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 140, 'DatiClima', 'DIC', '0.0', 6, 1, 'Dic', 'N', NULL, NULL, NULL, NULL),
  ('DatiClima', 150, 'DatiClima', 'UM', NULL, 6, 1, 'U.M.', 'T', NULL, NULL, NULL, NULL);

-- Commands of the climate window's bar.
INSERT INTO NodeCmd (Node, Cmd, "Order", Caption, Enable, Visible, Icon, "Default", UserLevel, BarData) VALUES
  ('2-DatiClima', '01-Predefinito', 10, 'Ricarica dati comune', 0, 1, NULL, 0, NULL, NULL),
  ('2-DatiClima', '01-SalvaLoc', 20, 'Salva in archivio utente', 0, 1, NULL, 0, NULL, NULL),
  ('2-DatiClima', '01-Dettagli', 30, 'Dati mensili', 0, 1, NULL, 0, NULL, NULL);
