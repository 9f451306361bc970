// The energy-class arrows and the dial gauge, drawn on a painter that records what it is given:
// polygons with their corners and fill, lines with their pen, texts with their top left corner.
// The expected coordinates are worked out by hand from the layout: arrows 20 pixels high, 23
// apart, the arrow of class i starting at the top t = 23 i - 22 and ending at 8 i + 63; the
// pointer column at c = 8 x 8 + 62 = 126.
#include "certification/GraficiClasse.h"
#include "platform/num/Formato.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QTextItem>

#include <cmath>
#include <numbers>
#include <vector>

using namespace bv;
using namespace bv::certificazione;

namespace {

struct PrimitivaRegistrata {
    enum Tipo { Poligono, Linea, Rettangolo, Testo, Altro } tipo = Altro;
    QPolygonF punti;   // corners, the two ends of a line, two corners of a rectangle
    QString testo;
    QPointF base;      // a text's baseline start
    QFont font;
    QPen penna;
    QBrush pennello;
};

class MotoreRegistratoreGrafici : public QPaintEngine {
public:
    MotoreRegistratoreGrafici() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<PrimitivaRegistrata> primitive;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& s) override {
        if (s.state() & DirtyPen) m_penna = s.pen();
        if (s.state() & DirtyBrush) m_pennello = s.brush();
        if (s.state() & DirtyFont) m_font = s.font();
    }
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode) override {
        PrimitivaRegistrata r = Nuova(PrimitivaRegistrata::Poligono);
        for (int i = 0; i < n; ++i) r.punti << p[i];
        primitive.push_back(r);
    }
    void drawPolygon(const QPoint* p, int n, PolygonDrawMode) override {
        PrimitivaRegistrata r = Nuova(PrimitivaRegistrata::Poligono);
        for (int i = 0; i < n; ++i) r.punti << QPointF(p[i]);
        primitive.push_back(r);
    }
    void drawLines(const QLineF* l, int n) override {
        for (int i = 0; i < n; ++i) {
            PrimitivaRegistrata r = Nuova(PrimitivaRegistrata::Linea);
            r.punti << l[i].p1() << l[i].p2();
            primitive.push_back(r);
        }
    }
    void drawLines(const QLine* l, int n) override {
        for (int i = 0; i < n; ++i) {
            PrimitivaRegistrata r = Nuova(PrimitivaRegistrata::Linea);
            r.punti << QPointF(l[i].p1()) << QPointF(l[i].p2());
            primitive.push_back(r);
        }
    }
    void drawRects(const QRectF* q, int n) override {
        for (int i = 0; i < n; ++i) {
            PrimitivaRegistrata r = Nuova(PrimitivaRegistrata::Rettangolo);
            r.punti << q[i].topLeft() << q[i].bottomRight();
            primitive.push_back(r);
        }
    }
    void drawRects(const QRect* q, int n) override {
        for (int i = 0; i < n; ++i) {
            const QRectF f(q[i]);
            drawRects(&f, 1);
        }
    }
    void drawTextItem(const QPointF& p, const QTextItem& ti) override {
        PrimitivaRegistrata r = Nuova(PrimitivaRegistrata::Testo);
        r.testo = ti.text();
        r.base = p;
        r.font = ti.font();
        primitive.push_back(r);
    }
    void drawPath(const QPainterPath&) override { primitive.push_back(Nuova(PrimitivaRegistrata::Altro)); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    PrimitivaRegistrata Nuova(PrimitivaRegistrata::Tipo t) const {
        PrimitivaRegistrata r;
        r.tipo = t;
        r.font = m_font;
        r.penna = m_penna;
        r.pennello = m_pennello;
        return r;
    }
    QPen m_penna;
    QBrush m_pennello;
    QFont m_font;
};

// A drawing surface of 600 x 400 pixels at 96 dots per inch that keeps what is drawn on it.
class TelaRegistratriceGrafici : public QPaintDevice {
public:
    mutable MotoreRegistratoreGrafici motore;
    QPaintEngine* paintEngine() const override { return &motore; }
    const std::vector<PrimitivaRegistrata>& Primitive() const { return motore.primitive; }

