#include "calc/forms/IntestazioniAdattate.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <vector>

namespace bv::calc {

namespace {

constexpr int kTitoloIntero = Qt::UserRole + 1;
constexpr int kMargine = 10; // the header's own padding, both sides

// The words of testo in lines no wider than larghezza (a word wider than that stays whole).
QString TitoloADaCapo(const QString& testo, const QFontMetrics& fm, int larghezza) {
    QStringList righe;
    QString riga;
    for (const QString& parola : testo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString prova = riga.isEmpty() ? parola : riga + QLatin1Char(' ') + parola;
        if (riga.isEmpty() || fm.horizontalAdvance(prova) <= larghezza) {
            riga = prova;
        } else {
            righe << riga;
            riga = parola;
        }
    }
    if (!riga.isEmpty()) righe << riga;
    return righe.join(QLatin1Char('\n'));
}

void Riadatta(QTableWidget* t) {
    QHeaderView* h = t->horizontalHeader();
    const QFontMetrics fm(h->font());
    for (int c = 0; c < t->columnCount(); ++c) {
        QTableWidgetItem* item = t->horizontalHeaderItem(c);
        if (!item) continue;
        QVariant intero = item->data(kTitoloIntero);
        if (!intero.isValid()) {
            intero = item->text();
            item->setData(kTitoloIntero, intero);
        }
        const QString testo = TitoloADaCapo(intero.toString(), fm, h->sectionSize(c) - kMargine);
        if (testo != item->text()) item->setText(testo);
    }
}

// Sizes the columns of one table to their entries, once per round of changes: a window filling
// a table cell by cell asks many times and the table is measured once, when it is next idle.
class ColonneAdattate : public QObject {
public:
    explicit ColonneAdattate(QTableWidget* t) : QObject(t), m_tabella(t), m_vista(t->viewport()) {
        t->setWordWrap(false);
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        m_vista->installEventFilter(this);
        QAbstractItemModel* m = t->model();
        connect(m, &QAbstractItemModel::dataChanged, this, &ColonneAdattate::Chiedi);
        connect(m, &QAbstractItemModel::rowsInserted, this, &ColonneAdattate::Chiedi);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &ColonneAdattate::Chiedi);
        connect(m, &QAbstractItemModel::modelReset, this, &ColonneAdattate::Chiedi);
        Adatta();
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        // The space to share is the viewport's: it narrows when a scroll bar appears. Its
        // events come while the table is being destroyed too: the table is not asked anything.
        if (oggetto == m_vista && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show)) Chiedi();
        return false;
    }

private:
    void Chiedi() {
        if (m_chiesto) return;
        m_chiesto = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_chiesto = false;
                Adatta();
            },
            Qt::QueuedConnection);
    }

    void Adatta() {
        QTableWidget* t = m_tabella;
        QHeaderView* h = t->horizontalHeader();
        const int colonne = t->columnCount();
        if (colonne == 0) return;
        const QFontMetrics fm(t->font()), fmTitoli(h->font());
        // The item's text margins on both sides, as the view draws them, and a little air.
        const int margine = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 6;
        std::vector<int> larghezze(static_cast<std::size_t>(colonne), h->minimumSectionSize());
        int somma = 0;
        for (int c = 0; c < colonne; ++c) {
            int& l = larghezze[static_cast<std::size_t>(c)];
            // Wide enough for the longest word of its title, which is wrapped but not broken.
            if (const QTableWidgetItem* titolo = t->horizontalHeaderItem(c)) {
                const QVariant intero = titolo->data(kTitoloIntero);
                QString testo = intero.isValid() ? intero.toString() : titolo->text();
                for (const QString& parola : testo.replace(QLatin1Char('\n'), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    l = std::max(l, fmTitoli.horizontalAdvance(parola) + kMargine);
            }
            for (int r = 0; r < t->rowCount(); ++r)
                if (const QTableWidgetItem* i = t->item(r, c)) l = std::max(l, fm.horizontalAdvance(i->text()) + margine);
            somma += l;
        }
        const int libero = std::max(0, t->viewport()->width() - somma);
        for (int c = 0; c < colonne; ++c)
            h->resizeSection(c, larghezze[static_cast<std::size_t>(c)] + libero / colonne + (c < libero % colonne ? 1 : 0));
    }

    QTableWidget* const m_tabella;
    QObject* const m_vista; // the table's viewport
    bool m_chiesto = false;
};

} // namespace

void ColonneAlContenuto(QTableWidget* tabella) { new ColonneAdattate(tabella); }

void AdattaIntestazioni(QTableWidget* tabella) {
    QObject::connect(tabella->horizontalHeader(), &QHeaderView::sectionResized, tabella, [tabella] { Riadatta(tabella); });
    Riadatta(tabella);
}

} // namespace bv::calc
