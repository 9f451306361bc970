#include "envelope/VtiClimaLavoro.h"

#include "envelope/VtiElabora.h"
#include "envelope/VtiStrutture.h"
#include "envelope/modVTI.h"
#include "platform/db/Db.h"
#include "shell/Programma.h"
#include "shell/ServiziLavoro.h"
#include "shell/clsBvDoc.h"

#include <QDate>

#include <cmath>

namespace bv {

namespace {

// A monthly row of Dati_Climatici in engine order (October first); empty without the row.
// A month left empty, or holding no number, reads as 0 and sets mancanti.
std::optional<VtiMesi> rigaMensile(db::Database& lavoro, const QString& variabile, bool& mancanti) {
    // The month SET is a keyword: quoted.
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT OTT, NOV, DIC, GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\" "
                                      "FROM Dati_Climatici WHERE VARIABILE=?"),
                       {variabile}),
        lavoro, 1);
    if (r.size() < 12 || r[0].isEmpty()) return std::nullopt;
    VtiMesi m{};
    for (std::size_t i = 0; i < 12; ++i) {
        const QVariant& v = r[static_cast<qsizetype>(i)][0];
        bool ok = v.isValid() && !v.isNull();
        if (ok && v.typeId() == QMetaType::QString) v.toString().trimmed().toDouble(&ok);
        if (!ok) mancanti = true;
        m[i] = NumeroMemorizzato(v);
    }
    return m;
}

int meseData(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    QDate d = v.toDate();
    if (!d.isValid()) d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.month() : 0;
}

} // namespace

VtiClima LeggiClimaVti(db::Database& lavoro, db::Database* climaArchivio) {
    VtiClima c;
    c.Tmed = rigaMensile(lavoro, QStringLiteral("Tmed"), c.MesiMancanti);
    c.Pvap = rigaMensile(lavoro, QStringLiteral("Pvap"), c.MesiMancanti);
    if (climaArchivio && climaArchivio->Aperto()) {
        const QList<QVariantList> z = db::LeggiRighe(
            QStringLiteral("SELECT Zona, DataInizioRisc, DataFineRisc FROM Dpr412ZoneClima ORDER BY Zona"),
            *climaArchivio);
        const qsizetype n = z.isEmpty() ? 0 : z[0].size();
        for (qsizetype i = 0; i < n; ++i)
            c.Stagioni.push_back({z[0][i].toString().trimmed(), meseData(z[1][i]), meseData(z[2][i])});
    }
    const DatiLavoroVti dl = LeggiDatiLavoroVti(lavoro);
    c.Zona_Climatica = dl.Zona_Climatica;
    c.Temp_Out_Adottata = dl.Temp_Out_Adottata;
    c.Vento_Med = dl.Vento_Med;
    c.Magg_Isolanti = dl.Magg_Isolanti;
    c.Magg_NonIsolanti = dl.Magg_NonIsolanti;
    return c;
}

void VtiLoadClimaLavoro(db::Database& lavoro, db::Database* climaArchivio, modVTI& motore) {
    motore.VtiLoadClima(LeggiClimaVti(lavoro, climaArchivio));
}

void VtiLoadClimaLavoro(clsBvDoc& documento) {
    db::Database* lavoro = documento.JobConn();
    if (!lavoro) return;
    db::Database& clima = conClima();
    VtiLoadClimaLavoro(*lavoro, clima.Aperto() ? &clima : nullptr, Vti());
}

void CollegaServiziInvolucro() {
    ServiziLavoro& s = Servizi();
    s.VtiLoadClima = [](clsBvDoc& documento) { VtiLoadClimaLavoro(documento); };
    s.AggiornaVtiLavoro = [](clsBvDoc& documento, float temperatura) {
        AggiornaVtiLavoro(documento, temperatura, false, false);
    };
    s.AggiornaVtiLavoroOpzioni = [](clsBvDoc& documento, float temperatura, bool a, bool b) {
        AggiornaVtiLavoro(documento, temperatura, a, b);
    };
    s.VerificaControterra = [] { return VerificaControterra(); };
}

} // namespace bv
