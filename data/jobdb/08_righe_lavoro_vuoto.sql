-- Rows of the empty job: the single rows of the general data, the climate variables the
-- monthly grid updates, and the plant rows of the whole building (ID_ZONA 0) that the
-- program gives every zone when it creates one. Everything else takes the column defaults.

-- The values that the program's release steps give every job they bring to release 83:
-- summer energy calculation on, simplified distribution losses, shading per UNI 10344,
-- summer air changes 0.3 and 26 C inside in summer for a building of no category yet, the
-- calculation method of the plant.
-- A new job holds the national rule and the limit stages its job window shows selected: the
-- national checks of D.Lgs. 29 dicembre 2006, n. 311 (Norma 2) with the limits in force from
-- 1 gennaio 2010 (D.Lgs. 311/2006, Allegato C, the last stage of its tables: EnergiaAmm and
-- TrasmitAmm 2), so that its documents print its figures before the window was ever saved.
INSERT INTO Calcoli (Release, Ombre11300, Energia_Est, DistrRiscSempl, DistrAcsSempl, EdPubblico, AnnullaExtraFl,
                     Norma, EnergiaAmm, TrasmitAmm)
  VALUES (83, 0, 1, 0, 0, 0, 0, 2, 2, 2);
INSERT INTO Dati_Comune DEFAULT VALUES;
-- A new job starts heated at 20 C inside (DPR 412/93 art. 4, the buildings of every category
-- but E.8; the value the certification presets give those buildings), for the building and
-- for its default rooms, and with the default heat capacity per unit area that the job
-- window gives a job without one (165 kJ/(m2K)).
INSERT INTO Dati_Edificio (NR_EDIFICIO, Temp_Int) VALUES (1, 20);
INSERT INTO Locali_Default (NR_EDIFICIO, RICAMBI_EST_E, Temp_Int_Est, TEMP_INT_INV, CapTareica)
  VALUES (1, 0.3, 26, 20, 165);
INSERT INTO RT_Generale (Nr_Edificio) VALUES (1);

-- One row per monthly variable: mean temperature, vapour pressure and the daily
-- irradiation on the horizontal and on the eight orientations (UNI 10349).
INSERT INTO Dati_Climatici (VARIABILE) VALUES
  ('Tmed'), ('Pvap'), ('H_000'), ('H_045'), ('H_090'), ('H_135'),
  ('H_180'), ('H_225'), ('H_270'), ('H_315'), ('H_360');

INSERT INTO Rendimenti (ID_ZONA, Metodologia_Uni)
  VALUES (0, 'UNI/TS 11300-1, UNI/TS 11300-2 e norme correlate');
INSERT INTO Caldaia (ID_ZONA) VALUES (0);
INSERT INTO Aria_Calda (ID_ZONA) VALUES (0);
INSERT INTO Pompa_Calore (ID_ZONA) VALUES (0);
INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) VALUES
  (0, 1), (0, 2), (0, 3), (0, 4), (0, 5), (0, 6),
  (0, 7), (0, 8), (0, 9), (0, 10), (0, 11), (0, 12);
