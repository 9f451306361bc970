#pragma once
// A small, realistic job for the verifications, written into a job database opened on a copy
// of the empty-job master: climate zone E (2404 degree days, sunniest month 25.9 MJ/m2 a
// day, the monthly temperatures and vapour pressures of the test climate), a building of two zones with their own plants, and an envelope of eight opaque
// structures, two window types, one window module and one thermal bridge. Variants are small
// patches applied after it.
//
//   Building   "E.1 (1) - E.2", 1500 m3 gross, 400 m2 floor, 900 m2 dispersing surface,
//              distribution factor 1.0; plant row 0: QSTOT_CCR 59400 MJ, Pn 36 kW.
//   Zone 1     "Appartamenti", "E.1 (1)", 1000 m3, 280 m2, 600 m2; QSTOT_CCR 50400 MJ, Pn 24,
//              DatiMill 700; room 1.
//   Zone 2     "Uffici", "E.2", 500 m3, 120 m2, 300 m2; QSTOT_CCR 9000 MJ, Pn 12, DatiMill 300,
//              intervention 11 (generator replacement); room 2.
//   Plants     generator kind 5, ETAGS_CCR 88, ETAGS_LIMITE 65 + 3 log10 Pn, ETAU_30_CAL 107,
//              ETAU_100_CAL 97; hot water 1000 (zone 1) and 500 MJ (zone 2) a month at 90 %.
//   Structures M1 wall T U 0.30 (mass 225 kg/m2 without plasters, YIE 0.10, checked);
//              M2 wall U 0.45 (weight 0.5); M3 partition N 0.75; M4 opaque door T 1.8;
//              M5 existing wall T 0.90; M6 wall T 0.40 with a failed hygrothermal check (not
//              used); P1 floor G 0.33; S1 roof T 0.28 (mass 320, YIE 0.15, checked).
//   Windows    F1 T U 1.9, glass 1.1, 12 h shutters R 0.15, default 2.16 m2, frame glazed
//              area 1.5; F2 N U 2.6, no default surface, glazed area 1.2. Module W1: F1 150 cm
//              high and 120 cm wide, wall part M1 0.6 m, shutter box M1 0.25 m deep 0.25 m.
//   Bridge     Z1 0.10 W/mK.
//   Room 1     Z1 -4 (band 0.25 m), M1 10, M2 -2, M1 10, M1 8 facing north, F1 2.16, W1 3.6,
//              M3 15, M4 2, M5 5, P1 140, S1 140.
//   Room 2     M1 20, F1 2.16, F2 1.5, M3 10, P1 60, S1 60.
//   Elevations of the building: room 1's rows (elevation 1) and room 2's (elevation 2).

#include "platform/db/Db.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <vector>

