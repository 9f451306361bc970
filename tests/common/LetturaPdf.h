#pragma once
// Reading produced documents back as a reader would: LibreOffice (headless) turns them into
// PDF, poppler gives the PDF's text and its pictures.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace bv::test {

struct StrumentiPdf {
    QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    bool Pronti() const { return !soffice.isEmpty() && !pdftotext.isEmpty() && !pdfimages.isEmpty(); }
};

// The PDF LibreOffice makes of `documento` in `cartella`.
inline QString PdfDi(const QString& documento, const QString& cartella) {
    return QDir(cartella).filePath(QFileInfo(documento).completeBaseName() + QStringLiteral(".pdf"));
}

// Converts the documents into PDF in `cartella`, with a profile of its own; "" when every PDF is
// there, else what went wrong (with LibreOffice's messages).
inline QString ConvertiInPdf(const QStringList& documenti, const QString& cartella, int attesaMs = 300000) {
    QTemporaryDir profilo;
    QProcess converti;
    converti.start(StrumentiPdf().soffice,
                   QStringList{QStringLiteral("-env:UserInstallation=file://") + profilo.path(), QStringLiteral("--headless"),
                               QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), cartella} +
                       documenti);
    if (!converti.waitForFinished(attesaMs)) return QStringLiteral("soffice did not finish");
    for (const QString& d : documenti)
        if (!QFile::exists(PdfDi(d, cartella)))
            return QStringLiteral("no PDF for ") + d + QLatin1Char('\n') + QString::fromLocal8Bit(converti.readAllStandardError());
    return {};
}

// The text of a PDF, white space simplified ("" when it cannot be read).
inline QString TestoPdf(const QString& pdf) {
    QProcess testo;
    testo.start(StrumentiPdf().pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!testo.waitForFinished(60000)) return {};
    return QString::fromUtf8(testo.readAllStandardOutput()).simplified();
}

// The text of each page of a PDF, white space simplified (empty when it cannot be read).
inline QStringList PaginePdf(const QString& pdf) {
    QProcess testo;
    testo.start(StrumentiPdf().pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!testo.waitForFinished(60000)) return {};
    // pdftotext ends every page with a form feed.
    QStringList pagine = QString::fromUtf8(testo.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pagine.isEmpty() && pagine.last().trimmed().isEmpty()) pagine.removeLast();
    for (QString& p : pagine) p = p.simplified();
    return pagine;
}

// The lines of a PDF as laid out on its pages, white space simplified: a row of a table reads
// as one line, cell after cell (empty when it cannot be read).
inline QStringList RigheImpaginatePdf(const QString& pdf) {
    QProcess testo;
    testo.start(StrumentiPdf().pdftotext,
                {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!testo.waitForFinished(60000)) return {};
    QStringList righe;
    for (const QString& r : QString::fromUtf8(testo.readAllStandardOutput()).split(QLatin1Char('\n')))
        righe << r.simplified().replace(QChar(0x2019), QLatin1Char('\''));
    return righe;
}

// The number of pictures in a PDF (-1 when it cannot be read).
inline int ImmaginiPdf(const QString& pdf) {
    QProcess elenco;
    elenco.start(StrumentiPdf().pdfimages, {QStringLiteral("-list"), pdf});
    if (!elenco.waitForFinished(60000)) return -1;
    // The listing's two heading lines, then one line per picture.
    return static_cast<int>(QString::fromUtf8(elenco.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).size()) - 2;
}

} // namespace bv::test
