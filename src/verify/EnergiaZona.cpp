/*
 * Loads the energy figures of a zone, or of the whole building when the id is 0, from the job
 * database and derives the EP indices from them, listing each figure that has no value with the
 * reason shown to the user. The heating share of a zone under one building plant comes from its
 * thousandths: typed ones stand, a lone zone takes 1000, and otherwise they are split by the
 * zones' heating needs or gross volumes. db::LeggiRighe returns one list per column, so row 0 of
 * column c is r[c][0]. In both CaricaFigure and DecidiMillesimi a pointer tells an omitted value
 * from one passed as missing.
 */
#include "verify/EnergiaZona.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/num/Formato.h"
#include "verify/CategorieEdificio.h"
#include "verify/EnergieAcsLavoro.h"
#include "verify/RigheRegionali.h"
#include "verify/ValoriVerifica.h"

#include <cmath>

namespace bv {

// True only when the zone has at least one result row and no row lacks QH. The first column counts
// the rows and the second counts the Null QH, so 3 rows with one Null give 3 and 1, and the result
// is false.
bool RisultatiZonaCalcolati(db::Database& lavoro, long idZona) {
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT COUNT(*), COUNT(*) - COUNT(QH) FROM Ris_Zone_CCR WHERE ID_ZONA=?"), {valori::Id(idZona)}),
        lavoro);
    return r.size() == 2 && !r[0].isEmpty() && r[0][0].toLongLong() > 0 && r[1][0].toLongLong() == 0;
}

// The zone's useful heating need is the sum of QH over its rows. It is given only when every row
// has a value, so a half-finished calculation never yields a partial sum.
std::optional<double> FabbisognoRiscaldamento(db::Database& lavoro, long idZona) {
    if (!RisultatiZonaCalcolati(lavoro, idZona)) return std::nullopt;
    return db::SommaCompleta(lavoro, QStringLiteral("QH"),
                             db::Istruzione(QStringLiteral("FROM Ris_Zone_CCR WHERE ID_ZONA=?"), {valori::Id(idZona)}));
}

// The reasons that keep EP from being made, in first-seen order and without repeats. Summer gaps
// are left out. A zone that is not found lists the same reason for heating and for summer, so that
// reason appears once.
QString EnergiaZona::MancaPerEP() const {
    QStringList l;
    for (const MancanzaEnergia& m : mancanti)
        if (m.figura != FiguraEnergia::Estivo && !l.contains(m.motivo)) l << m.motivo;
    return l.join(QStringLiteral(", "));
}

QString EnergiaZona::UnitaEP() const { return perVolume ? QStringLiteral("kWh/m\u00b3") : QStringLiteral("kWh/m\u00b2"); }

// Under the Emilia-Romagna rules, residential zones refer hot water to the useful floor area. The
// others refer it to a volume: the net volume under regola2008, the gross volume otherwise. The
// unit and base caption follow the same choice.
AcquaCaldaRegionale EnergiaZona::AcquaCaldaEmilia(bool regola2008) const {
    AcquaCaldaRegionale a;
    a.perVolume = !residenziale;
    a.riferimento = !a.perVolume ? superficie : regola2008 ? volumeNetto : volume;
    a.unita = a.perVolume ? QStringLiteral("kWh/(m\u00b3anno)") : QStringLiteral("kWh/(m\u00b2anno)");
    a.base = !a.perVolume ? QStringLiteral("superficie utile") : regola2008 ? QStringLiteral("volume netto") : QStringLiteral("volume lordo");
    a.indice = IndiceEnergia(Qw, a.riferimento);
    return a;
}

namespace {

// A value of the zone's plant row.
std::optional<double> ValoreImpianto(db::Database& lavoro, long idZona, const char* campo) {
    // The column name is spliced into the statement text, and callers pass only fixed names. The
    // zone id goes in as a bound parameter.
    return valori::Numero(db::LeggiValore(
        lavoro, db::Istruzione(QStringLiteral("SELECT %1 FROM Rendimenti WHERE ID_ZONA=?").arg(QString::fromLatin1(campo)),
                               {valori::Id(idZona)})));
}

// The heating primary energy of a plant row, at the job's municipality or at the reference.
std::optional<double> RiscaldamentoEnergia(db::Database& lavoro, long idZona, FonteEnergia fonte) {
    // NL_Qs holds the figure computed at the reference municipality; QSTOT_CCR holds the one at
    // the job's own municipality.
    return ValoreImpianto(lavoro, idZona, fonte == FonteEnergia::ComuneRiferimento ? "NL_Qs" : "QSTOT_CCR");
}

// A stored energy or need that is a value: a number (finite) not below 0.
std::optional<double> Energia(const QVariant& v) {
    const std::optional<double> x = valori::Numero(v);
    // A NaN also fails the comparison, so it is treated as missing, like a negative value.
    return x && *x >= 0 ? x : std::nullopt;
}

// One text is shared by every figure computed at the reference. It is built once in a
// function-local static and returned by reference.
const QString& MancaComuneRiferimento() {
    static const QString m = QStringLiteral("i dati riferiti a TORINO (comando 'Calcolo Classe Energetica')");
    return m;
}

} // namespace

