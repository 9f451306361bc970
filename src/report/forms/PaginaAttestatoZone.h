#pragma once
// A regional certificate page with a building tab ("Edificio") and a zones tab ("Zone "), and a
// header with the zone chooser and the zone's description. The zone on show keeps its edits
// until it is written: before the tab changes, before another zone is shown; a failed write
// keeps the tab, the zone and the edits on the page.

#include "platform/campi/ubvText.h"
#include "report/forms/frmRT_311.h"
#include "report/relazione/AttestatoEmilia.h"
#include "risultati/LavoroCalcolato.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabBar;
class QVBoxLayout;

namespace bv {


class PaginaAttestatoZone : public PaginaRelazione {
public:
    bool Updated() const override { return m_updated; }
    // The calculation program wrote in the job: the computed job kept is read again.
    void RileggiRisultati() override;

    // Shows the building (0) or a zone.
    virtual void ShowZona(long idZona) = 0;
    // Writes the shown zone's fields when they were changed; true when nothing was to write.
    virtual bool SaveZona(long idZona) = 0;
    // Copies the shown zone's data as the page holds them into the zones, each zone whole or
    // not at all; "" or the errors (the zones not written keep their data).
    virtual QString CopiaInZone(const QList<long>& zone) = 0;
    // "Copia i dati sottostanti in altre zone" of a zone read: the page saved first (a failed
    // save copies nothing), the target zones chosen (ScegliZoneCopia), the overwrite
    // confirmed, then CopiaInZone.
    void CopiaDati();

    // Shows the tab (0 the first) as a click does: the zone shown is written first, and a
    // failed write keeps the tab and the zone.
    void ScegliScheda(int indice);
    // The number typed in the zone chooser, as when the field is left.
    void ZonaDigitata();

    long ZonaMostrata() const { return m_idZona; }
    bool ZonaCambiata() const { return m_zonaCambiata; }
    bool SchedaZone() const;

    QTabBar* tabDati = nullptr;
    QLabel* lblDescr = nullptr;
    QComboBox* cboZona = nullptr;      // txtForm(0)
    QLineEdit* txtDescrizione = nullptr;  // txtForm(1)
    QLabel* lblAvviso = nullptr;          // a zone without its data says so
    // The page's fields by their stored names: texts, notes and choices.
    QHash<QString, campi::ubvText*> txt;
    QHash<QString, QPlainTextEdit*> memo;
    QHash<QString, QComboBox*> cbo;

protected:
    PaginaAttestatoZone(SessioneRelazione& sessione, QWidget* padre);

