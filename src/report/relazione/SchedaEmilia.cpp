/*
 * Fills a DatiSchedaEmRom for one zone (0 the whole building) from three sources: the session's
 * work database, its computed results and the zone's verification record. It then turns that
 * record into the ordered heading, value, text and section-end lines of the Emilia-Romagna sheet
 * and writes them into the session's RTF report. DatiSchedaEmRomLavoro does all the reading, while
 * RigheSchedaEmRom only formats the record it is given. RtfSchede_EmRom chains the two and maps
 * each kind of line to a report template. The file-local helpers run small queries that splice
 * table and column names into the SQL text but bind the zone id as a parameter.
 */
#include "report/relazione/SchedaEmilia.h"

#include "metodo/CodiceImpianto.h"
#include "platform/num/Figure.h"
#include "platform/num/Formato.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"
#include "report/relazione/DatiRelTec.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"
#include "risultati/Combustibili.h"
#include "risultati/EnergiaZona.h"
#include "risultati/EnergieAcsLavoro.h"
#include "shell/clsBvMain.h"
#include "verify/ClassiZona.h"
#include "verify/DatiVerifica.h"
#include "verify/RegoleEmilia.h"
#include "verify/RigheRegionali.h"


#include <cmath>

namespace bv {

namespace {

// Zone ids are bound as 64-bit integers whatever the width of long is on the platform.
QVariant IdSchedaEmRom(long id) { return QVariant::fromValue<qlonglong>(id); }

// A value db::NumeroNoto cannot read, or one that is NaN or infinite, becomes not known, so the
// sheet prints "n.d." for it rather than a meaningless figure.
std::optional<double> NumeroScheda(const QVariant& v) {
    const std::optional<double> x = db::NumeroNoto(v);
    if (!x || !std::isfinite(*x)) return std::nullopt;
    return x;
}

// The names of a role's professionals, one a line: title, surname and name, trimmed.
QStringList NomiRuoloScheda(db::Database& lavoro, const QString& ruolo) {
    QStringList nomi;
    // The result is read column by column: c[0], c[1] and c[2] are the three selected columns,
    // c[0].size() is the row count, and rows come in rowid order.
    const QList<QVariantList> c = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Titolo, Cognome, Nome FROM RT_Profess WHERE TipoProf=? ORDER BY rowid"), {ruolo}),
        lavoro);
    // With fewer than three columns there is nothing usable, and the role gets no names, which the
    // sheet prints as a single "-".
    if (c.size() < 3) return nomi;
    // Trimming means a professional without a title starts with the surname rather than a space.
    for (qsizetype r = 0; r < c[0].size(); ++r)
        nomi << (db::TestoCampo(c[0][r]) + QLatin1Char(' ') + db::TestoCampo(c[1][r]) + QLatin1Char(' ') + db::TestoCampo(c[2][r]))
                    .trimmed();
    return nomi;
}

// Reads one column of the first RT_Generale row. The column name is double-quoted because several
// of them contain hyphens, as "E1-5_Sistemi_distribuzione".
QString TestoGeneraleScheda(db::Database& lavoro, const char* campo) {
    return db::TestoCampo(db::LeggiValore(
        lavoro, db::Istruzione(QStringLiteral("SELECT \"%1\" FROM RT_Generale ORDER BY rowid LIMIT 1").arg(QString::fromLatin1(campo)))));
}

// The table and column are pasted in unquoted, so they must be plain identifiers; only the zone id
// goes through a bound parameter.
QVariant CampoZonaScheda(db::Database& lavoro, const char* tabella, const char* campo, long idZona) {
    return db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT %1 FROM %2 WHERE ID_ZONA=?")
                                                      .arg(QString::fromLatin1(campo), QString::fromLatin1(tabella)),
                                                  {IdSchedaEmRom(idZona)}));
}

} // namespace

