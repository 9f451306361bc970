// The preparation of the heat balance: the elements as the balance takes them (a structure's
// and a window type's values, their boundary, shading and orientation), and each zone's sums of
// its rooms and element rows (the areas, with what is embedded in them, and the coefficients H
// of winter, summer and the design load).
#include "calc/bilancio/BilancioInterno.h"

#include "calc/LocaliNonRiscaldati.h"
#include "metodo/ColoreStruttura.h"

#include <QLatin1Char>
#include <QLatin1String>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bv::calc::bilancio::interno {

namespace {

bool VersoAmbiente(Confine c) { return c == Confine::NonRiscaldato || c == Confine::Adiacente; }

// A seasonal shading factor: a value in (0, 1], else 1.
double Ombreggiamento(const Ombra* o, bool estate, int orientamento) {
    if (!o || orientamento < 0) return 1.0;
    const std::optional<double>& v = (estate ? o->estate : o->inverno)[static_cast<size_t>(orientamento)];
    return v && *v > 0 && *v <= 1 ? *v : 1.0;
}

// The colour of an admitted structure (metodo::ColoreStruttura); none is code 0, the mid tone.
metodo::ColoreStruttura ColoreDi(std::optional<double> colore) { return metodo::ColoreStruttura(colore ? static_cast<int>(*colore) : 0); }

double FattoreCielo(char classe) {
    if (classe == 'S') return metodo::FattoreCieloCopertura;
    if (classe == 'P') return metodo::FattoreCieloPavimento;
    return metodo::FattoreCieloVerticale;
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

} // namespace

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

} // namespace bv::calc::bilancio::interno

namespace bv::calc::bilancio {

int LeggiOrientamento(const QString& codice) {
    static const char* const kCodici[NumeroOrientamenti] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO", "OR"};
    for (int i = 0; i < NumeroOrientamenti; ++i)
        if (codice.compare(QLatin1String(kCodici[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void PreparaElementi(DatiBilancio& d) {
    // The checks' messages are of no use here: an element refused is checked, and named, where
    // a room's row uses it.
    const interno::Codice nessuno{QLatin1Char('M'), 0, nullptr};
    for (auto& [chiave, s] : d.strutture) {
        interno::Rifiuti scartati;
        s.pronto = interno::ControllaStruttura(s, nessuno, scartati) ? interno::PreparaStruttura(s) : ElementoPronto{};
    }
    for (auto& [fin, f] : d.finestre) {
        interno::Rifiuti scartati;
        f.pronto = interno::ControllaFinestra(f, nessuno, scartati) ? interno::PreparaFinestra(f) : ElementoPronto{};
    }
}

void SommaLocale(const DatiBilancio& d, Zona& z, const Locale& l, std::span<const RigaElemento> righe) {
    // The room's refusals put aside in the zone's list; its sums added to the zone's.
    interno::Rifiuti differiti;
    differiti.differiti = &z.rifiutiLocali;
    interno::ZonaPreparata zona(d, z, differiti);
    zona.SommaLocale(l, righe);
    z.somme = zona;
    ++z.numeroLocali;
}

} // namespace bv::calc::bilancio
