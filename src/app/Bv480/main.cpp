// The regional rules module Bv480. The building program starts it once at start with the
// path of a new temporary file and reads back the one number written there: the module's
// version, which decides the regional rules the job window offers (0 none; 1 up to the
// Piemonte rule of 2009 in its first form; 2 and above also the Emilia-Romagna rule of 2010
// and the later Piemonte rule). The regional rules themselves are part of the building
// program; this module only reports the version of the set it stands for: 2.
//
// The environment variable BV480_VERSIONE replaces the text written (tests use it).
#include "app/SostitutoModulo.h"
#include "app/SostitutoModuloAvvisi.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    namespace s = bv::sostituto;
    s::Registra(QStringLiteral("Bv480"));
    const QStringList argomenti = s::Argomenti();
    if (argomenti.size() != 1 || !QFileInfo(argomenti[0]).isFile()) {
        std::fprintf(stderr, "Bv480: occorre il file in cui scrivere la versione.\n");
        return 2;
    }
    s::AttendiSeRichiesto();
    const QByteArray testo = qEnvironmentVariableIsSet("BV480_VERSIONE") ? qgetenv("BV480_VERSIONE") : QByteArray("2");
    QFile f(argomenti[0]);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(testo + "\r\n") < 0) return 1;
    return 0;
}
