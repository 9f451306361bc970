// The plans program Bv420 is not part of this installation. This stand-in accepts the
// command line the building program gives it (the job's placeholder file and, optionally,
// the number of the plan to draw), checks it, and tells the user that drawing is not
// available here. It never writes into the job.
#include "app/SostitutoModulo.h"
#include "app/SostitutoModuloAvvisi.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    namespace s = bv::sostituto;
    const QString titolo = QStringLiteral("Bv420 - Piante e input grafico");
    s::Registra(QStringLiteral("Bv420"));

    s::RigaComando riga;
    QString errore;
    if (!s::LeggiRigaComando(riga, errore)) {
        s::Avvisa(titolo, errore, true);
        return 2;
    }
    bool numero = riga.parametro.isEmpty();
    if (!numero) riga.parametro.toLongLong(&numero);
    if (!numero) {
        s::Avvisa(titolo, QStringLiteral("Numero del piano non valido: \"") + riga.parametro + QLatin1Char('"'), true);
        return 2;
    }
    s::AttendiSeRichiesto();
    s::Avvisa(titolo,
              QStringLiteral("Il programma delle piante non è incluso in questa installazione.\n") +
                  (riga.parametro.isEmpty() ? QString() : QStringLiteral("Piano richiesto: ") + riga.parametro + QLatin1Char('\n')) +
                  QStringLiteral("Lavoro: ") + riga.cartella + QStringLiteral("\n\nI dati del lavoro non sono stati modificati."),
              false);
    return 0;
}
