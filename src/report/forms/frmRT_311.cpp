/*
 * Runs the technical-report window: a menu bar and toolbar step through pages 1 to 11, print the
 * national or regional report and open the help, while one page at a time lives in the central
 * area. Pages are built by factories registered by name (PagineRegistrate), and list rows are
 * edited by editors registered by name (EditoriRelazione). Each page's list turns keys, double
 * clicks and right-click menu choices into command letters for its page, and LvwFunzRT carries
 * them out by opening an editor or deleting a row, then reloading the list. Changing page or
 * closing first saves the shown page and stays put when the save fails. On activation the job's
 * data version is compared with the one taken when the page opened, and the page rereads its
 * results when it differs.
 */
#include "report/forms/frmRT_311.h"

#include "report/forms/frmIRTGeneratore.h"
#include "report/forms/frmSRTItem.h"
#include "report/forms/frmSRTRacc08.h"
#include "report/forms/frmSRTRegDis.h"
#include "report/forms/frmSRTRegSis.h"
#include "report/forms/frmSRTTecnico.h"
#include "report/forms/frmSRTRaccom.h"
#include "platform/ui/forms/TastoGuida.h"
#include "platform/controls/CodiciTasti.h"
#include "platform/controls/ItemEditor.h"
#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Dati.h"
#include "platform/ui/Ui.h"
#include "report/forms/PagineGenerali.h"
#include "report/forms/PagineImpianto.h"
#include "report/forms/PagineEmilia.h"
#include "report/forms/PagineLombardia.h"
#include "report/forms/PaginePiemonte.h"
#include "report/relazione/ArchivioTesti.h"
#include "report/relazione/GeneratoriRelazione.h"
#include "report/relazione/PagineRelazione.h"
#include "report/relazione/RigaRelazione.h"
#include "report/relazione/RelazioneLombardia.h"
#include "report/relazione/RelazioneNazionale.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/forms/frmBvJob.h"
#include "shell/modBvMain.h"

#include <QScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QCloseEvent>
#include <QCursor>
#include <QListView>
#include <QTableView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

namespace bv {

namespace {

// Ctrl+A, page 11's key, in a text field of the window: it selects the field's text first; once
// the whole text is selected (or the field is empty) it opens page 11, as the menu says.
class CtrlAPagina11 : public QObject {
public:
    // The filter is installed on the whole application, so it sees the shortcut checks of every
    // widget. Its parent is the window, so it goes away with the window.
    explicit CtrlAPagina11(QWidget* finestra) : QObject(finestra), m_finestra(finestra) { qApp->installEventFilter(this); }

    // Qt sends ShortcutOverride to the focused widget before running a shortcut. A field that
    // accepts it keeps Ctrl+A as "select all". Returning true with the event ignored lets the
    // window's Ctrl+A (page 11) run instead. Example: a line edit holding "abc" with the cursor at
    // the end. The first Ctrl+A is left to the field, which selects everything. The second finds
    // selectedText equal to the text and opens page 11.
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() != QEvent::ShortcutOverride) return false;
        auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->keyCombination() != QKeyCombination(Qt::ControlModifier, Qt::Key_A)) return false;
        QWidget* campo = qobject_cast<QWidget*>(oggetto);
        // Fields of other windows, and keys other than Ctrl+A, are left to the normal handling.
        if (!campo || campo->window() != m_finestra || !TestoTuttoScelto(campo)) return false;
        // Not taken by the field: the window's shortcut runs.
        evento->ignore();
        return true;
    }

private:
    // True when the field holds no text of its own to select, or all of it is selected.
    static bool TestoTuttoScelto(QWidget* campo) {
        // An editable combo box is judged by its inner line edit.
        if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit()) campo = combo->lineEdit();
        if (auto* riga = qobject_cast<QLineEdit*>(campo)) return riga->text().isEmpty() || riga->selectedText() == riga->text();
        QTextDocument* documento = nullptr;
        QTextCursor cursore;
        if (auto* testo = qobject_cast<QPlainTextEdit*>(campo)) {
            documento = testo->document();
            cursore = testo->textCursor();
        } else if (auto* ricco = qobject_cast<QTextEdit*>(campo)) {
            documento = ricco->document();
            cursore = ricco->textCursor();
        }
        // A widget that is not a text field has nothing to select, so the shortcut runs at once.
        if (!documento) return true;
        // characterCount includes the final paragraph separator, hence the -1. Example: "ciao"
        // gives 5, so a selection from 0 to 4 counts as all.
        return documento->isEmpty() ||
               (cursore.selectionStart() == 0 && cursore.selectionEnd() >= documento->characterCount() - 1);
    }

    QWidget* m_finestra;
};

