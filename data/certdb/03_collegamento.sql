-- Tables of the link with the building job.

-- The building job's values of the fields both programs write, as they were when the two
-- databases last agreed (after an import or a write-back): one row per value, keyed by what it
-- is ("Zona.<IdZona>.<field>", "AbilMill", "Profess.<role>"). A value the certifier changed
-- since then is written back at closing; one only the building program changed is left to it.
CREATE TABLE Condivisi (
  Chiave TEXT(100) PRIMARY KEY COLLATE BINARY,
  Valore LONGTEXT
);

-- Fuels of the generators by their code in the building job (TIPO_COMBU, TipoComb): the name
-- and the CO2 emission factor in kg of CO2 per kWh of fuel energy (lower heating value),
-- with the source of the factor. A factor no source gives is Null: the certificate then
-- shows it as missing and the certifier enters it.
CREATE TABLE Combustibili (
  Codice TEXT(10) PRIMARY KEY COLLATE NOCASE,
  Nome TEXT(50) COLLATE NOCASE,
  FattoreCO2 DOUBLE,
  Fonte LONGTEXT COLLATE NOCASE
);
