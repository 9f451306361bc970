/*
 * Deletes the structures, thermal bridges, shading objects and plans chosen in the open job,
 * through the job's connection doc.Conn(). Each of the four Elimina functions first asks through
 * Conferma. It then checks how the elements are used, by counting or, for bridges and shading, by
 * refusing through Riferimenti, and runs every write inside InTransazione, where a failed step
 * rolls the whole deletion back. DeleteStrutt removes structure uses from one elevation or room
 * table and renumbers its PROGR, inside the caller's transaction. Afterwards the document's Update
 * and RefreshGrid flags tell the window what to redraw.
 */
#include "shell/EliminazioniLavoro.h"

#include "platform/db/Db.h"
#include "platform/files/EliminaCartella.h"
#include "platform/files/File.h"
#include "platform/ui/Ui.h"
#include "shell/GestioneErrore.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QStringList>

namespace bv {

namespace {

const QString kAttenzione = QStringLiteral("Attenzione!");
const QString kCrLf = QStringLiteral("\r\n");

// A statement ending with " IN (?,...)" over the values.
db::Istruzione ConElenco(const QString& testa, const QVariantList& valori, const QVariantList& primi = {}) {
    db::Istruzione istruzione(testa, primi);
    istruzione.AggiungiElenco(valori);
    return istruzione;
}

// Text forms of the numbers, for comparing with the text that substr cuts out of the plan fields.
QVariantList Testi(const QVariantList& valori) {
    QVariantList testi;
    for (const QVariant& v : valori) testi << db::TestoValore(v);
    return testi;
}

// The same text forms as Testi, as the string list ListDel takes.
QStringList Chiavi(const QVariantList& valori) {
    QStringList chiavi;
    for (const QVariant& v : valori) chiavi << db::TestoValore(v);
    return chiavi;
}

// The number of rows a count reads; false (with the reason) when the count failed.
bool Conta(db::Database& lavoro, const db::Istruzione& sql, long& conteggio, QString& errore) {
    db::EsitoLettura esito;
    // LeggiNumero's result is truncated to long; after a failed read the caller gets false and the
    // reason instead of a count.
    conteggio = static_cast<long>(db::LeggiNumero(lavoro, sql, &esito));
    if (esito.stato == db::LetturaFallita) {
        errore = esito.errore;
        return false;
    }
    return true;
}

// Asks to confirm the deletion of the selected rows; false when the user says No.
bool Conferma(const QVariantList& chiavi, int& conteggio) {
    // An empty selection asks nothing and counts as No.
    if (chiavi.isEmpty()) return false;
    return !App().ListDel(Chiavi(chiavi), conteggio).Sql().isEmpty();
}

void MostraErrore(const QString& errore) {
    ui::Messaggio(kAttenzione + kCrLf + errore, QLatin1Char('x'));
}

// Runs the work as one transaction under the error reporter. True when it was kept;
// otherwise the error was shown and nothing changed.
bool InTransazione(db::Database& lavoro, const std::function<QString()>& lavoroDaFare) {
    // Stays false when the work failed and also when a thrown error was answered Ignore, because
    // then the lambda never reaches its end.
    bool confermata = false;
    // A Retry answer runs the whole lambda again, with a new transaction.
    EseguiPasso(QStringLiteral("DeleteStrutt"), [&] {
        db::Transazione t(lavoro);
        // If the transaction cannot start, its error skips the work and goes to the rollback
        // branch.
        QString errore = t.Attiva() ? lavoroDaFare() : t.Errore();
        if (errore.isEmpty()) errore = t.Conferma();
        else t.Annulla();
        if (!errore.isEmpty()) {
            MostraErrore(errore);
            return;
        }
        confermata = true;
    });
    return confermata;
}

// The field that groups rows into one elevation or room, whose PROGR sequence DeleteStrutt
// rebuilds; any other table gives "" and is refused.
QString CampoGruppo(const QString& tabella) {
    if (tabella == QLatin1String("Prospetti")) return QStringLiteral("ID_PROSPETTO");
    if (tabella == QLatin1String("Prospetti_Locali")) return QStringLiteral("ID_LOCALE");
    if (tabella == QLatin1String("Prosp_Loc_NR")) return QStringLiteral("ID");
    return {};
}

// Elements that use a shading object or a thermal bridge refuse its deletion.
bool Riferimenti(db::Database& lavoro, const QString& condizione, const QVariantList& chiavi, const QVariantList& primi,
                 const QString& messaggioLocali, const QString& messaggioProspetti) {
    // Rooms are checked before elevations; the first table with a use shows its message and ends
    // the check.
    const std::pair<const char*, QString> tabelle[] = {{"Prospetti_Locali", messaggioLocali},
                                                       {"Prospetti", messaggioProspetti}};
    for (const auto& [tabella, messaggio] : tabelle) {
        long conteggio = 0;
        QString errore;
        // Example: with primi {"Z"} and keys {4, 7} the count reads Prospetti_Locali WHERE
        // TIPO_ELEMENTO=? AND ID_ELEMENTO IN (?,?) with "Z", 4 and 7 bound in that order.
        if (!Conta(lavoro, ConElenco(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabella) + condizione, chiavi, primi),
                   conteggio, errore)) {
            MostraErrore(errore);
            // A failed count also answers true, so the caller deletes nothing.
            return true;
        }
        if (conteggio > 0) {
            ui::Messaggio(kAttenzione + kCrLf + messaggio, QLatin1Char('x'));
            return true;
        }
    }
    return false;
}

} // namespace

