#include "envelope/VtiStrutture.h"

#include "envelope/VtiFisica.h"
#include "envelope/modVTI.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"
#include "platform/num/Plausibili.h"
#include "metodo/LimitiNazionali.h"
#include "shell/clsBvDoc.h"
#include "site/clima/modUni10349.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

namespace bv {

const QString NomeCriterioUmidita = QStringLiteral("Criterio dell'umidità interna");

namespace {

// A stored whole number needs no rounding (the common case: codes, numbers, flags).
long interoDa(double d) { return static_cast<long>(std::trunc(d) == d ? d : ArrotondaPari(d)); }

long intero(const QVariant& v) { return interoDa(NumeroMemorizzato(v)); }

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

bool nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }

const QString motivoDatiGround = QStringLiteral("dati controterra mancanti o non validi");
const QString motivoClima = QStringLiteral("clima del lavoro non impostato");
const QString motivoParete = QStringLiteral("pavimento interrato senza parete associata");

// A ground correction whose energy set is not known (its own U or outside resistance comes
// from the climate, not set): the other two sets are corrected, computed with the power set in
// the energy set's place, and the energy set's result is not known (NaN).
template <typename Calcolo>
EsitoGround senzaInsiemeEnergia(VtiTreU u, VtiTreU rsi, VtiTreU rse, Calcolo calcolo) {
    u.energia = u.potenza;
    rsi.energia = rsi.potenza;
    rse.energia = rse.potenza;
    EsitoGround e = calcolo(u, rsi, rse);
    if (e.Valido) e.U.energia = std::numeric_limits<double>::quiet_NaN();
    return e;
}

} // namespace

double NumeroMemorizzato(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0.0;
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

// ---- Reading -------------------------------------------------------------------------------

DatiLavoroVti LeggiDatiLavoroVti(db::Database& lavoro) {
    DatiLavoroVti d;
    const QList<QVariantList> c = db::LeggiRighe(
        QStringLiteral("SELECT TEMP_OUT_ADOTTATA, Norma, MAGG_ISOLANTI, MAGG_NONISOLANTI FROM Calcoli"), lavoro, 1);
    std::optional<double> adottata;
    if (!c.isEmpty() && !c[0].isEmpty()) {
        bool ok = false;
        const QVariant& t = c[0][0];
        const bool vuota = nullo(t) || (t.typeId() == QMetaType::QString && t.toString().trimmed().isEmpty());
        if (!vuota) {
            const double v = t.typeId() == QMetaType::QString ? t.toString().trimmed().toDouble(&ok) : t.toDouble(&ok);
            if (ok && Plausibile(Grandezza::Temperatura, v)) adottata = v;
            else {
                d.Temp_Out_Adottata = std::numeric_limits<double>::quiet_NaN();
                d.NonValidi << QStringLiteral("Temperatura esterna di progetto");
            }
        }
        d.Norma = static_cast<int>(intero(c[1][0]));
        if (!nullo(c[2][0])) d.Magg_Isolanti = static_cast<int>(intero(c[2][0]));
        if (!nullo(c[3][0])) d.Magg_NonIsolanti = static_cast<int>(intero(c[3][0]));
    }
    const QList<QVariantList> comune =
        db::LeggiRighe(QStringLiteral("SELECT Zona_Climatica, Vento_Med, Temp_Out_Prog FROM Dati_Comune"), lavoro, 1);
    std::optional<double> progetto;
    if (!comune.isEmpty() && !comune[0].isEmpty()) {
        d.Zona_Climatica = testo(comune[0][0]).trimmed();
        // No wind stored is no wind of 0 m/s.
        if (const std::optional<double> v = db::NumeroNoto(comune[1][0]); v && *v >= 0) d.Vento_Med = v;
        if (!nullo(comune[2][0])) progetto = NumeroMemorizzato(comune[2][0]);
    }
    // The master's 0 before any site is chosen is no temperature.
    if (d.NonValidi.isEmpty()) d.Temp_Out_Adottata = clsBvDoc::TempAdottataNota(adottata, progetto);
    d.Categ_DPR412 = testo(db::LeggiValore(lavoro, QStringLiteral("SELECT CATEG_DPR412 FROM Dati_Edificio")));
    d.IrradianzaMax = IrradMaxOrizzMeseNota(lavoro);
    return d;
}

namespace {

// Fields of a row read by db::Lettore, converted as NumeroMemorizzato and intero convert the
// values LeggiRighe gives.
double numero(const db::Lettore& l, int c) {
    double d = 0;
    if (l.Numero(c, d)) return std::isfinite(d) ? d : 0.0;
    return NumeroMemorizzato(l.Valore(c));
}

long intero(const db::Lettore& l, int c) { return interoDa(numero(l, c)); }

QString testo(const db::Lettore& l, int c) { return l.Testo(c); }

// A code field of a structure (TipoStr, TipoTrasm) trimmed and in upper case. The usual single
// capital letter is a text made once, not a string built for every row.
QString codiceRiga(const db::Lettore& l, int c) {
    static const std::array<QString, 26> lettere = [] {
        std::array<QString, 26> a;
        for (int i = 0; i < 26; ++i) a[static_cast<std::size_t>(i)] = QString(QChar(u'A' + i));
        return a;
    }();
    std::string_view t;
    if (l.TestoUtf8(c, t) && t.size() == 1 && t[0] >= 'A' && t[0] <= 'Z') return lettere[static_cast<std::size_t>(t[0] - 'A')];
    return testo(l, c).trimmed().toUpper();
}

const double nonNumero = std::numeric_limits<double>::quiet_NaN();

// A physical input from a value as a row gives it: Null or a blank text reads 0 (vuoto set); a
// value that is not a finite number is no value: NaN, and its name goes into nonValidi.
double grandezzaValore(const QVariant& v, const QString& nome, QStringList& nonValidi, bool* vuoto = nullptr) {
    bool ok = false;
    double d = 0;
    if (!v.isValid() || v.isNull()) {
        if (vuoto) *vuoto = true;
        return 0.0;
    }
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) {
            if (vuoto) *vuoto = true;
            return 0.0;
        }
        d = t.toDouble(&ok);
    } else {
        d = v.toDouble(&ok);
    }
    if (ok && std::isfinite(d)) return d;
    nonValidi << nome;
    return nonNumero;
}

// A physical input, each field read once: Null reads 0 as the table's layout says; a stored
// value that is not a finite number (a text that is no number, an infinity) is no value: NaN,
// and its name goes into nonValidi. vuoto, when given, is set for a field with no value (Null,
// or a blank text, read as Null).
double grandezza(const db::Lettore& l, int c, const QString& nome, QStringList& nonValidi, bool* vuoto = nullptr) {
    double d = 0;
    switch (l.Leggi(c, d)) {
    case db::Lettore::Genere::Nullo:
        if (vuoto) *vuoto = true;
        return 0.0;
    case db::Lettore::Genere::Numero:
        if (std::isfinite(d)) return d;
        break;
    case db::Lettore::Genere::Altro:
        return grandezzaValore(l.Valore(c), nome, nonValidi, vuoto);
    }
    nonValidi << nome;
    return nonNumero;
}

