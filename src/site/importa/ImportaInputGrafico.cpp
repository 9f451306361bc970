/*
 * Rebuilds the job's rooms, zones and element rows from the drawn plans inside one database
 * transaction, then recomputes the building elevations and volumes. Importazione::Esegui runs
 * fixed steps in order: Svuota empties the room tables and zeroes the zone totals, Piani reads the
 * codes and floors and writes each room through Locale, Zone writes the totals gathered per zone,
 * and EliminaZoneVuote drops zones left without rooms. Every step returns false after Fallita or
 * Ferma has filled m_esito, and Esegui then returns at once, so Conferma is never reached. Locale
 * fills m_zone and m_elementi, which Zone and CalcProspettiEdificio read later. IG_Import wraps
 * the rebuild with the question, the hourglass and the closing messages.
 */
#include "site/importa/ImportaInputGrafico.h"

#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Avanzamento.h"
#include "platform/ui/Ui.h"
#include "shell/GestioneErrore.h"
#include "site/edificio/Apporti.h"
#include "site/importa/CalcoliLocale.h"
#include "site/importa/CheckZona.h"
#include "site/importa/DisegnoPiano.h"
#include "site/importa/ElementiLocale.h"
#include "site/importa/ProspettiEdificio.h"
#include "site/importa/VolumiEdificio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace bv {

namespace {

// Two-decimal rounding through ArrotondaPari, used for the zone volumes, the gross floor area, the
// net area given to ApportiZona and SUPERF_DivOr.
double Pari(double valore) { return ArrotondaPari(valore, 2); }

// Element rows written by one statement at most (9 values each, well within SQLite's limit on
// bound values).
constexpr size_t kRigheGruppo = 64;

// The insert of n element rows of a room, the same text for the same n.
QString InserimentoElementi(int n) {
    // The text is cached per row count, so at most kRigheGruppo distinct statements are ever
    // built; for example n = 2 gives one VALUES list of two tuples and 18 placeholders.
    static std::map<int, QString> testi;
    QString& sql = testi[n];
    // An empty string means operator[] has only just created the entry, so the text is built once
    // per n.
    if (sql.isEmpty()) {
        sql = QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, ORIENTAMENTO, TIPO_ELEMENTO, ID_ELEMENTO,"
                             " SUPERF_ESPR, SUPERF_CALC, AREA_EQUIV, ID_OMBR) VALUES ");
        // Only the first tuple has no leading comma, so n tuples need n times 9 bound values in
        // the order Locale appends them.
        for (int i = 0; i < n; ++i) sql += i ? QStringLiteral(", (?, ?, ?, ?, ?, ?, ?, ?, ?)") : QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    }
    return sql;
}
QString Numero(int n) { return QString::number(n); }

// The totals of a zone, added up room by room.
struct TotaliZona {
    // The drawn zone number, kept only for the error messages; the map itself is keyed by ID_ZONA.
    int numero = 0;
    // Read once from Zone when the zone first receives a room, and passed to ApportiZona.
    QString categoria;
    double volumeNetto = 0, volumeLordo = 0;
    double piantaNetta = 0, piantaLorda = 0;
    double dispNetta = 0, estLorda = 0, estLordaPr = 0;
    double pavimenti = 0; // area of the rooms' floor elements
};

// A slab structure of a room as the import sees it: a code the job knows, with its boundary
// and thickness; none for an empty code or one the job does not know.
struct StrutturaSolaio {
    QString codice;
    QString confine;
    double spessore = 0;
    // The boundary is compared through ChiaveCodice, so it is normalised the same way as the
    // structure and bridge codes.
    bool interno() const { return ChiaveCodice(confine) == QLatin1String("N"); }
};

// One run of the import; all of its state lives for a single call of Esegui.
class Importazione {
public:
    // m_stato holds a reference to the caller's function, so the object must not outlive it;
    // ImportaInputGrafico builds it as a temporary.
    Importazione(db::Database& lavoro, const std::function<void(const QString&)>& stato) : m_db(lavoro), m_stato(stato) {}

