/*
 * Catalogues the component archives and opens their database files, preparing the user's copy when
 * needed. ElencoArchivi and TrovaVoce map an archive number to a code, and FileArchivio derives
 * the maker's or user's file from that code. FileArchivioAperto::Apri resets its state, creates a
 * missing user copy through CreaCopiaUtente, opens the file, then reads each table's layout from
 * the "Tabelle" and "Campi" tables; Tabella, NumeriTabelle and ColonnaUpd read only what the last
 * successful Apri loaded. CreaCopiaUtente rebuilds the maker's schema in a temporary file within
 * one transaction, copies only the catalogue rows, and renames the result into place.
 */
#include "platform/archivi/Archivi.h"

#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transazione.h"
#include "platform/files/File.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bv::archivi {

// Built once on first call, with each number equal to its position in the list.
const QList<VoceArchivio>& ElencoArchivi() {
    static const QList<VoceArchivio> elenco = {
        {0, QStringLiteral("DITTE"), QStringLiteral("Ditte")},
        {1, QStringLiteral("COLL"), QStringLiteral("Collettori")},
        {2, QStringLiteral("BRUC"), QStringLiteral("Bruciatori")},
        {3, QStringLiteral("GEN"), QStringLiteral("Generatori")},
        {4, QStringLiteral("COMP"), QStringLiteral("Componenti di centrale")},
        {5, QStringLiteral("ISOL"), QStringLiteral("Isolanti per tubazioni")},
        {6, QStringLiteral("POMPE"), QStringLiteral("Pompe")},
        {7, QStringLiteral("RADT"), QStringLiteral("Radiatori")},
        {8, QStringLiteral("REFR"), QStringLiteral("Refrigeratori e Pompe di calore")},
        {9, QStringLiteral("SCAMB"), QStringLiteral("Scambiatori")},
        {10, QStringLiteral("UTA"), QStringLiteral("Unità di trattamento aria")},
        {11, QStringLiteral("VASI"), QStringLiteral("Vasi di espansione chiusi")},
        {12, QStringLiteral("VINT"), QStringLiteral("Valvole di intercettazione")},
        {13, QStringLiteral("VSIC"), QStringLiteral("Valvole di sicurezza")},
        {14, QStringLiteral("VENT"), QStringLiteral("Apparecchi ventilati")},
        {15, QStringLiteral("VALV"), QStringLiteral("Valvole generiche")},
        {16, QStringLiteral("VARI"), QStringLiteral("Componenti vari")},
        {17, QStringLiteral("TUBZ"), QStringLiteral("Tubazioni")},
        {18, QStringLiteral("CAMS"), QStringLiteral("Camini")},
        {19, QStringLiteral("CL46"), QStringLiteral("Componenti per Ruror 46")},
        {20, QStringLiteral("RIDPR"), QStringLiteral("Riduttori di pressione")},
        {21, QStringLiteral("PANN"), QStringLiteral("Pannelli a pavimento")},
        {22, QStringLiteral("MATER"), QStringLiteral("Materiali edili")},
        {23, QStringLiteral("STRUT"), QStringLiteral("Strutture edili")},
    };
    return elenco;
}

// Linear search; an unknown number gives nullptr, which FileArchivio and Apri both check.
const VoceArchivio* TrovaVoce(int numero) {
    for (const auto& v : ElencoArchivi())
        if (v.numero == numero) return &v;
    return nullptr;
}

QList<int> ArchiviDaStampare() { return {0, 2, 3, 5, 8, 17, 22, 23, 21}; }

// For archive 3, the user file is the user folder plus "GEN_Ut.dat" and the maker's file is
// "GEN.dat". An unknown number gives an empty path.
QString FileArchivio(const CartelleArchivi& cartelle, int numero, bool utente) {
    const VoceArchivio* voce = TrovaVoce(numero);
    if (!voce) return {};
    const QString cartella = files::AggiungiBarra(files::PercorsoNativo(utente ? cartelle.utente : cartelle.produttore));
    return cartella + voce->codice + (utente ? QStringLiteral("_Ut.dat") : QStringLiteral(".dat"));
}

// Group g spans g·CodiciPerGruppo + 1 to (g + 1)·CodiciPerGruppo − 1, so an exact multiple of
// CodiciPerGruppo falls in no group's range.
long PrimoCodice(long gruppo) { return gruppo * CodiciPerGruppo + 1; }
long UltimoCodice(long gruppo) { return gruppo * CodiciPerGruppo + CodiciPerGruppo - 1; }

