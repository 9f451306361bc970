#pragma once
// The report record: the general data of the job that the report pages, the writers and the
// placeholder resolver read again and again, read once when the report window opens. It is
// a member of the report session (SessioneRelazione), never a global.

#include <QString>

#include <cstdint>
#include <optional>

namespace bv {

class clsBvMain;

struct DatiRelTec {
    QString EDIFICIO_DESCR;
    QString INDIRIZZO;
    QString COMMITTENTE;
    QString IND_COMMITT;
    QString Studio;
    QString IndStudio;
    QString NomeLavoro;          // path of the job file
    QString CATEG_DPR412;        // the building's; a certificate writer sets a zone's while it writes
    QString COMUNE;
    QString PROVINCIA;
    std::int16_t GRADI_GIORNO = 0;
    std::optional<float> TEMP_OUT_ADOTTATA; // empty while the job holds none (clsBvDoc::JobNumero)
    float VOLUME_NETTO = 0;
    float VOLUME_LORDO = 0;
    float SUPERF_EST_LORDA = 0;
    float SUPERF_PIANTA_NETTA = 0;
    std::optional<float> TEMP_INT;          // empty while the job holds none
    QString Metodologia_Uni;     // Rendimenti.Metodologia_Uni of the building row
    bool ImpiantoCentralizzato = false; // one plant for the whole building (RENDIMENTI_PER = 0)
    QString ZONA_CLIMATICA;
    std::int16_t GEN_SCELTO = 0; // generator kind of the building row
    std::int16_t SV_Zona = 0;
    QString InterventoDL192;     // national intervention text; "" when the zones differ
    QString InterventoLocale;    // regional intervention caption; "" when the zones differ
    std::int16_t Norma = 0;      // 2 DLgs 311/06, 3 DPR 59/09
    std::int16_t NormaL = 0;     // regional rule code 0..7
    std::int16_t EnergiaAmm = 0; // stage of the EP limits
    std::int16_t TrasmitAmm = 0; // stage of the U limits
    std::int16_t Storico = 0;
    std::int16_t EdPubblico = 0; // 0 whenever Norma is 2
    // Captions of the intervention kinds the resolver prints (ED.TipoDL192).
    QString TipoDL192Naz() const { return InterventoDL192; }
    QString TipoDL192Reg() const { return InterventoLocale; }
};

// The national intervention text of a code (DL192Appl), by the code modulo 10 (a negative
// code keeps a negative remainder, so it is a new building); "n.d." for 0, no choice made.
QString Intervento(int codice);
// The regional intervention caption of a regional code under a regional rule code: 1 and 4
// Lombardia, 2 Emilia-Romagna 2008, 6 Emilia-Romagna 2010, 3 Piemonte 2007, 5 and 7 Piemonte
// 2009; "" for the code -1 (the zones do not share one) and under the national rules (0).
QString InterventoRegionale(int normaL, int codice);

// Fills the record from the open job of the application object and makes sure the report's
// general-data row (RT_Generale) exists with an inside humidity ("65" by default). Returns
// the caption of the national entry of the print menu ("DLgs n. 311/06" or "DPR n. 59/09").
// Without an open job the record is left empty.
QString CaricaDatiRT(DatiRelTec& dati, clsBvMain& app);

// Changes the members a writer changes while it writes (the category, the EP limit stage,
// the public-building flag) and puts them back when it goes out of scope, also when the
// writer fails.
class GuardiaDatiRelTec {
public:
    explicit GuardiaDatiRelTec(DatiRelTec& dati)
        : m_dati(dati), m_categoria(dati.CATEG_DPR412), m_energiaAmm(dati.EnergiaAmm), m_pubblico(dati.EdPubblico) {}
    ~GuardiaDatiRelTec() {
        m_dati.CATEG_DPR412 = m_categoria;
        m_dati.EnergiaAmm = m_energiaAmm;
        m_dati.EdPubblico = m_pubblico;
    }
    GuardiaDatiRelTec(const GuardiaDatiRelTec&) = delete;
    GuardiaDatiRelTec& operator=(const GuardiaDatiRelTec&) = delete;

private:
    DatiRelTec& m_dati;
    QString m_categoria;
    std::int16_t m_energiaAmm;
    std::int16_t m_pubblico;
};

} // namespace bv
