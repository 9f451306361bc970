/*
 * Keeps each copy of an archive open once per archive number and copy, and serves the reads and
 * writes of the component archives on them. Seleziona turns an "@n@" filter and order into SQL
 * against the layout of a table and returns rows in field order. FiltraTbl stores such a selection
 * as the cursor of its archive, table and copy; MuoviRec moves that cursor and LeggoRec reads it
 * with key 0. InsRec, ModificaRec, EliminaRec and GetNextCounter work on the user's copy only, and
 * check codes and groups before writing.
 */
#include "platform/archivi/BvArch20.h"

#include "platform/archivi/FiltroArchivio.h"
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transazione.h"

#include <QStringList>

#include <cmath>

namespace bv::archivi {

namespace {

// Lists every field of the layout in field order, so the n-th column read back is field n.
QString elencoColonne(const Tracciato& t) {
    QStringList colonne;
    for (const auto& c : t.campi) colonne << NomeSql(c.nome);
    return colonne.join(QLatin1Char(','));
}

// A numbered table other than 0 with no group field is also ordered by field 1. The rows of a
// layer table therefore come out by owner code, then by field 1.
QString ordinePredefinito(const Tracciato& t) {
    QString ordine = NomeSql(t.campi.value(0).nome);
    if (t.campi.size() > 1 && t.campoGruppo == SenzaGruppo && t.tabella > 0) ordine += QLatin1Char(',') + NomeSql(t.campi[1].nome);
    return ordine;
}

// The value type of the statement builder for a column's field type.
int tipoValore(int tipoDao) {
    switch (tipoDao) {
    case db::dbBoolean: return db::vbBoolean;
    case db::dbByte: return db::vbByte;
    case db::dbInteger: return db::vbInteger;
    case db::dbLong: return db::vbLong;
    case db::dbCurrency: return db::vbCurrency;
    case db::dbSingle: return db::vbSingle;
    case db::dbDouble: return db::vbDouble;
    case db::dbDate: return db::vbDate;
    default: return db::vbString;
    }
}

// A whole positive number from a value, or -1.
long codice(const QVariant& v) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || d < 1 || d > 2147483647.0 || std::floor(d) != d) return -1;
    return static_cast<long>(d);
}

// Groups 0 and 9 of the material archive, which the messages below call reserved for special
// layers, are refused to user records and skipped when new groups are numbered.
bool riservatoMateriali(int archivio, long gruppo) { return archivio == ArchivioMateriali && (gruppo == 0 || gruppo == 9); }

} // namespace

BvArch20::BvArch20(CartelleArchivi cartelle) : m_cartelle(std::move(cartelle)) {}

BvArch20::~BvArch20() { Chiudi(); }

// Pointers handed out earlier by Archivio become invalid here, and the next call reopens the file.
void BvArch20::Chiudi() {
    m_cursori.clear();
    m_archivi.clear();
}

int BvArch20::fallisce(const QString& errore) {
    m_errore = errore;
    return 1;
}

// A failed open is not cached, so each later call tries again and leaves the error text in
// m_errore.
FileArchivioAperto* BvArch20::Archivio(int archivio, bool utente) {
    const auto chiave = std::make_pair(archivio, utente);
    auto it = m_archivi.find(chiave);
    if (it != m_archivi.end()) return it->second.get();
    auto aperto = std::make_unique<FileArchivioAperto>();
    const QString errore = aperto->Apri(m_cartelle, archivio, utente);
    if (!errore.isEmpty()) {
        m_errore = errore;
        return nullptr;
    }
    return m_archivi.emplace(chiave, std::move(aperto)).first->second.get();
}

// A missing table and a table whose layout has no fields get the same message. A null archive
// returns nullptr and leaves the error from Archivio in place.
const Tracciato* BvArch20::tabella(FileArchivioAperto* a, int numero) {
    if (!a) return nullptr;
    const Tracciato* t = a->Tabella(numero);
    if (!t || t->vuoto()) m_errore = QStringLiteral("L'archivio %1 non ha la tabella %2").arg(a->Numero()).arg(numero);
    return t && !t->vuoto() ? t : nullptr;
}

