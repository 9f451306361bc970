/*
 * Checks a zone (0 = the building) against the Lombardia rules 1 and 4 and builds the sixteen
 * report rows. Lomb_CaricaVerificheLavoro reads the rule and the climate from the job, then calls
 * Lomb_CaricaVerifiche. That loader fills DatiVerifica from the zone's results row and its plant
 * row, computes the limits, and sets the required checks from the applicability matrix or the
 * national choice. It then reads the envelope tables and judges each envelope list through
 * ElementiVerifica, keeping the verdicts in StatoLombardia. Lomb_Righe turns the record and that
 * state into rows, so it needs a finished load. The job's opaque structures are read once and kept
 * on the job database, where every zone's list shares them.
 */
#include "verify/RegoleLombardia.h"

#include "envelope/VtiStrutture.h"
#include "metodo/CategorieEdificio.h"
#include "metodo/CodiceImpianto.h"
#include "metodo/Conversioni.h"
#include "metodo/LimitiGeneratore.h"
#include "metodo/LimitiNazionali.h"
#include "platform/db/Dati.h"
#include "platform/db/RigheInMemoria.h"
#include "site/clima/modUni10349.h"
#include "platform/num/Figure.h"
#include "verify/CodiciVerifica.h"
#include "verify/ComponentiZona.h"
#include "verify/IndiciPrestazione.h"
#include "verify/RegolePiemonte.h"
#include "verify/RigheRegionali.h"
#include "verify/ValoriVerifica.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace bv {

