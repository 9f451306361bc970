#include "export/Cened2008Esporta.h"

#include "export/Cened2008Lettura.h"
#include "export/Cened2008Testo.h"
#include "export/ElencoMancanti.h"
#include "platform/db/Db.h"
#include "platform/db/RigheInMemoria.h"
#include "platform/db/Transazione.h"
#include "platform/files/ScrittoreInSerie.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/ui/Avanzamento.h"
#include "platform/ui/Ui.h"
#include "platform/zip/Zip.h"
#include "shell/DatiGenerali.h"
#include "verify/ComponentiZona.h"
#include "verify/DatiVerifica.h"
#include "verify/RegoleLombardia.h"

#include <QDir>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

namespace bv::cened2008 {

namespace {

// The first row of a query as a list of its columns; empty with the reason when it fails or
// gives no row.
QVariantList PrimaRiga(db::Database& lavoro, const db::Istruzione& sql, QString& errore, bool& nessunaRiga) {
    db::EsitoLettura esito;
    const QList<QVariantList> righe = db::LeggiRighe(sql, lavoro, 1, &esito);
    nessunaRiga = false;
    if (esito.stato == db::LetturaFallita) {
        errore = esito.errore;
        return {};
    }
    QVariantList riga;
    for (const QVariantList& campo : righe) {
        if (campo.isEmpty()) break;
        riga.append(campo.first());
    }
    if (riga.isEmpty()) nessunaRiga = true;
    return riga;
}

QString Testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The name "Cognome Nome" of the professional of a role; missing when there is no row or the
// name is Null.
std::optional<QString> Professionista(db::Database& lavoro, const char* ruolo, QString& errore) {
    db::EsitoLettura esito;
    const QVariant v = db::LeggiValore(
        lavoro, db::Istruzione(QStringLiteral("SELECT Cognome || ' ' || Nome FROM RT_Profess WHERE TipoProf=?"),
                               {QString::fromLatin1(ruolo)}),
        &esito);
    if (esito.stato == db::LetturaFallita) errore = esito.errore;
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

QString Dove(long zona, std::optional<long> nrZona) {
    if (zona == 0) return QStringLiteral("Edificio");
    return nrZona ? QStringLiteral("Zona %1").arg(*nrZona) : QStringLiteral("Zona (id %1)").arg(zona);
}

} // namespace

bool DocumentoCened(long zona, const FonteCened& fonte, QString& documento, QString& nomeFile, EsitoCened& esito,
                    LetturaArchivioComponenti* archivio, const risultati::LavoroCalcolato& calcolato) {
    db::Database& lavoro = fonte.lavoro;
    esito.zona = zona;
    esito.dove = Dove(zona, std::nullopt);
    QString errore;
    bool vuota = false;

    // The zone's number: it names the file and the building.
    std::optional<long> nrZona;
    if (zona > 0) {
        const QVariantList r =
            PrimaRiga(lavoro, db::Istruzione(QStringLiteral("SELECT NR_ZONA FROM Zone WHERE ID_ZONA=?"), {qlonglong(zona)}),
                      errore, vuota);
        if (!errore.isEmpty()) {
            esito.errore = QStringLiteral("lettura della zona non riuscita (%1)").arg(errore);
            return false;
        }
        if (vuota) {
            esito.errore = QStringLiteral("la zona non esiste nel lavoro");
            return false;
        }
        bool ok = false;
        const long n = r.value(0).toLongLong(&ok);
        if (r.value(0).isNull() || !ok) {
            esito.errore = QStringLiteral("la zona non ha un numero (NR_ZONA): il file non si può nominare");
            return false;
        }
        nrZona = n;
        esito.dove = Dove(zona, nrZona);
    }

    // The verification record of the zone, by the Lombardia loader.
    DatiVerifica verifica;
    const StatoLombardia stato = Lomb_CaricaVerificheLavoro(zona, lavoro, verifica, archivio, calcolato);
    if (!stato.trovato) {
        esito.errore = QStringLiteral("nessun impianto (riga dei rendimenti) per %1: eseguire il calcolo dei rendimenti")
                           .arg(zona == 0 ? QStringLiteral("l'edificio") : QStringLiteral("la zona"));
        return false;
    }

    // The plant and zone record of the export: the zone's plant row with its zone, or the
    // building's plant row (ID_ZONA 0) with the building's data.
    const db::Istruzione record =
        zona > 0 ? db::Istruzione(QStringLiteral("SELECT Rendimenti.DatiAnnoC FROM Rendimenti INNER JOIN Zone "
                                                 "ON Rendimenti.ID_ZONA=Zone.ID_ZONA WHERE Rendimenti.ID_ZONA=?"),
                                  {qlonglong(zona)})
                 : db::Istruzione(QStringLiteral("SELECT Rendimenti.DatiAnnoC FROM Rendimenti, Dati_Edificio "
                                                 "WHERE Rendimenti.ID_ZONA=0"));
    const QVariantList rec = PrimaRiga(lavoro, record, errore, vuota);
    if (!errore.isEmpty() || vuota) {
        esito.errore = errore.isEmpty()
                           ? QStringLiteral("nessun impianto (riga dei rendimenti) per %1")
                                 .arg(zona == 0 ? QStringLiteral("l'edificio") : QStringLiteral("la zona"))
                           : QStringLiteral("lettura dell'impianto non riuscita (%1)").arg(errore);
        return false;
    }

    // The general data of the job.
    const QVariantList gen = PrimaRiga(
        lavoro,
        db::Istruzione(QStringLiteral("SELECT (SELECT Provincia FROM Dati_Comune LIMIT 1), (SELECT Comune FROM Dati_Comune LIMIT 1), "
                                      "(SELECT INDIRIZZO FROM Calcoli LIMIT 1), (SELECT COMMITTENTE FROM Calcoli LIMIT 1), "
                                      "(SELECT CATEG_DPR412 FROM Dati_Edificio LIMIT 1)")),
        errore, vuota);
    DatiGenerali generali;
    if (errore.isEmpty()) errore = LeggiDatiGenerali(lavoro, generali);
    if (!errore.isEmpty()) {
        esito.errore = QStringLiteral("lettura dei dati generali non riuscita (%1)").arg(errore);
        return false;
    }

    DatiEdificio d;
    d.zona = zona;
    d.dove = esito.dove;
    d.caption = fonte.caption;
    d.nrZona = nrZona;
    d.siglaProvincia = Testo(gen.value(0)).trimmed();
    d.comune = Testo(gen.value(1));
    d.indirizzo = Testo(gen.value(2));
    d.committente = Testo(gen.value(3));
    d.categoria = Testo(gen.value(4));
    d.variazioneTemp = generali.VariazioneTemp;
    if (!rec.value(0).isNull()) d.annoCostruzione = rec.value(0).toString();
    d.direttoreLavori = Professionista(lavoro, "RT_DirIso", errore);
    d.progettista = Professionista(lavoro, "RT_PrgIso", errore);
    if (!errore.isEmpty()) {
        esito.errore = QStringLiteral("lettura dei professionisti non riuscita (%1)").arg(errore);
        return false;
    }
    d.interventoLomb = verifica.NL_Appl;

    if (d.siglaProvincia.isEmpty()) {
        d.motivoProvincia = QStringLiteral("provincia non indicata");
    } else if (!fonte.clima) {
        d.motivoProvincia = QStringLiteral("archivio climatico non disponibile");
    } else {
        db::EsitoLettura esitoClima;
        const QVariant p = db::LeggiValore(
            *fonte.clima,
            db::Istruzione(QStringLiteral("SELECT Provincia FROM TerritorioIstat WHERE SiglaPr=?"), {d.siglaProvincia}),
            &esitoClima);
        if (!p.isNull() && !p.toString().isEmpty())
            d.provincia = p.toString();
        else if (esitoClima.stato == db::LetturaFallita)
            d.motivoProvincia = QStringLiteral("lettura dell'archivio climatico non riuscita (%1)").arg(esitoClima.errore);
        else
            d.motivoProvincia = QStringLiteral("sigla di provincia \"%1\" non trovata nell'archivio climatico").arg(d.siglaProvincia);
    }

    // The envelope, the rooms and the plants of the zone.
    DatiInvolucro involucro;
    involucro.dove = esito.dove;
    involucro.variazioneTemp = d.variazioneTemp;
    if (!LeggiInvolucro(zona, lavoro, involucro, errore)) {
        esito.errore = QStringLiteral("lettura dell'involucro non riuscita (%1)").arg(errore);
        return false;
    }
    DatiImpianto impianto;
    impianto.dove = esito.dove;
    impianto.categoria = d.categoria;
    if (!LeggiImpianto(zona, verifica, lavoro, calcolato, impianto, errore)) {
        esito.errore = QStringLiteral("lettura dell'impianto non riuscita (%1)").arg(errore);
        return false;
    }

    documento.clear();
    documento += QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + Acapo;
    documento += QStringLiteral("<dataroot>") + Acapo;
    documento += Cened_Edificio(d, esito.avvisi);
    documento += QStringLiteral("<involucri_opachi>") + Acapo;
    documento += Cened_InvOpachi(involucro, esito.avvisi);
    documento += QStringLiteral("</involucri_opachi>") + Acapo;
    documento += QStringLiteral("<involucri_trasparenti>") + Acapo;
    documento += Cened_InvTrasp(involucro, esito.avvisi);
    documento += QStringLiteral("</involucri_trasparenti>") + Acapo;
    documento += Cened_AmbRisc(impianto, esito.avvisi);
    documento += Cened_ImpRisc(impianto, esito.avvisi);
    documento += Cened_Schema();
    documento += QStringLiteral("</dataroot>") + Acapo;

    nomeFile = zona > 0 ? fonte.caption + QStringLiteral(" - CENED - ZONA ") + QString::number(*nrZona) + QStringLiteral(".xml")
                        : fonte.caption + QStringLiteral(" - CENED - Edificio.xml");
    return true;
}

namespace {

// The whole export reads the job (and the climate archive) under one lock each, not one a
// query, each row set once (the zones read the same general data, climate, archive and window
// rows: the rows read for one are answered from memory to the next), the job's envelope
// archive once for every zone (Archivio, handed to each zone's document) and the computed job
// once (Calcolato).
class LetturaCened {
public:
    explicit LetturaCened(const FonteCened& fonte)
        : m_lavoro(fonte.lavoro), m_righeLavoro(fonte.lavoro), m_archivio(fonte.lavoro),
          m_calcolato(risultati::LeggiLavoroCalcolato(fonte.lavoro)) {
        if (fonte.clima) {
            m_clima.emplace(*fonte.clima);
            m_righeClima.emplace(*fonte.clima);
        }
    }

