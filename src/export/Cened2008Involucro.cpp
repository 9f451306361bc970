/*
 * Writes the envelope sections of a Cened 2008 export as text: one <involucro> block for each
 * opaque group and one for each window group, each a fixed sequence of elements built with
 * Elemento and ended with Acapo. AreeOpache has to run before Cened_InvOpachi, because it fills in
 * the group areas from the elevation rows and nets openings out of the element that follows them.
 * Small lookups turn the program's codes into the format's ids, texts and factors, and an unknown
 * code gives an empty result that leaves the matching elements blank. When a value cannot be
 * written, a notice naming the group, the element and the reason is added to avvisi, and the
 * export goes on.
 */
#include "export/Cened2008Sezioni.h"

#include "export/Cened2008Testo.h"
#include "metodo/ColoreStruttura.h"
#include "metodo/Costanti.h"

namespace bv::cened2008 {

namespace {

// Month names of the solar-gain elements.
const char* const MesiInvolucro[12] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                       "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

// "M 1 S" for the messages: kind, number and orientation of a group.
QString NomeGruppoOpaco(const GruppoOpaco& g) {
    // A lowercase "m" marks a window module and is spelled out. Any other kind is used as written
    // and joined to the number with no space, e.g. "P3 N (solaio)".
    QString s = (g.tipo == QLatin1String("m") ? QStringLiteral("modulo finestra, struttura M") : g.tipo)
                + QString::number(g.numero);
    // The orientation is trimmed, so a code made only of spaces adds nothing to the name.
    if (!g.orientamento.trimmed().isEmpty()) s += QStringLiteral(" ") + g.orientamento.trimmed();
    if (!g.descrizione.isEmpty()) s += QStringLiteral(" (") + g.descrizione + QStringLiteral(")");
    return s;
}

// Same naming for windows: window 3 facing SE with no description gives "finestra F3 SE".
QString NomeFinestra(const GruppoTrasparente& g) {
    QString s = QStringLiteral("finestra F") + QString::number(g.finestra);
    if (!g.orientamento.trimmed().isEmpty()) s += QStringLiteral(" ") + g.orientamento.trimmed();
    if (!g.descrizione.isEmpty()) s += QStringLiteral(" (") + g.descrizione + QStringLiteral(")");
    return s;
}

// An absent value becomes an empty string, so the element is written empty rather than as 0.
QString NumOpz(const std::optional<double>& v, const char* formato) {
    return v ? Cened_Num(*v, QLatin1String(formato)) : QString();
}

} // namespace

// Rows are read in order. A negative row is an opening whose size builds up and is taken off the
// next positive row. For example, rows -1.5, -2, +10 give that element 6.5. Only M, S and P rows
// add to groups; other rows only feed the deduction.
void AreeOpache(std::vector<GruppoOpaco>& gruppi, const std::vector<RigaElevazione>& righe) {
    double deduzione = 0;
    for (const RigaElevazione& r : righe) {
        std::optional<double> area;
        if (!r.superficie) {
            deduzione = 0;  // an element without area: nothing to take the deductions from
        } else if (*r.superficie < 0) {
            area = -*r.superficie;
            // A negative "Z" row is taken off nothing. Because it is also neither M, S nor P, it
            // has no effect at all.
            if (r.tipo != QLatin1String("Z")) deduzione += *area;
        } else {
            const double netta = *r.superficie - deduzione;
            // Openings larger than the element clamp its area to 0: 12 against 10 gives 0, and the
            // extra 2 is dropped, not carried forward.
            area = netta < 0 ? 0.0 : netta;
            deduzione = 0;
        }
        if (r.tipo != QLatin1String("M") && r.tipo != QLatin1String("S") && r.tipo != QLatin1String("P")) continue;
        for (GruppoOpaco& g : gruppi) {
            // Kind, number and orientation must match exactly, with no trimming. Only the first
            // matching group is updated, and a row that matches no group is ignored.
            if (g.tipo != r.tipo || g.numero != r.elemento || g.orientamento != r.orientamento) continue;
            // A row without area empties the group's total. Later rows only add to a total that is
            // present, so the group stays empty for the rest of the walk. A group that starts
            // empty is never summed.
            if (!area)
                g.superficie.reset();
            else if (g.superficie)
                *g.superficie += *area;
            break;
        }
    }
}

// Turns a trimmed orientation code into the format's text and the name of the monthly irradiation
// variable in the climate data. An unknown code gives an empty text, which Cened_InvTrasp treats
// as a missing orientation.
OrientamentoCened Orientamento(const QString& codice) {
    static const struct {
        const char* codice;
        const char* testo;
        const char* variabile;
    } tabella[] = {{"OR", "Orizzontale", "H_000"}, {"E", "Est", "H_090"},       {"O", "Ovest", "H_270"},
                   {"N", "Nord", "H_360"},         {"NE", "Nord/Est", "H_045"}, {"NO", "Nord/Ovest", "H_315"},
                   {"S", "Sud", "H_180"},          {"SE", "Sud/Est", "H_135"},  {"SO", "Sud/Ovest", "H_225"}};
    const QString c = codice.trimmed();
    for (const auto& r : tabella)
        if (c == QLatin1String(r.codice)) return {QString::fromLatin1(r.testo), QString::fromLatin1(r.variabile)};
    return {};
}

// Maps a border code to the format's id, text and Ft; "A" and "N" share one entry. Any other code
// leaves the id empty, and callers check that id before writing Ft, Ht or the border id.
ConfineCened Confine(const QString& codice) {
    const QString c = codice.trimmed();
    if (c == QLatin1String("A") || c == QLatin1String("N"))
        return {13, QStringLiteral("Ambienti interni riscaldati da altro impianto"), 0.2};
    if (c == QLatin1String("G")) return {2, QStringLiteral("Terreno"), 0.45};
    if (c == QLatin1String("T")) return {1, QStringLiteral("Esterno"), 1.0};
    if (c == QLatin1String("U")) return {9, QStringLiteral("Ambienti interni non riscaldati"), 0.5};
    return {};
}

// The column depends on the temperature variation: above -0.5 gives 0, from -0.5 down to above
// -1.5 gives 1, and lower gives 2. For example, -1 facing S gives 0.85. An empty orientation gives
// 0, which zeroes the gains; "OR" and unknown codes give 1.
double FattoreContesto(const QString& orientamento, double variazione) {
    const QString o = orientamento.trimmed();
    const int colonna = variazione > -0.5 ? 0 : variazione > -1.5 ? 1 : 2;
    if (o.isEmpty()) return 0;
    static const double estOvest[3] = {0.7, 0.82, 1}, nord[3] = {0.94, 0.98, 1}, sud[3] = {0.62, 0.85, 1};
    if (o == QLatin1String("E") || o == QLatin1String("O")) return estOvest[colonna];
    if (o == QLatin1String("N") || o == QLatin1String("NE") || o == QLatin1String("NO")) return nord[colonna];
    if (o == QLatin1String("S") || o == QLatin1String("SE") || o == QLatin1String("SO")) return sud[colonna];
    return 1;
}

// Zero or negative pane counts give an empty id. Any count from three up is written as triple.
VetraturaCened Vetratura(int vetri) {
    if (vetri <= 0) return {};
    if (vetri == 1) return {1, QStringLiteral("Singolo"), 5.9};
    if (vetri == 2) return {3, QStringLiteral("Doppio"), 3.3};
    return {6, QStringLiteral("Triplo"), 1.8};
}

// The monthly figure still has to be multiplied by that month's irradiation, which Cened_InvTrasp
// does for each month.
double FattoreSolareMensile(double contesto, double g, double area) {
    // In double precision: the monthly values carry five decimals of watts, beyond the seven
    // digits a single would keep.
    return contesto * g * area * (1e6 / metodo::SecondiGiorno * 0.87 * 0.85);
}

// Emits one block per opaque group in d.opachi order. Values that are missing leave their element
// empty and add a notice, so the block always has the same elements in the same order.
QString Cened_InvOpachi(const DatiInvolucro& d, Avvisi& avvisi) {
    QString s;
    const auto riga = [&s](const QString& t) { s += t + Acapo; };
    const auto elemento = [&s](const char* nome, const QString& v) { s += Elemento(QLatin1String(nome), v) + Acapo; };
    for (const GruppoOpaco& g : d.opachi) {
        const QString nome = NomeGruppoOpaco(g);
        const auto avvisa = [&](const char* elem, const QString& motivo) {
            avvisi.push_back({d.dove, QLatin1String(elem), nome + QStringLiteral(": ") + motivo});
        };
        // For a structure that was not found, this notice covers it. The later notices about
        // colour, border and U are skipped for that group because their checks require
        // strutturaTrovata.
        if (!g.strutturaTrovata)
            avvisa("involucro", QStringLiteral("struttura non trovata tra le strutture opache: descrizione, confine, "
                                               "trasmittanza e colore lasciati vuoti"));
        const ConfineCened confine = Confine(g.confine);
        // Uppercasing lets the window module "m" take the wall component. Kinds other than M, P
        // and S keep Fer 1 and an empty component id.
        const QString tipo = g.tipo.toUpper();
        QString idComp, testoComp;
        double fer = 1;
        if (tipo == QLatin1String("M")) idComp = QStringLiteral("1"), testoComp = QStringLiteral("Parete verticale"), fer = 1;
        if (tipo == QLatin1String("P"))
            idComp = QStringLiteral("6"), testoComp = QStringLiteral("Solaio verso terra o esterno"), fer = 0.8;
        if (tipo == QLatin1String("S")) idComp = QStringLiteral("2"), testoComp = QStringLiteral("Copertura"), fer = 0.8;
        // Any non-zero inclination replaces the kind's value. A tilted S roof gets 0.9 instead of
        // 0.8.
        if (g.inclinazione && *g.inclinazione != 0) fer = 0.9;

        riga(QStringLiteral("<involucro>"));
        // A structure without colour takes the medium colour's absorption (the format's default),
        // and the notice says so; a structure not found has none.
        if (g.strutturaTrovata && !g.colore)
            avvisa("Assorbimento", QStringLiteral("colore non indicato: assorbimento 0,6 del colore medio"));
        std::optional<double> assorbimento;
        // Colour 2 stands in when none is given. A structure that was not found keeps the
        // absorption empty.
        if (g.strutturaTrovata) assorbimento = metodo::ColoreStruttura(g.colore.value_or(2)).Assorbimento();
        elemento("Assorbimento", NumOpz(assorbimento, "0.0"));
        elemento("Codice", QString::number(g.numero));
        elemento("Descrizione", Cened_Testo(g.descrizione, 50));
        elemento("Esposizione", Orientamento(g.orientamento).testo);
        elemento("Fer", Cened_Num(fer, QStringLiteral("0.0")));
        // Elements the program has no data for are written with fixed values.
        riga(QStringLiteral("<Fo>0</Fo>"));
        if (g.strutturaTrovata && !confine.id)
            avvisa("AmbienteCircostante",
                   QStringLiteral("confine \"%1\" non previsto dal formato: ambiente circostante e Ft lasciati vuoti")
                       .arg(g.confine.trimmed()));
        // Ft is computed once and written both here and inside AmbienteCircostante, so the two
        // copies always agree.
        const QString ft = confine.id ? Cened_Num(confine.ft, QStringLiteral("0.0")) : QString();
        elemento("Ft", ft);
        if (!g.superficie) avvisa("Superficie", QStringLiteral("superficie di un elemento non calcolata: lasciata vuota"));
        if (g.strutturaTrovata && !g.u) avvisa("U", QStringLiteral("trasmittanza non calcolata: lasciata vuota"));
        std::optional<double> ht;
        // Ht is U × area × Ft. For example, U 0.5, area 20 and ground (Ft 0.45) give 4.5. It is
        // empty if any of the three is missing.
        if (g.u && g.superficie && confine.id) ht = *g.u * *g.superficie * confine.ft;
        elemento("Ht", NumOpz(ht, "0.0"));
        elemento("Superficie", NumOpz(g.superficie, "0.0"));
        elemento("U", NumOpz(g.u, "0.000"));
        // Opaque solar gains are written as 0 for all twelve months.
        for (const char* mese : MesiInvolucro) riga(QStringLiteral("<Potenza_solare_%1>0</Potenza_solare_%1>").arg(QLatin1String(mese)));
        riga(QStringLiteral("<AmbienteCircostante>"));
        elemento("id", confine.id ? QString::number(*confine.id) : QString());
        elemento("Descrizione", confine.descrizione);
        elemento("Ft", ft);
        riga(QStringLiteral("</AmbienteCircostante>"));
        riga(QStringLiteral("<Tipologia>"));
        riga(QStringLiteral("<id>0</id>"));
        riga(QStringLiteral("<Descrizione></Descrizione>"));
        riga(QStringLiteral("<Trasmittanza>0</Trasmittanza>"));
        riga(QStringLiteral("</Tipologia>"));
        riga(QStringLiteral("<Tipo_Componente>"));
        elemento("id", idComp);
        elemento("Descrizione", testoComp);
        riga(QStringLiteral("</Tipo_Componente>"));
        riga(QStringLiteral("<DescrizioneParete>"));
        riga(QStringLiteral("<id>0</id>"));
        riga(QStringLiteral("<Descrizione></Descrizione>"));
        riga(QStringLiteral("<Fpt>0</Fpt>"));
        riga(QStringLiteral("</DescrizioneParete>"));
        riga(QStringLiteral("</involucro>"));
    }
    return s;
}

// Emits one block per window group in d.trasparenti order. Areas, heat loss and solar gains are
// all scaled from the group's total area.
QString Cened_InvTrasp(const DatiInvolucro& d, Avvisi& avvisi) {
    QString s;
    const auto riga = [&s](const QString& t) { s += t + Acapo; };
    const auto elemento = [&s](const char* nome, const QString& v) { s += Elemento(QLatin1String(nome), v) + Acapo; };
    for (const GruppoTrasparente& g : d.trasparenti) {
        const QString nome = NomeFinestra(g);
        const auto avvisa = [&](const char* elem, const QString& motivo) {
            avvisi.push_back({d.dove, QLatin1String(elem), nome + QStringLiteral(": ") + motivo});
        };
        const OrientamentoCened orient = Orientamento(g.orientamento);
        const VetraturaCened vetri = Vetratura(g.vetri);
        const double area = g.superficie.value_or(0);
        // A value proportional to the area, empty when the area or the factor is missing.
        const auto perArea = [&g](const std::optional<double>& fattore, const char* formato) {
            return g.superficie && fattore ? Cened_Num(*g.superficie * *fattore, QLatin1String(formato)) : QString();
        };

        // The monthly solar gains: context x g x area x constant x irradiation of the month.
        std::optional<double> fattore;
        // Only the first missing input is reported, so each window gets at most one solar-gain
        // notice here. A missing area is skipped in this chain because the Superficie_totale
        // notice below covers it.
        if (orient.testo.isEmpty())
            avvisa("Esposizione", QStringLiteral("orientamento non indicato: esposizione e apporti solari lasciati vuoti"));
        else if (!d.variazioneTemp)
            avvisa("Potenza_solare",
                   QStringLiteral("situazione ambientale (variazione di temperatura) non indicata: apporti solari lasciati vuoti"));
        else if (!g.g)
            avvisa("Potenza_solare", QStringLiteral("fattore solare del vetro non indicato: apporti solari lasciati vuoti"));
        else if (!g.superficie)
            ;  // named below
        else if (!g.irraggiamento)
            avvisa("Potenza_solare",
                   QStringLiteral("irradiazione mensile %1 mancante nei dati climatici: apporti solari lasciati vuoti")
                       .arg(orient.variabile));
        else
            fattore = FattoreSolareMensile(FattoreContesto(g.orientamento, *d.variazioneTemp), *g.g, area);
        if (!g.superficie)
            avvisa("Superficie_totale", QStringLiteral("superficie non calcolata: superfici, dispersione e apporti lasciati vuoti"));
        // A missing Uw is read as a window without frames. It also stops the Uf and
        // Perimetro_vetro notices, which only apply when Uw is present.
        if (!g.uw) avvisa("Uw", QStringLiteral("finestra senza telai: Uw, vetratura e dispersione lasciati vuoti"));
        if (g.uw && !g.uTelaio) avvisa("Uf", QStringLiteral("trasmittanza del telaio non indicata: lasciata vuota"));
        if (g.uw && !g.perimetroSuArea)
            avvisa("Perimetro_vetro", QStringLiteral("perimetro del vetro o superficie della finestra non indicati: lasciato vuoto"));
        if (!g.ug) avvisa("Ug", QStringLiteral("trasmittanza del vetro non indicata: lasciata vuota"));

        riga(QStringLiteral("<involucro>"));
        elemento("Descrizione", Cened_Testo(g.descrizione, 50));
        riga(QStringLiteral("<Distanza_orizzontale>0</Distanza_orizzontale>"));
        riga(QStringLiteral("<Distanza_verticale>0</Distanza_verticale>"));
        elemento("Esposizione", orient.testo);
        riga(QStringLiteral("<Distanziatore>Metallico</Distanziatore>"));
        riga(QStringLiteral("<Fattore_riduzione>0.87</Fattore_riduzione>"));
        riga(QStringLiteral("<Ff>1</Ff>"));
        riga(QStringLiteral("<Fo>1</Fo>"));
        riga(QStringLiteral("<Ht_cassonetto>0</Ht_cassonetto>"));
        elemento("Ht_serramento", perArea(g.uw, "0.0"));
        riga(QStringLiteral("<Ostruzioni>0</Ostruzioni>"));
        // Perimetro_vetro is perimeter-per-area times area. It shares one output line with the
        // fixed depth and PSIg elements.
        s += Elemento(QStringLiteral("Perimetro_vetro"), perArea(g.perimetroSuArea, "0.000"))
             + QStringLiteral("<Profondita_orizzontale>0</Profondita_orizzontale><Profondita_verticale>0</Profondita_verticale>"
                              "<PSIg>0</PSIg>")
             + Acapo;
        // Frame and glass are fixed shares of the total area, 0.13 and 0.87. For 2 m² this writes
        // 0.2600 and 1.7400.
        elemento("Superficie_telaio", perArea(0.13, "0.0000"));
        elemento("Superficie_vetro", perArea(0.87, "0.0000"));
        riga(QStringLiteral("<SuperficieCassonetti>0</SuperficieCassonetti>"));
        elemento("Superficie_totale", perArea(1.0, "0.0"));
        riga(QStringLiteral("<U_cassonetto>0</U_cassonetto>"));
        elemento("Uf", NumOpz(g.uTelaio, "0.000"));
        elemento("Ug", NumOpz(g.ug, "0.000"));
        elemento("Uw", NumOpz(g.uw, "0.000"));
        // The same twelve values are written under both seasons. Index m runs over the irradiation
        // array in the same order as MesiInvolucro. The array is read only when fattore is set,
        // and that requires the irradiation to be present.
        for (const char* stagione : {"inverno", "estate"})
            for (int m = 0; m < 12; ++m)
                s += Elemento(QStringLiteral("Potenza_solare_%1_%2").arg(QLatin1String(stagione), QLatin1String(MesiInvolucro[m])),
                              fattore ? Cened_Num(*fattore * (*g.irraggiamento)[m], QStringLiteral("0.00000")) : QString())
                     + Acapo;
        // Superficie_totale is written again after the monthly gains, with the same value as
        // before.
        elemento("Superficie_totale", perArea(1.0, "0.0"));
        elemento("g", NumOpz(g.g, "0.00000"));
        riga(QStringLiteral("<n_serramenti>1</n_serramenti>"));
        riga(QStringLiteral("<AmbienteCircostante>"));
        riga(QStringLiteral("    <Id>0</Id>"));
        riga(QStringLiteral("    <Descrizione></Descrizione>"));
        riga(QStringLiteral("    <Ft>0</Ft>"));
        riga(QStringLiteral("</AmbienteCircostante>"));
        riga(QStringLiteral("<FattoreSolare>"));
        // Id, text and U come from Vetratura. All three stay empty when the pane count is zero or
        // less.
        elemento("Id", vetri.id ? QString::number(*vetri.id) : QString());
        elemento("Tipo_vetratura", vetri.testo);
        elemento("U_vetro", vetri.id ? Cened_Num(vetri.u, QStringLiteral("0.00")) : QString());
        elemento("Valore", NumOpz(g.g, "0.00"));
        riga(QStringLiteral("</FattoreSolare>"));
        // The frame and the remaining descriptive blocks are fixed text, the same for every
        // window.
        riga(QStringLiteral("<Telaio>"));
        riga(QStringLiteral("    <Id>1</Id>"));
        riga(QStringLiteral("    <Descrizione>Legno</Descrizione>"));
        riga(QStringLiteral("    <U>1.6</U>"));
        riga(QStringLiteral("</Telaio>"));
        riga(QStringLiteral("<Tipologia>"));
        riga(QStringLiteral("    <Id>0</Id>"));
        riga(QStringLiteral("    <Descrizione></Descrizione>"));
        riga(QStringLiteral("    <Tramittanza>0</Tramittanza>"));
        riga(QStringLiteral("</Tipologia>"));
        riga(QStringLiteral("<Tipo_Componente>"));
        riga(QStringLiteral("    <Id>0</Id>"));
        riga(QStringLiteral("    <Descrizione></Descrizione>"));
        riga(QStringLiteral("</Tipo_Componente>"));
        riga(QStringLiteral("</involucro>"));
    }
    return s;
}

} // namespace bv::cened2008
