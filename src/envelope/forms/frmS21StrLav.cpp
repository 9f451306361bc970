/*
 * Builds and runs the structure import window. ApriAltroLavoro or ApriPavSof, chosen by the editor
 * that CollegaImportaStrutture registers, sets the origin and the source database and fills the
 * list through CaricaLista; clicking a row shows that row's layers from the same source. Conferma
 * runs Importa, which copies the ticked codes into the open job through bv::Importa and tells the
 * document. An accepted close, or an opening that fails, removes the temporary copy of another
 * job, and the layer section is detached from that copy first.
 */
#include "envelope/forms/frmS21StrLav.h"

#include "platform/ui/CursoreAttesa.h"
#include "platform/db/LayoutColonne.h"
#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "platform/db/Db.h"
#include "platform/strati/ubvStrati.h"
#include "platform/ui/Ui.h"
#include "envelope/forms/frmS00MaggCond.h"
#include "shell/GestioneErrore.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace bv {

namespace {

// With autoDefault off, a focused button does not become the one that Enter presses.
QPushButton* NuovoPulsante(const QString& testo, const char* nome, QWidget* genitore) {
    auto* b = new QPushButton(testo, genitore);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmS21StrLav::frmS21StrLav(clsBvMain& app, QWidget* parent) : EditoreLavoro(app, parent) {
    setObjectName(QStringLiteral("frmS21StrLav"));
    ArgomentoGuida = ArgomentoHelp(QStringLiteral("34"));
    tlbItem()->hide();
    auto* colonna = new QVBoxLayout(this);
    lvwForm = new ctrl::Lista(this);
    lvwForm->setObjectName(QStringLiteral("lvwForm"));
    lvwForm->ImpostaVista(ctrl::Lista::Dettagli);
    lvwForm->ImpostaRigaIntera(true);
    lvwForm->ImpostaLineeGriglia(true);
    lvwForm->ImpostaSelezioneMultipla(false);
    // Check boxes are needed because Importa takes the ticked rows, not the selected one.
    lvwForm->ImpostaCaselle(true);
    colonna->addWidget(lvwForm, 1);
    ctlStrati = new ctrl::ubvStrati(this);
    ctlStrati->setObjectName(QStringLiteral("ctlStrati"));
    ctlStrati->setSolaLettura(true);
    colonna->addWidget(ctlStrati, 1);
    auto* pulsanti = new QHBoxLayout();
    cmdSelTutto = NuovoPulsante(QStringLiteral("Seleziona tutto"), "cmdSelTutto", this);
    cmdDeselTutto = NuovoPulsante(QStringLiteral("Deseleziona tutto"), "cmdDeselTutto", this);
    cmdOK = NuovoPulsante(QStringLiteral("&OK"), "cmdOK", this);
    cmdAnnulla = NuovoPulsante(QStringLiteral("&Annulla"), "cmdAnnulla", this);
    pulsanti->addWidget(cmdSelTutto);
    pulsanti->addWidget(cmdDeselTutto);
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    colonna->addLayout(pulsanti);
    resize(640, 520);

    connect(lvwForm, &ctrl::Lista::ItemClick, this, &frmS21StrLav::MostraStrati);
    connect(cmdSelTutto, &QPushButton::clicked, this, [this] { SelezionaTutto(true); });
    connect(cmdDeselTutto, &QPushButton::clicked, this, [this] { SelezionaTutto(false); });
    connect(cmdOK, &QPushButton::clicked, this, &frmS21StrLav::Conferma);
    // Annulla goes through close(), so closeEvent runs and removes any temporary copy.
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { close(); });
}

frmS21StrLav::~frmS21StrLav() {
    // The layer section must not read the copy once it is gone; a copy still there is removed
    // silently by its own end.
    ctlStrati->ImpostaDatabase(nullptr);
}

bool frmS21StrLav::CaricaLista(const db::Istruzione& sql, db::Database* database, const QString& procedura) {
    // The column layout "StrLavoro" comes from the configuration when it is open; otherwise an
    // empty column list is passed.
    lvwForm->ImpostaColonne(m_app.Config.Aperto()
                                ? ctrl::LeggiLayout(QStringLiteral("StrLavoro"), m_app.Config, fontMetrics().averageCharWidth())
                                : QList<ctrl::Colonna>());
    ctrl::clsCtrl riempimento;
    // EseguiPasso runs the fill under the procedure's name. Its result is returned, but the layer
    // section is attached and the first row shown either way.
    const bool letta = EseguiPasso(procedura, [&] {
        riempimento.RiempiLista(*lvwForm, sql, database, QString(), QStringLiteral("x"), 1);
    });
    // The layer section reads from the same database as the list, whether that is the copy of
    // another job or the job itself.
    ctlStrati->ImpostaDatabase(database);
    // The first row is selected and its layers shown, so the lower section is not blank when the
    // list has rows.
    if (lvwForm->ContaElementi() > 0) {
        lvwForm->SelezionaElemento(0);
        MostraStrati(0);
    }
    return letta;
}

bool frmS21StrLav::ApriAltroLavoro() {
    // The origin is set before the file is chosen, so it stays AltroLavoro even when the choice is
    // cancelled.
    m_origine = OrigineStrutture::AltroLavoro;
    ui::OpzioniDialogo opzioni;
    opzioni.titolo = QStringLiteral("Seleziona lavoro");
    opzioni.estensione = m_app.Estensione;
    opzioni.cartella = m_app.PathLavori;
    opzioni.filtro = m_app.FiltroLavori();
    opzioni.proprietario = m_app.Main ? m_app.Main->Finestra() : parentWidget();
    const QString file = ui::DialogoApri(opzioni);
    if (file.isEmpty()) return false;

    // Only Aperta goes on. Any other outcome returns false, and the registered editor then calls
    // RimuoviCopia.
    switch (m_copia.Apri(file)) {
    case CopiaAltroLavoro::Aperta: break;
    case CopiaAltroLavoro::DecompressioneFallita:
        ui::Messaggio(QStringLiteral("Copia di utilizzo del lavoro non riuscita - Errore:") + QLatin1Char(' ') +
                          QString::number(m_copia.CodiceZip()),
                      QLatin1Char('x'));
        return false;
    case CopiaAltroLavoro::DatabaseNonAperto:
        ui::Messaggio(QStringLiteral("Problemi in lettura lavoro"), QLatin1Char('x'));
        return false;
    default: return false;
    }
    // The source points into m_copia; RimuoviCopia clears it before the copy is deleted.
    m_sorgente = &m_copia.Database();
    CaricaLista(SqlStruttureAltroLavoro(), m_sorgente, QStringLiteral("ApriAltroLavoro"));
    setWindowTitle(QStringLiteral("Strutture lavoro : ") + file);
    return true;
}

bool frmS21StrLav::ApriPavSof(const QString& tipo) {
    m_origine = OrigineStrutture::PavimentiSoffitti;
    m_sorgente = m_app.CurrJobConn();
    if (!m_sorgente) return false;
    CaricaLista(SqlPavimentiSoffitti(tipo), m_sorgente, QStringLiteral("ApriPavSof"));
    // "P" lists the floors, which become ceilings; any other value gives the opposite title.
    setWindowTitle(tipo == QLatin1String("P") ? QStringLiteral("Importa pavimenti nei soffitti")
                                              : QStringLiteral("Importa soffitti nei pavimenti"));
    return true;
}

void frmS21StrLav::MostraStrati(int riga) {
    if (riga < 0 || riga >= lvwForm->ContaElementi()) return;
    // Columns are found by header name; a missing column gives -1, and then an empty kind and code
    // 0 are used.
    const int str = lvwForm->IndiceColonna(QStringLiteral("STR"));
    const int codice = lvwForm->IndiceColonna(QStringLiteral("Codice"));
    // STR is the kind followed by the number ("M12").
    ctlStrati->setTipoStruttura(ctrl::ubvStrati::TipoDaCodice(str >= 0 ? lvwForm->Testo(riga, str).left(1) : QString()));
    // The code is read as a double with nulls replaced, then cut to a long: 15.0 gives 15.
    ctlStrati->setStrcode(codice >= 0 ? static_cast<long>(db::NonNullo(lvwForm->Valore(riga, codice), true).toDouble()) : 0);
}

void frmS21StrLav::SelezionaTutto(bool spunta) {
    for (int r = 0; r < lvwForm->ContaElementi(); ++r) lvwForm->ImpostaSpunta(r, spunta);
}

bool frmS21StrLav::Importa() {
    db::Database* lavoro = m_app.CurrJobConn();
    clsBvDoc* doc = m_app.CurrClsDoc();
    if (!lavoro || !doc || !m_sorgente) return false;
    const int colonna = lvwForm->IndiceColonna(QStringLiteral("Codice"));
    QList<long> codici;
    // Without a Codice column nothing is collected and bv::Importa gets an empty list.
    for (int r : lvwForm->RigheSpuntate())
        if (colonna >= 0) codici << static_cast<long>(db::NonNullo(lvwForm->Valore(r, colonna), true).toDouble());

    // The job's adopted temperature; missing while the job has none (then the structures on
    // the outside air are copied without an outside temperature).
    const std::optional<double> temperatura = doc->JobNumero(QStringLiteral("Temp_Out_Adottata"));

    ui::CursoreAttesa attesa;
    EsitoImportaStrutture esito;
    const bool eseguita = EseguiPasso(QStringLiteral("Importa"), [&] {
        esito = bv::Importa(*lavoro, *m_sorgente, codici, m_origine, temperatura,
                            [this](const db::Istruzione& sql, const QString& messaggio, int righe) {
                                return m_app.CurrJobExec(sql, messaggio, righe);
                            });
    });
    if (!eseguita) return false; // abandoned after a run-time error: nothing was kept
    if (!esito.riuscita) {
        // A failure that carries no text returns false without a message.
        if (!esito.errore.isEmpty())
            ui::Messaggio(QStringLiteral("Errore copia dati ") + QStringLiteral("\r\n") + esito.errore, QLatin1Char('x'));
        return false;
    }
    if (esito.nuoviCodici.isEmpty()) return true; // nothing ticked: nothing changed
    // The document is told the structures changed, with the same temperature used for the copy.
    CambiamentoLavoro importate{Cambiamento::StruttureCambiate, *doc};
    importate.temperatura = temperatura;
    doc->Comunica(importate);
    doc->Update = true;
    doc->RefreshGrid = true;
    return true;
}

void frmS21StrLav::Conferma() {
    if (!Importa()) return; // the failure was told; the window stays for another try
    ui::Messaggio(QStringLiteral("Importazione strutture terminata"), QLatin1Char('!'));
    close();
}

void frmS21StrLav::RimuoviCopia() {
    // When there is no copy, as for the job's own floors and ceilings, nothing is done.
    if (!m_copia.Esiste()) return;
    // The layer section and the list are emptied first, because both read from the copy about to
    // be deleted.
    ctlStrati->ImpostaDatabase(nullptr);
    lvwForm->Svuota();
    m_sorgente = nullptr;
    if (!m_copia.Elimina()) ui::Messaggio(QStringLiteral("Problemi nella cancellazione della copia temporanea"), QLatin1Char('x'));
}

void frmS21StrLav::closeEvent(QCloseEvent* evento) {
    // The base class decides whether the close goes ahead; the copy is removed only when it is
    // accepted.
    EditoreLavoro::closeEvent(evento);
    if (evento->isAccepted()) RimuoviCopia();
}

void frmS21StrLav::keyPressEvent(QKeyEvent* evento) {
    // Escape with no modifier closes through close(), so closeEvent still removes the copy; every
    // other key goes to the base class.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        evento->accept();
        close();
        return;
    }
    EditoreLavoro::keyPressEvent(evento);
}

