#include "convert/CampiLavoro.h"

#include "platform/db/Db.h"

#include <QRegularExpression>

#include <algorithm>

namespace bv::convert {

namespace {

QString quota(const QString& nome) {
    QString q = nome;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString letterale(const QVariant& v, bool testo) {
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    const QString t = db::TestoValore(v);
    if (!testo) {
        bool ok = false;
        t.toDouble(&ok);
        if (ok) return t;
    }
    QString q = t;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QStringList sqlOggetti(db::Database& lavoro, const QString& tabella, const char* tipo) {
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type=? AND tbl_name=? AND sql IS NOT NULL ORDER BY rowid"),
                       {QString::fromLatin1(tipo), tabella}),
        lavoro);
    QStringList sql;
    if (!r.isEmpty())
        for (const QVariant& v : r.first()) sql << v.toString();
    return sql;
}

} // namespace

QString EspressioneIntera(const QString& espressione, int tipo) {
    qint64 minimo = 0, massimo = 0;
    switch (tipo) {
    case db::dbByte: minimo = 0, massimo = 255; break;
    case db::dbInteger: minimo = -32768, massimo = 32767; break;
    case db::dbLong: minimo = -2147483648LL, massimo = 2147483647LL; break;
    default: return espressione;
    }
    const QString x = QStringLiteral("(") + espressione + QStringLiteral(")");
    // The whole part toward zero; a fraction of exactly one half goes to the even neighbour,
    // any other to the nearest. The range is that of the whole number.
    const QString t = QStringLiteral("CAST(%1 AS INTEGER)").arg(x);
    const QString arrotondato = QStringLiteral("CASE WHEN typeof(%1)='integer' THEN %1 WHEN %1-%2=0.5 THEN %2+(%2 % 2<>0) "
                                               "WHEN %1-%2=-0.5 THEN %2-(%2 % 2<>0) ELSE CAST(ROUND(%1) AS INTEGER) END")
                                    .arg(x, t);
    return QStringLiteral("(CASE WHEN typeof(%1) NOT IN ('integer','real') THEN %1 "
                          "ELSE (SELECT CASE WHEN r BETWEEN %3 AND %4 THEN r END FROM (SELECT %2 AS r)) END)")
        .arg(x, arrotondato)
        .arg(minimo)
        .arg(massimo);
}

QString DichiarazioneCampo(int tipo, int dimensione, const QVariant& predefinito) {
    const bool testo = tipo == db::dbText || tipo == db::dbMemo;
    QString d = db::DichiaraTipo(tipo, dimensione);
    if (predefinito.isValid() && !predefinito.isNull()) d += QStringLiteral(" DEFAULT ") + letterale(predefinito, testo || tipo == db::dbDate);
    if (testo) d += QStringLiteral(" COLLATE NOCASE");
    return d;
}

QString AggiungiCampo(db::Database& lavoro, const QString& tabella, const QString& campo, int tipo, int dimensione,
                      const QVariant& predefinito) {
    // The table and its columns straight from the schema: every column added changes the
    // schema, and the connection's catalogue would be read whole again for each one.
    QString nome = tabella.trimmed();
    if (nome.size() >= 2 && nome.startsWith(QLatin1Char('[')) && nome.endsWith(QLatin1Char(']'))) nome = nome.mid(1, nome.size() - 2);
    const QList<QVariantList> t = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT name FROM sqlite_schema WHERE type='table' AND name=? COLLATE NOCASE "
                                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                       {nome}),
        lavoro, 1);
    if (t.isEmpty() || t[0].isEmpty())
        return QStringLiteral("Tabella %1 mancante: impossibile aggiungere il campo %2").arg(tabella, campo);
    nome = t[0][0].toString();
    const QList<QVariantList> colonne =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT name FROM pragma_table_xinfo(?)"), {nome}), lavoro);
    for (const QVariant& c : colonne.value(0)) {
        const QString n = c.toString();
        if (n.size() == campo.size() && n.compare(campo, Qt::CaseInsensitive) == 0) return {};
    }
    return db::EseguiComando(
        lavoro, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quota(nome), quota(campo), DichiarazioneCampo(tipo, dimensione, predefinito)),
        0);
}

QString AggiungiCampi(db::Database& lavoro, const QString& tabella, const QStringList& campi, int tipo, int dimensione,
                      const QVariant& predefinito) {
    for (const QString& c : campi)
        if (QString e = AggiungiCampo(lavoro, tabella, c, tipo, dimensione, predefinito); !e.isEmpty()) return e;
    return {};
}

QString TogliCampo(db::Database& lavoro, const QString& tabella, const QString& campo) {
    const auto t = lavoro.Tabella(tabella);
    if (!t || t->vista) return {};
    const auto c = t->campo(campo);
    if (!c) return {};
    // SQLite keeps no column that an index names: the indexes made over the column go with it
    // (its values go, so they would index nothing).
    const QList<QVariantList> indici = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT DISTINCT m.name FROM sqlite_schema AS m, pragma_index_info(m.name) AS i "
                                      "WHERE m.type='index' AND m.tbl_name=? COLLATE NOCASE AND m.sql IS NOT NULL "
                                      "AND i.name=? COLLATE NOCASE"),
                       {t->nome, c->nome}),
        lavoro);
    for (const QVariant& indice : indici.value(0)) {
        const QString e = db::EseguiComando(lavoro, QStringLiteral("DROP INDEX %1").arg(quota(indice.toString())), 0);
        if (!e.isEmpty()) return e;
    }
    return db::EseguiComando(lavoro, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quota(t->nome), quota(c->nome)), 0);
}

