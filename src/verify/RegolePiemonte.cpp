/*
 * Implements the Piemonte rules: rule 3 (2007) and rules 5 and 7 (2009), each picked by the
 * absolute value of normaL, whose negative sign selects a variant set of limits.
 * Piem_CaricaVerifiche fills a DatiVerifica record between IniziaCaricamento and
 * ConcludiCaricamento. It reads the zone's result row, plant fields, energy figures and three
 * component reads, then derives the intervention index and the required-check mask from the
 * applicability tables. Piem_EsitiElenchi then judges each envelope list through ElementiVerifica,
 * storing the verdict in StatoPiemonte and a pass flag in the record. Piem_Righe reads the record
 * and that state together to build the 6 or 17 check rows, so it must run after a load.
 */
#include "verify/RegolePiemonte.h"

#include "envelope/VtiStrutture.h"
#include "metodo/CategorieEdificio.h"
#include "metodo/CodiceImpianto.h"
#include "metodo/LimitiGeneratore.h"
#include "platform/db/Dati.h"
#include "platform/num/Numeri.h"
#include "risultati/EnergiaZona.h"
#include "risultati/EnergieAcsLavoro.h"
#include "site/clima/modUni10349.h"
#include "platform/num/Figure.h"
#include "verify/CodiciVerifica.h"
#include "verify/ComponentiZona.h"
#include "verify/RigheRegionali.h"
#include "verify/ValoriVerifica.h"

#include <algorithm>
#include <cmath>

