#include "calc/forms/FinestraRendimenti.h"

#include "calc/Calcolo.h"
#include "calc/ImpiantoRendimenti.h"
#include "calc/RisultatiCalcolo.h"
#include "calc/forms/FinestraModifiche.h"
#include "calc/forms/FinestraRisultati.h"
#include "calc/ErroreLavoro.h"
#include "platform/db/Campo.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace bv::calc {

namespace {

QString TestoNumeroLetto(const std::optional<double>& n) { return n ? FormattaNumero(*n, QString()) : QString(); }

std::optional<int> CodiceLetto(const std::optional<double>& n) { return n ? db::InteroNoto(*n) : std::nullopt; }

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
        case TipoCampo::Combustibile: return static_cast<QComboBox*>(widget)->currentData().toString();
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
    // What the job holds for the field: the generator's fuel is that its own table holds.
    QString Letto(const VoceImpianto& v) const {
        if (v.def.tabella != TabellaImpianto::Generatore) return v.letto;
        const auto it = combustibiliLetti.find(QString::fromLatin1(NomeTabella(v.def.tabella, GeneratoreScelto())));
        return it == combustibiliLetti.end() ? QString() : it->second;
    }
};

std::optional<CampoRifiuto> CampoDelRifiuto(const QString& messaggio, const std::map<long, long>& numeroZona,
                                            const std::vector<long>& conGeneratore) {
    const auto zona = [&](const QString& n) -> std::optional<long> {
        bool ok = false;
        const long v = n.toLong(&ok);
        if (!ok) return std::nullopt;
        const auto it = numeroZona.find(v);
        return it == numeroZona.end() ? v : it->second;
    };
    if (messaggio.startsWith(QLatin1String("Generatore separato di acqua calda sanitaria:")))
        return CampoRifiuto{-1, QStringLiteral("RendConv")};
    static const QRegularExpression reZona(QStringLiteral("^Zona (\\S+): (.*)$"));
    if (const QRegularExpressionMatch m = reZona.match(messaggio); m.hasMatch()) {
        const std::optional<long> id = zona(m.captured(1));
        if (!id) return std::nullopt;
        if (m.captured(2).startsWith(QLatin1String("rendimento dello scaldacqua"))) return CampoRifiuto{*id, QStringLiteral("RendConv")};
        if (m.captured(2).startsWith(QLatin1String("fabbisogno giornaliero di acqua calda")))
            return CampoRifiuto{*id, QStringLiteral("FabbGG")};
        return std::nullopt;
    }
    static const QRegularExpression reImpianto(QStringLiteral("^Impianto (dell'edificio|del generatore separato|della zona (\\S+)): (.*)$"));
    const QRegularExpressionMatch m = reImpianto.match(messaggio);
    if (!m.hasMatch()) return std::nullopt;
    long id = 0;
    if (m.captured(1).startsWith(QLatin1String("del generatore"))) id = -1;
    else if (!m.captured(2).isEmpty()) {
        const std::optional<long> z = zona(m.captured(2));
        if (!z) return std::nullopt;
        id = *z;
    }
    const QString resto = m.captured(3);
    const bool generatore = id >= 0 && std::find(conGeneratore.begin(), conGeneratore.end(), id) != conGeneratore.end();
    const std::pair<const char*, const char*> voci[] = {
        {"tipo di generatore", "GEN_SCELTO"},
        {"rendimento di emissione", "ETA_E"},
        {"rendimento di regolazione", "ETA_C"},
        {"rendimento di distribuzione", "ETA_D"},
        {"potenza nominale", "PN"},
        {"rendimenti utili dichiarati", "ETAU_100_CAL"},
        {"COP della pompa di calore", "COPE"},
        {"rendimento del sistema elettrico nazionale", "ETA_SEN"},
    };
    for (const auto& [inizio, colonna] : voci)
        if (resto.startsWith(QLatin1String(inizio))) return CampoRifiuto{id, QString::fromLatin1(colonna)};
    if (resto.startsWith(QLatin1String("combustibile")) || resto.startsWith(QLatin1String("potere calorifico")))
        return CampoRifiuto{id, QString::fromLatin1(id < 0 || generatore ? "TIPO_COMBU" : "TipoComb")};
    return std::nullopt;
}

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

    m_pagine = new QTabWidget(this);
    layout->addWidget(m_pagine, 1);

    m_rifiuti = new QListWidget(this);
    m_rifiuti->setToolTip(QStringLiteral("Fare clic su un dato mancante per raggiungere il suo campo"));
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
    connect(m_rifiuti, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { VaiAlRifiuto(i->text()); });
    connect(m_rifiuti, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) { VaiAlRifiuto(i->text()); });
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
    resize(1040, 640);
    SalvaConCtrlS(this, [this] { Salva(); });
}

