// The windows hold no SQL: they fill their controls from the typed records of their logic
// library and save through them. The windows still allowed a statement are listed, each with
// the reason, in sql-ammesso.txt next to this file; a listed window that no longer holds one
// must leave the list, so it only shrinks.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString radice = QStringLiteral(BV_SOURCE_DIR);

QString leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The string literals of a C++ source (comments and character literals skipped; a raw string
// read to its delimiter; adjacent literals joined, as the compiler joins them).
QStringList letterali(const QString& s) {
    QStringList out;
    QString corrente;
    bool dentroSequenza = false;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (c == u'/' && i + 1 < n && s[i + 1] == u'/') {
            while (i < n && s[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype fine = s.indexOf(QStringLiteral("*/"), i + 2);
            i = fine < 0 ? n : fine + 2;
            continue;
        }
        if (c == u'\'') {
            ++i;
            while (i < n && s[i] != u'\'') i += s[i] == u'\\' ? 2 : 1;
            ++i;
            continue;
        }
        if (c == u'R' && i + 1 < n && s[i + 1] == u'"' && (i == 0 || !(s[i - 1].isLetterOrNumber() || s[i - 1] == u'_'))) {
            const qsizetype aperta = s.indexOf(u'(', i + 2);
            if (aperta < 0) break;
            const QString chiusura = u')' + s.mid(i + 2, aperta - i - 2) + u'"';
            const qsizetype fine = s.indexOf(chiusura, aperta + 1);
            corrente += s.mid(aperta + 1, (fine < 0 ? n : fine) - aperta - 1);
            dentroSequenza = true;
            i = fine < 0 ? n : fine + chiusura.size();
            continue;
        }
        if (c == u'"') {
            ++i;
            while (i < n && s[i] != u'"') {
                if (s[i] == u'\\' && i + 1 < n) {
                    corrente += s[i + 1];
                    i += 2;
                } else {
                    corrente += s[i++];
                }
            }
            ++i;
            dentroSequenza = true;
            continue;
        }
        if (!c.isSpace() && dentroSequenza && c != u')' ) {
            // anything but blanks (and the closing parenthesis of QStringLiteral) ends a joined literal
            out << corrente;
            corrente.clear();
            dentroSequenza = false;
        }
        ++i;
    }
    if (dentroSequenza) out << corrente;
    return out;
}

bool haSql(const QString& sorgente) {
    static const QRegularExpression sql(QStringLiteral(
        R"(\b(SELECT|INSERT\s+INTO|UPDATE|DELETE\s+FROM|CREATE\s+(TABLE|INDEX|VIEW)|ALTER\s+TABLE|DROP\s+(TABLE|INDEX|VIEW))\b)"));
    for (const QString& l : letterali(sorgente))
        if (sql.match(l).hasMatch()) return true;
    return false;
}

QSet<QString> ammessi() {
    QSet<QString> out;
    for (QString riga : leggi(radice + QStringLiteral("/tests/finestre/sql-ammesso.txt")).split(u'\n')) {
        const qsizetype commento = riga.indexOf(u'#');
        if (commento >= 0) riga.truncate(commento);
        riga = riga.trimmed();
        if (!riga.isEmpty()) out.insert(riga);
    }
    return out;
}

} // namespace

TEST(FinestreSenzaSql, TheScanFindsStatementsInLiteralsOnly) {
    EXPECT_TRUE(haSql(QStringLiteral("auto q = QStringLiteral(\"SELECT a \"\n  \"FROM t\");")));
    EXPECT_TRUE(haSql(QStringLiteral("db::Istruzione(\"UPDATE Calcoli SET X = ?\")")));
    EXPECT_TRUE(haSql(QStringLiteral("QString s = R\"(DELETE FROM Strati WHERE Id = ?)\";")));
    EXPECT_FALSE(haSql(QStringLiteral("// SELECT in a comment\n/* UPDATE */ auto t = tr(\"Aggiorna\");")));
    EXPECT_FALSE(haSql(QStringLiteral("QMessageBox::warning(this, \"Bv\", \"Selezionare un elemento\");")));
    EXPECT_FALSE(haSql(QStringLiteral("char c = '\"'; auto s = \"x\"; // \"SELECT\"")));
}

TEST(FinestreSenzaSql, NoWindowHoldsAStatementUnlessListed) {
    const QSet<QString> elenco = ammessi();
    QStringList conSql, nonPiu;
    QDirIterator it(radice + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        const QString relativo = QDir(radice).relativeFilePath(percorso);
        if (!relativo.contains(QStringLiteral("/forms/"))) continue;
        const bool sql = haSql(leggi(percorso));
        if (sql && !elenco.contains(relativo)) conSql << relativo;
        if (!sql && elenco.contains(relativo)) nonPiu << relativo;
    }
    for (const QString& a : elenco)
        if (!QFile::exists(radice + u'/' + a)) nonPiu << a;
    conSql.sort();
    nonPiu.sort();
    EXPECT_TRUE(conSql.isEmpty()) << "windows holding SQL (move it into a record of the logic library):\n  "
                                  << conSql.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(nonPiu.isEmpty()) << "listed in sql-ammesso.txt but holding no SQL (take them off the list):\n  "
                                  << nonPiu.join(QStringLiteral("\n  ")).toStdString();
}
