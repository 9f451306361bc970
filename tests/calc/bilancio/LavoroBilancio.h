#pragma once
// A job of one zone made from the shipped master, whose monthly heat balance is worked out by
// hand (the job of SqlLavoroBilancio.h), with the user library of the staged install.

#include "SqlLavoroBilancio.h"

#include "common/LavoroVuotoTest.h"

#include "platform/db/Dati.h"

namespace bv::calc::test {

class LavoroBilancioTest : public bv::test::LavoroVuotoTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LavoroVuotoTest::SetUp());
        ASSERT_EQ(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
        for (const char* sql : bv::test::kSqlLavoroBilancio) esegui(QString::fromUtf8(sql));
    }

    double Numero(const QString& sql) { return valore(sql).toDouble(); }
    double Mese(const char* campo, int mese, long zona = 1) {
        return Numero(QStringLiteral("SELECT %1 FROM Ris_Zone_CCR WHERE ID_ZONA=%2 AND MESE=%3")
                          .arg(QString::fromLatin1(campo))
                          .arg(zona)
                          .arg(mese));
    }

    // Every value of the tables a recalculation may write, in a fixed order, as text.
    QStringList Tabelle() { return Tabelle(job); }
    static QStringList Tabelle(db::Database& lavoro) {
        QStringList out;
        for (const char* t : {"SELECT * FROM Ris_Zone_CCR ORDER BY ID_ZONA, MESE", "SELECT * FROM Rendimenti ORDER BY ID_ZONA",
                              "SELECT * FROM Zone ORDER BY ID_ZONA", "SELECT * FROM Dati_Edificio",
                              "SELECT * FROM StrOpache ORDER BY Codice"}) {
            const QList<QVariantList> r = db::LeggiRighe(QString::fromUtf8(t), lavoro);
            for (const QVariantList& campo : r)
                for (const QVariant& v : campo) out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return out;
    }

    db::Database libreria;
};

} // namespace bv::calc::test
