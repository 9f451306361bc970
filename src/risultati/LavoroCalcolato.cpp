/*
 * Loads a computed job from its database into a LavoroCalcolato held in memory and answers
 * questions about it. LeggiLavoroCalcolato runs the readers under one read view: the Calcoli
 * flags, the zones and the building, the first Rendimenti row of each ID_ZONA, the monthly
 * Ris_Zone_CCR rows, the first row of each generator table, and the fuel codes of a library when
 * one is open. Rows are kept in a map keyed by ID_ZONA, so the zones' rows are found from
 * upper_bound(0), after the building's row 0 and the separate generator's row -1. Yearly figures
 * add a row's months in read order, and any month that lacks the service's need leaves the figure
 * unknown. Each reader keeps only the first read error, in m.errore.
 */
#include "risultati/LavoroCalcolato.h"

#include "metodo/Conversioni.h"
#include "platform/db/Campo.h"
#include "platform/db/Database.h"
#include "platform/db/Lettore.h"
#include "platform/db/Transazione.h"
#include "platform/num/Formato.h"

#include <cmath>

namespace bv::risultati {

namespace {

// A key stored as a whole number; none for Null, a text or a fraction.
std::optional<long> Chiave(const QVariant& v) {
    // Whole numbers up to 2e9 in size pass, which keeps the cast inside a 32-bit long: 3.0 gives
    // 3, while 2.5, a text or Null give nothing.
    const std::optional<double> x = db::NumeroNoto(v);
    if (!x || *x != std::floor(*x) || std::fabs(*x) > 2e9) return std::nullopt;
    return static_cast<long>(*x);
}

// The columns of a table the file has, of those asked (by name, any letter case), quoted for SQL.
struct Colonne {
    QStringList sql;
    // posto[k] is the index, in the list asked, of the k-th column read. Readers switch on it, so
    // the order of the names asked is part of the contract.
    std::vector<int> posto;  // for each column read, its place in the names asked
};
// An empty name from NomeCampoSql means the table lacks that column, and it is skipped. For
// example, asking {RENDIMENTI_PER, ACS_CENTR} of a table with only ACS_CENTR gives one SQL name
// with posto {1}.
Colonne ColonneEsistenti(db::Database& lavoro, const QString& tabella, const QStringList& nomi) {
    Colonne c;
    for (int i = 0; i < nomi.size(); ++i) {
        const QString n = lavoro.NomeCampoSql(tabella, nomi[i]);
        if (n.isEmpty()) continue;
        c.sql << n;
        c.posto.push_back(i);
    }
    return c;
}

// Runs a read, each row handed to riga; a failure recorded in errore.
template <class Riga>
void Scorri(db::Database& lavoro, const db::Istruzione& sql, QString& errore, Riga riga) {
    // Each row is handed to riga through a const reference, so the callback can only read it.
    db::Lettore l(lavoro, sql);
    while (l.Avanza()) riga(static_cast<const db::Lettore&>(l));
    // Only the first error is kept, so a later failing read does not hide the earlier one.
    if (!l.Errore().isEmpty() && errore.isEmpty()) errore = l.Errore();
}

void LeggiCalcoli(db::Database& lavoro, LavoroCalcolato& m) {
    const Colonne c = ColonneEsistenti(lavoro, QStringLiteral("Calcoli"), {QStringLiteral("RENDIMENTI_PER"), QStringLiteral("ACS_CENTR")});
    // A Calcoli table with neither column is not queried, and m.calcoli is left as it was.
    if (c.sql.isEmpty()) return;
    bool prima = true;
    Scorri(lavoro, QStringLiteral("SELECT %1 FROM Calcoli LIMIT 1").arg(c.sql.join(QLatin1Char(','))), m.errore,
           [&](const db::Lettore& l) {
               // Only the first row counts, even if the reader returned more.
               if (!prima) return;
               prima = false;
               m.calcoli = true;
               // Only two names are asked, so posto 0 is RENDIMENTI_PER and any other value is
               // ACS_CENTR.
               for (std::size_t k = 0; k < c.posto.size(); ++k) {
                   const std::optional<double> v = db::NumeroNoto(l.Valore(static_cast<int>(k)));
                   (c.posto[k] == 0 ? m.rendimentiPer : m.acsCentr) = v;
               }
           });
}

const QStringList& CampiZona() {
    // RiempiZona switches on the positions in this list, so the list's order must not change
    // without changing the switch.
    static const QStringList c{QStringLiteral("NR_ZONA"),      QStringLiteral("DESCRIZIONE"),  QStringLiteral("CATEG_DPR412"),
                               QStringLiteral("VOLUME_LORDO"), QStringLiteral("VOLUME_NETTO"), QStringLiteral("SUPERF_PIANTA_NETTA"),
                               QStringLiteral("SUP_EST_LORDA_PR")};
    return c;
}

// The reference data of a zone or of the building from a row read with the columns of CampiZona
// (the building's: Descrizione, SUPERF_EST_LORDA), the first at colonna.
void RiempiZona(ZonaLavoro& z, const db::Lettore& l, const Colonne& c, int colonna) {
    // c.posto[k] is the index in CampiZona, so column k fills the member of that index, whatever
    // SQL name it had.
    for (std::size_t k = 0; k < c.posto.size(); ++k) {
        const QVariant v = l.Valore(colonna + static_cast<int>(k));
        switch (c.posto[k]) {
        case 0: z.numero = v; break;
        case 1: z.descrizione = db::TestoCampo(v); break;
        case 2: z.categoria = db::TestoCampo(v); break;
        case 3: z.volumeLordo = db::NumeroNoto(v); break;
        case 4: z.volumeNetto = db::NumeroNoto(v); break;
        case 5: z.superficieNetta = db::NumeroNoto(v); break;
        case 6: z.superficieDisperdente = db::NumeroNoto(v); break;
        }
    }
}

void LeggiZone(db::Database& lavoro, LavoroCalcolato& m) {
    const Colonne c = ColonneEsistenti(lavoro, QStringLiteral("Zone"), CampiZona());
    // ID_ZONA is always selected first, so the zone columns start at position 1 in RiempiZona.
    QString sql = QStringLiteral("SELECT ID_ZONA");
    for (const QString& s : c.sql) sql += QLatin1Char(',') + s;
    Scorri(lavoro, sql + QStringLiteral(" FROM Zone ORDER BY ID_ZONA"), m.errore, [&](const db::Lettore& l) {
        const std::optional<long> id = Chiave(l.Valore(0));
        // A row whose ID_ZONA is not a whole number is left out of m.zone.
        if (!id) return;
        ZonaLavoro z;
        z.id = *id;
        RiempiZona(z, l, c, 1);
        m.zone.push_back(std::move(z));
    });
    // The building keeps CampiZona's positions under its own column names, so RiempiZona fills the
    // same members from Dati_Edificio.
    QStringList edificio = CampiZona();
    edificio[0] = QStringLiteral("-");  // no number
    edificio[1] = QStringLiteral("Descrizione");
    edificio[6] = QStringLiteral("SUPERF_EST_LORDA");
    const Colonne e = ColonneEsistenti(lavoro, QStringLiteral("Dati_Edificio"), edificio);
    // With no matching column, m.edificio stays unset and Zona(0) gives nullptr.
    if (e.sql.isEmpty()) return;
    Scorri(lavoro, QStringLiteral("SELECT %1 FROM Dati_Edificio LIMIT 1").arg(e.sql.join(QLatin1Char(','))), m.errore,
           [&](const db::Lettore& l) {
               // Only the first row of Dati_Edificio becomes the building.
               if (m.edificio) return;
               ZonaLavoro z;
               RiempiZona(z, l, e, 0);
               m.edificio = std::move(z);
           });
}

void LeggiRendimenti(db::Database& lavoro, LavoroCalcolato& m) {
    const std::optional<db::TabellaInfo> t = lavoro.Tabella(QStringLiteral("Rendimenti"));
    // A job without a Rendimenti table, or with one that has no ID_ZONA column, gets no plant
    // rows.
    if (!t || !t->campo(QStringLiteral("ID_ZONA"))) return;
    QStringList nomi, sql;
    for (const db::CampoInfo& c : t->campi) {
        nomi << c.nome;
        sql << lavoro.NomeCampoSql(QStringLiteral("Rendimenti"), c.nome);
    }
    // The ID_ZONA column is found by its stored name, in whatever letter case the table has it.
    const int id = static_cast<int>(nomi.indexOf(t->campo(QStringLiteral("ID_ZONA"))->nome));
    // All rows share one column map. Imposta copies the map before a row adds a field of its own.
    const std::shared_ptr<RigaRendimenti::Colonne> colonne = RigaRendimenti::ColonneLette(nomi);
    Scorri(lavoro, QStringLiteral("SELECT %1 FROM Rendimenti ORDER BY ID_ZONA").arg(sql.join(QLatin1Char(','))), m.errore,
           [&](const db::Lettore& l) {
               const std::optional<long> chiave = Chiave(l.Valore(id));
               if (!chiave) return;
               // The map entry is made before the check, so every ID_ZONA read gets a
               // RigaCalcolata even if its values are never stored.
               RigaCalcolata& riga = m.righe[*chiave];
               riga.id = *chiave;
               if (riga.impianto) return;  // the first row of an ID_ZONA, as a query of one row reads it
               // Every column of the table is kept in table order, so Valore can read any field by
               // name later.
               QVariantList valori;
               valori.reserve(nomi.size());
               for (int i = 0; i < nomi.size(); ++i) valori << l.Valore(i);
               riga.impianto.emplace().ImpostaRiga(colonne, std::move(valori));
           });
}

// A monthly field as db::NumeroNoto reads it, a number without a value object made for it.
std::optional<double> NumeroMese(const db::Lettore& l, int colonna) {
    // Leggi reads a number without building a QVariant. Null gives nothing, and a non-finite
    // number counts as unknown.
    double v = 0;
    switch (l.Leggi(colonna, v)) {
    case db::Lettore::Genere::Nullo: return std::nullopt;
    case db::Lettore::Genere::Numero: return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    case db::Lettore::Genere::Altro: break;
    }
    // Values of another kind, such as text, are left to NumeroNoto's conversion.
    return db::NumeroNoto(l.Valore(colonna));
}

void LeggiMesi(db::Database& lavoro, LavoroCalcolato& m) {
    QStringList nomi;
    // Only the monthly columns of kColonneMensili that exist in Ris_Zone_CCR are read. The others
    // keep what a fresh MeseCalcolato holds.
    for (const ColonnaMensile& c : kColonneMensili) nomi << QString::fromLatin1(c.nome);
    const Colonne c = ColonneEsistenti(lavoro, QStringLiteral("Ris_Zone_CCR"), nomi);
    QString sql = QStringLiteral("SELECT ID_ZONA, MESE");
    for (const QString& s : c.sql) sql += QLatin1Char(',') + s;
    // The months of a row in the order of the table's key (ID_ZONA, MESE), as a query of the
    // row reads them: its yearly sums add them in that order.
    Scorri(lavoro, sql + QStringLiteral(" FROM Ris_Zone_CCR ORDER BY ID_ZONA, MESE"), m.errore, [&](const db::Lettore& l) {
        const std::optional<long> id = Chiave(l.Valore(0));
        if (!id) return;
        // Months may create a row that has no Rendimenti row, and such a row has no impianto.
        RigaCalcolata& riga = m.righe[*id];
        riga.id = *id;
        if (riga.mesi.empty()) riga.mesi.reserve(12);
        MeseCalcolato mese;
        const std::optional<long> numero = Chiave(l.Valore(1));
        // A MESE that is not a whole number leaves mese.mese unset. RigaCalcolata::Colonna then
        // skips that month, but the yearly sums still add it.
        if (numero) mese.mese = static_cast<int>(*numero);
        for (std::size_t k = 0; k < c.posto.size(); ++k)
            mese.valori[static_cast<std::size_t>(c.posto[k])] = NumeroMese(l, 2 + static_cast<int>(k));
        riga.mesi.push_back(mese);
    });
}

void LeggiGeneratori(db::Database& lavoro, const QString& tabella, std::map<long, GeneratoreLetto>& g, QString& errore) {
    // Only Pompa_Calore is asked for the four extra fields. The other tables give just TIPO_COMBU.
    const bool pompa = tabella == QLatin1String("Pompa_Calore");
    QStringList nomi{QStringLiteral("TIPO_COMBU")};
    if (pompa) nomi << QStringLiteral("ELETTR_CHIMICA") << QStringLiteral("COPE") << QStringLiteral("COPT") << QStringLiteral("PN_PO");
    const Colonne c = ColonneEsistenti(lavoro, tabella, nomi);
    // A table without ID_ZONA is not read, and its map stays empty.
    if (lavoro.NomeCampoSql(tabella, QStringLiteral("ID_ZONA")).isEmpty()) return;
    QString sql = QStringLiteral("SELECT ID_ZONA");
    for (const QString& s : c.sql) sql += QLatin1Char(',') + s;
    // The first row of each plant row, as a query of one row reads it (the index's order).
    Scorri(lavoro, sql + QStringLiteral(" FROM %1 ORDER BY ID_ZONA, rowid").arg(tabella), errore, [&](const db::Lettore& l) {
        const std::optional<long> id = Chiave(l.Valore(0));
        // Later rows with the same ID_ZONA, and rows without a whole key, are skipped.
        if (!id || g.count(*id)) return;
        GeneratoreLetto r;
        for (std::size_t k = 0; k < c.posto.size(); ++k) {
            const QVariant v = l.Valore(1 + static_cast<int>(k));
            switch (c.posto[k]) {
            case 0: r.tipoCombu = v; break;
            case 1: r.elettrChimica = db::NumeroNoto(v); break;
            case 2: r.cope = db::NumeroNoto(v); break;
            case 3: r.copt = db::NumeroNoto(v); break;
            case 4: r.pnPo = db::NumeroNoto(v); break;
            }
        }
        g.emplace(*id, r);
    });
}

void LeggiCombustibili(db::Database& libreria, LavoroCalcolato& m) {
    // The flag is set before the read, so even a failed or empty library counts as read.
    // PotereCalorifico then looks codes up in it.
    m.libreriaLetta = true;
    Scorri(libreria,
           QStringLiteral("SELECT Cod, Dato1, Descrizione FROM Lib_Combo_Rendimenti WHERE ID_ComboList='TIPO_COMBU'"), m.errore,
           [&](const db::Lettore& l) {
               const QString cod = l.Valore(0).toString();
               // With duplicate codes, the first one read stands.
               if (m.combustibili.contains(cod)) return;
               m.combustibili.insert(cod, {l.Valore(1), db::TestoCampo(l.Valore(2))});
           });
}

using MembroRendimenti = std::optional<double> RigaRendimenti::*;

// The typed member of a yearly result.
MembroRendimenti MembroAnnuo(Annuo c) {
    // Every Annuo value maps to its member of RigaRendimenti, and a value outside the enumeration
    // gives nullptr.
    switch (c) {
    case Annuo::QSTOT_CCR: return &RigaRendimenti::QSTOT_CCR;
    case Annuo::QPSTOT_CCR: return &RigaRendimenti::QPSTOT_CCR;
    case Annuo::QHSTOT_CCR: return &RigaRendimenti::QHSTOT_CCR;
    case Annuo::ETAGS_CCR: return &RigaRendimenti::ETAGS_CCR;
    case Annuo::ETAGS_LIMITE: return &RigaRendimenti::ETAGS_LIMITE;
    case Annuo::ETAPS_CCR: return &RigaRendimenti::ETAPS_CCR;
    case Annuo::ETAC_MED_CCR: return &RigaRendimenti::ETAC_MED_CCR;
    case Annuo::FEN_CALCOLATO_CCR: return &RigaRendimenti::FEN_CALCOLATO_CCR;
    case Annuo::MJm3annoR_CCR: return &RigaRendimenti::MJm3annoR_CCR;
    case Annuo::MJm3annoA_CCR: return &RigaRendimenti::MJm3annoA_CCR;
    case Annuo::MJm3annoT_CCR: return &RigaRendimenti::MJm3annoT_CCR;
    case Annuo::CombAnno_CCR: return &RigaRendimenti::CombAnno_CCR;
    case Annuo::EleAnno_CCR: return &RigaRendimenti::EleAnno_CCR;
    case Annuo::ETAU_100_AMM: return &RigaRendimenti::ETAU_100_AMM;
    case Annuo::ETAU_30_AMM: return &RigaRendimenti::ETAU_30_AMM;
    case Annuo::ETAC_100_AMM: return &RigaRendimenti::ETAC_100_AMM;
    }
    return nullptr;
}

// The typed member a stored field fills (by its upper-case name): the yearly results by the
// columns' table, the results at the reference municipality and the plant inputs by the names
// here; none for TipoComb, kept as stored, and for a field no member holds.
MembroRendimenti MembroTipizzato(const QString& maiuscolo) {
    // The yearly columns match in any letter case. The entries of voci below compare exactly, so
    // callers pass the name in upper case.
    for (const ColonnaAnnua& c : kColonneAnnue)
        if (maiuscolo.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0) return MembroAnnuo(c.colonna);
    struct Voce {
        const char* nome;
        MembroRendimenti membro;
    };
    // The names are upper case because they are compared with the upper-cased name the column map
    // passes in.
    static const Voce voci[] = {
        {"NL_QS", &RigaRendimenti::NL_Qs},
        {"NL_QP", &RigaRendimenti::NL_Qp},
        {"NL_QW", &RigaRendimenti::NL_Qw},
        {"NL_QH", &RigaRendimenti::NL_Qh},
        {"GEN_SCELTO", &RigaRendimenti::GEN_SCELTO},
        {"GEN_CON_ACS", &RigaRendimenti::GEN_CON_ACS},
        {"ACS_CON_QP_RIN", &RigaRendimenti::ACS_CON_QP_RIN},
        {"GEN_CON_QP_RIN", &RigaRendimenti::GEN_CON_QP_RIN},
        {"ETA_SEN", &RigaRendimenti::ETA_SEN},
        {"RENDCONV", &RigaRendimenti::RendConv},
        {"FABBELACS", &RigaRendimenti::FabbElAcs},
        {"PN", &RigaRendimenti::PN},
        {"DATIMILL", &RigaRendimenti::DatiMill},
    };
    for (const Voce& x : voci)
        if (maiuscolo == QLatin1String(x.nome)) return x.membro;
    return nullptr;
}

// A typed value of the thousandths: a number from 0 to 1000.
std::optional<double> MillesimiDigitati(const std::optional<double>& v) {
    // Only finite values from 0 to 1000 inclusive are accepted as typed. For example, 1200 or -5
    // give nothing.
    return v && std::isfinite(*v) && *v >= 0 && *v <= 1000 ? v : std::nullopt;
}

} // namespace

// Gives the monthly column whose value shows that a month was computed for the service. Yearly
// sums and StatoCalcolo test it month by month.
Mensile NecessitaDelServizio(Servizio s) {
    switch (s) {
    case Servizio::Riscaldamento: return Mensile::QH;
    case Servizio::AcquaCalda: return Mensile::Qhsan;
    case Servizio::Raffrescamento: return Mensile::eQh;
    }
    return Mensile::QH;
}

// ---- RigaRendimenti

struct RigaRendimenti::Colonne {
    QStringList nomi;
    // When two columns differ only in case, the later one wins the lookup, because QHash::insert
    // replaces the earlier entry.
    QHash<QString, int> posto;              // upper-case name to position
    std::vector<MembroRendimenti> membri;  // for each column, the typed member it fills (or none)
    // -1 means the row has no TipoComb column. If the name repeats, the last one counts.
    int tipoComb = -1;                      // the column of TipoComb

