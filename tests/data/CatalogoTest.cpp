// Declared types of the data sources and their DAO type codes.

#include "Catalogo.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* dichiarato;
    bool valido;
    int tipo;
    int dimensione;
};

TEST(TipoDaDichiarato, MapsTheConventionAndRejectsEverythingElse)
{
    const Caso casi[] = {
        {"TEXT(1)", true, 10, 1},     {"TEXT(255)", true, 10, 255}, {"text(50)", true, 10, 50}, {"TEXT (50)", true, 10, 50},
        {"LONGTEXT", true, 12, 0},    {"BOOLEAN", true, 1, 0},      {"TINYINT", true, 2, 0},    {"SMALLINT", true, 3, 0},
        {"INTEGER", true, 4, 0},      {"FLOAT", true, 6, 0},        {"DOUBLE", true, 7, 0},     {"DATETIME", true, 8, 0},
        {"BLOB", true, 11, 0},
        // A text needs its size, within the 255 characters of a Jet text field.
        {"TEXT", false, 0, 0},        {"TEXT()", false, 0, 0},      {"TEXT(0)", false, 0, 0},   {"TEXT(256)", false, 0, 0},
        {"TEXT(5x)", false, 0, 0},
        // Types outside the convention would lose the Jet type or the affinity.
        {"REAL", false, 0, 0},        {"VARCHAR(10)", false, 0, 0}, {"NUMERIC", false, 0, 0},   {"", false, 0, 0},
    };
    for (const auto& c : casi) {
        int tipo = 0;
        int dim = -1;
        EXPECT_EQ(bv::dati::TipoDaDichiarato(c.dichiarato, tipo, dim), c.valido) << c.dichiarato;
        if (c.valido) {
            EXPECT_EQ(tipo, c.tipo) << c.dichiarato;
            EXPECT_EQ(dim, c.dimensione) << c.dichiarato;
        }
    }
}

} // namespace
