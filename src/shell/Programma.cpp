#include "shell/Programma.h"

#include "shell/ModuliEsterni.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/BvArch20.h"
#include "platform/db/Db.h"
#include "platform/ini/Ini.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <cstdlib>
#include <memory>
#include <vector>

namespace bv {

namespace {
clsBvMain* g_app = nullptr;
db::Database g_clima, g_libreria, g_utente;
int g_versioneModulo = 0;
std::vector<std::function<void()>> g_allaFine;
std::function<void(int)> g_termina;
std::unique_ptr<QLockFile> g_istanza;
std::unique_ptr<archivi::BvArch20> g_archivi;
std::unique_ptr<archivi::ArchivioComponenti> g_gestore;
} // namespace

clsBvMain& App() {
    if (!g_app) {
        static clsBvMain predefinito;
        g_app = &predefinito;
    }
    return *g_app;
}
void ImpostaApp(clsBvMain* app) { g_app = app; }

db::Database& conClima() { return g_clima; }
db::Database& conLib() { return g_libreria; }
db::Database& conUsFile() { return g_utente; }

archivi::BvArch20& ArchiviComponenti() {
    if (!g_archivi) g_archivi = std::make_unique<archivi::BvArch20>(archivi::CartelleArchivi{App().PathArchBV, App().PathArchUS});
    return *g_archivi;
}

archivi::ArchivioComponenti& GestoreArchivi() {
    if (!g_gestore) g_gestore = std::make_unique<archivi::ArchivioComponenti>(ArchiviComponenti());
    return *g_gestore;
}

void ChiudiArchiviComponenti() {
    g_gestore.reset();
    g_archivi.reset();
}

int VersioneModulo() {
    AttendiVersioneModuloRegionale(); // the question of the start may still be running
    return g_versioneModulo;
}
void ImpostaVersioneModulo(int versione) { g_versioneModulo = versione; }

bool ApriArchivi(clsBvMain& app) {
    struct Archivio { db::Database* db; QString percorso; bool soloLettura; };
    const Archivio archivi[] = {
        {&app.Config, app.PathArchBV + QStringLiteral("BvCfg410.dat"), true},
        {&g_clima, app.PathArchBV + QStringLiteral("BvClima.dat"), true},
        {&g_libreria, app.PathArchUS + QStringLiteral("LibEdi.dat"), false},
        {&g_utente, app.PathArchUS + QStringLiteral("UsFile.dat"), false},
    };
    for (const Archivio& a : archivi) {
        if (a.db == &g_utente) AggiornaLibreria(g_libreria);
        if (db::ApriDatabase(*a.db, a.percorso, a.soloLettura, QStringLiteral("Admin"), QString()) != db::DatabaseAperto) {
            ui::Messaggio(QStringLiteral("Errore in apertura ") + a.percorso, QLatin1Char('x'));
            return false;
        }
    }
    return true;
}

void PreparaCartelleUtente(const clsBvMain& app) {
    QDir().mkpath(app.PathLavori);
    QDir().mkpath(app.PathArchUS);
    if (QDir(app.PathArchUS) == QDir(app.PathArchBV)) return;
    for (const char* nome : {"LibEdi.dat", "UsFile.dat"}) {
        const QString copia = app.PathArchUS + QString::fromLatin1(nome);
        const QString consegnato = app.PathArchBV + QString::fromLatin1(nome);
        if (QFile::exists(copia) || !QFile::exists(consegnato)) continue;
        if (QFile::copy(consegnato, copia))
            QFile::setPermissions(copia, QFile::permissions(copia) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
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

bool IstanzaUnica(const QString& nomeProgramma) {
    const QString cartella = ini::CartellaImpostazioni();
    QDir().mkpath(cartella);
    g_istanza = std::make_unique<QLockFile>(cartella + nomeProgramma + QStringLiteral(".lock"));
    g_istanza->setStaleLockTime(0);
    if (g_istanza->tryLock(0)) return true;
    g_istanza.reset();
    return false;
}

void AllaFine(std::function<void()> azione) {
    if (azione) g_allaFine.push_back(std::move(azione));
}

void ImpostaTerminazione(std::function<void(int)> termina) { g_termina = std::move(termina); }

void FineProgramma(bool vblnFine) {
    for (const auto& azione : g_allaFine) azione();
    if (vblnFine) {
        App().ScriviFileINI(true);
    } else {
        ui::Messaggio(QStringLiteral("Chiusura del programma"), QLatin1Char('x'));
    }
    ChiudiArchiviComponenti();
    db::ChiudiOggetto(g_clima);
    db::ChiudiOggetto(g_utente);
    db::ChiudiOggetto(g_libreria);
    db::ChiudiOggetto(App().Config);
    const int codice = vblnFine ? EXIT_SUCCESS : EXIT_FAILURE;
    if (g_termina) g_termina(codice);
    g_istanza.reset();
    std::exit(codice);
}

} // namespace bv