    EsitoInputGrafico Esegui() {
        // Every early return below leaves t unconfirmed; only Conferma at the end keeps the
        // changes.
        db::Transazione t(m_db);
        if (!t.Attiva()) return Fallita(QStringLiteral("avvio della transazione"), t.Errore());
        // The hourglass, the step text and, after a second, the progress dialog, one step per
        // drawn room; its "Annulla" undoes the whole import (the transaction is not kept).
        m_locali = static_cast<qint64>(db::LeggiNumero(m_db, QStringLiteral("SELECT COUNT(*) FROM bvgLocali")));
        ui::Avanzamento avanzamento(QStringLiteral("Importazione in corso..."), m_locali + 2, true);
        // The dialog is a local of this method, so Fine sets m_avanzamento back to null on every
        // return path, and Avanza treats a null pointer as "go on".
        m_avanzamento = &avanzamento;
        struct Fine {
            ui::Avanzamento*& a;
            ~Fine() { a = nullptr; }
        } fine{m_avanzamento};
        // The order matters: Zone writes totals gathered by Piani, and EliminaZoneVuote decides
        // which zones are empty from the Locali_Gen rows that Piani wrote.
        if (!Svuota() || !Piani() || !Zone() || !EliminaZoneVuote()) return m_esito;
        if (!Avanza(m_locali, QStringLiteral("Importazione in corso di : PROSPETTI"))) return m_esito;
        // CalcProspettiEdificio reads the element rows collected in m_elementi; esecutore() clears
        // m_ultimo first, so a failure reports only this step's statement.
        if (!CalcProspettiEdificio(m_db, esecutore(), m_elementi)) return Fallita(QStringLiteral("calcolo dei prospetti dell'edificio"), m_ultimo);
        if (!Avanza(m_locali + 1, QStringLiteral("Importazione in corso di : VOLUMI"))) return m_esito;
        if (!CalcVolumiEdificio(m_db, esecutore())) return Fallita(QStringLiteral("calcolo dei volumi dell'edificio"), m_ultimo);
        // The last chance to stop: once kept, the import stays.
        if (!Avanza(m_locali + 2)) return m_esito;
        // Conferma answers an error text, which is empty on success.
        if (const QString e = t.Conferma(); !e.isEmpty()) return Fallita(QStringLiteral("conferma delle modifiche"), e);
        m_esito.eseguita = true;
        return m_esito;
    }

private:
    // A step of the progress (a new step text goes to the status panel too); false, with the
    // import marked as stopped by the user, when "Annulla" was pressed.
    bool Avanza(qint64 fatti, const QString& testo = {}) {
        if (!testo.isEmpty()) Stato(testo);
        if (!m_avanzamento || m_avanzamento->Passo(std::min(fatti, m_locali + 2), testo)) return true;
        Fallita(QString(), QString());
        m_esito.annullata = true;
        return false;
    }
    void Stato(const QString& testo) const {
        if (m_stato) m_stato(testo);
    }
    // Answers a copy of m_esito, so Esegui can return it directly.
    EsitoInputGrafico Fallita(const QString& passo, const QString& errore) {
        m_esito.eseguita = false;
        m_esito.passo = passo;
        m_esito.errore = errore;
        return m_esito;
    }
    // Runs a statement; on failure keeps what failed and answers true. The import's own
    // transaction undoes everything on a failure, so a statement takes no savepoint of its own.
    bool Scrivi(const PassoScrittura& p) {
        const QString errore = db::EseguiComandoCoperto(m_db, p.Sql, p.Righe);
        if (errore.isEmpty()) return false;
        m_ultimo = p.Messaggio + QStringLiteral("\r") + errore + QStringLiteral("\r") + db::TestoIstruzione(p.Sql);
        return true;
    }
    // m_ultimo is cleared each time an executor is handed out, so the text reported after a failed
    // calculation belongs to that calculation only. The lambda captures this and is valid only
    // while the object lives.
    std::function<bool(const PassoScrittura&)> esecutore() {
        m_ultimo.clear();
        return [this](const PassoScrittura& p) { return Scrivi(p); };
    }
    // Always answers false, so "return Ferma(...)" both records the failure and ends the step.
    bool Ferma(const QString& passo, const QString& errore) {
        Fallita(passo, errore);
        return false;
    }
    // True when the statement succeeded; otherwise records the step with m_ultimo and answers
    // false.
    bool Passo(const QString& passo, const PassoScrittura& p) { return !Scrivi(p) || Ferma(passo, m_ultimo); }