// Intera gives no note.
QString MillesimiRiscaldamento::Nota() const {
    switch (origine) {
    case OrigineMillesimi::Intera: return {};
    case OrigineMillesimi::Digitati: return QStringLiteral("millesimi digitati");
    case OrigineMillesimi::Calcolati: return QStringLiteral("millesimi calcolati dal fabbisogno di energia termica delle zone");
    }
    return {};
}

QString MillesimiRiscaldamento::Didascalia() const {
    // The value is formatted up front, with 0 in place of a missing one. The texts use it only
    // when valore is present.
    const QString v = FormattaNumero(valore.value_or(0.0), QStringLiteral("0.00"));
    switch (origine) {
    case OrigineMillesimi::Digitati:
        return valore ? QStringLiteral("Nei documenti: %1 millesimi, come digitati.").arg(v)
                      : QStringLiteral("Valore fuori da 0-1000: nei documenti n.d.");
    case OrigineMillesimi::Intera: return QStringLiteral("Campo vuoto: nei documenti 1000 millesimi (unica zona dell'edificio).");
    case OrigineMillesimi::Calcolati:
        return valore ? QStringLiteral("Campo vuoto: nei documenti %1 millesimi, calcolati dal fabbisogno di energia termica "
                                       "delle zone.")
                            .arg(v)
                      : QStringLiteral("Campo vuoto: nei documenti n.d. finché il calcolo non ha ricavato il fabbisogno di "
                                       "energia termica delle zone.");
    }
    return {};
}

