#include "calc/forms/FinestraRendimenti.h"

#include "calc/Calcolo.h"
#include "calc/ImpiantoRendimenti.h"
#include "calc/forms/TabelleRisultati.h"
#include "calc/ErroreLavoro.h"
#include "calc/forms/FinestraLocali.h"
#include "calc/forms/FinestraSerramenti.h"
#include "calc/forms/FinestraModifiche.h"
#include "calc/forms/FinestraRisultati.h"
#include "calc/forms/FinestraZone.h"
#include "metodo/InterventiNazionali.h"
#include "platform/db/Campo.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"

#include <QApplication>
#include <QCheckBox>
#include <QShowEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>

namespace bv::calc {

namespace {

QString TestoNumeroLetto(const std::optional<double>& n) { return n ? FormattaNumero(*n, QString()) : QString(); }

std::optional<int> CodiceLetto(const std::optional<double>& n) { return n ? db::InteroNoto(*n) : std::nullopt; }

// The value to store for what a field shows (a box: its stored tick or 0; a list: its code;
// a number field: the number, missing when empty).
std::optional<double> ValoreDigitato(const DefinizioneCampo& def, const QString& testo) {
    switch (def.tipo) {
    case TipoCampo::SiNo: return testo == QLatin1String("1") ? def.vero : 0;
    case TipoCampo::Generatore:
    case TipoCampo::Combustibile:
    case TipoCampo::Intervento: return testo.isEmpty() ? std::nullopt : std::optional<double>(testo.toInt());
    default: {
        const NumeroDigitato n = LeggiNumeroDigitato(testo);
        return n.esito == NumeroDigitato::Numero ? std::optional<double>(n.valore) : std::nullopt;
    }
    }
}

// While the calculation runs the user reaches only the window of its steps: the other windows
// of the program take no key, click or close.
class SoloAvanzamento : public QObject {
public:
    explicit SoloAvanzamento(QWidget* avanzamento) : m_avanzamento(avanzamento) { qApp->installEventFilter(this); }
    ~SoloAvanzamento() override { qApp->removeEventFilter(this); }
    SoloAvanzamento(const SoloAvanzamento&) = delete;
    SoloAvanzamento& operator=(const SoloAvanzamento&) = delete;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close: break;
        default: return false;
        }
        for (auto* w = qobject_cast<QWidget*>(oggetto); w; w = w->parentWidget())
            if (w == m_avanzamento) return false;
        if (evento->type() == QEvent::Close) evento->ignore();
        return true;
    }

private:
    QWidget* m_avanzamento;
};

} // namespace

// One field of a page.
struct VoceImpianto {
    DefinizioneCampo def;
    QWidget* widget = nullptr;
    QString letto;  // the text (or code, or tick) shown when read, to tell a change
    QString Attuale() const {
        switch (def.tipo) {
        case TipoCampo::SiNo: return static_cast<QCheckBox*>(widget)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        case TipoCampo::Generatore:
        case TipoCampo::Combustibile:
        case TipoCampo::Intervento: return static_cast<QComboBox*>(widget)->currentData().toString();
        default: return static_cast<QLineEdit*>(widget)->text().trimmed();
        }
    }
};