    std::vector<PrimitivaRegistrata> DelTipo(PrimitivaRegistrata::Tipo t) const {
        std::vector<PrimitivaRegistrata> v;
        for (const auto& p : motore.primitive)
            if (p.tipo == t) v.push_back(p);
        return v;
    }
    const PrimitivaRegistrata* ConTesto(const QString& testo, int volta = 0) const {
        for (const auto& p : motore.primitive)
            if (p.tipo == PrimitivaRegistrata::Testo && p.testo == testo && volta-- == 0) return &p;
        return nullptr;
    }
    // The top left corner of a recorded text.
    QPointF AngoloTesto(const PrimitivaRegistrata& t) const {
        return QPointF(t.base.x(), t.base.y() - QFontMetricsF(t.font, this).ascent());
    }
    // The right end and the bottom of a recorded text.
    QPointF FineTesto(const PrimitivaRegistrata& t) const {
        const QFontMetricsF m(t.font, this);
        return QPointF(t.base.x() + m.horizontalAdvance(t.testo), t.base.y() - m.ascent() + m.height());
    }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return 600;
        case PdmHeight: return 400;
        case PdmWidthMM: return 159;
        case PdmHeightMM: return 106;
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }
};

class GraficiClasseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Texts need the fonts of a GUI application (the offscreen platform in the tests).
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nome[] = "GraficiClasseTest";
            static char* argv[] = {nome, nullptr};
            applicazione = new QGuiApplication(argc, argv);
        }
    }
    // Closed again: the font library's caches go with it (left open, they read as leaks).
    static void TearDownTestSuite() {
        delete applicazione;
        applicazione = nullptr;
    }
    static inline QGuiApplication* applicazione = nullptr;
};

QPolygonF Punti(std::initializer_list<QPointF> p) { return QPolygonF(QList<QPointF>(p)); }

void AttesoPoligono(const QPolygonF& avuto, const QPolygonF& atteso, double tolleranza = 1e-9) {
    ASSERT_EQ(avuto.size(), atteso.size());
    for (qsizetype i = 0; i < atteso.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(avuto[i].x(), atteso[i].x(), tolleranza);
        EXPECT_NEAR(avuto[i].y(), atteso[i].y(), tolleranza);
    }
}

// The scale of a per-m2 zone with a heating limit of 90 and the ratio 1 (ScalaClassi):
// column 2 = 90 x (0.25, 0.5, 0.75, 1, 1.25, 1.75, 2.5, 2.5) + (9, 9, 12, 18, 21, 24, 30, 30)
//          = 31.5, 54, 79.5, 108, 133.5, 181.5, 255, 255;
// column 1 = 9, 9, 12, 18, 21, 24, 30, 30 (hot water, from class "A").
TabellaClassi Scala90() { return ScalaClassi(90.0f, 1.0f); }

} // namespace

TEST_F(GraficiClasseTest, LabelsColoursAndPictureSizes) {
    EXPECT_EQ(EtichettaClasse(1), "A+");
    EXPECT_EQ(EtichettaClasse(5), "D");
    EXPECT_EQ(EtichettaClasse(8), "G");
    EXPECT_EQ(EtichettaClasse(9), "");
    EXPECT_EQ(ColoreClasse(1), QColor(0, 192, 0));
    EXPECT_EQ(ColoreClasse(8), QColor(255, 64, 0));
    // 23 x 8 + 2 = 186 high; c = 126, 126 + 101 = 227 wide, 250 more on the certificate.
    EXPECT_EQ(DimensioniScala(ScalaGlobale), QSize(227, 186));
    EXPECT_EQ(DimensioniScala(ScalaAcquaCalda), QSize(227, 186));
    EXPECT_EQ(DimensioniScala(ScalaAttestato), QSize(477, 186));
    // A value equal to a class limit belongs to the next class.
    EXPECT_EQ(ClasseLettera(Scala90(), 2, 108.0f), "D");
    EXPECT_EQ(ClasseLettera(Scala90(), 2, 107.99f), "C");
    EXPECT_EQ(ClasseLettera(Scala90(), 1, 5.0f), "A");
}

