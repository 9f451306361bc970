/*
 * A small dialog for the job's two conductivity increases, for insulating and non-insulating
 * materials, as whole percentages from 0 to 999. OK and Cancel buttons replace the hidden toolbar.
 * ShowItem reads the stored values from the document and remembers them. SaveItem writes to
 * Calcoli unless nothing differs, reloads the general data and tells the document that the
 * structures changed. Conferma only closes the window; Annulla and a plain Escape first clear the
 * changed mark.
 */
#include "envelope/forms/frmS00MaggCond.h"

#include "platform/ui/CursoreAttesa.h"
#include "platform/campi/ubvText.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

namespace {

// The whole percentage a field holds (an empty field is 0).
long Percentuale(const campi::ubvText* campo) { return static_cast<long>(ArrotondaPari(campo->Numero())); }

} // namespace

frmS00MaggCond::frmS00MaggCond(clsBvMain& app, QWidget* parent) : EditoreLavoro(app, parent) {
    setObjectName(QStringLiteral("frmS00MaggCond"));
    setWindowTitle(QStringLiteral("Maggiorazione conduttività materiali"));
    ArgomentoGuida = ArgomentoHelp(QStringLiteral("2"));
    tlbItem()->hide();
    auto* colonna = new QVBoxLayout(this);
    auto* griglia = new QGridLayout();
    // Pairs each member pointer with its label. The loop fills txtIsolanti and then
    // txtNonIsolanti, and riga picks each one's object name.
    const std::pair<campi::ubvText**, const char*> campi[] = {{&txtIsolanti, "Isolanti"}, {&txtNonIsolanti, "Non Isolanti"}};
    int riga = 0;
    for (const auto& [campo, titolo] : campi) {
        auto* t = new campi::ubvText(this);
        t->setObjectName(riga == 0 ? QStringLiteral("txtIsolanti") : QStringLiteral("txtNonIsolanti"));
        t->setControltype(campi::ubvText::Intero);
        t->setFormato(QStringLiteral("0"));
        t->setMaxlength(5);
        // Whole numbers up to 999, at most five characters.
        t->ImpostaLimiti(0, 999);
        griglia->addWidget(new QLabel(QString::fromUtf8(titolo), this), riga, 0);
        griglia->addWidget(t, riga, 1);
        griglia->addWidget(new QLabel(QStringLiteral("%"), this), riga, 2);
        connect(t, &campi::ubvText::Cambiato, this, [this] {
            if (!m_carica) SetUpdated(true);
        });
        *campo = t;
        ++riga;
    }
    colonna->addLayout(griglia);
    auto* pulsanti = new QHBoxLayout();
    pulsanti->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    for (QPushButton* b : {cmdOK, cmdAnnulla}) {
        // Auto-default is off on both buttons, so only OK answers Enter.
        b->setAutoDefault(false);
        pulsanti->addWidget(b);
    }
    // Enter in a field confirms the increases.
    cmdOK->setDefault(true);
    colonna->addLayout(pulsanti);
    connect(cmdOK, &QPushButton::clicked, this, &frmS00MaggCond::Conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmS00MaggCond::Annulla);
}

void frmS00MaggCond::OpenItem() { ShowItem(); }

void frmS00MaggCond::ShowItem() {
    m_carica = true;
    clsBvDoc* doc = m_app.CurrClsDoc();
    // Kept exactly as read, null included, for the comparison in SaveItem.
    m_isolanti = DatoLavoro(doc, QStringLiteral("Magg_Isolanti"));
    m_nonIsolanti = DatoLavoro(doc, QStringLiteral("Magg_NonIsolanti"));
    txtIsolanti->SetValue(m_isolanti);
    txtNonIsolanti->SetValue(m_nonIsolanti);
    const bool certif = DatoLavoro(doc, QStringLiteral("Certif")).toInt() != 0;
    const bool diagnosi = DatoLavoro(doc, QStringLiteral("Diagnosi")).toInt() != 0;
    // The background follows the job's mode; a certification job also locks both fields.
    const std::uint32_t colore = ColoreModalita(false, certif, diagnosi);
    for (campi::ubvText* t : {txtIsolanti, txtNonIsolanti}) {
        t->setLocked(certif);
        t->setBackcolor(colore);
    }
    m_carica = false;
    SetUpdated(false);
}

bool frmS00MaggCond::CheckItem() {
    return CampiFuoriLimiti({{txtIsolanti, QStringLiteral("Isolanti")}, {txtNonIsolanti, QStringLiteral("Non Isolanti")}});
}

bool frmS00MaggCond::SaveItem() {
    if (!Updated()) return true;
    // A true result from CheckItem means a field is out of range, so nothing is written.
    if (CheckItem()) return false;
    const long isolanti = Percentuale(txtIsolanti);
    const long nonIsolanti = Percentuale(txtNonIsolanti);
    // The values count as unchanged only when both stored values existed and are equal to the
    // fields. A null stored value is always written, even when the field shows 0.
    const bool invariati = !m_isolanti.isNull() && !m_nonIsolanti.isNull() && m_isolanti.toDouble() == isolanti &&
                           m_nonIsolanti.toDouble() == nonIsolanti;
    if (invariati) {
        SetUpdated(false);
        return true;
    }
    db::Database* lavoro = m_app.CurrJobConn();
    clsBvDoc* doc = m_app.CurrClsDoc();
    if (!lavoro || !doc) return false;
    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("Magg_Isolanti"), static_cast<qlonglong>(isolanti), db::vbInteger, true);
    b.CampoSql(QStringLiteral("Magg_NonIsolanti"), static_cast<qlonglong>(nonIsolanti), db::vbInteger);
    // A true result stops the save before the document is touched.
    if (m_app.CurrJobExec(b.SqlAggiornamento(*lavoro, QStringLiteral("Calcoli")), QStringLiteral("Errore scrittura dati lavoro."), 1))
        return false;
    doc->Update = true;
    // The general data are reloaded so the document holds the new percentages.
    doc->LoadDB(clsBvDoc::SqlDatiGenerali());
    doc->RefreshGrid = true;
    // Remembered, so the next save with the same values skips writing.
    m_isolanti = static_cast<qlonglong>(isolanti);
    m_nonIsolanti = static_cast<qlonglong>(nonIsolanti);
    {
        // The wait cursor lasts only for this block, around the notification.
        const ui::CursoreAttesa attesa;
        CambiamentoLavoro aumenti{Cambiamento::StruttureCambiate, *doc};
        aumenti.temperatura = NumeroLavoro(doc, QStringLiteral("Temp_Out_Adottata")); // missing while the job has none
        doc->Comunica(aumenti);
    }
    SetUpdated(false);
    return true;
}

void frmS00MaggCond::Conferma() { close(); }

// With the changed mark cleared, SaveItem returns at once without writing.
void frmS00MaggCond::Annulla() {
    SetUpdated(false);
    close();
}

void frmS00MaggCond::keyPressEvent(QKeyEvent* evento) {
    // Only a plain Escape cancels; every other key goes to the base class.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        evento->accept();
        Annulla();
        return;
    }
    EditoreLavoro::keyPressEvent(evento);
}

} // namespace bv
