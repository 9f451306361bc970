#include "site/edificio/CategorieDpr412.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "site/edificio/ScritturaLavoro.h"

namespace bv {

CategorieEdificio LeggiCategorieDpr412(const QString& testo) {
    CategorieEdificio c;
    QString s = testo.trimmed();
    qsizetype pos;
    while ((pos = s.indexOf(SeparatoreCategorie)) >= 0) {
        const QString codice = s.left(pos);
        s = s.mid(pos + SeparatoreCategorie.size());
        if (c.Principale.isEmpty()) c.Principale = codice;
        c.Spuntate.append(codice);
    }
    if (!s.isEmpty()) {
        if (c.Principale.isEmpty()) c.Principale = s;
        c.Spuntate.append(s);
    }
    return c;
}

QString ComponiCategorieDpr412(const QString& principale, const QStringList& spuntateInOrdine) {
    QString t = principale + SeparatoreCategorie;
    for (const auto& codice : spuntateInOrdine)
        if (codice != principale) t += codice + SeparatoreCategorie;
    t.chop(SeparatoreCategorie.size());
    return t.trimmed();
}

bool CategoriaConNota(const QString& principale) { return principale.contains(QLatin1Char('*')); }

std::vector<VoceCategoriaDpr412> LeggiElencoCategorieDpr412(db::Database& libreria) {
    std::vector<VoceCategoriaDpr412> voci;
    const QList<QVariantList> righe =
        db::LeggiRighe(QStringLiteral("SELECT CATEGORIA, Descrizione FROM Lib_Cat_Dpr412 ORDER BY Categoria"), libreria);
    if (righe.size() < 2) return voci;
    for (qsizetype r = 0; r < righe.at(0).size(); ++r) voci.push_back({db::TestoCampo(righe.at(0).at(r)), db::TestoCampo(righe.at(1).at(r))});
    return voci;
}

QString LeggiTestoCategorieDpr412(db::Database& lavoro, QString& testo) {
    db::EsitoLettura esito;
    testo = db::TestoCampo(db::LeggiValore(lavoro, QStringLiteral("SELECT Categ_Dpr412 FROM Dati_Edificio"), &esito));
    return esito.stato == db::LetturaFallita ? esito.errore : QString();
}

QString SalvaTestoCategorieDpr412(db::Database& lavoro, const QString& testo) {
    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("Categ_Dpr412"), testo, db::vbString, true);
    const QString messaggio = QStringLiteral("Errore scrittura dati edificio.");
    return ScriviInTransazione(lavoro, {{b.SqlAggiornamento(lavoro, QStringLiteral("Dati_Edificio")), messaggio, 1}}, messaggio);
}

} // namespace bv
