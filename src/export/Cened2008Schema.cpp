/*
 * Builds the constant closing text of the CENED 2008 file. It holds the heating and cooling
 * monthly output groups with every month empty, the certificate data with placeholder values, the
 * technical report and annex E element lists taken from name tables, and empty verification
 * elements. Each line ends with Acapo. The text is made once and reused for every file.
 */
#include "export/Cened2008Sezioni.h"

#include "export/Cened2008Testo.h"

#include <QStringList>

namespace bv::cened2008 {

namespace {

// The twelve month tags, written in this order inside each monthly group.
const char* const Mesi[] = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};

// A monthly group on one line: start tag, the twelve empty months, end tag.
QString GruppoMensile(const char* gruppo) {
    // For example, GruppoMensile("EP_H") gives "<EP_H><Gen /><Feb />…<Dic /></EP_H>" on a single
    // line.
    QString riga = QStringLiteral("<%1>").arg(QLatin1String(gruppo));
    for (const char* m : Mesi) riga += QStringLiteral("<%1 />").arg(QLatin1String(m));
    return riga + QStringLiteral("</%1>").arg(QLatin1String(gruppo));
}

// An element of the report or annex lists: "*" after the name marks the value "False", else
// the element is empty.
void ElementiElenco(QString& out, const char* const* nomi) {
    // The table must end with nullptr, which is where the loop stops.
    for (; *nomi; ++nomi) {
        QString nome = QString::fromLatin1(*nomi);
        // "_1k*" is written as element _1k with the text False; "_1a" is written as an empty _1a.
        const bool falso = nome.endsWith(QLatin1Char('*'));
        if (falso) nome.chop(1);
        out += Elemento(nome, falso ? QStringLiteral("False") : QString()) + Acapo;
    }
}

// Element names of <Relazione_tecnica> in file order; a trailing "*" marks the value False.
const char* const RelazioneTecnica[] = {
    "_1a", "_id_comune", "_1c", "_1d", "_1e", "_1ebis", "_1g", "_1h", "_1i", "_1j", "_1k*", "_2a*", "_2b*", "_2c*",
    "_id_province", "_4b", "_4c", "_id_ambienti_riscaldati", "_4e", "_4f", "_5_1_aa", "_5_1_ab", "_5_1_ac", "_5_1_ad",
    "_5_1_ae", "_5_1_af", "_5_1_ag", "_5_1_ah", "_5_1_ai", "_5_1_ba", "_5_1_bb", "_5_1_bc", "_5_1_bd", "_5_1_be",
    "_5_1_bf", "_5_1_bg", "_5_1_bh", "_5_1_bi", "_5_1_ca*", "_5_1_cb*", "_5_1_cc", "_5_1_cd", "_5_1_ce", "_5_1_cf",
    "_5_1_cg", "_5_1_ch", "_5_1_ci", "_5_1_da", "_5_1_db", "_5_1_ea", "_5_1_eb", "_5_1_ec", "_5_1_fa", "_5_1_ga",
    "_5_1_ha", "_5_1_hb", "_5_1_hc", "_5_1_ia", "_5_1_ib", "_5_1_ic", "_5_1_id", "_5_1_ie", "_5_1_ja", "_5_1_ka",
    "_5_2_a", "_5_2_b", "_5_2_c", "_5_3_a", "_6_aa", "_6_ab", "_6_ac", "_6_ad", "_6_ae", "_6_af",
    "_id_impianti_riscaldamento", "_6_ba", "_6_be", "_6_ca", "_6_cb", "_6_cc", "_6_cd", "_6_ce", "_6_da", "_6_ea",
    "_6_eb", "_6_ec", "_6_fa", "_6_ga", "_7a", "_8a", "_9a", "_9b", "_9c", "_9d", "_9e", "_9f", "_9g", "_10a", "_10b",
    "_10c", "_10d", "_10e", nullptr};

// Element names of <Allegato_E> in file order, marked with "*" in the same way.
const char* const AllegatoE[] = {
    "_1a*", "_1aa", "_1ab", "_1ac", "_1ad", "_1ae", "_1af", "_1ag*", "_1ah*", "_1ai*", "_1b*", "_1ba", "_1bb", "_1bc",
    "_1c", "_1d*", "_1e*", "_2a", "_2b", "_2c", "_2d", "_2e", "_2f", "_2g", "_3a*", "_3b*", "_3c*", "_3d*", "_3e",
    "_3f", "_3g", "_3h*", "_3i*", "_3j*", "_3k*", "_3l*", "_3m", "_3n", "_3o", "_3p*", "_3q*", "_3r*", "_3s*",
    "_3t*", "_3u*", "_3v*", "_3w*", "_3x*", "_3y*", "_3z*", "_3aa*", "_3ab", "_3ac", "_3ad*", "_3ae", "_3af", "_3ag",
    "_3ah", "_3ai", "_3aj*", "_3ak*", "_3al*", "_3am", "_3an", "_3ao", "_3ap", "_3aq*", "_3ar*", "_3as*", "_3at*",
    "_3au*", "_3av*", "_3aw*", "_3ax*", "_3ay*", "_3az", "_3ba", "_3bb*", "_3bc", "_3bd*", "_3be*", "_3bf", "_3bg*",
    "_4a", "_5a", "_6a", "_7a", "_8a", "_8b", "_3vbis", "_3zbis", "_3albis", "_3awbis", "_3aybis*", "_3aytris*",
    "_3babis", "_3batris", nullptr};

} // namespace

