#pragma once
// The document of the job open in the job window: the job database of the working copy,
// the general-data record every editor reads through JobData, the change flags, and the
// navigation of the job window (tree, list, grid and commands from the configuration
// archive). The document owns the job's life: it opens (ApriLavoro, NuovoLavoro, ApriCopia),
// saves (SaveDoc) and closes (Finish) the job itself, each answering what became of it with the
// message for the user (EsitoLavoro), and shows the job in the FinestraLavoro it is given. Every
// opening of the job database runs the same steps (OpenDB: the opening checks, then
// MostraDatiGenerali, which tells the job opened with LavoroAperto, which the window follows).
// Otherwise it speaks to its window through the events of EventiDocumento, a by-reference
// parameter carrying the answer (an event the window does not answer leaves the defaults).

#include "platform/db/Db.h"
#include "platform/files/UsoCondiviso.h"
#include "shell/CambiamentiLavoro.h"
#include "shell/StatoCopia.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <functional>
#include <optional>

namespace bv {

class clsBvDoc;
class clsBvMain;
class FinestraLavoro;
class ItemEditor;

class EventiDocumento {
public:
    virtual ~EventiDocumento() = default;
    virtual void ExternalConn(int /*indice*/, db::Database*& /*connessione*/) {}
    virtual void OnFunction(const QString& /*funzione*/) {}
    virtual void OnPreview(QString& /*chiaveNodo*/) {}
    virtual void OnSave(bool& /*cancel*/, QString& /*errMess*/) {}
    virtual void OnBarClick(const QString& /*chiave*/, bool /*principale*/) {}
    virtual void GetForm(QString& /*chiaveForm*/, ItemEditor*& /*form*/) {}
};

// What became of an operation on the job (open, new, save, save as, close): done or not, and
// what the user is to be told of it (nothing when empty), with the message's icon. The caller
// shows it (MostraEsito); the questions an operation asks are asked while it runs.
struct EsitoLavoro {
    bool riuscito = false;
    QString messaggio;
    QChar icona = QLatin1Char('x');

    explicit operator bool() const { return riuscito; }
    static EsitoLavoro Fatto() { return {true, {}, QLatin1Char('x')}; }
    static EsitoLavoro NonFatto(const QString& messaggio = {}, QChar icona = QLatin1Char('x')) {
        return {false, messaggio, icona};
    }
};
// Shows the outcome's message, when it has one.
void MostraEsito(const EsitoLavoro& esito);

// A field of the document's general-data record, or predefinito when there is no document, no
// general-data record or no such field (a window then shows the field empty).
QVariant DatoLavoro(const clsBvDoc* doc, const QString& campo, const QVariant& predefinito = {});
// A number of the document's general-data record as clsBvDoc::JobNumero reads it; missing when
// there is no document.
std::optional<double> NumeroLavoro(const clsBvDoc* doc, const QString& campo);

// The navigation part of the job window (tree, list, grid and commands), which the
// document drives when a job is bound.
class NavigazioneDocumento {
public:
    virtual ~NavigazioneDocumento() = default;
    // Builds the tree from the configuration archive, its root showing the job's caption.
    virtual void InizializzaAlbero(clsBvDoc& documento) = 0;
    // Shows the root node once the job database is open.
    virtual void MostraRadice(clsBvDoc& documento) = 0;
    // Shows one node (an empty key: the selected one again); answers the node's kind.
    virtual QString NodeAction(clsBvDoc& documento, const QString& nodo, const QString& padre) = 0;
};

class clsBvDoc {
public:
    // The general-data record: the join of the first row of each of the four single-row
    // tables (a job holding more rows in one of them still gives one record, at once).
    static QString SqlDatiGenerali() {
        return QStringLiteral("SELECT * FROM (SELECT * FROM Calcoli LIMIT 1) AS Calcoli,"
                              "(SELECT * FROM Dati_Comune LIMIT 1) AS Dati_Comune,"
                              "(SELECT * FROM Dati_Edificio LIMIT 1) AS Dati_Edificio,"
                              "(SELECT * FROM Locali_Default LIMIT 1) AS Locali_Default");
    }
    // The tables of the job that hold one row.
    static const QStringList& TabelleRigaUnica();
    // The message shown when a job opened held more than one row in some of them.
    static QString MessaggioRigheInEccesso();
    // A job database written by the Windows programs (a Jet or ACE file, told by its first
    // bytes) is not opened: this message says so, naming the job.
    static bool DatabaseDiWindows(const QString& percorso);
    static QString MessaggioDatabaseWindows(const QString& lavoro);