struct FinestraRendimenti::Pagina {
    long idZona = 0;
    QWidget* widget = nullptr;
    std::vector<VoceImpianto> voci;
    QComboBox* generatore = nullptr;
    QComboBox* combustibileGeneratore = nullptr;
    QWidget* generatoreUnico = nullptr;  // the fields that only a heat pump or a fuel has
    std::map<QString, QString> combustibiliLetti;  // by generator table: the code read
    int generatoreLetto = 0;
    int GeneratoreScelto() const { return generatore ? generatore->currentData().toInt() : 1; }
    // What a field showed when read: the generator's fuel is what the table of the kind now
    // chosen holds.
    QString Letto(const VoceImpianto& v) const {
        if (v.def.tabella != TabellaImpianto::Generatore) return v.letto;
        const auto it = combustibiliLetti.find(QString::fromLatin1(NomeTabella(TabellaImpianto::Generatore, GeneratoreScelto())));
        return it == combustibiliLetti.end() ? QString() : it->second;
    }
    bool Cambiata() const {
        return std::any_of(voci.begin(), voci.end(), [this](const VoceImpianto& v) { return v.Attuale() != Letto(v); });
    }
    // Shows a value typed for one of the page's fields (one of the generator's table only while
    // the kind chosen is the one it was typed for); false when the page has no such field.
    bool MostraDigitato(const DefinizioneCampo& def, int generatoreDigitato, const QString& testo) {
        const QByteArray tabella(NomeTabella(def.tabella, generatoreDigitato));
        for (VoceImpianto& v : voci) {
            if (QByteArray(v.def.colonna) != def.colonna || tabella != NomeTabella(v.def.tabella, GeneratoreScelto())) continue;
            switch (v.def.tipo) {
            case TipoCampo::SiNo: static_cast<QCheckBox*>(v.widget)->setChecked(testo == QLatin1String("1")); return true;
            case TipoCampo::Generatore:
            case TipoCampo::Combustibile:
            case TipoCampo::Intervento: {
                auto* c = static_cast<QComboBox*>(v.widget);
                const int i = c->findData(testo);
                if (i < 0) return false;
                c->setCurrentIndex(i);
                return true;
            }
            default: static_cast<QLineEdit*>(v.widget)->setText(testo); return true;
            }
        }
        return false;
    }
};

FinestraRendimenti::FinestraRendimenti(db::Database& lavoro, db::Database& libreria, QWidget* padre)
    : QDialog(padre), m_lavoro(lavoro), m_libreria(libreria) {
    setWindowTitle(QStringLiteral("Rendimenti dell'impianto"));
    ui::ImpostaArgomentoGuida(this, QStringLiteral("RENDIMENTI.htm"));
    auto* layout = new QVBoxLayout(this);

    auto* impostazioni = new QHBoxLayout;
    auto* etichetta = new QLabel(QStringLiteral("&Impianto di riscaldamento:"), this);
    m_impiantoPer = new QComboBox(this);
    m_impiantoPer->addItem(QStringLiteral("Unico per l'edificio"), 0);
    m_impiantoPer->addItem(QStringLiteral("Uno per ogni zona"), 1);
    etichetta->setBuddy(m_impiantoPer);
    m_acsCentr = new QCheckBox(QStringLiteral("&Acqua calda sanitaria da un generatore centralizzato separato"), this);
    impostazioni->addWidget(etichetta);
    impostazioni->addWidget(m_impiantoPer);
    impostazioni->addSpacing(24);
    impostazioni->addWidget(m_acsCentr);
    impostazioni->addStretch();
    layout->addLayout(impostazioni);

    // The pages at the left, the one chosen at the right.
    auto* pagine = new QHBoxLayout;
    m_scelta = new QListWidget(this);
    m_scelta->setObjectName(QStringLiteral("lstPagine"));
    m_scelta->setAccessibleName(QStringLiteral("Impianti"));
    m_scelta->setMinimumWidth(150);
    m_scelta->setMaximumWidth(210);
    m_scelta->setUniformItemSizes(true);
    m_pila = new QStackedWidget(this);
    pagine->addWidget(m_scelta);
    pagine->addWidget(m_pila, 1);
    layout->addLayout(pagine, 1);

    m_rifiuti = new QListWidget(this);
    m_rifiuti->setToolTip(QStringLiteral("Fare doppio clic su una riga, o premere Invio, per aprire il dato mancante"));
    m_rifiuti->setMaximumHeight(120);
    m_rifiuti->hide();
    layout->addWidget(m_rifiuti);

    auto* pulsanti = new QDialogButtonBox(this);
    auto* calcola = pulsanti->addButton(QStringLiteral("&Calcola"), QDialogButtonBox::ActionRole);
    auto* ok = pulsanti->addButton(QDialogButtonBox::Ok);
    auto* annulla = pulsanti->addButton(QDialogButtonBox::Cancel);
    annulla->setText(QStringLiteral("Annulla"));
    for (QPushButton* p : {calcola, ok, annulla}) p->setAutoDefault(false);
    ok->setDefault(true);
    layout->addWidget(pulsanti);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(calcola, &QPushButton::clicked, this, [this] { Calcola(); });
    connect(m_scelta, &QListWidget::currentRowChanged, this, &FinestraRendimenti::MostraPagina);
    // A click on a line reaches a plant input's field at once; double click or Enter opens any item.
    connect(m_rifiuti, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { VaiAlCampo(i->data(Qt::UserRole).value<OggettoRifiuto>()); });
    connect(m_rifiuti, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) { ApriRifiuto(i); });
    connect(m_impiantoPer, &QComboBox::activated, this, &FinestraRendimenti::CambioImpianto);
    // The building's hot water comes from one generator: a separate one, or the heating
    // generator; choosing one leaves the other.
    connect(m_acsCentr, &QCheckBox::clicked, this, [this](bool separato) {
        if (auto* c = qobject_cast<QCheckBox*>(Campo(0, QStringLiteral("GEN_CON_ACS"))); c && separato) c->setChecked(false);
        CambioImpianto();
    });

    // The fuels of the user library, and electricity.
    m_combustibili = CombustibiliImpianto(m_libreria);

    Carica();
    resize(1240, 640);
    SalvaConCtrlS(this, [this] { Salva(); });
}

