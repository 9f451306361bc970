#include "report/relazione/GeneratoriRelazione.h"

#include "metodo/LimitiNazionali.h"
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"
#include "report/relazione/SessioneRelazione.h"
#include "risultati/Combustibili.h"
#include "verify/ApplicabilitaNazionale.h"
#include "verify/CodiciVerifica.h"
#include "verify/ComponentiZona.h"

namespace bv {

namespace {

QVariant Id(long id) { return QVariant::fromValue<qlonglong>(id); }

QVariant Numero(const RecordDati& r, const char* campo) {
    const QVariant v = r.Valore(QString::fromLatin1(campo));
    bool ok = false;
    const double x = v.toDouble(&ok);
    return v.isNull() || !ok ? QVariant() : QVariant(x);
}

// The fuel, burner power and description of the zone's generator in its table; the values
// stay as they are without a row.
void GenCombPotEl(db::Database& lavoro, db::Database* libreria, const QString& tabella, long idZona,
                  GeneratoreCompilato& g, bool conPotenza, bool conDescrizione) {
    const bool pompa = tabella == QLatin1String("POMPA_CALORE");
    const std::vector<RecordDati> righe = LeggiRecord(
        lavoro, db::Istruzione(QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE ID_ZONA=?"), {Id(idZona)}));
    if (righe.empty()) return;
    const RecordDati& r = righe.front();
    if (conDescrizione) g.Marca_Modello_Gen = db::NonNullo(r.Valore(QStringLiteral("DESCR")), false).toString();
    int codice = static_cast<int>(db::NonNullo(r.Valore(QStringLiteral("TIPO_COMBU")), true).toDouble());
    if (codice == 0) codice = 1;
    QString nome = libreria ? DescrComb(codice, *libreria) : QString();
    if (nome.isEmpty()) nome = NomeComb(codice);
    if (!nome.isEmpty()) g.Combustibile = nome;
    if (pompa) {
        if (db::NonNullo(r.Valore(QStringLiteral("ELETTR_CHIMICA")), true).toDouble() != 0)
            g.Combustibile = QStringLiteral("Energia elettrica");
        g.Pot_Elet_Bruc = QStringLiteral("0");
    } else if (conPotenza) {
        g.Pot_Elet_Bruc = QString::number(static_cast<long long>(db::NonNullo(r.Valore(QStringLiteral("PE_BR_CA")), true).toDouble()));
    }
}

} // namespace

std::optional<GeneratoreCompilato> AddGen(db::Database& lavoro, db::Database* libreria, long idZona,
                                          const QString& zonaClimatica) {
    const std::vector<RecordDati> righe =
        LeggiRecord(lavoro, db::Istruzione(QStringLiteral("SELECT * FROM Rendimenti WHERE ID_ZONA=?"), {Id(idZona)}));
    if (righe.empty()) return std::nullopt;
    const RecordDati& r = righe.front();
    GeneratoreCompilato g;
    const int tipo = static_cast<int>(db::NonNullo(r.Valore(QStringLiteral("GEN_SCELTO")), true).toDouble());
    const QVariant pn = Numero(r, "PN");
    g.Pot_Ter_Nominale = pn.isNull() ? QVariant() : QVariant(db::TestoValore(pn));
    g.Volume_riscaldato = QString::number(tipo);
    g.Valore_Costrut_100 = Numero(r, "ETAU_100_CAL");
    g.Valore_Minimo_100 = Numero(r, "ETAU_100_AMM");
    g.Valore_Costrut_30 = Numero(r, "ETAU_30_CAL");
    g.Valore_Minimo_30 = Numero(r, "ETAU_30_AMM");
    switch (tipo) {
    case 1: case 5: case 4: {
        GenCombPotEl(lavoro, libreria, QStringLiteral("CALDAIA"), idZona, g, tipo != 4, tipo != 4);
        if (idZona >= 0) {
            // The national minima of the checks the intervention requires of a boiler.
            const int appl = static_cast<int>(db::NonNullo(r.Valore(QStringLiteral("DL192Appl")), true).toDouble());
            DatiApplicabilita da;
            da.tipoGeneratore = tipo;
            da.sceltaSalvata = static_cast<std::int32_t>(db::NonNullo(r.Valore(QStringLiteral("DL192Abil")), true).toDouble());
            da.intervento = appl > 0 ? appl - 1 : 0;
            da.zonaClimatica = zonaClimatica;
            const std::int32_t mask = DL192Applic1(da).mask;
            const auto minimo = [&](int codice) -> QVariant {
                const std::optional<float> l = metodo::LimiteRendimentoNoto(pn.isNull() ? 0.0 : pn.toDouble(), zonaClimatica, codice);
                return l ? QVariant(LimiteDecimale(*l)) : QVariant();
            };
            if (VerificaInMask(mask, QStringLiteral("D"))) g.Valore_Minimo_30 = minimo(13);
            if (VerificaInMask(mask, QStringLiteral("E"))) g.Valore_Minimo_100 = minimo(14);
            if (VerificaInMask(mask, QStringLiteral("F"))) g.Valore_Minimo_100 = minimo(15);
        }
        break;
    }
    case 2:
        GenCombPotEl(lavoro, libreria, QStringLiteral("ARIA_CALDA"), idZona, g, true, true);
        g.Fluido_Termovettore = QStringLiteral("Aria");
        g.Valore_Costrut_100 = Numero(r, "ETAC_100_CAL");
        g.Valore_Minimo_100 = Numero(r, "ETAC_100_AMM");
        g.Valore_Costrut_30 = g.Valore_Minimo_30 = QVariant();  // no part-load value for warm air
        break;
    case 3:
        GenCombPotEl(lavoro, libreria, QStringLiteral("POMPA_CALORE"), idZona, g, false, true);
        g.Valore_Costrut_30 = g.Valore_Costrut_100 = g.Valore_Minimo_30 = g.Valore_Minimo_100 = QVariant();
        break;
    default:
        break;
    }
    if (db::NonNullo(r.Valore(QStringLiteral("GEN_CON_ACS")), true).toDouble() != 0) g.Uso = QStringLiteral("Riscald.+ACS");
    else if (idZona == -1) g.Uso = QStringLiteral("ACS");
    else g.Uso = QStringLiteral("Riscaldamento");
    return g;
}

bool GeneratoriDiEdificio(db::Database& lavoro) {
    return db::LeggiNumero(lavoro, QStringLiteral("SELECT RENDIMENTI_PER FROM Calcoli")) == 0;
}

QString CompilaGeneratori(db::Database& lavoro, db::Database* libreria, const QList<long>& zone,
                          const QString& zonaClimatica) {
    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    QString e = db::EseguiComando(lavoro, QStringLiteral("DELETE FROM RT_Generatori"), 0);
    if (!e.isEmpty()) return QStringLiteral("Errore cancellazione dati.\r\n") + e;
    for (long id : zone) {
        const std::optional<GeneratoreCompilato> g = AddGen(lavoro, libreria, id, zonaClimatica);
        if (!g) continue;
        db::CostruttoreSql b;
        b.CampoSql(QStringLiteral("Quantita"), g->Quantita, db::vbString, true);
        b.CampoSql(QStringLiteral("Pot_Ter_Nominale"), g->Pot_Ter_Nominale, db::vbString);
        b.CampoSql(QStringLiteral("Volume_riscaldato"), g->Volume_riscaldato, db::vbString);
        b.CampoSql(QStringLiteral("Uso"), g->Uso, db::vbString);
        b.CampoSql(QStringLiteral("Marca_Modello_Gen"), g->Marca_Modello_Gen, db::vbString);
        b.CampoSql(QStringLiteral("Fluido_Termovettore"), g->Fluido_Termovettore, db::vbString);
        b.CampoSql(QStringLiteral("Pot_Elet_Bruc"), g->Pot_Elet_Bruc, db::vbString);
        b.CampoSql(QStringLiteral("Combustibile"), g->Combustibile, db::vbString);
        b.CampoSql(QStringLiteral("Valore_Costrut_30"), g->Valore_Costrut_30, db::vbSingle);
        b.CampoSql(QStringLiteral("Valore_Costrut_100"), g->Valore_Costrut_100, db::vbSingle);
        b.CampoSql(QStringLiteral("Valore_Minimo_30"), g->Valore_Minimo_30, db::vbSingle);
        b.CampoSql(QStringLiteral("Valore_Minimo_100"), g->Valore_Minimo_100, db::vbSingle);
        e = db::EseguiComando(lavoro, b.SqlInserimento(lavoro, QStringLiteral("RT_Generatori")), 1);
        if (!e.isEmpty()) return QStringLiteral("Errore scrittura dati in Generatori.\r\n") + e;
    }
    return t.Conferma();
}

QList<long> ZoneConGeneratore(db::Database& lavoro) {
    const auto conGeneratore = [&](long id) {
        const double tipo = db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT GEN_SCELTO FROM Rendimenti WHERE ID_ZONA=?"), {Id(id)}));
        return tipo >= 1 && tipo <= 5;
    };
    if (GeneratoriDiEdificio(lavoro)) return conGeneratore(0) ? QList<long>{0, -1} : QList<long>{};
    QList<long> zone;
    const QList<QVariantList> r = db::LeggiRighe(QStringLiteral("SELECT Rendimenti.ID_ZONA FROM Rendimenti INNER JOIN Zone "
                                                                "ON Rendimenti.ID_ZONA=Zone.ID_ZONA WHERE Rendimenti.ID_ZONA>0 "
                                                                "ORDER BY Zone.NR_ZONA, Zone.ID_ZONA"),
                                                 lavoro);
    for (qsizetype i = 0; !r.isEmpty() && i < r[0].size(); ++i) {
        const long id = static_cast<long>(r[0][i].toLongLong());
        if (conGeneratore(id)) zone << id;
    }
    return zone;
}

QString CompilaGeneratoriSeVuoti(db::Database& lavoro, db::Database* libreria, const QString& zonaClimatica, bool* compilati) {
    if (compilati) *compilati = false;
    if (db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM RT_Generatori")) > 0) return {};
    const QList<long> zone = ZoneConGeneratore(lavoro);
    if (zone.isEmpty()) return {};
    const QString e = CompilaGeneratori(lavoro, libreria, zone, zonaClimatica);
    if (compilati) *compilati = e.isEmpty();
    return e;
}

int OpzioneGeneratore(const QString& tipo) {
    if (tipo.startsWith(QLatin1Char('2'))) return 2;
    if (tipo.startsWith(QLatin1Char('3'))) return 3;
    return 1;
}

} // namespace bv
