/*
 * Implements the check grid on a QTableWidget. Its eight columns are addressed by case-insensitive
 * keys whose positions match ColonneVerifiche, and its rows are addressed from 1 and mapped to
 * Qt's 0-based rows in cella. For an unknown column or a row out of range, every accessor returns
 * empty or does nothing. Each cell keeps a value and a tag under two user roles beside its
 * displayed text. The program's own writes raise m_scrivendo, so the itemChanged handler emits
 * ChkCambiato only for the user's clicks on a box.
 */
#include "verify/forms/GrigliaVerificheRegionali.h"

#include "verify/forms/Twip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace bv {

namespace {
// The order matters: the index of each key is its column number, e.g. "Confr" at 4 equals
// ColonneVerifiche::Confr.
const QStringList Chiavi{QStringLiteral("Tipo"),  QStringLiteral("chkVer"), QStringLiteral("Verif"),
                         QStringLiteral("Limite"), QStringLiteral("Confr"), QStringLiteral("Calcolo"),
                         QStringLiteral("UM"),    QStringLiteral("Dett")};
// The value and the tag are kept apart from the text, so a cell can show formatted text while it
// holds a number or nothing.
constexpr int RuoloValore = Qt::UserRole;
constexpr int RuoloTag = Qt::UserRole + 1;
} // namespace

GrigliaVerificheRegionali::GrigliaVerificheRegionali(QWidget* genitore) : QTableWidget(genitore) {
    setColumnCount(static_cast<int>(Chiavi.size()));
    setHorizontalHeaderLabels({QStringLiteral("Tipo di verifica"), QStringLiteral(" "), QStringLiteral("VERIFICA"),
                               QStringLiteral("Valore\nammissibile"), QStringLiteral(" "), QStringLiteral("Valore\ncalcolato"),
                               QStringLiteral("u.m."), QStringLiteral("Info")});
    // The widths are in twips, one per key in the order of Chiavi, and Px converts them to pixels.
    const int larghezze[] = {4500, 450, 900, 900, 450, 900, 1200, 480};
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, Px(larghezze[c]));
    // The verdict and the two values at least as wide as their longest word in the font in use
    // ("verificabile" of "Non verificabile", "ammissibile" of the header).
    const QFontMetrics fm(font());
    // The margin is twice the style's focus-frame margin plus 8 pixels. It is added to the wider
    // of the two words, and that sum is the smallest width of the three columns.
    const int margine = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    const int parola = std::max(fm.horizontalAdvance(QStringLiteral("verificabile")),
                                QFontMetrics(horizontalHeader()->font()).horizontalAdvance(QStringLiteral("ammissibile"))) +
                       margine;
    for (int c : {int(ColonneVerifiche::Verif), int(ColonneVerifiche::Limite), int(ColonneVerifiche::Calcolo)})
        setColumnWidth(c, std::max(columnWidth(c), parola));
    horizontalHeader()->setFixedHeight(Px(480));
    horizontalHeader()->setSectionResizeMode(ColonneVerifiche::Tipo, QHeaderView::Fixed);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // itemChanged also fires for the program's own writes; those run with m_scrivendo above 0 and
    // are dropped, as are changes outside chkVer. The row is passed on counted from 1.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_scrivendo > 0 || item->column() != ColonneVerifiche::ChkVer) return;
        emit ChkCambiato(item->row() + 1, item->checkState() == Qt::Checked);
    });
}

int GrigliaVerificheRegionali::Colonna(const QString& chiave) const {
    for (int i = 0; i < Chiavi.size(); ++i)
        if (Chiavi[i].compare(chiave, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void GrigliaVerificheRegionali::ImpostaRighe(const QStringList& titoli) {
    // The counter covers the whole rebuild, because setting the check states here would otherwise
    // emit ChkCambiato for every row.
    ++m_scrivendo;
    setRowCount(static_cast<int>(titoli.size()));
    const QIcon guida = QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            auto* item = new QTableWidgetItem;
            // Cells are enabled but neither editable nor selectable; only the chkVer cells can be
            // checked and selected.
            item->setFlags(Qt::ItemIsEnabled);
            if (c == ColonneVerifiche::ChkVer) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
                item->setCheckState(Qt::Unchecked);
            }
            if (c == ColonneVerifiche::Verif || c == ColonneVerifiche::Confr || c == ColonneVerifiche::Limite ||
                c == ColonneVerifiche::Calcolo)
                item->setTextAlignment(c == ColonneVerifiche::Limite || c == ColonneVerifiche::Calcolo
                                           ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                                           : Qt::Alignment(Qt::AlignCenter));
            setItem(r, c, item);
        }
        item(r, ColonneVerifiche::Tipo)->setText(titoli[r]);
        auto* pulsante = new QToolButton(this);
        pulsante->setIcon(guida);
        pulsante->setAutoRaise(true);
        pulsante->setObjectName(QStringLiteral("Dett%1").arg(r + 1));
        const int riga = r + 1;
        // The lambda captures the 1-based row, so DettaglioRichiesto numbers rows the same way as
        // the rest of the grid.
        connect(pulsante, &QToolButton::clicked, this, [this, riga] { emit DettaglioRichiesto(riga); });
        setCellWidget(r, ColonneVerifiche::Dett, pulsante);
    }
    --m_scrivendo;
}