FinestraRendimenti::~FinestraRendimenti() = default;

void FinestraRendimenti::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (m_apertaUnaVolta) return;
    m_apertaUnaVolta = true;
    const Pagina* p = PaginaCostruita(m_scelta->currentRow());
    if (!p) return;
    for (const VoceImpianto& v : p->voci)
        if (v.widget->isEnabled() && v.widget->focusPolicy() != Qt::NoFocus) {
            v.widget->setFocus(Qt::TabFocusReason);
            if (auto* e = qobject_cast<QLineEdit*>(v.widget)) e->selectAll();
            return;
        }
}

void FinestraRendimenti::CambioImpianto() {
    // A refused number stays on its page, shown: the settings go back to those of the pages.
    if (const QString errore = NumeriRifiutati(); !errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        m_impiantoPer->setCurrentIndex(m_mostrate.perZona ? 1 : 0);
        m_acsCentr->setChecked(m_mostrate.acsCentr);
        return;
    }
    for (const auto& p : m_elenco) {
        const int g = p->GeneratoreScelto();
        for (const VoceImpianto& v : p->voci)
            if (const QString attuale = v.Attuale(); attuale != p->Letto(v)) m_riportati[p->idZona].push_back({v.def, g, attuale});
    }
    ImpostazioniImpianto scelte;
    scelte.perZona = m_impiantoPer->currentData().toInt() != 0;
    scelte.acsCentr = m_acsCentr->isChecked();
    CostruisciElenco(scelte);
    // The refusals listed were of the plant as it was.
    MostraRifiuti({});
}

void FinestraRendimenti::Carica() {
    const ImpostazioniImpianto impostazioni = LeggiImpostazioniImpianto(m_lavoro);
    m_impiantoPer->setCurrentIndex(impostazioni.perZona ? 1 : 0);
    m_acsCentr->setChecked(impostazioni.acsCentr);
    m_impiantoPerLetto = impostazioni.perZona ? QStringLiteral("1") : QStringLiteral("0");
    m_acsCentrLetto = impostazioni.acsCentr ? QStringLiteral("1") : QStringLiteral("0");
    m_riportati.clear();
    CostruisciElenco(impostazioni);
}

void FinestraRendimenti::CostruisciElenco(const ImpostazioniImpianto& impostazioni) {
    m_mostrate = impostazioni;
    const bool perZona = impostazioni.perZona;
    const bool acsCentr = impostazioni.acsCentr;
    const int corrente = m_scelta->currentRow();
    {
        const QSignalBlocker blocco(m_scelta);
        m_scelta->clear();
    }
    while (m_pila->count() > 0) {
        QWidget* w = m_pila->widget(0);
        m_pila->removeWidget(w);
        delete w;
    }
    m_elenco.clear();
    m_voci.clear();
    m_mostrata = std::numeric_limits<long>::min();

    // Page kinds: 1 heating plant, 2 a zone's hot water, 3 both, 4 the separate generator.
    QStringList titoli;
    if (!perZona) {
        m_voci.push_back({0, 1});
        titoli << QStringLiteral("Edificio");
    }
    for (const ZonaCalcolo& z : LeggiZoneCalcolo(m_lavoro)) {
        m_voci.push_back({z.id, perZona ? 3 : 2});
        titoli << z.Titolo();
    }
    if (!perZona && acsCentr) {
        m_voci.push_back({-1, 4});
        titoli << QStringLiteral("Generatore separato ACS");
    }
    {
        const QSignalBlocker blocco(m_scelta);
        m_scelta->addItems(titoli);
    }
    m_scelta->setCurrentRow(corrente >= 0 && corrente < m_scelta->count() ? corrente : 0);
}

