/*
 * Builds a dialog with three grids, all filled by riempi from the rows that Seleziona returns: the
 * groups of one archive, the records of the current group and, when the archive has a third table,
 * the layers of the current record. A change of current group reloads the records, and a change of
 * current record reloads the layers and the button states, so the three grids stay chained group,
 * record, layer. Which buttons are created depends on the mode and the copy, and aggiornaPulsanti
 * tests each pointer before enabling it. Changes go through modifica, which opens
 * frmRecordArchivio with a save callback, then reloads the grid and selects the row again.
 */
#include "platform/archivi/forms/frmArchivio.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/forms/frmRecordArchivio.h"
#include "platform/db/Catalogo.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace bv::archivi {

namespace {

// Keeps only fields with a caption, in the order of the field list. riempi then uses each number
// as an index into t.campi and into the row, so field n is expected at position n.
QList<int> campiMostrati(const Tracciato& t) {
    QList<int> campi;
    for (const auto& c : t.campi)
        if (!c.didascalia.isEmpty()) campi << c.numero;
    return campi;
}

// Null or invalid values give an empty cell. Single, double and currency values go through
// FormattaNumero; every other type, integers included, is shown as toString gives it.
QString testoCella(const QVariant& v, int tipo) {
    if (v.isNull() || !v.isValid()) return {};
    if (tipo == db::dbSingle || tipo == db::dbDouble || tipo == db::dbCurrency) return FormattaNumero(v.toDouble(), QString());
    return v.toString();
}

// A heading with its unit or qualifier in brackets ("Massa superficiale [kg/m2]", "Fattore
// mu (secco)") shows it on a second line, so that the column need not be as wide as both.
QString TitoloSuDueRighe(const QString& titolo) {
    // Picks the later of the last " [" and the last " (" (-1 when absent), so the final bracket
    // starts the second line. Example: "Fattore mu (secco)" has " (" at 10, and that space becomes
    // a newline: "Fattore mu\n(secco)".
    const qsizetype i = std::max(titolo.lastIndexOf(QStringLiteral(" [")), titolo.lastIndexOf(QStringLiteral(" (")));
    // 0 means the heading starts with the bracket, which would leave an empty first line; -1 means
    // there is no bracket.
    if (i <= 0) return titolo;
    QString t = titolo;
    t[i] = QLatin1Char('\n');
    return t;
}

// The widest a column of descriptions opens: about thirty characters; the rest shows as a tip.
int LarghezzaMassimaTesto(const QWidget* g) { return g->fontMetrics().averageCharWidth() * 30; }

// The width a grid needs to show all its columns without scrolling sideways: the columns, the
// frame and the room of a vertical scroll bar.
int LarghezzaColonne(const QTableWidget* g) {
    // The frame is counted on both sides. The scroll bar room is always added, even when no scroll
    // bar shows.
    int larghezza = 2 * g->frameWidth() + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c)) larghezza += g->columnWidth(c);
    return larghezza;
}

// Each grid selects whole single rows, cannot be edited in place and has no row numbers; values
// change only through the record form.
QTableWidget* nuovaGriglia(const QString& nome, QWidget* parent) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(nome);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    // Every column as wide as its heading and values: the last one too, never squeezed.
    g->horizontalHeader()->setStretchLastSection(false);
    return g;
}

// Reads the code that riempi stored in UserRole of column 0 of the current row. Returns 0 when no
// row is current or that cell is missing, and callers treat anything below 1 as no selection.
long codiceRiga(const QTableWidget* g) {
    const int r = g->currentRow();
    if (r < 0 || !g->item(r, 0)) return 0;
    return static_cast<long>(g->item(r, 0)->data(Qt::UserRole).toLongLong());
}

// Selects the first row whose column 0 carries the code and makes it current. This emits
// currentCellChanged unless the caller blocks the grid's signals.
bool selezionaCodice(QTableWidget* g, long codice) {
    for (int r = 0; r < g->rowCount(); ++r) {
        if (g->item(r, 0) && g->item(r, 0)->data(Qt::UserRole).toLongLong() == codice) {
            g->selectRow(r);
            g->setCurrentCell(r, 0);
            return true;
        }
    }
    return false;
}

} // namespace

