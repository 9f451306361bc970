-- Lists of the Piemonte certificate page of the report window (page 11 under the rules of
-- D.C.R. 98-1247 of 11 January 2007 and D.G.R. 46-11968 of 4 August 2009) and of its
-- recommendation editor (the zone chooser's layout "C_Zone" is in 68_emilia_attestato.sql).
--
-- Layouts (rows made here; captions and widths are this program's own):
-- "RT_Raccom": the recommendation lists "Raccomandazioni - Sistema Edificio" and
--   "Raccomandazioni - Sistema Impianto". The first column is the row's ID (hidden): the
--   list's commands find the row by it. Then the intervention, the payback time in years
--   (one decimal) and the priority letter (A high, M medium, B low) the page's query gives
--   in its column Prior.
--
-- Pick lists (ComboItem.Tipo) of the page: "TpEdi" (Tipologia edificio), "RT_Motv"
-- (Motivazione di rilascio), "RT_Obbl" (Rispetto obblighi normativi) and "PM_Pcal" (Limite
-- normativo per prestazione energetica della pompa di calore, whose line index the zone
-- stores and whose Descrizione begins with the limit's number in its first five characters).
-- They are shipped EMPTY: no row is written for them here. See data/README.md for what was
-- looked for and why no row could be sourced. The page's lookups accept a typed value, so
-- the certifier types the text; the heat-pump limit list then offers no line and the zone
-- keeps no line index (its limit prints as not available).
INSERT INTO GridCols VALUES
  ('RT_Raccom', 10, 'RT_Raccom', 'ID', NULL, 0, 0, 'Id', 'N', NULL, NULL, NULL, NULL),
  ('RT_Raccom', 20, 'RT_Raccom', 'Descr', NULL, 48, 1, 'Intervento', 'T', NULL, NULL, NULL, NULL),
  ('RT_Raccom', 30, 'RT_Raccom', 'TempoRit', '0.0', 10, 1, 'Tempo rit. (anni)', 'N', NULL, NULL, NULL, NULL),
  ('RT_Raccom', 40, 'RT_Raccom', 'Prior', NULL, 8, 1, 'Priorità', 'T', NULL, NULL, NULL, NULL);