FinestraRendimenti::~FinestraRendimenti() = default;

void FinestraRendimenti::CambioImpianto() {
    if (!Salva().isEmpty()) return;
    Carica();
    // The refusals listed were of the plant as it was.
    MostraRifiuti({});
}

void FinestraRendimenti::Carica() {
    const ImpostazioniImpianto impostazioni = LeggiImpostazioniImpianto(m_lavoro);
    const bool perZona = impostazioni.perZona;
    const bool acsCentr = impostazioni.acsCentr;
    m_impiantoPer->setCurrentIndex(perZona ? 1 : 0);
    m_acsCentr->setChecked(acsCentr);
    m_impiantoPerLetto = perZona ? QStringLiteral("1") : QStringLiteral("0");
    m_acsCentrLetto = acsCentr ? QStringLiteral("1") : QStringLiteral("0");

    const int corrente = m_pagine->currentIndex();
    while (m_pagine->count() > 0) {
        QWidget* w = m_pagine->widget(0);
        m_pagine->removeTab(0);
        delete w;
    }
    m_elenco.clear();
    m_numeroZona.clear();

    // Page kinds: 1 heating plant, 2 a zone's hot water, 3 both, 4 the separate generator.
    if (!perZona) CostruisciPagina(0, 1);
    for (const ZonaCalcolo& z : LeggiZoneCalcolo(m_lavoro)) {
        m_numeroZona[z.numero ? *z.numero : z.id] = z.id;
        CostruisciPagina(z.id, perZona ? 3 : 2);
        m_pagine->setTabText(m_pagine->count() - 1, z.Titolo());
    }
    if (!perZona && acsCentr) CostruisciPagina(-1, 4);
    if (corrente >= 0 && corrente < m_pagine->count()) m_pagine->setCurrentIndex(corrente);
}

