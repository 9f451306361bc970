#pragma once
// The user interface of tests: every message, question, dialog and opened document is
// recorded; questions, error dialogs and file dialogs take their answers, in order, from
// queues filled by the test. A question asked with no answer queued is a test failure:
// it throws, so an unexpected question never passes unnoticed.

#include "platform/ui/Avanzamento.h"
#include "platform/ui/Ui.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <memory>
#include <stdexcept>

namespace bv {
class Applicazione;
}

namespace bv::ui {

struct EventoUi {
    // Lavoro: long work, kept apart from the others (eventi() leaves it out, eventi(Lavoro)
    // gives it); dettaglio "inizio" (testo, numero = total, icona 'a' when it can be
    // stopped), "passo" (numero = steps done, testo = the new step text) or "fine".
    enum Tipo { Messaggio, Domanda, Errore, DialogoApri, DialogoSalva, Cartella, Guida, Documento, Splash, Lavoro };
    Tipo tipo;
    QString testo;       // message or question text; dialog title; help file; document path
    QChar icona;         // icon of messages and questions
    QString dettaglio;   // error procedure; dialog proposed name; help topic
    int numero = 0;      // error number
    OpzioniDialogo opzioni; // the dialog's options as asked
    Pulsanti pulsanti = Pulsanti::Ok; // the buttons of a question (their default with them)
};

class DomandaInattesa : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class UiScriptata final : public InterfacciaUtente, public InterfacciaLavoro {
public:
    // Becomes the interface of the application object of the run (made here when the test
    // has none yet); at its end no application object keeps it.
    UiScriptata();
    ~UiScriptata() override;

    // Queued answers.
    void rispondi(Risposta r) { m_risposte.push_back(r); }
    void rispondiErrore(Risposta r) { m_risposteErrore.push_back(r); }
    void scegliFile(const QString& percorso, int indiceFiltro = 1) { m_file.push_back({percorso, indiceFiltro}); }
    void scegliCartellaRisposta(const QString& percorso) { m_cartelle.push_back(percorso); }
    void impostaApriDocumento(bool riuscito) { m_apriRiesce = riuscito; }
    // The user stops long work at its passi-th reported step (1: the first); 0 never.
    void annullaLavoroAlPasso(int passi) { m_annullaAlPasso = passi; m_passi = 0; }

    const QList<EventoUi>& eventi() const { return m_eventi; }
    QList<EventoUi> eventi(EventoUi::Tipo tipo) const;
    QStringList messaggi() const;          // texts of messages and questions, in order
    bool mostrato(const QString& parte) const; // some message or question contains it
    void pulisci() {
        m_eventi.clear();
        m_lavoro.clear();
    }
    bool risposteEsaurite() const {
        return m_risposte.empty() && m_risposteErrore.empty() && m_file.empty() && m_cartelle.empty();
    }

    void messaggio(const QString& testo, QChar icona) override;
    Risposta domanda(const QString& testo, Pulsanti pulsanti, QChar icona) override;
    Risposta mostraErrore(int numero, const QString& descrizione, const QString& procedura) override;
    QString dialogoApri(OpzioniDialogo& opzioni) override;
    QString dialogoSalva(OpzioniDialogo& opzioni) override;
    QString scegliCartella(const QString& prompt, const QString& iniziale, QWidget* proprietario) override;
    void apriGuida(const QString& fileGuida, const QString& argomento) override;
    bool apriDocumento(const QString& percorso) override;
    void mostraSplash(bool visibile, const QString& immagine) override;
    void inizioLavoro(const QString& testo, qint64 totale, bool annullabile) override;
    bool avanzaLavoro(qint64 fatti, const QString& testo) override;
    void fineLavoro() override;

private:
    QList<EventoUi> m_lavoro;
    int m_annullaAlPasso = 0;
    int m_passi = 0;
    bool m_lavoroAnnullabile = false;
    struct SceltaFile { QString percorso; int indiceFiltro; };
    QString prossimoFile(EventoUi::Tipo tipo, OpzioniDialogo& opzioni);

    QList<EventoUi> m_eventi;
    std::deque<Risposta> m_risposte;
    std::deque<Risposta> m_risposteErrore;
    std::deque<SceltaFile> m_file;
    std::deque<QString> m_cartelle;
    bool m_apriRiesce = true;
    std::unique_ptr<Applicazione> m_applicazione;
};

} // namespace bv::ui
