#include "convert/ConversioneLavoro.h"

#include "convert/CampiLavoro.h"
#include "convert/IndiceVecchiLavori.h"
#include "convert/InputGraficoVecchio.h"
#include "convert/LettoreDatabase.h"
#include "convert/StruttureVecchie.h"

#include "platform/db/Db.h"
#include "platform/files/CopiaInPreparazione.h"
#include "platform/files/File.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace bv::convert {

namespace {

QString quotaConv(const QString& nome) { return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// Why a row of the old rows was refused, in the user's words: a broken key names its fields
// with the row's values (read from the table vecchia, as written in a statement, at the row
// whose column colonnaRiga holds riga); any other refusal gives the database's reason.
QString MotivoRigaRifiutata(db::Database& lavoro, const QString& vecchia, const QString& colonnaRiga, const QVariant& riga,
                            const QString& errore) {
    static const QString unico = QStringLiteral("UNIQUE constraint failed: ");
    const qsizetype p = errore.indexOf(unico);
    if (p < 0) return QStringLiteral("rifiutata dal database: ") + errore.simplified();
    QStringList coppie;
    for (const QString& voce : errore.mid(p + unico.size()).simplified().split(QLatin1Char(','))) {
        QString campo = voce.trimmed().section(QLatin1Char(' '), 0, 0);
        campo = campo.mid(campo.lastIndexOf(QLatin1Char('.')) + 1);
        if (campo.isEmpty()) continue;
        const QVariant v = db::LeggiValore(
            lavoro, db::Istruzione(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(quotaConv(campo), vecchia, colonnaRiga), {riga}));
        coppie << campo + QStringLiteral(" = ") + (v.isNull() ? QStringLiteral("vuoto") : v.toString());
    }
    return QStringLiteral("chiave già presente in un'altra riga: ") + coppie.join(QStringLiteral(", "));
}

// The text of a column item after its name ("" for an item that is no column or whose name
// cannot be told from the rest).
QString DopoNomeColonna(const QString& voce) {
    const QString v = voce.simplified();
    if (v.isEmpty()) return {};
    const QChar primo = v.front();
    const QChar chiusa = primo == QLatin1Char('"') ? QLatin1Char('"') : primo == QLatin1Char('[') ? QLatin1Char(']') : primo == QLatin1Char('`') ? QLatin1Char('`') : QChar();
    if (chiusa.isNull()) {
        const qsizetype spazio = v.indexOf(QLatin1Char(' '));
        return spazio < 0 ? QString() : v.mid(spazio + 1);
    }
    const qsizetype fine = v.indexOf(chiusa, 1);
    // A quote doubled inside the name: not told here.
    if (fine < 0 || (fine + 1 < v.size() && v.at(fine + 1) == chiusa)) return {};
    return v.mid(fine + 1).trimmed();
}

// Two table items define the same thing: the same text, or the same column (its name quoted
// or not) with the same definition.
bool StessaVoce(const QString& a, const QString& b) {
    if (a.simplified() == b.simplified()) return true;
    const QString na = db::NomeColonnaVoce(a.simplified()), nb = db::NomeColonnaVoce(b.simplified());
    if (na.isEmpty() || na != nb) return false;
    const QString ra = DopoNomeColonna(a), rb = DopoNomeColonna(b);
    return !ra.isEmpty() && ra == rb;
}

bool StesseVoci(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!StessaVoce(a[i], b[i])) return false;
    return true;
}

// The largest old database copied: the old databases are Jet files, and a Jet 4 file holds at
// most 2 GiB.
constexpr qint64 LimiteDatabaseVecchio = 2LL * 1024 * 1024 * 1024;

// Why a file of the old job was not copied, when the fault is the file's own (not a regular
// file, too large, unreadable) rather than the working folder's.
enum class DifettoOrigine { Nessuno, NonRegolare, TroppoGrande, Illeggibile };

// Copies one regular file of at most limite bytes, reading it in bounded pieces (a file that
// grows while it is copied is refused all the same). "" or the message naming the file; a
// fault of the old file itself is also told in difetto (a partial copy is then removed).
QString CopiaFileLimitato(const QString& da, const QString& a, qint64 limite, const QString& nomeVecchio, DifettoOrigine* difetto = nullptr) {
    auto origine = [&](DifettoOrigine d, const QString& messaggio) {
        if (difetto) *difetto = d;
        return messaggio;
    };
    const QFileInfo info(da);
    // A link, a named pipe, a device or a folder under a name the conversion reads is never
    // opened: a pipe would block the copy for ever, a link may lead outside the job.
    if (info.isSymLink() || !info.isFile())
        return origine(DifettoOrigine::NonRegolare,
                       QStringLiteral("\"%1\" non è un file regolare: il lavoro non può essere convertito").arg(QDir::toNativeSeparators(nomeVecchio)));
    auto troppoGrande = [&](qint64 dimensione) {
        return origine(DifettoOrigine::TroppoGrande,
                       QStringLiteral("Il file \"%1\" è di %2 byte, più dei %3 byte che il suo formato consente: il lavoro non può essere convertito")
                           .arg(QDir::toNativeSeparators(nomeVecchio))
                           .arg(dimensione)
                           .arg(limite));
    };
    if (info.size() > limite) return troppoGrande(info.size());
    QFile in(da), out(a);
    if (!in.open(QIODevice::ReadOnly))
        return origine(DifettoOrigine::Illeggibile, QStringLiteral("Impossibile leggere \"%1\"").arg(QDir::toNativeSeparators(nomeVecchio)));
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QStringLiteral("Impossibile creare \"%1\"").arg(QDir::toNativeSeparators(a));
    qint64 copiati = 0;
    QByteArray pezzo;
    while (true) {
        pezzo = in.read(qMin<qint64>(1 << 20, limite + 1 - copiati));
        if (pezzo.isEmpty()) break;
        copiati += pezzo.size();
        if (copiati > limite) {
            out.remove();
            return troppoGrande(copiati);
        }
        if (out.write(pezzo) != pezzo.size())
            return QStringLiteral("Impossibile copiare \"%1\": %2").arg(QDir::toNativeSeparators(nomeVecchio), out.errorString());
    }
    if (in.error() != QFileDevice::NoError) {
        const QString motivo = in.errorString();
        out.remove();
        return origine(DifettoOrigine::Illeggibile, QStringLiteral("Impossibile leggere \"%1\": %2").arg(QDir::toNativeSeparators(nomeVecchio), motivo));
    }
    if (!out.flush()) return QStringLiteral("Impossibile copiare \"%1\": %2").arg(QDir::toNativeSeparators(nomeVecchio), out.errorString());
    return {};
}

// Copies into the working folder the files of the old job that the conversion reads, and
// nothing else: the databases directly in the folder and, from each subfolder (a drawing),
// its SFONDO.DAT, each name found without regard to letter case. A SFONDO.DAT that is no
// regular file, is over its limit or cannot be read is left out (its floor then takes the
// default settings): esclusi receives, by the subfolder's name, why.
QString CopiaCartellaVecchia(const QString& da, const QString& a, SfondiEsclusi& esclusi) {
    for (const char* nome : {"Lavoro.edb", NomeDatiProgetto, "Vti.dat", "Bvg.mdb"}) {
        const QString percorso = TrovaNelFolder(da, QString::fromLatin1(nome));
        if (percorso.isEmpty()) continue;
        const QString nomeFile = QFileInfo(percorso).fileName();
        if (QString e = CopiaFileLimitato(percorso, a + QLatin1Char('/') + nomeFile, LimiteDatabaseVecchio, percorso); !e.isEmpty()) return e;
    }
    for (const QFileInfo& sotto : QDir(da).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
        if (sotto.isSymLink()) continue; // a link may lead outside the job: not followed
        const QString sfondo = TrovaNelFolder(sotto.absoluteFilePath(), QStringLiteral("SFONDO.DAT"));
        if (sfondo.isEmpty()) continue;
        const QString dest = a + QLatin1Char('/') + sotto.fileName();
        if (!QDir().mkpath(dest)) return QStringLiteral("impossibile creare la cartella \"%1\"").arg(QDir::toNativeSeparators(dest));
        DifettoOrigine difetto = DifettoOrigine::Nessuno;
        const QString e = CopiaFileLimitato(sfondo, dest + QLatin1Char('/') + QFileInfo(sfondo).fileName(), LimiteSfondoDat, sfondo, &difetto);
        if (e.isEmpty()) continue;
        const QString nome = QDir::toNativeSeparators(sfondo);
        switch (difetto) {
        case DifettoOrigine::Nessuno: return e; // the working folder's fault: the copy stops
        case DifettoOrigine::NonRegolare: esclusi.insert(sotto.fileName(), QStringLiteral("Il file \"%1\" non è un file regolare").arg(nome)); break;
        case DifettoOrigine::TroppoGrande:
            esclusi.insert(sotto.fileName(), QStringLiteral("Il file \"%1\" supera i %2 byte di un file SFONDO.DAT").arg(nome).arg(LimiteSfondoDat));
            break;
        case DifettoOrigine::Illeggibile: esclusi.insert(sotto.fileName(), QStringLiteral("Impossibile leggere il file \"%1\"").arg(nome)); break;
        }
    }
    return {};
}

} // namespace