// The arrows of the global scale: one per class, the first and the last with their corners and
// colours, the limits written "< limit" and, for the last class, "≥ limit".
TEST_F(GraficiClasseTest, ArrowColumnOfTheGlobalScale) {
    TelaRegistratriceGrafici tela;
    {
        QPainter p(&tela);
        EXPECT_EQ(DisegnaScalaClasse(p, Scala90(), ScalaGlobale, 50.0, {}), std::optional<QString>("A"));
    }
    const auto poligoni = tela.DelTipo(PrimitivaRegistrata::Poligono);
    ASSERT_EQ(poligoni.size(), 9u);  // 8 arrows and the pointer
    // Class 1, t = 1: (1, 1), (1, 21), (61, 21), (71, 11), (61, 1).
    AttesoPoligono(poligoni[0].punti, Punti({{1, 1}, {1, 21}, {61, 21}, {71, 11}, {61, 1}}));
    EXPECT_EQ(poligoni[0].pennello.color(), QColor(0, 192, 0));
    // Class 8, t = 23 x 8 - 22 = 162: 8 x 8 + 53 = 117, 8 x 8 + 63 = 127.
    AttesoPoligono(poligoni.back().punti, Punti({{1, 162}, {1, 182}, {117, 182}, {127, 172}, {117, 162}}));
    EXPECT_EQ(poligoni.back().pennello.color(), QColor(255, 64, 0));
    // 50 is below 54, the limit of class 2 "A" (t = 24): the pointer from c = 126 to 186.
    AttesoPoligono(poligoni[2].punti, Punti({{126, 34}, {136, 44}, {186, 44}, {186, 24}, {136, 24}}));
    EXPECT_EQ(poligoni[2].pennello.color(), QColor(128, 128, 128));
    const PrimitivaRegistrata* valore = tela.ConTesto("50,00");
    ASSERT_TRUE(valore);
    EXPECT_EQ(tela.AngoloTesto(*valore), QPointF(136, 27));
    EXPECT_EQ(valore->font.family(), "Arial Black");
    EXPECT_EQ(valore->penna.color(), QColor(Qt::white));

    // Labels and limits: "A+" at (4, 5), "< 31,50" at (24, 5); the last class "≥ " at (24, 166)
    // and "255,00" at (32, 166).
    const PrimitivaRegistrata* etichetta = tela.ConTesto("A+");
    ASSERT_TRUE(etichetta);
    EXPECT_EQ(tela.AngoloTesto(*etichetta), QPointF(4, 5));
    const PrimitivaRegistrata* primo = tela.ConTesto("< 31,50");
    ASSERT_TRUE(primo);
    EXPECT_EQ(tela.AngoloTesto(*primo), QPointF(24, 5));
    const PrimitivaRegistrata* segno = tela.ConTesto("≥ ");
    ASSERT_TRUE(segno);
    EXPECT_EQ(tela.AngoloTesto(*segno), QPointF(24, 166));
    const PrimitivaRegistrata* ultimo = tela.ConTesto("255,00");
    ASSERT_TRUE(ultimo);
    EXPECT_EQ(tela.AngoloTesto(*ultimo), QPointF(32, 166));
    EXPECT_EQ(ultimo->font.family(), "Arial");

    // The red line at y 92 from 0 to the pointer's end 186, and the reference value (the limit
    // of "C", 108) 3 pixels right of it and 8 above.
    bool rossa = false;
    for (const auto& l : tela.DelTipo(PrimitivaRegistrata::Linea))
        if (l.penna.color() == QColor(Qt::red)) {
            rossa = true;
            EXPECT_EQ(l.penna.widthF(), 2.0);
            AttesoPoligono(l.punti, Punti({{0, 92}, {186, 92}}));
        }
    EXPECT_TRUE(rossa);
    const PrimitivaRegistrata* rif = tela.ConTesto("108,00");
    ASSERT_TRUE(rif);
    EXPECT_EQ(tela.AngoloTesto(*rif), QPointF(189, 84));
    // Black separators at x 20 of every arrow.
    int separatori = 0;
    for (const auto& l : tela.DelTipo(PrimitivaRegistrata::Linea))
        if (l.punti[0].x() == 20 && l.punti[1].x() == 20) ++separatori;
    EXPECT_EQ(separatori, 8);
}

