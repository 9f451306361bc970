/*
 * Pure helpers for importing a drawn room: reading hexadecimal ids, normalising codes, and working
 * out slab height shares, dispersing slab areas and summer totals. Each result depends only on the
 * arguments, with no database access.
 */
#include "site/importa/CalcoliLocale.h"

#include "platform/num/Arrotonda.h"
#include "shell/modBvMain.h"

namespace bv {

unsigned long long ValoreEsadecimale(const QString& id) {
    unsigned long long valore = 0;
    int cifre = 0;
    // Leading blanks are trimmed. The loop stops at the first character that is not a hexadecimal
    // digit, so "1fZ" gives 1*16+15 = 31 and "0x1f" gives 0.
    for (const QChar c : id.trimmed()) {
        int cifra = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) cifra = c.unicode() - '0';
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) cifra = c.unicode() - 'a' + 10;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) cifra = c.unicode() - 'A' + 10;
        // At most 16 digits are taken, so the value fits in 64 bits without overflow. Any later
        // digits are ignored.
        if (cifra < 0 || ++cifre > 16) break;
        valore = valore * 16 + static_cast<unsigned>(cifra);
    }
    return valore;
}

QString ChiaveCodice(const QString& codice) { return codice.trimmed().toUpper(); }

long long NumeroElemento(const QString& codice) {
    // The first character, the letter, is dropped and the rest is read as a number and rounded, so
    // "M12" gives 12.
    return static_cast<long long>(ArrotondaPari(ValNum(codice.trimmed().mid(1))));
}

QuotaAltezza QuotaSolaio(double spessoreCm, bool interno) {
    if (!interno) return {spessoreCm / 100, spessoreCm / 100};
    // For an interior slab of 40 cm the energy share is 0.20 m and the power share is
    // (40-30)/2/100 = 0.05 m. For 20 cm they are 0.10 m and 0.
    return {spessoreCm / 2 / 100, spessoreCm > 30 ? (spessoreCm - 30) / 2 / 100 : 0.0};
}

namespace {
bool Disperde(const QString& codice, const QString& confine) {
    return !codice.trimmed().isEmpty() && ChiaveCodice(confine) != QLatin1String("N");
}
} // namespace

double QuotaSuperficie(double area, const QString& primoCodice, const QString& secondoCodice,
                       const QString& primoConfine, const QString& secondoConfine, bool diviso, double percentuale) {
    // A percentage of 0 counts as not divided, so the first structure then takes the whole area.
    const bool divisa = diviso && percentuale != 0;
    double quota = 0;
    if (Disperde(primoCodice, primoConfine)) quota += divisa ? area * percentuale / 100 : area;
    // With area 20 and percentage 60, the first structure takes 12 and the second 8, each only if
    // it disperses.
    if (divisa && Disperde(secondoCodice, secondoConfine)) quota += area * (100 - percentuale) / 100;
    return quota;
}

double TotalePersone(double areaNetta, double personePerM2) {
    // The product is rounded to three decimals first and only then to a whole number.
    return ArrotondaPari(ArrotondaPari(areaNetta * personePerM2, 3));
}

double TotaleElettrici(double areaNetta, double potenzaPerM2) { return ArrotondaPari(areaNetta * potenzaPerM2); }

} // namespace bv
