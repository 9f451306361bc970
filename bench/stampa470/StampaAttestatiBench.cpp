// The energy certificates of a 20-zone job written from the installed templates, measured
// against a bare loop over the same templates (see README.md). Prints the medians and ratios.
#include "certification/GraficiClasse.h"
#include "certification/LavoroCertificazione.h"
#include "certification/StampaAttestati.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "report/motore/MotoreReport.h"

#include "../common/MisureBench.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

constexpr int kZone = 20;

QString LavoroVentiZone() {
    QString sql = QStringLiteral(
        "UPDATE Lavoro SET EdifL='Condominio', IndirL='Via Roma 1', ComuneL='Torino', ZonaClimaL='E', GradiGiornoL=2617, "
        "RiscCentrL=0, TipoDoc=7, SelCert=1;"
        "INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome, Albo, Provincia, Numero) VALUES "
        "('RT_PrgIso','Arch.','Verdi','Anna','Architetti','Torino','1'),('RT_PrgIso','Ing.','Rossi','Ugo','Ingegneri','Asti','2'),"
        "('RT_PrgImp','Ing.','Neri','Luca','Ingegneri','Cuneo','3'),('RT_DirIso','Geom.','Bruni','Sara','Geometri','Torino','4'),"
        "('CR_Costr',NULL,'Edil','Nord',NULL,NULL,NULL),('CR_Certif','Ing.','Gialli','Pia','Ingegneri','Torino','5');");
    for (int z = 1; z <= kZone; ++z) {
        sql += QStringLiteral("INSERT INTO Certificato (IdZona, NrZona, Descrizione, Categ_DPR412, Superf_Pianta_Netta, Superf_Est_Lorda, "
                              "Volume_Lordo, EpiLim, DatiMill, RisQsTot, AcsQwTot, RisQhTot, RafQcTot, FontiRinnI, FontiRinnA, "
                              "RisCoeffCO2, AcsCoeffCO2, RisRend, RendImpI, Foglio, Mappale, Subalterno, RisPresente, AcsPresente) "
                              "VALUES (%1, %1, 'Alloggio %1', '%2', 90, 120, 300, 95, 50, %3, 9000, 30000, 5000, 1000, 500, "
                              "0.2, 0.2, 93, 82, '12', '%1', '1', 1, 1);")
                   .arg(z)
                   .arg(z % 4 == 0 ? QStringLiteral("E.2") : QStringLiteral("E.1 (1) - Abitazioni civili"))
                   .arg(300000 + z * 1000);
        for (int n = 1; n <= 5; ++n)
            sql += QStringLiteral("INSERT INTO CertRaccom (IdZona, Numero, Intervento, PrestClasse, TRanni) "
                                  "VALUES (%1, %2, 'Intervento %2', 'C', %3);")
                       .arg(z)
                       .arg(n)
                       .arg(n * 2.5);
    }
    return sql;
}