// The pointer stands at the band of the value's class; a value at the exact limit of a class
// is in the next one; a value that is missing, or a scale that cannot be built, puts the
// pointer nowhere and the column says "n.d.".
TEST_F(GraficiClasseTest, PointerAtTheBandOfTheClass) {
    struct Caso {
        const char* nome;
        std::optional<TabellaClassi> scala;
        std::optional<double> valore;
        std::optional<QString> classe;
        int banda;  // the class whose band holds the pointer, 0 none
    };
    const Caso casi[] = {
        {"zero", Scala90(), 0.0, "A+", 1},
        {"just below the limit of C", Scala90(), 107.99, "C", 4},
        {"at the limit of C", Scala90(), 108.0, "D", 5},
        {"at the limit of A+", Scala90(), 31.5, "A", 2},
        {"at the seventh limit", Scala90(), 255.0, "G", 8},
        {"far above", Scala90(), 1000.0, "G", 8},
        {"no value", Scala90(), std::nullopt, std::nullopt, 0},
        {"no scale", std::nullopt, 50.0, std::nullopt, 0},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        TelaRegistratriceGrafici tela;
        std::optional<QString> classe;
        {
            QPainter p(&tela);
            classe = DisegnaScalaClasse(p, k.scala, ScalaGlobale, k.valore, {});
        }
        EXPECT_EQ(classe, k.classe);
        std::vector<PrimitivaRegistrata> puntatori;
        for (const auto& p : tela.DelTipo(PrimitivaRegistrata::Poligono))
            if (p.pennello.color() == QColor(128, 128, 128)) puntatori.push_back(p);
        if (k.banda == 0) {
            EXPECT_TRUE(puntatori.empty());
            // "n.d." where the pointer's text would start (the limits of a missing scale read
            // "n.d." too, left of it).
            bool nd = false;
            for (const auto& t : tela.DelTipo(PrimitivaRegistrata::Testo))
                if (t.testo == "n.d." && tela.AngoloTesto(t) == QPointF(136, 4)) nd = true;
            EXPECT_TRUE(nd);
            continue;
        }
        ASSERT_EQ(puntatori.size(), 1u);
        const double t = 23 * k.banda - 22;
        AttesoPoligono(puntatori[0].punti, Punti({{126, t + 10}, {136, t + 20}, {186, t + 20}, {186, t}, {136, t}}));
        EXPECT_FALSE(tela.ConTesto("n.d."));
    }
    // Without the scale the limits cannot be written: every one reads "n.d.", no number.
    TelaRegistratriceGrafici tela;
    {
        QPainter p(&tela);
        DisegnaScalaClasse(p, std::nullopt, ScalaGlobale, std::nullopt, {});
    }
    EXPECT_TRUE(tela.ConTesto("< n.d."));
    for (const auto& t : tela.DelTipo(PrimitivaRegistrata::Testo))
        EXPECT_FALSE(t.testo.contains(QRegularExpression("[0-9]"))) << t.testo.toStdString();
    // Nor is there a limit to draw the red reference line at, or to name beside it.
    for (const auto& l : tela.DelTipo(PrimitivaRegistrata::Linea)) EXPECT_NE(l.penna.color(), QColor(Qt::red));
    int nd = 0;
    for (const auto& t : tela.DelTipo(PrimitivaRegistrata::Testo))
        if (t.testo == "n.d.") ++nd;
    EXPECT_EQ(nd, 2);  // the value's, where the pointer would be, and the last class's limit after its sign
}

// The hot-water scale: seven arrows, "A" to "G", limits without decimals (column 1).
TEST_F(GraficiClasseTest, HotWaterScaleHasSevenArrowsWithWholeLimits) {
    TelaRegistratriceGrafici tela;
    {
        QPainter p(&tela);
        // 10 is below 12, the limit of class 3 "B".
        EXPECT_EQ(DisegnaScalaClasse(p, Scala90(), ScalaAcquaCalda, 10.0, {}), std::optional<QString>("B"));
    }
    const auto poligoni = tela.DelTipo(PrimitivaRegistrata::Poligono);
    ASSERT_EQ(poligoni.size(), 8u);  // 7 arrows and the pointer
    // The first arrow is class 2, t = 24: (1, 24) ... (79, 34).
    AttesoPoligono(poligoni[0].punti, Punti({{1, 24}, {1, 44}, {69, 44}, {79, 34}, {69, 24}}));
    EXPECT_FALSE(tela.ConTesto("A+"));
    EXPECT_TRUE(tela.ConTesto("A"));
    for (const char* limite : {"< 9", "< 12", "< 18", "< 21", "< 24", "< 30"}) EXPECT_TRUE(tela.ConTesto(limite)) << limite;
    EXPECT_TRUE(tela.ConTesto("30"));
    // The reference value is the limit of "C", 18, and the pointer is at "B" (t = 47).
    EXPECT_TRUE(tela.ConTesto("18"));
    AttesoPoligono(poligoni[2].punti, Punti({{126, 57}, {136, 67}, {186, 67}, {186, 47}, {136, 47}}));
}

