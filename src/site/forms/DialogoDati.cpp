#include "site/forms/DialogoDati.h"

#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

DialogoDati::DialogoDati(clsBvMain& app, QWidget* parent) : EditoreLavoro(app, parent) {
    tlbItem()->hide();
    auto* colonna = new QVBoxLayout(this);
    m_corpo = new QWidget(this);
    colonna->addWidget(m_corpo, 1);
    m_pulsanti = new QHBoxLayout();
    m_pulsanti->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    // Enter in a field confirms the dialog.
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla->setAutoDefault(false);
    m_pulsanti->addWidget(cmdOK);
    m_pulsanti->addWidget(cmdAnnulla);
    colonna->addLayout(m_pulsanti);
    connect(cmdOK, &QPushButton::clicked, this, &DialogoDati::Conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &DialogoDati::Annulla);
}

void DialogoDati::Conferma() { close(); }

void DialogoDati::Annulla() {
    SetUpdated(false);
    close();
}

void DialogoDati::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier && !Updated()) {
        evento->accept();
        if (!evento->isAutoRepeat()) Annulla();
        return;
    }
    EditoreLavoro::keyPressEvent(evento);
}

clsBvDoc* DialogoDati::Documento() const { return m_app.CurrClsDoc(); }

} // namespace bv
