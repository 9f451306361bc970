-- Rows delivered with the maker's material archive (Upd = 0: read-only).
--
-- This file delivers two kinds of material (04_isolanti_murature.sql adds the insulation,
-- the masonry, further stones and the mortars, from another public source):
-- * the special layers the hygrothermal calculation knows by their code (family 9; a layer
--   writes 901 to 907 as "e1" to "e7"): air layers whose resistance the calculation takes
--   from their thickness and heat-flow direction (EN ISO 6946), so they carry no
--   conductivity; their density, specific heat capacity and mu are those of air;
-- * generic building materials with the design values of EN ISO 10456:2007 (UNI EN ISO
--   10456), Table 3 "Design thermal values for materials in general building
--   applications": density, design thermal conductivity, specific heat capacity (given
--   there in J/(kg K), here in kJ/(kg K)) and water vapour resistance factor mu, dry cup in
--   Permeanza50 and wet cup in Permeanza95. The values are design values: they carry no
--   further conductivity increase (Maggiorazione 0).
-- Materials whose value in that table is a range of densities, or whose vapour resistance
-- is infinite (metals, glass), are left out: the user adds them to the user's archive.

INSERT INTO Famiglie (Famiglia, Descrizione, Upd) VALUES
  (1, 'Calcestruzzi', 0),
  (2, 'Pietre naturali e artificiali', 0),
  (3, 'Legno e pannelli a base di legno', 0),
  (4, 'Materie plastiche', 0),
  (5, 'Intonaci', 0),
  (6, 'Coperture e impermeabilizzazioni', 0),
  (7, 'Gesso e lastre di gesso', 0),
  (8, 'Rivestimenti di pavimento', 0),
  (9, 'Intercapedini d''aria', 0);

