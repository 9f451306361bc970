/*
 * Computes the monthly distribution losses of a system's pipes and stores them in the zone's
 * monthly result rows; it also reads, writes, inserts, copies and deletes the TubiDist rows those
 * losses come from. CaricaTubi turns the column-major result of a query into Tubo values.
 * CalcolaPerdite checks each pipe with ControllaTubo, takes θa per month from TempAmbienteTubo and
 * the transmittance from TrasmLineicaTubo, reads the days from Ris_Zone_CCR and sums the months.
 * Ricalcola wraps an optional pipe write, that computation and the twelve UPDATEs in one
 * transaction. A value the database lacks travels as an empty optional up to a Null month, never
 * as 0.
 */
#include "site/distribuzione/modQDist.h"

#include "metodo/Costanti.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/num/Numeri.h"

#include <QPair>

#include <cmath>

namespace bv::qdist {

namespace {

// Column names of Dati_Climatici, indexed by month minus 1. September is bracketed so the SQL
// parser does not read it as the keyword SET.
const char* const kColonneMesi[12] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU",
                                      "LUG", "AGO", "[SET]", "OTT", "NOV", "DIC"};

// Hot water runs every day of the month: 365.25 / 12.
constexpr double kGiorniAcs = 30.44;

// The columns of a pipe after its key, system and zone, in the order of Valori().
const char* const kCampiTubo =
    "NR_TUBO, Descrizione, Tipologia, d, Lungh, TempW, Ubicazione, LambdaG, z, E, FattRid, MontanteVert, "
    "Strato2, Strato3, Strato1Spess, Strato1Lambda, Strato2Spess, Strato2Lambda, Strato3Spess, Strato3Lambda, "
    "LunghEq, NumPompe, NumValvole, NumFlange, Btrx";

// The order must match kCampiTubo one to one, 25 values in all: ScriviTubo and InserisciTubo bind
// these values to the placeholders built from that list.
QVariantList Valori(const Tubo& t) {
    return {t.NR_TUBO, t.Descrizione, t.Tipologia, t.d, t.Lungh, t.TempW, t.Ubicazione, t.LambdaG, t.z, t.E,
            t.FattRid, t.MontanteVert, t.Strato2, t.Strato3, t.Spess[0], t.Lambda[0], t.Spess[1], t.Lambda[1],
            t.Spess[2], t.Lambda[2], t.LunghEq, t.NumPompe, t.NumValvole, t.NumFlange, t.Btrx};
}

// Null reads as 0, so a missing measure reaches ControllaTubo as 0 and fails its checks wherever
// the value must be above 0.
double Num(const QVariant& v) { return v.isNull() ? 0.0 : db::ValoreReale(v); }

// righe is column-major, righe[column][row]. A column not found by exact name is sought
// case-insensitively; a name found in neither way yields a null QVariant, so the field gets 0,
// false or an empty text.
Tubo DaRiga(const QList<QVariantList>& righe, const QStringList& nomi, int r) {
    auto v = [&](const char* campo) {
        int i = nomi.indexOf(QString::fromLatin1(campo), 0);
        for (int k = 0; i < 0 && k < nomi.size(); ++k)
            if (nomi[k].compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) i = k;
        return i < 0 ? QVariant() : righe[i][r];
    };
    Tubo t;
    t.ID_TUBO = v("ID_TUBO").toInt();
    t.NR_TUBO = v("NR_TUBO").toInt();
    t.ID_ZONA = v("ID_ZONA").toInt();
    t.Servizio = v("Servizio").toInt();
    t.Descrizione = v("Descrizione").toString();
    t.Tipologia = v("Tipologia").toInt();
    t.d = Num(v("d"));
    t.Lungh = Num(v("Lungh"));
    t.TempW = Num(v("TempW"));
    t.Ubicazione = v("Ubicazione").toInt();
    t.LambdaG = Num(v("LambdaG"));
    t.z = Num(v("z"));
    t.E = Num(v("E"));
    t.FattRid = Num(v("FattRid"));
    // Flags are stored as numbers: any nonzero value counts as ticked.
    t.MontanteVert = v("MontanteVert").toInt() != 0;
    t.Strato2 = v("Strato2").toInt() != 0;
    t.Strato3 = v("Strato3").toInt() != 0;
    // Spess[k] and Lambda[k] hold layer k+1, the indexing that StratiIsolanti and ControllaTubo
    // use.
    t.Spess = {Num(v("Strato1Spess")), Num(v("Strato2Spess")), Num(v("Strato3Spess"))};
    t.Lambda = {Num(v("Strato1Lambda")), Num(v("Strato2Lambda")), Num(v("Strato3Lambda"))};
    t.LunghEq = Num(v("LunghEq"));
    t.NumPompe = v("NumPompe").toInt();
    t.NumValvole = v("NumValvole").toInt();
    t.NumFlange = v("NumFlange").toInt();
    t.Btrx = Num(v("Btrx"));
    return t;
}

// This is the SELECT list of every pipe query and the list of names DaRiga looks up, so a column
// added here must also be assigned there.
const char* const kColonneLette =
    "ID_TUBO, NR_TUBO, ID_ZONA, Servizio, Descrizione, Tipologia, d, Lungh, TempW, Ubicazione, LambdaG, z, E, "
    "FattRid, MontanteVert, Strato2, Strato3, Strato1Spess, Strato1Lambda, Strato2Spess, Strato2Lambda, "
    "Strato3Spess, Strato3Lambda, LunghEq, NumPompe, NumValvole, NumFlange, Btrx";

QList<Tubo> Leggi(db::Database& lavoro, const db::Istruzione& sql) {
    // Splitting on ", " gives the names in SELECT order, which is also the order of the columns in
    // righe.
    const QStringList nomi = QString::fromLatin1(kColonneLette).split(QStringLiteral(", "));
    QList<Tubo> tubi;
    const auto righe = db::LeggiRighe(sql, lavoro);
    // No column means no row, so the result is an empty list.
    if (righe.isEmpty()) return tubi;
    // The row count is the length of the first column.
    for (int r = 0; r < righe[0].size(); ++r) tubi.append(DaRiga(righe, nomi, r));
    return tubi;
}

// The thermal resistance of the layers, or nothing when a guard fails.
std::optional<double> ResistenzaStrati(const QList<double>& D, const QList<double>& lambda) {
    // Needs the bare diameter, at least one outer diameter, and a conductivity for each layer;
    // every diameter must be above 0 for the logarithm. Example: D {0.02, 0.04} with lambda {0.04}
    // gives ln 2 / 0.08 ≈ 8.66 mK/W.
    if (D.size() < 2 || lambda.size() < D.size() - 1) return std::nullopt;
    for (double x : D)
        if (!(x > 0)) return std::nullopt;
    double r = 0;
    for (int k = 1; k < D.size(); ++k) {
        // Checked per layer, so entries of lambda beyond D.size() - 1 are ignored.
        if (!(lambda[k - 1] > 0)) return std::nullopt;
        r += std::log(D[k] / D[k - 1]) / (2 * lambda[k - 1]);
    }
    return r;
}

} // namespace

