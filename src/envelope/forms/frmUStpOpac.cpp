/*
 * A dialog that collects the options for the opaque-structures report and then prints it.
 * costruisci builds the widgets and wires their signals, and carica then fills the number ranges
 * from the open job and sets the defaults. Three update methods keep the controls consistent:
 * aggiornaSelezione for the structure kinds and ranges, aggiornaModuli for complete or partial
 * printing, and aggiornaMese for module 3's month. Stampa runs RtfPrint, which hands Scelta() to
 * StampaStrutture, and then saves and opens the file. Through the PittoreReport interface, the
 * report calls back Sezione and Grafico while it is being built, and they draw with three hidden
 * controls.
 */
#include "envelope/forms/frmUStpOpac.h"

#include "envelope/NumeroStruttura.h"
#include "envelope/modVTI.h"
#include "platform/ui/forms/TastoGuida.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/ubvGrafico.h"
#include "platform/db/Db.h"
#include "platform/strati/ubvStrati.h"
#include "platform/ui/Ui.h"
#include "report/rtf/modRtfPublic.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bv {

namespace {

// The titles of the eight report modules; position i is the checkbox chkMod[i] and the flag
// Moduli[i] in Scelta.
const char* const Moduli[8] = {
    "1 - Caratteristiche termiche ed igrometriche secondo UNI/TS 11300-1 e UNI EN ISO 6946",
    "2 - Tabella strati secondo UNI EN ISO 6946, sezione e caratteristiche termiche dinamiche",
    "3 - Condizioni ambientali e risultati generali della verifica termoigrometrica",
    "4 - Risultati mensili della verifica umidità superficiale e della condensa interstiziale",
    "5 - Valori mensili della pressione parziale, pressione di saturazione e delle temperature",
    "6 - Grafici mensili della pressione parziale e della pressione di saturazione",
    "7 - Grafici mensili della temperatura",
    "8 - Dati strutture controterra",
};

// The hourglass while the report is built.
struct Clessidra {
    // The wait cursor is set on construction and restored on destruction, so it is restored on
    // every exit from the scope that holds it.
    Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Clessidra() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// costruisci must run before carica, since carica fills and checks the widgets that costruisci
// creates.
frmUStpOpac::frmUStpOpac(clsBvMain& app, modVTI& motore, ModRtf& rtf, QWidget* parent)
    : QDialog(parent), m_app(app), m_motore(motore), m_rtf(rtf) {
    setWindowTitle(QStringLiteral("Stampa Strutture opache"));
    costruisci();
    carica();
}

frmUStpOpac::~frmUStpOpac() = default;

void frmUStpOpac::costruisci() {
    auto* principale = new QVBoxLayout(this);

    auto* strutture = new QGroupBox(QStringLiteral("Strutture"), this);
    auto* gs = new QGridLayout(strutture);
    optTutte = new QRadioButton(QStringLiteral("Tutte le strutture"), strutture);
    optSelez = new QRadioButton(QStringLiteral("Selezione Strutture"), strutture);
    // The button groups make each pair of radio buttons mutually exclusive.
    auto* gruppoStrutture = new QButtonGroup(this);
    gruppoStrutture->addButton(optTutte);
    gruppoStrutture->addButton(optSelez);
    gs->addWidget(optTutte, 0, 0, 1, 2);
    gs->addWidget(optSelez, 0, 2, 1, 3);
    // The order walls, floors, ceilings must match carica's codes "M", "P", "S" and the indices of
    // SceltaStampaStrutture::Tipi.
    static const char* const tipi[3] = {"Pareti", "Pavimenti", "Soffitti"};
    for (int i = 0; i < 3; ++i) {
        chkStr[static_cast<std::size_t>(i)] = new QCheckBox(QString::fromUtf8(tipi[i]), strutture);
        gs->addWidget(chkStr[static_cast<std::size_t>(i)], i + 1, 0);
        for (int k = 0; k < 2; ++k) {
            // Each kind i has two range fields: j = 2i for "Da" and 2i+1 for "a". For example,
            // floors (i = 1) use txtStr[2] and txtStr[3].
            const auto j = static_cast<std::size_t>(2 * i + k);
            lblStr[j] = new QLabel(k == 0 ? QStringLiteral("Da") : QStringLiteral("a"), strutture);
            txtStr[j] = new campi::ubvText(strutture);
            txtStr[j]->setControltype(campi::ubvText::Intero);
            txtStr[j]->setObjectName(QStringLiteral("txtStr%1").arg(j));
            gs->addWidget(lblStr[j], i + 1, 1 + 2 * k);
            gs->addWidget(txtStr[j], i + 1, 2 + 2 * k);
        }
    }
    principale->addWidget(strutture);

    auto* moduli = new QGroupBox(QStringLiteral("Moduli"), this);
    auto* gm = new QVBoxLayout(moduli);
    auto* riga = new QHBoxLayout;
    optCompleta = new QRadioButton(QStringLiteral("Completa"), moduli);
    optParziale = new QRadioButton(QStringLiteral("Parziale"), moduli);
    auto* gruppoModuli = new QButtonGroup(this);
    gruppoModuli->addButton(optCompleta);
    gruppoModuli->addButton(optParziale);
    riga->addWidget(optCompleta);
    riga->addWidget(optParziale);
    riga->addStretch();
    gm->addLayout(riga);
    for (int i = 0; i < 8; ++i) {
        chkMod[static_cast<std::size_t>(i)] = new QCheckBox(QString::fromUtf8(Moduli[i]), moduli);
        gm->addWidget(chkMod[static_cast<std::size_t>(i)]);
        // The month choice sits right under module 3's checkbox, because it applies to module 3
        // only.
        if (i == 2) {
            auto* mese = new QHBoxLayout;
            mese->addSpacing(24);
            optMeseMax = new QRadioButton(QStringLiteral("Mese con massima condensa accumulata"), moduli);
            optMeseSel = new QRadioButton(QStringLiteral("Mese di"), moduli);
            cboMese = new QComboBox(moduli);
            for (int m = 0; m < 12; ++m) cboMese->addItem(StampaStrutture::MeseD(m));
            auto* gruppoMese = new QButtonGroup(this);
            gruppoMese->addButton(optMeseMax);
            gruppoMese->addButton(optMeseSel);
            mese->addWidget(optMeseMax);
            mese->addWidget(optMeseSel);
            mese->addWidget(cboMese);
            mese->addStretch();
            gm->addLayout(mese);
        }
    }
    principale->addWidget(moduli);

    prbStampa = new QProgressBar(this);
    prbStampa->setVisible(false);
    principale->addWidget(prbStampa);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    cmdStampa = new QPushButton(QStringLiteral("Stampa"), this);
    cmdEsci = new QPushButton(QStringLiteral("Esci"), this);
    cmdStampa->setDefault(true);
    pulsanti->addWidget(cmdStampa);
    pulsanti->addWidget(cmdEsci);
    principale->addLayout(pulsanti);

    // Hidden drawing controls.
    ctlStrati = new ctrl::ubvStrati(this);
    // The layer control is never shown; Sezione resizes it and renders it to an image.
    ctlStrati->setSolaLettura(true);
    ctlStrati->hide();
    ubvGraph = new ctrl::ubvGrafico(this);
    ubvGraph->hide();
    ubvMiniGraph = new ctrl::ubvGrafico(this);
    ubvMiniGraph->hide();

    // Both radio buttons are connected, so switching fires aggiornaSelezione twice, once for the
    // button turning off and once for the one turning on.
    connect(optTutte, &QRadioButton::toggled, this, [this] { aggiornaSelezione(); });
    connect(optSelez, &QRadioButton::toggled, this, [this] { aggiornaSelezione(); });
    for (QCheckBox* c : chkStr) connect(c, &QCheckBox::toggled, this, [this] { aggiornaSelezione(); });
    connect(optCompleta, &QRadioButton::toggled, this, [this] { aggiornaModuli(); });
    // Any module checkbox may toggle module 3, and aggiornaMese enables the month choice from
    // module 3 alone.
    for (QCheckBox* c : chkMod) connect(c, &QCheckBox::toggled, this, [this] { aggiornaMese(); });
    connect(optMeseMax, &QRadioButton::toggled, this, [this] { aggiornaMese(); });
    connect(optMeseSel, &QRadioButton::toggled, this, [this] { aggiornaMese(); });
    connect(cmdStampa, &QPushButton::clicked, this, [this] { Stampa(); });
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::reject);
}

// For each structure kind, each range field gets a pick list of the job's structures and a
// starting value. The "Da" field starts at the first existing number and the "a" field at the
// last, for example 1 and 14.
void frmUStpOpac::carica() {
    db::Database* lavoro = m_app.CurrJobConn();
    static const char* const tipi[3] = {"M", "P", "S"};
    for (int i = 0; i < 3; ++i) {
        const QString tipo = QString::fromLatin1(tipi[i]);
        for (int k = 0; k < 2; ++k) {
            campi::ubvText* t = txtStr[static_cast<std::size_t>(2 * i + k)];
            // Without an open job the range fields stay empty, and the layer control gets no
            // database.
            if (!lavoro) continue;
            t->ImpostaLista(QStringLiteral("StrCombo"), lavoro, SqlElencoStrutture(tipo), this, 0,
                            m_app.Config.Aperto() ? &m_app.Config : nullptr);
            // From the first to the last number of the kind; 0 to 0 without structures.
            const NumeriStrutture numeri = EstremiNumeriStruttura(*lavoro, tipo);
            t->SetValue(static_cast<qlonglong>((k == 0 ? numeri.Primo : numeri.Ultimo).value_or(0)));
        }
    }
    // Defaults: all structures, partial printing with module 1 only, and the month of maximum
    // accumulated condensation.
    optTutte->setChecked(true);
    optParziale->setChecked(true);
    optMeseMax->setChecked(true);
    for (QCheckBox* c : chkMod) c->setChecked(false);
    chkMod[0]->setChecked(true);
    // The combo starts at its fourth month; it stays disabled until "Mese di" and module 3 are
    // both chosen.
    cboMese->setCurrentIndex(3);
    if (lavoro) ctlStrati->ImpostaDatabase(lavoro);
    // The three updates run once directly, with no sender, to bring the enabled states in line
    // with the defaults.
    aggiornaSelezione();
    aggiornaModuli();
    aggiornaMese();
}

// With "Tutte" all three kinds are checked and locked. With "Selezione" the kinds are unlocked,
// and the user's switch to it unchecks them all. The range fields are enabled only for checked
// kinds while "Selezione" is on.
void frmUStpOpac::aggiornaSelezione() {
    const bool tutte = optTutte->isChecked();
    // setChecked on the kind checkboxes emits toggled, which calls back into this method; the flag
    // ends that nested call at once.
    static bool inCorso = false;
    if (inCorso) return;
    inCorso = true;
    for (std::size_t i = 0; i < 3; ++i) {
        if (tutte) chkStr[i]->setChecked(true);
        chkStr[i]->setEnabled(!tutte);
    }
    // sender() is optSelez only when the user's switch comes through the signal, so the initial
    // direct call from carica keeps the defaults.
    if (sender() == optSelez && optSelez->isChecked())
        for (QCheckBox* c : chkStr) c->setChecked(false);
    for (std::size_t i = 0; i < 3; ++i) {
        const bool attivo = !tutte && chkStr[i]->isChecked();
        for (std::size_t k = 0; k < 2; ++k) {
            txtStr[2 * i + k]->setEnabled(attivo);
            lblStr[2 * i + k]->setEnabled(attivo);
        }
    }
    inCorso = false;
}

// "Completa" checks and locks all eight modules; "Parziale" unchecks and unlocks them.
void frmUStpOpac::aggiornaModuli() {
    const bool completa = optCompleta->isChecked();
    for (QCheckBox* c : chkMod) {
        c->setChecked(completa);
        c->setEnabled(!completa);
    }
    // A direct call with no sender, as from carica, checks module 1 again after the reset. A user
    // switch to "Parziale" leaves all eight modules unchecked.
    if (!completa && sender() == nullptr) chkMod[0]->setChecked(true);
    aggiornaMese();
}

// The month choice counts only when module 3 is printed, and the combo only when a specific month
// is asked for.
void frmUStpOpac::aggiornaMese() {
    const bool modulo3 = chkMod[2]->isChecked();
    optMeseMax->setEnabled(modulo3);
    optMeseSel->setEnabled(modulo3);
    cboMese->setEnabled(modulo3 && optMeseSel->isChecked());
}

// Reads the controls at call time; the ranges are read even for kinds that are unchecked.
SceltaStampaStrutture frmUStpOpac::Scelta() const {
    SceltaStampaStrutture s;
    for (std::size_t i = 0; i < 3; ++i) {
        s.Tipi[i] = chkStr[i]->isChecked();
        s.Da[i] = static_cast<long>(txtStr[2 * i]->Numero());
        s.A[i] = static_cast<long>(txtStr[2 * i + 1]->Numero());
    }
    for (std::size_t i = 0; i < 8; ++i) s.Moduli[i] = chkMod[i]->isChecked();
    // -1 means the month of maximum condensation. It also results when module 3 is off, because
    // the combo is then disabled.
    s.MeseGrafico = cboMese->isEnabled() ? cboMese->currentIndex() : -1;
    return s;
}

StampaStrutture::Esito frmUStpOpac::RtfPrint() {
    db::Database* lavoro = m_app.CurrJobConn();
    // With no open job there is nothing to print, and Stampa leaves the window open.
    if (!lavoro) return StampaStrutture::Esito::NienteDaStampare;
    StampaStrutture stampa(m_motore, *lavoro, this);
    if (m_app.Main && m_app.Main->Finestra()) stampa.Intestazione = m_app.Main->Finestra()->windowTitle();
    // The report reports its progress through this callback, which sets the maximum before the
    // value so the bar never shows a value above its range.
    stampa.Avanzamento = [this](int valore, int massimo) {
        prbStampa->setMaximum(massimo);
        prbStampa->setValue(valore);
    };
    prbStampa->setValue(0);
    prbStampa->setVisible(true);
    StampaStrutture::Esito esito;
    {
        // The wait cursor lasts only for the build; it is restored before the progress bar is
        // hidden.
        Clessidra c;
        esito = stampa.RtfPrint(m_rtf, m_app.Config, m_app.ProgramName + QStringLiteral(" - Stampa strutture opache"),
                                Scelta());
    }
    prbStampa->setVisible(false);
    prbStampa->setValue(0);
    return esito;
}

void frmUStpOpac::Stampa() {
    // Any result other than Stampato keeps the window open, so the user can change the options and
    // try again.
    if (RtfPrint() != StampaStrutture::Esito::Stampato) return;
    hide();
    clsBvDoc* doc = m_app.CurrClsDoc();
    QWidget* principale = m_app.Main ? m_app.Main->Finestra() : nullptr;
    // A job not saved yet has no folder: the report is proposed in the jobs folder.
    const QString lavoro = doc ? doc->PercorsoDocumenti(m_app.PathLavori) : m_app.PathLavori;
    // The file is opened automatically after saving only when AutoOpenWord is "Y".
    RtfSaveAndOpen(m_rtf, lavoro, m_app.Estensione, QStringLiteral(" - Strutture Opache"),
                   m_app.AutoOpenWord == QLatin1String("Y"), principale);
    accept();
}

// The hidden layer control is resized to the requested size before the structure is set and drawn,
// so the drawing matches the image size.
QImage frmUStpOpac::Sezione(long codice, const QString& tipoStr, QSize dimensione) {
    ctlStrati->resize(dimensione);
    ctlStrati->setTipoStruttura(ctrl::ubvStrati::TipoDaCodice(tipoStr));
    ctlStrati->setStrcode(codice);
    return ctlStrati->Disegno(dimensione);
}

QImage frmUStpOpac::Grafico(const GraficoReport& g, QSize dimensione) {
    // The large chart for the module graphs, the small one for the monthly graphs.
    ctrl::ubvGrafico& c = g.Legenda ? *ubvGraph : *ubvMiniGraph;
    // The chart is cleared first, because the same two hidden charts are reused for every picture
    // in the report.
    c.Pulisci();
    c.resize(dimensione);
    ctrl::ubvGrafico::ImpostaScala(c.AsseX, g.ScalaX);
    ctrl::ubvGrafico::ImpostaScala(c.AsseY, g.ScalaY);
    // An empty title keeps whatever title the chart already has.
    if (!g.Titolo.isEmpty()) c.Titolo = g.Titolo;
    c.AsseX.Didascalia = g.DidascaliaX;
    c.AsseY.Didascalia = g.DidascaliaY;
    // Both axes show whole numbers and tick marks; only the x labels follow the request.
    c.AsseX.Decimali = 0;
    c.AsseY.Decimali = 0;
    c.AsseX.Etichette = g.EtichetteX;
    c.AsseY.Etichette = true;
    c.AsseX.Segni = true;
    c.AsseY.Segni = true;
    c.Legenda = g.Legenda;
    for (std::size_t i = 0; i < g.Serie.size(); ++i) {
        const SerieVti& s = g.Serie[i];
        ctrl::ubvGrafico::Serie& d = c.SerieN(c.AggiungiSerie(s.Punti));
        d.Colore = s.Colore;
        d.Spessore = s.Spessore;
        d.Stile = s.Stile;
        d.Riempita = s.Riempita;
        d.ColoreRiempimento = s.ColoreRiempimento;
        d.Motivo = s.Motivo;
        // Captions and out-of-legend flags apply only to series that have an entry at the same
        // index; other series keep their defaults.
        if (i < g.Didascalie.size()) d.Didascalia = g.Didascalie[i];
        if (i < g.FuoriLegenda.size()) d.FuoriLegenda = g.FuoriLegenda[i];
    }
    c.Ridisegna();
    return c.Immagine(dimensione);
}

// The help key opens this window's topic in the help file; every other key goes to the standard
// dialog handling, which includes Esc to close.
void frmUStpOpac::keyPressEvent(QKeyEvent* evento) {
    if (ui::TastoGuida(evento, [this] { ui::ApriGuida(m_app.PathHelp + m_app.FileHelp, ArgomentoHelp(QStringLiteral("35"))); }))
        return;
    QDialog::keyPressEvent(evento);
}

// The registered function captures app, motore and rtf by reference, so they must outlive the
// registry. Each call builds a fresh dialog on the stack and runs it application-modally until it
// closes.
void CollegaStampaStrutture(clsBvMain& app, modVTI& motore, ModRtf& rtf) {
    app.Registro.Finestre.insert(QStringLiteral("frmUStpOpac"), [&app, &motore, &rtf](QWidget* parent) {
        frmUStpOpac f(app, motore, rtf, parent);
        f.setWindowModality(Qt::ApplicationModal);
        f.exec();
    });
}

} // namespace bv
