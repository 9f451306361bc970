#pragma once
// The layer section of an opaque structure: the layers of one structure of a job database
// (table StrStrati, key Codice + Strato), shown as a drawn section beside a table, with the
// commands to add, insert, replace and delete a layer through the chooser of the material
// archive (archive 22).
//
// Edits are staged: the control keeps the layers in memory until SalvaStrati writes them
// (inside the caller's transaction, so a structure and its layers are stored together or not
// at all). Changing strcode, or AnnullaModifiche, drops the staged edits.
//
// Layer order: Strato 1 is drawn first, on the left of a wall and at the top of a floor or a
// ceiling. Walls and floors are computed from Strato 1 (the inside) outwards, ceilings from the
// last layer (the inside, below) upwards; TipoStruttura only decides the captions of the two
// sides.

#include <QImage>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "platform/archivi/StratoSezione.h"

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QTableWidget;

namespace bv::db {
class Database;
}
namespace bv::archivi {
class ArchivioComponenti;
struct SceltaArchivio;
} // namespace bv::archivi

namespace bv::ctrl {

// The fields of a layer row, in the order of StrStrati after Codice.
class ubvStrati : public QWidget {
    Q_OBJECT
public:
    explicit ubvStrati(QWidget* parent = nullptr);
    ~ubvStrati() override;

    // ---- Binding ---------------------------------------------------------------------
    // The job database the layers are read from (and written to by SalvaStrati).
    void ImpostaDatabase(bv::db::Database* db);
    bv::db::Database* Database() const { return m_db; }
    // The material archive used by the commands (null: the commands do nothing).
    void ImpostaArchivi(archivi::ArchivioComponenti* archivi) { m_archivi = archivi; }

    // Shows the layers of that structure (reloads; staged edits are dropped).
    void setStrcode(long codice);
    long strcode() const { return m_strcode; }

    // 1 wall, 2 floor, 3 ceiling: the orientation of the section (a wall's is vertical) and
    // the captions of its two sides, decided together.
    void setTipoStruttura(int tipo);
    int TipoStruttura() const { return m_tipoStruttura; }
    // The kind of a structure from its stored TipoStr: "M" wall, "P" floor, anything else a
    // ceiling ("S").
    static int TipoDaCodice(const QString& tipoStr);
    // Wall (vertical section) or floor/ceiling.
    bool vertical() const { return m_vertical; }
    // The captions drawn beside Strato 1 and beside the last layer.
    QString LatoPrimoStrato() const;
    QString LatoUltimoStrato() const;

    // No editing commands.
    void setSolaLettura(bool s);
    bool solaLettura() const { return m_solaLettura; }

    // Title of the control's messages.
    QString TitoloMessaggi;

    // ---- Layers ------------------------------------------------------------------------
    // The layers shown (staged edits included), in Strato order.
    const std::vector<StratoSezione>& Strati() const { return m_strati; }
    int NumeroStrati() const { return static_cast<int>(m_strati.size()); }
    // True when the structure has more than MassimoStrati layers stored: none is shown.
    bool TroppiStrati() const { return m_troppiStrati; }
    // The message shown when such a structure is loaded.
    static QString MessaggioTroppiStrati();
    // Total thickness of the layers shown, mm; and as the text "0" formatted.
    double SpessoreTotale() const;
    QString SpessoreTotaleTesto() const;
    // True when the layers shown differ from those last read or stored.
    bool Modificato() const { return m_modificato; }

    // The selected layer (0-based, -1 none).
    int StratoCorrente() const { return m_selezionato; }
    void SelezionaStrato(int indice);

    // The commands of the layer bar: the material chooser over the archive copy chosen in
    // the control (ArchivioUtente), then the layer added at the end, inserted before the
    // selected layer (at the start when none is selected), put in place of the selected
    // layer's material (its thickness kept), or the selected layer deleted. A cancelled
    // chooser, or no selection where one is needed, changes nothing.
    void AggiungiStrato();
    void InserisciStrato();
    void SostituisciStrato();
    void EliminaStrato();
    // The archive copy the commands choose from: false the maker's, true the user's.
    bool ArchivioUtente() const;
    void setArchivioUtente(bool utente);

    // The same edits with a layer given. Each renumbers the layers and raises
    // StratiModificati; false (nothing changed) for an index out of range.
    void AggiungiStrato(const StratoSezione& strato);
    bool InserisciStrato(int indice, const StratoSezione& strato);
    bool SostituisciStrato(int indice, const StratoSezione& strato);
    bool EliminaStrato(int indice);
    // The thickness (mm) of a layer; a negative thickness is refused.
    bool ImpostaSpessore(int indice, double spessore);
    // Replaces every layer at once (a structure copied, loaded from an archive).
    void ImpostaStrati(const std::vector<StratoSezione>& strati);

    // ---- Storing -----------------------------------------------------------------------
    // Writes the layers shown as the layers of structure `codice` (default: strcode()),
    // replacing its stored ones, as one unit inside the caller's transaction. On success the
    // control shows that structure and its layers count as stored. Returns "" or the error.
    QString SalvaStrati(long codice = -1);
    // The caller's transaction that held SalvaStrati was undone: the layers count as
    // staged again, for the structure shown before.
    void SalvataggioAnnullato();
    // Drops the staged edits: the stored layers are shown again.
    void AnnullaModifiche();

    // ---- Drawing -----------------------------------------------------------------------
    // The section drawn into an image of that size (for the report and the window).
    QImage Disegno(const QSize& dimensione) const;

    // The table of the layers (tests, focus).
    QTableWidget* Tabella() const { return m_tabella; }
    // What a key typed into a cell that cannot be edited is answered with.
    QString MessaggioColonnaFissa() const;
    QComboBox* SceltaArchivio() const { return m_archivio; }

signals:
    // The layers shown changed (an edit was staged).
    void StratiModificati();
    // The layers could not be read: message, error number and the answer (ui::Risposta:
    // Interrompi, Riprova or Ignora; Ignora when nobody answers). Riprova reads again.
    void ErroreStrati(const QString& messaggio, int numero, int& risposta);
    // The selected layer changed (-1 = none).
    void StratoSelezionato(int indice);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void carica();
    void rinumera();
    void aggiornaTabella();
    // After a material picked: the thickness of the layer chosen takes the keyboard, so the
    // number typed next is its thickness.
    void vaiASpessore();
    void modificato();
    bool scegliMateriale(StratoSezione& strato);
    void cellaCambiata(int riga, int colonna);
    void disegna(class QPainter& p, const QRect& area) const;

    bv::db::Database* m_db = nullptr;
    archivi::ArchivioComponenti* m_archivi = nullptr;
    long m_strcode = 0;
    bool m_vertical = true;
    int m_tipoStruttura = 1;
    bool m_solaLettura = false;
    // The structure has more layers than MassimoStrati: none was read, none can be added, and
    // SalvaStrati leaves the stored ones alone.
    bool m_troppiStrati = false;
    bool stratoAmmesso() const;
    bool m_modificato = false;
    bool m_aggiornando = false;
    int m_selezionato = -1;
    std::vector<StratoSezione> m_strati;
    // State before the last SalvaStrati, for SalvataggioAnnullato.
    long m_strcodePrecedente = 0;

    QWidget* m_sezione = nullptr;
    QTableWidget* m_tabella = nullptr;
    QComboBox* m_archivio = nullptr;
    QLabel* m_totale = nullptr;
};

} // namespace bv::ctrl
