#pragma once
// A small climate archive made for the tests: the shipped layout of BvClima.dat with the
// shipped zones of DPR 412/93 and provinces, and invented reference localities,
// municipalities and wind tables (ALFA, BETA, ... and BORGO PROVA are not real places and
// their values are not real data). Beside it a configuration archive with an invented
// "ZONAG" pick list and a job database unpacked from the staged empty-job master.

#include "platform/db/Db.h"
#include "platform/zip/Zip.h"
#include "site/clima/DatiClimaSito.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bvtest {

inline QString LeggiTesto(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

class ArchivioSintetico : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString sorgenti = QStringLiteral(BV_SOURCE_DIR "/data/archivi/BvClima/");
        ASSERT_EQ(bv::db::CreaDatabase(clima, dir.filePath("BvClima.dat")), 0);
        for (const char* f : {"01_tabelle.sql", "02_zone_climatiche.sql", "03_province.sql"}) {
            const QString sql = LeggiTesto(sorgenti + QString::fromLatin1(f));
            ASSERT_FALSE(sql.isEmpty()) << f;
            ASSERT_EQ(bv::db::EseguiScript(clima, sql), "") << f;
        }
        ASSERT_EQ(bv::db::EseguiScript(clima, QStringLiteral(R"sql(
INSERT INTO LocRiferInv (LOCALITA_RIF, Comune, Altitudine, TEMP_OUT_PROG, ZonaGeogr, Latitudine, Zona_Vento, Vento_Med, DIREZ_PREV) VALUES
  (1, 'ALFA', 100, -5, 'Z1', 45.0, 2, 2.0, 'NE'),
  (2, 'BETA', 300, -2, 'Z2', 44.0, 1, 3.0, 'SO'),
  (3, 'GAMMA', 50, -8, 'Z1', 45.0, 3, 1.5, 'N'),
  (4, 'DELTA', 0, 0, 'ZX', 40.0, 1, 1.0, 'E'),
  (5, 'EPSILON', 0, 0, 'Z0', 41.0, 1, 1.0, 'E');
INSERT INTO DatiClima (LOC, VARIABILE, Mese01, Mese02, Mese03, Mese04, Mese05, Mese06, Mese07, Mese08, Mese09, Mese10, Mese11, Mese12) VALUES
  (1, 'Tmed', 1.0, 3.0, 7.5, 12.0, 16.3, 20.1, 22.6, 22.0, 18.4, 12.7, 7.0, 2.5),
  (1, 'Pvap', 500, 550, 700, 900, 1200, 1600, 1900, 1850, 1550, 1200, 800, 600),
  (1, 'H_000', 5, 8, 12, 16, 20, 22, 23, 20, 15, 10, 6, 4),
  (1, 'H_045', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 'H_090', 10.2, 10.2, 10.2, 10.2, 10.2, 10.2, 10.2, 10.2, 10.2, 10.2, 10.2, 10.2),
  (1, 'H_180', 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10),
  (2, 'Tmed', 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2),
  (2, 'Pvap', 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600),
  (2, 'H_000', 6, 9, 13, 17, 21, 24, 25, 21, 16, 11, 7, 5),
  (2, 'H_090', 10.3, 10.3, 10.3, 10.3, 10.3, 10.3, 10.3, 10.3, 10.3, 10.3, 10.3, 10.3),
  (2, 'H_180', 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20),
  (3, 'H_000', 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7);
INSERT INTO LocRiferEst (Codice, Localita, Altitudine, TempBulboSecco, UmiditaRelEst, DeltaTempEstGiorno, MeseCaldo) VALUES
  (7, 'ESTA', 200, 32.0, 50.0, 11.0, 7);
INSERT INTO Uni10349ProspIII (RegioneVento, KmDalMare, AltitudineMax, ZonaVento) VALUES
  ('A', 'V1', 1000, 2), ('A', 'V1', 500, 1), ('A', 'V1', 32767, 3);
INSERT INTO Uni10349ProspIV (ZonaVento, ZonaVentoRif, Correzione) VALUES
  (1, 2, 0.8), (2, 2, 1.0), (3, 2, 1.3);
INSERT INTO Comuni (Comune, Provincia, Altitudine, Latitudine_Gr, Latitudine_Min, Longitudine_Gr, Longitudine_Min,
  Gradi_Giorno, Km_al_Mare, Regione_Vento, LOCALITA_RIF_TEMP, LOCALITA_RIF_SOLE, LOCALITA_RIF_VENTO, LOCALITA_RIF_EST) VALUES
  ('BORGO PROVA', 'TO', 350, 44, 30, 9, 10, 2000, 'V1', 'A', 1, 2, 1, 7),
  ('BORGO PROVA', 'MI', 150, 44, 30, 9, 10, 2500, 'V1', 'A', 1, 2, 1, 7);
)sql")),
                  "");

        ASSERT_EQ(bv::db::CreaDatabase(config, dir.filePath("BvCfg410.dat")), 0);
        ASSERT_EQ(bv::db::EseguiScript(config, QStringLiteral(R"sql(
CREATE TABLE ComboItem (Tipo TEXT(20) COLLATE NOCASE NOT NULL, Codice TEXT(50) COLLATE NOCASE NOT NULL,
  Descrizione TEXT(255) COLLATE NOCASE, Valore TEXT(255) COLLATE NOCASE);
INSERT INTO ComboItem (Tipo, Codice, Valore) VALUES
  ('ZONAG', 'Z1', '100'), ('ZONAG', 'Z2', '150'), ('ZONAG', 'Z0', '0'),
  ('RWIND', 'A', NULL), ('RWIND', 'B', NULL), ('KMM-A', 'V1', NULL), ('KMM-B', 'V2', NULL);
)sql")),
                  "");

        ASSERT_EQ(bv::zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), dir.filePath("job")), 0);
        ASSERT_EQ(bv::db::ApriDatabase(lavoro, dir.filePath("job/Bv410.mdb")), 0);

        archivi.Clima = &clima;
        archivi.Config = &config;
    }

    void script(bv::db::Database& db, const QString& sql) { ASSERT_EQ(bv::db::EseguiScript(db, sql), ""); }
    QVariant valore(bv::db::Database& db, const QString& sql) { return bv::db::LeggiValore(db, sql); }

    // Every row of a table, as text, for comparing a whole table before and after.
    QStringList tabella(const QString& nome) {
        QStringList out;
        bv::db::Recordset rs;
        bv::db::ApriRecordset(rs, QStringLiteral("SELECT * FROM ") + nome + QStringLiteral(" ORDER BY 1"), lavoro);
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

    QTemporaryDir dir;
    bv::db::Database clima;
    bv::db::Database config;
    bv::db::Database lavoro;
    bv::ArchiviClima archivi;
};

} // namespace bvtest
