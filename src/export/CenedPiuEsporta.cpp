#include "export/CenedPiuEsporta.h"

#include "export/CenedPiuDocumento.h"
#include "export/CenedPiuXml.h"
#include "export/ElencoMancanti.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/db/Transazione.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/ui/Avanzamento.h"
#include "platform/ui/Ui.h"
#include "verify/ComponentiZona.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <unistd.h>

namespace bv::esporta {

namespace {

// One file of the run.
struct FileCndDaScrivere {
    long idZona = 0;             // 0: the file of the ticked zones
    std::vector<long> zone;      // the zones it holds
    bool parziale = false;
    QString numero;              // the zone number shown in the progress texts ("0" for the building file)
    QString percorso;
    StatoCenedPiu stato;
};

void AvanzaCnd(ui::Avanzamento& a, qint64 fatti, const QString& testo) {
    if (!a.Passo(fatti, testo)) throw EsportazioneAnnullata();
}

std::optional<long> NumeroZonaCnd(db::Database& lavoro, long idZona) {
    const QVariant v =
        db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT NR_ZONA FROM Zone WHERE ID_ZONA=?"),
                                               {QVariant::fromValue<qlonglong>(idZona)}));
    if (const std::optional<int> n = db::InteroNoto(v)) return *n;
    return std::nullopt;
}

// The faults of the job's data shown one by one; more are summed up (they are on the job to
// mend, and the first ones tell where to start).
constexpr qsizetype kAvvisiMostrati = 20;

void MostraCnd(const EsitoCenedPiu& e, const QString& nomeLavoro) {
    if (!e.riuscito) {
        if (!e.annullato)
            ui::Messaggio(QStringLiteral("Esportazione CENED+ non eseguita: ") + e.errore +
                              (e.file.isEmpty() ? QStringLiteral(".\r\nNessun file è stato scritto nella cartella.")
                                                : QStringLiteral(".")),
                          QLatin1Char('x'));
        return;
    }
    if (!e.avvisi.isEmpty()) {
        QString m = QStringLiteral("Nei file CENED+ non sono stati esportati gli elementi seguenti:\r\n") +
                    e.avvisi.mid(0, kAvvisiMostrati).join(QStringLiteral("\r\n"));
        if (e.avvisi.size() > kAvvisiMostrati)
            m += QStringLiteral("\r\n... e altri %1.").arg(QLocale().toString(static_cast<qlonglong>(e.avvisi.size() - kAvvisiMostrati)));
        ui::Messaggio(m, QLatin1Char('x'));
    }
    QString m;
    if (!e.mancanti.isEmpty()) {
        // Kept in a file beside the export: its kind is what the line says is missing, after
        // the unit ("Zona 2 - Uffici: numero di persone ...").
        std::vector<Mancanza> mancanze;
        mancanze.reserve(static_cast<std::size_t>(e.mancanti.size()));
        for (const QString& riga : e.mancanti) {
            const qsizetype due = riga.lastIndexOf(QStringLiteral(": "));
            mancanze.push_back({riga, due < 0 ? riga : riga.mid(due + 2)});
        }
        m = ElencoMancanti(QDir(e.cartella).filePath(FileMancantiCenedPiu(nomeLavoro)),
                           QStringLiteral("Nei file CENED+ sono stati lasciati vuoti i valori che mancano nel lavoro"), mancanze);
    }
    if (!e.fissi.isEmpty())
        m += (m.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) +
             QStringLiteral("Valori fissi del formato, non presi dal lavoro:\r\n") + e.fissi.join(QStringLiteral("\r\n"));
    if (!m.isEmpty()) ui::Messaggio(m, QLatin1Char('!'));
}

// The old file of a target kept under a hidden name beside it until the new set is in place.
struct VecchioCnd {
    QString destinazione;
    QString copia;  // "" when the target did not exist
};

