/*
 * Builds the chooser of a group of the user's structure archive: a three-column list, a button
 * that opens the archive manager, and OK and Annulla. LoadPag fills the list through ArchLoad,
 * which filters a table of an archive copy, walks its records and hands them back column by
 * column. SelezionaGruppo preselects a group by the key each item keeps in its user data, and
 * Conferma turns the key of the selected item back into Pagina. Where is read by LoadPag, so it
 * has to be set before the list is loaded.
 */
#include "envelope/forms/frmS21ArcSave.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/BvArch20.h"
#include "shell/modBvMain.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bv {

frmS21ArcSave::frmS21ArcSave(archivi::ArchivioComponenti& archivi, QWidget* parent)
    : QDialog(parent), m_archivi(archivi) {
    setObjectName(QStringLiteral("frmS21ArcSave"));
    setWindowTitle(QStringLiteral("Selezione Gruppo Archivio Utente"));
    // The tag stays "x" unless Conferma runs, so a caller can tell OK from Annulla or a plain
    // close.
    Tag = QStringLiteral("x");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selezionare il gruppo in cui salvare la struttura"), this));
    lvwForm = new QTreeWidget(this);
    lvwForm->setColumnCount(3);
    lvwForm->setHeaderLabels({QStringLiteral("Pag"), QStringLiteral("Marca"), QStringLiteral("Descrizione")});
    lvwForm->setRootIsDecorated(false);
    lvwForm->header()->setStretchLastSection(true);
    layout->addWidget(lvwForm);
    auto* pulsanti = new QHBoxLayout;
    cmdGestione = new QPushButton(QStringLiteral("&Gestione archivio utente"), this);
    cmdGestione->setToolTip(QStringLiteral("Da utilizzare per inserire o modificare i dati dell'archivio utente"));
    pulsanti->addWidget(cmdGestione);
    pulsanti->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    layout->addLayout(pulsanti);
    resize(520, 320);
    connect(cmdOK, &QPushButton::clicked, this, &frmS21ArcSave::Conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmS21ArcSave::Annulla);
    connect(cmdGestione, &QPushButton::clicked, this, &frmS21ArcSave::GestioneArchivio);
    // A double click goes through the same path as OK, so Pagina is read from the current item
    // when it is selected.
    connect(lvwForm, &QTreeWidget::itemDoubleClicked, this, [this] { Conferma(); });
}

QList<QVariantList> frmS21ArcSave::ArchLoad(int archivio, int tabella, int utente, const QString& where,
                                            const QString& ordine, const QList<int>& colonne) {
    archivi::BvArch20& a = m_archivi.Archivi();
    QList<QVariantList> risultato;
    // A nonzero answer from FiltraTbl ends the load with an empty result, which LoadPag treats as
    // nothing to list.
    if (a.FiltraTbl(archivio, tabella, utente, where, ordine) != 0) return risultato;
    archivi::Tracciato tracciato;
    QVariantList valori;
    bool letto = false;
    // Moves to the first record, then steps by 1, and stops at the first nonzero answer from
    // MuoviRec.
    for (int r = a.MuoviRec(archivio, tabella, utente, archivi::PrimoRecord); r == 0;
         r = a.MuoviRec(archivio, tabella, utente, 1)) {
        // A record that cannot be read is skipped in every column alike, so the columns keep the
        // same length.
        if (a.LeggoRec(archivio, tabella, utente, 0, tracciato, valori) != 0) continue;
        // The columns are created only when a first record is read: with colonne {0, 1, 2} and 4
        // records read the result is 3 lists of 4 values each, and with no record read it is
        // empty.
        if (!letto) {
            for (int i = 0; i < colonne.size(); ++i) risultato.append(QVariantList());
            letto = true;
        }
        for (int i = 0; i < colonne.size(); ++i)
            risultato[i].append(archivi::ArchivioComponenti::CampoArchivio(valori, tracciato, colonne[i]));
    }
    return risultato;
}

void frmS21ArcSave::LoadPag() {
    lvwForm->clear();
    const QList<QVariantList> righe =
        ArchLoad(archivi::ArchivioStrutture, 0, 1, Where, QStringLiteral("@1@,@2@"), {0, 1, 2});
    // Fewer than three columns means no record was read or the filter failed, so the list stays
    // empty.
    if (righe.size() < 3) return;
    for (int r = 0; r < righe[0].size(); ++r) {
        auto* e = new QTreeWidgetItem(lvwForm);
        const QString gruppo = righe[0][r].toString();
        // Group 12 is keyed "a12"; SelezionaGruppo and Conferma rely on this same prefix.
        e->setData(0, Qt::UserRole, QStringLiteral("a") + gruppo);
        e->setText(0, gruppo);
        e->setText(1, righe[1][r].toString());
        e->setText(2, righe[2][r].toString());
    }
}

bool frmS21ArcSave::SelezionaGruppo(long gruppo) {
    for (int i = 0; i < lvwForm->topLevelItemCount(); ++i) {
        QTreeWidgetItem* e = lvwForm->topLevelItem(i);
        // Group 7 matches the item keyed "a7"; only the first match is selected.
        if (e->data(0, Qt::UserRole).toString() == QStringLiteral("a") + QString::number(gruppo)) {
            lvwForm->setCurrentItem(e);
            e->setSelected(true);
            return true;
        }
    }
    return false;
}

void frmS21ArcSave::Conferma() {
    Tag = QStringLiteral("v");
    const QTreeWidgetItem* e = lvwForm->currentItem();
    // mid(1) drops the "a" prefix ("a12" gives 12). With no selected item, Pagina keeps the value
    // it already had, although the tag still becomes "v".
    if (e && e->isSelected()) Pagina = static_cast<long>(ValNum(e->data(0, Qt::UserRole).toString().mid(1)));
    hide();
    accept();
}

void frmS21ArcSave::Annulla() {
    hide();
    reject();
}

void frmS21ArcSave::GestioneArchivio() {
    m_archivi.MostraArchivio(this, archivi::ArchivioStrutture, false);
    // The list is reloaded so that groups changed in the archive manager show up.
    LoadPag();
}

} // namespace bv
