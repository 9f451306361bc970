// Draws vector pictures once, at build time, into bitmaps: pictures shown at a fixed size at
// every start are installed already drawn, so that the start does not lay out their text and
// shapes again.
//
//   BvDisegna <picture.svg> <picture.bmp|picture.png>
//       the picture at its own size; .bmp (uncompressed, read at once) only for an opaque
//       picture.
//   BvDisegna --lato <n> <folder> <picture.svg>...
//       each picture as <folder>/<name>.png, fitted in n x n keeping its proportions, as an
//       image list of that size draws it (ListaImmagini looks there first).

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <cstdlib>

namespace {

// The picture at its own size, or fitted in lato x lato; a null picture after a message.
QImage Disegna(const QString& file, int lato) {
    QImageReader lettore(file);
    if (lato > 0) {
        const QSize propria = lettore.size();
        if (propria.isEmpty()) {
            std::fprintf(stderr, "BvDisegna: %s non ha una dimensione\n", qPrintable(file));
            return {};
        }
        lettore.setScaledSize(propria.scaled(QSize(lato, lato), Qt::KeepAspectRatio));
    }
    const QImage figura = lettore.read();
    if (figura.isNull())
        std::fprintf(stderr, "BvDisegna: %s non è una figura leggibile (%s)\n", qPrintable(file),
                     qPrintable(lettore.errorString()));
    return figura;
}

bool Salva(QImage figura, const QString& uscita) {
    const bool bmp = uscita.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
    if (bmp) {
        for (int y = 0; y < figura.height(); ++y)
            for (int x = 0; x < figura.width(); ++x)
                if (qAlpha(figura.pixel(x, y)) != 255) {
                    std::fprintf(stderr, "BvDisegna: %s ha parti trasparenti: usare .png\n", qPrintable(uscita));
                    return false;
                }
        figura = figura.convertToFormat(QImage::Format_RGB32);
    }
    if (!figura.save(uscita, bmp ? "BMP" : "PNG")) {
        std::fprintf(stderr, "BvDisegna: %s non scritto\n", qPrintable(uscita));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() >= 4 && a.at(1) == QLatin1String("--lato")) {
        const int lato = a.at(2).toInt();
        const QDir cartella(a.at(3));
        if (lato <= 0 || !QDir().mkpath(cartella.path())) {
            std::fprintf(stderr, "BvDisegna: lato o cartella non validi\n");
            return 2;
        }
        for (qsizetype i = 4; i < a.size(); ++i) {
            const QImage figura = Disegna(a.at(i), lato);
            if (figura.isNull() || !Salva(figura, cartella.filePath(QFileInfo(a.at(i)).completeBaseName() + QStringLiteral(".png"))))
                return 1;
        }
        return 0;
    }
    if (a.size() != 3) {
        std::fprintf(stderr, "uso: BvDisegna <figura.svg> <figura.bmp|figura.png>\n"
                             "     BvDisegna --lato <n> <cartella> <figura.svg>...\n");
        return 2;
    }
    const QImage figura = Disegna(a.at(1), 0);
    return !figura.isNull() && Salva(figura, a.at(2)) ? 0 : 1;
}