// The first use of a cursor selects the whole table, unfiltered and in default order, through
// FiltraTbl, which stores it under the key looked up next.
BvArch20::Cursore* BvArch20::cursore(int archivio, int numero, bool utente) {
    auto it = m_cursori.find({archivio, numero, utente});
    if (it != m_cursori.end()) return &it->second;
    if (FiltraTbl(archivio, numero, utente ? 1 : 0, {}, {}) != 0) return nullptr;
    return &m_cursori[{archivio, numero, utente}];
}

// The second call to Archivio finds the copy opened by the first. An empty order falls back to
// ordinePredefinito. LeggiRighe returns one list per column, and these are turned into one list
// per row: three columns of two values become two rows of three. tracciato is written only on
// success.
int BvArch20::Seleziona(int archivio, int numero, bool u, const QString& filtro, const QString& ordine,
                        QList<QVariantList>& righe, Tracciato* tracciato) {
    m_errore.clear();
    righe.clear();
    const Tracciato* t = tabella(Archivio(archivio, u), numero);
    if (!t) return 1;
    const SqlFiltro dove = TraduciFiltro(filtro, *t);
    if (!dove.valido()) return fallisce(QStringLiteral("Filtro non valido (%1): %2").arg(filtro, dove.errore));
    const SqlFiltro ordinamento = TraduciOrdine(ordine, *t);
    if (!ordinamento.valido()) return fallisce(QStringLiteral("Ordinamento non valido (%1): %2").arg(ordine, ordinamento.errore));

    db::Istruzione sql(QStringLiteral("SELECT %1 FROM %2").arg(elencoColonne(*t), NomeSql(t->nomeTabella)));
    if (!dove.testo.isEmpty()) sql.Aggiungi(QStringLiteral(" WHERE ") + dove.testo, dove.valori);
    sql.Aggiungi(QStringLiteral(" ORDER BY ") + (ordinamento.testo.isEmpty() ? ordinePredefinito(*t) : ordinamento.testo));

    db::EsitoLettura esito;
    const QList<QVariantList> colonne = db::LeggiRighe(sql, Archivio(archivio, u)->Db(), 0, &esito);
    if (esito.stato == db::LetturaFallita) return fallisce(esito.errore);
    const int quante = colonne.isEmpty() ? 0 : static_cast<int>(colonne[0].size());
    for (int r = 0; r < quante; ++r) {
        QVariantList riga;
        for (const auto& colonna : colonne) riga << colonna[r];
        righe << riga;
    }
    if (tracciato) *tracciato = *t;
    return 0;
}

// When the selection fails, the previous cursor of that archive, table and copy is left as it was.
int BvArch20::FiltraTbl(int archivio, int numero, int utente, const QString& filtro, const QString& ordine) {
    const bool u = utente != 0;
    Cursore c;
    if (Seleziona(archivio, numero, u, filtro, ordine, c.righe, &c.tracciato) != 0) return 1;
    c.filtrato = true;
    m_cursori[{archivio, numero, u}] = std::move(c);
    return 0;
}

// Relative steps are clamped to -1..n, one place past either end. With three rows at position 2,
// +1 gives position 3 and returns 1; -1 then gives position 2 and returns 0. On an empty cursor
// every move returns 1.
int BvArch20::MuoviRec(int archivio, int numero, int utente, int passo) {
    m_errore.clear();
    Cursore* c = cursore(archivio, numero, utente != 0);
    if (!c) return 1;
    const int n = static_cast<int>(c->righe.size());
    if (passo == PrimoRecord) c->posizione = 0;
    else if (passo == UltimoRecord) c->posizione = n - 1;
    else c->posizione = std::clamp(c->posizione + passo, -1, n);
    return c->posizione >= 0 && c->posizione < n ? 0 : 1;
}

// Key 0 reads the current cursor row and creates the cursor first if needed. Any other key looks
// the row up by field 0 with a bound value. A missing row returns 1 with m_errore empty; only a
// failed statement leaves an error text.
int BvArch20::LeggoRec(int archivio, int numero, int utente, long chiave, Tracciato& tracciato, QVariantList& valori) {
    m_errore.clear();
    const bool u = utente != 0;
    if (chiave == 0) {
        Cursore* c = cursore(archivio, numero, u);
        if (!c) return 1;
        if (c->posizione < 0 || c->posizione >= c->righe.size()) return 1;
        tracciato = c->tracciato;
        valori = c->righe[c->posizione];
        return 0;
    }
    FileArchivioAperto* a = Archivio(archivio, u);
    const Tracciato* t = tabella(a, numero);
    if (!t) return 1;
    db::Recordset rs;
    const db::Istruzione sql(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(elencoColonne(*t), NomeSql(t->nomeTabella), NomeSql(t->campi[0].nome)),
                             {static_cast<qlonglong>(chiave)});
    if (db::ApriRecordset(rs, sql, a->Db()) != db::RecordsetConRiga) {
        if (rs.Stato() == db::StatoFallito) m_errore = rs.Errore();
        return 1;
    }
    tracciato = *t;
    valori.clear();
    for (int i = 0; i < rs.ContaCampi(); ++i) valori << rs.Valore(i);
    return 0;
}

