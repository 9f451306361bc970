// The settings-file reader: DocumentoIni on any text, then one key written.
// Input: the file's bytes, optionally followed by NUL, a section name, NUL, a key name, NUL
// and a value.
//
// Checked: the bytes are read as the loader reads them (UTF-8, otherwise Windows-1252);
// reading the text back gives the same text (line ends aside), sections and keys (nothing is lost or added);
// a key that imposta accepts reads back with exactly the value written, also after the text
// is read again, and every other key keeps its value; codificaValore/decodificaValore give
// back any value.

#include "FuzzComune.h"

#include "platform/ini/DocumentoIni.h"

#include <QList>
#include <QStringDecoder>

#include <cstdint>

using namespace bv::ini;
using bv::fuzz::Verifica;

namespace {

QString Decodifica(const QByteArray& dati) {
    QByteArray corpo = dati;
    if (corpo.startsWith("\xEF\xBB\xBF")) corpo.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString testo = utf8(corpo);
    if (utf8.hasError()) {
        QStringDecoder windows("windows-1252");
        testo = windows.isValid() ? QString(windows(corpo)) : QString::fromLatin1(corpo);
    }
    return testo;
}

struct Voce {
    QString sezione, chiave, valore;
};

// Every key of every section, as the document reads them.
QList<Voce> Tutte(const DocumentoIni& doc) {
    QList<Voce> tutte;
    for (const QString& s : doc.sezioni())
        for (const auto& v : doc.voci(s)) tutte.append({s, v.first, v.second});
    return tutte;
}

bool StessaVoce(const Voce& a, const QString& sezione, const QString& chiave) {
    return QString::compare(a.sezione, sezione, Qt::CaseInsensitive) == 0 &&
           QString::compare(a.chiave, chiave, Qt::CaseInsensitive) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    const QList<QByteArray> parti =
        QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n)).split('\0');
    const QString testo = Decodifica(parti.value(0));

    DocumentoIni doc;
    doc.impostaTesto(testo);
    const QString scritto = doc.testo();
    const QList<Voce> prima = Tutte(doc);

    // Reading what is written changes nothing. (A CR left at the end of a line by a CR CR LF
    // ending is a line-end matter, not text: CRs are left out of the comparison.)
    DocumentoIni riletto;
    riletto.impostaTesto(scritto);
    Verifica(QString(riletto.testo()).remove(QLatin1Char('\r')) == QString(scritto).remove(QLatin1Char('\r')),
             "testo non stabile alla rilettura", testo);
    const QList<Voce> dopoRilettura = Tutte(riletto);
    Verifica(dopoRilettura.size() == prima.size(), "numero di chiavi cambiato alla rilettura", testo);
    for (qsizetype i = 0; i < prima.size(); ++i)
        Verifica(dopoRilettura[i].sezione == prima[i].sezione && dopoRilettura[i].chiave == prima[i].chiave &&
                     dopoRilettura[i].valore == prima[i].valore,
                 "chiave cambiata alla rilettura", testo);
    for (const Voce& v : prima) {
        Verifica(doc.contiene(v.sezione, v.chiave), "chiave elencata ma non trovata", v.sezione + '/' + v.chiave);
        Verifica(doc.valore(v.sezione, v.chiave) == v.valore, "valore elencato diverso da quello letto",
                 v.sezione + '/' + v.chiave);
    }

    // Any value is written so that it reads back unchanged.
    const QString valore = QString::fromUtf8(parti.value(3));
    Verifica(DocumentoIni::decodificaValore(DocumentoIni::codificaValore(valore)) == valore,
             "valore codificato e decodificato diverso", valore);

    if (parti.size() < 3) return 0;
    const QString sezione = QString::fromUtf8(parti[1]);
    const QString chiave = QString::fromUtf8(parti[2]);
    if (!doc.imposta(sezione, chiave, valore)) {
        Verifica(doc.testo() == scritto, "imposta rifiutato ma il testo e' cambiato", sezione + '/' + chiave);
        return 0;
    }
    DocumentoIni dopo;
    dopo.impostaTesto(doc.testo());
    for (const DocumentoIni* d : {&doc, &dopo}) {
        Verifica(d->valore(sezione, chiave, QStringLiteral("<assente>")) == valore, "valore scritto non riletto",
                 sezione + '/' + chiave + '=' + valore + QStringLiteral("\n---\n") + d->testo());
        // The other keys keep their values, and no key appears or disappears but the one written.
        const QList<Voce> ora = Tutte(*d);
        qsizetype altre = 0;
        for (const Voce& v : ora) {
            if (StessaVoce(v, sezione.trimmed(), chiave.trimmed())) continue;
            ++altre;
            bool trovata = false;
            for (const Voce& p : prima)
                if (StessaVoce(p, v.sezione, v.chiave)) {
                    Verifica(p.valore == v.valore, "un'altra chiave ha cambiato valore", v.sezione + '/' + v.chiave);
                    trovata = true;
                    break;
                }
            Verifica(trovata, "comparsa una chiave non scritta", v.sezione + '/' + v.chiave + QStringLiteral("\n---\n") + d->testo());
        }
        qsizetype altrePrima = 0;
        for (const Voce& p : prima)
            if (!StessaVoce(p, sezione.trimmed(), chiave.trimmed())) ++altrePrima;
        Verifica(altre == altrePrima, "sparita una chiave non scritta", d->testo());
    }
    return 0;
}
