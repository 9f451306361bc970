/*
 * Implements the Emilia-Romagna regional checks under the 2008 rule (NormaL 2) and the 2010 one
 * (any other value). It decides which of the twenty-two rows an intervention shows and requires,
 * and computes the hot-water limits per zone and for the building. It also works out the envelope
 * mean transmittances, runs the thermal-wave check and fills a DatiVerifica record.
 * EmRom_CaricaVerifiche loads the record in a fixed order: plant, hot water, indices, limits,
 * envelope, building hot water, public-building reductions. Only then does it choose the required
 * checks, because the applicability tests read the generator, the category and the envelope
 * verdicts set earlier. EmRom_Righe then turns the record and the StatoEmilia verdicts into each
 * row's value, limit and outcome.
 */
#include "verify/RegoleEmilia.h"

#include "risultati/EnergiaZona.h"

#include "envelope/VtiElabora.h"
#include "envelope/modVTI.h"
#include "metodo/CategorieEdificio.h"
#include "metodo/CodiceImpianto.h"
#include "metodo/Conversioni.h"
#include "metodo/LimitiGeneratore.h"
#include "metodo/LimitiNazionali.h"
#include "platform/db/Dati.h"
#include "platform/num/Figure.h"
#include "risultati/EnergieAcsLavoro.h"
#include "site/clima/modUni10349.h"
#include "verify/CodiciVerifica.h"
#include "verify/ComponentiZona.h"
#include "verify/IndiciPrestazione.h"
#include "verify/RigheRegionali.h"
#include "verify/ValoriVerifica.h"

#include <cmath>

