// The energy certificates of a 20-zone job written from the installed templates, measured
// against a bare loop running the certificates' statements again, reading each template once
// and writing the same appends with the same values (../common/ConfrontoCicloNudo.h; see
// README.md). Prints the medians and their ratio; fails when the two files differ.
#include "certification/LavoroCertificazione.h"
#include "certification/StampaAttestati.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"

#include "../common/ConfrontoCicloNudo.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace bv;

namespace {

constexpr int kZone = 20;

// Builds one SQL script: the job row updated, six professionals added, then for each zone one
// Certificato row and five CertRaccom rows, so the 20 zones give 120 zone inserts after the
// professionals.
QString LavoroVentiZone() {
    QString sql = QStringLiteral(
        "UPDATE Lavoro SET EdifL='Condominio', IndirL='Via Roma 1', ComuneL='Torino', ZonaClimaL='E', GradiGiornoL=2617, "
        "RiscCentrL=0, TipoDoc=7, SelCert=1;"
        "INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome, Albo, Provincia, Numero) VALUES "
        "('RT_PrgIso','Arch.','Verdi','Anna','Architetti','Torino','1'),('RT_PrgIso','Ing.','Rossi','Ugo','Ingegneri','Asti','2'),"
        "('RT_PrgImp','Ing.','Neri','Luca','Ingegneri','Cuneo','3'),('RT_DirIso','Geom.','Bruni','Sara','Geometri','Torino','4'),"
        "('CR_Costr',NULL,'Edil','Nord',NULL,NULL,NULL),('CR_Certif','Ing.','Gialli','Pia','Ingegneri','Torino','5');");
    // Zone ids run from 1 to kZone to match the zone range later passed to ScriviAttestati. Every
    // fourth zone gets category E.2 (zones 4, 8, 12, 16, 20) and the rest the civil dwellings one;
    // the value placed third grows by 1000 a zone, so zone 3 gets 303000.
    for (int z = 1; z <= kZone; ++z) {
        sql += QStringLiteral("INSERT INTO Certificato (IdZona, NrZona, Descrizione, Categ_DPR412, Superf_Pianta_Netta, Superf_Est_Lorda, "
                              "Volume_Lordo, EpiLim, DatiMill, RisQsTot, AcsQwTot, RisQhTot, RafQcTot, FontiRinnI, FontiRinnA, "
                              "RisCoeffCO2, AcsCoeffCO2, RisRend, RendImpI, Foglio, Mappale, Subalterno, RisPresente, AcsPresente) "
                              "VALUES (%1, %1, 'Alloggio %1', '%2', 90, 120, 300, 95, 50, %3, 9000, 30000, 5000, 1000, 500, "
                              "0.2, 0.2, 93, 82, '12', '%1', '1', 1, 1);")
                   .arg(z)
                   .arg(z % 4 == 0 ? QStringLiteral("E.2") : QStringLiteral("E.1 (1) - Abitazioni civili"))
                   .arg(300000 + z * 1000);
        // TRanni is n times 2.5, so the five recommendations of a zone carry 2.5, 5, 7.5, 10 and
        // 12.5.
        for (int n = 1; n <= 5; ++n)
            sql += QStringLiteral("INSERT INTO CertRaccom (IdZona, Numero, Intervento, PrestClasse, TRanni) "
                                  "VALUES (%1, %2, 'Intervento %2', 'C', %3);")
                       .arg(z)
                       .arg(n)
                       .arg(n * 2.5);
    }
    return sql;
}

} // namespace

int main(int argc, char* argv[]) {
    // Offscreen only when the caller set no platform, so the run needs no display; it is set
    // before QGuiApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Rounds default to 9; a non-numeric argument gives 0 from atoi and is raised to 1.
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QTemporaryDir dir;
    // The temporary folder is placed inside dir, which QTemporaryDir removes when main returns.
    qputenv("BV_TEMP_DIR", QFile::encodeName(dir.filePath("temp")));
    ui::UiScriptata ui;
    db::Database cert;
    // The certification database is opened inside dir from the staged Master folder; if it does
    // not open, the run exits with 1 before any data is written.
    if (!certificazione::ApriDatabaseCertificazione(cert, dir.path(), QStringLiteral(BV_STAGE_DIR "/Master/")).aperto) return 1;
    // A non-empty string is the script's error: printed and the run ends with 1.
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
    ModRtf rtf;
    const bench::ConfrontoCicloNudo confronto = bench::MisuraControCicloNudo(
        giri, rtf, cert, c.cartellaModelli, dir.filePath("nudo.rtf"),
        [&] {
            QString errore;
            // Zones 1 to kZone are written; a false result stops the round with the error text on
            // stderr.
            if (!certificazione::ScriviAttestati(rtf, c, 1, kZone, 'C', &errore)) {
                std::fprintf(stderr, "%s\n", qPrintable(errore));
                return false;
            }
            // Flushed so this round's bytes have left the report's buffer when the lambda returns.
            if (rtf.FileReport) rtf.FileReport->flush();
            return true;
        },
        "certificates");
    // Any failed round or mismatch reported by the comparison ends the run with 1.
    if (!confronto.riuscito) return 1;
    std::printf("certificates of %d zones, %d rounds (medians): %d appends, %.2f MB of RTF\n", kZone, giri, confronto.modelli,
                static_cast<double>(confronto.byteDocumento) / 1e6);
    bench::StampaConfronto("StampaAttestati", confronto);
    return 0;
}
