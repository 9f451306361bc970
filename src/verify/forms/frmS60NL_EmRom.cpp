/*
 * Shows the Emilia-Romagna checks for the selected zone in the shared regional grid, under either
 * the 2008 rule (code 2) or the 2010 rule (code 6), chosen at construction. OpenItem prepares the
 * historic-centre box, the use list and the thermal-wave engine before the base opening.
 * CaricaZona loads the zone's data and state, and RiempiGriglia writes each row and then the use.
 * Clicking the box or choosing a use marks the window changed and rewrites only the rows affected:
 * row 5, plus row 21 for the box; a new use is recomputed first. The other overrides supply the
 * interventions, their applicability and notes, the detail dialogs, and the choices saved with the
 * job.
 */
#include "verify/forms/frmS60NL_EmRom.h"

#include "envelope/VtiClimaLavoro.h"
#include "metodo/CategorieEdificio.h"
#include "platform/num/Formato.h"
#include "shell/clsBvMain.h"
#include "verify/PrescrizioniEmilia.h"
#include "verify/SceltaRegionale.h"
#include "verify/forms/GrigliaVerificheRegionali.h"
#include "verify/forms/frmV60NL_Dett.h"
#include "verify/forms/frmV60NL_List.h"
#include "verify/ValoriVerifica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace bv {

namespace {
const QString Titolo2008 = QStringLiteral("Verifiche secondo deliberazione Assemblea Legislativa 04 marzo 2008,  N. 156");
const QString Titolo2010 = QStringLiteral("Verifiche secondo deliberazione Giunta Regionale 20 settembre 2010,  N. 1362");
} // namespace

frmS60NL_EmRom::frmS60NL_EmRom(clsBvMain& app, int norma, QWidget* parent)
    : FinestraVerificheRegionali(app, RigheEmilia, QStringLiteral("i16"), QStringLiteral("REGIONE_EMILIA_ROMAGNA.htm"),
                                 parent),
      m_norma(norma) {
    setWindowTitle(QStringLiteral("  Regione Emilia Romagna"));
    // Any code other than 2 gets the 2010 title.
    lblTitle->setText(norma == 2 ? Titolo2008 : Titolo2010);
    auto* riga = new QHBoxLayout;
    chkStorico = new QCheckBox(QStringLiteral("Edificio situato in centro storico"), this);
    riga->addWidget(chkStorico);
    riga->addStretch();
    lblUso = new QLabel(QStringLiteral("Destinazione d'uso"), this);
    riga->addWidget(lblUso);
    cboNL_Uso = new QComboBox(this);
    cboNL_Uso->setObjectName(QStringLiteral("cboNL_Uso"));
    cboNL_Uso->setMinimumWidth(300);
    riga->addWidget(cboNL_Uso);
    lblNL_Uso = new QLabel(QStringLiteral("Edificio"), this);
    lblNL_Uso->setObjectName(QStringLiteral("lblNL_Uso"));
    lblNL_Uso->setFrameShape(QFrame::Box);
    lblNL_Uso->setMinimumWidth(300);
    // A long description of the use goes on as many lines as it needs.
    lblNL_Uso->setWordWrap(true);
    riga->addWidget(lblNL_Uso);
    layoutProprio->addLayout(riga);
    // The list starts hidden; mostraUso shows either the list or the label once a zone is filled.
    cboNL_Uso->hide();
    connect(chkStorico, &QCheckBox::clicked, this, &frmS60NL_EmRom::storico_Click);
    // activated fires only on the user's choice, so the programmatic selections in mostraUso and
    // ScegliUso call uso_Click themselves.
    connect(cboNL_Uso, &QComboBox::activated, this, [this](int) { uso_Click(); });
}

QStringList frmS60NL_EmRom::TitoliRighe() const {
    QStringList t;
    for (int r = 1; r <= RigheEmilia; ++r) t << EmRom_TitoloRiga(m_norma, r);
    return t;
}

