#include "shell/modBvMain.h"

#include <QHash>

namespace bv {

QString AggiungiEstensione(const QString& percorso, const QString& estensione) {
    const QString coda = QLatin1Char('.') + estensione;
    if (percorso.endsWith(coda, Qt::CaseInsensitive)) return percorso;
    return percorso + coda;
}

namespace {
QHash<QString, RisolutoreLink>& risolutori() {
    static QHash<QString, RisolutoreLink> tabella;
    return tabella;
}
} // namespace

void RegistraRisolutoreLink(const QString& sorgente, RisolutoreLink risolutore) {
    if (risolutore) risolutori().insert(sorgente, std::move(risolutore));
    else risolutori().remove(sorgente);
}

QString RtfSubstLink(QString& nome, const QString& sorgente, bool& formatta) {
    const auto it = risolutori().constFind(sorgente);
    if (it == risolutori().constEnd()) return {};
    return it.value()(nome, formatta);
}

} // namespace bv
