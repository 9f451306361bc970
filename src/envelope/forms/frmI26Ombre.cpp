/*
 * Builds the shading editor and computes the winter reductions from the geometry typed in it. A
 * compass of obstruction-angle fields and two overhang boxes feed geometria(). Calcolo turns that
 * geometry into the winter grid, by the method read from the job when the window is made; the
 * summer grid is only typed. m_carica mutes change handling while ShowItem fills the window, and
 * m_costruita does the same during construction. m_daCalcolare is set by a geometry edit and
 * cleared by each calculation, so leaving a field or saving recomputes only after such an edit.
 * SaveItem gathers fields and cells into a DatiOmbra for SalvaOmbra.
 */
#include "envelope/forms/frmI26Ombre.h"

#include "platform/campi/ubvText.h"
#include "platform/controls/Griglia.h"
#include "platform/num/Numeri.h"
#include "platform/ui/Ui.h"
#include "shell/RegistroProgramma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace bv {

namespace co = CampiOmbra;

namespace {

// The winter title gets the method's name appended in costruisciGriglie; the summer title is shown
// as it stands.
const QString kTitoloInverno = QStringLiteral("Fattori di ombreggiamento da utilizzare per il calcolo invernale");
const QString kTitoloEstate = QStringLiteral("Fattori di ombreggiamento da utilizzare per il calcolo di potenza estiva");

// Twips of the classic layout as pixels.
int Pixel(int twips) { return twips / 15; }

// The nine reduction columns: the eight orientations and the horizontal.
QList<ctrl::Colonna> ColonneRiduzioni() {
    // Keys and titles pair by index: Esp0 is Nord through Esp7 NordOvest, then Oriz. This is the 0
    // N to 8 horizontal order that ColonneOmbre::Esposizione counts in.
    static const char* const chiavi[kColonneRiduzioni] = {"Esp0", "Esp1", "Esp2", "Esp3", "Esp4", "Esp5", "Esp6", "Esp7", "Oriz"};
    static const char* const titoli[kColonneRiduzioni] = {"Nord", "NordEst", "Est",   "SudEst", "Sud",
                                                          "SudOvest", "Ovest", "NordOvest", "Orizz."};
    QList<ctrl::Colonna> colonne;
    for (int i = 0; i < kColonneRiduzioni; ++i) {
        ctrl::Colonna c;
        c.chiave = QString::fromLatin1(chiavi[i]);
        c.campo = c.chiave;
        c.titolo = QString::fromLatin1(titoli[i]);
        // 900 twips are 60 pixels; costruisciGriglie widens a column further when its heading
        // needs more.
        c.larghezza = Pixel(900);
        c.tipo = QStringLiteral("N");
        colonne << c;
    }
    return colonne;
}

} // namespace

