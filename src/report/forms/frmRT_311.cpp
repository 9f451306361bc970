#include "report/forms/frmRT_311.h"

#include "platform/ui/Ui.h"
#include "report/forms/PagineImpianto.h"
#include "report/relazione/PagineRelazione.h"
#include "report/relazione/RelazioneNazionale.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

namespace {

const char* const kTitoli[] = {"",
                               "Pagina &1 - Informazioni generali",
                               "Pagina &2 - Dati edificio",
                               "Pagina &3 - Descr.Impianto",
                               "Pagina &4 - Generatori",
                               "Pagina &5 - Regolazione / Terminali",
                               "Pagina &6 - Camino / Pompe / Ventil.",
                               "Pagina &7 - Risultati",
                               "Pagina &8 - Ricambi",
                               "Pagina &9 - Allegati",
                               "Pagina 10 - &Normativa locale",
                               "Pagina 11 - Norma loc BIS"};

// A page the program does not build yet: its title and a line that says so.
class PaginaNonDisponibile : public PaginaRelazione {
public:
    PaginaNonDisponibile(const QString& titolo, QWidget* padre) : PaginaRelazione(padre) {
        auto* l = new QVBoxLayout(this);
        auto* t = new QLabel(titolo, this);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        l->addWidget(t);
        l->addWidget(new QLabel(QStringLiteral("Pagina non ancora disponibile in questa versione del programma."), this));
        l->addStretch();
    }
};

} // namespace

QHash<QString, FabbricaPagina>& PagineRegistrate() {
    static QHash<QString, FabbricaPagina> pagine;
    static const bool impianto = (RegistraPagineImpianto(pagine), true);
    Q_UNUSED(impianto);
    return pagine;
}

