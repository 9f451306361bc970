/*
 * Builds and drives the frame shared by the regional verification windows. The constructor lays
 * out the zone list, the check grid, the intervention box, the read-only notes and the buttons,
 * and connects the grid's signals so that the affected rows are evaluated again. OpenItem fills
 * the zone list and shows the first zone. ShowItem stores the zone id in a hidden label, has the
 * derived window load the zone and fill the grid, then rebuilds the intervention list; the
 * selected intervention drives TipoIntervento, which shows the notes and hides, ticks and
 * evaluates the rows. Leaving a zone goes through SaveItem, and each activation of the window
 * rereads the zone when the job's data version has moved.
 */
#include "verify/forms/FinestraVerificheRegionali.h"

#include "platform/num/Figure.h"

#include "platform/db/Dati.h"

#include "verify/forms/Twip.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/controls/ListaPadreElenco.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "verify/CodiciVerifica.h"
#include "verify/SceltaRegionale.h"
#include "verify/TabellaRecord.h"
#include "verify/forms/GrigliaVerificheRegionali.h"
#include "verify/ValoriVerifica.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

namespace bv {

FinestraVerificheRegionali::FinestraVerificheRegionali(clsBvMain& app, int righe, const QString& altreSituazioni,
                                                       const QString& argomento, QWidget* parent)
    : EditoreLavoro(app, parent), m_righe(righe), m_altreSituazioni(altreSituazioni) {
    ArgomentoGuida = argomento;
    if (tlbItem()) tlbItem()->hide();
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* principale = new QVBoxLayout(this);
    lblTitle = new QLabel(this);
    QFont grassetto = lblTitle->font();
    grassetto.setBold(true);
    lblTitle->setFont(grassetto);
    principale->addWidget(lblTitle);

    auto* alto = new QHBoxLayout;
    lvwZona = new ctrl::Lista(this);
    lvwZona->setObjectName(QStringLiteral("lvwZona"));
    lvwZona->ImpostaRigaIntera(true);
    lvwZona->setMinimumHeight(90);
    alto->addWidget(lvwZona, 1);
    auto* dati = new QVBoxLayout;
    dati->addWidget(new QLabel(QStringLiteral("Tipo di generatore"), this));
    cboGen = new QComboBox(this);
    cboGen->addItems({QStringLiteral("Caldaia"), QStringLiteral("Aria calda"), QStringLiteral("Pompa di calore"),
                      QStringLiteral("Tabellato"), QStringLiteral("Caldaia a condensazione")});
    cboGen->hide();
    txtGen = new QLineEdit(this);
    txtGen->setReadOnly(true);
    dati->addWidget(txtGen);
    dati->addWidget(new QLabel(QStringLiteral("Tipo di intervento"), this));
    cboInterv = new QComboBox(this);
    cboInterv->setObjectName(QStringLiteral("cboInterv"));
    cboInterv->setMinimumWidth(420);
    dati->addWidget(cboInterv);
    dati->addStretch();
    alto->addLayout(dati, 1);
    principale->addLayout(alto);

    grdVerif = new GrigliaVerificheRegionali(this);
    grdVerif->setObjectName(QStringLiteral("grdVerif"));
    principale->addWidget(grdVerif, 2);

    txtMemo = new QPlainTextEdit(this);
    txtMemo->setReadOnly(true);
    QFont memo(QStringLiteral("Arial"));
    memo.setPointSizeF(8.25);
    memo.setBold(true);
    txtMemo->setFont(memo);
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    principale->addWidget(txtMemo, 1);
    layoutProprio = new QVBoxLayout;
    principale->addLayout(layoutProprio);

    // The id of the zone shown lives in the text of this hidden label, with "-1" meaning no zone.
    // IdZonaCorrente reads it back, so SaveItem and RileggiSeCambiato see no zone until ShowItem
    // writes one.
    lblCurrentIDZona = new QLabel(QStringLiteral("-1"), this);
    lblCurrentIDZona->hide();
    barraPulsanti = new QHBoxLayout;
    barraPulsanti->addStretch();
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdHelp = new QPushButton(QStringLiteral("?"), this);
    // No default button: Enter in the grid or a field presses nothing, the help least of all.
    for (QPushButton* b : {cmdOK, cmdAnnulla, cmdHelp}) b->setAutoDefault(false);
    for (QPushButton* b : {cmdOK, cmdAnnulla, cmdHelp}) barraPulsanti->addWidget(b);
    principale->addLayout(barraPulsanti);
    // The width is 10680 twips converted by Px plus 60 pixels; the height is a fixed 640 pixels.
    resize(Px(4500 + 450 + 900 * 4 + 450 + 1200 + 480) + 60, 640);

    m_listaZone = std::make_unique<ListaPadreElenco>(lvwZona);
    connect(lvwZona, &ctrl::Lista::ItemClick, this, &FinestraVerificheRegionali::ClickZona);
    connect(cboInterv, &QComboBox::activated, this, [this](int) { intervento_Click(); });
    // A user tick marks the window changed and evaluates only that row again; ChkCambiato already
    // numbers rows from 1.
    connect(grdVerif, &GrigliaVerificheRegionali::ChkCambiato, this, [this](int riga, bool) {
        SetUpdated(true);
        ValutaRiga(riga);
    });
    // Moving into the chkVer column evaluates that row again. Qt gives 0-based rows while the
    // grid's routines count from 1, hence riga + 1; -1 means there is no current cell.
    connect(grdVerif, &QTableWidget::currentCellChanged, this, [this](int riga, int colonna, int, int) {
        if (colonna == ColonneVerifiche::ChkVer && riga >= 0) ValutaRiga(riga + 1);
    });
    connect(grdVerif, &GrigliaVerificheRegionali::DettaglioRichiesto, this, [this](int riga) { ApriDettaglio(riga); });
    connect(cmdOK, &QPushButton::clicked, this, &FinestraVerificheRegionali::Conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &FinestraVerificheRegionali::Annulla);
    connect(cmdHelp, &QPushButton::clicked, this, &FinestraVerificheRegionali::Guida);
}

FinestraVerificheRegionali::~FinestraVerificheRegionali() = default;

db::Database* FinestraVerificheRegionali::Lavoro() const { return m_app.CurrJobConn(); }

// Read lazily, once per zone shown: ShowItem and RileggiSeCambiato reset the cache, so the next
// call reads the job again. It needs an open job, since Lavoro() is dereferenced.
const risultati::LavoroCalcolato& FinestraVerificheRegionali::Calcolato() {
    if (!m_calcolato) m_calcolato = risultati::LeggiLavoroCalcolato(*Lavoro());
    return *m_calcolato;
}

QVariant FinestraVerificheRegionali::DatoLavoro(const QString& campo) const {
    clsBvDoc* doc = m_app.CurrClsDoc();
    return doc ? doc->JobData(campo) : QVariant();
}

void FinestraVerificheRegionali::riempiZone() {
    db::Database* lavoro = Lavoro();
    // The columns are set up even with no job open, so the empty list still has its headers.
    ctrl::ImpostaColonne(*lvwZona, QStringLiteral("ZoneCbo"), m_app.Config, fontMetrics().horizontalAdvance(QLatin1Char('a')));
    if (!lavoro) return;
    // RENDIMENTI_PER equal to 0 lists the building alone rather than its zones.
    const bool edificio = DatoLavoro(QStringLiteral("RENDIMENTI_PER")).toInt() == 0;
    // The building row stands for zone 0.
    const TabellaRecord righe = ZoneVerificheRegionali(*lavoro, edificio);
    for (int r = 0; r < righe.Righe(); ++r) {
        const QVariant id = righe.Valore(QStringLiteral("ID_ZONA"), r);
        // Each element's key is "z", then the zone id, then a backslash, e.g. "z12\" for zone 12.
        // The id itself is kept as the record key that OpenItem and ClickZona read back.
        const int riga = lvwZona->AggiungiElemento(QStringLiteral("z%1\\").arg(id.toLongLong()), QString());
        for (int c = 0; c < lvwZona->ContaColonne(); ++c) {
            const QVariant v = righe.Valore(lvwZona->InfoColonna(c).chiave, r);
            lvwZona->ImpostaCella(riga, c, v.toString(), v);
        }
        lvwZona->ImpostaChiaviRecord(riga, {id});
    }
}

void FinestraVerificheRegionali::OpenItem() {
    m_caricando = true;
    riempiZone();
    // The rows are built before the first ShowItem because RiempiGriglia and ChkVerif write into
    // rows that must already exist.
    grdVerif->ImpostaRighe(TitoliRighe());
    if (lvwZona->ContaElementi() > 0) {
        lvwZona->SelezionaElemento(0);
        ShowItem(lvwZona->ChiaviRecord(0).value(0).toLongLong());
    }
    m_caricando = false;
}

void FinestraVerificheRegionali::ShowItem() {
    const int riga = lvwZona->ElementoSelezionato();
    if (riga >= 0) ShowItem(lvwZona->ChiaviRecord(riga).value(0).toLongLong());
}

long FinestraVerificheRegionali::IdZonaCorrente() const { return lblCurrentIDZona->text().toLong(); }

QString FinestraVerificheRegionali::InterventoSelezionato() const { return cboInterv->currentData().toString(); }

void FinestraVerificheRegionali::ShowItem(long idZona) {
    // The id is stored before CaricaZona, so IdZonaCorrente already answers the new zone during
    // the load.
    lblCurrentIDZona->setText(QString::number(idZona));
    // The version is taken before the load, so a write by another program during the load still
    // counts as a change at the next activation.
    m_versione = versioneLavoro();
    m_calcolato.reset();
    CaricaZona(idZona);
    // What the load could not read or found wrong is told, once for the zone shown.
    if (!m_dati.avvisi.isEmpty()) ui::Messaggio(m_dati.avvisi.join(QStringLiteral("\r\n")), QLatin1Char('!'));
    RiempiGriglia();
    // GEN_SCELTO counts from 1: 1 selects "Caldaia" and 5 selects "Caldaia a condensazione". A
    // value of 0, or anything past 5, leaves no selection and an empty txtGen.
    const int gen = m_dati.GEN_SCELTO - 1;
    cboGen->setCurrentIndex(gen >= 0 && gen < cboGen->count() ? gen : -1);
    txtGen->setText(cboGen->currentIndex() >= 0 ? cboGen->currentText() : QString());
    // The interventions offered for this zone, then the stored one (else the first).
    cboInterv->clear();
    for (const Intervento& i : Interventi()) {
        // The icon is looked up at PathImage + "16/" + picture key + ".svg"; a missing file gives
        // an item without an icon.
        const QString file = m_app.PathImage + QStringLiteral("16/") + i.immagine + QStringLiteral(".svg");
        cboInterv->addItem(QFile::exists(file) ? QIcon(file) : QIcon(), i.testo, i.chiave);
    }
    const int scelto = cboInterv->findData(InterventoMemorizzato());
    cboInterv->setCurrentIndex(scelto >= 0 ? scelto : (cboInterv->count() > 0 ? 0 : -1));
    // intervento_Click marks the window changed, so the SetUpdated(false) that follows is what
    // leaves a freshly shown zone unmodified.
    intervento_Click();
    SetUpdated(false);
}

std::optional<long long> FinestraVerificheRegionali::versioneLavoro() const {
    db::Database* lavoro = Lavoro();
    return lavoro ? db::VersioneDati(*lavoro) : std::nullopt;
}

bool FinestraVerificheRegionali::RileggiSeCambiato() {
    // With no zone shown (id -1), or with no job or the same data version, there is nothing to
    // read again.
    if (IdZonaCorrente() < 0) return false;
    const std::optional<long long> versione = versioneLavoro();
    if (!versione || versione == m_versione) return false;
    m_versione = versione;
    // The modified flag is kept across the reload, because rereading the zone is not a change made
    // by the user.
    const bool cambiata = Updated();
    m_calcolato.reset();
    CaricaZona(IdZonaCorrente());
    RiempiGriglia();
    // RiempiGriglia writes only values. The intervention is not applied again, so each row's
    // verdict is recomputed here with its ticks as they were.
    for (int r = 1; r <= grdVerif->Righe(); ++r) ValutaRiga(r);
    SetUpdated(cambiata);
    return true;
}

bool FinestraVerificheRegionali::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate) RileggiSeCambiato();
    return EditoreLavoro::event(evento);
}

