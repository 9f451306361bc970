-- Configuration archive BvCfg410.dat: navigation tree, lists, grids and commands of the
-- job window. Read-only for the programs. Columns read by position keep their position:
-- Tree.Node is the second column; NodeCmd holds Node, Cmd, Order, Caption, Enable,
-- Visible, Icon, Default, UserLevel, BarData in this order.

-- One row per navigation node.
CREATE TABLE Node (
  Node TEXT(255) COLLATE NOCASE NOT NULL,  -- node key; a menu node lists its children in key order
  ObjType TEXT(20) COLLATE NOCASE,         -- "Tab", "" (menu), "Tree", "Grid", "EditGrd", "Form"
  ObjName TEXT(255) COLLATE NOCASE,        -- tab number, form key, or list/grid layout name
  Caption TEXT(255) COLLATE NOCASE,
  GridType TEXT(1) COLLATE NOCASE,         -- "I", "S", "L", "D"
  ObjIcon TEXT(255) COLLATE NOCASE,
  Type SMALLINT,                           -- 1: the child that stands for one row of the parent's list
  UserLevel TEXT(10) COLLATE NOCASE        -- first character's code is a bit mask; empty = every level
);
CREATE UNIQUE INDEX Node_Chiave ON Node (Node);

-- One row per parent-child link.
CREATE TABLE Tree (
  Parent TEXT(255) COLLATE NOCASE NOT NULL,
  Node TEXT(255) COLLATE NOCASE NOT NULL
);
CREATE UNIQUE INDEX Tree_Chiave ON Tree (Parent, Node);

-- One row per list or grid definition, joined by Node.ObjName = Grid.Grid.
CREATE TABLE Grid (
  Grid TEXT(255) COLLATE NOCASE NOT NULL,  -- layout name
  Source LONGTEXT COLLATE NOCASE,          -- SQL text that selects the rows
  "Order" TEXT(255) COLLATE NOCASE,        -- ORDER BY expression; empty = none
  Node TEXT(255) COLLATE NOCASE,           -- list node
  Connect SMALLINT,                        -- Null job database, 1 climate archive, 2 user library
  GridKeys SMALLINT                        -- leading fields forming the item key (Null reads 0)
);
CREATE UNIQUE INDEX Grid_Chiave ON Grid (Grid);

-- Commands of a node (at most 20 offered per node).
CREATE TABLE NodeCmd (
  Node TEXT(255) COLLATE NOCASE NOT NULL,
  Cmd TEXT(50) COLLATE NOCASE NOT NULL,    -- command key handed to OnFunction
  "Order" SMALLINT,                        -- menu order
  Caption TEXT(255) COLLATE NOCASE,
  Enable SMALLINT,                         -- 0 always, 1 exactly one row selected, 9 at least one
  Visible SMALLINT,                        -- 1 offered
  Icon TEXT(255) COLLATE NOCASE,           -- bar image key; disabled image = Icon & "-D"
  "Default" SMALLINT,                      -- 1 the node's default command
  UserLevel TEXT(10) COLLATE NOCASE,
  BarData INTEGER
);
CREATE INDEX NodeCmd_Ind1 ON NodeCmd (Node, "Order");

-- Column definitions of the list and grid layouts: 13 columns, written by position
-- (grid name, position 10, 20 ..., grid name, field name, format, width, visible,
-- caption, "T" text / "N" number, then four further attributes).
CREATE TABLE GridCols (
  Grid TEXT(255) COLLATE NOCASE NOT NULL,
  Pos SMALLINT NOT NULL,
  Layout TEXT(255) COLLATE NOCASE,
  Campo TEXT(255) COLLATE NOCASE,
  Formato TEXT(50) COLLATE NOCASE,
  Larghezza SMALLINT,
  Visibile SMALLINT,
  Caption TEXT(255) COLLATE NOCASE,
  Tipo TEXT(1) COLLATE NOCASE,
  Attr1 TEXT(255) COLLATE NOCASE,
  Attr2 TEXT(255) COLLATE NOCASE,
  Attr3 TEXT(255) COLLATE NOCASE,
  Attr4 TEXT(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX GridCols_Chiave ON GridCols (Grid, Pos);

-- Pick lists of the lookup fields: Tipo is the list, lists are read in Codice order.
-- Valore holds numbers (gradients, factors) and, for "Trasm", the letters of the element
-- kinds a code applies to: a text column holds both.
CREATE TABLE ComboItem (
  Tipo TEXT(20) COLLATE NOCASE NOT NULL,
  Codice TEXT(50) COLLATE NOCASE NOT NULL,
  Descrizione TEXT(255) COLLATE NOCASE,
  Valore TEXT(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX ComboItem_Chiave ON ComboItem (Tipo, Codice);
