/*
 * Implements the classic scalar functions as SQLite callbacks and registers them from a table of
 * names, argument counts and callbacks. The callbacks read their arguments as sqlite3_value and
 * convert numbers through numeroArg (an integer, a real, or a trimmed text that parses as a
 * number). CInt, CLng and Mid round half to even through ArrotondaPari. Failures are reported with
 * one of three fixed error texts. Whole results of a modest size come back as integers through
 * risultatoNumero, and texts come back as UTF-8 copies.
 */
#include "platform/db/FunzioniJet.h"

#include "platform/db/Istruzione.h"
#include "platform/num/Arrotonda.h"

#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace bv::db {

namespace {

// These are passed to sqlite3_result_error with length -1, so they are read up to their
// terminating NUL.
const char* const TipoNonCorrispondente = "Tipo non corrispondente";
const char* const ArgomentoNonValido = "Chiamata di routine o argomento non validi";
const char* const Superamento = "Overflow";

// The text is fetched before the byte count, so the count measures that UTF-8 form; a Null gives
// an empty string.
QString testoArg(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

void risultatoTesto(sqlite3_context* ctx, const QString& t) {
    const QByteArray b = t.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, since b is freed when this returns.
    sqlite3_result_text64(ctx, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// A whole value as an integer when it fits exactly, else as a real.
void risultatoNumero(sqlite3_context* ctx, double d) {
    // The bound 9e15 is below 2^53, where every whole double is exact, so the cast loses nothing:
    // 3.0 gives integer 3, while 3.5, 1e16, infinity and NaN stay reals.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) {
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
    } else {
        sqlite3_result_double(ctx, d);
    }
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// The number a value holds; a text must be a whole number written with a point.
bool numeroArg(sqlite3_value* v, double& d) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: d = static_cast<double>(sqlite3_value_int64(v)); return true;
    case SQLITE_FLOAT: d = sqlite3_value_double(v); return true;
    case SQLITE_TEXT: {
        bool ok = false;
        d = testoArg(v).trimmed().toDouble(&ok);
        return ok;
    }
    // Blobs and Null are not numbers here; the callers that give Null a meaning test for it first.
    default: return false;
    }
}

// Val: the number at the start of a text.
double leggiVal(const QString& testo) {
    // Blanks are removed everywhere, not only at the start: "1 2 3" reads as 123.
    QString t;
    t.reserve(testo.size());
    for (QChar c : testo) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) t += c;
    }
    // After "&H" or "&O", digits of base 16 or base 8 are read up to the first character that is
    // not one, so "&H1FZ" gives 31, "&O17" gives 15 and "&H" alone gives 0.
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) || t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int base = t.at(1).toUpper() == QLatin1Char('H') ? 16 : 8;
        qlonglong n = 0;
        for (int i = 2; i < t.size(); ++i) {
            bool ok = false;
            const int cifra = QString(t.at(i)).toInt(&ok, base);
            if (!ok) break;
            n = n * base + cifra;
            if (n > std::numeric_limits<int>::max()) break;
        }
        return static_cast<double>(n);
    }
    int i = 0;
    QString numero;
    numero.reserve(t.size() + 1);
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) numero += t.at(i++);
    bool cifre = false;
    // The check below 128 keeps to ASCII digits, since isDigit also accepts digits of other
    // scripts.
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128) {
        numero += t.at(i++);
        cifre = true;
    }
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        numero += t.at(i++);
        while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128) {
            numero += t.at(i++);
            cifre = true;
        }
    }
    // A sign or a point with no digits, as in "-." or "abc", gives 0.
    if (!cifre) return 0.0;
    // D marks an exponent as E does, so "1.5D2" gives 150; a marker without digits is dropped, so
    // "12e" gives 12.
    if (i < t.size() && QStringLiteral("eEdD").contains(t.at(i))) {
        QString esp = QStringLiteral("e");
        int j = i + 1;
        if (j < t.size() && (t.at(j) == QLatin1Char('+') || t.at(j) == QLatin1Char('-'))) esp += t.at(j++);
        bool cifreEsp = false;
        while (j < t.size() && t.at(j).isDigit() && t.at(j).unicode() < 128) {
            esp += t.at(j++);
            cifreEsp = true;
        }
        if (cifreEsp) numero += esp;
    }
    return numero.toDouble();
}

// Without a second argument, Null becomes the empty text, given as a static literal that the
// engine need not copy.
void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!isNull(argv[0])) {
        sqlite3_result_value(ctx, argv[0]);
    } else if (argc > 1) {
        sqlite3_result_value(ctx, argv[1]);
    } else {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
    }
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_value(ctx, argv[0]); return;
    // Texts and blobs go through leggiVal, and whole results come back as integers: "12ab" gives
    // integer 12.
    default: risultatoNumero(ctx, leggiVal(testoArg(argv[0]))); return;
    }
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Any Null argument gives Null before the types are checked.
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    double inizio = 0;
    double lunghezza = -1;
    if (!numeroArg(argv[1], inizio) || (argc > 2 && !numeroArg(argv[2], lunghezza))) {
        sqlite3_result_error(ctx, TipoNonCorrispondente, -1);
        return;
    }
    // Both numbers round half to even: Mid("abc", 2.5) starts at position 2, and a length of 0 is
    // allowed and gives the empty text.
    const double s = ArrotondaPari(inizio);
    const double n = argc > 2 ? ArrotondaPari(lunghezza) : -1.0;
    if (s < 1 || (argc > 2 && n < 0)) {
        sqlite3_result_error(ctx, ArgomentoNonValido, -1);
        return;
    }
    const QString t = testoArg(argv[0]);
    // Clamping to the size keeps huge doubles from overflowing the cast and makes a start beyond
    // the end give the empty text: Mid("abcdef", 2, 3) gives da 1 and quanti 3, which is "bcd",
    // while Mid("abc", 5) gives "".
    const auto da = static_cast<qsizetype>(std::min<double>(s - 1, static_cast<double>(t.size())));
    const auto quanti = n < 0 ? qsizetype(-1) : static_cast<qsizetype>(std::min<double>(n, static_cast<double>(t.size())));
    risultatoTesto(ctx, t.mid(da, quanti));
}

void fnCStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: risultatoTesto(ctx, QString::number(sqlite3_value_int64(argv[0]))); return;
    // A real goes through TestoValore: 15 significant digits, or 17 when 15 do not read back as
    // the same number.
    case SQLITE_FLOAT: risultatoTesto(ctx, TestoValore(sqlite3_value_double(argv[0]))); return;
    default: risultatoTesto(ctx, testoArg(argv[0])); return;
    }
}

void intero(sqlite3_context* ctx, sqlite3_value* v, double minimo, double massimo) {
    if (isNull(v)) {
        sqlite3_result_null(ctx);
        return;
    }
    double d = 0;
    if (!numeroArg(v, d)) {
        sqlite3_result_error(ctx, TipoNonCorrispondente, -1);
        return;
    }
    // Rounding comes before the range check: CInt(2.5) gives 2, while CInt(32767.5) rounds to
    // 32768 and reports Overflow.
    const double r = ArrotondaPari(d);
    if (!std::isfinite(r) || r < minimo || r > massimo) {
        sqlite3_result_error(ctx, Superamento, -1);
        return;
    }
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
}

void fnCInt(sqlite3_context* ctx, int, sqlite3_value** argv) { intero(ctx, argv[0], -32768.0, 32767.0); }

void fnCLng(sqlite3_context* ctx, int, sqlite3_value** argv) {
    intero(ctx, argv[0], static_cast<double>(std::numeric_limits<std::int32_t>::min()),
           static_cast<double>(std::numeric_limits<std::int32_t>::max()));
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    double d = 0;
    if (!numeroArg(argv[0], d)) {
        sqlite3_result_error(ctx, TipoNonCorrispondente, -1);
        return;
    }
    sqlite3_result_double(ctx, d);
}

// The cut is chosen at compile time: Int(-2.5) gives -3 through floor, Fix(-2.5) gives -2 through
// trunc. Integers pass through untouched, so large 64-bit values never go through a double.
template <double (*Taglio)(double)>
void parteIntera(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    double d = 0;
    if (!numeroArg(argv[0], d)) {
        sqlite3_result_error(ctx, TipoNonCorrispondente, -1);
        return;
    }
    risultatoNumero(ctx, Taglio(d));
}

double giu(double d) { return std::floor(d); }
double versoZero(double d) { return std::trunc(d); }

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString t;
    // A real is measured in its TestoValore text, so Len(1.5) gives 3; other values use the
    // engine's own text form.
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        t = TestoValore(sqlite3_value_double(argv[0]));
    } else {
        t = testoArg(argv[0]);
    }
    sqlite3_result_int64(ctx, t.size());
}

void fnUCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    risultatoTesto(ctx, testoArg(argv[0]).toUpper());
}

void fnLCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    risultatoTesto(ctx, testoArg(argv[0]).toLower());
}

using Funzione = void (*)(sqlite3_context*, int, sqlite3_value**);

struct Voce {
    const char* nome;
    int argomenti;
    Funzione funzione;
};

// The engine matches functions by name and argument count, so Nz and Mid have one entry for each
// count they accept.
const Voce funzioniNote[] = {
    {"Nz", 1, fnNz},       {"Nz", 2, fnNz},       {"Val", 1, fnVal},     {"Mid", 2, fnMid},
    {"Mid", 3, fnMid},     {"CStr", 1, fnCStr},   {"CInt", 1, fnCInt},   {"CLng", 1, fnCLng},
    {"CDbl", 1, fnCDbl},   {"Int", 1, parteIntera<giu>}, {"Fix", 1, parteIntera<versoZero>},
    {"Len", 1, fnLen},     {"UCase", 1, fnUCase}, {"LCase", 1, fnLCase},
};

} // namespace

bool RegistraFunzioniJet(sqlite3* db) {
    for (const auto& v : funzioniNote) {
        // DETERMINISTIC lets the engine treat calls with constant arguments as constants.
        // INNOCUOUS marks a function as free of side effects, which keeps it callable from schema
        // objects such as views when the engine restricts functions there. Registration stops at
        // the first refusal, and the functions registered before it stay registered.
        if (sqlite3_create_function_v2(db, v.nome, v.argomenti, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                       nullptr, v.funzione, nullptr, nullptr, nullptr) != SQLITE_OK) {
            return false;
        }
    }
    return true;
}

} // namespace bv::db
