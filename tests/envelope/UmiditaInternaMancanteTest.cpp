// A wall of layers with the hygrothermal check asked for, whose inside-humidity criterion lacks
// its value: the inside vapour pressure is not known, so neither is anything of the check
// (surface factor, condensate, verdicts), while what the layers give without it (U values,
// masses, periodic transmittance) is computed and stored. A stored 0 where 0 is a value stays
// a value.

#include "envelope/RisultatiStruttura.h"
#include "envelope/VtiElabora.h"

#include "envelope/support/LavoroVti.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bv;
using namespace vtitest;

namespace {

class UmiditaInternaMancanteTest : public LavoroVti {
protected:
    // A wall M1 that computes: 200 mm of lambda 0.5, µ 10, density 1800.
    void muro(const QString& altri) {
        struttura("M", 1, "T", altri);
        strato("M1", 1, "e501", 200, 0.5, 10, 1800);
    }
    EsitoVtiElabora elabora() {
        return VtiElaboraStruttura(motore, true, db(), codiceDi(QStringLiteral("M1")), LeggiDatiLavoroVti(db()), 2);
    }
};

// Saturation pressure over water, Pa.
double psatAcquaUmidita(double t) { return 610.5 * std::exp(17.269 * t / (237.3 + t)); }

} // namespace

TEST_F(UmiditaInternaMancanteTest, MissingInsideHumidityLeavesTheCheckNotVerifiable) {
    // The job's January (month index 3): outside 1.5 °C, vapour pressure 600 Pa; inside 20 °C.
    // The inside surface is at 20 - 0.25 x 18.5 / 0.69 = 13.3 °C (1528 Pa): none of the
    // pressures below is limited to saturation.
    const double classe4 = 600.0 + 270.0 * 0.004 / 0.002 * 1.1 * (1.0 - 1.5 / 20.0); // 600 + 594 x 0.925 = 1149.45
    const double umidita50 = psatAcquaUmidita(20.0) * (50.0 + 5.0) / 100.0;                      // 0.55 x 2336.9 = 1285.3
    const struct {
        const char* altri;
        const char* mancante;  // the input named; nullptr: computed
        double piGennaio;      // Pa, when computed
    } casi[] = {
        {"AumentoUmid=0, ClasseConcVap=NULL", "Classe di concentrazione del vapore", 0},
        {"AumentoUmid=0, ClasseConcVap=''", "Classe di concentrazione del vapore", 0},
        {"AumentoUmid=1, UmiditaCost=NULL", "Umidità relativa interna", 0},
        {"AumentoUmid=2, PortataVap=NULL, VolumeVap=100, RicambioCost=0.5", "Portata di vapore", 0},
        {"AumentoUmid=3, PortataVap=0.2, VolumeVap=100, RicambioCost=0.5, RicambioVar=NULL", "Ricambio d'aria variabile", 0},
        {"AumentoUmid=NULL", "Criterio dell'umidità interna", 0},
        {"AumentoUmid=0, ClasseConcVap=0.004", nullptr, classe4},
        {"AumentoUmid=0, ClasseConcVap=0", nullptr, 600.0}, // no moisture excess: the outside pressure
        {"AumentoUmid=1, UmiditaCost=50", nullptr, umidita50},
    };
    const DatiLavoroVti dl = LeggiDatiLavoroVti(db());
    for (const auto& c : casi) {
        SCOPED_TRACE(c.altri);
        sql("DELETE FROM StrStrati; DELETE FROM StrOpache;");
        ui.pulisci();
        muro(QString::fromUtf8(c.altri));
        const EsitoVtiElabora e = elabora();
        ASSERT_EQ(e.Errore, "");
        const RisultatoStrutturaVti& r = e.Risultato;
        // What needs no inside humidity: U = 1 / (0.25 + 0.2 / 0.5 + 0.04), by hand; the mass
        // 0.2 m x 1800 kg/m3.
        ASSERT_TRUE(r.Ueffettive);
        EXPECT_NEAR(numero("M1", "Uvti"), 1.0 / 0.69, 1e-5);
        EXPECT_NEAR(r.MassaNoInt, 360.0, 1e-6);
        EXPECT_TRUE(r.YIE.has_value());
        EXPECT_FALSE(campo("M1", "YIE").isNull());

        const RisultatoElaboraVti editore =
            ElaboraVti(motore, *LeggiStrutturaVti(db(), codiceDi("M1")), LeggiStratiVti(db(), codiceDi("M1")), db(), dl);
        if (c.mancante) {
            const QString nome = QString::fromUtf8(c.mancante);
            EXPECT_EQ(r.UmiditaMancante, QStringList{nome});
            EXPECT_FALSE(r.VerificaVtiCalcolata());
            // Asked and not judged for want of the inside humidity, the input named in the row:
            // no pass or fail of any part.
            EXPECT_EQ(r.ChkVTI, ChkVtiSenzaUmidita);
            EXPECT_EQ(campo("M1", "ChkVTI").toInt(), ChkVtiSenzaUmidita);
            EXPECT_EQ(campo("M1", "MotivoVTI").toString(), "dati mancanti: " + nome);
            EXPECT_FALSE(r.SuperficieOk || r.CondensaAmmessa || r.EvaporazioneCompleta);
            EXPECT_TRUE(ui.mostrato("Verifica termoigrometrica non verificabile per le strutture seguenti:\r\nM1 (dati mancanti: " +
                                    nome + ")"))
                << ui.messaggi().join(" | ").toStdString();
            // The editor's results: the verdict not verifiable, no factor or condensate.
            EXPECT_EQ(editore.Esito.Testo, "Non verificabile (dati mancanti: " + nome + ")");
            EXPECT_EQ(editore.Esito.Sfondo, ColoreGiallo);
            EXPECT_TRUE(editore.IconaSuperficie.Chiave.isEmpty());
            EXPECT_TRUE(editore.Evaporazione.isEmpty());
            EXPECT_NEAR(editore.Uproprie[0], 1.0 / 0.69, 1e-5);
            EXPECT_EQ(MotivoUmiditaMancante(r.UmiditaMancante),
                      "Pressione del vapore interna non calcolata: dati mancanti: " + nome);
        } else {
            EXPECT_TRUE(r.UmiditaMancante.isEmpty());
            EXPECT_TRUE(r.VerificaVtiCalcolata());
            EXPECT_NEAR(motore.VtiGetMensili().PiMese[3], c.piGennaio, 0.5);
            // Judged: the asked bit and the parts' bits.
            EXPECT_EQ(r.ChkVTI, VerdettoChkVTI(true, true, r.EvaporazioneCompleta, r.CondensaAmmessa, r.SuperficieOk));
            EXPECT_TRUE(campo("M1", "MotivoVTI").isNull());
            EXPECT_FALSE(ui.mostrato("non verificabile"));
            EXPECT_TRUE(editore.Esito.Testo == "POSITIVO" || editore.Esito.Testo == "NEGATIVO");
        }
    }
}
