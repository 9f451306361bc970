#include "certification/LavoroCertificazione.h"

#include "certification/CollegamentoBv410.h"
#include "certification/Combustibili470.h"
#include "certification/RigaComando.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"
#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/ui/Ui.h"

#include <QFileInfo>

#include <cmath>

namespace bv::certificazione {

namespace {

const QString kRigaNuova = QStringLiteral("\r\n");

bool Uguale(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Release 3 to 3.1: the professionals get their birthplace and tax code, empty. The fields,
// the emptying and the new release are saved together or not at all, so that a failure
// leaves a release-3 database that the next opening steps again.
QString VersDa30a31(db::Database& db) {
    db::Transazione t(db);
    if (!t.Attiva()) return t.Errore();
    QString errore = db::CreaCampo(db, QStringLiteral("RT_Profess"), QStringLiteral("LuogoN"), db::dbText, 255, QString());
    if (errore.isEmpty())
        errore = db::CreaCampo(db, QStringLiteral("RT_Profess"), QStringLiteral("CF"), db::dbText, 16, QString());
    if (errore.isEmpty()) errore = db::EseguiComando(db, QStringLiteral("UPDATE RT_Profess SET LuogoN='',CF=''"), 0);
    if (errore.isEmpty())
        errore = db::EseguiComando(db, db::Istruzione(QStringLiteral("UPDATE Versione SET Versione=?"), {kVersioneCorrente}), 1);
    if (!errore.isEmpty()) return errore;
    return t.Conferma();
}

// The tab of the job window chosen last (Lavoro.SelScheda) came at first in the building's
// certificate row, in the field that holds the requester's kinds (Certificato.SelRich), where
// each wrote over the other. A database without the field gets it, holding the choice that row
// kept, in one transaction; the row's field is left to the requester. "" when the field is
// there or was added, else the error.
QString CompletaSchedaLavoro(db::Database& db) {
    if (db.Campo(QStringLiteral("Lavoro"), QStringLiteral("SelScheda"))) return {};
    db::Transazione t(db);
    if (!t.Attiva()) return t.Errore();
    QString errore = db::CreaCampo(db, QStringLiteral("Lavoro"), QStringLiteral("SelScheda"), db::dbInteger);
    if (errore.isEmpty())
        errore = db::EseguiComando(db,
                                   QStringLiteral("UPDATE Lavoro SET SelScheda=(SELECT CASE WHEN SelRich IS NULL THEN NULL "
                                                  "WHEN SelRich>0 THEN 1 ELSE 0 END FROM Certificato WHERE IdZona=0)"),
                                   0);
    if (!errore.isEmpty()) return errore;
    return t.Conferma();
}

// The damage of a certification database the link would meet later, said at its opening: the
// single job row, one certificate row per zone, the fields of the fuel table, and a file the
// engine can write. "" when none, else the reason for the user (SpiegaArchivioCertificazione).
QString ControllaArchivio(db::Database& db) {
    db::EsitoLettura lettura;
    const double righe = db::LeggiNumero(db, QStringLiteral("SELECT COUNT(*) FROM Lavoro"), &lettura);
    if (!lettura.riuscita()) return SpiegaArchivioCertificazione(lettura.errore);
    if (righe < 1) return MsgArchivioCertificazioneDanneggiato(QStringLiteral("la tabella Lavoro non ha la riga del lavoro"));
    if (righe > 1)
        return MsgArchivioCertificazioneDanneggiato(QStringLiteral("la tabella Lavoro ha ") + QString::number(righe, 'f', 0) +
                                                    QStringLiteral(" righe invece di una"));
    QString errore;
    const std::vector<RigaDati> doppie = LeggiRigheDati(
        db, QStringLiteral("SELECT IdZona FROM Certificato GROUP BY IdZona HAVING COUNT(*)>1 ORDER BY IdZona"), errore);
    if (!errore.isEmpty()) return SpiegaArchivioCertificazione(errore);
    if (!doppie.empty()) {
        QStringList id;
        for (const RigaDati& r : doppie) id << db::TestoValore(r[QStringLiteral("IdZona")]);
        return MsgArchivioCertificazioneDanneggiato(QStringLiteral("la tabella Certificato ha più righe per la stessa zona (IdZona ") +
                                                    id.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    if (db.Tabella(QStringLiteral("Combustibili")))
        for (const char* campo : {"Codice", "Nome", "FattoreCO2", "Fonte"})
            if (!db.Campo(QStringLiteral("Combustibili"), QString::fromLatin1(campo)))
                return MsgArchivioCertificazioneDanneggiato(QStringLiteral("nella tabella Combustibili manca il campo ") +
                                                            QString::fromLatin1(campo));
    // A statement that changes nothing still needs a file the engine may write.
    errore = db::EseguiComando(db, QStringLiteral("UPDATE Versione SET Versione=Versione WHERE 0"), 0);
    return errore.isEmpty() ? QString() : SpiegaArchivioCertificazione(errore);
}

} // namespace

QString MsgArchivioCertificazioneDanneggiato(const QString& motivo) {
    return QStringLiteral("L'archivio della certificazione è danneggiato: ") + motivo + QLatin1Char('.') + kRigaNuova +
           QStringLiteral("Riaprire nel programma principale una copia di sicurezza del lavoro; in mancanza, spostare altrove il file: "
                          "al prossimo avvio la certificazione ne crea uno nuovo con i dati del lavoro, senza quelli inseriti nella "
                          "certificazione.");
}

QString SpiegaArchivioCertificazione(const QString& errore) {
    if (ArchivioSolaLettura(errore))
        return QStringLiteral("L'archivio della certificazione è di sola lettura: la certificazione non vi può salvare nulla.") + kRigaNuova +
               QStringLiteral("Togliere la sola lettura al file (e alla sua cartella) e avviare di nuovo la certificazione.");
    if (ArchivioInUso(errore))
        return QStringLiteral("L'archivio della certificazione è in uso da un altro programma: riprovare quando l'altro programma "
                              "l'ha liberato.");
    if (DiscoPienoArchivio(errore))
        return QStringLiteral("Il disco dell'archivio della certificazione è pieno: l'ultima operazione non è stata salvata, "
                              "nulla di quanto salvato prima è andato perso.") +
               kRigaNuova + QStringLiteral("Liberare spazio sul disco e riprovare.");
    const QString motivo = SpiegaErroreArchivio(errore);
    return MsgArchivioCertificazioneDanneggiato(motivo.startsWith(QLatin1String("l'archivio è danneggiato"))
                                                    ? QStringLiteral("il file non è un archivio leggibile")
                                                    : motivo);
}

QStringList TabelleCertificazione() {
    return {QStringLiteral("Versione"), QStringLiteral("Lavoro"), QStringLiteral("Certificato"), QStringLiteral("CertRaccom"),
            QStringLiteral("RT_Profess")};
}

QString NomeDatabase() { return QStringLiteral("Bv470.mdb"); }
QString NomeMaster() { return QStringLiteral("Bv470.mst"); }

QString MsgAperturaLavoro(const QString& percorsoDatabase) {
    return QStringLiteral("Problemi in apertura lavoro ") + kRigaNuova + percorsoDatabase;
}

QString MsgVersioneErrata(double versione) {
    return QStringLiteral("Versione DB del lavoro errata (") + QString::number(versione, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral(")");
}

QString VersioneLavoro(db::Database& db) {
    db::EsitoLettura esito;
    const QVariant valore = db::LeggiValore(db, QStringLiteral("SELECT Versione FROM Versione"), &esito);
    bool ok = false;
    double versione = valore.toDouble(&ok);
    if (!esito.riuscita() || valore.isNull() || !ok || !std::isfinite(versione)) return MsgLetturaVersione();
    if (Uguale(versione, kVersionePrecedente)) {
        const QString errore = VersDa30a31(db);
        if (!errore.isEmpty())
            return QStringLiteral("Problemi nell'aggiornamento dell'archivio della certificazione alla versione 3.1") + kRigaNuova +
                   db.Percorso() + kRigaNuova + SpiegaArchivioCertificazione(errore);
        versione = kVersioneCorrente;
    }
    if (Uguale(versione, kVersioneCorrente)) {
        if (const QString errore = CompletaSchedaLavoro(db); !errore.isEmpty())
            return QStringLiteral("Problemi nell'aggiornamento dell'archivio della certificazione") + kRigaNuova + db.Percorso() +
                   kRigaNuova + SpiegaArchivioCertificazione(errore);
        return {};
    }
    return MsgVersioneErrata(versione);
}

EsitoDatabase ApriDatabaseCertificazione(db::Database& db, const QString& cartellaLavoro, const QString& cartellaMaster) {
    db::ChiudiOggetto(db);
    EsitoDatabase esito;
    const QString percorso = files::AggiungiBarra(cartellaLavoro) + NomeDatabase();
    auto rifiuta = [&](const QString& motivo) {
        db::ChiudiOggetto(db);
        esito.aperto = false;
        esito.messaggio = MsgAperturaLavoro(percorso) + (motivo.isEmpty() ? QString() : kRigaNuova + motivo);
        return esito;
    };
    if (cartellaLavoro.trimmed().isEmpty() || !QFileInfo(cartellaLavoro).isDir())
        return rifiuta(QStringLiteral("La cartella del lavoro non esiste."));

    if (!QFileInfo::exists(percorso)) {
        const QString master = files::AggiungiBarra(cartellaMaster) + NomeMaster();
        if (!QFileInfo(master).isFile())
            return rifiuta(QStringLiteral("Manca il modello dell'archivio della certificazione:") + kRigaNuova + master);
        // The copy appears whole or not at all.
        if (const int errore = files::SostituisciFileSicuro(master, percorso); errore == err::DiscoPieno)
            return rifiuta(QStringLiteral("Impossibile creare l'archivio della certificazione: il disco è pieno.") + kRigaNuova +
                           QStringLiteral("Liberare spazio sul disco e riprovare."));
        else if (errore != 0)
            return rifiuta(QStringLiteral("Impossibile creare l'archivio della certificazione."));
        esito.nuovo = true;
    }

    // The database engine's own texts (in English) are not for the user: the reason is said in
    // the program's words.
    if (db::ApriDatabase(db, percorso, false, QStringLiteral("Admin")) != db::DatabaseAperto)
        return rifiuta(ArchivioInUso(db.Errore()) ? SpiegaArchivioCertificazione(db.Errore())
                                                  : MsgArchivioCertificazioneDanneggiato(QStringLiteral("il file non è un archivio leggibile")));
    // A damaged file is refused before anything is written into it.
    db::EsitoLettura lettura;
    const QString controllo = db::LeggiValore(db, QStringLiteral("PRAGMA quick_check"), &lettura).toString();
    if (!lettura.riuscita())
        return rifiuta(ArchivioInUso(lettura.errore) ? SpiegaArchivioCertificazione(lettura.errore)
                                                     : MsgArchivioCertificazioneDanneggiato(QStringLiteral("il file non è un archivio leggibile")));
    if (controllo != QLatin1String("ok"))
        return rifiuta(MsgArchivioCertificazioneDanneggiato(QStringLiteral("il controllo dell'archivio ha trovato pagine guaste")));
    for (const QString& tabella : TabelleCertificazione())
        if (!db.Tabella(tabella)) return rifiuta(MsgArchivioCertificazioneDanneggiato(QStringLiteral("manca la tabella ") + tabella));
    if (const QString motivo = ControllaArchivio(db); !motivo.isEmpty()) return rifiuta(motivo);

    const QString versione = VersioneLavoro(db);
    if (!versione.isEmpty()) {
        db::ChiudiOggetto(db);
        esito.messaggio = versione;
        return esito;
    }
    // The fuel table of an earlier release becomes the one this release ships.
    if (const QString errore = AggiornaCombustibili(db, cartellaMaster); !errore.isEmpty()) {
        db::ChiudiOggetto(db);
        esito.messaggio = QStringLiteral("Problemi nell'aggiornamento della tabella dei combustibili dell'archivio della certificazione") +
                          kRigaNuova + percorso + kRigaNuova + SpiegaArchivioCertificazione(errore);
        return esito;
    }
    esito.aperto = true;
    return esito;
}

void LavoroCertificazione::ImpostaNomeLavoro(const QString& segnaposto) {
    m_nomeLavoro = segnaposto;
    const QString fileLavoro = FileLavoroDellaCopia(segnaposto, m_cfg.Estensione);
    QString cartella, nome, estensione;
    if (!fileLavoro.isEmpty()) files::DividiPercorso(fileLavoro, cartella, nome, estensione);
    // A new job the building program has not saved yet is registered with the master it was
    // made from: it has no name or folder of its own yet.
    if (estensione.compare(m_cfg.Estensione, Qt::CaseInsensitive) != 0) cartella.clear(), nome.clear();
    m_pathOrig = cartella;
    m_nomeOrig = nome;
}

QString LavoroCertificazione::CartellaLavoro() const { return certificazione::CartellaLavoro(m_nomeLavoro); }

QString LavoroCertificazione::Titolo() const {
    const QString nome = m_nomeOrig.isEmpty() ? QStringLiteral("lavoro non ancora salvato") : m_nomeOrig;
    return m_cfg.ProgramName + QStringLiteral(" - [") + nome + QStringLiteral("]");
}

EsitoDatabase LavoroCertificazione::OpenJob() {
    CloseJob();
    LavoroModificato = false;
    EsitoDatabase esito = ApriDatabaseCertificazione(m_db, CartellaLavoro(), m_cfg.PathMaster);
    if (!esito.aperto) return esito;
    if (m_importazione) {
        const QString errore = m_importazione->Importa(m_db, CartellaLavoro(), esito.nuovo);
        if (!errore.isEmpty()) {
            CloseJob();
            esito.aperto = false;
            esito.messaggio = errore;
            return esito;
        }
    }
    PrimoSalvataggio = true;
    UserLevel = 0;
    return esito;
}

QString LavoroCertificazione::ScriviRitorno() {
    if (!LavoroModificato || !m_ritorno || !m_db.Aperto()) return {};
    return m_ritorno->Scrivi(m_db, CartellaLavoro());
}

void LavoroCertificazione::CloseJob() { db::ChiudiOggetto(m_db); }

int LavoroCertificazione::ExecBvJob(const db::Istruzione& sql, int righe) {
    if (!m_db.Aperto()) {
        m_errMsgConn = QStringLiteral("Nessun lavoro aperto");
        return 1;
    }
    m_errMsgConn = db::EseguiComando(m_db, sql, righe);
    return m_errMsgConn.isEmpty() ? 0 : 1;
}

bool LavoroCertificazione::EseguiSql(const db::Istruzione& sql, const QString& messaggio, int righe) {
    if (ExecBvJob(sql, righe) == 0) return false;
    ui::Messaggio(messaggio + kRigaNuova + m_errMsgConn, QLatin1Char('x'));
    return true;
}

} // namespace bv::certificazione
