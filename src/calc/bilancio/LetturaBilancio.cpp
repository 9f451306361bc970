#include "calc/bilancio/Bilancio.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"

#include <QVariant>

namespace bv::calc::bilancio {

namespace {

using db::NumeroNoto;

// The rows of a query as [field][row]; a failed query is noted in the inputs.
QList<QVariantList> Righe(db::Database& lavoro, const QString& sql, int campi, DatiBilancio& d) {
    db::EsitoLettura esito;
    QList<QVariantList> r = db::LeggiRighe(db::Istruzione(sql), lavoro, 0, &esito);
    if (esito.stato == db::LetturaFallita) {
        if (d.erroreLettura.isEmpty()) d.erroreLettura = esito.errore.isEmpty() ? sql : esito.errore;
        return {};
    }
    if (r.size() != campi) return {};
    return r;
}

qsizetype NumeroRighe(const QList<QVariantList>& r) { return r.isEmpty() ? 0 : r[0].size(); }

long Intero(const QVariant& v) { return static_cast<long>(NumeroNoto(v).value_or(0)); }

std::optional<int> InteroOpzionale(const QVariant& v) { return db::InteroNoto(v); }

int IndiceVariabile(const QString& nome) {
    static const char* const kNomi[NumeroOrientamenti] = {"H_360", "H_045", "H_090", "H_135", "H_180",
                                                          "H_225", "H_270", "H_315", "H_000"};
    for (int i = 0; i < NumeroOrientamenti; ++i)
        if (nome.compare(QLatin1String(kNomi[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace

DatiBilancio LeggiDatiBilancio(db::Database& lavoro) {
    DatiBilancio d;

    const QList<QVariantList> comune = Righe(
        lavoro, QStringLiteral("SELECT Zona_Climatica, Gradi_Giorno, Temp_Out_Prog, Latitudine_gr, Latitudine_min FROM Dati_Comune"),
        5, d);
    if (NumeroRighe(comune) > 0) {
        d.zonaClimatica = db::TestoCampo(comune[0][0]).trimmed();
        d.gradiGiorno = NumeroNoto(comune[1][0]);
        d.tempEsternaProgetto = NumeroNoto(comune[2][0]);
        d.latitudineGradi = NumeroNoto(comune[3][0]);
        d.latitudineMinuti = NumeroNoto(comune[4][0]);
    }

    const QList<QVariantList> clima = Righe(
        lavoro,
        QStringLiteral("SELECT VARIABILE, GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\", OTT, NOV, DIC FROM Dati_Climatici"),
        13, d);
    for (qsizetype r = 0; r < NumeroRighe(clima); ++r) {
        const QString nome = db::TestoCampo(clima[0][r]).trimmed();
        MesiNoti* riga = nullptr;
        if (nome.compare(QLatin1String("Tmed"), Qt::CaseInsensitive) == 0)
            riga = &d.temperatura;
        else if (const int i = IndiceVariabile(nome); i >= 0)
            riga = &d.irraggiamento[static_cast<size_t>(i)];
        if (!riga) continue;
        for (int m = 0; m < 12; ++m) (*riga)[static_cast<size_t>(m)] = NumeroNoto(clima[m + 1][r]);
    }

    const QList<QVariantList> calcoli = Righe(lavoro, QStringLiteral("SELECT AnnullaExtraFl FROM Calcoli"), 1, d);
    if (NumeroRighe(calcoli) > 0) d.annullaExtraFlusso = db::SiNoCampo(calcoli[0][0]);
    const QList<QVariantList> predefiniti =
        Righe(lavoro, QStringLiteral("SELECT CapTareica FROM Locali_Default ORDER BY NR_EDIFICIO"), 1, d);
    if (NumeroRighe(predefiniti) > 0) d.capacitaAreicaPredefinita = NumeroNoto(predefiniti[0][0]);

    // Zones, their rooms and the rooms' element rows.
    const QList<QVariantList> zone =
        Righe(lavoro,
              QStringLiteral("SELECT ID_ZONA, NR_ZONA, TEMP_INT, Temp_Int_Est, APPORTI, SUPERF_PIANTA_NETTA, SUP_EST_LORDA_PR, "
                             "VOLUME_LORDO, CapTareica, ETA_RECUPERATORE, Eta_Recup_Est FROM Zone WHERE ID_ZONA > 0 ORDER BY ID_ZONA"),
              11, d);
    std::unordered_map<long, size_t> indiceZona;
    for (qsizetype r = 0; r < NumeroRighe(zone); ++r) {
        Zona z;
        z.id = Intero(zone[0][r]);
        if (const std::optional<double> nr = NumeroNoto(zone[1][r])) z.nr = static_cast<long>(*nr);
        z.tempInt = NumeroNoto(zone[2][r]);
        z.tempIntEstate = NumeroNoto(zone[3][r]);
        z.apporti = NumeroNoto(zone[4][r]);
        z.superficieNetta = NumeroNoto(zone[5][r]);
        z.supEstLorda = NumeroNoto(zone[6][r]);
        z.volumeLordo = NumeroNoto(zone[7][r]);
        z.capacitaAreica = NumeroNoto(zone[8][r]);
        z.etaRecupero = NumeroNoto(zone[9][r]);
        z.etaRecuperoEstate = NumeroNoto(zone[10][r]);
        if (indiceZona.try_emplace(z.id, d.zone.size()).second) d.zone.push_back(std::move(z));
    }

    struct Ricambi {
        std::optional<double> c, e, p;
    };
    std::unordered_map<long, Ricambi> ricambi;
    const QList<QVariantList> inv =
        Righe(lavoro, QStringLiteral("SELECT ID_LOCALE, Ricambi_C, RICAMBI_E, Ricambi_P FROM Locali_Inv ORDER BY rowid"), 4, d);
    for (qsizetype r = 0; r < NumeroRighe(inv); ++r)
        ricambi.try_emplace(Intero(inv[0][r]), Ricambi{NumeroNoto(inv[1][r]), NumeroNoto(inv[2][r]), NumeroNoto(inv[3][r])});

    // Where each room is: zone index and room index.
    std::unordered_map<long, std::pair<size_t, size_t>> indiceLocale;
    const QList<QVariantList> locali =
        Righe(lavoro,
              QStringLiteral("SELECT ID_LOCALE, ID_ZONA, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC FROM Locali_Gen "
                             "ORDER BY ID_ZONA, PROGR, ID_LOCALE"),
              5, d);
    for (qsizetype r = 0; r < NumeroRighe(locali); ++r) {
        const auto zona = indiceZona.find(Intero(locali[1][r]));
        if (zona == indiceZona.end()) continue;
        Locale l;
        l.id = Intero(locali[0][r]);
        l.descrizione = db::TestoCampo(locali[2][r]).trimmed();
        if (l.descrizione.isEmpty()) l.descrizione = QString::number(l.id);
        l.altezza = NumeroNoto(locali[3][r]);
        l.superficie = NumeroNoto(locali[4][r]);
        if (const auto it = ricambi.find(l.id); it != ricambi.end()) {
            l.ricambiC = it->second.c;
            l.ricambiE = it->second.e;
            l.ricambiP = it->second.p;
        }
        std::vector<Locale>& lista = d.zone[zona->second].locali;
        if (!indiceLocale.try_emplace(l.id, zona->second, lista.size()).second) continue;
        lista.push_back(std::move(l));
    }

    const QList<QVariantList> righe =
        Righe(lavoro,
              QStringLiteral("SELECT ID_LOCALE, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO, ID_OMBR "
                             "FROM Prospetti_Locali ORDER BY ID_LOCALE, PROGR, rowid"),
              6, d);
    for (qsizetype r = 0; r < NumeroRighe(righe); ++r) {
        const auto it = indiceLocale.find(Intero(righe[0][r]));
        if (it == indiceLocale.end()) continue;
        RigaElemento e;
        e.tipo = db::TestoCampo(righe[1][r]).trimmed().toUpper();
        e.id = Intero(righe[2][r]);
        e.area = NumeroNoto(righe[3][r]);
        e.orientamento = db::TestoCampo(righe[4][r]).trimmed().toUpper();
        e.idOmbra = Intero(righe[5][r]);
        d.zone[it->second.first].locali[it->second.second].righe.push_back(std::move(e));
    }

    // The elements the rows name.
    const QList<QVariantList> strutture =
        Righe(lavoro,
              QStringLiteral("SELECT TipoStr, NumStr, Uccr, Upotenza, TipoTrasm, TempEsterna, TempOutEnEst, ResSupEsterna, "
                             "Colore, ContributoInvEst FROM StrOpache ORDER BY Codice"),
              10, d);
    for (qsizetype r = 0; r < NumeroRighe(strutture); ++r) {
        const QString tipo = db::TestoCampo(strutture[0][r]).trimmed();
        if (tipo.isEmpty()) continue;
        Struttura s;
        s.uccr = NumeroNoto(strutture[2][r]);
        s.upotenza = NumeroNoto(strutture[3][r]);
        s.trasm = db::TestoCampo(strutture[4][r]).trimmed().toUpper();
        s.tEsterna = NumeroNoto(strutture[5][r]);
        s.tEsternaEstate = NumeroNoto(strutture[6][r]);
        s.resSupEsterna = NumeroNoto(strutture[7][r]);
        s.colore = InteroOpzionale(strutture[8][r]);
        s.contributo = InteroOpzionale(strutture[9][r]).value_or(0);
        d.strutture.try_emplace(ChiaveStruttura(tipo[0], Intero(strutture[1][r])), std::move(s));
    }

    const QList<QVariantList> finestre =
        Righe(lavoro,
              QStringLiteral("SELECT Fin, U_W_senzaPT, H_T, ore_schermi, R_schermi, F_Tende, Tp, Tout, TempOutEnEst "
                             "FROM Finestre ORDER BY rowid"),
              9, d);
    for (qsizetype r = 0; r < NumeroRighe(finestre); ++r) {
        TipoFinestra f;
        f.uw = NumeroNoto(finestre[1][r]);
        f.hT = NumeroNoto(finestre[2][r]);
        f.oreSchermi = NumeroNoto(finestre[3][r]);
        f.rSchermi = NumeroNoto(finestre[4][r]);
        f.fTende = NumeroNoto(finestre[5][r]);
        f.trasm = db::TestoCampo(finestre[6][r]).trimmed().toUpper();
        f.tOut = NumeroNoto(finestre[7][r]);
        f.tOutEstate = NumeroNoto(finestre[8][r]);
        d.finestre.try_emplace(Intero(finestre[0][r]), std::move(f));
    }
    const QList<QVariantList> telai =
        Righe(lavoro, QStringLiteral("SELECT Fin, F_Trasm, Ag, Af FROM Telai ORDER BY Fin, Nr_Telaio, rowid"), 4, d);
    for (qsizetype r = 0; r < NumeroRighe(telai); ++r) {
        const auto it = d.finestre.find(Intero(telai[0][r]));
        if (it == d.finestre.end() || it->second.conTelaio) continue;
        it->second.conTelaio = true;
        it->second.gn = NumeroNoto(telai[1][r]);
        it->second.ag = NumeroNoto(telai[2][r]);
        it->second.af = NumeroNoto(telai[3][r]);
    }

    const QList<QVariantList> moduli =
        Righe(lavoro, QStringLiteral("SELECT Win, Fin, H_Muro, Muro, H_cass, P_cass, Cass FROM Moduli ORDER BY rowid"), 7, d);
    for (qsizetype r = 0; r < NumeroRighe(moduli); ++r) {
        Modulo m;
        m.fin = Intero(moduli[1][r]);
        m.hMuro = NumeroNoto(moduli[2][r]);
        m.muro = Intero(moduli[3][r]);
        m.hCass = NumeroNoto(moduli[4][r]);
        m.pCass = NumeroNoto(moduli[5][r]);
        m.cass = Intero(moduli[6][r]);
        d.moduli.try_emplace(Intero(moduli[0][r]), m);
    }

    const QList<QVariantList> ponti =
        Righe(lavoro, QStringLiteral("SELECT P_T, U_C, Tp, Tout, TempOutEnEst FROM Ponti_T ORDER BY P_T"), 5, d);
    for (qsizetype r = 0; r < NumeroRighe(ponti); ++r) {
        Ponte p;
        p.psi = NumeroNoto(ponti[1][r]);
        p.trasm = db::TestoCampo(ponti[2][r]).trimmed().toUpper();
        p.tOut = NumeroNoto(ponti[3][r]);
        p.tOutEstate = NumeroNoto(ponti[4][r]);
        d.ponti.try_emplace(Intero(ponti[0][r]), std::move(p));
    }

    const QList<QVariantList> ombre =
        Righe(lavoro,
              QStringLiteral("SELECT ID, N, NE, E, SE, S, SO, O, \"NO\", \"Or\", N_Es, NE_Es, E_Es, SE_Es, S_Es, SO_Es, O_Es, "
                             "NO_Es, Or_Es FROM Ombre"),
              19, d);
    for (qsizetype r = 0; r < NumeroRighe(ombre); ++r) {
        Ombra o;
        for (int i = 0; i < NumeroOrientamenti; ++i) {
            o.inverno[static_cast<size_t>(i)] = NumeroNoto(ombre[1 + i][r]);
            o.estate[static_cast<size_t>(i)] = NumeroNoto(ombre[1 + NumeroOrientamenti + i][r]);
        }
        d.ombre.try_emplace(Intero(ombre[0][r]), o);
    }
    return d;
}

} // namespace bv::calc::bilancio