// On the certificate: 250 pixels wider, limits with the unit from c + 5, the pointer 115
// pixels further right and 65 longer, "Rif. legislativo" above the reference value.
TEST_F(GraficiClasseTest, CertificateScale) {
    TelaRegistratriceGrafici tela;
    {
        QPainter p(&tela);
        EXPECT_EQ(DisegnaScalaClasse(p, Scala90(), ScalaAttestato, 108.0, " kWh/m²a"), std::optional<QString>("D"));
    }
    // Class "D", t = 93: c + k = 241, c + k + 60 + m = 366.
    std::vector<PrimitivaRegistrata> puntatori;
    for (const auto& p : tela.DelTipo(PrimitivaRegistrata::Poligono))
        if (p.pennello.color() == QColor(128, 128, 128)) puntatori.push_back(p);
    ASSERT_EQ(puntatori.size(), 1u);
    AttesoPoligono(puntatori[0].punti, Punti({{241, 103}, {251, 113}, {366, 113}, {366, 93}, {251, 93}}));
    const PrimitivaRegistrata* valore = tela.ConTesto("108,00 kWh/m²a");
    ASSERT_TRUE(valore);
    EXPECT_EQ(tela.AngoloTesto(*valore), QPointF(251, 96));
    const PrimitivaRegistrata* primo = tela.ConTesto("< 31,50 kWh/m²a");
    ASSERT_TRUE(primo);
    EXPECT_EQ(tela.AngoloTesto(*primo), QPointF(131, 5));
    const PrimitivaRegistrata* ultimo = tela.ConTesto("255,00 kWh/m²a");
    ASSERT_TRUE(ultimo);
    EXPECT_EQ(tela.AngoloTesto(*ultimo), QPointF(139, 166));
    const PrimitivaRegistrata* rif = tela.ConTesto("Rif. legislativo");
    ASSERT_TRUE(rif);
    EXPECT_EQ(tela.AngoloTesto(*rif), QPointF(369, 84));
    // The reference value one line below, same x.
    bool sotto = false;
    for (const auto& t : tela.DelTipo(PrimitivaRegistrata::Testo))
        if (t.testo == "108,00 kWh/m²a" && tela.AngoloTesto(t).x() == 369 && tela.AngoloTesto(t).y() > 84) sotto = true;
    EXPECT_TRUE(sotto);
    for (const auto& l : tela.DelTipo(PrimitivaRegistrata::Linea))
        if (l.penna.color() == QColor(Qt::red)) AttesoPoligono(l.punti, Punti({{0, 92}, {366, 92}}));
}

// The angle on a dial: pi x v / f below the full scale, pi from it on; a negative value is
// below the right end.
TEST_F(GraficiClasseTest, DialAngle) {
    const double pi = std::numbers::pi;
    struct Caso {
        double v, f, angolo;
    } casi[] = {{0, 300, 0}, {150, 300, pi / 2}, {280, 300, pi * 28 / 30}, {300, 300, pi}, {450, 300, pi}, {-30, 300, -pi / 10}, {18, 36, pi / 2}};
    for (const Caso& k : casi) EXPECT_NEAR(AngoloQuadrante(k.v, k.f), k.angolo, 1e-12) << k.v << "/" << k.f;
    // At radius 60 of (320, 150): 0 at (380, 150), pi/2 at (320, 90), pi at (260, 150).
    const QPointF c(320, 150);
    EXPECT_NEAR(PuntoQuadrante(c, 60, 0).x(), 380, 1e-9);
    EXPECT_NEAR(PuntoQuadrante(c, 60, pi / 2).y(), 90, 1e-9);
    EXPECT_NEAR(PuntoQuadrante(c, 60, pi).x(), 260, 1e-9);
    EXPECT_NEAR(PuntoQuadrante(c, 60, -pi / 2).y(), 210, 1e-9);
}

// The needle: a line of width 3 to radius length - 10, a black triangle with its tip at the
// length and its corners 4.5 pixels to each side, rounded to whole pixels.
TEST_F(GraficiClasseTest, NeedleCorners) {
    struct Caso {
        const char* nome;
        double valore;
        QPointF fineLinea;
        QPolygonF triangolo;
    };
    // Centre (320, 150), length 60, full scale 300.
    // 75: a = pi/4, radius 50 at (355.36, 114.64), tip at radius 60 (362.43, 107.57) -> (362, 108),
    //     corners +-(3.18, 3.18): (358.54, 117.82) -> (359, 118), (352.17, 111.46) -> (352, 111).
    // 150: a = pi/2, base (320, 100), tip (320, 90), corners (324.5, 100) -> (325, 100) and
    //      (315.5, 100) -> (316, 100) (halves rounded up).
    // 0: base (370, 150), tip (380, 150), corners (370, 154.5) -> (370, 155), (370, 145.5) -> (370, 146).
    // 450, at or above the full scale: left end, base (270, 150), tip (260, 150).
    const double r = 50 / std::sqrt(2.0);
    const Caso casi[] = {
        {"a quarter", 75, QPointF(320 + r, 150 - r), Punti({{362, 108}, {359, 118}, {352, 111}})},
        {"half", 150, QPointF(320, 100), Punti({{320, 90}, {325, 100}, {316, 100}})},
        {"zero", 0, QPointF(370, 150), Punti({{380, 150}, {370, 155}, {370, 146}})},
        {"above the full scale", 450, QPointF(270, 150), Punti({{260, 150}, {270, 146}, {270, 155}})},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        TelaRegistratriceGrafici tela;
        {
            QPainter p(&tela);
            DisegnaAgo(p, 320, 150, 60, 300, k.valore);
        }
        const auto linee = tela.DelTipo(PrimitivaRegistrata::Linea);
        ASSERT_EQ(linee.size(), 1u);
        EXPECT_EQ(linee[0].penna.widthF(), 3.0);
        AttesoPoligono(linee[0].punti, Punti({{320, 150}, k.fineLinea}), 1e-9);
        const auto poligoni = tela.DelTipo(PrimitivaRegistrata::Poligono);
        ASSERT_EQ(poligoni.size(), 1u);
        AttesoPoligono(poligoni[0].punti, k.triangolo);
        EXPECT_EQ(poligoni[0].pennello.color(), QColor(Qt::black));
    }
}

