#pragma once
// The Italian fiscal code of a natural person: sixteen characters made of three letters of
// the surname, three of the name, the year, the month letter, the day (plus 40 for a woman),
// the cadastral code of the municipality of birth (a "Z" code for a foreign state) and a
// check character computed from the fifteen before it.
//
// Letters are read in capitals; an accented vowel counts as the plain vowel ("È" as "E"),
// and blanks, apostrophes and any other character are left out.

#include <QDate>
#include <QString>

namespace bv {

// The three letters of a surname: its consonants in order (at most three), then its vowels,
// then "X" up to three.
QString ParteCognomeCF(const QString& cognome);
// The three letters of a name: with four consonants or more the first, third and fourth;
// otherwise as a surname.
QString ParteNomeCF(const QString& nome);
// The sixteen characters of the code (codiceComune is used as given, in capitals).
QString CalcolaCF(const QString& cognome, const QString& nome, const QDate& nascita, bool maschio,
                  const QString& codiceComune);
// The check character of the first fifteen characters of a code ("" when fewer are given).
// A character outside A-Z and 0-9 counts -1, as in the classic routine.
QString CarControlloCF(const QString& primi15);
// True when the code's last character is the check character of the first fifteen (letters
// compared in capitals); an empty code is never wrong.
bool CodiceFiscaleCoerente(const QString& cf);

} // namespace bv
