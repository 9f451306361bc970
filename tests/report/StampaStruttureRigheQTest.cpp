// The lines of the opaque-structures report that an engineer signs, read back through
// LibreOffice against values worked out by hand: the inside vapour pressure of a wall of
// known transmittance (the inside conditions do not depend on the layers), the time shift of
// the periodic transmittance as a length of time, and the conductivity increase line.
#include "envelope/forms/frmUStpOpac.h"

#include "common/LetturaPdf.h"
#include "common/ProgrammaProva.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/modVTI.h"
#include "platform/db/Db.h"
#include "report/rtf/modRtfPublic.h"

#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <complex>
#include <memory>

using namespace bv;

namespace {

// Saturation pressure over water, UNI EN ISO 13788 (theta >= 0 degC), Pa.
double PsatIso(double theta) { return 610.5 * std::exp(17.269 * theta / (237.3 + theta)); }

// The periodic thermal transmittance of a layered element and its time shift, UNI EN ISO
// 13786 over a period of 24 h: each layer's heat-transfer matrix, the surface resistances, and
// Y12 = -1 / Z12; the time shift T / (2 pi) arg(Y12).
struct StratoIso {
    double d, lambda, rho, c;  // m, W/mK, kg/m3, J/kgK
};
struct PeriodicaIso {
    double yie, sfasamento;
};
PeriodicaIso Iso13786(const std::vector<StratoIso>& strati, double rsi, double rse) {
    using C = std::complex<double>;
    using M = std::array<C, 4>;  // Z11, Z12, Z21, Z22
    const auto per = [](const M& a, const M& b) {
        return M{a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3]};
    };
    const double t = 86400.0;
    const double pi = std::acos(-1.0);
    const auto superficie = [](double r) { return M{C(1), C(-r), C(0), C(1)}; };
    M z = superficie(rsi);
    for (const StratoIso& s : strati) {
        const double delta = std::sqrt(s.lambda * t / (pi * s.rho * s.c));
        const double x = s.d / delta;
        const double ch = std::cosh(x), sh = std::sinh(x), co = std::cos(x), si = std::sin(x);
        const M l{C(ch * co, sh * si), -delta / (2 * s.lambda) * C(sh * co + ch * si, ch * si - sh * co),
                  -s.lambda / delta * C(sh * co - ch * si, sh * co + ch * si), C(ch * co, sh * si)};
        z = per(l, z);
    }
    z = per(superficie(rse), z);
    const C y = -1.0 / z[1];
    return {std::abs(y), t / (2 * pi) * std::arg(y) / 3600.0};
}

// The lines that begin with the caption, in the order of the document.
QStringList RigheCheIniziano(const QStringList& righe, const QString& inizio) {
    QStringList out;
    for (const QString& r : righe)
        if (r.startsWith(inizio)) out << r;
    return out;
}

