// Runs a Qt Test object on the offscreen platform with one screen of the given size, so that a
// window's fit to a small screen can be checked.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

template <class Prova>
int EseguiSuSchermo(int larghezza, int altezza, int argc, char** argv) {
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("schermo.json"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return 2;
    f.write(QStringLiteral(R"({"screens": [{"name": "Schermo", "x": 0, "y": 0, "width": %1, "height": %2,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(larghezza)
                .arg(altezza)
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(file));
    QApplication applicazione(argc, argv);
    Prova prova;
    return QTest::qExec(&prova, argc, argv);
}
