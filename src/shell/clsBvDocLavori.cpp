// The document's job files: a job file opened into a new working copy, a working copy opened,
// the working copy packed into its job file. The folders, options, the working-copy register
// and the recent jobs are the application object's; the window is the one the job is shown in.
#include "shell/clsBvDoc.h"

#include "platform/db/FileDelMotore.h"
#include "platform/files/EliminaCartella.h"
#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Ui.h"
#include "platform/zip/Zip.h"
#include "shell/GestioneErrore.h"
#include "shell/ModuliEsterni.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"

#include <QDir>
#include <QFileInfo>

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
        esito = ApriFile(percorso, finestra);
    });
    return esito;
}

EsitoLavoro clsBvDoc::ApriFile(const QString& fileLavoro, FinestraLavoro& finestra) {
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
    const int esito = zip::Decomprimi(fileLavoro, cartella);
    if (esito != 0) {
        // Nothing of the failed copy stays behind to be offered as an interrupted job.
        files::EliminaCartella(cartella);
        files::EliminaFile(cartella + QStringLiteral(".tmp"));
        return EsitoLavoro::NonFatto(QStringLiteral("Copia di utilizzo del lavoro non riuscita - Errore:") + Str(esito) +
                                     QStringLiteral("\r\n") + zip::DescrizioneErroreZip(esito));
    }
    m_app->ScriviRegistro(cartella, fileLavoro);
    return ApriCopia(fileLavoro, cartella, finestra, Copia::DelFile);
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
            finestra.ImpostaTitoloFinestra(m_app->ProgramName + QStringLiteral(" - [") + Caption() + QLatin1Char(']'));
            esito = EsitoLavoro::Fatto();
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
    bool chiedi = vblnAskJob;
    if (Nuovo) {
        nome = m_app->PathLavori + nome;
        chiedi = true;
    }
    bool dialogo = false;
    if (chiedi && m_app->StdOpenDlg == QLatin1String("Y")) {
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
    const bool altroNome = nome.compare(NomeLavoro, Qt::CaseInsensitive) != 0;
    if (chiedi && altroNome && m_app->CercaLavoroAperto(nome) == 0)
        return EsitoLavoro::NonFatto(QStringLiteral("Lavoro con stesso nome già aperto"), QLatin1Char('!'));
    // Without a dialog (which asks itself) an existing file is never replaced unasked: the
    // names of new jobs start again from 1 in every run.
    if (!dialogo && altroNome && files::EsisteFile(nome)) {
        if (ui::Domanda(QStringLiteral("Il lavoro\r\n") + nome + QStringLiteral("\r\nesiste già. Sostituirlo ?"),
                        ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si)
            return EsitoLavoro::NonFatto();
    }

    // The archive is written once, beside the job file, and renamed over it when complete. The
    // databases go in as last committed, under their read lock, and the engine's journals are
    // left out: another program (the calculation) may be writing into the job meanwhile.
    db::CustodeDatabase custode(m_app->AttesaScritturaMs);
    int numero = zip::Comprimi(files::AggiungiBarra(lavoro), nome, &custode);
    while (numero == zip::FileOccupato) {
        if (ui::Domanda(DomandaScritturaInCorso(lavoro), ui::Pulsanti::SiNo, QLatin1Char('?')) != ui::Si)
            return EsitoLavoro::NonFatto(QStringLiteral("Il lavoro non è stato salvato: salvarlo di nuovo quando la scrittura "
                                                        "sarà conclusa."),
                                         QLatin1Char('!'));
        db::CustodeDatabase paziente(6 * m_app->AttesaScritturaMs);
        numero = zip::Comprimi(files::AggiungiBarra(lavoro), nome, &paziente);
    }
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
    if (chiedi) {
        NomeLavoro = nome;
        m_app->AggiungiRecente(nome);
        if (m_finestra) {
            m_finestra->MenuRecenti(m_app->Recenti);
            m_finestra->ImpostaTitoloFinestra(m_app->ProgramName + QStringLiteral(" - [") + Caption() + QLatin1Char(']'));
        }
        m_app->ScriviRegistro(lavoro, nome);
    }
    Update = false;
    Nuovo = false;
    return EsitoLavoro::Fatto();
}

} // namespace bv
