#pragma once
// The building program as the tests start it: a private folder that is also the program's
// settings and temporary folder, a scripted user interface, the application object on the
// staged install folder with private copies of the shipped archives open, and, when asked, the
// component archives, a stand-in job window and a job made from the shipped empty-job master.

#include "common/FinestraProva.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace bv::test {

// A private folder for a test, which is the program's settings folder (BV_CONFIG_DIR, its
// "config" folder) and temporary folder (BV_TEMP_DIR, its "temp" folder) while it lives; the
// variables are given back their old values at its end.
class CartellaProva {
public:
    CartellaProva();
    ~CartellaProva();
    CartellaProva(const CartellaProva&) = delete;
    CartellaProva& operator=(const CartellaProva&) = delete;

    bool Valida() const { return m_dir.isValid() && m_impostata; }
    // A path inside the folder (the folder itself when nome is empty).
    QString Percorso(const QString& nome = {}) const { return nome.isEmpty() ? m_dir.path() : m_dir.filePath(nome); }
    QString Temporanea() const { return m_dir.filePath(QStringLiteral("temp")); }
    QString Impostazioni() const { return m_dir.filePath(QStringLiteral("config")); }
    // What is in the temporary folder (working copies, placeholders, register), by name.
    QStringList ContenutoTemporaneo() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_vecchiaTemp, m_vecchiaConfig;
    bool m_eraTemp = false, m_eraConfig = false;
    bool m_impostata = false;
};

// The stand-in job window of the program.
enum class Lavoro {
    Nessuno,      // no stand-in: the test makes its own job windows
    SoloFinestra, // the stand-in bound to the application object, no job open in it
    Aperto,       // the stand-in with a job made from the staged empty-job master open in it
};

struct OpzioniProva {
    // Private copies of the staged configuration and climate archives and of the user library
    // and user archive (these in the private user-archive folder), open on the application
    // object where the program keeps them.
    bool archivi = true;
    // The maker's material and structure archives copied into a private folder that becomes
    // the program's maker-archive folder (the private user-archive folder holding none): the
    // component archives of the run open on them. Without it the program's maker-archive
    // folder is the install's, as shipped.
    bool componenti = false;
    Lavoro lavoro = Lavoro::Nessuno;
    // A climate written into the open job: zone E, design temperature -5 °C, the monthly
    // means of a town of the Po valley.
    bool clima = false;
    // The jobs folder: a folder of the private folder, or the private folder itself when empty.
    QString lavori = QStringLiteral("lavori");
};

class ProgrammaProva {
public:
    // In a private folder of its own.
    explicit ProgrammaProva(const OpzioniProva& opzioni = {});
    // In the private folder the test holds (which outlives the program).
    ProgrammaProva(CartellaProva& cartella, const OpzioniProva& opzioni = {});
    ~ProgrammaProva();
    ProgrammaProva(const ProgrammaProva&) = delete;
    ProgrammaProva& operator=(const ProgrammaProva&) = delete;

    // False (with the reason) when something could not be prepared.
    bool Pronto() const { return m_errore.isEmpty(); }
    const QString& Errore() const { return m_errore; }

    // The open job's database.
    db::Database& Job() { return *finestra.doc.Conn(); }
    // Runs the statements on the open job and reads its general-data record again; "" or the error.
    QString Esegui(const QString& sql);
    // Closes the job and opens another empty one made from the master (same archives, same
    // climate); false (with the reason) when it could not.
    bool NuovoLavoro();
    // A job file holding the master's database, saved in the jobs folder under that name.
    QString CreaLavoro(const QString& nome);
    // The job that the working-copy register ("E01.INI" of the temporary folder) gives for a
    // working folder; "<assente>" when it has no entry.
    QString VoceRegistroCopie(const QString& cartellaLavoro) const;

private:
    std::unique_ptr<CartellaProva> m_propria;

public:
    CartellaProva& cartella;
    // The private folder and the jobs folder.
    const QDir dir;
    const QDir lavori;
    // Made before the application object, which takes it as its user interface.
    ui::UiScriptata ui;
    clsBvMain app;
    FinestraDocumento finestra;

private:
    void prepara();
    bool copia(const QString& nome, const QString& cartellaArrivo);
    bool apriLavoro();

    OpzioniProva m_opzioni;
    int m_lavori = 0;
    QString m_errore;
};

} // namespace bv::test
