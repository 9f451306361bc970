-- Certification database Bv470.mdb at its layout release 3.1.
-- Text fields whose length the program does not limit are memo fields, so that every value the
-- import copies from the building job fits.

-- Layout release of the certification database (one row).
CREATE TABLE Versione (
  Versione DOUBLE
);

-- Job-level certificate data (one row): copies of the building job's general data refreshed at every opening, and the certifier's own entries.
CREATE TABLE Lavoro (
  EdifL TEXT(255) COLLATE NOCASE,
  IndirL TEXT(255) COLLATE NOCASE,
  StudioL TEXT(255) COLLATE NOCASE,
  StudIndL TEXT(255) COLLATE NOCASE,
  ComuneL TEXT(255) COLLATE NOCASE,
  NormaL SMALLINT,
  EnergiaAmmL SMALLINT,
  TrasmitAmmL SMALLINT,
  RiscCentrL SMALLINT,
  TempOutAdottL FLOAT,
  ZonaClimaL TEXT(255) COLLATE NOCASE,
  GradiGiornoL SMALLINT,
  SupDispLordaL FLOAT,
  VolumeLordoL FLOAT,
  AbilMill SMALLINT,
  TipoDoc SMALLINT,
  SelCert SMALLINT,
  CertDich LONGTEXT COLLATE NOCASE,
  CertInfo LONGTEXT COLLATE NOCASE,
  TecnAbilRuolo TEXT(255) COLLATE NOCASE,
  SelScheda SMALLINT  -- tab of the job window chosen last: 1 "Edificio", 0 "Zone" (Null: none yet)
);