namespace {

// The share of a zone without typed thousandths, as the calculation splits the building plant's
// results over the zones: its heating need over the building's, by gross volume when the
// building needs none. Missing until the calculation wrote the needs.
std::optional<double> MillesimiCalcolati(db::Database& lavoro, long idZona) {
    const auto fabbisogno = [&](long id) {
        return valori::Numero(db::LeggiValore(
            lavoro, db::Istruzione(QStringLiteral("SELECT QHSTOT_CCR FROM Rendimenti WHERE ID_ZONA=?"), {valori::Id(id)})));
    };
    // Row 0 of Rendimenti holds the building's need. Example: a zone need of 30 against a building
    // need of 120 gives 1000 × 30 / 120 = 250 thousandths.
    const std::optional<double> zona = fabbisogno(idZona), edificio = fabbisogno(0);
    if (!zona || !edificio || *zona < 0 || *edificio < 0) return std::nullopt;
    if (*edificio > 0) return 1000.0 * *zona / *edificio;
    // When the building need is 0, the split falls back to gross volume: a zone of 400 m³ among
    // zones totalling 1600 m³ gets 250. The !(x > 0) test also refuses a NaN total, so there is
    // never a division by zero or by NaN.
    const std::optional<double> volume = valori::Numero(db::LeggiValore(
        lavoro, db::Istruzione(QStringLiteral("SELECT VOLUME_LORDO FROM Zone WHERE ID_ZONA=?"), {valori::Id(idZona)})));
    const std::optional<double> totale =
        valori::Numero(db::LeggiValore(lavoro, QStringLiteral("SELECT SUM(VOLUME_LORDO) FROM Zone WHERE ID_ZONA>0")));
    if (!volume || !totale || !(*totale > 0) || *volume < 0) return std::nullopt;
    return 1000.0 * *volume / *totale;
}

// A typed value of the thousandths: a number from 0 to 1000.
std::optional<double> MillesimiDigitati(const std::optional<double>& v) {
    // An out-of-range or non-finite number becomes missing rather than being clamped. For example,
    // 1200 typed is reported as missing, not turned into 1000.
    return v && std::isfinite(*v) && *v >= 0 && *v <= 1000 ? v : std::nullopt;
}

// A null digitati means DatiMill is read from the zone's plant row. A pointer to an empty optional
// means nothing was typed: the read is skipped and the untyped cases follow.
MillesimiRiscaldamento DecidiMillesimi(db::Database& lavoro, long idZona, const std::optional<double>* digitati) {
    MillesimiRiscaldamento m;
    // 1000 is kept for the building itself (id 0 or below), for a plant per zone (RENDIMENTI_PER
    // not 0) and for a lone zone.
    m.valore = 1000.0;
    if (idZona <= 0 || db::LeggiNumero(lavoro, QStringLiteral("SELECT RENDIMENTI_PER FROM Calcoli")) != 0) return m;
    // What the user typed stands.
    const std::optional<double> tipo =
        digitati ? *digitati
                 : valori::Numero(db::LeggiValore(
                       lavoro, db::Istruzione(QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=?"), {valori::Id(idZona)})));
    // A typed value keeps the Digitati origin even when it is out of range. The gap is then
    // reported as a typed value, not recomputed.
    if (tipo) {
        m.origine = OrigineMillesimi::Digitati;
        m.valore = MillesimiDigitati(tipo);
        return m;
    }
    // Nothing typed: the only zone of the building takes the plant whole.
    if (db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM Zone WHERE ID_ZONA>0")) <= 1) return m;
    m.origine = OrigineMillesimi::Calcolati;
    // This may be missing until the needs are written. The origin still says Calcolati, so the
    // caption can explain why.
    m.valore = MillesimiCalcolati(lavoro, idZona);
    return m;
}

} // namespace

MillesimiRiscaldamento MillesimiRiscaldamentoZona(db::Database& lavoro, long idZona) { return DecidiMillesimi(lavoro, idZona, nullptr); }

// digitati is taken by value, so its address stays valid for the whole DecidiMillesimi call.
MillesimiRiscaldamento MillesimiRiscaldamentoZona(db::Database& lavoro, long idZona, std::optional<double> digitati) {
    return DecidiMillesimi(lavoro, idZona, &digitati);
}

QList<long> MillesimiZone::SenzaValore() const {
    QList<long> numeri;
    for (const MillesimiNumeroZona& z : zone)
        if (!z.millesimi.valore) numeri << z.numero;
    return numeri;
}

// Missing values count as 0, so a sum below 1000 may come from gaps; SenzaValore tells the two
// cases apart.
double MillesimiZone::Somma() const {
    double somma = 0;
    for (const MillesimiNumeroZona& z : zone) somma += z.millesimi.valore.value_or(0.0);
    return somma;
}

MillesimiZone MillesimiDelleZone(db::Database& lavoro) {
    MillesimiZone m;
    db::EsitoLettura lettura;
    // A failed read is reported in errore and returns before any zone is read. A Null
    // RENDIMENTI_PER converts to 0 and so counts as one building plant.
    const QVariant per = db::LeggiValore(lavoro, QStringLiteral("SELECT RENDIMENTI_PER FROM Calcoli"), &lettura);
    if (lettura.stato == db::LetturaFallita) {
        m.errore = lettura.errore;
        return m;
    }
    m.usati = per.toLongLong() == 0;
    if (!m.usati) return m;
    // Only zones that have a plant row are listed, ordered by number and then by id. They are read
    // as two columns of up to 99999 rows.
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Zone.ID_ZONA, Zone.NR_ZONA FROM Rendimenti INNER JOIN Zone ON "
                                      "Rendimenti.ID_ZONA=Zone.ID_ZONA WHERE Zone.ID_ZONA>0 ORDER BY Zone.NR_ZONA, Zone.ID_ZONA")),
        lavoro, 99999, &lettura);
    if (lettura.stato == db::LetturaFallita) {
        m.errore = lettura.errore;
        return m;
    }
    // The size check skips a result that lacks both columns. Each zone then runs its own
    // DecidiMillesimi, which means several queries per zone.
    for (int i = 0; righe.size() == 2 && i < righe[0].size(); ++i) {
        const long id = righe[0][i].toLongLong();
        m.zone.append({righe[1][i].toLongLong(), MillesimiRiscaldamentoZona(lavoro, id)});
    }
    return m;
}

namespace {

// The figures; millesimi, when given, in place of the zone's own (a pointer to tell "not given"
// from "given as missing").
EnergiaZona CaricaFigure(db::Database& lavoro, long idZona, FonteEnergia fonte, const std::optional<double>* millesimi) {
    // Each missing figure is appended to mancanti through manca, with its figure and reason, in
    // the order met.
    EnergiaZona e;
    e.idZona = idZona;
    const auto manca = [&](FiguraEnergia f, const QString& motivo) { e.mancanti.append({f, motivo}); };
    const bool riferimento = fonte == FonteEnergia::ComuneRiferimento;

    // Zone 0 stands for the whole building and is read from Dati_Edificio, whose dispersing-area
    // column has another name. Only the first row is kept.
    const QList<QVariantList> zona = db::LeggiRighe(
        idZona != 0 ? db::Istruzione(QStringLiteral("SELECT CATEG_DPR412, VOLUME_LORDO, SUPERF_PIANTA_NETTA, SUP_EST_LORDA_PR, "
                                                    "VOLUME_NETTO FROM Zone WHERE ID_ZONA=?"),
                                     {valori::Id(idZona)})
                    : db::Istruzione(QStringLiteral("SELECT CATEG_DPR412, VOLUME_LORDO, SUPERF_PIANTA_NETTA, SUPERF_EST_LORDA, "
                                                    "VOLUME_NETTO FROM Dati_Edificio LIMIT 1")),
        lavoro, 1);
    const QList<QVariantList> impianto = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT DatiMill, NL_Qw, NL_Qh FROM Rendimenti WHERE ID_ZONA=?"), {valori::Id(idZona)}), lavoro,
        1);
    // The zone counts as found only when both its five columns and its plant row exist. Otherwise
    // heating and summer are named missing with one reason, and every other figure stays empty,
    // the indices included.
    e.trovata = zona.size() == 5 && !zona[0].isEmpty() && impianto.size() == 3 && !impianto[0].isEmpty();
    if (!e.trovata) {
        const QString motivo = QStringLiteral("i risultati di calcolo della zona");
        manca(FiguraEnergia::Riscaldamento, motivo);
        manca(FiguraEnergia::Estivo, motivo);
        return e;
    }
    e.categoria = CodiceCategoria(db::TestoCampo(zona[0][0]));
    e.perVolume = CategoriaVolume(e.categoria);
    e.volume = valori::Positivo(valori::Numero(zona[1][0]));
    e.superficie = valori::Positivo(valori::Numero(zona[2][0]));
    e.superficieDisperdente = valori::Positivo(valori::Numero(zona[3][0]));
    e.volumeNetto = valori::Positivo(valori::Numero(zona[4][0]));
    e.residenziale = !CategoriaNonResidenziale(e.categoria);
    // Per-volume categories refer the indices to the gross volume; the others refer them to the
    // useful floor area.
    e.riferimento = e.perVolume ? e.volume : e.superficie;
    if (!e.riferimento)
        manca(FiguraEnergia::Riferimento,
              e.perVolume ? QStringLiteral("il volume lordo riscaldato") : QStringLiteral("la superficie utile"));
    // RENDIMENTI_PER 0 means one plant for the whole building, shared out by thousandths.
    e.centralizzato = db::LeggiNumero(lavoro, QStringLiteral("SELECT RENDIMENTI_PER FROM Calcoli")) == 0;