namespace bv::test {

// Runs one statement of the builder; "" when done, else the error with the statement.
inline QString EseguiLavoro(db::Database& job, const db::Istruzione& sql) {
    const QString e = db::EseguiComando(job, sql, 0);
    return e.isEmpty() ? QString() : e + QStringLiteral(" [") + sql.Sql() + QStringLiteral("]");
}

// The elevation rows of a room (or of a building elevation), in order: kind, element,
// area, band width, orientation.
struct RigaProspetto {
    const char* tipo;
    int elemento;
    double superficie;
    double largh;
    const char* orientamento;
};

inline const std::vector<RigaProspetto>& ProspettoZona1() {
    static const std::vector<RigaProspetto> r{
        {"Z", 1, -4, 0.25, "S"}, {"M", 1, 10, 0, "S"},  {"M", 2, -2, 0, "S"},   {"M", 1, 10, 0, "S"},
        {"M", 1, 8, 0, "N"},     {"F", 1, 2.16, 0, "S"}, {"W", 1, 3.6, 0, "S"}, {"M", 3, 15, 0, ""},
        {"M", 4, 2, 0, "S"},     {"M", 5, 5, 0, "S"},    {"P", 1, 140, 0, "OR"}, {"S", 1, 140, 0, "OR"}};
    return r;
}

inline const std::vector<RigaProspetto>& ProspettoZona2() {
    static const std::vector<RigaProspetto> r{{"M", 1, 20, 0, "S"}, {"F", 1, 2.16, 0, "S"}, {"F", 2, 1.5, 0, ""},
                                              {"M", 3, 10, 0, ""},  {"P", 1, 60, 0, "OR"},  {"S", 1, 60, 0, "OR"}};
    return r;
}

// Adds a zone with its room, plant row, heat-pump row, monthly results and room elevations.
inline QString AggiungiZonaVerifiche(db::Database& job, int id, const QString& descrizione, const QString& categoria,
                                     double volume, double pianta, double disperdente, double qstot, double pn,
                                     double millesimi, int dl192Appl, double acsMese,
                                     const std::vector<RigaProspetto>& prospetto, bool prospettiEdificio) {
    QString e;
    const auto esegui = [&](const QString& sql, const QVariantList& v) {
        if (e.isEmpty()) e = EseguiLavoro(job, db::Istruzione(sql, v));
    };
    esegui(QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, VOLUME_LORDO, VOLUME_NETTO, "
                          "SUPERF_PIANTA_NETTA, SUP_EST_LORDA_PR, NL_Uso, NR_Edificio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 1)"),
           {id, id, descrizione, categoria, volume, volume * 0.78, pianta, disperdente});
    esegui(QStringLiteral("INSERT INTO Rendimenti (ID_ZONA, GEN_SCELTO, PN, QSTOT_CCR, ETAGS_CCR, ETAGS_LIMITE, "
                          "ETAU_30_CAL, ETAU_100_CAL, ETAC_100_CAL, GEN_CON_ACS, ACS_CON_QP_RIN, RendConv, TipoComb, "
                          "DL192Appl, DL192Abil, DatiMill) VALUES (?, 5, ?, ?, 88, ?, 107, 97, 98, -1, -1, 85, 1, ?, 0, ?)"),
           {id, pn, qstot, 65 + 3 * std::log10(pn), dl192Appl, millesimi});
    esegui(QStringLiteral("INSERT INTO Pompa_Calore (ID_ZONA, ELETTR_CHIMICA) VALUES (?, 0)"), {id});
    for (int mese = 1; mese <= 12; ++mese)
        esegui(QStringLiteral("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, Qhsan, QpAcs, QpRinn, ETA_PRO, QhIdeal) VALUES (?, ?, ?, 0, 0, 90, ?)"),
               {id, mese, acsMese, acsMese});
    esegui(QStringLiteral("INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE) VALUES (?, ?, 1, ?)"),
           {id, id, descrizione});
    int progr = 0;
    for (const RigaProspetto& r : prospetto) {
        ++progr;
        esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, "
                              "Largh, ORIENTAMENTO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {id, progr, QString::fromLatin1(r.tipo), r.elemento, r.superficie, r.largh, QString::fromLatin1(r.orientamento)});
        if (prospettiEdificio)
            esegui(QStringLiteral("INSERT INTO Prospetti (ID_PROSPETTO, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, "
                                  "Largh, ORIENTAMENTO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {id, progr, QString::fromLatin1(r.tipo), r.elemento, r.superficie, r.largh,
                    QString::fromLatin1(r.orientamento)});
    }
    return e;
}

