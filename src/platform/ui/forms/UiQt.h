#pragma once
// The user interface of the programs: Qt message boxes titled with the application title,
// Qt file and folder dialogs, the desktop's association to open documents and help pages.

#include "platform/ui/Avanzamento.h"
#include "platform/ui/Ui.h"

#include <memory>

class QSplashScreen;
class QProgressDialog;

namespace bv::ui {

class UiQt final : public InterfacciaUtente, public InterfacciaLavoro {
public:
    UiQt();
    ~UiQt() override;

    void messaggio(const QString& testo, QChar icona) override;
    Risposta domanda(const QString& testo, Pulsanti pulsanti, QChar icona) override;
    Risposta mostraErrore(int numero, const QString& descrizione, const QString& procedura) override;
    QString dialogoApri(OpzioniDialogo& opzioni) override;
    QString dialogoSalva(OpzioniDialogo& opzioni) override;
    QString scegliCartella(const QString& prompt, const QString& iniziale, QWidget* proprietario) override;
    void apriGuida(const QString& fileGuida, const QString& argomento) override;
    bool apriDocumento(const QString& percorso) override;
    void mostraSplash(bool visibile, const QString& immagine) override;
    void datiSplash(const QString& testo) override;
    void inizioLavoro(const QString& testo, qint64 totale, bool annullabile) override;
    bool avanzaLavoro(qint64 fatti, const QString& testo) override;
    void fineLavoro() override;

    // Classic filter text "Descr|*.a;*.b|Altro|*.*" as a Qt name filter list.
    static QStringList filtriQt(const QString& filtro);

private:
    // The splash goes as soon as the program asks or tells the user anything: a message, a
    // question or a file dialog is never shown beside it or under it.
    void chiudiSplash();

    std::unique_ptr<QSplashScreen> m_splash;
    // Long work: its text, total and whether it can be stopped; the time it started; the
    // progress dialog once it has lasted a second.
    struct Lavoro;
    std::unique_ptr<Lavoro> m_lavoro;
};

} // namespace bv::ui