// The query of the fields of StrOpache that strutturaDaRiga reads, in its order.
QString sqlStruttura(const QString& condizione) {
    return QStringLiteral(
               "SELECT Codice, TipoStr, NumStr, TipoTrasm, TempInterna, TempEsterna, UmiditaRelAmm, TipoTeURest, "
               "TempEstVTI, UmiditaRelVTI, ResSupInterna, ResSupEsterna, AumentoUmid, ClasseConcVap, UmiditaCost, "
               "PortataVap, VolumeVap, RicambioCost, RicambioVar, ChkVTI, ChkMassa, QammUtente, TrasmNota, Upot_O, "
               "Uccr_O, Spessore, MassaAreica, YIE, TipoGround, Area, Perimetro, Spess_Perim, Condut_Terreno, "
               "Posizione_Iso, Largh_Iso, Spessore_Iso, Condut_Iso, Altezza, Trasmittanza, Area_Aperture, "
               "Protezione_Vento, Profondita, CodiceM FROM StrOpache ") +
           condizione;
}

// The structure of the current row of a query of sqlStruttura, field by field (this
// runs for every structure of a recalculation).
DatiStrutturaVti strutturaDaRiga(const db::Lettore& l) {
    DatiStrutturaVti s;
    int i = 0;
    // The physical inputs of the calculation, by the names the editor shows; the list of those
    // empty, when one is, with room for every input that may be, so that it grows once.
    bool vuoto = false;
    const auto nuovoVuoto = [&s](const QString& nome) {
        if (s.Vuoti.isEmpty()) s.Vuoti.reserve(16);
        s.Vuoti << nome;
    };
    auto g = [&](const QString& nome) {
        vuoto = false;
        const double d = grandezza(l, i++, nome, s.NonValidi, &vuoto);
        if (vuoto) nuovoVuoto(nome);
        return d;
    };
    s.Codice = intero(l, i++);
    s.TipoStr = codiceRiga(l, i++);
    s.NumStr = static_cast<int>(intero(l, i++));
    s.TipoTrasm = codiceRiga(l, i++);
    s.TempInterna = g(QStringLiteral("Temperatura interna"));
    s.TempEsterna = g(QStringLiteral("Temperatura esterna"));
    s.TempEsternaMancante = vuoto;
    s.UmiditaRelAmm = g(QStringLiteral("Umidità relativa superficiale ammissibile"));
    s.TipoTeURest = static_cast<int>(intero(l, i++));
    s.TempEstVTI = g(QStringLiteral("Temperatura esterna fissa"));
    s.UmiditaRelVTI = g(QStringLiteral("Umidità relativa esterna fissa"));
    s.ResSupInterna = g(QStringLiteral("Resistenza superficiale interna"));
    s.ResSupEsterna = g(QStringLiteral("Resistenza superficiale esterna"));
    if (l.Nullo(i)) nuovoVuoto(NomeCriterioUmidita);
    s.AumentoUmid = static_cast<int>(intero(l, i++));
    s.ClasseConcVap = g(QStringLiteral("Classe di concentrazione del vapore"));
    s.UmiditaCost = g(QStringLiteral("Umidità relativa interna"));
    s.PortataVap = g(QStringLiteral("Portata di vapore"));
    s.VolumeVap = g(QStringLiteral("Volume"));
    s.RicambioCost = g(QStringLiteral("Ricambio d'aria"));
    s.RicambioVar = g(QStringLiteral("Ricambio d'aria variabile"));
    s.VerificaVti = (intero(l, i++) & 1) != 0;
    s.VerificaMassa = (intero(l, i++) & 1) != 0;
    const int qamm = i++;
    s.QammUtente = l.Nullo(qamm) ? -1.0 : numero(l, qamm);
    s.TrasmNota = intero(l, i++) > 0;
    // Typed values of a known transmittance; otherwise results of the last calculation, which
    // this one replaces. A mass never typed stays empty.
    auto nota = [&](const QString& nome) { return s.TrasmNota ? g(nome) : numero(l, i++); };
    s.Upot_O = nota(QStringLiteral("Trasmittanza U - Potenza"));
    s.Uccr_O = nota(QStringLiteral("Trasmittanza U - Energia"));
    s.Spessore = nota(QStringLiteral("Spessore totale"));
    if (l.Nullo(i)) ++i;
    else s.MassaAreica = nota(QStringLiteral("Massa superficiale"));
    const int yie = i++;
    if (!l.Nullo(yie)) s.YIE = numero(l, yie);
    // The ground data, the last fields, are read for a structure toward the ground alone: they
    // are for it only.
    if (s.TipoTrasm != QLatin1String("G")) return s;
    VtiDatiGround& gr = s.Ground;
    gr.TipoGround = static_cast<int>(intero(l, i++));
    gr.Area = numero(l, i++);
    gr.Perimetro = numero(l, i++);
    gr.Spess_Perim = numero(l, i++);
    gr.Condut_Terreno = numero(l, i++);
    gr.Posizione_Iso = std::max(0, static_cast<int>(intero(l, i++)));
    gr.Largh_Iso = numero(l, i++);
    gr.Spessore_Iso = numero(l, i++);
    gr.Condut_Iso = numero(l, i++);
    gr.Altezza = numero(l, i++);
    gr.Trasmittanza = numero(l, i++);
    gr.Area_Aperture = numero(l, i++);
    gr.Protezione_Vento = numero(l, i++);
    gr.Profondita = numero(l, i++);
    s.CodiceM = intero(l, i++);
    return s;
}

// The names of a layer's physical inputs, as the editor names them.
const QString nomeSpessore = QStringLiteral("spessore");
const QString nomeConduttivita = QStringLiteral("conduttività");
const QString nomePermeanza = QStringLiteral("fattore di resistenza al vapore");
const QString nomeMassaVol = QStringLiteral("massa volumica");
const QString nomeCapacita = QStringLiteral("capacità termica");

// The layer of the current row of a query whose fields from primo on are Strato, CodMateriale,
// Spessore, Conduttivita, Permeanza50, MassaVol, Maggiorazione, CodFamiglia, CapacitaTerm.
StratoVti stratoDaRiga(const db::Lettore& l, int primo) {
    StratoVti s;
    s.Strato = static_cast<int>(intero(l, primo));
    s.CodMateriale = testo(l, primo + 1);
    s.Spessore = grandezza(l, primo + 2, nomeSpessore, s.NonValidi);
    s.Conduttivita = grandezza(l, primo + 3, nomeConduttivita, s.NonValidi);
    s.Permeanza50 = grandezza(l, primo + 4, nomePermeanza, s.NonValidi);
    s.MassaVol = grandezza(l, primo + 5, nomeMassaVol, s.NonValidi);
    s.Maggiorazione = static_cast<int>(intero(l, primo + 6));
    s.CodFamiglia = intero(l, primo + 7);
    s.CapacitaTerm = grandezza(l, primo + 8, nomeCapacita, s.NonValidi);
    return s;
}

} // namespace

StratoVti StratoVtiDaValori(const QVariantList& v) {
    const auto campo = [&v](int i) { return i < v.size() ? v[i] : QVariant(); };
    StratoVti s;
    s.Strato = static_cast<int>(intero(campo(0)));
    s.CodMateriale = testo(campo(1));
    s.Spessore = grandezzaValore(campo(2), nomeSpessore, s.NonValidi);
    s.Conduttivita = grandezzaValore(campo(3), nomeConduttivita, s.NonValidi);
    s.Permeanza50 = grandezzaValore(campo(4), nomePermeanza, s.NonValidi);
    s.MassaVol = grandezzaValore(campo(5), nomeMassaVol, s.NonValidi);
    s.Maggiorazione = static_cast<int>(intero(campo(6)));
    s.CodFamiglia = intero(campo(7));
    s.CapacitaTerm = grandezzaValore(campo(8), nomeCapacita, s.NonValidi);
    return s;
}

