/*
 * Turns a run of the VTI engine into the values the structure editor's results tab shows, and
 * works out ground-contact U values and national U limits. ElaboraVti with the database loads the
 * stored layers and hands them to the overload that calls VtiCalcolaStruttura and copies its
 * results, scaling thickness to mm and condensate to g/m2. The ground functions return an empty
 * EsitoGround unless the structure is a floor or wall toward the ground. MuroPavInterrato reads
 * the basement wall linked to a floor, recomputes that wall's U values and writes them through
 * ScriviUMuroSuolo.
 */
#include "envelope/RisultatiStruttura.h"

#include "envelope/ScritturaStruttura.h"
#include "envelope/modVTI.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"
#include "metodo/LimitiNazionali.h"

namespace bv {

RisultatoElaboraVti ElaboraVti(modVTI& motore, const DatiStrutturaVti& valori, db::Database& lavoro,
                               const DatiLavoroVti& datiLavoro) {
    std::vector<StratoVti> strati;
    // Layers are read only for a stored structure computed from its layers. A known transmittance
    // or Codice 0 passes an empty list.
    if (!valori.TrasmNota && valori.Codice > 0) strati = LeggiStratiVti(lavoro, valori.Codice);
    return ElaboraVti(motore, valori, strati, lavoro, datiLavoro);
}

RisultatoElaboraVti ElaboraVti(modVTI& motore, const DatiStrutturaVti& valori, const std::vector<StratoVti>& strati,
                               db::Database& lavoro, const DatiLavoroVti& datiLavoro) {
    RisultatoElaboraVti e;
    e.Calcolo = VtiCalcolaStruttura(motore, lavoro, valori, strati, datiLavoro, datiLavoro.Norma);
    const RisultatoStrutturaVti& r = e.Calcolo;
    const VtiDatiStruttura& st = r.Struttura;
    e.Calcolata = r.Calcolata;
    e.RsiPot = st.RsiPot;
    e.RsiCcr = st.RsiCcr;
    e.RsePot = st.RsePot;
    e.RseCcr = st.RseCcr;
    e.MostraSuggerimentoVentilata = st.StratoVentForte != 0;
    e.Uproprie = r.Uproprie;
    e.Ueffettive = r.Ueffettive;
    // Metres to mm: 0.3 gives 300.
    e.SpessoreMm = r.Spessore * 1000.0;
    e.MassaAreica = r.MassaAreica;
    e.MassaNoInt = r.MassaNoInt;
    e.Permeanza = r.Permeanza;
    e.YIE = r.YIE;
    e.FattoreAttenuazione = r.FattoreAttenuazione;
    e.Sfasamento = r.Sfasamento;
    e.ChkMassa = r.ChkMassa;
    e.ChkVTI = r.ChkVTI;
    // Set before the early return, so the verdict and its look are filled even when nothing was
    // computed.
    e.Verdetto = LeggiVerdettoVti(r.ChkVTI, r.MotivoVti);
    e.Esito = AspettoVerdettoVti(e.Verdetto);
    if (!r.Calcolata) return e;

    // kg to g: a Qamm of 0.5 gives 500.
    e.CondensaAmmessaDefault = r.QammDefault * 1000.0;
    e.CondensaAmmessa = r.Qamm * 1000.0;
    // Without the inside humidity no result of the check is known.
    if (!r.VerificaVtiCalcolata()) return e;
    e.FattoreRichiesto = r.FRsiMax;
    e.FattoreComponente = r.FRsiComp;
    e.MeseCritico = r.MeseCritico;
    e.MeseMaMax = r.MeseMaMax;
    e.CondensaMassima = r.MaMax * 1000.0;
    // Without the check asked for, the icons and Evaporazione stay at their defaults.
    if (valori.VerificaVti) {
        e.MostraCondensaInterstiziale = e.CondensaMassima > 0;
        e.IconaSuperficie = IconaVerifica(r.SuperficieOk, QStringLiteral("Verde"), QStringLiteral("Rosso"));
        e.IconaCondensa = IconaVerifica(r.CondensaAmmessa, QStringLiteral("Verde"), QStringLiteral("Rosso"));
        e.IconaEvaporazione = IconaVerifica(r.EvaporazioneCompleta, QStringLiteral("Verde"), QStringLiteral("Rosso"));
        e.Evaporazione = r.EvaporazioneCompleta ? QStringLiteral("Completa") : QStringLiteral("Parziale");
    }
    return e;
}

EsitoGround PavimentoInterrato(const DatiStrutturaVti& valori, const VtiTreU& uProprie, const VtiDatiStruttura& record,
                               double ventoMedio) {
    if (valori.TipoStr != QLatin1String("P") || valori.TipoTrasm != QLatin1String("G")) return {};
    // A basement floor (TipoGround 3) needs its wall's number. Without one, only Motivo is filled.
    if (valori.Ground.TipoGround == 3 && valori.CodiceM <= 0) {
        EsitoGround e;
        e.Motivo = QStringLiteral("pavimento interrato senza parete associata");
        return e;
    }
    return VtiUPavimentoControterra(uProprie, valori.Ground, ventoMedio, {record.RsiVti, record.RsiPot, record.RsiCcr},
                                    {record.RseVti, record.RsePot, record.RseCcr});
}

EsitoGround MuroInterrato(db::Database& lavoro, const DatiStrutturaVti& valori, const VtiTreU& uProprie) {
    // A wall with a typed transmittance returns the default as well.
    if (valori.TipoStr != QLatin1String("M") || valori.TipoTrasm != QLatin1String("G") || valori.TrasmNota) return {};
    return VtiUMuroControterra(lavoro, valori.NumStr, uProprie);
}

QString MuroPavInterrato(db::Database& lavoro, const DatiStrutturaVti& pavimento, const VtiTreU& uProprie) {
    if (pavimento.TipoStr != QLatin1String("P") || pavimento.TipoTrasm != QLatin1String("G") ||
        pavimento.Ground.TipoGround != 3 || pavimento.CodiceM <= 0)
        return {};
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Codice, TrasmNota, Uvti_O, Upot_O, Uccr_O FROM StrOpache "
                                      "WHERE TipoStr='M' AND NumStr=?"),
                       {static_cast<qlonglong>(pavimento.CodiceM)}),
        lavoro, 1);
    // The columns come in the order selected: r[0] Codice, r[1] TrasmNota, then Uvti_O, Upot_O and
    // Uccr_O. No wall with that number means nothing is written and "" is returned.
    if (r.isEmpty() || r[0].isEmpty()) return {};
    // A wall with a known transmittance is left alone.
    if (r[1][0].toInt() != 0) return {};
    // Null reads as 0, which fails the checks below and leaves Valido false.
    auto numero = [](const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); };
    const VtiTreU uMuro{numero(r[2][0]), numero(r[3][0]), numero(r[4][0])};
    EsitoGround g;
    // && stops at the first failed check, so VtiGroundMuro, which fills g.U, runs only when every
    // input is usable.
    g.Valido = uMuro.igrometrica > 0 && uMuro.potenza > 0 && uMuro.energia > 0 && pavimento.Ground.Condut_Terreno > 0 &&
               pavimento.Ground.Profondita > 0 && pavimento.Ground.Spess_Perim >= 0 &&
               VtiGroundMuro(uProprie, 3, pavimento.Ground.Spess_Perim, pavimento.Ground.Condut_Terreno,
                             pavimento.Ground.Profondita, uMuro, g.U);
    QString istruzione;
    // Written even when Valido is false. ScriviUMuroSuolo then stores Null in all three U fields.
    const QString errore = ScriviUMuroSuolo(lavoro, static_cast<long>(r[0][0].toLongLong()), g, &istruzione);
    if (!errore.isEmpty())
        ui::Messaggio(QStringLiteral("Errore scrittura dati Muro associato.") + QStringLiteral("\r\n") + errore +
                          QStringLiteral("\r\n") + istruzione,
                      QLatin1Char('x'));
    return errore;
}

LimitiLeggeU LimitiLegge(const QString& zona, const QString& categoria, const QString& tipoStr, const QString& tipoTrasm,
                         int norma, bool portaOpaca) {
    LimitiLeggeU l;
    for (int stadio = 0; stadio < 3; ++stadio)
        l.Limiti[static_cast<std::size_t>(stadio)] = portaOpaca ? metodo::DL192LimiteUFinestre(zona, tipoTrasm, stadio)
                                                                : metodo::DL192LimiteUOpache(zona, categoria, tipoStr, tipoTrasm, norma, stadio);
    // The frame shows only when the 2010 stage, index 2, has a limit.
    l.Visibili = l.Limiti[2].has_value();
    return l;
}

// Only "M" takes 0.12; "P", "S" and any other text take 0.20.
double YieMassimaAmmessa(const QString& tipoStr) { return tipoStr == QLatin1String("M") ? 0.12 : 0.20; }

} // namespace bv
