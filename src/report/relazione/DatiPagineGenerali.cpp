#include "report/relazione/DatiPagineGenerali.h"

#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transazione.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

namespace bv {

namespace {
const QString kPrimaRiga = QStringLiteral(" WHERE rowid=(SELECT MIN(rowid) FROM RT_Generale)");
}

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

QString NomeNudo(const QString& campo) {
    QString n = campo;
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) n = n.mid(1, n.size() - 2);
    return n;
}

QVariantMap LeggiRigaGenerale(db::Database& lavoro, bool* letto) {
    QVariantMap riga;
    if (letto) *letto = false;
    db::Recordset rs;
    if (db::ApriRecordset(rs, db::Istruzione(QStringLiteral("SELECT * FROM RT_Generale") + kPrimaRiga), lavoro,
                          db::dbOpenForwardOnly) != db::RecordsetConRiga)
        return riga;
    for (int i = 0; i < rs.ContaCampi(); ++i) riga.insert(rs.Campo(i).nome.toLower(), rs.Valore(i));
    if (letto) *letto = true;
    return riga;
}

bool ScriviRigaGenerale(clsBvMain& app, const QList<CampoGenerale>& campi) {
    db::Database* lavoro = app.CurrJobConn();
    if (!lavoro || campi.isEmpty()) return false;
    db::CostruttoreSql b;
    bool primo = true;
    for (const CampoGenerale& c : campi) {
        b.CampoSql(c.campo, c.valore, c.tipo, primo);
        primo = false;
    }
    db::Istruzione upd = b.SqlAggiornamento(*lavoro, QStringLiteral("RT_Generale"));
    upd.Aggiungi(kPrimaRiga);
    db::Transazione t(*lavoro);
    if (!t.Attiva()) {
        ui::Messaggio(QStringLiteral("Errore scrittura dati.\r\n") + t.Errore(), QLatin1Char('x'));
        return false;
    }
    if (app.CurrJobExec(upd, QStringLiteral("Errore scrittura dati."), 1)) return false;  // true = failure
    if (const QString errore = t.Conferma(); !errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("Errore scrittura dati.\r\n") + errore, QLatin1Char('x'));
        return false;
    }
    if (clsBvDoc* doc = app.CurrClsDoc()) doc->Update = true;
    return true;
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
    return db::Istruzione(QStringLiteral("SELECT rowid AS Riga, * FROM RT_Profess WHERE TipoProf=? ORDER BY rowid"), {ruolo});
}

db::Istruzione CondizioneIdentita(const QStringList& valori) {
    db::Istruzione w;
    const QStringList& campi = IdentitaProfessionista();
    for (int i = 0; i < campi.size(); ++i) {
        const QString v = valori.value(i).trimmed();
        if (v.isEmpty()) w.Aggiungi(QStringLiteral(" AND IFNULL(TRIM(%1),'')=''").arg(campi.at(i)));
        else w.Aggiungi(QStringLiteral(" AND UPPER(TRIM(%1))=UPPER(?)").arg(campi.at(i)), {v});
    }
    return w;
}

int ContaProfessionisti(db::Database& lavoro, const QString& ruolo, const QStringList& identita, qlonglong escludi) {
    db::Istruzione sql(QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf=?"), {ruolo});
    const db::Istruzione w = CondizioneIdentita(identita);
    sql.Aggiungi(w.Sql(), w.Valori());
    if (escludi > 0) sql.Aggiungi(QStringLiteral(" AND rowid<>?"), {escludi});
    return static_cast<int>(db::LeggiNumero(lavoro, sql));
}

QString DenominazioneProfessionista(const QVariant& titolo, const QVariant& cognome, const QVariant& nome) {
    QStringList parti;
    for (const QVariant& v : {titolo, cognome, nome}) {
        const QString t = v.isNull() ? QString() : v.toString().trimmed();
        if (!t.isEmpty()) parti.append(t);
    }
    return parti.join(QLatin1Char(' '));
}

} // namespace bv
