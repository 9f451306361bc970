/*
 * Base of the certificate pages that show either the building or one zone of the job under a tab
 * bar. CreaTestataZone builds the tab bar and the zone header and sets the members the other
 * methods use, so it must run first. CreaSchede or CreaSchedeLavoro then fill the tabs,
 * CollegaSchede follows clicks, and MostraScheda shows the tab. Field factories register controls
 * by stored name in txt, memo and cbo, and their edits set m_updated and m_zonaCambiata.
 * m_caricando silences those edits while the page fills controls itself. Every path that leaves
 * the shown zone (tab change, chooser, typed number, copy) calls SaveZona first and restores the
 * previous choice when it fails. The computed job is cached in m_calcolato and dropped after each
 * write.
 */
#include "report/forms/PaginaAttestatoZone.h"

#include "report/forms/SceltaZonaPagina.h"
#include "report/forms/frmSRTZone.h"
#include "report/relazione/ElenchiRelazione.h"
#include "report/relazione/SessioneRelazione.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/db/Transazione.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace bv {

PaginaAttestatoZone::PaginaAttestatoZone(SessioneRelazione& sessione, QWidget* padre)
    : PaginaRelazione(padre), m_s(sessione) {}

// Assigns tabDati, lblDescr, cboZona, txtDescrizione and lblAvviso; SchedaZone, CreaSchede and the
// chooser handlers dereference them.
PaginaAttestatoZone::TestataZone PaginaAttestatoZone::CreaTestataZone(QWidget* corpo, QVBoxLayout* colonna) {
    TestataZone t;
    tabDati = new QTabBar(corpo);
    tabDati->setObjectName(QStringLiteral("tabDati"));
    colonna->addWidget(tabDati);
    t.cornice = new QGroupBox(corpo);
    t.colonna = new QVBoxLayout(t.cornice);
    colonna->addWidget(t.cornice);
    const RigaSceltaZona scelta = CreaRigaSceltaZona(t.cornice, QStringLiteral("Zona"));
    t.riga = scelta.riga;
    lblDescr = scelta.etichetta;
    cboZona = scelta.scelta;
    txtDescrizione = scelta.descrizione;
    t.colonna->addLayout(t.riga);
    // The commands have a row of their own: in the chooser's row they left the zone's
    // description a few characters wide.
    t.comandi = new QHBoxLayout();
    // The stretch comes before any button, so the buttons that Comando appends later line up at
    // the right.
    t.comandi->addStretch(1);
    t.colonna->addLayout(t.comandi);
    // Under the page's commands.
    lblAvviso = new QLabel(t.cornice);
    lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
    lblAvviso->setWordWrap(true);
    lblAvviso->hide();
    t.colonna->addWidget(lblAvviso);
    connect(cboZona, &QComboBox::activated, this, [this](int i) {
        const long nuova = static_cast<long>(cboZona->itemData(i).toLongLong());
        // Choosing the zone already shown writes and reloads nothing.
        if (nuova == m_idZona) return;
        // The zone left is written first; a failed write keeps it on the page.
        if (!SaveZona(m_idZona)) {
            // If the old zone is not among the chooser's items, findData gives -1 and the chooser
            // is left as it is.
            const int attuale = cboZona->findData(QVariant::fromValue<qlonglong>(m_idZona));
            if (attuale >= 0) cboZona->setCurrentIndex(attuale);
            return;
        }
        ShowZona(nuova);
    });
    connect(cboZona->lineEdit(), &QLineEdit::editingFinished, this, [this] { ZonaDigitata(); });
    return t;
}

// The button belongs to the header frame and is appended to the commands row after the stretch.
QPushButton* PaginaAttestatoZone::Comando(const TestataZone& testata, const QString& testo, const QString& nome,
                                          std::function<void()> azione) {
    auto* comando = new QPushButton(testo, testata.cornice);
    comando->setObjectName(nome);
    testata.comandi->addWidget(comando);
    connect(comando, &QPushButton::clicked, this, std::move(azione));
    return comando;
}