namespace bv {

using Codice = metodo::CodiceImpianto;
using metodo::DatiLimiteEP, metodo::DatiLimiteEPZona, metodo::LimiteEP, metodo::LimiteRendimentoCod, metodo::MassaSuperficialeMinima;

namespace {
using valori::Numero;
using valori::Positivo;

using valori::Id;

// Missing when the energy is missing or the divisor is not above 0; NaN is caught too, because !(b
// > 0) holds for it. For example, 1200 over 100 gives 12.
std::optional<double> Dividi(std::optional<double> a, double b) {
    if (!a || !(b > 0)) return std::nullopt;
    return *a / b;
}

// One intervention's row of an applicability matrix: the checks shown and the checks required,
// both as code strings that MaskVerifiche reads.
struct Matrice {
    const char* chiave;
    const char* mostrate;
    const char* spuntate;  // nullptr: the stored choice
};

// Searched by key through Cerca. In this table only the i16 row has no required string, so its
// required checks come from the stored NL_Abil.
constexpr Matrice Matrice2008[] = {
    {"i01", "  3 56 89- - EF  IJ LM", "^ 3 56 89- - ^^  IJKLM"},
    {"i02", "  3 56 8 A C EFGHIJ L ", "^ ^ ^^ ^ A C EFGHIJKL "},
    {"i03", "   456 89- - EF  IJ LM", " ^ 456 89- - ^^  IJKLM"},
    {"i04", "   456 8 A C EFGHIJ L ", " - - - ^ A C EFGHIJKL "},
    {"i05", "   456 89- - EF  IJ -M", " ^ 456 89- - ^^  IJK-M"},
    {"i06", "   456 8 A C EFGHIJ - ", " ^ ^^^ ^ A C EFGHIJK- "},
    {"i07", "   456 89- - EF  IJ -M", " ^ 456 89- - ^^  IJK-M"},
    {"i08", "   456 8 A C EFGHIJ - ", " ^ ^^^ ^ A C EFGHIJK- "},
    {"i09", "   456 89- - EFG I- - ", " ^ ^^^ ^^- - EFG I- - "},
    {"i10", "   456 89- - EFG I- - ", " ^ ^^^ ^^- - EFG I- - "},
    {"i11", "   456 89- - EFG I- - ", " ^ ^^^ ^^- - EFG I- - "},
    {"i12", "   456 89- - -  - - L ", " ^ ^^6 89- - -  - - L "},
    {"i13", "   456 89- - -  - - - ", " ^ ^^6 89- - -  - - - "},
    {"i14", "   456 8  B D   - - - ", " ^ ^^^ ^  B D   - - - "},
    {"i15", "   4567- - - -  - - - ", " ^ ^^^7- - - -  - - - "},
    {"i16", "   456 - A C EFGHIJ L ", nullptr},
};

// The 2010 matrix adds i17, listed after i04. Cerca matches by key, so the order of the rows does
// not matter.
constexpr Matrice Matrice2010[] = {
    {"i01", "  3 5- 89- - EF  IJKLM", "  3 5- 89- - ^^  IJKLM"},
    {"i02", "  3 57 8 - - EFG IJKLM", "  3 5^ ^ - - EFG IJKLM"},
    {"i03", "   45- 89- - EF  IJKLM", "   45- 89- - ^^  IJKLM"},
    {"i04", "   456 8 A C EFGHIJKLM", "   ^^^ ^ A C EFGHIJKLM"},
    {"i17", "   45- - - - EFG IJKLM", "   45- - - - EFG IJKLM"},
    {"i05", "   45- 89- - EF  IJK-M", "   45- 89- - ^^  IJK-M"},
    {"i06", "   456 8 A C EFGHIJK-M", "   ^^^ ^ A C EFGHIJK-M"},
    {"i07", "   45- 89- - EF  I- - ", "   45- ^^- - ^^  I- - "},
    {"i08", "   456 89A C EFGHIJK-M", "   ^^^ ^^A C EFGHIJK-M"},
    {"i09", "   456 89- - EFG I- - ", "   ^^^ ^^- - EFG I- - "},
    {"i10", "   456 89- - EFG I- - ", "   ^^^ ^^- - EFG I- - "},
    {"i11", "   456 89- - EFG IJ -M", "   ^^^ ^^- - EFG IJ -M"},
    {"i12", "   456 89- - -  - - L ", "   ^^6 89- - -  - - L "},
    {"i13", "   456 89- - -  - - - ", "   ^^6 89- - -  - - - "},
    {"i14", "   456 8  B D   - - - ", "   ^^^ ^  B D   - - - "},
    {"i15", "   4567- - - -  - - - ", "   ^^^7- - - -  - - - "},
    {"i16", "   456 - A C EFGHI- L ", nullptr},
};

// Linear search by key. It returns nullptr for a key not in the table, and the applicability
// functions then return their default result.
template <size_t N>
const Matrice* Cerca(const Matrice (&m)[N], const QString& chiave) {
    for (const Matrice& r : m)
        if (chiave == QLatin1String(r.chiave)) return &r;
    return nullptr;
}

// A row's caption and detail-view key under each rule, with a flag telling whether the row opens a
// list of elements.
struct RigaDef {
    const char* titolo2008;
    const char* titolo2010;  // nullptr: as 2008
    const char* chiave2008;
    const char* chiave2010;  // nullptr: as 2008
    bool elenco2008;
    bool elenco2010;
};

// Captions and view keys by row. Row 19 of the 2010 rule opens the mass list on the mass
// without plasters, as its check takes it; row 20 of the 2008 rule (the thermal wave) opens
// the detail view of the summer performance, as the 2010 row does.
constexpr RigaDef Righe[RigheEmilia] = {
    {"Prestazione energetica per riscaldamento e acqua calda", nullptr, "PrestEnR+A2", nullptr, false, false},
    {"Prestazione energetica per riscaldamento e acqua calda", nullptr, "PrestEnR+A", nullptr, false, false},
    {"Prestazione energetica per riscaldamento", nullptr, "PrestEn2", nullptr, false, false},
    {"Prestazione energetica per riscaldamento", nullptr, "PrestEn", nullptr, false, false},
    {"Prestazione energetica per acqua calda", nullptr, "PrestEnA", nullptr, false, false},
    {"Rendimento globale medio stagionale Eta g", nullptr, "EtaG", nullptr, false, false},
    {"Rendimento utile -  30% Pn (Allegato 2 c.10 a)", "Rendimento utile -  30% Pn (Allegato 2 c.6 a)", "EtaU30Gen",
     nullptr, false, false},
    {"Rendimento utile -  30% Pn", nullptr, "EtaU30", nullptr, false, false},
    {"Rendimento utile - 100% Pn", nullptr, "EtaU100", nullptr, false, false},
    {"Rendimento utile - 100% Pn (Allegato 2 c.11 a)", "Rendimento utile - 100% Pn (Allegato 2 c.7 a)", "EtaU100er",
     nullptr, false, false},
    {"Rendimento utile - 100% Pn (Allegato 2 c.9 a)", "Rendimento utile - 100% Pn (Allegato 2 c.5 a)", "EtaU100Gen",
     nullptr, false, false},
    {"Rendimento utile - Pompe di calore (Allegato 2 c.11 d)", "Rendimento utile - Pompe di calore (Allegato 2 c.7 d)",
     "EtaUprim", nullptr, false, false},
    {"Rendimento utile - Pompe di calore (Allegato 2 c.9 b)", "Rendimento utile - Pompe di calore (Allegato 2 c.5 b)",
     "EtaUprimGen", nullptr, false, false},
    {"Trasmittanza media chiusure trasparenti (con infissi)", nullptr, "Infissi", "InfissiNoDiv", true, true},
    {"Trasmittanza media chiusure trasparenti (solo vetro)", nullptr, "Vetri", nullptr, true, true},
    {"Trasmittanza media strutture opache", nullptr, "Opache", nullptr, true, true},
    {"Rapporto superficie trasparente / superficie utile", nullptr, "SupTrasp", nullptr, false, false},
    {"Verifica termoigrometrica", nullptr, "VTI", nullptr, true, true},
    {"Massa superficiale", "Trasmittanza periodica o Massa superficiale", "MassaNoInt", "MassaNoInt", true, true},
    {"Massa superficiale / Classe prestazionale benessere estivo", "Prestazione energetica per raffrescamento estivo",
     "PrestRaffr", nullptr, false, false},
    {"Produzione ACS con fonte rinnovabile", nullptr, "Acs", nullptr, false, false},
    {"Trasmittanza media strutture opache divisorie", "Trasmittanza media elementi divisori", "OpacheDiv", "OpInfDiv",
     true, true},
};

// Rows are numbered from 1. Any other number gives nullptr, which every caller turns into an empty
// caption, an empty key or false.
const RigaDef* Def(int riga) { return riga >= 1 && riga <= RigheEmilia ? &Righe[riga - 1] : nullptr; }

// True when the trimmed type is a non-empty substring of the set, ignoring case: "n" is in "NEA",
// and so is "NE". Without the empty test, a blank type would always match, because every string
// contains the empty one.
bool TipoIn(const QString& tipo, const char* insieme) {
    const QString t = tipo.trimmed();
    return !t.isEmpty() && QString::fromLatin1(insieme).contains(t, Qt::CaseInsensitive);
}

// The first negative row decides the list at once. Otherwise any row neither positive nor negative
// makes the list unverifiable. An empty list comes out positive.
Esito CombinaElenco(const std::vector<ElementoVerifica>& righe) {
    bool mancante = false;
    for (const ElementoVerifica& r : righe) {
        if (r.esito == Esito::Negativa) return Esito::Negativa;
        if (r.esito != Esito::Positiva) mancante = true;
    }
    return mancante ? Esito::NonVerificabile : Esito::Positiva;
}

} // namespace

// ---- Interventions and captions ---------------------------------------------------------

QString EmRom_ChiaveIntervento(int indice) {
    // Indices 1 to 17 become zero-padded keys: 7 gives "i07", 17 gives "i17". Any other index
    // gives an empty key, which no matrix holds.
    if (indice < 1 || indice > 17) return {};
    return QStringLiteral("i%1").arg(indice, 2, 10, QLatin1Char('0'));
}

int EmRom_IndiceIntervento(const QString& chiave) {
    // The inverse of EmRom_ChiaveIntervento. It requires exactly three characters starting with
    // 'i', so "i7" and "i007" both give 0, and so does a number outside 1 to 17.
    if (chiave.size() != 3 || !chiave.startsWith(QLatin1Char('i'))) return 0;
    bool ok = false;
    const int i = chiave.mid(1).toInt(&ok);
    return ok && i >= 1 && i <= 17 ? i : 0;
}

QString EmRom_Intervento(int indice) {
    // The captions of the 2008 interventions, in index order (sixteen entries).
    static const char* const testi[] = {
        "Edifici di nuova costruzione (Allegato 2 c.1)",
        "Edifici di nuova costruzione (Allegato 2 c.11)",
        "Demolizione e ricostruzione, ristrutturazione integrale edifici sup.utile>1000 m² (Allegato 2 c.1)",
        "Demolizione e ricostruzione, ristrutturazione integrale edifici sup.utile>1000 m² (Allegato 2 c.11)",
        "Ampliamenti volumetrici > 20% volume esistente (Allegato 2 c.1)",
        "Ampliamenti volumetrici > 20% volume esistente (Allegato 2 c.11)",
        "Ampliamenti volumetrici < 20% volume esistente di superficie > 80 m² (Allegato 2 c.1)",
        "Ampliamenti volumetrici < 20% volume esistente di superficie > 80 m² (Allegato 2 c.11)",
        "Ampliamenti volumetrici < 20% volume esistente di superficie < 80 m²",
        "Ristrutturazione edifici con sup.utile<1000 m² e manutenzione straordinaria dell'involucro edilizio",
        "Recupero sottotetti per finalità d'uso",
        "Nuova installazione o ristrutturazione di impianti termici",
        "Sostituzione di generatore di calore (Allegato 2 c.3)",
        "Sostituzione di generatore di calore (Allegato 2 c.9)",
        "Sostituzione di generatore di calore (Allegato 2 c.10)",
        "Altre situazioni",
    };
    return TestoIntervento(testi, indice);
}

QString EmRom_Intervento10(int indice) {
    // The captions of the 2010 interventions (seventeen entries); the last is i17, which only the
    // 2010 matrix holds.
    static const char* const testi[] = {
        "Edifici di nuova costruzione (Allegato 2 c.1)",
        "Edifici di nuova costruzione dotati di generatori a biomasse (Allegato 2 c.13)",
        "Demolizione e ricostruzione, ristrutturazione integrale edifici sup.utile>1000 m² (Allegato 2 c.1)",
        "Nuova costruzione, demolizione e ricostruzione o ristrutt. integrale edifici sup.utile>1000 m² (Allegato 2 c.7)",
        "Ampliamenti volumetrici > 20% volume esistente e/o di superficie>80 m² (Allegato 2 c.1)",
        "Ampliamenti volumetrici > 20% volume esistente (Allegato 2 c.7)",
        "Verifiche alternative per interventi di cui al punto 3.1 lettera c) (Allegato 2 c.3)",
        "Ampliamenti volumetrici < 20% volume esistente di superficie > 80 m² (Allegato 2 c.7)",
        "Ampliamenti volumetrici < 20% volume esistente di superficie < 80 m² o recuperi sottotetti per finalità d'uso",
        "Ristrutturazione parziale di edifici con sup.utile<1000 m² e manutenzione straordinaria dell'involucro edilizio",
        "Ristrutturazione totale di edifici con sup.utile<1000 m²",
        "Nuova installazione o ristrutturazione di impianti termici",
        "Sostituzione di generatore di calore (Allegato 2 c.4)",
        "Sostituzione di generatore di calore (Allegato 2 c.5)",
        "Sostituzione di generatore di calore (Allegato 2 c.6)",
        "Altre situazioni",
        "Edifici esistenti, punto 3.1 lettera a),b) e c) (solo ristrutt. totali) con generatori a biomasse (Allegato 2 c.13)",
    };
    return TestoIntervento(testi, indice);
}

QString EmRom_TitoloVerifica(int riga) {
    const RigaDef* d = Def(riga);
    return d ? QString::fromUtf8(d->titolo2008) : QString();
}

QString EmRom_TitoloVerifica10(int riga) {
    const RigaDef* d = Def(riga);
    // A 2010 caption left null falls back to the 2008 caption of the same row.
    return d ? QString::fromUtf8(d->titolo2010 ? d->titolo2010 : d->titolo2008) : QString();
}

QString EmRom_TitoloRiga(int normaL, int riga) {
    return normaL == 2 ? EmRom_TitoloVerifica(riga) : EmRom_TitoloVerifica10(riga);
}

QString EmRom_ChiaveDettaglio(int normaL, int riga, bool aLivelloEdificio) {
    const RigaDef* d = Def(riga);
    if (!d) return {};
    // At building level, row 5 opens the per-dwelling hot-water list that ElementiEmilia builds
    // for "PrEnAcs", under both rules, instead of the zone's index view.
    if (riga == 5 && aLivelloEdificio) return QStringLiteral("PrEnAcs");
    // Any rule other than 2 takes the 2010 key when one is set, otherwise the 2008 key.
    return QString::fromLatin1(normaL != 2 && d->chiave2010 ? d->chiave2010 : d->chiave2008);
}

bool EmRom_RigaElenco(int normaL, int riga, bool aLivelloEdificio) {
    const RigaDef* d = Def(riga);
    if (!d) return false;
    // Row 5 is a list only at building level, whatever the table's flags say.
    if (riga == 5) return aLivelloEdificio;
    return normaL == 2 ? d->elenco2008 : d->elenco2010;
}

// ---- Applicability ---------------------------------------------------------------------

ApplicabilitaEmRom EmRom_Applic(const QString& chiave, const DatiVerifica& d) {
    // A key not in the 2008 matrix returns the default-constructed applicability, with nothing
    // shown or required.
    ApplicabilitaEmRom out;
    const Matrice* m = Cerca(Matrice2008, chiave);
    if (!m) return out;
    // altre is the row without a required string. Its required checks are the stored NL_Abil, kept
    // only where they are among those shown.
    const bool altre = !m->spuntate;
    out.mostrate = QString::fromLatin1(m->mostrate);
    out.richieste = altre ? StrVerifiche(d.NL_Abil & MaskVerifiche(out.mostrate)) : QString::fromLatin1(m->spuntate);
    const QString cat = CodiceCategoria(d.CATEG_DPR412);
    // E.8 categories mark their codes in the required string and in the shown one; the row without
    // a required string also marks "5EF" in the shown string.
    if (cat.startsWith(QLatin1String("E.8"))) {
        MarcaVerifiche(out.richieste, QStringLiteral("5"));
        MarcaVerifiche(out.mostrate, QStringLiteral("EFMIJK"));
        if (altre) MarcaVerifiche(out.mostrate, QStringLiteral("5EF"));
    }
    // Every sports category ("E.6 (1)", "E.6 (2)", "E.6 (3)"): a test for the bare "E.6" would
    // never be met by a stored category.
    if (cat.startsWith(QLatin1String("E.6"))) MarcaVerifiche(out.mostrate, QStringLiteral("JK"));
    // Only a zone known to need no hot water loses its hot-water checks: an unknown need keeps
    // them, without a verdict.
    if (AcsAssente(d)) MarcaVerifiche(out.mostrate, QStringLiteral("5L"));
    // The codes 7 to B go with generators 1 and 5 only; any other generator marks them.
    if (d.GEN_SCELTO != 1 && d.GEN_SCELTO != 5) MarcaVerifiche(out.mostrate, QStringLiteral("789AB"));
    // The codes C and D apply only to generator 3 with the heat-pump flag set to 1.
    if (d.GEN_SCELTO != 3 || d.PompaCalore != 1) MarcaVerifiche(out.mostrate, QStringLiteral("CD"));
    if (!MassaRichiestaRegionale(d)) MarcaVerifiche(out.mostrate, QStringLiteral("JK"));
    // The thermal-wave row replaces the failed surface-mass row.
    if (out.mostrate.contains(QLatin1Char('J')) && out.richieste.contains(QLatin1Char('K')) && d.VerOndaT > 0 &&
        !d.VerMassa) {
        MarcaVerifiche(out.mostrate, QStringLiteral("J"));
        out.mostrate += QLatin1Char('K');
    }
    // The final mask keeps only the codes that are both shown and required. VerificheIntervento
    // and EmRom_ApplicNaz store it as the record's NL_Abil.
    out.mask = MaskVerifiche(out.mostrate) & MaskVerifiche(out.richieste);
    return out;
}

// Same construction under 2010, with three differences: the E.8, sports and mass conditions mark
// only J, categories E.5 to E.8 all mark J, and there is no thermal-wave swap.
ApplicabilitaEmRom EmRom_Applic10(const QString& chiave, const DatiVerifica& d) {
    ApplicabilitaEmRom out;
    const Matrice* m = Cerca(Matrice2010, chiave);
    if (!m) return out;
    out.mostrate = QString::fromLatin1(m->mostrate);
    out.richieste = m->spuntate ? QString::fromLatin1(m->spuntate) : StrVerifiche(d.NL_Abil & MaskVerifiche(out.mostrate));
    const QString cat = CodiceCategoria(d.CATEG_DPR412);
    if (cat.startsWith(QLatin1String("E.8"))) MarcaVerifiche(out.mostrate, QStringLiteral("5EFMI"));
    // cat.left(3) compares the first three characters, so "E.6 (2)" matches "E.6".
    for (const char* c : {"E.5", "E.6", "E.7", "E.8"})
        if (cat.left(3) == QLatin1String(c)) MarcaVerifiche(out.mostrate, QStringLiteral("J"));
    if (!MassaRichiestaRegionale(d)) MarcaVerifiche(out.mostrate, QStringLiteral("J"));
    // Only a zone known to need no hot water loses its hot-water checks: an unknown need keeps
    // them, without a verdict.
    if (AcsAssente(d)) MarcaVerifiche(out.mostrate, QStringLiteral("5L"));
    if (d.GEN_SCELTO != 1 && d.GEN_SCELTO != 5) MarcaVerifiche(out.mostrate, QStringLiteral("789AB"));
    if (d.GEN_SCELTO != 3 || d.PompaCalore != 1) MarcaVerifiche(out.mostrate, QStringLiteral("CD"));
    out.mask = MaskVerifiche(out.mostrate) & MaskVerifiche(out.richieste);
    return out;
}

ApplicabilitaEmRom EmRom_ApplicNorma(const QString& chiave, const DatiVerifica& d) {
    return d.NormaL == 2 ? EmRom_Applic(chiave, d) : EmRom_Applic10(chiave, d);
}

// Maps a national intervention choice (DL192Appl) to a regional index, but only while indice is
// still 0, and writes the index back through the reference. A call made with the index already set
// skips the mapping and only computes the mask. Choice 8 (index 16) also rebuilds NL_Abil from the
// national enabled checks, and the i16 matrix row then reads that mask.
std::int32_t EmRom_ApplicNaz(std::int32_t& indice, const QVariant& dl192Appl, const QVariant& dl192Abil,
                             DatiVerifica& d) {
    if (indice == 0) {
        // An absent or Null choice counts as 0, which maps to index 1, the same as choice 1.
        const int appl = dl192Appl.isValid() && !dl192Appl.isNull() ? dl192Appl.toInt() : 0;
        switch (appl) {
        case 0: case 1: indice = 1; break;
        case 2: case 3: indice = 3; break;
        case 4: indice = 5; break;
        case 5: indice = 10; break;
        case 6: indice = 12; break;
        case 7: indice = 13; break;
        case 8: {
            indice = 16;
            const std::int32_t naz = dl192Abil.isValid() && !dl192Abil.isNull() ? dl192Abil.toInt() : 0;
            static const std::pair<const char*, const char*> mappa[] = {
                {"0", "245"}, {"1", "6"}, {"4", "A"}, {"6", "EF"}, {"7", "G"}};
            QString codici;
            for (const auto& [n, r] : mappa)
                if (VerificaInMask(naz, QString::fromLatin1(n))) codici += QString::fromLatin1(r);
            d.NL_Abil = MaskVerifiche(codici);
            break;
        }
        // Choice 11 depends on the rule: index 2 under 2008, index 4 otherwise.
        case 11: indice = d.NormaL == 2 ? 2 : 4; break;
        case 12: case 13: indice = 4; break;
        case 14: indice = 6; break;
        case 17: indice = 14; break;
        case 27: indice = 15; break;
        // An unlisted choice leaves indice at 0. Its key is empty, so no matrix row matches it.
        default: break;
        }
    }
    return EmRom_ApplicNorma(EmRom_ChiaveIntervento(indice), d).mask;
}

// ---- Hot-water limits --------------------------------------------------------------------

double EmRom_LimiteAcsResidenziale(int normaL, double su, int variante) {
    // Any non-zero variant takes the second column of limits. Between the bands the limit is
    // linear in the area. Under 2008, su 125 with variant 0 gives 10 + 75 × (7.3 − 10) / 150 =
    // 8.65.
    const bool b = variante != 0;
    const auto lineare = [su](double y50, double y200) { return y50 + (su - 50.0) * (y200 - y50) / 150.0; };
    if (normaL == 2) {
        // The 2008 bands are su below 50, 50 to 200 inclusive, and above 200. The 2010 bands are
        // su up to 50, below 200, and 200 or more, and there the line meets the constants at both
        // ends: su 50 gives 11.95 and su 200 gives 8.65.
        if (su < 50) return b ? 15.7 : 9.8;
        if (su <= 200) return b ? lineare(16, 11.7) : lineare(10, 7.3);
        return b ? 12 : 7.5;
    }
    if (su <= 50) return b ? 19.1 : 11.95;
    if (su < 200) return b ? lineare(19.1, 13.8) : lineare(11.95, 8.65);
    return b ? 13.8 : 8.65;
}

// Returns the coefficient of the first threshold the need does not exceed. A need of 12 is above
// 10 and at most 15, so it gets 0.27; a need above 90 gets 1.82.
double EmRom_CoefficienteGiornaliero(double n) {
    static const std::pair<double, double> soglie[] = {{4, 0.07},  {10, 0.18}, {15, 0.27}, {28, 0.51}, {40, 0.73},
                                                       {50, 0.91}, {60, 1.09}, {70, 1.27}, {80, 1.45}, {90, 1.63}};
    for (const auto& [soglia, k] : soglie)
        if (n <= soglia) return k;
    return 1.82;
}

// Residential categories take the area formula of EmRom_LimiteAcsResidenziale. Non-residential
// categories need a positive volume and use a per-volume formula that depends on the rule.
std::optional<double> EmRom_LimiteAcs(int normaL, const DatiLimiteAcs& d, int variante) {
    const QString cat = CodiceCategoria(d.categoria);
    // A floor area of 0 would take the band of the smallest dwellings: none is no limit.
    const std::optional<double> su = Positivo(d.su);
    if (!CategoriaNonResidenziale(cat)) {
        if (!su) return std::nullopt;
        return EmRom_LimiteAcsResidenziale(normaL, *su, variante);
    }
    const std::optional<double> volume = Positivo(d.volume);
    if (!volume) return std::nullopt;
    const std::optional<double> persone = Positivo(d.persone);
    if (normaL == 2) {
        if (!d.valoreUso || !persone) return std::nullopt;
        // Under 2008: the use value times the persons, times the occupancy for use codes 11 and
        // 12, divided by the volume. For example, 40 × 10 over 1000 m³ gives 0.4.
        double x = *d.valoreUso * *persone;
        if (d.codiceUso == 11 || d.codiceUso == 12) {
            if (!d.occupazione) return std::nullopt;
            x *= *d.occupazione;
        }
        return x / *volume;
    }
    if (cat == QLatin1String("E.2")) {
        if (!su) return std::nullopt;
        // Under 2010, category E.2 takes 3.63 × su × 365 / 1000 over the volume. With 100 m² and
        // 500 m³ that is 132.495 / 500 ≈ 0.265.
        return 3.63 * *su * 365.0 / 1000.0 / *volume;
    }
    // A daily need of 0 would take the smallest coefficient: none is no limit.
    const std::optional<double> fabbisogno = Positivo(d.fabbisogno);
    if (!fabbisogno || !persone || !d.occupazione) return std::nullopt;
    // Every other non-residential category under 2010: the daily-need coefficient times the
    // persons times the occupancy, divided by the volume.
    return EmRom_CoefficienteGiornaliero(*fabbisogno) * *persone * *d.occupazione / *volume;
}

// Reads the use value from the configuration's ComboItem list: type NL_Uso for variant 0, NL_Uso_S
// for any other. Without a configuration database the value is missing.
std::optional<double> EmRom_ValoreUso(db::Database* cfg, long codiceUso, int variante) {
    if (!cfg) return std::nullopt;
    const QVariant v = db::LeggiValore(
        *cfg, db::Istruzione(QStringLiteral("SELECT Valore FROM ComboItem WHERE Tipo=? AND Codice=?"),
                             {variante == 0 ? QStringLiteral("NL_Uso") : QStringLiteral("NL_Uso_S"), QString::number(codiceUso)}));
    return Numero(v);
}

namespace {

// The yearly occupancy the limits count: 2008 sum of the monthly percentages times 0.3044,
// 2010 30.44 times the sum of the monthly fractions (the same number). Missing when the zone
// has no monthly rows or a month's occupancy was never written (its Null is no 0 %).
std::optional<double> Occupazione(long idZona, const risultati::LavoroCalcolato& calcolato) {
    const risultati::RigaCalcolata* riga = calcolato.Riga(idZona);
    if (!riga || riga->mesi.empty()) return std::nullopt;
    double somma = 0;
    for (const risultati::MeseCalcolato& m : riga->mesi) {
        const std::optional<double> o = m[risultati::Mensile::Occupazione];
        if (!o) return std::nullopt;
        // Each month adds its percentage times 0.3044, so twelve months at 100 % sum to 365.28.
        somma += *o * 0.3044;
    }
    // A non-finite sum is reported as missing, not as a number.
    return std::isfinite(somma) ? std::optional<double>(somma) : std::nullopt;
}

// The limits of a zone from its data; the use code and occupancy go back to the caller.
std::array<std::optional<double>, 2> LimitiZona(int normaL, long idZona, const QString& categoria,
                                                std::optional<double> su, std::optional<double> volume,
                                                std::optional<double> persone, std::optional<double> fabbisogno,
                                                long& codiceUso, std::optional<double>& occupazione,
                                                const risultati::LavoroCalcolato& calcolato, db::Database* cfg) {
    // Both variants come from the same DatiLimiteAcs. Only valoreUso changes between them, and
    // only under 2008.
    DatiLimiteAcs l;
    l.categoria = categoria;
    l.su = su;
    l.volume = volume;
    l.persone = persone;
    l.fabbisogno = fabbisogno;
    if (!CategoriaNonResidenziale(categoria)) {
        // A residential zone has no use code and gets -1. Under 2008 the caller stores this back
        // into NL_Uso.
        codiceUso = -1;
    } else {
        // One mapping of category to use for the zone and for the building-level check.
        codiceUso = CodiceUsoCategoria(categoria, codiceUso);
        l.codiceUso = codiceUso;
        // Occupancy is read for every non-residential zone under 2010, but under 2008 only for use
        // codes 11 and 12, the only ones EmRom_LimiteAcs multiplies by it.
        if (normaL != 2 || codiceUso == 11 || codiceUso == 12) occupazione = Occupazione(idZona, calcolato);
        l.occupazione = occupazione;
    }
    std::array<std::optional<double>, 2> out;
    for (int v = 0; v < 2; ++v) {
        // Under 2008 the use value is read for a positive use code only, and variant v chooses
        // between the two lists.
        if (normaL == 2 && l.codiceUso > 0) l.valoreUso = EmRom_ValoreUso(cfg, l.codiceUso, v);
        out[static_cast<size_t>(v)] = EmRom_LimiteAcs(normaL, l, v);
    }
    return out;
}

} // namespace

// Collects one zone's hot-water figures for the building-level check: its category, the size it is
// judged by, both limits and its computed index. A zone with no row in Zone returns with only
// idZona set.
AcsZona EmRom_DatiEP(int normaL, long idZona, db::Database& lavoro, db::Database* cfg, const risultati::LavoroCalcolato& calcolato) {
    AcsZona z;
    z.idZona = idZona;
    const TabellaRecord r = LoadRec(
        db::Istruzione(QStringLiteral("SELECT Z.CATEG_DPR412, Z.SUPERF_PIANTA_NETTA, Z.VOLUME_NETTO, Z.VOLUME_LORDO, Z.NL_Uso, "
                                      "R.Persone, R.FabbGG FROM Zone Z LEFT JOIN Rendimenti R ON R.ID_ZONA = Z.ID_ZONA "
                                      "WHERE Z.ID_ZONA=?"),
                       {Id(idZona)}),
        lavoro);
    if (r.Righe() == 0) return z;
    // Sizes, persons and the daily need not above 0 were never entered: missing.
    const auto campo = [&](const char* n) { return Positivo(Numero(r.Valore(QString::fromLatin1(n), 0))); };
    z.categoria = CodiceCategoria(r.Valore(QStringLiteral("CATEG_DPR412"), 0).toString());
    z.perVolume = CategoriaNonResidenziale(z.categoria);
    const std::optional<double> su = campo("SUPERF_PIANTA_NETTA");
    // The volume follows the rule: net under 2008, gross otherwise.
    const std::optional<double> volume = normaL == 2 ? campo("VOLUME_NETTO") : campo("VOLUME_LORDO");
    // The size is 0 when the relevant value is missing; EmRom_LimitiEP treats a size of 0 as
    // unknown.
    z.dimensione = (z.perVolume ? volume : su).value_or(0);
    // uso starts from the zone's stored NL_Uso. LimitiZona replaces it for a non-residential zone.
    long uso = static_cast<long>(Numero(r.Valore(QStringLiteral("NL_Uso"), 0)).value_or(0));
    std::optional<double> occupazione;
    const auto l = LimitiZona(normaL, idZona, z.categoria, su, volume, campo("Persone"), campo("FabbGG"), uso, occupazione,
                              calcolato, cfg);
    z.limiteA = l[0];
    z.limiteB = l[1];
    // The zone's index as its own checks give it (hot-water results never computed are not an
    // energy of 0: a month of the need or of the generator missing leaves the year missing).
    const AcquaCaldaRegionale acs = CaricaEnergiaZona(calcolato, idZona).AcquaCaldaEmilia(normaL == 2);
    z.epacs = acs.indice;
    z.unitaEpacs = acs.unita;
    z.baseEpacs = acs.base;
    return z;
}

// The shared limit is the allowed energy summed over the zones, divided by the building's volume
// or area. A missing sum or a size of 0 gives missing; for example, 2400 over 200 m² gives 12.
std::optional<double> LimitiAcsEdificio::Limite(int variante, bool perVolume) const {
    const std::optional<double>& e = variante == 0 ? energiaA : energiaB;
    return Dividi(e, perVolume ? volume : superficie);
}

// E.8 zones are left out. Every other zone is judged strictly below its own limit for the chosen
// variant, in its own unit.
std::vector<RigaAcsEdificio> LimitiAcsEdificio::Abitazioni(int variante) const {
    std::vector<RigaAcsEdificio> out;
    for (const AcsZona& z : zone) {
        if (z.categoria.startsWith(QLatin1String("E.8"))) continue;
        RigaAcsEdificio r;
        r.idZona = z.idZona;
        r.categoria = z.categoria;
        r.calcolato = z.epacs;
        r.limite = variante == 0 ? z.limiteA : z.limiteB;
        r.unita = z.perVolume ? QStringLiteral("kWh/(m³anno)") : QStringLiteral("kWh/(m²anno)");
        r.esito = Giudica(Senso::MassimoStretto, r.calcolato, r.limite);
        out.push_back(std::move(r));
    }
    return out;
}

Esito LimitiAcsEdificio::Verdetto(int variante) const {
    const std::vector<RigaAcsEdificio> righe = Abitazioni(variante);
    // No rows (no zones, or every zone E.8) gives unverifiable, unlike CombinaElenco, which makes
    // an empty list positive.
    if (righe.empty()) return Esito::NonVerificabile;
    Esito verdetto = Esito::Positiva;
    for (const RigaAcsEdificio& r : righe) {
        if (r.esito == Esito::Negativa) return Esito::Negativa;
        if (r.esito != Esito::Positiva) verdetto = Esito::NonVerificabile;
    }
    return verdetto;
}

LimitiAcsEdificio EmRom_LimitiEP(int normaL, std::optional<Codice> codice, db::Database& lavoro, db::Database* cfg,
                                 const risultati::LavoroCalcolato& calcolato) {
    LimitiAcsEdificio out;
    // Only plant codes RcMenoAa (per dwelling), RcMenoAc and RcPiuAc (centralised) apply, and only
    // in a job with zones. Anything else returns before applicabile is set to true.
    const bool perAlloggio = codice == Codice::RcMenoAa;
    out.centralizzata = codice == Codice::RcMenoAc || codice == Codice::RcPiuAc;
    if ((!perAlloggio && !out.centralizzata) || !calcolato.ConZone()) return out;
    out.applicabile = true;
    const TabellaRecord edificio =
        LoadRec(QStringLiteral("SELECT SUPERF_PIANTA_NETTA, VOLUME_NETTO, VOLUME_LORDO FROM Dati_Edificio LIMIT 1"), lavoro);
    // A missing building area or volume reads as 0, which Limite turns into no limit.
    out.superficie = Numero(edificio.Valore(QStringLiteral("SUPERF_PIANTA_NETTA"), 0)).value_or(0);
    out.volume = Numero(edificio.Valore(normaL == 2 ? QStringLiteral("VOLUME_NETTO") : QStringLiteral("VOLUME_LORDO"), 0))
                     .value_or(0);
    // Both sums start at 0 so they can accumulate. Once a zone leaves a sum missing, it stays
    // missing for every later zone.
    std::optional<double> a = 0.0, b = 0.0;
    // The zones with their plant rows.
    for (const long id : calcolato.IdZone()) {
        // A zone without a plant row is skipped entirely: it is neither listed nor summed.
        if (!calcolato.Rendimenti(id)) continue;
        AcsZona z = EmRom_DatiEP(normaL, id, lavoro, cfg, calcolato);
        if (out.centralizzata) {
            // Each zone's allowed energy: its size in its own unit times its own limit.
            // A zone of unknown size leaves the shared allowance unknown.
            const bool dimensione = z.dimensione > 0;
            // Two zones, 100 m² at a limit of 10 and 200 m² at a limit of 8, give an allowance of
            // 100 × 10 + 200 × 8 = 2600.
            a = a && z.limiteA && dimensione ? std::optional<double>(*a + z.dimensione * *z.limiteA) : std::nullopt;
            b = b && z.limiteB && dimensione ? std::optional<double>(*b + z.dimensione * *z.limiteB) : std::nullopt;
        }
        out.zone.push_back(std::move(z));
    }
    if (out.centralizzata) {
        out.energiaA = a;
        out.energiaB = b;
    }
    return out;
}

// ---- Envelope ------------------------------------------------------------------------------

void EmRom_LimitiTabelle(TabellaRecord& opache, TabellaRecord& trasparenti, const QString& categoria, bool pubblico) {
    // Adjusts the allowed transmittances of the tables in place. In a public building every
    // allowed value drops by 10 %: the windows' TrAmmI and TrAmmV, and the opaque rows whose type
    // is not in "NE". For example, 0.30 becomes 0.27.
    const QString cat = CodiceCategoria(categoria);
    if (pubblico) {
        for (int r = 0; r < trasparenti.Righe(); ++r)
            for (const char* c : {"TrAmmI", "TrAmmV"}) {
                const QString campo = QString::fromLatin1(c);
                if (const auto v = Numero(trasparenti.Valore(campo, r))) trasparenti.Imposta(campo, r, *v * 0.9);
            }
    }
    for (int r = 0; r < opache.Righe(); ++r) {
        const QString tipo = opache.Valore(QStringLiteral("Tipo"), r).toString();
        const QString codice = opache.Valore(QStringLiteral("Codice"), r).toString();
        if (pubblico && !TipoIn(tipo, "NE"))
            if (const auto v = Numero(opache.Valore(QStringLiteral("TrAmm"), r)))
                opache.Imposta(QStringLiteral("TrAmm"), r, *v * 0.9);
        // In an E.8 category an opaque row keeps its allowed value only when its type is in "TGU"
        // and its code starts with M. Every other row gets 0, after any public reduction.
        if (cat.startsWith(QLatin1String("E.8")) && (!TipoIn(tipo, "TGU") || !codice.startsWith(QLatin1Char('M'))))
            opache.Imposta(QStringLiteral("TrAmm"), r, 0.0);
    }
}

// Area-weighted mean U, computed as the sum of U × A over the sum of A. The first three slots are
// the opaque rows whose code starts with M, S and P; the fourth takes every transparent row. Rows
// typed in "NEA" are skipped. For example, 10 m² at 0.3 and 30 m² at 0.5 give (3 + 15) / 40 =
// 0.45.
std::array<std::optional<float>, 4> EmRom_VerSuperfici(const TabellaRecord& opache, const TabellaRecord& trasparenti) {
    // The mean over the rows of a table that qualify; missing as soon as one row lacks its U
    // or its area.
    const auto media = [](const TabellaRecord& t, const QString& campoU, const auto& conta) -> std::optional<float> {
        float sup = 0, ua = 0;
        for (int r = 0; r < t.Righe(); ++r) {
            if (TipoIn(t.Valore(QStringLiteral("Tipo"), r).toString(), "NEA") || !conta(r)) continue;
            const std::optional<double> s = Numero(t.Valore(QStringLiteral("Sup"), r));
            const std::optional<double> u = Numero(t.Valore(campoU, r));
            if (!s || !u) return std::nullopt;
            sup += static_cast<float>(*s);
            ua += static_cast<float>(*u) * static_cast<float>(*s);
        }
        // No qualifying area, because there are no rows or all were skipped, gives missing instead
        // of a division by zero.
        if (!(sup > 0)) return std::nullopt;
        return ua / sup;
    };
    std::array<std::optional<float>, 4> out;
    const char lettere[] = {'M', 'S', 'P'};
    for (int k = 0; k < 3; ++k)
        out[static_cast<size_t>(k)] = media(opache, QStringLiteral("Trasm"), [&](int r) {
            return opache.Valore(QStringLiteral("Codice"), r).toString().startsWith(QLatin1Char(lettere[k]));
        });
    out[3] = media(trasparenti, QStringLiteral("TrasmI"), [](int) { return true; });
    return out;
}

CalcoloOnda OndaTermicaMotore(modVTI& motore, db::Database& lavoro, const QString& zonaClimatica) {
    // The lambda holds the engine and the database by reference, so both must outlive the returned
    // function; it copies the climate zone. For each structure code it runs the VTI engine under
    // rule 2 and returns the phase shift and the attenuation factor.
    return [&motore, &lavoro, zonaClimatica](long codice) -> std::optional<OndaTermica> {
        // The job's values as the recalculation reads them: an adopted temperature the job does
        // not hold is missing (never 0 °C), and a structure that needs it is not computed, so
        // its wave has no value.
        DatiLavoroVti dl = LeggiDatiLavoroVti(lavoro);
        // The caller's climate zone and rule 2 replace what the job holds.
        dl.Zona_Climatica = zonaClimatica;
        dl.Norma = 2;
        const EsitoVtiElabora e = VtiElaboraStruttura(motore, false, lavoro, codice, dl, 2);
        if (!e.Esiste || !e.Risultato.Calcolata) return std::nullopt;
        const VtiDatiStruttura s = motore.VtiGetStruttura();
        if (!s.TrasmPeriodicaCalcolata) return std::nullopt;
        return OndaTermica{s.Sfasamento, s.FattoreAttenuazione};
    };
}

Esito EmRom_VerOndaT(const TabellaRecord& opache, db::Database& lavoro, const CalcoloOnda& calcolo) {
    db::EsitoLettura lettura;
    const TabellaRecord s = LoadRec(QStringLiteral("SELECT TipoStr || CAST(NumStr AS TEXT) AS TN, Codice, ChkMassa, MassaNoInt "
                                                   "FROM StrOpache ORDER BY TipoStr, NumStr"),
                                    lavoro, &lettura);
    // Structures not read, or a zone without components: nothing to judge, no verdict.
    if ((!lettura.riuscita() && lettura.stato != db::NessunaRiga) || opache.Righe() == 0) return Esito::NonVerificabile;
    // Every structure of the zone read: those heavy enough, or without the mass check, pass.
    Esito out = Esito::Positiva;
    for (int r = 0; r < s.Righe(); ++r) {
        if (Numero(s.Valore(QStringLiteral("ChkMassa"), r)).value_or(0) == 0) continue;
        // Only structures among the zone's components count: TipoStr followed by NumStr is matched
        // against the table's Codice. Structures without the mass check are skipped just above.
        if (opache.Cerca(QStringLiteral("Codice"), s.Valore(QStringLiteral("TN"), r)) < 0) continue;
        const std::optional<double> massa = Numero(s.Valore(QStringLiteral("MassaNoInt"), r));
        if (massa && *massa > MassaSuperficialeMinima) continue;
        // A light structure with no mass value, or a call without a callback, gets no wave and
        // makes the verdict unverifiable. A light structure with a known mass is computed.
        const std::optional<OndaTermica> o =
            massa && calcolo ? calcolo(s.Valore(QStringLiteral("Codice"), r).toLongLong()) : std::nullopt;
        if (!o) {
            out = Esito::NonVerificabile;
            continue;
        }
        // The first failing structure makes the whole check negative. A shift of 7.5 fails, and so
        // does an attenuation of 0.45 with a shift of 10.
        if (std::abs(o->sfasamento) <= 8.0 || std::abs(o->attenuazione) > 0.4) return Esito::Negativa;
    }
    // Positive when every judged structure passed, or when none needed judging.
    return out;
}

// ---- Element lists ---------------------------------------------------------------------

namespace {

// The envelope lists of ElementiEmilia: "OpInfDiv" and those of ElementiVerifica.
ElencoVerifica ElementiInvolucroEmilia(const QString& tipo, int normaL, const DatiVerifica& d, db::Database& lavoro) {
    // "OpInfDiv" is the 2010 row 22. It extends the opaque partitions' list with the glazed
    // partitions (types in "NE"), each judged against 2.8 W/m²K.
    if (tipo == QLatin1String("OpInfDiv")) {
        ElencoVerifica out = ElementiVerifica(QStringLiteral("OpacheDiv"), normaL, d, lavoro);
        out.titolo = QStringLiteral("Trasmittanza media elementi divisori [W/m²K]");
        bool trasparenti = false;
        for (int r = 0; r < d.TabTrasparenti.Righe(); ++r) {
            const QString tp = d.TabTrasparenti.Valore(QStringLiteral("Tipo"), r).toString();
            if (!TipoIn(tp, "NE")) continue;
            trasparenti = true;
            ElementoVerifica e;
            e.codice = d.TabTrasparenti.Valore(QStringLiteral("Codice"), r).toString();
            e.tipo = tp;
            e.descr = d.TabTrasparenti.Valore(QStringLiteral("Descr"), r).toString();
            e.limite = 2.8;
            e.calcolato = Numero(d.TabTrasparenti.Valore(QStringLiteral("TrasmI"), r));
            e.esito = Giudica(Senso::Massimo, e.calcolato, e.limite);
            out.righe.push_back(e);
        }
        // The verdict is recomputed over all the rows only when glazed partitions were added;
        // otherwise the opaque list keeps its own. A glazed partition at 3.1 makes the list
        // negative.
        if (trasparenti) out.esito = out.righe.empty() ? out.esito : CombinaElenco(out.righe);
        return out;
    }
    return ElementiVerifica(tipo, normaL, d, lavoro);
}

} // namespace

ElencoVerifica ElementiEmilia(const QString& tipo, int normaL, const DatiVerifica& d, db::Database& lavoro,
                              db::Database* cfg, const risultati::LavoroCalcolato& calcolato) {
    // The building-level hot-water list. A negative normaL selects the second (storico) variant,
    // and its absolute value is the rule.
    if (tipo == QLatin1String("PrEnAcs")) {
        ElencoVerifica out;
        out.titolo = QStringLiteral("Prestazione energetica per acqua calda sanitaria");
        const LimitiAcsEdificio l = EmRom_LimitiEP(std::abs(normaL), d.CodiceImpianto, lavoro, cfg, calcolato);
        const bool storico = normaL < 0;
        out.famiglia = FamigliaElenco::Indici;
        for (const RigaAcsEdificio& z : l.Abitazioni(storico ? 1 : 0)) {
            ElementoVerifica e;
            e.codice = QString::number(z.idZona);
            e.tipo = z.categoria;
            // Each zone's description is read separately by its id.
            e.descr = db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT DESCRIZIONE FROM Zone WHERE ID_ZONA=?"),
                                                             {Id(z.idZona)}))
                          .toString();
            e.limite = z.limite;
            e.calcolato = z.calcolato;
            e.unita = z.unita;
            e.esito = z.esito;
            out.righe.push_back(e);
        }
        // No zone to judge (no zones, a plant of no shared limit, every zone E.8): no verdict.
        out.esito = out.righe.empty() ? Esito::NonVerificabile : CombinaElenco(out.righe);
        if (out.righe.empty()) out.avvisi.append(QStringLiteral("%1: nessuna zona da verificare.").arg(out.titolo));
        return out;
    }
    return ElementiInvolucroEmilia(tipo, normaL, d, lavoro);
}