// Index 0 is empty so that titles are indexed by page number, 1 to 11. The '&' marks the menu
// mnemonic and is removed when a title heads a placeholder page.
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
        l->addWidget(TitoloPagina(titolo, this));
        l->addWidget(new QLabel(QStringLiteral("Pagina non ancora disponibile in questa versione del programma."), this));
        l->addStretch();
    }
};

// The lists' popup menu mnuPop: entries mnuFunz0..5, each keeping its index as data.
QMenu* NuovoMenuPopup(QWidget* padre) {
    // Each entry's index is stored as text in its data. PopupFunz reads it back through the menu's
    // "Tag" property.
    auto* menu = new QMenu(QStringLiteral("Pup Up"), padre);
    menu->setObjectName(QStringLiteral("mnuPop"));
    const char* const funzioni[] = {"&Nuovo            (Ins)", "&Modifica         (Invio)", "&Elimina           (Canc)",
                                    "-",                        "&Da archivio    ",           "&Su archivio    "};
    for (int i = 0; i < 6; ++i) {
        // The separator at index 3 also gets a name and data, so actions() keeps six entries in
        // step with the six VocePopup of PopupFunz.
        QAction* a = i == 3 ? menu->addSeparator() : menu->addAction(QString::fromUtf8(funzioni[i]));
        a->setObjectName(QStringLiteral("mnuFunz%1").arg(i));
        a->setData(QString::number(i));
    }
    return menu;
}

// Walks up the parent chain to the first report window; null when the widget is not inside one.
frmRT_311* FinestraRelazione(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* f = dynamic_cast<frmRT_311*>(w)) return f;
    return nullptr;
}

// Passes the keys released in a page's list (after a press in the same list) and its mouse
// buttons to the page as command letters.
class ComandiLista : public QObject {
public:
    ComandiLista(PaginaRelazione& pagina, ctrl::Lista& lista, const QString& ammesse)
        : QObject(&lista), m_pagina(pagina), m_lista(lista), m_ammesse(ammesse) {
        // Filters both views, whichever of them the list has.
        for (QWidget* v : {static_cast<QWidget*>(lista.VistaIcone()), static_cast<QWidget*>(lista.VistaDettagli())})
            if (v) v->installEventFilter(this);
        // A release counts only after a press in this list, so a key pressed elsewhere and
        // released here runs no command.
        connect(&lista, &ctrl::Lista::KeyDown, this, [this](int, int) { m_premuto = true; });
        connect(&lista, &ctrl::Lista::DblClick, this, [this] { m_pagina.LvwFunz(m_lista, QStringLiteral("M")); });
        connect(&lista, &ctrl::Lista::MouseDown, this, [this](int pulsante, int shift) {
            // Only button 2 without Shift opens the popup.
            if (pulsante != 2 || (shift & ShiftMaiuscolo)) return;
            // Whether a row is selected goes to PopupFunz together with the allowed letters.
            const QString lettera = PopupFunz(&m_lista, m_ammesse, m_lista.ElementoSelezionato() >= 0);
            if (!lettera.isEmpty()) m_pagina.LvwFunz(m_lista, lettera);
        });
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        // Releases with no press seen before are passed on untouched.
        if (evento->type() != QEvent::KeyRelease || !m_premuto) return QObject::eventFilter(oggetto, evento);
        m_premuto = false;
        auto* ke = static_cast<QKeyEvent*>(evento);
        int tasto = ctrl::CodiceTasto(ke->key());
        int shift = ctrl::StatoShift(ke->modifiers());
        const QString lettera = LvwKeyUp(m_ammesse, tasto, shift);
        if (!lettera.isEmpty()) m_pagina.LvwFunz(m_lista, lettera);
        // The release is consumed only when CodiceTasto gives 0 for a non-zero Qt key; every other
        // release goes on to the view.
        return tasto == 0 && ke->key() != 0;
    }

private:
    PaginaRelazione& m_pagina;
    ctrl::Lista& m_lista;
    QString m_ammesse;
    bool m_premuto = false;
};

} // namespace

