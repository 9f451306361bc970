#pragma once
// The weighting window of the calculation program ("P"): the weight of each opaque structure
// of the job in the zones' checks of mean transmittance (StrOpache.Ponder) and the building's
// redistribution factor of its dispersions over the zones (Dati_Edificio.FATT_RIPROP_QD).
// An empty cell is a weight never given (the recalculation takes 1 there). "OK" writes what
// changed in one transaction.

#include <QDialog>
#include <QString>

#include <vector>

class QLineEdit;
class QTableWidget;

namespace bv::db { class Database; }

namespace bv::calc {

class FinestraPonderazione final : public QDialog {
public:
    explicit FinestraPonderazione(db::Database& lavoro, QWidget* padre = nullptr);

    // Writes what changed; "" or the message shown.
    QString Salva();
    // True when a weight or the factor differs from what the job holds.
    bool Modificato() const;

    QTableWidget* Strutture() const { return m_strutture; }
    QLineEdit* Fattore() const { return m_fattore; }

    // Esc, "Annulla" and the close box ask before typed values are lost.
    void reject() override;

protected:
    void accept() override;

private:
    db::Database& m_lavoro;
    QTableWidget* m_strutture = nullptr;
    QLineEdit* m_fattore = nullptr;
    std::vector<long long> m_codici;
    std::vector<QString> m_letti;
    QString m_fattoreLetto;
};

} // namespace bv::calc
