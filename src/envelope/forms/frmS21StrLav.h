#pragma once
// The structure import window: the structures of another job file, or the job's own floors
// (to become ceilings) or ceilings (to become floors), listed with check boxes; the layers of
// the item clicked are shown read-only below the list. OK copies the ticked structures with
// their layers into the open job (ImportaStrutture.h) and has every structure recomputed.

#include "envelope/ImportaStrutture.h"
#include "shell/forms/EditoreLavoro.h"

class QPushButton;

namespace bv {


namespace ctrl {
class Lista;
class ubvStrati;
} // namespace ctrl

class frmS21StrLav : public EditoreLavoro {
    Q_OBJECT
public:
    explicit frmS21StrLav(clsBvMain& app, QWidget* parent = nullptr);
    ~frmS21StrLav() override;

    // Asks for a job file and lists its structures from a temporary copy; false when the
    // choice was cancelled or the copy could not be made or read (told to the user), and the
    // window is then not to be shown.
    bool ApriAltroLavoro();
    // Lists the job's floors ("P") or ceilings ("S") not toward the ground; false without
    // an open job.
    bool ApriPavSof(const QString& tipo);
    // Copies the ticked structures; true when the copy was kept (the recalculation has then
    // run and the document is marked changed), false when it failed or was abandoned (the job
    // is left as it was).
    bool Importa();
    // Removes the temporary copy of another job (closing does it too).
    void RimuoviCopia();

    void OpenItem() override {}
    void ShowItem() override {}
    bool CheckItem() override { return false; }
    bool SaveItem() override { return true; }

    ctrl::Lista* lvwForm = nullptr;
    ctrl::ubvStrati* ctlStrati = nullptr;
    QPushButton* cmdSelTutto = nullptr;
    QPushButton* cmdDeselTutto = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    // The temporary folder of another job's copy ("" when none).
    QString CartellaTemporanea() const { return m_copia.Cartella(); }
    OrigineStrutture Origine() const { return m_origine; }

    // Shows the layers of the item in that row.
    void MostraStrati(int riga);
    void SelezionaTutto(bool spunta);
    void Conferma();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    bool CaricaLista(const db::Istruzione& sql, db::Database* database, const QString& procedura);

    CopiaAltroLavoro m_copia;
    db::Database* m_sorgente = nullptr;
    OrigineStrutture m_origine = OrigineStrutture::AltroLavoro;
};

// Registers the import window and the conductivity-increase dialog among the job's editors
// (app.Registro.Editori): "frmS21StrLav" with the command key as parameter ("OthWall" another
// job, "Ceiling" the ceilings into floors, "Floor" the floors into ceilings), answering null
// when the window declines to open; "frmS00MaggCond" with no parameter.
void CollegaImportaStrutture(clsBvMain& app);

} // namespace bv
