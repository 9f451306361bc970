/*
 * Reads the zones and the building description used to title rows in the calculation program.
 * LeggiZoneCalcolo lists the zones with ID_ZONA above 0, ordered by NR_ZONA and then ID_ZONA.
 * Titolo builds each row's text from the number and the trimmed description.
 */
#include "calc/ZoneCalcolo.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"

namespace bv::calc {

QString ZonaCalcolo::Titolo() const {
    // A zone never numbered is not given its record's key for a number.
    QString t = numero ? QStringLiteral("Zona ") + QString::number(*numero) : QStringLiteral("Zona senza numero");
    // A description of spaces only adds no dash. Number 2 with " Cucina " gives "Zona 2 - Cucina".
    const QString d = descrizione.trimmed();
    if (!d.isEmpty()) t += QStringLiteral(" - ") + d;
    return t;
}

std::vector<ZonaCalcolo> LeggiZoneCalcolo(db::Database& lavoro) {
    std::vector<ZonaCalcolo> out;
    const QList<QVariantList> zone = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ID_ZONA, NR_ZONA, DESCRIZIONE FROM Zone WHERE ID_ZONA>0 ORDER BY NR_ZONA, ID_ZONA")), lavoro);
    // Rows are read only when all three columns came back; otherwise the list is empty.
    if (zone.size() == 3)
        for (qsizetype i = 0; i < zone[0].size(); ++i)
            out.push_back({static_cast<long>(zone[0][i].toLongLong()), db::InteroNoto(zone[1][i]), db::TestoCampo(zone[2][i])});
    return out;
}

QString DescrizioneEdificioCalcolo(db::Database& lavoro) {
    return db::TestoCampo(db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT EDIFICIO_DESCR FROM Calcoli")))).trimmed();
}

} // namespace bv::calc
