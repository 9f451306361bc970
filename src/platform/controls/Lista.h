#pragma once
// The list of a window (the job window's lvwJob and the lists of the editors): items with a
// key, a text, an icon and one sub-item per further column, shown in one of four styles.
//
// Every cell keeps its text (what is shown), its value (what was read: numbers stay
// numbers) and an icon key. Column 0 is the item itself. Each item also keeps its record
// key (the key fields it was filled from), which the selection routines hand out as
// values ready to be bound.
//
// Row indexes are 0-based positions in the list as currently sorted.

#include "platform/db/LayoutColonne.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

class QListView;
class QStackedLayout;
class QStandardItemModel;
class QStandardItem;
class QTableView;
class QAbstractItemView;
class QItemSelectionModel;

namespace bv::ctrl {

class ListaImmagini;

class Lista : public QWidget {
    Q_OBJECT
public:
    // View styles (lvwJob.View): large icons, small icons, list, details.
    enum Vista : int { IconeGrandi = 0, IconePiccole = 1, Elenco = 2, Dettagli = 3 };

    explicit Lista(QWidget* genitore = nullptr);
    ~Lista() override;

    int VistaCorrente() const { return m_vista; }
    void ImpostaVista(int vista);
    // Full-row selection and grid lines of the details style.
    void ImpostaRigaIntera(bool si);
    bool RigaIntera() const { return m_rigaIntera; }
    void ImpostaLineeGriglia(bool si);
    bool LineeGriglia() const { return m_lineeGriglia; }
    // Every column of the layout as wide as its texts need, the list scrolling sideways when
    // they do not fit (a narrow list whose every value must be read whole); else a column
    // widens only into the room the list leaves empty.
    void ImpostaColonneIntere(bool si);
    void ImpostaSelezioneMultipla(bool si);
    // Small pictures (small icons, list and details) and large ones (large icons).
    void ImpostaImmagini(const ListaImmagini* piccole, const ListaImmagini* grandi = nullptr);

    // ---- Columns ----
    void SvuotaColonne();
    void ImpostaColonne(const QList<Colonna>& colonne);
    int AggiungiColonna(const Colonna& colonna);
    int ContaColonne() const { return static_cast<int>(m_colonne.size()); }
    const Colonna& InfoColonna(int indice) const { return m_colonne.at(indice); }
    // Index of the column with that key (any letter case), -1 when none.
    int IndiceColonna(const QString& chiave) const;
    // Another heading for a column.
    void ImpostaTitoloColonna(int indice, const QString& titolo);

    // ---- Items ----
    void Svuota();
    // Adds an item at the end; returns its row.
    int AggiungiElemento(const QString& chiave, const QString& testo, const QString& icona = {});
    void ImpostaCella(int riga, int colonna, const QString& testo, const QVariant& valore = {},
                      const QString& icona = {});
    void ImpostaChiaviRecord(int riga, const QVariantList& valori);
    int ContaElementi() const;
    QString Chiave(int riga) const;
    QString Testo(int riga, int colonna = 0) const;
    // The cell's value; its text when no value was stored.
    QVariant Valore(int riga, int colonna = 0) const;
    QString Icona(int riga, int colonna = 0) const;
    // The cell's tooltip (what its icon means, say); "" removes it.
    void ImpostaSuggerimento(int riga, int colonna, const QString& testo);
    QString Suggerimento(int riga, int colonna = 0) const;
    QVariantList ChiaviRecord(int riga) const;
    // Row of the item with that key (exact), -1 when none.
    int TrovaChiave(const QString& chiave) const;

    // ---- Selection ----
    // The current item (the one with the focus, usually the selected one), -1 when none.
    int ElementoSelezionato() const;
    void SelezionaElemento(int riga, bool aggiungi = false);
    void DeselezionaTutto();
    bool Selezionato(int riga) const;
    QList<int> RigheSelezionate() const;

    // ---- Check boxes ----
    // With check boxes on, every item (those already there and those added later) carries
    // a check box in the first visible column (a hidden key column cannot show one),
    // unticked when added.
    void ImpostaCaselle(bool si);
    bool Caselle() const { return m_caselle; }
    bool Spuntato(int riga) const;
    void ImpostaSpunta(int riga, bool spuntato);
    // The ticked rows, in list order.
    QList<int> RigheSpuntate() const;

    // Sorts by a column: numbers by value, texts without regard to case.
    void Ordina(int colonna, Qt::SortOrder ordine);
    int ColonnaOrdinamento() const { return m_colonnaOrdine; }
    Qt::SortOrder OrdineCorrente() const { return m_ordine; }

    // The view currently shown (for tests and for placing popup menus).
    QAbstractItemView* VistaAttiva() const;
    QListView* VistaIcone() const { return m_icone; }
    QTableView* VistaDettagli() const { return m_dettagli; }

signals:
    void ItemClick(int riga);
    // The user ticked or unticked the item's box (by mouse or keyboard).
    void ItemCheck(int riga);
    void DblClick();
    // Classic key code and shift state (see CodiciTasti.h).
    void KeyDown(int codiceTasto, int shift);
    void MouseDown(int pulsante, int shift);
    void ColumnClick(int colonna);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QStandardItem* cella(int riga, int colonna) const;
    void aggiornaIntestazioni();
    // The check boxes stand in the first visible column (a layout may hide the key column).
    int colonnaCasella() const;
    void applicaCaselle();
    void aggiornaIcona(QStandardItem* item) const;
    // A column of the layout whose texts are cut takes the room the list leaves empty at its
    // right (any room, with ImpostaColonneIntere), up to what its texts need; the layout's
    // widths stay the least. Done once the
    // rows or the list's width have changed.
    void allargaColonne();
    void chiediAllargamento();
    bool m_allargamentoChiesto = false;

    QStandardItemModel* m_modello = nullptr;
    QItemSelectionModel* m_selezione = nullptr;
    QListView* m_icone = nullptr;
    QTableView* m_dettagli = nullptr;
    QStackedLayout* m_pila = nullptr;
    QList<Colonna> m_colonne;
    bool m_spuntaDaCodice = false;  // a box set by the program, not by the user
    const ListaImmagini* m_piccole = nullptr;
    const ListaImmagini* m_grandi = nullptr;
    int m_vista = Dettagli;
    bool m_rigaIntera = false;
    bool m_lineeGriglia = false;
    bool m_colonneIntere = false;
    bool m_daTastiera = false;
    bool m_caselle = false;
    int m_colonnaOrdine = -1;
    Qt::SortOrder m_ordine = Qt::AscendingOrder;
};

} // namespace bv::ctrl
