/*
 * Edits one professional of a role, where the role is named by its table, such as RT_PrgIso. It
 * has one text field for each kCampiTecnico entry up to CF, a hidden field for the cadastral code,
 * and OK/Annulla buttons. Each edit marks the editor changed unless m_riempiendo shows that the
 * code itself is filling the fields. ShowItem reads the list's selected row from the job. The
 * birthplace lookup fills txtCF, and CalcolaCodice needs that code together with the names and the
 * birth date to build the fiscal code. SaveItem refuses an identity that is already used in the
 * role, and Archivio loads from or saves to the Lib_RT_Professionisti text archive.
 */
#include "report/forms/frmSRTTecnico.h"

#include "platform/campi/ubvText.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/ui/Ui.h"
#include "report/forms/frmRT_311.h"
#include "report/forms/frmSRTArch.h"
#include "report/relazione/ArchivioTesti.h"
#include "report/relazione/CodiceFiscale.h"
#include "report/relazione/DatiPagineGenerali.h"
#include "report/relazione/ElenchiRelazione.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

namespace c = CampiTecnico;

namespace {
const QString kArchivio = QStringLiteral("Lib_RT_Professionisti");

// Caption and maximum length of one field; a maximum of 0 sets no limit.
struct Campo {
    const char* didascalia;
    int massimo;
};
// Captions and maximum lengths of txtForm 0..15 (0: no limit).
constexpr Campo kCampiTecnico[] = {{"Titolo", 10},   {"Cognome", 30},         {"Nome", 30},        {"Albo", 15},
                            {"di", 20},       {"Numero", 15},          {"Indirizzo", 0},    {"n°", 0},
                            {"Comune", 0},    {"CAP", 5},              {"Pr.", 4},          {"Telef.", 50},
                            {"e-mail", 50},   {"Luogo di nascita", 0}, {"Data di nascita", 50}, {"Cod.Fiscale", 16}};

// A null value becomes an empty string; any other value becomes its trimmed string form.
QString Testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
} // namespace

// Turns a role's table name into the words used in the window title. NL_CERT and CR_Certif share
// the certifier wording, and any other role gives an empty string.
QString NomeRuolo(const QString& ruolo) {
    if (ruolo == QLatin1String("RT_PrgIso")) return QStringLiteral("progettista dell'isolamento");
    if (ruolo == QLatin1String("RT_PrgImp")) return QStringLiteral("progettista dell'impianto");
    if (ruolo == QLatin1String("RT_DirIso")) return QStringLiteral("direttore dei lavori dell'isolamento");
    if (ruolo == QLatin1String("RT_DirImp")) return QStringLiteral("direttore dei lavori dell'impianto");
    if (ruolo == QLatin1String("NL_CERT") || ruolo == QLatin1String("CR_Certif")) return QStringLiteral("soggetto certificatore");
    return {};
}

// Tries the locale's short date format first, then day/month/year with and without leading zeros;
// empty text gives an invalid date. A year below 1900 read with the locale format is moved forward
// 100 years.
QDate LeggiDataNascita(const QString& testo) {
    const QString t = testo.trimmed();
    if (t.isEmpty()) return {};
    QDate d = QLocale().toDate(t, QLocale::ShortFormat);
    if (d.isValid() && d.year() < 1900) d = d.addYears(100);
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy"})
        if (!d.isValid()) d = QDate::fromString(t, QString::fromLatin1(f));
    return d;
}

