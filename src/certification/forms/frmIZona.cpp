/*
 * Implements the zone certificate editor and the small dialog that picks target zones for its
 * "Copia in" command. Costruisci builds five scrollable tab pages. CreaCampo registers each stored
 * field under its lowercased name in m_campi, m_etichette and m_decimali, and the later steps rely
 * on those maps. ShowItem reads the selected row of Lista and the job data, and MostraCertificato
 * fills the controls. AggiornaIndici recomputes the indices, classes and pictures from the row
 * plus a few typed values, and LeggiMaschera validates the controls back into a copy of the row
 * for CheckItem, SaveItem and the copy command. m_caricamento keeps loading from counting as an
 * edit, and m_digitati records the fields the certifier typed, so that a number shown rounded
 * keeps its stored digits.
 */
#include "certification/forms/frmIZona.h"
#include "certification/forms/frmBvJob.h"
#include "certification/forms/frmUBvStampa.h"

#include "certification/ComandiCertificazione.h"
#include "certification/GraficiClasse.h"

#include "certification/LavoroCertificazione.h"
#include "certification/MisurePlausibili.h"
#include "metodo/CodiceImpianto.h"
#include "platform/ui/forms/TastoGuida.h"
#include "platform/num/Formato.h"
#include "platform/ui/ContestoEditori.h"
#include "platform/ui/Ui.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace bv::certificazione {

namespace {

// The field kinds CreaCampo accepts. m_decimali encodes them as the decimals for numbers and
// numeric lists, -1 for integers and -2 for dates, with no entry for text, memo and plain lists.
enum TipoCampoZona : int { CzTesto = 0, CzNumero = 1, CzIntero = 2, CzData = 3, CzMemo = 4, CzElenco = 5, CzElencoNumero = 6 };

// Italian decimal comma with no thousands grouping. For example, 1234.5 becomes "1234,50", which
// LeggiNumeroZona reads back; a grouped "1.234,50" would turn into "1.234.50" there and fail to
// parse.
QLocale LocaleZona() {
    QLocale it(QLocale::Italian, QLocale::Italy);
    it.setNumberOptions(QLocale::OmitGroupSeparator);
    return it;
}

// A null or invalid value gives "". Negative decimals are clamped to 0, so an integer field (-1)
// prints 1995.0 as "1995", and 0.35 with 4 decimals prints "0,3500".
QString TestoNumeroZona(const QVariant& v, int decimali) {
    if (v.isNull() || !v.isValid()) return {};
    return LocaleZona().toString(v.toDouble(), 'f', decimali < 0 ? 0 : decimali);
}

// A typed number: "" is missing; a comma or a point separates the decimals.
std::optional<double> LeggiNumeroZona(const QString& testo, bool* valido) {
    *valido = true;
    // Surrounding spaces are ignored. An empty text means "missing" and is still valid: *valido
    // stays true and the result is empty.
    QString t = testo.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Both separators are accepted, so "12,5" and "12.5" both give 12.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Text that does not parse, or that parses to a non-finite value, is flagged invalid; the
    // caller decides whether that is an error or a missing value.
    if (!ok || !std::isfinite(d)) {
        *valido = false;
        return std::nullopt;
    }
    return d;
}

// Whether a numeric field still shows the stored value v as it was loaded: the field rounds it
// to its decimals, so its text, unless the certifier typed it, is no new value and the stored
// one, with all its digits, stays.
bool MostraValoreZona(const QString& testo, const QVariant& v, int decimali) {
    // For example, a stored 12.345 shown with 2 decimals reads "12,35"; while the field still says
    // "12,35" this is true and the caller keeps 12.345. Any other text, including an empty one
    // when a value was stored, is false.
    return testo.trimmed() == TestoNumeroZona(v, decimali);
}

// A read-only box for derived data. These boxes are not registered in m_campi, so LeggiMaschera
// never reads them back.
QLineEdit* CampoBloccatoZona(QWidget* padre) {
    auto* e = new QLineEdit(padre);
    e->setReadOnly(true);
    return e;
}

// The controls of a service: type, year, power, fuel, CO2 factor ("" where there is none).
struct ServizioZona {
    // An empty string means the service has no such control; Costruisci and ServizioBloccato test
    // *s.x before using it.
    const char *tipo, *anno, *potenza, *combustibile, *co2;
};
// Indexed by service k, in the order of the checkboxes chkForm[0..3]: heating, hot water, cooling,
// renewables.
const ServizioZona kServiziZona[4] = {
    {"RisTipo", "RisAnnoInst", "RisPotNom", "RisCombustibile", "RisCoeffCO2"},
    {"AcsTipo", "AcsAnnoInst", "AcsPotNom", "AcsCombustibile", "AcsCoeffCO2"},
    {"RafTipo", "RafAnnoInst", "RafPotNom", "RafCombustibile", ""},
    {"RinTipo", "RinAnnoInst", "", "", ""},
};
const char* const kPresenzaZona[4] = {"RisPresente", "AcsPresente", "RafPresente", "RinPresente"};

} // namespace

// ---- frmSZone ---------------------------------------------------------------------------------

