// Row sets read once while a RigheInMemoria guard lives: every reading routine answers what it
// would read from the file (values, types, empty results, failures, a forward-only
// recordset's rules), the file is asked once per query and values, and a change made through
// the connection is seen at once.

#include "platform/core/ErroreRun.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/RigheInMemoria.h"
#include "platform/db/Transazione.h"
#include "platform/db/support/DbProva.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>

using namespace bv::db;

namespace {
const char* const SchemaZone = R"(
CREATE TABLE Zone (ID_ZONA INTEGER PRIMARY KEY, NR_ZONA SMALLINT, Nome TEXT(20), Attiva BOOLEAN, Area DOUBLE);
INSERT INTO Zone VALUES (1, 1, 'Piano terra', -1, 120.5);
INSERT INTO Zone VALUES (2, 2, NULL, 0, 80);
INSERT INTO Zone VALUES (3, 3, 'Sottotetto', -1, NULL);
)";

// Counts the queries of the table Zone the connection runs on the file.
class Conta {
public:
    explicit Conta(Database& db) : m_db(db.Connessione()) { sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &Conta::traccia, &n); }
    ~Conta() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    int n = 0;

private:
    static int traccia(unsigned, void* c, void* p, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
        if (sql && QByteArray(sql).contains("Zone")) ++*static_cast<int*>(c);
        return 0;
    }
    sqlite3* m_db;
};

// What the routines read, as text, for comparing a run with and without the guard.
QString Letto(Database& db) {
    QStringList out;
    EsitoLettura e;
    const QVariant v = LeggiValore(db, Istruzione("SELECT Nome, Area FROM Zone WHERE ID_ZONA=?", {2}), &e, 1);
    out << QStringLiteral("valore %1 %2 %3").arg(v.toString()).arg(v.typeId()).arg(e.stato);
    LeggiValore(db, Istruzione("SELECT Nome FROM Zone WHERE ID_ZONA=?", {9}), &e);
    out << QStringLiteral("nessuna %1").arg(e.stato);
    LeggiValore(db, Istruzione("SELECT Nome FROM Zone WHERE ID_ZONA=?", {1}), &e, 3);
    out << QStringLiteral("colonna %1 %2").arg(e.stato).arg(e.errore);
    out << QStringLiteral("numero %1").arg(LeggiNumero(db, Istruzione("SELECT Area FROM Zone WHERE ID_ZONA=?", {1})));
    for (int massimo : {0, 2}) {
        const QList<QVariantList> r = LeggiRighe(Istruzione("SELECT Nome, Attiva FROM Zone ORDER BY NR_ZONA"), db, massimo, &e);
        QStringList celle;
        for (const QVariantList& campo : r)
            for (const QVariant& c : campo) celle << (c.isNull() ? QStringLiteral("Null") : c.toString() + "/" + QString::number(c.typeId()));
        out << QStringLiteral("righe %1: %2 (%3)").arg(massimo).arg(celle.join(',')).arg(e.stato);
    }
    LeggiRighe(Istruzione("SELECT Nessuna FROM Zone"), db, 0, &e);
    out << QStringLiteral("fallita %1 %2").arg(e.stato).arg(!e.errore.isEmpty());
    for (int tipo : {dbOpenForwardOnly, dbOpenSnapshot}) {
        Recordset rs;
        const int esito = ApriRecordset(rs, Istruzione("SELECT ID_ZONA, Nome FROM Zone WHERE ID_ZONA>=? ORDER BY ID_ZONA", {2}), db, tipo);
        QStringList righe;
        righe << QString::number(esito) << QString::number(rs.Stato()) << rs.Campo(1).nome << QString::number(rs.Campo(1).tipo);
        while (!rs.Eof()) {
            righe << rs.Valore("ID_ZONA").toString() + ":" + rs["Nome"].toString() + ":" + QString::number(rs.RecordCount());
            rs.MoveNext();
        }
        out << QStringLiteral("recordset %1: %2").arg(tipo).arg(righe.join(','));
        // A forward-only recordset cannot go back once past its first row.
        Recordset avanti;
        ApriRecordset(avanti, Istruzione("SELECT ID_ZONA FROM Zone ORDER BY ID_ZONA"), db, tipo);
        avanti.MoveNext();
        try {
            avanti.MoveFirst();
            out << QStringLiteral("indietro %1").arg(avanti.Valore(0).toInt());
        } catch (const bv::ErroreRun&) {
            out << QStringLiteral("indietro rifiutato");
        }
    }
    Recordset vuoto;
    out << QStringLiteral("vuoto %1 %2").arg(ApriRecordset(vuoto, Istruzione("SELECT * FROM Zone WHERE 0"), db)).arg(vuoto.Stato());
    Recordset tabella;
    ApriRecordset(tabella, Istruzione("Zone"), db, dbOpenTable);
    out << QStringLiteral("tabella %1 %2").arg(tabella.ContaCampi()).arg(tabella.Valore("Nome").toString());
    return out.join('\n');
}

} // namespace