    // Names are stored as given but keyed in upper case, so lookups by Valore and Imposta ignore
    // case.
    void Aggiungi(const QString& nome) {
        const QString chiave = nome.toUpper();
        if (chiave == QLatin1String("TIPOCOMB")) tipoComb = static_cast<int>(nomi.size());
        posto.insert(chiave, static_cast<int>(nomi.size()));
        nomi << nome;
        membri.push_back(MembroTipizzato(chiave));
    }
};

// Built once for every row of a table and shared among them by the shared_ptr.
std::shared_ptr<RigaRendimenti::Colonne> RigaRendimenti::ColonneLette(const QStringList& nomi) {
    auto c = std::make_shared<Colonne>();
    c->posto.reserve(nomi.size());
    for (const QString& n : nomi) c->Aggiungi(n);
    return c;
}

// Reads the typed member that MembroAnnuo picks for the column.
const std::optional<double>& RigaRendimenti::Anno(Annuo c) const { return this->*MembroAnnuo(c); }

const QStringList& RigaRendimenti::Campi() const {
    static const QStringList nessuno;
    // A row never filled has no columns and lists none.
    return m_colonne ? m_colonne->nomi : nessuno;
}

QVariant RigaRendimenti::Valore(const QString& campo) const {
    if (!m_colonne) return {};
    const auto it = m_colonne->posto.constFind(campo.toUpper());
    // An unknown field gives an invalid QVariant, the same as a row with no columns.
    return it == m_colonne->posto.constEnd() ? QVariant() : m_valori[*it];
}

void RigaRendimenti::ImpostaRiga(const std::shared_ptr<Colonne>& colonne, QVariantList valori) {
    m_colonne = colonne;
    m_valori = std::move(valori);
    // Pads with null values, or cuts extra ones, so every column has exactly one value.
    m_valori.resize(colonne->nomi.size());
    for (std::size_t i = 0; i < colonne->membri.size(); ++i)
        if (const MembroRendimenti m = colonne->membri[i]) this->*m = db::NumeroNoto(m_valori[static_cast<qsizetype>(i)]);
    // TipoComb keeps the stored value untyped, and CodiceCombustibile reads it later.
    if (colonne->tipoComb >= 0) TipoComb = m_valori[colonne->tipoComb];
}

void RigaRendimenti::Imposta(const QString& campo, const QVariant& valore) {
    const QString chiave = campo.toUpper();
    // A row filled by hand, without a read, starts with an empty column map of its own.
    if (!m_colonne) m_colonne = std::make_shared<Colonne>();
    int i = m_colonne->posto.value(chiave, -1);
    if (i < 0) {
        // A field the row adds: the columns it shares with other rows stay as they are.
        if (m_colonne.use_count() > 1) m_colonne = std::make_shared<Colonne>(*m_colonne);
        // The new field goes at the end, so the positions of the existing values stay the same.
        i = static_cast<int>(m_colonne->nomi.size());
        m_colonne->Aggiungi(campo);
        m_valori << valore;
    } else {
        m_valori[i] = valore;
    }
    // The same split as ImpostaRiga: TipoComb untyped, a mapped field also into its typed member.
    if (chiave == QLatin1String("TIPOCOMB")) TipoComb = valore;
    else if (const MembroRendimenti m = m_colonne->membri[static_cast<std::size_t>(i)]) this->*m = db::NumeroNoto(valore);
}

// ---- RigaCalcolata

Mesi RigaCalcolata::Colonna(Mensile c) const {
    // Months go to index MESE - 1. A month without MESE, or outside 1-12, is skipped, and for a
    // repeated MESE the last one read stands.
    Mesi m{};
    for (const MeseCalcolato& x : mesi)
        if (x.mese && *x.mese >= 1 && *x.mese <= 12) m[static_cast<std::size_t>(*x.mese - 1)] = x[c];
    return m;
}

StatoCalcolo RigaCalcolata::Stato(Servizio s) const {
    // Counts the months holding the service's need. For example, 12 of 12 is Calcolato, 5 of 12 is
    // Parziale, and 0, or a row with no months, is NonCalcolato.
    const Mensile n = NecessitaDelServizio(s);
    std::size_t noti = 0;
    for (const MeseCalcolato& x : mesi) noti += x[n] ? 1 : 0;
    if (noti == 0) return StatoCalcolo::NonCalcolato;
    return noti == mesi.size() ? StatoCalcolo::Calcolato : StatoCalcolo::Parziale;
}

// ---- Thousandths

QString MillesimiRiscaldamento::Nota() const {
    switch (origine) {
    case OrigineMillesimi::Intera: return {};
    case OrigineMillesimi::Digitati: return QStringLiteral("millesimi digitati");
    case OrigineMillesimi::Calcolati: return QStringLiteral("millesimi calcolati dal fabbisogno di energia termica delle zone");
    }
    return {};
}

QString MillesimiRiscaldamento::Didascalia() const {
    // The number is formatted even when valore is missing. The branches that lack a value use
    // their own texts instead.
    const QString v = FormattaNumero(valore.value_or(0.0), QStringLiteral("0.00"));
    switch (origine) {
    case OrigineMillesimi::Digitati:
        return valore ? QStringLiteral("Nei documenti: %1 millesimi, come digitati.").arg(v)
                      : QStringLiteral("Valore fuori da 0-1000: nei documenti n.d.");
    case OrigineMillesimi::Intera: return QStringLiteral("Campo vuoto: nei documenti 1000 millesimi (unica zona dell'edificio).");
    case OrigineMillesimi::Calcolati:
        return valore ? QStringLiteral("Campo vuoto: nei documenti %1 millesimi, calcolati dal fabbisogno di energia termica "
                                       "delle zone.")
                            .arg(v)
                      : QStringLiteral("Campo vuoto: nei documenti n.d. finché il calcolo non ha ricavato il fabbisogno di "
                                       "energia termica delle zone.");
    }
    return {};
}

// ---- Fuels

std::optional<int> CodiceCombustibile(const QVariant& valore) {
    // The code is read from text, so a number or a numeric string both work. The fraction is
    // dropped: 3.7 gives 3, while 0 or anything above CombustibiliNoti gives nothing.
    if (!valore.isValid() || valore.isNull()) return std::nullopt;
    bool ok = false;
    const double v = valore.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    const double parte = std::floor(v);
    if (parte < 1 || parte > CombustibiliNoti) return std::nullopt;
    return static_cast<int>(parte);
}

// ---- LavoroCalcolato

const RigaCalcolata* LavoroCalcolato::Riga(long id) const {
    const auto it = righe.find(id);
    // The pointer points into righe and stays valid while the map is not changed.
    return it == righe.end() ? nullptr : &it->second;
}

const RigaRendimenti* LavoroCalcolato::Rendimenti(long id) const {
    const RigaCalcolata* r = Riga(id);
    // A row that only has months, and no Rendimenti row, gives nullptr.
    return r && r->impianto ? &*r->impianto : nullptr;
}

const ZonaLavoro* LavoroCalcolato::Zona(long id) const {
    // Id 0 is the building from Dati_Edificio. Other ids are searched for in the zones read.
    if (id == 0) return edificio ? &*edificio : nullptr;
    for (const ZonaLavoro& z : zone)
        if (z.id == id) return &z;
    return nullptr;
}

std::vector<long> LavoroCalcolato::IdZone() const {
    std::vector<long> ids;
    for (const ZonaLavoro& z : zone)
        if (z.id > 0) ids.push_back(z.id);
    return ids;
}

// GEN_CON_ACS is read from the row RigaImpianto picks for the zone. ACS_CENTR counts only when the
// plant is not per zone. Missing values are taken as 0, meaning no.
metodo::CodiceImpianto LavoroCalcolato::Codice(long idZona) const {
    metodo::DatiImpianto d;
    d.impiantoPerZona = ImpiantoPerZona();
    const RigaRendimenti* r = Rendimenti(metodo::RigaImpianto(idZona, d.impiantoPerZona));
    d.generatoreConAcs = r && r->GEN_CON_ACS.value_or(0) != 0;
    if (!d.impiantoPerZona) d.acsCentralizzata = acsCentr.value_or(0) != 0;
    return metodo::DecidiCodiceImpianto(d);
}

// An id with no row is NonCalcolato.
StatoCalcolo LavoroCalcolato::Stato(long idRiga, Servizio s) const {
    const RigaCalcolata* r = Riga(idRiga);
    return r ? r->Stato(s) : StatoCalcolo::NonCalcolato;
}

bool LavoroCalcolato::ZonaCalcolata(long idZona, Servizio s) const {
    // For the building of a job with zones, AnnoZone with a value of 0 per month just checks that
    // every zone row has the need in every month.
    if (idZona != 0 || !ConZone()) return AnnoCalcolato(idZona, s);
    return AnnoZone(s, [](const MeseCalcolato&) { return std::optional<double>(0.0); }).has_value();
}

std::vector<long> LavoroCalcolato::ZoneSenzaMesi() const {
    std::vector<long> senza;
    for (const ZonaLavoro& z : zone) {
        // Only zones with a positive id are checked, and a zone with no row counts as having no
        // months.
        if (z.id <= 0) continue;
        const RigaCalcolata* r = Riga(z.id);
        if (!r || r->mesi.empty()) senza.push_back(z.id);
    }
    return senza;
}

namespace {

// Adds the value of each month of a row to somma, in the row's order; false when a month lacks
// the service's need or the value.
bool SommaMesi(const RigaCalcolata& r, Mensile necessita, const LavoroCalcolato::ValoreMese& valore, double& somma) {
    // The first month without the need or the value stops the sum and returns false, leaving a
    // partial total in somma. The callers then discard it.
    for (const MeseCalcolato& m : r.mesi) {
        if (!m[necessita]) return false;
        const std::optional<double> v = valore(m);
        if (!v) return false;
        somma += *v;
    }
    return true;
}

} // namespace

// Unknown when the row is missing or has no months, when any month lacks the need or the value, or
// when the total is not finite.
std::optional<double> LavoroCalcolato::AnnoRiga(long idRiga, Servizio s, const ValoreMese& valore) const {
    const RigaCalcolata* r = Riga(idRiga);
    if (!r || r->mesi.empty()) return std::nullopt;
    double somma = 0;
    if (!SommaMesi(*r, NecessitaDelServizio(s), valore, somma) || !std::isfinite(somma)) return std::nullopt;
    return somma;
}

std::optional<double> LavoroCalcolato::AnnoRiga(long idRiga, Servizio s, Mensile c) const {
    // The value of each month is the column c itself, taken only where the service's need is
    // present.
    return AnnoRiga(idRiga, s, [c](const MeseCalcolato& m) { return m[c]; });
}

std::optional<double> LavoroCalcolato::AnnoZone(Servizio s, const ValoreMese& valore) const {
    // Wraps a value that ignores the row id, so both overloads share one loop.
    return AnnoZone(s, ValoreMeseRiga([&valore](long, const MeseCalcolato& m) { return valore(m); }));
}

std::optional<double> LavoroCalcolato::AnnoZone(Servizio s, const ValoreMeseRiga& valore) const {
    // A zone listed in Zone with no monthly rows makes the building's sum unknown instead of
    // leaving that zone out.
    if (!ZoneSenzaMesi().empty()) return std::nullopt;
    const Mensile n = NecessitaDelServizio(s);
    double somma = 0;
    bool mesi = false;
    // upper_bound(0) skips rows 0 and -1. Every positive row in righe is added, including one that
    // has months but is not listed among the zones.
    for (auto it = righe.upper_bound(0); it != righe.end(); ++it) {
        mesi = mesi || !it->second.mesi.empty();
        const long id = it->first;
        if (!SommaMesi(it->second, n, [&](const MeseCalcolato& m) { return valore(id, m); }, somma)) return std::nullopt;
    }
    // With zone rows that have no months at all, nothing was computed, so the result is unknown
    // rather than 0.
    if (!mesi || !std::isfinite(somma)) return std::nullopt;
    return somma;
}

// Ids without a row are skipped. Every month of the rows present must hold c, whatever the need,
// or the sum is unknown.
std::optional<double> LavoroCalcolato::Somma(const std::vector<long>& ids, Mensile c) const {
    double somma = 0;
    bool mesi = false;
    for (long id : ids) {
        const RigaCalcolata* r = Riga(id);
        if (!r) continue;
        for (const MeseCalcolato& m : r->mesi) {
            mesi = true;
            if (!m[c]) return std::nullopt;
            somma += *m[c];
        }
    }
    if (!mesi || !std::isfinite(somma)) return std::nullopt;
    return somma;
}

std::optional<double> LavoroCalcolato::FabbisognoRiscaldamento(long idZona) const {
    // RisultatiCalcolati must confirm the zone's results first. Only then is the QH of each month
    // summed.
    if (!RisultatiCalcolati(idZona)) return std::nullopt;
    return AnnoRiga(idZona, Servizio::Riscaldamento, Mensile::QH);
}

std::optional<double> LavoroCalcolato::FabbisognoEstivo(long idZona) const {
    // Every month the calculation writes its summer days and need, 0 outside the season.
    return AnnoRiga(idZona, Servizio::Raffrescamento, [](const MeseCalcolato& m) -> std::optional<double> {
        // A month without summer days is unknown. With days at 0 it adds 0, and otherwise it adds
        // its eQh, which may itself be unknown.
        if (!m[Mensile::eGiorno]) return std::nullopt;
        return *m[Mensile::eGiorno] > 0 ? m[Mensile::eQh] : std::optional<double>(0.0);
    });
}

namespace {

// The share of a zone without typed thousandths, as the calculation splits the building plant's
// results over the zones: its heating need over the building's, by gross volume when the
// building needs none. Missing until the calculation wrote the needs.
std::optional<double> MillesimiCalcolati(const LavoroCalcolato& m, long idZona) {
    // The building's and the zone's heating needs are the yearly QHSTOT_CCR of their Rendimenti
    // rows.
    const auto fabbisogno = [&](long id) -> std::optional<double> {
        const RigaRendimenti* r = m.Rendimenti(id);
        return r ? r->QHSTOT_CCR : std::nullopt;
    };
    const std::optional<double> zona = fabbisogno(idZona), edificio = fabbisogno(0);
    if (!zona || !edificio || *zona < 0 || *edificio < 0) return std::nullopt;
    // For example, a zone needing 30000 MJ in a building needing 120000 MJ gets 1000 × 30000 /
    // 120000 = 250.
    if (*edificio > 0) return 1000.0 * *zona / *edificio;
    const ZonaLavoro* z = m.Zona(idZona);
    // Falling back to volume needs the zone's own gross volume, known and not negative.
    if (!z || !z->volumeLordo || *z->volumeLordo < 0) return std::nullopt;
    const double volume = *z->volumeLordo;
    // The zones' gross volumes that are known; none known (or none above 0) gives no share.
    double totale = 0.0;
    // For example, a zone of 500 m³ among zones totalling 2000 m³ gets 1000 × 500 / 2000 = 250.
    for (const ZonaLavoro& x : m.zone)
        if (x.id > 0 && x.volumeLordo) totale += *x.volumeLordo;
    if (!(totale > 0)) return std::nullopt;
    return 1000.0 * volume / totale;
}

MillesimiRiscaldamento DecidiMillesimi(const LavoroCalcolato& m, long idZona, const std::optional<double>* digitati) {
    MillesimiRiscaldamento r;
    // The building, ids below 1, and a plant per zone get the whole 1000 with the origin the
    // result starts with.
    r.valore = 1000.0;
    if (idZona <= 0 || m.ImpiantoPerZona()) return r;
    // What the user typed stands.
    const RigaRendimenti* riga = m.Rendimenti(idZona);
    // A digitati pointer, even to an empty value, replaces the row's DatiMill. An empty one means
    // nothing typed.
    const std::optional<double> tipo = digitati ? *digitati : riga ? riga->DatiMill : std::nullopt;
    if (tipo) {
        r.origine = OrigineMillesimi::Digitati;
        // A typed value outside 0-1000 keeps the origin Digitati with no value, which Didascalia
        // reports as out of range.
        r.valore = MillesimiDigitati(tipo);
        return r;
    }
    // Nothing typed: the only zone of the building takes the plant whole.
    if (m.IdZone().size() <= 1) return r;
    // Calculated shares stay unknown until the needs, or the zones' volumes, are known.
    r.origine = OrigineMillesimi::Calcolati;
    r.valore = MillesimiCalcolati(m, idZona);
    return r;
}

} // namespace

// Uses the DatiMill stored in the zone's Rendimenti row.
MillesimiRiscaldamento LavoroCalcolato::Millesimi(long idZona) const { return DecidiMillesimi(*this, idZona, nullptr); }

MillesimiRiscaldamento LavoroCalcolato::Millesimi(long idZona, std::optional<double> digitati) const {
    // Uses the given value as the typed one, in place of the stored DatiMill.
    return DecidiMillesimi(*this, idZona, &digitati);
}

std::optional<int> LavoroCalcolato::CombustibileGeneratore(int tipoGeneratore, long idRiga) const {
    const std::map<long, GeneratoreLetto>* tabella = &caldaie;
    // Kind 2 reads the Aria_Calda rows, kind 3 the Pompa_Calore rows, and any other kind the
    // Caldaia rows.
    if (tipoGeneratore == 2) {
        tabella = &ariaCalda;
    } else if (tipoGeneratore == 3) {
        tabella = &pompeCalore;
        const auto p = pompeCalore.find(idRiga);
        // A heat pump whose ELETTR_CHIMICA is nonzero is electric, whatever its TIPO_COMBU says.
        if (p != pompeCalore.end() && p->second.elettrChimica.value_or(0) != 0) return CombElettrico;
    }
    const auto g = tabella->find(idRiga);
    return g == tabella->end() ? std::nullopt : CodiceCombustibile(g->second.tipoCombu);
}

std::optional<int> LavoroCalcolato::CombustibileRiscaldamento(long idRiga) const {
    const RigaRendimenti* r = Rendimenti(idRiga);
    const std::optional<double> g = r ? r->GEN_SCELTO : std::nullopt;
    if (!g) return std::nullopt;
    // GEN_SCELTO is rounded to the nearest whole kind, and sizes beyond 2e9 are refused before the
    // cast to int.
    const double n = std::nearbyint(*g);
    if (std::fabs(n) > 2e9) return std::nullopt;
    return CombustibileGeneratore(static_cast<int>(n), idRiga);
}

std::optional<int> LavoroCalcolato::CombustibileGeneratoreSeparato() const {
    // The calculation takes the kind GEN_SCELTO names, rounded, and a boiler without one.
    const RigaRendimenti* r = Rendimenti(-1);
    const std::optional<double> g = r ? r->GEN_SCELTO : std::nullopt;
    const double tipo = g ? std::nearbyint(*g) : 1.0;
    // A kind too large to cast falls back to 1, just like a missing GEN_SCELTO.
    return CombustibileGeneratore(std::fabs(tipo) <= 2e9 ? static_cast<int>(tipo) : 1, -1);
}

std::optional<int> LavoroCalcolato::CombustibileAcs(long idZona) const {
    using C = metodo::CodiceImpianto;
    const C codice = Codice(idZona);
    // When the heating generator also makes the hot water, its fuel is the one read from the
    // zone's plant row.
    if (metodo::AcsDalGeneratore(codice)) return CombustibileRiscaldamento(RigaImpianto(idZona));
    if (codice == C::RcMenoAc) return CombustibileGeneratoreSeparato();
    // The zone's own water heater; for the building of zones with their own heaters, the
    // first zone's.
    long riga = idZona;
    if (idZona == 0 && ConZone()) {
        // The first positive row that has a Rendimenti row is used. If none has one, the first
        // positive row is used, which then gives no fuel, and with no positive rows it is row 0.
        const auto primo = righe.upper_bound(0);
        riga = primo == righe.end() ? 0 : primo->first;
        for (auto it = primo; it != righe.end(); ++it)
            if (it->second.impianto) {
                riga = it->first;
                break;
            }
    }
    const RigaRendimenti* r = Rendimenti(riga);
    return r ? CodiceCombustibile(r->TipoComb) : std::nullopt;
}

std::optional<double> LavoroCalcolato::PotereCalorifico(int codice) const {
    // Electricity needs no library entry. Other fuels need the library to have been read.
    if (codice < 1 || codice > CombustibiliNoti) return std::nullopt;
    if (codice == CombElettrico) return metodo::PotereCalorifico(codice, QVariant());
    if (!libreriaLetta) return std::nullopt;
    const auto it = combustibili.constFind(QString::number(codice));
    // A code missing from the library passes an invalid QVariant to metodo::PotereCalorifico.
    return metodo::PotereCalorifico(codice, it == combustibili.constEnd() ? QVariant() : it->dato1);
}

QString LavoroCalcolato::DescrizioneLibreria(int codice) const {
    // An unknown code, or a library never read, gives an empty text.
    const auto it = combustibili.constFind(QString::number(codice));
    return it == combustibili.constEnd() ? QString() : it->descrizione;
}

LavoroCalcolato LeggiLavoroCalcolato(db::Database& lavoro, db::Database* libreria) {
    LavoroCalcolato m;
    // One consistent view of the job for every read.
    const db::LetturaUnica lettura(lavoro);
    // The readers fill separate members, except LeggiRendimenti and LeggiMesi, which both add to
    // righe by ID_ZONA. Each keeps only the first read error in m.errore.
    LeggiCalcoli(lavoro, m);
    LeggiZone(lavoro, m);
    LeggiRendimenti(lavoro, m);
    LeggiMesi(lavoro, m);
    LeggiGeneratori(lavoro, QStringLiteral("Caldaia"), m.caldaie, m.errore);
    LeggiGeneratori(lavoro, QStringLiteral("Aria_Calda"), m.ariaCalda, m.errore);
    LeggiGeneratori(lavoro, QStringLiteral("Pompa_Calore"), m.pompeCalore, m.errore);
    // Without an open library no fuel codes are read, so PotereCalorifico knows only electricity's
    // heating value.
    if (libreria && libreria->Aperto()) LeggiCombustibili(*libreria, m);
    return m;
}

StatoCalcolo LeggiStatoRiga(db::Database& lavoro, long idRiga, Servizio s) {
    // Reads one row's need column straight from the database, without loading the whole job, and
    // judges it as RigaCalcolata::Stato does.
    const Mensile n = NecessitaDelServizio(s);
    RigaCalcolata riga;
    riga.id = idRiga;
    QString errore;
    Scorri(lavoro,
           db::Istruzione(QStringLiteral("SELECT %1 FROM Ris_Zone_CCR WHERE ID_ZONA=?").arg(QString::fromLatin1(NomeMensile(n))),
                          {QVariant::fromValue<qlonglong>(idRiga)}),
           errore, [&](const db::Lettore& l) {
               MeseCalcolato m;
               // Only the need is filled in each month, which is all that Stato reads.
               m[n] = db::NumeroNoto(l.Valore(0));
               riga.mesi.push_back(m);
           });
    return riga.Stato(s);
}

} // namespace bv::risultati