frmSZone::frmSZone(db::Database& db, long idEscluso, QWidget* padre) : QDialog(padre) {
    // The list offers the zones from ZoneDaScegliere except idEscluso (the zone being copied).
    // Each zone is a checkable row, unchecked at the start, that carries its id.
    setObjectName(QStringLiteral("frmSZone"));
    setWindowTitle(QStringLiteral(" Selezionare le zone in cui scrivere i dati"));
    auto* l = new QVBoxLayout(this);
    lvwZone = new QListWidget(this);
    lvwZone->setObjectName(QStringLiteral("lvwZone"));
    l->addWidget(lvwZone);
    for (const ZonaScelta& z : ZoneDaScegliere(db, idEscluso)) {
        auto* voce = new QListWidgetItem(z.testo, lvwZone);
        voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
        voce->setCheckState(Qt::Unchecked);
        // The id is stored as qlonglong; ZoneScelte converts it back to long.
        voce->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(z.IdZona));
    }
    auto* pulsanti = new QDialogButtonBox(this);
    QPushButton* ok = pulsanti->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    QPushButton* annulla = pulsanti->addButton(QStringLiteral("&Annulla"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    annulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // Tag records how the dialog was closed: "v" for OK, "x" for Annulla. The copy command reads
    // Tag rather than the return value of exec.
    connect(pulsanti, &QDialogButtonBox::accepted, this, [this] { Tag = QStringLiteral("v"); accept(); });
    connect(pulsanti, &QDialogButtonBox::rejected, this, [this] { Tag = QStringLiteral("x"); reject(); });
    l->addWidget(pulsanti);
}

void frmSZone::keyPressEvent(QKeyEvent* evento) {
    // F1 opens the owner's help; every other key keeps the default dialog handling.
    if (ui::TastoGuida(evento, [this] { GuidaProprietario(this); })) return;
    QDialog::keyPressEvent(evento);
}

// Answers the ids of the ticked zones in list order, or an empty list when none is ticked.
QList<long> frmSZone::ZoneScelte() const {
    QList<long> scelte;
    for (int i = 0; i < lvwZone->count(); ++i)
        if (lvwZone->item(i)->checkState() == Qt::Checked) scelte << static_cast<long>(lvwZone->item(i)->data(Qt::UserRole).toLongLong());
    return scelte;
}

// ---- frmIZona ---------------------------------------------------------------------------------

frmIZona::frmIZona(ContestoEditori& contesto, LavoroCertificazione& lavoro, db::Database& config, QWidget* padre)
    : ItemEditor(contesto, padre), m_lavoro(lavoro), m_config(config) {
    setObjectName(QStringLiteral("frmIZona"));
    // The first tab's topic; it follows the same rule as the tab change below ("22" followed by
    // tab 1).
    ArgomentoGuida = certificazione::ArgomentoGuidaCertificazione(QStringLiteral("221"));
    Costruisci();
}

frmIZona::~frmIZona() = default;

QWidget* frmIZona::CreaCampo(QWidget* pagina, const QString& nome, const QString& etichetta, int tipo, int decimali, int lunghezza,
                             const QString& lista, bool bloccato) {
    // Every page made by Costruisci has a QFormLayout. A page without one gets the control
    // registered but not placed.
    auto* form = qobject_cast<QFormLayout*>(pagina->layout());
    QWidget* w = nullptr;
    // A memo marks the editor modified on any text change. It never enters m_digitati, because
    // only numeric fields use that set.
    if (tipo == CzMemo) {
        auto* m = new QPlainTextEdit(pagina);
        m->setMaximumHeight(60);
        connect(m, &QPlainTextEdit::textChanged, this, [this] { Cambiato(); });
        w = m;
    } else if (tipo == CzElenco || tipo == CzElencoNumero) {
        auto* c = new QComboBox(pagina);
        // Editable, but typed text is never added as a new row (NoInsert); the value read back is
        // always currentText.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        for (const VoceElenco& voce : VociElenco(m_config, lista)) {
            if (tipo == CzElencoNumero) {
                // The value of a numeric list is in Valore (a number written with a point).
                bool ok = false;
                const double v = voce.valore.toDouble(&ok);
                // A row whose Valore does not parse as a number is left out. The item data is the
                // number itself, and the label shows it with 4 decimals, for example "descr -
                // 0,3500".
                if (ok) c->addItem(voce.descrizione + QStringLiteral(" - ") + TestoNumeroZona(v, 4), v);
            } else c->addItem(voce.descrizione, voce.descrizione);
        }
        // No row is preselected, so the text shown comes only from the setEditText call made while
        // loading.
        c->setCurrentIndex(-1);
        if (tipo == CzElencoNumero) {
            // Choosing a row puts its value into the field.
            connect(c, qOverload<int>(&QComboBox::activated), this, [this, c, decimali, nome](int i) {
                m_digitati.insert(nome.toLower());
                c->setEditText(TestoNumeroZona(c->itemData(i), decimali));
                Cambiato();
            });
            // A factor typed is the value stored.
            connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, nome] {
                m_digitati.insert(nome.toLower());
                if (!m_caricamento) AggiornaIndici();
            });
        }
        // editTextChanged also fires on programmatic changes. Cambiato ignores them while
        // m_caricamento is set, and the recomputation is skipped during loading too.
        connect(c, &QComboBox::editTextChanged, this, [this, tipo] {
            Cambiato();
            // A CO2 factor changed changes the emission at once.
            if (tipo == CzElencoNumero && !m_caricamento) AggiornaIndici();
        });
        w = c;
    } else {
        auto* e = new QLineEdit(pagina);
        // A length of 0 leaves the default maximum. bloccato makes the field read-only, and
        // textEdited then cannot fire.
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        e->setReadOnly(bloccato);
        // Only the user's typing lands here, so a field filled by MostraCertificato keeps its
        // stored full-precision value until it is edited.
        connect(e, &QLineEdit::textEdited, this, [this, nome] {
            m_digitati.insert(nome.toLower());
            Cambiato();
        });
        w = e;
    }
    w->setObjectName(nome);
    if (form) {
        // A caption too long for the label column goes above its field, wrapped: in the column
        // it would push every field of the page out of sight.
        if (etichetta.size() > 60) {
            auto* didascalia = new QLabel(etichetta, pagina);
            didascalia->setWordWrap(true);
            form->addRow(didascalia);
            form->addRow(w);
        } else {
            form->addRow(etichetta, w);
        }
    }
    // The three maps share one key, the lowercased name. m_decimali decides how MostraCertificato
    // formats a field and how LeggiMaschera parses and checks it.
    m_campi.insert(nome.toLower(), w);
    m_etichette.insert(nome.toLower(), etichetta);
    if (tipo == CzNumero || tipo == CzElencoNumero) m_decimali.insert(nome.toLower(), decimali);
    else if (tipo == CzIntero) m_decimali.insert(nome.toLower(), -1);
    else if (tipo == CzData) m_decimali.insert(nome.toLower(), -2);
    return w;
}

