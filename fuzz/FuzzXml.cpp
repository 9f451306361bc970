// The text writers of the two XML exports, on any text a job can hold. BV_FUZZ_CENED_PIU set:
// the CENED+ writer (ScrittoreCenedPiu: leaves through TestoElementoCenedPiu, numbers through
// TestoNumeroCenedPiu, into a file); unset: the CENED 2008 one (Elemento over Cened_Testo and
// EscapeXml, numbers through Cened_Num, the document turned into ISO-8859-1 bytes by
// Cened_Byte).
// Input: texts as UTF-16 code units (any, lone surrogates and controls included), separated by
// a code unit 0; the first eight bytes are also a number.
//
// Checked: the output parses as XML; each leaf reads back as the text written, less the
// characters XML 1.0 cannot hold (and, for the 2008 file, its apostrophes written as grave
// accents and its line ends as the parser gives them); a number leaf is empty for a value that
// is not finite, else a plain decimal number without exponent.

#include "FuzzComune.h"

#if defined(BV_FUZZ_CENED_PIU)
#include "export/CenedPiuXml.h"
#else
#include "export/Cened2008Testo.h"
#endif

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdint>
#include <cstring>

using bv::fuzz::Verifica;

namespace {

// The text less what XML 1.0 cannot hold: controls other than tab, line feed and carriage
// return, lone surrogates, U+FFFE and U+FFFF.
QString Ammessi(const QString& t) {
    QString r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode())) {
                r += t[i];
                r += t[i + 1];
                ++i;
            }
            continue;
        }
        if (QChar::isLowSurrogate(c)) continue;
        if (c < 0x20 && c != 0x09 && c != 0x0a && c != 0x0d) continue;
        if (c == 0xfffe || c == 0xffff) continue;
        r += t[i];
    }
    return r;
}

struct Lettura {
    QStringList foglie; // the text of each leaf, in order
    QString errore;
};

Lettura Leggi(const QByteArray& xml) {
    Lettura l;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() != QLatin1String("r") && r.name() != QLatin1String("dati"))
            l.foglie << r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    }
    if (r.hasError()) l.errore = r.errorString() + QStringLiteral(" alla riga ") + QString::number(r.lineNumber());
    return l;
}

void VerificaNumero(const QString& testo, double valore) {
    if (!std::isfinite(valore)) {
        Verifica(testo.isEmpty(), "numero non finito scritto", testo);
        return;
    }
    // Both files take the value in single precision: beyond its range there is no number.
    if (testo.isEmpty() && std::fabs(valore) > 3.4028234663852886e38) return;
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    Verifica(numero.match(testo).hasMatch(), "numero non in forma decimale", testo);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    double numero = 0;
    if (n >= 8) std::memcpy(&numero, dati, 8);
    const int decimali = n > 8 ? dati[8] % 7 : 2;
    const QString tutto(reinterpret_cast<const QChar*>(dati), static_cast<qsizetype>(n / 2));
    const QStringList testi = tutto.split(QChar(0));

#if defined(BV_FUZZ_CENED_PIU)
    static QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("prova.xml"));
    {
        bv::esporta::ScrittoreCenedPiu s(file);
        s.Riga(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        s.Apri(QStringLiteral("dati"));
        for (const QString& t : testi) s.Voce(QStringLiteral("v"), t);
        s.Numero(QStringLiteral("n"), numero, decimali);
        s.Chiudi();
        s.Conferma();
    }
    QFile f(file);
    Verifica(f.open(QIODevice::ReadOnly), "file non scritto");
    const Lettura l = Leggi(f.readAll());
    Verifica(l.errore.isEmpty(), "XML non leggibile", l.errore);
    Verifica(l.foglie.size() == testi.size() + 1, "foglie mancanti");
    for (qsizetype i = 0; i < testi.size(); ++i) Verifica(l.foglie[i] == Ammessi(testi[i]), "testo riletto diverso", testi[i]);
    VerificaNumero(l.foglie.last(), numero);
#else
    using namespace bv::cened2008;
    QString documento = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<r>\r\n");
    for (const QString& t : testi) documento += Elemento(QStringLiteral("v"), Cened_Testo(t, 0)) + QStringLiteral("\r\n");
    for (const QString& t : testi) documento += Elemento(QStringLiteral("w"), EscapeXml(t)) + QStringLiteral("\r\n");
    const QString formato = decimali == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimali, QLatin1Char('0'));
    documento += Elemento(QStringLiteral("n"), Cened_Num(numero, formato)) + QStringLiteral("\r\n</r>\r\n");
    const Lettura l = Leggi(Cened_Byte(documento));
    Verifica(l.errore.isEmpty(), "XML non leggibile", l.errore);
    Verifica(l.foglie.size() == 2 * testi.size() + 1, "foglie mancanti");
    // The parser gives every line end (CR LF, or CR alone) as LF.
    auto righe = [](QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')); };
    for (qsizetype i = 0; i < testi.size(); ++i) {
        const QString atteso = righe(Ammessi(testi[i]));
        Verifica(l.foglie[i] == QString(atteso).replace(QLatin1Char('\''), QLatin1Char('`')), "testo riletto diverso (Cened_Testo)", testi[i]);
        Verifica(l.foglie[testi.size() + i] == atteso, "testo riletto diverso (EscapeXml)", testi[i]);
    }
    VerificaNumero(l.foglie.last(), numero);
#endif
    return 0;
}
