#include "verify/RigheRegionali.h"

#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiStrutture.h"
#include "metodo/CodiceImpianto.h"
#include "metodo/Conversioni.h"
#include "metodo/LimitiNazionali.h"
#include "verify/ValoriVerifica.h"
#include "platform/db/Db.h"

#include <algorithm>
#include <cmath>

namespace bv {

namespace {
using valori::Id;
using valori::Numero;
} // namespace

namespace {

// The fields of a plant row as stored, in the order asked; without the row no data row.
TabellaRecord TabellaImpianto(const risultati::RigaRendimenti* r, const QStringList& campi) {
    if (!r) return {};
    TabellaRecord t(campi);
    QVariantList riga;
    for (const QString& c : campi) riga << r->Valore(c);
    t.AggiungiRiga(std::move(riga));
    return t;
}

} // namespace

TabellaRecord RigaRisultatiZona(db::Database& lavoro, const risultati::LavoroCalcolato& risultati, long idZona,
                                const QStringList& campiImpianto, const QStringList& campiZona, DatiVerifica& d) {
    QStringList colonne = campiZona;
    colonne << (idZona != 0 ? QStringLiteral("SUP_EST_LORDA_PR AS SupDisp") : QStringLiteral("SUPERF_EST_LORDA AS SupDisp"));
    const risultati::RigaRendimenti* impianto = risultati.Rendimenti(idZona);
    TabellaRecord zona;
    if (impianto)
        zona = idZona != 0 ? LoadRec(db::Istruzione(QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) +
                                                        QStringLiteral(" FROM Zone WHERE ID_ZONA=?"),
                                                    {Id(idZona)}),
                                     lavoro)
                           : LoadRec(QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) +
                                         QStringLiteral(" FROM Dati_Edificio LIMIT 1"),
                                     lavoro);
    QStringList campi = campiImpianto;
    campi << campiZona << QStringLiteral("SupDisp");
    TabellaRecord riga(campi);
    if (impianto && zona.Righe() > 0) {
        QVariantList valori;
        for (const QString& c : campiImpianto) valori << impianto->Valore(c);
        for (int k = 0; k <= campiZona.size(); ++k) valori << zona.Valore(k, 0);
        riga.AggiungiRiga(std::move(valori));
    }
    if (riga.Righe() == 0)
        d.Incompleto(idZona == 0 ? QStringLiteral("Risultati di calcolo dell'edificio mancanti.")
                                 : QStringLiteral("Risultati di calcolo della zona %1 mancanti.").arg(idZona));
    return riga;
}

TabellaRecord CampiImpiantoZona(const risultati::LavoroCalcolato& risultati, long idZona, const QStringList& campi) {
    return TabellaImpianto(risultati.ImpiantoZona(idZona), campi);
}

TabellaRecord CampiRendimenti(const risultati::LavoroCalcolato& risultati, long idRiga, const QStringList& campi) {
    return TabellaImpianto(risultati.Rendimenti(idRiga), campi);
}

