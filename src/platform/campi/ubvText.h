#pragma once
// The formatted edit field of the data windows: a text box that holds a whole number, a
// decimal number, a text or a date, with an optional lookup list (a drop-down of the rows of
// a query) and an optional command button beside it.
//
// Numbers are shown with the field's pattern (FormattaNumero) and the user's decimal
// separator, and read back as people type them (LeggiNumeroDigitato): "1,5" and "1.5" are
// both 1.5. An empty field holds Null.
//
// Typing is never rewritten: what the user types stays as typed until the field is left,
// and only then is it shown with the pattern. A value set by code is shown with the pattern
// at once, except that while the user is typing in the field, a value equal to what the text
// already reads leaves the text alone (windows that write their computed values back to
// every field on each change would otherwise turn "-" into "0,0" under the user's fingers).
// A number field whose text is not a number refuses to be left for another field, with a
// message naming the field; the item editors check every field again before saving
// (CampiNonValidi).
//
// The lookup list runs ListaSql on its database when it opens (PrimaDellaLista is raised
// first, so the window can change the query). Its columns follow the layout given to
// ImpostaLista (GridCols of the layout database: field, caption, width, visible); without
// one every column of the query shows. The first column of the query is the field's own
// value; the fields linked with CollegaCampo take the columns of the same row.

#include <QColor>
#include <QList>
#include <QPalette>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

#include <cstdint>

class QLineEdit;
class QToolButton;
class QTableWidget;
class QFrame;

namespace bv::db {
class Database;
}

namespace bv::campi {

// A classic colour 0x00BBGGRR as a colour. A value with the top bit set is a system colour,
// numbered in its low byte: 5 the background of a field, 15 of a button, 24 of a tooltip (the
// information background), 8 the text of a field, 23 of a tooltip; any other the background of a
// field. The system colours are those of the palette given.
QColor ColoreClassico(std::uint32_t colore, const QPalette& tavolozza);

class ubvText : public QWidget {
    Q_OBJECT
public:
    enum TipoControllo : int { Intero = 0, Decimale = 1, Testo = 2, Data = 3 };

    explicit ubvText(QWidget* genitore = nullptr);
    ~ubvText() override;

    // ---- Value -------------------------------------------------------------------------
    // Null when the field is empty; otherwise a number (controltype 0 and 1, a text that is
    // not a number reads 0: ControllaValore tells it), the text (2) or a QDate (3; an
    // unreadable date is Null).
    QVariant Value() const;
    // Shows the value formatted for the field's type; raises Cambiato when the text changes.
    // A number typed with more decimals than the field shows keeps them once the field is
    // left and its text formatted: Value and Numero give it as typed while the text is the one
    // shown for it, so it is stored as typed, not as shown. A value set by code is the one shown.
    void SetValue(const QVariant& valore);
    QString Text() const;
    // Sets the text as typed; raises Cambiato when the text changes.
    void SetText(const QString& testo);
    // The value as a number (0 for Null or a text that is not a number).
    double Numero() const;
    // "" when the text can be taken as the field's value (always for text and date fields,
    // and for an empty field); otherwise the message that refuses it, naming the field:
    // "Valore non numerico per il campo "<nome>"", a whole-number field given decimals, or a
    // number that reads two ways ("1.234").
    QString ControllaValore() const;
    // True while the text is the user's typing, not yet taken over by leaving the field.
    bool InDigitazione() const { return m_digitando; }
    // The field's name in messages: the one given, else the caption beside the field.
    QString NomeCampo() const;
    void setNomeCampo(const QString& nome) { m_nomeCampo = nome; }

    // ---- Properties --------------------------------------------------------------------
    int controltype() const { return m_tipo; }
    void setControltype(int tipo);
    // Number pattern of decimal and whole fields ("0.00"); empty shows the number plainly.
    QString Formato() const { return m_formato; }
    void setFormato(const QString& formato);
    int maxlength() const { return m_lunghezzaMassima; }
    void setMaxlength(int caratteri);
    // Text fields in upper case: what is typed is turned to upper case.
    bool Maiuscolo() const { return m_maiuscolo; }
    void setMaiuscolo(bool si);
    bool locked() const;
    void setLocked(bool si);
    bool enabled() const { return isEnabled(); }
    void setEnabledCampo(bool si) { setEnabled(si); }
    // Classic 0x00BBGGRR colour; a value with the top bit set is a system colour (the
    // ordinary background then).
    std::uint32_t backcolor() const { return m_sfondo; }
    void setBackcolor(std::uint32_t colore);
    // Limits of a number field (checked by ControllaLimiti, not while typing).
    void ImpostaLimiti(double minimo, double massimo);
    // "" when the field is empty or its number lies within the limits, else the message
    // "Valore non valido: inserire un numero tra <min> e <max>".
    QString ControllaLimiti() const;
    // The command button beside the field (Comando when pressed).
    void MostraPulsante(bool visibile, const QString& testo = QStringLiteral("..."));

