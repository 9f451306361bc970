#pragma once
// The application object of a run. The program's main makes it first and it lives until the
// end; tests make their own. It is the one object reachable from anywhere: what the whole
// program shares hangs from it (here the user interface and the title of every message; a
// program's own state in the class the program derives from it).

#include <QString>
#include <functional>

namespace bv {

namespace ui {
class InterfacciaUtente;
}

class Applicazione {
public:
    // Becomes the application object of the run. One made while another is alive (a test's
    // inside a fixture's) takes over the interface and the title in use, and gives the run
    // back to the older one when it ends.
    Applicazione();
    virtual ~Applicazione();
    Applicazione(const Applicazione&) = delete;
    Applicazione& operator=(const Applicazione&) = delete;

    // The application object of the run; null when none was made.
    static Applicazione* Corrente();

    // The user interface in use (not owned). Without one nothing is shown and every
    // question gets its default button, as with nobody at the screen.
    ui::InterfacciaUtente* Interfaccia = nullptr;
    // The title of every message box.
    QString Titolo = QStringLiteral("Brenvalto srl - BV410");
    // The abnormal end of the run, asked by the central error reporter (Abort): it closes
    // what it can and ends the process, or throws; it never returns normally. Without one
    // the process ends with exit code 1.
    std::function<void()> FineAnomala;
    // The folders every file and folder chooser starts from (ui::CartellaIniziale): the user's
    // folder of jobs, where a chooser opens that has no folder of the user's to offer, and the
    // program's install folder, where none opens. Unset: no folder of jobs, and the install
    // folder is the one of the running executable only.
    std::function<QString()> CartellaLavori;
    std::function<QString()> CartellaInstallazione;

    // Takes an interface that is going away off every application object alive.
    static void DimenticaInterfaccia(const ui::InterfacciaUtente* interfaccia);

private:
    Applicazione* m_precedente = nullptr;
};

} // namespace bv