std::optional<DatiStrutturaVti> LeggiStrutturaVti(db::Database& lavoro, long codice, QString* errore) {
    if (errore) errore->clear();
    static const QString sql = sqlStruttura(QStringLiteral("WHERE Codice=?"));
    db::Lettore l(lavoro, db::Istruzione(sql, {static_cast<qlonglong>(codice)}));
    if (!l.Avanza()) {
        if (errore) *errore = l.Errore();
        return std::nullopt;
    }
    return strutturaDaRiga(l);
}

std::vector<DatiStrutturaVti> LeggiStruttureVti(db::Database& lavoro, qint64 primo, int quante, QString* errore) {
    if (errore) errore->clear();
    static const QString sql = sqlStruttura(QStringLiteral("WHERE Codice >= ? ORDER BY Codice LIMIT ?"));
    std::vector<DatiStrutturaVti> strutture;
    strutture.reserve(static_cast<std::size_t>(std::clamp(quante, 0, 256)));
    db::Lettore l(lavoro, db::Istruzione(sql, {static_cast<qlonglong>(primo), quante}));
    while (l.Avanza()) strutture.push_back(strutturaDaRiga(l));
    if (!l.Errore().isEmpty()) {
        if (errore) *errore = l.Errore();
        strutture.clear();
    }
    return strutture;
}

StratiVtiInSequenza::StratiVtiInSequenza(db::Database& lavoro, long primo, long ultimo) {
    static const QString sql =
        QStringLiteral("SELECT Codice, Strato, CodMateriale, Spessore, Conduttivita, Permeanza50, MassaVol, "
                       "Maggiorazione, CodFamiglia, CapacitaTerm FROM StrStrati WHERE Codice BETWEEN ? AND ? "
                       "ORDER BY Codice, Strato");
    m_lettore = std::make_unique<db::Lettore>(
        lavoro, db::Istruzione(sql, {static_cast<qlonglong>(primo), static_cast<qlonglong>(ultimo)}));
}

StratiVtiInSequenza::~StratiVtiInSequenza() = default;

QString StratiVtiInSequenza::Strati(long codice, std::vector<StratoVti>& strati, bool& troppi) {
    strati.clear();
    troppi = false;
    db::Lettore& l = *m_lettore;
    const auto chiesto = static_cast<double>(codice);
    for (;;) {
        if (!m_inRiga) {
            if (!l.Avanza()) break;
            // A Codice that is no whole number belongs to no structure, as its own query would
            // not find it: it is passed over.
            if (!l.Numero(0, m_codice)) continue;
            m_inRiga = true;
        }
        if (m_codice > chiesto) break; // a later structure's: kept for it
        m_inRiga = false;
        if (m_codice < chiesto || troppi) continue; // a structure not asked for
        // A structure of more layers than any real one gets none (as LeggiStratiVti).
        if (strati.size() == static_cast<std::size_t>(MassimoStrati)) {
            troppi = true;
            strati.clear();
            continue;
        }
        strati.push_back(stratoDaRiga(l, 1));
    }
    if (!l.Errore().isEmpty()) strati.clear();
    return l.Errore();
}

std::vector<StratoVti> LeggiStratiVti(db::Database& lavoro, long codice, QString* errore, bool* troppi) {
    if (errore) errore->clear();
    if (troppi) *troppi = false;
    static const QString sql =
        QStringLiteral("SELECT Strato, CodMateriale, Spessore, Conduttivita, Permeanza50, MassaVol, "
                       "Maggiorazione, CodFamiglia, CapacitaTerm FROM StrStrati WHERE Codice=? ORDER BY Strato LIMIT ?");
    std::vector<StratoVti> strati;
    // A structure of more layers than any real one is not read at all: one row more than the
    // most there may be tells.
    db::Lettore l(lavoro, db::Istruzione(sql, {static_cast<qlonglong>(codice), static_cast<qlonglong>(MassimoStrati + 1)}));
    while (l.Avanza()) {
        if (strati.size() == static_cast<std::size_t>(MassimoStrati)) {
            if (troppi) *troppi = true;
            strati.clear();
            return strati;
        }
        strati.push_back(stratoDaRiga(l, 0));
    }
    if (!l.Errore().isEmpty()) {
        if (errore) *errore = l.Errore();
        strati.clear();
    }
    return strati;
}

// ---- Plausible values -------------------------------------------------------------------------

QStringList DatiNonValidiVti(const DatiStrutturaVti& s, const std::vector<StratoVti>& strati, const DatiLavoroVti& dl) {
    QStringList nonValidi = dl.NonValidi;
    auto controlla = [&nonValidi](const QString& nome, double v, Grandezza g) {
        if (!Plausibile(g, v) && !nonValidi.contains(nome)) nonValidi << nome;
    };
    if (dl.NonValidi.isEmpty() && dl.Temp_Out_Adottata)
        controlla(QStringLiteral("Temperatura esterna di progetto"), *dl.Temp_Out_Adottata, Grandezza::Temperatura);
    nonValidi += s.NonValidi;
    controlla(QStringLiteral("Temperatura interna"), s.TempInterna, Grandezza::Temperatura);
    controlla(QStringLiteral("Temperatura esterna"), s.TempEsterna, Grandezza::Temperatura);
    controlla(QStringLiteral("Umidità relativa superficiale ammissibile"), s.UmiditaRelAmm, Grandezza::UmiditaRelativa);
    controlla(QStringLiteral("Temperatura esterna fissa"), s.TempEstVTI, Grandezza::Temperatura);
    controlla(QStringLiteral("Umidità relativa esterna fissa"), s.UmiditaRelVTI, Grandezza::UmiditaRelativa);
    controlla(QStringLiteral("Umidità relativa interna"), s.UmiditaCost, Grandezza::UmiditaRelativa);
    controlla(QStringLiteral("Resistenza superficiale interna"), s.ResSupInterna, Grandezza::ResistenzaSuperficiale);
    controlla(QStringLiteral("Resistenza superficiale esterna"), s.ResSupEsterna, Grandezza::ResistenzaSuperficiale);
    if (s.TrasmNota) {
        controlla(QStringLiteral("Spessore totale"), s.Spessore, Grandezza::Spessore);
        return nonValidi;
    }
    for (const StratoVti& st : strati) {
        // The names are made only for a value that is none (a layer of values makes none).
        const auto strato = [&st] { return QStringLiteral("strato ") + QString::number(st.Strato) + QStringLiteral(": "); };
        for (const QString& nome : st.NonValidi) nonValidi << strato() + nome;
        auto campo = [&](const QString& nome, double v, Grandezza g) {
            if (!Plausibile(g, v) && !st.NonValidi.contains(nome)) nonValidi << strato() + nome;
        };
        campo(nomeSpessore, st.Spessore, Grandezza::Spessore);
        campo(nomeConduttivita, st.Conduttivita, Grandezza::Conduttivita);
        // 0 is the conductivity of the air layers and special layers, which take theirs from
        // tables; an ordinary material of some thickness with 0 has none (the engine would take
        // it as 1).
        if (st.Conduttivita == 0 && st.Spessore > 0 && VtiCasoParticolare(st.CodMateriale) == 0 &&
            !st.NonValidi.contains(nomeConduttivita))
            nonValidi << strato() + nomeConduttivita;
        campo(nomePermeanza, st.Permeanza50, Grandezza::FattoreResistenzaVapore);
        campo(nomeMassaVol, st.MassaVol, Grandezza::MassaVolumica);
        campo(nomeCapacita, st.CapacitaTerm, Grandezza::CapacitaTermica);
    }
    return nonValidi;
}

