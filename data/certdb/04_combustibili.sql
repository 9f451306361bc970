-- The fuel codes of the building job (TIPO_COMBU of the boiler, warm-air and heat-pump rows,
-- TipoComb of a zone's own heater; an electric heat pump is looked up with "8"), their names
-- and CO2 emission factors in kg of CO2 per kWh of delivered energy.
-- Source of every row: the certification program's fuel table (code, fuel name, CO2 factor),
-- as that program names each fuel and gives its factor. Its table differs from the one of the
-- building program's technical report, which keeps its own.
-- A code outside these rows is an unknown fuel: its name and its factor are missing ("n.d."),
-- and the import names the code in its notices.
INSERT INTO Combustibili (Codice, Nome, FattoreCO2, Fonte) VALUES
  ('1', 'Gasolio', 0.268, 'Tabella dei combustibili del programma di certificazione'),
  ('2', 'Olio combustibile', 0.278, 'Tabella dei combustibili del programma di certificazione'),
  ('3', 'Metano', 0.201, 'Tabella dei combustibili del programma di certificazione'),
  ('4', 'GPL', 0.237, 'Tabella dei combustibili del programma di certificazione'),
  ('5', 'Antracite', 0.354, 'Tabella dei combustibili del programma di certificazione'),
  ('6', 'Coke', 0.363, 'Tabella dei combustibili del programma di certificazione'),
  ('7', 'Legna da ardere', 0, 'Tabella dei combustibili del programma di certificazione'),
  ('8', 'Energia Elettrica', 0.433, 'Tabella dei combustibili del programma di certificazione');
