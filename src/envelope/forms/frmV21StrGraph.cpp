/*
 * A job-window editor that shows one structure's thermo-hygrometric check as charts and tables.
 * The yearly tab holds twelve small temperature charts and twelve small pressure charts, one per
 * month, plus the yearly condensation chart and the surface and interstitial tables with their
 * verdicts. The monthly tab shows one month or period at a time: temperature, vapour pressure and
 * condensate distribution. Everything comes from a modVTI engine; when the structure is not
 * computed, an empty engine stands in, and the banner and verdict tooltips say why. carica runs
 * once, on first show. After that Mese, MostraPeriodo, Sposta and aggiornaPeriodo share the
 * current month, the current period and the period count to keep the arrows, the period text and
 * the charts in step.
 */
#include "envelope/forms/frmV21StrGraph.h"

#include "envelope/RisultatiStruttura.h"
#include "envelope/VtiElabora.h"
#include "envelope/forms/frmI21Str.h"
#include "envelope/modVTI.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/ListaImmagini.h"
#include "platform/controls/Lista.h"
#include "platform/controls/ubvGrafico.h"
#include "platform/db/LayoutColonne.h"
#include "platform/num/Formato.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace bv {

namespace {

// The colour of a classic colour number (&HBBGGRR).
QColor ColoreClassico(unsigned numero) { return QColor(numero & 0xFF, (numero >> 8) & 0xFF, (numero >> 16) & 0xFF); }

// Writes a verdict's text and paints the field's background in the verdict's colour.
void Esito(QLineEdit* campo, const AspettoVerifica& a) {
    campo->setText(a.Testo);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, ColoreClassico(a.Sfondo));
    campo->setPalette(p);
    campo->setAutoFillBackground(true);
}

QLineEdit* Campo(QWidget* genitore, const char* nome) {
    auto* c = new QLineEdit(genitore);
    c->setObjectName(QString::fromLatin1(nome));
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// Formats a number with a format written as a C string, for example Numero(3.456, "0.00").
QString Numero(double valore, const char* formato) { return FormattaNumero(valore, QString::fromLatin1(formato)); }

// The pitch of the lines of the pressure chart's own legend (bold texts of size 8).
constexpr int RigaLegendaPressioni = 14;

// The columns of a list whose layout the configuration archive does not hold: every key of
// the rows, in their order, titled by the key.
struct ColonnaPredefinita {
    const char* chiave;
    const char* titolo;
    const char* formato;
};
// These fallback columns are used when the configuration archive has no layout, or an empty one,
// for a list; the keys must match those of the rows built for that list.
const ColonnaPredefinita ColonneCondInt[] = {
    {"Mese", "Mese", ""},       {"Tint", "Tint", "0.0"}, {"Test", "Test", "0.0"}, {"Uint", "Uint", "0.0"},
    {"Uest", "Uest", "0.0"},    {"Gc", "Gc", "0.00"},    {"Ma", "Ma", "0.00"},    {"Giorni", "Giorni", "0.0"},
    {"Stato", "Stato", ""},
};
const ColonnaPredefinita ColonneCondSup[] = {
    {"Mese", "Mese", ""},    {"Tint", "Tint", "0.0"}, {"Test", "Test", "0.0"}, {"Pint", "Pint", "0"},
    {"Pest", "Pest", "0"},   {"Pamm", "Pamm", "0"},   {"Tamm", "Tamm", "0.0"}, {"fRsi", "fRsi", "0.000"},
    {"Raria", "Raria", "0.00"},
};
const ColonnaPredefinita ColonneDistInt[] = {
    {"Punto", "Punto", "0"}, {"Dist", "Dist", "0.0000"}, {"Gc", "Gc", "0.00"},
    {"Ma", "Ma", "0.00"},    {"Pvap", "Pvap", "0"},      {"Psat", "Psat", "0"},
};

// Each column is a text column when it has no format and a numeric column otherwise. "Mese" and
// "Stato" are 16 characters wide and every other column 11; at 7 pixels per character that is 112
// and 77 pixels.
template <std::size_t N>
QList<ctrl::Colonna> Predefinite(const ColonnaPredefinita (&elenco)[N], int carattere) {
    QList<ctrl::Colonna> c;
    for (const ColonnaPredefinita& p : elenco) {
        ctrl::Colonna col;
        col.chiave = QString::fromLatin1(p.chiave);
        col.campo = col.chiave;
        col.titolo = QString::fromLatin1(p.titolo);
        col.formato = QString::fromLatin1(p.formato);
        col.tipo = col.formato.isEmpty() ? QStringLiteral("T") : QStringLiteral("N");
        const bool testo = col.chiave == QLatin1String("Mese") || col.chiave == QLatin1String("Stato");
        col.larghezza = carattere * (testo ? 16 : 11);
        c.append(col);
    }
    return c;
}

} // namespace

// With no engine given, m_vuoto owns a fresh empty engine and m_motore refers to it, so every
// method can use m_motore without a null check.
frmV21StrGraph::frmV21StrGraph(clsBvMain& app, modVTI* motore, const ValoriEditoreGrafici& valori, QWidget* parent)
    : EditoreLavoro(app, parent), m_vuoto(motore ? nullptr : std::make_unique<modVTI>()), m_motore(motore ? *motore : *m_vuoto),
      m_valori(valori), m_icone(std::make_unique<ctrl::ListaImmagini>()) {
    setObjectName(QStringLiteral("frmV21StrGraph"));
    setWindowTitle(QStringLiteral("Grafici e tabelle"));
    ArgomentoGuida = ArgomentoHelp(QStringLiteral("33"));
    // The verdict pictures "Verde" and "Rosso" of the install's icon folder, as the job window's.
    m_icone->CaricaCartella(app.PathImage + QStringLiteral("16"));
    costruisci();
}

frmV21StrGraph::~frmV21StrGraph() = default;

