/*
 * Describes each building library by one row of kLibrerie and answers the library browser from it:
 * which connection holds the rows, which queries fill the index and item lists, and whether items
 * may be deleted or saved. DefinizioneLibreria turns a table name into a Libreria, which most
 * other functions take, so it comes first. Deletions and saves touch only user rows (Upd not 0).
 * The user archive's municipalities are the exception and are deleted by name and province.
 */
#include "shell/LibrerieEdificio.h"

#include "platform/db/LayoutColonne.h"
#include "platform/db/Db.h"
#include "shell/Programma.h"
#include "shell/clsBvMain.h"

namespace bv {

namespace {

// One row of the library table. DefinizioneLibreria copies its fields one to one into the Libreria
// fields of the same meaning.
struct Voce {
    const char* archivio;
    const char* titolo;
    ArchivioLibreria database;
    const char* tabella;
    const char* layoutIndice;
    const char* layoutElementi;
    int chiavi;
    ModoLibreria modo;
};

// Short aliases that keep each row of kLibrerie on one line.
constexpr auto L = ArchivioLibreria::Libreria;
constexpr auto C = ArchivioLibreria::Configurazione;
constexpr auto K = ArchivioLibreria::Clima;
constexpr auto U = ArchivioLibreria::Utente;
constexpr auto R = ModoLibreria::SolaLettura;
constexpr auto D = ModoLibreria::SoloEliminazione;
constexpr auto E = ModoLibreria::Modificabile;

// Looked up by archivio, and the first match wins; an empty layoutIndice means no index list. The
// two bridge catalogues share a title and differ by table and index layout.
constexpr Voce kLibrerie[] = {
    {"Lib_Finestre", "  Finestre", L, "Lib_Finestre", "Lib_Indice", "Lib_Finestre", 1, D},
    {"PontiT_7357", "  Ponti termici", C, "PontiT_7357", "PontiFile", "PontiDettFile", 2, R},
    {"PontiT_14683", "  Ponti termici", C, "PontiT_14683", "PontiFileN", "PontiDettFileN", 1, R},
    {"ComuniU", "  Comuni utente", U, "Comuni", "", "Lib_Comuni", 2, D},
    {"Comuni", "  Comuni", K, "Comuni", "Lib_Provincie", "Lib_Comuni", 2, R},
    {"LocRiferInv", "  Località di riferimento invernale", K, "LocRiferInv", "", "Lib_Loc_riferim", 1, R},
    {"LocRiferEst", "  Località di riferimento estivo", K, "LocRiferEst", "", "Lib_EST_Localita_Rif", 1, R},
    {"Lib_Fin_F_trasm", "  Fattori di trasmissione solare", L, "Lib_Fin_F_trasm", "", "Lib_Fin", 1, E},
    {"Lib_Fin_F_tend", "  Fattori di trasmissione solare dei tendaggi", L, "Lib_Fin_F_tend", "", "Lib_Fin", 1, E},
    {"Lib_Fin_R_schermi", "  Resistenza schermi solari", L, "Lib_Fin_R_schermi", "", "Lib_Fin", 1, E},
    {"Lib_Fin_R_interc", "  Resistenza intercapedini tra vetri", L, "Lib_Fin_R_interc", "", "Lib_Fin", 1, E},
    {"Lib_Fin_K_dist", "  Conducibilità distanziali dei vetri", L, "Lib_Fin_K_dist", "", "Lib_Fin", 1, E},
    {"Lib_Fin_K_PT", "  Conducibilità ponti termici finestre", L, "Lib_Fin_K_PT", "", "Lib_Fin", 1, E},
    {"Lib_Fin_K_vetri", "  Conducibilità materiali trasparenti", L, "Lib_Fin_K_vetri", "", "Lib_Fin", 1, E},
    {"Lib_Fin_U_telai", "  Conducibilità telai", L, "Lib_Fin_U_telai", "", "Lib_Fin", 1, E},
    {"Lib_Fin_Perm", "  Permeabilità serramenti", L, "Lib_Fin_Perm", "", "Lib_Fin", 1, E},
};

// Each of the four enumerators gives a program-wide connection; nullptr comes only for a value
// outside the enum.
db::Database* Connessione(ArchivioLibreria archivio) {
    switch (archivio) {
    case ArchivioLibreria::Libreria: return &App().conLib;
    case ArchivioLibreria::Configurazione: return &App().Config;
    case ArchivioLibreria::Clima: return &App().conClima;
    case ArchivioLibreria::Utente: return &App().conUsFile;
    }
    return nullptr;
}

// SqlCampiGriglia gives the select part for the layout's columns, read from config; the table name
// and its clauses are appended right after it.
db::Istruzione Testa(const QString& layout, db::Database& config, const QString& tabella) {
    return db::Istruzione(ctrl::SqlCampiGriglia(layout, config) + tabella);
}

// The key field of the items that a deletion names.
QString CampoChiave(const Libreria& l) { return l.archivio == QLatin1String("Lib_Finestre") ? QStringLiteral("Fin") : QStringLiteral("Descrizione"); }

} // namespace

// Only rows in Modificabile mode count, so Lib_Finestre, which allows deletion only, is not a
// window-data table.
bool TabellaDatiFinestre(const QString& tabella) {
    for (const Voce& v : kLibrerie)
        if (tabella == QLatin1String(v.archivio) && v.modo == ModoLibreria::Modificabile) return true;
    return false;
}

Libreria DefinizioneLibreria(const QString& archivio) {
    Libreria l;
    l.archivio = archivio;
    for (const Voce& v : kLibrerie) {
        if (archivio != QLatin1String(v.archivio)) continue;
        l.gestita = true;
        l.titolo = QString::fromUtf8(v.titolo);
        l.database = v.database;
        l.tabella = QString::fromLatin1(v.tabella);
        l.layoutIndice = QString::fromLatin1(v.layoutIndice);
        l.layoutElementi = QString::fromLatin1(v.layoutElementi);
        l.chiaviElementi = v.chiavi;
        l.modo = v.modo;
        return l;
    }
    // Any other table of the user library, read-only, laid out by its own fields.
    l.tabella = archivio;
    l.layoutElementi = archivio;
    return l;
}

db::Database* DatabaseLibreria(const Libreria& libreria) { return Connessione(libreria.database); }

db::Database* DatabaseIndiceLibreria(const Libreria& libreria) {
    if (libreria.layoutIndice.isEmpty()) return nullptr;
    // Only the window families' index lives in the user library; every other index list is read
    // from the configuration archive.
    return libreria.layoutIndice == QLatin1String("Lib_Indice") ? &App().conLib : &App().Config;
}

db::Istruzione SqlIndiceLibreria(const Libreria& l, db::Database& config) {
    if (l.layoutIndice == QLatin1String("Lib_Indice"))
        return Testa(l.layoutIndice, config, QStringLiteral("Lib_Indice_Finestre ORDER BY PRIMO_CODICE"));
    // The bridge families share PontiT_Indx: codes below 100 belong to the 7357 catalogue, codes
    // above 100 to the 14683 one.
    if (l.layoutIndice == QLatin1String("PontiFile"))
        return Testa(l.layoutIndice, config, QStringLiteral("PontiT_Indx WHERE Codice < 100 ORDER BY Codice"));
    if (l.layoutIndice == QLatin1String("PontiFileN"))
        return Testa(l.layoutIndice, config, QStringLiteral("PontiT_Indx WHERE Codice > 100 ORDER BY Codice"));
    if (l.layoutIndice == QLatin1String("Lib_Provincie"))
        return Testa(l.layoutIndice, config, QStringLiteral("ComboItem WHERE Tipo = 'PROV' ORDER BY Descrizione"));
    return {};
}

db::Istruzione SqlElementiLibreria(const Libreria& l, db::Database& config, const QVariantList& indice) {
    const QString& a = l.archivio;
    const bool scelto = !indice.isEmpty();
    if (!l.gestita) {
        db::Database* libreria = DatabaseLibreria(l);
        // An unknown table is read whole only when NomeTabellaSql gives a name for it in its
        // connection; otherwise the empty statement shows nothing.
        const QString tabella = libreria ? libreria->NomeTabellaSql(l.tabella) : QString();
        if (tabella.isEmpty()) return {};
        return db::Istruzione(QStringLiteral("SELECT * FROM ") + tabella);
    }
    if (a == QLatin1String("Lib_Finestre")) {
        // A family holds the windows whose number lies in its range of numbers.
        if (scelto && indice.size() >= 2)
            return Testa(l.layoutElementi, config, QStringLiteral("Lib_Finestre WHERE Fin BETWEEN ? AND ? ORDER BY Fin"))
                .Aggiungi(QString(), {indice[0], indice[1]});
        return Testa(l.layoutElementi, config, QStringLiteral("Lib_Finestre WHERE Fin < 100 ORDER BY Fin"));
    }
    if (a == QLatin1String("PontiT_7357") || a == QLatin1String("PontiT_14683")) {
        // Without a chosen family the catalogues open on family 1 (7357) or 101 (14683).
        const QVariant famiglia = scelto ? indice[0] : QVariant(a == QLatin1String("PontiT_7357") ? 1 : 101);
        return Testa(l.layoutElementi, config, l.tabella + QStringLiteral(" WHERE Codice = ?")).Aggiungi(QString(), {famiglia});
    }
    if (a == QLatin1String("Comuni")) {
        // The climate archive's municipalities show only once a province is chosen.
        if (!scelto) return {};
        return Testa(l.layoutElementi, config, QStringLiteral("Comuni WHERE Provincia = ? ORDER BY Comune"))
            .Aggiungi(QString(), {indice[0]});
    }
    if (a == QLatin1String("ComuniU")) return Testa(l.layoutElementi, config, QStringLiteral("Comuni ORDER BY Comune, Provincia"));
    if (a == QLatin1String("LocRiferInv")) return Testa(l.layoutElementi, config, QStringLiteral("LocRiferInv ORDER BY Comune"));
    if (a == QLatin1String("LocRiferEst")) return Testa(l.layoutElementi, config, QStringLiteral("LocRiferEst ORDER BY Localita"));
    if (a == QLatin1String("Lib_Fin_R_interc"))
        return Testa(l.layoutElementi, config, l.tabella + QStringLiteral(" ORDER BY Descrizione"));
    return Testa(l.layoutElementi, config, l.tabella);
}

EsitoEliminazioneLibreria EliminaElementiLibreria(const Libreria& l, const QList<QVariantList>& chiavi) {
    EsitoEliminazioneLibreria esito;
    db::Database* conn = DatabaseLibreria(l);
    // Read-only or unknown libraries, a missing connection and an empty selection return the zero
    // result with no error.
    if (!l.gestita || l.modo == ModoLibreria::SolaLettura || !conn || chiavi.isEmpty()) return esito;
    const int selezionati = static_cast<int>(chiavi.size());

    if (l.archivio == QLatin1String("ComuniU")) {
        // The user's own municipalities, each known by its name and province.
        db::Istruzione sql(QStringLiteral("DELETE FROM Comuni WHERE "));
        for (int i = 0; i < selezionati; ++i) {
            const QVariantList& k = chiavi[i];
            sql.Aggiungi((i > 0 ? QStringLiteral(" OR ") : QString()) + QStringLiteral("(Comune = ? AND IFNULL(Provincia, '') = ?)"),
                         {k.value(0), db::TestoValore(k.value(1))});
        }
        db::Transazione t(*conn);
        // Runs in its own transaction and passes the number of selected items to EseguiComando;
        // eliminati is set only after the commit.
        esito.errore = t.Attiva() ? db::EseguiComando(*conn, sql, selezionati) : t.Errore();
        if (esito.errore.isEmpty()) esito.errore = t.Conferma();
        if (esito.errore.isEmpty()) esito.eliminati = selezionati;
        return esito;
    }

    QVariantList valori;
    for (const QVariantList& k : chiavi) valori << k.value(0);
    const QString campo = CampoChiave(l);
    db::Istruzione conteggio(QStringLiteral("SELECT COUNT(*) FROM ") + l.tabella + QStringLiteral(" WHERE IFNULL(Upd, 0) = 0 AND ") + campo +
                             QStringLiteral(" IN "));
    conteggio.AggiungiElenco(valori);
    db::EsitoLettura lettura;
    // Delivered rows (Upd null or 0) among the selection are counted first; they stay in place and
    // are reported in consegnati.
    esito.consegnati = static_cast<int>(db::LeggiNumero(*conn, conteggio, &lettura));
    if (lettura.stato == db::LetturaFallita) {
        esito.consegnati = 0;
        esito.errore = lettura.errore;
        return esito;
    }
    const int daEliminare = selezionati - esito.consegnati;
    // Example: 5 selected with 2 delivered leaves 3 user rows to delete; when every selected row
    // is delivered nothing runs and no error is given.
    if (daEliminare <= 0) return esito;
    // The same keys again, limited to user rows, so delivered rows stay even though they were
    // selected.
    db::Istruzione sql(QStringLiteral("DELETE FROM ") + l.tabella + QStringLiteral(" WHERE IFNULL(Upd, 0) <> 0 AND ") + campo +
                       QStringLiteral(" IN "));
    sql.AggiungiElenco(valori);
    esito.errore = db::EseguiComando(*conn, sql, daEliminare);
    if (esito.errore.isEmpty()) esito.eliminati = daEliminare;
    return esito;
}

QString SalvaElementoLibreria(const QString& tabella, long operazione, const QString& descrizione, double valore) {
    if (!TabellaDatiFinestre(tabella)) return QStringLiteral("Archivio non gestito");
    db::Database& libreria = App().conLib;
    // Operations 1, 3 and 4 insert a user row only after checking that the description is new; any
    // other value updates.
    if (operazione == 1 || operazione == 3 || operazione == 4) {
        db::EsitoLettura lettura;
        const double n = db::LeggiNumero(
            libreria, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM ") + tabella + QStringLiteral(" WHERE Descrizione = ?"), {descrizione}),
            &lettura);
        if (lettura.stato == db::LetturaFallita) return lettura.errore;
        if (n > 0) return QStringLiteral("Descrizione già inserita");
        return db::EseguiComando(libreria,
                                 db::Istruzione(QStringLiteral("INSERT INTO ") + tabella +
                                                    QStringLiteral(" (Descrizione, Val, Upd) VALUES (?, ?, 1)"),
                                                {descrizione, valore}),
                                 1);
    }
    // Only a user row is changed, so a delivered row with that description matches nothing.
    return db::EseguiComando(libreria,
                             db::Istruzione(QStringLiteral("UPDATE ") + tabella +
                                                QStringLiteral(" SET Val = ? WHERE Descrizione = ? AND IFNULL(Upd, 0) <> 0"),
                                            {valore, descrizione}),
                             1);
}

QString MotivoLibreriaVuota(const Libreria& libreria) {
    const QString& a = libreria.archivio;
    if (a == QLatin1String("PontiT_7357") || a == QLatin1String("PontiT_14683"))
        return QString::fromUtf8(
            "Archivio vuoto: il programma è fornito senza i cataloghi dei ponti termici perché non è disponibile una fonte "
            "pubblica e liberamente distribuibile dei loro valori (le tabelle delle norme UNI 7357 e UNI EN ISO 14683 non "
            "lo sono); i ponti termici si inseriscono nel lavoro con i valori del progettista.");
    if (a == QLatin1String("Lib_Finestre"))
        return QString::fromUtf8(
            "Archivio vuoto: il programma è fornito senza un catalogo di componenti finestrati perché non è disponibile "
            "una fonte pubblica e liberamente distribuibile di dati di serramenti.");
    // Any other window-data table of the managed libraries gets the generic text, and every other
    // library gets "".
    if (libreria.gestita && TabellaDatiFinestre(a))
        return QString::fromUtf8(
            "Tabella vuota: il programma la fornisce senza righe perché non è disponibile una fonte pubblica e liberamente "
            "distribuibile dei suoi valori; le righe si aggiungono con \"Nuovo\".");
    return {};
}

bool LibreriaVuota(const Libreria& libreria) {
    db::Database* database = DatabaseLibreria(libreria);
    // A missing or closed connection, or a table NomeTabellaSql does not name, reads as not empty.
    if (!database || !database->Aperto()) return false;
    const QString tabella = database->NomeTabellaSql(libreria.tabella);
    if (tabella.isEmpty()) return false;
    return db::LeggiNumero(*database, QStringLiteral("SELECT COUNT(*) FROM ") + tabella) == 0;
}

} // namespace bv
