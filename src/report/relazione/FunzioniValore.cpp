/*
 * Gathers value helpers for the report placeholders and two small drawings. Vero and CheckX turn a
 * stored value into a tick, while RapportoSVNoto and TipoPompaCalore derive values from a zone's
 * data. TelaImmagine draws on its image with Arial text, each call opening and closing its own
 * QPainter. GraficoFreccia and GraficoEtichetta use only the Tela interface, so they draw on
 * whatever Tela they are given.
 */
#include "report/relazione/FunzioniValore.h"

#include "platform/db/Dati.h"
#include "report/relazione/DatiRelTec.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace bv {

QString PosNeg(bool verdetto) { return verdetto ? QStringLiteral("Positiva") : QStringLiteral("Negativa"); }

namespace {
bool Vero(const QVariant& v) {
    // Invalid or Null is false; a value readable as a number is true when nonzero, so the text "0"
    // is false; any other non-empty text is true.
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (ok) return x != 0;
    return !v.toString().isEmpty();
}
} // namespace

QString CheckX(const QVariant& valore, int codice) {
    const bool vero = Vero(valore);
    // A nonzero codice ticks a true value; codice 0 inverts, ticking a false or missing one.
    return (codice != 0 ? vero : !vero) ? QStringLiteral("X") : QStringLiteral(" ");
}

std::optional<float> RapportoSVNoto(const RecordDati& zona, const DatiRelTec& dati) {
    const auto positivo = [](const QVariant& v) -> std::optional<float> {
        // The test !(x > 0) also rejects NaN, so only a strictly positive value is kept.
        if (!v.isValid() || v.isNull() || !(v.toDouble() > 0)) return std::nullopt;
        return v.toFloat();
    };
    // ID_ZONA 0, or missing, means the building, and the job's gross surface and volume are used:
    // 300 over 1000 gives 0.3.
    if (db::NonNullo(zona.Valore(QStringLiteral("ID_ZONA")), true).toLongLong() == 0) {
        if (!(dati.VOLUME_LORDO > 0) || !(dati.SUPERF_EST_LORDA > 0)) return std::nullopt;
        return dati.SUPERF_EST_LORDA / dati.VOLUME_LORDO;
    }
    const auto sup = positivo(zona.Valore(QStringLiteral("SUP_EST_LORDA_PR")));
    const auto volume = positivo(zona.Valore(QStringLiteral("VOLUME_LORDO")));
    if (!sup || !volume) return std::nullopt;
    return *sup / *volume;
}

int TipoPompaCalore(long idZona, const QVariant& limitePrest, db::Database& lavoro) {
    if (limitePrest.isValid() && !limitePrest.isNull()) {
        const int v = limitePrest.toInt();
        // A stored limit overrides the lookup; values above 5 count as 0, the rest are returned as
        // they are.
        return v > 5 ? 0 : v;
    }
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ELETTR_CHIMICA, TES_C_V, TEMP_RIF FROM POMPA_CALORE WHERE ID_Zona=?"),
                       {QVariant::fromValue<qlonglong>(idZona)}),
        lavoro, 1);
    // A zone without a heat-pump row gives 0.
    if (r.isEmpty() || r[0].isEmpty()) return 0;
    int classe = db::NonNullo(r[0][0], true).toDouble() == 0 ? 3 : 0;
    if (db::NonNullo(r[1][0], true).toDouble() == 0) {
        ++classe;
        if (db::NonNullo(r[2][0], true).toDouble() >= 0) ++classe;
    }
    return classe;
}

double TelaImmagine::LarghezzaTesto(const QString& testo, double punti) const {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punti);
    // Measured with the default metrics of an Arial font at that point size.
    return QFontMetricsF(f).horizontalAdvance(testo);
}
// The text is ignored: the height is the font's line height, the same for every text of that size.
double TelaImmagine::AltezzaTesto(const QString&, double punti) const {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punti);
    return QFontMetricsF(f).height();
}
void TelaImmagine::Poligono(const std::vector<QPointF>& punti, const QColor& colore) {
    QPainter p(&m_img);
    p.setPen(colore);
    // The pen draws only the outline; the polygon is not filled.
    p.drawPolygon(QPolygonF(QList<QPointF>(punti.begin(), punti.end())));
}
void TelaImmagine::Rettangolo(double x1, double y1, double x2, double y2, const QColor& riempimento) {
    QPainter p(&m_img);
    p.fillRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)), riempimento);
}
void TelaImmagine::Testo(double x, double y, const QString& testo, double punti, const QColor& colore) {
    QPainter p(&m_img);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punti);
    p.setFont(f);
    p.setPen(colore);
    // y is the top of the text, while drawText wants the baseline, so the font's ascent is added.
    p.drawText(QPointF(x, y + QFontMetricsF(f).ascent()), testo);
}

bool GraficoFreccia(Tela& tela, const QString& classe) {
    double y = 0;
    // Arrow heights: A+ at 8, A to G from 26 in steps of 18 (C at 62, G at 134), NC at 152; any
    // other class draws nothing and returns false.
    if (classe == QLatin1String("A+")) y = 8;
    else if (classe == QLatin1String("NC")) y = 152;
    else if (classe.size() == 1 && classe[0] >= QLatin1Char('A') && classe[0] <= QLatin1Char('G'))
        y = 26 + 18 * (classe[0].unicode() - 'A');
    else return false;
    const double x = 180;
    // The first and last points are the tip at (x, y), pointing left; the arrow is 38 wide and 16
    // high.
    tela.Poligono({{x, y}, {x + 8, y - 8}, {x + 38, y - 8}, {x + 38, y + 8}, {x + 8, y + 8}, {x, y}}, Qt::black);
    return true;
}

void GraficoEtichetta(Tela& tela, double posizione, const QString& valore, const QString& sinistra, const QString& destra) {
    constexpr double punti = 7;
    const double w = tela.LarghezzaTesto(valore, punti);
    // Centred on the position: a 400-wide canvas, posizione 0.5 and a 20-wide value give x 190.
    double x = std::round(posizione * tela.Larghezza() - w / 2);
    x = std::min(x, tela.Larghezza() - 3 - tela.LarghezzaTesto(destra, punti) - w);
    // Applied after the right limit, so when both cannot hold the label starts 5 units after the
    // left text.
    x = std::max(x, tela.LarghezzaTesto(sinistra, punti) + 5);
    // &HFF0000 in the program's colour order (blue, green, red) is blue.
    tela.Rettangolo(x - 2, 0, x + w + 4, tela.Altezza(), QColor(0, 0, 255));
    // One vertical offset, measured on the value's height, centres all three texts.
    const double y = (tela.Altezza() - tela.AltezzaTesto(valore, punti)) / 2;
    // The box is drawn before the texts so the white texts lie on it; the end texts sit 3 units
    // from each edge.
    tela.Testo(3, y, sinistra, punti, Qt::white);
    tela.Testo(x, y, valore, punti, Qt::white);
    tela.Testo(tela.Larghezza() - 3 - tela.LarghezzaTesto(destra, punti), y, destra, punti, Qt::white);
}

} // namespace bv
