// Release step 77 to 78: a result never computed is Null. Until 77 the monthly results and the
// typed regional results took a default of 0, and the readers told a 0 never written from a 0
// computed or typed by what else the row held. This step stores what they read, once: the
// columns only a calculation or the results editor writes lose their default, and each 0
// those readers took for "never computed" becomes Null. A 0 they read as a value stays 0.
//
// What the readers of release 77 took for never computed:
//  - a month's renewable hot-water part (QpAcs) in a month whose hot-water need (Qhsan) is
//    Null;
//  - the heating renewable energy (QpRinn) and the summer results (e...) of a plant row none
//    of whose needs, heating (QH) or hot water (Qhsan), is written in every month;
//  - the eleven results of the Lombardia results editor in a row where all of them hold 0
//    (the editor writes them together, an empty one Null);
//  - a typed fuel or electricity of 0 while the monthly results of its row (for the
//    building's row of a job with zones, the zones' rows) are not computed as above.
// And the mass check of a structure gets one stored code per state: a ChkMassa 1 over a Null
// MassaNoInt, which the readers took for a check asked and not computed, becomes
// ChkMassaNonCalcolata; a 1 beside a mass stays a failure.
#include "convert/CampiLavoro.h"
#include "convert/RilasciLavoro.h"

#include "envelope/VtiStrutture.h"
#include "platform/db/Db.h"

#define PROVA(x)                                                                                                               \
    do {                                                                                                                       \
        if (QString e_ = (x); !e_.isEmpty()) return e_;                                                                        \
    } while (0)

namespace bv {

using namespace convert;

namespace {

// The summer results of a month, written by the summer calculation with the needs.
const QStringList RisultatiEstivi{QStringLiteral("eQh"),  QStringLiteral("eGiorno"), QStringLiteral("eTemperatura"),
                                  QStringLiteral("eQa"),  QStringLiteral("eQt"),     QStringLiteral("eQu"),
                                  QStringLiteral("eQn"),  QStringLiteral("eQgr"),    QStringLiteral("eQv"),
                                  QStringLiteral("eQse"), QStringLiteral("eQsi"),    QStringLiteral("eQi"),
                                  QStringLiteral("eQl"),  QStringLiteral("eQg"),     QStringLiteral("eGLR"),
                                  QStringLiteral("eETA_UTI")};

// The results the Lombardia results editor writes together.
const QStringList RisultatiEditor{QStringLiteral("NL_EtaGn"),       QStringLiteral("NL_EtaC"),        QStringLiteral("NL_EtaD"),
                                  QStringLiteral("NL_EtaE"),        QStringLiteral("NL_EtaGS"),       QStringLiteral("NL_EPh"),
                                  QStringLiteral("NL_FabbCombRis"), QStringLiteral("NL_FabbEletRis"), QStringLiteral("NL_FabbCombAcs"),
                                  QStringLiteral("NL_FabbEletAcs"), QStringLiteral("NL_ETc")};

QString Annulla(const QStringList& campi) {
    QStringList s;
    for (const QString& c : campi) s << QStringLiteral("%1=NULLIF(%1, 0)").arg(c);
    return s.join(QStringLiteral(", "));
}

} // namespace

QString VersDa77a78(db::Database& lavoro, AmbienteRilascio&) {
    // The readings first, on the values as release 77 stored them.
    // A month's hot-water renewable part without the month's need.
    PROVA(Esegui(lavoro, db::Istruzione(QStringLiteral("UPDATE Ris_Zone_CCR SET QpAcs=NULL WHERE QpAcs=0 AND Qhsan IS NULL"))));

    // A results row never typed: every result 0.
    QStringList tuttiZero;
    for (const QString& c : RisultatiEditor) tuttiZero << c + QStringLiteral("=0");
    QStringList nulli;
    for (const QString& c : RisultatiEditor) nulli << c + QStringLiteral("=NULL");
    PROVA(Esegui(lavoro, db::Istruzione(QStringLiteral("UPDATE Rendimenti SET %1 WHERE %2")
                                            .arg(nulli.join(QStringLiteral(", ")), tuttiZero.join(QStringLiteral(" AND "))))));

    // The typed fuels and electricity of 0 of a row whose months are not computed: the
    // building's row of a job with zones was read over the zones' rows.
    const QString nonCalcolata =
        QStringLiteral("NOT (SELECT COUNT(*)>0 AND (COUNT(C.QH)=COUNT(*) OR COUNT(C.Qhsan)=COUNT(*)) "
                       "FROM Ris_Zone_CCR C WHERE %1)");
    const QString righeProprie = QStringLiteral("C.ID_ZONA=Rendimenti.ID_ZONA");
    const QString righeZone = QStringLiteral("C.ID_ZONA>0");
    PROVA(Esegui(lavoro, db::Istruzione(
                             QStringLiteral("UPDATE Rendimenti SET %1 WHERE CASE WHEN ID_ZONA=0 AND EXISTS (SELECT 1 FROM Zone) "
                                            "THEN %2 ELSE %3 END")
                                 .arg(Annulla({QStringLiteral("NL_FabbCombRis"), QStringLiteral("NL_FabbEletRis"),
                                               QStringLiteral("NL_FabbCombAcs"), QStringLiteral("NL_FabbEletAcs")}),
                                      nonCalcolata.arg(righeZone), nonCalcolata.arg(righeProprie)))));
    // The heating renewable energy and the summer results of a plant row whose months were
    // never computed.
    PROVA(Esegui(lavoro, db::Istruzione(QStringLiteral("UPDATE Ris_Zone_CCR SET %1 WHERE ID_ZONA IN (SELECT ID_ZONA FROM "
                                                       "Ris_Zone_CCR GROUP BY ID_ZONA HAVING COUNT(QH)<COUNT(*) AND "
                                                       "COUNT(Qhsan)<COUNT(*))")
                                            .arg(Annulla(QStringList{QStringLiteral("QpRinn")} + RisultatiEstivi)))));

    PROVA(Esegui(lavoro, db::Istruzione(QStringLiteral("UPDATE StrOpache SET ChkMassa=? WHERE ChkMassa=1 AND MassaNoInt IS NULL"),
                                        {ChkMassaNonCalcolata})));

    // The layout: the results take no default.
    PROVA(TogliPredefiniti(lavoro, QStringLiteral("Ris_Zone_CCR"),
                           QStringList{QStringLiteral("DistrQRiscAnalit"), QStringLiteral("DistrQAcsAnalit"), QStringLiteral("QpAcs"),
                                       QStringLiteral("QpRinn"), QStringLiteral("QauxE"), QStringLiteral("QauxD"),
                                       QStringLiteral("QhInterm")} +
                               RisultatiEstivi));
    PROVA(TogliPredefiniti(lavoro, QStringLiteral("Rendimenti"),
                           RisultatiEditor + QStringList{QStringLiteral("NL_Qs"), QStringLiteral("NL_Qp"), QStringLiteral("NL_Qw"),
                                                         QStringLiteral("NL_Qh")}));
    return {};
}

} // namespace bv
