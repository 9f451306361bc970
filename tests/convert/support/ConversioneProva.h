#pragma once
// A test over one old job of release 1 (made by the shared generator) converted with the
// install's master: the old folder must stay byte for byte as it was.

#include "convert/ConversioneLavoro.h"
#include "platform/db/Db.h"
#include "GeneraLavoro.h"
#include "VecchiLavoriProva.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bv::test {

class ConversioneProva : public ::testing::Test {
protected:
    // The old job folder `nome` (a project "Casa") in the test's folder.
    void Prepara(const QString& nome) {
        ASSERT_TRUE(dir.isValid());
        vecchio = dir.filePath(nome);
        ASSERT_EQ(CreaVecchioLavoro(dir.path(), nome, Progetto(QStringLiteral("Casa"))), "");
        ASSERT_EQ(GeneraVecchioLavoro(vecchio + "/Lavoro.edb", 1), "");
        ambiente.master = QStringLiteral(BV_STAGE_DIR "/Master/Bv410v7.mst");
        ambiente.cartellaTemporanea = dir.path();
    }
    // Converts the old job; when it succeeds, `d` is the new job's database.
    convert::RisultatoConversione Converti(db::Database& d) {
        const auto prima = Impronte(vecchio);
        convert::RisultatoConversione r = convert::ConvertiVecchioLavoro(vecchio, ambiente);
        EXPECT_EQ(Impronte(vecchio), prima); // the old folder byte for byte as it was
        if (r.riuscita) {
            EXPECT_EQ(db::ApriDatabase(d, r.cartella + "/Bv410.mdb"), db::DatabaseAperto);
        }
        return r;
    }

    QTemporaryDir dir;
    QString vecchio;
    convert::AmbienteConversione ambiente;
};

} // namespace bv::test