// Built once, on the first call. Keys are the editor names that ComandoListaRT returns.
// frmSRTTecnico and frmSRTItem take the list and the table in opposite orders.
QHash<QString, FabbricaEditoreRT>& EditoriRelazione() {
    static QHash<QString, FabbricaEditoreRT> editori{
        {QStringLiteral("frmSRTRaccom"), FabbricaRaccomandazionePiem()},
        // The professionals: the list's role is the editor's.
        {QStringLiteral("frmSRTTecnico"),
         [](SessioneRelazione& s, const ParametriEditoreRT& p, QWidget* padre) -> ItemEditor* {
             return new frmSRTTecnico(s.App, p.lista, p.tabella, padre);
         }},
        {QStringLiteral("frmSRTItem"),
         [](SessioneRelazione& s, const ParametriEditoreRT& p, QWidget* padre) -> ItemEditor* {
             return new frmSRTItem(s.App, p.tabella, p.lista, padre);
         }},
        {QStringLiteral("frmSRTRegDis"),
         [](SessioneRelazione& s, const ParametriEditoreRT& p, QWidget* padre) -> ItemEditor* {
             return new frmSRTRegDis(s.App, p.lista, padre);
         }},
        {QStringLiteral("frmSRTRegSis"),
         [](SessioneRelazione& s, const ParametriEditoreRT& p, QWidget* padre) -> ItemEditor* {
             return new frmSRTRegSis(s.App, p.lista, padre);
         }},
        {QStringLiteral("frmIRTGeneratore"),
         [](SessioneRelazione& s, const ParametriEditoreRT& p, QWidget* padre) -> ItemEditor* {
             return new frmIRTGeneratore(s.App, p.lista, s.Dati.NormaL, padre);
         }},
    };
    // The comma expression lets RegistraEditoreRacc08 add its editors exactly once, after the map
    // above is built.
    static const bool registrati = (RegistraEditoreRacc08(editori), true);
    Q_UNUSED(registrati);
    return editori;
}

QHash<int, ScrittoreRegionale>& RelazioniRegionali() {
    // The Lombardia report serves both its rules.
    static QHash<int, ScrittoreRegionale> scrittori{{1, RtfRelaz_Lomb}, {4, RtfRelaz_Lomb}};
    return scrittori;
}

bool GuidaFinestraRelazione(QWidget* finestra) {
    // Starts from the parent. The first ancestor whose top-level window is a report window gets
    // the help, and the call then returns true.
    for (QWidget* w = finestra ? finestra->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* relazione = dynamic_cast<frmRT_311*>(w->window())) {
            relazione->Guida();
            return true;
        }
    return false;
}

QString PopupFunz(QWidget* origine, const QString& ammesse, bool selezione) {
    frmRT_311* finestra = FinestraRelazione(origine);
    // The report window's shared menu is used when there is one. Otherwise a temporary menu is
    // built, and the unique_ptr deletes it on return.
    std::unique_ptr<QMenu> proprio;
    QMenu* menu = finestra ? finestra->MenuPopup() : nullptr;
    if (!menu) {
        proprio.reset(NuovoMenuPopup(origine));
        menu = proprio.get();
    }
    VocePopup voci[6];
    StatoPopup(ammesse, selezione, voci);
    const QList<QAction*> azioni = menu->actions();
    for (int i = 0; i < 6 && i < azioni.size(); ++i) {
        azioni[i]->setVisible(voci[i].visibile);
        azioni[i]->setEnabled(voci[i].abilitata);
    }
    // The tag is cleared before exec, so a dismissed menu (exec returns null) yields an empty
    // letter rather than the previous choice.
    menu->setProperty("Tag", QString());
    if (QAction* scelta = menu->exec(QCursor::pos())) menu->setProperty("Tag", scelta->data().toString());
    const QString tag = menu->property("Tag").toString();
    return tag.isEmpty() ? QString() : LetteraPopup(tag.toInt());
}

