#pragma once
// The printed energy certificates of the open job: one RTF document made of the certificate
// templates (folder "Rpt470" of the maker's archive folder), the head once, then for every
// zone of the range its pieces, the designers' and works directors' pieces once per
// professional, a page break before every zone but the first.
//
// Every link of a template is resolved here (RisolutoreAttestati): the zone's certificate row,
// its recommendations, the job row, the professionals and the zone's indices and classes, the
// two pictures as ready RTF. Values are read with bound statements; a link never becomes part
// of a statement (a field named by a link is looked up among the columns of the row read).
// A value that is missing or cannot be computed prints "n.d."; the class that cannot be
// computed prints "n.d." and the link "ClMotivo" says why.

#include "certification/IndiciZona.h"
#include "report/motore/MotoreReport.h"
#include "report/rtf/modRtfPublic.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace bv::db {
class Database;
}

namespace bv::certificazione {

// ---- Small value routines ------------------------------------------------------------------

// "X" when the value (its whole part) equals the given one, else one blank; a missing value
// gives the blank.
QString CheckValore(const QVariant& valore, int dato);
// "X" when bit n of the value is set, else ""; a missing value gives "".
QString CheckBit(const QVariant& valore, int n);
// "-" when the value is 0, "n.d." when it is missing, "n.d." with the reason when it is
// outside any plausible size (not finite, above 1e12 or below 1e-9 in size), else the value in
// the pattern (Italian separators).
QString FormatoValore(const std::optional<double>& valore, const QString& formato);

// ---- Documents and template pieces ----------------------------------------------------------

// The document kinds: 'C' energy certificate, 'Q' energy qualification, 'F' its financial
// variant.
struct DocumentoAttestato {
    QChar tipo;
    QString opzione;   // the option of the print window
    QString casella;   // the job page's box that enables it
    QString suffisso;  // added to the job's name for the saved file
    int bitTipoDoc;    // its bit in Lavoro.TipoDoc
};
const QList<DocumentoAttestato>& DocumentiAttestato();
// The kind's document; nothing for another letter.
std::optional<DocumentoAttestato> DocumentoDelTipo(QChar tipo);

// One template piece of a zone: its name, and the professionals' role it is repeated for
// ("" printed once).
struct PezzoAttestato {
    QString modello;
    QString ruolo;
    bool operator==(const PezzoAttestato&) const = default;
};
// The head of the kind ("C00_Head" ...).
QString TestaAttestato(QChar tipo);
// The pieces of one zone for the kind; perVolume: the zone's category goes per m3 (the first
// piece of the certificate is then "N10_Par1_12").
QList<PezzoAttestato> PezziZona(QChar tipo, bool perVolume);
// Every template a kind may read (for the check before printing).
QStringList ModelliAttestato(QChar tipo);
// The folder of the certificate templates under the maker's archive folder.
QString CartellaAttestati(const QString& cartellaArchivi);

// The page break written before every zone but the first.
QByteArray SaltoPaginaAttestato();

// ---- Zones ---------------------------------------------------------------------------------

// The lowest and highest zone number of the certificate rows (IdZona > 0); nothing without
// zones.
struct EstremiZone {
    long primo = 0;
    long ultimo = 0;
};
std::optional<EstremiZone> LeggiEstremiZone(db::Database& db);
// The zone numbers and their descriptions, in number order, for the zone fields.
struct ZonaStampa {
    long nrZona = 0;
    QString testo;  // "<n> - <description>"
};
QList<ZonaStampa> ZoneStampabili(db::Database& db);
// The certificate rows to print: the zones numbered primo to ultimo in number order (the two
// exchanged when ultimo is smaller); primo and ultimo 0: the building's row. Ids.
QList<long> ZoneDaStampare(db::Database& db, long primo, long ultimo, QString* errore = nullptr);

// ---- Link resolver -------------------------------------------------------------------------

// What the resolver needs of the job besides its database.
struct LavoroStampa {
    QString nomeLavoro;          // the job file's name without folder and extension
    int nZone = 0;               // zones of the job
    std::optional<int> riscCentr;  // Lavoro.RiscCentrL
};

class RisolutoreAttestati {
public:
    // lavoro: the certification database; config: the configuration archive (the intended
    // uses of the categories), may be null.
    RisolutoreAttestati(db::Database& lavoro, db::Database* config, LavoroStampa datiLavoro);

    // Reads the job row and the professionals (once per document); false when the job row
    // cannot be read (errore says why).
    bool Prepara(QString* errore = nullptr);
    // Makes the zone's certificate row current: its fields, recommendations, indices and
    // classes. False when the row is not there.
    bool ImpostaZona(long idZona, QString* errore = nullptr);
    // The professional row of the designers' and directors' loop (none: its links give "").
    void ImpostaProfessionista(const RecordDati* riga) { m_professionista = riga; }
    // The professionals of a role, in their stored order.
    const std::vector<RecordDati>& Professionisti(const QString& ruolo) const;

    // The value of one link; pronto is set to false for a picture (finished RTF) and left as it
    // is otherwise.
    QString Valore(const QString& link, bool& pronto);

    // Of the current zone.
    const RecordDati& Riga() const { return m_riga; }
    const IndiciZona& Indici() const { return m_indici; }
    const ClassiZona& Classi() const { return m_classi; }
    bool PerVolume() const { return m_indici.PerVolume; }
    // The pictures of the current zone: the dial gauge and the global class scale.
    QImage ImmagineCruscottoZona() const;
    QImage ImmagineScalaGlobale() const;

private:
    QString ValoreTabella(const QString& link, bool& pronto);
    QString ValoreProfessionista(QChar chi, const QString& cosa) const;
    QString CampoRiga(const RecordDati& riga, const QString& campo, bool numeroMancanteNd) const;

    db::Database& m_db;
    db::Database* m_config;
    LavoroStampa m_datiLavoro;
    RecordDati m_lavoro;
    QHash<QString, std::vector<RecordDati>> m_professionisti;  // by role, upper case
    RecordDati m_riga;
    QHash<int, RecordDati> m_raccomandazioni;                    // by Numero
    IndiciZona m_indici;
    ClassiZona m_classi;
    const RecordDati* m_professionista = nullptr;
};

// ---- Printing ------------------------------------------------------------------------------

struct ContestoStampa {
    db::Database* lavoro = nullptr;   // the certification database
    db::Database* config = nullptr;   // the configuration archive
    QString cartellaModelli;          // the "Rpt470" folder
    QString nomeLavoro;               // the job file's name without folder and extension
    QString percorsoLavoro;           // folder and name (no extension) the saved file is named after
    BarraAvanzamento barra;           // raised by one for every template read
    std::function<void(int massimo)> massimo;  // the progress bar's maximum (0 hides it)
    PannelloStato pannello;
    std::function<void()> dopoScrittura;       // called once the document is written, before it is saved
    QWidget* proprietario = nullptr;
};

// Writes the document of that kind for the zones numbered primo to ultimo (0 and 0: the
// building) into the report of the engine state rtf, ready to be saved: false when there was
// nothing to write, a template of the document is missing from the folder (nothing is
// written) or the report could not be made (errore says why).
bool ScriviAttestati(ModRtf& rtf, const ContestoStampa& c, long primo, long ultimo, QChar tipo, QString* errore = nullptr);

// Prints: writes the document, then offers it to be saved under the job's name followed by
// the kind's suffix and opens it. "Niente da stampare" when nothing was written.
void StampaAttestati(ModRtf& rtf, const ContestoStampa& c, long primo, long ultimo, QChar tipo);

} // namespace bv::certificazione
