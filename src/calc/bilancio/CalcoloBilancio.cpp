#include "calc/bilancio/Bilancio.h"

#include "calc/bilancio/Irraggiamento.h"

#include "calc/ColonneZona.h"
#include "calc/DatoAmmesso.h"
#include "calc/LocaliNonRiscaldati.h"
#include "metodo/ColoreStruttura.h"
#include "metodo/Costanti.h"
#include "metodo/Stagione.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

namespace bv::calc::bilancio {

namespace {

const char* const kNomiMesi[12] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                   "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
const char* const kNomiIrraggiamento[NumeroOrientamenti] = {"H_360", "H_045", "H_090", "H_135", "H_180",
                                                            "H_225", "H_270", "H_315", "H_000"};

// The method's constants, each with its source beside it.
using metodo::CapacitaAria;
using metodo::FattoreIncidenza;
using metodo::GiorniMese;
using metodo::ResistenzaFinestra;
using metodo::SaltoCielo;
using metodo::ScambioCielo;
using metodo::SecondiGiorno;
using metodo::SecondiOra;
using metodo::Tau0;
using metodo::TelaioPredefinito;
constexpr double kRicambiMassimi = 50.0;        // air changes per hour above which a room is refused
// A month's heating need below 1 kJ is none (this program): the residue of the subtraction of
// the utilised gains from losses they cover, which would otherwise make a plant with no need
// show efficiencies.
constexpr double kFabbisognoMinimo = 1.0e-3;    // MJ

// Bounds of the typed numbers: what no building element, room or climate can be. A value
// outside them is refused naming the item, so that every result stays finite.
constexpr double kTrasmittanzaMassima = 10.0;   // W/(m2 K): no layer with its surface resistances passes 1/0.14
constexpr double kPonteMassimo = 10.0;          // |psi|, W/(m K)
constexpr double kTemperaturaMassima = 100.0;   // |theta|, degrees C
constexpr double kIrraggiamentoMassimo = 100.0; // MJ/(m2 day), more than twice the sun outside the atmosphere
constexpr double kSuperficieMassima = 1.0e6;    // m2 of one element row or room; m of a bridge
constexpr double kSuperficieZonaMassima = 1.0e8; // m2 of a zone
constexpr double kVolumeMassimo = 1.0e9;        // m3 of a zone
constexpr double kAltezzaMassima = 1000.0;      // m
constexpr double kApportiMassimi = 1.0e4;       // W/m2
constexpr double kCapacitaMassima = 1.0e4;      // kJ/(m2 K)
constexpr double kGradiGiornoMassimi = 1.0e5;   // K day
constexpr double kResistenzaMassima = 1.0;      // m2 K/W of an outside surface

// The code of an element in the messages: "M12", "F3", "W2", "Z1"; its number as stored when
// that is not the number looked up (a key no long holds, "M1e+20").
struct Codice {
    QChar tipo;
    long numero = 0;
    const QString* scritto = nullptr;  // none or null: numero
    QString Testo() const {
        return QString(tipo) + (scritto && !scritto->isNull() ? *scritto : QString::number(numero));
    }
};

// A part of an element as it enters the balance: the element's values, held by the inputs or
// by the caller, and the part's area.
struct Parte {
    const Codice* codice = nullptr;  // for the messages
    char classe = 'M';               // M, P, S (opaque) or F (glazed)
    const QString* trasm = nullptr;  // the element's stored boundary
    const ElementoPronto* e = nullptr;
    double area = 0;
    const std::optional<double>* tAdiacente = nullptr;
    const std::optional<double>* tAdiacenteEstate = nullptr;
    int contributo = 0;
};

// The refusals in the order found, each text once, with the item each is about; or, while a
// zone's rooms are read, put aside in the zone's list (differiti), to be taken in the zones'
// order with the zone's own.
class Rifiuti {
public:
    void Aggiungi(const QString& testo, const OggettoRifiuto& oggetto = {}) {
        if (differiti) {
            differiti->emplace_back(testo, oggetto);
            return;
        }
        if (oggetti.contains(testo)) return;
        oggetti.insert(testo, oggetto);
        lista << testo;
    }
    QStringList lista;
    OggettiRifiuti oggetti;
    std::vector<std::pair<QString, OggettoRifiuto>>* differiti = nullptr;
};

// The refusal of a typed value no element, room or climate can have.
bool Impossibile(Rifiuti& rifiuti, const QString& oggetto, const char* grandezza, double v, const OggettoRifiuto& di = {}) {
    rifiuti.Aggiungi(TestoImpossibile(oggetto, grandezza, v), di);
    return false;
}
// A typed value within its bounds; else its refusal.
bool Ammesso(Rifiuti& rifiuti, const QString& oggetto, const char* grandezza, double v, double minimo, double massimo,
             const OggettoRifiuto& di = {}) {
    return Entro(v, minimo, massimo) || Impossibile(rifiuti, oggetto, grandezza, v, di);
}
bool Ammesso(Rifiuti& rifiuti, const QString& oggetto, const char* grandezza, const std::optional<double>& v, double minimo,
             double massimo, const OggettoRifiuto& di = {}) {
    return !v || Ammesso(rifiuti, oggetto, grandezza, *v, minimo, massimo, di);
}

// As Ammesso, the item's name (a callable) made only for a refusal: the loops over every room
// and element row ask these of each.
template <typename Nome>
bool AmmessoDi(Rifiuti& rifiuti, const Nome& oggetto, const char* grandezza, double v, double minimo, double massimo,
               const OggettoRifiuto& di = {}) {
    return Entro(v, minimo, massimo) || Impossibile(rifiuti, oggetto(), grandezza, v, di);
}
template <typename Nome>
bool AmmessoDi(Rifiuti& rifiuti, const Nome& oggetto, const char* grandezza, const std::optional<double>& v, double minimo,
               double massimo, const OggettoRifiuto& di = {}) {
    return !v || AmmessoDi(rifiuti, oggetto, grandezza, *v, minimo, massimo, di);
}

// The boundary of an element: the outside air (T, with the sky and the sun), the ground (G),
// a partition at the outside temperature (E: outside air without sky or sun), an unheated
// space (U: its loss scaled by the factor b of its temperature), a space heated to its own
// temperature (A: a fixed loss toward it), none (N).
enum class Confine { Esterno, Terreno, AriaEsterna, NonRiscaldato, Adiacente, Nessuno, Ignoto };
Confine LeggiConfine(const QString& t) {
    if (t.size() != 1) return Confine::Ignoto;
    switch (t[0].unicode()) {
    case u'T': return Confine::Esterno;
    case u'G': return Confine::Terreno;
    case u'E': return Confine::AriaEsterna;
    case u'U': return Confine::NonRiscaldato;
    case u'A': return Confine::Adiacente;
    case u'N': return Confine::Nessuno;
    default: return Confine::Ignoto;
    }
}
bool VersoAmbiente(Confine c) { return c == Confine::NonRiscaldato || c == Confine::Adiacente; }

// A seasonal shading factor: a value in (0, 1], else 1.
double Ombreggiamento(const Ombra* o, bool estate, int orientamento) {
    if (!o || orientamento < 0) return 1.0;
    const std::optional<double>& v = (estate ? o->estate : o->inverno)[static_cast<size_t>(orientamento)];
    return v && *v > 0 && *v <= 1 ? *v : 1.0;
}

// The colour of an admitted structure (metodo::ColoreStruttura); none is code 0, the mid tone.
metodo::ColoreStruttura ColoreDi(std::optional<double> colore) { return metodo::ColoreStruttura(colore ? static_cast<int>(*colore) : 0); }

// A typed number that must be above 0 is missing when Null or not above 0; a value that is not
// finite is not missing but impossible (its bounds refuse it).
bool Mancante(const std::optional<double>& v) { return !v || (std::isfinite(*v) && !(*v > 0)); }

double FattoreCielo(char classe) {
    if (classe == 'S') return metodo::FattoreCieloCopertura;
    if (classe == 'P') return metodo::FattoreCieloPavimento;
    return metodo::FattoreCieloVerticale;
}

double UtilizzazioneRiscaldamento(double gamma, double a) {
    if (gamma <= 0) return 1.0;
    if (std::abs(gamma - 1.0) < 1e-9) return a / (a + 1.0);
    const double eta = (1.0 - std::pow(gamma, a)) / (1.0 - std::pow(gamma, a + 1.0));
    return std::isfinite(eta) ? eta : 1.0 / gamma;  // the limit for a ratio too large for the powers
}

double UtilizzazioneRaffrescamento(double gamma, double a) {
    if (gamma <= 0) return 0.0;
    if (std::abs(gamma - 1.0) < 1e-9) return a / (a + 1.0);
    const double eta = (1.0 - std::pow(gamma, -a)) / (1.0 - std::pow(gamma, -(a + 1.0)));
    return std::isfinite(eta) ? eta : gamma;  // the limit for a ratio too small for the powers
}

// Every value of a zone's or the building's results is a finite number: v * 0 is 0 for each
// finite v and NaN for any other, so their sum is 0 exactly when all are finite.
bool Finiti(const RisultatoZona& r) {
    double zero = 0;
    for (const Mesi* mesi : {&r.giorni, &r.temperatura, &r.qh, &r.ql, &r.qTr, &r.qVe, &r.qInt, &r.qSol, &r.glr, &r.etaUti,
                             &r.eGiorni, &r.eQt, &r.eQv, &r.eQi, &r.eQse, &r.eGlr, &r.eEtaUti})
        for (double v : *mesi) zero += v * 0.0;
    for (double v : {r.volumeLordo, r.capacita, r.coefficiente, r.costanteTempo, r.potenzaTrasmissione, r.potenzaVentilazione})
        zero += v * 0.0;
    return zero == 0;
}

// The element a refusal is about.
OggettoRifiuto ElementoRifiutato(OggettoRifiuto::Tipo tipo, const Codice& codice) {
    OggettoRifiuto o;
    o.tipo = tipo;
    o.id = codice.numero;
    if (tipo == OggettoRifiuto::Tipo::Struttura) o.campo = QString(codice.tipo);
    return o;
}

// A structure's own values (its transmittances, outside surface resistance and colour), each
// one refused named; true when all are admitted.
bool ControllaStruttura(const Struttura& s, const Codice& codice, Rifiuti& rifiuti) {
    const auto oggetto = [&] { return QStringLiteral("Struttura ") + codice.Testo(); };
    const auto struttura = [&] { return ElementoRifiutato(OggettoRifiuto::Tipo::Struttura, codice); };
    bool ammessa = true;
    if (!s.uccr) {
        rifiuti.Aggiungi(QStringLiteral("Struttura %1 senza trasmittanza per il calcolo energetico.").arg(codice.Testo()), struttura());
        ammessa = false;
    } else if (!(*s.uccr > 0 && *s.uccr <= kTrasmittanzaMassima)) {
        ammessa = Impossibile(rifiuti, oggetto(), "trasmittanza", *s.uccr, struttura());
    }
    ammessa = (!s.upotenza || Entro(*s.upotenza, 0.0, kTrasmittanzaMassima) ||
               Impossibile(rifiuti, oggetto(), "trasmittanza", *s.upotenza, struttura())) &&
              ammessa;
    ammessa = (!s.resSupEsterna || (std::isfinite(*s.resSupEsterna) && *s.resSupEsterna <= kResistenzaMassima) ||
               Impossibile(rifiuti, oggetto(), "resistenza superficiale esterna", *s.resSupEsterna, struttura())) && ammessa;
    if (s.colore && !metodo::ColoreStruttura::Ammesso(*s.colore)) {
        rifiuti.Aggiungi(QStringLiteral("Struttura %1: colore non ammesso (%2).").arg(codice.Testo(), TestoValore(*s.colore)), struttura());
        ammessa = false;
    }
    return ammessa;
}

// What the balance takes of an admitted structure.
ElementoPronto PreparaStruttura(const Struttura& s) {
    ElementoPronto e;
    e.pronto = true;
    e.confine = static_cast<std::int8_t>(LeggiConfine(s.trasm));
    e.u = *s.uccr;
    e.uProgetto = s.upotenza && *s.upotenza > 0 ? *s.upotenza : *s.uccr;
    e.resSup = s.resSupEsterna && *s.resSupEsterna > 0 ? *s.resSupEsterna : ResistenzaFinestra;
    const metodo::ColoreStruttura colore = ColoreDi(s.colore);
    e.assorbimento = colore.InOmbra() ? 0.0 : colore.Assorbimento();
    return e;
}

// A window type's own values, each one refused named: its transmittance, its night shutters
// (hours a day closed, a day having 24, and their resistance) and, toward the outside air, its
// solar factor (a share of the sun at normal incidence, 0 to 1) and its frame's areas. True
// when all are admitted.
bool ControllaFinestra(const TipoFinestra& f, const Codice& codice, Rifiuti& rifiuti) {
    const auto oggetto = [&] { return QStringLiteral("Finestra ") + codice.Testo(); };
    const auto finestra = [&] { return ElementoRifiutato(OggettoRifiuto::Tipo::Finestra, codice); };
    // The solar factor is typed in the frames' grid, column g.
    const auto fattoreSolare = [&] {
        OggettoRifiuto o = finestra();
        o.campo = QStringLiteral("F_Trasm");
        return o;
    };
    bool ammessa = true;
    if (!f.uw) {
        rifiuti.Aggiungi(QStringLiteral("Finestra %1 senza trasmittanza.").arg(codice.Testo()), finestra());
        ammessa = false;
    } else if (!(*f.uw > 0 && *f.uw <= kTrasmittanzaMassima)) {
        ammessa = Impossibile(rifiuti, oggetto(), "trasmittanza", *f.uw, finestra());
    }
    if (f.oreSchermi && !std::isfinite(*f.oreSchermi))
        ammessa = Impossibile(rifiuti, oggetto(), "numero di ore di chiusura delle schermature", *f.oreSchermi, finestra());
    if (f.rSchermi && !std::isfinite(*f.rSchermi))
        ammessa = Impossibile(rifiuti, oggetto(), "resistenza delle schermature", *f.rSchermi, finestra());
    if (LeggiConfine(f.trasm) == Confine::Esterno) {
        if (!f.conTelaio || !f.gn) {
            rifiuti.Aggiungi(QStringLiteral("Finestra %1 senza fattore solare.").arg(codice.Testo()), fattoreSolare());
            ammessa = false;
        } else if (!Entro(*f.gn, 0.0, 1.0)) {
            ammessa = Impossibile(rifiuti, oggetto(), "fattore solare", *f.gn, fattoreSolare());
        }
        const auto entro = [](const std::optional<double>& v) { return !v || Entro(*v, -kSuperficieMassima, kSuperficieMassima); };
        if (!entro(f.ag) || !entro(f.af)) {
            // Each area out of its bounds refused, the glass's first.
            AmmessoDi(rifiuti, oggetto, "superficie del vetro", f.ag, -kSuperficieMassima, kSuperficieMassima, finestra());
            AmmessoDi(rifiuti, oggetto, "superficie del telaio", f.af, -kSuperficieMassima, kSuperficieMassima, finestra());
            ammessa = false;
        }
    }
    return ammessa;
}

// What the balance takes of an admitted window type.
ElementoPronto PreparaFinestra(const TipoFinestra& f) {
    ElementoPronto e;
    e.pronto = true;
    e.confine = static_cast<std::int8_t>(LeggiConfine(f.trasm));
    e.resSup = ResistenzaFinestra;
    e.uProgetto = *f.uw;
    e.u = *f.uw;
    // Night shutters: their resistance for the hours a day they are closed.
    if (f.oreSchermi && *f.oreSchermi > 0 && f.rSchermi && *f.rSchermi > 0) {
        const double quota = std::min(*f.oreSchermi, 24.0) / 24.0;
        e.u = quota / (1.0 / *f.uw + *f.rSchermi) + (1.0 - quota) * *f.uw;
    }
    if (static_cast<Confine>(e.confine) == Confine::Esterno) {
        const double telaio = f.ag && f.af && *f.ag > 0 && *f.af > 0 ? *f.af / (*f.ag + *f.af) : TelaioPredefinito;
        e.gEfficace = FattoreIncidenza * *f.gn * (1.0 - telaio);
        e.tende = f.fTende && *f.fTende > 0 && *f.fTende <= 1 ? *f.fTende : 1.0;
    }
    return e;
}

// What one zone needs for its months: its rooms' sums (those of z.somme), and its own values.
class ZonaPreparata : public SommeZona {
public:
    ZonaPreparata(const DatiBilancio& d, const Zona& z, Rifiuti& rifiuti) : SommeZona(z.somme), m_d(d), m_z(z), m_rifiuti(rifiuti) {}