frmArchivio::frmArchivio(ArchivioComponenti& archivio, int numero, bool utente, Modo modo, const QString& filtroGruppi,
                         const QString& filtroCodici, QWidget* parent)
    : QDialog(parent), m_manager(archivio), m_numero(numero), m_utente(utente), m_modo(modo), m_filtroGruppi(filtroGruppi),
      m_filtroCodici(filtroCodici) {
    setObjectName(QStringLiteral("frmArchivio"));
    setWindowTitle(TitoloArchivio(numero, utente));
    // As wide as the screen allows, for the many values of a material or a structure.
    const QRect schermo = screen() ? screen()->availableGeometry() : QRect(0, 0, 900, 560);
    resize(std::max(900, std::min(1300, schermo.width() - 40)), std::max(560, std::min(680, schermo.height() - 60)));

    // Table 0 holds the groups, 1 the records and 2 the layers. A missing archive or table leaves
    // that layout default-built.
    if (FileArchivioAperto* a = m_manager.Archivi().Archivio(numero, utente)) {
        if (const Tracciato* t = a->Tabella(0)) m_tGruppi = *t;
        if (const Tracciato* t = a->Tabella(1)) m_tRecord = *t;
        if (const Tracciato* t = a->Tabella(2)) m_tStrati = *t;
    }

    auto* layout = new QVBoxLayout(this);
    m_vuoto = new QLabel(this);
    m_vuoto->setObjectName(QStringLiteral("lblVuota"));
    m_vuoto->setWordWrap(true);
    m_vuoto->setVisible(false);
    layout->addWidget(m_vuoto);
    auto* divisore = new QSplitter(Qt::Horizontal, this);
    m_gruppi = nuovaGriglia(QStringLiteral("grdGruppi"), divisore);
    auto* destra = new QSplitter(Qt::Vertical, divisore);
    m_record = nuovaGriglia(QStringLiteral("grdRecord"), destra);
    // Without a layer table m_strati stays null, and caricaStrati returns at once.
    if (!m_tStrati.vuoto()) m_strati = nuovaGriglia(QStringLiteral("grdStrati"), destra);
    // Section 1 is the right-hand splitter (records and layers); on resizing it grows three times
    // as fast as the groups.
    divisore->setStretchFactor(1, 3);
    layout->addWidget(divisore, 1);

    auto* barra = new QHBoxLayout;
    // setAutoDefault(false) keeps Enter from pressing whichever button last had focus; only OK is
    // made the default below.
    auto pulsante = [&](const QString& nome, const QString& testo, auto azione) {
        auto* p = new QPushButton(testo, this);
        p->setObjectName(nome);
        p->setAutoDefault(false);
        connect(p, &QPushButton::clicked, this, azione);
        barra->addWidget(p);
        return p;
    };
    // The writing buttons exist only for the user's copy in Gestione. Nuovo gruppo is not stored
    // because it needs no selection and stays enabled. On the maker's copy, Visualizza goes into
    // m_modifica and opens modifica read-only.
    if (m_utente && m_modo == Gestione) {
        m_nuovo = pulsante(QStringLiteral("cmdNuovo"), QStringLiteral("&Nuovo"), [this] { NuovoRecord(); });
        m_modifica = pulsante(QStringLiteral("cmdModifica"), QStringLiteral("&Modifica"), [this] { ModificaRecord(); });
        m_elimina = pulsante(QStringLiteral("cmdElimina"), QStringLiteral("&Elimina"), [this] { EliminaRecord(); });
        pulsante(QStringLiteral("cmdNuovoGruppo"), QStringLiteral("Nuovo &gruppo"), [this] { NuovoGruppo(); });
        m_modificaGruppo = pulsante(QStringLiteral("cmdModificaGruppo"), QStringLiteral("Modifica g&ruppo"), [this] { ModificaGruppo(); });
        m_eliminaGruppo = pulsante(QStringLiteral("cmdEliminaGruppo"), QStringLiteral("Elimina gr&uppo"), [this] { EliminaGruppo(); });
    } else if (m_modo == Gestione) {
        m_modifica = pulsante(QStringLiteral("cmdVisualizza"), QStringLiteral("&Visualizza"), [this] { ModificaRecord(); });
    }
    barra->addStretch();
    // Gestione closes with reject. In Scelta, OK goes through conferma, which records the chosen
    // code.
    if (m_modo == Gestione) {
        pulsante(QStringLiteral("cmdStampa"), QStringLiteral("Stam&pa"), [this] { Stampa(); });
        pulsante(QStringLiteral("cmdChiudi"), QStringLiteral("&Chiudi"), [this] { reject(); });
    } else {
        m_ok = pulsante(QStringLiteral("cmdOK"), QStringLiteral("&OK"), [this] { conferma(); });
        m_ok->setDefault(true);
        pulsante(QStringLiteral("cmdAnnulla"), QStringLiteral("&Annulla"), [this] { reject(); });
    }
    layout->addLayout(barra);

    // The loaders block their own grid's signals while refilling, so these slots fire only for a
    // user's change or an unblocked selection.
    connect(m_gruppi, &QTableWidget::currentCellChanged, this, [this] { caricaRecord(); });
    connect(m_record, &QTableWidget::currentCellChanged, this, [this] {
        caricaStrati();
        aggiornaPulsanti();
    });
    // A double click chooses the record in Scelta; otherwise it opens the record, read-only or
    // editable as modifica decides.
    connect(m_record, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_modo == Scelta) conferma();
        else ModificaRecord();
    });
    // The grid is filled before sizing so that LarghezzaColonne measures the real columns.
    CaricaGruppi();
    // The groups take the room of their columns, headings and names read whole (at most half
    // the window); the records the rest.
    const int gruppi = std::min(LarghezzaColonne(m_gruppi), width() / 2);
    divisore->setSizes({gruppi, width() - gruppi});
}

