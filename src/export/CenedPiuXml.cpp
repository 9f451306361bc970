/*
 * Turns the export's values into the bytes of the CENED+ file. Number and text helpers give the
 * text of a leaf. The writer appends each tag or leaf to one byte buffer in two steps: spazio
 * reserves room at the end of the used part, and fatto records where the new bytes stop. Once 64
 * KiB are used, svuota writes the buffer into the temporary file. Apri and Chiudi keep the names
 * of open elements in one string, so the closing tag repeats the name. Prepara checks that every
 * element is closed, writes the rest and syncs the file. Conferma then moves it over the target,
 * and any later write throws.
 */
#include "export/CenedPiuXml.h"

#include "platform/files/ScritturaSicura.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Ui.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include <unistd.h>

namespace bv::esporta {

namespace {

// Lines are gathered up to this size before they reach the file.
constexpr qsizetype DimensioneBufferCnd = 64 * 1024;

// These two error numbers are taken as a file held by another program: they lead to the
// Retry/Cancel question, and every other number is thrown at once.
bool InUsoCnd(int numero) { return numero == err::PermessoNegato || numero == err::ErroreAccessoPercorso; }

// Applies the XML 1.0 character rule to one UTF-16 unit. Callers handle a valid surrogate pair
// before this, so any surrogate that reaches here is unpaired and is dropped.
bool CarattereAmmessoCnd(char32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

namespace {

// The characters of TestoNumeroCenedPiu written into `buf` (64 bytes); their count, 0 for "".
qsizetype CifreNumeroCnd(double valore, int decimali, char* buf) {
    if (!std::isfinite(valore)) return 0;
    // A negative count, or one with the SenzaArrotondamento bit set (0x8003, for instance), leaves
    // the value unrounded.
    const bool arrotonda = decimali >= 0 && (decimali & SenzaArrotondamento) == 0;
    const double r = arrotonda ? ArrotondaPari(valore, decimali) : valore;
    // The value is narrowed after rounding, so a double beyond float range becomes infinite and
    // gives "".
    const float f = static_cast<float>(r);
    if (!std::isfinite(f)) return 0;
    // Both 0 and -0 land here, so a small negative value rounded away (-0.0004 with 3 decimals) is
    // written "0", not "-0".
    if (f == 0.0f) {
        buf[0] = '0';
        return 1;
    }
    // The shortest text that reads back as the same single-precision value, in fixed notation:
    // no exponent, no trailing zeros, no point after a whole number.
    const std::to_chars_result esito = std::to_chars(buf, buf + 64, f, std::chars_format::fixed);
    if (esito.ec != std::errc()) return 0;
    return static_cast<qsizetype>(esito.ptr - buf);
}

// A name as bytes: ASCII names (all of the file's) without allocation, any other as `altro` makes it.
class NomeCnd {
public:
    template <typename Conversione>
    NomeCnd(const QString& nome, Conversione altro) {
        const qsizetype n = nome.size();
        // Only names of up to 96 UTF-16 units are tried inline; the loop stops at the first unit
        // that is not ASCII.
        if (n <= static_cast<qsizetype>(sizeof m_breve)) {
            const QChar* u = nome.constData();
            qsizetype i = 0;
            for (; i < n && u[i].unicode() < 0x80; ++i) m_breve[i] = static_cast<char>(u[i].unicode());
            if (i == n) {
                m_dati = m_breve;
                m_n = n;
                return;
            }
        }
        // A longer or non-ASCII name takes the caller's conversion: UTF-8 for Apri, Latin-1 for
        // leaves.
        m_lungo = altro(nome);
        m_dati = m_lungo.constData();
        m_n = m_lungo.size();
    }
    const char* dati() const { return m_dati; }
    qsizetype size() const { return m_n; }

private:
    char m_breve[96];
    QByteArray m_lungo;
    const char* m_dati = nullptr;
    qsizetype m_n = 0;
};

} // namespace

QString TestoNumeroCenedPiu(double valore, int decimali) {
    char buf[64];
    // A count of 0 (a value that is not finite or cannot be converted) gives an empty string.
    return QString::fromLatin1(buf, CifreNumeroCnd(valore, decimali, buf));
}

QString TestoElementoCenedPiu(const QString& valore) {
    QString r;
    r.reserve(valore.size() + 8);
    const qsizetype n = valore.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = valore.at(i);
        // A valid pair is copied whole. A high surrogate with no low one after it falls through
        // and is dropped by CarattereAmmessoCnd.
        if (c.isHighSurrogate() && i + 1 < n && valore.at(i + 1).isLowSurrogate()) {
            r += c;
            r += valore.at(++i);
            continue;
        }
        const char32_t u = c.unicode();
        if (!CarattereAmmessoCnd(u)) continue;
        switch (u) {
        case U'&': r += QStringLiteral("&amp;"); break;
        case U'<': r += QStringLiteral("&lt;"); break;
        case U'>': r += QStringLiteral("&gt;"); break;
        // Written as a character reference because a parser turns a literal CR into LF; tab and LF
        // pass unchanged.
        case U'\r': r += QStringLiteral("&#13;"); break;
        default: r += c;
        }
    }
    return r;
}

QByteArray RigaCenedPiu(const QString& riga) {
    QByteArray b = riga.toUtf8();
    // The line is not escaped, so it must already be valid markup.
    b.append("\r\n", 2);
    return b;
}


QString TestoFileInUso(int numero) {
    return QStringLiteral("Errore %1 (Il file è in uso). Chiudere l'applicazione che lo stà usando e riprovare").arg(numero);
}

ScrittoreCenedPiu::ScrittoreCenedPiu(const QString& destinazione) : m_destinazione(destinazione) {
    // Each try makes a new temporary file. Retry loops back, Cancel throws EsportazioneAnnullata,
    // and any other error is thrown as ErroreRun.
    for (;;) {
        m_file = std::make_unique<files::FileTemporaneoAccanto>(destinazione);
        const int e = m_file->errore();
        if (e == 0) break;
        m_file.reset();
        if (InUsoCnd(e)) {
            if (ui::Domanda(TestoFileInUso(e), ui::Pulsanti::RiprovaAnnulla, QLatin1Char('x')) == ui::Riprova) continue;
            throw EsportazioneAnnullata();
        }
        throw ErroreRun(e, err::DescrizioneFile(e));
    }
    // fatto flushes as soon as 64 KiB are used, so the extra 4096 bytes take one more entry of
    // that size without a resize.
    m_buffer.resize(DimensioneBufferCnd + 4096);
}

ScrittoreCenedPiu::~ScrittoreCenedPiu() = default;

void ScrittoreCenedPiu::svuota() {
    const int fd = m_file->descrittore();
    // The position before the block is recorded so a failed write can be undone.
    const off_t inizio = ::lseek(fd, 0, SEEK_CUR);
    while (m_usati > 0) {
        if (files::ScriviTutto(fd, m_buffer.constData(), m_usati)) {
            // On failure m_usati is kept, so a retry writes the same bytes again.
            m_usati = 0;
            return;
        }
        const int e = files::NumeroErrore(errno);
        // Part of the block may have reached the file: it is written again from its start.
        if (inizio >= 0) {
            ::lseek(fd, inizio, SEEK_SET);
            [[maybe_unused]] const int t = ::ftruncate(fd, inizio);
        }
        // A retry is offered only when the starting position is known; otherwise the file could
        // not be truncated back to it.
        if (InUsoCnd(e) && inizio >= 0) {
            if (ui::Domanda(TestoFileInUso(e), ui::Pulsanti::RiprovaAnnulla, QLatin1Char('x')) == ui::Riprova) continue;
            throw EsportazioneAnnullata();
        }
        throw ErroreRun(e, err::DescrizioneFile(e));
    }
}

void ScrittoreCenedPiu::controlla() const {
    // Every write and close passes through here, so after Conferma they all throw.
    if (m_confermato) throw ErroreRun(err::ChiamataNonValida, QStringLiteral("Il file CENED+ è già stato completato"));
}

// Room for up to `massimo` more bytes after those made; fatto() then takes them up to `fine`
// and empties a full buffer into the file.
char* ScrittoreCenedPiu::spazio(qsizetype massimo) {
    // Grows to at least twice the size: 68 KiB with 66 KiB used and 5 KiB asked becomes 136 KiB. A
    // pointer from an earlier call may no longer be valid after this.
    if (m_usati + massimo > m_buffer.size()) m_buffer.resize(std::max(2 * m_buffer.size(), m_usati + massimo));
    return m_buffer.data() + m_usati;
}

void ScrittoreCenedPiu::fatto(const char* fine) {
    // The count comes from the end pointer, so the caller must write only inside the room spazio
    // gave.
    m_usati = fine - m_buffer.constData();
    if (m_usati >= DimensioneBufferCnd) svuota();
}

void ScrittoreCenedPiu::scrivi(const QByteArray& dati) {
    controlla();
    char* p = spazio(dati.size());
    std::memcpy(p, dati.constData(), static_cast<size_t>(dati.size()));
    fatto(p + dati.size());
}

void ScrittoreCenedPiu::Riga(const QString& riga) { scrivi(RigaCenedPiu(riga)); }

void ScrittoreCenedPiu::apri(const char* nome, qsizetype n) {
    controlla();
    // Reserves '<' + name + ">\r\n", that is n + 4 bytes.
    char* p = spazio(n + 4);
    *p++ = '<';
    std::memcpy(p, nome, static_cast<size_t>(n));
    p += n;
    std::memcpy(p, ">\r\n", 3);
    // With "dati" then "zona" open, m_nomi is "datizona" and m_inizi is {0, 4}.
    m_inizi.push_back(m_nomi.size());
    m_nomi.append(nome, static_cast<size_t>(n));
    fatto(p + 3);
}

void ScrittoreCenedPiu::Apri(const QString& nome) {
    const NomeCnd n(nome, [](const QString& s) { return s.toUtf8(); });
    apri(n.dati(), n.size());
}

void ScrittoreCenedPiu::Chiudi() {
    // Emptiness is checked before controlla, so closing with nothing open always reports the
    // missing element.
    if (m_inizi.empty())
        throw ErroreRun(err::ChiamataNonValida, QStringLiteral("Chiusura di un elemento del file CENED+ che non è aperto"));
    controlla();
    const size_t inizio = m_inizi.back();
    const qsizetype n = static_cast<qsizetype>(m_nomi.size() - inizio);
    char* p = spazio(n + 5);
    std::memcpy(p, "</", 2);
    std::memcpy(p + 2, m_nomi.data() + inizio, static_cast<size_t>(n));
    std::memcpy(p + 2 + n, ">\r\n", 3);
    // Continuing the example above: "</zona>" is written and m_nomi goes back to "dati".
    m_nomi.resize(inizio);
    m_inizi.pop_back();
    fatto(p + 5 + n);
}

namespace {

char* ApriVoceCnd(char* p, const char* nome, qsizetype n) {
    *p++ = '<';
    std::memcpy(p, nome, static_cast<size_t>(n));
    p += n;
    *p++ = '>';
    return p;
}

char* ChiudiVoceCnd(char* p, const char* nome, qsizetype n) {
    std::memcpy(p, "</", 2);
    std::memcpy(p + 2, nome, static_cast<size_t>(n));
    std::memcpy(p + 2 + n, ">\r\n", 3);
    return p + n + 5;
}

// Writes '<', the name and " />\r\n", n + 6 bytes, inside the room voce reserves.
char* VoceVuotaCnd(char* p, const char* nome, qsizetype n) {
    *p++ = '<';
    std::memcpy(p, nome, static_cast<size_t>(n));
    std::memcpy(p + n, " />\r\n", 5);
    return p + n + 5;
}

// The text of TestoElementoCenedPiu as UTF-8 from `p` (at most 5 bytes a UTF-16 unit); its end.
char* TestoUtf8Cnd(char* p, const QString& valore) {
    const qsizetype k = valore.size();
    const QChar* u = valore.constData();
    for (qsizetype i = 0; i < k; ++i) {
        const char16_t c = u[i].unicode();
        // "&amp;" and "&#13;" are the longest outputs for one unit, which sets the 5-byte bound.
        // U+00E9 gives C3 A9 in the two-byte branch.
        if (c < 0x80) {
            switch (c) {
            case u'&': std::memcpy(p, "&amp;", 5); p += 5; break;
            case u'<': std::memcpy(p, "&lt;", 4); p += 4; break;
            case u'>': std::memcpy(p, "&gt;", 4); p += 4; break;
            case u'\r': std::memcpy(p, "&#13;", 5); p += 5; break;
            default:
                if (CarattereAmmessoCnd(c)) *p++ = static_cast<char>(c);
            }
        } else if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < k && u[i + 1].isLowSurrogate()) {
            const char32_t v = QChar::surrogateToUcs4(c, u[++i].unicode());
            *p++ = static_cast<char>(0xF0 | (v >> 18));
            *p++ = static_cast<char>(0x80 | ((v >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((v >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (v & 0x3F));
        } else if (CarattereAmmessoCnd(c)) {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return p;
}

} // namespace

// "<nome>testo</nome>" or, for an empty text, "<nome />"; the text already as the file's bytes.
void ScrittoreCenedPiu::voce(const char* nome, qsizetype n, const char* testo, qsizetype t) {
    controlla();
    // "<n>" takes n + 2 bytes, the text t, and "</n>\r\n" n + 5, so 2n + t + 7 in all.
    char* p = spazio(2 * n + t + 7);
    if (t == 0) {
        fatto(VoceVuotaCnd(p, nome, n));
        return;
    }
    p = ApriVoceCnd(p, nome, n);
    std::memcpy(p, testo, static_cast<size_t>(t));
    fatto(ChiudiVoceCnd(p + t, nome, n));
}

// A text escaped and made UTF-8 straight into the buffer.
void ScrittoreCenedPiu::voce(const char* nome, qsizetype n, const QString& valore) {
    controlla();
    char* const inizio = spazio(2 * n + 7 + 5 * valore.size());
    char* const testo = ApriVoceCnd(inizio, nome, n);
    char* const fine = TestoUtf8Cnd(testo, valore);
    // If every character was dropped, the open tag already written is overwritten from its start
    // by the empty form.
    fatto(fine == testo ? VoceVuotaCnd(inizio, nome, n) : ChiudiVoceCnd(fine, nome, n));
}

void ScrittoreCenedPiu::Voce(const QString& nome, const QString& valore) {
    const NomeCnd n(nome, [](const QString& s) { return s.toLatin1(); });
    voce(n.dati(), n.size(), valore);
}

void ScrittoreCenedPiu::Voce(QLatin1StringView nome, const QString& valore) { voce(nome.data(), nome.size(), valore); }

void ScrittoreCenedPiu::Numero(const QString& nome, std::optional<double> valore, int decimali) {
    char buf[64];
    // A missing value and a value that is not finite both give an empty leaf.
    const qsizetype k = valore ? CifreNumeroCnd(*valore, decimali, buf) : 0;
    const NomeCnd n(nome, [](const QString& s) { return s.toLatin1(); });
    voce(n.dati(), n.size(), buf, k);
}

void ScrittoreCenedPiu::Intero(const QString& nome, std::optional<long long> valore) {
    char buf[32];
    // A long long takes at most 20 characters, within 32.
    const qsizetype k = valore ? std::to_chars(buf, buf + sizeof buf, *valore).ptr - buf : 0;
    const NomeCnd n(nome, [](const QString& s) { return s.toLatin1(); });
    voce(n.dati(), n.size(), buf, k);
}

// Once the temporary file is gone, this gives back the path the writer was made with.
QString ScrittoreCenedPiu::DestinazioneReale() const { return m_file ? m_file->destinazione() : m_destinazione; }

void ScrittoreCenedPiu::Prepara() {
    if (m_confermato) return;
    if (!m_inizi.empty())
        throw ErroreRun(err::ChiamataNonValida, QStringLiteral("Il file CENED+ non è completo: l'elemento %1 non è chiuso")
                                                    .arg(QString::fromStdString(m_nomi.substr(m_inizi.back()))));
    svuota();
    if (::fsync(m_file->descrittore()) != 0) {
        const int e = files::NumeroErrore(errno);
        throw ErroreRun(e, err::DescrizioneFile(e));
    }
}

void ScrittoreCenedPiu::Conferma() {
    Prepara();
    // m_confermato is set only after the move succeeds, so a failed Conferma can be called again.
    const int e = m_file->conferma();
    if (e != 0) throw ErroreRun(e, err::DescrizioneFile(e));
    m_confermato = true;
}

} // namespace bv::esporta
