#pragma once
// The application object of the building program: folders, options, the main window's
// place and the recent jobs, read once from the settings file at start and written back
// at a normal end, after the options window and after the jobs folder was changed. It owns
// the program-wide state (the archives open for the whole run, the string table, the
// component archives, the registry of the later subsystems' windows, the changes of the
// open job told to them) and hands it to whoever needs it.

#include "platform/db/Db.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/ContestoEditori.h"
#include "shell/CambiamentiLavoro.h"
#include "shell/RegistroProgramma.h"
#include "shell/TabellaStringhe.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>


class QWidget;

namespace bv::files {
class BloccoEsclusivo;
} // namespace bv::files

namespace bv::archivi {
class BvArch20;
class ArchivioComponenti;
} // namespace bv::archivi

namespace bv {

class clsBvDoc;
struct DomandaVersione;

// What the document asks of the job window it shows its job in when it opens, saves and closes
// the job.
class FinestraLavoro {
public:
    virtual ~FinestraLavoro() = default;
    // Shows or hides the job frame (tree, list and tabs).
    virtual void MostraRiquadroLavoro(bool visibile) = 0;
    virtual void ImpostaTitoloFinestra(const QString& titolo) = 0;
    virtual void CursoreAttesa(bool attesa) = 0;
    // The recent-job entries of the File menu.
    virtual void MenuRecenti(const std::array<QString, 9>& recenti) = 0;
    virtual void GestioneToolbar() = 0;
    // Owner of dialogs (may be null).
    virtual QWidget* Finestra() = 0;
};

// State and place of the job window, in twips, as the window reports it when settings
// are written. stato: 0 normal, 1 minimised, 2 maximised.
struct StatoFinestraPrincipale {
    int stato = 0;
    long altezza = 0;
    long sinistra = 0;
    long alto = 0;
    long larghezza = 0;
};

class clsBvMain : public Applicazione, public ContestoEditori {
public:
    clsBvMain();
    ~clsBvMain() override;

    // Settings file and help file: the executable's name + ".ini" / ".chm", without folder.
    QString FileIni() const { return m_exeName + QStringLiteral(".ini"); }
    QString FileHelp = QStringLiteral("Bv410.chm");
    // Program code shown in captions and titles, and the job file extension.
    QString ProgramName = QStringLiteral("BV410");
    QString Estensione = QStringLiteral("E01");
    // The executable's name without extension.
    void ImpostaExeName(const QString& nome) { m_exeName = nome; FileHelp = nome + QStringLiteral(".chm"); }

    // The program's own folder (with a final separator): the default install folder.
    void ImpostaCartellaProgramma(const QString& cartella);
    const QString& CartellaProgramma() const { return m_cartellaProgramma; }

    // Folders, each with a final separator.
    QString PathInstall, PathArchBV, PathArchUS, PathLavori, PathHelp, PathMaster, PathImage;
    // The defaults of the two folders the user writes into: the user archives in the user's
    // data folder ($XDG_DATA_HOME/brenvalto/Archivi/) and the jobs in the user's documents
    // folder ("Lavori BV410"), never inside the install folder.
    static QString CartellaArchiviUtente();
    static QString CartellaLavoriUtente();

    // How long a save waits for another program that is committing into the job's database
    // before it asks the user whether to wait on (ms); once asked, each further try waits
    // six times as long.
    int AttesaScritturaMs = 5000;

    // Options, as texts unless the settings say otherwise.
    QString AutoOpenWord = QStringLiteral("Y");
    QString AutoOpenDlg = QStringLiteral("N");
    QString AutoRefresh = QStringLiteral("Y");
    QString StdOpenDlg = QStringLiteral("Y");
    QString Lingua = QStringLiteral("IT");
    QString Nazione = QStringLiteral("39");
    QString OpenLast = QStringLiteral("N");
    QString ToolbarType = QStringLiteral("10");
    QString LeftBarType = QStringLiteral("1");
    QString LeftBarWidth = QStringLiteral("2100");
    QString TreeType = QStringLiteral("1");
    QString TreeWidth = QStringLiteral("3300");
    long FunctHeight = 3300;
    QString ListFullRow = QStringLiteral("Y");
    QString ListGridLines = QStringLiteral("Y");
    int WindowState = 3; // 3: first start (never written)
    long MainHeight = 8580;
    long MainLeft = 0;
    long MainTop = 0;
    long MainWidth = 12000;

