#include "shell/ElenchiConfigurazione.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"

namespace bv {

QString SqlListaCombo(const QString& tipo) {
    return QStringLiteral("SELECT Codice, Descrizione FROM ComboItem WHERE Tipo='") + tipo + QStringLiteral("' ORDER BY Codice");
}

std::vector<VoceCombo> VociCombo(db::Database& config, const QString& tipo) {
    std::vector<VoceCombo> voci;
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Descrizione, COALESCE(Valore, Codice) FROM ComboItem WHERE Tipo=? ORDER BY Codice"), {tipo}),
        config);
    if (righe.size() < 2) return voci;
    for (qsizetype r = 0; r < righe.at(0).size(); ++r) voci.push_back({db::TestoCampo(righe.at(0).at(r)), righe.at(1).at(r)});
    return voci;
}

std::vector<ComandoNodo> ComandiNodo(db::Database& config, const QString& nodo, bool soloUno) {
    std::vector<ComandoNodo> comandi;
    const QString visibile = soloUno ? QStringLiteral("Visible=1") : QStringLiteral("Visible<>0");
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Cmd, Caption, Icon FROM NodeCmd WHERE Node=? AND ") + visibile +
                           QStringLiteral(" ORDER BY \"Order\""),
                       {nodo}),
        config);
    if (righe.size() < 3) return comandi;
    for (qsizetype r = 0; r < righe.at(0).size(); ++r)
        comandi.push_back({db::TestoCampo(righe.at(0).at(r)), db::TestoCampo(righe.at(1).at(r)), db::TestoCampo(righe.at(2).at(r))});
    return comandi;
}

} // namespace bv
