#pragma once
// The base of the report's data pages that keep their typed data in the one row of
// RT_Generale (or in another row, RigaPagina): each control is bound to a field (text, memo,
// check box stored 1 or 0, number, whole number),
// ShowItem reads the row (RigaRelazione) into them and SaveItem writes them back, with
// whatever else the page writes, as one transaction: either everything is stored or nothing
// is. A Null field shows as an empty text, and so a number that is missing; an empty number is
// stored as Null. A change of any bound control marks the page changed.

#include "report/forms/frmRT_311.h"

#include <QList>
#include <QString>
#include <QVariant>

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QPlainTextEdit;
class QVBoxLayout;

namespace bv {

class RigaRelazione;
namespace campi { class ubvText; }
namespace db { class Database; }

class PaginaDati : public PaginaRelazione {
public:
    PaginaDati(SessioneRelazione& sessione, const QString& titolo, QWidget* padre);
    // A page with a heading under its caption.
    PaginaDati(SessioneRelazione& sessione, const QString& titolo, const QString& intestazione, QWidget* padre);

    bool Updated() const override { return m_updated; }
    void ShowItem() override;
    bool SaveItem() override;
    // Marks the page changed (a bound control does it by itself).
    void Cambiato();

    SessioneRelazione& Sessione() const { return m_s; }

protected:
    // A group of the page, with a form layout for its fields.
    QFormLayout* Gruppo(const QString& titolo, QWidget* contenitore = nullptr);
    QVBoxLayout* Colonna() const { return m_colonna; }

    // Bound controls, added to the form layout with their caption.
    campi::ubvText* Testo(QFormLayout* f, const QString& campo, const QString& etichetta, int lunghezza = 0);
    campi::ubvText* Numero(QFormLayout* f, const QString& campo, const QString& etichetta, const QString& formato);
    // A measure (a conductivity, a thickness): only a value above 0 is one, so the 0 a
    // table's default leaves in a field never filled shows empty, as the report prints it.
    campi::ubvText* Misura(QFormLayout* f, const QString& campo, const QString& etichetta, const QString& formato);
    campi::ubvText* Intero(QFormLayout* f, const QString& campo, const QString& etichetta);
    QPlainTextEdit* Memo(QFormLayout* f, const QString& campo, const QString& etichetta);
    QCheckBox* Casella(QFormLayout* f, const QString& campo, const QString& etichetta);

    // The row the page edits: the report's general row, unless a page keeps its data in a row
    // of its own (a regional table's row, a zone's row).
    virtual RigaRelazione RigaPagina() const;
    // What the page shows besides its bound controls (lists, derived controls); riga is the
    // RT_Generale row (Letta() false when the job has none).
    virtual void MostraAltro(const RigaRelazione& riga) { Q_UNUSED(riga); }
    // Fields the page sets in the RT_Generale row after the bound ones.
    virtual void AggiungiCampi(RigaRelazione& riga) { Q_UNUSED(riga); }
    // Further statements of the same save (inside the transaction); false stops the save and
    // undoes it.
    virtual bool ScriviAltro(db::Database& lavoro) { Q_UNUSED(lavoro); return true; }
    // After a save that was kept.
    virtual void DopoSalvataggio() {}
    // The first line of the message of a failed save.
    virtual QString TestoErroreScrittura() const { return QStringLiteral("Errore scrittura dati."); }

    bool Caricando() const { return m_caricando; }

private:
    enum Tipo { TipoTesto, TipoNumero, TipoMisura, TipoIntero, TipoMemo, TipoCasella };
    struct Legame {
        QString campo;
        QWidget* controllo;
        Tipo tipo;
    };
    SessioneRelazione& m_s;
    QVBoxLayout* m_colonna = nullptr;
    QList<Legame> m_legami;
    bool m_updated = false;
    bool m_caricando = false;
};

} // namespace bv
