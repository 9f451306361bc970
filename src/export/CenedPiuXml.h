#pragma once
// The writer of the CENED+ file (the XML of the Lombardy certification software, root "dati"):
// a stream of lines, never a document held in memory.
//
// - Every opening tag, closing tag and leaf element is one line ending in CR LF, without
//   indentation; the text is Unicode written as UTF-8.
// - Closing tags need no name: the writer keeps the stack of open elements.
// - A leaf's text is escaped (& < >), characters XML 1.0 does not allow are dropped; an empty
//   value gives "<name />".
// - Numbers are written through TestoNumeroCenedPiu: a point as decimal separator whatever the
//   machine's locale. A missing number (std::nullopt) is written as an empty leaf, never as 0.
// - The file is written into a temporary file beside the target and takes the target's place
//   only in Conferma, once complete; a writer destroyed unconfirmed (a failure, a cancel)
//   leaves nothing in the target's folder and the old target as it was.
//
// Failures are thrown as ErroreRun (classic error number, Italian description). Creating or
// writing the temporary file that fails as "permission denied" (70) or "path or file access
// error" (75) first asks the user, through the program's message layer, "Errore <n> (Il file è
// in uso). Chiudere l'applicazione che lo stà usando e riprovare" with Retry and Cancel: Retry
// repeats the step, Cancel stops the whole file (thrown as EsportazioneAnnullata). A folder or
// medium that is read-only is no file in use: it is thrown at once as err::CartellaSolaLettura
// or err::SupportoSolaLettura.

#include "platform/core/ErroreRun.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bv::files {
class FileTemporaneoAccanto;
}

namespace bv::esporta {

// The user stopped the export (Cancel in the progress dialog or in the file-in-use question).
class EsportazioneAnnullata : public std::runtime_error {
public:
    EsportazioneAnnullata() : std::runtime_error("esportazione annullata") {}
};

// Decimals argument meaning "not rounded" (any value with this bit set, or a negative one).
inline constexpr int SenzaArrotondamento = 0x8000;

// The text of a number in the file's form: rounded half to even to the decimals given (unless
// SenzaArrotondamento), taken as a single-precision value, written with a point as decimal
// separator, a leading "-" when negative, never an exponent, with no trailing zeros after the
// point and no point after a whole number: 12.5 with 3 decimals "12.5", 120 "120", 0.0004 with 3
// decimals "0", 9.02 with 1 decimal "9". A value that is not finite gives "".
QString TestoNumeroCenedPiu(double valore, int decimali);

// The text of a leaf escaped: "&" "&amp;", "<" "&lt;", ">" "&gt;", a carriage return
// "&#13;" (kept through the parser's line-end normalisation); quotes and apostrophes unchanged;
// characters XML 1.0 does not allow (controls other than tab, line feed and carriage return,
// unpaired surrogates, U+FFFE and U+FFFF) dropped.
QString TestoElementoCenedPiu(const QString& valore);

// The bytes of one line of the file: the text as UTF-8, then CR LF.
QByteArray RigaCenedPiu(const QString& riga);

// The question shown when the file is in use.
QString TestoFileInUso(int numero);

class ScrittoreCenedPiu {
public:
    // Reserves the temporary file beside destinazione (asking when it is in use, see above).
    // Throws ErroreRun when it cannot be made, EsportazioneAnnullata on Cancel.
    explicit ScrittoreCenedPiu(const QString& destinazione);
    ~ScrittoreCenedPiu();
    ScrittoreCenedPiu(const ScrittoreCenedPiu&) = delete;
    ScrittoreCenedPiu& operator=(const ScrittoreCenedPiu&) = delete;

    const QString& Destinazione() const { return m_destinazione; }

    // One line as given (the declaration, for instance).
    void Riga(const QString& riga);
    // "<nome>", pushed on the stack.
    void Apri(const QString& nome);
    // "</last open name>", popped. Throws ErroreRun when nothing is open.
    void Chiudi();
    // A leaf with its text escaped; "<nome />" when the escaped text is empty.
    void Voce(const QString& nome, const QString& valore);
    void Voce(QLatin1StringView nome, const QString& valore);
    // A number leaf: TestoNumeroCenedPiu of the value, or an empty leaf when it is missing.
    void Numero(const QString& nome, std::optional<double> valore, int decimali);
    // A whole-number leaf, or an empty leaf when it is missing.
    void Intero(const QString& nome, std::optional<long long> valore);

    // Elements open (0 once the root is closed).
    int Aperti() const { return static_cast<int>(m_inizi.size()); }

    // Bytes made but not yet in the temporary file.
    qint64 InSospeso() const { return m_usati; }
    // The target, links resolved.
    QString DestinazioneReale() const;
    // Writes what is left and flushes the temporary file to disk, the target untouched. Throws
    // ErroreRun when an element is still open or the file cannot be written.
    void Prepara();

    // Writes what is left, flushes the file to disk and moves it over the target (an existing
    // file of that name is replaced). Throws ErroreRun when an element is still open or the
    // move fails; the temporary file is then removed and the target is left as it was.
    void Conferma();

private:
    // Leaves and tags go straight into the buffer as bytes: names are ASCII, numbers are made in
    // a small array on the stack, so a leaf costs no allocation.
    void scrivi(const QByteArray& dati);
    void svuota();
    void controlla() const;
    char* spazio(qsizetype massimo);
    void fatto(const char* fine);
    void apri(const char* nome, qsizetype n);
    void voce(const char* nome, qsizetype n, const char* testo, qsizetype t);
    void voce(const char* nome, qsizetype n, const QString& valore);

    QString m_destinazione;
    std::unique_ptr<files::FileTemporaneoAccanto> m_file;
    std::string m_nomi;          // the open elements' names, one after the other
    std::vector<size_t> m_inizi; // where each open name starts in m_nomi
    QByteArray m_buffer; // its first m_usati bytes are made, not yet in the file
    qsizetype m_usati = 0;
    bool m_confermato = false;
};

} // namespace bv::esporta
