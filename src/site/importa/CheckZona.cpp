/*
 * Finds the key of a zone by its number, or creates the zone with the rows that depend on it.
 * CheckZona first looks the key up. For a missing zone it gathers defaults from the building and
 * room tables through ValoriNuovaZona and opens a transaction. Each insert then goes through the
 * esegui callback, which returns true on failure. The key is read again after the Zone insert so
 * the dependent rows can carry it, and the transaction is then confirmed.
 */
#include "site/importa/CheckZona.h"

#include "platform/db/Db.h"

namespace bv {

QString CategoriaPrincipale(const QString& categorie) {
    // Only the first " - " splits the text: "A - B - C" gives "A".
    const qsizetype fine = categorie.indexOf(QStringLiteral(" - "));
    return fine < 0 ? categorie : categorie.left(fine);
}

namespace {

qlonglong ChiaveZona(db::Database& lavoro, int numero) {
    // A zone that is not found reads as 0, which CheckZona takes to mean the zone is missing.
    return static_cast<qlonglong>(
        db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT ID_ZONA FROM Zone WHERE NR_ZONA=?"), {numero})));
}

} // namespace

ValoriZonaNuova ValoriNuovaZona(db::Database& lavoro, int numero) {
    ValoriZonaNuova v;
    v.categoria =
        CategoriaPrincipale(db::LeggiValore(lavoro, QStringLiteral("SELECT CATEG_DPR412 FROM Dati_Edificio")).toString());
    v.tempInverno = db::LeggiNumero(lavoro, QStringLiteral("SELECT TEMP_INT_INV FROM Locali_Default"));
    v.tempEstate = db::LeggiNumero(lavoro, QStringLiteral("SELECT TEMP_INT_EST FROM Locali_Default"));
    v.capacita = db::LeggiNumero(lavoro, QStringLiteral("SELECT CapTareica FROM Locali_Default"));
    v.descrizione = QStringLiteral("ZONA ") + QString::number(numero);
    return v;
}

qlonglong CheckZona(db::Database& lavoro, int numero, const std::function<bool(const PassoScrittura&)>& esegui) {
    // An existing zone is returned as it is and nothing is written.
    if (const qlonglong chiave = ChiaveZona(lavoro, numero); chiave != 0) return chiave;

    const ValoriZonaNuova v = ValoriNuovaZona(lavoro, numero);
    const QString messaggio = QStringLiteral("Errore creazione zona ") + QString::number(numero) + QLatin1Char('.');

    db::Transazione t(lavoro);
    // If the transaction cannot be started, the function returns -1 before any insert.
    if (!t.Attiva()) return -1;
    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("NR_ZONA"), numero, db::vbLong, true);
    b.CampoSql(QStringLiteral("CATEG_DPR412"), v.categoria, db::vbString);
    b.CampoSql(QStringLiteral("TEMP_INT"), v.tempInverno, db::vbSingle);
    b.CampoSql(QStringLiteral("TEMP_INT_EST"), v.tempEstate, db::vbSingle);
    b.CampoSql(QStringLiteral("CapTareica"), v.capacita, db::vbLong);
    b.CampoSql(QStringLiteral("DESCRIZIONE"), v.descrizione, db::vbString);
    // Each step stops at the first insert that fails and returns -1 without calling Conferma.
    if (esegui({b.SqlInserimento(lavoro, QStringLiteral("Zone")), messaggio, 1})) return -1;

    // The new zone's key is only known after its row is inserted. Every row written below carries
    // it.
    const qlonglong chiave = ChiaveZona(lavoro, numero);
    for (const char* tabella : {"Rendimenti", "Aria_Calda", "Caldaia", "Pompa_Calore"}) {
        b.CampoSql(QStringLiteral("ID_ZONA"), chiave, db::vbLong, true);
        if (esegui({b.SqlInserimento(lavoro, QString::fromLatin1(tabella)), messaggio, 1})) return -1;
    }
    // One Ris_Zone_CCR row for each month, MESE 1 to 12, all with the same key.
    for (int mese = 1; mese <= 12; ++mese) {
        b.CampoSql(QStringLiteral("ID_ZONA"), chiave, db::vbLong, true);
        b.CampoSql(QStringLiteral("MESE"), mese, db::vbInteger);
        if (esegui({b.SqlInserimento(lavoro, QStringLiteral("Ris_Zone_CCR")), messaggio, 1})) return -1;
    }
    // An empty result from Conferma means the commit succeeded. Any text means it failed, and the
    // answer is -1.
    return t.Conferma().isEmpty() ? chiave : -1;
}

} // namespace bv
