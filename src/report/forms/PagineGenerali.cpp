/*
 * The three general pages of the report window (pages 1 to 3) and the factories that register them
 * by form name. Each constructor builds its widgets and then calls ShowItem, which fills the
 * fields from the session data and from the report's general row while m_riempiendo is set, so the
 * change handlers do not mark the page as edited. User edits set m_updated. SaveItem builds a
 * fresh general row holding only that page's fields, writes it through ScriviGenerale, and clears
 * m_updated only when the write succeeds. Page 1 also keeps four lists of professionals, one per
 * role, and page 3 links each of its eight memos to an archive table.
 */
#include "report/forms/PagineGenerali.h"

#include "report/forms/frmSRTArch.h"

#include "envelope/UmiditaInterna.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "platform/controls/ItemEditor.h"
#include "platform/core/ErroreRun.h"
#include "platform/num/Arrotonda.h"
#include "platform/num/Figure.h"
#include "platform/ui/Ui.h"
#include "report/forms/frmSRTTecnico.h"
#include "report/relazione/DatiPagineGenerali.h"
#include "report/relazione/PagineRelazione.h"
#include "report/relazione/RigaRelazione.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QTextCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace bv {

namespace {

// The report's general row, read; Letta() false when the job has none.
RigaRelazione LeggiGenerale(db::Database* lavoro) {
    // Starts from the general row's identity. LeggiRiga fills it only when a job is open, so with
    // no job the row comes back unread and the pages leave their stored-value fields untouched.
    RigaRelazione r = RigaRelazione::Generale();
    if (lavoro) LeggiRiga(*lavoro, r);
    return r;
}

// Writes the fields set into the general row; on failure the message says why. On success the
// job is marked changed.
bool ScriviGenerale(clsBvMain& app, const RigaRelazione& r) {
    db::Database* lavoro = app.CurrJobConn();
    // With no current job the write fails with no message shown, so callers return false and keep
    // their changed flag.
    if (!lavoro) return false;
    // SalvaRiga returns an empty string on success; any other string is the error text, shown
    // after the fixed heading.
    if (const QString errore = SalvaRiga(*lavoro, r); !errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("Errore scrittura dati.\r\n") + errore, QLatin1Char('x'));
        return false;
    }
    if (clsBvDoc* doc = app.CurrClsDoc()) doc->Update = true;
    return true;
}

// A massimo of 0 or less leaves the length unbounded. Page 1 locks the fields whose values come
// from the session data rather than from typing.
campi::ubvText* CampoTesto(QWidget* padre, int massimo, bool bloccato = false) {
    auto* t = new campi::ubvText(padre);
    t->setControltype(campi::ubvText::Testo);
    if (massimo > 0) t->setMaxlength(massimo);
    if (bloccato) {
        t->setLocked(true);
        t->setBackcolor(0x80000018);  // the information background
    }
    return t;
}

// Always locked: page 2 uses these for figures taken from the job, and its SaveItem does not write
// them.
campi::ubvText* CampoNumero(QWidget* padre, int tipo) {
    auto* t = new campi::ubvText(padre);
    t->setControltype(tipo);
    t->setLocked(true);
    t->setBackcolor(0x80000018);
    return t;
}

} // namespace

// Page 1's lists are numbered 1 to 4 and each maps to the role stored with its professionals. Any
// other index, 0 included, gives an empty role.
QString RuoloLista(int indice) {
    switch (indice) {
    case 1: return QStringLiteral("RT_PrgIso");
    case 2: return QStringLiteral("RT_PrgImp");
    case 3: return QStringLiteral("RT_DirIso");
    case 4: return QStringLiteral("RT_DirImp");
    default: return {};
    }
}

// ---- Page 1 ----------------------------------------------------------------------------------

