/*
 * Builds and runs the editor for one RT_Raccom recommendation row, with its six fields indexed by
 * the CampiRacc08 constants. The constructor reads the zone's floor area and whether the CO2
 * factor list has entries, then shows one warning line for each thing that is missing. Any change
 * to intervention, payback, energy or factor goes through ricalcola, which refreshes the locked
 * CO2 saving, and then through Modificato. ShowItem reads the row back from the job when
 * modifying, and Raccomandazione gathers the fields into a record. SaveItem checks that record
 * with CheckItem, writes it, and after a first insert keeps the new key so that the next save
 * updates the row.
 */
#include "report/forms/frmSRTRacc08.h"

#include "platform/num/Formato.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/ui/Ui.h"
#include "report/relazione/SessioneRelazione.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace bv {

namespace {

// Makes a text field of the given control type, owned by padre; an empty formato leaves the
// field's own format as it is.
campi::ubvText* CampoRacc08(QWidget* padre, const QString& nome, int tipo, const QString& formato) {
    auto* c = new campi::ubvText(padre);
    c->setObjectName(nome);
    c->setControltype(tipo);
    if (!formato.isEmpty()) c->setFormato(formato);
    return c;
}

// Puts a field and its unit label in one row with no margins; the field takes all the stretch, so
// the unit stays at its right edge. The form row holds the returned wrapper, not the field.
QWidget* ConUnitaRacc08(QWidget* padre, QWidget* campo, const QString& unita) {
    auto* w = new QWidget(padre);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(campo, 1);
    h->addWidget(new QLabel(unita, w));
    return w;
}

} // namespace