QString MotivoDatiNonValidi(const QStringList& nonValidi) {
    constexpr int mostrati = 5;
    QStringList elenco = nonValidi.mid(0, mostrati);
    if (nonValidi.size() > mostrati) elenco << QStringLiteral("altri %1").arg(nonValidi.size() - mostrati);
    return QStringLiteral("dati non numerici o fuori dall'intervallo ammesso: ") + elenco.join(QStringLiteral(", "));
}

QStringList DatiMancantiVti(const DatiStrutturaVti& s, const DatiLavoroVti& dl) {
    QStringList mancanti;
    const QString progetto = QStringLiteral("Temperatura esterna di progetto del lavoro");
    const QString& t = s.TipoTrasm;
    if (t == QLatin1String("T") || t == QLatin1String("E")) {
        // The job gives it: without the job's, the job's is what is missing.
        if (s.TempEsternaMancante) mancanti << (dl.Temp_Out_Adottata ? QStringLiteral("Temperatura esterna") : progetto);
    } else if ((t == QLatin1String("U") || t == QLatin1String("N")) && s.TipoTeURest == 0) {
        if (s.TempEsternaMancante) mancanti << QStringLiteral("Temperatura esterna");
        if (!dl.Temp_Out_Adottata) mancanti << progetto;
    }
    if (!s.TrasmNota) {
        // The engine reads these for every structure of layers (the hygrothermal set's U and
        // the monthly surface temperatures)...
        const auto richiesto = [&](const QString& r) {
            if (s.Vuoti.contains(r)) mancanti << r;
        };
        richiesto(QStringLiteral("Umidità relativa superficiale ammissibile"));
        richiesto(QStringLiteral("Resistenza superficiale interna"));
        richiesto(QStringLiteral("Resistenza superficiale esterna"));
        // ... and these for the hygrothermal check.
        if (s.VerificaVti) {
            richiesto(QStringLiteral("Temperatura interna"));
            if (s.TipoTeURest == 2) {
                richiesto(QStringLiteral("Temperatura esterna fissa"));
                richiesto(QStringLiteral("Umidità relativa esterna fissa"));
            }
        }
    }
    return mancanti;
}

QString MotivoDatiMancanti(const QStringList& mancanti) {
    return QStringLiteral("dati mancanti: ") + mancanti.join(QStringLiteral(", "));
}

const std::vector<std::pair<QString, QString>>& CampiUmiditaInterna(int criterio) {
    using Campi = std::vector<std::pair<QString, QString>>;
    // Made once: every structure of a recalculation asks for its criterion's.
    static const Campi criteri[] = {
        {{QStringLiteral("ClasseConcVap"), QStringLiteral("Classe di concentrazione del vapore")}},
        {{QStringLiteral("UmiditaCost"), QStringLiteral("Umidità relativa interna")}},
        {{QStringLiteral("PortataVap"), QStringLiteral("Portata di vapore")},
         {QStringLiteral("VolumeVap"), QStringLiteral("Volume")},
         {QStringLiteral("RicambioCost"), QStringLiteral("Ricambio d'aria")}},
        {{QStringLiteral("PortataVap"), QStringLiteral("Portata di vapore")},
         {QStringLiteral("VolumeVap"), QStringLiteral("Volume")},
         {QStringLiteral("RicambioCost"), QStringLiteral("Ricambio d'aria")},
         {QStringLiteral("RicambioVar"), QStringLiteral("Ricambio d'aria variabile")}},
    };
    static const Campi nessuno;
    return criterio >= 0 && criterio < static_cast<int>(std::size(criteri)) ? criteri[criterio] : nessuno;
}

QStringList UmiditaInternaMancante(const DatiStrutturaVti& s) {
    if (s.Vuoti.isEmpty()) return {}; // every field holds a value
    if (s.Vuoti.contains(NomeCriterioUmidita)) return {NomeCriterioUmidita};
    QStringList mancanti;
    for (const auto& c : CampiUmiditaInterna(s.AumentoUmid))
        if (s.Vuoti.contains(c.second)) mancanti << c.second;
    return mancanti;
}

QStringList UmiditaInternaMancanteRiga(const std::function<QVariant(const QString&)>& campo) {
    const auto vuoto = [](const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); };
    const QVariant criterio = campo(QStringLiteral("AumentoUmid"));
    if (vuoto(criterio)) return {NomeCriterioUmidita};
    QStringList mancanti;
    for (const auto& c : CampiUmiditaInterna(criterio.toInt()))
        if (vuoto(campo(c.first))) mancanti << c.second;
    return mancanti;
}

QString MotivoUmiditaMancante(const QStringList& mancanti) {
    return QStringLiteral("Pressione del vapore interna non calcolata: ") + MotivoDatiMancanti(mancanti);
}

// ---- Feeding -----------------------------------------------------------------------------------

StratiAlimentati VtiAlimentaStrati(modVTI& motore, const QString& tipoStr, const std::vector<StratoVti>& strati) {
    StratiAlimentati esito;
    esito.Alimentati.reserve(strati.size());
    const auto alimenta = [&](const StratoVti& s) {
        if (!(s.Spessore > 0)) {
            if (!s.CodMateriale.contains(QLatin1Char('p'))) esito.SpessoreNullo.push_back(s.Strato);
            return;
        }
        motore.VtiAddStrato(s.CodMateriale, s.Spessore, s.Conduttivita, s.Permeanza50, s.MassaVol, s.Maggiorazione,
                            s.CodFamiglia, s.CapacitaTerm, s.Strato);
        esito.Alimentati.push_back(s.Strato);
    };
    // A ceiling's layers are numbered from the outside: the innermost is the last.
    const bool soffitto = tipoStr.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    // In ascending Strato, the same numbers kept in their order. As read, mostly: then they
    // are fed as they are.
    const auto prima = [](const StratoVti& a, const StratoVti& b) { return a.Strato < b.Strato; };
    if (std::is_sorted(strati.begin(), strati.end(), prima)) {
        if (soffitto) std::for_each(strati.rbegin(), strati.rend(), alimenta);
        else std::for_each(strati.begin(), strati.end(), alimenta);
        return esito;
    }
    std::vector<const StratoVti*> ordinati;
    ordinati.reserve(strati.size());
    for (const StratoVti& s : strati) ordinati.push_back(&s);
    std::stable_sort(ordinati.begin(), ordinati.end(), [&](const StratoVti* a, const StratoVti* b) { return prima(*a, *b); });
    if (soffitto) std::reverse(ordinati.begin(), ordinati.end());
    for (const StratoVti* s : ordinati) alimenta(*s);
    return esito;
}

// ---- Verdicts ------------------------------------------------------------------------------

int VerdettoChkVTI(bool richiesta, bool calcolata, bool evaporazioneCompleta, bool condensaAmmessa, bool superficieOk) {
    if (!richiesta) return 0;
    if (!calcolata) return ChkVtiNonCalcolata;
    return 1 + (evaporazioneCompleta ? 8 : 0) + (condensaAmmessa ? 4 : 0) + (superficieOk ? 2 : 0);
}

