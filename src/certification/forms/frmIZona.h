#pragma once
// The zone certificate editor: one certificate row (a zone, or the whole building) and its five
// recommendations, opened from the job window's list and stepping through it with the
// item-editor protocol. It shows the data imported from the building job, computes the
// indices, the energy class and the summer quality as the certifier changes thousandths, CO2
// factors or the achievable performance, copies the zone's data to other zones and keeps the
// heating thousandths of the zones adding up to 1000.

#include "certification/CertificatoZona.h"
#include "platform/controls/ItemEditor.h"

#include <QDialog>
#include <QHash>
#include <QSet>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QListWidget;

namespace bv::db {
class Database;
}

namespace bv::certificazione {

class LavoroCertificazione;

// The zone chooser of the copy: the zones but the one being edited, with check boxes.
class frmSZone : public QDialog {
    Q_OBJECT
public:
    frmSZone(db::Database& db, long idEscluso, QWidget* padre = nullptr);
    QListWidget* lvwZone = nullptr;
    // The ticked zones, in list order.
    QList<long> ZoneScelte() const;
    // "v" after OK, "x" otherwise.
    QString Tag = QStringLiteral("x");

protected:
    // F1 without Shift: the help of the zone editor that asks.
    void keyPressEvent(QKeyEvent* evento) override;
};

class frmIZona : public ItemEditor {
    Q_OBJECT
public:
    // config: the configuration archive (pick lists).
    frmIZona(ContestoEditori& contesto, LavoroCertificazione& lavoro, db::Database& config, QWidget* padre = nullptr);
    ~frmIZona() override;

    void OpenItem() override;
    void ShowItem() override;
    bool CheckItem() override;
    bool SaveItem() override;
    bool CloseItem() override;
    void ComandoElemento(const QString& comando) override;

    // The row as the window holds it (the fields read from the controls); nothing when a field
    // holds a bad value (its message in errore).
    std::optional<CertificatoZona> LeggiMaschera(QString* errore = nullptr) const;
    // The indices, classes and thousandths as last computed.
    const IndiciZona& Indici() const { return m_indici; }

    // Controls, by the row's field names (line edits, memo boxes, lookups, check boxes).
    QWidget* Campo(const QString& nome) const { return m_campi.value(nome.toLower()); }
    QLineEdit* Indice(const QString& nome) const { return m_indiciCampi.value(nome); }
    QTabWidget* tabItem = nullptr;
    QCheckBox* chkForm[8] = {};   // 0-3 services, 4-7 requester kinds
    QRadioButton* optForm[5] = {};  // 0-2 kind of intervention, 3-4 kind of work
    QToolButton* cmdForm0 = nullptr;  // thousandths switch
    QLabel* picCrusc = nullptr;       // the dial gauge
    QLabel* picScale[3] = {};         // the class scales: heating, hot water, global
    QLabel* lblClasse = nullptr;
    QLabel* lblQualita = nullptr;
    QLabel* lblTipoAcs = nullptr;
    QLineEdit* txtRaccPrest[5] = {};
    QLineEdit* txtRaccTR[5] = {};
    QPlainTextEdit* txtRaccInt[5] = {};
    // The chooser of the copy, for the tests (set while it is shown).
    frmSZone* Scelta = nullptr;

    // The thousandths switch (automatic when locked).
    void cmdForm0_Click();
    // A service box clicked (k = 0 heating, 1 hot water, 2 cooling, 3 renewables).
    void chkServizio_Click(int k);

private:
    void Costruisci();
    QWidget* CreaCampo(QWidget* pagina, const QString& nome, const QString& etichetta, int tipo, int decimali, int lunghezza,
                       const QString& lista, bool bloccato);
    void MostraCertificato(const CertificatoZona& c);
    void AggiornaIndici();
    void ServizioBloccato(int k, bool pulisci);
    void ModoMillesimi();
    void Cambiato();
    long IdCorrente() const;

    LavoroCertificazione& m_lavoro;
    db::Database& m_config;
    QHash<QString, QWidget*> m_campi;
    QHash<QString, int> m_decimali;   // numeric fields: their decimals (-1 for whole numbers)
    QHash<QString, QString> m_etichette;
    QHash<QString, QLineEdit*> m_indiciCampi;
    // The numeric fields the certifier typed into (or chose from a list) since the row was
    // shown, by lower-case name ("tranni1".."tranni5" the recommendations' payback times): their
    // text is the value, even when it reads as the stored value rounded.
    QSet<QString> m_digitati;
    QLineEdit* txtMill = nullptr;
    QLabel* lblMill = nullptr;
    QLineEdit* txtSV = nullptr;
    QLineEdit* txtIndirizzo = nullptr;
    QLineEdit* txtZonaClima = nullptr;
    QLineEdit* txtGradiGiorno = nullptr;
    QLineEdit* txtNZone = nullptr;
    QLineEdit* txtDestinazione = nullptr;
    std::optional<CertificatoZona> m_riga;  // the row as last read
    IndiciZona m_indici;
    ClassiZona m_classi;
    std::optional<int> m_riscCentr;
    bool m_millAutomatici = false;
    int m_nZone = 0;
    bool m_caricamento = false;
};

// The editors of the certification program by the names its archive rows use ("frmIZona", and
// "Stampa" the print window, which asks the zone range when padre is the job window showing
// the zones' tab); null for a name without window.
ItemEditor* CreaFinestraCertificazione(const QString& nome, ContestoEditori& contesto, LavoroCertificazione& lavoro,
                                       db::Database& config, QWidget* padre);

} // namespace bv::certificazione
