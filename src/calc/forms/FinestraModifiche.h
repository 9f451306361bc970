#pragma once
// A window of the calculation program that edits the job and writes it on "OK" only: "OK"
// (Enter) writes what was changed and closes, or stays open when the writing is refused (the
// window said why); "Annulla", Esc and the close box ask first when something was changed
// (ui::PuoUscire), else close at once.

#include "platform/ui/UscitaModifiche.h"

#include <QDialog>
#include <QString>

#include <functional>

class QBoxLayout;
class QPushButton;

namespace bv::db {
class Database;
}

namespace bv::calc {

// The value being typed in a cell of one of the window's grids (the editor holding the keyboard)
// given to its cell, and the editor closed, as when the user leaves the cell; nothing when no
// cell is being edited.
void PrendiCellaInCorso(QWidget* finestra);

// Ctrl+S in a window of this program that edits: writes what was changed and the window stays
// open (a value being typed in a grid's cell is taken first). salva shows its own refusals.
void SalvaConCtrlS(QDialog* finestra, const std::function<void()>& salva);

class FinestraModifiche : public QDialog {
    Q_OBJECT
public:
    // Writes what was changed; true when kept (false: the message was shown).
    virtual bool Salva() = 0;
    // True when something was changed since the job was read or last written.
    bool Modificato() const { return m_modificato; }

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    void accept() override;
    void reject() override;
    void done(int esito) override;

protected:
    // lavoro: the job database; oggetto: what the changes are to, as the question before
    // leaving names it ("alle zone").
    FinestraModifiche(db::Database& lavoro, const QString& oggetto, QWidget* genitore);
    // Adds "OK" and "&Annulla" at the end of the row of buttons (where Tab reaches them last).
    void AggiungiOkAnnulla(QBoxLayout* pulsanti);

    db::Database& m_db;
    bool m_modificato = false;

private:
    QString m_oggetto;
};

} // namespace bv::calc
