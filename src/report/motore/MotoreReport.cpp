#include "report/motore/MotoreReport.h"

#include "platform/db/Db.h"
#include "platform/ui/Ui.h"
#include "platform/zip/Deflate.h"
#include "report/rtf/Cp1252.h"
#include "report/rtf/FormatoClassico.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace bv {

namespace {

QString Chiave(const QString& nome) { return nome.trimmed().toLower(); }

bool Numerico(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
    }
}

// The text of a value with an optional number pattern.
QString Testo(const QVariant& v, const QString& formato) {
    if (v.isNull() || !v.isValid()) return {};
    if (Numerico(v) && !formato.isEmpty()) return rtf::FormatoClassico(v, formato);
    return rtf::ValoreComeTesto(v);
}

QByteArray Num(long long n) { return QByteArray::number(n); }

QByteArray Allineamento(const QString& a) {
    if (a.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0) return "\\qc";
    if (a.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0) return "\\qr";
    if (a.compare(QLatin1String("J"), Qt::CaseInsensitive) == 0) return "\\qj";
    return "\\ql";
}

bool Ha(const QString& stile, char c) { return stile.contains(QLatin1Char(c), Qt::CaseInsensitive); }

QByteArray Carattere(const QString& stile) {
    QByteArray s = "\\f0";
    s += Ha(stile, 'T') ? "\\fs26" : Ha(stile, 'S') ? "\\fs14" : "\\fs18";
    if (Ha(stile, 'B')) s += "\\b";
    if (Ha(stile, 'I')) s += "\\i";
    return s;
}

// The borders of a boxed cell. A cell boxed after a boxed one leaves out its left border: the
// one before draws that line with its right border (a table's cells share their edges), and a
// grid row of many cells is a third shorter.
QByteArray Bordi(bool sinistro) {
    return sinistro ? "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"
                    : "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
}

// The start of a cell's paragraph with its alignment and character format. A cell formatted
// as the one before it in the same row starts with nothing: paragraph and character formats
// go on from one cell to the next until changed (as word processors write tables).
QByteArray InizioCella(const QByteArray& formato, QByteArray& precedente) {
    if (formato == precedente) return {};
    precedente = formato;
    return formato + ' ';
}

} // namespace

// ---- Data row -------------------------------------------------------------------------------

namespace {

// The index of a list of names. The rows of a query share one list of names: its index is made
// once and kept for the last lists seen (each held, so that its data stays the same list).
std::shared_ptr<const QHash<QString, int>> IndiceNomi(const QStringList& nomi) {
    struct Voce {
        QStringList nomi;
        std::shared_ptr<const QHash<QString, int>> indice;
    };
    thread_local std::vector<Voce> ultimi;
    for (const Voce& v : ultimi)
        if (v.nomi.constData() == nomi.constData() && v.nomi.size() == nomi.size()) return v.indice;
    auto indice = std::make_shared<QHash<QString, int>>();
    indice->reserve(nomi.size());
    for (int i = static_cast<int>(nomi.size()) - 1; i >= 0; --i) (*indice)[nomi.at(i).toCaseFolded()] = i;
    // Each name as written too, at its case-folded name's place: a look-up by the name as the
    // query wrote it folds nothing.
    for (const QString& n : nomi) indice->insert(n, indice->value(n.toCaseFolded()));
    if (ultimi.size() >= 16) ultimi.erase(ultimi.begin());
    ultimi.push_back({nomi, indice});
    return indice;
}

} // namespace

int RecordDati::indice(const QString& nome) const {
    if (m_nomi.isEmpty()) return -1;
    if (!m_indice) m_indice = IndiceNomi(m_nomi);
    const int i = m_indice->value(nome, -1);
    return i >= 0 ? i : m_indice->value(nome.toCaseFolded(), -1);
}

// ---- Default events --------------------------------------------------------------------------

