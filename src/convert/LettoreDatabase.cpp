/*
 * The parts shared by the database readers, followed by the SQLite reader. These shared parts are
 * the lookup of tables and columns by name in any letter case, the read of a whole table built on
 * the row callback, the turning of number texts into numbers, the message for a refused file, and
 * the choice of reader by the file's first bytes. ApriLettoreDatabase checks the path, recognises
 * the format and passes the file to ApriLettoreSqlite or ApriLettoreJet. The SQLite reader checks
 * the file and loads its whole catalogue into m_tabelle in Apri, so Tabelle and Tabella answer
 * from memory. LeggiRighe then queries one table and converts each value into the types RigaLetta
 * describes.
 */
#include "convert/LettoreDatabase.h"

#include "platform/db/Db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace bv::convert {

// A linear scan in column order: when two columns differ only in letter case, the first one wins.
int TabellaLetta::Indice(const QString& colonna) const {
    for (qsizetype i = 0; i < colonne.size(); ++i)
        if (colonne[i].nome.compare(colonna, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

QStringList LettoreTabelleNote::Tabelle() const {
    QStringList l;
    for (const TabellaLetta& t : m_tabelle) l << t.nome;
    return l;
}

// Like Indice, the first table in the file's order wins among names that differ only in letter
// case.
qsizetype LettoreTabelleNote::Posizione(const QString& nome) const {
    for (qsizetype i = 0; i < m_tabelle.size(); ++i)
        if (m_tabelle[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

std::optional<TabellaLetta> LettoreTabelleNote::Tabella(const QString& nome) const {
    const qsizetype i = Posizione(nome);
    if (i < 0) return std::nullopt;
    return m_tabelle[i];
}

QList<RigaLetta> LettoreDatabase::TutteLeRighe(const QString& tabella, QString* errore) {
    QList<RigaLetta> righe;
    // The callback always answers true, so the whole table is read.
    const QString e = LeggiRighe(tabella, [&righe](const RigaLetta& r) {
        righe << r;
        return true;
    });
    if (errore) *errore = e;
    // On a failure the rows gathered before the fault are dropped, so the caller never gets part
    // of a table.
    if (!e.isEmpty()) righe.clear();
    return righe;
}

void NumeriDaTesto(const TabellaLetta& tabella, RigaLetta& riga, qsizetype numeroRiga, const QString& file, QStringList& perdite) {
    // The loop stops at the shorter of the row and the column list, so a row with more or fewer
    // values than columns is never read out of range.
    for (qsizetype i = 0; i < riga.size() && i < tabella.colonne.size(); ++i) {
        switch (tabella.colonne[i].tipo) {
        case db::dbBoolean:
        case db::dbByte:
        case db::dbInteger:
        case db::dbLong:
        case db::dbCurrency:
        case db::dbSingle:
        case db::dbDouble: break;
        // Inside the switch, continue moves on to the next column, so only the seven number types
        // reach the conversion below.
        default: continue;
        }
        // Only texts are converted: numbers, Null and byte arrays already in the row are left as
        // they are.
        if (riga[i].typeId() != QMetaType::QString) continue;
        const QString testo = riga[i].toString();
        bool ok = false;
        // The comma becomes a point before the C-locale reading. For example, " 3,5 " gives 3.5,
        // while "1,234.5" becomes "1.234.5", which does not read, so it ends up Null. In a Boolean
        // column "2" gives true and "0" gives false.
        const double numero = QString(testo).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // A text that reads but is not finite is refused like any other text.
        if (ok && std::isfinite(numero)) {
            riga[i] = tabella.colonne[i].tipo == db::dbBoolean ? QVariant(numero != 0) : QVariant(numero);
            continue;
        }
        riga[i] = QVariant();
        // A long text is quoted by its first 80 characters plus "...", so a single bad value
        // cannot swell the list of losses.
        const QString citato = testo.size() > 80 ? testo.left(80) + QStringLiteral("...") : testo;
        perdite << QStringLiteral("Valore non numerico lasciato mancante: file %1, tabella %2, riga %3, campo %4, testo \"%5\"")
                       .arg(QFileInfo(file).fileName(), tabella.nome)
                       .arg(numeroRiga)
                       .arg(tabella.colonne[i].nome, citato);
    }
}

QString MessaggioFileIlleggibile(const QString& percorso, const QString& motivo) {
    return QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(QDir::toNativeSeparators(percorso), motivo);
}

// At most 32 bytes are read. A file that cannot be opened, or one too short for either header, is
// Sconosciuto.
FormatoFile RiconosciFormato(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return FormatoFile::Sconosciuto;
    const QByteArray testa = f.read(32);
    if (testa.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return FormatoFile::SQLite;
    // A Jet file: page 0 begins with 00 01 00 00 and the name of the engine.
    if (testa.size() >= 19 && testa.mid(0, 4) == QByteArray("\x00\x01\x00\x00", 4) &&
        (testa.mid(4, 15) == QByteArrayLiteral("Standard Jet DB") || testa.mid(4, 15) == QByteArrayLiteral("Standard ACE DB")))
        return FormatoFile::Jet;
    return FormatoFile::Sconosciuto;
}

// Existence and kind are checked before the format, so a missing path or a folder gets its own
// reason instead of "not a known format". Only the Jet reader takes attesa.
AperturaLettore ApriLettoreDatabase(const QString& percorso, const AttesaLettura& attesa) {
    const QFileInfo info(percorso);
    if (!info.exists()) return {nullptr, MessaggioFileIlleggibile(percorso, QStringLiteral("il file non esiste."))};
    if (!info.isFile()) return {nullptr, MessaggioFileIlleggibile(percorso, QStringLiteral("non è un file."))};
    switch (RiconosciFormato(percorso)) {
    case FormatoFile::SQLite: return ApriLettoreSqlite(percorso);
    case FormatoFile::Jet: return ApriLettoreJet(percorso, attesa);
    case FormatoFile::Sconosciuto: break;
    }
    return {nullptr, MessaggioFileIlleggibile(percorso, QStringLiteral("non è un database in un formato conosciuto."))};
}

// ---- SQLite ------------------------------------------------------------------------------

namespace {

// True when SQLite's reason says that the file's content is damaged (its own words, which the
// user is never shown).
bool DanneggiatoPerSqlite(const QString& errore) {
    // The reason is lowercased and searched for each fragment; any single match counts as damage.
    const QString e = errore.toLower();
    for (const char* segno : {"malformed", "not a database", "corrupt", "*** in database", "wrong # of entries", "never used", "btreeinitpage",
                              "freelist", "invalid page number", "2nd reference to page", "overflow list length"})
        if (e.contains(QLatin1String(segno))) return true;
    return false;
}

// What is wrong and what to do, for a file whose content is damaged.
QString MotivoDanneggiato() {
    return QStringLiteral("il file è danneggiato: il suo contenuto non si può leggere come un database. "
                          "Convertire una copia di sicurezza del lavoro, oppure ripararlo con il programma che lo ha creato, "
                          "e ripetere la conversione.");
}

// Embedded double quotes are doubled, so a"b becomes "a""b" and any table or column name can be
// quoted.
QString quotaNomeLettore(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

class LettoreSqlite final : public LettoreTabelleNote {
public:
    explicit LettoreSqlite(const QString& percorso) : LettoreTabelleNote(percorso) {}

    // The order matters: open, then quick_check, then the catalogue. A damaged file is refused
    // here, before any table is listed.
    QString Apri() {
        if (db::ApriDatabase(m_db, Percorso(), true) != db::DatabaseAperto)
            return MessaggioFileIlleggibile(Percorso(), DanneggiatoPerSqlite(m_db.Errore()) ? MotivoDanneggiato() : m_db.Errore());
        // The check and the catalogue under one shared lock, not one taken and dropped at each query.
        const db::LetturaUnica lettura(m_db);
        db::EsitoLettura esito;
        // Any fault the check finds is damage of the content (SQLite's own report is no help).
        const QVariant verifica = db::LeggiValore(m_db, QStringLiteral("PRAGMA quick_check"), &esito);
        // The check fails when it cannot run or when it answers anything other than "ok". Only a
        // failure to run whose reason shows no damage is passed on as it stands; every other case
        // gets MotivoDanneggiato.
        if (!esito.riuscita() || verifica.toString() != QLatin1String("ok"))
            return MessaggioFileIlleggibile(Percorso(), !esito.riuscita() && !DanneggiatoPerSqlite(esito.errore) ? esito.errore : MotivoDanneggiato());
        const QList<QVariantList> nomi = db::LeggiRighe(
            QStringLiteral("SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"), m_db, 0,
            &esito);
        if (esito.stato == db::LetturaFallita)
            return MessaggioFileIlleggibile(Percorso(), DanneggiatoPerSqlite(esito.errore) ? MotivoDanneggiato() : esito.errore);
        for (const QVariant& n : nomi.value(0)) {
            const auto info = m_db.Tabella(n.toString());
            // One table whose description cannot be read refuses the whole file, as the catalogue
            // has to be complete.
            if (!info) return MessaggioFileIlleggibile(Percorso(), QStringLiteral("la tabella %1 non è leggibile.").arg(n.toString()));
            TabellaLetta t;
            t.nome = info->nome;
            for (const db::CampoInfo& c : info->campi)
                t.colonne << ColonnaLetta{c.nome, c.tipo, c.tipo == db::dbText ? c.dimensione : 0, c.autonumerazione};
            m_tabelle << t;
        }
        return {};
    }

    QString Formato() const override { return QStringLiteral("SQLite"); }
    QString LeggiRighe(const QString& tabella, const std::function<bool(const RigaLetta&)>& riga) override {
        const auto t = Tabella(tabella);
        if (!t) return MessaggioFileIlleggibile(Percorso(), QStringLiteral("manca la tabella %1.").arg(tabella));
        QStringList colonne;
        // The columns are named in catalogue order, so value i of each row matches colonne[i].
        // ORDER BY rowid gives the file's order.
        for (const ColonnaLetta& c : t->colonne) colonne << quotaNomeLettore(c.nome);
        // Under one shared lock: the description of each column of the rows would otherwise
        // take and drop it once more (made before the rows, it ends after them).
        const db::LetturaUnica lettura(m_db);
        db::Recordset rs;
        const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(colonne.join(QLatin1Char(',')), quotaNomeLettore(t->nome));
        db::ApriRecordset(rs, sql, m_db);
        auto illeggibile = [&](const QString& errore) {
            return MessaggioFileIlleggibile(Percorso(), DanneggiatoPerSqlite(errore)
                                                            ? QStringLiteral("la tabella %1 non è leggibile, ").arg(t->nome) + MotivoDanneggiato()
                                                            : QStringLiteral("la tabella %1 non è leggibile (%2).").arg(t->nome, errore));
        };
        // A query that fails to open is reported like a row that fails later, with the same damage
        // test.
        if (rs.Stato() == db::StatoFallito) return illeggibile(rs.Errore());
        try {
            while (!rs.Eof()) {
                RigaLetta r;
                for (int i = 0; i < t->colonne.size(); ++i) r << Valore(rs.Valore(i), t->colonne[i].tipo);
                // When the callback answers false, reading stops and the result is still "", since
                // stopping is not an error.
                if (!riga(r)) break;
                rs.MoveNext();
            }
        } catch (const std::exception& e) {
            // Exceptions thrown while stepping through the rows become the table's refusal message
            // instead of escaping the reader.
            return illeggibile(QString::fromUtf8(e.what()));
        }
        return {};
    }

private:
    // A value of a number column no number can be read from as it stands goes on as text, so
    // that the reading of numbers (NumeriDaTesto) refuses and names it as it does a text: a
    // text, a BLOB (quoted as X'hex'), an infinity ("inf").
    static std::optional<QVariant> NonNumero(const QVariant& v) {
        // A byte array {0x01, 0xAB} becomes the text "X'01AB'", and an infinite double becomes the
        // text QString::number writes for it.
        if (v.typeId() == QMetaType::QString) return v;
        if (v.typeId() == QMetaType::QByteArray)
            return QVariant(QStringLiteral("X'") + QString::fromLatin1(v.toByteArray().toHex().toUpper()) + QLatin1Char('\''));
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok && !std::isfinite(d)) return QVariant(QString::number(d));
        return std::nullopt;
    }

    static QVariant Valore(const QVariant& v, int tipo) {
        // Both an invalid and a null value become the invalid QVariant that stands for Null.
        if (!v.isValid() || v.isNull()) return {};
        switch (tipo) {
        case db::dbBoolean:
            if (std::optional<QVariant> t = NonNumero(v)) return *t;
            return QVariant(v.toDouble() != 0);
        case db::dbByte:
        case db::dbInteger:
        case db::dbLong: {
            if (std::optional<QVariant> t = NonNumero(v)) return *t;
            // A number beyond any whole number of 64 bits goes on as it is (the checks of the
            // rows name it as written), not wrapped into another.
            const double d = v.toDouble();
            // 9.2e18 lies just below 2^63. A double of 1e19 therefore stays 1e19 instead of going
            // through toLongLong, while 42.0 becomes the integer 42.
            if (v.typeId() == QMetaType::Double && !(std::fabs(d) < 9.2e18)) return QVariant(d);
            return QVariant(v.toLongLong());
        }
        case db::dbCurrency:
        case db::dbSingle:
        case db::dbDouble:
            if (std::optional<QVariant> t = NonNumero(v)) return *t;
            return QVariant(v.toDouble());
        // Dates go on as the text db::TestoValore gives for them.
        case db::dbDate: return QVariant(db::TestoValore(v));
        default: return v;
        }
    }

    db::Database m_db;
};

} // namespace

AperturaLettore ApriLettoreSqlite(const QString& percorso) {
    // The reader is handed out only when Apri answers "". Otherwise the unique_ptr destroys it,
    // and the database it opened goes with it.
    auto l = std::make_unique<LettoreSqlite>(percorso);
    if (QString e = l->Apri(); !e.isEmpty()) return {nullptr, e};
    return {std::move(l), {}};
}

} // namespace bv::convert
