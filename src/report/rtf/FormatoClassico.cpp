/*
 * Turns QVariant values into the text a document shows. ValoreComeTesto picks the text by type
 * with no pattern. FormatoClassico sends a pattern to FormatoData for dates and to FormattaNumero
 * for numbers and numeric texts, which ComeNumero recognizes. Every other value falls back to
 * ValoreComeTesto.
 */
#include "report/rtf/FormatoClassico.h"

#include "platform/num/Formato.h"
#include "platform/num/Numeri.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace bv::rtf {

namespace {

// Only integer and floating metatypes and texts that TestoNumerico accepts are numbers; NaN and
// infinity are refused, so they fall back to plain text.
bool ComeNumero(const QVariant& valore, double& numero) {
    switch (valore.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        numero = valore.toDouble();
        return std::isfinite(numero);
    case QMetaType::QString:
        if (!TestoNumerico(valore.toString())) return false;
        // A text that passes TestoNumerico but whose conversion throws still counts as no number.
        try {
            numero = TestoInNumero(valore.toString());
        } catch (const std::exception&) {
            return false;
        }
        return std::isfinite(numero);
    default:
        return false;
    }
}

// The pattern is read in runs of one letter, ignoring case, and the run's length chooses padding,
// so "hh:nn" at 9:07 gives "09:07".
QString FormatoData(const QDateTime& momento, const QString& formato) {
    QString testo;
    bool dopoOra = false;
    for (qsizetype i = 0; i < formato.size();) {
        const QChar c = formato.at(i).toLower();
        qsizetype n = 1;
        while (i + n < formato.size() && formato.at(i + n).toLower() == c) ++n;
        const QDate d = momento.date();
        const QTime t = momento.time();
        auto dueCifre = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
        if (c == QLatin1Char('d')) testo += n >= 2 ? dueCifre(d.day()) : QString::number(d.day());
        else if (c == QLatin1Char('m') && dopoOra) testo += n >= 2 ? dueCifre(t.minute()) : QString::number(t.minute());
        else if (c == QLatin1Char('m')) testo += n >= 2 ? dueCifre(d.month()) : QString::number(d.month());
        else if (c == QLatin1Char('y')) testo += n >= 4 ? QString::number(d.year()) : dueCifre(d.year() % 100);
        else if (c == QLatin1Char('h')) testo += n >= 2 ? dueCifre(t.hour()) : QString::number(t.hour());
        else if (c == QLatin1Char('n')) testo += n >= 2 ? dueCifre(t.minute()) : QString::number(t.minute());
        else if (c == QLatin1Char('s')) testo += n >= 2 ? dueCifre(t.second()) : QString::number(t.second());
        else testo += formato.mid(i, n);
        if (c == QLatin1Char('h')) dopoOra = true;
        else if (c.isLetter()) dopoOra = false;
        i += n;
    }
    return testo;
}

} // namespace

QString ValoreComeTesto(const QVariant& valore) {
    if (!valore.isValid() || valore.isNull()) return {};
    double numero = 0;
    switch (valore.typeId()) {
    case QMetaType::Bool:
        return valore.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return valore.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime m = valore.toDateTime();
        // At midnight only the date is written, without a time part.
        if (m.time() == QTime(0, 0)) return m.date().toString(QStringLiteral("dd/MM/yyyy"));
        return m.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QString:
        return valore.toString();
    default:
        // Other types go to FormattaNumero with an empty pattern when numeric, else to QVariant's
        // own text.
        if (ComeNumero(valore, numero)) return FormattaNumero(numero, QString());
        return valore.toString();
    }
}

QString FormatoClassico(const QVariant& valore, const QString& formato) {
    if (formato.isEmpty() || !valore.isValid() || valore.isNull()) return ValoreComeTesto(valore);
    // A bare date is formatted as midnight of its day, so any hour, minute or second letters give
    // zeros.
    if (valore.typeId() == QMetaType::QDate) return FormatoData(QDateTime(valore.toDate(), QTime(0, 0)), formato);
    if (valore.typeId() == QMetaType::QDateTime) return FormatoData(valore.toDateTime(), formato);
    double numero = 0;
    if (ComeNumero(valore, numero)) return FormattaNumero(numero, formato);
    return ValoreComeTesto(valore);
}

} // namespace bv::rtf
