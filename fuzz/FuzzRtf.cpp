// The report engine's placeholder replacement and value escaping: RtfCicloLink on any
// template text, RtfFormatStr on any value and pattern.
// Input: one byte of choices, then the template bytes, optionally followed by NUL, a format
// pattern, NUL and a value text.
//
// Checked: the resolver is asked once for every placeholder «name» of the template, in
// order, with the name as written, and never for text that a value brought in; the result
// is the template with each placeholder replaced by its value (compared with a plain scan
// written here); an escaped value is printable ASCII beginning with a blank; no error
// reaches the error reporter.

#include "FuzzComune.h"

#include "platform/core/ErroreRun.h"
#include "platform/num/Numeri.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/UiScriptata.h"
#include "report/rtf/Cp1252.h"
#include "report/rtf/modRtfPublic.h"
#include "shell/GestioneErrore.h"
#include "shell/modBvMain.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <cstring>

using namespace bv;
using bv::fuzz::Verifica;

namespace {

const QByteArray kApre = QByteArrayLiteral("\\'ab");
const QByteArray kChiude = QByteArrayLiteral("\\'bb");

void VerificaAscii(const QByteArray& uscita, const QString& origine) {
    Verifica(uscita.startsWith(' '), "valore RTF senza il blank iniziale", origine);
    for (const char c : uscita)
        Verifica(c >= 0x20 && c <= 0x7E, "valore RTF con un carattere non ASCII stampabile", origine);
}

struct Stato {
    quint8 scelte = 0;
    QString valore;
    QStringList chiesti;
};
Stato g;

// The value the resolver gives for a name, and whether it is finished RTF.
QString ValorePer(const QString& nome, bool& formatta) {
    formatta = !(g.scelte & 1) || !nome.startsWith(QLatin1Char('R'));
    switch ((g.scelte >> 1) & 3) {
    case 0: return nome;                                    // the name itself: «x» comes back as x
    case 1: return g.valore;                                // a value with any text
    case 2: return QStringLiteral("\\'ab") + nome + QStringLiteral("\\'bb"); // a value that looks like a placeholder
    default: return {};
    }
}

void Prepara() {
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
    static Applicazione applicazione;
    applicazione.FineAnomala = [] { fuzz::Fallito("fine anomala del programma"); };
    static ui::UiScriptata* interfaccia = new ui::UiScriptata(); // error boxes throw: a crash of the target
    (void)interfaccia;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n == 0) return 0;
    Prepara();
    const QList<QByteArray> parti =
        QByteArray(reinterpret_cast<const char*>(dati) + 1, static_cast<qsizetype>(n - 1)).split('\0');
    const QByteArray modello = parti.value(0);
    const QString formato = QString::fromUtf8(parti.value(1)).left(64);
    g = Stato{};
    g.scelte = dati[0];
    g.valore = QString::fromUtf8(parti.value(2));

    static ModRtf statoRtf;
    statoRtf = ModRtf();
    statoRtf.SorgenteLink = QStringLiteral("RT");
    statoRtf.Risolutori.insert(QStringLiteral("RT"), [](QString& nome, bool& formatta) {
        g.chiesti.append(nome);
        return ValorePer(nome, formatta);
    });
    const bool pulisci = g.scelte & 8;

    // The expected result, by a plain left-to-right scan of the template.
    QByteArray atteso;
    QStringList nomiAttesi;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype apre = modello.indexOf(kApre, pos);
        const qsizetype chiude = apre < 0 ? -1 : modello.indexOf(kChiude, apre + kApre.size());
        if (chiude < 0) {
            atteso += modello.mid(pos);
            break;
        }
        atteso += modello.mid(pos, apre - pos);
        const QString nome = rtf::DaCp1252(modello.mid(apre + kApre.size(), chiude - apre - kApre.size()));
        if (pulisci) {
            atteso += ' ';
        } else {
            nomiAttesi.append(nome);
            bool formatta = true;
            const QString valore = ValorePer(nome, formatta);
            atteso += formatta ? RtfFormatStr(valore) : rtf::InCp1252(valore);
        }
        pos = chiude + kChiude.size();
    }

    const QByteArray risultato = RtfCicloLink(statoRtf, modello, pulisci);
    Verifica(g.chiesti == nomiAttesi, "nomi chiesti al risolutore diversi dai segnaposto",
             g.chiesti.join(QLatin1Char('|')) + QStringLiteral(" / ") + nomiAttesi.join(QLatin1Char('|')));
    Verifica(risultato == atteso, "testo sostituito diverso dall'atteso", QString::fromLatin1(risultato));

    // Values and patterns straight through RtfFormatStr.
    if (fuzz::Noto("overflow")) {
        // Known fault: a number text out of range makes FormatoClassico report Overflow.
        try {
            (void)TestoNumerico(g.valore);
        } catch (const ErroreRun&) {
            return 0;
        }
    }
    VerificaAscii(RtfFormatStr(QVariant(g.valore), formato), g.valore);
    VerificaAscii(RtfFormatStr(QVariant(g.valore)), g.valore);
    if (parti.value(2).size() >= 8) {
        double numero;
        std::memcpy(&numero, parti.value(2).constData(), sizeof numero);
        VerificaAscii(RtfFormatStr(QVariant(numero), formato), formato);
        qint64 secondi;
        std::memcpy(&secondi, parti.value(2).constData(), sizeof secondi);
        const QDateTime momento = QDateTime::fromSecsSinceEpoch(secondi % (400LL * 366 * 86400), Qt::UTC);
        VerificaAscii(RtfFormatStr(QVariant(momento), formato), formato);
    }
    return 0;
}
