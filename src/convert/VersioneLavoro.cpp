#include "convert/VersioneLavoro.h"

#include "convert/RilasciLavoro.h"

#include "platform/db/Db.h"
#include "platform/ui/Avanzamento.h"
#include "platform/ui/Ui.h"
#include "shell/GestioneErrore.h"
#include "shell/clsBvDoc.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <optional>

namespace bv {

namespace {

QString MessaggioVersioneErrata(double release) {
    return QStringLiteral("Versione errata del file del lavoro:\r\r- il programma attualmente installato apre lavori della versione ") +
           QString::number(ReleaseCorrente) + QStringLiteral("\r- il lavoro corrente è invece della versione ") +
           QString::number(release) + QStringLiteral("\r\rVerificare la disponibilità di aggiornamenti?");
}

} // namespace

QString MessaggioAggiornamentoAnnullato() { return QStringLiteral("Aggiornamento annullato\rIl lavoro non è stato modificato."); }

std::vector<PassoRilascio> PassiRilascio(AmbienteRilascio& ambiente) {
    using Passo = QString (*)(db::Database&, AmbienteRilascio&);
    struct Voce {
        int da, a;
        Passo passo;
    };
    static const Voce voci[] = {{5, 6, VersDa5a6},     {6, 7, VersDa6a7},     {7, 8, VersDa7a8},     {8, 9, VersDa8a9},
                                {9, 10, VersDa9a10},   {10, 70, VersDa10a70}, {70, 71, VersDa70a71}, {71, 72, VersDa71a72},
                                {72, 73, VersDa72a73}, {73, 74, VersDa73a74}, {74, 75, VersDa74a75}, {75, 76, VersDa75a76},
                                {76, 77, VersDa76a77}, {77, 78, VersDa77a78}, {78, 79, VersDa78a79},
                                {79, 80, VersDa79a80}, {80, 81, VersDa80a81}, {81, 82, VersDa81a82}, {82, 83, VersDa82a83}};
    std::vector<PassoRilascio> passi;
    for (const Voce& v : voci) {
        const Passo p = v.passo;
        passi.push_back({v.da, v.a, [p, &ambiente](db::Database& lavoro) { return p(lavoro, ambiente); }});
    }
    return passi;
}

bool VersioneLavoro(clsBvDoc& doc, const std::function<void()>& apriAggiornamenti, db::Database* climaArchivio) {
    AmbienteRilascio ambiente;
    ambiente.climaArchivio = climaArchivio;
    const bool fatto = VersioneLavoro(doc, apriAggiornamenti, PassiRilascio(ambiente));
    if (fatto && !ambiente.avvisi.isEmpty())
        ui::Messaggio(QStringLiteral("Aggiornamento del lavoro: i seguenti valori non sono stati convertiti e mantengono il valore "
                                     "precedente:\r\n") +
                          ambiente.avvisi.join(QStringLiteral("\r\n")),
                      QLatin1Char('!'));
    return fatto;
}

bool VersioneLavoro(clsBvDoc& doc, const std::function<void()>& apriAggiornamenti, const std::vector<PassoRilascio>& passi) {
    db::Database* lavoro = doc.Conn();
    if (!lavoro) return false;
    const QString procedura = QStringLiteral("frmJob.VersioneLavoro");

    db::EsitoLettura esito;
    double release = 0;
    EseguiPasso(procedura, [&] { release = db::LeggiNumero(*lavoro, QStringLiteral("SELECT Release FROM Calcoli"), &esito); });
    if (esito.stato == db::LetturaFallita) {
        ui::Messaggio(QStringLiteral("Problemi in lettura versione"), QLatin1Char('x'));
        return false;
    }

    static const int catena[] = {5, 6, 7, 8, 9, 10, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83};
    // The hourglass, the step text and, after a second, the progress dialog, one step per
    // release; its "Annulla" stops the upgrade before the next step (a step runs whole or not
    // at all) and the job is not opened: the steps done stay only in the working copy, which
    // the refused opening discards, so the job file is as it was.
    const auto inizio = std::find(std::begin(catena), std::end(catena), static_cast<int>(release));
    const qint64 passiDaFare = inizio == std::end(catena) || release != *inizio ? 0 : std::end(catena) - inizio - 1;
    std::optional<ui::Avanzamento> avanzamento;
    if (passiDaFare > 0) avanzamento.emplace(QStringLiteral("Aggiornamento del lavoro in corso..."), passiDaFare, true);
    qint64 fatti = 0;
    const auto annullato = [&avanzamento] {
        avanzamento.reset();
        ui::Messaggio(MessaggioAggiornamentoAnnullato(), QLatin1Char('i'));
        return false;
    };
    for (size_t i = 0; i + 1 < std::size(catena); ++i) {
        if (release != catena[i]) continue;
        const int da = catena[i];
        const int a = catena[i + 1];
        const auto passo = std::find_if(passi.begin(), passi.end(), [&](const PassoRilascio& p) { return p.da == da; });
        if (passo == passi.end() || !passo->lavoro) break; // a release this program cannot upgrade
        if (da == 9 && !doc.Nuovo) {
            const QString domanda =
                QStringLiteral("ATTENZIONE! Il lavoro verrà convertito per il funzionamento con la nuova versione del programma.\r"
                               "Una volta salvato non sarà possibile riaprirlo con la versione 6 del programma.\rVuoi proseguire comunque? ");
            if (ui::Domanda(domanda, ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si) return false;
        }
        if (avanzamento && !avanzamento->Passo(fatti, QStringLiteral("Aggiornamento del lavoro dalla versione ") +
                                                          QString::number(da) + QStringLiteral(" alla versione ") +
                                                          QString::number(a)))
            return annullato();
        // A step and its release stamp are one change: either both are in the job or neither.
        QString errore;
        {
            db::Transazione t(*lavoro);
            errore = t.Errore();
            if (errore.isEmpty()) errore = passo->lavoro(*lavoro);
            if (errore.isEmpty())
                errore = db::EseguiComando(*lavoro, db::Istruzione(QStringLiteral("UPDATE Calcoli SET Release=?"), {a}), 1);
            if (errore.isEmpty()) errore = t.Conferma();
        }
        if (!errore.isEmpty()) {
            avanzamento.reset();
            ui::Messaggio(QStringLiteral("Aggiornamento del lavoro dalla versione ") + QString::number(da) +
                              QStringLiteral(" alla versione ") + QString::number(a) + QStringLiteral(" non riuscito:\r\n") + errore,
                          QLatin1Char('x'));
            return false;
        }
        release = a;
        ++fatti;
    }
    // The last chance to stop, once every step is done.
    if (avanzamento && !avanzamento->Passo(fatti)) return annullato();
    avanzamento.reset();

    if (release != ReleaseCorrente) {
        if (ui::Domanda(MessaggioVersioneErrata(release), ui::Pulsanti::OkAnnulla, QChar()) == ui::Ok && apriAggiornamenti)
            apriAggiornamenti();
        return false;
    }
    EseguiPasso(procedura, [&] { PatchDB(*lavoro); });
    return true;
}

void PatchDB(db::Database& lavoro) {
    db::EseguiComando(lavoro, QStringLiteral("UPDATE Zone SET NR_Edificio=1 WHERE NR_Edificio<>1"), 0);

    struct Gruppi { const char* tabella; const char* chiave; };
    for (const Gruppi g : {Gruppi{"Prospetti_Locali", "ID_LOCALE"}, Gruppi{"Prospetti", "ID_PROSPETTO"}}) {
        const QString tabella = QString::fromLatin1(g.tabella);
        const QString chiave = QString::fromLatin1(g.chiave);
        const QList<QVariantList> rotti = db::LeggiRighe(
            QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 HAVING MAX(PROGR)>COUNT(PROGR)").arg(chiave, tabella), lavoro);
        if (rotti.isEmpty()) continue;
        db::Transazione t(lavoro);
        for (const QVariant& gruppo : rotti.first()) {
            const QList<QVariantList> righe = db::LeggiRighe(
                db::Istruzione(QStringLiteral("SELECT rowid FROM %2 WHERE %1=? ORDER BY PROGR, rowid").arg(chiave, tabella), {gruppo}),
                lavoro);
            if (righe.isEmpty()) continue;
            int progressivo = 0;
            for (const QVariant& riga : righe.first())
                db::EseguiComando(lavoro, db::Istruzione(QStringLiteral("UPDATE %1 SET PROGR=? WHERE rowid=?").arg(tabella),
                                                         {++progressivo, riga}),
                                  1);
        }
        t.Conferma();
    }
}

bool AggiungiCampo(db::Database& lavoro, const QString& tabella, const QString& campo, int tipo, int dimensione,
                   const QVariant& predefinito, bool lunghezzaZero, bool richiesto, bool autoIncremento) {
    const auto info = lavoro.Tabella(tabella);
    if (info)
        for (const db::CampoInfo& c : info->campi)
            if (c.nome == campo) return false;
    if (autoIncremento) {
        const QString chiave = QStringLiteral("\"%1\" INTEGER PRIMARY KEY AUTOINCREMENT").arg(QString(campo).replace(QLatin1Char('"'), QLatin1String("\"\"")));
        if (!info)
            return db::EseguiComando(lavoro, QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(tabella, chiave), 0).isEmpty();
        for (const db::CampoInfo& c : info->campi)
            if (c.autonumerazione) return false;
        const auto definizione = db::LeggiDefinizione(lavoro, tabella);
        if (!definizione || definizione->opzioni.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive)) return false;
        // SQLite numbers only its primary key: a primary key the table had stays unique.
        static const QRegularExpression primaria(QStringLiteral("\\bPRIMARY\\s+KEY(\\s+(ASC|DESC)\\b)?"),
                                                 QRegularExpression::CaseInsensitiveOption);
        QStringList voci;
        qsizetype dopoColonne = -1;
        for (QString v : definizione->voci) {
            if (dopoColonne < 0 && db::VoceVincolo(v)) dopoColonne = voci.size();
            v.replace(primaria, QStringLiteral("UNIQUE"));
            voci << v;
        }
        voci.insert(dopoColonne < 0 ? voci.size() : dopoColonne, chiave);
        return db::RicostruisciTabella(lavoro, tabella, voci, {{campo, QStringLiteral("rowid")}}).isEmpty();
    }
    return db::CreaCampo(lavoro, tabella, campo, tipo, dimensione, predefinito, lunghezzaZero, richiesto).isEmpty();
}

QString ZeroLenPropDef(db::Database& lavoro, const QString& tabella) {
    const auto info = lavoro.Tabella(tabella);
    const auto definizione = db::LeggiDefinizione(lavoro, tabella);
    if (!info || !definizione) return QStringLiteral("Tabella sconosciuta: %1").arg(tabella);
    static const QRegularExpression predefinito(QStringLiteral("\\bDEFAULT\\s+('(?:[^']|'')*'|\"(?:[^\"]|\"\")*\")"),
                                                QRegularExpression::CaseInsensitiveOption);
    const auto vuotoTraVirgolette = [](const db::CampoInfo& c) {
        const QString valore = c.predefinito.typeId() == QMetaType::QString ? c.predefinito.toString() : QString();
        const QString sql = c.predefinitoSql.trimmed();
        for (const QString& t : {QStringLiteral("''"), QStringLiteral("\"\""), QStringLiteral("\" \"")})
            if (valore == t || sql == t) return true;
        return false;
    };
    // The empty text is refused by a check "<> ''" on the column, in its definition or as a
    // table constraint.
    QStringList colonne;
    for (const db::CampoInfo& c : info->campi)
        if (c.tipo == db::dbText || c.tipo == db::dbMemo) colonne << QRegularExpression::escape(c.nome);
    bool cambiata = false;
    QStringList voci;
    for (QString v : definizione->voci) {
        const QString nome = db::NomeColonnaVoce(v);
        const auto campo = nome.isEmpty() ? std::nullopt : info->campo(nome);
        const bool testo = campo && (campo->tipo == db::dbText || campo->tipo == db::dbMemo);
        if (!colonne.isEmpty()) {
            const QRegularExpression controllo(
                QStringLiteral("(CONSTRAINT\\s+\\S+\\s+)?CHECK\\s*\\(\\s*[\"`\\[]?(%1)[\"`\\]]?\\s*<>\\s*''\\s*\\)")
                    .arg(colonne.join(QLatin1Char('|'))),
                QRegularExpression::CaseInsensitiveOption);
            const QString prima = v;
            v.replace(controllo, QString());
            v = v.trimmed();
            if (v != prima) cambiata = true;
            if (v.isEmpty()) continue; // a table constraint that was only the check
        }
        if (testo && vuotoTraVirgolette(*campo)) {
            const QString prima = v;
            v.replace(predefinito, QStringLiteral("DEFAULT ''"));
            if (v != prima) cambiata = true;
        }
        voci << v;
    }
    if (!cambiata) return {};
    return db::RicostruisciTabella(lavoro, tabella, voci);
}

} // namespace bv
