#pragma once
// The program of the structure windows: the tests' program with the component archives and
// a job open in the stand-in job window, with the test climate (or none: the job exactly as
// the master ships it), and beside it the hygrothermal engine the windows compute with.

#include "common/ProgrammaProva.h"
#include "envelope/forms/frmI21Str.h"
#include "envelope/modVTI.h"
#include "platform/strati/ubvStrati.h"
#include "platform/controls/ItemEditor.h"

#include <QStringList>

#include <memory>

namespace bv::test {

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

class LavoroStrutture : public ProgrammaProva {
public:
    explicit LavoroStrutture(bool clima = true)
        : ProgrammaProva({.componenti = true, .lavoro = Lavoro::Aperto, .clima = clima}) {}
    // The job's structure list of a kind, in NumStr order, with the row of that Codice selected.
    void RiempiLista(ListaProva& lista, const QString& tipo, long selezionato = 0);
    // The structure editor of that kind shown and opened for the operation, on the list given.
    std::unique_ptr<frmI21Str> ApriStruttura(const QString& tipo, long op, ListaPadre* lista);
    // A new wall of four layers (plaster 15 mm, concrete 200 mm, timber 50 mm, gypsum plaster
    // 15 mm), saved by the editor; its Codice (0 when not saved).
    long MuroQuattroStrati(const QString& descrizione);

    modVTI motore;
};

// A layer of a material of the maker's archive, with its thickness in mm.
ctrl::StratoSezione Materiale(long codice, double mm);

// Rows of a query as [field][row].
QList<QVariantList> Righe(db::Database& d, const QString& sql, const QVariantList& valori = {});
// The value of a query.
QVariant Valore(db::Database& d, const QString& sql, const QVariantList& valori = {});
// Every stored value of the structures and of their layers.
QList<QVariantList> Istantanea(db::Database& d);

} // namespace bv::test