// Writes the job into a database opened on a copy of the master; "" when done.
inline QString ScriviLavoroVerifiche(db::Database& job) {
    QString e;
    const auto esegui = [&](const QString& sql, const QVariantList& v = {}) {
        if (e.isEmpty()) e = EseguiLavoro(job, db::Istruzione(sql, v));
    };
    esegui(QStringLiteral("UPDATE Calcoli SET Norma=3, NormaL=0, EdPubblico=0, EnergiaAmm=2, TrasmitAmm=2, "
                          "RENDIMENTI_PER=1, ACS_CENTR=0, AbilMill=0"));
    esegui(QStringLiteral("UPDATE Dati_Comune SET Zona_Climatica='E', Gradi_Giorno=2404"));
    esegui(QStringLiteral("UPDATE Dati_Climatici SET GEN=5.2, FEB=8.6, MAR=13.1, APR=18.2, MAG=22.7, GIU=25.9, LUG=25.6, "
                          "AGO=21.4, \"SET\"=15.6, OTT=10.2, NOV=5.9, DIC=4.4 WHERE VARIABILE='H_000'"));
    // The monthly means the hygrothermal check needs: those of the test climate of
    // tests/common/ProgrammaProva.cpp (a fixture, not a climate of the archive).
    esegui(QStringLiteral("UPDATE Dati_Climatici SET GEN=1.7, FEB=4.2, MAR=9.2, APR=14.0, MAG=17.9, GIU=22.5, LUG=25.1, "
                          "AGO=24.1, \"SET\"=20.4, OTT=14.0, NOV=7.9, DIC=3.1 WHERE VARIABILE='Tmed'"));
    esegui(QStringLiteral("UPDATE Dati_Climatici SET GEN=570, FEB=580, MAR=700, APR=930, MAG=1240, GIU=1590, LUG=1810, "
                          "AGO=1820, \"SET\"=1550, OTT=1200, NOV=850, DIC=620 WHERE VARIABILE='Pvap'"));
    esegui(QStringLiteral("UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1) - E.2', VOLUME_LORDO=1500, VOLUME_NETTO=1150, "
                          "SUPERF_PIANTA_NETTA=400, SUPERF_EST_LORDA=900, FATT_RIPROP_QD=1.0, Storico=0, NL_Uso=0"));
    esegui(QStringLiteral("UPDATE Rendimenti SET GEN_SCELTO=5, PN=36, QSTOT_CCR=59400, ETAGS_CCR=88, ETAGS_LIMITE=?, "
                          "ETAU_30_CAL=107, ETAU_100_CAL=97, ETAC_100_CAL=98, GEN_CON_ACS=-1, DL192Appl=1, DL192Abil=0 "
                          "WHERE ID_ZONA=0"),
           {65 + 3 * std::log10(36.0)});
    esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET Qhsan=1500, QpAcs=0, QpRinn=0, ETA_PRO=90, QhIdeal=1500 WHERE ID_ZONA=0"));
    esegui(QStringLiteral("INSERT INTO Volumi (NR_EDIFICIO, NR_VOLUME, NR_APPARTAMENTI) VALUES (1, 1, 4)"));
    // Opaque structures, as the hygrothermal engine leaves them.
    esegui(QStringLiteral(
        "INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Uccr, Ponder, TempEsterna, ChkEsiste, ChkVTI, ChkMassa, "
        "MassaAreica, MassaNoInt, YIE, PortaOpaca) VALUES "
        "('M', 1, 'Parete esterna in laterizio', 'T', 0.30, 1, -5, 0, 15, 3, 250, 225, 0.10, 0), "
        "('M', 2, 'Parete verso il vano scala', 'U', 0.45, 0.5, 5, 0, 15, 0, 180, 170, 0.30, 0), "
        "('M', 3, 'Divisorio tra alloggi', 'N', 0.75, 1, 20, 0, 15, 0, 120, 110, 0.50, 0), "
        "('M', 4, 'Portoncino d''ingresso', 'T', 1.8, 1, -5, 0, 0, 0, 30, 30, 1.5, -1), "
        "('M', 5, 'Parete esistente', 'T', 0.90, 1, -5, 1, 15, 0, 300, 280, 0.20, 0), "
        "('M', 6, 'Parete con condensa', 'T', 0.40, 1, -5, 0, 7, 0, 200, 190, 0.20, 0), "
        "('P', 1, 'Pavimento su terreno', 'G', 0.33, 1, 10, 0, 15, 0, 400, 380, 0.05, 0), "
        "('S', 1, 'Copertura', 'T', 0.28, 1, -5, 0, 15, 3, 340, 320, 0.15, 0)"));
    esegui(QStringLiteral("INSERT INTO Finestre (Fin, Tp, Descrizione, U_W_senzaPT, U_G, ChkEsiste, ore_schermi, R_schermi, "
                          "S_Def, H_T, L_T, Tout) VALUES "
                          "(1, 'T', 'Finestra a due ante', 1.9, 1.1, 0, 12, 0.15, 2.16, 150, 120, -5), "
                          "(2, 'N', 'Sopraluce interno', 2.6, 0, 0, 0, 0, 0, 100, 150, 20)"));
    esegui(QStringLiteral("INSERT INTO Telai (Fin, Nr_Telaio, Ag) VALUES (1, 1, 1.5), (2, 1, 1.2)"));
    esegui(QStringLiteral("INSERT INTO Moduli (Win, Fin, Muro, H_Muro, Cass, H_cass, P_cass) VALUES (1, 1, 1, 0.6, 1, 0.25, 0.25)"));
    esegui(QStringLiteral("INSERT INTO Ponti_T (P_T, Descrizione, Tp, U_C) VALUES (1, 'Pilastro d''angolo', 'T', 0.10)"));
    if (!e.isEmpty()) return e;
    e = AggiungiZonaVerifiche(job, 1, QStringLiteral("Appartamenti dell'ala nord"), QStringLiteral("E.1 (1)"), 1000, 280, 600,
                              50400, 24, 700, 1, 1000, ProspettoZona1(), true);
    if (!e.isEmpty()) return e;
    return AggiungiZonaVerifiche(job, 2, QStringLiteral("Uffici"), QStringLiteral("E.2"), 500, 120, 300, 9000, 12, 300, 11, 500,
                                 ProspettoZona2(), true);
}