// An unknown code, such as a value typed straight into the table, gets an empty text.
QString NomeTipologia(int tipologia) {
    switch (tipologia) {
    case NonIsolata: return QStringLiteral("Tubazioni non isolate correnti in aria");
    case Isolata: return QStringLiteral("Tubazioni isolate correnti in aria");
    case IncassataSingola: return QStringLiteral("Tubazione singola incassata nella muratura");
    case IncassataCoppia: return QStringLiteral("Tubazioni in coppia incassate nella muratura");
    case InterrataSingola: return QStringLiteral("Tubazioni singole interrate");
    case InterrataCoppia: return QStringLiteral("Tubazioni in coppia interrate");
    case Dpr412: return QStringLiteral("Tubazioni isolate secondo all. B DPR 412/93");
    default: return {};
    }
}

QString NomeUbicazione(int ubicazione) {
    switch (ubicazione) {
    case Interno: return QStringLiteral("Tubazioni affacciate all'interno");
    case Esterno: return QStringLiteral("Tubazioni affacciate all'esterno");
    case NonRiscaldato: return QStringLiteral("Tubazioni affacciate su locali non riscaldati");
    case CentraleTermica: return QStringLiteral("Tubazioni in centrale termica");
    case Interrato: return QStringLiteral("Tubazioni interrate");
    default: return {};
    }
}

// Any code other than Acs, including an unknown one, reads as heating.
QString NomeServizio(int servizio) {
    return servizio == Acs ? QStringLiteral("ACS") : QStringLiteral("Riscaldamento");
}