// The table, key column and item name given to the base select RT_Raccom rows by ID. m_idZona is
// kept both for the record and for the area lookup below.
frmSRTRacc08::frmSRTRacc08(clsBvMain& app, ctrl::Lista* sorgente, long idZona, QWidget* parent)
    : EditoreRigaRT(app, QStringLiteral("RT_Raccom"), QStringLiteral("ID"), QStringLiteral("raccomandazione"), sorgente, parent),
      m_idZona(idZona) {
    setWindowTitle(QStringLiteral("Raccomandazione"));
    auto* f = new QFormLayout();
    Corpo()->addLayout(f);
    using namespace CampiRacc08;
    // Energy is laid out before payback time, although RcTempoRitorno has the lower index; the
    // object names txtForm0..5 follow the index, not the row order.
    txtForm[RcIntervento] = CampoRacc08(this, QStringLiteral("txtForm0"), campi::ubvText::Testo, QString());
    txtForm[RcIntervento]->setMaxlength(255);
    // An intervention is a sentence: room for about 60 characters.
    txtForm[RcIntervento]->setMinimumWidth(fontMetrics().horizontalAdvance(QString(60, QLatin1Char('x'))));
    txtForm[RcIntervento]->setNomeCampo(QStringLiteral("Intervento"));
    f->addRow(QStringLiteral("Intervento"), txtForm[RcIntervento]);
    txtForm[RcEnergia] = CampoRacc08(this, QStringLiteral("txtForm2"), campi::ubvText::Decimale, QStringLiteral("0.00"));
    txtForm[RcEnergia]->setNomeCampo(QStringLiteral("Energia primaria risparmiata"));
    // These limits are the range that CheckItem enforces through ControllaLimiti before any write.
    txtForm[RcEnergia]->ImpostaLimiti(0, 100000);
    f->addRow(QStringLiteral("Energia primaria risparmiata"), ConUnitaRacc08(this, txtForm[RcEnergia], QStringLiteral("kWh/m²")));
    txtForm[RcTempoRitorno] = CampoRacc08(this, QStringLiteral("txtForm1"), campi::ubvText::Decimale, QStringLiteral("0.0"));
    txtForm[RcTempoRitorno]->setNomeCampo(QStringLiteral("Tempo di ritorno"));
    txtForm[RcTempoRitorno]->ImpostaLimiti(0, 1000);
    f->addRow(QStringLiteral("Tempo di ritorno "), ConUnitaRacc08(this, txtForm[RcTempoRitorno], QStringLiteral("anni")));
    // Four decimals: the field keeps what it shows, and the listed factors have four (0.2014);
    // three would store a chosen factor rounded.
    txtForm[RcFattoreCO2] = CampoRacc08(this, QStringLiteral("txtForm3"), campi::ubvText::Decimale, QStringLiteral("0.0000"));
    txtForm[RcFattoreCO2]->setNomeCampo(QStringLiteral("Fattore conversione CO2"));
    txtForm[RcFattoreCO2]->ImpostaLimiti(0, 10);
    f->addRow(QStringLiteral("Fattore conversione CO2"), ConUnitaRacc08(this, txtForm[RcFattoreCO2], QStringLiteral("kgCO2/kWh")));
    // The saving is computed: a text field, so that a saving that cannot be known reads "n.d.".
    txtForm[RcCO2Risparmiata] = CampoRacc08(this, QStringLiteral("txtForm4"), campi::ubvText::Testo, QString());
    // Locked because only ricalcola writes this field. It is also left out of the Cambiato
    // connections below, so setting it never starts a recalculation.
    txtForm[RcCO2Risparmiata]->setLocked(true);
    f->addRow(QStringLiteral("Emissione CO2 risparmiata"), ConUnitaRacc08(this, txtForm[RcCO2Risparmiata], QStringLiteral("kg/anno")));
    // Hidden field that holds the row's key as text. Raccomandazione sets the record's id only
    // when this text parses as an integer, and SaveItem treats a record without an id as a new
    // row.
    txtForm[RcId] = CampoRacc08(this, QStringLiteral("txtForm5"), campi::ubvText::Testo, QString());
    txtForm[RcId]->hide();
    lblAvvisoCO2 = new QLabel(this);
    lblAvvisoCO2->setObjectName(QStringLiteral("lblAvvisoCO2"));
    lblAvvisoCO2->setWordWrap(true);
    f->addRow(lblAvvisoCO2);

    // Everything the saving needs is known before the window is first shown: the zone's area.
    if (db::Database* lavoro = app.CurrJobConn()) m_superficie = SuperficieRaccomandazioneEmRom(*lavoro, m_idZona);
    // With the configuration archive closed, the factor field gets no lookup and
    // m_fattoriDisponibili stays false, so the window asks the user to type the factor.
    if (app.Config.Aperto()) {
        m_fattoriDisponibili = !FattoriCO2EmRom(app.Config).isEmpty();
        txtForm[RcFattoreCO2]->ImpostaLista(QStringLiteral("DecodeVD"), &app.Config, SqlFattoriCO2EmRom(), this, 0, &app.Config);
        txtForm[RcFattoreCO2]->setParametriLista({ListaFattoriCO2EmRom()});
    }
    QStringList avvisi;
    if (!m_fattoriDisponibili)
        avvisi << QStringLiteral("L'elenco dei fattori di conversione CO2 non contiene valori: digitare il fattore.");
    // idZona 0 means the building, so the warning names either the zone or the building.
    if (!m_superficie)
        avvisi << (m_idZona != 0 ? QStringLiteral("Superficie utile della zona non disponibile: emissione CO2 risparmiata non calcolabile.")
                                 : QStringLiteral("Superficie utile dell'edificio non disponibile: emissione CO2 risparmiata non calcolabile."));
    // Both warnings can show, one per line. With neither, the label is hidden.
    lblAvvisoCO2->setText(avvisi.join(QLatin1Char('\n')));
    lblAvvisoCO2->setVisible(!avvisi.isEmpty());

    // The saving depends only on energy and factor, but intervention and payback are connected as
    // well so that their edits mark the row modified. ricalcola runs before Modificato on each
    // change.
    for (int i : {RcIntervento, RcTempoRitorno, RcEnergia, RcFattoreCO2})
        connect(txtForm[i], &campi::ubvText::Cambiato, this, [this] {
            ricalcola();
            Modificato();
        });
    // Fills the saving field before any row is loaded, so it shows "n.d." or a value from the
    // start.
    ricalcola();
}

// Runs the base first, then sets the title from OpType as it stands after that call.
void frmSRTRacc08::OpenItem() {
    EditoreRigaRT::OpenItem();
    if (OpType == OpNuovo) setWindowTitle(QStringLiteral("Inserimento nuova raccomandazione"));
    else if (OpType == OpModifica) setWindowTitle(QStringLiteral("Modifica raccomandazione"));
    else setWindowTitle(QStringLiteral("Raccomandazione"));
}

// When modifying, the row is read from the job by the source key rather than from the list's
// texts. A key that is not a number, a missing connection or a row that is not found leaves the
// fields as they were.
void frmSRTRacc08::ShowItem() {
    using namespace CampiRacc08;
    if (OpType == OpModifica) {
        bool numero = false;
        const qlonglong id = ChiaveSorgente().toLongLong(&numero);
        db::Database* lavoro = m_app.CurrJobConn();
        const std::optional<RaccomandazioneEmRom> r =
            numero && lavoro ? LeggiRaccomandazioneEmRom(*lavoro, id) : std::nullopt;
        if (r) {
            txtForm[RcIntervento]->SetText(r->descrizione);
            // A missing number becomes a null QVariant, so the field is left empty instead of
            // showing 0.
            const auto valore = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
            txtForm[RcTempoRitorno]->SetValue(valore(r->tempoRitorno));
            txtForm[RcEnergia]->SetValue(valore(r->energia));
            txtForm[RcFattoreCO2]->SetValue(valore(r->fattoreCO2));
            txtForm[RcId]->SetText(QString::number(*r->id));
        }
    }
    // Runs in every mode, so the saving always matches the energy and factor now in the fields.
    ricalcola();
}

