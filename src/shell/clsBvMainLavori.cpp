// Job files, working copies, the working-copy register and the recent jobs: the application
// object's side, and the document's opening of a job file into a working copy.
#include "shell/clsBvMain.h"

#include "platform/files/CopiaInPreparazione.h"
#include "platform/files/EliminaCartella.h"
#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/ini/Ini.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Ui.h"
#include "platform/zip/Zip.h"
#include "shell/GestioneErrore.h"
#include "shell/clsBvDoc.h"
#include "shell/modBvMain.h"

#include <QDir>

namespace bv {

namespace {
QString NomeCartella(const QString& percorso) {
    const int barra = files::PosUltimaBarra(percorso);
    return percorso.mid(barra);
}
bool HaCartella(const QString& nome) { return nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')); }

// Waiting pointer on the job window for the length of a scope.
class Attesa {
public:
    explicit Attesa(FinestraLavoro* f) : m_f(f) { if (m_f) m_f->CursoreAttesa(true); }
    ~Attesa() { if (m_f) m_f->CursoreAttesa(false); }
    Attesa(const Attesa&) = delete;
    Attesa& operator=(const Attesa&) = delete;
private:
    FinestraLavoro* m_f;
};
} // namespace

QString clsBvMain::FiltroLavori() const {
    return DescrizioneJob + QStringLiteral(" (*.") + Estensione + QStringLiteral(")|*.") + Estensione;
}

void clsBvMain::ScriviRegistro(const QString& cartella, const QString& valore) {
    ini::ScriviIni(RegistroCopie(), Estensione, NomeCartella(cartella), valore);
}

clsBvDoc* clsBvMain::CurrClsDoc() const { return m_documento; }

db::Database* clsBvMain::CurrJobConn() const {
    clsBvDoc* doc = CurrClsDoc();
    return doc ? doc->JobConn() : nullptr;
}

bool clsBvMain::CurrJobExec(const db::Istruzione& sql, const QString& vstrMsg, int lngNumRec) {
    clsBvDoc* doc = CurrClsDoc();
    if (!doc) return true;
    if (doc->Exec(sql, lngNumRec) == 0) return false;
    ui::Messaggio(vstrMsg + QStringLiteral("\r\n") + doc->ErrMsg() + QStringLiteral("\r\n") + db::TestoIstruzione(sql),
                  QLatin1Char('x'));
    return true;
}

db::Istruzione clsBvMain::ListDel(const QStringList& chiaviSelezionate, int& rlngRecAff) {
    rlngRecAff = static_cast<int>(chiaviSelezionate.size());
    const ui::Risposta r = ui::Domanda(QStringLiteral("Verranno eliminate le righe selezionate (") + QString::number(rlngRecAff) +
                                           QStringLiteral(")! Proseguire ?"),
                                       ui::Pulsanti::SiNo, QLatin1Char('!'));
    if (r != ui::Si) return {};
    QVariantList valori;
    for (const QString& chiave : chiaviSelezionate) valori << chiave;
    db::Istruzione elenco(QStringLiteral(" IN "));
    elenco.AggiungiElenco(valori);
    return elenco;
}

void clsBvMain::NuovoLavoro() {
    if (m_documento && Main) m_documento->NuovoLavoro(*Main);
}

void clsBvMain::ApriLavoro(const QString& vstrDirLavoro) {
    if (m_documento && Main) m_documento->ApriLavoro(vstrDirLavoro, *Main);
}

void clsBvDoc::NuovoLavoro(FinestraLavoro& finestra) {
    if (!m_app) return;
    Attesa attesa(&finestra);
    EseguiPasso(QStringLiteral("clsMain.NuovoLavoro"), [&] { ApriFile(m_app->MasterLavoro(), finestra); });
}

void clsBvDoc::ApriLavoro(const QString& vstrDirLavoro, FinestraLavoro& finestra) {
    if (!m_app) return;
    Attesa attesa(&finestra);
    EseguiPasso(QStringLiteral("clsMain.ApriLavoro"), [&] {
        if (!vstrDirLavoro.isEmpty() && !files::EsisteFile(vstrDirLavoro)) {
            ui::Messaggio(QStringLiteral("Lavoro non valido o inesistente."), QLatin1Char('x'));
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
        if (m_app->CercaLavoroAperto(percorso) == 0) {
            ui::Messaggio(QStringLiteral("Il lavoro è già aperto"), QLatin1Char('!'));
            return;
        }
        ApriFile(percorso, finestra);
    });
}

int clsBvMain::CercaLavoroAperto(const QString& nome) const {
    for (const clsBvDoc* d : Docs)
        if (d && d->NomeLavoro.compare(nome, Qt::CaseInsensitive) == 0) return 0;
    return -1;
}

bool clsBvMain::CreaTemporaneo(QString& percorso) {
    if (files::NomeTemporaneo(percorso, Estensione) && percorso.size() > 4) {
        percorso.chop(4);
        return true;
    }
    percorso.clear();
    return false;
}

void clsBvDoc::ApriFile(const QString& fileLavoro, FinestraLavoro& finestra) {
    if (!m_app->Docs.isEmpty()) {
        clsBvDoc* aperto = m_app->Docs.first();
        if (aperto && aperto->Finish()) return;
    }
    finestra.MostraRiquadroLavoro(false);
    QString cartella;
    if (!m_app->CreaTemporaneo(cartella)) {
        ui::Messaggio(QStringLiteral("Copia di utilizzo del lavoro non riuscita:\r\nimpossibile creare la cartella temporanea."),
                      QLatin1Char('x'));
        return;
    }
    const int esito = zip::Decomprimi(fileLavoro, cartella);
    if (esito != 0) {
        // Nothing of the failed copy stays behind to be offered as an interrupted job.
        files::EliminaCartella(cartella);
        files::EliminaFile(cartella + QStringLiteral(".tmp"));
        ui::Messaggio(QStringLiteral("Copia di utilizzo del lavoro non riuscita - Errore:") + Str(esito) +
                          QStringLiteral("\r\n") + zip::DescrizioneErroreZip(esito),
                      QLatin1Char('x'));
        return;
    }
    m_app->ScriviRegistro(cartella, fileLavoro);
    ApriCopia(fileLavoro, cartella, finestra, false);
}

void clsBvDoc::ApriCopia(const QString& nomeLavoro, const QString& cartella, FinestraLavoro& finestra, bool conversione) {
    if (!m_app) return;
    EseguiPasso(QStringLiteral("clsMain.AddChild"), [&] {
        QString nome = nomeLavoro;
        bool nuovo = false;
        if (nomeLavoro == m_app->MasterLavoro()) {
            ++m_app->m_contatoreNuovi;
            nome = QStringLiteral("Lavoro") + Str(m_app->m_contatoreNuovi) + QLatin1Char('.') + m_app->Estensione;
            nuovo = true;
        } else if (conversione) {
            nuovo = !HaCartella(nomeLavoro);
        }
        m_app->Docs.clear();
        NomeLavoro = nome;
        NomeTemp = cartella;
        Nuovo = nuovo;
        FormActivate();
        if (!Conn()) {
            if (conversione) {
                // A restored or converted copy is the only copy of that work: it stays, with
                // its register entry, and is offered again at the next start.
                ui::Messaggio(QStringLiteral("Il lavoro recuperato non può essere aperto.\r\n"
                                             "La copia di lavoro è conservata e sarà proposta al prossimo avvio:\r\n") +
                                  cartella,
                              QLatin1Char('x'));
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
        }
        finestra.GestioneToolbar();
        m_app->AggiungiRecente(nome);
        m_app->AggiornaMenuRecenti();
    });
}

bool clsBvMain::SalvaLavoro(bool vblnAskJob) {
    clsBvDoc* doc = CurrClsDoc();
    if (!doc) return false;
    Attesa attesa(Main);
    QString nome = doc->NomeLavoro;
    const QString lavoro = doc->NomeTemp;
    bool chiedi = vblnAskJob;
    if (doc->Nuovo) {
        nome = PathLavori + nome;
        chiedi = true;
    }
    bool dialogo = false;
    if (chiedi && StdOpenDlg == QLatin1String("Y")) {
        ui::OpzioniDialogo o;
        o.titolo = QStringLiteral("Salva lavoro con nome");
        o.estensione = Estensione;
        o.cartella = nome.left(files::PosUltimaBarra(nome));
        o.nomeFile = nome;
        o.filtro = FiltroLavori();
        o.indiceFiltro = 1;
        o.proprietario = Main ? Main->Finestra() : nullptr;
        const QString scelto = ui::DialogoSalva(o);
        if (scelto.isEmpty()) return false;
        nome = AggiungiEstensione(scelto, Estensione);
        dialogo = true;
    }
    const bool altroNome = nome.compare(doc->NomeLavoro, Qt::CaseInsensitive) != 0;
    if (chiedi && altroNome && CercaLavoroAperto(nome) == 0) {
        ui::Messaggio(QStringLiteral("Lavoro con stesso nome già aperto"), QLatin1Char('!'));
        return false;
    }
    // Without a dialog (which asks itself) an existing file is never replaced unasked: the
    // names of new jobs start again from 1 in every run.
    if (!dialogo && altroNome && files::EsisteFile(nome)) {
        if (ui::Domanda(QStringLiteral("Il lavoro\r\n") + nome + QStringLiteral("\r\nesiste già. Sostituirlo ?"),
                        ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si)
            return false;
    }

    // The archive is written once, beside the job file, and renamed over it when complete.
    const int numero = zip::Comprimi(files::AggiungiBarra(lavoro), nome);
    if (numero != 0) {
        // What happened in words; the number stays for support.
        ui::Messaggio(QStringLiteral("Impossibile salvare il lavoro in\r") + files::PercorsoNativo(nome) + QStringLiteral("\r") +
                          zip::DescrizioneErroreZip(numero) + QStringLiteral(" (errore ") + QString::number(numero) +
                          QStringLiteral(").\rProvare con 'Salva con nome' cambiando nome o cartella."),
                      QLatin1Char('x'));
        return false;
    }
    if (chiedi) {
        doc->NomeLavoro = nome;
        AggiungiRecente(nome);
        AggiornaMenuRecenti();
        if (Main) Main->ImpostaTitoloFinestra(ProgramName + QStringLiteral(" - [") + doc->Caption() + QLatin1Char(']'));
        ScriviRegistro(lavoro, nome);
    }
    doc->Update = false;
    doc->Nuovo = false;
    return true;
}

void clsBvMain::UccidiTemporaneo(const QString& vstrNomeLavoroTemp) {
    if (vstrNomeLavoroTemp.isEmpty()) return;
    if (!files::EsisteCartella(vstrNomeLavoroTemp)) {
        ScriviRegistro(vstrNomeLavoroTemp, QString());
        files::EliminaFile(vstrNomeLavoroTemp + QStringLiteral(".tmp"));
        return;
    }
    if (files::EliminaCartella(vstrNomeLavoroTemp)) {
        ScriviRegistro(vstrNomeLavoroTemp, QString());
        files::EliminaFile(vstrNomeLavoroTemp + QStringLiteral(".tmp"));
    } else {
        ui::Messaggio(QStringLiteral("Problemi nella cancellazione del lavoro temporaneo"), QLatin1Char('x'));
    }
}

void clsBvMain::CheckTemp() {
    const QString cartella = files::CartellaTemp();
    // Pieces of archives that a killed process was writing are of no use to anybody.
    files::EliminaParzialiOrfani(cartella, Estensione);
    // So are the report files of a print run that was killed (a running program owns its own).
    files::EliminaTemporaneiNonPosseduti(cartella, QStringLiteral("RPT"));
    // And so are the working folders an old-job conversion was making when it was killed.
    files::EliminaCopieInPreparazione(cartella, Estensione);
    const QStringList trovati =
        QDir(cartella).entryList({Estensione + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList copie;
    for (const QString& f : trovati) copie << cartella + f.left(f.size() - 4);
    if (copie.isEmpty()) return;
    const QString testo = QStringLiteral("\r\n\r\nATTENZIONE!\r\n\r\nALCUNI LAVORI PRECEDENTI  ( ") + QString::number(copie.size()) +
                          QStringLiteral(" )\r\nSONO STATI INTERROTTI IN MODO ANOMALO.\r\n\r\nSi desidera recuperarli?\r\n\r\n");
    if (ui::Domanda(testo, ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si) {
        for (const QString& copia : copie) UccidiTemporaneo(copia);
        return;
    }
    for (const QString& copia : copie) {
        const QString lavoro = ini::LeggiIni(RegistroCopie(), Estensione, NomeCartella(copia), QString());
        if (!m_documento || !Main) continue;
        m_documento->ApriCopia(lavoro, copia, *Main, true);
        if (m_documento->Conn()) m_documento->Update = true;
    }
}

void clsBvMain::CheckConv(const QString& vstrOrigine, const QString& cartellaLavoro) {
    if (cartellaLavoro.isEmpty()) return;
    ScriviRegistro(cartellaLavoro, vstrOrigine);
    if (m_documento && Main) m_documento->ApriCopia(vstrOrigine, cartellaLavoro, *Main, true);
}

QString clsBvMain::CaricaRecenti(int indice) const {
    for (int i = std::max(indice, 0); i < 9; ++i)
        if (!Recenti[static_cast<size_t>(i)].isEmpty()) return Recenti[static_cast<size_t>(i)];
    return {};
}

void clsBvMain::AggiungiRecente(const QString& nome) {
    if (!HaCartella(nome)) return;
    size_t posizione = 8;
    for (size_t i = 0; i < 9; ++i)
        if (Recenti[i].compare(nome, Qt::CaseInsensitive) == 0) {
            posizione = i;
            break;
        }
    for (size_t i = posizione; i > 0; --i) Recenti[i] = Recenti[i - 1];
    Recenti[0] = nome;
}

void clsBvMain::AggiornaMenuRecenti() {
    if (Main) Main->MenuRecenti(Recenti);
}

} // namespace bv