QTableWidgetItem* GrigliaVerificheRegionali::cella(const QString& colonna, int riga) const {
    const int c = Colonna(colonna);
    // Rows count from 1, so riga 1 is Qt row 0; a row of 0 or one past rowCount gives null.
    if (c < 0 || riga < 1 || riga > rowCount()) return nullptr;
    return item(riga - 1, c);
}

QVariant GrigliaVerificheRegionali::Valore(const QString& colonna, int riga) const {
    const QTableWidgetItem* c = cella(colonna, riga);
    if (!c) return {};
    // For chkVer the value is the check state as a bool, not the data stored under the value role.
    if (Colonna(colonna) == ColonneVerifiche::ChkVer) return c->checkState() == Qt::Checked;
    return c->data(RuoloValore);
}

QString GrigliaVerificheRegionali::Testo(const QString& colonna, int riga) const {
    const QTableWidgetItem* c = cella(colonna, riga);
    return c ? c->text() : QString();
}

QVariant GrigliaVerificheRegionali::Tag(const QString& colonna, int riga) const {
    const QTableWidgetItem* c = cella(colonna, riga);
    return c ? c->data(RuoloTag) : QVariant();
}

// A row out of range counts as hidden.
bool GrigliaVerificheRegionali::Nascosta(int riga) const { return riga < 1 || riga > rowCount() || isRowHidden(riga - 1); }

void GrigliaVerificheRegionali::ScriviEsito(const QString& colonna, int riga, const QString& testo,
                                             const ColoreEsito& colore) {
    QTableWidgetItem* c = cella(colonna, riga);
    if (!c) return;
    ++m_scrivendo;
    c->setText(testo);
    // With sfondoFinestra the background is removed, so the cell takes the view's default colour
    // instead of a fixed one.
    if (colore.sfondoFinestra) c->setData(Qt::BackgroundRole, QVariant());
    else c->setBackground(QColor(colore.rosso, colore.verde, colore.blu));
    --m_scrivendo;
}

void GrigliaVerificheRegionali::ImpostaCella(const QString& colonna, int riga, const QVariant& valore, const QString& testo) {
    QTableWidgetItem* c = cella(colonna, riga);
    if (!c) return;
    ++m_scrivendo;
    c->setData(RuoloValore, valore);
    c->setText(testo);
    --m_scrivendo;
}

void GrigliaVerificheRegionali::ImpostaTag(const QString& colonna, int riga, const QVariant& tag) {
    if (QTableWidgetItem* c = cella(colonna, riga)) c->setData(RuoloTag, tag);
}

void GrigliaVerificheRegionali::NascondiRiga(int riga, bool nascosta) {
    if (riga >= 1 && riga <= rowCount()) setRowHidden(riga - 1, nascosta);
}

bool GrigliaVerificheRegionali::Spuntata(int riga) const { return Valore(QStringLiteral("chkVer"), riga).toBool(); }

void GrigliaVerificheRegionali::ImpostaSpunta(int riga, bool spuntata) {
    QTableWidgetItem* c = cella(QStringLiteral("chkVer"), riga);
    if (!c) return;
    ++m_scrivendo;
    c->setCheckState(spuntata ? Qt::Checked : Qt::Unchecked);
    --m_scrivendo;
}

void GrigliaVerificheRegionali::PremiDettaglio(int riga) {
    // The click emits DettaglioRichiesto through the lambda connected in ImpostaRighe; when the
    // cell has no button, nothing happens.
    if (auto* p = qobject_cast<QToolButton*>(cellWidget(riga - 1, ColonneVerifiche::Dett))) p->click();
}

} // namespace bv
