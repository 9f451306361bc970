#pragma once
// Plain RTF for the printed lists of the archives: texts in Windows-1252, with the
// characters outside ASCII as \'hh escapes and those outside Windows-1252 as \uN?.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace bv::archivi {

// The text as RTF body text: \ { } escaped, line breaks as \line, tabs as \tab.
QByteArray RtfTesto(const QString& testo);

// A document being written: one landscape A4 page flow of headings and tables.
class DocumentoRtf {
public:
    DocumentoRtf();
    void Titolo(const QString& testo);    // large bold line
    void Sottotitolo(const QString& testo); // bold line
    void Paragrafo(const QString& testo);
    // A table: a bold header row and the rows; pesi gives the relative width of each column.
    void Tabella(const QStringList& intestazione, const QList<QStringList>& righe, const QList<int>& pesi);
    void NuovaPagina();
    QByteArray Chiudi(); // the whole document

private:
    void riga(const QStringList& celle, const QList<int>& bordi, bool grassetto);
    QByteArray m_testo;
};

} // namespace bv::archivi
