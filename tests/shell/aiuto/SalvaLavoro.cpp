// Another building program on a job file, driven a line at a time on its standard input, for the
// tests of two programs saving one job at the same moment. Each command answers one line:
//   apri <file>     "aperto <job open 0/1> <read-only 0/1> <messages>"
//   scrivi <text>   the general data's description changed: "scritto"
//   salva           "salvato <0/1> <messages>" (a question is answered No, a save dialog cancelled)
//   chiudi          "chiuso" (the changes of a save that failed forgotten)
//   fine            ends the program.
// Messages are joined by " | ", their line breaks written as "/". With BV_SENZA_SCAVALCARE set, root
// acts without the capabilities that let it pass over other users' files (tests/common/SolaLettura.h).
#include "common/ProgrammaProva.h"
#include "common/SolaLettura.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

using namespace bv;

namespace {

QString Messaggi(const ui::UiScriptata& ui) {
    QString testo = ui.messaggi().join(QStringLiteral(" | "));
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('/'));
    testo.replace(QLatin1Char('\n'), QLatin1Char('/'));
    return testo;
}

void Rispondi(const QString& riga) {
    std::printf("%s\n", riga.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main() {
    std::unique_ptr<test::SenzaScavalcare> senza;
    if (qEnvironmentVariableIsSet("BV_SENZA_SCAVALCARE")) senza = std::make_unique<test::SenzaScavalcare>();
    test::ProgrammaProva p({.archivi = false, .lavoro = test::Lavoro::SoloFinestra});
    if (!p.Pronto()) {
        Rispondi(QStringLiteral("errore ") + p.Errore());
        return 1;
    }
    Rispondi(QStringLiteral("pronto"));
    std::string linea;
    while (std::getline(std::cin, linea)) {
        const QString riga = QString::fromStdString(linea);
        const QString comando = riga.section(QLatin1Char(' '), 0, 0);
        const QString argomento = riga.section(QLatin1Char(' '), 1);
        p.ui.pulisci();
        try {
            if (comando == QLatin1String("apri")) {
                p.app.ApriLavoro(argomento);
                Rispondi(QStringLiteral("aperto %1 %2 %3")
                             .arg(p.finestra.doc.Conn() ? 1 : 0)
                             .arg(p.finestra.doc.SolaLettura ? 1 : 0)
                             .arg(Messaggi(p.ui)));
            } else if (comando == QLatin1String("scrivi")) {
                const QString errore = p.Esegui(QStringLiteral("UPDATE Calcoli SET EDIFICIO_DESCR='") + argomento + QLatin1Char('\''));
                p.finestra.doc.Update = true;
                Rispondi(errore.isEmpty() ? QStringLiteral("scritto") : QStringLiteral("errore ") + errore);
            } else if (comando == QLatin1String("salva")) {
                p.ui.rispondi(ui::No);
                p.ui.scegliFile(QString());
                const bool salvato = p.finestra.mnuSalva_Click();
                Rispondi(QStringLiteral("salvato %1 %2").arg(salvato ? 1 : 0).arg(Messaggi(p.ui)));
            } else if (comando == QLatin1String("chiudi")) {
                p.ui.rispondi(ui::No);
                p.finestra.mnuChiudi_Click();
                Rispondi(QStringLiteral("chiuso"));
            } else if (comando == QLatin1String("fine")) {
                return 0;
            } else {
                Rispondi(QStringLiteral("errore comando"));
            }
        } catch (const std::exception& e) {
            Rispondi(QStringLiteral("errore ") + QString::fromUtf8(e.what()));
        }
    }
    return 0;
}
