#include "platform/controls/ListaImmagini.h"

#include <QDir>
#include <QFileInfo>

namespace bv::ctrl {

namespace {
const char* const kEstensioni[] = {"svg", "png", "bmp", "jpg", "gif", "ico"};
} // namespace

int ListaImmagini::CaricaCartella(const QString& cartella)
{
    const QDir dir(cartella);
    QStringList filtri;
    for (const char* e : kEstensioni)
        filtri << QStringLiteral("*.") + QLatin1String(e);
    int n = 0;
    for (const QFileInfo& fi : dir.entryInfoList(filtri, QDir::Files | QDir::Readable, QDir::Name)) {
        // One picture per key: a vector picture wins over a bitmap of the same name.
        if (Esiste(fi.completeBaseName()) && fi.suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) != 0)
            continue;
        QIcon icona(fi.absoluteFilePath());
        if (icona.isNull())
            continue;
        if (!Esiste(fi.completeBaseName()))
            ++n;
        Aggiungi(fi.completeBaseName(), icona);
    }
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
