#pragma once
// The RTF report engine. Every printed document is a temporary report file assembled from
// template fragments (".rpt" files of RTF text in Windows-1252): each fragment is read as
// bytes, its placeholders «name» (stored as \'ab name \'bb) are replaced by the values the
// link resolver of the program gives, and the result is appended to the report; at the end
// the report is offered to the user through a save dialog and optionally opened.
//
// Text is handled as bytes (QByteArray): templates and the report are never converted, and
// values are escaped to pure ASCII RTF (a character above 127 as \'hh of its Windows-1252
// code; a character that Windows-1252 lacks as the Unicode escape \uN? - N the signed
// 16-bit UTF-16 unit, '?' the fallback that older readers show).
//
// One report is under construction at a time; its state (ModRtf) is owned by the application
// object and handed to every call.
// A writer calls ReportInit, ReportNew (stop when false), any number of ReportAddRpt or
// RtfGetRpt + RtfCicloLink + ReportAdd, then RtfSaveAndOpen. The shell calls ReportKill
// when the program ends.

#include "platform/files/File.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace bv {

// The calling window's progress bar, seen as "raise the value by one", and its status panel,
// seen as "show this text". Either may be empty.
using BarraAvanzamento = std::function<void()>;
using PannelloStato = std::function<void(const QString& testo)>;
// What replaces a placeholder: the resolver of the link source gives its text (any other
// source gives ""). The resolver may change the name and sets formatta to false when its
// text is finished RTF that must not be escaped.
using RisolutoreLink = std::function<QString(QString& nome, bool& formatta)>;

class ModRtf {
public:
    QString CartellaModelli;   // folder of the templates ('\' or '/' accepted, final one optional)
    QString SorgenteLink;      // link source handed to RtfSubstLink for every placeholder ("RT")
    BarraAvanzamento Barra;    // raised by one for every template read
    PannelloStato Pannello;    // shows the name of the template being read
    QString PercorsoReport;    // the temporary report file; "" when none is reserved
    QString ModelloCorrente;   // template read last, written in the marker group of each append
    bool ReportPieno = false;  // some non-empty text was appended with the content flag
    bool Interrotto = false;   // the user cancelled a write of the report: nothing more is added
    bool FormattaValore = true; // the resolver clears it when its value is finished RTF
    QHash<QString, RisolutoreLink> Risolutori; // by link source ("RT")
    // The report file, open for appending from the first append until the report is saved or
    // killed (or PercorsoReport names another file); each append is flushed to it.
    std::unique_ptr<QFile> FileReport;
    // The templates read since ReportInit or ReportNew, by name: a template used many times is
    // read from disk once per report.
    QHash<QString, QByteArray> ModelliLetti;
    // Marks the report file as this process's from ReportNew to ReportKill: the start-up of
    // a program removes only the report files no running program owns.
    files::PossessoFile Possesso;
};

// The text of a placeholder: the resolver of the source, or "" when it has none.
QString RtfSubstLink(const ModRtf& s, QString& nome, const QString& sorgente, bool& formatta);

// Stores the template folder, the link source and the two sinks; forgets the template read
// last and the templates read.
void ReportInit(ModRtf& s, const QString& cartellaModelli, const QString& sorgenteLink, BarraAvanzamento barra = {},
                PannelloStato pannello = {});

// Deletes the report file of a previous report still on disk, reserves a new one in the
// program's temporary folder (name "RPT...tmp"), marks the report empty and forgets the
// templates read. False when no
// name could be reserved (PercorsoReport is then "").
bool ReportNew(ModRtf& s);

// The usual step of a writer: RtfGetRpt of the template, RtfCicloLink of its text, ReportAdd
// of the result with the content flag.
void ReportAddRpt(ModRtf& s, const QString& nomeModello, bool contenuto);

