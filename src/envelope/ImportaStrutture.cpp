/*
 * Copies opaque structures and their layers from a source database into the job inside one
 * transaction, and keeps an unpacked temporary copy of another job file to serve as that source.
 * Importa reads each requested StrOpache row and adjusts its kind, number, mass check and outside
 * temperature. It inserts the row through esegui, then copies its StrStrati rows under the new
 * Codice. Wall references of basement floors are resolved only after every structure is in.
 * CopiaAltroLavoro::Apri unpacks a job file and opens its database; Elimina closes that database
 * before removing the folder and its placeholder.
 */
#include "envelope/ImportaStrutture.h"
#include "envelope/VtiStrutture.h"

#include "envelope/NumeroStruttura.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Db.h"
#include "platform/files/EliminaCartella.h"
#include "platform/files/File.h"
#include "platform/archivi/StratoSezione.h"
#include "platform/zip/Zip.h"
#include "shell/modBvMain.h"

#include <QHash>

#include <utility>

namespace bv {

namespace {

const QString TestaElenco = QStringLiteral("SELECT TipoStr||NumStr AS STR,* FROM StrOpache");

// A query of the import that must not fail silently.
void Apri(db::Recordset& rs, const db::Istruzione& sql, db::Database& database) {
    db::ApriRecordset(rs, sql, database, db::dbOpenSnapshot);
    if (rs.Stato() == db::StatoFallito) throw ErroreRun(err::ErroreDatabase, rs.Errore());
}

// Reads a single number. A failed read throws like Apri, so a failed read is never taken as a
// code.
double Numero(db::Database& database, const db::Istruzione& sql) {
    db::EsitoLettura esito;
    const double n = db::LeggiNumero(database, sql, &esito);
    if (esito.stato == db::LetturaFallita) throw ErroreRun(err::ErroreDatabase, esito.errore);
    return n;
}

// An absent field gives an invalid QVariant, so a row that lacks a field yields Null instead of
// failing.
QVariant Campo(const db::Recordset& rs, const QString& nome) {
    const int i = rs.IndiceCampo(nome);
    return i >= 0 ? rs.Valore(i) : QVariant();
}

// Only the boundary kinds "T" and "E" count, after trimming and upper-casing: " e" is outward, "G"
// is not.
bool VersoEsterno(const QVariant& trasmissione) {
    const QString t = trasmissione.toString().trimmed().toUpper();
    return t == QLatin1String("T") || t == QLatin1String("E");
}

} // namespace

db::Istruzione SqlStruttureAltroLavoro() { return db::Istruzione(TestaElenco + QStringLiteral(" ORDER BY TipoStr,NumStr")); }

db::Istruzione SqlPavimentiSoffitti(const QString& tipo) {
    return db::Istruzione(TestaElenco + QStringLiteral(" WHERE TipoStr=? AND TipoTrasm<>'G' ORDER BY TipoStr,NumStr"), {tipo});
}

QString TipoImportato(const QString& tipoOrigine, OrigineStrutture origine) {
    if (origine == OrigineStrutture::AltroLavoro) return tipoOrigine;
    // Between floors and ceilings the kind is flipped: " p" gives "S", "s" gives "P", and any
    // other kind also gives "P".
    return tipoOrigine.trimmed().toUpper() != QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("S");
}

void SqlStrati(db::CostruttoreSql& b, const db::Recordset& strato, long nuovoCodice) {
    // The layer fields in their order, with the types the layer section writes them with.
    b.CampoSql(QStringLiteral("Codice"), static_cast<qlonglong>(nuovoCodice), db::vbLong, true);
    // Codice comes first, then each layer field by index, so the statement's columns follow the
    // layer section's field list.
    for (int c = 0; c < ctrl::NumeroCampiStrato; ++c) {
        const QString nome = ctrl::NomeCampoStrato(c);
        b.CampoSql(nome, Campo(strato, nome), ctrl::TipoCampoStrato(c));
    }
}

EsitoImportaStrutture Importa(db::Database& lavoro, db::Database& sorgente, const QList<long>& codiciOrigine,
                              OrigineStrutture origine, std::optional<double> tempEsternaProgetto, const EsecuzioneLavoro& esegui) {
    EsitoImportaStrutture esito;
    // Every insert and update below runs inside this transaction; any return before Conferma
    // leaves it unconfirmed.
    db::Transazione transazione(lavoro);
    if (!transazione.Attiva()) {
        esito.errore = transazione.Errore();
        return esito;
    }
    const QString erroreCopia = QStringLiteral("Errore copia dati ");

    db::Recordset layout;
    // One row of the job's own StrOpache serves as the field layout given to CopiaCampiRecord for
    // every copied row.
    Apri(layout, QStringLiteral("SELECT * FROM StrOpache LIMIT 1"), lavoro);

    // Another job: its wall numbers as they are in this job after the copy, and the basement
    // floors copied with the wall number they had there.
    QHash<long, long> numeriMuri;
    QList<std::pair<long, long>> pavimentiConMuro;

    for (long codice : codiciOrigine) {
        db::Recordset riga;
        Apri(riga, db::Istruzione(QStringLiteral("SELECT * FROM StrOpache WHERE Codice=?"), {static_cast<qlonglong>(codice)}),
             sorgente);
        // A code with no row in the source is skipped without error and adds nothing to
        // nuoviCodici.
        if (riga.Eof()) continue;

        db::CostruttoreSql b;
        CopiaCampiRecord(b, riga, layout);
        b.ModificaCampoSql(QStringLiteral("ChkMassa"), ChkMassaNonCalcolata, db::vbInteger);
        const QString tipoOrigine = Campo(riga, QStringLiteral("TipoStr")).toString().trimmed().toUpper();
        const QString tipo = TipoImportato(tipoOrigine, origine);
        // From another job the kind is kept, and only boundaries toward outside take the open
        // job's design temperature; between floors and ceilings the flipped kind replaces TipoStr
        // instead.
        if (origine == OrigineStrutture::AltroLavoro) {
            if (VersoEsterno(Campo(riga, QStringLiteral("TipoTrasm"))))
                b.ModificaCampoSql(QStringLiteral("TempEsterna"),
                                   tempEsternaProgetto ? QVariant(*tempEsternaProgetto) : QVariant(), db::vbSingle);
        } else {
            b.ModificaCampoSql(QStringLiteral("TipoStr"), tipo, db::vbString);
        }
        const long numero = ProssimoNumeroStruttura(lavoro, tipo);
        b.ModificaCampoSql(QStringLiteral("NumStr"), static_cast<qlonglong>(numero), db::vbLong);
        // esegui returns true on failure; returning here leaves riuscita false and skips Conferma.
        if (esegui(b.SqlInserimento(lavoro, QStringLiteral("StrOpache")), erroreCopia, 1)) return esito;
        // The new row's Codice is taken as the highest in the table, read right after its insert
        // inside the same transaction.
        const long nuovo = static_cast<long>(Numero(lavoro, db::Istruzione(QStringLiteral("SELECT MAX(Codice) FROM StrOpache"))));
        esito.nuoviCodici << nuovo;

        if (origine == OrigineStrutture::AltroLavoro) {
            // Source numbers are remembered for walls ("M"), and wall references for floors ("P")
            // with a positive CodiceM. References are resolved after the loop, so a wall copied
            // after its floor is still found.
            const long numeroOrigine = static_cast<long>(db::NonNullo(Campo(riga, QStringLiteral("NumStr")), true).toDouble());
            if (tipoOrigine == QLatin1String("M")) numeriMuri.insert(numeroOrigine, numero);
            const long muro = static_cast<long>(db::NonNullo(Campo(riga, QStringLiteral("CodiceM")), true).toDouble());
            if (tipoOrigine == QLatin1String("P") && muro > 0) pavimentiConMuro.append({nuovo, muro});
        }

        db::Recordset strati;
        Apri(strati,
             db::Istruzione(QStringLiteral("SELECT * FROM StrStrati WHERE Codice=? ORDER BY Strato"), {static_cast<qlonglong>(codice)}),
             sorgente);
        // Layers are copied in Strato order, each under the new Codice; a failed insert ends the
        // import unconfirmed.
        while (!strati.Eof()) {
            db::CostruttoreSql bs;
            SqlStrati(bs, strati, nuovo);
            if (esegui(bs.SqlInserimento(lavoro, QStringLiteral("StrStrati")), QStringLiteral("Errore inserimento strati"), 1))
                return esito;
            strati.MoveNext();
        }
    }

    for (const auto& [codice, muro] : pavimentiConMuro) {
        // Example: a floor whose source CodiceM is 3, with wall 3 copied as wall 7, is updated to
        // 7. If wall 3 was not copied, it becomes 0. If it kept number 3, the copied CodiceM is
        // already right and is skipped.
        const long nuovoMuro = numeriMuri.value(muro, 0);
        if (nuovoMuro == muro) continue;
        db::Istruzione upd(QStringLiteral("UPDATE StrOpache SET CodiceM=? WHERE Codice=?"),
                           {static_cast<qlonglong>(nuovoMuro), static_cast<qlonglong>(codice)});
        if (esegui(upd, erroreCopia, 1)) return esito;
    }

    layout.Chiudi();
    // Conferma gives an error text, empty on success. On failure the codes are cleared, so the
    // caller sees no structure as copied.
    esito.errore = transazione.Conferma();
    esito.riuscita = esito.errore.isEmpty();
    if (!esito.riuscita) esito.nuoviCodici.clear();
    return esito;
}

// ---- Temporary copy of another job -------------------------------------------------------

CopiaAltroLavoro::~CopiaAltroLavoro() { Elimina(); }

CopiaAltroLavoro::Esito CopiaAltroLavoro::Apri(const QString& fileLavoro) {
    // Any earlier copy is removed first and the unpack code reset, so an early failure does not
    // report a stale code.
    Elimina();
    m_codiceZip = 0;
    const QString nome = files::NomeTemporaneo(QStringLiteral("X01"));
    if (nome.isEmpty()) return NomeNonRiservato;
    // The placeholder is recorded before the name check, so every later failure path removes it
    // through Elimina.
    m_segnaposto = nome;
    const QString estensione = QStringLiteral(".tmp");
    if (nome.size() <= estensione.size() || !nome.endsWith(estensione, Qt::CaseInsensitive)) {
        Elimina();
        return NomeNonRiservato;
    }
    // The folder is the placeholder's name without ".tmp": X01A.tmp unpacks into X01A.
    m_cartella = nome.left(nome.size() - estensione.size());
    m_codiceZip = zip::Decomprimi(fileLavoro, m_cartella);
    // Any nonzero unpack code is a failure; it stays readable through CodiceZip after the removal,
    // since Elimina does not reset it.
    if (m_codiceZip != 0) {
        Elimina();
        return DecompressioneFallita;
    }
    if (db::ApriDatabase(m_db, files::AggiungiBarra(m_cartella) + QStringLiteral("Bv410.mdb"), true) != db::DatabaseAperto) {
        Elimina();
        return DatabaseNonAperto;
    }
    return Aperta;
}

bool CopiaAltroLavoro::Elimina() {
    db::ChiudiOggetto(m_db);
    if (m_segnaposto.isEmpty()) return true;
    // An empty folder name counts as removed. The placeholder file is deleted only after the
    // folder is gone, and both names are cleared in either case.
    const bool cartellaEliminata = m_cartella.isEmpty() || files::EliminaCartella(m_cartella);
    if (cartellaEliminata) files::EliminaFile(m_segnaposto);
    m_segnaposto.clear();
    m_cartella.clear();
    return cartellaEliminata;
}

} // namespace bv