QString TogliTabella(db::Database& lavoro, const QString& tabella) {
    const auto t = lavoro.Tabella(tabella);
    if (!t) return {};
    return db::EseguiComando(lavoro, QStringLiteral("DROP %1 %2").arg(t->vista ? QStringLiteral("VIEW") : QStringLiteral("TABLE"), quota(t->nome)), 0);
}

QString Esegui(db::Database& lavoro, const db::Istruzione& sql) { return db::EseguiComando(lavoro, sql, 0); }

QString RicostruisciVerificata(db::Database& lavoro, const QString& tabella, const QStringList& voci,
                               const QList<QPair<QString, QString>>& copie, const QStringList& indici) {
    const auto definizione = db::LeggiDefinizione(lavoro, tabella);
    if (!definizione) return QStringLiteral("Tabella %1 mancante").arg(tabella);
    const QString nome = definizione->nome;
    // Dropping a table that others reference would delete their rows with it.
    const QVariant riferita = db::LeggiValore(
        lavoro, db::Istruzione(QStringLiteral("SELECT m.name FROM sqlite_schema AS m, pragma_foreign_key_list(m.name) AS f "
                                              "WHERE m.type='table' AND f.\"table\"=? COLLATE NOCASE"),
                               {nome}));
    if (riferita.isValid() && !riferita.isNull())
        return QStringLiteral("La tabella %1 è riferita dalla tabella %2: non può essere ricostruita").arg(nome, riferita.toString());
    const QStringList inneschi = sqlOggetti(lavoro, nome, "trigger");
    const double sequenza =
        db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"), {nome}));

    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    // The old table goes before the new one takes its name: the views naming it must not be
    // checked in between.
    const bool legacy = db::LeggiNumero(lavoro, QStringLiteral("PRAGMA legacy_alter_table")) != 0;
    db::EseguiComando(lavoro, QStringLiteral("PRAGMA legacy_alter_table=ON"), 0);
    const QString nuova = nome + QStringLiteral("_nuova");
    const QString qn = quota(nome), qv = quota(nuova);
    auto lavora = [&]() -> QString {
        QString e = Esegui(lavoro, QStringLiteral("CREATE TABLE %1 (%2)%3")
                                       .arg(qv, voci.join(QStringLiteral(", ")),
                                            definizione->opzioni.isEmpty() ? QString() : QLatin1Char(' ') + definizione->opzioni));
        if (!e.isEmpty()) return e;
        const auto info = lavoro.Tabella(nuova);
        if (!info) return QStringLiteral("Tabella %1 non creata").arg(nuova);
        // The rows keep their row numbers, unless the new table numbers them by its own key.
        bool chiaveNumerica = definizione->opzioni.contains(QLatin1String("WITHOUT"), Qt::CaseInsensitive);
        for (const db::CampoInfo& c : info->campi)
            if (c.autonumerazione || (c.chiavePrimaria && c.tipoDichiarato.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0))
                chiaveNumerica = true;
        QStringList colonne, espressioni, confronti;
        for (const auto& [colonna, espressione] : copie) {
            colonne << quota(colonna);
            espressioni << espressione;
            const QString n = QStringLiteral("n.") + quota(colonna);
            const QString o = QStringLiteral("(") + espressione + QStringLiteral(")");
            confronti << QStringLiteral("(%1 IS %2 COLLATE BINARY AND (typeof(%1)='text')=(typeof(%2)='text'))").arg(n, o);
        }
        if (!chiaveNumerica) {
            colonne.prepend(QStringLiteral("rowid"));
            espressioni.prepend(QStringLiteral("o.rowid"));
        }
        if (!colonne.isEmpty()) {
            e = Esegui(lavoro, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 AS o")
                                   .arg(qv, colonne.join(QLatin1Char(',')), espressioni.join(QLatin1Char(',')), qn));
            if (!e.isEmpty()) return e;
        }
        // The check: as many rows, and every copied value the same.
        const double righeVecchie = db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM ") + qn);
        const double righeNuove = db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM ") + qv);
        if (righeVecchie != righeNuove)
            return QStringLiteral("Ricostruzione di %1: %2 righe invece di %3").arg(nome).arg(righeNuove).arg(righeVecchie);
        if (!confronti.isEmpty()) {
            db::EsitoLettura esito;
            double diverse = 0;
            if (!chiaveNumerica) {
                diverse = db::LeggiNumero(lavoro,
                                          QStringLiteral("SELECT COUNT(*) FROM %1 AS o LEFT JOIN %2 AS n ON n.rowid=o.rowid "
                                                         "WHERE n.rowid IS NULL OR NOT (%3)")
                                              .arg(qn, qv, confronti.join(QStringLiteral(" AND "))),
                                          &esito);
            } else {
                QStringList vecchie, nuove;
                for (const auto& [colonna, espressione] : copie) {
                    vecchie << espressione;
                    nuove << quota(colonna);
                }
                diverse = db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM %2 AS o EXCEPT SELECT %3 FROM %4)")
                                                      .arg(vecchie.join(QLatin1Char(',')), qn, nuove.join(QLatin1Char(',')), qv),
                                          &esito);
            }
            if (esito.stato == db::LetturaFallita) return esito.errore;
            if (diverse != 0) return QStringLiteral("Ricostruzione di %1: %2 righe con valori diversi").arg(nome).arg(diverse);
        }
        e = Esegui(lavoro, QStringLiteral("DROP TABLE ") + qn);
        if (e.isEmpty()) e = Esegui(lavoro, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(qv, qn));
        for (const QString& sql : indici + inneschi)
            if (e.isEmpty()) e = Esegui(lavoro, sql);
        if (e.isEmpty() && sequenza > 0)
            e = Esegui(lavoro, db::Istruzione(QStringLiteral("UPDATE sqlite_sequence SET seq=MAX(seq,?) WHERE name=?"),
                                              {static_cast<qint64>(sequenza), nome}));
        return e;
    };
    const QString errore = lavora();
    if (!legacy) db::EseguiComando(lavoro, QStringLiteral("PRAGMA legacy_alter_table=OFF"), 0);
    if (!errore.isEmpty()) {
        t.Annulla();
        return errore;
    }
    return t.Conferma();
}

