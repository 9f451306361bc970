// Qt's own texts in Italian: the file dialog the programs show speaks Italian once Qt's
// Italian translation is installed (skipped where the system has no translation files).
#include "app/TraduzioniQt.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QtTest>

class TraduzioniQtQTest : public QObject {
    Q_OBJECT
private slots:
    void theFileDialogSpeaksItalian() {
        // Qt's folder of translation files: the test needs qtbase_it.qm there and is skipped
        // without it.
        const QString cartella = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(cartella + QStringLiteral("/qtbase_it.qm")))
            QSKIP("Qt's Italian translation is not installed (Debian package qt6-translations-l10n)");
        // The translation is loaded before the dialog is made, so the dialog's texts come out in
        // Italian.
        QVERIFY(bv::CaricaTraduzioniQt());
        QFileDialog dialogo;
        // Qt's own dialog is built from widgets, so findChild can reach its buttons and labels; a
        // native dialog would have none of them.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        auto* pulsanti = dialogo.findChild<QDialogButtonBox*>();
        QVERIFY(pulsanti);
        QCOMPARE(pulsanti->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
        // The '&' that marks the shortcut letter is removed before the text is compared.
        QCOMPARE(pulsanti->button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), QStringLiteral("Apri"));
        QStringList etichette;
        for (const QLabel* l : dialogo.findChildren<QLabel*>()) etichette << l->text();
        QVERIFY2(etichette.contains(QStringLiteral("Cerca in:")), qPrintable(etichette.join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(TraduzioniQtQTest)
#include "TraduzioniQtQTest.moc"