void frmArchivio::riempi(QTableWidget* g, const Tracciato& t, const QList<QVariantList>& righe) {
    const QList<int> campi = campiMostrati(t);
    g->setRowCount(0); // no row stays current from the previous content
    g->clearContents();
    // Emptying the rows first drops the old items, so a layout with fewer columns leaves no stale
    // cells.
    g->setColumnCount(static_cast<int>(campi.size()));
    QStringList titoli;
    for (int c : campi) titoli << TitoloSuDueRighe(t.campi[c].didascalia);
    g->setHorizontalHeaderLabels(titoli);
    g->setRowCount(static_cast<int>(righe.size()));
    for (int r = 0; r < righe.size(); ++r) {
        for (int i = 0; i < campi.size(); ++i) {
            const int c = campi[i];
            auto* item = new QTableWidgetItem(testoCella(righe[r].value(c), t.campi[c].tipo));
            // The tooltip keeps the whole text of a cell that the width cap below cuts short.
            item->setToolTip(item->text());
            // Only column 0 carries the code, taken from value 0 of the row whatever field column
            // 0 shows; codiceRiga reads it back.
            if (i == 0) item->setData(Qt::UserRole, righe[r].value(0));
            g->setItem(r, i, item);
        }
    }
    g->resizeColumnsToContents();
    // A long description does not push the values after it out of view; every heading whole.
    for (int i = 0; i < g->columnCount(); ++i) {
        // Example: with an average character width of 7 the cap is 210. A 400-pixel description
        // column drops to 210, or to its heading if that is wider; a 40-pixel column under an
        // 80-pixel heading widens to 80.
        const int titolo = g->horizontalHeader()->sectionSizeHint(i);
        if (g->columnWidth(i) > LarghezzaMassimaTesto(g)) g->setColumnWidth(i, std::max(LarghezzaMassimaTesto(g), titolo));
        else if (g->columnWidth(i) < titolo) g->setColumnWidth(i, titolo);
    }
    // A text wider than its column goes on as many lines as it needs.
    g->resizeRowsToContents();
}

