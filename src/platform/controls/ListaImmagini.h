#pragma once
// An image list: pictures by key, as the lists, trees, grids and command bars take them.

#include <QHash>
#include <QIcon>
#include <QSize>
#include <QString>
#include <QStringList>

namespace bv::ctrl {

class ListaImmagini {
public:
    explicit ListaImmagini(QSize dimensione = QSize(16, 16)) : m_dimensione(dimensione) {}

    QSize Dimensione() const { return m_dimensione; }
    void Aggiungi(const QString& chiave, const QIcon& icona);
    // Takes every picture file (svg, png, bmp, ico, jpg, gif) of the folder under its base name.
    // A file is read the first time its key is asked for (Esiste, Icona), then kept: starting a
    // window does not pay for the pictures it does not show. A vector picture drawn in advance
    // at the list's size, as "16x16/<name>.png" beside "<name>.svg", is taken as it is at that
    // size (the vector picture still serves every other size). Returns the number of keys found.
    int CaricaCartella(const QString& cartella);
    // True when the key has a readable picture.
    bool Esiste(const QString& chiave) const;
    // The picture of that key (any letter case); an empty icon for an unknown key.
    QIcon Icona(const QString& chiave) const;
    // The keys held (a file not read yet counts as a picture).
    int Conta() const;

private:
    // Reads the picture of a key (lower case) whose files are not read yet.
    void leggi(const QString& chiave) const;

    QSize m_dimensione;
    // Pictures read (or given), by key in lower case.
    mutable QHash<QString, QIcon> m_icone;
    // Files not read yet, by key: the candidates in the order they are tried.
    mutable QHash<QString, QStringList> m_file;
};

// The icon of a key taken from a small and a large image list (either may be missing):
// one icon holding both sizes, so every view style finds its own.
QIcon IconaDaListe(const QString& chiave, const ListaImmagini* piccole, const ListaImmagini* grandi);

} // namespace bv::ctrl
