#include "calc/forms/LavoroFinestra.h"

#include "calc/ErroreLavoro.h"
#include "platform/db/Db.h"
#include "platform/db/FileDelMotore.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "platform/ui/forms/ComportamentoCampi.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "platform/ui/forms/InvioPulsanti.h"
#include "platform/ui/forms/StileProgramma.h"
#include "platform/ui/forms/UiQt.h"
#include "platform/ui/forms/UscitaGriglie.h"
#include "platform/ui/Applicazione.h"
#include "shell/CartelleProgramma.h"

#include <QGuiApplication>

#include <sqlite3.h>

namespace bv::calc {

namespace {

const ProgrammaCalcolo* g_programma = nullptr;

} // namespace

struct ProgrammaCalcolo::Dati {
    ui::UiQt interfaccia;
    Applicazione app;
    CartelleProgramma cartelle;
};

ProgrammaCalcolo::ProgrammaCalcolo() : m_dati(std::make_unique<Dati>()) {
    Applicazione& app = m_dati->app;
    if (!SenzaSchermo()) app.Interfaccia = &m_dati->interfaccia;
    app.Titolo = QStringLiteral("Bv310 - Programma di calcolo");
    // The folders are the building program's (its settings file); the help is this program's.
    const CartelleProgramma& cartelle = m_dati->cartelle = CartelleBv410();
    app.CartellaLavori = [lavori = cartelle.PathLavori] { return lavori; };
    app.CartellaInstallazione = [installazione = cartelle.PathInstall] { return installazione; };
    ui::InstallaAdattamentoSchermo();
    ui::InstallaInvioPulsanti();
    ui::InstallaStile();
    ui::InstallaComportamentoCampi();
    ui::InstallaUscitaGriglie();
    const QString guida = cartelle.PathHelp + QStringLiteral("Bv310.chm");
    ui::InstallaGuidaFinestre([guida] { return guida; });
    g_programma = this;
}

ProgrammaCalcolo::~ProgrammaCalcolo() {
    if (g_programma == this) g_programma = nullptr;
}

const CartelleProgramma* ProgrammaCalcolo::Impostazioni() { return g_programma ? &g_programma->m_dati->cartelle : nullptr; }

bool SenzaSchermo() {
    const QString piattaforma = QGuiApplication::platformName();
    return piattaforma == QLatin1String("offscreen") || piattaforma == QLatin1String("minimal") ||
           qEnvironmentVariableIsSet("BV_MODULI_REGISTRO");
}

bool ApriArchivioLavoro(db::Database& lavoro, const QString& cartella) {
    const QString archivio = cartella + QStringLiteral("/Bv410.mdb");
    QString errore;
    if (db::ApriDatabase(lavoro, archivio) != db::DatabaseAperto) errore = lavoro.Errore();
    else if (sqlite3_db_readonly(lavoro.Connessione(), "main") == 1) {
        // The engine opened for reading a file it may not write: every window here writes.
        lavoro.Chiudi();
        errore = QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY));
    } else {
        // Opened: the hot journal of a writer killed meanwhile was rolled back by the opening; one
        // still beside it that no writer holds is a leftover the engine ignores, and goes.
        db::RimuoviGiornaleInerte(archivio);
        return true;
    }
    ui::Messaggio(QStringLiteral("Impossibile aprire l'archivio del lavoro:\r\n") + archivio + QStringLiteral("\r\n") + ErroreLavoro(errore),
                  QLatin1Char('x'));
    return false;
}

int EseguiSulLavoro(const QString& cartella, const std::function<std::unique_ptr<QDialog>(db::Database&)>& crea) {
    if (SenzaSchermo()) return 0;
    db::Database lavoro;
    if (!ApriArchivioLavoro(lavoro, cartella)) return ErroreApertura;
    const std::unique_ptr<QDialog> finestra = crea(lavoro);
    finestra->exec();
    return 0;
}

} // namespace bv::calc
