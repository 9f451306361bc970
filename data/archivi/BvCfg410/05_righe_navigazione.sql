-- Navigation rows of the job window: the tree under "-Root", the lists of the envelope
-- nodes, the commands of those nodes and of the left bar "MenuBar", and the layout "Lista".
--
-- Only what the program's own documents name is delivered here. Sources:
--  [J] job window: left-bar keys and the nodes they open, the popup entries of the
--      Componenti, Edificio and Locali buttons, the preview of the structure lists (their
--      columns "TipoStr" and "Codice"), the icon of the list column "VTI" by "ChkVTI";
--  [A] left-bar availability of the general-data page: eleven buttons, positions 0 to 10
--      (1, 3, 5 power; 2 summer power or winter energy; 4 plans program Bv420; 6 rooms
--      and building; 7 and 9 winter energy; 8 regional rule; 10 certification program
--      Bv470): the left-bar keys in key order give exactly this sequence;
--  [C] command dispatch: the command keys of each node, the key fields of the deletions
--      (StrOpache.Codice, Ponti_T.P_T, Ombre.ID, igDatiPiano.ID_Piano), the structure
--      number "NumStr" as the second sub-item of the structure lists, the column
--      "ID_Piano" of the plan list;
--  [D] document: node kinds, "NormeLoc" as the form key of the regional windows, the
--      node "8-Stampe" under "-Root", the layout "Lista" of nodes without a layout;
--  [G] generated layouts of the program: a column's caption is its field name; the floors'
--      columns take the captions of the floor editor ("Codice", "Piano", "Descrizione"), the
--      bridges' number "P_T" the caption "Codice" of the other lists' numbers.
-- Captions reuse the words of the keys or the captions the program shows for the same
-- thing (popup entries, item toolbar, print menu); the icon keys are set in 80_icone.sql.
-- The nodes that only start the
-- calculation program ("3.6-Serramenti", "3.9-LocaliNR", "4.2.2-Prospetti",
-- "4.2.4-Volumi", "4.6.2-LocaliRisc", "4.6.4-Zone", "5-Rendimenti") have no known content
-- and are not delivered. The commands of "2-DatiClima" are in 50_liste_sito.sql.

-- ---- Nodes ---------------------------------------------------------------------------
INSERT INTO Node (Node, ObjType, ObjName, Caption, GridType, ObjIcon, Type, UserLevel) VALUES
  ('-Root', '', NULL, 'Lavoro', NULL, NULL, 0, NULL),                 -- [D] root; [J] "Nuovo lavoro"
  ('3-Componenti', '', NULL, 'Componenti', NULL, NULL, 0, NULL),      -- [D][J] menu of the envelope nodes
  ('3.2.2-Pareti', 'Grid', 'Pareti', 'Muri', 'D', NULL, 0, NULL),     -- [J] popup "&Muri"
  ('3.2.4-Pavimenti', 'Grid', 'Pavimenti', 'Pavimenti', 'D', NULL, 0, NULL), -- [J] popup "&Pavimenti"
  ('3.2.6-Soffitti', 'Grid', 'Soffitti', 'Soffitti', 'D', NULL, 0, NULL),    -- [J] popup "&Soffitti"
  ('3.4-PontiTer', 'Grid', 'PontiTer', 'Ponti termici', 'D', NULL, 0, NULL), -- [J] popup "Ponti &termici"
  ('3.8-Ombreggiamenti', 'Grid', 'Ombreggiamenti', 'Ombreggiamenti', 'D', NULL, 0, NULL), -- [J]
  ('3.9-Grafico', 'Grid', 'Grafico', 'Grafico', 'D', NULL, 0, NULL),  -- [J] left-bar "4-420"; [C] plans
  ('6-480', 'Form', 'NormeLoc', 'Bv480', NULL, NULL, 0, NULL),        -- [J] node "6-480"; [A] position 8 (regional rule); [D] "NormeLoc"
  ('8-Stampe', '', NULL, 'Stampe', NULL, NULL, 0, NULL);              -- [D] node "8-Stampe" under "-Root"

INSERT INTO Tree (Parent, Node) VALUES
  ('-Root', '3-Componenti'),
  ('-Root', '6-480'),
  ('-Root', '8-Stampe'),
  ('3-Componenti', '3.2.2-Pareti'),
  ('3-Componenti', '3.2.4-Pavimenti'),
  ('3-Componenti', '3.2.6-Soffitti'),
  ('3-Componenti', '3.4-PontiTer'),
  ('3-Componenti', '3.8-Ombreggiamenti'),
  ('3-Componenti', '3.9-Grafico');

