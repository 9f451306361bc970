#include "site/edificio/CategorieDpr412.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"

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

} // namespace bv
