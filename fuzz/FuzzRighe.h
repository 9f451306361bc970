#pragma once
// Shared by the fuzz targets that read the rows of a database: the input written as values into
// the rows of a sound database (made by the target), so that the fuzzer works on what the
// rows hold rather than on the file's pages.
//
// The input is a sequence of records [table][column][row][kind][value]:
// - table, column and row choose, modulo their counts, a table of the list, one of its
//   columns and one of its rows; the row one past the last adds a row;
// - kind 0: Null; 1: a whole number (8 bytes); 2: a number (8 bytes as a double: any bits,
//   infinities and NaN included); 3: a text (a length byte, then its bytes as UTF-8); 4: bytes
//   (a length byte, then the bytes); 5: a number written as text, from a list of awkward ones.
// A value the column refuses (a key, a check) is skipped.

#include "platform/db/Db.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <cstring>

namespace bv::fuzz {

inline QString NomeSql(const QString& nome) { return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// The tables the values go into, with their columns: read once, since the values never change
// the layout.
struct Tabelle {
    QStringList nomi;
    QList<QStringList> colonne;
    QList<qint64> righe; // the rows of each table
};

inline Tabelle ColonneDi(db::Database& d, const QStringList& tabelle) {
    Tabelle t;
    t.nomi = tabelle;
    for (const QString& nome : tabelle) {
        const QList<QVariantList> info = db::LeggiRighe(QStringLiteral("PRAGMA table_info(%1)").arg(NomeSql(nome)), d);
        t.colonne << (info.size() > 1 ? [&] {
            QStringList c;
            for (const QVariant& v : info[1]) c << v.toString();
            return c;
        }()
                                      : QStringList());
        t.righe << static_cast<qint64>(db::LeggiNumero(d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(NomeSql(nome))));
    }
    return t;
}

// All the values in one transaction (a value refused undoes only its own statement), into the
// tables as struttura describes them. The rows of each table afterwards.
inline QList<qint64> ScriviValori(db::Database& d, const QByteArray& dati, const Tabelle& struttura) {
    const QStringList& tabelle = struttura.nomi;
    const QList<QStringList>& colonne = struttura.colonne;
    QList<qint64> conteggi = struttura.righe;
    if (tabelle.isEmpty()) return conteggi;
    static const char* const numeriTesto[] = {"1e308", "-1e308", "1e309", "-0", "0,5", " 12 ", "1.#INF", "nan", "9223372036854775808", "-9223372036854775809",
                                              "0x10", "1e-320", "", "  ", "2147483648", "-2147483649", "65536", "3.4e39"};
    db::Transazione transazione(d);
    qsizetype i = 0;
    auto byte = [&]() -> quint8 { return i < dati.size() ? static_cast<quint8>(dati[i++]) : 0; };
    while (i + 4 <= dati.size()) {
        const int t = byte() % static_cast<int>(tabelle.size());
        const quint8 c = byte();
        const quint8 r = byte();
        const quint8 tipo = byte() % 6;
        if (colonne[t].isEmpty()) continue;
        const QString& colonna = colonne[t][c % colonne[t].size()];
        QVariant valore;
        switch (tipo) {
        case 1:
        case 2: {
            char otto[8] = {};
            for (char& b : otto) b = static_cast<char>(byte());
            if (tipo == 1) {
                qint64 n = 0;
                std::memcpy(&n, otto, 8);
                valore = n;
            } else {
                double x = 0;
                std::memcpy(&x, otto, 8);
                valore = x;
            }
            break;
        }
        case 3:
        case 4: {
            const int n = byte();
            const QByteArray b = dati.mid(i, n);
            i += b.size();
            valore = tipo == 3 ? QVariant(QString::fromUtf8(b)) : QVariant(b);
            break;
        }
        case 5: valore = QString::fromLatin1(numeriTesto[byte() % (sizeof numeriTesto / sizeof *numeriTesto)]); break;
        default: break;
        }
        const QString tabella = NomeSql(tabelle[t]);
        const qint64 righe = conteggi[t];
        const qint64 riga = r % (righe + 1);
        if (riga == righe) {
            if (db::EseguiComando(d, db::Istruzione(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabella, NomeSql(colonna)), {valore}), 0).isEmpty())
                ++conteggi[t];
        } else {
            db::EseguiComando(d,
                              db::Istruzione(QStringLiteral("UPDATE %1 SET %2=? WHERE rowid=(SELECT rowid FROM %1 LIMIT 1 OFFSET %3)")
                                                 .arg(tabella, NomeSql(colonna))
                                                 .arg(riga),
                                             {valore}),
                              0);
        }
    }
    if (!transazione.Conferma().isEmpty()) return ColonneDi(d, tabelle).righe;
    return conteggi;
}

inline void ScriviValori(db::Database& d, const QByteArray& dati, const QStringList& tabelle) { ScriviValori(d, dati, ColonneDi(d, tabelle)); }

// The user tables of the database, by name.
inline QStringList TabelleDi(db::Database& d) {
    const QList<QVariantList> t = db::LeggiRighe("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY name", d);
    QStringList nomi;
    if (!t.isEmpty())
        for (const QVariant& v : t[0]) nomi << v.toString();
    return nomi;
}

} // namespace bv::fuzz
