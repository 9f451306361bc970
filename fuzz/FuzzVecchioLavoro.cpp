// The rows of an old job as the conversion reads them: an old job (Lavoro.edb of the oldest
// release, Dati.ddb, Bvg.mdb with two floors and their SFONDO.DAT, all made by the tests'
// generator) whose file BV_FUZZ_FILE ("Lavoro.edb", "Dati.ddb" or "Bvg.mdb") takes the
// input's values in its rows (FuzzRighe.h), then the whole conversion (ConvertiVecchioLavoro:
// the old tables read and rebuilt on the empty job's, the fields added release by release,
// the project data, the floors and drawings); for Dati.ddb also the reading of the job list.
// Bvg.mdb is read by the copy of the graphical input alone (CopyDatiIG, the conversion's step
// for it) into a job of the current release, which is many times faster than the whole
// conversion. Dati.ddb is read as the program reads it, by the job list's reading
// (LeggiDatiProgetto) and by the reader of old databases the conversion's project-data step
// goes through (the table Dati_Progetto row by row), without the rest of the conversion,
// which does not read it: thousands of inputs a second instead of one.
// Input: records [table][column][row][kind][value] (see FuzzRighe.h).
//
// Checked: the conversion converts or fails with a message that names its step, and then
// leaves nothing in the temporary folder; a converted job's database is sound; the old
// folder is never written. For Bvg.mdb: the copy ends with "" or an error, every drawing row
// copied belongs to a floor copied, and the job's database stays sound. For Dati.ddb: a job
// list's row read has the six values of the list; Dati_Progetto reads whole, one value per
// column, or is refused with a message naming the file.

#include "FuzzComune.h"
#include "FuzzRighe.h"

#include "convert/ConversioneLavoro.h"
#include "convert/IndiceVecchiLavori.h"
#include "convert/InputGraficoVecchio.h"
#include "convert/LettoreDatabase.h"

#include "platform/db/Db.h"

#include "support/GeneraLavoro.h"
#include "support/VecchiLavoriProva.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cstdint>
#include <string_view>

using bv::fuzz::Verifica;
using namespace bv;
using namespace bv::convert;

namespace {

struct Prova {
    QTemporaryDir dir;
    QString vecchio;
    QString tmp;
    QByteArray originale; // the sound file the values go into
    QMap<QString, QByteArray> disegni; // for Bvg.mdb: the job of the current release and the SFONDO.DAT files
};

constexpr bool SoloInputGrafico = std::string_view(BV_FUZZ_FILE) == "Bvg.mdb";
constexpr bool SoloDatiProgetto = std::string_view(BV_FUZZ_FILE) == "Dati.ddb";

Prova& Preparata() {
    static Prova p = [] {
        Prova p;
        p.vecchio = p.dir.filePath(QStringLiteral("VECCHIO"));
        p.tmp = p.dir.filePath(QStringLiteral("tmp"));
        Verifica(QDir().mkpath(p.tmp), "cartella temporanea non creata");
        Verifica(test::CreaVecchioLavoro(p.dir.path(), QStringLiteral("VECCHIO"), test::Progetto(QStringLiteral("Casa"))).isEmpty(), "Dati.ddb non creato");
        const QString e = test::GeneraVecchioLavoro(p.vecchio + QStringLiteral("/Lavoro.edb"), 1);
        Verifica(e.isEmpty(), "Lavoro.edb non creato", e);
        const QString g = test::GeneraInputGraficoVecchio(p.vecchio);
        Verifica(g.isEmpty(), "Bvg.mdb non creato", g);
        p.originale = test::LeggiFile(p.vecchio + QStringLiteral("/" BV_FUZZ_FILE));
        Verifica(!p.originale.isEmpty(), "file del vecchio lavoro non letto");
        if (SoloInputGrafico) {
            const QString e76 = test::GeneraLavoro(p.vecchio, 76);
            Verifica(e76.isEmpty(), "lavoro corrente non creato", e76);
            for (const QString& f : {QStringLiteral("Bv410.mdb"), QStringLiteral("PIANO TERRA/SFONDO.DAT"), QStringLiteral("L'ATTICO/SFONDO.DAT")})
                p.disegni.insert(f, test::LeggiFile(p.vecchio + QLatin1Char('/') + f));
        }
        return p;
    }();
    return p;
}

} // namespace

