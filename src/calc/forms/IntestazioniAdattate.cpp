#include "calc/forms/IntestazioniAdattate.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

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

} // namespace

void AdattaIntestazioni(QTableWidget* tabella) {
    QObject::connect(tabella->horizontalHeader(), &QHeaderView::sectionResized, tabella, [tabella] { Riadatta(tabella); });
    Riadatta(tabella);
}

} // namespace bv::calc
