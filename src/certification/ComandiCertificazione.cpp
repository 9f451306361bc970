/*
 * Pure logic behind the job window's navigation: node keys taken apart, each command row's enabled
 * state computed in list order, lookup of the default and key-bound commands, and the queries for
 * the certificate list and its first choice. ComandoPredefinito reads the abilitato that
 * AbilitaComandi sets, so it runs after it.
 */
#include "certification/ComandiCertificazione.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"

namespace bv::certificazione {

ChiaveAzione SeparaChiaveAzione(const QString& chiave) {
    ChiaveAzione a;
    a.chiave = chiave;
    // Only the first ">" ends the prefix: "a>b>c" keeps "b>c".
    if (const qsizetype livello = a.chiave.indexOf(QLatin1Char('>')); livello >= 0) a.chiave = a.chiave.mid(livello + 1);
    const qsizetype barra = a.chiave.indexOf(QLatin1Char('\\'));
    a.nodo = barra >= 0 ? a.chiave.left(barra) : a.chiave;
    a.record = barra >= 0 ? a.chiave.mid(barra + 1) : QString();
    return a;
}

void AbilitaComandi(QList<ComandoNodo>& comandi, int selezionati, int userLevel) {
    bool abilitato = false;
    for (ComandoNodo& c : comandi) {
        if (c.regola == 0) abilitato = true;
        else if (c.regola == 1) abilitato = selezionati == 1;
        else if (c.regola == 9) abilitato = selezionati > 0;
        // Any other rule keeps the state of the row before; the level only disables its own row.
        c.abilitato = abilitato;
        if (!c.livello.isEmpty()) {
            const int codice = c.livello.at(0).unicode();
            // The letter's character code is a bit mask: letter A (65) passes user level 65, but
            // not level 1, since 65 & ~1 leaves 64.
            if ((codice & ~userLevel) > 0) c.abilitato = false;
        }
    }
}

QString ComandoPredefinito(const QList<ComandoNodo>& comandi) {
    for (const ComandoNodo& c : comandi)
        if (c.abilitato && c.Tag().startsWith(QLatin1Char('+'))) return c.cmd;
    return {};
}

std::optional<ComandoNodo> ComandoDelTasto(const QList<ComandoNodo>& comandi, TastoComando tasto) {
    for (const ComandoNodo& c : comandi) {
        const QString tag = c.Tag();
        // A default command's tag begins with "+", so it never matches Insert or Delete even when
        // its key begins with New or Del; Enter takes the first "+" tag, enabled or not.
        const bool trovato = tasto == TastoComando::Inserisci ? tag.startsWith(QLatin1String("New"))
                             : tasto == TastoComando::Elimina ? tag.startsWith(QLatin1String("Del"))
                                                              : tag.startsWith(QLatin1Char('+'));
        if (trovato) return c;
    }
    return std::nullopt;
}

db::Istruzione ElencoCertificati(bool edificio) {
    // The degree days are the job's, as the zone editor and the certificates show them.
    const QString gradiGiorno = QStringLiteral(", (SELECT GradiGiornoL FROM Lavoro) AS GradiGiornoL FROM Certificato");
    if (edificio) return db::Istruzione(QStringLiteral("SELECT IdZona, '     - ' AS NrZona, *") + gradiGiorno + QStringLiteral(" WHERE IdZona=0"));
    return db::Istruzione(QStringLiteral("SELECT *") + gradiGiorno + QStringLiteral(" WHERE IdZona>0 ORDER BY NrZona, IdZona"));
}

std::optional<bool> SceltaEdificio(db::Database& certificazione) {
    db::EsitoLettura esito;
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT (SELECT SelScheda FROM Lavoro LIMIT 1), COUNT(*) FROM Certificato WHERE IdZona=0")),
        certificazione, 1, &esito);
    // Fewer than two entries or a count of 0 (no building row) gives none; a SelScheda that is not
    // a number gives the zones' list.
    if (righe.size() < 2 || righe.at(1).value(0).toInt() == 0) return std::nullopt;
    bool ok = false;
    const double scelta = righe.at(0).value(0).toDouble(&ok);
    return ok && scelta > 0;
}

QString ArgomentoGuidaCertificazione(const QString& codice) {
    // The code is appended with no separator: "3" gives the topic ending "#PAR43".
    return QStringLiteral("USO_DEL_PROGRAMMA.htm#PAR4") + codice;
}

} // namespace bv::certificazione