// Builds the toolbar, the tab pages and every control, then sizes the window. This must run once,
// in the constructor, before any row is shown: the arrays optForm, chkForm, picScale and txtRacc*
// are filled only here.
void frmIZona::Costruisci() {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(tlbItem());
    // "Copia in" before "Annulla"; new rows are made by the import only.
    auto* copia = new QAction(QStringLiteral("Copia in"), tlbItem());
    copia->setObjectName(QStringLiteral("CopyTo"));
    copia->setToolTip(QStringLiteral("Copia dati zona in altre zone"));
    connect(copia, &QAction::triggered, this, [this] { ComandoElemento(QStringLiteral("CopyTo")); });
    // Placed just before the "Cancel" button. If there is no Cancel button, insertAction with a
    // null target appends at the end.
    tlbItem()->insertAction(Pulsante(QStringLiteral("Cancel")), copia);
    for (const char* k : {"New", "Copy"})
        if (QAction* a = Pulsante(QString::fromLatin1(k))) a->setVisible(false);

    tabItem = new QTabWidget(this);
    tabItem->setObjectName(QStringLiteral("tabItem"));
    l->addWidget(tabItem);
    // The help topic follows the tab: code "22" and the tab's number from 1.
    connect(tabItem, &QTabWidget::currentChanged, this, [this](int i) {
        ArgomentoGuida = certificazione::ArgomentoGuidaCertificazione(QStringLiteral("22") + QString::number(i + 1));
    });
    // Each page is a resizable scroll area around a widget with a form layout. The inner widget is
    // returned so the helpers below can add rows to its layout.
    auto pagina = [this](const QString& titolo) {
        auto* area = new QScrollArea(tabItem);
        area->setWidgetResizable(true);
        auto* p = new QWidget(area);
        auto* f = new QFormLayout(p);
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        area->setWidget(p);
        tabItem->addTab(area, titolo);
        return p;
    };
    auto gruppo = [](QWidget* p, const QString& titolo) {
        auto* lbl = new QLabel(QStringLiteral("<b>") + titolo + QStringLiteral("</b>"), p);
        qobject_cast<QFormLayout*>(p->layout())->addRow(lbl);
    };
    // Radio buttons go into optForm at the given indices and share one exclusive QButtonGroup per
    // row. Any toggle marks the editor modified, but Cambiato ignores it during loading.
    auto opzioni = [this](QWidget* p, const QString& titolo, std::initializer_list<std::pair<int, const char*>> voci) {
        auto* box = new QWidget(p);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        auto* g = new QButtonGroup(box);
        for (const auto& [i, testo] : voci) {
            optForm[i] = new QRadioButton(QString::fromUtf8(testo), box);
            optForm[i]->setObjectName(QStringLiteral("optForm%1").arg(i));
            g->addButton(optForm[i]);
            h->addWidget(optForm[i]);
            connect(optForm[i], &QRadioButton::toggled, this, [this] { Cambiato(); });
        }
        qobject_cast<QFormLayout*>(p->layout())->addRow(titolo, box);
    };
    auto riga = [](QWidget* p, const QString& etichetta, QWidget* w) { qobject_cast<QFormLayout*>(p->layout())->addRow(etichetta, w); };

    // ---- Informazioni generali ----
    QWidget* p0 = pagina(QStringLiteral("Informazioni generali"));
    // Shown but locked. It is not in the write-back list unless CampiModificabili contains it.
    CreaCampo(p0, QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), CzTesto, 0, 0, {}, true);
    opzioni(p0, QStringLiteral("Tipo di intervento"), {{0, "Nuova costruzione"}, {1, "Passaggio di proprietà"}, {2, "Riqualificazione energetica"}});
    gruppo(p0, QStringLiteral("Riferimenti catastali"));
    CreaCampo(p0, QStringLiteral("Foglio"), QStringLiteral("Foglio"), CzTesto, 0, 15, {}, false);
    CreaCampo(p0, QStringLiteral("Mappale"), QStringLiteral("Mappale"), CzTesto, 0, 15, {}, false);
    CreaCampo(p0, QStringLiteral("Subalterno"), QStringLiteral("Subalterno"), CzTesto, 0, 50, {}, false);
    gruppo(p0, QStringLiteral("Dati del certificato"));
    CreaCampo(p0, QStringLiteral("DatiCert"), QStringLiteral("Codice certificato"), CzTesto, 0, 0, {}, false);
    CreaCampo(p0, QStringLiteral("DatiDataC"), QStringLiteral("Data emissione"), CzData, 0, 10, {}, false);
    CreaCampo(p0, QStringLiteral("ValiditaC"), QStringLiteral("Validità"), CzTesto, 0, 15, {}, false);
    gruppo(p0, QStringLiteral("Dati dell'edificio"));
    // The address, intended use, zone count, S/V ratio, climate zone and degree days are
    // display-only boxes, filled by ShowItem and MostraCertificato.
    txtIndirizzo = CampoBloccatoZona(p0);
    txtIndirizzo->setObjectName(QStringLiteral("txtIndirizzo"));
    riga(p0, QStringLiteral("Indirizzo"), txtIndirizzo);
    CreaCampo(p0, QStringLiteral("DatiTpEdif"), QStringLiteral("Tipologia edilizia"), CzElenco, 0, 0, QStringLiteral("TpEdi"), false);
    CreaCampo(p0, QStringLiteral("DatiTpCostr"), QStringLiteral("Tipologia costruttiva"), CzElenco, 0, 0, QStringLiteral("TpCos"), false);
    CreaCampo(p0, QStringLiteral("Categ_DPR412"), QStringLiteral("Categoria DPR 412"), CzTesto, 0, 0, {}, true);
    txtDestinazione = CampoBloccatoZona(p0);
    txtDestinazione->setObjectName(QStringLiteral("txtDestinazione"));
    riga(p0, QStringLiteral("Destinazione d'uso"), txtDestinazione);
    CreaCampo(p0, QStringLiteral("DatiAnnoC"), QStringLiteral("Anno costruzione"), CzTesto, 0, 20, {}, false);
    txtNZone = CampoBloccatoZona(p0);
    txtNZone->setObjectName(QStringLiteral("txtNZone"));
    riga(p0, QStringLiteral("Numero appartamenti"), txtNZone);
    CreaCampo(p0, QStringLiteral("DatiUnita"), QStringLiteral("N.unità immobilare"), CzTesto, 0, 0, {}, false);
    CreaCampo(p0, QStringLiteral("DatiPiano"), QStringLiteral("Piano"), CzTesto, 0, 0, {}, false);
    CreaCampo(p0, QStringLiteral("DatiScala"), QStringLiteral("Scala"), CzTesto, 0, 0, {}, false);
    CreaCampo(p0, QStringLiteral("Volume_Lordo"), QStringLiteral("Volume lordo riscaldato V [m³]"), CzNumero, 2, 0, {}, true);
    CreaCampo(p0, QStringLiteral("Superf_Est_Lorda"), QStringLiteral("Superficie disperdente S [m²]"), CzNumero, 2, 0, {}, true);
    txtSV = CampoBloccatoZona(p0);
    txtSV->setObjectName(QStringLiteral("txtSV"));
    riga(p0, QStringLiteral("Rapporto S/V [1/m]"), txtSV);
    CreaCampo(p0, QStringLiteral("Superf_Pianta_Netta"), QStringLiteral("Superficie utile [m²]"), CzNumero, 2, 0, {}, true);
    txtZonaClima = CampoBloccatoZona(p0);
    txtZonaClima->setObjectName(QStringLiteral("txtZonaClima"));
    riga(p0, QStringLiteral("Zona climatica"), txtZonaClima);
    txtGradiGiorno = CampoBloccatoZona(p0);
    txtGradiGiorno->setObjectName(QStringLiteral("txtGradiGiorno"));
    riga(p0, QStringLiteral("Gradi Giorno"), txtGradiGiorno);
    {
        auto* box = new QWidget(p0);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        txtMill = new QLineEdit(box);
        txtMill->setObjectName(QStringLiteral("DatiMill"));
        // A typed thousandths value changes the indices at once, because AggiornaIndici reads
        // DatiMill from the field.
        connect(txtMill, &QLineEdit::textEdited, this, [this] {
            m_digitati.insert(QStringLiteral("datimill"));
            Cambiato();
            AggiornaIndici();
        });
        cmdForm0 = new QToolButton(box);
        cmdForm0->setObjectName(QStringLiteral("cmdForm0"));
        cmdForm0->setToolTip(QStringLiteral("Sbloccare per inserire manualmente il dato dei millesimi (agisce su tutte le zone)"));
        connect(cmdForm0, &QToolButton::clicked, this, [this] { cmdForm0_Click(); });
        h->addWidget(txtMill);
        h->addWidget(cmdForm0);
        // Kept as a member so MostraCertificato can hide it together with the field when the row
        // needs no thousandths.
        lblMill = new QLabel(QStringLiteral("Millesimi di riscaldamento"), p0);
        qobject_cast<QFormLayout*>(p0->layout())->addRow(lblMill, box);
        m_campi.insert(QStringLiteral("datimill"), txtMill);
        m_etichette.insert(QStringLiteral("datimill"), lblMill->text());
        m_decimali.insert(QStringLiteral("datimill"), 2);
    }
    CreaCampo(p0, QStringLiteral("StrVert"), QStringLiteral("Strutt.verticali"), CzElenco, 0, 0, QStringLiteral("E_STR"), false);
    CreaCampo(p0, QStringLiteral("StrTetto"), QStringLiteral("Ultima soletta"), CzElenco, 0, 0, QStringLiteral("E_SOF"), false);
    CreaCampo(p0, QStringLiteral("StrPavim"), QStringLiteral("Prima soletta"), CzElenco, 0, 0, QStringLiteral("E_PAV"), false);
    CreaCampo(p0, QStringLiteral("StrSerr"), QStringLiteral("Serramenti"), CzElenco, 0, 0, QStringLiteral("E_SER"), false);
    CreaCampo(p0, QStringLiteral("ImpStraord"), QStringLiteral("Interventi di manutenzione straordinaria o ristrutturazione"), CzMemo, 0, 0, {}, false);

    const char* titoliServizi[4] = {"RISCALDAMENTO", "ACQUA CALDA SANITARIA", "RAFFRESCAMENTO", "FONTI RINNOVABILI"};
    // For each service: its presence box chkForm[k], then its own controls from kServiziZona. The
    // heating fuel (k == 0) is created locked. Clicking a box locks or clears its controls through
    // chkServizio_Click.
    for (int k = 0; k < 4; ++k) {
        chkForm[k] = new QCheckBox(QString::fromLatin1(titoliServizi[k]), p0);
        chkForm[k]->setObjectName(QStringLiteral("chkForm%1").arg(k));
        qobject_cast<QFormLayout*>(p0->layout())->addRow(chkForm[k]);
        connect(chkForm[k], &QCheckBox::clicked, this, [this, k] { chkServizio_Click(k); });
        const ServizioZona& s = kServiziZona[k];
        CreaCampo(p0, QString::fromLatin1(s.tipo), QStringLiteral("Tipologia"), CzTesto, 0, 0, {}, false);
        CreaCampo(p0, QString::fromLatin1(s.anno), QStringLiteral("Anno di installazione"), CzIntero, 0, 0, {}, false);
        // Renewables have no power, fuel or CO2 controls, and cooling has no CO2 control; the
        // empty names in kServiziZona skip them.
        if (*s.potenza) CreaCampo(p0, QString::fromLatin1(s.potenza), QStringLiteral("Potenza nominale al focolare [kW]"), CzNumero, 3, 0, {}, false);
        if (*s.combustibile) CreaCampo(p0, QString::fromLatin1(s.combustibile), QStringLiteral("Combustibile"), CzTesto, 0, 20, {}, k == 0);
        if (*s.co2)
            CreaCampo(p0, QString::fromLatin1(s.co2), QStringLiteral("Coeff. conversione CO2 [kgCO2/kWh]"), CzElencoNumero, 3, 0, QStringLiteral("CnvCO2"), false);
        // Only heating has the plant-description lists and its own maintenance memo.
        if (k == 0) {
            CreaCampo(p0, QStringLiteral("ImpTipo"), QStringLiteral("Tipo di impianto"), CzElenco, 0, 0, QStringLiteral("R_TIP"), false);
            CreaCampo(p0, QStringLiteral("ImpContb"), QStringLiteral("Contabilizzazione"), CzElenco, 0, 0, QStringLiteral("R_CNT"), false);
            CreaCampo(p0, QStringLiteral("ImpEmiss"), QStringLiteral("Term.erogazione"), CzElenco, 0, 0, QStringLiteral("R_EMS"), false);
            CreaCampo(p0, QStringLiteral("ImpDistr"), QStringLiteral("Distribuzione"), CzElenco, 0, 0, QStringLiteral("R_DIS"), false);
            CreaCampo(p0, QStringLiteral("ImpRegol"), QStringLiteral("Regolazione"), CzElenco, 0, 0, QStringLiteral("R_REG"), false);
            CreaCampo(p0, QStringLiteral("DatiStraord"), QStringLiteral("Interventi di manutenzione straordinaria o ristrutturazione"), CzMemo, 0, 0, {}, false);
        }
        if (k == 1) {
            // Not added to any layout and hidden; MostraCertificato still sets its text from the
            // row's hot-water plant code, and ServizioBloccato reads the same code.
            lblTipoAcs = new QLabel(p0);
            lblTipoAcs->setObjectName(QStringLiteral("lblTipoAcs"));
            lblTipoAcs->setVisible(false);
        }
    }
    CreaCampo(p0, QStringLiteral("DatiRinnov"), QStringLiteral("Tipologia e sistemi per l'utilizzazione delle fonti rinnovabili"), CzMemo, 0, 0, {}, false);

    // ---- Prestazione energetica ----
    QWidget* p1 = pagina(QStringLiteral("Prestazione energetica"));
    CreaCampo(p1, QStringLiteral("Metodologia_Uni"), QStringLiteral("Metodologia di calcolo adottata"), CzTesto, 0, 50, {}, false);
    picCrusc = new QLabel(p1);
    picCrusc->setObjectName(QStringLiteral("picCrusc"));
    // The gauge label is fixed to the size of the picture that ImmagineCruscotto draws.
    picCrusc->setFixedSize(DimensioniCruscotto());
    qobject_cast<QFormLayout*>(p1->layout())->addRow(picCrusc);
    // Each name is the key in m_indiciCampi and the suffix of the box's object name ("indEPi" and
    // so on). AggiornaIndici looks the boxes up with the same names, so the two lists must stay in
    // step.
    const std::pair<const char*, const char*> indici[] = {
        {"EPi", "Indice energia primaria (Epi)"},  {"EPiInvol", "Indice involucro (Epi,invol)"},
        {"RinnI", "Fonti rinnovabili (riscaldamento)"}, {"EPacs", "Indice energia primaria (Epacs)"},
        {"RinnA", "Fonti rinnovabili (acqua calda)"}, {"EPgl", "Indice globale (EPgl)"},
        {"CO2", "Emissioni di CO2"}, {"EPeInvol", "Indice involucro (Epe,invol)"},
    };
    for (const auto& [nome, etichetta] : indici) {
        QLineEdit* e = CampoBloccatoZona(p1);
        e->setObjectName(QStringLiteral("ind") + QString::fromLatin1(nome));
        m_indiciCampi.insert(QString::fromLatin1(nome), e);
        riga(p1, QString::fromUtf8(etichetta), e);
    }
    // Locked values the program computes. MostraCertificato shows them, but they are not in the
    // write-back list unless CampiModificabili lists them.
    CreaCampo(p1, QStringLiteral("EpiLim"), QStringLiteral("Indice energia primaria limite"), CzNumero, 2, 0, {}, true);
    CreaCampo(p1, QStringLiteral("RendImpI"), QStringLiteral("Rendimento impianto [%]"), CzNumero, 1, 0, {}, true);
    auto* nota = new QLabel(QStringLiteral("NOTA: la prestazione energetica per il raffrescamento non è al momento richiesta dal D.M. 26.06.2009"), p1);
    nota->setWordWrap(true);
    qobject_cast<QFormLayout*>(p1->layout())->addRow(nota);

    // ---- Classificazione energetica ----
    QWidget* p2 = pagina(QStringLiteral("Classificazione energetica"));
    const char* titoliScale[3] = {"Riscaldamento", "Acqua calda sanitaria", "Globale"};
    // The scale index i is cast to ModoScala 0..2 for the picture size. picScale[0], [1] and [2]
    // receive heating, hot water and global in AggiornaIndici.
    for (int i = 0; i < 3; ++i) {
        picScale[i] = new QLabel(p2);
        picScale[i]->setObjectName(QStringLiteral("picScale%1").arg(i));
        picScale[i]->setFixedSize(DimensioniScala(static_cast<ModoScala>(i)));
        riga(p2, QString::fromLatin1(titoliScale[i]), picScale[i]);
    }
    lblClasse = new QLabel(QStringLiteral("n.d."), p2);
    lblClasse->setObjectName(QStringLiteral("lblClasse"));
    riga(p2, QStringLiteral("Classe energetica"), lblClasse);
    lblQualita = new QLabel(QStringLiteral("n.d."), p2);
    lblQualita->setObjectName(QStringLiteral("lblQualita"));
    riga(p2, QStringLiteral("Qualità prestazionale estiva dell'involucro"), lblQualita);
    // The achievable performance is one of the four typed values AggiornaIndici uses, so editing
    // it recomputes the classes at once.
    connect(qobject_cast<QLineEdit*>(CreaCampo(p2, QStringLiteral("PrestEnRagg"), QStringLiteral("PRESTAZIONE ENERGETICA RAGGIUNGIBILE"), CzNumero, 2, 0, {}, false)),
            &QLineEdit::textEdited, this, [this] { AggiornaIndici(); });
    CreaCampo(p2, QStringLiteral("TRanni"), QStringLiteral("Tempo di ritorno (<10 anni)"), CzNumero, 1, 0, {}, false);
    CreaCampo(p2, QStringLiteral("MemoRaccom"),
              QStringLiteral("Indicazioni dei potenziali interventi di miglioramento delle prestazioni energetiche con una loro valutazione sintetica in termini di costi benefici."),
              CzMemo, 0, 0, {}, false);
    // The five recommendations are not registered in m_campi. LeggiMaschera reads them directly,
    // and a typed return time is flagged as "tranni1".."tranni5" for the keep-stored rule.
    for (int n = 0; n < 5; ++n) {
        gruppo(p2, QStringLiteral("Raccomandazione %1").arg(n + 1));
        txtRaccInt[n] = new QPlainTextEdit(p2);
        txtRaccInt[n]->setObjectName(QStringLiteral("txtMemo%1").arg(n + 1));
        txtRaccInt[n]->setMaximumHeight(50);
        riga(p2, QStringLiteral("Intervento"), txtRaccInt[n]);
        txtRaccPrest[n] = new QLineEdit(p2);
        txtRaccPrest[n]->setObjectName(QStringLiteral("txtPrest%1").arg(n + 1));
        txtRaccPrest[n]->setMaxLength(50);
        riga(p2, QStringLiteral("Prestazione/Classe dopo intervento"), txtRaccPrest[n]);
        txtRaccTR[n] = new QLineEdit(p2);
        txtRaccTR[n]->setObjectName(QStringLiteral("txtTR%1").arg(n + 1));
        riga(p2, QStringLiteral("Tempo di ritorno (anni)"), txtRaccTR[n]);
        connect(txtRaccInt[n], &QPlainTextEdit::textChanged, this, [this] { Cambiato(); });
        connect(txtRaccPrest[n], &QLineEdit::textEdited, this, [this] { Cambiato(); });
        connect(txtRaccTR[n], &QLineEdit::textEdited, this, [this, n] {
            m_digitati.insert(QStringLiteral("tranni%1").arg(n + 1));
            Cambiato();
        });
    }

    // ---- Altre informazioni ----
    QWidget* p3 = pagina(QStringLiteral("Altre informazioni"));
    // Buttons 4 and 3, in that display order. optForm[3] stands for TipoLavoro 1 and optForm[4]
    // for any other value, both when loading and when reading back.
    opzioni(p3, QStringLiteral("Dati di ingresso"), {{4, "Progetto energetico"}, {3, "Rilievo sull'edificio"}});
    gruppo(p3, QStringLiteral("Richiedente"));
    const char* tipiRich[4] = {"Proprietario", "Acquirente", "Locatario", "Altro"};
    {
        auto* box = new QWidget(p3);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        // The requester boxes are chkForm[4..7]; box i sets bit i of SelRich. For example,
        // Proprietario plus Altro gives 1|8 = 9.
        for (int i = 0; i < 4; ++i) {
            chkForm[4 + i] = new QCheckBox(QString::fromLatin1(tipiRich[i]), box);
            chkForm[4 + i]->setObjectName(QStringLiteral("chkForm%1").arg(4 + i));
            h->addWidget(chkForm[4 + i]);
            connect(chkForm[4 + i], &QCheckBox::clicked, this, [this] { Cambiato(); });
        }
        riga(p3, QStringLiteral("Richiedente"), box);
    }
    CreaCampo(p3, QStringLiteral("RichDati"), QStringLiteral("Cognome e Nome"), CzTesto, 0, 0, {}, false);
    CreaCampo(p3, QStringLiteral("RichIndirizzo"), QStringLiteral("Indirizzo"), CzTesto, 0, 0, {}, false);
    CreaCampo(p3, QStringLiteral("RichNumCiv"), QStringLiteral("n°"), CzTesto, 0, 0, {}, false);
    CreaCampo(p3, QStringLiteral("RichCitta"), QStringLiteral("Comune"), CzTesto, 0, 0, {}, false);
    CreaCampo(p3, QStringLiteral("RichCap"), QStringLiteral("CAP"), CzTesto, 0, 0, {}, false);
    CreaCampo(p3, QStringLiteral("RichProv"), QStringLiteral("Pr."), CzTesto, 0, 0, {}, false);
    CreaCampo(p3, QStringLiteral("RichMail"), QStringLiteral("e-mail"), CzTesto, 0, 0, {}, false);
    CreaCampo(p3, QStringLiteral("RichTel"), QStringLiteral("Tel."), CzTesto, 0, 0, {}, false);
    CreaCampo(p3, QStringLiteral("RichCF"), QStringLiteral("Cod.Fiscale / P.IVA"), CzTesto, 0, 0, {}, false);
    CreaCampo(p3, QStringLiteral("ProvResp"), QStringLiteral("Provenienza e responsabilità"), CzMemo, 0, 0, {}, false);
    CreaCampo(p3, QStringLiteral("Sopraluoghi"), QStringLiteral("Sopralluoghi"), CzMemo, 0, 0, {}, false);
    CreaCampo(p3, QStringLiteral("Interventi"), QStringLiteral("Note"), CzMemo, 0, 0, {}, false);
    // Fixed declaration texts shown read-only; they are never stored.
    for (const auto& [et, testo] : {std::pair<const char*, const char*>{"Denominazione del software", "Bv470 - Certificazione energetica degli edifici"},
                                    {"Produttore", "Bv410 / Bv470"},
                                    {"Dichiarazione di conformità", "Calcolo secondo le norme UNI/TS 11300 richiamate dal D.M. 26.06.2009"}}) {
        QLineEdit* e = CampoBloccatoZona(p3);
        e->setText(QString::fromUtf8(testo));
        riga(p3, QString::fromUtf8(et), e);
    }
    CreaCampo(p3, QStringLiteral("AssevTecnData"), QStringLiteral("Data asseverazione del Tecnico abilitato"), CzData, 0, 10, {}, false);
    CreaCampo(p3, QStringLiteral("AssevDirData"), QStringLiteral("Data asseverazione del Direttore lavori"), CzData, 0, 10, {}, false);

    // ---- Dati aggiuntivi per Finanziaria ----
    QWidget* p4 = pagina(QStringLiteral("Dati aggiuntivi per Finanziaria"));
    qobject_cast<QFormLayout*>(p4->layout())
        ->addRow(new QLabel(QStringLiteral("I dati dell'attestato di qualificazione per la Finanziaria sono quelli delle altre schede."), p4));

    // Wide enough for every page to show all its controls without sideways scrolling; on a
    // smaller screen the window is fitted to it when shown.
    int larghezza = 760;
    // The width is the widest page's minimum plus its scroll bar and frames, then the outer
    // margins (2 px each side), the tab frame and 8 px of slack. For example, 700 + 17 + 2 gives
    // 719 for the page, then + 4 + 2 + 8 = 733, which is below the 760 floor, so the window stays
    // 760 wide.
    for (int i = 0; i < tabItem->count(); ++i) {
        auto* area = qobject_cast<QScrollArea*>(tabItem->widget(i));
        if (!area || !area->widget()) continue;
        const int necessaria = area->widget()->minimumSizeHint().width() + area->verticalScrollBar()->sizeHint().width() +
                           2 * area->frameWidth();
        larghezza = std::max(larghezza, necessaria + 2 * 2 + 2 * tabItem->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
    }
    resize(larghezza, 640);
}

