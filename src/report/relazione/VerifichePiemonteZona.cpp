/*
 * Builds the verdicts of page 10 under the Piemonte rules for one zone from the rows of the
 * verification window. CaricaVerifichePiemZona loads the record and its state through
 * Piem_CaricaVerifiche. VerifichePiemDaRecord then fills the captions and, on the 2007 page only,
 * the values. For each box, RigheBoxPiem10 picks the window rows that decide it from the required
 * codes, and EsitoBoxPiem10 combines their verdicts. Row numbers start at 1, as Piem_Righe numbers
 * them, and a number outside the rows counts as a missing check.
 */
#include "report/relazione/VerifichePiemonteZona.h"

#include "metodo/CodiceImpianto.h"
#include "report/relazione/DatiRelTec.h"
#include "verify/CodiciVerifica.h"
#include "verify/DatiVerifica.h"
#include "verify/ValoriVerifica.h"
#include "verify/RegolePiemonte.h"
#include "verify/RigheRegionali.h"

#include <QStringList>

namespace bv {

namespace {

// Only the codes 1 to 5 have a name; any other code, 0 included, gives empty text, so 3 gives
// "Pompa di calore".
QString GeneratorePiem10(int codice) {
    static const char* const nomi[] = {"Caldaia", "Aria calda", "Pompa di calore", "Tabellato", "Caldaia a condensazione"};
    return codice >= 1 && codice <= 5 ? QString::fromUtf8(nomi[codice - 1]) : QString();
}

// The window's row of a check code (the rows of both rules are numbered as their codes).
int RigaDelCodicePiem10(QChar codice) {
    // A code that no row carries gives 0, which EsitoBoxPiem10 rejects as out of range, so such a
    // box reports "verifica 0" as missing.
    for (int r = 1; r <= RighePiemonte09; ++r)
        if (CarVerifica(r) == QString(codice)) return r;
    return 0;
}

// What a row without verdict lacks.
QString MancaRigaPiem10(const RigaPiem& r) {
    // With no value at all the row lacks its elements; otherwise each of the design value and the
    // limit that is absent is named. With calcolato absent and limite present: "titolo: valore di
    // progetto non disponibile"; with both present but no verdict, the check itself is named.
    if (!r.valore) return r.titolo + QStringLiteral(": elementi da verificare mancanti o senza dati sufficienti");
    QStringList mancano;
    if (!r.calcolato) mancano << QStringLiteral("valore di progetto");
    if (!r.limite) mancano << QStringLiteral("valore limite");
    if (mancano.isEmpty()) mancano << QStringLiteral("verifica");
    return r.titolo + QStringLiteral(": ") + mancano.join(QStringLiteral(" e ")) + QStringLiteral(" non disponibile");
}

} // namespace

bool BoxPiem10Presente(int box, bool nove) {
    // Outside 0..9 there is no box; the 2009 page has all ten, the 2007 page only these five.
    if (box < 0 || box >= BoxPiemPagina10Max) return false;
    return nove || box == P10Opache || box == P10Finestre || box == P10Periodica || box == P10Fabbisogno ||
           box == P10RendGlobale;
}

QString CodiciBoxPiem10(int box, bool nove) {
    if (!BoxPiem10Presente(box, nove)) return {};
    static const char* const codici09[BoxPiemPagina10Max] = {"6789AB", "34", "5", "CD", "1", "E", "2", "G", "H", "F"};
    static const char* const codici07[BoxPiemPagina10Max] = {"34", "2", "", "6", "1", "", "", "5", "", ""};
    return QString::fromLatin1(nove ? codici09[box] : codici07[box]);
}

std::vector<int> RigheBoxPiem10(int box, bool nove, std::int32_t richieste, std::int32_t intervento) {
    const QString codici = CodiciBoxPiem10(box, nove);
    // A box none of whose codes is in the mask decides nothing, and the caller then marks it as
    // not required.
    if (codici.isEmpty() || !VerificaInMask(richieste, codici)) return {};
    const auto richiesto = [&](char c) { return VerificaInMask(richieste, QString(QLatin1Char(c))); };
    const auto riga = [](char c) { return RigaDelCodicePiem10(QLatin1Char(c)); };
    if (!nove) {
        // The opaque box: the first limits for the interventions 1 to 4, else the second ones.
        if (box == P10Opache) return {intervento >= 1 && intervento <= 4 ? riga('3') : riga('4')};
        // The other 2007 boxes have one code each ("2", "6", "1", "5"), whose row decides them.
        return {riga(codici.at(0).toLatin1())};
    }
    switch (box) {
    case P10Opache:
        // The partitions always; with them the first required of these codes, in this order.
        if (richiesto('6')) return {riga('B'), riga('6')};
        if (richiesto('7')) return {riga('B'), riga('7')};
        if (richiesto('9')) return {riga('B'), riga('9')};
        // Code A also brings row 8, between the partitions and A's own row.
        if (richiesto('A')) return {riga('B'), riga('8'), riga('A')};
        if (richiesto('8')) return {riga('B'), riga('8')};
        return {riga('B')};
    // The mask check above ensures that "3" is required whenever "4" is not.
    case P10Finestre: return {richiesto('4') ? riga('4') : riga('3')};
    case P10Periodica: return {richiesto('D') ? riga('D') : riga('C')};
    // The remaining 2009 boxes have one code each, so that code's row decides them.
    default: return {riga(codici.at(0).toLatin1())};
    }
}

EsitoBoxPiem EsitoBoxPiem10(const std::vector<int>& righe, const std::vector<RigaPiem>& riga) {
    EsitoBoxPiem out;
    // With no row the result keeps its default NonVerificabile and has an empty reason.
    if (righe.empty()) return out;
    QStringList mancano, negative;
    for (int r : righe) {
        // Out-of-range numbers, the 0 of an unknown code among them, are missing checks rather
        // than a crash on the vector.
        if (r < 1 || r > static_cast<int>(riga.size())) {
            mancano << QStringLiteral("verifica %1").arg(r);
            continue;
        }
        const RigaPiem& x = riga[static_cast<size_t>(r - 1)];
        if (x.esito == Esito::Negativa) negative << x.titolo;
        else if (x.esito != Esito::Positiva) mancano << MancaRigaPiem10(x);
    }
    // A missing row outweighs a failed one, but the failed titles are still added after it, e.g.
    // "Non verificabile: X: valore limite non disponibile. Negativa: Y."
    if (!mancano.isEmpty()) {
        out.esito = Esito::NonVerificabile;
        out.motivo = QStringLiteral("Non verificabile: ") + mancano.join(QStringLiteral("; ")) + QLatin1Char('.');
        if (!negative.isEmpty())
            out.motivo += QStringLiteral(" Negativa: ") + negative.join(QStringLiteral("; ")) + QLatin1Char('.');
        return out;
    }
    // This is reached only when every row had a verdict.
    out.esito = negative.isEmpty() ? Esito::Positiva : Esito::Negativa;
    return out;
}

VerifichePiemZona VerifichePiemDaRecord(const DatiVerifica& d, const StatoPiemonte& s) {
    VerifichePiemZona z;
    z.idZona = d.ID_ZONA;
    z.nove = RegolaPiemonte09(d.NormaL);
    // Every box starts with no verdict, so boxes that are absent, not required or unloaded never
    // show one.
    z.esiti.fill(Esito::NonVerificabile);
    // With no results only the notice is set: trovata stays false and no value or caption is
    // filled.
    if (!s.trovato) {
        z.avviso = QStringLiteral("Risultati di calcolo della zona non disponibili: eseguire il calcolo della zona.");
        return z;
    }
    z.trovata = true;
    z.generatore = GeneratorePiem10(d.GEN_SCELTO);
    z.intervento = z.nove ? Piem_Intervento09(d.NL_Appl) : Piem_Intervento(d.NL_Appl);
    // A value that is not known gives an empty optional and is shown as missing.
    const auto noto = [](const auto& v) { return valori::Come<double>(v); };
    if (!z.nove) {
        z.ep = noto(d.EPRisc);
        z.epLim = noto(d.EPLim);
        z.acsRinnovabile = noto(d.QhSanRinn);
        // The minimum is 60 % of the hot-water need: a need of 1000 MJ gives 600 MJ, and no known
        // need gives no minimum.
        if (const std::optional<double> qhSan = noto(d.QhSan)) z.acsMinimo = 0.6 * *qhSan;
    }
    // The window's rows are built once and shared by all ten boxes.
    const std::vector<RigaPiem> righe = Piem_Righe(d, s);
    for (int b = 0; b < BoxPiemPagina10Max; ++b) {
        const auto i = static_cast<size_t>(b);
        const std::vector<int> decidono = RigheBoxPiem10(b, z.nove, d.NL_Abil, d.NL_Appl);
        z.richieste[i] = !decidono.empty();
        if (!z.richieste[i]) continue;
        const EsitoBoxPiem e = EsitoBoxPiem10(decidono, righe);
        z.esiti[i] = e.esito;
        z.motivi[i] = e.motivo;
    }
    return z;
}

VerifichePiemZona CaricaVerifichePiemZona(const DatiRelTec& dati, db::Database& lavoro,
                                          const risultati::LavoroCalcolato& calcolato, long idZona) {
    // A fresh record for each call, filled by the load, so nothing of another zone remains.
    DatiVerifica d;
    const StatoPiemonte s =
        Piem_CaricaVerifiche(idZona, dati.ZONA_CLIMATICA, dati.GRADI_GIORNO, calcolato.Codice(idZona),
                             dati.ImpiantoCentralizzato ? 0 : 1, dati.NormaL, lavoro, d, nullptr, calcolato);
    VerifichePiemZona z = VerifichePiemDaRecord(d, s);
    // The zone asked for and the rule of the report record replace those set from the loaded
    // record.
    z.idZona = idZona;
    z.nove = RegolaPiemonte09(dati.NormaL);
    return z;
}

} // namespace bv
