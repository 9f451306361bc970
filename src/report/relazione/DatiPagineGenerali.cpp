/*
 * Names the single-value fields of the first three report pages, and reads, stores, counts and
 * deletes the professionals of RT_Profess. A professional's values are kept in the order of
 * CampiProfessionista, and IdentitaProfessionista picks six of those names.
 * Professionista::Identita gathers their values, CondizioneIdentita turns them into a SQL
 * condition, and ContaProfessionisti counts the rows of a role that match it. Reading, storing and
 * deleting go through RigaRelazione with the row id as key and the role as an extra condition.
 */
#include "report/relazione/DatiPagineGenerali.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "report/relazione/DatiRelTec.h"
#include "report/relazione/RigaRelazione.h"

namespace bv {

const QStringList& CampiRigaPagina1() {
    static const QStringList c{QStringLiteral("A5_Conc_edilizia_num"), QStringLiteral("A5_Conc_edilizia_data"),
                               QStringLiteral("A7_Numero_unita_abitative"), QStringLiteral("A8_Edificio_pubblico")};
    return c;
}

const QStringList& CampiRigaPagina2() {
    static const QStringList c{QStringLiteral("B1_Piante_num"),         QStringLiteral("B1_Piante_rif"),
                               QStringLiteral("B2_Prospetti_num"),      QStringLiteral("B2_Prospetti_rif"),
                               QStringLiteral("B3_Elaborati_graf_num"), QStringLiteral("B3_Elaborati_graf_rif"),
                               QStringLiteral("D7_Umidita_interna")};
    return c;
}

const QStringList& CampiRigaPagina3() {
    // Only the page 3 names carry square brackets; NomeNudo strips them where the row is read.
    static const QStringList c{QStringLiteral("[E1-1_Tipologia_impianto]"),
                               QStringLiteral("[E1-2_Sistemi_generazione]"),
                               QStringLiteral("[E1-3_Sistemi_termoregolazione]"),
                               QStringLiteral("[E1-4_Sistemi_contabiliz_descrizione]"),
                               QStringLiteral("[E1-5_Sistemi_distribuzione]"),
                               QStringLiteral("[E1-6_Sistemi_ventilazione]"),
                               QStringLiteral("[E1-7_Sistemi_accumulo]"),
                               QStringLiteral("[E1-8_Sistemi_produzione_ACS]"),
                               QStringLiteral("[E1-9_Durezza_acqua]")};
    return c;
}

bool EdificioPubblicoDalLavoro(const DatiRelTec& d) { return d.Norma == 3; }

bool EdificioPubblicoRelazione(const DatiRelTec& d, bool spuntato) {
    // Under DPR 59/09 (Norma 3) the job's EdPubblico decides and the ticked box is ignored; under
    // any other rule spuntato is returned as given.
    return EdificioPubblicoDalLavoro(d) ? d.EdPubblico != 0 : spuntato;
}

QString NomeNudo(const QString& campo) {
    QString n = campo;
    // Only a name with both brackets changes: "[E1-9_Durezza_acqua]" gives "E1-9_Durezza_acqua",
    // while "[Nome" stays as it is.
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) n = n.mid(1, n.size() - 2);
    return n;
}

const QStringList& CampiProfessionista() {
    static const QStringList c{QStringLiteral("Titolo"), QStringLiteral("Cognome"), QStringLiteral("Nome"),
                               QStringLiteral("Albo"), QStringLiteral("Provincia"), QStringLiteral("Numero"),
                               QStringLiteral("Indirizzo"), QStringLiteral("NumCiv"), QStringLiteral("Citta"),
                               QStringLiteral("Cap"), QStringLiteral("Prov"), QStringLiteral("Tel"),
                               QStringLiteral("Mail"), QStringLiteral("LuogoN"), QStringLiteral("DataN"),
                               QStringLiteral("CF")};
    return c;
}

const QStringList& IdentitaProfessionista() {
    static const QStringList c{QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("Albo"),
                               QStringLiteral("Provincia"), QStringLiteral("Numero"), QStringLiteral("Indirizzo")};
    return c;
}

db::Istruzione SqlListaProfessionisti(const QString& ruolo) {
    // The row id comes first, as Riga, so a list can key its items on it; rows come in row id
    // order.
    return db::Istruzione(QStringLiteral("SELECT rowid AS Riga, * FROM RT_Profess WHERE TipoProf=? ORDER BY rowid"), {ruolo});
}

