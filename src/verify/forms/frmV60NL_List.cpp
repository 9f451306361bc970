/*
 * Builds a read-only seven-column table listing the elements behind one regional check row.
 * SetValue takes the elements from the Elementi hook when set, else from ElementiVerifica when a
 * job database exists, else an empty list. The list's family picks the headings, hidden columns
 * and number format. Each element becomes a row with code, type, description, coloured verdict,
 * limit beside value and a third column of unit or number. AdattaColonne then widens columns and
 * window to fit, and the dialog runs modally if asked.
 */
#include "verify/forms/frmV60NL_List.h"

#include "verify/forms/Twip.h"
#include "platform/ui/forms/TastoGuida.h"
#include "platform/num/Figure.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "verify/DettaglioVerifica.h"
#include "verify/RegoleLombardia.h"
#include "verify/ValoriVerifica.h"

#include <QHBoxLayout>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace bv {

frmV60NL_List::frmV60NL_List(const DatiVerifica& dati, db::Database* lavoro, const QString& fileGuida, QWidget* parent)
    : QDialog(parent), m_dati(dati), m_lavoro(lavoro), m_fileGuida(fileGuida) {
    setWindowTitle(QStringLiteral("... Dettaglio ... Elenco"));
    auto* l = new QVBoxLayout(this);
    lblTitle = new QLabel(this);
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSize(12);
    lblTitle->setFont(f);
    lblCaption = new QLabel(this);
    f.setPointSize(lblCaption->font().pointSize());
    lblCaption->setFont(f);
    grdDett = new QTableWidget(0, 7, this);
    grdDett->setObjectName(QStringLiteral("grdDett"));
    grdDett->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDett->verticalHeader()->hide();
    grdDett->setHorizontalHeaderLabels({QStringLiteral("Cod."), QStringLiteral("Tipo"), QStringLiteral("Descrizione"),
                                        QStringLiteral("Verifica"), QStringLiteral("Ammissibile  [W/m²K]"),
                                        QStringLiteral("Valore calcolato"), QStringLiteral("U struttura  [W/m²K]")});
    // Widths in twips, turned into pixels by Px; they are also each column's minimum in
    // AdattaColonne.
    const int larghezze[] = {900, 900, 4500, 1200, 1200, 1200, 1200};
    for (int c = 0; c < 7; ++c) grdDett->setColumnWidth(c, Px(larghezze[c]));
    auto* pulsanti = new QHBoxLayout;
    cmdAnnulla = new QPushButton(QStringLiteral("&Chiudi"), this);
    cmdAnnulla->setDefault(true);
    cmdHelp = new QPushButton(QStringLiteral("?"), this);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdAnnulla);
    pulsanti->addWidget(cmdHelp);
    l->addWidget(lblTitle);
    l->addWidget(lblCaption);
    l->addWidget(grdDett, 1);
    l->addLayout(pulsanti);
    // Starting width is the sum of the column widths, 900 + 900 + 4500 + 4 × 1200 = 11100 twips,
    // plus 40 pixels.
    resize(Px(11100) + 40, 420);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmV60NL_List::Guida);
}