-- ---- Lists ----------------------------------------------------------------------------
-- Structures of one kind ("M" walls, "P" floors, "S" ceilings), keyed by Codice; "NumStr"
-- is the second sub-item [C]; "VTI" shows the verification icon by "ChkVTI" [J], with the
-- hidden column "MotivoVTI" [G], why a check asked was not judged.
INSERT INTO Grid (Grid, Source, "Order", Node, Connect, GridKeys) VALUES
  ('Pareti', '(SELECT * FROM StrOpache WHERE TipoStr = ''M'') AS S', 'NumStr', '3.2.2-Pareti', NULL, 1),
  ('Pavimenti', '(SELECT * FROM StrOpache WHERE TipoStr = ''P'') AS S', 'NumStr', '3.2.4-Pavimenti', NULL, 1),
  ('Soffitti', '(SELECT * FROM StrOpache WHERE TipoStr = ''S'') AS S', 'NumStr', '3.2.6-Soffitti', NULL, 1),
  ('PontiTer', 'Ponti_T', 'P_T', '3.4-PontiTer', NULL, 1),
  ('Ombreggiamenti', 'Ombre', 'ID', '3.8-Ombreggiamenti', NULL, 1),
  -- the floor editor takes the first row for the highest floor and the last for the lowest
  ('Grafico', 'igDatiPiano', 'PIANO DESC, ID_Piano', '3.9-Grafico', NULL, 1);

