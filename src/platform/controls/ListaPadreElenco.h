#pragma once
// A window's list seen by the item editors opened from it: the rows they step through and
// the selected row they show.

#include "platform/controls/Lista.h"
#include "platform/db/Istruzione.h"
#include "platform/controls/ItemEditor.h"

#include <QPointer>
#include <QStringList>

namespace bv {

class ListaPadreElenco final : public ListaPadre {
public:
    explicit ListaPadreElenco(ctrl::Lista* lista) : m_lista(lista) {}

    int ContaRighe() const override { return m_lista ? m_lista->ContaElementi() : 0; }
    int RigaSelezionata() const override { return m_lista ? m_lista->ElementoSelezionato() + 1 : 0; }
    void SelezionaRiga(int posizione) override {
        if (!m_lista || posizione < 1 || posizione > m_lista->ContaElementi()) return;
        m_lista->DeselezionaTutto();
        m_lista->SelezionaElemento(posizione - 1);
    }
    // The record key of the selected row (its key fields joined by a backslash; the item's own key
    // for a row filled by hand), as the editors read their row.
    QString ChiaveSelezionata() const override {
        const int riga = m_lista ? m_lista->ElementoSelezionato() : -1;
        return riga >= 0 ? ChiaveRecord(riga) : QString();
    }
    void SelezionaChiave(const QString& chiave) override {
        if (!m_lista) return;
        for (int riga = 0; riga < m_lista->ContaElementi(); ++riga)
            if (ChiaveRecord(riga) == chiave) {
                SelezionaRiga(riga + 1);
                return;
            }
    }

private:
    QString ChiaveRecord(int riga) const {
        const QVariantList valori = m_lista->ChiaviRecord(riga);
        if (valori.isEmpty()) return m_lista->Chiave(riga);
        QStringList parti;
        for (const QVariant& v : valori) parti << db::TestoValore(v);
        return parti.join(QLatin1Char('\\'));
    }

    QPointer<ctrl::Lista> m_lista;
};

} // namespace bv