// Returns the tooltip for a column key, or an empty text for keys without one (for example "Mese",
// "Stato", "Punto"); eventFilter hides the tooltip in that case.
QString frmV21StrGraph::SuggerimentoColonna(const QString& chiave) {
    static const std::pair<const char*, const char*> suggerimenti[] = {
        {"Tint", "Temperatura ambiente interno [°C]"},
        {"Test", "Temperatura ambiente esterno [°C]"},
        {"Tamm", "Temperatura minima accettabile sulla superficie interna [°C]"},
        {"Pint", "Pressione ambiente interno [Pa]"},
        {"Pest", "Pressione ambiente esterno [Pa]"},
        {"Pamm", "Pressione minima accettabile sulla superficie interna [Pa]"},
        {"Uint", "Umidità relativa interna [%]"},
        {"Uest", "Umidità relativa esterna [%]"},
        {"fRsi", "Fatt.temperatura superficiale [-]"},
        {"Gc", "Condensa mensile [g/m²]"},
        {"Ma", "Quantità di condensa accumulata [g/m²]"},
        {"Dist", "Distanza dall'interno [m]"},
        {"Pvap", "Pressione parziale del vapore [Pa]"},
        {"Psat", "Pressione di saturazione [Pa]"},
    };
    for (const auto& [k, t] : suggerimenti)
        if (chiave == QLatin1String(k)) return QString::fromUtf8(t);
    return {};
}

// ---- Layout --------------------------------------------------------------------------------