    // The nine recent jobs, most recent first.
    std::array<QString, 9> Recenti;

    // The user's studio (shown in the general data of new jobs, on the splash and in the about
    // box), typed in "Dati Studio" and kept in the settings; StudioLibero: a job may hold a
    // studio name and address of its own.
    QString StudioNome, StudioIndirizzo, StudioNumero;
    bool StudioLibero = false;
    struct DatiStudio {
        QString nome, indirizzo, numero;
        bool libero = false;
    };
    // The studio data of a settings file (both programs read them from the same file).
    static DatiStudio LeggiStudio(const QString& fileIni);
    // The program's description (application title, job-file filter of the dialogs).
    QString DescrizioneJob = QStringLiteral("Relazione tecnica e certificazione energetica");
    QString MenuBar = QStringLiteral("MenuBar");

    // ---- Job files and working copies ------------------------------------------------------
    // The job window (set with ImpostaLavoro), and the documents bound to a working copy keyed
    // by the working folder (never more than one).
    FinestraLavoro* Main = nullptr;
    QMap<QString, clsBvDoc*> Docs;
    // The job window and the document it shows: jobs are opened, restored and saved through
    // the document, and shown in the window. Both null: no job window.
    void ImpostaLavoro(FinestraLavoro* finestra, clsBvDoc* documento) {
        Main = finestra;
        m_documento = documento;
    }

    // A new job, and a job file (an empty path shows the open dialog), opened by the document
    // in the job window; what could not be done is told.
    void NuovoLavoro();
    void ApriLavoro(const QString& vstrDirLavoro);
    // Deletes a working folder, its placeholder and its register entry.
    void UccidiTemporaneo(const QString& vstrNomeLavoroTemp);
    // Offers to restore the working copies left by an abnormal end.
    void CheckTemp();
    // Sets aside a recovered or converted working copy that cannot be opened: its folder kept,
    // renamed "Non aperto - <job> - <folder>" beside the working copies (left under its own name
    // when it cannot be renamed), its placeholder and register entry removed, so that no start
    // offers it again. Answers the folder where it is kept, for the message.
    QString AccantonaCopia(const QString& cartella, const QString& nomeLavoro);
    // Binds the working copy that the old-job conversion has just made in cartellaLavoro.
    void CheckConv(const QString& vstrOrigine, const QString& cartellaLavoro);
    // The first non-empty recent job from index + 1 on ("" when none).
    QString CaricaRecenti(int indice) const;
    // The empty-job master.
    QString MasterLavoro() const { return PathMaster + m_exeName + QStringLiteral(".MST"); }
    // "Descrizione (*.E01)|*.E01".
    QString FiltroLavori() const;
    // What the document asks when it opens and saves its job. 0 when a job of that name (any
    // letter case) is open, -1 otherwise.
    int CercaLavoroAperto(const QString& nome) const;
    // Reserves a new working folder (its placeholder made): its path, without ".tmp".
    bool CreaTemporaneo(QString& percorso);
    // The working-copy register's entry of a working folder.
    void ScriviRegistro(const QString& cartella, const QString& valore);
    // Beside it, in a section of its own ("Impronte"), the fingerprint of the job file as the
    // working copy last agreed with it (files::ImprontaFile::Testo; "" removes it): a copy
    // recovered after an abnormal end knows whether its job file changed since.
    void ScriviImpronta(const QString& cartella, const QString& impronta);
    QString LeggiImpronta(const QString& cartella) const;
    // A job file on top of the recent jobs (a name without folder is not added).
    void AggiungiRecente(const QString& nome);
    // The name of the next new job of this run: "Lavoro 1.E01", "Lavoro 2.E01", ...
    QString NomeNuovoLavoro();

    // ---- Access to the open job ---------------------------------------------------------------
    clsBvDoc* CurrClsDoc() const;
    // The folder the open job is saved in; the user's folder of jobs for a job not saved yet
    // (its name has no folder) or when no job is open.
    QString CartellaLavoroAperto() const;
    db::Database* CurrJobConn() const;
    // Runs the statement on the job; on failure shows the description, the error and the
    // statement and answers true (note the sense: true = failure).
    bool CurrJobExec(const db::Istruzione& sql, const QString& vstrMsg, int lngNumRec);

