#include "site/edificio/RicambiAria.h"

#include "metodo/Costanti.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"

#include <cmath>

namespace bv {

double PortataRidotta(double q) {
    if (q <= 7) return 4;
    if (q <= 10) return 5.5;
    if (q <= 12.5) return 7;
    return 8.5;
}

std::optional<double> RicambioMedio(const QString& caso, double h, double v, double ns, double q) {
    double n = 0;
    if (h == 0) return std::nullopt;
    if (caso == QLatin1String("1")) {
        n = q * metodo::M3OraPerLitroSecondo * ns / h;
    } else if (caso == QLatin1String("2")) {
        n = q * metodo::M3OraPerLitroSecondo / h;
    } else if (caso == QLatin1String("3")) {
        if (ns == 0) return std::nullopt;
        const double persone = v / (h / ns);
        double portata = q;
        if (persone > 15) {
            const double ridotta = PortataRidotta(q);
            portata = persone >= 45 ? ridotta : q + (persone - 15) * (ridotta - q) / 30;
        }
        n = portata * metodo::M3OraPerLitroSecondo * ns / h;
    } else {
        return std::nullopt;
    }
    return std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
}

const std::array<OrientamentoEsposizione, 8>& OrientamentiEsposizione() {
    static const std::array<OrientamentoEsposizione, 8> o{{
        {0, "NE", "Nord-Est", 1.2},
        {1, "E", "Est", 1.15},
        {2, "SE", "Sud-Est", 1.1},
        {3, "S", "Sud", 1},
        {4, "SO", "Sud-Ovest", 1.05},
        {5, "O", "Ovest", 1.1},
        {6, "NO", "Nord-Ovest", 1.15},
        {7, "N", "Nord", 1.2},
    }};
    return o;
}

int CampoOrientamento(const QString& codice) {
    const QString c = codice.trimmed().toUpper();
    for (const auto& o : OrientamentiEsposizione())
        if (c == QLatin1String(o.Codice)) return o.Campo;
    return -1;
}

QString LeggiCoeffEsposizione(db::Database& libreria, std::array<double, 8>& valori) {
    db::EsitoLettura esito;
    const auto righe = db::LeggiRighe(QStringLiteral("SELECT ORIENTAMENTO, COEFF FROM Lib_Coeff_Esposizione"), libreria, 0, &esito);
    if (esito.stato == db::LetturaFallita) return esito.errore;
    if (righe.isEmpty()) return {};
    for (int r = 0; r < righe.at(0).size(); ++r) {
        const int campo = CampoOrientamento(righe.at(0).at(r).toString());
        if (campo >= 0) valori[static_cast<std::size_t>(campo)] = righe.at(1).at(r).toDouble();
    }
    return {};
}

QString SalvaCoeffEsposizione(db::Database& libreria, const std::array<double, 8>& valori) {
    for (const auto& o : OrientamentiEsposizione()) {
        db::CostruttoreSql b;
        b.CampoSql(QStringLiteral("COEFF"), valori[static_cast<std::size_t>(o.Campo)], db::vbSingle, true);
        db::Istruzione sql = b.SqlAggiornamento(libreria, QStringLiteral("Lib_Coeff_Esposizione"));
        sql.Aggiungi(QStringLiteral(" WHERE ORIENTAMENTO=?"), {QString::fromLatin1(o.Codice)});
        const QString errore = db::EseguiComando(libreria, sql, 1);
        if (!errore.isEmpty())
            return QStringLiteral("Errore scrittura esposizioni.") + QLatin1Char('\n') + errore + QLatin1Char('\n') +
                   db::TestoIstruzione(sql);
    }
    return {};
}

std::vector<NodoUNI10339> LeggiNodiUNI10339(db::Database& config) {
    std::vector<NodoUNI10339> nodi;
    const QList<QVariantList> righe = db::LeggiRighe(QStringLiteral("SELECT \"Key\", Descr, Tipo FROM RicambiUNI10339"), config);
    if (righe.size() < 3) return nodi;
    for (qsizetype r = 0; r < righe.at(0).size(); ++r)
        nodi.push_back({db::TestoCampo(righe.at(0).at(r)), db::TestoCampo(righe.at(1).at(r)), db::TestoCampo(righe.at(2).at(r))});
    return nodi;
}

std::optional<CategoriaUNI10339> LeggiCategoriaUNI10339(db::Database& config, const QString& key) {
    const QList<QVariantList> righe =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT Ns, Q, Caso FROM RicambiUNI10339 WHERE \"Key\"=?"), {key}), config, 1);
    if (righe.size() < 3 || righe.at(0).isEmpty()) return std::nullopt;
    CategoriaUNI10339 c;
    c.Ns = db::NumeroNoto(righe.at(0).at(0));
    c.Q = db::NumeroNoto(righe.at(1).at(0));
    const std::optional<int> caso = db::InteroNoto(righe.at(2).at(0));
    if (caso) c.Caso = QString::number(*caso);
    return c;
}

} // namespace bv