// ---- Variants: small patches of the job above ----------------------------------------

// A statement of a variant; "" when done.
inline QString VarianteLavoro(db::Database& job, const QString& sql, const QVariantList& valori = {}) {
    return EseguiLavoro(job, db::Istruzione(sql, valori));
}
inline QString VarianteEdificioPubblico(db::Database& job) {
    return VarianteLavoro(job, QStringLiteral("UPDATE Calcoli SET EdPubblico=1"));
}
inline QString VarianteNorma(db::Database& job, int norma) {
    return VarianteLavoro(job, QStringLiteral("UPDATE Calcoli SET Norma=?"), {norma});
}
inline QString VarianteClima(db::Database& job, const QString& zona, int gradiGiorno) {
    return VarianteLavoro(job, QStringLiteral("UPDATE Dati_Comune SET Zona_Climatica=?, Gradi_Giorno=?"), {zona, gradiGiorno});
}
// The sunniest month's irradiation on the horizontal, MJ/m2 a day (June).
inline QString VarianteIrraggiamento(db::Database& job, double giugno) {
    return VarianteLavoro(job, QStringLiteral("UPDATE Dati_Climatici SET GIU=?, LUG=MIN(LUG, ?) WHERE VARIABILE='H_000'"),
                          {giugno, giugno});
}
inline QString VarianteCategoria(db::Database& job, int zona, const QString& categoria) {
    return VarianteLavoro(job, QStringLiteral("UPDATE Zone SET CATEG_DPR412=? WHERE ID_ZONA=?"), {categoria, zona});
}
inline QString VarianteIntervento(db::Database& job, int zona, int dl192Appl, int dl192Abil = 0) {
    return VarianteLavoro(job, QStringLiteral("UPDATE Rendimenti SET DL192Appl=?, DL192Abil=? WHERE ID_ZONA=?"),
                          {dl192Appl, dl192Abil, zona});
}
inline QString VariantePotenza(db::Database& job, int zona, const QVariant& pn) {
    return VarianteLavoro(job, QStringLiteral("UPDATE Rendimenti SET PN=? WHERE ID_ZONA=?"), {pn, zona});
}
inline QString VarianteGeneratore(db::Database& job, int zona, int tipo) {
    return VarianteLavoro(job, QStringLiteral("UPDATE Rendimenti SET GEN_SCELTO=? WHERE ID_ZONA=?"), {tipo, zona});
}
inline QString VarianteSenzaRendimenti(db::Database& job, int zona) {
    return VarianteLavoro(job, QStringLiteral("DELETE FROM Rendimenti WHERE ID_ZONA=?"), {zona});
}
// Copies zone 1 (its rooms' rows and plant) into zones 3 to n, for a large job.
inline QString VarianteZoneCopia(db::Database& job, int n) {
    QString e;
    for (int id = 3; id <= n && e.isEmpty(); ++id)
        e = AggiungiZonaVerifiche(job, id, QStringLiteral("Zona %1").arg(id), QStringLiteral("E.1 (1)"), 1000, 280, 600, 50400,
                                  24, 0, 1, 1000, ProspettoZona1(), false);
    return e;
}

} // namespace bv::test
