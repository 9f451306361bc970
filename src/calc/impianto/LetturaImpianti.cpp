#include "calc/impianto/Impianti.h"

#include "calc/DatoAmmesso.h"
#include "metodo/Conversioni.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"

#include <QVariant>

#include <cmath>

namespace bv::calc::impianto {

namespace {

using db::InteroNoto;
using db::NumeroNoto;

constexpr int kCodiceElettricita = metodo::CodiceElettricita;

// A fuel code (1 or more) of a stored value.
std::optional<int> CodiceCombustibile(const QVariant& v) {
    const std::optional<double> d = NumeroNoto(v);
    if (!d || !Entro(*d, 1.0, 1.0e9)) return std::nullopt;
    return static_cast<int>(std::floor(*d));
}

// A key (ID_ZONA, MESE) of a stored value; a value no long holds reads as none.
std::optional<long> Chiave(const QVariant& v) {
    const std::optional<double> d = NumeroNoto(v);
    if (!d || !Entro(*d, -1.0e15, 1.0e15)) return std::nullopt;
    return static_cast<long>(std::nearbyint(*d));
}

// The fuels of the user library, by code: heating value and name.
struct ArchivioCombustibili {
    std::map<int, std::pair<std::optional<double>, QString>> voci;

    // A code the library does not hold is no fuel.
    Combustibile Di(std::optional<int> codice) const {
        Combustibile c;
        if (!codice) return c;
        if (*codice == kCodiceElettricita) {
            c.codice = codice;
            c.pci = metodo::MJperKWh;
            c.descrizione = QStringLiteral("Energia elettrica");
            return c;
        }
        const auto it = voci.find(*codice);
        if (it == voci.end()) return c;
        c.codice = codice;
        c.pci = it->second.first;
        c.descrizione = it->second.second;
        if (c.descrizione.isEmpty()) c.descrizione = QString::number(*codice);
        return c;
    }
};

ArchivioCombustibili LeggiArchivioCombustibili(db::Database& libreria) {
    ArchivioCombustibili a;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Cod, Dato1, Descrizione FROM Lib_Combo_Rendimenti WHERE ID_ComboList='TIPO_COMBU'")),
        libreria);
    if (r.size() < 3) return a;
    for (qsizetype i = 0; i < r[0].size(); ++i) {
        const std::optional<int> codice = CodiceCombustibile(r[0][i]);
        if (!codice) continue;
        const std::optional<double> pci = metodo::PotereCalorifico(*codice, r[1][i]);
        if (*codice != kCodiceElettricita) a.voci[*codice] = {pci, r[2][i].toString().trimmed()};
    }
    return a;
}

// The rows of a generator table, the first of each ID_ZONA: the fuel and one more column.
struct Generatore {
    QVariant combustibile, altro;
};
std::map<long, Generatore> LeggiGeneratori(db::Database& lavoro, const QString& tabella, const QString& altro) {
    std::map<long, Generatore> g;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ID_ZONA, TIPO_COMBU, %1 FROM %2 ORDER BY ID_ZONA").arg(altro, tabella)), lavoro);
    if (r.size() < 3) return g;
    for (qsizetype i = 0; i < r[0].size(); ++i)
        if (const std::optional<long> id = Chiave(r[0][i])) g.try_emplace(*id, Generatore{r[1][i], r[2][i]});
    return g;
}

const char* const kCampiRendimenti[] = {
    "ID_ZONA", "GEN_SCELTO", "GEN_CON_ACS", "ETA_E", "ETA_C", "ETA_D", "PN", "ETAU_30_CAL", "ETAU_100_CAL", "ETA_SEN",
    "RendConv", "FabbGG", "EmissPompaW", "DistrPompaW", "Aut35kW", "Ante373", "Ricircolo", "Accumulo", "AccSup",
    "AccLambda", "AccSpess", "AccTemp", "TipoComb"};

} // namespace