const QString MotivoVtiTrasmNota = QStringLiteral("trasmittanza nota, senza stratigrafia");
const QString MotivoVtiSenzaClima = QStringLiteral("dati climatici del lavoro mancanti");
const QString MotivoVtiSenzaStrati = QStringLiteral("struttura senza strati calcolabili");

QString VerdettoVti::Testo() const {
    switch (Stato) {
    case StatoVti::NonRichiesta: return QStringLiteral("-");
    case StatoVti::Positiva: return QStringLiteral("Positiva");
    case StatoVti::Negativa: return QStringLiteral("Negativa");
    case StatoVti::NonVerificabile: break;
    }
    return QStringLiteral("Non verificabile (") + Motivo + QLatin1Char(')');
}

VerdettoVti VerdettoVtiNelLavoro(const VerdettoVti& registrato, bool climaImpostato) {
    if (climaImpostato || !registrato.Giudicata()) return registrato;
    VerdettoVti v;
    v.Stato = StatoVti::NonVerificabile;
    v.Motivo = MotivoVtiSenzaClima;
    return v;
}

VerdettoVti LeggiVerdettoVti(const QVariant& chkVTI, const QVariant& motivoVTI) {
    bool ok = false;
    const double chk = chkVTI.isValid() && !chkVTI.isNull() ? chkVTI.toDouble(&ok) : 0.0;
    if (!ok || chk == 0) return {};
    const auto nonVerificabile = [](const QString& motivo) { return VerdettoVti{StatoVti::NonVerificabile, motivo}; };
    if (!(chk == std::floor(chk)) || chk < 1 || chk > ChkVtiNonCalcolata)
        return nonVerificabile(QStringLiteral("esito registrato non riconosciuto"));
    const int c = static_cast<int>(chk);
    if (c == ChkVtiSenzaUmidita || c == ChkVtiNonCalcolata) {
        const QString motivo = motivoVTI.isNull() ? QString() : motivoVTI.toString().trimmed();
        return nonVerificabile(motivo.isEmpty() ? QStringLiteral("verifica non calcolata") : motivo);
    }
    if (c > 15 || c % 2 == 0) return nonVerificabile(QStringLiteral("esito registrato non riconosciuto"));
    VerdettoVti v;
    v.EvaporazioneCompleta = (c & 8) != 0;
    v.CondensaAmmessa = (c & 4) != 0;
    v.SuperficieOk = (c & 2) != 0;
    QStringList non;
    if (!v.EvaporazioneCompleta) non << QStringLiteral("evaporazione incompleta");
    if (!v.CondensaAmmessa) non << QStringLiteral("condensa superiore all'ammissibile");
    if (!v.SuperficieOk) non << QStringLiteral("rischio di condensa superficiale");
    v.Stato = non.isEmpty() ? StatoVti::Positiva : StatoVti::Negativa;
    v.Motivo = non.join(QStringLiteral(", "));
    return v;
}

int VerdettoChkMassa(bool requisitoApplicabile, bool richiesta, std::optional<double> massa) {
    if (!requisitoApplicabile || !richiesta) return 0;
    if (!massa) return ChkMassaNonCalcolata;
    return 1 + (*massa > MassaMinimaAmmessa ? 2 : 0);
}

StatoMassa LeggiStatoMassa(const QVariant& chkMassa) {
    if (!chkMassa.isValid() || chkMassa.isNull()) return StatoMassa::NonRichiesta;
    bool ok = false;
    const double c = chkMassa.toDouble(&ok);
    if (!ok) return StatoMassa::NonCalcolata;
    if (c == 0) return StatoMassa::NonRichiesta;
    if (c == 3) return StatoMassa::Positiva;
    if (c == 1) return StatoMassa::Negativa;
    return StatoMassa::NonCalcolata;
}

std::optional<bool> VerdettoMassaStruttura(const QString& tipoStr, const RisultatoStrutturaVti& r) {
    const std::optional<double> massa =
        r.MassaNota && std::isfinite(r.MassaNoInt) ? std::optional<double>(r.MassaNoInt) : std::nullopt;
    return metodo::MassaConformeNota(tipoStr.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0, massa, r.YIE);
}

bool MassaRichiestaVti(const DatiLavoroVti& lavoro, int norma, const QString& tipoTrasm) {
    return metodo::VerMassaRichiestaNota(norma, lavoro.Zona_Climatica, lavoro.IrradianzaMax, tipoTrasm).value_or(true);
}

// ---- Ground --------------------------------------------------------------------------------

EsitoGround VtiUPavimentoControterra(const VtiTreU& uProprie, const VtiDatiGround& dati, double vento,
                                     const VtiTreU& rsi, const VtiTreU& rse) {
    if (!std::isfinite(uProprie.energia) || !std::isfinite(rse.energia))
        return senzaInsiemeEnergia(uProprie, rsi, rse, [&](const VtiTreU& u, const VtiTreU& ri, const VtiTreU& re) {
            return VtiUPavimentoControterra(u, dati, vento, ri, re);
        });
    EsitoGround e;
    if (dati.TipoGround < 1 || dati.TipoGround > 3) {
        e.Motivo = QStringLiteral("tipo di pavimento controterra non indicato");
        return e;
    }
    if (!(dati.Area > 0) || !(dati.Perimetro > 0) || !(dati.Condut_Terreno > 0) || dati.Spess_Perim < 0 ||
        (dati.TipoGround == 3 && !(dati.Profondita > 0))) {
        e.Motivo = motivoDatiGround;
        return e;
    }
    VtiTreU u{};
    if (!VtiGroundPav(uProprie, dati, vento, rsi, rse, u)) {
        e.Motivo = motivoDatiGround;
        return e;
    }
    e.U = u;
    e.Valido = true;
    return e;
}

EsitoGround VtiUMuroControterra(db::Database& lavoro, long numStrMuro, const VtiTreU& uMuro) {
    EsitoGround e;
    if (!(uMuro.igrometrica > 0) || !(uMuro.potenza > 0) || !(uMuro.energia > 0)) {
        e.Motivo = QStringLiteral("struttura senza strati calcolabili");
        return e;
    }
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT TipoGround, Spess_Perim, Condut_Terreno, Profondita, Uvti_O, Upot_O, "
                                      "Uccr_O FROM StrOpache WHERE TipoStr='P' AND CodiceM=? ORDER BY Codice"),
                       {static_cast<qlonglong>(numStrMuro)}),
        lavoro, 1);
    if (r.isEmpty() || r[0].isEmpty()) return VtiUMuroControterra(nullptr, uMuro);
    QVariantList riga;
    for (const QVariantList& colonna : r) riga.append(colonna[0]);
    return VtiUMuroControterra(&riga, uMuro);
}

