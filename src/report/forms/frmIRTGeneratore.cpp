/*
 * Edits one row of RT_Generatori. Two descriptor tables, kCampi and kRegionali, drive the fields:
 * the constructor creates one ubvText per descriptor and stores it in txtForm at the descriptor's
 * index, ShowItem reads and AggiungiCampi writes each one by column name and control type, and
 * TitoliColonneGeneratori reuses their labels as column titles. Three radio options choose the
 * generator kind; tipoScelto enables the efficiency frame and calls RigheRegionali, which uses
 * m_normaL and the heat-pump type in cboPompaC to show or hide the local-regulation frame, choose
 * its visible rows and relabel the temperature rows. The kind is stored as text in
 * Volume_riscaldato and the heat-pump type as an integer code in NL_PCalTipo.
 */
#include "report/forms/frmIRTGeneratore.h"

#include "platform/campi/ubvText.h"
#include "platform/controls/ListaPadreElenco.h"
#include "platform/db/Campo.h"
#include "platform/ui/Ui.h"
#include "report/forms/PaginaDati.h"
#include "report/relazione/ElenchiRelazione.h"
#include "report/relazione/GeneratoriRelazione.h"
#include "report/relazione/RigaRelazione.h"
#include "report/relazione/SessioneRelazione.h"
#include "shell/clsBvMain.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace bv {

using namespace CampiGeneratore;

// Six heat-pump types, indexed 0 to 5 in the same order as the entries of cboPompaC and the
// NL_PCalTipo code; each gives a name, the prescribed minimum COP and its reference conditions.
// The array is not bounds-checked, so callers must keep the index within 0 to 5.
const TipoPompaRegionale* TipiPompaRegionali() {
    static const TipoPompaRegionale tipi[6] = {{"acqua-acqua", 4.5, "10° - 35°"}, {"aria-acqua", 3, "7° - 35°"},
                                               {"acqua-aria", 4.7, "15° - 20°"},  {"aria-aria", 4, "7° - 20°"},
                                               {"terra-acqua", 4, "0° - 35°"},    {"salamoia-aria", 4, "0° - 20°"}};
    return tipi;
}

namespace {

// One editable field: its slot in txtForm, its column name, its label, its ubvText control type, a
// maximum text length applied only when above 0, and a display format applied only when not empty.
struct DefCampo {
    int indice;
    const char* campo;
    const char* etichetta;
    int tipo;        // ubvText control type
    int lunghezza;   // texts
    const char* formato;
};

// In the order they are written.
const DefCampo kCampi[] = {
    {Uso, "Uso", "Uso", 2, 20, ""},
    {Marca, "Marca_Modello_Gen", "Marca / modello generatore", 2, 50, ""},
    {Fluido, "Fluido_Termovettore", "Fluido termovettore", 2, 20, ""},
    {Potenza, "Pot_Ter_Nominale", "Potenza termica utile nominale (kW)", 1, 0, "0.00"},
    {MarcaBruciatore, "Marca_Modello_Bruc", "Marca / modello bruciatore", 2, 50, ""},
    {PotElettrica, "Pot_Elet_Bruc", "Potenza elettrica bruciatore (W)", 1, 0, "0.0"},
    {Combustibile, "Combustibile", "Combustibile utilizzato", 2, 30, ""},
    {Costrut30, "Valore_Costrut_30", "Dichiarato dal costruttore, 30 % Pn", 1, 0, "0.00"},
    {Costrut100, "Valore_Costrut_100", "Dichiarato dal costruttore, 100 % Pn", 1, 0, "0.00"},
    {Minimo30, "Valore_Minimo_30", "Minimo prescritto, 30 % Pn", 1, 0, "0.00"},
    {Minimo100, "Valore_Minimo_100", "Minimo prescritto, 100 % Pn", 1, 0, "0.00"},
};
// The local-regulation fields live in fraRegionale; which of their rows are visible, and the
// labels of the four water-temperature rows, are set by RigheRegionali.
const DefCampo kRegionali[] = {
    {Cop, "NL_PCalCop", "Valore di COP, GUE o COPt", 1, 0, "0.00"},
    {CopMinimo, "NL_PCalCopLim", "Valore minimo di COP o GUE", 1, 0, "0.00"},
    {TariaIn, "NL_PCalTariaIN", "Temperatura aria interna (°C)", 1, 0, "0.0"},
    {TariaOut, "NL_PCalTariaOUT", "Temperatura aria esterna (°C)", 1, 0, "0.0"},
    {TmandA, "NL_TmandA", "Temperat. acqua di mandata all'utenza per EtaU 100% (°C)", 1, 0, "0.0"},
    {TritrA, "NL_TritrA", "Temperat. acqua di ritorno dall'utenza per EtaU 100% (°C)", 1, 0, "0.0"},
    {TmandB, "NL_TmandB", "Temperat. acqua di mandata all'utenza per EtaU 30% (°C)", 1, 0, "0.0"},
    {TritrB, "NL_TritrB", "Temperat. acqua di ritorno dall'utenza per EtaU 30% (°C)", 1, 0, "0.0"},
};

} // namespace

