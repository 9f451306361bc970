// The certification program.
//
// The building program starts it with one argument: the full path of the job's placeholder
// file. The path without ".tmp" is the job's working folder; the program keeps its own
// database Bv470.mdb there, made from its master when the folder has none yet, and the
// building program's next save packs it into the job file.
#include "app/TraduzioniQt.h"
#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "platform/ui/forms/UiQt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

namespace {

// Test aids: a file that records each start (program, working folder, arguments) and a
// time the program stays running.
void Registra(const QStringList& argomenti) {
    const QString registro = qEnvironmentVariable("BV_MODULI_REGISTRO");
    if (registro.isEmpty()) return;
    QFile f(registro);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream(&f) << (QStringList{QStringLiteral("Bv470"), QDir::currentPath()} + argomenti).join(QLatin1Char('\t')) << '\n';
}

void AttendiSeRichiesto() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("BV_MODULI_ATTESA_MS", &ok);
    if (ok && ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

// The job's working folder from the command line; "" when it is not a usable job.
QString CartellaLavoro(const QStringList& argomenti) {
    if (argomenti.size() != 1) return {};
    const QString segnaposto = argomenti[0];
    if (!segnaposto.endsWith(QStringLiteral(".tmp"), Qt::CaseInsensitive) || !QFileInfo(segnaposto).isFile()) return {};
    const QString cartella = segnaposto.left(segnaposto.size() - 4);
    if (!QFileInfo(cartella).isDir() || !QFileInfo(cartella + QStringLiteral("/Bv410.mdb")).isFile()) return {};
    return cartella;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    bv::CaricaTraduzioniQt();
    bv::ui::UiQt interfaccia;
    // Every window fits the screen it shows on.
    bv::ui::InstallaAdattamentoSchermo();
    bv::Applicazione applicazione;
    applicazione.Interfaccia = &interfaccia;
    applicazione.Titolo = QStringLiteral("Brenvalto srl - BV470");
    const QStringList argomenti = QCoreApplication::arguments().mid(1);
    Registra(argomenti);
    // An empty command line ends the program.
    if (argomenti.isEmpty()) return 0;

    const QString cartella = CartellaLavoro(argomenti);
    if (cartella.isEmpty()) {
        bv::ui::Messaggio(QStringLiteral("Lavoro non trovato") + QStringLiteral("\r\n") + argomenti.join(QLatin1Char(' ')),
                          QLatin1Char('x'));
        return 2;
    }
    const QString database = cartella + QStringLiteral("/Bv470.mdb");
    if (!QFileInfo::exists(database)) {
        const QString master = QCoreApplication::applicationDirPath() + QStringLiteral("/Master/Bv470.mst");
        const int errore = bv::files::EsisteFile(master) ? bv::files::SostituisciFileSicuro(master, database) : -1;
        if (errore != 0) {
            bv::ui::Messaggio(QStringLiteral("Impossibile creare l'archivio della certificazione") + QStringLiteral("\r\n") + database,
                              QLatin1Char('x'));
            return 1;
        }
    }
    AttendiSeRichiesto();
    return 0;
}