    // Every zone's totals are zeroed here, because Zone later rewrites only the zones that
    // received rooms.
    bool Svuota() {
        Stato(QStringLiteral("Importazione in corso..."));
        const QString passo = QStringLiteral("svuotamento dei locali e dei totali delle zone");
        for (const char* tabella : {"Locali_Gen", "Locali_Inv", "Locali_Est", "Prospetti_Locali"})
            if (!Passo(passo, {db::Istruzione(QStringLiteral("DELETE FROM ") + QLatin1String(tabella)),
                               QStringLiteral("Errore cancellazione ") + QLatin1String(tabella) + QLatin1Char('.'), 0}))
                return false;
        return Passo(passo, {db::Istruzione(QStringLiteral(
                                 "UPDATE Zone SET VOLUME_NETTO=0, VOLUME_LORDO=0, SUPERF_PIANTA_NETTA=0, SUPERF_PIANTA_LORDA=0,"
                                 " SUPERF_DISP_NETTA=0, SUPERF_EST_LORDA=0, SUP_EST_LORDA_PR=0")),
                             QStringLiteral("Errore azzeramento totali delle zone."), 0});
    }

    // The codes are read first, because Struttura and ElementiLocale look up every room's
    // structures and bridges in m_codici.
    bool Piani() {
        if (const QString e = LeggiCodici(m_db, m_codici); !e.isEmpty())
            return Ferma(QStringLiteral("lettura delle strutture e dei ponti termici"), e);
        std::vector<PianoDisegnato> piani;
        if (const QString e = LeggiPiani(m_db, piani); !e.isEmpty()) return Ferma(QStringLiteral("lettura dei piani"), e);
        for (const PianoDisegnato& piano : piani) {
            // The floor's text is shown at the current position; only rooms advance m_fatti.
            if (!Avanza(m_fatti, QStringLiteral("Importazione in corso di : PIANO ") + Numero(piano.numero))) return false;
            // The slab thicknesses belong to the floor and stay in members for Quota in each of
            // its rooms: the drawn value times 100 when the floor names no structure, else the
            // structure's thickness read from the job.
            m_spessoreSoffitto = piano.soffitto.trimmed().isEmpty() ? piano.ss * 100 : SpessoreStruttura(m_db, piano.soffitto);
            m_spessorePavimento = piano.pavimento.trimmed().isEmpty() ? piano.sp * 100 : SpessoreStruttura(m_db, piano.pavimento);
            std::vector<LocaleDisegnato> locali;
            if (const QString e = LeggiLocaliPiano(m_db, piano.id, m_codici, locali); !e.isEmpty())
                return Ferma(QStringLiteral("lettura dei locali del piano ") + Numero(piano.numero), e);
            // m_fatti++ passes the count before the increment, so the first room reports step 0.
            for (const LocaleDisegnato& l : locali)
                if (!Avanza(m_fatti++) || !Locale(piano, l)) return false;
        }
        return true;
    }

    // The structure of a room's slab code; an unknown code is noted once and counts as none.
    std::optional<StrutturaSolaio> Struttura(const QString& codice) {
        const QString c = codice.trimmed();
        if (c.isEmpty()) return std::nullopt;
        const auto s = m_codici.strutture.constFind(ChiaveCodice(c));
        if (s == m_codici.strutture.constEnd()) {
            if (!m_esito.struttureMancanti.contains(c, Qt::CaseInsensitive)) m_esito.struttureMancanti << c;
            return std::nullopt;
        }
        return StrutturaSolaio{c, s->confine, s->spessore};
    }