QString ImportaTabelle(LettoreDatabase& lettore, db::Database& dest, const QString& nomeFile, QStringList& perdite) {
    for (const QString& nome : lettore.Tabelle()) {
        const auto t = lettore.Tabella(nome);
        if (!t) continue;
        QStringList voci, colonne, segnaposti;
        for (const ColonnaLetta& c : t->colonne) {
            QString tipo = c.tipo == 0 ? QStringLiteral("BLOB") : DichiarazioneCampo(c.tipo, c.dimensione, {});
            if (c.autoIncremento && t->colonne.count() && voci.isEmpty() && c.tipo == db::dbLong)
                tipo = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
            voci << quotaConv(c.nome) + QLatin1Char(' ') + tipo;
            colonne << quotaConv(c.nome);
            segnaposti << QStringLiteral("?");
        }
        if (voci.isEmpty()) continue;
        QString e = db::EseguiComando(dest, QStringLiteral("CREATE TABLE %1 (%2)").arg(quotaConv(t->nome), voci.join(QStringLiteral(", "))), 0);
        if (!e.isEmpty()) return e;
        const QString ins = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quotaConv(t->nome), colonne.join(QLatin1Char(',')), segnaposti.join(QLatin1Char(',')));
        QString errRiga;
        qsizetype numeroRiga = 0;
        e = lettore.LeggiRighe(t->nome, [&](const RigaLetta& letta) {
            RigaLetta r = letta;
            NumeriDaTesto(*t, r, ++numeroRiga, nomeFile, perdite);
            QVariantList valori;
            for (qsizetype i = 0; i < r.size(); ++i) {
                const QVariant& v = r[i];
                // A Boolean is stored as the job database keeps it: -1 True, 0 False.
                valori << (v.typeId() == QMetaType::Bool ? QVariant(v.toBool() ? -1 : 0) : v);
            }
            errRiga = db::EseguiComandoCoperto(dest, db::Istruzione(ins, valori), 1);
            return errRiga.isEmpty();
        });
        if (!e.isEmpty()) return e;
        if (!errRiga.isEmpty()) return QStringLiteral("tabella %1: %2").arg(t->nome, errRiga);
    }
    return {};
}

