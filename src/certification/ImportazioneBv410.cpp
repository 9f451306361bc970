#include "certification/ImportazioneBv410.h"

#include "certification/CollegamentoBv410.h"
#include "certification/Combustibili470.h"
#include "certification/Generatori.h"
#include "certification/LavoroCertificazione.h"
#include "certification/MisurePlausibili.h"
#include "certification/RitornoBv410.h"
#include "metodo/CategorieEdificio.h"
#include "metodo/CodiceImpianto.h"
#include "metodo/InterventiNazionali.h"
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transazione.h"
#include "platform/files/File.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Ui.h"
#include "report/relazione/AttestatoEmilia.h"
#include "risultati/EnergiaZona.h"
#include "risultati/EnergieAcsLavoro.h"
#include "verify/IndiciPrestazione.h"
#include "verify/InterventiRegionali.h"
#include "verify/RigheRegionali.h"
#include "verify/VerificheNazionali.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

namespace bv::certificazione {

using Codice = metodo::CodiceImpianto;

namespace {

const QString kACapo = QStringLiteral("\r\n");

// The five Rendimenti fields of the certificate both rows read with their zone.
const QString kColonneRendimenti = QStringLiteral(
    ",Rendimenti.Metodologia_Uni,Rendimenti.DatiMill,Rendimenti.DatiAnnoC,Rendimenti.NL_PrestRagg,Rendimenti.NL_CR_TipoEd");

QVariant ImpValore(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

std::optional<int> ImpIntero(const QVariant& v) {
    const std::optional<double> n = Numero(v);
    if (!n || std::fabs(*n) > 2e9) return std::nullopt;
    return static_cast<int>(std::lround(*n));
}

QString ImpTesto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

bool ImpTestoVuoto(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

// The category code before the first " - ", or the whole value when it holds none.
QVariant ImpCategoriaEdificio(const QVariant& v) {
    if (v.isNull()) return v;
    const QString t = v.toString();
    const qsizetype p = t.indexOf(QStringLiteral(" - "));
    return p < 0 ? QVariant(t) : QVariant(t.left(p));
}

// What the certificate rows take from a plant row: the row's own fields, the plant's energy
// figures and its renewable part of the heating. The building's plant serves every zone of a
// job with one plant, so its figures are read once per import and handed to every row.
struct FigureImpianto {
    const risultati::RigaRendimenti* rend = nullptr;
    bool nominata = false;  // its heating energy that no index can take was named
    EnergiaZona energia;
    std::optional<double> rinnovabile;
    QString errore;
};

// The monthly results no need, renewable part or efficiency can have below 0, in the order they
// are checked.
constexpr std::array<const char*, 6> kColonneNonNegative = {"QpRinn", "QH", "eQh", "Qhsan", "QpAcs", "ETA_PRO"};

// A monthly row of the plant rows (Ris_Zone_CCR) holding a number below 0 in one of those
// columns, as SQLite compares its values.
struct MeseNegativo {
    QVariant zona, mese;        // ID_ZONA and MESE as stored
    std::optional<double> id;   // ID_ZONA when it is a number
    bool zonaNonNegativa = false;  // ID_ZONA>=0
    bool estivo = false;           // eGIORNO>0
    std::array<QVariant, kColonneNonNegative.size()> valori;  // each column's value when a number below 0, else Null
};

// What one certificate row needs, beyond the building job's row itself.
struct ContestoRiga {
    db::Database& edificio;
    db::Database& certificazione;
    const DatiLavoro& dati;
    const QHash<QString, QVariant>& condivisi;
    bool databaseNuovo;
    QString errore;
    QString riga;         // "Edificio", "Zona 2": the row in the notices
    QStringList avvisi;   // the import's notices: values kept out of the row, unknown fuels
    QSet<QString> generatoriNominati = {};  // the generators whose fuel the notices named
    std::optional<FigureImpianto> impiantoEdificio = {};  // read when first needed
    RigheImpiantoEdificio righeGeneratori = {};
    // The shared fields of the certificate rows already there, by zone, read once.
    QHash<qlonglong, RigaDati> certificati = {};
    // The monthly results below 0 (MesiNegativi), read at the first check.
    std::optional<std::vector<MeseNegativo>> mesiNegativi = {};
    // The building's calculation method (Rendimenti.Metodologia_Uni of row 0): a zone's plant
    // row holds none of its own until one is typed, and then the zone's is the building's.
    QVariant metodologiaEdificio = {};
    // The computed job, read once for the import.
    const risultati::LavoroCalcolato* calcolato = nullptr;
    // The thousandths of every zone, decided once for the import.
    std::map<long, risultati::MillesimiRiscaldamento> millesimi = {};
    // The issue date of the energy certificate the building job holds (Dati_Edificio.NL_DataCert).
    QDate dataCertificato = {};
    // The building's national intervention (Rendimenti.DL192Appl of row 0), which a zone's
    // plant row without one of its own follows; the same of the regional one (NL_Appl).
    std::optional<int> interventoEdificio = {};
    std::optional<int> interventoRegionaleEdificio = {};
    // The job's regional rule (Calcoli.NormaL), which numbers the regional interventions.
    std::optional<int> regolaRegionale = {};
};

// The computed job of the import; a failure to read it is the row's error.
const risultati::LavoroCalcolato& Calcolato(ContestoRiga& c) {
    if (!c.calcolato->errore.isEmpty() && c.errore.isEmpty()) c.errore = c.calcolato->errore;
    return *c.calcolato;
}

// A measure as it goes to the certificate row: one that is not a number, lies outside the
// plausible range (an overflowing sum, a stored infinity) or is negative where it cannot be
// (an area, a volume, the thousandths) is missing, and named in the notices.
QVariant ImpMisura(ContestoRiga& c, const QString& campo, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return v;
    bool ok = false;
    double d = 0;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return v;
        d = t.toDouble(&ok);
    } else {
        d = v.toDouble(&ok);
    }
    const QString motivo = ok ? MotivoMisura(campo, d) : QStringLiteral("n.d. (valore non numerico)");
    if (motivo.isEmpty()) return v;
    c.avvisi << c.riga + QStringLiteral(", ") + campo + QStringLiteral(": ") + motivo;
    return {};
}

void ImpCampoMisura(db::CostruttoreSql& campi, ContestoRiga& c, const QString& campo, const QVariant& v) {
    campi.CampoSql(campo, ImpMisura(c, campo, v), db::vbSingle);
}

// The plant rows a check reads: none, those of the ID_ZONA given, or every row with ID_ZONA 0
// or above; with `estivo` only the months with a summer day (eGIORNO>0).
struct RigheMensili {
    std::vector<qlonglong> zone;
    bool tutte = false;
    bool estivo = false;
    bool Comprende(const MeseNegativo& m) const {
        if (estivo && !m.estivo) return false;
        if (tutte) return m.zonaNonNegativa;
        return m.id && std::any_of(zone.begin(), zone.end(), [&](qlonglong z) { return *m.id == static_cast<double>(z); });
    }
};

// Every monthly row holding a number below 0 in one of the checked columns, in the order of
// ID_ZONA and MESE: one pass over the plant rows for the whole import (the import writes none).
const std::vector<MeseNegativo>* MesiNegativi(ContestoRiga& c) {
    if (c.mesiNegativi) return &*c.mesiNegativi;
    const risultati::LavoroCalcolato& calcolato = Calcolato(c);
    if (!c.errore.isEmpty()) return nullptr;
    using risultati::Mensile;
    constexpr std::array<Mensile, kColonneNonNegative.size()> colonne = {Mensile::QpRinn, Mensile::QH,    Mensile::eQh,
                                                                         Mensile::Qhsan,  Mensile::QpAcs, Mensile::ETA_PRO};
    std::vector<MeseNegativo> mesi;
    for (const auto& [id, riga] : calcolato.righe)
        for (const risultati::MeseCalcolato& x : riga.mesi) {
            MeseNegativo m;
            bool negativo = false;
            for (std::size_t k = 0; k < colonne.size(); ++k)
                if (const std::optional<double>& v = x[colonne[k]]; v && *v < 0) {
                    m.valori[k] = *v;
                    negativo = true;
                }
            if (!negativo) continue;
            m.zona = QVariant::fromValue<qlonglong>(id);
            m.mese = x.mese ? QVariant(*x.mese) : QVariant();
            m.id = static_cast<double>(id);
            m.zonaNonNegativa = id >= 0;
            m.estivo = x[Mensile::eGiorno].value_or(0) > 0;
            mesi.push_back(std::move(m));
        }
    c.mesiNegativi = std::move(mesi);
    return &*c.mesiNegativi;
}

// The degree days of plant row id, the sum of GIORNO x (20 - TEMPERATURA) over its months:
// missing without a month or when a month lacks the value. All the rows are summed in one pass
// over the monthly results, each row's months in the order of the key (ID_ZONA, MESE) as a
// query of the one row reads them.
std::optional<double> GradiGiornoRiga(ContestoRiga& c, qlonglong id) {
    const risultati::LavoroCalcolato& calcolato = Calcolato(c);
    const risultati::RigaCalcolata* riga = calcolato.Riga(static_cast<long>(id));
    if (!riga || riga->mesi.empty()) return std::nullopt;
    double somma = 0;
    for (const risultati::MeseCalcolato& m : riga->mesi) {
        const std::optional<double> giorni = m[risultati::Mensile::GIORNO], temperatura = m[risultati::Mensile::TEMPERATURA];
        if (!giorni || !temperatura) return std::nullopt;
        somma += *giorni * (20 - *temperatura);
    }
    return std::isfinite(somma) ? std::optional<double>(somma) : std::nullopt;
}

// The first monthly result of the plant rows chosen that is below 0 in one of the columns
// (of kColonneNonNegative, checked in the order given), which no need, renewable part or
// efficiency can be: the reason the figures made of those results are not taken ("valore
// negativo, non ammesso: Qhsan del mese 3 dell'edificio = -100"), "" when there is none.
QString ImpMensileNegativo(ContestoRiga& c, const RigheMensili& righe, std::initializer_list<const char*> colonne) {
    const std::vector<MeseNegativo>* mesi = MesiNegativi(c);
    if (!mesi) return {};
    for (const char* colonna : colonne) {
        const auto k = static_cast<std::size_t>(
            std::find_if(kColonneNonNegative.begin(), kColonneNonNegative.end(), [&](const char* n) { return qstrcmp(n, colonna) == 0; }) -
            kColonneNonNegative.begin());
        if (k >= kColonneNonNegative.size()) continue;
        for (const MeseNegativo& m : *mesi) {
            if (m.valori[k].isNull() || !righe.Comprende(m)) continue;
            const qlonglong id = m.zona.toLongLong();
            const QString luogo = id == 0    ? QStringLiteral("dell'edificio")
                                 : id == -1 ? QStringLiteral("del generatore centrale dell'acqua calda sanitaria")
                                            : QStringLiteral("della zona con ID ") + QString::number(id);
            return QStringLiteral("valore negativo, non ammesso: %1 del mese %2 %3 = %4")
                .arg(QString::fromLatin1(colonna), m.mese.toString(), luogo,
                     QString::number(m.valori[k].toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
        }
    }
    return {};
}

// A figure refused for the reason given: missing in the row, and named in the notices.
void ImpCampoRifiutato(db::CostruttoreSql& campi, ContestoRiga& c, const QString& campo, const QString& motivo) {
    c.avvisi << c.riga + QStringLiteral(", ") + campo + QStringLiteral(": n.d. (") + motivo + QLatin1Char(')');
    campi.CampoSql(campo, QVariant(), db::vbSingle);
}

// The plant rows whose monthly hot-water results make the hot-water figures of zone z (0 the
// building), by the plant code: the zone's and the central generator's (the building's row,
// or the separate generator -1 with the building's needs); a zone's own generator only its
// own; the building with the zones' own generators all the zones'.
RigheMensili ImpRigheAcs(long z, std::optional<Codice> codice) {
    const qlonglong id = z;
    if (codice == Codice::RcPiuAc) return {{id, 0}};
    if (codice == Codice::RcMenoAc) return {{id, 0, -1}};
    if (codice == Codice::RcMenoAa && z == 0) return {{}, true};
    if (z > 0 && (codice == Codice::RcMenoAa || codice == Codice::RaMenoAa || codice == Codice::RaPiuAa))
        return {{id}};
    return {};  // no hot-water energy of its own: nothing is read
}

// The values of the certification database no field can hold (a CO2 factor, a year, a date, a
// measure, as only a damaged database keeps them), named at every opening with the row; they
// stay as stored, and the certificates print them "n.d." with the reason.
void ImpControllaCertificazione(db::Database& certificazione, QStringList& avvisi) {
    static const char* const campi[] = {
        "DatiMill",    "TRanni",       "RisAnnoInst",  "AcsAnnoInst",         "RafAnnoInst",      "RinAnnoInst",  "RisPotNom",
        "AcsPotNom",   "RafPotNom",    "RisCoeffCO2",  "AcsCoeffCO2",         "PrestEnRagg",      "DatiDataC",    "AssevTecnData",
        "AssevDirData", "Superf_Pianta_Netta", "Superf_Est_Lorda", "Volume_Lordo", "GradiGiornoUni", "EpiLim", "RisQsTot",
        "RisQhTot",    "RafQcTot",     "AcsQwTot",     "FontiRinnI",          "FontiRinnA",       "RendImpI",     "RisRend"};
    auto aggiungi = [&avvisi](const QString& avviso) {
        if (!avvisi.contains(avviso)) avvisi << avviso;
    };
    // Only the fields checked are read, by position; a field the table lacks holds no value.
    QStringList nomi{QStringLiteral("IdZona"), QStringLiteral("NrZona")};
    for (const char* c : campi)
        if (const QString nome = QString::fromLatin1(c); certificazione.Campo(QStringLiteral("Certificato"), nome)) nomi << nome;
    db::Recordset rs;
    db::ApriRecordset(rs, QStringLiteral("SELECT ") + nomi.join(QLatin1Char(',')) + QStringLiteral(" FROM Certificato ORDER BY NrZona, IdZona"),
                      certificazione);
    for (; rs.Stato() != db::StatoFallito && !rs.Eof(); rs.MoveNext()) {
        const std::optional<double> id = Numero(rs.Valore(0)), nr = Numero(rs.Valore(1));
        QString riga;  // made at the row's first notice
        for (qsizetype i = 2; i < nomi.size(); ++i) {
            const QVariant v = rs.Valore(static_cast<int>(i));
            if (v.isNull()) continue;
            const QString m = MotivoCampo(nomi[i], v);
            if (m.isEmpty()) continue;
            if (riga.isEmpty())
                riga = id && *id == 0 ? QStringLiteral("Edificio")
                                      : QStringLiteral("Zona ") + (nr ? QString::number(*nr, 'g', 15) : QStringLiteral("?"));
            aggiungi(riga + QStringLiteral(", ") + nomi[i] + QStringLiteral(": ") + m);
        }
    }
    const QVariant gradi = db::LeggiValore(certificazione, QStringLiteral("SELECT GradiGiornoL FROM Lavoro"));
    if (const QString m = MotivoCampo(QStringLiteral("GradiGiornoL"), gradi); !m.isEmpty()) aggiungi(QStringLiteral("Lavoro, GradiGiornoL: ") + m);
}

// The fuels of the row's generators the table does not hold or the job does not give, named in
// the notices once for each generator: a generator of the building's plant at the first row it
// serves, not again at every zone.
void ImpAvvisiCombustibili(ContestoRiga& c, const GeneratoriCertificato& g, long id, bool perZona) {
    // Hot water from the heating generator: one generator, named once.
    const std::optional<Codice> codice = g.codiceImpianto;
    const bool stesso = codice == Codice::RcPiuAc || codice == Codice::RaPiuAa;
    const QString impianto = perZona && id > 0 ? QString::number(id) : QStringLiteral("0");
    // The hot water's own generator: the central one (-1) or the zone's heater.
    const QString impiantoAcs = codice == Codice::RcMenoAc ? QStringLiteral("-1") : QString::number(id);
    const std::tuple<const Generatore*, const char*, QString> servizi[] = {
        {&g.riscaldamento, stesso ? "riscaldamento e acqua calda sanitaria" : "riscaldamento", impianto},
        {stesso ? nullptr : &g.acqua, "acqua calda sanitaria", impiantoAcs}};
    for (const auto& [gen, servizio, chiave] : servizi) {
        if (!gen) continue;
        if (c.generatoriNominati.contains(chiave + QLatin1Char('.') + QString::fromLatin1(servizio))) continue;
        const qsizetype prima = c.avvisi.size();
        const QString testa = c.riga + QStringLiteral(", ") + QString::fromLatin1(servizio);
        if (!gen->codiceSconosciuto.isEmpty())
            c.avvisi << testa + QStringLiteral(": combustibile di codice \"") + gen->codiceSconosciuto +
                            QStringLiteral("\" non presente nella tabella dei combustibili; combustibile e fattore di emissione CO2 n.d.");
        // A generator the job describes without saying its fuel (no code, or the column's 0).
        else if (gen->descritto && !gen->senzaCombustibile && !gen->combustibileNoto)
            c.avvisi << testa + QStringLiteral(": combustibile del generatore non indicato nel lavoro (codice vuoto o 0); "
                                               "combustibile e fattore di emissione CO2 n.d.: indicarli nel lavoro o nel certificato della zona");
        if (c.avvisi.size() > prima) c.generatoriNominati.insert(chiave + QLatin1Char('.') + QString::fromLatin1(servizio));
    }
}

// A shared field of the job row (the thousandths switch): the building's value b, unless the
// certifier changed the stored one since the two databases last agreed while the building kept
// the agreed value.
bool ImpTieniCertificatore(const ContestoRiga& c, const QString& chiave, const QVariant& b, const QVariant& attuale) {
    const auto it = c.condivisi.constFind(chiave);
    if (it == c.condivisi.constEnd()) return false;
    return StessoValore(b, *it) && !StessoValore(attuale, *it);
}

// The renewable part of the hot water of zone z (0 the building), by the plant code, over the
// hot-water months of the rows it reads (AnnoRiga): a part none is counted for is 0 once the
// hot water is computed.
std::optional<double> ImpFontiRinnA(ContestoRiga& c, long z, std::optional<Codice> codice) {
    const risultati::LavoroCalcolato& calcolato = Calcolato(c);
    using risultati::Mensile;
    auto acsRinn = [&](long id) {
        const risultati::RigaRendimenti* r = calcolato.Rendimenti(id);
        return r && r->ACS_CON_QP_RIN.value_or(0) != 0;
    };
    const auto anno = [&](long riga, bool contato) {
        return calcolato.AnnoRiga(riga, Servizio::AcquaCalda, [contato](const risultati::MeseCalcolato& m) {
            return contato ? m[Mensile::QpAcs] : std::optional<double>(0.0);
        });
    };
    if (codice == Codice::RcPiuAc || codice == Codice::RcMenoAc) {
        if (!acsRinn(0) || z == 0) return anno(z, acsRinn(0));
        // The zone's share of the building's part, by its need, over the zone's months that the
        // building has too.
        const risultati::RigaCalcolata* zona = calcolato.Riga(z);
        const risultati::RigaCalcolata* totale = calcolato.Riga(0);
        if (!zona || !totale) return std::nullopt;
        double somma = 0;
        bool mesi = false;
        for (const risultati::MeseCalcolato& m : zona->mesi)
            for (const risultati::MeseCalcolato& t : totale->mesi) {
                if (!m.mese || t.mese != m.mese) continue;
                mesi = true;
                const std::optional<double> qhsan = m[Mensile::Qhsan], totQhsan = t[Mensile::Qhsan], totQpAcs = t[Mensile::QpAcs];
                if (!qhsan || !totQhsan) return std::nullopt;
                if (*totQhsan > 0) {
                    if (!totQpAcs) return std::nullopt;
                    somma += *qhsan * *totQpAcs / *totQhsan;
                }
            }
        if (!mesi || !std::isfinite(somma)) return std::nullopt;
        return somma;
    }
    if (z > 0) {
        const bool propriGeneratori =
            codice == Codice::RcMenoAa || codice == Codice::RaPiuAa || codice == Codice::RaMenoAa;
        return anno(z, propriGeneratori && acsRinn(z));
    }
    if (c.dati.NZone > 0) {
        // The building's sum over its zones: a zone without monthly rows leaves the year
        // unknown. The building of a plant per zone has none of its own.
        const bool propri = codice == Codice::RcMenoAa;
        return calcolato.AnnoZone(Servizio::AcquaCalda, [&](long id, const risultati::MeseCalcolato& m) -> std::optional<double> {
            if (!propri) return 0.0;
            // Counted apart unless the zone's plant row says it is not (ACS_CON_QP_RIN 0).
            const risultati::RigaRendimenti* r = calcolato.Rendimenti(id);
            if (r && r->ACS_CON_QP_RIN && *r->ACS_CON_QP_RIN == 0) return 0.0;
            return m[Mensile::QpAcs];
        });
    }
    return anno(0, codice == Codice::RcMenoAa && acsRinn(0));
}

// The figures of the plant row r (0 the building's plant).
FigureImpianto ImpLeggiImpianto(const risultati::LavoroCalcolato& calcolato, long r) {
    FigureImpianto f;
    f.errore = calcolato.errore;
    f.rend = calcolato.Rendimenti(r);
    // The plant's heating and the zone's hot-water energy as the building program prints them;
    // the zone's share of a building plant is taken here by its thousandths (IndiciZona).
    f.energia = CaricaEnergiaZona(calcolato, r);
    if (!f.rend) return f;
    // The renewable part of the plant row's heating, over its heating months: none counted
    // apart (GEN_CON_QP_RIN 0) is 0 once the heating is computed.
    const bool contato = f.rend->GEN_CON_QP_RIN.value_or(0) != 0;
    f.rinnovabile = calcolato.AnnoRiga(r, Servizio::Riscaldamento, [contato](const risultati::MeseCalcolato& m) {
        return contato ? m[risultati::Mensile::QpRinn] : std::optional<double>(0.0);
    });
    return f;
}

// The energy results of zone z (0 the building).
void ImpEnergia(db::CostruttoreSql& campi, ContestoRiga& c, long z, std::optional<Codice> codice) {
    const risultati::LavoroCalcolato& calcolato = *c.calcolato;
    // The plant row the zone's heating energy and efficiency come from.
    const long r = codice ? metodo::RigaImpianto(z, *codice) : z;
    FigureImpianto propria;
    if (r == 0 && !c.impiantoEdificio) c.impiantoEdificio = ImpLeggiImpianto(calcolato, 0);
    else if (r != 0) propria = ImpLeggiImpianto(calcolato, r);
    FigureImpianto& impianto = r == 0 ? *c.impiantoEdificio : propria;
    if (!impianto.errore.isEmpty()) c.errore = impianto.errore;
    const EnergiaZona& energiaPianta = impianto.energia;
    // A heating energy the plant row holds but no index can take (a stored infinity, a text, a
    // negative energy) leaves every index of the plant's rows missing: named once, with the plant.
    const bool qhRifiutato =
        impianto.rend && (!energiaPianta.Qh || !MotivoMisura(QStringLiteral("RisQsTot"), *energiaPianta.Qh).isEmpty());
    if (qhRifiutato && !impianto.nominata) {
        impianto.nominata = true;
        const QString riga = c.riga;
        if (r == 0) c.riga = QStringLiteral("Impianto dell'edificio");
        ImpMisura(c, QStringLiteral("RisQsTot"),
                  energiaPianta.Qh ? QVariant(*energiaPianta.Qh) : impianto.rend->Valore(QStringLiteral("QSTOT_CCR")));
        c.riga = riga;
    }
    if (impianto.rend) {
        campi.CampoSql(QStringLiteral("RisQsTot"), qhRifiutato ? QVariant() : ImpValore(energiaPianta.Qh), db::vbSingle);
        ImpCampoMisura(campi, c, QStringLiteral("RendImpI"), ImpValore(Numero(impianto.rend->Valore(QStringLiteral("ETAGS_CCR")))));
        if (const QString m = ImpMensileNegativo(c, {{static_cast<qlonglong>(r)}}, {"QpRinn"}); !m.isEmpty())
            ImpCampoRifiutato(campi, c, QStringLiteral("FontiRinnI"), m);
        else
            ImpCampoMisura(campi, c, QStringLiteral("FontiRinnI"), ImpValore(impianto.rinnovabile));
    } else {
        campi.CampoSql(QStringLiteral("FontiRinnI"), QVariant(), db::vbSingle);
    }
    // The row's own figures: its plant's when the plant is its own.
    const auto millesimi = c.millesimi.find(z);
    const EnergiaZona zona = r == z                         ? EnergiaZona()
                             : millesimi != c.millesimi.end() ? CaricaEnergiaZona(calcolato, z, millesimi->second)
                                                              : CaricaEnergiaZona(calcolato, z);
    const EnergiaZona& figure = r == z ? energiaPianta : zona;
    // The heating need as the building program reads it: missing while a month lacks it, or
    // holds a negative need.
    if (const QString m = ImpMensileNegativo(c, {{static_cast<qlonglong>(z)}}, {"QH"}); !m.isEmpty())
        ImpCampoRifiutato(campi, c, QStringLiteral("RisQhTot"), m);
    else
        ImpCampoMisura(campi, c, QStringLiteral("RisQhTot"), ImpValore(figure.Qhnd));
    // The summer need as the building program reads it: missing without a summer day, or with
    // a summer day's negative need (which a year summing above 0 would hide).
    if (const QString m = ImpMensileNegativo(c, {{static_cast<qlonglong>(z)}, false, true}, {"eQh"});
        !m.isEmpty())
        ImpCampoRifiutato(campi, c, QStringLiteral("RafQcTot"), m);
    else
        ImpCampoMisura(campi, c, QStringLiteral("RafQcTot"), ImpValore(figure.Qe));
    // The hot-water figures, unless a monthly need, renewable part or efficiency they are made
    // of is negative.
    const QString negativoAcs = ImpMensileNegativo(c, ImpRigheAcs(z, codice), {"Qhsan", "QpAcs", "ETA_PRO"});
    const std::optional<double> rinnovabileAcs = ImpFontiRinnA(c, z, codice);
    if (!negativoAcs.isEmpty()) ImpCampoRifiutato(campi, c, QStringLiteral("FontiRinnA"), negativoAcs);
    else ImpCampoMisura(campi, c, QStringLiteral("FontiRinnA"), ImpValore(rinnovabileAcs));
    if (!negativoAcs.isEmpty()) ImpCampoRifiutato(campi, c, QStringLiteral("AcsQwTot"), negativoAcs);
    else ImpCampoMisura(campi, c, QStringLiteral("AcsQwTot"), ImpValore(figure.Qw));
}

// The certificate data the building job keeps in its Rendimenti row, taken once, when the
// certification database is made.
void ImpDatiMemorizzati(db::CostruttoreSql& campi, const RigaDati& r) {
    struct Voce {
        const char* certificato;
        const char* rendimenti;
        int tipo;
    };
    static const Voce voci[] = {
        {"DatiCert", "DatiCert", db::vbString},       {"DatiDataC", "DatiDataC", db::vbDate},
        {"DatiTpEdif", "DatiTpEdif", db::vbString},   {"DatiTpCostr", "DatiTpCostr", db::vbString},
        {"SelRich", "SelRich", db::vbInteger},        {"RichIndirizzo", "RichIndir", db::vbString},
        {"RichNumCiv", "RichNumCiv", db::vbString},   {"RichCitta", "RichComune", db::vbString},
        {"RichCap", "RichCap", db::vbString},         {"RichProv", "RichProv", db::vbString},
        {"RichCF", "RichCF", db::vbString},           {"ImpTipo", "ImpTipo", db::vbString},
        {"ImpContb", "ImpContb", db::vbString},       {"ImpEmiss", "ImpEmiss", db::vbString},
        {"ImpDistr", "ImpDistr", db::vbString},       {"ImpRegol", "ImpRegol", db::vbString},
        {"DatiUnita", "DatiUnita", db::vbString},     {"DatiPiano", "DatiPiano", db::vbString},
        {"DatiScala", "DatiScala", db::vbString},     {"StrVert", "StrVert", db::vbString},
        {"StrTetto", "StrTetto", db::vbString},       {"StrPavim", "StrPavim", db::vbString},
        {"StrSerr", "StrSerr", db::vbString},         {"ImpStraord", "DatiStraord", db::vbString},
        {"DatiStraord", "ImpStraord", db::vbString},  {"DatiRinnov", "DatiRinnov", db::vbString},
        {"MemoRaccom", "MemoRaccom", db::vbString},
    };
    for (const Voce& v : voci) campi.CampoSql(QString::fromLatin1(v.certificato), r[QString::fromLatin1(v.rendimenti)], v.tipo);
    const std::optional<int> anno = ImpIntero(r[QStringLiteral("DatiInstGen")]);
    campi.CampoSql(QStringLiteral("RisAnnoInst"), anno ? QVariant(*anno) : QVariant(), db::vbInteger);
    const QVariant rich = r[QStringLiteral("DatiRich")];
    campi.CampoSql(QStringLiteral("RichDati"), rich.isNull() ? rich : QVariant(rich.toString().left(30)), db::vbString);
}

// A value the building job holds that the certificate shows in a field of its own, and that
// the certification program does not write back: the job's value b fills the field while it is
// empty, and follows the job's later changes while the certifier has not changed the field
// since the two last agreed (the value agreed under chiave).
bool ImpSegueLavoro(const QHash<QString, QVariant>& condivisi, const QString& chiave, const QVariant& b, const QVariant& attuale) {
    const auto vuoto = [](const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); };
    const auto it = condivisi.constFind(chiave);
    if (it == condivisi.constEnd()) return !vuoto(b) && vuoto(attuale);
    return StessoValore(attuale, *it) && !StessoValore(b, *it);
}

// A stored date as "yyyy-MM-dd", Null when it holds none (0, empty, no date).
QVariant ImpData(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : QDate();
    if (!d.isValid()) {
        const QString t = v.toString().trimmed();
        d = QDate::fromString(t.left(10), Qt::ISODate);
        if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    }
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

// The certificate data the building job holds and the certificate shows, carried into row id
// (ora: the row as stored, empty for a new row): the issue date of the energy certificate, the
// kind of intervention when it is a new building, the cadastral reference split into sheet,
// parcel and sub-unit. A reference that cannot be split is named in the notices.
void ImpDatiCertificatoLavoro(db::CostruttoreSql& campi, ContestoRiga& c, long id, const RigaDati& r, const RigaDati& ora,
                              QHash<QString, QVariant>& condivisiNuovi) {
    const auto segui = [&](const QString& chiave, const QVariant& b, const QVariant& attuale) {
        condivisiNuovi.insert(chiave, b);
        return ImpSegueLavoro(c.condivisi, chiave, b, attuale);
    };
    // The date of issue: the one the job stores for the row (Rendimenti.DatiDataC); page 11's
    // (Dati_Edificio.NL_DataCert) only for a row that has none. (Agreed under the key it had
    // when page 11's went first, so that a row that took page 11's in place of its own, and
    // that the certifier left as it was, gets its own back.)
    QVariant data = ImpData(r[QStringLiteral("DatiDataC")]);
    if (data.isNull() && c.dataCertificato.isValid()) data = c.dataCertificato.toString(Qt::ISODate);
    if (segui(ChiaveZona(id, QStringLiteral("NL_DataCert")), data, ImpData(ora[QStringLiteral("DatiDataC")])))
        // Written as the zone editor writes its dates.
        campi.CampoSql(QStringLiteral("DatiDataC"), data.isNull() ? data : QVariant(data.toString() + QStringLiteral(" 00:00:00")),
                       db::vbString);
    // The intervention: the row's own, else the building's; only the new building has its
    // option on the certificate. The regional intervention chosen under the job's regional
    // rule tells, as the regional documents take it; without one, the national.
    std::optional<int> intervento = ImpIntero(r[QStringLiteral("DL192Appl")]);
    std::optional<int> regionale = ImpIntero(r[QStringLiteral("NL_Appl")]);
    if (id == 0) {
        c.interventoEdificio = intervento;
        c.interventoRegionaleEdificio = regionale;
    } else {
        if (!intervento || *intervento == 0) intervento = c.interventoEdificio;
        if (!regionale || *regionale == 0) regionale = c.interventoRegionaleEdificio;
    }
    const std::optional<bool> nuovaRegionale =
        regionale && c.regolaRegionale ? InterventoRegionaleNuovaCostruzione(*c.regolaRegionale, *regionale) : std::nullopt;
    const bool nuovaCostruzione = nuovaRegionale ? *nuovaRegionale : intervento && metodo::InterventoNuovaCostruzione(*intervento);
    const QVariant nuova = nuovaCostruzione ? QVariant(0) : QVariant();
    if (segui(ChiaveZona(id, QStringLiteral("DL192Appl")), nuova, ora[QStringLiteral("TipoInterv")]))
        campi.CampoSql(QStringLiteral("TipoInterv"), nuova, db::vbInteger);
    // The cadastral reference.
    const QString testo = ImpTesto(r[QStringLiteral("NL_RT_Catasto")]).trimmed();
    const std::optional<std::array<QString, 3>> parti = testo.isEmpty() ? std::nullopt : ScomponiCatasto(testo);
    if (!testo.isEmpty() && !parti)
        c.avvisi << c.riga + QStringLiteral(", riferimento catastale \"") + testo +
                        QStringLiteral("\" del lavoro non riconosciuto come foglio, mappale e subalterno: da inserire nel certificato");
    const QString lavoro = parti ? RiferimentoCatasto((*parti)[0], (*parti)[1], (*parti)[2]) : QString();
    const QString certificato =
        RiferimentoCatasto(ora[QStringLiteral("Foglio")], ora[QStringLiteral("Mappale")], ora[QStringLiteral("Subalterno")]);
    if (segui(ChiaveZona(id, QStringLiteral("NL_RT_Catasto")), lavoro.isEmpty() ? QVariant() : QVariant(lavoro),
              certificato.isEmpty() ? QVariant() : QVariant(certificato))) {
        const std::array<QString, 3> v = parti.value_or(std::array<QString, 3>{});
        const char* const nomi[] = {"Foglio", "Mappale", "Subalterno"};
        for (std::size_t i = 0; i < v.size(); ++i)
            campi.CampoSql(QString::fromLatin1(nomi[i]), v[i].isEmpty() ? QVariant() : QVariant(v[i]), db::vbString);
    }
}

// The builder the building job names (Dati_Edificio.NL_Costruttore) as the certificate's
// builder (role "CR_Costr"): a row with that name where the certification database has none,
// or its name where the certifier has not changed it since the two last agreed. A builder the
// certifier named is kept; none is ever removed.
QString ImpCostruttore(db::Database& edificio, db::Database& certificazione, const QHash<QString, QVariant>& condivisi,
                       QHash<QString, QVariant>& condivisiNuovi) {
    const EdificioAttestatoEmRom e = LeggiEdificioAttestatoEmRom(edificio);
    const QString nome = e.costruttore.trimmed();
    const QVariant b = nome.isEmpty() ? QVariant() : QVariant(nome);
    QString errore;
    const std::optional<RigaDati> riga = LeggiRigaDati(
        certificazione, QStringLiteral("SELECT rowid AS Riga,Titolo,Cognome,Nome FROM RT_Profess WHERE TipoProf='CR_Costr' ORDER BY rowid"), errore);
    if (!errore.isEmpty()) return errore;
    QVariant attuale;
    if (riga) {
        const QString n = NomeCostruttore((*riga)[QStringLiteral("Titolo")], (*riga)[QStringLiteral("Cognome")], (*riga)[QStringLiteral("Nome")]);
        if (!n.isEmpty()) attuale = n;
    }
    const QString chiave = QStringLiteral("Costruttore");
    condivisiNuovi.insert(chiave, b);
    if (b.isNull() || !ImpSegueLavoro(condivisi, chiave, b, attuale)) return {};
    if (!riga)
        return db::EseguiComando(certificazione,
                                 db::Istruzione(QStringLiteral("INSERT INTO RT_Profess (TipoProf,Cognome) VALUES ('CR_Costr',?)"), {b}), 1);
    return db::EseguiComando(certificazione,
                             db::Istruzione(QStringLiteral("UPDATE RT_Profess SET Titolo=NULL,Cognome=?,Nome=NULL WHERE rowid=?"),
                                            {b, (*riga)[QStringLiteral("Riga")]}),
                             1);
}

// Writes the certificate row of zone id (0 the building) from the building job's row
// (Dati_Edificio or Zone with the five Rendimenti fields); the agreed values of its shared
// fields are recorded in condivisiNuovi.
QString ImpRiga(ContestoRiga& c, long id, const RigaDati& r, QHash<QString, QVariant>& condivisiNuovi) {
    const bool edificio = id == 0;
    const qlonglong chiave = id;
    const std::optional<double> numeroZona = Numero(r[QStringLiteral("NR_ZONA")]);
    c.riga = edificio ? QStringLiteral("Edificio") : QStringLiteral("Zona ") + QString::number(numeroZona ? *numeroZona : static_cast<double>(id));
    QString errore;
    const auto trovata = c.certificati.constFind(chiave);
    const std::optional<RigaDati> attuale = trovata == c.certificati.constEnd() ? std::nullopt : std::optional<RigaDati>(*trovata);
    const bool nuova = !attuale.has_value();
    const RigaDati vuota;
    const RigaDati& ora = attuale ? *attuale : vuota;

    db::CostruttoreSql campi;
    campi.CampoSql(QStringLiteral("NrZona"), edificio ? QVariant(0) : r[QStringLiteral("NR_ZONA")], db::vbLong, true);
    // The building's name is typed in the building program's field "Edificio" (EDIFICIO_DESCR);
    // its own description, where the building job holds one, comes first.
    QVariant descrizione = r[QStringLiteral("Descrizione")];
    if (edificio && ImpTestoVuoto(descrizione) && !c.dati.EdifL.isEmpty()) descrizione = c.dati.EdifL;
    campi.CampoSql(QStringLiteral("Descrizione"), descrizione, db::vbString);
    const QVariant categoria = r[QStringLiteral("CATEG_DPR412")];
    campi.CampoSql(QStringLiteral("Categ_DPR412"), edificio ? ImpCategoriaEdificio(categoria) : categoria, db::vbString);
    ImpCampoMisura(campi, c, QStringLiteral("Superf_Pianta_Netta"), r[QStringLiteral("SUPERF_PIANTA_NETTA")]);
    const QVariant superficie = ImpMisura(c, QStringLiteral("Superf_Est_Lorda"), r[edificio ? QStringLiteral("SUPERF_EST_LORDA") : QStringLiteral("SUP_EST_LORDA_PR")]);
    campi.CampoSql(QStringLiteral("Superf_Est_Lorda"), superficie, db::vbSingle);
    const QVariant volume = ImpMisura(c, QStringLiteral("Volume_Lordo"), r[QStringLiteral("VOLUME_LORDO")]);
    campi.CampoSql(QStringLiteral("Volume_Lordo"), volume, db::vbSingle);
    const std::optional<double> gradi = Numero(ImpMisura(c, QStringLiteral("GradiGiornoUni"), ImpValore(GradiGiornoRiga(c, chiave))));
    campi.CampoSql(QStringLiteral("GradiGiornoUni"), gradi ? QVariant(static_cast<qlonglong>(std::llround(*gradi))) : QVariant(), db::vbInteger);

    // The shared fields: the building's value, by the rule of each, unless the certifier's
    // change since the last agreement stands.
    struct Condiviso {
        const char* certificato;
        const char* edificio;
        int tipo;
        int regola;  // 0 a number above 0, 1 a text not empty, 2 always
    };
    static constexpr Condiviso condivisi[] = {
        {"DatiMill", "DatiMill", db::vbSingle, 0},
        {"DatiAnnoC", "DatiAnnoC", db::vbString, 1},
        {"PrestEnRagg", "NL_PrestRagg", db::vbSingle, 0},
        {"DatiTpEdif", "NL_CR_TipoEd", db::vbString, 2},
    };
    // What the row's shared fields receive, in the order of condivisi: recorded as the value the
    // program left there, against which the write-back tells the certifier's changes.
    std::array<std::optional<QVariant>, std::size(condivisi)> consegnati;
    constexpr std::size_t kTipoEdificio = [] {
        std::size_t i = 0;
        while (std::string_view(condivisi[i].certificato) != "DatiTpEdif") ++i;
        return i;
    }();
    for (std::size_t i = 0; i < std::size(condivisi); ++i) {
        const Condiviso& s = condivisi[i];
        const QString campoC = QString::fromLatin1(s.certificato), campoE = QString::fromLatin1(s.edificio);
        // A zone's thousandths as the building program's documents take them: typed, or, when
        // none is typed, the calculation's share (the only zone the whole plant).
        QVariant e = r[campoE];
        if (campoC == QLatin1String("DatiMill") && !edificio && e.isNull()) {
            const auto k = c.millesimi.find(id);
            const std::optional<double> m = k != c.millesimi.end() ? k->second.valore : c.calcolato->Millesimi(id).valore;
            e = m ? QVariant(*m) : QVariant();
        }
        const QVariant b = s.tipo == db::vbSingle ? ImpMisura(c, campoC, e) : e;
        const QString chiaveCondivisa = ChiaveZona(id, campoE);
        condivisiNuovi.insert(chiaveCondivisa, b);
        if (s.regola == 2 && c.databaseNuovo) continue;  // taken with the stored certificate data below
        if (nuova) {
            campi.CampoSql(campoC, b, s.tipo);
            consegnati[i] = b;
            continue;
        }
        // The certifier's change stands while the building job kept the value last agreed.
        const auto accordato = c.condivisi.constFind(chiaveCondivisa);
        if (accordato != c.condivisi.constEnd() && StessoValore(b, *accordato) &&
            CambiatoDalCertificatore(c.condivisi, id, campoC, campoE, ora[campoC]))
            continue;
        const bool scrivi = s.regola == 2 || (s.regola == 0 && Numero(b).value_or(0) > 0) || (s.regola == 1 && !ImpTestoVuoto(b));
        if (scrivi) {
            campi.CampoSql(campoC, b, s.tipo);
            consegnati[i] = b;
        }
    }
    if (c.databaseNuovo) {
        const std::optional<RigaDati> memorizzati =
            LeggiRigaDati(c.edificio, db::Istruzione(QStringLiteral("SELECT * FROM Rendimenti WHERE ID_ZONA=?"), {chiave}), errore);
        if (!errore.isEmpty()) return errore;
        if (memorizzati) {
            ImpDatiMemorizzati(campi, *memorizzati);
            consegnati[kTipoEdificio] = (*memorizzati)[QStringLiteral("DatiTpEdif")];
        }
        // The building type the building program keeps today goes before the one stored with
        // the old certificate data.
        const QVariant tipo = r[QStringLiteral("NL_CR_TipoEd")];
        if (!ImpTestoVuoto(tipo)) {
            campi.CampoSql(QStringLiteral("DatiTpEdif"), tipo, db::vbString);
            consegnati[kTipoEdificio] = tipo;
        }
    }
    for (std::size_t i = 0; i < std::size(condivisi); ++i) {
        const Condiviso& s = condivisi[i];
        const QString campoC = QString::fromLatin1(s.certificato), chiaveC = ChiaveCertificato(id, campoC);
        if (consegnati[i]) {
            condivisiNuovi.insert(chiaveC, *consegnati[i]);
            continue;
        }
        // Not written: the value left there before stays the one the certifier's changes are
        // told against (for a database that recorded none, the value last agreed, else what
        // the row holds).
        if (const auto k = c.condivisi.constFind(chiaveC); k != c.condivisi.constEnd()) condivisiNuovi.insert(chiaveC, *k);
        else if (const auto z = c.condivisi.constFind(ChiaveZona(id, QString::fromLatin1(s.edificio))); z != c.condivisi.constEnd())
            condivisiNuovi.insert(chiaveC, *z);
        else condivisiNuovi.insert(chiaveC, ora[campoC]);
    }
    ImpDatiCertificatoLavoro(campi, c, id, r, ora, condivisiNuovi);

    const bool perZona = c.dati.RiscCentrL.value_or(0) != 0;
    const GeneratoriCertificato generatori =
        LeggiGeneratori(id, perZona, c.edificio, c.certificazione, *c.calcolato, &c.righeGeneratori);
    AggiungiGeneratori(campi, generatori, nuova);
    // A power the job holds that no generator has is no power: named, and not left to the
    // previous import's value.
    if (const std::optional<double>& p = generatori.riscaldamento.potenzaKw; p && !(*p > 0))
        ImpCampoRifiutato(campi, c, QStringLiteral("RisPotNom"), QStringLiteral("potenza nominale non positiva, non ammessa"));
    if (const std::optional<double>& p = generatori.acqua.potenzaKw; p)
        if (const QString motivo = MotivoValore(QStringLiteral("AcsPotNom"), *p); !motivo.isEmpty())
            ImpCampoRifiutato(campi, c, QStringLiteral("AcsPotNom"), motivo);
    ImpAvvisiCombustibili(c, generatori, id, perZona);
    ImpEnergia(campi, c, id, generatori.codiceImpianto);

    // The limit of the heating index at the 2010 stage, by the routine of the building program's
    // documents; missing when the shape factor or the degree days are not known. The building's
    // is kept as its one-decimal text gives it (the value its certificate prints and its class
    // scale is drawn on), a zone's unrounded.
    const std::optional<double> gradiGiorno =
        c.dati.GradiGiornoL ? std::optional<double>(*c.dati.GradiGiornoL) : std::nullopt;
    std::optional<double> limite =
        LimiteEPNazionale(Numero(superficie), Numero(volume), gradiGiorno, 2, CategoriaVolume(ImpTesto(categoria)));
    if (limite && edificio) limite = LimiteEdificioCertificato(*limite);
    campi.CampoSql(QStringLiteral("EpiLim"), limite ? QVariant(*limite) : QVariant(), db::vbSingle);
    if (!c.errore.isEmpty()) return c.errore;

    // The method of the calculation: the row's own, else the building's. A certificate row that
    // has none yet gets it; one the certifier typed keeps it.
    QVariant metodo = r[QStringLiteral("Metodologia_Uni")];
    if (!edificio && ImpTestoVuoto(metodo)) metodo = c.metodologiaEdificio;
    if (!nuova && ImpTestoVuoto(ora[QStringLiteral("Metodologia_Uni")]) && !ImpTestoVuoto(metodo))
        campi.CampoSql(QStringLiteral("Metodologia_Uni"), metodo, db::vbString);
    if (nuova) {
        campi.CampoSql(QStringLiteral("Metodologia_Uni"), metodo, db::vbString);
        campi.CampoSql(QStringLiteral("IdZona"), chiave, db::vbLong);
        const QString e = db::EseguiComandoCoperto(c.certificazione, campi.SqlInserimento(c.certificazione, QStringLiteral("Certificato")), 1);
        return e.isEmpty() ? e : QStringLiteral("Errore inserimento Certificato") + (edificio ? QStringLiteral(" 0") : QString()) + kACapo + e;
    }
    db::Istruzione agg = campi.SqlAggiornamento(c.certificazione, QStringLiteral("Certificato"));
    agg.Aggiungi(QStringLiteral(" WHERE IdZona=?"), {chiave});
    const QString e = db::EseguiComandoCoperto(c.certificazione, agg, 1);
    return e.isEmpty() ? e : QStringLiteral("Errore modifica Certificato") + kACapo + e;
}

// A row's failure as the user reads it: the description the row gave ("Errore modifica
// Certificato" and the engine's text on the next line), a write into the certification
// database; else a reading of the building job.
template <typename Fallito, typename FalloArchivio>
QString ImpSpiega(const QString& errore, const Fallito& fallito, const FalloArchivio& falloArchivio) {
    const qsizetype a = errore.indexOf(kACapo);
    if (a > 0 && errore.startsWith(QLatin1String("Errore "))) return falloArchivio(errore.left(a), errore.mid(a + kACapo.size()));
    return fallito(QStringLiteral("Errore lettura dati del lavoro"), errore);
}

QString ImpTestoDichiarazione(const QString& cartellaArchivi) {
    QFile f(files::AggiungiBarra(cartellaArchivi) + QStringLiteral("Rpt470/DichIndip.rpt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

double LimiteEdificioCertificato(double limite) { return ArrotondaVia(limite, 1); }

QString PreparaTabelleCollegamento(db::Database& certificazione, const QString& cartellaMaster) {
    if (!certificazione.Tabella(QStringLiteral("Condivisi"))) {
        const QString e = db::EseguiComando(certificazione,
                                            QStringLiteral("CREATE TABLE Condivisi (Chiave TEXT(100) PRIMARY KEY COLLATE BINARY, Valore LONGTEXT)"), 0);
        if (!e.isEmpty()) return e;
    }
    // A database that lacks the fuel table (made from an older master) gets it.
    if (certificazione.Tabella(QStringLiteral("Combustibili"))) return {};
    return AggiornaCombustibili(certificazione, cartellaMaster);
}

ImportazioneBv410::ImportazioneBv410(QString cartellaArchivi, QString cartellaMaster)
    : m_cartellaArchivi(std::move(cartellaArchivi)), m_cartellaMaster(std::move(cartellaMaster)) {}

QString ImportazioneBv410::Importa(db::Database& certificazione, const QString& cartellaLavoro, bool nuovo) {
    m_avvisi.clear();
    const QString percorso = PercorsoBv410(cartellaLavoro);
    db::Database edificio;
    // A building job that cannot be read, is damaged or is not there is said and not imported:
    // the job opens with what the previous import left.
    if (const EsitoEdificio aperto = ApriDatabaseEdificio(edificio, percorso, true); !aperto.aperto) {
        ui::Messaggio(aperto.messaggio + kACapo +
                          (nuovo ? QStringLiteral("La certificazione si apre senza i dati del lavoro.")
                                 : QStringLiteral("La certificazione si apre con i dati dell'ultima importazione riuscita.")),
                      QLatin1Char('x'));
        return {};
    }
    // The engine's reason in Italian, with the file at fault and what to do: a failure reading the
    // building job sends the user there, one of the certification database names that.
    auto fallito = [&percorso](const QString& descrizione, const QString& errore) {
        return descrizione + kACapo + SpiegaErroreArchivio(errore) + kACapo +
               QStringLiteral("Importazione annullata: nulla è stato cambiato. Controllare il lavoro (") + percorso +
               QStringLiteral(") nel programma principale e avviare di nuovo la certificazione.");
    };
    auto falloArchivio = [&certificazione](const QString& descrizione, const QString& errore) {
        return descrizione + kACapo + certificazione.Percorso() + kACapo + SpiegaArchivioCertificazione(errore) + kACapo +
               QStringLiteral("Importazione annullata: nulla è stato cambiato.");
    };

    db::Transazione t(certificazione);
    if (!t.Attiva()) return falloArchivio(QStringLiteral("Errore copiatura lavoro"), t.Errore());
    db::LetturaUnica lettura(edificio);
    // The computed job, read once for every row.
    const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(edificio);
    std::map<long, risultati::MillesimiRiscaldamento> millesimi = calcolato.TuttiMillesimi();
    if (QString e = PreparaTabelleCollegamento(certificazione, m_cartellaMaster); !e.isEmpty())
        return falloArchivio(QStringLiteral("Errore copiatura lavoro"), e);
    QString errore;
    const CondivisiSalvati salvati = LeggiCondivisiSalvati(certificazione, errore);
    const QHash<QString, QVariant>& condivisi = salvati.valori;
    if (!errore.isEmpty()) return falloArchivio(QStringLiteral("Errore copiatura lavoro"), errore);
    QHash<QString, QVariant> condivisiNuovi;
    condivisiNuovi.reserve(condivisi.size());  // as many as the last import agreed, as a rule

    // General data.
    const std::optional<RigaDati> generali = LeggiRigaDati(
        edificio,
        QStringLiteral("SELECT Calcoli.EDIFICIO_DESCR,Calcoli.INDIRIZZO,Calcoli.Studio,Calcoli.IndStudio,Dati_Comune.Comune,Calcoli.Norma,"
                       "Calcoli.EnergiaAmm,Calcoli.TrasmitAmm,Calcoli.RENDIMENTI_PER,Calcoli.TEMP_OUT_ADOTTATA,Dati_Comune.Zona_Climatica,"
                       "Dati_Comune.Gradi_Giorno,Dati_Edificio.SUPERF_EST_LORDA,Dati_Edificio.VOLUME_LORDO,Calcoli.AbilMill "
                       "FROM Calcoli,Dati_Comune,Dati_Edificio"),
        errore);
    if (!errore.isEmpty()) return fallito(QStringLiteral("Errore copiatura lavoro"), errore);
    QVariant abilMill;
    QStringList avvisiLavoro;  // the notices of the job's general data
    if (generali) {
        const RigaDati& g = *generali;
        DatiLavoro d;
        d.EdifL = ImpTesto(g[QStringLiteral("EDIFICIO_DESCR")]);
        d.IndirL = ImpTesto(g[QStringLiteral("INDIRIZZO")]);
        d.StudioL = ImpTesto(g[QStringLiteral("Studio")]);
        d.StudIndL = ImpTesto(g[QStringLiteral("IndStudio")]);
        d.ComuneL = ImpTesto(g[QStringLiteral("Comune")]);
        d.NormaL = ImpIntero(g[QStringLiteral("Norma")]);
        d.EnergiaAmm = ImpIntero(g[QStringLiteral("EnergiaAmm")]);
        d.TrasmitAmm = ImpIntero(g[QStringLiteral("TrasmitAmm")]);
        // The plant division as the building program decides it (a Null switch is one plant
        // for the building), so that both programs share the heating the same way.
        d.RiscCentrL = calcolato.ImpiantoPerZona() ? 1 : 0;
        d.TempOutAdottL = Numero(g[QStringLiteral("TEMP_OUT_ADOTTATA")]);
        d.ZonaClimaL = ImpTesto(g[QStringLiteral("Zona_Climatica")]);
        d.GradiGiornoL = ImpIntero(g[QStringLiteral("Gradi_Giorno")]);
        // Degree days no Italian municipality has are none: named, and no limit is taken from them.
        if (const QString m = MotivoCampo(QStringLiteral("GradiGiornoL"), g[QStringLiteral("Gradi_Giorno")]); !m.isEmpty()) {
            avvisiLavoro << QStringLiteral("Lavoro, GradiGiornoL: ") + m;
            d.GradiGiornoL.reset();
        }
        d.SupDispLordaL = Numero(g[QStringLiteral("SUPERF_EST_LORDA")]);
        d.VolumeLordoL = Numero(g[QStringLiteral("VOLUME_LORDO")]);
        d.NomeFile = m_dati.NomeFile;
        m_dati = d;
        abilMill = g[QStringLiteral("AbilMill")];
        // Thousandths the building program takes as typed (a zone of the building's plant whose
        // Rendimenti.DatiMill it holds: the Emilia-Romagna page types them without the switch)
        // are the certificate's too: never its own computed share in their place.
        if (!calcolato.ImpiantoPerZona())
            for (const auto& [id, m] : millesimi)
                if (m.origine == risultati::OrigineMillesimi::Digitati) {
                    abilMill = 1;
                    break;
                }
    }
    db::EsitoLettura esitoZone;
    m_dati.NZone = static_cast<int>(db::LeggiNumero(edificio, QStringLiteral("SELECT COUNT(*) FROM Zone"), &esitoZone));
    if (esitoZone.stato == db::LetturaFallita) return fallito(QStringLiteral("Errore copiatura lavoro"), esitoZone.errore);

    // The job row.
    {
        auto intero = [](const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); };
        db::CostruttoreSql campi;
        const QVariant abilOra = db::LeggiValore(certificazione, QStringLiteral("SELECT AbilMill FROM Lavoro"));
        if (generali) {
            const DatiLavoro& d = m_dati;
            campi.CampoSql(QStringLiteral("EdifL"), d.EdifL, db::vbString, true);
            campi.CampoSql(QStringLiteral("IndirL"), d.IndirL, db::vbString);
            campi.CampoSql(QStringLiteral("StudioL"), (*generali)[QStringLiteral("Studio")], db::vbString);
            campi.CampoSql(QStringLiteral("StudIndL"), (*generali)[QStringLiteral("IndStudio")], db::vbString);
            campi.CampoSql(QStringLiteral("ComuneL"), (*generali)[QStringLiteral("Comune")], db::vbString);
            campi.CampoSql(QStringLiteral("NormaL"), intero(d.NormaL), db::vbInteger);
            // The two stages go each to the other's field, as the job page reads them.
            campi.CampoSql(QStringLiteral("EnergiaAmmL"), intero(d.TrasmitAmm), db::vbInteger);
            campi.CampoSql(QStringLiteral("TrasmitAmmL"), intero(d.EnergiaAmm), db::vbInteger);
            campi.CampoSql(QStringLiteral("RiscCentrL"), intero(d.RiscCentrL), db::vbInteger);
            campi.CampoSql(QStringLiteral("TempOutAdottL"), ImpValore(d.TempOutAdottL), db::vbSingle);
            campi.CampoSql(QStringLiteral("ZonaClimaL"), d.ZonaClimaL, db::vbString);
            campi.CampoSql(QStringLiteral("GradiGiornoL"), intero(d.GradiGiornoL), db::vbInteger);
            campi.CampoSql(QStringLiteral("SupDispLordaL"), ImpValore(d.SupDispLordaL), db::vbSingle);
            campi.CampoSql(QStringLiteral("VolumeLordoL"), ImpValore(d.VolumeLordoL), db::vbSingle);
            condivisiNuovi.insert(ChiaveAbilMill(), abilMill);
            if (!ImpTieniCertificatore({edificio, certificazione, m_dati, condivisi, false, {}, {}, {}}, ChiaveAbilMill(), abilMill, abilOra))
                campi.CampoSql(QStringLiteral("AbilMill"), abilMill, db::vbInteger);
        }
        if (nuovo) {
            campi.CampoSql(QStringLiteral("TipoDoc"), 2, db::vbInteger, campi.Conta() == 0);
            const QString dichiarazione = ImpTestoDichiarazione(m_cartellaArchivi);
            campi.CampoSql(QStringLiteral("CertDich"), dichiarazione.isEmpty() ? QVariant() : QVariant(dichiarazione), db::vbString);
        }
        if (campi.Conta() > 0) {
            const QString e = db::EseguiComando(certificazione, campi.SqlAggiornamento(certificazione, QStringLiteral("Lavoro")), 1);
            if (!e.isEmpty()) return falloArchivio(QStringLiteral("Errore copiatura lavoro"), e);
        }
    }

    // The professionals of the shared roles.
    const QStringList campiProf = CampiProfessionisti(certificazione, edificio);
    QStringList elenco, marcatori;
    for (const QString& c : campiProf) {
        elenco.append(certificazione.NomeCampoSql(QStringLiteral("RT_Profess"), c));
        marcatori.append(QStringLiteral("?"));
    }
    for (const QString& ruolo : RuoliCondivisi()) {
        const QString firmaE = FirmaProfessionisti(edificio, ruolo, campiProf, errore);
        if (!errore.isEmpty()) return fallito(QStringLiteral("Errore copiatura ") + ruolo, errore);
        const QString firmaC = FirmaProfessionisti(certificazione, ruolo, campiProf, errore);
        if (!errore.isEmpty()) return falloArchivio(QStringLiteral("Errore copiatura ") + ruolo, errore);
        condivisiNuovi.insert(ChiaveProfessionisti(ruolo), firmaE);
        const auto it = condivisi.constFind(ChiaveProfessionisti(ruolo));
        if (it != condivisi.constEnd() && it->toString() == firmaE && firmaC != it->toString()) continue;
        if (firmaC == firmaE) continue;
        QString e = db::EseguiComando(certificazione, db::Istruzione(QStringLiteral("DELETE FROM RT_Profess WHERE TipoProf=?"), {ruolo}), 0);
        if (!e.isEmpty()) return falloArchivio(QStringLiteral("Errore cancellazione ") + ruolo, e);
        const std::vector<RigaDati> righe =
            LeggiRigheDati(edificio, db::Istruzione(QStringLiteral("SELECT * FROM RT_Profess WHERE TipoProf=?"), {ruolo}), errore);
        if (!errore.isEmpty()) return fallito(QStringLiteral("Errore copiatura ") + ruolo, errore);
        const QString inserimento = QStringLiteral("INSERT INTO RT_Profess (") + elenco.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                                    marcatori.join(QLatin1Char(',')) + QLatin1Char(')');
        for (const RigaDati& r : righe) {
            QVariantList valori;
            for (const QString& c : campiProf) valori.append(r[c]);
            e = db::EseguiComando(certificazione, db::Istruzione(inserimento, valori), 1);
            if (!e.isEmpty()) return falloArchivio(QStringLiteral("Errore copiatura ") + ruolo, e);
        }
    }

    // The builder.
    if (QString e = ImpCostruttore(edificio, certificazione, condivisi, condivisiNuovi); !e.isEmpty())
        return falloArchivio(QStringLiteral("Errore copiatura costruttore"), e);

    ContestoRiga contesto{edificio, certificazione, m_dati, condivisi, nuovo, {}, {}, avvisiLavoro};
    contesto.calcolato = &calcolato;
    contesto.millesimi = std::move(millesimi);
    contesto.dataCertificato = LeggiEdificioAttestatoEmRom(edificio).dataCertificato;
    if (edificio.Campo(QStringLiteral("Calcoli"), QStringLiteral("NormaL")))
        contesto.regolaRegionale = ImpIntero(db::LeggiValore(edificio, QStringLiteral("SELECT NormaL FROM Calcoli")));
    for (const RigaDati& r : LeggiRigheDati(certificazione,
                                            QStringLiteral("SELECT IdZona,DatiMill,DatiAnnoC,PrestEnRagg,DatiTpEdif,Metodologia_Uni,"
                                                           "DatiDataC,TipoInterv,Foglio,Mappale,Subalterno FROM Certificato"),
                                            errore)) {
        const std::optional<double> id = Numero(r[QStringLiteral("IdZona")]);
        if (id) contesto.certificati.insert(static_cast<qlonglong>(*id), r);
    }
    if (!errore.isEmpty()) return falloArchivio(QStringLiteral("Errore inserimento Certificato 0"), errore);

    // The certificate data of the plant rows, those the job's table has (a field it lacks reads
    // as Null).
    QString colonneCertificato;
    for (const char* campo : {"DL192Appl", "NL_Appl", "NL_RT_Catasto", "DatiDataC"})
        if (const QString nome = QString::fromLatin1(campo); edificio.Campo(QStringLiteral("Rendimenti"), nome))
            colonneCertificato += QStringLiteral(",Rendimenti.") + nome;

    // The building row.
    const std::optional<RigaDati> rigaEdificio =
        LeggiRigaDati(edificio,
                      QStringLiteral("SELECT Dati_Edificio.*") + kColonneRendimenti + colonneCertificato +
                          QStringLiteral(" FROM Dati_Edificio,Rendimenti WHERE Rendimenti.ID_ZONA=0"),
                      errore);
    if (!errore.isEmpty()) return fallito(QStringLiteral("Errore inserimento Certificato 0"), errore);
    if (rigaEdificio) {
        contesto.metodologiaEdificio = (*rigaEdificio)[QStringLiteral("Metodologia_Uni")];
        if (QString e = ImpRiga(contesto, 0, *rigaEdificio, condivisiNuovi); !e.isEmpty()) return ImpSpiega(e, fallito, falloArchivio);
    }

    // Rows of zones the building job no longer has, with their recommendations.
    QVariantList zone;
    {
        const QList<QVariantList> ids = db::LeggiRighe(QStringLiteral("SELECT ID_ZONA FROM Zone"), edificio);
        if (!ids.isEmpty()) zone = ids[0];
    }
    for (const char* tabella : {"Certificato", "CertRaccom"}) {
        db::Istruzione canc(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabella) + QStringLiteral(" WHERE IdZona<>0"));
        if (!zone.isEmpty()) canc.Aggiungi(QStringLiteral(" AND IdZona NOT IN ")).AggiungiElenco(zone);
        if (QString e = db::EseguiComando(certificazione, canc, 0); !e.isEmpty())
            return falloArchivio(QStringLiteral("Errore cancellazione ") + QString::fromLatin1(tabella), e);
    }

    // The zones with their plant row: the fields of Zone a certificate row takes (those the
    // job's table has: a field it lacks reads as Null) and the five of Rendimenti.
    QStringList colonneZone;
    for (const char* campo : {"ID_ZONA", "NR_ZONA", "DESCRIZIONE", "CATEG_DPR412", "SUPERF_PIANTA_NETTA", "SUP_EST_LORDA_PR", "VOLUME_LORDO"})
        if (const QString nome = QString::fromLatin1(campo); edificio.Campo(QStringLiteral("Zone"), nome))
            colonneZone << QStringLiteral("Zone.") + nome;
    const std::vector<RigaDati> righeZone = LeggiRigheDati(
        edificio,
        QStringLiteral("SELECT ") + colonneZone.join(QLatin1Char(',')) + kColonneRendimenti + colonneCertificato +
            QStringLiteral(" FROM Zone INNER JOIN Rendimenti ON Zone.ID_ZONA=Rendimenti.ID_ZONA ORDER BY Zone.ID_ZONA"),
        errore);
    if (!errore.isEmpty()) return fallito(QStringLiteral("Errore inserimento Certificato"), errore);
    for (const RigaDati& r : righeZone) {
        const std::optional<double> id = Numero(r[QStringLiteral("ID_ZONA")]);
        if (!id || *id == 0) continue;
        if (QString e = ImpRiga(contesto, static_cast<long>(*id), r, condivisiNuovi); !e.isEmpty())
            return ImpSpiega(e, fallito, falloArchivio);
    }

    // What the two databases now agree on.
    if (QString e = AggiornaCondivisi(certificazione, salvati, condivisiNuovi); !e.isEmpty())
        return falloArchivio(QStringLiteral("Errore copiatura lavoro"), e);
    ImpControllaCertificazione(certificazione, contesto.avvisi);
    if (QString e = t.Conferma(); !e.isEmpty()) return falloArchivio(QStringLiteral("Errore copiatura lavoro"), e);
    m_avvisi = contesto.avvisi;
    if (!m_avvisi.isEmpty())
        ui::Messaggio(QStringLiteral("Avvisi dell'importazione dei dati del lavoro:") + kACapo + m_avvisi.join(kACapo), QLatin1Char('!'));
    return {};
}

} // namespace bv::certificazione