void frmV21StrGraph::costruisci() {
    // The editor's toolbar is hidden, because this window has nothing to edit.
    tlbItem()->hide();
    auto* v = new QVBoxLayout(this);
    lblNonCalcolata = new QLabel(this);
    lblNonCalcolata->setObjectName(QStringLiteral("lblNonCalcolata"));
    lblNonCalcolata->setWordWrap(true);
    lblNonCalcolata->setStyleSheet(QStringLiteral("QLabel { background: #ffff00; color: #000000; padding: 4px; }"));
    lblNonCalcolata->hide();
    v->addWidget(lblNonCalcolata);
    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    v->addWidget(tabMain, 1);

    auto grafico = [](QWidget* genitore, const char* nome) {
        auto* g = new ctrl::ubvGrafico(genitore);
        g->setObjectName(QString::fromLatin1(nome));
        return g;
    };

    // Yearly graphs and tables.
    tabAnnuali = new QTabWidget(tabMain);
    tabAnnuali->setObjectName(QStringLiteral("tabAnnuali"));
    tabMain->addTab(tabAnnuali, QStringLiteral("  GRAFICI E TABELLE ANNUALI  "));
    // Builds a page of twelve charts in a 3×4 grid, row i/4 and column i%4; for example, chart 5
    // goes to row 1, column 1. Every title starts as the first month and is replaced in carica by
    // GraphSet.
    auto piccoli = [&](std::array<ctrl::ubvGrafico*, 12>& grafici, const char* nome, const QString& prefissoY,
                       const QString& didascaliaY) {
        auto* pagina = new QWidget;
        auto* griglia = new QGridLayout(pagina);
        griglia->setSpacing(6);
        for (int i = 0; i < 12; ++i) {
            auto* g = grafico(pagina, nome);
            g->setObjectName(QString::fromLatin1(nome) + QString::number(i));
            g->setMinimumSize(200, 140);
            g->Titolo = modVTI::VtiNomeMese(0);
            g->AsseX.Prefisso = QStringLiteral("Sp: ");
            g->AsseY.Prefisso = prefissoY;
            g->AsseX.Didascalia = QStringLiteral("Spessore [mm]");
            g->AsseY.Didascalia = didascaliaY;
            grafici[static_cast<std::size_t>(i)] = g;
            griglia->addWidget(g, i / 4, i % 4);
        }
        return pagina;
    };
    tabAnnuali->addTab(piccoli(ubvGrTemp, "ubvGrTemp", QStringLiteral("T : "), QStringLiteral("Temperatura [°C]")),
                       QStringLiteral("Grafico Temperatura"));
    tabAnnuali->addTab(piccoli(ubvGrPres, "ubvGrPres", QStringLiteral("P : "), QStringLiteral("Pressione [Pa]")),
                       QStringLiteral("Grafico Pressioni"));
    // The pressure charts name their lines, the condensation zones among them, in a legend
    // below the plot.
    for (ctrl::ubvGrafico* g : ubvGrPres) g->Legenda = true;
    ubvGraphACond = grafico(tabAnnuali, "ubvGraphACond");
    ubvGraphACond->Titolo = QStringLiteral("Grafico annuale condensa / evaporazione");
    ubvGraphACond->AsseX.Didascalia = QStringLiteral("Mesi (1:Ottobre - 12:Settembre)");
    ubvGraphACond->AsseY.Didascalia = QStringLiteral("Condensa [g/m²]");
    ubvGraphACond->Legenda = true;
    ubvGraphACond->AsseX.Prefisso = QStringLiteral("Mese:");
    ubvGraphACond->AsseY.Prefisso = QStringLiteral("Cond: ");
    ubvGraphACond->AsseY.Suffisso = QStringLiteral("g/m²");
    tabAnnuali->addTab(ubvGraphACond, QStringLiteral("Grafico condensa/evaporazione"));

    // Each list tracks the mouse over its cells and sends the moves to eventFilter, which shows
    // the tooltip for the column under the pointer.
    for (int i = 0; i < 3; ++i) {
        auto* l = new ctrl::Lista(this);
        l->setObjectName(QStringLiteral("lvwForm") + QString::number(i));
        l->ImpostaVista(ctrl::Lista::Dettagli);
        l->ImpostaRigaIntera(true);
        l->ImpostaLineeGriglia(true);
        l->ImpostaImmagini(m_icone.get());
        l->VistaDettagli()->viewport()->setMouseTracking(true);
        l->VistaDettagli()->viewport()->installEventFilter(this);
        lvwForm[static_cast<std::size_t>(i)] = l;
    }
    auto* superficiale = new QWidget;
    auto* vs = new QVBoxLayout(superficiale);
    vs->addWidget(lvwForm[ListeGrafici::CondSup], 1);
    vs->addWidget(costruisciSintesiSuperficiale(superficiale));
    tabAnnuali->addTab(superficiale, QStringLiteral("Tabella Condensa superficiale"));
    auto* interstiziale = new QWidget;
    auto* vi = new QVBoxLayout(interstiziale);
    vi->addWidget(lvwForm[ListeGrafici::CondInt], 1);
    vi->addWidget(costruisciSintesiInterstiziale(interstiziale));
    tabAnnuali->addTab(interstiziale, QStringLiteral("Tabella Condensa interstiziale"));

    // Monthly details.
    auto* dettagli = new QWidget;
    auto* vd = new QVBoxLayout(dettagli);
    auto* periodo = new QHBoxLayout;
    imgMove[FrecceGrafici::Indietro] = new QToolButton(dettagli);
    imgMove[FrecceGrafici::Indietro]->setObjectName(QStringLiteral("imgMove0"));
    imgMove[FrecceGrafici::Indietro]->setArrowType(Qt::LeftArrow);
    txtPeriodo = Campo(dettagli, "txtPeriodo");
    txtPeriodo->setAlignment(Qt::AlignCenter);
    imgMove[FrecceGrafici::Avanti] = new QToolButton(dettagli);
    imgMove[FrecceGrafici::Avanti]->setObjectName(QStringLiteral("imgMove1"));
    imgMove[FrecceGrafici::Avanti]->setArrowType(Qt::RightArrow);
    periodo->addStretch(1);
    periodo->addWidget(imgMove[FrecceGrafici::Indietro]);
    periodo->addWidget(txtPeriodo);
    periodo->addWidget(imgMove[FrecceGrafici::Avanti]);
    periodo->addStretch(1);
    vd->addLayout(periodo);
    tabDettagli = new QTabWidget(dettagli);
    tabDettagli->setObjectName(QStringLiteral("tabDettagli"));
    vd->addWidget(tabDettagli, 1);
    tabMain->addTab(dettagli, QStringLiteral("      DETTAGLI MENSILI      "));

    ubvGraphMTemp = grafico(tabDettagli, "ubvGraphMTemp");
    ubvGraphMTemp->Titolo = QStringLiteral("Grafico mensile temperatura");
    ubvGraphMTemp->AsseX.Didascalia = QStringLiteral("Spessore [mm]");
    ubvGraphMTemp->AsseY.Didascalia = QStringLiteral("Temperatura [°C]");
    ubvGraphMTemp->AsseX.Prefisso = QStringLiteral("Sp: ");
    ubvGraphMTemp->AsseY.Prefisso = QStringLiteral("T : ");
    tabDettagli->addTab(ubvGraphMTemp, QStringLiteral("Grafico mensile temperatura"));
    ubvGraphMPres = grafico(tabDettagli, "ubvGraphMPres");
    ubvGraphMPres->Titolo = QStringLiteral("Grafico mensile pressione del vapore");
    ubvGraphMPres->AsseX.Didascalia = QStringLiteral("Spessore [mm]");
    ubvGraphMPres->AsseY.Didascalia = QStringLiteral("Pressione [Pa]");
    ubvGraphMPres->AsseX.Prefisso = QStringLiteral("Sp: ");
    ubvGraphMPres->AsseY.Prefisso = QStringLiteral("P : ");
    // Room below the plot for the legend of its lines (GraphShowMP), at most four.
    ubvGraphMPres->SpazioInferiore = 4 * RigaLegendaPressioni + 4;
    tabDettagli->addTab(ubvGraphMPres, QStringLiteral("Grafico mensile pressione vapore"));

    auto* distribuzione = new QWidget;
    auto* vdi = new QVBoxLayout(distribuzione);
    auto* sovrapposti = new QWidget(distribuzione);
    auto* gs = new QGridLayout(sovrapposti);
    gs->setContentsMargins(0, 0, 0, 0);
    // The label and the condensate chart share one grid cell. GraphShowMC hides the chart when the
    // period has no condensate, which uncovers the label beneath it.
    lblNessunaCondensa = new QLabel(QStringLiteral("NESSUNA CONDENSA NEL PERIODO"), sovrapposti);
    lblNessunaCondensa->setObjectName(QStringLiteral("lblNessunaCondensa"));
    lblNessunaCondensa->setAlignment(Qt::AlignCenter);
    QFont f = lblNessunaCondensa->font();
    f.setBold(true);
    lblNessunaCondensa->setFont(f);
    ubvGraphMCond = grafico(sovrapposti, "ubvGraphMCond");
    ubvGraphMCond->Titolo = QStringLiteral("Grafico annuale condensa");
    ubvGraphMCond->AsseX.Didascalia = QStringLiteral("Spessore [mm]");
    ubvGraphMCond->AsseY.Didascalia = QStringLiteral("Condensa [g/m²]");
    ubvGraphMCond->AsseX.Prefisso = QStringLiteral("Sp: ");
    ubvGraphMCond->AsseY.Prefisso = QStringLiteral("Gc: ");
    gs->addWidget(lblNessunaCondensa, 0, 0);
    gs->addWidget(ubvGraphMCond, 0, 0);
    vdi->addWidget(sovrapposti, 2);
    auto* sotto = new QHBoxLayout;
    sotto->addWidget(lvwForm[ListeGrafici::DistInt], 2);
    auto* campiPeriodo = new QFormLayout;
    txtCondInizio = Campo(distribuzione, "txtCondInizio");
    txtCondFine = Campo(distribuzione, "txtCondFine");
    txtGiornoInizio = Campo(distribuzione, "txtGiornoInizio");
    txtNumGiorni = Campo(distribuzione, "txtNumGiorni");
    campiPeriodo->addRow(QStringLiteral("Condensa inizio periodo"), txtCondInizio);
    campiPeriodo->addRow(QStringLiteral("Condensa  fine  periodo"), txtCondFine);
    lblGiornoInizio = new QLabel(QStringLiteral("Giorno inizio periodo"), distribuzione);
    lblNumGiorni = new QLabel(QStringLiteral("Numero giorni periodo"), distribuzione);
    campiPeriodo->addRow(lblGiornoInizio, txtGiornoInizio);
    campiPeriodo->addRow(lblNumGiorni, txtNumGiorni);
    sotto->addLayout(campiPeriodo, 1);
    vdi->addLayout(sotto, 1);
    tabDettagli->addTab(distribuzione, QStringLiteral("Grafico distribuzione della condensa"));

    auto* fondo = new QHBoxLayout;
    fondo->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&Chiudi"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    fondo->addWidget(cmdOK);
    v->addLayout(fondo);
    resize(1000, 700);

    // Navigation steps by one, and a change of monthly tab switches the period text and arrows
    // between months and periods.
    connect(cmdOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(imgMove[FrecceGrafici::Indietro], &QToolButton::clicked, this, [this] { Sposta(-1); });
    connect(imgMove[FrecceGrafici::Avanti], &QToolButton::clicked, this, [this] { Sposta(1); });
    connect(tabDettagli, &QTabWidget::currentChanged, this, [this] { aggiornaPeriodo(); });
}

// Each group box takes the fields passed to it, reparents them into a row of its own, and is
// placed in the grid at the given cell.
QWidget* frmV21StrGraph::costruisciSintesiSuperficiale(QWidget* genitore) {
    auto* w = new QWidget(genitore);
    auto* g = new QGridLayout(w);
    auto gruppo = [&](const QString& titolo, std::initializer_list<QWidget*> campi, int riga, int colonna) {
        auto* box = new QGroupBox(titolo, w);
        auto* h = new QHBoxLayout(box);
        for (QWidget* c : campi) {
            c->setParent(box);
            h->addWidget(c);
        }
        g->addWidget(box, riga, colonna);
        return box;
    };
    txtVerificaSup = Campo(w, "txtVerificaSup");
    txtMeseCritico = Campo(w, "txtMeseCritico");
    txtFRsiMax = Campo(w, "txtFRsiMax");
    txtFRsiComp = Campo(w, "txtFRsiComp");
    txtUmiditaAmm = Campo(w, "txtUmiditaAmm");
    txtSpiegazioneUmidita = Campo(w, "txtSpiegazioneUmidita");
    gruppo(QStringLiteral("Verifica presenza di condensa superficiale"), {txtVerificaSup}, 0, 0);
    gruppo(QStringLiteral("Mese critico"), {txtMeseCritico}, 0, 1);
    gruppo(QStringLiteral("Fattore di temperatura critico"), {txtFRsiMax}, 1, 0);
    gruppo(QStringLiteral("Fattore di temperatura superficiale interna (massimo ammissibile)"), {txtFRsiComp}, 1, 1);
    gruppo(QStringLiteral("Umidità relativa superficile accettabile"), {txtUmiditaAmm, txtSpiegazioneUmidita}, 2, 0);
    return w;
}

QWidget* frmV21StrGraph::costruisciSintesiInterstiziale(QWidget* genitore) {
    auto* w = new QWidget(genitore);
    auto* g = new QGridLayout(w);
    auto gruppo = [&](QWidget* padre, QGridLayout* griglia, const QString& titolo, QWidget* campo, int riga, int colonna) {
        auto* box = new QGroupBox(titolo, padre);
        auto* h = new QHBoxLayout(box);
        campo->setParent(box);
        h->addWidget(campo);
        griglia->addWidget(box, riga, colonna);
    };
    txtMaMax = Campo(w, "txtMaMax");
    txtVerificaInt = Campo(w, "txtVerificaInt");
    gruppo(w, g, QStringLiteral("Quantità massima di condensa durante l'anno"), txtMaMax, 0, 0);
    gruppo(w, g, QStringLiteral("Verifica del rischio di condensa interstiziale"), txtVerificaInt, 0, 1);
    // The frame with the allowed amount, the peak month and the evaporation verdict is shown by
    // MostraVerifiche only when some condensate accumulates.
    fraCondensaAmm = new QGroupBox(w);
    fraCondensaAmm->setObjectName(QStringLiteral("fraCondensaAmm"));
    fraCondensaAmm->setFlat(true);
    auto* ga = new QGridLayout(fraCondensaAmm);
    ga->setContentsMargins(0, 0, 0, 0);
    txtQamm = Campo(fraCondensaAmm, "txtQamm");
    txtMeseMaMax = Campo(fraCondensaAmm, "txtMeseMaMax");
    txtEvaporazione = Campo(fraCondensaAmm, "txtEvaporazione");
    gruppo(fraCondensaAmm, ga, QStringLiteral("Quantità massima di condensa ammissibile"), txtQamm, 0, 0);
    gruppo(fraCondensaAmm, ga, QStringLiteral("Mese con massima condensa accumulata"), txtMeseMaMax, 0, 1);
    gruppo(fraCondensaAmm, ga, QStringLiteral("L'evaporazione alla fine della stagione è"), txtEvaporazione, 0, 2);
    g->addWidget(fraCondensaAmm, 1, 0, 1, 2);
    return w;
}

// ---- Loading -------------------------------------------------------------------------------

void frmV21StrGraph::OpenItem() { ShowItem(); }

void frmV21StrGraph::ShowItem() {
    // The flag makes the load happen once, no matter how often the editor is opened or shown.
    if (m_caricato) return;
    m_caricato = true;
    carica();
}

// Applies the scale boundaries to both axes and turns on tick marks. An empty title leaves the
// chart's own title, for example the month name set in costruisci.
void frmV21StrGraph::GraphSet(ctrl::ubvGrafico& grafico, const std::vector<double>& scalaX, const std::vector<double>& scalaY,
                              const QString& titolo) {
    ctrl::ubvGrafico::ImpostaScala(grafico.AsseX, scalaX);
    ctrl::ubvGrafico::ImpostaScala(grafico.AsseY, scalaY);
    grafico.AsseX.Segni = true;
    grafico.AsseY.Segni = true;
    if (!titolo.isEmpty()) grafico.Titolo = titolo;
}

// Series are appended after any already in the chart, numbered from 1, so the order of the input
// sets the numbers that GraphShowMT, GraphShowMP and GraphShowMC later use.
void frmV21StrGraph::aggiungiSerie(ctrl::ubvGrafico& grafico, const std::vector<SerieVti>& serie) {
    for (const SerieVti& s : serie) {
        ctrl::ubvGrafico::Serie& d = grafico.SerieN(grafico.AggiungiSerie(s.Punti));
        d.Colore = s.Colore;
        d.Spessore = s.Spessore;
        d.Stile = s.Stile;
        d.Riempita = s.Riempita;
        d.ColoreRiempimento = s.ColoreRiempimento;
        d.Motivo = s.Motivo;
        d.Evidenziata = s.Evidenziata;
    }
}

void frmV21StrGraph::colonne(int lista, const QString& layout) {
    ctrl::Lista* l = lvwForm[static_cast<std::size_t>(lista)];
    // Widths are in characters of this window's font, which is what LeggiLayout and Predefinite
    // multiply by.
    const int carattere = fontMetrics().averageCharWidth();
    QList<ctrl::Colonna> c = m_app.Config.Aperto() ? ctrl::LeggiLayout(layout, m_app.Config, carattere) : QList<ctrl::Colonna>();
    if (c.isEmpty()) {
        if (lista == ListeGrafici::CondInt) c = Predefinite(ColonneCondInt, carattere);
        else if (lista == ListeGrafici::CondSup) c = Predefinite(ColonneCondSup, carattere);
        else c = Predefinite(ColonneDistInt, carattere);
    }
    // With a constant air change, the "Raria" column of the surface table is widened to 15
    // characters, whatever the layout says.
    if (lista == ListeGrafici::CondSup && m_valori.RicambioCostante)
        for (ctrl::Colonna& col : c)
            if (col.chiave.compare(QLatin1String("Raria"), Qt::CaseInsensitive) == 0) col.larghezza = 15 * carattere;
    l->ImpostaColonne(c);
}

void frmV21StrGraph::carica() {
    // 1. First tabs, the number of periods.
    tabMain->setCurrentIndex(SchedeGrafici::Annuali);
    tabAnnuali->setCurrentIndex(SchedeAnnuali::Temperatura);
    tabDettagli->setCurrentIndex(SchedeDettagli::Temperatura);
    // The period count bounds the navigation in MostraPeriodo and Sposta.
    m_periodi = m_motore.VtiNumPeriodi();
    // 2. The lists' columns.
    colonne(ListeGrafici::CondInt, QStringLiteral("CondInt"));
    colonne(ListeGrafici::CondSup, QStringLiteral("CondSup"));
    colonne(ListeGrafici::DistInt, QStringLiteral("DistInt"));
    // 3. Scales.
    const VtiScale scala = m_motore.VtiScaleGrafici();
    const std::vector<double> x(scala.Confini.begin(), scala.Confini.end());
    // 4. Temperatures.
    const std::vector<double> yT{scala.TMin, 0.0, scala.TMax};
    GraphSet(*ubvGraphMTemp, x, yT, QString());
    // The monthly temperature chart gets one series per month, and GraphShowMT then shows only the
    // current month's.
    aggiungiSerie(*ubvGraphMTemp, GraficoVtiMensile(m_motore, scala.Confini, TuttiIMesi));
    for (int i = 0; i < 12; ++i) {
        ctrl::ubvGrafico& g = *ubvGrTemp[static_cast<std::size_t>(i)];
        GraphSet(g, x, yT, modVTI::VtiNomeMese(i));
        aggiungiSerie(g, GraficoVtiMensile(m_motore, scala.Confini, i));
        // Each small chart holds only its own month's series, so showing series 1 shows that
        // month.
        GraphShowMT(g, 0);
    }
    // 5. Pressures.
    const std::vector<double> yP{0.0, scala.PMax};
    GraphSet(*ubvGraphMPres, x, yP, QString());
    aggiungiSerie(*ubvGraphMPres, GraficoVtiProfilo(m_motore, TuttiIMesi, scala.PMax));
    for (int i = 0; i < 12; ++i) {
        ctrl::ubvGrafico& g = *ubvGrPres[static_cast<std::size_t>(i)];
        GraphSet(g, x, yP, modVTI::VtiNomeMese(i));
        // Months with no period (first period 0 or less) get no pressure series, and their small
        // chart stays empty.
        const int primo = m_motore.VtiPeriodoMese(i);
        if (primo > 0) aggiungiSerie(g, GraficoVtiProfilo(m_motore, primo, scala.PMax));
        // Pressure series come in triples for each period: vapour, saturation and condensation
        // zones. For example, series 4 has 4 % 3 = 1 and gets the vapour caption, and series 6
        // gets the zones caption.
        for (int s = 1; s <= g.NumeroSerie(); ++s) {
            ctrl::ubvGrafico::Serie& d = g.SerieN(s);
            d.Didascalia = s % 3 == 1 ? QStringLiteral("Pressione del vapore")
                           : s % 3 == 2 ? QStringLiteral("Pressione di saturazione")
                                        : DidascaliaZoneCondensa();
        }
        // Shows the first triple, series 1 to 3, without drawing the own legend; these small
        // charts use the chart legend set in costruisci.
        GraphShowMP(g, 1, false);
    }
    // 6. Condensate at the positions.
    GraphSet(*ubvGraphMCond, x, {0.0, scala.MaMax}, QString());
    aggiungiSerie(*ubvGraphMCond, GraficoVtiProfilo2(m_motore, TuttiIMesi));
    // 7. The year.
    const std::array<double, 3> yA = ScalaCondensaAnnua(scala);
    // The months on the x axis run from 1 to 12, so the range 0 to 13 leaves a margin on each
    // side.
    GraphSet(*ubvGraphACond, {0.0, 13.0}, {yA[0], yA[1], yA[2]}, QString());
    aggiungiSerie(*ubvGraphACond, GraficoVtiCondensa(m_motore));
    // The two captions assume GraficoVtiCondensa returns accumulated condensate first and flow
    // second.
    ubvGraphACond->SerieN(1).Didascalia = QStringLiteral("Quantità di condensa (Ma)");
    ubvGraphACond->SerieN(2).Didascalia = QStringLiteral("Flusso Condensa/Evaporazione (Gc)");
    ubvGraphACond->Ridisegna();
    // 8. Summary and the first month.
    MostraVerifiche();
    // Month 0 sets the starting period, the monthly charts and the distribution list.
    Mese(0);
}

void frmV21StrGraph::MostraVerifiche() {
    const RiepilogoGrafici r = Riepilogo(m_motore, m_valori.UmiditaRelAmm, m_valori.QammUtente);
    const QString nonVerificabile = QStringLiteral("NON VERIFICABILE");
    const auto numero = [](const std::optional<double>& v, const char* formato) {
        return FormattaNd(v, QString::fromLatin1(formato));
    };
    Esito(txtEvaporazione,
          ColoreVerifica(r.EvaporazioneCompleta, QStringLiteral("Completa"), QStringLiteral("Parziale"), QStringLiteral("n.d.")));
    // Without a computed maximum, value_or(0) treats the structure as free of condensate: the
    // condensation tab is disabled and the allowed-amount frame hidden.
    const bool condensa = r.MaMax.value_or(0) > 0;
    tabAnnuali->setTabEnabled(SchedeAnnuali::CondensaEvaporazione, condensa);
    fraCondensaAmm->setVisible(condensa);
    txtMeseCritico->setText(r.Calcolata ? r.MeseCritico : QStringLiteral("n.d."));
    txtFRsiMax->setText(numero(r.FRsiMax, "0.000"));
    txtFRsiComp->setText(numero(r.FRsiComp, "0.000"));
    txtUmiditaAmm->setText(Numero(r.UmiditaRelAmm, "0") + QStringLiteral(" %"));
    txtSpiegazioneUmidita->setText(r.SpiegazioneUmidita);
    txtMaMax->setText(r.MaMax ? Numero(*r.MaMax, "0.00") + QStringLiteral(" g/m²") : QStringLiteral("n.d."));
    txtQamm->setText(Numero(r.QammUtente, "0.00") + QStringLiteral(" g/m²"));
    txtMeseMaMax->setText(r.Calcolata ? r.MeseMaMax : QStringLiteral("n.d."));
    Esito(txtVerificaInt,
          ColoreVerifica(r.InterstizialeOk, QStringLiteral("POSITIVO"), QStringLiteral("NEGATIVO"), nonVerificabile));
    Esito(txtVerificaSup, ColoreVerifica(r.SuperficieOk, QStringLiteral("POSITIVO"), QStringLiteral("NEGATIVO"), nonVerificabile));
    // What is missing, on the verdicts themselves.
    const QString motivo =
        r.Calcolata ? QString()
                    : QStringLiteral("Struttura non calcolata: ") +
                          (m_valori.MotivoNonCalcolata.isEmpty() ? QStringLiteral("risultati del calcolo termoigrometrico "
                                                                                   "mancanti")
                                                                 : m_valori.MotivoNonCalcolata) +
                          QLatin1Char('.');
    // The tooltip is empty for a computed structure, which removes any earlier reason.
    for (QLineEdit* campo : {txtVerificaInt, txtVerificaSup}) campo->setToolTip(motivo);
    // Over the empty graphs: the same reason, and where the missing data are typed.
    QString dove;
    // A reason that mentions "clima" points to the job's municipality and climate; any other
    // reason asks for the structure's data to be completed.
    if (!r.Calcolata)
        dove = m_valori.MotivoNonCalcolata.contains(QStringLiteral("clima"))
                   ? QStringLiteral(" Impostare il comune e il clima del lavoro con il pulsante \"...\" accanto a \"Comune\" "
                                    "nei Dati generali della finestra del lavoro, poi calcolare di nuovo la struttura.")
                   : QStringLiteral(" Completare i dati della struttura e calcolarla di nuovo.");
    lblNonCalcolata->setText(r.Calcolata ? QString() : QStringLiteral("Grafici e tabelle senza valori. ") + motivo + dove);
    lblNonCalcolata->setVisible(!r.Calcolata);
    // The yearly tables are refilled here; the distribution list follows the period and is filled
    // by MostraPeriodo.
    LoadCondInt();
    LoadCondSup();
}

// ---- Lists ---------------------------------------------------------------------------------

void frmV21StrGraph::riempi(int lista, const std::vector<RigaGrafici>& righe) {
    // Clears the list and adds one row per input row, with keys "G\1", "G\2" and so on, in input
    // order.
    ctrl::Lista* l = lvwForm[static_cast<std::size_t>(lista)];
    l->Svuota();
    int n = 0;
    for (const RigaGrafici& r : righe) {
        ++n;
        const int riga = l->AggiungiElemento(QStringLiteral("G\\") + QString::number(n), QString(), r.Icona);
        for (int c = 0; c < l->ContaColonne(); ++c) {
            const ctrl::Colonna& col = l->InfoColonna(c);
            // Each column's value is looked up by the column's key, so keys missing from a row
            // give empty cells.
            const QVariant valore = r.Valori.value(col.chiave);
            QString testo;
            if (!valore.isNull()) {
                // A number in its column's format; a text ("n.d." of a value not computed) as it is.
                if (col.Numerica() && valore.typeId() != QMetaType::QString && valore.canConvert<double>())
                    testo = FormattaNumero(valore.toDouble(), col.formato);
                else testo = valore.toString();
            }
            // Only the first cell carries the row's icon.
            l->ImpostaCella(riga, c, testo, valore, c == 0 ? r.Icona : QString());
        }
    }
    // A column of the layout narrower than its cells (a month with its verdict icon) widens
    // to show them whole.
    QTableView* vista = l->VistaDettagli();
    const QAbstractItemView* celle = vista;
    // Columns are only widened, never narrowed, and hidden columns keep their width.
    for (int c = 0; c < l->ContaColonne(); ++c)
        if (!vista->isColumnHidden(c)) vista->setColumnWidth(c, std::max(vista->columnWidth(c), celle->sizeHintForColumn(c)));
}

void frmV21StrGraph::LoadCondInt() { riempi(ListeGrafici::CondInt, RigheCondInt(m_motore)); }

void frmV21StrGraph::LoadCondSup() {
    riempi(ListeGrafici::CondSup, RigheCondSup(m_motore, m_valori.RicambioCost, m_valori.RicambioVar));
}

void frmV21StrGraph::LoadCondIntVar() { riempi(ListeGrafici::DistInt, RigheDistCond(m_motore, m_periodo)); }

bool frmV21StrGraph::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::MouseMove)
        for (ctrl::Lista* l : lvwForm)
            if (l && oggetto == l->VistaDettagli()->viewport()) {
                auto* m = static_cast<QMouseEvent*>(evento);
                // The column under the pointer is found from the mouse x position within the
                // viewport; -1 outside any column gives no tooltip.
                const int colonna = l->VistaDettagli()->columnAt(m->position().toPoint().x());
                const QString testo = colonna >= 0 && colonna < l->ContaColonne() ? SuggerimentoColonna(l->InfoColonna(colonna).chiave)
                                                                                  : QString();
                if (testo.isEmpty()) QToolTip::hideText();
                else QToolTip::showText(m->globalPosition().toPoint(), testo, l);
                break;
            }
    // Every event still goes to the base filter, so the tooltip never consumes a mouse move.
    return EditoreLavoro::eventFilter(oggetto, evento);
}

