#pragma once
// The national report on the verification job: the building program of the tests with a
// job from the master, the verification job written into it (a third zone copied from the
// first), and a report session over the program's RTF engine.

#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "common/QtPrint.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/modRtfPublic.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace bv::test {

class RelazioneTest : public ::testing::Test {
protected:
    void SetUp() override {
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        ASSERT_TRUE(p->Pronto()) << p->Errore().toStdString();
        ASSERT_EQ(ScriviLavoroVerifiche(p->Job()), QString());
        ASSERT_EQ(VarianteZoneCopia(p->Job(), 3), QString());
        // The third zone: its own thousandths, and a description with accents.
        Esegui("UPDATE Rendimenti SET DatiMill=0 WHERE ID_ZONA=3");
        Esegui("UPDATE Zone SET DESCRIZIONE='Zona 3 - attivit\u00e0 commerciali' WHERE ID_ZONA=3");
        Esegui("UPDATE Calcoli SET EDIFICIO_DESCR='Palazzina \u00abLe Querce\u00bb', INDIRIZZO='Via dell''Universit\u00e0 12', "
               "COMMITTENTE='Societ\u00e0 Edilizia L''Aquila S.r.l.', IND_COMMITT='Piazza Garibaldi 1 - 20100 Milano'");
        Esegui("UPDATE Dati_Comune SET COMUNE='CANT\u00d9', PROVINCIA='CO'");
        Esegui("UPDATE RT_Generale SET I_Data='12/03/2010', A8_Edificio_pubblico=0, \"E4-1_Tipo_conduzione\"='C', "
               "\"E1-1_Tipologia_impianto\"='Impianto centralizzato con caldaia a condensazione, costo 1.200 \u20ac'");
        sessione = std::make_unique<SessioneRelazione>(p->app, rtf);
        sessione->Carica();
    }
    void TearDown() override {
        ReportKill(rtf);
        sessione.reset();
        p.reset();
    }

    void Esegui(const char* sql) { ASSERT_EQ(p->Esegui(QString::fromUtf8(sql)), QString()) << sql; }
    // A variant of the job, then the report record read again.
    void Ricarica() { sessione->Carica(); }

    QString Modelli() const { return QDir(p->app.PathArchBV).filePath(CartellaRptRT()); }

    // Writes the national report into the engine's temporary file and answers its bytes.
    QByteArray Scrivi(int* massimo = nullptr) {
        AvanzamentoRelazione av;
        av.Massimo = [massimo](int m) {
            if (massimo && m > 0) *massimo = m;
        };
        EXPECT_TRUE(ScriviRelazione311(*sessione, Modelli(), av));
        QFile f(rtf.PercorsoReport);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    // The template names of the document's markers, in order.
    static QStringList Sequenza(const QByteArray& documento) {
        QStringList nomi;
        for (const BloccoReport& b : BlocchiReport(documento)) nomi.append(b.modello);
        return nomi;
    }

    std::unique_ptr<ProgrammaProva> p;
    ModRtf rtf;
    std::unique_ptr<SessioneRelazione> sessione;
};

} // namespace bv::test
