#pragma once
// Job files no program of this system writes, made byte by byte: the archive formats' records
// (local header, central directory, end record) written as the ZIP format describes them, with
// whatever names, counts, methods and sizes a hostile file may hold. Used by the tests of the
// job files' opening and by its benchmark.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <algorithm>

namespace bv::test {

class ZipGrezzo {
public:
    explicit ZipGrezzo(const QString& percorso) : m_file(percorso) { m_aperto = m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }

    // An entry whose data are already as stored (compressed with metodo: 0 stored, 8 deflate,
    // 12 bzip2...), with the CRC and the unpacked size it declares.
    void Voce(const QByteArray& nome, const QByteArray& dati, quint16 metodo, quint32 crc, quint64 dimensione) {
        const quint64 posizione = static_cast<quint64>(m_file.pos());
        QByteArray l;
        le32(l, 0x04034b50);
        le16(l, 20);
        le16(l, 0x0800); // UTF-8 names
        le16(l, metodo);
        le16(l, 0);
        le16(l, 0x21); // 1 January 1980
        le32(l, crc);
        le32(l, static_cast<quint32>(dati.size()));
        le32(l, static_cast<quint32>(dimensione));
        le16(l, static_cast<quint16>(nome.size()));
        le16(l, 0);
        l += nome;
        m_file.write(l);
        m_file.write(dati);
        le32(m_centrale, 0x02014b50);
        le16(m_centrale, 20);
        le16(m_centrale, 20);
        le16(m_centrale, 0x0800);
        le16(m_centrale, metodo);
        le16(m_centrale, 0);
        le16(m_centrale, 0x21);
        le32(m_centrale, crc);
        le32(m_centrale, static_cast<quint32>(dati.size()));
        le32(m_centrale, static_cast<quint32>(dimensione));
        le16(m_centrale, static_cast<quint16>(nome.size()));
        le16(m_centrale, 0);
        le16(m_centrale, 0);
        le16(m_centrale, 0);
        le16(m_centrale, 0);
        le32(m_centrale, 0);
        le32(m_centrale, static_cast<quint32>(posizione));
        m_centrale += nome;
        ++m_voci;
    }
    // An entry stored as it is.
    void Memorizzata(const QByteArray& nome, const QByteArray& dati) {
        Voce(nome, dati, 0, Crc(dati), static_cast<quint64>(dati.size()));
    }
    // An entry deflated, whole.
    void Deflata(const QByteArray& nome, const QByteArray& dati) {
        Voce(nome, Deflate(dati), 8, Crc(dati), static_cast<quint64>(dati.size()));
    }
    // An entry of n zero bytes deflated piece by piece (a large one is never held whole).
    void Zeri(const QByteArray& nome, quint64 n) {
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        QByteArray uscita;
        const QByteArray blocco(1 << 20, '\0');
        uLong crc = crc32(0L, Z_NULL, 0);
        char buffer[1 << 16];
        for (quint64 fatti = 0;;) {
            const quint64 pezzo = std::min<quint64>(n - fatti, static_cast<quint64>(blocco.size()));
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(blocco.constData()));
            z.avail_in = static_cast<uInt>(pezzo);
            crc = crc32(crc, reinterpret_cast<const Bytef*>(blocco.constData()), static_cast<uInt>(pezzo));
            fatti += pezzo;
            const int flush = fatti >= n ? Z_FINISH : Z_NO_FLUSH;
            do {
                z.next_out = reinterpret_cast<Bytef*>(buffer);
                z.avail_out = sizeof buffer;
                deflate(&z, flush);
                uscita.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
            } while (z.avail_out == 0);
            if (flush == Z_FINISH) break;
        }
        deflateEnd(&z);
        Voce(nome, uscita, 8, static_cast<quint32>(crc), n);
    }
    // The central directory and the end record (with a comment); false when the file could
    // not be written.
    bool Chiudi(const QByteArray& commento = {}) {
        const quint64 inizio = static_cast<quint64>(m_file.pos());
        m_file.write(m_centrale);
        QByteArray e;
        le32(e, 0x06054b50);
        le16(e, 0);
        le16(e, 0);
        le16(e, static_cast<quint16>(std::min<quint64>(m_voci, 0xFFFF)));
        le16(e, static_cast<quint16>(std::min<quint64>(m_voci, 0xFFFF)));
        le32(e, static_cast<quint32>(m_centrale.size()));
        le32(e, static_cast<quint32>(inizio));
        le16(e, static_cast<quint16>(commento.size()));
        e += commento;
        m_file.write(e);
        const bool ok = m_aperto && m_file.error() == QFileDevice::NoError;
        m_file.close();
        return ok;
    }