    // What a slab adds to the heights: its own thickness when the room names a structure other
    // than the floor's, else the floor's slab thickness; a slab without structure as internal.
    static QuotaAltezza Quota(const std::optional<StrutturaSolaio>& s, const QString& codicePiano, double spessorePiano) {
        if (!s) return QuotaSolaio(spessorePiano, true);
        const double spessore = ChiaveCodice(s->codice) != ChiaveCodice(codicePiano) ? s->spessore : spessorePiano;
        return QuotaSolaio(spessore, s->interno());
    }

    bool Locale(const PianoDisegnato& piano, const LocaleDisegnato& l) {
        const QString nome = Numero(l.zona) + QLatin1Char('/') + Numero(l.locale);
        Stato(QStringLiteral("Importazione in corso di : PIANO ") + Numero(piano.numero) + QStringLiteral(" ZONA/LOCALE ") + nome);
        const QString passo = QStringLiteral("scrittura del locale ") + nome + QStringLiteral(" del piano ") + Numero(piano.numero);

        // The zone, found or made once for all its rooms.
        auto chiave = m_chiaviZona.find(l.zona);
        // CheckZona answers a negative key on failure; its writes go through esecutore, so
        // m_ultimo holds the error.
        if (chiave == m_chiaviZona.end()) {
            const qlonglong z = CheckZona(m_db, l.zona, esecutore());
            if (z < 0) return Ferma(QStringLiteral("creazione della zona ") + Numero(l.zona), m_ultimo);
            chiave = m_chiaviZona.emplace(l.zona, z).first;
        }
        const qlonglong zona = chiave->second;
        // The totals are keyed by ID_ZONA, and the category is read only when the zone first
        // appears.
        auto totali = m_zone.find(zona);
        if (totali == m_zone.end()) {
            TotaliZona z;
            z.numero = l.zona;
            z.categoria = db::LeggiValore(m_db, db::Istruzione(QStringLiteral("SELECT CATEG_DPR412 FROM Zone WHERE ID_ZONA=?"), {zona})).toString();
            totali = m_zone.emplace(zona, z).first;
        }

        // The room's own rows, tied to the key of its Locali_Gen row.
        db::CostruttoreSql b;
        b.CampoSql(QStringLiteral("ID_ZONA"), zona, db::vbLong, true);
        b.CampoSql(QStringLiteral("PROGR"), l.locale, db::vbInteger);
        b.CampoSql(QStringLiteral("DESCRIZIONE"), l.descrizione, db::vbString);
        b.CampoSql(QStringLiteral("TIPO_CALCOLO"), l.tipoCalcolo, db::vbString);
        // A sloped room stores its mean height.
        b.CampoSql(QStringLiteral("ALTEZZA"), l.inclinato ? l.altezzaMedia : l.altezza, db::vbSingle);
        b.CampoSql(QStringLiteral("SUPERF_PIANTA_ESPR"), l.areaNetta, db::vbSingle);
        b.CampoSql(QStringLiteral("SUPERF_PIANTA_CALC"), l.areaNetta, db::vbSingle);
        if (!Passo(passo, {b.SqlInserimento(m_db, QStringLiteral("Locali_Gen")), QStringLiteral("Errore scrittura Locale ") + nome + QLatin1Char('.'), 1}))
            return false;
        // The key must be read straight after the Locali_Gen insert, before any other insert on
        // this connection changes last_insert_rowid.
        const qlonglong idLocale = static_cast<qlonglong>(db::LeggiNumero(m_db, QStringLiteral("SELECT last_insert_rowid()")));

        b.CampoSql(QStringLiteral("ID_LOCALE"), idLocale, db::vbLong, true);
        b.CampoSql(QStringLiteral("TEMP_INT"), l.tempInv, db::vbSingle);
        b.CampoSql(QStringLiteral("Ricambi_P"), l.ricambiInvP, db::vbSingle);
        b.CampoSql(QStringLiteral("RICAMBI_E"), l.ricambiEstE, db::vbSingle);
        b.CampoSql(QStringLiteral("Ricambi_C"), l.ricambiInvC, db::vbSingle);
        if (!Passo(passo, {b.SqlInserimento(m_db, QStringLiteral("Locali_Inv")), QStringLiteral("Errore scrittura dati invernali del locale ") + nome + QLatin1Char('.'), 1}))
            return false;

        b.CampoSql(QStringLiteral("ID_LOCALE"), idLocale, db::vbLong, true);
        b.CampoSql(QStringLiteral("TEMP_INT_BA"), l.tempBa, db::vbSingle);
        b.CampoSql(QStringLiteral("TEMP_INT_BU"), l.tempBu, db::vbSingle);
        b.CampoSql(QStringLiteral("UMIDITA_INT"), l.umidita, db::vbSingle);
        b.CampoSql(QStringLiteral("RICAMBI"), l.ricambiEstP, db::vbSingle);
        b.CampoSql(QStringLiteral("PERSONE_X_M2"), l.personePerM2, db::vbSingle);
        b.CampoSql(QStringLiteral("TOT_PERSONE"), TotalePersone(l.areaNetta, l.personePerM2), db::vbSingle);
        b.CampoSql(QStringLiteral("POT_ELETTR_X_M2"), l.potenzaPerM2, db::vbSingle);
        b.CampoSql(QStringLiteral("TOT_ELETTRICI"), TotaleElettrici(l.areaNetta, l.potenzaPerM2), db::vbSingle);
        b.CampoSql(QStringLiteral("CALORE_SENS_X_PERS"), l.caloreSensPers, db::vbSingle);
        b.CampoSql(QStringLiteral("CALORE_LAT_X_PERS"), l.caloreLatPers, db::vbSingle);
        b.CampoSql(QStringLiteral("ALTRO_CALORE_SENS"), l.altroSens, db::vbSingle);
        b.CampoSql(QStringLiteral("ALTRO_CALORE_LAT"), l.altroLat, db::vbSingle);
        b.CampoSql(QStringLiteral("TIPO_ORARIO_X_PERS"), l.orarioPersone, db::vbInteger);
        b.CampoSql(QStringLiteral("TIPO_ORARIO_X_ELETTR"), l.orarioElettrici, db::vbInteger);
        if (!Passo(passo, {b.SqlInserimento(m_db, QStringLiteral("Locali_Est")), QStringLiteral("Errore scrittura dati estivi del locale ") + nome + QLatin1Char('.'), 1}))
            return false;

        // Heights: the net height and the slabs' shares.
        const auto soffitto = Struttura(l.soffitto);
        const auto pavimento = Struttura(l.pavimento);
        const auto soffitto1 = Struttura(l.soffitto1);
        const auto pavimento1 = Struttura(l.pavimento1);
        // Only the first ceiling and floor structures set the height shares; the second structures
        // of a divided slab do not.
        const QuotaAltezza qs = Quota(soffitto, piano.soffitto, m_spessoreSoffitto);
        const QuotaAltezza qp = Quota(pavimento, piano.pavimento, m_spessorePavimento);

        LocaleElementi e;
        e.inclinato = l.inclinato;
        e.aumento = l.aumento;
        e.altezzaNetta = l.altezza;
        e.altezzaEnergia = l.altezza + qs.energia + qp.energia;
        e.altezzaPotenza = l.altezza + qs.potenza + qp.potenza;
        e.areaEnergia = l.areaEnergia;
        e.soffitto = soffitto ? soffitto->codice : QString();
        e.soffitto1 = soffitto1 ? soffitto1->codice : QString();
        e.pavimento = pavimento ? pavimento->codice : QString();
        e.pavimento1 = pavimento1 ? pavimento1->codice : QString();
        e.diviso = l.diviso;
        e.percS = l.percS;
        e.percP = l.percP;
        e.ombraSoffitto = l.ombraSoffitto;
        e.ombraSoffitto1 = l.ombraSoffitto1;
        e.ptpv = l.ptpv;
        e.ptsv = l.ptsv;
        e.muri = l.muri;
        // ElementiLocale also adds to pontiMancanti the bridge codes it replaced with the floor's
        // bridge.
        const ElementiCalcolati elementi = ElementiLocale(e, m_codici.ponti, m_esito.pontiMancanti);

        // The room's areas and volumes, added to its zone. A sloped ceiling counts by its
        // increase; an increase of 0 (not given) counts the ceiling as flat, as its element
        // row does, rather than dropping it from the dispersing surfaces.
        const double k = l.inclinato && l.aumento != 0 ? l.aumento : 1.0;
        // A slab counts only when its first structure is known; the walls come from
        // ElementiLocale's totals.
        const double areaPotenza = (soffitto ? l.areaPotenza * k : 0) + (pavimento ? l.areaPotenza : 0) + elementi.muri.areaPotenza;
        const double areaEnergia = (soffitto ? l.areaEnergia * k : 0) + (pavimento ? l.areaEnergia : 0) + elementi.muri.areaEnergia;
        const auto confine = [](const std::optional<StrutturaSolaio>& s) { return s ? s->confine : QString(); };
        // The dispersing share of each slab is taken by QuotaSuperficie from both structures,
        // their boundaries, the divided flag and the first structure's percentage.
        const double disperdente =
            QuotaSuperficie(l.areaEnergia * k, e.soffitto, e.soffitto1, confine(soffitto), confine(soffitto1), l.diviso, l.percS) +
            QuotaSuperficie(l.areaEnergia, e.pavimento, e.pavimento1, confine(pavimento), confine(pavimento1), l.diviso, l.percP) +
            elementi.muri.areaEnergiaDisperdente;
        TotaliZona& z = totali->second;
        // The volumes are rounded per room before they are added.
        z.volumeNetto += Pari(l.areaNetta * l.altezza);
        z.volumeLordo += Pari(l.areaEnergia * e.altezzaEnergia);
        z.piantaNetta += l.areaNetta;
        // The gross area is rounded on the running sum: rooms of 10.004 and 10.004 give 10.00 and
        // then 20.00, not 20.01.
        z.piantaLorda = Pari(z.piantaLorda + l.areaEnergia);
        z.dispNetta += areaPotenza;
        z.estLorda += areaEnergia;
        z.estLordaPr += disperdente;

        // The element rows, written a group at a time (one statement for many rows).
        const QString erroreElemento = QStringLiteral("Errore scrittura elemento del locale ") + nome + QLatin1Char('.');
        const auto& righe = elementi.righe;
        // Rows go in groups of kRigheGruppo: for example 150 rows make statements of 64, 64 and
        // 22.
        for (size_t inizio = 0; inizio < righe.size(); inizio += kRigheGruppo) {
            const size_t fine = std::min(righe.size(), inizio + kRigheGruppo);
            QVariantList valori;
            valori.reserve(static_cast<qsizetype>((fine - inizio) * 9));
            for (size_t i = inizio; i < fine; ++i) {
                const RigaElemento& r = righe[i];
                // The absolute calculated area of each floor row is summed for the zone's
                // SUPERF_DivOr.
                if (r.tipo == QLatin1String("P")) z.pavimenti += std::fabs(r.superfCalc);
                valori << idLocale << r.progr << r.orientamento << r.tipo << r.numero << r.superfEspr << r.superfCalc << r.areaEquiv
                       << r.ombra;
                // The same rows, in the same order, are kept for CalcProspettiEdificio.
                m_elementi.push_back({idLocale, r.progr, r.orientamento, r.tipo, r.numero, r.superfCalc, r.ombra});
            }
            if (!Passo(passo, {db::Istruzione(InserimentoElementi(static_cast<int>(fine - inizio)), valori), erroreElemento,
                               static_cast<int>(fine - inizio)}))
                return false;
        }
        return true;
    }

