/*
 * Turns a room's walls and slabs into numbered element rows and adds up the wall areas. For each
 * wall, ElementiLocale writes negative rows first: windows "W", insets "M", and junction and edge
 * bridges "Z". The wall's positive "M" row follows them. The ceiling and floor come last, through
 * ScriviSolaio, each bridge row before its slab row. Scrittore numbers the rows from 1 in the
 * order they are written. VerificaPonte replaces an unknown bridge code with the room's default
 * and records each unknown code once.
 */
#include "site/importa/ElementiLocale.h"

#include "platform/num/Arrotonda.h"
#include "site/importa/CalcoliLocale.h"

#include <utility>

namespace bv {

// The code is trimmed, and an empty code stays empty. A code already listed as missing, in any
// letter case, is replaced by ripiego without being checked again. A known code is kept. An
// unknown code is added to mancanti and replaced, so "z9" with ripiego "Z1" becomes "Z1".
void VerificaPonte(const QSet<QString>& ponti, QString& codice, const QString& ripiego, QStringList& mancanti) {
    codice = codice.trimmed();
    if (codice.isEmpty()) return;
    if (!mancanti.contains(codice, Qt::CaseInsensitive)) {
        if (ponti.contains(ChiaveCodice(codice))) return;
        mancanti << codice;
    }
    codice = ripiego.trimmed();
}

namespace {

double Pari(double valore) { return ArrotondaPari(valore, 2); }
double Scalato(double valore) { return ArrotondaVia(valore, 2); }
bool Vuoto(const QString& testo) { return testo.trimmed().isEmpty(); }

const QString kOrizzontale = QStringLiteral("OR");

class Scrittore {
public:
    explicit Scrittore(std::vector<RigaElemento>& righe) : m_righe(righe) {}
    // A positive element (a wall, ceiling or floor).
    void positivo(const QString& orientamento, const QString& tipo, const QString& codice, double area, int ombra) {
        // A positive row carries the same area as its expressed, calculated and equivalent area.
        aggiungi(orientamento, tipo, codice, area, area, area, ombra);
    }
    // An element that belongs to the positive one written after it.
    void negativo(const QString& orientamento, const QString& tipo, const QString& codice, double area, int ombra,
                  double areaEquivalente) {
        // A negative row keeps the area positive as expressed and negative as calculated. Its
        // equivalent area is given by the caller.
        aggiungi(orientamento, tipo, codice, area, -area, areaEquivalente, ombra);
    }
    void negativo(const QString& orientamento, const QString& tipo, const QString& codice, double area, int ombra) {
        // Without an explicit value, the equivalent area equals the negative calculated area.
        negativo(orientamento, tipo, codice, area, ombra, -area);
    }

private:
    void aggiungi(const QString& orientamento, const QString& tipo, const QString& codice, double espr, double calc,
                  double equiv, int ombra) {
        RigaElemento r;
        // progr is the 1-based position of the row in the list.
        r.progr = static_cast<int>(m_righe.size()) + 1;
        r.orientamento = orientamento;
        r.tipo = tipo;
        r.numero = numero(codice);
        r.superfEspr = espr;
        r.superfCalc = calc;
        r.areaEquiv = equiv;
        r.ombra = ombra;
        m_righe.push_back(std::move(r));
    }
    // The number of the code, worked out once per code of the room.
    long long numero(const QString& codice) {
        // The lookup compares the exact text, so "m1" and "M1" are cached separately, each giving
        // 1.
        for (const auto& [c, n] : m_numeri)
            if (c == codice) return n;
        m_numeri.emplace_back(codice, NumeroElemento(codice));
        return m_numeri.back().second;
    }
    std::vector<RigaElemento>& m_righe;
    std::vector<std::pair<QString, long long>> m_numeri;
};

// One slab (ceiling or floor) of the room, possibly divided between two structures.
struct Solaio {
    QString tipo; // "S" or "P"
    QString codice, codice1;
    QString ponte;
    double percentuale = 0;
    double fattore = 1; // ceiling area / floor area
    int ombra = 0, ombra1 = 0;
    bool equivalenteArrotondato = false; // the second bridge's AREA_EQUIV rounded like SUPERF_CALC
};

// A slab with no main code writes nothing, even when a second code is set. Example: area 20,
// factor 1, divided at 60 with perimeter 18 gives a bridge of 10.8, a slab of 12, then a bridge of
// 7.2 and a slab of 8.
void ScriviSolaio(Scrittore& s, const Solaio& solaio, bool diviso, double area, double perimetro) {
    if (Vuoto(solaio.codice)) return;
    const double p = solaio.percentuale;
    const bool divisa = diviso && p != 0;
    // The area scaled by the factor is rounded with Scalato. With factor 1 the area is used
    // unchanged.
    const double intera = solaio.fattore != 1 ? Scalato(area * solaio.fattore) : area;
    const bool ponte = !Vuoto(solaio.ponte);
    if (ponte) s.negativo(kOrizzontale, QStringLiteral("Z"), solaio.ponte, divisa ? Scalato(perimetro * p / 100) : perimetro, solaio.ombra);
    s.positivo(kOrizzontale, solaio.tipo, solaio.codice, divisa ? Scalato(area * solaio.fattore * p / 100) : intera, solaio.ombra);

    // The second part is written only when there is a second code, the slab is divided and the
    // first share is not 100.
    if (Vuoto(solaio.codice1) || !diviso || p == 100) return;
    if (ponte) {
        // With a share of 0 the second bridge takes the whole perimeter.
        const double resto = p != 0 ? Scalato(perimetro * (100 - p) / 100) : perimetro;
        // When equivalenteArrotondato is set, the equivalent area is the rounded length. Otherwise
        // it is the unrounded product.
        const double equivalente = solaio.equivalenteArrotondato ? -resto : (p != 0 ? -(perimetro * (100 - p) / 100) : -perimetro);
        s.negativo(kOrizzontale, QStringLiteral("Z"), solaio.ponte, resto, solaio.ombra1, equivalente);
    }
    s.positivo(kOrizzontale, solaio.tipo, solaio.codice1, p != 0 ? Scalato(area * solaio.fattore * (100 - p) / 100) : intera,
               solaio.ombra1);
}

} // namespace

ElementiCalcolati ElementiLocale(const LocaleElementi& locale, const QSet<QString>& ponti, QStringList& mancanti) {
    ElementiCalcolati esito;
    Scrittore s(esito.righe);
    // Without walls the room has no perimeter bridges.
    const QString ptpv = locale.muri.empty() ? QString() : locale.ptpv;
    const QString ptsv = locale.muri.empty() ? QString() : locale.ptsv;

    double perimetro = 0;
    for (const MuroDisegnato& m : locale.muri) {
        // Only "T" walls get an orientation, the first two characters of their exposure, and
        // shading. Other walls get a blank orientation and shading 0.
        const bool esterno = ChiaveCodice(m.confine) == QLatin1String("T");
        const bool interno = ChiaveCodice(m.confine) == QLatin1String("N");
        const QString orientamento = esterno ? m.esposizione.trimmed().left(2) : QStringLiteral(" ");
        const int ombra = esterno ? m.ombra : 0;
        const bool propria = locale.inclinato && m.altezza != 0; // a sloped room's wall of its own height
        const double areaPotenza = Pari((propria ? m.altezza : locale.altezzaPotenza) * m.lunghezzaPotenza);
        const double areaEnergia = Pari((propria ? m.altezza : locale.altezzaEnergia) * m.lunghezzaEnergia);
        esito.muri.areaPotenza += areaPotenza;
        esito.muri.areaEnergia += areaEnergia;
        // "N" walls count in the totals but not in the dispersing sums, nor in the perimeter that
        // the slab bridges use.
        if (!interno) {
            esito.muri.areaEnergiaDisperdente += areaEnergia;
            esito.muri.lunghezzaPotenzaDisperdente += m.lunghezzaPotenza;
            esito.muri.lunghezzaEnergiaDisperdente += m.lunghezzaEnergia;
            perimetro += m.lunghezzaEnergia;
        }

        for (const ModuloDisegnato& w : m.moduli)
            s.negativo(orientamento, QStringLiteral("W"), w.codice, Pari(w.larghezza / 100 * (w.altezza / 100)), w.ombra);
        for (const ModuloDisegnato& i : m.inserti)
            s.negativo(orientamento, QStringLiteral("M"), i.codice, Pari(i.larghezza / 10000), i.ombra);
        const double altezzaPonte = propria ? m.altezza : locale.altezzaNetta;
        for (const DiedroDisegnato& d : m.diedri) {
            // A "P" junction that touches only one room counts twice the height.
            const bool doppio = d.numeroLocali == 1 && ChiaveCodice(d.tipo) == QLatin1String("P");
            s.negativo(orientamento, QStringLiteral("Z"), d.codice, Pari(doppio ? altezzaPonte * 2 : altezzaPonte), ombra);
        }
        QString piede = m.ptpo;
        VerificaPonte(ponti, piede, ptpv, mancanti);
        // The base and top bridges run the wall's energy length.
        if (!piede.isEmpty()) s.negativo(orientamento, QStringLiteral("Z"), piede, Pari(m.lunghezzaEnergia), ombra);
        QString testa = m.ptso;
        VerificaPonte(ponti, testa, ptsv, mancanti);
        if (!testa.isEmpty()) s.negativo(orientamento, QStringLiteral("Z"), testa, Pari(m.lunghezzaEnergia), ombra);
        // The wall's positive row follows the negative rows that belong to it.
        s.positivo(orientamento, QStringLiteral("M"), m.codice, areaEnergia, ombra);
    }

    // The perimeter is rounded to two decimals once, before both slabs use it.
    perimetro = Pari(perimetro);
    // The ceiling area is multiplied by the increase of a sloped room when it is not 0, and by 1
    // otherwise.
    Solaio soffitto{QStringLiteral("S"), locale.soffitto, locale.soffitto1, ptsv, locale.percS,
                    locale.inclinato && locale.aumento != 0 ? locale.aumento : 1.0, locale.ombraSoffitto,
                    locale.ombraSoffitto1, false};
    ScriviSolaio(s, soffitto, locale.diviso, locale.areaEnergia, perimetro);
    // The floor has no area factor and no shading, and its second bridge's equivalent area is
    // rounded.
    Solaio pavimento{QStringLiteral("P"), locale.pavimento, locale.pavimento1, ptpv, locale.percP, 1.0, 0, 0, true};
    ScriviSolaio(s, pavimento, locale.diviso, locale.areaEnergia, perimetro);
    return esito;
}

} // namespace bv