// The pointer of the achieved performance and the legal limit marker, at a = pi/2.
TEST_F(GraficiClasseTest, PerformancePointerAndLegalLimit) {
    TelaRegistratriceGrafici tela;
    {
        QPainter p(&tela);
        DisegnaIndice(p, 320, 150, 125, 300, 150);
    }
    // Tip at radius 125 (320, 25); radius 134 at (320, 16): +9.5, +3.5; radius 143 at (320, 7).
    auto poligoni = tela.DelTipo(PrimitivaRegistrata::Poligono);
    ASSERT_EQ(poligoni.size(), 1u);
    AttesoPoligono(poligoni[0].punti,
                   Punti({{320, 25}, {329.5, 16}, {323.5, 16}, {323.5, 7}, {316.5, 7}, {316.5, 16}, {310.5, 16}}), 1e-9);
    EXPECT_EQ(poligoni[0].pennello.style(), Qt::NoBrush);
    EXPECT_EQ(poligoni[0].penna.widthF(), 2.0);

    TelaRegistratriceGrafici limite;
    {
        QPainter p(&limite);
        p.setFont(QFont("Tahoma"));
        DisegnaLimite(p, 320, 300, 57, 300, 150);
    }
    // Radius 57 to 77 above (320, 300), on to (380, 220), the box (380, 200)-(480, 220).
    const auto linee = limite.DelTipo(PrimitivaRegistrata::Linea);
    ASSERT_EQ(linee.size(), 2u);
    AttesoPoligono(linee[0].punti, Punti({{320, 243}, {320, 223}}), 1e-9);
    AttesoPoligono(linee[1].punti, Punti({{320, 223}, {380, 220}}), 1e-9);
    EXPECT_EQ(linee[0].penna.style(), Qt::DotLine);
    const auto rettangoli = limite.DelTipo(PrimitivaRegistrata::Rettangolo);
    ASSERT_EQ(rettangoli.size(), 1u);
    AttesoPoligono(rettangoli[0].punti, Punti({{380, 200}, {480, 220}}));
    const PrimitivaRegistrata* testo = limite.ConTesto("LIMITE DI LEGGE");
    ASSERT_TRUE(testo);
    EXPECT_TRUE(testo->font.bold());
    EXPECT_EQ(testo->font.pointSizeF(), 7.0);
    const QPointF fine = limite.FineTesto(*testo);
    EXPECT_NEAR(fine.x(), 474, 1e-6);
    EXPECT_NEAR(fine.y(), 216, 1e-6);
}

