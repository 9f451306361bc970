#pragma once
// An open job for the structure windows: the staged empty-job master unpacked in a private
// folder with a climate of its own (or none, as shipped), bound to a stand-in job window, with private copies of the
// staged archives (configuration, climate, user library, user archive) and of the material and
// structure archives (the maker's copies in one folder, the user's in another).

#include "common/FinestraProva.h"
#include "envelope/modVTI.h"
#include "platform/strati/ubvStrati.h"
#include "platform/ui/UiScriptata.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "platform/controls/ItemEditor.h"

#include <QStringList>
#include <QTemporaryDir>

namespace bv::test {

using FinestraStrutture = FinestraDocumento;

// The job window's list of a structure node: the keys (Codice) of its rows.
class ListaProva : public ListaPadre {
public:
    QStringList chiavi;
    int selezionata = 0; // 1-based, 0 none
    int ContaRighe() const override { return static_cast<int>(chiavi.size()); }
    int RigaSelezionata() const override { return selezionata; }
    void SelezionaRiga(int posizione) override { selezionata = posizione; }
    QString ChiaveSelezionata() const override { return selezionata > 0 ? chiavi.value(selezionata - 1) : QString(); }
    void SelezionaChiave(const QString& chiave) override { selezionata = static_cast<int>(chiavi.indexOf(chiave)) + 1; }
};

class LavoroStrutture {
public:
    // clima false: the job is the staged empty-job master exactly as shipped (no climate).
    explicit LavoroStrutture(bool clima = true);
    ~LavoroStrutture();
    bool Pronto() const { return m_errore.isEmpty(); }
    const QString& Errore() const { return m_errore; }
    db::Database& Job() { return *finestra.doc.Conn(); }
    // Closes the job and opens a new empty one (same archives): a second job.
    bool NuovoLavoro();
    // The job's structure list of a kind, in NumStr order, with the row of that Codice selected.
    void RiempiLista(ListaProva& lista, const QString& tipo, long selezionato = 0);

    QTemporaryDir dir;
    ui::UiScriptata ui;
    clsBvMain app;
    // The hygrothermal engine the windows compute with.
    modVTI motore;
    FinestraStrutture finestra;

private:
    bool apriLavoro(const QString& nome);
    QString m_errore;
    bool m_conClima = true;
};

// A layer of a material of the maker's archive, with its thickness in mm.
ctrl::StratoSezione Materiale(long codice, double mm);

// Rows of a query as [field][row].
QList<QVariantList> Righe(db::Database& d, const QString& sql, const QVariantList& valori = {});

} // namespace bv::test
