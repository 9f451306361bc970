-- Rows of a new certification database: its release and the single job row, which the
-- import updates at every opening.
INSERT INTO Versione (Versione) VALUES (3.1);
INSERT INTO Lavoro DEFAULT VALUES;
