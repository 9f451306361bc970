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

-- One row per list or grid definition, joined by Node.ObjName = Grid.Grid. A node's query
-- is "SELECT " + the fields of the layout's GridCols rows (in Pos order) + " FROM " +
-- Source + the node filter (" WHERE (...)", see NodeFilter) + " ORDER BY " + Order. Source
-- is therefore the text after FROM: a table, a join, or a parenthesised subquery with an
-- alias; it holds no WHERE, GROUP BY or ORDER BY of its own (a fixed condition goes into a
-- subquery). The first GridKeys fields of the layout form the item key of a row.
CREATE TABLE Grid (
  Grid TEXT(255) COLLATE NOCASE NOT NULL,  -- layout name
  Source LONGTEXT COLLATE NOCASE,          -- text after FROM of the query that selects the rows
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
-- caption, "T" text / "N" number, then four further attributes). Campo is a field of the
-- query ("Codice", "StrOpache.Codice") or an expression with its name ("'' AS VTI"); the
-- name is the column's key. Formato is a number pattern for "N" columns ("0.00"),
-- Larghezza a width in characters; Attr1..Attr4 are not read by the lists.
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

-- Filters of the nodes reached with a qualifier (a node key "A\B" or "B>A": node A for
-- the row B of the list above it). Filter is an SQL condition on the node's rows with "?"
-- markers, which take the last key fields of the qualifier in order (one marker: the key
-- of the row that was opened). Parent is the node of the parent tree node; an empty
-- Parent applies under any parent, an exact Parent wins. A node without a row here, or
-- reached without a qualifier, shows all its rows.
CREATE TABLE NodeFilter (
  Node TEXT(255) COLLATE NOCASE NOT NULL,
  Parent TEXT(255) COLLATE NOCASE,
  Filter LONGTEXT COLLATE NOCASE
);
CREATE INDEX NodeFilter_Ind1 ON NodeFilter (Node, Parent);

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
