#pragma once
// Common ground of the report-engine tests: a private folder (the program's temporary folder
// points into it), a scripted user interface, a clean engine before and after each test.

#include "platform/ui/Applicazione.h"
#include "platform/ui/UiScriptata.h"
#include "report/rtf/modRtfPublic.h"
#include "shell/GestioneErrore.h"
#include "shell/modBvMain.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace bv::test {

struct FineAnomala : std::exception {};

class RtfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cartella.isValid());
        qputenv("BV_TEMP_DIR", QFile::encodeName(cartella.filePath(QStringLiteral("temp"))));
        rtf = ModRtf();
        app.FineAnomala = [] { throw FineAnomala(); };
    }
    void TearDown() override {
        ReportKill(rtf);
        rtf = ModRtf();
        rtf.Risolutori.remove(QStringLiteral("RT"));
        qunsetenv("BV_TEMP_DIR");
        EXPECT_TRUE(ui.risposteEsaurite()) << "answers prepared but never asked for";
    }

    QString Percorso(const QString& nome) const { return cartella.filePath(nome); }

    QString Scrivi(const QString& nome, const QByteArray& byte) const {
        const QString p = Percorso(nome);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << nome.toStdString();
        f.write(byte);
        return p;
    }

    static QByteArray Leggi(const QString& percorso) {
        QFile f(percorso);
        if (!f.open(QIODevice::ReadOnly)) return QByteArrayLiteral("<assente>");
        return f.readAll();
    }

    // The bytes ReportAdd writes for one fragment.
    static QByteArray Blocco(const QByteArray& testo, const QByteArray& modello) {
        return testo + "\r\n{\\*\\BvRptName " + modello + "}\r\n\r\n";
    }

    QTemporaryDir cartella;
    // The application object of the test (the abnormal end throws), its interface and the
    // engine's state.
    Applicazione app;
    ui::UiScriptata ui;
    ModRtf rtf;
};

} // namespace bv::test