    clsBvDoc();
    ~clsBvDoc();

    // Binds the document to its window (events), the application object and the root key.
    void Start(EventiDocumento* eventi, clsBvMain* app, const QString& rootNode, const QString& sqlJob);
    // Tells the subsystems that follow the job what changed in it (nobody when the document
    // is bound to no application object).
    void Comunica(CambiamentoLavoro cambiamento);
    void Comunica(Cambiamento tipo) { Comunica(CambiamentoLavoro{tipo, *this}); }

    // ---- Properties ----------------------------------------------------------------------
    // The job file name without folder and extension: the job's name ("Lavoro 1" for the
    // first job never saved), the one its window, its documents and its exported files carry.
    QString Caption() const;
    // Where the documents made from the job are proposed: the job file's path, or, for a job
    // never saved, its name in the jobs folder given.
    QString PercorsoDocumenti(const QString& cartellaLavori) const;
    db::Database* Conn() const { return m_conn && m_conn->Aperto() ? m_conn.get() : nullptr; }
    QString NomeLavoro;
    QString NomeTemp;
    bool Nuovo = false;
    // The job file is open read-only: another program holds it (the user chose to read it), or
    // the file, its folder or its medium cannot be written. Its save asks for another name;
    // the same name is written only once the file may be and nobody holds it any more.
    bool SolaLettura = false;
    bool Update = false;
    bool JobDataUpd = false;
    bool RefreshGrid = false;
    QString RootNode = QStringLiteral("-Root");
    int UserLevel = 0;
    const QString& ErrMsg() const { return m_errMsg; }

    // Studio name and address stored in the job; a blank value stores the application's.
    QString UsrNome() const { return m_usrNome; }
    void SetUsrNome(const QVariant& valore);
    QString UsrInd() const { return m_usrInd; }
    void SetUsrInd(const QVariant& valore);

    // ---- Job database ----------------------------------------------------------------------
    // Runs an action statement expecting that many affected rows (0 any); 0 on success,
    // 1 on failure with the error text in ErrMsg.
    int Exec(const db::Istruzione& sql, int righeAttese);
    // No index: the job database; otherwise the connection the window answers.
    db::Database* JobConn() const { return Conn(); }
    db::Database* JobConn(int indice);
    // A field of the general-data record; Null reads "" for text fields and 0 for others.
    // A field of two joined tables is named with its table ("Locali_Default.CapTareica").
    // Switches and codes are read here; a measured or computed number that may be missing
    // (a temperature, the degree days, a coefficient) is read through JobNumero.
    QVariant JobData(const QString& campo) const;
    // A number of the general-data record as the job holds it: missing (never 0) when the
    // field is Null, not a number, not finite, or not in the record, or when there is no
    // record; the adopted outside temperature as TempAdottataNota reads it.
    std::optional<double> JobNumero(const QString& campo) const;
    // The same number read from a job database that no document holds open: the record is
    // read from it (SqlDatiGenerali) at each call.
    static std::optional<double> JobNumero(db::Database& lavoro, const QString& campo);
    // The adopted outside temperature (Temp_Out_Adottata, °C) as known. It is the site's design
    // temperature (Temp_Out_Prog) corrected by the variation (Var_Temp_x_Sit_Amb); its column
    // defaults to 0, which the job master holds before any municipality is chosen, and the
    // climate window keeps the adopted value as it was while the site has no design
    // temperature. So a 0 held while the design temperature is missing was never adopted and
    // is missing; any other value (typed in the general-data tab) stays.
    static std::optional<double> TempAdottataNota(std::optional<double> adottata, std::optional<double> progetto);
    // The summer design values of the site (TEMP_OUT_BA, Umidita_Rel, Temp_Out_BU,
    // Escurs_term_giorn) are the old jobs' defaults, never given: their columns defaulted to 0,
    // so a job that has no summer locality (LocRifEstivo missing or 0) and holds a dry-bulb
    // temperature of 0 with every other summer value 0 or Null never had any, and reads them
    // as missing. A job with a summer locality, or any summer value other than 0, keeps what
    // it holds.
    static bool EstiviPredefinitiVecchi(std::optional<double> localitaEstiva, std::optional<double> bulboSecco,
                                        std::optional<double> umidita, std::optional<double> bulboUmido,
                                        std::optional<double> escursione);
    // The same as an SQL condition over the row of Dati_Comune (its columns unqualified).
    static QString SqlEstiviPredefinitiVecchi();
    // True for the names of the four summer design values (any letter case).
    static bool CampoEstivo(const QString& campo);
    void LoadDB(const QString& sql);

