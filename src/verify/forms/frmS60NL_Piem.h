#pragma once
// The Piemonte verification window of DCR 98-1247 (2007, rule 3): the six checks of the zone
// shown, the one special-use box the zone's category offers (place of worship for "E.4 (2)",
// shop with street glazing for "E.5") and the prescriptions of the intervention.

#include "verify/forms/FinestraPiemonte.h"

class QCheckBox;

namespace bv {

class frmS60NL_Piem : public FinestraPiemonte {
    Q_OBJECT
public:
    explicit frmS60NL_Piem(clsBvMain& app, QWidget* parent = nullptr);

    // The user clicks the special-use box.
    void ClickUso();

    QCheckBox* chkUso = nullptr;

protected:
    void ImpostaUso() override;
    QVariant UsoDaSalvare() const override;
    void Applicabilita(const QString& tipo, QString& mostrate, QString& spuntate) const override;
    QString Note(const QString& tipo) const override;

private:
    void uso_Click();
};

} // namespace bv
