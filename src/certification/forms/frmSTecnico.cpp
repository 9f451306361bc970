#include "certification/forms/frmSTecnico.h"

#include "certification/LavoroCertificazione.h"
#include "certification/forms/frmSArch.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/ui/Ui.h"
#include "report/relazione/ArchivioTesti.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace bv::certificazione {

namespace {

namespace cp = CampiPersona;

// The captions of the fields, by CampiPersona (the birthplace and the tax code have none: they
// are not shown).
const char* const kDidascalieTecnico[] = {"Titolo", "Cognome", "Nome", "Albo", "di",  "Numero", "Indirizzo", "n°",
                                          "Comune", "CAP",     "Pr.",  "Tel.", "e-mail", "",   "Data di nascita", ""};

} // namespace

frmSTecnico::frmSTecnico(ContestoEditori& contesto, LavoroCertificazione& lavoro, db::Database& config,
                         const QString& cartellaArchivi, QWidget* padre)
    : ItemEditor(contesto, padre), m_lavoro(lavoro), m_config(config), m_cartellaArchivi(cartellaArchivi) {
    setObjectName(QStringLiteral("frmSTecnico"));
    setWindowTitle(QStringLiteral("Dati personali"));
    if (tlbItem()) tlbItem()->hide();  // the dialog closes by its own buttons
    auto* colonna = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    colonna->addLayout(griglia);
    // Where each field goes: row, column of its caption, columns it spans.
    struct Posto {
        int riga, colonna, ampiezza;
    };
    const Posto posti[] = {{0, 0, 1}, {1, 0, 3}, {2, 0, 3}, {3, 0, 1}, {3, 2, 1}, {4, 0, 1}, {5, 0, 1}, {5, 2, 1},
                           {6, 0, 1}, {6, 2, 1}, {7, 2, 1}, {8, 0, 1}, {8, 2, 1}, {0, 0, 0}, {9, 0, 3}, {0, 0, 0}};
    for (int i = 0; i < cp::Numero_campi; ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txtForm%1").arg(i));
        if (const int n = LunghezzaCampoPersona(i); n > 0) t->setMaxLength(n);
        txtForm[i] = t;
        connect(t, &QLineEdit::textChanged, this, [this] {
            if (!m_riempiendo) SetUpdated(true);
        });
        if (i == cp::LuogoN || i == cp::CF) {
            // Held, not shown: the archive and the certification database keep them.
            t->hide();
            continue;
        }
        lblForm[i] = new QLabel(QString::fromUtf8(kDidascalieTecnico[i]), this);
        lblForm[i]->setObjectName(QStringLiteral("lblForm%1").arg(i));
        lblForm[i]->setBuddy(t);
        const Posto& p = posti[i];
        griglia->addWidget(lblForm[i], p.riga, p.colonna);
        griglia->addWidget(t, p.riga, p.colonna + 1, 1, p.ampiezza);
    }
    cmdArchivio = new QPushButton(QStringLiteral("..."), this);
    cmdArchivio->setObjectName(QStringLiteral("cmdArchivio"));
    cmdArchivio->setToolTip(QStringLiteral("Archivio"));
    griglia->addWidget(cmdArchivio, 1, 4);
    connect(cmdArchivio, &QPushButton::clicked, this, [this] { Archivio(MenuArchivio ? MenuArchivio() : QString()); });
    MenuArchivio = [this] {
        QMenu menu(this);
        QAction* da = menu.addAction(QStringLiteral("&Da archivio"));
        QAction* su = menu.addAction(QStringLiteral("&Su archivio"));
        QAction* scelta = menu.exec(QCursor::pos());
        return scelta == da ? QStringLiteral("D") : scelta == su ? QStringLiteral("S") : QString();
    };

    auto* pulsanti = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // Enter presses OK from any field; the archive button and "Annulla" only by a click or Space.
    cmdArchivio->setAutoDefault(false);
    cmdAnnulla->setAutoDefault(false);
    cmdOK->setDefault(true);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    colonna->addLayout(pulsanti);
    // Closing saves when changed (a failed save keeps the window); "Annulla" drops the changes.
    connect(cmdOK, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        SetUpdated(false);
        close();
    });
    ImpostaTable(QString());
}

frmSTecnico::~frmSTecnico() { db::ChiudiOggetto(m_libreria); }

void frmSTecnico::ImpostaTable(const QString& ruolo, ctrl::Lista* lista) {
    m_ruolo = ruolo;
    m_lista = RuoloSingolo(ruolo) ? nullptr : lista;
    const bool nascita = ruolo == QLatin1String("CR_TecnAb");
    txtForm[cp::DataN]->setVisible(nascita);
    lblForm[cp::DataN]->setVisible(nascita);
}

void frmSTecnico::OpenItem() {
    const QString parola = ParolaRuolo(m_ruolo);
    if (OpType == OpVisualizza || OpType == OpModifica) setWindowTitle(QStringLiteral("Modifica ") + parola);
    else if (OpType == OpNuovo) setWindowTitle(QStringLiteral("Inserimento nuovo ") + parola);
    ShowItem();
}

void frmSTecnico::Riempi(const QStringList& valori) {
    for (int i = 0; i < cp::Numero_campi; ++i) txtForm[i]->setText(valori.value(i));
}

QStringList frmSTecnico::Valori() const {
    QStringList v;
    for (int i = 0; i < cp::Numero_campi; ++i) v.append(txtForm[i]->text().trimmed());
    return v;
}