// ---- The loader ----------------------------------------------------------------------------

namespace {

// An input of the zone's hot-water limits as the loaded record holds it: "SU" the floor area
// per dwelling, "VOL" the volume of the rule (net 2008, gross 2010), "Persone", "FabbGG".
std::optional<double> InputLimiteAcs(const DatiVerifica& d, const char* nome) {
    const QString n = QString::fromLatin1(nome);
    // SU divides the area by the flat count, taken as at least 1: 300 m² over 3 flats gives 100. A
    // missing area or count gives missing.
    if (n == QLatin1String("SU")) {
        if (!d.SUPERF_PIANTA_NETTA || !d.NrAppartamenti) return std::nullopt;
        return Positivo(*d.SUPERF_PIANTA_NETTA / std::max(1, *d.NrAppartamenti));
    }
    if (n == QLatin1String("VOL")) return Positivo(d.NormaL == 2 ? d.VOLUME_NETTO : d.VOLUME_LORDO);
    if (n == QLatin1String("Persone")) return Positivo(valori::Come<double>(d.Persone));
    // Any name other than SU, VOL and Persone reads FabbGG.
    return Positivo(valori::Come<double>(d.FabbGG));
}

} // namespace

namespace {

// The envelope of zone idInvolucro (0 the building) into the record: the component tables,
// the mean transmittances and the verdicts of the envelope rows; the components from
// `archivio` as DL192Componenti takes them.
void CaricaInvolucroEmRom(long idInvolucro, const QString& zonaClimatica, int norma, db::Database& lavoro,
                          const CalcoloOnda& onda, DatiVerifica& d, StatoEmilia& s,
                          LetturaArchivioComponenti* archivio) {
    // The order matters. Under 2010 the means come from every component, a second scope without
    // bridge losses fills the "2" means, and the tables are finally replaced by the scope that
    // includes glazed partitions. The allowed values are adjusted and the rows judged only after
    // that.
    const bool v2008 = norma == 2;
    {
        ComponentiInvolucro c =
            DL192Componenti(idInvolucro, zonaClimatica, d.CATEG_DPR412, 3, 2, lavoro, CompMassaSenzaNord, archivio);
        d.TabOpache = c.opache;
        d.TabTrasparenti = c.trasparenti;
        d.TabMassa = c.massa;
        for (const QString& a : c.avvisi) d.Incompleto(a);
        // The mean transmittances: one not known stays missing (shown "n.d."), never 0.
        std::array<std::optional<float>, 4> um = EmRom_VerSuperfici(d.TabOpache, d.TabTrasparenti);
        // Under 2008 the means come from the tables of the mass scope loaded just above.
        if (v2008) ImpostaMedieInvolucro(MedieTrasmittanza(d.TabOpache, d.TabTrasparenti), d);
        if (!v2008) {
            const ComponentiInvolucro t = DL192Componenti(idInvolucro, zonaClimatica, d.CATEG_DPR412, 3, 2, lavoro, CompTutti, archivio);
            um = EmRom_VerSuperfici(t.opache, t.trasparenti);
            ImpostaMedieInvolucro(MedieTrasmittanza(t.opache, t.trasparenti), d);
            const ComponentiInvolucro p =
                DL192Componenti(idInvolucro, zonaClimatica, d.CATEG_DPR412, 3, 2, lavoro, CompTutti | CompPontiSenzaPerdita, archivio);
            const std::array<std::optional<float>, 4> um2 = EmRom_VerSuperfici(p.opache, p.trasparenti);
            d.UmPareti2 = um2[0];
            d.UmCoperture2 = um2[1];
            d.UmPavimenti2 = um2[2];
            const ComponentiInvolucro f = DL192Componenti(idInvolucro, zonaClimatica, d.CATEG_DPR412, 3, 2, lavoro,
                                                          CompMassaSenzaNord | CompFinestreDivisori, archivio);
            d.TabOpache = f.opache;
            d.TabTrasparenti = f.trasparenti;
            d.TabMassa = f.massa;
        } else {
            // The second scope is the 2010 rule's only.
            d.UmPareti2.reset();
            d.UmCoperture2.reset();
            d.UmPavimenti2.reset();
        }
        d.UmPareti = um[0];
        d.UmCoperture = um[1];
        d.UmPavimenti = um[2];
        d.UmTrasparenti = um[3];
        // The public reductions apply only under 2010, and only to the final tables, because the
        // row verdicts below judge against them.
        EmRom_LimitiTabelle(d.TabOpache, d.TabTrasparenti, d.CATEG_DPR412, !v2008 && d.EdPubblico != 0);
    }
    // Stores a row's list verdict in the state, and whether it passed in the record's flag. It
    // reads the tables just set, so it must run after them.
    const auto flag = [&](int rigaFlag, Esito& esito, bool& membro) {
        esito = ElementiInvolucroEmilia(EmRom_ChiaveDettaglio(norma, rigaFlag), norma, d, lavoro).esito;
        membro = esito == Esito::Positiva;
    };
    flag(14, s.infissi, d.VerInfissi);
    flag(15, s.vetri, d.VerVetri);
    flag(16, s.opache, d.VerOpache);
    flag(18, s.vti, d.VerVTI);
    flag(19, s.massa, d.VerMassa);
    flag(22, s.opacheDiv, d.VerOpacheDiv);
    if (!v2008) {
        // Glazed partitions within 2.8 W/m2K (row 22 judges them with the opaque ones).
        // A partition whose U is not known cannot pass.
        d.VerInfissiDiv = true;
        // The flag starts true. Any glazed partition above 2.8, or without a U, makes it false; no
        // glazed partition at all leaves it true.
        for (int r = 0; r < d.TabTrasparenti.Righe(); ++r) {
            if (!TipoIn(d.TabTrasparenti.Valore(QStringLiteral("Tipo"), r).toString(), "NE")) continue;
            const std::optional<double> u = Numero(d.TabTrasparenti.Valore(QStringLiteral("TrasmI"), r));
            if (!u || *u > 2.8) d.VerInfissiDiv = false;
        }
    }
    s.ondaT = EmRom_VerOndaT(d.TabOpache, lavoro, onda);
    // VerOndaT is 1 only on a positive verdict. EmRom_Applic reads it when choosing between the
    // mass row and the wave row.
    d.VerOndaT = s.ondaT == Esito::Positiva ? 1 : 0;
}

// The checks the record's intervention requires: the rule's matrix for a regional
// intervention, else the national choice stored in the plant row.
void VerificheIntervento(const TabellaRecord& riga, DatiVerifica& d) {
    // A regional intervention recomputes NL_Abil from the matrix; the row without a required
    // string first reads the stored NL_Abil. Otherwise the national mapping writes the index into
    // NL_Appl and returns the mask.
    if (d.NL_Appl != 0) d.NL_Abil = EmRom_ApplicNorma(EmRom_ChiaveIntervento(d.NL_Appl), d).mask;
    else d.NL_Abil = EmRom_ApplicNaz(d.NL_Appl, riga.Valore(QStringLiteral("DL192Appl"), 0),
                                     riga.Valore(QStringLiteral("DL192Abil"), 0), d);
}

} // namespace