DatiImpianti LeggiDatiImpianti(db::Database& lavoro, db::Database& libreria) {
    DatiImpianti d;
    const QList<QVariantList> calcoli = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT RENDIMENTI_PER, ACS_CENTR, DistrRiscSempl, DistrAcsSempl FROM Calcoli")), lavoro, 1);
    if (calcoli.size() == 4 && !calcoli[0].isEmpty()) {
        d.impiantoPerZona = db::SiNoCampo(calcoli[0][0]);
        d.acsCentralizzata = db::SiNoCampo(calcoli[1][0]);
        d.distrRiscAnalitica = db::SiNoCampo(calcoli[2][0]);
        d.distrAcsAnalitica = db::SiNoCampo(calcoli[3][0]);
    }
    d.gradiGiorno = NumeroNoto(db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT Gradi_Giorno FROM Dati_Comune"))));

    const ArchivioCombustibili archivio = LeggiArchivioCombustibili(libreria);
    const std::map<long, Generatore> caldaie = LeggiGeneratori(lavoro, QStringLiteral("Caldaia"), QStringLiteral("TPO"));
    const std::map<long, Generatore> ariaCalda = LeggiGeneratori(lavoro, QStringLiteral("Aria_Calda"), QStringLiteral("TPO"));
    const std::map<long, Generatore> pompe = LeggiGeneratori(lavoro, QStringLiteral("Pompa_Calore"), QStringLiteral("COPE"));
    std::map<long, bool> pompeElettriche;
    {
        const QList<QVariantList> r = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT ID_ZONA, ELETTR_CHIMICA FROM Pompa_Calore ORDER BY ID_ZONA")), lavoro);
        if (r.size() == 2)
            for (qsizetype i = 0; i < r[0].size(); ++i)
                if (const std::optional<long> id = Chiave(r[0][i])) pompeElettriche.try_emplace(*id, db::SiNoCampo(r[1][i]));
    }

    QStringList campi;
    for (const char* c : kCampiRendimenti) campi << QString::fromLatin1(c);
    const QList<QVariantList> r =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT %1 FROM Rendimenti").arg(campi.join(QLatin1Char(',')))), lavoro);
    const qsizetype righe = r.size() == campi.size() ? r[0].size() : 0;
    for (qsizetype i = 0; i < righe; ++i) {
        const auto v = [&](int campo) { return r[campo][i]; };
        const auto n = [&](int campo) { return NumeroNoto(v(campo)); };
        RigaImpianto p;
        const std::optional<long> id = Chiave(v(0));
        if (!id) continue;
        p.idZona = *id;
        p.presente = true;
        p.generatore = InteroNoto(v(1));
        p.generatoreConAcs = db::SiNoCampo(v(2));
        p.etaE = n(3);
        p.etaC = n(4);
        p.etaD = n(5);
        p.pn = n(6);
        p.etaU30 = n(7);
        p.etaU100 = n(8);
        p.etaSen = n(9);
        p.rendConv = n(10);
        p.fabbGG = n(11);
        p.pompeW = n(12).value_or(0) + n(13).value_or(0);
        p.aut35kW = db::SiNoCampo(v(14));
        p.ante373 = db::SiNoCampo(v(15));
        p.ricircolo = db::SiNoCampo(v(16));
        p.accumulo = db::SiNoCampo(v(17));
        p.accSup = n(18);
        p.accLambda = n(19);
        p.accSpess = n(20);
        p.accTemp = n(21);
        p.combAcs = archivio.Di(CodiceCombustibile(v(22)));
        // The heating generator's fuel, TIPO_COMBU of its own table: the boiler's, the
        // warm-air generator's, the heat pump's (electricity when it is electric; a gas
        // absorption pump, ELETTR_CHIMICA 0, burns its fuel).
        const int g = p.generatore.value_or(1);
        const std::map<long, Generatore>& tabella = g == 2 ? ariaCalda : g == 3 ? pompe : caldaie;
        const auto gen = tabella.find(p.idZona);
        std::optional<int> comb = gen == tabella.end() ? std::nullopt : CodiceCombustibile(gen->second.combustibile);
        if (g == 3) {
            const auto el = pompeElettriche.find(p.idZona);
            if (el != pompeElettriche.end() && el->second) comb = kCodiceElettricita;
        }
        p.combGeneratore = archivio.Di(comb);
        const auto pc = pompe.find(p.idZona);
        if (pc != pompe.end()) p.cop = NumeroNoto(pc->second.altro);
        d.righe.try_emplace(p.idZona, p);
    }

    if (d.distrRiscAnalitica || d.distrAcsAnalitica) {
        const QList<QVariantList> m = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT ID_ZONA, MESE, DistrQRiscAnalit, DistrQAcsAnalit FROM Ris_Zone_CCR")), lavoro);
        if (m.size() == 4)
            for (qsizetype i = 0; i < m[0].size(); ++i) {
                const std::optional<long> id = Chiave(m[0][i]), mese = Chiave(m[1][i]);
                if (!id || !mese || *mese < 1 || *mese > 12) continue;
                const auto it = d.righe.find(*id);
                if (it == d.righe.end()) continue;
                it->second.distrQRisc[static_cast<size_t>(*mese - 1)] = NumeroNoto(m[2][i]).value_or(0);
                it->second.distrQAcs[static_cast<size_t>(*mese - 1)] = NumeroNoto(m[3][i]).value_or(0);
            }
    }
    return d;
}

RisultatiImpianti CalcolaImpianti(db::Database& lavoro, db::Database& libreria, const ZoneBilancio& zone) {
    return CalcolaImpiantiDa(LeggiDatiImpianti(lavoro, libreria), zone);
}

} // namespace bv::calc::impianto
