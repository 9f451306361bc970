/*
 * Builds and runs the editor for one recommendation row that carries a type (0 or 1) and a zone.
 * The constructor lays out the intervention, the payback time and three priority radio buttons,
 * and every edit calls Modificato. ShowItem clears the window, then in modify mode reads the row
 * by the source key and keeps that key in m_id. Raccomandazione combines the fields, the key, the
 * zone and the type into a record. SaveItem checks it with CheckItem, writes it, and keeps the key
 * the write leaves in it.
 */
#include "report/forms/frmSRTRaccom.h"

#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "platform/db/Campo.h"
#include "platform/ui/Ui.h"
#include "report/forms/frmRT_311.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bv {

// Any tipo other than 1 is stored as 0, so the record's type is always 0 or 1.
frmSRTRaccom::frmSRTRaccom(clsBvMain& app, ctrl::Lista* sorgente, int tipo, long idZona, QWidget* parent)
    : EditoreRigaRT(app, QStringLiteral("RT_Raccom"), QStringLiteral("ID"), QStringLiteral("raccomandazione"), sorgente, parent),
      m_tipo(tipo == 1 ? 1 : 0), m_idZona(idZona) {
    setObjectName(QStringLiteral("frmSRTRaccom"));
    setWindowTitle(QStringLiteral("Raccomandazione"));
    auto* f = new QFormLayout();
    Corpo()->addLayout(f);
    txtIntervento = new campi::ubvText(this);
    txtIntervento->setObjectName(QStringLiteral("txtForm0"));
    txtIntervento->setControltype(campi::ubvText::Testo);
    txtIntervento->setMaxlength(LunghezzaDescrRaccomandazione);
    // An intervention is a sentence: room for about 60 characters.
    txtIntervento->setMinimumWidth(fontMetrics().horizontalAdvance(QString(60, QLatin1Char('x'))));
    f->addRow(QStringLiteral("Intervento"), txtIntervento);
    txtTempo = new campi::ubvText(this);
    txtTempo->setObjectName(QStringLiteral("txtForm1"));
    txtTempo->setControltype(campi::ubvText::Decimale);
    txtTempo->setFormato(QStringLiteral("0.0"));
    f->addRow(QStringLiteral("Tempo di ritorno (anni)"), txtTempo);
    auto* priorita = new QGroupBox(QStringLiteral("Priorità"), this);
    auto* r = new QHBoxLayout(priorita);
    // The three buttons share one group box, so radio auto-exclusivity keeps only one checked.
    // Only the button that turns on calls Modificato, so each switch counts once.
    const char* const nomi[3] = {"ALTA", "MEDIA", "BASSA"};
    for (int i = 0; i < 3; ++i) {
        optForm[i] = new QRadioButton(QString::fromLatin1(nomi[i]), priorita);
        optForm[i]->setObjectName(QStringLiteral("optForm%1").arg(i));
        r->addWidget(optForm[i]);
        connect(optForm[i], &QRadioButton::toggled, this, [this](bool acceso) {
            if (acceso) Modificato();
        });
    }
    optForm[PrioritaAlta]->setChecked(true);
    f->addRow(priorita);
    connect(txtIntervento, &campi::ubvText::Cambiato, this, [this] { Modificato(); });
    connect(txtTempo, &campi::ubvText::Cambiato, this, [this] { Modificato(); });
}

void frmSRTRaccom::OpenItem() {
    EditoreRigaRT::OpenItem();
    if (OpType == OpNuovo) setWindowTitle(QStringLiteral("Inserimento nuova raccomandazione"));
    else if (OpType == OpModifica) setWindowTitle(QStringLiteral("Modifica raccomandazione"));
    else setWindowTitle(QStringLiteral("Raccomandazione"));
}

