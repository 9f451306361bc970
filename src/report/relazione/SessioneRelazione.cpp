/*
 * Implements the report session: the open job and its general data, the computed results (the
 * writer's, or one read into the caller's optional), the loading of a zone's verification record
 * under the regional rule, the thermal-wave engine made on first need, and the scoped plug-in of
 * the "RT" resolver. Two helpers turn query rows and plant rows into data rows.
 */
#include "report/relazione/SessioneRelazione.h"

#include "platform/core/ErroreRun.h"
#include "platform/db/Dati.h"
#include "platform/db/Recordset.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/modVTI.h"
#include "verify/CodiciVerifica.h"
#include "verify/RegoleEmilia.h"
#include "verify/RegoleLombardia.h"
#include "verify/RegolePiemonte.h"

namespace bv {

SessioneRelazione::SessioneRelazione(clsBvMain& app, ModRtf& rtf) : App(app), Rtf(rtf) {}

SessioneRelazione::~SessioneRelazione() = default;

db::Database* SessioneRelazione::Lavoro() const { return App.CurrJobConn(); }

// No document gives an empty QVariant; a field the general data lack throws ErroreRun, which is
// turned into an empty QVariant too.
QVariant SessioneRelazione::JobData(const QString& campo) const {
    const clsBvDoc* doc = App.CurrClsDoc();
    if (!doc) return {};
    try {
        return doc->JobData(campo);
    } catch (const ErroreRun&) {
        return {};  // a field the general data do not have
    }
}

std::optional<double> SessioneRelazione::JobNumero(const QString& campo) const {
    const clsBvDoc* doc = App.CurrClsDoc();
    return doc ? doc->JobNumero(campo) : std::nullopt;
}

bool SessioneRelazione::VerificaRichiesta(const QString& codici) const {
    return (Stato.VerificheRichieste & MaskVerifiche(codici)) > 0;
}

// letto is read only when there is no writer's job and it is still empty, so a caller that reuses
// the same optional reads the job once; the reference lives as long as Calcolato or letto.
const risultati::LavoroCalcolato& SessioneRelazione::Risultati(std::optional<risultati::LavoroCalcolato>& letto) {
    if (Calcolato) return *Calcolato;
    if (!letto) letto = risultati::LeggiLavoroCalcolato(*Lavoro(), &App.conLib);
    return *letto;
}

bool SessioneRelazione::CaricaVerifica(long idZona) {
    // Resets the record, its flag and the energy figures first, so a failed or unsupported load
    // leaves nothing of the previous zone behind.
    Verifica = DatiVerifica();
    VerificaCaricata = false;
    Energia.reset();
    db::Database* lavoro = Lavoro();
    if (!lavoro) return false;
    std::optional<risultati::LavoroCalcolato> letto;
    const risultati::LavoroCalcolato& calcolato = Risultati(letto);
    const int norma = Stato.TipoRelazione;
    bool trovato = false;
    const auto tieni = [&](const auto& stato) { trovato = stato.trovato; };
    // Kinds 1 and 4, 2 and 6, and 3, 5 and 7 go to the loader of their rule; 0 and the national
    // kinds (negative) fall to default and return false.
    switch (norma) {
    case 1: case 4: tieni(Lomb_CaricaVerificheLavoro(idZona, *lavoro, Verifica, ArchivioComponenti, calcolato)); break;
    case 2: case 6:
        tieni(EmRom_CaricaVerificheLavoro(idZona, *lavoro, &App.Config, Onda(), Verifica, ArchivioComponenti, calcolato));
        break;
    case 3: case 5: case 7:
        tieni(Piem_CaricaVerificheLavoro(idZona, norma, *lavoro, Verifica, ArchivioComponenti, calcolato));
        break;
    default: return false;
    }
    if (!trovato) return false;
    VerificaCaricata = true;
    // The energy figures come from the same computed job the load used, and only after the zone
    // was found.
    Energia = CaricaEnergiaZona(calcolato, idZona);
    return true;
}

// A preset OndaImpostata wins; otherwise the engine and its climate are loaded once, while each
// call reads the climatic zone of Dati_Comune again.
CalcoloOnda SessioneRelazione::Onda() {
    if (OndaImpostata) return OndaImpostata;
    db::Database* lavoro = Lavoro();
    if (!lavoro) return {};
    if (!m_motoreOnda) {
        m_motoreOnda = std::make_unique<modVTI>();
        VtiLoadClimaLavoro(*lavoro, &App.conClima, *m_motoreOnda);
    }
    return OndaTermicaMotore(*m_motoreOnda, *lavoro,
                             db::LeggiValore(*lavoro, QStringLiteral("SELECT Zona_Climatica FROM Dati_Comune")).toString());
}

CollegamentoRisolutore::CollegamentoRisolutore(SessioneRelazione& s) : m_s(s) {
    // The lambda holds the session by reference, so the session must outlive this object, whose
    // destructor removes the link.
    m_s.Rtf.Risolutori.insert(QStringLiteral("RT"),
                              [&s](QString& nome, bool& formatta) { return s.RtfSubstLink_RT(nome, formatta); });
}

CollegamentoRisolutore::~CollegamentoRisolutore() { m_s.Rtf.Risolutori.remove(QStringLiteral("RT")); }

std::vector<RecordDati> LeggiRecord(db::Database& lavoro, const db::Istruzione& sql, bool* riuscita) {
    std::vector<RecordDati> righe;
    db::Recordset rs;
    const int esito = db::ApriRecordset(rs, sql, lavoro, db::dbOpenForwardOnly);
    // riuscita follows the recordset state, so a query that opens but has no rows sets it true and
    // returns an empty list.
    if (riuscita) *riuscita = rs.Stato() != db::StatoFallito;
    if (esito != db::RecordsetConRiga) return righe;
    QStringList nomi;
    // The field names are read once and shared by every row built below.
    for (int i = 0; i < rs.ContaCampi(); ++i) nomi.append(rs.Campo(i).nome);
    while (!rs.Eof()) {
        righe.emplace_back(nomi, rs.Riga());
        rs.MoveNext();
    }
    return righe;
}

RecordDati RecordImpianto(const risultati::RigaRendimenti* impianto) {
    if (!impianto) return {};
    QVariantList valori;
    // Values are taken in the order of Campi(), and that same list then names them, so the two
    // calls must give the same fields in the same order.
    for (const QString& c : impianto->Campi()) valori << impianto->Valore(c);
    return RecordDati(impianto->Campi(), valori);
}

} // namespace bv