QHash<QString, QString> TitoliColonneGeneratori() {
    // Quantita is added by hand because it has no descriptor; column names are converted as
    // Latin-1 and labels as UTF-8 because the labels contain accented letters and degree signs.
    QHash<QString, QString> titoli{{QStringLiteral("Quantita"), QStringLiteral("Quantità")}};
    for (const DefCampo& d : kCampi) titoli.insert(QString::fromLatin1(d.campo), QString::fromUtf8(d.etichetta));
    for (const DefCampo& d : kRegionali) titoli.insert(QString::fromLatin1(d.campo), QString::fromUtf8(d.etichetta));
    return titoli;
}

namespace {

// The row the minimum-COP list offers for a heat-pump type: the prescribed value and its
// reference conditions.
QVariantList MinimoCop(int tipo) {
    // Indexes the six-entry table directly, so tipo must already be within 0 to 5.
    const TipoPompaRegionale& t = TipiPompaRegionali()[tipo];
    // The list row is [minimum, text]; for example type 1 gives 3 and "condizioni nominali di
    // riferimento: 7° - 35°".
    return {t.minimo, QStringLiteral("condizioni nominali di riferimento: ") + QString::fromUtf8(t.condizioni)};
}

// A hint icon: its text shows as a balloon when the pointer rests on it or it is clicked.
QToolButton* SuggerimentoGeneratore(QWidget* genitore, const QString& testo) {
    auto* b = new QToolButton(genitore);
    b->setText(QStringLiteral("?"));
    b->setAutoRaise(true);
    b->setCursor(Qt::WhatsThisCursor);
    b->setToolTip(testo);
    // A click shows the tooltip at once, just below the button, so the hint can be read without
    // resting the pointer on it.
    QObject::connect(b, &QToolButton::clicked, b, [b] { QToolTip::showText(b->mapToGlobal(QPoint(0, b->height())), b->toolTip(), b); });
    return b;
}

} // namespace

