#pragma once
// Jobs made from the empty-job master as the install ships it, with only what a new user has
// typed: nothing from the calculation program (no zone results, no plant rows), no monthly
// climate (the master's climate rows are empty).
//
//   SoloComuneEMuro   the municipality (ROMA, zone "D", 1415 degree days) and one wall M1
//                     toward the outside as the recalculation leaves it without a climate:
//                     masses from its layers (250 and 240 kg/m2), no U, no YIE, the
//                     hygrothermal check asked and not computed (ChkVTI 33, the climate missing), the mass check
//                     asked (ChkMassa 3 on 240 kg/m2); no zone, no elevation.
//   ZonaSenzaDati     zone 1 with one room whose elevation holds 12 m2 of wall M1 facing
//                     south; M1 with a typed U of 0.30 but no surface mass, no periodic
//                     transmittance, both checks asked and not computed; the municipality
//                     without a climatic zone letter.

#include "common/LavoroVerifiche.h"

namespace bv::test {

inline QString SoloComuneEMuro(db::Database& job) {
    QString e;
    const auto esegui = [&](const QString& sql) {
        if (e.isEmpty()) e = EseguiLavoro(job, db::Istruzione(sql, {}));
    };
    esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='ROMA', Zona_Climatica='D', Gradi_Giorno=1415"));
    esegui(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Uccr, Upotenza, Uvti, Ponder, TempEsterna, "
                          "ChkEsiste, ChkVTI, MotivoVTI, ChkMassa, MassaAreica, MassaNoInt, YIE, PortaOpaca, TrasmNota) VALUES "
                          "('M', 1, 'Parete esterna', 'T', NULL, NULL, NULL, 1, 0, 0, 33, 'dati climatici del lavoro mancanti', 3, "
                          "250, 240, NULL, 0, 0)"));
    return e;
}

inline QString ZonaSenzaDati(db::Database& job) {
    QString e;
    const auto esegui = [&](const QString& sql) {
        if (e.isEmpty()) e = EseguiLavoro(job, db::Istruzione(sql, {}));
    };
    esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='ROMA', Zona_Climatica=NULL"));
    esegui(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Uccr, Upotenza, Uvti, Upot_O, Uccr_O, Ponder, "
                          "TempEsterna, ChkEsiste, ChkVTI, MotivoVTI, ChkMassa, MassaAreica, MassaNoInt, YIE, PortaOpaca, "
                          "TrasmNota) VALUES ('M', 1, 'Parete esterna', 'T', 0.30, 0.30, 0.30, 0.30, 0.30, 1, 0, 0, 33, "
                          "'trasmittanza nota, senza stratigrafia', 5, NULL, NULL, NULL, 0, 1)"));
    esegui(QStringLiteral("UPDATE Dati_Edificio SET FATT_RIPROP_QD=1.0"));
    esegui(QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, NR_Edificio) "
                          "VALUES (1, 1, 'Alloggio', 'E.1 (1)', 1)"));
    esegui(QStringLiteral("INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE) VALUES (1, 1, 1, 'Soggiorno')"));
    esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, Largh, "
                          "ORIENTAMENTO) VALUES (1, 1, 'M', 1, 12, 0, 'S')"));
    esegui(QStringLiteral("INSERT INTO Prospetti (ID_PROSPETTO, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, Largh, "
                          "ORIENTAMENTO) VALUES (1, 1, 'M', 1, 12, 0, 'S')"));
    return e;
}

} // namespace bv::test
