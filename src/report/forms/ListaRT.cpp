/*
 * Shows the rows of one job table in a list with a "Funzioni" button beside it, and runs the
 * commands on them. Mouse, keyboard and menu events all end in Funz with a command letter. Funz
 * deletes the row itself, or opens the editor supplied through Editore for "N" and "M". After any
 * change it refills the list with Riempi, so the list always follows the table. The selected row
 * is known by its first record key (ChiaveSelezionata), which is how a modified row is found again
 * after the refill.
 */
#include "report/forms/ListaRT.h"

#include "platform/controls/Elenchi.h"
#include "platform/controls/ItemEditor.h"
#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Dati.h"
#include "platform/ui/Ui.h"
#include "report/relazione/PagineRelazione.h"
#include "report/relazione/RigaRelazione.h"
#include "report/relazione/SessioneRelazione.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace bv {

// The list gets stretch factor 1, so it takes all the width the button column leaves. The stored
// column layout is applied only when the configuration archive is open; without it, RiempiLista
// builds the columns.
ListaRT::ListaRT(SessioneRelazione& sessione, const QString& tabella, const QString& chiave, const QString& layout,
                 QWidget* padre)
    : QWidget(padre), Tabella(tabella), Chiave(chiave), m_s(sessione) {
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    lista = new ctrl::Lista(this);
    lista->setObjectName(tabella);
    lista->ImpostaRigaIntera(true);
    lista->setMinimumHeight(90);
    riga->addWidget(lista, 1);
    auto* lato = new QVBoxLayout();
    cmdFunzioni = new QPushButton(QStringLiteral("Funzioni"), this);
    lato->addWidget(cmdFunzioni);
    lato->addStretch(1);
    riga->addLayout(lato);
    if (!layout.isEmpty() && m_s.App.Config.Aperto()) ctrl::ImpostaColonne(*lista, layout, m_s.App.Config, 8);
    connect(cmdFunzioni, &QPushButton::clicked, this, [this] { menu(); });
    connect(lista, &ctrl::Lista::DblClick, this, [this] { Funz(QStringLiteral("M")); });
    connect(lista, &ctrl::Lista::MouseDown, this, [this](int pulsante, int shift) {
        // Only button 2 opens the menu, and only while bit 0 of shift is clear.
        if (pulsante == 2 && !(shift & 1)) menu();
    });
    connect(lista, &ctrl::Lista::KeyDown, this, [this](int tasto, int shift) {
        // A key acts on its release after a press in this list; the list tells presses only,
        // so the press is the command.
        int t = tasto, s = shift;
        const QString lettera = LvwKeyUp(QStringLiteral("NME"), t, s);
        if (!lettera.isEmpty()) Funz(lettera);
    });
}

// The list is emptied before the job is checked, so with no open job it stays empty. A failed fill
// is reported and then the headings are still adjusted on whatever columns exist.
void ListaRT::Riempi() {
    lista->Svuota();
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro) return;
    ctrl::clsCtrl c;
    try {
        c.RiempiLista(*lista, SqlRigheTabella(*lavoro, Tabella), lavoro, QString(),
                      QStringLiteral("x"), 1);
    } catch (const ErroreRun& e) {
        ui::Messaggio(e.descrizione(), QLatin1Char('x'));
    }
    // Headings in Titoli are applied by key through IndiceColonna, after the fill that creates the
    // columns.
    for (auto it = Titoli.cbegin(); it != Titoli.cend(); ++it) lista->ImpostaTitoloColonna(lista->IndiceColonna(it.key()), it.value());
    // A column without a layout is headed by its field's name: its words, not the name.
    QTableView* vista = lista->VistaDettagli();
    if (!vista || !vista->model()) return;
    for (int colonna = 0; colonna < vista->model()->columnCount(); ++colonna) {
        const QString titolo = vista->model()->headerData(colonna, Qt::Horizontal).toString();
        // For example, a heading "Data_Inizio" becomes "Data Inizio".
        if (titolo.contains(QLatin1Char('_'))) lista->ImpostaTitoloColonna(colonna, QString(titolo).replace(QLatin1Char('_'), QLatin1Char(' ')));
        // Each heading whole.
        vista->setColumnWidth(colonna, std::max(vista->columnWidth(colonna), vista->horizontalHeader()->sectionSizeHint(colonna)));
    }
}

