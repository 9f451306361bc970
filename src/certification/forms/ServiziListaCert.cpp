#include "certification/forms/ServiziListaCert.h"

#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/ui/Ui.h"
#include "report/relazione/ArchivioTesti.h"

#include <algorithm>

namespace bv::certificazione {

db::Istruzione ListViewWhere(const ctrl::Lista& lista, QVariantList& valori, int flag, QStringList* campi, int chiavi) {
    const int n = lista.ContaColonne();
    const int riga = lista.ElementoSelezionato();
    if (campi) campi->clear();
    if (n == 0 || (flag != -1 && riga < 0)) return {};
    while (valori.size() < n) valori.append(QVariant());
    while (valori.size() > n) valori.removeLast();
    const int ultima = chiavi == 0 ? n - 1 : std::min(chiavi, n - 1);
    QList<CondizioneCampo> condizioni;
    for (int c = 0; c < n; ++c) {
        const ctrl::Colonna& col = lista.InfoColonna(c);
        QString campo = col.chiave;
        if (campo.startsWith(QLatin1Char('_'))) campo.remove(0, 1);
        if (campi) campi->append(campo);
        if (flag != -1) valori[c] = lista.Valore(riga, c);
        condizioni.append({campo, valori.at(c), col.Tag().startsWith(QLatin1Char('N'), Qt::CaseInsensitive)});
    }
    return FiltroRiga(condizioni, std::max(ultima, 0));
}

QVariantList ChiediEliminazione(const ctrl::Lista& lista, int& conteggio, int parte) {
    conteggio = ctrl::ContaSelezionati(lista);
    if (ui::Domanda(QStringLiteral("Verranno eliminate %1 righe! Proseguire ?").arg(conteggio), ui::Pulsanti::SiNo,
                    QLatin1Char('!')) != ui::Si)
        return {};
    int n = 0;
    return ctrl::ChiaviSelezionate(lista, n, parte);
}

} // namespace bv::certificazione