// Doubles embedded quotes, so a"b becomes "a""b", which is then safe to use as an SQL identifier.
QString NomeSql(const QString& nome) {
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// The first case-insensitive match wins. The result is the field's numero, not its list position;
// a missing name gives -1.
int Tracciato::numeroCampo(const QString& nome) const {
    for (const auto& c : campi)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return c.numero;
    return -1;
}

// ---- One open copy ---------------------------------------------------------------------

QString FileArchivioAperto::Apri(const CartelleArchivi& cartelle, int numero, bool utente) {
    // All state is cleared before any check, so a failed Apri leaves no tables from a previous
    // archive.
    m_numero = numero;
    m_utente = utente;
    m_tabelle.clear();
    m_colonneUpd.clear();
    db::ChiudiOggetto(m_db);

    const VoceArchivio* voce = TrovaVoce(numero);
    if (!voce) return QStringLiteral("Archivio %1 inesistente").arg(numero);
    const QString fileProduttore = FileArchivio(cartelle, numero, false);
    const QString file = FileArchivio(cartelle, numero, utente);
    // The user copy is created from the maker's file only the first time it is missing.
    if (utente && !files::EsisteFile(file)) {
        const QString errore = CreaCopiaUtente(fileProduttore, file, numero);
        if (!errore.isEmpty()) return errore;
    }
    if (!files::EsisteFile(file))
        return QStringLiteral("Archivio %1 non trovato: %2").arg(voce->descrizione, file);
    if (db::ApriDatabase(m_db, file, !utente) != db::DatabaseAperto)
        return QStringLiteral("Impossibile aprire l'archivio %1 (%2): %3").arg(voce->descrizione, file, m_db.Errore());
    const QString errore = caricaTracciati();
    // On a bad layout the database is closed again, so the object is never left open with an
    // incomplete layout.
    if (!errore.isEmpty()) {
        db::ChiudiOggetto(m_db);
        return QStringLiteral("Archivio %1 (%2) non valido: %3").arg(voce->descrizione, file, errore);
    }
    return {};
}

QString FileArchivioAperto::caricaTracciati() {
    db::Recordset rs;
    // At least one described table is required; an empty "Tabelle" reports "nessuna tabella
    // descritta" unless the query itself failed.
    if (db::ApriRecordset(rs, "SELECT Numero, Nome, CampoGruppo FROM Tabelle ORDER BY Numero", m_db) != db::RecordsetConRiga)
        return rs.Errore().isEmpty() ? QStringLiteral("nessuna tabella descritta") : rs.Errore();
    for (; !rs.Eof(); rs.MoveNext()) {
        Tracciato t;
        t.archivio = m_numero;
        t.tabella = rs.Valore(0).toInt();
        t.utente = m_utente;
        const auto info = m_db.Tabella(rs.Valore(1).toString());
        if (!info) return QStringLiteral("tabella %1 mancante").arg(rs.Valore(1).toString());
        t.nomeTabella = info->nome;
        // A null CampoGruppo becomes SenzaGruppo rather than 0.
        t.campoGruppo = rs.Valore(2).isNull() ? SenzaGruppo : rs.Valore(2).toInt();
        for (const auto& c : info->campi) {
            // The "Upd" column is kept out of the fields and remembered per table. Field numbers
            // count only the remaining columns, so a column after "Upd" is numbered one less than
            // its position in the table.
            if (c.nome.compare(QLatin1String("Upd"), Qt::CaseInsensitive) == 0) {
                m_colonneUpd[t.tabella] = c.nome;
                continue;
            }
            CampoTracciato campo;
            campo.numero = static_cast<int>(t.campi.size());
            campo.nome = c.nome;
            campo.tipo = c.tipo;
            campo.dimensione = c.dimensione;
            t.campi.append(campo);
        }
        // A repeated table number replaces the earlier layout.
        m_tabelle[t.tabella] = t;
    }
    rs.Chiudi();

    db::Recordset campi;
    // Captions are optional: if "Campi" cannot be read, they stay empty and Apri still succeeds.
    if (db::ApriRecordset(campi, "SELECT Tabella, Numero, Didascalia FROM Campi", m_db) == db::RecordsetConRiga) {
        for (; !campi.Eof(); campi.MoveNext()) {
            auto it = m_tabelle.find(campi.Valore(0).toInt());
            const int n = campi.Valore(1).toInt();
            // A caption row for an unknown table, or one whose number is outside the layout, is
            // skipped. Numbers index the fields without "Upd".
            if (it != m_tabelle.end() && n >= 0 && n < it->second.campi.size())
                it->second.campi[n].didascalia = campi.Valore(2).toString();
        }
    }
    return {};
}

const Tracciato* FileArchivioAperto::Tabella(int tabella) const {
    auto it = m_tabelle.find(tabella);
    return it == m_tabelle.end() ? nullptr : &it->second;
}

QList<int> FileArchivioAperto::NumeriTabelle() const {
    QList<int> numeri;
    for (const auto& [n, t] : m_tabelle) numeri.append(n);
    return numeri;
}

QString FileArchivioAperto::ColonnaUpd(int tabella) const {
    auto it = m_colonneUpd.find(tabella);
    return it == m_colonneUpd.end() ? QString() : it->second;
}

// ---- The user's copy -------------------------------------------------------------------

namespace {

// Copies every row of a table between two databases with the same layout.
QString copiaRighe(db::Database& da, db::Database& a, const QString& tabella) {
    // A table absent from the source copies nothing and is not an error.
    const auto info = da.Tabella(tabella);
    if (!info) return {};
    QStringList colonne, marcatori;
    for (const auto& c : info->campi) {
        colonne << NomeSql(c.nome);
        marcatori << QStringLiteral("?");
    }
    // This builds, for example, INSERT INTO "T" ("A","B") VALUES (?,?), with one marker per column
    // in the same order as the SELECT.
    const QString inserisci = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(NomeSql(info->nome), colonne.join(QLatin1Char(',')), marcatori.join(QLatin1Char(',')));
    db::Recordset rs;
    if (db::ApriRecordset(rs, QStringLiteral("SELECT %1 FROM %2").arg(colonne.join(QLatin1Char(',')), NomeSql(info->nome)), da) !=
        db::RecordsetConRiga)
        return rs.Errore();
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList valori;
        for (int i = 0; i < rs.ContaCampi(); ++i) valori << rs.Valore(i);
        const QString errore = db::EseguiComando(a, db::Istruzione(inserisci, valori), 1);
        if (!errore.isEmpty()) return errore;
    }
    return {};
}

} // namespace

