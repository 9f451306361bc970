/*
 * Builds the envelope tables of a report. RtfArray resets the session's row state, then
 * RigheClassePrestazione or RigheTrasmittanza pushes one six-cell row per listed component into
 * Stato.RigheArray. Cell 0 stays empty; cells 1 to 5 hold the code, the description, then the
 * value, limit and verdict (or the time shift, decrement factor and class). The rows come from the
 * session's national tables for national kinds and from the verification record's tables
 * otherwise. Under a Piemonte rule the rule's own element list decides both which rows appear and
 * their verdicts.
 */
#include "report/relazione/TabelleInvolucro.h"

#include "platform/core/ErroreRun.h"
#include "platform/num/Arrotonda.h"
#include "report/relazione/FunzioniValore.h"
#include "report/relazione/SessioneRelazione.h"
#include "shell/GestioneErrore.h"
#include "platform/db/Dati.h"
#include "verify/ClassiEnergetiche.h"
#include "verify/RegolePiemonte.h"

#include <cmath>
#include <optional>

namespace bv {

namespace {

// Reads a cell as a number: nothing for an invalid or null variant or for text that does not
// convert, so a 0 stays distinct from a missing value.
std::optional<double> Numero(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok ? std::optional<double>(x) : std::nullopt;
}

// The Piemonte element list that judges the components of a report table: the rule's own
// list, so that the document and the verification window give one verdict. Nothing for a
// table the rule does not check (partitions and glass under the 2007 rule) or without a job.
std::optional<ElencoVerifica> ElencoPiemonte(SessioneRelazione& s, const QString& tipo, int kind) {
    const bool nove = RegolaPiemonte09(kind);
    QString elenco;
    if (tipo == QLatin1String("Opache")) elenco = QStringLiteral("Opache");
    else if (tipo == QLatin1String("Divisori") && nove) elenco = QStringLiteral("OpacheDiv");
    else if (tipo == QLatin1String("Trasparenti")) elenco = QStringLiteral("Infissi");
    else if (tipo == QLatin1String("Vetri") && nove) elenco = QStringLiteral("Vetri");
    // An unrecognised tipo leaves elenco empty, so nothing is returned before any lookup.
    db::Database* lavoro = s.Lavoro();
    if (elenco.isEmpty() || !lavoro) return std::nullopt;
    return Piem_ElementiVerifica(elenco, kind, s.Verifica, *lavoro);
}

// True when the code's first character is one of the letters, case included ('m' does not match
// "M"). An empty code compares a null QChar, which the loop never reaches because it stops at the
// terminating zero, so the result is false.
bool Inizia(const QString& codice, const char* lettere) {
    const QChar c = codice.isEmpty() ? QChar() : codice.at(0);
    for (const char* l = lettere; *l; ++l)
        if (c == QLatin1Char(*l)) return true;
    return false;
}

// The summer class of the opaque components (Emilia-Romagna 2008 rule only): every row of the
// zone's opaque table with the time shift (hours, as the engine gives it), the decrement factor
// and the class "I" to "V". A structure the job does not hold, or that cannot be computed
// (no layers, no climate), shows "n.d." in the three cells.
void RigheClassePrestazione(SessioneRelazione& s) {
    StatoRelazione& st = s.Stato;
    const TabellaRecord& sorgente = s.Verifica.TabOpache;
    db::Database* lavoro = s.Lavoro();
    // With no engine or no job, o stays empty and every row shows n.d.
    const CalcoloOnda onda = s.Onda();
    static const char* romani[] = {"I", "II", "III", "IV", "V"};
    for (int i = 0; i < sorgente.Righe(); ++i) {
        const QString codice = sorgente.Valore(QStringLiteral("Codice"), i).toString();
        std::optional<OndaTermica> o;
        if (lavoro && onda) {
            db::EsitoLettura lettura;
            // The report code is TipoStr joined to NumStr ("M" and 3 give "M3"). The query turns
            // it back into the structure's numeric key for the engine; a failed read or no match
            // leaves o empty.
            const QVariant chiave = db::LeggiValore(
                *lavoro,
                db::Istruzione(QStringLiteral("SELECT Codice FROM StrOpache WHERE TipoStr || CAST(NumStr AS TEXT) = ?"),
                               {codice}),
                &lettura);
            if (lettura.riuscita() && !chiave.isNull()) o = onda(chiave.toLongLong());
        }
        std::array<QVariant, 6> r;
        r[1] = codice;
        r[2] = sorgente.Valore(QStringLiteral("Descr"), i);
        if (o) {
            r[3] = std::abs(o->sfasamento);  // the time shift's length in hours; kept signed
            r[4] = o->attenuazione;
            // The class is clamped to 1..5 so the index into romani stays in 0..4 (3 gives "III").
            // The signed shift is passed here, not the absolute value shown in r[3].
            r[5] = QString::fromLatin1(romani[std::clamp(QualitaEstiva(o->sfasamento, o->attenuazione), 1, 5) - 1]);
        } else {
            r[3] = r[4] = r[5] = NonDisponibile();
        }
        st.RigheArray.push_back(r);
        // RigaCorrente counts the rows pushed; RtfArray resets it before expanding the templates.
        ++st.RigaCorrente;
    }
}

// The rows of a table of U values ("Opache", "Divisori", "Trasparenti", "Vetri") into
// Stato.RigheArray; conNR is raised when a row is written "NR*".
void RigheTrasmittanza(SessioneRelazione& s, const QString& tipo, const QString& categoria, bool& conNR) {
    StatoRelazione& st = s.Stato;
    const int kind = st.TipoRelazione;
    // Kinds -2 and -3 read the session's own national tables; every other kind reads the
    // verification record.
    const bool nazionale = kind == -2 || kind == -3;
    const bool trasparente = tipo == QLatin1String("Trasparenti") || tipo == QLatin1String("Vetri");
    const TabellaRecord& sorgente = nazionale ? (trasparente ? st.TabTrasparentiNaz : st.TabOpacheNaz)
                                              : (trasparente ? s.Verifica.TabTrasparenti : s.Verifica.TabOpache);
    const QString colonna = tipo == QLatin1String("Vetri")         ? QStringLiteral("TrasmV")
                            : tipo == QLatin1String("Trasparenti") ? QStringLiteral("TrasmI")
                                                                   : QStringLiteral("Trasm");
    const int cValore = GetRecCol(sorgente, colonna);
    // Without the value column no row is written. The limit is read from the column right after
    // it, so the two columns must stay adjacent.
    if (cValore < 0) return;
    const int cLimite = cValore + 1;

    bool applica = false;
    // applica gives the default for whether a listed row gets a verdict. National documents ask
    // for 6G (glazing) or 7HI, kinds 1/4 and 2/6 ask the record for their own codes, and any other
    // kind leaves it false, so its non-Piemonte rows show NR*.
    if (nazionale) applica = trasparente ? s.VerificaRichiesta(QStringLiteral("6G")) : s.VerificaRichiesta(QStringLiteral("7HI"));
    else if (kind == 1 || kind == 4)
        applica = s.Verifica.VerificaAbilitata(tipo == QLatin1String("Opache")     ? QStringLiteral("9A")
                                               : tipo == QLatin1String("Divisori") ? QStringLiteral("9AF")
                                                                                   : QStringLiteral("8G"));
    else if (kind == 2 || kind == 6)
        applica = s.Verifica.VerificaAbilitata(tipo == QLatin1String("Opache")     ? QStringLiteral("G")
                                               : tipo == QLatin1String("Divisori") ? QStringLiteral("M")
                                                                                   : QStringLiteral("EF"));
    const bool e8 = categoria.left(3) == QLatin1String("E.8");
    // A negative kind is a national document, whatever its number.
    const bool piemonte = kind > 0 && RegolaPiemonte(kind);
    // The Piemonte list is read once per table, not per row.
    const std::optional<ElencoVerifica> elencoPiem = piemonte ? ElencoPiemonte(s, tipo, kind) : std::nullopt;

    for (int i = 0; i < sorgente.Righe(); ++i) {
        const QString codice = sorgente.Valore(QStringLiteral("Codice"), i).toString();
        const QString conf = sorgente.Valore(QStringLiteral("Tipo"), i).toString();
        const std::optional<double> limite = Numero(sorgente.Valore(cLimite, i));
        // limPos needs a known, positive limit, so a zero or missing limit drops the row from most
        // of the lists below.
        const bool limPos = limite && *limite > 0;
        const bool tug = conf == QLatin1String("T") || conf == QLatin1String("U") || conf == QLatin1String("G");
        bool elencata = false;
        // verifica starts from the table-wide applica; only the national "I" branch overrides it
        // per row.
        bool verifica = applica;
        if (tipo == QLatin1String("Opache")) {
            if (nazionale) {
                if (s.VerificaRichiesta(QStringLiteral("H"))) {
                    // With H required, a row is listed for conf T, U or G, or E outside E.8. For
                    // E.8 the code must also start with M, and the limit must always be positive.
                    elencata = (tug || (conf == QLatin1String("E") && !e8)) && (!e8 || Inizia(codice, "M")) && limPos;
                } else if (s.VerificaRichiesta(QStringLiteral("I"))) {
                    if (e8) {
                        elencata = conf != QLatin1String("N");
                        verifica = false;
                    } else if (conf == QLatin1String("E")) {
                        elencata = limPos;
                        verifica = true;
                    } else if (conf != QLatin1String("N")) {
                        elencata = true;
                        verifica = false;
                    }
                } else {
                    elencata = Inizia(codice, "MPS") && (tug || (conf == QLatin1String("E") && !e8)) && limPos;
                }
            } else if (kind == 1 || kind == 4) {
                elencata = Inizia(codice, "MPS") && tug && limPos;
            } else if (kind == 2 || kind == 6) {
                elencata = conf != QLatin1String("E") && conf != QLatin1String("N") && limPos;
            }
        } else if (tipo == QLatin1String("Divisori")) {
            if (kind == -2) elencata = !e8 && Inizia(codice, "MPS") && conf == QLatin1String("N") && limPos;
            else if (kind == -3)
                elencata = !e8 && conf == QLatin1String("N") &&
                           (s.VerificaRichiesta(QStringLiteral("I")) || Inizia(codice, "MPS")) && limPos;
            else if (kind == 1 || kind == 4)
                elencata = Inizia(codice, "MPS") && (conf == QLatin1String("N") || conf == QLatin1String("E")) && limPos;
            else if (kind == 2 || kind == 6)
                elencata = (conf == QLatin1String("E") || conf == QLatin1String("N")) && limPos;
            else elencata = conf == QLatin1String("N");
        } else if (tipo == QLatin1String("Trasparenti")) {
            // Glazed components are all listed, except under kind 4 with check G, where only conf
            // N rows with a positive limit are.
            elencata = true;
            if (kind == 4 && s.Verifica.VerificaAbilitata(QStringLiteral("G")))
                elencata = conf == QLatin1String("N") && limPos;
        } else if (tipo == QLatin1String("Vetri")) {
            // Glass: kind 6 lists rows with a positive limit, any other kind every code not
            // starting with M or m.
            if (kind == 6) elencata = limPos;
            else elencata = !codice.toUpper().startsWith(QLatin1Char('M'));
        }
        // Piemonte: the components the rule's list judges, whatever the kind of table.
        const ElementoVerifica* giudicato = nullptr;
        // With a Piemonte rule the list replaces every choice above. A row appears only when its
        // code is in the list, the last matching entry wins, and with no list no row appears at
        // all.
        if (piemonte) {
            if (elencoPiem)
                for (const ElementoVerifica& e : elencoPiem->righe)
                    if (e.codice == codice) giudicato = &e;
            elencata = giudicato != nullptr;
        }
        if (!elencata) continue;

        std::array<QVariant, 6> r;
        r[1] = codice;
        r[2] = sorgente.Valore(QStringLiteral("Descr"), i);
        const std::optional<double> valore = Numero(sorgente.Valore(cValore, i));
        r[3] = valore ? QVariant(*valore) : QVariant(NonDisponibile());
        if (giudicato) {
            // Piemonte rows take limit and verdict from the rule's element, with n.d. for a
            // missing limit or an element that cannot be verified.
            r[4] = giudicato->limite ? QVariant(*giudicato->limite) : QVariant(NonDisponibile());
            r[5] = giudicato->esito == Esito::NonVerificabile ? QVariant(NonDisponibile())
                                                              : QVariant(PosNeg(giudicato->esito == Esito::Positiva));
        } else if (verifica && limite && *limite <= 0) {
            // No limit for this component: it takes no part in the check.
            r[4] = QStringLiteral("-");
            r[5] = QStringLiteral("-");
        } else if (verifica) {
            if (!valore || !limite) {
                // The limit is narrowed to float and back, so the shown value is the float nearest
                // the stored limit.
                r[4] = limite ? QVariant(static_cast<double>(static_cast<float>(*limite))) : QVariant(NonDisponibile());
                r[5] = NonDisponibile();
            } else {
                r[4] = static_cast<double>(static_cast<float>(*limite));
                // The value is rounded to 3 decimals before the comparison. Kinds 1 and 4 need it
                // strictly below the limit, the others at most equal: 0.3004 rounds to 0.3 and
                // passes a 0.3 limit only outside kinds 1 and 4.
                const double v = ArrotondaPari(*valore, 3);
                r[5] = PosNeg(kind == 1 || kind == 4 ? v < *limite : v <= *limite);
            }
        } else {
            r[4] = QStringLiteral("NR*");
            r[5] = QStringLiteral("NR*");
            // Listed rows without a check show NR*, and conNR lets RtfArray raise the report's
            // note.
            conNR = true;
        }
        st.RigheArray.push_back(r);
        ++st.RigaCorrente;
    }
}

} // namespace

void RtfArray(SessioneRelazione& s, const QString& tipo, const QString& categoria, const QString& intestazione,
              const QString& rigaModello) {
    StatoRelazione& st = s.Stato;
    EseguiPasso(QStringLiteral("RtfArray"), [&] {
        st.GruppoCorrente = tipo;
        // One placeholder row comes first, so a size above 1 later means at least one component
        // was listed. An empty table writes no header.
        st.RigheArray.assign(1, {});
        st.RigaCorrente = 0;
        bool conNR = false;
        if (tipo == QLatin1String("ClsPrest")) {
            // ClsPrest rows are built only for document kind 2; any other kind leaves the table
            // empty, so nothing is written.
            if (st.TipoRelazione == 2) RigheClassePrestazione(s);
        } else {
            RigheTrasmittanza(s, tipo, categoria, conNR);
        }

        // TabellaCorrente names this table while the row templates are expanded and is cleared
        // once they are done.
        st.TabellaCorrente = tipo;
        if (st.RigheArray.size() > 1) {
            // Rows from index 1: cell 0 of the array is the unused row 0.
            st.RigheArray.erase(st.RigheArray.begin());
            ReportAddRpt(s.Rtf, intestazione, true);
            const QByteArray modello = RtfGetRpt(s.Rtf, rigaModello);
            // RigaCorrente walks the rows again from 0, adding one expanded copy of the row
            // template per row.
            for (st.RigaCorrente = 0; st.RigaCorrente < static_cast<long>(st.RigheArray.size()); ++st.RigaCorrente)
                ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, modello, false), true);
            // The note flag is only raised here, never cleared, and only for a table that was
            // written.
            st.NotaNR = st.NotaNR || conNR;
        }
        st.TabellaCorrente.clear();
    });
    st.TabellaCorrente.clear();
}

} // namespace bv