QByteArray LeggiTutto(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bare loop: the same pieces of the same templates, each placeholder replaced by the
// certificate row's column of that name; with pictures, the two pictures of the zone drawn and
// embedded too.
bool CicloNudo(const QString& database, const QString& cartellaModelli, const QString& uscita, bool immagini) {
    QHash<QString, QByteArray> modelli;
    const QStringList nomi{"C00_Head", "C10_Par1_12", "N10_Par1_12", "C20_PrgArch", "C30_PrgImp", "C40_Par13", "C50_DirLavori", "C60_Par14_17"};
    for (const QString& n : nomi) modelli.insert(n, LeggiTutto(QDir(cartellaModelli).filePath(n + ".rpt")));
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &c, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* zone = nullptr;
    sqlite3_stmt* riga = nullptr;
    sqlite3_prepare_v2(c, "SELECT IdZona FROM Certificato WHERE IdZona>0 ORDER BY NrZona", -1, &zone, nullptr);
    sqlite3_prepare_v2(c, "SELECT * FROM Certificato WHERE IdZona=?", -1, &riga, nullptr);
    QFile out(uscita);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(modelli.value("C00_Head"));
    bool prima = true;
    while (sqlite3_step(zone) == SQLITE_ROW) {
        sqlite3_bind_int64(riga, 1, sqlite3_column_int64(zone, 0));
        if (sqlite3_step(riga) != SQLITE_ROW) {
            sqlite3_reset(riga);
            continue;
        }
        QHash<QByteArray, QByteArray> valori;
        for (int i = 0; i < sqlite3_column_count(riga); ++i)
            valori.insert(QByteArray(sqlite3_column_name(riga, i)).toLower(),
                          QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(riga, i))));
        const bool volume = valori.value("categ_dpr412").startsWith("E.2");
        QByteArray immagine1, immagine2;
        if (immagini) {
            certificazione::IndiciZona x;
            x.EPi = 60;
            x.EPacs = 20;
            x.EPgl = 80;
            x.EpiLim = 95;
            const QImage a = certificazione::ImmagineCruscotto(x);
            immagine1 = RtfImmagine(a, a.width() * 15, a.height() * 15);
            const QImage b = certificazione::ImmagineScalaClasse(ScalaClassi(95, 1), certificazione::ScalaAttestato, 80.0, " kWh/m\u00b2anno");
            immagine2 = RtfImmagine(b, b.width() * 18, b.height() * 18);
        }
        sqlite3_reset(riga);
        if (!prima) out.write("\r\n{\\page\\fs4\\par}");
        prima = false;
        const QStringList pezzi{volume ? "N10_Par1_12" : "C10_Par1_12", "C20_PrgArch", "C20_PrgArch", "C30_PrgImp", "C40_Par13",
                                "C50_DirLavori", "C60_Par14_17"};
        for (const QString& p : pezzi) {
            QByteArray t = modelli.value(p);
            qsizetype i = t.indexOf("\\'ab");
            while (i >= 0) {
                const qsizetype j = t.indexOf("\\'bb", i + 4);
                if (j < 0) break;
                const QByteArray nome = t.mid(i + 4, j - i - 4);
                const QByteArray v = nome == "GrafPrest" ? immagine1 : nome == "GrafEnerg" ? immagine2 : ' ' + valori.value(nome.toLower());
                t.replace(i, j + 4 - i, v);
                i = t.indexOf("\\'ab", i + v.size());
            }
            out.write(t);
        }
    }
    out.write("}");
    sqlite3_finalize(zone);
    sqlite3_finalize(riga);
    sqlite3_close(c);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QTemporaryDir dir;
    qputenv("BV_TEMP_DIR", QFile::encodeName(dir.filePath("temp")));
    ui::UiScriptata ui;
    db::Database cert;
    if (!certificazione::ApriDatabaseCertificazione(cert, dir.path(), QStringLiteral(BV_STAGE_DIR "/Master/")).aperto) return 1;
    if (const QString e = db::EseguiScript(cert, LavoroVentiZone()); !e.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(e));
        return 1;
    }
    db::Database config;
    if (db::ApriDatabase(config, QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), true) != db::DatabaseAperto) return 1;
    certificazione::ContestoStampa c;
    c.lavoro = &cert;
    c.config = &config;
    c.cartellaModelli = certificazione::CartellaAttestati(QStringLiteral(BV_STAGE_DIR "/Archivi"));
    c.nomeLavoro = QStringLiteral("Condominio");
    const QString database = dir.filePath("Bv470.mdb");

    std::vector<double> tStampa, tNudo, tNudoImmagini;
    qint64 byteStampa = 0, byteNudo = 0;
    for (int g = 0; g < giri; ++g) {
        ModRtf rtf;
        QElapsedTimer t;
        t.start();
        QString errore;
        if (!certificazione::ScriviAttestati(rtf, c, 1, kZone, 'C', &errore)) {
            std::fprintf(stderr, "%s\n", qPrintable(errore));
            return 1;
        }
        if (rtf.FileReport) rtf.FileReport->flush();
        tStampa.push_back(millisecondi(t));
        byteStampa = QFileInfo(rtf.PercorsoReport).size();
        ReportKill(rtf);

        t.restart();
        if (!CicloNudo(database, c.cartellaModelli, dir.filePath("nudo.rtf"), false)) return 1;
        tNudo.push_back(millisecondi(t));
        byteNudo = QFileInfo(dir.filePath("nudo.rtf")).size();

        t.restart();
        if (!CicloNudo(database, c.cartellaModelli, dir.filePath("nudo2.rtf"), true)) return 1;
        tNudoImmagini.push_back(millisecondi(t));
    }
    const double s = mediana(tStampa), n = mediana(tNudo), ni = mediana(tNudoImmagini);
    std::printf("certificates of %d zones, %d rounds (medians)\n", kZone, giri);
    std::printf("  StampaAttestati        %9.2f ms  (%lld bytes)\n", s, static_cast<long long>(byteStampa));
    std::printf("  bare loop              %9.2f ms  (%lld bytes)  ratio %.1f\n", n, static_cast<long long>(byteNudo), n > 0 ? s / n : 0.0);
    std::printf("  bare loop + pictures   %9.2f ms               ratio %.2f\n", ni, ni > 0 ? s / ni : 0.0);
    return 0;
}