frmChPag1::frmChPag1(SessioneRelazione& s, QWidget* padre) : PaginaRelazione(padre), m_s(s) {
    namespace c = CampiPagina1;
    auto* l = new QVBoxLayout(this);
    l->addWidget(TitoloPagina(QStringLiteral("Pagina 1 - Informazioni generali"), this));
    auto* g = new QGridLayout;
    l->addLayout(g);
    // The caption goes in column col and the field in col + 1, so col 2 puts a second pair on the
    // same grid row (Provincia beside Comune, the date beside the permit number).
    const auto riga = [&](int r, const QString& didascalia, int indice, int massimo, bool bloccato, int col = 0) {
        txtForm[indice] = CampoTesto(this, massimo, bloccato);
        txtForm[indice]->setObjectName(QStringLiteral("txtForm%1").arg(indice));
        g->addWidget(new QLabel(didascalia, this), r, col);
        g->addWidget(txtForm[indice], r, col + 1);
    };
    riga(0, QStringLiteral("Comune"), c::Comune, 0, true);
    riga(0, QStringLiteral("Pr."), c::Provincia, 0, true, 2);
    riga(1, QStringLiteral("Progetto per la realizzazione di"), c::Descrizione, 0, true);
    riga(2, QStringLiteral("Sito in "), c::Indirizzo, 0, true);
    riga(3, QStringLiteral("Concessione edilizia numero"), c::PermessoNumero, 15, false);
    riga(3, QStringLiteral("del"), c::PermessoData, 10, false, 2);
    // riga always makes a text field, so the permit date is switched to a date control afterwards.
    txtForm[c::PermessoData]->setControltype(campi::ubvText::Data);
    txtForm[c::PermessoData]->setFormato(QStringLiteral("dd/mm/yyyy"));
    riga(4, QStringLiteral("Classificazione edificio"), c::Categoria, 0, true);
    riga(5, QStringLiteral("Numero unità abitative"), c::UnitaAbitative, 4, false);
    riga(6, QStringLiteral("Committente(i)"), c::Committente, 0, true);
    // An empty caption makes this field read as the second line of the client's entry.
    riga(7, QString(), c::IndCommittente, 0, true);
    chkForm0 = new QCheckBox(QStringLiteral("Edificio di proprietà pubblica o adibito ad uso pubblico ai fini dell'art.5, "
                                            "comma 15, del DPR 412/93"),
                             this);
    chkForm0->setToolTip(QStringLiteral("L'edificio (o il complesso di edifici) rientra tra quelli di proprietà") +
                         QStringLiteral(" pubblica o adibiti ad uso pubblico ai fini dell'articolo 5, comma 15,") +
                         QStringLiteral(" del decreto del Presidente della Repubblica 26 agosto 1993, n. 412") +
                         QStringLiteral(" (utilizzo delle fonti rinnovabili di energia) e dell'Allegato I, comma 14,") +
                         QStringLiteral(" del decreto legislativo."));
    l->addWidget(chkForm0);
    // Every text field marks the page edited, but only outside ShowItem's filling, which sets
    // m_riempiendo.
    for (auto* t : txtForm)
        connect(t, &campi::ubvText::Cambiato, this, [this] {
            if (!m_riempiendo) m_updated = true;
        });
    // A separate flag for the date: SaveItem writes the field's date only when the user touched
    // it, and otherwise writes back the stored text in m_dataLetta.
    connect(txtForm[c::PermessoData], &campi::ubvText::Cambiato, this, [this] {
        if (!m_riempiendo) m_dataToccata = true;
    });
    // QCheckBox::clicked fires only on user action, not on setChecked, so ShowItem's setChecked
    // needs no m_riempiendo guard here.
    connect(chkForm0, &QCheckBox::clicked, this, [this] { m_updated = true; });

    // The captions are indexed by list number; entry 0 is empty so that index i lines up with
    // lvwForm[i] and cmdForm[i].
    const char* titoli[] = {"", "Progettista(i) dell'isolamento", "Progettista(i) dell'impianto termico",
                            "Direttore(i) dei lavori dell'isolamento", "Direttore(i) dei lavori dell'impianto termico"};
    auto* liste = new QGridLayout;
    l->addLayout(liste, 1);
    clsBvMain& app = m_s.App;
    // The boxes fill a 2×2 grid: i = 1 goes to row 0 column 0, 2 to row 0 column 1, 3 to row 1
    // column 0, and 4 to row 1 column 1.
    for (int i = 1; i <= 4; ++i) {
        auto* box = new QGroupBox(QString::fromUtf8(titoli[i]), this);
        auto* h = new QHBoxLayout(box);
        auto* lista = new ctrl::Lista(box);
        lista->setObjectName(QStringLiteral("lvwForm%1").arg(i));
        lista->ImpostaRigaIntera(true);
        // Four lists side by side: each value is read whole, the list scrolling sideways.
        lista->ImpostaColonneIntere(true);
        // The column layout comes from the configuration entry "ProfessMini", sized by the font's
        // average character width.
        ctrl::ImpostaColonne(*lista, QStringLiteral("ProfessMini"), app.Config, fontMetrics().averageCharWidth());
        auto* funzioni = new QPushButton(QStringLiteral("Funzioni"), box);
        h->addWidget(lista, 1);
        h->addWidget(funzioni);
        lvwForm[i] = lista;
        cmdForm[i] = funzioni;
        liste->addWidget(box, (i - 1) / 2, (i - 1) % 2);
        // A double click asks for the modify command, which LvwFunz ignores when no row is
        // selected.
        connect(lista, &ctrl::Lista::DblClick, this, [this, i] { LvwFunz(i, QStringLiteral("M")); });
        // The right button without Shift acts as the list's "Funzioni" button.
        connect(lista, &ctrl::Lista::MouseDown, this, [funzioni](int pulsante, int shift) {
            if (pulsante == 2 && !(shift & 1)) funzioni->click();
        });
        connect(funzioni, &QPushButton::clicked, this, [this, i, funzioni] {
            QMenu m(this);
            // Modifica and Elimina are offered only with a row selected; Nuovo is always offered.
            const bool sel = lvwForm[i]->ElementoSelezionato() >= 0;
            QAction* n = m.addAction(QStringLiteral("&Nuovo            (Ins)"));
            QAction* mo = m.addAction(QStringLiteral("&Modifica         (Invio)"));
            QAction* e = m.addAction(QStringLiteral("&Elimina           (Canc)"));
            mo->setEnabled(sel);
            e->setEnabled(sel);
            // The menu opens just below the button. When it is dismissed exec returns null, which
            // matches no action, so no command runs.
            QAction* a = m.exec(funzioni->mapToGlobal(QPoint(0, funzioni->height())));
            if (a == n) LvwFunz(i, QStringLiteral("N"));
            else if (a == mo) LvwFunz(i, QStringLiteral("M"));
            else if (a == e) LvwFunz(i, QStringLiteral("E"));
        });
        // A key runs its command when pressed on the list itself, so the Enter that closed the
        // editor (pressed there, released here) does nothing.
        connect(lista, &ctrl::Lista::KeyDown, this, [this, i](int tasto, int shift) {
            // The key becomes one of the letters N, M or E; an empty result means the key carries
            // no command.
            const QString lettera = LvwKeyUp(QStringLiteral("NME"), tasto, shift);
            if (!lettera.isEmpty()) LvwFunz(i, lettera);
        });
    }
    // Filled once here so the page opens showing the stored values and the four lists.
    ShowItem();
}

