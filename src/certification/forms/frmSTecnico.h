#pragma once
// "Dati personali": one professional named on the certificates (a row of RT_Profess of one
// role): a designer or works director of a list of the job page (a new one, or the list's
// selected one), or the single builder, qualified technician or certifier. The button of the
// surname saves the person into, or takes one from, the archive of professionals of the user
// building library through the chooser "Archivio".

#include "certification/ProfessionistiCert.h"
#include "platform/controls/ItemEditor.h"
#include "platform/db/Database.h"

#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bv::ctrl {
class Lista;
}

namespace bv::certificazione {

class LavoroCertificazione;
class frmSArch;

class frmSTecnico : public ItemEditor {
    Q_OBJECT
public:
    // config: the configuration archive (the chooser's list layout); cartellaArchivi: the
    // user's archive folder, holding the user library.
    frmSTecnico(ContestoEditori& contesto, LavoroCertificazione& lavoro, db::Database& config, const QString& cartellaArchivi,
                QWidget* padre = nullptr);
    ~frmSTecnico() override;

    // The role edited, and the job page's list of a list role (null for a single role): sets
    // the word of the caption; the birth date shows for the qualified technician only.
    void ImpostaTable(const QString& ruolo, ctrl::Lista* lista = nullptr);
    const QString& Table() const { return m_ruolo; }

    // Sets the caption for the operation (OpType: 0 the single row, 1 new, 2 the list's
    // selected row) and shows the row.
    void OpenItem() override;
    void ShowItem() override;
    bool CheckItem() override { return false; }
    // Writes the person when changed; false (the window stays) for a duplicate person or a
    // failed write, whose message is shown.
    bool SaveItem() override;

    // The user library while an archive command has it open (null otherwise).
    db::Database* BVLibDB() { return m_libreria.Aperto() ? &m_libreria : nullptr; }
    // "Su archivio": stores the person in the archive (updated when the archive holds the
    // same first six fields, else added); the outcome is told.
    void ArchSave();
    // "Da archivio": lets the user choose a person of the archive (its duplicate rows removed
    // first); true when one was chosen, valori then holding its fields in field order. An
    // empty archive is told and nothing is shown.
    bool ArchMng(const QString& caption, QStringList& valori);
    // The archive command of the surname's button: "D" from the archive, "S" to it.
    void Archivio(const QString& lettera);

    // The archive pop-up of the surname's button: answers "D", "S" or "" (the job window gives
    // its own pop-up of list commands; tests replace it).
    std::function<QString()> MenuArchivio;

    // The fields (txtForm), by CampiPersona; LuogoN and CF are kept hidden.
    QLineEdit* txtForm[CampiPersona::Numero_campi] = {};
    QLabel* lblForm[CampiPersona::Numero_campi] = {};
    QPushButton* cmdArchivio = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    // The chooser while it is shown (for the tests).
    frmSArch* Scelta = nullptr;

private:
    bool ApriLibreria();
    QStringList Valori() const;
    void Riempi(const QStringList& valori);

    LavoroCertificazione& m_lavoro;
    db::Database& m_config;
    QString m_cartellaArchivi;
    db::Database m_libreria;
    QString m_ruolo;
    ctrl::Lista* m_lista = nullptr;
    qlonglong m_riga = 0;  // the row shown (0: none)
    bool m_riempiendo = false;
};

} // namespace bv::certificazione
