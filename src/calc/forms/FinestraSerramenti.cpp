/*
 * Edits the job's window types and modules on two tabs: a window's data, its one or two frames (a
 * second frame makes a double window) with Ug and Uw worked out as values change, and modules that
 * pair a window with wall and box elements. Everything is read into m_finestre and m_moduli when
 * the window opens and edited in memory. The fields show the window selected in the list, and
 * LeggiCampi copies them back before another window is shown, a window or module is added, or the
 * whole is saved. Grid cells keep their numbers under Qt::UserRole, and cellChanged carries them
 * into the frame or module. While code fills widgets, m_mostrando is raised so that their signals
 * neither mark a change nor write back. Stored rows that are deleted are collected by number and
 * passed with copies of the data to SalvaSerramenti.
 */
#include "calc/forms/FinestraSerramenti.h"

#include "calc/ElementiLocali.h"
#include "calc/forms/TastiRighe.h"
#include "calc/forms/DelegatoScelta.h"
#include "calc/ErroreLavoro.h"
#include "platform/campi/DelegatoNumerico.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace bv::calc {

namespace {

using FS = FinestraSerramenti;

// The stored column of a frame's grid column (not the check of the frame U nor g).
const char* NomeColonnaTelaio(int colonna) {
    // A null result tells callers that the column has no stored number: the Uf check box, g, and
    // the computed Ug and Uw.
    switch (colonna) {
    case FS::TelVetro1: return "S_V1";
    case FS::TelVetro2: return "S_V2";
    case FS::TelVetro3: return "S_V3";
    case FS::TelR12: return "R_12";
    case FS::TelR23: return "R_23";
    case FS::TelKv: return "Kv";
    case FS::TelPsi12: return "K_D12";
    case FS::TelPsi23: return "K_D23";
    case FS::TelLg: return "Lg";
    case FS::TelAg: return "Ag";
    case FS::TelAf: return "Af";
    case FS::TelUf: return "U_T";
    case FS::TelHi: return "Hi_C";
    case FS::TelHe: return "He_C";
    case FS::TelHiPotenza: return "Hi_P";
    case FS::TelHePotenza: return "He_P";
    case FS::TelRInterc: return "R_interc";
    default: return nullptr;
    }
}

// The number a frame column holds.
double* CampoTelaio(TelaioFinestra& t, int colonna) {
    // The stored name is matched against the CampiTelaio table, whose pointer-to-member gives the
    // field inside t; the result is null when the column has no name or the name is not in the
    // table.
    const char* nome = NomeColonnaTelaio(colonna);
    if (!nome) return nullptr;
    for (const CampoNumeroTelaio& c : CampiTelaio())
        if (qstrcmp(c.colonna, nome) == 0) return &(t.*c.membro);
    return nullptr;
}

// A frame made in the window: nothing typed yet, every number empty.
DatiTelaio TelaioVuoto(int numero) {
    // Marking every number as null makes MostraTelai show the cells empty until a value is typed;
    // numero is the frame's 1-based position in its window.
    DatiTelaio d;
    d.telaio.Nr_Telaio = numero;
    for (const CampoNumeroTelaio& c : CampiTelaio()) d.telaio.nulli.insert(QLatin1String(c.colonna));
    return d;
}

// solaLettura locks the field; callers that need whole numbers or text change the control type
// afterwards.
campi::ubvText* CampoSerramenti(QWidget* genitore, const QString& nome, const QString& formato, bool solaLettura = false) {
    auto* t = new campi::ubvText(genitore);
    t->setControltype(campi::ubvText::Decimale);
    t->setFormato(formato);
    t->setNomeCampo(nome);
    if (solaLettura) t->setLocked(true);
    return t;
}

QString TestoSerramenti(const std::optional<double>& v, const QString& formato = QStringLiteral("0.00")) {
    return v ? FormattaNumero(*v, formato) : QString();
}

// What the box "Uf con resist. sup." of a frame means.
QString SpiegazioneUf() {
    // The same text serves as the tooltip of both Uf columns, of each check cell, and as the label
    // under the frame grid.
    return QStringLiteral("Uf con resist. sup.: casella spuntata se l'Uf del telaio comprende le resistenze superficiali "
                          "(il valore di UNI EN ISO 10077, come lo dichiara di norma il produttore); non spuntata se l'Uf è "
                          "dato senza resistenze superficiali: il programma vi aggiunge allora 1/hi + 1/he.");
}

// What a column of surface coefficients is for.
QString SpiegazioneCoefficienti(int colonna) {
    // hi columns (energy and power) are the inner side, and he columns are the outer side; the
    // energy pair is told apart from the power pair by the second test.
    const bool interno = colonna == FS::TelHi || colonna == FS::TelHiPotenza;
    const QString lato = interno ? QStringLiteral("Coefficiente superficiale interno") : QStringLiteral("Coefficiente superficiale esterno");
    if (colonna == FS::TelHi || colonna == FS::TelHe)
        return lato + QStringLiteral(" per il calcolo dell'energia: dà l'Ug e l'Uw della finestra.");
    return lato + QStringLiteral(" per il calcolo della potenza: dà la trasmittanza del serramento e del vetro "
                                 "che l'esportazione CENED+ scrive.");
}

// The window background colour marks the cell as computed, not typed.
QTableWidgetItem* CellaSolaLettura(const QString& testo) {
    auto* i = new QTableWidgetItem(testo);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    i->setBackground(QPalette().brush(QPalette::Window));
    return i;
}

} // namespace