// The whole template CartellaModelli/<nome>.rpt as bytes, read from disk the first time in a
// report and kept for the next ones. A missing template shows "Attenzione! Report non trovato"
// and the path every time it is asked for, and gives "" (the report goes on).
QByteArray RtfGetRpt(ModRtf& s, const QString& nomeModello);

// The text with every placeholder replaced: by the escaped value of RtfSubstLink, by the
// value as given when the resolver cleared FormattaValore, or (pulisci true, no resolver
// called) by the escaped empty value, a single blank. The scan goes on after each inserted
// value, so a value is never read as a placeholder; an opening mark with no closing mark
// after it leaves the rest of the text as it is.
QByteArray RtfCicloLink(ModRtf& s, QByteArray testo, bool pulisci);

// Appends the text, "{\*\BvRptName <ModelloCorrente>}" and an empty line, each with CR LF.
// The report file is opened at the first append and stays open for the next ones; a failed
// append closes it, so that Retry opens it again.
// The report counts as full once a non-empty text has been appended with the content flag.
// Cancel on the question of a busy report file stops the report: this and every later append
// adds nothing, and RtfSaveAndOpen saves nothing. False once the report is stopped.
bool ReportAdd(ModRtf& s, const QByteArray& testo, bool contenuto);
// The same, the marker written after the text in the text's own buffer.
bool ReportAdd(ModRtf& s, QByteArray&& testo, bool contenuto);

// One append of a report as its marker tells it back: the template named in the marker and
// the text appended with it (the text between the previous marker and this one, trimmed).
struct BloccoReport {
    QString modello;
    QString testo;
};
// The appends of a report file's bytes, in order (what ReportAdd wrote, read back; names are
// compared as written in the marker, escapes included).
QList<BloccoReport> BlocchiReport(const QByteArray& documento);
// The template names of the appends, in order, without the writers' own fragments that carry
// the name of the template before them: a page break ("\pard\page\par", "{\page}") and the
// document's closing brace.
QStringList ModelliReport(const QByteArray& documento);

// True once the user stopped the report (until the next ReportNew).
bool ReportInterrotto(const ModRtf& s);

// True while nothing non-empty has been appended with the content flag since ReportNew.
bool ReportEmpty(ModRtf& s);

// A value as RTF-safe ASCII text, always beginning with one blank (an empty value gives " "):
// cut at NUL, trailing characters up to the blank removed, CR -> " \par ", TAB -> "\tab ",
// { } \ escaped, 'þ' (code 254) -> "\bullet ", ' -> "\rquote ", " -> "\rdblquote ", other
// characters above 127 -> \'HH (Windows-1252) or \uN?, other controls dropped. A format
// pattern such as "0.00" formats numbers and dates first (Italian separators).
QByteArray RtfFormatStr(const QVariant& valore, const QString& formato = {});

// Offers the finished report to the user: proposes the job path without its extension,
// followed by the suffix and ".RTF"; writes the chosen file (extension "rtf" added when
// missing) through a temporary file beside it, so an existing file is replaced only by a
// complete new one; then opens it (apri) or tells where it is. The temporary report is
// deleted in every case. A report with no content says "Niente da stampare" and saves
// nothing. A chosen folder that is read-only, or on a read-only medium, is no file in use:
// the user is asked whether to choose another (TestoSolaLetturaReport), and Yes shows the
// dialog again. True when the saved file was handed to its associated program.
bool RtfSaveAndOpen(ModRtf& s, const QString& percorsoLavoro, const QString& estensioneLavoro, const QString& suffisso,
                    bool apri, QWidget* proprietario = nullptr);

// The question asked when the report cannot be written in cartella because it or its medium
// is read-only (numero: err::CartellaSolaLettura or err::SupportoSolaLettura), icon "!", Yes and No.
QString TestoSolaLetturaReport(const QString& cartella, int numero);

// Closes and deletes the temporary report file (and the same path followed by ".tmp"); every
// error is ignored. The report is then empty and has no file.
void ReportKill(ModRtf& s);

} // namespace bv
