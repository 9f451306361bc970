#include "common/ProgrammaProva.h"

#include "common/ModuliProva.h"

#include "platform/ini/Ini.h"
#include "platform/zip/Zip.h"

#include <QFile>
#include <QFileInfo>

namespace bv::test {

namespace {

const char* const kTemp = "BV_TEMP_DIR";
const char* const kConfig = "BV_CONFIG_DIR";

// A climate for the job: zone E, design temperature -5 °C, monthly means of a town of the
// Po valley (a fixture, not a climate of the archive).
const char* const kScriptClima = R"(
UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5, Norma=3, Estivo=1, Energia_Est=1;
UPDATE Dati_Comune SET Zona_Climatica='E', Vento_Med=1.4, TEMP_OUT_BA=31;
UPDATE Dati_Edificio SET Temp_Int=20;
UPDATE Dati_Climatici SET GEN=1.7, FEB=4.2, MAR=9.2, APR=14.0, MAG=17.9, GIU=22.5, LUG=25.1, AGO=24.1, "SET"=20.4,
  OTT=14.0, NOV=7.9, DIC=3.1 WHERE VARIABILE='Tmed';
UPDATE Dati_Climatici SET GEN=570, FEB=580, MAR=700, APR=930, MAG=1240, GIU=1590, LUG=1810, AGO=1820, "SET"=1550,
  OTT=1200, NOV=850, DIC=620 WHERE VARIABILE='Pvap';
-- The sunniest month, 26 MJ/m2 a day on the horizontal (26e6 / 86400 = 301 W/m2): at least
-- the 290 W/m2 from which the mass check is asked.
UPDATE Dati_Climatici SET LUG=26 WHERE VARIABILE='H_000';
)";

void Ripristina(const char* variabile, bool presente, const QByteArray& valore) {
    if (presente) qputenv(variabile, valore);
    else qunsetenv(variabile);
}

} // namespace

// ---- CartellaProva ----------------------------------------------------------------------------

CartellaProva::CartellaProva() {
    if (!m_dir.isValid()) return;
    QDir().mkpath(Temporanea());
    QDir().mkpath(Impostazioni());
    m_eraTemp = qEnvironmentVariableIsSet(kTemp);
    m_eraConfig = qEnvironmentVariableIsSet(kConfig);
    m_vecchiaTemp = qgetenv(kTemp);
    m_vecchiaConfig = qgetenv(kConfig);
    m_impostata = qputenv(kTemp, Temporanea().toLocal8Bit()) && qputenv(kConfig, Impostazioni().toLocal8Bit());
}

CartellaProva::~CartellaProva() {
    if (!m_dir.isValid()) return;
    Ripristina(kTemp, m_eraTemp, m_vecchiaTemp);
    Ripristina(kConfig, m_eraConfig, m_vecchiaConfig);
}

