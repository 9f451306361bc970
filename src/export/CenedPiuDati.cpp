/*
 * Reads the job database, the optional climate archive and the computed job into the state the
 * CENED+ export works from. CaricaStatoCenedPiu is the entry point. It sets the plant flags from
 * the code of idZonaFile, reads the site and the people, and calls CaricaZoneCenedPiu for the unit
 * records. It then builds the surrounding spaces: the ground, plus one space per distinct
 * unheated-space temperature. Absent values go to StatoCenedPiu::Manca and stay empty or
 * std::nullopt, while a bad zone selection throws ErroreRun. Temperatures are stored rounded to
 * single precision, so a later ZonaNonRiscaldata lookup matches the entries stored here.
 */
#include "export/CenedPiuDati.h"

#include "export/CenedPiuXml.h"
#include "metodo/CodiceImpianto.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "shell/DatiGenerali.h"

#include <QSet>
#include <QVariant>

#include <algorithm>

namespace bv::esporta {

namespace {

// Built once and matched against already lower-cased words, so the entries must stay lower case.
const QStringList& ParoleMinuscoleCnd() {
    static const QStringList p{QStringLiteral("di"),    QStringLiteral("al"),    QStringLiteral("con"),
                               QStringLiteral("in"),    QStringLiteral("del"),   QStringLiteral("della"),
                               QStringLiteral("sulla"), QStringLiteral("ed"),    QStringLiteral("per"),
                               QStringLiteral("sul"),   QStringLiteral("su"),    QStringLiteral("degli"),
                               QStringLiteral("il"),    QStringLiteral("a"),     QStringLiteral("e"),
                               QStringLiteral("dei"),   QStringLiteral("delle")};
    return p;
}

// Full month names, January first, used only in the missing-value messages; the index matches the
// Dati_Climatici column order.
const std::array<QString, 12>& NomiMesiCnd() {
    static const std::array<QString, 12> m{QStringLiteral("gennaio"),   QStringLiteral("febbraio"), QStringLiteral("marzo"),
                                           QStringLiteral("aprile"),    QStringLiteral("maggio"),   QStringLiteral("giugno"),
                                           QStringLiteral("luglio"),    QStringLiteral("agosto"),   QStringLiteral("settembre"),
                                           QStringLiteral("ottobre"),   QStringLiteral("novembre"), QStringLiteral("dicembre")};
    return m;
}

// Looks up the professional of the given TipoProf and returns "Cognome Nome" as one string built
// by the query.
QString TestoProfessionistaCnd(db::Database& lavoro, const QString& tipo) {
    const QVariant v = db::LeggiValore(
        lavoro, db::Istruzione(QStringLiteral("SELECT Cognome || ' ' || Nome FROM RT_Profess WHERE TipoProf=?"), {tipo}));
    return db::TestoCampo(v);
}

// The first 7 characters of the DPR 412 category ("E.1 (1)").
QString CategoriaCnd(const QVariant& v) { return db::TestoCampo(v).left(7); }

// Returns 0 when the zone's plant code says hot water comes from the generator (one generator),
// otherwise 1, matching ZonaCenedPiu::tipoGen.
int TipoGenZonaCnd(const risultati::LavoroCalcolato& calcolato, long idZona) {
    return metodo::AcsDalGeneratore(calcolato.Codice(idZona)) ? 0 : 1;
}

} // namespace

// Same January-first order as NomiMesiCnd, so an index m names the same month in both.
const std::array<QString, 12>& MesiCenedPiu() {
    static const std::array<QString, 12> m{QStringLiteral("gen"), QStringLiteral("feb"), QStringLiteral("mar"),
                                           QStringLiteral("apr"), QStringLiteral("mag"), QStringLiteral("giu"),
                                           QStringLiteral("lug"), QStringLiteral("ago"), QStringLiteral("set"),
                                           QStringLiteral("ott"), QStringLiteral("nov"), QStringLiteral("dic")};
    return m;
}

// Splits on single spaces only, so a double space yields an empty word, which the isEmpty check
// leaves untouched.
QString NomeComuneCenedPiu(const QString& nome) {
    QStringList parole = nome.toLower().split(QLatin1Char(' '));
    const qsizetype n = parole.size();
    for (qsizetype i = 0; i < n; ++i) {
        QString& p = parole[i];
        // "sopra" stays lower case except as the last word: "CASTELLO SOPRA LECCO" gives "Castello
        // sopra Lecco", but a name ending in "sopra" capitalises it.
        bool maiuscola = !ParoleMinuscoleCnd().contains(p) && !(p == QStringLiteral("sopra") && i < n - 1);
        const bool elisa = p.startsWith(QStringLiteral("d'")) || p.startsWith(QStringLiteral("de'")) ||
                           p.startsWith(QStringLiteral("dell'")) || p.startsWith(QStringLiteral("sull'"));
        // An elided prefix overrides the rule above: "d'adda" stays lower case even though it is
        // not in the small-word list.
        if (elisa) maiuscola = false;
        // Turns a final vowel plus apostrophe into the accented vowel. Example: "cantu'" has 'u'
        // at size-2, index 4 in vocali, giving "cant" + "ù". "de'" and "ca'" keep their
        // apostrophe.
        if (p != QStringLiteral("de'") && p != QStringLiteral("ca'") && p.size() >= 2 && p.endsWith(QLatin1Char('\''))) {
            static const QString vocali = QStringLiteral("aeiou");
            static const QString accentate = QStringLiteral("àèìòù");
            const qsizetype v = vocali.indexOf(p.at(p.size() - 2));
            if (v >= 0) p = p.left(p.size() - 2) + accentate.at(v);
        }
        if (maiuscola && !p.isEmpty()) p[0] = p.at(0).toUpper();
    }
    return parole.join(QLatin1Char(' '));
}

std::optional<double> TempNonRiscaldato(std::optional<double> ti, std::optional<double> tu, std::optional<double> te,
                                        std::optional<double> tm) {
    // An equal ti and te would divide by zero, so that case is reported as missing instead.
    if (!ti || !tu || !te || !tm || *ti == *te) return std::nullopt;
    // Worked example: ti=20, te=-5, tu=10, tm=5 gives 20 - 15·10/25 = 14.
    const double t = *ti - (*ti - *tm) * (*ti - *tu) / (*ti - *te);
    // The round trip through float makes the result equal the value a single-precision field would
    // hold.
    return static_cast<double>(static_cast<float>(t));
}

// Linear search, so the list need not be sorted for the lookup itself. Example: {5, 10} with tu=10
// gives index 1, so zone 3.
int ZonaNonRiscaldata(const std::vector<double>& temperature, double tu) {
    const float f = static_cast<float>(tu);
    for (size_t i = 0; i < temperature.size(); ++i)
        if (static_cast<float>(temperature[i]) == f) return static_cast<int>(i) + 2;
    return 0;
}

std::vector<ZonaCenedPiu> CaricaZoneCenedPiu(db::Database& lavoro, const std::vector<long>& idZone,
                                             const risultati::LavoroCalcolato& calcolato) {
    std::vector<ZonaCenedPiu> zone;
    // The zone count decides between the building-as-unit path and the selected-zones path.
    const long long quante = static_cast<long long>(db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM Zone")));
    if (quante == 0) {
        // A job without zones: the building as unit 1.
        const QList<QVariantList> r =
            db::LeggiRighe(QStringLiteral("SELECT Descrizione, CATEG_DPR412 FROM Dati_Edificio"), lavoro, 1);
        ZonaCenedPiu z;
        z.idSub = 1;
        // idZonaBV 0 marks the building, and TipoGenZonaCnd below asks the computed job for zone
        // 0's code.
        z.idZonaBV = 0;
        if (!r.isEmpty() && !r[0].isEmpty()) {
            z.descrizione = db::TestoCampo(r[0][0]);
            z.catDPR = CategoriaCnd(r[1][0]);
        }
        z.tipoGen = TipoGenZonaCnd(calcolato, 0);
        zone.push_back(z);
        return zone;
    }
    // A selection is required only when the job has zones; a job without zones ignores idZone.
    if (idZone.empty()) throw ErroreRun(err::ChiamataNonValida, QStringLiteral("Selezionare almeno una zona"));
    QVariantList chiavi;
    for (long id : idZone) chiavi.append(QVariant::fromValue<qlonglong>(id));
    db::Istruzione sql(QStringLiteral("SELECT ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412 FROM Zone WHERE ID_ZONA IN "));
    sql.AggiungiElenco(chiavi);
    sql.Aggiungi(QStringLiteral(" ORDER BY NR_ZONA, ID_ZONA"));
    db::EsitoLettura esito;
    // Rows come back in NR_ZONA order, then ID_ZONA, so the returned units are in ascending unit
    // number.
    const QList<QVariantList> r = db::LeggiRighe(sql, lavoro, 0, &esito);
    if (esito.stato == db::LetturaFallita)
        throw ErroreRun(err::ErroreDatabase, QStringLiteral("Lettura delle zone non riuscita: ") + esito.errore);
    QSet<long> trovate;
    QSet<long> numeri;
    // The row count is the length of the first column; no columns means no rows.
    const qsizetype righe = r.isEmpty() ? 0 : r[0].size();
    for (qsizetype i = 0; i < righe; ++i) {
        ZonaCenedPiu z;
        z.idZonaBV = static_cast<long>(r[0][i].toLongLong());
        z.descrizione = db::TestoCampo(r[2][i]);
        // NR_ZONA becomes the unit number written, so an absent number cannot be defaulted and
        // stops the export.
        const std::optional<int> nr = db::InteroNoto(r[1][i]);
        if (!nr)
            throw ErroreRun(err::ChiamataNonValida,
                            QStringLiteral("La zona \"%1\" non ha un numero di zona").arg(z.descrizione));
        z.idSub = *nr;
        // Unit numbers must be unique in the file, so a second zone with the same NR_ZONA throws
        // instead of being merged.
        if (numeri.contains(z.idSub))
            throw ErroreRun(err::ChiamataNonValida,
                            QStringLiteral("Due zone del lavoro hanno lo stesso numero %1").arg(z.idSub));
        numeri.insert(z.idSub);
        z.catDPR = CategoriaCnd(r[3][i]);
        z.tipoGen = TipoGenZonaCnd(calcolato, z.idZonaBV);
        trovate.insert(z.idZonaBV);
        zone.push_back(z);
    }
    // Every requested id must have come back; an id absent from the job throws even if the others
    // were found.
    for (long id : idZone)
        if (!trovate.contains(id))
            throw ErroreRun(err::ChiamataNonValida, QStringLiteral("La zona con identificativo %1 non è nel lavoro").arg(id));
    return zone;
}

StatoCenedPiu CaricaStatoCenedPiu(db::Database& lavoro, db::Database* clima, const DatiCertificatoCenedPiu& certificato,
                                  const std::vector<long>& idZone, long idZonaFile, bool parziale,
                                  const risultati::LavoroCalcolato& calcolato) {
    StatoCenedPiu s;
    s.certificato = certificato;
    s.parziale = parziale;

    // Plant flags: heating (2nd character "c"), one generator (3rd "+"), hot water (5th "c").
    const metodo::CodiceImpianto codice = calcolato.Codice(idZonaFile);
    // These flags come from the single zone idZonaFile, not per zone; each zone's own tipoGen is
    // set in CaricaZoneCenedPiu.
    s.riscaldamentoAutonomo = metodo::ImpiantoPerZona(codice) ? 1 : 0;
    s.generatoriSeparati = metodo::AcsDalGeneratore(codice) ? 0 : 1;
    s.acsAutonoma = metodo::AcsCentrale(codice) ? 0 : 1;

    // Site: the job's municipality and province, the ISTAT code and the province's name from
    // the climate archive (the name repeats across provinces, so both are matched).
    const QList<QVariantList> sito =
        db::LeggiRighe(QStringLiteral("SELECT Comune, Provincia FROM Dati_Comune"), lavoro, 1);
    // Columns are indexed first: sito[0] is Comune and sito[1] is Provincia, each read from the
    // first row only.
    const QString comune = sito.isEmpty() || sito[0].isEmpty() ? QString() : db::TestoCampo(sito[0][0]).trimmed();
    const QString sigla = sito.isEmpty() || sito[1].isEmpty() ? QString() : db::TestoCampo(sito[1][0]).trimmed();
    s.comune = NomeComuneCenedPiu(comune);
    if (comune.isEmpty()) s.Manca(QStringLiteral("Dati del lavoro: comune non indicato"));
    // The municipality name is ambiguous across provinces, so the ISTAT lookup matches the
    // province code as well.
    if (clima && !comune.isEmpty()) {
        const QVariant istat = db::LeggiValore(
            *clima, db::Istruzione(QStringLiteral("SELECT CodIstat FROM Comuni WHERE Comune=? AND Provincia=?"), {comune, sigla}));
        // Only a positive number is accepted as an ISTAT code; zero, negative or non-numeric
        // values leave it missing.
        if (const std::optional<double> x = db::NumeroNoto(istat); x && *x > 0) s.codiceIstat = static_cast<long long>(*x);
    }
    if (!s.codiceIstat && !comune.isEmpty())
        s.Manca(QStringLiteral("Dati del lavoro: codice ISTAT del comune %1 (%2) non trovato nell'archivio climatico")
                    .arg(comune, sigla));
    if (clima && !sigla.isEmpty())
        s.provincia = db::TestoCampo(db::LeggiValore(
            *clima, db::Istruzione(QStringLiteral("SELECT Provincia FROM TerritorioIstat WHERE SiglaPr=?"), {sigla})));
    // Reached also when clima is null or the code is empty, so the message may name an empty code.
    if (s.provincia.isEmpty())
        s.Manca(QStringLiteral("Dati del lavoro: nome della provincia \"%1\" non trovato nell'archivio climatico").arg(sigla));

    s.progettistaArchitettonico = TestoProfessionistaCnd(lavoro, QStringLiteral("RT_PrgIso"));
    s.progettistaImpianto = TestoProfessionistaCnd(lavoro, QStringLiteral("RT_PrgImp"));
    s.direttoreLavori = TestoProfessionistaCnd(lavoro, QStringLiteral("RT_DirIso"));
    // Returns at least 1 floor, even when igDatiPiano has no rows.
    s.numeroPiani =
        std::max<long long>(1, static_cast<long long>(db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM igDatiPiano"))));

    // May throw ErroreRun, and does so after the site and people have been read.
    s.zone = CaricaZoneCenedPiu(lavoro, idZone, calcolato);

    // The surrounding spaces.
    // A general-data record that cannot be read leaves both temperatures missing, and named.
    DatiGenerali generali;
    LeggiDatiGenerali(lavoro, generali);
    const std::optional<double> ti = generali.TempInterna;
    const std::optional<double> te = generali.TempEsternaAdottata;
    std::array<std::optional<double>, 12> tmed;
    const QList<QVariantList> clim = db::LeggiRighe(
        QStringLiteral("SELECT GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\", OTT, NOV, DIC FROM Dati_Climatici "
                       "WHERE VARIABILE='Tmed'"),
        lavoro, 1);
    for (int m = 0; m < 12; ++m) {
        // Each of the 12 columns holds one month; when the row was not read, every month is
        // reported missing.
        if (clim.size() == 12 && !clim[m].isEmpty()) tmed[m] = db::NumeroNoto(clim[m][0]);
        if (!tmed[m])
            s.Manca(QStringLiteral("Dati climatici: temperatura media esterna di %1 (Tmed)").arg(NomiMesiCnd()[m]));
    }
    if (!ti) s.Manca(QStringLiteral("Dati generali: temperatura interna (TEMP_INT)"));

    ZonaCircostante terreno;
    terreno.numero = 1;
    terreno.descrizione = QStringLiteral("Terreno");
    for (int m = 0; m < 12; ++m)
        if (ti && tmed[m]) terreno.temperature[m] = *ti + 0.45 * (*tmed[m] - *ti);
    s.zoneCircostanti.push_back(terreno);

    // Distinct temperatures of the unheated spaces, ascending, compared as stored (single
    // precision); a structure without its temperature is named.
    const QList<QVariantList> str = db::LeggiRighe(
        QStringLiteral("SELECT TipoStr, NumStr, Descr, TempEsterna FROM StrOpache WHERE TipoTrasm IN ('U', 'A') "
                       "ORDER BY TempEsterna, TipoStr, NumStr"),
        lavoro);
    std::vector<double> distinte;
    const qsizetype nStr = str.isEmpty() ? 0 : str[0].size();
    for (qsizetype i = 0; i < nStr; ++i) {
        const std::optional<double> tu = db::NumeroNoto(str[3][i]);
        if (!tu) {
            s.Manca(QStringLiteral("Struttura %1%2 \"%3\": temperatura del locale non riscaldato (TempEsterna)")
                        .arg(db::TestoCampo(str[0][i]), db::TestoCampo(str[1][i]), db::TestoCampo(str[2][i])));
            // A structure without a temperature is named but adds no surrounding space.
            continue;
        }
        // ZonaNonRiscaldata returning 0 means not seen yet; values are compared and stored in
        // single precision, so near-equal doubles merge.
        if (ZonaNonRiscaldata(distinte, *tu) == 0) distinte.push_back(static_cast<double>(static_cast<float>(*tu)));
    }
    // Sorting makes position i correspond to surrounding-zone number i + 2, the numbering
    // ZonaNonRiscaldata returns.
    std::sort(distinte.begin(), distinte.end());
    s.temperatureNonRiscaldate = distinte;
    // te and ti versus te matter only when unheated spaces exist, because only their temperatures
    // use the formula.
    if (!distinte.empty()) {
        if (!te) s.Manca(QStringLiteral("Dati generali: temperatura esterna di progetto adottata (TEMP_OUT_ADOTTATA)"));
        else if (ti && *ti == *te)
            s.Manca(QStringLiteral("Dati generali: temperatura interna uguale alla temperatura esterna di progetto: "
                                   "temperature dei locali non riscaldati non calcolabili"));
    }
    for (size_t i = 0; i < distinte.size(); ++i) {
        ZonaCircostante z;
        // Numbering starts at 2 because the ground is number 1.
        z.numero = static_cast<int>(i) + 2;
        z.descrizione = QStringLiteral("Locale non riscaldato a Temp. ") + TestoNumeroCenedPiu(distinte[i], SenzaArrotondamento);
        // Each month is computed independently, so one missing monthly mean leaves only that month
        // empty.
        for (int m = 0; m < 12; ++m) z.temperature[m] = TempNonRiscaldato(ti, distinte[i], te, tmed[m]);
        s.zoneCircostanti.push_back(z);
    }
    return s;
}

} // namespace bv::esporta
