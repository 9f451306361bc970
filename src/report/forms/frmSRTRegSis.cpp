/*
 * Edits one RT_Sistemi_Regolaz row keyed by Id: the number of daily programming levels and four
 * memo fields. kMemo and kEtichette are parallel arrays, where index i gives the column and the
 * caption. The same index is used when the fields are built, in ShowItem and in AggiungiCampi, so
 * these three must keep the same order. ShowItem fills the fields only in modify mode, and
 * AggiungiCampi hands all five values to the row the base writes.
 */
#include "report/forms/frmSRTRegSis.h"

#include "report/forms/frmSRTArch.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "report/relazione/RigaRelazione.h"
#include "report/forms/PaginaDati.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace bv {

namespace {
// Column names of txtMemo 0..3, also used as their object names.
const char* const kMemo[4] = {"Marca_Modello_Cen_Cli", "Descrizione_Cen", "Marca_Modello_Org_Att", "Descrizione_Org"};
const char* const kEtichette[4] = {"CENTRALINA CLIMATICA - Marca/Modello", "Descrizione sintetica delle funzioni",
                                   "ORGANI DI ATTUAZIONE - Marca/Modello", "Descrizione sintetica delle funzioni"};
} // namespace

frmSRTRegSis::frmSRTRegSis(clsBvMain& app, ctrl::Lista* sorgente, QWidget* parent)
    : EditoreRigaRT(app, QStringLiteral("RT_Sistemi_Regolaz"), QStringLiteral("Id"), QStringLiteral("sistema di regolazione"),
                    sorgente, parent) {
    auto* f = new QFormLayout();
    Corpo()->addLayout(f);
    txtLivelli = new campi::ubvText(this);
    txtLivelli->setControltype(campi::ubvText::Intero);
    txtLivelli->setFormato(QStringLiteral("0"));
    // A new row starts with 0 levels, because ShowItem leaves new rows untouched.
    txtLivelli->SetText(QStringLiteral("0"));
    f->addRow(QStringLiteral("Livelli di programmazione (24h)"), txtLivelli);
    connect(txtLivelli, &campi::ubvText::Cambiato, this, [this] { Modificato(); });
    // Each description's archive button gets the same form layout right after that field's row is
    // added. Fields 0 and 2 (make and model) have no archive.
    for (int i = 0; i < 4; ++i) {
        txtMemo[i] = new QPlainTextEdit(this);
        txtMemo[i]->setObjectName(QString::fromLatin1(kMemo[i]));
        f->addRow(QString::fromUtf8(kEtichette[i]), txtMemo[i]);
        connect(txtMemo[i], &QPlainTextEdit::textChanged, this, [this] { Modificato(); });
        // The two descriptions have their text archives.
        if (i == 1) BottoneArchivio(app, f, txtMemo[i], QStringLiteral("LIB_RT_Cen_Cli"));
        if (i == 3) BottoneArchivio(app, f, txtMemo[i], QStringLiteral("LIB_RT_Org_Att"));
    }
}

void frmSRTRegSis::ShowItem() {
    if (OpType != OpModifica) return;
    txtLivelli->SetValue(ValoreSorgente(QStringLiteral("Nr_Liv_Prog")));
    // Each memo reads the column at its own index in kMemo.
    for (int i = 0; i < 4; ++i) txtMemo[i]->setPlainText(db::TestoCampo(ValoreSorgente(QString::fromLatin1(kMemo[i]))));
}

void frmSRTRegSis::AggiungiCampi(RigaRelazione& riga) {
    riga.ImpostaIntero(QStringLiteral("Nr_Liv_Prog"), db::InteroNoto(txtLivelli->Value()));
    // Writes the four memos to the same columns, in the same order, that ShowItem reads them from.
    for (int i = 0; i < 4; ++i) riga.ImpostaTesto(QString::fromLatin1(kMemo[i]), txtMemo[i]->toPlainText());
}

} // namespace bv
