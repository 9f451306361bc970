// Every file and folder dialog of the programs is made in one place (CreaDialogoFile), so that
// each shows the same Italian texts and whole columns: no other source makes a QFileDialog,
// nor calls its ready-made dialogs (QFileDialog::getOpenFileName and the like).

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The source without its comments (string literals are left: none holds these words).
QString SenzaCommenti(QString s) {
    static const QRegularExpression commenti(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return s.replace(commenti, QString());
}

} // namespace

TEST(DialogoFileUnico, soloCreaDialogoFileFaUnDialogoDiFile) {
    static const QRegularExpression crea(QStringLiteral(
        R"(\bnew\s+QFileDialog\b|\bmake_(unique|shared)\s*<\s*QFileDialog\s*>|\bQFileDialog\s*::\s*get\w+)"
        R"(|\bQFileDialog\s+\w+\s*[({;]|(?<![:\w])QFileDialog\s*[({]|\bpublic\s+QFileDialog\b)"));
    const QString radice = QStringLiteral(BV_SOURCE_DIR);
    QStringList fanno;
    QDirIterator it(radice + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
        if (SenzaCommenti(QString::fromUtf8(f.readAll())).contains(crea)) fanno << percorso.mid(radice.size() + 1);
    }
    EXPECT_EQ(fanno.join(QStringLiteral(", ")).toStdString(), "src/platform/ui/forms/DialogoFile.cpp");
}
