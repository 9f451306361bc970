#pragma once
// The Emilia-Romagna verification windows: frmS60NL_EmRom for the 2008 rule (DAL 156/08,
// rule code 2) and frmS60NL_EmRom10 for the 2010 rule (DGR 1362/10, rule code 6). The
// twenty-two checks of the zone shown, the historic-centre box (only with a hot-water need),
// the use of the zone (a list in the 2008 window where the hot-water limit depends on it, a
// label otherwise) and the prescriptions of the intervention.

#include "envelope/modVTI.h"
#include "verify/RegoleEmilia.h"
#include "verify/forms/FinestraVerificheRegionali.h"

class QCheckBox;

namespace bv {

class frmS60NL_EmRom : public FinestraVerificheRegionali {
    Q_OBJECT
public:
    explicit frmS60NL_EmRom(clsBvMain& app, QWidget* parent = nullptr) : frmS60NL_EmRom(app, 2, parent) {}

    void OpenItem() override;
    const StatoEmilia& Stato() const { return m_stato; }
    int Norma() const { return m_norma; }
    // Row 5 in its building-level form (a verdict without values).
    bool Riga5Edificio() const { return m_acsEdificio; }

    // The thermal-wave computation; by default the window's own hygrothermal engine on the
    // job's climate.
    CalcoloOnda MotoreOnda;

    QCheckBox* chkStorico = nullptr;
    QComboBox* cboNL_Uso = nullptr;
    QLabel* lblNL_Uso = nullptr;
    QLabel* lblUso = nullptr;  // lblForm(2)

    // Selects the use with that code, as the user does; false when the list lacks it.
    bool ScegliUso(long codice);

protected:
    frmS60NL_EmRom(clsBvMain& app, int norma, QWidget* parent);

    void CaricaZona(long idZona) override;
    void RiempiGriglia() override;
    QList<Intervento> Interventi() const override;
    QString InterventoMemorizzato() const override;
    int IndiceIntervento(const QString& chiave) const override;
    void Applicabilita(const QString& tipo, QString& mostrate, QString& spuntate) const override;
    QString Note(const QString& tipo) const override;
    void ApriDettaglio(int riga) override;
    unsigned SceltaPropria(SceltaRegionale& s) const override;
    QStringList TitoliRighe() const override;

private:
    void storico_Click();
    void uso_Click();
    void scriviRiga5();
    void scriviRiga(const RigaEmRom& r);
    void mostraUso();
    int m_norma;
    bool m_acsEdificio = false;
    StatoEmilia m_stato;
    modVTI m_motore;
};

class frmS60NL_EmRom10 : public frmS60NL_EmRom {
    Q_OBJECT
public:
    explicit frmS60NL_EmRom10(clsBvMain& app, QWidget* parent = nullptr) : frmS60NL_EmRom(app, 6, parent) {}
};

} // namespace bv