frmIRTGeneratore::frmIRTGeneratore(clsBvMain& app, ctrl::Lista* sorgente, int normaL, QWidget* parent)
    : EditoreRigaRT(app, QStringLiteral("RT_Generatori"), QStringLiteral("Id"), QStringLiteral("generatore"), sorgente, parent),
      m_listaPadre(std::make_unique<ListaPadreElenco>(sorgente)) {
    ArgomentoGuida = QStringLiteral("4_15.htm");
    // The item toolbar steps through page 4's generators, or starts a new or copied one.
    Lista = m_listaPadre.get();
    if (auto* colonna = qobject_cast<QVBoxLayout*>(layout())) colonna->insertWidget(0, tlbItem());
    tlbItem()->show();
    txtCodice = new QLineEdit(this);
    txtCodice->setObjectName(QStringLiteral("Id"));
    txtCodice->setReadOnly(true);
    txtCodice->setFocusPolicy(Qt::NoFocus);
    CodiceDalDatabase = true; // a new generator is numbered when it is saved
    txtCodice->setMaximumWidth(fontMetrics().averageCharWidth() * 10);
    auto* f = new QFormLayout();
    Corpo()->addLayout(f);
    txtQuantita = new campi::ubvText(this);
    txtQuantita->setObjectName(QStringLiteral("Quantita"));
    txtQuantita->setControltype(campi::ubvText::Intero);
    txtQuantita->setFormato(QStringLiteral("0"));
    f->addRow(QStringLiteral("Codice"), txtCodice);
    f->addRow(QStringLiteral("Quantità"), txtQuantita);
    connect(txtQuantita, &campi::ubvText::Cambiato, this, [this] { Modificato(); });
    // crea sets type, length and format, adds a labelled row only when given a layout, and stores
    // the field in txtForm[d.indice]; every later access through txtForm relies on each descriptor
    // passing through crea exactly once.
    const auto crea = [this](QFormLayout* l, const DefCampo& d) {
        auto* c = new campi::ubvText(this);
        c->setObjectName(QString::fromLatin1(d.campo));
        c->setControltype(d.tipo);
        if (d.lunghezza > 0) c->setMaxlength(d.lunghezza);
        if (*d.formato) c->setFormato(QString::fromLatin1(d.formato));
        if (l) l->addRow(QString::fromUtf8(d.etichetta), c);
        txtForm[d.indice] = c;
        connect(c, &campi::ubvText::Cambiato, this, [this] { Modificato(); });
    };
    // The efficiencies sit in their own frame: declared and minimum, at 30 % and 100 % of Pn.
    fraRendimenti = new QGroupBox(this);
    auto* gr = new QGridLayout(fraRendimenti);
    lblRendimento = new QLabel(QStringLiteral("Rendimento termico utile"), fraRendimenti);
    gr->addWidget(lblRendimento, 0, 0);
    imgTip[0] = SuggerimentoGeneratore(fraRendimenti,
                                       QStringLiteral("Nel caso di generatori ad aria calda indicare il rendimento") +
                                           QStringLiteral(" di combustione per il solo 100% Pn.") + QStringLiteral("\n") +
                                           QStringLiteral("Nel caso di pompe di calore i rendimenti") +
                                           QStringLiteral(" utili al 100% Pn ed al 30% Pn non sono richiesti."));
    gr->addWidget(imgTip[0], 0, 3, Qt::AlignRight);
    gr->addWidget(new QLabel(QStringLiteral("30 % Pn"), fraRendimenti), 1, 1);
    gr->addWidget(new QLabel(QStringLiteral("100 % Pn"), fraRendimenti), 1, 2);
    gr->addWidget(new QLabel(QStringLiteral("Dichiarato dal costruttore"), fraRendimenti), 2, 0);
    gr->addWidget(new QLabel(QStringLiteral("Minimo prescritto"), fraRendimenti), 3, 0);
    // The four efficiency fields go into the grid, declared values in row 2 and minimum values in
    // row 3, with 30 % Pn in column 1 and 100 % Pn in column 2; every other field goes into the
    // main form in table order.
    for (const DefCampo& d : kCampi) {
        int riga = 0, colonna = 0;
        switch (d.indice) {
        case Costrut30: riga = 2; colonna = 1; break;
        case Costrut100: riga = 2; colonna = 2; break;
        case Minimo30: riga = 3; colonna = 1; break;
        case Minimo100: riga = 3; colonna = 2; break;
        default: crea(f, d); continue;
        }
        crea(nullptr, d);
        // Each efficiency field is created with the dialog as parent and then moved into the
        // frame; its accessible name stands in for the form label that the grid does not give it.
        txtForm[d.indice]->setParent(fraRendimenti);
        txtForm[d.indice]->setAccessibleName(QString::fromUtf8(d.etichetta));
        gr->addWidget(txtForm[d.indice], riga, colonna);
    }
    Corpo()->addWidget(fraRendimenti);
    if (app.Config.Aperto())
        txtForm[Combustibile]->ImpostaLista(QStringLiteral("R_DecodeDG"), &app.Config,
                                            SqlVociConfigurazione(QStringLiteral("Comb")), this);
    auto* tipi = new QHBoxLayout();
    static const char* const opzioni[3] = {"Caldaia /Cald. a condensazione", "Generatore di aria calda", "Pompa di calore"};
    for (int i = 0; i < 3; ++i) {
        optTipo[i] = new QRadioButton(QString::fromUtf8(opzioni[i]), this);
        tipi->addWidget(optTipo[i]);
        // Only the button that becomes checked runs tipoScelto, so switching options runs it once
        // even though the button being unchecked also emits toggled.
        connect(optTipo[i], &QRadioButton::toggled, this, [this](bool si) {
            if (si) tipoScelto();
        });
    }
    Corpo()->addLayout(tipi);
    fraRegionale = new QGroupBox(QStringLiteral("Dati per normative locali"), this);
    auto* r = new QFormLayout(fraRegionale);
    m_regionale = r;
    m_normaL = normaL;
    cboPompaC = new QComboBox(fraRegionale);
    for (int i = 0; i < 6; ++i) cboPompaC->addItem(QString::fromUtf8(TipiPompaRegionali()[i].nome));
    r->addRow(QStringLiteral("Tipologia della pompa di calore"), cboPompaC);
    connect(cboPompaC, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Rejects -1, as for an emptied combo, and anything above 5, because MinimoCop indexes the
        // six-entry table without checks.
        if (i < 0 || i > 5) return;
        // The prescribed minimum of the type, with its reference conditions, is what the
        // minimum field's list offers.
        txtForm[CopMinimo]->setParametriLista(MinimoCop(i));
        RigheRegionali();
        Modificato();
    });
    imgTip[1] = SuggerimentoGeneratore(fraRegionale,
                                       QStringLiteral("Questi dati devono essere specificati solo per caldaie a condensazione."));
    r->addRow(QString(), imgTip[1]);
    imgTip[2] = SuggerimentoGeneratore(fraRegionale,
                                       QStringLiteral("Il limite di legge si applica soltanto per gli interventi di sostituzione di generatore") +
                                           QStringLiteral(" e solamente nel caso in cui si ricorra alle prescrizioni del paragrafo 6.2, lettera b),") +
                                           QStringLiteral(" della DGR n.8/8745."));
    for (const DefCampo& d : kRegionali) {
        if (d.indice != CopMinimo) {
            crea(r, d);
            continue;
        }
        // The minimum COP has its hint beside it, in its own row.
        auto* riga = new QWidget(fraRegionale);
        auto* h = new QHBoxLayout(riga);
        h->setContentsMargins(0, 0, 0, 0);
        crea(nullptr, d);
        txtForm[CopMinimo]->setParent(riga);
        h->addWidget(txtForm[CopMinimo], 1);
        h->addWidget(imgTip[2]);
        r->addRow(QString::fromUtf8(d.etichetta), riga);
        m_rigaCopMinimo = riga;
    }
    // The prescribed minimum COP is offered as a one-row list, filled by the heat-pump type.
    if (app.Config.Aperto()) {
        txtForm[CopMinimo]->ImpostaLista(QStringLiteral("DecodeVD"), &app.Config,
                                         SqlValoreUnico(), this, 0, &app.Config);
        // After the six addItem calls the current index is 0; std::max only guards against -1.
        txtForm[CopMinimo]->setParametriLista(MinimoCop(std::max(cboPompaC->currentIndex(), 0)));
    }
    Corpo()->addWidget(fraRegionale);
    // At this point no option is checked, so all three flags in RigheRegionali are false: it does
    // not return early, skips the boiler branch and lays out the rows of heat-pump type 0.
    RigheRegionali();
}

