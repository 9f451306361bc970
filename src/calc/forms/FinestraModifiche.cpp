#include "calc/forms/FinestraModifiche.h"

#include "platform/ui/UscitaModifiche.h"

#include <QAbstractItemDelegate>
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

void PrendiCellaInCorso(QWidget* finestra) {
    // The editor open in a cell holds the keyboard: the grid's delegate takes its value into the
    // cell and closes it, as when the user leaves the cell.
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != finestra) return;
    for (; w && w != finestra; w = w->parentWidget()) {
        QWidget* area = w->parentWidget();
        auto* griglia = area ? qobject_cast<QAbstractItemView*>(area->parentWidget()) : nullptr;
        if (!griglia || area != griglia->viewport()) continue;
        const QModelIndex cella = griglia->currentIndex();
        QAbstractItemDelegate* delegato = cella.isValid() ? griglia->itemDelegateForIndex(cella) : nullptr;
        if (!delegato || griglia->indexWidget(cella) != w) return;
        emit delegato->commitData(w);
        emit delegato->closeEditor(w, QAbstractItemDelegate::NoHint);
        return;
    }
}

void SalvaConCtrlS(QDialog* finestra, const std::function<void()>& salva) {
    auto* tasto = new QShortcut(QKeySequence::Save, finestra);
    tasto->setContext(Qt::WindowShortcut);
    QObject::connect(tasto, &QShortcut::activated, finestra, [finestra, salva] {
        PrendiCellaInCorso(finestra);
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
    // What is being typed in a cell counts as typed: written on "Sì", dropped on "No".
    PrendiCellaInCorso(this);
    if (ui::PuoUscire(m_modificato, m_oggetto, [this] { return Salva(); })) QDialog::reject();
}

void FinestraModifiche::done(int esito) {
    // No cell editor outlives the window's answer: one closed while the window is destroyed
    // would give its value to a window no longer whole.
    PrendiCellaInCorso(this);
    QDialog::done(esito);
}



} // namespace bv::calc
