-- Layouts of the report-section engine: the sections and grids of the opaque-structures
-- report (modules 1 to 8), read when a document starts.
--
-- Source: the section and grid names, the link names the report window answers, the picture
-- links "Strati" and "Grafico", the month links "0" to "11" of "rptGraph" and the page set-up
-- are those the report window works with; the captions, the "?" templates, the placement
-- and the sizes are this program's own (no layout of an earlier program was available).
-- Quantities and units follow UNI EN ISO 6946, UNI EN ISO 13786, UNI EN ISO 13788 and
-- UNI EN ISO 13370.

-- One row per field of a section (or per text field of a grid).
CREATE TABLE RptCampi (
  Report TEXT(50) COLLATE NOCASE NOT NULL,  -- section or grid name
  Ordine INTEGER NOT NULL,                  -- order of the field in the section
  Riga INTEGER,                             -- line: the fields of one line form one table row
  Link TEXT(50) COLLATE NOCASE,             -- name the report window answers ("" none)
  Tipo TEXT(1) COLLATE NOCASE,              -- "T" text, "P" picture, "N" text and page number
  Testo TEXT(255),                          -- layout text; "?" marks where a value goes
  Campo TEXT(50) COLLATE NOCASE,            -- data field the text starts from ("" none)
  Formato TEXT(20),                         -- number pattern of the text
  Width INTEGER,                            -- twips; 0: what the line leaves
  Height INTEGER,                           -- twips (pictures)
  Allinea TEXT(1),                          -- "L", "C", "R", "J"
  Stile TEXT(10),                           -- "B" bold, "I" italic, "T" title, "S" small, "G" shaded, "N" new page
  Bordo SMALLINT,                           -- 1: boxed cell
  Zona TEXT(1)                              -- "H" page header, "F" page footer, "" body
);
CREATE UNIQUE INDEX RptCampi_Chiave ON RptCampi (Report, Ordine);

-- One row per column of a grid.
CREATE TABLE RptColonne (
  Report TEXT(50) COLLATE NOCASE NOT NULL,  -- grid name
  Ordine INTEGER NOT NULL,
  Colonna TEXT(50) COLLATE NOCASE,          -- key the report window answers
  Titolo TEXT(100),
  Campo TEXT(50) COLLATE NOCASE,            -- data field the cell starts from ("" the key)
  Formato TEXT(20),
  Width INTEGER,                            -- twips; 0: what the grid leaves
  Allinea TEXT(1)
);
CREATE UNIQUE INDEX RptColonne_Chiave ON RptColonne (Report, Ordine);

-- Page header and footer.
INSERT INTO RptCampi VALUES ('rptIntestPiePag', 1, 1, 'IntestPag', 'T', '', '', '', 0, 0, 'R', 'SI', 0, 'H');
INSERT INTO RptCampi VALUES ('rptIntestPiePag', 2, 2, '', 'T', 'Stampa strutture opache', '', '', 0, 0, 'C', 'S', 0, 'F');
INSERT INTO RptCampi VALUES ('rptIntestPiePag', 3, 3, '', 'N', 'Pagina', '', '', 0, 0, 'C', 'S', 0, 'F');

-- Module 1.
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 1, 1, '', 'T', 'MODULO 1 - CARATTERISTICHE TERMICHE ED IGROMETRICHE (UNI/TS 11300-1, UNI EN ISO 6946)', '', '', 0, 0, 'L', 'BTN', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 2, 2, '', 'T', 'Struttura:', '', '', 1300, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 3, 2, '', 'T', '', 'CodStr', '', 900, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 4, 2, '', 'T', 'Descrizione:', '', '', 1500, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 5, 2, '', 'T', '', 'Descr', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 6, 3, '', 'T', 'Confine:', '', '', 1300, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 7, 3, '', 'T', '', 'TipoTrasm', '', 900, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 8, 3, '', 'T', 'Temperatura interna [°C]:', '', '', 2600, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 9, 3, '', 'T', '', 'TempInterna', '0.0', 900, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 10, 3, '', 'T', 'Temperatura esterna [°C]:', '', '', 2600, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 11, 3, '', 'T', '', 'TempEsterna', '0.0', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 12, 4, 'NonCalcolata', 'T', '', '', '', 0, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 13, 5, '', 'T', 'Stratigrafia', '', '', 1300, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiIniz', 14, 5, 'Order', 'T', '(dall''interno verso l''esterno)', '', '', 0, 0, 'L', 'I', 0, '');

