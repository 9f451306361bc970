#include "shell/ModuliEsterni.h"

#include "shell/DomandaVersione.h"

#include "platform/files/File.h"
#include "platform/num/Arrotonda.h"
#include "platform/process/Processo.h"
#include "platform/ui/Ui.h"
#include "shell/PrimoPiano.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTimer>

#include <memory>
#include <utility>

namespace bv {

namespace {

#ifdef Q_OS_WIN
const QString kSuffisso = QStringLiteral(".exe");
#else
const QString kSuffisso;
#endif

// Waiting pointer on the job window for the length of a scope.
class Attesa {
public:
    Attesa() : m_f(App().Main) { if (m_f) m_f->CursoreAttesa(true); }
    ~Attesa() { if (m_f) m_f->CursoreAttesa(false); }
    Attesa(const Attesa&) = delete;
    Attesa& operator=(const Attesa&) = delete;
private:
    FinestraLavoro* m_f;
};

// The working copy is usable: an absolute working folder that exists, with its placeholder.
bool CopiaUtilizzabile(const QString& cartella) {
    if (cartella.trimmed().isEmpty() || !QDir::isAbsolutePath(cartella)) return false;
    return files::EsisteCartella(cartella) && files::EsisteFile(cartella + QStringLiteral(".tmp"));
}

QString RigaComando(const QStringList& argomenti) { return argomenti.join(QLatin1Char('|')); }

void ErroreAvvio(const QString& exe, const QString& riga, const QString& motivo) {
    QString testo = QStringLiteral("Errore n. 0 in avvio modulo") + QStringLiteral("\r\n") + exe + QStringLiteral("\r\n") + riga;
    if (!motivo.isEmpty()) testo += QStringLiteral("\r\n") + motivo;
    ui::Messaggio(testo, QLatin1Char('x'));
}

// The version written by the module: the first value of the file, a whole number from 0
// to 255; -1 for anything else.
int LeggiVersione(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString testo = QString::fromLatin1(f.read(256)).trimmed();
    const QString primo = testo.section(QRegularExpression(QStringLiteral("[\\s,;]+")), 0, 0);
    bool ok = false;
    const int valore = primo.toInt(&ok);
    return ok && valore >= 0 && valore <= 255 ? valore : -1;
}

ControlloModuli& controlloModuli() {
    static ControlloModuli controllo;
    return controllo;
}

} // namespace

ControlloModuli ImpostaControlloModuli(ControlloModuli controllo) {
    ControlloModuli vecchio = std::move(controlloModuli());
    controlloModuli() = std::move(controllo);
    return vecchio;
}

QString EseguibileModulo(const QString& vstrProgramma) {
    return files::AggiungiBarra(App().PathInstall) + vstrProgramma + kSuffisso;
}

bool ModuloAttivo(const QString& vstrModulo) {
    const QString exe = EseguibileModulo(vstrModulo);
    const ControlloModuli& controllo = controlloModuli();
    return controllo ? controllo(exe, QString()) : proc::EseguibileAttivo(exe);
}

bool ModuloAttivoSulLavoro(const QString& vstrModulo, const QString& cartellaLavoro) {
    if (cartellaLavoro.isEmpty()) return false;
    const QString exe = EseguibileModulo(vstrModulo);
    const QString segnaposto = cartellaLavoro + QStringLiteral(".tmp");
    const ControlloModuli& controllo = controlloModuli();
    return controllo ? controllo(exe, segnaposto) : proc::EseguibileAttivoSu(exe, segnaposto);
}

int AvviaModulo(const QString& cartellaLavoro, const QString& vstrProgramma, const QString& vstrParametro, bool vbln16Bit,
                bool vblnAttendi) {
    const QString exe = EseguibileModulo(vstrProgramma);
    const QString segnaposto = cartellaLavoro.isEmpty() ? QString() : cartellaLavoro + QStringLiteral(".tmp");
    if (!files::EsisteFile(exe)) {
        ui::Messaggio(QStringLiteral("Modulo di BV410 non installato correttamente") + QStringLiteral("\r\n") + exe, QLatin1Char('x'));
        return 0;
    }
    if (!CopiaUtilizzabile(cartellaLavoro)) {
        ui::Messaggio(QStringLiteral("Lavoro non trovato") + QStringLiteral("\r\n") + segnaposto, QLatin1Char('x'));
        return 0;
    }

    if (vbln16Bit) {
        // The calculation program reads the job path in a field of fixed length.
        const int n = static_cast<int>(segnaposto.left(255).size());
        if (n >= 66)
            ui::Messaggio(QStringLiteral("Percorso del lavoro troppo annidato (") + Str(n) + QStringLiteral("; max 65)"), QLatin1Char('x'));
        else if (n < 1)
            ui::Messaggio(QStringLiteral("Errore in esecuzione Bv310 -") + Str(n), QLatin1Char('x'));
        else if (n >= 59)
            ui::Messaggio(QStringLiteral("Attenzione!") + QStringLiteral("\r\n") + QStringLiteral("Per l'uso dell'input grafico, ") +
                              QStringLiteral("percorso del lavoro troppo annidato (") + QString::number(n) +
                              QStringLiteral("; max 58)"),
                          QLatin1Char('x'));
        if (ModuloAttivoSulLavoro(vstrProgramma, cartellaLavoro)) {
            ui::Messaggio(exe + QStringLiteral(" - Modulo già attivo"), QLatin1Char('x'));
            return 0;
        }
    } else if (ModuloAttivoSulLavoro(vstrProgramma, cartellaLavoro)) {
        // The running program comes forward (a program that watches for it), and is named.
        ChiediPrimoPiano(vstrProgramma);
        ui::Messaggio(exe + QStringLiteral(" - Modulo già attivo"), QLatin1Char('x'));
        return 0;
    }

    // The program may change the job: what its copy holds now tells, later, whether it did.
    clsBvDoc* doc = App().CurrClsDoc();
    if (doc && doc->NomeTemp == cartellaLavoro) doc->PrimaDiUnModulo();
    QStringList argomenti{segnaposto};
    if (!vstrParametro.isEmpty()) argomenti << vstrParametro;
    {
        Attesa attesa;
        if (vblnAttendi) {
            const proc::RisultatoAttesa r = proc::AvviaEAttendi(exe, argomenti, files::CartellaTemp());
            if (r.esito == proc::EsitoAttesa::NonAvviato) ErroreAvvio(exe, RigaComando(argomenti), r.errore);
        } else {
            QString errore;
            if (proc::AvviaProgramma(exe, argomenti, files::CartellaTemp(), &errore) == 0)
                ErroreAvvio(exe, RigaComando(argomenti), errore);
        }
    }
    return 0;
}

bool ModuliSecondariAttivi() {
    const clsBvDoc* doc = App().CurrClsDoc();
    const QString cartella = doc ? doc->NomeTemp : QString();
    bool attivo = false;
    for (const char* modulo : {"Bv420", "Bv470", "Bv310", "Bv310RT", "Bv360"})
        if (!attivo) attivo = ModuloAttivoSulLavoro(QString::fromLatin1(modulo), cartella);
    if (!attivo) return false;
    const QString testo = QStringLiteral("ATTENZIONE! Alcuni moduli secondari risultano ancora in esecuzione.") +
                          QStringLiteral("\r\r") + QStringLiteral("Prima di proseguire occorre uscire dai moduli secondari.") +
                          QStringLiteral("\r\r") + QStringLiteral("Premere OK per proseguire comunque") + QStringLiteral("\r") +
                          QStringLiteral("(Attenzione! I dati potrebbero non venire salvati correttamente).");
    return ui::Domanda(testo, ui::Pulsanti::OkAnnullaPredefinitoAnnulla, QLatin1Char('x')) != ui::Ok;
}

int VersioneModuloRegionale(double secondiMassimi) {
    const QString exe = EseguibileModulo(QStringLiteral("Bv480"));
    if (!files::EsisteFile(exe)) return 0;
    Attesa attesa;
    const QString risposta = files::NomeTemporaneo(QStringLiteral("E07"));
    if (risposta.isEmpty()) {
        ui::Messaggio(QStringLiteral("Impossibile avviare Modulo BV480"), QLatin1Char('x'));
        return 0;
    }
    const proc::RisultatoAttesa r = proc::AvviaEAttendi(exe, {risposta}, files::CartellaTemp(), secondiMassimi);
    int versione = -1;
    if (r.esito == proc::EsitoAttesa::NonAvviato) {
        ErroreAvvio(exe, risposta, r.errore);
        versione = 0;
    } else if (r.esito == proc::EsitoAttesa::TempoScaduto) {
        ui::Messaggio(QStringLiteral("Il Modulo BV480 non ha risposto entro ") + QString::number(secondiMassimi, 'g', 6) +
                          QStringLiteral(" secondi ed è stato chiuso.\r\nLe norme regionali sono considerate non disponibili "
                                         "(versione 0)."),
                      QLatin1Char('x'));
        versione = 0;
    } else {
        versione = LeggiVersione(risposta);
        if (versione < 0) {
            ui::Messaggio(QStringLiteral("Impossibile verificare versione Modulo BV480"), QLatin1Char('x'));
            versione = 0;
        }
    }
    files::EliminaFile(risposta);
    return versione;
}

namespace {

void avviaDomanda();

DomandaVersione& domanda() { return App().DomandaModulo(); }

void concludiDomanda(int versione) {
    DomandaVersione& d = domanda();
    if (!d.inCorso) return;
    d.inCorso = false;
    if (d.processo) {
        d.processo->disconnect();
        d.processo.release()->deleteLater();
    }
    files::EliminaFile(d.risposta);
    App().ImpostaVersioneModulo(versione);
}

void domandaFinita() {
    const int versione = LeggiVersione(domanda().risposta);
    if (versione < 0) {
        // Taken out of the pending state first: the message serves events.
        concludiDomanda(0);
        ui::Messaggio(QStringLiteral("Impossibile verificare versione Modulo BV480"), QLatin1Char('x'));
        return;
    }
    concludiDomanda(versione);
}

void domandaScaduta() {
    DomandaVersione& d = domanda();
    if (!d.inCorso) return;
    QProcess* p = d.processo.get();
    if (p) {
        p->disconnect();
        p->terminate();
        if (!p->waitForFinished(2000)) {
            p->kill();
            p->waitForFinished(2000);
        }
    }
    const double secondi = d.secondiMassimi;
    concludiDomanda(0);
    ui::Messaggio(QStringLiteral("Il Modulo BV480 non ha risposto entro ") + QString::number(secondi, 'g', 6) +
                      QStringLiteral(" secondi ed è stato chiuso.\r\nLe norme regionali sono considerate non disponibili "
                                     "(versione 0)."),
                  QLatin1Char('x'));
}

} // namespace

void AvviaVersioneModuloRegionale(bool differita, double secondiMassimi) {
    DomandaVersione& d = domanda();
    if (d.inCorso || d.richiesta) return;
    d.secondiMassimi = secondiMassimi;
    d.richiesta = true;
    if (!differita) avviaDomanda();
}

void AvviaVersioneDifferita() { avviaDomanda(); }

namespace {
void avviaDomanda() {
    DomandaVersione& d = domanda();
    if (!d.richiesta) return;
    d.richiesta = false;
    const double secondiMassimi = d.secondiMassimi;
    const QString exe = EseguibileModulo(QStringLiteral("Bv480"));
    if (!files::EsisteFile(exe)) {
        App().ImpostaVersioneModulo(0);
        return;
    }
    const QString risposta = files::NomeTemporaneo(QStringLiteral("E07"));
    if (risposta.isEmpty()) {
        App().ImpostaVersioneModulo(0);
        ui::Messaggio(QStringLiteral("Impossibile avviare Modulo BV480"), QLatin1Char('x'));
        return;
    }
    d.risposta = risposta;
    d.inCorso = true;
    d.processo = std::make_unique<QProcess>();
    QProcess* p = d.processo.get();
    p->setProgram(exe);
    p->setArguments({risposta});
    p->setWorkingDirectory(files::CartellaTemp());
    p->setStandardInputFile(QProcess::nullDevice());
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(p, &QProcess::finished, [](int, QProcess::ExitStatus) { domandaFinita(); });
    QObject::connect(p, &QProcess::errorOccurred, [exe, risposta](QProcess::ProcessError errore) {
        if (errore != QProcess::FailedToStart || !domanda().inCorso) return;
        const QString motivo = domanda().processo ? domanda().processo->errorString() : QString();
        concludiDomanda(0);
        ErroreAvvio(exe, risposta, motivo);
    });
    if (secondiMassimi > 0) {
        QTimer::singleShot(static_cast<int>(secondiMassimi * 1000), p, [] { domandaScaduta(); });
    }
    d.tempo.start();
    p->start();
}
} // namespace

void AttendiVersioneModuloRegionale() {
    DomandaVersione& d = domanda();
    if (d.richiesta) avviaDomanda(); // asked for, its start put off
    while (d.inCorso && d.processo) {
        if (d.processo->state() == QProcess::NotRunning && d.processo->error() == QProcess::FailedToStart) {
            concludiDomanda(0);
            break;
        }
        if (d.processo->waitForFinished(50)) {
            // finished was delivered by waitForFinished; make sure the answer is taken.
            if (d.inCorso) domandaFinita();
            break;
        }
        if (d.secondiMassimi > 0 && d.tempo.elapsed() >= static_cast<qint64>(d.secondiMassimi * 1000)) domandaScaduta();
        else if (d.processo && d.processo->state() == QProcess::NotRunning && d.inCorso) domandaFinita();
    }
}

} // namespace bv
