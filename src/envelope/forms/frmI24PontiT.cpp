/*
 * Edits one thermal-bridge record of the current job. The constructor builds every widget, keeps
 * the typed fields in txtForm by index, and routes each field's change signal to campoCambiato.
 * ShowItem fills the form for a new, copied or stored record with m_carica set, so loading never
 * marks the form as changed. campoCambiato, regolaTipo, ControllaTipo and attiguoCambiato keep the
 * type description, the enabled summer fields and the adjacent-room label in step with what is
 * typed. SaveItem runs CheckItem first, then writes through SalvaPonte and flags the document for
 * refresh.
 */
#include "envelope/forms/frmI24PontiT.h"

#include "envelope/forms/frmS24PontiFile.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

namespace cp = CampiPonte;

namespace {
// Label for the adjacent-room field when its temperature is constant; it also becomes that field's
// name, as used in its messages.
const QString kCostante = QStringLiteral("Temperatura del locale attiguo");
// Label and field name used instead when the adjacent-room temperature is variable, so the field
// holds a temperature difference.
const QString kVariabile = QStringLiteral("dT tra locale attiguo ed esterno");
} // namespace

frmI24PontiT::frmI24PontiT(clsBvMain& app, QWidget* parent) : EditoreLavoro(app, parent) {
    setWindowTitle(QStringLiteral("Ponte Termico"));
    setObjectName(QStringLiteral("frmI24PontiT"));
    ArgomentoGuida = QStringLiteral("4_4.htm#PAR441");
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(tlbItem());

    // Header: the bridge's number and description, with the libraries' button.
    auto* testata = new QHBoxLayout();
    // The number field is 70 wide; CreaCampiTestata is expected to create txtCodice and txtDescr,
    // which the header uses just below.
    CreaCampiTestata(this, 70);
    CodiceDalDatabase = true; // the number is given by the database
    cmdLibreria = new QPushButton(QStringLiteral("..."), this);
    cmdLibreria->setObjectName(QStringLiteral("cmdLibreria"));
    cmdLibreria->setAutoDefault(false);
    cmdLibreria->setFixedWidth(32);
    cmdLibreria->setToolTip(QStringLiteral("Archivi dei ponti termici"));
    testata->addWidget(new QLabel(QStringLiteral("Ponte termico"), this));
    testata->addWidget(txtCodice);
    testata->addWidget(txtDescr, 1);
    testata->addWidget(cmdLibreria);
    colonna->addLayout(testata);
    // Description edits count as changes only once construction has ended and outside a load by
    // ShowItem.
    connect(txtDescr, &QLineEdit::textChanged, this, [this] {
        if (m_costruita && !m_carica) SetUpdated(true);
    });
    mnuPopUp = new QMenu(this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    QAction* arc7357 = mnuPopUp->addAction(QStringLiteral("Archivio UNI 7357"));
    QAction* arc14683 = mnuPopUp->addAction(QStringLiteral("Archivio UNI EN ISO 14683"));
    connect(arc7357, &QAction::triggered, this, [this] { SceltaLibreria(VociLibreriaPonti::Uni7357); });
    connect(arc14683, &QAction::triggered, this, [this] { SceltaLibreria(VociLibreriaPonti::Uni14683); });
    // The archive menu opens just below the button, at its bottom-left corner.
    connect(cmdLibreria, &QPushButton::clicked, this,
            [this] { mnuPopUp->exec(cmdLibreria->mapToGlobal(QPoint(0, cmdLibreria->height()))); });

    // Creates a field, registers it in txtForm under its index and sends its change to
    // campoCambiato with that index; a field placed in a group box passes that box as its parent.
    auto crea = [this](int indice, int tipo, const QString& formato = {}, QWidget* genitore = nullptr) {
        auto* t = new campi::ubvText(genitore ? genitore : this);
        t->setObjectName(QStringLiteral("txtForm_%1").arg(indice));
        t->setControltype(tipo);
        if (!formato.isEmpty()) t->setFormato(formato);
        txtForm.insert(indice, t);
        connect(t, &campi::ubvText::Cambiato, this, [this, indice] { campoCambiato(indice); });
        return t;
    };

    auto* g = new QGridLayout();
    int riga = 0;
    // Lays out one row of label, field and unit, then advances riga; the optional out-pointers
    // return the labels that regolaTipo later enables or disables.
    auto campo = [&](int indice, const QString& etichetta, const QString& unita, QLabel** lbl = nullptr,
                     QLabel** lblUnita = nullptr) {
        auto* l = new QLabel(etichetta, this);
        auto* u = new QLabel(unita, this);
        txtForm[indice]->setNomeCampo(etichetta);
        g->addWidget(l, riga, 0);
        g->addWidget(txtForm[indice], riga, 1);
        g->addWidget(u, riga++, 2);
        if (lbl) *lbl = l;
        if (lblUnita) *lblUnita = u;
    };
    // The type is a single upper-case letter; its description beside it is locked and is filled by
    // the lookup linked further down.
    crea(cp::Tipo, campi::ubvText::Testo)->setMaxlength(1);
    txtForm[cp::Tipo]->setMaiuscolo(true);
    crea(cp::DescrTipo, campi::ubvText::Testo)->setMaxlength(80);
    txtForm[cp::DescrTipo]->setLocked(true);
    txtForm[cp::Tipo]->setNomeCampo(QStringLiteral("Tipo"));
    g->addWidget(new QLabel(QStringLiteral("Tipo"), this), riga, 0);
    g->addWidget(txtForm[cp::Tipo], riga, 1);
    g->addWidget(txtForm[cp::DescrTipo], riga++, 2, 1, 2);
    // The linear transmittance may be negative, within ±32000, while the width is limited to
    // 0..32000.
    crea(cp::Trasmittanza, campi::ubvText::Decimale, QStringLiteral("0.000"))->ImpostaLimiti(-32000, 32000);
    campo(cp::Trasmittanza, QStringLiteral("Trasmittanza termica lineica"), QStringLiteral("W/mK"));
    crea(cp::Larghezza, campi::ubvText::Decimale, QStringLiteral("0.000"))->ImpostaLimiti(0, 32000);
    campo(cp::Larghezza, QStringLiteral("Larghezza"), QStringLiteral("m"));
    crea(cp::TempInverno, campi::ubvText::Decimale, QStringLiteral("0.0#"));
    campo(cp::TempInverno, QStringLiteral("Temperatura esterna invernale"), QStringLiteral("°C"));
    crea(cp::TempEstate, campi::ubvText::Decimale, QStringLiteral("0.0#"));
    campo(cp::TempEstate, QStringLiteral("Temperatura esterna estiva"), QStringLiteral("°C"), &lblTempEstate, &lblTempEstateUm);
    crea(cp::Lunghezza, campi::ubvText::Decimale, QStringLiteral("0.00"));
    campo(cp::Lunghezza, QStringLiteral("Lunghezza di default"), QStringLiteral("m"));
    colonna->addLayout(g);

    // The summer data.
    fraEstivo = new QGroupBox(QStringLiteral("Dati periodo estivo"), this);
    fraEstivo->setObjectName(QStringLiteral("fraEstivo"));
    auto* ge = new QGridLayout(fraEstivo);
    optTattiguo[OpzioniAttiguoPonte::Costante] = new QRadioButton(QStringLiteral("costante"), fraEstivo);
    optTattiguo[OpzioniAttiguoPonte::Variabile] = new QRadioButton(QStringLiteral("variabile"), fraEstivo);
    optTattiguo[OpzioniAttiguoPonte::Costante]->setObjectName(QStringLiteral("optTattiguo_1"));
    optTattiguo[OpzioniAttiguoPonte::Variabile]->setObjectName(QStringLiteral("optTattiguo_0"));
    ge->addWidget(new QLabel(QStringLiteral("Temperatura locale attiguo "), fraEstivo), 0, 0);
    ge->addWidget(optTattiguo[OpzioniAttiguoPonte::Costante], 0, 1);
    ge->addWidget(optTattiguo[OpzioniAttiguoPonte::Variabile], 0, 2);
    lblDTest = new QLabel(kCostante, fraEstivo);
    lblDTest->setObjectName(QStringLiteral("lblDTest"));
    crea(cp::DatoAttiguo, campi::ubvText::Decimale, QStringLiteral("0.0#"), fraEstivo);
    txtForm[cp::DatoAttiguo]->setNomeCampo(kCostante);
    ge->addWidget(lblDTest, 1, 0);
    ge->addWidget(txtForm[cp::DatoAttiguo], 1, 1);
    ge->addWidget(new QLabel(QStringLiteral("°C"), fraEstivo), 1, 2);
    colonna->addWidget(fraEstivo);
    // chkForm stays hidden and mirrors the two radio buttons; SaveItem stores its checked state,
    // and attiguoCambiato reads it to choose the label.
    chkForm = new QCheckBox(QStringLiteral("Temp. locale attiguo costante"), this);
    chkForm->setObjectName(QStringLiteral("chkForm_0"));
    chkForm->hide();
    // Whichever radio button is switched on sets chkForm to checked for constant and to unchecked
    // for variable; the button being switched off is ignored.
    for (int i : {OpzioniAttiguoPonte::Variabile, OpzioniAttiguoPonte::Costante})
        connect(optTattiguo[i], &QRadioButton::toggled, this, [this, i](bool acceso) {
            if (acceso) chkForm->setChecked(i == OpzioniAttiguoPonte::Costante);
        });
    // This fires only when chkForm actually changes state, so ShowItem also calls attiguoCambiato
    // directly.
    connect(chkForm, &QCheckBox::toggled, this, [this] { attiguoCambiato(); });

    // Hidden: U_P as read, and a field that holds nothing.
    crea(cp::TrasmPotenza, campi::ubvText::Decimale, QStringLiteral("0.000"))->setLocked(true);
    txtForm[cp::TrasmPotenza]->hide();
    crea(cp::Libero, campi::ubvText::Testo)->hide();

    // The lookups: the boundary codes on the configuration archive, the temperatures on the job.
    db::Database* config = m_app.Config.Aperto() ? &m_app.Config : nullptr;
    db::Database* lavoro = m_app.CurrJobConn();
    if (config) {
        txtForm[cp::Tipo]->ImpostaLista(QStringLiteral("DecodeCD"), config, SqlTipiPonte(), this, 0, config);
        txtForm[cp::Tipo]->CollegaCampo(QStringLiteral("Descrizione"), txtForm[cp::DescrTipo], cp::DescrTipo);
    }
    if (lavoro) {
        txtForm[cp::TempInverno]->ImpostaLista(QStringLiteral("DecodeVDMini"), lavoro, SqlTempInvernoPonte(), this, 0, config);
        // The job's adopted temperature as it holds it when the list opens.
        const auto adottata = [this] {
            txtForm[cp::TempInverno]->setParametriLista(
                ParametriTempInvernoPonte(NumeroLavoro(m_app.CurrClsDoc(), QStringLiteral("Temp_Out_Adottata"))));
        };
        // Sets the parameter once now and again before each opening of the list, so a change to
        // the job's adopted temperature is picked up.
        adottata();
        connect(txtForm[cp::TempInverno], &campi::ubvText::PrimaDellaLista, this, adottata);
        txtForm[cp::TempEstate]->ImpostaLista(QStringLiteral("DecodeVDMini"), lavoro, SqlTempEstatePonte(), this, 0, config);
    }
    connect(txtForm[cp::Tipo], &campi::ubvText::Uscita, this, &frmI24PontiT::ControllaTipo);

    // The summer group is shown or hidden only here, from the job's "Estivo" value; later loads
    // change only whether it is enabled.
    fraEstivo->setVisible(DatoLavoro(m_app.CurrClsDoc(), QStringLiteral("Estivo")).toInt() != 0);
    // From here on, campoCambiato and the other handlers react to changes; signals raised while
    // building are ignored.
    m_costruita = true;
}

frmI24PontiT::~frmI24PontiT() = default;

void frmI24PontiT::OpenItem() {
    OpenTableItem(this, QString(), Lista);
}

void frmI24PontiT::ShowItem() {
    // While set, field changes made by loading do not mark the form as updated.
    m_carica = true;
    if (OpType == OpCopia) {
        // A copy keeps the loaded values and gets no number, since the database assigns it.
        txtCodice->setText(QStringLiteral("-"));
        txtDescr->setText(QStringLiteral("Copia di ") + txtDescr->text());
    } else if (OpType == OpNuovo) {
        txtCodice->setText(QStringLiteral("-"));
        txtDescr->setText(QStringLiteral("Nuovo ponte termico"));
        // Clears every field whose index lies between Tipo and TempEstate, then sets type "T" and
        // looks up its description.
        for (int i = cp::Tipo; i <= cp::TempEstate; ++i) txtForm[i]->SetValue(QVariant());
        txtForm[cp::Tipo]->SetText(QStringLiteral("T"));
        ControllaTipo();
        // The job's temperatures; one the job does not hold yet leaves its field empty.
        for (const auto& [campo, nome] : {std::pair{cp::TempInverno, "Temp_Out_Adottata"}, std::pair{cp::TempEstate, "TEMP_OUT_BA"}}) {
            const std::optional<double> t = NumeroLavoro(m_app.CurrClsDoc(), QString::fromLatin1(nome));
            txtForm[campo]->SetValue(t ? QVariant(*t) : QVariant());
        }
        // A new bridge starts with a constant adjacent-room temperature.
        optTattiguo[OpzioniAttiguoPonte::Costante]->setChecked(true);
    } else {
        // TagBarra keeps the selected list row as text.
        if (Lista) TagBarra = QString::number(Lista->RigaSelezionata());
        const QString chiave = Lista ? Lista->ChiaveSelezionata() : QString();
        txtCodice->setText(chiave);
        db::Database* lavoro = m_app.CurrJobConn();
        bool ok = false;
        const qlonglong numero = chiave.trimmed().toLongLong(&ok);
        // The record is read only with a job connection and a key that parses as a number;
        // otherwise the fields keep what they already held.
        if (const std::optional<DatiPonte> p = lavoro && ok ? LeggiPonte(*lavoro, numero) : std::nullopt) {
            txtDescr->setText(p->descrizione);
            txtForm[cp::Tipo]->SetText(p->tp);
            ControllaTipo();
            // A missing number leaves its field empty.
            txtForm[cp::TrasmPotenza]->SetValue(db::ValoreCampo(p->trasmittanzaPotenza));
            txtForm[cp::Trasmittanza]->SetValue(db::ValoreCampo(p->trasmittanza));
            txtForm[cp::TempInverno]->SetValue(db::ValoreCampo(p->tout));
            txtForm[cp::TempEstate]->SetValue(db::ValoreCampo(p->toutEstate));
            txtForm[cp::Larghezza]->SetValue(db::ValoreCampo(p->larghezza));
            txtForm[cp::Lunghezza]->SetValue(db::ValoreCampo(p->lunghezza));
            txtForm[cp::DatoAttiguo]->SetValue(db::ValoreCampo(p->dTest));
            optTattiguo[p->costante ? OpzioniAttiguoPonte::Costante : OpzioniAttiguoPonte::Variabile]->setChecked(true);
            m_idLib = p->idLib;
        }
        // "New from" loads the selected record as a template, then drops its number.
        if (OpType == OpNuovoDa) txtCodice->clear();
    }
    // Run after every kind of load, so the enabled states and the adjacent-room label match the
    // loaded type and option.
    regolaTipo();
    attiguoCambiato();
    m_carica = false;
}

void frmI24PontiT::campoCambiato(int indice) {
    if (!m_costruita) return;
    // The locked type description changes only through the lookup, so it never counts as a user
    // edit.
    if (!m_carica && indice != cp::DescrTipo) SetUpdated(true);
    if (indice == cp::Tipo) {
        regolaTipo();
        // A code chosen from the list is already described; a typed one is checked on leaving.
        if (!txtForm[cp::Tipo]->InDigitazione() && !txtForm[cp::Tipo]->ApplicandoRiga()) ControllaTipo();
    } else if (indice == cp::TrasmPotenza) {
        // A change to the hidden U_P field is copied into the visible transmittance field.
        txtForm[cp::Trasmittanza]->SetText(txtForm[cp::TrasmPotenza]->Text());
    }
}

void frmI24PontiT::regolaTipo() {
    const QString codice = txtForm[cp::Tipo]->Text().trimmed().toUpper();
    // The summer outside temperature matters only toward a room heated by another system,
    // in a job with the summer energy calculation.
    const bool estate = DatoLavoro(m_app.CurrClsDoc(), QStringLiteral("Energia_Est")).toInt() != 0 && codice == QLatin1String("A");
    for (QWidget* w : {static_cast<QWidget*>(txtForm[cp::TempEstate]), static_cast<QWidget*>(lblTempEstate),
                       static_cast<QWidget*>(lblTempEstateUm)})
        w->setEnabled(estate);
    // The group's enabled state changes only for codes that StatoFrameEstivo assigns a state;
    // Invariato leaves it as it was.
    switch (StatoFrameEstivo(codice)) {
    case FrameEstivo::Abilitato: fraEstivo->setEnabled(true); break;
    case FrameEstivo::Disabilitato: fraEstivo->setEnabled(false); break;
    case FrameEstivo::Invariato: break;
    }
}

void frmI24PontiT::attiguoCambiato() {
    const bool costante = chkForm->isChecked();
    lblDTest->setText(costante ? kCostante : kVariabile);
    txtForm[cp::DatoAttiguo]->setNomeCampo(lblDTest->text());
    // Switching the option is an edit, except during construction or a load.
    if (m_costruita && !m_carica) SetUpdated(true);
}

void frmI24PontiT::ControllaTipo() {
    campi::ubvText* campo = txtForm[cp::Tipo];
    if (!campo->HaLista()) return;
    const QString testo = campo->Text().trimmed();
    // Queries the list for the single code typed and gets back the number of matching rows.
    const int righe = campo->AggiornaLista(SqlVoceTipoPonte(), {testo});
    // The list offers every code again.
    campo->setListaSql(SqlTipiPonte());
    campo->setParametriLista({});
    // Any count other than exactly one, such as an unknown code, clears the description.
    if (righe != 1) txtForm[cp::DescrTipo]->SetText(QString());
    // Puts the typed text back if refreshing the list changed it.
    if (campo->Text() != testo) campo->SetText(testo);
}

// Returns true when there are problems, so callers stop on true.
bool frmI24PontiT::CheckItem() {
    db::Database* config = m_app.Config.Aperto() ? &m_app.Config : nullptr;
    const QList<ProblemaPonte> problemi =
        ControllaPonte(config, txtForm[cp::Tipo]->Text(), txtForm[cp::Larghezza]->Numero());
    if (problemi.isEmpty()) return false;
    // Each failing field receives the focus in turn: the last keeps it.
    for (const ProblemaPonte& p : problemi)
        txtForm[p.campo == ProblemaPonte::Tipo ? cp::Tipo : cp::Larghezza]->setFocus();
    ui::Messaggio(MessaggioProblemi(problemi), QLatin1Char('x'));
    return true;
}

bool frmI24PontiT::SaveItem() {
    // An unchanged form counts as saved; a failed check or a missing job connection reports
    // failure.
    if (!Updated()) return true;
    if (CheckItem()) return false;
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return false;
    // An empty field, or one that holds no number, is missing.
    const auto numero = [this](int i) -> std::optional<double> {
        const NumeroDigitato n = LeggiNumeroDigitato(txtForm[i]->Text());
        // An ambiguous entry is still stored with the value the parser read from it.
        if (n.esito == NumeroDigitato::Numero || n.esito == NumeroDigitato::Ambiguo) return n.valore;
        return std::nullopt;
    };
    DatiPonte p;
    p.descrizione = txtDescr->text();
    p.tp = txtForm[cp::Tipo]->Text();
    p.trasmittanza = numero(cp::Trasmittanza);
    p.tout = numero(cp::TempInverno);
    p.toutEstate = numero(cp::TempEstate);
    p.larghezza = numero(cp::Larghezza);
    p.lunghezza = numero(cp::Lunghezza);
    p.dTest = numero(cp::DatoAttiguo);
    p.costante = chkForm->isChecked();
    p.idLib = m_idLib;
    // New, "new from" and copied records are saved without a key; an existing one passes the
    // number shown in the code field, which also goes into the error text.
    const bool nuovo = OpType == OpNuovo || OpType == OpNuovoDa || OpType == OpCopia;
    std::optional<qlonglong> chiave;
    QString messaggio = QStringLiteral("Errore scrittura Ponte termico. ID Ponte : ");
    if (!nuovo) {
        chiave = txtCodice->text().trimmed().toLongLong();
        messaggio += txtCodice->text().trimmed();
    }
    QString istruzione;
    const QString errore = SalvaPonte(*lavoro, p, chiave, &istruzione);
    if (!errore.isEmpty()) {
        // The error text combines the bridge number, the database error and the statement that
        // failed.
        ui::Messaggio(messaggio + QStringLiteral("\r\n") + errore + QStringLiteral("\r\n") + istruzione, QLatin1Char('x'));
        return false;
    }
    SetUpdated(false);
    // Marks the current document as changed and its grid for refresh.
    if (clsBvDoc* doc = m_app.CurrClsDoc()) {
        doc->Update = true;
        doc->RefreshGrid = true;
    }
    return true;
}

void frmI24PontiT::SceltaLibreria(int voce) {
    frmS24PontiFile scelta(m_app, this);
    scelta.setTypeLib(voce == VociLibreriaPonti::Uni7357 ? QStringLiteral("PontiT_7357") : QStringLiteral("PontiT_14683"));
    scelta.exec();
    // Continues only when the chooser closes with Tag "v"; any other close leaves the form
    // unchanged.
    if (scelta.Tag != QLatin1String("v")) return;
    txtDescr->setText(scelta.DescrizioneFamiglia());
    const QString cella = scelta.TestoCella();
    // The chosen cell value goes into both the hidden U_P field and the transmittance, and the
    // family description replaces the bridge's description.
    txtForm[cp::TrasmPotenza]->SetText(cella);
    txtForm[cp::Trasmittanza]->SetText(cella);
}

} // namespace bv