void PaginaAttestatoZone::CreaSchedeLavoro(int schedaScelta) {
    db::Database* lavoro = m_s.Lavoro();
    // Without an open job the zone count is 0. The building switch is any nonzero "Edificio" value
    // of the job.
    const long zone = lavoro ? ContaZoneEmRom(*lavoro) : 0;
    const bool interruttore = m_s.JobData(QStringLiteral("Edificio")).toInt() != 0;
    CreaSchede(SchedeAttestato(m_s.Dati.ImpiantoCentralizzato, interruttore, zone, schedaScelta));
}

QLabel* PaginaAttestatoZone::EtichettaClasse(QWidget* padre) {
    auto* classe = new QLabel(padre);
    classe->setObjectName(QStringLiteral("lblClasse"));
    QFont carattere = classe->font();
    carattere.setBold(true);
    carattere.setPointSize(18);
    classe->setFont(carattere);
    return classe;
}

void PaginaAttestatoZone::MostraZonaLetta(QWidget* datiZona) {
    // A zone that was not read has its data disabled and the warning shown; a read one clears the
    // text and hides the warning.
    datiZona->setEnabled(m_zonaLetta);
    lblAvviso->setVisible(!m_zonaLetta);
    lblAvviso->setText(m_zonaLetta ? QString() : QStringLiteral("Dati della zona non disponibili: eseguire il calcolo della zona."));
}

// Runs in this order: pending page edits saved with SaveItem (only if m_updated), the zone
// written, targets chosen, overwrite confirmed, copy made. Each failure, an empty choice or a "No"
// stops before any copy.
void PaginaAttestatoZone::CopiaDati() {
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro || !m_zonaLetta) return;
    if (m_updated && !SaveItem()) return;
    if (!SaveZona(m_idZona)) return;
    // The configuration is passed only when its archive is open, otherwise null.
    const QList<long> zone = ScegliZoneCopia(*lavoro, m_s.App.Config.Aperto() ? &m_s.App.Config : nullptr, m_idZona, window());
    if (zone.isEmpty()) return;
    if (ui::Domanda(QStringLiteral("I dati eventualmente già inseriti verranno sovrascritti. Proseguire?"), ui::Pulsanti::SiNo) != ui::Si)
        return;
    if (const QString e = CopiaInZone(zone); !e.isEmpty()) ui::Messaggio(e, QLatin1Char('x'));
}

void PaginaAttestatoZone::CollegaSchede() {
    connect(tabDati, &QTabBar::currentChanged, this, [this](int i) {
        // m_caricando hides tab changes the page makes itself, such as ScegliScheda's reverts. i
        // == m_scheda ignores a change back to the tab already recorded.
        if (m_caricando || i == m_scheda) return;
        ScegliScheda(i);
    });
}

bool PaginaAttestatoZone::SchedaZone() const {
    // The zones tab is recognised by its data "ZN", not by position; with no tabs the index is -1
    // and the result is false.
    return tabDati->currentIndex() >= 0 && tabDati->tabData(tabDati->currentIndex()).toString() == QLatin1String("ZN");
}

void PaginaAttestatoZone::CreaSchede(const SchedeAttestatoEmRom& schede) {
    while (tabDati->count() > 0) tabDati->removeTab(0);
    // Each tab is added only if its flag is set, so there may be one, two or none.
    if (schede.edificio) tabDati->setTabData(tabDati->addTab(QStringLiteral("Edificio")), QStringLiteral("ED"));
    if (schede.zone) tabDati->setTabData(tabDati->addTab(QStringLiteral("Zone ")), QStringLiteral("ZN"));
    for (int i = 0; i < tabDati->count(); ++i)
        if ((tabDati->tabData(i).toString() == QLatin1String("ZN")) == schede.suZone) tabDati->setCurrentIndex(i);
    m_scheda = tabDati->currentIndex();
}

void PaginaAttestatoZone::MostraScheda() {
    const bool zone = SchedaZone();
    MostraControlliScheda(zone);
    // The chooser is refilled under m_caricando so its signals do not mark the zone changed. The
    // building flag is the inverse of the zones tab.
    m_caricando = true;
    const long id = RiempiSceltaZona(cboZona, lblDescr, txtDescrizione, !zone, m_s.Dati.EDIFICIO_DESCR, m_s.Lavoro());
    m_caricando = false;
    ShowZona(id);
    // The tab is stored with the page's next save.
    m_updated = true;
}

