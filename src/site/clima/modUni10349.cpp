/*
 * Computes a site's climate from the reference localities of the climate archive, and reads and
 * sums up the job's monthly rows in Dati_Climatici. Every query goes through clima::Leggi, so a
 * failed read is reported under the function's name and otherwise looks like an empty result,
 * which each function turns into its neutral result. Results are [field][row] lists: the month
 * fields are spliced into each SELECT from mesiArchivio or mesiLavoro, and mesiRilevati,
 * mesiCompleti or mesi turn twelve consecutive fields of one row into monthly values.
 * TempMediaMensile and PressVaporeMensile build on LocRifInvIndex and DatiClimaRif, and
 * IrradMaxOrizzMese builds on VarMaxAnno.
 */
#include "site/clima/modUni10349.h"

#include "metodo/Conversioni.h"
#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"
#include "platform/num/Numeri.h"
#include "site/Psicrometria.h"
#include "site/clima/LetturaClima.h"

#include <cmath>
#include <algorithm>

namespace bv {

namespace {

using clima::Leggi;
using clima::Righe;

// Short local names for the shared clima conversions, with the same Null and text handling.
bool vuoto(const Righe& r) { return clima::Vuoto(r); }
double numero(const QVariant& v) { return clima::Numero(v); }
long intero(const QVariant& v) { return clima::Intero(v); }
QString testo(const QVariant& v) { return clima::Testo(v); }

// Column list of the archive's DatiClima, spliced in as %1, so that field 0 of the result is
// January.
QString mesiArchivio() {
    return QStringLiteral("Mese01,Mese02,Mese03,Mese04,Mese05,Mese06,Mese07,Mese08,Mese09,Mese10,Mese11,Mese12");
}

// Column list of the job's Dati_Climatici; SET is quoted because it is an SQL keyword.
QString mesiLavoro() { return QStringLiteral("GEN,FEB,MAR,APR,MAG,GIU,LUG,AGO,\"SET\",OTT,NOV,DIC"); }

bool nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Twelve monthly values starting at field primo of row r, a Null month missing.
MesiRilevati mesiRilevati(const Righe& righe, int primo, int r = 0) {
    MesiRilevati v{};
    for (int m = 0; m < 12; ++m) {
        // Results are indexed field first, then row, so month m of row r sits at field primo + m.
        const QVariant& x = righe[primo + m][r];
        // A Null month stays an empty optional; a text that is not a number still becomes 0
        // through numero.
        if (!nullo(x)) v[static_cast<size_t>(m)] = numero(x);
    }
    return v;
}

// The same when every month is there; nothing otherwise.
std::optional<ValoriMensili> mesiCompleti(const Righe& righe, int primo, int r = 0) {
    return MesiCompleti(mesiRilevati(righe, primo, r));
}

// Twelve monthly values starting at field primo of row r, a Null month as 0.
ValoriMensili mesi(const Righe& righe, int primo, int r = 0) {
    ValoriMensili v{};
    // Unlike mesiRilevati, a Null month or an unreadable text becomes 0 here, so the caller cannot
    // tell it from a real 0.
    for (int m = 0; m < 12; ++m) v[static_cast<size_t>(m)] = numero(righe[primo + m][r]);
    return v;
}

// Vertical temperature gradient (m/K) of a geographic zone: the "ZONAG" pick list's Valore
// read as a whole number. Nothing without a row, and nothing for a gradient of 0, which
// would divide by zero.
std::optional<long> gradiente(db::Database& config, const QVariant& zona, const QString& procedura) {
    const Righe r = Leggi(config,
                          db::Istruzione(QStringLiteral("SELECT Valore FROM ComboItem WHERE Tipo=? AND Codice=?"),
                                         {QStringLiteral("ZONAG"), testo(zona)}),
                          procedura);
    if (vuoto(r)) return std::nullopt;
    // The Valore is read as a number and rounded half to even to a whole number before the zero
    // check.
    const long g = intero(r[0][0]);
    // Both callers divide an altitude difference by this value.
    if (g == 0) return std::nullopt;
    return g;
}

// Only a date or date-time value gives a date; any other type, a text included, gives an invalid
// date.
QDate data(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return {};
}

// Zone, dates and inclusive day count of a row (Zona, DataInizioRisc, DataFineRisc).
int stagione(const Righe& r, QString& zona, QDate& inizio, QDate& fine) {
    // Only the first row is read; callers fetch at most one.
    zona = testo(r[0][0]);
    const QDate i = data(r[1][0]);
    const QDate f = data(r[2][0]);
    // One missing date is enough to clear both, so a zone never has half a season.
    if (!i.isValid() || !f.isValid()) {
        inizio = QDate();
        fine = QDate();
        return 0;
    }
    inizio = i;
    fine = f;
    // Inclusive count: 1 Nov to 30 Nov of the same year is 29 days apart, so 30 days.
    return static_cast<int>(i.daysTo(f)) + 1;
}

} // namespace

std::optional<ValoriMensili> MesiCompleti(const MesiRilevati& mesi) {
    ValoriMensili v{};
    for (size_t m = 0; m < 12; ++m) {
        // Stops at the first missing month; the months before it are discarded.
        if (!mesi[m]) return std::nullopt;
        v[m] = *mesi[m];
    }
    return v;
}

MesiRilevati MesiNoti(const ValoriMensili& valori) {
    MesiRilevati v{};
    for (size_t m = 0; m < 12; ++m) v[m] = valori[m];
    return v;
}

bool MesiVuoti(const MesiRilevati& mesi) {
    return std::none_of(mesi.begin(), mesi.end(), [](const std::optional<double>& m) { return m.has_value(); });
}

const std::vector<QString>& VariabiliClimatiche() {
    // Built once on the first call and shared by every caller afterwards.
    static const std::vector<QString> v = {
        QStringLiteral("Tmed"),  QStringLiteral("Pvap"),  QStringLiteral("H_000"), QStringLiteral("H_045"),
        QStringLiteral("H_090"), QStringLiteral("H_135"), QStringLiteral("H_180"), QStringLiteral("H_225"),
        QStringLiteral("H_270"), QStringLiteral("H_315"), QStringLiteral("H_360")};
    return v;
}

long LocRifInvIndex(db::Database& clima, const QString& nome) {
    const QString n = nome.trimmed();
    if (n.isEmpty()) return 0;
    // Several rows may share a Comune; the ascending order with a single row read takes the
    // smallest LOCALITA_RIF.
    const Righe r = Leggi(clima,
                          db::Istruzione(QStringLiteral("SELECT LOCALITA_RIF FROM LocRiferInv WHERE Comune=? "
                                                        "ORDER BY LOCALITA_RIF"),
                                         {n}),
                          QStringLiteral("LocRifInvIndex"));
    if (vuoto(r)) return 0;
    return intero(r[0][0]);
}

bool DatiClimaRif(db::Database& clima, long localita, const QString& variabile, ValoriMensili& valori) {
    const Righe r = Leggi(clima,
                          db::Istruzione(QStringLiteral("SELECT %1 FROM DatiClima WHERE LOC=? AND VARIABILE=?")
                                             .arg(mesiArchivio()),
                                         {static_cast<qlonglong>(localita), variabile}),
                          QStringLiteral("DatiClimaRif"));
    // valori is only assigned after all twelve months are found, so a failure leaves the caller's
    // array untouched.
    if (vuoto(r)) return false;
    const auto v = mesiCompleti(r, 0);
    if (!v) return false;
    valori = *v;
    return true;
}

MesiRilevati MesiClimaLavoro(db::Database& lavoro, const QString& variabile) {
    // The variable names hold "_", a wildcard of LIKE: the row is found by its name.
    const Righe r = Leggi(lavoro,
                          db::Istruzione(QStringLiteral("SELECT %1 FROM Dati_Climatici WHERE VARIABILE=?").arg(mesiLavoro()),
                                         {variabile}),
                          QStringLiteral("MesiClimaLavoro"));
    // An empty array is twelve empty optionals: every month missing.
    if (vuoto(r)) return {};
    return mesiRilevati(r, 0);
}

int Dpr412ZoneClima(db::Database& clima, int gradiGiorno, QString& zona, QDate& inizio, QDate& fine) {
    // Cleared first so that a degree-day count above every bound leaves an empty zone while the
    // dates stay as they were.
    zona.clear();
    const Righe r = Leggi(clima,
                          db::Istruzione(QStringLiteral("SELECT Zona, DataInizioRisc, DataFineRisc FROM Dpr412ZoneClima "
                                                        "WHERE MaxGradiGiorno>=? ORDER BY MaxGradiGiorno"),
                                         {gradiGiorno}),
                          QStringLiteral("Dpr412ZoneClima"));
    if (vuoto(r)) return 0;
    // Smallest bound not below the count: with bounds 600 and 900, 750 degree-days take the 900
    // row.
    return stagione(r, zona, inizio, fine);
}

int Dpr412Stagione(db::Database& clima, const QString& zona, QDate& inizio, QDate& fine) {
    const QString z = zona.trimmed();
    if (z.isEmpty()) return 0;
    const Righe r = Leggi(clima,
                          db::Istruzione(QStringLiteral("SELECT Zona, DataInizioRisc, DataFineRisc FROM Dpr412ZoneClima "
                                                        "WHERE Zona=?"),
                                         {z}),
                          QStringLiteral("Dpr412Stagione"));
    if (vuoto(r)) return 0;
    // The zone read back is discarded; the caller's zona is never overwritten here.
    QString letta;
    return stagione(r, letta, inizio, fine);
}

bool Uni7357TempProgettoInv(db::Database& clima, db::Database& config, const QString& nome, int altitudine,
                            double& temperatura) {
    const QString procedura = QStringLiteral("Uni7357TempProgettoInv");
    const QString n = nome.trimmed();
    if (n.isEmpty()) return false;
    const Righe r = Leggi(clima,
                          db::Istruzione(QStringLiteral("SELECT Altitudine, TEMP_OUT_PROG, ZonaGeogr FROM LocRiferInv "
                                                        "WHERE Comune=? ORDER BY LOCALITA_RIF"),
                                         {n}),
                          procedura);
    // A Null TEMP_OUT_PROG gives false instead of being read as 0 degrees.
    if (vuoto(r) || nullo(r[1][0])) return false;
    const long hRif = intero(r[0][0]);
    const long tRif = intero(r[1][0]);
    const auto g = gradiente(config, r[2][0], procedura);
    if (!g) return false;
    // Both reference values are whole numbers. Example: TEMP_OUT_PROG -5, reference at 200 m, site
    // at 500 m, gradient 200: 300/200 = 1.5 rounds to 2, so -7.
    temperatura = static_cast<double>(tRif) -
                  ArrotondaPari(static_cast<double>(altitudine - hRif) / static_cast<double>(*g), 0);
    return true;
}

std::optional<ValoriMensili> TempMediaMensile(db::Database& clima, db::Database& config, const QString& nome,
                                              int altitudine) {
    const QString procedura = QStringLiteral("TempMediaMensile");
    // The reference is found by name, then its altitude and zone are read by code, so both reads
    // concern the same LOCALITA_RIF.
    const long codice = LocRifInvIndex(clima, nome);
    if (codice == 0) return std::nullopt;
    const Righe r = Leggi(clima,
                          db::Istruzione(QStringLiteral("SELECT ZonaGeogr, Altitudine FROM LocRiferInv WHERE LOCALITA_RIF=?"),
                                         {static_cast<qlonglong>(codice)}),
                          procedura);
    if (vuoto(r)) return std::nullopt;
    const long hRif = intero(r[1][0]);
    const auto g = gradiente(config, r[0][0], procedura);
    if (!g) return std::nullopt;
    ValoriMensili rif{};
    if (!DatiClimaRif(clima, codice, QStringLiteral("Tmed"), rif)) return std::nullopt;
    // The correction is rounded once before it is subtracted: 250 m with a gradient of 180 gives
    // 1.388..., so 1.4; a reference 5.0 then gives 3.6.
    const double c = ArrotondaPari(static_cast<double>(altitudine - hRif) / static_cast<double>(*g), 1);
    ValoriMensili sito{};
    for (size_t m = 0; m < 12; ++m) sito[m] = ArrotondaPari(rif[m] - c, 1);
    return sito;
}

std::optional<ValoriMensili> PressVaporeMensile(db::Database& clima, const QString& nome,
                                                const ValoriMensili& tempSito) {
    const long codice = LocRifInvIndex(clima, nome);
    if (codice == 0) return std::nullopt;
    ValoriMensili tRif{};
    ValoriMensili pRif{};
    // Both reference rows must be complete; the Pvap row is not read when the Tmed row fails.
    if (!DatiClimaRif(clima, codice, QStringLiteral("Tmed"), tRif) || !DatiClimaRif(clima, codice, QStringLiteral("Pvap"), pRif))
        return std::nullopt;
    ValoriMensili p{};
    for (size_t m = 0; m < 12; ++m)
        p[m] = ArrotondaPari(PressSaturazione(tempSito[m]) * pRif[m] / PressSaturazione(tRif[m]), 1);
    return p;
}

std::optional<ValoriMensili> PressVaporeMensile(db::Database& clima, db::Database& lavoro, const QString& nome) {
    // The locality is checked before the job is read; the other overload then finds the locality
    // again.
    if (LocRifInvIndex(clima, nome) == 0) return std::nullopt;
    const Righe r = Leggi(lavoro,
                          db::Istruzione(QStringLiteral("SELECT %1 FROM Dati_Climatici WHERE VARIABILE=?").arg(mesiLavoro()),
                                         {QStringLiteral("Tmed")}),
                          QStringLiteral("PressVaporeMensile"));
    if (vuoto(r)) return std::nullopt;
    // A site temperature never entered in any month gives nothing rather than a pressure computed
    // from 0.
    const auto tempSito = mesiCompleti(r, 0);
    if (!tempSito) return std::nullopt;
    return PressVaporeMensile(clima, nome, *tempSito);
}

std::optional<TabellaIrraggiamento> IrradMediaMensile(db::Database& clima, const QString& nomeTemp,
                                                      const QString& nomeSole, int latitudineGr,
                                                      int latitudineMin) {
    const QString procedura = QStringLiteral("IrradMediaMensile");
    const QString n1 = nomeTemp.trimmed();
    const QString n2 = nomeSole.trimmed();
    if (n1.isEmpty() || n2.isEmpty()) return std::nullopt;
    const double phi = GradiDecimali(latitudineGr, latitudineMin);

    // Reads the first row for the name by ascending LOCALITA_RIF, the same one LocRifInvIndex
    // picks.
    const auto localita = [&](const QString& nome, double& latitudine, long& codice) {
        const Righe r = Leggi(clima,
                              db::Istruzione(QStringLiteral("SELECT Latitudine, LOCALITA_RIF FROM LocRiferInv "
                                                            "WHERE Comune=? ORDER BY LOCALITA_RIF"),
                                             {nome}),
                              procedura);
        if (vuoto(r)) return false;
        latitudine = numero(r[0][0]);
        codice = intero(r[1][0]);
        return true;
    };
    double phi1 = 0, phi2 = 0;
    long l1 = 0, l2 = 0;
    // The second name is not looked up when the first one has no row.
    if (!localita(n1, phi1, l1) || !localita(n2, phi2, l2)) return std::nullopt;

    const auto righeH = [&](long codice) {
        // The underscore is escaped so that only names beginning with "H_" match; maxRighe 0 reads
        // every such row, ordered by name.
        return Leggi(clima,
                     db::Istruzione(QStringLiteral("SELECT VARIABILE, %1 FROM DatiClima WHERE LOC=? AND "
                                                   "VARIABILE LIKE 'H\\_%' ESCAPE '\\' ORDER BY VARIABILE")
                                        .arg(mesiArchivio()),
                                    {static_cast<qlonglong>(codice)}),
                     procedura, 0);
    };
    const Righe r1 = righeH(l1);
    const Righe r2 = righeH(l2);
    if (vuoto(r1) || vuoto(r2)) return std::nullopt;

    TabellaIrraggiamento tabella;
    // Field 0 holds one VARIABILE per row, so its size is the first locality's row count.
    for (int i = 0; i < r1[0].size(); ++i) {
        const QString variabile = testo(r1[0][i]);
        // The partner row is the second locality's row of the same variable.
        int j = -1;
        // The names are compared ignoring letter case; the first match wins.
        for (int k = 0; k < r2[0].size() && j < 0; ++k)
            if (testo(r2[0][k]).compare(variabile, Qt::CaseInsensitive) == 0) j = k;
        if (j < 0) continue;
        // Month fields start at 1 because field 0 is VARIABILE.
        const auto m1 = mesiCompleti(r1, 1, i);
        const auto m2 = mesiCompleti(r2, 1, j);
        if (!m1 || !m2) continue;
        const ValoriMensili& h1 = *m1;
        const ValoriMensili& h2 = *m2;
        RigaMensile riga;
        riga.Variabile = variabile;
        for (size_t m = 0; m < 12; ++m) {
            // Interpola gives the first value when the two latitudes are equal.
            double h = ArrotondaPari(Interpola(phi, phi1, phi2, h1[m], h2[m]), 1);
            const double minimo = std::min(h1[m], h2[m]);
            const double massimo = std::max(h1[m], h2[m]);
            // Example: references 4.0 and 6.0 give bounds 3.6 and 6.6; a value of 3.5 becomes 4.0
            // and one of 6.7 becomes 6.0.
            if (h < 0.9 * minimo) h = minimo;
            if (h > 1.1 * massimo) h = massimo;
            riga.Valori[m] = h;
        }
        tabella.push_back(riga);
    }
    // Rows exist at both localities, yet none paired with a complete row at each.
    if (tabella.empty()) return std::nullopt;
    return tabella;
}

void VelocitaDirVento(db::Database& clima, int altitudine, const QString& regioneVento, const QString& kmMare,
                      long localitaVento, QString& direzione, double& ventoMedio, double& ventoMassimo) {
    const QString procedura = QStringLiteral("VelocitaDirVento");
    const QString regione = regioneVento.trimmed();
    const QString classe = kmMare.trimmed();
    // Returning here leaves all three outputs as the caller passed them.
    if (regione.isEmpty() || classe.isEmpty() || localitaVento == 0) return;
    const Righe rif = Leggi(clima,
                            db::Istruzione(QStringLiteral("SELECT Zona_Vento, Vento_Med, DIREZ_PREV FROM LocRiferInv "
                                                          "WHERE LOCALITA_RIF=?"),
                                           {static_cast<qlonglong>(localitaVento)}),
                            procedura);
    if (vuoto(rif)) return;
    const long zonaRif = intero(rif[0][0]);
    const double ventoRif = numero(rif[1][0]);
    // Set before the table lookups, so a missing table III or IV row still leaves the direction
    // written.
    direzione = testo(rif[2][0]);
    // The bound is strict: with bounds 500 and 1000, a site at exactly 500 m takes the 1000 row.
    const Righe p3 = Leggi(clima,
                           db::Istruzione(QStringLiteral("SELECT ZonaVento FROM Uni10349ProspIII WHERE RegioneVento=? "
                                                         "AND KmDalMare=? AND AltitudineMax>? ORDER BY AltitudineMax"),
                                          {regione, classe, altitudine}),
                           procedura);
    if (vuoto(p3)) return;
    const long zona = intero(p3[0][0]);
    const Righe p4 = Leggi(clima,
                           db::Istruzione(QStringLiteral("SELECT Correzione FROM Uni10349ProspIV WHERE ZonaVento=? "
                                                         "AND ZonaVentoRif=?"),
                                          {static_cast<qlonglong>(zona), static_cast<qlonglong>(zonaRif)}),
                           procedura);
    if (vuoto(p4)) return;
    // The maximum is taken from the corrected mean, so both speeds carry the same correction.
    ventoMedio = ventoRif * numero(p4[0][0]);
    ventoMassimo = 2.0 * ventoMedio;
}

bool Uni10339TempBulboSecco(db::Database& clima, const QString& localita, int altitudine, const QString& provincia,
                            double& tempBulboSecco, double& pressSaturazione, double& umiditaRel,
                            double& umiditaAssoluta) {
    const QString procedura = QStringLiteral("Uni10339TempBulboSecco");
    const QString nome = localita.trimmed();
    const QString sigla = provincia.trimmed();
    if (nome.isEmpty() || sigla.isEmpty()) return false;
    const Righe est = Leggi(clima,
                            db::Istruzione(QStringLiteral("SELECT Altitudine, TempBulboSecco, UmiditaRelEst FROM "
                                                          "LocRiferEst WHERE Localita=? ORDER BY Codice"),
                                           {nome}),
                            procedura);
    // Both rows are read before any output is written, so a missing province row also leaves every
    // output unchanged.
    if (vuoto(est)) return false;
    const Righe terr = Leggi(clima,
                             db::Istruzione(QStringLiteral("SELECT Ripart FROM TerritorioIstat WHERE SiglaPr=?"), {sigla}),
                             procedura);
    if (vuoto(terr)) return false;
    LocRiferEstDati rif;
    rif.Altitudine = static_cast<int>(intero(est[0][0]));
    rif.TempBulboSecco = numero(est[1][0]);
    rif.UmiditaRelEst = numero(est[2][0]);
    // The computation itself is done by the overload taking the reference's data and the
    // partition's Ripart text.
    Uni10339TempBulboSecco(rif, testo(terr[0][0]), altitudine, tempBulboSecco, pressSaturazione, umiditaRel,
                           umiditaAssoluta);
    return true;
}

double VarMaxAnno(const QString& variabile, db::Database& lavoro) {
    // The variable names hold "_", a wildcard of LIKE: the row is found by its name.
    const Righe r = Leggi(lavoro,
                          db::Istruzione(QStringLiteral("SELECT %1 FROM Dati_Climatici WHERE VARIABILE=?").arg(mesiLavoro()),
                                         {variabile}),
                          QStringLiteral("VarMaxAnno"));
    if (vuoto(r)) return 0.0;
    // Null months count as 0 here, so a row of negative values with one Null month gives 0.
    const ValoriMensili v = mesi(r, 0);
    return *std::max_element(v.begin(), v.end());
}

double IrradMaxOrizzMese(db::Database& lavoro) {
    // Without the row VarMaxAnno gives 0, so the conversion is applied to 0.
    return metodo::IrradianzaDaMJGiorno(VarMaxAnno(QStringLiteral("H_000"), lavoro));
}

std::optional<double> IrradMaxOrizzMeseNota(db::Database& lavoro) {
    const Righe r = Leggi(lavoro,
                          db::Istruzione(QStringLiteral("SELECT %1 FROM Dati_Climatici WHERE VARIABILE=?").arg(mesiLavoro()),
                                         {QStringLiteral("H_000")}),
                          QStringLiteral("IrradMaxOrizzMese"));
    if (vuoto(r)) return std::nullopt;
    double massimo = 0;
    for (int m = 0; m < 12; ++m) {
        const QVariant v = r[m][0];
        bool ok = false;
        // ok stays false for a Null month, so a month never entered gives nothing instead of
        // counting as 0.
        const double x = v.isNull() ? 0.0 : v.toDouble(&ok);
        // A text that is not a number, or an infinite value, also gives nothing.
        if (!ok || !std::isfinite(x)) return std::nullopt;
        massimo = std::max(massimo, x);
    }
    // massimo starts at 0, so a row whose months are all 0 or below gives nothing.
    if (!(massimo > 0)) return std::nullopt;
    return metodo::IrradianzaDaMJGiorno(massimo);
}

double IrradMaxOrizzMese(const ValoriMensili& orizzontale) {
    // All twelve values count as given; no month is treated as missing.
    return metodo::IrradianzaDaMJGiorno(*std::max_element(orizzontale.begin(), orizzontale.end()));
}

} // namespace bv
