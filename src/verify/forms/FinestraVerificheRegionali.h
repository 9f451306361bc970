#pragma once
// The frame every regional verification window shares: the zone list (the building alone
// when one plant serves it, else the zones), the grid of the checks with their required
// boxes, verdicts and "Info" buttons, the intervention list with its pictures, the
// prescriptions, the generator kind, and OK / Annulla / help.
//
// One zone is shown at a time. Leaving a zone (another row of the list, OK, the close box,
// a further window that needs it saved) writes its intervention, its required checks and the
// region's own fields; "Annulla" leaves without writing the zone shown. A region's window
// derives from it and supplies its loader, its rows, its interventions, its notes and its
// views (the protected members below).

#include "risultati/LavoroCalcolato.h"
#include "shell/forms/EditoreLavoro.h"
#include "verify/DatiVerifica.h"
#include "verify/EsitiVerifica.h"
#include "verify/SceltaRegionale.h"

#include <QString>

#include <memory>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace bv {

namespace ctrl {
class Lista;
}
class GrigliaVerificheRegionali;
class ListaPadreElenco;

class FinestraVerificheRegionali : public EditoreLavoro {
    Q_OBJECT
public:
    // righe: the number of checks; altreSituazioni: the key of "other situations", the one
    // intervention for which the user chooses the required checks; argomento: the help topic.
    FinestraVerificheRegionali(clsBvMain& app, int righe, const QString& altreSituazioni, const QString& argomento,
                               QWidget* parent = nullptr);
    ~FinestraVerificheRegionali() override;

    // ---- The protocol ----
    // Loading: fills the zone list and shows its first row.
    void OpenItem() override;
    void ShowItem() override;
    bool CheckItem() override { return false; }
    bool SaveItem() override { return SaveItem(IdZonaCorrente()); }
    bool CloseItem() override;
    void ShowItem(long idZona);
    // Writes the intervention, the required checks and the region's fields of the zone, all
    // or nothing (SalvaSceltaRegionale); true when done or when no zone is shown.
    bool SaveItem(long idZona);
    void TipoIntervento(const QString& tipo);
    void ChkVerif(const QString& mostrate, const QString& spuntate);

    long IdZonaCorrente() const;
    // The key of the intervention selected ("" when none).
    QString InterventoSelezionato() const;
    // Selects the intervention with that key, as the user does.
    bool ScegliIntervento(const QString& chiave);
    // A click on the row (0-based) of the zone list.
    void ClickZona(int riga);
    void Conferma();
    void Annulla();
    // The record of the zone shown.
    const DatiVerifica& Dati() const { return m_dati; }
    // When another program (the calculation program started from the job window) wrote in the
    // job since the zone was shown, its values and verdicts are read again; the intervention
    // and the required checks chosen stay. Done whenever the window becomes active; true when
    // the zone was read again.
    bool RileggiSeCambiato();

    ctrl::Lista* lvwZona = nullptr;
    GrigliaVerificheRegionali* grdVerif = nullptr;
    QComboBox* cboInterv = nullptr;
    QPlainTextEdit* txtMemo = nullptr;
    QComboBox* cboGen = nullptr;
    QLineEdit* txtGen = nullptr;  // txtForm(0): the generator kind
    QLabel* lblCurrentIDZona = nullptr;
    QLabel* lblTitle = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    // The region's loader for the zone (fills m_dati).
    virtual void CaricaZona(long idZona) = 0;
    // The grid's values and flags from the record.
    virtual void RiempiGriglia() = 0;
    // The interventions offered for the zone loaded, in order: key, caption, picture key.
    struct Intervento {
        QString chiave, testo, immagine;
    };
    virtual QList<Intervento> Interventi() const = 0;
    // The key of the zone's stored intervention.
    virtual QString InterventoMemorizzato() const = 0;
    // The value stored for an intervention key (NL_Appl).
    virtual int IndiceIntervento(const QString& chiave) const = 0;
    virtual void Applicabilita(const QString& tipo, QString& mostrate, QString& spuntate) const = 0;
    virtual QString Note(const QString& tipo) const = 0;
    virtual void ApriDettaglio(int riga) = 0;
    // The region's own fields of the zone's record (its use, the historic centre): sets them
    // in the record and answers the parts it sets (PartiScelta), saved with the zone's row.
    virtual unsigned SceltaPropria(SceltaRegionale&) const { return 0; }
    // The caption of each row.
    virtual QStringList TitoliRighe() const = 0;
    // After the intervention's notes and checks are shown (the region's own follow-up).
    virtual void DopoIntervento(const QString&) {}
    // The Esc key: Annulla unless the region gives it another button.
    virtual void TastoEsc() { Annulla(); }
    // Opens the help file of the regional rules at the window's topic (F1, the help button).
    void Guida() override;
    // Recomputes the verdict of a row (required: its box ticked).
    void ValutaRiga(int riga);
    // Fills a value row: computed and limit (missing: no value), with the display format.
    void ScriviValori(int riga, std::optional<double> calcolato, std::optional<double> limite,
                      const QString& formato = QStringLiteral("0.0#"));
    // Fills a flag row: the verdict of its elements.
    void ScriviFlag(int riga, Esito esito);

    db::Database* Lavoro() const;
    // The computed job of the zone shown (the open job's, Lavoro() not null): read as the zone
    // is shown and again when the job changed under the window; the zone's lists and its
    // recomputed limits take it.
    const risultati::LavoroCalcolato& Calcolato();
    QVariant DatoLavoro(const QString& campo) const;

    QVBoxLayout* layoutProprio = nullptr;  // the region's own controls, under the notes
    QHBoxLayout* barraPulsanti = nullptr;  // the buttons' row
    DatiVerifica m_dati;
    std::unique_ptr<ListaPadreElenco> m_listaZone;

private:
    void intervento_Click();
    void riempiZone();
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    bool event(QEvent* evento) override;
    // The job's data version (db::VersioneDati) when the zone was shown or last read again.
    std::optional<long long> versioneLavoro() const;

    int m_righe;
    QString m_altreSituazioni;
    bool m_annullato = false;
    bool m_caricando = false;
    std::optional<long long> m_versione;
    std::optional<risultati::LavoroCalcolato> m_calcolato;
    bool m_escPremuto = false; // the press of Esc ran TastoEsc: its release runs nothing
};

} // namespace bv