frmI26Ombre::frmI26Ombre(clsBvMain& app, QWidget* parent) : EditoreLavoro(app, parent) {
    setWindowTitle(QStringLiteral("Ombreggiamento"));
    setObjectName(QStringLiteral("frmI26Ombre"));
    ArgomentoGuida = QStringLiteral("4_6.htm#PAR461");
    // Read once, so an open window keeps its method and grid layout even if the job's Ombre11300
    // changes afterwards.
    m_metodo11300 = DatoLavoro(m_app.CurrClsDoc(), QStringLiteral("Ombre11300")).toInt() != 0;

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(tlbItem());

    // Header: the object's number and description.
    auto* testata = new QHBoxLayout();
    CreaCampiTestata(this, 70);
    CodiceDalDatabase = true; // the number is given by the database
    testata->addWidget(new QLabel(QStringLiteral("Ombreggiamento"), this));
    testata->addWidget(txtCodice);
    testata->addWidget(txtDescr, 1);
    colonna->addLayout(testata);
    // The description marks the window changed but does not ask for a recalculation, since it is
    // not part of the geometry.
    connect(txtDescr, &QLineEdit::textChanged, this, [this] {
        if (m_costruita && !m_carica) SetUpdated(true);
    });

    // Angle fields are whole numbers from 0 to 90, and lengths are two-decimal numbers from 0 to
    // 99.05. Each field is stored in txtForm under its CampiOmbra index, which is how geometria(),
    // ShowItem and SaveItem address it.
    auto crea = [this](int indice, QWidget* genitore, bool angolo, const QString& nome) {
        auto* t = new campi::ubvText(genitore);
        t->setObjectName(QStringLiteral("txtForm_%1").arg(indice));
        if (angolo) {
            t->setControltype(campi::ubvText::Intero);
            t->ImpostaLimiti(0, 90);
        } else {
            t->setControltype(campi::ubvText::Decimale);
            t->setFormato(QStringLiteral("0.00"));
            t->ImpostaLimiti(0, 99.05);
        }
        t->setNomeCampo(nome);
        t->setMaximumWidth(70);
        txtForm.insert(indice, t);
        // Ignored during construction and loading, so stored values put into the fields neither
        // mark the window changed nor cause a recalculation that would overwrite the stored
        // reductions.
        connect(t, &campi::ubvText::Cambiato, this, [this] {
            if (!m_costruita || m_carica) return;
            m_daCalcolare = true;
            SetUpdated(true);
        });
        // Leaving a field that was changed computes again (reductions typed by hand stay
        // while the geometry they belong to stays); not the focus lost by a window already
        // closed (its data saved).
        connect(t, &campi::ubvText::Uscita, this, [this] {
            if (isVisible() && m_daCalcolare) Calcolo(false);
        });
        return t;
    };

    auto* geometria = new QHBoxLayout();
    // The obstruction angles as a compass: NO N NE / O . E / SO S SE.
    fraAngoli = new QGroupBox(QString::fromUtf8("Angoli sottesi agli ostacoli (°)"), this);
    fraAngoli->setObjectName(QStringLiteral("fraAngoli"));
    auto* bussola = new QGridLayout(fraAngoli);
    struct Punto {
        int orientamento;
        const char* sigla;
        int riga, colonna;
    };
    // Each point is an orientation (0 N clockwise to 7 NO) with its compass cell. For example {3,
    // "SE", 2, 2} puts field OstruzN + 3 at the bottom right, so txtForm follows the orientations,
    // not the layout.
    const Punto punti[] = {{7, "NO", 0, 0}, {0, "N", 0, 1}, {1, "NE", 0, 2}, {6, "O", 1, 0},
                           {2, "E", 1, 2},  {5, "SO", 2, 0}, {4, "S", 2, 1}, {3, "SE", 2, 2}};
    for (const Punto& p : punti) {
        auto* casella = new QVBoxLayout();
        const QString sigla = QString::fromLatin1(p.sigla);
        auto* etichetta = new QLabel(sigla, fraAngoli);
        etichetta->setAlignment(Qt::AlignCenter);
        casella->addWidget(etichetta);
        casella->addWidget(crea(co::OstruzN + p.orientamento, fraAngoli, true, QStringLiteral("Angolo ") + sigla));
        bussola->addLayout(casella, p.riga, p.colonna);
    }
    geometria->addWidget(fraAngoli);

    // One group box of label and field rows; each label's text also becomes the field's name.
    auto riquadro = [&](QGroupBox*& fra, const QString& titolo, const char* nome, std::initializer_list<std::pair<int, const char*>> campi) {
        fra = new QGroupBox(titolo, this);
        fra->setObjectName(QString::fromLatin1(nome));
        auto* g = new QGridLayout(fra);
        int riga = 0;
        for (const auto& [indice, etichetta] : campi) {
            const QString testo = QString::fromLatin1(etichetta);
            g->addWidget(new QLabel(testo, fra), riga, 0);
            g->addWidget(crea(indice, fra, false, testo), riga++, 1);
        }
        geometria->addWidget(fra);
    };
    // The vertical fins (B, c, d) and then the horizontal overhang (H, a, b), all decimal lengths.
    riquadro(fraVerticali, QStringLiteral("Aggetti verticali (m)"), "fraVerticali", {{co::B, "B"}, {co::B_c, "c"}, {co::B_d, "d"}});
    riquadro(fraOrizzontali, QStringLiteral("Aggetti orizzontali (m)"), "fraOrizzontali",
             {{co::H, "H"}, {co::H_a, "a"}, {co::H_b, "b"}});
    colonna->addLayout(geometria);

    lblAvviso = new QLabel(this);
    lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
    lblAvviso->setWordWrap(true);
    // Hidden until mostraCalcolo receives a reason why the calculation could not be done.
    lblAvviso->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblAvviso->hide();
    colonna->addWidget(lblAvviso);

    lblInverno = new QLabel(this);
    lblInverno->setObjectName(QStringLiteral("lblInverno"));
    grdInverno = new ctrl::Griglia(this);
    grdInverno->setObjectName(QStringLiteral("grdInverno"));
    // Only the winter label waits for costruisciGriglie, because its text depends on the method.
    lblEstate = new QLabel(kTitoloEstate, this);
    lblEstate->setObjectName(QStringLiteral("lblEstate"));
    grdEstate = new ctrl::Griglia(this);
    grdEstate->setObjectName(QStringLiteral("grdEstate"));
    colonna->addWidget(lblInverno);
    colonna->addWidget(grdInverno, 1);
    colonna->addWidget(lblEstate);
    colonna->addWidget(grdEstate);
    // Needs m_metodo11300, the labels and the grids to exist already.
    costruisciGriglie();

    // The summer grid is built and saved in every case; the job's Estivo setting only decides
    // whether it is shown.
    const bool estivo = DatoLavoro(m_app.CurrClsDoc(), QStringLiteral("Estivo")).toInt() != 0;
    lblEstate->setVisible(estivo);
    grdEstate->setVisible(estivo);
    // Set last, so signals raised while the window is being built are ignored.
    m_costruita = true;
}

