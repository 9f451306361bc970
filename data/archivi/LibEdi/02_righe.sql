-- Rows delivered with the user library (Upd = 0: read-only).

-- Layout version written by the library upgrade of the building program.
INSERT INTO Versione (Versione, Descr) VALUES ('7.1', 'Bv410 Libreria VB3');

-- DPR 26 agosto 1993, n. 412, art. 3: use categories. APPORTI_M2 is the program's own
-- table of internal gains by category (W/m2); the dwellings of E.1 (1), E.1 (1)* and
-- E.1 (2) take their gains from the floor area and carry 0 here.
INSERT INTO Lib_Cat_Dpr412 (CATEGORIA, Descrizione, APPORTI_M2, Upd) VALUES
  ('E.1 (1)', 'Abitazioni adibite a residenza con carattere continuativo, quali abitazioni civili e rurali', 0, 0),
  ('E.1 (1)*', 'Collegi, conventi, case di pena e caserme', 0, 0),
  ('E.1 (2)', 'Abitazioni adibite a residenza con occupazione saltuaria, quali case per vacanze, fine settimana e simili', 0, 0),
  ('E.1 (3)', 'Edifici adibiti ad albergo, pensione ed attività similari', 6, 0),
  ('E.2', 'Edifici adibiti a uffici e assimilabili', 6, 0),
  ('E.3', 'Edifici adibiti a ospedali, cliniche o case di cura e assimilabili', 8, 0),
  ('E.4 (1)', 'Edifici adibiti ad attività ricreative, associative o di culto, quali cinema e teatri, sale di riunione per congressi', 8, 0),
  ('E.4 (2)', 'Edifici adibiti ad attività ricreative, associative o di culto, quali mostre, musei e biblioteche, luoghi di culto', 8, 0),
  ('E.4 (3)', 'Edifici adibiti ad attività ricreative, associative o di culto, quali bar, ristoranti, sale da ballo', 10, 0),
  ('E.5', 'Edifici adibiti ad attività commerciali e assimilabili', 8, 0),
  ('E.6 (1)', 'Edifici adibiti ad attività sportive: piscine, saune e assimilabili', 10, 0),
  ('E.6 (2)', 'Edifici adibiti ad attività sportive: palestre e assimilabili', 5, 0),
  ('E.6 (3)', 'Edifici adibiti ad attività sportive: servizi di supporto alle attività sportive', 4, 0),
  ('E.7', 'Edifici adibiti ad attività scolastiche a tutti i livelli e assimilabili', 4, 0),
  ('E.8', 'Edifici adibiti ad attività industriali ed artigianali e assimilabili', 6, 0);

-- Exposure coefficients: the program's defaults ("Predefiniti" of the exposure dialog).
INSERT INTO Lib_Coeff_Esposizione (ORIENTAMENTO, COEFF, Upd) VALUES
  ('N', 1.2, 0), ('NE', 1.2, 0), ('E', 1.15, 0), ('SE', 1.1, 0),
  ('S', 1, 0), ('SO', 1.05, 0), ('O', 1.1, 0), ('NO', 1.15, 0);

-- Solar transmission factors of glazing: the program's own maker rows.
INSERT INTO Lib_Fin_F_trasm (Descrizione, Val, Upd) VALUES
  ('Vetro singolo', 0.85, 0),
  ('Doppio vetro normale', 0.75, 0),
  ('Doppio vetro rivestimento basso-emissivo', 0.67, 0),
  ('Triplo vetro normale', 0.70, 0),
  ('Triplo vetro rivestimento basso-emissivo', 0.50, 0),
  ('Doppia finestra', 0.75, 0);

-- Fuels of the plant data, codes and names as the program names them. Dato1 is the lower
-- heating value in MJ per kg (per Nm3 for code 3, "Metano"), from D.Lgs. 30 maggio 2008,
-- n. 115, Allegato I ("Tenore di energia di una serie di combustibili per il consumo finale",
-- as replaced by D.Lgs. 14 luglio 2020, n. 73, art. 20), kJ/kg divided by 1000. Each row
-- names the line of the law it takes. The law's labels were read against the text it
-- transposes (Directive 2012/27/EU, Annex IV): its "olio combustibile" (42,300 kJ/kg) is
-- light fuel oil, that is heating gas oil; its "carbone" (28,500 kJ/kg) is coke.
-- Not delivered (Dato1 Null: the yearly fuel use of these fuels is not computed):
--  - code 3 "Metano": the law gives natural gas per kg (47,200 kJ/kg) only; a value per Nm3
--    would need a density the law does not give;
--  - code 5 "Antracite": the law gives hard coal only as a range (17,200 to 30,700 kJ/kg).
INSERT INTO Lib_Combo_Rendimenti (ID_ComboList, OrderBy, Cod, Descrizione, Dato1, Upd) VALUES
  -- D.Lgs. 115/2008, Allegato I, "olio combustibile" (light fuel oil in Directive 2012/27/EU, Annex IV): 42,300 kJ/kg
  ('TIPO_COMBU', 1, '1', 'Gasolio', 42.3, 0),
  -- D.Lgs. 115/2008, Allegato I, "olio pesante residuo" (residual fuel oil): 40,000 kJ/kg
  ('TIPO_COMBU', 2, '2', 'Olio combustibile', 40.0, 0),
  -- not delivered: natural gas is given per kg only (see above)
  ('TIPO_COMBU', 3, '3', 'Metano', NULL, 0),
  -- D.Lgs. 115/2008, Allegato I, "GPL": 46,000 kJ/kg
  ('TIPO_COMBU', 4, '4', 'GPL', 46.0, 0),
  -- not delivered: hard coal is given as a range only (see above)
  ('TIPO_COMBU', 5, '5', 'Antracite', NULL, 0),
  -- D.Lgs. 115/2008, Allegato I, "carbone" (coke in Directive 2012/27/EU, Annex IV): 28,500 kJ/kg
  ('TIPO_COMBU', 6, '6', 'Coke', 28.5, 0),
  -- D.Lgs. 115/2008, Allegato I, "legname (umidita 25%)": 13,800 kJ/kg
  ('TIPO_COMBU', 7, '7', 'Legna da ardere', 13.8, 0);
