#pragma once
// A report session: what the report window and its writers share while the window is open.
// The report record (DatiRelTec), the state the writers leave for the placeholder resolver
// (the document kind, the current zone, table and general rows, the row counter, the
// envelope rows, the required checks, the note flags), the verification record of the zone
// being written, and the RTF engine of the program the document is assembled with. The
// session lives as long as the report window; tests make their own.

#include "platform/num/Formato.h"
#include "report/motore/MotoreReport.h"
#include "risultati/EnergiaZona.h"
#include "verify/RegoleEmilia.h"
#include "verify/RegoleLombardia.h"
#include "report/relazione/DatiRelTec.h"
#include "report/rtf/modRtfPublic.h"
#include "risultati/LavoroCalcolato.h"
#include "verify/DatiVerifica.h"
#include "verify/TabellaRecord.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace bv {

class clsBvMain;
class LetturaArchivioComponenti;
class modVTI;
namespace db { class Database; class Istruzione; }

// The energy index and class of the certificate's zone being written, as the certificate
// prints them: a class is only given for an index computed from known values; otherwise the
// class is empty (it prints "n.d.") and motivo says what is missing.
struct ClasseCertificato {
    std::optional<double> ep, epRiscaldamento, epAcs;  // kWh per m2 (or m3) a year
    QString unita;                                     // the unit of the index, per m2 or per m3
    QString classe;                                    // "A+" ... "G", "NC"; empty: not known
    QString motivo;                                    // why the class is not known ("" when it is)
};

// What the writers set before each fragment and the resolver reads.
// The job's opaque structures of the hygrothermal and mass tables, read once a document:
// in the order of the tables (type, number), with the place of each code.
struct StruttureRelazione {
    bool lette = false;
    bool riuscita = false;
    std::vector<RecordDati> righe;
    QHash<QString, int> posto;
};

struct StatoRelazione {
    int TipoRelazione = 0;          // -2, -3 national (DLgs 311/06, DPR 59/09); 1..7 regional
    RecordDati RsZona;              // current zone row (Rendimenti joined with the zone's data)
    RecordDati RsTabella;           // current row of the table being written
    RecordDati RsGenerale;          // the RT_Generale row
    long RigaCorrente = 0;          // row counter of the rows being written
    long NumeroRiga = 0;            // the number printed beside the row when the counter is a
                                    // table's index instead (0: the counter is the number)
    QString TabellaCorrente;        // professional role or table being written
    QString GruppoCorrente;         // group of the rows ("Pompe", "Opache", ...)
    // Rows of the envelope table being written: cells 1 code, 2 description, 3 value,
    // 4 limit or "NR*", 5 verdict (cell 0 unused).
    std::vector<std::array<QVariant, 6>> RigheArray;
    TabellaRecord TabOpacheNaz;     // opaque components of the zone (limits scaled for the report)
    TabellaRecord TabTrasparentiNaz;
    TabellaRecord TabMassa;         // structures of the mass check
    TabellaRecord TabStrutture;     // structures used (regional writers)
    int InterventoNaz = 0;          // DL192Appl less one, 0 when not positive
    std::int32_t VerificheRichieste = 0; // mask of the national checks required for the zone
    std::array<QString, 3> RigaScheda;   // label, value, unit of a data-sheet line
    bool NotaNR = false, NotaNRB = false, NotaNRC = false, NotaOndaT = false;
    QString NotaClasse;             // why a certificate's class is not available ("" when it is)
    // The certificates: the recommendation row being written (placeholders "RC."), its number
    // from 1, and the class of the zone being written (placeholders "PM.").
    RecordDati RsRaccom;
    long RaccomProgr = 0;
    std::optional<ClasseCertificato> Classe;
    StruttureRelazione StruttureVTI;
};

class SessioneRelazione {
public:
    SessioneRelazione(clsBvMain& app, ModRtf& rtf);
    ~SessioneRelazione();
    SessioneRelazione(const SessioneRelazione&) = delete;
    SessioneRelazione& operator=(const SessioneRelazione&) = delete;

    // Fills the report record from the open job (the window does it when it opens) and
    // answers the caption of the national print entry.
    QString Carica() {
        Energia.reset();
        return CaricaDatiRT(Dati, App);
    }

