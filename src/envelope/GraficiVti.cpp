#include "envelope/GraficiVti.h"

#include "platform/num/Arrotonda.h"
#include "platform/num/Formato.h"

#include <algorithm>
#include <limits>

namespace bv {

namespace {

QVector<QPointF> Punti(const std::vector<double>& x, const std::vector<double>& y) {
    QVector<QPointF> p;
    const std::size_t n = std::min(x.size(), y.size());
    p.reserve(static_cast<qsizetype>(n));
    for (std::size_t i = 0; i < n; ++i) p.append(QPointF(x[i], y[i]));
    return p;
}

SerieVti Serie(QVector<QPointF> punti, QColor colore, int spessore = 2) {
    SerieVti s;
    s.Punti = std::move(punti);
    s.Colore = colore;
    s.Spessore = spessore;
    return s;
}

void Profilo(const modVTI& motore, int periodo, double yMax, bool tutti, std::vector<SerieVti>& serie) {
    const VtiProfiloPressione g = motore.VtiGrafPress(periodo);
    SerieVti vapore = Serie(Punti(g.Distanze, g.Pressioni), QColor(0, 0, 255));
    vapore.Evidenziata = tutti;
    serie.push_back(vapore);
    serie.push_back(Serie(Punti(g.Distanze, g.Saturazione), QColor(255, 0, 0)));
    // yMax where the position holds condensate, 0 beside it (the zone's edges), and no point
    // elsewhere: a wall without condensate has no line along 0.
    const std::size_t n = g.Condensa.size();
    auto condensa = [&](std::size_t i) { return i < n && g.Condensa[i] > 0; };
    std::vector<double> altezze(n, std::numeric_limits<double>::quiet_NaN());
    for (std::size_t i = 0; i < n; ++i)
        if (condensa(i)) altezze[i] = yMax;
        else if ((i > 0 && condensa(i - 1)) || condensa(i + 1)) altezze[i] = 0.0;
    SerieVti zone = Serie(Punti(g.Distanze, altezze), QColor(255, 0, 255));
    zone.Riempita = true;
    zone.ColoreRiempimento = QColor(255, 0, 255);
    zone.Motivo = 1;
    serie.push_back(zone);
}

void Profilo2(const modVTI& motore, int periodo, std::vector<SerieVti>& serie) {
    const VtiProfiloPressione g = motore.VtiGrafPress(periodo);
    SerieVti s = Serie(Punti(g.Distanze, g.Condensa), QColor(0, 0, 0));
    s.Riempita = true;
    s.ColoreRiempimento = QColor(255, 255, 0);
    serie.push_back(s);
}

// The series of a structure the engine has not computed keep their places (the window finds
// them by position) and have no points: its zeros are no temperatures, pressures or condensate.
std::vector<SerieVti> soloSeCalcolata(const modVTI& motore, std::vector<SerieVti> serie) {
    if (!motore.VtiCalcolata())
        for (SerieVti& s : serie) s.Punti.clear();
    return serie;
}

} // namespace

std::vector<SerieVti> GraficoVtiMensile(const modVTI& motore, const std::vector<float>& scalaX, int mese) {
    std::vector<double> x(scalaX.begin(), scalaX.end());
    std::vector<SerieVti> serie;
    const bool tutti = mese == TuttiIMesi;
    for (int m = tutti ? 0 : mese; m <= (tutti ? 11 : mese); ++m) {
        SerieVti s = Serie(Punti(x, motore.VtiGrafTemp(m)), QColor(0, 255, 0));
        s.Evidenziata = tutti;
        serie.push_back(s);
    }
    return soloSeCalcolata(motore, std::move(serie));
}

std::vector<SerieVti> GraficoVtiProfilo(const modVTI& motore, int periodo, double yMax) {
    std::vector<SerieVti> serie;
    if (periodo == TuttiIMesi)
        for (int k = 1; k <= motore.VtiNumPeriodi(); ++k) Profilo(motore, k, yMax, true, serie);
    else Profilo(motore, periodo, yMax, false, serie);
    return soloSeCalcolata(motore, std::move(serie));
}

std::vector<SerieVti> GraficoVtiProfilo2(const modVTI& motore, int periodo) {
    std::vector<SerieVti> serie;
    if (periodo == TuttiIMesi)
        for (int k = 1; k <= motore.VtiNumPeriodi(); ++k) Profilo2(motore, k, serie);
    else Profilo2(motore, periodo, serie);
    return soloSeCalcolata(motore, std::move(serie));
}

std::vector<SerieVti> GraficoVtiCondensa(const modVTI& motore) {
    const VtiDatiMensili m = motore.VtiGetMensili();
    std::vector<double> x(12), ma(12), gc(12);
    for (std::size_t i = 0; i < 12; ++i) {
        x[i] = static_cast<double>(i + 1);
        ma[i] = m.MaMese[i] * 1000.0;
        gc[i] = m.GcMese[i] * 1000.0;
    }
    std::vector<SerieVti> serie;
    serie.push_back(Serie(Punti(x, ma), QColor(255, 0, 0)));
    SerieVti flusso = Serie(Punti(x, gc), QColor(0, 128, 0));
    flusso.Riempita = true;
    flusso.ColoreRiempimento = QColor(0, 255, 0);
    flusso.Motivo = 3;
    serie.push_back(flusso);
    return soloSeCalcolata(motore, std::move(serie));
}

std::array<double, 3> ScalaCondensaAnnua(const VtiScale& scala) {
    const auto evaporazione = static_cast<long long>(ArrotondaPari(scala.EvapMax));
    const auto condensa = static_cast<long long>(ArrotondaPari(scala.MaMax));
    return {static_cast<double>(-100 * (evaporazione / 100 + 1)), 0.0, static_cast<double>(100 * (condensa / 100 + 1))};
}

std::vector<RigaGrafici> RigheCondInt(modVTI& motore) {
    std::vector<RigaGrafici> righe;
    VtiRiga riga;
    for (bool inizio = true; motore.VtiCondInt(riga, inizio); inizio = false)
        righe.push_back({riga, riga.value(QStringLiteral("Stato")).toString() == QLatin1String("Condensa") ? QStringLiteral("Rosso")
                                                                                                           : QStringLiteral("Verde")});
    return righe;
}

std::vector<RigaGrafici> RigheCondSup(modVTI& motore, double ricambioCost, double ricambioVar) {
    const double fRsiComp = motore.VtiGetMensili().FRsiComp;
    // A structure never computed (no climate, no layer) has no factor to judge: no icon, and
    // no values.
    const bool calcolata = motore.VtiCalcolata();
    std::vector<RigaGrafici> righe;
    VtiRiga riga;
    for (bool inizio = true; motore.VtiCondSup(riga, inizio); inizio = false) {
        if (!calcolata) {
            // Its month with no values: the engine's zeros are no temperatures or pressures.
            VtiRiga vuota;
            for (const QString& chiave : riga.keys())
                vuota.add(chiave, chiave == QLatin1String("Mese") || chiave == QLatin1String("AumUm") ? riga.value(chiave)
                                                                                                      : QVariant(NonDisponibile()));
            vuota.add(QStringLiteral("Raria"), QVariant());
            righe.push_back({vuota, QString()});
            continue;
        }
        RigaGrafici r{riga, QString()};
        r.Valori.add(QStringLiteral("Raria"), riga.value(QStringLiteral("AumUm")).toInt() == 3
                                                  ? QVariant(ricambioCost + ricambioVar * riga.value(QStringLiteral("Test")).toDouble())
                                                  : QVariant());
        if (calcolata)
            r.Icona = riga.value(QStringLiteral("fRsi")).toDouble() > fRsiComp ? QStringLiteral("Rosso") : QStringLiteral("Verde");
        righe.push_back(r);
    }
    return righe;
}

std::vector<RigaGrafici> RigheDistCond(modVTI& motore, int periodo) {
    std::vector<RigaGrafici> righe;
    VtiRiga riga;
    for (bool inizio = true; motore.VtiDistCond(periodo, riga, inizio); inizio = false) righe.push_back({riga, QString()});
    return righe;
}

QString SpiegazioneUmidita(double umiditaRelAmm) {
    if (umiditaRelAmm == 100) return QStringLiteral("Nessuna condensa superficiale");
    if (umiditaRelAmm == 80) return QStringLiteral("Assenza rischio crescita muffe");
    if (umiditaRelAmm == 60) return QStringLiteral("Assenza rischio fenomeni di corrosione");
    return QStringLiteral("Definito dall'utente");
}

RiepilogoGrafici Riepilogo(const modVTI& motore, double umiditaRelAmm, double qammUtente) {
    RiepilogoGrafici r;
    r.UmiditaRelAmm = umiditaRelAmm;
    r.SpiegazioneUmidita = SpiegazioneUmidita(umiditaRelAmm);
    r.QammUtente = qammUtente;
    r.Calcolata = motore.VtiCalcolata();
    if (!r.Calcolata) return r;
    double fRsiMax = 0, fRsiComp = 0, maMax = 0;
    double margine = 0;
    double margineSuperficie = 0;
    r.EvaporazioneCompleta = motore.VtiDatiCond(fRsiMax, fRsiComp, r.MeseCritico, maMax, r.MeseMaMax, margine, margineSuperficie);
    r.FRsiMax = fRsiMax;
    r.FRsiComp = fRsiComp;
    r.MaMax = maMax * 1000.0;
    r.SuperficieOk = fRsiComp >= fRsiMax;
    r.InterstizialeOk = qammUtente >= *r.MaMax;
    return r;
}

QString DidascaliaZoneCondensa() { return QStringLiteral("Zone di condensa"); }

} // namespace bv