    LetturaArchivioComponenti& Archivio() { return m_archivio; }
    const risultati::LavoroCalcolato& Calcolato() const { return m_calcolato; }

private:
    db::LetturaUnica m_lavoro;
    db::RigheInMemoria m_righeLavoro;
    std::optional<db::LetturaUnica> m_clima;
    std::optional<db::RigheInMemoria> m_righeClima;
    LetturaArchivioComponenti m_archivio;
    risultati::LavoroCalcolato m_calcolato;
};

// The bytes of one zone's file, read within the export's reading; false, with the reason in
// esito, when there is nothing to write. usati (when given) holds the names given before in
// the same run, so that two zones of the same number never overwrite each other's file.
bool Prepara(long zona, const QString& cartella, const FonteCened& fonte, LetturaCened& lettura, QSet<QString>* usati,
             EsitoCened& esito, QByteArray& dati) {
    esito.zona = zona;
    esito.dove = Dove(zona, std::nullopt);
    try {
        QString documento, nome;
        if (!DocumentoCened(zona, fonte, documento, nome, esito, &lettura.Archivio(), lettura.Calcolato())) return false;
        esito.file = QDir(cartella).filePath(nome);
        if (usati) {
            if (usati->contains(nome)) {
                esito.errore = QStringLiteral("un'altra zona ha lo stesso numero: il file \"%1\" è già stato scritto e non viene "
                                              "sovrascritto")
                                   .arg(nome);
                return false;
            }
            usati->insert(nome);
        }
        int tolti = 0;
        // The document, then one more line end: the file ends with an empty line.
        documento += Acapo;
        dati = Cened_Byte(documento, &tolti);
        if (tolti > 0)
            esito.avvisi.push_back({esito.dove, QStringLiteral("testi"),
                                    QStringLiteral("%1 caratteri di controllo non ammessi in XML tolti dai testi del lavoro")
                                        .arg(tolti)});
        return true;
    } catch (const std::exception& e) {
        esito.errore = QStringLiteral("errore imprevisto durante l'esportazione (%1)").arg(QString::fromLocal8Bit(e.what()));
        return false;
    }
}

// The result of the file's writing (its error number, 0 when written).
void Scritto(EsitoCened& esito, int numero) {
    esito.riuscita = numero == 0;
    esito.numeroErrore = numero;
    if (numero != 0)
        esito.errore = QStringLiteral("impossibile scrivere il file \"%1\": %2")
                           .arg(QDir::toNativeSeparators(esito.file), zip::DescrizioneErroreZip(numero));
}

} // namespace

EsitoCened EsportaCened(long zona, const QString& cartella, const FonteCened& fonte) {
    LetturaCened lettura(fonte);
    EsitoCened esito;
    QByteArray dati;
    if (Prepara(zona, cartella, fonte, lettura, nullptr, esito, dati))
        Scritto(esito, files::ScriviFileSicuro(esito.file, dati, files::Scrittura::Singola));
    return esito;
}

std::vector<long> ZoneDaEsportare(db::Database& lavoro, QString* errore) {
    db::EsitoLettura esito;
    const QVariant per = db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT RENDIMENTI_PER FROM Calcoli LIMIT 1")), &esito);
    if (esito.stato == db::LetturaFallita) {
        if (errore) *errore = esito.errore;
        return {};
    }
    if (per.toInt() == 0) return {0};
    const QList<QVariantList> righe =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT ID_ZONA FROM Zone WHERE ID_ZONA>0 ORDER BY NR_ZONA, ID_ZONA")), lavoro,
                       0, &esito);
    if (esito.stato == db::LetturaFallita) {
        if (errore) *errore = esito.errore;
        return {};
    }
    std::vector<long> zone;
    if (!righe.isEmpty())
        for (const QVariant& v : righe.first()) zone.push_back(static_cast<long>(v.toLongLong()));
    return zone;
}

std::vector<EsitoCened> EsportaCenedLavoro(const QString& cartella, const FonteCened& fonte) {
    LetturaCened lettura(fonte);
    QString errore;
    const std::vector<long> zone = ZoneDaEsportare(fonte.lavoro, &errore);
    std::vector<EsitoCened> esiti;
    if (!errore.isEmpty()) {
        EsitoCened e;
        e.dove = QStringLiteral("Lavoro");
        e.errore = QStringLiteral("lettura delle zone non riuscita (%1)").arg(errore);
        esiti.push_back(e);
        return esiti;
    }
    if (zone.empty()) {
        EsitoCened e;
        e.dove = QStringLiteral("Lavoro");
        e.errore = QStringLiteral("il lavoro ha un impianto per zona ma nessuna zona");
        esiti.push_back(e);
        return esiti;
    }
    // What killed writers of the job's files left in the folder, once for all of them (each
    // file's name begins with the job's caption and " - CENED - "); the folder is flushed to
    // disk once after the last file.
    files::EliminaParzialiOrfani(cartella, (fonte.caption + QStringLiteral(" - CENED - ")).left(200));
    // Each file is written while the next zone is read and built.
    QSet<QString> usati;
    std::vector<std::size_t> dati; // the results whose file was given to the writer, in order
    std::vector<int> numeri;
    {
        // Shown until the last file is on disk.
        ui::Avanzamento avanzamento(QStringLiteral("Esportazione XML per CENED 2008"), static_cast<qint64>(zone.size()));
        files::ScrittoreInSerie scrittore;
        for (long z : zone) {
            // A folder nobody may write in refuses every other file as well.
            if (scrittore.Fermato()) break;
            EsitoCened esito;
            QByteArray byte;
            if (Prepara(z, cartella, fonte, lettura, &usati, esito, byte)) {
                dati.push_back(esiti.size());
                scrittore.Scrivi(esito.file, std::move(byte));
            }
            avanzamento.Passo(static_cast<qint64>(esiti.size()) + 1, esito.dove);
            esiti.push_back(std::move(esito));
        }
        numeri = scrittore.Attendi();
    }
    for (std::size_t i = 0; i < dati.size() && i < numeri.size(); ++i)
        if (numeri[i] != files::ScrittoreInSerie::NonTentato) Scritto(esiti[dati[i]], numeri[i]);
    // A failure every file would share ends the results at its refused file, as it ended the run.
    const auto rifiutato =
        std::find_if(esiti.begin(), esiti.end(), [](const EsitoCened& e) { return files::FermaLaSerie(e.numeroErrore); });
    if (rifiutato != esiti.end()) {
        rifiutato->nonTentate = zone.size() - static_cast<std::size_t>(rifiutato - esiti.begin()) - 1;
        esiti.erase(rifiutato + 1, esiti.end());
        return esiti;
    }
    files::SincronizzaCartella(cartella);
    return esiti;
}

QString TitoloCartellaCened2008() { return QStringLiteral("Indicare la cartella in cui esportare i file XML per CENED 2008"); }

QString TestoSolaLetturaCened2008(const QString& cartella, int numero) {
    return files::TestoCartellaSolaLettura(QDir::toNativeSeparators(cartella), numero) +
           QStringLiteral(": i file XML non vi si possono scrivere.\r\nScegliere un'altra cartella?");
}

EsportazioneCened EsportaCenedInCartella(const QString& cartella, const FonteCened& fonte) {
    EsportazioneCened e;
    e.cartella = cartella;
    for (;;) {
        e.esiti = EsportaCenedLavoro(e.cartella, fonte);
        const auto solaLettura = std::find_if(e.esiti.begin(), e.esiti.end(),
                                              [](const EsitoCened& x) { return files::SolaLettura(x.numeroErrore); });
        // Waiting does not mend a read-only folder, another folder does.
        if (solaLettura == e.esiti.end()) return e;
        if (ui::Domanda(TestoSolaLetturaCened2008(e.cartella, solaLettura->numeroErrore), ui::Pulsanti::SiNo,
                        QLatin1Char('!')) != ui::Si) {
            e.rinuncia = true;
            return e;
        }
        const QString altra = ui::ScegliCartella(TitoloCartellaCened2008(), e.cartella);
        if (altra.isEmpty()) {
            e.rinuncia = true;
            return e;
        }
        e.cartella = altra;
    }
}

QString FileMancantiCened2008(const QString& cartella, const QString& caption) {
    return QDir(cartella).filePath(caption + QStringLiteral(" - CENED - Dati mancanti.txt"));
}

QString MessaggioEsportazione(const QString& cartella, const std::vector<EsitoCened>& esiti, const QString& caption) {
    QString m;
    bool scritti = false;
    for (const EsitoCened& e : esiti) scritti = scritti || e.riuscita;
    m = scritti ? QStringLiteral("XML esportati nella cartella:") + Acapo + QDir::toNativeSeparators(cartella)
                : QStringLiteral("Nessun file XML esportato.");
    QStringList falliti;
    std::vector<esporta::Mancanza> mancanze;
    std::size_t nonTentate = 0;
    for (const EsitoCened& e : esiti) {
        if (!e.riuscita) falliti.append(e.dove + QStringLiteral(": ") + e.errore);
        nonTentate += e.nonTentate;
        if (e.riuscita)
            for (const Avviso& a : e.avvisi) mancanze.push_back({a.Testo(), a.elemento});
    }
    if (!falliti.isEmpty())
        m += Acapo + Acapo + QStringLiteral("File non esportati:") + Acapo + falliti.join(Acapo);
    if (nonTentate > 0)
        m += Acapo + (nonTentate == 1 ? QStringLiteral("Esportazione interrotta: un'altra zona non è stata esportata.")
                                      : QStringLiteral("Esportazione interrotta: altre %1 zone non sono state esportate.")
                                            .arg(QLocale().toString(static_cast<qulonglong>(nonTentate))));
    if (!mancanze.empty())
        m += Acapo + Acapo +
             esporta::ElencoMancanti(FileMancantiCened2008(cartella, caption),
                                     QStringLiteral("Dati mancanti nei file esportati"), mancanze);
    return m;
}

} // namespace bv::cened2008