frmRT_311::frmRT_311(clsBvMain& app, ModRtf& rtf, QWidget* parent)
    : QWidget(parent, Qt::Window), m_app(app), m_sessione(app, rtf) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    QMenu* file = menu->addMenu(QStringLiteral("&File"));
    const auto azione = [this](QMenu* m, const QString& chiave, const QString& testo, auto fn) {
        QAction* a = m->addAction(testo);
        connect(a, &QAction::triggered, this, fn);
        m_azioni.insert(chiave, a);
        return a;
    };
    azione(file, QStringLiteral("mnuPrev"), QStringLiteral("&Indietro"), [this] { Pagina(-1); });
    m_indice = file->addMenu(QStringLiteral("I&ndice"));
    for (int i = 1; i <= 11; ++i) {
        QAction* a = azione(m_indice, QStringLiteral("mnuPage%1").arg(i), QString::fromUtf8(kTitoli[i]), [this, i] { Pagina(i); });
        a->setCheckable(true);
        if (i <= 9) a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_F1 + i - 1)));
    }
    m_azioni.value(QStringLiteral("mnuPage10"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_azioni.value(QStringLiteral("mnuPage11"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    azione(file, QStringLiteral("mnuNext"), QStringLiteral("&Avanti"), [this] { Pagina(); });
    file->addSeparator();
    m_stampa = file->addMenu(QStringLiteral("Sta&mpa Relazione Tecnica"));
    azione(m_stampa, QStringLiteral("mnuStp0"), QStringLiteral("DLgs n. 311/06"), [this] { Stampa(0); });
    azione(m_stampa, QStringLiteral("mnuStp1"), QStringLiteral("Norma locale"), [this] { Stampa(1); });
    file->addSeparator();
    azione(file, QStringLiteral("mnuEsci"), QStringLiteral("&Esci"), [this] { close(); });
    QMenu* help = menu->addMenu(QStringLiteral("&Help"));
    azione(help, QStringLiteral("mnuHelpInLinea"), QStringLiteral("&Help in linea"), [this] { Guida(); });

    auto* barra = new QToolBar(this);
    layout->addWidget(barra);
    const auto bottone = [&](const QString& chiave, const QString& testo, const QString& suggerimento, auto fn) {
        QAction* a = barra->addAction(testo, this, fn);
        a->setToolTip(suggerimento);
        m_azioni.insert(chiave, a);
    };
    bottone(QStringLiteral("Exit"), QStringLiteral("Esci"), QStringLiteral("Uscita dal programma"), [this] { close(); });
    bottone(QStringLiteral("Print"), QStringLiteral("Stampa"), QStringLiteral("Stampa Relazione Tecnica"),
            [this] { m_stampa->popup(mapToGlobal(QPoint(0, 0))); });
    bottone(QStringLiteral("Prev"), QStringLiteral("Indietro"), QStringLiteral("Vai alla pagina precedente"), [this] { Pagina(-1); });
    bottone(QStringLiteral("Indice"), QStringLiteral("Indice"), QStringLiteral("Seleziona dall'indice la pagina"),
            [this] { m_indice->popup(mapToGlobal(QPoint(0, 0))); });
    bottone(QStringLiteral("Next"), QStringLiteral("Avanti"), QStringLiteral("Vai alla pagina successiva"), [this] { Pagina(); });
    bottone(QStringLiteral("Help"), QStringLiteral("Help"), QStringLiteral("Help in linea"), [this] { Guida(); });

    auto* area = new QWidget(this);
    m_area = new QVBoxLayout(area);
    layout->addWidget(area, 1);
    m_barra = new QProgressBar(this);
    m_barra->hide();
    layout->addWidget(m_barra);
    m_stato = new QStatusBar(this);
    layout->addWidget(m_stato);

    const QString caption = m_sessione.Carica();
    m_azioni.value(QStringLiteral("mnuStp0"))->setText(caption);
    const clsBvDoc* doc = app.CurrClsDoc();
    setWindowTitle(QStringLiteral("BV410") + QStringLiteral(" - Relazione Tecnica ") + QStringLiteral(" - [") +
                   (doc ? doc->Caption() : QString()) + QStringLiteral("]"));
    resize(800, 600);
    Pagina(1);
    // The job window waits while the report is open; the report's own window stays usable
    // (a child window would be disabled along with its parent).
    setWindowModality(Qt::WindowModal);
}

frmRT_311::~frmRT_311() = default;

bool frmRT_311::chiudiPagina() {
    if (!m_attiva) return true;
    if (m_attiva->Updated() && !m_attiva->SaveItem()) return false;
    m_attiva->deleteLater();
    m_attiva->hide();
    m_attiva = nullptr;
    if (QAction* a = m_azioni.value(QStringLiteral("mnuPage%1").arg(m_pagina))) a->setChecked(false);
    return true;
}

void frmRT_311::Pagina(std::optional<int> richiesta) {
    const int normaL = static_cast<int>(db::NonNullo(m_sessione.JobData(QStringLiteral("NormaL")), true).toDouble());
    m_conta = bv::ContaPagine(normaL);
    m_azioni.value(QStringLiteral("mnuPage10"))->setVisible(normaL >= 1);
    m_azioni.value(QStringLiteral("mnuPage11"))->setVisible(normaL >= 1 && normaL <= 7);
    const DidascalieNorma d = Didascalie(normaL);
    m_azioni.value(QStringLiteral("mnuPage10"))->setText(d.pagina10);
    if (!d.pagina11.isEmpty()) m_azioni.value(QStringLiteral("mnuPage11"))->setText(d.pagina11);
    m_azioni.value(QStringLiteral("mnuStp1"))->setText(d.stampa1);
    m_azioni.value(QStringLiteral("mnuStp1"))->setEnabled(d.stampa1Abilitata);

    const int nuova = PaginaRichiesta(m_pagina, richiesta.has_value(), richiesta.value_or(0), m_conta);
    // A page whose save fails stays shown.
    if (!chiudiPagina()) return;
    m_pagina = nuova;
    const QString form = FormPagina(m_pagina, normaL);
    if (!form.isEmpty()) {
        const auto f = PagineRegistrate().value(form);
        m_attiva = f ? f(m_sessione, this) : new PaginaNonDisponibile(QString(kTitoli[m_pagina]).remove(QLatin1Char('&')), this);
        m_area->addWidget(m_attiva);
        m_attiva->show();
    }
    if (QAction* a = m_azioni.value(QStringLiteral("mnuPage%1").arg(m_pagina))) a->setChecked(true);
    m_azioni.value(QStringLiteral("Prev"))->setEnabled(m_pagina > 1);
    m_azioni.value(QStringLiteral("Next"))->setEnabled(m_pagina < m_conta);
}

void frmRT_311::Stampa(int indice) {
    // Unsaved changes are saved first; a page that cannot be saved is not printed from its
    // old values.
    if (m_attiva && m_attiva->Updated() && !m_attiva->SaveItem()) {
        ui::Messaggio(QStringLiteral("I dati della pagina non sono stati salvati: stampa annullata."), QLatin1Char('x'));
        return;
    }
    AvanzamentoRelazione av;
    av.Massimo = [this](int massimo) {
        m_barra->setVisible(massimo > 0);
        m_barra->setRange(0, massimo);
        m_barra->setValue(1);
    };
    av.Passo = [this] { m_barra->setValue(std::min(m_barra->value() + 1, m_barra->maximum())); };
    av.Pannello = [this](const QString& testo) { m_stato->showMessage(testo); };
    if (indice == 0) {
        m_sessione.Carica();
        RtfRelaz_311(m_sessione, av, this);
    } else if (m_sessione.Dati.NormaL >= 1 && m_sessione.Dati.NormaL <= 7) {
        ui::Messaggio(QStringLiteral("Relazione tecnica della normativa locale non ancora disponibile."), QLatin1Char('!'));
    }
    m_barra->hide();
}

void frmRT_311::Guida() {
    const GuidaPagina g = GuidaDiPagina(m_attiva ? m_attiva->LinkTopic() : QString(), m_app.FileHelp);
    if (g.file.isEmpty()) return;
    ui::ApriGuida(m_app.PathHelp + g.file, g.argomento);
}

void frmRT_311::closeEvent(QCloseEvent* e) {
    if (!chiudiPagina()) {
        e->ignore();
        return;
    }
    e->accept();
}

void frmRT_311::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1 && !(e->modifiers() & Qt::ShiftModifier)) {
        Guida();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void CollegaRelazioneTecnica(clsBvMain& app, ModRtf& rtf) {
    app.Registro.Finestre.insert(QStringLiteral("frmRT_311"), [&app, &rtf](QWidget* padre) {
        auto* f = new frmRT_311(app, rtf, padre);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
    });
}

} // namespace bv