// Outdoors the value does not depend on the temperatures: D 0.02 gives 16.5 π 0.02 ≈ 1.04 W/mK.
// Indoors, D 0.02 with θw - θa of 40 gives 3.24 π 0.02 × 40^0.3 ≈ 0.204 × 3.02 ≈ 0.62 W/mK.
double TrasmTuboNudo(bool esterno, double D, double tw, double ta) {
    if (esterno) return 16.5 * PiGreco() * D;
    const double dt = tw - ta;
    // When the water is colder than the air no loss is counted, and pow never sees a negative
    // base.
    if (dt < 0) return 0;
    return 3.24 * PiGreco() * D * std::pow(dt, 0.3);
}

double TrasmTuboIsolato(const QList<double>& D, const QList<double>& lambda, double h) {
    const auto r = ResistenzaStrati(D, lambda);
    // The result is π over the layers' resistance plus the outer film 1/(h Dn). Example: R 8.66, h
    // 4 and Dn 0.04 give 8.66 + 6.25 = 14.91, so U ≈ 0.211 W/mK. A failed guard or h of 0 gives 0
    // instead of a division by zero.
    if (!r || h == 0) return 0;
    const double den = *r + 1 / (h * D.last());
    return den == 0 ? 0 : PiGreco() / den;
}

double TrasmTuboIncassato(const QList<double>& D, const QList<double>& lambda, double lambdaG, double z, double E) {
    const auto r = ResistenzaStrati(D, lambda);
    if (!r || !(lambdaG > 0) || !(z > 0)) return 0;
    // Adds ln(4z/Dn)/(2 λG), the term of the surrounding material down to depth z.
    double den = *r + std::log(4 * z / D.last()) / (2 * lambdaG);
    // Only a pair (E above 0) adds the mutual term ln√(1 + 4z²/E²)/(2 λG).
    if (E > 0) den += std::log(std::sqrt(1 + 4 * z * z / (E * E))) / (2 * lambdaG);
    return den == 0 ? 0 : PiGreco() / den;
}

double TrasmTuboDpr412(double d, double f) {
    // The comparisons are exact, so only the literals 0.3, 0.5 and 1 that TrasmLineicaTubo passes
    // match. d stays in mm here: d 20 with f 0.3 gives 0.225 + 0.1064 ≈ 0.331 W/mK.
    if (f == 0.3) return 0.225 + 0.00532 * d;
    if (f == 0.5) return 0.19 + 0.0034 * d;
    if (f == 1) return 0.143 + 0.0018 * d;
    return 0;
}

void StratiIsolanti(const Tubo& tubo, QList<double>& D, QList<double>& lambda) {
    D = {tubo.d / 1000};
    lambda.clear();
    // Layer 3 counts only when layer 2 is ticked; a ticked Strato3 on its own leaves one layer.
    const int strati = tubo.Strato2 ? (tubo.Strato3 ? 3 : 2) : 1;
    for (int k = 0; k < strati; ++k) {
        // Each layer widens the diameter by twice its thickness, converted from mm to m: d 22 with
        // a 20 mm layer gives D {0.022, 0.062}.
        D.append(D.last() + 2 * tubo.Spess[k] / 1000);
        lambda.append(tubo.Lambda[k]);
    }
}

double TrasmLineicaTubo(const Tubo& t, double ta) {
    QList<double> D, lambda;
    switch (t.Tipologia) {
    // Only this type uses ta; the result for every other type does not change with the month's
    // temperature.
    case NonIsolata: return TrasmTuboNudo(t.Ubicazione == Esterno, t.d / 1000, t.TempW, ta);
    case Isolata:
        StratiIsolanti(t, D, lambda);
        // The outer coefficient is 10 outdoors and 4 in any other location.
        return TrasmTuboIsolato(D, lambda, t.Ubicazione == Esterno ? 10 : 4);
    case IncassataSingola:
    case InterrataSingola:
        StratiIsolanti(t, D, lambda);
        // z and E come in mm and go in as m. Single pipes pass E 0, so the pair term is skipped.
        return TrasmTuboIncassato(D, lambda, t.LambdaG, t.z / 1000, 0);
    case IncassataCoppia:
    case InterrataCoppia:
        StratiIsolanti(t, D, lambda);
        return TrasmTuboIncassato(D, lambda, t.LambdaG, t.z / 1000, t.E / 1000);
    // Vertical risers take 0.5 wherever they are; otherwise the factor is 0.3 indoors and 1 in any
    // other location.
    case Dpr412: return TrasmTuboDpr412(t.d, t.MontanteVert ? 0.5 : (t.Ubicazione == Interno ? 0.3 : 1));
    default: return 0;
    }
}

