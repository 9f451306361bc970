#include "verify/SceltaRegionale.h"

#include "platform/db/Campo.h"
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Transazione.h"
#include "risultati/LavoroCalcolato.h"

#include <QVariant>

namespace bv {

namespace {

QVariant ChiaveZona(long id) { return QVariant::fromValue<qlonglong>(id); }

// The use of the plant row: the building's for row 0, else its zone's.
db::Istruzione LetturaUso(long idZona) {
    return idZona == 0 ? db::Istruzione(QStringLiteral("SELECT NL_Uso FROM Dati_Edificio"))
                       : db::Istruzione(QStringLiteral("SELECT NL_Uso FROM Zone WHERE ID_ZONA=?"), {ChiaveZona(idZona)});
}

} // namespace

SceltaRegionale CaricaSceltaRegionale(db::Database& lavoro, long idZona) {
    SceltaRegionale s;
    s.IdZona = idZona;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT NL_Appl, NL_Abil FROM Rendimenti WHERE ID_ZONA=?"), {ChiaveZona(idZona)}), lavoro, 1);
    if (r.size() == 2 && !r[0].isEmpty()) {
        s.NL_Appl = db::InteroNoto(r[0][0]);
        s.NL_Abil = db::InteroNoto(r[1][0]);
    }
    s.NL_Uso = db::InteroNoto(db::LeggiValore(lavoro, LetturaUso(idZona)));
    s.Storico = db::SiNoCampo(db::LeggiValore(lavoro, QStringLiteral("SELECT Storico FROM Dati_Edificio")));
    return s;
}

QString SalvaSceltaRegionale(db::Database& lavoro, const SceltaRegionale& s, unsigned parti) {
    const QString zona = QString::number(s.IdZona);
    struct Scrittura {
        unsigned parte;
        QString messaggio;
        db::Istruzione sql;
    };
    const Scrittura scritture[] = {
        {SceltaVerifiche, QStringLiteral("Errore scrittura Verifiche Norme locali. ID Zona: ") + zona,
         db::Istruzione(QStringLiteral("UPDATE Rendimenti SET NL_Appl=?, NL_Abil=? WHERE ID_ZONA=?"),
                        {db::ValoreCampo(s.NL_Appl), db::ValoreCampo(s.NL_Abil), ChiaveZona(s.IdZona)})},
        {SceltaUso, QStringLiteral("Errore scrittura Zona. ID Zona: ") + zona,
         s.IdZona == 0 ? db::Istruzione(QStringLiteral("UPDATE Dati_Edificio SET NL_Uso=?"), {db::ValoreCampo(s.NL_Uso)})
                       : db::Istruzione(QStringLiteral("UPDATE Zone SET NL_Uso=? WHERE ID_ZONA=?"),
                                        {db::ValoreCampo(s.NL_Uso), ChiaveZona(s.IdZona)})},
        {SceltaStorico, QStringLiteral("Errore scrittura Dati Edificio."),
         db::Istruzione(QStringLiteral("UPDATE Dati_Edificio SET Storico=?"), {s.Storico ? 1 : 0})},
    };
    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    for (const Scrittura& w : scritture) {
        if (!(parti & w.parte)) continue;
        if (const QString e = db::EseguiComando(lavoro, w.sql, 1); !e.isEmpty())
            return w.messaggio + QStringLiteral("\r\n") + e + QStringLiteral("\r\n") + db::TestoIstruzione(w.sql);
    }
    return t.Conferma();
}

TabellaRecord ZoneVerificheRegionali(db::Database& lavoro, bool edificio) {
    return edificio ? LoadRec(QStringLiteral("SELECT 0 AS ID_ZONA, '' AS NR_ZONA, "
                                             "COALESCE(NULLIF(TRIM(Descrizione), ''), 'Edificio') AS DESCRIZIONE, CATEG_DPR412 "
                                             "FROM Dati_Edificio LIMIT 1"),
                              lavoro)
                    : LoadRec(QStringLiteral("SELECT ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412 FROM Zone ORDER BY NR_ZONA"), lavoro);
}

bool AcquaCaldaNelLavoro(db::Database& lavoro, bool edificio) {
    // A month computed with a need is enough; a month never computed (Null) holds none.
    const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(lavoro);
    for (const auto& [id, riga] : calcolato.righe) {
        if (edificio ? id != 0 : id <= 0) continue;
        for (const risultati::MeseCalcolato& m : riga.mesi)
            if (const std::optional<double> q = m[risultati::Mensile::Qhsan]; q && *q > 0) return true;
    }
    return false;
}

bool ZoneNelLavoro(db::Database& lavoro) { return db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM Zone")) > 0; }

QString ZonaClimaticaLavoro(db::Database& lavoro) {
    return db::TestoCampo(db::LeggiValore(lavoro, QStringLiteral("SELECT Zona_Climatica FROM Dati_Comune")));
}

QList<UsoRegionale> UsiEmilia(db::Database& configurazione) {
    const TabellaRecord usi = LoadRec(
        QStringLiteral("SELECT Codice, Descrizione FROM ComboItem WHERE Tipo='NL_USO' ORDER BY CAST(Codice AS INTEGER)"), configurazione);
    QList<UsoRegionale> out;
    for (int r = 0; r < usi.Righe(); ++r) {
        const std::optional<int> codice = db::InteroNoto(usi.Valore(QStringLiteral("Codice"), r));
        if (!codice) continue;
        out.append({*codice, db::TestoCampo(usi.Valore(QStringLiteral("Descrizione"), r))});
    }
    return out;
}

QString DescrizioneCategoriaDpr412(db::Database& libreria, const QString& categoria) {
    return db::TestoCampo(db::LeggiValore(
        libreria, db::Istruzione(QStringLiteral("SELECT Descrizione FROM Lib_Cat_Dpr412 WHERE Categoria=?"), {categoria})));
}

} // namespace bv
