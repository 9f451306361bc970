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


bool CampoGrigliaDiTesto(const db::CampoInfo& campo, const QVariant& primoValore) {
    if (campo.tipo == db::dbText || campo.tipo == db::dbMemo) return true;
    if (campo.tipo != db::dbSconosciuto) return false;
    const QString dichiarato = campo.tipoDichiarato.toUpper();
    if (!dichiarato.trimmed().isEmpty()) {
        if (dichiarato.contains(QLatin1String("INT"))) return false;
        return dichiarato.contains(QLatin1String("CHAR")) || dichiarato.contains(QLatin1String("CLOB")) ||
               dichiarato.contains(QLatin1String("TEXT"));
    }
    return primoValore.typeId() == QMetaType::QString;
}

void NewGrid(const QString& griglia, db::Database& origine, db::Database& config) {
    const QString sorgente =
        db::LeggiValore(config, db::Istruzione(QStringLiteral("SELECT Source FROM Grid WHERE Grid=?"), {griglia})).toString();
    if (sorgente.trimmed().isEmpty()) return;
    // Source is the text after FROM of the archive's own layouts (a table, a join, a subquery with
    // its alias, never a WHERE or ORDER BY of its own): the lists run it the same way. One row is
    // enough: the fields come from the statement, the first row tells what an expression holds.
    struct Colonna {
        QString nome;
        bool testo = false;
    };
    QList<Colonna> colonne;
    {
        db::Recordset rs;
        db::ApriRecordset(rs, QStringLiteral("SELECT * FROM ") + sorgente + QStringLiteral(" LIMIT 1"), origine,
                          db::dbOpenForwardOnly);
        if (rs.Stato() == db::StatoFallito) return;
        const bool riga = rs.Stato() == db::StatoConRighe;
        for (int i = 0; i < rs.ContaCampi(); ++i)
            colonne.append({rs.Campo(i).nome, CampoGrigliaDiTesto(rs.Campo(i), riga ? rs.Valore(i) : QVariant())});
    } // closed before writing: origine may be config itself
    const QString riga = QStringLiteral("INSERT INTO GridCols VALUES (?,?,?,?,NULL,?,1,?,?,NULL,NULL,NULL,NULL)");
    for (qsizetype i = 0; i < colonne.size(); ++i) {
        const Colonna& c = colonne.at(i);
        const QVariantList valori{griglia, static_cast<int>(10 * (i + 1)), griglia, c.nome, c.testo ? 30 : 8,
                                  c.nome, c.testo ? QStringLiteral("T") : QStringLiteral("N")};
        // One row each; a row refused (its position already taken) is left out without a word.
        db::EseguiComando(config, db::Istruzione(riga, valori), 1);
    }
}

} // namespace bv