// Reports only the first problem found, in the order diameter, layer conductivities, surrounding
// conductivity, depth. NonIsolata and Dpr412 need only the diameter.
QString ControllaTubo(const Tubo& t) {
    QString mancano;
    if (!(t.d > 0)) mancano = QStringLiteral("diametro nullo o mancante");
    // Relies on Isolata through InterrataCoppia being the contiguous codes 1 to 5; codes 2 to 5
    // also need λG and z.
    const bool strati = t.Tipologia >= Isolata && t.Tipologia <= InterrataCoppia;
    if (mancano.isEmpty() && strati) {
        const int n = t.Strato2 ? (t.Strato3 ? 3 : 2) : 1;
        for (int k = 0; k < n && mancano.isEmpty(); ++k)
            if (!(t.Lambda[k] > 0))
                mancano = QStringLiteral("conduttività dello strato isolante %1 nulla o mancante").arg(k + 1);
    }
    const bool incassata = t.Tipologia >= IncassataSingola && t.Tipologia <= InterrataCoppia;
    if (mancano.isEmpty() && incassata && !(t.LambdaG > 0))
        mancano = QStringLiteral("conduttività del materiale circostante nulla o mancante");
    if (mancano.isEmpty() && incassata && !(t.z > 0)) mancano = QStringLiteral("profondità nulla o mancante");
    if (mancano.isEmpty()) return {};
    // Example: pipe 2 "Mandata" without a diameter gives "Tubazione 2 (Mandata): diametro nullo o
    // mancante."
    return QStringLiteral("Tubazione %1 (%2): %3.").arg(t.NR_TUBO).arg(t.Descrizione, mancano);
}

// Fittings count only in the plant room. Example: 1 pump, 2 valves and 4 flanges give 0.3 + 1.2 +
// 0.4 = 1.9 m.
double LunghezzaSingolarita(const Tubo& t) {
    if (t.Ubicazione != CentraleTermica) return 0;
    return 0.3 * t.NumPompe + 0.6 * t.NumValvole + 0.1 * t.NumFlange;
}

double TrasmSingolarita(const Tubo& t) {
    if (LunghezzaSingolarita(t) <= 0) return 0;
    // Computed as a bare pipe, indoors, in air at a fixed 15 °C.
    return TrasmTuboNudo(false, t.d / 1000, t.TempW, 15);
}

namespace {

// Covers both a query with no row (an invalid value) and a Null field.
bool Nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The one value of the query, missing when it is Null or there is no row.
std::optional<double> ValoreNoto(db::Database& lavoro, const db::Istruzione& sql) {
    const QVariant v = db::LeggiValore(lavoro, sql);
    if (Nullo(v)) return std::nullopt;
    return db::ValoreReale(v);
}

} // namespace

std::optional<double> TempMediaAnnua(db::Database& lavoro) {
    // A Null month makes the sum Null: the mean is missing.
    return ValoreNoto(lavoro, db::Istruzione("SELECT (GEN+FEB+MAR+APR+MAG+GIU+LUG+AGO+[SET]+OTT+NOV+DIC)/12 FROM "
                                             "Dati_Climatici WHERE VARIABILE='Tmed'"));
}

// Two columns come back, righe[0] GIORNO and righe[1] TEMPERATURA, with one entry per month row.
std::optional<double> TempMediaStagione(db::Database& lavoro, int idZona) {
    const auto righe = db::LeggiRighe(
        db::Istruzione("SELECT GIORNO, TEMPERATURA FROM Ris_Zone_CCR WHERE ID_ZONA=? ORDER BY MESE", {idZona}), lavoro);
    // Fewer than two columns, or no row, means the zone's results are not there.
    if (righe.size() < 2 || righe[0].isEmpty()) return std::nullopt;
    double giorni = 0;
    double somma = 0;
    for (int r = 0; r < righe[0].size(); ++r) {
        if (Nullo(righe[0][r])) return std::nullopt; // the month was never computed
        const double g = db::ValoreReale(righe[0][r]);
        // A month without heating days weighs nothing, so its temperature may be Null.
        if (g == 0) continue;
        if (Nullo(righe[1][r])) return std::nullopt;
        giorni += g;
        somma += g * db::ValoreReale(righe[1][r]);
    }
    if (giorni == 0) return std::nullopt;
    // Day-weighted mean: 31 days at 5 °C and 28 days at 7 °C give (155 + 196) / 59 ≈ 5.95 °C.
    return somma / giorni;
}

