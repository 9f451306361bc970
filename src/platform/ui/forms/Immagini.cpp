#include "platform/ui/forms/Immagini.h"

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

namespace {

// Reads file, drawn to fit dimensione when it is valid. With a format given, the reader goes
// straight to that decoder; without, it searches the picture modules for one.
QImage leggi(const QString& file, const QByteArray& formato, QSize dimensione, Qt::AspectRatioMode modo)
{
    QImageReader lettore(file);
    if (!formato.isEmpty()) {
        lettore.setFormat(formato);
        lettore.setAutoDetectImageFormat(false);
    }
    if (dimensione.isValid() && !dimensione.isEmpty()) {
        const QSize propria = lettore.size();
        if (propria.isValid() && !propria.isEmpty())
            lettore.setScaledSize(propria.scaled(dimensione, modo));
        else
            lettore.setScaledSize(dimensione);
    }
    return lettore.read();
}

} // namespace

QByteArray FormatoIncorporato(const QString& file)
{
    const QByteArray estensione = QFileInfo(file).suffix().toLower().toLatin1();
    return estensione == "png" || estensione == "bmp" ? estensione : QByteArray();
}

QImage LeggiImmagine(const QString& file, QSize dimensione, Qt::AspectRatioMode modo)
{
    // The search for a decoder asks every picture module of the system whether it reads the
    // format, which loads each of them with its libraries the first time; the formats Qt
    // decodes itself need none. A file whose content is not what its extension says is read
    // again with the search.
    if (const QByteArray formato = FormatoIncorporato(file); !formato.isEmpty()) {
        QImage immagine = leggi(file, formato, dimensione, modo);
        if (!immagine.isNull())
            return immagine;
    }
    return leggi(file, QByteArray(), dimensione, modo);
}

QPixmap CaricaImmagine(const QString& percorso, QSize dimensione, Qt::AspectRatioMode modo)
{
    const QString file = FileImmagine(percorso);
    if (file.isEmpty())
        return {};
    const QImage immagine = LeggiImmagine(file, dimensione, modo);
    if (immagine.isNull())
        return {};
    return QPixmap::fromImage(immagine);
}

} // namespace bv::ui
