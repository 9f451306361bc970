#pragma once
// A job for the calculation program's window tests: the staged empty-job master unpacked into
// a private folder and its database open, with a scripted user interface.

#include "calc/DatiZone.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/ComportamentoCampi.h"
#include "platform/ui/forms/StileProgramma.h"

#include <QTemporaryDir>
#include <QtTest>

namespace bv::test {

struct LavoroCalcolo {
    QTemporaryDir cartella;
    db::Database job;
    ui::UiScriptata ui;
    bool aperto = false;
    LavoroCalcolo() { aperto = cartella.isValid() && ApriLavoroVuoto(cartella.path(), job); }

    double Numero(const QString& sql, const QVariantList& valori = {}) {
        return db::LeggiNumero(job, db::Istruzione(sql, valori));
    }
    QVariant Valore(const QString& sql, const QVariantList& valori = {}) {
        return db::LeggiValore(job, db::Istruzione(sql, valori));
    }
    QString Esegui(const QString& sql, const QVariantList& valori = {}) {
        return db::EseguiComando(job, db::Istruzione(sql, valori), 0);
    }
    // A zone made as the zones window makes it (the building's defaults, its plant rows) and
    // saved; its key, 0 when it could not be saved.
    qlonglong ZonaSalvata(int numero = 1) {
        std::vector<calc::DatiZona> zone{calc::NuovaZona(job, numero)};
        return calc::SalvaZone(job, zone, {}).isEmpty() ? zone[0].id : 0;
    }
};

// The look and the field behaviour of the programs' windows, once per test program.
inline void InstallaComportamentoFinestre() {
    ui::InstallaStile();
    ui::InstallaComportamentoCampi();
}

// True when the window, shown at the size it opens, lies inside a 1366x728 screen.
inline bool EntraNelloSchermo(QWidget* w) {
    const QSize s = w->frameGeometry().size();
    return s.width() <= 1366 && s.height() <= 728;
}

} // namespace bv::test