// The job is made once, before the runs (its making is not timed as a run).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    Preparata();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    Prova& p = Preparata();
    const QString file = p.vecchio + QStringLiteral("/" BV_FUZZ_FILE);
    Verifica(test::ScriviFile(file, p.originale), "file del vecchio lavoro non riscritto");
    {
        db::Database d;
        Verifica(db::ApriDatabase(d, file) == db::DatabaseAperto, "file del vecchio lavoro non aperto", d.Errore());
        bv::fuzz::ScriviValori(d, QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n)), bv::fuzz::TabelleDi(d));
    }
    if (SoloDatiProgetto) {
        const DatiProgettoVecchio d = LeggiDatiProgetto(file);
        if (d.esito == DatiProgettoVecchio::Esito::Letto)
            Verifica(d.valori.size() == ChiaviIndiceVecchiLavori().size() - 1, "riga dell'elenco dei lavori incompleta");
        const AperturaLettore a = ApriLettoreDatabase(file);
        Verifica(static_cast<bool>(a.lettore), "Dati.ddb non aperto", a.errore);
        const auto t = a.lettore->Tabella(QStringLiteral("Dati_Progetto"));
        Verifica(t.has_value(), "Dati_Progetto non trovata");
        QString errore;
        const QList<RigaLetta> righe = a.lettore->TutteLeRighe(t->nome, &errore);
        if (!errore.isEmpty()) Verifica(errore.contains(QDir::toNativeSeparators(file)), "errore di lettura senza il nome del file", errore);
        for (const RigaLetta& r : righe) Verifica(r.size() == t->colonne.size(), "riga con un numero di valori diverso dalle colonne");
        return 0;
    }
    if (SoloInputGrafico) {
        for (auto i = p.disegni.cbegin(); i != p.disegni.cend(); ++i)
            Verifica(test::ScriviFile(p.vecchio + QLatin1Char('/') + i.key(), i.value()), "file del lavoro non riscritto", i.key());
        db::Database lavoro;
        Verifica(db::ApriDatabase(lavoro, p.vecchio + QStringLiteral("/Bv410.mdb")) == db::DatabaseAperto, "lavoro non aperto", lavoro.Errore());
        const AperturaLettore a = ApriLettoreDatabase(file);
        Verifica(static_cast<bool>(a.lettore), "Bvg.mdb non aperto", a.errore);
        QStringList avvisi;
        (void)CopyDatiIG(*a.lettore, lavoro, p.vecchio, QStringLiteral("/vecchi/VECCHIO"), avvisi);
        for (const char* t : {"bvgLocali", "bvgMuri", "bvgModuli", "bvgDiedri", "bvgCompetenzeMuri", "bvgCompetenzeModuli", "bvgCompetenzeDiedri"})
            Verifica(db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_PIANO NOT IN (SELECT ID_PIANO FROM igDatiPiano)")
                                                 .arg(QString::fromLatin1(t))) == 0,
                     "riga di disegno senza il suo piano", QString::fromLatin1(t));
        Verifica(db::LeggiValore(lavoro, QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok"), "lavoro danneggiato");
        return 0;
    }

    const auto prima = test::Impronte(p.vecchio);
    AmbienteConversione amb;
    amb.master = QStringLiteral(BV_STAGE_DIR "/Master/Bv410v7.mst");
    amb.cartellaTemporanea = p.tmp;
    const RisultatoConversione r = ConvertiVecchioLavoro(p.vecchio, amb);
    Verifica(test::Impronte(p.vecchio) == prima, "vecchio lavoro modificato");
    if (r.riuscita) {
        {
            db::Database d;
            Verifica(db::ApriDatabase(d, r.cartella + QStringLiteral("/Bv410.mdb")) == db::DatabaseAperto, "lavoro convertito non aperto", d.Errore());
            Verifica(db::LeggiValore(d, QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok"), "lavoro convertito danneggiato");
        }
        QDir(r.cartella).removeRecursively();
        QFile::remove(r.cartella + QStringLiteral(".tmp"));
    } else {
        Verifica(r.errore.contains(QStringLiteral(" al passo ")), "fallimento senza il passo", r.errore);
    }
    Verifica(QDir(p.tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty(), "lasciato qualcosa nella cartella temporanea",
             QDir(p.tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(',')));
    return 0;
}