void EventiReport::OnText(const CampoLayout&, const RecordDati&, QVariant&) {}
void EventiReport::OnColumn(const QString&, const QString&, const RecordDati&, QVariant&) {}
void EventiReport::OnPicBox(MotoreReport&, const CampoLayout&, const RecordDati&) {}
void EventiReport::Error(const QString&, long, int& rintResult) { rintResult = ui::Ignora; }

// ---- Escaping --------------------------------------------------------------------------------

QByteArray RtfTesto(const QString& testo) {
    QByteArray out;
    out.reserve(testo.size() + 8);
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u < 0x20 || u == 0x7F) {
            // other control characters (CR of a CR LF among them) are dropped
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            const int codice = c.isSurrogate() ? -1 : rtf::CodiceCp1252(u);
            if (codice >= 0x80) {
                out += "\\'";
                out += QByteArray::number(codice, 16).rightJustified(2, '0');
            } else {
                out += rtf::EscapeUnicode(u);
            }
        }
    }
    return out;
}

namespace {

// The picture as opaque 32-bit pixels: one with transparency is laid on white, since readers
// differ in how they show an alpha channel, and some store it as a second picture.
QImage Opaca(const QImage& immagine) {
    if (!immagine.hasAlphaChannel()) return immagine;
    QImage opaca(immagine.size(), QImage::Format_RGB32);
    opaca.fill(Qt::white);
    QPainter p(&opaca);
    p.drawImage(0, 0, immagine);
    return opaca;
}

// The RTF picture group of a PNG file: its pixels and its size in twips, the data in
// hexadecimal lines of 128 digits.
QByteArray GruppoPict(const QByteArray& png, int larghezza, int altezza, int larghezzaTwips, int altezzaTwips) {
    QByteArray out;
    out.reserve(png.size() * 2 + png.size() / 32 + 128);
    out += "{\\pict\\pngblip\\picw" + Num(larghezza) + "\\pich" + Num(altezza) + "\\picwgoal" + Num(larghezzaTwips) +
           "\\pichgoal" + Num(altezzaTwips) + "\r\n";
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        out.append(hex.constData() + i, std::min<qsizetype>(128, hex.size() - i));
        out += "\r\n";
    }
    out += '}';
    return out;
}

// Deflate level of the palette pictures (zip::DeflateZlib, libdeflate): on a report's drawings
// its data are an eighth smaller than zlib's default level, in about twice that time (zlib's
// level 9 gives data a sixth smaller but takes seven times as long, more than drawing them).
constexpr int LivelloTavolozza = 9;
// The palette of a drawing: at most 16 colours (4 bits a pixel); two colours nearer than this
// (RGB distance) are one colour of the drawing and its blend.
constexpr qsizetype ColoriTavolozza = 16;
constexpr int DistanzaTavolozza = 64;

