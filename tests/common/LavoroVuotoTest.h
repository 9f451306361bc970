#pragma once
// A logic test over a job made from the shipped master, in a temporary folder of its own;
// LavoroVerificheTest over the verification job of the tests written into it.

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace bv::test {

class LavoroVuotoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(ApriLavoroVuoto(dir.path(), job));
    }
    void esegui(const QString& sql) { ASSERT_EQ(db::EseguiComando(job, sql, 0), QString()) << qPrintable(sql); }
    QVariant valore(const QString& sql) { return db::LeggiValore(job, sql); }
    QTemporaryDir dir;
    db::Database job;
};

class LavoroVerificheTest : public LavoroVuotoTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LavoroVuotoTest::SetUp());
        ASSERT_EQ(ScriviLavoroVerifiche(job), QString());
    }
};

} // namespace bv::test
