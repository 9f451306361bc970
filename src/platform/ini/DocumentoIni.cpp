/*
 * Holds an INI file as a list of lines, each keeping its own text, so a load and save leave
 * comments, blank lines and untouched entries as they were. carica reads the bytes (removing and
 * remembering a UTF-8 BOM, falling back to Windows-1252 when the bytes are not valid UTF-8),
 * impostaTesto splits them into lines, and analizza classifies each line as a heading, an entry or
 * neither. Lookups and edits scan the lines section by section, with names compared regardless of
 * case. imposta rewrites only the line it changes or inserts new ones, and salva joins the lines
 * and writes them with ScriviFileSicuro.
 */
#include "platform/ini/DocumentoIni.h"

#include "platform/files/ScritturaSicura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bv::ini {

namespace {

// Section and key names compare regardless of case, so "[Rete]" and "[rete]" are one section.
bool uguali(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// Includes the Unicode line and paragraph separators: a value holding one is quoted and escaped,
// and a name holding one is refused, so a stored line never splits into two.
bool controllo(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool nomeValido(const QString& nome) {
    if (nome.isEmpty()) return false;
    for (QChar c : nome)
        if (controllo(c)) return false;
    return true;
}

// A ']' in the name would end the heading early when analizza reads it back.
bool sezioneValida(const QString& sezione) {
    return nomeValido(sezione) && !sezione.contains(QLatin1Char(']'));
}

// Refuses keys that analizza would read back differently: an '=' would split the key, and a
// leading '[', ';' or '#' would make the line a heading or a comment.
bool chiaveValida(const QString& chiave) {
    return nomeValido(chiave) && !chiave.contains(QLatin1Char('=')) && !chiave.startsWith(QLatin1Char('[')) &&
           !chiave.startsWith(QLatin1Char(';')) && !chiave.startsWith(QLatin1Char('#'));
}

// The value of one hex digit, or -1 for any other character, which makes decodificaValore keep the
// escape as written.
int cifraEsadecimale(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

} // namespace

// Quotes only when a plain value would not read back the same: a leading quote (decodificaValore
// would strip it), a leading or trailing space (trimmed on reading), or a control character. For
// example, " a" is written as the four characters quote, space, a, quote.
QString DocumentoIni::codificaValore(const QString& valore) {
    bool virgolette = valore.startsWith(QLatin1Char('"'));
    if (!valore.isEmpty() && (valore.front().isSpace() || valore.back().isSpace())) virgolette = true;
    for (QChar c : valore)
        if (controllo(c)) virgolette = true;
    if (!virgolette) return valore;

    QString testo = QStringLiteral("\"");
    for (QChar c : valore) {
        const char16_t u = c.unicode();
        switch (u) {
        case '\\': testo += QStringLiteral("\\\\"); break;
        case '"': testo += QStringLiteral("\\\""); break;
        case '\n': testo += QStringLiteral("\\n"); break;
        case '\r': testo += QStringLiteral("\\r"); break;
        case '\t': testo += QStringLiteral("\\t"); break;
        default:
            if (controllo(c)) {
                if (u < 0x100) testo += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
                else testo += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            } else {
                testo += c;
            }
        }
    }
    testo += QLatin1Char('"');
    return testo;
}

// Reverses codificaValore. Only a trimmed value that both starts and ends with a quote is
// unescaped; anything else comes back trimmed, quotes and all.
QString DocumentoIni::decodificaValore(const QString& grezzo) {
    const QString testo = grezzo.trimmed();
    if (testo.size() < 2 || !testo.startsWith(QLatin1Char('"')) || !testo.endsWith(QLatin1Char('"'))) return testo;
    const QString interno = testo.mid(1, testo.size() - 2);
    QString valore;
    for (qsizetype i = 0; i < interno.size(); ++i) {
        const QChar c = interno[i];
        // A backslash that is the last character inside the quotes is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= interno.size()) {
            valore += c;
            continue;
        }
        const QChar e = interno[i + 1];
        // Needs exactly cifre hex digits after the letter. If fewer remain, or one is not hex,
        // nothing is consumed: the backslash is kept and the next pass copies the letter. With
        // "\x41" at i = 0, the digits are at 2 and 3, and i ends at 3, so the loop resumes at 4.
        auto esadecimale = [&](int cifre) {
            if (i + 1 + cifre >= interno.size()) return false;
            int codice = 0;
            for (int k = 0; k < cifre; ++k) {
                const int d = cifraEsadecimale(interno[i + 2 + k]);
                if (d < 0) return false;
                codice = codice * 16 + d;
            }
            valore += QChar(static_cast<char16_t>(codice));
            i += 1 + cifre;
            return true;
        };
        switch (e.unicode()) {
        case '\\': valore += QLatin1Char('\\'); ++i; break;
        case '"': valore += QLatin1Char('"'); ++i; break;
        case 'n': valore += QLatin1Char('\n'); ++i; break;
        case 'r': valore += QLatin1Char('\r'); ++i; break;
        case 't': valore += QLatin1Char('\t'); ++i; break;
        case 'x':
            if (!esadecimale(2)) valore += c;
            break;
        case 'u':
            if (!esadecimale(4)) valore += c;
            break;
        default: valore += c; // an unknown escape is kept as written
        }
    }
    return valore;
}

// The original text is kept, so a line that is never edited is written back exactly as read. A '['
// line with no ']' is neither a heading nor an entry. Anything after the ']' is ignored: "[ Rete ]
// ; x" is the section "Rete".
DocumentoIni::Riga DocumentoIni::analizza(const QString& riga) {
    Riga r;
    r.testo = riga;
    const QString pulita = riga.trimmed();
    if (pulita.isEmpty() || pulita.startsWith(QLatin1Char(';')) || pulita.startsWith(QLatin1Char('#'))) return r;
    if (pulita.startsWith(QLatin1Char('['))) {
        const qsizetype fine = pulita.indexOf(QLatin1Char(']'));
        if (fine > 0) {
            r.tipo = Tipo::Sezione;
            r.nome = pulita.mid(1, fine - 1).trimmed();
        }
        return r;
    }
    const qsizetype uguale = pulita.indexOf(QLatin1Char('='));
    // A line starting with '=' is not an entry. Only the first '=' splits the line, so "a = b=c"
    // has the key "a" and the value "b=c".
    if (uguale > 0) {
        const QString chiave = pulita.left(uguale).trimmed();
        if (!chiave.isEmpty()) {
            r.tipo = Tipo::Voce;
            r.nome = chiave;
            r.valore = decodificaValore(pulita.mid(uguale + 1));
        }
    }
    return r;
}

// The line-end style comes from the first line alone.
void DocumentoIni::impostaTesto(const QString& testo) {
    m_righe.clear();
    m_crlf = false;
    if (testo.isEmpty()) return;
    QStringList righe = testo.split(QLatin1Char('\n'));
    // Drops the empty piece after a final line end, so "a\n" is one line; testo() adds the line
    // end back.
    if (righe.size() > 1 && righe.back().isEmpty()) righe.removeLast(); // final line end
    m_crlf = righe.front().endsWith(QLatin1Char('\r'));
    for (QString& riga : righe) {
        if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);
        m_righe.append(analizza(riga));
    }
}

// Every line, the last included, gets the line end, so a file without a final line end gains one
// on save.
QString DocumentoIni::testo() const {
    const QString fine = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString testo;
    for (const Riga& r : m_righe) testo += r.testo + fine;
    return testo;
}

// A missing file loads as an empty document and counts as success, so a first save creates it. On
// a read error the document is already cleared.
bool DocumentoIni::carica(const QString& percorso) {
    m_righe.clear();
    m_bom = false;
    m_crlf = false;
    QFile file(percorso);
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray dati = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    if (dati.startsWith("\xEF\xBB\xBF")) {
        m_bom = true;
        dati.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString testo = utf8(dati);
    // Bytes that are not valid UTF-8 are read as Windows-1252 when Qt has that codec, otherwise as
    // Latin-1.
    if (utf8.hasError()) {
        QStringDecoder windows("windows-1252");
        testo = windows.isValid() ? QString(windows(dati)) : QString::fromLatin1(dati);
    }
    const bool bom = m_bom;
    impostaTesto(testo);
    m_bom = bom;
    return true;
}

// The BOM is written back only when the loaded file had one. Fails when the path is a folder or
// its folder cannot be created; otherwise ScriviFileSicuro's 0 means success.
bool DocumentoIni::salva(const QString& percorso) const {
    QByteArray dati = testo().toUtf8();
    if (m_bom) dati.prepend("\xEF\xBB\xBF");
    const QFileInfo info(percorso);
    if (info.isDir() || !QDir().mkpath(info.absolutePath())) return false;
    return files::ScriviFileSicuro(percorso, dati) == 0;
}

// Returns the indices of every entry with that key across every section of that name, in file
// order, since names may repeat.
QList<qsizetype> DocumentoIni::trova(const QString& sezione, const QString& chiave) const {
    QList<qsizetype> trovate;
    bool dentro = false;
    for (qsizetype i = 0; i < m_righe.size(); ++i) {
        const Riga& r = m_righe[i];
        if (r.tipo == Tipo::Sezione) dentro = uguali(r.nome, sezione);
        else if (dentro && r.tipo == Tipo::Voce && uguali(r.nome, chiave)) trovate.append(i);
    }
    return trovate;
}

bool DocumentoIni::contiene(const QString& sezione, const QString& chiave) const {
    return !trova(sezione.trimmed(), chiave.trimmed()).isEmpty();
}

// The first match wins, the same line that imposta keeps.
QString DocumentoIni::valore(const QString& sezione, const QString& chiave, const QString& predefinito) const {
    const QList<qsizetype> trovate = trova(sezione.trimmed(), chiave.trimmed());
    return trovate.isEmpty() ? predefinito : m_righe[trovate.front()].valore;
}

bool DocumentoIni::imposta(const QString& sezioneData, const QString& chiaveData, const QString& valore) {
    const QString sezione = sezioneData.trimmed();
    const QString chiave = chiaveData.trimmed();
    if (!sezioneValida(sezione) || !chiaveValida(chiave)) return false;

    const QList<qsizetype> trovate = trova(sezione, chiave);
    // The first occurrence is rewritten as name=encoded value. The others are removed from last to
    // first, so the indices still to be removed stay valid.
    if (!trovate.isEmpty()) {
        Riga& r = m_righe[trovate.front()];
        r.valore = valore;
        r.testo = r.nome + QLatin1Char('=') + codificaValore(valore);
        for (qsizetype k = trovate.size() - 1; k >= 1; --k) m_righe.removeAt(trovate[k]);
        return true;
    }

    Riga nuova;
    nuova.tipo = Tipo::Voce;
    nuova.nome = chiave;
    nuova.valore = valore;
    nuova.testo = chiave + QLatin1Char('=') + codificaValore(valore);

    // After the last key of the first section of that name, or right after its heading.
    qsizetype dopo = -1;
    bool dentro = false;
    for (qsizetype i = 0; i < m_righe.size(); ++i) {
        const Riga& r = m_righe[i];
        if (r.tipo == Tipo::Sezione) {
            // Stops at the heading after the first matching section. Blank lines and comments
            // after its last entry stay below the new entry.
            if (dentro) break;
            if (uguali(r.nome, sezione)) {
                dentro = true;
                dopo = i;
            }
        } else if (dentro && r.tipo == Tipo::Voce) {
            dopo = i;
        }
    }
    if (dopo >= 0) {
        m_righe.insert(dopo + 1, nuova);
        return true;
    }
    // A new section goes at the end, after a blank line unless the document is empty or already
    // ends with one.
    if (!m_righe.isEmpty() && !m_righe.back().testo.trimmed().isEmpty()) m_righe.append(Riga{});
    Riga intestazione;
    intestazione.tipo = Tipo::Sezione;
    intestazione.nome = sezione;
    intestazione.testo = QLatin1Char('[') + sezione + QLatin1Char(']');
    m_righe.append(intestazione);
    m_righe.append(nuova);
    return true;
}

// Removes the key from every section of that name.
bool DocumentoIni::rimuovi(const QString& sezione, const QString& chiave) {
    const QList<qsizetype> trovate = trova(sezione.trimmed(), chiave.trimmed());
    for (qsizetype k = trovate.size() - 1; k >= 0; --k) m_righe.removeAt(trovate[k]);
    return !trovate.isEmpty();
}

// Removes each heading of that name and every line up to the next heading, comments and blank
// lines included; i does not advance after a removal.
bool DocumentoIni::rimuoviSezione(const QString& sezioneData) {
    const QString sezione = sezioneData.trimmed();
    bool rimossa = false;
    bool dentro = false;
    for (qsizetype i = 0; i < m_righe.size();) {
        const Riga& r = m_righe[i];
        if (r.tipo == Tipo::Sezione) dentro = uguali(r.nome, sezione);
        if (dentro) {
            m_righe.removeAt(i);
            rimossa = true;
        } else {
            ++i;
        }
    }
    return rimossa;
}

// Each name appears once, spelled as at its first heading.
QStringList DocumentoIni::sezioni() const {
    QStringList nomi;
    for (const Riga& r : m_righe)
        if (r.tipo == Tipo::Sezione && !nomi.contains(r.nome, Qt::CaseInsensitive)) nomi.append(r.nome);
    return nomi;
}

// Merges all sections of that name, keeping the first value of each key, as valore does.
VociIni DocumentoIni::voci(const QString& sezioneData) const {
    const QString sezione = sezioneData.trimmed();
    VociIni elenco;
    QStringList viste;
    bool dentro = false;
    for (const Riga& r : m_righe) {
        if (r.tipo == Tipo::Sezione) dentro = uguali(r.nome, sezione);
        else if (dentro && r.tipo == Tipo::Voce && !viste.contains(r.nome, Qt::CaseInsensitive)) {
            viste.append(r.nome);
            elenco.append({r.nome, r.valore});
        }
    }
    return elenco;
}

QStringList DocumentoIni::chiavi(const QString& sezione) const {
    QStringList nomi;
    for (const auto& voce : voci(sezione)) nomi.append(voce.first);
    return nomi;
}

} // namespace bv::ini