frmI26Ombre::~frmI26Ombre() = default;

void frmI26Ombre::costruisciGriglie() {
    lblInverno->setText(kTitoloInverno + (m_metodo11300 ? QStringLiteral(" (UNI/TS 11300-1)") : QStringLiteral(" (UNI 10344)")));
    QList<ctrl::Colonna> inverno;
    // Only UNI/TS 11300-1 puts the month's column first, which is why Esposizione shifts by one in
    // that mode.
    if (m_metodo11300) {
        ctrl::Colonna mese;
        mese.chiave = QStringLiteral("Mese");
        mese.campo = mese.chiave;
        mese.titolo = QStringLiteral("Mese");
        mese.larghezza = Pixel(1200);
        mese.tipo = QStringLiteral("T");
        inverno << mese;
    }
    inverno << ColonneRiduzioni();
    grdInverno->ImpostaColonne(inverno);
    grdEstate->ImpostaColonne(ColonneRiduzioni());
    // Both grids get lines, editable cells, no row headings, and widths that fit their headings.
    for (ctrl::Griglia* g : {grdInverno, grdEstate}) {
        g->ImpostaLineeGriglia(1);
        g->ImpostaModificabile(true);
        // Each column as wide as the classic layout made it, and at least as its heading.
        for (int c = 0; c < g->ContaColonne(); ++c)
            g->setColumnWidth(c, std::max(g->InfoColonna(c).larghezza, g->horizontalHeader()->sectionSizeHint(c)));
        g->verticalHeader()->hide();
    }
    // One row per month, named by the system locale in capitals.
    if (m_metodo11300) {
        const QLocale locale = QLocale::system();
        for (int m = 1; m <= kMesiOmbra; ++m) {
            const int riga = grdInverno->AggiungiRiga();
            grdInverno->CellaRC(riga, ColonneOmbre::Mese).ImpostaValore(locale.standaloneMonthName(m).toUpper());
            // The month's name is not typed over.
            if (QTableWidgetItem* it = grdInverno->elemento(riga, ColonneOmbre::Mese, true))
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        }
    } else {
        // UNI 10344 has a single winter row.
        grdInverno->AggiungiRiga();
    }
    grdEstate->AggiungiRiga();
    // Every numeric cell starts at 0; the Numerica test skips the month's names.
    for (ctrl::Griglia* g : {grdInverno, grdEstate}) {
        for (int r = 0; r < g->ContaRighe(); ++r)
            for (int c = 0; c < g->ContaColonne(); ++c)
                if (g->InfoColonna(c).Numerica()) g->CellaRC(r, c).ImpostaValore(0);
        // The rows are fixed: neither added nor deleted.
        connect(g, &ctrl::Griglia::Evento, this, [](int, bool& cancel) { cancel = true; }, Qt::DirectConnection);
        // Each typed cell goes through cellaCambiata, which keeps it within 0 to 100.
        connect(g, &ctrl::Griglia::CellaCambiata, this,
                [this, g](int riga, int colonna, const QVariant&) { cellaCambiata(g, riga, colonna); });
    }
    // The summer grid, and the winter grid under UNI 10344, are sized to the heading plus one row.
    // For example, a 24-pixel heading and a 30-pixel row give 24 + 4 + 30 + 2 = 60 pixels. The
    // monthly winter grid is left to stretch instead.
    const int altezza = grdInverno->horizontalHeader()->sizeHint().height() + 4;
    grdEstate->setFixedHeight(altezza + grdEstate->rowHeight(0) + 2);
    if (!m_metodo11300) grdInverno->setFixedHeight(altezza + grdInverno->rowHeight(0) + 2);
}

