// The calculation program Bv310 is not part of this installation. This stand-in accepts
// the command line the building program gives it (the job's placeholder file and one
// function letter), checks it, and tells the user that the function is not available here.
// It never writes into the job.
#include "app/SostitutoModulo.h"

#include <QApplication>
#include <QHash>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    namespace s = bv::sostituto;
    const QString titolo = QStringLiteral("Bv310 - Programma di calcolo");
    s::Registra(QStringLiteral("Bv310"));

    static const QHash<QString, QString> funzioni{
        {QStringLiteral("F"), QStringLiteral("finestre")},
        {QStringLiteral("N"), QStringLiteral("locali non riscaldati")},
        {QStringLiteral("E"), QStringLiteral("prospetti")},
        {QStringLiteral("V"), QStringLiteral("volumi")},
        {QStringLiteral("L"), QStringLiteral("locali riscaldati")},
        {QStringLiteral("Z"), QStringLiteral("zone")},
        {QStringLiteral("R"), QStringLiteral("rendimenti dell'impianto")},
        {QStringLiteral("P"), QStringLiteral("ponderazione")},
        {QStringLiteral("S"), QStringLiteral("stampa dei risultati dei calcoli")},
        {QStringLiteral("H"), QStringLiteral("tipi orario")},
        {QStringLiteral("C"), QStringLiteral("ricerca locali")},
        {QStringLiteral("M"), QStringLiteral("sostituzione dati dei locali")},
        {QStringLiteral("T"), QStringLiteral("ricalcolo")},
    };
    s::RigaComando riga;
    QString errore;
    if (!s::LeggiRigaComando(riga, errore)) {
        s::Avvisa(titolo, errore, true);
        return 2;
    }
    if (!funzioni.contains(riga.parametro)) {
        s::Avvisa(titolo, QStringLiteral("Funzione non riconosciuta: \"") + riga.parametro + QLatin1Char('"'), true);
        return 2;
    }
    s::AttendiSeRichiesto();
    s::Avvisa(titolo,
              QStringLiteral("Il programma di calcolo non è incluso in questa installazione.\n"
                             "Funzione richiesta: ") +
                  riga.parametro + QStringLiteral(" (") + funzioni.value(riga.parametro) + QStringLiteral(")\nLavoro: ") +
                  riga.cartella + QStringLiteral("\n\nI dati del lavoro non sono stati modificati."),
              false);
    return 0;
}
