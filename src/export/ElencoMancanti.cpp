/*
 * Writes the list of missing items, the title and then one line each, as UTF-8 with CR LF into the
 * file at percorso, and returns a message for the user. The message gives the total, then the
 * file's path or why it could not be written, then the count of each kind, largest first. At most
 * 12 kinds are shown and the rest are summed in one line. An empty list writes no file and returns
 * "".
 */
#include "export/ElencoMancanti.h"

#include "platform/core/ErroreRun.h"
#include "platform/files/ScritturaSicura.h"

#include <QDir>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <utility>

namespace bv::esporta {

namespace {
// The kinds shown one by one; the rest are summed up in one line.
constexpr int kGeneriMostrati = 12;
const QString kAcapo = QStringLiteral("\r\n");
} // namespace

QString ElencoMancanti(const QString& percorso, const QString& titolo, const std::vector<Mancanza>& mancanze) {
    if (mancanze.empty()) return {};
    QString testo = titolo + QLatin1Char(':') + kAcapo;
    QHash<QString, qsizetype> conteggio;
    std::vector<QString> ordine; // the kinds in the order first met
    for (const Mancanza& m : mancanze) {
        testo += m.riga + kAcapo;
        auto it = conteggio.find(m.genere);
        if (it == conteggio.end()) {
            conteggio.insert(m.genere, 1);
            ordine.push_back(m.genere);
        } else {
            ++it.value();
        }
    }
    // A non-zero result is an error number; its description goes into the message.
    const int numero = files::ScriviFileSicuro(percorso, testo.toUtf8());

    const QLocale locale;
    const QString nativo = QDir::toNativeSeparators(percorso);
    // The counts use the default locale, so they may carry group separators.
    QString m = titolo + QStringLiteral(": ") + locale.toString(static_cast<qlonglong>(mancanze.size()));
    if (numero == 0)
        m += QStringLiteral(", elencati nel file:") + kAcapo + nativo;
    else
        m += QStringLiteral("; l'elenco non è stato scritto nel file ") + nativo + QStringLiteral(" (") +
             err::DescrizioneFile(numero) + QLatin1Char(')');
    // A stable sort keeps first-met order among equal counts: A 3, B 5, C 3 gives B, A, C.
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](const QString& a, const QString& b) { return conteggio.value(a) > conteggio.value(b); });
    qsizetype altri = 0;
    for (std::size_t i = 0; i < ordine.size(); ++i) {
        const qsizetype n = conteggio.value(ordine[i]);
        if (static_cast<int>(i) < kGeneriMostrati)
            m += kAcapo + QStringLiteral("  ") + ordine[i] + QStringLiteral(": ") + locale.toString(static_cast<qlonglong>(n));
        else
            altri += n;
    }
    // With 15 kinds, 12 are listed and one line reads "altri 3 tipi:" with the sum of their
    // counts.
    if (ordine.size() > static_cast<std::size_t>(kGeneriMostrati))
        m += kAcapo + QStringLiteral("  altri ") + QString::number(ordine.size() - kGeneriMostrati) +
             QStringLiteral(" tipi: ") + locale.toString(static_cast<qlonglong>(altri));
    return m;
}

} // namespace bv::esporta