StatoEmilia EmRom_CaricaVerifiche(long idZona, const QString& zonaClimatica, int gradiGiorno,
                                  metodo::CodiceImpianto codiceImpianto, int rendimentiPer, int norma, db::Database& lavoro,
                                  db::Database* cfg, const CalcoloOnda& onda, DatiVerifica& d,
                                  LetturaArchivioComponenti* archivio, const risultati::LavoroCalcolato& calcolato) {
    StatoEmilia s;
    // IniziaCaricamento and ConcludiCaricamento bracket the load. A zone without a results row
    // returns early with trovato false.
    d.IniziaCaricamento();
    d.ZONA_CLIMATICA = zonaClimatica;
    d.GRADI_GIORNO = gradiGiorno;
    d.NormaL = static_cast<std::uint8_t>(norma);
    d.IrradMax = valori::Come<float>(IrradMaxOrizzMeseNota(lavoro));
    // A switch: Null is "not public".
    d.EdPubblico = static_cast<std::int16_t>(db::LeggiNumero(lavoro, QStringLiteral("SELECT EdPubblico FROM Calcoli")));
    const bool v2008 = norma == 2;

    const QStringList campiZona{QStringLiteral("QSTOT_CCR"), QStringLiteral("NL_Appl"),   QStringLiteral("NL_Abil"),
                                QStringLiteral("DL192Appl"), QStringLiteral("DL192Abil"), QStringLiteral("Persone"),
                                QStringLiteral("FabbGG")};
    const TabellaRecord riga = RigaRisultatiZona(
        lavoro, calcolato, idZona, campiZona,
        {QStringLiteral("CATEG_DPR412"), QStringLiteral("VOLUME_LORDO"), QStringLiteral("VOLUME_NETTO"),
         QStringLiteral("SUPERF_PIANTA_NETTA"), QStringLiteral("NL_Uso")},
        d);
    if (riga.Righe() == 0) return s;
    s.trovato = true;
    const auto campo = [&](const char* nome) { return Numero(riga.Valore(QString::fromLatin1(nome), 0)); };
    // The generator, its power, the efficiencies and their limits: of the plant that heats the
    // zone, the building's for a zone of one plant for the building.
    const long rigaImpianto = calcolato.RigaImpianto(idZona);
    const TabellaRecord impianto = CampiImpiantoZona(
        calcolato, idZona,
        {QStringLiteral("GEN_SCELTO"), QStringLiteral("PN"), QStringLiteral("ETAGS_CCR"), QStringLiteral("ETAU_30_CAL"),
         QStringLiteral("ETAU_100_CAL"), QStringLiteral("ETA_SEN"), QStringLiteral("ETAGS_LIMITE"), QStringLiteral("ETAU_30_AMM"),
         QStringLiteral("ETAU_100_AMM")});
    const auto campoImpianto = [&](const char* nome) { return Numero(impianto.Valore(QString::fromLatin1(nome), 0)); };
    d.CodiceImpianto = codiceImpianto;
    // Volumes, surfaces and the power: above 0 or missing (shown "n.d.", never 0).
    d.PN = Positivo(campoImpianto("PN"));
    d.GEN_SCELTO = static_cast<std::int16_t>(campoImpianto("GEN_SCELTO").value_or(0));
    s.conZone = calcolato.ConZone();

    // Hot water: the need and its renewable part, of the zone's own plant or of the building.
    LeggiAcquaCalda(calcolato, idZona, s.conZone, rendimentiPer, codiceImpianto, d);

    d.NL_Appl = static_cast<std::int32_t>(campo("NL_Appl").value_or(0));
    // NL_Abil is read now, so that the row without a required string and the national mapping can
    // use it later.
    d.NL_Abil = static_cast<std::int32_t>(campo("NL_Abil").value_or(0));
    d.CATEG_DPR412 = CodiceCategoria(riga.Valore(QStringLiteral("CATEG_DPR412"), 0).toString());
    d.NL_Uso = static_cast<std::int32_t>(campo("NL_Uso").value_or(0));
    d.EPVolume = CategoriaVolume(d.CATEG_DPR412);
    d.UM_EP = d.EPVolume ? QStringLiteral("kWh/(m³anno)") : QStringLiteral("kWh/(m²anno)");
    d.QSTOT_CCR = campo("QSTOT_CCR");
    d.VOLUME_LORDO = Positivo(campo("VOLUME_LORDO"));
    d.VOLUME_NETTO = Positivo(campo("VOLUME_NETTO"));
    d.SUPERF_PIANTA_NETTA = Positivo(campo("SUPERF_PIANTA_NETTA"));
    d.NrAppartamenti = 1;
    // At building level (idZona 0) the flats are counted. Without zones the count is the sum of
    // NR_Appartamenti over the volumes; with zones it is one per zone.
    if (idZona == 0 && !s.conZone) {
        // The volumes' flats: a volume whose flats were never entered leaves the count unknown,
        // never the others' count; a known count is at least 1.
        const std::optional<double> n = db::SommaCompleta(lavoro, QStringLiteral("NR_Appartamenti"),
                                                          db::Istruzione(QStringLiteral("FROM Volumi")));
        d.NrAppartamenti = n ? std::optional<std::int32_t>(std::max(1, static_cast<std::int32_t>(*n))) : std::nullopt;
    } else if (idZona == 0) {
        // Three zones give 3 flats, so InputLimiteAcs divides the area by 3 for SU.
        d.NrAppartamenti = static_cast<std::int32_t>(calcolato.zone.size());
    }
    d.SupDisperdente = Positivo(campo("SupDisp"));
    // The year's hot-water energy: missing while any month it needs was never computed.
    d.QwAcs = EnergiaPrimariaAcsNota(idZona, calcolato);
    if (!d.QwAcs)
        d.Incompleto(QStringLiteral("Risultati mensili non calcolati: energia per acqua calda sanitaria non nota."));

    // Indices, as every document of the zone gives them: the heating index, and the hot-water
    // index over the reference of these rules.
    const EnergiaZona energia = CaricaEnergiaZona(calcolato, idZona);
    d.EPRisc = energia.EPi;
    // Heating plus hot water, the index of the rows "per riscaldamento e acqua calda".
    d.EP = energia.EP;
    const AcquaCaldaRegionale acs = energia.AcquaCaldaEmilia(v2008);
    // nonRes is kept for the shared hot-water limit below, which must be in the unit of this
    // index.
    const bool nonRes = acs.perVolume;
    d.UM_EPacs = acs.unita;
    d.BaseEPacs = acs.base;
    d.EPacsRegionale = valori::Come<float>(acs.indice);
    // An efficiency not above 0 is none: no plant delivers heat with it.
    d.EtaG = Positivo(campoImpianto("ETAGS_CCR"));
    d.ETAU_30_CAL = campoImpianto("ETAU_30_CAL");
    d.ETAU_100_CAL = campoImpianto("ETAU_100_CAL");
    const auto pompa = calcolato.pompeCalore.find(rigaImpianto);
    // A heat pump counts only when its plant row has a non-zero elettrChimica value. Only then is
    // the primary efficiency derived from COP and ETA_SEN.
    d.PompaCalore = pompa != calcolato.pompeCalore.end() && pompa->second.elettrChimica.value_or(0) != 0 ? 1 : 0;
    if (d.PompaCalore == 1) {
        const std::optional<double> cope = pompa->second.cope;
        if (cope && campoImpianto("ETA_SEN"))
            d.EtaUPrim = metodo::RendimentoPrimarioPompaCalore(*cope, *campoImpianto("ETA_SEN"));
    }
    // A window type or module without its default area or glazed area adds nothing: the user
    // is told, and the ratio over that partial sum is not the zone's.
    const SuperficieTrasparente sup = VerFinestreDefault(idZona, lavoro);
    if (sup.Completa()) d.SupTrasparente = sup.superficie;
    for (const QString& a : sup.avvisi) d.Incompleto(a);
    d.RappSupTraspLim = 0.18;
    // The ratio needs both values. For example, 27 m² of glazing over 150 m² gives 0.18, equal to
    // the fixed limit.
    if (d.SUPERF_PIANTA_NETTA && d.SupTrasparente) d.RappSupTrasp = *d.SupTrasparente / *d.SUPERF_PIANTA_NETTA;

    // Limits.
    // The limits need S/V: without the dispersing surface there is none.
    if (const std::optional<DatiLimiteEP> l = DatiLimiteEPZona(d.SupDisperdente, d.VOLUME_LORDO, gradiGiorno, 2, d.EPVolume)) {
        // Both limits use the gross volume and the rule code 2; the second caps S/V at 0.7 and
        // serves rows 1 and 3.
        d.EPLim = LimiteDecimale(LimiteEP(l));
        d.EPLimSV07 = LimiteDecimale(LimiteEP(l->ConRapportoMassimo(0.7f)));
    }
    // Persons and the daily need not above 0 were never entered.
    d.Persone = valori::Come<std::int16_t>(Positivo(campo("Persone")));
    d.FabbGG = valori::Come<std::int32_t>(Positivo(campo("FabbGG")));
    {
        long uso = d.NL_Uso;
        std::optional<double> occupazione;
        const auto l = LimitiZona(norma, idZona, d.CATEG_DPR412, InputLimiteAcs(d, "SU"), InputLimiteAcs(d, "VOL"),
                                  InputLimiteAcs(d, "Persone"), InputLimiteAcs(d, "FabbGG"), uso, occupazione, calcolato, cfg);
        // Only the 2008 rule stores the recomputed use code back into the record.
        if (v2008) d.NL_Uso = static_cast<std::int32_t>(uso);
        d.Occupazione = valori::Come<float>(occupazione);
        d.EPacsLimA = valori::Come<float>(l[0]);
        d.EPacsLimB = valori::Come<float>(l[1]);
    }
    if (d.PN) {
        const float pn = static_cast<float>(*d.PN);
        if (v2008) {
            const std::optional<double> base = metodo::LimiteRendimentoGlobaleRiga(d.PN, Positivo(campoImpianto("ETAGS_LIMITE")));
            // The 2008 global efficiency limit is the row's base plus the fixed rise. A missing
            // base leaves it unset.
            if (base) d.EtaGLim = metodo::RialzoRendimentoGlobaleDLgs311 + *base;
            d.EtaUPrimLim = LimiteDecimale(LimiteRendimentoCod(pn, 12));
            d.EtaUPrimLimGen = LimiteDecimale(LimiteRendimentoCod(pn, 13));
        } else {
            // The 2010 global efficiency limit depends on the power, the public flag and whether
            // the generator is type 2.
            d.EtaGLim = metodo::LimiteRendimentoGlobaleRegionale(*d.PN, d.EdPubblico != 0, d.GEN_SCELTO == 2);
            d.EtaUPrimLim = d.EtaUPrimLimGen = LimiteDecimale(LimiteRendimentoCod(pn, 20));
        }
        d.EtaU30LimGen = LimiteDecimale(LimiteRendimentoCod(pn, 7));
        d.EtaU100Lim = LimiteDecimale(LimiteRendimentoCod(pn, 10));
        d.EtaU100LimGen = LimiteDecimale(LimiteRendimentoCod(pn, 11));
    } else {
        d.Incompleto(QStringLiteral("Potenza nominale del generatore non indicata: limiti di rendimento non calcolabili."));
    }
    d.ETAU_30_AMM = campoImpianto("ETAU_30_AMM");
    d.ETAU_100_AMM = campoImpianto("ETAU_100_AMM");

    // Envelope.
    CaricaInvolucroEmRom(idZona, zonaClimatica, norma, lavoro, onda, d, s, archivio);

    // The building-level hot-water check and the shared limits of a centralised plant.
    const LimitiAcsEdificio acsEd = EmRom_LimitiEP(norma, codiceImpianto, lavoro, cfg, calcolato);
    if (acsEd.applicabile && !acsEd.centralizzata) {
        s.acsA = acsEd.Verdetto(0);
        s.acsB = acsEd.Verdetto(1);
    } else {
        // Without a per-dwelling building check, both hot-water verdicts count as passed.
        s.acsA = s.acsB = Esito::Positiva;
    }
    d.VerAcsA = s.acsA == Esito::Positiva;
    d.VerAcsB = s.acsB == Esito::Positiva;
    if (acsEd.applicabile && acsEd.centralizzata) {
        // The limit in the unit of the record's own index: a zone's own category, the
        // building's for the building.
        // When a zone's limit is not known the shared one is not either: no verdict, never the
        // zone's own limit in its place.
        d.EPacsLimA = valori::Come<float>(acsEd.Limite(0, nonRes));
        d.EPacsLimB = valori::Come<float>(acsEd.Limite(1, nonRes));
    }

    if (!v2008) {
        // A summer need never computed is not a need of 0.
        d.eQh = energia.Qe;
        d.EPe = energia.EPe;
        if (LimiteEstivoNoto(d)) d.EPeLim = d.EPVolume ? 10 : 30;
        if (d.EdPubblico != 0) {
            // A public building under 2010 has every energy limit lowered by 10 %, so 50 becomes
            // 45. This includes the shared hot-water limits set above, because the reduction runs
            // after them.
            if (d.EPLim) *d.EPLim *= 0.9;
            if (d.EPLimSV07) *d.EPLimSV07 *= 0.9;
            if (d.EPacsLimA) *d.EPacsLimA *= 0.9f;
            if (d.EPacsLimB) *d.EPacsLimB *= 0.9f;
        }
    }

    // Intervention and required checks, on the completed record.
    VerificheIntervento(riga, d);

    d.ConcludiCaricamento(static_cast<std::int32_t>(idZona));
    return s;
}