// Each number passes through db::NumeroNoto into the optional the record stores. The id is filled
// only when the hidden field holds an integer.
RaccomandazioneEmRom frmSRTRacc08::Raccomandazione() const {
    using namespace CampiRacc08;
    RaccomandazioneEmRom r;
    r.idZona = m_idZona;
    r.descrizione = txtForm[RcIntervento]->Text();
    r.tempoRitorno = db::NumeroNoto(txtForm[RcTempoRitorno]->Value());
    r.energia = db::NumeroNoto(txtForm[RcEnergia]->Value());
    r.fattoreCO2 = db::NumeroNoto(txtForm[RcFattoreCO2]->Value());
    bool numero = false;
    const qlonglong id = txtForm[RcId]->Text().toLongLong(&numero);
    if (numero) r.id = id;
    return r;
}

// Recomputes the locked saving from the zone area, the energy and the factor; if any of the three
// is unknown, Co2RisparmiataEmRom gets nothing for it and the field reads "n.d.".
void frmSRTRacc08::ricalcola() {
    using namespace CampiRacc08;
    // A field whose text is not a number gives no saving (never one over 0).
    const auto numero = [this](int i) -> std::optional<double> {
        // A non-empty ControllaValore message means the text is not a valid value. The field then
        // counts as missing rather than as its last number.
        if (!txtForm[i]->ControllaValore().isEmpty()) return std::nullopt;
        return db::NumeroNoto(txtForm[i]->Value());
    };
    const std::optional<double> kg = Co2RisparmiataEmRom(m_superficie, numero(RcEnergia), numero(RcFattoreCO2));
    txtForm[RcCO2Risparmiata]->SetText(FormattaNd(kg, 0, false));
}

// Returns true when a field fails, which SaveItem takes as a reason to stop. Energy, payback and
// factor are each checked first for a valid value, then for their limits, and a limit message is
// prefixed with the field's name. The first failing field gets a message and the focus; the
// intervention text is not checked.
bool frmSRTRacc08::CheckItem() {
    using namespace CampiRacc08;
    for (int i : {RcEnergia, RcTempoRitorno, RcFattoreCO2}) {
        QString m = txtForm[i]->ControllaValore();
        if (m.isEmpty()) {
            m = txtForm[i]->ControllaLimiti();
            if (!m.isEmpty()) m = txtForm[i]->NomeCampo() + QStringLiteral(": ") + m;
        }
        if (!m.isEmpty()) {
            ui::Messaggio(m, QLatin1Char('!'));
            txtForm[i]->setFocus();
            return true;
        }
    }
    return false;
}

// Returns true with no write when nothing has changed. A failed check or a missing job returns
// false. Outside modify mode any key in the hidden field is dropped so the row is inserted; in
// modify mode a record without a key returns false.
bool frmSRTRacc08::SaveItem() {
    if (!Updated()) return true;
    if (CheckItem()) return false;
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return false;
    RaccomandazioneEmRom r = Raccomandazione();
    if (OpType != OpModifica) r.id.reset();
    else if (!r.id) return false;
    qlonglong nuovo = 0;
    // ScriviRaccomandazioneEmRom returns an error text, empty on success, and puts the key of an
    // inserted row into nuovo.
    if (const QString errore = ScriviRaccomandazioneEmRom(*lavoro, r, &nuovo); !errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("Errore scrittura dati Raccomandazioni\r\n") + errore, QLatin1Char('x'));
        return false;
    }
    // A new row saved once is the row from now on: a further save updates it.
    if (OpType != OpModifica) {
        // The new key goes into the hidden field, so the next Raccomandazione carries it and the
        // next write targets the same row.
        txtForm[CampiRacc08::RcId]->SetText(QString::number(nuovo));
        OpType = OpModifica;
    }
    // Tells the current document that it has changed and that its grid must be refreshed.
    if (clsBvDoc* doc = m_app.CurrClsDoc()) {
        doc->Update = true;
        doc->RefreshGrid = true;
    }
    // Clears the changed flag, so a repeated SaveItem without edits returns at once.
    SetUpdated(false);
    return true;
}

void frmSRTRacc08::AggiungiCampi(RigaRelazione&) {
    // The row is written as a whole by SaveItem through its record.
}

// The factory passes the session's App together with the list and zone from the editor parameters.
// QHash::insert replaces any editor already registered under this name.
void RegistraEditoreRacc08(QHash<QString, FabbricaEditoreRT>& editori) {
    editori.insert(QStringLiteral("frmSRTRacc08"), [](SessioneRelazione& s, const ParametriEditoreRT& p, QWidget* padre) -> ItemEditor* {
        return new frmSRTRacc08(s.App, p.lista, p.idZona, padre);
    });
}

} // namespace bv
