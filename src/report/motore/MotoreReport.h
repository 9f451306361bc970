#pragma once
// The report-section engine: named sections and grids, whose layouts lie in the configuration
// archive (tables RptCampi and RptColonne), rendered into RTF pieces from the rows of a query.
// The owner answers, through EventiReport, the text of every text field (OnText), of every
// grid cell (OnColumn) and the picture of every picture field (OnPicBox, answered with
// ImpostaImmagine); the engine reports its own errors (Error).
//
// Layout of a section (rows of RptCampi with its name in Report): fields ordered by Ordine and
// grouped by Riga; the fields of one line form one table row, each in a cell Width twips wide
// (a line of one field of Width 0 is a plain paragraph). A text field starts from its layout
// text (Testo) or, when it names a data field (Campo), from that field of the current data
// row formatted with Formato; a page-number field (Tipo "N") is a text field followed by the
// number of the page it is printed on; a picture field (Tipo "P") is Width by Height twips. Fields of
// the page zone (Zona "H" header, "F" footer) go into the page header and footer.
// Layout of a grid (rows of RptColonne with its name in Report): the columns ordered by
// Ordine, each with its title, width, alignment and the data field its cells start from
// (Campo; the column key when empty); the grid's text fields (RptCampi) come before it.
//
// Every text reaches the document escaped (RtfTesto): an owner answers plain text, never RTF.
// Pictures alone are written as they are, as PNG: by default at 150 dpi with a palette of at
// most 16 colours (RtfImmagineTavolozza), each picture that comes again in the same document
// (the same pixels, or the same key of the owner) encoded once.
// A table row carries each cell's borders (a boxed cell after a boxed one without its left
// border, which the one before draws) and starts a cell's paragraph only where its format
// differs from the cell before it in the row.

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace bv::db {
class Database;
class Istruzione;
} // namespace bv::db

namespace bv {

// A field of a section's layout (a row of RptCampi).
struct CampoLayout {
    QString Report;       // section or grid
    int Ordine = 0;
    int Riga = 0;         // line of the section
    QString Link;         // the name the owner answers
    QString Tipo;         // "T" text, "P" picture, "N" text followed by the page number
    QString Testo;        // layout text
    QString Campo;        // data field the text starts from ("" none)
    QString Formato;      // pattern of a number
    int Width = 0;        // twips (0: the rest of the line)
    int Height = 0;       // twips (pictures)
    QString Allinea;      // "L", "C", "R", "J"
    QString Stile;        // "B" bold, "I" italic, "T" title size, "S" small size, "G" shaded
    int Bordo = 0;        // 1: the cell is boxed
    QString Zona;         // "H" page header, "F" page footer, "" body
    bool Immagine() const { return Tipo.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0; }
    bool NumeroPagina() const { return Tipo.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0; }
};

// A column of a grid's layout (a row of RptColonne).
struct ColonnaLayout {
    QString Report;
    int Ordine = 0;
    QString Colonna;      // key handed to OnColumn
    QString Titolo;
    QString Campo;
    QString Formato;
    int Width = 0;        // twips
    QString Allinea;
};

// The current data row of a section or grid: values by field name (case-insensitive).
class RecordDati {
public:
    RecordDati() = default;
    RecordDati(QStringList nomi, QVariantList valori) : m_nomi(std::move(nomi)), m_valori(std::move(valori)) {}
    bool Vuoto() const { return m_nomi.isEmpty(); }
    bool Contiene(const QString& nome) const { return indice(nome) >= 0; }
    // Null for a field that is not there.
    QVariant Valore(const QString& nome) const {
        const int i = indice(nome);
        return i < 0 ? QVariant() : m_valori.at(i);
    }
    QVariant operator[](const QString& nome) const { return Valore(nome); }
    const QStringList& Nomi() const { return m_nomi; }

private:
    int indice(const QString& nome) const;
    QStringList m_nomi;
    QVariantList m_valori;
    // The places of the names by their case-folded text (the first of a repeated name), made at
    // the first look-up and shared by the records of the same list of names.
    mutable std::shared_ptr<const QHash<QString, int>> m_indice;
};

class MotoreReport;

// How the engine stores the pictures of a document.
struct CodificaImmagini {
    // Pixels asked of the owner per twip of a picture field: 150 dpi, the print resolution.
    double PixelPerTwip = 150.0 / 1440.0;
    // The RTF picture group of a picture printed at the size given in twips.
    QByteArray (*Codifica)(const QImage& immagine, int larghezzaTwips, int altezzaTwips) = nullptr;  // nullptr: RtfImmagineTavolozza
    // A picture that comes again in the same document is encoded once.
    bool Riuso = true;
};

// What the engine asks its owner while it renders.
class EventiReport {
public:
    virtual ~EventiReport() = default;
    // The text of a text field: caption comes in with the field's starting text (a number
    // stays a number) and goes back as the text to print, plain (the engine escapes it).
    virtual void OnText(const CampoLayout& recRpt, const RecordDati& recData, QVariant& rvntCaption);
    // The text of a grid cell, in the same way.
    virtual void OnColumn(const QString& vstrReport, const QString& vstrColumn, const RecordDati& recData,
                          QVariant& rvntCaption);
    // The picture of a picture field: the owner hands it to motore.ImpostaImmagine (no call:
    // the field stays empty).
    virtual void OnPicBox(MotoreReport& motore, const CampoLayout& recRpt, const RecordDati& recData);
    // An error of the engine (routine and error number); rintResult takes the answer
    // (ui::Risposta; Riprova runs the failing step again once more).
    virtual void Error(const QString& vstrRoutine, long vlngErrore, int& rintResult);
};

class MotoreReport {
public:
    // Error numbers raised through Error.
    enum : long { ErroreLayout = 1001, ErroreQuery = 1002, ErroreImmagine = 1003 };

