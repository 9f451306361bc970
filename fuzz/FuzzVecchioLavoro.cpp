// The rows of an old job as the program reads them: an old job (Lavoro.edb of the oldest
// release, Dati.ddb, Bvg.mdb with two floors and their SFONDO.DAT, all made by the tests'
// generator) whose file BV_FUZZ_FILE ("Lavoro.edb", "Dati.ddb" or "Bvg.mdb") takes the
// input's values in its rows (FuzzRighe.h), then the code that reads that file, without the
// rest of the conversion (about a second an input: a few inputs a minute for the fuzzer):
// - Lavoro.edb: the conversion's first step on it, the old database read into the working
//   one (ImportaTabelle through the reader of old databases: every table made again with its
//   fields' types, every value read by its field's type, a number held as text read or left
//   missing and named), then the check of the single-row tables (CheckOneRec). The file
//   keeps, of the generator's tables, Calcoli and Dati_Comune (single-row, the release;
//   byte, integer, long, single-precision and text fields) and DATI_COMPLESSO (numbered by an
//   autonumber). The others are read by the same code and would only slow each input: the
//   double-precision fields go the single-precision ones' way, and the yes/no fields, left
//   out, are only among the 77 of Rendimenti, which would double the time of an input.
// - Dati.ddb: as the program reads it, by the job list's reading (LeggiDatiProgetto) and by
//   the reader of old databases the conversion's project-data step goes through (the table
//   Dati_Progetto row by row).
// - Bvg.mdb: the copy of the graphical input (CopyDatiIG, the conversion's step for it) into
//   a job of the current release.
// Input: records [table][column][row][kind][value] (see FuzzRighe.h).
//
// Checked: for Lavoro.edb, the reading ends with "" or a message naming the table or the
// file; every row comes across, a number field holds a number or nothing, every value left
// missing is named with the file; a single-row table checked holds one row. For Dati.ddb: a
// job list's row read has the six values of the list; Dati_Progetto reads whole, one value
// per column, or is refused with a message naming the file. For Bvg.mdb: the copy ends with
// "" or an error, every drawing row copied belongs to a floor copied, and the job's database
// stays sound.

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
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <cstdint>
#include <string_view>

using bv::fuzz::Verifica;
using namespace bv;
using namespace bv::convert;

namespace {

// The old job is written again at every run: in memory (/dev/shm) where there is one.
QString ModelloCartella() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return (shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath()) + QStringLiteral("/bv-fuzz-XXXXXX");
}

struct Prova {
    QTemporaryDir dir{ModelloCartella()};
    QString vecchio;
    QByteArray originale; // the sound file the values go into
    QMap<QString, QByteArray> disegni; // for Bvg.mdb: the job of the current release and the SFONDO.DAT files
    bv::fuzz::Tabelle tabelle;         // the file's tables, which take the values
    // The connection that writes the values, open from one run to the next: between runs it
    // holds no lock and no transaction, and it reads the file written again under it afresh
    // (the file's change counter tells it).
    db::Database valori;
};

constexpr bool SoloInputGrafico = std::string_view(BV_FUZZ_FILE) == "Bvg.mdb";
constexpr bool SoloDatiProgetto = std::string_view(BV_FUZZ_FILE) == "Dati.ddb";
constexpr bool SoloLettura = std::string_view(BV_FUZZ_FILE) == "Lavoro.edb";

