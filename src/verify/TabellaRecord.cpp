#include "verify/TabellaRecord.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace bv {

namespace {

bool Numerico(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool: case QMetaType::Char:
    case QMetaType::UChar: case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

} // namespace

int TabellaRecord::Colonna(const QString& campo) const {
    if (!m_esiste) return -1;
    for (int i = 0; i < m_campi.size(); ++i)
        if (m_campi[i].size() == campo.size() && m_campi[i].compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant TabellaRecord::Valore(int colonna, int riga) const {
    if (colonna < 0 || riga < 0 || riga >= Righe()) return {};
    const QVariantList& r = m_righe[static_cast<size_t>(riga)];
    return colonna < r.size() ? r[colonna] : QVariant();
}

QVariant TabellaRecord::Valore(const QString& campo, int riga) const { return Valore(Colonna(campo), riga); }

bool TabellaRecord::Imposta(const QString& campo, int riga, const QVariant& valore) {
    const int c = Colonna(campo);
    if (c < 0 || riga < 0 || riga >= Righe()) return false;
    QVariantList& r = m_righe[static_cast<size_t>(riga)];
    while (r.size() <= c) r.append(QVariant());
    r[c] = valore;
    return true;
}

int TabellaRecord::Aggiungi() {
    m_esiste = true;
    QVariantList riga;
    riga.reserve(m_campi.size());
    for (const QString& nome : m_campi) riga.append(nome);
    m_righe.push_back(std::move(riga));
    return Righe() - 1;
}

int TabellaRecord::Cerca(const QString& campo, const QVariant& valore) const {
    const int c = Colonna(campo);
    if (c < 0) return -1;
    for (int i = 0; i < Righe(); ++i)
        if (ValoriUguali(Valore(c, i), valore)) return i;
    return -1;
}

int ConfrontaValori(const QVariant& a, const QVariant& b) {
    const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    const bool ka = Numerico(a), kb = Numerico(b);
    if (ka && kb) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ka != kb) return ka ? -1 : 1;
    const int c = a.toString().compare(b.toString(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool ValoriUguali(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull()) return false;
    if (Numerico(a) != Numerico(b)) return false;
    return ConfrontaValori(a, b) == 0;
}

void SortSimple(QVariantList& valori) {
    std::stable_sort(valori.begin(), valori.end(),
                     [](const QVariant& a, const QVariant& b) { return ConfrontaValori(a, b) < 0; });
}

TabellaRecord LoadRec(const db::Istruzione& sql, db::Database& lavoro, db::EsitoLettura* esito) {
    db::Recordset rs;
    db::EsitoLettura e;
    TabellaRecord tabella;
    if (db::ApriRecordset(rs, sql, lavoro, db::dbOpenForwardOnly) != db::RecordsetConRiga) {
        e.stato = rs.Stato() == db::StatoFallito ? db::LetturaFallita : db::NessunaRiga;
        e.errore = rs.Errore();
    } else {
        QStringList campi;
        const int n = rs.ContaCampi();
        for (int i = 0; i < n; ++i) campi.append(rs.Campo(i).nome);
        tabella = TabellaRecord(campi);
        try {
            for (int r = 0; r < MaxRigheRecord && !rs.Eof(); ++r) {
                QVariantList riga;
                riga.reserve(n);
                for (int i = 0; i < n; ++i) riga.append(rs.Valore(i));
                tabella.AggiungiRiga(std::move(riga));
                rs.MoveNext();
            }
        } catch (...) {
            // A read error of the engine halfway: the table is not there, not half there.
            e.stato = db::LetturaFallita;
            e.errore = rs.Errore();
            tabella = TabellaRecord();
        }
    }
    db::ChiudiOggetto(rs);
    if (esito) *esito = e;
    return tabella;
}

int GetRecCol(const TabellaRecord& tabella, const QString& campo) { return tabella.Colonna(campo); }
QVariant GetRecFld(const TabellaRecord& tabella, const QString& campo, int riga) { return tabella.Valore(campo, riga); }
int SeekRec(const TabellaRecord& tabella, const QString& campo, const QVariant& valore) {
    return tabella.Cerca(campo, valore);
}
int AggiungiRec(TabellaRecord& tabella) { return tabella.Aggiungi(); }

} // namespace bv
