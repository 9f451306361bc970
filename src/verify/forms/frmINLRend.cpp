/*
 * Builds an editor with two columns of eleven result rows, plus the zone's description: the
 * program's own figures, which are read-only, and CENED's, which the user types. ShowItem reads
 * both columns for the zone selected in the parent list. SaveItem writes only the CENED column
 * back through SalvaRisultatiCened and flags the job document as changed. Each time the window is
 * activated, RileggiSeCambiato compares the job's data version with the one read by ShowItem, and
 * if the version has moved it refreshes only the program column. OpenItem swaps the application's
 * help file and CloseItem puts the previous one back, so the two calls must be paired.
 */
#include "verify/forms/frmINLRend.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "verify/RisultatiCened.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

namespace c = CampiRisultati;

namespace {

// One row of the window: its caption, its result entry and its unit. The program field's index is
// the entry's value, and CENED's field lies VociRisultato further on. For example, EPh is field 5
// and CenedEPh is field 16.
struct Voce {
    const char* didascalia;
    VoceRisultato voce;
    const char* unita;
    int Bv410() const { return static_cast<int>(voce); }
    int Cened() const { return static_cast<int>(voce) + VociRisultato; }
};

// The three indices. Copia valori does not copy these, so their CENED values must always be typed.
constexpr Voce VociRisultati[] = {
    {"Indice di prestazione energetica invernale EPh", VoceRisultato::EPh, "kWh / m²"},
    {"Indice di prestazione energetica estivo ETc", VoceRisultato::ETc, "kWh / m²"},
    {"Efficienza globale media stagionale", VoceRisultato::Globale, "%"},
};
// Efficiencies and needs: the rows that Copia valori copies from the program column into CENED's.
constexpr Voce VociUlteriori[] = {
    {"Rendimento di generazione", VoceRisultato::Generazione, "%"},
    {"Rendimento di regolazione", VoceRisultato::Regolazione, "%"},
    {"Rendimento di distribuzione", VoceRisultato::Distribuzione, "%"},
    {"Rendimento di emissione", VoceRisultato::Emissione, "%"},
    {"Fabbisogno di combustibile per riscaldamento", VoceRisultato::CombRis, "kWh"},
    {"Fabbisogno di energia elettrica da rete per riscaldamento", VoceRisultato::ElRis, "kWh e"},
    {"Fabbisogno di combustibile per acqua calda sanitaria", VoceRisultato::CombAcs, "kWh"},
    {"Fabbisogno di energia elettrica da rete per acqua calda", VoceRisultato::ElAcs, "kWh e"},
};

// The window's fields follow the rows of the results: the program's column, then CENED's.
static_assert(c::Generazione == static_cast<int>(VoceRisultato::Generazione) && c::ETc == static_cast<int>(VoceRisultato::ETc) &&
              c::CenedGenerazione == c::Generazione + VociRisultato && c::CenedETc == c::ETc + VociRisultato &&
              c::CenedEPh == c::EPh + VociRisultato && c::CenedElAcs == c::ElAcs + VociRisultato);

} // namespace