frmIRTGeneratore::~frmIRTGeneratore() = default;

QWidget* frmIRTGeneratore::WidgetRiga(int campo) const {
    // CopMinimo sits inside its wrapper row widget, so row lookups in the form must use that
    // widget; every other field is itself the field of its row.
    return campo == CopMinimo && m_rigaCopMinimo ? m_rigaCopMinimo : txtForm[campo];
}

void frmIRTGeneratore::tipoScelto() {
    // Boiler enables the frame with both columns; hot air enables it but disables the two 30 % Pn
    // fields and relabels the row as combustion efficiency; heat pump disables the whole frame.
    // The first local hint shows only for a boiler and the type combo is enabled only for a heat
    // pump.
    const bool caldaia = optTipo[0]->isChecked(), aria = optTipo[1]->isChecked(), pompa = optTipo[2]->isChecked();
    fraRendimenti->setEnabled(caldaia || aria);
    for (int i : {Costrut30, Minimo30}) txtForm[i]->setEnabled(caldaia);
    lblRendimento->setText(aria ? QStringLiteral("Rendimento di combustione") : QStringLiteral("Rendimento termico utile"));
    imgTip[1]->setVisible(caldaia);
    cboPompaC->setEnabled(pompa);
    RigheRegionali();
    Modificato();
}

