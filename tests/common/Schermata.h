#pragma once
// A widget's picture saved, for looking at a window test's screens: only when BV_SCHERMATE names
// a folder, as "<nome>.png" there (spaces of the name as "_").

#include <QString>
#include <QWidget>

namespace bv::test {

inline void Schermata(QWidget* w, const QString& nome) {
    if (const QString cartella = qEnvironmentVariable("BV_SCHERMATE"); !cartella.isEmpty())
        w->grab().save(cartella + QLatin1Char('/') + QString(nome).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".png"));
}

} // namespace bv::test