void FinestraVerificheRegionali::intervento_Click() {
    // Any activation of the intervention box, even one that reselects the same entry, marks the
    // zone changed.
    SetUpdated(true);
    if (cboInterv->currentIndex() >= 0) TipoIntervento(InterventoSelezionato());
}

bool FinestraVerificheRegionali::ScegliIntervento(const QString& chiave) {
    const int i = cboInterv->findData(chiave);
    if (i < 0) return false;
    cboInterv->setCurrentIndex(i);
    intervento_Click();
    return true;
}

void FinestraVerificheRegionali::TipoIntervento(const QString& tipo) {
    txtMemo->setPlainText(Note(tipo));
    QString mostrate, spuntate;
    Applicabilita(tipo, mostrate, spuntate);
    ChkVerif(mostrate, spuntate);
    // The required checks are the user's choice only for "other situations".
    const bool scelta = tipo == m_altreSituazioni;
    grdVerif->setColumnHidden(ColonneVerifiche::ChkVer, !scelta);
    // When the chkVer column shows, the Tipo column gives up 450 twips, the width of chkVer, so
    // the grid keeps its overall width.
    grdVerif->setColumnWidth(ColonneVerifiche::Tipo, Px(scelta ? 4500 - 450 : 4500));
    DopoIntervento(tipo);
}

