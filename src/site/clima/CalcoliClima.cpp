#include "site/clima/CalcoliClima.h"

#include "site/clima/ComuneUtente.h"

#include "platform/db/Db.h"
#include "site/Psicrometria.h"
#include "site/clima/LetturaClima.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bv {

namespace {

double numero(const QVariant& v) { return clima::Numero(v); }
int intero(const QVariant& v) { return static_cast<int>(clima::Intero(v)); }
QString testo(const QVariant& v) { return clima::Testo(v); }

// True when the query finds a row.
bool trovato(db::Database& db, const db::Istruzione& sql, const QString& procedura = QStringLiteral("CheckItem")) {
    return !clima::Vuoto(clima::Leggi(db, sql, procedura));
}

// The first column of the first row ("" without row).
QString primoTesto(db::Database& db, const db::Istruzione& sql, const QString& procedura) {
    const clima::Righe r = clima::Leggi(db, sql, procedura);
    return clima::Vuoto(r) ? QString() : testo(r[0][0]);
}

bool inPickList(const ArchiviClima& a, const QString& lista, const QString& codice) {
    if (!a.Config) return false;
    return trovato(*a.Config, db::Istruzione(QStringLiteral("SELECT Codice FROM ComboItem WHERE Tipo=? AND Codice=?"),
                                             {lista, codice.trimmed()}));
}

bool inLocRiferInv(const ArchiviClima& a, const QString& nome) {
    if (!a.Clima || nome.trimmed().isEmpty()) return false;
    return trovato(*a.Clima, db::Istruzione(QStringLiteral("SELECT LOCALITA_RIF FROM LocRiferInv WHERE Comune=?"),
                                            {nome.trimmed()}));
}

EsitoControllo errore(const char* messaggio, const char* icona = "x") {
    return EsitoControllo{QString::fromUtf8(messaggio), QString::fromLatin1(icona)};
}

// True when the table of the climate archive has no row (or the archive is not open).
bool tabellaVuota(const ArchiviClima& a, const char* tabella) {
    if (!a.Clima) return true;
    return !trovato(*a.Clima, db::Istruzione(QStringLiteral("SELECT 1 FROM ") + QLatin1String(tabella) + QStringLiteral(" LIMIT 1")));
}

} // namespace

std::vector<CalcoloClima> CalcoliPerCampo(int campo) {
    using C = CalcoloClima;
    switch (campo) {
    case campo_clima::Provincia:
    case campo_clima::LocRifEstiva: return {C::BSeccoUmid};
    case campo_clima::Altitudine: return {C::Vento, C::TempInvBase, C::TempMedie, C::BSeccoUmid, C::PressVap};
    case campo_clima::LatitudineGr:
    case campo_clima::LatitudineMin:
    case campo_clima::LongitudineGr:
    case campo_clima::LongitudineMin:
    case campo_clima::LocRifSole: return {C::IrradMedia};
    case campo_clima::ZonaClimatica: return {C::PeriodoRiscDaZona, C::TempMedie, C::IrradMedia};
    case campo_clima::UmiditaRel:
    case campo_clima::TempBulboSecco: return {C::Umido};
    case campo_clima::RegioneVento:
    case campo_clima::KmAlMare:
    case campo_clima::LocRifVento: return {C::Vento};
    case campo_clima::GradiGiorno: return {C::PeriodoRiscDaGG};
    case campo_clima::LocRifTemp: return {C::TempInvBase, C::TempMedie, C::IrradMedia, C::PressVap};
    default: return {};
    }
}