void CollegaImportaStrutture(clsBvMain& app) {
    // The lambda keeps app by reference, so app has to outlive the registry entry.
    app.Registro.Editori[QStringLiteral("frmS21StrLav")] = [&app](const QString& parametro, QWidget* padre) -> ItemEditor* {
        // The unique_ptr destroys a declined window when the lambda returns; release hands an
        // opened one to the caller. An unknown parameter leaves aperta false and gives null.
        auto finestra = std::make_unique<frmS21StrLav>(app, padre);
        bool aperta = false;
        if (parametro == QLatin1String("OthWall")) aperta = finestra->ApriAltroLavoro();
        else if (parametro == QLatin1String("Ceiling")) aperta = finestra->ApriPavSof(QStringLiteral("S"));
        else if (parametro == QLatin1String("Floor")) aperta = finestra->ApriPavSof(QStringLiteral("P"));
        if (!aperta) {
            // RimuoviCopia reports a failed deletion, which the copy's own end would do silently.
            finestra->RimuoviCopia();
            return nullptr;
        }
        return finestra.release();
    };
    app.Registro.Editori[QStringLiteral("frmS00MaggCond")] = [&app](const QString&, QWidget* padre) -> ItemEditor* {
        return new frmS00MaggCond(app, padre);
    };
}

} // namespace bv