QString CambiaTipoCampo(db::Database& lavoro, const QString& tabella, const QString& campo, int tipo, int dimensione,
                        const QVariant& predefinito) {
    const auto definizione = db::LeggiDefinizione(lavoro, tabella);
    const auto info = lavoro.Tabella(tabella);
    if (!definizione || !info) return QStringLiteral("Tabella %1 mancante").arg(tabella);
    const auto c = info->campo(campo);
    if (!c) return QStringLiteral("Campo %1.%2 mancante").arg(info->nome, campo);
    QStringList voci;
    QList<QPair<QString, QString>> copie;
    for (const QString& voce : definizione->voci) {
        const QString v = voce.simplified();
        if (v.isEmpty()) continue;
        const QString colonna = db::NomeColonnaVoce(v);
        if (colonna.isEmpty()) {
            voci << v;
            continue;
        }
        const bool cambiata = colonna.compare(c->nome, Qt::CaseInsensitive) == 0;
        copie.append({colonna, cambiata ? EspressioneIntera(QStringLiteral("o.") + quota(colonna), tipo)
                                        : QStringLiteral("o.") + quota(colonna)});
        voci << (cambiata
                     ? quota(c->nome) + QLatin1Char(' ') + DichiarazioneCampo(tipo, dimensione, predefinito)
                     : v);
    }
    return RicostruisciVerificata(lavoro, info->nome, voci, copie, sqlOggetti(lavoro, info->nome, "index"));
}

QString TogliPredefiniti(db::Database& lavoro, const QString& tabella, const QStringList& campi) {
    const auto definizione = db::LeggiDefinizione(lavoro, tabella);
    const auto info = lavoro.Tabella(tabella);
    if (!definizione || !info) return QStringLiteral("Tabella %1 mancante").arg(tabella);
    for (const QString& campo : campi)
        if (!info->campo(campo)) return QStringLiteral("Campo %1.%2 mancante").arg(info->nome, campo);
    // A default as this program declares it: a number, a quoted text or a parenthesised
    // expression, after the word DEFAULT.
    static const QRegularExpression predefinito(
        QStringLiteral(R"(\s+DEFAULT\s+(?:'(?:[^']|'')*'|\([^)]*\)|[-+]?[^\s,]+))"), QRegularExpression::CaseInsensitiveOption);
    QStringList voci;
    QList<QPair<QString, QString>> copie;
    for (const QString& voce : definizione->voci) {
        const QString v = voce.simplified();
        if (v.isEmpty()) continue;
        const QString colonna = db::NomeColonnaVoce(v);
        if (colonna.isEmpty()) {
            voci << v;
            continue;
        }
        copie.append({colonna, QStringLiteral("o.") + quota(colonna)});
        const bool tolto = std::any_of(campi.begin(), campi.end(),
                                       [&](const QString& c) { return c.compare(colonna, Qt::CaseInsensitive) == 0; });
        voci << (tolto ? QString(v).remove(predefinito) : v);
    }
    return RicostruisciVerificata(lavoro, info->nome, voci, copie, sqlOggetti(lavoro, info->nome, "index"));
}

QString NulloFinoAlDato(db::Database& lavoro, const QString& tabella, const QString& campo, const QString& maiDato) {
    if (QString e = Esegui(lavoro, db::Istruzione(QStringLiteral("UPDATE %1 SET %2=NULL WHERE %2 IS NOT NULL AND (%3)")
                                                      .arg(tabella, campo, maiDato)));
        !e.isEmpty())
        return e;
    return TogliPredefiniti(lavoro, tabella, {campo});
}

} // namespace bv::convert