    // ---- Lookup list -------------------------------------------------------------------
    // Binds the list: layout name, database of the query, query text, the owner window, an
    // option (kept for the caller) and the database of the layout (the configuration
    // archive; null when the list shows the query's columns).
    void ImpostaLista(const QString& layout, db::Database* database, const QString& sql, QWidget* proprietario = nullptr,
                      int opzione = 0, db::Database* databaseLayout = nullptr);
    QString ListaSql() const { return m_sql; }
    void setListaSql(const QString& sql) { m_sql = sql; }
    // The column of the list that gives the field's value ("" = the first column).
    void setColonnaValore(const QString& colonna) { m_colonnaValore = colonna; }
    // Values bound to the "?" markers of ListaSql.
    void setParametriLista(const QVariantList& valori) { m_parametri = valori; }
    int OpzioneLista() const { return m_opzione; }
    bool HaLista() const { return m_database != nullptr; }
    // Links a column of the list's rows to another field: choosing a row (or AggiornaLista
    // finding exactly one) sets that field to the column's value.
    void CollegaCampo(const QString& campo, ubvText* controllo, int indice = 0);
    // Replaces the query and reads it again: when it gives exactly one row, the field and the
    // linked fields take that row (as when it is chosen, without Scelto). Returns the number
    // of rows.
    int AggiornaLista(const QString& sql, const QVariantList& parametri = {});

    // True while a row of the list is being put into the field and its linked fields (the
    // changes it raises come from the row, not from typing).
    bool ApplicandoRiga() const { return m_applicando; }
    // Opens the drop-down (PrimaDellaLista first); false when the field has no list.
    bool ApriLista();
    void ChiudiLista();
    bool ListaAperta() const;
    // Rows of the last reading of the list, as read (every column of the query).
    int ContaRighe() const { return static_cast<int>(m_righe.size()); }
    QVariant ValoreLista(int riga, const QString& colonna) const;
    // Takes the row (0-based) of the list as if the user chose it: value, links, Scelto.
    void ScegliRiga(int riga);
    // The drop-down's table (tests, focus).
    QTableWidget* TabellaLista() const { return m_tabella; }
    QLineEdit* Editor() const { return m_editor; }
    QToolButton* PulsanteLista() const { return m_pulsanteLista; }
    QToolButton* PulsanteComando() const { return m_pulsanteComando; }

    // A number field is never narrower than the number it shows: a cramped layout would cut
    // its first digits.
    QSize minimumSizeHint() const override;

signals:
    // Every change of the text, by the user or by the program.
    void Cambiato();
    // A row of the list was chosen (after the value and the links were set).
    void Scelto();
    // The command button was pressed.
    void Comando();
    // The list is about to be read and shown.
    void PrimaDellaLista();
    // Focus left the field (the windows' field-exit checks).
    void Uscita();
    // Enter was pressed in the field; set gestito to true to swallow it.
    void Invio(bool& gestito);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct Collegamento {
        QString campo;
        ubvText* controllo;
    };
    struct ColonnaLista {
        QString chiave;
        QString titolo;
        int larghezza = 0;
        bool visibile = true;
    };
    void leggiLista();
    void applicaRiga(int riga);
    QVariant valoreRiga(int riga) const;
    void aggiornaPalette();
    void testoModificato(const QString& testo);
    QString formatta(const QVariant& valore) const;
    bool stessoNumero(const QVariant& valore) const;
    // The field is left for another control: false when it refuses (message, focus back).
    bool uscita(QWidget* nuovoFuoco);
    // Where the open list stands and its size, on the screen of the field.
    QRect GeometriaLista();

    QLineEdit* m_editor = nullptr;
    QToolButton* m_pulsanteLista = nullptr;
    QToolButton* m_pulsanteComando = nullptr;
    QFrame* m_popup = nullptr;
    QTableWidget* m_tabella = nullptr;

    int m_tipo = Testo;
    QString m_formato;
    int m_lunghezzaMassima = 0;
    bool m_maiuscolo = false;
    std::uint32_t m_sfondo = 0x80000005;

    bool m_applicando = false;
    bool m_digitando = false;
    // The number behind the text shown (m_testoEsatto) when the format rounds it.
    std::optional<double> m_esatto;
    QString m_testoEsatto;
    QString m_nomeCampo;
    bool m_limiti = false;
    double m_minimo = 0;
    double m_massimo = 0;
    QString m_colonnaValore;
    QString m_layout;
    db::Database* m_database = nullptr;
    db::Database* m_databaseLayout = nullptr;
    QString m_sql;
    QVariantList m_parametri;
    int m_opzione = 0;
    QList<Collegamento> m_collegamenti;
    QStringList m_colonne;             // columns of the query, in order
    QList<QVariantList> m_righe;       // rows read, each with every column
};

// The key of a select-list entry of a layout: the name after AS, else after the last ".",
// without brackets or quotes.
QString ChiaveColonna(const QString& campo);

} // namespace bv::campi
