/*
 * Builds the job databases the conversion tests start from, and fills them with test rows. A
 * current-layout job is made by unpacking the install's master and undoing, release by release
 * from the newest down, the schema changes described in LayoutRilasci.txt. An old job is made from
 * the release-5 database by stripping further fields and tables and adding the old tables and rows
 * the conversion reads. Each generated database is built once per build of the test program in a
 * shared folder, and every test gets its own copy of it. Every helper reports failure as a
 * non-empty message, which PROVA returns to the caller at once; success is an empty string.
 */
#include "GeneraLavoro.h"

#include "convert/RilasciLavoro.h"
#include "convert/VersioneLavoro.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <iterator>
#include <map>

namespace bv::test {

namespace {

// Quotes an SQL identifier: wraps it in double quotes and doubles any quote inside, so a"b becomes
// "a""b". The name can then hold blanks or quotes and still be used as a table, column, index or
// view name.
QString quota(const QString& nome) { return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// One meaningful line of the layout file, read as "release action object rest...".
struct Riga {
    int release = 0;
    QString azione, oggetto;
    // For example, "Perm:REAL" or "Fin Perm" tokens, read by the action as field:type,
    // field:default or field names.
    QStringList resto; // the rest of the line, split at blanks
    // Kept whole for actions whose rest is an SQL statement (indice, vista), where splitting at
    // blanks would lose the spacing.
    QString testo;     // the rest of the line as written
};

// Reads the layout file into lines, skipping blank lines, lines starting with # and lines of fewer
// than three words. If the file cannot be opened, errore is set and the list comes back empty; the
// caller checks errore, not the list.
QList<Riga> LeggiLayout(QString& errore) {
    QFile f(QStringLiteral(BV_SOURCE_DIR "/tests/convert/support/LayoutRilasci.txt"));
    QList<Riga> righe;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        errore = QStringLiteral("Descrizione dei rilasci mancante");
        return righe;
    }
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString l = in.readLine().trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#'))) continue;
        QStringList p = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (p.size() < 3) continue;
        Riga r;
        r.release = p[0].toInt();
        r.azione = p[1];
        r.oggetto = p[2];
        r.resto = p.mid(3);
        // testo starts after the first occurrence of the object that follows the action. For "7
        // indice Zone CREATE INDEX ix ON Zone(ID)", testo is "CREATE INDEX ix ON Zone(ID)".
        const qsizetype inizio = l.indexOf(r.oggetto, l.indexOf(r.azione) + r.azione.size()) + r.oggetto.size();
        r.testo = l.mid(inizio).trimmed();
        righe << r;
    }
    return righe;
}

// Drops a column, first dropping every index made by CREATE INDEX (origin 'c') that includes it,
// because SQLite refuses to drop a column an index still uses. Indexes from PRIMARY KEY or UNIQUE
// constraints have other origins and are not touched.
QString TogliColonna(db::Database& d, const QString& tabella, const QString& campo) {
    const QList<QVariantList> indici = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT DISTINCT il.name FROM pragma_index_list(?) AS il, pragma_index_info(il.name) AS ii "
                                      "WHERE ii.name=? COLLATE NOCASE AND il.origin='c'"),
                       {tabella, campo}),
        d);
    // LeggiRighe returns its result column by column, so first() is the list of index names, one
    // per matching index.
    if (!indici.isEmpty())
        for (const QVariant& i : indici.first())
            if (QString e = db::EseguiComando(d, QStringLiteral("DROP INDEX ") + quota(i.toString()), 0); !e.isEmpty()) return e;
    const QString e = db::EseguiComando(d, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quota(tabella), quota(campo)), 0);
    // A failure is prefixed with table.field, so the message tells which of several dropped
    // columns failed.
    return e.isEmpty() ? e : tabella + QLatin1Char('.') + campo + QStringLiteral(": ") + e;
}

// Text types get case-insensitive comparison: "TEXT(50)" becomes "TEXT(50) COLLATE NOCASE", and so
// does "LONGTEXT". "INTEGER" or "FLOAT" comes back unchanged.
QString Dichiarazione(const QString& tipo) {
    return tipo.startsWith(QLatin1String("TEXT")) || tipo == QLatin1String("LONGTEXT") ? tipo + QStringLiteral(" COLLATE NOCASE") : tipo;
}

// The fields take their old defaults (field:default each), in one rebuild.
QString RimettiPredefiniti(db::Database& d, const QString& tabella, const QStringList& predefiniti) {
    // The table's definition is split into entries, one per column or constraint, so each entry
    // can be rewritten on its own.
    const auto def = db::LeggiDefinizione(d, tabella);
    if (!def) return QStringLiteral("Tabella %1 mancante").arg(tabella);
    QStringList voci;
    for (const QString& v : def->voci) {
        QString voce = v;
        for (const QString& p : predefiniti) {
            const QStringList c = p.split(QLatin1Char(':'));
            // The entry is rebuilt from the original v on each match. If the list names the same
            // field twice, the last default wins; for example, "Perm:5" turns "Perm REAL" into
            // "Perm REAL DEFAULT 5".
            if (db::NomeColonnaVoce(v).compare(c.value(0), Qt::CaseInsensitive) == 0) voce = v.trimmed() + QStringLiteral(" DEFAULT ") + c.value(1);
        }
        voci << voce;
    }
    // A default cannot be added to an existing column in SQLite, so the table is rebuilt with the
    // rewritten entries.
    if (QString e = db::RicostruisciTabella(d, def->nome, voci); !e.isEmpty()) return e;
    // The rows the master holds took the defaults when they were written.
    for (const QString& p : predefiniti) {
        const QStringList c = p.split(QLatin1Char(':'));
        // Only rows still Null take the default, so a value already written stays as it was.
        if (QString e = db::EseguiComando(d, QStringLiteral("UPDATE %1 SET %2=%3 WHERE %2 IS NULL").arg(quota(tabella), quota(c.value(0)), c.value(1)), 0);
            !e.isEmpty())
            return e;
    }
    return {};
}

// Gives one column a new declared type by rebuilding the table. The whole entry of that column is
// replaced by its quoted name and the new type, so nothing else the old entry declared for it is
// carried over.
QString CambiaTipo(db::Database& d, const QString& tabella, const QString& campo, const QString& tipo) {
    const auto def = db::LeggiDefinizione(d, tabella);
    if (!def) return QStringLiteral("Tabella %1 mancante").arg(tabella);
    QStringList voci;
    for (const QString& v : def->voci)
        voci << (db::NomeColonnaVoce(v).compare(campo, Qt::CaseInsensitive) == 0 ? quota(campo) + QLatin1Char(' ') + Dichiarazione(tipo) : v);
    return db::RicostruisciTabella(d, def->nome, voci);
}

} // namespace

