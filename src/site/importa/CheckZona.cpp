#include "site/importa/CheckZona.h"

#include "platform/db/Db.h"

namespace bv {

QString CategoriaPrincipale(const QString& categorie) {
    const qsizetype fine = categorie.indexOf(QStringLiteral(" - "));
    return fine < 0 ? categorie : categorie.left(fine);
}

namespace {

qlonglong ChiaveZona(db::Database& lavoro, int numero) {
    return static_cast<qlonglong>(
        db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT ID_ZONA FROM Zone WHERE NR_ZONA=?"), {numero})));
}

} // namespace

qlonglong CheckZona(db::Database& lavoro, int numero, const std::function<bool(const PassoScrittura&)>& esegui) {
    if (const qlonglong chiave = ChiaveZona(lavoro, numero); chiave != 0) return chiave;

    const QString categoria =
        CategoriaPrincipale(db::LeggiValore(lavoro, QStringLiteral("SELECT CATEG_DPR412 FROM Dati_Edificio")).toString());
    const double tempInv = db::LeggiNumero(lavoro, QStringLiteral("SELECT TEMP_INT_INV FROM Locali_Default"));
    const double tempEst = db::LeggiNumero(lavoro, QStringLiteral("SELECT TEMP_INT_EST FROM Locali_Default"));
    const double capacita = db::LeggiNumero(lavoro, QStringLiteral("SELECT CapTareica FROM Locali_Default"));
    const QString messaggio = QStringLiteral("Errore creazione zona ") + QString::number(numero) + QLatin1Char('.');

    db::Transazione t(lavoro);
    if (!t.Attiva()) return -1;
    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("NR_ZONA"), numero, db::vbLong, true);
    b.CampoSql(QStringLiteral("CATEG_DPR412"), categoria, db::vbString);
    b.CampoSql(QStringLiteral("TEMP_INT"), tempInv, db::vbSingle);
    b.CampoSql(QStringLiteral("TEMP_INT_EST"), tempEst, db::vbSingle);
    b.CampoSql(QStringLiteral("CapTareica"), capacita, db::vbLong);
    b.CampoSql(QStringLiteral("DESCRIZIONE"), QStringLiteral("ZONA ") + QString::number(numero), db::vbString);
    if (esegui({b.SqlInserimento(lavoro, QStringLiteral("Zone")), messaggio, 1})) return -1;

    const qlonglong chiave = ChiaveZona(lavoro, numero);
    for (const char* tabella : {"Rendimenti", "Aria_Calda", "Caldaia", "Pompa_Calore"}) {
        b.CampoSql(QStringLiteral("ID_ZONA"), chiave, db::vbLong, true);
        if (esegui({b.SqlInserimento(lavoro, QString::fromLatin1(tabella)), messaggio, 1})) return -1;
    }
    for (int mese = 1; mese <= 12; ++mese) {
        b.CampoSql(QStringLiteral("ID_ZONA"), chiave, db::vbLong, true);
        b.CampoSql(QStringLiteral("MESE"), mese, db::vbInteger);
        if (esegui({b.SqlInserimento(lavoro, QStringLiteral("Ris_Zone_CCR")), messaggio, 1})) return -1;
    }
    return t.Conferma().isEmpty() ? chiave : -1;
}

} // namespace bv