    // Adds one room with its element rows to the sums.
    void SommaLocale(const Locale& l, std::span<const RigaElemento> righe);
    // The zone's own checks, then its rooms' refusals; the months' values. False when the zone
    // cannot be computed.
    bool Prepara();

    // The zone's number in the messages.
    const QString& Nome() const { return m_z.nome; }

    const DatiBilancio& m_d;
    const Zona& m_z;
    Rifiuti& m_rifiuti;
    double thetaI = 0, thetaIEstate = 0, apporti = 0, capacita = 0;

private:
    // The zone, and the column of the zone's row the refusal is about ("" none of them).
    OggettoRifiuto DellaZona(const char* campo = "") const {
        OggettoRifiuto o;
        o.tipo = OggettoRifiuto::Tipo::Zona;
        o.id = m_z.id;
        o.campo = QString::fromLatin1(campo);
        return o;
    }
    void Zona_(const QString& testo, const char* campo = "") {
        m_rifiuti.Aggiungi(QStringLiteral("Zona %1: %2").arg(Nome(), testo), DellaZona(campo));
    }
    // A room, and the element row in course of it (-1 the room itself).
    OggettoRifiuto DelLocale(const Locale& l, int riga = -1) const {
        OggettoRifiuto o;
        o.tipo = OggettoRifiuto::Tipo::Locale;
        o.id = l.id;
        o.zona = m_z.id;
        o.elemento = riga;
        return o;
    }
    OggettoRifiuto DellaRiga(const Locale& l) const { return DelLocale(l, m_riga); }
    static OggettoRifiuto Elemento(OggettoRifiuto::Tipo tipo, const Codice& codice) { return ElementoRifiutato(tipo, codice); }
    int m_riga = -1;  // the place of the element row in course among its room's rows
    // The row r of room l, its code codice, with its area (after what is embedded in it).
    void Riga(const Locale& l, const RigaElemento& r, const Codice& codice, double area);
    // A window module's parts; a thermal bridge (area: its length).
    [[gnu::noinline]] void AggiungiModulo(const Locale& l, const RigaElemento& r, const Codice& codice, double area, const Ombra* ombra);
    [[gnu::noinline]] void AggiungiPonte(const Locale& l, const RigaElemento& r, const Codice& codice, double area);
    // A part toward an unheated space or a space at its own temperature (confine): its
    // temperatures checked, then its coefficients added.
    [[gnu::noinline]] void AggiungiAdiacente(const Parte& p, Confine confine, double ua, double uaProgetto, bool inverno_, bool estate_,
                                             const Locale& l);
    // The coefficients of a part whose space's temperatures are admitted (tAdiacente winter,
    // tEstate summer): toward an unheated space b U A beside the outside's (b of the job's
    // design temperatures, bU), else the fixed loss toward the space; the design load with
    // the space's temperature.
    void SommaAdiacente(Confine confine, double bU, double ua, double uaProgetto, double tAdiacente, double tEstate, bool inverno_,
                        bool estate_);
    // The factor b of an element (codice) of room l's row in course toward an unheated space at
    // tAdiacente, from the job's design temperatures: missing when the space's temperature is
    // (the caller names it), and refused when the job's temperatures are missing, equal or
    // out of their bounds.
    std::optional<double> FattoreB(const std::optional<double>& tAdiacente, const Codice& codice, const Locale& l);
    void Aggiungi(const Parte& p, int orientamento, const Ombra* ombra, const Locale& l, const Codice& codiceRiga);
    // codice: the window's or structure's ("F3", "M12"); codiceRiga: the room's row naming it.
    void AggiungiFinestra(const Codice& codice, double area, int orientamento, const Ombra* ombra, const Locale& l,
                          const Codice& codiceRiga);
    void AggiungiStruttura(const Codice& codice, double area, int orientamento, const Ombra* ombra, const Locale& l,
                           const Codice& codiceRiga);
    // The winter and summer temperatures of the space beyond an element of room l's row in
    // course within their bounds. oggetto: a callable giving the item's name.
    template <typename Nome>
    bool TemperatureAmmesse(const Nome& oggetto, const std::optional<double>& inverno_, const std::optional<double>& estate_,
                            const Locale& l) {
        const auto entro = [](const std::optional<double>& v) {
            return !v || Entro(*v, -kTemperaturaMassima, kTemperaturaMassima);
        };
        if (entro(inverno_) && entro(estate_)) return true;
        const OggettoRifiuto di = DellaRiga(l);
        const bool i = AmmessoDi(m_rifiuti, oggetto, "temperatura dell'ambiente confinante", inverno_, -kTemperaturaMassima,
                                 kTemperaturaMassima, di);
        return AmmessoDi(m_rifiuti, oggetto, "temperatura estiva dell'ambiente confinante", estate_, -kTemperaturaMassima,
                         kTemperaturaMassima, di) && i;
    }
    // The temperatures of the space beyond an element (codice) of room l's row in course, and
    // toward an unheated space its factor b (its summer temperature is not used); none when
    // refused (a temperature missing or out of its bounds, b not known).
    struct Confinante {
        double inverno = 0, estate = 0, b = 0;
    };
    template <typename Nome>
    std::optional<Confinante> TemperatureConfinante(Confine confine, const std::optional<double>& inverno_,
                                                    const std::optional<double>& estate_, const Codice& codice, const Nome& oggetto,
                                                    const Locale& l) {
        const bool nonRiscaldato = confine == Confine::NonRiscaldato;
        if (!inverno_) {
            m_rifiuti.Aggiungi(
                QStringLiteral("Elemento %1 del locale %2: temperatura dell'ambiente confinante mancante.").arg(codice.Testo(), l.Nome()),
                DellaRiga(l));
            if (nonRiscaldato) FattoreB(inverno_, codice, l);  // the job's temperatures checked all the same
            return std::nullopt;
        }
        const std::optional<double> nessuna;
        if (!TemperatureAmmesse(oggetto, inverno_, nonRiscaldato ? nessuna : estate_, l)) return std::nullopt;
        Confinante c{*inverno_, estate_ && *estate_ != 0 ? *estate_ : *inverno_, 0.0};
        if (nonRiscaldato) {
            const std::optional<double> b = FattoreB(inverno_, codice, l);
            if (!b) return std::nullopt;
            c.b = *b;
        }
        return c;
    }
    [[gnu::cold, gnu::noinline]] void NonTrovato(const Codice& codice, const Locale& l) {
        m_rifiuti.Aggiungi(QStringLiteral("Elemento %1 del locale %2 non trovato.").arg(codice.Testo(), l.Nome()), DellaRiga(l));
    }
    // The refusals of a part of an element (Aggiungi), and an element whose own values are
    // checked at each use (not all admitted, or read by no reading of the job).
    [[gnu::cold, gnu::noinline]] void ConfineIgnoto(const Parte& p, const Locale& l);
    [[gnu::cold, gnu::noinline]] void SenzaOrientamento(const Parte& p, const Locale& l, const Codice& codiceRiga);
    [[gnu::cold, gnu::noinline]] void AggiungiControllata(const Parte& p, const Struttura* s, const TipoFinestra* f, int orientamento,
                                                          const Ombra* ombra, const Locale& l, const Codice& codiceRiga);
};

void ZonaPreparata::Aggiungi(const Parte& p, int orientamento, const Ombra* ombra, const Locale& l, const Codice& codiceRiga) {
    const ElementoPronto& e = *p.e;
    const Confine confine = static_cast<Confine>(e.confine);
    if (confine == Confine::Nessuno) return;
    if (confine == Confine::Ignoto) [[unlikely]]
        return ConfineIgnoto(p, l);
    const double ua = e.u * p.area;
    const double uaProgetto = e.uProgetto * p.area;
    const bool inverno_ = p.contributo != 2, estate_ = p.contributo != 1;
    if (VersoAmbiente(confine)) return AggiungiAdiacente(p, confine, ua, uaProgetto, inverno_, estate_, l);
    if (inverno_) inverno.hEsterno += ua;
    if (estate_) estate.hEsterno += ua;
    progettoEsterno += uaProgetto;
    if (confine != Confine::Esterno) return;

    // Toward the outside air: the extra flow to the sky and the solar gains.
    if (orientamento < 0 && p.classe != 'P') [[unlikely]]
        return SenzaOrientamento(p, l, codiceRiga);
    const double cielo = m_d.annullaExtraFlusso ? 0.0 : FattoreCielo(p.classe) * e.resSup * ua * ScambioCielo * SaltoCielo;
    if (inverno_) inverno.cielo += cielo;
    if (estate_) estate.cielo += cielo;
    if (p.classe == 'P') return;
    orientamentiUsati[static_cast<size_t>(orientamento)] = true;
    const auto o = static_cast<size_t>(orientamento);
    if (p.classe == 'F') {
        if (inverno_) inverno.sole[o] += Ombreggiamento(ombra, false, orientamento) * e.gEfficace * p.area;
        if (estate_) estate.sole[o] += Ombreggiamento(ombra, true, orientamento) * e.tende * e.gEfficace * p.area;
    } else {
        const double opaco = e.assorbimento * e.resSup * ua;
        if (inverno_) inverno.sole[o] += Ombreggiamento(ombra, false, orientamento) * opaco;
        if (estate_) estate.sole[o] += Ombreggiamento(ombra, true, orientamento) * opaco;
    }
}

void ZonaPreparata::AggiungiAdiacente(const Parte& p, Confine confine, double ua, double uaProgetto, bool inverno_, bool estate_,
                                      const Locale& l) {
    const auto oggetto = [&] {
        return (p.classe == 'F' ? QStringLiteral("Finestra ") : QStringLiteral("Struttura ")) + p.codice->Testo();
    };
    const std::optional<Confinante> c = TemperatureConfinante(confine, *p.tAdiacente, *p.tAdiacenteEstate, *p.codice, oggetto, l);
    if (c) SommaAdiacente(confine, c->b, ua, uaProgetto, c->inverno, c->estate, inverno_, estate_);
}

void ZonaPreparata::SommaAdiacente(Confine confine, double bU, double ua, double uaProgetto, double tAdiacente, double tEstate,
                                   bool inverno_, bool estate_) {
    if (confine == Confine::NonRiscaldato) {
        // The month's difference with the outside, scaled by b, winter and summer alike.
        if (inverno_) inverno.hEsterno += bU * ua;
        if (estate_) estate.hEsterno += bU * ua;
    } else {
        if (inverno_) {
            inverno.hAdiacente += ua;
            inverno.hAdiacenteT += ua * tAdiacente;
        }
        if (estate_) {
            estate.hAdiacente += ua;
            estate.hAdiacenteT += ua * tEstate;
        }
    }
    progettoAdiacente += uaProgetto;
    progettoAdiacenteT += uaProgetto * tAdiacente;
}

std::optional<double> ZonaPreparata::FattoreB(const std::optional<double>& tAdiacente, const Codice& codice, const Locale& l) {
    const std::optional<double>& interna = m_d.tempInternaLavoro;
    const std::optional<double>& esterna = m_d.tempEsternaAdottata;
    if (!interna || !esterna || *interna == *esterna) {
        m_rifiuti.Aggiungi(QStringLiteral("Elemento %1 del locale %2: temperatura interna o esterna di progetto del lavoro mancante "
                                          "(serve al fattore b verso l'ambiente non riscaldato).")
                               .arg(codice.Testo(), l.Nome()),
                           DellaRiga(l));
        return std::nullopt;
    }
    const auto entro = [&](double v, const char* testo) {
        if (Entro(v, -kTemperaturaMassima, kTemperaturaMassima)) return true;
        m_rifiuti.Aggiungi(QString::fromUtf8(testo).arg(TestoValore(v)));
        return false;
    };
    const bool i = entro(*interna, "Temperatura interna di progetto del lavoro impossibile (%1).");
    if (!entro(*esterna, "Temperatura esterna adottata del lavoro impossibile (%1).") || !i) return std::nullopt;
    return FattoreRiduzioneB(interna, tAdiacente, esterna);
}

void ZonaPreparata::ConfineIgnoto(const Parte& p, const Locale& l) {
    m_rifiuti.Aggiungi(QStringLiteral("Elemento %1 del locale %2: tipo di confine non indicato.").arg(p.codice->Testo(), l.Nome()),
                       DellaRiga(l));
}

void ZonaPreparata::SenzaOrientamento(const Parte& p, const Locale& l, const Codice& codiceRiga) {
    // A part toward the outside air other than a floor has an orientation.
    m_rifiuti.Aggiungi(RifiutoOrientamento(QLatin1Char(p.classe), *p.trasm, false, codiceRiga.Testo(), l.Nome()), DellaRiga(l));
}

void ZonaPreparata::AggiungiControllata(const Parte& p, const Struttura* s, const TipoFinestra* f, int orientamento,
                                        const Ombra* ombra, const Locale& l, const Codice& codiceRiga) {
    if (s ? !ControllaStruttura(*s, *p.codice, m_rifiuti) : !ControllaFinestra(*f, *p.codice, m_rifiuti)) return;
    const ElementoPronto e = s ? PreparaStruttura(*s) : PreparaFinestra(*f);
    Parte controllata = p;
    controllata.e = &e;
    Aggiungi(controllata, orientamento, ombra, l, codiceRiga);
}

void ZonaPreparata::AggiungiFinestra(const Codice& codice, double area, int orientamento, const Ombra* ombra, const Locale& l,
                                     const Codice& codiceRiga) {
    const auto it = m_d.finestre.find(codice.numero);
    if (it == m_d.finestre.end()) [[unlikely]]
        return NonTrovato(codice, l);
    const TipoFinestra& f = it->second;
    const Parte p{&codice, 'F', &f.trasm, &f.pronto, area, &f.tOut, &f.tOutEstate, 0};
    if (!f.pronto.pronto) [[unlikely]]
        return AggiungiControllata(p, nullptr, &f, orientamento, ombra, l, codiceRiga);
    Aggiungi(p, orientamento, ombra, l, codiceRiga);
}

void ZonaPreparata::AggiungiStruttura(const Codice& codice, double area, int orientamento, const Ombra* ombra,
                                      const Locale& l, const Codice& codiceRiga) {
    const auto it = m_d.strutture.find(ChiaveStruttura(codice.tipo, codice.numero));
    if (it == m_d.strutture.end()) [[unlikely]]
        return NonTrovato(codice, l);
    const Struttura& s = it->second;
    const Parte p{&codice, codice.tipo.toLatin1(), &s.trasm, &s.pronto, area, &s.tEsterna, &s.tEsternaEstate, s.contributo};
    if (!s.pronto.pronto) [[unlikely]]
        return AggiungiControllata(p, &s, nullptr, orientamento, ombra, l, codiceRiga);
    Aggiungi(p, orientamento, ombra, l, codiceRiga);
}

void ZonaPreparata::Riga(const Locale& l, const RigaElemento& r, const Codice& codice, double area) {
    const int orientamento = r.orientamento;
    const Ombra* ombra = nullptr;
    if (r.idOmbra > 0)
        if (const auto it = m_d.ombre.find(r.idOmbra); it != m_d.ombre.end()) ombra = &it->second;

    if (r.tipo == QLatin1Char('M') || r.tipo == QLatin1Char('P') || r.tipo == QLatin1Char('S'))
        AggiungiStruttura(codice, area, orientamento, ombra, l, codice);
    else if (r.tipo == QLatin1Char('F'))
        AggiungiFinestra(codice, area, orientamento, ombra, l, codice);
    else if (r.tipo == QLatin1Char('W'))
        AggiungiModulo(l, r, codice, area, ombra);
    else if (r.tipo == QLatin1Char('Z'))
        AggiungiPonte(l, r, codice, area);
    else
        NonTrovato(codice, l);
}

void ZonaPreparata::AggiungiModulo(const Locale& l, const RigaElemento& r, const Codice& codice, double area, const Ombra* ombra) {
    const int orientamento = r.orientamento;
    const auto it = m_d.moduli.find(r.id);
    if (it == m_d.moduli.end()) return NonTrovato(codice, l);
    const Modulo& m = it->second;
    const auto f = m_d.finestre.find(m.fin);
    const Codice finestra{QLatin1Char('F'), m.fin, &m.finScritto};
    if (f == m_d.finestre.end()) return NonTrovato(finestra, l);
    // The module's height: window, wall below or above it, shutter box.
    const auto oggetto = [&] { return QStringLiteral("Modulo ") + codice.Testo(); };
    const OggettoRifiuto modulo = Elemento(OggettoRifiuto::Tipo::Modulo, codice);
    bool ammesso = AmmessoDi(m_rifiuti, [&] { return QStringLiteral("Finestra ") + finestra.Testo(); }, "altezza",
                             f->second.hT, -100.0 * kAltezzaMassima, 100.0 * kAltezzaMassima,
                             Elemento(OggettoRifiuto::Tipo::Finestra, finestra));
    ammesso = AmmessoDi(m_rifiuti, oggetto, "altezza del muro", m.hMuro, -kAltezzaMassima, kAltezzaMassima, modulo) && ammesso;
    ammesso = AmmessoDi(m_rifiuti, oggetto, "altezza del cassonetto", m.hCass, -kAltezzaMassima, kAltezzaMassima, modulo) && ammesso;
    ammesso = AmmessoDi(m_rifiuti, oggetto, "profondità del cassonetto", m.pCass, -kAltezzaMassima, kAltezzaMassima, modulo) && ammesso;
    if (!ammesso) return;
    const double hFinestra = f->second.hT.value_or(0) / 100.0;
    const double hMuro = m.hMuro.value_or(0), hCass = m.hCass.value_or(0), pCass = m.pCass.value_or(0);
    const double altezza = hFinestra + hMuro + hCass;
    if (!(altezza > 0)) {
        m_rifiuti.Aggiungi(QStringLiteral("Modulo %1 senza altezze.").arg(codice.Testo()), Elemento(OggettoRifiuto::Tipo::Modulo, codice));
        return;
    }
    const double larghezza = area / altezza;
    if (hFinestra > 0) AggiungiFinestra(finestra, hFinestra * larghezza, orientamento, ombra, l, codice);
    if (hMuro > 0)
        AggiungiStruttura(Codice{QLatin1Char('M'), m.muro, &m.muroScritto}, hMuro * larghezza, orientamento, ombra, l, codice);
    if (hCass + pCass > 0)
        AggiungiStruttura(Codice{QLatin1Char('M'), m.cass, &m.cassScritto}, (hCass + pCass) * larghezza, orientamento, ombra, l,
                          codice);
}

void ZonaPreparata::AggiungiPonte(const Locale& l, const RigaElemento& r, const Codice& codice, double area) {
    const auto it = m_d.ponti.find(r.id);
    if (it == m_d.ponti.end()) return NonTrovato(codice, l);
    const Ponte& p = it->second;
    if (!p.psi) {
        m_rifiuti.Aggiungi(QStringLiteral("Ponte termico %1 senza trasmittanza lineica.").arg(codice.Testo()),
                           Elemento(OggettoRifiuto::Tipo::Ponte, codice));
        return;
    }
    // A bridge may lose less than the elements it joins count (psi below 0), never ten times
    // a whole wall's metre.
    const auto oggetto = [&] { return QStringLiteral("Ponte termico ") + codice.Testo(); };
    if (!Entro(*p.psi, -kPonteMassimo, kPonteMassimo) &&
        !Impossibile(m_rifiuti, oggetto(), "trasmittanza", *p.psi, Elemento(OggettoRifiuto::Tipo::Ponte, codice)))
        return;
    const Confine confine = LeggiConfine(p.trasm);
    if (confine == Confine::Nessuno) return;
    if (confine == Confine::Ignoto) {
        m_rifiuti.Aggiungi(QStringLiteral("Elemento %1 del locale %2: tipo di confine non indicato.").arg(codice.Testo(), l.Nome()),
                           DellaRiga(l));
        return;
    }
    const double h = *p.psi * area;
    if (VersoAmbiente(confine)) {
        const std::optional<Confinante> c = TemperatureConfinante(confine, p.tOut, p.tOutEstate, codice, oggetto, l);
        if (c) SommaAdiacente(confine, c->b, h, h, c->inverno, c->estate, true, true);
    } else {
        inverno.hEsterno += h;
        estate.hEsterno += h;
        progettoEsterno += h;
    }
}

void ZonaPreparata::SommaLocale(const Locale& l, std::span<const RigaElemento> righe) {
    // The room's name in the messages, made only for one.
    const auto nome = [&] { return QStringLiteral("Locale %1 (zona %2): ").arg(l.Nome(), Nome()); };
    if (Mancante(l.altezza) || Mancante(l.superficie))
        m_rifiuti.Aggiungi(nome() + QStringLiteral("altezza o superficie mancante."), DelLocale(l));
    const auto locale = [&] { return nome().chopped(2); };
    if (!(!l.altezza || Entro(*l.altezza, -kAltezzaMassima, kAltezzaMassima)) ||
        !(!l.superficie || Entro(*l.superficie, -kSuperficieMassima, kSuperficieMassima))) [[unlikely]] {
        AmmessoDi(m_rifiuti, locale, "altezza", l.altezza, -kAltezzaMassima, kAltezzaMassima, DelLocale(l));
        AmmessoDi(m_rifiuti, locale, "superficie", l.superficie, -kSuperficieMassima, kSuperficieMassima, DelLocale(l));
    }
    if (!l.ricambiC) {
        m_rifiuti.Aggiungi(nome() + QStringLiteral("ricambi d'aria mancanti."), DelLocale(l));
    } else {
        const double nC = *l.ricambiC, nE = l.ricambiE.value_or(nC), nP = l.ricambiP.value_or(nC);
        if (!Entro(nC, 0.0, kRicambiMassimi) || !Entro(nE, 0.0, kRicambiMassimi) || !Entro(nP, 0.0, kRicambiMassimi)) {
            m_rifiuti.Aggiungi(nome() + QStringLiteral("ricambi d'aria non ammissibili."), DelLocale(l));
        } else if (l.altezza && l.superficie) {
            const double v = *l.altezza * *l.superficie;
            inverno.ricambi += nC * v;
            estate.ricambi += nE * v;
            ricambiProgetto += nP * v;
        }
    }
    // A room without element rows (an inner hall or bathroom) brings its air change alone; its
    // floor area and gains are the zone's.

    // An element with a negative area sits in the next element with a positive one, whose
    // area it takes away; thermal bridges take no part.
    double inserita = 0;
    m_riga = -1;
    for (const RigaElemento& r : righe) {
        ++m_riga;
        const Codice codice{r.tipo, r.id, r.idScritto};
        const std::optional<double> superficie = r.Area();
        if (!superficie) {
            m_rifiuti.Aggiungi(QStringLiteral("Elemento %1 del locale %2: superficie mancante.").arg(codice.Testo(), l.Nome()),
                               DellaRiga(l));
            continue;
        }
        if (!Entro(*superficie, -kSuperficieMassima, kSuperficieMassima)) {
            Impossibile(m_rifiuti, QStringLiteral("Elemento %1 del locale %2").arg(codice.Testo(), l.Nome()),
                        r.tipo == QLatin1Char('Z') ? "lunghezza" : "superficie", *superficie, DellaRiga(l));
            continue;
        }
        if (r.tipo == QLatin1Char('Z')) {
            Riga(l, r, codice, std::abs(*superficie));
            continue;
        }
        double area = *superficie;
        if (area < 0) {
            area = -area;
            inserita += area;
        } else {
            area -= inserita;
            inserita = 0;
            if (area < -1e-9) {
                m_rifiuti.Aggiungi(QStringLiteral("Elemento %1 del locale %2: superficie minore di quella degli elementi inseriti.")
                                       .arg(codice.Testo(), l.Nome()),
                                   DellaRiga(l));
                continue;
            }
            area = std::max(area, 0.0);
        }
        Riga(l, r, codice, area);
    }
}

bool ZonaPreparata::Prepara() {
    const int prima = static_cast<int>(m_rifiuti.lista.size());
    if (m_z.numeroLocali == 0) Zona_(QStringLiteral("nessun locale."));
    if (!m_z.tempInt) Zona_(QStringLiteral("temperatura interna invernale mancante."), colonna_zona::TempInverno);
    if (!m_z.tempIntEstate) Zona_(QStringLiteral("temperatura interna estiva mancante."), colonna_zona::TempEstate);
    if (!m_z.apporti || !m_z.superficieNetta) Zona_(QStringLiteral("apporti interni mancanti."), colonna_zona::Apporti);
    // The zone's own areal heat capacity, else the job's default (one not finite is refused).
    double kappa = m_z.capacitaAreica.value_or(0);
    if (!Mancante(kappa) || !Mancante(m_d.capacitaAreicaPredefinita)) {
        if (Mancante(kappa)) kappa = *m_d.capacitaAreicaPredefinita;
    } else {
        Zona_(QStringLiteral("capacità termica areica mancante."), colonna_zona::Capacita);
    }
    if (Mancante(m_z.supEstLorda)) Zona_(QStringLiteral("superficie disperdente lorda mancante."), colonna_zona::SuperficieLorda);
    if (Mancante(m_z.volumeLordo)) Zona_(QStringLiteral("volume lordo mancante."), colonna_zona::VolumeLordo);
    // The zone's values within their bounds; campo: the zone's column ("" none of them).
    const auto ammesso = [&](const char* grandezza, const std::optional<double>& v, double massimo, const char* campo) {
        if (v && !Entro(*v, -massimo, massimo))
            Impossibile(m_rifiuti, QStringLiteral("Zona ") + Nome(), grandezza, *v, DellaZona(campo));
    };
    ammesso("temperatura interna invernale", m_z.tempInt, kTemperaturaMassima, colonna_zona::TempInverno);
    ammesso("temperatura interna estiva", m_z.tempIntEstate, kTemperaturaMassima, colonna_zona::TempEstate);
    ammesso("valore degli apporti interni", m_z.apporti, kApportiMassimi, colonna_zona::Apporti);
    ammesso("superficie utile", m_z.superficieNetta, kSuperficieZonaMassima, "");
    ammesso("capacità termica areica", kappa, kCapacitaMassima, colonna_zona::Capacita);
    ammesso("superficie disperdente lorda", m_z.supEstLorda, kSuperficieZonaMassima, colonna_zona::SuperficieLorda);
    ammesso("volume lordo", m_z.volumeLordo, kVolumeMassimo, colonna_zona::VolumeLordo);
    const double etaInverno = m_z.etaRecupero.value_or(0) / 100.0, etaEstate = m_z.etaRecuperoEstate.value_or(0) / 100.0;
    if (!(etaInverno >= 0 && etaInverno < 1) || !(etaEstate >= 0 && etaEstate < 1))
        Zona_(QStringLiteral("rendimento del recuperatore di calore non ammissibile."));

    // The rooms' refusals, found as they were summed, after the zone's own.
    for (const auto& [testo, oggetto] : m_z.rifiutiLocali) m_rifiuti.Aggiungi(testo, oggetto);

    inverno.hVentilazione = CapacitaAria / SecondiOra * inverno.ricambi * (1.0 - etaInverno);
    estate.hVentilazione = CapacitaAria / SecondiOra * estate.ricambi * (1.0 - etaEstate);
    const bool completa = static_cast<int>(m_rifiuti.lista.size()) == prima;
    if (completa && !(inverno.hEsterno + inverno.hAdiacente + inverno.hVentilazione > 0)) {
        Zona_(QStringLiteral("nessuna dispersione termica."));
        return false;
    }
    if (!completa) return false;
    thetaI = *m_z.tempInt;
    thetaIEstate = *m_z.tempIntEstate;
    apporti = *m_z.apporti * *m_z.superficieNetta;
    capacita = kappa * 1000.0 * *m_z.supEstLorda;
    return true;
}

// The terms of one month and season.
struct Termini {
    double qTr = 0, qVe = 0, qInt = 0, qSol = 0;
    double Qht() const { return qTr + qVe; }
    double Qgn() const { return qInt + qSol; }
};

Termini CalcolaTermini(const Coefficienti& c, double thetaI, double thetaE, double apporti, double giorni,
                       const std::array<Mesi, NumeroOrientamenti>& h, size_t m) {
    Termini t;
    const double secondi = giorni * SecondiGiorno;
    t.qTr = (c.hEsterno * (thetaI - thetaE) + c.hAdiacente * thetaI - c.hAdiacenteT + c.cielo) * secondi / 1e6;
    t.qVe = c.hVentilazione * (thetaI - thetaE) * secondi / 1e6;
    t.qInt = apporti * secondi / 1e6;
    for (size_t o = 0; o < NumeroOrientamenti; ++o)
        if (c.sole[o] != 0) t.qSol += c.sole[o] * h[o][m] * giorni;
    return t;
}

// The heating need of a month's terms, with the gain-loss ratio and the utilisation factor
// (both 0 when the month loses no heat).
struct Riscaldamento {
    double qh = 0, gamma = 0, eta = 0;
};
Riscaldamento FabbisognoRiscaldamento(const Termini& t, double a) {
    Riscaldamento r;
    const double qht = t.Qht();
    if (!(qht > 0)) return r;
    r.gamma = t.Qgn() / qht;
    r.eta = UtilizzazioneRiscaldamento(r.gamma, a);
    r.qh = std::max(0.0, qht - r.eta * t.Qgn());
    if (r.qh < kFabbisognoMinimo) r.qh = 0.0;
    return r;
}

} // namespace

QString RifiutoOrientamento(QChar classe, const QString& confine, bool orientato, const QString& codice, const QString& locale) {
    if (orientato || classe == QLatin1Char('P') || LeggiConfine(confine.trimmed().toUpper()) != Confine::Esterno) return {};
    return QStringLiteral("Orientamento mancante: elemento %1 del locale %2.").arg(codice, locale);
}

int LeggiOrientamento(const QString& codice) {
    static const char* const kCodici[NumeroOrientamenti] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO", "OR"};
    for (int i = 0; i < NumeroOrientamenti; ++i)
        if (codice.compare(QLatin1String(kCodici[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

// ---- A. Period and climate: the place's checks ------------------------------------------------

// The place as the balance takes it.
struct Luogo {
    QChar zonaClimatica;     // the first letter, upper case
    bool zonaF = false;      // no fixed season: each month's balance decides
    bool derivare = false;   // no vertical row typed: the walls' irradiation from the horizontal
};

// A refusal for each month the irradiation row lacks.
void IrraggiamentoMancante(const DatiBilancio& d, int riga, Rifiuti& rifiuti) {
    for (size_t m = 0; m < 12; ++m)
        if (!d.irraggiamento[static_cast<size_t>(riga)][m])
            rifiuti.Aggiungi(QStringLiteral("Dati climatici mensili mancanti: irraggiamento %1 di %2")
                                 .arg(QLatin1String(kNomiIrraggiamento[riga]), QLatin1String(kNomiMesi[m])));
}

// The job's zones, its climatic zone, the monthly climate (the eight walls typed, or all
// derived from the horizontal at the place's latitude), degree days and design temperature.
Luogo ControllaLuogo(const DatiBilancio& d, Rifiuti& rifiuti) {
    Luogo luogo;
    if (d.zone.empty())
        rifiuti.Aggiungi(QStringLiteral("Nessuna zona termica: il calcolo richiede almeno una zona con i suoi locali."));
    luogo.zonaClimatica = d.zonaClimatica.isEmpty() ? QChar() : d.zonaClimatica[0].toUpper();
    luogo.zonaF = luogo.zonaClimatica == QLatin1Char('F');
    if (luogo.zonaClimatica < QLatin1Char('A') || luogo.zonaClimatica > QLatin1Char('F'))
        rifiuti.Aggiungi(QStringLiteral("Zona climatica del comune mancante."));
    for (size_t m = 0; m < 12; ++m) {
        const QString mese = QStringLiteral("Dati climatici di ") + QLatin1String(kNomiMesi[m]);
        if (!d.temperatura[m])
            rifiuti.Aggiungi(QStringLiteral("Dati climatici mensili mancanti: temperatura media di %1").arg(QLatin1String(kNomiMesi[m])));
        Ammesso(rifiuti, mese, "temperatura media", d.temperatura[m], -kTemperaturaMassima, kTemperaturaMassima);
        for (int o = 0; o < NumeroOrientamenti; ++o)
            Ammesso(rifiuti, mese, (QByteArrayLiteral("irraggiamento ") + kNomiIrraggiamento[o]).constData(),
                    d.irraggiamento[static_cast<size_t>(o)][m], 0.0, kIrraggiamentoMassimo);
    }

    // Irradiation: the eight walls as typed, or all derived from the horizontal.
    int verticaliComplete = 0, verticaliVuote = 0;
    for (int o = 0; o < OrOrizzontale; ++o) {
        int noti = 0;
        for (const auto& v : d.irraggiamento[static_cast<size_t>(o)]) noti += v ? 1 : 0;
        verticaliComplete += noti == 12 ? 1 : 0;
        verticaliVuote += noti == 0 ? 1 : 0;
    }
    luogo.derivare = verticaliVuote == OrOrizzontale;
    if (!luogo.derivare && verticaliComplete != OrOrizzontale)
        for (int o = 0; o < OrOrizzontale; ++o) IrraggiamentoMancante(d, o, rifiuti);
    if (luogo.derivare) {
        IrraggiamentoMancante(d, OrOrizzontale, rifiuti);
        if (!d.latitudineGradi)
            rifiuti.Aggiungi(
                QStringLiteral("Latitudine del comune mancante: serve a ricavare l'irraggiamento sulle pareti verticali."));
    }
    if (Mancante(d.gradiGiorno)) rifiuti.Aggiungi(QStringLiteral("Gradi giorno del comune mancanti."));
    else if (!Entro(*d.gradiGiorno, 0.0, kGradiGiornoMassimi))
        rifiuti.Aggiungi(QStringLiteral("Gradi giorno del comune impossibili (%1).").arg(TestoValore(*d.gradiGiorno)));
    if (!d.tempEsternaProgetto) rifiuti.Aggiungi(QStringLiteral("Temperatura esterna di progetto mancante."));
    else if (!Entro(*d.tempEsternaProgetto, -kTemperaturaMassima, kTemperaturaMassima))
        rifiuti.Aggiungi(QStringLiteral("Temperatura esterna di progetto impossibile (%1).").arg(TestoValore(*d.tempEsternaProgetto)));
    if (luogo.derivare) {
        if (d.latitudineGradi && !Entro(*d.latitudineGradi, -90.0, 90.0))
            rifiuti.Aggiungi(QStringLiteral("Latitudine del comune impossibile (%1).").arg(TestoValore(*d.latitudineGradi)));
        if (d.latitudineMinuti && !Entro(*d.latitudineMinuti, -60.0, 60.0))
            rifiuti.Aggiungi(QStringLiteral("Latitudine del comune impossibile (%1).").arg(TestoValore(*d.latitudineMinuti)));
    }
    return luogo;
}

// ---- B, C. Heat transfer and gains: the zones' elements --------------------------------------

// The rooms naming no zone, then each zone with the sums of its rooms and element rows (its
// own checks, then its rooms' refusals), and the horizontal's months when an element faces the
// sky under typed walls. False when a zone cannot be computed.
bool PreparaZone(const DatiBilancio& d, const Luogo& luogo, Rifiuti& rifiuti, std::vector<ZonaPreparata>& zone) {
    for (const LocaleSenzaZona& l : d.localiSenzaZona)
        rifiuti.Aggiungi(QStringLiteral("Locale %1: la zona %2 non esiste.").arg(l.descrizione, l.zona));
    zone.reserve(d.zone.size());
    bool tuttePronte = true;
    for (const Zona& z : d.zone) {
        zone.emplace_back(d, z, rifiuti);
        tuttePronte = zone.back().Prepara() && tuttePronte;
    }
    bool orizzontaleUsata = false;
    for (const ZonaPreparata& z : zone) orizzontaleUsata = orizzontaleUsata || z.orientamentiUsati[OrOrizzontale];
    if (!luogo.derivare && orizzontaleUsata) IrraggiamentoMancante(d, OrOrizzontale, rifiuti);
    return tuttePronte;
}

// ---- A and §6. The months' climate -------------------------------------------------------------

struct Clima {
    std::array<Mesi, NumeroOrientamenti> h{};  // daily irradiation of every orientation and month, MJ/m2
    Mesi thetaE{};                             // mean outside temperature, degrees C
    Mesi giorniStagione{};                     // heating days of the season (zone F: none fixed)
    bool zonaF = false;
};

Clima ClimaMensile(const DatiBilancio& d, const Luogo& luogo) {
    Clima c;
    for (size_t o = 0; o < NumeroOrientamenti; ++o)
        for (size_t m = 0; m < 12; ++m) c.h[o][m] = d.irraggiamento[o][m].value_or(0);
    if (luogo.derivare) {
        const double latitudine = *d.latitudineGradi + d.latitudineMinuti.value_or(0) / 60.0;
        const auto pareti = IrraggiamentoPareti(latitudine, c.h[OrOrizzontale]);
        for (size_t o = 0; o < OrOrizzontale; ++o) c.h[o] = pareti[o];
    }
    for (size_t m = 0; m < 12; ++m) c.thetaE[m] = *d.temperatura[m];
    const std::array<int, 12> stagione = metodo::GiorniRiscaldamento(luogo.zonaClimatica);
    std::copy(stagione.begin(), stagione.end(), c.giorniStagione.begin());
    c.zonaF = luogo.zonaF;
    return c;
}

// ---- D. Heating need -----------------------------------------------------------------------------

// Month m of zone z: the days of the season; in zone F, with no season, the whole month when
// the balance ratio says it heats: it loses heat and its gains fall short of (a + 1)/a times the
// losses (the formula leaves a small need in every month that loses heat, which would count
// summer months as heated). a: the zone's numerical parameter.
void MeseRiscaldamento(const ZonaPreparata& z, const Clima& c, double a, size_t m, RisultatoZona& r) {
    double giorni = c.giorniStagione[m];
    if (c.zonaF) {
        const Termini t = CalcolaTermini(z.inverno, z.thetaI, c.thetaE[m], z.apporti, GiorniMese[m], c.h, m);
        const double qht = t.Qht();
        giorni = qht > 0 && t.Qgn() / qht < (a + 1.0) / a ? GiorniMese[m] : 0;
    }
    if (giorni > 0) {
        const Termini t = CalcolaTermini(z.inverno, z.thetaI, c.thetaE[m], z.apporti, giorni, c.h, m);
        const Riscaldamento risc = FabbisognoRiscaldamento(t, a);
        r.qh[m] = risc.qh;
        r.ql[m] = t.Qht();
        r.qTr[m] = t.qTr;
        r.qVe[m] = t.qVe;
        r.qInt[m] = t.qInt;
        r.qSol[m] = t.qSol;
        r.glr[m] = risc.gamma;
        r.etaUti[m] = risc.eta;
    }
    r.giorni[m] = giorni;
}

// ---- E. Cooling need -----------------------------------------------------------------------------

// Month m of zone z, every month, whole: false when a whole MJ figure leaves the integers.
bool MeseRaffrescamento(const ZonaPreparata& z, const Clima& c, double a, size_t m, RisultatoZona& r) {
    const Termini t = CalcolaTermini(z.estate, z.thetaIEstate, c.thetaE[m], z.apporti, GiorniMese[m], c.h, m);
    const double qht = t.Qht(), qgn = t.Qgn();
    double gamma = 0, eta = 1, qc = 0;
    bool raffrescamento = true;
    if (qht > 0) {
        gamma = qgn / qht;
        eta = UtilizzazioneRaffrescamento(gamma, a);
        raffrescamento = gamma > a / (a + 1.0);
    }
    qc = std::max(0.0, qgn - eta * qht);
    r.eGiorni[m] = raffrescamento ? GiorniMese[m] : 0;
    r.eQt[m] = t.qTr;
    r.eQv[m] = t.qVe;
    r.eQi[m] = t.qInt;
    r.eQse[m] = t.qSol;
    const std::optional<qint64> eQh = InteroArrotondato(raffrescamento ? qc : 0.0), eQl = InteroArrotondato(qht),
                                eQg = InteroArrotondato(qgn);
    r.eQh[m] = eQh.value_or(0);
    r.eQl[m] = eQl.value_or(0);
    r.eQg[m] = eQg.value_or(0);
    r.eGlr[m] = qht > 0 ? gamma : 0;
    r.eEtaUti[m] = qht > 0 ? eta : 0;
    return eQh && eQl && eQg;
}

// ---- I. Design load ------------------------------------------------------------------------------

void CaricoProgetto(const ZonaPreparata& z, double tEsternaProgetto, RisultatoZona& r) {
    const double salto = z.thetaI - tEsternaProgetto;
    r.potenzaTrasmissione = z.progettoEsterno * salto + z.progettoAdiacente * z.thetaI - z.progettoAdiacenteT;
    r.potenzaVentilazione = CapacitaAria / SecondiOra * z.ricambiProgetto * salto;
}

// One zone's balance: its time constant (D), its twelve months of heating (D) and cooling (E),
// its design load (I). A result that is not a number is refused.
RisultatoZona BilancioZona(const ZonaPreparata& z, const Clima& c, double tEsternaProgetto, Rifiuti& rifiuti) {
    RisultatoZona r;
    r.idZona = z.m_z.id;
    r.nomeZona = z.m_z.nome;
    r.volumeLordo = *z.m_z.volumeLordo;
    r.temperatura = c.thetaE;
    r.capacita = z.capacita;
    r.coefficiente = z.inverno.hEsterno + z.inverno.hAdiacente + z.inverno.hVentilazione;
    r.costanteTempo = r.capacita / (SecondiOra * r.coefficiente);
    const double a = 1.0 + r.costanteTempo / Tau0;
    bool interiEsatti = true;
    for (size_t m = 0; m < 12; ++m) {
        MeseRiscaldamento(z, c, a, m, r);
        interiEsatti = MeseRaffrescamento(z, c, a, m, r) && interiEsatti;
    }
    CaricoProgetto(z, tEsternaProgetto, r);
    if (!interiEsatti || !Finiti(r))
        rifiuti.Aggiungi(QStringLiteral("Zona %1: i dati inseriti portano a risultati non rappresentabili.").arg(z.Nome()));
    return r;
}

// ---- The building (row 0): the zones' sums ---------------------------------------------------

// What the building sums as the zones are added, in their order, beside its own row.
struct SommeEdificio {
    double capacita = 0, coefficiente = 0;
    Mesi eQh{}, eQl{}, eQg{};  // the zones' whole MJ summed as doubles (exact below 2^53), checked at the end
};

void AggiungiAllEdificio(const RisultatoZona& r, const Clima& c, RisultatoZona& edificio, SommeEdificio& s) {
    for (size_t m = 0; m < 12; ++m) {
        edificio.qh[m] += r.qh[m];
        edificio.ql[m] += r.ql[m];
        edificio.qTr[m] += r.qTr[m];
        edificio.qVe[m] += r.qVe[m];
        edificio.qInt[m] += r.qInt[m];
        edificio.qSol[m] += r.qSol[m];
        s.eQh[m] += static_cast<double>(r.eQh[m]);
        s.eQl[m] += static_cast<double>(r.eQl[m]);
        s.eQg[m] += static_cast<double>(r.eQg[m]);
        edificio.eQt[m] += r.eQt[m];
        edificio.eQv[m] += r.eQv[m];
        edificio.eQi[m] += r.eQi[m];
        edificio.eQse[m] += r.eQse[m];
        if (r.giorni[m] > 0) edificio.giorni[m] = c.zonaF ? GiorniMese[m] : r.giorni[m];
        if (r.eGiorni[m] > 0) edificio.eGiorni[m] = GiorniMese[m];
    }
    edificio.volumeLordo += r.volumeLordo;
    edificio.potenzaTrasmissione += r.potenzaTrasmissione;
    edificio.potenzaVentilazione += r.potenzaVentilazione;
    s.capacita += r.capacita;
    s.coefficiente += r.coefficiente;
}

// The building's whole MJ, heating days and time constant once every zone is added.
void ChiudiEdificio(const SommeEdificio& s, const Clima& c, RisultatiBilancio& out, Rifiuti& rifiuti) {
    RisultatoZona& edificio = out.edificio;
    for (size_t m = 0; m < 12; ++m) {
        const std::optional<qint64> eQh = InteroArrotondato(s.eQh[m]), eQl = InteroArrotondato(s.eQl[m]),
                                    eQg = InteroArrotondato(s.eQg[m]);
        if (!eQh || !eQl || !eQg)
            rifiuti.Aggiungi(QStringLiteral("Edificio: i dati inseriti portano a risultati non rappresentabili."));
        edificio.eQh[m] = eQh.value_or(0);
        edificio.eQl[m] = eQl.value_or(0);
        edificio.eQg[m] = eQg.value_or(0);
    }
    if (!c.zonaF) edificio.giorni = c.giorniStagione;
    edificio.capacita = s.capacita;
    edificio.coefficiente = s.coefficiente;
    out.costanteTempoEdificio = s.coefficiente > 0 ? s.capacita / (SecondiOra * s.coefficiente) : 0;
    edificio.costanteTempo = out.costanteTempoEdificio;
    if (!Finiti(edificio) || !std::isfinite(out.costanteTempoEdificio))
        rifiuti.Aggiungi(QStringLiteral("Edificio: i dati inseriti portano a risultati non rappresentabili."));
}

// The balance of the inputs d: every check first (each refusal named), then, with none, the
// months of every zone and the building's sums.
RisultatiBilancio Calcola(const DatiBilancio& d) {
    RisultatiBilancio out;
    Rifiuti rifiuti;
    const Luogo luogo = ControllaLuogo(d, rifiuti);
    std::vector<ZonaPreparata> zone;
    const bool tuttePronte = PreparaZone(d, luogo, rifiuti, zone);
    out.rifiuti = rifiuti.lista;
    out.oggettiRifiuti = std::move(rifiuti.oggetti);
    if (!out.rifiuti.isEmpty() || !tuttePronte) return out;

    const Clima clima = ClimaMensile(d, luogo);
    SommeEdificio somme;
    out.edificio.idZona = 0;
    out.edificio.temperatura = clima.thetaE;
    out.zone.reserve(zone.size());
    for (const ZonaPreparata& z : zone) {
        RisultatoZona r = BilancioZona(z, clima, *d.tempEsternaProgetto, rifiuti);
        AggiungiAllEdificio(r, clima, out.edificio, somme);
        out.zone.push_back(std::move(r));
    }
    ChiudiEdificio(somme, clima, out, rifiuti);
    // Nothing is written of a result that is not a number.
    out.rifiuti = rifiuti.lista;
    if (!out.rifiuti.isEmpty()) {
        out.zone.clear();
        out.edificio = RisultatoZona{};
    }
    return out;
}

} // namespace

RisultatiBilancio CalcolaBilancio(const DatiBilancio& dati) { return Calcola(dati); }

void PreparaElementi(DatiBilancio& d) {
    // The checks' messages are of no use here: an element refused is checked, and named, where
    // a room's row uses it.
    const Codice nessuno{QLatin1Char('M'), 0, nullptr};
    for (auto& [chiave, s] : d.strutture) {
        Rifiuti scartati;
        s.pronto = ControllaStruttura(s, nessuno, scartati) ? PreparaStruttura(s) : ElementoPronto{};
    }
    for (auto& [fin, f] : d.finestre) {
        Rifiuti scartati;
        f.pronto = ControllaFinestra(f, nessuno, scartati) ? PreparaFinestra(f) : ElementoPronto{};
    }
}

void SommaLocale(const DatiBilancio& d, Zona& z, const Locale& l, std::span<const RigaElemento> righe) {
    // The room's refusals put aside in the zone's list; its sums added to the zone's.
    Rifiuti differiti;
    differiti.differiti = &z.rifiutiLocali;
    ZonaPreparata zona(d, z, differiti);
    zona.SommaLocale(l, righe);
    z.somme = zona;
    ++z.numeroLocali;
}

} // namespace bv::calc::bilancio