FinestraSerramenti::FinestraSerramenti(db::Database& lavoro, QWidget* genitore)
    : FinestraModifiche(lavoro, QStringLiteral("ai serramenti"), genitore) {
    setWindowTitle(QStringLiteral("Serramenti"));
    setObjectName(QStringLiteral("FinestraSerramenti"));
    ui::ImpostaArgomentoGuida(this, QStringLiteral("SERRAMENTI.htm"));
    auto* principale = new QVBoxLayout(this);
    tabPagine = new QTabWidget(this);
    principale->addWidget(tabPagine);

    // Page of the window types.
    auto* pagina = new QWidget(tabPagine);
    auto* lPagina = new QVBoxLayout(pagina);
    auto* alto = new QHBoxLayout;
    lPagina->addLayout(alto, 2);
    auto* sinistra = new QVBoxLayout;
    alto->addLayout(sinistra, 2);
    // The list is only for choosing: selecting a row goes through FinestraScelta, and the
    // description is edited in the field on the right.
    grdFinestre = new QTableWidget(0, 2, pagina);
    grdFinestre->setObjectName(QStringLiteral("grdFinestre"));
    grdFinestre->setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Descrizione")});
    grdFinestre->verticalHeader()->hide();
    grdFinestre->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFinestre->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFinestre->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFinestre->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grdFinestre->horizontalHeader()->setStretchLastSection(true);
    sinistra->addWidget(grdFinestre);
    auto* pFinestre = new QHBoxLayout;
    cmdNuova = new QPushButton(QStringLiteral("&Nuova finestra"), pagina);
    cmdElimina = new QPushButton(QStringLiteral("&Elimina finestra"), pagina);
    pFinestre->addWidget(cmdNuova);
    pFinestre->addWidget(cmdElimina);
    pFinestre->addStretch();
    sinistra->addLayout(pFinestre);

    auto* dati = new QGroupBox(QStringLiteral("Dati della finestra"), pagina);
    alto->addWidget(dati, 3);
    auto* modulo = new QFormLayout(dati);
    txtDescrizione = new campi::ubvText(dati);
    txtDescrizione->setControltype(campi::ubvText::Testo);
    txtDescrizione->setMaxlength(255);
    txtDescrizione->setNomeCampo(QStringLiteral("Descrizione"));
    modulo->addRow(QStringLiteral("Descrizione"), txtDescrizione);
    cboConfine = new QComboBox(dati);
    // Each item shows the code with its description and keeps the bare code as data, which
    // MostraFinestra finds and LeggiCampi stores.
    for (const QString& c : ConfiniFinestra()) cboConfine->addItem(c + QStringLiteral(" - ") + DescrizioneConfineFinestra(c), c);
    modulo->addRow(QStringLiteral("Confine"), cboConfine);
    txtTout = CampoSerramenti(dati, QStringLiteral("Temperatura oltre il serramento"), QStringLiteral("0.0"));
    modulo->addRow(QStringLiteral("Temperatura oltre il serramento (°C)"), txtTout);
    chkEsistente = new QCheckBox(QStringLiteral("Serramento e&sistente"), dati);
    modulo->addRow(QString(), chkEsistente);
    txtAltezza = CampoSerramenti(dati, QStringLiteral("Altezza"), QStringLiteral("0.0"));
    modulo->addRow(QStringLiteral("Altezza (cm)"), txtAltezza);
    txtLarghezza = CampoSerramenti(dati, QStringLiteral("Larghezza"), QStringLiteral("0.0"));
    modulo->addRow(QStringLiteral("Larghezza (cm)"), txtLarghezza);
    txtRSchermi = CampoSerramenti(dati, QStringLiteral("Resistenza della chiusura oscurante"), QStringLiteral("0.000"));
    modulo->addRow(QStringLiteral("Resistenza chiusura oscurante (m²K/W)"), txtRSchermi);
    txtOreSchermi = CampoSerramenti(dati, QStringLiteral("Ore di chiusura"), QStringLiteral("0"));
    // The field is made as a decimal field and then switched to whole numbers.
    txtOreSchermi->setControltype(campi::ubvText::Intero);
    modulo->addRow(QStringLiteral("Ore di chiusura (h/giorno)"), txtOreSchermi);
    txtTende = CampoSerramenti(dati, QStringLiteral("Fattore dei tendaggi"), QStringLiteral("0.00"));
    modulo->addRow(QStringLiteral("Fattore dei tendaggi"), txtTende);

    auto* telai = new QGroupBox(QStringLiteral("Telai (un secondo telaio: finestra doppia)"), pagina);
    auto* lTelai = new QVBoxLayout(telai);
    grdTelai = new QTableWidget(0, TelColonne, telai);
    grdTelai->setObjectName(QStringLiteral("grdTelai"));
    grdTelai->setHorizontalHeaderLabels(
        {QStringLiteral("Vetro 1\n(mm)"), QStringLiteral("Vetro 2\n(mm)"), QStringLiteral("Vetro 3\n(mm)"),
         QStringLiteral("R interc. 1-2\n(m²K/W)"), QStringLiteral("R interc. 2-3\n(m²K/W)"), QStringLiteral("λ vetro\n(W/mK)"),
         QStringLiteral("Ψ distanz. 1-2\n(W/mK)"), QStringLiteral("Ψ distanz. 2-3\n(W/mK)"), QStringLiteral("Lg\n(m)"),
         QStringLiteral("Ag\n(m²)"), QStringLiteral("Af\n(m²)"), QStringLiteral("Uf telaio\n(W/m²K)"),
         QStringLiteral("Uf con\nresist. sup."), QStringLiteral("hi energia\n(W/m²K)"), QStringLiteral("he energia\n(W/m²K)"),
         QStringLiteral("hi potenza\n(W/m²K)"), QStringLiteral("he potenza\n(W/m²K)"), QStringLiteral("R tra i telai\n(m²K/W)"),
         QStringLiteral("g (fattore\nsolare)"), QStringLiteral("Ug\n(W/m²K)"), QStringLiteral("Uw\n(W/m²K)")});
    // The delegate edits the cells as numbers; CellaTelaio reads the value from Qt::UserRole, so
    // the text formatting never loses precision.
    grdTelai->setItemDelegate(new campi::DelegatoNumerico(grdTelai));
    grdTelai->setSelectionMode(QAbstractItemView::SingleSelection);
    // moveSection changes only the visual order; logical indices such as TelG stay as they are, so
    // every item and cellChanged call still uses them.
    grdTelai->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The glass's solar factor beside its other values, in sight as the window opens.
    grdTelai->horizontalHeader()->moveSection(grdTelai->horizontalHeader()->visualIndex(TelG),
                                              grdTelai->horizontalHeader()->visualIndex(TelKv) + 1);
    // Which value of the frame the box means, where the user types it and beside the grid.
    for (const int c : {int(TelUf), int(TelUfConResistenze)})
        if (QTableWidgetItem* titolo = grdTelai->horizontalHeaderItem(c)) titolo->setToolTip(SpiegazioneUf());
    for (const int c : {int(TelHi), int(TelHe), int(TelHiPotenza), int(TelHePotenza)})
        if (QTableWidgetItem* titolo = grdTelai->horizontalHeaderItem(c)) titolo->setToolTip(SpiegazioneCoefficienti(c));
    lTelai->addWidget(grdTelai);
    lblUf = new QLabel(SpiegazioneUf(), telai);
    lblUf->setObjectName(QStringLiteral("lblUf"));
    lblUf->setWordWrap(true);
    lTelai->addWidget(lblUf);
    auto* pTelai = new QHBoxLayout;
    cmdNuovoTelaio = new QPushButton(QStringLiteral("Nuovo &telaio"), telai);
    cmdEliminaTelaio = new QPushButton(QStringLiteral("Elimina te&laio"), telai);
    pTelai->addWidget(cmdNuovoTelaio);
    pTelai->addWidget(cmdEliminaTelaio);
    pTelai->addStretch();
    auto* moduloU = new QFormLayout;
    txtUg = CampoSerramenti(telai, QStringLiteral("Ug della finestra"), QStringLiteral("0.00"), true);
    txtUw = CampoSerramenti(telai, QStringLiteral("Uw della finestra"), QStringLiteral("0.00"), true);
    // Computed figures, shown "n.d." while the frames give none.
    for (campi::ubvText* t : {txtUg, txtUw}) t->setControltype(campi::ubvText::Testo);
    moduloU->addRow(QStringLiteral("Ug finestra (W/m²K)"), txtUg);
    moduloU->addRow(QStringLiteral("Uw finestra (W/m²K)"), txtUw);
    pTelai->addLayout(moduloU);
    lTelai->addLayout(pTelai);
    lPagina->addWidget(telai, 2);
    tabPagine->addTab(pagina, QStringLiteral("Finestre"));

    // Page of the modules.
    auto* paginaModuli = new QWidget(tabPagine);
    auto* lModuli = new QVBoxLayout(paginaModuli);
    grdModuli = new QTableWidget(0, ModColonne, paginaModuli);
    grdModuli->setObjectName(QStringLiteral("grdModuli"));
    grdModuli->setHorizontalHeaderLabels({QStringLiteral("Modulo"), QStringLiteral("Finestra"), QStringLiteral("Altezza parete (m)"),
                                          QStringLiteral("Parete"), QStringLiteral("Altezza cassonetto (m)"),
                                          QStringLiteral("Profondità cassonetto (m)"), QStringLiteral("Cassonetto")});
    auto* numeri = new campi::DelegatoNumerico(grdModuli, QStringLiteral("0.00"));
    // Each delegate asks SceltaModulo when the editor opens, so a window added or renamed
    // meanwhile is already among the choices.
    for (int c : {ModHMuro, ModHCass, ModPCass}) grdModuli->setItemDelegateForColumn(c, numeri);
    for (int c : {ModFinestra, ModMuro, ModCass})
        grdModuli->setItemDelegateForColumn(c, new DelegatoScelta(this, [this, c](const QModelIndex&) { return SceltaModulo(c); }));
    grdModuli->verticalHeader()->hide();
    grdModuli->setSelectionMode(QAbstractItemView::SingleSelection);
    grdModuli->setColumnWidth(ModFinestra, 260);
    grdModuli->setColumnWidth(ModMuro, 220);
    grdModuli->setColumnWidth(ModCass, 220);
    grdModuli->horizontalHeader()->setStretchLastSection(true);
    lModuli->addWidget(grdModuli);
    auto* pModuli = new QHBoxLayout;
    cmdNuovoModulo = new QPushButton(QStringLiteral("Nuovo &modulo"), paginaModuli);
    cmdEliminaModulo = new QPushButton(QStringLiteral("Elimina m&odulo"), paginaModuli);
    pModuli->addWidget(cmdNuovoModulo);
    pModuli->addWidget(cmdEliminaModulo);
    pModuli->addStretch();
    lModuli->addLayout(pModuli);
    tabPagine->addTab(paginaModuli, QStringLiteral("Moduli"));

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    AggiungiOkAnnulla(pulsanti);
    principale->addLayout(pulsanti);
    // Without auto-default, Enter in a field or grid does not press whichever button last had the
    // focus.
    for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);

    connect(grdFinestre, &QTableWidget::itemSelectionChanged, this, &FinestraSerramenti::FinestraScelta);
    connect(grdTelai, &QTableWidget::cellChanged, this, &FinestraSerramenti::CellaTelaio);
    connect(grdModuli, &QTableWidget::cellChanged, this, &FinestraSerramenti::CellaModulo);
    connect(cmdNuova, &QPushButton::clicked, this, &FinestraSerramenti::NuovaFinestra);
    connect(cmdElimina, &QPushButton::clicked, this, &FinestraSerramenti::EliminaFinestra);
    connect(cmdNuovoTelaio, &QPushButton::clicked, this, &FinestraSerramenti::NuovoTelaio);
    connect(cmdEliminaTelaio, &QPushButton::clicked, this, &FinestraSerramenti::EliminaTelaio);
    connect(cmdNuovoModulo, &QPushButton::clicked, this, &FinestraSerramenti::NuovoModulo);
    connect(cmdEliminaModulo, &QPushButton::clicked, this, &FinestraSerramenti::EliminaModulo);
    TastiRighe(grdFinestre, cmdNuova, cmdElimina);
    TastiRighe(grdTelai, cmdNuovoTelaio, cmdEliminaTelaio);
    TastiRighe(grdModuli, cmdNuovoModulo, cmdEliminaModulo);
    for (campi::ubvText* t : {txtDescrizione, txtTout, txtAltezza, txtLarghezza, txtRSchermi, txtOreSchermi, txtTende})
        connect(t, &campi::ubvText::Cambiato, this, [this] {
            // Values set by MostraFinestra arrive while m_mostrando is raised, so only the user's
            // typing marks the window changed.
            if (!m_mostrando) m_modificato = true;
        });
    // The list follows the description as it is typed.
    connect(txtDescrizione, &campi::ubvText::Cambiato, this, [this] {
        if (m_mostrando) return;
        const bool prima = m_mostrando;
        m_mostrando = true;
        // The item is found by m_corrente; the flag is raised while its text changes, as in the
        // other list updates.
        if (QTableWidgetItem* i = grdFinestre->item(m_corrente, 1)) i->setText(txtDescrizione->Text().trimmed());
        m_mostrando = prima;
    });
    connect(cboConfine, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_mostrando) m_modificato = true;
        // Tout is enabled only when a window is shown and its boundary is neither "T" nor "N";
        // this runs on every index change, including those made by MostraFinestra.
        txtTout->setEnabled(m_corrente >= 0 && cboConfine->currentData().toString() != QLatin1String("T") &&
                            cboConfine->currentData().toString() != QLatin1String("N"));
    });
    connect(chkEsistente, &QCheckBox::toggled, this, [this] {
        if (!m_mostrando) m_modificato = true;
    });

    QString errore;
    m_finestre = LeggiFinestre(m_db, &errore);
    // Modules are read only when the windows were read; after an error the window still opens with
    // whatever was read.
    if (errore.isEmpty()) m_moduli = LeggiModuli(m_db, &errore);
    if (!errore.isEmpty()) ui::Messaggio(QStringLiteral("Impossibile leggere i serramenti del lavoro.\r\n") + errore, QLatin1Char('x'));
    RiempiElenco();
    // Selecting the first row shows it through FinestraScelta; with no windows the fields are
    // shown empty and disabled.
    if (!m_finestre.empty()) grdFinestre->selectRow(0);
    else MostraFinestra(-1);
    MostraModuli();
    // The window opens unchanged, whatever the filling above may have set.
    m_modificato = false;
    resize(1180, 660);
}

