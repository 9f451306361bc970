#include "site/forms/frmS30Piani.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"
#include "site/piani/Piani.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

namespace cn = CampiNumeriPiani;

frmS30Piani::frmS30Piani(clsBvMain& app, QWidget* parent) : EditoreLavoro(app, parent) {
    setWindowTitle(QStringLiteral("Impostazione numeri dei piani"));
    setObjectName(QStringLiteral("frmS30Piani"));
    ArgomentoGuida = ArgomentoHelp(QStringLiteral("1"));
    tlbItem()->hide();
    auto* colonna = new QVBoxLayout(this);
    auto* g = new QGridLayout();
    const std::pair<const char*, std::pair<double, double>> campi[] = {
        {"Numero totale dei piani", {1, 99}},
        {"Numero del piano inferiore", {-50, 50}},
    };
    for (int i = 0; i < 2; ++i) {
        auto* t = new campi::ubvText(this);
        t->setObjectName(QStringLiteral("txtForm_%1").arg(i));
        t->setControltype(campi::ubvText::Intero);
        t->setFormato(QStringLiteral("0"));
        t->ImpostaLimiti(campi[i].second.first, campi[i].second.second);
        t->setNomeCampo(QString::fromLatin1(campi[i].first));
        g->addWidget(new QLabel(QString::fromLatin1(campi[i].first), this), i, 0);
        g->addWidget(t, i, 1);
        txtForm[i] = t;
    }
    colonna->addLayout(g);
    auto* pulsanti = new QHBoxLayout();
    pulsanti->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&Crea"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla->setAutoDefault(false);
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    colonna->addLayout(pulsanti);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (DefPiani()) close();
    });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { close(); });
}

void frmS30Piani::OpenItem() { ShowItem(); }

void frmS30Piani::keyPressEvent(QKeyEvent* evento) {
    // On the press: the field that has the focus keeps the release to itself.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        evento->accept();
        if (!evento->isAutoRepeat()) close();
        return;
    }
    EditoreLavoro::keyPressEvent(evento);
}

void frmS30Piani::ShowItem() {
    db::Database* lavoro = m_app.CurrJobConn();
    const EstremiPiani estremi = lavoro ? LeggiEstremiPiani(*lavoro) : EstremiPiani{};
    const int conta = estremi.Conta;
    // Without floors the numbering proposes 0 for the lowest.
    txtForm[cn::Totale]->SetValue(conta);
    txtForm[cn::Inferiore]->SetValue(estremi.Minimo.value_or(0));
    const bool senzaPiani = conta == 0;
    txtForm[cn::Totale]->setLocked(!senzaPiani);
    cmdOK->setText(senzaPiani ? QStringLiteral("&Crea") : QStringLiteral("&Rinumera"));
    OpType = senzaPiani ? Crea : Rinumera;
}

bool frmS30Piani::DefPiani() {
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return false;
    if (CampiNonValidi()) return false;
    if (CampiFuoriLimiti({{txtForm[cn::Totale], QStringLiteral("Numero totale dei piani")},
                          {txtForm[cn::Inferiore], QStringLiteral("Numero del piano inferiore")}}))
        return false;
    const bool crea = OpType == Crea;
    if (crea && txtForm[cn::Totale]->Value().isNull()) {
        ui::Messaggio(QStringLiteral("Numero totale dei piani: inserire un numero tra 1 e 99"), QLatin1Char('!'));
        txtForm[cn::Totale]->setFocus();
        return false;
    }
    const QString domanda = crea ? QStringLiteral("Verranno creati i piani specificati.\rProseguire ?")
                                 : QStringLiteral("Verranno rinumerati i piani presenti.\rProseguire ?");
    QString errore;
    if (ui::Domanda(domanda, ui::Pulsanti::SiNo, QLatin1Char('!')) == ui::Si) {
        const int inferiore = static_cast<int>(txtForm[cn::Inferiore]->Numero());
        errore = crea ? CreaPiani(*lavoro, static_cast<int>(txtForm[cn::Totale]->Numero()), inferiore)
                      : RinumeraPiani(*lavoro, inferiore);
    }
    if (!errore.isEmpty()) {
        // Nothing was changed: the dialog stays open.
        ui::Messaggio(errore, QLatin1Char('x'));
        return false;
    }
    if (clsBvDoc* doc = m_app.CurrClsDoc()) {
        doc->Update = true;
        doc->RefreshGrid = true;
    }
    return true;
}

} // namespace bv