    static quint32 Crc(const QByteArray& dati) {
        return static_cast<quint32>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(dati.constData()),
                                          static_cast<uInt>(dati.size())));
    }
    static QByteArray Deflate(const QByteArray& dati) {
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        QByteArray uscita(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(dati.size()))), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dati.constData()));
        z.avail_in = static_cast<uInt>(dati.size());
        z.next_out = reinterpret_cast<Bytef*>(uscita.data());
        z.avail_out = static_cast<uInt>(uscita.size());
        deflate(&z, Z_FINISH);
        uscita.resize(static_cast<qsizetype>(z.total_out));
        deflateEnd(&z);
        return uscita;
    }

private:
    static void le16(QByteArray& b, quint16 v) {
        b.append(static_cast<char>(v & 0xFF));
        b.append(static_cast<char>(v >> 8));
    }
    static void le32(QByteArray& b, quint32 v) {
        for (int k = 0; k < 4; ++k) b.append(static_cast<char>((v >> (8 * k)) & 0xFF));
    }

    QFile m_file;
    bool m_aperto = false;
    QByteArray m_centrale;
    quint64 m_voci = 0;
};

// The hostile job files the opening must refuse or open within its time and memory, each made
// at percorso; the ZIP shapes only (a database inside is not needed to be refused).
namespace ostili {

// One entry that many folders deep ("a/a/.../Bv410.mdb").
inline bool Profondo(const QString& percorso, int cartelle) {
    ZipGrezzo z(percorso);
    z.Memorizzata(QByteArray("a/").repeated(cartelle) + "Bv410.mdb", "x");
    return z.Chiudi();
}
// That many empty files (9 MB for 100,000).
inline bool MoltiVuoti(const QString& percorso, int voci) {
    ZipGrezzo z(percorso);
    for (int i = 0; i < voci; ++i) z.Memorizzata("f" + QByteArray::number(i).rightJustified(6, '0'), {});
    return z.Chiudi();
}
// One entry declared compressed with method metodo (12: bzip2), its data deflated.
inline bool Metodo(const QString& percorso, quint16 metodo) {
    ZipGrezzo z(percorso);
    const QByteArray dati(4096, 'x');
    z.Voce("Bv410.mdb", ZipGrezzo::Deflate(dati), metodo, ZipGrezzo::Crc(dati), static_cast<quint64>(dati.size()));
    return z.Chiudi();
}
// One entry whose name is that long.
inline bool NomeLungo(const QString& percorso, int lunghezza) {
    ZipGrezzo z(percorso);
    z.Memorizzata(QByteArray(lunghezza, 'n'), "x");
    return z.Chiudi();
}
// A few entries behind an end record whose comment holds copies of it: a reader that tries every
// end record it finds reads the directory again for each.
inline bool MolteFini(const QString& percorso, int voci, int copie) {
    ZipGrezzo z(percorso);
    for (int i = 0; i < voci; ++i) z.Memorizzata("f" + QByteArray::number(i), "x");
    // Closed once to learn the end record, then written again with the copies as its comment.
    if (!z.Chiudi()) return false;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray tutto = f.readAll();
    const QByteArray fine = tutto.right(22);
    QByteArray commento = fine.repeated(std::min(copie, (65535 / 22)));
    tutto.chop(2);
    tutto.append(static_cast<char>(commento.size() & 0xFF));
    tutto.append(static_cast<char>(commento.size() >> 8));
    tutto += commento;
    f.seek(0);
    f.write(tutto);
    f.resize(tutto.size());
    return true;
}
// A bomb within the size limit: one database of n zero bytes, deflated (about a thousandth).
inline bool Zeri(const QString& percorso, quint64 n) {
    ZipGrezzo z(percorso);
    z.Zeri("Bv410.mdb", n);
    return z.Chiudi();
}

} // namespace ostili

} // namespace bv::test
