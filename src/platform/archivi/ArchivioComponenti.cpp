/*
 * Reads chosen records, layer rows and single fields from the archives that a shared BvArch20
 * keeps open, and builds the printed list of archives as an RTF document that it saves and then
 * opens. Failures leave their text in m_errore, mostly copied from BvArch20::UltimoErrore.
 * LeggiScelta combines a LeggoRec lookup on table 1 with LeggiRigheArchivio for the layers of a
 * structure. DocumentoArchivi pairs the groups of table 0 with the records of table 1 through the
 * group column of CampoArchivio.
 */
#include "platform/archivi/ArchivioComponenti.h"

#include "platform/archivi/Rtf.h"
#include "platform/db/Catalogo.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"

#include <QMetaType>

namespace bv::archivi {

// An archive number missing from ElencoArchivi is titled by the number itself: TitoloArchivio(99,
// false) gives "Archivio Brenvalto - 99".
QString TitoloArchivio(int archivio, bool utente) {
    const VoceArchivio* voce = TrovaVoce(archivio);
    const QString nome = voce ? voce->descrizione : QString::number(archivio);
    return (utente ? QStringLiteral("Archivio Utente - ") : QStringLiteral("Archivio Brenvalto - ")) + nome;
}

ArchivioComponenti::ArchivioComponenti(BvArch20& archivi) : m_archivi(archivi) {}

// A failed lookup leaves scelta empty and the error in m_errore, but a failed layer read still
// returns true, with righe empty. A code of 0 reaches the cursor case of LeggoRec and hands back
// the current cursor row of table 1.
bool ArchivioComponenti::LeggiScelta(int archivio, bool utente, long codice, SceltaArchivio& scelta) {
    scelta.svuota();
    if (m_archivi.LeggoRec(archivio, 1, utente ? 1 : 0, codice, scelta.tracciato, scelta.valori) != 0) {
        m_errore = m_archivi.UltimoErrore();
        scelta.svuota();
        return false;
    }
    for (int i = 0; i < scelta.valori.size(); ++i) scelta.campi << i;
    FileArchivioAperto* a = m_archivi.Archivio(archivio, utente);
    const Tracciato* strati = a ? a->Tabella(2) : nullptr;
    if (archivio == ArchivioStrutture && strati && !strati->vuoto()) {
        QList<int> colonne;
        for (int i = 0; i < strati->campi.size(); ++i) colonne << i;
        // The structure code matches field 0 of table 2, and all its fields are asked in field
        // order, so righe comes back as [field][row].
        scelta.righe = LeggiRigheArchivio(archivio, 2, utente, QString::number(codice), {}, colonne);
    }
    return true;
}

// A non-negative column indexes valori directly, and an index past its end gives Null. For a
// table-1 record without a group field, code 2305 gives group 2305 / 100 = 23. Any table other
// than 0 and 1 gives Null for ColonnaGruppo.
QVariant ArchivioComponenti::CampoArchivio(const QVariantList& valori, const Tracciato& tracciato, int colonna) {
    if (colonna >= 0) return colonna < valori.size() ? valori[colonna] : QVariant();
    if (valori.isEmpty()) return {};
    if (colonna == ColonnaCodice) return valori[0];
    if (colonna == ColonnaGruppo) {
        if (tracciato.tabella == 0) return valori[0];
        if (tracciato.tabella == 1 && tracciato.campoGruppo >= 0) return valori.value(tracciato.campoGruppo);
        if (tracciato.tabella == 1 && tracciato.campoGruppo == GruppoDaCodice && !valori[0].isNull())
            return QVariant(valori[0].toLongLong() / CodiciPerGruppo);
    }
    return {};
}

// Rows come in the default order of Seleziona and are turned into [column][row] for the columns
// asked. With colonne {0, 3} and four rows, the result is two lists of four values. No matching
// row gives an empty result with m_errore cleared, and colonne is then not checked.
QList<QVariantList> ArchivioComponenti::LeggiRigheArchivio(int archivio, int tabella, bool utente, const QString& chiave,
                                                           const QString& filtro, const QList<int>& colonne) {
    m_errore.clear();
    bool ok = false;
    const qlonglong codice = chiave.trimmed().toLongLong(&ok);
    if (!ok) {
        m_errore = QStringLiteral("Codice non valido: %1").arg(chiave);
        return {};
    }
    // The key becomes a bound value of the filter; the caller's own filter is kept apart in
    // parentheses.
    QString condizione = QStringLiteral("@0@=") + QString::number(codice);
    if (!filtro.trimmed().isEmpty()) condizione += QStringLiteral(" AND (") + filtro + QLatin1Char(')');
    QList<QVariantList> righe;
    Tracciato t;
    if (m_archivi.Seleziona(archivio, tabella, utente, condizione, {}, righe, &t) != 0) {
        m_errore = m_archivi.UltimoErrore();
        return {};
    }
    if (righe.isEmpty()) return {};
    QList<QVariantList> risultato;
    for (int c : colonne) {
        if (c < 0 || c >= t.campi.size()) {
            m_errore = QStringLiteral("Colonna %1 inesistente").arg(c);
            return {};
        }
        QVariantList colonna;
        for (const auto& riga : righe) colonna << riga[c];
        risultato << colonna;
    }
    return risultato;
}

// On failure both outputs are reset, so a stale layout never sits next to a failed result. The
// non-zero value of LeggoRec is passed through unchanged.
int ArchivioComponenti::TrovaInArchivio(int archivio, int tabella, bool utente, long codice, Tracciato& tracciato,
                                        QVariantList& valori) {
    m_errore.clear();
    const int esito = m_archivi.LeggoRec(archivio, tabella, utente ? 1 : 0, codice, tracciato, valori);
    if (esito != 0) {
        m_errore = m_archivi.UltimoErrore();
        tracciato = Tracciato();
        valori.clear();
    }
    return esito;
}

// ---- Printed list ----------------------------------------------------------------------

namespace {

// Null or invalid values print as empty cells. Doubles and floats go through FormattaNumero with
// an empty format, and all other types go through the string conversion of QVariant.
QString testoValore(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return FormattaNumero(v.toDouble(), QString());
    default: return v.toString();
    }
}

QList<int> campiMostrati(const Tracciato& t) {
    QList<int> campi;
    for (const auto& c : t.campi)
        if (!c.didascalia.isEmpty()) campi << c.numero;
    return campi;
}

} // namespace

