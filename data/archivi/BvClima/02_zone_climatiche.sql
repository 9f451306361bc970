-- Climatic zones of DPR 26 agosto 1993, n. 412: degree-day bounds (art. 2) and the
-- conventional heating periods (art. 9): A 1 dicembre - 15 marzo, B 1 dicembre - 31 marzo,
-- C 15 novembre - 31 marzo, D 1 novembre - 15 aprile, E 15 ottobre - 15 aprile; zone F
-- (above 3000 degree-days) has no limit of period, so it carries no dates and its bound is
-- the largest whole number. Each period is stored from its first to its last day across the
-- turn of a common year, so that the inclusive day count is the end minus the start plus one.
INSERT INTO Dpr412ZoneClima (Zona, MaxGradiGiorno, DataInizioRisc, DataFineRisc) VALUES
  ('A', 600, '2001-12-01', '2002-03-15'),
  ('B', 900, '2001-12-01', '2002-03-31'),
  ('C', 1400, '2001-11-15', '2002-03-31'),
  ('D', 2100, '2001-11-01', '2002-04-15'),
  ('E', 3000, '2001-10-15', '2002-04-15'),
  ('F', 2147483647, NULL, NULL);
