#pragma once
// "Dati climatici": the site of the job (municipality, reference localities, winter and
// summer design data, climatic zone and heating period, wind). The values are held in a
// DatiClimaSito and computed by the climate logic; the job is written only when the window
// is confirmed (Dati_Comune and the monthly rows together), so Cancel leaves it as it was.

#include "site/clima/DatiClimaSito.h"
#include "site/clima/FotografiaClima.h"
#include "site/forms/DialogoDati.h"

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QTabBar;
class QProgressBar;

namespace bv {

class MappaSito;
namespace campi {
class ubvText;
}
namespace ctrl {
class ubvBar;
}

// The tabs of tabArchivio, by the archive whose municipalities they list (the fields of the
// window, txtGeog, are named in campo_clima).
namespace SchedeArchivioClima {
enum : int { Brenvalto = 0, Utente = 1 };
}

// The gauges below the fields (sldGauge), by the field they show.
namespace IndicatoriClima {
enum : int { TempEsterna = 0, BulboSecco = 1, BulboUmido = 2, UmiditaRelativa = 3 };
}

class frmS10DatiClima : public DialogoDati {
    Q_OBJECT
public:
    explicit frmS10DatiClima(clsBvMain& app, QWidget* parent = nullptr);
    ~frmS10DatiClima() override;

    void OpenItem() override;
    void ShowItem() override;
    bool CheckItem() override;
    bool SaveItem() override;

    // The municipality lookup of the field Comune (and Provincia) in the archive of the
    // selected tab; true when the archive holds the municipality.
    bool ComuneLostFocus();
    // The lookup again, when the field Comune is not blank.
    void Predefinito();
    // Stores the site in the user archive.
    void SaveUser();
    // The commands of the bar.
    void Comando(const QString& chiave);
    // Opens the wind-region picker and takes the region it returns.
    void ScegliRegioneVento();
    // Opens the monthly grid on the rows the window holds.
    void DettagliMensili();
    // "Importa da file climatico...": a weather file chosen by the user (EPW, PVGIS CSV or
    // JSON), its monthly values and wind shown before they replace the site's as if typed;
    // they reach the job with the site on OK; "Mese più caldo" is then the summer locality's, or
    // without one the month of the file's highest monthly mean. The second form reads that file
    // without the chooser. True when the values were taken.
    bool ImportaDaFileClimatico();
    bool ImportaDaFileClimatico(const QString& percorso);

    // Moves the job to "TORINO" (province "TO") for the Piemonte certificate: the current data
    // are saved first (a failed save refuses the switch), a copy of the job's climate is kept
    // (in the window and, as the mark of the move, in the job: PassaAComune); TORINO's climate
    // comes from the program archive, else from what the user archive keeps for it. "" on
    // success, else why the switch was refused (for the caller to tell; the job is as it was).
    QString UpdateTORINO();

    // The climate archive ("BV") and the user archive ("US") (SchedeArchivioClima).
    QTabBar* tabArchivio = nullptr;
    std::array<campi::ubvText*, 30> txtGeog{};
    std::array<QProgressBar*, 4> sldGauge{}; // IndicatoriClima
    ctrl::ubvBar* ubvBarClima = nullptr;
    MappaSito* picMappa = nullptr;
    // What the site lacks for the calculations and where to enter it (empty when nothing).
    QLabel* lblMancanti = nullptr;
    // "Importa da file climatico..." and where the monthly values come from after an import.
    QPushButton* cmdImportaFile = nullptr;
    QLabel* lblFonte = nullptr;

    const DatiClimaSito& Dati() const { return m_dati; }
    ArchiviClima Archivi() const;
    bool ArchivioUtente() const;

private:
    void creaCampi();
    void impostaListaComuni();
    bool archivioClimaSenzaComuni() const;
    void leggiCampo(int indice);
    // Shows the values held in the fields, all but the field of index tranne.
    void mostraDati(int tranne = -1);
    void campoCambiato(int indice);
    void uscitaCampo(int indice);
    void aggiornaMappa();
    void aggiornaIndicatori();
    void aggiornaMancanti();
    // Says where the monthly rows come from while they are still those of a weather file
    // (hidden once a calculation or a correction has changed any of them).
    void aggiornaFonte();
    // After the lookup of another municipality (nuovi, its computed rows marked): when months
    // entered for the old one are left that the lookup did not compute, asks whether to keep
    // them; No leaves them missing. The marks of the rows not computed are put back.
    void confermaMesi(DatiClimaSito& nuovi);
    bool verifica(int indice, bool conFuoco);
    // The focus in the field Comune, its text selected (to be typed over or corrected).
    void selezionaComune();

    DatiClimaSito m_dati;
    // The municipality (and its province) the monthly rows and the site's values held were
    // read or entered for.
    QString m_comuneMesi;
    QString m_provinciaMesi;
    // The name last typed that the climate archive does not hold (the site stayed the last
    // valid one), while it is still in its field.
    QString m_comuneNonTrovato;
    FotografiaClima m_foto;
    bool m_carica = false;
};

} // namespace bv
