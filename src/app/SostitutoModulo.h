#pragma once
// What the programs of the family that are not part of this installation (the calculation
// program Bv310, the plans program Bv420, the regional rules module Bv480) share: reading
// and checking the command line the building program gives them, and two aids for tests
// (Qt Core only; SostitutoModuloAvvisi.h tells the user what they cannot do here).
//
// The building program starts them with the full path of the job's placeholder file
// (the working folder + ".tmp") and, for some, a parameter, as two arguments; the classic
// single argument "path|parameter" is accepted too.
//
// Test aids, read from the environment:
//   BV_MODULI_REGISTRO  a file to which one line is appended per start: the program's name,
//                       its working folder and its arguments, separated by tabs;
//   BV_MODULI_ATTESA_MS milliseconds the program stays running before it ends.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <QThread>

namespace bv::sostituto {

struct RigaComando {
    QString segnaposto;  // the placeholder file
    QString cartella;    // the working folder: the placeholder without ".tmp"
    QString parametro;   // "" when none
    bool divisa = false; // the classic form "path|parameter" was used
};

// The arguments after the program's name.
inline QStringList Argomenti() { return QCoreApplication::arguments().mid(1); }

inline void Registra(const QString& programma) {
    const QString registro = qEnvironmentVariable("BV_MODULI_REGISTRO");
    if (registro.isEmpty()) return;
    QFile f(registro);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream out(&f);
    out << (QStringList{programma, QDir::currentPath()} + Argomenti()).join(QLatin1Char('\t')) << '\n';
}

inline void AttendiSeRichiesto() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("BV_MODULI_ATTESA_MS", &ok);
    if (ok && ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

// Reads the job's command line: the placeholder, optionally followed by the parameter.
// False with the reason when it is not usable: no argument, too many, a path that is not a
// placeholder file beside its working folder holding the job database.
inline bool LeggiRigaComando(RigaComando& riga, QString& errore) {
    QStringList argomenti = Argomenti();
    if (argomenti.size() == 1 && !QFileInfo::exists(argomenti[0]) && argomenti[0].contains(QLatin1Char('|'))) {
        const qsizetype barra = argomenti[0].lastIndexOf(QLatin1Char('|'));
        argomenti = {argomenti[0].left(barra), argomenti[0].mid(barra + 1)};
        riga.divisa = true;
    }
    if (argomenti.isEmpty() || argomenti.size() > 2) {
        errore = QStringLiteral("Riga di comando non valida: occorre il file del lavoro ed eventualmente un parametro.");
        return false;
    }
    riga.segnaposto = argomenti[0];
    riga.parametro = argomenti.size() > 1 ? argomenti[1] : QString();
    if (!riga.segnaposto.endsWith(QStringLiteral(".tmp"), Qt::CaseInsensitive) || !QFileInfo(riga.segnaposto).isFile()) {
        errore = QStringLiteral("Lavoro non trovato: ") + riga.segnaposto;
        return false;
    }
    riga.cartella = riga.segnaposto.left(riga.segnaposto.size() - 4);
    if (!QFileInfo(riga.cartella).isDir() || !QFileInfo(riga.cartella + QStringLiteral("/Bv410.mdb")).isFile()) {
        errore = QStringLiteral("Cartella del lavoro non valida: ") + riga.cartella;
        return false;
    }
    return true;
}

} // namespace bv::sostituto