void FinestraVerificheRegionali::ChkVerif(const QString& mostrate, const QString& spuntate) {
    // A row stays visible only when its CarVerifica appears in mostrate. Hiding runs as a full
    // pass first because the ticking pass reads Nascosta, so a hidden row is never ticked whatever
    // spuntate holds.
    for (int r = 1; r <= grdVerif->Righe(); ++r)
        grdVerif->NascondiRiga(r, !mostrate.contains(CarVerifica(r)));
    for (int r = 1; r <= grdVerif->Righe(); ++r) {
        grdVerif->ImpostaSpunta(r, !grdVerif->Nascosta(r) && spuntate.contains(CarVerifica(r)));
        // ImpostaSpunta raises no ChkCambiato, so each row is evaluated explicitly here.
        ValutaRiga(r);
    }
}

void FinestraVerificheRegionali::ValutaRiga(int riga) { ValutaRigaVerifica(*grdVerif, riga, grdVerif->Spuntata(riga)); }

void FinestraVerificheRegionali::ScriviValori(int riga, std::optional<double> calcolato, std::optional<double> limite,
                                              const QString& formato) {
    // A value not available shows "n.d.", never an empty cell read as nothing to see; the two
    // with the digits that tell them apart, so that the verdict beside them reads from them.
    const FigureAffiancate testi = FormattaAffiancate(calcolato, limite, formato);
    grdVerif->ImpostaCella(QStringLiteral("Calcolo"), riga, calcolato ? QVariant(*calcolato) : QVariant(), testi.valore);
    grdVerif->ImpostaCella(QStringLiteral("Limite"), riga, limite ? QVariant(*limite) : QVariant(), testi.limite);
}