DatiFinestra* FinestraSerramenti::Corrente() {
    // Null stands for "no window shown": m_corrente is -1 or beyond the list, for example right
    // after a deletion.
    return m_corrente >= 0 && m_corrente < static_cast<int>(m_finestre.size()) ? &m_finestre[static_cast<size_t>(m_corrente)] : nullptr;
}

void FinestraSerramenti::RiempiElenco() {
    // The previous flag is restored rather than cleared, so a call made while a window is being
    // shown does not end that state early; setRowCount may change the selection, and
    // FinestraScelta ignores that change while the flag is up.
    const bool prima = m_mostrando;
    m_mostrando = true;
    grdFinestre->setRowCount(static_cast<int>(m_finestre.size()));
    for (int i = 0; i < static_cast<int>(m_finestre.size()); ++i) {
        grdFinestre->setItem(i, 0, new QTableWidgetItem(QString::number(m_finestre[static_cast<size_t>(i)].fin)));
        grdFinestre->setItem(i, 1, new QTableWidgetItem(m_finestre[static_cast<size_t>(i)].descrizione));
    }
    m_mostrando = prima;
}

void FinestraSerramenti::MostraFinestra(int indice) {
    // The flag silences the field signals so that showing a window is not taken as an edit.
    m_mostrando = true;
    m_corrente = indice;
    const DatiFinestra* f = Corrente();
    // Tout is not in this list because its state depends on the boundary as well and is set
    // further down.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDescrizione, cboConfine, chkEsistente, txtAltezza, txtLarghezza, txtRSchermi,
                                                      txtOreSchermi, txtTende, grdTelai, cmdNuovoTelaio, cmdEliminaTelaio, cmdElimina})
        w->setEnabled(f != nullptr);
    if (f) {
        txtDescrizione->SetValue(f->descrizione);
        // A code not found among the items gives -1 from findData, and the first boundary is shown
        // instead.
        cboConfine->setCurrentIndex(std::max(0, cboConfine->findData(f->confine)));
        txtTout->SetValue(db::ValoreCampo(f->tout));
        chkEsistente->setChecked(f->esistente);
        txtAltezza->SetValue(db::ValoreCampo(f->altezza));
        txtLarghezza->SetValue(db::ValoreCampo(f->larghezza));
        txtRSchermi->SetValue(db::ValoreCampo(f->rSchermi));
        txtOreSchermi->SetValue(db::ValoreCampo(f->oreSchermi));
        txtTende->SetValue(db::ValoreCampo(f->fTende));
    } else {
        // With no window shown, the fields are emptied with null values, so they show blank, not
        // 0.
        for (campi::ubvText* t : {txtDescrizione, txtTout, txtAltezza, txtLarghezza, txtRSchermi, txtOreSchermi, txtTende}) t->SetValue(QVariant());
        chkEsistente->setChecked(false);
    }
    txtTout->setEnabled(f && f->confine != QLatin1String("T") && f->confine != QLatin1String("N"));
    m_mostrando = false;
    // MostraTelai raises and lowers the flag by itself, so it is lowered here first.
    MostraTelai();
}

