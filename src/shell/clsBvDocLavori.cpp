// The document's job files: a job file opened into a new working copy, a working copy opened,
// the working copy packed into its job file. The folders, options, the working-copy register
// and the recent jobs are the application object's; the window is the one the job is shown in.
#include "shell/clsBvDoc.h"

#include "platform/core/ErroreRun.h"
#include "platform/db/FileDelMotore.h"
#include "platform/files/EliminaCartella.h"
#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/files/UsoCondiviso.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Ui.h"
#include "platform/zip/Zip.h"
#include "shell/GestioneErrore.h"
#include "shell/ModuliEsterni.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace bv {

namespace {

// The question when a program writing into the job's database holds the save beyond its
// wait: the calculation program when it is the one at work on this job.
QString DomandaScritturaInCorso(const QString& cartellaLavoro) {
    const QString chi = ModuloAttivoSulLavoro(QStringLiteral("Bv310"), cartellaLavoro)
                            ? QStringLiteral("Il programma di calcolo sta scrivendo nel lavoro")
                            : QStringLiteral("Un altro programma sta scrivendo nel lavoro");
    return chi + QStringLiteral(" e non ha ancora finito:\ril lavoro si può salvare solo a scrittura conclusa.\r\r"
                                "Attendere la fine della scrittura e salvare?");
}

// What a save's keeper answers when the job file was not replaced: it changed since the save
// looked at it, or no save mark can be made beside it.
constexpr int kCambiatoIntanto = -1;
constexpr int kSegnoImpossibile = -2;

// The keeper of a save: the databases as the database keeper reads them, and the job file
// replaced only under the save's mark (files::SegnoSalvataggio), and only while it is still what
// this save expects: another program's save that landed while this one was packing is never
// written over unasked, whether or not the folder keeps locks.
class CustodeSalvataggio final : public zip::Custode {
public:
    CustodeSalvataggio(zip::Custode& database, const QString& file, const files::ImprontaFile& atteso, const QString& programma)
        : m_database(database), m_file(file), m_atteso(atteso), m_programma(programma) {}
    bool Escludi(const std::string& nome) const override { return m_database.Escludi(nome); }
    std::unique_ptr<zip::FileDaComprimere> Apri(const QString& percorso, int& errore) override {
        return m_database.Apri(percorso, errore);
    }
    int Sostituisci(int archivio, const std::function<int()>& sostituisci) override {
        // What is written, known before the mark is taken: the file this program leaves.
        m_scritto = files::ImprontaFile::Di(archivio);
        files::SegnoSalvataggio segno;
        if (!segno.Prendi(m_file, m_programma))
            return segno.Errore() != 0 ? files::NumeroErrore(segno.Errore()) : kSegnoImpossibile;
        if (!m_atteso.Uguale(m_file)) return kCambiatoIntanto;
        return sostituisci();
    }
    // The fingerprint of the file written.
    const files::ImprontaFile& Scritto() const { return m_scritto; }

private:
    zip::Custode& m_database;
    QString m_file;
    files::ImprontaFile m_atteso;
    QString m_programma;
    files::ImprontaFile m_scritto;
};

// The folders of this run whose lack of locks was said already.
QSet<QString>& CartelleSenzaBlocchi() {
    static QSet<QString> dette;
    return dette;
}

// A name with a folder (a job file's path), unlike the name of a new or converted job.
bool NomeConCartella(const QString& nome) { return nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')); }

// The waiting pointer on the job window for the length of a scope.
class PuntatoreAttesa {
public:
    explicit PuntatoreAttesa(FinestraLavoro* f) : m_f(f) {
        if (m_f) m_f->CursoreAttesa(true);
    }
    ~PuntatoreAttesa() {
        if (m_f) m_f->CursoreAttesa(false);
    }
    PuntatoreAttesa(const PuntatoreAttesa&) = delete;
    PuntatoreAttesa& operator=(const PuntatoreAttesa&) = delete;

private:
    FinestraLavoro* m_f;
};

} // namespace

EsitoLavoro clsBvDoc::NuovoLavoro(FinestraLavoro& finestra) {
    if (!m_app) return EsitoLavoro::NonFatto();
    PuntatoreAttesa attesa(&finestra);
    EsitoLavoro esito = EsitoLavoro::NonFatto();
    EseguiPasso(QStringLiteral("clsMain.NuovoLavoro"), [&] { esito = ApriFile(m_app->MasterLavoro(), finestra); });
    return esito;
}

EsitoLavoro clsBvDoc::ApriLavoro(const QString& vstrDirLavoro, FinestraLavoro& finestra) {
    if (!m_app) return EsitoLavoro::NonFatto();
    PuntatoreAttesa attesa(&finestra);
    EsitoLavoro esito = EsitoLavoro::NonFatto();
    EseguiPasso(QStringLiteral("clsMain.ApriLavoro"), [&] {
        if (!vstrDirLavoro.isEmpty() && !files::EsisteFile(vstrDirLavoro)) {
            esito = EsitoLavoro::NonFatto(QStringLiteral("Lavoro non valido o inesistente."));
            return;
        }
        QString percorso = vstrDirLavoro;
        if (percorso.isEmpty()) {
            if (m_app->StdOpenDlg != QLatin1String("Y")) return;
            ui::OpzioniDialogo o;
            o.titolo = QStringLiteral("Apri lavoro");
            o.estensione = m_app->Estensione;
            o.cartella = m_app->PathLavori;
            o.filtro = m_app->FiltroLavori();
            o.indiceFiltro = 1;
            o.proprietario = finestra.Finestra();
            percorso = ui::DialogoApri(o);
        }
        if (percorso.isEmpty()) return;
        // What saves killed before their rename left beside the jobs of the folder opened.
        files::EliminaTemporaneiLavori(QFileInfo(percorso).absolutePath(), m_app->Estensione);
        if (m_app->CercaLavoroAperto(percorso) == 0) {
            esito = EsitoLavoro::NonFatto(QStringLiteral("Il lavoro è già aperto"), QLatin1Char('!'));
            return;
        }
        // Marked open here, or read-only, before the job open now is closed.
        Accesso accesso;
        if (!PreparaAccesso(percorso, accesso, true)) return;
        esito = ApriFile(percorso, finestra, &accesso);
    });
    return esito;
}

EsitoLavoro clsBvDoc::ApriFile(const QString& fileLavoro, FinestraLavoro& finestra, Accesso* accesso) {
    if (!m_app->Docs.isEmpty()) {
        clsBvDoc* aperto = m_app->Docs.first();
        if (aperto) {
            const EsitoLavoro chiuso = aperto->Finish();
            if (!chiuso.riuscito) return chiuso;
        }
    }
    finestra.MostraRiquadroLavoro(false);
    QString cartella;
    if (!m_app->CreaTemporaneo(cartella))
        return EsitoLavoro::NonFatto(
            QStringLiteral("Copia di utilizzo del lavoro non riuscita:\r\nimpossibile creare la cartella temporanea."));
    // The file as it is before it is read: a change after this moment is found by the save.
    const files::ImprontaFile impronta = accesso ? files::ImprontaFile::Di(fileLavoro) : files::ImprontaFile();
    const int esito = zip::Decomprimi(fileLavoro, cartella);
    if (esito != 0) {
        // Nothing of the failed copy stays behind to be offered as an interrupted job.
        files::EliminaCartella(cartella);
        files::EliminaFile(cartella + QStringLiteral(".tmp"));
        return EsitoLavoro::NonFatto(QStringLiteral("Copia di utilizzo del lavoro non riuscita - Errore:") + Str(esito) +
                                     QStringLiteral("\r\n") + zip::DescrizioneErroreZip(esito));
    }
    m_app->ScriviRegistro(cartella, fileLavoro);
    if (accesso) m_app->ScriviImpronta(cartella, impronta.Testo());
    EsitoLavoro aperto = ApriCopia(fileLavoro, cartella, finestra, Copia::DelFile);
    if (aperto.riuscito && accesso) {
        const QString avviso = accesso->avviso;
        AdottaAccesso(std::move(*accesso), impronta, impronta.esiste);
        if (!avviso.isEmpty()) aperto = {true, avviso, QLatin1Char('i')};
    }
    return aperto;
}

bool clsBvDoc::PreparaAccesso(const QString& fileLavoro, Accesso& accesso, bool chiedi) {
    const QString file = files::PercorsoNativo(fileLavoro);
    const QString poi = QStringLiteral("\r\nIl lavoro è aperto in sola lettura: le modifiche si possono salvare solo con un altro "
                                       "nome o in un'altra cartella ('Salva con nome').");
    const files::StatoScrittura stato = files::ScritturaFile(file);
    if (stato != files::StatoScrittura::Scrivibile) {
        accesso.solaLettura = true;
        accesso.avviso = stato == files::StatoScrittura::FileSolaLettura
                             ? QStringLiteral("Il file del lavoro\r\n") + file + QStringLiteral("\r\nè di sola lettura.") + poi
                         : stato == files::StatoScrittura::FileDiAltroUtente
                             ? QStringLiteral("Il file del lavoro\r\n") + file +
                                   QStringLiteral("\r\nappartiene a un altro utente e la cartella non permette di sostituirlo.") + poi
                             : files::TestoCartellaSolaLettura(QFileInfo(file).absolutePath(),
                                                               stato == files::StatoScrittura::SupportoSolaLettura
                                                                   ? err::SupportoSolaLettura
                                                                   : err::CartellaSolaLettura) +
                                   QStringLiteral(":\r\n") + file + poi;
        return true;
    }
    auto blocco = std::make_unique<files::BloccoFile>();
    switch (blocco->Prendi(file, m_app ? m_app->ProgramName : QString())) {
    case files::BloccoFile::Esito::Preso: accesso.blocco = std::move(blocco); break;
    case files::BloccoFile::Esito::NonDisponibile: {
        // Nothing can be marked there: a second opening elsewhere is not told, the save's mark
        // and check remain. Said once in a run for each folder.
        const QString cartella = QFileInfo(file).absolutePath();
        if (!CartelleSenzaBlocchi().contains(cartella)) {
            CartelleSenzaBlocchi().insert(cartella);
            accesso.avviso = QStringLiteral("La cartella ") + cartella +
                             QStringLiteral(" non permette di segnare i lavori aperti: chi apre lo stesso lavoro da un altro "
                                            "programma o da un altro computer non ne sarà avvisato.\r\nUn salvataggio non "
                                            "sostituisce mai senza chiedere le modifiche salvate da un altro programma.");
        }
        break;
    }
    case files::BloccoFile::Esito::Occupato: {
        const QString chi = files::DescriviTitolare(blocco->Titolare());
        accesso.solaLettura = true;
        if (!chiedi) {
            accesso.avviso = QStringLiteral("Il lavoro\r\n") + file + QStringLiteral("\r\nè ora aperto da ") + chi +
                             QStringLiteral(".") + poi;
            break;
        }
        if (ui::Domanda(QStringLiteral("Il lavoro\r\n") + file + QStringLiteral("\r\nè già aperto da ") + chi +
                            QStringLiteral(".\r\n\r\nAprirlo in sola lettura? Le modifiche si potranno salvare solo con un "
                                           "altro nome ('Salva con nome')."),
                        ui::Pulsanti::SiNo, QLatin1Char('?')) != ui::Si)
            return false;
        break;
    }
    }
    return true;
}

QString clsBvDoc::Scrivibile(const QString& nome) const {
    if (!files::EsisteFile(nome)) return {};
    switch (files::ScritturaFile(nome)) {
    case files::StatoScrittura::Scrivibile: return {};
    case files::StatoScrittura::FileSolaLettura: return QStringLiteral("Il file è di sola lettura");
    case files::StatoScrittura::FileDiAltroUtente:
        return QStringLiteral("Il file appartiene a un altro utente e la cartella non permette di sostituirlo");
    case files::StatoScrittura::CartellaSolaLettura:
        return files::TestoCartellaSolaLettura(files::PercorsoNativo(QFileInfo(nome).absolutePath()), err::CartellaSolaLettura);
    case files::StatoScrittura::SupportoSolaLettura:
        return files::TestoCartellaSolaLettura(files::PercorsoNativo(QFileInfo(nome).absolutePath()), err::SupportoSolaLettura);
    }
    return {};
}

QString clsBvDoc::Riservabile(const QString& nome, std::unique_ptr<files::BloccoFile>& blocco) {
    blocco.reset();
    if (QString perche = Scrivibile(nome); !perche.isEmpty()) return perche;
    if (m_blocco && m_blocco->File().compare(nome, Qt::CaseInsensitive) == 0) return {};
    auto nuovo = std::make_unique<files::BloccoFile>();
    switch (nuovo->Prendi(files::PercorsoNativo(nome), m_app ? m_app->ProgramName : QString())) {
    case files::BloccoFile::Esito::Preso: blocco = std::move(nuovo); return {};
    case files::BloccoFile::Esito::NonDisponibile: return {};
    case files::BloccoFile::Esito::Occupato:
        return QStringLiteral("Il lavoro è aperto da ") + files::DescriviTitolare(nuovo->Titolare());
    }
    return {};
}

void clsBvDoc::AdottaAccesso(Accesso accesso, const files::ImprontaFile& impronta, bool improntaNota) {
    m_blocco = std::move(accesso.blocco);
    SolaLettura = accesso.solaLettura;
    m_impronta = impronta;
    m_improntaNota = improntaNota;
    if (m_finestra && m_app) m_finestra->ImpostaTitoloFinestra(TitoloFinestra());
}

void clsBvDoc::LasciaAccesso() {
    m_blocco.reset();
    SolaLettura = false;
    m_impronta = {};
    m_improntaNota = false;
}

QString clsBvDoc::TitoloFinestra() const {
    if (!m_app) return {};
    return m_app->ProgramName + QStringLiteral(" - [") + Caption() + QLatin1Char(']') +
           (SolaLettura ? QStringLiteral(" (sola lettura)") : QString());
}

EsitoLavoro clsBvDoc::ApriCopia(const QString& nomeLavoro, const QString& cartella, FinestraLavoro& finestra, Copia copia) {
    const bool conversione = copia != Copia::DelFile;
    if (!m_app) return EsitoLavoro::NonFatto();
    EsitoLavoro esito = EsitoLavoro::NonFatto();
    EseguiPasso(QStringLiteral("clsMain.AddChild"), [&] {
        QString nome = nomeLavoro;
        bool nuovo = false;
        if (nomeLavoro == m_app->MasterLavoro()) {
            nome = m_app->NomeNuovoLavoro();
            nuovo = true;
        } else if (conversione) {
            nuovo = !NomeConCartella(nomeLavoro);
        }
        m_app->Docs.clear();
        LasciaAccesso();
        m_finestra = &finestra;
        NomeLavoro = nome;
        NomeTemp = cartella;
        Nuovo = nuovo;
        FormActivate();
        if (!Conn()) {
            if (conversione) {
                // A recovered or converted copy is the only copy of that work: it is set aside,
                // kept where the message says, and not offered again at the next start (it would
                // not open then either).
                const QString dove = m_app->AccantonaCopia(cartella, nomeLavoro);
                const QString origine =
                    NomeConCartella(nomeLavoro) ? QDir::toNativeSeparators(nomeLavoro) : QFileInfo(nomeLavoro).fileName();
                esito = EsitoLavoro::NonFatto(
                    copia == Copia::Convertita
                        ? QStringLiteral("La conversione del lavoro ") + origine +
                              QStringLiteral(" non è riuscita: il lavoro convertito non può essere aperto.\r\n"
                                             "La copia convertita è conservata nella cartella:\r\n") +
                              dove
                        : QStringLiteral("Il lavoro recuperato non può essere aperto.\r\n"
                                         "La copia di lavoro è conservata nella cartella:\r\n") +
                              dove + QStringLiteral("\r\ne non sarà più proposta all'avvio."));
                NomeTemp.clear();
                NomeLavoro.clear();
                Update = false;
                JobDataUpd = false;
                finestra.ImpostaTitoloFinestra(m_app->ProgramName);
            } else {
                Finish();
            }
        } else {
            finestra.MostraRiquadroLavoro(true);
            m_app->Docs.insert(cartella, this);
            esito = EsitoLavoro::Fatto();
            // A recovered copy marks its job file again, or is read-only when it cannot; it
            // knows the file as it was when the copy was made.
            if (copia == Copia::Recuperata && NomeConCartella(nomeLavoro) && files::EsisteFile(nomeLavoro)) {
                Accesso accesso;
                PreparaAccesso(nomeLavoro, accesso, false);
                if (!accesso.avviso.isEmpty()) esito = {true, accesso.avviso, QLatin1Char('i')};
                const QString impronta = m_app->LeggiImpronta(cartella);
                AdottaAccesso(std::move(accesso), files::ImprontaFile::DaTesto(impronta), !impronta.isEmpty());
            }
            finestra.ImpostaTitoloFinestra(TitoloFinestra());
        }
        finestra.GestioneToolbar();
        m_app->AggiungiRecente(nome);
        finestra.MenuRecenti(m_app->Recenti);
    });
    return esito;
}

EsitoLavoro clsBvDoc::ScriviFile(bool vblnAskJob) {
    if (!m_app) return EsitoLavoro::NonFatto();
    PuntatoreAttesa attesa(m_finestra);
    QString nome = NomeLavoro;
    const QString lavoro = NomeTemp;
    // A job open read-only is saved under another name, unless its own file may be written again
    // by now (nobody holds it, and it may be written): then it is taken for this program.
    if (SolaLettura && !Nuovo && NomeConCartella(NomeLavoro)) {
        std::unique_ptr<files::BloccoFile> ripreso;
        if (Riservabile(NomeLavoro, ripreso).isEmpty()) {
            m_blocco = std::move(ripreso);
            SolaLettura = false;
            if (m_finestra) m_finestra->ImpostaTitoloFinestra(TitoloFinestra());
        }
    }
    bool chiedi = vblnAskJob || SolaLettura;
    if (Nuovo) {
        nome = m_app->PathLavori + nome;
        chiedi = true;
    }
    const bool conDialogo = m_app->StdOpenDlg == QLatin1String("Y");
    bool dialogo = false;
    bool altroNome = false;
    // The mark of the file saved under a new name, taken before it is written.
    std::unique_ptr<files::BloccoFile> bloccoNuovo;
    // The job file changed while this save was packing (another program's save landed): asked as
    // a change found before packing.
    bool cambiatoIntanto = false;
    int numero = 0;
    files::ImprontaFile scritto;
    for (;;) {
        if (chiedi && conDialogo && !cambiatoIntanto) {
            ui::OpzioniDialogo o;
            o.titolo = QStringLiteral("Salva lavoro con nome");
            o.estensione = m_app->Estensione;
            o.cartella = nome.left(files::PosUltimaBarra(nome));
            o.nomeFile = nome;
            o.filtro = m_app->FiltroLavori();
            o.indiceFiltro = 1;
            o.proprietario = m_finestra ? m_finestra->Finestra() : nullptr;
            const QString scelto = ui::DialogoSalva(o);
            if (scelto.isEmpty()) return EsitoLavoro::NonFatto();
            nome = AggiungiEstensione(scelto, m_app->Estensione);
            dialogo = true;
        }
        altroNome = nome.compare(NomeLavoro, Qt::CaseInsensitive) != 0;
        if (!cambiatoIntanto) {
            if (chiedi && altroNome && m_app->CercaLavoroAperto(nome) == 0)
                return EsitoLavoro::NonFatto(QStringLiteral("Lavoro con stesso nome già aperto"), QLatin1Char('!'));
            // Without a dialog (which asks itself) an existing file is never replaced unasked: the
            // names of new jobs start again from 1 in every run.
            if (!dialogo && altroNome && files::EsisteFile(nome)) {
                if (ui::Domanda(QStringLiteral("Il lavoro\r\n") + nome + QStringLiteral("\r\nesiste già. Sostituirlo ?"),
                                ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si)
                    return EsitoLavoro::NonFatto();
            }
            // A file that is read-only, or that another program holds, is not written over.
            const QString perche = altroNome || SolaLettura ? Riservabile(nome, bloccoNuovo) : Scrivibile(nome);
            if (!perche.isEmpty())
                return EsitoLavoro::NonFatto(QStringLiteral("Impossibile salvare il lavoro in\r") + files::PercorsoNativo(nome) +
                                             QStringLiteral("\r") + perche +
                                             QStringLiteral(".\rProvare con 'Salva con nome' cambiando nome o cartella."));
        }
        // What the file must still be when it is replaced: as this copy knows it (its own file,
        // unchanged since), or as it is now (another name chosen over it, a file missing, a
        // change the user agrees to write over).
        const bool esiste = files::EsisteFile(nome);
        const bool proprio = !altroNome && !Nuovo && esiste;
        const bool noto = proprio && m_improntaNota && m_impronta.Uguale(nome);
        files::ImprontaFile atteso = noto ? m_impronta : files::ImprontaFile::Di(nome);
        // The job's own file, changed since the copy agreed with it, or any file changed while
        // this save packed: written over only when the user says so.
        if ((proprio && !noto) || (cambiatoIntanto && esiste)) {
            const QDateTime quando = atteso.esiste ? atteso.Modificato() : QFileInfo(nome).lastModified();
            const QString come =
                cambiatoIntanto ? QStringLiteral("\r\nè stato salvato da un altro programma mentre questa finestra lo salvava")
                : m_improntaNota ? QStringLiteral("\r\nè stato modificato da un altro programma dopo la sua apertura qui")
                                 : QStringLiteral("\r\npotrebbe essere stato modificato da un altro programma dopo l'apertura di "
                                                  "questa copia");
            const QString testo =
                QStringLiteral("Il lavoro\r\n") + files::PercorsoNativo(nome) + come + QStringLiteral(" (ultimo salvataggio alle ") +
                quando.toString(QStringLiteral("HH:mm")) + QStringLiteral(" del ") + quando.toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(").\r\n\r\nSostituirlo con il lavoro di questa finestra? Le modifiche salvate dall'altro "
                               "programma andrebbero perse.\r\n") +
                (conDialogo ? QStringLiteral("(No: salvare il lavoro con un altro nome)")
                            : QStringLiteral("(No: il lavoro non viene salvato)"));
            if (ui::Domanda(testo, ui::Pulsanti::SiNoPredefinitoNo, QLatin1Char('!')) != ui::Si) {
                if (!conDialogo) return EsitoLavoro::NonFatto();
                chiedi = true;
                cambiatoIntanto = false;
                continue;
            }
        }
        cambiatoIntanto = false;

        // The archive is written once, beside the job file, and renamed over it when complete,
        // under the save's mark and while the file is still as expected. The databases go in as
        // last committed, under their read lock, and the engine's journals are left out: another
        // program (the calculation) may be writing into the job meanwhile.
        const auto comprimi = [&](int attesaMs) {
            db::CustodeDatabase database(attesaMs);
            CustodeSalvataggio custode(database, nome, atteso, m_app->ProgramName);
            const int esito = zip::Comprimi(files::AggiungiBarra(lavoro), nome, &custode);
            scritto = custode.Scritto();
            return esito;
        };
        numero = comprimi(m_app->AttesaScritturaMs);
        while (numero == zip::FileOccupato) {
            if (ui::Domanda(DomandaScritturaInCorso(lavoro), ui::Pulsanti::SiNo, QLatin1Char('?')) != ui::Si)
                return EsitoLavoro::NonFatto(QStringLiteral("Il lavoro non è stato salvato: salvarlo di nuovo quando la "
                                                            "scrittura sarà conclusa."),
                                             QLatin1Char('!'));
            numero = comprimi(6 * m_app->AttesaScritturaMs);
        }
        if (numero != kCambiatoIntanto) break;
        cambiatoIntanto = true;
    }
    if (numero == kSegnoImpossibile)
        return EsitoLavoro::NonFatto(QStringLiteral("Impossibile salvare il lavoro in\r") + files::PercorsoNativo(nome) +
                                     QStringLiteral("\rAccanto al lavoro restano i segni di salvataggi interrotti di altri utenti (") +
                                     files::SegnoSalvataggio::FileDelSegno(nome) +
                                     QStringLiteral("), che solo i loro proprietari possono eliminare.\rProvare con 'Salva con "
                                                    "nome' cambiando nome o cartella."));
    if (numero != 0) {
        // What happened in words, and where: a folder nobody may write in is named, as the
        // other writers of files name it.
        const QString perche = files::SolaLettura(numero)
                                   ? files::TestoCartellaSolaLettura(files::PercorsoNativo(QFileInfo(nome).absolutePath()), numero)
                                   : zip::DescrizioneErroreZip(numero);
        return EsitoLavoro::NonFatto(QStringLiteral("Impossibile salvare il lavoro in\r") + files::PercorsoNativo(nome) +
                                     QStringLiteral("\r") + perche +
                                     QStringLiteral(".\rProvare con 'Salva con nome' cambiando nome o cartella."));
    }
    if (altroNome) {
        // The file of the new name is this program's now; the old one is let go.
        m_blocco = std::move(bloccoNuovo);
        SolaLettura = false;
    }
    // The file as this save wrote it (read back before the rename): another program's save that
    // came after is a change the next save asks about.
    m_impronta = scritto.esiste ? scritto : files::ImprontaFile::Di(nome);
    m_improntaNota = m_impronta.esiste;
    if (chiedi) {
        NomeLavoro = nome;
        m_app->AggiungiRecente(nome);
        if (m_finestra) m_finestra->MenuRecenti(m_app->Recenti);
        m_app->ScriviRegistro(lavoro, nome);
    }
    m_app->ScriviImpronta(lavoro, m_impronta.Testo());
    Update = false;
    Nuovo = false;
    if (m_finestra) m_finestra->ImpostaTitoloFinestra(TitoloFinestra());
    return EsitoLavoro::Fatto();
}

} // namespace bv
