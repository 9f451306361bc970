#include "calc/forms/FinestraModifiche.h"

#include "platform/ui/UscitaModifiche.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace bv::calc {

FinestraModifiche::FinestraModifiche(db::Database& lavoro, const QString& oggetto, QWidget* genitore)
    : QDialog(genitore), m_db(lavoro), m_oggetto(oggetto) {
    SalvaConCtrlS(this, [this] { Salva(); });
}

void SalvaConCtrlS(QDialog* finestra, const std::function<void()>& salva) {
    auto* tasto = new QShortcut(QKeySequence::Save, finestra);
    tasto->setContext(Qt::WindowShortcut);
    QObject::connect(tasto, &QShortcut::activated, finestra, [finestra, salva] {
        // A cell being edited gives its value to the grid when the grid takes the focus back.
        for (QWidget* w = QApplication::focusWidget(); w && w != finestra; w = w->parentWidget())
            if (auto* griglia = qobject_cast<QAbstractItemView*>(w); griglia && griglia != QApplication::focusWidget()) {
                griglia->setFocus(Qt::OtherFocusReason);
                break;
            }
        salva();
    });
}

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
    if (ui::PuoUscire(m_modificato, m_oggetto, [this] { return Salva(); })) QDialog::reject();
}



} // namespace bv::calc