    // ---- Lifecycle ---------------------------------------------------------------------------
    // The job's life: open, new, save, save as and close, each answering what became of it
    // with the message for the user not yet shown (the questions are asked while it runs).
    // ApriLavoro: a job file (empty: the open dialog, when the settings allow it); NuovoLavoro:
    // a new job from the master. The job open before is closed first (Finish, asking to save),
    // the file unpacked into a new working copy, which ApriCopia opens in finestra.
    // A job file is marked open in this program while it is (files::BloccoFile). One another
    // program holds is named with its holder, and opened read-only when the user agrees (or not
    // at all); a file, folder or medium that cannot be written opens read-only and says so. The
    // file's fingerprint at the opening is kept (and in the working-copy register): a save that
    // finds the file changed since asks before writing over it.
    EsitoLavoro ApriLavoro(const QString& fileLavoro, FinestraLavoro& finestra);
    EsitoLavoro NuovoLavoro(FinestraLavoro& finestra);
    // Where a working copy comes from: a job file just unpacked, an interrupted job recovered
    // at start, an old job just converted.
    enum class Copia { DelFile, Recuperata, Convertita };
    // Opens the working copy cartella of the job file nomeLavoro: FormActivate, then the job
    // frame, the caption, the open and recent jobs of finestra. A recovered or converted copy
    // that does not open is the only copy of that work: it is set aside (clsBvMain::
    // AccantonaCopia), kept and named in the message, and no start offers it again.
    EsitoLavoro ApriCopia(const QString& nomeLavoro, const QString& cartella, FinestraLavoro& finestra, Copia copia);
    // Save (true, false), Save as (true, true), save and close (false, false): the general-data
    // tab written when changed (OnSave), the job database closed, the working copy packed into
    // the job file (its name asked with saveAs or for a new job), then with reopen the job
    // database opened again (OpenDB, whatever the save's outcome), without it the job closed
    // when saved. Done when the job file was written.
    EsitoLavoro SaveDoc(bool reopen, bool saveAs);
    // The user's "Salva": the job written and kept open; a job never saved asks its name even
    // when nothing has changed, so that the user who saves it finds a file.
    EsitoLavoro Salva() { return SaveDoc(true, Nuovo); }
    // Closes the job, asking to save when it changed: the working copy deleted, the window
    // without a job. Done when the job was closed; not done when it stays open (Cancel, or a
    // save that failed).
    EsitoLavoro Finish();

    // Every opening of the job database: the file opened (a damaged one repaired when the user
    // agrees), at the first opening of a working copy its repeated single rows removed, the
    // program's opening checks (the job database brought to the current release), then
    // MostraDatiGenerali. The save's reopen passes here too. False when the job did not open
    // (its database is closed again).
    // catalogo: what an earlier connection of the job database read of its schema (a reopening).
    bool OpenDB(const std::shared_ptr<const db::Database::Catalogo>& catalogo = nullptr);
    // Shows the job's general data again, as every opening of the job database does (and the
    // studio data): the default rooms get their standard heat capacity when they hold none, the
    // regional rule is one the province admits, the record is read and the job told opened
    // (LavoroAperto): the window shows it, the subsystems that follow the job take it.
    void MostraDatiGenerali();
    // Binds the working copy (NomeLavoro, NomeTemp and Nuovo set by the caller): the tree, the
    // job database (OpenDB), the tree's root.
    void FormActivate();
    // Closes the job database (before the job file is written or the copy deleted).
    void ChiudiConnessione();

    // Deletes the selected list rows: sql is a DELETE up to its key column; the keys go as an
    // IN list with bound values.
    void DeleteList(const QString& sql, const QStringList& chiaviSelezionate);
    int SaveColl(const QString&, const QString&, const QVariant&) { return 0; }

    // Shows a node of the navigation (no key: the selected node again, reloading its list).
    QString NodeAction(const QString& nodo = {}, const QString& padre = {}) {
        return m_navigazione ? m_navigazione->NodeAction(*this, nodo, padre) : QString();
    }