    // The open job's database (null without a job) and a field of its general data.
    db::Database* Lavoro() const;
    QVariant JobData(const QString& campo) const;
    // A number of the general data as the job holds it (clsBvDoc::JobNumero): missing when the
    // job holds none, or without a job.
    std::optional<double> JobNumero(const QString& campo) const;

    // The value of one placeholder of the technical-report templates (link source "RT").
    // nome loses a check-box suffix; formatta becomes false for finished RTF (pictures).
    QString RtfSubstLink_RT(QString& nome, bool& formatta);

    // True when the mask of the zone being written holds any of the national check codes.
    bool VerificaRichiesta(const QString& codici) const;

    // Loads the verification record of the zone (0 the building) by the regional rule of the
    // report being written (Stato.TipoRelazione 1 to 7) into Verifica (what that load could not
    // fill is missing there) and sets VerificaCaricata. False, with nothing of Verifica known
    // (all of it prints "n.d."), for a national report, without a job, or for a zone without
    // plant row.
    bool CaricaVerifica(long idZona);

    // The time shift and decrement factor of a stored structure (by its key), computed by the
    // thermal-wave engine of the Emilia-Romagna rules without writing anything; nothing when
    // the structure cannot be computed. OndaImpostata, when set, is used instead.
    CalcoloOnda Onda();
    CalcoloOnda OndaImpostata;

    clsBvMain& App;
    ModRtf& Rtf;
    DatiRelTec Dati;
    StatoRelazione Stato;
    DatiVerifica Verifica;
    // Nothing of Verifica is known, and all of it prints "n.d.", until a load of the zone
    // being written (CaricaVerifica, the regional writers) sets this; a member that load could
    // not fill is missing in Verifica and prints "n.d." too.
    bool VerificaCaricata = false;
    // What the Lombardia load of the zone being written knows besides Verifica (the verdicts
    // of its envelope checks): set by the Lombardia writer for each zone, empty otherwise.
    std::optional<StatoLombardia> StatoLomb;
    // The same for the Emilia-Romagna load (set by the Emilia-Romagna writers).
    std::optional<StatoEmilia> StatoEmRom;
    // The energy figures of the zone being written (its indices and their class): loaded with
    // the zone (CaricaVerifica, the Emilia-Romagna writers) or by the first placeholder that
    // asks; the record read again (Carica) drops them.
    std::optional<EnergiaZona> Energia;
    // The reading of the envelope archive the zones of the report being written share (the
    // writer's AvvioRelazione sets it for as long as it lives): every load of a zone's
    // components gets it. Null outside a writer: each load reads for itself.
    LetturaArchivioComponenti* ArchivioComponenti = nullptr;
    // The computed job of the report being written, read once by the writer's AvvioRelazione
    // and set for as long as it lives: every load, figure and placeholder of its zones takes
    // its results from it. Null outside a writer: each reads its own.
    const risultati::LavoroCalcolato* Calcolato = nullptr;
    // Whether the job's climate lets the stored hygrothermal verdicts stand
    // (ClimaVtiLavoroImpostato), read once by the writer's AvvioRelazione for as long as it
    // lives. Empty outside a writer: each verdict reads it.
    std::optional<bool> ClimaVti;
    // The computed job: the writer's, or, outside a writer, one read now into letto (with the
    // user library, for the fuels' heating values). The open job must be there (Lavoro()).
    const risultati::LavoroCalcolato& Risultati(std::optional<risultati::LavoroCalcolato>& letto);

private:
    std::unique_ptr<modVTI> m_motoreOnda;  // the Emilia-Romagna thermal-wave engine, made on first use
};

// Plugs the session's resolver into its engine under the link source "RT" for as long as it
// lives (a writer's scope), and takes it out again at the end.
class CollegamentoRisolutore {
public:
    explicit CollegamentoRisolutore(SessioneRelazione& s);
    ~CollegamentoRisolutore();
    CollegamentoRisolutore(const CollegamentoRisolutore&) = delete;
    CollegamentoRisolutore& operator=(const CollegamentoRisolutore&) = delete;

private:
    SessioneRelazione& m_s;
};

// Every row of the query as data rows (fields by name, any letter case); empty when the
// query fails or has no row (esito tells which).
std::vector<RecordDati> LeggiRecord(db::Database& lavoro, const db::Istruzione& sql, bool* riuscita = nullptr);

// A plant row of the computed job as a data row, every field as stored; an empty row without it.
RecordDati RecordImpianto(const risultati::RigaRendimenti* impianto);

} // namespace bv