    // Asks to delete the selected rows (their keys given) and answers " IN (?,...)" with the
    // keys bound; an empty statement when the user says No. rlngRecAff gets the number of keys.
    db::Istruzione ListDel(const QStringList& chiaviSelezionate, int& rlngRecAff);
    // Writes into conCfg the column rows of the grid definition vstrGrid from the fields of its
    // query run on conTmp (NewGrid in shell/ElenchiConfigurazione.h, shared with the
    // certification program).
    static void NewGrid(const QString& vstrGrid, db::Database& conTmp, db::Database& conCfg);
    // Gives the window and its controls the texts of Stringhe whose numbers they carry (see
    // TraduciControlli in shell/forms/TraduciControlli.h, where it is defined with the windows).
    void TraduciControlli(QWidget* finestra) const;

    // The configuration archive (read-only).
    db::Database Config;
    // The climate archive (read-only), the user building library and the user archive.
    db::Database conClima, conLib, conUsFile;
    // The numbered user texts in the chosen language.
    TabellaStringhe Stringhe;

    // The component archives (materials, structures, ...) of the run: the maker's copies in
    // the maker-archive folder, the user's in the user-archive folder. Made on first use from
    // the folders above; closed at the end of the program and by ChiudiArchiviComponenti
    // (which tests use after changing the folders).
    archivi::BvArch20& ArchiviComponenti();
    // Their manager: the records, the archive windows and the printed list.
    archivi::ArchivioComponenti& GestoreArchivi();
    void ChiudiArchiviComponenti();

    // What the later subsystems give the job window, and the changes of the open job told
    // to the subsystems that follow them.
    RegistroProgramma Registro;
    CambiamentiLavoro Cambiamenti;

    // The number the regional rules module reported at start (0 when missing or silent);
    // whoever reads it waits for the question started at start.
    int VersioneModulo();
    void ImpostaVersioneModulo(int versione) { m_versioneModulo = versione; }
    // The question to the module while it runs.
    DomandaVersione& DomandaModulo();

    // ---- Start and end of the run -------------------------------------------------------------
    // Refuses a second running instance: false when another one holds the lock.
    bool IstanzaUnica(const QString& nomeProgramma);
    // Work to do at every end of the program (the temporary report is deleted, for example).
    void AllaFine(std::function<void()> azione);
    // How the process ends (tests replace it with one that throws).
    std::function<void(int)> Terminazione;
    // Ends the program: normally (settings written, register tidied) or abnormally ("Chiusura
    // del programma", nothing written, working copies kept for recovery). Does not return.
    [[noreturn]] void FineProgramma(bool vblnFine);

    // ---- What the item editors ask (ContestoEditori) ---------------------------------------
    db::Database* DatabaseEditori() const override { return CurrJobConn(); }
    void AggiornaNodo() override;
    QString FileGuidaEditori() const override { return PathHelp + FileHelp; }
    QString CartellaIconeEditori() const override { return PathImage + QStringLiteral("16"); }

    // The job window answers here when the settings are written; without it the values
    // held above are written. ripristina brings a minimised window back to the normal state.
    std::function<StatoFinestraPrincipale()> StatoFinestra;
    std::function<void()> RipristinaFinestra;

    void LeggiFileINI();
    // With vblnFine the working-copy register is tidied: its empty entries go, and the
    // file too once no entry is left.
    void ScriviFileINI(bool vblnFine);
    // Lets the user choose the default jobs folder; a cancelled choice keeps the old one.
    void SetDefDir(QWidget* proprietario = nullptr);

    static QString AddInstDir(const QString& vstrInstal, const QString& vstrOrigin);
    static QString AbbreviaPercorso(const QString& installazione, const QString& percorso);
    static QString SostituisciPrefisso(const QString& testo, const QString& prefisso, const QString& sostituto);

    // The working-copy register: "E01.INI" in the program's temporary folder.
    QString RegistroCopie() const;

private:
    int m_contatoreNuovi = 0;
    clsBvDoc* m_documento = nullptr;
    QString m_exeName = QStringLiteral("Bv410");
    QString m_cartellaProgramma;
    int m_versioneModulo = 0;
    std::unique_ptr<archivi::BvArch20> m_archivi;
    std::unique_ptr<archivi::ArchivioComponenti> m_gestore;
    std::unique_ptr<files::BloccoEsclusivo> m_istanza;
    std::unique_ptr<DomandaVersione> m_domanda;
    std::vector<std::function<void()>> m_allaFine;
};

// The application object of the run. Throws when the program (or the test) made none.
clsBvMain& App();

} // namespace bv