std::optional<double> TempAmbienteTubo(db::Database& lavoro, int idZona, int ubicazione, int servizio, int mese,
                                       double btrx) {
    // Indoor and plant-room pipes have fixed temperatures for any month, month 0 included.
    switch (ubicazione) {
    case Interno: return 20;
    case CentraleTermica: return 15;
    case Esterno:
        // For month 0 or a month out of range no table is read, because the outdoor θa exists only
        // per month.
        if (mese < 1 || mese > 12) return std::nullopt;
        // Heating takes the zone's computed monthly temperature; hot water takes that month's
        // column of the climate table.
        if (servizio == Riscaldamento)
            return ValoreNoto(
                lavoro, db::Istruzione("SELECT TEMPERATURA FROM Ris_Zone_CCR WHERE ID_ZONA=? AND MESE=?", {idZona, mese}));
        return ValoreNoto(lavoro, db::Istruzione(QStringLiteral("SELECT ") + QLatin1String(kColonneMesi[mese - 1]) +
                                                 QStringLiteral(" FROM Dati_Climatici WHERE VARIABILE='Tmed'")));
    case NonRiscaldato: {
        // The adopted outside temperature follows the site's design temperature: without
        // that (a new job's adopted 0 is no temperature) it is missing.
        const auto ti = ValoreNoto(lavoro, db::Istruzione("SELECT TEMP_INT FROM Dati_Edificio"));
        // The condition on Temp_Out_Prog leaves no row when the design temperature is not entered,
        // so dt is missing then.
        const auto dt = ValoreNoto(
            lavoro, db::Istruzione("SELECT Dati_Edificio.TEMP_INT-Calcoli.TEMP_OUT_ADOTTATA FROM Calcoli, Dati_Edificio, "
                                   "Dati_Comune WHERE Dati_Comune.Temp_Out_Prog IS NOT NULL"));
        if (!ti || !dt) return std::nullopt;
        // Example: θi 20, θout -5 and Btrx 0.4 give 20 - 0.4 × 25 = 10 °C.
        return *ti - btrx * *dt;
    }
    // Hot water runs all year and takes the annual mean; heating takes the mean of its own season.
    case Interrato: return servizio == Acs ? TempMediaAnnua(lavoro) : TempMediaStagione(lavoro, idZona);
    default: return std::nullopt;
    }
}

// Gives texts only for the locations whose θa can be missing; Interno and CentraleTermica get an
// empty text.
QString TempAmbienteMancante(int ubicazione, int servizio) {
    const QString risultati = QStringLiteral("i risultati mensili della zona non sono calcolati: eseguire il calcolo della zona.");
    const QString clima = QStringLiteral("inserire le temperature medie mensili nella griglia \"Dati mensili\" dei "
                                         "Dati climatici (valori della norma UNI 10349 per la località di riferimento).");
    switch (ubicazione) {
    case Esterno:
        return QStringLiteral("Temperatura esterna del mese non disponibile: ") + (servizio == Acs ? clima : risultati);
    case NonRiscaldato:
        return QStringLiteral("Temperatura interna o temperatura esterna di progetto non disponibile: inserire la "
                              "temperatura esterna nei Dati climatici e la temperatura interna nei dati generali.");
    case Interrato:
        return QStringLiteral("Temperatura esterna media non disponibile: ") + (servizio == Acs ? clima : risultati);
    default: return {};
    }
}

// Ordered by number, with ID_TUBO breaking ties between equal numbers.
QList<Tubo> CaricaTubi(db::Database& lavoro, int servizio, int idZona) {
    return Leggi(lavoro, db::Istruzione(QStringLiteral("SELECT ") + QLatin1String(kColonneLette) +
                                            QStringLiteral(" FROM TubiDist WHERE Servizio=? AND ID_ZONA=? "
                                                           "ORDER BY NR_TUBO, ID_TUBO"),
                                        {servizio, idZona}));
}

// Only the first row is used; an unknown id gives nothing.
std::optional<Tubo> CaricaTubo(db::Database& lavoro, int idTubo) {
    const auto t = Leggi(lavoro, db::Istruzione(QStringLiteral("SELECT ") + QLatin1String(kColonneLette) +
                                                    QStringLiteral(" FROM TubiDist WHERE ID_TUBO=?"),
                                                {idTubo}));
    if (t.isEmpty()) return std::nullopt;
    return t.first();
}