// -1 when no row is loaded, for example before the first ShowItem or after a failed read.
long frmIZona::IdCorrente() const { return m_riga ? m_riga->IdZona : -1; }

void frmIZona::OpenItem() { OpenTableItem(this, QString(), Lista); }

// Changes made while a row is being loaded do not mark the editor modified.
void frmIZona::Cambiato() {
    if (!m_caricamento) SetUpdated(true);
}

// Loads the row selected in Lista. It gives up silently without a database, without a list, or
// when the selected key is not a number. A failed read clears m_riga, so AggiornaIndici and the
// thousandths button do nothing until a good row is loaded.
void frmIZona::ShowItem() {
    db::Database* db = Contesto().DatabaseEditori();
    if (!db || !Lista) return;
    // The bar tag carries the selected row's index in the list.
    TagBarra = QString::number(Lista->RigaSelezionata());
    bool ok = false;
    const long id = Lista->ChiaveSelezionata().toLong(&ok);
    if (!ok) return;
    QString errore;
    m_riga = LeggiCertificato(*db, id, &errore);
    if (!m_riga) {
        ui::Messaggio(QStringLiteral("Errore lettura dati zona. Codice : ") + QString::number(id) + QLatin1Char('\n') + errore, QLatin1Char('x'));
        return;
    }
    // The job's data.
    const LavoroZona lavoro = LeggiLavoroZona(*db);
    // Job-wide data used later: m_riscCentr decides whether the thousandths are shown, forced to
    // 1000 and asked about on close; m_millAutomatici sets the Auto/Man. mode.
    m_riscCentr = lavoro.RiscCentrL;
    m_millAutomatici = lavoro.MillesimiAutomatici;
    m_nZone = lavoro.NZone;
    txtIndirizzo->setText(lavoro.IndirL);
    txtZonaClima->setText(lavoro.ZonaClimaL);
    txtGradiGiorno->setText(lavoro.GradiGiornoL ? QString::number(*lavoro.GradiGiornoL) : QString());
    MostraCertificato(*m_riga);
    // Each newly loaded row starts unmodified, whatever state the previous row left behind.
    SetUpdated(false);
}