frmINLRend::frmINLRend(clsBvMain& app, ListaPadre* listaZone, QWidget* parent) : EditoreLavoro(app, parent) {
    Lista = listaZone;
    setWindowTitle(QStringLiteral("Modifica risultati"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The base editor may already have a layout. A new one is created only when it has none, and
    // the toolbar and rows then go into whichever layout exists.
    auto* l = qobject_cast<QVBoxLayout*>(layout());
    if (!l) l = new QVBoxLayout(this);
    if (tlbItem()) l->addWidget(tlbItem());
    auto* testa = new QLabel(QStringLiteral("Modifica dei risultati di calcolo da riportare nella stampa della Relazione Tecnica"), this);
    QFont f = testa->font();
    f.setBold(true);
    testa->setFont(f);
    l->addWidget(testa);
    lblSubT = new QLabel(QStringLiteral("Inserire nella colonna CENED i valori ottenuti con il software fornito dalla Regione "
                                        "Lombardia, calcolati secondo gli algoritmi di cui al "),
                         this);
    lblSubT->setWordWrap(true);
    l->addWidget(lblSubT);
    auto* nota = new QLabel(QStringLiteral("Nella colonna BV410 vengono proposti i risultati calcolati secondo le norme UNI TS "
                                           "11300, come richiesto dal regolamento nazionale. Premere il tasto COPIA VALORI se si "
                                           "desidera acquisire questi risultati."),
                            this);
    nota->setWordWrap(true);
    l->addWidget(nota);
    auto* zona = new QHBoxLayout;
    lblTitolo = new QLabel(QStringLiteral("Zona / Edificio"), this);
    zona->addWidget(lblTitolo);
    txtForm[c::Descrizione] = new campi::ubvText(this);
    txtForm[c::Descrizione]->setControltype(2);
    txtForm[c::Descrizione]->setLocked(true);
    zona->addWidget(txtForm[c::Descrizione], 1);
    l->addLayout(zona);
    // Hidden holder of the shown zone's id. Empty text means no zone has been shown yet, which
    // RileggiSeCambiato checks before rereading.
    txtCodice = new QLineEdit(this);
    txtCodice->hide();
    lblAvviso = new QLabel(this);
    lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
    lblAvviso->setWordWrap(true);
    lblAvviso->hide();
    l->addWidget(lblAvviso);

    // A generic lambda, so it can take both arrays despite their different sizes. Each row puts
    // CENED's field in column 1, the program's field in column 2 and the unit in column 3, and
    // registers both fields in txtForm under their indices.
    const auto cornice = [&](const QString& titolo, const auto& voci) {
        auto* g = new QGroupBox(titolo, this);
        auto* grid = new QGridLayout(g);
        grid->addWidget(new QLabel(QStringLiteral("CENED               BV410"), g), 0, 1, 1, 2);
        int r = 1;
        for (const Voce& v : voci) {
            grid->addWidget(new QLabel(QString::fromUtf8(v.didascalia), g), r, 0);
            for (int i : {v.Cened(), v.Bv410()}) {
                auto* campo = new campi::ubvText(g);
                campo->setControltype(1);
                campo->setFormato(QStringLiteral("0.0"));
                campo->setObjectName(QStringLiteral("txtForm%1").arg(i));
                txtForm[i] = campo;
                grid->addWidget(campo, r, i == v.Cened() ? 1 : 2);
            }
            txtForm[v.Bv410()]->setLocked(true);
            // A figure the program has not computed is shown as such, never as an empty field.
            txtForm[v.Bv410()]->Editor()->setPlaceholderText(NonDisponibile());
            // Units are keyed by the program field's index; mostraProgramma uses these keys to
            // replace the index and fuel units for each zone.
            lblUnita[v.Bv410()] = new QLabel(QString::fromUtf8(v.unita), g);
            grid->addWidget(lblUnita[v.Bv410()], r, 3);
            ++r;
        }
        l->addWidget(g);
    };
    cornice(QStringLiteral("Risultati ottenuti da software CENED"), VociRisultati);
    cornice(QStringLiteral("Ulteriori dati per la Relazione Tecnica"), VociUlteriori);
    cmdOK = new QPushButton(QStringLiteral("<<    &Copia valori"), this);
    l->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmINLRend::CopiaValori);
    // Every field, the description included, marks the editor changed when edited. The exception
    // is while m_riempiendo is set during loading, so filling the form never counts as a user
    // change.
    for (campi::ubvText* t : txtForm)
        connect(t, &campi::ubvText::Cambiato, this, [this] {
            if (!m_riempiendo) SetUpdated(true);
        });
}

frmINLRend::~frmINLRend() = default;

void frmINLRend::OpenItem() {
    std::optional<int> norma;
    // With no job open, or no rule read, norma stays empty and compares unequal to 4, so the
    // subtitle cites the 2007 decree.
    if (db::Database* lavoro = m_app.CurrJobConn()) norma = NormaRegionaleLavoro(*lavoro);
    lblSubT->setText(lblSubT->text() + (norma == 4 ? QStringLiteral("DDG n.5796 del 2 giugno 2009.")
                                                   : QStringLiteral("Decreto n.15833 del 13 dicembre 2007.")));
    OpenTableItem(this, QString(), Lista);
    // The application's help file is replaced by this window's own; CloseItem restores the saved
    // one.
    m_fileGuidaPrecedente = m_app.FileHelp;
    m_app.FileHelp = QStringLiteral("BV480.chm");
    ArgomentoGuida = QStringLiteral("REGIONE_LOMBARDIA.htm#PAR312");
}

void frmINLRend::ShowItem() {
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro || !Lista) return;
    // The id is the part of the selected key before the first backslash: for example, a key "7\x"
    // gives 7. Text that is not a number gives 0, which mostraProgramma titles as the building.
    const long id = Lista->ChiaveSelezionata().section(QLatin1Char('\\'), 0, 0).toLong();
    TagBarra = QString::number(Lista->RigaSelezionata());
    txtCodice->setText(QString::number(id));
    // The data version is recorded here, so later activations can tell whether the job was
    // rewritten after this read.
    m_riempiendo = true;
    m_versione = db::VersioneDati(*lavoro);
    const VistaRisultatiCened v = CaricaVistaRisultatiCened(*lavoro, m_app.conLib, id);
    // CENED values fill fields 11 to 21. An unknown value becomes an empty QVariant, not zero.
    for (int i = 0; i < VociRisultato; ++i)
        txtForm[i + VociRisultato]->SetValue(v.cened[static_cast<size_t>(i)] ? QVariant(*v.cened[static_cast<size_t>(i)]) : QVariant());
    txtForm[c::Descrizione]->SetValue(v.descrizione);
    mostraProgramma(v, id);
    m_riempiendo = false;
    // A freshly loaded zone has nothing to save.
    SetUpdated(false);
}

