#include "envelope/VtiClimaLavoro.h"

#include "envelope/VtiElabora.h"
#include "envelope/VtiStrutture.h"
#include "envelope/modVTI.h"
#include "platform/db/Db.h"
#include "metodo/LimitiNazionali.h"
#include "shell/clsBvMain.h"
#include "site/clima/FotografiaClima.h"
#include "site/clima/modUni10349.h"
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

bool ClimaVtiLavoroImpostato(db::Database& lavoro) {
    VtiClima c;
    c.Tmed = rigaMensile(lavoro, QStringLiteral("Tmed"), c.MesiMancanti);
    c.Pvap = rigaMensile(lavoro, QStringLiteral("Pvap"), c.MesiMancanti);
    return ClimaVtiImpostato(c);
}

void VtiLoadClimaLavoro(db::Database& lavoro, db::Database* climaArchivio, modVTI& motore) {
    motore.VtiLoadClima(LeggiClimaVti(lavoro, climaArchivio));
}

void VtiLoadClimaLavoro(clsBvDoc& documento, db::Database& climaArchivio, modVTI& motore) {
    db::Database* lavoro = documento.JobConn();
    if (!lavoro) return;
    VtiLoadClimaLavoro(*lavoro, climaArchivio.Aperto() ? &climaArchivio : nullptr, motore);
}

namespace {
// Under rule 3 the areal-mass check is asked only where the zone and the sunniest month's
// irradiance ask it: otherwise every structure but those of transmission "T" loses it.
void MassaNonRichiesta(clsBvDoc& documento, int norma, const QString& zona) {
    db::Database* lavoro = documento.Conn();
    if (norma != 3 || !lavoro) return;
    if (metodo::VerMassaRichiesta(3, zona, static_cast<float>(IrradMaxOrizzMese(*lavoro)), QStringLiteral("N"))) return;
    documento.Exec(db::Istruzione(QStringLiteral("UPDATE StrOpache SET ChkMassa=0 WHERE TipoTrasm<>?"), {QStringLiteral("T")}), 0);
}
} // namespace

QString RiportaLavoroAlComuneOriginale(db::Database& lavoro, db::Database* climaArchivio, modVTI& motore, bool* riportato,
                                       QString* comune) {
    if (riportato) *riportato = false;
    if (!ComuneCambiato(lavoro)) return {};
    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    const RitornoComune ritorno = RiportaComuneOriginale(lavoro);
    if (!ritorno.Errore.isEmpty()) return ritorno.Errore;
    // The structures were computed with the other municipality's climate.
    VtiLoadClimaLavoro(lavoro, climaArchivio, motore);
    std::optional<float> temperatura;
    if (const std::optional<double> adottata = LeggiDatiLavoroVti(lavoro).Temp_Out_Adottata)
        temperatura = static_cast<float>(*adottata);
    AggiornaVti(motore, temperatura, lavoro, false, false);
    const QString errore = t.Conferma();
    if (errore.isEmpty()) {
        if (riportato) *riportato = true;
        if (comune) *comune = ritorno.Comune;
    }
    return errore;
}

void SeguiLavoro(clsBvMain& app, modVTI& motore) {
    CambiamentiLavoro& c = app.Cambiamenti;
    db::Database& clima = app.conClima;
    const auto ricalcola = [&motore](const CambiamentoLavoro& x, bool a, bool b = false) {
        std::optional<float> temperatura;
        if (x.temperatura) temperatura = static_cast<float>(*x.temperatura);
        AggiornaVtiLavoro(motore, x.documento, temperatura, a, b);
    };
    c.Iscrivi(Cambiamento::LavoroAperto, [&clima, &motore](const CambiamentoLavoro& x) {
        VtiLoadClimaLavoro(x.documento, clima, motore);
    });
    c.Iscrivi(Cambiamento::ClimaCambiato, [&clima, &motore, ricalcola](const CambiamentoLavoro& x) {
        VtiLoadClimaLavoro(x.documento, clima, motore);
        ricalcola(x, false);
    });
    c.Iscrivi(Cambiamento::TemperaturaCambiata, [ricalcola](const CambiamentoLavoro& x) { ricalcola(x, false); });
    c.Iscrivi(Cambiamento::LavoroConvertito, [ricalcola](const CambiamentoLavoro& x) { ricalcola(x, true); });
    c.Iscrivi(Cambiamento::StruttureCambiate, [ricalcola](const CambiamentoLavoro& x) { ricalcola(x, false, true); });
    c.Iscrivi(Cambiamento::StruttureEliminate, [](const CambiamentoLavoro& x) {
        if (db::Database* lavoro = x.documento.Conn()) VerificaControterra(*lavoro);
    });
    c.Iscrivi(Cambiamento::NormaCambiata, [](const CambiamentoLavoro& x) { MassaNonRichiesta(x.documento, x.norma, x.zona); });
}

} // namespace bv
