/*
 * Builds the 2007 Piemonte window's single special-use checkbox and keeps it in step with the zone
 * record's NL_Uso, then passes category, use and a temperature coefficient to the Piemonte rule
 * routines for the checks shown and the notes. ImpostaUso sets the box from the zone's category
 * and the stored use. A click, by the user or through ClickUso, writes NL_Uso back and reruns the
 * chosen intervention so that notes and required checks follow the new use. UsoDaSalvare returns 0
 * whenever the box is hidden.
 */
#include "verify/forms/frmS60NL_Piem.h"

#include "platform/db/Dati.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"
#include "verify/Prescrizioni.h"
#include "verify/ValoriVerifica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace bv {

frmS60NL_Piem::frmS60NL_Piem(clsBvMain& app, QWidget* parent) : FinestraPiemonte(app, false, parent) {
    chkUso = new QCheckBox(QStringLiteral("destinazione particolare ..."), this);
    chkUso->setObjectName(QStringLiteral("chkUso"));
    // Hidden until ImpostaUso finds a category that offers a special use.
    chkUso->hide();
    layoutProprio->addWidget(chkUso);
    connect(chkUso, &QCheckBox::clicked, this, &frmS60NL_Piem::uso_Click);
}

void frmS60NL_Piem::ImpostaUso() {
    const QString& cat = m_dati.CATEG_DPR412;
    // Only these two categories offer a use; any other hides and unticks the box, so the last line
    // writes 0, e.g. an "E.1" zone stored with NL_Uso 1 ends with NL_Uso 0.
    if (cat == QLatin1String("E.4 (2)") || cat == QLatin1String("E.5")) {
        chkUso->setText(cat == QLatin1String("E.5")
                            ? QStringLiteral("Edificio ad uso commerciale con chiusure trasparenti fronte strada")
                            : QStringLiteral("Luogo di culto"));
        chkUso->show();
        chkUso->setChecked(m_dati.NL_Uso != 0);
    } else {
        chkUso->hide();
        chkUso->setChecked(false);
    }
    m_dati.NL_Uso = chkUso->isChecked() ? 1 : 0;
}

// A hidden box saves 0 whatever its tick.
QVariant frmS60NL_Piem::UsoDaSalvare() const { return !chkUso->isHidden() && chkUso->isChecked() ? 1 : 0; }

void frmS60NL_Piem::ClickUso() {
    // setChecked does not emit clicked, so the flip is done here and uso_Click is called directly.
    chkUso->setChecked(!chkUso->isChecked());
    uso_Click();
}

void frmS60NL_Piem::uso_Click() {
    SetUpdated(true);
    m_dati.NL_Uso = chkUso->isChecked() ? 1 : 0;
    AggiornaFlag(2);
    // Notes and required checks follow the new use.
    if (cboInterv->currentIndex() >= 0) TipoIntervento(InterventoSelezionato());
}

void frmS60NL_Piem::Applicabilita(const QString& tipo, QString& mostrate, QString& spuntate) const {
    const ApplicabilitaPiem a = Piem_Applic(tipo, m_dati);
    mostrate = a.mostrate;
    spuntate = a.richieste;
}

QString frmS60NL_Piem::Note(const QString& tipo) const {
    const TabellaStringhe& t = m_app.Stringhe;
    // The coefficient of the notes from the two temperatures; "n.d." while either is missing.
    db::Database* lavoro = Lavoro();
    // Without a job database both temperatures stay empty and the coefficient reads "n.d.".
    const std::optional<double> interna = lavoro ? clsBvDoc::JobNumero(*lavoro, QStringLiteral("Temp_Int")) : std::nullopt;
    const std::optional<double> esterna = lavoro ? clsBvDoc::JobNumero(*lavoro, QStringLiteral("Temp_Out_Adottata")) : std::nullopt;
    const QString coeff = interna && esterna ? CoeffPiemonte(*interna, *esterna) : QStringLiteral("n.d.");
    const QString note =
        Piem_Prescrizioni(tipo, m_dati.CATEG_DPR412, m_dati.NL_Uso, coeff, QString::fromUtf8(PuntoElenco),
                          QStringLiteral("\r\n\r\n"),
                          [&t](int n) { return t.testo(n).value_or(QString()); });
    // Notes of only blanks count as none; then an "E.8" zone gets the fixed text and every other
    // category an empty string.
    if (!note.trimmed().isEmpty()) return ConIntestazione(note);
    if (m_dati.CATEG_DPR412 == QLatin1String("E.8"))
        return QStringLiteral("\r\nLa deliberazione del Consiglio Regionale non prevede alcuna verifica relativa ad edifici "
                              "di categoria E.8.\r\n\r\n Per questi casi occorre quindi riferirsi alla sola "
                              "regolamentazione nazionale.");
    return {};
}

} // namespace bv