// CRC-32 of the PNG chunks (ISO 3309, as zlib's).
quint32 Crc32(const char* dati, qsizetype n, quint32 crc = 0) {
    static const auto tabella = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (qsizetype i = 0; i < n; ++i) crc = tabella[(crc ^ static_cast<unsigned char>(dati[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Intero32(QByteArray& out, quint32 v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

void Blocco(QByteArray& png, const char* tipo, const QByteArray& dati) {
    Intero32(png, static_cast<quint32>(dati.size()));
    const qsizetype inizio = png.size();
    png.append(tipo, 4);
    png += dati;
    Intero32(png, Crc32(png.constData() + inizio, png.size() - inizio));
}

} // namespace

QByteArray RtfImmagine(const QImage& immagine, int larghezzaTwips, int altezzaTwips) {
    if (immagine.isNull()) return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!Opaca(immagine).save(&buffer, "PNG")) return {};
    return GruppoPict(png, immagine.width(), immagine.height(), larghezzaTwips, altezzaTwips);
}

QImage ImmagineTavolozza(const QImage& immagine) {
    if (immagine.isNull()) return {};
    const QImage rgb = Opaca(immagine).convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    // The colours in order of first appearance with their pixel counts; a run of one colour
    // along a line is counted at once (a drawing is mostly runs of white).
    QHash<QRgb, int> indice;
    std::vector<QRgb> colori;
    std::vector<qint64> conteggi;
    for (int y = 0; y < h; ++y) {
        const QRgb* riga = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w;) {
            const QRgb c = riga[x];
            int fine = x + 1;
            while (fine < w && riga[fine] == c) ++fine;
            auto it = indice.constFind(c);
            if (it == indice.cend()) {
                it = indice.insert(c, static_cast<int>(colori.size()));
                colori.push_back(c);
                conteggi.push_back(0);
            }
            conteggi[static_cast<std::size_t>(*it)] += fine - x;
            x = fine;
        }
    }
    // The palette: every colour of a picture of at most 16; otherwise the colours that stand
    // apart (the background, the lines, the text, the fills): from the most frequent, one by
    // one the colour that weighs most among those of some extent that are far from every
    // colour taken, until 16 or until none is left. Every other colour (the blends that
    // antialiasing puts along edges) takes the nearest of them.
    std::vector<int> mappa(colori.size());
    QList<QRgb> tavolozza;
    const auto distanza = [](QRgb a, QRgb b) {
        const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
        return dr * dr + dg * dg + db * db;
    };
    if (colori.size() <= static_cast<std::size_t>(ColoriTavolozza)) {
        for (std::size_t i = 0; i < colori.size(); ++i) mappa[i] = static_cast<int>(i);
        tavolozza = QList<QRgb>(colori.begin(), colori.end());
    } else {
        const qint64 estesa = std::max<qint64>(1, static_cast<qint64>(w) * h / 5000);
        std::vector<std::size_t> candidati;
        std::size_t primo = 0;
        for (std::size_t i = 0; i < colori.size(); ++i) {
            if (conteggi[i] > conteggi[primo]) primo = i;
            if (conteggi[i] >= estesa) candidati.push_back(i);
        }
        std::vector<int> vicino(colori.size());
        for (std::size_t i = 0; i < colori.size(); ++i) vicino[i] = distanza(colori[i], colori[primo]);
        tavolozza.append(colori[primo]);
        while (tavolozza.size() < ColoriTavolozza) {
            // Among the colours far enough from those taken, the one that weighs most: its
            // distance squared times its extent (a flat colour before the blends around it).
            std::size_t scelto = colori.size();
            qint64 peso = -1;
            for (std::size_t i : candidati) {
                if (vicino[i] < DistanzaTavolozza * DistanzaTavolozza) continue;
                const qint64 p = static_cast<qint64>(vicino[i]) * conteggi[i];
                if (p > peso) {
                    peso = p;
                    scelto = i;
                }
            }
            if (scelto == colori.size()) break;
            tavolozza.append(colori[scelto]);
            for (std::size_t i = 0; i < colori.size(); ++i) vicino[i] = std::min(vicino[i], distanza(colori[i], colori[scelto]));
        }
        for (std::size_t i = 0; i < colori.size(); ++i) {
            int migliore = -1;
            for (int k = 0; k < tavolozza.size(); ++k) {
                const int d = distanza(colori[i], tavolozza[k]);
                if (migliore < 0 || d < migliore) {
                    migliore = d;
                    mappa[i] = k;
                }
            }
        }
    }
    QImage out(w, h, QImage::Format_Indexed8);
    out.setColorTable(tavolozza);
    for (int y = 0; y < h; ++y) {
        const QRgb* riga = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* dest = out.scanLine(y);
        for (int x = 0; x < w;) {
            const QRgb c = riga[x];
            int fine = x + 1;
            while (fine < w && riga[fine] == c) ++fine;
            std::memset(dest + x, mappa[static_cast<std::size_t>(indice.value(c))], static_cast<std::size_t>(fine - x));
            x = fine;
        }
    }
    return out;
}

QByteArray PngTavolozza(const QImage& indicizzata, int livello) {
    if (indicizzata.isNull() || indicizzata.format() != QImage::Format_Indexed8) return {};
    const int w = indicizzata.width(), h = indicizzata.height();
    const qsizetype colori = indicizzata.colorCount();
    const int bit = colori <= 2 ? 1 : colori <= 4 ? 2 : colori <= 16 ? 4 : 8;
    const qsizetype perRiga = (static_cast<qsizetype>(w) * bit + 7) / 8;
    // Each line: filter type 0 (none), then the indices packed from the highest bit.
    QByteArray grezzi(static_cast<qsizetype>(h) * (perRiga + 1), '\0');
    for (int y = 0; y < h; ++y) {
        uchar* d = reinterpret_cast<uchar*>(grezzi.data()) + static_cast<qsizetype>(y) * (perRiga + 1) + 1;
        const uchar* s = indicizzata.constScanLine(y);
        if (bit == 8) {
            std::memcpy(d, s, static_cast<std::size_t>(w));
        } else {
            // A byte at a time: its pixels shifted in from the left, the last byte padded with 0.
            const int perByte = 8 / bit;
            for (int x = 0; x < w; ++d) {
                unsigned v = 0;
                for (int k = 0; k < perByte; ++k, ++x) v = (v << bit) | (x < w ? s[x] : 0u);
                *d = static_cast<uchar>(v);
            }
        }
    }
    const QByteArray zlib = zip::DeflateZlib(grezzi, livello);
    if (zlib.isEmpty()) return {};

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    Intero32(ihdr, static_cast<quint32>(w));
    Intero32(ihdr, static_cast<quint32>(h));
    ihdr += static_cast<char>(bit);
    ihdr += static_cast<char>(3);  // colour type: palette
    ihdr += QByteArray(3, '\0');  // deflate, adaptive filtering, no interlace
    Blocco(png, "IHDR", ihdr);
    QByteArray plte;
    for (qsizetype i = 0; i < colori; ++i) {
        const QRgb c = indicizzata.color(static_cast<int>(i));
        plte += static_cast<char>(qRed(c));
        plte += static_cast<char>(qGreen(c));
        plte += static_cast<char>(qBlue(c));
    }
    Blocco(png, "PLTE", plte);
    Blocco(png, "IDAT", zlib);
    Blocco(png, "IEND", QByteArray());
    return png;
}

QByteArray RtfImmagineTavolozza(const QImage& immagine, int larghezzaTwips, int altezzaTwips) {
    if (immagine.isNull()) return {};
    const QByteArray png = PngTavolozza(ImmagineTavolozza(immagine), LivelloTavolozza);
    if (png.isEmpty()) return {};
    return GruppoPict(png, immagine.width(), immagine.height(), larghezzaTwips, altezzaTwips);
}

// ---- Document --------------------------------------------------------------------------------

QByteArray MotoreReport::IniziaDocumento(db::Database& layout, const QString& titolo, bool, int larghezza, int altezza,
                                         int sinistro, int destro, int alto, int basso, int) {
    m_campi.clear();
    m_colonne.clear();
    m_larghezzaUtile = std::max(1000, larghezza - sinistro - destro);
    m_corpo = false;
    m_codificati.clear();
    m_codificate = 0;
    m_riusate = 0;
    for (;;) {
        db::EsitoLettura esito;
        const QList<QVariantList> c = db::LeggiRighe(
            QStringLiteral("SELECT Report, Ordine, Riga, Link, Tipo, Testo, Campo, Formato, Width, Height, Allinea, "
                           "Stile, Bordo, Zona FROM RptCampi ORDER BY Report, Ordine"),
            layout, 0, &esito);
        db::EsitoLettura esitoColonne;
        const QList<QVariantList> k = db::LeggiRighe(
            QStringLiteral("SELECT Report, Ordine, Colonna, Titolo, Campo, Formato, Width, Allinea FROM RptColonne "
                           "ORDER BY Report, Ordine"),
            layout, 0, &esitoColonne);
        if (esito.stato == db::LetturaFallita || esitoColonne.stato == db::LetturaFallita) {
            if (errore(QStringLiteral("IniziaDocumento: ") + esito.errore + esitoColonne.errore, ErroreLayout)) continue;
            break;
        }
        const int nc = c.isEmpty() ? 0 : static_cast<int>(c[0].size());
        for (int r = 0; r < nc; ++r) {
            CampoLayout f;
            f.Report = c[0][r].toString();
            f.Ordine = c[1][r].toInt();
            f.Riga = c[2][r].toInt();
            f.Link = c[3][r].toString();
            f.Tipo = c[4][r].toString();
            f.Testo = c[5][r].toString();
            f.Campo = c[6][r].toString();
            f.Formato = c[7][r].toString();
            f.Width = c[8][r].toInt();
            f.Height = c[9][r].toInt();
            f.Allinea = c[10][r].toString();
            f.Stile = c[11][r].toString();
            f.Bordo = c[12][r].toInt();
            f.Zona = c[13][r].toString();
            m_campi[Chiave(f.Report)].push_back(f);
        }
        const int nk = k.isEmpty() ? 0 : static_cast<int>(k[0].size());
        for (int r = 0; r < nk; ++r) {
            ColonnaLayout col;
            col.Report = k[0][r].toString();
            col.Ordine = k[1][r].toInt();
            col.Colonna = k[2][r].toString();
            col.Titolo = k[3][r].toString();
            col.Campo = k[4][r].toString();
            col.Formato = k[5][r].toString();
            col.Width = k[6][r].toInt();
            col.Allinea = k[7][r].toString();
            m_colonne[Chiave(col.Report)].push_back(col);
        }
        break;
    }
    QByteArray t = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040\r\n"
                   "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern\\fcharset0 Courier New;}}\r\n"
                   "{\\colortbl;\\red0\\green0\\blue0;\\red230\\green230\\blue230;\\red255\\green0\\blue0;"
                   "\\red0\\green128\\blue0;}\r\n";
    t += "{\\info{\\title " + RtfTesto(titolo) + "}}\r\n";
    t += "\\paperw" + Num(larghezza) + "\\paperh" + Num(altezza) + "\\margl" + Num(sinistro) + "\\margr" +
         Num(destro) + "\\margt" + Num(alto) + "\\margb" + Num(basso) + "\\headery360\\footery360\r\n";
    t += "\\sectd\\pard\\plain\\f0\\fs18\r\n";
    return t;
}

QByteArray MotoreReport::ChiudiDocumento(int) { return "\\pard\\plain\\par\r\n}"; }

bool MotoreReport::EsisteLayout(const QString& nome) const {
    const QString k = Chiave(nome);
    return m_campi.contains(k) || m_colonne.contains(k);
}

const std::vector<CampoLayout>& MotoreReport::Campi(const QString& nome) const {
    static const std::vector<CampoLayout> vuoto;
    const auto it = m_campi.constFind(Chiave(nome));
    return it == m_campi.cend() ? vuoto : it.value();
}

const std::vector<ColonnaLayout>& MotoreReport::Colonne(const QString& nome) const {
    static const std::vector<ColonnaLayout> vuoto;
    const auto it = m_colonne.constFind(Chiave(nome));
    return it == m_colonne.cend() ? vuoto : it.value();
}

bool MotoreReport::errore(const QString& routine, long numero) {
    int risposta = ui::Ignora;
    if (m_eventi) m_eventi->Error(routine, numero, risposta);
    return risposta == ui::Riprova;
}

void MotoreReport::ImpostaImmagine(const QImage& immagine) {
    if (!m_inImmagine) return;
    m_immagine = immagine;
    m_haImmagine = !immagine.isNull();
    m_chiaveImmagine.clear();
    m_pictPronto.clear();
}

namespace {
// The part of a picture's key that is the size of its field.
QByteArray Misure(const CampoLayout& campo) { return Num(campo.Width) + 'x' + Num(campo.Height) + '|'; }
} // namespace

void MotoreReport::ImpostaImmagine(const QByteArray& chiave, const std::function<QImage()>& disegna) {
    if (!m_inImmagine) return;
    if (m_codifica.Riuso && m_campoImmagine) {
        QByteArray k = 'K' + Misure(*m_campoImmagine) + chiave;
        const auto it = m_codificati.constFind(k);
        if (it != m_codificati.cend()) {
            m_immagine = QImage();
            m_haImmagine = true;
            m_chiaveImmagine.clear();
            m_pictPronto = it.value();
            return;
        }
        ImpostaImmagine(disegna ? disegna() : QImage());
        m_chiaveImmagine = std::move(k);
        return;
    }
    ImpostaImmagine(disegna ? disegna() : QImage());
}

// ---- Fields ------------------------------------------------------------------------------------

QByteArray MotoreReport::testoCampo(const CampoLayout& campo, const RecordDati& riga) {
    QVariant testo = campo.Testo;
    if (!campo.Campo.isEmpty()) testo = riga.Valore(campo.Campo);
    if (m_eventi) m_eventi->OnText(campo, riga, testo);
    QByteArray t = RtfTesto(Testo(testo, campo.Formato));
    // A page-number field: its text, then the number of the page it is printed on.
    if (campo.NumeroPagina()) t += (t.isEmpty() ? "" : " ") + QByteArray("{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}");
    return t;
}

QByteArray MotoreReport::immagineCampo(const CampoLayout& campo, const RecordDati& riga) {
    m_inImmagine = true;
    m_campoImmagine = &campo;
    m_haImmagine = false;
    m_immagine = QImage();
    m_chiaveImmagine.clear();
    m_pictPronto.clear();
    if (m_eventi) m_eventi->OnPicBox(*this, campo, riga);
    m_inImmagine = false;
    m_campoImmagine = nullptr;
    if (!m_haImmagine) return {};
    if (!m_pictPronto.isEmpty()) {
        ++m_riusate;
        return std::exchange(m_pictPronto, QByteArray());
    }
    // A picture without the owner's key is known again by its pixels.
    QByteArray chiave;
    if (m_codifica.Riuso) {
        chiave = std::exchange(m_chiaveImmagine, QByteArray());
        if (chiave.isEmpty()) {
            const uchar* bit = m_immagine.constBits();
            const auto n = static_cast<std::size_t>(m_immagine.sizeInBytes());
            chiave = 'P' + Misure(campo) + Num(m_immagine.width()) + 'x' + Num(m_immagine.height()) + 'f' +
                     Num(static_cast<int>(m_immagine.format())) + '|' + Num(static_cast<long long>(qHashBits(bit, n, 0x9e3779b9u))) +
                     '|' + Num(static_cast<long long>(qHashBits(bit, n, 0x85ebca6bu)));
            const auto it = m_codificati.constFind(chiave);
            if (it != m_codificati.cend()) {
                m_immagine = QImage();
                ++m_riusate;
                return it.value();
            }
        }
    }
    const QByteArray pict = (m_codifica.Codifica ? m_codifica.Codifica : RtfImmagineTavolozza)(m_immagine, campo.Width, campo.Height);
    m_immagine = QImage();
    if (pict.isEmpty()) {
        errore(QStringLiteral("ImpostaImmagine: ") + campo.Report + QStringLiteral(" - ") + campo.Link, ErroreImmagine);
        return pict;
    }
    ++m_codificate;
    if (!chiave.isEmpty()) m_codificati.insert(chiave, pict);
    return pict;
}

QByteArray MotoreReport::cella(const CampoLayout& campo, const RecordDati& riga, QByteArray& formato) {
    QByteArray contenuto = campo.Immagine() ? immagineCampo(campo, riga) : testoCampo(campo, riga);
    return InizioCella("\\pard\\plain\\intbl" + Allineamento(campo.Allinea) + Carattere(campo.Stile), formato) + contenuto +
           "\\cell\r\n";
}

QByteArray MotoreReport::righeCampi(const std::vector<CampoLayout>& campi, const RecordDati& riga,
                                    QByteArray* intestazione, QByteArray* piede) {
    QByteArray corpo;
    std::size_t i = 0;
    while (i < campi.size()) {
        std::size_t j = i;
        while (j < campi.size() && campi[j].Riga == campi[i].Riga && campi[j].Zona == campi[i].Zona) ++j;
        QByteArray* dest = &corpo;
        const QString zona = campi[i].Zona.toUpper();
        if (zona == QLatin1String("H")) dest = intestazione;
        else if (zona == QLatin1String("F")) dest = piede;
        if (!dest) {
            i = j;
            continue;
        }
        const bool semplice = j - i == 1 && campi[i].Width == 0 && campi[i].Bordo == 0 && !campi[i].Immagine() &&
                              !Ha(campi[i].Stile, 'G');
        // A new page before the line, once the document has a body: the paragraph's own
        // "page break before" (readers keep it after a table, where a bare \page may be lost).
        QByteArray nuovaPagina;
        if (dest == &corpo) {
            if (Ha(campi[i].Stile, 'N') && m_corpo) nuovaPagina = "\\pagebb";
            m_corpo = true;
        }
        if (!semplice && !nuovaPagina.isEmpty()) *dest += "\\pard\\plain\\pagebb\\fs4\\par\r\n";
        if (semplice) {
            const CampoLayout& f = campi[i];
            *dest += "\\pard\\plain" + nuovaPagina + Allineamento(f.Allinea) + "\\sb40\\sa40" + Carattere(f.Stile) + ' ' +
                     testoCampo(f, riga) + "\\par\r\n";
        } else {
            // One table row; cells of width 0 share what the others leave of the line.
            int fisse = 0, libere = 0;
            for (std::size_t k = i; k < j; ++k) {
                if (campi[k].Width > 0) fisse += campi[k].Width;
                else ++libere;
            }
            const int resto = libere > 0 ? std::max(300, (m_larghezzaUtile - fisse) / libere) : 0;
            QByteArray riga0 = "\\trowd\\trgaph60\\trkeep";
            int destra = 0;
            for (std::size_t k = i; k < j; ++k) {
                destra += campi[k].Width > 0 ? campi[k].Width : resto;
                if (campi[k].Bordo) riga0 += Bordi(k == i || !campi[k - 1].Bordo);
                if (Ha(campi[k].Stile, 'G')) riga0 += "\\clcbpat2";
                riga0 += "\\cellx" + Num(destra);
            }
            *dest += riga0 + "\r\n";
            QByteArray formato;
            for (std::size_t k = i; k < j; ++k) *dest += cella(campi[k], riga, formato);
            *dest += "\\row\r\n";
        }
        i = j;
    }
    return corpo;
}

// ---- Sections and grids -------------------------------------------------------------------------

namespace {

// Every row of the query (one empty row for an empty query); false when it failed.
bool Righe(db::Database& dati, const db::Istruzione& query, std::vector<RecordDati>& righe, QString& errore) {
    righe.clear();
    if (query.Sql().trimmed().isEmpty()) {
        righe.emplace_back();
        return true;
    }
    db::Recordset rs;
    if (db::ApriRecordset(rs, query, dati) != db::RecordsetConRiga) {
        errore = rs.Errore();
        return rs.Stato() != 2;
    }
    QStringList nomi;
    for (const db::CampoInfo& c : rs.Campi()) nomi << c.nome;
    while (!rs.Eof()) {
        QVariantList valori;
        valori.reserve(nomi.size());
        for (int k = 0; k < nomi.size(); ++k) valori << rs.Valore(k);
        righe.emplace_back(nomi, valori);
        rs.MoveNext();
    }
    return true;
}

} // namespace

QByteArray MotoreReport::SezioneReport(const QString& nome, db::Database& dati, const db::Istruzione& query, int) {
    const auto it = m_campi.constFind(Chiave(nome));
    if (it == m_campi.cend()) {
        errore(QStringLiteral("SezioneReport: ") + nome, ErroreLayout);
        return {};
    }
    std::vector<RecordDati> righe;
    QString motivo;
    while (!Righe(dati, query, righe, motivo)) {
        if (!errore(QStringLiteral("SezioneReport: ") + nome + QStringLiteral(" - ") + motivo, ErroreQuery)) return {};
    }
    QByteArray out, intestazione, piede;
    for (const RecordDati& r : righe) out += righeCampi(it.value(), r, &intestazione, &piede);
    QByteArray pagina;
    if (!intestazione.isEmpty()) pagina += "{\\header " + intestazione + "}\r\n";
    if (!piede.isEmpty()) pagina += "{\\footer " + piede + "}\r\n";
    return pagina + out;
}

QByteArray MotoreReport::GrigliaReport(const QString& nome, db::Database& dati, const db::Istruzione& query,
                                       int opzione, int) {
    const auto it = m_colonne.constFind(Chiave(nome));
    if (it == m_colonne.cend()) {
        errore(QStringLiteral("GrigliaReport: ") + nome, ErroreLayout);
        return {};
    }
    std::vector<RecordDati> righe;
    QString motivo;
    while (!Righe(dati, query, righe, motivo)) {
        if (!errore(QStringLiteral("GrigliaReport: ") + nome + QStringLiteral(" - ") + motivo, ErroreQuery)) return {};
    }
    const std::vector<ColonnaLayout>& colonne = it.value();
    QByteArray out;
    // The grid's text fields, with its first data row.
    const auto campi = m_campi.constFind(Chiave(nome));
    if (campi != m_campi.cend()) out += righeCampi(campi.value(), righe.empty() ? RecordDati() : righe.front(), nullptr, nullptr);

    int fisse = 0, libere = 0;
    for (const ColonnaLayout& c : colonne) {
        if (c.Width > 0) fisse += c.Width;
        else ++libere;
    }
    const int resto = libere > 0 ? std::max(300, (m_larghezzaUtile - fisse) / libere) : 0;
    auto definizione = [&](bool titoli) {
        QByteArray d = "\\trowd\\trgaph40";
        if (titoli) d += "\\trhdr";
        if (opzione == -10) d += "\\trkeep";
        int destra = 0;
        bool primo = true;
        for (const ColonnaLayout& c : colonne) {
            d += Bordi(std::exchange(primo, false));
            destra += c.Width > 0 ? c.Width : resto;
            if (titoli) d += "\\clcbpat2";
            d += "\\cellx" + Num(destra);
        }
        return d + "\r\n";
    };
    out += definizione(true);
    QByteArray formato;
    for (const ColonnaLayout& c : colonne)
        out += InizioCella("\\pard\\plain\\intbl\\qc\\f0\\fs16\\b", formato) + RtfTesto(c.Titolo) + "\\cell\r\n";
    out += "\\row\r\n";
    // The data rows share one definition and their columns' formats.
    const QByteArray definizioneDati = definizione(false);
    std::vector<QByteArray> formati;
    formati.reserve(colonne.size());
    for (const ColonnaLayout& c : colonne)
        formati.push_back("\\pard\\plain\\intbl" + Allineamento(c.Allinea.isEmpty() ? QStringLiteral("C") : c.Allinea) +
                          "\\f0\\fs16");
    for (const RecordDati& r : righe) {
        if (r.Vuoto()) continue;
        out += definizioneDati;
        formato.clear();
        for (std::size_t k = 0; k < colonne.size(); ++k) {
            const ColonnaLayout& c = colonne[k];
            QVariant testo = r.Valore(c.Campo.isEmpty() ? c.Colonna : c.Campo);
            if (m_eventi) m_eventi->OnColumn(nome, c.Colonna, r, testo);
            out += InizioCella(formati[k], formato) + RtfTesto(Testo(testo, c.Formato)) + "\\cell\r\n";
        }
        out += "\\row\r\n";
    }
    out += "\\pard\\plain\\f0\\fs18\\par\r\n";
    return out;
}

} // namespace bv