void frmIZona::MostraCertificato(const CertificatoZona& c) {
    // Loading is guarded so that setText, setChecked and the combo signals do not mark the row
    // modified. The typed set is cleared so that flags from the previous row cannot override this
    // row's stored values.
    m_caricamento = true;
    m_digitati.clear();
    // The building row has no zone number; it shows "-" as the code and the job's zone count. A
    // zone row shows its number and leaves the count empty. txtCodice is touched only when it
    // exists.
    if (c.Edificio()) {
        setWindowTitle(QStringLiteral("Edificio - ") + c.Descrizione);
        if (txtCodice) txtCodice->setText(QStringLiteral("-"));
        txtNZone->setText(QString::number(m_nZone));
    } else {
        setWindowTitle(QStringLiteral("Zona ") + (c.NrZona ? QString::number(*c.NrZona) : QString()) + QStringLiteral(" - ") + c.Descrizione);
        if (txtCodice) txtCodice->setText(c.NrZona ? QString::number(*c.NrZona) : QString());
        txtNZone->clear();
    }
    // Every field of the row into its control.
    QStringList campi = CampiModificabili();
    // The locked fields are shown in addition to the editable ones; LeggiMaschera loops only over
    // CampiModificabili, so they are never written back from the controls.
    campi << QStringLiteral("Descrizione") << QStringLiteral("Categ_DPR412") << QStringLiteral("Volume_Lordo") << QStringLiteral("Superf_Est_Lorda")
          << QStringLiteral("Superf_Pianta_Netta") << QStringLiteral("EpiLim") << QStringLiteral("RendImpI") << QStringLiteral("RisCombustibile");
    for (const QString& nome : campi) {
        QWidget* w = Campo(nome);
        if (!w) continue;
        const QVariant v = c.Valore(nome);
        // A field absent from m_decimali is shown as plain text. -2 marks a date: a stored
        // "2010-03-15…" shows as "15/03/2010", and a missing date shows today's date. -1 marks an
        // integer shown with 0 decimals.
        const int dec = m_decimali.value(nome.toLower(), 0);
        const bool numero = m_decimali.contains(nome.toLower()) && dec != -2;
        QString testo;
        if (dec == -2) {
            const QDate d = v.isNull() ? QDate::currentDate() : QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
            testo = d.toString(QStringLiteral("dd/MM/yyyy"));
        } else if (numero) testo = TestoNumeroZona(v, dec);
        else testo = v.toString();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(testo);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(testo);
        else if (auto* cb = qobject_cast<QComboBox*>(w)) cb->setEditText(testo);
    }
    // Options, services, requester.
    // A choice the row does not hold shows no option checked (the print shows none either).
    const auto mostraScelta = [](std::initializer_list<QRadioButton*> opzioni, std::optional<int> scelta) {
        // The group is made non-exclusive for the moment, because an exclusive group cannot leave
        // every button unchecked; this allows the "no choice" state.
        QButtonGroup* gruppoScelta = (*opzioni.begin())->group();
        if (gruppoScelta) gruppoScelta->setExclusive(false);
        int i = 0;
        for (QRadioButton* o : opzioni) o->setChecked(scelta && *scelta == i++);
        if (gruppoScelta) gruppoScelta->setExclusive(true);
    };
    std::optional<int> interv = c.TipoInterv;
    // A stored intervention type outside 0..2 counts as no choice.
    if (interv && (*interv < 0 || *interv > 2)) interv.reset();
    mostraScelta({optForm[0], optForm[1], optForm[2]}, interv);
    std::optional<int> lavori;
    // TipoLavoro 1 checks optForm[3] ("Rilievo"), and any other stored value checks optForm[4]
    // ("Progetto").
    if (c.TipoLavoro) lavori = *c.TipoLavoro == 1 ? 0 : 1;
    mostraScelta({optForm[3], optForm[4]}, lavori);
    const bool presenti[4] = {c.RisPresente, c.AcsPresente, c.RafPresente, c.RinPresente};
    for (int k = 0; k < 4; ++k) chkForm[k]->setChecked(presenti[k]);
    const int sel = c.SelRich.value_or(0);
    // Bit i of SelRich ticks requester box i. A missing value is 0, which leaves all four boxes
    // unticked.
    for (int i = 0; i < 4; ++i) chkForm[4 + i]->setChecked((sel & (1 << i)) != 0);
    lblTipoAcs->setText(c.TipoImpAcs ? metodo::TestoCodiceImpianto(*c.TipoImpAcs) : QString());

    // Thousandths: a zone of a central plant only.
    const bool mostraMill = !c.Edificio() && (!m_riscCentr || *m_riscCentr == 0);
    txtMill->setVisible(mostraMill);
    lblMill->setVisible(mostraMill);
    cmdForm0->setVisible(mostraMill);
    if (mostraMill) {
        ModoMillesimi();
        txtMill->setText(TestoNumeroZona(c.Valore(QStringLiteral("DatiMill")), 2));
    } else txtMill->setText(TestoNumeroZona(1000.0, 2));

    // S/V, intended use.
    if (c.Volume_Lordo && *c.Volume_Lordo > 0 && c.Superf_Est_Lorda)
        txtSV->setText(FormattaNd(*c.Superf_Est_Lorda / *c.Volume_Lordo, 3, false));
    else txtSV->clear();
    txtDestinazione->setText(DestinazioneUso(m_config, c.Categ_DPR412));
    // The cursor is set to 0 so that a long intended use shows its beginning.
    txtDestinazione->setCursorPosition(0); // a long use shows its start

    for (int n = 0; n < 5; ++n) {
        const RaccomandazioneZona& r = c.Raccomandazioni[n];
        txtRaccInt[n]->setPlainText(r.Intervento);
        txtRaccPrest[n]->setText(r.PrestClasse);
        txtRaccTR[n]->setText(r.TRanni ? TestoNumeroZona(*r.TRanni, 1) : QString());
    }
    // Locks each service's controls after its loaded box, without clearing anything (pulisci
    // false), so that loaded values survive.
    ServizioBloccato(1, false);
    for (int k : {0, 2, 3}) ServizioBloccato(k, false);
    // The guard is lifted before the recomputation, so the indices and pictures reflect the row as
    // loaded.
    m_caricamento = false;
    AggiornaIndici();
}

