#include "envelope/ombre/FattoriOmbra.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/num/Arrotonda.h"
#include "platform/num/Numeri.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace bv {

namespace {

QString NomeTipo(int tipo) {
    switch (tipo) {
    case OstruzioneOrizzonte: return QStringLiteral("ostruzioni sull'orizzonte");
    case AggettoOrizzontale: return QStringLiteral("aggetto orizzontale");
    case AlettaVerticale: return QStringLiteral("aletta verticale");
    default: return QStringLiteral("tipo %1").arg(tipo);
    }
}

QString NomeMese(int mese) {
    static const char* const nomi[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                       "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    return mese >= 0 && mese < kMesiOmbra ? QString::fromLatin1(nomi[mese]) : QString::number(mese + 1);
}

QString TestoNumero(double v) { return QString::number(v, 'g', 6); }

const QString kNonCalcolate = QStringLiteral("Le riduzioni degli apporti solari non sono state calcolate: "
                                             "si possono inserire a mano nelle tabelle della finestra.");

QString MancaTabella10344() {
    return QStringLiteral("I coefficienti di ombreggiamento della norma UNI 10344 (ostruzioni, aggetti orizzontali e alette "
                          "verticali) non sono installati con il programma: le riduzioni degli apporti solari non possono "
                          "essere calcolate secondo UNI 10344 e si possono inserire a mano nelle tabelle della finestra.");
}
QString MancaTabella11300() {
    return QStringLiteral("I fattori di ombreggiamento della norma UNI/TS 11300-1 (ostruzioni, aggetti orizzontali e alette "
                          "verticali) non sono installati con il programma: le riduzioni degli apporti solari non possono "
                          "essere calcolate secondo UNI/TS 11300-1 e si possono inserire a mano nelle tabelle della finestra.");
}

// An exposure group of the coefficients in words.
QString NomeEsposizione(const QString& esposizione) {
    if (esposizione == QLatin1String("N")) return QStringLiteral("Nord");
    if (esposizione == QLatin1String("NE_NO")) return QStringLiteral("Nord-Est e Nord-Ovest");
    if (esposizione == QLatin1String("E_O")) return QStringLiteral("Est e Ovest");
    if (esposizione == QLatin1String("SE_SO")) return QStringLiteral("Sud-Est e Sud-Ovest");
    if (esposizione == QLatin1String("S")) return QStringLiteral("Sud");
    return esposizione;
}

// The polynomial of an overhang or a fin, or of the horizon with its fourth power.
double Polinomio(const CoefficientiOmbra& c, double x, bool quarta) {
    double f = 1 + c.c2 * x + c.c3 * x * x + c.c4 * x * x * x;
    if (quarta) f += c.rap * x * x * x * x;
    return f;
}

// The value at x between x1 (value a) and x2 (value b); a value whose weight is nought is
// not asked for, so a table needs only the rows that count.
EsitoOmbra<double> InterpolaPesato(double x, double x1, double x2, const std::function<EsitoOmbra<double>()>& a,
                                   const std::function<EsitoOmbra<double>()>& b) {
    if (x1 == x2 || x <= x1) return a();
    if (x >= x2) return b();
    const EsitoOmbra<double> va = a();
    if (!va.riuscito()) return va;
    const EsitoOmbra<double> vb = b();
    if (!vb.riuscito()) return vb;
    return {Interpola(x, x1, x2, *va.valore, *vb.valore), {}};
}

// The reduction in percent of a factor, rounded half to even.
double Riduzione(double fattore) { return ArrotondaPari((1 - fattore) * 100); }

} // namespace

// ---- UNI 10344 --------------------------------------------------------------------------------

ClasseRapporto ClasseAggetto10344(double H, double H_a, double H_b) {
    if (H <= 0) return {};
    const double r = H_a / H;
    ClasseRapporto c;
    c.x = H_b / H;
    if (r > 0.7) c.classe = 0.8;
    else if (r >= 0.5) c.classe = 0.6;
    else if (r > 0.3) c.classe = 0.4;
    else if (r >= 0.1) c.classe = 0.2;
    return c;
}

ClasseRapporto ClasseAletta10344(double B, double B_c, double B_d) {
    if (B <= 0) return {};
    const double r = B_c / B;
    ClasseRapporto c;
    c.x = B_d / B;
    if (r > 0.4) c.classe = 0.5;
    else if (r > 0.25) c.classe = 0.3;
    else if (r > 0.15) c.classe = 0.2;
    else if (r > 0.05) c.classe = 0.1;
    return c;
}

QString EsposizioneOmbra10344(int orientamento) {
    switch (orientamento) {
    case 0: return QStringLiteral("N");
    case 1:
    case 7: return QStringLiteral("NE_NO");
    case 3:
    case 5: return QStringLiteral("SE_SO");
    case 4: return QStringLiteral("S");
    default: return QStringLiteral("E_O");
    }
}

EsitoOmbra<double> CoeffOmbra10344(double x, int tipo, int orientamento, double classe, TabellaPolinomiOmbra& tabella) {
    const bool orizzonte = tipo == OstruzioneOrizzonte;
    if (orizzonte && x > 30) return {0.25, {}};
    // Every polynomial is 1 at x = 0, whatever its coefficients.
    if (x == 0) return {1.0, {}};
    if (tabella.Vuota()) return EsitoOmbra<double>::Errore(MancaTabella10344());
    const QString esposizione = EsposizioneOmbra10344(orientamento);
    const std::optional<CoefficientiOmbra> riga = tabella.Riga(tipo, esposizione, orizzonte ? 0 : classe);
    if (!riga) {
        QString cosa = NomeTipo(tipo) + QStringLiteral(", esposizione ") + NomeEsposizione(esposizione);
        if (!orizzonte) cosa += QStringLiteral(", classe del rapporto ") + TestoNumero(classe);
        return EsitoOmbra<double>::Errore(QStringLiteral("Mancano i coefficienti di ombreggiamento UNI 10344 per: ") + cosa +
                                          QStringLiteral(". ") + kNonCalcolate);
    }
    if (orizzonte) {
        const double f = Polinomio(*riga, x, true);
        return {f > 1 || f < 0 ? 1.0 : f, {}};
    }
    double f = Polinomio(*riga, x, false);
    while (f < 0 && x > 0.1) {
        x -= 0.01;
        f = Polinomio(*riga, x, false);
    }
    return {std::clamp(f, 0.0, 1.0), {}};
}

EsitoOmbra<RiduzioniStagione> FattOmbra10344(const GeometriaOmbra& g, TabellaPolinomiOmbra& tabella) {
    const ClasseRapporto aggetto = ClasseAggetto10344(g.H, g.H_a, g.H_b);
    const ClasseRapporto aletta = ClasseAletta10344(g.B, g.B_c, g.B_d);
    RiduzioniStagione riduzioni{};
    for (int i = 0; i < kOrientamentiOmbra; ++i) {
        const EsitoOmbra<double> ov = CoeffOmbra10344(aggetto.x, AggettoOrizzontale, i, aggetto.classe, tabella);
        if (!ov.riuscito()) return EsitoOmbra<RiduzioniStagione>::Errore(ov.errore);
        const EsitoOmbra<double> fin = CoeffOmbra10344(aletta.x, AlettaVerticale, i, aletta.classe, tabella);
        if (!fin.riuscito()) return EsitoOmbra<RiduzioniStagione>::Errore(fin.errore);
        const EsitoOmbra<double> hor = CoeffOmbra10344(g.angoli[static_cast<std::size_t>(i)], OstruzioneOrizzonte, i, 0, tabella);
        if (!hor.riuscito()) return EsitoOmbra<RiduzioniStagione>::Errore(hor.errore);
        const double f = *hor.valore * Minimo(*ov.valore, *fin.valore);
        riduzioni[static_cast<std::size_t>(i)] = Riduzione(f);
    }
    return {riduzioni, {}};
}

// ---- UNI/TS 11300-1 ---------------------------------------------------------------------------

QString NomeColonnaOmbra11300(ColonnaOmbra11300 colonna) {
    switch (colonna) {
    case ColonnaOmbra11300::Nord: return QStringLiteral("Nord");
    case ColonnaOmbra11300::Sud: return QStringLiteral("Sud");
    case ColonnaOmbra11300::EstOvest: return QStringLiteral("E_O");
    }
    return {};
}

double AngoloAggetto11300(double H, double H_a, double H_b) {
    if (H + H_a == 0) return 0;
    return std::atan(H_b / (H_a + H / 2)) * 180 / PiGreco();
}

double AngoloAletta11300(double B, double B_c, double B_d) {
    if (B + B_c == 0) return 0;
    return std::atan(B_d / (B_c + B / 2)) * 180 / PiGreco();
}

ClassiOmbra ClassiAngolo11300(int tipo, double angolo) {
    if (tipo == OstruzioneOrizzonte) {
        if (angolo < 10) return {0, 10};
        if (angolo < 20) return {10, 20};
        if (angolo < 30) return {20, 30};
        if (angolo < 40) return {30, 40};
        return {40, 40};
    }
    if (angolo < 30) return {0, 30};
    if (angolo < 45) return {30, 45};
    if (angolo < 60) return {45, 60};
    return {60, 60};
}

ClassiOmbra ClassiLatitudine11300(double latitudine) {
    if (latitudine < 36) return {36, 36};
    for (int alto = 38; alto <= 46; alto += 2)
        if (latitudine < alto) return {alto - 2, alto};
    return {46, 46};
}

EsitoOmbra<double> LeggiFOmbra11300(int tipo, int mese, ColonnaOmbra11300 colonna, int angolo, int latitudine,
                                    TabellaFattoriOmbra& tabella) {
    if (angolo == 0) return {1.0, {}};
    if (tabella.Vuota()) return EsitoOmbra<double>::Errore(MancaTabella11300());
    const std::optional<double> v = tabella.Valore(tipo, mese + 1, colonna, angolo, latitudine);
    if (!v)
        return EsitoOmbra<double>::Errore(QStringLiteral("Manca il fattore di ombreggiamento UNI/TS 11300-1 per: ") + NomeTipo(tipo) +
                                          QStringLiteral(", latitudine %1° N, angolo %2°, mese di ").arg(latitudine).arg(angolo) +
                                          NomeMese(mese) + QStringLiteral(", esposizione ") +
                                          (colonna == ColonnaOmbra11300::EstOvest ? QStringLiteral("Est e Ovest") : NomeColonnaOmbra11300(colonna)) +
                                          QStringLiteral(". ") + kNonCalcolate);
    return {*v / 100, {}};
}

EsitoOmbra<double> FattOmbraMese11300(int tipo, int mese, int orientamento, double angolo, double latitudine,
                                      TabellaFattoriOmbra& tabella) {
    // The intermediate orientations: the mean of their neighbours.
    if (orientamento % 2 == 1) {
        const int a = orientamento == 1 || orientamento == 3 ? 2 : 6; // east or west
        const int b = orientamento == 1 || orientamento == 7 ? 0 : 4; // north or south
        const EsitoOmbra<double> fa = FattOmbraMese11300(tipo, mese, a, angolo, latitudine, tabella);
        if (!fa.riuscito()) return fa;
        const EsitoOmbra<double> fb = FattOmbraMese11300(tipo, mese, b, angolo, latitudine, tabella);
        if (!fb.riuscito()) return fb;
        return {(*fa.valore + *fb.valore) / 2, {}};
    }
    const ColonnaOmbra11300 colonna = orientamento == 0   ? ColonnaOmbra11300::Nord
                                      : orientamento == 4 ? ColonnaOmbra11300::Sud
                                                          : ColonnaOmbra11300::EstOvest;
    const ClassiOmbra ang = ClassiAngolo11300(tipo, angolo);
    const ClassiOmbra lat = ClassiLatitudine11300(latitudine);
    const auto valore = [&](int classeAngolo, int classeLatitudine) {
        return [&, classeAngolo, classeLatitudine] {
            return LeggiFOmbra11300(tipo, mese, colonna, classeAngolo, classeLatitudine, tabella);
        };
    };
    // In latitude at each angle class, then in angle.
    const auto inLatitudine = [&](int classeAngolo) {
        return [&, classeAngolo] {
            return InterpolaPesato(latitudine, lat.basso, lat.alto, valore(classeAngolo, lat.basso), valore(classeAngolo, lat.alto));
        };
    };
    return InterpolaPesato(angolo, ang.basso, ang.alto, inLatitudine(ang.basso), inLatitudine(ang.alto));
}

EsitoOmbra<RiduzioniMensili> FattOmbra11300(const GeometriaOmbra& g, double latitudine, TabellaFattoriOmbra& tabella) {
    const double aggetto = AngoloAggetto11300(g.H, g.H_a, g.H_b);
    const double aletta = AngoloAletta11300(g.B, g.B_c, g.B_d);
    bool serveTabella = aggetto > 0 || aletta > 0;
    for (double a : g.angoli) serveTabella = serveTabella || a > 0;
    if (serveTabella && !(latitudine > 0))
        return EsitoOmbra<RiduzioniMensili>::Errore(
            QStringLiteral("Il lavoro non ha la latitudine del comune: scegliere il comune nei dati climatici per calcolare "
                           "gli ombreggiamenti secondo UNI/TS 11300-1. ") +
            kNonCalcolate);
    RiduzioniMensili riduzioni{};
    for (int m = 0; m < kMesiOmbra; ++m)
        for (int i = 0; i < kOrientamentiOmbra; ++i) {
            const EsitoOmbra<double> hor =
                FattOmbraMese11300(OstruzioneOrizzonte, m, i, g.angoli[static_cast<std::size_t>(i)], latitudine, tabella);
            if (!hor.riuscito()) return EsitoOmbra<RiduzioniMensili>::Errore(hor.errore);
            const EsitoOmbra<double> ov = FattOmbraMese11300(AggettoOrizzontale, m, i, aggetto, latitudine, tabella);
            if (!ov.riuscito()) return EsitoOmbra<RiduzioniMensili>::Errore(ov.errore);
            const EsitoOmbra<double> fin = FattOmbraMese11300(AlettaVerticale, m, i, aletta, latitudine, tabella);
            if (!fin.riuscito()) return EsitoOmbra<RiduzioniMensili>::Errore(fin.errore);
            riduzioni[static_cast<std::size_t>(m)][static_cast<std::size_t>(i)] = Riduzione(*hor.valore * *ov.valore * *fin.valore);
        }
    return {riduzioni, {}};
}

// ---- The tables of the configuration archive ----------------------------------------------------

namespace {
// True when the table has no row, or cannot be read at all.
bool TabellaVuota(db::Database* config, const QString& tabella) {
    if (!config || !config->Aperto() || !db::EsisteElemento(*config, tabella)) return true;
    db::EsitoLettura esito;
    const QVariant riga = db::LeggiValore(*config, QStringLiteral("SELECT 1 FROM ") + tabella + QStringLiteral(" LIMIT 1"), &esito);
    return !esito.riuscita() || riga.isNull();
}
} // namespace

bool TabellaPolinomiArchivio::Vuota() {
    if (!m_vuota) m_vuota = TabellaVuota(m_config, QStringLiteral("FOmbra10344"));
    return *m_vuota;
}

std::optional<CoefficientiOmbra> TabellaPolinomiArchivio::Riga(int tipo, const QString& esposizione, double classe) {
    const QString chiave = QStringLiteral("%1|%2|%3").arg(tipo).arg(esposizione).arg(classe);
    const auto trovata = m_righe.constFind(chiave);
    if (trovata != m_righe.constEnd()) return trovata.value();
    std::optional<CoefficientiOmbra> risultato;
    if (!Vuota()) {
        // The horizon's row by exposure alone (the first one); an overhang's or a fin's by its
        // ratio class too, compared to the hundredth.
        db::Istruzione sql(QStringLiteral("SELECT C2, C3, C4, Rap FROM FOmbra10344 WHERE Tipo=? AND Esp=?"), {tipo, esposizione});
        if (tipo != OstruzioneOrizzonte) sql.Aggiungi(QStringLiteral(" AND ABS(Rap-?)<0.005"), {classe});
        sql.Aggiungi(QStringLiteral(" ORDER BY rowid LIMIT 1"));
        const QList<QVariantList> righe = db::LeggiRighe(sql, *m_config, 1);
        if (!righe.isEmpty() && !righe.at(0).isEmpty()) {
            const auto numero = [&](int campo) { return db::NonNullo(righe.at(campo).at(0), true).toDouble(); };
            risultato = CoefficientiOmbra{numero(0), numero(1), numero(2), numero(3)};
        }
    }
    m_righe.insert(chiave, risultato);
    return risultato;
}

bool TabellaFattoriArchivio::Vuota() {
    if (!m_vuota) m_vuota = TabellaVuota(m_config, QStringLiteral("FOmbra11300"));
    return *m_vuota;
}

std::optional<double> TabellaFattoriArchivio::Valore(int tipo, int mese, ColonnaOmbra11300 colonna, int angolo, int latitudine) {
    const QString nome = NomeColonnaOmbra11300(colonna);
    const QString chiave = QStringLiteral("%1|%2|%3|%4|%5").arg(tipo).arg(mese).arg(nome).arg(angolo).arg(latitudine);
    const auto trovato = m_valori.constFind(chiave);
    if (trovato != m_valori.constEnd()) return trovato.value();
    std::optional<double> risultato;
    if (!Vuota()) {
        // The column is one of the three names above, never a text from outside.
        const QVariant v = db::LeggiValore(
            *m_config, db::Istruzione(QStringLiteral("SELECT ") + nome +
                                          QStringLiteral(" FROM FOmbra11300 WHERE Tipo=? AND LatN=? AND Angolo=? AND Mese=?"),
                                      {tipo, latitudine, angolo, mese}));
        if (v.isValid() && !v.isNull()) risultato = v.toDouble();
    }
    m_valori.insert(chiave, risultato);
    return risultato;
}

} // namespace bv
