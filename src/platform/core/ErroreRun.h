#pragma once
// A run-time error as the program's error handlers see it: a number in the classic
// run-time numbering (file, path and disk errors keep their usual numbers, so handlers
// that treat "file in use" apart can test them) and a description for the user.

#include <QString>
#include <stdexcept>

namespace bv {

namespace err {
inline constexpr int ChiamataNonValida = 5;
inline constexpr int Overflow = 6;
inline constexpr int MemoriaEsaurita = 7;
inline constexpr int DivisionePerZero = 11;
inline constexpr int TipoNonCorrispondente = 13;
inline constexpr int NomeFileErrato = 52;
inline constexpr int FileNonTrovato = 53;
inline constexpr int ErroreIO = 57;
inline constexpr int FileEsistente = 58;
inline constexpr int DiscoPieno = 61;
inline constexpr int PermessoNegato = 70;
inline constexpr int ErroreAccessoPercorso = 75;
inline constexpr int PercorsoNonTrovato = 76;
// Writing refused by a medium mounted read-only (a CD, a locked memory card, a share offered
// for reading) or by a folder that lets the user read but not write. The classic numbering
// has none for them: apart from "Autorizzazione negata" (70), which handlers take for a file
// that another program holds, because waiting never mends them, only another folder does.
inline constexpr int SupportoSolaLettura = 1070;
inline constexpr int CartellaSolaLettura = 1071;
inline constexpr int ErroreDatabase = 3000;
inline constexpr int NessunRecordCorrente = 3021;

// The user's text of a file, path or disk error above; "Errore n" for any other number.
inline QString DescrizioneFile(int numero) {
    switch (numero) {
    case MemoriaEsaurita: return QStringLiteral("Memoria esaurita");
    case NomeFileErrato: return QStringLiteral("Nome di file non valido");
    case FileNonTrovato: return QStringLiteral("Impossibile trovare il file");
    case ErroreIO: return QStringLiteral("Errore di I/O sulla periferica");
    case FileEsistente: return QStringLiteral("File già esistente");
    case DiscoPieno: return QStringLiteral("Disco pieno");
    case PermessoNegato: return QStringLiteral("Autorizzazione negata");
    case ErroreAccessoPercorso: return QStringLiteral("Errore di accesso al percorso/file");
    case PercorsoNonTrovato: return QStringLiteral("Impossibile trovare il percorso");
    case SupportoSolaLettura: return QStringLiteral("Il supporto è di sola lettura");
    case CartellaSolaLettura: return QStringLiteral("La cartella è di sola lettura");
    default: return QStringLiteral("Errore %1").arg(numero);
    }
}
} // namespace err

class ErroreRun : public std::runtime_error {
public:
    ErroreRun(int numero, const QString& descrizione)
        : std::runtime_error(descrizione.toStdString()), m_numero(numero), m_descrizione(descrizione) {}

    int numero() const noexcept { return m_numero; }
    const QString& descrizione() const noexcept { return m_descrizione; }

private:
    int m_numero;
    QString m_descrizione;
};

} // namespace bv
