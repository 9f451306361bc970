#include "verify/CodiciVerifica.h"
#include "verify/EsitiVerifica.h"

#include <QHash>
#include <gtest/gtest.h>

#include <cmath>

using namespace bv;

TEST(CodiciVerifica, MasksAndCodeStrings) {
    EXPECT_EQ(MaskVerifiche(QStringLiteral("09134567")), 1 + 512 + 2 + 8 + 16 + 32 + 64 + 128);
    EXPECT_EQ(StrVerifiche(763), QStringLiteral("01345679"));
    EXPECT_EQ(MaskVerifiche(QStringLiteral("a1")), 2);
    EXPECT_EQ(MaskVerifiche(QStringLiteral("11")), 4);
    EXPECT_EQ(MaskVerifiche(QStringLiteral("-^ 9")), 512);
    EXPECT_EQ(StrVerifiche(MaskVerifiche(QStringLiteral("MA"))), QStringLiteral("AM"));
    EXPECT_EQ(StrVerifiche(0), QString());
    EXPECT_FALSE(VerificaInMask(0, QStringLiteral("1")));
    EXPECT_TRUE(VerificaInMask(MaskVerifiche(QStringLiteral("AG")), QStringLiteral("7G")));
    bool ok = true;
    EXPECT_EQ(MaskVerifiche(QStringLiteral("1V"), &ok), 0);  // 2^31 does not fit
    EXPECT_FALSE(ok);
    EXPECT_EQ(CarVerifica(10), QStringLiteral("A"));
    EXPECT_EQ(CarVerifica(36), QString());
    QString modello = QStringLiteral("09134567");
    MarcaVerifiche(modello, QStringLiteral("34"));
    EXPECT_EQ(modello, QStringLiteral("091^^567"));
    EXPECT_TRUE(FlagAttivo(6, 2));
    EXPECT_FALSE(FlagAttivo(4, 2));
}

namespace {
// A grid in memory: cells by column key and row.
class GrigliaProva : public GrigliaVerifica {
public:
    struct Cella { QVariant valore; QString testo; QVariant tag; ColoreEsito colore; };
    QHash<QString, Cella> celle;
    QHash<int, bool> nascoste;
    static QString K(const QString& c, int r) { return c + QLatin1Char('/') + QString::number(r); }
    QVariant Valore(const QString& c, int r) const override { return celle.value(K(c, r)).valore; }
    QString Testo(const QString& c, int r) const override { return celle.value(K(c, r)).testo; }
    QVariant Tag(const QString& c, int r) const override { return celle.value(K(c, r)).tag; }
    bool Nascosta(int r) const override { return nascoste.value(r); }
    void ScriviEsito(const QString& c, int r, const QString& t, const ColoreEsito& col) override {
        celle[K(c, r)].testo = t;
        celle[K(c, r)].colore = col;
    }
    // A row as a window writes it: values as computed, texts as shown.
    void Riga(int r, const QString& confr, QVariant calcolo, QVariant limite, QVariant tag = {}) {
        celle[K(QStringLiteral("Confr"), r)] = {QVariant(), confr, tag, {}};
        celle[K(QStringLiteral("Calcolo"), r)] = {calcolo, QString::number(calcolo.toDouble(), 'f', 1), {}, {}};
        celle[K(QStringLiteral("Limite"), r)] = {limite, QString::number(limite.toDouble(), 'f', 1), {}, {}};
    }
};
} // namespace

TEST(EsitiVerifica, GridRowsAreJudgedOnComputedValuesInTheLawsSense) {
    struct Caso { const char* confr; QVariant calcolo; QVariant limite; QVariant tag; const char* atteso; };
    const Caso casi[] = {
        {">", 0.34, 0.35, {}, "Positiva"},
        {">", 0.35, 0.35, {}, "Positiva"},            // a U equal to its maximum passes
        {">", 0.3504, 0.35, {}, "Negativa"},          // shown "0.4" and "0.4" alike, but above
        {">", 0.35, 0.35, "stretto", "Negativa"},     // a maximum that must not be reached (EP)
        {"<", 92.004, 92.0, {}, "Positiva"},          // shown "92.0": not below the minimum
        {"<", 91.996, 92.0, {}, "Negativa"},
        {"<", 92.0, 92.0, "stretto", "Negativa"},     // a minimum that must be exceeded
        {"", 0, 0, 2, "Positiva"},
        {"", 0, 0, 0, "Negativa"},
        {">", QVariant(), 0.35, {}, "Non verificabile"},  // no value: no verdict
        {"<", 90.0, QVariant(), {}, "Non verificabile"},
        {"", 0, 0, QVariant(), "Non verificabile"},
    };
    GrigliaProva g;
    int r = 0;
    for (const Caso& c : casi) {
        g.Riga(++r, QString::fromLatin1(c.confr), c.calcolo, c.limite, c.tag);
        QStringList avvisi;
        ValutaRigaVerifica(g, r, true, &avvisi);
        EXPECT_EQ(g.Testo(QStringLiteral("Verif"), r), QString::fromLatin1(c.atteso)) << "row " << r;
        EXPECT_EQ(avvisi.isEmpty(), QString::fromLatin1(c.atteso) != QLatin1String("Non verificabile")) << "row " << r;
    }
    g.Riga(1, QStringLiteral(">"), 0.34, 0.35);
    EXPECT_EQ(ValutaRigaVerifica(g, 1, true), Esito::Positiva);
    EXPECT_EQ(g.celle[GrigliaProva::K(QStringLiteral("Verif"), 1)].colore.tavolozza, 10);
    EXPECT_EQ(ValutaRigaVerifica(g, 1, false), Esito::NonRichiesta);
    EXPECT_EQ(g.Testo(QStringLiteral("Verif"), 1), QString());
    EXPECT_TRUE(g.celle[GrigliaProva::K(QStringLiteral("Verif"), 1)].colore.sfondoFinestra);
    g.Riga(2, QStringLiteral(">"), 0.36, 0.35);
    ValutaRigaVerifica(g, 2, true);
    EXPECT_EQ(g.celle[GrigliaProva::K(QStringLiteral("Verif"), 2)].colore.rosso, 255);
}

TEST(EsitiVerifica, RequiredMaskSkipsHiddenRows) {
    GrigliaProva g;
    for (int r : {1, 3, 10}) g.celle[GrigliaProva::K(QStringLiteral("chkVer"), r)].valore = 1;
    g.nascoste[3] = true;
    EXPECT_EQ(MaskGrigliaVerifiche(g, 12), (1 << 1) | (1 << 10));
}

TEST(EsitiVerifica, CombinedVerdicts) {
    EXPECT_EQ(Combina({Esito::Positiva, Esito::Positiva}), Esito::Positiva);
    EXPECT_EQ(Combina({Esito::Positiva, Esito::NonVerificabile}), Esito::NonVerificabile);
    EXPECT_EQ(Combina({Esito::NonVerificabile, Esito::Negativa}), Esito::Negativa);
    EXPECT_EQ(Combina({}), Esito::NonVerificabile);
    EXPECT_EQ(Giudica(Senso::Massimo, 0.3, std::nan("")), Esito::NonVerificabile);
}