void EseguiCalcolo(CalcoloClima calcolo, DatiClimaSito& dati, const ArchiviClima& archivi) {
    switch (calcolo) {
    case CalcoloClima::TempInvBase: CalcoloTempInvBase(dati, archivi); break;
    case CalcoloClima::TempMedie: CalcoloTempMedie(dati, archivi); break;
    case CalcoloClima::PressVap: CalcoloPressVap(dati, archivi); break;
    case CalcoloClima::IrradMedia: CalcoloIrradMedia(dati, archivi); break;
    case CalcoloClima::Vento: CalcoloVento(dati, archivi); break;
    case CalcoloClima::PeriodoRiscDaGG: CalcoloPeriodoRisc(dati, archivi, true); break;
    case CalcoloClima::PeriodoRiscDaZona: CalcoloPeriodoRisc(dati, archivi, false); break;
    case CalcoloClima::BSeccoUmid: CalcoloBSeccoUmid(dati, archivi); break;
    case CalcoloClima::Umido: CalcoloUmido(dati); break;
    }
}

void CampoCambiato(int campo, DatiClimaSito& dati, const ArchiviClima& archivi) {
    for (CalcoloClima c : CalcoliPerCampo(campo)) EseguiCalcolo(c, dati, archivi);
}

void CalcoloTempInvBase(DatiClimaSito& dati, const ArchiviClima& archivi) {
    // Without a temperature locality the design temperature is the user's own.
    if (dati.LocRifTemp.trimmed().isEmpty()) return;
    // A locality whose value cannot be computed leaves the temperature missing, never 0.
    double t = 0;
    dati.TempProgetto.reset();
    if (archivi.Clima && archivi.Config && dati.Altitudine &&
        Uni7357TempProgettoInv(*archivi.Clima, *archivi.Config, dati.LocRifTemp, *dati.Altitudine, t))
        dati.TempProgetto = t;
}

void CalcoloTempMedie(DatiClimaSito& dati, const ArchiviClima& archivi) {
    if (!archivi.Clima || !archivi.Config || !dati.Altitudine) return;
    if (const auto t = TempMediaMensile(*archivi.Clima, *archivi.Config, dati.LocRifTemp, *dati.Altitudine))
        dati.ImpostaRiga(QStringLiteral("Tmed"), *t);
}

void CalcoloPressVap(DatiClimaSito& dati, const ArchiviClima& archivi) {
    if (!archivi.Clima) return;
    const RigaClimaSito* tmed = dati.Riga(QStringLiteral("Tmed"));
    if (!tmed) return;
    const auto t = MesiCompleti(tmed->Valori);
    if (!t) return;
    if (const auto p = PressVaporeMensile(*archivi.Clima, dati.LocRifTemp, *t))
        dati.ImpostaRiga(QStringLiteral("Pvap"), *p);
}

void CalcoloIrradMedia(DatiClimaSito& dati, const ArchiviClima& archivi) {
    if (!archivi.Clima || !dati.LatitudineGr) return;
    const auto tabella = IrradMediaMensile(*archivi.Clima, dati.LocRifTemp, dati.LocRifSole, *dati.LatitudineGr,
                                           dati.LatitudineMin.value_or(0));
    if (!tabella) return;
    for (const RigaMensile& r : *tabella) dati.ImpostaRiga(r.Variabile, r.Valori);
    dati.AggiornaIrradianza();
}

void CalcoloVento(DatiClimaSito& dati, const ArchiviClima& archivi) {
    // Without a wind locality the direction and the speeds are the user's own.
    if (dati.LocRifVento.trimmed().isEmpty()) return;
    // Speeds the archive cannot give stay missing, never 0.
    QString direzione;
    double medio = std::numeric_limits<double>::quiet_NaN();
    double massimo = std::numeric_limits<double>::quiet_NaN();
    if (archivi.Clima && dati.Altitudine) {
        const long codice = LocRifInvIndex(*archivi.Clima, dati.LocRifVento);
        VelocitaDirVento(*archivi.Clima, *dati.Altitudine, dati.RegioneVento, dati.KmAlMare, codice, direzione, medio,
                         massimo);
    }
    dati.DirezioneVento = direzione;
    dati.VentoMedio.reset();
    dati.VentoMassimo.reset();
    if (!std::isnan(medio)) dati.VentoMedio = medio;
    if (!std::isnan(massimo)) dati.VentoMassimo = massimo;
}