StatoEmilia EmRom_CaricaVerificheLavoro(long idZona, db::Database& lavoro, db::Database* cfg, const CalcoloOnda& onda,
                                        DatiVerifica& d, LetturaArchivioComponenti* archivio,
                                        const risultati::LavoroCalcolato& calcolato) {
    // The rule and the plant basis come from Calcoli, the climate from Dati_Comune, and the plant
    // code from the computed job for this zone.
    const TabellaRecord calcoli = LoadRec(QStringLiteral("SELECT NormaL, RENDIMENTI_PER FROM Calcoli"), lavoro);
    const TabellaRecord comune = LoadRec(QStringLiteral("SELECT Zona_Climatica, Gradi_Giorno FROM Dati_Comune"), lavoro);
    return EmRom_CaricaVerifiche(idZona, comune.Valore(QStringLiteral("Zona_Climatica"), 0).toString(),
                                 comune.Valore(QStringLiteral("Gradi_Giorno"), 0).toInt(), calcolato.Codice(idZona),
                                 calcoli.Valore(QStringLiteral("RENDIMENTI_PER"), 0).toInt(),
                                 calcoli.Valore(QStringLiteral("NormaL"), 0).toInt(), lavoro, cfg, onda, d, archivio, calcolato);
}

void EmRom_VerTrasmRelazione(long idZona, bool centralizzato, const QString& zonaClimatica, db::Database& lavoro,
                             const CalcoloOnda& onda, DatiVerifica& d, StatoEmilia& s,
                             LetturaArchivioComponenti* archivio) {
    // Only for a found zone of a centralised plant. The envelope and the required checks are
    // replaced with the building's, and the zone's id is kept.
    if (idZona <= 0 || !centralizzato || !s.trovato) return;
    const std::int32_t id = d.ID_ZONA;
    CaricaInvolucroEmRom(0, zonaClimatica, d.NormaL, lavoro, onda, d, s, archivio);
    // The building's intervention and the checks it requires.
    const TabellaRecord edificio =
        LoadRec(QStringLiteral("SELECT NL_Appl, DL192Appl, DL192Abil FROM Rendimenti WHERE ID_ZONA=0"), lavoro);
    if (edificio.Righe() > 0) {
        d.NL_Appl = static_cast<std::int32_t>(Numero(edificio.Valore(QStringLiteral("NL_Appl"), 0)).value_or(0));
        VerificheIntervento(edificio, d);
    }
    // The zone's id is restored after the building-level load.
    d.ID_ZONA = id;
}