std::map<long, QVariantList> LeggiPavimentiPerMuro(db::Database& lavoro, QString* errore) {
    if (errore) errore->clear();
    std::map<long, QVariantList> pavimenti;
    db::EsitoLettura esito;
    const QList<QVariantList> r = db::LeggiRighe(
        QStringLiteral("SELECT CodiceM, TipoGround, Spess_Perim, Condut_Terreno, Profondita, Uvti_O, Upot_O, Uccr_O "
                       "FROM StrOpache WHERE TipoStr='P' AND CodiceM IS NOT NULL ORDER BY Codice"),
        lavoro, 0, &esito);
    if (esito.stato == db::LetturaFallita) {
        if (errore) *errore = esito.errore;
        return pavimenti;
    }
    const qsizetype n = r.isEmpty() ? 0 : r[0].size();
    for (qsizetype i = 0; i < n; ++i) {
        // The key as the query's CodiceM=? compares it: a whole stored number.
        const double codice = NumeroMemorizzato(r[0][i]);
        if (r[0][i].typeId() == QMetaType::QString || std::trunc(codice) != codice) continue;
        QVariantList riga;
        for (qsizetype c = 1; c < r.size(); ++c) riga.append(r[c][i]);
        pavimenti.emplace(static_cast<long>(codice), riga); // the first in the order of Codice stays
    }
    return pavimenti;
}

EsitoGround VtiUMuroControterra(const QVariantList* pavimento, const VtiTreU& uMuro) {
    // The floor's energy U not stored (computed without the climate): as the wall's own.
    if (!std::isfinite(uMuro.energia) || (pavimento && pavimento->size() >= 7 && !db::NumeroNoto(pavimento->at(6))))
        return senzaInsiemeEnergia(uMuro, {}, {}, [&](const VtiTreU& u, const VtiTreU&, const VtiTreU&) {
            if (!pavimento || pavimento->size() < 7) return VtiUMuroControterra(pavimento, u);
            QVariantList p = *pavimento;
            p[6] = p[5];
            return VtiUMuroControterra(&p, u);
        });
    EsitoGround e;
    if (!(uMuro.igrometrica > 0) || !(uMuro.potenza > 0) || !(uMuro.energia > 0)) {
        e.Motivo = QStringLiteral("struttura senza strati calcolabili");
        return e;
    }
    if (!pavimento || pavimento->size() < 7) {
        e.Motivo = QStringLiteral("parete non associata a un pavimento interrato");
        return e;
    }
    const QVariantList& r = *pavimento;
    const int tipo = static_cast<int>(intero(r[0]));
    if (tipo != 3) {
        e.Motivo = QStringLiteral("il pavimento associato non è un piano interrato");
        return e;
    }
    const double w = NumeroMemorizzato(r[1]);
    const double lambda = NumeroMemorizzato(r[2]);
    const double z = NumeroMemorizzato(r[3]);
    const VtiTreU uPav{NumeroMemorizzato(r[4]), NumeroMemorizzato(r[5]), NumeroMemorizzato(r[6])};
    if (!(lambda > 0) || !(z > 0) || w < 0) {
        e.Motivo = motivoDatiGround;
        return e;
    }
    VtiTreU u{};
    if (!VtiGroundMuro(uPav, tipo, w, lambda, z, uMuro, u)) {
        e.Motivo = motivoDatiGround;
        return e;
    }
    e.U = u;
    e.Valido = true;
    return e;
}

QString MessaggioClimaNonImpostato() {
    return QStringLiteral("ATTENZIONE!\r\nDati climatici del lavoro non impostati: trasmittanze, spessori e masse "
                          "delle strutture calcolati dagli strati; non calcolate le verifiche termoigrometriche e, "
                          "per le strutture verso l'esterno o il terreno, la trasmittanza per il calcolo energetico "
                          "e la trasmittanza periodica.\r\nImpostare il clima con il pulsante "
                          "\"...\" del Comune nei \"Dati generali\", completando in \"Dati mensili\" le temperature "
                          "medie e le pressioni di vapore dei dodici mesi.");
}

// ---- The calculation -------------------------------------------------------------------------

