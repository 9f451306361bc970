/*
 * Reads, checks and writes the summer timetable types kept in Distr_Car_Int_Estivi, and reports
 * whether rows in the room tables still name a type. LeggiTipiOrario sets both numero and
 * numeroLetto to the stored PROGR. The caller may then edit numero. SalvaTipiOrario validates
 * through ControllaTipiOrario and deletes the numbers in eliminati. It moves each renumbered type,
 * and the rows in kTabelleOrario that name it, through a negative number. It then updates or
 * inserts every type, all inside one transaction. UsoTipoOrario counts the rows in those tables
 * that name a number.
 */
#include "calc/TipiOrario.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Db.h"

#include <QSet>

namespace bv::calc {

namespace {

// The tables that name a timetable type, and their two columns.
constexpr const char* kTabelleOrario[] = {"Locali_Default", "Locali_Est", "bvgLocali"};
// rinumera runs one UPDATE for each table and column pair, six in all. UsoTipoOrario reads indexes
// 0 and 1 directly, so the code expects exactly two columns here.
constexpr const char* kColonneOrario[] = {"TIPO_ORARIO_X_PERS", "TIPO_ORARIO_X_ELETTR"};

// Builds "ORA_01, ORA_02, …, ORA_24". Both the SELECT and the INSERT use it, so the column order
// always matches ore[0..23] and the order of the values bound after PROGR and DESCRIZIONE.
QString TestoOre() {
    QStringList c;
    for (int h = 1; h <= OreGiorno; ++h) c << ColonnaOra(h);
    return c.join(QStringLiteral(", "));
}

} // namespace

// Pads the number to two decimal digits with '0': 5 gives "ORA_05" and 12 gives "ORA_12".
QString ColonnaOra(int ora) { return QStringLiteral("ORA_%1").arg(ora, 2, 10, QLatin1Char('0')); }

std::vector<TipoOrario> LeggiTipiOrario(db::Database& lavoro, QString* errore) {
    db::EsitoLettura esito;
    // The result is indexed column first, then row: r[0] is PROGR, r[1] is DESCRIZIONE, r[2..25]
    // are the hours, and r[0].size() is the row count.
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT PROGR, DESCRIZIONE, ") + TestoOre() +
                       QStringLiteral(" FROM Distr_Car_Int_Estivi ORDER BY PROGR")),
        lavoro, 0, &esito);
    // On success the error string is cleared, so a string reused across calls never keeps an old
    // message.
    if (errore) *errore = esito.riuscita() ? QString() : esito.errore;
    std::vector<TipoOrario> tipi;
    // A failed read and an empty table both give no types; only errore tells them apart.
    if (r.isEmpty()) return tipi;
    for (qsizetype i = 0; i < r[0].size(); ++i) {
        TipoOrario t;
        // A missing PROGR reads as 0 in both fields. ControllaTipiOrario refuses 0, and a
        // numeroLetto of 0 makes SalvaTipiOrario insert the type as a new row.
        t.numero = t.numeroLetto = db::InteroNoto(r[0][i]).value_or(0);
        t.descrizione = db::TestoCampo(r[1][i]);
        // An empty hour stays an empty optional, so "not given" is kept apart from a fraction of
        // 0.
        for (int h = 0; h < OreGiorno; ++h) t.ore[static_cast<size_t>(h)] = db::NumeroNoto(r[2 + h][i]);
        tipi.push_back(t);
    }
    return tipi;
}

// Returns only the first problem found, in type order. The checks run in this order: the number's
// range, then a repeated number, then each hour's fraction, then at least one hour given. For
// example, numbers {3, 5, 3} stop at the third type with "Tipo orario 3: numero ripetuto.".
QString ControllaTipiOrario(const std::vector<TipoOrario>& tipi) {
    QSet<int> numeri;
    for (const TipoOrario& t : tipi) {
        const QString nome = QStringLiteral("Tipo orario ") + QString::number(t.numero);
        // Only numbers from 1 to 32767, the largest 16-bit signed value, pass. Keeping every saved
        // number positive leaves the negative numbers free for the temporary step in
        // SalvaTipiOrario.
        if (t.numero < 1 || t.numero > 32767) return QStringLiteral("Numero del tipo orario non valido: ") + QString::number(t.numero) + QLatin1Char('.');
        if (numeri.contains(t.numero)) return nome + QStringLiteral(": numero ripetuto.");
        numeri.insert(t.numero);
        bool qualcuna = false;
        for (int h = 0; h < OreGiorno; ++h) {
            const std::optional<double>& f = t.ore[static_cast<size_t>(h)];
            if (!f) continue;
            qualcuna = true;
            // The bounds 0 and 1 are accepted. A value of 1.2 in ore[6] is reported as "ora 7",
            // matching the 1-based ORA_07 column.
            if (*f < 0 || *f > 1)
                return nome + QStringLiteral(", ora ") + QString::number(h + 1) +
                       QStringLiteral(": la frazione del carico deve essere compresa fra 0 e 1.");
        }
        if (!qualcuna) return nome + QStringLiteral(": nessuna ora indicata.");
    }
    return {};
}

