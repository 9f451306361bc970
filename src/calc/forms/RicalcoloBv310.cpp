#include "calc/forms/RicalcoloBv310.h"

#include "calc/Calcolo.h"
#include "calc/ErroreLavoro.h"
#include "calc/forms/LavoroFinestra.h"

#include "platform/db/Database.h"
#include "shell/CartelleProgramma.h"

#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <optional>

namespace bv::calc {

namespace {

// The reasons on standard error; the text of the message box that tells them in `avviso`.
void Racconta(const QStringList& righe, const QString& titolo, QString& avviso) {
    for (const QString& r : righe) {
        std::fputs(r.toUtf8().constData(), stderr);
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
    avviso = titolo + QStringLiteral("\n\n") + righe.join(QLatin1Char('\n'));
}

} // namespace

QString PercorsoLibreria() {
    // The folders read at start; a program without them reads them here.
    std::optional<CartelleProgramma> proprie;
    const CartelleProgramma* app = ProgrammaCalcolo::Impostazioni();
    if (!app) {
        proprie = CartelleBv410();
        app = &*proprie;
    }
    for (const QString& cartella : {app->PathArchUS, app->PathArchBV}) {
        const QString percorso = cartella + QStringLiteral("LibEdi.dat");
        if (QFileInfo(percorso).isFile()) return percorso;
    }
    return app->PathArchUS + QStringLiteral("LibEdi.dat");
}

void MostraAvvisoRicalcolo(const QString& avviso) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Bv310 - Programma di calcolo"), avviso, QMessageBox::Ok);
    box.exec();
}

int Ricalcola(const QString& cartella, bool conSchermo) {
    QString avviso;
    const int esito = Ricalcola(cartella, avviso);
    if (conSchermo && !avviso.isEmpty()) MostraAvvisoRicalcolo(avviso);
    return esito;
}

int Ricalcola(const QString& cartella, QString& avviso) {
    const QString titoloErrore = QStringLiteral("Ricalcolo non eseguito: i dati del lavoro non sono stati modificati.");
    db::Database lavoro;
    const QString percorsoLavoro = cartella + QStringLiteral("/Bv410.mdb");
    if (db::ApriDatabase(lavoro, percorsoLavoro) != db::DatabaseAperto) {
        Racconta({QStringLiteral("Errore in apertura ") + percorsoLavoro}, titoloErrore, avviso);
        return RicalcoloErroreDatabase;
    }
    db::Database libreria;
    const QString percorsoLibreria = PercorsoLibreria();
    if (db::ApriDatabase(libreria, percorsoLibreria, true) != db::DatabaseAperto) {
        Racconta({QStringLiteral("Errore in apertura ") + percorsoLibreria}, titoloErrore, avviso);
        return RicalcoloErroreDatabase;
    }
    const EsitoCalcolo esito = CalcolaEScrivi(lavoro, libreria);
    if (!esito.rifiuti.isEmpty()) {
        Racconta(esito.rifiuti, QStringLiteral("Ricalcolo non eseguito: mancano questi dati (il lavoro non è stato modificato)."),
                 avviso);
        return RicalcoloRifiutato;
    }
    if (!esito.erroreDatabase.isEmpty()) {
        Racconta({ErroreLavoro(esito.erroreDatabase)}, titoloErrore, avviso);
        return RicalcoloErroreDatabase;
    }
    return RicalcoloRiuscito;
}

} // namespace bv::calc
