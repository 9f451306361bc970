#pragma once
// The windows the later subsystems give the job window, by name, held by the application
// object. The job window is the meeting point of every subsystem, but the shell comes first
// in the order of building: the program fills the registry at start (src/app), tests fill
// what they need. A window left out answers as a module that is not installed does: the
// command says it is not available.

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace bv {

class clsBvDoc;
class ItemEditor;
namespace db {
class Recordset;
}

// The icon of a cell of the job window's lists and what it means (its tooltip); empty for a
// cell that shows no verdict.
struct IconaCellaElenco {
    QString Icona;
    QString Suggerimento;
};

struct RegistroProgramma {
    // Checks of a job being opened (its database brought to the current release, say);
    // one that answers false refuses the job.
    std::vector<std::function<bool(clsBvDoc&)>> ControlliApertura;
    // Editors of the job's elements by window name ("frmI21Str", "frmS21StrLav", ...). The
    // factory gets the command's parameter (the structure kind "M"/"P"/"S", or the command
    // key) and the owner window, and answers a new editor that the caller owns and shows with
    // FormModal, or null when the editor declines to open (a cancelled file choice, say).
    // A window with no factory is not part of this program: the command passes on.
    QHash<QString, std::function<ItemEditor*(const QString& parametro, QWidget* padre)>> Editori;
    // The regional verification window of a rule code (NormaL), or null.
    std::function<ItemEditor*(int normaL)> FinestraRegionale;
    // Windows by name ("frmS10DatiClima", "frmS10CatDpr412", "frmS00DefLoc", "frmS00Esposiz",
    // "frmS00Ric10339", "frmUStpOpac", "frmRT_311", "frmQDist", "Import" the import of the
    // graphical input, ...): each shows its window over the parent (modally unless the menu
    // says otherwise). A missing one is reported as a window not yet available.
    QHash<QString, std::function<void(QWidget* padre)>> Finestre;
    // Shows the window of that name, with its message when the program has none:
    // "Videata " + descrizione + ", non ancora abilitata!".
    void MostraFinestra(const QString& nome, const QString& descrizione, QWidget* padre) const;
    // The old-job browser: converts an old job into a new working copy. True when a job was
    // converted: origine gets the old job's name without folder, cartella the working
    // folder of the converted copy.
    std::function<bool(QWidget* padre, QString& origine, QString& cartella)> ApriVecchiLavori;
    // The verdict icon of a list cell from its row and column key (the hygrothermal check of
    // the structure lists, decided by the envelope); without it the lists show no verdict.
    std::function<IconaCellaElenco(const db::Recordset& riga, const QString& chiaveColonna)> IconaElenco;
    // Starts the calculation program on the open job with a function letter, for a window
    // that asks it; true when started.
    std::function<bool(const QString& funzione, QWidget* padre)> AvviaBv310;
};

} // namespace bv