// tipi is taken by reference because numeroLetto is updated as each row is written. Every error
// returns before tr.Conferma, so nothing is confirmed after a failure.
QString SalvaTipiOrario(db::Database& lavoro, std::vector<TipoOrario>& tipi, const QList<int>& eliminati) {
    if (const QString e = ControllaTipiOrario(tipi); !e.isEmpty()) return e;
    db::Transazione tr(lavoro);
    if (!tr.Attiva()) return QStringLiteral("Impossibile salvare i tipi orario.\r\n") + tr.Errore();
    const QString msg = QStringLiteral("Errore scrittura tipi orario.\r\n");
    const auto esegui = [&](const db::Istruzione& sql) { return db::EseguiComando(lavoro, sql, 0); };
    // Deleting first frees those numbers for types renumbered onto them. Only the type's own row
    // is deleted; rows in the room tables that name it are left unchanged.
    for (const int n : eliminati)
        if (const QString e = esegui(db::Istruzione(QStringLiteral("DELETE FROM Distr_Car_Int_Estivi WHERE PROGR=?"), {n})); !e.isEmpty())
            return msg + e;
    // Numbers move in two steps (negative first), so that two types may swap theirs; the rows
    // naming a type follow its number.
    const auto rinumera = [&](int da, int a) {
        // The calls are chained: each later UPDATE runs only while e is still empty, so the first
        // error message is the one returned.
        QString e = esegui(db::Istruzione(QStringLiteral("UPDATE Distr_Car_Int_Estivi SET PROGR=? WHERE PROGR=?"), {a, da}));
        for (const char* tabella : kTabelleOrario)
            for (const char* colonna : kColonneOrario)
                if (e.isEmpty())
                    e = esegui(db::Istruzione(QStringLiteral("UPDATE %1 SET %2=? WHERE %2=?").arg(QLatin1String(tabella), QLatin1String(colonna)),
                                              {a, da}));
        return e;
    };
    // True only for a type read from the store whose number has since changed; new types, with
    // numeroLetto 0, never count as moved.
    const auto spostato = [](const TipoOrario& t) { return t.numeroLetto != 0 && t.numeroLetto != t.numero; };
    // First pass: every moved type goes to the negative of its old number. When types 1 and 2
    // swap, 1 becomes -1 and 2 becomes -2, and the second pass turns -1 into 2 and -2 into 1. At
    // no point do two rows share a positive PROGR, and the rooms that named 1 end up naming 2.
    for (const TipoOrario& t : tipi)
        if (spostato(t))
            if (const QString e = rinumera(t.numeroLetto, -t.numeroLetto); !e.isEmpty()) return msg + e;
    for (TipoOrario& t : tipi) {
        if (spostato(t))
            if (const QString e = rinumera(-t.numeroLetto, t.numero); !e.isEmpty()) return msg + e;
        // A moved type already sits under its new number, an unmoved one sits under numeroLetto,
        // and a new one has key 0 and is inserted.
        const int chiave = spostato(t) ? t.numero : t.numeroLetto;
        // The values go in the order PROGR, DESCRIZIONE, then the 24 hours. The UPDATE branch
        // appends the key last for its WHERE clause.
        QVariantList valori{t.numero, t.descrizione.trimmed()};
        for (const std::optional<double>& f : t.ore) valori << db::ValoreCampo(f);
        QString sql;
        if (chiave == 0) {
            QStringList segni;
            // 2 + 24 = 26 placeholders, one for each column named in the INSERT.
            for (int i = 0; i < 2 + OreGiorno; ++i) segni << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO Distr_Car_Int_Estivi (PROGR, DESCRIZIONE, ") + TestoOre() + QStringLiteral(") VALUES (") +
                  segni.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else {
            QStringList campi{QStringLiteral("PROGR=?"), QStringLiteral("DESCRIZIONE=?")};
            for (int h = 1; h <= OreGiorno; ++h) campi << ColonnaOra(h) + QStringLiteral("=?");
            sql = QStringLiteral("UPDATE Distr_Car_Int_Estivi SET ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" WHERE PROGR=?");
            valori << chiave;
        }
        // Passes 1 as the row count, the same as the single-row statements elsewhere in this code.
        if (const QString e = db::EseguiComando(lavoro, db::Istruzione(sql, valori), 1); !e.isEmpty()) return msg + e;
        // The next save then treats this row as stored under its current number, so it is neither
        // moved nor inserted again.
        t.numeroLetto = t.numero;
    }
    if (const QString e = tr.Conferma(); !e.isEmpty()) return QStringLiteral("Impossibile salvare i tipi orario.\r\n") + e;
    return {};
}

// Each table is counted once per row when either column names the number, so a room naming the
// type for both people and equipment counts once. For example, 2 rows in Locali_Est, 1 in
// bvgLocali and 1 in Locali_Default give 3 for the rooms and 1 for the defaults.
QString UsoTipoOrario(db::Database& lavoro, int numero) {
    int locali = 0, predefiniti = 0;
    for (const char* tabella : kTabelleOrario) {
        const double n = db::LeggiNumero(
            lavoro, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=? OR %3=?")
                                       .arg(QLatin1String(tabella), QLatin1String(kColonneOrario[0]), QLatin1String(kColonneOrario[1])),
                                   {numero, numero}));
        (QLatin1String(tabella) == QLatin1String("Locali_Default") ? predefiniti : locali) += static_cast<int>(n);
    }
    // An empty result means no row names the type.
    if (locali + predefiniti == 0) return {};
    return QStringLiteral("Attenzione!\r\nIl tipo orario ") + QString::number(numero) + QStringLiteral(" è indicato :\r\n") +
           QString::number(locali) + QStringLiteral(" volte nei locali\r\n") + QString::number(predefiniti) +
           QStringLiteral(" volte nei dati di default dei locali\r\n\r\nIl tipo orario non può essere eliminato.");
}

} // namespace bv::calc
