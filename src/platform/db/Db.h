#pragma once
// The database layer in one include: connections, catalogue, recordsets, readers,
// statements and the statement builder, transactions.

#include "platform/db/Catalogo.h"
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/ErroriDatabase.h"
#include "platform/db/FunzioniJet.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Lettore.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaTabella.h"
#include "platform/db/Transazione.h"
