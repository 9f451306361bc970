-- The distribution-loss window (frmQDist): the commands of its node key "Qdist", which make
-- the window's function bar (like "MenuBar", a key of commands only, outside the navigation
-- tree), and the pick list of the water temperatures.
--
-- The three command keys ("NewTubo" new pipe, "CopyTubo" copy dialog, "DelTubo"
-- deletion) are those the window answers. Captions and icons as the other item commands
-- (05_righe_navigazione.sql): "Nuovo", "Duplica", "Elimina", with the images of the same names.
--
-- The b tr,x factors the window offers are the list "B_trx" of 60_strutture.sql, shipped
-- empty (its values are a UNI standard's): the field takes b tr,x typed.
-- Not shipped, for want of a source available here: the rows of "TempH2O" (the mean water
-- temperatures offered for θw); the field takes any value typed.

INSERT INTO NodeCmd (Node, Cmd, "Order", Caption, Enable, Visible, Icon, "Default", UserLevel, BarData) VALUES
  ('Qdist', 'NewTubo', 10, 'Nuovo', 0, 1, 'Nuovo', 0, NULL, NULL),
  ('Qdist', 'CopyTubo', 20, 'Duplica', 1, 1, 'Duplica', 0, NULL, NULL),
  ('Qdist', 'DelTubo', 30, 'Elimina', 1, 1, 'Elimina', 0, NULL, NULL);
