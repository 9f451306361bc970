/*
 * Builds the detail sheet of one check, chosen by its kind text and by the regional rule number 1
 * to 7, from a loaded DatiVerifica. The sheet holds a title, the norm reference, the limit and
 * computed values with their units and formats, supporting lines for each side, a note and the
 * source of the data. A flag selects the historical limits, and an optional computed job supplies
 * the summer need. After the kind-specific branch fills the sheet, every line, limit or computed
 * value with no value is listed by caption, so the reader sees what is missing. RiferimentoNorma
 * and its table supply the reference text, and ArgomentoGuidaRegionale maps a rule code to its
 * regional help page.
 */
#include "verify/DettaglioVerifica.h"

#include "metodo/CategorieEdificio.h"
#include "metodo/CodiceImpianto.h"
#include "metodo/LimitiGeneratore.h"
#include "platform/db/Dati.h"
#include "platform/num/Figure.h"
#include "verify/RigheRegionali.h"

#include <QStringList>

#include <cmath>

namespace bv {

using Codice = metodo::CodiceImpianto;

namespace {

// Texts shown as the source of the data: from the calculation, entered by hand, or declared by the
// manufacturer.
const QString DalCalcolo = QStringLiteral("Dal calcolo dell'energia e dei rendimenti");
const QString Manuale = QStringLiteral("Dato da inserire manualmente tramite il pulsante [MODIFICA RISULTATI]");
const QString Costruttore = QStringLiteral("Dichiarato dal costruttore");

// Multi-line notes are joined with CR LF.
QString Righe(std::initializer_list<QString> righe) { return QStringList(righe).join(QStringLiteral("\r\n")); }

// Norm references by kind and rule: columns 1, 2, 3, 4, 5 and 7, 6.
struct Riferimento {
    const char* tipo;
    const char* r1;
    const char* r2;
    const char* r3;
    const char* r4;
    // Rules 5 and 7 share one column. An empty text means the rule has no reference for that kind.
    const char* r57;
    const char* r6;
};

// The table is searched by exact kind. Kinds handled before the loop in RiferimentoNorma never
// reach it.
constexpr Riferimento Riferimenti[] = {
    {"PrestRaffr", "", "", "", "", "DGR n. 46-11968 - paragrafo 1.3.11", "DGR n. 1362/2010 - Allegato 2, comma 2"},
    {"EtaG", "DGR n. 8/5773 - Allegato A (punto A3)", "DAL n. 156/2008 - Allegato 3, requisito 6.1.1, lettera E", "",
     "DGR n. 8/8745 - Allegato A (punto A3)", "DGR n. 46-11968 - paragrafo 1.4.1",
     "DGR n. 1362/2010 - Allegato 3, requisito 6.2, punto R1"},
    {"EtaGacs", "", "", "", "", "DGR n. 46-11968 - paragrafo 1.4.1", ""},
    {"EtaU30Gen", "DGR n. 8/5773 - punto 4.7", "DAL n. 156/2008 - Allegato 2, comma 10 a)", "",
     "DGR n. 8/8745 - paragrafo 6.3 a)", "", "DGR n. 1362/2010 - Allegato 2, comma 6 a)"},
    {"EtaU100er", "", "DAL n. 156/2008 - Allegato 2, comma 11 a)", "", "", "", "DGR n. 1362/2010 - Allegato 2, comma 7 a)"},
    {"EtaU100Gen", "DGR n. 8/5773 - punto 4.6", "DAL n. 156/2008 - Allegato 2, comma 9 a)", "",
     "DGR n. 8/8745 - paragrafo 6.2 a)", "", "DGR n. 1362/2010 - Allegato 2, comma 5 a)"},
    {"EtaUprim", "DPR 412 - Art. 5 comma 3", "DAL n. 156/2008 - Allegato 2, comma 11 d)", "", "DPR 412 - Art. 5 comma 3", "",
     ""},
    {"EtaUprimGen", "DPR 412 - Art. 5 comma 3", "DAL n. 156/2008 - Allegato 2, comma 9 b)", "", "DPR 412 - Art. 5 comma 3",
     "", "DGR n. 1362/2010 - Allegato 2, comma 5 b)"},
    {"SupTrasp", "", "DAL n. 156/2008 - Allegato 2, comma 11", "", "", "", "DGR n. 1362/2010 - Allegato 2, comma 7"},
    {"Acs", "DGR n. 8/5773 - punto 4.12", "DAL n. 156/2008 - Allegato 2, comma 18",
     "DCR n. 98-1247 - par.1.3.2, schede da 1N a 4N e DGR n.45-11967 par.3.1", "DGR n. 8/8745 - paragrafo 6.5",
     "DGR n. 46-11968 - schede da 1N a 6N e da 1E a 6E. DGR n.45-11967 par.3.1", "DGR n. 1362/2010 - Allegato 2, comma 21"},
    {"TrasmStr", "", "", "", "", "DGR n. 46-11968", ""},
};

// Gives the reference text for a kind and a rule. An unknown kind, or a rule outside 1 to 7, gives
// an empty string.
QString RiferimentoNorma(const QString& tipo, int norma) {
    // "PrestEnA" also starts with "PrestEn", but it has its own text, so it is excluded here.
    const bool prestEn = tipo.startsWith(QLatin1String("PrestEn")) && tipo != QLatin1String("PrestEnA");
    if (prestEn) {
        // The "2" variants cite tables A1 and A3. "PrestEn" and "PrestEnR+A" cite tables A2 and
        // A4.
        const QString suffisso = tipo == QLatin1String("PrestEn2") || tipo == QLatin1String("PrestEnR+A2")
                                     ? QStringLiteral("A1 e A3")
                                     : QStringLiteral("A2 e A4");
        switch (norma) {
        case 1: return QStringLiteral("DGR n. 8/5773 - Allegato A (punto A1)");
        case 2: return QStringLiteral("DAL n. 156/2008 - Allegato 3, requisito 6.1.1, lettera A, tab. ") + suffisso;
        case 3: return QStringLiteral("DCR n. 98-1247 - Allegato 3, lettera a)");
        case 4: return QStringLiteral("DGR n. 8/8745 - Allegato A, tabelle A.1.1 e A.1.2");
        case 5: case 7: return QStringLiteral("DGR n. 46-11968 - paragrafo 1.2 e tabelle 1 e 2 Allegato 3");
        case 6: return QStringLiteral("DGR n. 1362/2010 - Allegato 3, requisito 6.1.1, lettera A, tab. ") + suffisso;
        default: return {};
        }
    }
    if (tipo == QLatin1String("PrestEnA"))
        return norma == 2 ? QStringLiteral("DAL n. 156/2008 - Allegato 3, requisito 6.1.1, lettera B")
                          : QStringLiteral("DGR n. 1362/2010 - Allegato 3, requisito 6.1.1, lettera B");
    // These two kinds get the same reference whatever the rule.
    if (tipo == QLatin1String("EtaU30") || tipo == QLatin1String("EtaU100"))
        return QStringLiteral("DPR 412/93 art.6 c.1, DPR 551/99 art.4 c.1, DPR 660/96 art.4 c.1 e allegato VI, DLgs "
                              "192/05 come modificato da DLgs 311/06");
    if (tipo == QLatin1String("EtaC")) return QStringLiteral("DPR 412/93 - art. 6 comma 1 e allegato E2");
    for (const Riferimento& r : Riferimenti) {
        if (tipo != QLatin1String(r.tipo)) continue;
        switch (norma) {
        case 1: return QString::fromUtf8(r.r1);
        case 2: return QString::fromUtf8(r.r2);
        case 3: return QString::fromUtf8(r.r3);
        case 4: return QString::fromUtf8(r.r4);
        case 5: case 7: return QString::fromUtf8(r.r57);
        case 6: return QString::fromUtf8(r.r6);
        default: return {};
        }
    }
    return {};
}

} // namespace

// The rule code comes as text. Any code other than "1" to "7" has no help page.
QString ArgomentoGuidaRegionale(const QString& codiceNorma) {
    if (codiceNorma == QLatin1String("1") || codiceNorma == QLatin1String("4")) return QStringLiteral("REGIONE_LOMBARDIA.htm");
    if (codiceNorma == QLatin1String("2") || codiceNorma == QLatin1String("6"))
        return QStringLiteral("REGIONE_EMILIA_ROMAGNA.htm");
    if (codiceNorma == QLatin1String("3") || codiceNorma == QLatin1String("5") || codiceNorma == QLatin1String("7"))
        return QStringLiteral("REGIONE_PIEMONTE.htm");
    return {};
}

// Each branch fills only the slots its check prints. Slots left unset are not printed and are
// never counted as missing.
DettaglioVerifica Dettaglio(const QString& tipo, int norma, const DatiVerifica& d, bool storico,
                            const risultati::LavoroCalcolato* calcolato) {
    DettaglioVerifica out;
    // Turns any numeric optional into a double. An empty one gives a null QVariant, which the
    // final pass lists as missing.
    const auto val = [](const auto& v) {
        return v ? QVariant(static_cast<double>(*v)) : QVariant();
    };
    // A volume, a surface or a power: no value when missing or not above 0.
    const auto pos = [](const auto& v) {
        return v && *v > 0 ? QVariant(static_cast<double>(*v)) : QVariant();
    };
    const QVariant volumeLordo = pos(d.VOLUME_LORDO);
    const QVariant volumeNetto = pos(d.VOLUME_NETTO);
    const QVariant superficieUtile = pos(d.SUPERF_PIANTA_NETTA);
    const QVariant superficieEsterna = pos(d.SupDisperdente);
    // The ratio is given only when both the surface and the gross volume are positive. For
    // example, 600 m² over 2000 m³ gives 0.300 1/m, printed with three decimals.
    const QVariant rapportoSV = volumeLordo.isNull() || superficieEsterna.isNull()
                                    ? QVariant()
                                    : QVariant(*d.SupDisperdente / *d.VOLUME_LORDO);
    // The default format shows two decimals. A caller can pass an empty format, as pn does, or its
    // own format.
    const auto linea = [](const QString& didascalia, const QVariant& v, const QString& unita,
                          const QString& formato = QStringLiteral("0.00")) {
        return std::optional<LineaDettaglio>(LineaDettaglio{didascalia, v, unita, formato});
    };
    // Pn is always put in the first limit line, with no format.
    const auto pn = [&] { out.ammissibili[0] = linea(QStringLiteral("Potenza nominale (Pn)"), pos(d.PN), QStringLiteral("kW"), QString()); };
    // An efficiency and its limit as every document prints them.
    const auto rendimento = [&] {
        out.formatoAmmissibile = FormatoFigura(Figura::LimiteRendimento);
        out.formatoCalcolato = FormatoFigura(Figura::Rendimento);
    };
    // This choice picks between the two printed formulas: a constant for the range marked Pn>1000,
    // a logarithmic one otherwise.
    const bool oltre1000 = metodo::OltrePotenzaMassimaRendimentoGlobale(d.PN);
    const QString globale = oltre1000 ? QStringLiteral("84             [Pn>1000]") : QStringLiteral("75 + 3 Log(Pn) [Pn<=1000]");
    const QString aria = oltre1000 ? QStringLiteral("74             [Pn>1000]") : QStringLiteral("65 + 3 Log(Pn) [Pn<=1000]");
    const QString percento = QStringLiteral("%");
    // The reference is looked up before the branches. Only the final unknown-kind branch clears
    // it.
    out.riferimento = RiferimentoNorma(tipo, norma);
    // The sheet is assumed known until a branch rejects the kind.
    out.conosciuto = true;

    if (tipo == QLatin1String("PrestEn") || tipo == QLatin1String("PrestEn2") || tipo == QLatin1String("PrestEnR+A") ||
        tipo == QLatin1String("PrestEnR+A2")) {
        out.titolo = QStringLiteral("Prestazione energetica per la climatizzazione invernale");
        // An unrecognised climate zone is left without value, so it shows up as missing.
        out.ammissibili[0] = linea(QStringLiteral("Zona climatica"),
                                   ZonaClimaticaNota(d.ZONA_CLIMATICA) ? QVariant(d.ZONA_CLIMATICA) : QVariant(), QString());
        // Wrapping the plain number lets pos drop degree days of 0 or below.
        out.ammissibili[1] = linea(QStringLiteral("Gradi giorno (DPR 412)"), pos(std::optional<double>(d.GRADI_GIORNO)),
                                   QStringLiteral("GG"), QStringLiteral("0"));
        out.ammissibili[3] = linea(QStringLiteral("Volume lordo"), volumeLordo, QStringLiteral("m³"));
        out.ammissibili[4] = linea(QStringLiteral("Rapporto  S / V"), rapportoSV, QStringLiteral("1/m"), QStringLiteral("0.000"));
        out.unitaAmmissibile = d.UM_EP;
        // This is the default source. Rules 1 and 4 replace it with manual entry below.
        out.origine = DalCalcolo;
        out.calcolati[0] = linea(QStringLiteral("Q"), val(d.QSTOT_CCR), QStringLiteral("MJ"), QStringLiteral("0"));
        out.calcolati[2] = d.EPVolume ? linea(QStringLiteral("Volume lordo"), volumeLordo, QStringLiteral("m³"))
                                      : linea(QStringLiteral("Superficie utile"), superficieUtile, QStringLiteral("m²"));
        // Heating and hot water for the rows that judge both, heating alone for the others.
        out.calcolato = tipo.startsWith(QLatin1String("PrestEnR+A")) ? val(d.EP) : val(d.EPRisc);
        out.unitaCalcolato = d.UM_EP;
        const QString notaS = QStringLiteral("S è la superficie che delimita verso l'esterno (ovvero verso ambienti non "
                                             "dotati di impianto di riscaldamento) il volume riscaldato V. Allegato 3, "
                                             "requisito 6.1.1, lettera A.");
        switch (norma) {
        // Under these rules the user enters the values by hand, so the computed need and the
        // reference line are removed.
        case 1: case 4:
            out.origine = Manuale;
            out.calcolati[0].reset();
            out.calcolati[2].reset();
            out.nota = norma == 1 ? QStringLiteral("La superficie esterna lorda è la superficie che delimita l'ambiente "
                                                   "riscaldato verso ambienti non riscaldati, il volume riscaldato V come "
                                                   "richiesto dal DGR n. 8/5773 - Allegato A")
                                  : QStringLiteral("S è la superficie che delimita verso l'esterno (ovvero verso ambienti "
                                                   "non dotati di impianto di riscaldamento) il volume lordo a temperatura "
                                                   "controllata o climatizzato V.");
            out.ammissibili[2] = linea(QStringLiteral("Sup.esterna (senza tipo N)"), superficieEsterna, QStringLiteral("m²"));
            out.ammissibile = val(d.EPLim);
            break;
        case 2: case 6:
            out.nota = notaS;
            out.ammissibili[2] = linea(QStringLiteral("Superficie esterna"), superficieEsterna, QStringLiteral("m²"));
            // The "2" variants are judged against EPLimSV07, and the others against EPLim.
            out.ammissibile = tipo == QLatin1String("PrestEn2") || tipo == QLatin1String("PrestEnR+A2")
                                  ? val(d.EPLimSV07)
                                  : val(d.EPLim);
            if (tipo.startsWith(QLatin1String("PrestEnR+A")))
                out.calcolati[1] = linea(QStringLiteral("Qw,acs"), val(d.QwAcs), QStringLiteral("MJ"), FormatoFigura(Figura::Energia));
            break;
        // These rules retitle the check. Rule 3 also drops the S/V line and shows the floor area
        // as the reference, whatever EPVolume says.
        case 3: case 5: case 7:
            out.titolo = QStringLiteral("Fabbisogno energetico annuo per il riscaldamento");
            out.ammissibile = val(d.EPLim);
            out.calcolati[0] = linea(QStringLiteral("Qh"), val(d.QSTOT_CCR), QStringLiteral("MJ"), QStringLiteral("0"));
            if (norma == 3) {
                out.ammissibili[4].reset();
                out.calcolati[2] = linea(QStringLiteral("Superficie utile"), superficieUtile, QStringLiteral("m²"));
            }
            break;
        default: break;
        }
    } else if (tipo == QLatin1String("PrestEnA")) {
        out.titolo = QStringLiteral("Prestazione energetica per acqua calda sanitaria");
        // Non-residential buildings are referred to a volume, and dwellings to their mean floor
        // area.
        const bool nonRes = CategoriaNonResidenziale(d.CATEG_DPR412);
        const std::optional<LineaDettaglio> volume =
            norma == 2 ? linea(QStringLiteral("Volume netto"), volumeNetto, QStringLiteral("m³"))
                       : linea(QStringLiteral("Volume lordo"), volumeLordo, QStringLiteral("m³"));
        if (nonRes) {
            out.ammissibili[0] = volume;
            // An empty CodiceImpianto also differs from RcMenoAc, so it still gets the persons
            // line. Persons of 0 or fewer give no value.
            if (d.CodiceImpianto != Codice::RcMenoAc)
                out.ammissibili[1] = linea(QStringLiteral("Unità di misura"),
                                           d.Persone && *d.Persone > 0 ? QVariant(static_cast<int>(*d.Persone))
                                                                         : QVariant(),
                                           QString(), QStringLiteral("0"));
        } else {
            // The mean floor area of a dwelling: the floor area over the dwellings.
            out.ammissibili[0] =
                linea(QStringLiteral("Superficie utile media"),
                      superficieUtile.isNull() || !d.NrAppartamenti || *d.NrAppartamenti <= 0
                          ? QVariant()
                          : QVariant(*d.SUPERF_PIANTA_NETTA / *d.NrAppartamenti),
                      QStringLiteral("m²"));
        }
        // The historical flag selects limit B, and otherwise limit A.
        out.ammissibile = storico ? val(d.EPacsLimB)
                                  : val(d.EPacsLimA);
        out.unitaAmmissibile = d.UM_EP;
        out.origine = DalCalcolo;
        out.calcolati[0] = linea(QStringLiteral("Qw,acs"), val(d.QwAcs), QStringLiteral("MJ"), QStringLiteral("0"));
        // Non-residential sheets show the same volume line on both sides.
        out.calcolati[2] = nonRes ? volume : linea(QStringLiteral("Superficie utile"), superficieUtile, QStringLiteral("m²"));
        out.calcolato = val(d.EPacsRegionale);
        out.unitaCalcolato = d.UM_EP;
    } else if (tipo == QLatin1String("PrestRaffr")) {
        // Only rules 5, 6 and 7 set a title here. Any other rule leaves the title as the sheet was
        // built.
        if (norma == 5 || norma == 7) out.titolo = QStringLiteral("Fabbisogno energetico annuo per il raffrescamento");
        else if (norma == 6)
            out.titolo = QStringLiteral("Prestazione energetica per il raffrescamento estivo dell'involucro edilizio");
        out.ammissibile = val(d.EPeLim);
        out.unitaAmmissibile = d.UM_EP;
        out.origine = DalCalcolo;
        // The summer need: the sum of the days computed; no day computed is no need known.
        const std::optional<double> qc = calcolato ? calcolato->FabbisognoEstivo(d.ID_ZONA) : std::nullopt;
        out.calcolati[0] = linea(QStringLiteral("Qc"), qc ? QVariant(*qc) : QVariant(), QStringLiteral("MJ"), QStringLiteral("0"));
        out.calcolati[2] = d.EPVolume ? linea(QStringLiteral("Volume lordo"), volumeLordo, QStringLiteral("m³"))
                                      : linea(QStringLiteral("Superficie utile"), superficieUtile, QStringLiteral("m²"));
        out.calcolato = val(d.EPe);
        out.unitaCalcolato = d.UM_EP;
    } else if (tipo == QLatin1String("EtaG")) {
        // Rules 5 and 7 use their own title, and rule 4 prints its own note. The notes below print
        // the allowed efficiency as text, using the Pn range chosen above.
        out.titolo = norma == 5 || norma == 7 ? QStringLiteral("Rendimento globale impianto riscaldamento")
                                              : QStringLiteral("Rendimento globale medio stagionale Eta g");
        pn();
        if (norma == 4)
            out.nota = Righe({QStringLiteral("Efficienza globale media stagionale ammissibile"), globale,
                              QStringLiteral("con fluido termovettore liquido"), QString(), aria,
                              QStringLiteral("con fluido termovettore aria")});
        else if (norma == 5 || norma == 7)
            out.nota = Righe({QStringLiteral("Rendimento Globale ammissibile"),
                              oltre1000 ? QStringLiteral("86             [Pn>1000]") : QStringLiteral("77 + 3 Log(Pn) [Pn<=1000]")});
        else if (norma == 6)
            out.nota = Righe({QStringLiteral("Rendimento Globale ammissibile"), globale + QStringLiteral(" per impianti ad acqua"),
                              aria + QStringLiteral(" per impianti ad aria"),
                              (oltre1000 ? QStringLiteral("87             [Pn>1000]") : QStringLiteral("75 + 4 Log(Pn) [Pn<=1000]")) +
                                  QStringLiteral(" per edifici pubblici")});
        else out.nota = Righe({QStringLiteral("Rendimento Globale ammissibile"), globale});
        out.ammissibile = val(d.EtaGLim);
        out.unitaAmmissibile = percento;
        // Rules 1 and 4 take the efficiency from the user, and every other rule from the
        // calculation.
        out.origine = norma == 1 || norma == 4 ? Manuale : DalCalcolo;
        out.calcolato = val(d.EtaG);
        out.unitaCalcolato = percento;
        rendimento();
    } else if (tipo == QLatin1String("EtaGacs")) {
        // Only rules 5 and 7 title this check.
        if (norma == 5 || norma == 7) out.titolo = QStringLiteral("Rendimento globale impianto acqua sanitaria");
        // The limit is marked missing with the value (one member, "EtaGAcs", as the rule's row).
        out.ammissibile = val(d.EtaGAcsLim);
        out.unitaAmmissibile = percento;
        out.origine = DalCalcolo;
        out.calcolato = val(d.EtaGAcs);
        out.unitaCalcolato = percento;
        rendimento();
    } else if (tipo.startsWith(QLatin1String("EtaU")) || tipo == QLatin1String("EtaC")) {
        // Each row pairs a kind with its title, its limit value and its computed value, all taken
        // from the record.
        struct Def {
            const char* tipo;
            const char* titolo;
            const char* membroAmm;
            std::optional<double> amm;
            const char* membroCalc;
            std::optional<double> calc;
        };
        const Def defs[] = {
            {"EtaU30", "Rendimento utile -  30% Pn EtaU", "ETAU_30_AMM", d.ETAU_30_AMM, "ETAU_30_CAL", d.ETAU_30_CAL},
            {"EtaU30Gen", "Rendimento utile -  30% Pn EtaU (sost.generatore)", "EtaU30LimGen", d.EtaU30LimGen, "ETAU_30_CAL",
             d.ETAU_30_CAL},
            {"EtaU100", "Rendimento utile - 100% Pn EtaU", "ETAU_100_AMM", d.ETAU_100_AMM, "ETAU_100_CAL", d.ETAU_100_CAL},
            {"EtaU100er", "Rendimento utile - 100% Pn EtaU", "EtaU100Lim", d.EtaU100Lim, "ETAU_100_CAL", d.ETAU_100_CAL},
            {"EtaU100Gen", "Rendimento utile - 100% Pn EtaU (sost.generatore)", "EtaU100LimGen", d.EtaU100LimGen,
             "ETAU_100_CAL", d.ETAU_100_CAL},
            {"EtaUprim", "Rendimento utile EtaU, riferito all'energia primaria", "EtaUPrimLim", d.EtaUPrimLim, "EtaUPrim",
             d.EtaUPrim},
            {"EtaUprimGen", "Rendimento utile EtaU, riferito all'energia primaria", "EtaUPrimLimGen", d.EtaUPrimLimGen,
             "EtaUPrim", d.EtaUPrim},
            {"EtaC", "Rendimento di combustione 100% Pn EtaC", "ETAC_100_AMM", d.ETAC_100_AMM, "ETAC_100_CAL", d.ETAC_100_CAL},
        };
        const Def* def = nullptr;
        // The kinds in the table are distinct, so at most one row matches.
        for (const Def& x : defs)
            if (tipo == QLatin1String(x.tipo)) def = &x;
        // An "EtaU" kind that is not in the table returns at once, before the missing values are
        // collected, so its list stays empty.
        if (!def) {
            out.conosciuto = false;
            return out;
        }
        out.titolo = QString::fromUtf8(def->titolo);
        pn();
        const QString u30 = QStringLiteral("Rendimento Utile 30% ammissibile");
        const QString u100 = QStringLiteral("Rendimento Utile 100% ammissibile");
        const QString prim1 = QStringLiteral("Rendimento Utile 100%"), prim2 = QStringLiteral("riferito all'energia primaria");
        if (tipo == QLatin1String("EtaU30"))
            out.nota = Righe({u30, QStringLiteral("Caldaia Standard          = 80   + 3   Log(Pn)"),
                              QStringLiteral("Caldaia Bassa Temperatura = 87,5 + 1,5 Log(Pn)"),
                              QStringLiteral("Caldaia Gas a condensaz.  = 97   +     Log(Pn)")});
        else if (tipo == QLatin1String("EtaU30Gen")) out.nota = Righe({u30, QStringLiteral("85   + 3   Log(Pn)")});
        else if (tipo == QLatin1String("EtaU100"))
            out.nota = Righe({u100, QStringLiteral("Caldaia Standard          = 84   + 2   Log(Pn)"),
                              QStringLiteral("Caldaia Bassa Temperatura = 87,5 + 1,5 Log(Pn)"),
                              QStringLiteral("Caldaia Gas a condensaz.  = 91   +     Log(Pn)")});
        else if (tipo == QLatin1String("EtaU100er")) out.nota = Righe({u100, QStringLiteral("93   + 2   Log(Pn)")});
        else if (tipo == QLatin1String("EtaU100Gen")) out.nota = Righe({u100, QStringLiteral("90   + 2   Log(Pn)")});
        else if (tipo == QLatin1String("EtaUprim")) {
            // Rules other than 1, 2 and 4 get an empty note.
            if (norma == 1 || norma == 4) out.nota = Righe({prim1, prim2, QStringLiteral("90   + 3   Log(Pn)")});
            else if (norma == 2) out.nota = Righe({prim1, prim2, QStringLiteral("90   +     Log(Pn)")});
            else out.nota = QString();
        } else if (tipo == QLatin1String("EtaUprimGen")) {
            // Rule 6 joins rules 1 and 4 here. Rules not named get an empty note.
            if (norma == 1 || norma == 4 || norma == 6) out.nota = Righe({prim1, prim2, QStringLiteral("90   + 3   Log(Pn)")});
            else if (norma == 2) out.nota = Righe({prim1, prim2, QStringLiteral("90   + 2   Log(Pn)")});
            else out.nota = QString();
        } else out.nota = Righe({QStringLiteral("Rendimento Combustione 100%"), QStringLiteral("83 + 2 Log(Pn)")});
        out.ammissibile = val(def->amm);
        out.unitaAmmissibile = percento;
        // Primary-energy efficiencies come from the calculation. The others are the manufacturer's
        // figures.
        out.origine = tipo.startsWith(QLatin1String("EtaUprim")) ? DalCalcolo : Costruttore;
        out.calcolato = val(def->calc);
        out.unitaCalcolato = percento;
        rendimento();
    } else if (tipo == QLatin1String("SupTrasp")) {
        out.titolo = QStringLiteral("Superficie trasparente / Superficie Utile");
        // The limit of this ratio is fixed and does not depend on the rule.
        out.ammissibile = 0.18;
        out.unitaAmmissibile = QStringLiteral("-");
        out.origine = QStringLiteral("Dal rilievo delle superfici disperdenti");
        out.calcolati[0] = linea(QStringLiteral("Superficie trasparente"), val(d.SupTrasparente), QStringLiteral("m²"), FormatoFigura(Figura::Superficie));
        out.calcolati[1] = linea(QStringLiteral("Superficie Utile"), superficieUtile, QStringLiteral("m²"), FormatoFigura(Figura::Superficie));
        // The ratio is shown only when the floor area is positive.
        out.calcolato = superficieUtile.isNull() ? QVariant() : val(d.RappSupTrasp);
        out.unitaCalcolato = QStringLiteral("-");
    } else if (tipo == QLatin1String("Acs")) {
        out.titolo = QStringLiteral("Produzione ACS con fonte rinnovabile");
        // The historical flag lowers the renewable share from 50% to 20%. Rules 3, 5 and 7 require
        // 60% in both cases.
        double limite = storico ? 20.0 : 50.0;
        if (norma == 3 || norma == 5 || norma == 7) limite = 60.0;
        out.formatoAmmissibile = QStringLiteral("0.0");
        out.ammissibile = limite;
        out.unitaAmmissibile = percento;
        // The need as known (0 included); the share over a need of 0 is none.
        const QVariant qhSan = val(d.QhSan);
        const QVariant qhSanRinn = val(d.QhSanRinn);
        out.ammissibili[0] = linea(QStringLiteral("Fabbisogno energia utile  Qp,w"), qhSan, QStringLiteral("MJ"), FormatoFigura(Figura::Energia));
        // The minimum is the need times the share. For example, 10000 MJ at 50% gives 5000 MJ.
        out.ammissibili[1] = linea(QStringLiteral("Fabbisogno minimo energia rinnovabile"),
                                   qhSan.isNull() ? QVariant() : QVariant(*d.QhSan * limite / 100.0), QStringLiteral("MJ"),
                                   FormatoFigura(Figura::Energia));
        out.origine = DalCalcolo;
        // Both sides show the same need line. The missing pass lists it once.
        out.calcolati[0] = out.ammissibili[0];
        out.calcolati[1] = linea(QStringLiteral("Energia rinnovabile prodotta"), qhSanRinn, QStringLiteral("MJ"), FormatoFigura(Figura::Energia));
        out.formatoCalcolato = QStringLiteral("0.0");
        // With no share known, the computed value stays unset and is listed as missing.
        if (const std::optional<double> quota = QuotaRinnovabileAcs(d)) out.calcolato = *quota;
        out.unitaCalcolato = percento;
    } else if (tipo == QLatin1String("TrasmStr")) {
        if (norma == 5 || norma == 7) out.titolo = QStringLiteral("Trasmittanza media complessiva pareti opache");
        // The walls' fixed limit is compared with UmPareti2.
        out.ammissibile = 0.33;
        out.unitaAmmissibile = QStringLiteral("W/m²K");
        out.origine = QStringLiteral("Dal calcolo della trasmittanza");
        out.calcolato = val(d.UmPareti2);
        out.unitaCalcolato = QStringLiteral("W/m²K");
    } else {
        // An unrecognised kind has no reference. Its sheet is marked unknown, so no missing items
        // are gathered for it.
        out.conosciuto = false;
        out.riferimento.clear();
    }
    // What is missing, by caption: the limit, the computed value and the lines without value.
    if (out.conosciuto) {
        for (const auto& l : out.ammissibili)
            if (l && (!l->valore.isValid() || l->valore.isNull())) out.mancanti.append(l->didascalia);
        // The order of the list is: limit lines, the limit, computed lines not already listed,
        // then the computed value.
        if (!out.ammissibile.isValid() || out.ammissibile.isNull()) out.mancanti.append(QStringLiteral("Valore limite"));
        for (const auto& l : out.calcolati)
            if (l && (!l->valore.isValid() || l->valore.isNull()) && !out.mancanti.contains(l->didascalia))
                out.mancanti.append(l->didascalia);
        if (!out.calcolato.isValid() || out.calcolato.isNull()) out.mancanti.append(QStringLiteral("Valore calcolato"));
    }
    return out;
}

} // namespace bv
