#include "shell/Programma.h"

#include "shell/ModuliEsterni.h"

#include "shell/DomandaVersione.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/BvArch20.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Db.h"
#include "platform/files/File.h"
#include "platform/ini/Ini.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace bv {

clsBvMain& App() {
    auto* app = dynamic_cast<clsBvMain*>(Applicazione::Corrente());
    if (!app) throw ErroreRun(err::ChiamataNonValida, QStringLiteral("Nessun programma in esecuzione"));
    return *app;
}

clsBvMain::~clsBvMain() = default;

archivi::BvArch20& clsBvMain::ArchiviComponenti() {
    if (!m_archivi) m_archivi = std::make_unique<archivi::BvArch20>(archivi::CartelleArchivi{PathArchBV, PathArchUS});
    return *m_archivi;
}

archivi::ArchivioComponenti& clsBvMain::GestoreArchivi() {
    if (!m_gestore) {
        m_gestore = std::make_unique<archivi::ArchivioComponenti>(ArchiviComponenti());
        // The printed lists are saved where the user keeps the jobs, as every other print.
        m_gestore->CartellaStampe = [this] { return PathLavori; };
    }
    return *m_gestore;
}

void clsBvMain::ChiudiArchiviComponenti() {
    m_gestore.reset();
    m_archivi.reset();
}

DomandaVersione& clsBvMain::DomandaModulo() {
    if (!m_domanda) m_domanda = std::make_unique<DomandaVersione>();
    return *m_domanda;
}

int clsBvMain::VersioneModulo() {
    AttendiVersioneModuloRegionale(); // the question of the start may still be running
    return m_versioneModulo;
}

bool ApriArchivi(clsBvMain& app) { return ArchiviAperti(ApriArchiviSenzaMessaggio(app)); }

bool ArchiviAperti(const QString& nonAperto) {
    if (nonAperto.isEmpty()) return true;
    ui::Messaggio(QStringLiteral("Errore in apertura ") + nonAperto, QLatin1Char('x'));
    return false;
}

QString ApriArchiviSenzaMessaggio(clsBvMain& app) {
    struct Archivio { db::Database* db; QString percorso; bool soloLettura; };
    const Archivio archivi[] = {
        {&app.Config, app.PathArchBV + QStringLiteral("BvCfg410.dat"), true},
        {&app.conClima, app.PathArchBV + QStringLiteral("BvClima.dat"), true},
        {&app.conLib, app.PathArchUS + QStringLiteral("LibEdi.dat"), false},
        {&app.conUsFile, app.PathArchUS + QStringLiteral("UsFile.dat"), false},
    };
    for (const Archivio& a : archivi) {
        if (a.db == &app.conUsFile) AggiornaLibreria(app.conLib);
        if (db::ApriDatabase(*a.db, a.percorso, a.soloLettura, QStringLiteral("Admin"), QString()) != db::DatabaseAperto)
            return a.percorso;
    }
    return {};
}

