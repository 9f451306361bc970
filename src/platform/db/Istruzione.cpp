/*
 * Builds a statement's text and its value list together: Aggiungi adds each fragment's values
 * through Lega in order, so the n-th value always lines up with the n-th marker. Lega stores a
 * value as text when its marker index was marked as a text marker. TestoValore and ValoreReale
 * give the locale-free text and real forms used for such values.
 */
#include "platform/db/Istruzione.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <charconv>
#include <cmath>

namespace bv::db {

Istruzione& Istruzione::Aggiungi(const QString& testo, const QVariantList& valori) {
    m_sql += testo;
    for (const auto& v : valori) Lega(v);
    return *this;
}

Istruzione& Istruzione::AggiungiElenco(const QVariantList& valori) {
    if (valori.isEmpty()) {
        m_sql += QStringLiteral("(NULL)");
        return *this;
    }
    QStringList marcatori;
    // There is one marker per value, so three values give "(?,?,?)" and Aggiungi binds exactly
    // those three.
    for (int i = 0; i < valori.size(); ++i) marcatori.append(QStringLiteral("?"));
    return Aggiungi(QLatin1Char('(') + marcatori.join(QLatin1Char(',')) + QLatin1Char(')'), valori);
}

Istruzione& Istruzione::Lega(const QVariant& valore) {
    // The count of values bound so far is the index of the marker this value fills, so
    // SegnaMarcatoreTesto must come before that value is bound; a Null stays Null instead of
    // becoming "".
    const bool testo = m_marcatoriTesto.contains(static_cast<int>(m_valori.size()));
    if (testo && valore.isValid() && !valore.isNull()) {
        m_valori.append(TestoValore(valore));
    } else {
        m_valori.append(valore);
    }
    return *this;
}

double ValoreReale(const QVariant& valore) {
    if (valore.typeId() != QMetaType::Float) return valore.toDouble();
    const float f = valore.toFloat();
    char testo[32] = {};
    // to_chars without a format writes the shortest text that reads back as the same float, and
    // parsing that text as a double gives its decimal value; if either step fails, the float is
    // simply widened.
    const auto fine = std::to_chars(testo, testo + sizeof(testo) - 1, f);
    if (fine.ec != std::errc()) return static_cast<double>(f);
    double d = 0;
    if (std::from_chars(testo, fine.ptr, d).ec != std::errc()) return static_cast<double>(f);
    return d;
}

QString TestoValore(const QVariant& valore) {
    if (!valore.isValid() || valore.isNull()) return {};
    switch (valore.typeId()) {
    case QMetaType::Bool: return valore.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong: return QString::number(valore.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return QString::number(valore.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = ValoreReale(valore);
        if (!std::isfinite(d)) return QString::number(d);
        // Fifteen digits come first so that 0.1 prints as "0.1"; 17 digits are used only when 15
        // do not read back equal.
        QString t = QString::number(d, 'g', 15);
        if (t.toDouble() != d) t = QString::number(d, 'g', 17);
        return t;
    }
    // A date gets midnight appended, so it has the same form as a date-time: "2024-03-01
    // 00:00:00".
    case QMetaType::QDate: return valore.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::QDateTime: return valore.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A time alone gets the fixed date 1899-12-30 in front, as in "1899-12-30 14:05:00".
    case QMetaType::QTime: return QStringLiteral("1899-12-30 ") + valore.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QByteArray: return QString::fromUtf8(valore.toByteArray());
    default: return valore.toString();
    }
}

} // namespace bv::db