void frmI26Ombre::OpenItem() {
    OpenTableItem(this, QString(), Lista);
}

void frmI26Ombre::ShowItem() {
    // Held for the whole fill, so signals from fields and cells neither mark the window changed
    // nor ask for a recalculation.
    m_carica = true;
    // A copy keeps the geometry and the grids as shown; only the code and the description change,
    // and SaveItem writes it as a new record.
    if (OpType == OpCopia) {
        txtCodice->setText(QStringLiteral("-"));
        txtDescr->setText(QStringLiteral("Copia di ") + txtDescr->text());
    } else if (OpType == OpNuovo) {
        txtCodice->setText(QStringLiteral("-"));
        txtDescr->setText(QStringLiteral("Nuovo ombreggiamento"));
        // A new item gets empty geometry and zero reductions. Calcolo is then forced past
        // m_carica, which also marks the new item as changed.
        for (campi::ubvText* t : std::as_const(txtForm)) t->SetValue(QVariant());
        for (ctrl::Griglia* g : {grdInverno, grdEstate})
            for (int r = 0; r < g->ContaRighe(); ++r)
                for (int k = 0; k < kColonneRiduzioni; ++k)
                    g->CellaRC(r, ColonneOmbre::Esposizione(k, g == grdInverno && m_metodo11300)).ImpostaValore(0);
        Calcolo(true);
    } else {
        // TagBarra records the row selected in the list.
        if (Lista) TagBarra = QString::number(Lista->RigaSelezionata());
        const QString chiave = Lista ? Lista->ChiaveSelezionata() : QString();
        txtCodice->setText(chiave);
        db::Database* lavoro = m_app.CurrJobConn();
        bool numero = false;
        // The key must read as a whole number. If it does not, or no job is open, nothing is read
        // and the window keeps whatever it showed before.
        const qlonglong id = chiave.trimmed().toLongLong(&numero);
        const std::optional<DatiOmbra> dati = lavoro && numero ? LeggiOmbra(*lavoro, id) : std::nullopt;
        if (dati) {
            txtDescr->setText(dati->descrizione);
            for (int i = 0; i < co::Numero; ++i) txtForm[i]->SetValue(dati->geometria[static_cast<std::size_t>(i)]);
            // The grids show what is stored: computed values replace them only when the
            // geometry is edited.
            mostraCalcolo(QString());
            // Clearing both the warning and m_daCalcolare means leaving a field does not recompute
            // until the geometry is edited. It also means a later error is announced afresh.
            m_daCalcolare = false;
            for (int k = 0; k < kColonneRiduzioni; ++k) {
                grdEstate->CellaRC(0, k).ImpostaValore(dati->estate[static_cast<std::size_t>(k)]);
                // Under UNI/TS 11300-1, mesi[m][k] goes to row m; otherwise inverno[k] goes to the
                // single row. The loop covers all kColonneRiduzioni columns, the horizontal
                // included.
                if (m_metodo11300)
                    for (int m = 0; m < kMesiOmbra; ++m)
                        grdInverno->CellaRC(m, ColonneOmbre::Esposizione(k, true))
                            .ImpostaValore(dati->mesi[static_cast<std::size_t>(m)][static_cast<std::size_t>(k)]);
                else
                    grdInverno->CellaRC(0, k).ImpostaValore(dati->inverno[static_cast<std::size_t>(k)]);
            }
            SetUpdated(false);
        }
        // Starting from an existing record, the code is cleared so that SaveItem writes a new one.
        if (OpType == OpNuovoDa) txtCodice->clear();
    }
    m_carica = false;
}

