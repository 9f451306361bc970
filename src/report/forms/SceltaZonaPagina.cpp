/*
 * Zone picker rows for report pages: a caption, an editable combo of zone numbers carrying zone
 * ids as item data, and a read-only description. CreaRigaSceltaZona builds the row and
 * RiempiSceltaZona fills it. The other functions go between typed numbers and ids, selecting or
 * restoring a zone and showing its description.
 */
#include "report/forms/SceltaZonaPagina.h"

#include "platform/ui/Ui.h"
#include "report/relazione/DatiRelTec.h"
#include "report/relazione/ElenchiRelazione.h"
#include "report/relazione/VerificheLombardiaZona.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace bv {

RigaSceltaZona CreaRigaSceltaZona(QWidget* padre, const QString& etichetta) {
    RigaSceltaZona r;
    // The layout has no parent, so the caller must add it to its own layout; the three widgets
    // belong to padre.
    r.riga = new QHBoxLayout();
    r.etichetta = new QLabel(etichetta, padre);
    r.etichetta->setObjectName(QStringLiteral("lblDescr"));
    r.scelta = new QComboBox(padre);
    r.scelta->setObjectName(QStringLiteral("txtForm0"));
    r.scelta->setEditable(true);
    // NoInsert keeps typed text from ever becoming a new item, so the items stay exactly the zones
    // loaded here.
    r.scelta->setInsertPolicy(QComboBox::NoInsert);
    r.descrizione = new QLineEdit(padre);
    r.descrizione->setObjectName(QStringLiteral("txtForm1"));
    r.descrizione->setReadOnly(true);
    r.riga->addWidget(r.etichetta);
    r.riga->addWidget(r.scelta);
    r.riga->addWidget(r.descrizione, 1);
    return r;
}

long RiempiSceltaZona(QComboBox* scelta, QLabel* etichetta, QLineEdit* descrizione, bool soloEdificio,
                      const QString& descrizioneEdificio, db::Database* lavoro) {
    scelta->clear();
    if (soloEdificio) {
        etichetta->setText(QStringLiteral("Edificio"));
        if (descrizione) descrizione->setText(descrizioneEdificio);
        scelta->hide();
        // 0 stands for the building. The combo is hidden, so no zone can be picked.
        return 0;
    }
    etichetta->setText(QStringLiteral("Zona"));
    scelta->show();
    if (lavoro)
        for (const ZonaRelazione& z : ZoneRelazione(*lavoro)) scelta->addItem(z.numero, static_cast<qlonglong>(z.id));
    // This is the first zone's id, or 0 (the building) when there is no database or it has no
    // zones.
    return scelta->count() > 0 ? static_cast<long>(scelta->itemData(0).toLongLong()) : 0;
}

long RiempiSceltaZona(QComboBox* scelta, QLabel* etichetta, QLineEdit* descrizione, const DatiRelTec& dati,
                      db::Database* lavoro) {
    return RiempiSceltaZona(scelta, etichetta, descrizione, dati.ImpiantoCentralizzato, dati.EDIFICIO_DESCR, lavoro);
}

void RipristinaSceltaZona(QComboBox* scelta, long idAttuale) {
    const int attuale = scelta->findData(QVariant::fromValue<qlonglong>(idAttuale));
    if (attuale >= 0) scelta->setCurrentIndex(attuale);
    // If idAttuale is not listed, the current index stays as it was but the edit text is cleared.
    scelta->setEditText(attuale >= 0 ? scelta->itemText(attuale) : QString());
}

std::optional<long> ZonaDelNumeroDigitato(QComboBox* scelta, db::Database& lavoro, long idAttuale) {
    const QString testo = scelta->currentText();
    const int attuale = scelta->findData(QVariant::fromValue<qlonglong>(idAttuale));
    // Typing the current zone's own number is no change, so the caller gets nullopt, just as on an
    // error.
    if (attuale >= 0 && testo.trimmed() == scelta->itemText(attuale)) return std::nullopt;
    const std::optional<ZonaRelazione> z = ZonaDaNumero(lavoro, testo);
    if (!z) {
        ui::Messaggio(QStringLiteral("Nessuna zona con il numero indicato: %1").arg(testo.trimmed()), QLatin1Char('!'));
        RipristinaSceltaZona(scelta, idAttuale);
        return std::nullopt;
    }
    return z->id;
}

void MostraZonaScelta(QComboBox* scelta, QLineEdit* descrizione, db::Database* lavoro, long idZona) {
    const int i = scelta->findData(QVariant::fromValue<qlonglong>(idZona));
    if (i >= 0) {
        scelta->setCurrentIndex(i);
        scelta->setEditText(scelta->itemText(i));
    }
    QString testo;
    if (lavoro)
        for (const ZonaRelazione& z : ZoneRelazione(*lavoro))
            if (z.id == idZona) testo = z.descrizione;
    descrizione->setText(testo);
}

} // namespace bv
