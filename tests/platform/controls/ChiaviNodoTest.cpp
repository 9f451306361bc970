// Keys of the navigation: level admission, item keys and their qualifiers.

#include "common/QtPrint.h"
#include "platform/controls/ChiaviNodo.h"

#include <gtest/gtest.h>

using namespace bv::ctrl;

namespace {

TEST(LivelloAmmesso, MascheraDelPrimoCarattere)
{
    struct Caso {
        QVariant livello;
        int utente;
        bool ammesso;
    };
    const QList<Caso> casi = {
        {QVariant(), 0, true},                          // Null: every level
        {QString(), 0, true},                           // empty text: every level
        {QString(QChar(1)), 0, false},                  // any bit is outside level 0
        {QString(QChar(1)), 1, true},
        {QString(QChar(3)), 1, false},                  // bit 2 outside level 1
        {QString(QChar(3)), 7, true},
        {QStringLiteral("A"), 64, false},               // 65 = 64 + 1
        {QStringLiteral("A"), 65, true},
        {QStringLiteral("Ab"), 65, true},               // only the first character counts
        {QString(QChar(200)), 255, true},
        {QString(QChar(255)), 255, true},
        {QString(QChar(256)), 255, false},              // above a byte: no level admits it
        {QString(QChar(300)), 255, false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(LivelloAmmesso(c.livello, c.utente), c.ammesso)
            << "livello " << c.livello.toString().toStdString() << " utente " << c.utente;
}

TEST(SeparaChiaveNodo, DueForme)
{
    struct Caso {
        QString chiave, nodo, qualificatore;
    };
    const QList<Caso> casi = {
        {QStringLiteral("A\\B>C"), QStringLiteral("A"), QStringLiteral("B>C")},
        {QStringLiteral("B>A"), QStringLiteral("A"), QStringLiteral("B")},
        {QStringLiteral("3.2.2-Pareti"), QStringLiteral("3.2.2-Pareti"), QString()},
        {QStringLiteral("-Root"), QStringLiteral("-Root"), QString()},
    };
    for (const Caso& c : casi) {
        QString nodo, qual;
        SeparaChiaveNodo(c.chiave, nodo, qual);
        EXPECT_EQ(nodo, c.nodo) << c.chiave.toStdString();
        EXPECT_EQ(qual, c.qualificatore) << c.chiave.toStdString();
    }
}

// An item key is taken apart again into the node that stands for the row and the key
// fields of the rows above it, whatever characters the fields hold.
TEST(ChiaveElemento, AndataERitorno)
{
    struct Caso {
        QString prefisso;
        QVariantList valori;
        QString chiave;          // expected key
        QString nodo;            // node found again
        QStringList qualificatore; // key fields found again, outer list first
    };
    const QList<Caso> casi = {
        {QStringLiteral("3.2.2-Pareti>"), {12}, QStringLiteral("3.2.2-Pareti\\12"), QStringLiteral("3.2.2-Pareti"),
         {QStringLiteral("12")}},
        {QStringLiteral("R>Z3>"), {12}, QStringLiteral("R\\Z3>12"), QStringLiteral("R"),
         {QStringLiteral("Z3"), QStringLiteral("12")}},
        {QStringLiteral("R>"), {4, QStringLiteral("b")}, QStringLiteral("R\\4\\b"), QStringLiteral("R"),
         {QStringLiteral("4"), QStringLiteral("b")}},
        {QStringLiteral("R\\"), {4, QStringLiteral("b")}, QStringLiteral("R\\4\\b"), QStringLiteral("R"),
         {QStringLiteral("4"), QStringLiteral("b")}},
        {QStringLiteral("R>"), {QStringLiteral("Sant'Angelo")}, QStringLiteral("R\\Sant'Angelo"), QStringLiteral("R"),
         {QStringLiteral("Sant'Angelo")}},
        // Separators and the escape character inside a field.
        {QStringLiteral("R>Q>"), {QStringLiteral("a>b\\c%d"), 2.5}, QStringLiteral("R\\Q>a%3Eb%5Cc%25d\\2.5"),
         QStringLiteral("R"), {QStringLiteral("Q"), QStringLiteral("a>b\\c%d"), QStringLiteral("2.5")}},
        // A Null field keeps its place.
        {QStringLiteral("R>"), {QVariant(), 7}, QStringLiteral("R\\\\7"), QStringLiteral("R"),
         {QString(), QStringLiteral("7")}},
    };
    for (const Caso& c : casi) {
        const QString chiave = ComponiChiaveElemento(c.prefisso, c.valori);
        EXPECT_EQ(chiave, c.chiave);
        QString nodo, qual;
        SeparaChiaveNodo(chiave, nodo, qual);
        EXPECT_EQ(nodo, c.nodo) << chiave.toStdString();
        EXPECT_EQ(ValoriQualificatore(qual), c.qualificatore) << chiave.toStdString();
    }
    // A prefix without separator is kept as it is.
    EXPECT_EQ(ComponiChiaveElemento(QStringLiteral("x"), {12}), QStringLiteral("x12"));
}

TEST(ChiaveFiglio, QualificatoreIntero)
{
    EXPECT_EQ(ChiaveFiglio(QString(), QStringLiteral("N")), QStringLiteral("N"));
    EXPECT_EQ(ChiaveFiglio(QStringLiteral("12"), QStringLiteral("N")), QStringLiteral("12>N"));
    // Several levels stay whole in the form node "\" qualifier.
    for (const QString& q : {QStringLiteral("Z3>12"), QStringLiteral("4\\b")}) {
        QString nodo, qual;
        SeparaChiaveNodo(ChiaveFiglio(q, QStringLiteral("N")), nodo, qual);
        EXPECT_EQ(nodo, QStringLiteral("N"));
        EXPECT_EQ(qual, q);
    }
    QString nodo, qual;
    SeparaChiaveNodo(ChiaveFiglio(QStringLiteral("12"), QStringLiteral("N")), nodo, qual);
    EXPECT_EQ(nodo, QStringLiteral("N"));
    EXPECT_EQ(qual, QStringLiteral("12"));
}

} // namespace
