// Page numbers as a reader sees them: the national technical report and the opaque-structures
// report of a small job (a municipality, a four-layer wall, the monthly climate), saved and read
// back through LibreOffice page by page. Every page carries its own number in the footer.
#include "common/LetturaPdf.h"
#include "common/ProgrammaProva.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/modVTI.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/modRtfPublic.h"
#include "report/strutture/StampaStrutture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>

using namespace bv;
using namespace bv::test;

namespace {

class NumeriPagina : public ::testing::Test {
protected:
    void SetUp() override {
        if (!StrumentiPdf().Pronti()) GTEST_SKIP() << "soffice or poppler not installed";
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto, .clima = true});
        ASSERT_TRUE(p->Pronto()) << p->Errore().toStdString();
        // Wall M1 toward the outside: plaster, brick, mineral wool, plaster; the hygrothermal
        // check asked, so every module of the structures report prints.
        for (const QString& sql :
             {QStringLiteral("UPDATE Dati_Comune SET Comune='MILANO', Provincia='MI'"),
              QStringLiteral("UPDATE Calcoli SET EDIFICIO_DESCR='Casa dell''Orologio'"),
              QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Descr, TempInterna, TempEsterna, UmiditaRelAmm, "
                             "TipoTeURest, ResSupInterna, ResSupEsterna, AumentoUmid, UmiditaCost, ChkVTI, ChkMassa, TrasmNota) "
                             "VALUES ('M', 1, 'T', 'Parete esterna', 20, -5, 80, 0, 0.13, 0.04, 1, 60, 1, 0, 0)")})
            ASSERT_EQ(p->Esegui(sql), QString()) << sql.toStdString();
        const struct {
            int n;
            const char* mat;
            double mm, lambda, mu, rho;
        } strati[] = {{1, "e505", 15, 0.7, 10, 1400}, {2, "e101", 250, 0.5, 8, 1200}, {3, "e1008", 80, 0.04, 1, 30},
                      {4, "e505", 15, 0.7, 10, 1400}};
        for (const auto& s : strati)
            ASSERT_EQ(p->Esegui(QStringLiteral("INSERT INTO StrStrati (Codice, Strato, CodMateriale, Descr, Spessore, Conduttivita, "
                                               "Permeanza50, MassaVol, Maggiorazione, CodFamiglia, CapacitaTerm) SELECT Codice, "
                                               "%1, '%2', 'Strato %1', %3, %4, %5, %6, 0, 0, 1 FROM StrOpache")
                                    .arg(s.n)
                                    .arg(QLatin1String(s.mat))
                                    .arg(s.mm)
                                    .arg(s.lambda)
                                    .arg(s.mu)
                                    .arg(s.rho)),
                      QString());
        cartella = p->dir.filePath(QStringLiteral("uscita"));
        QDir().mkpath(cartella);
    }
    void TearDown() override {
        ReportKill(rtf);
        p.reset();
    }

    // The pages of the document as LibreOffice prints it.
    QStringList Pagine(const QString& documento) {
        const QString errore = ConvertiInPdf({documento}, cartella);
        EXPECT_EQ(errore, QString());
        if (!errore.isEmpty()) return {};
        return PaginePdf(PdfDi(documento, cartella));
    }

    // Every page i (from 1) shows "Pagina i"; the pages that do not, listed.
    static QString SenzaNumero(const QStringList& pagine) {
        QStringList mancanti;
        for (int i = 0; i < pagine.size(); ++i)
            if (!pagine[i].contains(QRegularExpression(QStringLiteral("\\bPagina %1\\b").arg(i + 1)))) mancanti << QString::number(i + 1);
        return mancanti.join(QStringLiteral(", "));
    }

    std::unique_ptr<ProgrammaProva> p;
    ModRtf rtf;
    QString cartella;
};

} // namespace

TEST_F(NumeriPagina, EveryPageOfTheNationalReport) {
    p->finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
    SessioneRelazione sessione(p->app, rtf);
    sessione.Carica();
    p->ui.scegliFile(QDir(cartella).filePath(QStringLiteral("Relazione")));
    p->app.AutoOpenWord = QStringLiteral("N");
    RtfRelaz_311(sessione);
    const QString documento = QDir(cartella).filePath(QStringLiteral("Relazione.rtf"));
    ASSERT_TRUE(QFile::exists(documento)) << p->ui.messaggi().join(QLatin1Char('\n')).toStdString();
    const QStringList pagine = Pagine(documento);
    ASSERT_GE(pagine.size(), 5);
    EXPECT_EQ(SenzaNumero(pagine), QString());
    if (HasFailure())
        for (int i = 0; i < pagine.size(); ++i) std::cerr << "---- " << i + 1 << '\n' << pagine[i].toStdString() << '\n';
}