// Locks a service's controls after its box; pulisci clears what the box's unticking clears.
void frmIZona::ServizioBloccato(int k, bool pulisci) {
    // Line edits are made read-only and combos disabled. Clearing happens only when pulisci is set
    // and the control ends up locked. The rules: heating keeps its power always free and its fuel
    // always locked; hot-water power needs one of two plant codes; hot-water fuel needs the
    // building row and one code; cooling power and fuel follow the box; renewables have only type
    // and year.
    const bool attivo = chkForm[k]->isChecked();
    const ServizioZona& s = kServiziZona[k];
    using Codice = metodo::CodiceImpianto;
    // The row's hot-water plant code is the one asked (none without a row).
    const auto codice = [this](Codice c) { return m_riga && m_riga->TipoImpAcs == c; };
    auto blocca = [&](const char* nome, bool libero, bool svuota, const QString& vuoto) {
        if (!*nome) return;
        QWidget* w = Campo(QString::fromLatin1(nome));
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setReadOnly(!libero);
            if (svuota && !libero) e->setText(vuoto);
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            cb->setEnabled(libero);
            if (svuota && !libero) cb->setEditText(vuoto);
        }
    };
    blocca(s.tipo, attivo, pulisci, {});
    // A year, a power or a factor cleared is missing, never 0.
    blocca(s.anno, attivo, pulisci, {});
    if (k == 0) {
        blocca(s.potenza, true, false, {});
        blocca(s.combustibile, false, false, {});
        blocca(s.co2, attivo, pulisci, {});
    } else if (k == 1) {
        const bool potenzaLibera = codice(Codice::RcMenoAa) || codice(Codice::RaMenoAa);
        blocca(s.potenza, attivo && potenzaLibera, pulisci, {});
        const bool combLibero = m_riga && m_riga->Edificio() && codice(Codice::RcMenoAa);
        blocca(s.combustibile, attivo && combLibero, pulisci, {});
        blocca(s.co2, attivo, pulisci, {});
    } else if (k == 2) {
        blocca(s.potenza, attivo, pulisci, {});
        blocca(s.combustibile, attivo, pulisci, {});
    }
}

// A user click clears the controls the box just locked. Only the heating and hot-water boxes
// change the indices, so only they trigger a recomputation.
void frmIZona::chkServizio_Click(int k) {
    ServizioBloccato(k, true);
    Cambiato();
    if (k <= 1) AggiornaIndici();
}

