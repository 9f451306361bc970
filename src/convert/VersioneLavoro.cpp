#include "convert/VersioneLavoro.h"

#include "platform/db/Db.h"
#include "platform/ui/Ui.h"
#include "shell/GestioneErrore.h"
#include "shell/clsBvDoc.h"

#include <algorithm>
#include <iterator>

namespace bv {

namespace {

QString Passo5a6(db::Database& lavoro) {
    // Existing rows get 0, new rows default to 1.
    QString errore = db::CreaCampo(lavoro, QStringLiteral("Calcoli"), QStringLiteral("SupEst_agg"), db::dbByte, 0, 1);
    if (!errore.isEmpty()) return errore;
    return db::EseguiComando(lavoro, QStringLiteral("UPDATE Calcoli SET SupEst_agg=0"), 0);
}

QString MessaggioVersioneErrata(double release) {
    return QStringLiteral("Versione errata del file del lavoro:\r\r- il programma attualmente installato apre lavori della versione ") +
           QString::number(ReleaseCorrente) + QStringLiteral("\r- il lavoro corrente è invece della versione ") +
           QString::number(release) + QStringLiteral("\r\rVerificare la disponibilità di aggiornamenti?");
}

} // namespace

const std::vector<PassoRilascio>& PassiRilascio() {
    // The steps from release 6 on are added with the upgrade of old jobs.
    static const std::vector<PassoRilascio> passi{{5, 6, Passo5a6}};
    return passi;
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

    static const int catena[] = {5, 6, 7, 8, 9, 10, 70, 71, 72, 73, 74, 75, 76};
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
            ui::Messaggio(QStringLiteral("Aggiornamento del lavoro dalla versione ") + QString::number(da) +
                              QStringLiteral(" alla versione ") + QString::number(a) + QStringLiteral(" non riuscito:\r\n") + errore,
                          QLatin1Char('x'));
            return false;
        }
        release = a;
    }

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
        // A numbering key cannot be added to an existing table: the table gets it when made.
        if (info) return false;
        return db::EseguiComando(lavoro,
                                 QStringLiteral("CREATE TABLE \"%1\" (\"%2\" INTEGER PRIMARY KEY AUTOINCREMENT)").arg(tabella, campo),
                                 0)
            .isEmpty();
    }
    return db::CreaCampo(lavoro, tabella, campo, tipo, dimensione, predefinito, lunghezzaZero, richiesto).isEmpty();
}

} // namespace bv