// Redoes a zone's hot-water limits after a change of use, without reloading the record. A
// centralised plant then overrides them with the building's shared limits.
void EmRom_RicalcolaUso(long idZona, db::Database& lavoro, db::Database* cfg, DatiVerifica& d,
                        const risultati::LavoroCalcolato& calcolato) {
    long uso = d.NL_Uso;
    std::optional<double> occupazione;
    const auto l = LimitiZona(d.NormaL, idZona, d.CATEG_DPR412, InputLimiteAcs(d, "SU"), InputLimiteAcs(d, "VOL"),
                              InputLimiteAcs(d, "Persone"), InputLimiteAcs(d, "FabbGG"), uso, occupazione, calcolato, cfg);
    d.Occupazione = valori::Come<float>(occupazione);
    d.EPacsLimA = valori::Come<float>(l[0]);
    d.EPacsLimB = valori::Come<float>(l[1]);
    // A centralised plant shares the building's limits (the zones' stored uses).
    const LimitiAcsEdificio acsEd = EmRom_LimitiEP(d.NormaL, d.CodiceImpianto, lavoro, cfg, calcolato);
    if (acsEd.applicabile && acsEd.centralizzata) {
        const bool nonRes = CategoriaNonResidenziale(d.CATEG_DPR412);
        d.EPacsLimA = valori::Come<float>(acsEd.Limite(0, nonRes));
        d.EPacsLimB = valori::Come<float>(acsEd.Limite(1, nonRes));
    }
}

