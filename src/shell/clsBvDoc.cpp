#include "shell/clsBvDoc.h"

#include "platform/db/FileDelMotore.h"
#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/ui/Ui.h"
#include "shell/DatiGenerali.h"
#include "shell/GestioneErrore.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace bv {

clsBvDoc::clsBvDoc() = default;
clsBvDoc::~clsBvDoc() = default;

void clsBvDoc::Start(EventiDocumento* eventi, clsBvMain* app, const QString& rootNode, const QString& sqlJob) {
    m_eventi = eventi ? eventi : &m_nessunEvento;
    m_app = app;
    RootNode = rootNode;
    m_sqlJob = sqlJob;
}

QString clsBvDoc::Caption() const {
    QString cartella, nome, estensione;
    files::DividiPercorso(NomeLavoro, cartella, nome, estensione);
    return nome;
}

QString clsBvDoc::PercorsoDocumenti(const QString& cartellaLavori) const {
    return PercorsoDocumentiLavoro(NomeLavoro, cartellaLavori, Caption());
}

void clsBvDoc::SetUsrNome(const QVariant& valore) {
    const QString testo = valore.isNull() ? QString() : valore.toString();
    m_usrNome = testo.trimmed().isEmpty() && m_app ? m_app->StudioNome : testo;
}

void clsBvDoc::SetUsrInd(const QVariant& valore) {
    const QString testo = valore.isNull() ? QString() : valore.toString();
    m_usrInd = testo.trimmed().isEmpty() && m_app ? m_app->StudioIndirizzo : testo;
}

int clsBvDoc::Exec(const db::Istruzione& sql, int righeAttese) {
    if (!Conn()) {
        m_errMsg = QStringLiteral("Nessun lavoro aperto");
        return 1;
    }
    m_errMsg = db::EseguiComando(*m_conn, sql, righeAttese);
    return m_errMsg.isEmpty() ? 0 : 1;
}

db::Database* clsBvDoc::JobConn(int indice) {
    db::Database* esterna = nullptr;
    m_eventi->ExternalConn(indice, esterna);
    return esterna;
}

QVariant clsBvDoc::JobData(const QString& campo) const {
    if (!m_datiGenerali.Aperto() || m_datiGenerali.Eof()) throw ErroreRun(err::NessunRecordCorrente, QStringLiteral("Nessun record corrente."));
    const int indice = m_datiGenerali.IndiceCampo(campo);
    if (indice < 0) throw ErroreRun(db::err::ElementoNonTrovato, QStringLiteral("Elemento non trovato: ") + campo);
    const QVariant valore = m_datiGenerali.Valore(indice);
    if (!valore.isNull()) return valore;
    const int tipo = m_datiGenerali.Campo(indice).tipo;
    if (tipo == db::dbText || tipo == db::dbMemo) return QString();
    return 0;
}

