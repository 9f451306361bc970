#pragma once
// The form of one record of an archive: one edit field per shown field (those with a
// caption). Numbers are typed with a comma or a point; an empty field stores nothing.
// OK checks the typed values and hands them to the save function, which answers "" when
// the record was written or the reason it was not (shown, and the form stays open).

#include "platform/archivi/Archivi.h"

#include <QDialog>
#include <QList>
#include <QVariantList>

#include <functional>

class QLineEdit;

namespace bv::archivi {

class frmRecordArchivio : public QDialog {
    Q_OBJECT
public:
    using Salvataggio = std::function<QString(const QList<int>& campi, const QVariantList& valori)>;

    // valori: the record shown (field n at index n); fissi: field numbers shown but not
    // editable (the code, the group); solaLettura: nothing editable, no save.
    frmRecordArchivio(const Tracciato& tracciato, const QVariantList& valori, const QList<int>& fissi, bool solaLettura,
                      Salvataggio salva, QWidget* parent = nullptr);

    // The edit field of a field number (nullptr when not shown).
    QLineEdit* Campo(int numero) const;
    // Checks and saves; true when saved (the form then closes).
    bool Conferma();
    // Esc, "Annulla" and the close box ask before a typed field is lost.
    void reject() override;

private:
    Tracciato m_tracciato;
    QVariantList m_valori;
    QList<int> m_fissi;
    Salvataggio m_salva;
    QList<QPair<int, QLineEdit*>> m_campi;
};

} // namespace bv::archivi
