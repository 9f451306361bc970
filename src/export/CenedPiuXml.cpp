#include "export/CenedPiuXml.h"

#include "platform/files/ScritturaSicura.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Ui.h"

#include <cerrno>
#include <charconv>
#include <cmath>

#include <unistd.h>

namespace bv::esporta {

namespace {

// Lines are gathered up to this size before they reach the file.
constexpr qsizetype DimensioneBufferCnd = 64 * 1024;

bool InUsoCnd(int numero) { return numero == err::PermessoNegato || numero == err::ErroreAccessoPercorso; }

bool CarattereAmmessoCnd(char32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

QString TestoNumeroCenedPiu(double valore, int decimali) {
    if (!std::isfinite(valore)) return {};
    const bool arrotonda = decimali >= 0 && (decimali & SenzaArrotondamento) == 0;
    const double r = arrotonda ? ArrotondaPari(valore, decimali) : valore;
    const float f = static_cast<float>(r);
    if (!std::isfinite(f)) return {};
    if (f == 0.0f) return QStringLiteral("0");
    // The shortest text that reads back as the same single-precision value, in fixed notation:
    // no exponent, no trailing zeros, no point after a whole number.
    char buf[64];
    const std::to_chars_result esito = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
    if (esito.ec != std::errc()) return {};
    return QString::fromLatin1(buf, static_cast<qsizetype>(esito.ptr - buf));
}

QString TestoElementoCenedPiu(const QString& valore) {
    QString r;
    r.reserve(valore.size() + 8);
    const qsizetype n = valore.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = valore.at(i);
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
        case U'\r': r += QStringLiteral("&#13;"); break;
        default: r += c;
        }
    }
    return r;
}

QByteArray RigaCenedPiu(const QString& riga) {
    QByteArray b = riga.toUtf8();
    b.append("\r\n", 2);
    return b;
}


QString TestoFileInUso(int numero) {
    return QStringLiteral("Errore %1 (Il file è in uso). Chiudere l'applicazione che lo stà usando e riprovare").arg(numero);
}

ScrittoreCenedPiu::ScrittoreCenedPiu(const QString& destinazione) : m_destinazione(destinazione) {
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
    m_buffer.reserve(DimensioneBufferCnd + 4096);
}

ScrittoreCenedPiu::~ScrittoreCenedPiu() = default;

void ScrittoreCenedPiu::svuota() {
    const int fd = m_file->descrittore();
    const off_t inizio = ::lseek(fd, 0, SEEK_CUR);
    while (!m_buffer.isEmpty()) {
        if (files::ScriviTutto(fd, m_buffer.constData(), m_buffer.size())) {
            m_buffer.clear();
            return;
        }
        const int e = files::NumeroErrore(errno);
        // Part of the block may have reached the file: it is written again from its start.
        if (inizio >= 0) {
            ::lseek(fd, inizio, SEEK_SET);
            [[maybe_unused]] const int t = ::ftruncate(fd, inizio);
        }
        if (InUsoCnd(e) && inizio >= 0) {
            if (ui::Domanda(TestoFileInUso(e), ui::Pulsanti::RiprovaAnnulla, QLatin1Char('x')) == ui::Riprova) continue;
            throw EsportazioneAnnullata();
        }
        throw ErroreRun(e, err::DescrizioneFile(e));
    }
}

void ScrittoreCenedPiu::scrivi(const QByteArray& dati) {
    if (m_confermato) throw ErroreRun(err::ChiamataNonValida, QStringLiteral("Il file CENED+ è già stato completato"));
    m_buffer += dati;
    if (m_buffer.size() >= DimensioneBufferCnd) svuota();
}

void ScrittoreCenedPiu::Riga(const QString& riga) { scrivi(RigaCenedPiu(riga)); }

void ScrittoreCenedPiu::Apri(const QString& nome) {
    Riga(QLatin1Char('<') + nome + QLatin1Char('>'));
    m_pila.append(nome);
}

void ScrittoreCenedPiu::Chiudi() {
    if (m_pila.isEmpty())
        throw ErroreRun(err::ChiamataNonValida, QStringLiteral("Chiusura di un elemento del file CENED+ che non è aperto"));
    Riga(QStringLiteral("</") + m_pila.takeLast() + QLatin1Char('>'));
}

void ScrittoreCenedPiu::Voce(const QString& nome, const QString& valore) {
    // A text of plain ASCII with nothing to escape (names, codes, numbers: nearly every leaf)
    // goes straight into the buffer; any other through the escaping.
    bool semplice = true;
    for (const QChar c : valore) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7F || u == u'&' || u == u'<' || u == u'>') {
            semplice = false;
            break;
        }
    }
    const QString testo = semplice ? QString() : TestoElementoCenedPiu(valore);
    if (m_confermato) throw ErroreRun(err::ChiamataNonValida, QStringLiteral("Il file CENED+ è già stato completato"));
    const QByteArray n = nome.toLatin1();
    QByteArray& b = m_buffer;
    if (semplice ? valore.isEmpty() : testo.isEmpty()) {
        b.append('<').append(n).append(" />\r\n");
    } else {
        b.append('<').append(n).append('>');
        if (semplice) b.append(valore.toLatin1());
        else b.append(testo.toUtf8());
        b.append("</").append(n).append(">\r\n");
    }
    if (b.size() >= DimensioneBufferCnd) svuota();
}

void ScrittoreCenedPiu::Numero(const QString& nome, std::optional<double> valore, int decimali) {
    Voce(nome, valore ? TestoNumeroCenedPiu(*valore, decimali) : QString());
}

void ScrittoreCenedPiu::Intero(const QString& nome, std::optional<long long> valore) {
    Voce(nome, valore ? QString::number(*valore) : QString());
}

QString ScrittoreCenedPiu::DestinazioneReale() const { return m_file ? m_file->destinazione() : m_destinazione; }

void ScrittoreCenedPiu::Prepara() {
    if (m_confermato) return;
    if (!m_pila.isEmpty())
        throw ErroreRun(err::ChiamataNonValida,
                        QStringLiteral("Il file CENED+ non è completo: l'elemento %1 non è chiuso").arg(m_pila.last()));
    svuota();
    if (::fsync(m_file->descrittore()) != 0) {
        const int e = files::NumeroErrore(errno);
        throw ErroreRun(e, err::DescrizioneFile(e));
    }
}

void ScrittoreCenedPiu::Conferma() {
    Prepara();
    const int e = m_file->conferma();
    if (e != 0) throw ErroreRun(e, err::DescrizioneFile(e));
    m_confermato = true;
}

} // namespace bv::esporta
