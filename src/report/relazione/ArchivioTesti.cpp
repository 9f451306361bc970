/*
 * Reads and maintains rows of the report's archive tables. FiltroRiga turns a list of field
 * conditions into a parameterised WHERE clause. ArchSave uses that clause to choose between
 * inserting a row and updating the rows that already match its key fields. ArchClean and
 * RigaGeneraleUnica remove repeated rows inside a transaction, keeping the one of lowest rowid.
 * ComandoListaRT and LayoutArchivio choose, by table name, the editor, data table, list query and
 * layout for a list of archive rows; outcomes reach the user through ui::Messaggio, while
 * ArchClean raises ErroreRun inside EseguiPasso.
 */
#include "report/relazione/ArchivioTesti.h"

#include "platform/core/ErroreRun.h"
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Transazione.h"
#include "platform/ui/Ui.h"
#include "report/relazione/AttestatoPiemonte.h"
#include "report/relazione/DatiPagineGenerali.h"
#include "shell/GestioneErrore.h"

#include <QRegularExpression>
#include <QSet>

namespace bv {

namespace {

// Blank means no value, Null, or a text that is empty once trimmed.
bool Vuoto(const QVariant& v) { return !v.isValid() || v.isNull() || db::TestoValore(v).trimmed().isEmpty(); }

// The names quoted here have already passed NomeSqlValido, so none of them holds a quote
// character.
QString Quotato(const QString& nome) { return QLatin1Char('"') + nome + QLatin1Char('"'); }

} // namespace

bool NomeSqlValido(const QString& nome) {
    // Only a letter or underscore followed by letters, digits and underscores passes: "Id_Zona"
    // does, "2a" and "a-b" do not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

db::Istruzione FiltroRiga(const QList<CondizioneCampo>& condizioni, int ultimo) {
    db::Istruzione ist;
    const int n = static_cast<int>(condizioni.size());
    // ultimo is the last index included, and -1 or any index past the end takes every condition.
    // With 3 conditions, ultimo 1 gives the first two and ultimo 5 gives all three; an empty list
    // gives an empty statement.
    const int fine = (ultimo < 0 || ultimo >= n) ? n - 1 : ultimo;
    for (int i = 0; i <= fine; ++i) {
        const CondizioneCampo& c = condizioni.at(i);
        // The statement returned carries the error, so callers test Valida before using it.
        if (!NomeSqlValido(c.campo)) {
            ist.ImpostaErrore(QStringLiteral("Nome di campo non valido: %1").arg(c.campo));
            return ist;
        }
        const QString campo = Quotato(c.campo);
        QString testo = i == 0 ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (");
        // A blank value matches either form; its parameter is Null for a numeric field and the
        // empty text for a text field.
        if (Vuoto(c.valore)) {
            // A blank is an empty text or Null (the number 0 is not blank).
            ist.Aggiungi(testo + campo + QStringLiteral("=? OR ") + campo + QStringLiteral(" IS NULL)"),
                         {c.numerico ? QVariant() : QVariant(QString())});
        } else if (c.numerico) {
            // The number is narrowed to single precision and widened back, so the value compared
            // is the nearest float: 0.1 becomes about 0.10000000149.
            const float singolo = static_cast<float>(db::ValoreReale(c.valore));
            ist.Aggiungi(testo + campo + QStringLiteral("=?)"), {db::ValoreReale(QVariant(singolo))});
        } else {
            // Text matches ignoring letter case.
            ist.Aggiungi(testo + campo + QStringLiteral("=? COLLATE NOCASE)"), {db::TestoValore(c.valore)});
        }
    }
    return ist;
}

bool ArchSave(db::Database& libreria, const QString& tabella, const QVariantList& valori, const QStringList& campi,
              int chiavi) {
    // An empty name means the table was not found in the library.
    const QString nome = libreria.NomeTabellaSql(tabella);
    if (nome.isEmpty() || campi.isEmpty()) {
        ui::Messaggio(QStringLiteral("Errore in inserimento riga archivio\r\nArchivio %1 non trovato.").arg(tabella),
                      QLatin1Char('!'));
        return false;
    }
    QList<CondizioneCampo> condizioni;
    db::CostruttoreSql b;
    // Every field is both a condition of the match (always as text) and a value to write. A field
    // past the end of valori gets no value, which counts as blank.
    for (int i = 0; i < campi.size(); ++i) {
        const QVariant v = i < valori.size() ? valori.at(i) : QVariant();
        condizioni.append({campi.at(i), v, false});
        b.CampoSql(campi.at(i), db::TestoValore(v), db::vbString, i == 0);
    }
    // chiavi is passed as the last index: 0 matches on every field, while chiavi 1 matches on
    // fields 0 and 1.
    const db::Istruzione filtro = FiltroRiga(condizioni, chiavi != 0 ? chiavi : -1);
    db::Istruzione conta(QStringLiteral("SELECT COUNT(*) FROM ") + nome);
    conta.Aggiungi(filtro.Sql(), filtro.Valori());
    if (!filtro.Valida()) conta.ImpostaErrore(filtro.Errore());
    db::EsitoLettura esito;
    // When the filter is invalid the count is not run, and the filter's error is shown instead.
    const double righe = filtro.Valida() ? db::LeggiNumero(libreria, conta, &esito) : 0;
    QString ok, ko;
    db::Istruzione ist;
    if (!filtro.Valida() || !esito.riuscita()) {
        ko = QStringLiteral("Errore in inserimento riga archivio");
        ist.ImpostaErrore(filtro.Valida() ? esito.errore : filtro.Errore());
    } else if (righe == 0) {
        ist = b.SqlInserimento(libreria, tabella);
        ok = QStringLiteral("Dati salvati in archivio");
        ko = QStringLiteral("Errore in inserimento riga archivio");
    } else {
        ist = b.SqlAggiornamento(libreria, tabella);
        ist.Aggiungi(filtro.Sql(), filtro.Valori());
        ok = QStringLiteral("Dati aggiornati in archivio");
        ko = QStringLiteral("Errore in aggiornamento riga archivio");
    }
    const QString errore = ist.Valida() ? db::EseguiComando(libreria, ist, 1) : ist.Errore();
    if (!errore.isEmpty()) {
        ui::Messaggio(ko + QStringLiteral("\r\n") + errore, QLatin1Char('!'));
        return false;
    }
    ui::Messaggio(ok, QLatin1Char('i'));
    return true;
}

int ArchClean(db::Database& libreria, const QString& tabella) {
    int tolte = 0;
    // tolte is set only after the commit, so a step that throws leaves 0.
    EseguiPasso(QStringLiteral("ArchClean"), [&] {
        tolte = 0;
        const QString nome = libreria.NomeTabellaSql(tabella);
        if (nome.isEmpty())
            throw ErroreRun(err::ErroreDatabase, QStringLiteral("Archivio %1 non trovato.").arg(tabella));
        db::EsitoLettura esito;
        // The result is used column by column: righe.at(0) holds the rowids and righe.at(c).at(r)
        // is column c of row r.
        const QList<QVariantList> righe =
            db::LeggiRighe(QStringLiteral("SELECT rowid, * FROM ") + nome + QStringLiteral(" ORDER BY rowid"), libreria, 0,
                           &esito);
        if (esito.stato == db::LetturaFallita) throw ErroreRun(err::ErroreDatabase, esito.errore);
        if (righe.isEmpty()) return;
        QSet<QString> visti;
        QVariantList doppie;
        // Rows are compared by every column but rowid, tab-joined and upper-cased, so rows that
        // differ only in case count as repeats. In rowid order the first of each is kept: rows 1
        // "Rossi" and 2 "ROSSI", with equal other columns, lose row 2.
        for (int r = 0; r < righe.at(0).size(); ++r) {
            QString testo;
            for (int c = 1; c < righe.size(); ++c) testo += db::TestoValore(righe.at(c).at(r)) + QLatin1Char('\t');
            testo = testo.toUpper();
            if (visti.contains(testo)) doppie.append(righe.at(0).at(r));
            else visti.insert(testo);
        }
        if (doppie.isEmpty()) return;
        // All deletions run in one transaction and are confirmed together.
        db::Transazione t(libreria);
        if (!t.Attiva()) throw ErroreRun(err::ErroreDatabase, t.Errore());
        for (const QVariant& id : doppie) {
            const QString e = db::EseguiComando(
                libreria, db::Istruzione(QStringLiteral("DELETE FROM ") + nome + QStringLiteral(" WHERE rowid=?"), {id}), 1);
            if (!e.isEmpty()) throw ErroreRun(err::ErroreDatabase, e);
        }
        const QString e = t.Conferma();
        if (!e.isEmpty()) throw ErroreRun(err::ErroreDatabase, e);
        tolte = static_cast<int>(doppie.size());
    });
    return tolte;
}

QString LayoutArchivio(const QString& tabella) {
    // Only the professionals' library table has its own layout; any other table name uses
    // ArchivioD.
    return tabella.compare(QLatin1String("Lib_RT_Professionisti"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Profess")
                                                                                              : QStringLiteral("ArchivioD");
}

ComandoLista ComandoListaRT(const QString& tabella, long idZona) {
    ComandoLista c;
    // Table names are compared ignoring case.
    const auto tra = [&](std::initializer_list<const char*> nomi) {
        for (const char* n : nomi)
            if (tabella.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    const QVariant zona = QVariant::fromValue<qlonglong>(idZona);
    c.noto = true;
    if (tra({"RT_PrgIso", "RT_PrgImp", "RT_DirIso", "RT_DirImp", "NL_CERT", "CR_Certif"})) {
        c.editore = QStringLiteral("frmSRTTecnico");
        c.professionisti = true;
        c.tabellaDati = QStringLiteral("RT_Profess");
        // Keyed by the row id, which the professionals' editor reads its row by.
        c.sqlLista = SqlListaProfessionisti(tabella);
    } else if (tra({"RT_Camini", "RT_Pompe", "RT_Ventilatori", "RT_Ricambi", "RT_Portate"})) {
        c.editore = QStringLiteral("frmSRTItem");
        c.tabellaDati = tabella;
        c.sqlLista = db::Istruzione(QStringLiteral("SELECT * FROM ") + tabella);
    } else if (tra({"RACC_ED", "RACC_IM"})) {
        c.editore = QStringLiteral("frmSRTRaccom");
        c.tabellaDati = QStringLiteral("RT_Raccom");
        // RACC_ED gives type 0 and RACC_IM type 1.
        c.tipo = tra({"RACC_ED"}) ? 0 : 1;
        // As the certificate page lists them: with the priority letter, in the order entered.
        c.sqlLista = SqlRaccomandazioniPiem(c.tipo, idZona);
    } else if (tra({"RT_Dispositivi_Regolaz", "RT_Sistemi_Regolaz", "RT_Generatori"})) {
        c.editore = tra({"RT_Dispositivi_Regolaz"}) ? QStringLiteral("frmSRTRegDis")
                    : tra({"RT_Sistemi_Regolaz"})   ? QStringLiteral("frmSRTRegSis")
                                                  : QStringLiteral("frmIRTGeneratore");
        c.tabellaDati = tabella;
        c.sqlLista = db::Istruzione(QStringLiteral("SELECT * FROM ") + tabella);
    } else if (tra({"RT_Raccom"})) {
        c.editore = QStringLiteral("frmSRTRacc08");
        c.tabellaDati = QStringLiteral("RT_Raccom");
        // Priorita 0 lists as A, 1 as M and any other value as B; only the given zone's
        // recommendations are listed.
        c.sqlLista = db::Istruzione(QStringLiteral("SELECT *,CASE WHEN Priorita=0 THEN 'A' WHEN Priorita=1 THEN 'M' "
                                                   "ELSE 'B' END AS Prior FROM RT_Raccom WHERE ID_ZONA=?"),
                                    {zona});
    } else {
        // An unknown table leaves the command without an editor or query.
        c.noto = false;
    }
    return c;
}

int RigaGeneraleUnica(db::Database& lavoro) {
    db::EsitoLettura esito;
    const QList<QVariantList> righe =
        db::LeggiRighe(QStringLiteral("SELECT rowid FROM RT_Generale ORDER BY rowid"), lavoro, 0, &esito);
    if (esito.stato == db::LetturaFallita) {
        ui::Messaggio(QStringLiteral("Errore lettura dati generali della relazione.\r\n") + esito.errore, QLatin1Char('x'));
        return -1;
    }
    // With no row or a single row there is nothing to correct.
    if (righe.isEmpty() || righe.at(0).size() <= 1) return 0;
    // Rowids 4, 7 and 9 give tolte 2, and the delete keeps rowid 4, the first in rowid order.
    const int tolte = static_cast<int>(righe.at(0).size()) - 1;
    db::Transazione t(lavoro);
    QString errore = t.Attiva() ? QString() : t.Errore();
    if (errore.isEmpty())
        errore = db::EseguiComando(lavoro,
                                   db::Istruzione(QStringLiteral("DELETE FROM RT_Generale WHERE rowid<>?"), {righe.at(0).at(0)}),
                                   tolte);
    if (errore.isEmpty()) errore = t.Conferma();
    else t.Annulla();
    if (!errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("Errore correzione dati generali della relazione.\r\n") + errore, QLatin1Char('x'));
        return -1;
    }
    ui::Messaggio(QStringLiteral("I dati generali della relazione tecnica erano ripetuti su %1 righe: "
                                 "è stata mantenuta la prima, le altre %2 sono state eliminate.")
                      .arg(tolte + 1)
                      .arg(tolte),
                  QLatin1Char('!'));
    // Returns the rows removed, 0 when none were repeated, or -1 after an error already shown.
    return tolte;
}

} // namespace bv