db::Istruzione CondizioneIdentita(const QStringList& valori) {
    db::Istruzione w;
    const QStringList& campi = IdentitaProfessionista();
    for (int i = 0; i < campi.size(); ++i) {
        // valori.value gives "" past its end, so a shorter list makes the remaining identity
        // fields match as empty.
        const QString v = valori.value(i).trimmed();
        // Column names come from the fixed identity list and go into the text; only the user's
        // values are bound. An empty value matches Null or blanks, so {"Rossi"} yields a test on
        // Cognome bound to "Rossi" and five IFNULL tests.
        if (v.isEmpty()) w.Aggiungi(QStringLiteral(" AND IFNULL(TRIM(%1),'')=''").arg(campi.at(i)));
        else w.Aggiungi(QStringLiteral(" AND UPPER(TRIM(%1))=UPPER(?)").arg(campi.at(i)), {v});
    }
    return w;
}

int ContaProfessionisti(db::Database& lavoro, const QString& ruolo, const QStringList& identita, qlonglong escludi) {
    db::Istruzione sql(QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf=?"), {ruolo});
    const db::Istruzione w = CondizioneIdentita(identita);
    sql.Aggiungi(w.Sql(), w.Valori());
    // A positive escludi leaves that row out, so a stored professional need not count against its
    // own identity.
    if (escludi > 0) sql.Aggiungi(QStringLiteral(" AND rowid<>?"), {escludi});
    return static_cast<int>(db::LeggiNumero(lavoro, sql));
}

QStringList Professionista::Identita() const {
    QStringList id;
    // Each identity field is found by name in CampiProfessionista, so both lists must keep the
    // same names; a value missing from valori comes back as "".
    for (const QString& campo : IdentitaProfessionista()) id.append(valori.value(CampiProfessionista().indexOf(campo)));
    return id;
}

QString LeggiProfessionista(db::Database& lavoro, qlonglong riga, Professionista& p, bool* trovato) {
    RigaRelazione r(QStringLiteral("RT_Profess"), QStringLiteral("rowid"), riga);
    const QString errore = LeggiRiga(lavoro, r);
    // p is filled even when the row is not there; that case shows only in trovato, not in the
    // returned text.
    if (trovato) *trovato = r.Letta();
    p.riga = riga;
    p.ruolo = r.Testo(QStringLiteral("TipoProf"));
    p.valori.clear();
    for (const QString& campo : CampiProfessionista()) p.valori.append(r.Testo(campo).trimmed());
    return errore;
}

QString SalvaProfessionista(db::Database& lavoro, const Professionista& p) {
    RigaRelazione r(QStringLiteral("RT_Profess"), QStringLiteral("rowid"), p.riga);
    // Writes every field of CampiProfessionista in editor order, a missing value as "".
    for (int i = 0; i < CampiProfessionista().size(); ++i) r.ImpostaTesto(CampiProfessionista().at(i), p.valori.value(i));
    r.ImpostaTesto(QStringLiteral("TipoProf"), p.ruolo);
    // A row id of 0 or less inserts a new row; otherwise the role goes to SalvaRiga as an extra
    // condition beside the row id.
    if (p.riga <= 0) return InserisciRiga(lavoro, r);
    return SalvaRiga(lavoro, r, {{QStringLiteral("TipoProf"), p.ruolo}});
}

QString EliminaProfessionista(db::Database& lavoro, qlonglong riga, const QString& ruolo) {
    // As in SalvaProfessionista, the role goes along with the row id as an extra condition.
    return EliminaRiga(lavoro, RigaRelazione(QStringLiteral("RT_Profess"), QStringLiteral("rowid"), riga),
                       {{QStringLiteral("TipoProf"), ruolo}});
}

QString DenominazioneProfessionista(const QVariant& titolo, const QVariant& cognome, const QVariant& nome) {
    QStringList parti;
    for (const QVariant& v : {titolo, cognome, nome}) {
        // Null and blank parts are dropped before joining: ("Ing.", Null, " Mario ") gives "Ing.
        // Mario".
        const QString t = v.isNull() ? QString() : v.toString().trimmed();
        if (!t.isEmpty()) parti.append(t);
    }
    return parti.join(QLatin1Char(' '));
}

} // namespace bv