void frmV60NL_List::SetValue(const QString& tipo, int normaL, const QString& titolo, const QString& ancora, bool mostra) {
    m_ancora = ancora;
    m_norma = QString::number(normaL);
    lblTitle->setText(titolo);
    // The hook wins over ElementiVerifica; without either, the list is empty.
    const ElencoVerifica e = Elementi ? Elementi(tipo, normaL)
                             : m_lavoro ? ElementiVerifica(tipo, normaL, m_dati, *m_lavoro) : ElencoVerifica{};
    const auto intestazione = [this](int c, const QString& testo) { grdDett->horizontalHeaderItem(c)->setText(testo); };
    // A previous call on the same dialog may have hidden these columns, so each call shows them
    // again first.
    grdDett->setColumnHidden(ColonneElenco::Limite, false);
    grdDett->setColumnHidden(ColonneElenco::Calcolo, false);
    grdDett->setColumnHidden(ColonneElenco::Altro, false);
    // Three decimals by default; Massa uses whole numbers, Indici the index format.
    QString formato = QStringLiteral("0.000");
    switch (e.famiglia) {
    case FamigliaElenco::Trasparenti:
        intestazione(ColonneElenco::Calcolo, QStringLiteral("Calcolata  [W/m²K]"));
        grdDett->setColumnHidden(ColonneElenco::Altro, true);
        break;
    case FamigliaElenco::Opache: intestazione(ColonneElenco::Calcolo, QStringLiteral("U media  [W/m²K]")); break;
    case FamigliaElenco::Igrometrica:
        for (int c : {ColonneElenco::Limite, ColonneElenco::Calcolo, ColonneElenco::Altro}) grdDett->setColumnHidden(c, true);
        break;
    case FamigliaElenco::Massa:
        formato = QStringLiteral("0");
        intestazione(ColonneElenco::Limite, QStringLiteral("Ammissibile"));
        intestazione(ColonneElenco::Calcolo, QStringLiteral("Calcolata"));
        // abs makes a negative rule act like its positive one: rules 4 and 6 (or -4 and -6) show
        // the unit column, others hide it.
        if (std::abs(normaL) == 4 || std::abs(normaL) == 6) intestazione(ColonneElenco::Altro, QStringLiteral("u.m."));
        else grdDett->setColumnHidden(ColonneElenco::Altro, true);
        break;
    case FamigliaElenco::Indici:
        // Energy indices: each with its limit in its own unit, as every document prints an index.
        formato = FormatoFigura(Figura::Indice);
        intestazione(ColonneElenco::Limite, QStringLiteral("Ammissibile"));
        intestazione(ColonneElenco::Calcolo, QStringLiteral("Calcolato"));
        intestazione(ColonneElenco::Altro, QStringLiteral("u.m."));
        break;
    case FamigliaElenco::Nessuna: break;
    }
    grdDett->setRowCount(0);
    for (const ElementoVerifica& r : e.righe) {
        const int i = grdDett->rowCount();
        grdDett->insertRow(i);
        // Periodic rows keep three decimals whatever the family's format.
        const QString fmt = r.periodica ? QStringLiteral("0.000") : formato;
        const auto numero = [&](const QString& testo) {
            auto* item = new QTableWidgetItem(testo);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return item;
        };
        // The value beside its limit with the digits that tell them apart: the verdict reads
        // from them.
        const FigureAffiancate testi = FormattaAffiancate(r.calcolato, r.limite, fmt);
        grdDett->setItem(i, ColonneElenco::Codice, new QTableWidgetItem(r.codice));
        grdDett->setItem(i, ColonneElenco::Tipo, new QTableWidgetItem(r.tipo));
        grdDett->setItem(i, ColonneElenco::Descr, new QTableWidgetItem(r.descr));
        // The verdict cell is coloured unless its colour means the window background.
        auto* verif = new QTableWidgetItem(TestoEsito(r.esito));
        const ColoreEsito c = ColoreDiEsito(r.esito);
        if (!c.sfondoFinestra) verif->setBackground(QColor(c.rosso, c.verde, c.blu));
        grdDett->setItem(i, ColonneElenco::Verif, verif);
        grdDett->setItem(i, ColonneElenco::Limite, numero(testi.limite));
        grdDett->setItem(i, ColonneElenco::Calcolo, numero(testi.valore));
        // Massa and Indici put the unit text here; other families put r.altro as a number with
        // three decimals.
        grdDett->setItem(i, ColonneElenco::Altro,
                         e.famiglia == FamigliaElenco::Massa || e.famiglia == FamigliaElenco::Indici
                             ? new QTableWidgetItem(r.unita)
                             : numero(valori::Testo(r.altro, QStringLiteral("0.000"))));
    }
    AdattaColonne();
    // Without a title from the list the window keeps its current one; the caption repeats it
    // either way.
    if (!e.titolo.isEmpty()) setWindowTitle(e.titolo);
    lblCaption->setText(windowTitle());
    if (mostra) exec();
}

void frmV60NL_List::AdattaColonne() {
    // Every column at least as wide as its heading and its cells, the description's kept at its
    // width; the window widened to show them all, within its screen.
    int totale = 0;
    for (int c = 0; c < grdDett->columnCount(); ++c) {
        if (grdDett->isColumnHidden(c)) continue;
        const int prima = grdDett->columnWidth(c);
        grdDett->resizeColumnToContents(c);
        // resizeColumnToContents can shrink a column, so a narrower result is set back to the
        // earlier width; hidden columns add nothing to the total.
        if (grdDett->columnWidth(c) < prima) grdDett->setColumnWidth(c, prima);
        totale += grdDett->columnWidth(c);
    }
    // Room for the frame on both sides and the vertical scroll bar.
    const int cornice = grdDett->frameWidth() * 2 + grdDett->verticalScrollBar()->sizeHint().width();
    const int margini = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    int larghezza = totale + cornice + margini;
    // Capped at the screen's usable width; the window only grows here, never shrinks.
    if (const QScreen* schermo = screen()) larghezza = std::min(larghezza, schermo->availableGeometry().width());
    if (larghezza > width()) resize(larghezza, height());
}

void frmV60NL_List::Guida() {
    const QString argomento = ArgomentoGuidaRegionale(m_norma);
    // An empty topic opens nothing; otherwise the anchor is appended to the topic.
    if (!argomento.isEmpty()) ui::ApriGuida(m_fileGuida, argomento + m_ancora);
}

void frmV60NL_List::keyPressEvent(QKeyEvent* evento) {
    // A key the help handler takes stops here; the rest go to QDialog.
    if (ui::TastoGuida(evento, [this] { Guida(); })) return;
    QDialog::keyPressEvent(evento);
}

} // namespace bv
