#include "platform/controls/ListaImmagini.h"

#include "platform/ui/forms/Immagini.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <utility>
#include <vector>

namespace bv::ctrl {

namespace {

// A vector picture drawn at each size the first time that size is asked for, then kept. The
// file is read once to check it and draw it at the list's size; other sizes read it again.
class IconaVettoriale : public QIconEngine {
public:
    IconaVettoriale(QString file, QSize propria, QPixmap prima) : m_file(std::move(file)), m_propria(propria)
    {
        m_disegni.emplace_back(prima.size(), prima);
    }

    QSize actualSize(const QSize& dimensione, QIcon::Mode, QIcon::State) override
    {
        return m_propria.scaled(dimensione, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& dimensione, QIcon::Mode modo, QIcon::State stato) override
    {
        const QSize s = actualSize(dimensione, modo, stato);
        if (s.isEmpty())
            return {};
        QPixmap pm = disegno(s);
        if (pm.isNull() || modo == QIcon::Normal || modo == QIcon::Active)
            return pm;
        // Disabled and selected looks come from the style, as for any other icon.
        QStyleOption opzioni;
        opzioni.palette = QGuiApplication::palette();
        if (const QStyle* stile = QApplication::style()) {
            const QPixmap generata = stile->generatedIconPixmap(modo, pm, &opzioni);
            if (!generata.isNull())
                return generata;
        }
        return pm;
    }

    void paint(QPainter* pittore, const QRect& rettangolo, QIcon::Mode modo, QIcon::State stato) override
    {
        const qreal rapporto = pittore->device() ? pittore->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rettangolo.size() * rapporto, modo, stato);
        pm.setDevicePixelRatio(rapporto);
        pittore->drawPixmap(rettangolo, pm);
    }

    QIconEngine* clone() const override { return new IconaVettoriale(*this); }
    QString key() const override { return QStringLiteral("bv-svg"); }
    bool isNull() override { return false; }

    // Draws the file at size s; an empty picture when it cannot be read.
    static QPixmap leggi(const QString& file, QSize s)
    {
        QImageReader lettore(file);
        lettore.setScaledSize(s);
        const QImage immagine = lettore.read();
        return immagine.isNull() ? QPixmap() : QPixmap::fromImage(immagine);
    }

private:
    QPixmap disegno(QSize s)
    {
        for (const auto& [dimensione, pm] : m_disegni)
            if (dimensione == s)
                return pm;
        QPixmap pm = leggi(m_file, s);
        m_disegni.emplace_back(s, pm);
        return pm;
    }