// ---- Charts --------------------------------------------------------------------------------

void frmV21StrGraph::GraphShowMT(ctrl::ubvGrafico& grafico, int mese) {
    // Series s belongs to month s-1, so month 0 shows series 1 and makes it the current one.
    for (int s = 1; s <= grafico.NumeroSerie(); ++s) grafico.SerieN(s).Visibile = s == mese + 1;
    grafico.ImpostaSerieCorrente(mese + 1);
    grafico.Ridisegna();
}

void frmV21StrGraph::GraphShowMP(ctrl::ubvGrafico& grafico, int periodo, bool legenda) {
    // Every series hidden, the vapour-pressure series with their own look (a previous period
    // shown dotted keeps that look until the next change: the chart draws later).
    for (int s = 1; s <= grafico.NumeroSerie(); ++s) {
        ctrl::ubvGrafico::Serie& d = grafico.SerieN(s);
        d.Visibile = false;
        if (s % 3 == 1) {
            d.Colore = QColor(0, 0, 255);
            d.Spessore = 2;
            d.Stile = ctrl::ubvGrafico::Continua;
            d.Evidenziata = true;
        }
    }
    QString etichetta;
    double primo = 0, ultimo = 0, inizio = 0, fine = 0;
    m_motore.VtiDatiPeriodo(periodo, etichetta, primo, ultimo, inizio, fine);
    const QChar cifra = etichetta.isEmpty() ? QChar() : etichetta.back();
    // The previous period's vapour series is 3p-5; for period 3 that is series 4. It is drawn only
    // when the period label ends in a digit greater than 1, which marks a later period of the same
    // month.
    const bool precedente = periodo > 1 && cifra.isDigit() && cifra.digitValue() > 1 && 3 * periodo - 5 >= 1;
    if (precedente) {
        ctrl::ubvGrafico::Serie& d = grafico.SerieN(3 * periodo - 5);
        d.Visibile = true;
        d.Colore = Qt::black;
        d.Spessore = 1;
        d.Stile = ctrl::ubvGrafico::Punteggiata;
        d.Evidenziata = false;
    }
    // For period p the triple is 3p-2 to 3p; period 2 shows series 4, 5 and 6. Numbers outside the
    // chart's series are skipped.
    for (int s = 3 * periodo - 2; s <= 3 * periodo; ++s)
        if (s >= 1 && s <= grafico.NumeroSerie()) grafico.SerieN(s).Visibile = true;
    grafico.ImpostaSerieCorrente(3 * periodo - 2);
    grafico.Ridisegna();
    // Only the large monthly pressure chart draws this legend; its room below the plot was
    // reserved in costruisci.
    if (legenda) {
        // In the room the chart keeps below the plot and its captions: a piece of each line
        // shown, with its caption.
        using ctrl::ubvGrafico;
        struct Voce {
            QColor colore;
            int stile;
            QString testo;
        };
        std::vector<Voce> voci{{QColor(0, 0, 255), ubvGrafico::Continua, QStringLiteral("Pressione vapore periodo corrente")},
                               {QColor(255, 0, 0), ubvGrafico::Continua, QStringLiteral("Pressione saturazione")},
                               {QColor(255, 0, 255), ubvGrafico::Continua, DidascaliaZoneCondensa()}};
        if (precedente)
            voci.push_back({Qt::black, ubvGrafico::Punteggiata, QStringLiteral("Pressione vapore periodo precedente")});
        // From the plot's lower left corner, which follows the chart's size: the room lies a
        // fixed distance below it (the tick labels and the x caption).
        const ctrl::ubvGrafico::Disposizione d = grafico.Disponi();
        // Starting half a line plus 2 pixels below the top of the room, each entry moves down 14
        // pixels. Three entries fill 42 pixels and four fill 56, within the 60 reserved.
        double y = d.SpazioInferiore.top() - d.Grafico.bottom() + RigaLegendaPressioni / 2.0 + 2;
        for (const Voce& v : voci) {
            grafico.DisegnaLinea({0, y}, {28, y}, v.colore, 1, v.stile, ubvGrafico::Area);
            grafico.DisegnaTesto({30, y - RigaLegendaPressioni / 2.0}, v.testo, v.colore, 8, true, ubvGrafico::Area);
            y += RigaLegendaPressioni;
        }
    }
}

