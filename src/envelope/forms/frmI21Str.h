#pragma once
// The opaque-structure editor ("Muro", "Pavimento", "Soffitto"): one row of StrOpache and its
// layers in StrStrati, on three tabs: "Dati generali" (with the hygrothermal data and the
// ground-floor data), "Stratigrafia" (the layer control) and "Risultati" (the calculation).
//
// The layers are edited in the layer control and stay staged until SaveItem, which writes
// the structure and its layers in one transaction: a refused or failed save, and Cancel,
// leave both as they were. The results are computed by the same routine as the batch
// recalculation, on the form's values and the layers shown.
//
// The fields are numbered as the stored layout of the editor: txtForm[n] (see the table in
// frmI21Str.cpp), with the check boxes chkForm[0..9], the combo boxes cboForm[0..2] and the
// option groups optTeUR (outside conditions), optUmid (inside humidity criterion) and
// optAttiguo (variable / constant adjacent temperature).

#include "envelope/RisultatiStruttura.h"
#include "shell/forms/EditoreLavoro.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;
class QToolButton;

namespace bv {

class modVTI;

namespace campi {
class ubvText;
}
namespace ctrl {
class ubvStrati;
class ubvBar;
} // namespace ctrl
namespace db {
class Database;
}

class frmI21Str : public EditoreLavoro {
    Q_OBJECT
public:
    // tipo: the structure kind "M" wall, "P" floor, "S" ceiling.
    // motore: the program's hygrothermal engine, which the window computes with.
    frmI21Str(clsBvMain& app, modVTI& motore, const QString& tipo, QWidget* parent = nullptr);
    ~frmI21Str() override;

    // ---- Item-editor protocol ----------------------------------------------------------
    QString StrType;
    void OpenItem() override;
    void ShowItem() override;
    // True when the form holds an error (its messages shown).
    bool CheckItem() override;
    // Writes the structure and its layers; true when saved or nothing had changed.
    bool SaveItem() override;

    // ---- Members of the editor ---------------------------------------------------------
    // Shows field 16 and its labels when the job computes summer energy and the boundary is
    // "A"; hides them otherwise.
    void TOutEstivaEnabled();
    // The query of a field's pick list and its bound values.
    QString SqlLista(int indice) const;
    QVariantList ParametriLista(int indice) const;
    // The calculation of the results tab on the form's values and the layers shown; nothing
    // while a stored row is being loaded. Always false.
    bool ElaboraVti(long codice);
    // The national U limits (fields 71 to 73) and their frame.
    void LimitiLegge();
    // The structure archive: "LoadBv", "LoadUs" (load from the maker's or the user's
    // archive) or "SaveUs" (save into the user's archive); any other text does nothing.
    void StruttArc(const QString& funzione);
    // The archived layers (utente 0 the maker's archive, -1 the user's) in place of the
    // layers of the job structure codiceLavoro. For the structure shown they become the
    // layers shown (stored with the structure by the next save); for another structure they
    // are written at once, all or none. False when nothing was loaded.
    bool StratiArcLoad(int utente, long codiceArchivio, long codiceLavoro);
    // The layers shown copied into the user's archive under that structure code; false
    // (after the message) when a layer was refused.
    bool StratiArcSave(long codiceArchivio);
    // The group of the user's structure archive chosen in frmS21ArcSave; 0 when none.
    long GroupSel(const QString& filtro);
    // The group filter of the structure archive for a kind.
    static QString FiltroGruppi(const QString& tipo);
    // The text of a tip picture (0 to 8).
    QString TestoSuggerimento(int indice) const;

    // The state of the form.
    bool StratiModificati() const { return m_stratiModificati; }
    bool Caricamento() const { return m_caricamento; }
    // The last calculation of the results tab (empty before the first).
    const std::optional<RisultatoElaboraVti>& UltimoCalcolo() const { return m_ultimo; }