DatiSchedaEmRom DatiSchedaEmRomLavoro(SessioneRelazione& s, long idZona) {
    // Without an open work database the record comes back with only idZona set and every other
    // field at its default, which the lines print as blank or "n.d.".
    DatiSchedaEmRom d;
    d.idZona = idZona;
    db::Database* lavoroP = s.Lavoro();
    if (!lavoroP) return d;
    db::Database& lavoro = *lavoroP;
    const DatiRelTec& r = s.Dati;
    // Job-level fields are taken as text as they stand, with no check, so an empty value prints
    // empty.
    const auto job = [&](const char* campo) { return db::TestoCampo(s.JobData(QString::fromLatin1(campo))); };
    d.comune = job("Comune");
    d.provincia = job("Provincia");
    d.indirizzo = job("Indirizzo");
    d.committente = job("Committente");
    d.zonaClimatica = job("ZONA_CLIMATICA");
    d.gradiGiorno = job("GRADI_GIORNO");
    d.costruttore = job("NL_Costruttore");
    // A Storico flag that is missing or unreadable counts as 0 (not historic), which picks
    // hot-water limit A further down.
    const bool storico = db::NumeroNoto(s.JobData(QStringLiteral("Storico"))).value_or(0) != 0;

    std::optional<risultati::LavoroCalcolato> letto;
    const risultati::LavoroCalcolato& calcolato = s.Risultati(letto);
    // A field of a plant row of the computed job, Null without the row.
    const auto campoRiga = [&](long riga, const char* campo) {
        // Row -1 is the building's separate hot-water generator; any other row is the plant row of
        // that zone id.
        const risultati::RigaRendimenti* impianto = calcolato.Rendimenti(riga);
        return impianto ? impianto->Valore(QString::fromLatin1(campo)) : QVariant();
    };
    const auto rend = [&](const char* campo) { return campoRiga(idZona, campo); };
    d.catasto = db::TestoCampo(rend("NL_RT_Catasto"));
    d.origine = db::TestoCampo(rend("NL_CR_Origine"));
    d.tipologia = db::TestoCampo(rend("NL_CR_TipoEd"));
    // For the building, geometry comes from the report data and a value of 0 or less becomes not
    // known. For a zone it comes from the Zone row and only a non-finite value is dropped. So a
    // zone volume of 0 stays 0 and later gives S/V 0 rather than "n.d.".
    if (idZona == 0) {
        d.destinazione = r.CATEG_DPR412;
        const auto positivo = [](double v) { return v > 0 ? std::optional<double>(v) : std::nullopt; };
        d.volume = positivo(r.VOLUME_LORDO);
        d.superficieUtile = positivo(r.SUPERF_PIANTA_NETTA);
        d.superficieDisperdente = positivo(r.SUPERF_EST_LORDA);
    } else {
        const auto zona = [&](const char* campo) { return CampoZonaScheda(lavoro, "Zone", campo, idZona); };
        d.descrizioneZona = db::TestoCampo(zona("DESCRIZIONE"));
        d.destinazione = db::TestoCampo(zona("CATEG_DPR412"));
        d.volume = NumeroScheda(zona("VOLUME_LORDO"));
        d.superficieUtile = NumeroScheda(zona("SUPERF_PIANTA_NETTA"));
        d.superficieDisperdente = NumeroScheda(zona("SUP_EST_LORDA_PR"));
    }
    d.certificatori = NomiRuoloScheda(lavoro, QStringLiteral("NL_CERT"));
    d.metodologia = r.Metodologia_Uni;

    DatiVerifica v;
    // A configuration database that is not open is passed as null rather than as a closed handle.
    db::Database* config = s.App.Config.Aperto() ? &s.App.Config : nullptr;
    // st.trovato says whether the zone's verification record was found; when it was not, every
    // value read from v through noto below is not known.
    const StatoEmilia st = EmRom_CaricaVerificheLavoro(idZona, lavoro, config, CalcoloOnda(), v, s.ArchivioComponenti, calcolato);
    // Takes any optional numeric field of the verification record, casts it to double, and keeps
    // it only when the record was found and the value is present and finite.
    const auto noto = [&](const auto& valore) -> std::optional<double> {
        if (!st.trovato || !valore || !std::isfinite(static_cast<double>(*valore))) return std::nullopt;
        return static_cast<double>(*valore);
    };
    // The indices and the class as the certificate prints them: heating and hot water.
    const EnergiaZona energia = CaricaEnergiaZona(calcolato, idZona);
    d.perVolume = energia.perVolume;
    d.riferimento = energia.riferimento;
    d.epRiscaldamento = energia.EPi;
    d.epAcs = energia.EPacs;
    d.ep = energia.EP;
    // The class comes from the same EnergiaZona as the printed indices, so the class and the
    // indices are reckoned from one source.
    d.classe = ClasseEmiliaZona(energia);
    {
        // The limit the page's rows judge the index by (S/V capped at 0.7 with check 1 or 3).
        d.epLimite = noto(EmRom_LimiteEP(v));
    }
    // The hot-water limit counts as required only when verification "125" is enabled in a record
    // that was found; otherwise the sheet prints "NR" in its place.
    d.limiteAcsRichiesto = st.trovato && v.VerificaAbilitata(QStringLiteral("125"));
    // Historic jobs use limit B and all others limit A.
    d.epAcsLimite = storico ? noto(v.EPacsLimB) : noto(v.EPacsLimA);
    d.qhUtile = energia.Qhnd; // missing while a month lacks it
    if (st.trovato) {
        // The hot-water need, the summer figures and the renewables are filled only when the
        // verification record was found; otherwise they stay not known.
        d.qhAcs = SommaQhIdealNota(idZona, calcolato);
        // The summer need (MJ) of the days computed, and the summer index per m2 of floor area
        // also when the rule's index is per m3.
        d.qhEstivo = energia.Qe;
        d.epeEstivo = energia.EPeM2;
        // Renewable energy (MJ): the hot water the heating generator covers from renewables
        // and the zone's share of its generator's renewable energy.
        const auto quota = QuotaRinnovabileAcs(idZona, calcolato);
        // Both parts must be known: 1200 MJ from the record plus a 300 MJ share gives 1500 MJ, and
        // either part missing leaves the field not known.
        if (const auto rinn = noto(v.QhSanRinn); rinn && quota) d.rinnovabiliAcs = *rinn + *quota;
    }
    d.uPareti = noto(v.UmPareti);
    d.umPareti = noto(v.UmPareti2);
    d.uCoperture = noto(v.UmCoperture);
    d.umCoperture = noto(v.UmCoperture2);
    d.uBasamento = noto(v.UmPavimenti);
    d.umBasamento = noto(v.UmPavimenti2);
    d.uFinestre = d.umFinestre = noto(v.UmTrasparenti);
    d.bacs = TestoGeneraleScheda(lavoro, "NL_Bacs");

    d.generatore = v.GEN_SCELTO;
    db::Database* libreria = s.App.conLib.Aperto() ? &s.App.conLib : nullptr;
    // A generator whose fuel the job does not hold: "n.d.", as every value not known.
    const auto combustibile = [&](std::optional<int> codice) {
        // A description needs both a fuel code and an open library database; without them the name
        // is empty and prints as "n.d.".
        const QString nome = codice && libreria ? DescrComb(*codice, *libreria) : QString();
        return nome.isEmpty() ? NonDisponibile() : nome;
    };
    d.combustibile = combustibile(TipoCombZona(v.GEN_SCELTO, idZona, calcolato));
    // Power comes from the zone's plant row, while the efficiency read depends on the generator
    // code, matching the three ways RigheSchedaEmRom prints it.
    d.potenza = NumeroScheda(rend("PN"));
    // Codes 1 and 5 read the full-load efficiency of the plant row. Code 3 reads the zone's
    // heat-pump COP: cope when PompaCalore is 1, copt otherwise. Any other code, or a zone with no
    // heat-pump entry, leaves the efficiency not known.
    if (v.GEN_SCELTO == 1 || v.GEN_SCELTO == 5) d.rendimento = NumeroScheda(rend("ETAu_100_CAL"));
    else if (v.GEN_SCELTO == 3) {
        const auto pompa = calcolato.pompeCalore.find(idZona);
        if (pompa != calcolato.pompeCalore.end())
            d.rendimento = NumeroScheda(db::ValoreCampo(v.PompaCalore == 1 ? pompa->second.cope : pompa->second.copt));
    }
    d.distribuzione = TestoGeneraleScheda(lavoro, "E1-5_Sistemi_distribuzione");
    d.regolazione = TestoGeneraleScheda(lavoro, "E1-3_Sistemi_termoregolazione");
    d.emissione = TestoGeneraleScheda(lavoro, "E6_Terminali_erogaz_tipo");

    d.generazioneAcs = TestoGeneraleScheda(lavoro, "E1-8_Sistemi_produzione_ACS");
    using Codice = metodo::CodiceImpianto;
    const std::optional<Codice> codice = v.CodiceImpianto;
    // An absent plant code compares unequal to every enumerator, so it keeps the default Nessuna,
    // as does any code not listed here.
    if (codice == Codice::RcPiuAc || codice == Codice::RaPiuAa) {
        d.acs = AcsSchedaEmRom::Stesso;
    } else if (codice == Codice::RcMenoAc) {
        d.acs = AcsSchedaEmRom::Separato;
        d.combustibileAcs = combustibile(calcolato.CombustibileAcs(idZona));
        // Separato reads power and efficiency from plant row -1, and its fuel from the results'
        // hot-water fuel for the zone.
        d.potenzaAcs = NumeroScheda(campoRiga(-1, "PN"));
        d.rendimentoAcs = NumeroScheda(campoRiga(-1, "ETAu_100_CAL"));
    } else if (codice == Codice::RaMenoAa || codice == Codice::RcMenoAa) {
        d.acs = AcsSchedaEmRom::Proprio;
        // Proprio takes only the fuel, from the zone's own plant row; its power and efficiency
        // lines print "-".
        d.combustibileAcs = combustibile(db::InteroNoto(rend("TipoComb")));
    }

    d.tipoIntervento = r.TipoDL192Reg();
    d.titoloNumero = TestoGeneraleScheda(lavoro, "A5_Conc_edilizia_num");
    d.titoloData = TestoGeneraleScheda(lavoro, "A5_Conc_edilizia_data");
    d.progettistiArchitettonici = NomiRuoloScheda(lavoro, QStringLiteral("RT_PrgIso"));
    d.progettistiImpianti = NomiRuoloScheda(lavoro, QStringLiteral("RT_PrgImp"));
    d.direttoriArchitettonici = NomiRuoloScheda(lavoro, QStringLiteral("RT_DirIso"));
    d.direttoriImpianti = NomiRuoloScheda(lavoro, QStringLiteral("RT_DirImp"));
    // The recommendations and the floor area their CO2 saving is reckoned on are read for the same
    // zone id.
    d.raccomandazioni = RaccomandazioniZonaEmRomElenco(lavoro, idZona);
    d.superficieRaccomandazioni = SuperficieRaccomandazioneEmRom(lavoro, idZona);
    return d;
}