void frmArchivio::CaricaGruppi() {
    // The current group is kept so it can be selected again after the refill; if it is gone, row 0
    // becomes current.
    const long prima = GruppoSelezionato();
    QList<QVariantList> righe;
    // On failure the message is shown, but the grid is still rebuilt from whatever rows came back.
    if (m_manager.Archivi().Seleziona(m_numero, 0, m_utente, m_filtroGruppi, {}, righe) != 0)
        ui::Messaggio(m_manager.Archivi().UltimoErrore(), QLatin1Char('x'));
    {
        // Signals stay blocked so the refill does not trigger caricaRecord; it runs once, at the
        // end.
        const QSignalBlocker blocco(m_gruppi);
        riempi(m_gruppi, m_tGruppi, righe);
        if (!(prima > 0 && selezionaCodice(m_gruppi, prima)) && m_gruppi->rowCount() > 0) m_gruppi->setCurrentCell(0, 0);
    }
    mostraMotivoVuoto();
    caricaRecord();
}

void frmArchivio::mostraMotivoVuoto() {
    QString motivo;
    if (m_gruppi->rowCount() == 0) {
        QList<QVariantList> tutti;
        // A second query without the filter tells apart a filter that hid every group from an
        // empty archive. It runs only when a filter is set, and a failed query counts as no
        // filter.
        const bool filtrato = !m_filtroGruppi.trimmed().isEmpty() &&
                              m_manager.Archivi().Seleziona(m_numero, 0, m_utente, QString(), {}, tutti) == 0 && !tutti.isEmpty();
        // The reasons are tried in order: filter, maker's copy, user's copy in Gestione, user's
        // copy in Scelta. An empty reason hides the label.
        if (filtrato)
            motivo = QStringLiteral("Nessun gruppo dell'archivio adatto a questa scelta.");
        else if (!m_utente)
            motivo = QString::fromUtf8("Archivio vuoto: il programma è fornito senza componenti in questo archivio perché non è "
                                       "disponibile una fonte pubblica e liberamente distribuibile dei loro dati; i componenti si "
                                       "inseriscono nell'archivio utente.");
        else if (m_modo == Gestione)
            motivo = QStringLiteral("Archivio utente vuoto: inserire un gruppo con \"Nuovo gruppo\", poi i componenti con \"Nuovo\".");
        else
            motivo = QStringLiteral("Archivio utente vuoto: i gruppi e i componenti si inseriscono dal menu Archivi, Archivi Utente.");
    }
    m_vuoto->setText(motivo);
    m_vuoto->setVisible(!motivo.isEmpty());
}

QString frmArchivio::filtroRecordDelGruppo(long gruppo) const {
    QString condizione;
    // With a group field the filter matches it; with campoGruppo 3 and group 12 it is "@3@=12".
    // Otherwise group g owns the codes from g*CodiciPerGruppo to UltimoCodice(g).
    if (m_tRecord.campoGruppo >= 0)
        condizione = QStringLiteral("@%1@=%2").arg(m_tRecord.campoGruppo).arg(gruppo);
    else
        condizione = QStringLiteral("@0@ BETWEEN %1 AND %2").arg(gruppo * CodiciPerGruppo).arg(UltimoCodice(gruppo));
    // The caller's code filter goes in brackets before AND, so an OR inside it cannot widen the
    // group condition.
    if (!m_filtroCodici.trimmed().isEmpty()) condizione = QLatin1Char('(') + m_filtroCodici + QStringLiteral(") AND ") + condizione;
    return condizione;
}