void frmV21StrGraph::GraphShowMC(ctrl::ubvGrafico& grafico, int periodo) {
    QString etichetta;
    double primo = 0, ultimo = 0, inizio = 0, fine = 0;
    m_motore.VtiDatiPeriodo(periodo, etichetta, primo, ultimo, inizio, fine);
    // With no condensate at the start or the end of the period the chart is hidden, which uncovers
    // "NESSUNA CONDENSA NEL PERIODO" or "NON VERIFICABILE" beneath it.
    grafico.setVisible(inizio > 0 || fine > 0);
    // Every series hidden with its own look (yellow fill, black, solid).
    for (int s = 1; s <= grafico.NumeroSerie(); ++s) {
        ctrl::ubvGrafico::Serie& d = grafico.SerieN(s);
        d.Visibile = false;
        d.Colore = Qt::black;
        d.Stile = ctrl::ubvGrafico::Continua;
        d.ColoreRiempimento = QColor(255, 255, 0);
    }
    // A period with no series of its own (below 1 or above the count) leaves everything hidden.
    if (periodo < 1 || periodo > grafico.NumeroSerie()) {
        grafico.Ridisegna();
        return;
    }
    ctrl::ubvGrafico::Serie& corrente = grafico.SerieN(periodo);
    corrente.Visibile = true;
    // When condensate grows or holds steady (fine ≥ inizio), the previous period's series is drawn
    // grey, dotted and white-filled for comparison. When it falls, the current series is drawn
    // with a white fill.
    if (fine >= inizio) {
        if (periodo > 1) {
            ctrl::ubvGrafico::Serie& d = grafico.SerieN(periodo - 1);
            d.Visibile = true;
            d.Colore = QColor(128, 128, 128);
            d.Stile = ctrl::ubvGrafico::Punteggiata;
            d.ColoreRiempimento = Qt::white;
        }
    } else {
        corrente.ColoreRiempimento = Qt::white;
    }
    grafico.ImpostaSerieCorrente(periodo);
    grafico.Ridisegna();
}

