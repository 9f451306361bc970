#pragma once
// What the shell asks of the subsystems built on it. The job window is the meeting point of
// every subsystem, but the shell comes first in the order of building: the program fills
// these services at start (src/app), tests fill what they need. A service left empty
// answers as a module that is not installed does: the command says it is not available.

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace bv {

class clsBvDoc;
class ItemEditor;

struct ServiziLavoro {
    // The job database upgrade at every opening; false refuses the job.
    std::function<bool(clsBvDoc&)> VersioneLavoro;
    // Missing material data of the layers: true lets the opening go on; false asks to show
    // the user's material archive and check again.
    std::function<bool(clsBvDoc&)> DatiStratiVer;
    std::function<void(QWidget*)> ArchivioMaterialiUtente;
    // The hygrothermal engine's monthly climate, and the recalculation of the whole job for
    // a new outside design temperature.
    std::function<void(clsBvDoc&)> VtiLoadClima;
    std::function<void(clsBvDoc&, float temperatura)> AggiornaVtiLavoro;
    // The same recalculation with its two switches: a also recomputes the windows' glazing,
    // b leaves bridges and windows alone; with either set the job's own temperature is used.
    std::function<void(clsBvDoc&, float temperatura, bool a, bool b)> AggiornaVtiLavoroOpzioni;
    // Irradiance of the sunniest month of the job's climate, W/m2.
    std::function<float(clsBvDoc&)> IrradMaxOrizzMese;
    std::function<bool(int norma, const QString& zona, float irraggiamento, const QString& trasmissione)> VerMassaRichiesta;
    // National U limits (W/m2K) of opaque structures and of windows (also applied to opaque
    // doors) by limit stage 0, 1, 2 (from 2006, 2008, 2010); 0 means no limit.
    std::function<float(const QString& zona, const QString& categoria, const QString& tipo, const QString& trasmissione,
                        int norma, int stadio)>
        DL192LimiteUOpache;
    std::function<float(const QString& zona, const QString& trasmissione, int stadio)> DL192LimiteUFinestre;
    // Windows of the general-data tab: climate, DPR 412 categories, default room data.
    std::function<void(QWidget*)> FinestraClima;
    std::function<void(QWidget*)> CategorieDpr412;
    std::function<void(QWidget*)> DefaultLocali;
    // The command dispatcher of the job window.
    std::function<void(const QString& funzione, QWidget* finestra)> EseguiFunzione;
    // Editors of the job's elements by window name ("frmI21Str", "frmS21StrLav", ...). The
    // factory gets the command's parameter (the structure kind "M"/"P"/"S", or the command
    // key) and the owner window, and answers a new editor that the caller owns and shows with
    // FormModal, or null when the editor declines to open (a cancelled file choice, say).
    // A window with no factory is not part of this program: the command passes on.
    QHash<QString, std::function<ItemEditor*(const QString& parametro, QWidget* padre)>> Editori;
    // The regional verification window of a rule code (NormaL), or null.
    std::function<ItemEditor*(int normaL)> FinestraRegionale;

    // Windows of the job window's menus that belong to later subsystems, by window name
    // ("frmUStpOpac", "frmRT_311", "frmQDist", "frmS00Esposiz", "frmS00Ric10339"): each
    // shows its window over the parent (modally unless the menu says otherwise). A missing
    // one is reported as a window not yet available.
    QHash<QString, std::function<void(QWidget* padre)>> Finestre;
    // The ground-floor check after structures were deleted; true when nothing was corrected.
    std::function<bool()> VerificaControterra;
    // Recomputes the shading of every shading object by the method now chosen (true: the
    // monthly method of UNI/TS 11300-1).
    std::function<void(bool metodo11300)> AggiornaOmbre;
    // The import of the graphical input into the job.
    std::function<void(QWidget* padre)> ImportaInputGrafico;
    // The old-job browser: converts an old job into a new working copy. True when a job was
    // converted: origine gets the old job's name without folder, cartella the working
    // folder of the converted copy.
    std::function<bool(QWidget* padre, QString& origine, QString& cartella)> ApriVecchiLavori;
};

ServiziLavoro& Servizi();

} // namespace bv
