/*
 * Reads the job database into the envelope and plant records of the CENED 2008 sections, for one
 * zone when zona is above 0 and for the whole building otherwise. Small helpers turn stored values
 * into optionals, so that Null or non-numeric data stays missing rather than becoming 0.
 * LeggiInvolucro runs the grouped opaque query, then the elevation rows in order for the net
 * areas, then the glazed groups, and reads frames and monthly irradiation for each window.
 * LeggiImpianto reads the plant and zone record and then the building sums, hot water, boiler and
 * heat pump. Any failed read sets errore and returns false, and the records may then be only
 * partly filled.
 */
#include "export/Cened2008Lettura.h"

#include "envelope/FinestreUw.h"
#include "platform/db/Dati.h"
#include "platform/db/Db.h"
#include "risultati/Combustibili.h"
#include "risultati/EnergieAcsLavoro.h"
#include "verify/DatiVerifica.h"

#include <cmath>

namespace bv::cened2008 {

namespace {

// A stored number; missing for Null and for a text that is not a number.
std::optional<double> NumeroLetto(const QVariant& v) {
    // Null or invalid values give missing.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok || !std::isfinite(x)) return std::nullopt;
    return x;
}

std::optional<int> InteroLetto(const QVariant& v) {
    const std::optional<double> x = NumeroLetto(v);
    if (!x) return std::nullopt;
    // lround rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(*x));
}

std::optional<QString> TestoLetto(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toString();
}

// A Null or non-numeric value reads as false, and any nonzero number, such as -1, reads as true.
bool VeroLetto(const QVariant& v) { return NumeroLetto(v).value_or(0) != 0; }

// The rows of a query as [field][row]; false with the reason when it fails.
bool RigheLette(db::Database& lavoro, const db::Istruzione& sql, QList<QVariantList>& righe, QString& errore) {
    db::EsitoLettura esito;
    righe = db::LeggiRighe(sql, lavoro, 0, &esito);
    // Only LetturaFallita counts as failure, so a query that returns no rows still succeeds with
    // an empty list.
    if (esito.stato == db::LetturaFallita) {
        errore = esito.errore;
        return false;
    }
    return true;
}

// The rows are counted from the first field's list, and a result without fields counts 0 rows.
qsizetype NumeroRighe(const QList<QVariantList>& r) { return r.isEmpty() ? 0 : r.first().size(); }

// The first row of a query as its columns; empty without a row.
bool PrimaRigaLetta(db::Database& lavoro, const db::Istruzione& sql, QVariantList& riga, QString& errore) {
    QList<QVariantList> r;
    if (!RigheLette(lavoro, sql, r, errore)) return false;
    // riga is cleared only after a successful read; with no rows it stays empty, and callers test
    // for that with isEmpty.
    riga.clear();
    if (NumeroRighe(r) == 0) return true;
    // Takes the first row's value from each field list, so riga[i] is column i.
    for (const QVariantList& campo : r) riga.append(campo.first());
    return true;
}

// The elevation rows of the zone's rooms, or of the building's elevations, as a common table
// expression named "righe".
QString RigheElevazione(long zona) {
    // Only the zone form has a placeholder, and it must be bound through ConZona; the building
    // form binds nothing.
    return zona > 0 ? QStringLiteral("WITH righe AS (SELECT pl.TIPO_ELEMENTO, pl.ID_ELEMENTO, pl.ORIENTAMENTO, pl.SUPERF_CALC "
                                     "FROM Locali_Gen lg INNER JOIN Prospetti_Locali pl ON lg.ID_LOCALE=pl.ID_LOCALE "
                                     "WHERE lg.ID_ZONA=?) ")
                    : QStringLiteral("WITH righe AS (SELECT TIPO_ELEMENTO, ID_ELEMENTO, ORIENTAMENTO, SUPERF_CALC FROM Prospetti) ");
}

// The same rows in elevation order: room by room (or elevation by elevation), each in its order.
QString RigheInOrdine(long zona) {
    // Ordering matters because AreeOpache takes a negative row's deduction from the next element
    // with a positive area.
    return zona > 0 ? QStringLiteral("SELECT pl.TIPO_ELEMENTO, pl.ID_ELEMENTO, pl.ORIENTAMENTO, pl.SUPERF_CALC "
                                     "FROM Locali_Gen lg INNER JOIN Prospetti_Locali pl ON lg.ID_LOCALE=pl.ID_LOCALE "
                                     "WHERE lg.ID_ZONA=? ORDER BY pl.ID_LOCALE, pl.PROGR")
                    : QStringLiteral("SELECT TIPO_ELEMENTO, ID_ELEMENTO, ORIENTAMENTO, SUPERF_CALC FROM Prospetti "
                                     "ORDER BY ID_PROSPETTO, PROGR");
}

// Binds the zone id only for zona above 0, matching the single placeholder of RigheElevazione and
// RigheInOrdine.
db::Istruzione ConZona(long zona, const QString& sql) {
    return zona > 0 ? db::Istruzione(sql, {qlonglong(zona)}) : db::Istruzione(sql);
}

} // namespace

bool LeggiInvolucro(long zona, db::Database& lavoro, DatiInvolucro& d, QString& errore) {
    // Both lists are cleared first, so a second call does not append to the results of the first.
    d.opachi.clear();
    d.trasparenti.clear();
    // Opaque groups: the plain elements with their structure, then the wall and box parts of
    // the window modules in proportion to their heights.
    const QString minimi = QStringLiteral("MIN(s.Descr), MIN(s.TipoTrasm), MIN(s.Uccr), MIN(s.Colore), MIN(s.Inclinazione), "
                                          "COUNT(s.NumStr)");
    // Three parts are joined by UNION, each with ten columns read below as g[0] to g[9]. The first
    // part holds the plain M, P and S elements with area 0, filled in later by AreeOpache; its
    // LEFT JOIN keeps an element without a structure, whose COUNT is then 0. The second and third
    // parts hold the wall and box shares of W modules, using H_T scaled by 1/100. For example,
    // area 10, H_T 120, H_Muro 0.6 and H_cass 0.2 give a wall share of 10×0.6/2.0 = 3 and a box
    // share of 1. NOCASE ordering sorts "m" together with "M".
    const QString opachi =
        RigheElevazione(zona)
        + QStringLiteral("SELECT * FROM (SELECT r.TIPO_ELEMENTO AS tipo, r.ID_ELEMENTO AS numero, "
                         "COALESCE(r.ORIENTAMENTO,'') AS orient, 0 AS area, ") + minimi
        + QStringLiteral(" FROM righe r LEFT JOIN StrOpache s ON s.NumStr=r.ID_ELEMENTO AND s.TipoStr=r.TIPO_ELEMENTO "
                         "WHERE r.TIPO_ELEMENTO IN ('M','P','S') GROUP BY r.TIPO_ELEMENTO, r.ID_ELEMENTO, "
                         "COALESCE(r.ORIENTAMENTO,'') "
                         "UNION SELECT 'm', mo.Muro, COALESCE(r.ORIENTAMENTO,''), "
                         "")
        + db::SommaCompletaSql(QStringLiteral("ABS(r.SUPERF_CALC)*(mo.H_Muro/(f.H_T/100.0+mo.H_Muro+mo.H_cass))"))
        + QStringLiteral(", ")
        + minimi
        + QStringLiteral(" FROM righe r INNER JOIN Moduli mo ON r.ID_ELEMENTO=mo.Win INNER JOIN Finestre f ON mo.Fin=f.Fin "
                         "INNER JOIN StrOpache s ON mo.Muro=s.NumStr "
                         "WHERE r.TIPO_ELEMENTO='W' AND s.TipoStr='M' AND mo.H_Muro>0 GROUP BY mo.Muro, COALESCE(r.ORIENTAMENTO,'') "
                         "UNION SELECT 'm', mo.Cass, COALESCE(r.ORIENTAMENTO,''), "
                         "")
        + db::SommaCompletaSql(QStringLiteral("ABS(r.SUPERF_CALC)*(mo.H_cass/(f.H_T/100.0+mo.H_Muro+mo.H_cass))"))
        + QStringLiteral(", ")
        + minimi
        + QStringLiteral(" FROM righe r INNER JOIN Moduli mo ON r.ID_ELEMENTO=mo.Win INNER JOIN Finestre f ON mo.Fin=f.Fin "
                         "INNER JOIN StrOpache s ON mo.Cass=s.NumStr "
                         "WHERE r.TIPO_ELEMENTO='W' AND s.TipoStr='M' AND (mo.H_cass>0 OR mo.P_cass>0) "
                         "GROUP BY mo.Cass, COALESCE(r.ORIENTAMENTO,'')) "
                         "ORDER BY tipo COLLATE NOCASE, numero, orient COLLATE NOCASE, area");
    QList<QVariantList> g;
    if (!RigheLette(lavoro, ConZona(zona, opachi), g, errore)) return false;
    for (qsizetype i = 0; i < NumeroRighe(g); ++i) {
        GruppoOpaco o;
        // The columns follow the SELECT order: kind, number, orientation, area, then the six MIN
        // and COUNT columns of minimi.
        o.tipo = g[0][i].toString();
        o.numero = static_cast<long>(g[1][i].toLongLong());
        o.orientamento = g[2][i].toString();
        // Only module parts (kind "m") take their area from the query; M, P and S start at 0 until
        // AreeOpache adds the net area.
        o.superficie = o.tipo == QLatin1String("m") ? NumeroLetto(g[3][i]) : std::optional<double>(0.0);
        o.descrizione = TestoLetto(g[4][i]).value_or(QString());
        o.confine = TestoLetto(g[5][i]).value_or(QString());
        o.u = NumeroLetto(g[6][i]);
        o.colore = InteroLetto(g[7][i]);
        o.inclinazione = NumeroLetto(g[8][i]);
        // A COUNT of 0 means the LEFT JOIN found no structure for the element.
        o.strutturaTrovata = g[9][i].toLongLong() > 0;
        d.opachi.push_back(o);
    }

    // The net areas of the plain elements, from the rows in elevation order.
    QList<QVariantList> r;
    // The same rows as in the grouped query, but ungrouped and in elevation order, as AreeOpache
    // needs them for its deductions.
    if (!RigheLette(lavoro, ConZona(zona, RigheInOrdine(zona)), r, errore)) return false;
    std::vector<RigaElevazione> righe;
    for (qsizetype i = 0; i < NumeroRighe(r); ++i)
        righe.push_back({TestoLetto(r[0][i]).value_or(QString()), static_cast<long>(r[1][i].toLongLong()),
                         TestoLetto(r[2][i]).value_or(QString()), NumeroLetto(r[3][i])});
    // Adds the net area of M, P and S groups, and leaves a group missing when one of its rows
    // lacks an area.
    AreeOpache(d.opachi, righe);

    // Glazed groups: windows placed directly, then the window part of the modules.
    const QString trasparenti =
        RigheElevazione(zona)
        + QStringLiteral("SELECT r.ID_ELEMENTO, COALESCE(r.ORIENTAMENTO,''), ")
        + db::SommaCompletaSql(QStringLiteral("ABS(r.SUPERF_CALC)"))
        + QStringLiteral(", MIN(f.Descrizione), "
                         "MIN(f.U_G) FROM righe r INNER JOIN Finestre f ON r.ID_ELEMENTO=f.Fin "
                         "WHERE r.TIPO_ELEMENTO='F' AND f.Tp='T' GROUP BY r.ID_ELEMENTO, COALESCE(r.ORIENTAMENTO,'') "
                         "UNION SELECT MIN(mo.Fin), COALESCE(r.ORIENTAMENTO,''), ")
        + db::SommaCompletaSql(QStringLiteral("ABS(r.SUPERF_CALC)*((f.H_T/100.0)/(f.H_T/100.0+mo.H_Muro+mo.H_cass))"))
        + QStringLiteral(", MIN(f.Descrizione), "
                         "MIN(f.U_G) FROM righe r INNER JOIN Moduli mo ON r.ID_ELEMENTO=mo.Win "
                         "INNER JOIN Finestre f ON mo.Fin=f.Fin WHERE r.TIPO_ELEMENTO='W' AND f.Tp='T' "
                         "GROUP BY r.ID_ELEMENTO, COALESCE(r.ORIENTAMENTO,'') ORDER BY 1, 2, 3");
    QList<QVariantList> t;
    if (!RigheLette(lavoro, ConZona(zona, trasparenti), t, errore)) return false;
    for (qsizetype i = 0; i < NumeroRighe(t); ++i) {
        GruppoTrasparente w;
        w.finestra = static_cast<long>(t[0][i].toLongLong());
        w.orientamento = t[1][i].toString();
        w.superficie = NumeroLetto(t[2][i]);
        w.descrizione = TestoLetto(t[3][i]).value_or(QString());
        w.ug = NumeroLetto(t[4][i]);
        std::optional<double> ug;
        int vetri = 0;
        const std::vector<TelaioFinestra> telai = LeggiTelaiFinestra(lavoro, w.finestra, &errore);
        // LeggiTelaiFinestra reports failure only through errore, so a non-empty text here stops
        // the read.
        if (!errore.isEmpty()) return false;
        // Fin_Uw sets ug and vetri through its arguments; Uw is kept only when the frames give at
        // least one pane, and vetri is stored either way.
        const std::optional<double> uw = Fin_Uw(telai, ug, vetri);
        w.vetri = vetri;
        if (vetri > 0) w.uw = uw;
        QVariantList telaio;
        // Frame number 1 of the window supplies the frame U, the perimeter-to-area ratio and g.
        if (!PrimaRigaLetta(lavoro,
                            db::Istruzione(QStringLiteral("SELECT Telai.U_T, Telai.Lg/Finestre.S_Def, Telai.F_Trasm FROM Finestre "
                                                          "INNER JOIN Telai ON Finestre.Fin=Telai.Fin "
                                                          "WHERE Telai.Nr_Telaio=1 AND Finestre.Fin=?"),
                                           {qlonglong(w.finestra)}),
                            telaio, errore))
            return false;
        // Without a frame 1 these three values stay missing.
        if (!telaio.isEmpty()) {
            w.uTelaio = NumeroLetto(telaio[0]);
            w.perimetroSuArea = NumeroLetto(telaio[1]);  // Null also when S_Def is 0
            w.g = NumeroLetto(telaio[2]);
        }
        // An orientation code that Orientamento does not know gives an empty variable, and then no
        // irradiation is read.
        const QString variabile = Orientamento(w.orientamento).variabile;
        if (!variabile.isEmpty()) {
            QVariantList mesi;
            if (!PrimaRigaLetta(lavoro,
                                db::Istruzione(QStringLiteral("SELECT GEN,FEB,MAR,APR,MAG,GIU,LUG,AGO,\"SET\",OTT,NOV,DIC "
                                                              "FROM Dati_Climatici WHERE VARIABILE=?"),
                                               {variabile}),
                                mesi, errore))
                return false;
            // A found row has all twelve month columns; no row leaves mesi empty and the
            // irradiation missing.
            if (mesi.size() == 12) {
                std::array<double, 12> h{};
                bool completa = true;
                for (int m = 0; m < 12; ++m) {
                    const std::optional<double> x = NumeroLetto(mesi[m]);
                    if (!x) completa = false;
                    h[m] = x.value_or(0);
                }
                // One missing month leaves the whole year missing, never a year padded with zeros.
                if (completa) w.irraggiamento = h;
            }
        }
        d.trasparenti.push_back(w);
    }
    return true;
}

bool LeggiImpianto(long zona, const DatiVerifica& verifica, db::Database& lavoro, const risultati::LavoroCalcolato& calcolato,
                   DatiImpianto& d, QString& errore) {
    // The plant and zone record: the zone's plant row with its zone, or the building's plant
    // row (ID_ZONA 0) with the building's data.
    const QString campi = QStringLiteral(
        "x.SUPERF_PIANTA_LORDA, x.SUPERF_PIANTA_NETTA, x.VOLUME_LORDO, x.VOLUME_NETTO, r.Bagni, r.Aut35kW, r.Ante373, "
        "r.Ricircolo, r.Accumulo, r.AccLitri, r.TipoComb, r.GEN_CON_ACS, r.GEN_SCELTO, r.TERM_DI_EROGA, r.ETA_E, r.ETA_D, "
        "r.ETA_C, r.TIPO_REGOLAZ");
    QVariantList rec;
    // The zone query adds ETA_RECUPERATORE as rec[18], read only in the zone branch below. The
    // building query pairs the ID_ZONA 0 plant row with the first Dati_Edificio row.
    const bool letto =
        zona > 0 ? PrimaRigaLetta(lavoro,
                                  db::Istruzione(QStringLiteral("SELECT ") + campi
                                                     + QStringLiteral(", x.ETA_RECUPERATORE FROM Rendimenti r INNER JOIN Zone x "
                                                                      "ON r.ID_ZONA=x.ID_ZONA WHERE r.ID_ZONA=?"),
                                                 {qlonglong(zona)}),
                                  rec, errore)
                 : PrimaRigaLetta(lavoro,
                                  db::Istruzione(QStringLiteral("SELECT ") + campi
                                                 + QStringLiteral(" FROM Rendimenti r, (SELECT * FROM Dati_Edificio LIMIT 1) x "
                                                                  "WHERE r.ID_ZONA=0")),
                                  rec, errore);
    if (!letto) return false;
    // Unlike the other reads, a missing plant row is an error, because every field below needs it.
    if (rec.isEmpty()) {
        errore = QStringLiteral("nessuna riga dei rendimenti");
        return false;
    }
    d.zona = zona;
    d.superficieLorda = NumeroLetto(rec[0]);
    d.superficieNetta = NumeroLetto(rec[1]);
    d.volumeLordo = NumeroLetto(rec[2]);
    d.volumeNetto = NumeroLetto(rec[3]);
    // rec[4] (bathrooms), rec[8] and rec[9] (storage) are read further down.
    d.aut35kW = VeroLetto(rec[5]);
    d.ante373 = VeroLetto(rec[6]);
    d.ricircolo = VeroLetto(rec[7]);
    // The column's default 0 (a plant never described) or a code of no fuel names no fuel.
    d.tipoComb = InteroLetto(rec[10]);
    // A code that CombustibileNoto rejects becomes missing.
    if (d.tipoComb && !CombustibileNoto(*d.tipoComb)) d.tipoComb.reset();
    d.genConAcs = VeroLetto(rec[11]);
    d.genScelto = InteroLetto(rec[12]);
    d.termErogazione = NumeroLetto(rec[13]);
    d.etaE = NumeroLetto(rec[14]);
    d.etaD = NumeroLetto(rec[15]);
    d.etaC = NumeroLetto(rec[16]);
    // TIPO_REGOLAZ is read as text and trimmed before parsing, so " 3 " gives 3 and a blank or
    // empty text gives missing.
    d.tipoRegolaz = NumeroLetto(TestoLetto(rec[17]).value_or(QString()).trimmed());

    // Returns nullopt after setting errore when the read fails; otherwise it returns the value,
    // which may be Null.
    const auto valore = [&](const QString& sql, const QVariantList& v = {}) -> std::optional<QVariant> {
        db::EsitoLettura esito;
        const QVariant x = db::LeggiValore(lavoro, db::Istruzione(sql, v), &esito);
        if (esito.stato == db::LetturaFallita) {
            errore = esito.errore;
            return std::nullopt;
        }
        return x;
    };

    // A sum over every row, missing when a row lacks the value; nothing when the read fails.
    const auto somma = [&](const QString& espressione, const QString& daDove) -> std::optional<std::optional<double>> {
        db::EsitoLettura esito;
        const std::optional<double> x = db::SommaCompleta(lavoro, espressione, db::Istruzione(daDove), &esito);
        if (esito.stato == db::LetturaFallita) {
            errore = esito.errore;
            return std::nullopt;
        }
        return x;
    };

    // Flats, bathrooms and heat recovery: the zone's own, or summed over the building (a sum
    // with a volume's flats or a zone's bathrooms not entered is no sum: not known).
    if (zona > 0) {
        // A zone counts as a single flat.
        d.appartamenti = 1;
        d.bagni = NumeroLetto(rec[4]);
        d.etaRecuperatore = NumeroLetto(rec[18]);
    } else {
        const auto app = somma(QStringLiteral("NR_APPARTAMENTI"), QStringLiteral("FROM Volumi"));
        if (!app) return false;
        // A missing, zero or negative sum leaves the flats missing; a sum of 3.0 becomes 3.
        if (*app && **app > 0) d.appartamenti = static_cast<int>(**app);
        const auto zone = valore(QStringLiteral("SELECT COUNT(*) FROM Zone WHERE ID_ZONA>0"));
        if (!zone) return false;
        // When zones exist, the bathrooms are summed over their plant rows; otherwise the building
        // row's own value is used.
        if (zone->toLongLong() > 0) {
            const auto b = somma(QStringLiteral("Bagni"), QStringLiteral("FROM Rendimenti WHERE ID_ZONA>0"));
            if (!b) return false;
            d.bagni = *b;
        } else {
            d.bagni = NumeroLetto(rec[4]);
        }
        // The volumes' mean recovery: a volume without its value leaves the mean unknown, never
        // the mean of the others.
        const auto recupero = somma(QStringLiteral("ETA_RECUPERATORE"), QStringLiteral("FROM Volumi"));
        if (!recupero) return false;
        const auto volumi = valore(QStringLiteral("SELECT COUNT(*) FROM Volumi"));
        if (!volumi) return false;
        const double n = volumi->toDouble();
        // Mean equals sum over the number of volumes: 0.6 and 0.8 over 2 volumes give 0.7. With no
        // volumes, or a missing sum, it stays missing.
        if (*recupero && n > 0) d.etaRecuperatore = **recupero / n;
    }

    // Hot water: generation efficiency, and the storage of the building's row for a central system.
    d.rendimentoGenAcs = RendimentoGenerazioneCenedNoto(zona, verifica.CodiceImpianto, calcolato, &d.acsNullaDaProdurre,
                                                        &d.mancanteGenAcs);
    // A central hot-water system: the building's storage.
    if (verifica.CodiceImpianto && metodo::AcsCentrale(*verifica.CodiceImpianto)) {
        QVariantList r0;
        if (!PrimaRigaLetta(lavoro, db::Istruzione(QStringLiteral("SELECT Accumulo, AccLitri FROM Rendimenti WHERE ID_ZONA=0")),
                            r0, errore))
            return false;
        if (!r0.isEmpty() && VeroLetto(r0[0])) {
            d.accumulo = true;
            d.accLitri = InteroLetto(r0[1]);
        }
    }
    // For the building, rec is the ID_ZONA 0 row itself, so this repeats the same check.
    if (!d.accumulo && VeroLetto(rec[8])) {
        d.accumulo = true;
        d.accLitri = InteroLetto(rec[9]);
    }

    // Heating: room height, floors, boiler and heat pump.
    const auto alt = valore(QStringLiteral("SELECT Altezza FROM Locali_Default LIMIT 1"));
    if (!alt) return false;
    d.altezza = NumeroLetto(*alt);
    const auto piani = valore(QStringLiteral("SELECT COUNT(*) FROM igDatiPiano"));
    if (!piani) return false;
    // The number of floors is the count of igDatiPiano rows.
    d.piani = static_cast<int>(piani->toLongLong());
    QVariantList c;
    // The row is chosen by ID_ZONA equal to zona, so the building (zona 0) reads the ID_ZONA 0
    // row.
    if (!PrimaRigaLetta(lavoro,
                        db::Istruzione(QStringLiteral("SELECT TIPO_COMBU, TIPO_CAL_CA, AMBI_INSTA, STATO_CT, CARATT_GEN_CA, PNF_CA, "
                                                      "PE_BR_CA, PPO, PD_CA, PFBS_CA, PF_CA FROM Caldaia WHERE ID_ZONA=?"),
                                       {qlonglong(zona)}),
                        c, errore))
        return false;
    // Without a boiler row the boiler stays missing.
    if (!c.isEmpty()) {
        CaldaiaCened k;
        k.tipoCombu = InteroLetto(c[0]);
        k.tipoCalCa = TestoLetto(c[1]);
        k.ambiInsta = TestoLetto(c[2]);
        k.statoCt = TestoLetto(c[3]);
        k.carattGen = TestoLetto(c[4]);
        k.pnf = NumeroLetto(c[5]);
        k.peBr = NumeroLetto(c[6]);
        k.ppo = NumeroLetto(c[7]);
        k.pd = NumeroLetto(c[8]);
        k.pfbs = NumeroLetto(c[9]);
        k.pf = NumeroLetto(c[10]);
        d.caldaia = k;
    }
    QVariantList p;
    if (!PrimaRigaLetta(lavoro,
                        db::Istruzione(QStringLiteral("SELECT ELETTR_CHIMICA, COPE, COPT, TEMP_RIF FROM Pompa_Calore WHERE ID_ZONA=?"),
                                       {qlonglong(zona)}),
                        p, errore))
        return false;
    // Without a heat pump row the pump stays missing; a nonzero ELETTR_CHIMICA counts as
    // electric-chemical.
    if (!p.isEmpty()) d.pompa = PompaCaloreCened{VeroLetto(p[0]), NumeroLetto(p[1]), NumeroLetto(p[2]), NumeroLetto(p[3])};
    return true;
}

} // namespace bv::cened2008