void CalcoloPeriodoRisc(DatiClimaSito& dati, const ArchiviClima& archivi, bool daGradiGiorno) {
    QDate inizio;
    QDate fine;
    int giorni = 0;
    if (archivi.Clima) {
        if (daGradiGiorno) {
            // Without degree days there is no zone, never the zone of 0 degree days.
            QString zona;
            if (const auto gg = GradiGiornoNoti(dati.GradiGiorno))
                giorni = Dpr412ZoneClima(*archivi.Clima, *gg, zona, inizio, fine);
            dati.ZonaClimatica = zona;
        } else {
            giorni = Dpr412Stagione(*archivi.Clima, dati.ZonaClimatica, inizio, fine);
        }
    }
    if (!inizio.isValid()) {
        dati.InizioRisc = QDate();
        dati.FineRisc = QDate();
        dati.DurataRisc = 0;
        return;
    }
    dati.InizioRisc = inizio;
    dati.FineRisc = fine;
    dati.DurataRisc = giorni;
}

void CalcoloBSeccoUmid(DatiClimaSito& dati, const ArchiviClima& archivi) {
    // Without a summer locality or a province the values are the user's own.
    if (dati.Provincia.trimmed().isEmpty() || dati.LocRifEstiva.trimmed().isEmpty() || !archivi.Clima) {
        CalcoloUmido(dati);
        return;
    }
    double secco = 0;
    double pressione = 0;
    double umidita = 0;
    double assoluta = 0;
    // A locality or a province the archive lacks leaves the values missing, never 0.
    dati.TempBulboSecco.reset();
    dati.UmiditaRel.reset();
    if (dati.Altitudine && Uni10339TempBulboSecco(*archivi.Clima, dati.LocRifEstiva, *dati.Altitudine, dati.Provincia, secco, pressione,
                               umidita, assoluta)) {
        dati.TempBulboSecco = secco;
        dati.UmiditaRel = umidita;
    }
    CalcoloUmido(dati);
}

std::optional<double> TempEsternaMediaStagione(const DatiClimaSito& dati) {
    if (!dati.InizioRisc.isValid() || !dati.FineRisc.isValid()) return std::nullopt;
    const RigaClimaSito* tmed = dati.Riga(QStringLiteral("Tmed"));
    if (!tmed) return std::nullopt;
    // The period in a common year (2001; one ending before it starts ends in 2002, also common).
    const QDate inizio(2001, dati.InizioRisc.month(), dati.InizioRisc.day());
    QDate fine(2001, dati.FineRisc.month(), dati.FineRisc.day());
    if (!inizio.isValid() || !fine.isValid()) return std::nullopt;
    if (fine < inizio) fine = fine.addYears(1);
    double somma = 0;
    long long giorni = 0;
    for (QDate d = inizio; d <= fine; d = d.addDays(1)) {
        const std::optional<double>& t = tmed->Valori[static_cast<std::size_t>(d.month() - 1)];
        if (!t) return std::nullopt;
        somma += *t;
        ++giorni;
    }
    if (giorni == 0) return std::nullopt;
    return somma / static_cast<double>(giorni);
}

void CalcoloUmido(DatiClimaSito& dati) {
    dati.TempBulboUmido.reset();
    dati.UmiditaAssoluta.reset();
    if (!dati.TempBulboSecco || !dati.UmiditaRel || *dati.UmiditaRel < 0 || *dati.UmiditaRel > 100) return;
    const double secco = *dati.TempBulboSecco;
    const double umidita = *dati.UmiditaRel;
    dati.TempBulboUmido = TempBulboUmido(secco, umidita);
    dati.UmiditaAssoluta = 10.0 * TitoloDaPressVap(PressSaturazione(secco)) * umidita;
}

void CalcoloTutto(DatiClimaSito& dati, const ArchiviClima& archivi) {
    CalcoloUmido(dati);
    CalcoloPeriodoRisc(dati, archivi, true);
    CalcoloIrradMedia(dati, archivi);
    CalcoloTempMedie(dati, archivi);
    CalcoloPressVap(dati, archivi);
}

