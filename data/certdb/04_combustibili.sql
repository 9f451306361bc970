-- The fuel codes of the building job and their names, as the building program writes them.
-- Factors: "Tabella dei parametri standard nazionali per il monitoraggio e la comunicazione
-- dei gas ad effetto serra" for the year 2018 (averages 2015-2017 of the national UNFCCC
-- inventory), approved on 12 February 2019, as reported at https://kataclima.com/?p=1999
-- (gas naturale 55,934 tCO2/TJ; antracite 102,211 tCO2/TJ; gasolio riscaldamento 73,578
-- tCO2/TJ; that page prints the last two under the label "Gas naturale - Fattore di
-- emissione", each in the row after its fuel's heating value). 1 tCO2/TJ is 0.0036 kg CO2/kWh:
-- 55.934 x 0.0036 = 0.2014; 102.211 x 0.0036 = 0.3680; 73.578 x 0.0036 = 0.2649.
-- The table's rows for fuel oil, LPG and coke were not found in any public copy at hand, and
-- the table lists neither firewood nor grid electricity: those fuels have no factor.
INSERT INTO Combustibili (Codice, Nome, FattoreCO2, Fonte) VALUES
  ('1', 'Gasolio', 0.2649, 'Tabella dei parametri standard nazionali 2018, gasolio riscaldamento 73,578 tCO2/TJ'),
  ('2', 'Olio combustibile', NULL, NULL),
  ('3', 'Metano', 0.2014, 'Tabella dei parametri standard nazionali 2018, gas naturale 55,934 tCO2/TJ'),
  ('4', 'GPL', NULL, NULL),
  ('5', 'Antracite', 0.3680, 'Tabella dei parametri standard nazionali 2018, antracite 102,211 tCO2/TJ'),
  ('6', 'Coke', NULL, NULL),
  ('7', 'Legna da ardere', NULL, NULL),
  ('8', 'Energia Elettrica', NULL, NULL);
