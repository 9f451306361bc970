#pragma once
// A job for the structure calculations: the job database built from the layout scripts of
// data/jobdb in a private folder, opened by a document, with a small climate (the
// months of vtitest::climaTipo, zone E, wind 4 m/s, design temperature -5 °C, rule stage 2,
// a sunniest month of 26 MJ/m2 a day) loaded into a private engine. Structures and layers are
// added by the tests.

#include "envelope/VtiClimaLavoro.h"
#include "envelope/modVTI.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "shell/clsBvDoc.h"
#include "metodo/LimitiNazionali.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace vtitest {

inline QString leggiFile(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Energy-set outside surface resistance of UNI EN ISO 6946 (emissivity 0.9, hc = 4 + 4v).
inline double rseEnergia(double teta, double vento) {
    return 1.0 / (4.0 * 0.9 * 5.67e-8 * std::pow(teta + 273.0, 3) + 4.0 + 4.0 * vento);
}

class LavoroVti : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        bv::db::Database crea;
        ASSERT_EQ(bv::db::CreaDatabase(crea, dir.filePath("Bv410.mdb")), 0);
        QDir sorgenti(QStringLiteral(BV_SOURCE_DIR "/data/jobdb"));
        QStringList script = sorgenti.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(script.isEmpty());
        for (const QString& f : script) ASSERT_EQ(bv::db::EseguiScript(crea, leggiFile(sorgenti.filePath(f))), "") << f.toStdString();
        ASSERT_EQ(bv::db::EseguiScript(crea, QStringLiteral(R"sql(
UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5, Norma=2, MAGG_ISOLANTI=100, MAGG_NONISOLANTI=100;
UPDATE Dati_Comune SET Zona_Climatica='E', Vento_Med=4;
UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)';
UPDATE Dati_Climatici SET OTT=14, NOV=8, DIC=3.5, GEN=1.5, FEB=3.5, MAR=8, APR=12, MAG=16.5, GIU=20.5, LUG=23, AGO=22.5, "SET"=18.5 WHERE VARIABILE='Tmed';
UPDATE Dati_Climatici SET OTT=1200, NOV=900, DIC=650, GEN=600, FEB=650, MAR=750, APR=950, MAG=1250, GIU=1550, LUG=1700, AGO=1700, "SET"=1500 WHERE VARIABILE='Pvap';
UPDATE Dati_Climatici SET OTT=8, NOV=5, DIC=4, GEN=5, FEB=8, MAR=12, APR=16, MAG=20, GIU=24, LUG=26, AGO=21, "SET"=14 WHERE VARIABILE='H_000';
)sql")),
                  "");
        bv::db::ChiudiOggetto(crea);

        doc.NomeTemp = dir.path();
        ASSERT_TRUE(doc.OpenDB());
        ASSERT_NE(doc.JobConn(), nullptr);

        bv::VtiLoadClimaLavoro(db(), nullptr, motore);
    }

    void TearDown() override {
        doc.ChiudiConnessione();
    }

    bv::db::Database& db() { return *doc.JobConn(); }

    void sql(const QString& testo) { ASSERT_EQ(bv::db::EseguiScript(db(), testo), ""); }

    QVariant valore(const QString& testo) { return bv::db::LeggiValore(db(), testo); }

    // A field of a structure by its code ("M1").
    QVariant campo(const QString& codice, const QString& nome) {
        return bv::db::LeggiValore(db(), bv::db::Istruzione(QStringLiteral("SELECT ") + nome +
                                                                QStringLiteral(" FROM StrOpache WHERE TipoStr=? AND NumStr=?"),
                                                            {codice.left(1), codice.mid(1).toInt()}));
    }
    double numero(const QString& codice, const QString& nome) { return campo(codice, nome).toDouble(); }
    long codiceDi(const QString& codice) { return static_cast<long>(campo(codice, QStringLiteral("Codice")).toLongLong()); }

    // Every row of a table, as text, to compare a whole table before and after.
    QStringList tabella(const QString& nome) {
        QStringList out;
        bv::db::Recordset rs;
        bv::db::ApriRecordset(rs, QStringLiteral("SELECT * FROM ") + nome + QStringLiteral(" ORDER BY 1, 2"), db());
        while (!rs.Eof()) {
            QStringList riga;
            for (int i = 0; i < rs.ContaCampi(); ++i) {
                const QVariant v = rs.Valore(i);
                riga << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
            }
            out << riga.join(QLatin1Char('|'));
            rs.MoveNext();
        }
        return out;
    }

    // A structure with the usual hygrothermal data: inside 20 °C, outside -5 °C, admissible
    // surface humidity 80 %, monthly outside conditions, constant inside humidity 50 %, Rsi
    // 0.25 and Rse 0.04 (0.25 beyond an internal boundary). `altri` adds "Field=value" pairs.
    void struttura(const QString& tipo, int numero, const QString& trasm, const QString& altri = {}) {
        const bool interna = trasm == QLatin1String("U") || trasm == QLatin1String("A") || trasm == QLatin1String("N");
        QString campi = QStringLiteral("TipoStr, NumStr, TipoTrasm, Descr, TempInterna, TempEsterna, UmiditaRelAmm, "
                                       "TipoTeURest, TempEstVTI, UmiditaRelVTI, ResSupInterna, ResSupEsterna, "
                                       "AumentoUmid, UmiditaCost, ChkVTI, ChkMassa, QammUtente, TrasmNota, TipoGround, CodiceM");
        QString valori = QStringLiteral("'%1', %2, '%3', 'prova', 20, %4, 80, 0, 0, 0, 0.25, %5, 1, 50, 1, 1, -1, 0, 0, 0")
                             .arg(tipo)
                             .arg(numero)
                             .arg(trasm)
                             .arg(interna ? QStringLiteral("5") : QStringLiteral("-5"))
                             .arg(interna ? QStringLiteral("0.25") : QStringLiteral("0.04"));
        sql(QStringLiteral("INSERT INTO StrOpache (%1) VALUES (%2);").arg(campi, valori));
        if (!altri.isEmpty())
            sql(QStringLiteral("UPDATE StrOpache SET %1 WHERE TipoStr='%2' AND NumStr=%3;").arg(altri, tipo).arg(numero));
    }

    // A layer: code, thickness mm, conductivity, µ, density, heat capacity kJ/(kg K), family.
    void strato(const QString& codiceStruttura, int numero, const QString& mat, double mm, double lambda, double mu,
                double rho, double c = 1.0, int famiglia = 0) {
        sql(QStringLiteral("INSERT INTO StrStrati (Codice, Strato, CodMateriale, Spessore, Conduttivita, Permeanza50, "
                           "MassaVol, Maggiorazione, CodFamiglia, CapacitaTerm) VALUES (%1, %2, '%3', %4, %5, %6, %7, 0, %8, %9);")
                .arg(codiceDi(codiceStruttura))
                .arg(numero)
                .arg(mat)
                .arg(mm, 0, 'g', 17)
                .arg(lambda, 0, 'g', 17)
                .arg(mu, 0, 'g', 17)
                .arg(rho, 0, 'g', 17)
                .arg(famiglia)
                .arg(c, 0, 'g', 17));
    }

    QTemporaryDir dir;
    bv::ui::UiScriptata ui;
    bv::clsBvDoc doc;
    bv::modVTI motore;
};

} // namespace vtitest