    // Splits a node key: "A\B" -> node A, qualifier B; "B>A" -> node A, qualifier B.
    static void ParentExtract(const QString& nodo, QString& parent, QString& where);

    // Asked before anything that leaves the current node or saves: writes the general-data
    // tab through OnSave when it changed. True when the caller may go on.
    bool VerificaSalvataggio();

    // Before a sibling program starts on the working copy: what the copy holds is kept (once per
    // copy, and again at each save), so that the job counts as changed only when a program
    // changes it (a print, a window closed without saving, the certification's import leave it
    // as it was).
    void PrimaDiUnModulo();
    // Writes, through scrivi (true when it wrote), rows the program derives from the job as it
    // stands without the user asking (the report's generators from the plant while none is
    // listed, the empty certifier row): a job that held no change holds none after them, since
    // the next opening derives them again; a job already changed stays so.
    void ScriviDerivati(const std::function<bool()>& scrivi);
    // True when the job holds changes to save: its own (Update, JobDataUpd), or what a sibling
    // program changed in the working copy since it was kept (the job is then marked changed and
    // its general-data record read again).
    bool ModificheDaSalvare();

    EventiDocumento* Eventi() const { return m_eventi; }
    void ImpostaNavigazione(NavigazioneDocumento* navigazione) { m_navigazione = navigazione; }

    // The job window's caption: the program, the job, and whether it is open read-only.
    QString TitoloFinestra() const;

private:
    // How a job file is opened: marked for this program, or read-only and why.
    struct Accesso {
        std::unique_ptr<files::BloccoFile> blocco;
        bool solaLettura = false;
        QString avviso; // told once the job is open
    };
    // How the job file may be opened (a question when another program holds it); false when the
    // user does not open it.
    bool PreparaAccesso(const QString& fileLavoro, Accesso& accesso, bool chiedi);
    // The job now open takes the access and the fingerprint of its file.
    void AdottaAccesso(Accesso accesso, const files::ImprontaFile& impronta, bool improntaNota);
    // The job is no longer bound to its file: its mark let go.
    void LasciaAccesso();
    // Why the file nome may not be written over ("" when it may): read-only file, folder or medium.
    QString Scrivibile(const QString& nome) const;
    // The same, and why it may not be taken for this program (another holds it); when it may, its
    // mark is taken into blocco (none where no mark can be made, or when this job holds it already).
    QString Riservabile(const QString& nome, std::unique_ptr<files::BloccoFile>& blocco);
    EsitoLavoro ApriFile(const QString& fileLavoro, FinestraLavoro& finestra, Accesso* accesso = nullptr);
    // Packs the working copy into the job file (asking its name with chiedi, or when the job
    // is new); the job database is closed.
    EsitoLavoro ScriviFile(bool chiedi);
    bool RiparaDatabase(const QString& percorso);
    // Keeps the first row of each single-row table that holds more (the rows after it were
    // never read) and tells the user once. True when rows were removed; when they cannot be,
    // the user is told and the job opens as it is, every reader taking the first row.
    bool RigheUniche();
    // What the job holds before its general data are read: the default rooms' heat capacity,
    // and a regional rule its province admits.
    void PreparaDatiGenerali();

    // Set while FormActivate opens a job (not when a save reopens it).
    bool m_apertura = false;
    // The working copy as last kept (PrimaDiUnModulo, OpenDB) once a sibling program was
    // started on it; a job without changes of its own is marked changed once the copy differs.
    void ModificheDeiModuli();
    std::optional<StatoCopia> m_copiaIntatta;
    // The mark of the job file open here (none: read-only, a new job, or no lock possible).
    std::unique_ptr<files::BloccoFile> m_blocco;
    // The job file as the working copy last agreed with it (opened or saved); not known for a
    // copy recovered without one.
    files::ImprontaFile m_impronta;
    bool m_improntaNota = false;
    // The window the job is shown in (set when a job is opened in it).
    FinestraLavoro* m_finestra = nullptr;

    EventiDocumento m_nessunEvento;
    EventiDocumento* m_eventi = &m_nessunEvento;
    clsBvMain* m_app = nullptr;
    NavigazioneDocumento* m_navigazione = nullptr;
    std::unique_ptr<db::Database> m_conn;
    db::Recordset m_datiGenerali;
    QString m_sqlJob = SqlDatiGenerali();
    QString m_errMsg;
    QString m_usrNome;
    QString m_usrInd;
};

} // namespace bv
