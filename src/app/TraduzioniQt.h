#pragma once
// Qt's own texts (the buttons and labels of the file and folder dialogs, of the standard
// message boxes and of the edit menus) in Italian, as the rest of the programs speak. The
// translations are those of the system's Qt installation; without them Qt's English texts
// stay.

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace bv {

// Installs Qt's Italian translation into the application; false when the system has none.
inline bool CaricaTraduzioniQt() {
    QCoreApplication* applicazione = QCoreApplication::instance();
    if (!applicazione) return false;
    auto* traduzione = new QTranslator(applicazione);
    if (!traduzione->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduzione;
        return false;
    }
    return QCoreApplication::installTranslator(traduzione);
}

} // namespace bv
