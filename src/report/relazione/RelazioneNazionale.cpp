/*
 * Writes the national technical report, titled DLgs311 under rule 2 and DPR59 otherwise, and holds
 * the helpers the regional reports share. The shared helpers are table expansion, structure
 * tables, the per-plant closing page and delivery. RtfRelaz_311 calls ConsegnaRelazione, which
 * checks the templates, runs the writer, accepts the file only as one complete RTF document, and
 * then saves and opens it. ScriviRelazione311 resets StatoRelazione and sets the report kind to
 * the negated rule. For each zone, PreparaZona311 loads the components, the required checks and
 * the limits scaled for the report before the section templates run. The helpers pass the current
 * row, table, counter and group to template expansion through the session's Stato, and clear them
 * afterwards.
 */
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/AvvioRelazione.h"

#include "metodo/CodiceImpianto.h"
#include "metodo/InterventiNazionali.h"
#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"
#include "platform/ui/Avanzamento.h"
#include "platform/ui/Ui.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/relazione/TabelleInvolucro.h"
#include "shell/GestioneErrore.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "site/clima/modUni10349.h"
#include "verify/ApplicabilitaNazionale.h"
#include "verify/CodiciVerifica.h"
#include "verify/ComponentiZona.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <functional>

namespace bv {

namespace {

// Binds a zone id as a 64-bit query parameter.
QVariant Id(long id) { return QVariant::fromValue<qlonglong>(id); }

// The query of a table by its row template.
db::Istruzione QueryTabella(const QString& riga, const QString& ruolo) {
    // Matches by exact name only: "16_DatiProf" matches, "16_DatiProf2" does not.
    const auto in = [&](std::initializer_list<const char*> nomi) {
        for (const char* n : nomi)
            if (riga == QLatin1String(n)) return true;
        return false;
    };
    // The role is bound as a parameter, so it filters the professionals' rows without becoming
    // part of the SQL text.
    if (in({"16_DatiProf", "A16_DatiProf", "Q16_DatiProf", "Q82_DatiProf", "Q84_DatiFirmaProf", "C16_DatiProf",
            "C36_DatiFirmaProf"}))
        return db::Istruzione(QStringLiteral("SELECT * FROM RT_Profess WHERE TipoProf=?"), {ruolo});
    if (in({"25_Gener", "A25_Gener"})) return QStringLiteral("SELECT * FROM RT_Generatori ORDER BY ID");
    if (in({"35_SistReg", "A35_SistReg"})) return QStringLiteral("SELECT * FROM RT_Sistemi_Regolaz ORDER BY ID");
    if (in({"45_DispReg", "A45_DispReg"})) return QStringLiteral("SELECT * FROM RT_Dispositivi_Regolaz ORDER BY ID");
    if (in({"55_Camini", "A55_Camini"})) return QStringLiteral("SELECT * FROM RT_Camini ORDER BY ID");
    // Only the roles "RT_Pompe" and "RT_Ventilatori", in any letter case, pick a table. Any other
    // role gets an empty statement, and the table prints one empty row.
    if (in({"66_DatiPompeVent", "A66_DatiPompeVent"})) {
        // Only the two tables of the report pages: a name from data never reaches SQL.
        if (ruolo.compare(QLatin1String("RT_Pompe"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("SELECT * FROM RT_Pompe ORDER BY ID");
        if (ruolo.compare(QLatin1String("RT_Ventilatori"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("SELECT * FROM RT_Ventilatori ORDER BY ID");
        return {};
    }
    if (in({"86_DatiRicambi", "A86_DatiRicambi", "Q62_NRicambi"})) return QStringLiteral("SELECT * FROM RT_Ricambi ORDER BY ID");
    if (in({"88_DatiPortate", "A88_DatiPortate", "Q66_PRicambi"})) return QStringLiteral("SELECT * FROM RT_Portate ORDER BY ID");
    // The designer and signature templates list both the insulation and the plant designers,
    // whatever role is passed.
    if (in({"96_DatiProf", "98_Firma", "A96_DatiProf", "A98_Firma"}))
        return QStringLiteral("SELECT * FROM RT_Profess WHERE TipoProf='RT_PrgIso' OR TipoProf='RT_PrgImp'");
    // For an unknown template the statement is empty, so RtfTable reads nothing and writes the row
    // template once with no record.
    return {};
}

// The limit column of the rows scaled in place (a Null limit stays Null).
void ScalaLimite(TabellaRecord& t, const char* colonna, double fattore, bool soloNonNE) {
    const QString c = QString::fromLatin1(colonna);
    for (int i = 0; i < t.Righe(); ++i) {
        // With soloNonNE, the kinds "N" and "E" keep their limits; every other kind is scaled.
        if (soloNonNE) {
            const QString tipo = t.Valore(QStringLiteral("Tipo"), i).toString();
            if (tipo == QLatin1String("N") || tipo == QLatin1String("E")) continue;
        }
        const QVariant v = t.Valore(c, i);
        if (!v.isValid() || v.isNull()) continue;
        // A limit of 0.30 scaled by 1.3 is stored as 0.39.
        t.Imposta(c, i, v.toDouble() * fattore);
    }
}

// True when the report file is one RTF document: it begins with the document head and its
// groups close exactly at its end (the marker groups after it aside).
bool DocumentoCompleto(const QString& percorso) {
    QFile f(percorso);
    // An unreadable file counts as incomplete, and the caller discards it.
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray b = f.readAll();
    if (!b.startsWith("{\\rtf")) return false;
    int livello = 0;
    bool chiuso = false;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char c = b[i];
        // A backslash skips the character after it, so escaped braces and backslashes are not
        // counted as group marks.
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '{') {
            // After the top group has closed, the only groups allowed are those starting with
            // "{\*\BvRptName ", which is 14 characters. Any other group after the end makes the
            // file incomplete.
            if (chiuso && !b.mid(i, 14).startsWith("{\\*\\BvRptName ")) return false;
            ++livello;
        } else if (c == '}') {
            // A close with no matching open makes the file incomplete.
            if (--livello < 0) return false;
            if (livello == 0 && !chiuso) chiuso = true;
        }
    }
    // "{\rtf1 x}{\*\BvRptName a}" passes. "{\rtf1 {x}" ends at level 1 and fails.
    return chiuso && livello == 0;
}

} // namespace

// The scalings run in a fixed order on the tables passed in. Check "6" raises both transparent
// limit columns by 30 %. Check "7" raises the opaque limits of every kind except "N" and "E". For
// a public building with "GH", the same columns are then multiplied by 0.9. With "7" and "GH", an
// opaque limit of 0.30 becomes 0.39 and then 0.351.
void LimitiRelazione(TabellaRecord& opache, TabellaRecord& trasparenti, std::int32_t richieste, bool pubblico) {
    if (VerificaInMask(richieste, QStringLiteral("6"))) {
        ScalaLimite(trasparenti, "TrAmmI", 1.3, false);
        ScalaLimite(trasparenti, "TrAmmV", 1.3, false);
    }
    if (VerificaInMask(richieste, QStringLiteral("7"))) ScalaLimite(opache, "TrAmm", 1.3, true);
    if (VerificaInMask(richieste, QStringLiteral("GH")) && pubblico) {
        ScalaLimite(trasparenti, "TrAmmI", 0.9, false);
        ScalaLimite(trasparenti, "TrAmmV", 0.9, false);
        ScalaLimite(opache, "TrAmm", 0.9, true);
    }
}

// Rule 2 gives "DLgs311"; every other rule gives "DPR59".
QString SuffissoRelazione311(int norma) {
    return QStringLiteral(" - Relazione tecnica ") + (norma == 2 ? QStringLiteral("DLgs311") : QStringLiteral("DPR59"));
}

void RtfChiusuraImpianti(SessioneRelazione& s, const QString& modello, bool perImpiantoZona) {
    // The template is fetched once and expanded as many times as needed.
    const QByteArray chiusura = RtfGetRpt(s.Rtf, modello);
    db::Database* lavoro = s.Lavoro();
    // Without a per-zone plant, or without a job, the page is written once with no table row set.
    if (!perImpiantoZona || !lavoro) {
        ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, chiusura, false), true);
        return;
    }
    // Otherwise the page is written once per zone Rendimenti row, in zone order. Each expansion
    // sees that row and the zone's description.
    std::vector<RecordDati> impianti = LeggiRecord(
        *lavoro, QStringLiteral("SELECT Rendimenti.*, Zone.Descrizione FROM Rendimenti LEFT JOIN Zone ON "
                                "Rendimenti.ID_ZONA=Zone.ID_ZONA WHERE Rendimenti.ID_ZONA>0 ORDER BY Zone.NR_ZONA"));
    // When there are no zone rows, the building row is used, with the building's description under
    // the same column name. When both are empty, nothing is written.
    if (impianti.empty())
        impianti = LeggiRecord(*lavoro, QStringLiteral("SELECT Rendimenti.*, Dati_Edificio.Descrizione AS Descrizione "
                                                       "FROM Rendimenti, Dati_Edificio WHERE Rendimenti.ID_ZONA=0"));
    StatoRelazione& st = s.Stato;
    for (const RecordDati& r : impianti) {
        st.RsTabella = r;
        ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, chiusura, false), true);
    }
    // The row is cleared so the templates that follow do not read the last plant.
    st.RsTabella = RecordDati();
}

QString RtfTable(SessioneRelazione& s, const QString& intestazione, const QString& riga, const QString& ruolo) {
    StatoRelazione& st = s.Stato;
    // The whole table is written as one step named "RtfTable". The clean-up after it runs whatever
    // the step did.
    EseguiPasso(QStringLiteral("RtfTable"), [&] {
        const db::Istruzione sql = QueryTabella(riga, ruolo);
        st.TabellaCorrente = ruolo;
        // The row counter starts at 1 and rises by one after each row is written.
        st.RigaCorrente = 1;
        // The group is the role without its first three characters, so "RT_Pompe" gives "Pompe".
        if (riga == QLatin1String("66_DatiPompeVent") || riga == QLatin1String("A66_DatiPompeVent")) st.GruppoCorrente = ruolo.mid(3);
        if (!intestazione.isEmpty()) ReportAddRpt(s.Rtf, intestazione, true);
        const QByteArray modello = RtfGetRpt(s.Rtf, riga);
        std::vector<RecordDati> righe;
        if (!sql.Sql().isEmpty() && s.Lavoro()) righe = LeggiRecord(*s.Lavoro(), sql);
        // An empty table still prints its row template once, with no record and the flag set to
        // true.
        if (righe.empty()) {
            st.RsTabella = RecordDati();
            ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, modello, true), true);
        }
        for (const RecordDati& r : righe) {
            st.RsTabella = r;
            ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, modello, false), true);
            // The column Volume_Riscaldato is read here as the generator kind that picks the extra
            // pages below; a Null value reads through NonNullo with the number flag.
            const int tipo = static_cast<int>(db::NonNullo(r.Valore(QStringLiteral("Volume_Riscaldato")), true).toDouble());
            if (s.Dati.NormaL == 4 && riga == QLatin1String("A25_Gener")) {
                if (tipo == 1) ReportAddRpt(s.Rtf, QStringLiteral("A26_Cond"), true);
                if (tipo == 3) {
                    const int lettera = static_cast<int>(db::NonNullo(r.Valore(QStringLiteral("NL_PCalTipo")), true).toDouble());
                    // The heat-pump page letter is 'A' plus NL_PCalTipo, so a value of 2 writes
                    // "A27_PCalC". The COP page follows it.
                    ReportAddRpt(s.Rtf, QStringLiteral("A27_PCal") + QChar(65 + lettera), true);
                    ReportAddRpt(s.Rtf, QStringLiteral("A28_PCalCOP"), true);
                }
            }
            // Under rule 6, only kind 1 on "25_Gener" adds the efficiency page.
            if (s.Dati.NormaL == 6 && riga == QLatin1String("25_Gener") && tipo == 1)
                ReportAddRpt(s.Rtf, QStringLiteral("26_EtaCond"), true);
            ++st.RigaCorrente;
        }
    });
    // The table name and row are cleared after the step, so later templates see no current table.
    st.TabellaCorrente.clear();
    st.RsTabella = RecordDati();
    // Always returns an empty text; the output goes to the report file.
    return {};
}

