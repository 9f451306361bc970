#include "calc/forms/LettereBv310.h"

#include "calc/forms/RicalcoloBv310.h"
#include "calc/forms/FinestraCercaLocali.h"
#include "calc/forms/FinestraLocali.h"
#include "calc/forms/FinestraLocaliNonRiscaldati.h"
#include "calc/forms/FinestraSerramenti.h"
#include "calc/forms/FinestraTipiOrario.h"
#include "calc/forms/FinestraZone.h"
#include "calc/forms/LavoroFinestra.h"
#include "calc/forms/LetteraRendimenti.h"

#include <QHash>
#include <QMessageBox>

#include <cstdio>

namespace bv::calc {

namespace {

const QString TitoloBv310 = QStringLiteral("Bv310 - Programma di calcolo");

// What each letter does, in the words the user reads.
const QHash<QString, QString>& Funzioni() {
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
        {QStringLiteral("H"), QStringLiteral("tipi orario estivi dei locali")},
        {QStringLiteral("C"), QStringLiteral("ricerca locali")},
        {QStringLiteral("M"), QStringLiteral("sostituzione dati dei locali")},
        {QStringLiteral("T"), QStringLiteral("ricalcolo")},
        {QStringLiteral("D"), QStringLiteral("funzione non disponibile")},
    };
    return funzioni;
}

} // namespace

bool LetteraConosciuta(const QString& lettera) { return Funzioni().contains(lettera); }

int ApriLettera(const QString& lettera, const QString& cartella) {
    if (lettera == QLatin1String("T")) return Ricalcola(cartella, !SenzaSchermo());
    if (lettera == QLatin1String("D")) {
        if (!SenzaSchermo()) {
            QMessageBox box(QMessageBox::Information, TitoloBv310, QStringLiteral("Funzione non disponibile"), QMessageBox::Ok);
            box.exec();
        }
        return 0;
    }
    if (lettera == QLatin1String("Z")) return ApriSulLavoro<FinestraZone>(cartella);
    if (lettera == QLatin1String("L")) return ApriSulLavoro<FinestraLocali>(cartella);
    if (lettera == QLatin1String("F")) return ApriSulLavoro<FinestraSerramenti>(cartella);
    if (lettera == QLatin1String("N")) return ApriSulLavoro<FinestraLocaliNonRiscaldati>(cartella);
    if (lettera == QLatin1String("R")) return ApriRendimenti(cartella);
    if (lettera == QLatin1String("S")) return StampaRisultatiLavoro(cartella);
    if (lettera == QLatin1String("P")) return ApriPonderazione(cartella);
    if (lettera == QLatin1String("E")) return ApriProspettiVolumi(cartella, false);
    if (lettera == QLatin1String("V")) return ApriProspettiVolumi(cartella, true);
    if (lettera == QLatin1String("C")) return ApriSulLavoro<FinestraCercaLocali>(cartella);
    if (lettera == QLatin1String("M")) return ApriSulLavoro<FinestraCercaLocali>(cartella, true);
    if (lettera == QLatin1String("H")) return ApriSulLavoro<FinestraTipiOrario>(cartella);
    // A letter the program does not know (main refuses it first).
    return 2;
}

} // namespace bv::calc