// Puts every file of the run in place, or none: the room for what is still to be written is
// checked first, every file is flushed to the disk before any target is touched, and the old
// files stay (as links beside their targets) until every new one is in place; a failure puts
// them back and removes the new ones. Throws ErroreRun with the cause.
void ConfermaInsiemeCnd(std::vector<std::unique_ptr<ScrittoreCenedPiu>>& scrittori, const QString& cartella,
                        QStringList& scritti) {
    qint64 daScrivere = 0;
    for (const auto& x : scrittori) daScrivere += x->InSospeso();
    const QStorageInfo disco(cartella);
    if (disco.isValid() && disco.isReady() && disco.bytesAvailable() < daScrivere)
        throw ErroreRun(err::DiscoPieno, QStringLiteral("Disco pieno: i file richiedono %1 kB, liberi %2 kB")
                                             .arg((daScrivere + 1023) / 1024)
                                             .arg(disco.bytesAvailable() / 1024));
    for (auto& x : scrittori) x->Prepara();

    std::vector<VecchioCnd> vecchi;
    const auto scarta = [&] {
        for (const VecchioCnd& v : vecchi)
            if (!v.copia.isEmpty()) QFile::remove(v.copia);
    };
    for (const auto& x : scrittori) {
        VecchioCnd v{x->DestinazioneReale(), QString()};
        if (QFileInfo::exists(v.destinazione)) {
            const QFileInfo info(v.destinazione);
            v.copia = info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".~vecchio.part"));
            QFile::remove(v.copia);
            if (::link(QFile::encodeName(v.destinazione).constData(), QFile::encodeName(v.copia).constData()) != 0 &&
                !QFile::copy(v.destinazione, v.copia)) {
                const int e = files::NumeroErrore(errno);
                scarta();
                throw ErroreRun(e, err::DescrizioneFile(e));
            }
        }
        vecchi.push_back(v);
    }
    std::size_t posti = 0;
    try {
        for (; posti < scrittori.size(); ++posti) scrittori[posti]->Conferma();
    } catch (const ErroreRun&) {
        // The set is put back as it was: every old file again, no new file.
        for (std::size_t i = 0; i < posti; ++i) {
            const VecchioCnd& v = vecchi[i];
            if (v.copia.isEmpty()) QFile::remove(v.destinazione);
            else ::rename(QFile::encodeName(v.copia).constData(), QFile::encodeName(v.destinazione).constData());
        }
        scarta();
        throw;
    }
    scarta();
    for (const auto& x : scrittori) scritti.append(x->Destinazione());
}

} // namespace

QString NomeFileCenedPiu(const QString& nomeLavoro, std::optional<long> numeroZona) {
    return numeroZona ? nomeLavoro + QStringLiteral(" - CENED+ ZONA %1.xml").arg(*numeroZona)
                      : nomeLavoro + QStringLiteral(" - CENED+ Edificio.xml");
}

QString TitoloCartellaCenedPiu() { return QStringLiteral("Indicare la cartella in cui esportare i file XML per CENED+"); }

QString TestoEsportatiCenedPiu(const QString& cartella) {
    return QStringLiteral("XML esportati nella cartella:\r\n") + cartella;
}

bool ParzialeCenedPiu(const std::vector<ZonaSpuntata>& zone) {
    for (const ZonaSpuntata& z : zone)
        if (!z.spuntata) return true;
    return false;
}

