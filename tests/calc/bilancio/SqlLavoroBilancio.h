#pragma once
// The statements that make the worked job of the heat-balance tests out of the shipped empty-job
// master: one zone of one room of 100 m2 and 3 m (300 m3, 0.3 air changes an hour: H_ve = 30
// W/K), a south window of 6 m2 (U 2.5, g 0.75, frame fraction 0.2) and a floor of 450 m2 on the
// ground (U 0.3): H_tr = 15 + 135 = 150 W/K; 3.737 W/m2 of internal gains on 100 m2; 165
// kJ/(m2 K) on 250 m2. Climatic zone E. The plant: a 20 kW gas-oil boiler for the building, a
// separate LPG hot-water generator, 150 litres of hot water a day.

namespace bv::test {

inline constexpr const char* kSqlLavoroBilancio[] = {
    "UPDATE Dati_Comune SET Comune='PROVA', Zona_Climatica='E', Gradi_Giorno=2000, Temp_Out_Prog=-5, "
    "Latitudine_gr=45, Latitudine_min=0",
    "UPDATE Calcoli SET AnnullaExtraFl=1, RENDIMENTI_PER=0, ACS_CENTR=1",
    "UPDATE Dati_Climatici SET GEN=2, FEB=4, MAR=8, APR=15, MAG=16, GIU=21, LUG=24, AGO=23, \"SET\"=19, OTT=13, "
    "NOV=7, DIC=3 WHERE VARIABILE='Tmed'",
    "UPDATE Dati_Climatici SET GEN=10, FEB=11, MAR=12, APR=15, MAG=10, GIU=9, LUG=8, AGO=9, \"SET\"=11, OTT=11, "
    "NOV=9, DIC=8 WHERE VARIABILE='H_180'",
    "UPDATE Dati_Climatici SET GEN=2, FEB=2, MAR=2, APR=2, MAG=2, GIU=2, LUG=2, AGO=2, \"SET\"=2, OTT=2, NOV=2, "
    "DIC=2 WHERE VARIABILE IN ('H_045','H_090','H_135','H_225','H_270','H_315','H_360')",
    "UPDATE Dati_Climatici SET GEN=5, FEB=7, MAR=10, APR=14, MAG=18, GIU=20, LUG=21, AGO=18, \"SET\"=14, OTT=9, "
    "NOV=6, DIC=4 WHERE VARIABILE='H_000'",
    "INSERT INTO Zone (ID_ZONA, NR_ZONA, TEMP_INT, Temp_Int_Est, APPORTI, SUPERF_PIANTA_NETTA, SUP_EST_LORDA_PR, "
    "VOLUME_LORDO, CapTareica) VALUES (1, 1, 20, 26, 3.737, 100, 250, 300, 165)",
    "INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
    "VALUES (1, 1, 1, 'Soggiorno', 3, 100)",
    "INSERT INTO Locali_Inv (ID_LOCALE, TEMP_INT, Ricambi_C) VALUES (1, 20, 0.3)",
    "INSERT INTO Finestre (Fin, Descrizione, Tp, U_W_senzaPT, H_T, L_T) VALUES (1, 'Finestra', 'T', 2.5, 150, 100)",
    "INSERT INTO Telai (Fin, Nr_Telaio, F_Trasm) VALUES (1, 1, 0.75)",
    "INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Uccr) VALUES ('P', 1, 'Pavimento', 'G', 0.3)",
    "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
    "VALUES (1, 1, 'F', 1, 6, 'S')",
    "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
    "VALUES (1, 2, 'P', 1, 450, 'OR')",
    // The plant of the hot-water case: boiler on row 0, separate generator on row -1.
    "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=0, PN=20, ETAU_30_CAL=90, ETAU_100_CAL=88, ETA_E=95, "
    "ETA_C=94, ETA_D=93, Ante373=0, Ricircolo=1 WHERE ID_ZONA=0",
    "UPDATE Caldaia SET TIPO_COMBU=1 WHERE ID_ZONA=0",
    "INSERT INTO Rendimenti (ID_ZONA, RendConv, FabbGG) VALUES (-1, 85, 0)",
    "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (-1, 4)",
    "INSERT INTO Rendimenti (ID_ZONA, FabbGG) VALUES (1, 150)",
};

} // namespace bv::test
