#include "calc/forms/FinestraModifiche.h"

#include "platform/ui/Ui.h"

#include <QBoxLayout>
#include <QPushButton>

namespace bv::calc {

FinestraModifiche::FinestraModifiche(db::Database& lavoro, const QString& oggetto, QWidget* genitore)
    : QDialog(genitore), m_db(lavoro), m_oggetto(oggetto) {}

void FinestraModifiche::AggiungiOkAnnulla(QBoxLayout* pulsanti) {
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    for (QPushButton* p : {cmdOK, cmdAnnulla}) {
        p->setAutoDefault(false);
        pulsanti->addWidget(p);
    }
    // Enter in a field confirms, as in every window of the programs.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &FinestraModifiche::accept);
    connect(cmdAnnulla, &QPushButton::clicked, this, &FinestraModifiche::reject);
}

void FinestraModifiche::accept() {
    if (!Salva()) return;
    QDialog::accept();
}

void FinestraModifiche::reject() {
    if (m_modificato && ui::Domanda(QStringLiteral("Le modifiche ") + m_oggetto + QStringLiteral(" non sono state salvate.\r\nUscire senza salvare ?"),
                                    ui::Pulsanti::SiNoPredefinitoNo, QLatin1Char('?')) != ui::Si)
        return;
    QDialog::reject();
}

} // namespace bv::calc