// Works on a copy of the stored row with four typed values laid over it: thousandths, both CO2
// factors and the achievable performance. Other edits count only after a save. It does nothing
// without a row.
void frmIZona::AggiornaIndici() {
    if (!m_riga) return;
    CertificatoZona c = *m_riga;
    // The certifier's values as typed (a bad one counts as missing).
    auto numero = [this](const QString& nome) -> std::optional<double> {
        QWidget* w = Campo(nome);
        QString t;
        if (auto* e = qobject_cast<QLineEdit*>(w)) t = e->text();
        else if (auto* cb = qobject_cast<QComboBox*>(w)) t = cb->currentText();
        if (m_riga) {
            const QVariant memorizzato = m_riga->Valore(nome);
            if (!m_digitati.contains(nome.toLower()) && MostraValoreZona(t, memorizzato, m_decimali.value(nome.toLower(), 0)))
                return memorizzato.isNull() ? std::nullopt : std::optional<double>(memorizzato.toDouble());
        }
        bool valido = false;
        return LeggiNumeroZona(t, &valido);
    };
    c.DatiMill = numero(QStringLiteral("DatiMill"));
    c.RisCoeffCO2 = numero(QStringLiteral("RisCoeffCO2"));
    c.AcsCoeffCO2 = numero(QStringLiteral("AcsCoeffCO2"));
    c.PrestEnRagg = numero(QStringLiteral("PrestEnRagg"));
    // The classes are derived from the indices just computed, so the order of these two calls
    // matters.
    m_indici = CalcolaIndiciZona(c.Dati(m_riscCentr));
    m_classi = CalcolaClassiZona(m_indici);
    const std::pair<const char*, std::optional<double>> valori[] = {
        {"EPi", m_indici.EPi},     {"EPiInvol", m_indici.EPiInvol}, {"RinnI", m_indici.RinnI}, {"EPacs", m_indici.EPacs},
        {"RinnA", m_indici.RinnA}, {"EPgl", m_indici.EPgl},         {"CO2", m_indici.CO2},     {"EPeInvol", m_indici.EPeInvol},
    };
    // Each index gets its unit from PerVolume: kWh/m³ or kWh/m², and kg/m³ or kg/m² for CO2. A
    // missing value gets no unit.
    const QString unita = m_indici.PerVolume ? QStringLiteral(" kWh/m³") : QStringLiteral(" kWh/m²");
    for (const auto& [nome, v] : valori) {
        QLineEdit* e = m_indiciCampi.value(QString::fromLatin1(nome));
        const bool co2 = QLatin1String(nome) == QLatin1String("CO2");
        QString avviso;
        // Only EPi, EPacs and EPgl can carry an anomaly warning, which is appended after the
        // value.
        if (QLatin1String(nome) == QLatin1String("EPi")) avviso = AvvisoAnomalo(m_indici, IndiceScala::EPi);
        else if (QLatin1String(nome) == QLatin1String("EPacs")) avviso = AvvisoAnomalo(m_indici, IndiceScala::EPacs);
        else if (QLatin1String(nome) == QLatin1String("EPgl")) avviso = AvvisoAnomalo(m_indici, IndiceScala::EPgl);
        e->setText(FormattaNd(v, 2, false) + (v ? (co2 ? (m_indici.PerVolume ? QStringLiteral(" kg/m³") : QStringLiteral(" kg/m²")) : unita) : QString()) +
                   avviso);
    }
    // The gauge and the three class scales of the indices just computed.
    picCrusc->setPixmap(QPixmap::fromImage(ImmagineCruscotto(m_indici)));
    const ScaleZona scale = MostraClassiZona(m_indici);
    picScale[0]->setPixmap(QPixmap::fromImage(scale.riscaldamento));
    picScale[1]->setPixmap(QPixmap::fromImage(scale.acquaCalda));
    picScale[2]->setPixmap(QPixmap::fromImage(scale.globale));
    // "n.d." stands in when no class or quality can be given; the tooltip holds the reason
    // m_classi reports.
    lblClasse->setText(m_classi.classe.value_or(QStringLiteral("n.d.")));
    lblQualita->setText(m_classi.qualita.value_or(QStringLiteral("n.d.")));
    lblClasse->setToolTip(m_classi.motivo);
    lblQualita->setToolTip(m_classi.motivo);
}

// In automatic mode the field is read-only and the button reads "Auto". In manual mode it is
// editable and the button reads "Man.". The placeholder explains how to fill an empty field.
void frmIZona::ModoMillesimi() {
    txtMill->setReadOnly(m_millAutomatici);
    cmdForm0->setText(m_millAutomatici ? QStringLiteral("Auto") : QStringLiteral("Man."));
    // An empty field says how it is filled.
    txtMill->setPlaceholderText(
        m_millAutomatici ? QStringLiteral("Non calcolati: mancano i fabbisogni delle zone. Premere \"Auto\" per digitarli")
                         : QStringLiteral("Digitare i millesimi (da 0 a 1000) o premere \"Man.\" per calcolarli"));
}

// Flips between the two modes and marks the editor modified. Switching to manual only unlocks the
// field. Switching to automatic writes the computed thousandths to the database at once through
// SetMill, then shows what the row holds.
void frmIZona::cmdForm0_Click() {
    Cambiato();
    m_millAutomatici = !m_millAutomatici;
    ModoMillesimi();
    if (!m_millAutomatici) return;
    db::Database* db = Contesto().DatabaseEditori();
    if (!db || !m_riga) return;
    const EsitoMillesimi esito = SetMill(*db, m_riga->IdZona);
    if (!esito.errore.isEmpty()) ui::Messaggio(esito.errore, QLatin1Char('x'));
    // The field shows what the row now holds (the previous value when nothing was written).
    const std::optional<double> v = LeggiMillesimi(*db, m_riga->IdZona);
    txtMill->setText(v ? TestoNumeroZona(*v, 2) : QString());
    // The job list is refreshed only when SetMill actually wrote a value.
    if (esito.scritto) m_lavoro.RefreshGrid = true;
    AggiornaIndici();
}