namespace {

// The folder of the files generated for the tests, shared by every run of the same build of the
// program that asks (a test program runs each test in a process of its own, under the test
// driver): next to the program, named after it, its size and its time, so that a new build
// makes them again. "" where the program's file cannot be told (nothing is then shared).
QString CartellaCondivisaGen() {
    // Worked out once per process, on the first call, and kept for every later call.
    static const QString cartella = [] {
        // /proc/self/exe exists only on Linux. Elsewhere the file is not found, and every database
        // is generated straight into its test's folder.
        const QFileInfo programma(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
        if (!programma.exists()) return QString();
        const QString prefisso = QStringLiteral("generati-") + programma.fileName() + QLatin1Char('-');
        // For example, generati-prove-123456-18c2f... The size and the modification time in
        // hexadecimal milliseconds change with each rebuild, so a rebuilt program gets a fresh
        // folder.
        const QString nome = prefisso + QString::number(programma.size()) + QLatin1Char('-') +
                             QString::number(programma.lastModified().toMSecsSinceEpoch(), 16);
        QDir dir = programma.absoluteDir();
        // The files of older builds go.
        for (const QString& vecchia : dir.entryList({prefisso + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot))
            if (vecchia != nome) QDir(dir.filePath(vecchia)).removeRecursively();
        // An empty result also comes when the folder cannot be made, and then nothing is shared.
        return dir.mkpath(nome) ? dir.filePath(nome) : QString();
    }();
    return cartella;
}

// Copies the shared file nome to dest, made first by genera (into the path it is given) when
// no run has made it yet. Each test gets a copy of its own; the shared file is never opened
// for writing once in place (it comes in by a rename, whole).
QString DaCondivisoGen(const QString& nome, const QString& dest, const std::function<QString(const QString&)>& genera) {
    const QString cartella = CartellaCondivisaGen();
    // Without a shared folder, the database is generated straight into dest on every call.
    if (cartella.isEmpty()) return genera(dest);
    const QString condiviso = cartella + QLatin1Char('/') + nome;
    if (!QFileInfo::exists(condiviso)) {
        // The temporary name carries the process id, so that two test processes generating the
        // same file at once write to different files.
        const QString provvisorio = condiviso + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
        // Clears what an earlier process with the same id may have left behind.
        QFile::remove(provvisorio);
        if (QString e = genera(provvisorio); !e.isEmpty()) {
            QFile::remove(provvisorio);
            return e;
        }
        // Another process may have put it in place meanwhile: the same file, either will do.
        if (!QFile::rename(provvisorio, condiviso)) QFile::remove(provvisorio);
        // Reached when the rename failed and no other file is in place either.
        if (!QFileInfo::exists(condiviso)) return QStringLiteral("%1 non generato").arg(nome);
    }
    // QFile::copy does not overwrite, so the test's earlier copy must go first.
    QFile::remove(dest);
    if (!QFile::copy(condiviso, dest)) return QStringLiteral("Copia di %1 non riuscita").arg(nome);
    // The copy is made writable for the owner, so a test can open it for writing whatever
    // permissions the shared file has.
    QFile::setPermissions(dest, QFile::permissions(dest) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return {};
}

// Unpacks the master into cartella, then undoes in one transaction every release newer than
// `release`. Finally it writes `release` into Calcoli.Release.
QString GeneraLavoroIn(const QString& cartella, int release) {
    QDir().mkpath(cartella);
    // Removing the database first ensures it comes from the archive and not from an earlier run in
    // the same folder.
    QFile::remove(cartella + QStringLiteral("/Bv410.mdb"));
    if (zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), cartella) != 0) return QStringLiteral("Master non scompattato");
    QString errore;
    const QList<Riga> layout = LeggiLayout(errore);
    if (!errore.isEmpty()) return errore;
    db::Database d;
    if (db::ApriDatabase(d, cartella + QStringLiteral("/Bv410.mdb")) != db::DatabaseAperto) return d.Errore();
    db::Transazione t(d);

    // The views go first (they name fields that are going), and come back at the end.
    std::map<QString, QString> viste;
    // SQL views name columns that the steps below drop, so every view is dropped first and its
    // text kept by name.
    const QList<QVariantList> v = db::LeggiRighe(QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type='view' ORDER BY rowid"), d);
    // v[0] holds the names and v[1] the SQL texts. An empty result means the database has no view.
    for (qsizetype i = 0; !v.isEmpty() && i < v[0].size(); ++i) {
        viste[v[0][i].toString()] = v[1][i].toString();
        if (QString e = db::EseguiComando(d, QStringLiteral("DROP VIEW ") + quota(v[0][i].toString()), 0); !e.isEmpty()) return e;
    }

    QList<int> rilasci;
    for (const Riga& r : layout)
        if (r.release > release && !rilasci.contains(r.release)) rilasci << r.release;
    // Newest first, because each release's changes are undone on the layout that the later
    // releases left; for the example the order is 7, 6, 5, 4, 3, 2.
    std::sort(rilasci.begin(), rilasci.end(), std::greater<int>());
    for (const int rel : rilasci)
        for (const char* azione : {"campi", "tabella", "tipo", "predefinito", "tolti", "tolta", "indice", "vista"})
            for (const Riga& r : layout) {
                if (r.release != rel || r.azione != QLatin1String(azione)) continue;
                QString e;
                if (r.azione == QLatin1String("campi")) {
                    for (const QString& c : r.resto)
                        if (e.isEmpty()) e = TogliColonna(d, r.oggetto, c);
                } else if (r.azione == QLatin1String("tabella")) {
                    e = db::EseguiComando(d, QStringLiteral("DROP TABLE ") + quota(r.oggetto), 0);
                } else if (r.azione == QLatin1String("tipo")) {
                    // The rest holds field:oldtype, such as "Perm:TEXT(255)".
                    const QStringList c = r.resto.value(0).split(QLatin1Char(':'));
                    e = CambiaTipo(d, r.oggetto, c.value(0), c.value(1));
                } else if (r.azione == QLatin1String("predefinito")) {
                    e = RimettiPredefiniti(d, r.oggetto, r.resto);
                } else if (r.azione == QLatin1String("tolti")) {
                    // Columns the release removed come back with their old types, one ALTER TABLE
                    // each.
                    for (const QString& c : r.resto) {
                        const QStringList p = c.split(QLatin1Char(':'));
                        if (e.isEmpty())
                            e = db::EseguiComando(d, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                                         .arg(quota(r.oggetto), quota(p.value(0)), Dichiarazione(p.value(1))),
                                                  0);
                    }
                } else if (r.azione == QLatin1String("tolta")) {
                    QStringList colonne;
                    for (const QString& c : r.resto) {
                        const QStringList p = c.split(QLatin1Char(':'));
                        colonne << quota(p.value(0)) + QLatin1Char(' ') + Dichiarazione(p.value(1));
                    }
                    // A table the release removed is created again, with the columns listed as
                    // field:type.
                    e = db::EseguiComando(d, QStringLiteral("CREATE TABLE %1 (%2)").arg(quota(r.oggetto), colonne.join(QStringLiteral(", "))), 0);
                } else if (r.azione == QLatin1String("indice")) {
                    // The rest of the line is run as written, being an SQL statement.
                    e = db::EseguiComando(d, r.testo, 0);
                } else {
                    // A vista line sets the text to recreate at the end. A line with no text
                    // leaves an empty entry, so that view does not come back.
                    viste[r.oggetto] = r.testo;
                }
                // For example, "Rilascio 5, campi Finestre: Finestre.U_G: ...", naming the
                // release, the action and the object that failed.
                if (!e.isEmpty()) return QStringLiteral("Rilascio %1, %2 %3: %4").arg(rel).arg(r.azione, r.oggetto, e);
            }
    // std::map holds the views in name order, so they are recreated alphabetically, not in their
    // old creation order.
    for (const auto& [nome, sql] : viste)
        if (!sql.isEmpty())
            if (QString e = db::EseguiComando(d, sql, 0); !e.isEmpty()) return QStringLiteral("Vista %1: %2").arg(nome, e);
    // Records the release the database now has, as the old job of that release would have it.
    if (QString e = db::EseguiComando(d, db::Istruzione(QStringLiteral("UPDATE Calcoli SET Release=?"), {release}), 1); !e.isEmpty()) return e;
    return t.Conferma();
}

} // namespace

// Inserts one row, with only the values whose field exists in the table; the others are skipped. A
// missing table returns an empty string and inserts nothing. The rows above can therefore name
// fields that some releases lack, and the same lists serve every release.
QString Inserisci(db::Database& lavoro, const QString& tabella, const QList<QPair<QString, QVariant>>& valori) {
    // The table's own name as the database records it is used in the statement, rather than the
    // spelling given.
    const auto info = lavoro.Tabella(tabella);
    if (!info) return {};
    QStringList colonne, segni;
    QVariantList dati;
    for (const auto& [c, v] : valori)
        if (info->campo(c)) {
            colonne << quota(c);
            segni << QStringLiteral("?");
            dati << v;
        }
    return db::EseguiComando(
        lavoro, db::Istruzione(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quota(info->nome), colonne.join(','), segni.join(',')), dati), 1);
}

namespace {
// Sets the given fields, skipping those the table lacks. dove is appended as written, such as
// "WHERE ID_ZONA=0", and when empty every row of the table is updated. Unlike Inserisci, a missing
// table is an error here.
QString Aggiorna(db::Database& lavoro, const QString& tabella, const QList<QPair<QString, QVariant>>& valori, const QString& dove = {}) {
    const auto info = lavoro.Tabella(tabella);
    if (!info) return QStringLiteral("Tabella %1 mancante").arg(tabella);
    QStringList assegna;
    QVariantList dati;
    for (const auto& [c, v] : valori)
        if (info->campo(c)) {
            assegna << quota(c) + QStringLiteral("=?");
            dati << v;
        }
    return db::EseguiComando(lavoro,
                             db::Istruzione(QStringLiteral("UPDATE %1 SET %2 %3").arg(quota(info->nome), assegna.join(','), dove), dati), 0);
}
} // namespace

// Returns the message from the enclosing function as soon as a step fails. The do/while(0) makes
// the macro a single statement, so it can be used after an if without braces.
#define PROVA(x)                                                                                                               \
    do {                                                                                                                       \
        if (QString e_ = (x); !e_.isEmpty()) return e_;                                                                        \
    } while (0)

// Adds the case rows the conversion tests check to an open job, all in one transaction committed
// at the end. Inserisci skips fields the job lacks, so the rows suit every release the tests open.
QString RigheProva(db::Database& d) {
    using L = QList<QPair<QString, QVariant>>;
    const QVariant nullo;
    db::Transazione t(d);
    // The building: a swimming pool (E.6 (1)) by its description, its site in summer.
    PROVA(Aggiorna(d, "Dati_Edificio", L{{"CATEG_DPR412", "E.6 (1) - Piscine"}, {"SUPERF_PIANTA_NETTA", 80.0}, {"SUPERF_EST_LORDA", 250.0},
                                        {"Temp_Int", 20.0}, {"COSTANTE_DI_TEMPO", 50.0}, {"fi", 0.5}}));
    PROVA(Aggiorna(d, "Dati_Comune", L{{"TEMP_OUT_BA", 32.5}}));
    // Windows: with a bridge and an area; without an area; with a Null bridge length.
    PROVA(Inserisci(d, "Finestre", L{{"Fin", 1}, {"U_C", 2.0}, {"L_PT", 4.0}, {"K_PT", 0.1}, {"S_Def", 2.0}, {"Perm", 5.0}}));
    PROVA(Inserisci(d, "Finestre", L{{"Fin", 2}, {"U_C", 2.5}, {"L_PT", 1.0}, {"K_PT", 0.2}, {"S_Def", 0.0}, {"Perm", 5.0}}));
    PROVA(Inserisci(d, "Finestre", L{{"Fin", 3}, {"U_C", 1.4}, {"L_PT", nullo}, {"K_PT", 0.3}, {"S_Def", 1.5}}));
    // Volumes: 61.73 + 38.27 m2 gross against 80 m2 net.
    PROVA(Inserisci(d, "Volumi", L{{"ID_VOLUME", 1}, {"NR_EDIFICIO", 1}, {"NR_VOLUME", 1}, {"SUP_PIANTA_LORDA", 61.73}, {"NR_APPARTAMENTI", 1}}));
    PROVA(Inserisci(d, "Volumi", L{{"ID_VOLUME", 2}, {"NR_EDIFICIO", 1}, {"NR_VOLUME", 2}, {"SUP_PIANTA_LORDA", 38.27}, {"NR_APPARTAMENTI", 0}}));
    PROVA(Inserisci(d, "Descr_Prospetti", L{{"ID_PROSPETTO", 1}, {"NR_EDIFICIO", 1}, {"PROGR", 1}}));
    // Zones: the pool exactly, the pool with its description (no outer surface), E.6 (2) with
    // no temperature difference in January.
    PROVA(Inserisci(d, "Zone", L{{"ID_ZONA", 1}, {"NR_ZONA", 1}, {"CATEG_DPR412", "E.6 (1)"}, {"TEMP_INT", 20.0}, {"COSTANTE_DI_TEMPO", 40.0},
                                 {"SUP_EST_LORDA_PR", 100.0}, {"SUPERF_EST_LORDA", 120.0}, {"NR_Edificio", 1}, {"fi", 0.2}}));
    PROVA(Inserisci(d, "Zone", L{{"ID_ZONA", 2}, {"NR_ZONA", 2}, {"CATEG_DPR412", "E.6 (1) - Piscine"}, {"TEMP_INT", 20.0},
                                 {"COSTANTE_DI_TEMPO", 40.0}, {"SUP_EST_LORDA_PR", 0.0}, {"SUPERF_EST_LORDA", 80.0}, {"NR_Edificio", 1}}));
    PROVA(Inserisci(d, "Zone", L{{"ID_ZONA", 3}, {"NR_ZONA", 3}, {"CATEG_DPR412", "E.6 (2)"}, {"TEMP_INT", 20.0}, {"COSTANTE_DI_TEMPO", 40.0},
                                 {"SUP_EST_LORDA_PR", 50.0}, {"SUPERF_EST_LORDA", 55.5}, {"NR_Edificio", 1}}));
    // Zone 0, month 1 is updated in place, not inserted; that row is already in the database.
    PROVA(Aggiorna(d, "Ris_Zone_CCR", L{{"QL", 5000.0}, {"TEMPERATURA", 0.0}, {"GIORNO", 30.44}}, "WHERE ID_ZONA=0 AND MESE=1"));
    PROVA(Inserisci(d, "Ris_Zone_CCR", L{{"ID_ZONA", 1}, {"MESE", 1}, {"QL", 1000.0}, {"TEMPERATURA", 0.0}, {"GIORNO", 30.44}}));
    PROVA(Inserisci(d, "Ris_Zone_CCR", L{{"ID_ZONA", 2}, {"MESE", 1}, {"QL", 1000.0}, {"TEMPERATURA", 0.0}, {"GIORNO", 30.44}}));
    // Zone 3 has an inside temperature of 20 and a month-1 temperature of 20, the zero temperature
    // difference its comment describes.
    PROVA(Inserisci(d, "Ris_Zone_CCR", L{{"ID_ZONA", 3}, {"MESE", 1}, {"QL", 1000.0}, {"TEMPERATURA", 20.0}, {"GIORNO", 30.44}}));
    // Generators: whole codes, blanks around them, empty and Null codes, a code that is a list.
    const QList<QPair<QVariant, QVariant>> codici{{"C", "3"}, {" T ", ""}, {"B", nullo}, {"CN", "12"}, {"", "5"}, {nullo, " "}, {"A/B", "1/2"}, {"m", "2"}};
    // Each code pair goes to a zone of its own, zones 1 to 8, in list order.
    int zona = 1;
    for (const auto& [tipo, caratt] : codici)
        PROVA(Inserisci(d, "Caldaia", L{{"ID_ZONA", zona++}, {"TIPO_GEN_CA", tipo}, {"CARATT_GEN_CA", caratt}, {"C1TR30", 1145.6}}));
    PROVA(Inserisci(d, "Aria_Calda", L{{"ID_ZONA", 1}, {"TIPO_GEN_CA", "O"}, {"CARATT_GEN_CA", "4"}}));
    PROVA(Inserisci(d, "Aria_Calda", L{{"ID_ZONA", 2}, {"TIPO_GEN_CA", ""}, {"CARATT_GEN_CA", ""}}));
    // Professionals of the four old tables.
    PROVA(Inserisci(d, "RT_Prog_Iso", L{{"Cognome", "Rossi"}, {"Nome", "Anna"}, {"Albo", "Ingegneri"}, {"Provincia", "Milano"}, {"Numero", "1234"}}));
    PROVA(Inserisci(d, "RT_Prog_Imp", L{{"Cognome", "Bianchi"}, {"Nome", "Luca"}, {"Albo", "Periti"}, {"Provincia", "Torino"}, {"Numero", "55"}}));
    PROVA(Inserisci(d, "RT_Diret_Iso", L{{"Cognome", "D'Amico"}, {"Nome", "Sara"}, {"Albo", "Architetti"}, {"Provincia", "Roma"}, {"Numero", "7"}}));
    PROVA(Inserisci(d, "RT_Diret_Imp", L{{"Cognome", "Verdi"}, {"Nome", "Marco"}, {"Albo", "Ingegneri"}, {"Provincia", "Pavia"}, {"Numero", "890"}}));
    PROVA(Inserisci(d, "RT_Diret_Imp", L{{"Cognome", "Neri"}, {"Nome", "Elena"}, {"Albo", "Ingegneri"}, {"Provincia", "Lodi"}, {"Numero", "891"}}));
    PROVA(Inserisci(d, "RT_Raccom", L{{"ID_ZONA", 1}, {"Descr", "Cappotto"}}));
    // Values that change type on the way.
    PROVA(Aggiorna(d, "Rendimenti", L{{"DL192Abil", 1234}, {"RendConv", 200}, {"QSTOT_UNI", 12.5}}, "WHERE ID_ZONA=0"));
    // Repeated three times so the text is longer than the old field sizes.
    const QString lungo = QStringLiteral("Schermature solari fisse sul fronte sud, aggetti orizzontali di profondità 1,20 m; ").repeated(3);
    PROVA(Aggiorna(d, "RT_Generale", L{{"Fa_SolariAll", lungo}, {"A5_Conc_edilizia_data", "12/03/2005"}}));
    // Shading: an object with its obstructions, one without.
    PROVA(Inserisci(d, "Ombre", L{{"ID", 1}, {"Descrizione", "Edificio di fronte"}}));
    PROVA(Inserisci(d, "Ombre", L{{"ID", 2}, {"Descrizione", "Albero"}}));
    PROVA(Inserisci(d, "Ombr_ostruz", L{{"ID", 1}, {"Nr", 1}, {"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}, {"F", 60}, {"G", 70}, {"H", 80}}));
    // A structure with its layers, for the recalculation.
    PROVA(RigheGrandi(d, 2, 4));
    return t.Conferma();
}

// Adds `strutture` opaque structures of three layers each, numbered after the highest Codice
// already there. It then adds `righe` prospect rows of 20 per prospect, which point at the
// structures in turn. Everything is done in one transaction.
QString RigheGrandi(db::Database& d, int strutture, int righe) {
    db::Transazione t(d);
    // IFNULL makes an empty table start at code 1.
    const qint64 primo = static_cast<qint64>(db::LeggiNumero(d, "SELECT IFNULL(MAX(Codice),0) FROM StrOpache")) + 1;
    for (int s = 0; s < strutture; ++s) {
        const qint64 codice = primo + s;
        PROVA(Inserisci(d, "StrOpache", {{"Codice", codice}, {"TipoStr", "M"}, {"NumStr", codice}, {"Descr", QStringLiteral("Parete %1").arg(codice)},
                                         {"TipoTrasm", "E"}, {"TempInterna", 20.0}, {"TempEsterna", -5.0}, {"UmiditaRelAmm", 65.0},
                                         {"ResSupInterna", 0.13}, {"ResSupEsterna", 0.04}, {"Uenergia", 0.5}}));
        // The three layers share these thickness and conductivity tables, the same for every
        // structure.
        const double spessori[] = {15, 300, 15};
        const double lambda[] = {0.7, 0.25, 0.9};
        for (int l = 0; l < 3; ++l)
            PROVA(Inserisci(d, "StrStrati", {{"Codice", codice}, {"Strato", l + 1}, {"CodMateriale", QStringLiteral("e%1").arg(101 + l)},
                                             {"Spessore", spessori[l]}, {"Conduttivita", lambda[l]}, {"Permeanza50", 10.0},
                                             {"Permeanza95", 10.0}, {"MassaVol", 1200.0}, {"CapacitaTerm", 1.0}, {"Maggiorazione", 0}}));
    }
    // New prospects are numbered after the highest existing one, so rows already there keep their
    // prospects.
    const qint64 prospetto = static_cast<qint64>(db::LeggiNumero(d, "SELECT IFNULL(MAX(ID_PROSPETTO),0) FROM Descr_Prospetti")) + 1;
    // Rounds up: 4 rows need 1 prospect, 45 rows need 3.
    for (int p = 0; p < (righe + 19) / 20; ++p)
        PROVA(Inserisci(d, "Descr_Prospetti", {{"ID_PROSPETTO", prospetto + p}, {"NR_EDIFICIO", 1}, {"PROGR", p + 1}}));
    for (int r = 0; r < righe; ++r)
        PROVA(Inserisci(d, "Prospetti", {{"TIPO_ELEMENTO", "M"}, {"ID_ELEMENTO", primo + r % std::max(1, strutture)}, {"SUPERF_CALC", 12.5},
                                         {"ID_PROSPETTO", prospetto + r / 20}, {"PROGR", r % 20 + 1}, {"ORIENTAMENTO", "N"}}));
    return t.Conferma();
}


namespace {

// The fields the release-5 step of the conversion adds (SelCaratt is left out: releases 2 to
// 4 hold it already, made by the certificate step).
const char* const CampiRilascio5[][2] = {
    {"Calcoli", "COMMITTENTE IND_COMMITT EDIFICIO_DESCR INDIRIZZO Studio IndStudio COEFF_CORR_INV COEFF_CORR_EST MAGG_ISOLANTI "
                "MAGG_NONISOLANTI VAR_TEMP_X_SIT_AMB VAR_TEMP_X_EDIF_VICINI TEMP_OUT_ADOTTATA TIPO_COND_IMP_RISC Norma EnergiaAmm "
                "TrasmitAmm Ric_Tipo Ric_H Ric_V Ric_Ns RaccAcsUtile SupEst_agg"},
    {"Dati_Comune", "Reg_Vento MeseCaldo LocRifEstivo DirVento"},
    {"Finestre", "U_G ChkEsiste"},
    {"Rendimenti", "GEN_CON_QP_RIN ACS_CON_QP_RIN TipoComb RinnRisc RinnAcs FabbElAcs CompCognome CompNome CompAlboD CompAlboProv "
                   "CompAlboN CompIndir CompNumCiv CompComune CompProv CompCap CompRuolo CompdataN RichCF RichIndir RichProv RichNumCiv "
                   "RichComune RichCap DatiTpEdif DatiTpCostr DatiStraord DatiInstGen ImpStraord DatiRinnov"},
    {"Ris_Zone_CCR", "QpRinn QpAcs"},
    {"RT_Generale", "E8_Isolamento_Tipologia E8_Isolamento_Conduttivita E8_Isolamento_Spessore Eb_FotoSchemi Eb_FotoPerc Eb_FotoDesc "
                    "H_ValutFontiRinn F_EffSuperfVetrate F_AllEffSuperfVetrate F_RifAllEffSuperfVetrate"},
};

// The fields of releases 2 (hot water, certificate, technical report), 3 and 4.
const char* const CampiRilascio2[][2] = {
    {"Calcoli", "ACS_CENTR Certif Diagnosi"},
    {"Rendimenti", "SupAbit Bagni FabbGG Persone Aut35kW Ante373 Ricircolo Accumulo TipoGest RendConv AccLitri AccSup AccSpess "
                   "AccLambda AccTemp DL192Appl DL192Abil DatiCert DatiDataC DatiAnnoC DatiRich SelRich DatiDest DatiUnita DatiPiano "
                   "DatiScala DatiMill DatiLicz StrVert StrSerr StrTetto StrPavim StrMetodo ImpTipo ImpComb ImpEmiss ImpRegol ImpDistr "
                   "ImpProdz ImpContb ImpCondz ImpAltro AcsTipo PotenzaCS InfoRicA InfoSerr InfoCenT MemoConsumi ConsAnni ConsRisc "
                   "ConsAcs ConsDifR ConsDifA MemoClassf Sicur1 Sicur2 Sicur3 Igiene1 Igiene2 Igiene3 Auton1 Auton2 Auton3 Auton4 "
                   "MemoRaccom SelCaratt"},
    {"Ris_Zone_CCR", "TempAcsA Occupazione AccTamb QhIdeal EtaAcc"},
    {"Caldaia", "PNrad MaggDist DeltaTNrad TipoRad EmissN RegolModul DeltaTprog DESCR"},
    {"RT_Generale", "E7_Normativa Fa_PontiTNum Fa_PontiTAll Fa_RinnovAll Fa_SolariAll Fa_SolariPerc Fa_PontiTDesc Fa_RinnovDesc "
                    "Fa_SolariDesc Ga_DerogPanSol Ga_DerogheTipo Ga_DerogheMotv"},
    {"Aria_calda", "DESCR"},
    {"Pompa_calore", "DESCR"},
};

// The report text fields of releases 2 to 4 with their old type. The old type is not known:
// TEXT(255) is a guess made for the tests, so that the conversion has a type to change.
const char* const TestiVecchi[][2] = {
    {"Rendimenti", "DatiUnita DatiPiano DatiScala DatiAnnoC DatiCert DatiRich DatiDest StrVert ImpTipo Sicur1 Auton4"},
    {"RT_Generale", "Fa_PontiTNum Fa_PontiTAll Fa_RinnovAll"},
};

// Drops every listed field the table has, using the names the database records, so the list's
// spelling need not match their case. Missing fields or tables are skipped, so a list can name
// fields that only some releases hold.
QString TogliCampiElenco(db::Database& d, const char* const (*elenco)[2], size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const QString tabella = QString::fromLatin1(elenco[i][0]);
        for (const QString& c : QString::fromLatin1(elenco[i][1]).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (d.Campo(tabella, c))
                if (QString e = TogliColonna(d, d.Tabella(tabella)->nome, d.Campo(tabella, c)->nome); !e.isEmpty()) return e;
    }
    return {};
}

// The rows of the old job: three Calcoli rows (the conversion keeps the first), the complex's
// data, a municipality at 45°30' N 9°10' E, air changes in the old units (per cent of the
// volume, Ricambi_C times Ricambi_P), the old yearly and monthly results of the UNI method,
// and the irradiation rows under their old names.
QString VecchioLavoroRighe(db::Database& d, int release) {
    using L = QList<QPair<QString, QVariant>>;
    PROVA(db::EseguiComando(d, QStringLiteral("DELETE FROM Calcoli"), 0));
    // Three rows of the given release. Only the first has UNI set, which the conversion keeps.
    for (int i = 0; i < 3; ++i) PROVA(Inserisci(d, "Calcoli", L{{"Release", release}, {"UNI", i == 0 ? 1 : 0}}));
    PROVA(db::EseguiComando(d, QStringLiteral("DELETE FROM Dati_Edificio"), 0));
    // Only releases from 3 on get a building row. Older jobs keep the table empty after the
    // delete.
    if (release >= 3) PROVA(Inserisci(d, "Dati_Edificio", L{{"CATEG_DPR412", "E.2 uffici e E.1 (1) abitazioni"}}));
    PROVA(Aggiorna(d, "Dati_Comune", L{{"Comune", "MILANO"}, {"Latitudine_gr", 45}, {"Latitudine_min", 30}, {"Longitudine_gr", 9},
                                       {"Longitudine_min", 10}, {"Localita_Rif_Vento", 7}}));
    // Volumi: 0.5 x 100 with the gross volume a tenth larger than the net; a volume without
    // its net volume.
    PROVA(Inserisci(d, "Volumi", L{{"NR_VOLUME", 1}, {"Ricambi_C", 0.5}, {"Ricambi_P", 100.0}, {"Volume_Lordo", 110.0}, {"VOLUME_NETTO", 100.0}}));
    PROVA(Inserisci(d, "Volumi", L{{"NR_VOLUME", 2}, {"Ricambi_C", 0.5}, {"Ricambi_P", 100.0}, {"Volume_Lordo", 110.0}, {"VOLUME_NETTO", 0.0}}));
    PROVA(Inserisci(d, "Locali_Inv", L{{"ID_LOCALE", 1}, {"Ricambi_C", 0.3}, {"Ricambi_P", 100.0}}));
    // Both in the old units: 0.6 changes times 100 per cent.
    PROVA(Aggiorna(d, "Locali_Default", L{{"RICAMBI_INV_C", 0.6}, {"RICAMBI_INV_P", 100.0}}));
    PROVA(Inserisci(d, "Zone", L{{"ID_ZONA", 1}, {"NR_ZONA", 1}, {"SUPERF_EST_LORDA", 250.0}}));
    // SQLite does not enforce the length in TEXT(255), so the 300-character DatiCert goes in whole
    // for releases 2 to 4. For release 1 the field is dropped, and Inserisci skips it.
    PROVA(Inserisci(d, "Rendimenti", L{{"ID_ZONA", 1}, {"QHSTOT_UNI", 1234.0}, {"FEN_CALCOLATO_UNI", 56.5}, {"QHSTOT_CCR", 1.0},
                                       {"DatiCert", QString(300, QLatin1Char('x'))}}));
    PROVA(Inserisci(d, "Ris_Zone_CCR", L{{"ID_ZONA", 1}, {"MESE", 1}, {"QH", 10.0}, {"TEMPERATURA", 1.5}}));
    // Each pair is the current name, then the old name: rows named H_000 become H_OR, and so on
    // for the nine directions.
    for (const char* c : {"H_000 H_OR", "H_045 H_NE", "H_090 H_E", "H_135 H_SE", "H_180 H_S", "H_225 H_SO", "H_270 H_O", "H_315 H_NO",
                          "H_360 H_N"}) {
        const QStringList p = QString::fromLatin1(c).split(QLatin1Char(' '));
        PROVA(db::EseguiComando(d, db::Istruzione(QStringLiteral("UPDATE Dati_Climatici SET VARIABILE=? WHERE VARIABILE=?"), {p[1], p[0]}), 1));
    }
    // The site's monthly climate, so that the structures are computed at the job's opening:
    // test inputs shaped like a winter of the Po valley, not the data of a real locality.
    const double tmed[] = {1.7, 4.2, 9.2, 14.0, 17.9, 22.5, 25.1, 24.1, 20.4, 14.0, 7.9, 3.1};
    const double pvap[] = {540, 580, 740, 960, 1280, 1640, 1900, 1860, 1560, 1180, 830, 600};
    const char* const mesi[] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};
    for (int m = 0; m < 12; ++m) {
        // One row per variable holds a column per month, so each month is a separate update of the
        // same two rows.
        PROVA(Aggiorna(d, "Dati_Climatici", L{{mesi[m], tmed[m]}}, QStringLiteral("WHERE VARIABILE='Tmed'")));
        PROVA(Aggiorna(d, "Dati_Climatici", L{{mesi[m], pvap[m]}}, QStringLiteral("WHERE VARIABILE='Pvap'")));
    }
    PROVA(Aggiorna(d, "Dati_Comune", L{{"Zona_Climatica", "E"}, {"Vento_Med", 2.0}, {"Temp_Out_Prog", -5.0}}));
    // The table is created only when the release is below 5, so these old results and the
    // complex's row exist only in those jobs.
    if (d.Tabella(QStringLiteral("Ris_Zone_UNI"))) {
        PROVA(Inserisci(d, "Ris_Zone_UNI", L{{"ID_ZONA", 1}, {"MESE", 1}, {"QH", 11.0}, {"TEMPERATURA", 2.5}}));
        PROVA(Inserisci(d, "Ris_Zone_UNI", L{{"ID_ZONA", 1}, {"MESE", 2}, {"QH", 22.0}, {"TEMPERATURA", 3.5}}));
        PROVA(Inserisci(d, "DATI_COMPLESSO", L{{"VAR_TEMP_X_SIT_AMB", 2.0}, {"VAR_TEMP_X_EDIF_VICINI", 3.0}, {"MAGG_ISOLANTI", 110}}));
    }
    return {};
}

} // namespace

namespace {

// Builds an old job of `release` in a work folder next to file and copies its database to file.
// The work folder is removed on every return, failing or not.
QString GeneraVecchioLavoroIn(const QString& file, int release) {
    const QString cartella = file + QStringLiteral(".gen");
    // Its destructor removes the work folder, whichever return is taken.
    struct Pulizia {
        QString c;
        ~Pulizia() { QDir(c).removeRecursively(); }
    } pulizia{cartella};
    // From the release-5 database.
    PROVA(GeneraLavoro(cartella, 5));
    {
        db::Database d;
        if (db::ApriDatabase(d, cartella + QStringLiteral("/Bv410.mdb")) != db::DatabaseAperto) return d.Errore();
        db::Transazione t(d);
        // The old databases' stored queries are not read by the conversion: none here.
        const QList<QVariantList> v = db::LeggiRighe(QStringLiteral("SELECT name FROM sqlite_schema WHERE type='view'"), d);
        // v.value(0) is empty when there are no views, so the loop is skipped.
        for (const QVariant& n : v.value(0)) PROVA(db::EseguiComando(d, QStringLiteral("DROP VIEW ") + quota(n.toString()), 0));
        if (release < 5) {
            // Releases below 5 lose the fields the release-5 step adds and the graphic and
            // structure tables, and they get the old tables in their place.
            PROVA(TogliCampiElenco(d, CampiRilascio5, std::size(CampiRilascio5)));
            const QList<QVariantList> tab = db::LeggiRighe(
                QStringLiteral("SELECT name FROM sqlite_schema WHERE type='table' AND (name LIKE 'bvg%' OR name IN "
                               "('igDatiPiano','StrOpache','StrStrati'))"),
                d);
            for (const QVariant& n : tab.value(0)) PROVA(db::EseguiComando(d, QStringLiteral("DROP TABLE ") + quota(n.toString()), 0));
            // The old tables (their layouts are not known beyond the fields the conversion reads).
            PROVA(db::EseguiScript(d, QStringLiteral(
                "CREATE TABLE AVANZAMENTO (Passo SMALLINT, Descrizione TEXT(50));"
                "CREATE TABLE PARAMETRI (Nome TEXT(50), Valore TEXT(50));"
                "CREATE TABLE RIS_ZONE_UNI (MESE SMALLINT, ID_ZONA INTEGER, GIORNO FLOAT, TEMPERATURA FLOAT, QH DOUBLE);"
                "CREATE TABLE DATI_COMPLESSO (ID INTEGER PRIMARY KEY AUTOINCREMENT, VAR_TEMP_X_SIT_AMB FLOAT, "
                "VAR_TEMP_X_EDIF_VICINI FLOAT, MAGG_ISOLANTI SMALLINT);")));
            // Release 1 is left out because CampiRilascio2 drops each of these fields later.
            if (release >= 2)
                for (const auto& tv : TestiVecchi)
                    for (const QString& c : QString::fromLatin1(tv[1]).split(QLatin1Char(' ')))
                        if (d.Campo(QString::fromLatin1(tv[0]), c)) PROVA(CambiaTipo(d, QString::fromLatin1(tv[0]), c, QStringLiteral("TEXT(255)")));
        }
        // The flag of the results computed with the UNI method.
        if (!d.Campo(QStringLiteral("Calcoli"), QStringLiteral("UNI")))
            PROVA(db::EseguiComando(d, QStringLiteral("ALTER TABLE Calcoli ADD COLUMN UNI SMALLINT"), 0));
        // The release checks are cumulative: release 1 also loses zone SUP_EST_LORDA_PR, Calcoli
        // SV_Zona and the release-2 fields, after the release-5 ones.
        if (release < 4) {
            const char* const zone[][2] = {{"Zone", "SUP_EST_LORDA_PR"}};
            PROVA(TogliCampiElenco(d, zone, 1));
        }
        if (release < 3) {
            const char* const sv[][2] = {{"Calcoli", "SV_Zona"}};
            PROVA(TogliCampiElenco(d, sv, 1));
        }
        if (release < 2) PROVA(TogliCampiElenco(d, CampiRilascio2, std::size(CampiRilascio2)));
        PROVA(VecchioLavoroRighe(d, release));
        PROVA(t.Conferma());
    }
    QFile::remove(file);
    // The earlier file is removed first, because QFile::copy does not overwrite.
    return QFile::copy(cartella + QStringLiteral("/Bv410.mdb"), file) ? QString() : QStringLiteral("Lavoro.edb non scritto");
}

} // namespace

// Puts a current-layout job of `release` as Bv410.mdb in cartella, from the shared copy named
// Bv410-<release>.mdb. That copy is generated on first use.
QString GeneraLavoro(const QString& cartella, int release) {
    if (!QDir().mkpath(cartella)) return QStringLiteral("Cartella %1 non creata").arg(cartella);
    return DaCondivisoGen(QStringLiteral("Bv410-%1.mdb").arg(release), cartella + QStringLiteral("/Bv410.mdb"), [release](const QString& file) {
        // Generation runs in a temporary folder, so the unpacked master files stay out of the
        // shared folder. Only the database is moved to the path it is given.
        QTemporaryDir gen;
        PROVA(GeneraLavoroIn(gen.path(), release));
        return QFile::rename(gen.filePath(QStringLiteral("Bv410.mdb")), file) ? QString() : QStringLiteral("Lavoro generato non spostato");
    });
}

// Writes an old job of `release` to file, from the shared copy named Lavoro-<release>.edb. That
// copy is generated on first use.
QString GeneraVecchioLavoro(const QString& file, int release) {
    return DaCondivisoGen(QStringLiteral("Lavoro-%1.edb").arg(release), file,
                          [release](const QString& f) { return GeneraVecchioLavoroIn(f, release); });
}

// Runs on an open job every release step that starts at release 6 or later, in the order
// PassiRilascio gives. Each step runs in its own transaction, together with writing its target
// release to Calcoli. A failing step stops the chain with the steps before it already committed.
QString CatenaDa6(db::Database& d, QStringList& avvisi) {
    AmbienteRilascio ambiente;
    for (const PassoRilascio& p : PassiRilascio(ambiente)) {
        if (p.da < 6) continue;
        db::Transazione t(d);
        if (QString e = p.lavoro(d); !e.isEmpty()) return QStringLiteral("passo %1-%2: %3").arg(p.da).arg(p.a).arg(e);
        if (QString e = db::EseguiComando(d, db::Istruzione(QStringLiteral("UPDATE Calcoli SET Release=?"), {p.a}), 1); !e.isEmpty())
            return e;
        if (QString e = t.Conferma(); !e.isEmpty()) return e;
    }
    // The warnings the steps gathered are handed back only when every step succeeded.
    avvisi = ambiente.avvisi;
    return {};
}

// Writes an old graphic input, Bvg.mdb, into cartella. It has two floors with `locali` rooms each;
// every room has two walls, a window module, a dihedral and its competence rows. The function then
// writes each floor's drawing folder with its SFONDO.DAT.
QString GeneraInputGraficoVecchio(const QString& cartella, int locali) {
    using L = QList<QPair<QString, QVariant>>;
    const QVariant nullo;
    db::Database d;
    // The tables are created outside the transaction; the rows below go into it.
    if (db::CreaDatabase(d, cartella + QStringLiteral("/Bvg.mdb")) != db::DatabaseAperto) return d.Errore();
    PROVA(db::EseguiScript(d, QStringLiteral(
        "CREATE TABLE DatiPiano (PIANO SMALLINT, DESCRIZIONE TEXT(50), ALTEZZA FLOAT, PAVIMENTO TEXT(50), SOFFITTO TEXT(50),"
        " OMB_SOF TEXT(50), PTPV TEXT(50), PTPO TEXT(50), PTSV TEXT(50), PTSO TEXT(50), SP FLOAT, SS FLOAT, DISEGNO TEXT(50));"
        "CREATE TABLE bvgLocali (ID TEXT(20), ID_PIANO INTEGER, ZONA SMALLINT, LOCALE SMALLINT, DESCRIZIONE TEXT(50), ALTEZZA FLOAT,"
        " INCLINATO BIT, AREA_NETTA_M2 FLOAT, DISEGNO TEXT(50));"
        "CREATE TABLE bvgMuri (ID TEXT(20), ID_PIANO INTEGER, CODICE TEXT(10), ESPOSIZIONE TEXT(2), Altezza FLOAT, DISEGNO TEXT(50));"
        "CREATE TABLE bvgModuli (ID TEXT(20), ID_PIANO INTEGER, CODICE TEXT(10), LARGHEZZA TEXT(10), Altezza TEXT(10), ID_P1 TEXT(20),"
        " DISEGNO TEXT(50));"
        "CREATE TABLE bvgDiedri (ID TEXT(20), ID_PIANO INTEGER, TIPO TEXT(2), NUM_LOCALI SMALLINT, ID_P1 TEXT(20), ID_P2 TEXT(20),"
        " DISEGNO TEXT(50));"
        "CREATE TABLE bvgCompetenzeMuri (ID_MURO TEXT(20), ID_LOCALE TEXT(20), ID_PIANO INTEGER, LUNGHEZZA_POTENZA_M FLOAT,"
        " LUNGHEZZA_ENERGIA_M FLOAT, DISEGNO TEXT(50));"
        "CREATE TABLE bvgCompetenzeModuli (ID_PIANO INTEGER, ID_LOCALE TEXT(20), ID_MODULO TEXT(20), DISEGNO TEXT(50));"
        "CREATE TABLE bvgCompetenzeDiedri (ID_PIANO INTEGER, ID_LOCALE TEXT(20), ID_DIEDRO TEXT(20), DISEGNO TEXT(50));")));
    db::Transazione t(d);
    // The attic is inserted before the ground floor, so the rows are not in floor order.
    PROVA(Inserisci(d, "DatiPiano", L{{"PIANO", 2}, {"DESCRIZIONE", "Sottotetto"}, {"ALTEZZA", nullo}, {"PAVIMENTO", "P2"}, {"SOFFITTO", "S2"},
                                      {"OMB_SOF", "0"}, {"SP", 0.3}, {"SS", 0.25}, {"DISEGNO", "L'ATTICO"}}));
    PROVA(Inserisci(d, "DatiPiano", L{{"PIANO", 1}, {"DESCRIZIONE", "Piano terra"}, {"ALTEZZA", 2.7}, {"PAVIMENTO", "P1"}, {"SOFFITTO", "S1"},
                                      {"OMB_SOF", "1"}, {"PTPV", "PV1"}, {"PTPO", "PO1"}, {"PTSV", "SV1"}, {"PTSO", "SO1"}, {"SP", 0.4},
                                      {"SS", 0.3}, {"DISEGNO", "PIANO TERRA"}}));
    for (const auto& [disegno, vecchioId] : {QPair<QString, int>{QStringLiteral("PIANO TERRA"), 9}, {QStringLiteral("L'ATTICO"), 4}}) {
        for (int k = 1; k <= locali; ++k) {
            const QString l = QStringLiteral("L%1").arg(k), ma = QStringLiteral("M%1a").arg(k), mb = QStringLiteral("M%1b").arg(k);
            const QString f = QStringLiteral("F%1").arg(k), dd = QStringLiteral("D%1").arg(k);
            // Only the ground floor's first room names its drawing in lower case, unlike the other
            // rows of that floor.
            const QString nome = k == 1 && vecchioId == 9 ? disegno.toLower() : disegno;
            PROVA(Inserisci(d, "bvgLocali", L{{"ID", l}, {"ID_PIANO", vecchioId}, {"ZONA", 1}, {"LOCALE", k}, {"DESCRIZIONE", QStringLiteral("Locale %1").arg(k)},
                                              {"ALTEZZA", 2.7}, {"INCLINATO", false}, {"AREA_NETTA_M2", k == 1 ? nullo : QVariant(12.5)}, {"DISEGNO", nome}}));
            for (const QString& m : {ma, mb})
                PROVA(Inserisci(d, "bvgMuri", L{{"ID", m}, {"ID_PIANO", vecchioId}, {"CODICE", "M1"}, {"ESPOSIZIONE", "N"}, {"Altezza", 2.7}, {"DISEGNO", disegno}}));
            PROVA(Inserisci(d, "bvgModuli", L{{"ID", f}, {"ID_PIANO", vecchioId}, {"CODICE", "F1"}, {"LARGHEZZA", "1.2"}, {"Altezza", "1.4"},
                                              {"ID_P1", ma}, {"DISEGNO", disegno}}));
            PROVA(Inserisci(d, "bvgDiedri", L{{"ID", dd}, {"ID_PIANO", vecchioId}, {"TIPO", "A"}, {"NUM_LOCALI", 1}, {"ID_P1", ma}, {"ID_P2", mb},
                                              {"DISEGNO", disegno}}));
            for (const QString& m : {ma, mb})
                PROVA(Inserisci(d, "bvgCompetenzeMuri", L{{"ID_MURO", m}, {"ID_LOCALE", l}, {"ID_PIANO", vecchioId}, {"LUNGHEZZA_POTENZA_M", 4.0},
                                                          {"LUNGHEZZA_ENERGIA_M", 3.8}, {"DISEGNO", disegno}}));
            PROVA(Inserisci(d, "bvgCompetenzeModuli", L{{"ID_PIANO", vecchioId}, {"ID_LOCALE", l}, {"ID_MODULO", f}, {"DISEGNO", disegno}}));
            PROVA(Inserisci(d, "bvgCompetenzeDiedri", L{{"ID_PIANO", vecchioId}, {"ID_LOCALE", l}, {"ID_DIEDRO", dd}, {"DISEGNO", disegno}}));
        }
    }
    PROVA(t.Conferma());
    // The database is closed before the drawing folders are written.
    d.Chiudi();
    // The settings: the ground floor's complete, the attic's of its first line only.
    const QDir dir(cartella);
    if (!dir.mkpath(QStringLiteral("PIANO TERRA")) || !dir.mkpath(QStringLiteral("L'ATTICO"))) return QStringLiteral("Cartelle dei disegni non create");
    const QList<QPair<QString, QByteArray>> sfondi{
        {QStringLiteral("PIANO TERRA/SFONDO.DAT"), QByteArrayLiteral("0.01,2000,1500,10.5,-20,25,25,\"C:\\DISEGNI\\PT.DWG\",\"\",5,5\r\n"
                                                                  "0.5,0,1,0\r\n"
                                                                  "1.5,1,4000,3500,1,2,3,4,1,2,\"Times New Roman\",12,1,20,0,2,6,3,1\r\n"
                                                                  "1\r\n")},
        {QStringLiteral("L'ATTICO/SFONDO.DAT"), QByteArrayLiteral("1,800,600,0,0,20,20,\"\",\"ATTICO.BMP\",10,10\r\n")},
    };
    for (const auto& [nome, testo] : sfondi) {
        QFile f(dir.filePath(nome));
        // A short write counts as failure, like a file that cannot be opened.
        if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size()) return QStringLiteral("%1 non scritto").arg(nome);
    }
    return {};
}

} // namespace bv::test
