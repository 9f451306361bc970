// The reader of Jet files over mdbtools' library. Built only when the library is present
// (BV_CON_MDBTOOLS); without it a Jet file is refused with a message saying why.
#include "convert/LettoreDatabase.h"

#include "platform/db/Catalogo.h"

#include <QByteArray>
#include <QFile>
#include <QLocale>

#if defined(BV_CON_MDBTOOLS)
#include <mdbtools.h>

#include <vector>
#endif

namespace bv::convert {

#if !defined(BV_CON_MDBTOOLS)

bool LetturaJetDisponibile() { return false; }

AperturaLettore ApriLettoreJet(const QString& percorso) {
    return {nullptr, MessaggioFileIlleggibile(percorso, QStringLiteral("è un database Jet e questa installazione non ha il lettore "
                                                                       "dei file Jet (libreria mdbtools)."))};
}

#else

bool LetturaJetDisponibile() { return true; }

namespace {

// The largest value read from one field: a longer text would be cut by the library, so a
// field that fills the buffer is refused rather than read short.
constexpr size_t DimensioneCampoJet = 256 * 1024;

int TipoDaoDaJet(int tipoJet) {
    switch (tipoJet) {
    case MDB_BOOL: return db::dbBoolean;
    case MDB_BYTE: return db::dbByte;
    case MDB_INT: return db::dbInteger;
    case MDB_LONGINT: return db::dbLong;
    case MDB_MONEY: return db::dbCurrency;
    case MDB_FLOAT: return db::dbSingle;
    case MDB_DOUBLE: return db::dbDouble;
    case MDB_DATETIME: return db::dbDate;
    case MDB_TEXT: return db::dbText;
    case MDB_MEMO: return db::dbMemo;
    case MDB_BINARY:
    case MDB_OLE: return db::dbBinary;
    case MDB_NUMERIC: return db::dbDouble;
    default: return db::dbSconosciuto; // replication ids, complex columns
    }
}

// A number as the library writes it (the decimal separator may follow the locale).
QVariant NumeroJet(const QByteArray& testo, bool intero) {
    QString t = QString::fromUtf8(testo).trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    if (intero) {
        const qint64 n = t.toLongLong(&ok);
        if (ok) return QVariant(n);
    }
    const double d = QLocale::c().toDouble(t, &ok);
    return ok ? QVariant(d) : QVariant(t);
}

class LettoreJet final : public LettoreDatabase {
public:
    explicit LettoreJet(const QString& percorso) : LettoreDatabase(percorso) {}
    ~LettoreJet() override {
        if (m_mdb) mdb_close(m_mdb);
    }
    LettoreJet(const LettoreJet&) = delete;
    LettoreJet& operator=(const LettoreJet&) = delete;

