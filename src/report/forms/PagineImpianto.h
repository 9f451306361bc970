#pragma once
// The data pages 4 to 9 of the report (generators, regulation and terminals, chimneys and
// pumps, results, air changes, attachments), given to the report window's page factory.

#include "report/forms/frmRT_311.h"

namespace bv {

void RegistraPagineImpianto(QHash<QString, FabbricaPagina>& pagine);

} // namespace bv
