/*
 * Reads a table's CREATE TABLE text from sqlite_schema, strips its comments and splits the part
 * inside the outer parentheses into items, from which a column's name can be taken.
 * RicostruisciTabella uses that split to make the table again inside one transaction. It creates a
 * table under a temporary name from the given items and the old trailing options, copies the
 * shared and filled columns, drops the old table, renames the new one, then runs the saved index
 * and trigger texts. The steps are chained through one error text, so each runs only if all before
 * it succeeded.
 */
#include "platform/db/SchemaTabella.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Sqlite.h"
#include "platform/db/Transazione.h"

#include <QRegularExpression>

namespace bv::db {

namespace {

// Index of the parenthesis closing the one at `apertura`, skipping quoted text; -1 if none.
qsizetype chiusura(const QString& s, qsizetype apertura) {
    // Depth starts at 0 and the '(' at apertura raises it to 1, so the ')' that brings it back to
    // 0 is the match; in "(a, CHECK (a > 0))" the inner pair goes to 2 then back to 1, and only
    // the last ')' returns.
    int livello = 0;
    QChar virgolette;
    for (qsizetype i = apertura; i < s.size(); ++i) {
        const QChar c = s[i];
        // Inside quotes only the closing character counts; a doubled quote closes and reopens at
        // once, so 'it''s' stays quoted throughout.
        if (!virgolette.isNull()) {
            if (c == virgolette) virgolette = QChar();
            continue;
        }
        // A bracketed name is closed by ']' rather than by its opening character.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) virgolette = c;
        else if (c == QLatin1Char('[')) virgolette = QLatin1Char(']');
        else if (c == QLatin1Char('(')) ++livello;
        else if (c == QLatin1Char(')') && --livello == 0) return i;
    }
    return -1;
}

} // namespace

QString SenzaCommenti(const QString& sql) {
    QString r;
    QChar virgolette;
    // Quoted text is copied unchanged, so a "--" inside 'a--b' is kept.
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!virgolette.isNull()) {
            if (c == virgolette) virgolette = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            virgolette = c;
        } else if (c == QLatin1Char('[')) {
            virgolette = QLatin1Char(']');
        } else if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n')) ++i;
            // The comment and the newline that ends it (the loop's ++i steps past it) become one
            // blank, so "a -- x\nb" gives "a  b".
            r += QLatin1Char(' ');
            continue;
        } else if (c == QLatin1Char('/') && sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fine = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fine < 0 ? sql.size() : fine + 1;
            r += QLatin1Char(' ');
            continue;
        }
        r += c;
    }
    return r;
}

QStringList DividiVoci(const QString& elenco) {
    QStringList voci;
    QString corrente;
    int livello = 0;
    QChar virgolette;
    for (const QChar c : elenco) {
        if (!virgolette.isNull()) {
            if (c == virgolette) virgolette = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            virgolette = c;
        } else if (c == QLatin1Char('[')) {
            virgolette = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++livello;
        } else if (c == QLatin1Char(')')) {
            --livello;
        } else if (c == QLatin1Char(',') && livello == 0) {
            // Each top-level comma ends an item, empty or not; only an empty last item is dropped,
            // so "a,,b" gives three items and "a, b," gives two.
            voci << corrente.trimmed();
            corrente.clear();
            continue;
        }
        corrente += c;
    }
    if (!corrente.trimmed().isEmpty()) voci << corrente.trimmed();
    return voci;
}

