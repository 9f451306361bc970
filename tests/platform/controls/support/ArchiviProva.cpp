/*
 * Supplies fixtures for the navigation-control tests: a reader for the configuration schema SQL
 * file, a helper that opens an in-memory database and runs one script on it, and two SQL scripts.
 * RigheConfigurazione only inserts rows into Node, Tree, Grid, GridCols and NodeFilter, so it must
 * run after the schema has created those tables. LavoroProva creates its own tables.
 */
#include "platform/controls/support/ArchiviProva.h"

#include <QFile>

namespace bv::ctrl::prova {

QString SchemaConfigurazione()
{
    // BV_SOURCE_DIR is pasted onto the literal at compile time, so the file is read from the
    // source tree rather than the build directory.
    QFile f(QStringLiteral(BV_SOURCE_DIR "/data/archivi/BvCfg410/01_navigazione.sql"));
    // A missing or unreadable file yields an empty script, and a test then fails later on the
    // inserts rather than here.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString CreaMemoria(db::Database& db, const QString& script)
{
    // Any result other than DatabaseAperto returns the open error text. An empty return therefore
    // means the open and the script both succeeded.
    if (db::CreaDatabase(db, QStringLiteral(":memory:")) != db::DatabaseAperto)
        return db.Errore();
    return db::EseguiScript(db, script);
}

// GridCols rows are inserted by position, so their values must follow the schema's column order.
// The value ''''' AS VTI' is the expression '' AS VTI once the doubled quotes are undone. "Order"
// is quoted because ORDER is an SQL keyword.
const char* const RigheConfigurazione = R"SQL(
INSERT INTO Node (Node, ObjType, ObjName, Caption, GridType, ObjIcon, Type, UserLevel) VALUES
  ('-Root', '', NULL, 'Radice', NULL, 'Job', 0, NULL),
  ('A-Menu', '', NULL, 'Menu', NULL, 'Cartella', 0, NULL),
  ('B-Riservato', '', NULL, 'Riservato', NULL, NULL, 0, char(1)),
  ('C-Alto', '', NULL, 'Alto', NULL, NULL, 0, char(200)),
  ('D-Vuoto', '', NULL, 'Vuoto', NULL, NULL, 0, ''),
  ('E-Oltre', '', NULL, 'Oltre', NULL, NULL, 0, char(300)),
  ('Z-Zone', 'Tree', 'Zone', 'Zone', 'D', 'Zona', 0, NULL),
  ('Z.1-Zona', '', NULL, 'Zona', NULL, 'Zona', 1, NULL),
  ('Z.1.1-Locali', 'Grid', 'Locali', 'Locali', 'D', 'Locale', 0, NULL);
INSERT INTO Tree (Parent, Node) VALUES
  ('-Root', 'A-Menu'), ('-Root', 'B-Riservato'), ('-Root', 'C-Alto'), ('-Root', 'D-Vuoto'),
  ('-Root', 'E-Oltre'), ('-Root', 'Z-Zone'),
  ('Z-Zone', 'Z.1-Zona'), ('Z.1-Zona', 'Z.1.1-Locali');
INSERT INTO Grid (Grid, Source, "Order", Node, Connect, GridKeys) VALUES
  ('Zone', 'Zone', 'Nome', 'Z-Zone', NULL, 1),
  ('Locali', 'Locali', 'ID', 'Z.1.1-Locali', NULL, 1);
INSERT INTO GridCols VALUES
  ('Zone', 10, 'Zone', 'Zona', NULL, 20, 1, 'Zona', 'T', NULL, NULL, NULL, NULL),
  ('Zone', 20, 'Zone', 'Nome', NULL, 30, 1, 'Nome', 'T', NULL, NULL, NULL, NULL),
  ('Locali', 10, 'Locali', 'ID', NULL, 6, 1, 'ID', 'N', NULL, NULL, NULL, NULL),
  ('Locali', 20, 'Locali', 'Descr', NULL, 30, 1, 'Descrizione', 'T', NULL, NULL, NULL, NULL),
  ('Locali', 30, 'Locali', 'Locali.Area', '0.00', 10, 1, 'Area', 'N', NULL, NULL, NULL, NULL),
  ('Locali', 40, 'Locali', ''''' AS VTI', NULL, 4, 1, 'VTI', 'T', NULL, NULL, NULL, NULL),
  ('Locali', 50, 'Locali', 'ChkVTI', NULL, 4, 0, 'ChkVTI', 'N', NULL, NULL, NULL, NULL),
  ('Lista', 10, 'Lista', 'Caption', NULL, 40, 1, 'Caption', 'T', NULL, NULL, NULL, NULL);
INSERT INTO NodeFilter (Node, Parent, Filter) VALUES
  ('Z.1.1-Locali', NULL, 'Zona = ?');
)SQL";

// Sant''Angelo stores an apostrophe, and the raw string keeps the backslash in A>B\C literal. Both
// give the filter 'Zona = ?' values that need quoting.
const char* const LavoroProva = R"SQL(
CREATE TABLE Zone (Zona TEXT(50) COLLATE NOCASE, Nome TEXT(50) COLLATE NOCASE);
CREATE TABLE Locali (ID INTEGER, Zona TEXT(50) COLLATE NOCASE, Descr TEXT(50) COLLATE NOCASE,
                     Area FLOAT, ChkVTI SMALLINT);
INSERT INTO Zone VALUES ('Sant''Angelo', 'Zona Sant''Angelo'), ('Nord', 'Zona nord'), ('A>B\C', 'Strana');
INSERT INTO Locali VALUES
  (1, 'Sant''Angelo', 'Cucina', 12.5, 0),
  (2, 'Sant''Angelo', 'Bagno', 4.25, 15),
  (3, 'Nord', 'Sala', 30, 3),
  (4, 'A>B\C', 'X', 1, 0);
)SQL";

} // namespace bv::ctrl::prova
