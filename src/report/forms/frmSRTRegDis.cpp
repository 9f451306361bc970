#include "report/forms/frmSRTRegDis.h"

#include "report/forms/frmSRTArch.h"

#include "platform/campi/ubvText.h"
#include "platform/db/CostruttoreSql.h"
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
    txtDescrizione->setPlainText(TestoCampo(ValoreSorgente(QStringLiteral("Descrizione"))));
}

void frmSRTRegDis::AggiungiCampi(db::CostruttoreSql& b) {
    b.CampoSql(QStringLiteral("Nr_apparecchi"), txtNumero->Value(), db::vbInteger, true);
    b.CampoSql(QStringLiteral("Descrizione"), txtDescrizione->toPlainText(), db::vbString);
}

} // namespace bv