void frmS60NL_EmRom::OpenItem() {
    db::Database* lavoro = Lavoro();
    const bool edificio = DatoLavoro(QStringLiteral("RENDIMENTI_PER")).toInt() == 0;
    // Without a job, acs is false, and the box is both disabled and hidden.
    const bool acs = lavoro && AcquaCaldaNelLavoro(*lavoro, edificio);
    chkStorico->setEnabled(acs);
    chkStorico->setVisible(acs);
    // The use list: 2008 only, with a hot-water need; with one plant for the building only
    // in a job without zones.
    bool uso = m_norma == 2 && acs;
    // For example, under the 2008 rule with hot water, RENDIMENTI_PER 0 and zones in the job, the
    // list is disabled, and mostraUso then shows the label.
    if (uso && edificio) uso = !ZoneNelLavoro(*lavoro);
    cboNL_Uso->setEnabled(uso);
    cboNL_Uso->clear();
    // The list is filled only under the 2008 rule. Each use is keyed by its code, so findData in
    // mostraUso and ScegliUso searches by code.
    if (m_norma == 2) {
        for (const UsoRegionale& u : UsiEmilia(m_app.Config))
            cboNL_Uso->addItem(u.descrizione, QVariant::fromValue<qlonglong>(u.codice));
    }
    // The box takes the choice saved under key 0; without a job it is unchecked.
    chkStorico->setChecked(lavoro && CaricaSceltaRegionale(*lavoro, 0).Storico);
    // The engine is built once, on the first opening with a job, unless one was already supplied;
    // later openings reuse it.
    if (lavoro && !MotoreOnda) {
        VtiLoadClimaLavoro(*lavoro, &m_app.conClima, m_motore);
        MotoreOnda = OndaTermicaMotore(m_motore, *lavoro, ZonaClimaticaLavoro(*lavoro));
    }
    FinestraVerificheRegionali::OpenItem();
}

void frmS60NL_EmRom::CaricaZona(long idZona) {
    db::Database* lavoro = Lavoro();
    if (!lavoro) return;
    // The zone's data go into m_dati and its state into m_stato, which RiempiGriglia and the click
    // handlers read.
    m_stato = EmRom_CaricaVerificheLavoro(idZona, *lavoro, &m_app.Config, MotoreOnda, m_dati, nullptr, Calcolato());
}

void frmS60NL_EmRom::RiempiGriglia() {
    // Kept for ApriDettaglio, which passes it when picking a row's detail key and deciding between
    // list and detail.
    m_acsEdificio = EmRom_AcsEdificio(m_dati, m_stato);
    for (const RigaEmRom& r : EmRom_Righe(m_dati, m_stato, chkStorico->isChecked())) scriviRiga(r);
    mostraUso();
}

void frmS60NL_EmRom::scriviRiga(const RigaEmRom& r) {
    if (r.valore) {
        // A maximum limit is shown as '>' and a minimum as '<'. Strict variants are also tagged
        // "stretto" on the Confr cell; non-strict ones have the tag cleared.
        const bool massimo = r.senso == Senso::Massimo || r.senso == Senso::MassimoStretto;
        grdVerif->ImpostaCella(QStringLiteral("Confr"), r.riga, {}, massimo ? QStringLiteral(">") : QStringLiteral("<"));
        grdVerif->ImpostaTag(QStringLiteral("Confr"), r.riga,
                             r.senso == Senso::MassimoStretto || r.senso == Senso::MinimoStretto
                                 ? QVariant(QStringLiteral("stretto"))
                                 : QVariant());
        grdVerif->ImpostaCella(QStringLiteral("UM"), r.riga, {}, r.unita);
        ScriviValori(r.riga, r.calcolato, r.limite, r.formato);
    } else {
        // A verdict-only row clears its value, limit and unit cells before its flag is written, so
        // nothing from an earlier fill remains.
        for (const char* c : {"Calcolo", "Limite", "UM"}) grdVerif->ImpostaCella(QString::fromLatin1(c), r.riga, {}, QString());
        ScriviFlag(r.riga, r.esito);
    }
}

