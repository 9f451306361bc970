/*
 * Writes the Lombardia technical report under rule 1 or rule 4. RtfRelaz_Lomb hands
 * ScriviRelazioneLomb to the national ConsegnaRelazione, which checks the templates, runs the
 * writer, checks the result and saves it. ScriviRelazioneLomb resets the session state, writes the
 * national opening and then the per-zone sections. Before each zone's sections, PreparaZonaLomb
 * loads that zone's Lombardia record into the session. Every template name passes through
 * ModelloLombardia, so rule 4 draws the "A" set from the same folder.
 */
#include "report/relazione/RelazioneLombardia.h"
#include "report/relazione/AvvioRelazione.h"

#include "metodo/CodiceImpianto.h"
#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"
#include "platform/ui/Avanzamento.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/relazione/TabelleInvolucro.h"
#include "shell/clsBvMain.h"
#include "verify/RegoleLombardia.h"

#include <QDir>

namespace bv {

namespace {

// The limit column of the opaque rows of the kinds given, raised by 30 % in place (a missing
// limit stays missing).
void AlzaLimitiOpache(TabellaRecord& t, bool conU) {
    const QString limite = QStringLiteral("TrAmm");
    for (int i = 0; i < t.Righe(); ++i) {
        const QString tipo = t.Valore(QStringLiteral("Tipo"), i).toString();
        // Only the kinds "T" and "G" are raised, plus "U" when conU is set; the one caller sets it
        // under rule 4 only. Any other kind keeps its limit.
        if (tipo != QLatin1String("T") && tipo != QLatin1String("G") && !(conU && tipo == QLatin1String("U"))) continue;
        const QVariant v = t.Valore(limite, i);
        // Skipping an invalid or Null value keeps a missing limit missing instead of turning it
        // into 0. A present limit of 0.35 becomes 0.455.
        if (!v.isValid() || v.isNull()) continue;
        t.Imposta(limite, i, v.toDouble() * 1.3);
    }
}

} // namespace

// Under rule 4, "10_InfoGen" becomes "A10_InfoGen". An empty name gives just "A", which the
// opening and closing calls receive as the template prefix. Every other rule leaves the name
// unchanged.
QString ModelloLombardia(int normaL, const QString& nome) { return normaL == 4 ? QStringLiteral("A") + nome : nome; }

// Rule 4 gets the 8-8745 suffix; any other rule, rule 1 in practice, gets the 8-5773 one.
QString SuffissoRelazioneLomb(int normaL) {
    return normaL == 4 ? QStringLiteral(" - Relazione tecnica DGR 8-8745 Lombardia")
                       : QStringLiteral(" - Relazione tecnica DGR 8-5773 Lombardia");
}

metodo::CodiceImpianto PreparaZonaLomb(SessioneRelazione& s, const RecordDati& zona) {
    // The job database is dereferenced without a check. ScriviRelazioneLomb returns early when
    // there is none, before any zone is prepared.
    db::Database& lavoro = *s.Lavoro();
    const DatiRelTec& d = s.Dati;
    const int norma = d.NormaL;
    StatoRelazione& st = s.Stato;
    st.RsZona = zona;
    // The zone id is read as a number and truncated to long. It keys both the computed results and
    // the Lombardia load.
    const long id = static_cast<long>(db::NonNullo(zona.Valore(QStringLiteral("ID_ZONA")), true).toDouble());
    // letto is handed to Risultati and stays in scope for as long as calcolato is used below.
    std::optional<risultati::LavoroCalcolato> letto;
    const risultati::LavoroCalcolato& calcolato = s.Risultati(letto);
    const metodo::CodiceImpianto codice = calcolato.Codice(id);
    // The zone's record by the Lombardia rules; a zone the load cannot find prints every
    // value "n.d." and every check "Non verificabile", never the zone before's.
    const StatoLombardia stato = Lomb_CaricaVerifiche(id, d.ZONA_CLIMATICA, d.GRADI_GIORNO, codice,
                                                      d.ImpiantoCentralizzato ? 0 : 1, norma, lavoro, s.Verifica,
                                                      s.ArchivioComponenti, calcolato);
    // The loaded state and its found flag are kept in the session, so the templates written for
    // this zone read this zone's values.
    s.StatoLomb = stato;
    s.VerificaCaricata = stato.trovato;
    // Under rule 4 the report kind is 4, and RtfVTI takes its two-table path from st.TabStrutture
    // and st.TabMassa. That path needs these copies of the loaded tables. Under rule 1, RtfVTI
    // reads s.Verifica.TabOpache directly.
    if (norma == 4) {
        st.TabMassa = s.Verifica.TabMassa;
        st.TabStrutture = s.Verifica.TabStrutture;
    }
    // The opaque limits as the report shows them when check "A" is required.
    if (s.Verifica.VerificaAbilitata(QStringLiteral("A"))) AlzaLimitiOpache(s.Verifica.TabOpache, norma == 4);
    return codice;
}

bool ScriviRelazioneLomb(SessioneRelazione& s, const QString& cartellaModelli, const AvanzamentoRelazione& av) {
    db::Database* lavoro = s.Lavoro();
    if (!lavoro) return false;
    DatiRelTec& d = s.Dati;
    const int norma = d.NormaL;
    // Only rules 1 and 4 have Lombardia templates; any other rule writes nothing and reports
    // failure.
    if (norma != 1 && norma != 4) return false;
    const db::LetturaUnica lettura(*lavoro);
    StatoRelazione& st = s.Stato;
    GuardiaDatiRelTec guardia(d);
    // Clearing the state drops the previous document's cached structures and rows. The report kind
    // is the positive rule number, 1 or 4, unlike the negated rule of the national report. RtfVTI
    // uses that difference to pick its tables.
    st = StatoRelazione();
    st.TipoRelazione = norma;
    const auto nome = [norma](const char* n) { return ModelloLombardia(norma, QString::fromLatin1(n)); };

    AvvioRelazione avvio(s, cartellaModelli, av);
    // When the start fails, nothing has been written; ConsegnaRelazione then discards the
    // temporary file.
    if (!avvio.Avviata()) return false;
    const auto add = [&](const char* n) { ReportAddRpt(s.Rtf, nome(n), true); };
    const auto tabella = [&](const char* h, const char* r, const char* ruolo) {
        RtfTable(s, nome(h), nome(r), QString::fromLatin1(ruolo));
    };

    // The prefix "A" or an empty string selects the opening templates of the rule.
    AperturaRelazione(s, ModelloLombardia(norma, QString()));
    add("68_Pag10");
    // Under rule 4 the row template is "A66_DatiPompeVent", which QueryTabella also recognises.
    // The role selects the fans table, and the group shown becomes "Ventilatori".
    tabella("65_IntPompeVent", "66_DatiPompeVent", "RT_Ventilatori");
    add("69_Pag10Fine");

    // With a building plant there is one row, the building's Rendimenti row, with none of the zone
    // columns joined. Its category therefore comes from that row alone.
    const std::vector<RecordDati> righeZone =
        d.ImpiantoCentralizzato
            ? LeggiRecord(*lavoro, QStringLiteral("SELECT * FROM Rendimenti WHERE ID_ZONA=0"))
            : LeggiRecord(*lavoro, QStringLiteral("SELECT Rendimenti.*,ZONE.Descrizione,ZONE.CATEG_DPR412,ZONE.VOLUME_LORDO,"
                                                  "ZONE.SUPERF_PIANTA_NETTA,ZONE.SUP_EST_LORDA_PR FROM Rendimenti LEFT JOIN Zone "
                                                  "ON Rendimenti.ID_ZONA=Zone.ID_ZONA WHERE Rendimenti.ID_ZONA>0 "
                                                  "ORDER BY Zone.NR_ZONA"));
    int numeroZona = 0;
    for (const RecordDati& zona : righeZone) {
        // The counter is raised before it is printed, so the first step reads "zona 1 di N".
        avvio.Passo(QStringLiteral("Relazione tecnica in corso: zona %1 di %2").arg(++numeroZona).arg(righeZone.size()));
        // The stop is checked after the progress step, so a stop ends the loop before that zone
        // writes anything.
        if (ReportInterrotto(s.Rtf)) break;
        const metodo::CodiceImpianto codice = PreparaZonaLomb(s, zona);
        const long id = static_cast<long>(db::NonNullo(zona.Valore(QStringLiteral("ID_ZONA")), true).toDouble());
        // The notes are reset for each zone, so one zone's notes do not carry into the next zone's
        // pages.
        st.NotaNR = st.NotaNRB = st.NotaNRC = false;

        const QString categoria = db::NonNullo(zona.Valore(QStringLiteral("CATEG_DPR412")), false).toString();
        add("70_TitoloRisCalcoli");
        RtfArray(s, QStringLiteral("Opache"), categoria, nome("75_Int1TabPag11"), nome("76_Dati1TabPag11"));
        RtfArray(s, QStringLiteral("Divisori"), categoria, nome("75_Int1TabPag11"), nome("76_Dati1TabPag11"));
        // Under rule 4 the structure templates carry the prefix "A".
        RtfVTI(s, id, norma == 4 ? QStringLiteral("A") : QString());
        RtfArray(s, QStringLiteral("Trasparenti"), categoria, nome("75_Int1TabPag11"), nome("76_Dati1TabPag11"));
        add("80_Pag12");
        tabella("85_IntRicambi", "86_DatiRicambi", "");
        tabella("87_IntPortate", "88_DatiPortate", "");
        add("89a_FineCalc");
        // The middle end-of-calculation page is written only when check "467" is enabled for this
        // zone.
        if (s.Verifica.VerificaAbilitata(QStringLiteral("467"))) add("89b_FineCalc");
        add("89c_FineCalc");
        // The closing page; for a building plant with separate hot-water heaters in the zones
        // it speaks of the first heater.
        const QByteArray chiusura = RtfGetRpt(s.Rtf, nome("89d_FineCalc"));
        // Every plant code except RcMenoAa gets the closing page once, with no table row set.
        if (codice != metodo::CodiceImpianto::RcMenoAa) {
            ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, chiusura, false), true);
        } else {
            // For RcMenoAa only the first zone heater by ID_ZONA is used. When no zone rows exist,
            // the building row is used instead.
            std::vector<RecordDati> impianti = LeggiRecord(
                *lavoro, QStringLiteral("SELECT TipoComb,'' AS Descrizione FROM Rendimenti WHERE ID_ZONA>0 ORDER BY ID_ZONA"));
            if (impianti.empty())
                impianti = LeggiRecord(*lavoro, QStringLiteral("SELECT TipoComb,'' AS Descrizione FROM Rendimenti WHERE ID_ZONA=0"));
            // When neither query finds a row, the closing page is left out for this zone.
            if (!impianti.empty()) {
                st.RsTabella = impianti.front();
                ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, chiusura, false), true);
                // The row is cleared so the templates that follow do not read the heater's values.
                st.RsTabella = RecordDati();
            }
        }
        add("89e_FineCalc");
    }
    // The closing uses the same prefix as the opening, so the rule's own end pages are written.
    return ChiusuraRelazione(s, av, ModelloLombardia(norma, QString()));
}

QString RtfRelaz_Lomb(SessioneRelazione& s, const AvanzamentoRelazione& av, QWidget* proprietario) {
    // The templates are taken from the "RptRT_R03" folder below the maker archive folder.
    const QString cartella = QDir(s.App.PathArchBV).filePath(CartellaRptRT_R03());
    const int norma = s.Dati.NormaL;
    QStringList necessari;
    // These four names are checked before writing; when any is missing, ConsegnaRelazione writes
    // nothing and says which ones are missing.
    for (const char* n : {"00_IntPiePag", "05_Copertina", "10_InfoGen", "99_NoteFinali"})
        necessari.append(ModelloLombardia(norma, QString::fromLatin1(n)));
    return ConsegnaRelazione(s, cartella, necessari, [&] { return ScriviRelazioneLomb(s, cartella, av); },
                             SuffissoRelazioneLomb(norma), proprietario);
}

} // namespace bv
