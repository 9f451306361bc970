#pragma once
// The grid of a regional verification window: one row per check (rows numbered from 1, as
// the check codes are), the columns below, the verdict routines of EsitiVerifica reading and
// writing its cells. "chkVer" cells are check boxes, "Dett" cells buttons; only "chkVer" can
// be changed by the user.

#include "verify/EsitiVerifica.h"

#include <QTableWidget>

namespace bv {

namespace ColonneVerifiche {
enum : int { Tipo = 0, ChkVer = 1, Verif = 2, Limite = 3, Confr = 4, Calcolo = 5, UM = 6, Dett = 7 };
}

class GrigliaVerificheRegionali : public QTableWidget, public GrigliaVerifica {
    Q_OBJECT
public:
    explicit GrigliaVerificheRegionali(QWidget* genitore = nullptr);

    // Rows 1 to n, each with its caption.
    void ImpostaRighe(const QStringList& titoli);
    int Righe() const { return rowCount(); }
    int Colonna(const QString& chiave) const;

    // Cells by column key and row (from 1).
    QVariant Valore(const QString& colonna, int riga) const override;
    QString Testo(const QString& colonna, int riga) const override;
    QVariant Tag(const QString& colonna, int riga) const override;
    bool Nascosta(int riga) const override;
    void ScriviEsito(const QString& colonna, int riga, const QString& testo, const ColoreEsito& colore) override;
    void ImpostaCella(const QString& colonna, int riga, const QVariant& valore, const QString& testo);
    void ImpostaTag(const QString& colonna, int riga, const QVariant& tag);
    void NascondiRiga(int riga, bool nascosta);
    bool Spuntata(int riga) const;
    // Sets the box from the program (no ChkCambiato).
    void ImpostaSpunta(int riga, bool spuntata);
    // Clicks the row's detail button, as the user does.
    void PremiDettaglio(int riga);

signals:
    // The user ticked or cleared the box of the row.
    void ChkCambiato(int riga, bool spuntata);
    void DettaglioRichiesto(int riga);

private:
    QTableWidgetItem* cella(const QString& colonna, int riga) const;
    int m_scrivendo = 0;
};

} // namespace bv
