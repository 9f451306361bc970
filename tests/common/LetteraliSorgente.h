#pragma once
// The string literals of a C++ source, for the tests that read the sources for a house rule.

#include <QString>
#include <QStringList>

namespace bv::test {

// The string literals of a C++ source (comments and character literals skipped; a raw string
// read to its delimiter; adjacent literals joined, as the compiler joins them).
inline QStringList LetteraliSorgente(const QString& s) {
    QStringList out;
    QString corrente;
    bool dentroSequenza = false;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (c == u'/' && i + 1 < n && s[i + 1] == u'/') {
            while (i < n && s[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype fine = s.indexOf(QStringLiteral("*/"), i + 2);
            i = fine < 0 ? n : fine + 2;
            continue;
        }
        if (c == u'\'') {
            ++i;
            while (i < n && s[i] != u'\'') i += s[i] == u'\\' ? 2 : 1;
            ++i;
            continue;
        }
        if (c == u'R' && i + 1 < n && s[i + 1] == u'"' && (i == 0 || !(s[i - 1].isLetterOrNumber() || s[i - 1] == u'_'))) {
            const qsizetype aperta = s.indexOf(u'(', i + 2);
            if (aperta < 0) break;
            const QString chiusura = u')' + s.mid(i + 2, aperta - i - 2) + u'"';
            const qsizetype fine = s.indexOf(chiusura, aperta + 1);
            corrente += s.mid(aperta + 1, (fine < 0 ? n : fine) - aperta - 1);
            dentroSequenza = true;
            i = fine < 0 ? n : fine + chiusura.size();
            continue;
        }
        if (c == u'"') {
            ++i;
            while (i < n && s[i] != u'"') {
                if (s[i] == u'\\' && i + 1 < n) {
                    corrente += s[i + 1];
                    i += 2;
                } else {
                    corrente += s[i++];
                }
            }
            ++i;
            dentroSequenza = true;
            continue;
        }
        if (!c.isSpace() && dentroSequenza && c != u')' ) {
            // anything but blanks (and the closing parenthesis of QStringLiteral) ends a joined literal
            out << corrente;
            corrente.clear();
            dentroSequenza = false;
        }
        ++i;
    }
    if (dentroSequenza) out << corrente;
    return out;
}

} // namespace bv::test
