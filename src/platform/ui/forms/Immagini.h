#pragma once
// The pictures of the image folder as the windows ask for them: by the classic file name the
// program has always used, whatever picture format the install ships under that name.

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace bv::ui {

// The picture extensions the install may ship, in order of preference: svg, png, bmp, jpg,
// gif, ico.
const QStringList& EstensioniImmagine();

// The picture file a window asks for by its classic name ("ItaliaMini.bmp", "Splash.jpg", or
// a bare key such as "G_APP_N"): the file itself when it exists, else the file of the same
// folder and base name with one of the picture extensions, in the order svg, png, bmp, jpg,
// gif, ico (letter case of the name ignored). "" when there is none.
QString FileImmagine(const QString& percorso);

// The format of file ("png", "bmp") when it is one Qt decodes itself, by its extension; "" for
// the others (SVG, JPEG, GIF, ICO), which need the system's picture modules.
QByteArray FormatoIncorporato(const QString& file);

// The picture in file, drawn to fit dimensione (keeping its proportions unless told otherwise)
// or at its own size when dimensione is not valid; a null image when it cannot be read. PNG and
// BMP files are read without loading the system's picture modules.
QImage LeggiImmagine(const QString& file, QSize dimensione = QSize(), Qt::AspectRatioMode modo = Qt::KeepAspectRatio);

// The picture of FileImmagine(percorso), drawn to fit dimensione (keeping its proportions
// unless told otherwise) or at its own size when dimensione is not valid. Vector pictures are
// drawn at the size asked, never enlarged from a small copy. A null pixmap when the file is
// missing or cannot be read.
QPixmap CaricaImmagine(const QString& percorso, QSize dimensione = QSize(),
                       Qt::AspectRatioMode modo = Qt::KeepAspectRatio);

} // namespace bv::ui
