#pragma once
// Small folders of old jobs made by a test: a job is a folder holding "Dati.ddb" with the
// one-row table Dati_Progetto (here a database of the program's own kind, the stand-in of the
// old databases), next to whatever else the test puts there.

#include "platform/db/Db.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace bv::test {

// The values of Edificio, Indirizzo, Committente, Ind_Committ, Studio and Recapito; a
// QVariant() is a Null field.
inline QVariantList Progetto(const QString& edificio) {
    return {edificio, QStringLiteral("Via Roma 1"), QStringLiteral("Rossi Mario"), QStringLiteral("Via Po 2"),
            QStringLiteral("Studio Bianchi"), QStringLiteral("Torino")};
}

// Makes the job folder "cartella/nome" with its Dati.ddb; "" or the error. With
// conRiga false the table has no row; with tabella false there is no Dati_Progetto.
inline QString CreaVecchioLavoro(const QString& cartella, const QString& nome, const QVariantList& valori,
                                 bool conRiga = true, bool tabella = true, const QString& nomeFile = QStringLiteral("Dati.ddb")) {
    QDir dir(cartella);
    if (!dir.mkpath(nome)) return QStringLiteral("cartella non creata");
    db::Database d;
    if (db::CreaDatabase(d, dir.filePath(nome + QLatin1Char('/') + nomeFile)) != db::DatabaseAperto) return d.Errore();
    if (!tabella) return db::EseguiScript(d, QStringLiteral("CREATE TABLE Altro (x INTEGER);"));
    QString errore = db::EseguiScript(d, QStringLiteral("CREATE TABLE Dati_Progetto (Edificio TEXT(50), Indirizzo TEXT(50), "
                                                        "Committente TEXT(50), Ind_Committ TEXT(50), Studio TEXT(50), "
                                                        "Recapito TEXT(50), Note MEMO);"));
    if (!errore.isEmpty() || !conRiga) return errore;
    return db::EseguiComando(
        d,
        db::Istruzione(QStringLiteral("INSERT INTO Dati_Progetto (Edificio, Indirizzo, Committente, Ind_Committ, Studio, "
                                      "Recapito) VALUES (?, ?, ?, ?, ?, ?)"),
                       valori),
        1);
}

// Writes a file with the given bytes; true when done.
inline bool ScriviFile(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size();
}

inline QByteArray LeggiFile(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

#if defined(BV_SOURCE_DIR)
// Writes a damaged Jet file on which mdbtools' library reads the catalogue without end while
// its memory grows (100 MB a second and more): the public sample V1997-test.mdb (Jet 3, pages
// of 2048 bytes) with one byte of its page 47, a data page of the system catalogue, changed
// from 9 to 0 (a fuzzer's finding, reduced to the byte that makes it). True when written.
inline bool ScriviJetDanneggiato(const QString& percorso) {
    QByteArray dati = LeggiFile(QStringLiteral(BV_SOURCE_DIR "/tests/convert/dati/jet/V1997-test.mdb"));
    constexpr qsizetype posizione = 47 * 2048 + 2043;
    if (dati.size() != 118784 || dati[posizione] != '\x09') return false;
    dati[posizione] = '\0';
    return ScriviFile(percorso, dati);
}
#endif

// Every file under the folder (relative path) with the hash of its bytes.
inline QMap<QString, QByteArray> Impronte(const QString& cartella) {
    QMap<QString, QByteArray> impronte;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        impronte.insert(QDir(cartella).relativeFilePath(p), QCryptographicHash::hash(LeggiFile(p), QCryptographicHash::Sha256));
    }
    return impronte;
}

} // namespace bv::test
