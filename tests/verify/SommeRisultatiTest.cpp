// No statement of the sources sums a result column with SQL's SUM alone: SUM skips a Null, so a
// month never computed would read as a month of 0. A sum of results goes through
// db::SommaCompleta (or SommaCompletaSql), whose statement counts the rows that hold the value
// beside the sum: SUM(x) stands only where the same statement holds COUNT(x).
//
// The result columns are read from the job database layout: every column of the monthly
// results (Ris_Zone_CCR) but its keys, and the yearly results of the plant rows (Rendimenti,
// "..._CCR").

#include "common/LetteraliSorgente.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <optional>

#include <gtest/gtest.h>

namespace {

const QString radice = QStringLiteral(BV_SOURCE_DIR);

QString Leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The columns of a table as the layout script declares them.
QStringList ColonneTabella(const QString& script, const QString& tabella) {
    const qsizetype inizio = script.indexOf(QStringLiteral("CREATE TABLE ") + tabella + QStringLiteral(" ("));
    if (inizio < 0) return {};
    const qsizetype fine = script.indexOf(QStringLiteral(");"), inizio);
    QStringList colonne;
    const QStringList righe = script.mid(inizio, fine - inizio).split(u'\n');
    for (qsizetype i = 1; i < righe.size(); ++i) {
        const QString nome = righe[i].trimmed().section(u' ', 0, 0);
        if (!nome.isEmpty()) colonne << nome;
    }
    return colonne;
}

QSet<QString> ColonneRisultato() {
    const QString script = Leggi(radice + QStringLiteral("/data/jobdb/02_zone_impianti.sql"));
    QSet<QString> out;
    for (const QString& c : ColonneTabella(script, QStringLiteral("Ris_Zone_CCR")))
        if (c.compare(QStringLiteral("MESE"), Qt::CaseInsensitive) != 0 && c.compare(QStringLiteral("ID_ZONA"), Qt::CaseInsensitive) != 0)
            out.insert(c.toUpper());
    for (const QString& c : ColonneTabella(script, QStringLiteral("Rendimenti")))
        if (c.endsWith(QStringLiteral("_CCR"), Qt::CaseInsensitive)) out.insert(c.toUpper());
    return out;
}

// The argument of the function call whose opening parenthesis is at aperta; missing when the
// text ends first.
std::optional<QString> Argomento(const QString& testo, qsizetype aperta) {
    int livello = 0;
    for (qsizetype i = aperta; i < testo.size(); ++i) {
        if (testo[i] == u'(') ++livello;
        else if (testo[i] == u')' && --livello == 0) return testo.mid(aperta + 1, i - aperta - 1);
    }
    return std::nullopt;
}

// The sums of result columns of a statement's text that lack their Null test: each SUM whose
// argument names a result column with no COUNT of the same argument in the text, and a SUM
// whose argument the text leaves open (put together in the code: not to be judged, so named).
QStringList SommeSenzaControllo(const QString& testo, const QSet<QString>& colonne) {
    static const QRegularExpression somma(QStringLiteral(R"(\b(SUM|TOTAL)\s*\()"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nome(QStringLiteral(R"([A-Za-z_][A-Za-z0-9_]*)"));
    QStringList out;
    for (auto m = somma.globalMatch(testo); m.hasNext();) {
        const QRegularExpressionMatch s = m.next();
        const std::optional<QString> arg = Argomento(testo, s.capturedEnd() - 1);
        if (!arg) {
            out << testo.mid(s.capturedStart()).trimmed();
            continue;
        }
        bool risultato = false;
        for (auto n = nome.globalMatch(*arg); n.hasNext() && !risultato;) risultato = colonne.contains(n.next().captured().toUpper());
        if (!risultato) continue;
        const QString conteggio = QStringLiteral("COUNT(") + *arg + u')';
        if (!testo.contains(conteggio, Qt::CaseInsensitive)) out << s.captured() + *arg + u')';
    }
    return out;
}

} // namespace

TEST(SommeRisultati, TheScanKnowsASumFromItsNullTest) {
    const QSet<QString> colonne = ColonneRisultato();
    ASSERT_TRUE(colonne.contains(QStringLiteral("QHSAN")));
    ASSERT_TRUE(colonne.contains(QStringLiteral("QSTOT_CCR")));
    ASSERT_FALSE(colonne.contains(QStringLiteral("ID_ZONA")));
    struct Caso {
        const char* sql;
        int somme;
    };
    const Caso casi[] = {
        {"SELECT SUM(Qhsan) FROM Ris_Zone_CCR WHERE ID_ZONA>0", 1},
        {"SELECT sum( qpacs ) FROM Ris_Zone_CCR", 1},
        {"SELECT TOTAL(C.QpRinn) FROM Ris_Zone_CCR C", 1},
        {"SELECT SUM(CASE WHEN eGiorno>0 THEN eQh ELSE 0 END) FROM Ris_Zone_CCR", 1},
        {"SELECT SUM(QSTOT_CCR) FROM Rendimenti WHERE ID_ZONA>0", 1},
        {"SELECT SUM(", 1},
        // The sum of db::SommaCompleta: the rows and those holding the value beside it.
        {"SELECT COUNT(*), COUNT(Qhsan), SUM(Qhsan) FROM Ris_Zone_CCR", 0},
        {"(CASE WHEN COUNT(*)=COUNT(QH) THEN SUM(QH) END)", 0},
        // Not results.
        {"SELECT SUM(DatiMill) FROM Rendimenti WHERE ID_ZONA>0", 0},
        {"SELECT SUM(ABS(SUPERF_CALC)) FROM Prospetti", 0},
        {"SELECT QhIdeal, QH FROM Ris_Zone_CCR", 0},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(SommeSenzaControllo(QString::fromLatin1(c.sql), colonne).size(), c.somme) << c.sql;
}

TEST(SommeRisultati, NoSourceSumsAResultColumnWithoutItsNullTest) {
    const QSet<QString> colonne = ColonneRisultato();
    ASSERT_GT(colonne.size(), 20);
    QStringList trovate;
    int sorgenti = 0;
    QDirIterator it(radice + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        ++sorgenti;
        const QString relativo = QDir(radice).relativeFilePath(percorso);
        for (const QString& l : bv::test::LetteraliSorgente(Leggi(percorso)))
            for (const QString& s : SommeSenzaControllo(l, colonne)) trovate << relativo + QStringLiteral(": ") + s;
    }
    ASSERT_GT(sorgenti, 100);
    EXPECT_TRUE(trovate.isEmpty()) << "sums of results that read a month never computed as 0 (use db::SommaCompleta):\n  "
                                   << trovate.join(QStringLiteral("\n  ")).toStdString();
}
