#include "shell/DatiGeneraliNoti.h"

#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"

#include <QVariant>

#include <cmath>

namespace bv {

namespace {

std::optional<double> numeroNoto(db::Database& lavoro, const char* sql) {
    const QVariant v = db::LeggiValore(lavoro, db::Istruzione(QString::fromLatin1(sql)));
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok && std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

} // namespace

std::optional<double> TemperaturaProgettoNota(db::Database& lavoro) {
    return numeroNoto(lavoro, "SELECT Temp_Out_Prog FROM Dati_Comune LIMIT 1");
}

std::optional<double> TemperaturaInternaNota(db::Database& lavoro) {
    return numeroNoto(lavoro, "SELECT Temp_Int FROM Dati_Edificio LIMIT 1");
}

std::optional<double> TemperaturaAdottataNota(db::Database& lavoro) {
    return numeroNoto(lavoro, "SELECT TEMP_OUT_ADOTTATA FROM Calcoli LIMIT 1");
}

} // namespace bv
