#include "envelope/VtiElabora.h"

#include "envelope/FinestreUw.h"
#include "envelope/ScritturaStruttura.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/modVTI.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/num/Plausibili.h"
#include "platform/ui/Avanzamento.h"
#include "platform/ui/Ui.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace bv {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString codiceStruttura(const DatiStrutturaVti& s) { return s.TipoStr + QString::number(s.NumStr); }

QString testoStratoNullo(int strato, const QString& codice) {
    return QStringLiteral("Strato ") + QString::number(strato) + QStringLiteral(" di spessore nullo, struttura ") + codice;
}

// A stored U value; Null is no value (NaN).
double numero(const QVariant& v) { return db::NumeroNoto(v).value_or(std::numeric_limits<double>::quiet_NaN()); }

} // namespace

void MostraAvvisiRicalcolo(const AvvisiRicalcolo& avvisi) {
    if (avvisi.Vuoti()) return;
    QString testo = QStringLiteral("ATTENZIONE!");
    if (avvisi.ClimaNonImpostato) testo = MessaggioClimaNonImpostato();
    if (!avvisi.NonCalcolate.isEmpty()) {
        testo += crlf + QStringLiteral("Trasmittanza non calcolata per le strutture seguenti:");
        for (qsizetype i = 0; i < avvisi.NonCalcolate.size(); ++i) {
            testo += crlf + avvisi.NonCalcolate.at(i);
            if (i < avvisi.MotiviNonCalcolate.size() && !avvisi.MotiviNonCalcolate.at(i).isEmpty())
                testo += QStringLiteral(" (") + avvisi.MotiviNonCalcolate.at(i) + QStringLiteral(")");
        }
        testo += crlf + QStringLiteral("Completare i dati delle strutture indicate.");
    }
    if (!avvisi.VtiNonVerificabili.isEmpty()) {
        testo += crlf + QStringLiteral("Verifica termoigrometrica non verificabile per le strutture seguenti:");
        for (qsizetype i = 0; i < avvisi.VtiNonVerificabili.size(); ++i) {
            testo += crlf + avvisi.VtiNonVerificabili.at(i);
            if (i < avvisi.MotiviVtiNonVerificabili.size())
                testo += QStringLiteral(" (") + avvisi.MotiviVtiNonVerificabili.at(i) + QStringLiteral(")");
        }
    }
    if (!avvisi.SenzaVento.isEmpty()) {
        testo += crlf + QStringLiteral("Velocità media del vento del lavoro non disponibile: trasmittanza per il calcolo "
                                       "energetico non calcolata per le strutture ") +
                 avvisi.SenzaVento.join(QStringLiteral(", ")) +
                 QStringLiteral(". Inserirla nei dati del vento dei dati climatici del lavoro.");
    }
    if (!avvisi.Conservate.isEmpty()) {
        testo += crlf + QStringLiteral("Valori registrati conservati, non ricalcolabili con i dati attuali (trasmittanze, "
                                       "verifiche), per le strutture ") +
                 avvisi.Conservate.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (!avvisi.StratiNulli.isEmpty()) {
        testo += crlf + QStringLiteral("Strati di spessore nullo esclusi dal calcolo:");
        for (const QString& s : avvisi.StratiNulli) testo += crlf + s;
    }
    ui::Messaggio(testo, QLatin1Char('!'));
}

// ---- One structure -----------------------------------------------------------------------------

namespace {
EsitoVtiElabora elaboraStruttura(modVTI& motore, bool salva, db::Database& lavoro, DatiStrutturaVti& s,
                                 const std::vector<StratoVti>& strati, const DatiLavoroVti& datiLavoro, int norma,
                                 AvvisiRicalcolo* avvisi, const std::optional<double>* tempEsterna, bool conserva,
                                 ScrittureStrutture* ripetute = nullptr);
} // namespace

EsitoVtiElabora VtiElaboraStruttura(modVTI& motore, bool salva, db::Database& lavoro, long codice,
                                    const DatiLavoroVti& datiLavoro, int norma, AvvisiRicalcolo* avvisi) {
    EsitoVtiElabora esito;
    std::optional<DatiStrutturaVti> s = LeggiStrutturaVti(lavoro, codice, &esito.Errore);
    if (!s) return esito;
    std::vector<StratoVti> strati;
    if (!s->TrasmNota) {
        bool troppi = false;
        strati = LeggiStratiVti(lavoro, codice, &esito.Errore, &troppi);
        if (!esito.Errore.isEmpty()) {
            esito.Esiste = true;
            return esito;
        }
        if (troppi) s->NonValidi << TestoTroppiStrati();
    }
    return elaboraStruttura(motore, salva, lavoro, *s, strati, datiLavoro, norma, avvisi, nullptr, false);
}

namespace {

// A structure read with its layers (s.NonValidi already naming too many layers): computed, and
// with salva its results written.
// tempEsterna, when given, is the structure's new outside temperature: it is computed with it
// and it is written with the results, as if it had been stored before the structure was read.
// Given empty (the job's design temperature is missing), the structure's temperature is missing
// for the calculation and the one stored stays as it is.
EsitoVtiElabora elaboraStruttura(modVTI& motore, bool salva, db::Database& lavoro, DatiStrutturaVti& s,
                                 const std::vector<StratoVti>& strati, const DatiLavoroVti& datiLavoro, int norma,
                                 AvvisiRicalcolo* avvisi, const std::optional<double>* tempEsterna, bool conserva,
                                 ScrittureStrutture* ripetute) {
    EsitoVtiElabora esito;
    const double* nuovaTempEsterna = tempEsterna && *tempEsterna ? &**tempEsterna : nullptr;
    if (nuovaTempEsterna) {
        s.TempEsterna = *nuovaTempEsterna;
        s.TempEsternaMancante = false;
    } else if (tempEsterna) {
        s.TempEsternaMancante = true;
    }
    esito.Esiste = true;
    esito.Risultato = VtiCalcolaStruttura(motore, lavoro, s, strati, datiLavoro, norma);
    const RisultatoStrutturaVti& r = esito.Risultato;
    // The structure's code is made only for a warning.
    QString codiceTesto;
    const auto codice = [&]() -> const QString& {
        if (codiceTesto.isEmpty()) codiceTesto = codiceStruttura(s);
        return codiceTesto;
    };

    // Layers of thickness 0 are left out: the user hears of them.
    for (int strato : r.Strati.SpessoreNullo) {
        if (avvisi) avvisi->StratiNulli << testoStratoNullo(strato, codice());
        else ui::Messaggio(QStringLiteral("Attenzione! ") + testoStratoNullo(strato, codice()), QLatin1Char('x'));
    }

    if (!salva) return esito;

    // A wall toward the ground is judged in the ground pass, with its floor's new values.
    const bool muroSuolo = s.TipoTrasm == QLatin1String("G") && s.TipoStr == QLatin1String("M");
    if (r.ClimaNonImpostato) {
        // One word about the climate for the whole recalculation.
        if (avvisi) avvisi->ClimaNonImpostato = true;
        else ui::Messaggio(MessaggioClimaNonImpostato(), QLatin1Char('!'));
    }
    if (!r.Ueffettive && (!muroSuolo || r.DatiNonValidi)) {
        if (avvisi) {
            avvisi->NonCalcolate << codice();
            avvisi->MotiviNonCalcolate << r.MotivoNonCalcolata;
        } else {
            AvvisiRicalcolo uno;
            uno.NonCalcolate << codice();
            uno.MotiviNonCalcolate << r.MotivoNonCalcolata;
            MostraAvvisiRicalcolo(uno);
        }
    } else if (r.ChkVTI == ChkVtiSenzaUmidita) {
        // Computed, but the check asked for rests on an inside humidity not given: the verdict
        // as every reader of the row gives it.
        const QString motivo = LeggiVerdettoVti(r.ChkVTI, r.MotivoVti).Motivo;
        if (avvisi) {
            avvisi->VtiNonVerificabili << codice();
            avvisi->MotiviVtiNonVerificabili << motivo;
        } else {
            AvvisiRicalcolo uno;
            uno.VtiNonVerificabili << codice();
            uno.MotiviVtiNonVerificabili << motivo;
            MostraAvvisiRicalcolo(uno);
        }
    }
    if (r.EnergiaSenzaVento && r.Ueffettive) {
        if (avvisi) {
            avvisi->SenzaVento << codice();
        } else {
            AvvisiRicalcolo uno;
            uno.SenzaVento << codice();
            MostraAvvisiRicalcolo(uno);
        }
    }
    ScritturaStruttura modo;
    modo.TempEsterna = nuovaTempEsterna;
    modo.ConservaNonCalcolati = conserva;
    modo.Ripetute = ripetute;
    const EsitoScritturaStruttura scritta = ScriviStruttura(lavoro, s, &r, modo);
    esito.Errore = scritta.Errore;
    if (scritta.Conservati && avvisi) avvisi->Conservate << codice();
    return esito;
}

} // namespace

bool VtiElabora(modVTI& motore, bool salva, db::Database& lavoro, long codice, const QString& zona, double tempOutAdottata,
                double ventoMedio, int norma, int maggIsolanti, int maggNonIsolanti, VtiTreU& u,
                double& spessore, double& massa, double& permeanza, double& qamm) {
    DatiLavoroVti dl;
    dl.Zona_Climatica = zona;
    // The classic callers pass no missing temperature: a number that is none is not valid.
    dl.Temp_Out_Adottata = tempOutAdottata;
    if (!std::isfinite(tempOutAdottata)) dl.NonValidi << QStringLiteral("Temperatura esterna di progetto");
    // A wind that is no number (NaN) is missing: the structures that need it are not computed.
    if (std::isfinite(ventoMedio) && ventoMedio >= 0) dl.Vento_Med = ventoMedio;
    dl.Norma = norma;
    dl.Magg_Isolanti = maggIsolanti;
    dl.Magg_NonIsolanti = maggNonIsolanti;
    const DatiLavoroVti job = LeggiDatiLavoroVti(lavoro);
    dl.IrradianzaMax = job.IrradianzaMax;
    dl.Categ_DPR412 = job.Categ_DPR412;
    const EsitoVtiElabora e = VtiElaboraStruttura(motore, salva, lavoro, codice, dl, norma);
    const RisultatoStrutturaVti& r = e.Risultato;
    u = r.Uproprie;
    spessore = r.Spessore;
    massa = r.MassaAreica;
    permeanza = r.Permeanza;
    qamm = r.Qamm;
    if (!e.Errore.isEmpty())
        ui::Messaggio(QStringLiteral("Errore nel calcolo della struttura.") + crlf + e.Errore, QLatin1Char('x'));
    return e.Esiste && r.Calcolata;
}

// ---- The recalculation -----------------------------------------------------------------------

bool AggiornaVti(modVTI& motore, std::optional<float>& temperatura, db::Database& lavoro, bool a, bool b) {
    DatiLavoroVti dl = LeggiDatiLavoroVti(lavoro);
    if (a || b) {
        temperatura.reset();
        if (dl.Temp_Out_Adottata) temperatura = static_cast<float>(*dl.Temp_Out_Adottata);
    }
    dl.Temp_Out_Adottata.reset();
    if (temperatura) dl.Temp_Out_Adottata = *temperatura;
    // A design temperature that is no value: no structure is computed with it, and it is
    // written nowhere. A missing one: the structures that need it are not computed (their own
    // temperature left as stored), and it is written nowhere either.
    const bool temperaturaValida = temperatura && Plausibile(Grandezza::Temperatura, *temperatura);
    if (temperatura && !temperaturaValida && dl.NonValidi.isEmpty())
        dl.NonValidi << QStringLiteral("Temperatura esterna di progetto");
    dl.MuriSuoloDopo = true; // the ground pass below judges them with their floors' new values
    const bool nuovaTemperatura = !a && !b;

    AvvisiRicalcolo avvisi;
    QString errore;
    // The outside temperature as it is stored (a single-precision value at its shortest form).
    const std::optional<double> tempEsterna =
        temperaturaValida ? std::optional<double>(db::ValoreReale(QVariant(db::ValoreReale(QVariant(*temperatura)))))
                          : std::nullopt;
    // Every write of the recalculation is one transaction: all or nothing.
    auto esegui = [&]() -> QString {
        db::EsitoLettura esito;
        db::Transazione t(lavoro);
        if (!t.Attiva()) return t.Errore();
        // Every structure's row is written by the same few statements.
        ScrittureStrutture scritture(lavoro);

        const auto n = static_cast<qsizetype>(db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM StrOpache"), &esito));
        if (esito.stato == db::LetturaFallita) return esito.errore;
        // Shown, not stoppable: the change that asked for it is already stored, and results of
        // the old data must not stay beside it.
        ui::Avanzamento avanzamento(QStringLiteral("Ricalcolo strutture in corso..."), n);
        // The structures are read a block at a time in ascending Codice, each block from the
        // Codice after the last one of the block before, and their layers in one query per
        // block: a structure's row is written only with its own results, so a block read after
        // the earlier ones were written holds what each structure's own read would.
        constexpr int blocco = 256;
        std::vector<StratoVti> strati;
        // The walls toward the ground that may take their effective values from their floor,
        // for the ground pass below (which reads them again, as stored).
        std::vector<long> candidatiSuolo;
        qsizetype passo = 0;
        qint64 primo = std::numeric_limits<qint64>::min();
        for (bool altri = true; altri;) {
            QString errLettura;
            std::vector<DatiStrutturaVti> lette = LeggiStruttureVti(lavoro, primo, blocco, &errLettura);
            if (!errLettura.isEmpty()) return errLettura;
            if (lette.empty()) break;
            altri = lette.size() == static_cast<std::size_t>(blocco) && lette.back().Codice < std::numeric_limits<qint64>::max();
            primo = static_cast<qint64>(lette.back().Codice) + 1;
            StratiVtiInSequenza stratiBlocco(lavoro, lette.front().Codice, lette.back().Codice);
            for (DatiStrutturaVti& s : lette) {
                avanzamento.Passo(passo++);
                const long codice = s.Codice;
                strati.clear();
                if (!s.TrasmNota) {
                    bool troppi = false;
                    const QString errStrati = stratiBlocco.Strati(codice, strati, troppi);
                    if (!errStrati.isEmpty()) return errStrati;
                    if (troppi) s.NonValidi << TestoTroppiStrati();
                }
                const QString& trasm = s.TipoTrasm; // never written by the recalculation
                if (!s.TrasmNota && s.TipoStr == QLatin1String("M") && trasm == QLatin1String("G"))
                    candidatiSuolo.push_back(codice);
                // A structure on the outside air takes the new temperature, written with its
                // results; without one it is not computed (a temperature not valid stops every
                // structure).
                const bool allAperto = nuovaTemperatura && (temperaturaValida || !temperatura) &&
                                       (trasm == QLatin1String("E") || trasm == QLatin1String("T"));
                const EsitoVtiElabora e = elaboraStruttura(motore, true, lavoro, s, strati, dl, dl.Norma, &avvisi,
                                                           allAperto ? &tempEsterna : nullptr, a, &scritture);
                if (!e.Errore.isEmpty()) return e.Errore;
            }
        }

        // Walls toward the ground computed from their layers: from their basement floor. Each
        // one the loop met is read again by its key, with the values it now stores.
        QList<QVariantList> muri{{}, {}, {}, {}, {}};
        for (const long codice : candidatiSuolo) {
            const QList<QVariantList> r = db::LeggiRighe(
                db::Istruzione(QStringLiteral("SELECT Codice, NumStr, Uvti_O, Upot_O, Uccr_O FROM StrOpache WHERE Codice=? "
                                              "AND TipoStr='M' AND TipoTrasm='G' AND IFNULL(TrasmNota,0)=0"),
                               {static_cast<qlonglong>(codice)}),
                lavoro, 1, &esito);
            if (esito.stato == db::LetturaFallita) return esito.errore;
            if (r.isEmpty() || r[0].isEmpty()) continue;
            for (int c = 0; c < 5; ++c) muri[c] << r[c][0];
        }
        const qsizetype nm = muri[0].size();
        // Their floors, read once for all the walls.
        QString errPavimenti;
        const std::map<long, QVariantList> pavimenti =
            nm > 0 ? LeggiPavimentiPerMuro(lavoro, &errPavimenti) : std::map<long, QVariantList>();
        if (!errPavimenti.isEmpty()) return errPavimenti;
        for (qsizetype i = 0; i < nm; ++i) {
            const long codice = static_cast<long>(muri[0][i].toLongLong());
            const long numStr = static_cast<long>(muri[1][i].toLongLong());
            const auto pav = pavimenti.find(numStr);
            const EsitoGround g = VtiUMuroControterra(pav == pavimenti.end() ? nullptr : &pav->second,
                                                      {numero(muri[2][i]), numero(muri[3][i]), numero(muri[4][i])});
            const QString codiceMuro = QStringLiteral("M") + QString::number(numStr);
            if (!g.Valido) {
                avvisi.NonCalcolate << codiceMuro;
                avvisi.MotiviNonCalcolate << g.Motivo;
            }
            // A converted job keeps the wall's values until they can be computed.
            bool conservati = false;
            const QString e = ScriviUMuroSuolo(lavoro, codice, g, nullptr, a, &conservati, &scritture);
            if (conservati && !avvisi.Conservate.contains(codiceMuro)) avvisi.Conservate << codiceMuro;
            if (!e.isEmpty()) return e;
        }

        // Thermal bridges and windows on the outside air follow the new temperature.
        if (nuovaTemperatura && temperaturaValida) {
            const QString e = db::EseguiComando(
                lavoro, db::Istruzione(QStringLiteral("UPDATE Ponti_T SET Tout=? WHERE Tp='E' OR Tp='T'"),
                                       {static_cast<double>(*temperatura)}),
                0);
            if (!e.isEmpty()) return e;
        }
        if (!b) {
            if (a) {
                const QList<QVariantList> finestre =
                    db::LeggiRighe(QStringLiteral("SELECT Fin FROM Finestre ORDER BY Fin"), lavoro, 0, &esito);
                if (esito.stato == db::LetturaFallita) return esito.errore;
                const qsizetype nf = finestre.isEmpty() ? 0 : finestre[0].size();
                for (qsizetype i = 0; i < nf; ++i) {
                    const long fin = static_cast<long>(finestre[0][i].toLongLong());
                    QString errTelai;
                    const std::vector<TelaioFinestra> telai = LeggiTelaiFinestra(lavoro, fin, &errTelai);
                    if (!errTelai.isEmpty()) return errTelai;
                    std::optional<double> ug;
                    int vetri = 0;
                    Fin_Uw(telai, ug, vetri);
                    db::CostruttoreSql c;
                    // A glazing not computable is stored as missing, never as 0.
                    c.CampoSql(QStringLiteral("U_G"), ug ? QVariant(*ug) : QVariant(), db::vbSingle, true);
                    db::Istruzione upd = c.SqlAggiornamento(lavoro, QStringLiteral("Finestre"));
                    upd.Aggiungi(QStringLiteral(" WHERE Fin=?"), {static_cast<qlonglong>(fin)});
                    const QString e = db::EseguiComando(lavoro, upd, 1);
                    if (!e.isEmpty()) return e;
                }
            } else if (temperaturaValida) {
                const QString e = db::EseguiComando(
                    lavoro, db::Istruzione(QStringLiteral("UPDATE Finestre SET Tout=? WHERE Tp='E' OR Tp='T'"),
                                           {static_cast<double>(*temperatura)}),
                    0);
                if (!e.isEmpty()) return e;
            }
        }
        return t.Conferma();
    };
    errore = esegui();
    if (!errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("Errore nel ricalcolo delle strutture: il lavoro non è stato modificato.") + crlf +
                          errore,
                      QLatin1Char('x'));
        return false;
    }
    MostraAvvisiRicalcolo(avvisi);
    return true;
}

bool AggiornaVtiLavoro(modVTI& motore, clsBvDoc& documento, std::optional<float>& temperatura, bool a, bool b) {
    db::Database* lavoro = documento.JobConn();
    if (!lavoro) return false;
    const bool fatto = AggiornaVti(motore, temperatura, *lavoro, a, b);
    if (fatto) {
        documento.Update = true;
        documento.RefreshGrid = true;
    }
    return fatto;
}

// ---- Ground floors without their wall ------------------------------------------------------

bool VerificaControterra(db::Database& lavoro) {
    db::EsitoLettura esito;
    const QList<QVariantList> r = db::LeggiRighe(
        QStringLiteral("SELECT PAV.Codice, PAV.NumStr FROM StrOpache AS PAV LEFT JOIN StrOpache AS MURI "
                       "ON PAV.CodiceM=MURI.NumStr AND MURI.TipoStr='M' "
                       "WHERE PAV.TipoStr='P' AND PAV.CodiceM>0 AND MURI.NumStr IS NULL ORDER BY PAV.NumStr"),
        lavoro, 0, &esito);
    if (esito.stato != db::LetturaRiuscita || r.isEmpty() || r[0].isEmpty()) return true;

    const QString descrizione = QStringLiteral("Aggiornamento Controterra");
    QString elenco;
    db::Transazione t(lavoro);
    QString errore = t.Attiva() ? QString() : t.Errore();
    for (qsizetype i = 0; errore.isEmpty() && i < r[0].size(); ++i) {
        const db::Istruzione upd(QStringLiteral("UPDATE StrOpache SET CodiceM=0 WHERE Codice=?"), {r[0][i]});
        errore = db::EseguiComando(lavoro, upd, 1);
        if (!errore.isEmpty()) {
            ui::Messaggio(descrizione + crlf + errore + crlf + db::TestoIstruzione(upd), QLatin1Char('x'));
            break;
        }
        elenco += r[1][i].toString() + QLatin1Char(';');
    }
    if (errore.isEmpty()) errore = t.Conferma();
    else t.Annulla();
    if (!errore.isEmpty()) return false;
    ui::Messaggio(QStringLiteral("ATTENZIONE!") + crlf + QStringLiteral("Pavimento controterra interrato senza parete associata.") +
                      crlf + QLatin1Char('[') + elenco + QLatin1Char(']'),
                  QLatin1Char('x'));
    return false;
}

// ---- The look of a verdict ---------------------------------------------------------------------

AspettoVerifica ColoreVerifica(bool ok, const QString& testoOk, const QString& testoNo) {
    return ok ? AspettoVerifica{ColoreVerde, testoOk} : AspettoVerifica{ColoreRosso, testoNo};
}

AspettoVerifica ColoreVerifica(std::optional<bool> ok, const QString& testoOk, const QString& testoNo,
                               const QString& testoNonCalcolato) {
    if (!ok) return AspettoVerifica{ColoreGiallo, testoNonCalcolato};
    return ColoreVerifica(*ok, testoOk, testoNo);
}

IconaEsito IconaVerifica(bool ok, const QString& chiaveOk, const QString& chiaveNo) {
    return ok ? IconaEsito{chiaveOk, QStringLiteral("v")} : IconaEsito{chiaveNo, QStringLiteral("x")};
}

IconaElencoVti IconaChkVTI(const VerdettoVti& v) {
    switch (v.Stato) {
    case StatoVti::NonRichiesta:
        return {v.Stato, QStringLiteral("Grigio"), QStringLiteral("Verifica termoigrometrica non richiesta")};
    case StatoVti::Positiva: return {v.Stato, QStringLiteral("Verde"), QStringLiteral("Verifica termoigrometrica positiva")};
    case StatoVti::Negativa:
        return {v.Stato, QStringLiteral("Rosso"), QStringLiteral("Verifica termoigrometrica negativa: ") + v.Motivo};
    case StatoVti::NonVerificabile: break;
    }
    return {v.Stato, QStringLiteral("Giallo"), QStringLiteral("Verifica termoigrometrica non verificabile: ") + v.Motivo};
}

IconaElencoVti IconaChkVTI(const db::Recordset& riga, bool climaImpostato) {
    const auto campo = [&riga](const QString& n) { return db::EsisteElemento(riga, n) ? riga[n] : QVariant(); };
    return IconaChkVTI(
        VerdettoVtiNelLavoro(LeggiVerdettoVti(campo(QStringLiteral("ChkVTI")), campo(QStringLiteral("MotivoVTI"))), climaImpostato));
}

AspettoVerifica AspettoVerdettoVti(const VerdettoVti& v) {
    switch (v.Stato) {
    case StatoVti::NonRichiesta: return {};
    case StatoVti::Positiva:
    case StatoVti::Negativa:
        return ColoreVerifica(v.Stato == StatoVti::Positiva, QStringLiteral("POSITIVO"), QStringLiteral("NEGATIVO"));
    case StatoVti::NonVerificabile: break;
    }
    return ColoreVerifica(std::nullopt, {}, {}, v.Testo());
}

void CollegaElenchiStrutture(clsBvMain& app) {
    app.Registro.IconaElenco = [&app](const db::Recordset& riga, const QString& colonna) -> IconaCellaElenco {
        if (colonna.compare(QLatin1String("VTI"), Qt::CaseInsensitive) != 0) return {};
        if (!db::EsisteElemento(riga, QStringLiteral("ChkVTI"))) return {};
        clsBvDoc* documento = app.CurrClsDoc();
        db::Database* lavoro = documento ? documento->JobConn() : nullptr;
        const IconaElencoVti esito = IconaChkVTI(riga, !lavoro || ClimaVtiLavoroImpostato(*lavoro));
        return {esito.Icona, esito.Suggerimento};
    };
}

} // namespace bv
