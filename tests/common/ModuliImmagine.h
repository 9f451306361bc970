#pragma once
// The picture modules (Qt's image format plugins) this process has loaded, read from the
// process's memory map: a start or a window that should read its pictures without them can be
// checked in a test process that has read no picture before.

#include <QFile>
#include <QString>
#include <QStringList>

namespace bv::test {

inline QStringList ModuliImmagine() {
    QFile mappe(QStringLiteral("/proc/self/maps"));
    if (!mappe.open(QIODevice::ReadOnly)) return {QStringLiteral("/proc/self/maps non leggibile")};
    QStringList moduli;
    for (const QByteArray& riga : mappe.readAll().split('\n'))
        if (riga.contains("/imageformats/")) {
            const QString file = QString::fromLocal8Bit(riga.mid(riga.lastIndexOf(' ') + 1));
            if (!moduli.contains(file)) moduli << file;
        }
    return moduli;
}

} // namespace bv::test
