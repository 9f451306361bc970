// The upgrade of a release-5 job (500 opaque structures of three layers, 2,000 elevation rows,
// a set climate so that the structures are computed) to the current release through the
// program's chain, measured against the simplest thing doing the same work in the same run: raw
// SQLite running, in one transaction, the very statements the chain ran (recorded from its
// connection on the first round, with their bound values), on a fresh copy of the same file.
// Each round the two files must hold the same rows; prints the median of each side and their
// ratio.
#include "convert/VersioneLavoro.h"
#include "support/GeneraLavoro.h"

#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "shell/clsBvDoc.h"

#include "../common/IstruzioniRegistrate.h"
#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

int main(int argc, char* argv[]) {
    QCoreApplication applicazione(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    QTemporaryDir modello, lavoro;
    if (!test::GeneraLavoro(modello.path(), 5).isEmpty()) return 1;
    {
        db::Database d;
        db::ApriDatabase(d, modello.path() + QStringLiteral("/Bv410.mdb"));
        // A site with its monthly climate, so that the recalculation computes every structure.
        const double tmed[] = {1.7, 4.2, 9.2, 14.0, 17.9, 22.5, 25.1, 24.1, 20.4, 14.0, 7.9, 3.1};
        const double pvap[] = {540, 580, 740, 960, 1280, 1640, 1900, 1860, 1560, 1180, 830, 600};
        const char* mesi[] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};
        for (int m = 0; m < 12; ++m) {
            db::EseguiComando(d, db::Istruzione(QStringLiteral("UPDATE Dati_Climatici SET \"%1\"=? WHERE VARIABILE='Tmed'").arg(mesi[m]), {tmed[m]}), 1);
            db::EseguiComando(d, db::Istruzione(QStringLiteral("UPDATE Dati_Climatici SET \"%1\"=? WHERE VARIABILE='Pvap'").arg(mesi[m]), {pvap[m]}), 1);
        }
        db::EseguiComando(d, QStringLiteral("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5"), 1);
        db::EseguiComando(d, QStringLiteral("UPDATE Dati_Comune SET Zona_Climatica='E', Vento_Med=2, TEMP_OUT_BA=32"), 1);
        if (const QString e = test::RigheGrandi(d, 500, 2000); !e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            return 1;
        }
    }
    const QString sorgente = modello.path() + QStringLiteral("/Bv410.mdb");
    std::printf("Release-5 job: %.2f MB (500 structures, 1,500 layers, 2,000 elevation rows); %d rounds\n",
                static_cast<double>(QFile(sorgente).size()) / 1e6, giri);

    ui::UiScriptata ui;
    QStringList istruzioni;
    std::vector<double> catena, grezzo;
    int calcolate = 0;
    for (int giro = 0; giro < giri; ++giro) {
        const QString a = lavoro.path() + QStringLiteral("/a"), b = lavoro.path() + QStringLiteral("/b");
        QDir(a).removeRecursively();
        QDir(b).removeRecursively();
        QDir().mkpath(a);
        QDir().mkpath(b);
        QFile::copy(sorgente, a + QStringLiteral("/Bv410.mdb"));
        QFile::copy(sorgente, b + QStringLiteral("/Bv410.mdb"));

        clsBvDoc doc;
        doc.NomeTemp = a;
        doc.Nuovo = true;
        if (!doc.OpenDB()) return 1;
        std::optional<bench::RegistraIstruzioni> registra;
        if (giro == 0) registra.emplace(*doc.Conn());
        QElapsedTimer t;
        t.start();
        const bool fatto = VersioneLavoro(doc);
        catena.push_back(millisecondi(t));
        if (registra) {
            istruzioni = registra->istruzioni;
            registra.reset();
        }
        const double release = db::LeggiNumero(*doc.Conn(), QStringLiteral("SELECT Release FROM Calcoli"));
        if (!fatto || release != ReleaseCorrente) {
            std::fprintf(stderr, "the chain failed: the job is at release %g, not %d. %s\n", release, ReleaseCorrente,
                         qPrintable(ui.messaggi().join(QLatin1Char('\n'))));
            return 1;
        }
        calcolate = static_cast<int>(db::LeggiNumero(*doc.Conn(), QStringLiteral("SELECT COUNT(*) FROM StrOpache WHERE Uccr>0")));
        doc.ChiudiConnessione();

        t.restart();
        if (bench::EseguiStesseIstruzioni(b + QStringLiteral("/Bv410.mdb"), istruzioni, true) < 0) return 1;
        grezzo.push_back(millisecondi(t));
        // The same rows in both files.
        QByteArray programma = bench::ContenutoDatabase(a + QStringLiteral("/Bv410.mdb"));
        QByteArray nudo = bench::ContenutoDatabase(b + QStringLiteral("/Bv410.mdb"));
        if (giro + 1 == giri && bench::Altera(bench::Alterazione::Programma)) bench::AlteraUnByte(programma);
        if (giro + 1 == giri && bench::Altera(bench::Alterazione::Nudo)) bench::AlteraUnByte(nudo);
        if (programma.isEmpty() || programma != nudo) {
            std::fprintf(stderr, "round %d: the upgraded job and the bare loop's file differ (first at byte %lld)\n", giro + 1,
                         static_cast<long long>(bench::PrimaDifferenza(programma, nudo)));
            return 1;
        }
    }
    const double c = mediana(catena), g = mediana(grezzo);
    std::printf("statements recorded: %lld; structures computed: %d\n", static_cast<long long>(istruzioni.size()), calcolate);
    std::printf("upgrade 5 -> %d: chain %8.1f ms   raw sqlite3, same statements, one transaction %8.1f ms   ratio %.2f x\n", ReleaseCorrente,
                c, g, c / g);
    return 0;
}