// The temporary file is filled and only then renamed. A user file therefore appears only when the
// whole copy has succeeded.
QString CreaCopiaUtente(const QString& fileProduttore, const QString& fileUtente, int numero) {
    db::Database produttore;
    if (db::ApriDatabase(produttore, fileProduttore, true) != db::DatabaseAperto)
        return QStringLiteral("Impossibile aprire l'archivio %1: %2").arg(fileProduttore, produttore.Errore());

    const QFileInfo destinazione(fileUtente);
    if (!QDir().mkpath(destinazione.absolutePath()))
        return QStringLiteral("Impossibile creare la cartella %1").arg(destinazione.absolutePath());
    // The temporary file sits in the same folder as the target, named "." + file name + ".nuovo".
    // A leftover from an earlier failed attempt is deleted first.
    const QString temporaneo = files::AggiungiBarra(destinazione.absolutePath()) + QStringLiteral(".") +
                               destinazione.fileName() + QStringLiteral(".nuovo");
    QFile::remove(temporaneo);

    QString errore;
    {
        db::Database copia;
        if (db::CreaDatabase(copia, temporaneo) != db::DatabaseAperto) {
            errore = copia.Errore();
        } else {
            // All schema and row writes happen inside this transaction and are confirmed only when
            // no step has failed.
            db::Transazione t(copia);
            errore = t.Errore();
            // The layout: the tables first, then their indexes, as the maker's file has them.
            for (const char* tipo : {"table", "index"}) {
                if (!errore.isEmpty()) break;
                const auto definizioni = db::LeggiRighe(
                    db::Istruzione(QStringLiteral("SELECT sql FROM sqlite_master WHERE type=? AND sql IS NOT NULL "
                                                  "AND name NOT LIKE 'sqlite%' ORDER BY rowid"),
                                   {QString::fromLatin1(tipo)}),
                    produttore);
                for (const QVariant& sql : definizioni.value(0)) {
                    errore = db::EseguiComando(copia, sql.toString(), 0);
                    if (!errore.isEmpty()) break;
                }
            }
            // Only the catalogue tables receive rows; the other tables are created empty. For the
            // materials archive, the table numbered 0 in "Tabelle" is also copied, if the maker
            // names one.
            QStringList tabelle = {QStringLiteral("Tabelle"), QStringLiteral("Campi")};
            if (numero == ArchivioMateriali) {
                const QVariant famiglie = db::LeggiValore(produttore, "SELECT Nome FROM Tabelle WHERE Numero=0");
                if (!famiglie.isNull()) tabelle << famiglie.toString();
            }
            for (const QString& tabella : tabelle) {
                if (!errore.isEmpty()) break;
                errore = copiaRighe(produttore, copia, tabella);
            }
            if (errore.isEmpty()) errore = t.Conferma();
        }
        // Both databases are closed before the rename, so neither file is still open when it is
        // moved.
        db::ChiudiOggetto(copia);
    }
    db::ChiudiOggetto(produttore);
    // QFile::rename does not overwrite an existing file, so a user file that already exists makes
    // this step fail.
    if (errore.isEmpty() && !QFile::rename(temporaneo, fileUtente))
        errore = QStringLiteral("Impossibile creare l'archivio %1").arg(fileUtente);
    if (!errore.isEmpty()) {
        // On any failure the temporary file is removed, so the next attempt starts clean.
        QFile::remove(temporaneo);
        return QStringLiteral("Creazione dell'archivio utente %1 non riuscita: %2").arg(fileUtente, errore);
    }
    return {};
}

} // namespace bv::archivi