    QString m_file;
    QSize m_propria;
    std::vector<std::pair<QSize, QPixmap>> m_disegni;
};

// The bitmap drawn in advance for a vector picture at the list's size: the file of the same
// name in the subfolder of that size ("16x16/Exit.png" beside "Exit.svg"), as the install
// ships it; empty when there is none.
QPixmap giaDisegnata(const QString& file, QSize dimensioneLista)
{
    if (dimensioneLista.isEmpty())
        return {};
    const QFileInfo fi(file);
    const QString bitmap = fi.dir().filePath(QString::number(dimensioneLista.width()) + QLatin1Char('x') +
                                             QString::number(dimensioneLista.height()) + QLatin1Char('/') +
                                             fi.completeBaseName() + QStringLiteral(".png"));
    if (!QFileInfo::exists(bitmap))
        return {};
    const QImage immagine = ui::LeggiImmagine(bitmap);
    if (immagine.isNull() || immagine.width() > dimensioneLista.width() || immagine.height() > dimensioneLista.height())
        return {};
    return QPixmap::fromImage(immagine);
}

// The picture of a file: a vector picture is taken from its bitmap drawn in advance, or else
// checked by drawing it at the list's size; a PNG or BMP file is read as it is, without the
// search of the picture modules that an icon made from the file name runs.
QIcon apriFile(const QString& file, QSize dimensioneLista)
{
    if (!ui::FormatoIncorporato(file).isEmpty()) {
        const QImage immagine = ui::LeggiImmagine(file);
        return immagine.isNull() ? QIcon() : QIcon(QPixmap::fromImage(immagine));
    }
    if (!file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QIcon(file);
    if (const QPixmap prima = giaDisegnata(file, dimensioneLista); !prima.isNull())
        return QIcon(new IconaVettoriale(file, prima.size(), prima));
    QImageReader lettore(file);
    const QSize propria = lettore.size();
    if (propria.isEmpty())
        return {};
    const QSize s = propria.scaled(dimensioneLista.isEmpty() ? propria : dimensioneLista, Qt::KeepAspectRatio);
    lettore.setScaledSize(s);
    const QImage immagine = lettore.read();
    if (immagine.isNull())
        return {};
    return QIcon(new IconaVettoriale(file, propria, QPixmap::fromImage(immagine)));
}
} // namespace

void ListaImmagini::Aggiungi(const QString& chiave, const QIcon& icona)
{
    const QString k = chiave.toLower();
    m_file.remove(k);
    m_icone.insert(k, icona);
}

int ListaImmagini::CaricaCartella(const QString& cartella)
{
    const QDir dir(cartella);
    // One picture per key: a vector picture wins over a bitmap of the same name (the last
    // vector picture by name first), then the bitmaps by name; an unreadable file gives way
    // to the next one. The picture files are told by their extension here: name filters of
    // the folder listing would build a pattern matcher for each extension at every call.
    QHash<QString, QStringList> vettoriali, bitmap;
    QStringList chiavi;
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        if (!ui::EstensioniImmagine().contains(fi.suffix(), Qt::CaseInsensitive))
            continue;
        const QString k = fi.completeBaseName().toLower();
        if (!vettoriali.contains(k) && !bitmap.contains(k))
            chiavi << k;
        if (fi.suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
            vettoriali[k].prepend(fi.absoluteFilePath());
        else
            bitmap[k].append(fi.absoluteFilePath());
    }
    int n = 0;
    for (const QString& k : chiavi) {
        QStringList candidati = vettoriali.value(k) + bitmap.value(k);
        // A key already holding a picture keeps it unless a vector picture replaces it.
        if (m_icone.contains(k)) {
            candidati = vettoriali.value(k);
            if (candidati.isEmpty())
                continue;
            candidati << QString(); // the picture held before, when no vector picture is readable
            m_file.insert(k, candidati);
            continue;
        }
        // Files of the key from a folder taken before and not read yet stay behind the new
        // vector pictures.
        if (const auto prima = m_file.constFind(k); prima != m_file.constEnd())
            candidati = vettoriali.value(k) + *prima;
        m_file.insert(k, candidati);
        ++n;
    }
    return n;
}

void ListaImmagini::leggi(const QString& chiave) const
{
    const auto f = m_file.find(chiave);
    if (f == m_file.end())
        return;
    const QStringList candidati = f.value();
    m_file.erase(f);
    for (const QString& file : candidati) {
        if (file.isEmpty())
            return; // keeps the picture held before
        const QIcon i = apriFile(file, m_dimensione);
        if (!i.isNull()) {
            m_icone.insert(chiave, i);
            return;
        }
    }
}

bool ListaImmagini::Esiste(const QString& chiave) const
{
    const QString k = chiave.toLower();
    leggi(k);
    return m_icone.contains(k);
}

QIcon ListaImmagini::Icona(const QString& chiave) const
{
    const QString k = chiave.toLower();
    leggi(k);
    return m_icone.value(k);
}

int ListaImmagini::Conta() const
{
    int n = static_cast<int>(m_icone.size());
    for (auto it = m_file.cbegin(); it != m_file.cend(); ++it)
        if (!m_icone.contains(it.key()))
            ++n;
    return n;
}

QIcon IconaDaListe(const QString& chiave, const ListaImmagini* piccole, const ListaImmagini* grandi)
{
    if (chiave.isEmpty())
        return {};
    QIcon risultato;
    for (const ListaImmagini* lista : {piccole, grandi}) {
        if (!lista || !lista->Esiste(chiave))
            continue;
        const QIcon icona = lista->Icona(chiave);
        const QPixmap pm = icona.pixmap(lista->Dimensione());
        if (!pm.isNull())
            risultato.addPixmap(pm);
    }
    return risultato;
}

} // namespace bv::ctrl
