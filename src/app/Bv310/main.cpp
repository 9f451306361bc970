// The calculation program Bv310, started by the building program on the job's placeholder
// file with one function letter: the letter's window on the job, or the recalculation.
#include "app/SostitutoModulo.h"
#include "app/TraduzioniQt.h"
#include "calc/forms/LavoroFinestra.h"
#include "calc/forms/LettereBv310.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Numbers, dates and Qt's own dialogs (the save dialog of the printouts) in Italian.
    bv::ImpostaItaliano();
    namespace s = bv::sostituto;
    const QString titolo = QStringLiteral("Bv310 - Programma di calcolo");
    s::Registra(QStringLiteral("Bv310"));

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
    s::AttendiSeRichiesto();
    // Settings, message boxes and the windows' behaviour, once for whichever letter runs.
    const bv::calc::ProgrammaCalcolo programma;
    return bv::calc::ApriLettera(riga.parametro, riga.cartella);
}
