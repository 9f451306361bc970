#pragma once
// Small databases made in the tests from a few lines of SQL.

#include "platform/db/Database.h"

#include <QString>

namespace bv::db::prova {

// An in-memory database holding what the script creates; the test fails when the script
// does not run.
Database Memoria(const QString& script);

} // namespace bv::db::prova