void FinestraRendimenti::MostraPagina(int indice) {
    // The page left goes when nothing was typed in it: it is made again when shown again.
    const long lasciata = m_mostrata;
    Pagina* p = PaginaCostruita(indice);
    if (!p) return;
    m_pila->setCurrentWidget(p->widget);
    m_mostrata = p->idZona;
    if (lasciata != m_mostrata) LasciaPagina(lasciata);
}

void FinestraRendimenti::LasciaPagina(long idZona) {
    const int indice = PaginaDi(idZona);
    if (indice < 0) return;
    VocePagina& v = m_voci[static_cast<std::size_t>(indice)];
    if (!v.pagina || v.pagina->Cambiata()) return;
    const auto it = std::find_if(m_elenco.begin(), m_elenco.end(), [&v](const auto& p) { return p.get() == v.pagina; });
    m_pila->removeWidget(v.pagina->widget);
    delete v.pagina->widget;
    v.pagina = nullptr;
    if (it != m_elenco.end()) m_elenco.erase(it);
}

FinestraRendimenti::Pagina* FinestraRendimenti::PaginaCostruita(int indice) {
    if (indice < 0 || indice >= static_cast<int>(m_voci.size())) return nullptr;
    VocePagina& v = m_voci[static_cast<std::size_t>(indice)];
    if (!v.pagina) CostruisciPagina(v);
    return v.pagina;
}

long FinestraRendimenti::ZonaMostrata() const {
    const int i = m_scelta->currentRow();
    return i >= 0 && i < static_cast<int>(m_voci.size()) ? m_voci[static_cast<std::size_t>(i)].idZona : 0;
}

