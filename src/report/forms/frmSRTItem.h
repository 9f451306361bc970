#pragma once
// The editor of one row of the report lists RT_Camini, RT_Pompe, RT_Ventilatori, RT_Ricambi
// and RT_Portate: one label and one field per column of the list it was opened from (the key
// "ID" and the columns whose key begins with "_" excepted; at most ten), each field typed by
// the column's declared type in the job database, a column the table does not have being a
// text field.

#include "report/forms/EditoreRigaRT.h"

#include <QList>

class QLabel;

namespace bv {

namespace campi { class ubvText; }

// The field type of a column of a job table (ubvText control types: 0 integer, 1 decimal,
// 2 text, 3 date) and its declared size (0 when none); a missing table or column is text.
int FieldTypeJob(db::Database* lavoro, const QString& tabella, const QString& campo, int& lunghezza);

// The noun of a list table's rows ("" for a table without one).
QString NomeElementoRT(const QString& tabella);

class frmSRTItem : public EditoreRigaRT {
    Q_OBJECT
public:
    static constexpr int MassimoCampi = 10;
    frmSRTItem(clsBvMain& app, const QString& tabella, ctrl::Lista* sorgente, QWidget* parent = nullptr);
    void ShowItem() override;

    QList<QLabel*> lblForm;
    QList<campi::ubvText*> txtForm;  // their field names in objectName

protected:
    void AggiungiCampi(RigaRelazione& riga) override;
};

} // namespace bv