namespace {

// The tables of the template that the working database lacks, made as the template makes
// them (with their indexes).
QString CopiaTabelleDaMaster(db::Database& master, db::Database& lavoro, const std::function<bool(const QString&)>& scelta) {
    const QList<QVariantList> t = db::LeggiRighe(
        QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"), master);
    for (qsizetype i = 0; !t.isEmpty() && i < t[0].size(); ++i) {
        const QString nome = t[0][i].toString();
        if (!scelta(nome) || lavoro.Tabella(nome)) continue;
        if (QString e = db::EseguiComando(lavoro, t[1][i].toString(), 0); !e.isEmpty()) return e;
        const QList<QVariantList> ind = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type='index' AND tbl_name=? AND sql IS NOT NULL"), {nome}), master);
        for (const QVariant& s : ind.value(0))
            if (QString e = db::EseguiComando(lavoro, s.toString(), 0); !e.isEmpty()) return e;
    }
    return {};
}

// A rule a row of the old rows must keep to for the job to take it: the SQL condition (on the
// row as "o") of the rows that break it, the column it reads, and the reason of such a row from
// that column's value.
struct RegolaRiga {
    QString colonna;
    QString condizione;
    std::function<QString(const QVariant&)> motivo;
};

// The rules of the rows of a template table (colonne: the old rows' columns): a column of a key
// of the template's must hold a value (a key allows many empty values, which would leave rows
// that nothing finds); a zone is a whole number from -1 (0 the building, -1 the central
// hot-water generator); a month of the monthly results is a month.
QList<RegolaRiga> RegoleRighe(db::Database& master, const QString& tabella, const QStringList& colonne) {
    auto ha = [&](const QString& c) { return colonne.contains(c, Qt::CaseInsensitive); };
    QStringList chiave;
    const QList<QVariantList> indici = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ii.name FROM pragma_index_list(?) AS il, pragma_index_info(il.name) AS ii WHERE il.\"unique\"=1"),
                       {tabella}),
        master);
    for (const QVariant& c : indici.value(0))
        if (ha(c.toString()) && !chiave.contains(c.toString(), Qt::CaseInsensitive)) chiave << c.toString();
    // The zone's number of the zone table itself is its key too.
    if (const auto info = master.Tabella(tabella))
        for (const db::CampoInfo& c : info->campi)
            if (c.chiavePrimaria && c.nome.compare(QLatin1String("ID_ZONA"), Qt::CaseInsensitive) == 0 && ha(c.nome) &&
                !chiave.contains(c.nome, Qt::CaseInsensitive))
                chiave << c.nome;
    QList<RegolaRiga> regole;
    for (const QString& c : chiave)
        regole << RegolaRiga{c, QStringLiteral("o.%1 IS NULL").arg(quotaConv(c)),
                             [c](const QVariant&) { return QStringLiteral("campo %1 della chiave vuoto").arg(c); }};
    auto numero = [](const QVariant& v) { return QString::number(v.toDouble(), 'g', 15); };
    if (ha(QStringLiteral("ID_ZONA")))
        regole << RegolaRiga{QStringLiteral("ID_ZONA"), QStringLiteral("o.ID_ZONA IS NOT NULL AND (o.ID_ZONA < -1 OR o.ID_ZONA <> CAST(o.ID_ZONA AS INTEGER))"),
                             [numero](const QVariant& v) { return QStringLiteral("zona %1 non valida").arg(numero(v)); }};
    if (tabella.compare(QLatin1String("Ris_Zone_CCR"), Qt::CaseInsensitive) == 0 && ha(QStringLiteral("MESE")))
        regole << RegolaRiga{QStringLiteral("MESE"), QStringLiteral("o.MESE IS NOT NULL AND (o.MESE < 1 OR o.MESE > 12 OR o.MESE <> CAST(o.MESE AS INTEGER))"),
                             [numero](const QVariant& v) { return QStringLiteral("mese %1 non valido").arg(numero(v)); }};
    return regole;
}

// The rows of a table the conversion did not copy: how many, and the first ones with their
// reasons, told in one line.
class RigheRifiutate {
public:
    static constexpr qsizetype Massimo = 5; // the rows the line shows
    // True when a row at that place (from 1) would be among those shown.
    bool Mostrata(qint64 riga) const { return m_mostrate.size() < Massimo || riga < m_mostrate.last().first; }
    bool Vuota() const { return m_totale == 0; }
    void Aggiungi(qint64 riga, const QString& motivo) {
        ++m_totale;
        if (!Mostrata(riga)) return;
        auto dove = std::lower_bound(m_mostrate.begin(), m_mostrate.end(), riga, [](const auto& a, qint64 b) { return a.first < b; });
        m_mostrate.insert(dove, {riga, motivo});
        if (m_mostrate.size() > Massimo) m_mostrate.removeLast();
    }
    QString Avviso(const QString& tabella, const QString& una = QStringLiteral("Riga non convertita"),
                   const QString& piu = QStringLiteral("Righe non convertite")) const {
        auto voce = [](const QPair<qint64, QString>& r) {
            return r.second.isEmpty() ? QStringLiteral("riga %1").arg(r.first) : QStringLiteral("riga %1 (%2)").arg(r.first).arg(r.second);
        };
        if (m_totale == 1) return una + QStringLiteral(": tabella %1, ").arg(tabella) + voce(m_mostrate.first());
        QStringList voci;
        for (const auto& r : m_mostrate) voci << voce(r);
        QString t = piu + QStringLiteral(": tabella %1, %2 righe: ").arg(tabella).arg(m_totale) + voci.join(QStringLiteral("; "));
        if (m_totale > m_mostrate.size()) t += QStringLiteral("; e altre %1").arg(m_totale - m_mostrate.size());
        return t;
    }

private:
    qsizetype m_totale = 0;
    QList<QPair<qint64, QString>> m_mostrate; // by place
};

