/*
 * Turns intervention codes into captions and fills the report record from the open job.
 * CaricaDatiRT first resets the record, then copies the job's general fields through the Testo,
 * Numero, Intero and Misura helpers. It then reads the building row of Rendimenti and makes sure
 * RT_Generale has a row with an inside humidity. Last, it picks the job's national and regional
 * intervention and returns the caption of the national rule.
 */
#include "report/relazione/DatiRelTec.h"

#include "envelope/UmiditaInterna.h"
#include "metodo/InterventiNazionali.h"
#include "platform/db/Dati.h"
#include "platform/db/Recordset.h"
#include "platform/num/Formato.h"
#include "report/relazione/ArchivioTesti.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "verify/RegoleEmilia.h"
#include "verify/RegoleLombardia.h"
#include "verify/RegolePiemonte.h"

namespace bv {

QString Intervento(int codice) {
    // No intervention chosen (DL192Appl 0, or Null): a missing choice, named, never a new building.
    if (codice == 0) return NonDisponibile() + QStringLiteral(" (tipo di intervento non scelto)");
    return metodo::InterventoNazionale(codice);
}

QString InterventoRegionale(int normaL, int codice) {
    // -1 is CaricaDatiRT's mark for zones that do not share one code, and gives "" under every
    // rule.
    if (codice == -1) return {};
    switch (normaL) {
    case 1:
    case 4: return Lomb_Intervento(codice);
    case 2: return EmRom_Intervento(codice);
    case 6: return EmRom_Intervento10(codice);
    case 3: return Piem_Intervento(codice);
    case 5:
    case 7: return Piem_Intervento09(codice);
    // Rule code 0, the national rules, and any code outside 1..7 give no regional caption.
    default: return {};
    }
}

namespace {
QString Testo(const clsBvDoc& doc, const char* campo) {
    return db::NonNullo(doc.JobData(QString::fromLatin1(campo)), false).toString();
}
// NonNullo's second argument is true where a number is read and false where a text is.
double Numero(const clsBvDoc& doc, const char* campo) {
    return db::NonNullo(doc.JobData(QString::fromLatin1(campo)), true).toDouble();
}
// The double is truncated toward zero by the cast: 2.9 gives 2.
std::int16_t Intero(const clsBvDoc& doc, const char* campo) { return static_cast<std::int16_t>(Numero(doc, campo)); }
// A measured number as the job holds it: missing, never 0, when it holds none.
std::optional<float> Misura(const clsBvDoc& doc, const char* campo) {
    const std::optional<double> v = doc.JobNumero(QString::fromLatin1(campo));
    // Narrowed to float only when the job holds a value.
    return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
}
} // namespace

QString CaricaDatiRT(DatiRelTec& d, clsBvMain& app) {
    // Resetting first keeps nothing of a previously opened job and leaves the record empty on the
    // early return below.
    d = DatiRelTec();
    clsBvDoc* doc = app.CurrClsDoc();
    db::Database* lavoro = app.CurrJobConn();
    // Without a document or a job connection only the DLgs 311/06 caption is returned.
    if (!doc || !lavoro) return QStringLiteral("DLgs n. 311/06");

    d.EDIFICIO_DESCR = Testo(*doc, "EDIFICIO_DESCR");
    d.INDIRIZZO = Testo(*doc, "INDIRIZZO");
    d.COMMITTENTE = Testo(*doc, "COMMITTENTE");
    d.IND_COMMITT = Testo(*doc, "IND_COMMITT");
    d.Studio = Testo(*doc, "Studio");
    d.IndStudio = Testo(*doc, "IndStudio");
    d.NomeLavoro = doc->NomeLavoro;
    d.TEMP_OUT_ADOTTATA = Misura(*doc, "TEMP_OUT_ADOTTATA");
    // A centralised plant means RENDIMENTI_PER equals 0; below, it decides whether the
    // intervention comes from the building row or from the zones.
    d.ImpiantoCentralizzato = Numero(*doc, "RENDIMENTI_PER") == 0;
    d.SV_Zona = Intero(*doc, "SV_Zona");
    d.Norma = Intero(*doc, "Norma");
    d.EnergiaAmm = Intero(*doc, "EnergiaAmm");
    d.TrasmitAmm = Intero(*doc, "TrasmitAmm");
    d.COMUNE = Testo(*doc, "COMUNE");
    d.PROVINCIA = Testo(*doc, "PROVINCIA");
    d.GRADI_GIORNO = Intero(*doc, "GRADI_GIORNO");
    d.ZONA_CLIMATICA = Testo(*doc, "ZONA_CLIMATICA");
    d.CATEG_DPR412 = Testo(*doc, "CATEG_DPR412");
    d.VOLUME_NETTO = static_cast<float>(Numero(*doc, "VOLUME_NETTO"));
    d.VOLUME_LORDO = static_cast<float>(Numero(*doc, "VOLUME_LORDO"));
    d.SUPERF_EST_LORDA = static_cast<float>(Numero(*doc, "SUPERF_EST_LORDA"));
    d.SUPERF_PIANTA_NETTA = static_cast<float>(Numero(*doc, "SUPERF_PIANTA_NETTA"));
    d.TEMP_INT = Misura(*doc, "TEMP_INT");
    d.Storico = Intero(*doc, "Storico");
    d.EdPubblico = Intero(*doc, "EdPubblico");
    d.NormaL = Intero(*doc, "NormaL");
    // Under DLgs 311/06 (Norma 2) the public-building flag is cleared whatever the job holds.
    if (d.Norma == 2) d.EdPubblico = 0;

    // ID_ZONA 0 is the building row of Rendimenti, read here for the method and the generator
    // kind.
    d.Metodologia_Uni =
        db::NonNullo(db::LeggiValore(*lavoro, QStringLiteral("SELECT Metodologia_Uni FROM Rendimenti WHERE ID_ZONA=0")), false)
            .toString();
    d.GEN_SCELTO = static_cast<std::int16_t>(
        db::LeggiNumero(*lavoro, QStringLiteral("SELECT GEN_SCELTO FROM Rendimenti WHERE ID_ZONA=0")));

    // The report's general-data row: exactly one is wanted, with the inside humidity.
    RigaGeneraleUnica(*lavoro);
    // With no general row, one is inserted with building number 1 and the design humidity; when
    // one exists but its humidity is empty, the humidity is written instead.
    if (db::LeggiNumero(*lavoro, QStringLiteral("SELECT COUNT(*) FROM RT_Generale")) == 0) {
        app.CurrJobExec(QStringLiteral("INSERT INTO RT_Generale (Nr_Edificio,D7_Umidita_Interna) VALUES (1,'%1')").arg(UmiditaInternaProgetto),
                        QStringLiteral("Ins.primo record"), 1);
    } else if (db::NonNullo(db::LeggiValore(*lavoro, QStringLiteral("SELECT D7_Umidita_interna FROM RT_Generale")), false)
                   .toString()
                   .isEmpty()) {
        // The UPDATE has no WHERE, so it writes every row of RT_Generale.
        app.CurrJobExec(QStringLiteral("UPDATE RT_Generale SET D7_Umidita_Interna='%1'").arg(UmiditaInternaProgetto),
                        QStringLiteral("Agg.RT generale"), 1);
    }

    // The intervention of the job: the building plant's, or the one all zones share; the
    // regional code with it (-1 when the zones do not share one pair).
    int regionale = -1;
    if (d.ImpiantoCentralizzato) {
        d.InterventoDL192 =
            Intervento(static_cast<int>(db::LeggiNumero(*lavoro, QStringLiteral("SELECT DL192Appl FROM Rendimenti WHERE ID_ZONA=0"))));
        regionale = static_cast<int>(db::LeggiNumero(*lavoro, QStringLiteral("SELECT NL_Appl FROM Rendimenti WHERE ID_ZONA=0")));
    } else {
        db::Recordset rs;
        // Each distinct pair of national and regional codes over the zones (ID_ZONA above 0) is
        // one row. Zones (2,5) and (2,5) give one row whose codes are used; (2,5) and (3,5) give
        // two. With no zone rows InterventoDL192 stays "" and regionale stays -1.
        if (db::ApriRecordset(rs, QStringLiteral("SELECT DISTINCT DL192Appl,NL_Appl FROM Rendimenti WHERE ID_ZONA>0"), *lavoro,
                              db::dbOpenSnapshot) == db::RecordsetConRiga) {
            d.InterventoDL192 = Intervento(db::NonNullo(rs.Valore(0), true).toInt());
            regionale = db::NonNullo(rs.Valore(1), true).toInt();
            rs.MoveNext();
            // A second row means the zones differ: the national text becomes "" and regionale -1,
            // which InterventoRegionale turns into "".
            if (!rs.Eof()) {
                d.InterventoDL192.clear();
                regionale = -1;
            }
        }
    }
    // Done after both branches from the one regional code, so a centralised plant takes NL_Appl of
    // the building row.
    d.InterventoLocale = InterventoRegionale(d.NormaL, regionale);

    // Only Norma 3 gives the DPR 59/09 caption; any other value gives DLgs 311/06.
    if (d.Norma == 3) return QStringLiteral("DPR n. 59/09");
    return QStringLiteral("DLgs n. 311/06");
}

} // namespace bv
