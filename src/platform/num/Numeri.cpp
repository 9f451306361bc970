#include "platform/num/Numeri.h"

#include "platform/core/ErroreRun.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace bv {

namespace {

struct NumeroLetto {
    double valore = 0;
    qsizetype fine = 0;   // index just past the last character read
    bool cifre = false;   // at least one digit was read
    bool troppoGrande = false; // beyond the range of double (valore is then 0)
};

bool cifraDecimale(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

NumeroLetto leggiNumero(const QString& testo) {
    NumeroLetto letto;
    qsizetype i = 0;
    const qsizetype n = testo.size();
    while (i < n && testo[i].isSpace()) ++i;
    bool negativo = false;
    if (i < n && (testo[i] == QLatin1Char('+') || testo[i] == QLatin1Char('-') || testo[i] == QChar(0x2212))) {
        negativo = testo[i] != QLatin1Char('+');
        ++i;
    }
    // Digits and separators.
    const qsizetype inizio = i;
    qsizetype punti = 0, virgole = 0, ultimoPunto = -1, ultimaVirgola = -1;
    while (i < n) {
        const QChar c = testo[i];
        if (cifraDecimale(c)) letto.cifre = true;
        else if (c == QLatin1Char('.')) { ++punti; ultimoPunto = i; }
        else if (c == QLatin1Char(',')) { ++virgole; ultimaVirgola = i; }
        else break;
        ++i;
    }
    if (!letto.cifre) return letto;
    const qsizetype fineCifre = i;

    // Which separator is the decimal one, and where.
    qsizetype posDecimale = -1;
    if (punti > 0 && virgole > 0) posDecimale = std::max(ultimoPunto, ultimaVirgola);
    else if (punti == 1) posDecimale = ultimoPunto;
    else if (virgole == 1) posDecimale = ultimaVirgola;

    std::string intera, frazione;
    for (qsizetype k = inizio; k < fineCifre; ++k) {
        const QChar c = testo[k];
        if (!cifraDecimale(c)) continue;
        if (posDecimale >= 0 && k > posDecimale) frazione.push_back(static_cast<char>(c.unicode()));
        else intera.push_back(static_cast<char>(c.unicode()));
    }

    // Optional exponent: only when digits follow the letter (and its sign).
    long long esponente = 0;
    if (i < n && (testo[i] == QLatin1Char('e') || testo[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        bool espNegativo = false;
        if (j < n && (testo[j] == QLatin1Char('+') || testo[j] == QLatin1Char('-'))) {
            espNegativo = testo[j] == QLatin1Char('-');
            ++j;
        }
        if (j < n && cifraDecimale(testo[j])) {
            while (j < n && cifraDecimale(testo[j])) {
                if (esponente < 100000) esponente = esponente * 10 + (testo[j].unicode() - '0');
                ++j;
            }
            if (espNegativo) esponente = -esponente;
            i = j;
        }
    }
    letto.fine = i;

    const std::string mantissa = (intera.empty() ? std::string("0") : intera) + "." +
                                 (frazione.empty() ? std::string("0") : frazione);
    const std::string numero = mantissa + "e" + std::to_string(esponente);
    double valore = 0;
    const auto esito = std::from_chars(numero.data(), numero.data() + numero.size(), valore);
    if (esito.ec == std::errc::result_out_of_range) {
        // Order of magnitude of the first significant digit decides overflow or underflow.
        const std::string tutte = intera + frazione;
        const auto primaSignificativa = tutte.find_first_not_of('0');
        if (primaSignificativa == std::string::npos) valore = 0;
        else {
            const long long ordine = static_cast<long long>(intera.size()) -
                                     static_cast<long long>(primaSignificativa) + esponente;
            letto.troppoGrande = ordine > 0;
            valore = 0;
        }
    }
    letto.valore = negativo ? -valore : valore;
    if (letto.valore == 0) letto.valore = 0; // never -0
    return letto;
}

struct IntervalloAsse {
    std::size_t i0 = 0, i1 = 0;
    double t = 0;
};

// Where v lies on an axis sorted either way; outside the axis, its nearest end.
IntervalloAsse posizione(const std::vector<double>& asse, double v) {
    const std::size_t n = asse.size();
    if (n == 1) return {0, 0, 0};
    const bool crescente = asse.back() >= asse.front();
    auto prima = [&](double a, double b) { return crescente ? a <= b : a >= b; };
    if (prima(v, asse.front())) return {0, 0, 0};
    if (prima(asse.back(), v)) return {n - 1, n - 1, 0};
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (prima(asse[k], v) && prima(v, asse[k + 1])) {
            const double ampiezza = asse[k + 1] - asse[k];
            return {k, k + 1, ampiezza == 0 ? 0 : (v - asse[k]) / ampiezza};
        }
    }
    return {n - 1, n - 1, 0};
}

} // namespace

double TestoInNumero(const QString& testo) {
    const NumeroLetto letto = leggiNumero(testo);
    if (letto.troppoGrande) throw ErroreRun(err::Overflow, QStringLiteral("Overflow"));
    return letto.valore;
}

bool TestoInNumero(const QString& testo, double& valore) {
    const NumeroLetto letto = leggiNumero(testo);
    valore = letto.valore;
    return !letto.troppoGrande;
}

bool TestoNumerico(const QString& testo) {
    const QString pulito = testo.trimmed();
    if (pulito.isEmpty()) return false;
    const NumeroLetto letto = leggiNumero(pulito);
    return letto.cifre && !letto.troppoGrande && letto.fine == pulito.size();
}

QString TagliaNul(const QString& testo) {
    const qsizetype pos = testo.indexOf(QChar(0));
    return pos < 0 ? testo : testo.left(pos);
}

int PosUltimo(const QString& testo, const QString& cerca, Qt::CaseSensitivity cs) {
    if (cerca.isEmpty()) return 0;
    return static_cast<int>(testo.lastIndexOf(cerca, -1, cs) + 1);
}

double Interpola(double x, double x1, double x2, double y1, double y2) {
    if (x1 == x2) return y1;
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

double InterpolaTabella(double x, double y, const TabellaNumeri& tabella) {
    if (tabella.size() < 2 || tabella[0].size() < 2) return 0;
    const std::size_t colonne = tabella[0].size();
    for (std::size_t r = 1; r < tabella.size(); ++r)
        if (tabella[r].size() < colonne) return 0;
    const std::vector<double> asseX(tabella[0].begin() + 1, tabella[0].end());
    std::vector<double> asseY;
    for (std::size_t r = 1; r < tabella.size(); ++r) asseY.push_back(tabella[r][0]);

    const IntervalloAsse px = posizione(asseX, x);
    const IntervalloAsse py = posizione(asseY, y);
    auto cella = [&](std::size_t iy, std::size_t ix) { return tabella[iy + 1][ix + 1]; };
    const double basso = cella(py.i0, px.i0) + px.t * (cella(py.i0, px.i1) - cella(py.i0, px.i0));
    const double alto = cella(py.i1, px.i0) + px.t * (cella(py.i1, px.i1) - cella(py.i1, px.i0));
    return basso + py.t * (alto - basso);
}

double Massimo(double a, double b) { return a >= b ? a : b; }

double Minimo(double a, double b) { return a <= b ? a : b; }

double PiGreco() { return std::numbers::pi; }

double GradiDecimali(double gradi, double primi, double secondi) {
    double segno = 1;
    for (double parte : {gradi, primi, secondi}) {
        if (parte != 0) {
            segno = parte < 0 ? -1 : 1;
            break;
        }
    }
    return segno * (std::fabs(gradi) + std::fabs(primi) / 60.0 + std::fabs(secondi) / 3600.0);
}

double Log10(double valore) {
    if (!(valore > 0)) return 0;
    return std::log10(valore);
}

} // namespace bv
