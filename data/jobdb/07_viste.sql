-- Stored queries of the job database, as views.
-- Column names are the ones the program reads; the element codes follow the program's
-- own rules: kind letter followed by the number ("M12", "W3", "Z7").

-- Opaque structures as the structure lists show them.
CREATE VIEW qStrOp AS
SELECT TipoStr, NumStr, Descr AS Descrizione, TipoTrasm AS Tp, Upotenza AS U_P, Uccr AS U_C,
       TempEsterna AS Tout, TempInterna AS Tint, Sottrarre AS S_sot, SuperficieDefault AS S_def,
       Spessore AS Spess, MassaAreica AS Peso, Ponder AS Pond,
       CASE WHEN ContributoInvEst = 0 THEN '' WHEN ContributoInvEst = 2 THEN 'I' ELSE 'E' END AS "I/E",
       ResSupEst_P, ResSupEst_C,
       CASE WHEN TipoTrasm = 'T' OR TipoTrasm = 'G' THEN 0 ELSE 1 END AS Interna,
       ChkEsiste, Inclinazione AS Incl, Colore, MassaNoInt, YIE, PortaOpaca, ChkMassa
FROM StrOpache;

-- Opaque structures for the component tables of the verifications.
CREATE VIEW qElemCert AS
SELECT TipoStr || NumStr AS STRUTT, TipoTrasm AS Tp, Descr AS Descrizione, Uccr AS U_C,
       TempEsterna AS Tout, Ponder AS Pond, ChkEsiste, ChkMassa, MassaNoInt, YIE, PortaOpaca,
       TipoStr, NumStr, Codice
FROM StrOpache;

-- Every element a room row can name: structures (M, P, S), window modules (W),
-- window types (F) and thermal bridges (Z), each with its boundary code.
CREATE VIEW qElem AS
SELECT NumStr, TipoStr, TipoTrasm FROM StrOpache
UNION ALL
SELECT Moduli.Win AS NumStr, 'W' AS TipoStr, Finestre.Tp AS TipoTrasm
FROM Moduli LEFT JOIN Finestre ON Moduli.Fin = Finestre.Fin
UNION ALL
SELECT Fin AS NumStr, 'F' AS TipoStr, Tp AS TipoTrasm FROM Finestre
UNION ALL
SELECT P_T AS NumStr, 'Z' AS TipoStr, Tp AS TipoTrasm FROM Ponti_T;

-- Structure codes of the graphical input: thickness in centimetres (Spessore is in mm).
CREATE VIEW qIgMuri AS
SELECT TipoStr || NumStr AS Codice, TipoTrasm AS Tipo, Spessore / 10.0 AS SPESSORE
FROM StrOpache;

-- Window-module codes of the graphical input, with the boundary code of their window type.
CREATE VIEW qIgModuli AS
SELECT 'W' || Moduli.Win AS Codice, Finestre.Tp AS Tipo
FROM Moduli LEFT JOIN Finestre ON Moduli.Fin = Finestre.Fin;

-- Thermal-bridge codes of the graphical input.
CREATE VIEW qIgPonti AS
SELECT 'Z' || P_T AS Codice, Tp AS Tipo
FROM Ponti_T;