// ---- Periods -------------------------------------------------------------------------------

void frmV21StrGraph::Mese(int mese) {
    // m_mese is set after MostraPeriodo, so the requested month replaces the one the engine
    // reports for the period.
    MostraPeriodo(m_motore.VtiPeriodoMese(mese));
    m_mese = mese;
    if (tabDettagli->currentIndex() == SchedeDettagli::Temperatura) txtPeriodo->setText(modVTI::VtiNomeMese(mese));
    imgMove[FrecceGrafici::Indietro]->setEnabled(mese > 0);
    // Months run from 0 to 11, so forward stops at 11. These arrows replace the period-based ones
    // set by MostraPeriodo.
    imgMove[FrecceGrafici::Avanti]->setEnabled(mese <= 10);
}

void frmV21StrGraph::MostraPeriodo(int periodo) {
    m_periodo = periodo;
    QString etichetta;
    double primo = 0, ultimo = 0, inizio = 0, fine = 0;
    // A negative month keeps the previous month.
    const int mese = m_motore.VtiDatiPeriodo(periodo, etichetta, primo, ultimo, inizio, fine);
    if (mese >= 0) m_mese = mese;
    // The period label is stored on the field, so aggiornaPeriodo can restore it when the user
    // returns from the temperature tab.
    txtPeriodo->setProperty("etichetta", etichetta);
    txtPeriodo->setText(tabDettagli->currentIndex() == SchedeDettagli::Temperatura ? modVTI::VtiNomeMese(m_mese) : etichetta);
    // A structure never computed has no condensate to show, nor its absence.
    const bool calcolata = m_motore.VtiCalcolata();
    txtCondInizio->setText(calcolata ? Numero(inizio, "0.00") : NonDisponibile());
    txtCondFine->setText(calcolata ? Numero(fine, "0.00") : NonDisponibile());
    lblNessunaCondensa->setText(calcolata ? QStringLiteral("NESSUNA CONDENSA NEL PERIODO") : QStringLiteral("NON VERIFICABILE"));
    // The day fields and their labels are shown only when the period has day bounds. For example,
    // first day 15 and last day 45 show "15" and "30" days.
    const bool giorni = primo != 0 || ultimo != 0;
    txtGiornoInizio->setText(giorni ? Numero(primo, "0") : QString());
    txtNumGiorni->setText(giorni ? Numero(ultimo - primo, "0") : QString());
    for (QWidget* w : {static_cast<QWidget*>(txtGiornoInizio), static_cast<QWidget*>(txtNumGiorni),
                       static_cast<QWidget*>(lblGiornoInizio), static_cast<QWidget*>(lblNumGiorni)})
        w->setVisible(giorni);
    GraphShowMT(*ubvGraphMTemp, m_mese);
    LoadCondIntVar();
    GraphShowMP(*ubvGraphMPres, periodo, true);
    GraphShowMC(*ubvGraphMCond, periodo);
    imgMove[FrecceGrafici::Indietro]->setEnabled(periodo > 1);
    imgMove[FrecceGrafici::Avanti]->setEnabled(periodo < m_periodi);
}

