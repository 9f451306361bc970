-- Pick list "DP412": the use categories of buildings of DPR 26 agosto 1993, n. 412,
-- art. 3, with the intended use as the law words it. "E.1 (1)*" is the program's own
-- variant of E.1 (1) for colleges, convents, prisons and barracks.
INSERT INTO ComboItem (Tipo, Codice, Descrizione) VALUES
  ('DP412', 'E.1 (1)', 'Abitazioni adibite a residenza con carattere continuativo, quali abitazioni civili e rurali'),
  ('DP412', 'E.1 (1)*', 'Collegi, conventi, case di pena e caserme'),
  ('DP412', 'E.1 (2)', 'Abitazioni adibite a residenza con occupazione saltuaria, quali case per vacanze, fine settimana e simili'),
  ('DP412', 'E.1 (3)', 'Edifici adibiti ad albergo, pensione ed attività similari'),
  ('DP412', 'E.2', 'Edifici adibiti a uffici e assimilabili'),
  ('DP412', 'E.3', 'Edifici adibiti a ospedali, cliniche o case di cura e assimilabili'),
  ('DP412', 'E.4 (1)', 'Edifici adibiti ad attività ricreative, associative o di culto, quali cinema e teatri, sale di riunione per congressi'),
  ('DP412', 'E.4 (2)', 'Edifici adibiti ad attività ricreative, associative o di culto, quali mostre, musei e biblioteche, luoghi di culto'),
  ('DP412', 'E.4 (3)', 'Edifici adibiti ad attività ricreative, associative o di culto, quali bar, ristoranti, sale da ballo'),
  ('DP412', 'E.5', 'Edifici adibiti ad attività commerciali e assimilabili'),
  ('DP412', 'E.6 (1)', 'Edifici adibiti ad attività sportive: piscine, saune e assimilabili'),
  ('DP412', 'E.6 (2)', 'Edifici adibiti ad attività sportive: palestre e assimilabili'),
  ('DP412', 'E.6 (3)', 'Edifici adibiti ad attività sportive: servizi di supporto alle attività sportive'),
  ('DP412', 'E.7', 'Edifici adibiti ad attività scolastiche a tutti i livelli e assimilabili'),
  ('DP412', 'E.8', 'Edifici adibiti ad attività industriali ed artigianali e assimilabili');