// Each table of the working database that the template has takes the template's definition:
// its columns with their types and defaults, its keys, its autonumber and its indexes; the
// columns the template has not (those of the old layout that the release chain handles at the
// opening) follow, as they are. The rows are copied with their row numbers; a row that breaks
// a key of the template's is not copied and is named in perdite (table, row, reason).
QString CostruisciSulMaster(db::Database& master, db::Database& lavoro, QStringList& perdite) {
    const QList<QVariantList> tabelle = db::LeggiRighe(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"), master);
    const bool legacy = db::LeggiNumero(lavoro, QStringLiteral("PRAGMA legacy_alter_table")) != 0;
    // The old table goes before the new one takes its name: the views naming it are not checked
    // in between (the stored queries are made again afterwards).
    db::EseguiComando(lavoro, QStringLiteral("PRAGMA legacy_alter_table=ON"), 0);
    auto costruisci = [&](const QString& nomeMaster) -> QString {
        const auto modello = db::LeggiDefinizione(master, nomeMaster);
        const auto vecchia = db::LeggiDefinizione(lavoro, nomeMaster);
        const auto infoVecchia = lavoro.Tabella(nomeMaster);
        if (!modello || !vecchia || !infoVecchia || infoVecchia->vista) return {};
        const QString nome = vecchia->nome;
        // A table already on the template's definition (the same items and options, the same
        // indexes, no trigger of its own) would be made again as it is: it stays.
        if (StesseVoci(vecchia->voci, modello->voci) && vecchia->opzioni == modello->opzioni && nome == modello->nome) {
            const auto oggetti = [&](db::Database& d, const char* tipo) {
                const QList<QVariantList> r = db::LeggiRighe(
                    db::Istruzione(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type=? AND tbl_name=? AND sql IS NOT NULL ORDER BY sql"),
                                   {QString::fromLatin1(tipo), nome}),
                    d);
                return r.value(0);
            };
            if (oggetti(lavoro, "trigger").isEmpty() && oggetti(lavoro, "index") == oggetti(master, "index")) return {};
        }
        // The template's columns, the old layout's further ones, then the template's constraints.
        QStringList colonne, vincoli, comuni, nomiComuni;
        for (const QString& v : modello->voci) {
            const QString colonna = db::NomeColonnaVoce(v.simplified());
            if (v.simplified().isEmpty()) continue;
            if (colonna.isEmpty()) vincoli << v;
            else colonne << v;
        }
        const auto infoModello = master.Tabella(nomeMaster);
        bool chiaveRiga = false; // the template numbers the rows by a column of its own
        for (const db::CampoInfo& c : infoModello->campi)
            if (c.autonumerazione || (c.chiavePrimaria && c.tipoDichiarato.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0))
                chiaveRiga = true;
        for (const QString& v : vecchia->voci) {
            const QString colonna = db::NomeColonnaVoce(v.simplified());
            if (colonna.isEmpty()) continue;
            nomiComuni << colonna;
            if (infoModello->campo(colonna)) {
                comuni << quotaConv(colonna);
                continue;
            }
            const auto campo = infoVecchia->campo(colonna);
            // A key of the old layout's own does not come along: the template's keys hold.
            colonne << (v.contains(QLatin1String("PRIMARY"), Qt::CaseInsensitive) || v.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive)
                            ? quotaConv(colonna) + QLatin1Char(' ') + (campo ? DichiarazioneCampo(campo->tipo, campo->dimensione, {}) : QString())
                            : v);
            comuni << quotaConv(colonna);
        }
        // The old rows step aside into a temporary table with their row numbers (a table of the
        // connection's own: renaming the old one would read the whole schema again), the old
        // table goes with its indexes and triggers, the new one takes its name with the
        // template's indexes, then the rows come across.
        const QString vecchiaNome = QStringLiteral("temp.\"conversione vecchia\"");
        const QString riga = QStringLiteral("\"conversione riga\"");
        QString e;
        if (e = db::EseguiComando(lavoro, QStringLiteral("DROP TABLE IF EXISTS ") + vecchiaNome, 0); !e.isEmpty()) return e;
        if (e = db::EseguiComando(lavoro, QStringLiteral("CREATE TABLE %1 AS SELECT rowid AS %2, * FROM %3").arg(vecchiaNome, riga, quotaConv(nome)), 0);
            !e.isEmpty())
            return e;
        if (e = db::EseguiComando(lavoro, QStringLiteral("DROP TABLE ") + quotaConv(nome), 0); !e.isEmpty()) return e;
        e = db::EseguiComando(lavoro, QStringLiteral("CREATE TABLE %1 (%2)%3").arg(quotaConv(nome), (colonne + vincoli).join(QStringLiteral(", ")),
                                                                                  modello->opzioni.isEmpty() ? QString() : QLatin1Char(' ') + modello->opzioni),
                              0);
        if (!e.isEmpty()) return e;
        const QList<QVariantList> indici = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type='index' AND tbl_name=? AND sql IS NOT NULL ORDER BY rowid"), {nomeMaster}),
            master);
        for (const QVariant& sql : indici.value(0))
            if (e = db::EseguiComando(lavoro, sql.toString(), 0); !e.isEmpty()) return e;
        QStringList destinazione = comuni, origine;
        for (const QString& c : comuni) origine << QStringLiteral("o.") + c;
        if (!chiaveRiga) {
            destinazione.prepend(QStringLiteral("rowid"));
            origine.prepend(QStringLiteral("o.") + riga);
        }
        const QString copia = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 AS o").arg(quotaConv(nome), destinazione.join(QLatin1Char(',')),
                                                                                                origine.join(QLatin1Char(',')), vecchiaNome);
        if (comuni.isEmpty()) return db::EseguiComando(lavoro, QStringLiteral("DROP TABLE ") + vecchiaNome, 0);
        // The rows whose key is no key of this job: not copied, each with its reason.
        const QList<RegolaRiga> regole = RegoleRighe(master, nomeMaster, nomiComuni);
        QStringList nonValide;
        for (const RegolaRiga& g : regole) nonValide << QLatin1Char('(') + g.condizione + QLatin1Char(')');
        const QString valida = nonValide.isEmpty() ? QStringLiteral("1") : QStringLiteral("NOT (") + nonValide.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        RigheRifiutate rifiutate;
        if (!regole.isEmpty()) {
            QStringList colonneRegole;
            for (const RegolaRiga& g : regole) colonneRegole << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END, o.%2").arg(g.condizione, quotaConv(g.colonna));
            const QList<QVariantList> esame = db::LeggiRighe(
                QStringLiteral("SELECT n, %1 FROM (SELECT row_number() OVER (ORDER BY o.%2) AS n, o.* FROM %3 AS o) AS o WHERE NOT %4")
                    .arg(colonneRegole.join(QLatin1Char(',')), riga, vecchiaNome, valida),
                lavoro);
            for (qsizetype k = 0; !esame.isEmpty() && k < esame[0].size(); ++k)
                for (qsizetype g = 0; g < regole.size(); ++g)
                    if (esame[1 + 2 * g][k].toInt() == 1) {
                        rifiutate.Aggiungi(esame[0][k].toLongLong(), regole[g].motivo(esame[2 + 2 * g][k]));
                        break;
                    }
        }
        // Values no row can hold but that leave the row worth keeping are kept missing, and
        // named: a day of the monthly results is a day of a month; a zone's number is a whole
        // number not below 0.
        struct ValoreMancante {
            const char* tabella;
            const char* colonna;
            const char* fuori;  // the condition on the row as "o"
            const char* voce;   // the value as the warning names it
            const char* una;
            const char* piu;
        };
        static const ValoreMancante mancanti[] = {
            {"Ris_Zone_CCR", "GIORNO", "(o.GIORNO < 0 OR o.GIORNO > 31)", "giorno %1", "Giorno fuori dal mese lasciato mancante",
             "Giorni fuori dal mese lasciati mancanti"},
            {"Zone", "NR_ZONA", "(o.NR_ZONA < 0 OR o.NR_ZONA <> CAST(o.NR_ZONA AS INTEGER))", "numero di zona %1",
             "Numero di zona non valido lasciato mancante", "Numeri di zona non validi lasciati mancanti"},
        };
        for (const ValoreMancante& m : mancanti) {
            if (nomeMaster.compare(QLatin1String(m.tabella), Qt::CaseInsensitive) != 0 ||
                !nomiComuni.contains(QString::fromLatin1(m.colonna), Qt::CaseInsensitive))
                continue;
            const QString colonna = QString::fromLatin1(m.colonna), fuori = QString::fromLatin1(m.fuori);
            const QList<QVariantList> valori = db::LeggiRighe(
                QStringLiteral("SELECT n, %1 FROM (SELECT row_number() OVER (ORDER BY o.%2) AS n, o.* FROM %3 AS o) AS o WHERE %4 AND %5")
                    .arg(colonna, riga, vecchiaNome, valida, fuori),
                lavoro);
            RigheRifiutate righeMancanti;
            for (qsizetype k = 0; !valori.isEmpty() && k < valori[0].size(); ++k)
                righeMancanti.Aggiungi(valori[0][k].toLongLong(),
                                       QString::fromLatin1(m.voce).arg(QString::number(valori[1][k].toDouble(), 'g', 15)));
            if (righeMancanti.Vuota()) continue;
            e = db::EseguiComando(lavoro, QStringLiteral("UPDATE %1 AS o SET %2=NULL WHERE %3").arg(vecchiaNome, colonna, fuori), 0);
            if (!e.isEmpty()) return e;
            perdite << righeMancanti.Avviso(nome, QString::fromLatin1(m.una), QString::fromLatin1(m.piu));
        }
        // The valid rows at once; when some row breaks a key of the template's, one by one
        // (each found through an index of the old rows), the first of each key kept.
        if (!db::EseguiComandoCoperto(lavoro, copia + QStringLiteral(" WHERE ") + valida + QStringLiteral(" ORDER BY o.") + riga, 0).isEmpty()) {
            if (e = db::EseguiComando(lavoro, QStringLiteral("CREATE INDEX temp.\"conversione indice\" ON \"conversione vecchia\" (%1)").arg(riga), 0);
                !e.isEmpty())
                return e;
            const QList<QVariantList> righe =
                db::LeggiRighe(QStringLiteral("SELECT %1, CASE WHEN %2 THEN 1 ELSE 0 END FROM %3 AS o ORDER BY %1").arg(riga, valida, vecchiaNome), lavoro);
            const QString unaRiga = copia + QStringLiteral(" WHERE o.") + riga + QStringLiteral("=?");
            for (qsizetype i = 0; !righe.isEmpty() && i < righe[0].size(); ++i) {
                if (righe[1][i].toInt() != 1) continue;
                const QString rifiuto = db::EseguiComandoCoperto(lavoro, db::Istruzione(unaRiga, {righe[0][i]}), 1);
                if (rifiuto.isEmpty()) continue;
                // The reason of the rows the warning shows; the others are counted.
                rifiutate.Aggiungi(i + 1, rifiutate.Mostrata(i + 1) ? MotivoRigaRifiutata(lavoro, vecchiaNome, riga, righe[0][i], rifiuto) : QString());
            }
        }
        if (!rifiutate.Vuota()) perdite << rifiutate.Avviso(nome);
        return db::EseguiComando(lavoro, QStringLiteral("DROP TABLE ") + vecchiaNome, 0);
    };
    QString errore;
    for (const QVariant& t : tabelle.value(0))
        if (errore = costruisci(t.toString()); !errore.isEmpty()) break;
    if (!legacy) db::EseguiComando(lavoro, QStringLiteral("PRAGMA legacy_alter_table=OFF"), 0);
    return errore;
}