ImpostazioniDistribuzione LeggiImpostazioniDistribuzione(db::Database& lavoro) {
    ImpostazioniDistribuzione d;
    const QList<QVariantList> righe =
        db::LeggiRighe(QStringLiteral("SELECT DistrRiscSempl, DistrAcsSempl, RENDIMENTI_PER FROM Calcoli"), lavoro, 1);
    // Column-major again: valore(i) is the first row of column i, or a null QVariant when Calcoli
    // has no row.
    auto valore = [&](int i) { return righe.size() > i && !righe.at(i).isEmpty() ? righe.at(i).at(0) : QVariant(); };
    // Only a stored value of exactly 1 selects the simplified method.
    d.RiscaldamentoSemplificato = db::NumeroNoto(valore(0)) == 1.0;
    d.AcsSemplificata = db::NumeroNoto(valore(1)) == 1.0;
    d.RendimentiPerZona = db::SiNoCampo(valore(2));
    return d;
}

int IDZonaDaNumero(db::Database& lavoro, int nrZona) {
    return static_cast<int>(db::LeggiNumero(lavoro, db::Istruzione("SELECT ID_ZONA FROM Zone WHERE NR_ZONA=?", {nrZona})));
}

QList<int> NumeriZone(db::Database& lavoro) {
    QList<int> numeri;
    const auto righe = db::LeggiRighe("SELECT NR_ZONA FROM Zone ORDER BY NR_ZONA ASC", lavoro);
    if (!righe.isEmpty())
        for (const auto& v : righe[0]) numeri.append(v.toInt());
    return numeri;
}

int ProssimoNumero(db::Database& lavoro, int servizio, int idZona) {
    // One above the highest number in that system and zone.
    return 1 + static_cast<int>(db::LeggiNumero(
                   lavoro, db::Istruzione("SELECT MAX(NR_TUBO) FROM TubiDist WHERE Servizio=? AND ID_ZONA=?",
                                          {servizio, idZona})));
}

QString ScriviTubo(db::Database& lavoro, const Tubo& t) {
    QString sql = QStringLiteral("UPDATE TubiDist SET ");
    const QStringList campi = QString::fromLatin1(kCampiTubo).split(QStringLiteral(", "));
    // Builds "NR_TUBO=?, Descrizione=?, …" so the placeholders follow Valori; the three key values
    // are appended after them for the WHERE.
    for (int i = 0; i < campi.size(); ++i) sql += (i ? QStringLiteral(", ") : QString()) + campi[i] + QStringLiteral("=?");
    // Because Servizio and ID_ZONA are in the WHERE, this write never moves a pipe to another
    // system or zone; with keys that disagree, no row is updated.
    sql += QStringLiteral(" WHERE ID_TUBO=? AND Servizio=? AND ID_ZONA=?");
    QVariantList v = Valori(t);
    v << t.ID_TUBO << t.Servizio << t.ID_ZONA;
    return db::EseguiComando(lavoro, db::Istruzione(sql, v), 1);
}

QString InserisciTubo(db::Database& lavoro, Tubo& t) {
    // 2 + 25 placeholders: Servizio and ID_ZONA, then one per kCampiTubo column.
    const QString sql = QStringLiteral("INSERT INTO TubiDist (Servizio, ID_ZONA, ") + QLatin1String(kCampiTubo) +
                        QStringLiteral(") VALUES (?, ?") + QStringLiteral(", ?").repeated(25) + QStringLiteral(")");
    QVariantList v{t.Servizio, t.ID_ZONA};
    v += Valori(t);
    db::Transazione tr(lavoro);
    // If the transaction cannot start, nothing is inserted and its error is returned.
    if (!tr.Attiva()) return tr.Errore();
    QString errore = db::EseguiComando(lavoro, db::Istruzione(sql, v), 1);
    if (!errore.isEmpty()) return errore;
    // last_insert_rowid is read right after the insert, before the transaction is confirmed, and
    // becomes the pipe's ID_TUBO.
    t.ID_TUBO = static_cast<int>(db::LeggiNumero(lavoro, "SELECT last_insert_rowid()"));
    return tr.Conferma();
}