INSERT INTO RptColonne VALUES ('grdStrati', 1, 'Strato', 'N.', '', '', 500, 'C');
INSERT INTO RptColonne VALUES ('grdStrati', 2, 'Descr', 'Descrizione', 'Descr', '', 0, 'L');
INSERT INTO RptColonne VALUES ('grdStrati', 3, 'Spessore', 's [mm]', 'Spessore', '0', 800, 'R');
INSERT INTO RptColonne VALUES ('grdStrati', 4, 'Conduttivita', 'λ [W/mK]', '', '', 1000, 'R');
INSERT INTO RptColonne VALUES ('grdStrati', 5, 'Conduttanza', 'C [W/m²K]', '', '', 1000, 'R');
INSERT INTO RptColonne VALUES ('grdStrati', 6, 'ResTerm', 'R [m²K/W]', '', '', 1000, 'R');
INSERT INTO RptColonne VALUES ('grdStrati', 7, 'MassaVol', 'ρ [kg/m³]', 'MassaVol', '0', 900, 'R');
INSERT INTO RptColonne VALUES ('grdStrati', 8, 'Perm50', 'δa·10¹² [kg/msPa]', '', '', 1150, 'R');
INSERT INTO RptColonne VALUES ('grdStrati', 9, 'Perm95', 'δu·10¹² [kg/msPa]', '', '', 1150, 'R');