// Loads the professionals of the list's role from the job. A run error leaves the list empty
// rather than showing stale rows, and an index with no list does nothing.
void frmChPag1::RiempiLista(int indice) {
    ctrl::Lista* lista = lvwForm.value(indice);
    if (!lista) return;
    ctrl::clsCtrl ctrl;
    try {
        ctrl.RiempiLista(*lista, SqlListaProfessionisti(RuoloLista(indice)), m_s.Lavoro(), QString(), QStringLiteral("x"), 1);
    } catch (const ErroreRun&) {
        lista->Svuota();
    }
}

// The fields from the session data are always refreshed. The general row's fields are refreshed
// only when the row was read, and otherwise keep their previous contents.
void frmChPag1::ShowItem() {
    namespace c = CampiPagina1;
    m_riempiendo = true;
    const DatiRelTec& d = m_s.Dati;
    txtForm[c::Comune]->SetText(d.COMUNE);
    txtForm[c::Provincia]->SetText(d.PROVINCIA);
    txtForm[c::Descrizione]->SetText(d.EDIFICIO_DESCR);
    txtForm[c::Indirizzo]->SetText(d.INDIRIZZO);
    txtForm[c::Categoria]->SetText(d.CATEG_DPR412);
    txtForm[c::Committente]->SetText(d.COMMITTENTE);
    txtForm[c::IndCommittente]->SetText(d.IND_COMMITT);
    const RigaRelazione r = LeggiGenerale(m_s.Lavoro());
    if (r.Letta()) {
        const QStringList& campi = CampiRigaPagina1();
        txtForm[c::PermessoNumero]->SetText(r.Testo(campi.at(0)));
        // The raw stored text is kept apart from the field. "31/12/2009" shows as a date, while a
        // text that does not parse, such as "2009", shows an empty field yet is written back
        // unchanged unless the user types a date.
        m_dataLetta = r.Testo(campi.at(1));
        const QDate dataLetta = QDate::fromString(m_dataLetta.trimmed(), QStringLiteral("dd/MM/yyyy"));
        txtForm[c::PermessoData]->SetValue(dataLetta.isValid() ? QVariant(dataLetta) : QVariant());
        txtForm[c::UnitaAbitative]->SetText(r.Testo(campi.at(2)));
        // The stored public-building flag is kept for SaveItem, which writes it back when the
        // job's general data decides the box.
        m_pubblicoLetto = r.SiNo(campi.at(3));
    }
    // Under DPR 59/09 the box is the job's own flag (general data), the one the limits use.
    const bool dalLavoro = EdificioPubblicoDalLavoro(d);
    chkForm0->setChecked(EdificioPubblicoRelazione(d, m_pubblicoLetto));
    // When the job decides the flag, the box only shows it and cannot be changed here.
    chkForm0->setEnabled(!dalLavoro);
    chkForm0->setStatusTip(dalLavoro ? QStringLiteral("Indicato nei dati generali del lavoro (Edificio pubblico o ad uso pubblico).")
                                     : QString());
    for (int i = 1; i <= 4; ++i) RiempiLista(i);
    // The flags are cleared last, so the filling above does not count as an edit.
    m_riempiendo = false;
    m_updated = false;
    m_dataToccata = false;
}