void FinestraVerificheRegionali::ScriviFlag(int riga, Esito esito) {
    // A flag row shows no text in Confr; its verdict travels as the tag: 2 for Positiva, 0 for
    // Negativa, null for any other Esito.
    grdVerif->ImpostaCella(QStringLiteral("Confr"), riga, {}, QString());
    grdVerif->ImpostaTag(QStringLiteral("Confr"), riga,
                         esito == Esito::Positiva ? QVariant(2) : esito == Esito::Negativa ? QVariant(0) : QVariant());
}

bool FinestraVerificheRegionali::SaveItem(long idZona) {
    // With no zone shown (-1) there is nothing to write: the flag is cleared and the save counts
    // as done.
    if (idZona < 0) {
        SetUpdated(false);
        return true;
    }
    db::Database* lavoro = Lavoro();
    // Without an open job nothing is written and false is returned.
    if (!lavoro) return false;
    SceltaRegionale s;
    s.IdZona = idZona;
    s.NL_Appl = IndiceIntervento(InterventoSelezionato());
    // NL_Abil packs the ticks of the first m_righe rows, as MaskGrigliaVerifiche builds them.
    s.NL_Abil = static_cast<int>(MaskGrigliaVerifiche(*grdVerif, m_righe));
    // s is passed by reference, so the fields SceltaPropria sets while the arguments are evaluated
    // are among those written; the mask of parts says which fields are saved. On error the message
    // is shown and the modified flag stays set.
    if (const QString errore = SalvaSceltaRegionale(*lavoro, s, SceltaVerifiche | SceltaPropria(s)); !errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return false;
    }
    // The document is flagged changed only after a successful write.
    if (clsBvDoc* doc = m_app.CurrClsDoc()) doc->Update = true;
    SetUpdated(false);
    return true;
}