Prova& Preparata() {
    static Prova p = [] {
        Prova p;
        p.vecchio = p.dir.filePath(QStringLiteral("VECCHIO"));
        Verifica(p.dir.isValid(), "cartella temporanea non creata", p.dir.errorString());
        Verifica(test::CreaVecchioLavoro(p.dir.path(), QStringLiteral("VECCHIO"), test::Progetto(QStringLiteral("Casa"))).isEmpty(), "Dati.ddb non creato");
        const QString e = test::GeneraVecchioLavoro(p.vecchio + QStringLiteral("/Lavoro.edb"), 1);
        Verifica(e.isEmpty(), "Lavoro.edb non creato", e);
        const QString g = test::GeneraInputGraficoVecchio(p.vecchio);
        Verifica(g.isEmpty(), "Bvg.mdb non creato", g);
        if (SoloLettura) {
            // Only the tables named at the top.
            db::Database d;
            Verifica(db::ApriDatabase(d, p.vecchio + QStringLiteral("/Lavoro.edb")) == db::DatabaseAperto, "Lavoro.edb non aperto", d.Errore());
            static const QStringList tenute{QStringLiteral("Calcoli"), QStringLiteral("Dati_Comune"), QStringLiteral("DATI_COMPLESSO")};
            for (const QString& t : bv::fuzz::TabelleDi(d))
                if (!tenute.contains(t))
                    Verifica(db::EseguiComando(d, QStringLiteral("DROP TABLE %1").arg(bv::fuzz::NomeSql(t)), 0).isEmpty(), "tabella non tolta", t);
            Verifica(db::EseguiComando(d, QStringLiteral("VACUUM"), 0).isEmpty(), "Lavoro.edb non compattato");
        }
        p.originale = test::LeggiFile(p.vecchio + QStringLiteral("/" BV_FUZZ_FILE));
        Verifica(!p.originale.isEmpty(), "file del vecchio lavoro non letto");
        Verifica(db::ApriDatabase(p.valori, p.vecchio + QStringLiteral("/" BV_FUZZ_FILE)) == db::DatabaseAperto, "file del vecchio lavoro non aperto",
                 p.valori.Errore());
        // The file is written again at every run: nothing to keep on the disk.
        for (const char* pragma : {"PRAGMA synchronous=OFF", "PRAGMA journal_mode=MEMORY"}) db::LeggiValore(p.valori, QString::fromLatin1(pragma));
        p.tabelle = bv::fuzz::ColonneDi(p.valori, bv::fuzz::TabelleDi(p.valori));
        if (SoloInputGrafico) {
            const QString e77 = test::GeneraLavoro(p.vecchio, 77);
            Verifica(e77.isEmpty(), "lavoro corrente non creato", e77);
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

namespace {

// Lavoro.edb, read into a working database as the conversion does; righe: the rows of each
// table of the file.
void LeggiLavoro(const Prova& p, const QString& file, const QList<qint64>& righe) {
    const AperturaLettore a = ApriLettoreDatabase(file);
    Verifica(static_cast<bool>(a.lettore), "Lavoro.edb non aperto", a.errore);
    db::Database lavoro;
    Verifica(db::CreaDatabase(lavoro, QStringLiteral(":memory:")) == db::DatabaseAperto, "database di lavoro non creato", lavoro.Errore());
    QStringList avvisi;
    QString e;
    {
        db::Transazione t(lavoro);
        e = ImportaTabelle(*a.lettore, lavoro, file, avvisi);
        if (e.isEmpty()) e = t.Conferma();
        else t.Annulla();
    }
    if (!e.isEmpty()) {
        Verifica(e.startsWith(QStringLiteral("tabella ")) || e.contains(QDir::toNativeSeparators(file)), "lettura fallita senza la tabella o il file", e);
        return;
    }
    for (const QString& avviso : avvisi) Verifica(avviso.contains(QStringLiteral("file Lavoro.edb,")), "valore perso senza il file", avviso);
    // In one query: the rows of each table, and its number fields holding something else than
    // a number or nothing (a type name not between "integer" and "real": blob or text).
    QStringList conta;
    for (const QString& nome : p.tabelle.nomi) {
        const auto t = a.lettore->Tabella(nome);
        Verifica(t.has_value(), "tabella non letta", nome);
        QStringList nonNumeri{QStringLiteral("0")};
        for (const ColonnaLetta& c : t->colonne)
            if (c.tipo == db::dbBoolean || c.tipo == db::dbByte || c.tipo == db::dbInteger || c.tipo == db::dbLong || c.tipo == db::dbCurrency ||
                c.tipo == db::dbSingle || c.tipo == db::dbDouble)
                nonNumeri << QStringLiteral("typeof(%1) NOT BETWEEN 'integer' AND 'real'").arg(bv::fuzz::NomeSql(c.nome));
        conta << QStringLiteral("(SELECT COUNT(*) FROM %1)").arg(bv::fuzz::NomeSql(t->nome))
              << QStringLiteral("(SELECT TOTAL(%1) FROM %2)").arg(nonNumeri.join(QStringLiteral(" OR ")), bv::fuzz::NomeSql(t->nome));
    }
    const QList<QVariantList> c = db::LeggiRighe(QStringLiteral("SELECT ") + conta.join(QLatin1Char(',')), lavoro);
    for (qsizetype i = 0; i < p.tabelle.nomi.size(); ++i) {
        Verifica(c.value(2 * i).value(0).toLongLong() == righe[i], "righe perse nella lettura", p.tabelle.nomi[i]);
        Verifica(c.value(2 * i + 1).value(0).toDouble() == 0, "campo numerico con un valore che non è un numero", p.tabelle.nomi[i]);
    }
    for (const char* t : {"Calcoli", "Dati_Comune"}) {
        const QString tabella = QString::fromLatin1(t);
        if (CheckOneRec(lavoro, tabella).isEmpty())
            Verifica(db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM ") + tabella) == 1, "tabella di una riga senza una riga sola", tabella);
    }
}

// Dati.ddb, read by the job list and by the conversion's reader.
void LeggiDati(const QString& file) {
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
}

// Bvg.mdb, copied into the job of the current release.
void CopiaDisegni(const Prova& p, const QString& file) {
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    Prova& p = Preparata();
    const QString file = p.vecchio + QStringLiteral("/" BV_FUZZ_FILE);
    Verifica(test::ScriviFile(file, p.originale), "file del vecchio lavoro non riscritto");
    const QList<qint64> righe = bv::fuzz::ScriviValori(p.valori, QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n)), p.tabelle);
    if (SoloLettura) LeggiLavoro(p, file, righe);
    else if (SoloDatiProgetto) LeggiDati(file);
    else CopiaDisegni(p, file);
    return 0;
}