// The tab bar is moved before the write so a call from code looks like a click. If SaveZona fails,
// it is put back on the tab recorded before (prima) and m_scheda stays unchanged.
void PaginaAttestatoZone::ScegliScheda(int indice) {
    if (indice < 0 || indice >= tabDati->count()) return;
    const int prima = m_scheda;
    if (indice != tabDati->currentIndex()) {
        m_caricando = true;
        tabDati->setCurrentIndex(indice);
        m_caricando = false;
    }
    if (!SaveZona(m_idZona)) {
        m_caricando = true;
        tabDati->setCurrentIndex(prima);
        m_caricando = false;
        return;
    }
    m_scheda = indice;
    MostraScheda();
}

void PaginaAttestatoZone::ZonaDigitata() {
    db::Database* lavoro = m_s.Lavoro();
    // A typed number counts only on the zones tab with an open job; a number that names no zone
    // leaves everything as it was.
    if (!lavoro || !SchedaZone()) return;
    const std::optional<long> z = ZonaDelNumeroDigitato(cboZona, *lavoro, m_idZona);
    if (!z) return;
    if (!SaveZona(m_idZona)) {
        RipristinaSceltaZona(cboZona, m_idZona);
        return;
    }
    ShowZona(*z);
}

void PaginaAttestatoZone::CambiatoZona() {
    if (m_caricando) return;
    m_updated = true;
    m_zonaCambiata = true;
}

bool PaginaAttestatoZone::ScriviZona(const std::function<QString(db::Database&)>& scrivi) {
    // Nothing changed, or a zone that was never read, counts as success with no write. No job
    // counts as failure.
    if (!m_zonaCambiata || !m_zonaLetta) return true;
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro) return false;
    if (const QString errore = scrivi(*lavoro); !errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("Errore scrittura dati.\r\n") + errore, QLatin1Char('x'));
        return false;
    }
    // The flags and the cached computed job are reset only after a successful write.
    m_zonaCambiata = false;
    m_calcolato.reset();
    if (clsBvDoc* doc = m_s.App.CurrClsDoc()) doc->Update = true;
    return true;
}

bool PaginaAttestatoZone::SalvaConZona(const std::function<QString(db::Database&)>& scriviEdificio) {
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro) return false;
    db::Transazione t(*lavoro);
    if (!t.Attiva()) {
        ui::Messaggio(QStringLiteral("Errore scrittura dati.\r\n") + t.Errore(), QLatin1Char('x'));
        return false;
    }
    if (const QString errore = scriviEdificio(*lavoro); !errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return false;
    }
    // A failed zone write fails the save: the building's data are not kept either, and the
    // page stays open with the edits.
    const bool zonaCambiata = m_zonaCambiata;
    if (!SaveZona(m_idZona)) return false;
    if (const QString errore = t.Conferma(); !errore.isEmpty()) {
        m_zonaCambiata = zonaCambiata;
        ui::Messaggio(QStringLiteral("Errore scrittura dati.\r\n") + errore, QLatin1Char('x'));
        return false;
    }
    // m_updated is cleared only once the transaction is committed.
    m_updated = false;
    m_calcolato.reset();
    return true;
}

void PaginaAttestatoZone::RileggiRisultati() {
    m_calcolato.reset();
    PaginaRelazione::RileggiRisultati();
}

const risultati::LavoroCalcolato* PaginaAttestatoZone::Calcolato() {
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro) return nullptr;
    // Read once and kept until RileggiRisultati, ScriviZona, SalvaConZona or
    // RiletturaDopoScrittura resets it.
    if (!m_calcolato) m_calcolato = risultati::LeggiLavoroCalcolato(*lavoro, &m_s.App.conLib);
    return &*m_calcolato;
}

QStringList PaginaAttestatoZone::MostraAvvisiMillesimi(const std::function<QStringList(const risultati::LavoroCalcolato&)>& avvisi) {
    const risultati::LavoroCalcolato* calcolato = Calcolato();
    if (!calcolato) return {};
    const QStringList testi = avvisi(*calcolato);
    // Each warning is its own message box, in the order returned.
    for (const QString& a : testi) ui::Messaggio(a, QLatin1Char('!'));
    return testi;
}