QString NuovoTubo(db::Database& lavoro, int servizio, int idZona, int* idNuovo) {
    // The number is read before the transaction starts.
    const int n = ProssimoNumero(lavoro, servizio, idZona);
    db::Transazione tr(lavoro);
    if (!tr.Attiva()) return tr.Errore();
    // FattRid 0.2 is set explicitly; the other columns take the table's defaults.
    QString errore = db::EseguiComando(
        lavoro,
        db::Istruzione("INSERT INTO TubiDist (NR_TUBO, Descrizione, Servizio, ID_ZONA, FattRid) VALUES (?, ?, ?, ?, 0.2)",
                       {n, QStringLiteral("Nuova tubazione ") + QString::number(n), servizio, idZona}),
        1);
    if (!errore.isEmpty()) return errore;
    // idNuovo is optional; the new key is read only when it is asked for.
    if (idNuovo) *idNuovo = static_cast<int>(db::LeggiNumero(lavoro, "SELECT last_insert_rowid()"));
    return tr.Conferma();
}

QString EliminaTubo(db::Database& lavoro, int idTubo) {
    return db::EseguiComando(lavoro, db::Istruzione("DELETE FROM TubiDist WHERE ID_TUBO=?", {idTubo}), 1);
}

// Sources are loaded first and ids that no longer exist are skipped, so the copies are numbered
// consecutively.
QString CopiaTubi(db::Database& lavoro, const QList<int>& idTubi, int servizio, int idZona, int* conta) {
    if (conta) *conta = 0;
    QList<Tubo> sorgenti;
    for (int id : idTubi)
        if (auto t = CaricaTubo(lavoro, id)) sorgenti.append(*t);
    db::Transazione tr(lavoro);
    if (!tr.Attiva()) return tr.Errore();
    // Read once inside the transaction; each copy then takes the next number, so with numbers 1 to
    // 3 in the target, two copies get 4 and 5.
    int n = ProssimoNumero(lavoro, servizio, idZona);
    for (Tubo t : sorgenti) {
        t.NR_TUBO = n++;
        t.Servizio = servizio;
        t.ID_ZONA = idZona;
        // Truncated to 50 characters after the prefix is added.
        t.Descrizione = (QStringLiteral("Copia di ") + t.Descrizione).left(50);
        // Each copy keeps every other field of its source, and InserisciTubo sets its new ID_TUBO.
        // An error returns before the outer Conferma, and conta stays 0.
        if (QString errore = InserisciTubo(lavoro, t); !errore.isEmpty()) return errore;
    }
    if (QString errore = tr.Conferma(); !errore.isEmpty()) return errore;
    // conta counts the sources found and is set only after the confirm succeeds.
    if (conta) *conta = static_cast<int>(sorgenti.size());
    return {};
}