// The flag names the maker's copy, so each archive is selected with !produttore as the user flag.
// Each archive after the first starts on a new page. An archive that cannot be read, or that holds
// neither groups nor records, gets a single paragraph instead.
QByteArray ArchivioComponenti::DocumentoArchivi(const QList<int>& archivi, bool produttore) {
    DocumentoRtf doc;
    bool prima = true;
    for (int numero : archivi) {
        if (!prima) doc.NuovaPagina();
        prima = false;
        doc.Titolo(TitoloArchivio(numero, !produttore));
        QList<QVariantList> gruppi, record;
        Tracciato tg, tr;
        if (m_archivi.Seleziona(numero, 0, !produttore, {}, {}, gruppi, &tg) != 0 ||
            m_archivi.Seleziona(numero, 1, !produttore, {}, {}, record, &tr) != 0) {
            doc.Paragrafo(QStringLiteral("Archivio non disponibile: ") + m_archivi.UltimoErrore());
            continue;
        }
        if (gruppi.isEmpty() && record.isEmpty()) {
            doc.Paragrafo(QStringLiteral("L'archivio non contiene dati."));
            continue;
        }
        const QList<int> colonne = campiMostrati(tr);
        QStringList intestazione;
        QList<int> pesi;
        for (int c : colonne) {
            intestazione << tr.campi[c].didascalia;
            const bool descrizione = tr.campi[c].nome.compare(QLatin1String("Descrizione"), Qt::CaseInsensitive) == 0;
            // Widths are relative weights: a Descrizione column gets 5 shares, other text columns
            // 2, and every other type 1.
            pesi << (descrizione ? 5 : tr.campi[c].tipo == db::dbText ? 2 : 1);
        }
        for (const auto& g : gruppi) {
            QStringList titolo;
            for (int c : campiMostrati(tg)) {
                const QString v = testoValore(g.value(c));
                // The group number is prefixed by its caption, and the other shown fields are
                // added only when they are not empty.
                if (c == 0) titolo << tg.campi[0].didascalia + QLatin1Char(' ') + v;
                else if (!v.isEmpty()) titolo << v;
            }
            doc.Sottotitolo(titolo.join(QStringLiteral(" - ")));
            const QVariant gruppo = g.value(0);
            QList<QStringList> righe;
            for (const auto& r : record) {
                // Every record is compared with every group by the group that CampoArchivio
                // derives. A record whose group is absent from table 0 is therefore not printed.
                if (CampoArchivio(r, tr, ColonnaGruppo).toLongLong() != gruppo.toLongLong()) continue;
                QStringList celle;
                for (int c : colonne) celle << testoValore(r.value(c));
                righe << celle;
            }
            if (righe.isEmpty()) doc.Paragrafo(QStringLiteral("Nessun record."));
            else doc.Tabella(intestazione, righe, pesi);
        }
    }
    return doc.Chiudi();
}

// Cancelling the dialog returns false with m_errore empty. The .rtf extension is added when the
// chosen name lacks it, and a write error is both stored and shown.
bool ArchivioComponenti::StampaArchivi(QWidget* proprietario, const QList<int>& archivi, bool produttore) {
    m_errore.clear();
    ui::OpzioniDialogo opzioni;
    opzioni.titolo = QStringLiteral("Stampa archivi");
    if (CartellaStampe) opzioni.cartella = CartellaStampe();
    opzioni.nomeFile = produttore ? QStringLiteral("ArchiviBrenvalto.rtf") : QStringLiteral("ArchiviUtente.rtf");
    opzioni.estensione = QStringLiteral("rtf");
    opzioni.filtro = QStringLiteral("Documento RTF (*.rtf)|*.rtf");
    opzioni.proprietario = proprietario;
    QString percorso = ui::DialogoSalva(opzioni);
    if (percorso.isEmpty()) return false;
    if (!percorso.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive)) percorso += QStringLiteral(".rtf");
    const int errore = files::ScriviFileSicuro(percorso, DocumentoArchivi(archivi, produttore));
    if (errore != 0) {
        m_errore = QStringLiteral("Impossibile scrivere il file %1 (errore %2)").arg(percorso).arg(errore);
        ui::Messaggio(m_errore, QLatin1Char('x'));
        return false;
    }
    ui::ApriDocumento(percorso);
    return true;
}

} // namespace bv::archivi