void frmSTecnico::ShowItem() {
    m_riempiendo = true;
    m_riga = 0;
    Riempi({});
    db::Database* db = m_lavoro.ConnBvJob();
    std::optional<ProfessionistaCert> p;
    QString errore;
    if (db && OpType == OpModifica && m_lista) {
        // The list's selected row, read again whole by its id: a field the list does not show
        // is shown (and written back) as stored.
        const int sel = m_lista->ElementoSelezionato();
        if (sel >= 0) p = LeggiProfessionistaCert(*db, m_ruolo, m_lista->ChiaviRecord(sel).value(0).toLongLong(), &errore);
    } else if (db && OpType == OpVisualizza && RuoloSingolo(m_ruolo)) {
        p = LeggiProfessionistaSingolo(*db, m_ruolo, &errore);
    }
    if (!errore.isEmpty()) ui::Messaggio(QStringLiteral("Errore lettura dati.\r\n") + errore, QLatin1Char('x'));
    if (p) {
        m_riga = p->riga;
        Riempi(p->valori);
    }
    m_riempiendo = false;
    SetUpdated(false);
}

bool frmSTecnico::SaveItem() {
    if (!Updated()) return true;
    db::Database* db = m_lavoro.ConnBvJob();
    const QString titolo = QStringLiteral("Errore scrittura dati in ") + m_ruolo;
    if (!db) {
        ui::Messaggio(titolo, QLatin1Char('x'));
        return false;
    }
    if (OpType == OpModifica && m_riga <= 0) {
        ui::Messaggio(titolo + QStringLiteral("\r\nNessun professionista selezionato."), QLatin1Char('x'));
        return false;
    }
    ProfessionistaCert p{OpType == OpModifica ? m_riga : 0, m_ruolo, Valori()};
    QString errore;
    switch (SalvaProfessionistaCert(*db, p, &errore)) {
    case EsitoProfessionista::GiaInserito:
        ui::Messaggio(QStringLiteral("Dati già inseriti"), QLatin1Char('!'));
        return false;
    case EsitoProfessionista::GiaEsistente:
        ui::Messaggio(QStringLiteral("Dati già esistenti"), QLatin1Char('!'));
        return false;
    case EsitoProfessionista::Errore:
        ui::Messaggio(titolo + QStringLiteral("\r\n") + errore, QLatin1Char('x'));
        return false;
    case EsitoProfessionista::Salvato:
        break;
    }
    // A new person saved twice (the window kept open) is one row.
    m_riga = p.riga;
    if (OpType == OpNuovo) OpType = OpModifica;
    m_lavoro.RefreshGrid = true;
    SetUpdated(false);
    return true;
}

bool frmSTecnico::ApriLibreria() {
    if (m_libreria.Aperto()) return true;
    const QString errore = ApriLibreriaUtente(m_libreria, m_cartellaArchivi);
    if (errore.isEmpty()) return true;
    ui::Messaggio(QStringLiteral("Errore in apertura Libreria archivio\r\n") + errore, QLatin1Char('x'));
    return false;
}

void frmSTecnico::ArchSave() {
    if (!ApriLibreria()) return;
    QVariantList valori;
    for (const QString& v : Valori()) valori.append(v);
    // The first six fields (title to number) identify the person in the archive.
    bv::ArchSave(m_libreria, TabellaArchivioProfessionisti(), valori, NomiCampiPersona(), cp::Numero);
}

bool frmSTecnico::ArchMng(const QString& caption, QStringList& valori) {
    if (!ApriLibreria()) return false;
    bool scelto = false;
    {
        auto scelta = std::make_unique<frmSArch>(m_libreria, this);
        scelta->Tag.clear();
        scelta->setWindowTitle(caption);
        ctrl::ImpostaColonne(*scelta->lvwForm, QStringLiteral("Profess"), m_config, scelta->fontMetrics().averageCharWidth());
        ArchClean(m_libreria, TabellaArchivioProfessionisti());
        scelta->ImpostaArch(TabellaArchivioProfessionisti());
        if (scelta->lvwForm->ContaElementi() == 0) {
            ui::Messaggio(QStringLiteral("L'archivio è attualmente vuoto"), QLatin1Char('!'));
        } else {
            Scelta = scelta.get();
            scelta->exec();
            Scelta = nullptr;
            if (scelta->Tag == QLatin1String("v")) {
                if (const std::optional<qlonglong> riga = scelta->RigaScelta()) {
                    QString errore;
                    const std::optional<QStringList> letti = LeggiRigaArchivio(m_libreria, *riga, &errore);
                    if (letti) {
                        valori = *letti;
                        scelto = true;
                    } else if (!errore.isEmpty()) {
                        ui::Messaggio(QStringLiteral("Errore lettura archivio.\r\n") + errore, QLatin1Char('!'));
                    }
                }
            }
        }
    }
    db::ChiudiOggetto(m_libreria);
    return scelto;
}

void frmSTecnico::Archivio(const QString& lettera) {
    if (lettera == QLatin1String("S")) {
        ArchSave();
    } else if (lettera == QLatin1String("D")) {
        QStringList valori;
        // The chosen person's fields in field order; the changes mark the window as changed.
        if (ArchMng(QStringLiteral("Archivio"), valori)) Riempi(valori);
    }
    txtForm[cp::Cognome]->setFocus();
}

} // namespace bv::certificazione
