/*
 * Writes the certifier's shared values back into the building job's database when a certification
 * job closes, with helpers that build and parse cadastral references and the builder's name.
 * Scrivi opens the building database, reads the values last agreed between the two programs, then,
 * in one transaction on the building job, replaces changed professional roles, updates
 * Calcoli.AbilMill, updates each zone's Rendimenti row and fills an empty builder. Only after that
 * commit does a second transaction, on the certification database, record what was written as
 * agreed. Errors on the building side go through fallito and errors reading the certification
 * database go through falloArchivio; only a building job in use returns its message to the caller.
 */
#include "certification/RitornoBv410.h"

#include "certification/CollegamentoBv410.h"
#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Transazione.h"
#include "platform/ui/Ui.h"

#include <QRegularExpression>

namespace bv::certificazione {

namespace {

// Line end used to join the parts of every message shown to the user.
const QString kRitACapo = QStringLiteral("\r\n");

// Null or empty text counts as no value; a text of blanks counts as a value, since nothing is
// trimmed here.
bool RitVuoto(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

} // namespace

// Example: foglio "10", mappale "200", subalterno Null gives "Foglio:10  Mappale:200
// Subalterno:". ScomponiCatasto reads this exact form back.
QString RiferimentoCatasto(const QVariant& foglio, const QVariant& mappale, const QVariant& subalterno) {
    auto testo = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    // The values are trimmed only for this emptiness test; they are written as stored, so blanks
    // around a value stay in the text.
    if (testo(foglio).trimmed().isEmpty() && testo(mappale).trimmed().isEmpty() && testo(subalterno).trimmed().isEmpty()) return {};
    return QStringLiteral("Foglio:") + testo(foglio) + QStringLiteral("  Mappale:") + testo(mappale) + QStringLiteral("  Subalterno:") +
           testo(subalterno);
}

std::optional<std::array<QString, 3>> ScomponiCatasto(const QString& testo) {
    // The exact form RiferimentoCatasto writes, with two blanks before each later label. Every
    // capture may be empty, so "Foglio:  Mappale:  Subalterno:" gives three empty parts.
    static const QRegularExpression scritto(QStringLiteral("^Foglio:(.*)  Mappale:(.*)  Subalterno:(.*)$"));
    if (const QRegularExpressionMatch m = scritto.match(testo); m.hasMatch()) return std::array<QString, 3>{m.captured(1), m.captured(2), m.captured(3)};
    // Each of the three named once by a word or its abbreviation, followed by its value; between
    // them only blanks and punctuation.
    static const QRegularExpression voce(
        QStringLiteral("\\b(foglio|fgl?|mappale|mapp?|particella|p\\.?lla|part|subalterno|sub)\\b\\.?\\s*(?:n\\.|n\u00b0)?\\s*:?\\s*"
                       "([0-9][0-9A-Za-z/-]*)"),
        QRegularExpression::CaseInsensitiveOption);
    // Index 0 holds the sheet, 1 the parcel and 2 the sub-unit.
    std::array<QString, 3> parti;
    std::array<bool, 3> trovata = {false, false, false};
    QString resto = testo;
    QRegularExpressionMatchIterator it = voce.globalMatch(testo);
    qsizetype tolti = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString parola = m.captured(1).toLower();
        // Words starting with "f" (foglio, fg, fgl) are the sheet, words starting with "sub" are
        // the sub-unit, and all others (mappale, map, mapp, particella, p.lla, part) are the
        // parcel.
        const int k = parola.startsWith(QLatin1Char('f')) ? 0 : parola.startsWith(QLatin1String("sub")) ? 2 : 1;
        // A part named twice makes the text ambiguous, so nothing is returned.
        if (trovata[static_cast<std::size_t>(k)]) return std::nullopt;
        trovata[static_cast<std::size_t>(k)] = true;
        parti[static_cast<std::size_t>(k)] = m.captured(2);
        // capturedStart is a position in the original text, so the characters already removed are
        // subtracted. Example "Fg. 3 mapp. 7": the first match covers 0..5 and leaves " mapp. 7";
        // the second starts at 6, which is 6-5=1 in resto, and leaves " ".
        resto.remove(m.capturedStart() - tolti, m.capturedLength());
        tolti += m.capturedLength();
    }
    // What is left after removing the matches may hold only blanks and , ; . - /. For example,
    // "Foglio 12 via Roma" leaves "via Roma" and is refused.
    static const QRegularExpression separatori(QStringLiteral("^[\\s,;.\\-/]*$"));
    // A sub-unit alone is not enough: either the sheet or the parcel must have been found.
    if ((!trovata[0] && !trovata[1]) || !separatori.match(resto).hasMatch()) return std::nullopt;
    return parti;
}

QString NomeCostruttore(const QVariant& titolo, const QVariant& cognome, const QVariant& nome) {
    auto testo = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    // A missing title or name leaves an outer blank, which the trim removes. A missing surname
    // leaves two blanks inside the name, and those stay.
    return (testo(titolo) + QLatin1Char(' ') + testo(cognome) + QLatin1Char(' ') + testo(nome)).trimmed();
}

QString MsgDatiNonRiportati() {
    return QStringLiteral("I dati della certificazione non sono stati riportati nel lavoro (professionisti, millesimi, anno di "
                          "costruzione, tipo di edificio, prestazione raggiungibile, riferimento catastale, costruttore): restano "
                          "nell'archivio della certificazione.");
}

QString RitornoBv410::Scrivi(db::Database& certificazione, const QString& cartellaLavoro) {
    const QString percorso = PercorsoBv410(cartellaLavoro);
    db::Database edificio;
    if (const EsitoEdificio aperto = ApriDatabaseEdificio(edificio, percorso, false); !aperto.aperto) {
        // A damaged job, or none, takes nothing, now or at a retry: the certifier's values stay
        // in the certification database and the program closes; a job in use is tried again.
        if (!aperto.danneggiato) return aperto.messaggio;
        // A damaged job shows its message here and returns "". The caller is then free to close,
        // because no retry can write into it.
        ui::Messaggio(aperto.messaggio + kRitACapo + MsgDatiNonRiportati(), QLatin1Char('x'));
        return {};
    }
    // A failed statement leaves the building job as it was (one transaction). Said in Italian,
    // with the job and what was not written back; only a job in use by another program keeps
    // the window for another try: no retry mends a read-only or damaged one, and the values
    // stay in the certification database, written back at a later closing.
    auto fallito = [&percorso](const QString& descrizione, const QString& errore) -> QString {
        // For a job in use the text is returned to the caller without being shown; the caller
        // keeps the job open for another try.
        if (ArchivioInUso(errore))
            return descrizione + kRitACapo + percorso + kRitACapo + SpiegaErroreArchivio(errore) +
                   QStringLiteral(": riprovare quando l'altro programma l'ha liberato.");
        QString motivo = SpiegaErroreArchivio(errore);
        // A full disk adds that the job is unchanged and that the values will be written at the
        // next closing.
        if (DiscoPienoArchivio(errore))
            motivo += QStringLiteral(": il lavoro è rimasto com'era. Liberare spazio sul disco: i dati vi sono riportati alla "
                                     "prossima chiusura della certificazione");
        // Makes sure the reason ends with a full stop before the lines that follow it.
        if (!motivo.endsWith(QLatin1Char('.'))) motivo += QLatin1Char('.');
        ui::Messaggio(descrizione + kRitACapo + percorso + kRitACapo + motivo + kRitACapo + MsgDatiNonRiportati(), QLatin1Char('x'));
        return {};
    };
    // A failure reading the certification database names that one.
    auto falloArchivio = [&certificazione](const QString& descrizione, const QString& errore) -> QString {
        // Names the certification database's path rather than the job's. It always returns "",
        // because a read failure there is not retried.
        ui::Messaggio(descrizione + kRitACapo + certificazione.Percorso() + kRitACapo + SpiegaArchivioCertificazione(errore) + kRitACapo +
                          MsgDatiNonRiportati(),
                      QLatin1Char('x'));
        return {};
    };

    QString errore;
    // The values the two programs last agreed on. A read error stops the write-back before
    // anything touches the building job.
    const QHash<QString, QVariant> condivisi = LeggiCondivisi(certificazione, errore);
    if (!errore.isEmpty()) return falloArchivio(QStringLiteral("Errore copiatura lavoro"), errore);
    // A key missing from the agreed values counts as changed, so a role or switch that was never
    // written back is written now.
    auto cambiato = [&](const QString& chiave, const QVariant& valore) {
        const auto it = condivisi.constFind(chiave);
        return it == condivisi.constEnd() || !StessoValore(*it, valore);
    };
    // Collects what this run put into the building job. It is stored as agreed only after the
    // building transaction commits.
    QHash<QString, QVariant> accordati;

    db::Transazione t(edificio);
    if (!t.Attiva()) return fallito(QStringLiteral("Errore copiatura lavoro"), t.Errore());

    // The professionals of the shared roles, a role the certifier changed replaced whole.
    const QStringList campiProf = CampiProfessionisti(certificazione, edificio);
    QStringList elenco, marcatori;
    for (const QString& c : campiProf) {
        // Each column name is taken as the building database spells it. The INSERT is built once
        // and reused for every row of every role.
        elenco.append(edificio.NomeCampoSql(QStringLiteral("RT_Profess"), c));
        marcatori.append(QStringLiteral("?"));
    }
    const QString inserimento = QStringLiteral("INSERT INTO RT_Profess (") + elenco.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                                marcatori.join(QLatin1Char(',')) + QLatin1Char(')');
    for (const QString& ruolo : RuoliCondivisi()) {
        // The role's rows reduced to one value. The role is rewritten only when this differs from
        // the agreed one.
        const QString firma = FirmaProfessionisti(certificazione, ruolo, campiProf, errore);
        if (!errore.isEmpty()) return falloArchivio(QStringLiteral("Errore copiatura ") + ruolo, errore);
        if (!cambiato(ChiaveProfessionisti(ruolo), firma)) continue;
        // Removes every row of the role in the building job before the certifier's rows go in, so
        // the role is replaced whole. A role with no rows in the certification database therefore
        // ends up empty.
        QString e = db::EseguiComando(edificio, db::Istruzione(QStringLiteral("DELETE FROM RT_Profess WHERE TipoProf=?"), {ruolo}), 0);
        if (!e.isEmpty()) return fallito(QStringLiteral("Errore cancellazione ") + ruolo, e);
        const std::vector<RigaDati> righe = LeggiRigheDati(
            certificazione, db::Istruzione(QStringLiteral("SELECT * FROM RT_Profess WHERE TipoProf=?"), {ruolo}), errore);
        if (!errore.isEmpty()) return falloArchivio(QStringLiteral("Errore copiatura ") + ruolo, errore);
        for (const RigaDati& r : righe) {
            QVariantList valori;
            // The values are taken in campiProf order, the same order as the INSERT's column list.
            for (const QString& c : campiProf) valori.append(r[c]);
            e = db::EseguiComando(edificio, db::Istruzione(inserimento, valori), 1);
            if (!e.isEmpty()) return fallito(QStringLiteral("Errore copiatura ") + ruolo, e);
        }
        // The signature is recorded only after all of the role's rows were inserted.
        accordati.insert(ChiaveProfessionisti(ruolo), firma);
    }

    // The thousandths switch.
    db::EsitoLettura esito;
    const QVariant abilMill = db::LeggiValore(certificazione, QStringLiteral("SELECT AbilMill FROM Lavoro"), &esito);
    if (esito.stato == db::LetturaFallita) return falloArchivio(QStringLiteral("Errore copiatura Calcoli"), esito.errore);
    // Only a failed read stops the write-back. Otherwise the switch is written only when the read
    // succeeded and the value differs from the agreed one.
    if (esito.riuscita() && cambiato(ChiaveAbilMill(), abilMill)) {
        db::CostruttoreSql campi;
        campi.CampoSql(QStringLiteral("AbilMill"), abilMill, db::vbInteger, true);
        // No WHERE clause is appended here, unlike the Rendimenti update, so every row of Calcoli
        // gets the value.
        if (QString e = db::EseguiComando(edificio, campi.SqlAggiornamento(edificio, QStringLiteral("Calcoli")), 1); !e.isEmpty())
            return fallito(QStringLiteral("Errore copiatura Calcoli"), e);
        accordati.insert(ChiaveAbilMill(), abilMill);
    }

    // The plant rows of the certificate rows.
    const std::vector<RigaDati> certificati = LeggiRigheDati(
        certificazione,
        QStringLiteral("SELECT IdZona,DatiMill,DatiAnnoC,DatiTpEdif,PrestEnRagg,Foglio,Mappale,Subalterno FROM Certificato ORDER BY IdZona"),
        errore);
    if (!errore.isEmpty()) return falloArchivio(QStringLiteral("Errore copiatura Rendimenti"), errore);
    // Pairs a column of the certificate row with the building job's column and the type given to
    // CampoSql.
    struct Condiviso {
        const char* certificato;
        const char* edificio;
        int tipo;
    };
    static const Condiviso condivisiZona[] = {
        {"DatiMill", "DatiMill", db::vbSingle},
        {"DatiAnnoC", "DatiAnnoC", db::vbString},
        {"DatiTpEdif", "NL_CR_TipoEd", db::vbString},
        {"PrestEnRagg", "NL_PrestRagg", db::vbSingle},
    };
    // The thousandths of the building's row, and of every zone when each has its own plant, are
    // 1000 by rule: the editor neither shows nor takes them.
    const std::optional<double> riscCentr = Numero(db::LeggiValore(certificazione, QStringLiteral("SELECT RiscCentrL FROM Lavoro"), &esito));
    if (esito.stato == db::LetturaFallita) return falloArchivio(QStringLiteral("Errore copiatura Rendimenti"), esito.errore);
    for (const RigaDati& r : certificati) {
        const QVariant id = r[QStringLiteral("IdZona")];
        const std::optional<double> numero = Numero(id);
        // A certificate row whose IdZona is not a number is skipped.
        if (!numero) continue;
        const long idZona = static_cast<long>(*numero);
        const std::optional<RigaDati> rendimenti = LeggiRigaDati(
            edificio, db::Istruzione(QStringLiteral("SELECT NL_RT_Catasto FROM Rendimenti WHERE ID_ZONA=?"), {static_cast<qlonglong>(idZona)}),
            errore);
        if (!errore.isEmpty()) return fallito(QStringLiteral("Errore copiatura Rendimenti"), errore);
        if (!rendimenti) continue;  // no plant row: nothing is added to the building job
        db::CostruttoreSql campi;
        QHash<QString, QVariant> scritti;
        for (const Condiviso& c : condivisiZona) {
            const QString campoC = QString::fromLatin1(c.certificato), campoE = QString::fromLatin1(c.edificio);
            const QVariant valore = r[campoC];
            // A Null RiscCentrL counts as 0. So with RiscCentrL Null, zone 3 still carries
            // DatiMill, while the building row (IdZona 0) never does.
            if (campoC == QLatin1String("DatiMill") && (idZona == 0 || riscCentr.value_or(0) != 0)) continue;
            // Only what the certifier changed goes back: a value the program put in the row
            // (handed over by the import, the automatic thousandths) is not typed.
            if (!CambiatoDalCertificatore(condivisi, idZona, campoC, campoE, valore)) continue;
            // The last argument is true only while no field has been added to this update yet.
            campi.CampoSql(campoE, valore, c.tipo, campi.Conta() == 0);
            scritti.insert(ChiaveZona(idZona, campoE), valore);
            // Each value is recorded under both its building-column key and its certificate-column
            // key. These keys reach accordati only after the row's update succeeded.
            scritti.insert(ChiaveCertificato(idZona, campoC), valore);
        }
        // The cadastral reference is written only when the building job has none. It is not added
        // to scritti, so it never becomes an agreed value.
        if (RitVuoto((*rendimenti)[QStringLiteral("NL_RT_Catasto")])) {
            const QString catasto = RiferimentoCatasto(r[QStringLiteral("Foglio")], r[QStringLiteral("Mappale")], r[QStringLiteral("Subalterno")]);
            if (!catasto.isEmpty()) campi.CampoSql(QStringLiteral("NL_RT_Catasto"), catasto, db::vbString, campi.Conta() == 0);
        }
        // Nothing changed for this zone, so no UPDATE is issued.
        if (campi.Conta() == 0) continue;
        db::Istruzione agg = campi.SqlAggiornamento(edificio, QStringLiteral("Rendimenti"));
        agg.Aggiungi(QStringLiteral(" WHERE ID_ZONA=?"), {static_cast<qlonglong>(idZona)});
        if (QString e = db::EseguiComando(edificio, agg, 1); !e.isEmpty()) return fallito(QStringLiteral("Errore copiatura Rendimenti"), e);
        accordati.insert(scritti);
    }

    // The builder, where the building job has none.
    const QVariant costruttore = db::LeggiValore(edificio, QStringLiteral("SELECT NL_Costruttore FROM Dati_Edificio"), &esito);
    // This read is on the building job, so a failure is reported as a building-job failure.
    if (esito.stato == db::LetturaFallita) return fallito(QStringLiteral("Errore copiatura costruttore"), esito.errore);
    if (esito.riuscita() && RitVuoto(costruttore)) {
        // The certification database's first builder row, in rowid order.
        const std::optional<RigaDati> riga = LeggiRigaDati(
            certificazione, QStringLiteral("SELECT Titolo,Cognome,Nome FROM RT_Profess WHERE TipoProf='CR_Costr' ORDER BY rowid"), errore);
        if (!errore.isEmpty()) return falloArchivio(QStringLiteral("Errore copiatura costruttore"), errore);
        if (riga) {
            const QString nome =
                NomeCostruttore((*riga)[QStringLiteral("Titolo")], (*riga)[QStringLiteral("Cognome")], (*riga)[QStringLiteral("Nome")]);
            // A name that is empty after trimming writes nothing.
            if (!nome.isEmpty()) {
                db::CostruttoreSql campi;
                campi.CampoSql(QStringLiteral("NL_Costruttore"), nome, db::vbString, true);
                if (QString e = db::EseguiComando(edificio, campi.SqlAggiornamento(edificio, QStringLiteral("Dati_Edificio")), 1); !e.isEmpty())
                    return fallito(QStringLiteral("Errore copiatura costruttore"), e);
            }
        }
    }
    // A failed commit is reported like any failed statement.
    if (QString e = t.Conferma(); !e.isEmpty()) return fallito(QStringLiteral("Errore copiatura lavoro"), e);

    // The values written are now agreed. Should this fail, the next write-back writes them again.
    db::Transazione tc(certificazione);
    // From here on, failures return "" without a message, because the building job already holds
    // the values.
    if (!tc.Attiva()) return {};
    if (!ScriviCondivisi(certificazione, accordati).isEmpty()) return {};
    tc.Conferma();
    return {};
}

} // namespace bv::certificazione
