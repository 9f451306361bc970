#pragma once
// The grid of a window (the job window's grdJob): columns with a key, rows of cells, each
// cell with a value (as read or typed: numbers stay numbers), a text (what is shown), a
// tag and a style number. The column headings are the grid's heading row
// (RigheIntestazione() is 1); data rows are numbered from 0.
//
// Every row keeps its record key (the key fields it was filled from). An editable grid
// reports each cell the user changed with the value it had before, so the window can
// refuse the change and put the old value back.
//
// An editable grid also offers two actions of its own, each announced first with Evento so
// that its owner may cancel it: a new row at the end (the Insert key, event 28) and the
// deletion of the selected rows (the Delete key, event 30). The key goes to KeyDown first.

#include "platform/db/LayoutColonne.h"

#include <QList>
#include <QString>
#include <QTableWidget>
#include <QVariant>
#include <QVariantList>

namespace bv::ctrl {

class ListaImmagini;
class Griglia;

// A cell of a grid, by row and column index. A cell outside the grid reads empty and
// ignores writes (Valida() is false).
class Cella {
public:
    Cella(Griglia* griglia, int riga, int colonna) : m_griglia(griglia), m_riga(riga), m_colonna(colonna) {}
    bool Valida() const;
    int Riga() const { return m_riga; }
    int Colonna() const { return m_colonna; }
    QVariant Valore() const;
    // Sets the value; the text becomes the value formatted for the column.
    void ImpostaValore(const QVariant& valore);
    QString Testo() const;
    // Sets the text only (the value stays).
    void ImpostaTesto(const QString& testo);
    QVariant Tag() const;
    void ImpostaTag(const QVariant& tag);
    int Stile() const;
    void ImpostaStile(int stile);
    QString Icona() const;
    void ImpostaIcona(const QString& chiave);

private:
    Griglia* m_griglia;
    int m_riga;
    int m_colonna;
};

class Griglia : public QTableWidget {
    Q_OBJECT
public:
    // The grid's own actions announced by Evento.
    static constexpr int EventoNuovaRiga = 28;
    static constexpr int EventoEliminaRighe = 30;

    explicit Griglia(QWidget* genitore = nullptr);

    // ---- Columns ----
    void SvuotaColonne();
    void ImpostaColonne(const QList<Colonna>& colonne);
    int AggiungiColonna(const Colonna& colonna);
    int ContaColonne() const { return static_cast<int>(m_colonne.size()); }
    const Colonna& InfoColonna(int indice) const { return m_colonne.at(indice); }
    int IndiceColonna(const QString& chiave) const;

    // ---- Rows ----
    // Heading rows above the data (the column headings).
    int RigheIntestazione() const { return 1; }
    // Data rows.
    int ContaRighe() const { return rowCount(); }
    void Svuota();
    // Adds an empty row at the end; returns its index.
    int AggiungiRiga();
    void ImpostaChiaviRecord(int riga, const QVariantList& valori);
    QVariantList ChiaviRecord(int riga) const;
    void ImpostaChiaveRiga(int riga, const QString& chiave);
    QString ChiaveRiga(int riga) const;
    int TrovaChiave(const QString& chiave) const;

    Cella CellaRC(int riga, int colonna) { return Cella(this, riga, colonna); }
    // -1 column when the key is unknown, which gives an invalid cell.
    Cella CellaChiave(const QString& chiaveColonna, int riga) { return Cella(this, riga, IndiceColonna(chiaveColonna)); }

    // ---- Selection ----
    int RigaCorrente() const { return currentRow(); }
    QList<int> RigheSelezionate() const;
    void SelezionaRiga(int riga, bool aggiungi = false);

    // ---- Options ----
    void ImpostaLineeGriglia(int linee) { setShowGrid(linee != 0); }
    void ImpostaModificabile(bool si);
    bool Modificabile() const { return m_modificabile; }
    void ImpostaImmagini(const ListaImmagini* immagini);
    const ListaImmagini* Immagini() const { return m_immagini; }

    // Used by Cella.
    QTableWidgetItem* elemento(int riga, int colonna, bool crea);
    void aggiornaIcona(QTableWidgetItem* item) const;
    void impostaValoreCella(QTableWidgetItem* item, int colonna, const QVariant& valore);

signals:
    void RigaCambiata(int riga);
    void DblClick();
    void KeyDown(int codiceTasto, int shift);
    void MouseUp(int pulsante, int shift);
    // A cell changed by the user, with the value it had before.
    void CellaCambiata(int riga, int colonna, const QVariant& valorePrecedente);
    // One of the grid's own actions is about to run; setting cancel keeps the grid as it is.
    // Connect directly: the flag is read when the signal returns.
    void Evento(int numero, bool& cancel);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void cambiata(QTableWidgetItem* item);

    QList<Colonna> m_colonne;
    const ListaImmagini* m_immagini = nullptr;
    bool m_modificabile = false;
    int m_riempimento = 0; // >0 while the program writes cells
    friend class Cella;
};

} // namespace bv::ctrl