QString DeleteStrutt(db::Database& lavoro, const QString& vstrTabella, const QString& vstrTipo, const QVariantList& numeri) {
    const QString gruppo = CampoGruppo(vstrTabella);
    if (gruppo.isEmpty()) return QStringLiteral("Tabella non gestita: ") + vstrTabella;
    // The kind is bound before the numbers: kind "M" with numbers {12, 15} binds "M", 12, 15.
    QString errore = db::EseguiComando(
        lavoro, ConElenco(QStringLiteral("DELETE FROM ") + vstrTabella + QStringLiteral(" WHERE TIPO_ELEMENTO=? AND ID_ELEMENTO IN "),
                          numeri, {vstrTipo}),
        0);
    if (!errore.isEmpty()) return errore;

    // The rows of every elevation or room numbered 1, 2, 3 ... again, in their old order.
    db::EsitoLettura esito;
    // The result is read column first: righe[0] holds the rowids, righe[1] the group values and
    // righe[2] the PROGR values, each indexed by row. The whole table is renumbered, not only the
    // groups that lost rows.
    const QList<QVariantList> righe = db::LeggiRighe(
        QStringLiteral("SELECT rowid, ") + gruppo + QStringLiteral(", PROGR FROM ") + vstrTabella + QStringLiteral(" ORDER BY ") +
            gruppo + QStringLiteral(", PROGR, rowid"),
        lavoro, 0, &esito);
    if (esito.stato == db::LetturaFallita) return esito.errore;
    if (righe.isEmpty()) return {};
    int contatore = 0;
    QVariant gruppoCorrente;
    for (int r = 0; r < righe[0].size(); ++r) {
        // r == 0 forces a reset on the first row, since gruppoCorrente starts as a null QVariant.
        if (r == 0 || righe[1][r] != gruppoCorrente) {
            gruppoCorrente = righe[1][r];
            contatore = 0;
        }
        ++contatore;
        // Example: a group left with PROGR 1, 3, 4 keeps its first row and rewrites the others to
        // 2 and 3; a null PROGR is always rewritten.
        if (!righe[2][r].isNull() && righe[2][r].toLongLong() == contatore) continue;
        // Each update names one rowid, so 1 goes with it.
        errore = db::EseguiComando(
            lavoro,
            db::Istruzione(QStringLiteral("UPDATE ") + vstrTabella + QStringLiteral(" SET PROGR=? WHERE rowid=?"), {contatore, righe[0][r]}),
            1);
        if (!errore.isEmpty()) return errore;
    }
    return {};
}