// The stored queries: those of the working database go, the template's come, each kept only
// when it reads the layout of this release (the upgrade chain makes the others at theirs).
QString AggiornaQuery(db::Database& master, db::Database& lavoro) {
    const QList<QVariantList> vecchie = db::LeggiRighe(QStringLiteral("SELECT name FROM sqlite_schema WHERE type='view'"), lavoro);
    for (const QVariant& v : vecchie.value(0))
        if (QString e = db::EseguiComando(lavoro, QStringLiteral("DROP VIEW ") + quotaConv(v.toString()), 0); !e.isEmpty()) return e;
    const QList<QVariantList> viste = db::LeggiRighe(QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type='view' ORDER BY rowid"), master);
    for (qsizetype i = 0; !viste.isEmpty() && i < viste[0].size(); ++i) {
        const QString nome = viste[0][i].toString();
        if (QString e = db::EseguiComando(lavoro, viste[1][i].toString(), 0); !e.isEmpty()) return e;
        db::EsitoLettura esito;
        db::LeggiRighe(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quotaConv(nome)), lavoro, 1, &esito);
        if (esito.stato == db::LetturaFallita)
            if (QString e = db::EseguiComando(lavoro, QStringLiteral("DROP VIEW ") + quotaConv(nome), 0); !e.isEmpty()) return e;
    }
    return {};
}

// A step that finds a field or a table missing that the release the old job states has: the
// job's tables are not those of its release (the database's English said in Italian, with the
// release as the job states it).
QString SpiegaTabelleVecchie(const QString& errore, const QVariant& rilascio) {
    static const QRegularExpression mancante(QStringLiteral("no such (column|table): ([^\\s]+)"));
    const QRegularExpressionMatch m = mancante.match(errore);
    if (!m.hasMatch()) return errore;
    const bool campo = m.captured(1) == QLatin1String("column");
    QString nome = m.captured(2);
    if (const qsizetype punto = nome.lastIndexOf(QLatin1Char('.')); punto >= 0) nome = nome.mid(punto + 1);
    const QString versione = rilascio.isNull() || !rilascio.isValid() ? QStringLiteral("non leggibile") : rilascio.toString();
    return QStringLiteral("Il file Lavoro.edb non ha %1 %2 che la sua versione (Calcoli.Release: %3) prevede: la versione scritta nel lavoro "
                          "non corrisponde alle sue tabelle. Convertire una copia di sicurezza del lavoro, oppure correggerlo con il "
                          "programma che lo ha creato, e ripetere la conversione.")
        .arg(campo ? QStringLiteral("il campo") : QStringLiteral("la tabella"), nome, versione);
}

} // namespace