namespace {

QString TestoSchema() {
    QString s;
    s += QStringLiteral("<Output_Qnh_Riscaldamento>") + Acapo;
    for (const char* g : {"Dispersioni_Trasmissione", "Dispersioni_Ventilazione", "Apporti_serra", "Coeff_utilizzazione",
                          "Apporti_interni", "Apporti_solari", "Fabbisogno_netto"})
        s += GruppoMensile(g) + Acapo;
    s += QStringLiteral("</Output_Qnh_Riscaldamento>") + Acapo;
    s += QStringLiteral("<Output_Qnh_Raffrescamento>") + Acapo;
    // The cooling groups are written in their own order, which differs from the heating groups.
    for (const char* g : {"Apporti_interni", "Apporti_solari", "Coeff_utilizzazione", "Dispersioni_Trasmissione",
                          "Dispersioni_Ventilazione", "Apporti_solari_opaco", "Fabbisogno_netto"})
        s += GruppoMensile(g) + Acapo;
    s += QStringLiteral("</Output_Qnh_Raffrescamento>") + Acapo;

    // The certificate data the receiving software computes: 0 or empty as placeholders of the
    // format, never values of this job.
    s += QStringLiteral("<Dati_certificazione>") + Acapo;
    // Each pair is an element name and its written placeholder text.
    static const char* const certificazione[][2] = {
        {"Rendimento_globale", "0"}, {"Zona_climatica", ""}, {"Gradi_giorno", "0"}, {"Volume_lordo_riscaldato", "0"},
        {"Superficie_utile_riscaldata", "0"}, {"Trasmittanza_media_involucro", "0"},
        {"Trasmittanza_media_copertura", "0"}, {"Trasmittanza_media_basamento", "0"},
        {"Trasmittanza_media_serramenti", "0"}, {"Tipologia_impianto_riscaldamento", ""}, {"Vettore_energetico", ""},
        {"EP_H", "0"}, {"E_H", "0"}, {"E_C", "0"}, {"EP_W", "0"}, {"EP_T", "0"}, {"E_FER", "0"}, {"Classe", ""},
        {"CO2", "0"}};
    for (const auto& c : certificazione) s += Elemento(QLatin1String(c[0]), QLatin1String(c[1])) + Acapo;
    s += QStringLiteral("</Dati_certificazione>") + Acapo;

    s += QStringLiteral("<Relazione_tecnica>") + Acapo;
    ElementiElenco(s, RelazioneTecnica);
    s += QStringLiteral("</Relazione_tecnica>") + Acapo;
    // Both verification sections are written empty, as a start tag directly followed by its end
    // tag.
    s += QStringLiteral("<Verifiche_trasmittanze></Verifiche_trasmittanze>") + Acapo;
    s += QStringLiteral("<Verifiche_igrometriche></Verifiche_igrometriche>") + Acapo;
    s += QStringLiteral("<Allegato_E>") + Acapo;
    ElementiElenco(s, AllegatoE);
    s += QStringLiteral("</Allegato_E>") + Acapo;
    return s;
}

} // namespace

QString Cened_Schema() {
    // The same text in every file: made once.
    static const QString testo = TestoSchema();
    return testo;
}

} // namespace bv::cened2008