// ---- The twenty-two rows -------------------------------------------------------------

bool EmRom_AcsEdificio(const DatiVerifica& d, const StatoEmilia& s) {
    // The building-level hot-water form applies to a job with zones and a per-dwelling plant.
    return s.conZone && d.CodiceImpianto == Codice::RcMenoAa;
}

std::optional<double> EmRom_LimiteEP(const DatiVerifica& d) {
    // With code "13" enabled in the record, the limit with S/V capped at 0.7 is used; otherwise
    // the plain limit.
    return d.VerificaAbilitata(QStringLiteral("13")) ? d.EPLimSV07 : d.EPLim;
}

std::optional<double> EmRom_LimiteRiga5(const DatiVerifica& d, bool storico) {
    const std::optional<float>& l = storico ? d.EPacsLimB : d.EPacsLimA;
    // The record keeps the limits in single precision: shown at their decimal value.
    return l ? std::optional<double>(LimiteDecimale(*l)) : std::nullopt;
}

// The minimum renewable share: 50 % normally, 20 % for the storico variant.
double EmRom_LimiteRinnovabili(bool storico) { return storico ? 20.0 : 50.0; }

std::array<RigaEmRom, RigheEmilia> EmRom_Righe(const DatiVerifica& d, const StatoEmilia& s, bool storico) {
    // Every row first gets its number, code and caption. The figures follow: valori rows carry a
    // value, a limit and a judgement, while flag rows carry only a verdict, which is unverifiable
    // when the zone was not found.
    std::array<RigaEmRom, RigheEmilia> out;
    const int norma = d.NormaL;
    // The record keeps these figures in single precision; doppio widens them for judging.
    const auto doppio = [](const std::optional<float>& v) { return valori::Come<double>(v); };
    for (int i = 1; i <= RigheEmilia; ++i) {
        RigaEmRom& r = out[static_cast<size_t>(i - 1)];
        r.riga = i;
        r.codice = CarVerifica(i);
        r.titolo = EmRom_TitoloRiga(norma, i);
    }
    const auto valori = [&](int i, Senso senso, std::optional<double> c, std::optional<double> l, const QString& unita) {
        RigaEmRom& r = out[static_cast<size_t>(i - 1)];
        r.valore = true;
        r.senso = senso;
        r.calcolato = c;
        r.limite = l;
        r.unita = unita;
        r.esito = Giudica(senso, c, l);
        // Indices (rows 1 to 5 and 20) and efficiencies (rows 6 to 13), with their limits, as
        // every document prints them.
        if (i <= 5 || i == 20) r.formato = FormatoFigura(Figura::Indice);
        else if (i <= 13) r.formato = FormatoFigura(Figura::Rendimento);
    };
    const auto flag = [&](int i, Esito e) { out[static_cast<size_t>(i - 1)].esito = s.trovato ? e : Esito::NonVerificabile; };
    const QString perc = QStringLiteral("%");
    // Energy indices: "inferiore" to the limit; rows 1 and 2 the index of heating and hot
    // water, rows 3 and 4 that of heating.
    valori(1, Senso::MassimoStretto, d.EP, d.EPLimSV07, d.UM_EP);
    valori(2, Senso::MassimoStretto, d.EP, d.EPLim, d.UM_EP);
    valori(3, Senso::MassimoStretto, d.EPRisc, d.EPLimSV07, d.UM_EP);
    valori(4, Senso::MassimoStretto, d.EPRisc, d.EPLim, d.UM_EP);
    if (EmRom_AcsEdificio(d, s)) {
        // The building-level form: no figures of its own, the verdict over the dwellings.
        flag(5, storico ? s.acsB : s.acsA);
    } else {
        valori(5, Senso::MassimoStretto, doppio(d.EPacsRegionale), EmRom_LimiteRiga5(d, storico), d.UM_EPacs);
    }
    // Efficiencies: not below the limit.
    valori(6, Senso::Minimo, d.EtaG, d.EtaGLim, perc);
    valori(7, Senso::Minimo, d.ETAU_30_CAL, d.EtaU30LimGen, perc);
    valori(8, Senso::Minimo, d.ETAU_30_CAL, d.ETAU_30_AMM, perc);
    valori(9, Senso::Minimo, d.ETAU_100_CAL, d.ETAU_100_AMM, perc);
    valori(10, Senso::Minimo, d.ETAU_100_CAL, d.EtaU100Lim, perc);
    valori(11, Senso::Minimo, d.ETAU_100_CAL, d.EtaU100LimGen, perc);
    valori(12, Senso::Minimo, d.EtaUPrim, d.EtaUPrimLim, perc);
    valori(13, Senso::Minimo, d.EtaUPrim, d.EtaUPrimLimGen, perc);
    flag(14, s.infissi);
    flag(15, s.vetri);
    flag(16, s.opache);
    // The ratio's and the summer index's limits are shown with their values only.
    valori(17, Senso::Massimo, d.RappSupTrasp, d.RappSupTrasp ? d.RappSupTraspLim : std::nullopt, QString());
    flag(18, s.vti);
    flag(19, s.massa);
    // Row 20 is the thermal-wave verdict under 2008, and the summer index against EPeLim
    // otherwise.
    if (norma == 2) flag(20, s.ondaT);
    else valori(20, Senso::MassimoStretto, d.EPe, d.EPe ? d.EPeLim : std::nullopt, d.UM_EP);
    valori(21, Senso::Minimo, QuotaRinnovabileAcs(d), EmRom_LimiteRinnovabili(storico), perc);
    // out[20] is row 21, the renewable share, printed with one decimal.
    out[20].formato = QStringLiteral("0.0");
    flag(22, s.opacheDiv);
    return out;
}

} // namespace bv