void frmS60NL_EmRom::mostraUso() {
    const QString cat = m_dati.CATEG_DPR412;
    QString fisso;
    if (m_norma == 2) {
        // For these three categories the 2008 rule fixes the use, so the label shows it and the
        // list is not offered. For example, E.8 shows the industrial description.
        if (cat == QLatin1String("E.1 (1)")) fisso = QStringLiteral("Abit.residenzali con carattere continuativo");
        else if (cat == QLatin1String("E.1 (2)")) fisso = QStringLiteral("Abit.residenzali con occupazione saltuaria");
        else if (cat == QLatin1String("E.8")) fisso = QStringLiteral("Edifici industriali ed artigianali");
    }
    // The list appears only under the 2008 rule, with no fixed use, and only when OpenItem has
    // enabled it.
    const bool lista = m_norma == 2 && fisso.isEmpty() && cboNL_Uso->isEnabled();
    cboNL_Uso->setVisible(lista);
    lblNL_Uso->setVisible(!lista);
    if (lista) {
        const int i = cboNL_Uso->findData(QVariant::fromValue<qlonglong>(m_dati.NL_Uso));
        // No use of the zone in the list: none selected (saved as 0).
        cboNL_Uso->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, so a use that was found is applied explicitly.
        if (i >= 0) uso_Click();
        return;
    }
    if (fisso.isEmpty())
        fisso = DescrizioneCategoriaDpr412(m_app.conLib, cat);
    lblNL_Uso->setText(fisso);
}

bool frmS60NL_EmRom::ScegliUso(long codice) {
    const int i = cboNL_Uso->findData(QVariant::fromValue<qlonglong>(codice));
    // A hidden list means the zone shows the label, so the code is refused even when the list
    // holds it.
    if (i < 0 || cboNL_Uso->isHidden()) return false;
    cboNL_Uso->setCurrentIndex(i);
    uso_Click();
    return true;
}

void frmS60NL_EmRom::scriviRiga5() {
    // The row as every view gives it under the box's state: values, limit and verdict.
    scriviRiga(EmRom_Righe(m_dati, m_stato, chkStorico->isChecked())[4]);
    // Element 4 of the rows is row 5, hence the pairing of [4] with ValutaRiga(5).
    ValutaRiga(5);
}

void frmS60NL_EmRom::storico_Click() {
    SetUpdated(true);
    scriviRiga5();
    // The renewable share's limit (50 %, 20 % in a historic centre), as every view prints it.
    scriviRiga(EmRom_Righe(m_dati, m_stato, chkStorico->isChecked())[20]);
    // Element 20 is row 21, whose verdict is then evaluated afresh.
    ValutaRiga(21);
}

void frmS60NL_EmRom::uso_Click() {
    db::Database* lavoro = Lavoro();
    // Nothing happens without a job or with no use selected, for example after mostraUso found no
    // match and cleared the selection.
    if (!lavoro || cboNL_Uso->currentIndex() < 0) return;
    SetUpdated(true);
    m_dati.NL_Uso = static_cast<std::int32_t>(cboNL_Uso->currentData().toLongLong());
    // The use is stored in the zone's data first, because the recomputation reads it from m_dati.
    EmRom_RicalcolaUso(IdZonaCorrente(), *lavoro, &m_app.Config, m_dati, Calcolato());
    scriviRiga5();
}

QList<FinestraVerificheRegionali::Intervento> frmS60NL_EmRom::Interventi() const {
    const int gen = m_dati.GEN_SCELTO;
    QList<int> ordine;
    // Generator codes 1 and 5 get all sixteen interventions, and 3 with a heat pump gets all but
    // 15; any other code gets a reduced set. The 2010 rule inserts 17 after 4, or after 3 in the
    // reduced set, where it also keeps 2.
    if (gen == 1 || gen == 5) {
        ordine = m_norma == 2 ? QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}
                              : QList<int>{1, 2, 3, 4, 17, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    } else if (gen == 3 && m_dati.PompaCalore == 1) {
        ordine = m_norma == 2 ? QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}
                              : QList<int>{1, 2, 3, 4, 17, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};
    } else {
        ordine = m_norma == 2 ? QList<int>{1, 3, 5, 7, 9, 10, 11, 12, 13, 16}
                              : QList<int>{1, 2, 3, 17, 5, 7, 9, 10, 11, 12, 13, 16};
    }
    QList<Intervento> out;
    for (int i : ordine) {
        QString immagine = QStringLiteral("Altro");
        // Icon by index: 1–4 and 17 give New, 5–8 Upd, 9–11 Refr, 12 Imp, 13–15 Gen, and 16 Altro.
        // Index 17 is tested first; otherwise it would fall through to Altro.
        if (i <= 4 || i == 17) immagine = QStringLiteral("New");
        else if (i <= 8) immagine = QStringLiteral("Upd");
        else if (i <= 11) immagine = QStringLiteral("Refr");
        else if (i == 12) immagine = QStringLiteral("Imp");
        else if (i <= 15) immagine = QStringLiteral("Gen");
        // The key comes from the shared table, and the text from the table of the window's rule.
        out.append({EmRom_ChiaveIntervento(i), m_norma == 2 ? EmRom_Intervento(i) : EmRom_Intervento10(i), immagine});
    }
    return out;
}