void LeggiAcquaCalda(const risultati::LavoroCalcolato& risultati, long idZona, bool conZone, int rendimentiPer,
                     metodo::CodiceImpianto codiceImpianto, DatiVerifica& d) {
    using risultati::Mensile;
    // Of the zone's own plant: a zone with its own water heater or a plant of its own.
    const bool propria = rendimentiPer == 1 && !metodo::AcsCentrale(codiceImpianto);
    std::vector<long> righe;
    if (!conZone) {
        righe = {0};
    } else if (propria) {
        righe = {idZona};
    } else {
        // Over every zone: a zone without monthly rows has no year, nor has the building.
        if (!risultati.ZoneSenzaMesi().empty()) {
            d.QhSan.reset();
            d.QhSanRinn.reset();
            return;
        }
        for (auto it = risultati.righe.upper_bound(0); it != risultati.righe.end(); ++it) righe.push_back(it->first);
    }
    // The year's sum, only when every month of every row read holds the value: a year with a
    // month never computed is no year.
    d.QhSan = risultati.Somma(righe, Mensile::Qhsan);
    // The renewable part of a month: the primary energy the plant draws from renewables
    // (QpAcs by the plant's factor), at most the month's need. A plant with no renewable
    // factor has none whatever QpAcs holds; otherwise a month lacking either value is unknown.
    // Only the rows with their plant row count.
    double somma = 0;
    bool mesi = false;
    for (long id : righe) {
        const risultati::RigaCalcolata* r = risultati.Riga(id);
        if (!r || !r->impianto) continue;
        const double fattore = std::abs(r->impianto->ACS_CON_QP_RIN.value_or(0));
        for (const risultati::MeseCalcolato& m : r->mesi) {
            mesi = true;
            const std::optional<double> qhsan = m[Mensile::Qhsan], qpAcs = m[Mensile::QpAcs];
            if (!qhsan || (fattore != 0 && !qpAcs)) {
                d.QhSanRinn.reset();
                return;
            }
            if (fattore == 0) somma += std::min(*qhsan, 0.0);
            else if (*qhsan - *qpAcs * fattore > 0) somma += *qpAcs * fattore;
            else somma += *qhsan;
        }
    }
    d.QhSanRinn = mesi && std::isfinite(somma) ? std::optional<double>(somma) : std::nullopt;
}

std::optional<double> QuotaRinnovabileAcs(const DatiVerifica& d) {
    if (!d.QhSan || !d.QhSanRinn || !(*d.QhSan > 0)) return std::nullopt;
    return 100.0 * *d.QhSanRinn / *d.QhSan;
}

bool AcsAssente(const DatiVerifica& d) { return d.QhSan && !(*d.QhSan > 0); }

bool ComponentiNoti(const TabellaRecord& componenti) {
    const int colonna = componenti.Colonna(QStringLiteral("Verificabile"));
    if (colonna < 0) return true;
    for (int r = 0; r < componenti.Righe(); ++r)
        if (!componenti.Valore(colonna, r).toBool()) return false;
    return true;
}

bool ZonaClimaticaNota(const QString& zona) {
    const QString z = zona.trimmed().toUpper();
    return z.size() == 1 && z.at(0) >= QLatin1Char('A') && z.at(0) <= QLatin1Char('F');
}

bool LimiteEstivoNoto(const DatiVerifica& d) {
    const QString zona = d.ZONA_CLIMATICA.trimmed().toUpper();
    return !d.CATEG_DPR412.trimmed().isEmpty() && zona.size() == 1 && QStringLiteral("ABCDEF").contains(zona);
}

bool ClimaMensileNoto(db::Database& lavoro) {
    // The rule of the structures' calculation, which every reading of their verdicts follows.
    return ClimaVtiLavoroImpostato(lavoro);
}

bool MassaRichiestaRegionale(const DatiVerifica& d) {
    if (!ZonaClimaticaNota(d.ZONA_CLIMATICA) || !d.IrradMax) return true;
    return metodo::VerMassaRichiesta(2, d.ZONA_CLIMATICA, *d.IrradMax, QString());
}

Esito EsitoChkVTI(const VerdettoVti& verdetto, bool climaNoto) {
    if (!climaNoto || verdetto.Stato == StatoVti::NonVerificabile) return Esito::NonVerificabile;
    return verdetto.Stato == StatoVti::Positiva ? Esito::Positiva : Esito::Negativa;
}

std::optional<double> IrradMaxNota(db::Database& lavoro) {
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\", OTT, NOV, DIC "
                                      "FROM Dati_Climatici WHERE VARIABILE=?"),
                       {QStringLiteral("H_000")}),
        lavoro);
    if (r.size() < 12 || r[0].isEmpty()) return std::nullopt;
    double massimo = 0;
    for (const QVariantList& mese : r) {
        const std::optional<double> h = Numero(mese[0]);
        if (!h) return std::nullopt;
        massimo = std::max(massimo, *h);
    }
    return metodo::IrradianzaDaMJGiorno(massimo);
}

} // namespace bv