namespace {

// One run into r.cartella, told nothing (but the progress).
EsitoCenedPiu EsportaNellaCartellaCnd(db::Database& lavoro, db::Database* clima, const RichiestaCenedPiu& r) {
    EsitoCenedPiu esito;
    esito.cartella = r.cartella;
    std::vector<long> spuntate;
    for (const ZonaSpuntata& z : r.zone)
        if (z.spuntata) spuntate.push_back(z.idZona);

    // The files of the run: the building file, or one per ticked zone.
    std::vector<FileCndDaScrivere> elenco;
    const QDir cartella(r.cartella);
    try {
        if (r.fileUnico || r.zone.empty()) {
            FileCndDaScrivere f;
            f.zone = spuntate;
            f.parziale = ParzialeCenedPiu(r.zone);
            f.numero = QStringLiteral("0");
            f.percorso = cartella.filePath(NomeFileCenedPiu(r.nomeLavoro, std::nullopt));
            elenco.push_back(std::move(f));
        } else {
            for (long id : spuntate) {
                const std::optional<long> nr = NumeroZonaCnd(lavoro, id);
                if (!nr) throw ErroreRun(err::ChiamataNonValida, QStringLiteral("La zona con identificativo %1 non è nel lavoro o non ha numero").arg(id));
                FileCndDaScrivere f;
                f.idZona = id;
                f.zone = {id};
                f.parziale = true;
                f.numero = QString::number(*nr);
                f.percorso = cartella.filePath(NomeFileCenedPiu(r.nomeLavoro, *nr));
                elenco.push_back(std::move(f));
            }
        }
    } catch (const ErroreRun& e) {
        esito.errore = e.descrizione();
        esito.numeroErrore = e.numero();
        return esito;
    }

    // Progress: for each file, reading (1), writing (2), one step per unit (4 ...), copying.
    qint64 totale = 0;
    for (const FileCndDaScrivere& f : elenco) totale += static_cast<qint64>(f.zone.empty() ? 1 : f.zone.size()) + 5;
    std::vector<std::unique_ptr<ScrittoreCenedPiu>> scrittori;
    // The job is read under one lock, the envelope archive once for every file and zone.
    const db::LetturaUnica lettura(lavoro);
    LetturaArchivioComponenti archivio(lavoro);
    // The computed job, once for every file.
    const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(lavoro);
    // The lines already gathered from the files, so that a line given again is found at once.
    QSet<QString> mancantiDetti, fissiDetti;
    try {
        ui::Avanzamento avanzamento(QStringLiteral("Esportazione CENED+"), totale, true);
        qint64 base = 0;
        for (FileCndDaScrivere& f : elenco) {
            AvanzaCnd(avanzamento, base + 1, QStringLiteral("Lettura dati ... - Zona:") + f.numero);
            f.stato = CaricaStatoCenedPiu(lavoro, clima, r.certificato, f.zone, f.idZona, f.parziale, calcolato);
            f.stato.soloInvolucro = r.soloInvolucro;
            CaricaSezioniCenedPiu(lavoro, clima, f.stato, &archivio, calcolato);
            const qint64 n = static_cast<qint64>(f.stato.zone.size());
            AvanzaCnd(avanzamento, base + 2, QStringLiteral("Scrittura XML ... - Zona:") + f.numero);
            auto x = std::make_unique<ScrittoreCenedPiu>(f.percorso);
            x->Riga(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
            ScriviDatiCenedPiu(*x, f.stato, CodicePosizioneCenedPiu(f.stato), [&](int k, const ZonaCenedPiu& z) {
                AvanzaCnd(avanzamento, base + k + 4, QStringLiteral("Copia XML Zona ") + z.idZona + QStringLiteral("..."));
            });
            AvanzaCnd(avanzamento, base + n + 4, QStringLiteral("Copia XML ... - Zona:") + f.numero);
            scrittori.push_back(std::move(x));
            for (const QString& m : f.stato.mancanti) {
                const QString riga = elenco.size() > 1 ? QStringLiteral("File della zona %1 - ").arg(f.numero) + m : m;
                if (!mancantiDetti.contains(riga)) {
                    mancantiDetti.insert(riga);
                    esito.mancanti.append(riga);
                }
            }
            for (const QString& v : f.stato.fissi)
                if (!fissiDetti.contains(v)) {
                    fissiDetti.insert(v);
                    esito.fissi.append(v);
                }
            for (const QString& a : f.stato.avvisi)
                esito.avvisi.append(elenco.size() > 1 ? QStringLiteral("File della zona %1 - ").arg(f.numero) + a : a);
            base += n + 5;
        }
        // Every file is complete: they take their places together.
        ConfermaInsiemeCnd(scrittori, r.cartella, esito.file);
        esito.riuscito = true;
    } catch (const EsportazioneAnnullata&) {
        esito.annullato = true;
        esito.errore = QStringLiteral("esportazione annullata dall'utente");
    } catch (const ErroreRun& e) {
        esito.errore = e.descrizione();
        esito.numeroErrore = e.numero();
        if (!esito.file.isEmpty())
            esito.errore += QStringLiteral(" (file già scritti: ") + esito.file.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    scrittori.clear();
    if (!esito.riuscito) {
        esito.mancanti.clear();
        esito.avvisi.clear();
        esito.fissi.clear();
    }
    return esito;
}

} // namespace

QString FileMancantiCenedPiu(const QString& nomeLavoro) { return nomeLavoro + QStringLiteral(" - CENED+ Dati mancanti.txt"); }

QString TestoSolaLetturaCenedPiu(const QString& cartella, int numero) {
    return files::TestoCartellaSolaLettura(cartella, numero) +
           QStringLiteral(": i file CENED+ non vi si possono scrivere.\r\nScegliere un'altra cartella?");
}

EsitoCenedPiu EsportaCenedPiu(db::Database& lavoro, db::Database* clima, const RichiestaCenedPiu& richiesta) {
    if (!richiesta.zone.empty() &&
        std::none_of(richiesta.zone.begin(), richiesta.zone.end(), [](const ZonaSpuntata& z) { return z.spuntata; })) {
        ui::Messaggio(QStringLiteral("Selezionare almeno una zona"), QLatin1Char('x'));
        EsitoCenedPiu esito;
        esito.cartella = richiesta.cartella;
        esito.errore = QStringLiteral("nessuna zona selezionata");
        return esito;
    }
    RichiestaCenedPiu r = richiesta;
    for (;;) {
        EsitoCenedPiu esito = EsportaNellaCartellaCnd(lavoro, clima, r);
        // A folder nobody may write in: waiting does not mend it, another folder does.
        if (!files::SolaLettura(esito.numeroErrore)) {
            MostraCnd(esito, r.nomeLavoro);
            return esito;
        }
        if (ui::Domanda(TestoSolaLetturaCenedPiu(r.cartella, esito.numeroErrore), ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si)
            return esito;
        const QString altra = ui::ScegliCartella(TitoloCartellaCenedPiu(), r.cartella);
        if (altra.isEmpty()) return esito;
        r.cartella = altra;
    }
}

} // namespace bv::esporta