// With flag -1 the caller's values are used as given; otherwise each column's value is read from
// the selected row. valori is padded or cut to the column count. k is the key count handed to
// FiltroRiga. Example with 4 columns: chiavi 0 gives 3, chiavi 2 gives 2, chiavi 9 is clamped to
// 3.
db::Istruzione ListViewWhere(const ctrl::Lista& lista, QVariantList& valori, int flag, QStringList* campi, int chiavi) {
    const int n = lista.ContaColonne();
    const int riga = lista.ElementoSelezionato();
    if (campi) campi->clear();
    // An empty statement means no columns, or a row is needed and none is selected. campi is
    // cleared even then.
    if (n == 0 || (flag != -1 && riga < 0)) return {};
    while (valori.size() < n) valori.append(QVariant());
    while (valori.size() > n) valori.removeLast();
    const int k = chiavi == 0 ? n - 1 : std::min(chiavi, n - 1);
    QList<CondizioneCampo> condizioni;
    for (int c = 0; c < n; ++c) {
        const ctrl::Colonna& col = lista.InfoColonna(c);
        QString campo = col.chiave;
        // A leading underscore in a column key is dropped to get the field name.
        if (campo.startsWith(QLatin1Char('_'))) campo.remove(0, 1);
        if (campi) campi->append(campo);
        if (flag != -1) valori[c] = lista.Valore(riga, c);
        // The condition's flag is set when the column's tag starts with N or n.
        condizioni.append({campo, valori.at(c), col.Tag().startsWith(QLatin1Char('N'), Qt::CaseInsensitive)});
    }
    return FiltroRiga(condizioni, std::max(k, 0));
}

void LvwFunzRT(SessioneRelazione& s, ctrl::Lista& lista, const QString& lettera, const QString& tabella, long idZona) {
    const ComandoLista c = ComandoListaRT(tabella, idZona);
    QWidget* proprietario = FinestraRelazione(&lista);
    if (!proprietario) proprietario = lista.window();
    clsBvDoc* doc = s.App.CurrClsDoc();
    db::Database* lavoro = s.App.CurrJobConn();
    // Reloads the list from c.sqlLista. A read error is shown, not thrown. RefreshGrid is cleared
    // afterwards in every case.
    const auto ricarica = [&] {
        try {
            ctrl::clsCtrl riempimento;
            riempimento.RiempiLista(lista, c.sqlLista, lavoro, QString(), QStringLiteral("x"), 1, QStringLiteral("\\"));
        } catch (const ErroreRun& e) {
            ui::Messaggio(QStringLiteral("Errore lettura dati.\r\n") + e.descrizione(), QLatin1Char('x'));
        }
        if (doc) doc->RefreshGrid = false;
    };
    const int riga = lista.ElementoSelezionato();
    if (!c.noto) {
        ui::Messaggio(QStringLiteral("Elenco %1 non gestito dalla relazione tecnica.").arg(tabella), QLatin1Char('!'));
    } else if (lettera == QLatin1String("N") || lettera == QLatin1String("M")) {
        const bool nuovo = lettera == QLatin1String("N");
        const FabbricaEditoreRT fabbrica = EditoriRelazione().value(c.editore);
        // Modify with no row selected does nothing; New always opens the editor.
        if (!nuovo && riga < 0) {
            // nothing selected: no editor
        } else if (!fabbrica) {
            ui::Messaggio(QStringLiteral("Videata %1, non ancora abilitata!").arg(c.editore), QLatin1Char('!'));
        } else {
            // RefreshGrid is cleared before the editor runs, so a true value afterwards was set
            // during this editing, and only then is the list reloaded.
            if (doc) doc->RefreshGrid = false;
            ParametriEditoreRT p;
            p.tabella = tabella;
            p.lista = &lista;
            p.operazione = nuovo ? OpNuovo : OpModifica;
            p.tipo = c.tipo;
            p.idZona = idZona;
            // The unique_ptr owns the editor and deletes it once the modal run returns. A factory
            // returning null opens nothing.
            std::unique_ptr<ItemEditor> editore(fabbrica(s, p, proprietario));
            if (editore) FormModal(editore.get(), proprietario, p.operazione, 1, false);
            if (doc && doc->RefreshGrid) ricarica();
        }
    } else if (lettera == QLatin1String("E") && riga >= 0 && lavoro) {
        if (ui::Domanda(QStringLiteral("Verrà eliminata una riga! Proseguire ?"), ui::Pulsanti::SiNo, QLatin1Char('!')) == ui::Si) {
            QString errore;
            // For professionals, the row is matched on all of the selected row's values (flag 0)
            // plus TipoProf equal to the list's table name.
            if (c.professionisti) {
                // A professional: the row of the list's values, of the list's role.
                QVariantList valori;
                errore = EliminaRigaFiltro(*lavoro, c.tabellaDati, ListViewWhere(lista, valori, 0),
                                           {{QStringLiteral("TipoProf"), tabella}});
            } else {
                // Other rows are matched on Id: numeric text is passed as a number, any other text
                // as text. Example: " 12 " becomes 12, and "A3" stays "A3".
                bool numero = false;
                const QString testo = lista.Testo(riga).trimmed();
                const qlonglong id = testo.toLongLong(&numero);
                errore = EliminaRiga(*lavoro, RigaRelazione(c.tabellaDati, QStringLiteral("Id"), numero ? QVariant(id) : QVariant(testo)));
            }
            if (!errore.isEmpty()) ui::Messaggio(QStringLiteral("Errore cancellazione dati.\r\n") + errore, QLatin1Char('x'));
            // The list is reloaded whether or not the delete succeeded.
            ricarica();
        }
    }
    lista.setFocus();
}