// The four dial scales: seven ticks and labels each; the global dial's last label is the
// needle's full scale (">300"), so that 280 stands next to the label it means.
TEST_F(GraficiClasseTest, DialScalesAndExponent) {
    TelaRegistratriceGrafici tela;
    {
        QPainter p(&tela);
        DisegnaCruscotto(p, "2");
    }
    EXPECT_EQ(tela.DelTipo(PrimitivaRegistrata::Linea).size(), 28u);
    EXPECT_EQ(EtichetteQuadrante(0).back(), ">300");
    EXPECT_EQ(EtichetteQuadrante(3).back(), ">36");
    // Global dial (320, 150), radius 90, tick 10: label 0 at angle 0, radius 70, top left
    // (320 + 70 - 9, 150 - 7) = (381, 143); label 6 at angle pi: (241, 143). The tick of label 0
    // from (400, 150) to (410, 150).
    const PrimitivaRegistrata* zero = tela.ConTesto("    0");
    ASSERT_TRUE(zero);
    EXPECT_NEAR(tela.AngoloTesto(*zero).x(), 381, 1e-9);
    EXPECT_NEAR(tela.AngoloTesto(*zero).y(), 143, 1e-9);
    EXPECT_EQ(zero->font.pointSizeF(), 8.0);
    const PrimitivaRegistrata* pieno = tela.ConTesto(">300");
    ASSERT_TRUE(pieno);
    EXPECT_NEAR(tela.AngoloTesto(*pieno).x(), 241, 1e-9);
    AttesoPoligono(tela.DelTipo(PrimitivaRegistrata::Linea)[0].punti, Punti({{400, 150}, {410, 150}}), 1e-9);
    // Hot-water dial (490, 340), radius 55, tick 6: label 3 "  18" at angle pi/2, radius 39:
    // (490 - 9, 340 - 39 - 7) = (481, 294), size 7.
    const PrimitivaRegistrata* diciotto = tela.ConTesto("  18");
    ASSERT_TRUE(diciotto);
    EXPECT_NEAR(tela.AngoloTesto(*diciotto).x(), 481, 1e-9);
    EXPECT_NEAR(tela.AngoloTesto(*diciotto).y(), 294, 1e-9);
    EXPECT_EQ(diciotto->font.pointSizeF(), 7.0);
    // The exponent six times, ending at its points.
    const QPointF punti[] = {{77, 34}, {568, 43}, {336, 195}, {332, 345}, {163, 384}, {503, 384}};
    for (int i = 0; i < 6; ++i) {
        const PrimitivaRegistrata* e = tela.ConTesto("2", i);
        ASSERT_TRUE(e) << i;
        EXPECT_EQ(e->font.pointSizeF(), 6.0);
        EXPECT_NEAR(tela.FineTesto(*e).x(), punti[i].x(), 1e-6);
        EXPECT_NEAR(tela.FineTesto(*e).y(), punti[i].y(), 1e-6);
    }
}

// The values of a zone and its needles; a missing index writes "n.d." and draws no needle.
TEST_F(GraficiClasseTest, ValuesAndNeedlesOfAZone) {
    IndiciZona tutti;
    tutti.CO2 = 31.6;
    tutti.PrestEnRagg = 70;
    tutti.EPgl = 280;
    tutti.EPi = 150;
    tutti.EPacs = 18;
    tutti.EpiLim = 90;
    IndiciZona senzaEPi = tutti;
    senzaEPi.EPi.reset();
    senzaEPi.EpiLim.reset();
    senzaEPi.PrestEnRagg.reset();
    struct Caso {
        const char* nome;
        IndiciZona indici;
        int aghi;      // lines of width 3
        int poligoni;  // needle triangles and the pointer
        int rettangoli;
        const char* testoEPi;
        int volta;  // which text of that kind is EPi's (the performance, written before, is "n.d." too)
    } casi[] = {{"all", tutti, 3, 4, 1, "150,00", 0}, {"no heating index, limit, performance", senzaEPi, 2, 2, 0, "n.d.", 1}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        TelaRegistratriceGrafici tela;
        {
            QPainter p(&tela);
            p.setFont(QFont("Tahoma"));
            DisegnaLancette(p, k.indici);
        }
        int aghi = 0;
        for (const auto& l : tela.DelTipo(PrimitivaRegistrata::Linea))
            if (l.penna.widthF() == 3.0) ++aghi;
        EXPECT_EQ(aghi, k.aghi);
        EXPECT_EQ(static_cast<int>(tela.DelTipo(PrimitivaRegistrata::Poligono).size()), k.poligoni);
        EXPECT_EQ(static_cast<int>(tela.DelTipo(PrimitivaRegistrata::Rettangolo).size()), k.rettangoli);
        const PrimitivaRegistrata* epi = tela.ConTesto(k.testoEPi, k.volta);
        ASSERT_TRUE(epi);
        EXPECT_NEAR(tela.FineTesto(*epi).x(), 298, 1e-6);
        EXPECT_NEAR(tela.FineTesto(*epi).y(), 347, 1e-6);
        // CO2 without decimals, ending at (36, 36); the cooling dial only dots.
        const PrimitivaRegistrata* co2 = tela.ConTesto("32");
        ASSERT_TRUE(co2);
        EXPECT_NEAR(tela.FineTesto(*co2).x(), 36, 1e-6);
        EXPECT_TRUE(tela.ConTesto("....."));
        EXPECT_TRUE(tela.ConTesto("280,00"));
    }
}

