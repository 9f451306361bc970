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

#include "common/LetteraliSorgente.h"

#include <gtest/gtest.h>

namespace {

const QString radice = QStringLiteral(BV_SOURCE_DIR);

// An unreadable file comes back empty, so it counts as holding no SQL, and a missing list gives an
// empty set.
QString leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Only the literals that LetteraliSorgente pulls out are matched, so keywords in comments or plain
// code never count. The match is case-sensitive and bounded by word edges, so "UPDATED" or
// "select" do not match.
bool haSql(const QString& sorgente) {
    static const QRegularExpression sql(QStringLiteral(
        R"(\b(SELECT|INSERT\s+INTO|UPDATE|DELETE\s+FROM|CREATE\s+(TABLE|INDEX|VIEW)|ALTER\s+TABLE|DROP\s+(TABLE|INDEX|VIEW))\b)"));
    for (const QString& l : bv::test::LetteraliSorgente(sorgente))
        if (sql.match(l).hasMatch()) return true;
    return false;
}

// Each line is cut at its first '#' and then trimmed, so "src/forms/X.cpp  # reason" gives
// "src/forms/X.cpp". Blank lines are dropped, and duplicates collapse in the set.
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

// Both lists are compared as paths relative to the source root, which is the form the entries of
// sql-ammesso.txt must take.
TEST(FinestreSenzaSql, NoWindowHoldsAStatementUnlessListed) {
    const QSet<QString> elenco = ammessi();
    QStringList conSql, nonPiu;
    QDirIterator it(radice + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        const QString relativo = QDir(radice).relativeFilePath(percorso);
        // Only files whose relative path passes through a "forms" folder are judged as windows.
        if (!relativo.contains(QStringLiteral("/forms/"))) continue;
        const bool sql = haSql(leggi(percorso));
        if (sql && !elenco.contains(relativo)) conSql << relativo;
        if (!sql && elenco.contains(relativo)) nonPiu << relativo;
    }
    // A listed path that no longer exists is reported as no longer needing its entry, so that the
    // list only shrinks.
    for (const QString& a : elenco)
        if (!QFile::exists(radice + u'/' + a)) nonPiu << a;
    // Sorting keeps the failure messages in the same order whatever order the folder iteration
    // yields.
    conSql.sort();
    nonPiu.sort();
    EXPECT_TRUE(conSql.isEmpty()) << "windows holding SQL (move it into a record of the logic library):\n  "
                                  << conSql.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(nonPiu.isEmpty()) << "listed in sql-ammesso.txt but holding no SQL (take them off the list):\n  "
                                  << nonPiu.join(QStringLiteral("\n  ")).toStdString();
}
