/*
 * Reads one StrOpache row by its key into a RigaStruttura for the structure editor. Each column is
 * converted by its role: texts through TestoCampo, switches through SiNoCampo, numbers that may be
 * missing through NumeroNoto into optionals, and codes through InteroNoto with 0 for Null. The two
 * flags for the checks asked for are derived from stored values after the plain fields are copied.
 */
#include "envelope/RigaStruttura.h"

#include "envelope/VtiStrutture.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"

namespace bv {

std::optional<RigaStruttura> LeggiRigaStruttura(db::Database& lavoro, long codice, QString* errore) {
    // Cleared first so that a caller reusing the string sees "" when the row is simply missing.
    if (errore) errore->clear();
    db::Recordset rs;
    // Any outcome other than a row found returns empty. errore takes the recordset's message only
    // when its state is failed, so a missing row leaves it empty.
    if (db::ApriRecordset(rs, db::Istruzione(QStringLiteral("SELECT * FROM StrOpache WHERE Codice=?"), {static_cast<qlonglong>(codice)}),
                          lavoro, db::dbOpenSnapshot) != db::RecordsetConRiga) {
        if (errore && rs.Stato() == db::StatoFallito) *errore = rs.Errore();
        return std::nullopt;
    }
    const auto v = [&rs](const char* nome) { return rs.Valore(QString::fromLatin1(nome)); };
    const auto n = [&v](const char* nome) { return db::NumeroNoto(v(nome)); };
    // A code: Null (or no number) is 0.
    const auto c = [&v](const char* nome) { return db::InteroNoto(v(nome)).value_or(0); };

    RigaStruttura r;
    r.Codice = codice;
    r.TipoStr = db::TestoCampo(v("TipoStr"));
    // NumStr goes through c, so a Null number reads as 0.
    r.NumStr = c("NumStr");
    r.Descr = db::TestoCampo(v("Descr"));
    r.TipoTrasm = db::TestoCampo(v("TipoTrasm"));

    r.SuperficieDefault = n("SuperficieDefault");
    r.Inclinazione = n("Inclinazione");
    r.TempAttiguo = n("TempAttiguo");
    r.TempOutEnEst = n("TempOutEnEst");
    r.Colore = c("Colore");
    r.ContributoInvEst = c("ContributoInvEst");
    r.Sottrarre = db::SiNoCampo(v("Sottrarre"));
    // True only for a stored 1; any other value, Null included, reads false.
    r.TempAttiguoCost = c("TempAttiguoCost") == 1;
    r.PortaOpaca = db::SiNoCampo(v("PortaOpaca"));
    r.ChkEsiste = db::SiNoCampo(v("ChkEsiste"));

    r.TempInterna = n("TempInterna");
    r.TempEsterna = n("TempEsterna");
    r.UmiditaRelAmm = n("UmiditaRelAmm");
    r.TipoTeURest = c("TipoTeURest");
    r.TempEstVTI = n("TempEstVTI");
    r.UmiditaRelVTI = n("UmiditaRelVTI");
    r.ResSupInterna = n("ResSupInterna");
    r.ResSupEsterna = n("ResSupEsterna");
    // Read as an optional rather than through c, so an unstored choice is not mistaken for 0, the
    // class method.
    r.AumentoUmid = db::InteroNoto(v("AumentoUmid"));
    r.ClasseConcVap = n("ClasseConcVap");
    r.UmiditaCost = n("UmiditaCost");
    r.PortataVap = n("PortataVap");
    r.VolumeVap = n("VolumeVap");
    r.RicambioCost = n("RicambioCost");
    r.RicambioVar = n("RicambioVar");
    r.QammUtente = n("QammUtente");
    r.QammRifer = db::TestoCampo(v("QammRifer"));
    r.ChkVTI = c("ChkVTI");
    r.ChkMassa = c("ChkMassa");
    // The check asked: the stored verdict read as every reader reads it.
    r.VerificaVti = LeggiVerdettoVti(v("ChkVTI"), v("MotivoVTI")).Stato != StatoVti::NonRichiesta;
    // The lowest bit of ChkMassa: 1 and 3 read true, 0 and 2 false. A negative odd value has
    // remainder -1 and also reads true.
    r.VerificaMassa = r.ChkMassa % 2 != 0;

    r.TrasmNota = db::SiNoCampo(v("TrasmNota"));
    r.Upot_O = n("Upot_O");
    r.Uccr_O = n("Uccr_O");
    r.Spessore = n("Spessore");
    r.MassaAreica = n("MassaAreica");
    r.YIE = n("YIE");

    r.TipoGround = c("TipoGround");
    r.Posizione_Iso = c("Posizione_Iso");
    r.Area = n("Area");
    r.Perimetro = n("Perimetro");
    r.Spess_Perim = n("Spess_Perim");
    r.Condut_Terreno = n("Condut_Terreno");
    r.Largh_Iso = n("Largh_Iso");
    r.Spessore_Iso = n("Spessore_Iso");
    r.Condut_Iso = n("Condut_Iso");
    r.Altezza = n("Altezza");
    r.Trasmittanza = n("Trasmittanza");
    r.Area_Aperture = n("Area_Aperture");
    r.Protezione_Vento = n("Protezione_Vento");
    r.Profondita = n("Profondita");
    // CodiceM goes through c as an int and widens into the long field.
    r.CodiceM = c("CodiceM");

    r.Upotenza = n("Upotenza");
    r.Uccr = n("Uccr");
    r.Uvti = n("Uvti");
    r.Uvti_O = n("Uvti_O");
    r.MassaNoInt = n("MassaNoInt");
    r.ResSupEst_P = n("ResSupEst_P");
    r.ResSupEst_C = n("ResSupEst_C");
    return r;
}

} // namespace bv
