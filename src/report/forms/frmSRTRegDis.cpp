/*
 * Edits one RT_Dispositivi_Regolaz row keyed by Id: a whole number of devices and a free
 * description, with a button that picks text from the Lib_RT_Reg_Aut archive. ShowItem fills both
 * fields from the source list's selected row in modify mode, and AggiungiCampi puts them into the
 * row that the base writes.
 */
#include "report/forms/frmSRTRegDis.h"

#include "report/forms/frmSRTArch.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "report/relazione/RigaRelazione.h"
#include "report/forms/PaginaDati.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace bv {

frmSRTRegDis::frmSRTRegDis(clsBvMain& app, ctrl::Lista* sorgente, QWidget* parent)
    : EditoreRigaRT(app, QStringLiteral("RT_Dispositivi_Regolaz"), QStringLiteral("Id"),
                    QStringLiteral("dispositivo di regolazione"), sorgente, parent) {
    auto* f = new QFormLayout();
    Corpo()->addLayout(f);
    txtNumero = new campi::ubvText(this);
    txtNumero->setControltype(campi::ubvText::Intero);
    txtNumero->setFormato(QStringLiteral("0"));
    // A new row starts at 0, because ShowItem does not touch the fields outside modify mode.
    txtNumero->SetText(QStringLiteral("0"));
    f->addRow(QStringLiteral("N° apparecchi"), txtNumero);
    txtDescrizione = new QPlainTextEdit(this);
    txtDescrizione->setObjectName(QStringLiteral("Descrizione"));
    f->addRow(QStringLiteral("Descrizione sintetica dei dispositivi"), txtDescrizione);
    BottoneArchivio(app, f, txtDescrizione, QStringLiteral("Lib_RT_Reg_Aut"));
    connect(txtNumero, &campi::ubvText::Cambiato, this, [this] { Modificato(); });
    connect(txtDescrizione, &QPlainTextEdit::textChanged, this, [this] { Modificato(); });
}

void frmSRTRegDis::ShowItem() {
    if (OpType != OpModifica) return;
    txtNumero->SetValue(ValoreSorgente(QStringLiteral("Nr_apparecchi")));
    txtDescrizione->setPlainText(db::TestoCampo(ValoreSorgente(QStringLiteral("Descrizione"))));
}

void frmSRTRegDis::AggiungiCampi(RigaRelazione& riga) {
    // The names given here are the columns the values are written to; they must match the ones
    // ShowItem reads.
    riga.ImpostaIntero(QStringLiteral("Nr_apparecchi"), db::InteroNoto(txtNumero->Value()));
    riga.ImpostaTesto(QStringLiteral("Descrizione"), txtDescrizione->toPlainText());
}

} // namespace bv