// The certificate's scale: the value with its unit stays inside the pointer (c + k = 126 + 115
// to c + k + 60 + m = 366), whatever its length; a short one keeps 8 points.
TEST_F(GraficiClasseTest, TheCertificatesValueStaysInsideThePointer) {
    for (const double valore : {107.39, 1234.56, 5.0}) {
        TelaRegistratriceGrafici tela;
        {
            QPainter p(&tela);
            DisegnaScalaClasse(p, Scala90(), ScalaAttestato, valore, QStringLiteral(" kWh/m\u00b2anno"));
        }
        const QString testo = FormattaNd(valore, 2, false) + QStringLiteral(" kWh/m\u00b2anno");
        const PrimitivaRegistrata* t = tela.ConTesto(testo);
        ASSERT_TRUE(t) << testo.toStdString();
        EXPECT_GE(tela.AngoloTesto(*t).x(), 251.0) << testo.toStdString();
        EXPECT_LE(tela.FineTesto(*t).x(), 366.0) << testo.toStdString();
        EXPECT_GE(t->font.pointSizeF(), 5.0);
    }
    TelaRegistratriceGrafici tela;
    {
        QPainter p(&tela);
        DisegnaScalaClasse(p, Scala90(), ScalaAttestato, 50.0, {});
    }
    const PrimitivaRegistrata* breve = tela.ConTesto("50,00");
    ASSERT_TRUE(breve);
    EXPECT_EQ(breve->font.pointSizeF(), 8.0);
}

// The rendered global scale: the pointer's grey at the band of "D" (108, at the limit of "C"),
// white at the bands of the other classes, and the class colour in the arrow of that band.
TEST_F(GraficiClasseTest, RenderedPointerAtTheBandOfTheClass) {
    std::optional<QString> classe;
    const QImage img = ImmagineScalaClasse(Scala90(), ScalaGlobale, 108.0, {}, &classe);
    EXPECT_EQ(classe, std::optional<QString>("D"));
    ASSERT_EQ(img.size(), QSize(227, 186));
    // Right of the value text, inside the pointer: x = 184, y = t + 18.
    for (int i = 1; i <= 8; ++i) {
        const int t = 23 * i - 22;
        EXPECT_EQ(img.pixel(184, t + 18), i == 5 ? qRgb(128, 128, 128) : qRgb(255, 255, 255)) << i;
    }
    EXPECT_EQ(img.pixel(10, 23 * 5 - 22 + 18), qRgb(255, 255, 0));

    // The zone without results: no grey anywhere in the pointer column.
    const QImage nd = ImmagineScalaClasse(Scala90(), ScalaGlobale, std::nullopt, {});
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(nd.pixel(184, 23 * i - 22 + 18), qRgb(255, 255, 255)) << i;
}

// The three scales of a zone take the class of the zone's global index, EPacs / ratio on the
// hot-water scale; the whole gauge has its size.
TEST_F(GraficiClasseTest, ScalesOfAZone) {
    IndiciZona z;
    z.EPgl = 108;
    z.EPi = 80;
    z.EPacs = 10;
    z.EpiLim = 90;
    z.EPeInvol = 15;
    const ScaleZona s = MostraClassiZona(z);
    EXPECT_EQ(s.classi.classe, std::optional<QString>("D"));
    EXPECT_EQ(s.classi.qualita, std::optional<QString>("II"));
    EXPECT_EQ(s.globale.pixel(184, 23 * 5 - 22 + 18), qRgb(128, 128, 128));
    // 80 < 90 x 1 = 90, the heating limit of "C" (column 0: 22.5, 45, 67.5, 90): band 4.
    EXPECT_EQ(s.riscaldamento.pixel(184, 23 * 4 - 22 + 18), qRgb(128, 128, 128));
    // 10 < 12, hot-water class "B", band 3.
    EXPECT_EQ(s.acquaCalda.pixel(184, 23 * 3 - 22 + 18), qRgb(128, 128, 128));
    EXPECT_EQ(ImmagineCruscotto(z).size(), DimensioniCruscotto());

    IndiciZona vuoto;
    const ScaleZona n = MostraClassiZona(vuoto);
    EXPECT_FALSE(n.classi.classe);
    for (const QImage* img : {&n.globale, &n.riscaldamento, &n.acquaCalda})
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(img->pixel(184, 23 * i - 22 + 18), qRgb(255, 255, 255));
}