// The intervention number stored in NL_Appl is turned back into its key.
QString frmS60NL_EmRom::InterventoMemorizzato() const { return EmRom_ChiaveIntervento(m_dati.NL_Appl); }

int frmS60NL_EmRom::IndiceIntervento(const QString& chiave) const { return EmRom_IndiceIntervento(chiave); }

void frmS60NL_EmRom::Applicabilita(const QString& tipo, QString& mostrate, QString& spuntate) const {
    const ApplicabilitaEmRom a = EmRom_ApplicNorma(tipo, m_dati);
    mostrate = a.mostrate;
    spuntate = a.richieste;
}

QString frmS60NL_EmRom::Note(const QString& tipo) const {
    const TabellaStringhe& t = m_app.Stringhe;
    // A string number missing from the table gives empty text.
    return NoteEmilia(m_norma, tipo, [&t](int n) { return t.testo(n).value_or(QString()); });
}

void frmS60NL_EmRom::ApriDettaglio(int riga) {
    const QString chiave = EmRom_ChiaveDettaglio(m_norma, riga, m_acsEdificio);
    // Rows without a detail key open nothing.
    if (chiave.isEmpty()) return;
    const QString guida = m_app.PathHelp + QStringLiteral("BV480.chm");
    QString ancora;
    // Help anchors: rows 1–5 use one section; row 19, and row 20 under the 2008 rule only, use
    // another; every other row uses none.
    if (riga <= 5) ancora = QStringLiteral("#PAR411");
    else if (riga == 19 || (riga == 20 && m_norma == 2)) ancora = QStringLiteral("#PAR412");
    const bool storico = chkStorico->isChecked();
    if (EmRom_RigaElenco(m_norma, riga, m_acsEdificio)) {
        frmV60NL_List v(m_dati, Lavoro(), guida, this);
        db::Database* lavoro = Lavoro();
        // The historic state is captured when the list opens. A checked box passes the rule
        // negated to ElementiEmilia (for example, 2 becomes -2); without a job the list is empty.
        v.Elementi = [this, lavoro, storico](const QString& tipo, int normaL) {
            return lavoro ? ElementiEmilia(tipo, storico ? -normaL : normaL, m_dati, *lavoro, &m_app.Config, Calcolato()) : ElencoVerifica{};
        };
        v.SetValue(chiave, m_dati.NormaL, lblTitle->text(), ancora, true);
    } else {
        frmV60NL_Dett v(m_dati, Lavoro(), guida, this);
        // Only rows 5 and 21 open the detail in its historic-centre form.
        v.SetValue(chiave, m_dati.NormaL, lblTitle->text(), (riga == 5 || riga == 21) && storico, ancora);
    }
}

unsigned frmS60NL_EmRom::SceltaPropria(SceltaRegionale& s) const {
    // The use chosen in the list of the 2008 rule; none (0) when the list is not offered.
    s.NL_Uso = 0;
    if (m_norma == 2 && !cboNL_Uso->isHidden() && cboNL_Uso->currentIndex() >= 0)
        s.NL_Uso = static_cast<int>(cboNL_Uso->currentData().toLongLong());
    s.Storico = chkStorico->isChecked();
    // The mask tells the caller which choices this window has filled in s.
    return SceltaUso | SceltaStorico;
}

} // namespace bv
