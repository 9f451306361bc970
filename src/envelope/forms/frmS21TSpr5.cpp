#include "envelope/forms/frmS21TSpr5.h"

#include "envelope/ListeStruttura.h"
#include "platform/db/Database.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bv {

frmS21TSpr5::frmS21TSpr5(db::Database* configurazione, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmS21TSpr5"));
    setWindowTitle(QStringLiteral("Coefficiente di correzione b secondo UNI/TS 11300-1 - prospetto 5"));
    Tag = QStringLiteral("x");
    auto* layout = new QVBoxLayout(this);
    lvwForm = new QTreeWidget(this);
    lvwForm->setColumnCount(2);
    lvwForm->setHeaderLabels({QStringLiteral("b"), QStringLiteral("Ambiente confinante")});
    lvwForm->setRootIsDecorated(false);
    lvwForm->setWordWrap(true);
    lvwForm->header()->setStretchLastSection(true);
    layout->addWidget(lvwForm);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    layout->addLayout(pulsanti);
    resize(640, 360);

    if (configurazione && configurazione->Aperto()) {
        for (const FattoreB& f : LeggiFattoriB(*configurazione)) {
            auto* elemento = new QTreeWidgetItem(lvwForm);
            elemento->setText(0, f.Codice);
            elemento->setText(1, f.Descrizione);
            elemento->setToolTip(1, elemento->text(1));
        }
    }
    lvwForm->resizeColumnToContents(0);
    connect(cmdOK, &QPushButton::clicked, this, &frmS21TSpr5::Conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmS21TSpr5::Annulla);
    connect(lvwForm, &QTreeWidget::itemDoubleClicked, this, [this] { Conferma(); });
}

QString frmS21TSpr5::TestoSelezionato() const {
    const QTreeWidgetItem* e = lvwForm->currentItem();
    return e && e->isSelected() ? e->text(0) : QString();
}

bool frmS21TSpr5::SelezionaFattore(const QString& fattore) {
    for (int i = 0; i < lvwForm->topLevelItemCount(); ++i) {
        QTreeWidgetItem* e = lvwForm->topLevelItem(i);
        if (e->text(0) == fattore) {
            lvwForm->setCurrentItem(e);
            e->setSelected(true);
            return true;
        }
    }
    return false;
}

void frmS21TSpr5::Conferma() {
    Tag = QStringLiteral("v");
    accept();
}

void frmS21TSpr5::Annulla() { reject(); }

} // namespace bv
