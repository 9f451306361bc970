// Release step 76 to 77: the hygrothermal verdict of a structure gets one stored code per
// state. Until 76 a ChkVTI of 1 meant a check asked and never computed, one computed without
// the inside humidity, or one computed that failed in every part; the structure lists told
// them apart by the structure's row and the job's climate, and this step stores what they
// read: never computed (ChkVtiNonCalcolata) or computed without the inside humidity
// (ChkVtiSenzaUmidita), each with its reason in MotivoVTI; a check that failed in every part
// keeps its 1. The codes of a job whose structures the chain computed again on its way here
// (the step to release 10) are this release's already: they get their reason.
#include "convert/CampiLavoro.h"
#include "convert/RilasciLavoro.h"

#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiStrutture.h"
#include "envelope/modVTI.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"

#include <cmath>
#include <optional>

#define PROVA(x)                                                                                                               \
    do {                                                                                                                       \
        if (QString e_ = (x); !e_.isEmpty()) return e_;                                                                        \
    } while (0)

namespace bv {

using namespace convert;

namespace {

std::optional<double> numero(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

} // namespace

QString VersDa76a77(db::Database& lavoro, AmbienteRilascio& ambiente) {
    PROVA(AggiungiCampo(lavoro, QStringLiteral("StrOpache"), QStringLiteral("MotivoVTI"), db::dbText, 255, QVariant()));
    const QStringList campi{QStringLiteral("Codice"),      QStringLiteral("ChkVTI"),        QStringLiteral("TrasmNota"),
                            QStringLiteral("Uvti_O"),      QStringLiteral("AumentoUmid"),   QStringLiteral("ClasseConcVap"),
                            QStringLiteral("UmiditaCost"), QStringLiteral("PortataVap"),    QStringLiteral("VolumeVap"),
                            QStringLiteral("RicambioCost"), QStringLiteral("RicambioVar")};
    db::EsitoLettura esito;
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM StrOpache WHERE ChkVTI IN (1, ?, ?)"),
                       {ChkVtiSenzaUmidita, ChkVtiNonCalcolata}),
        lavoro, 0, &esito);
    if (!esito.riuscita() && esito.stato != db::NessunaRiga) return esito.errore;
    if (righe.isEmpty() || righe[0].isEmpty()) return {};

    // The structures were computed with the climate the job holds: without it, none was judged.
    modVTI motore;
    VtiLoadClimaLavoro(lavoro, ambiente.climaArchivio, motore);
    const bool clima = motore.VtiClimaImpostato();
    for (qsizetype r = 0; r < righe[0].size(); ++r) {
        const auto campo = [&](const QString& nome) { return righe[campi.indexOf(nome)][r]; };
        const int registrato = campo(QStringLiteral("ChkVTI")).toInt();
        int codice = registrato == 1 ? ChkVtiNonCalcolata : registrato;
        QVariant motivo;
        // Read as the calculation reads it: Null is a structure of layers, not a known transmittance.
        const bool nota = db::SiNoCampo(campo(QStringLiteral("TrasmNota")));
        const std::optional<double> u = numero(campo(QStringLiteral("Uvti_O")));
        if (nota) {
            motivo = MotivoVtiTrasmNota;
        } else if (!clima) {
            motivo = MotivoVtiSenzaClima;
        } else if (!u) {
            motivo = QStringLiteral("dati climatici del lavoro o dati della struttura mancanti");
        } else if (!(*u > 0)) {
            motivo = MotivoVtiSenzaStrati;
        } else if (const QStringList mancanti = UmiditaInternaMancanteRiga(campo); !mancanti.isEmpty()) {
            codice = ChkVtiSenzaUmidita;
            motivo = MotivoDatiMancanti(mancanti);
        } else if (registrato == 1) {
            continue; // computed: every part failed
        }
        PROVA(Esegui(lavoro, db::Istruzione(QStringLiteral("UPDATE StrOpache SET ChkVTI=?, MotivoVTI=? WHERE Codice=?"),
                                            {codice, motivo, campo(QStringLiteral("Codice"))})));
    }
    return {};
}

} // namespace bv