frmSRTTecnico::frmSRTTecnico(clsBvMain& app, ctrl::Lista* lista, const QString& ruolo, QWidget* parent)
    : EditoreLavoro(app, parent), m_lista(lista), m_ruolo(ruolo) {
    setWindowTitle(QStringLiteral("Dati personali"));
    // Reuses the base layout when it is a QVBoxLayout; otherwise it creates one on the window.
    auto* l = qobject_cast<QVBoxLayout*>(layout());
    if (!l) l = new QVBoxLayout(this);
    if (tlbItem()) tlbItem()->hide();  // the editor closes by its own buttons
    auto* testa = new QGridLayout;
    l->addLayout(testa);
    fraSez[0] = new QGroupBox(this);
    fraSez[1] = new QGroupBox(this);
    auto* g0 = new QGridLayout(fraSez[0]);
    auto* g1 = new QGridLayout(fraSez[1]);
    for (int i = 0; i <= c::CF; ++i) {
        // Fields before Indirizzo go in the top grid on the window, Indirizzo through Mail in the
        // first group, and the rest in the second. riga starts again at 0 in each grid, counted
        // from Indirizzo or LuogoN, and the date-format label takes row 3 below the second group.
        QWidget* padre = i < c::Indirizzo ? static_cast<QWidget*>(this) : i <= c::Mail ? fraSez[0] : fraSez[1];
        QGridLayout* g = i < c::Indirizzo ? testa : i <= c::Mail ? g0 : g1;
        auto* t = new campi::ubvText(padre);
        t->setControltype(campi::ubvText::Testo);
        if (kCampiTecnico[i].massimo > 0) t->setMaxlength(kCampiTecnico[i].massimo);
        t->setNomeCampo(QString::fromUtf8(kCampiTecnico[i].didascalia));
        // The Tag property carries the entry of CampiProfessionista at the same index, the same
        // list that ArchSave receives.
        t->setProperty("Tag", CampiProfessionista().at(i));
        t->setObjectName(QStringLiteral("txtForm%1").arg(i));
        const int riga = i < c::Indirizzo ? i : i <= c::Mail ? i - c::Indirizzo : i - c::LuogoN;
        g->addWidget(new QLabel(QString::fromUtf8(kCampiTecnico[i].didascalia), padre), riga, 0);
        g->addWidget(t, riga, 1);
        txtForm[i] = t;
        // While ShowItem, AggiornaLuogo or any other fill keeps m_riempiendo raised, field changes
        // do not mark the editor changed.
        connect(t, &campi::ubvText::Cambiato, this, [this] {
            if (!m_riempiendo) SetUpdated(true);
        });
    }
    l->addWidget(fraSez[0]);
    l->addWidget(fraSez[1]);
    txtForm[c::CF]->setMaiuscolo(true);
    // The fiscal code is kept in upper case, and its button runs CalcolaCodice.
    txtForm[c::CF]->MostraPulsante(true, QStringLiteral("Calcola"));
    connect(txtForm[c::CF], &campi::ubvText::Comando, this, &frmSRTTecnico::CalcolaCodice);
    txtForm[c::Cognome]->MostraPulsante(true, QStringLiteral("..."));
    connect(txtForm[c::Cognome], &campi::ubvText::Comando, this,
            [this] { Archivio(PopupFunz(txtForm[c::Cognome], QStringLiteral("DS"), true)); });
    // Hidden and locked. Only the birthplace lookup, through CollegaCampo, puts the municipality's
    // cadastral code here.
    txtCF = new campi::ubvText(fraSez[1]);
    txtCF->setControltype(campi::ubvText::Testo);
    txtCF->setLocked(true);
    txtCF->hide();
    // The birthplace: a lookup on the municipalities of the climate archive, whose cadastral
    // code goes into the hidden field.
    campi::ubvText* luogo = txtForm[c::LuogoN];
    luogo->ImpostaLista(QStringLiteral("ComuniCF"), &m_app.conClima, SqlComuni(), this, 50,
                        &m_app.Config);
    luogo->CollegaCampo(QStringLiteral("CodFisc"), txtCF);
    // Each time before the list opens, its query changes from the SqlComuni set above to a search
    // on the start of the typed text.
    connect(luogo, &campi::ubvText::PrimaDellaLista, this, [luogo] {
        // The typed text is bound, its wildcards taken literally.
        luogo->setListaSql(SqlComuniPerInizio());
        luogo->setParametriLista({TestoPerSimile(luogo->Text())});
    });
    // When the user leaves the birthplace field, the cadastral code is looked up again from the
    // text now in it.
    connect(luogo, &campi::ubvText::Uscita, this, &frmSRTTecnico::AggiornaLuogo);
    const QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    // Shows the locale's short date format together with a sample date, which is the format
    // LeggiDataNascita tries first.
    lblFormato = new QLabel(QStringLiteral("Formato : ") + formato + QStringLiteral(" Esempio : ") +
                                QLocale().toString(QDate(1999, 12, 31), QLocale::ShortFormat),
                            fraSez[1]);
    lblFormato->setToolTip(QStringLiteral("Il formato della data corrisponde a quello impostato nelle Opzioni "
                                          "Internazionali del Pannello di controllo"));
    g1->addWidget(lblFormato, 3, 0, 1, 2);
    auto* pulsanti = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    l->addLayout(pulsanti);
    // OK only closes the window, while Annulla clears the changed flag before closing.
    connect(cmdOK, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        SetUpdated(false);
        close();
    });
    // The address, telephone, e-mail, birth and fiscal code are shown for every role: the
    // list of the professionals shows them, and the report prints them.
}