    // Every zone that received rooms gets its totals; SUPERF_DivOr is the gross floor area plus
    // the energy area less the area of the floor elements.
    bool Zone() {
        for (const auto& [chiave, z] : m_zone) {
            float apporti = 0, n = 0;
            // ApportiZona gets the net floor area rounded to two decimals, as a float, and fills
            // apporti and n.
            ApportiZona(z.categoria, static_cast<float>(Pari(z.piantaNetta)), apporti, n);
            db::CostruttoreSql b;
            b.CampoSql(QStringLiteral("VOLUME_NETTO"), z.volumeNetto, db::vbSingle, true);
            b.CampoSql(QStringLiteral("VOLUME_LORDO"), z.volumeLordo, db::vbSingle);
            b.CampoSql(QStringLiteral("SUPERF_PIANTA_NETTA"), z.piantaNetta, db::vbSingle);
            b.CampoSql(QStringLiteral("SUPERF_PIANTA_LORDA"), z.piantaLorda, db::vbSingle);
            b.CampoSql(QStringLiteral("SUPERF_DISP_NETTA"), z.dispNetta, db::vbSingle);
            b.CampoSql(QStringLiteral("SUPERF_EST_LORDA"), z.estLorda, db::vbSingle);
            b.CampoSql(QStringLiteral("SUP_EST_LORDA_PR"), z.estLordaPr, db::vbSingle);
            b.CampoSql(QStringLiteral("APPORTI"), apporti, db::vbSingle);
            b.CampoSql(QStringLiteral("AP"), apporti, db::vbSingle);
            b.CampoSql(QStringLiteral("N"), n, db::vbSingle);
            b.CampoSql(QStringLiteral("Superf_DivOr"), Pari(z.piantaLorda + z.estLorda - z.pavimenti), db::vbSingle);
            if (!Passo(QStringLiteral("scrittura dei totali della zona ") + Numero(z.numero),
                       {b.SqlAggiornamento(m_db, QStringLiteral("Zone")).Aggiungi(QStringLiteral(" WHERE ID_ZONA=?"), {chiave}),
                        QStringLiteral("Errore scrittura Zona ") + Numero(z.numero), 1}))
                return false;
        }
        return true;
    }