// Returns the next free code in the user's copy, or 0 with m_errore set. For table 0 this is one
// past the highest group, at least 1, skipping reserved groups: in the material archive, a highest
// group of 8 gives 10.
long BvArch20::GetNextCounter(int archivio, int numero, long gruppo) {
    m_errore.clear();
    FileArchivioAperto* a = Archivio(archivio, true);
    const Tracciato* t = tabella(a, numero);
    if (!t) return 0;
    const QString campo0 = NomeSql(t->campi[0].nome);
    const QString nome = NomeSql(t->nomeTabella);
    if (numero == 0) {
        long prossimo = static_cast<long>(db::LeggiNumero(a->Db(), QStringLiteral("SELECT MAX(%1) FROM %2").arg(campo0, nome))) + 1;
        prossimo = std::max(prossimo, 1L);
        while (riservatoMateriali(archivio, prossimo)) ++prossimo;
        return prossimo;
    }
    if (numero != 1) {
        m_errore = QStringLiteral("La tabella %1 non è numerata per gruppi").arg(numero);
        return 0;
    }
    // A table-1 code needs a group of at least 1 that is not reserved and already exists in table
    // 0 of the user's copy.
    if (riservatoMateriali(archivio, gruppo)) {
        m_errore = QStringLiteral("Il gruppo %1 è riservato agli strati particolari: inserire il materiale in un altro gruppo").arg(gruppo);
        return 0;
    }
    if (gruppo < 1) {
        m_errore = QStringLiteral("Il gruppo %1 non accoglie record dell'utente").arg(gruppo);
        return 0;
    }
    const Tracciato* gruppi = a->Tabella(0);
    if (!gruppi || gruppi->vuoto() ||
        db::LeggiNumero(a->Db(), db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=?")
                                                    .arg(NomeSql(gruppi->nomeTabella), NomeSql(gruppi->campi[0].nome)),
                                                {static_cast<qlonglong>(gruppo)})) < 1) {
        m_errore = QStringLiteral("Il gruppo %1 non esiste nell'archivio utente").arg(gruppo);
        return 0;
    }
    const long primo = PrimoCodice(gruppo), ultimo = UltimoCodice(gruppo);
    const QList<QVariantList> usati = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT %1 FROM %2 WHERE %1 BETWEEN ? AND ? ORDER BY %1").arg(campo0, nome),
                       {static_cast<qlonglong>(primo), static_cast<qlonglong>(ultimo)}),
        a->Db());
    QList<long> codici;
    for (const QVariant& v : usati.value(0)) codici << static_cast<long>(v.toLongLong());
    // The code after the highest used one wins, so gaps are not filled while room remains: 301 and
    // 305 in group 3 give 306. Only once 399 is taken is the first gap returned: 301, 302 and 399
    // give 303.
    if (codici.isEmpty()) return primo;
    if (codici.last() < ultimo) return codici.last() + 1;
    long atteso = primo;
    for (long c : codici) {
        if (c > atteso) return atteso;
        atteso = c + 1;
    }
    m_errore = QStringLiteral("Il gruppo %1 è esaurito").arg(gruppo);
    return 0;
}