void frmV21StrGraph::Sposta(int verso) {
    // On the temperature tab the arrows step through months 0–11. On the other tabs they step
    // through periods 1 to m_periodi, and do nothing when there are no periods.
    if (tabDettagli->currentIndex() == SchedeDettagli::Temperatura) Mese(std::clamp(m_mese + verso, 0, 11));
    else if (m_periodi > 0) MostraPeriodo(std::clamp(m_periodo + verso, 1, m_periodi));
}

void frmV21StrGraph::aggiornaPeriodo() {
    // Switching the monthly tab changes only the text and the arrows; the charts already show the
    // current month and period.
    if (tabDettagli->currentIndex() == SchedeDettagli::Temperatura) {
        txtPeriodo->setText(modVTI::VtiNomeMese(m_mese));
        imgMove[FrecceGrafici::Indietro]->setEnabled(m_mese > 0);
        imgMove[FrecceGrafici::Avanti]->setEnabled(m_mese <= 10);
    } else {
        txtPeriodo->setText(txtPeriodo->property("etichetta").toString());
        imgMove[FrecceGrafici::Indietro]->setEnabled(m_periodo > 1);
        imgMove[FrecceGrafici::Avanti]->setEnabled(m_periodo < m_periodi);
    }
}

// ---- Registration --------------------------------------------------------------------------

