#include "certification/forms/IconeCertificazione.h"

#include "platform/controls/ListaImmagini.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <functional>
#include <utility>

namespace bv::certificazione {

namespace {

// Every picture is drawn on a 16 x 16 grid and scaled to the list's size.
using DisegnoIcona = std::function<void(QPainter&)>;

QIcon IconaDisegnata(const QSize& dimensione, const DisegnoIcona& disegno) {
    QPixmap pm(dimensione);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(dimensione.width() / 16.0, dimensione.height() / 16.0);
    disegno(p);
    return QIcon(pm);
}

const QColor kContorno(60, 60, 60);
const QColor kCarta(250, 250, 245);
const QColor kBlu(40, 90, 170);
const QColor kVerde(40, 140, 70);
const QColor kRosso(190, 50, 40);
const QColor kGiallo(230, 180, 40);

void Penna(QPainter& p, const QColor& c, double spessore = 1.0) {
    p.setPen(QPen(c, spessore, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void DisegnaEsci(QPainter& p) {
    // A door with an arrow leaving it.
    Penna(p, kContorno);
    p.setBrush(QColor(170, 120, 70));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    Penna(p, kRosso, 1.6);
    p.drawLine(QPointF(7, 8), QPointF(14, 8));
    p.drawLine(QPointF(11.5, 5.5), QPointF(14, 8));
    p.drawLine(QPointF(11.5, 10.5), QPointF(14, 8));
}

void DisegnaFoglio(QPainter& p) {
    Penna(p, kContorno);
    p.setBrush(kCarta);
    QPainterPath foglio;
    foglio.moveTo(3.5, 1.5);
    foglio.lineTo(10, 1.5);
    foglio.lineTo(12.5, 4);
    foglio.lineTo(12.5, 14.5);
    foglio.lineTo(3.5, 14.5);
    foglio.closeSubpath();
    p.drawPath(foglio);
}

void DisegnaNuovo(QPainter& p) {
    DisegnaFoglio(p);
    Penna(p, kGiallo, 1.4);
    p.drawLine(QPointF(12, 9), QPointF(15, 12));
    p.drawLine(QPointF(15, 9), QPointF(12, 12));
}

void DisegnaModifica(QPainter& p) {
    DisegnaFoglio(p);
    Penna(p, kContorno, 0.8);
    for (double y : {5.0, 7.5, 10.0}) p.drawLine(QPointF(5, y), QPointF(10, y));
    // A pencil across the sheet.
    Penna(p, kBlu, 2.0);
    p.drawLine(QPointF(8, 13), QPointF(14.5, 6.5));
}

void DisegnaSalva(QPainter& p) {
    Penna(p, kContorno);
    p.setBrush(kBlu);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
    p.setBrush(kCarta);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
}

void DisegnaStampa(QPainter& p) {
    Penna(p, kContorno);
    p.setBrush(kCarta);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 5.5), 1, 1);
    p.setBrush(kCarta);
    p.drawRect(QRectF(4.5, 10, 7, 4.5));
    p.setBrush(kVerde);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12.5, 8.3), 0.8, 0.8);
}

void DisegnaCartella(QPainter& p) {
    Penna(p, kContorno);
    p.setBrush(kGiallo);
    QPainterPath cartella;
    cartella.moveTo(1.5, 3.5);
    cartella.lineTo(6, 3.5);
    cartella.lineTo(7.5, 5);
    cartella.lineTo(14.5, 5);
    cartella.lineTo(14.5, 13.5);
    cartella.lineTo(1.5, 13.5);
    cartella.closeSubpath();
    p.drawPath(cartella);
}

void DisegnaLivelloSuperiore(QPainter& p) {
    DisegnaCartella(p);
    Penna(p, kBlu, 1.6);
    p.drawLine(QPointF(8, 12), QPointF(8, 7));
    p.drawLine(QPointF(5.8, 9.2), QPointF(8, 7));
    p.drawLine(QPointF(10.2, 9.2), QPointF(8, 7));
}

void DisegnaAiuto(QPainter& p) {
    Penna(p, kBlu);
    p.setBrush(kBlu);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    Penna(p, Qt::white, 1.8);
    p.setBrush(Qt::NoBrush);
    QPainterPath punto;
    punto.moveTo(5.8, 6.2);
    punto.cubicTo(5.8, 3.6, 10.2, 3.6, 10.2, 6.2);
    punto.cubicTo(10.2, 7.8, 8, 7.8, 8, 9.6);
    p.drawPath(punto);
    p.drawPoint(QPointF(8, 12));
}

void DisegnaArchivi(QPainter& p) {
    // Three stacked drawers of an archive.
    Penna(p, kContorno);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(180, 150, 110));
        p.drawRect(QRectF(2.5, 1.5 + i * 4.5, 11, 4));
        p.setBrush(kContorno);
        p.drawRect(QRectF(7, 3 + i * 4.5, 2, 1));
    }
}

void DisegnaEdificio(QPainter& p) {
    // A house: the certificate rows of the building and of its zones.
    Penna(p, kContorno);
    p.setBrush(kRosso);
    QPainterPath tetto;
    tetto.moveTo(1, 8);
    tetto.lineTo(8, 1.5);
    tetto.lineTo(15, 8);
    tetto.closeSubpath();
    p.drawPath(tetto);
    p.setBrush(kCarta);
    p.drawRect(QRectF(3, 8, 10, 6.5));
    p.setBrush(kBlu);
    p.drawRect(QRectF(7, 10.5, 2.5, 4));
}

void DisegnaVista(QPainter& p, int righe, int colonne, bool dettagli) {
    Penna(p, kContorno, 0.8);
    p.setBrush(kCarta);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kBlu);
    p.setPen(Qt::NoPen);
    const double alto = 11.0 / righe;
    const double largo = 11.0 / colonne;
    for (int r = 0; r < righe; ++r)
        for (int c = 0; c < colonne; ++c) {
            if (dettagli && c > 0) {
                p.drawRect(QRectF(2.5 + c * largo, 2.8 + r * alto, largo - 1, 0.8));
                continue;
            }
            const double lato = std::min(alto, largo) * 0.6;
            p.drawRect(QRectF(2.5 + c * largo, 2.5 + r * alto, lato, lato));
        }
}

} // namespace

void DisegnaIconeCertificazione(ctrl::ListaImmagini& lista) {
    const QSize d = lista.Dimensione();
    const std::pair<const char*, DisegnoIcona> disegni[] = {
        {"Exit", DisegnaEsci},
        {"New", DisegnaNuovo},
        {"Open", DisegnaModifica},
        {"Modifica", DisegnaModifica},
        {"Save", DisegnaSalva},
        {"Print", DisegnaStampa},
        {"Folder", DisegnaCartella},
        {"UpDir", DisegnaLivelloSuperiore},
        {"Help", DisegnaAiuto},
        {"BvFile", DisegnaArchivi},
        {"Edificio", DisegnaEdificio},
        {"ListLarge", [](QPainter& p) { DisegnaVista(p, 2, 2, false); }},
        {"ListSmall", [](QPainter& p) { DisegnaVista(p, 3, 3, false); }},
        {"ListItem", [](QPainter& p) { DisegnaVista(p, 4, 1, false); }},
        {"ListReport", [](QPainter& p) { DisegnaVista(p, 4, 3, true); }},
    };
    for (const auto& [chiave, disegno] : disegni) lista.Aggiungi(QString::fromLatin1(chiave), IconaDisegnata(d, disegno));
}

} // namespace bv::certificazione
