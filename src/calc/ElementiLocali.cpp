/*
 * Lists what a room's element rows may reference and checks the orientation a row carries.
 * ElementiDelTipo picks one query per kind code, and it and OggettiOmbreggianti read two columns
 * (number, description) into VoceElemento values. The kinds, their names and the orientations are
 * fixed lists held in function-local statics built on first call. OrientamentoNonAmmesso refuses
 * an exposure only for ceilings and floors.
 */
#include "calc/ElementiLocali.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"

namespace bv::calc {

using db::Istruzione;

std::vector<VoceElemento> ElementiDelTipo(db::Database& lavoro, const QString& tipo) {
    Istruzione sql;
    // M, P and S share StrOpache, filtered by TipoStr. A module's text is built from its window
    // number plus that window's description; when the window has no row, the COALESCE drops the "
    // - " part.
    if (tipo == QLatin1String("M") || tipo == QLatin1String("P") || tipo == QLatin1String("S"))
        sql = Istruzione(QStringLiteral("SELECT NumStr, Descr FROM StrOpache WHERE TipoStr=? ORDER BY NumStr"), {tipo});
    else if (tipo == QLatin1String("F"))
        sql = Istruzione(QStringLiteral("SELECT Fin, Descrizione FROM Finestre ORDER BY Fin"));
    else if (tipo == QLatin1String("W"))
        sql = Istruzione(QStringLiteral("SELECT m.Win, 'Finestra ' || m.Fin || COALESCE(' - ' || f.Descrizione, '')"
                                        " FROM Moduli m LEFT JOIN Finestre f ON f.Fin=m.Fin ORDER BY m.Win"));
    else if (tipo == QLatin1String("Z"))
        sql = Istruzione(QStringLiteral("SELECT P_T, Descrizione FROM Ponti_T ORDER BY P_T"));
    else
        return {};
    std::vector<VoceElemento> voci;
    // LeggiRighe returns columns: r[0] holds the numbers and r[1] the descriptions, with i
    // indexing rows.
    const QList<QVariantList> r = db::LeggiRighe(sql, lavoro);
    // The isEmpty guard makes an empty or failed read give an empty list rather than index a
    // missing column.
    for (qsizetype i = 0; !r.isEmpty() && i < r[0].size(); ++i)
        voci.push_back({r[0][i].toLongLong(), db::TestoCampo(r[1][i])});
    return voci;
}

std::vector<VoceElemento> OggettiOmbreggianti(db::Database& lavoro) {
    std::vector<VoceElemento> voci;
    const QList<QVariantList> r = db::LeggiRighe(Istruzione(QStringLiteral("SELECT ID, Descrizione FROM Ombre ORDER BY ID")), lavoro);
    for (qsizetype i = 0; !r.isEmpty() && i < r[0].size(); ++i)
        voci.push_back({r[0][i].toLongLong(), db::TestoCampo(r[1][i])});
    return voci;
}

// Same order as the windows show; each code matches a branch of NomeTipoElemento.
const QStringList& TipiElemento() {
    static const QStringList tipi{QStringLiteral("M"), QStringLiteral("P"), QStringLiteral("S"),
                                  QStringLiteral("F"), QStringLiteral("W"), QStringLiteral("Z")};
    return tipi;
}

// Any other code, including "", yields "".
QString NomeTipoElemento(const QString& tipo) {
    if (tipo == QLatin1String("M")) return QStringLiteral("Parete");
    if (tipo == QLatin1String("P")) return QStringLiteral("Pavimento");
    if (tipo == QLatin1String("S")) return QStringLiteral("Soffitto");
    if (tipo == QLatin1String("F")) return QStringLiteral("Finestra");
    if (tipo == QLatin1String("W")) return QStringLiteral("Modulo");
    if (tipo == QLatin1String("Z")) return QStringLiteral("Ponte termico");
    return {};
}

// The first entry is the empty "no orientation"; "OR" is horizontal.
const QStringList& Orientamenti() {
    static const QStringList o{QString(),          QStringLiteral("N"), QStringLiteral("NE"), QStringLiteral("E"),
                               QStringLiteral("SE"), QStringLiteral("S"), QStringLiteral("SO"), QStringLiteral("O"),
                               QStringLiteral("NO"), QStringLiteral("OR")};
    return o;
}

// Input is trimmed and upper-cased, so " se " is checked as "SE". Empty, "OR" and text outside
// Orientamenti are not refused here. Example: kind "S" with "SE" returns the ceiling message
// naming "SE"; any kind other than S and P returns "".
QString OrientamentoNonAmmesso(const QString& tipo, const QString& orientamento) {
    const QString o = orientamento.trimmed().toUpper();
    if (o.isEmpty() || o == QLatin1String("OR") || !Orientamenti().contains(o)) return {};
    if (tipo == QLatin1String("S"))
        return QStringLiteral("un soffitto o una copertura, anche a falda inclinata, è orizzontale per il calcolo, che non tiene conto "
                              "dell'inclinazione: con l'orientamento \"%1\" sarebbe calcolato come una parete verticale esposta a %1."
                              "\r\nScegliere nella colonna \"Orientamento\" \"OR\" (orizzontale).")
            .arg(o);
    if (tipo == QLatin1String("P"))
        return QStringLiteral("un pavimento è orizzontale: l'orientamento \"%1\" non è ammesso."
                              "\r\nScegliere nella colonna \"Orientamento\" \"OR\" (orizzontale).")
            .arg(o);
    return {};
}

} // namespace bv::calc