// The row holds only page 1's four fields. On a failed write every flag stays as it was, so the
// page still counts as edited.
bool frmChPag1::SaveItem() {
    namespace c = CampiPagina1;
    // A stored date the field cannot show is kept unless the user typed a date over it.
    QString dataPermesso = m_dataLetta;
    if (m_dataToccata) {
        const QVariant v = txtForm[c::PermessoData]->Value();
        // A cleared field writes an empty string; otherwise the date is stored as dd/MM/yyyy text.
        dataPermesso = v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    const QStringList& campi = CampiRigaPagina1();
    RigaRelazione r = RigaRelazione::Generale();
    r.ImpostaTesto(campi.at(0), txtForm[c::PermessoNumero]->Text());
    r.ImpostaTesto(campi.at(1), dataPermesso);
    r.ImpostaTesto(campi.at(2), txtForm[c::UnitaAbitative]->Text());
    // When the job decides the flag, the value read earlier is written back unchanged, whatever
    // the box shows.
    r.ImpostaSiNo(campi.at(3), EdificioPubblicoDalLavoro(m_s.Dati) ? m_pubblicoLetto : chkForm0->isChecked());
    if (!ScriviGenerale(m_s.App, r)) return false;
    // What was just written becomes the new baseline, so a later save without a new ShowItem keeps
    // these values.
    if (!EdificioPubblicoDalLavoro(m_s.Dati)) m_pubblicoLetto = chkForm0->isChecked();
    m_dataLetta = dataPermesso;
    m_dataToccata = false;
    m_updated = false;
    return true;
}

// N opens the editor for a new row, M opens it for the selected row, and E deletes the selected
// row after confirmation; any other letter does nothing. Without a list or an open job nothing
// happens.
void frmChPag1::LvwFunz(int indice, const QString& lettera) {
    ctrl::Lista* lista = lvwForm.value(indice);
    db::Database* lavoro = m_s.Lavoro();
    if (!lista || !lavoro) return;
    const QString ruolo = RuoloLista(indice);
    const int sel = lista->ElementoSelezionato();
    if (lettera == QLatin1String("N") || lettera == QLatin1String("M")) {
        if (lettera == QLatin1String("M") && sel < 0) return;
        // The editor runs modally and deletes itself on close. The list is refilled only when the
        // document's RefreshGrid was set, and that flag is cleared so it does not trigger another
        // refill later.
        auto* f = new frmSRTTecnico(m_s.App, lista, ruolo, this);
        f->setAttribute(Qt::WA_DeleteOnClose);
        FormModal(f, this, lettera == QLatin1String("N") ? OpNuovo : OpModifica);
        clsBvDoc* doc = m_s.App.CurrClsDoc();
        if (doc && doc->RefreshGrid) {
            doc->RefreshGrid = false;
            RiempiLista(indice);
        }
    } else if (lettera == QLatin1String("E")) {
        if (sel < 0) return;
        if (ui::Domanda(QStringLiteral("Verrà eliminata una riga! Proseguire ?"), ui::Pulsanti::SiNo, QLatin1Char('!')) == ui::Si) {
            // The first record key of the selected row identifies the professional's row to delete
            // for this role.
            const qlonglong riga = lista->ChiaviRecord(sel).value(0).toLongLong();
            if (const QString errore = EliminaProfessionista(*lavoro, riga, ruolo); !errore.isEmpty())
                ui::Messaggio(QStringLiteral("Errore cancellazione dati.\r\n") + errore, QLatin1Char('x'));
            else if (clsBvDoc* doc = m_s.App.CurrClsDoc())
                doc->Update = true;
        }
        // The list is refilled in every case: after a deletion, a failed one, or a refused
        // confirmation.
        RiempiLista(indice);
    }
}

// ---- Page 2 ----------------------------------------------------------------------------------

frmChPag2::frmChPag2(SessioneRelazione& s, QWidget* padre) : PaginaRelazione(padre), m_s(s) {
    namespace c = CampiPagina2;
    auto* l = new QVBoxLayout(this);
    l->addWidget(TitoloPagina(QStringLiteral("Pagina 2 - Dati edificio"), this));
    auto* g = new QGridLayout;
    l->addLayout(g);
    // Each drawings row holds a count field of at most 4 characters and a reference field of at
    // most 50, both editable and both saved in the general row.
    const auto disegni = [&](int r, const QString& didascalia, int num, int rif) {
        txtForm[num] = CampoTesto(this, 4);
        txtForm[rif] = CampoTesto(this, 50);
        g->addWidget(new QLabel(didascalia, this), r, 0);
        g->addWidget(new QLabel(QStringLiteral("n."), this), r, 1);
        g->addWidget(txtForm[num], r, 2);
        g->addWidget(new QLabel(QStringLiteral("riferimenti"), this), r, 3);
        g->addWidget(txtForm[rif], r, 4);
    };
    disegni(0, QStringLiteral("Piante"), c::PianteNum, c::PianteRif);
    disegni(1, QStringLiteral("Prospetti e sezioni"), c::ProspettiNum, c::ProspettiRif);
    disegni(2, QStringLiteral("Eventuali elaborati grafici relativi a sistemi solari passivi"), c::ElaboratiNum, c::ElaboratiRif);
    // A locked figure goes in column 2 with its unit in column 3, matching the count column of the
    // drawings rows above.
    const auto valore = [&](int r, const QString& didascalia, int indice, int tipo, const QString& unita) {
        txtForm[indice] = CampoNumero(this, tipo);
        g->addWidget(new QLabel(didascalia, this), r, 0);
        g->addWidget(txtForm[indice], r, 2);
        g->addWidget(new QLabel(unita, this), r, 3);
    };
    valore(3, QStringLiteral("Gradi giorno"), c::GradiGiorno, campi::ubvText::Intero, QStringLiteral("GG"));
    valore(4, QStringLiteral("Temperatura minima di progetto"), c::TempMinima, campi::ubvText::Decimale, QStringLiteral("°C"));
    valore(5, QStringLiteral("Volume lordo degli ambienti climatizzati  (V)"), c::VolumeLordo, campi::ubvText::Decimale,
           QStringLiteral("m³"));
    valore(6, QStringLiteral("Superficie esterna che delimita il volume (S)"), c::Superficie, campi::ubvText::Decimale,
           QStringLiteral("m²"));
    valore(7, QStringLiteral("Rapporto S / V"), c::RapportoSV, campi::ubvText::Decimale, QStringLiteral("1/m"));
    // The S/V ratio shows two decimals.
    txtForm[c::RapportoSV]->setFormato(QStringLiteral("0.00"));
    valore(8, QStringLiteral("Superficie utile dell'edificio"), c::SuperficieUtile, campi::ubvText::Decimale, QStringLiteral("m²"));
    valore(9, QStringLiteral("Valore di progetto della temperatura interna"), c::TempInterna, campi::ubvText::Decimale,
           QStringLiteral("°C"));
    // The building's totals with the decimals every document prints them with.
    txtForm[c::VolumeLordo]->setFormato(FormatoFigura(Figura::Volume));
    txtForm[c::Superficie]->setFormato(FormatoFigura(Figura::Superficie));
    txtForm[c::SuperficieUtile]->setFormato(FormatoFigura(Figura::Superficie));
    // Humidity is the one typed value among the figures, at most 5 characters; its tool tip gives
    // the project value to assume.
    txtForm[c::Umidita] = CampoTesto(this, 5);
    txtForm[c::Umidita]->setToolTip(QStringLiteral("Qualora non esista un sistema di controllo dell'umidità relativa") +
                                    QStringLiteral(" interna, questa deve essere assunta pari al %1%.").arg(UmiditaInternaProgetto));
    g->addWidget(new QLabel(QStringLiteral("Valore di progetto dell'umidità relativa interna"), this), 10, 0);
    g->addWidget(txtForm[c::Umidita], 10, 2);
    g->addWidget(new QLabel(QStringLiteral("%"), this), 10, 3);
    l->addStretch();
    // Only the drawings fields and the humidity can mark the page edited, because only they are
    // saved.
    for (int i : {c::PianteNum, c::PianteRif, c::ProspettiNum, c::ProspettiRif, c::ElaboratiNum, c::ElaboratiRif, c::Umidita})
        connect(txtForm[i], &campi::ubvText::Cambiato, this, [this] {
            if (!m_riempiendo) m_updated = true;
        });
    ShowItem();
}

void frmChPag2::ShowItem() {
    namespace c = CampiPagina2;
    m_riempiendo = true;
    const DatiRelTec& d = m_s.Dati;
    // What the job does not hold shows empty, never 0: the temperatures as the job holds them,
    // the degree days and the building's totals (computed by the calculation program) only
    // above 0, as the report prints them.
    const auto positivo = [](double v) { return v > 0 ? QVariant(v) : QVariant(); };
    // A temperature is held in single precision: shown with the digits it holds (20.4, not
    // 20.3999996185303), as the report prints it.
    const auto noto = [](const std::optional<float>& v) { return v ? QVariant(SingoloADecimale(*v)) : QVariant(); };
    // The cast to int drops any fraction of the degree days, so 2258.7 would show as 2258.
    txtForm[c::GradiGiorno]->SetValue(d.GRADI_GIORNO > 0 ? QVariant(static_cast<int>(d.GRADI_GIORNO)) : QVariant());
    txtForm[c::TempMinima]->SetValue(noto(d.TEMP_OUT_ADOTTATA));
    txtForm[c::VolumeLordo]->SetValue(positivo(d.VOLUME_LORDO));
    txtForm[c::Superficie]->SetValue(positivo(d.SUPERF_EST_LORDA));
    txtForm[c::SuperficieUtile]->SetValue(positivo(d.SUPERF_PIANTA_NETTA));
    txtForm[c::TempInterna]->SetValue(noto(d.TEMP_INT));
    // S/V is computed here from the two totals, and only when both are above 0. For example, S =
    // 600 m² and V = 1000 m³ give 0.6, shown as 0.60.
    txtForm[c::RapportoSV]->SetValue(d.VOLUME_LORDO > 0 && d.SUPERF_EST_LORDA > 0
                                         ? QVariant(static_cast<double>(d.SUPERF_EST_LORDA) / d.VOLUME_LORDO)
                                         : QVariant());
    const RigaRelazione r = LeggiGenerale(m_s.Lavoro());
    if (r.Letta()) {
        const int indici[] = {c::PianteNum, c::PianteRif, c::ProspettiNum, c::ProspettiRif, c::ElaboratiNum, c::ElaboratiRif};
        for (int k = 0; k < 6; ++k) txtForm[indici[k]]->SetText(r.Testo(CampiRigaPagina2().at(k)));
        const QString u = r.Testo(CampiRigaPagina2().at(6));
        // A blank stored humidity shows the project value, and a later save of this page writes
        // that value into the row.
        txtForm[c::Umidita]->SetText(u.trimmed().isEmpty() ? QString::number(UmiditaInternaProgetto) : u);
    }
    m_riempiendo = false;
    m_updated = false;
}

bool frmChPag2::SaveItem() {
    namespace c = CampiPagina2;
    // Position k in this array matches field name k of CampiRigaPagina2, so the humidity is field
    // 6.
    const int indici[] = {c::PianteNum, c::PianteRif, c::ProspettiNum, c::ProspettiRif, c::ElaboratiNum, c::ElaboratiRif, c::Umidita};
    RigaRelazione r = RigaRelazione::Generale();
    for (int k = 0; k < 7; ++k) r.ImpostaTesto(CampiRigaPagina2().at(k), txtForm[indici[k]]->Text());
    if (!ScriviGenerale(m_s.App, r)) return false;
    m_updated = false;
    return true;
}

// ---- Page 3 ----------------------------------------------------------------------------------

namespace {
// The memo of each description field (CampiPagina3 0..7) and its caption.
constexpr int kMemo[] = {7, 6, 5, 4, 0, 1, 2, 3};
// kMemo maps grid row and stored field k to a memo index, while the captions are indexed by memo.
// Row 0 therefore shows memo 7, "Tipologia", and row 7 shows memo 3, the hot-water systems.
const char* const kDidascalieMemo[] = {"Sistemi di distribuzione del vettore termico",
                                       "Sistemi di ventilazione forzata",
                                       "Sistemi di accumulo termico",
                                       "Sistemi di produzione e distribuzione acqua calda",
                                       "Sistemi di contabilizzazione dell'energia termica",
                                       "Sistemi di termoregolazione",
                                       "Sistemi di generazione",
                                       "Tipologia"};
} // namespace

frmChPag3::frmChPag3(SessioneRelazione& s, QWidget* padre) : PaginaRelazione(padre), m_s(s) {
    auto* esterno = new QVBoxLayout(this);
    esterno->addWidget(TitoloPagina(QStringLiteral("Pagina 3 - Descr.Impianto"), this));
    auto* scorri = new QScrollArea(this);
    scorri->setWidgetResizable(true);
    auto* corpo = new QWidget(scorri);
    auto* g = new QGridLayout(corpo);
    scorri->setWidget(corpo);
    esterno->addWidget(scorri, 1);
    // Row k of the grid carries memo kMemo[k], so txtMemo and cmdForm are indexed by memo and not
    // by row.
    for (int k = 0; k < 8; ++k) {
        const int m = kMemo[k];
        auto* memo = new QPlainTextEdit(corpo);
        memo->setObjectName(QStringLiteral("txtMemo%1").arg(m));
        memo->setMinimumHeight(48);
        txtMemo[m] = memo;
        g->addWidget(new QLabel(QString::fromUtf8(kDidascalieMemo[m]), corpo), k, 0);
        g->addWidget(memo, k, 1);
        connect(memo, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_riempiendo) m_updated = true;
        });
        auto* archivio = new QPushButton(QStringLiteral("Archivio"), corpo);
        cmdForm[m] = archivio;
        g->addWidget(archivio, k, 2, Qt::AlignTop);
        connect(archivio, &QPushButton::clicked, this, [this, m, archivio] {
            QMenu menu(this);
            QAction* da = menu.addAction(QStringLiteral("&Da archivio    "));
            QAction* su = menu.addAction(QStringLiteral("&Su archivio    "));
            // Saving to the archive ("Su") needs non-blank text; loading from it ("Da") is always
            // offered.
            su->setEnabled(!txtMemo[m]->toPlainText().trimmed().isEmpty());
            QAction* scelta = menu.exec(archivio->mapToGlobal(QPoint(0, archivio->height())));
            if (scelta == da) ArchivioMemo(m, QStringLiteral("D"));
            else if (scelta == su) ArchivioMemo(m, QStringLiteral("S"));
        });
    }
    // The water hardness field takes grid row 8, after the eight memos, and is saved as stored
    // field 8.
    txtDurezza = CampoTesto(corpo, 5);
    g->addWidget(new QLabel(QStringLiteral("Durezza dell'acqua (per impianti di potenza Pn ≥ 350 kW)"), corpo), 8, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(txtDurezza);
    h->addWidget(new QLabel(QStringLiteral("°Fr"), corpo));
    h->addStretch();
    g->addLayout(h, 8, 1);
    connect(txtDurezza, &campi::ubvText::Cambiato, this, [this] {
        if (!m_riempiendo) m_updated = true;
    });
    ShowItem();
}

