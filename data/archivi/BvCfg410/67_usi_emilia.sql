-- The uses of a zone for the hot-water limit of the Emilia-Romagna 2008 rule (DAL 156/2008,
-- Allegato 3, requisito 6.1.1 B), pick list 'NL_USO' of the 2008 verification window; the
-- limit of a non-residential zone is the use's value times the zone's persons (and, for the
-- codes 11 and 12, times its yearly occupancy) over its net volume. The codes are ten times
-- the digit of the DPR 412/93 category (the codes the rule's program derives from the
-- category when none is chosen); the descriptions are those of the categories of DPR 412/93
-- art. 3.
-- TO BE CHECKED: the values of each use (Valore of 'NL_USO' for limit A and of 'NL_Uso_S' for
-- limit B) are set by the regional rule's tables, which could not be found in a public text;
-- they are left empty, so the hot-water check of a non-residential zone gives no verdict
-- ("Non verificabile") until they are filled. The uses 11 and 12 (counted by yearly
-- occupancy) are not listed for the same reason: their descriptions are not known.
INSERT INTO ComboItem (Tipo, Codice, Descrizione, Valore) VALUES
  ('NL_USO', '10', 'Edifici adibiti a residenza e assimilabili (E.1)', NULL),
  ('NL_USO', '20', 'Edifici adibiti a uffici e assimilabili (E.2)', NULL),
  ('NL_USO', '30', 'Edifici adibiti a ospedali, cliniche o case di cura e assimilabili (E.3)', NULL),
  ('NL_USO', '40', 'Edifici adibiti ad attività ricreative, associative o di culto e assimilabili (E.4)', NULL),
  ('NL_USO', '50', 'Edifici adibiti ad attività commerciali e assimilabili (E.5)', NULL),
  ('NL_USO', '60', 'Edifici adibiti ad attività sportive (E.6)', NULL),
  ('NL_USO', '70', 'Edifici adibiti ad attività scolastiche a tutti i livelli e assimilabili (E.7)', NULL);
