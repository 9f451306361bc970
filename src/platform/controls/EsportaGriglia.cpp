/*
 * Turns a grid's visible columns and rows into the bytes of one of three export formats and writes
 * them to a file. ContenutoEsportazione picks the builder by format number. Each builder takes the
 * visible column indexes once from ColonneVisibili and then walks every row, reading each cell's
 * shown text and, for XML and the spreadsheet, its stored value to decide whether it is a number.
 * EsportaGriglia checks the format before building, so the file writer is reached only with the
 * content of a known format.
 */
#include "platform/controls/EsportaGriglia.h"

#include "platform/controls/Griglia.h"
#include "platform/controls/RuoliCella.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Istruzione.h"
#include "platform/files/ScritturaSicura.h"

#include <QXmlStreamWriter>

namespace bv::ctrl {

namespace {

// Indexes of the columns whose description is marked visible, in column order; the same list
// drives the headings and every row, so each cell stays under its heading.
QList<int> ColonneVisibili(const Griglia& g)
{
    QList<int> colonne;
    for (int c = 0; c < g.ContaColonne(); ++c)
        if (g.InfoColonna(c).visibile)
            colonne << c;
    return colonne;
}

// A cell that was never set has no item; it counts as empty text rather than failing.
QString TestoDi(const Griglia& g, int r, int c)
{
    const QTableWidgetItem* it = g.item(r, c);
    return it ? it->text() : QString();
}

// The stored value (ruolo::Valore), not the shown text; an invalid QVariant for a cell without an
// item.
QVariant ValoreDi(const Griglia& g, int r, int c)
{
    const QTableWidgetItem* it = g.item(r, c);
    return it ? it->data(ruolo::Valore) : QVariant();
}

// Only these integer and floating types count as numbers; a numeric string, a date or a Null value
// is written as text.
bool Numero(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// CR LF is replaced first so that a two-character line break becomes one blank: "a\r\nb" gives "a
// b", not "a  b".
QString RigaPiana(QString testo)
{
    testo.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& ch : testo)
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    return testo;
}

// The heading line is written even when the grid has no rows. Two visible columns titled A and B
// with one row holding 1 and x give "A\tB\r\n1\tx\r\n" after the byte-order mark.
QByteArray Testo(const Griglia& g)
{
    const QList<int> colonne = ColonneVisibili(g);
    QString out;
    QStringList campi;
    for (int c : colonne)
        campi << RigaPiana(g.InfoColonna(c).titolo);
    out += campi.join(QLatin1Char('\t')) + QLatin1String("\r\n");
    for (int r = 0; r < g.ContaRighe(); ++r) {
        campi.clear();
        for (int c : colonne)
            campi << RigaPiana(TestoDi(g, r, c));
        out += campi.join(QLatin1Char('\t')) + QLatin1String("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

// Column descriptions come before the rows so that a reader can map each Cella's colonna key to
// its title and type.
QByteArray Xml(const Griglia& g)
{
    const QList<int> colonne = ColonneVisibili(g);
    QByteArray dati;
    QXmlStreamWriter w(&dati);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Elenco"));
    w.writeStartElement(QStringLiteral("Colonne"));
    for (int c : colonne) {
        const Colonna& col = g.InfoColonna(c);
        w.writeEmptyElement(QStringLiteral("Colonna"));
        w.writeAttribute(QStringLiteral("chiave"), col.chiave);
        w.writeAttribute(QStringLiteral("titolo"), col.titolo);
        w.writeAttribute(QStringLiteral("tipo"), col.tipo);
    }
    w.writeEndElement();
    for (int r = 0; r < g.ContaRighe(); ++r) {
        w.writeStartElement(QStringLiteral("Riga"));
        for (int c : colonne) {
            w.writeStartElement(QStringLiteral("Cella"));
            w.writeAttribute(QStringLiteral("colonna"), g.InfoColonna(c).chiave);
            const QVariant v = ValoreDi(g, r, c);
            // The shown text is always written, and valore is added only for a numeric stored
            // value, so a formatted number keeps both forms.
            if (Numero(v))
                w.writeAttribute(QStringLiteral("valore"), db::TestoValore(v));
            w.writeCharacters(TestoDi(g, r, c));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return dati;
}

// Every element and attribute is written in the spreadsheet namespace, which is also declared as
// the default namespace.
QByteArray Excel(const Griglia& g)
{
    const QList<int> colonne = ColonneVisibili(g);
    const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    QByteArray dati;
    QXmlStreamWriter w(&dati);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    w.writeNamespace(ss, QStringLiteral("ss"));
    w.writeDefaultNamespace(ss);
    w.writeStartElement(ss, QStringLiteral("Workbook"));
    w.writeStartElement(ss, QStringLiteral("Worksheet"));
    w.writeAttribute(ss, QStringLiteral("Name"), QStringLiteral("Elenco"));
    w.writeStartElement(ss, QStringLiteral("Table"));
    // Writes one Cell holding one Data element of the given Type; it is used for the headings, the
    // numbers and the non-empty text.
    auto cella = [&](const QString& tipo, const QString& testo) {
        w.writeStartElement(ss, QStringLiteral("Cell"));
        w.writeStartElement(ss, QStringLiteral("Data"));
        w.writeAttribute(ss, QStringLiteral("Type"), tipo);
        w.writeCharacters(testo);
        w.writeEndElement();
        w.writeEndElement();
    };
    w.writeStartElement(ss, QStringLiteral("Row"));
    for (int c : colonne)
        cella(QStringLiteral("String"), g.InfoColonna(c).titolo);
    w.writeEndElement();
    for (int r = 0; r < g.ContaRighe(); ++r) {
        w.writeStartElement(ss, QStringLiteral("Row"));
        for (int c : colonne) {
            const QVariant v = ValoreDi(g, r, c);
            const QString testo = TestoDi(g, r, c);
            // A number cell is written from the stored value, so the sheet gets the raw number
            // rather than the grid's formatted text.
            if (Numero(v))
                cella(QStringLiteral("Number"), db::TestoValore(v));
            else if (testo.isEmpty()) {
                // An empty cell keeps its place by its index.
                w.writeEmptyElement(ss, QStringLiteral("Cell"));
            } else
                cella(QStringLiteral("String"), testo);
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return dati;
}

} // namespace

// An unknown format gives an empty array.
QByteArray ContenutoEsportazione(const Griglia& griglia, int formato)
{
    switch (formato) {
    case FormatoXml: return Xml(griglia);
    case FormatoTesto: return Testo(griglia);
    case FormatoExcel: return Excel(griglia);
    default: return {};
    }
}

int EsportaGriglia(const Griglia& griglia, const QString& percorso, int formato)
{
    // Checked here because ContenutoEsportazione returns empty content for an unknown format,
    // which would otherwise be written as an empty file.
    if (formato < FormatoXml || formato > FormatoExcel)
        return err::ChiamataNonValida;
    return files::ScriviFileSicuro(percorso, ContenutoEsportazione(griglia, formato));
}

} // namespace bv::ctrl