bool frmIRTGeneratore::RigaVisibile(int campo) const {
    bool visibile = false;
    int riga = -1;
    QFormLayout::ItemRole ruolo;
    // getWidgetPosition leaves riga at -1 when the widget is not in the regional form, and the
    // method then returns false.
    m_regionale->getWidgetPosition(WidgetRiga(campo), &riga, &ruolo);
    if (riga >= 0) visibile = m_regionale->isRowVisible(riga);
    return visibile;
}

void frmIRTGeneratore::RigheRegionali() {
    const bool caldaia = optTipo[0]->isChecked(), aria = optTipo[1]->isChecked(), pompa = optTipo[2]->isChecked();
    // With m_normaL 6 the frame is always shown, with 4 it is shown for every kind except hot air,
    // and with any other value it is hidden; the rows below are still updated while it is hidden.
    if (m_normaL == 6) fraRegionale->setVisible(true);
    else if (m_normaL == 4) fraRegionale->setVisible(!aria);
    else fraRegionale->setVisible(false);
    if (aria) return;  // the rows keep what the kind before gave them
    // Sets the row's visibility and, only when a label is given, replaces the label text with that
    // label plus " (°C)"; without one the label stays as it was, so TariaOut keeps "Temperatura
    // aria esterna (°C)".
    const auto riga = [this](int campo, bool visibile, const char* etichetta = nullptr) {
        m_regionale->setRowVisible(WidgetRiga(campo), visibile);
        if (etichetta)
            if (auto* l = qobject_cast<QLabel*>(m_regionale->labelForField(WidgetRiga(campo))))
                l->setText(QString::fromUtf8(etichetta) + QStringLiteral(" (°C)"));
    };
    m_regionale->setRowVisible(cboPompaC, pompa);
    // Boiler: the four water-temperature rows are shown with their EtaU labels, and both air
    // temperatures and both COP rows are hidden.
    if (caldaia) {
        riga(TmandA, true, "Temperat. acqua di mandata all'utenza per EtaU 100%");
        riga(TritrA, true, "Temperat. acqua di ritorno dall'utenza per EtaU 100%");
        riga(TmandB, true, "Temperat. acqua di mandata all'utenza per EtaU 30%");
        riga(TritrB, true, "Temperat. acqua di ritorno dall'utenza per EtaU 30%");
        for (int c : {TariaOut, TariaIn, Cop, CopMinimo}) riga(c, false);
        return;
    }
    // Heat pump: the rows of its type.
    static const char* const utenza[2] = {"Temperatura acqua di mandata all'utenza", "Temperatura acqua di ritorno dall'utenza"};
    static const char* const sorgente[2] = {"Temperatura acqua di mandata alla sorgente",
                                            "Temperatura acqua di ritorno dalla sorgente"};
    static const char* const interrati[2] = {"Temperatura fluido di mandata agli scambiatori interrati",
                                             "Temperatura fluido di ritorno dagli scambiatori interrati"};
    // For each heat-pump type, prima labels the A rows and seconda the B rows, with nullptr hiding
    // that pair, followed by whether the outdoor-air, indoor-air and minimum-COP rows show.
    struct Righe {
        const char* const* prima;
        const char* const* seconda;
        bool esterna, interna, minimo;
    };
    // For example index 1 (aria-acqua) shows the A rows as user flow and return, hides the B rows,
    // shows outdoor air, hides indoor air and shows the minimum COP; index 5 (salamoia-aria)
    // labels the A rows as ground exchangers, shows indoor air and hides the minimum COP.
    static const Righe tipi[6] = {{utenza, sorgente, false, false, true}, {utenza, nullptr, true, false, true},
                                  {sorgente, nullptr, false, true, true}, {nullptr, nullptr, true, true, true},
                                  {utenza, interrati, false, false, true}, {interrati, nullptr, false, true, false}};
    const int i = cboPompaC->currentIndex() >= 0 && cboPompaC->currentIndex() <= 5 ? cboPompaC->currentIndex() : 0;
    const Righe& t = tipi[i];
    riga(TmandA, t.prima != nullptr, t.prima ? t.prima[0] : nullptr);
    riga(TritrA, t.prima != nullptr, t.prima ? t.prima[1] : nullptr);
    riga(TmandB, t.seconda != nullptr, t.seconda ? t.seconda[0] : nullptr);
    riga(TritrB, t.seconda != nullptr, t.seconda ? t.seconda[1] : nullptr);
    riga(TariaOut, t.esterna);
    riga(TariaIn, t.interna);
    // The COP row is shown for every heat-pump type.
    riga(Cop, true);
    riga(CopMinimo, t.minimo);
}