void CollegaListaRelazione(PaginaRelazione& pagina, ctrl::Lista& lista, const QString& ammesse) {
    // The filter object is parented to the list, so it lives and dies with it.
    new ComandiLista(pagina, lista, ammesse);
}

QLabel* TitoloPagina(const QString& testo, QWidget* pagina) {
    auto* t = new QLabel(testo, pagina);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    return t;
}

// Lays out a title, an optional heading and a resizable scroll area. The page puts its fields in
// the returned column. *etichetta is set only when a heading is given and is otherwise left
// untouched.
QVBoxLayout* CornicePagina(QWidget* pagina, const QString& titolo, const QString& intestazione, QLabel** etichetta) {
    auto* esterno = new QVBoxLayout(pagina);
    esterno->setContentsMargins(0, 0, 0, 0);
    esterno->addWidget(TitoloPagina(titolo, pagina));
    if (!intestazione.isEmpty()) {
        QLabel* testa = TitoloPagina(intestazione, pagina);
        esterno->addWidget(testa);
        if (etichetta) *etichetta = testa;
    }
    auto* scorri = new QScrollArea(pagina);
    scorri->setWidgetResizable(true);
    auto* corpo = new QWidget(scorri);
    auto* colonna = new QVBoxLayout(corpo);
    scorri->setWidget(corpo);
    esterno->addWidget(scorri, 1);
    return colonna;
}

QHash<QString, FabbricaPagina>& PagineRegistrate() {
    static QHash<QString, FabbricaPagina> pagine;
    // Each regional group registers its pages once, on the first call, through the comma
    // expression.
    static const bool registrate =
        (RegistraPagineGenerali(pagine), RegistraPagineImpianto(pagine), RegistraPagineLombardia(pagine),
         RegistraPaginePiemonte(pagine), RegistraPagineEmilia(pagine), true);
    Q_UNUSED(registrate);
    return pagine;
}

