#include "shell/TabellaStringhe.h"

#include "platform/num/Numeri.h"
#include "platform/ui/Ui.h"

#include <cmath>
#include <QFile>
#include <QStringTokenizer>

namespace bv {

bool TabellaStringhe::carica(const QString& percorso) {
    m_testi.clear();
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    // Read and decoded whole (it is read at every start), then taken line by line.
    QString tutto = QString::fromUtf8(file.readAll());
    if (tutto.startsWith(QChar(0xFEFF))) tutto.remove(0, 1); // a byte-order mark is no text
    for (QStringView riga : QStringTokenizer(tutto, QLatin1Char('\n'))) {
        if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);
        if (riga.isEmpty() || riga.startsWith(QLatin1Char('#'))) continue;
        const qsizetype tab = riga.indexOf(QLatin1Char('\t'));
        if (tab <= 0) continue;
        bool ok = false;
        const int numero = riga.left(tab).trimmed().toInt(&ok);
        if (ok) m_testi.insert(numero, riga.mid(tab + 1).toString());
    }
    return true;
}

std::optional<QString> TabellaStringhe::testo(int numero) const {
    const auto it = m_testi.constFind(numero);
    if (it == m_testi.constEnd()) return std::nullopt;
    return it.value();
}

void TabellaStringhe::impostaLingua(const QString& lingua) {
    // The language code is a text such as "IT"; its numeric value (the leading number of
    // the text, 0 when it has none) is the offset.
    double offset = 0;
    m_offset = TestoInNumero(lingua, offset) && std::fabs(offset) < 1e6 ? static_cast<int>(offset) : 0;
}

QString Traduci(const TabellaStringhe& t, int id) {
    if (auto s = t.traduzione(id)) return *s;
    ui::Messaggio(QStringLiteral("Traduzione non trovata ") + QString::number(id), QLatin1Char('x'));
    return {};
}

} // namespace bv