TEST(RigheInMemoria, EveryRoutineReadsWhatTheFileHoldsOncePerQueryAndValues) {
    Database db = prova::Memoria(QString::fromUtf8(SchemaZone));
    const QString senza = Letto(db);
    int primaVolta = 0, secondaVolta = 0;
    {
        RigheInMemoria righe(db);
        {
            Conta c(db);
            EXPECT_EQ(Letto(db), senza);
            primaVolta = c.n;
        }
        {
            Conta c(db);
            EXPECT_EQ(Letto(db), senza);
            secondaVolta = c.n;
        }
    }
    // The first pass asks the file for each query and values once (the two recordsets over the
    // same query, the forward-only and the snapshot, share the rows); the second not at all.
    int senzaGuardia = 0;
    {
        Conta c(db);
        Letto(db);
        senzaGuardia = c.n;
    }
    // Twelve queries run without it, nine distinct: the rows of two page sizes, and two
    // recordsets, forward-only and snapshot, over each of two queries.
    EXPECT_EQ(senzaGuardia, 12);
    EXPECT_EQ(primaVolta, 9);
    EXPECT_EQ(secondaVolta, 0);
    // After the guard the file is asked again.
    Conta c(db);
    LeggiValore(db, Istruzione("SELECT Nome FROM Zone WHERE ID_ZONA=?", {1}));
    EXPECT_EQ(c.n, 1);
}

TEST(RigheInMemoria, AChangeThroughTheConnectionIsSeenAtOnce) {
    Database db = prova::Memoria(QString::fromUtf8(SchemaZone));
    RigheInMemoria righe(db);
    const Istruzione nome("SELECT Nome FROM Zone WHERE ID_ZONA=?", {1});
    EXPECT_EQ(LeggiValore(db, nome).toString(), "Piano terra");
    // A change of rows, a script, a statement run through a read routine, a transaction undone.
    EXPECT_EQ(EseguiComando(db, Istruzione("UPDATE Zone SET Nome=? WHERE ID_ZONA=?", {"Terra", 1}), 1), "");
    EXPECT_EQ(LeggiValore(db, nome).toString(), "Terra");
    EXPECT_EQ(EseguiScript(db, "UPDATE Zone SET Nome='Rialzato' WHERE ID_ZONA=1"), "");
    EXPECT_EQ(LeggiValore(db, nome).toString(), "Rialzato");
    EXPECT_EQ(LeggiValore(db, Istruzione("UPDATE Zone SET Nome='Primo' WHERE ID_ZONA=1 RETURNING Nome")).toString(), "Primo");
    EXPECT_EQ(LeggiValore(db, nome).toString(), "Primo");
    {
        Transazione t(db);
        EXPECT_EQ(EseguiComando(db, Istruzione("UPDATE Zone SET Nome=? WHERE ID_ZONA=?", {"Annullato", 1}), 1), "");
        EXPECT_EQ(LeggiValore(db, nome).toString(), "Annullato");
    }
    EXPECT_EQ(LeggiValore(db, nome).toString(), "Primo");

    // A statement of the same text over a table made again with another type for the column
    // reads the column as it now is.
    EXPECT_EQ(LeggiValore(db, Istruzione("SELECT Nome FROM Zone WHERE ID_ZONA=?", {3})).typeId(), QMetaType::QString);
    EXPECT_EQ(EseguiScript(db, "ALTER TABLE Zone RENAME TO Vecchia; "
                               "CREATE TABLE Zone (ID_ZONA INTEGER PRIMARY KEY, Nome BOOLEAN); "
                               "INSERT INTO Zone VALUES (2, -1)"),
              "");
    const QVariant vero = LeggiValore(db, Istruzione("SELECT Nome FROM Zone WHERE ID_ZONA=?", {2}));
    EXPECT_EQ(vero.typeId(), QMetaType::Bool);
    EXPECT_TRUE(vero.toBool());
}

// What a caller keeps beside the rows lives as long as they do: not without a guard, not past
// a change through the connection, not past the guard.
TEST(RigheInMemoria, WhatIsKeptBesideTheRowsIsForgottenWithThem) {
    Database db = prova::Memoria(QString::fromUtf8(SchemaZone));
    const QByteArray nome("aree");
    const auto tenuto = std::make_shared<const double>(200.5);
    Conserva<double>(db, nome, tenuto);
    EXPECT_EQ(Conservato<double>(db, nome), nullptr);
    {
        RigheInMemoria righe(db);
        Conserva<double>(db, nome, tenuto);
        EXPECT_EQ(Conservato<double>(db, nome), tenuto);
        EXPECT_EQ(Conservato<double>(db, "altro"), nullptr);
        EXPECT_EQ(LeggiValore(db, Istruzione("SELECT Area FROM Zone WHERE ID_ZONA=?", {1})).toDouble(), 120.5);
        EXPECT_EQ(Conservato<double>(db, nome), tenuto);
        EXPECT_EQ(EseguiComando(db, Istruzione("UPDATE Zone SET Area=? WHERE ID_ZONA=?", {90, 2}), 1), "");
        EXPECT_EQ(Conservato<double>(db, nome), nullptr);
        Conserva<double>(db, nome, tenuto);
    }
    RigheInMemoria righe(db);
    EXPECT_EQ(Conservato<double>(db, nome), nullptr);
}