    // The zones without rooms go, with their plant rows (the building's, ID_ZONA 0, and the
    // separate hot-water generator's, -1, stay).
    bool EliminaZoneVuote() {
        const QString passo = QStringLiteral("eliminazione delle zone senza locali");
        if (!Passo(passo, {db::Istruzione(QStringLiteral("DELETE FROM Zone WHERE ID_ZONA NOT IN (SELECT ID_ZONA FROM Locali_Gen"
                                                         " WHERE ID_ZONA IS NOT NULL)")),
                           QStringLiteral("Errore cancellazione Zone."), 0}))
            return false;
        // The condition ID_ZONA>0 keeps the building's rows (0) and the separate generator's rows
        // (-1).
        for (const char* tabella : {"Aria_Calda", "Caldaia", "Pompa_Calore", "Rendimenti", "Ris_Zone_CCR"})
            if (!Passo(passo, {db::Istruzione(QStringLiteral("DELETE FROM ") + QLatin1String(tabella) +
                                              QStringLiteral(" WHERE ID_ZONA>0 AND ID_ZONA NOT IN (SELECT ID_ZONA FROM Zone)")),
                               QStringLiteral("Errore cancellazione ") + QLatin1String(tabella) + QLatin1Char('.'), 0}))
                return false;
        return true;
    }