    // Heating: a zone of a building plant has its thousandths of the building's need.
    if (idZona > 0 && e.centralizzato) {
        const MillesimiRiscaldamento m = DecidiMillesimi(lavoro, idZona, millesimi);
        e.millesimi = m.valore;
        e.origineMillesimi = m.origine;
        const std::optional<double> edificio = RiscaldamentoEnergia(lavoro, 0, fonte);
        if (!e.millesimi)
            manca(FiguraEnergia::Riscaldamento,
                  m.origine == OrigineMillesimi::Digitati
                      ? QStringLiteral("le unità di ripartizione (millesimi) della zona (valore digitato fuori da 0-1000)")
                      : QStringLiteral("le unità di ripartizione (millesimi) della zona (calcolo non eseguito)"));
        if (!edificio)
            manca(FiguraEnergia::Riscaldamento,
                  riferimento ? MancaComuneRiferimento()
                              : QStringLiteral("il fabbisogno di energia primaria per il riscaldamento dell'edificio (calcolo non eseguito)"));
        // Example: a building heating energy of 50000 with 250 thousandths gives 12500. Both
        // reasons may be listed when both parts are missing.
        if (e.millesimi && edificio) e.Qh = *edificio * *e.millesimi / 1000.0;
    } else {
        // The building itself (id 0), and zones with their own plant, read their own row.
        e.Qh = RiscaldamentoEnergia(lavoro, idZona, fonte);
        if (!e.Qh)
            manca(FiguraEnergia::Riscaldamento,
                  riferimento ? MancaComuneRiferimento()
                              : QStringLiteral("il fabbisogno di energia primaria per il riscaldamento (calcolo non eseguito)"));
    }