frmRT_311::frmRT_311(clsBvMain& app, ModRtf& rtf, QWidget* parent)
    : QWidget(parent, Qt::Window), m_app(app), m_sessione(app, rtf) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    QMenu* file = menu->addMenu(QStringLiteral("&File"));
    // Every action is stored in m_azioni under its key. The rest of the window finds actions there
    // to change text, visibility, checks and shortcuts.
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
        // Pages 1 to 9 take Ctrl+F1 to Ctrl+F9. Example: page 4 gives Key_F1 + 3, which is F4.
        if (i <= 9) a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_F1 + i - 1)));
    }
    m_azioni.value(QStringLiteral("mnuPage10"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_azioni.value(QStringLiteral("mnuPage11"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // Without this filter, text fields would take Ctrl+A as "select all" and page 11 could not be
    // reached from them.
    new CtrlAPagina11(this);
    azione(file, QStringLiteral("mnuNext"), QStringLiteral("&Avanti"), [this] { Pagina(); });
    file->addSeparator();
    m_stampa = file->addMenu(QStringLiteral("Sta&mpa Relazione Tecnica"));
    azione(m_stampa, QStringLiteral("mnuStp0"), QStringLiteral("DLgs n. 311/06"), [this] { Stampa(0); });
    azione(m_stampa, QStringLiteral("mnuStp1"), QStringLiteral("Norma locale"), [this] { Stampa(1); });
    file->addSeparator();
    azione(file, QStringLiteral("mnuEsci"), QStringLiteral("&Esci"), [this] { close(); });
    QMenu* help = menu->addMenu(QStringLiteral("&Help"));
    azione(help, QStringLiteral("mnuHelpInLinea"), QStringLiteral("&Help in linea"), [this] { Guida(); });

    // The lists' popup menu; choosing an entry keeps its index in the menu's tag.
    m_pop = NuovoMenuPopup(this);
    // The popup entries are stored as mnuFunz0 to mnuFunz5, alongside the other actions.
    for (QAction* a : m_pop->actions()) m_azioni.insert(a->objectName(), a);

    m_barra = new QToolBar(this);
    m_barra->setObjectName(QStringLiteral("tlbComandi"));
    layout->addWidget(m_barra);
    const auto bottone = [&](const QString& chiave, const QString& testo, const QString& suggerimento, auto fn) {
        QAction* a = m_barra->addAction(testo, this, fn);
        a->setObjectName(chiave);
        a->setToolTip(suggerimento);
        m_azioni.insert(chiave, a);
    };
    bottone(QStringLiteral("Exit"), QStringLiteral("Esci"), QStringLiteral("Uscita dal programma"), [this] { close(); });
    // A button's menu drops down under the button, at its left.
    const auto sottoPulsante = [this](const QString& chiave) {
        QWidget* b = m_barra->widgetForAction(m_azioni.value(chiave));
        return b ? b->mapToGlobal(QPoint(0, b->height())) : m_barra->mapToGlobal(QPoint(0, m_barra->height()));
    };
    bottone(QStringLiteral("Print"), QStringLiteral("Stampa"), QStringLiteral("Stampa Relazione Tecnica"),
            [this, sottoPulsante] { m_stampa->popup(sottoPulsante(QStringLiteral("Print"))); });
    bottone(QStringLiteral("Prev"), QStringLiteral("Indietro"), QStringLiteral("Vai alla pagina precedente"), [this] { Pagina(-1); });
    bottone(QStringLiteral("Indice"), QStringLiteral("Indice"), QStringLiteral("Seleziona dall'indice la pagina"),
            [this, sottoPulsante] { m_indice->popup(sottoPulsante(QStringLiteral("Indice"))); });
    bottone(QStringLiteral("Next"), QStringLiteral("Avanti"), QStringLiteral("Vai alla pagina successiva"), [this] { Pagina(); });
    bottone(QStringLiteral("Help"), QStringLiteral("Help"), QStringLiteral("Help in linea"), [this] { Guida(); });

    auto* area = new QWidget(this);
    m_area = new QVBoxLayout(area);
    layout->addWidget(area, 1);
    m_progresso = new QProgressBar(this);
    m_progresso->hide();
    layout->addWidget(m_progresso);
    m_stato = new QStatusBar(this);
    layout->addWidget(m_stato);

    // What the loading writes is derived from the job as it stands (the report's general row
    // with its default inside humidity, the generators of the plant while none is listed), and
    // written again at the next opening: only opening or printing leaves an unchanged job
    // unchanged.
    QString caption;
    const auto carica = [&] {
        caption = m_sessione.Carica();
        CompilaGeneratoriDelCalcolo(app);
        return true;
    };
    if (clsBvDoc* doc = app.CurrClsDoc()) doc->ScriviDerivati(carica);
    else carica();
    // The national print entry takes the caption returned by the session's loading.
    m_azioni.value(QStringLiteral("mnuStp0"))->setText(caption);
    const clsBvDoc* doc = app.CurrClsDoc();
    setWindowTitle(QStringLiteral("BV410") + QStringLiteral(" - Relazione Tecnica ") + QStringLiteral(" - [") +
                   (doc ? doc->Caption() : QString()) + QStringLiteral("]"));
    resize(800, 600);
    stileDaFinestraLavoro();
    Pagina(1);
    // The job window waits while the report is open; the report's own window stays usable
    // (a child window would be disabled along with its parent).
    setWindowModality(Qt::WindowModal);
}

frmRT_311::~frmRT_311() = default;

// Rereads only when a page is shown, the database reports a version, and that version differs from
// the one recorded when the page opened or last reread. It returns true only in that case.
bool frmRT_311::RileggiSeCambiato() {
    db::Database* lavoro = m_sessione.Lavoro();
    if (!lavoro || !m_attiva) return false;
    const std::optional<long long> versione = db::VersioneDati(*lavoro);
    if (!versione || versione == m_versione) return false;
    m_versione = versione;
    // The energy figures kept for the zone being written are the old ones.
    m_sessione.Energia.reset();
    m_attiva->RileggiRisultati();
    return true;
}

bool frmRT_311::event(QEvent* e) {
    // Activation, for instance coming back from another window, is when changes made elsewhere are
    // picked up.
    if (e->type() == QEvent::WindowActivate) RileggiSeCambiato();
    return QWidget::event(e);
}

void frmRT_311::CompilaGeneratoriDelCalcolo(clsBvMain& app) {
    // The generators of the report, while the user has listed none, are those of the plant as
    // entered: page 4 shows them and the report prints them.
    db::Database* lavoro = m_sessione.Lavoro();
    if (!lavoro) return;
    const QString errore =
        CompilaGeneratoriSeVuoti(*lavoro, app.conLib.Aperto() ? &app.conLib : nullptr, m_sessione.Dati.ZONA_CLIMATICA, nullptr);
    if (!errore.isEmpty()) ui::Messaggio(errore, QLatin1Char('x'));
}

void frmRT_311::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized)) return;
    // The restore is queued until the current state change has finished, then the window is shown
    // and activated again.
    QTimer::singleShot(0, this, [this] {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        activateWindow();
    });
}