namespace bv {

namespace {
using valori::Numero;
using valori::Positivo;

using valori::Id;

// A value as the single-precision number the rules compare.
std::optional<double> Singolo(std::optional<double> v) {
    // The value is rounded to float and widened back, so a computed value and a limit compare at
    // the same single precision; a computed 0.33 read from a float column then equals the limit
    // 0.33 instead of differing in the last double digits.
    return v ? std::optional<double>(static_cast<double>(static_cast<float>(*v))) : std::nullopt;
}

// True when the boundary code is one of the set; an empty code matches every set.
bool TipoIn(const QString& tipo, std::initializer_list<const char*> insieme) {
    // The code is trimmed and compared without case, so " t" matches "T"; an empty code matches
    // every set, so a component without a boundary code falls under every limit that TipoIn gates.
    const QString t = tipo.trimmed();
    if (t.isEmpty()) return true;
    for (const char* s : insieme)
        if (t.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// An empty code gives a null QChar, which matches none of the letters the limit switches test, so
// its limit is 0 and the element is skipped.
QChar Lettera(const QString& codice) { return codice.isEmpty() ? QChar() : codice.at(0).toUpper(); }

// Only the rule number matters here; callers read the sign of normaL separately as the variant
// switch.
int Norma(int normaL) { return std::abs(normaL); }

// ---- Applicability tables ----

struct AppPiem {
    // Keys are "i01" to "i09", the form Piem_ChiaveIntervento builds from an intervention index.
    const char* chiave;
    // Read by MaskVerifiche into a bit mask of check codes; a space or '-' stands where no check
    // is shown.
    const char* mostrate;
    // With nullptr, Piem_Applic and Piem_Applic09 use the stored NL_Abil masked to the shown
    // checks, so the user chooses only among checks on screen.
    const char* richieste;  // nullptr: the stored choice
};

// The 2007 table: six check positions, one per row of Righe07.
constexpr AppPiem Applicabilita07[] = {
    {"i01", "123 56", "123 56"}, {"i02", "123 56", "123 56"}, {"i03", "123 56", "123 56"},
    {"i04", "123 56", " 23 56"}, {"i05", "12 4 6", " - - -"}, {"i06", "12 4 6", " 2 4 -"},
    {"i07", "12 456", " - -5-"}, {"i08", "12 4 6", " - - -"}, {"i09", "123 56", nullptr},
};

// The 2009 table: its strings run past digit codes into letters up to H, one position per row of
// Righe09.
constexpr AppPiem Applicabilita09[] = {
    {"i01", "123 - 7 - BC EFGH", "123 - 7 - BC EFGH"}, {"i02", "123 -6  - BC E - ", "123 -6  - BC E - "},
    {"i03", "123 - 7 - B  EF  ", "  3 - 7 - B  EF  "}, {"i04", "123 - - 9 B  E - ", "  3 - - 9 B  E - "},
    {"i05", " - 45 -8  B D  - ", " - 45 -8  B D  - "}, {"i06", " - 45 -8-AB DE - ", " - 45 -8-AB DE - "},
    {"i07", " -  - - - - - FGH", " -  - - - - - FGH"}, {"i08", " -  - - - - - FG ", " -  - - - - - FG "},
    {"i09", "123 - 7 - BC EFGH", nullptr},
};

// A linear search by exact key; an unknown key, including the empty one of an index outside 1 to
// 9, gives nullptr and so an empty ApplicabilitaPiem with mask 0.
template <size_t N>
const AppPiem* Cerca(const AppPiem (&tabella)[N], const QString& chiave) {
    for (const AppPiem& a : tabella)
        if (chiave == QLatin1String(a.chiave)) return &a;
    return nullptr;
}

// ---- Rows ----

struct DefRiga {
    // The caption as stored; converted with fromUtf8 because the 2009 captions can hold non-ASCII
    // text.
    const char* titolo;
    // The key the row hands on: a list kind for ElementiVerifica when elenco is true, else a
    // detail key.
    const char* chiave;
    // True marks a flag row judged by an element list; Piem_Righe sets valore to its opposite.
    bool elenco;
};

// Rows 3 and 4 share the "Opache" key and caption; Piem_Righe tells them apart by rule sign,
// judging row 3 with norma and row 4 with -norma.
constexpr DefRiga Righe07[RighePiemonte07] = {
    {"Fabbisogno energetico dell'involucro edilizio", "PrestEn", false},
    {"Trasmittanza media chiusure trasparenti", "Infissi", true},
    {"Trasmittanza media strutture opache", "Opache", true},
    {"Trasmittanza media strutture opache", "Opache", true},
    {"Produzione ACS con fonte rinnovabile", "Acs", false},
    {"Massa superficiale", "MassaNoInt", true},
};

// The 2009 rows, 17 in all, indexed by row number minus one.
constexpr DefRiga Righe09[RighePiemonte09] = {
    {"Fabbisogno energetico annuo per il riscaldamento", "PrestEn", false},
    {"Prestazione energetica per il raffrescamento estivo", "PrestRaffr", false},
    {"Trasmittanza media serramenti", "Infissi", true},
    {"Trasmittanza media serramenti (solo tipi T, U, N)", "InfissiTUN", true},
    {"Trasmittanza solo vetro (solo tipo T)", "Vetri", true},
    {"Trasmittanza media complessiva pareti opache", "TrasmStr", false},
    {"Trasmittanza media strutture opache", "Opache", true},
    {"Trasmittanza coperture", "Copert", true},
    {"Trasmittanza media strutture opache (+30%)", "Opache+30", true},
    {"Trasmittanza media strutture opache (+30%) solo muri T e G", "Opache30MT", true},
    {"Trasmittanza divisori", "OpacheDiv", true},
    {"Trasmittanza periodica", "Tperiodica", true},
    {"Trasmittanza periodica coperture", "TperiodCop", true},
    {"Verifica termoigrometrica", "VTI", true},
    {"Produzione ACS con fonte rinnovabile", "Acs", false},
    {"Rendimento globale medio stagionale", "EtaG", false},
    {"Rendimento globale per acqua calda", "EtaGacs", false},
};

// The renewable hot-water share limit, %.
constexpr double LimiteAcsPiemonte = 60.0;

// ---- Element lists ----

struct StrutturaJob {
    // Kept as raw QVariants so a Null stays distinct from 0 until each list decides what a missing
    // value means.
    QVariant chkVTI, chkMassa, massaAreica, massaNoInt, yie;
};

// Builds a map from structure code to its job fields, the code being TipoStr joined to NumStr, so
// type "M" number 3 gives "M3", the form of the Codice column of the component tables. A duplicate
// code keeps the last row read, and QMap iterates in key order, which sets the order of the mass
// list.
QMap<QString, StrutturaJob> LeggiStrutture(db::Database& lavoro, QStringList& avvisi, bool& letta) {
    QMap<QString, StrutturaJob> out;
    db::EsitoLettura esito;
    const TabellaRecord t = LoadRec(QStringLiteral("SELECT TipoStr || CAST(NumStr AS TEXT) AS Codice, ChkVTI, ChkMassa, "
                                                   "MassaAreica, MassaNoInt, YIE FROM StrOpache ORDER BY TipoStr, NumStr"),
                                    lavoro, &esito);
    // An empty StrOpache counts as read; only a real failure sets letta false and adds the
    // warning.
    letta = esito.riuscita() || esito.stato == db::NessunaRiga;
    if (!letta) avvisi.append(QStringLiteral("Strutture opache non leggibili: %1").arg(esito.errore));
    for (int r = 0; r < t.Righe(); ++r)
        out.insert(t.Valore(QStringLiteral("Codice"), r).toString(),
                   {t.Valore(QStringLiteral("ChkVTI"), r), t.Valore(QStringLiteral("ChkMassa"), r),
                    t.Valore(QStringLiteral("MassaAreica"), r), t.Valore(QStringLiteral("MassaNoInt"), r),
                    t.Valore(QStringLiteral("YIE"), r)});
    return out;
}

// Picks the U limit set from rule and list kind: 2007 uses set 0 (1 for the variant), glass alone
// set 4, the T, U, N list set 5 (6 for the variant), the others set 2 (3 for the variant). An
// element whose limit is not above 0 is not subject and never enters the list.
void Trasparenti(const QString& tipo, int normaL, const DatiVerifica& d, ElencoVerifica& out) {
    const int norma = Norma(normaL);
    const bool variante = normaL < 0;
    const bool vetri = tipo == QLatin1String("Vetri");
    out.titolo = QStringLiteral("Trasmittanza media chiusure trasparenti");
    if (tipo == QLatin1String("InfissiTUN")) out.titolo += QStringLiteral(" di tipo T, U, N (con infissi)");
    else if (vetri) out.titolo += QStringLiteral(" (solo vetri)");
    else out.titolo += QStringLiteral(" (con infissi)");
    out.titolo += QStringLiteral(" [W/m²K]");
    const TabellaRecord& t = d.TabTrasparenti;
    // Bit 1 of the special-use flags marks a place of worship.
    const bool culto = (d.NL_Uso & 1) != 0;
    const bool zonaNota = ZonaClimaticaNota(d.ZONA_CLIMATICA);
    for (int r = 0; r < t.Righe(); ++r) {
        const QString codice = t.Valore(QStringLiteral("Codice"), r).toString();
        const QString tp = t.Valore(QStringLiteral("Tipo"), r).toString();
        double limite = 0;
        bool soggettoNoto = true;
        if (norma == 3) {
            // 2007: the components the national rule limits. Without its limit (an element the
            // job does not hold, or no climatic zone) whether the rule concerns it is not known.
            const QVariant v = t.Valore(QStringLiteral("TrAmmI"), r);
            const std::optional<double> naz = Numero(v);
            // Under 2007, a national limit of 0 or less with a known zone means the national rule
            // does not cover the element, so it is left out.
            if (naz && *naz <= 0 && zonaNota) continue;
            // With no national limit, or none above 0 because the zone is unknown, the element
            // stays in the list without a verdict and with a warning that names the cause.
            soggettoNoto = naz && *naz > 0;
            limite = Piem_LimiteUFinestre(codice, tp, variante ? 1 : 0);
        } else if (vetri) {
            limite = Piem_LimiteUFinestre(codice, tp, 4);
        } else if (tipo == QLatin1String("InfissiTUN")) {
            // A place of worship keeps only the glazing toward unheated rooms of the same unit.
            if (culto && tp.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) != 0) continue;
            limite = Piem_LimiteUFinestre(codice, tp, variante ? 6 : 5);
        } else {
            limite = Piem_LimiteUFinestre(codice, tp, variante ? 3 : 2);
        }
        // Written as !(limite > 0) so a NaN limit is skipped as well as 0.
        if (!(limite > 0)) continue;
        ElementoVerifica e;
        e.codice = codice;
        e.tipo = tp;
        e.descr = t.Valore(QStringLiteral("Descr"), r).toString();
        e.limite = limite;
        // The glass-only list compares the glass U (TrasmV); the others compare the whole window U
        // (TrasmI).
        e.calcolato = Numero(t.Valore(vetri ? QStringLiteral("TrasmV") : QStringLiteral("TrasmI"), r));
        e.esito = soggettoNoto ? Giudica(Senso::Massimo, Singolo(e.calcolato), Singolo(e.limite)) : Esito::NonVerificabile;
        if (!soggettoNoto)
            out.avvisi.append(zonaNota ? QStringLiteral("Limite nazionale di %1 non noto: verifica non eseguibile.").arg(e.codice)
                                       : QStringLiteral("Zona climatica mancante: verifica di %1 non eseguibile.").arg(e.codice));
        else if (e.esito == Esito::NonVerificabile)
            out.avvisi.append(QStringLiteral("Trasmittanza di %1 non nota: verifica non eseguibile.").arg(e.codice));
        out.righe.push_back(e);
    }
}

// Maps the list kind to a Piem_LimiteU set: 0 for "Opache", 1 for the +30 % list, 2 roofs, 3 walls
// T and G at +30 %, 4 partitions. Under 2007 Piem_LimiteUOpache applies instead with the sign as
// variant, so "Opache" at -3 keeps only roofs, at 0.30.
void Opache(const QString& tipo, int normaL, const DatiVerifica& d, ElencoVerifica& out) {
    const int norma = Norma(normaL);
    out.titolo = QStringLiteral("Trasmittanza media strutture opache");
    if (tipo == QLatin1String("OpacheDiv")) out.titolo += QStringLiteral(" divisorie");
    out.titolo += QStringLiteral(" [W/m²K]");
    int insieme = 0;
    if (tipo == QLatin1String("Opache+30")) insieme = 1;
    else if (tipo == QLatin1String("Copert")) insieme = 2;
    else if (tipo == QLatin1String("Opache30MT")) insieme = 3;
    else if (tipo == QLatin1String("OpacheDiv")) insieme = 4;
    const TabellaRecord& t = d.TabOpache;
    for (int r = 0; r < t.Righe(); ++r) {
        const QString codice = t.Valore(QStringLiteral("Codice"), r).toString();
        const QString tp = t.Valore(QStringLiteral("Tipo"), r).toString();
        const double limite =
            norma == 3 ? Piem_LimiteUOpache(codice, tp, normaL < 0) : Piem_LimiteU(codice, tp, insieme);
        if (!(limite > 0)) continue;
        ElementoVerifica e;
        e.codice = codice;
        e.tipo = tp;
        e.descr = t.Valore(QStringLiteral("Descr"), r).toString();
        e.limite = limite;
        e.calcolato = Numero(t.Valore(QStringLiteral("Trasm"), r));
        // The structure's own U is shown beside the computed one but takes no part in the verdict.
        e.altro = Numero(t.Valore(QStringLiteral("TrStr"), r));
        e.esito = Giudica(Senso::Massimo, Singolo(e.calcolato), Singolo(e.limite));
        if (e.esito == Esito::NonVerificabile)
            out.avvisi.append(QStringLiteral("Trasmittanza di %1 non nota: verifica non eseguibile.").arg(e.codice));
        out.righe.push_back(e);
    }
}

// 2007 surface mass: the mass-checked structures of the zone not toward a heated room, their
// mass without plasters ("MassaNoInt", the law's definition) or with them ("MassaSup"),
// against the one limit of Piem_LimiteMassa.
void Massa07(const QString& tipo, const DatiVerifica& d, db::Database& lavoro, ElencoVerifica& out) {
    // Walks the job's structures, not the zone table, so an element appears only when the job
    // marks it for the mass check and the zone's opaque table holds the same code.
    out.titolo = QStringLiteral("Massa superficiale [kg/m²]");
    bool letta = false;
    const QMap<QString, StrutturaJob> strutture = LeggiStrutture(lavoro, out.avvisi, letta);
    const TabellaRecord& t = d.TabOpache;
    // The limit hangs on the sunniest month: without the job's irradiation there is none.
    const std::optional<double> irradiazione = IrradMaxNota(lavoro);
    const std::optional<double> limite =
        irradiazione ? std::optional<double>(Piem_LimiteMassa(*irradiazione)) : std::nullopt;
    if (!irradiazione)
        out.avvisi.append(QStringLiteral("Irradiazione mensile non inserita: limite di massa superficiale non determinabile."));
    for (auto it = strutture.constBegin(); it != strutture.constEnd(); ++it) {
        const std::optional<double> chk = Numero(it->chkMassa);
        // A Null or 0 ChkMassa means the structure is not mass-checked.
        if (!chk || *chk == 0) continue;
        const int riga = t.Cerca(QStringLiteral("Codice"), it.key());
        // A structure the zone does not contain is skipped.
        if (riga < 0) continue;
        const QString tp = t.Valore(QStringLiteral("Tipo"), riga).toString();
        // Boundary type N is left out of the mass check.
        if (tp.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) continue;
        ElementoVerifica e;
        e.codice = it.key();
        e.tipo = tp;
        e.descr = t.Valore(QStringLiteral("Descr"), riga).toString();
        e.unita = QStringLiteral("kg/m²");
        e.limite = limite;
        // A mass of 0 is one never computed (the column's default).
        e.calcolato = Positivo(Numero(tipo == QLatin1String("MassaSup") ? it->massaAreica : it->massaNoInt));
        // Mass is judged as a minimum with Senso::MinimoStretto, on the unrounded values, unlike
        // the U lists.
        e.esito = Giudica(Senso::MinimoStretto, e.calcolato, e.limite);
        if (e.esito == Esito::NonVerificabile)
            out.avvisi.append(QStringLiteral("Massa di %1 non nota.").arg(e.codice));
        out.righe.push_back(e);
    }
}

// 2009 periodic transmittance: the structures of the zone toward the outside that have the
// hygrothermal check; walls against 0.12, roofs and floors against 0.20 ("TperiodCop": the
// roofs alone).
void Periodica(const QString& tipo, const DatiVerifica& d, db::Database& lavoro, ElencoVerifica& out) {
    // Walks the zone's mass table and keeps only boundary T; the roofs list also keeps only codes
    // starting with S. A structure missing from the job, or whose hygrothermal verdict reads as
    // not required, is skipped.
    const bool coperture = tipo == QLatin1String("TperiodCop");
    out.titolo = QStringLiteral("Trasmittanza periodica [W/m²K]");
    if (!coperture)
        out.titolo += QStringLiteral("    (verifica non richiesta in caso di strutture opache inclinate ventilate)");
    bool letta = false;
    const QMap<QString, StrutturaJob> strutture = LeggiStrutture(lavoro, out.avvisi, letta);
    const TabellaRecord& t = d.TabMassa;
    for (int r = 0; r < t.Righe(); ++r) {
        const QString codice = t.Valore(QStringLiteral("Codice"), r).toString();
        const QString tp = t.Valore(QStringLiteral("Tipo"), r).toString();
        if (tp.trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) != 0) continue;
        if (coperture && Lettera(codice) != QLatin1Char('S')) continue;
        const auto it = strutture.constFind(codice);
        if (it == strutture.constEnd()) continue;
        // Only the ChkVTI value is passed; the second argument is an empty QVariant.
        if (LeggiVerdettoVti(it->chkVTI, QVariant()).Stato == StatoVti::NonRichiesta) continue;
        ElementoVerifica e;
        e.codice = codice;
        e.tipo = tp;
        e.descr = t.Valore(QStringLiteral("Descr"), r).toString();
        e.unita = QStringLiteral("W/m²K");
        e.periodica = true;
        // The roofs list always uses the roof limit; the general list takes it per code from
        // Piem_LimiteYie, the wall limit for codes starting with M and the roof limit for any
        // other.
        e.limite = coperture ? YieCoperture : Piem_LimiteYie(codice);
        // A periodic transmittance not computed (Null, or 0) is not known.
        const std::optional<double> yie = Numero(it->yie);
        // A Null or non-positive YIE leaves the element without a computed value, so its verdict
        // is Non verificabile.
        e.calcolato = yie && *yie > 0 ? yie : std::nullopt;
        e.esito = Giudica(Senso::MassimoStretto, Singolo(e.calcolato), Singolo(e.limite));
        if (e.esito == Esito::NonVerificabile)
            out.avvisi.append(QStringLiteral("Trasmittanza periodica di %1 non nota.").arg(e.codice));
        out.righe.push_back(e);
    }
}

// One failing element decides the list at once, even after an element without a verdict: [Non
// verificabile, Negativa] gives Negativa, [Positiva, Non verificabile] gives Non verificabile, and
// an empty list gives Non verificabile.
Esito CombinaElenco(const std::vector<ElementoVerifica>& righe) {
    bool mancante = righe.empty();
    for (const ElementoVerifica& r : righe) {
        if (r.esito == Esito::Negativa) return Esito::Negativa;
        if (r.esito != Esito::Positiva) mancante = true;
    }
    return mancante ? Esito::NonVerificabile : Esito::Positiva;
}

} // namespace

// ---- Codes, captions -------------------------------------------------------------------------

bool RegolaPiemonte(int normaL) {
    // The sign is ignored, so the variant views -3, -5 and -7 also count as Piemonte.
    const int n = Norma(normaL);
    return n == 3 || n == 5 || n == 7;
}

// Rules 5 and 7 use the 2009 tables; rule 3 the 2007 ones.
bool RegolaPiemonte09(int normaL) {
    const int n = Norma(normaL);
    return n == 5 || n == 7;
}

QString Piem_ChiaveIntervento(int indice) {
    // Zero-padded to two digits, so 7 gives "i07"; an index outside 1 to 9 gives an empty key that
    // Cerca never finds.
    if (indice < 1 || indice > 9) return {};
    return QStringLiteral("i%1").arg(indice, 2, 10, QLatin1Char('0'));
}

// Tries each of the nine keys; an unknown key gives 0, meaning no intervention chosen.
int Piem_IndiceIntervento(const QString& chiave) {
    for (int i = 1; i <= 9; ++i)
        if (chiave == Piem_ChiaveIntervento(i)) return i;
    return 0;
}

QString Piem_Intervento(int indice) {
    static const char* const testi[] = {
        "Edifici di nuova costruzione",
        "Interventi di ristrutturazione edilizia di edifici con superficie > 1000 m²",
        "Demolizione e ricostruzione dell'edificio",
        "Interventi di ristrutturazione edilizia di edifici con superficie < 1000 m²",
        "Manutenzione ordinaria dell'edificio",
        "Manutenzione straordinaria dell'edificio",
        "Ristrutturazione impianto termico o nuova installazione in edificio esistente",
        "Sostituzione di generatore di calore",
        "Altre situazioni",
    };
    return TestoIntervento(testi, indice);
}

// The 2009 captions share the index numbering of 2007 but differ at indices 3, 4, 7 and 8, so a
// stored index reads under the rule it was chosen for.
QString Piem_Intervento09(int indice) {
    static const char* const testi[] = {
        "Edifici di nuova costruzione",
        "Interventi di ristrutturazione edilizia di edifici con superficie > 1000 m²",
        "Ampliamenti o sopraelevazioni di edifici esistenti",
        "Ristrutturazione di edifici con sup.< 1000 m² o restauro e risanamento conservativo",
        "Manutenzione ordinaria dell'edificio",
        "Manutenzione straordinaria dell'edificio",
        "Nuova installazione di impianto termico in edificio esistente",
        "Ristrutturazione  dell'impianto termico  in edificio esistente",
        "Altre situazioni",
    };
    return TestoIntervento(testi, indice);
}

// Rows are counted from 1; row 0 or beyond the table gives an empty caption.
QString Piem_TitoloVerifica(int riga) {
    if (riga < 1 || riga > RighePiemonte07) return {};
    return QString::fromUtf8(Righe07[riga - 1].titolo);
}

QString Piem_TitoloVerifica09(int riga) {
    if (riga < 1 || riga > RighePiemonte09) return {};
    return QString::fromUtf8(Righe09[riga - 1].titolo);
}

// ---- Applicability ---------------------------------------------------------------------------

ApplicabilitaPiem Piem_Applic(const QString& chiave, const DatiVerifica& d) {
    ApplicabilitaPiem out;
    const AppPiem* a = Cerca(Applicabilita07, chiave);
    if (!a) return out;
    out.mostrate = QString::fromLatin1(a->mostrate);
    // For the stored-choice intervention, NL_Abil must already hold the user's or the national
    // choice before this call.
    out.richieste = a->richieste ? QString::fromLatin1(a->richieste) : StrVerifiche(d.NL_Abil & MaskVerifiche(out.mostrate));
    // 2007 tests NL_Uso equal to exactly 1; the 2009 variant below tests bit 1 alone.
    if (d.CATEG_DPR412 == QLatin1String("E.4 (2)") && d.NL_Uso == 1)
        MarcaVerifiche(out.richieste, QStringLiteral("12356"));
    if (d.CATEG_DPR412 == QLatin1String("E.8")) MarcaVerifiche(out.mostrate, QStringLiteral("123456"));
    // The usable mask keeps only checks both shown and required, so marking a check in either
    // string affects the result.
    out.mask = MaskVerifiche(out.mostrate) & MaskVerifiche(out.richieste);
    return out;
}

ApplicabilitaPiem Piem_Applic09(const QString& chiave, const DatiVerifica& d) {
    ApplicabilitaPiem out;
    const AppPiem* a = Cerca(Applicabilita09, chiave);
    if (!a) return out;
    out.mostrate = QString::fromLatin1(a->mostrate);
    out.richieste = a->richieste ? QString::fromLatin1(a->richieste) : StrVerifiche(d.NL_Abil & MaskVerifiche(out.mostrate));
    const QString& cat = d.CATEG_DPR412;
    const bool e6 = cat.startsWith(QLatin1String("E.6"));
    const bool e8 = cat == QLatin1String("E.8");
    // Every 2009 adjustment below changes only the shown checks; the mask at the end removes the
    // same checks from the required ones as well.
    if (cat == QLatin1String("E.4 (2)") && (d.NL_Uso & 1)) MarcaVerifiche(out.mostrate, QStringLiteral("58AD"));
    if (d.ZONA_CLIMATICA == QLatin1String("F") || e6 || e8) MarcaVerifiche(out.mostrate, QStringLiteral("C"));
    if (e8) MarcaVerifiche(out.mostrate, QStringLiteral("E"));
    // Hot water from the heating generator: no check of its own generator.
    if (d.CodiceImpianto && metodo::AcsDalGeneratore(*d.CodiceImpianto)) MarcaVerifiche(out.mostrate, QStringLiteral("H"));
    // Any climatic zone other than E, or an E.6 category, changes check D.
    if (d.ZONA_CLIMATICA != QLatin1String("E") || e6) MarcaVerifiche(out.mostrate, QStringLiteral("D"));
    out.mask = MaskVerifiche(out.mostrate) & MaskVerifiche(out.richieste);
    return out;
}

namespace {

// Runs only while indice is 0: it turns the national applicability into a Piemonte index and
// writes it back through the reference. A Null or invalid DL192Appl counts as 1 (new building); a
// code not listed leaves index 0 and so mask 0. Some codes differ by rule: national 3 gives index
// 2 under 2009 and 3 under 2007.
std::int32_t ApplicNaz(bool nove, std::int32_t& indice, const QVariant& dl192Appl, const QVariant& dl192Abil,
                       DatiVerifica& d) {
    if (indice == 0) {
        const int appl = dl192Appl.isValid() && !dl192Appl.isNull() ? dl192Appl.toInt() : 1;
        switch (appl) {
        case 0: case 1: case 11: indice = 1; break;
        case 2: case 12: indice = 2; break;
        case 3: case 13: indice = nove ? 2 : 3; break;
        case 4: case 14: indice = nove ? 3 : 2; break;
        case 5: indice = nove ? 6 : 4; break;
        case 6: indice = 7; break;
        case 7: case 17: case 27: indice = 8; break;
        // "Altre situazioni" takes the stored choice (nullptr in both tables), so its NL_Abil is
        // rebuilt here from the national checks before the mask is computed.
        case 8: {
            indice = 9;
            const std::int32_t naz = dl192Abil.isValid() && !dl192Abil.isNull() ? dl192Abil.toInt() : 0;
            // Each pair maps a national check code to the Piemonte codes it enables: under 2009 a
            // national mask holding "1" and "7" gives "27B".
            static const std::pair<const char*, const char*> mappa07[] = {{"0", "1"}, {"6", "2"}, {"7", "34"}};
            static const std::pair<const char*, const char*> mappa09[] = {{"0", "1"}, {"1", "2"}, {"2", "G"},
                                                                          {"6", "3"}, {"7", "7B"}, {"8", "C"}};
            QString codici;
            const auto aggiungi = [&](const auto& mappa) {
                for (const auto& [n, p] : mappa)
                    if (VerificaInMask(naz, QString::fromLatin1(n))) codici += QString::fromLatin1(p);
            };
            if (nove) aggiungi(mappa09);
            else aggiungi(mappa07);
            // Overwrites the stored choice; Piem_Applic09 or Piem_Applic read it below through the
            // nullptr richieste of key "i09".
            d.NL_Abil = MaskVerifiche(codici);
            break;
        }
        default: break;
        }
    }
    // An index left at 0 gives an empty key and so a mask of 0.
    const QString chiave = Piem_ChiaveIntervento(indice);
    return nove ? Piem_Applic09(chiave, d).mask : Piem_Applic(chiave, d).mask;
}

} // namespace

std::int32_t Piem_ApplicNaz(std::int32_t& indice, const QVariant& dl192Appl, const QVariant& dl192Abil, DatiVerifica& d) {
    return ApplicNaz(false, indice, dl192Appl, dl192Abil, d);
}

std::int32_t Piem_ApplicNaz09(std::int32_t& indice, const QVariant& dl192Appl, const QVariant& dl192Abil,
                              DatiVerifica& d) {
    return ApplicNaz(true, indice, dl192Appl, dl192Abil, d);
}

// ---- Limits ----------------------------------------------------------------------------------

double Piem_LimiteUOpache(const QString& codice, const QString& tipo, bool variante) {
    // Only boundaries T, G and U, and only codes starting M, P or S, get a limit. The variant
    // keeps just S at 0.30 and returns 0 for walls and floors, dropping them from the list.
    if (!TipoIn(tipo, {"T", "G", "U"})) return 0;
    switch (Lettera(codice).toLatin1()) {
    case 'M': return variante ? 0 : 0.35;
    case 'P': return variante ? 0 : 0.33;
    case 'S': return variante ? 0.30 : 0.33;
    default: return 0;
    }
}

// The code is not read; only the boundary and the set decide. Sets 0 and 1 are the 2007 base and
// variant; 2 and 3 the 2009 general base and variant; 4 glass alone, type T only; 5 and 6 the T,
// U, N list. An empty type matches every test, so in set 2 it gets 2.8 rather than 2.0.
double Piem_LimiteUFinestre(const QString&, const QString& tipo, int insieme) {
    switch (insieme) {
    case 0: return 2.2;
    case 1: return 4.3;
    case 2: return TipoIn(tipo, {"N"}) ? 2.8 : 2.0;
    case 3: return 2.8;
    case 4: return TipoIn(tipo, {"T"}) ? 1.7 : 0;
    case 5:
        if (TipoIn(tipo, {"U", "N"})) return 2.8;
        return TipoIn(tipo, {"T"}) ? 2.0 : 0;
    case 6: return TipoIn(tipo, {"U", "N", "T"}) ? 2.8 : 0;
    default: return 0;
    }
}

// Set 1 is set 0 raised by 30 %: walls 0.33 × 1.3 = 0.429, floors and roofs 0.30 × 1.3 = 0.39. Set
// 3 repeats the 0.429 wall limit for boundaries T and G alone.
double Piem_LimiteU(const QString& codice, const QString& tipo, int insieme) {
    const char l = Lettera(codice).toLatin1();
    switch (insieme) {
    case 0:
    case 1:
        if (!TipoIn(tipo, {"T", "G", "U", "A"})) return 0;
        if (l == 'M') return insieme == 0 ? 0.33 : 0.429;
        if (l == 'S' || l == 'P') return insieme == 0 ? 0.30 : 0.39;
        return 0;
    case 2: return l == 'S' && TipoIn(tipo, {"T"}) ? 0.3 : 0;
    case 3: return l == 'M' && TipoIn(tipo, {"T", "G"}) ? 0.429 : 0;
    case 4: return TipoIn(tipo, {"N"}) ? 0.8 : 0;
    default: return 0;
    }
}

// Exactly 145 already takes the higher limit: 144 gives 170 kg/m2, 145 gives 230.
double Piem_LimiteMassa(double irradMax) { return irradMax < 145 ? 170.0 : 230.0; }

double Piem_LimiteYie(const QString& codice) { return Lettera(codice) == QLatin1Char('M') ? YiePareti : YieCoperture; }

// Volume is clamped to 500 to 10000 and degree days to 3000 to 5000 before the lookup, so a 300 m3
// building at 2000 degree days reads the corner cell: 70 kWh/m2 per year, or 23 per m3.
// InterpolaTabella fills the values between the grid points.
double Piem_LimiteFabbisogno(double volume, int gradiGiorno, bool perVolume) {
    // Row 0: the degree days; column 0: the gross volume.
    static const TabellaNumeri perM2{{0, 3000, 5000},  {500, 70, 130}, {1000, 65, 120}, {2000, 60, 115},
                                     {4000, 50, 100},  {6000, 45, 90}, {8000, 40, 85},  {10000, 35, 75}};
    static const TabellaNumeri perM3{{0, 3000, 5000},   {500, 23, 43}, {1000, 21.5, 40}, {2000, 20, 38},
                                     {4000, 16.5, 33},  {6000, 15, 30}, {8000, 13.5, 28}, {10000, 11.5, 25}};
    const double v = std::clamp(volume, 500.0, 10000.0);
    const double gg = std::clamp(gradiGiorno, 3000, 5000);
    return InterpolaTabella(gg, v, perVolume ? perM3 : perM2);
}

// Solves a·x² + b·x − 24·u = 0 for the corrected U, with a = (24 − hours)·r and b = 24·(1 − r·u),
// taking the root (√(b² + 96·a·u) − b)/(2a). Zero hours or no positive resistance leave U as it
// is. At 24 hours a is 0 and the equation becomes linear, x = u/(1 − r·u). A discriminant not
// above 0 also returns u.
float RadiceSchermatura(float u, int ore, float r) {
    if (ore <= 0 || !(r > 0)) return u;
    const float a = static_cast<float>(24 - ore) * r;
    if (a == 0) {
        const float den = 1.0f - r * u;
        return den != 0 ? u / den : u;
    }
    const float b = 24.0f * (1.0f - r * u);
    const float delta = b * b + 96.0f * a * u;
    if (!(delta > 0)) return u;
    return (std::sqrt(delta) - b) / (2.0f * a);
}

// Gives area-weighted mean U values: walls are codes starting M with boundary T, G or U. For 10 m2
// at 0.30 and 30 m2 at 0.50 the mean is (3 + 15)/40 = 0.45. One wall with unknown area or U leaves
// the whole mean unknown rather than biasing it. Windows are averaged only when a table is passed,
// and their shutter-corrected U is written back into that table.
MedieSchermature Piem_VerSchermature(const TabellaRecord& opache, TabellaRecord* trasparenti) {
    MedieSchermature out;
    double su = 0, s = 0;
    bool noto = true;
    for (int r = 0; r < opache.Righe(); ++r) {
        if (Lettera(opache.Valore(QStringLiteral("Codice"), r).toString()) != QLatin1Char('M')) continue;
        if (!TipoIn(opache.Valore(QStringLiteral("Tipo"), r).toString(), {"T", "G", "U"})) continue;
        // A wall whose area or U is not known leaves the mean unknown, never weighted as 0 m2.
        const std::optional<double> sup = Numero(opache.Valore(QStringLiteral("Sup"), r));
        const std::optional<double> u = Numero(opache.Valore(QStringLiteral("Trasm"), r));
        if (!u || !sup) {
            noto = false;
            continue;
        }
        su += *u * *sup;
        s += *sup;
    }
    if (s > 0 && noto) out.pareti = su / s;
    if (!trasparenti) return out;
    su = 0;
    s = 0;
    noto = true;
    for (int r = 0; r < trasparenti->Righe(); ++r) {
        if (!TipoIn(trasparenti->Valore(QStringLiteral("Tipo"), r).toString(), {"T", "G", "U"})) continue;
        const std::optional<double> u = Numero(trasparenti->Valore(QStringLiteral("TrasmI"), r));
        const std::optional<double> sup = Numero(trasparenti->Valore(QStringLiteral("Sup"), r));
        if (!u || !sup) {
            noto = false;
            continue;
        }
        // No shutter entered (Null hours or resistance) is no shutter: 0 is the true value, and
        // the window's U stays uncorrected.
        const float u1 = RadiceSchermatura(static_cast<float>(*u),
                                           static_cast<int>(Numero(trasparenti->Valore(QStringLiteral("H_sch"), r)).value_or(0)),
                                           static_cast<float>(Numero(trasparenti->Valore(QStringLiteral("R_sch"), r)).value_or(0)));
        // The corrected U replaces TrasmI in the caller's table even when the window mean ends up
        // unknown; the loader depends on this for the means it computes next.
        trasparenti->Imposta(QStringLiteral("TrasmI"), r, static_cast<double>(u1));
        su += static_cast<double>(u1) * *sup;
        s += *sup;
    }
    if (s > 0 && noto) out.trasparenti = su / s;
    return out;
}

// ---- Element lists -----------------------------------------------------------------------------

std::optional<ElencoVerifica> Piem_ElementiVerifica(const QString& tipo, int normaL, const DatiVerifica& d,
                                                    db::Database& lavoro) {
    // Returns nullopt for a rule outside Piemonte and for any kind not handled here, "VTI" among
    // them; the kind lists depend on whether the rule is 2007 or 2009.
    const int norma = Norma(normaL);
    if (!RegolaPiemonte(norma)) return std::nullopt;
    ElencoVerifica out;
    const TabellaRecord* fonte = nullptr;
    static const QStringList trasparenti07{QStringLiteral("Infissi")};
    static const QStringList trasparenti09{QStringLiteral("Infissi"), QStringLiteral("InfissiTUN"), QStringLiteral("Vetri")};
    static const QStringList opache07{QStringLiteral("Opache")};
    static const QStringList opache09{QStringLiteral("Opache"), QStringLiteral("Opache+30"), QStringLiteral("Copert"),
                                      QStringLiteral("Opache30MT"), QStringLiteral("OpacheDiv")};
    const bool nove = norma != 3;
    if ((nove ? trasparenti09 : trasparenti07).contains(tipo)) {
        out.famiglia = FamigliaElenco::Trasparenti;
        Trasparenti(tipo, normaL, d, out);
        fonte = &d.TabTrasparenti;
    } else if ((nove ? opache09 : opache07).contains(tipo)) {
        out.famiglia = FamigliaElenco::Opache;
        Opache(tipo, normaL, d, out);
        fonte = &d.TabOpache;
    } else if (!nove && (tipo == QLatin1String("MassaNoInt") || tipo == QLatin1String("MassaSup"))) {
        out.famiglia = FamigliaElenco::Massa;
        Massa07(tipo, d, lavoro, out);
        fonte = &d.TabOpache;
    } else if (nove && (tipo == QLatin1String("Tperiodica") || tipo == QLatin1String("TperiodCop"))) {
        // The periodic lists share the mass family and draw on the mass table.
        out.famiglia = FamigliaElenco::Massa;
        Periodica(tipo, d, lavoro, out);
        fonte = &d.TabMassa;
    } else {
        return std::nullopt;
    }
    // The list verdict comes from its elements; an empty list gets its verdict below.
    out.esito = CombinaElenco(out.righe);
    // Nothing subject to the check: a pass when the zone's components were read, no verdict
    // when nothing was.
    if (out.righe.empty()) {
        // The zone's envelope must be known whole for "nothing to judge" to mean a pass.
        const bool noti = ComponentiNoti(*fonte) && ComponentiNoti(d.TabOpache) && ComponentiNoti(d.TabTrasparenti);
        // An empty list passes only when its source table has rows, no warning arose and every
        // component of the zone's envelope is known; otherwise it keeps Non verificabile with a
        // warning that says why.
        if (fonte->Righe() > 0 && out.avvisi.isEmpty() && noti) out.esito = Esito::Positiva;
        else if (fonte->Righe() > 0 && out.avvisi.isEmpty())
            out.avvisi.append(QStringLiteral("%1: componenti della zona non tutti noti.").arg(out.titolo));
        else out.avvisi.append(QStringLiteral("%1: nessun elemento da verificare.").arg(out.titolo));
    }
    return out;
}

// ---- The loader -------------------------------------------------------------------------------

StatoPiemonte Piem_CaricaVerifiche(long idZona, const QString& zonaClimatica, int gradiGiorno,
                                   metodo::CodiceImpianto codiceImpianto, int rendimentiPer, int norma, db::Database& lavoro,
                                   DatiVerifica& d, LetturaArchivioComponenti* archivio, const risultati::LavoroCalcolato& calcolato) {
    // The steps follow the order the record needs: start the load, set climate, rule and plant,
    // read the zone row, then energy, applicability, hot water, components and list verdicts, and
    // finally conclude with the zone id.
    StatoPiemonte s;
    const bool nove = RegolaPiemonte09(norma);
    d.IniziaCaricamento();
    d.ZONA_CLIMATICA = zonaClimatica;
    d.GRADI_GIORNO = gradiGiorno;
    d.NormaL = static_cast<std::uint8_t>(norma);
    d.CodiceImpianto = codiceImpianto;
    // The peak monthly irradiation on the horizontal, Null when it was never entered; row 6 of
    // 2007 reads it.
    d.IrradMax = valori::Come<float>(IrradMaxOrizzMeseNota(lavoro));

    const QStringList campiZona{QStringLiteral("NL_Appl"), QStringLiteral("NL_Abil"), QStringLiteral("DL192Appl"),
                                QStringLiteral("DL192Abil")};
    const TabellaRecord riga = RigaRisultatiZona(lavoro, calcolato, idZona, campiZona,
                                                 {QStringLiteral("CATEG_DPR412"), QStringLiteral("NL_Uso"),
                                                  QStringLiteral("VOLUME_LORDO"), QStringLiteral("SUPERF_PIANTA_NETTA")},
                                                 d);
    // With no result row the load stops here: trovato stays false, ConcludiCaricamento is never
    // reached, and every flag row of Piem_Righe reads Non verificabile.
    if (riga.Righe() == 0) return s;
    s.trovato = true;
    const auto campo = [&](const char* nome) { return Numero(riga.Valore(QString::fromLatin1(nome), 0)); };
    // The generator, its power and its efficiency: of the plant that heats the zone, the
    // building's for a zone of one plant for the building.
    const TabellaRecord impianto =
        CampiImpiantoZona(calcolato, idZona, {QStringLiteral("GEN_SCELTO"), QStringLiteral("PN"), QStringLiteral("ETAGS_CCR")});
    const auto campoImpianto = [&](const char* nome) { return Numero(impianto.Valore(QString::fromLatin1(nome), 0)); };

    // The category code, and whether its need is expressed per volume, which picks the unit and
    // the limit table under 2009.
    d.CATEG_DPR412 = CodiceCategoria(riga.Valore(QStringLiteral("CATEG_DPR412"), 0).toString());
    d.EPVolume = CategoriaVolume(d.CATEG_DPR412);
    // The special use is a set of bit flags: a Null is no flag set.
    d.NL_Uso = static_cast<std::int32_t>(campo("NL_Uso").value_or(0));
    // Volumes, surfaces and the power: above 0 or missing (shown "n.d.", never 0).
    d.VOLUME_LORDO = Positivo(campo("VOLUME_LORDO"));
    d.SUPERF_PIANTA_NETTA = Positivo(campo("SUPERF_PIANTA_NETTA"));
    d.SupDisperdente = Positivo(campo("SupDisp"));
    d.PN = Positivo(campoImpianto("PN"));
    // A Null generator choice is stored as 0.
    d.GEN_SCELTO = static_cast<std::int16_t>(campoImpianto("GEN_SCELTO").value_or(0));

    // The zone's energy figures: the heating need from the monthly results, the year's sum only
    // when every month was computed, and its indices.
    const EnergiaZona energia = CaricaEnergiaZona(calcolato, idZona);
    // The heating need stays empty unless every month was computed, and the record is then marked
    // incomplete.
    d.QSTOT_CCR = energia.Qhnd;
    if (!d.QSTOT_CCR) d.Incompleto(QStringLiteral("Fabbisogno di energia della zona non calcolato."));

    // The heating-need index and its limit: per m2 under 2007; per m3 or m2 by category under 2009.
    d.UM_EP = nove && d.EPVolume ? QStringLiteral("kWh/(m³anno)") : QStringLiteral("kWh/(m²anno)");
    d.EPRisc = nove ? energia.EPh : energia.EPhM2;
    // The limit needs a positive gross volume and positive degree days; otherwise it stays empty
    // and the check has no value.
    if (d.VOLUME_LORDO && gradiGiorno > 0)
        d.EPLim = Piem_LimiteFabbisogno(*d.VOLUME_LORDO, gradiGiorno, nove && d.EPVolume);
    if (!d.EPRisc || !d.EPLim)
        d.Incompleto(QStringLiteral("Volume lordo o superficie utile non indicati: fabbisogno non verificabile."));

    if (nove) {
        // A summer need never computed is not a need of 0, nor are results without a summer day.
        d.eQh = energia.Qe;
        d.EPe = energia.EPe;
        // 10 kWh/m3 for volume categories, 30 kWh/m2 otherwise, and only when the summer results
        // allow a limit.
        if (LimiteEstivoNoto(d)) d.EPeLim = d.EPVolume ? 10.0 : 30.0;
        d.EtaG = Positivo(campoImpianto("ETAGS_CCR"));
        // The seasonal efficiency limit needs the nominal power: none is not a limit.
        if (d.PN) d.EtaGLim = metodo::LimiteRendimentoGlobalePiemonte(*d.PN);
        else d.Incompleto(QStringLiteral("Potenza nominale del generatore non indicata: limite di rendimento non calcolabile."));
        if (!metodo::AcsDalGeneratore(codiceImpianto)) {
            // A hot-water generator of its own: the useful need and the primary energy of every
            // month, or no efficiency.
            const std::optional<double> primaria = EnergiaPrimariaAcsNota(idZona, calcolato);
            const std::optional<double> utile = SommaQhIdealNota(idZona, calcolato);
            // Efficiency is useful need over primary energy in percent: 1800 useful over 3000
            // primary gives 60 %, exactly the limit.
            if (primaria && *primaria > 0 && utile) d.EtaGAcs = 100.0 * *utile / *primaria;
            // The limit goes with its value: a check without value shows no limit either.
            if (d.EtaGAcs) d.EtaGAcsLim = LimiteAcsPiemonte;
        }
    }

    // Intervention and required checks.
    d.NL_Appl = static_cast<std::int32_t>(campo("NL_Appl").value_or(0));
    d.NL_Abil = static_cast<std::int32_t>(campo("NL_Abil").value_or(0));
    if (d.NL_Appl != 0) {
        const QString chiave = Piem_ChiaveIntervento(d.NL_Appl);
        d.NL_Abil = nove ? Piem_Applic09(chiave, d).mask : Piem_Applic(chiave, d).mask;
    } else {
        const QVariant appl = riga.Valore(QStringLiteral("DL192Appl"), 0);
        const QVariant abil = riga.Valore(QStringLiteral("DL192Abil"), 0);
        d.NL_Abil = nove ? Piem_ApplicNaz09(d.NL_Appl, appl, abil, d) : Piem_ApplicNaz(d.NL_Appl, appl, abil, d);
    }

    // Hot water: the need and its renewable part, of the zone's own plant or of the building.
    LeggiAcquaCalda(calcolato, idZona, calcolato.ConZone(), rendimentiPer, codiceImpianto, d);

    // Envelope: the wall and glazed means with every component, the closures removed.
    {
        // The first read takes every component for the display means; Piem_VerSchermature rewrites
        // the windows' U with their shutters in this local copy before MedieTrasmittanza uses it.
        ComponentiInvolucro c =
            DL192Componenti(idZona, zonaClimatica, d.CATEG_DPR412, 2, 2, lavoro, CompTutti | CompPontiSenzaPerdita, archivio);
        const MedieSchermature m = Piem_VerSchermature(c.opache, &c.trasparenti);
        d.UmPareti = valori::Come<float>(m.pareti);
        d.UmTrasparenti = valori::Come<float>(m.trasparenti);
        // Over the same components, the windows with their shutters.
        ImpostaMedieInvolucro(MedieTrasmittanza(c.opache, c.trasparenti), d);
    }
    // The components the checks judge.
    {
        // The second read holds the components the checks judge; under 2009 with
        // CompNuoviSenzaLimite, under 2007 with no flags.
        ComponentiInvolucro c =
            DL192Componenti(idZona, zonaClimatica, d.CATEG_DPR412, 2, 2, lavoro, nove ? CompNuoviSenzaLimite : 0, archivio);
        d.TabOpache = c.opache;
        d.TabTrasparenti = c.trasparenti;
        d.TabMassa = c.massa;
        for (const QString& a : c.avvisi) d.Incompleto(a);
        // Only the wall mean is taken here; passing no window table leaves TabTrasparenti
        // unchanged. Row 6 of 2009 judges this mean.
        const MedieSchermature m = Piem_VerSchermature(d.TabOpache, nullptr);
        d.UmPareti2 = valori::Come<float>(m.pareti);
    }
    // Under 2009 a third read with CompMassaSenzaNord replaces the mass table set above and adds
    // the structures table for the periodic lists.
    if (nove) {
        ComponentiInvolucro m = DL192Componenti(idZona, zonaClimatica, d.CATEG_DPR412, 2, 2, lavoro, CompMassaSenzaNord, archivio);
        d.TabMassa = m.massa;
        d.TabStrutture = m.strutture;
        for (const QString& a : m.avvisi) d.Incompleto(a);
    }

    // Runs after every table is set, because each list reads the record's component tables.
    Piem_EsitiElenchi(d, lavoro, s);

    d.ConcludiCaricamento(static_cast<std::int32_t>(idZona));
    return s;
}

// Each check is judged once; its verdict goes to the state and its record flag becomes true only
// on a pass, so a Non verificabile and a Negativa both leave the flag false. A negative rule
// number asks for the variant limits.
void Piem_EsitiElenchi(DatiVerifica& d, db::Database& lavoro, StatoPiemonte& s) {
    const int norma = d.NormaL;
    const auto flag = [&](const char* tipo, int normaVista, Esito& esito, bool& membro) {
        esito = ElementiVerifica(QString::fromLatin1(tipo), normaVista, d, lavoro).esito;
        membro = esito == Esito::Positiva;
    };
    flag("Infissi", norma, s.infissi, d.VerInfissi);
    flag("Infissi", -norma, s.infissi2, d.VerInfissi2);
    flag("Opache", norma, s.opache, d.VerOpache);
    flag("Opache", -norma, s.opache30, d.VerOpache30);
    // The hygrothermal list is judged through ElementiVerifica under the rule itself, as with
    // every other list here.
    flag("VTI", norma, s.vti, d.VerVTI);
    if (RegolaPiemonte09(norma)) {
        flag("Vetri", norma, s.vetri, d.VerVetri);
        flag("InfissiTUN", norma, s.infissiTUN, d.VerInfissiTUN);
        flag("InfissiTUN", -norma, s.infissi3, d.VerInfissi3);
        // Under 2009 this verdict replaces the one stored from the variant "Opache" call above.
        flag("Opache+30", norma, s.opache30, d.VerOpache30);
        flag("Copert", norma, s.coperture, d.VerCoperture);
        flag("Opache30MT", norma, s.opache30MT, d.VerOpache30MT);
        flag("OpacheDiv", norma, s.opacheDiv, d.VerOpacheDiv);
        flag("Tperiodica", norma, s.tperiodica, d.VerTperiodica);
        flag("TperiodCop", norma, s.tperiodCop, d.VerTperiodCop);
    } else {
        flag("MassaNoInt", norma, s.massa, d.VerMassa);
    }
}

StatoPiemonte Piem_CaricaVerificheLavoro(long idZona, int norma, db::Database& lavoro, DatiVerifica& d,
                                         LetturaArchivioComponenti* archivio, const risultati::LavoroCalcolato& calcolato) {
    // Only the first row of each table is read; a norma of 0 takes the job's NormaL, otherwise the
    // value given is kept.
    const TabellaRecord calcoli = LoadRec(QStringLiteral("SELECT NormaL, RENDIMENTI_PER FROM Calcoli"), lavoro);
    const TabellaRecord comune = LoadRec(QStringLiteral("SELECT Zona_Climatica, Gradi_Giorno FROM Dati_Comune"), lavoro);
    if (norma == 0) norma = calcoli.Valore(QStringLiteral("NormaL"), 0).toInt();
    const int per = calcoli.Valore(QStringLiteral("RENDIMENTI_PER"), 0).toInt();
    return Piem_CaricaVerifiche(idZona, comune.Valore(QStringLiteral("Zona_Climatica"), 0).toString(),
                                comune.Valore(QStringLiteral("Gradi_Giorno"), 0).toInt(), calcolato.Codice(idZona),
                                per, norma, lavoro, d, archivio, calcolato);
}

// ---- The rows ----------------------------------------------------------------------------------

Esito Piem_EsitoAcs(const DatiVerifica& d) {
    // A zone with no hot water passes the renewable check without a value.
    if (AcsAssente(d)) return Esito::Positiva;
    return Giudica(Senso::Minimo, QuotaRinnovabileAcs(d), LimiteAcsPiemonte);
}

// Each row first takes its code, caption, key and kind from the rule's table; the lambdas below
// then add values or list verdicts. Every flag row starts with the rule's own view and may switch
// to the variant.
std::vector<RigaPiem> Piem_Righe(const DatiVerifica& d, const StatoPiemonte& s) {
    const int norma = d.NormaL;
    const bool nove = RegolaPiemonte09(norma);
    const int n = nove ? RighePiemonte09 : RighePiemonte07;
    std::vector<RigaPiem> out(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
        RigaPiem& r = out[static_cast<size_t>(i - 1)];
        const DefRiga& def = nove ? Righe09[i - 1] : Righe07[i - 1];
        r.riga = i;
        r.codice = CarVerifica(i);
        r.titolo = QString::fromUtf8(def.titolo);
        r.chiave = QString::fromLatin1(def.chiave);
        r.elenco = def.elenco;
        r.valore = !def.elenco;
        r.normaVista = norma;
    }
    const auto valori = [&](int i, Senso senso, std::optional<double> c, std::optional<double> l, const QString& unita,
                            const QString& formato) {
        RigaPiem& r = out[static_cast<size_t>(i - 1)];
        r.senso = senso;
        r.calcolato = c;
        r.limite = l;
        r.unita = unita;
        r.formato = formato;
        r.esito = Giudica(senso, c, l);
    };
    const auto flag = [&](int i, Esito e, int vista) {
        RigaPiem& r = out[static_cast<size_t>(i - 1)];
        // Without the zone's plant row a list verdict is never shown, whatever the list gave.
        r.esito = s.trovato ? e : Esito::NonVerificabile;
        r.normaVista = vista;
    };
    // The renewable share of hot water: at least 60 %.
    const std::optional<double> quotaAcs = QuotaRinnovabileAcs(d);
    const QString perc = QStringLiteral("%");
    // The heating need must stay below its limit ("inferiore").
    valori(1, Senso::MassimoStretto, d.EPRisc, d.EPLim, d.UM_EP, FormatoFigura(Figura::Indice));
    if (!nove) {
        const bool uso = d.NL_Uso != 0;
        // Any special-use bit moves row 2 to the variant list: with NL_Uso 1 under rule 3 the
        // windows are judged at -3, against 4.3 rather than 2.2.
        flag(2, uso ? s.infissi2 : s.infissi, uso ? -norma : norma);
        flag(3, s.opache, norma);
        flag(4, s.opache30, -norma);
        valori(5, Senso::Minimo, quotaAcs, LimiteAcsPiemonte, perc, QStringLiteral("0.0"));
        // Index 4 is row 5; its verdict is replaced so that a zone without hot water passes.
        out[4].esito = Piem_EsitoAcs(d);
        // The view's sign follows the irradiation: above 145 the row keeps norma, otherwise, or
        // when no irradiation is known, -norma.
        flag(6, s.massa, d.IrradMax && *d.IrradMax > 145 ? norma : -norma);
        return out;
    }
    // Bit 2 of the special use moves rows 3 and 4 to their variant views.
    const bool strada = (d.NL_Uso & 2) != 0;
    // The summer limit is shown with its value only.
    valori(2, Senso::MassimoStretto, d.EPe, d.EPe ? d.EPeLim : std::nullopt, d.UM_EP, FormatoFigura(Figura::Indice));
    flag(3, strada ? s.infissi2 : s.infissi, strada ? -norma : norma);
    flag(4, strada ? s.infissi3 : s.infissiTUN, strada ? -norma : norma);
    flag(5, s.vetri, norma);
    // The check components' wall mean is compared against 0.33 W/m2K, both rounded to float first;
    // with no mean the row has no value.
    valori(6, Senso::Massimo, Singolo(valori::Come<double>(d.UmPareti2)), Singolo(0.33), QStringLiteral("W/m²K"), QStringLiteral("0.000"));
    flag(7, s.opache, norma);
    flag(8, s.coperture, norma);
    flag(9, s.opache30, norma);
    flag(10, s.opache30MT, norma);
    flag(11, s.opacheDiv, norma);
    flag(12, s.tperiodica, norma);
    flag(13, s.tperiodCop, norma);
    flag(14, s.vti, norma);
    valori(15, Senso::Minimo, quotaAcs, LimiteAcsPiemonte, perc, QStringLiteral("0.0"));
    // Index 14 is row 15, and it gets the same override as row 5 of 2007.
    out[14].esito = Piem_EsitoAcs(d);
    valori(16, Senso::Minimo, d.EtaG, d.EtaGLim, perc, FormatoFigura(Figura::Rendimento));
    valori(17, Senso::Minimo, d.EtaGAcs, d.EtaGAcsLim, perc, FormatoFigura(Figura::Rendimento));
    return out;
}

} // namespace bv