    db::Database& m_db;
    const std::function<void(const QString&)>& m_stato;
    EsitoInputGrafico m_esito;
    // The text of the last failed statement, as Scrivi composed it.
    QString m_ultimo;
    CodiciInputGrafico m_codici;
    std::map<qlonglong, TotaliZona> m_zone;
    std::map<int, qlonglong> m_chiaviZona; // zone number -> ID_ZONA
    std::vector<ElementoLocale> m_elementi; // the element rows written, for the elevations
    // The current floor's slab thicknesses, set by Piani for the rooms of that floor.
    double m_spessoreSoffitto = 0, m_spessorePavimento = 0;
    ui::Avanzamento* m_avanzamento = nullptr;
    // m_fatti counts the rooms done and is the progress position.
    qint64 m_locali = 0, m_fatti = 0;
};

// Each code is followed by a space, the last one included.
QString Elenco(const QStringList& codici) {
    QString testo;
    for (const QString& c : codici) testo += c + QLatin1Char(' ');
    return testo;
}

} // namespace

// The temporary Importazione lives until Esegui returns, which the stored reference to stato and
// the executor lambdas rely on.
EsitoInputGrafico ImportaInputGrafico(db::Database& lavoro, const std::function<void(const QString&)>& stato) {
    return Importazione(lavoro, stato).Esegui();
}

