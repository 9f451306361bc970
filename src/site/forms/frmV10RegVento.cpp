#include "site/forms/frmV10RegVento.h"

#include "site/clima/GrigliaClima.h"
#include "platform/ui/forms/Immagini.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/TastoGuida.h"
#include "shell/Programma.h"
#include "shell/clsBvMain.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace bv {

namespace {
const std::uint32_t colori[5] = {0xFFFF00, 0x00FFFF, 0x00FF00, 0xFF00FF, 0x0000FF}; // A ... E
const int margine = 30;

QColor Qcolore(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}
} // namespace

frmV10RegVento::frmV10RegVento(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Selezionare la Regione di Vento"));
    setObjectName(QStringLiteral("frmV10RegVento"));
    resize(420, 400);
}

QPixmap frmV10RegVento::Figura() const {
    const QSize spazio(width() - 16, height() / 2 - 24);
    if (spazio.isEmpty()) return {};
    if (m_figura.isNull() || (m_figura.width() != spazio.width() && m_figura.height() != spazio.height()))
        m_figura = ui::CaricaImmagine(App().PathImage + QStringLiteral("RegioniVento.svg"), spazio);
    return m_figura;
}

int frmV10RegVento::InizioBande() const {
    const QPixmap figura = Figura();
    return figura.isNull() ? margine : 8 + figura.height() + 8;
}

std::uint32_t frmV10RegVento::ColoreInPunto(const QPoint& punto) const {
    const int larghezza = (width() - 2 * margine) / 5;
    if (larghezza <= 0 || punto.y() < InizioBande() || punto.y() >= height() - margine || punto.x() < margine) return 0xFFFFFF;
    const int banda = (punto.x() - margine) / larghezza;
    return banda >= 0 && banda < 5 ? colori[banda] : 0xFFFFFF;
}

void frmV10RegVento::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QPixmap figura = Figura();
    if (!figura.isNull()) p.drawPixmap((width() - figura.width()) / 2, 8, figura);
    const int inizio = InizioBande();
    const int larghezza = (width() - 2 * margine) / 5;
    for (int i = 0; i < 5; ++i) {
        const QRect r(margine + i * larghezza, inizio, larghezza, height() - margine - inizio);
        p.fillRect(r, Qcolore(colori[i]));
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, QString(QChar(u'A' + i)));
    }
}

void frmV10RegVento::mousePressEvent(QMouseEvent* evento) {
    const QString regione = RegioneVentoDaColore(ColoreInPunto(evento->position().toPoint()));
    if (!regione.isEmpty()) Regione = regione;
    accept();
}

void frmV10RegVento::keyPressEvent(QKeyEvent* evento) {
    // F1 opens the help and leaves the picker open; any other key closes it.
    if (ui::TastoGuida(evento, [] { ui::ApriGuida(App().PathHelp + App().FileHelp, QString()); })) return;
    const QString regione = RegioneVentoDaTasto(evento->text());
    if (!regione.isEmpty()) Regione = regione;
    accept();
}

} // namespace bv
