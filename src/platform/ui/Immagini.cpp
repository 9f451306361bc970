#include "platform/ui/Immagini.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace bv::ui {

const QStringList& EstensioniImmagine() {
    static const QStringList estensioni{QStringLiteral("svg"), QStringLiteral("png"), QStringLiteral("bmp"),
                                        QStringLiteral("jpg"), QStringLiteral("gif"), QStringLiteral("ico")};
    return estensioni;
}

QString FileImmagine(const QString& percorso)
{
    if (percorso.isEmpty())
        return {};
    const QFileInfo fi(percorso);
    if (fi.isFile())
        return fi.filePath();
    const QDir dir = fi.dir();
    if (!dir.exists())
        return {};
    // The base name: "ItaliaMini.bmp" -> "ItaliaMini"; a bare key keeps its points
    // only when what follows the last one is not a picture extension.
    QString base = fi.fileName();
    const qsizetype punto = base.lastIndexOf(QLatin1Char('.'));
    if (punto > 0) {
        const QString estensione = base.mid(punto + 1);
        for (const QString& e : EstensioniImmagine())
            if (estensione.compare(e, Qt::CaseInsensitive) == 0) {
                base = base.left(punto);
                break;
            }
        if (estensione.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0)
            base = base.left(punto);
    }
    const QStringList presenti = dir.entryList(QDir::Files | QDir::Readable);
    for (const QString& e : EstensioniImmagine()) {
        const QString nome = base + QLatin1Char('.') + e;
        for (const QString& p : presenti)
            if (p.compare(nome, Qt::CaseInsensitive) == 0)
                return dir.filePath(p);
    }
    return {};
}

QPixmap CaricaImmagine(const QString& percorso, QSize dimensione, Qt::AspectRatioMode modo)
{
    const QString file = FileImmagine(percorso);
    if (file.isEmpty())
        return {};
    QImageReader lettore(file);
    if (dimensione.isValid() && !dimensione.isEmpty()) {
        const QSize propria = lettore.size();
        if (propria.isValid() && !propria.isEmpty())
            lettore.setScaledSize(propria.scaled(dimensione, modo));
        else
            lettore.setScaledSize(dimensione);
    }
    const QImage immagine = lettore.read();
    if (immagine.isNull())
        return {};
    return QPixmap::fromImage(immagine);
}

} // namespace bv::ui