// The field values in CampiOmbra order, as read; GeometriaDaCampi turns them into the geometry.
GeometriaOmbra frmI26Ombre::geometria() const {
    std::array<QVariant, co::Numero> campi;
    for (int i = 0; i < co::Numero; ++i) campi[static_cast<std::size_t>(i)] = txtForm[i]->Value();
    return GeometriaDaCampi(campi);
}

void frmI26Ombre::Calcolo(bool forza) {
    // Skipped while loading unless forced. Either method then clears the pending flag and marks
    // the window changed, even when the calculation failed.
    if (m_carica && !forza) return;
    if (m_metodo11300) CalcoloNuovo();
    else CalcoloVecchio();
    m_daCalcolare = false;
    SetUpdated(true);
}

void frmI26Ombre::CalcoloVecchio() {
    // The configuration is passed to the table only while it is open.
    TabellaPolinomiArchivio tabella(m_app.Config.Aperto() ? &m_app.Config : nullptr);
    const EsitoOmbra<RiduzioniStagione> esito = FattOmbra10344(geometria(), tabella);
    // On failure the calculated winter cells are emptied rather than left from the old geometry,
    // and the reason is shown.
    if (!esito.riuscito()) {
        svuotaCalcolati();
        mostraCalcolo(esito.errore);
        return;
    }
    for (int i = 0; i < kOrientamentiOmbra; ++i)
        grdInverno->CellaRC(0, ColonneOmbre::Esposizione(i, false)).ImpostaValore((*esito.valore)[static_cast<std::size_t>(i)]);
    mostraCalcolo(QString());
}

void frmI26Ombre::CalcoloNuovo() {
    TabellaFattoriArchivio tabella(m_app.Config.Aperto() ? &m_app.Config : nullptr);
    db::Database* lavoro = m_app.CurrJobConn();
    // With no job connection the latitude used is 0.
    const double latitudine = lavoro ? LatitudineLavoro(*lavoro) : 0;
    const EsitoOmbra<RiduzioniMensili> esito = FattOmbra11300(geometria(), latitudine, tabella);
    if (!esito.riuscito()) {
        svuotaCalcolati();
        mostraCalcolo(esito.errore);
        return;
    }
    for (int m = 0; m < kMesiOmbra; ++m)
        for (int i = 0; i < kOrientamentiOmbra; ++i)
            grdInverno->CellaRC(m, ColonneOmbre::Esposizione(i, true))
                .ImpostaValore((*esito.valore)[static_cast<std::size_t>(m)][static_cast<std::size_t>(i)]);
    mostraCalcolo(QString());
}