void FinestraSerramenti::MostraTelai() {
    m_mostrando = true;
    DatiFinestra* f = Corrente();
    // The frames are shown only for the current window; with none, the grid has no rows.
    const int n = f ? static_cast<int>(f->telai.size()) : 0;
    grdTelai->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        DatiTelaio& d = f->telai[static_cast<size_t>(r)];
        grdTelai->setVerticalHeaderItem(r, new QTableWidgetItem(QStringLiteral("Telaio ") + QString::number(r + 1)));
        // Columns from TelUg onward are the computed ones, which MostraTrasmittanze fills.
        for (int c = 0; c < TelUg; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == TelUfConResistenze) {
                // The Uf check is a check box, not an editable cell; its state stands for
                // U_TconRL, 1 or 0.
                item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
                item->setCheckState(d.telaio.U_TconRL != 0 ? Qt::Checked : Qt::Unchecked);
                item->setToolTip(SpiegazioneUf());
            } else if (c == TelG) {
                // g is kept beside the frame data (d.g) and is shown empty when not known.
                item->setData(Qt::UserRole, db::ValoreCampo(d.g));
                item->setText(TestoSerramenti(d.g));
            } else if (d.telaio.Nullo(NomeColonnaTelaio(c))) {
                // A value never given shows empty, not as 0.
                item->setData(Qt::UserRole, QVariant());
            } else {
                const double v = *CampoTelaio(d.telaio, c);
                item->setData(Qt::UserRole, v);
                item->setText(FormattaNumero(v, QStringLiteral("0.###")));
            }
            grdTelai->setItem(r, c, item);
        }
    }
    // A window takes at most two frames, so adding is allowed only while it has fewer.
    cmdNuovoTelaio->setEnabled(f && n < 2);
    cmdEliminaTelaio->setEnabled(n > 0);
    m_mostrando = false;
    MostraTrasmittanze();
}

