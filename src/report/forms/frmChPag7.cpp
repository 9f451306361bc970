/*
 * Shows report page 7: the calculation results of one zone, or of the building when the plant is
 * centralised, as read-only figures with a verdict box for each check. It also holds editable
 * photovoltaic, other-equipment and fan sections. MostraAltro fills the zone chooser and calls
 * ShowZona, which computes the zone's results into m_ris, clears and refills every result field,
 * then calls abilita. abilita enables each check from m_ris.abilitate and paints the verdicts
 * through VerSemaforo. The calculation method is stored elsewhere: ScriviAltro saves it to the
 * building's Rendimenti row, and DopoSalvataggio copies it into the session data.
 */
#include "report/forms/frmChPag7.h"

#include "platform/num/Figure.h"
#include "platform/num/Formato.h"
#include "platform/campi/ubvText.h"
#include "platform/ui/Ui.h"
#include "report/forms/SemaforoVerifica.h"
#include "report/relazione/ElenchiRelazione.h"
#include "report/relazione/RigaRelazione.h"
#include "report/forms/ListaRT.h"
#include "report/forms/frmSRTItem.h"
#include "shell/clsBvMain.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

namespace bv {

frmChPag7::frmChPag7(SessioneRelazione& sessione, QWidget* padre)
    : PaginaDati(sessione, QStringLiteral("Pagina 7 - Risultati"), padre) {
    using namespace CampiPagina7;
    // The zone.
    auto* riga = new QHBoxLayout();
    lblZona = new QLabel(QStringLiteral("Zona"), this);
    cboZona = new QComboBox(this);
    cboZona->setObjectName(QStringLiteral("cboZona"));
    lblDescrZona = new QLabel(this);
    riga->addWidget(lblZona);
    riga->addWidget(cboZona);
    riga->addWidget(lblDescrZona, 1);
    Colonna()->addLayout(riga);
    // activated fires only on a user choice, not on the setCurrentIndex inside ShowZona, so
    // showing a zone does not call ShowZona again.
    connect(cboZona, &QComboBox::activated, this, [this](int i) {
        ShowZona(cboZona->itemData(i).toLongLong());
    });

    QFormLayout* a = Gruppo(QStringLiteral("a) Involucro edilizio"));
    risultato(a, Categoria, QStringLiteral("Categoria DPR 412"));
    // Rows 0 to 3 of m_sem, lblMotivo and lblRiga are these envelope checks; the later checks use
    // the Riga… indices of CampiPagina7.
    static const char* const righe[4] = {"Verifica trasmittanza strutture opache", "Verifica trasmittanza componenti finestrati",
                                         "Verifica igrometrica", "Verifica massa e trasmittanza periodica"};
    for (int i = 0; i < 4; ++i) {
        lblRiga[i] = new QLabel(QString::fromUtf8(righe[i]), a->parentWidget());
        m_sem[i] = new QLineEdit(a->parentWidget());
        m_sem[i]->setReadOnly(true);
        a->addRow(lblRiga[i], m_sem[i]);
        // The reason label gets a row of its own under its box.
        a->addRow(QString(), motivo(i, a));
    }

    QFormLayout* b = Gruppo(QStringLiteral("b) Valori dei rendimenti medi stagionali di progetto"));
    risultato(b, RendRegolazione, QStringLiteral("Rendimento di regolazione"), QStringLiteral("%"));
    risultato(b, RendDistribuzione, QStringLiteral("Rendimento di distribuzione"), QStringLiteral("%"));
    risultato(b, RendEmissione, QStringLiteral("Rendimento di emissione"), QStringLiteral("%"));
    risultato(b, RendProduzione, QStringLiteral("Rendimento di produzione"), QStringLiteral("%"));
    risultato(b, RendGlobale, QStringLiteral("Rendimento globale medio stagionale"), QStringLiteral("%"));
    // Each framed check gets its own group box at fraVer[indice], so abilita can enable, or hide,
    // its value, limit and verdict together.
    const auto frame = [&](int indice, QFormLayout* dentro) {
        fraVer[indice] = new QGroupBox(dentro->parentWidget());
        dentro->addRow(fraVer[indice]);
        return new QFormLayout(fraVer[indice]);
    };
    QFormLayout* f6 = frame(RigaRendGlobale, b);
    risultato(f6, RendGlobaleLimite, QStringLiteral("Rendimento globale medio stagionale limite"), QStringLiteral("%"));
    // Verdict boxes are not put in m_campi, so ShowZona's clearing loop leaves them alone and only
    // MostraSemaforo writes them.
    m_sem[RigaRendGlobale] = new QLineEdit(fraVer[RigaRendGlobale]);
    f6->addRow(QStringLiteral("Verifica"), m_sem[RigaRendGlobale]);
    f6->addRow(QString(), motivo(RigaRendGlobale, f6));
    QFormLayout* f5 = frame(RigaRendUtile, b);
    // The "?" is a placeholder. ShowZona replaces it with m_ris.percentualeUtile and resets it for
    // each zone.
    lblUtile = new QLabel(QStringLiteral("Rendimento termico utile, ?% Pn"), fraVer[RigaRendUtile]);
    lblUtileMinimo = new QLabel(QStringLiteral("Rendimento termico utile minimo, ?% Pn"), fraVer[RigaRendUtile]);
    // These two fields are made by hand but still inserted in m_campi, so txtForm finds them and
    // ShowZona clears them.
    m_campi.insert(RendUtile, new QLineEdit(fraVer[RigaRendUtile]));
    m_campi.insert(RendUtileMinimo, new QLineEdit(fraVer[RigaRendUtile]));
    f5->addRow(lblUtile, m_campi.value(RendUtile));
    f5->addRow(lblUtileMinimo, m_campi.value(RendUtileMinimo));
    m_sem[RigaRendUtile] = new QLineEdit(fraVer[RigaRendUtile]);
    f5->addRow(QStringLiteral("Verifica"), m_sem[RigaRendUtile]);
    f5->addRow(QString(), motivo(RigaRendUtile, f5));

    QFormLayout* c = Gruppo(QStringLiteral("c) Fabbisogno di energia primaria per la climatizzazione invernale"));
    // The method is the building plant row's, not the report's: bound by hand.
    txtMetodo = new campi::ubvText(c->parentWidget());
    txtMetodo->setObjectName(QStringLiteral("txtForm2"));
    txtMetodo->setControltype(campi::ubvText::Testo);
    txtMetodo->setMaxlength(50);
    c->addRow(QStringLiteral("Metodo di calcolo"), txtMetodo);
    connect(txtMetodo, &campi::ubvText::Cambiato, this, [this] { Cambiato(); });
    risultato(c, EPProgetto, QStringLiteral("Valore di progetto"));
    // Filled by ShowZona with a per-m² or per-m³ unit, depending on the zone's results.
    lblUnitaEP = new QLabel(c->parentWidget());
    c->addRow(QString(), lblUnitaEP);
    QFormLayout* f4 = frame(RigaEP, c);
    risultato(f4, LimiteEP, QStringLiteral("Valore limite"));
    lblUnitaLimite = new QLabel(fraVer[RigaEP]);
    f4->addRow(QString(), lblUnitaLimite);
    m_sem[RigaEP] = new QLineEdit(fraVer[RigaEP]);
    f4->addRow(QStringLiteral("Verifica"), m_sem[RigaEP]);
    f4->addRow(QString(), motivo(RigaEP, f4));

    QFormLayout* d = Gruppo(QStringLiteral("d) Indice di prestazione normalizzato per la climatizzazione invernale"));
    risultato(d, IndiceNormalizzato, QStringLiteral("Valore di progetto"), QStringLiteral("kJ/m³GG"));
    // Every entry of m_sem must exist by now, since each one is dereferenced here. This one pass
    // makes all the boxes read-only and turns on background filling.
    for (QLineEdit* s : m_sem) {
        s->setReadOnly(true);
        s->setAutoFillBackground(true);
    }
    // This also covers the two useful-efficiency fields built by hand.
    for (QLineEdit* e : std::as_const(m_campi)) e->setReadOnly(true);

    QFormLayout* fv = Gruppo(QStringLiteral("5.2 Impianti fotovoltaici"));
    Testo(fv, QStringLiteral("Eb_FotoSchemi"), QStringLiteral("Schemi funzionali"));
    Numero(fv, QStringLiteral("Eb_FotoPerc"), QStringLiteral("Percentuale di copertura del fabbisogno annuo (%)"),
           QStringLiteral("0"));
    Memo(fv, QStringLiteral("Eb_FotoDesc"), QStringLiteral("Descrizione e caratteristiche tecniche"));
    QFormLayout* al = Gruppo(QStringLiteral("5.3 Altri impianti (apparecchiature e sistemi di rilevante importanza funzionale)"));
    Memo(al, QStringLiteral("E11_Altre_apparecchiature"), QStringLiteral("Altre apparecchiature"));
    lvwVentilatori = new ListaRT(sessione, QStringLiteral("RT_Ventilatori"), QStringLiteral("ID"), QStringLiteral("PompeVent"),
                                 al->parentWidget());
    // Adds a column title for G_Punto_Lavoro to the fan list's titles.
    lvwVentilatori->Titoli.insert(QStringLiteral("G_Punto_Lavoro"), QStringLiteral("G (m³/h)"));
    al->addRow(QStringLiteral("Ventilatori"), lvwVentilatori);
    lvwVentilatori->Editore = [this](QWidget* p) -> ItemEditor* {
        return new frmSRTItem(Sessione().App, QStringLiteral("RT_Ventilatori"), lvwVentilatori->lista, p);
    };
    Colonna()->addStretch(1);
    ShowItem();
}

QLineEdit* frmChPag7::risultato(QFormLayout* f, int indice, const QString& etichetta, const QString& unita) {
    auto* e = new QLineEdit(f->parentWidget());
    // The object name is txtForm<indice>, the same index under which txtForm finds the field in
    // m_campi.
    e->setObjectName(QStringLiteral("txtForm%1").arg(indice));
    e->setReadOnly(true);
    // With a unit, the caption reads for example "Rendimento di regolazione (%)".
    f->addRow(unita.isEmpty() ? etichetta : etichetta + QStringLiteral(" (") + unita + QStringLiteral(")"), e);
    m_campi.insert(indice, e);
    return e;
}

QLabel* frmChPag7::motivo(int indice, QFormLayout* f) {
    lblMotivo[indice] = new QLabel(f->parentWidget());
    lblMotivo[indice]->setObjectName(QStringLiteral("lblMotivo%1").arg(indice));
    lblMotivo[indice]->setWordWrap(true);
    lblMotivo[indice]->hide();
    return lblMotivo[indice];
}

// value() gives nullptr for an index that has no field.
QLineEdit* frmChPag7::txtForm(int indice) const { return m_campi.value(indice); }

void frmChPag7::MostraAltro(const RigaRelazione&) {
    lvwVentilatori->Riempi();
    const DatiRelTec& d = Sessione().Dati;
    txtMetodo->SetText(d.Metodologia_Uni);
    // Stays 0 for a centralised plant, and for a job whose zone list is empty.
    long zona = 0;
    // Cleared first so that the zones of a previously shown job do not remain.
    cboZona->clear();
    if (d.ImpiantoCentralizzato) {
        lblZona->setText(QStringLiteral("Edificio"));
        lblDescrZona->setText(d.EDIFICIO_DESCR);
        cboZona->hide();
    } else {
        lblZona->setText(QStringLiteral("Zona"));
        cboZona->show();
        // Each item's data is the zone id. Its text "<numero> - <descrizione>" is split again in
        // ShowZona to show the description.
        if (db::Database* lavoro = Sessione().Lavoro())
            for (const ZonaRelazione& z : ZoneRelazione(*lavoro))
                cboZona->addItem(z.numero + QStringLiteral(" - ") + z.descrizione, static_cast<qlonglong>(z.id));
        // The first listed zone is the one shown first.
        if (cboZona->count() > 0) zona = cboZona->itemData(0).toLongLong();
    }
    ShowZona(zona);
}

void frmChPag7::ShowZona(long idZona) {
    using namespace CampiPagina7;
    m_zona = idZona;
    // With a centralised plant the chooser is hidden, and the building description set by
    // MostraAltro stays.
    if (!Sessione().Dati.ImpiantoCentralizzato) {
        // An id that is not listed, such as 0 when there are no zones, leaves the chooser and the
        // description as they were.
        const int i = cboZona->findData(QVariant::fromValue<qlonglong>(idZona));
        if (i >= 0) {
            cboZona->setCurrentIndex(i);
            // Everything after the first " - " is the description, so "3 - Uffici" shows "Uffici".
            lblDescrZona->setText(cboZona->itemText(i).section(QStringLiteral(" - "), 1));
        }
    }
    db::Database* lavoro = Sessione().Lavoro();
    std::optional<risultati::LavoroCalcolato> letto;
    // Without an open job, m_ris is a default-constructed RisultatiZona.
    m_ris = lavoro ? CalcolaRisultatiZona(Sessione().Dati, *lavoro, idZona, Sessione().ArchivioComponenti, Sessione().Risultati(letto))
                   : RisultatiZona();
    // Every result is shown again from nothing: a zone without results shows none.
    for (auto it = m_campi.begin(); it != m_campi.end(); ++it) it.value()->clear();
    // The captions are reset to "?" so that a zone without percentualeUtile does not keep the
    // previous zone's percentage.
    lblUtile->setText(QStringLiteral("Rendimento termico utile, ?% Pn"));
    lblUtileMinimo->setText(QStringLiteral("Rendimento termico utile minimo, ?% Pn"));
    if (!m_ris.trovata) {
        // Without results, the message goes into the first result field.
        txtForm(RendRegolazione)->setText(QStringLiteral("Risultati di calcolo non disponibili"));
        // With every abilitate false, abilita clears the limits and VerSemaforo leaves every box
        // empty.
        m_ris.abilitate.fill(false);
        abilita();
        return;
    }
    txtForm(RendRegolazione)->setText(FormattaFigura(Figura::Rendimento, m_ris.etaRegolazione));
    txtForm(RendDistribuzione)->setText(FormattaFigura(Figura::Rendimento, m_ris.etaDistribuzione));
    txtForm(RendEmissione)->setText(FormattaFigura(Figura::Rendimento, m_ris.etaEmissione));
    txtForm(RendProduzione)->setText(FormattaFigura(Figura::Rendimento, m_ris.etaProduzione));
    // Each value beside its limit with the digits that tell them apart: the verdict reads from them.
    const auto affiancati = [this](int valore, int limite, Figura f, const std::optional<double>& v,
                                   const std::optional<double>& l) { MostraAffiancati(txtForm(valore), txtForm(limite), f, v, l); };
    affiancati(RendGlobale, RendGlobaleLimite, Figura::Rendimento, m_ris.etaGlobale, m_ris.etaGlobaleLimite);
    affiancati(EPProgetto, LimiteEP, Figura::Indice, m_ris.epProgetto, m_ris.epLimite);
    // The useful-efficiency pair is shown only when a percentage of Pn is given; otherwise its
    // fields stay cleared. With "30", the caption reads "Rendimento termico utile, 30% Pn".
    if (!m_ris.percentualeUtile.isEmpty()) {
        affiancati(RendUtile, RendUtileMinimo, Figura::Rendimento, m_ris.etaUtile, m_ris.etaUtileMinimo);
        lblUtile->setText(lblUtile->text().replace(QLatin1Char('?'), m_ris.percentualeUtile));
        lblUtileMinimo->setText(lblUtileMinimo->text().replace(QLatin1Char('?'), m_ris.percentualeUtile));
    }
    txtForm(Categoria)->setText(m_ris.categoria);
    // perVolume picks m³ over m², giving "kWh/m³anno" or "kWh/m²anno"; the value and the limit
    // share this unit.
    const QString unita = QStringLiteral("kWh/m") + (m_ris.perVolume ? QStringLiteral("³") : QStringLiteral("²")) +
                          QStringLiteral("anno");
    lblUnitaEP->setText(unita);
    lblUnitaLimite->setText(unita);
    txtForm(IndiceNormalizzato)->setText(FormattaFigura(Figura::Indice, m_ris.indiceNormalizzato));
    abilita();
}

void frmChPag7::abilita() {
    using namespace CampiPagina7;
    // The first four checks are plain rows: the label and the box are enabled together.
    for (int i = 0; i < 4; ++i) {
        lblRiga[i]->setEnabled(m_ris.abilitate[i]);
        m_sem[i]->setEnabled(m_ris.abilitate[i]);
    }
    fraVer[RigaEP]->setEnabled(m_ris.abilitate[RigaEP]);
    // A check that is not asked also loses its limit, so no stale limit is left beside a value.
    if (!m_ris.abilitate[RigaEP]) txtForm(LimiteEP)->clear();
    fraVer[RigaRendUtile]->setEnabled(m_ris.abilitate[RigaRendUtile]);
    // The useful-efficiency frame is hidden altogether, not only disabled.
    fraVer[RigaRendUtile]->setVisible(m_ris.abilitate[RigaRendUtile]);
    if (!m_ris.abilitate[RigaRendUtile]) txtForm(RendUtileMinimo)->clear();
    fraVer[RigaRendGlobale]->setEnabled(m_ris.abilitate[RigaRendGlobale]);
    if (!m_ris.abilitate[RigaRendGlobale]) txtForm(RendGlobaleLimite)->clear();
    // The verdicts are painted after the frames' states are set, because VerSemaforo reads whether
    // each box is enabled.
    for (int i = 0; i < 7; ++i) VerSemaforo(m_ris.esiti[i], i);
}

void frmChPag7::VerSemaforo(Esito esito, int indice) {
    // A verdict shows only when its box is enabled up to the page and its check is asked.
    // isEnabledTo counts a disabled frame as well as the box itself.
    MostraSemaforo(m_sem[indice], lblMotivo[indice], m_sem[indice]->isEnabledTo(this) && m_ris.abilitate[indice], esito, m_ris.motivi[static_cast<size_t>(indice)]);
}

bool frmChPag7::ScriviAltro(db::Database& lavoro) {
    // The calculation method is the building's: its plant row (zone 0).
    RigaRelazione edificio(QStringLiteral("Rendimenti"), QStringLiteral("ID_ZONA"), 0);
    edificio.ImpostaTesto(QStringLiteral("Metodologia_Uni"), txtMetodo->Text());
    const QString errore = SalvaRiga(lavoro, edificio);
    if (errore.isEmpty()) return true;
    // SalvaRiga's error text follows a fixed heading, and false tells the caller that the write
    // failed.
    ui::Messaggio(QStringLiteral("Errore scrittura dati Rendimenti.\r\n") + errore, QLatin1Char('x'));
    return false;
}

// Keeps the session's copy, which MostraAltro shows, in step with the text just saved.
void frmChPag7::DopoSalvataggio() { Sessione().Dati.Metodologia_Uni = txtMetodo->Text(); }

} // namespace bv