RisultatoConversione ConvertiVecchioLavoro(const QString& cartellaVecchia, const AmbienteConversione& ambiente) {
    RisultatoConversione r;
    // Every path absolute from the start: the steps work in other folders than the current one.
    const QString origine = QDir::cleanPath(QFileInfo(cartellaVecchia).absoluteFilePath());
    const QString prefisso = QStringLiteral("Conversione : ") + QDir::toNativeSeparators(origine);
    // The name of the step under way, which a failure names.
    QString nomePasso = QStringLiteral("Preparazione della cartella temporanea");
    auto stato = [&](const QString& suffisso) {
        r.stati << prefisso + suffisso;
        if (ambiente.stato) ambiente.stato(prefisso + suffisso);
        // " (Copia in temporaneo)" names the step "Copia in temporaneo".
        QString nome = suffisso.trimmed();
        if (nome.startsWith(QLatin1Char('(')) && nome.endsWith(QLatin1Char(')'))) nome = nome.mid(1, nome.size() - 2);
        if (!nome.isEmpty()) nomePasso = nome;
    };

    // The working folder: its name is reserved as a working copy's, but it becomes one (its
    // placeholder appears) only when the conversion has ended: a conversion stopped at any point,
    // even killed, leaves nothing the start-up offers as an interrupted job, and the start-up
    // removes what it left (files::EliminaCopieInPreparazione).
    const QString base = QFileInfo(ambiente.cartellaTemporanea.isEmpty() ? QDir::tempPath() : ambiente.cartellaTemporanea).absoluteFilePath();
    files::CopiaInPreparazione preparazione(base, QStringLiteral("E01"));
    if (preparazione.Cartella().isEmpty()) {
        r.errore = QStringLiteral("Impossibile creare cartella temporanea");
        return r;
    }
    const QString cartella = preparazione.Cartella();
    auto fallisce = [&](int passo, const QString& motivo) {
        preparazione.Elimina();
        r.riuscita = false;
        r.passo = passo;
        r.cartella.clear();
        r.errore = QStringLiteral("Conversione del lavoro \"%1\" non riuscita al passo %2%3:\n%4\n\nIl vecchio lavoro non è stato modificato.")
                       .arg(QDir::toNativeSeparators(origine))
                       .arg(passo)
                       .arg(QStringLiteral(" (") + nomePasso + QLatin1Char(')'), motivo);
        return r;
    };
    if (int e = zip::Decomprimi(ambiente.master, cartella); e != 0 || !QFileInfo::exists(cartella + QStringLiteral("/Bv410.mdb")))
        return fallisce(1, QStringLiteral("Impossibile aprire il lavoro vuoto \"%1\"").arg(QDir::toNativeSeparators(ambiente.master)));

    // 1-2: the template.
    stato({});
    nomePasso = QStringLiteral("Apertura del lavoro vuoto");
    r.passo = 2;
    const QString mst = cartella + QStringLiteral("/Bv410.mst");
    if (!QFile::rename(cartella + QStringLiteral("/Bv410.mdb"), mst)) return fallisce(2, QStringLiteral("Impossibile preparare il lavoro vuoto"));
    db::Database master;
    if (db::ApriDatabase(master, mst, true) != db::DatabaseAperto)
        return fallisce(2, QStringLiteral("Impossibile aprire il lavoro vuoto: ") + master.Errore());

    // 3: the old main database (one that is not a regular file is refused by the copy).
    nomePasso = QStringLiteral("Ricerca di Lavoro.edb");
    const QString edb = TrovaNelFolder(origine, QStringLiteral("Lavoro.edb"));
    if (edb.isEmpty())
        return fallisce(3, QStringLiteral("La cartella \"%1\" non contiene il file Lavoro.edb").arg(QDir::toNativeSeparators(origine)));

    // 4: the copy.
    stato(QStringLiteral(" (Copia in temporaneo)"));
    r.passo = 4;
    SfondiEsclusi sfondiEsclusi;
    if (QString e = CopiaCartellaVecchia(origine, cartella, sfondiEsclusi); !e.isEmpty()) return fallisce(4, e);
    const QString copiaEdb = cartella + QLatin1Char('/') + QFileInfo(edb).fileName();
    const QString mdb = cartella + QStringLiteral("/Bv410.mdb");
    if (!QFile::rename(copiaEdb, mdb)) return fallisce(4, QStringLiteral("Impossibile rinominare la copia di Lavoro.edb"));

    // The old databases are read through the waiting the caller shows; when the user stops a
    // reading, the conversion stops.
    bool interrotta = false;
    const AttesaLettura attesa = [&](const QString& file, qint64 ms) {
        // The caller is told the old job's file, not its working copy.
        const QString vecchio = file == mdb ? edb : origine + QLatin1Char('/') + QFileInfo(file).fileName();
        if (!ambiente.attesa || ambiente.attesa(vecchio, ms)) return true;
        interrotta = true;
        return false;
    };
    auto messaggioInterrotta = [&](const QString& file) {
        return QStringLiteral("Conversione interrotta durante la lettura del file \"%1\".")
            .arg(QDir::toNativeSeparators(origine + QLatin1Char('/') + QFileInfo(file).fileName()));
    };

    // 5: the old database read and written as the working database.
    stato(QStringLiteral(" (Recupero iniziale)"));
    r.passo = 5;
    const QString x = cartella + QStringLiteral("/Bv410x.mdb");
    db::Database lavoro;
    {
        AperturaLettore a = ApriLettoreDatabase(mdb, attesa);
        if (interrotta) return fallisce(5, messaggioInterrotta(edb));
        if (!a.lettore) return fallisce(5, QString(a.errore).replace(QDir::toNativeSeparators(mdb), QDir::toNativeSeparators(edb)));
        if (db::CreaDatabase(lavoro, x) != db::DatabaseAperto) return fallisce(5, lavoro.Errore());
        // A scratch file, compacted into the job database at the end and thrown away with its
        // folder when anything fails: its writes need not reach the disk one by one (the
        // journal stays, in memory, for the steps' rollbacks).
        for (const char* pragma : {"PRAGMA synchronous=OFF", "PRAGMA journal_mode=MEMORY"})
            db::LeggiValore(lavoro, QString::fromLatin1(pragma));
        db::Transazione t(lavoro);
        QString e = ImportaTabelle(*a.lettore, lavoro, edb, r.avvisi);
        if (!e.isEmpty()) {
            t.Annulla();
            return fallisce(5, QString(e).replace(QDir::toNativeSeparators(mdb), QDir::toNativeSeparators(edb)));
        }
        if (e = t.Conferma(); !e.isEmpty()) return fallisce(5, e);
    }
    QFile::remove(mdb);

    // 6-7: the single-row tables and the release.
    nomePasso = QStringLiteral("Controllo delle tabelle di una riga");
    r.passo = 6;
    for (const char* t : {"Calcoli", "Dati_Comune", "Dati_Edificio", "Locali_Default"})
        if (QString e = CheckOneRec(lavoro, QString::fromLatin1(t)); !e.isEmpty()) return fallisce(6, e);
    nomePasso = QStringLiteral("Lettura della versione");
    r.passo = 7;
    const QVariant rel = db::LeggiValore(lavoro, QStringLiteral("SELECT Release FROM Calcoli"));
    bool ok = true;
    const double release = rel.isNull() ? 0 : rel.toDouble(&ok);
    if (!ok || release >= 6)
        return fallisce(7, QStringLiteral("Il file Lavoro.edb è della versione %1: non è un lavoro delle versioni precedenti").arg(rel.toString()));

    auto passo = [&](int n, const QString& suffisso, const std::function<QString()>& lavoroPasso) -> bool {
        if (!suffisso.isNull()) stato(suffisso);
        r.passo = n;
        const QString e = lavoroPasso();
        if (!e.isEmpty()) {
            fallisce(n, SpiegaTabelleVecchie(e, rel));
            return false;
        }
        return true;
    };
#define BV_PASSO(n, s, ...) \
    if (!passo(n, s, __VA_ARGS__)) return r

    if (release < 2) {
        BV_PASSO(8, QStringLiteral(" (Aggiunta ACS)"), [&] { return AggACS(lavoro); });
        BV_PASSO(8, QStringLiteral(" (Certificazione)"), [&] { return AggCertif_470(lavoro); });
        BV_PASSO(8, QStringLiteral(" (Mod.Ricambi)"), [&] { return AggRicambi(lavoro, r.avvisi); });
        BV_PASSO(8, QStringLiteral(" (Rel.Tecn.DL192)"), [&] { return AggRT(lavoro); });
    }
    if (release < 3) BV_PASSO(9, QStringLiteral(" (Scelta S/V)"), [&] { return AggSV2_3(lavoro); });
    if (release < 4) BV_PASSO(10, QStringLiteral(" (Sup.Lorda vicini)"), [&] { return AggZoneSL(lavoro); });
    if (release < 5) {
        if (release > 1) BV_PASSO(11, QStringLiteral(" (Campi Memo)"), [&] { return SubstFld410Rendim(lavoro); });
        if (lavoro.Campo(QStringLiteral("Calcoli"), QStringLiteral("UNI")) && db::LeggiNumero(lavoro, QStringLiteral("SELECT UNI FROM Calcoli")) != 0)
            BV_PASSO(11, QStringLiteral(" (Copia UNI)"), [&] { return CopyFEN(lavoro); });
        BV_PASSO(12, QStringLiteral(" (Pulizia tabelle)"), [&] {
            for (const char* t : {"AVANZAMENTO", "PARAMETRI", "RIS_ZONE_UNI"})
                if (QString e = TogliTabella(lavoro, QString::fromLatin1(t)); !e.isEmpty()) return e;
            return QString();
        });
        const bool senzaTempAdottata = !lavoro.Campo(QStringLiteral("Calcoli"), QStringLiteral("TEMP_OUT_ADOTTATA"));
        BV_PASSO(13, QStringLiteral(" (Aggiunta campi)"), [&] { return AddFld410(lavoro, r.avvisi); });
        BV_PASSO(13, QStringLiteral(" (Aggiunta Tabelle Input Grafico)"), [&] {
            return CopiaTabelleDaMaster(master, lavoro, [](const QString& n) {
                return n.compare(QLatin1String("igDatiPiano"), Qt::CaseInsensitive) == 0 || n.startsWith(QLatin1String("bvg"), Qt::CaseInsensitive);
            });
        });
        BV_PASSO(13, QStringLiteral(" (Aggiunta Tabelle Strutture Opache)"), [&] {
            return CopiaTabelleDaMaster(master, lavoro, [](const QString& n) {
                return n.compare(QLatin1String("StrOpache"), Qt::CaseInsensitive) == 0 || n.compare(QLatin1String("StrStrati"), Qt::CaseInsensitive) == 0;
            });
        });
        BV_PASSO(14, QStringLiteral(" (Copia dati complesso)"), [&] {
            if (QString e = CopyTableCompl(lavoro); !e.isEmpty()) return e;
            if (senzaTempAdottata)
                if (QString e = CompletaTempAdottata(lavoro); !e.isEmpty()) return e;
            if (QString e = TogliTabella(lavoro, QStringLiteral("DATI_COMPLESSO")); !e.isEmpty()) return e;
            if (QString e = CatDpr412(lavoro); !e.isEmpty()) return e;
            if (QString e = db::EseguiComando(lavoro, QStringLiteral("UPDATE Rendimenti SET SelRich=0 WHERE ID_ZONA=0"), 0); !e.isEmpty()) return e;
            return CercaLocRifEst(lavoro, ambiente.clima, r.avvisi);
        });
        // 15: the project data.
        nomePasso = QStringLiteral("Dati del progetto");
        BV_PASSO(15, QString(), [&] {
            const QString ddb = TrovaNelFolder(cartella, QString::fromLatin1(NomeDatiProgetto));
            if (ddb.isEmpty()) return QString();
            AperturaLettore a = ApriLettoreDatabase(ddb, attesa);
            if (interrotta) return messaggioInterrotta(ddb);
            if (!a.lettore) {
                r.avvisi << QStringLiteral("Dati del progetto non convertiti: ") +
                                QString(a.errore).replace(QDir::toNativeSeparators(ddb), QDir::toNativeSeparators(origine + QLatin1Char('/') + QFileInfo(ddb).fileName()));
                return QString();
            }
            const auto t = a.lettore->Tabella(QStringLiteral("Dati_Progetto"));
            if (!t) return QString();
            QString errore;
            const QList<RigaLetta> righe = a.lettore->TutteLeRighe(t->nome, &errore);
            if (!errore.isEmpty()) return errore;
            if (righe.isEmpty()) return QString();
            const RigaLetta& ultima = righe.last(); // with several rows the last one wins
            static const char* const mappa[][2] = {{"COMMITTENTE", "COMMITTENTE"}, {"IND_COMMITT", "IND_COMMITT"}, {"EDIFICIO", "EDIFICIO_DESCR"},
                                                   {"INDIRIZZO", "INDIRIZZO"},     {"Studio", "Studio"},           {"Recapito", "IndStudio"}};
            QStringList assegna;
            QVariantList valori;
            for (const auto& m : mappa) {
                const int i = t->Indice(QString::fromLatin1(m[0]));
                if (i < 0) continue;
                assegna << QString::fromLatin1(m[1]) + QStringLiteral("=?");
                valori << (ultima[i].isNull() ? QVariant() : QVariant(ultima[i].toString()));
            }
            if (assegna.isEmpty()) return QString();
            const QString e = db::EseguiComando(lavoro, db::Istruzione(QStringLiteral("UPDATE Calcoli SET ") + assegna.join(QLatin1Char(',')), valori), 1);
            return e.isEmpty() ? e : e + QStringLiteral("\nErrore modifica record");
        });
        // 16: the structures, from Vti.dat when the job has one, else from the old tables; then
        // the old tables go.
        {
            const QString vti = TrovaNelFolder(cartella, QStringLiteral("Vti.dat"));
            std::unique_ptr<LettoreDatabase> lettoreVti;
            if (!vti.isEmpty()) {
                AperturaLettore a = ApriLettoreDatabase(vti, attesa);
                if (interrotta) return fallisce(16, messaggioInterrotta(vti));
                if (a.lettore) lettoreVti = std::move(a.lettore);
                else
                    // Said, not skipped in silence: the old job keeps its structures.
                    r.avvisi << QStringLiteral("Strutture opache non convertite: ") +
                                    QString(a.errore).replace(QDir::toNativeSeparators(vti),
                                                              QDir::toNativeSeparators(origine + QLatin1Char('/') + QFileInfo(vti).fileName()));
            }
            static const char* const stati[3] = {" (Muri)", " (Pavimenti)", " (Soffitti)"};
            for (int k = 0; k < 3; ++k) {
                BV_PASSO(16, QString::fromLatin1(stati[k]), [&] {
                    db::Transazione t(lavoro);
                    QString e;
                    if (lettoreVti) e = CopyDatiVTI(*lettoreVti, lavoro, QString::fromLatin1(TipiStruttura[k]), r.avvisi);
                    else if (vti.isEmpty()) e = LoadStrL10(lavoro, k, ambiente.materiali, r.avvisi);
                    if (!e.isEmpty()) return e;
                    return t.Conferma();
                });
            }
        }
        nomePasso = QStringLiteral("Eliminazione delle vecchie tabelle delle strutture");
        BV_PASSO(16, QString(), [&] {
            for (const char* t : {"COMP_MURI", "COMP_PAVI", "COMP_SOFF", "MURI", "PAVIMENTI", "SOFFITTI"})
                if (QString e = TogliTabella(lavoro, QString::fromLatin1(t)); !e.isEmpty()) return e;
            return QString();
        });
        // 17: the graphical input, from Bvg.mdb when the job has one.
        if (const QString bvg = TrovaNelFolder(cartella, QStringLiteral("Bvg.mdb")); !bvg.isEmpty()) {
            AperturaLettore a = ApriLettoreDatabase(bvg, attesa);
            if (interrotta) return fallisce(17, messaggioInterrotta(bvg));
            if (!a.lettore) {
                // Said, not skipped in silence: the old job keeps its drawings.
                r.avvisi << QStringLiteral("Input grafico non convertito: ") +
                                QString(a.errore).replace(QDir::toNativeSeparators(bvg),
                                                          QDir::toNativeSeparators(origine + QLatin1Char('/') + QFileInfo(bvg).fileName()));
            } else {
                BV_PASSO(17, QStringLiteral(" (Tabelle Input Grafico)"), [&] { return CopyDatiIG(*a.lettore, lavoro, cartella, origine, r.avvisi, sfondiEsclusi); });
            }
        }
    }
    // Every table on the template's definition (keys, indexes, defaults, autonumbers).
    nomePasso = QStringLiteral("Tabelle sul modello del lavoro vuoto");
    BV_PASSO(17, QString(), [&] {
        // Dropping a table that others reference would delete their rows with it: the
        // references are not enforced while the tables are made again (outside the
        // transaction, where the setting takes effect).
        db::EseguiComando(lavoro, QStringLiteral("PRAGMA foreign_keys=OFF"), 0);
        QString e;
        {
            db::Transazione t(lavoro);
            e = CostruisciSulMaster(master, lavoro, r.avvisi);
            if (e.isEmpty()) e = t.Conferma();
            else t.Annulla();
        }
        db::EseguiComando(lavoro, QStringLiteral("PRAGMA foreign_keys=ON"), 0);
        return e;
    });
    // The stored queries: the old database's are not read, so every release gets the template's.
    BV_PASSO(17, QStringLiteral(" (Aggiorna query)"), [&] { return AggiornaQuery(master, lavoro); });

    // 18-19: the release stamp.
    master.Chiudi();
    nomePasso = QStringLiteral("Aggiornamento della versione");
    BV_PASSO(19, QString(), [&] {
        if (QString e = AggiungiCampo(lavoro, QStringLiteral("Calcoli"), QStringLiteral("SupEst_agg"), db::dbByte, 0, 1); !e.isEmpty()) return e;
        return db::EseguiComando(lavoro, QStringLiteral("UPDATE Calcoli SET Release=6,SupEst_agg=0"), 1);
    });

    // 20: the check and the compaction into the job database.
    BV_PASSO(20, QStringLiteral(" (Recupera e compatta)"), [&] {
        const QVariant verifica = db::LeggiValore(lavoro, QStringLiteral("PRAGMA integrity_check"));
        if (verifica.toString() != QLatin1String("ok")) return QStringLiteral("Database convertito danneggiato: ") + verifica.toString();
        const QString e = db::EseguiComando(lavoro, db::Istruzione(QStringLiteral("VACUUM INTO ?"), {mdb}), 0);
        lavoro.Chiudi();
        return e;
    });
#undef BV_PASSO

    // 21: everything but the job database goes (subfolders stay).
    stato(QStringLiteral(" (Cancella temporanei)"));
    r.passo = 21;
    for (const QFileInfo& f : QDir(cartella).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        if (f.fileName().toUpper() != QLatin1String("BV410.MDB") && !QFile::remove(f.absoluteFilePath()))
            return fallisce(21, QStringLiteral("Impossibile eliminare \"%1\"").arg(QDir::toNativeSeparators(f.absoluteFilePath())));

    stato(QStringLiteral(" - Terminata"));
    r.passo = 22;
    // The working copy appears, complete.
    if (!preparazione.Consegna())
        return fallisce(22, QStringLiteral("Impossibile creare il segnaposto della cartella \"%1\"").arg(QDir::toNativeSeparators(cartella)));
    r.riuscita = true;
    r.cartella = cartella;
    return r;
}

} // namespace bv::convert