// Without a selection the index is negative and "" is returned; a row with no record keys also
// gives "".
QString ListaRT::ChiaveSelezionata() const {
    const int riga = lista->ElementoSelezionato();
    if (riga < 0) return {};
    const QVariantList chiavi = lista->ChiaviRecord(riga);
    return chiavi.isEmpty() ? QString() : db::TestoValore(chiavi.front());
}

void ListaRT::menu() {
    // StatoPopup fills visibility and enabling for the six entries from the letters and whether a
    // row is selected. Entry 3 is the separator.
    VocePopup voci[6];
    const bool selezione = lista->ElementoSelezionato() >= 0;
    StatoPopup(QStringLiteral("NME"), selezione, voci);
    QMenu m(this);
    static const char* const testi[6] = {"&Nuovo            (Ins)", "&Modifica         (Invio)", "&Elimina           (Canc)",
                                         "-", "&Da archivio    ", "&Su archivio    "};
    QString scelta;
    for (int i = 0; i < 6; ++i) {
        if (!voci[i].visibile) continue;
        if (i == 3) {
            m.addSeparator();
            continue;
        }
        QAction* a = m.addAction(QString::fromUtf8(testi[i]));
        a->setEnabled(voci[i].abilitata);
        // The lambda captures scelta by reference. This holds because exec is modal and returns
        // only after the menu closes. The command runs after exec, with the menu already gone.
        connect(a, &QAction::triggered, this, [&scelta, i] { scelta = LetteraPopup(i); });
    }
    m.exec(QCursor::pos());
    if (!scelta.isEmpty()) Funz(scelta);
}

// Returns true only when the table changed: a successful deletion, or an edit whose editor set
// RefreshGrid.
bool ListaRT::Funz(const QString& lettera) {
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro) return false;
    const QString chiave = ChiaveSelezionata();
    if (lettera == QLatin1String("E")) {
        // "E" needs a selected key and a "Si" to the question; otherwise nothing happens and false
        // is returned.
        if (chiave.isEmpty()) return false;
        if (ui::Domanda(QStringLiteral("Verrà eliminata una riga! Proseguire ?"), ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si)
            return false;
        // The list is read again whatever the outcome: it shows what the table holds.
        const QString errore =
            EliminaRiga(*lavoro, RigaRelazione(Tabella, Chiave, QVariant::fromValue<qlonglong>(chiave.toLongLong())));
        const bool fallito = !errore.isEmpty();
        if (fallito) ui::Messaggio(QStringLiteral("Errore cancellazione dati.\r\n") + errore, QLatin1Char('x'));
        else if (clsBvDoc* doc = m_s.App.CurrClsDoc()) doc->Update = true;
        Riempi();
        return !fallito;
    }
    // "N" always reaches the editor; "M" reaches it only with a selected row; any other letter
    // returns false.
    if (!Editore) return false;
    long op = 0;
    if (lettera == QLatin1String("N")) op = OpNuovo;
    else if (lettera == QLatin1String("M") && !chiave.isEmpty()) op = OpModifica;
    else return false;
    ItemEditor* e = Editore(window());
    if (!e) return false;
    bool cambiata = false;
    clsBvDoc* doc = m_s.App.CurrClsDoc();
    // RefreshGrid is cleared before the modal editor, so after it a true value can only come from
    // this edit.
    if (doc) doc->RefreshGrid = false;
    FormModal(e, window(), op);
    if (doc && doc->RefreshGrid) cambiata = true;
    // The editor is built for this command and deleted once the modal form returns.
    delete e;
    if (cambiata) {
        Riempi();
        // After a modification the row with the same key is selected again. If several rows share
        // it, the last one stays selected.
        if (!chiave.isEmpty() && op == OpModifica)
            for (int r = 0; r < lista->ContaElementi(); ++r)
                if (!lista->ChiaviRecord(r).isEmpty() && db::TestoValore(lista->ChiaviRecord(r).front()) == chiave)
                    lista->SelezionaElemento(r);
    }
    return cambiata;
}

} // namespace bv
