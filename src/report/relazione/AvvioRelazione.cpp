/*
 * Sets up the shared state of a technical report and clears it when the report ends. The
 * constructor fills the session's component archive, computed job and VTI climate only when they
 * are missing, and remembers which ones it filled, so the destructor clears only those. It then
 * sizes the progress bar, reads RT_Generale, starts the report engine with a sink that captures
 * this object, and builds the link resolver. It stops early, with Avviata false, when there is no
 * job, no general row, or ReportNew fails. AperturaRelazione and ChiusuraRelazione add their
 * templates in a fixed order.
 */
#include "report/relazione/AvvioRelazione.h"

#include "envelope/VtiClimaLavoro.h"
#include "platform/db/Dati.h"
#include "shell/clsBvMain.h"
#include "platform/ui/Avanzamento.h"

#include <algorithm>

namespace bv {

AvvioRelazione::AvvioRelazione(SessioneRelazione& s, const QString& cartellaModelli, const AvanzamentoRelazione& av)
    : m_s(s), m_av(av) {
    db::Database* lavoro = s.Lavoro();
    if (!lavoro) return;
    // A writer started inside another keeps the outer one's reading.
    if (!s.ArchivioComponenti) s.ArchivioComponenti = &m_archivio.emplace(*lavoro);
    if (!s.Calcolato) s.Calcolato = &m_calcolato.emplace(risultati::LeggiLavoroCalcolato(*lavoro, &s.App.conLib));
    if (!s.ClimaVti) {
        s.ClimaVti = ClimaVtiLavoroImpostato(*lavoro);
        m_climaVti = true;
    }
    // Only zone rows count: the building row, with ID_ZONA 0, is left out.
    const int zone = static_cast<int>(db::LeggiNumero(*lavoro, QStringLiteral("SELECT COUNT(*) FROM Rendimenti WHERE ID_ZONA>0")));
    // Three zones without a central plant give 21·3+35 = 98 steps. A central plant always gives
    // 56, whatever the zone count.
    m_massimo = s.Dati.ImpiantoCentralizzato ? 56 : 21 * zone + 35;
    if (m_av.Massimo) m_av.Massimo(m_massimo);
    m_avanzamento = std::make_unique<ui::Avanzamento>(QStringLiteral("Relazione tecnica in corso..."), m_massimo, true);

    const std::vector<RecordDati> generale = LeggiRecord(*lavoro, QStringLiteral("SELECT * FROM RT_Generale"));
    if (generale.empty()) return;
    s.Stato.RsGenerale = generale.front();

    // Each engine step notifies the caller, counts the step and refreshes the dialog.
    BarraAvanzamento barra = [this] {
        if (m_av.Passo) m_av.Passo();
        ++m_letti;
        Passo();
    };
    ReportInit(s.Rtf, cartellaModelli, QStringLiteral("RT"), barra, m_av.Pannello);
    if (!ReportNew(s.Rtf)) return;
    m_risolutore.emplace(s);
    m_avviata = true;
}

// The resolver goes first, then only the session pointers this writer set itself are cleared.
AvvioRelazione::~AvvioRelazione() {
    m_risolutore.reset();
    if (m_archivio) m_s.ArchivioComponenti = nullptr;
    if (m_calcolato) m_s.Calcolato = nullptr;
    if (m_climaVti) m_s.ClimaVti.reset();
    // The engine's sink points into this object.
    m_s.Rtf.Barra = {};
}

void AvvioRelazione::Passo(const QString& testo) {
    // The shown step is capped at m_massimo, so 60 engine steps on a 56-step bar stay at 56. A
    // false return from the dialog (Annulla) marks the report interrupted.
    if (m_avanzamento && !m_avanzamento->Passo(std::min(m_letti, m_massimo), testo)) m_s.Rtf.Interrotto = true;
}

void AperturaRelazione(SessioneRelazione& s, const QString& prefisso) {
    const auto add = [&](const char* n) { ReportAddRpt(s.Rtf, prefisso + QString::fromLatin1(n), true); };
    const auto tabella = [&](const char* h, const char* r, const char* ruolo) {
        RtfTable(s, prefisso + QString::fromLatin1(h), prefisso + QString::fromLatin1(r), QString::fromLatin1(ruolo));
    };
    add("00_IntPiePag");
    add("05_Copertina");
    add("10_InfoGen");
    // Each role gets its own pair of the same two templates, filtered by the role name.
    for (const char* ruolo : {"RT_PrgIso", "RT_PrgImp", "RT_DirIso", "RT_DirImp"}) tabella("15_TitoloProf", "16_DatiProf", ruolo);
    tabella("20_Pag2-6", "25_Gener", "");
    tabella("30_Pag7", "35_SistReg", "");
    tabella("40_Pag8", "45_DispReg", "");
    tabella("50_Pag9", "55_Camini", "");
    add("60_Pag9-10");
    tabella("65_IntPompeVent", "66_DatiPompeVent", "RT_Pompe");
}

bool ChiusuraRelazione(SessioneRelazione& s, const AvanzamentoRelazione& av, const QString& prefisso,
                       const std::function<void()>& primaDichiarazione) {
    StatoRelazione& st = s.Stato;
    const auto add = [&](const char* n) { ReportAddRpt(s.Rtf, prefisso + QString::fromLatin1(n), true); };
    const auto tabella = [&](const char* h, const char* r) {
        RtfTable(s, prefisso + QString::fromLatin1(h), prefisso + QString::fromLatin1(r), QString());
    };
    // Clearing the current zone keeps the closing templates from reading the last zone's row.
    st.RsZona = RecordDati();
    add("90_DerogheAlleg");
    if (!db::NonNullo(st.RsGenerale.Valore(QStringLiteral("I_Altri_Allegati")), false).toString().trimmed().isEmpty())
        add("91_AltriAllegati");
    tabella("95_TitoloProf", "96_DatiProf");
    if (primaDichiarazione) primaDichiarazione();
    tabella("97_Dichiara", "98_Firma");
    add("99_NoteFinali");
    // The caller's progress is reset: empty panel text and a maximum of 0.
    if (av.Pannello) av.Pannello(QString());
    if (av.Massimo) av.Massimo(0);
    return !ReportInterrotto(s.Rtf);
}

} // namespace bv
