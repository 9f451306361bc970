#pragma once
// Long work on the user-interface thread: the hourglass pointer and the step text in the
// status bar while it lasts, and a progress dialog once it has lasted a second (with "Annulla"
// when the work can be stopped). The work opens an Avanzamento and reports its steps; the
// user interface of the run shows them when it implements InterfacciaLavoro (UiQt in the
// programs, UiScriptata in tests, which records them), else nothing is shown.

#include <QString>

namespace bv::ui {

class InterfacciaLavoro {
public:
    virtual ~InterfacciaLavoro() = default;
    virtual void inizioLavoro(const QString& testo, qint64 totale, bool annullabile) = 0;
    // fatti of totale done (totale 0 when not known); testo: the new step text, or empty.
    // False when the user asked to stop work that can be stopped.
    virtual bool avanzaLavoro(qint64 fatti, const QString& testo) = 0;
    virtual void fineLavoro() = 0;
};

// The scope of long work. Passo reports progress; the interface hears of it at most once per
// hundredth of the total (every 256 steps when the total is not known), so it costs nothing in
// a loop over a million rows. Work started inside other work is part of it: only the
// outermost scope shows anything, the inner ones answer its stop.
class Avanzamento {
public:
    Avanzamento(const QString& testo, qint64 totale, bool annullabile = false);
    ~Avanzamento();
    Avanzamento(const Avanzamento&) = delete;
    Avanzamento& operator=(const Avanzamento&) = delete;

    // fatti of the total done; false once the user has asked to stop (work that cannot be
    // stopped always goes on). A new step text is always passed on.
    bool Passo(qint64 fatti, const QString& testo = {});
    bool Annullato() const;

private:
    qint64 m_totale;
    qint64 m_ultimoPasso = -1;
    bool m_esterno;
};

} // namespace bv::ui
