#pragma once
// The numbered string table: user texts (captions, menus, tool tips) kept under numbers in
// the file "<program>.str" beside the program ("number<TAB>text" lines, UTF-8, '#' starts a
// comment line). Traduci adds the language offset to the number.

#include <QHash>
#include <QString>
#include <optional>

namespace bv {

class TabellaStringhe {
public:
    // Loads the table; false when the file cannot be read (the table is then empty).
    bool carica(const QString& percorso);
    void imposta(int numero, const QString& testo) { m_testi.insert(numero, testo); }
    void svuota() { m_testi.clear(); }
    std::optional<QString> testo(int numero) const;

    // The language offset: the numeric value of the setting "Language" (0 for "IT").
    void impostaLingua(const QString& lingua);
    int offsetLingua() const { return m_offset; }
    // The text of that number in the current language, else of the bare number; none when
    // the table has neither.
    std::optional<QString> traduzione(int numero) const {
        if (auto s = testo(numero + m_offset)) return s;
        return testo(numero);
    }

private:
    QHash<int, QString> m_testi;
    int m_offset = 0;
};

// The user text of that number in the current language; when missing, the text of the bare
// number; when missing too, the message "Traduzione non trovata <id>" and "".
QString Traduci(const TabellaStringhe& tabella, int id);

} // namespace bv
