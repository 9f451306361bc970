#include "calc/forms/LavoroFinestra.h"

#include "platform/db/Db.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "platform/ui/forms/ComportamentoCampi.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "platform/ui/forms/InvioPulsanti.h"
#include "platform/ui/forms/StileProgramma.h"
#include "platform/ui/forms/UiQt.h"
#include "platform/ui/forms/UscitaGriglie.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>

namespace bv::calc {

namespace {

bool SchermoAssente() {
    const QString piattaforma = QGuiApplication::platformName();
    return piattaforma == QLatin1String("offscreen") || piattaforma == QLatin1String("minimal") ||
           qEnvironmentVariableIsSet("BV_MODULI_REGISTRO");
}

} // namespace

QString FileGuidaBv310() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Help/Bv310.chm"); }

int EseguiSulLavoro(const QString& cartella, const std::function<std::unique_ptr<QDialog>(db::Database&)>& crea) {
    if (SchermoAssente()) return 0;
    // The program may have made its own application object; otherwise the window gets one.
    std::unique_ptr<ui::UiQt> interfaccia;
    std::unique_ptr<Applicazione> applicazione;
    if (!Applicazione::Corrente()) {
        interfaccia = std::make_unique<ui::UiQt>();
        applicazione = std::make_unique<Applicazione>();
        applicazione->Interfaccia = interfaccia.get();
        applicazione->Titolo = QStringLiteral("Bv310 - Programma di calcolo");
        ui::InstallaAdattamentoSchermo();
        ui::InstallaInvioPulsanti();
        ui::InstallaStile();
        ui::InstallaComportamentoCampi();
        ui::InstallaUscitaGriglie();
        ui::InstallaGuidaFinestre([] { return FileGuidaBv310(); });
    }
    db::Database lavoro;
    if (db::ApriDatabase(lavoro, cartella + QStringLiteral("/Bv410.mdb")) != db::DatabaseAperto) {
        ui::Messaggio(QStringLiteral("Impossibile aprire l'archivio del lavoro:\r\n") + cartella + QStringLiteral("/Bv410.mdb\r\n") +
                          lavoro.Errore(),
                      QLatin1Char('x'));
        return 4;
    }
    const std::unique_ptr<QDialog> finestra = crea(lavoro);
    finestra->exec();
    return 0;
}

} // namespace bv::calc
