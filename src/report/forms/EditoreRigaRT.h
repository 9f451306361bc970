#pragma once
// The base of the small editors of a report list's row: a dialog with "&OK" (closes, saving
// a change; a refused save keeps it open) and "&Annulla" (closes and leaves the job as it
// was). It inserts a new row or updates the selected row of its source list by the key, in
// one statement that must touch exactly one row. A new row confirmed without any change
// writes nothing.

#include "shell/forms/EditoreLavoro.h"

#include <QVariant>

class QPushButton;
class QKeyEvent;
class QVBoxLayout;

namespace bv {

namespace ctrl { class Lista; }
class RigaRelazione;
namespace db { class Database; }

class EditoreRigaRT : public EditoreLavoro {
    Q_OBJECT
public:
    // tabella and its key field; nome the noun of the caption ("dispositivo di regolazione");
    // sorgente the list whose selected row the editor changes.
    EditoreRigaRT(clsBvMain& app, const QString& tabella, const QString& chiave, const QString& nome,
                  ctrl::Lista* sorgente, QWidget* parent = nullptr);

    void OpenItem() override;
    bool CheckItem() override { return false; }
    bool SaveItem() override;

    void Conferma();
    void Annulla();
    // F1 and "Help": the report window's help (at the page the editor was opened from).
    void Guida() override;

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    const QString Tabella;

protected:
    // The fields of the row, in order, set in the record that is written.
    virtual void AggiungiCampi(RigaRelazione& riga) = 0;
    // The selected row of the source list: its key, and the value of a column (by key).
    QString ChiaveSorgente() const;
    QVariant ValoreSorgente(const QString& colonna) const;
    QVBoxLayout* Corpo() const { return m_corpo; }
    ctrl::Lista* Sorgente() const { return m_sorgente; }
    void Modificato();
    // Esc is Annulla, unless the editor has the item toolbar (whose Cancel it then is).
    void keyPressEvent(QKeyEvent* evento) override;
    bool m_caricando = false;

private:
    QString m_chiave;
    QString m_nome;
    ctrl::Lista* m_sorgente;
    QVBoxLayout* m_corpo = nullptr;
};

} // namespace bv