// The code comes from whichever position of campi holds field 0. A table-1 code fixes its group as
// code / 100, and the group field, when the table has one, must hold that number: code 2305 needs
// group 23, and omitting the field is refused. Rows of other tables need an existing table-1
// record whose code matches their field 0.
QString BvArch20::verificaGruppo(FileArchivioAperto* a, int numero, const QList<int>& campi, const QVariantList& valori) {
    const Tracciato* t = a->Tabella(numero);
    const int i0 = static_cast<int>(campi.indexOf(0));
    const long cod = i0 >= 0 ? codice(valori[i0]) : -1;
    const int archivio = a->Numero();
    auto esiste = [&](int tab, long chiave) {
        const Tracciato* tt = a->Tabella(tab);
        return tt && !tt->vuoto() &&
               db::LeggiNumero(a->Db(), db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=?")
                                                           .arg(NomeSql(tt->nomeTabella), NomeSql(tt->campi[0].nome)),
                                                       {static_cast<qlonglong>(chiave)})) > 0;
    };
    if (cod < 1) return QStringLiteral("Codice del record mancante o non valido");
    if (numero == 0) {
        if (riservatoMateriali(archivio, cod)) return QStringLiteral("Il gruppo %1 è riservato agli strati particolari").arg(cod);
        return {};
    }
    if (numero == 1) {
        long gruppo = cod / CodiciPerGruppo;
        if (t->campoGruppo >= 0) {
            const int ig = static_cast<int>(campi.indexOf(t->campoGruppo));
            const long dato = ig >= 0 ? codice(valori[ig]) : -1;
            if (dato != gruppo)
                return QStringLiteral("Il codice %1 non appartiene al gruppo %2").arg(cod).arg(ig >= 0 ? valori[ig].toString() : QString());
        }
        // Codes that are multiples of 100, such as 2300, belong to no record.
        if (cod % CodiciPerGruppo == 0 || riservatoMateriali(archivio, gruppo))
            return QStringLiteral("Il codice %1 non è assegnabile a un record dell'utente").arg(cod);
        if (!esiste(0, gruppo)) return QStringLiteral("Il gruppo %1 non esiste nell'archivio utente").arg(gruppo);
        return {};
    }
    if (!esiste(1, cod)) return QStringLiteral("Il record %1 a cui appartiene la riga non esiste nell'archivio utente").arg(cod);
    return {};
}

// Every field number and the group rules are checked before anything is written. Upd is set to 1,
// so the row counts as the user's and stays editable.
int BvArch20::InsRec(int archivio, int numero, const QList<int>& campi, const QVariantList& valori) {
    m_errore.clear();
    FileArchivioAperto* a = Archivio(archivio, true);
    const Tracciato* t = tabella(a, numero);
    if (!t) return 1;
    if (campi.size() != valori.size() || campi.isEmpty()) return fallisce(QStringLiteral("Campi e valori non corrispondono"));
    db::CostruttoreSql b;
    for (int i = 0; i < campi.size(); ++i) {
        const int n = campi[i];
        if (n < 0 || n >= t->campi.size())
            return fallisce(QStringLiteral("Campo %1 inesistente nella tabella %2 dell'archivio %3").arg(n).arg(numero).arg(archivio));
        b.CampoSql(t->campi[n].nome, valori[i], tipoValore(t->campi[n].tipo), i == 0);
    }
    const QString errore = verificaGruppo(a, numero, campi, valori);
    if (!errore.isEmpty()) return fallisce(errore);
    const QString upd = a->ColonnaUpd(numero);
    if (!upd.isEmpty()) b.CampoSql(upd, 1, db::vbInteger);
    const QString esito = db::EseguiComando(a->Db(), b.SqlInserimento(a->Db(), t->nomeTabella), 1);
    return esito.isEmpty() ? 0 : fallisce(esito);
}

// True only for an existing row whose Upd is 0. A missing row, or a table without Upd, gives
// false, so ModificaRec and EliminaRec accept it.
bool BvArch20::Consegnato(int archivio, int numero, bool utente, long codice) {
    FileArchivioAperto* a = Archivio(archivio, utente);
    const Tracciato* t = tabella(a, numero);
    const QString upd = a ? a->ColonnaUpd(numero) : QString();
    if (!t || upd.isEmpty()) return false;
    const QVariant v = db::LeggiValore(a->Db(), db::Istruzione(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                                                   .arg(NomeSql(upd), NomeSql(t->nomeTabella), NomeSql(t->campi[0].nome)),
                                                               {static_cast<qlonglong>(codice)}));
    return !v.isNull() && v.toInt() == 0;
}

