#pragma once
// The start every technical report shares: the step count (from the job's zones), the progress
// dialog whose "Annulla" stops the report (nothing more is written, nothing saved), the
// engine's progress sink, the report's general row, a new report on the folder's templates and
// the link resolver. The sink and the resolver go with this object, however the writer ends.
// The sections the national, Lombardia and Emilia-Romagna reports share before their zones are
// AperturaRelazione; those the Piemonte report shares with them after, ChiusuraRelazione.

#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"
#include "verify/ComponentiZona.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace bv {

namespace ui { class Avanzamento; }

class AvvioRelazione {
public:
    AvvioRelazione(SessioneRelazione& s, const QString& cartellaModelli, const AvanzamentoRelazione& av);
    ~AvvioRelazione();
    AvvioRelazione(const AvvioRelazione&) = delete;
    AvvioRelazione& operator=(const AvvioRelazione&) = delete;

    // True once the general row is read and the engine holds a new report.
    bool Avviata() const { return m_avviata; }
    // Shows a step's text in the progress dialog; "Annulla" there stops the report.
    void Passo(const QString& testo = {});

private:
    SessioneRelazione& m_s;
    AvanzamentoRelazione m_av;
    int m_massimo = 0;
    int m_letti = 0;
    std::unique_ptr<ui::Avanzamento> m_avanzamento;
    std::optional<CollegamentoRisolutore> m_risolutore;
    // The zones of the report share one reading of the envelope archive (the session's
    // ArchivioComponenti while this lives).
    std::optional<LetturaArchivioComponenti> m_archivio;
    // The computed job the zones of the report share (the session's Calcolato while this lives).
    std::optional<risultati::LavoroCalcolato> m_calcolato;
    bool m_climaVti = false;  // this writer read the session's ClimaVti
    bool m_avviata = false;
};

// The first sections of a report: "00_IntPiePag", "05_Copertina", "10_InfoGen"; the designers
// and works directors ("15_TitoloProf", "16_DatiProf", one table a role); the generators
// ("20_Pag2-6", "25_Gener"), control systems ("30_Pag7", "35_SistReg"), control devices
// ("40_Pag8", "45_DispReg"), flues ("50_Pag9", "55_Camini"); "60_Pag9-10"; the pumps
// ("65_IntPompeVent", "66_DatiPompeVent"). `prefisso` goes before every template name.
void AperturaRelazione(SessioneRelazione& s, const QString& prefisso = {});

// The close of a report after its zones: no zone current; "90_DerogheAlleg"; "91_AltriAllegati"
// when the general row names other attachments; the professionals ("95_TitoloProf",
// "96_DatiProf"); the declaration with its signatures ("97_Dichiara", "98_Firma");
// "99_NoteFinali"; the caller's progress cleared. `prefisso` goes before every template name
// (the rules whose templates carry one); `primaDichiarazione`, when given, runs just before the
// declaration (a writer whose declaration speaks of a row of its own makes it current there).
// True unless the report was stopped.
bool ChiusuraRelazione(SessioneRelazione& s, const AvanzamentoRelazione& av, const QString& prefisso = {},
                       const std::function<void()>& primaDichiarazione = {});

} // namespace bv
