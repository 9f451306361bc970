#pragma once
// The Piemonte verification window of DGR 46-11968 (2009, rules 5 and 7): the seventeen checks
// of the zone shown, the two special-use boxes ("Luogo di culto" for "E.4 (2)", "Chiusure
// trasparenti fronte strada" where the window checks are required), summed into NL_Uso as
// 1 and 2, and the prescriptions of the intervention.

#include "verify/forms/FinestraPiemonte.h"

#include <array>

class QCheckBox;

namespace bv {

class frmS60NL_Piem10 : public FinestraPiemonte {
    Q_OBJECT
public:
    explicit frmS60NL_Piem10(clsBvMain& app, QWidget* parent = nullptr);

    // The user clicks box 0 (place of worship) or 1 (glazing on the street).
    void ClickUso(int indice);

    std::array<QCheckBox*, 2> chkUso{};

protected:
    void ImpostaUso() override;
    QVariant UsoDaSalvare() const override;
    void Applicabilita(const QString& tipo, QString& mostrate, QString& spuntate) const override;
    QString Note(const QString& tipo) const override;
    void DopoIntervento(const QString& tipo) override;

private:
    void uso_Click();
    // Box 1 offered (and ticked from the record) by the category and the required checks.
    void ImpostaStrada();
    void SommaUso();
};

} // namespace bv
