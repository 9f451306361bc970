/*
 * Fills the Lombardia values and verdicts of page 10 of the report for one zone, and finds a zone
 * by its typed number. CaricaVerificheLombZona loads the zone through Lomb_CaricaVerifiche into a
 * DatiVerifica and copies its values. It takes each page row's verdict from the Lombardia rows of
 * Lomb_Righe, then writes for each row still without verdict what it lacks. A zone without results
 * returns with every verdict not verifiable and the same warning as every reason.
 */
#include "report/relazione/VerificheLombardiaZona.h"

#include "metodo/CodiceImpianto.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "report/relazione/DatiRelTec.h"
#include "shell/modBvMain.h"
#include "verify/CodiciVerifica.h"
#include "verify/DatiVerifica.h"
#include "verify/ValoriVerifica.h"
#include "verify/RegoleLombardia.h"

#include <QStringList>

#include <cmath>

namespace bv {

namespace {

QString GeneratoreLomb10(int codice) {
    static const char* const nomi[] = {"Caldaia", "Aria calda", "Pompa di calore", "Tabellato", "Caldaia a condensazione"};
    return codice >= 1 && codice <= 5 ? QString::fromUtf8(nomi[codice - 1]) : QString();
}

// What a value row without verdict lacks.
QString MotivoValoriLomb10(const std::optional<double>& calcolato, const QString& nomeCalcolato,
                           const std::optional<double>& limite, const QString& nomeLimite) {
    QStringList mancano;
    if (!calcolato) mancano << nomeCalcolato;
    if (!limite) mancano << nomeLimite;
    if (mancano.isEmpty()) return {};
    return QStringLiteral("Non disponibile: ") + mancano.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace

// Index i gives the check-code string of page row i; an index out of range gives an empty string.
QString CodiciRigaLombPagina10(int riga) {
    static const char* const codici[RigheLombPagina10] = {"9A", "8", "B", "C", "1", "467", "2", "D"};
    return riga >= 0 && riga < RigheLombPagina10 ? QString::fromLatin1(codici[riga]) : QString();
}

VerificheLombZona CaricaVerificheLombZona(const DatiRelTec& dati, db::Database& lavoro,
                                          const risultati::LavoroCalcolato& calcolato, long idZona) {
    VerificheLombZona z;
    z.idZona = idZona;
    // Every verdict starts not verifiable, so a page row no Lombardia row feeds stays without
    // verdict.
    z.esiti.fill(Esito::NonVerificabile);
    z.unitaEP = QStringLiteral("kWh/m²anno");
    DatiVerifica d;
    const StatoLombardia s =
        Lomb_CaricaVerifiche(idZona, dati.ZONA_CLIMATICA, dati.GRADI_GIORNO, calcolato.Codice(idZona),
                             dati.ImpiantoCentralizzato ? 0 : 1, dati.NormaL, lavoro, d, nullptr, calcolato);
    if (!s.trovato) {
        z.avviso = QStringLiteral("Risultati di calcolo della zona non disponibili: eseguire il calcolo della zona.");
        z.motivi.fill(z.avviso);
        return z;
    }
    z.trovata = true;
    const auto noto = [](const auto& v) { return valori::Come<double>(v); };

    z.generatore = GeneratoreLomb10(d.GEN_SCELTO);
    z.intervento = Lomb_Intervento(d.NL_Appl);
    z.categoria = d.CATEG_DPR412;
    z.etaG = noto(d.EtaG);
    z.etaGLim = noto(d.EtaGLim);
    z.ep = noto(d.EPRisc);
    z.epLim = noto(d.EPLim);
    if (d.EPVolume) z.unitaEP = QStringLiteral("kWh/m³anno");
    // The normalised index is left unset when the zone has no Rendimenti row.
    if (const risultati::RigaRendimenti* r = calcolato.Rendimenti(idZona)) z.indiceNormalizzato = r->FEN_CALCOLATO_CCR;
    z.quotaAcsMinima = Lomb_LimiteAcs(d.NormaL, dati.Storico != 0);
    z.acsRinnovabile = noto(d.QhSanRinn);
    // acsMinimo is the hot-water need times the minimum share: a need of 2000 with 50 % gives
    // 1000. It stays unset when the need is unknown.
    if (const std::optional<double> qhSan = noto(d.QhSan)) z.acsMinimo = *qhSan * z.quotaAcsMinima / 100.0;

    // The verdicts of the Lombardia rows.
    const std::array<RigaLomb, RigheLombardia> righe = Lomb_Righe(d, s, dati.Storico != 0);
    const auto riga = [&](int n) -> const RigaLomb& { return righe[static_cast<size_t>(n - 1)]; };
    // Interventions 6, 7 and 8 judge opaque components by Lombardia row 10, the others by row 9.
    const bool involucro30 = d.NL_Appl == 6 || d.NL_Appl == 7 || d.NL_Appl == 8;
    const int rigaOpache = involucro30 ? 10 : 9;

    // The generator row: by the intervention, else by the one of its checks required.
    int rigaUtile = 0;
    // Interventions 11 and 13 take row 7 for generator 3, else row 6, and intervention 12 takes
    // row 4. Other interventions take the first of checks 4, 6 and 7 that is required, else no
    // generator row.
    if (d.NL_Appl == 11 || d.NL_Appl == 13) rigaUtile = d.GEN_SCELTO == 3 ? 7 : 6;
    else if (d.NL_Appl == 12) rigaUtile = 4;
    else if (d.VerificaAbilitata(QStringLiteral("4"))) rigaUtile = 4;
    else if (d.VerificaAbilitata(QStringLiteral("6"))) rigaUtile = 6;
    else if (d.VerificaAbilitata(QStringLiteral("7"))) rigaUtile = 7;
    switch (rigaUtile) {
    case 4:
        z.didascaliaUtile = QStringLiteral("Rendimento termico utile, 30% Pn");
        z.didascaliaUtileMinimo = QStringLiteral("Rendimento termico utile minimo, 30% Pn");
        break;
    case 6:
        z.didascaliaUtile = QStringLiteral("Rendimento termico utile, 100% Pn");
        z.didascaliaUtileMinimo = QStringLiteral("Rendimento termico utile minimo, 100% Pn");
        break;
    case 7:
        z.didascaliaUtile = QStringLiteral("Rendimento utile riferito all'energia primaria");
        z.didascaliaUtileMinimo = QStringLiteral("Rendimento utile minimo rif. all'energia primaria");
        break;
    default: break;
    }
    if (rigaUtile) {
        z.etaUtile = riga(rigaUtile).calcolato;
        z.etaUtileMinimo = riga(rigaUtile).limite;
    }

    // The Lombardia row that feeds each page row, in page-row order. A 0 (no generator row) leaves
    // that verdict not verifiable.
    const int dalleRighe[RigheLombPagina10] = {rigaOpache, 8, 11, 12, 1, rigaUtile, 2, 13};
    for (int i = 0; i < RigheLombPagina10; ++i) {
        z.richieste[static_cast<size_t>(i)] = VerificaInMask(d.NL_Abil, CodiciRigaLombPagina10(i));
        if (dalleRighe[i] > 0) z.esiti[static_cast<size_t>(i)] = riga(dalleRighe[i]).esito;
    }
    // What a check without verdict lacks.
    const QString elementi = QStringLiteral("Elementi da verificare mancanti o senza dati sufficienti "
                                            "(vedere l'elenco della verifica nella finestra delle verifiche regionali).");
    for (int i : {R10Opache, R10Finestre, R10Igrometrica, R10Massa}) z.motivi[static_cast<size_t>(i)] = elementi;
    z.motivi[R10EP] = MotivoValoriLomb10(z.ep, QStringLiteral("indice EPh (da inserire con MODIFICA RISULTATI)"), z.epLim,
                                         QStringLiteral("valore limite"));
    z.motivi[R10RendGlobale] =
        MotivoValoriLomb10(z.etaG, QStringLiteral("rendimento globale (da inserire con MODIFICA RISULTATI)"), z.etaGLim,
                           QStringLiteral("rendimento limite"));
    z.motivi[R10RendUtile] = rigaUtile ? MotivoValoriLomb10(z.etaUtile, QStringLiteral("rendimento del generatore"),
                                                            z.etaUtileMinimo, QStringLiteral("rendimento minimo"))
                                       : QStringLiteral("Nessuna verifica del generatore per l'intervento scelto.");
    // The hot-water reason reads row 13 directly, since z keeps none of its values.
    z.motivi[R10Acs] = MotivoValoriLomb10(riga(13).calcolato, QStringLiteral("fabbisogno di acqua calda e sua quota rinnovabile"),
                                          riga(13).limite, QStringLiteral("copertura minima"));
    // Reasons are kept only for rows still without verdict, so a row with a verdict shows none.
    for (int i = 0; i < RigheLombPagina10; ++i)
        if (z.esiti[static_cast<size_t>(i)] != Esito::NonVerificabile) z.motivi[static_cast<size_t>(i)].clear();
    return z;
}

std::optional<ZonaRelazione> ZonaDaNumero(db::Database& lavoro, const QString& testo) {
    // Text that is not finite, is below 1 or is beyond the int range gives nothing. A fraction is
    // truncated, so "3.7" looks up zone 3.
    const double v = ValNum(testo.trimmed());
    if (!std::isfinite(v) || v < 1 || v > 2147483647.0) return std::nullopt;
    const qlonglong numero = static_cast<qlonglong>(std::trunc(v));
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ID_ZONA, NR_ZONA, DESCRIZIONE FROM Zone WHERE NR_ZONA=? ORDER BY ID_ZONA"), {numero}),
        lavoro, 1);
    // The result is indexed as r[column][row], so fewer than three columns or an empty first
    // column means no zone. Among duplicate numbers the lowest ID_ZONA comes first.
    if (r.size() < 3 || r[0].isEmpty()) return std::nullopt;
    return ZonaRelazione{static_cast<long>(r[0][0].toLongLong()), db::TestoCampo(r[1][0]), db::TestoCampo(r[2][0])};
}

} // namespace bv
