/*
 * Builds two parts of the CENED 2008 document from one zone's plant data (DatiImpianto).
 * Cened_AmbRisc writes the heated rooms and the hot-water plant. Cened_ImpRisc writes the heating
 * plant. Each part is built line by line, with every line ending in Acapo. When the job lacks a
 * value, the element is written empty and an Avviso carrying d.dove, the element's name and the
 * reason is added to the caller's list. Small helpers turn the job's codes into the format's texts
 * and classes, and many elements are fixed literals in the order the format expects.
 */
#include "export/Cened2008Sezioni.h"

#include "export/Cened2008Testo.h"

#include <cmath>

namespace bv::cened2008 {

namespace {

// A missing value gives the empty string, which is the format's empty value; a present value is
// formatted by Cened_Num with the given pattern, such as "0.00".
QString NumImpianto(const std::optional<double>& v, const char* formato) {
    return v ? Cened_Num(*v, QLatin1String(formato)) : QString();
}

// The DPR 412 category cut before " - ".
QString CategoriaTagliata(const QString& categoria) {
    QString t = categoria.trimmed();
    // For example, "E.1 (1) - something" gives "E.1 (1)". A category with no " - " is kept whole,
    // only trimmed.
    const qsizetype i = t.indexOf(QStringLiteral(" - "));
    return i >= 0 ? t.left(i) : t;
}

// Half to even, as the mean flat area is rounded.
double ArrotondaPari(double x) { return std::nearbyint(x); }

// Efficiency in percent as a fraction, capped at 1.
std::optional<double> Frazione(const std::optional<double>& percento) {
    if (!percento) return std::nullopt;
    // For example, 85 gives 0.85 and 104 gives 1.0. Only the upper end is capped.
    return std::min(*percento, 100.0) / 100.0;
}

} // namespace

// Returns the system text, the distribution text and the loss factor k; the caller writes the
// distribution efficiency as 1/(1+k). An autonomous system of 35 kW or less is always written
// "Senza ricircolo" with k 0.15, whatever ricircolo says.
DistribuzioneAcs DistribuzioneAcsCened(bool aut35kW, bool ante373, bool ricircolo) {
    const QString senza = QStringLiteral("Senza ricircolo"), con = QStringLiteral("Con ricircolo");
    if (aut35kW)
        return {QStringLiteral("Sistema autonomo con generatore combinato o dedicato con portata termica #35kW"), senza, 0.15};
    const QString dopo = QStringLiteral("Sistema installato dopo la 373/76"),
                  prima = QStringLiteral("Sistema installato prima della 373/76");
    // After the 373/76 law: 0.15 with recirculation, 0.08 without. Before it: 0.27 and 0.12.
    if (!ante373) return ricircolo ? DistribuzioneAcs{dopo, con, 0.15} : DistribuzioneAcs{dopo, senza, 0.08};
    return ricircolo ? DistribuzioneAcs{prima, con, 0.27} : DistribuzioneAcs{prima, senza, 0.12};
}

// accLitri is a class index from 0 to 4, not litres. Any other index gives the empty string, and
// Cened_AmbRisc then warns that the class is not foreseen.
QString ClasseAccumulo(int accLitri) {
    static const char* const classi[5] = {"da 10 fino a 50 litri", "da 50 a 200 litri", "da 200 a 1500 litri",
                                          "da 1500 a 10000 litri", "oltre 10000 litri"};
    return accLitri >= 0 && accLitri <= 4 ? QString::fromLatin1(classi[accLitri]) : QString();
}

// Three characters: fuel, generator weight class, and location. A missing boiler gives three
// spaces, and each unknown part gives a space. Cened_ImpRisc takes one character per element and
// trims it, so a space becomes an empty element.
QString CodiceCaldaia(const std::optional<CaldaiaCened>& c) {
    if (!c) return QStringLiteral("   ");
    QChar combustibile = QLatin1Char(' ');
    if (c->tipoCombu) {
        // Any present tipoCombu not listed, such as 3, falls to '1'. Only an absent tipoCombu
        // leaves the space.
        switch (*c->tipoCombu) {
        case 1: combustibile = QLatin1Char('2'); break;
        case 2: combustibile = QLatin1Char('5'); break;
        case 4: combustibile = QLatin1Char('4'); break;
        case 5:
        case 6: combustibile = QLatin1Char('3'); break;
        case 7: combustibile = QLatin1Char('6'); break;
        default: combustibile = QLatin1Char('1'); break;
        }
    }
    QChar peso = QLatin1Char(' ');
    const QString t = c->tipoCalCa.value_or(QString()).trimmed();
    if (t == QLatin1String("1") || t == QLatin1String("2")) peso = QLatin1Char('1');
    if (t == QLatin1String("3") || t == QLatin1String("4") || t == QLatin1String("6")) peso = QLatin1Char('3');
    if (t == QLatin1String("5")) peso = QLatin1Char('2');
    QChar luogo = QLatin1Char(' ');
    const QString a = c->ambiInsta.value_or(QString()).trimmed();
    if (a == QLatin1String("CT")) luogo = QLatin1Char('1');
    if (a == QLatin1String("E")) luogo = QLatin1Char('4');
    if (a == QLatin1String("I")) luogo = QLatin1Char('5');
    // For example, tipoCombu 2, tipoCalCa "5" and ambiInsta "E" give "524".
    return QString(combustibile) + peso + luogo;
}

// etaC is a percentage; it becomes a fraction capped at 1, like Frazione. It is used for every
// code except 1 and 2, which carry their own fixed efficiency.
RegolazioneCened Regolazione(int codice, std::optional<double> etaC) {
    std::optional<double> eta;
    if (etaC) eta = std::min(*etaC / 100.0, 1.0);
    const QString onoff = QStringLiteral("Regolatore on-off"), banda1 = QStringLiteral("Regolatore modulante (banda 1^C)"),
                  banda2 = QStringLiteral("Regolatore modulante (banda 2^C)");
    // Each system owns three consecutive codes starting at base: 3–5, 6–8, 9–11 and 12–14.
    const auto gruppo = [&](const char* sistema, int base) -> std::optional<RegolazioneCened> {
        // base, base+1, base+2: on-off, band 1, band 2.
        if (codice == base) return RegolazioneCened{QString::fromLatin1(sistema), onoff, eta};
        if (codice == base + 1) return RegolazioneCened{QString::fromLatin1(sistema), banda1, eta};
        if (codice == base + 2) return RegolazioneCened{QString::fromLatin1(sistema), banda2, eta};
        return std::nullopt;
    };
    // These two codes ignore etaC and always write 0.78 or 0.82.
    if (codice == 1) return {QStringLiteral("Regolazione manuale"), QStringLiteral("Termostato di caldaia"), 0.78};
    if (codice == 2) return {QStringLiteral("Climatica centralizzata"), QStringLiteral("Regolatore climatico"), 0.82};
    // The later codes in pairs: two more names of band 1 for each system.
    if (codice == 21 || codice == 22) codice = 4;
    if (codice == 23 || codice == 24) codice = 7;
    if (codice == 25 || codice == 26) codice = 10;
    if (codice == 27 || codice == 28) codice = 13;
    // For example, code 23 becomes 7, which is inside the group based at 6, so the result is
    // "Climatico e singolo ambiente" with the band 1 regulator.
    if (auto r = gruppo("Singolo ambiente", 3)) return *r;
    if (auto r = gruppo("Climatico e singolo ambiente", 6)) return *r;
    if (auto r = gruppo("Solo zona", 9)) return *r;
    if (auto r = gruppo("Climatico e zona", 12)) return *r;
    // An unknown code keeps the efficiency but leaves the system and type empty; Cened_ImpRisc
    // detects this through the empty sistema and warns.
    return {QString(), QString(), eta};
}

// The mean area is rounded half to even before the limits of 50, 120 and 200 m2 are applied. So
// 119.5 becomes 120 and falls in class 2, while 118.5 becomes 118 and falls in class 1.
int ClasseAppartamento(double areaMedia) {
    const double a = ArrotondaPari(areaMedia);
    if (a < 50) return 0;
    if (a < 120) return 1;
    if (a < 200) return 2;
    return 3;
}

// Writes ambienti_riscaldati, then impianto_acs. Areas and volumes come from the job, with fixed
// literals for ventilation, thermal capacity, solar and photovoltaic values. All four lambdas
// append to s, and avvisa records each value left empty.
QString Cened_AmbRisc(const DatiImpianto& d, Avvisi& avvisi) {
    QString s;
    const auto riga = [&s](const QString& t) { s += t + Acapo; };
    const auto elemento = [&s](const char* nome, const QString& v) { s += Elemento(QLatin1String(nome), v) + Acapo; };
    const auto avvisa = [&](const char* elem, const QString& motivo) { avvisi.push_back({d.dove, QLatin1String(elem), motivo}); };
    // Warns with the human-readable name of the datum, then writes the element empty or formatted.
    const auto numero = [&](const char* elem, const std::optional<double>& v, const char* formato, const char* dato) {
        if (!v) avvisa(elem, QString::fromUtf8(dato) + QStringLiteral(": valore mancante, lasciato vuoto"));
        elemento(elem, NumImpianto(v, formato));
    };
    const QString categoria = CategoriaTagliata(d.categoria);
    // Only these two categories get the flat-size classes. The trailing "*" variant counts as
    // residential for the gross area below but not here.
    const bool residenziale = categoria == QLatin1String("E.1 (1)") || categoria == QLatin1String("E.1 (2)");

    // Flats: large when the gross area per flat is above 200 m2.
    std::optional<bool> grandi;
    // Stays unknown unless both the flat count and the gross area are known. For example, 900 m2
    // over 4 flats is 225 m2 per flat, so grandi is true.
    if (d.appartamenti && d.superficieLorda) grandi = *d.superficieLorda / *d.appartamenti > 200;

    // ---- ambienti_riscaldati ----
    riga(QStringLiteral("<ambienti_riscaldati>"));
    std::optional<double> lorda = d.superficieLorda;
    // For these categories, the gross area is written as 0 when the flats are large. It is left
    // empty, with a warning, when their size is unknown. Other categories write the gross area as
    // it stands.
    if (categoria == QLatin1String("E.1 (1)") || categoria == QLatin1String("E.1 (1)*")) {
        if (grandi && *grandi) lorda = 0.0;
        if (!grandi) lorda.reset();
    }
    numero("SuperficieLorda", lorda, "0", "superficie lorda in pianta (o numero di appartamenti)");
    numero("SuperficieNetta", d.superficieNetta, "0", "superficie utile in pianta");
    numero("VolumeLordo", d.volumeLordo, "0", "volume lordo");
    numero("VolumeNetto", d.volumeNetto, "0", "volume netto");
    QString servizi;
    // Bathrooms are collapsed into three classes: 0 or 1 gives "1", 2 gives "2", and 3 or more
    // gives "3".
    if (d.bagni) servizi = *d.bagni < 2 ? QStringLiteral("1") : *d.bagni == 2 ? QStringLiteral("2") : QStringLiteral("3");
    else avvisa("NumeroServizi", QStringLiteral("numero di bagni non indicato: lasciato vuoto"));
    elemento("NumeroServizi", servizi);
    riga(QStringLiteral("<Ventilazione_meccanica>False</Ventilazione_meccanica>"));
    riga(QStringLiteral("<Ricambi>0</Ricambi>"));
    riga(QStringLiteral("<Ns>0</Ns>"));
    riga(QStringLiteral("<Q1w>0</Q1w>"));
    const QString n = d.appartamenti ? QString::number(*d.appartamenti) : QString();
    // The two flat-count elements share one warning, whose text depends on which input is missing.
    if (!grandi)
        avvisa("N_Appartamenti_sup200",
               d.appartamenti ? QStringLiteral("superficie lorda in pianta non indicata: appartamenti lasciati vuoti")
                              : QStringLiteral("numero di appartamenti non indicato: lasciato vuoto"));
    // The flat count goes to the element for its size, and the other element gets "0". Both are
    // empty when grandi is unknown.
    elemento("N_Appartamenti_sup200", grandi ? (*grandi ? n : QStringLiteral("0")) : QString());
    elemento("N_Appartamenti_inf200", grandi ? (*grandi ? QStringLiteral("0") : n) : QString());
    static const char* const classiN[4] = {"n_appartamenti50", "n_appartamenti120", "n_appartamenti200",
                                           "n_appartamenti_over200"};
    static const char* const classiSu[4] = {"su50", "su120", "su200", "su_over200"};
    if (residenziale) {
        std::optional<int> classe;
        // The class uses the net area per flat. For example, 270 m2 over 3 flats is 90 m2, which
        // is class 1.
        if (d.appartamenti && d.superficieNetta) classe = ClasseAppartamento(*d.superficieNetta / *d.appartamenti);
        else avvisa("n_appartamenti", QStringLiteral("superficie utile o numero di appartamenti non indicati: classi lasciate vuote"));
        for (int i = 0; i < 4; ++i)
            elemento(classiN[i], classe ? (*classe == i ? n : QStringLiteral("0")) : QString());
        for (int i = 0; i < 4; ++i)
            elemento(classiSu[i], classe ? (*classe == i ? QString::number(ArrotondaPari(*d.superficieNetta), 'f', 0)
                                                         : QStringLiteral("0"))
                                         : QString());
    } else {
        // Non-residential categories write zero counts and empty self-closed area classes, with no
        // warning.
        for (const char* c : classiN) elemento(c, QStringLiteral("0"));
        riga(QStringLiteral("<su50 /><su120 /><su200 /><su_over200 />"));
    }
    riga(QStringLiteral("<CapacitaTermica>"));
    riga(QStringLiteral("<Id>2</Id>"));
    riga(QStringLiteral("<Descrizione>Edificio con muri in mattoni pieni o assimilabili</Descrizione>"));
    riga(QStringLiteral("<Valore>66.7</Valore>"));
    riga(QStringLiteral("</CapacitaTermica>"));
    riga(QStringLiteral("</ambienti_riscaldati>"));

    // ---- impianto_acs ----
    riga(QStringLiteral("<impianto_acs>"));
    riga(QStringLiteral("<sc1_tipo_impianto></sc1_tipo_impianto>"));
    riga(QStringLiteral("<sc1_versione></sc1_versione>"));
    // Two cases are told apart: no hot water to produce, and efficiency not computed. The second
    // case adds the reason in mancanteGenAcs when there is one.
    if (!d.rendimentoGenAcs)
        avvisa("sc1_rendimento_sistema_generazione",
               d.acsNullaDaProdurre
                   ? QStringLiteral("nessuna energia da produrre per l'acqua calda: rendimento di generazione non applicabile, "
                                    "lasciato vuoto")
                   : QStringLiteral("rendimento di generazione dell'acqua calda non calcolato") +
                         (d.mancanteGenAcs.isEmpty() ? QString() : QStringLiteral(" (") + d.mancanteGenAcs + QLatin1Char(')')) +
                         QStringLiteral(": lasciato vuoto"));
    elemento("sc1_rendimento_sistema_generazione", NumImpianto(Frazione(d.rendimentoGenAcs), "0.000"));
    for (const char* r : {"<sc1t_solare_termico>0</sc1t_solare_termico>", "<sc1t_tipo_collettore></sc1t_tipo_collettore>",
                          "<sc1t_inclinazione_orientamento></sc1t_inclinazione_orientamento>",
                          "<sc1t_superficie_captante>0</sc1t_superficie_captante>", "<sc1t_efficienza>0</sc1t_efficienza>",
                          "<sc2_potenza_ausiliari>0</sc2_potenza_ausiliari>",
                          "<sc2_rendimento_sistema_erogazione>0</sc2_rendimento_sistema_erogazione>"})
        riga(QLatin1String(r));
    const DistribuzioneAcs dist = DistribuzioneAcsCened(d.aut35kW, d.ante373, d.ricircolo);
    elemento("sc3_tipologia_sistema", dist.sistema);
    elemento("sc3_tipo_distribuzione", dist.distribuzione);
    riga(QStringLiteral("<sc3_potenza_ausiliari>0</sc3_potenza_ausiliari>"));
    // For example, k 0.08 gives 1/1.08 ≈ 0.926, written as "0.93".
    elemento("sc3_rendimento_distribuzione", Cened_Num(1.0 / (1.0 + dist.k), QStringLiteral("0.00")));
    QString accumulo;
    // No storage gives an empty element with no warning. With storage, the class text is assigned
    // inside the condition, so the element gets either the class or nothing with a warning.
    if (d.accumulo) {
        if (!d.accLitri)
            avvisa("sc4_volume_accumulo", QStringLiteral("volume dell'accumulo non indicato: lasciato vuoto"));
        else if ((accumulo = ClasseAccumulo(*d.accLitri)).isEmpty())
            avvisa("sc4_volume_accumulo",
                   QStringLiteral("classe di volume dell'accumulo %1 non prevista dal formato: lasciata vuota").arg(*d.accLitri));
    }
    elemento("sc4_volume_accumulo", accumulo);
    for (const char* r : {"<sc4_potenza_ausiliari>0</sc4_potenza_ausiliari>", "<sc5_rete_elettrica>0</sc5_rete_elettrica>",
                          "<sc5fv_fotovoltaico>0</sc5fv_fotovoltaico>", "<sc5fv_tipo_celle></sc5fv_tipo_celle>",
                          "<sc5fv_inclinazione_orientamento></sc5fv_inclinazione_orientamento>",
                          "<sc5fv_superficie_captante>0</sc5fv_superficie_captante>", "<sc5fv_efficienza>0</sc5fv_efficienza>"})
        riga(QLatin1String(r));
    QString comb;
    // Fuel 1 writes "1", fuel 4 writes "2", and any other present fuel writes "0". Only an absent
    // fuel is warned.
    if (d.tipoComb) comb = *d.tipoComb == 1 ? QStringLiteral("1") : *d.tipoComb == 4 ? QStringLiteral("2") : QStringLiteral("0");
    else avvisa("combustibile_acs", QStringLiteral("combustibile dell'acqua calda non indicato: lasciato vuoto"));
    elemento("combustibile_acs", comb);
    for (const char* r : {"<Fr_ta>0</Fr_ta>", "<Fr_UL>0</Fr_UL>", "<a2>0</a2>", "<Personalizza_ST>False</Personalizza_ST>",
                          "<Personalizza_FV>False</Personalizza_FV>", "</impianto_acs>"})
        riga(QLatin1String(r));
    return s;
}

// Writes impianto_riscaldamento: the generator, the boiler, the heat pump, terminals,
// distribution, regulation and the boiler's code. Missing values are warned and left empty through
// the same kind of lambdas as Cened_AmbRisc. zero writes the many elements the export always fills
// with 0.
QString Cened_ImpRisc(const DatiImpianto& d, Avvisi& avvisi) {
    QString s;
    const auto riga = [&s](const QString& t) { s += t + Acapo; };
    const auto elemento = [&s](const char* nome, const QString& v) { s += Elemento(QLatin1String(nome), v) + Acapo; };
    const auto avvisa = [&](const char* elem, const QString& motivo) { avvisi.push_back({d.dove, QLatin1String(elem), motivo}); };
    const auto numero = [&](const char* elem, const std::optional<double>& v, const char* formato, const char* dato) {
        if (!v) avvisa(elem, QString::fromUtf8(dato) + QStringLiteral(": valore mancante, lasciato vuoto"));
        elemento(elem, NumImpianto(v, formato));
    };
    const auto zero = [&](const char* elem) { elemento(elem, QStringLiteral("0")); };

    riga(QStringLiteral("<impianto_riscaldamento>"));
    elemento("utilizzo", d.genConAcs ? QStringLiteral("Riscaldamento + ACS") : QStringLiteral("Riscaldamento"));
    QString generatore;
    // genScelto 1, 3 and 5 become "1", "3" and "2". Any other present value leaves the element
    // empty with no warning.
    if (d.genScelto) {
        if (*d.genScelto == 1) generatore = QStringLiteral("1");
        if (*d.genScelto == 3) generatore = QStringLiteral("3");
        if (*d.genScelto == 5) generatore = QStringLiteral("2");
    } else {
        avvisa("impianto_riscaldamento", QStringLiteral("tipo di generatore non indicato: lasciato vuoto"));
    }
    elemento("impianto_riscaldamento", generatore);
    numero("altezza", d.altezza, "0.0", "altezza dei locali");
    if (d.piani <= 0) avvisa("numero_piani", QStringLiteral("nessun piano nell'input grafico: lasciato vuoto"));
    elemento("numero_piani", d.piani > 0 ? QString::number(d.piani) : QString());
    // The building (zona 0) is written as a centralised plant, and each zone as an autonomous one.
    elemento("sc1_1_tipo_impianto", d.zona == 0 ? QStringLiteral("Centralizzato") : QStringLiteral("Autonomo"));
    riga(QStringLiteral("<sc1_1_anno_installazione>dopo il 1994</sc1_1_anno_installazione>"));

    // Boiler.
    if (!d.caldaia) {
        // Without a boiler, fixed age, empty texts and zero powers and losses are written, and no
        // warning is added.
        riga(QStringLiteral("<sc1_1_eta_generatore>fino a 5 anni</sc1_1_eta_generatore>"));
        riga(QStringLiteral("<sc1_1_tipo_generatore></sc1_1_tipo_generatore>"));
        riga(QStringLiteral("<sc1_1_altezza_camino></sc1_1_altezza_camino>"));
        riga(QStringLiteral("<sc1_1_installazione_generatore></sc1_1_installazione_generatore>"));
        for (const char* e : {"sc1_1_potenza_termica_nominale_focolare_generatore", "sc1_1_potenza_totale_nominale_bruciatori",
                              "sc1_1_potenza_totale_nominale_pompe", "sc1_1_perdite_attraverso_mantello",
                              "sc1_1_perdite_camino_bruciatore_spento",
                              "sc1_1_perdita_termica_nominale_camino_bruciatore_acceso"})
            zero(e);
    } else {
        const CaldaiaCened& c = *d.caldaia;
        QString eta;
        // Only "N" gives the newest age class. Any other present state gives "da 6 a 11 anni".
        if (c.statoCt) eta = c.statoCt->trimmed() == QLatin1String("N") ? QStringLiteral("fino a 5 anni") : QStringLiteral("da 6 a 11 anni");
        else avvisa("sc1_1_eta_generatore", QStringLiteral("stato della centrale termica non indicato: lasciato vuoto"));
        elemento("sc1_1_eta_generatore", eta);
        QString tipo;
        const QString caratt = c.carattGen.value_or(QString()).trimmed();
        if (caratt == QLatin1String("1") || caratt == QLatin1String("VN"))
            tipo = QStringLiteral("Bruciatori ad aria soffiata con chiusura all`aria comburente all`arresto");
        if (caratt == QLatin1String("2") || caratt == QLatin1String("3"))
            tipo = QStringLiteral("Bruciatori ad aria soffiata senza chiusura all`aria comburente all`arresto");
        if (caratt == QLatin1String("4")) tipo = QStringLiteral("Bruciatori atmosferici a gas");
        // The warning covers only an absent value. A present value outside "1" to "4" and "VN"
        // leaves the type empty silently, and the installation place below behaves the same way.
        if (!c.carattGen) avvisa("sc1_1_tipo_generatore", QStringLiteral("caratteristiche del generatore non indicate: lasciato vuoto"));
        elemento("sc1_1_tipo_generatore", tipo);
        riga(QStringLiteral("<sc1_1_altezza_camino></sc1_1_altezza_camino>"));
        QString inst;
        const QString amb = c.ambiInsta.value_or(QString()).trimmed();
        if (amb == QLatin1String("CT")) inst = QStringLiteral("installato in centrale termica");
        if (amb == QLatin1String("E")) inst = QStringLiteral("installato all`esterno");
        if (amb == QLatin1String("I")) inst = QStringLiteral("entro lo spazio riscaldato");
        if (!c.ambiInsta)
            avvisa("sc1_1_installazione_generatore", QStringLiteral("ambiente di installazione non indicato: lasciato vuoto"));
        elemento("sc1_1_installazione_generatore", inst);
        // Converts powers stored in W to kW. For example, 24000 becomes 24, written as "24.000".
        const auto kw = [](const std::optional<double>& w) { return w ? std::optional<double>(*w / 1000) : std::nullopt; };
        numero("sc1_1_potenza_termica_nominale_focolare_generatore", kw(c.pnf), "0.000", "potenza al focolare");
        numero("sc1_1_potenza_totale_nominale_bruciatori", kw(c.peBr), "0.000", "potenza elettrica del bruciatore");
        numero("sc1_1_potenza_totale_nominale_pompe", kw(c.ppo), "0.000", "potenza delle pompe");
        numero("sc1_1_perdite_attraverso_mantello", c.pd, "0.00", "perdita al mantello");
        numero("sc1_1_perdite_camino_bruciatore_spento", c.pfbs, "0.00", "perdita al camino a bruciatore spento");
        numero("sc1_1_perdita_termica_nominale_camino_bruciatore_acceso", c.pf, "0.00", "perdita al camino a bruciatore acceso");
    }

    // Heat pump.
    if (!d.pompa) {
        riga(QStringLiteral("<sc1_3_tipo_generatore>1</sc1_3_tipo_generatore>"));
        zero("sc1_3_coefficiente_prestazione_medio_mensile");
        zero("sc1_3_coefficiente_effetto_utile_temp_est_nominale");
        zero("sc1_3_temperatura_esterna_nominale");
    } else {
        const PompaCaloreCened& p = *d.pompa;
        // An electric heat pump writes type "1" and its COP (cope). Otherwise the element is "0"
        // and the other coefficient (copt) is used. The warning names whichever datum was read.
        elemento("sc1_3_tipo_generatore", p.elettrChimica ? QStringLiteral("1") : QStringLiteral("0"));
        zero("sc1_3_coefficiente_prestazione_medio_mensile");
        numero("sc1_3_coefficiente_effetto_utile_temp_est_nominale", p.elettrChimica ? p.cope : p.copt, "0.00",
               p.elettrChimica ? "COP della pompa di calore" : "coefficiente di prestazione della pompa di calore");
        numero("sc1_3_temperatura_esterna_nominale", p.tempRif, "0", "temperatura di riferimento della pompa di calore");
    }
    for (const char* e : {"sc1_3_aria_acqua", "sc1_3_terra_acqua", "sc1_3_acqua_acqua", "sc1_4_a_legna", "sc1_4_a_pellets",
                          "sc1_5_rendimento_generazione_medio_mensile"})
        zero(e);
    numero("sc2_1_efficienza_recuperatore_calore", d.etaRecuperatore, "0.00", "rendimento del recuperatore di calore");

    // Terminals.
    std::optional<long> t;
    // The terminal code is rounded to a whole number. When it is missing, every terminal flag
    // below is empty instead of 0.
    if (d.termErogazione) t = std::lround(*d.termErogazione);
    else avvisa("sc3_1", QStringLiteral("tipo di terminali di erogazione non indicato: indicatori dei terminali lasciati vuoti"));
    const auto flag = [&](const char* elem, bool vero) {
        elemento(elem, t ? (vero ? QStringLiteral("1") : QStringLiteral("0")) : QString());
    };
    // Codes 4 and 5 both mark radiators on an insulated outer wall. A known code outside 1 to 8
    // writes every flag as 0.
    flag("sc3_1_radiatori_parete_esterna_isolata", t && (*t == 4 || *t == 5));
    riga(QStringLiteral("<sc3_1_radiatori_parete_interna>0</sc3_1_radiatori_parete_interna>"));
    flag("sc3_1_ventilconvettori", t && *t == 2);
    flag("sc3_1_termoconvettori", t && *t == 1);
    flag("sc3_1_bocchette_sistemi_aria_calda", t && *t == 3);
    flag("sc3_1_pannelli_isolati_annegati_pavimento", t && *t == 6);
    flag("sc3_1_pannelli_annegati_pavimento", t && *t == 7);
    flag("sc3_1_pannelli_annegati_soffitto", t && *t == 8);
    riga(QStringLiteral("<sc3_1_pannelli_parete>0</sc3_1_pannelli_parete>"));
    riga(QStringLiteral("<sc3_1_potenza_ausiliari>0</sc3_1_potenza_ausiliari>"));
    numero("sc3_1_rendimento_terminali_erogazione", Frazione(d.etaE), "0.00", "rendimento di emissione");
    riga(QStringLiteral("<sc4_1_tipo_distribuzione>Verticale. Montanti in traccia nei paramenti interni o nelle "
                        "intercapedini. Tubazioni posteriori al 1994</sc4_1_tipo_distribuzione>"));
    riga(QStringLiteral("<sc4_1_potenza_ausiliari>0</sc4_1_potenza_ausiliari>"));
    numero("sc4_1_rendimento_distribuzione", Frazione(d.etaD), "0.00", "rendimento di distribuzione");
    riga(QStringLiteral("<sc5_1_valore_accumulo></sc5_1_valore_accumulo>"));
    riga(QStringLiteral("<sc5_1_potenza_ausiliari>0</sc5_1_potenza_ausiliari>"));

    // Regulation.
    RegolazioneCened reg;
    // The regulation code is rounded before Regolazione. An unknown code and a missing efficiency
    // are warned separately. Without a code, the default RegolazioneCened is written.
    if (d.tipoRegolaz) {
        reg = Regolazione(static_cast<int>(std::lround(*d.tipoRegolaz)), d.etaC);
        if (reg.sistema.isEmpty())
            avvisa("sc6_1_sistema_regolazione",
                   QStringLiteral("tipo di regolazione %1 non previsto dal formato: sistema e tipologia lasciati vuoti")
                       .arg(std::lround(*d.tipoRegolaz)));
        if (!reg.rendimento) avvisa("sc6_1_rendimento_sistema_controllo", QStringLiteral("rendimento di regolazione non indicato: lasciato vuoto"));
    } else {
        avvisa("sc6_1_sistema_regolazione", QStringLiteral("tipo di regolazione non indicato: regolazione lasciata vuota"));
    }
    elemento("sc6_1_sistema_regolazione", reg.sistema);
    elemento("sc6_1_tipologia", reg.tipologia);
    elemento("sc6_1_rendimento_sistema_controllo", NumImpianto(reg.rendimento, "0.00"));

    // The three characters feed combustibile, Peso_generatore and Ubicazione_caldaia. A missing
    // location is not warned again, because the boiler block above already did.
    const QString codice = CodiceCaldaia(d.caldaia);
    if (d.caldaia && !d.caldaia->tipoCombu) avvisa("combustibile", QStringLiteral("combustibile della caldaia non indicato: lasciato vuoto"));
    // A missing boiler gives spaces, so all three elements are empty without warnings. The
    // warnings here cover only a boiler lacking fuel or class.
    elemento("combustibile", codice.mid(0, 1).trimmed());
    for (const char* e : {"gen_aria_calda_singolo_basamento_non_canalizzato", "gen_aria_calda_canalizzato",
                          "gen_aria_calda_singolo_pensile", "aerotermi_acqua_pensili", "aerotermi_acqua_parete",
                          "generatore_aria_calda_singolo_pensile_condensazione", "strisce_radianti_acqua_vapore",
                          "strisce_radianti_fuoco_dirett", "riscaldatore_infrarossi", "pannelli_annegati_pavimento",
                          "pannelli_pavimento_isolati", "Recupero_ore", "Recupero_potenza"})
        zero(e);
    for (const char* e : {"Emissione_funzionamento", "Distribuzione_funzionamento", "Accumulo_funzionamento"})
        elemento(e, QStringLiteral("2"));
    if (d.caldaia && !d.caldaia->tipoCalCa) avvisa("Peso_generatore", QStringLiteral("classe del generatore non indicata: lasciata vuota"));
    elemento("Peso_generatore", codice.mid(1, 1).trimmed());
    elemento("Ubicazione_caldaia", codice.mid(2, 1).trimmed());
    for (const char* r : {"<Tipo_circolazione>2</Tipo_circolazione>", "<Teta_gnav>0</Teta_gnav>", "<Eta_tu>0</Eta_tu>",
                          "<Teta_gntest_C>0</Teta_gntest_C>", "<Funzionamento_condensazione>False</Funzionamento_condensazione>",
                          "<Potenza_biomassa>0</Potenza_biomassa>", "</impianto_riscaldamento>"})
        riga(QLatin1String(r));
    return s;
}

} // namespace bv::cened2008
