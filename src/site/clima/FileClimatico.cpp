#include "site/clima/FileClimatico.h"

#include "metodo/Costanti.h"
#include "platform/num/Arrotonda.h"
#include "site/Psicrometria.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

namespace bv {

namespace {

constexpr double Rad = std::numbers::pi / 180.0;
constexpr double RiflessioneSuolo = 0.2;
using metodo::GiorniMese;
// Day of the year before the first of each month, in a year of 365 days.
constexpr std::array<int, 12> InizioMese = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

const char* const NomiMesi[12] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                  "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

QString NomeMese(int mese) { return QString::fromLatin1(NomiMesi[mese - 1]); }

// A plausible range for each hourly value, and how a message names it.
struct Limite {
    const char* Nome;
    double Minimo;
    double Massimo;
    const char* Unita;
};
constexpr Limite LimTemperatura{"temperatura", -60, 60, "°C"};
constexpr Limite LimUmidita{"umidità relativa", 0, 100, "%"};
constexpr Limite LimDiretta{"irradianza diretta normale", 0, 1400, "W/m²"};
constexpr Limite LimDiffusa{"irradianza diffusa orizzontale", 0, 1400, "W/m²"};
constexpr Limite LimGlobale{"irradianza globale orizzontale", 0, 1400, "W/m²"};
// An EPW radiation field at or above this value is missing.
constexpr double MancanteEpw = 9999;
constexpr Limite LimVelocita{"velocità del vento", 0, 50, "m/s"};
constexpr Limite LimDirezione{"direzione del vento", 0, 360, "°"};

constexpr double NonDato = std::numeric_limits<double>::quiet_NaN();

// One hourly row as read: its month, day (1-based) and hour of the day (0-23, the hour that
// starts then in the file's own clock), the UTC instant of its sun and the values. Globale is
// the file's own global horizontal irradiance, NaN where the file gives none for the hour.
struct OraLetta {
    int Mese = 0;
    int Giorno = 0;
    int Ora = 0;
    double OraUtc = 0;
    double T = 0, UR = 0, Diretta = 0, Diffusa = 0, Velocita = 0, Direzione = 0;
    double Globale = NonDato;
};

// A plain decimal ("-12.5", "870"): its digits as a whole number over a power of ten, both
// exact in a double, so that the quotient is the correctly rounded value, as from_chars gives
// it. False for any other form (exponent, more than 15 digits...), left to from_chars.
bool DecimaleSemplice(QByteArrayView testo, double& valore) {
    static constexpr double Potenze[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = testo.data();
    const char* const fine = p + testo.size();
    const bool negativo = p != fine && *p == '-';
    if (negativo) ++p;
    // The digits before and after the point, counted (a sum past 15 digits is not used).
    std::uint64_t cifre = 0;
    const auto leggiCifre = [&] {
        const char* const da = p;
        for (; p != fine && static_cast<unsigned char>(*p - '0') < 10; ++p) cifre = cifre * 10 + static_cast<unsigned>(*p - '0');
        return static_cast<int>(std::min<std::ptrdiff_t>(p - da, 16));
    };
    const int intere = leggiCifre();
    int decimali = 0;
    if (p != fine && *p == '.') {
        ++p;
        decimali = leggiCifre();
    }
    const int quante = intere + decimali;
    if (p != fine || quante == 0 || quante > 15) return false;
    valore = static_cast<double>(cifre) / Potenze[decimali];
    if (negativo) valore = -valore;
    return true;
}

// The text without the spaces around it, as QByteArrayView::trimmed gives it; the usual value,
// with none, without a call.
bool Spazio(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
QByteArrayView SenzaSpazi(QByteArrayView testo) {
    if (!testo.isEmpty() && (Spazio(testo.front()) || Spazio(testo.back()))) return testo.trimmed();
    return testo;
}

bool Numero(QByteArrayView testo, double& valore) {
    // A plain decimal read as it stands has no spaces around it.
    if (DecimaleSemplice(testo, valore)) return true;
    testo = SenzaSpazi(testo);
    if (DecimaleSemplice(testo, valore)) return true;
    if (!testo.isEmpty() && testo.front() == '+') testo = testo.sliced(1);
    if (testo.isEmpty()) return false;
    const char* fine = testo.data() + testo.size();
    auto [p, ec] = std::from_chars(testo.data(), fine, valore);
    return ec == std::errc() && p == fine && std::isfinite(valore);
}

bool Intero(QByteArrayView testo, int& valore) {
    // Up to six plain digits (a month, a day, an hour) read at once; any other form as a number.
    if (!testo.isEmpty() && testo.size() <= 6) {
        int n = 0;
        bool cifre = true;
        for (const char c : testo) {
            if (c < '0' || c > '9') {
                cifre = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        if (cifre) {
            valore = n;
            return true;
        }
    }
    double v = 0;
    if (!Numero(testo, v) || v != std::floor(v) || std::abs(v) > 1e6) return false;
    valore = static_cast<int>(v);
    return true;
}

// A number whose decimal separator may be a comma (virgola: a file saved by a spreadsheet set
// to Italian, its fields separated by semicolons or tabs), or else a point.
bool NumeroDecimale(QByteArrayView testo, bool virgola, double& valore) {
    if (!virgola || !testo.contains(',')) return Numero(testo, valore);
    if (testo.size() > 64 || testo.contains('.')) return false;
    char copia[64];
    std::memcpy(copia, testo.data(), static_cast<std::size_t>(testo.size()));
    for (qsizetype k = 0; k < testo.size(); ++k)
        if (copia[k] == ',') copia[k] = '.';
    return Numero(QByteArrayView(copia, testo.size()), valore);
}

QString Testo(QByteArrayView b) {
    auto dec = QStringDecoder(QStringDecoder::Utf8);
    QString s = dec(b);
    if (dec.hasError()) s = QString::fromLatin1(b.data(), b.size());
    return s.trimmed();
}

// A text read from the file as a message or the window shows it: each control character (a
// NUL byte among them) written as \xNN, and no more than massimo characters, the rest cut with
// an ellipsis.
QString Mostra(const QString& testo, qsizetype massimo = 60) {
    static const char Cifre[] = "0123456789ABCDEF";
    QString s;
    qsizetype n = std::min(testo.size(), massimo);
    if (n < testo.size() && n > 0 && testo[n - 1].isHighSurrogate()) --n;
    s.reserve(n + 8);
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = testo[k].unicode();
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            s += QLatin1String("\\x");
            s += QLatin1Char(Cifre[c >> 4]);
            s += QLatin1Char(Cifre[c & 0xF]);
        } else {
            s += testo[k];
        }
    }
    if (testo.size() > massimo) s += QChar(0x2026);
    return s;
}
QString Mostra(QByteArrayView b, qsizetype massimo = 60) { return Mostra(Testo(b), massimo); }

// Where a value was read, as the messages name it: "Riga 12" or "Valore orario n. 5
// (20070101:0400)"; the text is made only for a message.
struct Luogo {
    qsizetype Indice = 0;              // line or hourly record, from 0
    const QString* Istante = nullptr;  // the stamp of a JSON record
    QString Testo() const {
        return Istante ? QStringLiteral("Valore orario n. %1 (%2)").arg(Indice + 1).arg(Mostra(*Istante)) : QStringLiteral("Riga %1").arg(Indice + 1);
    }
};

// The sun of a place from the sines and cosines of its latitude and of the declination and the
// hour angle (radians): Duffie & Beckman eqs. 1.6.5 (zenith) and 1.6.2 with slope 90° (walls of
// azimuth gamma, south 0 and west positive:
// cos theta = cos gamma (cos d sin phi cos w - sin d cos phi) + sin gamma cos d sin w).
GeometriaSolare Geometria(double sinLat, double cosLat, double sinDecl, double cosDecl, double cw, double sw) {
    static const auto parete = [] {
        std::array<std::pair<double, double>, 8> p{};
        for (std::size_t i = 0; i < 8; ++i) {
            const double gamma = (OrientamentiVerticali()[i].Azimut - 180.0) * Rad;
            p[i] = {std::cos(gamma), std::sin(gamma)};
        }
        return p;
    }();
    GeometriaSolare g;
    g.CosZenit = cosLat * cosDecl * cw + sinLat * sinDecl;
    const double a = cosDecl * sinLat * cw - sinDecl * cosLat, b = cosDecl * sw;
    for (std::size_t i = 0; i < 8; ++i) g.CosIncidenza[i] = parete[i].first * a + parete[i].second * b;
    return g;
}

// A vertical surface with isotropic sky and ground reflectance 0.2: the beam on it while the
// sun is above the horizon and in front of it, and the sum with half the diffuse sky and 0.2 x
// half the global horizontal (slope 90°: sky and ground view factors 0.5). The sum is linear:
// it takes hourly values or their sums alike.
double DirettaVerticale(double beamNormale, double cosZenit, double cosIncidenza) {
    return cosZenit > 0 ? beamNormale * std::max(0.0, cosIncidenza) : 0.0;
}
double SommaVerticale(double diretta, double diffusaOrizzontale, double globale) {
    return diretta + diffusaOrizzontale * 0.5 + RiflessioneSuolo * globale * 0.5;
}

// Hour angle (radians) of an instant: apparent solar time = UTC + longitude / 15 + equation of
// time; 15° per hour from solar noon, afternoon positive.
double AngoloOrario(double oraUtc, double longitudine, double equazioneTempo) {
    return 15.0 * (oraUtc + longitudine / 15.0 + equazioneTempo / 60.0 - 12.0) * Rad;
}

// The month sums of the hourly values, the hours seen and the wind.
class Accumulo {
public:
    Accumulo(double latitudine, double longitudine)
        : m_lon(longitudine), m_sinLat(std::sin(latitudine * Rad)), m_cosLat(std::cos(latitudine * Rad)) {
        for (int n = 1; n <= 365; ++n) {
            const double d = DeclinazioneSolare(n) * Rad;
            m_giorni[static_cast<std::size_t>(n - 1)] = {std::sin(d), std::cos(d), EquazioneDelTempo(n)};
        }
    }

    // "" or why the row is refused.
    QString Aggiungi(const OraLetta& o, const Luogo& dove) {
        if (o.Mese < 1 || o.Mese > 12 || o.Giorno < 1 || o.Giorno > (o.Mese == 2 ? 29 : GiorniMese[o.Mese - 1]))
            return QStringLiteral("%1: data non valida (giorno %2, mese %3).").arg(dove.Testo()).arg(o.Giorno).arg(o.Mese);
        if (o.Ora < 0 || o.Ora > 23) return QStringLiteral("%1: ora %2 non valida.").arg(dove.Testo()).arg(o.Ora);
        const int chiave = Chiave(o.Mese, o.Giorno, o.Ora);
        if (m_visto[chiave])
            return QStringLiteral("%1: ora ripetuta (%2 %3, %4).").arg(dove.Testo()).arg(o.Giorno).arg(NomeMese(o.Mese), Intervallo(o.Ora));
        m_visto[chiave] = true;
        const int m = o.Mese - 1;
        // The declination and the equation of time of the row's own day (29 February takes
        // the day before).
        Giorno& gg = m_giorni[static_cast<std::size_t>(InizioMese[m] + std::min(o.Giorno, GiorniMese[m]) - 1)];
        double cw = 0, sw = 0;
        OrarioSole(gg, o.OraUtc, cw, sw);
        const GeometriaSolare sole = Geometria(m_sinLat, m_cosLat, gg.SinDecl, gg.CosDecl, cw, sw);
        ++m_ore[m];
        m_t[m] += o.T;
        m_p[m] += o.UR / 100.0 * PressSaturazione(o.T);
        // The horizontal takes the file's own global irradiance of the hour. Where the file
        // gives none for the hour (a missing value) the global is beam normal x cos(zenith) +
        // diffuse horizontal, with the sun of the hour as the walls see it: the sum the global
        // is made of, by which solar data sets themselves derive a missing one of the three
        // components from the other two. A wall takes its beam and sky from beam and diffuse,
        // and its ground from the very horizontal figure of the hour the horizontal takes: the
        // sums are kept apart and joined in Risultato, once the year has told which horizontal
        // (the file's or beam and diffuse) every hour takes.
        const double scomposta = IrradianzaOrizzontale(o.Diretta, o.Diffusa, sole.CosZenit);
        m_hScomposta[m] += scomposta;
        if (std::isnan(o.Globale)) {
            m_h[m] += scomposta;
        } else {
            m_h[m] += o.Globale;
            m_globaleDato = m_globaleDato || o.Globale > 0;
        }
        m_diffusa[m] += o.Diffusa;
        for (std::size_t i = 0; i < 8; ++i) m_diretta[m][i] += DirettaVerticale(o.Diretta, sole.CosZenit, sole.CosIncidenza[i]);
        m_velocita += o.Velocita;
        if (o.Velocita > 0) {
            // The direction is within 0-360 (ControllaOra): fmod by 360 is one exact subtraction.
            const double a = o.Direzione + 22.5;
            const double settore = a >= 0 && a < 720 ? (a >= 360 ? a - 360 : a) : std::fmod(a, 360.0);
            ++m_settori[static_cast<std::size_t>(settore / 45.0) % 8];
        }
        ++m_totale;
        return {};
    }

    // "" or what the file lacks: how many hours and where they start (a file cut short: its
    // last hours, from the first missing one on), and the months without any hour.
    QString Mancanti() const {
        int mancanti = 0;
        QString prima;
        bool dopoLaPrima = false; // an hour read after the first missing one
        for (int m = 1; m <= 12; ++m) {
            const bool bisestile = m == 2 && Giorno29Presente();
            for (int g = 1; g <= GiorniMese[m - 1] + (bisestile ? 1 : 0); ++g)
                for (int h = 0; h < 24; ++h) {
                    if (m_visto[Chiave(m, g, h)]) {
                        dopoLaPrima = dopoLaPrima || mancanti > 0;
                        continue;
                    }
                    if (mancanti++ == 0) prima = QStringLiteral("%1 %2, %3").arg(g).arg(NomeMese(m), Intervallo(h));
                }
        }
        if (mancanti == 0) return {};
        QString testo = !dopoLaPrima ? QStringLiteral("Il file si interrompe prima della fine dell'anno: %1, dal %2 in poi.")
                                           .arg(mancanti == 1 ? QStringLiteral("manca l'ultima ora") : QStringLiteral("mancano le ultime %1 ore").arg(mancanti), prima)
                       : mancanti == 1 ? QStringLiteral("Il file è incompleto: manca 1 ora dell'anno, il %1.").arg(prima)
                                       : QStringLiteral("Il file è incompleto: mancano %1 ore dell'anno, la prima il %2.").arg(mancanti).arg(prima);
        QStringList mesi;
        for (int m = 1; m <= 12; ++m)
            if (m_ore[m - 1] == 0) mesi << NomeMese(m);
        if (!mesi.isEmpty()) testo += QStringLiteral(" Il file non ha i valori orari di %1.").arg(mesi.join(QStringLiteral(", ")));
        return testo + QStringLiteral(" Serve un anno intero di valori orari.");
    }

    ClimaDaFile Risultato() const {
        ClimaDaFile c;
        // A global column at 0 (or missing) in every hour of the year is no data (a writer that
        // filled a column the simulation program does not read): the horizontal from beam and
        // diffuse throughout. The walls' ground takes the same horizontal, hour by hour (the
        // sum of its hours, the ground term being linear in it).
        const std::array<double, 12>& h = m_globaleDato ? m_h : m_hScomposta;
        for (std::size_t m = 0; m < 12; ++m) {
            const double ore = m_ore[m];
            const double giorni = ore / 24.0;
            // W/m2 over one hour = 3600 J/m2; MJ per day.
            const double daMJ = metodo::SecondiOra / 1e6 / giorni;
            c.Tmed[m] = ArrotondaPari(m_t[m] / ore, 1);
            c.Pvap[m] = ArrotondaPari(m_p[m] / ore, 1);
            c.Orizzontale[m] = ArrotondaPari(h[m] * daMJ, 1);
            for (std::size_t i = 0; i < 8; ++i)
                c.Verticali[i][m] = ArrotondaPari(SommaVerticale(m_diretta[m][i], m_diffusa[m], h[m]) * daMJ, 1);
        }
        c.VentoMedio = ArrotondaPari(m_velocita / m_totale, 2);
        c.VentoMassimo = 2 * c.VentoMedio;
        int migliore = -1;
        for (std::size_t s = 0; s < 8; ++s)
            if (m_settori[s] > 0 && (migliore < 0 || m_settori[s] > m_settori[static_cast<std::size_t>(migliore)]))
                migliore = static_cast<int>(s);
        static const char* const Settori[8] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO"};
        if (migliore >= 0) c.DirezioneVento = QString::fromLatin1(Settori[migliore]);
        c.Ore = m_totale;
        return c;
    }

private:
    static int Chiave(int mese, int giorno, int ora) { return ((mese - 1) * 31 + (giorno - 1)) * 24 + ora; }
    static QString Intervallo(int ora) { return QStringLiteral("ora dalle %1 alle %2").arg(ora).arg(ora + 1); }
    bool Giorno29Presente() const {
        for (int h = 0; h < 24; ++h)
            if (m_visto[Chiave(2, 29, h)]) return true;
        return false;
    }

    struct Giorno {
        double SinDecl, CosDecl, EqTempo;
        // The hour angle at the fraction of the hour Frazione after midnight UTC, by its cosine
        // and sine (Frazione NaN: not yet computed).
        double Frazione = std::numeric_limits<double>::quiet_NaN();
        double CosBase = 0, SinBase = 0;
    };

    // Cosine and sine of the hour angle of that instant of the day. The whole hours after the
    // day's first instant of the same fraction turn the angle by 15° each: the angle of that
    // first instant (its sine and cosine computed once a day) turned by the whole hours, from
    // the table of multiples of 15°.
    void OrarioSole(Giorno& g, double oraUtc, double& cw, double& sw) {
        const double intera = std::floor(oraUtc);
        const double frazione = oraUtc - intera;
        if (!(std::abs(intera) < 1e6)) {
            const double w = AngoloOrario(oraUtc, m_lon, g.EqTempo);
            cw = std::cos(w);
            sw = std::sin(w);
            return;
        }
        if (g.Frazione != frazione) {
            const double w = AngoloOrario(frazione, m_lon, g.EqTempo);
            g.Frazione = frazione;
            g.CosBase = std::cos(w);
            g.SinBase = std::sin(w);
        }
        const auto k = static_cast<std::size_t>(((static_cast<long>(intera) % 24) + 24) % 24);
        const auto& [cn, sn] = Multipli15()[k];
        cw = g.CosBase * cn - g.SinBase * sn;
        sw = g.SinBase * cn + g.CosBase * sn;
    }
    // Cosine and sine of k x 15°, k = 0 ... 23.
    static const std::array<std::pair<double, double>, 24>& Multipli15() {
        static const auto t = [] {
            std::array<std::pair<double, double>, 24> a{};
            for (std::size_t k = 0; k < 24; ++k) a[k] = {std::cos(15.0 * static_cast<double>(k) * Rad), std::sin(15.0 * static_cast<double>(k) * Rad)};
            return a;
        }();
        return t;
    }
    double m_lon, m_sinLat, m_cosLat;
    std::array<Giorno, 365> m_giorni{};
    std::array<bool, 12 * 31 * 24> m_visto{};
    std::array<int, 12> m_ore{};
    std::array<double, 12> m_t{}, m_p{}, m_h{}, m_hScomposta{}, m_diffusa{};
    bool m_globaleDato = false;  // an hour with the file's own global above 0
    std::array<std::array<double, 8>, 12> m_diretta{};  // the beam on each wall
    double m_velocita = 0;
    std::array<int, 8> m_settori{};
    int m_totale = 0;
};

// "" or the message of the first value outside its range; the values' texts as read (campi: the
// six values and the global, in the order of OraLetta) or, without them, as numbers. A global
// the hour lacks (NaN) is not looked at.
QString ControllaOra(const OraLetta& o, const std::array<QByteArrayView, 7>* campi, const Luogo& dove) {
    const auto entro = [](const Limite& l, double v) { return v >= l.Minimo && v <= l.Massimo; };
    // The usual hour, every value within its range, at once.
    if (entro(LimTemperatura, o.T) && entro(LimUmidita, o.UR) && entro(LimDiretta, o.Diretta) && entro(LimDiffusa, o.Diffusa) &&
        entro(LimVelocita, o.Velocita) && entro(LimDirezione, o.Direzione) && (std::isnan(o.Globale) || entro(LimGlobale, o.Globale)))
        return {};
    const std::pair<const Limite*, double> valori[7] = {{&LimTemperatura, o.T},     {&LimUmidita, o.UR},
                                                        {&LimDiretta, o.Diretta},   {&LimDiffusa, o.Diffusa},
                                                        {&LimVelocita, o.Velocita}, {&LimDirezione, o.Direzione},
                                                        {&LimGlobale, o.Globale}};
    for (std::size_t i = 0; i < 7; ++i) {
        const Limite& l = *valori[i].first;
        const double v = valori[i].second;
        if (std::isnan(v) || (v >= l.Minimo && v <= l.Massimo)) continue;
        return QStringLiteral("%1: %2 %3 fuori dai limiti (da %4 a %5 %6).")
            .arg(dove.Testo(), QString::fromUtf8(l.Nome), campi ? Mostra((*campi)[i]) : QString::number(v))
            .arg(l.Minimo)
            .arg(l.Massimo)
            .arg(QString::fromUtf8(l.Unita));
    }
    return {};
}

QString ControllaLuogo(const LuogoClimatico& l) {
    if (LuogoInItalia(l.Latitudine, l.Longitudine)) return {};
    return QStringLiteral("Il luogo del file (latitudine %1°, longitudine %2°) è fuori dall'Italia: "
                          "servono i dati di un sito italiano.")
        .arg(l.Latitudine, 0, 'f', 3)
        .arg(l.Longitudine, 0, 'f', 3);
}

// The lines of a text one after the other, without their line ends: of a text in memory, or of
// an open file read a block at a time (a line given stays valid until the next one is asked).
class Righe {
public:
    explicit Righe(QByteArrayView testo) : m_testo(testo) {}
    explicit Righe(QIODevice& file) : m_file(&file) {}
    // The next line; false after the last one.
    bool Prossima(QByteArrayView& riga) {
        if (!m_file) {
            if (m_inizio >= m_testo.size()) return false;
            qsizetype fine = m_testo.indexOf('\n', m_inizio);
            if (fine < 0) fine = m_testo.size();
            riga = m_testo.sliced(m_inizio, fine - m_inizio);
            m_inizio = fine + 1;
        } else {
            qsizetype fine;
            while ((fine = m_buffer.indexOf('\n', m_inizio)) < 0 && !m_finito) {
                // The start of a line kept at the front, the next block after it.
                m_buffer.remove(0, m_inizio);
                m_inizio = 0;
                const qsizetype tenuti = m_buffer.size();
                m_buffer.resize(tenuti + Blocco);
                const qint64 letti = m_file->read(m_buffer.data() + tenuti, Blocco);
                m_finito = letti <= 0;
                m_buffer.resize(tenuti + std::max<qsizetype>(0, static_cast<qsizetype>(letti)));
            }
            if (fine < 0) {
                if (m_inizio >= m_buffer.size()) return false;
                fine = m_buffer.size();
            }
            riga = QByteArrayView(m_buffer).sliced(m_inizio, fine - m_inizio);
            m_inizio = fine + 1;
        }
        if (!riga.isEmpty() && riga.back() == '\r') riga.chop(1);
        ++m_contate;
        return true;
    }
    // Index from 0 of the line Prossima gave last.
    std::size_t Indice() const { return m_contate - 1; }

private:
    static constexpr qsizetype Blocco = 64 * 1024;
    QByteArrayView m_testo;
    QIODevice* m_file = nullptr;
    QByteArray m_buffer;
    bool m_finito = false;
    qsizetype m_inizio = 0;
    std::size_t m_contate = 0;
};

// The first fields of an hourly row (at most Capienza).
class CampiRiga {
public:
    static constexpr std::size_t Capienza = 64;
    // Splits the line at the separator into its first massimo fields (the rest of the line is
    // not looked at).
    void Dividi(QByteArrayView riga, char separatore, std::size_t massimo) {
        massimo = std::min(massimo, Capienza);
        m_n = 0;
        const char* p = riga.data();
        const char* const fine = p + riga.size();
        m_inizio = p;
        // Field i ends at m_fine[i]: a separator, or the end of the line for the last field.
        if constexpr (std::endian::native == std::endian::little) {
            // Eight bytes at a time: each byte equal to the separator gets its top bit set, with no
            // carry from one byte to the next, and the separators are taken in order.
            constexpr std::uint64_t Uni = 0x0101010101010101ULL, Bassi = 0x7F7F7F7F7F7F7F7FULL;
            const std::uint64_t ripetuto = Uni * static_cast<unsigned char>(separatore);
            for (; fine - p >= 8; p += 8) {
                std::uint64_t parola = 0;
                std::memcpy(&parola, p, 8);
                const std::uint64_t x = parola ^ ripetuto;
                for (std::uint64_t trovati = ~(((x & Bassi) + Bassi) | x | Bassi); trovati != 0; trovati &= trovati - 1) {
                    m_fine[m_n++] = p + (std::countr_zero(trovati) >> 3);
                    if (m_n == massimo) return;
                }
            }
        }
        for (; p != fine; ++p) {
            if (*p != separatore) continue;
            m_fine[m_n++] = p;
            if (m_n == massimo) return;
        }
        m_fine[m_n++] = fine;
    }
    std::size_t size() const { return m_n; }
    QByteArrayView operator[](std::size_t i) const {
        const char* inizio = i == 0 ? m_inizio : m_fine[i - 1] + 1;
        return QByteArrayView(inizio, m_fine[i] - inizio);
    }

private:
    const char* m_inizio = nullptr;
    std::array<const char*, Capienza> m_fine{};
    std::size_t m_n = 0;
};

// Splits a line at the separator into all its fields.
void Campi(QByteArrayView riga, char separatore, std::vector<QByteArrayView>& campi) {
    campi.clear();
    qsizetype inizio = 0;
    for (;;) {
        const qsizetype p = riga.indexOf(separatore, inizio);
        if (p < 0) {
            campi.push_back(riga.sliced(inizio));
            return;
        }
        campi.push_back(riga.sliced(inizio, p - inizio));
        inizio = p + 1;
    }
}

std::vector<QByteArrayView> Campi(QByteArrayView riga, char separatore) {
    std::vector<QByteArrayView> campi;
    Campi(riga, separatore, campi);
    return campi;
}

// True when the text begins with the prefix, in any letter case.
bool IniziaCon(QByteArrayView testo, QByteArrayView prefisso) {
    return testo.size() >= prefisso.size() && qstrnicmp(testo.data(), prefisso.data(), static_cast<std::size_t>(prefisso.size())) == 0;
}

bool IniziaCifra(QByteArrayView r) { return !r.isEmpty() && (std::isdigit(static_cast<unsigned char>(r.front())) != 0); }

QString Riga(std::size_t indice) { return Luogo{static_cast<qsizetype>(indice)}.Testo(); }

// Reads the six values of an hour (temperature, humidity, beam, diffuse, wind speed and
// direction); "" or the message.
QString LeggiValori(const std::array<QByteArrayView, 6>& campi, OraLetta& o, const Luogo& dove, bool virgola = false) {
    static const char* const Nomi[6] = {"temperatura",        "umidità relativa", "irradianza diretta normale",
                                        "irradianza diffusa", "velocità del vento", "direzione del vento"};
    double* dest[6] = {&o.T, &o.UR, &o.Diretta, &o.Diffusa, &o.Velocita, &o.Direzione};
    for (std::size_t i = 0; i < 6; ++i)
        if (!NumeroDecimale(campi[i], virgola, *dest[i]))
            return QStringLiteral("%1: valore non numerico «%2» per %3.").arg(dove.Testo(), Mostra(campi[i]), QString::fromUtf8(Nomi[i]));
    return {};
}

// Reads the global horizontal irradiance of an hour from its field: a blank field, or in an EPW
// file the format's missing value (9999 or more), leaves the hour without it. "" or the message.
QString LeggiGlobale(QByteArrayView campo, OraLetta& o, const Luogo& dove, bool virgola, bool mancanteEpw) {
    if (SenzaSpazi(campo).isEmpty()) return {};
    double v = 0;
    if (!NumeroDecimale(campo, virgola, v))
        return QStringLiteral("%1: valore non numerico «%2» per irradianza globale orizzontale.").arg(dove.Testo(), Mostra(campo));
    if (!(mancanteEpw && v >= MancanteEpw)) o.Globale = v;
    return {};
}

EsitoFileClimatico Rifiuto(const QString& messaggio) { return {std::nullopt, messaggio}; }

// The stated irradiance time offset (h): the instant of a row's irradiance is its stamp plus
// the offset. "" or why it is refused.
constexpr double ScartoMassimo = 1.0;
QString ControllaScarto(double scarto, const QString& dove, const QString& testo) {
    if (std::isfinite(scarto) && std::abs(scarto) <= ScartoMassimo) return {};
    return QStringLiteral("%1: scostamento orario dell'irradianza «%2» non valido (atteso un numero di ore da -1 a 1).").arg(dove, testo);
}

// EnergyPlus weather file: LOCATION,city,state,country,source,WMO,latitude,longitude,time
// zone,elevation; further header lines up to the first line that starts with a digit; then
// one row per hour: year, month, day, hour (1-24, the hour ending then), minute, source, dry
// bulb (6), dew point, relative humidity (8), pressure, ..., global horizontal (13), direct
// normal (14), diffuse horizontal (15), ..., wind direction (20), wind speed (21), ... The
// radiation fields are the energy of the hour in Wh/m2, the hour's mean irradiance in W/m2; a
// radiation field at 9999 or above is missing.
EsitoFileClimatico LeggiEpw(Righe& righe) {
    QByteArrayView r;
    righe.Prossima(r);
    const std::vector<QByteArrayView> loc = Campi(r, ',');
    LuogoClimatico luogo;
    double fuso = 0;
    if (loc.size() < 10 || !Numero(loc[6], luogo.Latitudine) || !Numero(loc[7], luogo.Longitudine) || !Numero(loc[8], fuso) ||
        !Numero(loc[9], luogo.Altitudine) || std::abs(fuso) > 14)
        return Rifiuto(QStringLiteral("Riga 1: l'intestazione LOCATION del file EPW è incompleta o non numerica "
                                      "(servono latitudine, longitudine, fuso orario e altitudine)."));
    luogo.Nome = Mostra(loc[1], 200);
    if (QString e = ControllaLuogo(luogo); !e.isEmpty()) return Rifiuto(e);
    Accumulo acc(luogo.Latitudine, luogo.Longitudine);
    // The other header lines, up to the first hourly row. A file made by PVGIS states in its
    // "COMMENTS 2" line the offset of the irradiance's instant from the hour's stamp (the start
    // of the hour ending at the row's time): "Irradiance Time Offset (h):0.1714".
    std::optional<double> scarto;
    bool ancora = righe.Prossima(r);
    for (; ancora && !IniziaCifra(r); ancora = righe.Prossima(r)) {
        if (!IniziaCon(r, "COMMENTS 2")) continue;
        const qsizetype p = QByteArrayView(r).indexOf("Irradiance Time Offset");
        const qsizetype dp = p < 0 ? -1 : r.indexOf(':', p);
        if (dp < 0) continue;
        QByteArrayView t = r.sliced(dp + 1);
        if (const qsizetype virgola = t.indexOf(','); virgola >= 0) t = t.first(virgola);
        double x = std::numeric_limits<double>::quiet_NaN();
        Numero(t, x);
        if (QString e = ControllaScarto(x, Riga(righe.Indice()), Mostra(t)); !e.isEmpty()) return Rifiuto(e);
        scarto = x;
    }
    CampiRiga c;
    for (; ancora; ancora = righe.Prossima(r)) {
        if (SenzaSpazi(r).isEmpty()) continue;
        const Luogo dove{static_cast<qsizetype>(righe.Indice())};
        c.Dividi(r, ',', 22);
        if (c.size() < 22)
            return Rifiuto(QStringLiteral("%1: la riga oraria ha %2 campi, ne servono almeno 22 (riga troncata?).").arg(dove.Testo()).arg(c.size()));
        OraLetta o;
        int ora = 0;
        if (!Intero(c[1], o.Mese) || !Intero(c[2], o.Giorno) || !Intero(c[3], ora))
            return Rifiuto(QStringLiteral("%1: mese, giorno o ora non numerici («%2»).").arg(dove.Testo(), Mostra(r, 40)));
        if (ora < 1 || ora > 24)
            return Rifiuto(QStringLiteral("%1: ora %2 non valida (le ore di un file EPW vanno da 1 a 24).").arg(dove.Testo()).arg(ora));
        o.Ora = ora - 1;
        // The middle of the hour ending at 'ora', in the zone's standard time, as UTC; or the
        // stamp's hour plus the stated offset (an offset below 0 counted from the hour's end).
        o.OraUtc = (scarto ? ora + (*scarto >= 0 ? *scarto - 1 : *scarto) : ora - 0.5) - fuso;
        const std::array<QByteArrayView, 6> valori = {c[6], c[8], c[14], c[15], c[21], c[20]};
        if (QString e = LeggiValori(valori, o, dove); !e.isEmpty()) return Rifiuto(e);
        if (QString e = LeggiGlobale(c[13], o, dove, false, true); !e.isEmpty()) return Rifiuto(e);
        const std::array<QByteArrayView, 7> testi = {c[6], c[8], c[14], c[15], c[21], c[20], c[13]};
        if (QString e = ControllaOra(o, &testi, dove); !e.isEmpty()) return Rifiuto(e);
        if (QString e = acc.Aggiungi(o, dove); !e.isEmpty()) return Rifiuto(e);
    }
    if (QString e = acc.Mancanti(); !e.isEmpty()) return Rifiuto(e);
    ClimaDaFile clima = acc.Risultato();
    clima.Formato = FormatoClimatico::Epw;
    clima.Luogo = luogo;
    return {std::move(clima), {}};
}

// "20070101:0000": month, day, hour and minute of a PVGIS stamp (UTC). scarto: the file's
// irradiance time offset (h), when it states one.
bool LeggiIstante(QByteArrayView t, OraLetta& o, int& minuti, std::optional<double> scarto = std::nullopt) {
    t = t.trimmed();
    if (t.size() != 13 || t[8] != ':') return false;
    for (qsizetype k = 0; k < 13; ++k)
        if (k != 8 && std::isdigit(static_cast<unsigned char>(t[k])) == 0) return false;
    auto n = [&](qsizetype da, qsizetype quanti) {
        int v = 0;
        for (qsizetype k = da; k < da + quanti; ++k) v = v * 10 + (t[k] - '0');
        return v;
    };
    o.Mese = n(4, 2);
    o.Giorno = n(6, 2);
    o.Ora = n(9, 2);
    minuti = n(11, 2);
    if (minuti > 59) return false;
    // The hour starting at the stamp: its sun at the minute the stamp gives, else at the
    // instant the file states for its irradiance (the stamp plus the offset), else at the
    // middle of the hour.
    o.OraUtc = o.Ora + (minuti != 0 ? minuti / 60.0 : scarto ? *scarto : 0.5);
    return true;
}

const char* const ColonnePvgis[6] = {"T2m", "RH", "Gb(n)", "Gd(h)", "WS10m", "WD10m"};
const char* const ColonnaGlobalePvgis = "G(h)";

// PVGIS typical year, CSV: "Latitude (decimal degrees):", "Longitude (decimal degrees):",
// "Elevation (m):" lines, since December 2024 "Irradiance Time Offset (h):", the months
// chosen, the header "time(UTC),T2m,RH,G(h),Gb(n),Gd(h),IR(h),WS10m,WD10m,SP" and one row per
// hour (G(h) the global horizontal irradiance, Gb(n) the beam normal, Gd(h) the diffuse
// horizontal, W/m2); a legend follows the rows. A file without the G(h) column gives no global. The file as a spreadsheet saves it again is read as well:
// its fields separated by semicolons or tabs (the separator of the header line), its decimals
// then after a comma, the value of a header line in the cell after its name.
EsitoFileClimatico LeggiPvgisCsv(Righe& righe) {
    // The header lines' values, read once the separator is known.
    struct Valore {
        const char* nome;
        QByteArray testo;
        std::size_t riga = 0;
        bool trovato = false;
    };
    Valore valori[4] = {{"Latitude", {}}, {"Longitude", {}}, {"Elevation", {}}, {"Irradiance Time Offset", {}}};
    QByteArrayView riga;
    bool intestazioneTrovata = false;
    while (righe.Prossima(riga)) {
        const QByteArrayView r = riga.trimmed();
        if (IniziaCon(r, "time")) {
            intestazioneTrovata = true;
            break;
        }
        const qsizetype dp = r.indexOf(':');
        if (dp < 0) continue;
        QByteArrayView valore = r.sliced(dp + 1).trimmed();
        while (!valore.isEmpty() && (valore.front() == ',' || valore.front() == ';' || valore.front() == '\t'))
            valore = valore.sliced(1).trimmed();
        for (Valore& v : valori)
            if (!v.trovato && IniziaCon(r, v.nome)) {
                qsizetype fine = 0;
                while (fine < valore.size() && valore[fine] != ';' && valore[fine] != '\t') ++fine;
                v.testo = valore.first(fine).trimmed().toByteArray();
                v.riga = righe.Indice();
                v.trovato = true;
            }
    }
    // The separator of the fields: the header line's (the line is valid only when found).
    const char separatore = !intestazioneTrovata ? ',' : riga.contains('\t') ? '\t' : riga.contains(';') ? ';' : ',';
    const bool virgola = separatore != ',';
    LuogoClimatico luogo;
    double* dest[3] = {&luogo.Latitudine, &luogo.Longitudine, &luogo.Altitudine};
    bool luogoLetto = true;
    for (std::size_t k = 0; k < 3; ++k) {
        // With commas between the fields, a comma ends the value (the empty cells a spreadsheet adds).
        QByteArrayView t(valori[k].testo);
        if (!virgola && t.contains(',')) t = t.first(t.indexOf(',')).trimmed();
        luogoLetto = luogoLetto && valori[k].trovato && NumeroDecimale(t, virgola, *dest[k]);
    }
    if (!luogoLetto)
        return Rifiuto(QStringLiteral("Il file PVGIS non indica latitudine, longitudine e altitudine del luogo "
                                      "(righe «Latitude», «Longitude», «Elevation»)."));
    if (!intestazioneTrovata)
        return Rifiuto(QStringLiteral("Il file PVGIS non ha la riga di intestazione dei valori orari (time(UTC),T2m,RH,...)."));
    if (QString e = ControllaLuogo(luogo); !e.isEmpty()) return Rifiuto(e);
    std::optional<double> scarto;
    if (const Valore& v = valori[3]; v.trovato) {
        QByteArrayView t(v.testo);
        if (!virgola && t.contains(',')) t = t.first(t.indexOf(',')).trimmed();
        double x = std::numeric_limits<double>::quiet_NaN();
        NumeroDecimale(t, virgola, x);
        if (QString e = ControllaScarto(x, Riga(v.riga), Mostra(t)); !e.isEmpty()) return Rifiuto(e);
        scarto = x;
    }
    const std::size_t rigaIntestazione = righe.Indice();
    std::vector<QByteArrayView> intestazione = Campi(riga, separatore);
    if (intestazione.size() < 2)
        return Rifiuto(QStringLiteral("%1: la riga di intestazione dei valori orari non è divisa in colonne (da virgole, punti e "
                                      "virgola o tabulazioni): il file non può essere letto.")
                           .arg(Riga(rigaIntestazione)));
    for (QByteArrayView& nome : intestazione) {
        nome = nome.trimmed();
        if (nome.size() >= 2 && nome.front() == '"' && nome.back() == '"') nome = nome.sliced(1, nome.size() - 2);
    }
    std::array<std::size_t, 6> colonna{};
    std::size_t servono = 1;
    for (std::size_t k = 0; k < 6; ++k) {
        std::size_t j = 0;
        while (j < intestazione.size() && intestazione[j] != QByteArrayView(ColonnePvgis[k])) ++j;
        if (j == intestazione.size())
            return Rifiuto(QStringLiteral("%1: manca la colonna «%2» dei valori orari.").arg(Riga(rigaIntestazione), QString::fromLatin1(ColonnePvgis[k])));
        colonna[k] = j;
        servono = std::max(servono, j + 1);
    }
    std::size_t colonnaGlobale = 0;
    while (colonnaGlobale < intestazione.size() && intestazione[colonnaGlobale] != QByteArrayView(ColonnaGlobalePvgis)) ++colonnaGlobale;
    const bool conGlobale = colonnaGlobale < intestazione.size();
    if (conGlobale) servono = std::max(servono, colonnaGlobale + 1);
    // In a file whose decimals and fields are both parted by commas the values cannot be told
    // apart: a row with more fields than the header (beyond empty cells) is said to be so.
    const std::size_t colonne = std::min(intestazione.size() + 1, CampiRiga::Capienza);
    const auto ambiguo = [&](QByteArrayView r, const Luogo& dove) {
        return QStringLiteral("%1: la riga oraria ha %2 campi e l'intestazione %3 colonne: la virgola vi separa sia i campi sia "
                              "i decimali, e il file non può essere letto. Salvarlo di nuovo dal foglio di calcolo con il punto e "
                              "virgola (o la tabulazione) come separatore.")
            .arg(dove.Testo())
            .arg(r.count(',') + 1)
            .arg(intestazione.size());
    };
    Accumulo acc(luogo.Latitudine, luogo.Longitudine);
    CampiRiga c;
    QByteArrayView r;
    while (righe.Prossima(r)) {
        if (!IniziaCifra(r)) break;  // the legend after the rows
        const Luogo dove{static_cast<qsizetype>(righe.Indice())};
        c.Dividi(r, separatore, colonne);
        if (!virgola && c.size() > intestazione.size() && !c[intestazione.size()].trimmed().isEmpty())
            return Rifiuto(ambiguo(r, dove));
        if (c.size() < servono)
            return Rifiuto(QStringLiteral("%1: la riga oraria ha %2 campi, ne servono %3 (riga troncata?).").arg(dove.Testo()).arg(c.size()).arg(servono));
        OraLetta o;
        int minuti = 0;
        if (!LeggiIstante(c[0], o, minuti, scarto))
            return Rifiuto(QStringLiteral("%1: istante «%2» non valido (atteso AAAAMMGG:hhmm).").arg(dove.Testo(), Mostra(c[0])));
        const std::array<QByteArrayView, 6> valori6 = {c[colonna[0]], c[colonna[1]], c[colonna[2]],
                                                       c[colonna[3]], c[colonna[4]], c[colonna[5]]};
        if (QString e = LeggiValori(valori6, o, dove, virgola); !e.isEmpty()) return Rifiuto(e);
        const QByteArrayView globale = conGlobale ? c[colonnaGlobale] : QByteArrayView();
        if (QString e = LeggiGlobale(globale, o, dove, virgola, false); !e.isEmpty()) return Rifiuto(e);
        const std::array<QByteArrayView, 7> testi = {valori6[0], valori6[1], valori6[2], valori6[3], valori6[4], valori6[5], globale};
        if (QString e = ControllaOra(o, &testi, dove); !e.isEmpty()) return Rifiuto(e);
        if (QString e = acc.Aggiungi(o, dove); !e.isEmpty()) return Rifiuto(e);
    }
    if (QString e = acc.Mancanti(); !e.isEmpty()) return Rifiuto(e);
    ClimaDaFile clima = acc.Risultato();
    clima.Formato = FormatoClimatico::PvgisCsv;
    clima.Luogo = luogo;
    return {std::move(clima), {}};
}

// Why a JSON text cannot be read, in the words of the messages.
QString MotivoJson(QJsonParseError::ParseError errore) {
    switch (errore) {
    case QJsonParseError::NoError: break;
    case QJsonParseError::UnterminatedObject: return QStringLiteral("manca una virgola tra due campi o la «}» che chiude l'oggetto");
    case QJsonParseError::MissingNameSeparator: return QStringLiteral("manca «:» tra il nome di un campo e il suo valore");
    case QJsonParseError::UnterminatedArray: return QStringLiteral("manca una virgola tra due valori o la «]» che chiude l'elenco");
    case QJsonParseError::MissingValueSeparator: return QStringLiteral("manca la virgola tra due valori");
    case QJsonParseError::IllegalValue: return QStringLiteral("valore non valido");
    case QJsonParseError::TerminationByNumber: return QStringLiteral("il testo finisce dentro un numero");
    case QJsonParseError::IllegalNumber: return QStringLiteral("numero non valido");
    case QJsonParseError::IllegalEscapeSequence: return QStringLiteral("sequenza di escape non valida in un testo");
    case QJsonParseError::IllegalUTF8String: return QStringLiteral("caratteri non validi in UTF-8");
    case QJsonParseError::UnterminatedString: return QStringLiteral("un testo non è chiuso da virgolette");
    case QJsonParseError::MissingObject: return QStringLiteral("manca l'oggetto principale");
    case QJsonParseError::DeepNesting: return QStringLiteral("troppi livelli annidati");
    case QJsonParseError::DocumentTooLarge: return QStringLiteral("documento troppo grande");
    case QJsonParseError::GarbageAtEnd: return QStringLiteral("altro testo dopo la fine del documento");
    }
    return QStringLiteral("errore di sintassi");
}

// Where the JSON text fails, as a message names it: its line and, inside outputs.tmy_hourly,
// the hourly record (the records opened there up to that point: a PVGIS file writes each hour
// as one flat object, often all on one line).
QString PosizioneJson(QByteArrayView testo, qsizetype posizione) {
    posizione = std::clamp<qsizetype>(posizione, 0, testo.size());
    const QByteArrayView prima = testo.first(posizione);
    const QString riga = QStringLiteral("Riga %1").arg(prima.count('\n') + 1);
    const qsizetype chiave = prima.indexOf("\"tmy_hourly\"");
    const qsizetype elenco = chiave < 0 ? -1 : prima.indexOf('[', chiave);
    if (elenco < 0) return riga;
    const qsizetype record = prima.sliced(elenco).count('{');
    return record == 0 ? riga : QStringLiteral("%1, valore orario n. %2").arg(riga).arg(record);
}

// PVGIS typical year, JSON: inputs.location {latitude, longitude, elevation} and
// outputs.tmy_hourly, one object per hour with "time(UTC)" and the columns of the CSV ("G(h)",
// the global horizontal, left out or null: none for the hour).
EsitoFileClimatico LeggiPvgisJson(const QByteArray& testo) {
    QJsonParseError errore{};
    const QJsonDocument doc = QJsonDocument::fromJson(testo, &errore);
    if (errore.error != QJsonParseError::NoError)
        return Rifiuto(QStringLiteral("%1: il file JSON non è leggibile (%2).").arg(PosizioneJson(testo, errore.offset), MotivoJson(errore.error)));
    const QJsonObject radice = doc.object();
    const QJsonObject pos = radice.value(QLatin1String("inputs")).toObject().value(QLatin1String("location")).toObject();
    const QJsonArray ore = radice.value(QLatin1String("outputs")).toObject().value(QLatin1String("tmy_hourly")).toArray();
    if (ore.isEmpty())
        return Rifiuto(QStringLiteral("Il file JSON non contiene i valori orari di un anno tipo PVGIS (outputs.tmy_hourly)."));
    LuogoClimatico luogo;
    const QJsonValue lat = pos.value(QLatin1String("latitude")), lon = pos.value(QLatin1String("longitude")),
                     alt = pos.value(QLatin1String("elevation"));
    if (!lat.isDouble() || !lon.isDouble() || !alt.isDouble())
        return Rifiuto(QStringLiteral("Il file PVGIS non indica latitudine, longitudine e altitudine del luogo "
                                      "(inputs.location)."));
    luogo.Latitudine = lat.toDouble();
    luogo.Longitudine = lon.toDouble();
    luogo.Altitudine = alt.toDouble();
    if (QString e = ControllaLuogo(luogo); !e.isEmpty()) return Rifiuto(e);
    // The instant of the irradiance, stated since December 2024: the stamp plus the offset.
    std::optional<double> scarto;
    if (const QJsonValue v = pos.value(QLatin1String("irradiance_time_offset")); !v.isUndefined()) {
        const double x = v.isDouble() ? v.toDouble() : std::numeric_limits<double>::quiet_NaN();
        const QString scritto = v.isDouble() ? QString::number(x) : v.isString() ? Mostra(v.toString()) : QStringLiteral("?");
        if (QString e = ControllaScarto(x, QStringLiteral("inputs.location.irradiance_time_offset"), scritto); !e.isEmpty())
            return Rifiuto(e);
        scarto = x;
    }
    Accumulo acc(luogo.Latitudine, luogo.Longitudine);
    for (qsizetype k = 0; k < ore.size(); ++k) {
        const QJsonObject h = ore[k].toObject();
        const QJsonValue tempo = h.value(QLatin1String("time(UTC)"));
        const QString istante = (tempo.isUndefined() ? h.value(QLatin1String("time")) : tempo).toString();
        const Luogo dove{k, &istante};
        OraLetta o;
        int minuti = 0;
        if (!LeggiIstante(istante.toLatin1(), o, minuti, scarto))
            return Rifiuto(QStringLiteral("%1: istante non valido (atteso AAAAMMGG:hhmm).").arg(dove.Testo()));
        double* dest[6] = {&o.T, &o.UR, &o.Diretta, &o.Diffusa, &o.Velocita, &o.Direzione};
        for (std::size_t j = 0; j < 6; ++j) {
            const QJsonValue v = h.value(QLatin1String(ColonnePvgis[j]));
            if (!v.isDouble())
                return Rifiuto(QStringLiteral("%1: manca il valore numerico «%2».").arg(dove.Testo(), QString::fromLatin1(ColonnePvgis[j])));
            *dest[j] = v.toDouble();
        }
        if (const QJsonValue g = h.value(QLatin1String(ColonnaGlobalePvgis)); g.isDouble())
            o.Globale = g.toDouble();
        else if (!g.isUndefined() && !g.isNull())
            return Rifiuto(QStringLiteral("%1: manca il valore numerico «%2».").arg(dove.Testo(), QString::fromLatin1(ColonnaGlobalePvgis)));
        if (QString e = ControllaOra(o, nullptr, dove); !e.isEmpty()) return Rifiuto(e);
        if (QString e = acc.Aggiungi(o, dove); !e.isEmpty()) return Rifiuto(e);
    }
    if (QString e = acc.Mancanti(); !e.isEmpty()) return Rifiuto(e);
    ClimaDaFile c = acc.Risultato();
    c.Formato = FormatoClimatico::PvgisJson;
    c.Luogo = luogo;
    return {std::move(c), {}};
}

// True when the bytes look like a binary file: a NUL byte or a control character other than
// tab, line feed, carriage return and form feed.
bool Binario(QByteArrayView b) {
    for (const char ch : b) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 32 && u != '\t' && u != '\n' && u != '\r' && u != '\f') return true;
    }
    return false;
}

QString MessaggioNonClimatico(const QString& nome) {
    return QStringLiteral("Il file «%1» non è un file climatico che il programma sa leggere: servono un file EPW "
                          "(EnergyPlus) o un anno tipo PVGIS in formato CSV o JSON.")
        .arg(nome);
}

} // namespace

QString NomeFormatoClimatico(FormatoClimatico formato) {
    switch (formato) {
    case FormatoClimatico::Epw: return QStringLiteral("EPW");
    case FormatoClimatico::PvgisCsv: return QStringLiteral("PVGIS CSV");
    case FormatoClimatico::PvgisJson: return QStringLiteral("PVGIS JSON");
    }
    return {};
}

const std::array<OrientamentoVerticale, 8>& OrientamentiVerticali() {
    static const std::array<OrientamentoVerticale, 8> o = {{{"H_360", "N", 0},
                                                            {"H_045", "NE", 45},
                                                            {"H_090", "E", 90},
                                                            {"H_135", "SE", 135},
                                                            {"H_180", "S", 180},
                                                            {"H_225", "SO", 225},
                                                            {"H_270", "O", 270},
                                                            {"H_315", "NO", 315}}};
    return o;
}

std::vector<RigaMensile> ClimaDaFile::Righe() const {
    std::vector<RigaMensile> righe;
    for (const QString& v : VariabiliClimatiche()) {
        RigaMensile r{v, {}};
        if (v.compare(QLatin1String("Tmed"), Qt::CaseInsensitive) == 0) r.Valori = Tmed;
        else if (v.compare(QLatin1String("Pvap"), Qt::CaseInsensitive) == 0) r.Valori = Pvap;
        else if (v.compare(QLatin1String("H_000"), Qt::CaseInsensitive) == 0) r.Valori = Orizzontale;
        else {
            const auto& o = OrientamentiVerticali();
            for (std::size_t i = 0; i < o.size(); ++i)
                if (v.compare(QLatin1String(o[i].Variabile), Qt::CaseInsensitive) == 0) r.Valori = Verticali[i];
        }
        righe.push_back(r);
    }
    return righe;
}

QString ClimaDaFile::Fonte() const { return FonteFileClimatico(NomeFile); }

QString FonteFileClimatico(const QString& nomeFile) { return QStringLiteral("da file climatico: %1").arg(nomeFile); }

namespace {

enum class Tipo { Epw, PvgisCsv, PvgisJson, Altro };

// The kind of file from its first bytes (after a byte order mark).
Tipo TipoFile(QByteArrayView inizio) {
    inizio = inizio.trimmed();
    if (inizio.startsWith("LOCATION,")) return Tipo::Epw;
    if (IniziaCon(inizio, "Latitude")) return Tipo::PvgisCsv;
    if (inizio.startsWith("{")) return Tipo::PvgisJson;
    return Tipo::Altro;
}

EsitoFileClimatico Concludi(EsitoFileClimatico esito, const QString& nomeFile) {
    if (esito.Clima) esito.Clima->NomeFile = nomeFile;
    else esito.Errore = QStringLiteral("Il file «%1» non può essere importato.\n%2").arg(nomeFile, esito.Errore);
    return esito;
}

// A text saved as UTF-16 (as "Unicode text" by a spreadsheet or an editor): by its byte order
// mark, or without one by its first characters, ASCII with a zero byte beside each.
std::optional<QStringDecoder::Encoding> Utf16(QByteArrayView inizio) {
    if (inizio.startsWith("\xFF\xFE")) return QStringDecoder::Utf16LE;
    if (inizio.startsWith("\xFE\xFF")) return QStringDecoder::Utf16BE;
    const qsizetype n = std::min<qsizetype>(inizio.size(), 512) & ~qsizetype(1);
    if (n < 16) return std::nullopt;
    int pariZero = 0, dispariZero = 0;
    for (qsizetype k = 0; k < n; k += 2) {
        pariZero += inizio[k] == 0 ? 1 : 0;
        dispariZero += inizio[k + 1] == 0 ? 1 : 0;
    }
    if (dispariZero == n / 2 && pariZero == 0) return QStringDecoder::Utf16LE;
    if (pariZero == n / 2 && dispariZero == 0) return QStringDecoder::Utf16BE;
    return std::nullopt;
}

// The UTF-16 text as UTF-8, or nothing when it is not valid UTF-16.
std::optional<QByteArray> DaUtf16(QByteArrayView testo, QStringDecoder::Encoding codifica) {
    QStringDecoder dec(codifica, QStringDecoder::Flag::Stateless);
    const QString t = dec(testo);
    if (dec.hasError() || (testo.size() % 2) != 0) return std::nullopt;
    return t.toUtf8();
}

QString MessaggioUtf16(const QString& nome) {
    return QStringLiteral("Il file «%1» è un testo UTF-16 non valido: salvarlo di nuovo come testo UTF-8 o ANSI "
                          "(o scaricarlo di nuovo) e riprovare.")
        .arg(nome);
}

QString MessaggioBinario(const QString& nome) {
    return QStringLiteral("Il file «%1» non è un file di testo: non può essere un file climatico EPW o PVGIS.").arg(nome);
}

} // namespace

EsitoFileClimatico ImportaFileClimatico(const QByteArray& contenuto, const QString& nomeFile) {
    if (const auto codifica = Utf16(QByteArrayView(contenuto).first(std::min<qsizetype>(contenuto.size(), 512)))) {
        const std::optional<QByteArray> utf8 = DaUtf16(contenuto, *codifica);
        if (!utf8) return Rifiuto(MessaggioUtf16(nomeFile));
        // (the decoder leaves the byte order mark out)
        return ImportaFileClimatico(*utf8, nomeFile);
    }
    QByteArrayView testo(contenuto);
    if (testo.startsWith("\xEF\xBB\xBF")) testo = testo.sliced(3);
    if (Binario(testo.first(std::min<qsizetype>(testo.size(), 65536)))) return Rifiuto(MessaggioBinario(nomeFile));
    Righe righe(testo);
    switch (TipoFile(testo.first(std::min<qsizetype>(testo.size(), 65536)))) {
    case Tipo::Epw: return Concludi(LeggiEpw(righe), nomeFile);
    case Tipo::PvgisCsv: return Concludi(LeggiPvgisCsv(righe), nomeFile);
    case Tipo::PvgisJson: return Concludi(LeggiPvgisJson(QByteArray(testo.data(), testo.size())), nomeFile);
    case Tipo::Altro: break;
    }
    return Rifiuto(MessaggioNonClimatico(nomeFile));
}

EsitoFileClimatico ImportaFileClimatico(const QString& percorso) {
    const QFileInfo info(percorso);
    const QString nome = info.fileName();
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return Rifiuto(QStringLiteral("Il file «%1» non si può aprire: %2.").arg(nome, f.errorString()));
    const qint64 dimensione = f.size();
    if (dimensione > DimensioneMassimaFileClimatico)
        return Rifiuto(QStringLiteral("Il file «%1» è troppo grande (%2 MB) per un anno di valori orari: "
                                      "si accettano file fino a %3 MB.")
                           .arg(nome)
                           .arg(dimensione / (1024 * 1024))
                           .arg(DimensioneMassimaFileClimatico / (1024 * 1024)));
    QByteArray inizio = f.peek(65536);
    // A UTF-16 text is read whole (within the largest size accepted) and then as UTF-8.
    if (Utf16(inizio)) {
        const QByteArray tutto = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return Rifiuto(QStringLiteral("Il file «%1» non si può leggere: %2.").arg(nome, f.errorString()));
        return ImportaFileClimatico(tutto, nome);
    }
    if (inizio.startsWith("\xEF\xBB\xBF")) {
        f.skip(3);
        inizio.remove(0, 3);
    }
    if (Binario(inizio)) return Rifiuto(MessaggioBinario(nome));
    const Tipo tipo = TipoFile(inizio);
    if (tipo == Tipo::Altro) return Rifiuto(MessaggioNonClimatico(nome));
    // The text formats are read a block at a time; the JSON document whole.
    EsitoFileClimatico esito;
    if (tipo == Tipo::PvgisJson) {
        esito = LeggiPvgisJson(f.readAll());
    } else {
        Righe righe(f);
        esito = tipo == Tipo::Epw ? LeggiEpw(righe) : LeggiPvgisCsv(righe);
    }
    if (f.error() != QFileDevice::NoError)
        return Rifiuto(QStringLiteral("Il file «%1» non si può leggere: %2.").arg(nome, f.errorString()));
    return Concludi(std::move(esito), nome);
}

bool LuogoInItalia(double latitudine, double longitudine) {
    return latitudine >= 35.0 && latitudine <= 47.5 && longitudine >= 6.0 && longitudine <= 19.0;
}

double DistanzaKm(double lat1, double lon1, double lat2, double lon2) {
    // Haversine formula on a sphere.
    const double dLat = (lat2 - lat1) * Rad, dLon = (lon2 - lon1) * Rad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * Rad) * std::cos(lat2 * Rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * 6371.0 * std::asin(std::min(1.0, std::sqrt(a)));
}

ConfrontoLuogo ConfrontaLuogo(const LuogoClimatico& luogo, const DatiClimaSito& sito) {
    ConfrontoLuogo c;
    if (sito.LatitudineGr && sito.LongitudineGr) {
        const double lat = *sito.LatitudineGr + sito.LatitudineMin.value_or(0) / 60.0;
        const double lon = *sito.LongitudineGr + sito.LongitudineMin.value_or(0) / 60.0;
        c.Distanza = DistanzaKm(lat, lon, luogo.Latitudine, luogo.Longitudine);
    }
    if (sito.Altitudine) c.Dislivello = luogo.Altitudine - *sito.Altitudine;
    QStringList avvisi;
    if (c.Distanza && *c.Distanza > 30)
        avvisi << QStringLiteral("il luogo del file dista %1 km dal comune del lavoro").arg(*c.Distanza, 0, 'f', 0);
    if (c.Dislivello && std::abs(*c.Dislivello) > 200)
        avvisi << QStringLiteral("la sua altitudine differisce di %1 m da quella del comune").arg(std::abs(*c.Dislivello), 0, 'f', 0);
    if (!avvisi.isEmpty())
        c.Avviso = QStringLiteral("Attenzione: %1. Verificare che i valori del file rappresentino il clima del sito.")
                       .arg(avvisi.join(QStringLiteral("; ")));
    return c;
}

void ApplicaClimaDaFile(DatiClimaSito& sito, const ClimaDaFile& clima) {
    for (const RigaMensile& r : clima.Righe()) sito.ImpostaRiga(r.Variabile, r.Valori);
    sito.VentoMedio = clima.VentoMedio;
    sito.VentoMassimo = clima.VentoMassimo;
    sito.DirezioneVento = clima.DirezioneVento;
    sito.AggiornaIrradianza();
    sito.FileClimatico = clima.NomeFile;
}

// Spencer (1971): B = (n - 1) 360 / 365.
double DeclinazioneSolare(int giornoAnno) {
    const double b = (giornoAnno - 1) * 2 * std::numbers::pi / 365.0;
    return (0.006918 - 0.399912 * std::cos(b) + 0.070257 * std::sin(b) - 0.006758 * std::cos(2 * b) + 0.000907 * std::sin(2 * b) -
            0.002697 * std::cos(3 * b) + 0.00148 * std::sin(3 * b)) /
           Rad;
}

double EquazioneDelTempo(int giornoAnno) {
    const double b = (giornoAnno - 1) * 2 * std::numbers::pi / 365.0;
    return 229.2 * (0.000075 + 0.001868 * std::cos(b) - 0.032077 * std::sin(b) - 0.014615 * std::cos(2 * b) -
                    0.04089 * std::sin(2 * b));
}

GeometriaSolare PosizioneSole(double latitudine, double longitudine, int giornoAnno, double oraUtc) {
    const double d = DeclinazioneSolare(giornoAnno) * Rad, f = latitudine * Rad;
    const double w = AngoloOrario(oraUtc, longitudine, EquazioneDelTempo(giornoAnno));
    return Geometria(std::sin(f), std::cos(f), std::sin(d), std::cos(d), std::cos(w), std::sin(w));
}

double IrradianzaOrizzontale(double beamNormale, double diffusaOrizzontale, double cosZenit) {
    return beamNormale * std::max(0.0, cosZenit) + diffusaOrizzontale;
}

double IrradianzaVerticale(double beamNormale, double diffusaOrizzontale, double globaleOrizzontale, double cosZenit,
                           double cosIncidenza) {
    return SommaVerticale(DirettaVerticale(beamNormale, cosZenit, cosIncidenza), diffusaOrizzontale, globaleOrizzontale);
}

} // namespace bv