void CollegaGrafici(clsBvMain& app, modVTI& motore) {
    // The editor reads its values from the parent structure editor when the parent is a frmI21Str;
    // any other parent leaves defaults, an empty engine and the generic "not computed" reason. The
    // shared engine is passed only when the last calculation includes the check; otherwise the
    // window builds an empty one.
    app.Registro.Editori[QStringLiteral("frmV21StrGraph")] = [&app, &motore](const QString&, QWidget* padre) -> ItemEditor* {
        ValoriEditoreGrafici valori;
        bool calcolata = false;
        if (auto* editore = qobject_cast<frmI21Str*>(padre)) {
            // The monthly pressures and condensate rest on the inside humidity: without it the
            // window has nothing of the check to show.
            calcolata = editore->UltimoCalcolo().has_value() && editore->UltimoCalcolo()->Calcolo.VerificaVtiCalcolata();
            using namespace CampiStruttura;
            valori.RicambioCostante = editore->chkForm[CaselleStruttura::RicambioCostante]->isChecked();
            valori.RicambioCost = editore->txtForm[RicambioCost]->Numero();
            valori.RicambioVar = editore->txtForm[RicambioVar]->Numero();
            valori.UmiditaRelAmm = editore->txtForm[UmiditaRelAmm]->Numero();
            valori.QammUtente = editore->txtForm[QammUtente]->Numero();
            // The reason depends on how far the calculation got. If it ran but the check lacks
            // humidity, the missing humidity is named. If it did not run, its own reason is used,
            // or "not computed yet" when there is no calculation at all.
            if (!calcolata && editore->UltimoCalcolo() && editore->UltimoCalcolo()->Calcolo.Calcolata)
                valori.MotivoNonCalcolata = MotivoUmiditaMancante(editore->UltimoCalcolo()->Calcolo.UmiditaMancante);
            else if (!calcolata)
                valori.MotivoNonCalcolata = editore->UltimoCalcolo() ? editore->UltimoCalcolo()->Calcolo.MotivoNonCalcolata
                                                                     : QStringLiteral("la struttura non è ancora stata calcolata");
        }
        return new frmV21StrGraph(app, calcolata ? &motore : nullptr, valori, padre);
    };
}

void frmV21StrGraph::keyPressEvent(QKeyEvent* evento) {
    // Esc without modifiers closes the window. Repeated presses from a held key are accepted
    // without closing, so one keypress closes only this window.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        evento->accept();
        if (!evento->isAutoRepeat()) close();
        return;
    }
    EditoreLavoro::keyPressEvent(evento);
}

} // namespace bv
