// The refusals of the heat balance: every check of the inputs that refuses a job with a
// message naming the item (the place and its climate, the structures, the window types, a
// zone's own values, the spaces beyond its elements).
#include "calc/bilancio/BilancioInterno.h"

#include "calc/ColonneZona.h"
#include "calc/LocaliNonRiscaldati.h"
#include "metodo/ColoreStruttura.h"

#include <QByteArray>
#include <QLatin1String>

#include <cmath>

namespace bv::calc::bilancio::interno {

namespace {

const char* const kNomiMesi[12] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                   "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
const char* const kNomiIrraggiamento[NumeroOrientamenti] = {"H_360", "H_045", "H_090", "H_135", "H_180",
                                                            "H_225", "H_270", "H_315", "H_000"};

// A typed value within its bounds; else its refusal.
bool Ammesso(Rifiuti& rifiuti, const QString& oggetto, const char* grandezza, double v, double minimo, double massimo,
             const OggettoRifiuto& di = {}) {
    return Entro(v, minimo, massimo) || Impossibile(rifiuti, oggetto, grandezza, v, di);
}
bool Ammesso(Rifiuti& rifiuti, const QString& oggetto, const char* grandezza, const std::optional<double>& v, double minimo,
             double massimo, const OggettoRifiuto& di = {}) {
    return !v || Ammesso(rifiuti, oggetto, grandezza, *v, minimo, massimo, di);
}

} // namespace

// The refusal of a typed value no element, room or climate can have.
bool Impossibile(Rifiuti& rifiuti, const QString& oggetto, const char* grandezza, double v, const OggettoRifiuto& di) {
    rifiuti.Aggiungi(TestoImpossibile(oggetto, grandezza, v), di);
    return false;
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

// ---- A. Period and climate: the place's checks ------------------------------------------------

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

} // namespace bv::calc::bilancio::interno

namespace bv::calc::bilancio {

QString RifiutoOrientamento(QChar classe, const QString& confine, bool orientato, const QString& codice, const QString& locale) {
    if (orientato || classe == QLatin1Char('P') || interno::LeggiConfine(confine.trimmed().toUpper()) != interno::Confine::Esterno)
        return {};
    return QStringLiteral("Orientamento mancante: elemento %1 del locale %2.").arg(codice, locale);
}

} // namespace bv::calc::bilancio
