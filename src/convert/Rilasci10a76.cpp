// Release steps 10 to 76: boiler data and the one professionals table (10 to 70), certificate
// data and the recommendations (70 to 71), regional results (71 to 73), two type changes
// (73 to 74, 75 to 76) and the gross outer surface for the orientation split (74 to 75).
#include "convert/CampiLavoro.h"
#include "convert/RilasciLavoro.h"

#include "platform/db/Db.h"

// PROVA evaluates its argument once and returns a non-empty QString from the enclosing step at
// once, so a step stops at its first failing change; an empty string lets it go on. The do/while
// wrapper makes it one statement, so it also works as the body of an unbraced if or for, as in the
// loops below.
#define PROVA(x)                                                                                                               \
    do {                                                                                                                       \
        if (QString e_ = (x); !e_.isEmpty()) return e_;                                                                        \
    } while (0)

namespace bv {

using namespace convert;
using db::dbByte, db::dbInteger, db::dbLong, db::dbSingle, db::dbText, db::dbMemo, db::dbDate;

namespace {

// Every table and field name in this file is decoded from UTF-8 through S.
QString S(const char* s) { return QString::fromUtf8(s); }

// Keeps the given order, so AggiungiCampi receives the fields in the order they are listed.
QStringList Nomi(std::initializer_list<const char*> nomi) {
    QStringList l;
    for (const char* n : nomi) l << S(n);
    return l;
}

// The field takes the type unless it has it already; its values stay.
QString Tipo(db::Database& lavoro, const QString& tabella, const QString& campo, int tipo, int dimensione, const QVariant& predefinito) {
    // A missing field is added with the type and default. A field already present is left alone
    // when its type matches; for dbText its size must match as well. So a Text(50) asked for as
    // Text(10) is retyped, while an Integer asked for as Integer is kept whatever its stored size.
    const auto c = lavoro.Campo(tabella, campo);
    if (!c) return AggiungiCampo(lavoro, tabella, campo, tipo, dimensione, predefinito);
    if (c->tipo == tipo && (tipo != dbText || c->dimensione == dimensione)) return {};
    return CambiaTipoCampo(lavoro, tabella, campo, tipo, dimensione, predefinito);
}

} // namespace

// Adds the boiler, efficiency and professional fields, zeroes the new boiler fields, then moves
// the four old role tables into RT_Profess, the table VersDa8a9 creates.
QString VersDa10a70(db::Database& lavoro, AmbienteRilascio&) {
    const QString c = S("Caldaia");
    PROVA(AggiungiCampi(lavoro, c, Nomi({"TipoCalc", "TipoGen", "TipoBruc"}), dbByte, 0, 0));
    PROVA(AggiungiCampi(lavoro, c, Nomi({"PUtileN", "PUtileInt", "PLCarNullo", "PAuxN", "PAuxInt", "PAux0"}), dbLong, 0, 0));
    PROVA(AggiungiCampi(lavoro, c, Nomi({"TAmbInst", "TMediaN", "TMediaInt", "TAmbTest"}), dbInteger, 0, 0));
    PROVA(AggiungiCampo(lavoro, S("Rendimenti"), S("AcsInstInt"), dbByte, 0, 0));
    PROVA(AggiungiCampo(lavoro, S("Ris_Zone_CCR"), S("QhInterm"), dbSingle, 0, 0));
    const QString p = S("RT_Profess");
    PROVA(AggiungiCampo(lavoro, p, S("Titolo"), dbText, 10, QString()));
    PROVA(AggiungiCampi(lavoro, p, Nomi({"Indirizzo", "NumCiv", "Citta"}), dbText, 255, QString()));
    PROVA(AggiungiCampo(lavoro, p, S("Cap"), dbText, 5, QString()));
    PROVA(AggiungiCampo(lavoro, p, S("Prov"), dbText, 4, QString()));
    PROVA(AggiungiCampi(lavoro, p, Nomi({"DataN", "Tel", "Mail"}), dbText, 50, QString()));

    // All thirteen new boiler fields get 0 in the rows already there; the default passed to
    // AggiungiCampi is for rows added later, as VersDa5a6 also relies on.
    PROVA(Esegui(lavoro, S("UPDATE Caldaia SET TipoCalc=0,TipoGen=0,TipoBruc=0,PUtileN=0,PUtileInt=0,PLCarNullo=0,PAuxN=0,PAuxInt=0,"
                           "PAux0=0,TAmbInst=0,TMediaN=0,TMediaInt=0,TAmbTest=0")));
    // The designers and works directors of insulation and plants, four tables until now,
    // become rows of the one professionals table with their role.
    struct Ruolo {
        // The role written into TipoProf for every row copied from this table.
        const char* tipo;
        // The old table whose rows are moved and which is then dropped.
        const char* tabella;
    };
    // The tables are moved in the listed order, so RT_Profess holds the insulation designers
    // first, then the plant designers, then the two kinds of works directors.
    for (const Ruolo r : {Ruolo{"RT_PrgIso", "RT_Prog_Iso"}, Ruolo{"RT_PrgImp", "RT_Prog_Imp"}, Ruolo{"RT_DirIso", "RT_Diret_Iso"},
                          Ruolo{"RT_DirImp", "RT_Diret_Imp"}}) {
        // A job lacking one of the old tables converts without it; the other roles are still
        // moved.
        if (!db::EsisteElemento(lavoro, S(r.tabella))) continue;
        // The role is bound as a value, while the table name is put into the text with arg because
        // a name cannot be bound. ORDER BY rowid keeps the old order within a role. If an old
        // table lacks one of the five copied columns, the error ends the step and that table is
        // not dropped.
        PROVA(Esegui(lavoro, db::Istruzione(S("INSERT INTO RT_Profess (TipoProf,Cognome,Nome,Albo,Provincia,Numero) "
                                              "SELECT ?,Cognome,Nome,Albo,Provincia,Numero FROM %1 ORDER BY rowid").arg(S(r.tabella)),
                                            {S(r.tipo)})));
        // Dropped only after its rows were copied, so a failed copy never loses the table.
        PROVA(TogliTabella(lavoro, S(r.tabella)));
    }
    return {};
}

// Adds certificate, building and efficiency fields, retypes DL192Abil, removes the storage and
// pump fields and rebuilds RT_Raccom with a new layout.
QString VersDa70a71(db::Database& lavoro, AmbienteRilascio&) {
    PROVA(AggiungiCampo(lavoro, S("Calcoli"), S("AbilMill"), dbByte, 0, 0));
    PROVA(AggiungiCampo(lavoro, S("RT_Profess"), S("LuogoN"), dbText, 255, QString()));
    PROVA(AggiungiCampo(lavoro, S("RT_Profess"), S("CF"), dbText, 16, QString()));
    // Existing professionals get empty text in the two new fields instead of Null.
    PROVA(Esegui(lavoro, S("UPDATE RT_Profess SET LuogoN='',CF=''")));
    const QString de = S("Dati_Edificio");
    PROVA(AggiungiCampo(lavoro, de, S("NL_LuogoCert"), dbText, 50, QString()));
    PROVA(AggiungiCampo(lavoro, de, S("NL_NumCertificatore"), dbText, 30, QString()));
    const QString r = S("Rendimenti");
    PROVA(AggiungiCampi(lavoro, r, Nomi({"NL_RT_Motivo", "NL_RT_Obblighi"}), dbMemo, 0, QString()));
    PROVA(AggiungiCampo(lavoro, r, S("NL_RT_DataAbil"), dbDate, 0, 0));
    PROVA(AggiungiCampo(lavoro, r, S("NL_RT_TotPiani"), dbText, 10, QString()));
    PROVA(AggiungiCampo(lavoro, r, S("NL_LimitePrest"), dbByte, 0, 0));
    PROVA(AggiungiCampi(lavoro, r, Nomi({"NL_PrestRagg", "NL_Qp", "NL_Qs", "NL_Qw"}), dbSingle, 0, 0));
    // An Integer DL192Abil becomes Long with its values; another type stays.
    if (const auto abil = lavoro.Campo(r, S("DL192Abil")); abil && abil->tipo == dbInteger)
        PROVA(CambiaTipoCampo(lavoro, r, S("DL192Abil"), dbLong, 0, 0));
    // Removed one field at a time; the first field that TogliCampo cannot remove ends the step and
    // leaves the rest.
    for (const char* c : {"NumAccumulo", "PSAccCompleted1", "PSAccVolNom1", "PSAccGenAux1", "PSAccFrazAux1", "PSAccTipoServ1",
                          "PSAccCompleted2", "PSAccVolNom2", "PSAccGenAux2", "PSAccFrazAux2", "PSAccTipoServ2", "PSPompaPresente",
                          "PSPompaCompleted", "PSPompaTipoPotenza", "PSPompaPotenzaNom", "PSPompaOreAnno", "PSULMode"})
        PROVA(TogliCampo(lavoro, r, S(c)));
    // RT_Raccom is dropped here with the old tables, so the table created next starts empty
    // whatever it held before.
    for (const char* t : {"PSOmbreggiamenti", "PSOstacoli", "PSPannelloFV", "PSPannelloSol", "PSTubazioni", "RT_Raccom"})
        PROVA(TogliTabella(lavoro, S(t)));
    // The recommendations of the zones, new and empty.
    PROVA(Esegui(lavoro, S("CREATE TABLE RT_Raccom (ID INTEGER PRIMARY KEY AUTOINCREMENT)")));
    const QString rc = S("RT_Raccom");
    PROVA(AggiungiCampo(lavoro, rc, S("ID_ZONA"), dbLong, 0, 0));
    // Integer, as the job's layout has them.
    PROVA(AggiungiCampo(lavoro, rc, S("Tipo"), dbInteger, 0, 0));
    PROVA(AggiungiCampo(lavoro, rc, S("Descr"), dbText, 255, QString()));
    PROVA(AggiungiCampo(lavoro, rc, S("Priorita"), dbInteger, 0, 0));
    PROVA(AggiungiCampo(lavoro, rc, S("TempoRit"), dbSingle, 0, 0));
    // The index is created only after ID_ZONA and Tipo exist; its result is the step's result.
    return Esegui(lavoro, S("CREATE INDEX RT_Raccom_Ind1 ON RT_Raccom (ID_ZONA, Tipo)"));
}

QString VersDa71a72(db::Database& lavoro, AmbienteRilascio&) {
    return AggiungiCampi(lavoro, S("Rendimenti"), Nomi({"NL_Qh", "NL_EtaGS"}), dbSingle, 0, 0);
}

QString VersDa72a73(db::Database& lavoro, AmbienteRilascio&) {
    PROVA(AggiungiCampo(lavoro, S("Calcoli"), S("NormaL"), dbByte, 0, 0));
    PROVA(AggiungiCampi(lavoro, S("Rendimenti"),
                        Nomi({"NL_EtaGn", "NL_EtaC", "NL_EtaD", "NL_EtaE", "NL_FabbCombRis", "NL_FabbEletRis", "NL_FabbCombAcs",
                              "NL_FabbEletAcs", "NL_EPh", "NL_ETc"}),
                        dbSingle, 0, 0));
    const QString g = S("RT_Generale");
    PROVA(AggiungiCampi(lavoro, g, Nomi({"NL_UrelINest", "NL_QelRegClim", "NL_QelDispReg", "NL_QelDispCnt", "NL_QelTermErg"}), dbSingle, 0, 0));
    PROVA(AggiungiCampi(lavoro, g, Nomi({"NL_TipoCalcPT", "NL_EffSchermi"}), dbMemo, 0, QString()));
    const QString gen = S("RT_Generatori");
    PROVA(AggiungiCampi(lavoro, gen, Nomi({"NL_TmandA", "NL_TritrA", "NL_TmandB", "NL_TritrB"}), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, gen, S("NL_PCalTipo"), dbByte, 0, 0));
    PROVA(AggiungiCampi(lavoro, gen, Nomi({"NL_PCalCop", "NL_PCalCopLim", "NL_PCalTariaIN", "NL_PCalTariaOUT"}), dbSingle, 0, 0));
    // fi, toc and ia are removed from both Zone and Dati_Edificio; the building also loses the
    // four Magg_Ric fields.
    for (const char* c : {"fi", "toc", "ia"}) PROVA(TogliCampo(lavoro, S("Zone"), S(c)));
    for (const char* c : {"fi", "toc", "ia", "Magg_Ric_Edificio_E", "Magg_Ric_Locali_E", "Magg_Ric_Edificio_C", "Magg_Ric_Locali_C"})
        PROVA(TogliCampo(lavoro, S("Dati_Edificio"), S(c)));
    return {};
}

// A RendConv already stored as Integer is kept; any other type goes through CambiaTipoCampo, and a
// missing field is added with 0.
QString VersDa73a74(db::Database& lavoro, AmbienteRilascio&) {
    return Tipo(lavoro, S("Rendimenti"), S("RendConv"), dbInteger, 0, 0);
}

// Superf_DivOr starts as a copy of SUPERF_EST_LORDA, first for the building and then for each
// zone. For example, a zone with a gross outer surface of 120 gets 120. Either table lacking
// SUPERF_EST_LORDA ends the step with the UPDATE's error.
QString VersDa74a75(db::Database& lavoro, AmbienteRilascio&) {
    PROVA(AggiungiCampo(lavoro, S("Dati_Edificio"), S("Superf_DivOr"), dbSingle, 0, 0));
    PROVA(Esegui(lavoro, S("UPDATE Dati_Edificio SET Superf_DivOr=SUPERF_EST_LORDA")));
    PROVA(AggiungiCampo(lavoro, S("Zone"), S("Superf_DivOr"), dbSingle, 0, 0));
    return Esegui(lavoro, S("UPDATE Zone SET Superf_DivOr=SUPERF_EST_LORDA"));
}

QString VersDa75a76(db::Database& lavoro, AmbienteRilascio&) {
    const QString g = S("RT_Generale");
    // Memo is not dbText, so only the type is compared: an existing Memo Fa_SolariAll stays as it
    // is, and any other type is converted.
    PROVA(Tipo(lavoro, g, S("Fa_SolariAll"), dbMemo, 0, QString()));
    PROVA(AggiungiCampo(lavoro, g, S("NL_RendBiom"), dbText, 10, QString()));
    PROVA(AggiungiCampi(lavoro, g, Nomi({"NL_EmissBiom", "NL_BACS", "NL_CarattG", "NL_ConfrG"}), dbMemo, 0, QString()));
    PROVA(AggiungiCampi(lavoro, g, Nomi({"NL_PelFerInst", "NL_QelFerProd"}), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, g, S("NL_DescrAltroGen"), dbMemo, 0, QString()));
    PROVA(AggiungiCampi(lavoro, g, Nomi({"NL_PelInst", "NL_QelInst", "NL_PtrInst", "NL_QtrInst"}), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, g, S("NL_SisComp"), dbMemo, 0, QString()));
    PROVA(AggiungiCampo(lavoro, g, S("NL_NaccrCert"), dbText, 20, QString()));
    // RT_Raccom is the table VersDa70a71 creates, so this step needs that one to have run first.
    return AggiungiCampi(lavoro, S("RT_Raccom"), Nomi({"Energia", "CoeffCO2"}), dbSingle, 0, 0);
}

} // namespace bv