void frmArchivio::caricaRecord() {
    const long prima = RecordSelezionato();
    QList<QVariantList> righe;
    const long gruppo = GruppoSelezionato();
    // With no group or no record table the rows stay empty, and the grid is cleared.
    if (gruppo > 0 && !m_tRecord.vuoto() &&
        m_manager.Archivi().Seleziona(m_numero, 1, m_utente, filtroRecordDelGruppo(gruppo), {}, righe) != 0)
        ui::Messaggio(m_manager.Archivi().UltimoErrore(), QLatin1Char('x'));
    {
        const QSignalBlocker blocco(m_record);
        riempi(m_record, m_tRecord, righe);
        // The previous record is selected again only if it is still listed; otherwise no row is
        // current.
        if (prima > 0) selezionaCodice(m_record, prima);
    }
    // Called directly because the blocked signals did not run the record-change slot.
    caricaStrati();
    aggiornaPulsanti();
}

void frmArchivio::caricaStrati() {
    if (!m_strati) return;
    QList<QVariantList> righe;
    const long codice = RecordSelezionato();
    // Layers are the rows of table 2 whose field 0 equals the current record code; with no record
    // the grid empties.
    if (codice > 0) m_manager.Archivi().Seleziona(m_numero, 2, m_utente, QStringLiteral("@0@=%1").arg(codice), {}, righe);
    riempi(m_strati, m_tStrati, righe);
}

void frmArchivio::aggiornaPulsanti() {
    const long record = RecordSelezionato();
    const long gruppo = GruppoSelezionato();
    if (m_ok) m_ok->setEnabled(record > 0);
    if (m_modifica) m_modifica->setEnabled(record > 0);
    // Consegnato rows cannot be deleted. Modifica stays enabled for them, because modifica opens
    // them read-only.
    if (m_elimina) m_elimina->setEnabled(record > 0 && !m_manager.Archivi().Consegnato(m_numero, 1, m_utente, record));
    // A new record needs a group to go into.
    if (m_nuovo) m_nuovo->setEnabled(gruppo > 0);
    const bool gruppoUtente = gruppo > 0 && !m_manager.Archivi().Consegnato(m_numero, 0, m_utente, gruppo);
    if (m_modificaGruppo) m_modificaGruppo->setEnabled(gruppo > 0);
    if (m_eliminaGruppo) m_eliminaGruppo->setEnabled(gruppoUtente);
}

long frmArchivio::GruppoSelezionato() const { return codiceRiga(m_gruppi); }
long frmArchivio::RecordSelezionato() const { return codiceRiga(m_record); }

bool frmArchivio::SelezionaGruppo(long gruppo) { return selezionaCodice(m_gruppi, gruppo); }
bool frmArchivio::SelezionaRecord(long codice) { return selezionaCodice(m_record, codice); }

void frmArchivio::conferma() {
    const long codice = RecordSelezionato();
    // Without a valid selection the dialog stays open and m_scelto keeps its value.
    if (codice < 1) return;
    m_scelto = codice;
    accept();
}

void frmArchivio::modifica(int tabella, long codice, bool nuovo) {
    BvArch20& a = m_manager.Archivi();
    const Tracciato& t = tabella == 0 ? m_tGruppi : m_tRecord;
    QVariantList valori;
    Tracciato letto;
    // Reads the stored row of an existing record, passing the copy as 1 for the user's and 0 for
    // the maker's.
    if (!nuovo && a.LeggoRec(m_numero, tabella, m_utente ? 1 : 0, codice, letto, valori) != 0) {
        ui::Messaggio(QStringLiteral("Record %1 non trovato").arg(codice), QLatin1Char('x'));
        return;
    }
    // A new row is all nulls except the code and, for records with a group field, the current
    // group.
    if (nuovo) {
        for (int i = 0; i < t.campi.size(); ++i) valori << QVariant();
        valori[0] = static_cast<qlonglong>(codice);
        if (tabella == 1 && t.campoGruppo >= 0) valori[t.campoGruppo] = static_cast<qlonglong>(GruppoSelezionato());
    }
    // The code, and for records the group field, are shown but cannot be edited; frmRecordArchivio
    // hands their values back unchanged.
    QList<int> fissi = {0};
    if (tabella == 1 && t.campoGruppo >= 0) fissi << t.campoGruppo;
    // Read-only for the maker's copy, in Scelta, or for an existing delivered row.
    const bool solaLettura = !m_utente || m_modo != Gestione || (!nuovo && a.Consegnato(m_numero, tabella, m_utente, codice));
    frmRecordArchivio form(t, valori, fissi, solaLettura,
                           [&](const QList<int>& campi, const QVariantList& dati) -> QString {
                               const int esito = nuovo ? a.InsRec(m_numero, tabella, campi, dati)
                                                       : a.ModificaRec(m_numero, tabella, codice, campi, dati);
                               return esito == 0 ? QString() : a.UltimoErrore();
                           },
                           this);
    // Cancelling leaves the grids untouched.
    if (form.exec() != QDialog::Accepted) return;
    if (tabella == 0) {
        CaricaGruppi();
        // Signals are not blocked here, so selecting the group also reloads its records.
        SelezionaGruppo(codice);
    } else {
        caricaRecord();
        SelezionaRecord(codice);
    }
}