QString DomandaImportazione() {
    return QStringLiteral("Importazione dati\r\rAttenzione, l'operazione di importazione\r"
                          "ricalcola i dati dei prospetti dei locali e dell'edificio.\rSi vuole proseguire ?");
}

// Answers an empty string when both lists are empty; otherwise the parts are separated by a blank
// line.
QString MessaggioCodiciMancanti(const EsitoInputGrafico& esito) {
    QStringList parti;
    if (!esito.pontiMancanti.isEmpty())
        parti << QStringLiteral("Ponti Termici non trovati : ") + Elenco(esito.pontiMancanti) +
                     QStringLiteral("\r\rAttenzione!\rI Ponti termici sopra elencati sono stati sostituiti con il PT del piano");
    if (!esito.struttureMancanti.isEmpty())
        parti << QStringLiteral("Strutture dei solai non trovate : ") + Elenco(esito.struttureMancanti) +
                     QStringLiteral("\r\rAttenzione!\rI solai con le strutture sopra elencate sono stati importati senza struttura.");
    return parti.join(QStringLiteral("\r\r"));
}

QString MessaggioImportazioneAnnullata() { return QStringLiteral("Importazione annullata\rIl lavoro non è stato modificato."); }

QString MessaggioImportazioneFallita(const EsitoInputGrafico& esito) {
    QString testo = QStringLiteral("Importazione non eseguita: errore durante ") + esito.passo + QLatin1Char('.');
    if (!esito.errore.isEmpty()) testo += QStringLiteral("\r\r") + esito.errore;
    return testo + QStringLiteral("\r\rIl lavoro non è stato modificato.");
}

// Answering No returns false before the job is touched.
bool IG_Import(db::Database& lavoro, const AvanzamentoImportazione& avanzamento) {
    if (ui::Domanda(DomandaImportazione(), ui::Pulsanti::SiNoPredefinitoNo, QLatin1Char('!')) != ui::Si) return false;
    const auto stato = [&](const QString& testo) {
        if (avanzamento.Stato) avanzamento.Stato(testo);
    };
    const auto attesa = [&](bool si) {
        if (avanzamento.Attesa) avanzamento.Attesa(si);
    };
    EsitoInputGrafico esito;
    attesa(true);
    // esito is assigned only when the import returns, so if EseguiPasso does not complete the
    // lambda, esito keeps its defaults and neither message below is shown.
    EseguiPasso(QStringLiteral("IG_Import"), [&] { esito = ImportaInputGrafico(lavoro, stato); });
    // The hourglass is turned off and the status panel emptied whatever the outcome.
    attesa(false);
    stato(QString());
    // A failure with an empty step and no annullata flag shows no message here.
    if (!esito.eseguita) {
        if (esito.annullata) ui::Messaggio(MessaggioImportazioneAnnullata(), QLatin1Char('i'));
        else if (!esito.passo.isEmpty()) ui::Messaggio(MessaggioImportazioneFallita(esito), QLatin1Char('x'));
        return false;
    }
    ui::Messaggio(MessaggioCodiciMancanti(esito), QLatin1Char('!'));
    ui::Messaggio(QStringLiteral("Importazione terminata\rSono stati compilati Zone, Locali, Prospetti edificio e Volumi."), QLatin1Char('i'));
    return true;
}

} // namespace bv