namespace {

// The job's opaque structures of the hygrothermal and mass tables, read once a document.
const StruttureRelazione& StruttureDocumento(StatoRelazione& st, db::Database& lavoro) {
    StruttureRelazione& t = st.StruttureVTI;
    // The cache lives in StatoRelazione, which the writers reset at the start of each report. So
    // the structures are read once per document, however many zones ask for them.
    if (t.lette) return t;
    t.lette = true;
    // The code joins the kind and the number, so kind "T" with number 3 gives "T3". The rows are
    // ordered by kind and then by number.
    t.righe = LeggiRecord(lavoro,
                          QStringLiteral("SELECT TipoStr || CAST(NumStr AS TEXT) AS Codice, Descr, ChkVTI, MotivoVTI, ChkMassa, "
                                         "MassaNoInt, MassaAreica, YIE FROM StrOpache ORDER BY TipoStr, NumStr"),
                          &t.riuscita);
    // posto maps each code to its index in the job's structures. StruttureZona uses it to turn a
    // table row into a structure.
    for (int i = 0; i < static_cast<int>(t.righe.size()); ++i)
        t.posto.insert(t.righe[static_cast<std::size_t>(i)].Valore(QStringLiteral("Codice")).toString(), i);
    return t;
}

// The structures of a zone's table, in the order of the tables: the place of each in the
// job's structures and its first row in the table. Rows for which `salta` says so are left
// out.
std::vector<std::pair<int, int>> StruttureZona(const StruttureRelazione& tutte, const TabellaRecord& tabella,
                                               const std::function<bool(int)>& salta = {}) {
    // Rows with an unknown code, and repeats of a structure already seen, are skipped; the first
    // table row of each structure is kept. Sorting the pairs puts the structures in the job's
    // order. Rows with codes T2, T1, T2 give T1 with its row 1, then T2 with its row 0.
    std::vector<std::pair<int, int>> out;
    QSet<int> viste;
    for (int r = 0; r < tabella.Righe(); ++r) {
        if (salta && salta(r)) continue;
        const auto it = tutte.posto.constFind(tabella.Valore(QStringLiteral("Codice"), r).toString());
        if (it == tutte.posto.constEnd() || viste.contains(*it)) continue;
        viste.insert(*it);
        out.emplace_back(*it, r);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Under the heading of a structures table whose zone has no component at all (a job whose
// elevations hold none): why the table has no row.
void NotaSenzaStrutture(SessioneRelazione& s, const TabellaRecord& tabella) {
    // The note is written only when the table has no rows at all; a table whose rows all match no
    // job structure gets none.
    if (tabella.Righe() > 0) return;
    ReportAdd(s.Rtf, QByteArrayLiteral("\\pard\\plain\\sa60\\f0\\fs20\\i Nessuna struttura opaca negli elementi disperdenti dei "
                                       "prospetti.\\par\r\n"),
              true);
}

} // namespace

QString RtfVTI(SessioneRelazione& s, long, const QString& prefisso) {
    StatoRelazione& st = s.Stato;
    EseguiPasso(QStringLiteral("RtfVTI"), [&] {
        db::Database* lavoro = s.Lavoro();
        // With no job, or when the structures could not be read, nothing is written, not even the
        // heading.
        if (!lavoro) return;
        const StruttureRelazione& tutte = StruttureDocumento(st, *lavoro);
        if (!tutte.riuscita) return;
        const int kind = st.TipoRelazione;
        st.TabellaCorrente = QStringLiteral("VTI");
        const auto riga = [&](int posto) -> const RecordDati& { return tutte.righe[static_cast<std::size_t>(posto)]; };
        // Kinds -3 (national rule 3), 4, 5 and 7 get two tables, a hygrothermal one and a mass
        // one. Every other kind gets a single table.
        const bool dueTabelle = kind == -3 || kind == 4 || kind == 5 || kind == 7;
        if (!dueTabelle) {
            // Rule 6 lists the mass table's structures, each with its own row of that table;
            // rule 3 leaves out the structures toward other heated units ("N").
            if (kind == 6) st.TabMassa = s.Verifica.TabMassa;
            // Kind -2 (national rule 2) lists st.TabMassa, which PreparaZona311 fills from the
            // zone's components. Kind 6 lists the checked mass table. Every other kind lists the
            // checked opaque table.
            const TabellaRecord& tab = kind == -2 ? st.TabMassa : kind == 6 ? s.Verifica.TabMassa : s.Verifica.TabOpache;
            const auto versoN = [&](int r) { return tab.Valore(QStringLiteral("Tipo"), r).toString() == QLatin1String("N"); };
            const std::vector<std::pair<int, int>> zona =
                kind == 3 ? StruttureZona(tutte, tab, versoN) : StruttureZona(tutte, tab);
            // Outside rule 6 the counter numbers the structures written, from 1. Under rule 6 it
            // is overwritten with each structure's row in the mass table.
            st.RigaCorrente = 1;
            ReportAddRpt(s.Rtf, prefisso + QStringLiteral("77_Int2TabPag11"), true);
            NotaSenzaStrutture(s, tab);
            const QByteArray modello = RtfGetRpt(s.Rtf, prefisso + QStringLiteral("78_Dati2TabPag11"));
            // Under rule 6 the counter is the row of the mass table; the rows are numbered
            // from 1 all the same.
            long numero = 0;
            for (const auto& [posto, r] : zona) {
                st.RsTabella = riga(posto);
                if (kind == 6) {
                    st.RigaCorrente = r;
                    st.NumeroRiga = ++numero;
                }
                ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, modello, false), true);
                if (kind != 6) ++st.RigaCorrente;
            }
            // The printed row number is cleared so later templates do not show it.
            st.NumeroRiga = 0;
        } else {
            const QString p = kind == 4 ? QStringLiteral("A") : QString();
            // Rule 4 takes the hygrothermal table from st.TabStrutture, which PreparaZonaLomb
            // copies there. The other two-table kinds use the mass table for both lists.
            const TabellaRecord& igro = kind == 4 ? st.TabStrutture : st.TabMassa;
            ReportAddRpt(s.Rtf, p + QStringLiteral("77_IntVtiTab"), true);
            NotaSenzaStrutture(s, igro);
            QByteArray modello = RtfGetRpt(s.Rtf, p + QStringLiteral("78_DatiVtiTab"));
            for (const auto& [posto, r] : StruttureZona(tutte, igro)) {
                st.RsTabella = riga(posto);
                // Here the counter is the structure's first row in the table, so the template
                // reads that row's values.
                st.RigaCorrente = r;
                ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, modello, false), true);
            }
            ReportAddRpt(s.Rtf, p + QStringLiteral("77_IntMsTab"), true);
            NotaSenzaStrutture(s, st.TabMassa);
            modello = RtfGetRpt(s.Rtf, p + QStringLiteral("78_DatiMsTab"));
            for (const auto& [posto, r] : StruttureZona(tutte, st.TabMassa)) {
                // The mass list keeps only the structures whose first row in the mass table has a
                // kind starting with "T".
                if (!st.TabMassa.Valore(QStringLiteral("Tipo"), r).toString().startsWith(QLatin1Char('T'))) continue;
                st.RsTabella = riga(posto);
                st.RigaCorrente = r;
                ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, modello, false), true);
            }
        }
    });
    st.TabellaCorrente.clear();
    st.RsTabella = RecordDati();
    return {};
}

