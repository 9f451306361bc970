#pragma once
// The heat balance's own pieces, shared by its three sources: the refusals of the inputs
// (ControlloBilancio.cpp), the preparation of the zones' elements, areas and coefficients
// (PreparazioneBilancio.cpp) and the monthly balance (CalcoloBilancio.cpp). Not for use
// outside the balance.

#include "calc/bilancio/Bilancio.h"

#include "calc/DatoAmmesso.h"
#include "calc/OggettoRifiuto.h"
#include "metodo/Costanti.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace bv::calc::bilancio::interno {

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
bool Impossibile(Rifiuti& rifiuti, const QString& oggetto, const char* grandezza, double v, const OggettoRifiuto& di = {});

// As Ammesso (ControlloBilancio.cpp), the item's name (a callable) made only for a refusal: the loops over every room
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
Confine LeggiConfine(const QString& t);

// A typed number that must be above 0 is missing when Null or not above 0; a value that is not
// finite is not missing but impossible (its bounds refuse it).
inline bool Mancante(const std::optional<double>& v) { return !v || (std::isfinite(*v) && !(*v > 0)); }

// The element a refusal is about.
OggettoRifiuto ElementoRifiutato(OggettoRifiuto::Tipo tipo, const Codice& codice);

// A structure's own values (its transmittances, outside surface resistance and colour), each
// one refused named; true when all are admitted.
bool ControllaStruttura(const Struttura& s, const Codice& codice, Rifiuti& rifiuti);

// A window type's own values, each one refused named: its transmittance, its night shutters
// (hours a day closed, a day having 24, and their resistance) and, toward the outside air, its
// solar factor (a share of the sun at normal incidence, 0 to 1) and its frame's areas. True
// when all are admitted.
bool ControllaFinestra(const TipoFinestra& f, const Codice& codice, Rifiuti& rifiuti);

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

// The place as the balance takes it.
struct Luogo {
    QChar zonaClimatica;     // the first letter, upper case
    bool zonaF = false;      // no fixed season: each month's balance decides
    bool derivare = false;   // no vertical row typed: the walls' irradiation from the horizontal
};

// A refusal for each month the irradiation row lacks.
void IrraggiamentoMancante(const DatiBilancio& d, int riga, Rifiuti& rifiuti);

// The job's zones, its climatic zone, the monthly climate (the eight walls typed, or all
// derived from the horizontal at the place's latitude), degree days and design temperature.
Luogo ControllaLuogo(const DatiBilancio& d, Rifiuti& rifiuti);

// The rooms naming no zone, then each zone with the sums of its rooms and element rows (its
// own checks, then its rooms' refusals), and the horizontal's months when an element faces the
// sky under typed walls. False when a zone cannot be computed.
bool PreparaZone(const DatiBilancio& d, const Luogo& luogo, Rifiuti& rifiuti, std::vector<ZonaPreparata>& zone);

} // namespace bv::calc::bilancio::interno
