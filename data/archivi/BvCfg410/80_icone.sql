-- Image keys of the navigation: the icon of each node (tree, list items, rows of its list)
-- and of each command of the bars. A key is the base name of a picture of the image folder's
-- subfolder "16" (Immagini/16/<key>.svg); the disabled look of a button is drawn from the
-- same picture (no "<key>-D" pictures are delivered). The pictures are the program's own.

UPDATE Node SET ObjIcon = 'Lavoro' WHERE Node = '-Root';
UPDATE Node SET ObjIcon = 'Componenti' WHERE Node = '3-Componenti';
UPDATE Node SET ObjIcon = 'Muri' WHERE Node = '3.2.2-Pareti';
UPDATE Node SET ObjIcon = 'Pavimenti' WHERE Node = '3.2.4-Pavimenti';
UPDATE Node SET ObjIcon = 'Soffitti' WHERE Node = '3.2.6-Soffitti';
UPDATE Node SET ObjIcon = 'PontiTermici' WHERE Node = '3.4-PontiTer';
UPDATE Node SET ObjIcon = 'Ombreggiamenti' WHERE Node = '3.8-Ombreggiamenti';
UPDATE Node SET ObjIcon = 'Piani' WHERE Node = '3.9-Grafico';
UPDATE Node SET ObjIcon = 'NormeRegionali' WHERE Node = '6-480';
UPDATE Node SET ObjIcon = 'Stampe' WHERE Node = '8-Stampe';

-- The left bar.
UPDATE NodeCmd SET Icon = 'Lavoro' WHERE Node = 'MenuBar' AND Cmd = '-Root';
UPDATE NodeCmd SET Icon = 'Componenti' WHERE Node = 'MenuBar' AND Cmd = '3-Componenti';
UPDATE NodeCmd SET Icon = 'Ombreggiamenti' WHERE Node = 'MenuBar' AND Cmd = '3.8-Ombreggiamenti';
UPDATE NodeCmd SET Icon = 'LocaliNR' WHERE Node = 'MenuBar' AND Cmd = '3.9-LocaliNR';
UPDATE NodeCmd SET Icon = 'Piante' WHERE Node = 'MenuBar' AND Cmd = '4-420';
UPDATE NodeCmd SET Icon = 'Edificio' WHERE Node = 'MenuBar' AND Cmd = '4.2-Edificio';
UPDATE NodeCmd SET Icon = 'Locali' WHERE Node = 'MenuBar' AND Cmd = '4.6-Locali';
UPDATE NodeCmd SET Icon = 'Rendimenti' WHERE Node = 'MenuBar' AND Cmd = '5-Rendimenti';
UPDATE NodeCmd SET Icon = 'NormeRegionali' WHERE Node = 'MenuBar' AND Cmd = '6-480';
UPDATE NodeCmd SET Icon = 'Relazione' WHERE Node = 'MenuBar' AND Cmd = '7-410RT';
UPDATE NodeCmd SET Icon = 'Certificazione' WHERE Node = 'MenuBar' AND Cmd = '8-470';

-- The function bar: by the kind of command its key begins with.
UPDATE NodeCmd SET Icon = 'Nuovo' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd LIKE 'New%';
UPDATE NodeCmd SET Icon = 'Modifica' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd LIKE 'Upd%';
UPDATE NodeCmd SET Icon = 'Elimina' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd LIKE 'Del%';
UPDATE NodeCmd SET Icon = 'Duplica' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd LIKE 'Ins%';
UPDATE NodeCmd SET Icon = 'AltroLavoro' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd LIKE 'Oth%';
UPDATE NodeCmd SET Icon = 'Soffitti' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd = 'Ceiling';
UPDATE NodeCmd SET Icon = 'Pavimenti' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd = 'Floor';
UPDATE NodeCmd SET Icon = 'Piani' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd = 'DefPiani';
UPDATE NodeCmd SET Icon = 'Piante' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd = 'BV420';
UPDATE NodeCmd SET Icon = 'Importa' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd = 'Import';
UPDATE NodeCmd SET Icon = 'Ricarica' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd = '01-Predefinito';
UPDATE NodeCmd SET Icon = 'SalvaArchivio' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd = '01-SalvaLoc';
UPDATE NodeCmd SET Icon = 'DatiMensili' WHERE Node <> 'MenuBar' AND Icon IS NULL AND Cmd = '01-Dettagli';
