#pragma once
// "Calcolo perdite di distribuzione secondo UNI/TS 11300-2 - Appendice A": the pipes of the
// heating or hot-water system of the building or of a zone, with their transmittance and the
// monthly losses the calculation program reads (site/distribuzione/modQDist.h).
//
// The window works on the open job inside a transaction of its own: every change is written
// at once (the pipe and the losses of its system together) and marks the job as changed;
// "OK" and closing the window keep the work, "Annulla" undoes all of it and gives the job its
// change flag back.

#include "site/distribuzione/modQDist.h"

#include <QDialog>
#include <QMap>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace bv {

class clsBvMain;
class clsBvDoc;

namespace campi {
class ubvText;
}
namespace db {
class Database;
class Transazione;
}

// The fields of the pipe (txtForm), by what they hold.
// optEdificioZona and the copy dialog's destination: the building or one zone.
namespace SceltaEdificioZona {
enum : int { Edificio = 0, Zona = 1 };
} // namespace SceltaEdificioZona

// The copy dialog's source: the pipe shown or every pipe of the system.
namespace SorgenteDuplica {
enum : int { TubazioneSelezionata = 0, TutteLeTubazioni = 1 };
} // namespace SorgenteDuplica

// The insulation layers: txtSpessIsol, txtCondIsol and chkIsolanti (layers 2 and 3 only).
namespace StratiIsolanti {
enum : int { Strato1 = 0, Strato2 = 1, Strato3 = 2 };
} // namespace StratiIsolanti

namespace CampiQDist {
enum : int {
    Diametro = 0,        // d, mm
    Lunghezza = 1,       // Lungh, m
    TempAcqua = 2,       // TempW, °C (pick list "TempH2O")
    FattoreRid = 3,      // FattRid
    TempAmbiente = 4,    // θa shown, locked
    LambdaG = 5,         // LambdaG, W/mK
    Profondita = 6,      // z, mm
    Interasse = 7,       // E, mm
    LunghEq = 8,         // LunghEq, m
    NumPompe = 9,
    NumValvole = 10,
    NumFlange = 11,
    Btrx = 12,           // Btrx (pick list "B_trx")
    Trasmittanza = 13,   // U, W/mK, locked
    PerditaAnno = 15,    // MJ, locked
    PerditaGennaio = 16, // ... 27 December
    LunghSingolarita = 28,
    TrasmSingolarita = 29,
};
}

// The columns of the pipe list.
namespace ColonneQDist {
enum : int { Numero = 0, Descrizione = 1, IdTubo = 2, Tipologia = 3, Trasmittanza = 4 };
}

class frmQDist : public QDialog {
    Q_OBJECT
public:
    explicit frmQDist(clsBvMain& app, QWidget* parent = nullptr);
    ~frmQDist() override;

    // The function-bar commands: "NewTubo", "CopyTubo", "DelTubo".
    void Comando(const QString& chiave);
    void NuovoTubo();
    void CopiaTubo();
    void EliminaTubo();
    // Saves the shown pipe and recomputes the losses of its system.
    void CalcoloSingolarita();

    // 0 for the building, else the ID_ZONA of the zone number chosen.
    int GetSelZonaID() const;
    int Servizio() const;
    // The ID_TUBO of the pipe shown, -1 when none.
    int TuboMostrato() const { return m_tubo.ID_TUBO; }
    void Conferma();
    void Annulla();
    // The large picture of the type chosen, in a modal window titled with the type (also on a
    // click on the small picture).
    void MostraImmagineGrande();

    QTabBar* tabServizio = nullptr;
    std::array<QRadioButton*, 2> optEdificioZona{};
    QComboBox* cboZona = nullptr;
    QTreeWidget* lswTubi = nullptr;
    QLineEdit* txtNumero = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    QComboBox* cboTipologia = nullptr;
    QComboBox* cboUbicazione = nullptr;
    QCheckBox* chkMontanteVert = nullptr;
    QMap<int, campi::ubvText*> txtForm;
    std::array<campi::ubvText*, 3> txtSpessIsol{};
    std::array<campi::ubvText*, 3> txtCondIsol{};
    std::array<QCheckBox*, 3> chkIsolanti{}; // 1 and 2 (layers 2 and 3)
    QCheckBox* chkStaffaggi = nullptr;
    QGroupBox* fraDatiTubo = nullptr;
    QGroupBox* fraMuro = nullptr;
    QGroupBox* fraInterasse = nullptr;
    QGroupBox* fraStrati = nullptr;
    QGroupBox* fraSingol = nullptr;
    QGroupBox* fraCentraleTermica = nullptr;
    QGroupBox* fraBtrx = nullptr;
    QLabel* imgTubo = nullptr;
    // The pipes left out of the losses, and why.
    QLabel* lblAvvisi = nullptr;
    // The function bar, made from the commands of the configuration node "Qdist" (null when
    // the configuration does not offer one).
    QPushButton* cmdNuovo = nullptr;
    QPushButton* cmdCopia = nullptr;
    QPushButton* cmdElimina = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

protected:
    void reject() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    // F1 without Shift opens the window's page of the help.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    db::Database& lavoro() const;
    void caricaZone();
    void impostaEdificioZona();
    void caricaListaTubi(int seleziona = -1);
    void caricaTubo();
    void mostraTubo();
    void leggiCampi();
    void abilitaTipologia();
    void caricaUbicazioni();
    void mostraImmagine();
    void mostraTempAmbiente();
    void mostraPerdite(const qdist::Perdite& p);
    void cambioSistema();
    void scritto();
    bool errore(const QString& testo, const QString& errore);

    clsBvMain& m_app;
    clsBvDoc* m_doc = nullptr;
    std::unique_ptr<db::Transazione> m_transazione;
    bool m_aggiornatoPrima = false;
    qdist::Tubo m_tubo;
    bool m_carica = true;
    bool m_chiuso = false;
};

// "Duplica tubazioni": what to copy and where.
class frmQDistDuplica : public QDialog {
    Q_OBJECT
public:
    explicit frmQDistDuplica(const QList<int>& zone, QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> optDuplicaSorgente{};
    std::array<QRadioButton*, 2> optDuplicaDestEdificioZona{};
    QComboBox* cboDuplicaDestZona = nullptr;
    QComboBox* cboDuplicaDestServizio = nullptr;
    QPushButton* cmdDuplica = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    // The destination zone number chosen, 0 for the building.
    int ZonaScelta() const;
};

} // namespace bv