void EliminaStrutture(clsBvDoc& doc, const QString& vstrTipo, const QVariantList& chiavi, const QVariantList& numeri) {
    db::Database* lavoro = doc.Conn();
    if (!lavoro) return;
    int selezionati = 0;
    // selezionati is filled by ListDel and goes later with the StrOpache deletion.
    if (!Conferma(chiavi, selezionati)) return;

    // Uses of the structures in elevations, rooms, unheated rooms, window modules and plans.
    long a = 0, b = 0, c = 0, d = 0, e = 0;
    // Used by the plan queries, where substr(...,2) drops the field's first character before the
    // rest is compared with these texts.
    const QVariantList testi = Testi(numeri);
    // With no numbers every count stays 0, and only the StrOpache and StrStrati rows are deleted.
    if (!numeri.isEmpty()) {
        QString errore;
        bool ok = true;
        // After the first failed count the later ones are skipped and give 0; errore keeps the
        // first failure.
        auto conta = [&](const db::Istruzione& sql) {
            long n = 0;
            if (ok) ok = Conta(*lavoro, sql, n, errore);
            return n;
        };
        const QString condizione = QStringLiteral(" WHERE TIPO_ELEMENTO=? AND ID_ELEMENTO IN ");
        a = conta(ConElenco(QStringLiteral("SELECT COUNT(*) FROM Prospetti") + condizione, numeri, {vstrTipo}));
        b = conta(ConElenco(QStringLiteral("SELECT COUNT(*) FROM Prospetti_Locali") + condizione, numeri, {vstrTipo}));
        c = conta(ConElenco(QStringLiteral("SELECT COUNT(*) FROM Prosp_Loc_NR") + condizione, numeri, {vstrTipo}));
        // Walls are counted twice in window modules: in Muro where H_MURO>0 and in Cass where
        // H_CASS or P_CASS is above 0, both summed in d.
        if (vstrTipo == QLatin1String("M")) {
            d = conta(ConElenco(QStringLiteral("SELECT COUNT(*) FROM Moduli WHERE H_MURO>0 AND Muro IN "), numeri));
            d += conta(ConElenco(QStringLiteral("SELECT COUNT(*) FROM Moduli WHERE (H_CASS>0 OR P_CASS>0) AND Cass IN "), numeri));
        } else if (vstrTipo == QLatin1String("P")) {
            e = conta(ConElenco(QStringLiteral("SELECT COUNT(*) FROM igDatiPiano WHERE substr(PAVIMENTO,2) IN "), testi));
        } else if (vstrTipo == QLatin1String("S")) {
            e = conta(ConElenco(QStringLiteral("SELECT COUNT(*) FROM igDatiPiano WHERE substr(SOFFITTO,2) IN "), testi));
        }
        if (!ok) {
            MostraErrore(errore);
            return;
        }
    }
    // Any use asks once more, listing all five counts even when some are 0; only Yes goes on.
    if (a + b + c + d + e > 0) {
        const QString testo = kAttenzione + kCrLf + QStringLiteral("Le strutture che si stanno eliminando sono inserite : ") + kCrLf +
                              QString::number(a) + QStringLiteral(" volte in Prospetti Edificio") + kCrLf + QString::number(b) +
                              QStringLiteral(" volte in Locali") + kCrLf + QString::number(c) +
                              QStringLiteral(" volte in Locali non riscaldati") + kCrLf + QString::number(d) +
                              QStringLiteral(" volte in Moduli") + kCrLf + kCrLf + QString::number(e) +
                              QStringLiteral(" volte in Piani") + kCrLf + kCrLf + QStringLiteral("Eliminare comunque ?");
        if (ui::Domanda(testo, ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si) return;
    }

    const bool eliminate = InTransazione(*lavoro, [&]() -> QString {
        QString errore;
        // DeleteStrutt runs only on tables where uses were counted; the first error skips the rest
        // and the whole transaction is rolled back.
        const std::pair<const char*, long> tabelle[] = {{"Prospetti", a}, {"Prospetti_Locali", b}, {"Prosp_Loc_NR", c}};
        for (const auto& [tabella, conteggio] : tabelle)
            if (conteggio > 0 && errore.isEmpty()) errore = DeleteStrutt(*lavoro, QString::fromLatin1(tabella), vstrTipo, numeri);
        if (!errore.isEmpty()) return errore;
        if (!numeri.isEmpty()) {
            QList<db::Istruzione> pulizie;
            if (vstrTipo == QLatin1String("M")) {
                // Modules and plans keep their rows; only the columns pointing at the deleted
                // structures are reset, to 0 or ''.
                pulizie << ConElenco(QStringLiteral("UPDATE Moduli SET H_MURO=0,Muro=0 WHERE H_MURO>0 AND Muro IN "), numeri)
                        << ConElenco(QStringLiteral("UPDATE Moduli SET H_CASS=0,P_CASS=0,Cass=0 WHERE (H_CASS>0 OR P_CASS>0) AND Cass IN "),
                                     numeri);
            } else if (vstrTipo == QLatin1String("P")) {
                pulizie << ConElenco(QStringLiteral("UPDATE igDatiPiano SET PAVIMENTO='' WHERE substr(PAVIMENTO,2) IN "), testi);
            } else if (vstrTipo == QLatin1String("S")) {
                pulizie << ConElenco(QStringLiteral("UPDATE igDatiPiano SET SOFFITTO='' WHERE substr(SOFFITTO,2) IN "), testi);
            }
            for (const db::Istruzione& sql : pulizie) {
                errore = db::EseguiComando(*lavoro, sql, 0);
                if (!errore.isEmpty()) return errore;
            }
        }
        // The structure rows go after their uses are cleared, and their layers in StrStrati follow
        // under the same keys.
        errore = db::EseguiComando(*lavoro, ConElenco(QStringLiteral("DELETE FROM StrOpache WHERE Codice IN "), chiavi), selezionati);
        if (!errore.isEmpty()) return errore;
        return db::EseguiComando(*lavoro, ConElenco(QStringLiteral("DELETE FROM StrStrati WHERE Codice IN "), chiavi), 0);
    });

    // Comunica and Update follow only a committed deletion; RefreshGrid is set either way once
    // InTransazione has run.
    if (eliminate) {
        doc.Comunica(Cambiamento::StruttureEliminate);
        doc.Update = true;
    }
    doc.RefreshGrid = true;
}

void EliminaPontiTermici(clsBvDoc& doc, const QVariantList& chiavi) {
    db::Database* lavoro = doc.Conn();
    if (!lavoro) return;
    int selezionati = 0;
    if (!Conferma(chiavi, selezionati)) return;
    // Bridges are recorded in rooms and elevations with element type "Z", bound before the keys.
    if (Riferimenti(*lavoro, QStringLiteral(" WHERE TIPO_ELEMENTO=? AND ID_ELEMENTO IN "), chiavi, {QStringLiteral("Z")},
                    QStringLiteral("Qualche ponte termico che si stà eliminando è inserito nei Locali."),
                    QStringLiteral("Qualche ponte termico che si stà eliminando è inserito nei Prospetti.")))
        return;
    if (InTransazione(*lavoro, [&] {
            // ListDel's count goes with the deletion, as for the other elements.
            return db::EseguiComando(*lavoro, ConElenco(QStringLiteral("DELETE FROM Ponti_T WHERE P_T IN "), chiavi), selezionati);
        }))
        doc.Update = true;
    doc.RefreshGrid = true;
}

void EliminaOmbre(clsBvDoc& doc, const QVariantList& chiavi) {
    db::Database* lavoro = doc.Conn();
    if (!lavoro) return;
    int selezionati = 0;
    if (!Conferma(chiavi, selezionati)) return;
    // Shading objects are referenced through the ID_OMBR column, so no element type is bound.
    if (Riferimenti(*lavoro, QStringLiteral(" WHERE ID_OMBR IN "), chiavi, {},
                    QStringLiteral("Qualche Ombreggiamento che si stà eliminando è inserito nei Locali."),
                    QStringLiteral("Qualche Ombreggiamento che si stà eliminando è inserito nei Prospetti.")))
        return;
    if (InTransazione(*lavoro, [&] {
            QString errore =
                db::EseguiComando(*lavoro, ConElenco(QStringLiteral("DELETE FROM Ombre WHERE ID IN "), chiavi), selezionati);
            if (errore.isEmpty())
                errore = db::EseguiComando(*lavoro, ConElenco(QStringLiteral("DELETE FROM Ombr_ostruz WHERE ID IN "), chiavi), 0);
            return errore;
        }))
        doc.Update = true;
    doc.RefreshGrid = true;
}

void EliminaPiani(clsBvDoc& doc, const QVariantList& chiavi) {
    db::Database* lavoro = doc.Conn();
    if (!lavoro) return;
    int selezionati = 0;
    if (!Conferma(chiavi, selezionati)) return;
    // Plans are deleted without looking for their uses.
    const bool eliminati = InTransazione(*lavoro, [&] {
        return db::EseguiComando(*lavoro, ConElenco(QStringLiteral("DELETE FROM igDatiPiano WHERE ID_PIANO IN "), chiavi), selezionati);
    });
    if (eliminati) {
        // The drawings of each plan lie in the folder "PIANO" + its number in the working copy.
        if (!doc.NomeTemp.isEmpty())
            for (const QVariant& chiave : chiavi) {
                // Keys that do not read as a positive integer delete no folder; key 3 removes the
                // folder PIANO3 under NomeTemp.
                bool numero = false;
                const qlonglong id = db::TestoValore(chiave).toLongLong(&numero);
                if (numero && id > 0)
                    files::EliminaCartella(files::AggiungiBarra(doc.NomeTemp) + QStringLiteral("PIANO") + QString::number(id));
            }
        doc.Update = true;
    }
    doc.RefreshGrid = true;
}

} // namespace bv