void FinestraRendimenti::CostruisciPagina(VocePagina& voce) {
    const long idZona = voce.idZona;
    const int tipo = voce.tipo;
    auto pagina = std::make_unique<Pagina>();
    Pagina& p = *pagina;
    p.idZona = idZona;
    // The page scrolls when the window is narrower than its three columns, rather than
    // pushing the window past the screen or squeezing the list of plants.
    auto* scorrimento = new QScrollArea;
    scorrimento->setFrameShape(QFrame::NoFrame);
    scorrimento->setWidgetResizable(true);
    p.widget = scorrimento;
    auto* contenuto = new QWidget;
    // Each column stacks its boxes at their own height: a tall box does not stretch its
    // neighbours in the other columns.
    auto* griglia = new QHBoxLayout(contenuto);
    QVBoxLayout* colonne[3] = {new QVBoxLayout, new QVBoxLayout, new QVBoxLayout};
    for (QVBoxLayout* c : colonne) griglia->addLayout(c);

    std::vector<const GruppoImpianto*> gruppi;
    if (tipo == 1 || tipo == 3)
        for (const GruppoImpianto& g : GruppiRiscaldamento()) gruppi.push_back(&g);
    if (tipo == 2 || tipo == 3) gruppi.push_back(&GruppoAcs());
    if (tipo == 4) gruppi.push_back(&GruppoSeparato());

    // The generator's fuel is read from each generator table: the kind chosen tells which.
    p.generatoreLetto = CodiceLetto(GeneratoreImpianto(m_lavoro, idZona)).value_or(0);
    for (const int g : {1, 2, 3}) {
        const std::optional<int> c = CodiceLetto(CombustibileGeneratore(m_lavoro, g, idZona));
        p.combustibiliLetti[QString::fromLatin1(NomeTabella(TabellaImpianto::Generatore, g))] = c ? QString::number(*c) : QString();
    }

    for (const GruppoImpianto* g : gruppi) {
        auto* box = new QGroupBox(QString::fromUtf8(g->titolo), contenuto);
        auto* form = new QFormLayout(box);
        for (const DefinizioneCampo& d : g->campi) {
            VoceImpianto v;
            v.def = d;
            const QString tabella = QString::fromLatin1(NomeTabella(d.tabella, p.generatoreLetto));
            const QString nome = QString::fromLatin1(d.colonna);
            const std::optional<double> letto =
                d.tabella == TabellaImpianto::Generatore ? std::nullopt : ValoreImpianto(m_lavoro, d, p.generatoreLetto, idZona);
            const QString etichetta = QString::fromUtf8(d.etichetta);
            switch (d.tipo) {
            case TipoCampo::SiNo: {
                auto* c = new QCheckBox(etichetta, box);
                c->setChecked(letto && *letto != 0);
                v.widget = c;
                form->addRow(c);
                // The building's heating generator taking the hot water leaves the separate one.
                if (idZona == 0 && nome == QLatin1String("GEN_CON_ACS"))
                    connect(c, &QCheckBox::clicked, this, [this](bool conAcs) {
                        if (!conAcs || !m_acsCentr->isChecked()) return;
                        m_acsCentr->setChecked(false);
                        // The pages are built again, this box with them: after its click is done.
                        QMetaObject::invokeMethod(this, &FinestraRendimenti::CambioImpianto, Qt::QueuedConnection);
                    });
                break;
            }
            case TipoCampo::Intervento: {
                // The national checks that apply follow the intervention; a code this list does
                // not offer, read from the job, is shown and kept as it is.
                auto* c = new QComboBox(box);
                c->addItem(QString(), QString());
                for (const int codice : metodo::CodiciInterventoNazionale()) c->addItem(metodo::InterventoNazionale(codice), QString::number(codice));
                const std::optional<int> codice = CodiceLetto(letto);
                int i = codice && *codice != 0 ? c->findData(QString::number(*codice)) : 0;
                if (i < 0) {
                    c->addItem(metodo::InterventoNazionale(*codice), QString::number(*codice));
                    i = c->count() - 1;
                }
                c->setCurrentIndex(i);
                // The interventions' long texts are read in the open list; closed, the box takes
                // no more room than its neighbours.
                c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                c->setMinimumContentsLength(24);
                v.widget = c;
                auto* didascalia = new QLabel(etichetta + QLatin1Char(':'), box);
                didascalia->setBuddy(c);
                form->addRow(didascalia);
                form->addRow(c);
                break;
            }
            case TipoCampo::Generatore:
            case TipoCampo::Combustibile: {
                auto* c = new QComboBox(box);
                c->addItem(QString(), QString());
                if (d.tipo == TipoCampo::Generatore)
                    for (const auto& [codice, nomeGen] : TipiGeneratore()) c->addItem(QString::fromUtf8(nomeGen), QString::number(codice));
                else
                    for (const auto& [codice, nomeComb] : m_combustibili) c->addItem(nomeComb, QString::number(codice));
                if (d.tabella == TabellaImpianto::Generatore) {
                    const int i = c->findData(p.combustibiliLetti[tabella]);
                    c->setCurrentIndex(i < 0 ? 0 : i);
                    p.combustibileGeneratore = c;
                } else {
                    const std::optional<int> codice = CodiceLetto(letto);
                    const int i = codice ? c->findData(QString::number(*codice)) : -1;
                    c->setCurrentIndex(i < 0 ? 0 : i);
                }
                if (d.tipo == TipoCampo::Generatore) p.generatore = c;
                v.widget = c;
                form->addRow(etichetta + QLatin1Char(':'), c);
                break;
            }
            default: {
                auto* e = new QLineEdit(TestoNumeroLetto(letto), box);
                e->setAlignment(Qt::AlignRight);
                // Every number field as wide as the widest value it takes, whichever column
                // it stands in: a wide neighbour must not squeeze it.
                e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000,00")) + 12);
                e->setAccessibleName(etichetta);
                v.widget = e;
                auto* riquadro = new QHBoxLayout;
                riquadro->addWidget(e);
                riquadro->addWidget(new QLabel(QString::fromUtf8(d.unita), box));
                riquadro->addStretch();
                form->addRow(etichetta + QLatin1Char(':'), riquadro);
                break;
            }
            }
            v.widget->setObjectName(nome);
            v.letto = v.Attuale();
            p.voci.push_back(v);
        }
        // Emission, regulation and distribution in the first column, the generator and the
        // checks that follow it in the second, hot water in the third: the keyboard's order
        // (the order the boxes are made) goes down each column in turn.
        const QString titolo = QString::fromUtf8(g->titolo);
        const int colonna = titolo == QLatin1String("Generatore") || titolo == QLatin1String("Verifiche di legge") ? 1
                            : g == &GruppoAcs() && tipo == 3                                                   ? 2
                                                                                                               : 0;
        colonne[colonna]->addWidget(box);
    }
    for (QVBoxLayout* c : colonne) c->addStretch();
    scorrimento->setWidget(contenuto);

    if (p.generatore) {
        Pagina* pp = &p;
        connect(p.generatore, &QComboBox::currentIndexChanged, this, [this, pp] { AggiornaGeneratore(*pp); });
        AggiornaGeneratore(p);
        // What was read is what shows now.
        for (VoceImpianto& v : p.voci) v.letto = v.Attuale();
    }

    // What was typed on this plant row before the pages were built again: the generator kind
    // first, as it decides the table of the fuel.
    if (const auto it = m_riportati.find(idZona); it != m_riportati.end()) {
        std::vector<Riportato>& riportati = it->second;
        std::stable_partition(riportati.begin(), riportati.end(),
                              [](const Riportato& r) { return r.def.tipo == TipoCampo::Generatore; });
        std::vector<Riportato> restano;
        for (const Riportato& r : riportati)
            if (!p.MostraDigitato(r.def, r.generatore, r.testo)) restano.push_back(r);
        if (restano.empty()) m_riportati.erase(it);
        else riportati = std::move(restano);
    }

    m_pila->addWidget(p.widget);
    voce.pagina = &p;
    m_elenco.push_back(std::move(pagina));
}