namespace {

// The engine is not run: a known transmittance keeps its typed values (a job without a
// climate); a structure to be computed from its layers gets no U values and no verdicts, only
// the thickness, masses and permeance of its layers (a value missing that the U values need),
// summed by the engine's own layer rules on an engine of its own so that the program's engine
// is left untouched.
RisultatoStrutturaVti senzaClima(const DatiStrutturaVti& s, const std::vector<StratoVti>& strati,
                                 const DatiLavoroVti& dl, int norma) {
    RisultatoStrutturaVti r;
    r.SenzaClima = true;
    const VtiResistenzeSuperficiali rs = VtiResSup(s.TipoStr, s.TipoTrasm);
    VtiDatiStruttura& st = r.Struttura;
    st.TipoStr = s.TipoStr;
    st.TipoTrasm = s.TipoTrasm;
    st.RsiVti = s.ResSupInterna;
    st.RseVti = s.ResSupEsterna;
    st.RsiPot = rs.RsiPot;
    st.RsiCcr = rs.RsiCcr;
    st.RsePot = rs.RsePot;
    // The energy set's outside resistance depends on the climate.
    st.RseCcr = rs.RseCcr == -1 ? std::numeric_limits<double>::quiet_NaN() : rs.RseCcr;
    if (s.TrasmNota) {
        r.Uproprie = {s.Uccr_O, s.Upot_O, s.Uccr_O};
        r.Ueffettive = r.Uproprie;
        r.Spessore = s.Spessore / 1000.0;
        r.MassaAreica = s.MassaAreica.value_or(0);
        r.MassaNoInt = r.MassaAreica;
        r.MassaNota = s.MassaAreica.has_value();
        r.YIE = s.YIE;
    } else {
        modVTI somma;
        r.Strati = VtiAlimentaStrati(somma, s.TipoStr, strati);
        const VtiDatiStruttura sommati = somma.VtiGetStruttura();
        r.Spessore = static_cast<double>(sommati.SpessoreTot6) / 1e6;
        r.MassaAreica = sommati.MassaAreica;
        r.MassaNoInt = sommati.MassaNoInt;
        r.Permeanza = sommati.Permeanza;
        r.MassaNota = !r.Strati.Alimentati.empty();
        r.ClimaNonImpostato = true;
        r.MotivoNonCalcolata = motivoClima;
    }
    r.Qamm = s.QammUtente >= 0 ? s.QammUtente / 1000.0 : 0.0;
    r.ChkVTI = VerdettoChkVTI(s.VerificaVti, false, false, false, false);
    const std::optional<double> massaVerifica = r.MassaNota ? std::optional<double>(r.MassaNoInt) : std::nullopt;
    r.ChkMassa = VerdettoChkMassa(MassaRichiestaVti(dl, norma, s.TipoTrasm), s.VerificaMassa, massaVerifica);
    return r;
}

// An input that is no value: the engine is not run and nothing is judged; the checks asked
// keep only their "asked" bit. The thickness and masses of a structure of layers stand when
// every layer's thickness and density are values (they depend on nothing else).
RisultatoStrutturaVti nonValida(const DatiStrutturaVti& s, const std::vector<StratoVti>& strati,
                                const QStringList& nonValidi, const DatiLavoroVti& dl, int norma) {
    RisultatoStrutturaVti r;
    r.DatiNonValidi = true;
    r.MotivoNonCalcolata = MotivoDatiNonValidi(nonValidi);
    const double nd = std::numeric_limits<double>::quiet_NaN();
    r.Uproprie = {nd, nd, nd};
    r.Spessore = r.MassaAreica = r.MassaNoInt = r.Permeanza = nd;
    r.MassaNota = false;
    r.QammDefault = r.Qamm = nd;
    r.Struttura.RsiPot = r.Struttura.RsiCcr = r.Struttura.RsePot = r.Struttura.RseCcr = nd;
    const auto valido = [](const StratoVti& st, const QString& nome, double v, Grandezza g) {
        return !st.NonValidi.contains(nome) && Plausibile(g, v);
    };
    const bool spessori = !s.TrasmNota && std::all_of(strati.begin(), strati.end(), [&](const StratoVti& st) {
        return valido(st, nomeSpessore, st.Spessore, Grandezza::Spessore);
    });
    if (spessori) {
        modVTI somma;
        r.Strati = VtiAlimentaStrati(somma, s.TipoStr, strati);
        const VtiDatiStruttura sommati = somma.VtiGetStruttura();
        r.Spessore = static_cast<double>(sommati.SpessoreTot6) / 1e6;
        r.MassaNota = !r.Strati.Alimentati.empty() && std::all_of(strati.begin(), strati.end(), [&](const StratoVti& st) {
            return valido(st, nomeMassaVol, st.MassaVol, Grandezza::MassaVolumica);
        });
        if (r.MassaNota) {
            r.MassaAreica = sommati.MassaAreica;
            r.MassaNoInt = sommati.MassaNoInt;
        }
    }
    r.ChkVTI = VerdettoChkVTI(s.VerificaVti, false, false, false, false);
    // The mass check needs only the mass: judged on it when it is known (the layers' above, or
    // the typed one of a known transmittance), so that the verdict stored beside a known mass is
    // never a failure it is not.
    std::optional<double> massa;
    if (r.MassaNota) massa = r.MassaNoInt;
    else if (s.TrasmNota && s.MassaAreica && std::isfinite(*s.MassaAreica) && *s.MassaAreica >= 0) massa = *s.MassaAreica;
    r.ChkMassa = VerdettoChkMassa(MassaRichiestaVti(dl, norma, s.TipoTrasm), s.VerificaMassa, massa);
    return r;
}

// A value the calculation needs is missing: the engine is not run, no U value is computed and
// the hygrothermal check is not judged. What does not depend on it stands, as without a
// climate: the typed values of a known transmittance, the thickness, masses and permeance of
// the layers, and the mass check on that mass.
RisultatoStrutturaVti mancante(const DatiStrutturaVti& s, const std::vector<StratoVti>& strati, const QStringList& mancanti,
                               const DatiLavoroVti& dl, int norma) {
    RisultatoStrutturaVti r = senzaClima(s, strati, dl, norma);
    r.SenzaClima = false;
    r.ClimaNonImpostato = false;
    r.DatiNonValidi = true;
    r.Ueffettive.reset();
    r.MotivoNonCalcolata = MotivoDatiMancanti(mancanti);
    return r;
}

// What a wind the job does not hold leaves not computed: the energy set's outside resistance
// and U where the engine took them from the wind, and every effective U of an aerated floor
// (its ventilation follows the wind). The engine ran at 0 m/s only to compute the rest.
RisultatoStrutturaVti senzaVento(RisultatoStrutturaVti r, const modVTI& motore, const DatiStrutturaVti& s,
                                 const DatiLavoroVti& dl) {
    if (dl.Vento_Med || s.TrasmNota || !r.Calcolata) return r;
    constexpr double nd = std::numeric_limits<double>::quiet_NaN();
    const QString motivo = MotivoDatiMancanti({QStringLiteral("Velocità media del vento")});
    if (motore.VtiEnergiaSenzaVento()) {
        r.EnergiaSenzaVento = true;
        r.Uproprie.energia = nd;
        r.Struttura.RseCcr = nd;
        r.Struttura.RtotCcr = nd;
        if (r.Ueffettive) r.Ueffettive->energia = nd;
        // The periodic transmittance is computed with the energy set's resistances.
        r.YIE.reset();
        r.FattoreAttenuazione = 0;
        r.Sfasamento = 0;
        r.Struttura.TrasmPeriodicaCalcolata = false;
        r.Struttura.Yie = r.Struttura.FattoreAttenuazione = r.Struttura.Sfasamento = nd;
    }
    const bool aerato = s.TipoTrasm == QLatin1String("G") && s.TipoStr == QLatin1String("P") && s.Ground.TipoGround == 2;
    if (aerato && r.Ueffettive) {
        r.EnergiaSenzaVento = true;
        r.Ueffettive.reset();
        r.MotivoNonCalcolata = motivo;
    }
    if (r.EnergiaSenzaVento && r.MotivoNonCalcolata.isEmpty()) r.MotivoNonCalcolata = motivo;
    return r;
}

} // namespace

namespace {

RisultatoStrutturaVti calcolaStruttura(modVTI& motore, db::Database& lavoro, const DatiStrutturaVti& s,
                                       const std::vector<StratoVti>& strati, const DatiLavoroVti& dl, int norma);

// The state stored for a check asked and not judged, and why (see ChkVTI).
void statoVerificaNonGiudicata(RisultatoStrutturaVti& r, const DatiStrutturaVti& s) {
    if (r.ChkVTI != ChkVtiNonCalcolata) return;
    if (s.TrasmNota) {
        r.MotivoVti = MotivoVtiTrasmNota;
    } else if (r.Calcolata && !r.UmiditaMancante.isEmpty()) {
        r.ChkVTI = ChkVtiSenzaUmidita;
        r.MotivoVti = MotivoDatiMancanti(r.UmiditaMancante);
    } else if (r.ClimaNonImpostato || r.SenzaClima) {
        r.MotivoVti = MotivoVtiSenzaClima;
    } else if (!r.MotivoNonCalcolata.isEmpty()) {
        r.MotivoVti = r.MotivoNonCalcolata;
    } else {
        r.MotivoVti = MotivoVtiSenzaStrati;
    }
}

} // namespace

RisultatoStrutturaVti VtiCalcolaStruttura(modVTI& motore, db::Database& lavoro, const DatiStrutturaVti& s,
                                          const std::vector<StratoVti>& strati, const DatiLavoroVti& dl, int norma) {
    RisultatoStrutturaVti r = calcolaStruttura(motore, lavoro, s, strati, dl, norma);
    statoVerificaNonGiudicata(r, s);
    return r;
}