-- Columns [G]: (grid, position, grid, field, format, width, visible, caption, type, -, -, -, -).
INSERT INTO GridCols VALUES
  ('Lista', 10, 'Lista', 'Caption', NULL, 40, 1, 'Elemento', 'T', NULL, NULL, NULL, NULL),
  ('Pareti', 10, 'Pareti', 'Codice', NULL, 8, 1, 'Codice', 'N', NULL, NULL, NULL, NULL),
  ('Pareti', 20, 'Pareti', 'TipoStr', NULL, 6, 1, 'Tipo', 'T', NULL, NULL, NULL, NULL),
  ('Pareti', 30, 'Pareti', 'NumStr', NULL, 6, 1, 'Numero', 'N', NULL, NULL, NULL, NULL),
  ('Pareti', 40, 'Pareti', 'Descr', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('Pareti', 50, 'Pareti', ''''' AS VTI', NULL, 4, 1, 'VTI', 'T', NULL, NULL, NULL, NULL),
  ('Pareti', 60, 'Pareti', 'ChkVTI', NULL, 8, 0, 'ChkVTI', 'N', NULL, NULL, NULL, NULL),
  ('Pareti', 62, 'Pareti', 'MotivoVTI', NULL, 30, 0, 'MotivoVTI', 'T', NULL, NULL, NULL, NULL),
  ('Pareti', 70, 'Pareti', 'Upotenza', '0.000', 10, 1, 'U [W/m²K]', 'N', NULL, NULL, NULL, NULL),
  ('Pavimenti', 10, 'Pavimenti', 'Codice', NULL, 8, 1, 'Codice', 'N', NULL, NULL, NULL, NULL),
  ('Pavimenti', 20, 'Pavimenti', 'TipoStr', NULL, 6, 1, 'Tipo', 'T', NULL, NULL, NULL, NULL),
  ('Pavimenti', 30, 'Pavimenti', 'NumStr', NULL, 6, 1, 'Numero', 'N', NULL, NULL, NULL, NULL),
  ('Pavimenti', 40, 'Pavimenti', 'Descr', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('Pavimenti', 50, 'Pavimenti', ''''' AS VTI', NULL, 4, 1, 'VTI', 'T', NULL, NULL, NULL, NULL),
  ('Pavimenti', 60, 'Pavimenti', 'ChkVTI', NULL, 8, 0, 'ChkVTI', 'N', NULL, NULL, NULL, NULL),
  ('Pavimenti', 62, 'Pavimenti', 'MotivoVTI', NULL, 30, 0, 'MotivoVTI', 'T', NULL, NULL, NULL, NULL),
  ('Pavimenti', 70, 'Pavimenti', 'Upotenza', '0.000', 10, 1, 'U [W/m²K]', 'N', NULL, NULL, NULL, NULL),
  ('Soffitti', 10, 'Soffitti', 'Codice', NULL, 8, 1, 'Codice', 'N', NULL, NULL, NULL, NULL),
  ('Soffitti', 20, 'Soffitti', 'TipoStr', NULL, 6, 1, 'Tipo', 'T', NULL, NULL, NULL, NULL),
  ('Soffitti', 30, 'Soffitti', 'NumStr', NULL, 6, 1, 'Numero', 'N', NULL, NULL, NULL, NULL),
  ('Soffitti', 40, 'Soffitti', 'Descr', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('Soffitti', 50, 'Soffitti', ''''' AS VTI', NULL, 4, 1, 'VTI', 'T', NULL, NULL, NULL, NULL),
  ('Soffitti', 60, 'Soffitti', 'ChkVTI', NULL, 8, 0, 'ChkVTI', 'N', NULL, NULL, NULL, NULL),
  ('Soffitti', 62, 'Soffitti', 'MotivoVTI', NULL, 30, 0, 'MotivoVTI', 'T', NULL, NULL, NULL, NULL),
  ('Soffitti', 70, 'Soffitti', 'Upotenza', '0.000', 10, 1, 'U [W/m²K]', 'N', NULL, NULL, NULL, NULL),
  ('PontiTer', 10, 'PontiTer', 'P_T', NULL, 8, 1, 'Codice', 'N', NULL, NULL, NULL, NULL),
  ('PontiTer', 20, 'PontiTer', 'Descrizione', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('Ombreggiamenti', 10, 'Ombreggiamenti', 'ID', NULL, 8, 1, 'ID', 'N', NULL, NULL, NULL, NULL),
  ('Ombreggiamenti', 20, 'Ombreggiamenti', 'Descrizione', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('Grafico', 10, 'Grafico', 'ID_Piano', NULL, 8, 1, 'Codice', 'N', NULL, NULL, NULL, NULL),
  ('Grafico', 20, 'Grafico', 'PIANO', NULL, 8, 1, 'Piano', 'N', NULL, NULL, NULL, NULL),
  ('Grafico', 30, 'Grafico', 'DESCRIZIONE', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  -- Lookup lists of the floor editor [G]: the shading of the roof ("Ombre"), the thermal
  -- bridges ("StruttPT", code "Z" + P_T) and the ceiling or floor structures ("StruttAll",
  -- code TipoStr + NumStr, thickness SP in m); the first column is the code.
  ('Ombre', 10, 'Ombre', 'ID', NULL, 8, 1, 'ID', 'N', NULL, NULL, NULL, NULL),
  ('Ombre', 20, 'Ombre', 'Descrizione', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('StruttPT', 10, 'StruttPT', 'Codice', NULL, 8, 1, 'Codice', 'T', NULL, NULL, NULL, NULL),
  ('StruttPT', 20, 'StruttPT', 'Descrizione', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('StruttAll', 10, 'StruttAll', 'Codice', NULL, 8, 1, 'Codice', 'T', NULL, NULL, NULL, NULL),
  ('StruttAll', 20, 'StruttAll', 'Descr', NULL, 30, 1, 'Descr', 'T', NULL, NULL, NULL, NULL),
  ('StruttAll', 30, 'StruttAll', 'SP', '0.00', 8, 1, 'SP', 'N', NULL, NULL, NULL, NULL);

-- ---- Commands ---------------------------------------------------------------------------
-- Enable: 0 always, 1 exactly one row selected, 9 at least one. "Default" 1 marks the
-- command of a double click. Captions: "Nuovo" as the item toolbar's "New"; "Inserisci"
-- for the floor inserted at the selected floor's number; "Modifica" and "Elimina" after the
-- operation "OpModifica" and the deletions;
-- the others reuse the words of their keys [C].
INSERT INTO NodeCmd (Node, Cmd, "Order", Caption, Enable, Visible, Icon, "Default", UserLevel, BarData) VALUES
  ('3.2.2-Pareti', 'NewWall', 10, 'Nuovo', 0, 1, NULL, 0, NULL, NULL),
  ('3.2.2-Pareti', 'UpdWall', 20, 'Modifica', 1, 1, NULL, 1, NULL, NULL),
  ('3.2.2-Pareti', 'DelWall', 30, 'Elimina', 9, 1, NULL, 0, NULL, NULL),
  ('3.2.2-Pareti', 'OthWall', 40, 'Altro lavoro', 0, 1, NULL, 0, NULL, NULL),
  ('3.2.4-Pavimenti', 'NewFloor', 10, 'Nuovo', 0, 1, NULL, 0, NULL, NULL),
  ('3.2.4-Pavimenti', 'UpdFloor', 20, 'Modifica', 1, 1, NULL, 1, NULL, NULL),
  ('3.2.4-Pavimenti', 'DelFloor', 30, 'Elimina', 9, 1, NULL, 0, NULL, NULL),
  ('3.2.4-Pavimenti', 'Ceiling', 40, 'Soffitti', 0, 1, NULL, 0, NULL, NULL),
  ('3.2.6-Soffitti', 'NewCeil', 10, 'Nuovo', 0, 1, NULL, 0, NULL, NULL),
  ('3.2.6-Soffitti', 'UpdCeil', 20, 'Modifica', 1, 1, NULL, 1, NULL, NULL),
  ('3.2.6-Soffitti', 'DelCeil', 30, 'Elimina', 9, 1, NULL, 0, NULL, NULL),
  ('3.2.6-Soffitti', 'Floor', 40, 'Pavimenti', 0, 1, NULL, 0, NULL, NULL),
  ('3.4-PontiTer', 'NewPonte', 10, 'Nuovo', 0, 1, NULL, 0, NULL, NULL),
  ('3.4-PontiTer', 'UpdPonte', 20, 'Modifica', 1, 1, NULL, 1, NULL, NULL),
  ('3.4-PontiTer', 'DelPonte', 30, 'Elimina', 9, 1, NULL, 0, NULL, NULL),
  ('3.8-Ombreggiamenti', 'NewOmbra', 10, 'Nuovo', 0, 1, NULL, 0, NULL, NULL),
  ('3.8-Ombreggiamenti', 'UpdOmbra', 20, 'Modifica', 1, 1, NULL, 1, NULL, NULL),
  ('3.8-Ombreggiamenti', 'DelOmbra', 30, 'Elimina', 9, 1, NULL, 0, NULL, NULL),
  ('3.9-Grafico', 'DefPiani', 10, 'Piani', 0, 1, NULL, 0, NULL, NULL),
  ('3.9-Grafico', 'NewPiano', 20, 'Nuovo', 0, 1, NULL, 0, NULL, NULL),
  ('3.9-Grafico', 'InsPiano', 30, 'Inserisci', 1, 1, NULL, 0, NULL, NULL),
  ('3.9-Grafico', 'UpdPiano', 40, 'Modifica', 1, 1, NULL, 1, NULL, NULL),
  ('3.9-Grafico', 'DelPiano', 50, 'Elimina', 9, 1, NULL, 0, NULL, NULL),
  ('3.9-Grafico', 'BV420', 60, 'Bv420', 1, 1, NULL, 0, NULL, NULL),
  ('3.9-Grafico', 'Import', 70, 'Import', 0, 1, NULL, 0, NULL, NULL),
  -- The left bar [J][A]: positions 0 to 10 in this order.
  ('MenuBar', '-Root', 0, 'Lavoro', 0, 1, NULL, 0, NULL, NULL),
  ('MenuBar', '3-Componenti', 1, 'Componenti', 0, 1, NULL, 0, NULL, NULL),
  ('MenuBar', '3.8-Ombreggiamenti', 2, 'Ombreggiamenti', 0, 1, NULL, 0, NULL, NULL),
  ('MenuBar', '3.9-LocaliNR', 3, 'Locali NR', 0, 1, NULL, 0, NULL, NULL),
  ('MenuBar', '4-420', 4, 'Bv420', 0, 1, NULL, 0, NULL, NULL),
  ('MenuBar', '4.2-Edificio', 5, 'Edificio', 0, 1, NULL, 0, NULL, NULL),
  ('MenuBar', '4.6-Locali', 6, 'Locali', 0, 1, NULL, 0, NULL, NULL),
  ('MenuBar', '5-Rendimenti', 7, 'Rendimenti', 0, 1, NULL, 0, NULL, NULL),
  ('MenuBar', '6-480', 8, 'Bv480', 0, 1, NULL, 0, NULL, NULL),
  ('MenuBar', '7-410RT', 9, 'Relazione Tecnica', 0, 1, NULL, 0, NULL, NULL),
  ('MenuBar', '8-470', 10, 'Bv470', 0, 1, NULL, 0, NULL, NULL);
