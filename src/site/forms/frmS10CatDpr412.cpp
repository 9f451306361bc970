/*
 * Lets the user tick the building's use categories from the user library's list and pick one as
 * the main category, then stores them as one text in the job's general data. Each row's key is "x"
 * plus its code, and Codice strips that letter off again. ShowItem parses the stored text into
 * ticks and a main code, elementoCambiato keeps the main code among the ticked rows, and
 * TestoCategorie composes the text that SaveItem writes. m_carica is raised while code fills or
 * resets the list, because item edits emit itemChanged and would otherwise run the user handling.
 */
#include "site/forms/frmS10CatDpr412.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"
#include "shell/Programma.h"
#include "shell/DatiGenerali.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"
#include "site/edificio/CategorieDpr412.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace bv {

namespace {
constexpr int RuoloChiave = Qt::UserRole;

// Drops the one-letter prefix of the key; a null item gives an empty code.
QString Codice(const QTreeWidgetItem* e) { return e ? e->data(0, RuoloChiave).toString().mid(1) : QString(); }
} // namespace

frmS10CatDpr412::frmS10CatDpr412(clsBvMain& app, QWidget* parent) : DialogoDati(app, parent) {
    setWindowTitle(QStringLiteral("Destinazione d'uso dell'edificio secondo DPR 412/93"));
    setObjectName(QStringLiteral("frmS10CatDpr412"));
    ArgomentoGuida = ArgomentoHelp(QStringLiteral("2"));
    auto* corpo = new QVBoxLayout(Corpo());
    lvwCategorie = new QTreeWidget(Corpo());
    lvwCategorie->setRootIsDecorated(false);
    lvwCategorie->setColumnCount(2);
    lvwCategorie->setHeaderLabels({QStringLiteral("Categoria"), QStringLiteral("Descrizione")});
    corpo->addWidget(lvwCategorie, 1);
    auto* riga = new QHBoxLayout();
    riga->addWidget(new QLabel(QStringLiteral("Categoria principale"), Corpo()));
    txtPrincipale = new campi::ubvText(Corpo());
    txtPrincipale->setObjectName(QStringLiteral("txtPrincipale"));
    txtPrincipale->setLocked(true);
    riga->addWidget(txtPrincipale);
    cmdPrincipale = new QPushButton(QStringLiteral("&Imposta la Categoria principale"), Corpo());
    cmdPrincipale->setToolTip(QStringLiteral("Se spuntata, viene impostata come principale la categoria attualmente selezionata"));
    cmdPrincipale->setAutoDefault(false);
    riga->addWidget(cmdPrincipale);
    corpo->addLayout(riga);
    // Stays hidden until principaleCambiato finds that the main category carries the note.
    lblNota = new QLabel(NotaCategoriaCollegi, Corpo());
    lblNota->hide();
    corpo->addWidget(lblNota);

    // itemChanged fires for text changes as well as ticks, so elementoCambiato returns at once
    // while m_carica is raised.
    connect(lvwCategorie, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* e, int) { elementoCambiato(e); });
    // A double-click ticks the row through the same handling as a user tick, then calls Conferma.
    connect(lvwCategorie, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* e, int) {
        Spunta(e, true);
        Conferma();
    });
    connect(cmdPrincipale, &QPushButton::clicked, this, &frmS10CatDpr412::ImpostaPrincipale);
    connect(txtPrincipale, &campi::ubvText::Cambiato, this, &frmS10CatDpr412::principaleCambiato);
}

void frmS10CatDpr412::OpenItem() {
    // Raised before clearing and filling, because setText and setCheckState on rows already in the
    // list emit itemChanged.
    m_carica = true;
    lvwCategorie->clear();
    db::Database& libreria = m_app.conLib;
    if (libreria.Aperto()) {
        for (const VoceCategoriaDpr412& voce : LeggiElencoCategorieDpr412(libreria)) {
            auto* e = new QTreeWidgetItem(lvwCategorie);
            const QString codice = voce.Categoria;
            e->setText(0, codice);
            e->setText(1, voce.Descrizione);
            e->setToolTip(1, e->text(1));
            e->setData(0, RuoloChiave, QStringLiteral("x") + codice);
            e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
            e->setCheckState(0, Qt::Unchecked);
        }
    }
    // Every description is read whole: the list is as wide as its columns need (a window
    // wider than the screen is reduced when shown, and the list scrolls).
    lvwCategorie->resizeColumnToContents(0);
    lvwCategorie->resizeColumnToContents(1);
    // Adds both columns, both frame edges, a scroll bar and 4 pixels of slack, capped at 1200:
    // columns of 80 and 600 with a 1-pixel frame and a 16-pixel bar give 702.
    const int larghezza = lvwCategorie->columnWidth(0) + lvwCategorie->columnWidth(1) + 2 * lvwCategorie->frameWidth() +
                          lvwCategorie->verticalScrollBar()->sizeHint().width() + 4;
    lvwCategorie->setMinimumWidth(std::min(larghezza, 1200));
    m_carica = false;
    // The ticks must be set before the current row below is chosen from them.
    ShowItem();
    // The chooser opens on its list, at the first category ticked (the first row when none
    // is): Space ticks or unticks it, and OK is pressed only on purpose.
    QTreeWidgetItem* corrente = lvwCategorie->topLevelItem(0);
    for (int i = 0; i < lvwCategorie->topLevelItemCount(); ++i)
        if (lvwCategorie->topLevelItem(i)->checkState(0) == Qt::Checked) {
            corrente = lvwCategorie->topLevelItem(i);
            break;
        }
    if (corrente) lvwCategorie->setCurrentItem(corrente);
    lvwCategorie->setFocus();
    SetUpdated(false);
}