// The three texts are set first because the template reads its title, value and unit from
// RigaScheda when it is expanded.
void RtfRiga(SessioneRelazione& s, const QByteArray& modello, const QString& titolo, const QString& valore,
             const QString& unita) {
    s.Stato.RigaScheda = {titolo, valore, unita};
    ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, modello, false), true);
}

QString PreparaZona311(SessioneRelazione& s, const RecordDati& zona, double irraggiamento) {
    db::Database& lavoro = *s.Lavoro();
    StatoRelazione& st = s.Stato;
    const DatiRelTec& d = s.Dati;
    st.RsZona = zona;
    const long id = static_cast<long>(db::NonNullo(zona.Valore(QStringLiteral("ID_ZONA")), true).toDouble());
    // With a building plant, the category and the generator come from the building data. Otherwise
    // they come from the zone's row.
    const QString categoria =
        d.ImpiantoCentralizzato ? d.CATEG_DPR412 : db::NonNullo(zona.Valore(QStringLiteral("CATEG_DPR412")), false).toString();
    const int generatore = d.ImpiantoCentralizzato
                               ? d.GEN_SCELTO
                               : static_cast<int>(db::NonNullo(zona.Valore(QStringLiteral("GEN_SCELTO")), true).toDouble());
    // A heat pump counts as electric only when the generator is 3 and the zone's POMPA_CALORE
    // value is not 0.
    const bool pompa = generatore == 3 &&
                       db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT ELETTR_CHIMICA FROM POMPA_CALORE "
                                                                              "WHERE ID_ZONA=?"),
                                                               {Id(id)})) != 0;
    // The components of the zone and the checks its intervention requires.
    const ComponentiInvolucro comp =
        DL192Componenti(id, d.ZONA_CLIMATICA, categoria, d.Norma, d.TrasmitAmm, lavoro, 0, s.ArchivioComponenti);
    const int appl = static_cast<int>(db::NonNullo(zona.Valore(QStringLiteral("DL192Appl")), true).toDouble());
    // DL192Appl is stored counting from 1, so 3 becomes intervention 2. A value of 0 or less
    // becomes 0.
    st.InterventoNaz = appl > 0 ? appl - 1 : 0;
    DatiApplicabilita da;
    da.tipoGeneratore = generatore;
    da.sceltaSalvata = static_cast<std::int32_t>(db::NonNullo(zona.Valore(QStringLiteral("DL192Abil")), true).toDouble());
    da.intervento = st.InterventoNaz;
    da.categoria = categoria;
    da.pompaElettrica = pompa;
    da.zonaClimatica = d.ZONA_CLIMATICA;
    da.irraggiamento = irraggiamento;
    // The mask of required checks is worked out from the rule, the intervention and the zone data
    // gathered above. The user's saved choice in DL192Abil is passed along with them.
    st.VerificheRichieste = ApplicabilitaNazionale(d.Norma, da).mask;
    // The limits as the report shows them (the computed values stay as they are).
    st.TabOpacheNaz = comp.opache;
    st.TabTrasparentiNaz = comp.trasparenti;
    st.TabMassa = comp.massa;
    // Only the report copies of the tables are scaled. The components' own tables, and the values
    // computed from them, stay as they are.
    LimitiRelazione(st.TabOpacheNaz, st.TabTrasparentiNaz, st.VerificheRichieste, d.EdPubblico != 0);
    // The notes are reset for each zone, so one zone's notes do not carry into the next.
    st.NotaNR = st.NotaNRB = st.NotaNRC = st.NotaOndaT = false;
    return categoria;
}

