#include "certification/CollegamentoBv410.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Recordset.h"
#include "platform/files/File.h"

#include <algorithm>
#include <cmath>

namespace bv::certificazione {

QString PercorsoBv410(const QString& cartellaLavoro) { return files::AggiungiBarra(cartellaLavoro) + NomeDatabaseEdificio(); }

QStringList RuoliCondivisi() {
    return {QStringLiteral("RT_DirImp"), QStringLiteral("RT_DirIso"), QStringLiteral("RT_PrgImp"), QStringLiteral("RT_PrgIso"),
            QStringLiteral("CR_Certif")};
}

std::vector<RigaDati> LeggiRigheDati(db::Database& db, const db::Istruzione& sql, QString& errore) {
    errore.clear();
    std::vector<RigaDati> righe;
    db::Recordset rs;
    db::ApriRecordset(rs, sql, db);
    if (rs.Stato() == db::StatoFallito) {
        errore = rs.Errore();
        return righe;
    }
    const int n = rs.ContaCampi();
    QStringList nomi;
    for (int i = 0; i < n; ++i) nomi.append(rs.Campo(i).nome);
    while (!rs.Eof()) {
        RigaDati r;
        r.Riserva(n);
        for (int i = 0; i < n; ++i) r.Imposta(nomi[i], rs.Valore(i));
        righe.push_back(std::move(r));
        rs.MoveNext();
    }
    if (rs.Stato() == db::StatoFallito) errore = rs.Errore();
    return righe;
}

std::optional<RigaDati> LeggiRigaDati(db::Database& db, const db::Istruzione& sql, QString& errore) {
    std::vector<RigaDati> righe = LeggiRigheDati(db, sql, errore);
    if (righe.empty()) return std::nullopt;
    return std::move(righe.front());
}

std::optional<double> Numero(const QVariant& valore) {
    if (!valore.isValid() || valore.isNull()) return std::nullopt;
    bool ok = false;
    const double v = valore.typeId() == QMetaType::QString ? valore.toString().trimmed().toDouble(&ok) : valore.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool StessoValore(const QVariant& a, const QVariant& b) {
    const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
    if (na || nb) return na && nb;
    // A number kept in a text column comes back as text ("50.0"): numbers compare as numbers
    // whenever one side is stored as a number.
    const bool testoA = a.typeId() == QMetaType::QString, testoB = b.typeId() == QMetaType::QString;
    if (!testoA || !testoB) {
        const std::optional<double> x = Numero(a), y = Numero(b);
        if (x && y) return std::fabs(*x - *y) <= 1e-6 * std::max(1.0, std::max(std::fabs(*x), std::fabs(*y)));
    }
    return db::TestoValore(a) == db::TestoValore(b);
}

QStringList CampiProfessionisti(db::Database& certificazione, db::Database& edificio) {
    QStringList campi;
    const std::optional<db::TabellaInfo> c = certificazione.Tabella(QStringLiteral("RT_Profess"));
    if (!c) return campi;
    for (const db::CampoInfo& campo : c->campi) {
        if (campo.autonumerazione) continue;
        const std::optional<db::CampoInfo> e = edificio.Campo(QStringLiteral("RT_Profess"), campo.nome);
        if (e && !e->autonumerazione) campi.append(campo.nome);
    }
    return campi;
}

QString FirmaProfessionisti(db::Database& db, const QString& ruolo, const QStringList& campi, QString& errore) {
    QStringList elenco;
    for (const QString& c : campi) elenco.append(db.NomeCampoSql(QStringLiteral("RT_Profess"), c));
    const std::vector<RigaDati> righe = LeggiRigheDati(
        db, db::Istruzione(QStringLiteral("SELECT ") + elenco.join(QLatin1Char(',')) + QStringLiteral(" FROM RT_Profess WHERE TipoProf=?"), {ruolo}),
        errore);
    QStringList testi;
    for (const RigaDati& r : righe) {
        QStringList valori;
        for (const QString& c : campi) {
            const QVariant v = r[c];
            valori.append(v.isNull() ? QStringLiteral("\x01") : db::TestoValore(v));
        }
        testi.append(valori.join(QChar(0x1f)));
    }
    std::sort(testi.begin(), testi.end());
    return testi.join(QChar(0x1e));
}

QString ChiaveZona(long idZona, const QString& campo) {
    return QStringLiteral("Zona.") + QString::number(idZona) + QLatin1Char('.') + campo;
}

QString ChiaveProfessionisti(const QString& ruolo) { return QStringLiteral("Profess.") + ruolo; }

QHash<QString, QVariant> LeggiCondivisi(db::Database& certificazione, QString& errore) {
    errore.clear();
    QHash<QString, QVariant> valori;
    if (!certificazione.Tabella(QStringLiteral("Condivisi"))) return valori;  // nothing agreed yet
    db::EsitoLettura esito;
    const QList<QVariantList> righe = db::LeggiRighe(QStringLiteral("SELECT Chiave,Valore FROM Condivisi"), certificazione, 0, &esito);
    if (esito.stato == db::LetturaFallita) {
        errore = esito.errore;
        return valori;
    }
    if (righe.size() < 2) return valori;
    for (qsizetype r = 0; r < righe[0].size(); ++r) valori.insert(righe[0][r].toString(), righe[1][r]);
    return valori;
}

QString ScriviCondiviso(db::Database& certificazione, const QString& chiave, const QVariant& valore) {
    return db::EseguiComando(certificazione,
                             db::Istruzione(QStringLiteral("INSERT OR REPLACE INTO Condivisi (Chiave,Valore) VALUES (?,?)"), {chiave, valore}), 1);
}

} // namespace bv::certificazione
