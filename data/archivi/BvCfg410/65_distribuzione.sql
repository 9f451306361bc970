-- The distribution-loss window (frmQDist): its node "Qdist", whose commands make the window's
-- function bar, and the pick list of the water temperatures.
--
-- The node and its three command keys ("NewTubo" new pipe, "CopyTubo" copy dialog, "DelTubo"
-- deletion) are those the window answers. Captions and icons as the other item commands
-- (05_righe_navigazione.sql): "Nuovo", "Duplica", "Elimina", with the images of the same names.
--
-- The b tr,x factors the window offers are the list "B_trx" of 60_strutture.sql.
-- Not shipped, for want of a source available here: the rows of "TempH2O" (the mean water
-- temperatures offered for θw); the field takes any value typed.

INSERT INTO Node (Node, ObjType, ObjName, Caption, GridType, ObjIcon, Type, UserLevel) VALUES
  ('Qdist', 'Form', 'frmQDist', 'Perdite di distribuzione analitiche', NULL, NULL, 0, NULL);

INSERT INTO NodeCmd (Node, Cmd, "Order", Caption, Enable, Visible, Icon, "Default", UserLevel, BarData) VALUES
  ('Qdist', 'NewTubo', 10, 'Nuovo', 0, 1, 'Nuovo', 0, NULL, NULL),
  ('Qdist', 'CopyTubo', 20, 'Duplica', 1, 1, 'Duplica', 0, NULL, NULL),
  ('Qdist', 'DelTubo', 30, 'Elimina', 1, 1, 'Elimina', 0, NULL, NULL);
