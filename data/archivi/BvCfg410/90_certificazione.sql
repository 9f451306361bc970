-- Navigation of the certification program's job window (Bv470). The window's tree is rooted
-- at the node "Certif" and never shown: the node's list is the list of certificate rows under
-- the job page, its commands fill the menu "Funzioni". The certification program names these
-- rows but not their content; they are written here for what its windows need:
--  - "Certif": a list node (layout "Certif") over the zones' certificate rows; its child of
--    Type 1, "CertZona", stands for one row and names the zone certificate editor.
--  - the layout "Certif": its column keys are fields of the certification database's table
--    Certificato (data/certdb/01_tabelle.sql), and the job's degree days GradiGiornoL of its
--    table Lavoro (the value the zone editor and the certificates show), which the list's source
--    adds to every row; the first, IdZona (hidden), is the item key the editors read their row
--    by. Captions and widths are this program's own.
--  - the command "ZoneUpd" (open the selected row in the zone certificate editor), the node's
--    default command: a double click, Enter or "Modifica" run it.
-- The layouts "ProfessMini" (72_professionisti.sql) and "Lista" (05_righe_navigazione.sql)
-- serve this program as they are. Icon keys are pictures the certification program draws
-- itself (and the building program ships, for the archive's own check of its keys).

INSERT INTO Node (Node, ObjType, ObjName, Caption, GridType, ObjIcon, Type, UserLevel) VALUES
  ('Certif', 'Grid', 'Certif', 'Certificazione energetica', 'D', 'Edificio', 0, NULL),
  ('CertZona', 'Form', 'frmIZona', 'Certificato della zona', NULL, 'Edificio', 1, NULL);

INSERT INTO Tree (Parent, Node) VALUES
  ('Certif', 'CertZona');

-- The zones' rows; the building's row (IdZona 0) is shown by the tab "Edificio" of the job page.
INSERT INTO Grid (Grid, Source, "Order", Node, Connect, GridKeys) VALUES
  ('Certif', '(SELECT *, (SELECT GradiGiornoL FROM Lavoro) AS GradiGiornoL FROM Certificato WHERE IdZona > 0) AS Certificato',
   'NrZona, IdZona', 'CertZona', NULL, 1);

INSERT INTO GridCols VALUES
  ('Certif', 10, 'Certif', 'IdZona', '0', 6, 0, 'Id', 'N', NULL, NULL, NULL, NULL),
  ('Certif', 20, 'Certif', 'NrZona', '0', 6, 1, 'Zona', 'N', NULL, NULL, NULL, NULL),
  ('Certif', 30, 'Certif', 'Descrizione', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('Certif', 40, 'Certif', 'Categ_DPR412', NULL, 8, 1, 'Categoria', 'T', NULL, NULL, NULL, NULL),
  ('Certif', 50, 'Certif', 'Superf_Pianta_Netta', '0.00', 12, 1, 'Sup. netta [m²]', 'N', NULL, NULL, NULL, NULL),
  ('Certif', 60, 'Certif', 'Volume_Lordo', '0.00', 12, 1, 'Vol. lordo [m³]', 'N', NULL, NULL, NULL, NULL),
  ('Certif', 70, 'Certif', 'GradiGiornoL', '0', 8, 1, 'Gradi giorno', 'N', NULL, NULL, NULL, NULL),
  ('Certif', 80, 'Certif', 'EpiLim', '0.00', 10, 1, 'EPi limite', 'N', NULL, NULL, NULL, NULL);

INSERT INTO NodeCmd (Node, Cmd, "Order", Caption, Enable, Visible, Icon, "Default", UserLevel, BarData) VALUES
  ('Certif', 'ZoneUpd', 10, 'Modifica certificato', 1, 1, 'Modifica', 1, NULL, NULL);
