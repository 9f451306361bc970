#include "site/clima/ComuneUtente.h"

#include "platform/db/Db.h"
#include "site/clima/LetturaClima.h"

namespace bv {

namespace {

QString nome(const QString& comune) { return comune.trimmed().toUpper(); }
QString sigla(const QString& provincia) { return provincia.trimmed().toUpper(); }

} // namespace

bool EsisteComuneUtente(db::Database& utente, const QString& comune, const QString& provincia) {
    return !clima::Vuoto(clima::Leggi(
        utente,
        db::Istruzione(QStringLiteral("SELECT Comune FROM Comuni WHERE Comune=? AND IFNULL(Provincia, '')=?"),
                       {nome(comune), sigla(provincia)}),
        QStringLiteral("SaveUser")));
}

QString DomandaSostituisciComune(const QString& comune) {
    return QStringLiteral("[Salvataggio dati Comune] Il Comune ") + db::ValoreSql(nome(comune), db::vbString) +
           QStringLiteral(" esiste già! Sostituirlo ?");
}

QString SalvaComuneUtente(db::Database& utente, const ArchiviClima& archivi, const DatiClimaSito& dati) {
    if (!archivi.Clima) return QStringLiteral("Archivio climatico non aperto.");
    db::Database& clima = *archivi.Clima;
    const QString n = nome(dati.Comune);
    const QString p = sigla(dati.Provincia);
    if (n.isEmpty()) return QStringLiteral("Inserire una descrizione per il comune");
    const clima::Righe est = clima::Leggi(
        clima, db::Istruzione(QStringLiteral("SELECT Codice FROM LocRiferEst WHERE Localita=? ORDER BY Codice"),
                              {dati.LocRifEstiva.trimmed()}),
        QStringLiteral("SaveUser"));
    const long codEst = clima::Vuoto(est) ? 0 : clima::Intero(est[0][0]);

    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("Provincia"), p, db::vbString, true);
    // A value the site does not know is stored Null, never 0.
    const auto intero = [](const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); };
    b.CampoSql(QStringLiteral("Altitudine"), intero(dati.Altitudine), db::vbInteger);
    b.CampoSql(QStringLiteral("Latitudine_Gr"), intero(dati.LatitudineGr), db::vbInteger);
    b.CampoSql(QStringLiteral("Latitudine_Min"), intero(dati.LatitudineMin), db::vbInteger);
    b.CampoSql(QStringLiteral("Longitudine_Gr"), intero(dati.LongitudineGr), db::vbInteger);
    b.CampoSql(QStringLiteral("Longitudine_Min"), intero(dati.LongitudineMin), db::vbInteger);
    b.CampoSql(QStringLiteral("LOCALITA_RIF_TEMP"), static_cast<qlonglong>(LocRifInvIndex(clima, dati.LocRifTemp)), db::vbLong);
    b.CampoSql(QStringLiteral("LOCALITA_RIF_VENTO"), static_cast<qlonglong>(LocRifInvIndex(clima, dati.LocRifVento)),
               db::vbLong);
    b.CampoSql(QStringLiteral("LOCALITA_RIF_SOLE"), static_cast<qlonglong>(LocRifInvIndex(clima, dati.LocRifSole)), db::vbLong);
    b.CampoSql(QStringLiteral("LOCALITA_RIF_EST"), static_cast<qlonglong>(codEst), db::vbLong);
    b.CampoSql(QStringLiteral("Gradi_Giorno"), intero(GradiGiornoNoti(dati.GradiGiorno)), db::vbInteger);
    b.CampoSql(QStringLiteral("Regione_Vento"), dati.RegioneVento, db::vbString);
    b.CampoSql(QStringLiteral("Km_al_Mare"), dati.KmAlMare, db::vbString);
    // A speed or a summer value missing is stored Null too.
    const auto oNull = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    b.CampoSql(QStringLiteral("Vento_Med"), oNull(dati.VentoMedio), db::vbSingle);
    b.CampoSql(QStringLiteral("Vento_Max"), oNull(dati.VentoMassimo), db::vbSingle);
    b.CampoSql(QStringLiteral("Temp_Out_Prog"), dati.TempProgetto ? QVariant(*dati.TempProgetto) : QVariant(), db::vbSingle);
    b.CampoSql(QStringLiteral("Zona_Climatica"), dati.ZonaClimatica, db::vbString);
    b.CampoSql(QStringLiteral("TeBa"), oNull(dati.TempBulboSecco), db::vbSingle);
    b.CampoSql(QStringLiteral("UmR"), oNull(dati.UmiditaRel), db::vbSingle);
    b.CampoSql(QStringLiteral("TeBu"), oNull(dati.TempBulboUmido), db::vbSingle);

    db::Istruzione ist;
    if (EsisteComuneUtente(utente, n, p)) {
        ist = b.SqlAggiornamento(utente, QStringLiteral("Comuni"));
        ist.Aggiungi(QStringLiteral(" WHERE Comune=? AND IFNULL(Provincia, '')=?"), {n, p});
    } else {
        b.CampoSql(QStringLiteral("Comune"), n, db::vbString);
        ist = b.SqlInserimento(utente, QStringLiteral("Comuni"));
    }
    return db::EseguiComando(utente, ist, 1);
}

QString MessaggioComuneSalvato(const QString& comune) {
    return QStringLiteral("Comune salvato in archivio Utente\n") + db::ValoreSql(nome(comune), db::vbString);
}

QString MessaggioErroreComuneUtente(const QString& finestra, const QString& errore) {
    return QStringLiteral("Errore aggiornamento Comune (") + finestra + QStringLiteral(")\n") + errore;
}

} // namespace bv