void FinestraRendimenti::CostruisciPagina(long idZona, int tipo) {
    auto pagina = std::make_unique<Pagina>();
    Pagina& p = *pagina;
    p.idZona = idZona;
    p.widget = new QWidget;
    auto* griglia = new QGridLayout(p.widget);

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

    int colonna = 0, riga = 0;
    for (const GruppoImpianto* g : gruppi) {
        auto* box = new QGroupBox(QString::fromUtf8(g->titolo), p.widget);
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
                e->setMaximumWidth(110);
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
        // Emission, regulation and distribution in the first column, the generator in the
        // second, hot water in the third.
        if (QString::fromUtf8(g->titolo) == QLatin1String("Generatore")) {
            colonna = 1;
            riga = 0;
        } else if (g == &GruppoAcs() && tipo == 3) {
            colonna = 2;
            riga = 0;
        }
        griglia->addWidget(box, riga++, colonna);
    }
    griglia->setRowStretch(griglia->rowCount(), 1);

    if (p.generatore) {
        Pagina* pp = &p;
        connect(p.generatore, &QComboBox::currentIndexChanged, this, [this, pp] { AggiornaGeneratore(*pp); });
        AggiornaGeneratore(p);
        // What was read is what shows now.
        for (VoceImpianto& v : p.voci) v.letto = v.Attuale();
    }

    QString titolo = idZona == 0    ? QStringLiteral("Edificio")
                     : idZona == -1 ? QStringLiteral("Generatore separato ACS")
                                    : QStringLiteral("Zona ") + QString::number(idZona);
    m_pagine->addTab(p.widget, titolo);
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

QWidget* FinestraRendimenti::Campo(long idZona, const QString& colonna) const {
    for (const auto& p : m_elenco)
        if (p->idZona == idZona)
            for (const VoceImpianto& v : p->voci)
                if (QString::fromLatin1(v.def.colonna) == colonna) return v.widget;
    return nullptr;
}

int FinestraRendimenti::PaginaDi(long idZona) const {
    for (int i = 0; i < static_cast<int>(m_elenco.size()); ++i)
        if (m_elenco[static_cast<std::size_t>(i)]->idZona == idZona) return m_pagine->indexOf(m_elenco[static_cast<std::size_t>(i)]->widget);
    return -1;
}

bool FinestraRendimenti::VaiAlRifiuto(const QString& messaggio) {
    std::vector<long> conGeneratore;
    for (const auto& p : m_elenco)
        if (p->generatore) conGeneratore.push_back(p->idZona);
    const std::optional<CampoRifiuto> c = CampoDelRifiuto(messaggio, m_numeroZona, conGeneratore);
    if (!c) return false;
    QWidget* w = Campo(c->idZona, c->colonna);
    // A zone's hot-water heater of a job with one plant: its fuel is on the zone's page.
    if (!w && c->colonna == QLatin1String("TIPO_COMBU")) w = Campo(c->idZona, QStringLiteral("TipoComb"));
    if (!w) {
        const int pagina = PaginaDi(c->idZona);
        if (pagina >= 0) m_pagine->setCurrentIndex(pagina);
        return false;
    }
    m_pagine->setCurrentIndex(PaginaDi(c->idZona));
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    return true;
}

QString FinestraRendimenti::SalvaCampi() {
    // Every typed number is checked before anything is written.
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
                m_pagine->setCurrentIndex(m_pagine->indexOf(p->widget));
                v.widget->setFocus(Qt::OtherFocusReason);
                return errore;
            }
        }

    std::optional<bool> perZona, acsCentr;
    if (m_impiantoPer->currentData().toString() != m_impiantoPerLetto) perZona = m_impiantoPer->currentData().toInt() != 0;
    if ((m_acsCentr->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) != m_acsCentrLetto) acsCentr = m_acsCentr->isChecked();
    std::vector<ModificaImpianto> modifiche;
    for (const auto& p : m_elenco) {
        const int g = p->GeneratoreScelto();
        for (const VoceImpianto& v : p->voci) {
            const QString attuale = v.Attuale();
            if (attuale == p->Letto(v)) continue;
            std::optional<double> valore;
            switch (v.def.tipo) {
            case TipoCampo::SiNo: valore = attuale == QLatin1String("1") ? v.def.vero : 0; break;
            case TipoCampo::Generatore:
            case TipoCampo::Combustibile:
                if (!attuale.isEmpty()) valore = attuale.toInt();
                break;
            default: {
                const NumeroDigitato n = LeggiNumeroDigitato(attuale);
                if (n.esito == NumeroDigitato::Numero) valore = n.valore;
                break;
            }
            }
            modifiche.push_back({p->idZona, &v.def, g, valore});
        }
    }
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
    m_impiantoPerLetto = m_impiantoPer->currentData().toString();
    m_acsCentrLetto = m_acsCentr->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

void FinestraRendimenti::accept() {
    if (Salva().isEmpty()) QDialog::accept();
}

bool FinestraRendimenti::Modificato() const {
    if (m_impiantoPer->currentData().toString() != m_impiantoPerLetto ||
        (m_acsCentr->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) != m_acsCentrLetto)
        return true;
    for (const auto& p : m_elenco)
        for (const VoceImpianto& v : p->voci)
            if (v.Attuale() != p->Letto(v)) return true;
    return false;
}

void FinestraRendimenti::reject() {
    if (ui::PuoUscire(Modificato(), QStringLiteral("all'impianto"), [this] { return Salva().isEmpty(); })) QDialog::reject();
}

void FinestraRendimenti::MostraRifiuti(const QStringList& rifiuti) {
    m_rifiuti->clear();
    m_rifiuti->addItems(rifiuti);
    m_rifiuti->setVisible(!rifiuti.isEmpty());
    if (!rifiuti.isEmpty()) {
        m_rifiuti->setCurrentRow(0);
        m_rifiuti->setFocus(Qt::OtherFocusReason);
    }
}

void FinestraRendimenti::Calcola() {
    if (!Salva().isEmpty()) return;
    const EsitoCalcolo esito = CalcolaEScrivi(m_lavoro, m_libreria);
    if (!esito.erroreDatabase.isEmpty()) {
        MostraRifiuti({});
        ui::Messaggio(QStringLiteral("Errore scrittura dati.\n") + ErroreLavoro(esito.erroreDatabase), QLatin1Char('x'));
        return;
    }
    MostraRifiuti(esito.rifiuti);
    if (!esito.rifiuti.isEmpty()) return;
    delete m_risultati;
    m_risultati = new FinestraRisultati(m_lavoro, m_libreria, this);
    if (RisultatiModali) m_risultati->exec();
    else m_risultati->show();
}

} // namespace bv::calc