frmSRTTecnico::~frmSRTTecnico() = default;

void frmSRTTecnico::Guida() {
    // Uses the report window's help when GuidaFinestraRelazione finds it, and the base help
    // otherwise.
    if (!GuidaFinestraRelazione(this)) EditoreLavoro::Guida();
}

// Sets the title from the role and fills the fields directly; EditoreLavoro::OpenItem is not
// called. Any mode other than new or modify keeps the current title.
void frmSRTTecnico::OpenItem() {
    if (OpType == OpNuovo) setWindowTitle(QStringLiteral("Inserimento nuovo ") + NomeRuolo(m_ruolo));
    else if (OpType == OpModifica) setWindowTitle(QStringLiteral("Modifica ") + NomeRuolo(m_ruolo));
    ShowItem();
}

// Returns 0 for no row: when there is no list, no selection, or a first key that toLongLong cannot
// read, since it gives 0 on failure.
qlonglong frmSRTTecnico::rigaSelezionata() const {
    if (!m_lista) return 0;
    const int r = m_lista->ElementoSelezionato();
    if (r < 0) return 0;
    return m_lista->ChiaviRecord(r).value(0).toLongLong();
}

// For a new row, no selected row or no job, only txtCF and the stored identity are cleared.
// m_riempiendo is raised for the whole fill, and SetUpdated(false) leaves the editor unchanged
// afterwards.
void frmSRTTecnico::ShowItem() {
    m_riempiendo = true;
    const qlonglong riga = rigaSelezionata();
    db::Database* lavoro = m_app.CurrJobConn();
    if (OpType == OpNuovo || riga <= 0 || !lavoro) {
        txtCF->SetText(QString());
        m_identitaOriginale.clear();
    } else {
        Professionista p;
        bool trovato = false;
        // When the row is not found, the fields keep their current text, and the identity is still
        // taken from them.
        LeggiProfessionista(*lavoro, riga, p, &trovato);
        if (trovato)
            for (int i = 0; i <= c::CF; ++i) txtForm[i]->SetText(p.valori.value(i));
        // The identity as loaded; SaveItem compares against it to decide whether a duplicate check
        // is needed.
        m_identitaOriginale = identita(valori());
        AggiornaLuogo();
    }
    m_riempiendo = false;
    SetUpdated(false);
}

// Clears the cadastral code, then searches the municipality by the typed name so that the linked
// txtCF is filled again. The caller's m_riempiendo is saved and restored, so a call during
// ShowItem keeps it raised.
void frmSRTTecnico::AggiornaLuogo() {
    const bool riempiendo = m_riempiendo;
    m_riempiendo = true;
    txtCF->SetText(QString());
    const QString luogo = txtForm[c::LuogoN]->Text().trimmed();
    if (!luogo.isEmpty())
        txtForm[c::LuogoN]->AggiornaLista(SqlComuneDaNome(), {luogo});
    m_riempiendo = riempiendo;
}

// Checks in this order: cadastral code, birth date, surname and name, and shows a message for the
// first one missing. Only when all are present does it ask for the sex and write the result of
// CalcolaCF into the fiscal-code field.
void frmSRTTecnico::CalcolaCodice() {
    const QDate nascita = LeggiDataNascita(txtForm[c::DataN]->Text());
    if (txtCF->Text().trimmed().isEmpty()) {
        ui::Messaggio(QStringLiteral("Comune di nascita non trovato"), QLatin1Char('x'));
    } else if (!nascita.isValid()) {
        ui::Messaggio(QStringLiteral("Data di nascita non corretta"), QLatin1Char('x'));
    } else if (txtForm[c::Cognome]->Text().trimmed().isEmpty() || txtForm[c::Nome]->Text().trimmed().isEmpty()) {
        ui::Messaggio(QStringLiteral("Nome e/o Cognome non inserito"), QLatin1Char('x'));
    } else {
        const bool maschio = ui::Domanda(QStringLiteral("Sesso Maschile ?"), ui::Pulsanti::SiNo) == ui::Si;
        txtForm[c::CF]->SetText(CalcolaCF(txtForm[c::Cognome]->Text(), txtForm[c::Nome]->Text(), nascita, maschio, txtCF->Text()));
    }
}

