#include "calc/forms/RicalcoloBv310.h"

#include "calc/forms/LavoroFinestra.h"

#include "shell/CartelleProgramma.h"

#include <QMessageBox>

namespace bv::calc {

QString PercorsoLibreria() {
    // The folders read at start; a program without them reads them here.
    if (const CartelleProgramma* app = ProgrammaCalcolo::Impostazioni()) return PercorsoLibreria(*app);
    return PercorsoLibreria(CartelleBv410());
}

void MostraAvvisoRicalcolo(const QString& avviso) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Bv310 - Programma di calcolo"), avviso, QMessageBox::Ok);
    box.exec();
}

int Ricalcola(const QString& cartella, bool conSchermo) {
    QString avviso;
    const int esito = Ricalcola(cartella, avviso);
    if (conSchermo && !avviso.isEmpty()) MostraAvvisoRicalcolo(avviso);
    return esito;
}

int Ricalcola(const QString& cartella, QString& avviso) { return Ricalcola(cartella, PercorsoLibreria(), avviso); }

} // namespace bv::calc
