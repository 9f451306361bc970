/*
 * Builds the 2009 Piemonte window's two special-use boxes and packs their ticks into NL_Uso as
 * bits, 1 for place of worship and 2 for street glazing. ImpostaUso offers box 0 only for "E.4
 * (2)"; ImpostaStrada offers box 1 only outside the "E.1" categories and only while check "34" is
 * enabled. SommaUso rebuilds NL_Uso from the ticks, and a hidden box is always unticked, so its
 * bit drops out. After each intervention, DopoIntervento recomputes NL_Abil from the grid before
 * box 1 is offered again.
 */
#include "verify/forms/frmS60NL_Piem10.h"

#include "shell/clsBvMain.h"
#include "verify/Prescrizioni.h"
#include "verify/forms/GrigliaVerificheRegionali.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace bv {

frmS60NL_Piem10::frmS60NL_Piem10(clsBvMain& app, QWidget* parent) : FinestraPiemonte(app, true, parent) {
    auto* riga = new QHBoxLayout;
    chkUso[0] = new QCheckBox(QStringLiteral("Luogo di culto"), this);
    chkUso[1] = new QCheckBox(QStringLiteral("Chiusure trasparenti fronte strada"), this);
    for (int i = 0; i < 2; ++i) {
        chkUso[static_cast<size_t>(i)]->setObjectName(QStringLiteral("chkUso%1").arg(i));
        chkUso[static_cast<size_t>(i)]->hide();
        riga->addWidget(chkUso[static_cast<size_t>(i)]);
        connect(chkUso[static_cast<size_t>(i)], &QCheckBox::clicked, this, &frmS60NL_Piem10::uso_Click);
    }
    riga->addStretch();
    layoutProprio->addLayout(riga);
}

void frmS60NL_Piem10::SommaUso() {
    // E.g. both boxes ticked give 3, glazing alone gives 2.
    m_dati.NL_Uso = (chkUso[0]->isChecked() ? 1 : 0) + (chkUso[1]->isChecked() ? 2 : 0);
}

void frmS60NL_Piem10::ImpostaStrada() {
    const bool offerta = !m_dati.CATEG_DPR412.startsWith(QLatin1String("E.1")) && m_dati.VerificaAbilitata(QStringLiteral("34"));
    chkUso[1]->setVisible(offerta);
    // Ticked only when offered and the record already has bit 2.
    chkUso[1]->setChecked(offerta && (m_dati.NL_Uso & 2) != 0);
}

void frmS60NL_Piem10::ImpostaUso() {
    const bool culto = m_dati.CATEG_DPR412 == QLatin1String("E.4 (2)");
    chkUso[0]->setVisible(culto);
    chkUso[0]->setChecked(culto && (m_dati.NL_Uso & 1) != 0);
    ImpostaStrada();
    // Summed after both boxes are set, so a zone with NL_Uso 3 whose category starts with "E.1"
    // hides both boxes and saves 0.
    SommaUso();
}

// Saved as summed; hidden boxes have already lost their bits.
QVariant frmS60NL_Piem10::UsoDaSalvare() const { return QVariant::fromValue<qint32>(m_dati.NL_Uso); }

void frmS60NL_Piem10::ClickUso(int indice) {
    QCheckBox* c = chkUso.at(static_cast<size_t>(indice));
    // at() throws for an index other than 0 or 1; setChecked does not emit clicked, hence the
    // direct uso_Click call.
    c->setChecked(!c->isChecked());
    uso_Click();
}

void frmS60NL_Piem10::uso_Click() {
    SetUpdated(true);
    SommaUso();
    AggiornaFlag(3);
    AggiornaFlag(4);
    if (cboInterv->currentIndex() >= 0) TipoIntervento(InterventoSelezionato());
}

void frmS60NL_Piem10::DopoIntervento(const QString&) {
    // The rows now required decide whether the street-glazing box is offered.
    m_dati.NL_Abil = MaskGrigliaVerifiche(*grdVerif, RighePiemonte09);
    // Must follow the NL_Abil update; if box 1 has just been hidden, SommaUso then clears bit 2.
    ImpostaStrada();
    SommaUso();
    AggiornaFlag(3);
    AggiornaFlag(4);
}

void frmS60NL_Piem10::Applicabilita(const QString& tipo, QString& mostrate, QString& spuntate) const {
    const ApplicabilitaPiem a = Piem_Applic09(tipo, m_dati);
    mostrate = a.mostrate;
    spuntate = a.richieste;
}

QString frmS60NL_Piem10::Note(const QString& tipo) const {
    const TabellaStringhe& t = m_app.Stringhe;
    // Here the notes depend on the intervention alone, not on the category or use.
    return ConIntestazione(Piem_Prescrizioni09(tipo, QString::fromUtf8(PuntoElenco), QStringLiteral("\r\n\r\n"),
                                               [&t](int n) { return t.testo(n).value_or(QString()); }));
}

} // namespace bv