// Key and fields are reset first, so a new row or a failed read shows an empty form with high
// priority and no key left from an earlier row.
void frmSRTRaccom::ShowItem() {
    m_id.reset();
    txtIntervento->SetText(QString());
    txtTempo->SetValue(QVariant());
    optForm[PrioritaAlta]->setChecked(true);
    if (OpType != OpModifica) return;
    // The row of the selected key, as the job holds it (not the list's formatted texts).
    bool numero = false;
    const long long id = ChiaveSorgente().trimmed().toLongLong(&numero);
    db::Database* lavoro = m_app.CurrJobConn();
    // A key that is not a number, or no job, leaves m_id unset; in modify mode CheckItem then
    // refuses to save.
    if (!numero || !lavoro) return;
    QString errore;
    const std::optional<RaccomandazionePiem> r = LeggiRaccomandazionePiem(*lavoro, id, &errore);
    // A row that is absent with no error text is passed over silently; only a read error is
    // reported.
    if (!r) {
        if (!errore.isEmpty()) ui::Messaggio(QStringLiteral("Errore lettura dati.\r\n") + errore, QLatin1Char('x'));
        return;
    }
    m_id = r->id;
    txtIntervento->SetText(r->descrizione);
    txtTempo->SetValue(r->tempoRitorno ? QVariant(*r->tempoRitorno) : QVariant());
    // The stored priority indexes the button array directly, so LeggiRaccomandazionePiem must give
    // a value within 0..2.
    optForm[r->priorita]->setChecked(true);
}

RaccomandazionePiem frmSRTRaccom::Raccomandazione() const {
    RaccomandazionePiem r;
    r.id = m_id;
    r.idZona = m_idZona;
    r.tipo = m_tipo;
    r.descrizione = txtIntervento->Text();
    r.tempoRitorno = db::NumeroNoto(txtTempo->Value());
    // Medium and low are tested first, so whenever neither of them is checked the result is high.
    r.priorita = optForm[PrioritaMedia]->isChecked() ? PrioritaMedia : optForm[PrioritaBassa]->isChecked() ? PrioritaBassa : PrioritaAlta;
    return r;
}

// Returns true to stop the save. An empty payback time is allowed and is stored as unknown. Text
// that yields no number is refused, and so is any number below zero, such as -2.
bool frmSRTRaccom::CheckItem() {
    if (OpType == OpModifica && !m_id) {
        ui::Messaggio(QStringLiteral("Raccomandazione non trovata: nessun dato scritto."), QLatin1Char('!'));
        return true;
    }
    const std::optional<double> t = db::NumeroNoto(txtTempo->Value());
    if (!txtTempo->Text().trimmed().isEmpty() && !t) {
        ui::Messaggio(QStringLiteral("Il tempo di ritorno deve essere un numero di anni."), QLatin1Char('!'));
        return true;
    }
    if (t && *t < 0) {
        ui::Messaggio(QStringLiteral("Il tempo di ritorno non può essere negativo."), QLatin1Char('!'));
        return true;
    }
    return false;
}

bool frmSRTRaccom::SaveItem() {
    if (!Updated()) return true;
    if (CheckItem()) return false;
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return false;
    RaccomandazionePiem r = Raccomandazione();
    // An error text from the write is shown and the save fails. Otherwise r.id, as the write
    // leaves it, becomes m_id, so a later save goes to the same row.
    if (const QString errore = ScriviRaccomandazionePiem(*lavoro, r); !errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("Errore scrittura dati Raccomandazioni\r\n") + errore, QLatin1Char('x'));
        return false;
    }
    m_id = r.id;
    if (clsBvDoc* doc = m_app.CurrClsDoc()) {
        doc->Update = true;
        doc->RefreshGrid = true;
    }
    SetUpdated(false);
    return true;
}

// Returns the factory that the report lists use to open this editor, passing it the list, type and
// zone from the editor parameters.
FabbricaEditoreRT FabbricaRaccomandazionePiem() {
    return [](SessioneRelazione& s, const ParametriEditoreRT& p, QWidget* padre) -> ItemEditor* {
        return new frmSRTRaccom(s.App, p.lista, p.tipo, p.idZona, padre);
    };
}

} // namespace bv