Perdite CalcolaPerdite(db::Database& lavoro, int servizio, int idZona) {
    Perdite p;
    // Without pipes every month loses 0 (nothing to add), a true value.
    for (auto& m : p.mesi) m = 0.0;
    // The days of each month: every month 30.44 for hot water; the zone's computed days for
    // heating, missing while the zone's monthly results are not computed.
    std::array<std::optional<double>, 12> giorni{};
    // Hot water uses 30.44 days every month; heating reads GIORNO per month, and a Null or missing
    // row leaves that month's days empty.
    for (int m = 1; m <= 12; ++m)
        giorni[static_cast<size_t>(m - 1)] =
            servizio == Acs ? std::optional<double>(kGiorniAcs)
                            : ValoreNoto(lavoro, db::Istruzione("SELECT GIORNO FROM Ris_Zone_CCR WHERE ID_ZONA=? AND MESE=?",
                                                                {idZona, m}));
    bool senzaGiorni = false;
    QStringList mancaTemperatura;
    for (const Tubo& t : CaricaTubi(lavoro, servizio, idZona)) {
        // A pipe failing the checks is left out entirely: no loss and no transmittance entry, only
        // its message.
        if (QString avviso = ControllaTubo(t); !avviso.isEmpty()) {
            p.avvisi.append(avviso);
            continue;
        }
        const double leq = LunghezzaSingolarita(t);
        std::optional<double> u;
        for (int m = 1; m <= 12; ++m) {
            auto& mese = p.mesi[static_cast<size_t>(m - 1)];
            const std::optional<double> g = giorni[static_cast<size_t>(m - 1)];
            const std::optional<double> ta = TempAmbienteTubo(lavoro, idZona, t.Ubicazione, servizio, m, t.Btrx);
            // u is recomputed whenever θa is known, even in a month without days, so the stored U
            // is that of the last month with a known θa.
            if (ta) u = TrasmLineicaTubo(t, *ta);
            // Missing days make the month missing, whatever the pipe.
            if (!g) {
                senzaGiorni = true;
                mese.reset();
                continue;
            }
            // Checked before θa, so a month without heating days loses 0 even when θa is missing.
            if (*g == 0) continue; // a month without heating loses nothing
            if (!ta) {
                const QString manca = TempAmbienteMancante(t.Ubicazione, servizio);
                if (!mancaTemperatura.contains(manca)) mancaTemperatura.append(manca);
                mese.reset();
                continue;
            }
            // The fittings' transmittance is taken at this month's θa, as a bare pipe indoors.
            const double uf = TrasmTuboNudo(false, t.d / 1000, t.TempW, *ta);
            // Time in Ms, so W times Ms gives MJ; taking SecondiGiorno as 86400, 31 days give
            // 2.6784.
            const double tempo = *g * metodo::SecondiGiorno * 1e-6;
            // Example: FattRid 0.2, 31 days, θw 60, θa 20, U 0.211, L 10 m and no fittings give
            // 0.2 × 2.6784 × 40 × 2.11 ≈ 45.2 MJ. The check skips months an earlier pipe already
            // made missing.
            if (mese) *mese += t.FattRid * tempo * (t.TempW - *ta) * (*u * (t.Lungh + t.LunghEq) + leq * uf);
        }
        // Pairs are recorded in pipe order; u is empty when no month had a known θa.
        p.trasmittanze.append({t.ID_TUBO, u});
    }
    // One message for missing days, however many months or pipes lack them.
    if (senzaGiorni)
        p.avvisi.append(QStringLiteral("Giorni di riscaldamento non disponibili: i risultati mensili della zona non sono "
                                       "calcolati (eseguire il calcolo della zona); perdite n.d."));
    // One message per distinct missing-temperature text, in order of first occurrence.
    for (const QString& m : mancaTemperatura) p.avvisi.append(m + QStringLiteral(" Perdite n.d."));
    double anno = 0;
    bool completo = true;
    for (const auto& q : p.mesi) {
        if (q) anno += *q;
        else completo = false;
    }
    // The year is set only when all twelve months are known.
    if (completo) p.anno = anno;
    return p;
}

QString Ricalcola(db::Database& lavoro, int servizio, int idZona, const Tubo* salva, Perdite* risultato) {
    // The pipe write, the computation and the month updates share one transaction, so
    // CalcolaPerdite reads the pipe as just written.
    db::Transazione tr(lavoro);
    if (!tr.Attiva()) return tr.Errore();
    if (salva)
        if (QString errore = ScriviTubo(lavoro, *salva); !errore.isEmpty()) return errore;
    Perdite p = CalcolaPerdite(lavoro, servizio, idZona);
    const int righe = static_cast<int>(
        db::LeggiNumero(lavoro, db::Istruzione("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=?", {idZona})));
    // With no monthly rows, the pipe write is still confirmed and "" is returned; the warning goes
    // only into risultato.
    if (righe == 0) {
        // The calculation program has not made the zone's monthly rows yet: the pipe is kept,
        // the losses wait for them.
        p.avvisi.append(QStringLiteral("Mancano i risultati mensili della zona: le perdite non sono memorizzate."));
        if (QString errore = tr.Conferma(); !errore.isEmpty()) return errore;
        if (risultato) *risultato = p;
        return {};
    }
    // The column follows the system: the hot-water column for Acs, otherwise the heating one.
    const QString sql = servizio == Acs
                            ? QStringLiteral("UPDATE Ris_Zone_CCR SET DistrQAcsAnalit=? WHERE ID_ZONA=? AND MESE=?")
                            : QStringLiteral("UPDATE Ris_Zone_CCR SET DistrQRiscAnalit=? WHERE ID_ZONA=? AND MESE=?");
    // A month not computed is stored Null, never 0.
    for (int m = 1; m <= 12; ++m) {
        const std::optional<double>& q = p.mesi[static_cast<size_t>(m - 1)];
        // Any failing UPDATE returns before Conferma, leaving the transaction unconfirmed.
        if (QString errore = db::EseguiComando(lavoro, db::Istruzione(sql, {q ? QVariant(*q) : QVariant(), idZona, m}), 1);
            !errore.isEmpty())
            return errore;
    }
    if (QString errore = tr.Conferma(); !errore.isEmpty()) return errore;
    if (risultato) *risultato = p;
    return {};
}

} // namespace bv::qdist