    struct TestataZone {
        QGroupBox* cornice = nullptr;
        QVBoxLayout* colonna = nullptr;  // inside the frame, under the chooser's row
        QHBoxLayout* riga = nullptr;     // the chooser's row
        QHBoxLayout* comandi = nullptr;  // the row under it, for the page's own commands
    };
    // The tab bar and the zone header, added to `colonna` of `corpo`.
    TestataZone CreaTestataZone(QWidget* corpo, QVBoxLayout* colonna);
    // A command of the header's own row: its caption, its object name and what a click does.
    QPushButton* Comando(const TestataZone& testata, const QString& testo, const QString& nome, std::function<void()> azione);
    // The zone's data (datiZona) enabled once the zone was read, else the warning that it has none.
    void MostraZonaLetta(QWidget* datiZona);
    // Follows the tab bar's clicks; called once the page is built.
    void CollegaSchede();
    // The tabs the page has, the stored one chosen.
    void CreaSchede(const SchedeAttestatoEmRom& schede);
    // The tabs as the job asks them: its plant, its building switch and its zones, with the
    // tab stored (schedaScelta).
    void CreaSchedeLavoro(int schedaScelta);
    // The label of the energy class ("lblClasse"), in large bold type.
    static QLabel* EtichettaClasse(QWidget* padre);
    // A date as a field's value (none for a null date).
    static QVariant ValoreData(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
    // Shows the chosen tab: the page's own controls, the chooser filled for it, its zone.
    void MostraScheda();
    // The page's controls that depend on the tab.
    virtual void MostraControlliScheda(bool /*zone*/) {}
    // A zone field edited by the user.
    void CambiatoZona();
    // A zone field chosen from the configuration's list of the kind (ComboItem) or typed: an
    // editable list with an empty first line, added to the form with its label.
    QComboBox* CampoScelta(QFormLayout* modulo, const QString& campo, const QString& tipo, const QString& etichetta);

    // The zone's writing as SaveZona does it: nothing to write unless the zone was read and
    // changed; scrivi's error is shown ("Errore scrittura dati.") and fails it; a written zone
    // marks the job changed.
    bool ScriviZona(const std::function<QString(db::Database&)>& scrivi);
    // The save of the building tab with the zone shown, as one: scriviEdificio writes the
    // building's part (its error shown and returned as failure, as a message of its own when it
    // gives one after "\r\n"), then the zone; a failed zone write or commit keeps nothing and
    // the page keeps its edits.
    bool SalvaConZona(const std::function<QString(db::Database&)>& scriviEdificio);
    // The computed job the page's figures come from, with the user library: read when first
    // asked and kept while the page is shown (a figure that follows each keystroke reads no
    // job), read again after a calculation (RileggiRisultati) and once the page has written the
    // job (ScriviZona, SalvaConZona, RiletturaDopoScrittura). Null without an open job.
    const risultati::LavoroCalcolato* Calcolato();
    // The page wrote the job by a way of its own: the computed job is read again when next asked.
    void RiletturaDopoScrittura() { m_calcolato.reset(); }
    // The warnings on the zones' thousandths (on the computed job kept), each shown; returned
    // for the caller.
    QStringList MostraAvvisiMillesimi(const std::function<QStringList(const risultati::LavoroCalcolato&)>& avvisi);
    // A text field of that stored name with its caption (of the building, or of the zone when
    // zona), of the kind given and at most massimo characters (0: no limit); an edit marks the
    // page, and the zone when zona, changed.
    campi::ubvText* CampoTesto(QFormLayout* f, const QString& chiave, const QString& etichetta, bool zona,
                               campi::ubvText::TipoControllo tipo = campi::ubvText::Testo, int massimo = 0);
    // A zone field of that stored name, for the caller to lay out: of the kind given (a decimal
    // one shows two decimals), at most massimo characters (0: no limit); an edit marks the zone
    // changed.
    campi::ubvText* CampoZona(QWidget* padre, const QString& chiave, campi::ubvText::TipoControllo tipo, int massimo = 0);
    // The same for a choice from the configuration's list of the kind (CampoScelta), kept by name.
    void CampoVoci(QFormLayout* f, const QString& campo, const QString& tipo, const QString& etichetta);
    // A zone's note of that stored name with its caption.
    void CampoNota(QFormLayout* f, const QString& campo, const QString& etichetta);
    // The text of the field of that stored name, whichever kind it is ("" for none).
    QString TestoCampo(const char* campo) const;
    // The date of a date field (a null date when empty).
    QDate DataCampo(const char* campo) const;
    // The number of a text field, missing when empty or no number.
    std::optional<double> NumeroCampo(const char* campo) const;
    // The texts of a record's fields from the page's fields of those stored names.
    template <class Record>
    void LeggiTesti(Record& r, std::initializer_list<std::pair<QString Record::*, const char*>> campi) const {
        for (const auto& [membro, nome] : campi) r.*membro = TestoCampo(nome);
    }

    SessioneRelazione& m_s;
    long m_idZona = 0;
    bool m_zonaLetta = false;
    bool m_updated = false;
    bool m_zonaCambiata = false;
    bool m_caricando = false;
    int m_scheda = -1;

private:
    std::optional<risultati::LavoroCalcolato> m_calcolato;
};

} // namespace bv