namespace {
using valori::Numero;
using valori::Positivo;

using valori::Id;

// Folds element verdicts into one. The first Negativa decides at once; otherwise any element
// without Positiva, or an empty list, gives NonVerificabile. {Positiva, NonVerificabile, Negativa}
// gives Negativa, while {Positiva, NonVerificabile} gives NonVerificabile.
Esito CombinaElenco(const std::vector<ElementoVerifica>& righe) {
    bool mancante = righe.empty();
    for (const ElementoVerifica& r : righe) {
        if (r.esito == Esito::Negativa) return Esito::Negativa;
        if (r.esito != Esito::Positiva) mancante = true;
    }
    return mancante ? Esito::NonVerificabile : Esito::Positiva;
}

// One intervention's shown and required check strings per rule, as MaskVerifiche reads them. A
// null required string for rule 1 makes Lomb_Applic take the stored NL_Abil, restricted to the
// shown checks.
struct AppTabella {
    const char* codice;
    const char* mostrate1;
    const char* richieste1;  // nullptr: the stored choice
    const char* mostrate4;
    const char* richieste4;
};

// Shown and required checks by intervention, rule 1 and rule 4 (nullptr: not offered).
constexpr AppTabella TabellaApplicabilita[] = {
    {"A1", "123 5  89 BCDE", "123 5 - - BCDE", "123 5  89 BCD ", "1 3 5 - - BCD "},
    {"A2", "123 5  89 BCDE", "123 5 - - BCDE", "123 5  89 BC  ", "1 3 5 - - BC  "},
    {"A3", "123 5  89 BCDE", "123 5 - - BCDE", "123 5  89 BC  ", "1 3 5 - - BC  "},
    {"A4", nullptr, nullptr, "123 5  89 BC  ", "1 - - - - BC  "},
    {"B1", "123 5  89 BC E", " - -  -89 BC  ", "123 5  89 BC  ", " - -  -89 BC  "},
    {"B2", "123 5  89 BC E", "1  -  -   BC  ", "123 5  FG BC  ", "1  -  -FG BC  "},
    {"C1", "123 5  8 ABC E", " - -  -8 ABC  ", "123 5  8 ABC  ", " - -  -8 ABC  "},
    {"C2", "123 5  8 ABC E", " - -  -8 AB - ", "123 5  8 ABC  ", " - -  -8 AB - "},
    {"C3", "123 5  8 ABC E", " - -  -8 AB - ", "123 5  8 ABC  ", " - -  -8 AB - "},
    {"D0", "123 5  89 BCDE", " 23 5 - - - D ", "123 5  89 BCD ", " 23 5 - - - D "},
    {"E1", "123 5  89 BC E", " 23 5 - - - - ", "123 5  89 BC  ", " 23 5 - - - - "},
    {"E2", "123  6789 BC E", " -3  67 - - - ", "123  6 89 BC  ", " -3  6  - - - "},
    {"E3", "12 45  89 BC E", " - 45 - - - - ", "12 45  89 BC  ", " - 45 - - - - "},
    {"F0", "123 5 789 BCDE", nullptr, "123 5  89 BCD ", nullptr},
};

// The caption and detail key of one report row.
struct RigaDef {
    const char* titolo;
    const char* chiave;
};

// Indexed by row minus 1, so the order is the row order that Lomb_TitoloVerifica,
// Lomb_ChiaveDettaglio and Lomb_Righe rely on; entry 13 is the hot-water row that takes format
// "0.0".
constexpr RigaDef DefinizioniRighe[RigheLombardia] = {
    {"Prestazione energetica per la climatizzazione invernale", "PrestEn"},
    {"Rendimento globale medio stagionale Eta g", "EtaG"},
    {"Rendimento utile -  30% Pn EtaU", "EtaU30"},
    {"Rendimento utile -  30% Pn EtaU (sost.generatore)", "EtaU30Gen"},
    {"Rendimento utile - 100% Pn EtaU", "EtaU100"},
    {"Rendimento utile - 100% Pn EtaU (sost.generatore)", "EtaU100Gen"},
    {"Rendimento utile EtaU, riferito all'energia primaria", "EtaUprim"},
    {"Trasmittanza media chiusure trasparenti", "Infissi"},
    {"Trasmittanza media strutture opache", "Opache"},
    {"Trasmittanza media strutture opache (+30%)", "Opache+30"},
    {"Verifica termoigrometrica", "VTI"},
    {"Massa superficiale", "MassaSup"},
    {"Produzione ACS con fonte rinnovabile", "Acs"},
    {"Rendimento di combustione 100% Pn EtaC", "EtaC"},
    {"Trasmittanza media chiusure trasparenti di tipo N", "InfissiDiv"},
    {"Trasmittanza media strutture opache divisorie", "OpacheDiv"},
};

// True when the boundary code is one of the set; an empty code counts as each of them.
bool TipoIn(const QString& tipo, std::initializer_list<const char*> insieme) {
    // Codes compare trimmed and case-insensitive: " n " matches {"N"}, and "" matches every set,
    // so an element with no boundary code passes every type filter.
    const QString t = tipo.trimmed();
    if (t.isEmpty()) return true;
    for (const char* s : insieme)
        if (t.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The job's structures, by code ("M1"), in the order of kind and number.
struct Struttura {
    QString codice;
    QVariant chkVTI, chkMassa, massaAreica, massaNoInt, uccr, yie, motivoVTI;
};

// The job's structures, shared read-only by every zone's hygrothermal and mass lists.
struct StruttureLavoro {
    std::vector<Struttura> strutture;
    // A code can belong to more than one structure row, hence a list of indices per code.
    QHash<QString, std::vector<int>> perCodice;  // the indices of each code's structures, ascending
    QString avviso;                              // the structures could not be read
};

// Read once while the rows of the job are kept in memory (an export of every zone), so that
// each zone walks only its own structures.
std::shared_ptr<const StruttureLavoro> LeggiStrutture(db::Database& lavoro) {
    // The key under which the read is kept on the job database; Conservato returns the kept copy
    // while one exists.
    static const QByteArray nome = QByteArrayLiteral("verifiche Lombardia: strutture del lavoro");
    if (auto tenute = db::Conservato<StruttureLavoro>(lavoro, nome)) return tenute;
    auto out = std::make_shared<StruttureLavoro>();
    db::EsitoLettura esito;
    const TabellaRecord t =
        LoadRec(QStringLiteral("SELECT TipoStr || CAST(NumStr AS TEXT) AS Codice, ChkVTI, ChkMassa, MassaAreica, MassaNoInt, "
                               "Uccr, YIE, MotivoVTI FROM StrOpache ORDER BY TipoStr, NumStr"),
                lavoro, &esito);
    // No rows counts as a read: a job without opaque structures gives an empty list, not a
    // warning.
    const bool letta = esito.riuscita() || esito.stato == db::NessunaRiga;
    if (!letta) out->avviso = QStringLiteral("Strutture opache non leggibili: %1").arg(esito.errore);
    for (int r = 0; r < t.Righe(); ++r) {
        out->strutture.push_back({t.Valore(QStringLiteral("Codice"), r).toString(), t.Valore(QStringLiteral("ChkVTI"), r),
                                  t.Valore(QStringLiteral("ChkMassa"), r), t.Valore(QStringLiteral("MassaAreica"), r),
                                  t.Valore(QStringLiteral("MassaNoInt"), r), t.Valore(QStringLiteral("Uccr"), r),
                                  t.Valore(QStringLiteral("YIE"), r),
                                  t.Valore(QStringLiteral("MotivoVTI"), r)});
        // Codes are built as TipoStr followed by NumStr, "M" and 1 giving "M1".
        out->perCodice[out->strutture.back().codice].push_back(r);
    }
    // Only a successful read is kept, so a failed read is tried again on the next call instead of
    // repeating its warning from memory.
    if (letta) db::Conserva<StruttureLavoro>(lavoro, nome, out);
    return out;
}

// The job's structures the zone's table lists (by its field Codice, as TabellaRecord::Cerca
// matches a text), in the job's order, each with the first row of the table that lists it.
struct StrutturaZona {
    const Struttura* struttura;
    int riga;
};
// Pairs each job structure whose code the zone's table lists with the table row naming it. Sorting
// the (structure, row) pairs puts the result in the job's order, not the table's.
std::vector<StrutturaZona> StruttureDellaZona(const StruttureLavoro& lavoro, const TabellaRecord& t) {
    std::vector<std::pair<int, int>> trovate;  // structure, row
    const int c = t.Colonna(QStringLiteral("Codice"));
    QSet<QString> visti;
    for (int r = 0; c >= 0 && r < t.Righe(); ++r) {
        const QVariant v = t.Valore(c, r);
        if (!ValoriUguali(v, QVariant(v.toString()))) continue;  // Null or a number: never equal to a code
        const QString codice = v.toString();
        // A code listed twice in the table is taken from its first row only.
        if (visti.contains(codice)) continue;
        visti.insert(codice);
        const auto it = lavoro.perCodice.constFind(codice);
        if (it == lavoro.perCodice.cend()) continue;
        // Every job structure with that code is paired with this row.
        for (int i : *it) trovate.emplace_back(i, r);
    }
    std::sort(trovate.begin(), trovate.end());
    std::vector<StrutturaZona> out;
    out.reserve(trovate.size());
    for (const auto& [i, r] : trovate) out.push_back({&lavoro.strutture[static_cast<size_t>(i)], r});
    return out;
}

// The limit of a component as its table holds it. A Null limit is not known (an element the
// job does not hold); 0 is a component the check does not concern, unless the climatic zone
// is missing: then no limit could be found and 0 stands for none.
struct LimiteComponente {
    bool soggetto = false;          // the component is listed
    std::optional<double> valore;   // its limit; nothing: not known
};
LimiteComponente LeggiLimite(const QVariant& v, bool zonaNota) {
    if (v.isValid() && !v.isNull()) {
        const std::optional<double> l = Numero(v);
        if (l && *l > 0) return {true, l};
        if (zonaNota) return {};
    }
    return {true, std::nullopt};
}

// The warning of a component that has no verdict.
QString AvvisoTrasmittanza(const ElementoVerifica& e, bool zonaNota) {
    // A missing limit is blamed on the limit: on the climatic zone when that is missing too.
    // Otherwise the missing part is the transmittance.
    if (!e.limite)
        return zonaNota ? QStringLiteral("Limite di trasmittanza di %1 non noto: verifica non eseguibile.").arg(e.codice)
                        : QStringLiteral("Zona climatica mancante: limite di trasmittanza di %1 non determinabile.")
                              .arg(e.codice);
    return QStringLiteral("Trasmittanza di %1 non nota: verifica non eseguibile.").arg(e.codice);
}

// Builds a transparent list. "Vetri" judges the glass columns TrasmV against TrAmmV, and every
// other kind judges the window columns TrasmI against TrAmmI. Only InfissiDiv and InfissiNoDiv
// filter rows; "Infissi" and "InfissiTUN" keep each listed row and differ only in title.
void ElencoTrasparenti(const QString& tipo, const TabellaRecord& t, bool zonaNota, ElencoVerifica& out) {
    const bool vetri = tipo == QLatin1String("Vetri");
    out.titolo = QStringLiteral("Trasmittanza media chiusure trasparenti");
    if (tipo == QLatin1String("InfissiDiv")) out.titolo += QStringLiteral(" di tipo N (con infissi)");
    else if (tipo == QLatin1String("InfissiTUN")) out.titolo += QStringLiteral(" di tipo T, U, N (con infissi)");
    else if (vetri) out.titolo += QStringLiteral(" (solo vetri)");
    else out.titolo += QStringLiteral(" (con infissi)");
    out.titolo += QStringLiteral(" [W/m²K]");
    for (int r = 0; r < t.Righe(); ++r) {
        const QString tp = t.Valore(QStringLiteral("Tipo"), r).toString();
        // Keeps boundary N, and rows with no boundary code, because TipoIn matches an empty code.
        if (tipo == QLatin1String("InfissiDiv") && !TipoIn(tp, {"N"})) continue;
        // Drops N and E, but keeps an empty code explicitly, since TipoIn alone would count it as
        // N.
        if (tipo == QLatin1String("InfissiNoDiv") && !tp.trimmed().isEmpty() && TipoIn(tp, {"N", "E"})) continue;
        const LimiteComponente limite =
            LeggiLimite(t.Valore(vetri ? QStringLiteral("TrAmmV") : QStringLiteral("TrAmmI"), r), zonaNota);
        // A component whose limit cell says "not subject" is left out of the list, so it neither
        // passes nor fails.
        if (!limite.soggetto) continue;
        ElementoVerifica e;
        e.codice = t.Valore(QStringLiteral("Codice"), r).toString();
        e.tipo = tp;
        e.descr = t.Valore(QStringLiteral("Descr"), r).toString();
        e.limite = limite.valore;
        e.calcolato = Numero(t.Valore(vetri ? QStringLiteral("TrasmV") : QStringLiteral("TrasmI"), r));
        e.esito = Giudica(Senso::Massimo, e.calcolato, e.limite);
        if (e.esito == Esito::NonVerificabile) out.avvisi.append(AvvisoTrasmittanza(e, zonaNota));
        out.righe.push_back(e);
    }
}

// Builds an opaque list of Trasm judged against TrAmm, with TrStr carried in altro. "OpacheDiv"
// keeps boundaries N and E (and empty). "Opache+30" raises the limit by 30% for T and G, and also
// U under rule 4: 0.34 becomes 0.442.
void ElencoOpache(const QString& tipo, int norma, const TabellaRecord& t, bool zonaNota, ElencoVerifica& out) {
    out.titolo = QStringLiteral("Trasmittanza media strutture opache");
    if (tipo == QLatin1String("OpacheDiv")) out.titolo += QStringLiteral(" divisorie");
    out.titolo += QStringLiteral(" [W/m²K]");
    for (int r = 0; r < t.Righe(); ++r) {
        const QString tp = t.Valore(QStringLiteral("Tipo"), r).toString();
        if (tipo == QLatin1String("OpacheDiv") && !TipoIn(tp, {"N", "E"})) continue;
        const LimiteComponente letto = LeggiLimite(t.Valore(QStringLiteral("TrAmm"), r), zonaNota);
        if (!letto.soggetto) continue;
        std::optional<double> limite = letto.valore;
        // An empty boundary code counts as T, so such a row also gets the raised limit.
        if (limite && tipo == QLatin1String("Opache+30") &&
            (norma == 4 ? TipoIn(tp, {"T", "G", "U"}) : TipoIn(tp, {"T", "G"})))
            *limite *= 1.3;
        ElementoVerifica e;
        e.codice = t.Valore(QStringLiteral("Codice"), r).toString();
        e.tipo = tp;
        e.descr = t.Valore(QStringLiteral("Descr"), r).toString();
        e.limite = limite;
        e.calcolato = Numero(t.Valore(QStringLiteral("Trasm"), r));
        e.altro = Numero(t.Valore(QStringLiteral("TrStr"), r));
        e.esito = Giudica(Senso::Massimo, e.calcolato, e.limite);
        if (e.esito == Esito::NonVerificabile) out.avvisi.append(AvvisoTrasmittanza(e, zonaNota));
        out.righe.push_back(e);
    }
}

// Lists the hygrothermal verdict of each job structure in the zone's table. Rules 4, 5 and 7 take
// TabStrutture, the others TabOpache. Without monthly climate a warning is added, but the elements
// are still listed, with EsitoChkVTI given that the climate is missing.
void ElencoIgrometrica(int norma, const DatiVerifica& d, db::Database& lavoro, ElencoVerifica& out) {
    out.titolo = QStringLiteral("Verifica termoigrometrica");
    const TabellaRecord& t = (norma == 4 || norma == 5 || norma == 7) ? d.TabStrutture : d.TabOpache;
    const bool clima = ClimaMensileNoto(lavoro);
    if (!clima)
        out.avvisi.append(QStringLiteral("Dati climatici mensili non inseriti: verifica termoigrometrica non calcolabile."));
    const std::shared_ptr<const StruttureLavoro> strutture = LeggiStrutture(lavoro);
    if (!strutture->avviso.isEmpty()) out.avvisi.append(strutture->avviso);
    for (const auto& [struttura, riga] : StruttureDellaZona(*strutture, t)) {
        const Struttura& s = *struttura;
        const VerdettoVti verdetto = LeggiVerdettoVti(s.chkVTI, s.motivoVTI);
        if (verdetto.Stato == StatoVti::NonRichiesta) continue; // a structure without the check (a door)
        ElementoVerifica e;
        e.codice = s.codice;
        e.tipo = t.Valore(QStringLiteral("Tipo"), riga).toString();
        e.descr = t.Valore(QStringLiteral("Descr"), riga).toString();
        // The shown value is the structure's Uccr; the verdict comes from ChkVTI and MotivoVTI,
        // not from this number.
        e.calcolato = Numero(s.uccr);
        e.esito = EsitoChkVTI(verdetto, clima);
        if (verdetto.Stato == StatoVti::NonVerificabile)
            out.avvisi.append(
                QStringLiteral("Verifica termoigrometrica di %1 non verificabile (%2).").arg(e.codice, verdetto.Motivo));
        out.righe.push_back(e);
    }
}

// Lists the mass check of each structure with ChkMassa above 0. Rules 4 and 6 read TabMassa and
// accept either mass or periodic transmittance (YIE); the other rules judge mass alone, strictly
// above the minimum. Plasters are excluded for kind "MassaNoInt" and for rules 1 and 4.
void ElencoMassa(const QString& tipo, int norma, const DatiVerifica& d, db::Database& lavoro, ElencoVerifica& out) {
    const bool perYie = norma == 4 || norma == 6;
    out.titolo = perYie ? QStringLiteral("Massa superficiale [kg/m²] o Trasmittanza periodica [W/m²K]")
                        : QStringLiteral("Massa superficiale [kg/m²]");
    const TabellaRecord& t = perYie ? d.TabMassa : d.TabOpache;
    // The surface mass of the law excludes internal plasters (DLgs 192/05, Allegato A): the
    // Lombardia checks take it so, as the national one does.
    const bool senzaIntonaci = tipo == QLatin1String("MassaNoInt") || norma == 1 || norma == 4;
    const std::shared_ptr<const StruttureLavoro> strutture = LeggiStrutture(lavoro);
    if (!strutture->avviso.isEmpty()) out.avvisi.append(strutture->avviso);
    for (const auto& [struttura, riga] : StruttureDellaZona(*strutture, t)) {
        const Struttura& s = *struttura;
        const std::optional<double> chk = Numero(s.chkMassa);
        // A missing or zero ChkMassa means the structure is not subject to the check.
        if (!chk || *chk <= 0) continue;
        ElementoVerifica e;
        e.codice = s.codice;
        e.tipo = t.Valore(QStringLiteral("Tipo"), riga).toString();
        e.descr = t.Valore(QStringLiteral("Descr"), riga).toString();
        // A surface mass or periodic transmittance of 0 is one never computed (the columns'
        // default), not a value.
        const std::optional<double> massa = Positivo(Numero(senzaIntonaci ? s.massaNoInt : s.massaAreica));
        std::optional<double> yie = Numero(s.yie);
        if (yie && *yie == 0) yie.reset();  // its sign is kept: only 0 is no value
        const auto parteMassa = [&] {
            e.unita = QStringLiteral("kg/m²");
            e.limite = metodo::MassaSuperficialeMinima;
            e.calcolato = massa;
        };
        const auto partePeriodica = [&](double limite) {
            e.unita = QStringLiteral("W/m²K");
            e.periodica = true;
            e.limite = limite;
            e.calcolato = yie ? std::optional<double>(std::abs(*yie)) : std::nullopt;
        };
        if (perYie) {
            // Structures whose code starts with M are walls; every other structure is judged on
            // periodic transmittance against the roof limit.
            const bool parete = s.codice.startsWith(QLatin1Char('M'), Qt::CaseInsensitive);
            if (!parete) partePeriodica(metodo::TrasmPeriodicaCoperture);
            else if (massa && *massa > metodo::MassaSuperficialeMinima) parteMassa();
            else if (yie && std::abs(*yie) <= metodo::TrasmPeriodicaPareti) partePeriodica(metodo::TrasmPeriodicaPareti);
            else parteMassa();
            // A roof without YIE has no verdict. MassaConforme is called with the non-wall flag
            // and the absolute YIE.
            if (!parete) e.esito = yie ? (metodo::MassaConforme(false, 0, std::abs(*yie)) ? Esito::Positiva : Esito::Negativa)
                                       : Esito::NonVerificabile;
            else if ((massa && *massa > metodo::MassaSuperficialeMinima) || (yie && std::abs(*yie) < metodo::TrasmPeriodicaPareti))
                e.esito = Esito::Positiva;
            else e.esito = massa && yie ? Esito::Negativa : Esito::NonVerificabile;
        } else {
            parteMassa();
            e.esito = Giudica(Senso::MinimoStretto, e.calcolato, e.limite);
        }
        if (e.esito == Esito::NonVerificabile)
            out.avvisi.append(QStringLiteral("Massa o trasmittanza periodica di %1 non nota.").arg(e.codice));
        out.righe.push_back(e);
    }
}

} // namespace

// ---- Interventions and captions ----------------------------------------------------------

QString Lomb_CodiceIntervento(int indice) {
    // Each code is two characters at offset 2·indice−1 of CodiciInterventoLomb: index 1 reads from
    // 1, index 2 from 3. Any index outside 1..14 gives "".
    if (indice < 1 || indice > 14) return {};
    return QString::fromLatin1(CodiciInterventoLomb).mid(2 * indice - 1, 2);
}

int Lomb_IndiceIntervento(const QString& codice) {
    // Reverse lookup over the same offsets; a code that is not two characters long, or is not
    // found, gives 0.
    if (codice.size() != 2) return 0;
    const QString s = QString::fromLatin1(CodiciInterventoLomb);
    for (int i = 1; i <= 14; ++i)
        if (s.mid(2 * i - 1, 2) == codice) return i;
    return 0;
}

// The fourteen captions, in index order 1 to 14, handed to TestoIntervento.
QString Lomb_Intervento(int indice) {
    static const char* const testi[] = {
        "Edifici di nuova costruzione",
        "Demolizione e ricostruzione in manutenzione straordinaria o ristrutturazione",
        "Ampliamenti volumetrici > 20% volume esistente",
        "Ristrutturazione edilizia > 25% della superficie disperdente - Alternativa 1",
        "Ristrutturazione edilizia > 25% della superficie disperdente - Alternativa 2",
        "Ristrutturazione edilizia < 25% della superficie disperdente",
        "Manutenzione straordinaria dell'involucro",
        "Ampliamenti volumetrici < 20% volume disperdente",
        "Nuova installazione o ristrutturazione di impianti termici",
        "Sostituzione di generatore di calore - Alternativa 1",
        "Sostituzione di generatore di calore - Alternativa 2",
        "Sostituzione di generatore di calore - con sistema fumario collettivo ramificato",
        "Altre situazioni",
        "Recupero sottotetto",
    };
    return TestoIntervento(testi, indice);
}

QString Lomb_TitoloVerifica(int riga) {
    if (riga < 1 || riga > RigheLombardia) return {};
    return QString::fromUtf8(DefinizioniRighe[riga - 1].titolo);
}

QString Lomb_ChiaveDettaglio(int riga) {
    if (riga < 1 || riga > RigheLombardia) return {};
    return QString::fromLatin1(DefinizioniRighe[riga - 1].chiave);
}

// Rows 8 to 12, 15 and 16 are judged on element lists and carry no value; every other row compares
// a value with a limit.
bool Lomb_RigaElenco(int riga) { return (riga >= 8 && riga <= 12) || riga == 15 || riga == 16; }

// The renewable hot-water share required, in percent: 20 only for rule 1 in a historic centre, 50
// in every other case.
double Lomb_LimiteAcs(int norma, bool storico) { return norma == 1 && storico ? 20.0 : 50.0; }

// ---- Applicability ---------------------------------------------------------------------------

ApplicabilitaLomb Lomb_Applic(const QString& codice, const DatiVerifica& d) {
    // Gives nothing (mask 0) for rules other than 1 and 4, for a code not in the table, and for an
    // intervention the rule does not offer (A4 under rule 1).
    ApplicabilitaLomb out;
    if (d.NormaL != 1 && d.NormaL != 4) return out;
    const AppTabella* riga = nullptr;
    for (const AppTabella& a : TabellaApplicabilita)
        if (codice == QLatin1String(a.codice)) riga = &a;
    if (!riga) return out;
    const char* mostrate = d.NormaL == 1 ? riga->mostrate1 : riga->mostrate4;
    if (!mostrate) return out;
    const char* richieste = d.NormaL == 1 ? riga->richieste1 : riga->richieste4;
    out.mostrate = QString::fromLatin1(mostrate);
    // With no fixed required string (F0), the required checks are the stored NL_Abil, kept only
    // where shown. This is why the loader sets NL_Abil before calling here.
    out.richieste = richieste ? QString::fromLatin1(richieste)
                              : StrVerifiche(d.NL_Abil & MaskVerifiche(out.mostrate));
    const QString cat = d.CATEG_DPR412;
    // The checks are adjusted to the zone: the generator kind, the E.8 and E.6 categories, the
    // regional mass rule, a known absence of hot water, and a heat pump on generator 3 each mark
    // checks in the shown string.
    if (d.GEN_SCELTO != 1 && d.GEN_SCELTO != 5) MarcaVerifiche(out.mostrate, QStringLiteral("3456"));
    if (cat.contains(QLatin1String("E.8"))) MarcaVerifiche(out.mostrate, QStringLiteral("B"));
    if (cat.contains(QLatin1String("E.8")) || cat.contains(QLatin1String("E.6")) ||
        !MassaRichiestaRegionale(d))
        MarcaVerifiche(out.mostrate, QStringLiteral("C"));
    // Only a zone known to need no hot water loses the check; an unknown need keeps it.
    if (AcsAssente(d)) MarcaVerifiche(out.mostrate, QStringLiteral("D"));
    if (d.GEN_SCELTO != 3 || d.PompaCalore != 1) MarcaVerifiche(out.mostrate, QStringLiteral("7"));
    if (d.GEN_SCELTO != 2) MarcaVerifiche(out.mostrate, QStringLiteral("E"));
    // A check enters the stored mask only when both the shown and the required strings carry it.
    out.mask = MaskVerifiche(out.mostrate) & MaskVerifiche(out.richieste);
    return out;
}

// When no intervention is chosen (indice 0), maps the national intervention onto a Lombardia index
// and writes it back through indice. A Null code counts as 0 and gives index 1, and 12 gives 2. A
// code not in the switch leaves indice 0, which gets an empty mask.
std::int32_t Lomb_ApplicNaz(std::int32_t& indice, const QVariant& dl192Appl, const QVariant& dl192Abil) {
    bool daAbil = false;
    if (indice == 0) {
        const int appl = dl192Appl.isValid() && !dl192Appl.isNull() ? dl192Appl.toInt() : 0;
        switch (appl) {
        case 0: case 1: case 11: indice = 1; break;
        case 2: case 3: case 12: case 13: indice = 2; break;
        case 4: case 14: indice = 3; break;
        case 5: indice = 6; break;
        case 6: indice = 9; break;
        case 7: case 17: case 27: indice = 10; break;
        case 8:
            indice = 13;
            daAbil = true;
            break;
        default: break;
        }
    }
    // National code 8 becomes index 13, with its checks translated from DL192Abil: each national
    // check character present adds its Lombardia counterpart, national "4" adding "5".
    if (daAbil) {
        const std::int32_t naz = dl192Abil.isValid() && !dl192Abil.isNull() ? dl192Abil.toInt() : 0;
        static const std::pair<const char*, const char*> mappa[] = {{"0", "1"}, {"1", "2"}, {"3", "3"}, {"4", "5"},
                                                                    {"5", "E"}, {"6", "8"}, {"7", "9"}};
        QString codici;
        for (const auto& [n, l] : mappa)
            if (VerificaInMask(naz, QString::fromLatin1(n))) codici += QString::fromLatin1(l);
        return MaskVerifiche(codici);
    }
    // Otherwise each index has a fixed required set: index 9 requires "235D". Index 13 chosen
    // directly gets "1235789BCDE" rather than the DL192Abil translation, and index 14 gets none.
    const char* codici = "";
    if (indice >= 1 && indice <= 3) codici = "1235BCDE";
    else if (indice == 4) codici = "89BC";
    else if (indice == 5) codici = "1BC";
    else if (indice >= 6 && indice <= 8) codici = "8ABC";
    else if (indice == 9) codici = "235D";
    else if (indice == 10) codici = "235";
    else if (indice == 11) codici = "67";
    else if (indice == 12) codici = "4";
    else if (indice == 13) codici = "1235789BCDE";
    return MaskVerifiche(QString::fromLatin1(codici));
}

// ---- Element lists -----------------------------------------------------------------------

ElencoVerifica ElementiVerifica(const QString& tipo, int normaL, const DatiVerifica& d, db::Database& lavoro) {
    // The Piemonte rules judge their own envelope lists.
    if (std::optional<ElencoVerifica> piemonte = Piem_ElementiVerifica(tipo, normaL, d, lavoro)) return *piemonte;
    ElencoVerifica out;
    // The sign of normaL is dropped, so a negative rule code lists as its positive one.
    const int norma = std::abs(normaL);
    const bool zonaNota = ZonaClimaticaNota(d.ZONA_CLIMATICA);
    static const QStringList trasparenti{QStringLiteral("Infissi"), QStringLiteral("InfissiDiv"),
                                         QStringLiteral("InfissiTUN"), QStringLiteral("InfissiNoDiv"),
                                         QStringLiteral("Vetri")};
    static const QStringList opache{QStringLiteral("Opache"), QStringLiteral("OpacheDiv"), QStringLiteral("Opache+30"),
                                    QStringLiteral("Copert"), QStringLiteral("Opache30MT")};
    static const QStringList massa{QStringLiteral("MassaSup"), QStringLiteral("MassaNoInt")};
    // Unknown kinds return an empty list with its default verdict, before the verdict and the
    // empty-list handling below.
    if (trasparenti.contains(tipo)) {
        out.famiglia = FamigliaElenco::Trasparenti;
        ElencoTrasparenti(tipo, d.TabTrasparenti, zonaNota, out);
    } else if (opache.contains(tipo)) {
        out.famiglia = FamigliaElenco::Opache;
        ElencoOpache(tipo, norma, d.TabOpache, zonaNota, out);
    } else if (tipo == QLatin1String("VTI")) {
        out.famiglia = FamigliaElenco::Igrometrica;
        ElencoIgrometrica(norma, d, lavoro, out);
    } else if (massa.contains(tipo)) {
        out.famiglia = FamigliaElenco::Massa;
        ElencoMassa(tipo, norma, d, lavoro, out);
    } else {
        return out;
    }
    out.esito = CombinaElenco(out.righe);
    // No element to judge: a pass when the zone's components were read and none is subject to
    // the check (no window toward "N", say); no verdict when there is nothing read at all.
    if (out.righe.empty()) {
        // The table an empty list was drawn from follows the same rule-dependent choice as the
        // list builders, so "nothing read" is judged on the right table.
        const TabellaRecord* fonte = &d.TabOpache;
        if (out.famiglia == FamigliaElenco::Trasparenti) fonte = &d.TabTrasparenti;
        else if (out.famiglia == FamigliaElenco::Igrometrica && (norma == 4 || norma == 5 || norma == 7))
            fonte = &d.TabStrutture;
        else if (out.famiglia == FamigliaElenco::Massa && (norma == 4 || norma == 6)) fonte = &d.TabMassa;
        // Without the climatic zone no transmittance limit is known: nothing is "not subject".
        const bool limitiNoti = zonaNota || (out.famiglia != FamigliaElenco::Trasparenti &&
                                             out.famiglia != FamigliaElenco::Opache);
        // The zone's envelope must be known whole for "nothing to judge" to mean a pass.
        const bool noti = ComponentiNoti(*fonte) && ComponentiNoti(d.TabOpache) && ComponentiNoti(d.TabTrasparenti);
        // An empty list passes only when its table has rows, no warning was raised, the limits are
        // known and every envelope table is known. A zone with windows but none toward N thus
        // passes InfissiDiv.
        if (fonte->Righe() > 0 && out.avvisi.isEmpty() && limitiNoti && noti) out.esito = Esito::Positiva;
        else if (!limitiNoti)
            out.avvisi.append(QStringLiteral("Zona climatica mancante: limiti di trasmittanza non determinabili."));
        else if (!noti)
            out.avvisi.append(QStringLiteral("%1: componenti della zona non tutti noti.").arg(out.titolo));
        else out.avvisi.append(QStringLiteral("%1: nessun elemento da verificare.").arg(out.titolo));
    }
    return out;
}

// ---- The loader -------------------------------------------------------------------------------

StatoLombardia Lomb_CaricaVerifiche(long idZona, const QString& zonaClimatica, int gradiGiorno,
                                    metodo::CodiceImpianto codiceImpianto, int rendimentiPer, int norma, db::Database& lavoro,
                                    DatiVerifica& d, LetturaArchivioComponenti* archivio, const risultati::LavoroCalcolato& calcolato) {
    StatoLombardia s;
    // Starts the record's load; ConcludiCaricamento closes it at the end. A zone without a results
    // row returns earlier, with trovato false, so Lomb_Righe leaves its flag rows without a
    // verdict.
    d.IniziaCaricamento();
    d.ZONA_CLIMATICA = zonaClimatica;
    d.GRADI_GIORNO = gradiGiorno;
    d.NormaL = static_cast<std::uint8_t>(norma);
    d.IrradMax = valori::Come<float>(IrradMaxOrizzMeseNota(lavoro));

    const QStringList campiZona{QStringLiteral("QSTOT_CCR"), QStringLiteral("NL_EPh"),    QStringLiteral("NL_ETc"),
                                QStringLiteral("NL_EtaGs"),  QStringLiteral("NL_Appl"),   QStringLiteral("NL_Abil"),
                                QStringLiteral("DL192Appl"), QStringLiteral("DL192Abil")};
    // The zone's results fields together with the zone's own category, gross volume and net floor
    // area; an empty result means the zone was not found.
    const TabellaRecord riga = RigaRisultatiZona(
        lavoro, calcolato, idZona, campiZona,
        {QStringLiteral("CATEG_DPR412"), QStringLiteral("VOLUME_LORDO"), QStringLiteral("SUPERF_PIANTA_NETTA")}, d);
    if (riga.Righe() == 0) return s;
    s.trovato = true;
    // The generator, its power, the efficiencies and their limits: of the plant that heats the
    // zone, the building's for a zone of one plant for the building.
    const long rigaImpianto = calcolato.RigaImpianto(idZona);
    const TabellaRecord impianto = CampiImpiantoZona(
        calcolato, idZona,
        {QStringLiteral("GEN_SCELTO"), QStringLiteral("PN"), QStringLiteral("ETAU_30_CAL"), QStringLiteral("ETAU_100_CAL"),
         QStringLiteral("ETAC_100_CAL"), QStringLiteral("ETA_SEN"), QStringLiteral("ETAGS_LIMITE"), QStringLiteral("ETAU_30_AMM"),
         QStringLiteral("ETAU_100_AMM"), QStringLiteral("ETAC_100_AMM")});
    const auto campo = [&](const char* nome) { return Numero(riga.Valore(QString::fromLatin1(nome), 0)); };
    const auto campoImpianto = [&](const char* nome) { return Numero(impianto.Valore(QString::fromLatin1(nome), 0)); };

    d.CATEG_DPR412 = CodiceCategoria(riga.Valore(QStringLiteral("CATEG_DPR412"), 0).toString());
    d.EPVolume = CategoriaVolume(d.CATEG_DPR412);
    // Volumes, surfaces and the power: above 0 or missing (shown "n.d.", never 0).
    d.VOLUME_LORDO = Positivo(campo("VOLUME_LORDO"));
    d.SUPERF_PIANTA_NETTA = Positivo(campo("SUPERF_PIANTA_NETTA"));
    d.SupDisperdente = Positivo(campo("SupDisp"));
    d.PN = Positivo(campoImpianto("PN"));
    // An unknown generator becomes 0, which is none of the kinds Lomb_Applic tests, so the
    // generator-specific checks are marked.
    d.GEN_SCELTO = static_cast<std::int16_t>(campoImpianto("GEN_SCELTO").value_or(0));
    d.UM_EP = d.EPVolume ? QStringLiteral("kWh/(m³anno)") : QStringLiteral("kWh/(m²anno)");
    d.QSTOT_CCR = campo("QSTOT_CCR");
    // The results typed in the results editor: 0 (the column's default) is a value never
    // entered, as is Null.
    d.EPRisc = Positivo(campo("NL_EPh"));
    d.EPe = Positivo(campo("NL_ETc"));
    d.EtaG = Positivo(campo("NL_EtaGs"));
    if (!d.EPRisc)
        d.Incompleto(QStringLiteral("Indice di prestazione EPh non inserito: usare il pulsante MODIFICA RISULTATI."));
    if (!d.EtaG)
        d.Incompleto(QStringLiteral("Rendimento globale medio stagionale non inserito: usare il pulsante MODIFICA RISULTATI."));
    // A summer need never computed is not a need of 0.
    d.eQh = calcolato.FabbisognoEstivo(idZona);
    d.ETAU_30_CAL = campoImpianto("ETAU_30_CAL");
    d.ETAU_100_CAL = campoImpianto("ETAU_100_CAL");
    d.ETAC_100_CAL = campoImpianto("ETAC_100_CAL");

    // Heat pump: the primary-energy useful efficiency.
    const auto pompa = calcolato.pompeCalore.find(rigaImpianto);
    // A plant counts as a heat pump when it has a pompeCalore entry with a non-zero elettrChimica.
    d.PompaCalore = pompa != calcolato.pompeCalore.end() && pompa->second.elettrChimica.value_or(0) != 0 ? 1 : 0;
    if (d.PompaCalore == 1) {
        const std::optional<double> cope = pompa->second.cope;
        const std::optional<double> eta = campoImpianto("ETA_SEN");
        // The primary-energy efficiency is set only when both COP and ETA_SEN are known; otherwise
        // row 7 has no value.
        if (eta && cope) d.EtaUPrim = metodo::RendimentoPrimarioPompaCalore(*cope, *eta);
    }

    // Limits.
    d.EPLim = LimiteDecimale(metodo::LimiteEP(metodo::DatiLimiteEPZona(d.SupDisperdente, d.VOLUME_LORDO, gradiGiorno, 2, d.EPVolume)));
    const std::optional<double> base = metodo::LimiteRendimentoGlobaleRiga(d.PN, Positivo(campoImpianto("ETAGS_LIMITE")));
    // The global-efficiency limit is raised by the DLgs 311 step under rule 1, and under rule 4
    // unless the generator is kind 2.
    if (base)
        d.EtaGLim = *base + ((norma == 1 || (norma == 4 && d.GEN_SCELTO != 2)) ? metodo::RialzoRendimentoGlobaleDLgs311 : 0.0);
    d.ETAU_30_AMM = campoImpianto("ETAU_30_AMM");
    d.ETAU_100_AMM = campoImpianto("ETAU_100_AMM");
    d.ETAC_100_AMM = campoImpianto("ETAC_100_AMM");
    // PN is above 0 here (Positivo), so log10 is finite. Without PN the generator limits stay
    // empty and rows 4, 6 and 7 have no verdict.
    if (d.PN) {
        const double pn = *d.PN;
        d.EtaU30LimGen = LimiteDecimale(metodo::LimiteRendimentoGen(static_cast<float>(pn), QString(), false, true));
        d.EtaU100LimGen = LimiteDecimale(metodo::LimiteRendimentoGen(static_cast<float>(pn), QString(), true, true));
        d.EtaUPrimLim = metodo::LimiteRendimentoPompaCalore(std::log10(pn));
    } else {
        d.Incompleto(QStringLiteral("Potenza nominale del generatore non indicata: limiti di rendimento non calcolabili."));
    }
    d.CodiceImpianto = codiceImpianto;

    // Hot water: the need and its renewable part, of the zone's own plant or of the building.
    LeggiAcquaCalda(calcolato, idZona, calcolato.ConZone(), rendimentiPer, codiceImpianto, d);

    // Intervention and required checks.
    d.NL_Appl = static_cast<std::int32_t>(campo("NL_Appl").value_or(0));
    // The stored NL_Abil must be in place before Lomb_Applic runs, because intervention F0 takes
    // its required checks from it.
    d.NL_Abil = static_cast<std::int32_t>(campo("NL_Abil").value_or(0));
    // A chosen intervention recomputes the required mask from the matrix. Otherwise Lomb_ApplicNaz
    // may also set NL_Appl, through its reference argument, to the index it derives.
    if (d.NL_Appl != 0) d.NL_Abil = Lomb_Applic(Lomb_CodiceIntervento(d.NL_Appl), d).mask;
    else d.NL_Abil = Lomb_ApplicNaz(d.NL_Appl, riga.Valore(QStringLiteral("DL192Appl"), 0),
                                    riga.Valore(QStringLiteral("DL192Abil"), 0));

    // Envelope components and their checks.
    if (norma == 4) {
        ComponentiInvolucro m = DL192Componenti(idZona, zonaClimatica, d.CATEG_DPR412, 2, 2, lavoro, CompMassaSenzaNord, archivio);
        d.TabMassa = m.massa;
        d.TabStrutture = m.strutture;
        ComponentiInvolucro c =
            DL192Componenti(idZona, zonaClimatica, d.CATEG_DPR412, 3, 2, lavoro, CompFinestreDivisori, archivio);
        d.TabOpache = c.opache;
        d.TabTrasparenti = c.trasparenti;
        for (const QString& a : m.avvisi + c.avvisi) d.Incompleto(a);
    } else {
        ComponentiInvolucro c = DL192Componenti(idZona, zonaClimatica, d.CATEG_DPR412, 2, 2, lavoro, 0, archivio);
        d.TabOpache = c.opache;
        d.TabTrasparenti = c.trasparenti;
        for (const QString& a : c.avvisi) d.Incompleto(a);
    }
    {
        // The mean transmittances over every component of the zone.
        const ComponentiInvolucro t = DL192Componenti(idZona, zonaClimatica, d.CATEG_DPR412, 2, 2, lavoro, CompTutti, archivio);
        ImpostaMedieInvolucro(MedieTrasmittanza(t.opache, t.trasparenti), d);
    }
    // The list verdict goes to the state, and the record flag is true only for Positiva. The lists
    // read the record's tables and climatic zone, so this must follow the component reads.
    const auto flag = [&](const char* tipo, Esito& esito, bool& membro) {
        esito = ElementiVerifica(QString::fromLatin1(tipo), norma, d, lavoro).esito;
        membro = esito == Esito::Positiva;
    };
    flag("Infissi", s.infissi, d.VerInfissi);
    flag("InfissiDiv", s.infissiDiv, d.VerInfissiDiv);
    flag("Opache", s.opache, d.VerOpache);
    flag("Opache+30", s.opache30, d.VerOpache30);
    flag("OpacheDiv", s.opacheDiv, d.VerOpacheDiv);
    flag("VTI", s.vti, d.VerVTI);
    flag("MassaSup", s.massa, d.VerMassa);

    d.ConcludiCaricamento(static_cast<std::int32_t>(idZona));
    return s;
}

StatoLombardia Lomb_CaricaVerificheLavoro(long idZona, db::Database& lavoro, DatiVerifica& d,
                                          LetturaArchivioComponenti* archivio, const risultati::LavoroCalcolato& calcolato) {
    // The rule and RENDIMENTI_PER come from the first row of Calcoli, and the climatic zone and
    // degree days from Dati_Comune. A missing row gives 0 or an empty zone, and with an empty zone
    // the transmittance lists have no known limit.
    const TabellaRecord calcoli = LoadRec(QStringLiteral("SELECT NormaL, RENDIMENTI_PER FROM Calcoli"), lavoro);
    const TabellaRecord comune = LoadRec(QStringLiteral("SELECT Zona_Climatica, Gradi_Giorno FROM Dati_Comune"), lavoro);
    const int norma = calcoli.Valore(QStringLiteral("NormaL"), 0).toInt();
    const int per = calcoli.Valore(QStringLiteral("RENDIMENTI_PER"), 0).toInt();
    return Lomb_CaricaVerifiche(idZona, comune.Valore(QStringLiteral("Zona_Climatica"), 0).toString(),
                                comune.Valore(QStringLiteral("Gradi_Giorno"), 0).toInt(), calcolato.Codice(idZona),
                                per, norma, lavoro, d, archivio, calcolato);
}

// ---- The sixteen rows ----------------------------------------------------------------------

std::array<RigaLomb, RigheLombardia> Lomb_Righe(const DatiVerifica& d, const StatoLombardia& s, bool storico) {
    // Every row starts as a value row with a minimum limit, unit % and the efficiency format,
    // except the list rows. Row 1 is then switched to a strict maximum with the EP unit, and row
    // 13 to one decimal.
    std::array<RigaLomb, RigheLombardia> out;
    for (int i = 1; i <= RigheLombardia; ++i) {
        RigaLomb& r = out[static_cast<size_t>(i - 1)];
        r.riga = i;
        r.codice = CarVerifica(i);
        r.titolo = Lomb_TitoloVerifica(i);
        r.chiave = Lomb_ChiaveDettaglio(i);
        r.valore = !Lomb_RigaElenco(i);
        r.senso = Senso::Minimo;
        r.unita = r.valore ? QStringLiteral("%") : QString();
        // The efficiencies as every document prints them.
        if (r.valore) r.formato = FormatoFigura(Figura::Rendimento);
    }
    const auto valori = [&](int i, std::optional<double> c, std::optional<double> l) {
        RigaLomb& r = out[static_cast<size_t>(i - 1)];
        r.calcolato = c;
        r.limite = l;
        r.esito = Giudica(r.senso, c, l);
    };
    // The direction must be set before valori(1), because Giudica reads r.senso when the row is
    // filled.
    out[0].senso = Senso::MassimoStretto;
    out[0].unita = d.UM_EP;
    out[0].formato = FormatoFigura(Figura::Indice);
    // The renewable share of hot water, with one decimal.
    out[12].formato = QStringLiteral("0.0");
    valori(1, d.EPRisc, d.EPLim);
    valori(2, d.EtaG, d.EtaGLim);
    valori(3, d.ETAU_30_CAL, d.ETAU_30_AMM);
    // Rows 4 and 6 show the same computed efficiencies as rows 3 and 5, judged against the
    // generator-replacement limits instead of the plant's allowed values.
    valori(4, d.ETAU_30_CAL, d.EtaU30LimGen);
    valori(5, d.ETAU_100_CAL, d.ETAU_100_AMM);
    valori(6, d.ETAU_100_CAL, d.EtaU100LimGen);
    valori(7, d.EtaUPrim, d.EtaUPrimLim);
    valori(13, QuotaRinnovabileAcs(d), Lomb_LimiteAcs(d.NormaL, storico));
    valori(14, d.ETAC_100_CAL, d.ETAC_100_AMM);
    // List rows take their verdict from the loader's state and keep no value or limit; a zone that
    // was not found leaves them NonVerificabile.
    const auto flag = [&](int i, Esito e) { out[static_cast<size_t>(i - 1)].esito = s.trovato ? e : Esito::NonVerificabile; };
    flag(8, s.infissi);
    flag(9, s.opache);
    flag(10, s.opache30);
    flag(11, s.vti);
    flag(12, s.massa);
    flag(15, s.infissiDiv);
    flag(16, s.opacheDiv);
    return out;
}

} // namespace bv