bool ScriviRelazione311(SessioneRelazione& s, const QString& cartellaModelli, const AvanzamentoRelazione& av) {
    db::Database* lavoro = s.Lavoro();
    if (!lavoro) return false;
    const db::LetturaUnica lettura(*lavoro);
    StatoRelazione& st = s.Stato;
    DatiRelTec& d = s.Dati;
    GuardiaDatiRelTec guardia(d);
    st = StatoRelazione();
    // The kind is the negated rule: rule 2 gives -2 and rule 3 gives -3. RtfVTI uses this to
    // choose the mass list or the two-table layout.
    st.TipoRelazione = -d.Norma;

    AvvioRelazione avvio(s, cartellaModelli, av);
    if (!avvio.Avviata()) return false;
    const auto add = [&](const char* nome) { ReportAddRpt(s.Rtf, QString::fromLatin1(nome), true); };
    const auto tabella = [&](const char* h, const char* r, const char* ruolo) {
        RtfTable(s, QString::fromLatin1(h), QString::fromLatin1(r), QString::fromLatin1(ruolo));
    };

    AperturaRelazione(s);
    add("68_Pag10");
    tabella("65_IntPompeVent", "66_DatiPompeVent", "RT_Ventilatori");
    add("69_Pag10Fine");

    const QString sqlZone = QStringLiteral(
        "SELECT Rendimenti.*, Zone.Descrizione, Zone.CATEG_DPR412, Zone.VOLUME_LORDO, Zone.SUPERF_PIANTA_NETTA, "
        "Zone.SUP_EST_LORDA_PR FROM Rendimenti LEFT JOIN Zone ON Rendimenti.ID_ZONA=Zone.ID_ZONA "
        "WHERE Rendimenti.ID_ZONA>0 ORDER BY Zone.NR_ZONA");
    // With a building plant, the single building row is written as the only zone.
    const std::vector<RecordDati> righeZone =
        d.ImpiantoCentralizzato ? LeggiRecord(*lavoro, QStringLiteral("SELECT * FROM Rendimenti WHERE ID_ZONA=0"))
                                : LeggiRecord(*lavoro, sqlZone);
    // The irradiance is read once and serves every zone's applicability.
    const double irraggiamento = IrradMaxOrizzMese(*lavoro);
    int numeroZona = 0;
    for (const RecordDati& zona : righeZone) {
        avvio.Passo(QStringLiteral("Relazione tecnica in corso: zona %1 di %2").arg(++numeroZona).arg(righeZone.size()));
        if (ReportInterrotto(s.Rtf)) break;
        const long id = static_cast<long>(db::NonNullo(zona.Valore(QStringLiteral("ID_ZONA")), true).toDouble());
        const QString categoria = PreparaZona311(s, zona, irraggiamento);

        add("70_TitoloRisCalcoli");
        RtfArray(s, QStringLiteral("Opache"), categoria, QStringLiteral("75_Int1TabPag11"), QStringLiteral("76_Dati1TabPag11"));
        RtfArray(s, QStringLiteral("Divisori"), categoria, QStringLiteral("75_Int1TabPag11"), QStringLiteral("76_Dati1TabPag11"));
        RtfVTI(s, id, QString());
        RtfArray(s, QStringLiteral("Trasparenti"), categoria, QStringLiteral("75_Int1TabPag11"),
                 QStringLiteral("76_Dati1TabPag11"));
        RtfArray(s, QStringLiteral("Vetri"), categoria, QStringLiteral("75_Int1TabPag11"), QStringLiteral("76_Dati1TabPag11"));
        add("80_Pag12");
        tabella("85_IntRicambi", "86_DatiRicambi", "");
        tabella("87_IntPortate", "88_DatiPortate", "");
        add("89a_FineCalc");
        const int i = st.InterventoNaz;
        // The pump variant wins when check "2" is required. Otherwise the plain page is written
        // only when the intervention makes it useful, and neither page is written in any other
        // case.
        if (s.VerificaRichiesta(QStringLiteral("2"))) add("89b_FineCalcPompa");
        else if (metodo::VerificaUtileNazionale(i)) add("89b_FineCalc");
        add("89c_FineCalc");
        // Only rule 3 adds the extra end page.
        if (d.Norma == 3) add("89c_FineCalcEst");
        add("89c_FineCalcNorm");
        // The closing page: once, or once per zone heater of a building plant with separate
        // hot-water generators in the zones.
        std::optional<risultati::LavoroCalcolato> letto;
        // Only a RcMenoAa plant repeats the closing page for each zone heater; every other code
        // writes it once.
        RtfChiusuraImpianti(s, QStringLiteral("89d_FineCalc"), s.Risultati(letto).Codice(id) == metodo::CodiceImpianto::RcMenoAa);
        add("89e_FineCalc");
    }
    // A report the user stopped is given up here: nothing of it is saved.
    return ChiusuraRelazione(s, av);
}

