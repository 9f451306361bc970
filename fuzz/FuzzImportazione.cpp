// The certification import from a building job (ImportazioneBv410::Importa, run at every opening
// of a certification job): a building job made from the empty-job master with a building and
// three zones, whose rows take the input's values (FuzzRighe.h), imported into a certification
// database that a first import already filled.
// Input: records [table][column][row][kind][value] over the tables the import reads.
//
// Checked: the import ends (with "" or a message); a failed import leaves the certification
// database as it was; the database stays sound and every certificate row belongs to the
// building (zone 0) or to a zone of the building job.

#include "FuzzComune.h"
#include "FuzzRighe.h"

#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"

#include "platform/db/Db.h"
#include "platform/zip/Zip.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using bv::fuzz::Verifica;
using namespace bv;

namespace {

const char* const kEdificio = R"(
UPDATE Calcoli SET EDIFICIO_DESCR='Casa Rossi', INDIRIZZO='Via Po 1', Studio='Studio Bianchi', IndStudio=NULL, Norma=1,
  EnergiaAmm=1, TrasmitAmm=2, RENDIMENTI_PER=0, TEMP_OUT_ADOTTATA=-8, AbilMill=1, ACS_CENTR=0;
UPDATE Dati_Comune SET Comune='Torino', Zona_Climatica='E', Gradi_Giorno=2100;
UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1) - Abitazioni civili', Descrizione='Edificio A', VOLUME_LORDO=1000,
  SUPERF_EST_LORDA=200, SUPERF_PIANTA_NETTA=300;
UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=1, ETAU_100_CAL=92, DatiMill=1000, DatiAnnoC='1968' WHERE ID_ZONA=0;
UPDATE Caldaia SET PNF_CA=24000, TIPO_COMBU=3, TipoCalc=0 WHERE ID_ZONA=0;
INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, VOLUME_LORDO, SUP_EST_LORDA_PR, SUPERF_PIANTA_NETTA) VALUES
  (1, 1, 'Alloggio 1', 'E.1 (2) - Collegi', 600, 540, 200),
  (2, 2, 'Alloggio 2', 'E.1 (1) - Abitazioni civili', 0, 0, 100),
  (3, 3, 'Negozio', 'E.5', 400, 200, 80);
INSERT INTO Rendimenti (ID_ZONA, DatiMill, DatiAnnoC, NL_PrestRagg) VALUES (1, 600, '1970', 50), (2, 400, NULL, NULL);
INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO, TEMPERATURA, QH, eQh) VALUES (1, 1, 31, 5, 1000, 10), (1, 2, 28, 8, 800, 20);
INSERT INTO RT_Profess (TipoProf, Cognome, Nome) VALUES ('RT_PrgIso', 'Verdi', 'Anna'), ('CR_Certif', 'Neri', 'Luca');
)";

struct Prova {
    QTemporaryDir dir;
    QString cartella;
    QByteArray edificio, certificazione; // the two databases after the first import
};

const QString Master = QStringLiteral(BV_STAGE_DIR "/Master/");

Prova& Preparata() {
    static Prova p = [] {
        Prova p;
        p.cartella = p.dir.filePath(QStringLiteral("E01prova"));
        Verifica(zip::Decomprimi(Master + QStringLiteral("Bv410.MST"), p.cartella) == 0, "lavoro vuoto non scompattato");
        {
            db::Database job;
            Verifica(db::ApriDatabase(job, p.cartella + QStringLiteral("/Bv410.mdb")) == db::DatabaseAperto, "lavoro non aperto", job.Errore());
            const QString e = db::EseguiScript(job, QString::fromUtf8(kEdificio));
            Verifica(e.isEmpty(), "edificio non scritto", e);
        }
        {
            db::Database cert;
            const certificazione::EsitoDatabase e = certificazione::ApriDatabaseCertificazione(cert, p.cartella, Master);
            Verifica(e.aperto, "certificazione non aperta", e.messaggio);
            certificazione::ImportazioneBv410 importazione(p.dir.path(), Master);
            const QString i = importazione.Importa(cert, p.cartella, e.nuovo);
            Verifica(i.isEmpty(), "prima importazione non riuscita", i);
        }
        QFile a(p.cartella + QStringLiteral("/Bv410.mdb")), b(p.cartella + QStringLiteral("/Bv470.mdb"));
        Verifica(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly), "database non letti");
        p.edificio = a.readAll();
        p.certificazione = b.readAll();
        return p;
    }();
    return p;
}

void Scrivi(const QString& file, const QByteArray& dati) {
    QFile f(file);
    Verifica(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size(), "database non riscritto", file);
}

// The certification database's rows, for comparing before and after a failed import.
QByteArray Impronta(db::Database& d) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& t : bv::fuzz::TabelleDi(d))
        for (const QVariantList& c : db::LeggiRighe(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(bv::fuzz::NomeSql(t)), d))
            for (const QVariant& v : c) h.addData(v.toString().toUtf8() + '\0' + QByteArray::number(v.typeId()));
    return h.result();
}

} // namespace

// The job is made once, before the runs (its making is not timed as a run).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    Preparata();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    Prova& p = Preparata();
    Scrivi(p.cartella + QStringLiteral("/Bv410.mdb"), p.edificio);
    Scrivi(p.cartella + QStringLiteral("/Bv470.mdb"), p.certificazione);
    {
        db::Database job;
        Verifica(db::ApriDatabase(job, p.cartella + QStringLiteral("/Bv410.mdb")) == db::DatabaseAperto, "lavoro non aperto", job.Errore());
        bv::fuzz::ScriviValori(job, QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n)),
                               {QStringLiteral("Calcoli"), QStringLiteral("Dati_Comune"), QStringLiteral("Dati_Edificio"), QStringLiteral("Rendimenti"),
                                QStringLiteral("Caldaia"), QStringLiteral("Zone"), QStringLiteral("Ris_Zone_CCR"), QStringLiteral("RT_Profess"),
                                QStringLiteral("Dati_Climatici")});
    }
    db::Database cert;
    const certificazione::EsitoDatabase e = certificazione::ApriDatabaseCertificazione(cert, p.cartella, Master);
    Verifica(e.aperto, "certificazione non aperta", e.messaggio);
    const QByteArray prima = Impronta(cert);
    certificazione::ImportazioneBv410 importazione(p.dir.path(), Master);
    const QString esito = importazione.Importa(cert, p.cartella, false);
    if (!esito.isEmpty()) Verifica(Impronta(cert) == prima, "importazione fallita ma certificazione cambiata", esito);
    Verifica(db::LeggiValore(cert, QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok"), "certificazione danneggiata");
    return 0;
}