    QString Apri() {
        const QByteArray nome = QFile::encodeName(Percorso());
        m_mdb = mdb_open(nome.constData(), MDB_NOFLAGS);
        if (!m_mdb) return MessaggioFileIlleggibile(Percorso(), QStringLiteral("il file è danneggiato o di una versione non conosciuta."));
        switch (m_mdb->f->jet_version) {
        case MDB_VER_JET3: m_formato = QStringLiteral("Jet 3"); break;
        case MDB_VER_JET4: m_formato = QStringLiteral("Jet 4"); break;
        default:
            return MessaggioFileIlleggibile(Percorso(), QStringLiteral("il formato (versione %1) non è quello dei database Jet 3 o Jet 4.")
                                                            .arg(m_mdb->f->jet_version));
        }
        mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
        mdb_set_boolean_fmt_numbers(m_mdb);
        mdb_set_bind_size(m_mdb, DimensioneCampoJet);
        if (!mdb_read_catalog(m_mdb, MDB_TABLE) || m_mdb->num_catalog == 0)
            return MessaggioFileIlleggibile(Percorso(), QStringLiteral("il catalogo delle tabelle non è leggibile (file danneggiato o cifrato)."));
        bool sistema = false;
        for (unsigned int i = 0; i < m_mdb->num_catalog; ++i) {
            auto* voce = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (voce->object_type != MDB_TABLE) continue;
            if (!mdb_is_user_table(voce)) {
                sistema = true;
                continue;
            }
            MdbTableDef* def = mdb_read_table(voce);
            if (!def || !mdb_read_columns(def)) {
                if (def) mdb_free_tabledef(def);
                return MessaggioFileIlleggibile(Percorso(), QStringLiteral("la definizione della tabella %1 non è leggibile (file danneggiato o cifrato).")
                                                                .arg(QString::fromUtf8(voce->object_name)));
            }
            TabellaLetta t;
            t.nome = QString::fromUtf8(voce->object_name);
            for (unsigned int c = 0; c < def->num_cols; ++c) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, c));
                ColonnaLetta cl;
                cl.nome = QString::fromUtf8(col->name);
                cl.tipo = TipoDaoDaJet(col->col_type);
                // Jet 4 keeps texts as UCS-2: the declared size is in bytes.
                if (col->col_type == MDB_TEXT)
                    cl.dimensione = m_mdb->f->jet_version == MDB_VER_JET3 ? col->col_size : col->col_size / 2;
                cl.autoIncremento = col->is_long_auto != 0;
                t.colonne << cl;
            }
            mdb_free_tabledef(def);
            m_tabelle << t;
            m_voci << voce;
        }
        // Every Jet file has its system tables: a catalogue without them was not read right.
        if (!sistema) return MessaggioFileIlleggibile(Percorso(), QStringLiteral("il catalogo delle tabelle non è leggibile (file danneggiato o cifrato)."));
        return {};
    }

    QString Formato() const override { return m_formato; }
    QStringList Tabelle() const override {
        QStringList l;
        for (const TabellaLetta& t : m_tabelle) l << t.nome;
        return l;
    }
    std::optional<TabellaLetta> Tabella(const QString& nome) const override {
        for (const TabellaLetta& t : m_tabelle)
            if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) return t;
        return std::nullopt;
    }

    QString LeggiRighe(const QString& tabella, const std::function<bool(const RigaLetta&)>& riga) override {
        qsizetype n = -1;
        for (qsizetype i = 0; i < m_tabelle.size(); ++i)
            if (m_tabelle[i].nome.compare(tabella, Qt::CaseInsensitive) == 0) n = i;
        if (n < 0) return MessaggioFileIlleggibile(Percorso(), QStringLiteral("manca la tabella %1.").arg(tabella));
        const TabellaLetta& t = m_tabelle[n];
        auto illeggibile = [&](const QString& perche) {
            return MessaggioFileIlleggibile(Percorso(), QStringLiteral("la tabella %1 non è leggibile (%2).").arg(t.nome, perche));
        };
        MdbTableDef* def = mdb_read_table(m_voci[n]);
        if (!def || !mdb_read_columns(def)) {
            if (def) mdb_free_tabledef(def);
            return illeggibile(QStringLiteral("definizione danneggiata"));
        }
        struct Libera {
            MdbTableDef* d;
            ~Libera() { mdb_free_tabledef(d); }
        } libera{def};
        const unsigned int colonne = def->num_cols;
        std::vector<QByteArray> buffer(colonne);
        std::vector<int> lunghezze(colonne, 0);
        for (unsigned int c = 0; c < colonne; ++c) {
            buffer[c] = QByteArray(static_cast<qsizetype>(DimensioneCampoJet) + 1, '\0');
            mdb_bind_column(def, static_cast<int>(c) + 1, buffer[c].data(), &lunghezze[c]);
        }
        std::vector<MdbField> campi(colonne > 0 ? colonne : 1);
        mdb_rewind_table(def);
        unsigned int lette = 0;
        while (mdb_fetch_row(def)) {
            ++lette;
            // Which fields are Null: the library's bound texts do not tell an empty text from
            // Null, the row itself does.
            std::vector<bool> nullo(colonne, false);
            bool nulliNoti = false;
            int inizio = 0;
            size_t dimensione = 0;
            if (def->cur_row > 0 && mdb_find_row(m_mdb, static_cast<int>(def->cur_row) - 1, &inizio, &dimensione) == 0) {
                const int quanti = mdb_crack_row(def, inizio & 0x1fff, dimensione, campi.data());
                if (quanti == static_cast<int>(colonne)) {
                    nulliNoti = true;
                    for (int i = 0; i < quanti; ++i)
                        if (campi[i].colnum >= 0 && static_cast<unsigned int>(campi[i].colnum) < colonne) nullo[campi[i].colnum] = campi[i].is_null != 0;
                }
            }
            RigaLetta r;
            for (unsigned int c = 0; c < colonne; ++c) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, c));
                const int lunghezza = lunghezze[c];
                if (lunghezza < 0 || static_cast<size_t>(lunghezza) >= DimensioneCampoJet)
                    return illeggibile(QStringLiteral("il campo %1 è troppo lungo").arg(QString::fromUtf8(col->name)));
                const QByteArray testo(buffer[c].constData(), lunghezza);
                if (col->col_type == MDB_BOOL) {
                    r << QVariant(testo == "1");
                    continue;
                }
                if (nulliNoti ? nullo[c] : lunghezza == 0) {
                    r << QVariant();
                    continue;
                }
                switch (col->col_type) {
                case MDB_BYTE:
                case MDB_INT:
                case MDB_LONGINT: r << NumeroJet(testo, true); break;
                case MDB_MONEY:
                case MDB_FLOAT:
                case MDB_DOUBLE:
                case MDB_NUMERIC: r << NumeroJet(testo, false); break;
                case MDB_OLE: {
                    size_t quanto = 0;
                    void* dati = mdb_ole_read_full(m_mdb, col, &quanto);
                    r << QVariant(QByteArray(static_cast<const char*>(dati), static_cast<qsizetype>(quanto)));
                    g_free(dati);
                    break;
                }
                case MDB_BINARY: r << QVariant(testo); break;
                default: r << QVariant(QString::fromUtf8(testo)); break;
                }
            }
            if (!riga(r)) return {};
        }
        if (lette < def->num_rows)
            return illeggibile(QStringLiteral("lette %1 righe delle %2 dichiarate: file danneggiato").arg(lette).arg(def->num_rows));
        return {};
    }

private:
    MdbHandle* m_mdb = nullptr;
    QString m_formato;
    QList<TabellaLetta> m_tabelle;
    QList<MdbCatalogEntry*> m_voci;
};

} // namespace

AperturaLettore ApriLettoreJet(const QString& percorso) {
    auto l = std::make_unique<LettoreJet>(percorso);
    if (QString e = l->Apri(); !e.isEmpty()) return {nullptr, e};
    return {std::move(l), {}};
}

#endif

} // namespace bv::convert
