#include "shell/CompattaLavoro.h"

#include "platform/db/Db.h"
#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"

#include <QDir>
#include <QFileInfo>

namespace bv {

namespace {

// The database engine's own check of every page and index: "" when sound.
QString Verifica(db::Database& database) {
    db::EsitoLettura esito;
    const QList<QVariantList> righe = db::LeggiRighe(QStringLiteral("PRAGMA integrity_check"), database, 20, &esito);
    if (esito.stato == db::LetturaFallita) return esito.errore;
    if (righe.isEmpty() || righe[0].isEmpty()) return QStringLiteral("Verifica dell'archivio senza risposta");
    QStringList problemi;
    for (const QVariant& v : righe[0]) problemi << v.toString();
    return problemi == QStringList{QStringLiteral("ok")} ? QString() : problemi.join(QStringLiteral("\r\n"));
}

void EliminaCopie(const QString& cartella) {
    const QDir dir(cartella);
    for (const QString& f : dir.entryList({QStringLiteral("Bv410S.*")}, QDir::Files | QDir::Hidden))
        files::EliminaFile(dir.filePath(f));
}

} // namespace

QString CompattaDatabaseLavoro(const QString& percorso) {
    if (!files::EsisteFile(percorso)) return QStringLiteral("File del Lavoro non presente: ") + percorso;
    const QString cartella = QFileInfo(percorso).absolutePath();
    const QString nuovo = QDir(cartella).filePath(QStringLiteral("Bv410S.mdb"));
    EliminaCopie(cartella);

    QString errore;
    {
        db::Database originale;
        if (db::ApriDatabase(originale, percorso) != db::DatabaseAperto) return originale.Errore();
        // A database with damaged pages is still rebuilt from what can be read; the check of
        // the rebuilt file decides.
        Verifica(originale);
        errore = db::EseguiComando(originale, db::Istruzione(QStringLiteral("VACUUM INTO ?"), {nuovo}), 0);
        db::ChiudiOggetto(originale);
    }
    if (errore.isEmpty()) {
        db::Database ricostruito;
        if (db::ApriDatabase(ricostruito, nuovo) != db::DatabaseAperto) errore = ricostruito.Errore();
        else errore = Verifica(ricostruito);
        db::ChiudiOggetto(ricostruito);
    }
    if (errore.isEmpty()) {
        const int numero = files::SostituisciFileSicuro(nuovo, percorso);
        if (numero != 0) errore = QStringLiteral("Errore ") + QString::number(numero) + QStringLiteral(" nella sostituzione dell'archivio");
    }
    EliminaCopie(cartella);
    return errore;
}

} // namespace bv
