#include "verify/ClassiEnergetiche.h"

#include <cmath>

namespace bv {

namespace {

struct Soglia {
    double limite;
    const char* classe;
};

template <size_t N>
QString DaSoglie(const std::array<Soglia, N>& soglie, double valore, bool inclusa, const char* oltre) {
    for (const Soglia& s : soglie)
        if (inclusa ? valore <= s.limite : valore < s.limite) return QString::fromLatin1(s.classe);
    return QString::fromLatin1(oltre);
}

constexpr std::array<Soglia, 7> kPerM2{{{25, "A+"}, {40, "A"}, {60, "B"}, {90, "C"}, {130, "D"}, {170, "E"}, {210, "F"}}};
constexpr std::array<Soglia, 6> kPerM3{{{8, "A"}, {16, "B"}, {30, "C"}, {44, "D"}, {60, "E"}, {80, "F"}}};
constexpr std::array<Soglia, 7> kNC1{{{9, "A+"}, {14, "A"}, {27, "B"}, {46, "C"}, {64, "D"}, {79, "E"}, {95, "F"}}};
constexpr std::array<Soglia, 7> kNC2{{{27, "A+"}, {44, "A"}, {82, "B"}, {143, "C"}, {201, "D"}, {249, "E"}, {300, "F"}}};

constexpr std::array<float, 8> kFrazioni{0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.75f, 2.5f, 2.5f};
constexpr std::array<float, 8> kAddendi{9, 9, 12, 18, 21, 24, 30, 30};

} // namespace

QString ClasseEnergetica(double valore, bool perM2) {
    return perM2 ? DaSoglie(kPerM2, valore, true, "G") : DaSoglie(kPerM3, valore, true, "G");
}

QString ClasseEnergeticaNC(bool primaScala, double valore) {
    const double ultimo = primaScala ? 137 : 435;
    const QString c = primaScala ? DaSoglie(kNC1, valore, false, "") : DaSoglie(kNC2, valore, false, "");
    if (!c.isEmpty()) return c;
    return valore <= ultimo ? QStringLiteral("G") : QStringLiteral("NC");
}

TabellaClassi ScalaClassi(float riferimento, float fattore) {
    TabellaClassi t{};
    for (size_t i = 0; i < kFrazioni.size(); ++i) {
        t[i + 1][0] = riferimento * kFrazioni[i];
        t[i + 1][1] = kAddendi[i];
        t[i + 1][2] = t[i + 1][0] + t[i + 1][1] * fattore;
    }
    return t;
}

int IndiceClasse(const TabellaClassi& tabella, int colonna, float valore) {
    const int ultima = static_cast<int>(tabella.size()) - 1;
    if (colonna < 0 || colonna > 2) return ultima;
    for (int i = colonna == 1 ? 2 : 1; i < ultima; ++i)
        if (tabella[static_cast<size_t>(i)][static_cast<size_t>(colonna)] > valore) return i;
    return ultima;
}

QString ClasseDaScala(float valore, float fattore, float riferimento) {
    const int i = IndiceClasse(ScalaClassi(riferimento, fattore), 2, valore);
    if (i == 1) return QStringLiteral("A+");
    return QString(QChar(u'A' + (i - 2)));
}

QString ClasseEstiva(double valore) {
    if (valore < 10) return QStringLiteral("I");
    if (valore < 20) return QStringLiteral("II");
    if (valore < 30) return QStringLiteral("III");
    if (valore < 40) return QStringLiteral("IV");
    return QStringLiteral("V");
}

int QualitaEstiva(double sfasamento, double attenuazione) {
    const double s = std::fabs(sfasamento);
    const double f = std::fabs(attenuazione);
    const int perS = s > 12 ? 1 : s > 10 ? 2 : s > 8 ? 3 : s > 6 ? 4 : 5;
    const int perF = f > 0.6 ? 5 : f > 0.4 ? 4 : f > 0.3 ? 3 : f > 0.15 ? 2 : 1;
    return perS > perF ? perS : perF;
}

} // namespace bv
