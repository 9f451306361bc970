// The calculation program Bv310, started by the building program on the job's placeholder
// file with one function letter: the letter's window on the job, or the recalculation.
#include "app/SostitutoModulo.h"
#include "app/TraduzioniQt.h"
#include "calc/forms/LavoroFinestra.h"
#include "calc/forms/LettereBv310.h"
#include "calc/forms/RicalcoloBv310.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>

#include <optional>

namespace {

// The recalculation ("T") runs without a user interface: no platform, fonts, styles or Qt's
// translations are loaded for it. Only when it has something to tell the user, or the command
// line is not one of it, does the program start as for a window (nullopt). The answer is the
// exit status; `avviso` receives the text a message box is to show.
std::optional<int> RicalcoloSenzaFinestre(int& argc, char* argv[], QString& avviso) {
    namespace s = bv::sostituto;
    const QCoreApplication app(argc, argv);
    s::RigaComando riga;
    QString errore;
    if (!s::LeggiRigaComando(riga, errore) || riga.parametro != QLatin1String("T")) return std::nullopt;
    // Numbers in the reasons told as in Italy.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    s::Registra(QStringLiteral("Bv310"));
    s::AttendiSeRichiesto();
    return bv::calc::Ricalcola(riga.cartella, avviso);
}

} // namespace

int main(int argc, char* argv[]) {
    QString avviso;
    const std::optional<int> ricalcolo = RicalcoloSenzaFinestre(argc, argv, avviso);
    if (ricalcolo && avviso.isEmpty()) return *ricalcolo;

    QApplication app(argc, argv);
    // Numbers, dates and Qt's own dialogs (the save dialog of the printouts) in Italian.
    bv::ImpostaItaliano();
    if (ricalcolo) {
        // The recalculation was not done: told in a message box when somebody is at the screen.
        if (!bv::calc::SenzaSchermo()) bv::calc::MostraAvvisoRicalcolo(avviso);
        return *ricalcolo;
    }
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