// Produces the lines in the fixed order of the regional sheet. Each section opens with a Titolo
// line and closes with one FineSezione line, and the improvements section appears only when there
// are recommendations. The result depends only on d.
QList<RigaSchedaEmRom> RigheSchedaEmRom(const DatiSchedaEmRom& d) {
    using G = GenereRigaSchedaEmRom;
    QList<RigaSchedaEmRom> l;
    const auto titolo = [&](const QString& t) { l.append({G::Titolo, t, QString(), QString()}); };
    const auto testo = [&](const QString& t, const QString& v) { l.append({G::Testo, t, v, QString()}); };
    const auto valore = [&](const QString& t, const QString& v, const QString& u) { l.append({G::Valore, t, v, u}); };
    const auto fine = [&] { l.append({G::FineSezione, QString(), QString(), QString()}); };
    // An empty role prints a single "-" line; otherwise each name gets its own line under the same
    // label.
    const auto nomi = [&](const QString& t, const QStringList& n) {
        if (n.isEmpty()) testo(t, QStringLiteral("-"));
        for (const QString& x : n) testo(t, x);
    };
    // Every index line uses kWh/m³ when the indices are per volume and kWh/m² otherwise; the
    // summer index and the recommendations keep their own per-m² units.
    const QString u = d.perVolume ? QStringLiteral("m³") : QStringLiteral("m²");
    const QString kWhU = QStringLiteral("kWh/") + u;

    // Only a zone gets a heading with its description, placed before the identification section.
    if (d.idZona != 0) titolo(QStringLiteral("ZONA: ") + d.descrizioneZona);
    titolo(QStringLiteral("Dati identificativi dell'immobile o dell'unità immobiliare"));
    testo(QStringLiteral("Comune"), d.comune);
    testo(QStringLiteral("Provincia"), d.provincia);
    testo(QStringLiteral("Indirizzo"), d.indirizzo);
    testo(QStringLiteral("Proprietario (committente)"), d.committente);
    valore(QStringLiteral("Destinazione d’uso"), d.destinazione, QString());
    testo(QStringLiteral("Dati catastali"), d.catasto);
    testo(QStringLiteral("Attestato riferito a"),
          d.idZona == 0 ? QStringLiteral("Intero edificio") : QStringLiteral("Singola unità immobiliare"));
    fine();

    titolo(QStringLiteral("Dati generali"));
    valore(QStringLiteral("Zona climatica"), d.zonaClimatica, QString());
    valore(QStringLiteral("Gradi giorno"), d.gradiGiorno, QString());
    valore(QStringLiteral("Volume lordo riscaldato (V)"), FormattaNd(d.volume, 2, false), QStringLiteral("m³"));
    valore(QStringLiteral("Superficie utile energetica"), FormattaNd(d.superficieUtile, 2, false), QStringLiteral("m²"));
    valore(QStringLiteral("Superficie disperdente totale (S)"), FormattaNd(d.superficieDisperdente, 2, false), QStringLiteral("m²"));
    // S/V is 0 for a volume that is not above 0 (as the sheet has it); not known without S or V.
    std::optional<double> sv;
    // V 500 m³ with S 350 m² gives 0.70; V 0 gives 0 whatever S is; a known V with an unknown S
    // prints "n.d.".
    if (d.volume && *d.volume <= 0) sv = 0.0;
    else if (d.volume && d.superficieDisperdente) sv = *d.superficieDisperdente / *d.volume;
    valore(QStringLiteral("Rapporto S/V"), FormattaNd(sv, 2, false), QStringLiteral("m-¹"));
    fine();

    titolo(QStringLiteral("Dati di base e determinazione della classe energetica"));
    nomi(QStringLiteral("Tecnici qualificati"), d.certificatori);
    testo(QStringLiteral("Metodologia di calcolo adottata"), d.metodologia);
    testo(QStringLiteral("Origine dei dati di base utilizzati per il calcolo dell'indice EP"), d.origine);
    // The program that wrote the sheet; it declares no validation of its own.
    testo(QStringLiteral("Software utilizzato"), QStringLiteral("Bv410"));
    testo(QStringLiteral("Data di validazione del software"), QStringLiteral("Non dichiarata"));
    testo(QStringLiteral("Numero di validazione del software"), QStringLiteral("Non dichiarato"));
    fine();

    titolo(QStringLiteral("Indici specifici di prestazione energetica (energia primaria)"));
    valore(QStringLiteral("Indice di prestazione energetica per la climatizzazione invernale (EPinv)"),
           FormattaNd(d.epRiscaldamento, 2, false), kWhU);
    valore(QStringLiteral("Indice di prestazione energetica per ACS (EPacs)"), FormattaNd(d.epAcs, 2, false), kWhU);
    valore(QStringLiteral("Prestazione energetica totale EPinv+ EPacs (se generatore combinato)"), FormattaNd(d.ep, 2, false), kWhU);
    valore(QStringLiteral("Limite prestazione energetica per la climatizzazione invernale (EPinv-lim)"), FormattaNd(d.epLimite, 2, false),
           kWhU);
    // When the limit is not required, the value is "NR" with no unit, even if a limit was read.
    valore(QStringLiteral("Limite prestazione energetica per ACS (EPacs-lim)"),
           d.limiteAcsRichiesto ? FormattaNd(d.epAcsLimite, 2, false) : QStringLiteral("NR"), d.limiteAcsRichiesto ? kWhU : QString());
    // A class is never given from an index that is not known; a class has no unit.
    valore(QStringLiteral("Classe energetica"), d.classe.Testo(), QString());
    fine();

    titolo(QStringLiteral("Caratteristiche energetiche"));
    // Energies are held in MJ and converted to kWh only here, for printing.
    valore(QStringLiteral("Fabbisogno di energia termica utile per la climatizzazione invernale"), FormattaFigura(Figura::Energia, KWhDaMJ(d.qhUtile)),
           QStringLiteral("kWh/anno"));
    valore(QStringLiteral("Fabbisogno di energia termica utile per la climatizzazione estiva"), FormattaFigura(Figura::Energia, KWhDaMJ(d.qhEstivo)),
           QStringLiteral("kWh/anno"));
    valore(QStringLiteral("Indice di prestazione energetica dell'involucro edilizio in regime estivo"), FormattaNd(d.epeEstivo, 2, false),
           QStringLiteral("kWh/m²"));
    valore(QStringLiteral("Quantità di energia prodotta da fonti energetiche rinnovabili"), FormattaFigura(Figura::Energia, KWhDaMJ(d.rinnovabiliAcs)),
           QStringLiteral("kWh/anno"));
    valore(QStringLiteral("Fabbisogno di energia termica utile per la produzione di ACS"), FormattaFigura(Figura::Energia, KWhDaMJ(d.qhAcs)),
           QStringLiteral("kWh/anno"));
    fine();

    titolo(QStringLiteral("Caratteristiche specifiche del sistema Edificio/Impianti"));
    testo(QStringLiteral("Tipologia edilizia"), d.tipologia);
    const QString wm2k = QStringLiteral("W/m²K");
    valore(QStringLiteral("Chiusure verticali opache - Trasmittanza U"), FormattaNd(d.uPareti, 2, false), wm2k);
    valore(QStringLiteral("Chiusure verticali opache - Trasmittanza media"), FormattaNd(d.umPareti, 2, false), wm2k);
    valore(QStringLiteral("Chiusure di copertura opache - Trasmittanza U"), FormattaNd(d.uCoperture, 2, false), wm2k);
    valore(QStringLiteral("Chiusure di copertura opache - Trasmittanza media"), FormattaNd(d.umCoperture, 2, false), wm2k);
    valore(QStringLiteral("Chiusure di basamento opache - Trasmittanza U"), FormattaNd(d.uBasamento, 2, false), wm2k);
    valore(QStringLiteral("Chiusure di basamento opache - Trasmittanza media"), FormattaNd(d.umBasamento, 2, false), wm2k);
    valore(QStringLiteral("Chiusure trasparenti - Trasmittanza U"), FormattaNd(d.uFinestre, 2, false), wm2k);
    valore(QStringLiteral("Chiusure di trasparenti - Trasmittanza media"), FormattaNd(d.umFinestre, 2, false), wm2k);
    testo(QStringLiteral("Sistema di controllo e regolazione (BACS)"), d.bacs);
    fine();

    titolo(QStringLiteral("Caratteristiche del sistema Edificio/Impianti invernale"));
    // Indexed by generator code minus one, so code 3 prints "Pompa di calore". A code outside
    // 1..5, including the default 0, prints an empty text.
    static const char* const generatori[] = {"Caldaia tradizionale", "Generatore aria calda", "Pompa di calore", "Tabellato",
                                             "Caldaia a condensazione"};
    testo(QStringLiteral("Sistema di generazione"),
          d.generatore >= 1 && d.generatore <= 5 ? QString::fromUtf8(generatori[d.generatore - 1]) : QString());
    // Shared with the hot-water section, which repeats these lines when hot water comes from the
    // heating generator.
    const auto righeGeneratore = [&] {
        testo(QStringLiteral("Alimentato con"), d.combustibile);
        valore(QStringLiteral("Potenza"), FormattaNd(d.potenza, 2, false), QStringLiteral("kW"));
        // Boilers (1, 5) print an efficiency in percent, the heat pump (3) a COP with two decimals
        // and "-" as unit, and every other code "-".
        if (d.generatore == 1 || d.generatore == 5)
            valore(QStringLiteral("Rendimento o COP"), FormattaFigura(Figura::Rendimento, d.rendimento), QStringLiteral("%"));
        else if (d.generatore == 3)
            valore(QStringLiteral("Rendimento o COP"), FormattaNd(d.rendimento, 2, false), QStringLiteral("-"));
        else
            valore(QStringLiteral("Rendimento o COP"), QStringLiteral("-"), QStringLiteral("%"));
    };
    righeGeneratore();
    testo(QStringLiteral("Sistema di distribuzione"), d.distribuzione);
    testo(QStringLiteral("Sistema di regolazione"), d.regolazione);
    testo(QStringLiteral("Sistema di emissione"), d.emissione);
    fine();

    titolo(QStringLiteral("Caratteristiche del sistema Edificio/Impianti acqua calda sanitaria"));
    testo(QStringLiteral("Sistema di generazione"), d.generazioneAcs);
    // Nessuna prints only the generation-system text, with no generator lines under it.
    switch (d.acs) {
    case AcsSchedaEmRom::Stesso:
        righeGeneratore();
        break;
    case AcsSchedaEmRom::Separato:
        testo(QStringLiteral("Alimentato con"), d.combustibileAcs);
        valore(QStringLiteral("Potenza"), FormattaNd(d.potenzaAcs, 2, false), QStringLiteral("kW"));
        valore(QStringLiteral("Rendimento o COP"), FormattaFigura(Figura::Rendimento, d.rendimentoAcs), QStringLiteral("%"));
        break;
    case AcsSchedaEmRom::Proprio:
        testo(QStringLiteral("Alimentato con"), d.combustibileAcs);
        valore(QStringLiteral("Potenza"), QStringLiteral("-"), QStringLiteral("kW"));
        valore(QStringLiteral("Rendimento o COP"), QStringLiteral("-"), QStringLiteral("%"));
        break;
    case AcsSchedaEmRom::Nessuna:
        break;
    }
    fine();

    titolo(QStringLiteral("Riferimento caratteristiche intervento edilizio"));
    testo(QStringLiteral("Tipo di intervento"), d.tipoIntervento);
    valore(QStringLiteral("Titolo abilitativo n°"), d.titoloNumero, QString());
    valore(QStringLiteral("del"), d.titoloData, QString());
    fine();

    titolo(QStringLiteral("Dati identificativi dei progettisti"));
    nomi(QStringLiteral("Progettista architettonico"), d.progettistiArchitettonici);
    nomi(QStringLiteral("Progettista impianti"), d.progettistiImpianti);
    nomi(QStringLiteral("Direttore dei lavori architettonico"), d.direttoriArchitettonici);
    nomi(QStringLiteral("Direttore dei lavori impianti"), d.direttoriImpianti);
    testo(QStringLiteral("Costruttore"), d.costruttore);
    fine();

    if (!d.raccomandazioni.isEmpty()) {
        titolo(QStringLiteral("Interventi migliorativi"));
        for (const RaccomandazioneEmRom& r : d.raccomandazioni) {
            testo(QStringLiteral("Descrizione intervento"), r.descrizione);
            // Payback prints with one decimal, energy saved with two and the CO2 factor with
            // three.
            valore(QStringLiteral("Tempo di ritorno stimato"), FormattaNd(r.tempoRitorno, 1, false), QStringLiteral("anni"));
            valore(QStringLiteral("Energia primaria risparmiata"), FormattaNd(r.energia, 2, false), QStringLiteral("kWh/m²"));
            valore(QStringLiteral("Fattore di conversione CO2"), FormattaNd(r.fattoreCO2, 3, false), QStringLiteral("kg/kWh"));
            // The saving is reckoned from the recommendations' floor area, the energy saved per m²
            // and the CO2 factor, and prints with no decimals.
            valore(QStringLiteral("Emissione CO2 risparmiata"),
                   FormattaNd(Co2RisparmiataEmRom(d.superficieRaccomandazioni, r.energia, r.fattoreCO2), 0, false),
                   QStringLiteral("kg/anno"));
        }
        fine();
    }
    return l;
}

// Builds the record, makes its lines and writes them in order, reading the job afresh on every
// call.
void RtfSchede_EmRom(SessioneRelazione& s, long idZona) {
    // Each line asks the engine for its template (kept in its cache): the marker the engine puts
    // into a template it hands out names it, so a copy read once would name the last one read.
    const auto riga = [&s](const char* modello, const RigaSchedaEmRom& r) {
        RtfRiga(s, RtfGetRpt(s.Rtf, QString::fromLatin1(modello)), r.titolo, r.valore, r.unita);
    };
    for (const RigaSchedaEmRom& r : RigheSchedaEmRom(DatiSchedaEmRomLavoro(s, idZona))) {
        switch (r.genere) {
        case GenereRigaSchedaEmRom::Titolo: riga("O01_Scheda", r); break;
        case GenereRigaSchedaEmRom::Valore: riga("O10_ValS", r); break;
        case GenereRigaSchedaEmRom::Testo: riga("O20_ValM", r); break;
        // A section end has no template: its bold empty paragraph is written straight into the
        // report.
        case GenereRigaSchedaEmRom::FineSezione: ReportAdd(s.Rtf, QByteArrayLiteral("\\pard\\nowidctlpar\\b\\par"), true); break;
        }
    }
}

} // namespace bv
