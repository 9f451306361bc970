#pragma once
// The certification program's configuration: one record for the whole run, filled at start
// from the settings file it shares with the building program. The program reads the building
// program's sections "PERCORSI" and "Options" and never writes them; its own window settings
// live in the section "Options470", written at exit.

#include <QString>

namespace bv::certificazione {

// The settings file of the building program, read and written under the same name by both
// programs (a bare name: the settings folder of platform/ini resolves it).
inline QString FileIniCondiviso() { return QStringLiteral("Bv410.ini"); }

struct Configurazione {
    QString ProgramName = QStringLiteral("BV470");
    QString FileIni = FileIniCondiviso();
    QString ExeName = QStringLiteral("Bv470");
    QString FileHelp = QStringLiteral("Bv470.chm");
    QString Estensione = QStringLiteral("E01");
    QString DescrizioneJob = QStringLiteral("Certificazione energetica degli edifici");

    // Folders, each with a final '/'.
    QString PathInst;
    QString PathArchBV;  // maker archives: the configuration archive, the certificate templates
    QString PathArchUt;  // user archives: the user library of the professionals
    QString PathLavori;  // where the job choosers start
    QString PathHelp;
    QString PathMaster;  // the master of the certification database
    QString PathImage;

    QString StudioNome, StudioIndirizzo, StudioNumero;

    // Section "Options" (the building program's).
    QString AutoOpenWord = QStringLiteral("Y");
    QString Lingua = QStringLiteral("IT");
    QString Country = QStringLiteral("39");
    QString ListFullRow = QStringLiteral("Y");
    QString ListGridLines = QStringLiteral("Y");

    // Section "Options470": the job window's settings.
    QString ToolbarType = QStringLiteral("10");
    QString LeftBarType = QStringLiteral("0");
    QString LeftBarWidth = QStringLiteral("0");
    QString TreeType = QStringLiteral("1");
    QString TreeWidth = QStringLiteral("0");
    int WindowState = 3;     // 0 normal, 2 maximised; 3: none stored
    long MainHeight = 8580;  // last normal-state bounds, in twips
    long MainLeft = 0;
    long MainTop = 0;
    long MainWidth = 12000;

    // The job window opens maximised only for a stored 2; a stored 1 (minimised) or nothing
    // stored opens it in the normal state.
    bool ApriMassimizzata() const { return WindowState == 2; }
};

// The window state numbers of the settings.
enum StatoFinestra : int { FinestraNormale = 0, FinestraMinimizzata = 1, FinestraMassimizzata = 2, FinestraNonSalvata = 3 };

// A folder stored with the prefix "...\" (or ".../") lies in the install folder: the install
// folder takes the prefix's place. Any other path is answered as given.
QString AddInstDir(const QString& installazione, const QString& percorso);
// The reverse: a path inside the install folder is written with the prefix "...\".
QString DelInstDir(const QString& installazione, const QString& percorso);

// Fills the configuration for a program lying in cartellaProgramma, from the settings file
// cfg.FileIni: the folders and options of the building program, then this program's section;
// the application object of the run gets its folder of jobs and its install folder.
void InitProgramma(Configurazione& cfg, const QString& cartellaProgramma);

// The sections "PERCORSI" and "Options".
void LeggiFileINI(Configurazione& cfg, const QString& cartellaProgramma);
// The section "Options470".
void LeggiOpzioni470(Configurazione& cfg);

// Writes the section "Options470" (and only it); statoFinestra is the job window's state at
// exit (a minimised window is stored as normal). False when the settings file could not be
// written; it is then as it was.
bool SalvaOpzioni(Configurazione& cfg, int statoFinestra);

} // namespace bv::certificazione
