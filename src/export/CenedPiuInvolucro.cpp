// The units of the CENED+ file: the thermal zone's net-energy data, the component types the
// zone uses, and its elements with their shading and thermal bridges.
#include "export/CenedPiuDocumento.h"
#include "export/CenedPiuSezioni.h"
#include "export/CenedPiuXml.h"
#include "metodo/ColoreStruttura.h"

#include "platform/num/Arrotonda.h"

#include <algorithm>
#include <cmath>

namespace bv::esporta {

// Returns the first table row whose limite is at least r, so rows must stay sorted by limite
// ascending. For example, r = 150 skips 142 and stops at 162, giving {9, "0,8"}. Any r above 426
// falls through to {15, "0,1"}. Emissivity strings use a comma as the decimal separator and are
// written out verbatim.
std::pair<int, QString> IntercapedineCenedPiu(double r) {
    struct RigaIntercapedine {
        double limite;
        int spessore;
        const char* emissivita;
    };
    static const RigaIntercapedine tabella[] = {
        {142, 6, "0,8"},  {162, 9, "0,8"},  {172, 6, "0,4"},  {185, 12, "0,8"}, {190, 50, "0,8"},
        {194, 6, "0,2"},  {204, 15, "0,8"}, {211, 9, "0,4"},  {229, 6, "0,1"},  {253, 12, "0,4"},
        {259, 9, "0,2"},  {268, 50, "0,4"}, {287, 15, "0,4"}, {307, 9, "0,1"},  {326, 12, "0,2"},
        {350, 50, "0,2"}, {370, 15, "0,2"}, {392, 12, "0,1"}, {426, 50, "0,1"},
    };
    for (const RigaIntercapedine& t : tabella)
        if (t.limite >= r) return {t.spessore, QString::fromLatin1(t.emissivita)};
    return {15, QStringLiteral("0,1")};
}

// A missing colour falls back to 2 before conversion, so the result always comes from
// ColoreStruttura's Tono().
int GradoFinituraCenedPiu(std::optional<int> colore) {
    return static_cast<int>(metodo::ColoreStruttura(colore.value_or(2)).Tono());
}

// An empty transmission type counts as exterior, as do "T" and "E". Any structure type other than
// "M", "P" or "S" yields an empty string, which InclinazioneCenedPiu then maps to 0.
QString TipologiaCenedPiu(const QString& tipoStr, const QString& tipoTrasm) {
    const bool esterno = tipoTrasm.isEmpty() || tipoTrasm == QStringLiteral("T") || tipoTrasm == QStringLiteral("E");
    if (tipoStr == QStringLiteral("M")) return esterno ? QStringLiteral("Parete Esterna") : QStringLiteral("Parete Interna");
    if (tipoStr == QStringLiteral("P"))
        return esterno ? QStringLiteral("Pavimento verso l'esterno") : QStringLiteral("Pavimento verso l'interno");
    if (tipoStr == QStringLiteral("S")) return esterno ? QStringLiteral("Copertura") : QStringLiteral("Soffitto");
    return {};
}

// A missing inclination counts as 0, that is, not inclined. Only "Parete Esterna" and "Copertura"
// get a non-zero code; every other tipologia returns 0.
int InclinazioneCenedPiu(const QString& tipologia, std::optional<double> inclinazione) {
    const bool inclinata = inclinazione.value_or(0) > 0;
    if (tipologia == QStringLiteral("Parete Esterna")) return inclinata ? 2 : 3;
    if (tipologia == QStringLiteral("Copertura")) return inclinata ? 2 : 1;
    return 0;
}

// "E.1 (3)" is matched whole before the digit lookup. Otherwise the character at index 2 is read
// as n, from 1 to 8, and picks character n-1 of codici. For example, "E.1" gives n = 1, which
// picks the leading space, so the trimmed result is empty. A non-digit, 0 or 9 also returns empty.
QString TipoAttivitaCenedPiu(const QString& categoria) {
    if (categoria == QStringLiteral("E.1 (3)")) return QStringLiteral("2");
    static const QString codici = QStringLiteral(" 8538768");
    bool ok = false;
    const int n = categoria.mid(2, 1).toInt(&ok);
    if (!ok || n < 1 || n > codici.size()) return {};
    return codici.mid(n - 1, 1).trimmed();
}

std::optional<long> QuantitaCenedPiu(double area, double unita) {
    if (!(unita > 0)) return std::nullopt;
    const float q = std::fabs(static_cast<float>(area) / static_cast<float>(unita));
    const long n = static_cast<long>(ArrotondaPari(static_cast<double>(q), 0));
    return n < 1 ? 1 : n;
}

namespace {

// A single static empty string is shared by every empty entry, so callers can return it by
// reference without any lifetime concerns.
const QString& VuotoCnd() {
    static const QString v;
    return v;
}

// Writes each name as an empty entry, in the given order, which is the order the entries appear in
// the output.
void VociVuoteCnd(ScrittoreCenedPiu& x, std::initializer_list<const char*> nomi) {
    for (const char* n : nomi) x.Voce(QLatin1StringView(n), VuotoCnd());
}

// Appends tp and num with no separator, so tp "M" with num 12 ends in "M12".
QString ProduttoreCnd(const QString& tp, long num) {
    return QStringLiteral("Dato da relazione tecnica ex legge 10 - ") + tp + QString::number(num);
}

// The three Chiudi calls at the end close strutture's inner block, strutture itself and
// parete_opaca, in reverse order of opening. Floors ("P") are written as plain "Pavimento" for the
// component type, while the inner tipologia keeps the full text.
void PareteOpacaCnd(ScrittoreCenedPiu& x, const OpacaCenedPiu& o) {
    x.Apri(QStringLiteral("parete_opaca"));
    x.Intero(QStringLiteral("numero"), o.id);
    x.Voce(QStringLiteral("descrizione_parete"), o.descrizione);
    x.Voce(QStringLiteral("tipologia_componente"), o.tpStrBV == QStringLiteral("P") ? QStringLiteral("Pavimento") : o.tipologia);
    x.Voce(QStringLiteral("tipo_parete"), o.tipoParete);
    x.Intero(QStringLiteral("grado_finitura"), o.grFinitura);
    x.Apri(QStringLiteral("strutture"));
    x.Apri(QStringLiteral("struttura_da_scheda_tecnica"));
    x.Voce(QStringLiteral("codice"), QStringLiteral("SST%1").arg(o.id));
    x.Voce(QStringLiteral("tipologia"), o.tipologia);
    x.Voce(QStringLiteral("descrizione"), o.descrizione);
    x.Numero(QStringLiteral("trasmittanza"), o.u, 3);
    VociVuoteCnd(x, {"conduttanza", "trasmittanza_vetro", "trasmittanza_telaio", "trasmittanza_lineica_distanziatore"});
    x.Numero(QStringLiteral("spessore"), o.sp, SenzaArrotondamento);
    x.Voce(QStringLiteral("nome_prodotto"), QStringLiteral("-"));
    x.Voce(QStringLiteral("produttore"), ProduttoreCnd(o.tpStrBV, o.numStrBV));
    x.Numero(QStringLiteral("permeabilita_al_vapore"), o.perm, SenzaArrotondamento);
    VociVuoteCnd(x, {"fattore_solare_struttura", "superficie_serramento_struttura", "superficie_vetro", "superficie_telaio",
                     "perimetro_vetro_struttura"});
    x.Chiudi();
    x.Chiudi();
    x.Chiudi();
}

// The card code is always "1". Glass and frame detail sit inside the technical-card block, and the
// telaio and vetro blocks are left empty.
void PareteTraspCnd(ScrittoreCenedPiu& x, const TelaioCenedPiu& t) {
    x.Apri(QStringLiteral("parete_trasparente"));
    x.Intero(QStringLiteral("numero"), t.id);
    x.Voce(QStringLiteral("descrizione_parete"), t.descrizione);
    VociVuoteCnd(x, {"distanziatore", "fattore_solare", "superficie_serramento", "perimetro_vetro"});
    // A zero box area means no box: all three box entries are empty. Otherwise the box is written
    // as "Isolato" with its U and area.
    if (t.supCass == 0) {
        VociVuoteCnd(x, {"cassonetto", "trasmittanza_cassonetto", "superficie_cassonetto"});
    } else {
        x.Voce(QStringLiteral("cassonetto"), QStringLiteral("Isolato"));
        x.Numero(QStringLiteral("trasmittanza_cassonetto"), t.uCass, 3);
        x.Numero(QStringLiteral("superficie_cassonetto"), t.supCass, 2);
    }
    x.Apri(QStringLiteral("telaio"));
    VociVuoteCnd(x, {"tipo", "ut"});
    x.Chiudi();
    x.Apri(QStringLiteral("vetro"));
    VociVuoteCnd(x, {"tipo", "ug"});
    x.Chiudi();
    x.Apri(QStringLiteral("strutture"));
    x.Apri(QStringLiteral("struttura_da_scheda_tecnica"));
    x.Voce(QStringLiteral("codice"), QStringLiteral("1"));
    x.Voce(QStringLiteral("tipologia"), VuotoCnd());
    x.Voce(QStringLiteral("descrizione"), t.descrizione);
    x.Numero(QStringLiteral("trasmittanza"), t.u, 3);
    x.Voce(QStringLiteral("conduttanza"), VuotoCnd());
    x.Numero(QStringLiteral("trasmittanza_vetro"), t.ug, 3);
    x.Voce(QStringLiteral("trasmittanza_telaio"), VuotoCnd());
    // For single glazing, the spacer's linear transmittance is passed as nullopt instead of udist.
    // The glass perimeter is handled the same way further down.
    x.Numero(QStringLiteral("trasmittanza_lineica_distanziatore"), t.vetroSingolo ? std::nullopt : t.udist,
             SenzaArrotondamento);
    x.Voce(QStringLiteral("spessore"), VuotoCnd());
    x.Voce(QStringLiteral("nome_prodotto"), QStringLiteral("-"));
    x.Voce(QStringLiteral("produttore"), ProduttoreCnd(t.tpStrBV, t.numStrBV));
    x.Voce(QStringLiteral("permeabilita_al_vapore"), VuotoCnd());
    x.Numero(QStringLiteral("fattore_solare_struttura"), t.ggln, SenzaArrotondamento);
    x.Numero(QStringLiteral("superficie_serramento_struttura"), t.sup, 3);
    x.Voce(QStringLiteral("superficie_vetro"), VuotoCnd());
    x.Voce(QStringLiteral("superficie_telaio"), VuotoCnd());
    x.Numero(QStringLiteral("perimetro_vetro_struttura"), t.vetroSingolo ? std::nullopt : t.lg, 3);
    x.Chiudi();
    x.Chiudi();
    x.Chiudi();
}

// ---- Elements ----------------------------------------------------------------------------

struct PonteElementoCnd {
    // Length taken from the absolute value of a negative "Z" row. psi stays empty when the bridge
    // has no stored value.
    double lunghezza = 0;
    std::optional<double> psi;
};

// Only elements whose transmission type is T, U, G or A are written. Any other type is skipped
// silently, with no warning and no counter increment.
bool BordoScrittoCnd(const QString& tp) {
    return tp == QStringLiteral("T") || tp == QStringLiteral("U") || tp == QStringLiteral("G") || tp == QStringLiteral("A");
}

// All five values stay 0 unless idOmbra is non-zero, exists in s.ombre and has an obstruction for
// this exposure. A shading set without that exposure therefore contributes no overhangs either.
void OmbreCnd(ScrittoreCenedPiu& x, const StatoCenedPiu& s, long idOmbra, const QString& esposizione) {
    double hb = 0, ha = 0, bd = 0, bc = 0, ostr = 0;
    const auto o = s.ombre.constFind(idOmbra);
    if (idOmbra != 0 && o != s.ombre.cend() && o->ostruzione.contains(esposizione)) {
        hb = o->hb;
        ha = o->ha;
        bd = o->bd;
        bc = o->bc;
        ostr = o->ostruzione.value(esposizione);
    }
    x.Apri(QStringLiteral("ostruzioni"));
    x.Voce(QStringLiteral("d"), VuotoCnd());
    x.Voce(QStringLiteral("h"), VuotoCnd());
    x.Numero(QStringLiteral("x"), ostr, SenzaArrotondamento);
    x.Chiudi();
    x.Apri(QStringLiteral("aggetti_orizzontali"));
    // Horizontal overhang depth and height are written only when both are positive. Otherwise the
    // entry is marked with a = "0" and empty d and h. The vertical block below follows the same
    // rule, with bd as d and bc as h.
    if (hb > 0 && ha > 0) {
        x.Numero(QStringLiteral("d"), hb, SenzaArrotondamento);
        x.Numero(QStringLiteral("h"), ha, SenzaArrotondamento);
        x.Voce(QStringLiteral("a"), VuotoCnd());
    } else {
        x.Voce(QStringLiteral("d"), VuotoCnd());
        x.Voce(QStringLiteral("h"), VuotoCnd());
        x.Voce(QStringLiteral("a"), QStringLiteral("0"));
    }
    x.Chiudi();
    x.Apri(QStringLiteral("aggetti_verticali"));
    if (bd > 0 && bc > 0) {
        x.Numero(QStringLiteral("d"), bd, SenzaArrotondamento);
        x.Numero(QStringLiteral("h"), bc, SenzaArrotondamento);
        x.Voce(QStringLiteral("b"), VuotoCnd());
    } else {
        x.Voce(QStringLiteral("d"), VuotoCnd());
        x.Voce(QStringLiteral("h"), VuotoCnd());
        x.Voce(QStringLiteral("b"), QStringLiteral("0"));
    }
    x.Chiudi();
}

QString NonTrovatoCnd(const QString& unita, const QString& chiave) {
    return unita + QStringLiteral(": Elemento ") + chiave + QStringLiteral(" inserito nel prospetto non trovato tra i componenti.");
}

// contatore is shared by all elements of the zone and is incremented only when an element is
// actually written, so numbering starts at 1 and has no gaps. A missing component produces a
// warning and no element.
void ElemOpacoCnd(ScrittoreCenedPiu& x, const StatoCenedPiu& s, const QString& unita, int& contatore, const QString& chiave,
                  double area, const QString& esposizioneRiga, long idOmbra, const std::vector<PonteElementoCnd>& ponti) {
    const OpacaCenedPiu* o = s.componenti.Opaca(chiave);
    if (!o) {
        s.Avvisa(NonTrovatoCnd(unita, chiave));
        return;
    }
    if (!BordoScrittoCnd(o->tpTrsmBV)) return;
    QString esposizione;
    // Exposure is kept only for external walls and roofs, with "OR" mapped to "H". Every other
    // opaque type is written with an empty exposure, which OmbreCnd then uses for its lookup.
    if (o->tipologia == QStringLiteral("Parete Esterna") || o->tipologia == QStringLiteral("Copertura"))
        esposizione = esposizioneRiga == QStringLiteral("OR") ? QStringLiteral("H") : esposizioneRiga;
    ++contatore;
    x.Apri(QStringLiteral("elemento_opaco"));
    x.Intero(QStringLiteral("numero"), contatore);
    x.Voce(QStringLiteral("quantita"), QStringLiteral("1"));
    x.Intero(QStringLiteral("parete"), o->id);
    x.Numero(QStringLiteral("superficie"), area, 2);
    x.Voce(QStringLiteral("esposizione"), esposizione);
    // An inclination of 0 is written as an empty entry, and a zero unheated-zone number is written
    // as "AE".
    x.Voce(QStringLiteral("inclinazione"), o->incl == 0 ? VuotoCnd() : QString::number(o->incl));
    x.Voce(QStringLiteral("ambiente_circostante"), VuotoCnd());
    x.Voce(QStringLiteral("zona_ambiente_circostante"), o->nrZonaNonR == 0 ? QStringLiteral("AE") : QString::number(o->nrZonaNonR));
    x.Apri(QStringLiteral("ponti_termici"));
    int i = 0;
    // Bridges are numbered from 1 within each element, in the order their rows appeared before it.
    for (const PonteElementoCnd& p : ponti) {
        x.Apri(QStringLiteral("ponte_termico"));
        x.Intero(QStringLiteral("numero_pt"), ++i);
        x.Voce(QStringLiteral("codice_pt"), VuotoCnd());
        x.Numero(QStringLiteral("trasmittanza_lineica"), p.psi, 3);
        x.Numero(QStringLiteral("lunghezza"), p.lunghezza, 2);
        x.Chiudi();
    }
    x.Chiudi();
    OmbreCnd(x, s, idOmbra, esposizione);
    x.Chiudi();
}

// Same counter and skip rules as ElemOpacoCnd. The number of frames comes from dividing the row
// area by one unit's area.
void ElemTraspCnd(ScrittoreCenedPiu& x, const StatoCenedPiu& s, const QString& unita, int& contatore, const QString& chiave,
                  double area, const QString& esposizioneRiga, long idOmbra) {
    const SerramentoCenedPiu* c = s.componenti.Serramento(chiave);
    if (!c) {
        s.Avvisa(NonTrovatoCnd(unita, chiave));
        return;
    }
    if (!BordoScrittoCnd(c->tpTrsmBV)) return;
    QString esposizione = esposizioneRiga == QStringLiteral("OR") ? QStringLiteral("H") : esposizioneRiga;
    // An empty exposure defaults to "N", so a window always carries an exposure, unlike
    // non-external opaque elements.
    if (esposizione.isEmpty()) esposizione = QStringLiteral("N");
    // A unit's area is its finished area (0 if missing) plus the box area and the under-window
    // area. If the resulting count can't be computed, a missing-data notice is raised, but the
    // element is still written with an empty quantity.
    const double unitaria = c->supFin.value_or(0) + c->supCass + c->supSottoF;
    const std::optional<long> q = QuantitaCenedPiu(area, unitaria);
    if (!q)
        s.Manca(unita + QStringLiteral(": serramento ") + chiave +
                QStringLiteral(" senza superficie unitaria (S_Def): numero di serramenti non calcolabile"));
    ++contatore;
    // A positive external-wall id selects the double-element layout, which adds the cavity
    // thickness, the treated surfaces and the emissivity.
    const bool doppio = c->idPareteEst > 0;
    x.Apri(doppio ? QStringLiteral("elemento_trasparente_doppio") : QStringLiteral("elemento_trasparente_singolo"));
    x.Intero(QStringLiteral("numero"), contatore);
    x.Intero(QStringLiteral("quantita"), q ? std::optional<long long>(*q) : std::nullopt);
    if (!doppio) {
        x.Intero(QStringLiteral("parete"), c->idPareteInt);
        x.Voce(QStringLiteral("superficie"), VuotoCnd());
        x.Voce(QStringLiteral("esposizione"), esposizione);
    } else {
        x.Intero(QStringLiteral("parete_int"), c->idPareteInt);
        x.Intero(QStringLiteral("parete_ext"), c->idPareteEst);
        x.Voce(QStringLiteral("esposizione"), esposizione);
        x.Intero(QStringLiteral("spessore_intercapedine"), c->spessInterc);
        x.Intero(QStringLiteral("superfici_trattate"), c->supTratt);
        x.Voce(QStringLiteral("emissivita"), c->emissiv);
    }
    x.Apri(QStringLiteral("schermi_solari"));
    x.Voce(QStringLiteral("grado_trasparenza"), QStringLiteral("Altamente traslucida o perforata"));
    x.Voce(QStringLiteral("colore"), QStringLiteral("Bianco"));
    // Only the screen type depends on the component: an external screen when rSchermi is non-zero,
    // empty otherwise. The other screen values are fixed.
    x.Voce(QStringLiteral("tipo_schermo"), c->rSchermi != 0 ? QStringLiteral("Schermatura solare esterna") : VuotoCnd());
    x.Voce(QStringLiteral("trasm_solare"), QStringLiteral("0.4"));
    x.Voce(QStringLiteral("rifl_solare"), QStringLiteral("0.4"));
    VociVuoteCnd(x, {"fattore_solare_scherm_diretto", "fattore_solare_scherm_diffuso"});
    x.Chiudi();
    OmbreCnd(x, s, idOmbra, esposizione);
    x.Chiudi();
    // The wall below a module's windows.
    if (q && c->numStrBVSottoF > 0 && c->supSottoF * static_cast<double>(*q) > 0) {
        // The under-window wall uses the unrounded ratio, not the rounded count. For example, area
        // 5.4 with unit 1.8 gives 3, so supSottoF 0.5 gives a wall of 1.5. The ratio is computed
        // only when q exists, which guarantees unitaria is above 0. The wall is looked up as "M"
        // plus numStrBVSottoF, takes the next counter number and carries no bridges.
        const double qq = std::fabs(static_cast<double>(static_cast<float>(area) / static_cast<float>(unitaria)));
        ElemOpacoCnd(x, s, unita, contatore, QStringLiteral("M%1").arg(c->numStrBVSottoF), c->supSottoF * qq, esposizione,
                     idOmbra, {});
    }
}

// Rows are read in order. A negative area on a window or opaque row adds to dedotta, which is then
// subtracted from the next positive row. A negative "Z" row queues a thermal bridge for the next
// positive opaque row. For example, M2 -3, Z5 -6, M1 20 writes M1 with area 17 and one bridge 6
// long.
void ElementiCnd(ScrittoreCenedPiu& x, const StatoCenedPiu& s, const ZonaCenedPiu& z, const UnitaCenedPiu& u) {
    // The label prefixes every warning. A zone id of 0 stands for the whole building.
    const QString unita = z.idZonaBV == 0 ? QStringLiteral("Edificio")
                                          : QStringLiteral("Zona %1 - %2").arg(z.idSub).arg(z.descrizione);
    x.Apri(QStringLiteral("elementi"));
    double dedotta = 0;
    std::vector<PonteElementoCnd> ponti;
    int contatore = 0;
    for (const RigaProspettoCenedPiu& r : u.prospetto) {
        const QString chiave = r.tipo + QString::number(r.numero);
        const double sup = r.superficie;
        double areaRiga = sup;
        if (r.tipo == QStringLiteral("W") || r.tipo == QStringLiteral("F")) {
            // A negative window row adds its area to the deduction but is still passed on with its
            // own negative area. A positive row is reduced by any deduction accumulated so far.
            if (sup < 0) dedotta += std::fabs(sup);
            areaRiga = sup > 0 ? sup - dedotta : sup;
            ElemTraspCnd(x, s, unita, contatore, chiave, areaRiga, r.orientamento, r.idOmbra);
        } else if (r.tipo == QStringLiteral("Z")) {
            // A bridge is queued even when its number is unknown or has no psi. The warning
            // distinguishes a number missing from s.ponti, reported as not found, from one present
            // without a value, reported as missing data.
            if (sup < 0) ponti.push_back({std::fabs(sup), s.ponti.value(r.numero)});
            if (sup < 0 && !s.ponti.contains(r.numero)) s.Avvisa(NonTrovatoCnd(unita, chiave));
            else if (sup < 0 && !s.ponti.value(r.numero))
                s.Manca(unita + QStringLiteral(": ponte termico ") + chiave + QStringLiteral(", trasmittanza lineica (U_P)"));
        } else {
            if (sup < 0) {
                dedotta += std::fabs(sup);
            } else {
                // An opaque row is written only if something is left after the deduction. Its
                // queued bridges are dropped either way, so they never carry over to a later wall.
                if (sup - dedotta > 0) ElemOpacoCnd(x, s, unita, contatore, chiave, sup - dedotta, r.orientamento, r.idOmbra, ponti);
                ponti.clear();
            }
        }
        // The deduction is cleared after any row whose passed area is zero or more, which includes
        // positive "Z" rows. A window row reduced below zero therefore keeps its deduction for the
        // next row.
        if (areaRiga >= 0) dedotta = 0;
    }
    x.Chiudi();
}

} // namespace

// A zone with no unit data uses an empty local UnitaCenedPiu, kept alive for the whole function so
// the reference stays valid. Without a conRiga row, only the four wrapper tags are written, around
// an empty energia_netta.
void ScriviSubalternoCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& s, const ZonaCenedPiu& z) {
    const auto iu = s.unita.constFind(z.idZonaBV);
    const UnitaCenedPiu vuota;
    const UnitaCenedPiu& u = iu == s.unita.cend() ? vuota : *iu;

    x.Apri(QStringLiteral("dati_subalterno"));
    x.Intero(QStringLiteral("subalterno"), z.idSub);
    x.Apri(QStringLiteral("zone_termiche"));
    x.Apri(QStringLiteral("dati_zona_termica"));
    x.Voce(QStringLiteral("codice_posizione"), QStringLiteral("2_1_1"));
    x.Voce(QStringLiteral("cod_zona_termica"), z.idZona);
    x.Voce(QStringLiteral("zona_termica"), z.descrizione);
    x.Apri(QStringLiteral("energia_netta"));
    if (u.conRiga) {
        x.Voce(QStringLiteral("destinazione_uso"), u.destinazioneUso);
        x.Voce(QStringLiteral("pubblico"), u.pubblico);
        x.Numero(QStringLiteral("altezza_media_netta"), u.altezzaMedia, 2);
        VociVuoteCnd(x, {"intonaco", "isolamento", "parete_esterna", "pavimento"});
        x.Numero(QStringLiteral("capacita_termica_areica"), u.capacitaAreica, 0);
        x.Numero(QStringLiteral("area_totale"), u.areaTotale, 2);
        x.Apri(QStringLiteral("ambienti_riscaldati"));
        x.Numero(QStringLiteral("superficie_utile"), u.superficieUtile, SenzaArrotondamento);
        x.Numero(QStringLiteral("superficie_lorda"), u.superficieLorda, SenzaArrotondamento);
        x.Numero(QStringLiteral("volume_netto"), u.volumeNetto, SenzaArrotondamento);
        x.Numero(QStringLiteral("volume_lordo"), u.volumeLordo, SenzaArrotondamento);
        x.Chiudi();
        x.Apri(QStringLiteral("ambienti_raffrescati"));
        VociVuoteCnd(x, {"superficie_utile", "superficie_lorda", "volume_netto", "volume_lordo"});
        x.Chiudi();
        VociVuoteCnd(x, {"fattore_di_occupazione", "valore_globale_apporti_interni"});
        x.Apri(QStringLiteral("ventilazione"));
        x.Voce(QStringLiteral("tipo"), QStringLiteral("Aerazione - Ventilazione naturale"));
        VociVuoteCnd(x, {"sottotipo", "controllo_umidita", "temperatura_di_immissione", "alimentazione_batteria",
                         "perc_portata_aria_esterna"});
        x.Numero(QStringLiteral("ricambi_orari"), u.ricambiOrari, 3);
        VociVuoteCnd(x, {"portata_di_rinnovo", "efficienza_recuperatore", "tipo_recuperatore", "temp_acqua_atomizzatore"});
        x.Chiudi();

        // The zone's components found through the indices, written in the job's order.
        std::vector<int> opache, telai;
        // Codes missing from the indices are dropped silently. One transparent code can map to
        // several frames, and all of them are appended.
        for (const QString& c : u.codiciOpachi)
            if (const auto i = s.componenti.indiceOpache.constFind(c); i != s.componenti.indiceOpache.cend()) opache.push_back(*i);
        for (const QString& c : u.codiciTrasparenti)
            if (const auto i = s.componenti.telaiPerTipo.constFind(c); i != s.componenti.telaiPerTipo.cend())
                telai.insert(telai.end(), i->begin(), i->end());
        // Sorting the indices makes the output follow the component vectors' order rather than the
        // order of the codes. All opaque walls are written before the transparent ones.
        std::sort(opache.begin(), opache.end());
        std::sort(telai.begin(), telai.end());
        x.Apri(QStringLiteral("pareti"));
        for (const int i : opache) PareteOpacaCnd(x, s.componenti.opache[static_cast<size_t>(i)]);
        for (const int i : telai) PareteTraspCnd(x, s.componenti.telai[static_cast<size_t>(i)]);
        x.Chiudi();

        // Elements refer to walls by id, so they are written after the pareti block that defines
        // those ids.
        ElementiCnd(x, s, z, u);

        x.Apri(QStringLiteral("serra_solare"));
        x.Voce(QStringLiteral("volume_serra"), VuotoCnd());
        x.Voce(QStringLiteral("ricambi_serra"), QStringLiteral("0"));
        x.Voce(QStringLiteral("apribile"), QStringLiteral("Si"));
        x.Voce(QStringLiteral("serra_elementi"), VuotoCnd());
        x.Chiudi();
        x.Apri(QStringLiteral("vapore_acqua"));
        x.Voce(QStringLiteral("attivita"), QStringLiteral("Seduto in attività leggera"));
        x.Voce(QStringLiteral("fatt_pres_medio_giorno"), QStringLiteral("0"));
        x.Voce(QStringLiteral("apparecchiature"), VuotoCnd());
        x.Chiudi();
        // Each fixed value written to the file is also reported through Fisso, so the texts here
        // must be kept in step with the two blocks above.
        s.Fisso(QStringLiteral("Serra solare: ricambi_serra 0, apribile Si"));
        s.Fisso(QStringLiteral("Vapore acqueo: attivita \"Seduto in attività leggera\", fatt_pres_medio_giorno 0"));
        x.Apri(QStringLiteral("acs"));
        x.Voce(QStringLiteral("produzione"), QStringLiteral("0"));
        x.Voce(QStringLiteral("tipo_attivita"), u.tipoAttivita);
        x.Voce(QStringLiteral("stelle"), u.stelle);
        x.Voce(QStringLiteral("nu"), u.persone);
        x.Chiudi();
        x.Voce(QStringLiteral("ambienti_illuminazione"), VuotoCnd());
        x.Apri(QStringLiteral("sistemi_controllo"));
        VociVuoteCnd(x, {"esistenza_sistemi_mantenimento_valori_costanti", "tipo_sistema_ottimizzazione_luce_naturale",
                         "tipo_sistema_funzione_presenza"});
        x.Chiudi();
        x.Voce(QStringLiteral("congruenza_dest_catasto_stato_fatto"), QStringLiteral("0"));
    }
    // These closing calls match, in reverse, the four blocks opened before the conRiga check, so
    // they run whether or not the zone had data.
    x.Chiudi(); // energia_netta
    x.Chiudi(); // dati_zona_termica
    x.Chiudi(); // zone_termiche
    x.Chiudi(); // dati_subalterno
}

} // namespace bv::esporta
