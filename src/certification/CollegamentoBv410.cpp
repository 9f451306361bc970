/*
 * Opens and checks the building job's archive, turns engine error texts into messages for the
 * user, reads query results as rows keyed by field name, and keeps the Condivisi table of shared
 * values. ApriDatabaseEdificio checks, in order, that the path is a plain file, that it opens,
 * that quick_check passes, that the job's tables are there and that no zone has two rows. The
 * Condivisi keys come from ChiaveZona, ChiaveCertificato and ChiaveProfessionisti. StessoValore
 * and StessoNelCertificato decide whether a value changed. AggiornaCondivisi rewrites only the
 * rows that differ when the table's layout allows it; otherwise it writes the whole table anew.
 */
#include "certification/CollegamentoBv410.h"

#include "platform/db/ComandoPronto.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/ErroriDatabase.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Lettore.h"
#include "platform/db/Recordset.h"
#include "platform/files/File.h"
#include "platform/num/Arrotonda.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace bv::certificazione {

QString PercorsoBv410(const QString& cartellaLavoro) { return files::AggiungiBarra(cartellaLavoro) + NomeDatabaseEdificio(); }

// Replaces a known engine prefix with Italian text and keeps the rest, so "no such column:
// Zone.Foo" becomes "manca il campo Zone.Foo". Prefixes are tried first, then damage words, then
// the in-use, disk-full and read-only causes; an unknown message comes back trimmed but otherwise
// unchanged.
QString SpiegaErroreArchivio(const QString& errore) {
    struct Voce {
        const char* inizio;
        const char* testo;
    };
    static const Voce voci[] = {
        {"no such table: ", "manca la tabella "},
        {"no such column: ", "manca il campo "},
        {"UNIQUE constraint failed: ", "righe ripetute con la stessa chiave in "},
        {"NOT NULL constraint failed: ", "valore mancante in "},
    };
    const QString t = errore.trimmed();
    for (const Voce& v : voci)
        if (t.startsWith(QLatin1String(v.inizio))) return QString::fromUtf8(v.testo) + t.mid(static_cast<qsizetype>(qstrlen(v.inizio)));
    if (t.contains(QLatin1String("malformed")) || t.contains(QLatin1String("not a database")))
        return QStringLiteral("l'archivio è danneggiato");
    if (ArchivioInUso(t)) return QStringLiteral("l'archivio è in uso da un altro programma");
    if (DiscoPienoArchivio(t)) return QStringLiteral("il disco dell'archivio è pieno");
    if (ArchivioSolaLettura(t)) return QStringLiteral("l'archivio è di sola lettura");
    return t;
}

bool ArchivioSolaLettura(const QString& errore) { return db::CausaDi(errore) == db::CausaErrore::SolaLettura; }

bool DiscoPienoArchivio(const QString& errore) { return db::CausaDi(errore) == db::CausaErrore::DiscoPieno; }

bool ArchivioInUso(const QString& errore) { return db::CausaDi(errore) == db::CausaErrore::InUso; }