namespace {
void PreparaCartelle(const QString& lavori, const QString& archiviUtente, const QString& archiviBv) {
    QDir().mkpath(lavori);
    QDir().mkpath(archiviUtente);
    if (QDir(archiviUtente) == QDir(archiviBv)) return;
    for (const char* nome : {"LibEdi.dat", "UsFile.dat"}) {
        const QString copia = archiviUtente + QString::fromLatin1(nome);
        const QString consegnato = archiviBv + QString::fromLatin1(nome);
        if (QFile::exists(copia) || !QFile::exists(consegnato)) continue;
        if (QFile::copy(consegnato, copia))
            QFile::setPermissions(copia, QFile::permissions(copia) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}
} // namespace

void PreparaCartelleUtente(const clsBvMain& app) { PreparaCartelle(app.PathLavori, app.PathArchUS, app.PathArchBV); }

PreparazioneCartelleUtente::PreparazioneCartelleUtente(clsBvMain& app)
    : m_lavoro([this, &app, lavori = app.PathLavori, utente = app.PathArchUS, bv = app.PathArchBV] {
          try {
              PreparaCartelle(lavori, utente, bv);
              m_nonAperto = ApriArchiviSenzaMessaggio(app);
          } catch (...) {
              m_errore = std::current_exception();
          }
      }) {}

// Waits for the thread, and keeps an error it met to itself: a destructor throws nothing.
PreparazioneCartelleUtente::~PreparazioneCartelleUtente() {
    if (m_lavoro.joinable()) m_lavoro.join();
}

QString PreparazioneCartelleUtente::Attendi() {
    if (m_lavoro.joinable()) m_lavoro.join();
    if (m_errore) std::rethrow_exception(std::exchange(m_errore, nullptr));
    return m_nonAperto;
}

void AggiornaLibreria(db::Database& libreria) {
    if (!libreria.Aperto()) return;
    const QString professionisti = QStringLiteral("Lib_RT_Professionisti");
    if (!db::EsisteElemento(libreria, QStringLiteral("Versione"))) {
        db::Transazione t(libreria);
        QString errore;
        const std::pair<const char*, int> campi[] = {{"Tel", 50}, {"Mail", 50}, {"Titolo", 10}};
        for (const auto& [campo, dimensione] : campi)
            if (errore.isEmpty()) errore = db::CreaCampo(libreria, professionisti, QString::fromLatin1(campo), db::dbText, dimensione);
        if (errore.isEmpty())
            errore = db::EseguiComando(libreria,
                                       QStringLiteral("CREATE TABLE Versione (Versione TEXT(10) COLLATE NOCASE, "
                                                      "Descr TEXT(255) COLLATE NOCASE)"),
                                       0);
        if (errore.isEmpty())
            errore = db::EseguiComando(libreria,
                                       db::Istruzione(QStringLiteral("INSERT INTO Versione (Versione, Descr) VALUES (?, ?)"),
                                                      {QStringLiteral("7.0"), QStringLiteral("Bv410 Libreria VB3")}),
                                       1);
        if (errore.isEmpty())
            errore = db::EseguiComando(libreria, QStringLiteral("UPDATE Lib_RT_Professionisti SET Tel='',Mail='',Titolo=''"), 0);
        if (errore.isEmpty()) {
            // A text correction of a delivered row: nothing to do when the row is not there.
            db::EseguiComando(libreria,
                              db::Istruzione(QStringLiteral("UPDATE Lib_Combo_Rendimenti SET Descrizione=? "
                                                            "WHERE ID_ComboList='TERM_DI_EROGA_INST' AND OrderBy=2"),
                                             {QStringLiteral(" Parete esterna non isolata (U>0.8 W/m²K)")}),
                              0);
            errore = t.Conferma();
        }
        if (!errore.isEmpty()) return;
    }
    if (db::LeggiValore(libreria, QStringLiteral("SELECT Versione FROM Versione")).toString() != QLatin1String("7.0")) return;
    db::Transazione t(libreria);
    QString errore = db::CreaCampo(libreria, professionisti, QStringLiteral("LuogoN"), db::dbText, 255);
    if (errore.isEmpty()) errore = db::CreaCampo(libreria, professionisti, QStringLiteral("CF"), db::dbText, 16);
    if (errore.isEmpty()) errore = db::EseguiComando(libreria, QStringLiteral("UPDATE Lib_RT_Professionisti SET LuogoN='',CF=''"), 0);
    if (errore.isEmpty()) errore = db::EseguiComando(libreria, QStringLiteral("UPDATE Versione SET Versione='7.1'"), 1);
    if (errore.isEmpty()) t.Conferma();
}

bool clsBvMain::IstanzaUnica(const QString& nomeProgramma) {
    const QString cartella = ini::CartellaImpostazioni();
    QDir().mkpath(cartella);
    m_istanza = std::make_unique<files::BloccoEsclusivo>();
    if (m_istanza->Prendi(cartella + nomeProgramma + QStringLiteral(".lock"))) return true;
    m_istanza.reset();
    return false;
}

void clsBvMain::AllaFine(std::function<void()> azione) {
    if (azione) m_allaFine.push_back(std::move(azione));
}

void clsBvMain::FineProgramma(bool vblnFine) {
    for (const auto& azione : m_allaFine) azione();
    if (vblnFine) {
        ScriviFileINI(true);
    } else {
        ui::Messaggio(QStringLiteral("Chiusura del programma"), QLatin1Char('x'));
    }
    ChiudiArchiviComponenti();
    db::ChiudiOggetto(conClima);
    db::ChiudiOggetto(conUsFile);
    db::ChiudiOggetto(conLib);
    db::ChiudiOggetto(Config);
    const int codice = vblnFine ? EXIT_SUCCESS : EXIT_FAILURE;
    if (Terminazione) Terminazione(codice);
    m_istanza.reset();
    std::exit(codice);
}

void FineProgramma(bool vblnFine) { App().FineProgramma(vblnFine); }

} // namespace bv