void FinestraSerramenti::MostraTrasmittanze() {
    m_mostrando = true;
    DatiFinestra* f = Corrente();
    // Each frame's own Ug and Uw come from that frame alone; the window figures below come from
    // TrasmittanzaDi on all its frames, both of them for a double window.
    for (int r = 0; f && r < static_cast<int>(f->telai.size()) && r < grdTelai->rowCount(); ++r) {
        const TrasmittanzaFinestra telaio = TrasmittanzaTelai({f->telai[static_cast<size_t>(r)].telaio});
        grdTelai->setItem(r, TelUg, CellaSolaLettura(FormattaNd(telaio.ug, QStringLiteral("0.00"))));
        grdTelai->setItem(r, TelUw, CellaSolaLettura(FormattaNd(telaio.uw, QStringLiteral("0.00"))));
    }
    const TrasmittanzaFinestra u = f ? TrasmittanzaDi(*f) : TrasmittanzaFinestra{};
    // FormattaNd gives the text for a figure that is not known, so the read-only fields show it.
    txtUg->SetValue(FormattaNd(u.ug, QStringLiteral("0.00")));
    txtUw->SetValue(FormattaNd(u.uw, QStringLiteral("0.00")));
    m_mostrando = false;
}

bool FinestraSerramenti::LeggiCampi() {
    DatiFinestra* f = Corrente();
    // With no window shown there is nothing to copy, and the caller may go on.
    if (!f) return true;
    // The first field that refuses its value stops the copy with a message and the focus on it, so
    // the caller keeps the current window; the description is not checked.
    for (campi::ubvText* t : {txtTout, txtAltezza, txtLarghezza, txtRSchermi, txtOreSchermi, txtTende})
        if (const QString e = t->ControllaValore(); !e.isEmpty()) {
            ui::Messaggio(e, QLatin1Char('!'));
            t->setFocus();
            return false;
        }
    // NumeroNoto turns an empty field into no value, so an empty field is stored as unknown, not
    // as 0.
    const auto numero = [](campi::ubvText* t) { return db::NumeroNoto(t->Value()); };
    f->descrizione = txtDescrizione->Text().trimmed();
    f->confine = cboConfine->currentData().toString();
    f->tout = numero(txtTout);
    f->esistente = chkEsistente->isChecked();
    f->altezza = numero(txtAltezza);
    f->larghezza = numero(txtLarghezza);
    f->rSchermi = numero(txtRSchermi);
    f->oreSchermi = numero(txtOreSchermi);
    f->fTende = numero(txtTende);
    const bool prima = m_mostrando;
    m_mostrando = true;
    // The list line follows the description as it was stored, trimmed.
    if (QTableWidgetItem* i = grdFinestre->item(m_corrente, 1)) i->setText(f->descrizione);
    m_mostrando = prima;
    return true;
}

