#pragma once
// Files and folders of the program.
//
// Working copies, placeholders, temporary reports and the working-copy register live in a
// private per-user folder (CartellaTemp, mode 0700), never in a shared temporary folder.
// Paths use the native separator '/'; a path written with '\' (as stored in old settings)
// is accepted wherever a path is read.
//
// Related headers: EliminaCartella.h (guarded recursive delete) and ScritturaSicura.h
// (files written beside their target and renamed over it only when complete).

#include <QByteArray>
#include <QString>

namespace bv::files {

// The programs' private temporary folder, with a final separator; created with mode 0700
// when missing. The same for every program of the family (the user's cache folder, "Bv410/tmp"),
// whatever the running program is called. The environment variable BV_TEMP_DIR, when set,
// names it (tests use it).
QString CartellaTemp();

// Reserves a new unique file name in CartellaTemp(): the name begins with the prefix and
// ends with ".tmp"; the file is created empty and exclusively, so the name is never one
// already in use. Nothing exists either under the same name without ".tmp", so that name is
// free for a working folder. Returns "" when no name could be reserved.
QString NomeTemporaneo(const QString& prefisso);
// The same, in the classic form: the reserved name goes to percorso; false (and percorso
// "") when no name could be reserved.
bool NomeTemporaneo(QString& percorso, const QString& prefisso);

// Marks a temporary file as owned by this process while the object lives (or until
// Lascia): a lock no other process can take while this one runs, and that ends with it,
// however it ends. Nothing happens when the file cannot be opened.
class PossessoFile {
public:
    PossessoFile() = default;
    ~PossessoFile() { Lascia(); }
    PossessoFile(PossessoFile&& altro) noexcept : m_fd(altro.m_fd) { altro.m_fd = -1; }
    PossessoFile& operator=(PossessoFile&& altro) noexcept {
        if (this != &altro) {
            Lascia();
            m_fd = altro.m_fd;
            altro.m_fd = -1;
        }
        return *this;
    }
    void Prendi(const QString& percorso);
    void Lascia();

private:
    int m_fd = -1;
};

// The lock of a file that one process at a time holds (the file is created when missing): taken
// while the object lives or until Lascia, and released by the system however the process
// ends, so a process that died leaves no lock behind. The file holds the lines a Qt lock file
// holds (process number, program name, host name), written without waiting for the disk, so
// that a program locking the same file with QLockFile finds a running owner as such and a dead
// one as gone; Lascia removes the file.
class BloccoEsclusivo {
public:
    BloccoEsclusivo() = default;
    ~BloccoEsclusivo() { Lascia(); }
    BloccoEsclusivo(const BloccoEsclusivo&) = delete;
    BloccoEsclusivo& operator=(const BloccoEsclusivo&) = delete;
    // True when this object holds the lock now; false when another process (or another
    // object of this one) holds it, or the file cannot be opened.
    bool Prendi(const QString& percorso);
    void Lascia();

private:
    int m_fd = -1;
    QByteArray m_percorso;
};

// Removes from the folder the files named prefisso + hexadecimal digits + ".tmp" that no
// running process owns (PossessoFile), with what such a file had beside it under the same
// name followed by ".tmp"; returns how many files were removed. The start-up of the programs
// uses it for the reports of a run that was killed.
int EliminaTemporaneiNonPosseduti(const QString& cartella, const QString& prefisso);

// The path with a final separator ('/' added unless it already ends with '/' or '\').
QString AggiungiBarra(const QString& percorso);

// 1-based position of the last separator ('/' or '\') in the path, 0 when there is none.
int PosUltimaBarra(const QString& percorso);

// Splits a path into its folder (with its final separator, "" when there is none), its file
// name without extension and its extension (without the point, "" when there is none).
// "C:\Lavori\Casa.E01" -> "C:\Lavori\", "Casa", "E01"; "/a/.profilo" -> "/a/", ".profilo", "".
// cartella + nome + ("." + estensione when not empty) gives the path back.
void DividiPercorso(const QString& percorso, QString& cartella, QString& nome, QString& estensione);

// True when a file (not a folder) exists at the path.
bool EsisteFile(const QString& percorso);

// True when a folder exists at the path (a link to a folder counts).
bool EsisteCartella(const QString& percorso);

// Deletes a file (not a folder); true when it was deleted or did not exist.
bool EliminaFile(const QString& percorso);

// A path written with '\' turned to the native form; others unchanged.
QString PercorsoNativo(const QString& percorso);

} // namespace bv::files