void frmArchivio::NuovoRecord() {
    const long gruppo = GruppoSelezionato();
    if (gruppo < 1) return;
    // The next free code inside the selected group; a value below 1 means the counter failed.
    const long codice = m_manager.Archivi().GetNextCounter(m_numero, 1, gruppo);
    if (codice < 1) {
        ui::Messaggio(m_manager.Archivi().UltimoErrore(), QLatin1Char('!'));
        return;
    }
    modifica(1, codice, true);
}

void frmArchivio::ModificaRecord() {
    const long codice = RecordSelezionato();
    if (codice > 0) modifica(1, codice, false);
}

void frmArchivio::EliminaRecord() {
    const long codice = RecordSelezionato();
    // These checks repeat the button conditions, so a call that bypasses the buttons follows the
    // same rules.
    if (codice < 1 || !m_utente || m_modo != Gestione) return;
    if (ui::Domanda(QStringLiteral("Eliminare il record %1 dall'archivio utente ?").arg(codice), ui::Pulsanti::SiNo, QLatin1Char('?')) !=
        ui::Si)
        return;
    // The records are reloaded even after a failed delete.
    if (m_manager.Archivi().EliminaRec(m_numero, 1, codice) != 0) ui::Messaggio(m_manager.Archivi().UltimoErrore(), QLatin1Char('x'));
    caricaRecord();
}

void frmArchivio::NuovoGruppo() {
    if (!m_utente || m_modo != Gestione) return;
    // Group codes come from the same counter with group 0.
    const long gruppo = m_manager.Archivi().GetNextCounter(m_numero, 0, 0);
    if (gruppo < 1) {
        ui::Messaggio(m_manager.Archivi().UltimoErrore(), QLatin1Char('!'));
        return;
    }
    modifica(0, gruppo, true);
}

void frmArchivio::ModificaGruppo() {
    const long gruppo = GruppoSelezionato();
    if (gruppo > 0) modifica(0, gruppo, false);
}

void frmArchivio::EliminaGruppo() {
    const long gruppo = GruppoSelezionato();
    if (gruppo < 1 || !m_utente || m_modo != Gestione) return;
    if (ui::Domanda(QStringLiteral("Eliminare il gruppo %1 dall'archivio utente ?").arg(gruppo), ui::Pulsanti::SiNo, QLatin1Char('?')) !=
        ui::Si)
        return;
    if (m_manager.Archivi().EliminaRec(m_numero, 0, gruppo) != 0) ui::Messaggio(m_manager.Archivi().UltimoErrore(), QLatin1Char('x'));
    // After a delete the old group is not found, so row 0 becomes current.
    CaricaGruppi();
}

// Prints a list holding only this archive; the flag is true for the maker's copy.
void frmArchivio::Stampa() { m_manager.StampaArchivi(this, {m_numero}, !m_utente); }

} // namespace bv::archivi