void frmChPag3::ShowItem() {
    m_riempiendo = true;
    const RigaRelazione r = LeggiGenerale(m_s.Lavoro());
    if (r.Letta()) {
        // Stored field k goes into memo kMemo[k], the same mapping the constructor and SaveItem
        // use.
        for (int k = 0; k < 8; ++k) txtMemo[kMemo[k]]->setPlainText(r.Testo(CampiRigaPagina3().at(k)));
        txtDurezza->SetText(r.Testo(CampiRigaPagina3().at(8)));
    }
    m_riempiendo = false;
    m_updated = false;
}

bool frmChPag3::SaveItem() {
    RigaRelazione r = RigaRelazione::Generale();
    for (int k = 0; k < 8; ++k) r.ImpostaTesto(CampiRigaPagina3().at(k), txtMemo[kMemo[k]]->toPlainText());
    r.ImpostaTesto(CampiRigaPagina3().at(8), txtDurezza->Text());
    if (!ScriviGenerale(m_s.App, r)) return false;
    m_updated = false;
    return true;
}

// The archive table of each memo index, in the same order as the captions. An index outside 0 to 7
// gives an empty name.
QString ArchivioMemo(int memo) {
    static const char* const tabelle[] = {"Lib_RT_Sis_Dis", "Lib_RT_Sis_Ven", "Lib_RT_Sis_Acc", "Lib_RT_Sis_H2O",
                                          "Lib_RT_Sis_Con", "Lib_RT_Sis_Ter", "Lib_RT_Sis_Gen", "Lib_RT_Tipolog"};
    return memo >= 0 && memo < 8 ? QString::fromLatin1(tabelle[memo]) : QString();
}

void frmChPag3::ArchivioMemo(int memo, const QString& lettera) {
    QPlainTextEdit* box = txtMemo.value(memo);
    // The free function is called with its namespace because this member's name hides it. A memo
    // with no field or no table does nothing, and the letter D or S is passed on to ArchTesto.
    const QString tabella = bv::ArchivioMemo(memo);
    if (!box || tabella.isEmpty()) return;
    ArchTesto(m_s.App, box, tabella, lettera);
}

// Each factory creates its page under the given parent, keyed by the form name used to look up the
// page.
void RegistraPagineGenerali(QHash<QString, FabbricaPagina>& p) {
    p.insert(QStringLiteral("frmChPag1"), [](SessioneRelazione& s, QWidget* padre) { return new frmChPag1(s, padre); });
    p.insert(QStringLiteral("frmChPag2"), [](SessioneRelazione& s, QWidget* padre) { return new frmChPag2(s, padre); });
    p.insert(QStringLiteral("frmChPag3"), [](SessioneRelazione& s, QWidget* padre) { return new frmChPag3(s, padre); });
}

} // namespace bv