// The generator's fuel is that of the table of the kind chosen; a heat pump's own fields are
// open only for a heat pump.
void FinestraRendimenti::AggiornaGeneratore(Pagina& p) {
    const int g = p.GeneratoreScelto();
    if (p.combustibileGeneratore) {
        const QString tabella = QString::fromLatin1(NomeTabella(TabellaImpianto::Generatore, g));
        const int i = p.combustibileGeneratore->findData(p.combustibiliLetti[tabella]);
        p.combustibileGeneratore->setCurrentIndex(i < 0 ? 0 : i);
    }
    for (VoceImpianto& v : p.voci)
        if (v.def.tabella == TabellaImpianto::PompaCalore) v.widget->setEnabled(g == 3);
}

QWidget* FinestraRendimenti::Campo(long idZona, const QString& colonna) {
    const Pagina* p = PaginaCostruita(PaginaDi(idZona));
    if (!p) return nullptr;
    for (const VoceImpianto& v : p->voci)
        if (QString::fromLatin1(v.def.colonna) == colonna) return v.widget;
    return nullptr;
}

int FinestraRendimenti::PaginaDi(long idZona) const {
    for (int i = 0; i < static_cast<int>(m_voci.size()); ++i)
        if (m_voci[static_cast<std::size_t>(i)].idZona == idZona) return i;
    return -1;
}

bool FinestraRendimenti::VaiAlCampo(const OggettoRifiuto& o) {
    if (o.tipo != OggettoRifiuto::Tipo::Impianto) return false;
    const int pagina = PaginaDi(o.id);
    if (pagina < 0) return false;
    m_scelta->setCurrentRow(pagina);
    QWidget* w = Campo(o.id, o.campo);
    if (!w) return false;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    return true;
}