// Field 0 and the group field may be included but must keep their values: for code 2305, field 0
// must hold 2305 and the group field 23, otherwise nothing is written.
int BvArch20::ModificaRec(int archivio, int numero, long cod, const QList<int>& campi, const QVariantList& valori) {
    m_errore.clear();
    FileArchivioAperto* a = Archivio(archivio, true);
    const Tracciato* t = tabella(a, numero);
    if (!t) return 1;
    if (numero > 1) return fallisce(QStringLiteral("Le righe della tabella %1 non si modificano una per una").arg(numero));
    if (campi.size() != valori.size() || campi.isEmpty()) return fallisce(QStringLiteral("Campi e valori non corrispondono"));
    if (Consegnato(archivio, numero, true, cod))
        return fallisce(QStringLiteral("Il record %1 è stato fornito con il programma e non può essere modificato").arg(cod));
    db::CostruttoreSql b;
    for (int i = 0; i < campi.size(); ++i) {
        const int n = campi[i];
        if (n < 0 || n >= t->campi.size())
            return fallisce(QStringLiteral("Campo %1 inesistente nella tabella %2 dell'archivio %3").arg(n).arg(numero).arg(archivio));
        if ((n == 0 || n == t->campoGruppo) && codice(valori[i]) != (n == 0 ? cod : cod / CodiciPerGruppo))
            return fallisce(QStringLiteral("Il codice e il gruppo di un record non si modificano"));
        b.CampoSql(t->campi[n].nome, valori[i], tipoValore(t->campi[n].tipo), i == 0);
    }
    db::Istruzione sql = b.SqlAggiornamento(a->Db(), t->nomeTabella);
    sql.Aggiungi(QStringLiteral(" WHERE %1=?").arg(NomeSql(t->campi[0].nome)), {static_cast<qlonglong>(cod)});
    const QString esito = db::EseguiComando(a->Db(), sql, 1);
    return esito.isEmpty() ? 0 : fallisce(esito);
}

// A group is refused while table 1 still has records in it, found by the group field or, without
// one, by code range: group 23 checks 2300 to UltimoCodice(23).
int BvArch20::EliminaRec(int archivio, int numero, long cod) {
    m_errore.clear();
    FileArchivioAperto* a = Archivio(archivio, true);
    const Tracciato* t = tabella(a, numero);
    if (!t) return 1;
    if (numero > 1) return fallisce(QStringLiteral("Le righe della tabella %1 non si eliminano una per una").arg(numero));
    if (Consegnato(archivio, numero, true, cod))
        return fallisce(QStringLiteral("Il record %1 è stato fornito con il programma e non può essere eliminato").arg(cod));
    const Tracciato* record = a->Tabella(1);
    if (numero == 0 && record && !record->vuoto()) {
        const QString condizione = record->campoGruppo >= 0
                                       ? QStringLiteral("%1=?").arg(NomeSql(record->campi[record->campoGruppo].nome))
                                       : QStringLiteral("%1 BETWEEN ? AND ?").arg(NomeSql(record->campi[0].nome));
        QVariantList v = {static_cast<qlonglong>(cod)};
        if (record->campoGruppo < 0) v = {static_cast<qlonglong>(cod * CodiciPerGruppo), static_cast<qlonglong>(UltimoCodice(cod))};
        const double quanti = db::LeggiNumero(
            a->Db(), db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(NomeSql(record->nomeTabella), condizione), v));
        if (quanti > 0) return fallisce(QStringLiteral("Il gruppo %1 contiene ancora dei record: eliminarli prima del gruppo").arg(cod));
    }
    // For a table-1 record, its rows in every table numbered 2 or more are deleted before the
    // record itself, in one transaction. Any failure returns before Conferma.
    db::Transazione tr(a->Db());
    if (!tr.Attiva()) return fallisce(tr.Errore());
    for (int figlia : a->NumeriTabelle()) {
        if (numero != 1 || figlia < 2) continue;
        const Tracciato* r = a->Tabella(figlia);
        const QString e = db::EseguiComando(
            a->Db(),
            db::Istruzione(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(NomeSql(r->nomeTabella), NomeSql(r->campi[0].nome)),
                           {static_cast<qlonglong>(cod)}),
            0);
        if (!e.isEmpty()) return fallisce(e);
    }
    const QString e = db::EseguiComando(
        a->Db(),
        db::Istruzione(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(NomeSql(t->nomeTabella), NomeSql(t->campi[0].nome)),
                       {static_cast<qlonglong>(cod)}),
        1);
    if (!e.isEmpty()) return fallisce(e);
    const QString conferma = tr.Conferma();
    return conferma.isEmpty() ? 0 : fallisce(conferma);
}

} // namespace bv::archivi
