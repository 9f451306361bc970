#pragma once
// What the two Piemonte verification windows share: the loader of the zone under the window's
// rule, the rows as the rules compute them, the nine interventions, the description of the
// zone's use, the views of each row, and the special use (NL_Uso) saved with the zone.

#include "verify/RegolePiemonte.h"
#include "verify/forms/FinestraVerificheRegionali.h"

namespace bv {

class FinestraPiemonte : public FinestraVerificheRegionali {
    Q_OBJECT
public:
    // nove: the 2009 rule (17 checks), else the 2007 rule (6 checks).
    FinestraPiemonte(clsBvMain& app, bool nove, QWidget* parent = nullptr);

    const StatoPiemonte& Stato() const { return m_stato; }
    // The signed rule the row hands to its view (negative: the row's variant limit).
    int NormaVista(int riga) const;

    QLabel* lblNL_Uso = nullptr;

protected:
    void CaricaZona(long idZona) override;
    void RiempiGriglia() override;
    QList<Intervento> Interventi() const override;
    QString InterventoMemorizzato() const override;
    int IndiceIntervento(const QString& chiave) const override;
    void ApriDettaglio(int riga) override;
    unsigned SceltaPropria(SceltaRegionale& s) const override;
    QStringList TitoliRighe() const override;

    // The special-use boxes from the record of the zone just loaded (NL_Uso follows them).
    virtual void ImpostaUso() = 0;
    // The special use saved with the zone.
    virtual QVariant UsoDaSalvare() const = 0;
    // Rewrites the verdict of a flag row from the record (after a change of the special use).
    void AggiornaFlag(int riga);
    // The notes under their heading, "" when there are none.
    static QString ConIntestazione(const QString& note);

    bool m_nove;
    StatoPiemonte m_stato;
};

} // namespace bv
