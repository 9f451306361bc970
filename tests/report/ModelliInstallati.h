#pragma once
// Checks of the templates as the install ships them: their placeholders and their groups.
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "report/relazione/RisolutoreRT.h"

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace bv::test {

// The tables whose current row the resolver reads for a name with their prefix ("PR.Nome").
inline const QHash<QString, QString>& TabellePrefissoRT() {
    static const QHash<QString, QString> tabelle{{"PR", "RT_Profess"},
                                                 {"GE", "RT_Generatori"},
                                                 {"SR", "RT_Sistemi_Regolaz"},
                                                 {"DR", "RT_Dispositivi_Regolaz"},
                                                 {"PO", "RT_Pompe"}};
    return tabelle;
}

// The placeholder names of a template (escaped « and »), without their check-box suffix.
inline QStringList SegnapostiModello(const QByteArray& modello) {
    static const QRegularExpression segnaposto(QStringLiteral("\\\\'ab(.*?)\\\\'bb"));
    QStringList nomi;
    for (const QRegularExpressionMatch& m : segnaposto.globalMatch(QString::fromLatin1(modello))) {
        QString n = m.captured(1);
        TogliSuffisso(n);
        nomi << n;
    }
    return nomi;
}

// The placeholders the resolver does not know and that name no field where it would look: the
// table of their prefix, or the report's general row.
inline QStringList SegnapostiSconosciuti(const db::Database& job, const QByteArray& modello) {
    QStringList sconosciuti;
    for (const QString& n : SegnapostiModello(modello)) {
        if (NomeNelVocabolarioRT(n)) continue;
        const bool noto = n.size() > 3 && n.at(2) == QLatin1Char('.')
                              ? !TabellePrefissoRT().value(n.left(2)).isEmpty() &&
                                    db::EsisteElemento(job, TabellePrefissoRT().value(n.left(2)), n.mid(3))
                              : db::EsisteElemento(job, QStringLiteral("RT_Generale"), n);
        if (!noto) sconosciuti << n;
    }
    return sconosciuti;
}

// The groups a template opens less those it closes (an escaped brace is text).
inline int SaldoGruppi(const QByteArray& modello) {
    int livello = 0;
    for (qsizetype i = 0; i < modello.size(); ++i) {
        if (modello[i] == '\\') ++i;
        else if (modello[i] == '{') ++livello;
        else if (modello[i] == '}') --livello;
    }
    return livello;
}

} // namespace bv::test
