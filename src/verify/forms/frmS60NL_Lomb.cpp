/*
 * Shows the Lombardia checks for the selected zone in the shared regional grid, with the 2007
 * title by default and the 2008 title when the job's rule code is 4. Besides the grid, it offers
 * the historic-centre box, which changes only row 13's limit. It also offers a button that saves
 * the zone, opens frmINLRend over the same zone list so CENED's results can be typed, and shows
 * the zone again once the editor closes. The other overrides supply the interventions, their
 * applicability and notes, the detail dialogs, and the choice saved with the job.
 */
#include "verify/forms/frmS60NL_Lomb.h"

#include "platform/controls/ListaPadreElenco.h"
#include "shell/clsBvMain.h"
#include "verify/Prescrizioni.h"
#include "verify/SceltaRegionale.h"
#include "verify/forms/GrigliaVerificheRegionali.h"
#include "verify/forms/frmINLRend.h"
#include "verify/forms/frmV60NL_Dett.h"
#include "verify/forms/frmV60NL_List.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace {
const QString Titolo1 = QStringLiteral("Verifiche secondo deliberazione Giunta Regionale 31 ottobre 2007, N. 8/5773");
const QString Titolo4 = QStringLiteral("Verifiche secondo deliberazione Giunta Regionale 22 dicembre 2008, N. 8/8745");
} // namespace

frmS60NL_Lomb::frmS60NL_Lomb(clsBvMain& app, QWidget* parent)
    : FinestraVerificheRegionali(app, RigheLombardia, QStringLiteral("F0"), QStringLiteral("REGIONE_LOMBARDIA.htm"), parent) {
    setWindowTitle(QStringLiteral("  Regione Lombardia"));
    lblTitle->setText(Titolo1);
    auto* riga = new QHBoxLayout;
    chkStorico = new QCheckBox(QStringLiteral("Edificio situato in centro storico"), this);
    riga->addWidget(chkStorico);
    riga->addStretch();
    picTip = new QLabel(QStringLiteral("(?)"), this);
    // Carriage returns separate the tooltip's paragraphs.
    const QChar cr(QLatin1Char('\r'));
    picTip->setToolTip(QStringLiteral("Attenzione!") + cr +
                       QStringLiteral("I risultati di BV410, conformi al metodo di calcolo nazionale (norme UNI/TS 11300),") +
                       QStringLiteral(" possono essere differenti da quelli ottenuti con il software CENED, che implementa il") +
                       QStringLiteral(" metodo di calcolo in vigore in Regione Lombardia;") + cr +
                       QStringLiteral("selezionare il pulsante MODIFICA RISULTATI") +
                       QStringLiteral(" per inserire manualmente i valori dei parametri soggetti a eventuali incongruenze.") +
                       cr + QStringLiteral(" I dati inseriti saranno riportati anche nella stampa della relazione tecnica."));
    riga->addWidget(picTip);
    cmdCened = new QPushButton(QStringLiteral("&Modifica risultati"), this);
    // Not auto-default, so focusing it does not make it the button that Enter presses.
    cmdCened->setAutoDefault(false);
    riga->addWidget(cmdCened);
    layoutProprio->addLayout(riga);
    lblNota = new QLabel(QStringLiteral("Per esportare XML per Cened utilizzare i pulsanti a pagina 11 della Relazione Tecnica"), this);
    layoutProprio->addWidget(lblNota);
    connect(chkStorico, &QCheckBox::clicked, this, &frmS60NL_Lomb::storico_Click);
    connect(cmdCened, &QPushButton::clicked, this, &frmS60NL_Lomb::ModificaRisultati);
}

QStringList frmS60NL_Lomb::TitoliRighe() const {
    QStringList t;
    for (int r = 1; r <= RigheLombardia; ++r) t << Lomb_TitoloVerifica(r);
    return t;
}

void frmS60NL_Lomb::OpenItem() {
    db::Database* lavoro = Lavoro();
    // The box takes the choice saved under key 0; without a job it is unchecked.
    chkStorico->setChecked(lavoro && CaricaSceltaRegionale(*lavoro, 0).Storico);
    const bool edificio = DatoLavoro(QStringLiteral("RENDIMENTI_PER")).toInt() == 0;
    const bool acs = lavoro && AcquaCaldaNelLavoro(*lavoro, edificio);
    chkStorico->setEnabled(acs);
    chkStorico->setVisible(acs);
    // Signs and units of the value rows.
    FinestraVerificheRegionali::OpenItem();
    // The rule code is checked after the base opening. Rule 4 gets its own title and drops any
    // historic choice: the box is unchecked and storico_Click redoes row 13's limit and marks the
    // change. The box is then hidden.
    if (m_dati.NormaL == 4) {
        lblTitle->setText(Titolo4);
        if (chkStorico->isChecked()) {
            chkStorico->setChecked(false);
            storico_Click();
        }
        chkStorico->hide();
    }
}

void frmS60NL_Lomb::CaricaZona(long idZona) {
    db::Database* lavoro = Lavoro();
    if (!lavoro) return;
    m_stato = Lomb_CaricaVerificheLavoro(idZona, *lavoro, m_dati, nullptr, Calcolato());
}