namespace {

RisultatoStrutturaVti calcolaStruttura(modVTI& motore, db::Database& lavoro, const DatiStrutturaVti& s,
                                       const std::vector<StratoVti>& strati, const DatiLavoroVti& dl, int norma) {
    if (const QStringList nonValidi = DatiNonValidiVti(s, strati, dl); !nonValidi.isEmpty())
        return nonValida(s, strati, nonValidi, dl, norma);
    const bool clima = motore.VtiClimaImpostato();
    if (!clima) {
        if (s.TrasmNota) return senzaClima(s, strati, dl, norma);
        // Without a climate only the U values are computed: they need the surface resistances.
        QStringList mancanti = DatiMancantiVti(s, dl);
        mancanti.removeIf([](const QString& m) {
            return m != QLatin1String("Resistenza superficiale interna") && m != QLatin1String("Resistenza superficiale esterna");
        });
        if (!mancanti.isEmpty()) return mancante(s, strati, mancanti, dl, norma);
    } else if (const QStringList mancanti = DatiMancantiVti(s, dl); !mancanti.isEmpty()) {
        return mancante(s, strati, mancanti, dl, norma);
    }
    RisultatoStrutturaVti r;
    motore.VtiRestart(dl.Vento_Med, dl.Magg_Isolanti, dl.Magg_NonIsolanti);
    // A structure that needs the adopted temperature has it here (DatiMancantiVti); the others
    // do not read it, nor does anything without a climate.
    const double adottata = clima ? dl.Temp_Out_Adottata.value_or(std::numeric_limits<double>::quiet_NaN())
                                  : std::numeric_limits<double>::quiet_NaN();
    motore.VtiSetStrutt(dl.Zona_Climatica, adottata, s.TipoStr, s.TipoTrasm, s.TempInterna, s.TempEsterna,
                        s.UmiditaRelAmm, s.TipoTeURest, s.TempEstVTI, s.UmiditaRelVTI, s.ResSupInterna,
                        s.ResSupEsterna);
    // The inside vapour pressure follows the structure's own humidity criterion and fields, a
    // known transmittance's too. Without them it is not known: the engine's is left untouched,
    // the readers print none, and the hygrothermal check, which rests on it, is not judged;
    // what the layers give without it (U values, masses, periodic transmittance) stands.
    r.UmiditaMancante = UmiditaInternaMancante(s);
    if (clima && r.UmiditaMancante.isEmpty()) {
        // The engine names the structure only in its message about the data of a vapour
        // production (criteria 2 and 3).
        const bool produzione = s.AumentoUmid == 2 || s.AumentoUmid == 3;
        motore.VtiSetUmidita(s.AumentoUmid, s.ClasseConcVap, s.UmiditaCost, s.PortataVap, s.VolumeVap, s.RicambioCost,
                             s.RicambioVar, produzione ? s.TipoStr + QString::number(s.NumStr) : QString());
    }
    // A known transmittance is never computed from layers, even when some are stored.
    if (!s.TrasmNota) r.Strati = VtiAlimentaStrati(motore, s.TipoStr, strati);

    VtiTreU u{};
    double spessore = 0;
    double massa = 0;
    double permeanza = 0;
    double qamm = 0;
    if (clima) {
        r.Calcolata = motore.VtiCalcolo(u, spessore, massa, permeanza, qamm);
        r.UCalcolate = r.Calcolata;
    } else {
        r.UCalcolate = motore.VtiCalcoloSenzaClima(u, spessore, massa, permeanza);
        r.SenzaClima = true;
        r.ClimaNonImpostato = true;
    }
    r.Struttura = motore.VtiGetStruttura();
    r.QammDefault = qamm;
    r.Qamm = s.QammUtente >= 0 ? s.QammUtente / 1000.0 : qamm;

    if (s.TrasmNota) {
        r.Uproprie = {s.Uccr_O, s.Upot_O, s.Uccr_O};
        r.Spessore = s.Spessore / 1000.0;
        r.MassaAreica = s.MassaAreica.value_or(0);
        r.MassaNoInt = r.MassaAreica;
        r.MassaNota = s.MassaAreica.has_value();
        r.YIE = s.YIE;
    } else if (!clima) {
        // Thickness and masses are the layers' even when the layers give no U values.
        r.Uproprie = u;
        r.Spessore = static_cast<double>(r.Struttura.SpessoreTot6) / 1e6;
        r.MassaAreica = r.Struttura.MassaAreica;
        r.MassaNoInt = r.Struttura.MassaNoInt;
        r.MassaNota = !r.Strati.Alimentati.empty();
        r.Permeanza = r.Struttura.Permeanza;
        if (r.UCalcolate && r.Struttura.TrasmPeriodicaCalcolata && std::isfinite(r.Struttura.Yie)) {
            r.YIE = ArrotondaVia(r.Struttura.Yie, 3);
            r.FattoreAttenuazione = r.Struttura.FattoreAttenuazione;
            r.Sfasamento = r.Struttura.Sfasamento;
        }
        // What the climate gives, for the user.
        r.MotivoNonCalcolata = motivoClima;
    } else {
        r.Uproprie = u;
        r.Spessore = spessore;
        r.MassaAreica = massa;
        r.MassaNoInt = r.Calcolata ? r.Struttura.MassaNoInt : 0.0;
        r.MassaNota = r.Calcolata;
        r.Permeanza = permeanza;
        if (r.Calcolata && r.Struttura.TrasmPeriodicaCalcolata && std::isfinite(r.Struttura.Yie)) {
            // Stored to three decimals.
            r.YIE = ArrotondaVia(r.Struttura.Yie, 3);
            r.FattoreAttenuazione = r.Struttura.FattoreAttenuazione;
            r.Sfasamento = r.Struttura.Sfasamento;
        }
    }

    if (r.VerificaVtiCalcolata()) {
        double fRsiMax = 0;
        double fRsiComp = 0;
        double maMax = 0;
        r.EvaporazioneCompleta = motore.VtiDatiCond(fRsiMax, fRsiComp, r.MeseCritico, maMax, r.MeseMaMax);
        r.FRsiMax = fRsiMax;
        r.FRsiComp = fRsiComp;
        r.MaMax = maMax;
        r.CondensaAmmessa = r.Qamm >= maMax;
        r.SuperficieOk = fRsiComp >= fRsiMax;
    }
    r.ChkVTI = VerdettoChkVTI(s.VerificaVti, r.VerificaVtiCalcolata() && spessore > 0, r.EvaporazioneCompleta,
                              r.CondensaAmmessa, r.SuperficieOk);
    // The mass check of a known transmittance takes the typed mass.
    const std::optional<double> massaVerifica = r.MassaNota ? std::optional<double>(r.MassaNoInt) : std::nullopt;
    r.ChkMassa = VerdettoChkMassa(MassaRichiestaVti(dl, norma, s.TipoTrasm), s.VerificaMassa, massaVerifica);

    // Effective U values.
    const bool suolo = s.TipoTrasm == QLatin1String("G");
    if (s.TrasmNota) {
        r.Ueffettive = r.Uproprie;
    } else if (!r.UCalcolate) {
        r.MotivoNonCalcolata = QStringLiteral("struttura senza strati calcolabili");
    } else if (suolo && s.TipoStr == QLatin1String("P") && s.Ground.TipoGround == 3 && s.CodiceM <= 0) {
        // A basement floor is computed together with its wall; without it the floor is incomplete.
        r.MotivoNonCalcolata = motivoParete;
    } else if (suolo && s.TipoStr == QLatin1String("P")) {
        const VtiDatiStruttura& st = r.Struttura;
        // See VtiRestart: a wind the job does not hold is taken as 0 m/s.
        const EsitoGround g = VtiUPavimentoControterra(r.Uproprie, s.Ground, dl.Vento_Med.value_or(0),
                                                       {st.RsiVti, st.RsiPot, st.RsiCcr},
                                                       {st.RseVti, st.RsePot, st.RseCcr});
        if (g.Valido) r.Ueffettive = g.U;
        else r.MotivoNonCalcolata = g.Motivo;
    } else if (suolo && s.TipoStr == QLatin1String("M")) {
        if (dl.MuriSuoloDopo) return senzaVento(std::move(r), motore, s, dl);
        const EsitoGround g = VtiUMuroControterra(lavoro, s.NumStr, r.Uproprie);
        if (g.Valido) r.Ueffettive = g.U;
        else r.MotivoNonCalcolata = g.Motivo;
    } else {
        r.Ueffettive = r.Uproprie;
    }
    return senzaVento(std::move(r), motore, s, dl);
}

} // namespace

} // namespace bv