    // At the reference municipality the summer need is always named missing, and Qe stays empty.
    if (riferimento) {
        // The row's results at the reference (NL_Qs the building's heating, in every row, with
        // one plant for the building; NL_Qw the hot water, NL_Qh the heating need) are Null
        // until the calculation there runs. Once it ran, hot water may need no energy at all.
        e.Qw = Energia(impianto[1][0]);
        if (!e.Qw) manca(FiguraEnergia::AcquaCalda, MancaComuneRiferimento());
        e.Qhnd = Energia(impianto[2][0]);
        manca(FiguraEnergia::Estivo, QStringLiteral("il fabbisogno estivo riferito a TORINO (non calcolato)"));
    } else {
        // Hot water: the year whole, or nothing.
        // A hot-water need no generator efficiency covers contradicts the figure: it is named.
        QString contraddizione;
        // contraddizione is filled when the need contradicts the figure. The reason then quotes it
        // instead of the generic text.
        e.Qw = EnergiaPrimariaAcsNota(idZona, lavoro, &contraddizione);
        if (!e.Qw)
            manca(FiguraEnergia::AcquaCalda,
                  QStringLiteral("il fabbisogno di energia primaria per l'acqua calda sanitaria (%1)")
                      .arg(contraddizione.isEmpty() ? QStringLiteral("risultati mensili non calcolati") : contraddizione));
        // A missing Qhnd is not listed, because here it feeds only the contradiction check and the
        // EPh indices.
        e.Qhnd = FabbisognoRiscaldamento(lavoro, idZona);
        e.Qe = FabbisognoEstivo(lavoro, idZona);
        if (!e.Qe) manca(FiguraEnergia::Estivo, QStringLiteral("il fabbisogno estivo (risultati mensili estivi non calcolati)"));
    }

    // A primary energy of 0 beside a heating need above 0 contradicts it: a plant that delivers
    // heat draws energy. The figure is not one, and no index or class is made of it.
    if (e.Qh && *e.Qh == 0 && e.Qhnd && *e.Qhnd > 0) {
        // The figure is dropped before the indices below are made, so EPi and EP stay missing too.
        // The reason quotes the useful need in MJ.
        e.Qh.reset();
        manca(FiguraEnergia::Riscaldamento,
              QStringLiteral("il fabbisogno di energia primaria per il riscaldamento (0 con un fabbisogno di energia utile di %1 MJ)")
                  .arg(FormattaNd(e.Qhnd, 0)));
    }
    // EP is made only when both EPi and EPacs exist, never from one part alone. The M2 indices
    // always divide by the useful floor area, whatever the category's reference.
    e.EPi = IndiceEnergia(e.Qh, e.riferimento);
    e.EPacs = IndiceEnergia(e.Qw, e.riferimento);
    if (e.EPi && e.EPacs) e.EP = *e.EPi + *e.EPacs;
    e.EPe = IndiceEnergia(e.Qe, e.riferimento);
    e.EPh = IndiceEnergia(e.Qhnd, e.riferimento);
    e.EPhM2 = IndiceEnergia(e.Qhnd, e.superficie);
    e.EPeM2 = IndiceEnergia(e.Qe, e.superficie);
    e.EPacsM2 = IndiceEnergia(e.Qw, e.superficie);
    return e;
}

} // namespace

// With nullptr, the zone's thousandths are decided from the database.
EnergiaZona CaricaEnergiaZona(db::Database& lavoro, long idZona, FonteEnergia fonte) {
    return CaricaFigure(lavoro, idZona, fonte, nullptr);
}

// millesimi replaces the zone's typed thousandths even when it is empty. Its address lives for the
// whole call.
EnergiaZona CaricaEnergiaZona(db::Database& lavoro, long idZona, FonteEnergia fonte, std::optional<double> millesimi) {
    return CaricaFigure(lavoro, idZona, fonte, &millesimi);
}

} // namespace bv
