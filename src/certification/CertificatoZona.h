#pragma once
// The certificate row of one zone (table Certificato; IdZona 0 is the whole building) with its
// five recommendations (CertRaccom), as the zone certificate editor reads and writes them.
//
// The imported fields (dimensions, energy totals, limit, generators) are read only; the
// certifier's fields (CampiModificabili(), in the order they are written) are written by
// SalvaCertificato and copied to other zones by CopiaCertificato. A number or date the row
// leaves Null stays missing (std::nullopt) on its way through, never 0.

#include "certification/IndiciZona.h"
#include "metodo/CodiceImpianto.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace bv::db {
class Database;
}

namespace bv::certificazione {

struct RaccomandazioneZona {
    QString Intervento;
    QString PrestClasse;            // at most 50 characters
    std::optional<double> TRanni;   // payback time, years
    bool operator==(const RaccomandazioneZona&) const = default;
};

struct CertificatoZona {
    // ---- Imported (read only here) ----
    long IdZona = 0;
    std::optional<long> NrZona;
    QString Descrizione;
    QString Categ_DPR412;
    std::optional<double> Superf_Pianta_Netta;
    std::optional<double> Superf_Est_Lorda;
    std::optional<double> Volume_Lordo;
    std::optional<int> GradiGiornoUni;
    std::optional<double> EpiLim;
    std::optional<metodo::CodiceImpianto> TipoImpAcs;  // plant configuration, stored as its text
    QString RisCombustibile;
    std::optional<double> RisRend;
    std::optional<double> RisQsTot, RisQhTot, RafQcTot, AcsQwTot, FontiRinnI, FontiRinnA;
    std::optional<double> RendImpI;

    // ---- The certifier's (written by the editor) ----
    QString Foglio, Mappale, Subalterno;
    QString DatiCert;
    std::optional<QDate> DatiDataC;
    QString ValiditaC;
    QString DatiTpEdif, DatiTpCostr, DatiAnnoC;
    std::optional<double> DatiMill;
    QString RisTipo;
    std::optional<int> RisAnnoInst;
    std::optional<double> RisPotNom, RisCoeffCO2;
    QString AcsTipo;
    std::optional<int> AcsAnnoInst;
    std::optional<double> AcsPotNom;
    QString AcsCombustibile;
    std::optional<double> AcsCoeffCO2;
    QString RafTipo;
    std::optional<int> RafAnnoInst;
    std::optional<double> RafPotNom;
    QString RafCombustibile;
    QString RinTipo;
    std::optional<int> RinAnnoInst;
    QString Metodologia_Uni;
    std::optional<double> PrestEnRagg, TRanni;
    QString RichDati, RichIndirizzo, RichNumCiv, RichCitta, RichCap, RichProv, RichTel, RichMail, RichCF;
    QString ProvResp, Sopraluoghi, Interventi;
    std::optional<QDate> AssevTecnData, AssevDirData;
    std::optional<int> TipoInterv;  // 0 new building, 1 change of owner, 2 energy upgrade
    std::optional<int> TipoLavoro;  // 0 energy design, 1 survey of the building
    bool RisPresente = false, AcsPresente = false, RafPresente = false, RinPresente = false;
    std::optional<int> SelRich;     // 1 owner, 2 buyer, 4 tenant, 8 other
    QString ImpTipo, ImpContb, ImpEmiss, ImpDistr, ImpRegol;
    QString DatiUnita, DatiPiano, DatiScala;
    QString StrVert, StrTetto, StrPavim, StrSerr;
    QString DatiStraord, ImpStraord, DatiRinnov, MemoRaccom;

    std::array<RaccomandazioneZona, 5> Raccomandazioni;

    bool Edificio() const { return IdZona == 0; }
    // The input of the index calculation (riscCentr: the job's RiscCentrL).
    DatiZona Dati(std::optional<int> riscCentr) const;

    // A certifier's field by its name (CampiModificabili()): the value as stored (Null for a
    // missing one), and the value set from such a QVariant.
    QVariant Valore(const QString& campo) const;
    void ImpostaValore(const QString& campo, const QVariant& valore);
};

// The certifier's fields, in the order they are written.
const QStringList& CampiModificabili();

// Reads the row of the zone and its recommendations; nothing when the row is missing or the
// read fails (the reason in errore).
std::optional<CertificatoZona> LeggiCertificato(db::Database& db, long idZona, QString* errore = nullptr);

// Writes the certifier's fields of the row, the thousandths switch of the job (abilMill: the
// thousandths are typed by the certifier) and the five recommendations, in one transaction:
// "" when written, else the message for the user (nothing is written).
QString SalvaCertificato(db::Database& db, const CertificatoZona& certificato, bool abilMill);

// Copies the certifier's fields and the recommendations of the source zone (as saved) into
// each target zone, one transaction per zone, in the order given. A zone that cannot be
// written ends the copy: the zones before it stay copied. "" when all were copied, else the
// message; copiate receives the zones copied.
QString CopiaCertificato(db::Database& db, long idOrigine, const QList<long>& destinazioni, QList<long>* copiate = nullptr);

// The job's data the zone editor shows and uses.
struct LavoroZona {
    QString IndirL;
    QString ZonaClimaL;
    std::optional<int> GradiGiornoL;
    std::optional<int> RiscCentrL;  // 0 one plant for all zones, else a plant per zone
    bool MillesimiAutomatici = false;  // AbilMill 0: the thousandths are computed
    int NZone = 0;                  // zone rows (IdZona > 0)
};
LavoroZona LeggiLavoroZona(db::Database& db);

// The zones a zone's data can be copied to: every zone but the building and the one given.
struct ZonaScelta {
    long IdZona = 0;
    QString testo;  // "Zona <n> - <description>"
};
QList<ZonaScelta> ZoneDaScegliere(db::Database& db, long idEscluso);

// The stored thousandths of a zone (missing when Null).
std::optional<double> LeggiMillesimi(db::Database& db, long idZona);

// A row of a pick list of the configuration archive (ComboItem).
struct VoceElenco {
    QString codice;
    QString descrizione;
    QString valore;
};
QList<VoceElenco> VociElenco(db::Database& config, const QString& tipo);
// The intended use of a DPR 412 category (list "DP412"), "" when the list has none.
QString DestinazioneUso(db::Database& config, const QString& categoria);

} // namespace bv::certificazione