void frmIRTGeneratore::OpenItem() {
    if (OpType == OpNuovo) setWindowTitle(QStringLiteral("Inserimento nuovo generatore"));
    else if (OpType == OpModifica) setWindowTitle(QStringLiteral("Modifica generatore"));
    // A new or copied generator counts as changed: closing it other than by Annulla stores it.
    m_caricando = true;
    // m_caricando stays true only while OpenTableItem runs.
    OpenTableItem(this, QString(), Lista);
    m_caricando = false;
}

void frmIRTGeneratore::ShowItem() {
    // Three paths: a copy keeps every field on screen and only clears the code, so it is saved as
    // a new row; a new row gets defaults; otherwise the row with the key is read.
    if (OpType == OpCopia) {
        // The copy starts from the generator on screen, as a new row.
        txtCodice->clear();
        return;
    }
    // Cleared for new and modify alike; a copy keeps the kind read for its source row, so
    // AggiungiCampi can write it back unchanged.
    m_tipoLetto.clear();
    if (OpType == OpNuovo) {
        txtCodice->clear();
        for (campi::ubvText* c : txtForm) c->SetText(QString());
        txtQuantita->SetText(QStringLiteral("1"));
        txtForm[Uso]->SetText(QStringLiteral("Riscaldamento"));
        txtForm[Fluido]->SetText(QStringLiteral("Acqua"));
        txtForm[Combustibile]->SetText(QStringLiteral("Gasolio"));
        // Option 1 matches the checked boiler button; with m_tipoLetto empty, AggiungiCampi writes
        // "1".
        m_opzioneLetta = 1;
        optTipo[0]->setChecked(true);
        cboPompaC->setCurrentIndex(0);
        return;
    }
    db::Database* lavoro = m_app.CurrJobConn();
    const QString chiave = ChiaveSorgente();
    TagBarra = QString::number(Lista ? Lista->RigaSelezionata() : 0);
    txtCodice->setText(chiave);
    // Without a job connection or a key the code is shown but every other field keeps its previous
    // content.
    if (!lavoro || chiave.isEmpty()) return;
    // A key that is not a number converts to 0.
    RigaRelazione r(Tabella, QStringLiteral("Id"), QVariant(chiave.toLongLong()));
    LeggiRiga(*lavoro, r);
    if (!r.Letta()) return;
    txtQuantita->SetValue(db::ValoreCampo(r.Numero(QStringLiteral("Quantita"))));
    const auto leggi = [&](const DefCampo& d) {
        const QString campo = QString::fromLatin1(d.campo);
        // Text fields are read as text and all others as numbers through ValoreCampo, matching how
        // AggiungiCampi writes them.
        if (d.tipo == campi::ubvText::Testo) txtForm[d.indice]->SetText(r.Testo(campo));
        else txtForm[d.indice]->SetValue(db::ValoreCampo(r.Numero(campo)));
    };
    for (const DefCampo& d : kCampi) leggi(d);
    for (const DefCampo& d : kRegionali) leggi(d);
    m_tipoLetto = r.Testo(QStringLiteral("Volume_riscaldato"));
    m_opzioneLetta = OpzioneGeneratore(m_tipoLetto);
    // The option from OpzioneGeneratore is used 1-based, so it must lie between 1 and 3; checking
    // a different button runs tipoScelto through toggled.
    optTipo[m_opzioneLetta - 1]->setChecked(true);
    // The heat-pump type is a code: without one, the first type.
    const int tipoPompa = r.Intero(QStringLiteral("NL_PCalTipo")).value_or(0);
    // Codes outside 0 to 5 fall back to 0, as a missing code does.
    cboPompaC->setCurrentIndex(tipoPompa >= 0 && tipoPompa <= 5 ? tipoPompa : 0);
}