std::optional<RigaComune> CercaComune(db::Database& archivio, const QString& nome, const QString& provincia) {
    const QString n = nome.trimmed();
    const QString p = provincia.trimmed();
    if (n.isEmpty()) return std::nullopt;
    db::Istruzione sql(QStringLiteral(
        "SELECT Comune, Provincia, Altitudine, Latitudine_Gr, Latitudine_Min, Longitudine_Gr, Longitudine_Min, "
        "Gradi_Giorno, Km_al_Mare, Regione_Vento, LOCALITA_RIF_TEMP, LOCALITA_RIF_SOLE, LOCALITA_RIF_VENTO, "
        "LOCALITA_RIF_EST, Vento_Med, Vento_Max, Temp_Out_Prog, Zona_Climatica, TeBa, UmR FROM Comuni WHERE Comune=?"),
                          {n});
    if (!p.isEmpty()) sql.Aggiungi(QStringLiteral(" AND Provincia=?"), {p});
    sql.Aggiungi(QStringLiteral(" ORDER BY Provincia"));
    const clima::Righe r = clima::Leggi(archivio, sql, QStringLiteral("ComuneLostFocus"));
    if (clima::Vuoto(r)) return std::nullopt;
    const auto v = [&](int c) { return r[c][0]; };
    RigaComune c;
    c.Comune = testo(v(0));
    c.Provincia = testo(v(1));
    const auto forse = [](const QVariant& x) -> std::optional<int> {
        if (!x.isValid() || x.isNull()) return std::nullopt;
        return static_cast<int>(intero(x));
    };
    c.Altitudine = forse(v(2));
    c.LatitudineGr = forse(v(3));
    c.LatitudineMin = forse(v(4));
    c.LongitudineGr = forse(v(5));
    c.LongitudineMin = forse(v(6));
    c.GradiGiorno = GradiGiornoNoti(forse(v(7)));
    c.KmAlMare = testo(v(8));
    c.RegioneVento = testo(v(9));
    c.LocRifTemp = intero(v(10));
    c.LocRifSole = intero(v(11));
    c.LocRifVento = intero(v(12));
    c.LocRifEst = intero(v(13));
    if (v(14).isValid() && !v(14).isNull()) c.VentoMedio = numero(v(14));
    if (v(15).isValid() && !v(15).isNull()) c.VentoMassimo = numero(v(15));
    if (v(16).isValid() && !v(16).isNull()) c.TempProgetto = numero(v(16));
    c.ZonaClimatica = testo(v(17));
    if (v(18).isValid() && !v(18).isNull()) c.TempBulboSecco = numero(v(18));
    if (v(19).isValid() && !v(19).isNull()) c.UmiditaRel = numero(v(19));
    return c;
}