void frmS60NL_Lomb::RiempiGriglia() {
    // Same sign and strict-tag scheme as the Emilia-Romagna window. Rows without a value only get
    // their verdict flag, and their other cells are left as they are.
    const auto righe = Lomb_Righe(m_dati, m_stato, chkStorico->isChecked());
    for (const RigaLomb& r : righe) {
        if (r.valore) {
            grdVerif->ImpostaCella(QStringLiteral("Confr"), r.riga, {}, r.senso == Senso::MassimoStretto ||
                                                                           r.senso == Senso::Massimo
                                                                       ? QStringLiteral(">")
                                                                       : QStringLiteral("<"));
            grdVerif->ImpostaTag(QStringLiteral("Confr"), r.riga,
                                 r.senso == Senso::MassimoStretto || r.senso == Senso::MinimoStretto ? QVariant(QStringLiteral("stretto"))
                                                                                                     : QVariant());
            grdVerif->ImpostaCella(QStringLiteral("UM"), r.riga, {}, r.unita);
            ScriviValori(r.riga, r.calcolato, r.limite, r.formato);
        } else {
            ScriviFlag(r.riga, r.esito);
        }
    }
}

QList<FinestraVerificheRegionali::Intervento> frmS60NL_Lomb::Interventi() const {
    QList<Intervento> out;
    const int gen = m_dati.GEN_SCELTO;
    for (const char* codice : {"A1", "A2", "A3", "A4", "B1", "B2", "C1", "C2", "C3", "D0", "E1", "E2", "E3", "F0"}) {
        const QString k = QString::fromLatin1(codice);
        // A4 appears only under rule 4, E2 only with generator codes 1, 3 or 5, and E3 only with 1
        // or 5. For example, code 3 lists E2 but not E3.
        if (k == QLatin1String("A4") && m_dati.NormaL != 4) continue;
        if (k == QLatin1String("E2") && gen != 1 && gen != 3 && gen != 5) continue;
        if (k == QLatin1String("E3") && gen != 1 && gen != 5) continue;
        QString immagine = QStringLiteral("Altro");
        // The icon follows the code's letter; F0 falls to the default.
        switch (codice[0]) {
        case 'A': immagine = QStringLiteral("New"); break;
        case 'B': immagine = QStringLiteral("Modifica"); break;
        case 'C': immagine = QStringLiteral("Ricarica"); break;
        case 'D': immagine = QStringLiteral("Rendimenti"); break;
        case 'E': immagine = QStringLiteral("Componenti"); break;
        default: immagine = QStringLiteral("AltroLavoro"); break;
        }
        // The intervention's text is looked up through the code's index.
        out.append({k, Lomb_Intervento(Lomb_IndiceIntervento(k)), immagine});
    }
    return out;
}

// The stored intervention number is turned back into its code.
QString frmS60NL_Lomb::InterventoMemorizzato() const { return Lomb_CodiceIntervento(m_dati.NL_Appl); }

int frmS60NL_Lomb::IndiceIntervento(const QString& chiave) const { return Lomb_IndiceIntervento(chiave); }

void frmS60NL_Lomb::Applicabilita(const QString& tipo, QString& mostrate, QString& spuntate) const {
    const ApplicabilitaLomb a = Lomb_Applic(tipo, m_dati);
    mostrate = a.mostrate;
    spuntate = a.richieste;
}

QString frmS60NL_Lomb::Note(const QString& tipo) const {
    const TabellaStringhe& t = m_app.Stringhe;
    // Notes follow the job's rule code; string numbers missing from the table give empty text.
    return NoteLombardia(m_dati.NormaL, tipo, [&t](int n) { return t.testo(n).value_or(QString()); });
}

void frmS60NL_Lomb::ApriDettaglio(int riga) {
    const QString chiave = Lomb_ChiaveDettaglio(riga);
    if (chiave.isEmpty()) return;
    const QString guida = m_app.PathHelp + QStringLiteral("BV480.chm");
    // List rows open the element list; other rows open the detail, which takes its historic form
    // only for row 13.
    if (Lomb_RigaElenco(riga)) {
        frmV60NL_List v(m_dati, Lavoro(), guida, this);
        v.SetValue(chiave, m_dati.NormaL, lblTitle->text(), QString(), true);
    } else {
        frmV60NL_Dett v(m_dati, Lavoro(), guida, this);
        v.SetValue(chiave, m_dati.NormaL, lblTitle->text(), riga == 13 && chkStorico->isChecked(), QString());
    }
}

unsigned frmS60NL_Lomb::SceltaPropria(SceltaRegionale& s) const {
    s.Storico = chkStorico->isChecked();
    return SceltaStorico;
}

void frmS60NL_Lomb::storico_Click() {
    SetUpdated(true);
    // Only row 13's limit depends on the box. The new limit is written as both number and text,
    // and the row's verdict is recomputed.
    const double limite = Lomb_LimiteAcs(m_dati.NormaL, chkStorico->isChecked());
    grdVerif->ImpostaCella(QStringLiteral("Limite"), 13, limite, QString::number(limite));
    ValutaRiga(13);
}

void frmS60NL_Lomb::ModificaRisultati() {
    // The zone is saved first; if saving fails, the editor does not open.
    if (!SaveItem(IdZonaCorrente())) return;
    // The editor shares this window's zone list, so moving between zones in it follows the same
    // zones.
    frmINLRend editor(m_app, m_listaZone.get(), this);
    FormModal(&editor, this, OpModifica, 1);
    // The zone is shown again afterwards, so the results stored by the editor reach the grid.
    ShowItem();
}

// Esc acts as a click on Modifica risultati, so it saves the zone and opens the results editor.
void frmS60NL_Lomb::TastoEsc() { cmdCened->click(); }

} // namespace bv