// Returns true when something is missing, after listing every missing item in one message with
// lines joined by CRLF; returns false when quantity, fluid and fuel are all present. A quantity of
// 0 counts as missing.
bool frmIRTGeneratore::CheckItem() {
    QStringList mancanti;
    if (txtQuantita->Numero() == 0) mancanti << QStringLiteral("Inserire la quantità di generatori");
    if (txtForm[Fluido]->Text().trimmed().isEmpty()) mancanti << QStringLiteral("Inserire il fluido termovettore");
    if (txtForm[Combustibile]->Text().trimmed().isEmpty()) mancanti << QStringLiteral("Inserire il combustibile");
    if (mancanti.isEmpty()) return false;
    ui::Messaggio(mancanti.join(QStringLiteral("\r\n")), QLatin1Char('!'));
    return true;
}

void frmIRTGeneratore::AggiungiCampi(RigaRelazione& riga) {
    // Columns are written in a fixed order: quantity, the kCampi fields, the kind, the kRegionali
    // fields, and the heat-pump type last.
    riga.ImpostaTesto(QStringLiteral("Quantita"), txtQuantita->Text());
    const auto scrivi = [&](const DefCampo& d) {
        campi::ubvText* c = txtForm[d.indice];
        const QString campo = QString::fromLatin1(d.campo);
        if (d.tipo == campi::ubvText::Testo) riga.ImpostaTesto(campo, c->Text());
        else riga.ImpostaNumero(campo, db::NumeroNoto(c->Value()));
    };
    for (const DefCampo& d : kCampi) scrivi(d);
    int opzione = 1;
    for (int i = 0; i < 3; ++i)
        if (optTipo[i]->isChecked()) opzione = i + 1;
    // The stored kind stays (a condensing boiler, a tabulated generator) unless another option was chosen.
    const QString tipo = !m_tipoLetto.isEmpty() && opzione == m_opzioneLetta ? m_tipoLetto : QString::number(opzione);
    riga.ImpostaTesto(QStringLiteral("Volume_riscaldato"), tipo);
    for (const DefCampo& d : kRegionali) scrivi(d);
    // A combo with no current item stores 0, the same code a missing value reads as.
    riga.ImpostaIntero(QStringLiteral("NL_PCalTipo"), cboPompaC->currentIndex() < 0 ? 0 : cboPompaC->currentIndex());
}

} // namespace bv