// Starts from a copy of the stored row, so anything the controls do not cover keeps its stored
// value. It checks the fields in CampiModificabili order and stops at the first error, whose
// message begins with that field's caption.
std::optional<CertificatoZona> frmIZona::LeggiMaschera(QString* errore) const {
    if (!m_riga) return std::nullopt;
    CertificatoZona c = *m_riga;
    for (const QString& nome : CampiModificabili()) {
        QWidget* w = Campo(nome);
        if (!w) continue;
        QString testo;
        if (auto* e = qobject_cast<QLineEdit*>(w)) testo = e->text();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) testo = m->toPlainText();
        else if (auto* cb = qobject_cast<QComboBox*>(w)) testo = cb->currentText();
        const QString chiave = nome.toLower();
        if (!m_decimali.contains(chiave)) {
            // A field with no m_decimali entry (text, memo, plain list) is stored as the text
            // shown, even an empty one.
            c.ImpostaValore(nome, testo);
            continue;
        }
        const int dec = m_decimali.value(chiave);
        if (dec == -2) {
            const QString t = testo.trimmed();
            // An empty date is stored as null; a filled one must be dd/MM/yyyy. For example,
            // "15/03/2010" is stored as "2010-03-15", while "2010-03-15" is rejected.
            if (t.isEmpty()) {
                c.ImpostaValore(nome, QVariant());
                continue;
            }
            const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid()) {
                if (errore) *errore = m_etichette.value(chiave) + QStringLiteral(": data non valida (gg/mm/aaaa).");
                return std::nullopt;
            }
            c.ImpostaValore(nome, d.toString(QStringLiteral("yyyy-MM-dd")));
            continue;
        }
        // A value shown as loaded and not typed is kept as stored (c holds it); one typed, even
        // as the text shown, is the value typed.
        if (!m_digitati.contains(chiave) && MostraValoreZona(testo, m_riga->Valore(nome), dec)) continue;
        bool valido = true;
        const std::optional<double> v = LeggiNumeroZona(testo, &valido);
        if (!valido) {
            if (errore) *errore = m_etichette.value(chiave) + QStringLiteral(": valore non numerico.");
            return std::nullopt;
        }
        // The integer check applies only to -1 fields; for example, 1995.5 typed as a year is
        // rejected.
        if (v && dec == -1 && *v != std::floor(*v)) {
            if (errore) *errore = m_etichette.value(chiave) + QStringLiteral(": inserire un numero intero.");
            return std::nullopt;
        }
        // The limits of the fields that have them, those the certificate prints by.
        if (const std::optional<IntervalloCampo> lim = IntervalloDelCampo(nome); v && lim && (*v < lim->minimo || *v > lim->massimo)) {
            if (errore)
                *errore = m_etichette.value(chiave) + QStringLiteral(": valore fuori dai limiti (") + TestoNumeroZona(lim->minimo, 0)
                          + QStringLiteral(" - ") + TestoNumeroZona(lim->massimo, 0) + QStringLiteral(").");
            return std::nullopt;
        }
        // A cleared numeric field is stored as null, never as 0.
        c.ImpostaValore(nome, v ? QVariant(*v) : QVariant());
    }
    // The building and the zones of plants per zone count as 1000.
    if (c.Edificio() || (m_riscCentr && *m_riscCentr != 0)) c.DatiMill = 1000.0;
    // Reset first, so that no checked option leaves the type empty; with more than one checked,
    // the last index wins.
    c.TipoInterv.reset();
    for (int i = 0; i < 3; ++i)
        if (optForm[i]->isChecked()) c.TipoInterv = i;
    c.TipoLavoro.reset();
    if (optForm[3]->isChecked()) c.TipoLavoro = 1;
    else if (optForm[4]->isChecked()) c.TipoLavoro = 0;
    c.RisPresente = chkForm[0]->isChecked();
    c.AcsPresente = chkForm[1]->isChecked();
    c.RafPresente = chkForm[2]->isChecked();
    c.RinPresente = chkForm[3]->isChecked();
    int sel = 0;
    for (int i = 0; i < 4; ++i)
        if (chkForm[4 + i]->isChecked()) sel |= 1 << i;
    c.SelRich = sel;
    for (int n = 0; n < 5; ++n) {
        RaccomandazioneZona& r = c.Raccomandazioni[n];
        r.Intervento = txtRaccInt[n]->toPlainText();
        r.PrestClasse = txtRaccPrest[n]->text();
        bool valido = true;
        // Return times follow the same keep-stored rule as the numeric fields, with 1 decimal. A
        // typed value must lie between 0 and 1000, so "1200" in the second slot stops the read
        // with "Raccomandazione 2 - …".
        const std::optional<double>& memorizzato = m_riga->Raccomandazioni[n].TRanni;
        if (!m_digitati.contains(QStringLiteral("tranni%1").arg(n + 1)) &&
            MostraValoreZona(txtRaccTR[n]->text(), memorizzato ? QVariant(*memorizzato) : QVariant(), 1))
            continue;
        r.TRanni = LeggiNumeroZona(txtRaccTR[n]->text(), &valido);
        if (!valido || (r.TRanni && (*r.TRanni < 0 || *r.TRanni > 1000))) {
            if (errore) *errore = QStringLiteral("Raccomandazione %1 - Tempo di ritorno: valore non valido (0 - 1000).").arg(n + 1);
            return std::nullopt;
        }
    }
    return c;
}

bool frmIZona::CheckItem() {
    QString errore;
    // The result is inverted: false means the form is valid, and true means an error was shown.
    if (LeggiMaschera(&errore)) return false;
    ui::Messaggio(errore, QLatin1Char('!'));
    return true;
}

bool frmIZona::SaveItem() {
    // An unmodified form counts as saved and writes nothing.
    if (!Updated()) return true;
    db::Database* db = Contesto().DatabaseEditori();
    if (!db) return false;
    QString errore;
    const std::optional<CertificatoZona> c = LeggiMaschera(&errore);
    if (!c) {
        ui::Messaggio(errore, QLatin1Char('!'));
        return false;
    }
    const bool abilMill = !m_millAutomatici;
    // The thousandths flag passed is true in manual mode. A non-empty answer from SalvaCertificato
    // is an error, and the form then stays modified.
    errore = SalvaCertificato(*db, *c, abilMill);
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return false;
    }
    // The saved values become the stored row, so later keep-stored comparisons use what is now in
    // the database.
    m_riga = *c;
    m_lavoro.RefreshGrid = true;
    m_lavoro.LavoroModificato = true;
    SetUpdated(false);
    return true;
}

bool frmIZona::CloseItem() {
    // The generic close runs first; if it refuses, nothing else is asked.
    if (!CloseItemGen(this)) return false;
    db::Database* db = Contesto().DatabaseEditori();
    // Plants per zone need no sum; a central plant, or a plant division not known, does.
    if (!db || !m_riga || m_riga->Edificio() || (m_riscCentr && *m_riscCentr != 0)) return true;
    QString errore;
    // A read error is shown but does not block the close. An empty question lets the window close,
    // and otherwise the Yes/No answer decides.
    const QString domanda = DomandaMillesimi(*db, &errore);
    if (!errore.isEmpty()) ui::Messaggio(QStringLiteral("Errore lettura millesimi.\n") + errore, QLatin1Char('x'));
    if (domanda.isEmpty()) return true;
    return ui::Domanda(domanda, ui::Pulsanti::SiNo, QChar()) == ui::Si;
}

// Only "CopyTo" is handled. The steps are: pick the zones, confirm the overwrite, save this zone,
// copy it, then recompute the thousandths in automatic mode.
void frmIZona::ComandoElemento(const QString& comando) {
    if (comando != QLatin1String("CopyTo")) return;
    db::Database* db = Contesto().DatabaseEditori();
    if (!db || !m_riga) return;
    frmSZone scelta(*db, m_riga->IdZona, this);
    // Scelta points at the dialog only while it runs; the dialog is a local and ends with this
    // call.
    Scelta = &scelta;
    scelta.exec();
    Scelta = nullptr;
    if (scelta.Tag != QLatin1String("v")) return;
    const QList<long> zone = scelta.ZoneScelte();
    if (zone.isEmpty()) return;
    if (ui::Domanda(QStringLiteral("I dati eventualmente già inseriti verranno sovrascritti. Proseguire?"), ui::Pulsanti::SiNo) != ui::Si) return;
    // The zone is saved first; a failed save stops the copy.
    if (!SaveItem()) return;
    QList<long> copiate;
    const QString errore = CopiaCertificato(*db, m_riga->IdZona, zone, &copiate);
    // The job is flagged refreshed and modified as soon as any zone was copied, even when
    // CopiaCertificato also reports an error.
    if (!copiate.isEmpty()) {
        m_lavoro.RefreshGrid = true;
        m_lavoro.LavoroModificato = true;
    }
    if (!errore.isEmpty()) ui::Messaggio(errore, QLatin1Char('x'));
    // The thousandths are recomputed only in automatic mode and only after at least one zone
    // received the data.
    if (m_millAutomatici && !copiate.isEmpty()) {
        const EsitoMillesimi esito = SetMill(*db, m_riga->IdZona);
        if (!esito.errore.isEmpty()) ui::Messaggio(esito.errore, QLatin1Char('x'));
    }
}

// Builds an editor by name, ignoring case: "frmIZona" or "Stampa". The new window belongs to the
// caller. Any other name answers null.
ItemEditor* CreaFinestraCertificazione(const QString& nome, ContestoEditori& contesto, LavoroCertificazione& lavoro, db::Database& config,
                                       QWidget* padre) {
    if (nome.compare(QLatin1String("frmIZona"), Qt::CaseInsensitive) == 0) return new frmIZona(contesto, lavoro, config, padre);
    if (nome.compare(QLatin1String("Stampa"), Qt::CaseInsensitive) == 0) {
        // The zone range is asked only over the zones' tab of the job window.
        const auto* finestra = qobject_cast<const frmBvJob*>(padre);
        // The zone flag is true only when the parent is a frmBvJob showing the zones' tab. Any
        // other parent gives false.
        return new frmUBvStampa(contesto, lavoro, config, finestra && finestra->SchedaZoneScelta(), padre);
    }
    return nullptr;
}

} // namespace bv::certificazione
