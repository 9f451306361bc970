-- Pick lists of the zone certificate editor of the certification program.
--
-- The editor binds these lists (ComboItem.Tipo): "TpEdi" (tipologia edilizia), "TpCos"
-- (tipologia costruttiva), "R_TIP", "R_CNT", "R_EMS", "R_DIS", "R_REG" (heating plant: type,
-- metering, emitters, distribution, control), "E_STR", "E_SOF", "E_PAV", "E_SER" (envelope:
-- walls, top floor, ground floor, windows) and "CnvCO2" (CO2 emission factors). A lookup field
-- always accepts a typed value as well.
--
-- Source checked: the national guidelines for the energy certification of buildings, D.M.
-- 26 giugno 2009 (G.U. n. 158 of 10 July 2009) and its annexes. Their certificate model asks
-- for these items (building type, construction type, plant description, envelope
-- description) as free entries: the text gives no closed list of values for any of them, and
-- no other authoritative list could be found. The eleven descriptive lists are therefore
-- shipped EMPTY: no row is written for them here, and the certifier types the value.
--
-- "CnvCO2": the emission factors of the certification database's fuel table
-- (certdb/04_combustibili.sql), with its source: the certification program's fuel table.
-- Codice is the fuel code of the building job, Valore the factor (kg CO2/kWh, point as
-- decimal separator).
INSERT INTO ComboItem (Tipo, Codice, Descrizione, Valore) VALUES
  ('CnvCO2', '1', 'Gasolio', '0.268'),
  ('CnvCO2', '2', 'Olio combustibile', '0.278'),
  ('CnvCO2', '3', 'Metano', '0.201'),
  ('CnvCO2', '4', 'GPL', '0.237'),
  ('CnvCO2', '5', 'Antracite', '0.354'),
  ('CnvCO2', '6', 'Coke', '0.363'),
  ('CnvCO2', '7', 'Legna da ardere', '0'),
  ('CnvCO2', '8', 'Energia Elettrica', '0.433');
