#pragma once
// The plant window of the calculation program: one page per plant row of the job (the
// building's plant, or each zone's when the job has a plant per zone; each zone's hot water;
// the separate central hot-water generator when the job has one), with the typed inputs of
// emission, regulation, distribution, generator and hot water. "OK" writes the changed fields
// in one transaction; "Calcola" writes them, recomputes the job and shows the results, or the
// list of what is missing, where a click on a line reaches its field.

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QWidget;

namespace bv::db { class Database; }

namespace bv::calc {

// The field a refusal of the recalculation names: the plant row (ID_ZONA) and the column, or
// nothing when the message is not about a plant input. numeroZona: NR_ZONA -> ID_ZONA of the
// job's zones; conGeneratore: the rows whose page shows a heating generator.
struct CampoRifiuto {
    long idZona = 0;
    QString colonna;
};
std::optional<CampoRifiuto> CampoDelRifiuto(const QString& messaggio, const std::map<long, long>& numeroZona,
                                            const std::vector<long>& conGeneratore);

class FinestraRendimenti final : public QDialog {
public:
    // lavoro: the job database; libreria: the user library (fuels), may be closed.
    FinestraRendimenti(db::Database& lavoro, db::Database& libreria, QWidget* padre = nullptr);
    ~FinestraRendimenti() override;

    // Reads the job again and rebuilds the pages.
    void Carica();
    // Writes every changed field in one transaction; "" or the message already shown.
    QString Salva();
    // True when a field differs from what the job holds.
    bool Modificato() const;
    // "Calcola": writes, recomputes, shows the results or the refusals.
    void Calcola();
    // Shows the refusals as a list under the pages.
    void MostraRifiuti(const QStringList& rifiuti);

    // For the tests and the refusal list: the pages, a page's plant row, a field's widget.
    QTabWidget* Pagine() const { return m_pagine; }
    QListWidget* ElencoRifiuti() const { return m_rifiuti; }
    QWidget* Campo(long idZona, const QString& colonna) const;
    int PaginaDi(long idZona) const;
    // Opens the refusal's page and gives its field the focus; false when none is named.
    bool VaiAlRifiuto(const QString& messaggio);

    // The window the results are shown in (none after a refusal); kept for the tests.
    QDialog* UltimiRisultati() const { return m_risultati; }
    // False in the tests: the results window is made but not run modally.
    bool RisultatiModali = true;

    // Esc, "Annulla" and the close box ask before typed values are lost.
    void reject() override;

protected:
    void accept() override;

private:
    struct Pagina;
    void CostruisciPagina(long idZona, int tipo);
    // A change of the plant settings changes the pages: what is typed is written first.
    void CambioImpianto();
    void AggiornaGeneratore(Pagina& p);
    QString SalvaCampi();

    db::Database& m_lavoro;
    db::Database& m_libreria;
    QComboBox* m_impiantoPer = nullptr;
    QCheckBox* m_acsCentr = nullptr;
    QTabWidget* m_pagine = nullptr;
    QListWidget* m_rifiuti = nullptr;
    QDialog* m_risultati = nullptr;
    std::vector<std::unique_ptr<Pagina>> m_elenco;
    std::vector<std::pair<int, QString>> m_combustibili;  // code, name
    std::map<long, long> m_numeroZona;                    // NR_ZONA -> ID_ZONA
    QString m_impiantoPerLetto, m_acsCentrLetto;
};

} // namespace bv::calc