QString ConsegnaRelazione(SessioneRelazione& s, const QString& cartella, const QStringList& modelliNecessari,
                          const std::function<bool()>& scrivi, const QString& suffisso, QWidget* proprietario) {
    // Every template the writer may ask for must be there, or the document would be broken.
    QStringList mancanti;
    // The names are checked as ".rpt" files in the given folder, before anything is written.
    for (const QString& n : modelliNecessari)
        if (!QFile::exists(QDir(cartella).filePath(n + QStringLiteral(".rpt")))) mancanti.append(n);
    if (!mancanti.isEmpty()) {
        ui::Messaggio(QStringLiteral("Relazione tecnica non generata: mancano i modelli ") + mancanti.join(QStringLiteral(", ")) +
                          QStringLiteral(" nella cartella ") + cartella,
                      QLatin1Char('x'));
        return {};
    }
    // A failed or stopped writing discards the temporary file and shows nothing, since the writer
    // has already ended it.
    if (!scrivi()) {
        ReportKill(s.Rtf);
        return {};
    }
    // A file that is not one closed RTF document is discarded, and the user is told the folder's
    // templates are at fault.
    if (!DocumentoCompleto(s.Rtf.PercorsoReport)) {
        ReportKill(s.Rtf);
        ui::Messaggio(QStringLiteral("Relazione tecnica non generata: i modelli della cartella ") + cartella +
                          QStringLiteral(" non formano un documento completo."),
                      QLatin1Char('x'));
        return {};
    }
    // Without a current document, the save path is "Nuovo lavoro" in the jobs folder.
    const clsBvDoc* doc = s.App.CurrClsDoc();
    // A job never saved: its name in the jobs folder, the name its cover and files carry.
    const QString lavoro = doc ? doc->PercorsoDocumenti(s.App.PathLavori) : QDir(s.App.PathLavori).filePath(QStringLiteral("Nuovo lavoro"));
    // The report is opened after saving only when AutoOpenWord is "Y".
    RtfSaveAndOpen(s.Rtf, lavoro, s.App.Estensione, suffisso, s.App.AutoOpenWord == QLatin1String("Y"), proprietario);
    // Every path returns an empty text; the result is only the saved file or the message shown.
    return {};
}

QString RtfRelaz_311(SessioneRelazione& s, const AvanzamentoRelazione& av, QWidget* proprietario) {
    // The templates are read from the national folder below the maker archive folder.
    const QString cartella = QDir(s.App.PathArchBV).filePath(CartellaRptRT());
    return ConsegnaRelazione(
        s, cartella,
        {QStringLiteral("00_IntPiePag"), QStringLiteral("05_Copertina"), QStringLiteral("10_InfoGen"), QStringLiteral("99_NoteFinali")},
        [&] { return ScriviRelazione311(s, cartella, av); }, SuffissoRelazione311(s.Dati.Norma), proprietario);
}

} // namespace bv
