#pragma once
// The command line of the certification program and the working copy it names.
//
// The building program starts this program with the path of the job's placeholder file: the
// empty file "E01<unique>.tmp" in the temporary folder that reserves the working folder of
// the same path without ".tmp", where the job database Bv410.mdb lies. "!" asks the user to
// choose a job; an empty command line ends the program.

#include <QString>
#include <QStringList>

namespace bv::certificazione {

struct RigaComando {
    enum Azione { Termina, ScegliLavoro, ApriLavoro };
    Azione azione = Termina;
    QString percorso; // the placeholder's path, for ApriLavoro
};

// The arguments joined by blanks, every double quote made a blank, trimmed.
RigaComando LeggiRigaComando(const QStringList& argomenti);

// A placeholder the program may work on: an existing file "<estensione>*.tmp" of the
// temporary folder whose working folder exists and holds the job database. "" when it is
// one, else the message for the user. The program writes only into that working folder.
QString VerificaSegnaposto(const QString& segnaposto, const QString& estensione);

// The working folder of a placeholder: its path less ".tmp".
QString CartellaLavoro(const QString& segnaposto);

// The working-copy register of the building program: "<estensione>.INI" in the temporary
// folder, section estensione, key the working folder's name, value the job file's path.
QString RegistroCopie(const QString& estensione);

// The job file whose working copy the placeholder reserves, from the register ("" when the
// register does not know it).
QString FileLavoroDellaCopia(const QString& segnaposto, const QString& estensione);

// The placeholder of the working copy that the building program has open for a job file
// chosen by the user ("" when that job is not open there). Only a registered working copy
// with its placeholder and its job database counts: the program never unpacks a job file of
// its own, since nothing would save what it wrote there.
QString CercaCopiaDelLavoro(const QString& fileLavoro, const QString& estensione);

// The job file the user chooses when the program is started to choose one ("!"): the open
// dialog on the job files, starting in the user's folder of jobs; "" when cancelled.
QString ScegliFileLavoro(const QString& cartellaLavori);

// Messages.
inline QString MsgLavoroNonValido() { return QStringLiteral("Lavoro non valido o inesistente."); }
inline QString MsgLavoroNonAperto() {
    return QStringLiteral("Il lavoro scelto non è aperto nel programma BV410.") + QStringLiteral("\r\n") +
           QStringLiteral("Aprire il lavoro con BV410 e avviare da lì la certificazione energetica.");
}

} // namespace bv::certificazione
