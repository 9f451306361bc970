/*
 * Shows a map with a site marked from a latitude and a longitude, each given in degrees and
 * minutes. The constructor places the map above a grid of four locked two-digit integer fields and
 * a close button. The caller fills txtGeog before the dialog is shown, because showEvent reads the
 * fields, combines degrees and minutes through GradiDecimali and marks the site on the map.
 */
#include "site/forms/frmV10ZoomItalia.h"

#include "platform/campi/ubvText.h"
#include "platform/num/Numeri.h"
#include "shell/Programma.h"
#include "shell/clsBvMain.h"
#include "site/forms/MappaSito.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace cz = CampiZoomItalia;

frmV10ZoomItalia::frmV10ZoomItalia(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Zoom posizione"));
    setObjectName(QStringLiteral("frmV10ZoomItalia"));
    auto* colonna = new QVBoxLayout(this);
    picMappa = new MappaSito(6.5, 12.3, 47, -10.6, this);
    picMappa->ImpostaImmagine(App().PathImage + QStringLiteral("ItaliaLocRifInv.gif"));
    picMappa->setMinimumSize(400, 340);
    colonna->addWidget(picMappa, 1);
    auto* g = new QGridLayout();
    // The four fields are display only: locked, whole numbers, at most two digits. They are stored
    // by index 0 to 3, the values of CampiZoomItalia, and the grid below places them by those
    // names.
    for (int i = 0; i < 4; ++i) {
        auto* t = new campi::ubvText(this);
        t->setControltype(campi::ubvText::Intero);
        t->setMaxlength(2);
        t->setLocked(true);
        txtGeog[static_cast<std::size_t>(i)] = t;
    }
    g->addWidget(new QLabel(QStringLiteral("Latitudine N"), this), 0, 0);
    g->addWidget(txtGeog[cz::LatitudineGr], 0, 1);
    g->addWidget(txtGeog[cz::LatitudineMin], 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Longitudine E"), this), 1, 0);
    g->addWidget(txtGeog[cz::LongitudineGr], 1, 1);
    g->addWidget(txtGeog[cz::LongitudineMin], 1, 2);
    cmdChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    cmdChiudi->setDefault(true);
    // The close button spans both coordinate rows in the fourth column.
    g->addWidget(cmdChiudi, 0, 3, 2, 1);
    colonna->addLayout(g);
    // Closing rejects the dialog, so exec() returns the rejected code.
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void frmV10ZoomItalia::showEvent(QShowEvent* evento) {
    // The site is marked again on every show. A value changed while the dialog is open reaches the
    // map only when the dialog is next shown.
    picMappa->SegnaSito(GradiDecimali(txtGeog[cz::LatitudineGr]->Numero(), txtGeog[cz::LatitudineMin]->Numero()),
                        GradiDecimali(txtGeog[cz::LongitudineGr]->Numero(), txtGeog[cz::LongitudineMin]->Numero()));
    QDialog::showEvent(evento);
}

} // namespace bv