namespace {

// The letters to change, add or remove to turn one name into the other.
int lettereDiverse(const QString& a, const QString& b) {
    std::vector<int> riga(static_cast<std::size_t>(b.size()) + 1);
    // Never empty (one more than b's letters); said so, the optimiser sees no empty row to read.
    if (riga.empty()) return 0;
    for (std::size_t j = 0; j < riga.size(); ++j) riga[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonale = riga[0];
        riga[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const auto uj = static_cast<std::size_t>(j);
            const int sopra = riga[uj];
            riga[uj] = std::min({sopra + 1, riga[uj - 1] + 1, diagonale + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonale = sopra;
        }
    }
    return riga.back();
}

} // namespace

QStringList ComuniSimili(db::Database& archivio, const QString& nome, int quanti) {
    const QString cercato = nome.trimmed().toUpper();
    if (cercato.isEmpty() || quanti <= 0) return {};
    const clima::Righe r = clima::Leggi(archivio, db::Istruzione(QStringLiteral("SELECT Comune, Provincia FROM Comuni")),
                                        QStringLiteral("ComuniSimili"), 0);
    if (clima::Vuoto(r)) return {};
    struct Candidato {
        int distanza;
        QString testo;
    };
    std::vector<Candidato> candidati;
    candidati.reserve(static_cast<std::size_t>(r[0].size()));
    for (qsizetype i = 0; i < r[0].size(); ++i) {
        const QString comune = testo(r[0][i]).trimmed();
        const QString provincia = testo(r[1][i]).trimmed();
        candidati.push_back({lettereDiverse(cercato, comune.toUpper()),
                             provincia.isEmpty() ? comune : comune + QStringLiteral(" (") + provincia + QLatin1Char(')')});
    }
    const auto n = std::min(candidati.size(), static_cast<std::size_t>(quanti));
    std::partial_sort(candidati.begin(), candidati.begin() + static_cast<std::ptrdiff_t>(n), candidati.end(),
                      [](const Candidato& x, const Candidato& y) {
                          return x.distanza != y.distanza ? x.distanza < y.distanza : x.testo < y.testo;
                      });
    QStringList out;
    for (std::size_t i = 0; i < n; ++i) out << candidati[i].testo;
    return out;
}

bool ArchivioComuniVuoto(db::Database& archivio) {
    return !trovato(archivio, db::Istruzione(QStringLiteral("SELECT 1 FROM Comuni LIMIT 1")),
                    QStringLiteral("ArchivioComuniVuoto"));
}

QString MessaggioArchivioComuniVuoto() {
    return QStringLiteral("L'archivio climatico fornito non contiene i comuni e i dati della norma UNI 10349."
                          "\nI dati del comune si possono inserire nella scheda \"Utente\" e salvare nell'archivio Utente.");
}

namespace {

// The daily range and the hottest month of the summer reference locality named in the site.
struct RigaLocRifEstiva {
    bool trovata = false;
    std::optional<double> escursione;
    std::optional<int> mese;
};

RigaLocRifEstiva leggiLocRifEstiva(const DatiClimaSito& dati, const ArchiviClima& archivi) {
    RigaLocRifEstiva riga;
    if (!archivi.Clima || dati.LocRifEstiva.trimmed().isEmpty()) return riga;
    const clima::Righe r = clima::Leggi(
        *archivi.Clima,
        db::Istruzione(QStringLiteral("SELECT DeltaTempEstGiorno, MeseCaldo FROM LocRiferEst WHERE Localita=? ORDER BY Codice"),
                       {dati.LocRifEstiva.trimmed()}),
        QStringLiteral("ComuneLostFocus"));
    if (clima::Vuoto(r)) return riga;
    riga.trovata = true;
    if (r[0][0].isValid() && !r[0][0].isNull()) riga.escursione = numero(r[0][0]);
    const int mese = intero(r[1][0]);
    if (mese >= 1 && mese <= 12) riga.mese = mese;
    return riga;
}

} // namespace

bool ApplicaLocRifEstiva(DatiClimaSito& dati, const ArchiviClima& archivi) {
    const RigaLocRifEstiva r = leggiLocRifEstiva(dati, archivi);
    if (!r.trovata) return false;
    dati.EscursioneTermica = r.escursione;
    dati.MeseCaldo = r.mese;
    return true;
}

std::optional<int> MesePiuCaldo(const MesiRilevati& temperature) {
    std::optional<int> mese;
    double massima = 0;
    for (std::size_t i = 0; i < temperature.size(); ++i) {
        if (!temperature[i]) return std::nullopt;
        if (!mese || *temperature[i] > massima) {
            mese = static_cast<int>(i) + 1;
            massima = *temperature[i];
        }
    }
    return mese;
}

void MeseCaldoDaMensili(DatiClimaSito& dati, const ArchiviClima& archivi) {
    if (const RigaLocRifEstiva r = leggiLocRifEstiva(dati, archivi); r.mese) {
        dati.MeseCaldo = r.mese;
        return;
    }
    const RigaClimaSito* tmed = dati.Riga(QStringLiteral("Tmed"));
    dati.MeseCaldo = tmed ? MesePiuCaldo(tmed->Valori) : std::nullopt;
}

void DimenticaValoriComune(DatiClimaSito& dati) {
    dati.TempProgetto.reset();
    dati.DirezioneVento.clear();
    dati.VentoMedio.reset();
    dati.VentoMassimo.reset();
    dati.TempBulboSecco.reset();
    dati.UmiditaRel.reset();
    dati.EscursioneTermica.reset();
    dati.MeseCaldo.reset();
}

bool ApplicaComune(DatiClimaSito& dati, const ArchiviClima& archivi, bool archivioUtente, const QString& comunePrima,
                   const QString& provinciaPrima) {
    db::Database* archivio = archivioUtente ? archivi.Utente : archivi.Clima;
    std::optional<RigaComune> c;
    if (archivio) c = CercaComune(*archivio, dati.Comune, dati.Provincia);
    if (c) {
        const bool stessoNome = c->Comune.compare(comunePrima.trimmed(), Qt::CaseInsensitive) == 0;
        const bool stessaProvincia = provinciaPrima.trimmed().isEmpty() ||
                                     c->Provincia.compare(provinciaPrima.trimmed(), Qt::CaseInsensitive) == 0;
        if (!stessoNome || !stessaProvincia) DimenticaValoriComune(dati);
        dati.Comune = c->Comune;
        dati.Provincia = c->Provincia;
        dati.Altitudine = c->Altitudine;
        dati.LatitudineGr = c->LatitudineGr;
        dati.LatitudineMin = c->LatitudineMin;
        dati.LongitudineGr = c->LongitudineGr;
        dati.LongitudineMin = c->LongitudineMin;
        dati.GradiGiorno = c->GradiGiorno;
        dati.KmAlMare = c->KmAlMare;
        dati.RegioneVento = c->RegioneVento;
        // Reference localities, always from the climate archive.
        if (archivi.Clima) {
            const QString proc = QStringLiteral("ComuneLostFocus");
            const auto nomeInv = [&](long codice) {
                return primoTesto(*archivi.Clima,
                                  db::Istruzione(QStringLiteral("SELECT Comune FROM LocRiferInv WHERE LOCALITA_RIF=?"),
                                                 {static_cast<qlonglong>(codice)}),
                                  proc);
            };
            dati.LocRifTemp = nomeInv(c->LocRifTemp);
            dati.LocRifVento = nomeInv(c->LocRifVento);
            dati.LocRifSole = nomeInv(c->LocRifSole);
            dati.LocRifEstiva = primoTesto(
                *archivi.Clima,
                db::Istruzione(QStringLiteral("SELECT Localita FROM LocRiferEst WHERE Codice=?"),
                               {static_cast<qlonglong>(c->LocRifEst)}),
                proc);
            ApplicaLocRifEstiva(dati, archivi);
        }
        CalcoloVento(dati, archivi);
        if (!archivioUtente) {
            CalcoloBSeccoUmid(dati, archivi);
            CalcoloTempInvBase(dati, archivi);
        } else {
            // A user row keeps its own values; its speeds prevail over the computed ones.
            dati.VentoMedio = c->VentoMedio;
            dati.VentoMassimo = c->VentoMassimo;
            dati.TempProgetto = c->TempProgetto;
            dati.ZonaClimatica = c->ZonaClimatica;
            dati.TempBulboSecco = c->TempBulboSecco;
            dati.UmiditaRel = c->UmiditaRel;
        }
    }
    CalcoloTutto(dati, archivi);
    // A user row's own monthly climate prevails over what the reference localities give.
    if (c && archivioUtente && archivi.Utente)
        if (const std::optional<MesiComuneUtente> mesi = LeggiMesiComuneUtente(*archivi.Utente, c->Comune, c->Provincia)) {
            for (const RigaMensile& r : mesi->Righe) dati.ImpostaRiga(r.Variabile, r.Valori);
            dati.FileClimatico = mesi->FileClimatico;
            dati.AggiornaIrradianza();
        }
    return c.has_value();
}

bool ArchivioSenzaLocInvernali(const ArchiviClima& archivi) { return tabellaVuota(archivi, "LocRiferInv"); }
bool ArchivioSenzaLocEstive(const ArchiviClima& archivi) { return tabellaVuota(archivi, "LocRiferEst"); }
bool ArchivioSenzaTabellaVento(const ArchiviClima& archivi) { return tabellaVuota(archivi, "Uni10349ProspIII"); }

QString ListaDistanzaMare(const QString& regioneVento) {
    return regioneVento.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? QStringLiteral("KMM-A")
                                                                                         : QStringLiteral("KMM-B");
}

EsitoControllo ControllaCampo(int campo, const DatiClimaSito& dati, const ArchiviClima& archivi) {
    switch (campo) {
    case campo_clima::RegioneVento:
        // Without the wind table of UNI 10349 the region is not used: it may stay empty.
        if (dati.RegioneVento.trimmed().isEmpty()) {
            if (ArchivioSenzaTabellaVento(archivi)) return {};
            return errore("Occorre inserire la regione vento", "!");
        }
        if (!inPickList(archivi, QStringLiteral("RWIND"), dati.RegioneVento)) return errore("Regione vento errata");
        return {};
    case campo_clima::KmAlMare:
        if (dati.KmAlMare.trimmed().isEmpty() && ArchivioSenzaTabellaVento(archivi)) return {};
        if (!inPickList(archivi, ListaDistanzaMare(dati.RegioneVento), dati.KmAlMare))
            return errore("Distanza dal mare errata");
        return {};
    case campo_clima::Comune:
        if (dati.Comune.trimmed().isEmpty()) return errore("Inserire una descrizione per il comune");
        return {};
    case campo_clima::LocRifEstiva:
        if (dati.LocRifEstiva.trimmed().isEmpty()) {
            if (ArchivioSenzaLocEstive(archivi)) return {};
            return errore("Occorre inserire la località di riferimento estiva", "!");
        }
        if (!archivi.Clima ||
            !trovato(*archivi.Clima, db::Istruzione(QStringLiteral("SELECT Codice FROM LocRiferEst WHERE Localita=?"),
                                                    {dati.LocRifEstiva.trimmed()})))
            return errore("Località di riferimento estiva errata");
        return {};
    case campo_clima::LocRifTemp:
        if (dati.LocRifTemp.trimmed().isEmpty() && ArchivioSenzaLocInvernali(archivi)) return {};
        if (!inLocRiferInv(archivi, dati.LocRifTemp)) return errore("Località di riferimento per la temperatura errata");
        return {};
    case campo_clima::LocRifSole:
        if (dati.LocRifSole.trimmed().isEmpty() && ArchivioSenzaLocInvernali(archivi)) return {};
        if (!inLocRiferInv(archivi, dati.LocRifSole))
            return errore("Località di riferimento per l'irraggiamento errata");
        return {};
    case campo_clima::LocRifVento:
        if (dati.LocRifVento.trimmed().isEmpty() && ArchivioSenzaLocInvernali(archivi)) return {};
        if (!inLocRiferInv(archivi, dati.LocRifVento)) return errore("Località di riferimento per la ventosità errata");
        return {};
    default: return {};
    }
}

std::optional<CampoErrato> CheckItem(const DatiClimaSito& dati, const ArchiviClima& archivi) {
    for (int c : {campo_clima::RegioneVento, campo_clima::KmAlMare, campo_clima::Comune, campo_clima::LocRifEstiva,
                  campo_clima::LocRifTemp, campo_clima::LocRifSole, campo_clima::LocRifVento}) {
        EsitoControllo e = ControllaCampo(c, dati, archivi);
        if (!e.Riuscito()) return CampoErrato{c, e};
    }
    return std::nullopt;
}

} // namespace bv
