#include "platform/controls/ListaImmagini.h"

#include <QDir>
#include <QFileInfo>

namespace bv::ctrl {

int ListaImmagini::CaricaCartella(const QString& cartella)
{
    const QDir dir(cartella);
    const QStringList filtri{QStringLiteral("*.png"), QStringLiteral("*.bmp"), QStringLiteral("*.ico"),
                             QStringLiteral("*.jpg"), QStringLiteral("*.svg")};
    int n = 0;
    for (const QFileInfo& fi : dir.entryInfoList(filtri, QDir::Files | QDir::Readable)) {
        QIcon icona(fi.absoluteFilePath());
        if (icona.isNull())
            continue;
        Aggiungi(fi.completeBaseName(), icona);
        ++n;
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
