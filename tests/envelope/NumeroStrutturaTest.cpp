#include "envelope/NumeroStruttura.h"

#include "support/LavoroVti.h"

namespace {

using NumeroStruttura = vtitest::LavoroVti;

// Numbers of the kind in use -> the number a new structure of that kind takes.
TEST_F(NumeroStruttura, NextNumberStaysWithinTheEditorsRange) {
    EXPECT_EQ(bv::ProssimoNumeroStruttura(db(), "M"), 1); // none yet

    sql("INSERT INTO StrOpache (TipoStr, NumStr, Descr) VALUES ('M', 1, 'a'), ('M', 7, 'b'), ('P', 98, 'c');");
    EXPECT_EQ(bv::ProssimoNumeroStruttura(db(), "M"), 8);  // after the highest, gaps left alone
    EXPECT_EQ(bv::ProssimoNumeroStruttura(db(), "P"), 99); // the last number of the range

    // The highest is 99: the lowest free number, here 2.
    sql("INSERT INTO StrOpache (TipoStr, NumStr, Descr) VALUES ('M', 99, 'd');");
    EXPECT_EQ(bv::ProssimoNumeroStruttura(db(), "M"), 2);

    // Every number taken: past the range, for the editor's check to refuse.
    sql("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 99) "
        "INSERT INTO StrOpache (TipoStr, NumStr, Descr) SELECT 'S', x, 's' FROM n;");
    EXPECT_EQ(bv::ProssimoNumeroStruttura(db(), "S"), 100);
}

} // namespace