// The toolbar takes the job window's style (icon size and labels from the settings, the
// pictures of the commands it shares), the window the job window's state or place.
void frmRT_311::stileDaFinestraLavoro() {
    ImpostaToolbar(*this, m_app);
    QWidget* principale = m_app.Main ? m_app.Main->Finestra() : nullptr;
    if (!principale) return;
    for (const char* chiave : {"Exit", "Print", "Help"}) {
        const auto* sua = principale->findChild<QAction*>(QString::fromLatin1(chiave));
        if (sua && !sua->icon().isNull()) m_azioni.value(QString::fromLatin1(chiave))->setIcon(sua->icon());
    }
    // A minimised report window is put back to normal at once, so a minimised job window
    // leaves the report window as it is.
    PosizionaForm(*this, m_app);
}

// The page is saved only when it reports changes. A failed save returns false and leaves it shown.
// Otherwise it is hidden at once and deleted on return to the event loop, and its index entry is
// unchecked.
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
    // NormaL is read from the job on every page change, so the menu follows a changed value at the
    // next change.
    const int normaL = static_cast<int>(db::NonNullo(m_sessione.JobData(QStringLiteral("NormaL")), true).toDouble());
    m_conta = bv::ContaPagine(normaL);
    // Page 10 is offered for any NormaL of 1 or more, page 11 only for 1 to 7.
    m_azioni.value(QStringLiteral("mnuPage10"))->setVisible(normaL >= 1);
    m_azioni.value(QStringLiteral("mnuPage11"))->setVisible(normaL >= 1 && normaL <= 7);
    const DidascalieNorma d = Didascalie(normaL);
    m_azioni.value(QStringLiteral("mnuPage10"))->setText(d.pagina10);
    if (!d.pagina11.isEmpty()) m_azioni.value(QStringLiteral("mnuPage11"))->setText(d.pagina11);
    m_azioni.value(QStringLiteral("mnuStp1"))->setText(d.stampa1);
    m_azioni.value(QStringLiteral("mnuStp1"))->setEnabled(d.stampa1Abilitata);

    // The target is worked out before closing. A failed save returns early and leaves m_pagina
    // unchanged.
    const int nuova = PaginaRichiesta(m_pagina, richiesta.has_value(), richiesta.value_or(0), m_conta);
    // A page whose save fails stays shown.
    if (!chiudiPagina()) return;
    m_pagina = nuova;
    const QString form = FormPagina(m_pagina, normaL);
    // An empty form name shows no page and leaves m_attiva null. A name with no registered factory
    // shows the placeholder, titled from kTitoli.
    if (!form.isEmpty()) {
        const auto f = PagineRegistrate().value(form);
        m_attiva = f ? f(m_sessione, this) : new PaginaNonDisponibile(QString(kTitoli[m_pagina]).remove(QLatin1Char('&')), this);
        m_area->addWidget(m_attiva);
        m_attiva->show();
    }
    db::Database* lavoro = m_sessione.Lavoro();
    // The version is recorded at opening, so RileggiSeCambiato reacts only to later changes.
    m_versione = lavoro ? db::VersioneDati(*lavoro) : std::nullopt;
    if (QAction* a = m_azioni.value(QStringLiteral("mnuPage%1").arg(m_pagina))) a->setChecked(true);
    m_azioni.value(QStringLiteral("Prev"))->setEnabled(m_pagina > 1);
    m_azioni.value(QStringLiteral("Next"))->setEnabled(m_pagina < m_conta);
}

