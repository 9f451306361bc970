#pragma once
// A settings file in the usual sections-and-keys text format, held in memory.
//
//   ; a comment (also "#")
//   [Section]
//   Key=value
//
// - Section and key names compare without regard to letter case; the spelling found in the
//   file is kept when a value is changed. Names and values are trimmed of blanks.
// - Every line that is not changed (comments, blank lines, unknown lines, the order of
//   sections and keys) is written back exactly as it was read.
// - A key present more than once in a section (or in sections of the same name) is one key:
//   the first occurrence is read; writing it keeps the first and removes the others.
// - A value that holds a line break, another control character, blanks at either end or a
//   leading double quote is written between double quotes with backslash escapes (\\ \" \n
//   \r \t \xHH \uHHHH); a value in double quotes is read with the same escapes. So no value
//   can ever add a line, a key or a section, and every value reads back unchanged. Other
//   values, folders with '\' included, are written as they are.
// - Text is UTF-8 (a leading byte-order mark is kept); a file that is not valid UTF-8 is read
//   as Windows-1252 and written back as UTF-8. The line ends of the file (LF or CR LF) are kept.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace bv::ini {

using VociIni = QList<QPair<QString, QString>>;

class DocumentoIni {
public:
    // Reads the file; a missing file gives an empty settings file. False (and nothing read)
    // when the file exists but cannot be read.
    bool carica(const QString& percorso);
    // Writes the whole file atomically: a temporary file beside it, renamed over it only when
    // complete. The folder is created when missing. False on failure (the old file is kept).
    bool salva(const QString& percorso) const;

    void impostaTesto(const QString& testo);
    QString testo() const;

    bool contiene(const QString& sezione, const QString& chiave) const;
    QString valore(const QString& sezione, const QString& chiave, const QString& predefinito = {}) const;
    // False, with nothing changed, for a name that cannot be written: an empty name, a name
    // with a control character, a section name with ']', a key with '=' or starting with
    // '[', ';' or '#'.
    bool imposta(const QString& sezione, const QString& chiave, const QString& valore);
    // True when the key was there.
    bool rimuovi(const QString& sezione, const QString& chiave);
    bool rimuoviSezione(const QString& sezione);

    // Section names, in file order, each once.
    QStringList sezioni() const;
    // The keys of a section in file order (first spelling of each), and with their values.
    QStringList chiavi(const QString& sezione) const;
    VociIni voci(const QString& sezione) const;

    // The text of a value as it is written after "key=" (escaped when needed), and back.
    static QString codificaValore(const QString& valore);
    static QString decodificaValore(const QString& testo);

private:
    enum class Tipo { Altro, Sezione, Voce };
    struct Riga {
        Tipo tipo = Tipo::Altro;
        QString testo;   // the line as in the file
        QString nome;    // section or key name
        QString valore;  // decoded value of a key line
    };
    static Riga analizza(const QString& riga);
    // Indexes of the key lines of the section with that key (all occurrences).
    QList<qsizetype> trova(const QString& sezione, const QString& chiave) const;

    QList<Riga> m_righe;
    bool m_crlf = false;
    bool m_bom = false;
};

} // namespace bv::ini
