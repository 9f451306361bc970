#pragma once
// The job-level page of the certificate in the job window: the documents to produce (the
// boxes chkTipoDoc, placed by the window in its title strip), the builder, the qualified
// technician with his role, the certifier with the kind of certifying body, the independence
// declaration and further information, and the four lists of the designers and works
// directors of insulation and plant. Every field is written the moment the user changes or
// leaves it; nothing waits for a later save.

#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace bv::db {
class Database;
}
namespace bv::ctrl {
class Lista;
}

namespace bv::certificazione {

class LavoroCertificazione;

class fraLavoroCert : public QWidget {
    Q_OBJECT
public:
    fraLavoroCert(LavoroCertificazione& lavoro, db::Database& config, QWidget* padre = nullptr);

    // Fills the page from the open job.
    void CaricaDatiLavoro();

    // Writes what is typed in the declaration, information and role boxes and not yet written
    // (they are written when left): the job window calls it before it closes. False when a
    // write failed (the user was told; the boxes keep the text).
    bool ScriviModifiche();

    // The professionals commands of list 1 to 4: "N" new, "M" modify, "E" delete.
    void LvwFunz(int indice, const QString& lettera);
    // The pop-up of the allowed letters among "NMEDS"; answers the letter chosen or "".
    QString ToolPopup(const QString& ammesse, bool selezione);
    // The one-line summary of the builder (0), the technician (1) or the certifier (2).
    QString GetAnagr(int indice) const;
    // Edits the builder, technician or certifier in the professional editor.
    void AnagFunzMain(int indice);

    // The professional editor (role, operation 1 new / 2 modify, the list it was opened from,
    // null for the single roles): answers true when it wrote. Without one the user is told
    // the window is not available.
    std::function<bool(const QString& ruolo, int operazione, ctrl::Lista* lista)> EditaProfessionista;
    // The choice in the pop-up menu (tests replace it): the menu entry indices 0, 1, 2, 4, 5
    // or -1 for none.
    std::function<int(const QList<int>& visibili, const QList<int>& abilitate)> SceltaMenu;

    QCheckBox* chkTipoDoc[3] = {};
    QMap<int, ctrl::Lista*> lvwForm;
    QMap<int, QPushButton*> cmdForm;
    QGroupBox* fraDoc[3] = {};
    QPlainTextEdit* txtAnagr[5] = {};  // 0 to 2 summaries (read only), 3 declaration, 4 information
    QLineEdit* txtRuolo = nullptr;     // box 5: the technician's role
    QPushButton* cmdIndirizzo[3] = {};
    QRadioButton* optForm[4] = {};

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void chkTipoDoc_Click();
    void RiempiProfessionisti(int indice);
    bool ScriviCampo(int campo, const QVariant& valore);
    void Abilita();

    LavoroCertificazione& m_lavoro;
    db::Database& m_config;
    bool m_carica = false;  // the page is being filled: nothing is written
    QString m_letti[6];     // the texts of the boxes 3 to 5 as last written
};

} // namespace bv::certificazione
