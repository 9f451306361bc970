/*
 * Gives frmSRTItem its typed fields. The constructor makes one ubvText per eligible column of the
 * source list, typed and sized by FieldTypeJob. ShowItem fills the fields from the selected row
 * when modifying and blanks them otherwise. AggiungiCampi writes each field into the RigaRelazione
 * according to its type. Each field's objectName holds its column key, which is what links these
 * three steps.
 */
#include "report/forms/frmSRTItem.h"

#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "platform/db/Campo.h"
#include "platform/db/Database.h"
#include "report/relazione/RigaRelazione.h"
#include "shell/clsBvMain.h"

#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

namespace bv {

int FieldTypeJob(db::Database* lavoro, const QString& tabella, const QString& campo, int& lunghezza) {
    // lunghezza is reset first so that every early return reports no declared size.
    lunghezza = 0;
    if (!lavoro) return campi::ubvText::Testo;
    const std::optional<db::TabellaInfo> t = lavoro->Tabella(tabella);
    if (!t) return campi::ubvText::Testo;
    const std::optional<db::CampoInfo> c = t->campo(campo);
    if (!c) return campi::ubvText::Testo;
    lunghezza = c->dimensione;
    switch (c->tipo) {
    // Boolean and binary columns are also edited as integers.
    case db::dbBoolean: case db::dbByte: case db::dbInteger: case db::dbLong: case db::dbBinary:
        return campi::ubvText::Intero;
    case db::dbCurrency: case db::dbSingle: case db::dbDouble:
        return campi::ubvText::Decimale;
    case db::dbDate:
        return campi::ubvText::Data;
    default:
        return campi::ubvText::Testo;
    }
}

QString NomeElementoRT(const QString& tabella) {
    static const QHash<QString, QString> nomi{
        {QStringLiteral("rt_camini"), QStringLiteral("condotto di evacuazione fumi")},
        {QStringLiteral("rt_pompe"), QStringLiteral("pompa")},
        {QStringLiteral("rt_ventilatori"), QStringLiteral("ventilatore")},
        {QStringLiteral("rt_ricambi"), QStringLiteral("ricambio d'aria")},
        {QStringLiteral("rt_portate"), QStringLiteral("portata d'aria di ricambio")}};
    // The key is lowercased, so "RT_Camini" matches "rt_camini". A table that is not listed gives
    // "".
    return nomi.value(tabella.toLower());
}

frmSRTItem::frmSRTItem(clsBvMain& app, const QString& tabella, ctrl::Lista* sorgente, QWidget* parent)
    : EditoreRigaRT(app, tabella, QStringLiteral("ID"), NomeElementoRT(tabella), sorgente, parent) {
    auto* f = new QFormLayout();
    Corpo()->addLayout(f);
    // Without a source list the form stays empty, and ShowItem and AggiungiCampi do nothing.
    if (!sorgente) return;
    for (int i = 0; i < sorgente->ContaColonne() && txtForm.size() < MassimoCampi; ++i) {
        const ctrl::Colonna& col = sorgente->InfoColonna(i);
        if (col.chiave.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 || col.chiave.startsWith(QLatin1Char('_')))
            continue;
        // The abbreviated quantity heading is spelled out in full.
        QString etichetta = col.titolo == QStringLiteral("Q.tà") ? QStringLiteral("Quantità") : col.titolo;
        const int n = static_cast<int>(txtForm.size());
        // The prefixes go by the count of fields already kept, not by column index, so skipped
        // columns do not shift them. On RT_Camini the fourth field opens the flue-pipe group and
        // the eighth opens the chimney group.
        if (tabella.compare(QLatin1String("RT_Camini"), Qt::CaseInsensitive) == 0) {
            if (n == 3) etichetta = QStringLiteral("CANALE DA FUMO - ") + etichetta;
            if (n == 7) etichetta = QStringLiteral("CAMINO - ") + etichetta;
        }
        auto* l = new QLabel(etichetta, this);
        auto* c = new campi::ubvText(this);
        c->setObjectName(col.chiave);
        int lunghezza = 0;
        const int tipo = FieldTypeJob(app.CurrJobConn(), tabella, col.chiave, lunghezza);
        c->setControltype(tipo);
        // A maximum length is set only on text fields whose column declares a size.
        if (tipo == campi::ubvText::Testo && lunghezza > 0) c->setMaxlength(lunghezza);
        f->addRow(l, c);
        lblForm.append(l);
        txtForm.append(c);
        connect(c, &campi::ubvText::Cambiato, this, [this] { Modificato(); });
    }
}

void frmSRTItem::ShowItem() {
    ctrl::Lista* s = Sorgente();
    const int riga = s ? s->ElementoSelezionato() : -1;
    for (campi::ubvText* c : std::as_const(txtForm)) {
        // A new row, or no selected row, blanks every field.
        if (OpType != OpModifica || riga < 0) {
            c->SetText(QString());
            continue;
        }
        const int col = s->IndiceColonna(c->objectName());
        // A column missing from the list gives a null value. A text field shows that as empty, and
        // non-text fields receive it through SetValue.
        const QVariant v = col >= 0 ? s->Valore(riga, col) : QVariant();
        if (c->controltype() == campi::ubvText::Testo) c->SetText(v.isNull() ? QString() : v.toString().trimmed());
        else c->SetValue(v);
    }
}

void frmSRTItem::AggiungiCampi(RigaRelazione& riga) {
    for (campi::ubvText* c : std::as_const(txtForm)) {
        switch (c->controltype()) {
        // Numbers go through InteroNoto and NumeroNoto, and dates through toDate. Every other type
        // is written as the field's text.
        case campi::ubvText::Intero: riga.ImpostaIntero(c->objectName(), db::InteroNoto(c->Value())); break;
        case campi::ubvText::Decimale: riga.ImpostaNumero(c->objectName(), db::NumeroNoto(c->Value())); break;
        case campi::ubvText::Data: riga.ImpostaData(c->objectName(), c->Value().toDate()); break;
        default: riga.ImpostaTesto(c->objectName(), c->Text()); break;
        }
    }
}

} // namespace bv