// esito.aperto is set only after every check passes. esito.danneggiato marks a file that a retry
// will not mend. An archive in use leaves both false, with a message that asks for a retry.
EsitoEdificio ApriDatabaseEdificio(db::Database& edificio, const QString& percorso, bool soloLettura) {
    static const QString kACapo = QStringLiteral("\r\n");
    EsitoEdificio esito;
    const QString testa = QStringLiteral("Problemi in apertura lavoro ") + kACapo + percorso + kACapo;
    const QString riparare = kACapo + QStringLiteral("Chiudere la certificazione, riaprire il lavoro nel programma principale (o ripristinarne "
                                                    "una copia di sicurezza) e avviare di nuovo la certificazione.");
    // Closes edificio before reporting, so the damaged path never hands back an open archive.
    auto danneggiato = [&](const QString& motivo) {
        db::ChiudiOggetto(edificio);
        esito.danneggiato = true;
        esito.messaggio = testa + QStringLiteral("L'archivio del lavoro (") + NomeDatabaseEdificio() + QStringLiteral(") è danneggiato: ") + motivo +
                          QLatin1Char('.') + riparare;
        return esito;
    };
    // Only a file is opened: a pipe or a device in its place could keep the engine waiting for ever.
    if (const QFileInfo info(percorso); !info.isFile()) {
        // Three messages tell a folder, an existing special file and a missing file apart; each
        // ends with the repair advice.
        db::ChiudiOggetto(edificio);
        esito.danneggiato = true;
        const QString archivio = QStringLiteral("archivio del lavoro (") + NomeDatabaseEdificio() + QLatin1Char(')');
        if (info.isDir()) esito.messaggio = testa + QStringLiteral("Al posto dell'") + archivio + QStringLiteral(" c'è una cartella.");
        else if (info.exists())
            esito.messaggio = testa + QStringLiteral("Al posto dell'") + archivio +
                              QStringLiteral(" c'è un file speciale (una pipe o un dispositivo), non un archivio.");
        else esito.messaggio = testa + QStringLiteral("Nella cartella del lavoro manca l'") + archivio + QLatin1Char('.');
        esito.messaggio += riparare;
        return esito;
    }
    // Only an in-use failure is kept apart as worth a retry; any other failure to open counts as
    // damage.
    if (db::ApriDatabase(edificio, percorso, soloLettura, QStringLiteral("Admin")) != db::DatabaseAperto) {
        const QString e = edificio.Errore();
        if (ArchivioInUso(e)) {
            esito.messaggio = testa + SpiegaErroreArchivio(e) + QStringLiteral(": riprovare quando l'altro programma l'ha liberato.");
            return esito;
        }
        return danneggiato(QStringLiteral("il file non è un archivio leggibile"));
    }
    db::EsitoLettura lettura;
    // quick_check answers a single "ok" when it finds nothing wrong; any other text means damaged
    // pages.
    const QString controllo = db::LeggiValore(edificio, QStringLiteral("PRAGMA quick_check"), &lettura).toString();
    if (!lettura.riuscita()) {
        const QString motivo = SpiegaErroreArchivio(lettura.errore);
        // Recognises "in use" by the wording SpiegaErroreArchivio produces, so changing that
        // Italian text would turn a busy archive into a damaged one.
        if (motivo.startsWith(QLatin1String("l'archivio è in uso"))) {
            db::ChiudiOggetto(edificio);
            esito.messaggio = testa + motivo + QStringLiteral(": riprovare quando l'altro programma l'ha liberato.");
            return esito;
        }
        return danneggiato(motivo);
    }
    if (controllo != QLatin1String("ok")) return danneggiato(QStringLiteral("il controllo dell'archivio ha trovato pagine guaste"));
    static const char* const tabelle[] = {"Calcoli", "Dati_Comune", "Dati_Edificio", "Zone",       "Rendimenti",
                                          "Ris_Zone_CCR", "RT_Profess", "Caldaia",  "Aria_Calda", "Pompa_Calore"};
    QStringList mancanti;
    for (const char* t : tabelle)
        if (!edificio.Tabella(QString::fromLatin1(t))) mancanti << QString::fromLatin1(t);
    // Missing all ten tables means the file is not a job at all; one missing table gets a singular
    // message, several a list.
    if (mancanti.size() == static_cast<qsizetype>(std::size(tabelle))) return danneggiato(QStringLiteral("il file non contiene le tabelle del lavoro"));
    if (mancanti.size() == 1) return danneggiato(QStringLiteral("manca la tabella ") + mancanti.front());
    if (!mancanti.isEmpty()) return danneggiato(QStringLiteral("mancano le tabelle ") + mancanti.join(QStringLiteral(", ")));
    // One certificate row per zone: a zone twice in Zone, or with two plant rows, has none.
    for (const char* t : {"Zone", "Rendimenti"}) {
        const QString tabella = QString::fromLatin1(t);
        QString errore;
        // Lists the zone ids that appear more than once, in ascending order: ID_ZONA 3 twice and 7
        // three times give "(ID_ZONA 3, 7)". A failing query also counts as damage.
        const std::vector<RigaDati> doppie = LeggiRigheDati(
            edificio,
            QStringLiteral("SELECT ID_ZONA FROM ") + tabella + QStringLiteral(" WHERE ID_ZONA>0 GROUP BY ID_ZONA HAVING COUNT(*)>1 ORDER BY ID_ZONA"),
            errore);
        if (!errore.isEmpty()) return danneggiato(QStringLiteral("tabella ") + tabella + QStringLiteral(", ") + SpiegaErroreArchivio(errore));
        if (doppie.empty()) continue;
        QStringList id;
        for (const RigaDati& r : doppie) id << r[QStringLiteral("ID_ZONA")].toString();
        return danneggiato(QStringLiteral("la tabella ") + tabella + QStringLiteral(" ha più righe per la stessa zona (ID_ZONA ") +
                           id.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    esito.aperto = true;
    return esito;
}

QStringList RuoliCondivisi() {
    return {QStringLiteral("RT_DirImp"), QStringLiteral("RT_DirIso"), QStringLiteral("RT_PrgImp"), QStringLiteral("RT_PrgIso"),
            QStringLiteral("CR_Certif")};
}

// Reads the field names once and stores each row's values under them. errore is cleared first. It
// is set on a failed open, with no rows returned, or on a failure while stepping, with the rows
// read so far kept. An empty result alone cannot tell zero rows from a failure; callers must check
// errore.
std::vector<RigaDati> LeggiRigheDati(db::Database& db, const db::Istruzione& sql, QString& errore) {
    errore.clear();
    std::vector<RigaDati> righe;
    db::Recordset rs;
    db::ApriRecordset(rs, sql, db);
    if (rs.Stato() == db::StatoFallito) {
        errore = rs.Errore();
        return righe;
    }
    const int n = rs.ContaCampi();
    QStringList nomi;
    for (int i = 0; i < n; ++i) nomi.append(rs.Campo(i).nome);
    while (!rs.Eof()) {
        RigaDati r;
        r.Riserva(n);
        for (int i = 0; i < n; ++i) r.Imposta(nomi[i], rs.Valore(i));
        righe.push_back(std::move(r));
        rs.MoveNext();
    }
    if (rs.Stato() == db::StatoFallito) errore = rs.Errore();
    return righe;
}

// Returns only the first row; a missing row and a failure both give nothing, and only errore tells
// them apart.
std::optional<RigaDati> LeggiRigaDati(db::Database& db, const db::Istruzione& sql, QString& errore) {
    std::vector<RigaDati> righe = LeggiRigheDati(db, sql, errore);
    if (righe.empty()) return std::nullopt;
    return std::move(righe.front());
}

// Text is trimmed before parsing, so " 50.0 " gives 50. Null, non-numeric text, NaN and infinity
// all give nothing.
std::optional<double> Numero(const QVariant& valore) {
    if (!valore.isValid() || valore.isNull()) return std::nullopt;
    bool ok = false;
    const double v = valore.typeId() == QMetaType::QString ? valore.toString().trimmed().toDouble(&ok) : valore.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Two nulls match; a null never matches a value. When at least one side is not text, both are
// compared as numbers with a relative tolerance of 1e-6, never finer than 1e-6 absolute: 50
// against "50.0" matches, and 1000000 against 1000000.5 matches, since 0.5 ≤ about 1.0. Two texts,
// or a side that is not a number, compare by their text, so "50" and "50.0" differ.
bool StessoValore(const QVariant& a, const QVariant& b) {
    const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
    if (na || nb) return na && nb;
    // A number kept in a text column comes back as text ("50.0"): numbers compare as numbers
    // whenever one side is stored as a number.
    const bool testoA = a.typeId() == QMetaType::QString, testoB = b.typeId() == QMetaType::QString;
    if (!testoA || !testoB) {
        const std::optional<double> x = Numero(a), y = Numero(b);
        if (x && y) return std::fabs(*x - *y) <= 1e-6 * std::max(1.0, std::max(std::fabs(*x), std::fabs(*y)));
    }
    return db::TestoValore(a) == db::TestoValore(b);
}

// Keeps the certification RT_Profess columns, in that table's order, that are not autonumbered and
// that also exist in the building RT_Profess without autonumbering; the list is empty when the
// certification table is missing.
QStringList CampiProfessionisti(db::Database& certificazione, db::Database& edificio) {
    QStringList campi;
    const std::optional<db::TabellaInfo> c = certificazione.Tabella(QStringLiteral("RT_Profess"));
    if (!c) return campi;
    for (const db::CampoInfo& campo : c->campi) {
        if (campo.autonumerazione) continue;
        const std::optional<db::CampoInfo> e = edificio.Campo(QStringLiteral("RT_Profess"), campo.nome);
        if (e && !e->autonumerazione) campi.append(campo.nome);
    }
    return campi;
}

// Builds one text from a role's rows so that two archives can be compared. Each row's values are
// joined by 0x1f, with a null written as 0x01 so that it differs from empty text. The rows are
// sorted before they are joined by 0x1e, so the order of the rows in the table does not matter.
QString FirmaProfessionisti(db::Database& db, const QString& ruolo, const QStringList& campi, QString& errore) {
    QStringList elenco;
    for (const QString& c : campi) elenco.append(db.NomeCampoSql(QStringLiteral("RT_Profess"), c));
    const std::vector<RigaDati> righe = LeggiRigheDati(
        db, db::Istruzione(QStringLiteral("SELECT ") + elenco.join(QLatin1Char(',')) + QStringLiteral(" FROM RT_Profess WHERE TipoProf=?"), {ruolo}),
        errore);
    QStringList testi;
    for (const RigaDati& r : righe) {
        QStringList valori;
        for (const QString& c : campi) {
            const QVariant v = r[c];
            valori.append(v.isNull() ? QStringLiteral("\x01") : db::TestoValore(v));
        }
        testi.append(valori.join(QChar(0x1f)));
    }
    std::sort(testi.begin(), testi.end());
    return testi.join(QChar(0x1e));
}

namespace {
// prefisso, the number, a point and the field, in one text made once.
QString ChiaveNumerata(QLatin1String prefisso, long numero, const QString& campo) {
    // 24 characters hold any decimal long plus its terminator. snprintf returns the length used,
    // so "Zona.", 12 and "Descr" give "Zona.12.Descr" in a single allocation.
    char cifre[24];
    const int n = std::snprintf(cifre, sizeof cifre, "%ld", numero);
    QString chiave;
    chiave.reserve(prefisso.size() + n + 1 + campo.size());
    chiave.append(prefisso).append(QLatin1String(cifre, n)).append(QLatin1Char('.')).append(campo);
    return chiave;
}
} // namespace

QString ChiaveZona(long idZona, const QString& campo) { return ChiaveNumerata(QLatin1String("Zona."), idZona, campo); }

QString ChiaveProfessionisti(const QString& ruolo) { return QStringLiteral("Profess.") + ruolo; }

// The building's certificate, IdZona 0, gives keys such as "Certificato.0.DatiMill".
QString ChiaveCertificato(long idZona, const QString& campo) {
    return ChiaveNumerata(QLatin1String("Certificato."), idZona, campo);
}

// Only DatiMill and PrestEnRagg, matched without regard to case, are judged at two decimals; -1
// means every other field is compared unrounded.
int DecimaliCertificato(const QString& campo) {
    for (const char* c : {"DatiMill", "PrestEnRagg"})
        if (campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return 2;
    return -1;
}

// For the two rounded fields, exact equality is checked first. Otherwise each value goes through
// float and back to decimal, and the two match when either ArrotondaVia or ArrotondaPari to two
// decimals agrees. For example, 0.1 and 0.100000001490116 become the same float and so match.
bool StessoNelCertificato(const QString& campo, const QVariant& a, const QVariant& b) {
    const int decimali = DecimaliCertificato(campo);
    if (decimali < 0) return StessoValore(a, b);
    const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
    if (na || nb) return na && nb;
    const std::optional<double> x = Numero(a), y = Numero(b);
    if (!x || !y) return StessoValore(a, b);
    if (*x == *y) return true;
    // The column keeps single precision: its value is judged at its decimal form first.
    const double sx = SingoloADecimale(static_cast<float>(*x)), sy = SingoloADecimale(static_cast<float>(*y));
    return ArrotondaVia(sx, decimali) == ArrotondaVia(sy, decimali) || ArrotondaPari(sx, decimali) == ArrotondaPari(sy, decimali);
}

// The certificate's key is looked up before the zone's building-side key. With neither stored,
// only a non-null value counts as changed, so a null with no history is unchanged.
bool CambiatoDalCertificatore(const QHash<QString, QVariant>& condivisi, long idZona, const QString& campoCertificato,
                              const QString& campoEdificio, const QVariant& valore) {
    auto it = condivisi.constFind(ChiaveCertificato(idZona, campoCertificato));
    if (it == condivisi.constEnd()) it = condivisi.constFind(ChiaveZona(idZona, campoEdificio));
    if (it == condivisi.constEnd()) return valore.isValid() && !valore.isNull();
    return !StessoNelCertificato(campoCertificato, valore, *it);
}

QHash<QString, QVariant> LeggiCondivisi(db::Database& certificazione, QString& errore) {
    return LeggiCondivisiSalvati(certificazione, errore).valori;
}

// A missing Condivisi table gives an empty set and no error. On a read error the values are
// cleared, so a partial set is never used.
CondivisiSalvati LeggiCondivisiSalvati(db::Database& certificazione, QString& errore) {
    errore.clear();
    CondivisiSalvati salvati;
    if (!certificazione.Tabella(QStringLiteral("Condivisi"))) return salvati;  // nothing agreed yet
    db::Lettore l(certificazione, QStringLiteral("SELECT Chiave,Valore,typeof(Chiave)='text' FROM Condivisi"));
    while (l.Avanza()) {
        salvati.valori.insert(l.Testo(0), l.Valore(1));
        double testo = 0;
        // typeof gives 1 for a text key; any other key type, or a flag that cannot be read, clears
        // chiaviTesto for the whole set.
        if (!l.Numero(2, testo) || testo != 1) salvati.chiaviTesto = false;
    }
    if (!l.Errore().isEmpty()) {
        errore = l.Errore();
        salvati.valori.clear();
    }
    return salvati;
}

// Each pair must change exactly one row. The first error or other row count stops the loop, and
// the rows already written stay as executed.
QString ScriviCondivisi(db::Database& certificazione, const QHash<QString, QVariant>& valori) {
    db::ComandoPronto scrivi(certificazione, QStringLiteral("INSERT OR REPLACE INTO Condivisi (Chiave,Valore) VALUES (?,?)"), 2);
    for (auto it = valori.constBegin(); it != valori.constEnd(); ++it) {
        int righe = 0;
        if (QString e = scrivi.Esegui({it.key(), it.value()}, &righe); !e.isEmpty()) return e;
        if (righe != 1) return QStringLiteral("L'istruzione interessa %1 righe invece di 1: la modifica è stata annullata.").arg(righe);
    }
    return {};
}

namespace {

// SQLite's rule for a declared type whose column keeps every number it is given as text.
bool AffinitaTesto(const QString& dichiarato) {
    // INT is tested first, as in SQLite's order, so "CHARINT" has integer affinity. "VARCHAR(255)"
    // and "TEXT" give true; "NUMERIC" and "" give false.
    const QString t = dichiarato.toUpper();
    if (t.contains(QLatin1String("INT"))) return false;
    return t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT"));
}

// Whether binding nuovo into a column of text affinity that holds salvato (as read back: Null
// or a text) stores salvato again. Only the forms the binding fixes are told (Null, a text,
// a whole number, a boolean, a double by the engine's own text of it); any other is not.
class StessoTestoSalvato {
public:
    explicit StessoTestoSalvato(db::Database& db) : m_db(db) {}

    // A saved value that is not text is never judged the same. A boolean matches "-1" or "0", and
    // an integer matches its decimal text. A double matches the engine's own text of it; when the
    // engine gives none, the empty optional never equals the text, so the value is rewritten.
    bool operator()(const QVariant& salvato, const QVariant& nuovo) {
        const bool nulloS = !salvato.isValid() || salvato.isNull(), nulloN = !nuovo.isValid() || nuovo.isNull();
        if (nulloS || nulloN) return nulloS && nulloN;
        if (salvato.typeId() != QMetaType::QString) return false;
        const QString& testo = *static_cast<const QString*>(salvato.constData());
        switch (nuovo.typeId()) {
        case QMetaType::QString: return testo == *static_cast<const QString*>(nuovo.constData());
        case QMetaType::Int:
        case QMetaType::LongLong: return testo == QString::number(nuovo.toLongLong());
        case QMetaType::Bool: return testo == (nuovo.toBool() ? QLatin1String("-1") : QLatin1String("0"));
        case QMetaType::Double: return Testo(*static_cast<const double*>(nuovo.constData())) == testo;
        default: return false;
        }
    }

private:
    // The engine's text of a double, asked once for each value (told by its bits: -0 is not 0);
    // none when the engine gives no text.
    std::optional<QString> Testo(double v) {
        // Keys the cache by bits so that -0.0 and 0.0 stay separate entries and a NaN can be found
        // again. Failures are cached as well, so each value is asked only once.
        quint64 bit = 0;
        std::memcpy(&bit, &v, sizeof bit);
        if (const auto it = m_testi.constFind(bit); it != m_testi.constEnd()) return *it;
        db::EsitoLettura esito;
        const QVariant t = db::LeggiValore(m_db, db::Istruzione(QStringLiteral("SELECT CAST(? AS TEXT)"), {v}), &esito);
        std::optional<QString> testo;
        if (esito.riuscita() && t.typeId() == QMetaType::QString) testo = t.toString();
        m_testi.insert(bit, testo);
        return testo;
    }

    db::Database& m_db;
    QHash<quint64, std::optional<QString>> m_testi;
};

} // namespace

QString AggiornaCondivisi(db::Database& certificazione, const CondivisiSalvati& salvati, const QHash<QString, QVariant>& valori) {
    // Rows are left as they are only where a row is told by its text key and the column keeps
    // what it is given as text; otherwise the table is written anew.
    const std::optional<db::CampoInfo> chiave = certificazione.Campo(QStringLiteral("Condivisi"), QStringLiteral("Chiave"));
    const std::optional<db::CampoInfo> valore = certificazione.Campo(QStringLiteral("Condivisi"), QStringLiteral("Valore"));
    // Diffing needs text keys, a primary key on Chiave so that INSERT OR REPLACE replaces by key,
    // and text affinity on Valore so that a stored value reads back as the text it was written as.
    // Without all of these the table is emptied and rewritten.
    if (!salvati.chiaviTesto || !chiave || !chiave->chiavePrimaria || !valore || !AffinitaTesto(valore->tipoDichiarato)) {
        if (QString e = db::EseguiComando(certificazione, QStringLiteral("DELETE FROM Condivisi"), 0); !e.isEmpty()) return e;
        return ScriviCondivisi(certificazione, valori);
    }
    QHash<QString, QVariant> cambiati;
    StessoTestoSalvato stesso(certificazione);
    // Keys are unique, so ritrovati equal to the stored count means every stored key is still
    // agreed. Stored {A,B,C} against new {A,B',D} gives 2 found, so C is deleted and B' and D are
    // written.
    qsizetype ritrovati = 0;  // the stored keys agreed again
    for (auto it = valori.constBegin(); it != valori.constEnd(); ++it) {
        const auto s = salvati.valori.constFind(it.key());
        if (s != salvati.valori.constEnd()) ++ritrovati;
        if (s == salvati.valori.constEnd() || !stesso(*s, it.value())) cambiati.insert(it.key(), it.value());
    }
    // The keys no longer agreed, when some stored key was not found again.
    if (ritrovati < salvati.valori.size()) {
        db::ComandoPronto togli(certificazione, QStringLiteral("DELETE FROM Condivisi WHERE Chiave=?"), 1);
        for (auto it = salvati.valori.constBegin(); it != salvati.valori.constEnd(); ++it) {
            if (valori.contains(it.key())) continue;
            int righe = 0;
            if (QString e = togli.Esegui({it.key()}, &righe); !e.isEmpty()) return e;
            if (righe != 1) return QStringLiteral("L'istruzione interessa %1 righe invece di 1: la modifica è stata annullata.").arg(righe);
        }
    }
    return ScriviCondivisi(certificazione, cambiati);
}

} // namespace bv::certificazione