INSERT INTO Materiali (Codice, Descrizione, Conduttivita, Maggiorazione, Permeanza50, Permeanza95,
                       CapacitaTerm, MassaVol, Norme, Upd) VALUES
  -- Air layers: air rho 1.23 kg/m3, c 1008 J/(kg K), mu 1 (EN ISO 10456:2007, Table 3,
  -- gases: air); resistance by EN ISO 6946 in the calculation.
  (901, 'Intercapedine d''aria non ventilata - flusso ascendente', NULL, 0, 1, 1, 1.008, 1.23, 'UNI EN ISO 6946', 0),
  (902, 'Intercapedine d''aria non ventilata - flusso discendente', NULL, 0, 1, 1, 1.008, 1.23, 'UNI EN ISO 6946', 0),
  (903, 'Intercapedine d''aria non ventilata - flusso orizzontale', NULL, 0, 1, 1, 1.008, 1.23, 'UNI EN ISO 6946', 0),
  (904, 'Intercapedine d''aria debolmente ventilata - flusso ascendente', NULL, 0, 1, 1, 1.008, 1.23, 'UNI EN ISO 6946', 0),
  (905, 'Intercapedine d''aria debolmente ventilata - flusso discendente', NULL, 0, 1, 1, 1.008, 1.23, 'UNI EN ISO 6946', 0),
  (906, 'Intercapedine d''aria debolmente ventilata - flusso orizzontale', NULL, 0, 1, 1, 1.008, 1.23, 'UNI EN ISO 6946', 0),
  (907, 'Intercapedine d''aria fortemente ventilata', NULL, 0, 1, 1, 1.008, 1.23, 'UNI EN ISO 6946', 0),

  (101, 'Calcestruzzo di media massa volumica 1800 kg/m3', 1.15, 0, 100, 60, 1.0, 1800, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 concrete, medium density 1800
  (102, 'Calcestruzzo di media massa volumica 2000 kg/m3', 1.35, 0, 100, 60, 1.0, 2000, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 concrete, medium density 2000
  (103, 'Calcestruzzo di media massa volumica 2200 kg/m3', 1.65, 0, 120, 70, 1.0, 2200, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 concrete, medium density 2200
  (104, 'Calcestruzzo di alta massa volumica 2400 kg/m3', 2.00, 0, 130, 80, 1.0, 2400, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 concrete, high density
  (105, 'Calcestruzzo armato (1% di acciaio)', 2.3, 0, 130, 80, 1.0, 2300, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 reinforced concrete, 1 % steel
  (106, 'Calcestruzzo armato (2% di acciaio)', 2.5, 0, 130, 80, 1.0, 2400, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 reinforced concrete, 2 % steel

  (201, 'Roccia cristallina naturale', 3.5, 0, 10000, 10000, 1.0, 2800, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 natural crystalline rock
  (202, 'Roccia sedimentaria naturale', 2.3, 0, 250, 200, 1.0, 2600, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 natural sedimentary rock
  (203, 'Roccia sedimentaria naturale leggera', 0.85, 0, 30, 20, 1.0, 1500, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 natural sedimentary rock, light
  (204, 'Pietra naturale porosa (es. lava)', 0.55, 0, 20, 15, 1.0, 1600, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 natural porous stone, e.g. lava
  (205, 'Marmo', 3.5, 0, 10000, 10000, 1.0, 2800, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 marble
  (206, 'Calcare extra tenero', 0.85, 0, 30, 20, 1.0, 1600, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 limestone, extra soft
  (207, 'Calcare tenero', 1.1, 0, 40, 25, 1.0, 1800, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 limestone, soft
  (208, 'Calcare semiduro', 1.4, 0, 50, 40, 1.0, 2000, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 limestone, semi-hard
  (209, 'Calcare duro', 1.7, 0, 200, 150, 1.0, 2200, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 limestone, hard
  (210, 'Calcare extra duro', 2.3, 0, 250, 200, 1.0, 2600, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 limestone, extra hard
  (211, 'Arenaria (silicea)', 2.3, 0, 40, 30, 1.0, 2600, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 sandstone (silica)
  (212, 'Pomice naturale', 0.12, 0, 8, 6, 1.0, 400, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 natural pumice
  (213, 'Pietra artificiale', 1.3, 0, 50, 40, 1.0, 1750, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 artificial stone

  (301, 'Legno massiccio 450 kg/m3', 0.12, 0, 50, 20, 1.6, 450, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 timber 450
  (302, 'Legno massiccio 500 kg/m3', 0.13, 0, 50, 20, 1.6, 500, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 timber 500
  (303, 'Legno massiccio 700 kg/m3', 0.18, 0, 200, 50, 1.6, 700, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 timber 700
  (304, 'Compensato 300 kg/m3', 0.09, 0, 150, 50, 1.6, 300, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 plywood 300
  (305, 'Compensato 500 kg/m3', 0.13, 0, 200, 70, 1.6, 500, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 plywood 500
  (306, 'Compensato 700 kg/m3', 0.17, 0, 220, 90, 1.6, 700, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 plywood 700
  (307, 'Compensato 1000 kg/m3', 0.24, 0, 250, 110, 1.6, 1000, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 plywood 1000
  (308, 'Pannello di particelle 300 kg/m3', 0.10, 0, 50, 10, 1.7, 300, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 particleboard 300
  (309, 'Pannello di particelle 600 kg/m3', 0.14, 0, 50, 15, 1.7, 600, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 particleboard 600
  (310, 'Pannello di particelle 900 kg/m3', 0.18, 0, 50, 20, 1.7, 900, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 particleboard 900
  (311, 'Pannello di particelle legate con cemento', 0.23, 0, 50, 30, 1.5, 1200, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 cement-bonded particleboard
  (312, 'Pannello di scaglie orientate (OSB)', 0.13, 0, 50, 30, 1.7, 650, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 oriented strand board

  (401, 'Cloruro di polivinile (PVC)', 0.17, 0, 50000, 50000, 0.9, 1390, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 polyvinylchloride (PVC)
  (402, 'Polietilene ad alta densità', 0.50, 0, 100000, 100000, 1.8, 980, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 polyethylene, high density
  (403, 'Polietilene a bassa densità', 0.33, 0, 100000, 100000, 2.2, 920, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 polyethylene, low density

  (501, 'Intonaco isolante di gesso', 0.18, 0, 10, 6, 1.0, 600, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 gypsum insulating plaster
  (502, 'Intonaco di gesso 1000 kg/m3', 0.40, 0, 10, 6, 1.0, 1000, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 gypsum plastering 1000
  (503, 'Intonaco di gesso 1300 kg/m3', 0.57, 0, 10, 6, 1.0, 1300, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 gypsum plastering 1300
  (504, 'Intonaco di gesso e sabbia', 0.80, 0, 10, 6, 1.0, 1600, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 gypsum, sand
  (505, 'Intonaco di calce e sabbia', 0.80, 0, 10, 6, 1.0, 1600, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 lime, sand
  (506, 'Intonaco di cemento e sabbia', 1.00, 0, 10, 6, 1.0, 1800, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 cement, sand

  (601, 'Tegole di argilla', 1.0, 0, 40, 30, 0.8, 2000, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 tiles, clay
  (602, 'Tegole di calcestruzzo', 1.5, 0, 100, 60, 1.0, 2100, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 tiles, concrete
  (603, 'Asfalto', 0.70, 0, 50000, 50000, 1.0, 2100, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 asphalt
  (604, 'Bitume puro', 0.17, 0, 50000, 50000, 1.0, 1050, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 bitumen, pure
  (605, 'Membrana bituminosa', 0.23, 0, 50000, 50000, 1.0, 1100, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 bitumen, felt/sheet

  (701, 'Gesso 600 kg/m3', 0.18, 0, 10, 4, 1.0, 600, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 gypsum 600
  (702, 'Gesso 900 kg/m3', 0.30, 0, 10, 4, 1.0, 900, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 gypsum 900
  (703, 'Gesso 1200 kg/m3', 0.43, 0, 10, 4, 1.0, 1200, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 gypsum 1200
  (704, 'Gesso 1500 kg/m3', 0.56, 0, 10, 4, 1.0, 1500, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 gypsum 1500
  (705, 'Lastra di cartongesso', 0.25, 0, 10, 4, 1.0, 900, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 gypsum plasterboard

  (801, 'Pavimento in gomma', 0.17, 0, 10000, 10000, 1.4, 1200, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 floor coverings, rubber
  (802, 'Pavimento in materiale plastico', 0.25, 0, 10000, 10000, 1.4, 1700, 'UNI EN ISO 10456', 0), -- EN ISO 10456:2007 T.3 floor coverings, plastic
  (803, 'Moquette e rivestimenti tessili', 0.06, 0, 5, 5, 1.3, 200, 'UNI EN ISO 10456', 0); -- EN ISO 10456:2007 T.3 floor coverings, carpet/textile