QString CifraVirgola(double v, int decimali) { return QString::number(v, 'f', decimali).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

class StampaStruttureRigheQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> programma;
    modVTI motore;
    ModRtf rtf;

    // January 0.4 degC and 520 Pa, July 23.3 degC and 1760 Pa in the job, loaded by the engine.
    bool climaGennaioLuglio() {
        const QString e = db::EseguiScript(programma->Job(),
                                           QStringLiteral("UPDATE Dati_Climatici SET GEN=0.4, LUG=23.3 WHERE VARIABILE='Tmed';"
                                                          "UPDATE Dati_Climatici SET GEN=520, LUG=1760 WHERE VARIABILE='Pvap';"));
        if (!e.isEmpty()) return false;
        VtiLoadClimaLavoro(programma->Job(), nullptr, motore);
        return true;
    }

private slots:
    void init() {
        programma = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto, .clima = true});
        QVERIFY2(programma->Pronto(), qPrintable(programma->Errore()));
        VtiLoadClimaLavoro(programma->Job(), nullptr, motore);
    }
    void cleanup() {
        ReportKill(rtf);
        programma.reset();
    }

    // M1: plaster 15 mm (0.7 W/mK, 1400 kg/m3), mineral wool 100 mm (0.04, 30), concrete 150 mm
    // (1.9, 2400), 1 kJ/kgK each, at 20 degC inside and a constant 65 % (+ 5 %) inside
    // humidity; M2: its U known (0.50), its moisture fields left as an old job may hold them
    // (the vapour-class criterion with no class). Climate zone E of the test climate
    // (January 1.7 degC, July 25.1 degC: inside 20.0 in the heating season, 25.1 out of it;
    // outside vapour pressure 570 and 1810 Pa).
    //   M1: 0.70 x psat(Ti): January 0.70 x 2336.9 = 1636 Pa, July 0.70 x 3184.8 = 2229 Pa.
    //   M2: no class, no inside pressure: "n.d.", the class named as missing; never the
    //   outside 570 and 1810, never a humidity the wall does not hold.
    void LinesOfTheSignedReport() {
        if (!test::StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler not installed");
        const QString campi = QStringLiteral(
            "TipoStr, NumStr, TipoTrasm, Descr, TempInterna, TempEsterna, UmiditaRelAmm, TipoTeURest, TempEstVTI, "
            "UmiditaRelVTI, ResSupInterna, ResSupEsterna, AumentoUmid, UmiditaCost, ChkVTI, ChkMassa, QammUtente, "
            "TrasmNota, Upot_O, Uccr_O, Spessore, MassaAreica, YIE");
        QCOMPARE(db::EseguiScript(programma->Job(),
                                  QStringLiteral("INSERT INTO StrOpache (%1) VALUES ('M', 1, 'T', 'Parete a strati', 20, -5, 80, 0, 0, "
                                                 "0, 0.25, 0.04, 1, 65, 1, 0, -1, 0, NULL, NULL, NULL, NULL, NULL);"
                                                 "INSERT INTO StrOpache (%1) VALUES ('M', 2, 'T', 'Parete di trasmittanza nota', 20, "
                                                 "-5, 80, 0, 0, 0, 0.25, 0.04, 0, NULL, 1, 0, -1, 1, 0.5, 0.5, 300, 250, 0.10);")
                                      .arg(campi)),
                 QString());
        const std::vector<StratoIso> strati{{0.015, 0.7, 1400, 1000}, {0.100, 0.04, 30, 1000}, {0.150, 1.9, 2400, 1000}};
        int n = 0;
        for (const StratoIso& s : strati) {
            ++n;
            QCOMPARE(db::EseguiComando(programma->Job(),
                                       db::Istruzione(QStringLiteral("INSERT INTO StrStrati (Codice, Strato, CodMateriale, Descr, "
                                                                     "Spessore, Conduttivita, Permeanza50, MassaVol, Maggiorazione, "
                                                                     "CodFamiglia, CapacitaTerm) SELECT Codice, ?, 'e101', 'Strato', "
                                                                     "?, ?, 10, ?, 0, 0, 1 FROM StrOpache WHERE TipoStr='M' AND "
                                                                     "NumStr=1"),
                                                      {n, s.d * 1000, s.lambda, s.rho}),
                                       1),
                     QString());
        }

        frmUStpOpac f(programma->app, motore, rtf);
        f.optCompleta->setChecked(true);
        QCOMPARE(f.RtfPrint(), StampaStrutture::Esito::Stampato);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString documento = dir.filePath(QStringLiteral("strutture.rtf"));
        QVERIFY(QFile::copy(rtf.PercorsoReport, documento));
        QCOMPARE(test::ConvertiInPdf({documento}, dir.path()), QString());
        const QStringList righe = test::RigheImpaginatePdf(test::PdfDi(documento, dir.path()));
        if (qEnvironmentVariableIsSet("BV_TESTO_STRUTTURE")) {
            QFile copia(qEnvironmentVariable("BV_TESTO_STRUTTURE"));
            if (copia.open(QIODevice::WriteOnly)) copia.write(righe.join(QLatin1Char('\n')).toUtf8());
        }
        const QString tutto = righe.join(QLatin1Char('\n'));

        // Inside and outside vapour pressure of each wall, January / July.
        const auto interna = [](double umidita) {
            return QStringLiteral("Pressione del vapore interna [Pa] %1 %2")
                .arg(CifraVirgola(umidita * PsatIso(20.0), 0), CifraVirgola(umidita * PsatIso(25.1), 0));
        };
        QCOMPARE(interna(0.70), QStringLiteral("Pressione del vapore interna [Pa] 1636 2229"));
        QCOMPARE(RigheCheIniziano(righe, QStringLiteral("Pressione del vapore interna [Pa]")),
                 (QStringList{interna(0.70), QStringLiteral("Pressione del vapore interna [Pa] n.d. n.d.")}));
        QCOMPARE(RigheCheIniziano(righe, QStringLiteral("Pressione del vapore interna non calcolata")),
                 QStringList{QStringLiteral("Pressione del vapore interna non calcolata: dati mancanti: Classe di concentrazione del vapore")});
        for (const QString& r : RigheCheIniziano(righe, QStringLiteral("Pressione del vapore esterna")))
            QCOMPARE(r, QStringLiteral("Pressione del vapore esterna [Pa] 570 1810"));

        // The time shift of the layered wall: a length of time, never a negative number of
        // hours. UNI EN ISO 13786 gives, inside to outside with Rsi 0.13 and Rse 0.04, a lag
        // of 6.25 h (-6.25 as the phase of Y12), and 6.90 h taking the layers the other way:
        // the report's figure lies between them.
        const double lagInterno = std::abs(Iso13786(strati, 0.13, 0.04).sfasamento);
        std::vector<StratoIso> rovesciati(strati.rbegin(), strati.rend());
        const double lagEsterno = std::abs(Iso13786(rovesciati, 0.13, 0.04).sfasamento);
        QVERIFY(std::abs(lagInterno - 6.25) < 0.01 && std::abs(lagEsterno - 6.90) < 0.01);
        const QStringList sfasamento = RigheCheIniziano(righe, QStringLiteral("Sfasamento dell'onda termica [h]"));
        QCOMPARE(sfasamento.size(), 2);
        QCOMPARE(sfasamento.at(1), QStringLiteral("Sfasamento dell'onda termica [h] n.d."));  // the known wall
        const QString valore = sfasamento.first().section(QLatin1Char(' '), -1);
        bool ok = false;
        const double ore = QString(valore).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        QVERIFY2(ok && ore >= lagInterno - 0.05 && ore <= lagEsterno + 0.05, qPrintable(sfasamento.first()));

        // The conductivity increase: the share of the materials' declared increase the job
        // applies (100 % by default), said as such; never a bare "100% / 100%" that reads as a
        // doubled conductivity.
        QCOMPARE(RigheCheIniziano(righe, QStringLiteral("Maggiorazione delle conduttivit\u00e0")).value(0),
                 QStringLiteral("Maggiorazione delle conduttivit\u00e0 (isolanti / non isolanti): 100% / 100% della maggiorazione "
                                "dei materiali"));
    }

    // Walls of known transmittance (U 0.50) take their inside vapour pressure from their own
    // humidity setting, as any wall: a job in zone E whose January is 0.4 degC with 520 Pa
    // outside and whose July is 23.3 degC with 1760 Pa (inside 20.0 degC in the heating
    // season, 23.3 out of it: the larger of the month and 18 degC).
    //   M1, a constant 50 % (+ 5 %): January 0.55 x psat(20.0) = 0.55 x 2336.95 = 1285 Pa,
    //       July 0.55 x psat(23.3) = 0.55 x 2859.16 = 1573 Pa.
    //   M2, the class 0.004 kg/m3: dp0 = 270 x 0.004 / 0.002 x 1.1 = 594 Pa; January
    //       520 + 594 x (1 - 0.4 / 20) = 520 + 582.1 = 1102 Pa; July above 20 degC no excess,
    //       1760 Pa.
    //   M3, a constant 65 % (+ 5 %): January 0.70 x 2336.95 = 1636 Pa, July 0.70 x 2859.16 =
    //       2001 Pa.
    //   M4, a constant humidity never typed: "n.d." in both months and the humidity named as
    //       missing; never the outside pressure, never a humidity made up.
    void InsidePressureOfKnownWallsFollowsTheirHumidity() {
        if (!test::StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler not installed");
        QVERIFY(climaGennaioLuglio());
        const QString campi = QStringLiteral(
            "TipoStr, NumStr, TipoTrasm, Descr, TempInterna, TempEsterna, UmiditaRelAmm, TipoTeURest, TempEstVTI, "
            "UmiditaRelVTI, ResSupInterna, ResSupEsterna, AumentoUmid, ClasseConcVap, UmiditaCost, ChkVTI, ChkMassa, "
            "QammUtente, TrasmNota, Upot_O, Uccr_O, Spessore, MassaAreica, YIE");
        const struct {
            int numero;
            int criterio;
            const char* classe;
            const char* umidita;
        } pareti[] = {{1, 1, "NULL", "50"}, {2, 0, "0.004", "NULL"}, {3, 1, "NULL", "65"}, {4, 1, "NULL", "NULL"}};
        for (const auto& p : pareti)
            QCOMPARE(db::EseguiScript(programma->Job(),
                                      QStringLiteral("INSERT INTO StrOpache (%1) VALUES ('M', %2, 'T', 'Parete nota', 20, -5, 80, 0, "
                                                     "0, 0, 0.13, 0.04, %3, %4, %5, 1, 0, -1, 1, 0.5, 0.5, 300, 250, 0.10);")
                                          .arg(campi)
                                          .arg(p.numero)
                                          .arg(p.criterio)
                                          .arg(QString::fromLatin1(p.classe), QString::fromLatin1(p.umidita))),
                     QString());

        frmUStpOpac f(programma->app, motore, rtf);
        f.optCompleta->setChecked(true);
        QCOMPARE(f.RtfPrint(), StampaStrutture::Esito::Stampato);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString documento = dir.filePath(QStringLiteral("strutture.rtf"));
        QVERIFY(QFile::copy(rtf.PercorsoReport, documento));
        QCOMPARE(test::ConvertiInPdf({documento}, dir.path()), QString());
        const QStringList righe = test::RigheImpaginatePdf(test::PdfDi(documento, dir.path()));

        // The hand values above against the saturation pressure of UNI EN ISO 13788.
        QCOMPARE(CifraVirgola(0.55 * PsatIso(20.0), 0), QStringLiteral("1285"));
        QCOMPARE(CifraVirgola(0.55 * PsatIso(23.3), 0), QStringLiteral("1573"));
        QCOMPARE(CifraVirgola(520 + 594 * (1 - 0.4 / 20), 0), QStringLiteral("1102"));
        QCOMPARE(CifraVirgola(0.70 * PsatIso(20.0), 0), QStringLiteral("1636"));
        QCOMPARE(CifraVirgola(0.70 * PsatIso(23.3), 0), QStringLiteral("2001"));
        QCOMPARE(RigheCheIniziano(righe, QStringLiteral("Pressione del vapore interna [Pa]")),
                 (QStringList{QStringLiteral("Pressione del vapore interna [Pa] 1285 1573"),
                              QStringLiteral("Pressione del vapore interna [Pa] 1102 1760"),
                              QStringLiteral("Pressione del vapore interna [Pa] 1636 2001"),
                              QStringLiteral("Pressione del vapore interna [Pa] n.d. n.d.")}));
        QCOMPARE(RigheCheIniziano(righe, QStringLiteral("Pressione del vapore interna non calcolata")),
                 QStringList{QStringLiteral("Pressione del vapore interna non calcolata: dati mancanti: Umidità relativa interna")});
        // The outside pressure is the month's, for every wall.
        const QStringList esterne = RigheCheIniziano(righe, QStringLiteral("Pressione del vapore esterna [Pa]"));
        QCOMPARE(esterne.size(), 4);
        for (const QString& r : esterne) QCOMPARE(r, QStringLiteral("Pressione del vapore esterna [Pa] 520 1760"));
    }

    // Walls of layers (200 mm of lambda 0.5, Rsi 0.13, Rse 0.04) with the hygrothermal check
    // asked, in the job above (January 0.4 degC and 520 Pa, July 23.3 degC and 1760 Pa).
    //   M1, the class never typed: "n.d." in both months, the class named as missing, and the
    //       check not verifiable, never the outside pressure and a verdict made up from it.
    //   M2, the class 0.004 kg/m3: January 520 + 594 x (1 - 0.4 / 20) = 1102 Pa (the inside
    //       surface, 20 - 0.13 x 19.6 / 0.57 = 15.5 degC, saturates at 1762 Pa: no limit), July
    //       1760 Pa; the check judged.
    void InsidePressureOfLayeredWallsWithoutTheirHumidity() {
        if (!test::StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler not installed");
        QVERIFY(climaGennaioLuglio());
        const QString campi = QStringLiteral(
            "TipoStr, NumStr, TipoTrasm, Descr, TempInterna, TempEsterna, UmiditaRelAmm, TipoTeURest, TempEstVTI, "
            "UmiditaRelVTI, ResSupInterna, ResSupEsterna, AumentoUmid, ClasseConcVap, UmiditaCost, ChkVTI, ChkMassa, "
            "QammUtente, TrasmNota");
        for (const auto& [numero, classe] : {std::pair{1, "NULL"}, std::pair{2, "0.004"}})
            QCOMPARE(db::EseguiScript(programma->Job(),
                                      QStringLiteral("INSERT INTO StrOpache (%1) VALUES ('M', %2, 'T', 'Parete a strati', 20, -5, "
                                                     "80, 0, 0, 0, 0.13, 0.04, 0, %3, NULL, 1, 0, -1, 0);"
                                                     "INSERT INTO StrStrati (Codice, Strato, CodMateriale, Spessore, Conduttivita, "
                                                     "Permeanza50, MassaVol, Maggiorazione, CodFamiglia, CapacitaTerm) SELECT Codice, "
                                                     "1, 'e501', 200, 0.5, 10, 1800, 0, 0, 1 FROM StrOpache WHERE TipoStr='M' AND "
                                                     "NumStr=%2;")
                                          .arg(campi)
                                          .arg(numero)
                                          .arg(QString::fromLatin1(classe))),
                     QString());

        frmUStpOpac f(programma->app, motore, rtf);
        f.optCompleta->setChecked(true);
        QCOMPARE(f.RtfPrint(), StampaStrutture::Esito::Stampato);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString documento = dir.filePath(QStringLiteral("strutture.rtf"));
        QVERIFY(QFile::copy(rtf.PercorsoReport, documento));
        QCOMPARE(test::ConvertiInPdf({documento}, dir.path()), QString());
        const QStringList righe = test::RigheImpaginatePdf(test::PdfDi(documento, dir.path()));

        QCOMPARE(CifraVirgola(520 + 594 * (1 - 0.4 / 20), 0), QStringLiteral("1102"));
        QVERIFY(PsatIso(20 - 0.13 * 19.6 / 0.57) > 1102);
        QCOMPARE(RigheCheIniziano(righe, QStringLiteral("Pressione del vapore interna [Pa]")),
                 (QStringList{QStringLiteral("Pressione del vapore interna [Pa] n.d. n.d."),
                              QStringLiteral("Pressione del vapore interna [Pa] 1102 1760")}));
        QCOMPARE(RigheCheIniziano(righe, QStringLiteral("Pressione del vapore interna non calcolata")),
                 QStringList{QStringLiteral(
                     "Pressione del vapore interna non calcolata: dati mancanti: Classe di concentrazione del vapore")});
        const QStringList esiti = RigheCheIniziano(righe, QStringLiteral("Verifica termoigrometrica: "));
        QVERIFY2(esiti.size() == 2, qPrintable(esiti.join(QStringLiteral(" | "))));
        QCOMPARE(esiti[0],
                 QStringLiteral("Verifica termoigrometrica: Non verificabile (dati mancanti: Classe di concentrazione del vapore)"));
        QVERIFY2(esiti[1] == QLatin1String("Verifica termoigrometrica: POSITIVA") ||
                     esiti[1] == QLatin1String("Verifica termoigrometrica: NEGATIVA"),
                 qPrintable(esiti[1]));
    }
};

QTEST_MAIN(StampaStruttureRigheQTest)
#include "StampaStruttureRigheQTest.moc"
