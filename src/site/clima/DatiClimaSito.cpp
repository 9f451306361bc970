#include "site/clima/DatiClimaSito.h"

#include "platform/db/Db.h"
#include "site/clima/CalcoliClima.h"
#include "site/clima/FileClimatico.h"
#include "site/clima/GrigliaClima.h"
#include "site/clima/LetturaClima.h"
#include "shell/clsBvDoc.h"

#include <QStringList>

#include <algorithm>

namespace bv {

namespace {

double numero(const QVariant& v) { return clima::Numero(v); }
int intero(const QVariant& v) { return static_cast<int>(clima::Intero(v)); }
QString testo(const QVariant& v) { return clima::Testo(v); }
// A stored number, missing when Null.
std::optional<double> forse(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return numero(v);
}
std::optional<int> forseIntero(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return intero(v);
}
// A value for the job: Null when missing.
template <typename T>
QVariant oNull(const std::optional<T>& v) {
    return v ? QVariant(*v) : QVariant();
}

const char* const MesiLavoro[12] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU",
                                    "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};

// Name of a winter reference locality by its code ("" without row).
QString nomeLocInv(db::Database& clima, const QVariant& codice, QString& errore) {
    if (numero(codice) == 0) return {};
    db::EsitoLettura esito;
    const QVariant v = db::LeggiValore(
        clima, db::Istruzione(QStringLiteral("SELECT Comune FROM LocRiferInv WHERE LOCALITA_RIF=?"), {intero(codice)}),
        &esito);
    if (esito.stato == db::LetturaFallita) errore = esito.errore;
    return testo(v);
}

// Code of the summer reference locality of that name (0 without row).
long codiceLocEst(db::Database& clima, const QString& nome, QString& errore) {
    const QString n = nome.trimmed();
    if (n.isEmpty()) return 0;
    db::EsitoLettura esito;
    const double c = db::LeggiNumero(
        clima, db::Istruzione(QStringLiteral("SELECT Codice FROM LocRiferEst WHERE Localita=? ORDER BY Codice"), {n}),
        &esito);
    if (esito.stato == db::LetturaFallita) errore = esito.errore;
    return static_cast<long>(c);
}

// True when the job's layout keeps the weather file's name (release 79 on).
bool HaFileClimatico(db::Database& lavoro) {
    return db::EsisteElemento(lavoro, QStringLiteral("Dati_Comune"), QStringLiteral("FILE_CLIMATICO"));
}

QString condizione(const QString& variabile) {
    return QStringLiteral(" WHERE VARIABILE='") + variabile + QLatin1Char('\'');
}

} // namespace

RigaClimaSito* DatiClimaSito::Riga(const QString& variabile) {
    for (auto& r : Mensili)
        if (r.Variabile.compare(variabile, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

const RigaClimaSito* DatiClimaSito::Riga(const QString& variabile) const {
    for (const auto& r : Mensili)
        if (r.Variabile.compare(variabile, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

void DatiClimaSito::ImpostaRiga(const QString& variabile, const ValoriMensili& valori) {
    ImpostaRiga(variabile, MesiNoti(valori));
}

void DatiClimaSito::ImpostaRiga(const QString& variabile, const MesiRilevati& valori) {
    RigaClimaSito* r = Riga(variabile);
    if (!r) {
        Mensili.push_back(RigaClimaSito{variabile, {}, false});
        r = &Mensili.back();
    }
    r->Valori = valori;
    r->Calcolata = true;
    FileClimatico.clear();
}

bool DatiClimaSito::HaMesi() const {
    return std::any_of(Mensili.begin(), Mensili.end(), [](const RigaClimaSito& r) { return !MesiVuoti(r.Valori); });
}

void DatiClimaSito::AggiornaIrradianza() {
    IrradianzaMax.reset();
    if (const RigaClimaSito* h = Riga(QStringLiteral("H_000")))
        if (const auto v = MesiCompleti(h->Valori)) IrradianzaMax = IrradMaxOrizzMese(*v);
}

QString DatiMancantiClima(const DatiClimaSito& dati) {
    QStringList righe;
    if (!dati.TempProgetto)
        righe << QStringLiteral("Temperatura esterna di progetto non disponibile: inserirla nel campo \"Temperatura esterna\" "
                                "dei dati invernali.");
    if (!dati.VentoMedio)
        righe << QStringLiteral("Velocità media del vento non disponibile: inserirla nel campo \"Velocità vento media\" "
                                "dei dati del vento (senza, la trasmittanza per l'energia delle strutture verso l'esterno "
                                "non è calcolata).");
    QStringList estivi;
    if (!dati.TempBulboSecco) estivi << QStringLiteral("temperatura bulbo secco");
    if (!dati.UmiditaRel) estivi << QStringLiteral("umidità relativa");
    if (!estivi.isEmpty())
        righe << QStringLiteral("Dati estivi di progetto non disponibili (") + estivi.join(QStringLiteral(", ")) +
                     QStringLiteral("): scegliere la \"Località riferimento estiva\" o inserirli nei dati estivi.");
    QStringList mancanti;
    for (const QString& v : VariabiliClimatiche()) {
        const RigaClimaSito* r = dati.Riga(v);
        if (!r || !MesiCompleti(r->Valori)) mancanti << DescrizioneVariabileClima(v);
    }
    if (!mancanti.isEmpty())
        righe << QStringLiteral("Dati climatici mensili mancanti (") + mancanti.join(QStringLiteral(", ")) +
                     QStringLiteral("): inserirli nella griglia \"Dati mensili\" con i valori che la norma UNI 10349 "
                                    "riporta per la località di riferimento.");
    return righe.join(QLatin1Char('\n'));
}

QString LeggiDatiClimaSito(db::Database& lavoro, const ArchiviClima& archivi, DatiClimaSito& dati) {
    const bool fileClimatico = HaFileClimatico(lavoro);
    db::EsitoLettura esito;
    const auto righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral(
            "SELECT Comune, Provincia, Gradi_Giorno, Altitudine, Latitudine_Gr, Latitudine_Min, Longitudine_Gr, "
            "Longitudine_Min, Km_al_Mare, Reg_Vento, DirVento, Vento_Med, Vento_Max, Temp_Out_Prog, Zona_Climatica, "
            "Temp_Out_BA, Umidita_Rel, Escurs_term_giorn, MeseCaldo, Localita_Rif_Temp, Localita_Rif_Sole, "
            "Localita_Rif_Vento, LocRifEstivo, Temp_Out_BU") +
                           (fileClimatico ? QStringLiteral(", FILE_CLIMATICO") : QString()) + QStringLiteral(" FROM Dati_Comune")),
        lavoro, 1, &esito);
    if (esito.stato == db::LetturaFallita) return esito.errore;
    dati = DatiClimaSito();
    if (!righe.isEmpty() && !righe.first().isEmpty()) {
        const auto v = [&](int c) { return righe[c][0]; };
        dati.Comune = testo(v(0));
        dati.Provincia = testo(v(1));
        // A value never given (Null) is missing, and so are degree days of 0 or less.
        dati.GradiGiorno = GradiGiornoNoti(forseIntero(v(2)));
        dati.Altitudine = forseIntero(v(3));
        dati.LatitudineGr = forseIntero(v(4));
        dati.LatitudineMin = forseIntero(v(5));
        dati.LongitudineGr = forseIntero(v(6));
        dati.LongitudineMin = forseIntero(v(7));
        dati.KmAlMare = testo(v(8));
        dati.RegioneVento = testo(v(9));
        dati.DirezioneVento = testo(v(10));
        dati.VentoMedio = forse(v(11));
        dati.VentoMassimo = forse(v(12));
        if (!v(13).isNull() && v(13).isValid()) dati.TempProgetto = numero(v(13));
        dati.ZonaClimatica = testo(v(14));
        // A summer value never given (Null), a humidity outside 0-100 % and a month outside
        // 1-12 are missing.
        dati.TempBulboSecco = forse(v(15));
        dati.UmiditaRel = forse(v(16));
        if (dati.UmiditaRel && (*dati.UmiditaRel < 0 || *dati.UmiditaRel > 100)) dati.UmiditaRel.reset();
        dati.EscursioneTermica = forse(v(17));
        // An old job's defaults of 0 with no summer locality were never summer values.
        if (clsBvDoc::EstiviPredefinitiVecchi(forse(v(22)), forse(v(15)), forse(v(16)), forse(v(23)), forse(v(17)))) {
            dati.TempBulboSecco.reset();
            dati.UmiditaRel.reset();
            dati.EscursioneTermica.reset();
        }
        if (const int mese = intero(v(18)); mese >= 1 && mese <= 12) dati.MeseCaldo = mese;
        if (fileClimatico) dati.FileClimatico = testo(v(24)).trimmed();
        QString errore;
        if (archivi.Clima) {
            dati.LocRifTemp = nomeLocInv(*archivi.Clima, v(19), errore);
            dati.LocRifSole = nomeLocInv(*archivi.Clima, v(20), errore);
            dati.LocRifVento = nomeLocInv(*archivi.Clima, v(21), errore);
            if (numero(v(22)) != 0) {
                db::EsitoLettura e;
                dati.LocRifEstiva = testo(db::LeggiValore(
                    *archivi.Clima,
                    db::Istruzione(QStringLiteral("SELECT Localita FROM LocRiferEst WHERE Codice=?"), {intero(v(22))}),
                    &e));
                if (e.stato == db::LetturaFallita) errore = e.errore;
            }
        }
        if (!errore.isEmpty()) return errore;
    }

    // The monthly rows: the eleven variables first, in their order, then any other row.
    for (const QString& var : VariabiliClimatiche()) dati.Mensili.push_back(RigaClimaSito{var, {}, false});
    const auto mesi = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT VARIABILE, GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\", OTT, NOV, DIC "
                                      "FROM Dati_Climatici")),
        lavoro, 0, &esito);
    if (esito.stato == db::LetturaFallita) return esito.errore;
    if (!mesi.isEmpty()) {
        for (int r = 0; r < mesi[0].size(); ++r) {
            const QString var = testo(mesi[0][r]);
            RigaClimaSito* riga = dati.Riga(var);
            if (!riga) {
                dati.Mensili.push_back(RigaClimaSito{var, {}, false});
                riga = &dati.Mensili.back();
            }
            for (int m = 0; m < 12; ++m) {
                const QVariant& x = mesi[m + 1][r];
                riga->Valori[static_cast<size_t>(m)] =
                    x.isValid() && !x.isNull() ? std::optional<double>(numero(x)) : std::nullopt;
            }
        }
    }

    if (archivi.Clima) CalcoloPeriodoRisc(dati, archivi, false);
    dati.AggiornaIrradianza();
    CalcoloUmido(dati);
    return {};
}

QString EsitoScritturaClima::Messaggio() const {
    if (Errore.isEmpty()) return {};
    return Descrizione + QLatin1Char('\n') + db::ParoleErrore(Errore, {QStringLiteral("il lavoro")});
}

EsitoScritturaClima SalvaDatiClimaSito(db::Database& lavoro, const ArchiviClima& archivi, DatiClimaSito& dati) {
    const QString descrComune = QStringLiteral("Errore scrittura dati comune.");
    EsitoScritturaClima esito;
    esito.Descrizione = descrComune;
    if (!archivi.Clima) {
        esito.Errore = QStringLiteral("Archivio climatico non aperto.");
        return esito;
    }
    db::Database& clima = *archivi.Clima;

    // The reference localities by their codes.
    QString errore;
    const long codTemp = LocRifInvIndex(clima, dati.LocRifTemp);
    const long codSole = LocRifInvIndex(clima, dati.LocRifSole);
    const long codVento = LocRifInvIndex(clima, dati.LocRifVento);
    const long codEst = codiceLocEst(clima, dati.LocRifEstiva, errore);
    if (!errore.isEmpty()) {
        esito.Errore = errore;
        return esito;
    }

    db::Transazione t(lavoro);
    if (!t.Attiva()) {
        esito.Errore = t.Errore();
        return esito;
    }

    // The municipality the job held: its adopted temperature does not pass to another one.
    const QList<QVariantList> prima = db::LeggiRighe(QStringLiteral("SELECT Comune, Provincia FROM Dati_Comune"), lavoro);
    const auto testoPrima = [&prima](int c) { return prima.value(c).isEmpty() ? QString() : prima[c][0].toString().trimmed(); };
    const bool altroComune = testoPrima(0).compare(dati.Comune.trimmed(), Qt::CaseInsensitive) != 0 ||
                             (!testoPrima(1).isEmpty() && !dati.Provincia.trimmed().isEmpty() &&
                              testoPrima(1).compare(dati.Provincia.trimmed(), Qt::CaseInsensitive) != 0);

    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("Comune"), dati.Comune.trimmed().toUpper(), db::vbString, true);
    b.CampoSql(QStringLiteral("Provincia"), dati.Provincia.trimmed().toUpper(), db::vbString);
    // What the site does not know is stored Null, never 0.
    b.CampoSql(QStringLiteral("Gradi_Giorno"), oNull(GradiGiornoNoti(dati.GradiGiorno)), db::vbInteger);
    b.CampoSql(QStringLiteral("Altitudine"), oNull(dati.Altitudine), db::vbInteger);
    b.CampoSql(QStringLiteral("Latitudine_Gr"), oNull(dati.LatitudineGr), db::vbInteger);
    b.CampoSql(QStringLiteral("Latitudine_Min"), oNull(dati.LatitudineMin), db::vbInteger);
    b.CampoSql(QStringLiteral("Longitudine_Gr"), oNull(dati.LongitudineGr), db::vbInteger);
    b.CampoSql(QStringLiteral("Longitudine_Min"), oNull(dati.LongitudineMin), db::vbInteger);
    b.CampoSql(QStringLiteral("Km_al_Mare"), dati.KmAlMare, db::vbString);
    b.CampoSql(QStringLiteral("Reg_Vento"), dati.RegioneVento, db::vbString);
    b.CampoSql(QStringLiteral("DirVento"), dati.DirezioneVento, db::vbString);
    // The speeds are numbers, never texts in the user's number format.
    b.CampoSql(QStringLiteral("Vento_Med"), oNull(dati.VentoMedio), db::vbSingle);
    b.CampoSql(QStringLiteral("Vento_Max"), oNull(dati.VentoMassimo), db::vbSingle);
    b.CampoSql(QStringLiteral("Localita_Rif_Temp"), static_cast<qlonglong>(codTemp), db::vbLong);
    b.CampoSql(QStringLiteral("Localita_Rif_Sole"), static_cast<qlonglong>(codSole), db::vbLong);
    b.CampoSql(QStringLiteral("Localita_Rif_Vento"), static_cast<qlonglong>(codVento), db::vbLong);
    b.CampoSql(QStringLiteral("Temp_Out_Prog"), dati.TempProgetto ? QVariant(*dati.TempProgetto) : QVariant(), db::vbSingle);
    b.CampoSql(QStringLiteral("Zona_Climatica"), dati.ZonaClimatica, db::vbString);
    b.CampoSql(QStringLiteral("LocRifEstivo"), static_cast<qlonglong>(codEst), db::vbLong);
    b.CampoSql(QStringLiteral("Temp_Out_BA"), oNull(dati.TempBulboSecco), db::vbSingle);
    b.CampoSql(QStringLiteral("Umidita_Rel"), oNull(dati.UmiditaRel), db::vbSingle);
    b.CampoSql(QStringLiteral("Temp_Out_BU"), oNull(dati.TempBulboUmido), db::vbSingle);
    b.CampoSql(QStringLiteral("Escurs_term_giorn"), oNull(dati.EscursioneTermica), db::vbSingle);
    b.CampoSql(QStringLiteral("MeseCaldo"), oNull(dati.MeseCaldo), db::vbInteger);
    // A zone without heating period (or no zone) leaves the length empty.
    b.CampoSql(QStringLiteral("Durata_Conv_Risc"), dati.InizioRisc.isValid() ? QVariant(dati.DurataRisc) : QVariant(),
               db::vbInteger);
    if (HaFileClimatico(lavoro))
        b.CampoSql(QStringLiteral("FILE_CLIMATICO"), dati.FileClimatico.trimmed().isEmpty() ? QVariant() : QVariant(dati.FileClimatico.trimmed()),
                   db::vbString);
    errore = db::EseguiComando(lavoro, b.SqlAggiornamento(lavoro, QStringLiteral("Dati_Comune")), 1);
    if (!errore.isEmpty()) {
        esito.Errore = errore;
        return esito;
    }

    // The job's adopted outside temperature follows the design temperature at once (with the
    // job's variation, Null as 0 "Centro città"): left to the general-data tab, the job would
    // hold its old value beside the new design temperature until that tab is saved. Without a
    // design temperature the adopted one stays as it was, unless it came with another
    // municipality: then it is missing too.
    if (!dati.TempProgetto && altroComune && db::EsisteElemento(lavoro, QStringLiteral("Calcoli"), QStringLiteral("TEMP_OUT_ADOTTATA"))) {
        errore = db::EseguiComando(lavoro, db::Istruzione(QStringLiteral("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=NULL")), 1);
        if (!errore.isEmpty()) {
            esito.Errore = errore;
            return esito;
        }
        esito.AdottataTolta = true;
    }
    if (dati.TempProgetto && db::EsisteElemento(lavoro, QStringLiteral("Calcoli"), QStringLiteral("TEMP_OUT_ADOTTATA"))) {
        db::EsitoLettura lettura;
        const QVariant variazione =
            db::LeggiValore(lavoro, QStringLiteral("SELECT VAR_TEMP_X_SIT_AMB FROM Calcoli LIMIT 1"), &lettura);
        if (lettura.stato == db::LetturaFallita) {
            esito.Errore = lettura.errore;
            return esito;
        }
        bool numero = false;
        const double v = variazione.toDouble(&numero);
        const double adottata = TempEsternaAdottata(numero ? v : 0.0, *dati.TempProgetto);
        errore = db::EseguiComando(
            lavoro, db::Istruzione(QStringLiteral("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=?"), {adottata}), 1);
        if (!errore.isEmpty()) {
            esito.Errore = errore;
            return esito;
        }
    }

    for (const RigaClimaSito& riga : dati.Mensili) {
        if (!riga.Calcolata) continue;
        esito.Descrizione = QStringLiteral("Errore scrittura dati climatici mensili - ") + condizione(riga.Variabile);
        db::EsitoLettura lettura;
        const double n = db::LeggiNumero(
            lavoro, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM Dati_Climatici WHERE VARIABILE=?"), {riga.Variabile}),
            &lettura);
        if (lettura.stato == db::LetturaFallita) {
            esito.Errore = lettura.errore;
            return esito;
        }
        db::CostruttoreSql m;
        m.CampoSql(QStringLiteral("VARIABILE"), riga.Variabile, db::vbString, true);
        // A month never entered stays Null, never 0.
        for (int i = 0; i < 12; ++i) {
            const std::optional<double>& v = riga.Valori[static_cast<size_t>(i)];
            m.CampoSql(QString::fromLatin1(MesiLavoro[i]), v ? QVariant(*v) : QVariant(), db::vbSingle);
        }
        db::Istruzione ist;
        if (n > 0) {
            ist = m.SqlAggiornamento(lavoro, QStringLiteral("Dati_Climatici"));
            ist.Aggiungi(QStringLiteral(" WHERE VARIABILE=?"), {riga.Variabile});
        } else {
            ist = m.SqlInserimento(lavoro, QStringLiteral("Dati_Climatici"));
        }
        errore = db::EseguiComando(lavoro, ist, 1);
        if (!errore.isEmpty()) {
            esito.Errore = errore;
            return esito;
        }
    }

    esito.Descrizione = descrComune;
    errore = t.Conferma();
    if (!errore.isEmpty()) {
        esito.Errore = errore;
        return esito;
    }
    for (RigaClimaSito& riga : dati.Mensili) riga.Calcolata = false;
    esito.Descrizione.clear();
    return esito;
}

QString FonteDatiClimatici(db::Database& lavoro) {
    if (HaFileClimatico(lavoro)) {
        const QString nome = testo(db::LeggiValore(lavoro, QStringLiteral("SELECT FILE_CLIMATICO FROM Dati_Comune"))).trimmed();
        if (!nome.isEmpty()) return FonteFileClimatico(nome);
    }
    QStringList mesi;
    for (const char* m : MesiLavoro) mesi << QStringLiteral("\"%1\" IS NOT NULL").arg(QLatin1String(m));
    const double conMesi = db::LeggiNumero(
        lavoro, QStringLiteral("SELECT COUNT(*) FROM Dati_Climatici WHERE ") + mesi.join(QStringLiteral(" OR ")));
    return conMesi > 0 ? QStringLiteral("UNI 10349") : QStringLiteral("n.d.");
}

std::optional<int> GradiGiornoNoti(const std::optional<int>& gradiGiorno) {
    if (!gradiGiorno || *gradiGiorno <= 0) return std::nullopt;
    return gradiGiorno;
}

double TempEsternaAdottata(double variazione, double tempProgetto) { return variazione + tempProgetto; }

std::optional<double> TempEsternaAdottata(double variazione, const std::optional<double>& tempProgetto) {
    if (!tempProgetto) return std::nullopt;
    return TempEsternaAdottata(variazione, *tempProgetto);
}

QString GiornoMese(const QDate& data) {
    static const char* const mesi[12] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                         "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    if (!data.isValid()) return {};
    return QStringLiteral("%1 %2").arg(data.day(), 2, 10, QLatin1Char('0')).arg(QString::fromLatin1(mesi[data.month() - 1]));
}

QString SqlListaComuni(FiltroComuni filtro) {
    const QString base = QStringLiteral(
        "SELECT Comune, Provincia, Altitudine, Latitudine_Gr, Latitudine_Min, Longitudine_Gr, Longitudine_Min, Gradi_Giorno, "
        "Km_al_Mare, Regione_Vento FROM Comuni");
    switch (filtro) {
    case FiltroComuni::Nome: return base + QStringLiteral(" WHERE Comune LIKE ? ESCAPE '\\' ORDER BY Comune");
    case FiltroComuni::Provincia: return base + QStringLiteral(" WHERE Provincia=? ORDER BY Comune");
    case FiltroComuni::Tutti: break;
    }
    return base + QStringLiteral(" ORDER BY Comune");
}

QString SqlListaLocRifInvernali() { return QStringLiteral("SELECT Comune, Altitudine FROM LocRiferInv ORDER BY Comune"); }

QString SqlListaLocRifEstive() {
    return QStringLiteral("SELECT Localita, DeltaTempEstGiorno, MeseCaldo FROM LocRiferEst ORDER BY Localita");
}

QString SqlListaZoneClimatiche() { return QStringLiteral("SELECT Zona, MaxGradiGiorno FROM Dpr412ZoneClima ORDER BY Zona"); }

} // namespace bv