void frmINLRend::mostraProgramma(const VistaRisultatiCened& v, long id) {
    const auto Numero = [](const std::optional<double>& x) { return x ? QVariant(*x) : QVariant(); };
    // Program values fill fields 0 to 10. A missing value leaves the field empty, so it shows the
    // placeholder set in the constructor.
    for (int i = 0; i < VociRisultato; ++i) txtForm[i]->SetValue(Numero(v.programma[static_cast<size_t>(i)]));
    lblUnita[c::EPh]->setText(v.unitaIndice);
    lblUnita[c::ETc]->setText(v.unitaIndice);
    lblUnita[c::CombRis]->setText(v.unitaCombRis);
    lblUnita[c::CombAcs]->setText(v.unitaCombAcs);
    lblTitolo->setText(id == 0 ? QStringLiteral("Edificio") : QStringLiteral("ZONA"));
    // A zone without results shows none and says so; there is no row to store CENED's in.
    lblAvviso->setText(v.trovata ? QString()
                                 : QStringLiteral("Risultati di calcolo della zona non disponibili: eseguire il calcolo "
                                                  "della zona prima di inserire i risultati CENED."));
    lblAvviso->setVisible(!v.trovata);
    // Without results, the CENED fields are locked and Copia valori is disabled, so nothing can be
    // typed for a zone with no row to receive it.
    for (int i = c::CenedGenerazione; i <= c::CenedETc; ++i) txtForm[i]->setLocked(!v.trovata);
    cmdOK->setEnabled(v.trovata);
}

bool frmINLRend::RileggiSeCambiato() {
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro || txtCodice->text().isEmpty()) return false;
    const std::optional<long long> versione = db::VersioneDati(*lavoro);
    // Nothing is reread when the version cannot be read or has not moved since the last read.
    if (!versione || versione == m_versione) return false;
    m_versione = versione;
    // The edit state is kept across the reread. Typed CENED values still count as unsaved
    // afterwards, and the reread itself never marks the form changed.
    const bool cambiata = Updated();
    m_riempiendo = true;
    const long id = txtCodice->text().toLong();
    mostraProgramma(CaricaVistaRisultatiCened(*lavoro, m_app.conLib, id), id);
    m_riempiendo = false;
    SetUpdated(cambiata);
    return true;
}

bool frmINLRend::event(QEvent* evento) {
    // The reread runs before the base class handles the activation, and its result is ignored.
    if (evento->type() == QEvent::WindowActivate) RileggiSeCambiato();
    return EditoreLavoro::event(evento);
}

void frmINLRend::CopiaValori() {
    // Each of the eight further rows copies the program value into its CENED field; the three
    // index rows are left untouched.
    for (const Voce& v : VociUlteriori) txtForm[v.Cened()]->SetValue(txtForm[v.Bv410()]->Value());
}

bool frmINLRend::SaveItem() {
    // An unchanged form counts as saved, without touching the database.
    if (!Updated()) return true;
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return false;
    RisultatiCened r;
    // Fields 11 to 21 go, in order, to the result entries 0 to 10; NumeroNoto converts each
    // field's value.
    for (int i = 0; i < VociRisultato; ++i) r[static_cast<VoceRisultato>(i)] = db::NumeroNoto(txtForm[i + VociRisultato]->Value());
    // On a write error the message includes the error text and the form stays updated, so the
    // typed values are not lost.
    if (const QString errore = SalvaRisultatiCened(*lavoro, txtCodice->text().toLong(), r); !errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("Errore scrittura dati Rendimenti.\r\n") + errore, QLatin1Char('x'));
        return false;
    }
    if (clsBvDoc* doc = m_app.CurrClsDoc()) {
        doc->RefreshGrid = true;
        // The job has changed: its next closing asks to save it.
        doc->Update = true;
    }
    SetUpdated(false);
    return true;
}

bool frmINLRend::CloseItem() {
    // The help file is restored only when the window really closes. Clearing the saved name means
    // a second close leaves FileHelp untouched.
    if (!CloseItemGen(this)) return false;
    if (!m_fileGuidaPrecedente.isEmpty()) m_app.FileHelp = m_fileGuidaPrecedente;
    m_fileGuidaPrecedente.clear();
    return true;
}

} // namespace bv
