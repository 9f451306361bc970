#pragma once
// Everything a job database holds, as lines of text to compare before and after a command: the
// names of its tables, then each row of each table (in rowid order) with every field's name,
// storage kind and value (numbers to the last bit, blobs in hex, Null as "<null>").

#include "platform/db/Db.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <functional>

namespace bv::test {

// Whether a field is left out of the content (table, field).
using CampoEscluso = std::function<bool(const QString& tabella, const QString& campo)>;

inline QStringList ContenutoLavoro(db::Database& lavoro, const CampoEscluso& escluso = {}) {
    QStringList tabelle = lavoro.Tabelle();
    tabelle.sort();
    QStringList out{tabelle.join(QLatin1Char(','))};
    for (const QString& t : tabelle) {
        const auto info = lavoro.Tabella(t);
        if (!info || info->vista) continue;
        db::Recordset rs;
        db::ApriRecordset(rs, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t), lavoro, db::dbOpenForwardOnly);
        if (rs.Stato() == db::StatoFallito) {
            out << t + QStringLiteral(": ") + rs.Errore();
            continue;
        }
        const QList<db::CampoInfo> campi = rs.Campi();
        while (!rs.Eof()) {
            QStringList riga{t};
            for (int i = 0; i < rs.ContaCampi(); ++i) {
                if (escluso && escluso(t, campi[i].nome)) continue;
                const QVariant v = rs.Valore(i);
                QString testo;
                if (v.isNull()) testo = QStringLiteral("<null>");
                else if (v.typeId() == QMetaType::Double) testo = QStringLiteral("Double:") + QString::number(v.toDouble(), 'g', 17);
                else if (v.typeId() == QMetaType::QByteArray) testo = QStringLiteral("Blob:") + QString::fromLatin1(v.toByteArray().toHex());
                else testo = QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
                riga << campi[i].nome + QLatin1Char('=') + testo;
            }
            out << riga.join(QLatin1Char('|'));
            rs.MoveNext();
        }
        db::ChiudiOggetto(rs);
    }
    return out;
}

// The first lines that differ between two contents ("- " before, "+ " after), for the message
// of a failed comparison.
inline QString DifferenzeContenuto(const QStringList& prima, const QStringList& dopo, int massimo = 20) {
    QStringList d;
    for (qsizetype i = 0; i < std::max(prima.size(), dopo.size()) && d.size() < 2 * massimo; ++i)
        if (prima.value(i) != dopo.value(i)) d << QStringLiteral("- ") + prima.value(i) << QStringLiteral("+ ") + dopo.value(i);
    return d.join(QLatin1Char('\n'));
}

// The reference results the Piemonte class command keeps in each plant row (NL_Qs, NL_Qp,
// NL_EtaGS, NL_Qw, NL_Qh): the only fields it writes.
inline bool RisultatoRiferimentoPiem(const QString& tabella, const QString& campo) {
    static const QStringList campi{QStringLiteral("NL_Qs"), QStringLiteral("NL_Qp"), QStringLiteral("NL_EtaGS"),
                                   QStringLiteral("NL_Qw"), QStringLiteral("NL_Qh")};
    return tabella.compare(QLatin1String("Rendimenti"), Qt::CaseInsensitive) == 0 && campi.contains(campo, Qt::CaseInsensitive);
}

} // namespace bv::test