QTreeWidgetItem* frmS10CatDpr412::Elemento(const QString& codice) const {
    const QString chiave = QStringLiteral("x") + codice;
    for (int i = 0; i < lvwCategorie->topLevelItemCount(); ++i)
        if (lvwCategorie->topLevelItem(i)->data(0, RuoloChiave).toString() == chiave) return lvwCategorie->topLevelItem(i);
    return nullptr;
}

void frmS10CatDpr412::ShowItem() {
    m_carica = true;
    DatiGenerali dati; // unread: nothing ticked
    if (db::Database* lavoro = m_app.CurrJobConn()) LeggiDatiGenerali(*lavoro, dati);
    const QString testo = dati.CategoriaDpr412;
    // Every tick and the main code are reset first, so nothing from an earlier showing remains
    // when the job has no text.
    for (int i = 0; i < lvwCategorie->topLevelItemCount(); ++i) lvwCategorie->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    txtPrincipale->SetText(QString());
    const CategorieEdificio c = LeggiCategorieDpr412(testo);
    for (const auto& codice : c.Spuntate)
        if (QTreeWidgetItem* e = Elemento(codice)) e->setCheckState(0, Qt::Checked);
    // The main category stays even when the library no longer lists it.
    txtPrincipale->SetText(c.Principale);
    m_carica = false;
    // Called by hand after m_carica is lowered, so the note follows the loaded main code; this
    // call flags a change that the next line clears, so the order of the two lines matters.
    principaleCambiato();
    SetUpdated(false);
}

void frmS10CatDpr412::Spunta(QTreeWidgetItem* elemento, bool spuntato) {
    if (!elemento) return;
    const Qt::CheckState stato = spuntato ? Qt::Checked : Qt::Unchecked;
    // When the state already matches, elementoCambiato is called directly so the main-category
    // handling still runs.
    if (elemento->checkState(0) == stato) elementoCambiato(elemento);
    else elemento->setCheckState(0, stato); // itemChanged follows
}

void frmS10CatDpr412::elementoCambiato(QTreeWidgetItem* elemento) {
    if (m_carica || !elemento) return;
    // Unticking the row that holds the main code clears that code.
    if (elemento->checkState(0) != Qt::Checked && Codice(elemento) == txtPrincipale->Text()) txtPrincipale->SetText(QString());
    lvwCategorie->setCurrentItem(elemento);
    // With no main code, the first ticked row in list order becomes main: with A as main and B and
    // C ticked, unticking A makes B main; with nothing ticked the main stays empty and CheckItem
    // blocks the save.
    if (txtPrincipale->Text().isEmpty()) {
        for (int i = 0; i < lvwCategorie->topLevelItemCount(); ++i) {
            if (lvwCategorie->topLevelItem(i)->checkState(0) == Qt::Checked) {
                txtPrincipale->SetText(Codice(lvwCategorie->topLevelItem(i)));
                break;
            }
        }
    }
    SetUpdated(true);
}

void frmS10CatDpr412::ImpostaPrincipale() {
    QTreeWidgetItem* e = lvwCategorie->currentItem();
    if (!e) return;
    // Ticked first: the tick may choose some other main code when none is set, and the next line
    // then replaces it with this row's code.
    Spunta(e, true);
    txtPrincipale->SetText(Codice(e));
}

void frmS10CatDpr412::principaleCambiato() {
    lblNota->setVisible(CategoriaConNota(txtPrincipale->Text()));
    if (!m_carica) SetUpdated(true);
}

bool frmS10CatDpr412::CheckItem() {
    // A main code of only spaces counts as missing; returning true here means the data are
    // refused.
    if (txtPrincipale->Text().trimmed().isEmpty()) {
        ui::Messaggio(QStringLiteral("Impostare una categoria principale"), QLatin1Char('x'));
        return true;
    }
    return false;
}

QString frmS10CatDpr412::TestoCategorie() const {
    QStringList spuntate;
    for (int i = 0; i < lvwCategorie->topLevelItemCount(); ++i)
        if (lvwCategorie->topLevelItem(i)->checkState(0) == Qt::Checked) spuntate << Codice(lvwCategorie->topLevelItem(i));
    // Passes the ticked codes in list order together with the main code, and the text is built by
    // ComponiCategorieDpr412.
    return ComponiCategorieDpr412(txtPrincipale->Text(), spuntate);
}

bool frmS10CatDpr412::SaveItem() {
    if (CheckItem()) return false;
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return false;
    DatiGenerali dati;
    dati.CategoriaDpr412 = TestoCategorie();
    // Only the categories part of the general data is written.
    const QString errore = SalvaDatiGenerali(*lavoro, dati, ParteDatiGenerali::Categorie);
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return false;
    }
    return SalvataggioConcluso(Documento());
}

} // namespace bv
