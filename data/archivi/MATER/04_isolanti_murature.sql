-- Rows delivered with the maker's material archive (Upd = 0: read-only): thermal
-- insulation, masonry of clay bricks and blocks, concrete blocks and autoclaved aerated
-- concrete and some natural stones.
--
-- EN ISO 10456:2007 gives no design conductivity for these materials (its Table 3 has no
-- insulation and no masonry; its Table 4 gives for them only moisture data, specific heat
-- and mu). Their values come from one public source:
--   Catálogo de Elementos Constructivos del CTE (Spanish Building Code), drawn up by the
--   Instituto Eduardo Torroja (IETcc-CSIC) with CEPCO and AICIA for the Ministerio de
--   Vivienda, 2008-2010, published free of charge at www.codigotecnico.org; section
--   "Materiales", as carried by the material database of the official LIDER program
--   (BDCatalogo.bdc). Read from the copy of that database in the public repository
--   github.com/pachi/condensaciones, file db/BDCatalogo.bdc, commit
--   ac2cf0e6c3802da19795288e778fd46d0a3ac9d4.
-- The comment of each row names the catalogue group and the row ("CEC <group>: <row>").
--
-- How the catalogue's values are stored:
-- * conductivity, density and specific heat capacity as the row gives them (the
--   specific heat is given in J/(kg K), here in kJ/(kg K)); the density of a row given
--   for a range of densities is the catalogue's own representative value;
-- * the catalogue gives one water vapour resistance factor mu per material: it stands in
--   both Permeanza50 and Permeanza95;
-- * masonry rows ("fábrica") are walls of units laid with their mortar joints: the
--   conductivity is the equivalent conductivity of the masonry, valid for the thickness
--   of the row, which is stored as the standard thickness (SpessoreStd, mm);
-- * the values are design values: no further conductivity increase (Maggiorazione 0).
-- Left out: the mortars (family 5 is the plasters' family, which the areal mass leaves
-- out: a mortar laid as a screed would lose its mass there), the catalogue's rows whose
-- vapour resistance is infinite (cellular glass boards, polyurethane boards with gas-tight facings), the rows of other product groups
-- not needed for walls, and the row "Mortero de cemento o cal ... 1600 < d < 1800",
-- whose density (1525 kg/m3) lies outside its own range.

INSERT INTO Famiglie (Famiglia, Descrizione, Upd) VALUES
  (10, 'Isolanti termici', 0),
  (11, 'Murature di laterizio', 0),
  (12, 'Murature di blocchi di calcestruzzo e calcestruzzo cellulare', 0);