bool VoceVincolo(const QString& voce) {
    // The keyword must begin the item (DividiVoci hands items over trimmed) and end at a word
    // boundary, so "CHECKED INT" is a column while "CHECK (x>0)" is a constraint; a quoted name
    // starts with a quote and never matches.
    static const QRegularExpression vincolo(QStringLiteral("^(CONSTRAINT|PRIMARY\\s+KEY|UNIQUE|CHECK|FOREIGN\\s+KEY)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return vincolo.match(voce).hasMatch();
}

QString NomeColonnaVoce(const QString& voce) {
    if (VoceVincolo(voce) || voce.isEmpty()) return {};
    const QChar primo = voce.front();
    const QString chiude = primo == QLatin1Char('"') ? QStringLiteral("\"")
                         : primo == QLatin1Char('`') ? QStringLiteral("`")
                         : primo == QLatin1Char('[') ? QStringLiteral("]")
                         : primo == QLatin1Char('\'') ? QStringLiteral("'")
                                                      : QString();
    if (chiude.isEmpty()) {
        // An unquoted name runs up to the first blank: "eta INTEGER" gives "eta".
        qsizetype fine = 0;
        while (fine < voce.size() && !voce[fine].isSpace()) ++fine;
        return voce.left(fine);
    }
    QString nome;
    for (qsizetype i = 1; i < voce.size(); ++i) {
        if (voce.mid(i, 1) == chiude) {
            // A doubled closing quote stands for one quote inside the name ("a""b" gives a"b); a
            // ']' is never doubled, so the first one ends a bracketed name.
            if (chiude != QLatin1String("]") && i + 1 < voce.size() && voce.mid(i + 1, 1) == chiude) {
                nome += voce[i];
                ++i;
                continue;
            }
            // The type and clauses after the closing quote are not part of the name; with no
            // closing quote the rest of the item is taken.
            break;
        }
        nome += voce[i];
    }
    return nome;
}

std::optional<DefinizioneTabella> LeggiDefinizione(Database& db, const QString& tabella) {
    const auto info = db.Tabella(tabella);
    // Views have no CREATE TABLE to take apart, so they yield nothing, as an unknown table does.
    if (!info || info->vista) return std::nullopt;
    // Comments in the definition (the job's master has some) would be taken for items.
    const QString sql = SenzaCommenti(
        LeggiValore(db, Istruzione(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type='table' AND name=?"), {info->nome}))
            .toString());
    // The first '(' of the text opens the item list; everything after its match, trimmed, is kept
    // as the options.
    const qsizetype apertura = sql.indexOf(QLatin1Char('('));
    if (apertura < 0) return std::nullopt;
    const qsizetype fine = chiusura(sql, apertura);
    if (fine < 0) return std::nullopt;
    DefinizioneTabella d;
    d.nome = info->nome;
    d.voci = DividiVoci(sql.mid(apertura + 1, fine - apertura - 1));
    d.opzioni = sql.mid(fine + 1).trimmed();
    return d;
}

QString RicostruisciTabella(Database& db, const QString& tabella, const QStringList& voci,
                            const QList<QPair<QString, QString>>& riempimento) {
    // The old definition also supplies the trailing options (such as WITHOUT ROWID) that the new
    // table keeps.
    const auto vecchia = LeggiDefinizione(db, tabella);
    if (!vecchia) return QStringLiteral("Tabella sconosciuta: %1").arg(tabella);
    const auto info = db.Tabella(tabella);
    // Indexes and triggers of the table, made again afterwards (automatic indexes have no text).
    const QList<QVariantList> oggetti = LeggiRighe(
        Istruzione(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type IN ('index','trigger') AND tbl_name=? AND sql IS NOT NULL"),
                   {vecchia->nome}),
        db);

    // Everything from here runs in one transaction, so a failed step is undone by Annulla and the
    // old table stays as it was.
    Transazione t(db);
    if (!t.Attiva()) return t.Errore();
    const Database& c = db;
    // The old table is dropped before the new one takes its name: views naming it must not
    // be checked in between.
    const bool legacy = LeggiNumero(db, QStringLiteral("PRAGMA legacy_alter_table")) != 0;
    interno::EseguiSemplice(c, QStringLiteral("PRAGMA legacy_alter_table=ON"));
    // The setting is turned back off only when it was off before; this runs on success and on
    // failure, before the transaction ends.
    auto ripristina = [&] {
        if (!legacy) interno::EseguiSemplice(c, QStringLiteral("PRAGMA legacy_alter_table=OFF"));
    };
    // The new table is first made as <name>_ricostruita and only takes the old name after the old
    // table is dropped.
    const QString temporanea = vecchia->nome + QStringLiteral("_ricostruita");
    QString errore = interno::EseguiSemplice(
        c, QStringLiteral("CREATE TABLE %1 (%2)%3")
               .arg(interno::QuotaNome(temporanea), voci.join(QStringLiteral(", ")),
                    vecchia->opzioni.isEmpty() ? QString() : QLatin1Char(' ') + vecchia->opzioni));
    if (errore.isEmpty()) {
        QStringList nuove, sorgenti;
        for (const QString& v : voci) {
            // Only columns the old table also has are copied, matched by name through info->campo;
            // the source keeps the old table's spelling, the target the new one's.
            const QString nome = NomeColonnaVoce(v);
            if (nome.isEmpty()) continue;
            if (info->campo(nome)) {
                nuove << interno::QuotaNome(nome);
                sorgenti << interno::QuotaNome(info->campo(nome)->nome);
            }
        }
        // Each pair names a new column and an SQL expression over the old row; with {"eta", "0"}
        // the copy becomes INSERT INTO "T_ricostruita" ("id","eta") SELECT "id",0 FROM "T" ORDER
        // BY rowid.
        for (const auto& [colonna, espressione] : riempimento) {
            nuove << interno::QuotaNome(colonna);
            sorgenti << espressione;
        }
        errore = interno::EseguiSemplice(c, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                                                .arg(interno::QuotaNome(temporanea), nuove.join(QLatin1Char(',')),
                                                     sorgenti.join(QLatin1Char(',')), interno::QuotaNome(vecchia->nome)));
    }
    if (errore.isEmpty()) errore = interno::EseguiSemplice(c, QStringLiteral("DROP TABLE %1").arg(interno::QuotaNome(vecchia->nome)));
    if (errore.isEmpty())
        errore = interno::EseguiSemplice(
            c, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(interno::QuotaNome(temporanea), interno::QuotaNome(vecchia->nome)));
    // The texts held in oggetti.first() are run in turn, and the first failure stops them with its
    // text in errore.
    if (errore.isEmpty() && !oggetti.isEmpty())
        for (const QVariant& sql : oggetti.first()) {
            errore = interno::EseguiSemplice(c, sql.toString());
            if (!errore.isEmpty()) break;
        }
    ripristina();
    // On any failure the transaction is rolled back, and the error is recorded on the database and
    // returned.
    if (!errore.isEmpty()) {
        t.Annulla();
        db.ImpostaErrore(errore);
        return errore;
    }
    // On success the commit's own result is returned.
    return t.Conferma();
}

} // namespace bv::db