// Trimmed texts in field order, so each index matches its CampiTecnico constant.
QStringList frmSRTTecnico::valori() const {
    QStringList v;
    for (int i = 0; i <= c::CF; ++i) v.append(txtForm[i]->Text().trimmed());
    return v;
}

// The identity of the given values under this role; the row number plays no part.
QStringList frmSRTTecnico::identita(const QStringList& v) const { return Professionista{0, m_ruolo, v}.Identita(); }

// A fiscal code that fails CodiceFiscaleCoerente only gives a warning, and the save goes on. In
// modify mode the duplicate query runs only when the identity has changed, ignoring case, and it
// leaves out this row. A new row is refused when any row of the role already has the same
// identity.
bool frmSRTTecnico::SaveItem() {
    if (!Updated()) return true;
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return false;
    Professionista p;
    p.ruolo = m_ruolo;
    p.valori = valori();
    const QString cf = p.valori.at(c::CF);
    if (!cf.isEmpty() && !CodiceFiscaleCoerente(cf))
        ui::Messaggio(QStringLiteral("Attenzione! Codice fiscale errato."), QLatin1Char('!'));
    const QStringList id = p.Identita();
    if (OpType == OpModifica) {
        p.riga = rigaSelezionata();
        if (p.riga <= 0) return false;
        // Joining with QChar(1) keeps the parts apart, so ["ab","c"] and ["a","bc"] do not compare
        // equal.
        if (id.join(QChar(1)).toUpper() != m_identitaOriginale.join(QChar(1)).toUpper() &&
            ContaProfessionisti(*lavoro, m_ruolo, id, p.riga) > 0) {
            ui::Messaggio(QStringLiteral("Dati già esistenti"), QLatin1Char('!'));
            return false;
        }
    } else if (ContaProfessionisti(*lavoro, m_ruolo, id) > 0) {
        ui::Messaggio(QStringLiteral("Dati già inseriti"), QLatin1Char('!'));
        return false;
    }
    if (const QString errore = SalvaProfessionista(*lavoro, p); !errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("Errore scrittura dati in ") + m_ruolo + QStringLiteral("\r\n") + errore, QLatin1Char('x'));
        return false;
    }
    if (clsBvDoc* doc = m_app.CurrClsDoc()) {
        doc->Update = true;
        doc->RefreshGrid = true;
    }
    // The saved identity becomes the reference for the next save.
    m_identitaOriginale = id;
    SetUpdated(false);
    return true;
}

void frmSRTTecnico::DaArchivio(const QVariantList& riga) {
    // Archive columns after CF are ignored, and a shorter row leaves the later fields as they are.
    for (int i = 0; i < riga.size() && i <= c::CF; ++i) txtForm[i]->SetText(Testo(riga.at(i)));
    AggiornaLuogo();
}

void frmSRTTecnico::Archivio(const QString& lettera) {
    if (lettera == QLatin1String("D")) {
        QVariantList riga;
        // DaArchivio runs only when ArchMng returns true, using the row it filled.
        if (ArchMng(m_app, QStringLiteral("Archivio"), kArchivio, riga, this)) DaArchivio(riga);
    } else if (lettera == QLatin1String("S")) {
        // The first six fields (title, surname, name, register, its province, number) are
        // the row's identity in the archive.
        QVariantList v;
        for (const QString& t : valori()) v.append(t);
        // The field values are saved together with CampiProfessionista as their column names;
        // c::Numero is the last index of the identity.
        ArchSave(m_app.conLib, kArchivio, v, CampiProfessionista(), c::Numero);
    }
}

} // namespace bv
