/*
 * Reads and writes the single row of table Lavoro for the job page, and turns its stored numbers
 * into what the page shows. LeggiPaginaLavoro and ScriviCampoPagina pass values through
 * InteroPagina and TestoPagina, so a Null number stays missing and a number is stored rounded.
 * TipoDocDaCaselle, CaselleDaTipoDoc and CorniciDocumenti convert between the TipoDoc bit sum, the
 * three document boxes and the frames shown, and SchedeDelLavoro picks the tabs. The professional
 * helpers map list and summary indices to RT_Profess roles, build the two-line summary of a role's
 * first row, and delete rows only through bound values.
 */
#include "certification/PaginaLavoro.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"
#include "report/relazione/ArchivioTesti.h"

#include <cmath>

namespace bv::certificazione {

namespace {

// Any value that converts to a finite number becomes the nearest integer (2.6 gives 3, "4" gives
// 4); an invalid or Null value, non-numeric text, NaN and infinity give no value.
std::optional<int> InteroPagina(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return static_cast<int>(std::lround(d));
}

// A Null reads as the empty text, so the page cannot tell an empty field from a Null one.
QString TestoPagina(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

std::optional<PaginaLavoro> LeggiPaginaLavoro(db::Database& db, QString* errore) {
    db::EsitoLettura esito;
    // The result is indexed by column, then row: r[i][0] is column i of the first row, and an
    // empty first column means no row came back.
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT TipoDoc, SelCert, CertDich, CertInfo, TecnAbilRuolo, AbilMill FROM Lavoro")), db, 1,
        &esito);
    // The read error is passed on even when rows came back; an empty read with no error text gets
    // its own message.
    if (errore) *errore = esito.errore;
    if (r.isEmpty() || r.first().isEmpty()) {
        if (errore && errore->isEmpty()) *errore = QStringLiteral("Dati del lavoro non trovati");
        return std::nullopt;
    }
    PaginaLavoro p;
    // Indices follow the SELECT list: TipoDoc, SelCert, CertDich, CertInfo, TecnAbilRuolo,
    // AbilMill.
    p.TipoDoc = InteroPagina(r[0][0]);
    p.SelCert = InteroPagina(r[1][0]);
    p.CertDich = TestoPagina(r[2][0]);
    p.CertInfo = TestoPagina(r[3][0]);
    p.TecnAbilRuolo = TestoPagina(r[4][0]);
    p.AbilMill = InteroPagina(r[5][0]);
    return p;
}

QString NomeCampoPagina(CampoPagina campo) {
    switch (campo) {
    case CampoPagina::TipoDoc: return QStringLiteral("TipoDoc");
    case CampoPagina::SelCert: return QStringLiteral("SelCert");
    case CampoPagina::CertDich: return QStringLiteral("CertDich");
    case CampoPagina::CertInfo: return QStringLiteral("CertInfo");
    case CampoPagina::TecnAbilRuolo: return QStringLiteral("TecnAbilRuolo");
    }
    // Reached only for a value outside the listed enumerators, which gives the empty name.
    return {};
}

QString ScriviCampoPagina(db::Database& db, CampoPagina campo, const QVariant& valore) {
    // TipoDoc and SelCert are stored as integers (3.4 as 3, a value that is not a number as Null);
    // the other fields are stored as text, with a Null stored as the empty text.
    const bool numero = campo == CampoPagina::TipoDoc || campo == CampoPagina::SelCert;
    QVariant v;
    if (numero) {
        const std::optional<int> n = InteroPagina(valore);
        v = n ? QVariant(*n) : QVariant();
    } else {
        v = QVariant(valore.isNull() ? QString() : valore.toString());
    }
    // The table has one row: the statement must change exactly that one.
    return db::EseguiComando(db, db::Istruzione(QStringLiteral("UPDATE Lavoro SET ") + NomeCampoPagina(campo) + QStringLiteral("=?"), {v}), 1);
}

// Sums the bits of the ticked boxes: the certificate and the financial qualification give 1 + 4 =
// 5.
int TipoDocDaCaselle(bool certificazione, bool qualificazione, bool finanziaria) {
    return (certificazione ? DocumentiCert::Certificazione : 0) + (qualificazione ? DocumentiCert::Qualificazione : 0) +
           (finanziaria ? DocumentiCert::QualificazioneFinanziaria : 0);
}

// A missing TipoDoc counts as 0, so every box is clear; 5 ticks the certificate and financial
// boxes, and any bit above 4 is ignored.
CaselleDocumenti CaselleDaTipoDoc(std::optional<int> tipoDoc) {
    const int t = tipoDoc.value_or(0);
    return {(t & DocumentiCert::Certificazione) != 0, (t & DocumentiCert::Qualificazione) != 0,
            (t & DocumentiCert::QualificazioneFinanziaria) != 0};
}

CorniciPagina CorniciDocumenti(const CaselleDocumenti& c) {
    // With the certificate and financial boxes ticked, every frame shows: the certifier comes from
    // the certificate, the technician from the financial qualification and the builder from the
    // certificate. With only the financial box ticked, only the technician frame shows.
    return {c.certificazione, c.qualificazione || c.finanziaria, c.certificazione || c.qualificazione};
}

SchedeLavoro SchedeDelLavoro(int nZone, std::optional<int> riscCentr, std::optional<bool> sceltaEdificio) {
    // The order of the checks matters. A job without zones shows only the building tab, selected,
    // whatever riscCentr holds. Only after that does a nonzero plant switch leave just the zones
    // tab, selected. Otherwise both tabs show, with the stored choice (possibly none) selected.
    if (nZone == 0) return {true, false, true};
    if (riscCentr.value_or(0) != 0) return {false, true, false};
    return {true, true, sceltaEdificio};
}

QString ScriviSceltaEdificio(db::Database& db, bool edificio) {
    // The value is bound twice, once to set it and once to compare against it, so a row that
    // already holds it is not matched and zero changed rows is a normal outcome.
    const int valore = edificio ? 1 : 0;
    // Only a row that holds another value is written (a Null included).
    return db::EseguiComando(
        db, db::Istruzione(QStringLiteral("UPDATE Lavoro SET SelScheda=? WHERE SelScheda IS NULL OR SelScheda<>?"), {valore, valore}),
        0);
}

// Indices here are 1-based (1 gives "RT_PrgIso"), while RuoloRiassunto is 0-based; any index
// outside the range gives the empty role.
QString RuoloListaProfessionisti(int indice) {
    static const char* const ruoli[] = {"RT_PrgIso", "RT_PrgImp", "RT_DirIso", "RT_DirImp"};
    return indice >= 1 && indice <= 4 ? QString::fromLatin1(ruoli[indice - 1]) : QString();
}

QString RuoloRiassunto(int indice) {
    static const char* const ruoli[] = {"CR_Costr", "CR_TecnAb", "CR_Certif"};
    return indice >= 0 && indice <= 2 ? QString::fromLatin1(ruoli[indice]) : QString();
}

QString TestoRiassunto(const QVariantMap& campi) {
    // Each field is read by name, with a Null or absent key read as empty and the text trimmed, so
    // a field holding only blanks counts as not typed.
    const auto c = [&](const char* nome) {
        const QVariant v = campi.value(QString::fromLatin1(nome));
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    // The parts typed, joined by one blank; a part not typed leaves neither text nor its marks.
    const auto unisci = [](QStringList parti) {
        // Dropping the empty parts before joining keeps a missing part from leaving a double
        // blank.
        parti.removeAll(QString());
        return parti.join(QLatin1Char(' '));
    };
    QString prima = unisci({c("Titolo"), c("Cognome"), c("Nome")});
    // Example: Titolo "A", Cognome "B", an empty Nome, Albo "C", an empty Provincia and Numero
    // "12" give "A B , Albo:C n.12".
    if (const QString albo = unisci({c("Albo"), c("Provincia")}); !albo.isEmpty()) prima += QStringLiteral(" , Albo:") + albo;
    if (const QString numero = c("Numero"); !numero.isEmpty()) prima += QStringLiteral(" n.") + numero;
    QString via = c("Indirizzo");
    if (const QString civico = c("NumCiv"); !civico.isEmpty()) via += QStringLiteral(" n.") + civico;
    const QString prov = c("Prov");
    // The house number is attached to the address, so with an empty address it shows as " n.7"
    // alone and the trim drops the leading blank; the province gets brackets only when present.
    QString seconda = unisci({via.trimmed(), c("Cap"), c("Citta"), prov.isEmpty() ? QString() : QLatin1Char('(') + prov + QLatin1Char(')')});
    // With a contact, " - " and the contacts are added; when the whole address line is empty, the
    // empty seconda is dropped and the line starts with "- ".
    if (const QString recapiti = unisci({c("Tel"), c("Mail")}); !recapiti.isEmpty())
        seconda = unisci({seconda, QStringLiteral("-"), recapiti});
    // Trimming the whole text drops the line break when either line is empty, so a summary with no
    // address is a single line.
    return (prima.trimmed() + QLatin1Char('\n') + seconda).trimmed();
}

QString RiassuntoProfessionista(db::Database& db, const QString& ruolo) {
    static const QStringList campi{QStringLiteral("Titolo"), QStringLiteral("Cognome"), QStringLiteral("Nome"),
                                   QStringLiteral("Albo"),   QStringLiteral("Provincia"), QStringLiteral("Numero"),
                                   QStringLiteral("Indirizzo"), QStringLiteral("NumCiv"), QStringLiteral("Cap"),
                                   QStringLiteral("Citta"),  QStringLiteral("Prov"),    QStringLiteral("Tel"),
                                   QStringLiteral("Mail")};
    // ORDER BY rowid makes the oldest row of the role the one summarised, the same row
    // LeggiProfessionistaSingolo reads; r[i][0] is field i of that row.
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ") + campi.join(QLatin1Char(',')) +
                           QStringLiteral(" FROM RT_Profess WHERE TipoProf=? ORDER BY rowid"),
                       {ruolo}),
        db, 1);
    if (r.isEmpty() || r.first().isEmpty()) return {};
    QVariantMap valori;
    for (int i = 0; i < campi.size(); ++i) valori.insert(campi.at(i), r[i][0]);
    return TestoRiassunto(valori);
}

QString EliminaProfessionistaRiga(db::Database& db, const QString& ruolo, qlonglong riga, const db::Istruzione& dove) {
    // An invalid filter returns its own error, and an empty filter is refused, so the delete never
    // rests on the role and row id alone.
    if (!dove.Valida()) return dove.Errore();
    if (dove.Sql().trimmed().isEmpty()) return QStringLiteral("Nessuna riga selezionata");
    db::Istruzione sql(QStringLiteral("DELETE FROM RT_Profess"));
    // The caller's filter supplies the WHERE clause, and the role and row id are ANDed onto it, so
    // only the row shown, unchanged, can match.
    sql.Aggiungi(dove.Sql(), dove.Valori());
    sql.Aggiungi(QStringLiteral(" AND TipoProf=? AND rowid=?"), {ruolo, riga});
    return db::EseguiComando(db, sql, 1);
}

QString EliminaRigheChiavi(db::Database& db, const QString& tabella, const QString& campo, const QVariantList& chiavi) {
    // The table name comes from the database's own lookup and the field name must pass
    // NomeSqlValido, because both go into the SQL text rather than being bound; an empty key list
    // returns success without running a statement.
    const QString nome = db.NomeTabellaSql(tabella);
    if (nome.isEmpty()) return QStringLiteral("Tabella non trovata: ") + tabella;
    if (!NomeSqlValido(campo)) return QStringLiteral("Nome di campo non valido: ") + campo;
    if (chiavi.isEmpty()) return {};
    db::Istruzione sql(QStringLiteral("DELETE FROM ") + nome + QStringLiteral(" WHERE ") + campo + QStringLiteral(" IN "));
    sql.AggiungiElenco(chiavi);
    return db::EseguiComando(db, sql, static_cast<int>(chiavi.size()));
}

} // namespace bv::certificazione
