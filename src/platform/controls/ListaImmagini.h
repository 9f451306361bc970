#pragma once
// An image list: pictures by key, as the lists, trees, grids and command bars take them.

#include <QHash>
#include <QIcon>
#include <QSize>
#include <QString>

namespace bv::ctrl {

class ListaImmagini {
public:
    explicit ListaImmagini(QSize dimensione = QSize(16, 16)) : m_dimensione(dimensione) {}

    QSize Dimensione() const { return m_dimensione; }
    void Aggiungi(const QString& chiave, const QIcon& icona) { m_icone.insert(chiave.toLower(), icona); }
    // Loads every picture file (svg, png, bmp, ico, jpg, gif) of the folder under its base name.
    // Returns the number of pictures loaded.
    int CaricaCartella(const QString& cartella);
    bool Esiste(const QString& chiave) const { return m_icone.contains(chiave.toLower()); }
    // The picture of that key (any letter case); an empty icon for an unknown key.
    QIcon Icona(const QString& chiave) const { return m_icone.value(chiave.toLower()); }
    int Conta() const { return static_cast<int>(m_icone.size()); }

private:
    QSize m_dimensione;
    QHash<QString, QIcon> m_icone;
};

// The icon of a key taken from a small and a large image list (either may be missing):
// one icon holding both sizes, so every view style finds its own.
QIcon IconaDaListe(const QString& chiave, const ListaImmagini* piccole, const ListaImmagini* grandi);

} // namespace bv::ctrl
