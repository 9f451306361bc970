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
-- Methane and anthracite, for which that law gives no single value per Nm3 or per kg (natural
-- gas per kg only, hard coal as a range), are taken from the national table of standard
-- parameters for the monitoring and reporting of greenhouse-gas emissions: Ministero
-- dell'Ambiente e della Tutela del Territorio e del Mare, "Tabella dei parametri standard
-- nazionali" (averages of the national inventory UNFCCC, years 2015-2017, approved on
-- 12 February 2019 for the emissions of 2018), published on the ministry's page "Monitoraggio
-- delle emissioni di gas ad effetto serra per il periodo 2013-2020 per gli impianti
-- stazionari" (www.minambiente.it/pagina/monitoraggio-delle-emissioni-di-gas-ad-effetto-serra-
-- il-periodo-2013-2020-gli-impianti); its values as reproduced in kataclima.com/?p=1999:
-- "Gas naturale, Potere Calorifico Inferiore 35,253 GJ/Sm3" (per 1000 Sm3: the earlier
-- tables give 35,20 and 35,046 "GJ/1000 Stdm3"), "Antracite, Potere Calorifico Inferiore
-- 28,885 GJ/t". The table gives natural gas per standard cubic metre ("il PCI e' espresso in
-- GJ/Sm3 sebbene il modulo della comunicazione lo richieda espresso in GJ/Nm3"), that is at
-- 15 degrees C and 101.325 kPa; the program reckons methane per normal cubic metre (0 degrees C,
-- 101.325 kPa), which holds 288.15 / 273.15 standard cubic metres of the same gas (ideal gas):
-- 35.253 MJ/Sm3 x 288.15 / 273.15 = 37.189 MJ/Nm3.
INSERT INTO Lib_Combo_Rendimenti (ID_ComboList, OrderBy, Cod, Descrizione, Dato1, Upd) VALUES
  -- D.Lgs. 115/2008, Allegato I, "olio combustibile" (light fuel oil in Directive 2012/27/EU, Annex IV): 42,300 kJ/kg
  ('TIPO_COMBU', 1, '1', 'Gasolio', 42.3, 0),
  -- D.Lgs. 115/2008, Allegato I, "olio pesante residuo" (residual fuel oil): 40,000 kJ/kg
  ('TIPO_COMBU', 2, '2', 'Olio combustibile', 40.0, 0),
  -- Tabella dei parametri standard nazionali (2019, averages 2015-2017), "Gas naturale":
  -- 35.253 GJ per 1000 Sm3 at 15 C, x 288.15 / 273.15 = 37.189 MJ/Nm3 at 0 C (see above)
  ('TIPO_COMBU', 3, '3', 'Metano', 37.189, 0),
  -- D.Lgs. 115/2008, Allegato I, "GPL": 46,000 kJ/kg
  ('TIPO_COMBU', 4, '4', 'GPL', 46.0, 0),
  -- Tabella dei parametri standard nazionali (2019, averages 2015-2017), "Antracite": 28.885 GJ/t
  ('TIPO_COMBU', 5, '5', 'Antracite', 28.885, 0),
  -- D.Lgs. 115/2008, Allegato I, "carbone" (coke in Directive 2012/27/EU, Annex IV): 28,500 kJ/kg
  ('TIPO_COMBU', 6, '6', 'Coke', 28.5, 0),
  -- D.Lgs. 115/2008, Allegato I, "legname (umidita 25%)": 13,800 kJ/kg
  ('TIPO_COMBU', 7, '7', 'Legna da ardere', 13.8, 0);
