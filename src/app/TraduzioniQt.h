#pragma once
// Qt's own texts (the buttons, labels and column headings of the file and folder dialogs, of
// the standard message boxes and of the edit menus) in Italian, as the rest of the programs
// speak, and numbers, sizes and dates written as in Italy. The translations are those of the
// system's Qt installation; without them Qt's English texts stay.

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace bv {

// Installs Qt's Italian translation, read from cartella, into the application; false when
// there is none.
inline bool CaricaTraduzioniQt(const QString& cartella = QLibraryInfo::path(QLibraryInfo::TranslationsPath)) {
    QCoreApplication* applicazione = QCoreApplication::instance();
    if (!applicazione) return false;
    auto* traduzione = new QTranslator(applicazione);
    if (!traduzione->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"), cartella)) {
        delete traduzione;
        return false;
    }
    return QCoreApplication::installTranslator(traduzione);
}

// The programs' language, set once the application exists: the Italian locale for every
// number and date, and Qt's Italian texts where the system has them (false where it has not).
inline bool ImpostaItaliano(const QString& cartella = QLibraryInfo::path(QLibraryInfo::TranslationsPath)) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    return CaricaTraduzioniQt(cartella);
}

} // namespace bv