QStringList CartellaProva::ContenutoTemporaneo() const {
    return QDir(Temporanea()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// ---- ProgrammaProva ---------------------------------------------------------------------------

ProgrammaProva::ProgrammaProva(const OpzioniProva& opzioni)
    : m_propria(std::make_unique<CartellaProva>()), cartella(*m_propria), dir(cartella.Percorso()),
      lavori(cartella.Percorso(opzioni.lavori)), m_opzioni(opzioni) {
    prepara();
}

ProgrammaProva::ProgrammaProva(CartellaProva& c, const OpzioniProva& opzioni)
    : cartella(c), dir(cartella.Percorso()), lavori(cartella.Percorso(opzioni.lavori)), m_opzioni(opzioni) {
    prepara();
}

void ProgrammaProva::prepara() {
    if (!cartella.Valida()) {
        m_errore = QStringLiteral("cartella temporanea");
        return;
    }
    // The program's own folders are those of the install; the archives and the jobs are private.
    // The install's sibling programs run only when the test says so.
    SimulaModuli();
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    if (!QFile::exists(app.MasterLavoro())) {
        m_errore = QStringLiteral("master ") + app.MasterLavoro();
        return;
    }
    // The copies of the maker's archives go to a private folder, which is the program's maker-
    // archive folder only with the component archives: without them the program reads the
    // component archives of the install, as shipped.
    const QString consegnati = app.PathArchBV;
    const QString produttore = cartella.Percorso(QStringLiteral("Archivi")) + QLatin1Char('/');
    app.PathArchUS = cartella.Percorso(QStringLiteral("Utente")) + QLatin1Char('/');
    app.PathLavori = lavori.path() + QLatin1Char('/');
    QDir().mkpath(produttore);
    QDir().mkpath(app.PathArchUS);
    QDir().mkpath(app.PathLavori);

    if (m_opzioni.componenti) {
        if (!copia(consegnati + QStringLiteral("MATER.dat"), produttore) ||
            !copia(consegnati + QStringLiteral("STRUT.dat"), produttore))
            return;
        app.PathArchBV = produttore;
    }
    if (m_opzioni.archivi) {
        const bool copiati = copia(consegnati + QStringLiteral("BvCfg410.dat"), produttore) &&
                             copia(consegnati + QStringLiteral("BvClima.dat"), produttore) &&
                             copia(consegnati + QStringLiteral("LibEdi.dat"), app.PathArchUS) &&
                             copia(consegnati + QStringLiteral("UsFile.dat"), app.PathArchUS);
        if (!copiati) return;
        // Writable, unlike the program's own opening: tests change the configuration and the
        // climate archive to set up their cases.
        const struct {
            db::Database* database;
            QString percorso;
        } archivi[] = {
            {&app.Config, produttore + QStringLiteral("BvCfg410.dat")},
            {&app.conClima, produttore + QStringLiteral("BvClima.dat")},
            {&app.conLib, app.PathArchUS + QStringLiteral("LibEdi.dat")},
            {&app.conUsFile, app.PathArchUS + QStringLiteral("UsFile.dat")},
        };
        for (const auto& a : archivi)
            if (db::ApriDatabase(*a.database, a.percorso) != db::DatabaseAperto) {
                m_errore = QStringLiteral("archivio ") + a.percorso + QStringLiteral(": ") + a.database->Errore();
                return;
            }
    }

    if (m_opzioni.lavoro == Lavoro::Nessuno) return;
    finestra.Avvia(app);
    if (m_opzioni.lavoro == Lavoro::Aperto) apriLavoro();
}

bool ProgrammaProva::copia(const QString& origine, const QString& cartellaArrivo) {
    const QString arrivo = cartellaArrivo + QFileInfo(origine).fileName();
    if (!QFile::copy(origine, arrivo)) {
        m_errore = QStringLiteral("copia ") + origine;
        return false;
    }
    QFile::setPermissions(arrivo, QFile::permissions(arrivo) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool ProgrammaProva::apriLavoro() {
    ++m_lavori;
    const QString job = cartella.Percorso(m_lavori == 1 ? QStringLiteral("job") : QStringLiteral("job%1").arg(m_lavori));
    if (!QDir().mkpath(job) || zip::Decomprimi(app.MasterLavoro(), job) != 0) {
        m_errore = QStringLiteral("master in ") + job;
        return false;
    }
    finestra.doc.NomeTemp = job;
    if (!finestra.doc.OpenDB()) {
        m_errore = QStringLiteral("lavoro ") + job;
        return false;
    }
    if (m_opzioni.clima) {
        const QString errore = db::EseguiScript(Job(), QString::fromUtf8(kScriptClima));
        if (!errore.isEmpty()) {
            m_errore = QStringLiteral("clima: ") + errore;
            return false;
        }
        finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
    }
    return true;
}

bool ProgrammaProva::NuovoLavoro() {
    finestra.doc.ChiudiConnessione();
    return apriLavoro();
}

QString ProgrammaProva::Esegui(const QString& sql) {
    const QString errore = db::EseguiComando(Job(), sql, 0);
    finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
    return errore;
}

QString ProgrammaProva::CreaLavoro(const QString& nome) {
    const QString percorso = lavori.filePath(nome);
    QFile::copy(app.MasterLavoro(), percorso);
    return percorso;
}

QString ProgrammaProva::VoceRegistroCopie(const QString& cartellaLavoro) const {
    return ini::LeggiIni(cartella.Temporanea() + QStringLiteral("/E01.INI"), QStringLiteral("E01"), cartellaLavoro, QStringLiteral("<assente>"));
}

ProgrammaProva::~ProgrammaProva() {
    app.ChiudiArchiviComponenti();
    finestra.doc.ChiudiConnessione();
    for (db::Database* d : {&app.Config, &app.conClima, &app.conLib, &app.conUsFile}) db::ChiudiOggetto(*d);
    if (app.Main == &finestra) app.ImpostaLavoro(nullptr, nullptr);
}

} // namespace bv::test