namespace {

// A stored number: Null, a text that is not a number and a non-finite value are missing.
std::optional<double> numeroMemorizzato(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double x = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok && std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

// A number of a general-data record (an open recordset on its row): the one place that
// decides what is missing in it.
std::optional<double> numeroRecord(const db::Recordset& record, const QString& campo) {
    if (!record.Aperto() || record.Eof()) return std::nullopt;
    const int indice = record.IndiceCampo(campo);
    if (indice < 0) return std::nullopt;
    const std::optional<double> valore = numeroMemorizzato(record.Valore(indice));
    if (record.Campo(indice).nome.compare(QLatin1String("Temp_Out_Adottata"), Qt::CaseInsensitive) == 0) {
        const int progetto = record.IndiceCampo(QStringLiteral("Temp_Out_Prog"));
        return clsBvDoc::TempAdottataNota(valore, progetto >= 0 ? numeroMemorizzato(record.Valore(progetto)) : std::nullopt);
    }
    if (clsBvDoc::CampoEstivo(record.Campo(indice).nome)) {
        const auto altro = [&](const char* nome) {
            const int i = record.IndiceCampo(QString::fromLatin1(nome));
            return i >= 0 ? numeroMemorizzato(record.Valore(i)) : std::nullopt;
        };
        if (clsBvDoc::EstiviPredefinitiVecchi(altro("LocRifEstivo"), altro("TEMP_OUT_BA"), altro("Umidita_Rel"),
                                              altro("Temp_Out_BU"), altro("Escurs_term_giorn")))
            return std::nullopt;
    }
    return valore;
}

} // namespace

std::optional<double> clsBvDoc::TempAdottataNota(std::optional<double> adottata, std::optional<double> progetto) {
    if (adottata && *adottata == 0 && !progetto) return std::nullopt;
    return adottata;
}

bool clsBvDoc::EstiviPredefinitiVecchi(std::optional<double> localitaEstiva, std::optional<double> bulboSecco,
                                       std::optional<double> umidita, std::optional<double> bulboUmido,
                                       std::optional<double> escursione) {
    if (localitaEstiva && *localitaEstiva != 0) return false;
    if (!bulboSecco || *bulboSecco != 0) return false;
    for (const std::optional<double>& v : {umidita, bulboUmido, escursione})
        if (v && *v != 0) return false;
    return true;
}

QString clsBvDoc::SqlEstiviPredefinitiVecchi() {
    return QStringLiteral("(COALESCE(LocRifEstivo, 0) = 0 AND TEMP_OUT_BA = 0 AND COALESCE(Umidita_Rel, 0) = 0 "
                          "AND COALESCE(Temp_Out_BU, 0) = 0 AND COALESCE(Escurs_term_giorn, 0) = 0)");
}

bool clsBvDoc::CampoEstivo(const QString& campo) {
    for (const char* nome : {"TEMP_OUT_BA", "Umidita_Rel", "Temp_Out_BU", "Escurs_term_giorn"})
        if (campo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return true;
    return false;
}

std::optional<double> clsBvDoc::JobNumero(const QString& campo) const { return numeroRecord(m_datiGenerali, campo); }

std::optional<double> clsBvDoc::JobNumero(db::Database& lavoro, const QString& campo) {
    db::Recordset record;
    db::ApriRecordset(record, SqlDatiGenerali(), lavoro, db::dbOpenSnapshot);
    const std::optional<double> valore = numeroRecord(record, campo);
    db::ChiudiOggetto(record);
    return valore;
}

std::optional<double> NumeroLavoro(const clsBvDoc* doc, const QString& campo) {
    return doc ? doc->JobNumero(campo) : std::nullopt;
}

QVariant DatoLavoro(const clsBvDoc* doc, const QString& campo, const QVariant& predefinito) {
    if (!doc) return predefinito;
    try {
        return doc->JobData(campo);
    } catch (const ErroreRun&) {
        return predefinito;
    }
}

void clsBvDoc::LoadDB(const QString& sql) {
    if (!Conn()) return;
    // The record is read whole, so no statement stays open on the job database.
    db::ApriRecordset(m_datiGenerali, sql, *m_conn, db::dbOpenSnapshot);
}

void clsBvDoc::ChiudiConnessione() {
    db::ChiudiOggetto(m_datiGenerali);
    if (m_conn) db::ChiudiOggetto(*m_conn);
    m_conn.reset();
}

bool clsBvDoc::RiparaDatabase(const QString& percorso) {
    // A file the engine cannot open at all cannot be repaired here; an open one with
    // damaged pages is rebuilt from what can be read.
    db::Database prova;
    if (db::ApriDatabase(prova, percorso) != db::DatabaseAperto) return false;
    const QString copia = percorso + QStringLiteral(".riparato");
    QFile::remove(copia);
    const QString errore = db::EseguiComando(prova, db::Istruzione(QStringLiteral("VACUUM INTO ?"), {copia}), 0);
    db::ChiudiOggetto(prova);
    if (!errore.isEmpty()) return false;
    db::Database verifica;
    if (db::ApriDatabase(verifica, copia) != db::DatabaseAperto) return false;
    db::ChiudiOggetto(verifica);
    return files::SostituisciFileSicuro(copia, percorso) == 0 && QFile::remove(copia);
}

const QStringList& clsBvDoc::TabelleRigaUnica() {
    static const QStringList tabelle{QStringLiteral("Calcoli"), QStringLiteral("Dati_Comune"),
                                     QStringLiteral("Dati_Edificio"), QStringLiteral("Locali_Default")};
    return tabelle;
}

QString clsBvDoc::MessaggioRigheInEccesso() {
    return QStringLiteral("ATTENZIONE!\r\nI dati generali del lavoro (calcoli, comune, edificio, locali di default) "
                          "erano ripetuti più volte: è stata mantenuta la prima copia e le altre sono state "
                          "eliminate.\r\nSalvare il lavoro per conservare la correzione.");
}

bool clsBvDoc::RigheUniche() {
    QStringList eccesso;
    for (const QString& tabella : TabelleRigaUnica()) {
        if (!db::EsisteElemento(*m_conn, tabella)) continue;
        // A second row, found without counting them all.
        db::EsitoLettura esito;
        db::LeggiValore(*m_conn, QStringLiteral("SELECT 1 FROM ") + tabella + QStringLiteral(" LIMIT 1 OFFSET 1"), &esito);
        if (esito.stato == db::LetturaRiuscita) eccesso << tabella;
    }
    if (eccesso.isEmpty()) return false;
    db::Transazione t(*m_conn);
    QString errore = t.Attiva() ? QString() : t.Errore();
    for (const QString& tabella : eccesso) {
        if (!errore.isEmpty()) break;
        errore = db::EseguiComando(*m_conn,
                                   db::Istruzione(QStringLiteral("DELETE FROM ") + tabella +
                                                  QStringLiteral(" WHERE rowid NOT IN (SELECT rowid FROM ") + tabella +
                                                  QStringLiteral(" LIMIT 1)")),
                                   0);
    }
    if (errore.isEmpty()) errore = t.Conferma();
    else t.Annulla();
    if (!errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("ATTENZIONE!\r\nI dati generali del lavoro sono ripetuti più volte: si usa la "
                                     "prima copia.\r\n") + errore,
                      QLatin1Char('!'));
        return false;
    }
    ui::Messaggio(MessaggioRigheInEccesso(), QLatin1Char('!'));
    return true;
}

bool clsBvDoc::DatabaseDiWindows(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray inizio = f.read(19);
    return inizio.size() == 19 && inizio.startsWith(QByteArray("\x00\x01\x00\x00", 4)) &&
           (inizio.mid(4) == "Standard Jet DB" || inizio.mid(4) == "Standard ACE DB");
}

QString clsBvDoc::MessaggioDatabaseWindows(const QString& lavoro) {
    return QStringLiteral("Il lavoro\r\n") + lavoro +
           QStringLiteral("\r\nè stato salvato da un programma per Windows: il suo database (formato Jet) non può essere "
                          "aperto da questo programma.\r\nIl file del lavoro non è stato modificato.");
}

bool clsBvDoc::OpenDB(const std::shared_ptr<const db::Database::Catalogo>& catalogo) {
    const QString percorso = files::AggiungiBarra(NomeTemp) + QStringLiteral("Bv410.mdb");
    if (!files::EsisteFile(percorso)) {
        ui::Messaggio(QStringLiteral("File del Lavoro non presente\r") + percorso, QLatin1Char('x'));
        return false;
    }
    // Not a database of this program's engine: no repair is offered, it would change nothing.
    if (DatabaseDiWindows(percorso)) {
        ui::Messaggio(MessaggioDatabaseWindows(NomeLavoro.isEmpty() ? percorso : NomeLavoro), QLatin1Char('x'));
        return false;
    }
    auto conn = std::make_unique<db::Database>();
    while (db::ApriDatabase(*conn, percorso, false, QStringLiteral("Admin"), QString()) != db::DatabaseAperto) {
        if (ui::Domanda(QStringLiteral("Problemi in lettura lavoro,\r\nVuoi provare a recuperarlo ?"), ui::Pulsanti::SiNo,
                        QLatin1Char('?')) != ui::Si)
            return false;
        if (!RiparaDatabase(percorso)) {
            ui::Messaggio(QStringLiteral("Impossibile recuperare il lavoro:\r\n") + percorso, QLatin1Char('x'));
            return false;
        }
    }
    // Opened: a hot journal was rolled back by the opening; a journal still there that no
    // writer holds is a leftover of a killed program, which the engine ignores, and goes (of
    // the job database and of the others of the working copy, the certification's).
    db::RimuoviGiornaliInerti(NomeTemp);
    conn->AdottaCatalogo(catalogo);
    m_conn = std::move(conn);
    const bool rimosse = m_apertura && RigheUniche();

    // The program's opening checks (the job database brought to the current release): one
    // that answers false refuses the job, and nobody is told of it.
    if (m_app)
        for (const auto& controllo : m_app->Registro.ControlliApertura)
            if (!controllo(*this)) {
                ChiudiConnessione();
                return false;
            }
    // The copy as its job file holds it (opened, or saved and opened again), when a sibling
    // program works on it.
    if (m_copiaIntatta) {
        if (m_copiaIntatta->cartella == NomeTemp) m_copiaIntatta = StatoCopia::Leggi(NomeTemp, true);
        else m_copiaIntatta.reset();
    }
    MostraDatiGenerali();
    // A job whose repeated rows were removed at opening counts as changed.
    Update = rimosse;
    JobDataUpd = false;
    return true;
}

void clsBvDoc::MostraDatiGenerali() {
    if (!Conn()) return;
    PreparaDatiGenerali();
    LoadDB(m_sqlJob);
    // The window that shows the job, then the subsystems that follow it, are told.
    Comunica(Cambiamento::LavoroAperto);
}

void clsBvDoc::PreparaDatiGenerali() {
    AssicuraCapacitaTermica(*m_conn);
    if (m_app && m_app->conClima.Aperto()) FissaRegolaLocale(*m_conn, &m_app->conClima);
}

void clsBvDoc::FormActivate() {
    EseguiPasso(QStringLiteral("clsDoc.FormActivate"), [&] {
        if (m_navigazione) m_navigazione->InizializzaAlbero(*this);
    });
    bool aperto = false;
    m_apertura = true;
    EseguiPasso(QStringLiteral("clsDoc.FormActivate"), [&] { aperto = OpenDB(); });
    m_apertura = false;
    if (!aperto) return;
    EseguiPasso(QStringLiteral("clsDoc.FormActivate"), [&] {
        if (m_navigazione) m_navigazione->MostraRadice(*this);
    });
}

void clsBvDoc::PrimaDiUnModulo() {
    if (!Conn() || (m_copiaIntatta && m_copiaIntatta->cartella == NomeTemp)) return;
    m_copiaIntatta = StatoCopia::Leggi(NomeTemp, true);
}

void clsBvDoc::ModificheDeiModuli() {
    // A job already changed is saved whole; its copy is kept again once saved (OpenDB).
    if (!m_copiaIntatta || Update) return;
    if (m_copiaIntatta->cartella != NomeTemp) {
        m_copiaIntatta.reset();
        return;
    }
    const StatoCopia ora = StatoCopia::Leggi(NomeTemp, false);
    if (ora.file == m_copiaIntatta->file) return;
    const QByteArray contenuto = StatoCopia::Leggi(NomeTemp, true).contenuto;
    if (!contenuto.isEmpty() && contenuto == m_copiaIntatta->contenuto) {
        // Written again as it was: the files' times are those to compare next.
        m_copiaIntatta->file = ora.file;
        return;
    }
    Update = true;
    // The general-data record as the program left it (what the programs write there is none of
    // the tab's fields).
    if (Conn()) LoadDB(m_sqlJob);
}

void clsBvDoc::ScriviDerivati(const std::function<bool()>& scrivi) {
    // What a sibling program changed before counts first.
    ModificheDeiModuli();
    const bool intatto = !Update && !JobDataUpd;
    if (!scrivi() || !intatto) return;
    if (m_copiaIntatta && m_copiaIntatta->cartella == NomeTemp) m_copiaIntatta = StatoCopia::Leggi(NomeTemp, true);
}

bool clsBvDoc::ModificheDaSalvare() {
    ModificheDeiModuli();
    return Update || JobDataUpd;
}

bool clsBvDoc::VerificaSalvataggio() {
    ModificheDeiModuli();
    bool cancel = false;
    QString errore;
    if (JobDataUpd) {
        m_eventi->OnSave(cancel, errore);
        if (!cancel) {
            Update = true;
            JobDataUpd = false;
        }
    }
    ui::Messaggio(errore, QLatin1Char('x'));
    return !cancel;
}

EsitoLavoro clsBvDoc::SaveDoc(bool reopen, bool saveAs) {
    if (!VerificaSalvataggio()) return EsitoLavoro::NonFatto();
    EsitoLavoro esito = EsitoLavoro::Fatto();
    if (saveAs || Update) {
        // The save reads the job database and changes nothing in it: its schema, as read so
        // far, serves the reopening.
        const auto catalogo = m_conn ? m_conn->CatalogoLetto() : nullptr;
        ChiudiConnessione();
        esito = ScriviFile(saveAs || Nuovo);
        // The job database opened again, as at every opening, whatever the save did.
        if (reopen && !OpenDB(catalogo) && esito.riuscito) esito.riuscito = false;
    }
    if (!esito.riuscito) Update = true;
    if (!esito.riuscito || reopen) return esito;

    // Saved (or unchanged) and not reopened: the job is closed.
    ChiudiConnessione();
    if (m_app) {
        m_app->UccidiTemporaneo(NomeTemp);
        m_app->Docs.remove(NomeTemp);
    }
    LasciaAccesso();
    if (m_finestra) {
        m_finestra->MostraRiquadroLavoro(false);
        m_finestra->GestioneToolbar();
        if (m_app) m_finestra->ImpostaTitoloFinestra(m_app->ProgramName);
    }
    return esito;
}

EsitoLavoro clsBvDoc::Finish() {
    EsitoLavoro esito = EsitoLavoro::NonFatto();
    EseguiPasso(QStringLiteral("clsDoc.Finish"), [&] {
        if (ModificheDaSalvare()) {
            const ui::Risposta r = ui::Domanda(QStringLiteral("Lavoro : ") + Caption() +
                                                   QStringLiteral("\r\nSalvare le modifiche apportate ?"),
                                               ui::Pulsanti::SiNoAnnulla, QLatin1Char('i'));
            if (r == ui::Annulla) {
                esito = EsitoLavoro::NonFatto();
                return;
            }
            if (r == ui::No) {
                Update = false;
                JobDataUpd = false;
                m_copiaIntatta.reset();
            }
        }
        esito = SaveDoc(false, false);
        if (esito.riuscito) return;
        // The save failed with the job database closed: the job is shown again, still changed.
        FormActivate();
        Update = true;
    });
    return esito;
}

void clsBvDoc::DeleteList(const QString& sql, const QStringList& chiaviSelezionate) {
    if (!m_app) return;
    int conteggio = 0;
    const db::Istruzione elenco = m_app->ListDel(chiaviSelezionate, conteggio);
    if (elenco.Sql().isEmpty()) return;
    db::Istruzione istruzione(sql);
    istruzione.Aggiungi(elenco.Sql(), elenco.Valori());
    if (Exec(istruzione, conteggio) != 0) ui::Messaggio(QStringLiteral("Attenzione!\r\n") + m_errMsg, QLatin1Char('x'));
    RefreshGrid = true;
    Update = true;
}

void clsBvDoc::ParentExtract(const QString& nodo, QString& parent, QString& where) {
    const qsizetype barra = nodo.indexOf(QLatin1Char('\\'));
    if (barra >= 0) {
        parent = nodo.left(barra);
        where = nodo.mid(barra + 1);
        return;
    }
    const qsizetype maggiore = nodo.indexOf(QLatin1Char('>'));
    if (maggiore >= 0) {
        parent = nodo.mid(maggiore + 1);
        where = nodo.left(maggiore);
        return;
    }
    parent = nodo;
    where.clear();
}

void MostraEsito(const EsitoLavoro& esito) {
    if (!esito.messaggio.isEmpty()) ui::Messaggio(esito.messaggio, esito.icona);
}

void clsBvDoc::Comunica(CambiamentoLavoro cambiamento) {
    if (m_app) m_app->Cambiamenti.Comunica(cambiamento);
}

} // namespace bv
