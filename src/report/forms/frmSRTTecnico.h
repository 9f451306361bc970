#pragma once
// "Dati personali": one professional of the technical report or of a regional certificate (a
// row of RT_Profess of one role), opened from a list of professionals for a new row or for the
// list's selected row. It offers the personal-data archive of the user library, computes the
// fiscal code from the personal data and warns when a typed code has a wrong check character.

#include "shell/forms/EditoreLavoro.h"

#include <QMap>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;

namespace bv {

namespace campi { class ubvText; }
namespace ctrl { class Lista; }

// The edit fields (txtForm), in the order of CampiProfessionista().
namespace CampiTecnico {
enum : int {
    Titolo = 0, Cognome = 1, Nome = 2, Albo = 3, Provincia = 4, Numero = 5, Indirizzo = 6, NumCiv = 7, Citta = 8,
    Cap = 9, Prov = 10, Tel = 11, Mail = 12, LuogoN = 13, DataN = 14, CF = 15,
};
}

// The noun of a role in the caption ("" for a role the editor does not know).
QString NomeRuolo(const QString& ruolo);
// A birth date typed in the user's short date format (or as dd/mm/yyyy); invalid when none.
QDate LeggiDataNascita(const QString& testo);

class frmSRTTecnico : public EditoreLavoro {
    Q_OBJECT
public:
    // lista: the list it was opened from (its selected row is the professional to change);
    // ruolo: the professional's role (TipoProf). Both are set before the window shows anything.
    frmSRTTecnico(clsBvMain& app, ctrl::Lista* lista, const QString& ruolo, QWidget* parent = nullptr);
    ~frmSRTTecnico() override;

    QString Table() const { return m_ruolo; }
    // Sets the caption by the operation type and shows the row.
    void OpenItem() override;
    // F1: the report window's help (at the page the editor was opened from).
    void Guida() override;
    void ShowItem() override;
    bool CheckItem() override { return false; }
    bool SaveItem() override;

    // The fiscal-code button.
    void CalcolaCodice();
    // The birthplace's municipality code looked up again from the field's text.
    void AggiornaLuogo();
    // The surname's archive commands: "D" from the archive, "S" to the archive.
    void Archivio(const QString& lettera);
    // Fills the fields in order from an archive row.
    void DaArchivio(const QVariantList& valori);

    QMap<int, campi::ubvText*> txtForm;
    campi::ubvText* txtCF = nullptr;  // hidden: the municipality code of the birthplace
    QGroupBox* fraSez[2] = {nullptr, nullptr};
    QLabel* lblFormato = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

private:
    QStringList valori() const;
    QStringList identita(const QStringList& v) const;
    qlonglong rigaSelezionata() const;

    ctrl::Lista* m_lista = nullptr;
    QString m_ruolo;
    QStringList m_identitaOriginale;
    bool m_riempiendo = false;
};

} // namespace bv
