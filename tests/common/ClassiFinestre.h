#pragma once
// The window classes of a program's sources, to tell a walk over its windows which it must
// meet: every class under src/ derived, directly or not, from QDialog or QMainWindow (the
// sibling programs' stand-ins of src/app and the calculation program's windows of src/calc
// apart), without the abstract bases of the editors
// and the regional windows. The building program's are those outside src/certification, with
// its report window; the certification program's those inside.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QWidget>

namespace bv::test {

// The class of a window without its namespaces ("frmArchivio", "QDialog").
inline QString ClasseFinestra(const QWidget* w) {
    const QString nome = QString::fromLatin1(w->metaObject()->className());
    return nome.mid(nome.lastIndexOf(QLatin1Char(':')) + 1);
}

enum class Programma { Bv410, Bv470 };

inline QSet<QString> ClassiFinestre(const QString& sorgenti, Programma programma) {
    static const QRegularExpression dichiarazione(
        QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+))"));
    QHash<QString, QString> base;
    QSet<QString> delProgramma;
    QDirIterator it(sorgenti, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relativo = QDir(sorgenti).relativeFilePath(file);
        if (relativo.startsWith(QLatin1String("app/")) || relativo.startsWith(QLatin1String("calc/"))) continue;
        const bool certificazione = relativo.startsWith(QLatin1String("certification/"));
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString testo = QString::fromUtf8(f.readAll());
        for (auto m = dichiarazione.globalMatch(testo); m.hasNext();) {
            const auto r = m.next();
            base.insert(r.captured(1), r.captured(2));
            if (certificazione == (programma == Programma::Bv470)) delProgramma.insert(r.captured(1));
        }
    }
    QSet<QString> classi;
    if (programma == Programma::Bv410) classi.insert(QStringLiteral("frmRT_311"));
    for (const QString& classe : delProgramma) {
        QString b = base.value(classe);
        for (int passi = 0; passi < 10 && base.contains(b); ++passi) b = base.value(b);
        if (b == QLatin1String("QDialog") || b == QLatin1String("QMainWindow")) classi.insert(classe);
    }
    for (const char* astratta : {"ItemEditor", "EditoreLavoro", "DialogoDati", "FinestraVerificheRegionali", "FinestraPiemonte",
                                 "EditoreRigaRT"})
        classi.remove(QString::fromLatin1(astratta));
    return classi;
}

} // namespace bv::test