void FinestraVerificheRegionali::ClickZona(int riga) {
    if (riga < 0 || riga >= lvwZona->ContaElementi()) return;
    const long id = lvwZona->ChiaviRecord(riga).value(0).toLongLong();
    if (lvwZona->ElementoSelezionato() != riga) {
        lvwZona->DeselezionaTutto();
        lvwZona->SelezionaElemento(riga);
    }
    // Clicking the zone already shown does nothing more. Otherwise the current zone is saved
    // before the next one is loaded.
    if (id == IdZonaCorrente()) return;
    SaveItem(IdZonaCorrente());
    ShowItem(id);
}

bool FinestraVerificheRegionali::CloseItem() {
    // Leaving the window saves the zone shown, except after "Annulla".
    if (!m_annullato) SaveItem(IdZonaCorrente());
    return true;
}

void FinestraVerificheRegionali::Conferma() {
    // Clearing the flag makes CloseItem save the zone shown.
    m_annullato = false;
    close();
}

void FinestraVerificheRegionali::Annulla() {
    // The flag makes CloseItem skip the save, and SetUpdated(false) drops the zone's pending
    // changes before the window closes.
    m_annullato = true;
    SetUpdated(false);
    close();
}

// Opens BV480.chm in PathHelp at the topic given to the constructor.
void FinestraVerificheRegionali::Guida() { ui::ApriGuida(m_app.PathHelp + QStringLiteral("BV480.chm"), ArgomentoGuida); }

void FinestraVerificheRegionali::keyPressEvent(QKeyEvent* evento) {
    // Esc is the window's own button, run on the press: the field that has the focus keeps the
    // release to itself. F1 and the other keys go through the editors' protocol (Guida).
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        evento->accept();
        // The repeated presses of a held Esc are consumed, so TastoEsc runs only once.
        if (evento->isAutoRepeat()) return;
        m_escPremuto = true;
        TastoEsc();
        return;
    }
    EditoreLavoro::keyPressEvent(evento);
}

void FinestraVerificheRegionali::keyReleaseEvent(QKeyEvent* evento) {
    // std::exchange reads and clears the flag in one step, so only the release that follows a
    // handled press is consumed; every other release goes to the base class.
    if (evento->key() == Qt::Key_Escape && std::exchange(m_escPremuto, false)) {
        evento->accept();
        return;
    }
    EditoreLavoro::keyReleaseEvent(evento);
}

} // namespace bv