campi::ubvText* PaginaAttestatoZone::CampoTesto(QFormLayout* f, const QString& chiave, const QString& etichetta, bool zona,
                                               campi::ubvText::TipoControllo tipo, int massimo) {
    auto* t = new campi::ubvText(f->parentWidget());
    t->setControltype(tipo);
    t->setObjectName(chiave);
    if (massimo > 0) t->setMaxlength(massimo);
    f->addRow(etichetta, t);
    // QHash::insert replaces an earlier field of the same key, so the last one created is the one
    // read back.
    txt.insert(chiave, t);
    connect(t, &campi::ubvText::Cambiato, this, [this, zona] {
        if (m_caricando) return;
        m_updated = true;
        // A building field (zona false) marks only the page; a zone field also marks the zone for
        // SaveZona.
        if (zona) m_zonaCambiata = true;
    });
    return t;
}

// Unlike CampoTesto, the field is not put in a form; the caller must lay it out. Its edits always
// count as zone edits.
campi::ubvText* PaginaAttestatoZone::CampoZona(QWidget* padre, const QString& chiave, campi::ubvText::TipoControllo tipo,
                                              int massimo) {
    auto* t = new campi::ubvText(padre);
    t->setControltype(tipo);
    if (tipo == campi::ubvText::Decimale) t->setFormato(QStringLiteral("0.00"));
    if (massimo > 0) t->setMaxlength(massimo);
    t->setObjectName(chiave);
    txt.insert(chiave, t);
    connect(t, &campi::ubvText::Cambiato, this, [this] { CambiatoZona(); });
    return t;
}

void PaginaAttestatoZone::CampoVoci(QFormLayout* f, const QString& campo, const QString& tipo, const QString& etichetta) {
    cbo.insert(campo, CampoScelta(f, campo, tipo, etichetta));
}

// Notes always count as zone fields, because their edits go through CambiatoZona.
void PaginaAttestatoZone::CampoNota(QFormLayout* f, const QString& campo, const QString& etichetta) {
    auto* m = new QPlainTextEdit(f->parentWidget());
    m->setObjectName(campo);
    m->setTabChangesFocus(true);
    m->setMaximumHeight(70);
    f->addRow(etichetta, m);
    memo.insert(campo, m);
    connect(m, &QPlainTextEdit::textChanged, this, [this] { CambiatoZona(); });
}

// Looks in texts, then notes, then choices; a name in more than one map is read from the first.
QString PaginaAttestatoZone::TestoCampo(const char* campo) const {
    const QString k = QString::fromLatin1(campo);
    if (campi::ubvText* c = txt.value(k)) return c->Text();
    if (QPlainTextEdit* m = memo.value(k)) return m->toPlainText();
    if (QComboBox* c = cbo.value(k)) return c->currentText();
    return QString();
}

QDate PaginaAttestatoZone::DataCampo(const char* campo) const {
    const QVariant v = txt.value(QString::fromLatin1(campo))->Value();
    // An empty field gives a null value and so an invalid QDate.
    return v.isNull() ? QDate() : v.toDate();
}

std::optional<double> PaginaAttestatoZone::NumeroCampo(const char* campo) const {
    return db::NumeroNoto(txt.value(QString::fromLatin1(campo))->Value());
}

QComboBox* PaginaAttestatoZone::CampoScelta(QFormLayout* modulo, const QString& campo, const QString& tipo,
                                             const QString& etichetta) {
    auto* c = new QComboBox(modulo->parentWidget());
    c->setObjectName(campo);
    c->setEditable(true);
    // NoInsert keeps typed text out of the item list. The empty first item allows no choice at
    // all, and typing also fires currentTextChanged, marking the zone changed.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItem(QString());
    c->addItems(VociConfigurazione(m_s.App.Config, tipo));
    modulo->addRow(etichetta, c);
    connect(c, &QComboBox::currentTextChanged, this, [this] { CambiatoZona(); });
    return c;
}

} // namespace bv
