// The window program of the calculation program Bv310: the window of a letter on the job, and
// the message box of a recalculation not done. Bv310 starts it with its own command line and
// waits for it; it checks that command line and tells what is wrong with it.
#include "app/Bv310/ProgrammaFinestre.h"
#include "app/SostitutoModulo.h"
#include "app/SostitutoModuloAvvisi.h"
#include "app/TraduzioniQt.h"
#include "calc/forms/LavoroFinestra.h"
#include "calc/forms/LettereBv310.h"
#include "calc/forms/RicalcoloBv310.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Numbers, dates and Qt's own dialogs (the save dialog of the printouts) in Italian.
    bv::ImpostaItaliano();
    namespace s = bv::sostituto;
    const QString titolo = QStringLiteral("Bv310 - Programma di calcolo");

    s::RigaComando riga;
    QString errore;
    if (!s::LeggiRigaComando(riga, errore)) {
        s::Avvisa(titolo, errore, true);
        return 2;
    }
    if (!bv::calc::LetteraConosciuta(riga.parametro)) {
        s::Avvisa(titolo, QStringLiteral("Funzione non riconosciuta: \"") + riga.parametro + QLatin1Char('"'), true);
        return 2;
    }
    // A recalculation Bv310 could not do: its text shown, nothing computed again.
    const QString avviso = qEnvironmentVariable(bv::calc::VariabileAvvisoRicalcolo);
    if (riga.parametro == QLatin1String("T") && !avviso.isEmpty()) {
        if (!bv::calc::SenzaSchermo()) bv::calc::MostraAvvisoRicalcolo(avviso);
        return 0;
    }
    s::AttendiSeRichiesto();
    // Settings, message boxes and the windows' behaviour, once for whichever letter runs.
    const bv::calc::ProgrammaCalcolo programma;
    return bv::calc::ApriLettera(riga.parametro, riga.cartella);
}