    explicit MotoreReport(EventiReport* eventi = nullptr) : m_eventi(eventi) {}

    // Starts a document: reads every layout of the layout database (the configuration
    // archive), and answers the head of the RTF (fonts, colours, title, A4 page set-up in
    // twips). The flag and the option are accepted for the classic call and change nothing.
    QByteArray IniziaDocumento(db::Database& layout, const QString& titolo, bool flag, int larghezza, int altezza,
                               int sinistro, int destro, int alto, int basso, int opzione = 0);
    // The RTF of the section for every row of the query (once, with an empty data row, when
    // the query is empty). A section without layout, or a failed query, is reported through
    // Error and gives "".
    QByteArray SezioneReport(const QString& nome, db::Database& dati, const db::Istruzione& query, int opzione = 0);
    // The RTF of the grid: its text fields, the row of the column titles (repeated on every
    // page), then one row per data row. opzione -10 keeps the rows of the grid together with
    // the paragraph that follows; the others change nothing.
    QByteArray GrigliaReport(const QString& nome, db::Database& dati, const db::Istruzione& query, int opzione = 0,
                             int riservato = 0);
    // The tail of the document.
    QByteArray ChiudiDocumento(int opzione = 0);
    // During OnPicBox: the picture becomes the content of the field.
    void ImpostaImmagine(const QImage& immagine);
    // During OnPicBox: the picture that `disegna` draws becomes the content of the field.
    // `chiave` names everything the picture is drawn from: a key met before in the document,
    // at the same field size, takes the picture already encoded and `disegna` is not called.
    void ImpostaImmagine(const QByteArray& chiave, const std::function<QImage()>& disegna);
    // How the pictures are stored (set before IniziaDocumento; kept for later documents).
    void ImpostaCodifica(const CodificaImmagini& codifica) { m_codifica = codifica; }
    const CodificaImmagini& Codifica() const { return m_codifica; }
    // Pixels asked of the owner per twip of a picture field.
    double PixelPerTwip() const { return m_codifica.PixelPerTwip; }

    // Whether a layout of that name was read.
    bool EsisteLayout(const QString& nome) const;
    const std::vector<CampoLayout>& Campi(const QString& nome) const;
    const std::vector<ColonnaLayout>& Colonne(const QString& nome) const;
    // Width of the page between the margins, twips.
    int LarghezzaUtile() const { return m_larghezzaUtile; }
    // Pictures encoded since IniziaDocumento, and pictures taken again already encoded.
    int ImmaginiCodificate() const { return m_codificate; }
    int ImmaginiRiusate() const { return m_riusate; }

private:
    QByteArray righeCampi(const std::vector<CampoLayout>& campi, const RecordDati& riga, QByteArray* intestazione,
                          QByteArray* piede);
    // formato: the format of the row's cell before (updated).
    QByteArray cella(const CampoLayout& campo, const RecordDati& riga, QByteArray& formato);
    QByteArray testoCampo(const CampoLayout& campo, const RecordDati& riga);
    QByteArray immagineCampo(const CampoLayout& campo, const RecordDati& riga);
    bool errore(const QString& routine, long numero);

    EventiReport* m_eventi;
    QHash<QString, std::vector<CampoLayout>> m_campi;     // by lower-case name
    QHash<QString, std::vector<ColonnaLayout>> m_colonne; // by lower-case name
    int m_larghezzaUtile = 10466;
    bool m_corpo = false; // some body line was rendered since IniziaDocumento
    bool m_inImmagine = false;
    const CampoLayout* m_campoImmagine = nullptr;
    QImage m_immagine;
    bool m_haImmagine = false;
    QByteArray m_chiaveImmagine;  // the owner's key of the picture set ("" none)
    QByteArray m_pictPronto;      // the picture set, already encoded ("" none)
    CodificaImmagini m_codifica;
    // The pictures of the document already encoded, by key and field size.
    QHash<QByteArray, QByteArray> m_codificati;
    int m_codificate = 0;
    int m_riusate = 0;
};

// A plain text as RTF: \ { } escaped, a line break as \line, a tab as \tab, characters of
// Windows-1252 above 127 as \'hh, any other as \uN?; other control characters dropped.
QByteArray RtfTesto(const QString& testo);

// A picture as an RTF picture group of that size in twips, its pixels stored as PNG.
QByteArray RtfImmagine(const QImage& immagine, int larghezzaTwips, int altezzaTwips);

// The same with the pixels stored as a PNG of a palette of at most 16 colours (1, 2 or 4 bits a
// pixel, as few as the colours need): for drawings of a few flat colours, such as charts and
// sections. A picture of at most 16 colours keeps every pixel; in one of more, the colours that
// stand apart (background, lines, text, fills) are kept and the blends that antialiasing puts
// along their edges take the nearest of them. Transparency is laid on white.
QByteArray RtfImmagineTavolozza(const QImage& immagine, int larghezzaTwips, int altezzaTwips);

// The picture reduced to that palette, laid on white (see RtfImmagineTavolozza):
// Format_Indexed8 with at most 16 colours.
QImage ImmagineTavolozza(const QImage& immagine);
// The PNG file of a picture of Format_Indexed8 (1, 2, 4 or 8 bits a pixel as its colour
// table needs), its data deflated at the level given (1 fastest ... 9 smallest; zip::DeflateZlib).
QByteArray PngTavolozza(const QImage& indicizzata, int livello);

} // namespace bv