-- Certificate data, one row for the whole building (IdZona 0) and one per zone of the building job.
CREATE TABLE Certificato (
  IdZona INTEGER,  -- Long: holds every zone number of the job (Zone.ID_ZONA)
  NrZona INTEGER,  -- Long, as Zone.NR_ZONA
  Descrizione LONGTEXT COLLATE NOCASE,
  Categ_DPR412 TEXT(255) COLLATE NOCASE,
  Superf_Pianta_Netta FLOAT,
  Superf_Est_Lorda FLOAT,
  Volume_Lordo FLOAT,
  GradiGiornoUni SMALLINT,
  EpiLim FLOAT,
  Metodologia_Uni TEXT(50) COLLATE NOCASE,
  Foglio TEXT(15) COLLATE NOCASE,
  Mappale TEXT(15) COLLATE NOCASE,
  Subalterno TEXT(50) COLLATE NOCASE,
  DatiCert LONGTEXT COLLATE NOCASE,
  DatiDataC DATETIME,
  ValiditaC TEXT(15) COLLATE NOCASE,
  DatiTpEdif LONGTEXT COLLATE NOCASE,
  DatiTpCostr LONGTEXT COLLATE NOCASE,
  DatiAnnoC TEXT(20) COLLATE NOCASE,
  DatiMill FLOAT,
  TipoImpAcs TEXT(255) COLLATE NOCASE,
  RisPresente SMALLINT,
  RisTipo TEXT(255) COLLATE NOCASE,
  RisAnnoInst SMALLINT,
  RisPotNom FLOAT,
  RisCombustibile TEXT(20) COLLATE NOCASE,
  RisCoeffCO2 FLOAT,
  RisRend FLOAT,
  AcsPresente SMALLINT,
  AcsTipo TEXT(255) COLLATE NOCASE,
  AcsAnnoInst SMALLINT,
  AcsPotNom FLOAT,
  AcsCombustibile TEXT(20) COLLATE NOCASE,
  AcsCoeffCO2 FLOAT,
  RafPresente SMALLINT,
  RafTipo TEXT(255) COLLATE NOCASE,
  RafAnnoInst SMALLINT,
  RafPotNom FLOAT,
  RafCombustibile TEXT(20) COLLATE NOCASE,
  RinPresente SMALLINT,
  RinTipo TEXT(255) COLLATE NOCASE,
  RinAnnoInst SMALLINT,
  RisQsTot FLOAT,
  RisQhTot FLOAT,
  RafQcTot FLOAT,
  AcsQwTot FLOAT,
  FontiRinnI FLOAT,
  FontiRinnA FLOAT,
  RendImpI FLOAT,
  PrestEnRagg FLOAT,
  TRanni FLOAT,
  TipoInterv SMALLINT,
  TipoLavoro SMALLINT,
  RichDati LONGTEXT COLLATE NOCASE,
  RichIndirizzo LONGTEXT COLLATE NOCASE,
  RichNumCiv LONGTEXT COLLATE NOCASE,
  RichCitta LONGTEXT COLLATE NOCASE,
  RichCap LONGTEXT COLLATE NOCASE,
  RichProv LONGTEXT COLLATE NOCASE,
  RichMail LONGTEXT COLLATE NOCASE,
  RichTel LONGTEXT COLLATE NOCASE,
  RichCF LONGTEXT COLLATE NOCASE,
  SelRich SMALLINT,
  ProvResp LONGTEXT COLLATE NOCASE,
  Sopraluoghi LONGTEXT COLLATE NOCASE,
  Interventi LONGTEXT COLLATE NOCASE,
  AssevTecnData DATETIME,
  AssevDirData DATETIME,
  DatiUnita LONGTEXT COLLATE NOCASE,
  DatiPiano LONGTEXT COLLATE NOCASE,
  DatiScala LONGTEXT COLLATE NOCASE,
  StrVert LONGTEXT COLLATE NOCASE,
  StrTetto LONGTEXT COLLATE NOCASE,
  StrPavim LONGTEXT COLLATE NOCASE,
  StrSerr LONGTEXT COLLATE NOCASE,
  ImpStraord LONGTEXT COLLATE NOCASE,
  ImpTipo LONGTEXT COLLATE NOCASE,
  ImpContb LONGTEXT COLLATE NOCASE,
  ImpEmiss LONGTEXT COLLATE NOCASE,
  ImpDistr LONGTEXT COLLATE NOCASE,
  ImpRegol LONGTEXT COLLATE NOCASE,
  DatiStraord LONGTEXT COLLATE NOCASE,
  DatiRinnov LONGTEXT COLLATE NOCASE,
  MemoRaccom LONGTEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX Certificato_Chiave ON Certificato (IdZona);

-- Recommendations of a certificate, numbered 1 to 5 within a zone.
CREATE TABLE CertRaccom (
  IdZona INTEGER,
  Numero INTEGER,
  Intervento LONGTEXT COLLATE NOCASE,
  PrestClasse TEXT(50) COLLATE NOCASE,
  TRanni FLOAT
);
CREATE UNIQUE INDEX CertRaccom_Chiave ON CertRaccom (IdZona, Numero);

-- Professionals named on the certificates, one row per person and role (TipoProf).
CREATE TABLE RT_Profess (
  TipoProf TEXT(10) COLLATE NOCASE,
  Titolo TEXT(10) COLLATE NOCASE,
  Cognome TEXT(30) COLLATE NOCASE,
  Nome TEXT(30) COLLATE NOCASE,
  Albo TEXT(15) COLLATE NOCASE,
  Provincia TEXT(20) COLLATE NOCASE,
  Numero TEXT(15) COLLATE NOCASE,  -- 15 characters, as the professional dialog accepts
  Indirizzo TEXT(255) COLLATE NOCASE,
  NumCiv TEXT(255) COLLATE NOCASE,
  Cap TEXT(5) COLLATE NOCASE,
  Citta TEXT(255) COLLATE NOCASE,
  Prov TEXT(4) COLLATE NOCASE,
  Tel TEXT(50) COLLATE NOCASE,
  Mail TEXT(50) COLLATE NOCASE,
  DataN TEXT(50) COLLATE NOCASE,
  LuogoN TEXT(255) COLLATE NOCASE DEFAULT '',
  CF TEXT(16) COLLATE NOCASE DEFAULT ''
);
CREATE INDEX RT_Profess_Ind1 ON RT_Profess (TipoProf);