void frmI26Ombre::svuotaCalcolati() {
    for (int r = 0; r < grdInverno->ContaRighe(); ++r)
        for (int i = 0; i < kOrientamentiOmbra; ++i) grdInverno->CellaRC(r, ColonneOmbre::Esposizione(i, m_metodo11300)).ImpostaValore(QVariant());
}

void frmI26Ombre::mostraCalcolo(const QString& errore) {
    // A calculation that cannot be done says why, once for each reason in a row, and leaves
    // the reason on the window while it lasts.
    const bool nuovo = !errore.isEmpty() && errore != m_avviso;
    m_avviso = errore;
    lblAvviso->setText(errore);
    lblAvviso->setVisible(!errore.isEmpty());
    if (nuovo) ui::Messaggio(errore, QLatin1Char('!'));
}

void frmI26Ombre::cellaCambiata(ctrl::Griglia* griglia, int riga, int colonna) {
    if (m_carica) return;
    ctrl::Cella cella = griglia->CellaRC(riga, colonna);
    const QVariant valore = cella.Valore();
    if (valore.isValid() && !valore.isNull()) {
        // For example, 120 becomes 100 and -5 becomes 0; the cell is rewritten only when the value
        // changed. Empty cells stay empty.
        const double limitato = Massimo(Minimo(valore.toDouble(), 100), 0);
        if (limitato != valore.toDouble()) cella.ImpostaValore(limitato);
    }
    // Grid edits do not set m_daCalcolare, so typed reductions survive until the geometry is
    // edited.
    SetUpdated(true);
}

bool frmI26Ombre::SaveItem() {
    // With nothing changed, success is reported without writing.
    if (!Updated()) return true;
    // A geometry typed and not yet left is computed before it is saved.
    if (m_daCalcolare) Calcolo(false);
    db::Database* lavoro = m_app.CurrJobConn();
    // Without a job connection nothing is written and the save fails.
    if (!lavoro) return false;
    DatiOmbra d;
    d.descrizione = txtDescr->text();
    for (int i = 0; i < co::Numero; ++i) d.geometria[static_cast<std::size_t>(i)] = txtForm[i]->Value();
    for (int k = 0; k < kColonneRiduzioni; ++k) {
        d.estate[static_cast<std::size_t>(k)] = grdEstate->CellaRC(0, k).Valore();
        if (m_metodo11300)
            for (int m = 0; m < kMesiOmbra; ++m)
                d.mesi[static_cast<std::size_t>(m)][static_cast<std::size_t>(k)] =
                    grdInverno->CellaRC(m, ColonneOmbre::Esposizione(k, true)).Valore();
        else
            d.inverno[static_cast<std::size_t>(k)] = grdInverno->CellaRC(0, k).Valore();
    }
    // New, new-from and copied items are saved with no id, so SalvaOmbra creates a record.
    // Otherwise the id is read from the code's text.
    const bool nuovo = OpType == OpNuovo || OpType == OpNuovoDa || OpType == OpCopia;
    std::optional<qlonglong> id;
    if (!nuovo) id = txtCodice->text().trimmed().toLongLong();
    // The method decides which winter data, the single row or the months, are stored.
    const EsitoScritturaOmbra esito = SalvaOmbra(*lavoro, d, id, m_metodo11300);
    if (!esito.riuscito) {
        ui::Messaggio(esito.Messaggio(), QLatin1Char('x'));
        return false;
    }
    SetUpdated(false);
    // Flags the document so its data and grids are refreshed.
    if (clsBvDoc* doc = m_app.CurrClsDoc()) {
        doc->Update = true;
        doc->RefreshGrid = true;
    }
    return true;
}

// The factory captures app by reference, so app must outlive the registry. The first argument of
// the factory is ignored.
void CollegaEditoriOmbre(clsBvMain& app) {
    app.Registro.Editori.insert(QStringLiteral("frmI26Ombre"),
                                [&app](const QString&, QWidget* parent) -> ItemEditor* { return new frmI26Ombre(app, parent); });
}

} // namespace bv