bool FinestraRendimenti::ApriRifiuto(const QListWidgetItem* riga) {
    if (!riga) return false;
    const auto o = riga->data(Qt::UserRole).value<OggettoRifiuto>();
    if (o.tipo == OggettoRifiuto::Tipo::Impianto) return VaiAlCampo(o);
    if (o.tipo != OggettoRifiuto::Tipo::Locale && o.tipo != OggettoRifiuto::Tipo::Zona && o.tipo != OggettoRifiuto::Tipo::Finestra)
        return false;
    // The other window writes the job: what is typed here is written first.
    if (!Salva().isEmpty()) return false;
    delete m_aperta;
    m_aperta = nullptr;
    bool trovato = false;
    if (o.tipo == OggettoRifiuto::Tipo::Locale) {
        auto* f = new FinestraLocali(m_lavoro, this);
        trovato = f->MostraLocale(o.zona, o.id, o.elemento);
        m_aperta = f;
    } else if (o.tipo == OggettoRifiuto::Tipo::Finestra) {
        auto* f = new FinestraSerramenti(m_lavoro, this);
        trovato = f->MostraFinestraDi(o.id, o.campo);
        m_aperta = f;
    } else {
        auto* f = new FinestraZone(m_lavoro, this);
        trovato = f->MostraZonaDi(o.id, o.campo);
        m_aperta = f;
    }
    if (RisultatiModali) {
        const int esito = m_aperta->exec();
        delete m_aperta;
        m_aperta = nullptr;
        // The zones may have changed, and the pages with them.
        if (esito == QDialog::Accepted && o.tipo == OggettoRifiuto::Tipo::Zona) Carica();
    } else {
        m_aperta->show();
    }
    return trovato;
}

QString FinestraRendimenti::NumeriRifiutati() {
    for (const auto& p : m_elenco)
        for (const VoceImpianto& v : p->voci) {
            if (v.def.tipo != TipoCampo::Numero && v.def.tipo != TipoCampo::Intero) continue;
            const QString testo = v.Attuale();
            if (testo == v.letto) continue;
            const NumeroDigitato n = LeggiNumeroDigitato(testo);
            QString errore = MessaggioNumeroDigitato(n, QString::fromUtf8(v.def.etichetta), v.def.tipo == TipoCampo::Intero);
            if (errore.isEmpty() && n.esito == NumeroDigitato::Numero && n.valore < 0)
                errore = QStringLiteral("Il valore di \"") + QString::fromUtf8(v.def.etichetta) + QStringLiteral("\" non può essere negativo.");
            if (!errore.isEmpty()) {
                m_scelta->setCurrentRow(PaginaDi(p->idZona));
                v.widget->setFocus(Qt::OtherFocusReason);
                return errore;
            }
        }
    return {};
}

QString FinestraRendimenti::SalvaCampi() {
    // Every typed number is checked before anything is written (those of the pages dropped
    // were checked when they were).
    if (QString errore = NumeriRifiutati(); !errore.isEmpty()) return errore;

    std::optional<bool> perZona, acsCentr;
    if (m_impiantoPer->currentData().toString() != m_impiantoPerLetto) perZona = m_impiantoPer->currentData().toInt() != 0;
    if ((m_acsCentr->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) != m_acsCentrLetto) acsCentr = m_acsCentr->isChecked();
    std::vector<ModificaImpianto> modifiche;
    for (const auto& p : m_elenco) {
        const int g = p->GeneratoreScelto();
        for (const VoceImpianto& v : p->voci) {
            const QString attuale = v.Attuale();
            if (attuale == p->Letto(v)) continue;
            modifiche.push_back({p->idZona, &v.def, g, ValoreDigitato(v.def, attuale)});
        }
    }
    for (const auto& [idZona, riportati] : m_riportati)
        for (const Riportato& r : riportati) modifiche.push_back({idZona, &r.def, r.generatore, ValoreDigitato(r.def, r.testo)});
    if (const QString errore = SalvaImpianto(m_lavoro, perZona, acsCentr, modifiche); !errore.isEmpty())
        return QStringLiteral("Errore scrittura dati.\n") + ErroreLavoro(errore);
    return {};
}

QString FinestraRendimenti::Salva() {
    const QString errore = SalvaCampi();
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return errore;
    }
    // What is now stored is what was read.
    for (const auto& p : m_elenco) {
        const int g = p->GeneratoreScelto();
        for (VoceImpianto& v : p->voci) v.letto = v.Attuale();
        if (p->combustibileGeneratore)
            p->combustibiliLetti[QString::fromLatin1(NomeTabella(TabellaImpianto::Generatore, g))] =
                p->combustibileGeneratore->currentData().toString();
        p->generatoreLetto = g;
    }
    m_riportati.clear();
    m_impiantoPerLetto = m_impiantoPer->currentData().toString();
    m_acsCentrLetto = m_acsCentr->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

void FinestraRendimenti::accept() {
    if (Salva().isEmpty()) QDialog::accept();
}