bool FinestraSerramenti::MostraFinestraDi(long fin, const QString& campo) {
    int riga = -1;
    // The loop does not stop at a match, so with equal numbers the last row is used.
    for (int i = 0; i < static_cast<int>(m_finestre.size()); ++i)
        if (m_finestre[static_cast<size_t>(i)].fin == fin) riga = i;
    if (riga < 0) return false;
    tabPagine->setCurrentIndex(0);
    grdFinestre->selectRow(riga);
    // When LeggiCampi refused the fields of the window shown before, the selection stays where it
    // was and the requested window is not reached.
    if (m_corrente != riga) return false;
    // "F_Trasm" leads to the g cell of the first frame, or to the new-frame button when the window
    // has no frame; any other field leads to the description.
    if (campo != QLatin1String("F_Trasm")) {
        txtDescrizione->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (grdTelai->rowCount() == 0) {
        cmdNuovoTelaio->setFocus(Qt::OtherFocusReason);
        return true;
    }
    grdTelai->setCurrentCell(0, TelG);
    grdTelai->scrollTo(grdTelai->model()->index(0, TelG));
    grdTelai->setFocus(Qt::OtherFocusReason);
    return true;
}

void FinestraSerramenti::FinestraScelta() {
    if (m_mostrando) return;
    const QList<QTableWidgetItem*> scelti = grdFinestre->selectedItems();
    // An empty selection gives -1, which shows no window.
    const int riga = scelti.isEmpty() ? -1 : scelti.first()->row();
    if (riga == m_corrente) return;
    // When the current fields refuse their values, the old row is selected again with the flag up,
    // so this handler does not run again.
    if (!LeggiCampi()) {
        m_mostrando = true;
        grdFinestre->selectRow(m_corrente);
        m_mostrando = false;
        return;
    }
    MostraFinestra(riga);
}

void FinestraSerramenti::CellaTelaio(int riga, int colonna) {
    if (m_mostrando) return;
    DatiFinestra* f = Corrente();
    if (!f || riga < 0 || riga >= static_cast<int>(f->telai.size())) return;
    DatiTelaio& d = f->telai[static_cast<size_t>(riga)];
    const QTableWidgetItem* item = grdTelai->item(riga, colonna);
    if (!item) return;
    // The check gives 1 or 0; g and the numbers come from Qt::UserRole, where the delegate or
    // ImpostaTelaio put them.
    if (colonna == TelUfConResistenze) d.telaio.U_TconRL = item->checkState() == Qt::Checked ? 1 : 0;
    else if (colonna == TelG) d.g = db::NumeroNoto(item->data(Qt::UserRole));
    else if (double* campo = CampoTelaio(d.telaio, colonna)) {
        // An emptied cell stores 0 and marks the column null, so it shows empty next time; a value
        // removes the mark.
        const std::optional<double> valore = db::NumeroNoto(item->data(Qt::UserRole));
        *campo = valore.value_or(0);
        if (valore) d.telaio.nulli.remove(QLatin1String(NomeColonnaTelaio(colonna)));
        else d.telaio.nulli.insert(QLatin1String(NomeColonnaTelaio(colonna)));
    } else
        return;
    // Every accepted change recomputes the frame and window transmittances at once.
    m_modificato = true;
    MostraTrasmittanze();
}

// Setting the item's data or check state makes the table emit cellChanged, so CellaTelaio carries
// the value into the frame unless a window is being shown.
void FinestraSerramenti::ImpostaTelaio(int riga, int colonna, const QVariant& valore) {
    QTableWidgetItem* item = grdTelai->item(riga, colonna);
    if (!item) return;
    if (colonna == TelUfConResistenze) {
        item->setCheckState(valore.toInt() != 0 ? Qt::Checked : Qt::Unchecked);
        return;
    }
    item->setData(Qt::UserRole, valore);
    item->setText(TestoSerramenti(db::NumeroNoto(valore), QStringLiteral("0.###")));
}

QList<QPair<QVariant, QString>> FinestraSerramenti::SceltaModulo(int colonna) const {
    QList<QPair<QVariant, QString>> scelte;
    if (colonna == ModFinestra) {
        for (const DatiFinestra& f : m_finestre)
            scelte.append({static_cast<qlonglong>(f.fin), QStringLiteral("F") + QString::number(f.fin) + QStringLiteral(" - ") + f.descrizione});
    } else if (colonna == ModMuro || colonna == ModCass) {
        // The empty choice with code 0 lets a module have no wall or no box.
        scelte.append({0LL, QString()});
        // Walls and boxes are chosen among the job's elements of type "M", read from the database
        // each time the choices are asked for.
        for (const VoceElemento& v : ElementiDelTipo(m_db, QStringLiteral("M")))
            scelte.append({v.numero, QStringLiteral("M") + QString::number(v.numero) + QStringLiteral(" - ") + v.descrizione});
    }
    return scelte;
}

void FinestraSerramenti::MostraModuli() {
    m_mostrando = true;
    grdModuli->setRowCount(static_cast<int>(m_moduli.size()));
    const auto testo = [this](int colonna, long codice) {
        // Code 0 shows an empty cell; a code that is not among the choices shows, for example, "7
        // - (non trovato)" for 7, so the stale reference stays visible.
        if (codice == 0) return QString();
        for (const auto& [c, t] : SceltaModulo(colonna))
            if (c.toLongLong() == codice) return t;
        return QString::number(codice) + QStringLiteral(" - (non trovato)");
    };
    for (int r = 0; r < static_cast<int>(m_moduli.size()); ++r) {
        const DatiModulo& m = m_moduli[static_cast<size_t>(r)];
        // The module number is read-only; CellaModulo ignores its column.
        grdModuli->setItem(r, ModNumero, CellaSolaLettura(QString::number(m.win)));
        const std::pair<int, long> scelte[] = {{ModFinestra, m.fin}, {ModMuro, m.muro}, {ModCass, m.cass}};
        for (const auto& [c, codice] : scelte) {
            auto* item = new QTableWidgetItem(testo(c, codice));
            // The code goes in Qt::UserRole, which CellaModulo reads; the text is only its label.
            item->setData(Qt::UserRole, static_cast<qlonglong>(codice));
            grdModuli->setItem(r, c, item);
        }
        const std::pair<int, std::optional<double>> numeri[] = {{ModHMuro, m.hMuro}, {ModHCass, m.hCass}, {ModPCass, m.pCass}};
        for (const auto& [c, v] : numeri) {
            auto* item = new QTableWidgetItem(TestoSerramenti(v));
            item->setData(Qt::UserRole, db::ValoreCampo(v));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdModuli->setItem(r, c, item);
        }
    }
    cmdEliminaModulo->setEnabled(!m_moduli.empty());
    m_mostrando = false;
}

void FinestraSerramenti::CellaModulo(int riga, int colonna) {
    if (m_mostrando || riga < 0 || riga >= static_cast<int>(m_moduli.size())) return;
    DatiModulo& m = m_moduli[static_cast<size_t>(riga)];
    const QTableWidgetItem* item = grdModuli->item(riga, colonna);
    if (!item) return;
    // Qt::UserRole holds the chosen code for the choice columns and the number for the size
    // columns; an empty size becomes no value.
    const QVariant v = item->data(Qt::UserRole);
    switch (colonna) {
    case ModFinestra: m.fin = static_cast<long>(v.toLongLong()); break;
    case ModMuro: m.muro = static_cast<long>(v.toLongLong()); break;
    case ModCass: m.cass = static_cast<long>(v.toLongLong()); break;
    case ModHMuro: m.hMuro = db::NumeroNoto(v); break;
    case ModHCass: m.hCass = db::NumeroNoto(v); break;
    case ModPCass: m.pCass = db::NumeroNoto(v); break;
    default: return;
    }
    m_modificato = true;
}

void FinestraSerramenti::ImpostaModulo(int riga, int colonna, const QVariant& valore) {
    QTableWidgetItem* item = grdModuli->item(riga, colonna);
    if (!item) return;
    item->setData(Qt::UserRole, valore);
    if (colonna == ModHMuro || colonna == ModHCass || colonna == ModPCass) {
        item->setText(TestoSerramenti(db::NumeroNoto(valore)));
        return;
    }
    // A code that is not among the choices leaves the text empty.
    QString testo;
    for (const auto& [c, t] : SceltaModulo(colonna))
        if (c.toLongLong() == valore.toLongLong()) testo = t;
    item->setText(testo);
}

void FinestraSerramenti::NuovaFinestra() {
    // The fields of the window shown are stored before the new one takes its place; if they are
    // refused, no window is added.
    if (!LeggiCampi()) return;
    long fin = 0;
    for (const DatiFinestra& f : m_finestre) fin = std::max(fin, f.fin);
    // Numbers of stored windows deleted in this session are counted too, so one is not reused
    // before saving: with windows 1 and 3 and window 5 deleted, the new window is 6.
    for (const long e : m_finestreEliminate) fin = std::max(fin, e);
    DatiFinestra f;
    f.fin = fin + 1;
    // A new window is not yet stored: deleting it skips the check of its use in the job and is not
    // passed on to the save.
    f.nuova = true;
    f.descrizione = QStringLiteral("Finestra ") + QString::number(f.fin);
    // A new window starts with one empty frame.
    f.telai.push_back(TelaioVuoto(1));
    m_finestre.push_back(f);
    m_modificato = true;
    RiempiElenco();
    // Selecting the row shows it through FinestraScelta.
    grdFinestre->selectRow(static_cast<int>(m_finestre.size()) - 1);
    txtDescrizione->setFocus();
    // The proposed description is selected: typing replaces it.
    txtDescrizione->Editor()->selectAll();
}

void FinestraSerramenti::EliminaFinestra() {
    DatiFinestra* f = Corrente();
    if (!f) return;
    // Only a stored window can be used elsewhere in the job, so only one of those is looked up by
    // UsoFinestra.
    if (!f->nuova) {
        if (const QString uso = UsoFinestra(m_db, f->fin); !uso.isEmpty()) {
            ui::Messaggio(uso, QLatin1Char('x'));
            return;
        }
    }
    // The modules held here, unsaved ones included, must not refer to the window.
    for (const DatiModulo& m : m_moduli)
        if (m.fin == f->fin) {
            ui::Messaggio(QStringLiteral("Attenzione!\r\nLa finestra ") + QString::number(f->fin) + QStringLiteral(" è usata dal modulo ") +
                              QString::number(m.win) + QStringLiteral(".\r\n\r\nLa finestra non può essere eliminata."),
                          QLatin1Char('x'));
            return;
        }
    if (ui::Domanda(QStringLiteral("Eliminare la finestra ") + QString::number(f->fin) + QStringLiteral(" - ") + f->descrizione + QStringLiteral(" ?"),
                    ui::Pulsanti::SiNoPredefinitoNo, QLatin1Char('!')) != ui::Si)
        return;
    // A stored window is remembered by number so the save deletes it from the job.
    if (!f->nuova) m_finestreEliminate << f->fin;
    m_finestre.erase(m_finestre.begin() + m_corrente);
    // With no current window, the selection that follows does not make LeggiCampi write the
    // deleted window's fields into the window that now sits at its position.
    m_corrente = -1;
    m_modificato = true;
    RiempiElenco();
    if (!m_finestre.empty()) grdFinestre->selectRow(0);
    else MostraFinestra(-1);
}

void FinestraSerramenti::NuovoTelaio() {
    DatiFinestra* f = Corrente();
    // A window has at most two frames.
    if (!f || f->telai.size() >= 2) return;
    // A second frame turns the window into a double window: only when the user says so.
    if (!f->telai.empty() &&
        ui::Domanda(QStringLiteral("La finestra ") + QString::number(f->fin) + QStringLiteral(" - ") + txtDescrizione->Text().trimmed() +
                        QStringLiteral(" ha già il suo telaio.\r\nAggiungere un secondo telaio? Con due telai, uno dietro "
                                       "l'altro, la finestra diventa una finestra doppia."),
                    ui::Pulsanti::SiNoPredefinitoNo) != ui::Si) {
        // When the user declines the second frame, the focus goes to the first glass cell of the
        // frame the window already has.
        grdTelai->setCurrentCell(0, TelVetro1);
        grdTelai->setFocus();
        return;
    }
    // The new frame's number is its position, 1 or 2.
    f->telai.push_back(TelaioVuoto(static_cast<int>(f->telai.size()) + 1));
    m_modificato = true;
    MostraTelai();
    grdTelai->setCurrentCell(static_cast<int>(f->telai.size()) - 1, TelVetro1);
    grdTelai->setFocus();
}

void FinestraSerramenti::EliminaTelaio() {
    DatiFinestra* f = Corrente();
    // Without a current row, the last frame is deleted; no confirmation is asked.
    const int riga = grdTelai->currentRow() >= 0 ? grdTelai->currentRow() : static_cast<int>(f ? f->telai.size() : 0) - 1;
    if (!f || riga < 0 || riga >= static_cast<int>(f->telai.size())) return;
    f->telai.erase(f->telai.begin() + riga);
    m_modificato = true;
    MostraTelai();
}

void FinestraSerramenti::NuovoModulo() {
    // LeggiCampi runs first so a refused field stops the addition before anything changes.
    if (!LeggiCampi()) return;
    if (m_finestre.empty()) {
        ui::Messaggio(QStringLiteral("Inserire prima almeno una finestra."), QLatin1Char('!'));
        return;
    }
    long win = 0;
    for (const DatiModulo& m : m_moduli) win = std::max(win, m.win);
    // Deleted module numbers are counted as for windows, so a number is not reused before saving.
    for (const long e : m_moduliEliminati) win = std::max(win, e);
    DatiModulo m;
    m.win = win + 1;
    m.nuovo = true;
    // A module must refer to a window, and the first window of the list is proposed; wall and box
    // stay 0, which means none.
    m.fin = m_finestre.front().fin;
    m_moduli.push_back(m);
    m_modificato = true;
    MostraModuli();
    grdModuli->setCurrentCell(static_cast<int>(m_moduli.size()) - 1, ModFinestra);
}

void FinestraSerramenti::EliminaModulo() {
    const int riga = grdModuli->currentRow();
    if (riga < 0 || riga >= static_cast<int>(m_moduli.size())) return;
    const DatiModulo& m = m_moduli[static_cast<size_t>(riga)];
    // Only a stored module is looked up for uses in the job; a new one is removed after the
    // question alone.
    if (!m.nuovo) {
        if (const QString uso = UsoModulo(m_db, m.win); !uso.isEmpty()) {
            ui::Messaggio(uso, QLatin1Char('x'));
            return;
        }
    }
    if (ui::Domanda(QStringLiteral("Eliminare il modulo ") + QString::number(m.win) + QStringLiteral(" ?"), ui::Pulsanti::SiNoPredefinitoNo,
                    QLatin1Char('!')) != ui::Si)
        return;
    // A stored module is remembered by number so the save deletes it from the job.
    if (!m.nuovo) m_moduliEliminati << m.win;
    m_moduli.erase(m_moduli.begin() + riga);
    m_modificato = true;
    MostraModuli();
}

bool FinestraSerramenti::Salva() {
    // Taking the focus away ends an open editor, so a value still being typed in a field or cell
    // is committed before it is read.
    if (QWidget* w = focusWidget()) w->clearFocus();
    if (!LeggiCampi()) return false;
    // Written from copies: when the work is undone, nothing counts as written.
    std::vector<DatiFinestra> finestre = m_finestre;
    std::vector<DatiModulo> moduli = m_moduli;
    if (const QString e = SalvaSerramenti(m_db, finestre, m_finestreEliminate, moduli, m_moduliEliminati); !e.isEmpty()) {
        ui::Messaggio(ErroreLavoro(e), QLatin1Char('!'));
        return false;
    }
    // Only a successful save takes the written copies and clears the deletion lists, so the same
    // rows are not deleted again on the next save.
    m_finestre = std::move(finestre);
    m_moduli = std::move(moduli);
    m_finestreEliminate.clear();
    m_moduliEliminati.clear();
    m_modificato = false;
    return true;
}

} // namespace bv::calc