// Index 0 prints the national report. Index 1 prints the regional one, only for NormaL 1 to 7; any
// other NormaL prints nothing.
void frmRT_311::Stampa(int indice) {
    // Unsaved changes are saved first; a page that cannot be saved is not printed from its
    // old values.
    if (m_attiva && m_attiva->Updated() && !m_attiva->SaveItem()) {
        ui::Messaggio(QStringLiteral("I dati della pagina non sono stati salvati: stampa annullata."), QLatin1Char('x'));
        return;
    }
    AvanzamentoRelazione av;
    // A positive maximum shows the bar, starting at 1. Each Passo adds one but stops at the
    // maximum: with a maximum of 5 and a value of 5, it stays at 5.
    av.Massimo = [this](int massimo) {
        m_progresso->setVisible(massimo > 0);
        m_progresso->setRange(0, massimo);
        m_progresso->setValue(1);
    };
    av.Passo = [this] { m_progresso->setValue(std::min(m_progresso->value() + 1, m_progresso->maximum())); };
    av.Pannello = [this](const QString& testo) { m_stato->showMessage(testo); };
    if (indice == 0) {
        // The session is reloaded just before writing, so the values of the page just saved are
        // used.
        m_sessione.Carica();
        RtfRelaz_311(m_sessione, av, this);
    } else if (m_sessione.Dati.NormaL >= 1 && m_sessione.Dati.NormaL <= 7) {
        const ScrittoreRegionale scrittore = RelazioniRegionali().value(m_sessione.Dati.NormaL);
        if (scrittore) {
            m_sessione.Carica();
            scrittore(m_sessione, av, this);
        } else {
            ui::Messaggio(QStringLiteral("Relazione tecnica della normativa locale non ancora disponibile."), QLatin1Char('!'));
        }
    }
    m_progresso->hide();
}

void frmRT_311::MostraPasso(int valore, int massimo, const QString& testo) {
    m_progresso->setRange(0, massimo);
    // The value is clamped to the maximum: 7 of 5 shows 5.
    m_progresso->setValue(std::min(valore, massimo));
    m_progresso->setVisible(true);
    m_stato->showMessage(testo);
    // Shown now: the command runs on to its end before the window is painted again.
    m_progresso->repaint();
    m_stato->repaint();
}

void frmRT_311::FinePassi() {
    m_stato->clearMessage();
    m_progresso->hide();
}

void frmRT_311::Guida() {
    // The topic comes from the shown page, or is empty without one. An empty help file name opens
    // nothing.
    const GuidaPagina g = GuidaDiPagina(m_attiva ? m_attiva->LinkTopic() : QString(), m_app.FileHelp);
    if (g.file.isEmpty()) return;
    ui::ApriGuida(m_app.PathHelp + g.file, g.argomento);
}

void frmRT_311::closeEvent(QCloseEvent* e) {
    // Closing is refused while the shown page cannot be saved.
    if (!chiudiPagina()) {
        e->ignore();
        return;
    }
    e->accept();
}

// F1 runs on the press: a field of the page keeps the release to itself. Its release then
// runs nothing again.
void frmRT_311::keyPressEvent(QKeyEvent* e) {
    // The flag set on the press stops the matching release from opening the help a second time.
    if (ui::TastoGuida(e, [this] {
            m_guidaAperta = true;
            Guida();
        }))
        return;
    QWidget::keyPressEvent(e);
}

void frmRT_311::keyReleaseEvent(QKeyEvent* e) {
    // Shift+F1 releases go to the normal handling.
    if (e->key() == Qt::Key_F1 && !(e->modifiers() & Qt::ShiftModifier)) {
        // A release whose press was not handled here opens the help. After a handled press it only
        // clears the flag.
        if (!std::exchange(m_guidaAperta, false)) Guida();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void CollegaRelazioneTecnica(clsBvMain& app, ModRtf& rtf) {
    // The factory captures app and rtf by reference, so both must outlive the registration. Each
    // window is deleted when closed.
    app.Registro.Finestre.insert(QStringLiteral("frmRT_311"), [&app, &rtf](QWidget* padre) {
        auto* f = new frmRT_311(app, rtf, padre);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
    });
}

} // namespace bv