bool FinestraRendimenti::Modificato() const {
    if (m_impiantoPer->currentData().toString() != m_impiantoPerLetto ||
        (m_acsCentr->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) != m_acsCentrLetto || !m_riportati.empty())
        return true;
    return std::any_of(m_elenco.begin(), m_elenco.end(), [](const auto& p) { return p->Cambiata(); });
}

void FinestraRendimenti::reject() {
    if (ui::PuoUscire(Modificato(), QStringLiteral("all'impianto"), [this] { return Salva().isEmpty(); })) QDialog::reject();
}

void FinestraRendimenti::MostraRifiuti(const QStringList& rifiuti, const OggettiRifiuti& oggetti) {
    m_rifiuti->clear();
    for (const QString& r : rifiuti) {
        auto* riga = new QListWidgetItem(r, m_rifiuti);
        riga->setData(Qt::UserRole, QVariant::fromValue(oggetti.value(r)));
    }
    m_rifiuti->setVisible(!rifiuti.isEmpty());
    if (!rifiuti.isEmpty()) {
        m_rifiuti->setCurrentRow(0);
        m_rifiuti->setFocus(Qt::OtherFocusReason);
    }
}

void FinestraRendimenti::Calcola() {
    if (!Salva().isEmpty()) return;
    // The run is on a thread of its own, the window waiting with a wait cursor; its steps are
    // shown when it lasts, with "Interrompi", which makes it write nothing.
    setCursor(Qt::WaitCursor);
    EsitoCalcolo esito;
    CalcoloLavoro scritto;
    {
        // The progress window lives only while the run does: a run shorter than its wait would
        // otherwise have it shown by its own timer later, over the results.
        QProgressDialog avanzamento(QStringLiteral("Calcolo in corso…"), QStringLiteral("&Interrompi"), 0, PassiCalcolo, this);
        avanzamento.setWindowTitle(QStringLiteral("Calcolo"));
        avanzamento.setWindowModality(Qt::WindowModal);
        avanzamento.setAutoClose(false);
        avanzamento.setAutoReset(false);
        avanzamento.setMinimumDuration(AttesaAvanzamento);
        avanzamento.setValue(0);
        std::atomic<bool> fermato{false};
        connect(&avanzamento, &QProgressDialog::canceled, this, [&fermato] { fermato = true; });
        const SoloAvanzamento filtro(&avanzamento);
        QEventLoop attesa;
        const std::function<void(int)> primaDelPasso = PrimaDelPasso;
        std::thread calcolo([&] {
            esito = CalcolaEScrivi(m_lavoro, m_libreria, [&](int passo, const QString& cosa) {
                if (primaDelPasso) primaDelPasso(passo);
                QMetaObject::invokeMethod(&avanzamento, [&avanzamento, &fermato, passo, cosa] {
                    if (fermato) return;
                    avanzamento.setLabelText(cosa + QStringLiteral("…"));
                    avanzamento.setValue(passo - 1);
                }, Qt::QueuedConnection);
                return !fermato.load();
            }, &scritto);
            QMetaObject::invokeMethod(&attesa, &QEventLoop::quit, Qt::QueuedConnection);
        });
        attesa.exec();
        calcolo.join();
        avanzamento.hide();
    }
    unsetCursor();

    if (esito.interrotto) {
        MostraRifiuti({});
        ui::Messaggio(QStringLiteral("Calcolo interrotto: il lavoro non è stato modificato."), QLatin1Char('i'));
        return;
    }
    if (!esito.erroreDatabase.isEmpty()) {
        MostraRifiuti({});
        ui::Messaggio(QStringLiteral("Errore scrittura dati.\n") + ErroreLavoro(esito.erroreDatabase), QLatin1Char('x'));
        return;
    }
    MostraRifiuti(esito.rifiuti, esito.oggettiRifiuti);
    if (!esito.rifiuti.isEmpty()) return;
    delete m_risultati;
    // The results window compares the stored results with what was just written.
    m_risultati = new FinestraRisultati(m_lavoro, m_libreria, this, std::make_unique<CalcoloRisultati>(std::move(scritto)));
    if (RisultatiModali) m_risultati->exec();
    else m_risultati->show();
}

} // namespace bv::calc
