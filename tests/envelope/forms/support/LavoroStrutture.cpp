#include "envelope/forms/support/LavoroStrutture.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"
#include "shell/Programma.h"

#include <QDir>
#include <QFile>

namespace bv::test {

namespace {
const QString Archivi = QStringLiteral(BV_STAGE_DIR "/Archivi/");

// A climate for the job: zone E, design temperature -5 °C, monthly means of a town of the
// Po valley (a fixture, not a climate of the archive).
const char* ScriptClima = R"(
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
} // namespace

LavoroStrutture::LavoroStrutture(bool clima) : m_conClima(clima) {
    if (!dir.isValid()) {
        m_errore = QStringLiteral("cartella temporanea");
        return;
    }
    QDir base(dir.path());
    base.mkdir(QStringLiteral("Archivi"));
    base.mkdir(QStringLiteral("Utente"));
    for (const char* nome : {"BvCfg410.dat", "BvClima.dat", "LibEdi.dat", "UsFile.dat"}) {
        const QString n = QString::fromLatin1(nome);
        if (!QFile::copy(Archivi + n, dir.filePath(n))) m_errore = QStringLiteral("copia ") + n;
    }
    for (const char* nome : {"MATER.dat", "STRUT.dat"}) {
        const QString n = QString::fromLatin1(nome);
        if (!QFile::copy(Archivi + n, dir.filePath(QStringLiteral("Archivi/") + n))) m_errore = QStringLiteral("copia ") + n;
    }
    if (!m_errore.isEmpty()) return;
    if (db::ApriDatabase(app.Config, dir.filePath(QStringLiteral("BvCfg410.dat"))) != 0 ||
        db::ApriDatabase(app.conClima, dir.filePath(QStringLiteral("BvClima.dat"))) != 0 ||
        db::ApriDatabase(app.conLib, dir.filePath(QStringLiteral("LibEdi.dat"))) != 0 ||
        db::ApriDatabase(app.conUsFile, dir.filePath(QStringLiteral("UsFile.dat"))) != 0) {
        m_errore = QStringLiteral("archivi");
        return;
    }
    app.PathArchBV = dir.filePath(QStringLiteral("Archivi")) + QLatin1Char('/');
    app.PathArchUS = dir.filePath(QStringLiteral("Utente")) + QLatin1Char('/');
    app.Main = &finestra;
    finestra.doc.Start(nullptr, &app, QString(), QString());
    app.ChiudiArchiviComponenti();
    apriLavoro(QStringLiteral("job"));
}

bool LavoroStrutture::apriLavoro(const QString& nome) {
    QDir(dir.path()).mkdir(nome);
    const QString job = dir.filePath(nome);
    if (zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), job) != 0) {
        m_errore = QStringLiteral("master");
        return false;
    }
    finestra.doc.NomeTemp = job;
    if (!finestra.doc.OpenDB()) {
        m_errore = QStringLiteral("lavoro");
        return false;
    }
    const QString errore = m_conClima ? db::EseguiScript(Job(), QString::fromUtf8(ScriptClima)) : QString();
    if (!errore.isEmpty()) {
        m_errore = errore;
        return false;
    }
    finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
    return true;
}

bool LavoroStrutture::NuovoLavoro() {
    finestra.doc.ChiudiConnessione();
    return apriLavoro(QStringLiteral("job2"));
}

void LavoroStrutture::RiempiLista(ListaProva& lista, const QString& tipo, long selezionato) {
    lista.chiavi.clear();
    lista.selezionata = 0;
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Codice FROM StrOpache WHERE TipoStr=? ORDER BY NumStr"), {tipo}), Job());
    if (righe.isEmpty()) return;
    for (const QVariant& c : righe[0]) {
        lista.chiavi << c.toString();
        if (c.toLongLong() == selezionato) lista.selezionata = static_cast<int>(lista.chiavi.size());
    }
}

LavoroStrutture::~LavoroStrutture() {
    app.ChiudiArchiviComponenti();
    finestra.doc.ChiudiConnessione();
    db::ChiudiOggetto(app.conClima);
    db::ChiudiOggetto(app.conLib);
    db::ChiudiOggetto(app.conUsFile);
}

ctrl::StratoSezione Materiale(long codice, double mm) {
    archivi::SceltaArchivio scelta;
    if (!App().GestoreArchivi().LeggiScelta(archivi::ArchivioMateriali, false, codice, scelta)) return {};
    ctrl::StratoSezione s = ctrl::StratoDaMateriale(scelta, false);
    s[ctrl::csSpessore] = mm;
    return s;
}

QList<QVariantList> Righe(db::Database& d, const QString& sql, const QVariantList& valori) {
    return db::LeggiRighe(db::Istruzione(sql, valori), d);
}

} // namespace bv::test