    // ---- Controls ----------------------------------------------------------------------
    QMap<int, campi::ubvText*> txtForm;
    std::array<QCheckBox*, 10> chkForm{};
    std::array<QComboBox*, 3> cboForm{};
    std::array<QRadioButton*, 3> optTeUR{};
    std::array<QRadioButton*, 3> optUmid{};
    std::array<QRadioButton*, 2> optAttiguo{};
    QTabWidget* tabMain = nullptr;
    QTabWidget* tabDati = nullptr;
    QTabBar* tabOpz = nullptr;
    ctrl::ubvStrati* ctlStrati = nullptr;
    ctrl::ubvBar* barStrati = nullptr;
    std::array<QLabel*, 3> imgVerifica{};
    std::array<QLabel*, 9> imgTip{};
    QPushButton* cmdBtrx = nullptr;
    QPushButton* cmdGrafico = nullptr;
    QToolButton* cmdArchivio = nullptr;
    QGroupBox* fraAttiguo = nullptr;
    QGroupBox* fraTrasmNota = nullptr;
    QGroupBox* fraEstiva = nullptr;
    QGroupBox* fraDatiVti = nullptr;
    QGroupBox* fraTeUR = nullptr;
    QGroupBox* fraIsolante = nullptr;
    std::array<QWidget*, 3> fraGround{};
    QLabel* imgGround = nullptr;
    QGroupBox* fraResSup = nullptr;
    QGroupBox* fraDinamici = nullptr;
    QGroupBox* fraMassaMin = nullptr;
    QGroupBox* fraYieMax = nullptr;
    QGroupBox* fraCondSup = nullptr;
    QGroupBox* fraCondInt = nullptr;
    QGroupBox* fraLimiti = nullptr;
    QLabel* lblNoCondensa = nullptr;
    QLabel* lblClima = nullptr;  // results tab: the job's climate is not set
    QLabel* lblTempAttiguo = nullptr;
    QLabel* lblRiferimento = nullptr;
    QLabel* lblPiu = nullptr;
    std::array<QLabel*, 2> lblTOutEstiva{};
    std::array<QLabel*, 2> lblU{};
    QList<QWidget*> fraPagine;   // the page frames of tabMain
    QList<QWidget*> fraSchede;   // the page frames of tabDati

    // The picture key shown by a ground case ("G_APP_N" ...).
    QString ImmagineGround() const { return m_immagineGround; }
    // Whether the hygrothermal graph window is available (the graph button is disabled,
    // with its tool tip saying why, until it is).
    bool GraficiDisponibili() const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    modVTI& m_motore;
    void costruisci();
    void struttArc(bool caricaUs, bool salva);
    void costruisciDatiGenerali(QWidget* pagina);
    void costruisciStratigrafia(QWidget* pagina);
    void costruisciRisultati(QWidget* pagina);
    campi::ubvText* campo(int indice, QWidget* genitore, int tipo, const QString& formato);
    void impostaListe();

    // Events.
    void campoCambiato(int indice);
    void uscitaCampo(int indice);
    void cambiaTrasmissione();
    void cliccaCheck(int indice);
    void applicaCheck(int indice);
    void sceltaTeUR(int opzione);
    void sceltaUmid(int opzione);
    void applicaUmid();
    void cliccaGround(int caso);
    void cambioScheda(int nuova);
    void stratiModificati();
    void pulsanteStrati(const QString& chiave);
    void fattoreB();
    void menuArchivio();
    void graficoStruttura();
    void aggiornaIntestazione();
    void aggiornaVerdetto();

    // Values of the form for the calculation.
    DatiStrutturaVti valoriForm() const;
    std::vector<StratoVti> stratiForm() const;
    DatiLavoroVti datiLavoro() const;
    QVariant datoLavoro(const QString& nome, const QVariant& predefinito = QVariant()) const;
    db::Database* lavoro() const;
    int opzioneTeUR() const;
    int criterioUmidita() const;
    int casoGround() const;
    void impostaIcona(int indice, const IconaEsito& icona);
    void svuotaCampi();
    void caricaRiga(long codice);

    bool m_caricamento = false;
    bool m_stratiModificati = false;
    bool m_inizializzato = false;
    int m_schedaPrecedente = 0;
    bool m_cambioScheda = false;
    QString m_immagineGround;
    std::optional<RisultatoElaboraVti> m_ultimo;
    std::array<QString, 3> m_tagIcone;
    // Full-precision values of fields set by the calculation or read from the row (the
    // fields show them rounded); a change of the field drops its value.
    QMap<int, double> m_esatti;
    void copia(int da, int a);
    double valoreEsatto(int indice) const;
};

// Registers the structure editor among the job's editors (app.Registro.Editori["frmI21Str"],
// parameter the kind "M", "P" or "S"), computing with the engine given. Called once by the
// program at start.
void CollegaEditoriStrutture(clsBvMain& app, modVTI& motore);

} // namespace bv
