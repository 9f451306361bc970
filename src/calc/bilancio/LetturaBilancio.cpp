#include "calc/bilancio/Bilancio.h"

#include "calc/bilancio/CampiLettore.h"
#include "calc/bilancio/RigheZoneLocali.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Lettore.h"
#include "shell/clsBvDoc.h"

#include <QVariant>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bv::calc::bilancio {

namespace {

using namespace campi;

// Runs the query row by row; a failed query is noted in the inputs.
template <typename Riga>
void Leggi(db::Database& lavoro, const QString& sql, DatiBilancio& d, Riga riga) {
    db::Lettore l(lavoro, db::Istruzione(sql));
    while (l.Avanza()) riga(l);
    if (!l.Errore().isEmpty() && d.erroreLettura.isEmpty()) d.erroreLettura = l.Errore();
}

int IndiceVariabile(const QString& nome) {
    static const char* const kNomi[NumeroOrientamenti] = {"H_360", "H_045", "H_090", "H_135", "H_180",
                                                          "H_225", "H_270", "H_315", "H_000"};
    for (int i = 0; i < NumeroOrientamenti; ++i)
        if (nome.compare(QLatin1String(kNomi[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A room's DESCRIZIONE (column 3 of the rooms' reading) without its blanks, as UTF-8: the
// stored bytes themselves when a plain text begins and ends with ASCII, else as Qt reads and
// trims it.
void LeggiDescrizione(const db::Lettore& l, std::string& descrizione) {
    std::string_view testo;
    if (l.TestoUtf8(3, testo)) {
        const auto spazio = [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); };
        while (!testo.empty() && spazio(testo.front())) testo.remove_prefix(1);
        while (!testo.empty() && spazio(testo.back())) testo.remove_suffix(1);
        if (testo.empty() || (static_cast<unsigned char>(testo.front()) < 0x80 && static_cast<unsigned char>(testo.back()) < 0x80)) {
            descrizione.assign(testo);
            return;
        }
    }
    descrizione = TestoGrezzo(l, 3).trimmed().toStdString();
}

// Sums the job's rooms, with their element rows, into their zones (SommaLocale), walking them
// by ID_LOCALE (perLocale) or in the zones' order. By ID_LOCALE, false as soon as that order is
// not each zone's own (a room's PROGR not a number or below one before it in its zone, a room of
// no zone, a row out of order): the zones are then partly summed.
bool SommaLocali(db::Database& lavoro, DatiBilancio& d, const std::unordered_map<long, size_t>& indiceZona,
                 const std::unordered_map<long, RigaRicambi>& ricambi, bool perLocale) {
    const auto nota = [&](const QString& errore) {
        if (!errore.isEmpty() && d.erroreLettura.isEmpty()) d.erroreLettura = errore;
    };
    db::Lettore stanze(lavoro, perLocale ? dettaglio::IstruzioneLocaliPerId() : dettaglio::IstruzioneLocali(std::nullopt));
    bool altraStanza = stanze.Avanza();
    bool inOrdine = true;
    std::vector<double> ultimoProgr(perLocale ? d.zone.size() : 0, -std::numeric_limits<double>::infinity());
    Locale locale;
    Zona* zonaLocale = nullptr;  // the zone of the room in course; none when it names no zone
    std::vector<RigaElemento> righeLocale;
    // The room in course summed into its zone, and the next one read: false at the end.
    const auto prossimaStanza = [&] {
        if (zonaLocale) SommaLocale(d, *zonaLocale, locale, righeLocale);
        righeLocale.clear();
        zonaLocale = nullptr;
        if (!altraStanza || !inOrdine) return false;
        const RigaLocale r = dettaglio::LeggiLocale(stanze, Numeri::Memorizzati, false);
        const long id = r.id;
        locale.id = r.id;
        LeggiDescrizione(stanze, locale.descrizione);
        if (locale.descrizione.empty()) {
            const QString scritto = ChiaveDiversa(stanze, 0);
            locale.descrizione = (scritto.isNull() ? QString::number(locale.id) : scritto).toStdString();
        }
        locale.altezza = r.altezza;
        locale.superficie = r.superficie;
        if (const auto it = ricambi.find(id); it != ricambi.end()) {
            locale.ricambiC = it->second.c;
            locale.ricambiE = it->second.e;
            locale.ricambiP = it->second.p;
        } else {
            locale.ricambiC = locale.ricambiE = locale.ricambiP = std::nullopt;
        }
        const auto zona = indiceZona.find(r.idZona);
        if (perLocale) {
            // PROGR stored as a number, as the zones' order compares it.
            double progr = 0;
            if (zona == indiceZona.end() || stanze.Leggi(2, progr) != db::Lettore::Genere::Numero ||
                progr < ultimoProgr[zona->second]) {
                inOrdine = false;
                return false;
            }
            ultimoProgr[zona->second] = progr;
        }
        if (zona != indiceZona.end()) {
            zonaLocale = &d.zone[zona->second];
        } else {
            const QString scritta = ChiaveDiversa(stanze, 1);
            d.localiSenzaZona.push_back({locale.Nome(), scritta.isNull() ? QString::number(r.idZona) : scritta});
        }
        // A room listed again is its first row.
        while ((altraStanza = stanze.Avanza()) && Intero(stanze, 0) == id) {}
        return true;
    };
    bool inCorso = prossimaStanza();
    long localePrima = std::numeric_limits<long>::min();
    // The element keys of the rows as stored where they are not their numbers (rare), for the
    // messages: a deque keeps each where the rows point to it.
    std::deque<QString> chiaviScritte;
    QString scritto;
    nota(LeggiRigheElementi(lavoro, std::nullopt, [&](const RigaElementoLetta& r) {
        if (!inOrdine) return;
        const long idLocale = r.Locale();
        if (perLocale) {
            // Both walks by ID_LOCALE: the rooms before this row's are done; a row of no room is
            // left out.
            if (idLocale < localePrima) {
                inOrdine = false;
                return;
            }
            localePrima = idLocale;
            while (inCorso && locale.id < idLocale) inCorso = prossimaStanza();
        } else {
            while (inCorso && locale.id != idLocale) inCorso = prossimaStanza();
        }
        if (!inCorso || !zonaLocale || locale.id != idLocale) return;
        RigaElemento e;
        e.tipo = r.Tipo();
        e.id = r.ChiaveElemento(scritto);
        if (!scritto.isNull()) {
            chiaviScritte.push_back(scritto);
            e.idScritto = &chiaviScritte.back();
        }
        e.ImpostaArea(r.Superficie());
        e.orientamento = static_cast<std::int8_t>(r.Orientamento());
        e.idOmbra = r.Ombra();
        righeLocale.push_back(e);
    }, CampiElementi::DelCalcolo, perLocale ? OrdineElementi::PerLocale : OrdineElementi::PerZona));
    while (inCorso) inCorso = prossimaStanza();
    nota(stanze.Errore());
    return inOrdine;
}

} // namespace

DatiBilancio LeggiDatiBilancio(db::Database& lavoro) {
    DatiBilancio d;
    bool primo = true;
    Leggi(lavoro, QStringLiteral("SELECT Zona_Climatica, Gradi_Giorno, Temp_Out_Prog, Latitudine_gr, Latitudine_min FROM Dati_Comune"),
          d, [&](const db::Lettore& l) {
              if (!std::exchange(primo, false)) return;
              d.zonaClimatica = Testo(l, 0);
              d.gradiGiorno = Memorizzato(l, 1);
              d.tempEsternaProgetto = Memorizzato(l, 2);
              d.latitudineGradi = Memorizzato(l, 3);
              d.latitudineMinuti = Memorizzato(l, 4);
          });
    Leggi(lavoro, QStringLiteral("SELECT VARIABILE, GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\", OTT, NOV, DIC FROM Dati_Climatici"),
          d, [&](const db::Lettore& l) {
              const QString nome = Testo(l, 0);
              MesiNoti* riga = nullptr;
              if (nome.compare(QLatin1String("Tmed"), Qt::CaseInsensitive) == 0)
                  riga = &d.temperatura;
              else if (const int i = IndiceVariabile(nome); i >= 0)
                  riga = &d.irraggiamento[static_cast<size_t>(i)];
              if (riga)
                  for (int m = 0; m < 12; ++m) (*riga)[static_cast<size_t>(m)] = Memorizzato(l, m + 1);
          });
    primo = true;
    Leggi(lavoro, QStringLiteral("SELECT AnnullaExtraFl FROM Calcoli"), d, [&](const db::Lettore& l) {
        if (std::exchange(primo, false)) d.annullaExtraFlusso = Num(l, 0).value_or(0) != 0;
    });
    d.tempInternaLavoro = clsBvDoc::JobNumero(lavoro, QStringLiteral("Temp_Int"));
    d.tempEsternaAdottata = clsBvDoc::JobNumero(lavoro, QStringLiteral("Temp_Out_Adottata"));
    primo = true;
    Leggi(lavoro, QStringLiteral("SELECT CapTareica FROM Locali_Default ORDER BY NR_EDIFICIO"), d, [&](const db::Lettore& l) {
        if (std::exchange(primo, false)) d.capacitaAreicaPredefinita = Memorizzato(l, 0);
    });

    // Zones, their rooms and the rooms' element rows, by the readers the zones' and rooms'
    // windows share.
    const auto nota = [&](const QString& errore) {
        if (!errore.isEmpty() && d.erroreLettura.isEmpty()) d.erroreLettura = errore;
    };
    std::unordered_map<long, size_t> indiceZona;
    nota(LeggiRigheZone(lavoro, ZoneLette::DelCalcolo, [&](RigaZona&& r) {
        Zona z;
        z.id = r.id;
        z.nome = r.numero ? TestoNumeroChiave(*r.numero) : r.idMemorizzato.isNull() ? QString::number(r.id) : r.idMemorizzato;
        z.tempInt = r.tempInverno;
        z.tempIntEstate = r.tempEstate;
        z.apporti = r.apporti;
        z.superficieNetta = r.superficieNetta;
        z.supEstLorda = r.superficieLorda;
        z.volumeLordo = r.volumeLordo;
        z.capacitaAreica = r.capacita;
        z.etaRecupero = r.recuperoInverno;
        z.etaRecuperoEstate = r.recuperoEstate;
        if (indiceZona.try_emplace(z.id, d.zone.size()).second) d.zone.push_back(std::move(z));
    }, Numeri::Memorizzati));

    // The elements the rows name.
    Leggi(lavoro,
          QStringLiteral("SELECT TipoStr, NumStr, Uccr, Upotenza, TipoTrasm, TempEsterna, TempOutEnEst, ResSupEsterna, "
                         "Colore, ContributoInvEst FROM StrOpache ORDER BY Codice"),
          d, [&](const db::Lettore& l) {
              const QString tipo = Testo(l, 0);
              if (tipo.isEmpty()) return;
              // A structure whose number no long holds is named by no row.
              const long numero = ChiaveIntera(l, 1);
              if (numero == kChiaveNonIntera) return;
              Struttura s;
              s.uccr = Memorizzato(l, 2);
              s.upotenza = Memorizzato(l, 3);
              s.trasm = Testo(l, 4).toUpper();
              s.tEsterna = Memorizzato(l, 5);
              s.tEsternaEstate = Memorizzato(l, 6);
              s.resSupEsterna = Memorizzato(l, 7);
              s.colore = Memorizzato(l, 8);
              s.contributo = InteroOpzionale(l, 9).value_or(0);
              d.strutture.try_emplace(ChiaveStruttura(tipo[0], numero), std::move(s));
          });
    Leggi(lavoro,
          QStringLiteral("SELECT Fin, U_W_senzaPT, H_T, ore_schermi, R_schermi, F_Tende, Tp, Tout, TempOutEnEst "
                         "FROM Finestre ORDER BY rowid"),
          d, [&](const db::Lettore& l) {
              const long fin = ChiaveIntera(l, 0);
              if (fin == kChiaveNonIntera) return;
              TipoFinestra f;
              f.uw = Memorizzato(l, 1);
              f.hT = Memorizzato(l, 2);
              f.oreSchermi = Memorizzato(l, 3);
              f.rSchermi = Memorizzato(l, 4);
              f.fTende = Num(l, 5);  // a factor, 1 unless within (0, 1]
              f.trasm = Testo(l, 6).toUpper();
              f.tOut = Memorizzato(l, 7);
              f.tOutEstate = Memorizzato(l, 8);
              d.finestre.try_emplace(fin, std::move(f));
          });
    Leggi(lavoro, QStringLiteral("SELECT Fin, F_Trasm, Ag, Af FROM Telai ORDER BY Fin, Nr_Telaio, rowid"), d,
          [&](const db::Lettore& l) {
              const auto it = d.finestre.find(ChiaveIntera(l, 0));
              if (it == d.finestre.end() || it->second.conTelaio) return;
              it->second.conTelaio = true;
              it->second.gn = Memorizzato(l, 1);
              it->second.ag = Memorizzato(l, 2);
              it->second.af = Memorizzato(l, 3);
          });
    Leggi(lavoro, QStringLiteral("SELECT Win, Fin, H_Muro, Muro, H_cass, P_cass, Cass FROM Moduli ORDER BY rowid"), d,
          [&](const db::Lettore& l) {
              const long win = ChiaveIntera(l, 0);
              if (win == kChiaveNonIntera) return;
              Modulo m;
              m.fin = LeggiChiave(l, 1, m.finScritto);
              m.hMuro = Memorizzato(l, 2);
              m.muro = LeggiChiave(l, 3, m.muroScritto);
              m.hCass = Memorizzato(l, 4);
              m.pCass = Memorizzato(l, 5);
              m.cass = LeggiChiave(l, 6, m.cassScritto);
              d.moduli.try_emplace(win, std::move(m));
          });
    Leggi(lavoro, QStringLiteral("SELECT P_T, U_C, Tp, Tout, TempOutEnEst FROM Ponti_T ORDER BY P_T"), d, [&](const db::Lettore& l) {
        const long numero = ChiaveIntera(l, 0);
        if (numero == kChiaveNonIntera) return;
        Ponte p;
        p.psi = Memorizzato(l, 1);
        p.trasm = Testo(l, 2).toUpper();
        p.tOut = Memorizzato(l, 3);
        p.tOutEstate = Memorizzato(l, 4);
        d.ponti.try_emplace(numero, std::move(p));
    });
    Leggi(lavoro,
          QStringLiteral("SELECT ID, N, NE, E, SE, S, SO, O, \"NO\", \"Or\", N_Es, NE_Es, E_Es, SE_Es, S_Es, SO_Es, O_Es, "
                         "NO_Es, Or_Es FROM Ombre"),
          d, [&](const db::Lettore& l) {
              const long id = ChiaveIntera(l, 0);
              if (id == kChiaveNonIntera) return;
              // Factors, 1 unless within (0, 1].
              Ombra o;
              for (int i = 0; i < NumeroOrientamenti; ++i) {
                  o.inverno[static_cast<size_t>(i)] = Num(l, 1 + i);
                  o.estate[static_cast<size_t>(i)] = Num(l, 1 + NumeroOrientamenti + i);
              }
              d.ombre.try_emplace(id, o);
          });
    // Held until the balance has them: no room to spare.
    d.zone.shrink_to_fit();
    PreparaElementi(d);

    // The rooms with their winter row, and beside them their element rows, each room summed
    // into its zone once its rows are read: a zone's rooms in the zone's order (PROGR, then
    // ID_LOCALE). Rooms and rows are walked by ID_LOCALE, each query in its own key's order,
    // while every room has its zone and a zone's rooms come in its order that way too (the
    // usual job); else, from the start again, in the zones' order, the rows by a join.
    if (!d.erroreLettura.isEmpty()) return d;
    std::unordered_map<long, RigaRicambi> ricambi;  // each room's first winter row
    nota(LeggiRigheRicambi(lavoro, std::nullopt, [&](RigaRicambi&& r) { ricambi.try_emplace(r.idLocale, r); }, Numeri::Memorizzati));
    if (!SommaLocali(lavoro, d, indiceZona, ricambi, true)) {
        for (Zona& z : d.zone) {
            z.numeroLocali = 0;
            z.somme = SommeZona{};
            z.rifiutiLocali.clear();
        }
        d.localiSenzaZona.clear();
        SommaLocali(lavoro, d, indiceZona, ricambi, false);
    }
    return d;
}

} // namespace bv::calc::bilancio
