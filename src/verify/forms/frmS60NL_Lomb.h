#pragma once
// The Lombardia verification window (rules 1 and 4): the sixteen checks of the zone shown,
// the historic-centre box (rule 1, only with a hot-water need), the prescriptions of the
// intervention, and "Modifica risultati", the editor of the results of the regional software
// that the first two checks need.

#include "verify/RegoleLombardia.h"
#include "verify/forms/FinestraVerificheRegionali.h"

class QCheckBox;

namespace bv {

class frmS60NL_Lomb : public FinestraVerificheRegionali {
    Q_OBJECT
public:
    explicit frmS60NL_Lomb(clsBvMain& app, QWidget* parent = nullptr);

    void OpenItem() override;
    // The efficiency-results editor over this window, then the zone shown again.
    void ModificaRisultati();
    const StatoLombardia& Stato() const { return m_stato; }

    QCheckBox* chkStorico = nullptr;
    QPushButton* cmdCened = nullptr;
    QLabel* picTip = nullptr;
    QLabel* lblNota = nullptr;

protected:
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
    void TastoEsc() override;

private:
    void storico_Click();
    StatoLombardia m_stato;
};

} // namespace bv