INSERT INTO RptCampi VALUES ('rptOpachiFine', 1, 1, 'Strati', 'P', '', '', '', 5200, 3600, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 2, 2, '', 'T', '', '', '', 3600, 0, 'L', 'BG', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 3, 2, '', 'T', 'Conduttanza [W/m²K]', '', '', 2200, 0, 'C', 'BG', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 4, 2, '', 'T', 'Resistenza [m²K/W]', '', '', 2200, 0, 'C', 'BG', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 5, 3, '', 'T', 'Superficie interna', '', '', 3600, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 6, 3, 'Cond_I', 'T', '', '', '0.000', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 7, 3, 'ResT_I', 'T', '', '', '0.000', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 8, 4, '', 'T', 'Superficie esterna', '', '', 3600, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 9, 4, 'Cond_E', 'T', '', '', '0.000', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 10, 4, 'ResT_E', 'T', '', '', '0.000', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 11, 5, '', 'T', 'Trasmittanza U (struttura)', '', '', 3600, 0, 'L', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 12, 5, 'Cond_T', 'T', '', '', '0.000', 2200, 0, 'R', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 13, 5, 'ResT_T', 'T', '', '', '0.000', 2200, 0, 'R', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 14, 6, '', 'T', 'Massa superficiale [kg/m²]', '', '', 3600, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 15, 6, 'Massa', 'T', '', '', '0', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 16, 6, '', 'T', 'Trasmittanza periodica YIE [W/m²K]', '', '', 3000, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 17, 6, 'YIE', 'T', '', '', '0.000', 1400, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 18, 7, '', 'T', 'Condizioni di progetto', '', '', 0, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 19, 8, '', 'T', '', '', '', 3600, 0, 'L', 'BG', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 20, 8, '', 'T', 'Gennaio', '', '', 2200, 0, 'C', 'BG', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 21, 8, '', 'T', 'Luglio', '', '', 2200, 0, 'C', 'BG', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 22, 9, '', 'T', 'Temperatura interna [°C]', '', '', 3600, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 23, 9, 'Ti3', 'T', '', '', '0.0', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 24, 9, 'Ti9', 'T', '', '', '0.0', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 25, 10, '', 'T', 'Temperatura esterna [°C]', '', '', 3600, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 26, 10, 'Te3', 'T', '', '', '0.0', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 27, 10, 'Te9', 'T', '', '', '0.0', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 28, 11, '', 'T', 'Pressione del vapore interna [Pa]', '', '', 3600, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 29, 11, 'Pi3', 'T', '', '', '0', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 30, 11, 'Pi9', 'T', '', '', '0', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 31, 12, '', 'T', 'Pressione del vapore esterna [Pa]', '', '', 3600, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 32, 12, 'Pe3', 'T', '', '', '0', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 33, 12, 'Pe9', 'T', '', '', '0', 2200, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 34, 13, '', 'T', 'Verifica termoigrometrica (UNI EN ISO 13788)', '', '', 0, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 35, 14, 'chkCintNO', 'T', '', '', '', 400, 0, 'C', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 36, 14, 'chkCintNO1', 'T', 'Assenza di condensazione interstiziale', '', '', 4400, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 37, 14, 'chkCintNO2', 'T', 'differenza minima di pressione: ? Pa', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 38, 15, 'chkCintSI', 'T', '', '', '', 400, 0, 'C', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 39, 15, 'chkCintSI1', 'T', 'Condensazione interstiziale: massima ? g/m²', '', '', 4400, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 40, 15, 'chkCintSI2', 'T', 'la condensa ? evapora completamente entro settembre', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 41, 16, 'chkCsup', 'T', '', '', '', 400, 0, 'C', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 42, 16, 'chkCsup1', 'T', 'Assenza di rischio di condensazione superficiale', '', '', 4400, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 43, 16, 'chkCsup2', 'T', 'differenza minima di pressione in superficie: ? Pa', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptOpachiFine', 44, 17, 'Esito', 'T', '', '', '', 0, 0, 'L', 'B', 0, '');

-- Module 2.
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 1, 1, '', 'T', 'MODULO 2 - STRATI (UNI EN ISO 6946), SEZIONE E CARATTERISTICHE TERMICHE DINAMICHE (UNI EN ISO 13786)', '', '', 0, 0, 'L', 'BTN', 0, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 2, 2, '', 'T', 'Struttura:', '', '', 1300, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 3, 2, '', 'T', '', 'CodStr', '', 900, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 4, 2, '', 'T', 'Descrizione:', '', '', 1500, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 5, 2, '', 'T', '', 'Descr', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 6, 3, '', 'T', '', '', '', 4200, 0, 'L', 'BG', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 7, 3, '', 'T', 'Potenza', '', '', 1800, 0, 'C', 'BG', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 8, 3, '', 'T', 'Energia', '', '', 1800, 0, 'C', 'BG', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 9, 4, '', 'T', 'Resistenza superficiale esterna [m²K/W]', '', '', 4200, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 10, 4, 'ResTermSupEstPOT', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 11, 4, 'ResTermSupEstCCR', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 12, 5, '', 'T', 'Resistenza superficiale interna [m²K/W]', '', '', 4200, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 13, 5, 'ResTermSupIntPOT', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 14, 5, 'ResTermSupIntCCR', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 15, 6, 'VentoVis1', 'T', 'Vento', '', '', 4200, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 16, 6, 'VentoP', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 17, 6, 'VentoE', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 18, 6, 'VentoVis2', 'T', 'm/s', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 19, 7, '', 'T', 'Maggiorazione delle conduttività (isolanti / non isolanti):', '', '', 6000, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod2Iniz', 20, 7, 'MaggIsol', 'T', '', '', '', 0, 0, 'L', '', 0, '');

INSERT INTO RptColonne VALUES ('grdMod2', 1, 'Strato', 'N.', '', '', 500, 'C');
INSERT INTO RptColonne VALUES ('grdMod2', 2, 'Descr', 'Descrizione', 'Descr', '', 0, 'L');
INSERT INTO RptColonne VALUES ('grdMod2', 3, 'Spessore', 's [mm]', '', '', 750, 'R');
INSERT INTO RptColonne VALUES ('grdMod2', 4, 'Maggiorazione', 'Magg. [%]', '', '', 750, 'R');
INSERT INTO RptColonne VALUES ('grdMod2', 5, 'Permeanza50', 'µ', '', '', 850, 'R');
INSERT INTO RptColonne VALUES ('grdMod2', 6, 'Conduttivita', 'λ [W/mK]', '', '', 1000, 'R');
INSERT INTO RptColonne VALUES ('grdMod2', 7, 'ResTermPot', 'R potenza [m²K/W]', '', '', 1150, 'R');
INSERT INTO RptColonne VALUES ('grdMod2', 8, 'ConduttivitaCCR', 'λ energia [W/mK]', '', '', 1100, 'R');
INSERT INTO RptColonne VALUES ('grdMod2', 9, 'ResTermCCR', 'R energia [m²K/W]', '', '', 1150, 'R');

INSERT INTO RptCampi VALUES ('rptMod2Fine', 1, 1, 'Strati', 'P', '', '', '', 5200, 3600, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 2, 2, '', 'T', '', '', '', 4200, 0, 'L', 'BG', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 3, 2, '', 'T', 'Potenza', '', '', 1800, 0, 'C', 'BG', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 4, 2, '', 'T', 'Energia', '', '', 1800, 0, 'C', 'BG', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 5, 3, '', 'T', 'Resistenza termica totale R [m²K/W]', '', '', 4200, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 6, 3, 'Rpot', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 7, 3, 'Rene', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 8, 4, '', 'T', 'Trasmittanza termica U [W/m²K]', '', '', 4200, 0, 'L', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 9, 4, 'Upot', 'T', '', '', '', 1800, 0, 'R', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 10, 4, 'Uene', 'T', '', '', '', 1800, 0, 'R', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 11, 5, '', 'T', 'Trasmittanza termica periodica YIE [W/m²K]', '', '', 4200, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 12, 5, 'Uperiod', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 13, 6, '', 'T', 'Fattore di attenuazione', '', '', 4200, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 14, 6, 'fAttenua', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 15, 7, '', 'T', 'Sfasamento dell''onda termica [h]', '', '', 4200, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod2Fine', 16, 7, 'SfasamOnda', 'T', '', '', '', 1800, 0, 'R', '', 1, '');

-- Module 3.
INSERT INTO RptCampi VALUES ('rptMod3', 1, 1, '', 'T', 'MODULO 3 - CONDIZIONI AMBIENTALI E RISULTATI GENERALI DELLA VERIFICA TERMOIGROMETRICA', '', '', 0, 0, 'L', 'BTN', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 2, 2, '', 'T', 'Struttura:', '', '', 1300, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 3, 2, '', 'T', '', 'CodStr', '', 900, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 4, 2, '', 'T', 'Descrizione:', '', '', 1500, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 5, 2, '', 'T', '', 'Descr', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 6, 3, '', 'T', 'Condizioni al contorno esterne', '', '', 0, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 7, 4, 'TURVar', 'T', '', '', '', 400, 0, 'C', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 8, 4, '', 'T', 'Temperatura e umidità relativa medie mensili', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 9, 5, 'TURAnnuale', 'T', '', '', '', 400, 0, 'C', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 10, 5, '', 'T', 'Temperatura media annua, aria satura', '', '', 4600, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 11, 5, 'TMedia', 'T', 'T = ? °C', '', '', 2200, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 12, 5, 'UMedia', 'T', 'UR = ? %', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 13, 6, 'TURFisse', 'T', '', '', '', 400, 0, 'C', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 14, 6, '', 'T', 'Temperatura e umidità relativa fisse', '', '', 4600, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 15, 6, 'TFissa', 'T', 'T = ? °C', '', '', 2200, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 16, 6, 'UFissa', 'T', 'UR = ? %', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 17, 7, '', 'T', 'Condizioni al contorno interne', '', '', 0, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 18, 8, 'UmidInt1', 'T', '', '', '', 400, 0, 'C', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 19, 8, '', 'T', 'Classe di concentrazione del vapore', '', '', 4600, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 20, 8, 'DatiUmidInt1', 'T', '', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 21, 9, 'UmidInt2', 'T', '', '', '', 400, 0, 'C', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 22, 9, '', 'T', 'Produzione di vapore, ricambio d''aria costante', '', '', 4600, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 23, 9, 'DatiUmidInt2', 'T', '', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 24, 10, 'UmidInt3', 'T', '', '', '', 400, 0, 'C', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 25, 10, '', 'T', 'Umidità relativa interna costante', '', '', 4600, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 26, 10, 'DatiUmidInt3', 'T', '', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 27, 11, 'UmidInt4', 'T', '', '', '', 400, 0, 'C', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 28, 11, '', 'T', 'Produzione di vapore, ricambio variabile con la temperatura esterna', '', '', 4600, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 29, 11, 'DatiUmidInt4', 'T', '', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 30, 12, '', 'T', 'Permeanza [10¹² kg/sm²Pa]', '', '', 3000, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 31, 12, 'Permeanza', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 32, 12, '', 'T', 'Rsi / Rse [m²K/W]', '', '', 2400, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 33, 12, 'RSIRSE', 'T', '', '', '', 0, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 34, 13, '', 'T', 'Verifica della condensazione superficiale', '', '', 0, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 35, 14, '', 'T', 'Umidità relativa superficiale ammessa', '', '', 3800, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 36, 14, 'RUsup', 'T', '', '', '', 1400, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 37, 14, '', 'T', 'Mese critico', '', '', 2600, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 38, 14, 'MeseCritico', 'T', '', '', '', 0, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 39, 15, '', 'T', 'Fattore di temperatura fRsi,max', '', '', 3800, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 40, 15, 'FmaxRsi', 'T', '', '', '', 1400, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 41, 15, '', 'T', 'Fattore della struttura fRsi', '', '', 2600, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 42, 15, 'FRsi', 'T', '', '', '', 0, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptMod3', 43, 16, '', 'T', 'Verifica condensazione superficiale:', '', '', 5200, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 44, 16, 'PosNeg', 'T', '', '', '', 0, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 45, 17, '', 'T', 'Verifica della condensazione interstiziale', '', '', 0, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 46, 18, 'LblMaxCond', 'T', 'Mese di massima condensa accumulata', '', '', 3800, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 47, 18, 'MeseMaxCond', 'T', '', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 48, 19, 'LblCondAmm', 'T', 'Condensa ammissibile', '', '', 3800, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 49, 19, 'CondAmm', 'T', '', '', '', 1400, 0, 'R', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 50, 19, 'UmCondAmm', 'T', 'g/m²', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 51, 20, 'LblCondMax', 'T', 'Condensa massima accumulata', '', '', 3800, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 52, 20, 'CondMax', 'T', '', '', '', 1400, 0, 'R', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 53, 20, 'UmCondMax', 'T', 'g/m²', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 54, 21, 'LblEvap', 'T', 'Evaporazione entro settembre', '', '', 3800, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 55, 21, 'Evaporazione', 'T', '', '', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 56, 22, '', 'T', 'Verifica condensazione interstiziale:', '', '', 5200, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 57, 22, 'Rischio', 'T', '', '', '', 0, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod3', 58, 23, 'Strati', 'P', '', '', '', 9000, 4800, 'C', '', 0, '');

-- Module 4.
INSERT INTO RptCampi VALUES ('rptMod4Iniz', 1, 1, '', 'T', 'MODULO 4 - RISULTATI MENSILI DELLA VERIFICA DI UMIDITÀ SUPERFICIALE E DELLA CONDENSA INTERSTIZIALE', '', '', 0, 0, 'L', 'BTN', 0, '');
INSERT INTO RptCampi VALUES ('rptMod4Iniz', 2, 2, '', 'T', 'Struttura:', '', '', 1300, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod4Iniz', 3, 2, '', 'T', '', 'CodStr', '', 900, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod4Iniz', 4, 2, '', 'T', 'Descrizione:', '', '', 1500, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod4Iniz', 5, 2, '', 'T', '', 'Descr', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptMod4Iniz', 6, 3, '', 'T', 'Verifica dell''umidità superficiale; eccesso di pressione interna:', '', '', 6000, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod4Iniz', 7, 3, 'Etichetta', 'T', 'p', '', '', 0, 0, 'L', 'B', 0, '');

INSERT INTO RptColonne VALUES ('grdMod4a', 1, 'Mese', 'Mese', '', '', 1100, 'L');
INSERT INTO RptColonne VALUES ('grdMod4a', 2, 'Te', 'θe [°C]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4a', 3, 'Fe', 'φe', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4a', 4, 'Pe', 'pe [Pa]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4a', 5, 'dP', 'Δp [Pa]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4a', 6, 'Pi', 'pi [Pa]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4a', 7, 'Ti', 'θi [°C]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4a', 8, 'Fi', 'φi', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4a', 9, 'Psat', 'psat,min [Pa]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4a', 10, 'Tmin', 'θsi,min [°C]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4a', 11, 'fRsi', 'fRsi,min', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4a', 12, 'n', 'n [1/h]', '', '', 1100, 'R');

INSERT INTO RptCampi VALUES ('rptMod4Meta', 1, 1, '', 'T', 'Verifica della condensa interstiziale (UNI EN ISO 13788, metodo di Glaser)', '', '', 0, 0, 'L', 'B', 0, '');

INSERT INTO RptColonne VALUES ('grdMod4b', 1, 'Mese', 'Mese', '', '', 1100, 'L');
INSERT INTO RptColonne VALUES ('grdMod4b', 2, 'Te', 'θe [°C]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4b', 3, 'Ti', 'θi [°C]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4b', 4, 'Pe', 'pe [Pa]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4b', 5, 'Pi', 'pi [Pa]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4b', 6, 'Gc', 'gc [g/m²]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4b', 7, 'Ma', 'Ma [g/m²]', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod4b', 8, 'Periodi', 'Periodi', '', '', 800, 'C');
INSERT INTO RptColonne VALUES ('grdMod4b', 9, 'Stato', 'Stato', '', '', 1400, 'L');

INSERT INTO RptCampi VALUES ('rptMod4Fine', 1, 1, 'Grafico', 'P', '', '', '', 9000, 4200, 'C', '', 0, '');

-- Module 5.
INSERT INTO RptCampi VALUES ('rptMod5Iniz', 1, 1, '', 'T', 'MODULO 5 - VALORI MENSILI DELLA PRESSIONE PARZIALE, DELLA PRESSIONE DI SATURAZIONE E DELLE TEMPERATURE', '', '', 0, 0, 'L', 'BTN', 0, '');
INSERT INTO RptCampi VALUES ('rptMod5Iniz', 2, 2, '', 'T', 'Struttura:', '', '', 1300, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod5Iniz', 3, 2, '', 'T', '', 'CodStr', '', 900, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod5Iniz', 4, 2, '', 'T', 'Descrizione:', '', '', 1500, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptMod5Iniz', 5, 2, '', 'T', '', 'Descr', '', 0, 0, 'L', '', 0, '');

INSERT INTO RptCampi VALUES ('grdMod5', 1, 1, 'Titolo', 'T', '', '', '', 0, 0, 'L', 'B', 0, '');
INSERT INTO RptColonne VALUES ('grdMod5', 1, 'Strato', 'Posizione', '', '', 900, 'C');
INSERT INTO RptColonne VALUES ('grdMod5', 2, 'M00', 'Ott', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod5', 3, 'M01', 'Nov', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod5', 4, 'M02', 'Dic', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod5', 5, 'M03', 'Gen', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod5', 6, 'M04', 'Feb', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod5', 7, 'M05', 'Mar', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod5', 8, 'M06', 'Apr', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod5', 9, 'M07', 'Mag', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod5', 10, 'M08', 'Giu', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod5', 11, 'M09', 'Lug', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod5', 12, 'M10', 'Ago', '', '', 0, 'R');
INSERT INTO RptColonne VALUES ('grdMod5', 13, 'M11', 'Set', '', '', 0, 'R');

INSERT INTO RptCampi VALUES ('rptMod5DopoGrd', 1, 1, '', 'T', '', '', '', 0, 0, 'L', 'S', 0, '');

-- Modules 6 and 7: twelve monthly graphs, three on a line.
INSERT INTO RptCampi VALUES ('rptGraph', 1, 1, 'Title', 'T', '', '', '', 0, 0, 'L', 'BTN', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 2, 2, 'Model', 'T', 'Mod.', '', '', 1300, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 3, 2, '', 'T', '', 'CodStr', '', 900, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 4, 2, '', 'T', '', 'Descr', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 5, 3, '0', 'P', '', '', '', 3450, 2700, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 6, 3, '1', 'P', '', '', '', 3450, 2700, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 7, 3, '2', 'P', '', '', '', 3450, 2700, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 8, 4, '3', 'P', '', '', '', 3450, 2700, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 9, 4, '4', 'P', '', '', '', 3450, 2700, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 10, 4, '5', 'P', '', '', '', 3450, 2700, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 11, 5, '6', 'P', '', '', '', 3450, 2700, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 12, 5, '7', 'P', '', '', '', 3450, 2700, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 13, 5, '8', 'P', '', '', '', 3450, 2700, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 14, 6, '9', 'P', '', '', '', 3450, 2700, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 15, 6, '10', 'P', '', '', '', 3450, 2700, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('rptGraph', 16, 6, '11', 'P', '', '', '', 3450, 2700, 'C', '', 0, '');

-- Module 8.
INSERT INTO RptCampi VALUES ('rptControTerra', 1, 1, '', 'T', 'MODULO 8 - DATI STRUTTURE CONTROTERRA (UNI EN ISO 13370)', '', '', 0, 0, 'L', 'BTN', 0, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 2, 2, '', 'T', 'Struttura:', '', '', 1300, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 3, 2, '', 'T', '', 'CodStr', '', 900, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 4, 2, '', 'T', 'Descrizione:', '', '', 1500, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 5, 2, '', 'T', '', 'Descr', '', 0, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 6, 3, 'Title', 'T', '', '', '', 0, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 7, 4, 'C1', 'T', '', '', '', 5400, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 8, 4, 'U1', 'T', '', '', '', 1200, 0, 'C', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 9, 4, 'V1', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 10, 5, 'C2', 'T', '', '', '', 5400, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 11, 5, 'U2', 'T', '', '', '', 1200, 0, 'C', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 12, 5, 'V2', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 13, 6, 'C3', 'T', '', '', '', 5400, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 14, 6, 'U3', 'T', '', '', '', 1200, 0, 'C', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 15, 6, 'V3', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 16, 7, 'C4', 'T', '', '', '', 5400, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 17, 7, 'U4', 'T', '', '', '', 1200, 0, 'C', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 18, 7, 'V4', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 19, 8, 'C5', 'T', '', '', '', 5400, 0, 'L', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 20, 8, 'U5', 'T', '', '', '', 1200, 0, 'C', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 21, 8, 'V5', 'T', '', '', '', 1800, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 22, 9, '', 'T', 'Trasmittanza equivalente verso il terreno (energia)', '', '', 5400, 0, 'L', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 23, 9, '', 'T', 'W/m²K', '', '', 1200, 0, 'C', 'B', 1, '');
INSERT INTO RptCampi VALUES ('rptControTerra', 24, 9, 'Ueq', 'T', '', '', '', 1800, 0, 'R', 'B', 1, '');