INSERT INTO Materiali (Codice, Descrizione, Conduttivita, Maggiorazione, Permeanza50, Permeanza95,
                       CapacitaTerm, MassaVol, SpessoreStd, Norme, Upd) VALUES
  -- Thermal insulation.
  (1001, 'Polistirene espanso sinterizzato (EPS) - conduttività 0,0375', 0.0375, 0, 20, 20, 1.0, 30, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: EPS Poliestireno Expandido [0.037 W/[mK]]
  (1002, 'Polistirene espanso sinterizzato (EPS) - conduttività 0,029', 0.029, 0, 20, 20, 1.0, 30, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: EPS Poliestireno Expandido [0.029 W/[mK]]
  (1003, 'Polistirene espanso sinterizzato (EPS) - conduttività 0,046', 0.046, 0, 20, 20, 1.0, 30, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: EPS Poliestireno Expandido [0.046 W/[mK]]
  (1004, 'Polistirene espanso estruso (XPS) con CO2 - conduttività 0,034', 0.034, 0, 100, 100, 1.0, 37.5, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: XPS Expandido con dióxido de carbono CO2 [0.034 W/[mK]]
  (1005, 'Polistirene espanso estruso (XPS) con CO2 - conduttività 0,038', 0.038, 0, 100, 100, 1.0, 37.5, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: XPS Expandido con dióxido de carbono CO3 [0.038 W/[mK]]
  (1006, 'Polistirene espanso estruso (XPS) con CO2 - conduttività 0,042', 0.042, 0, 100, 100, 1.0, 37.5, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: XPS Expandido con dióxido de carbono CO4 [0.042 W/[mK]]
  (1007, 'Lana minerale (MW) - conduttività 0,031', 0.031, 0, 1, 1, 1.0, 40, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: MW Lana mineral [0.031 W/[mK]]
  (1008, 'Lana minerale (MW) - conduttività 0,0405', 0.0405, 0, 1, 1, 1.0, 40, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: MW Lana mineral [0.04 W/[mK]]
  (1009, 'Lana minerale (MW) - conduttività 0,05', 0.05, 0, 1, 1, 1.0, 40, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: MW Lana mineral [0.05 W/[mK]]
  (1010, 'Poliuretano espanso (PUR) in pannelli, rivestimento permeabile ai gas - conduttività 0,027', 0.027, 0, 60, 60, 1.0, 45, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: PUR Plancha con HFC o Pentano y rev. permeable gases [0.027 W/[mK]]
  (1011, 'Poliuretano espanso (PUR) in pannelli, rivestimento permeabile ai gas - conduttività 0,030', 0.030, 0, 60, 60, 1.0, 45, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: PUR Plancha con HFC o Pentano y rev. permeable a gases [0.03 W/[mK]]
  (1012, 'Poliuretano espanso (PUR) a spruzzo con HFC - conduttività 0,028', 0.028, 0, 60, 60, 1.0, 45, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: PUR Proyección con Hidrofluorcarbono HFC [0.028 W/[mK]]
  (1013, 'Poliuretano espanso (PUR) a spruzzo con CO2, celle chiuse - conduttività 0,032', 0.032, 0, 100, 100, 1.0, 50, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: PUR Proyección con CO2 celda cerrada [0.032 W/[mK]]
  (1014, 'Poliuretano espanso (PUR) a spruzzo con CO2, celle chiuse - conduttività 0,035', 0.035, 0, 100, 100, 1.0, 50, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: PUR Proyección con CO2 celda cerrada [0.035 W/[mK]]
  (1015, 'Pannello di perlite espansa (EPB)', 0.062, 0, 5, 5, 1.0, 190, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: Panel de perlita expandida [EPB] [>80%]
  (1016, 'Argilla espansa sfusa', 0.148, 0, 1, 1, 1.0, 537.5, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Aislantes: Arcilla Expandida [árido suelto]
  (1017, 'Sughero espanso puro 100-150 kg/m3', 0.049, 0, 5, 5, 1.56, 125, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Maderas: Corcho Expandido puro 100 < d < 150
  (1018, 'Sughero espanso con resine sintetiche 150-250 kg/m3', 0.055, 0, 5, 5, 1.56, 200, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Maderas: Corcho Expandido con resinas sintéticas 150 < d < 250
  (1019, 'Pannello di fibra di legno sotto 200 kg/m3', 0.07, 0, 2, 2, 1.7, 180, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Maderas: Tableros de fibras incluyendo MDF d < 200
  (1020, 'Pannello di fibra di legno 200-350 kg/m3', 0.10, 0, 6, 6, 1.7, 275, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Maderas: Tableros de fibras incluyendo MDF 200 < d < 350
  (1021, 'Pannello di lana di legno con legante idraulico 250-350 kg/m3', 0.10, 0, 5, 5, 1.7, 300, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Maderas: Paneles de fibras con conglomerante hidráulico 250 < d < 350

  -- Clay masonry, with its mortar joints ("LP": perforated bricks, the range is the
  -- height of the brick; "LM": solid bricks; "LH": hollow bricks for partitions; blocks
  -- of lightened clay).
  (1101, 'Muratura di mattoni semipieni sp. 115 mm, altezza mattone 40-60 mm', 0.667, 0, 10, 10, 1.0, 1140, 115, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de ladrillo: 1/2 pie LP métrico o catalán 40 mm< G < 60 mm
  (1102, 'Muratura di mattoni semipieni sp. 115 mm, altezza mattone 60-80 mm', 0.567, 0, 10, 10, 1.0, 1020, 115, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de ladrillo: 1/2 pie LP métrico o catalán 60 mm< G < 80 mm
  (1103, 'Muratura di mattoni semipieni sp. 115 mm, altezza mattone 80-100 mm', 0.512, 0, 10, 10, 1.0, 900, 115, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de ladrillo: 1/2 pie LP métrico o catalán 80 mm< G < 100 mm
  (1104, 'Muratura di mattoni semipieni sp. 240 mm, altezza mattone 40-60 mm', 0.667, 0, 10, 10, 1.0, 1220, 240, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de ladrillo: 1 pie LP métrico o catalán 40 mm< G < 60 mm
  (1105, 'Muratura di mattoni semipieni sp. 240 mm, altezza mattone 60-80 mm', 0.567, 0, 10, 10, 1.0, 1150, 240, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de ladrillo: 1 pie LP métrico o catalán 60 mm< G < 80 mm
  (1106, 'Muratura di mattoni semipieni sp. 240 mm, altezza mattone 80-100 mm', 0.512, 0, 10, 10, 1.0, 1000, 240, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de ladrillo: 1 pie LP métrico o catalán 80 mm< G < 100 mm
  (1107, 'Muratura di mattoni pieni sp. 115 mm', 0.991, 0, 10, 10, 1.0, 2170, 115, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de ladrillo: 1/2 pie LM métrico o catalán 40 mm< G < 50 mm
  (1108, 'Muratura di mattoni pieni sp. 240 mm', 1.03, 0, 10, 10, 1.0, 2140, 240, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de ladrillo: 1 pie LM métrico o catalán 40 mm< G < 50 mm
  (1109, 'Tramezza di mattoni forati sp. 40-60 mm', 0.445, 0, 10, 10, 1.0, 1000, 40, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de ladrillo: Tabique de LH sencillo [40 mm < Espesor < 60 mm]
  (1110, 'Tramezza di mattoni forati doppi sp. 60-90 mm', 0.432, 0, 10, 10, 1.0, 930, 60, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de ladrillo: Tabicón de LH doble [60 mm < E < 90 mm]
  (1111, 'Tramezza di mattoni forati tripli sp. 100-110 mm', 0.427, 0, 10, 10, 1.0, 920, 100, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de ladrillo: Tabicón de LH triple [100 mm < E < 110 mm]
  (1112, 'Muratura di blocchi di laterizio alleggerito, malta ordinaria, sp. 140 mm', 0.443, 0, 10, 10, 1.0, 1170, 140, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de bloque cerámico de arcilla aligerada: BC con mortero convencional espesor 140 mm
  (1113, 'Muratura di blocchi di laterizio alleggerito, malta ordinaria, sp. 190 mm', 0.433, 0, 10, 10, 1.0, 1080, 190, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC idem: BC con mortero convencional espesor 190 mm
  (1114, 'Muratura di blocchi di laterizio alleggerito, malta ordinaria, sp. 240 mm', 0.424, 0, 10, 10, 1.0, 1090, 240, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC idem: BC con mortero convencional espesor 240 mm
  (1115, 'Muratura di blocchi di laterizio alleggerito, malta ordinaria, sp. 290 mm', 0.421, 0, 10, 10, 1.0, 1080, 290, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC idem: BC con mortero convencional espesor 290 mm
  (1116, 'Muratura di blocchi di laterizio alleggerito, malta isolante, sp. 140 mm', 0.324, 0, 10, 10, 1.0, 1020, 140, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC idem: BC con mortero aislante espesor 140 mm
  (1117, 'Muratura di blocchi di laterizio alleggerito, malta isolante, sp. 190 mm', 0.306, 0, 10, 10, 1.0, 910, 190, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC idem: BC con mortero aislante espesor 190 mm
  (1118, 'Muratura di blocchi di laterizio alleggerito, malta isolante, sp. 240 mm', 0.298, 0, 10, 10, 1.0, 920, 240, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC idem: BC con mortero aislante espesor 240 mm
  (1119, 'Muratura di blocchi di laterizio alleggerito, malta isolante, sp. 290 mm', 0.295, 0, 10, 10, 1.0, 910, 290, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC idem: BC con mortero aislante espesor 290 mm

  -- Hollow concrete blocks with their mortar joints; autoclaved aerated concrete.
  (1201, 'Muratura di blocchi cavi di calcestruzzo sp. 100 mm', 0.632, 0, 10, 10, 1.0, 1210, 100, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Fábricas de bloque de hormigón convencional: BH convencional espesor 100 mm
  (1202, 'Muratura di blocchi cavi di calcestruzzo sp. 150 mm', 0.789, 0, 10, 10, 1.0, 1040, 150, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC idem: BH convencional espesor 150 mm
  (1203, 'Muratura di blocchi cavi di calcestruzzo sp. 200 mm', 0.923, 0, 10, 10, 1.0, 860, 200, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC idem: BH convencional espesor 200 mm
  (1204, 'Muratura di blocchi cavi di calcestruzzo sp. 250 mm', 1.007, 0, 10, 10, 1.0, 685, 250, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC idem: BH convencional espesor 250 mm
  (1205, 'Muratura di blocchi cavi di calcestruzzo sp. 300 mm', 1.16, 0, 10, 10, 1.0, 585, 300, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC idem: BH convencional espesor 300 mm
  (1206, 'Calcestruzzo cellulare autoclavato 300 kg/m3', 0.09, 0, 6, 6, 1.0, 300, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Hormigones: Hormigón celular curado en autoclave d 300
  (1207, 'Calcestruzzo cellulare autoclavato 400 kg/m3', 0.12, 0, 6, 6, 1.0, 400, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Hormigones: Hormigón celular curado en autoclave d 400
  (1208, 'Calcestruzzo cellulare autoclavato 500 kg/m3', 0.14, 0, 6, 6, 1.0, 500, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Hormigones: Hormigón celular curado en autoclave d 500
  (1209, 'Calcestruzzo cellulare autoclavato 600 kg/m3', 0.18, 0, 6, 6, 1.0, 600, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Hormigones: Hormigón celular curado en autoclave d 600
  (1210, 'Calcestruzzo cellulare autoclavato 700 kg/m3', 0.20, 0, 6, 6, 1.0, 700, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Hormigones: Hormigón celular curado en autoclave d 700
  (1211, 'Calcestruzzo cellulare autoclavato 800 kg/m3', 0.23, 0, 6, 6, 1.0, 800, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Hormigones: Hormigón celular curado en autoclave d 800
  (1212, 'Calcestruzzo cellulare autoclavato 900 kg/m3', 0.27, 0, 6, 6, 1.0, 900, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Hormigones: Hormigón celular curado en autoclave d 900
  (1213, 'Calcestruzzo cellulare autoclavato 1000 kg/m3', 0.29, 0, 6, 6, 1.0, 1000, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Hormigones: Hormigón celular curado en autoclave d 1000

  -- Natural stones the EN ISO 10456 rows of family 2 leave out (given there for a range of
  -- densities).
  (214, 'Granito', 2.8, 0, 10000, 10000, 1.0, 2600, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Pétreos y suelos: Granito [2500 < d < 2700]
  (215, 'Basalto', 3.5, 0, 10000, 10000, 1.0, 2850, NULL, 'CTE Catálogo de Elementos Constructivos', 0), -- CEC Pétreos y suelos: Basalto [2700 < d < 3000]
  (216, 'Ardesia', 2.2, 0, 800, 800, 1.0, 2400, NULL, 'CTE Catálogo de Elementos Constructivos', 0); -- CEC Pétreos y suelos: Esquisto Pizarra [2000 < d < 2800]
