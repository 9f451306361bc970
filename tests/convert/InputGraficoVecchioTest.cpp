// The graphical input of old jobs converted: the settings file SFONDO.DAT read value by value,
// and the floors and drawing rows of Bvg.mdb (a fixture of this program's database kind, read
// through the reading interface) copied into the job's floor and drawing tables.
#include "convert/ConversioneLavoro.h"
#include "convert/InputGraficoVecchio.h"
#include "convert/LettoreDatabase.h"
#include "platform/db/Db.h"
#include "site/piani/Piani.h"
#include "support/GeneraLavoro.h"
#include "support/ConversioneProva.h"
#include "support/VecchiLavoriProva.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

using namespace bv;
using namespace bv::convert;

namespace {

// The value of a setting by its field name.
QVariant SettaggioIg(const LetturaSfondo& l, const char* campo) {
    const QList<ImpostazioneSfondo>& imp = ImpostazioniSfondo();
    for (qsizetype i = 0; i < imp.size(); ++i)
        if (QString::fromLatin1(imp[i].campo) == QLatin1String(campo)) return l.valori.value(i);
    ADD_FAILURE() << "no setting " << campo;
    return {};
}

// The defaults the program gives a drawing without settings, written out here from the
// description of the settings file (not read from the code).
const std::map<QString, QVariant> PredefinitiIg{
    {"UniMisura", 1.0},     {"DimXSfondo", 1000.0}, {"DimYSfondo", 1000.0},  {"BaseXSfondo", 0.0},   {"BaseYSfondo", 0.0},
    {"StepXGriglia", 50.0}, {"StepYGriglia", 50.0}, {"DwgSfondo", ""},       {"BmpSfondo", ""},      {"SnapXGriglia", 50.0},
    {"SnapYGriglia", 50.0}, {"ZoomStep", 0.2},      {"Grid", 1},             {"Snap", 0},            {"Ortho", 1},
    {"Zoom", 2.0},          {"ZoomWindow", 0},      {"ZoomWidth", 3000},     {"ZoomHeight", 3000},   {"Clip1", 0.0},
    {"Clip2", 0.0},         {"Clip3", 0.0},         {"Clip4", 0.0},          {"EsportaAuto", 0},     {"SelezionePoligono", 3},
    {"FontName", "Arial"},  {"FontSize", 10.0},     {"Decoro", 0},           {"Aperture", 15},       {"SnapActive", 1},
    {"SnapMode", 1},        {"SnapAreas", 18},      {"SnapColor", 5},        {"SnapSignal", 0},      {"PianoCopiato", 0},
};

bool UgualeIg(const QVariant& a, const QVariant& b) {
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

} // namespace

// The settings are 11 + 4 + 19 + 1 values, each defaulting as the program does.
TEST(InputGraficoVecchioTest, TheSettingsAndTheirDefaults) {
    const QList<ImpostazioneSfondo>& imp = ImpostazioniSfondo();
    ASSERT_EQ(imp.size(), 35);
    for (const ImpostazioneSfondo& i : imp) {
        const auto p = PredefinitiIg.find(QString::fromLatin1(i.campo));
        ASSERT_NE(p, PredefinitiIg.end()) << i.campo;
        EXPECT_TRUE(UgualeIg(i.predefinito, p->second)) << i.campo;
    }
    EXPECT_EQ(QString::fromLatin1(imp[10].campo), "SnapYGriglia"); // the last of the first line
    EXPECT_EQ(QString::fromLatin1(imp[14].campo), "Ortho");        // the last of the second
    EXPECT_EQ(QString::fromLatin1(imp[33].campo), "SnapSignal");   // the last of the third
}

// One table of files: what is read, what keeps its default, and when the file is damaged.
TEST(InputGraficoVecchioTest, SfondoDatIsReadValueByValue) {
    const QString riga1 = "0.01,2000,1500,10.5,-20,25,25,\"C:\\DISEGNI\\PT.DWG\",\"\",5,5";
    const QString riga3 = "1.5,1,4000,3500,1,2,3,4,1,2,\"Times New Roman\",12,1,20,0,2,6,3,1";
    struct Caso {
        const char* nome;
        QString testo;
        int letti;
        bool danneggiato;
        QString difetto; // part of the fault's text
        std::map<QString, QVariant> valori; // the settings checked; the others keep their defaults
    };
    const std::map<QString, QVariant> riga1Valori{{"UniMisura", 0.01},  {"DimXSfondo", 2000.0},  {"DimYSfondo", 1500.0},
                                                  {"BaseXSfondo", 10.5}, {"BaseYSfondo", -20.0}, {"StepXGriglia", 25.0},
                                                  {"StepYGriglia", 25.0}, {"DwgSfondo", "C:\\DISEGNI\\PT.DWG"}, {"BmpSfondo", ""},
                                                  {"SnapXGriglia", 5.0}, {"SnapYGriglia", 5.0}};
    std::map<QString, QVariant> tutti = riga1Valori;
    for (const auto& [k, v] : std::map<QString, QVariant>{{"ZoomStep", 0.5}, {"Grid", 0}, {"Snap", 1}, {"Ortho", 0}, {"Zoom", 1.5},
                                                          {"ZoomWindow", 1}, {"ZoomWidth", 4000}, {"ZoomHeight", 3500}, {"Clip1", 1.0}, {"Clip2", 2.0}, {"Clip3", 3.0},
                                                          {"Clip4", 4.0}, {"EsportaAuto", 1}, {"SelezionePoligono", 2},
                                                          {"FontName", "Times New Roman"}, {"FontSize", 12.0}, {"Decoro", 1},
                                                          {"Aperture", 20}, {"SnapActive", 0}, {"SnapMode", 2}, {"SnapAreas", 6},
                                                          {"SnapColor", 3}, {"SnapSignal", 1}, {"PianoCopiato", 1}})
        tutti[k] = v;
    using Valori = std::map<QString, QVariant>;
    const auto con = [](Valori base, const Valori& altri) {
        for (const auto& [k, v] : altri) base[k] = v;
        return base;
    };
    const Valori riga2{{"ZoomStep", 0.5}, {"Grid", 0}, {"Snap", 1}, {"Ortho", 0}};
    const Caso casi[] = {
        {"four lines", riga1 + "\r\n0.5,0,1,0\r\n" + riga3 + "\r\n1\r\n", 35, false, "", tutti},
        {"line ends only, blank lines between", riga1 + "\n\n0.5,0,1,0\n" + riga3 + "\n1", 35, false, "", tutti},
        {"one group per line is not needed", riga1 + ",0.5,0,1,0\r\n" + riga3 + ",1\r\n", 35, false, "", tutti},
        {"first line only", riga1 + "\r\n", 11, false, "", riga1Valori},
        {"empty file", "", 0, false, "", {}},
        {"an empty value keeps its default, a short line is damaged", "2,,3\r\n", 3, true, "finisce dopo 3 dei 11 valori della riga 1",
         {{"UniMisura", 2.0}, {"DimYSfondo", 3.0}}},
        {"a text holding a comma", "1,1,1,0,0,1,1,\"A,B\",\"x\",1,1", 11, false, "",
         {{"UniMisura", 1.0}, {"DimXSfondo", 1.0}, {"DimYSfondo", 1.0}, {"StepXGriglia", 1.0}, {"StepYGriglia", 1.0}, {"DwgSfondo", "A,B"},
          {"BmpSfondo", "x"}, {"SnapXGriglia", 1.0}, {"SnapYGriglia", 1.0}}},
        {"a number that is not one", "1,2,abc,4,5,6,7,\"\",\"\",10,11", 2, true, "\"abc\" di DimYSfondo", {{"UniMisura", 1.0}, {"DimXSfondo", 2.0}}},
        // A long damaged value is quoted by its first 80 characters only.
        {"a long value that is not a number", "1,2," + QString(80, 'x') + QString(220, 'y') + ",4", 2, true,
         "\"" + QString(80, 'x') + "...\" di DimYSfondo", {{"UniMisura", 1.0}, {"DimXSfondo", 2.0}}},
        {"a second line that ends early", riga1 + "\r\n0.5,0", 13, true, "finisce dopo 2 dei 4 valori della riga 2",
         con(riga1Valori, {{"ZoomStep", 0.5}, {"Grid", 0}})},
        {"an integer out of range", riga1 + "\r\n0.5,0,1,0\r\n2,0,40000,3000", 17, true, "\"40000\" di ZoomWidth", con(riga1Valori, riga2)},
        {"a whole number written with decimals", riga1 + "\r\n0.5,2.5,1.5,1", 15, false, "",
         con(riga1Valori, {{"ZoomStep", 0.5}, {"Grid", 2}, {"Snap", 2}})}, // rounded half to even
        {"a text not closed", riga1 + "\r\n0.5,0,1,0\r\n2,0,1,1,0,0,0,0,0,3,\"Arial", 25, true, "virgolette",
         con(riga1Valori, con(riga2, {{"ZoomWidth", 1}, {"ZoomHeight", 1}}))},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const LetturaSfondo l = InterpretaSfondoDat(c.testo);
        ASSERT_EQ(l.valori.size(), 35);
        EXPECT_EQ(l.letti, c.letti);
        EXPECT_EQ(!l.difetto.isEmpty(), c.danneggiato) << l.difetto.toStdString();
        EXPECT_TRUE(l.difetto.contains(c.difetto)) << l.difetto.toStdString();
        EXPECT_FALSE(l.difetto.contains('y')) << l.difetto.toStdString();
        for (const auto& [campo, predefinito] : PredefinitiIg) {
            const auto v = c.valori.find(campo);
            const QVariant atteso = v == c.valori.end() ? predefinito : v->second;
            EXPECT_TRUE(UgualeIg(SettaggioIg(l, campo.toLatin1().constData()), atteso))
                << campo.toStdString() << ": " << SettaggioIg(l, campo.toLatin1().constData()).toString().toStdString();
        }
    }
}

namespace {

class InputGraficoConversioneTest : public test::ConversioneProva {
protected:
    void SetUp() override { Prepara(QStringLiteral("CASA D'ORO")); }
    QString Nativo(const QString& relativo) const { return QDir::toNativeSeparators(QDir::cleanPath(vecchio) + "/" + relativo); }
};

double NumeroIg(db::Database& d, const QString& sql, const QVariantList& valori = {}) {
    return db::LeggiNumero(d, db::Istruzione(sql, valori));
}

} // namespace

// Two floors in the order of their numbers, their settings from SFONDO.DAT, every drawing row
// under its new floor number; then the odd floors and rows a real old job can hold.
TEST_F(InputGraficoConversioneTest, FloorsAndDrawingsAreMigrated) {
    ASSERT_EQ(test::GeneraInputGraficoVecchio(vecchio), "");
    {
        db::Database b;
        ASSERT_EQ(db::ApriDatabase(b, vecchio + "/Bvg.mdb"), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiScript(b, QStringLiteral(
            // a cellar without a drawing folder, a floor whose settings file is damaged, one whose
            // drawing name leads out of the job, a floor without a number (first in the order)
            "INSERT INTO DatiPiano (PIANO, DESCRIZIONE, DISEGNO) VALUES (0, 'Cantina', 'CANTINA'), (5, 'Rotto', 'ROTTO'),"
            " (6, 'Fuori', '../FUORI'), (NULL, 'Senza numero', 'SENZA');"
            // a field the job has not; a wall of a drawing no floor names; a wall twice
            "ALTER TABLE bvgMuri ADD COLUMN COLORE SMALLINT;"
            "INSERT INTO bvgMuri (ID, ID_PIANO, CODICE, DISEGNO) VALUES ('X1', 1, 'M1', 'VECCHIO'), ('M1a', 9, 'M2', 'PIANO TERRA');")),
                  "");
    }
    QDir().mkpath(vecchio + "/ROTTO");
    ASSERT_TRUE(test::ScriviFile(vecchio + "/ROTTO/Sfondo.dat", "1,2,abc\r\n"));
    QDir().mkpath(dir.filePath("FUORI"));
    ASSERT_TRUE(test::ScriviFile(dir.filePath("FUORI/SFONDO.DAT"), "5,5,5\r\n"));

    db::Database d;
    const RisultatoConversione r = Converti(d);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    const QString p = "Conversione : " + QDir::toNativeSeparators(QDir::cleanPath(vecchio));
    const qsizetype i = r.stati.indexOf(p + " (Tabelle Input Grafico)");
    ASSERT_GT(i, 0);
    EXPECT_EQ(r.stati[i - 1], p + " (Soffitti)");
    EXPECT_EQ(r.stati[i + 1], p + " (Aggiorna query)");

    // The floors by number, the one without a number first, with increasing new numbers.
    const QList<QVariantList> piani = db::LeggiRighe("SELECT ID_PIANO, PIANO, DESCRIZIONE FROM igDatiPiano ORDER BY ID_PIANO", d);
    ASSERT_EQ(piani.size(), 3);
    ASSERT_EQ(piani[0].size(), 6);
    EXPECT_TRUE(piani[1][0].isNull());
    const QList<int> numeri{0, 1, 2, 5, 6};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(piani[1][k + 1].toInt(), numeri[k]);
    std::map<int, qint64> id; // new floor number by old floor number
    for (int k = 1; k < 6; ++k) id[piani[1][k].toInt()] = piani[0][k].toLongLong();
    for (int k = 1; k < 6; ++k) EXPECT_GT(piani[0][k].toLongLong(), piani[0][k - 1].toLongLong());

    // The floor fields; a height the old data lack stays missing.
    const QList<QVariantList> terra = db::LeggiRighe(
        db::Istruzione("SELECT ALTEZZA, PAVIMENTO, SOFFITTO, OMB_SOF, PTPV, PTPO, PTSV, PTSO, SP, SS FROM igDatiPiano WHERE ID_PIANO=?", {id[1]}), d);
    ASSERT_EQ(terra.size(), 10);
    const QVariantList attesi{2.7, "P1", "S1", "1", "PV1", "PO1", "SV1", "SO1", 0.4, 0.3};
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(UgualeIg(terra[k][0], attesi[k])) << k;
    EXPECT_TRUE(db::LeggiValore(d, db::Istruzione("SELECT ALTEZZA FROM igDatiPiano WHERE ID_PIANO=?", {id[2]})).isNull());

    // The settings: the ground floor's four lines, the attic's first line and defaults, the
    // cellar's and the floor led outside all defaults, the damaged file as far as it reads.
    struct Impostazione {
        int piano;
        const char* campo;
        QVariant valore;
    };
    const Impostazione impostazioni[] = {
        {1, "UniMisura", 0.01},  {1, "DwgSfondo", "C:\\DISEGNI\\PT.DWG"}, {1, "ZoomWidth", 4000}, {1, "FontName", "Times New Roman"},
        {1, "PianoCopiato", 1},  {1, "SnapSignal", 1},
        {2, "DimXSfondo", 800.0}, {2, "BmpSfondo", "ATTICO.BMP"}, {2, "SnapYGriglia", 10.0}, {2, "ZoomStep", 0.2}, {2, "Zoom", 2.0},
        {2, "FontName", "Arial"}, {2, "Aperture", 15}, {2, "SnapAreas", 18},
        {0, "UniMisura", 1.0},   {0, "DimXSfondo", 1000.0}, {0, "DimYSfondo", 1000.0}, {0, "StepXGriglia", 50.0}, {0, "StepYGriglia", 50.0},
        {0, "Zoom", 2.0},        {0, "FontName", "Arial"}, {0, "Aperture", 15}, {0, "SnapAreas", 18},
        {6, "UniMisura", 1.0},   {6, "DimXSfondo", 1000.0},
        {5, "UniMisura", 1.0},   {5, "DimXSfondo", 2.0}, {5, "DimYSfondo", 1000.0},
    };
    for (const Impostazione& s : impostazioni)
        EXPECT_TRUE(UgualeIg(db::LeggiValore(d, db::Istruzione(QStringLiteral("SELECT %1 FROM igDatiPiano WHERE ID_PIANO=?").arg(s.campo), {id[s.piano]})),
                             s.valore))
            << s.piano << " " << s.campo;

    // Every drawing row under its floor's new number, whatever number it had; the drawing name
    // compared without regard to case.
    const std::pair<const char*, int> perPiano[] = {{"bvgLocali", 2}, {"bvgMuri", 4}, {"bvgModuli", 2}, {"bvgDiedri", 2},
                                                    {"bvgCompetenzeMuri", 4}, {"bvgCompetenzeModuli", 2}, {"bvgCompetenzeDiedri", 2}};
    for (const auto& [tabella, righe] : perPiano) {
        EXPECT_EQ(NumeroIg(d, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_PIANO=?").arg(tabella), {id[1]}), righe) << tabella;
        EXPECT_EQ(NumeroIg(d, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_PIANO=?").arg(tabella), {id[2]}), righe) << tabella;
        EXPECT_EQ(NumeroIg(d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabella)), 2 * righe) << tabella;
    }
    EXPECT_EQ(db::LeggiValore(d, db::Istruzione("SELECT CODICE FROM bvgMuri WHERE ID='M1a' AND ID_PIANO=?", {id[1]})).toString(), "M1");
    EXPECT_TRUE(db::LeggiValore(d, db::Istruzione("SELECT AREA_NETTA_M2 FROM bvgLocali WHERE ID='L1' AND ID_PIANO=?", {id[1]})).isNull());
    EXPECT_EQ(NumeroIg(d, "SELECT AREA_NETTA_M2 FROM bvgLocali WHERE ID='L2' AND ID_PIANO=?", {id[1]}), 12.5);
    EXPECT_EQ(NumeroIg(d, "SELECT INCLINATO FROM bvgLocali WHERE ID='L2' AND ID_PIANO=?", {id[1]}), 0.0);

    // What was not converted is said, naming the old job's files.
    const QString avvisi = r.avvisi.join('\n');
    for (const QString& atteso : {"File \"" + Nativo("ROTTO/Sfondo.dat") + "\" danneggiato", QString("\"abc\" di DimYSfondo"),
                                  QString("Il disegno \"../FUORI\" non indica una cartella del lavoro"),
                                  QString("Campi di bvgMuri che il lavoro non ha, non convertiti: COLORE"),
                                  QString("Righe di bvgMuri di disegni senza piano, non convertite: 1"),
                                  QString("Righe di bvgMuri non convertite: 1")})
        EXPECT_TRUE(avvisi.contains(atteso)) << atteso.toStdString() << "\n" << avvisi.toStdString();

    // The settings files read are gone from the job; the one outside it is left alone.
    QDirIterator it(r.cartella, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) EXPECT_NE(it.next().section('/', -1).toUpper(), "SFONDO.DAT");
    EXPECT_TRUE(QFile::exists(dir.filePath("FUORI/SFONDO.DAT")));

    // Deleting a floor deletes its drawing rows, and only them.
    ASSERT_EQ(db::EseguiComando(d, db::Istruzione("DELETE FROM igDatiPiano WHERE ID_PIANO=?", {id[1]}), 1), "");
    for (const auto& [tabella, righe] : perPiano) {
        EXPECT_EQ(NumeroIg(d, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_PIANO=?").arg(tabella), {id[1]}), 0.0) << tabella;
        EXPECT_EQ(NumeroIg(d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabella)), righe) << tabella;
    }

    // The job window's opening brings it to the current release with its floors.
    QStringList avvisiCatena;
    ASSERT_EQ(test::CatenaDa6(d, avvisiCatena), "");
    EXPECT_EQ(NumeroIg(d, "SELECT COUNT(*) FROM bvgLocali"), 2.0);
    // The floors as the program's floor editor reads them.
    const EstremiPiani estremi = LeggiEstremiPiani(d);
    EXPECT_EQ(estremi.Conta, 5);
    EXPECT_EQ(estremi.Minimo, 0);
    EXPECT_EQ(estremi.Massimo, 6);
    const std::optional<PianoEdificio> attico = LeggiPiano(d, id[2]);
    ASSERT_TRUE(attico);
    EXPECT_EQ(attico->Piano, 2);
    EXPECT_EQ(attico->Descrizione, "Sottotetto");
    EXPECT_EQ(attico->Pavimento, "P2");
    EXPECT_EQ(attico->SpessorePavimento, 0.3);
    EXPECT_FALSE(attico->Altezza); // missing, not 0
    EXPECT_EQ(db::LeggiValore(d, "PRAGMA integrity_check").toString(), "ok");
}

// A SFONDO.DAT over the limit of its format and one that is a named pipe (which would block
// a copy for ever) are left out of the copy: the job converts, each floor drawn on them takes
// the default settings, and the warning names the file and the floor. The old folder is left
// as it was.
TEST_F(InputGraficoConversioneTest, AnOversizedOrSpecialSettingsFileLeavesItsFloorAtTheDefaults) {
    ASSERT_EQ(test::GeneraInputGraficoVecchio(vecchio), "");
    {
        QFile f(vecchio + "/PIANO TERRA/SFONDO.DAT");
        ASSERT_TRUE(f.resize(LimiteSfondoDat + 1));
    }
    const QString tubo = vecchio + "/L'ATTICO/SFONDO.DAT";
    ASSERT_TRUE(QFile::remove(tubo));
    ASSERT_EQ(mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);

    const RisultatoConversione r = ConvertiVecchioLavoro(vecchio, ambiente);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    const QString avvisi = r.avvisi.join('\n');
    for (const QString& atteso :
         {"Il file \"" + Nativo("PIANO TERRA/SFONDO.DAT") + "\" supera i 16384 byte di un file SFONDO.DAT: impostazioni del piano \"PIANO TERRA\" ai valori predefiniti",
          "Il file \"" + Nativo("L'ATTICO/SFONDO.DAT") + "\" non è un file regolare: impostazioni del piano \"L'ATTICO\" ai valori predefiniti"})
        EXPECT_EQ(avvisi.count(atteso), 1) << atteso.toStdString() << "\n" << avvisi.toStdString();

    db::Database d;
    ASSERT_EQ(db::ApriDatabase(d, r.cartella + "/Bv410.mdb"), db::DatabaseAperto);
    EXPECT_EQ(NumeroIg(d, "SELECT COUNT(*) FROM igDatiPiano"), 2.0);
    for (const auto& [campo, valore] : PredefinitiIg)
        for (int piano : {1, 2})
            EXPECT_TRUE(UgualeIg(db::LeggiValore(d, QStringLiteral("SELECT %1 FROM igDatiPiano WHERE PIANO=%2").arg(campo).arg(piano)), valore))
                << campo.toStdString() << " " << piano;
    EXPECT_EQ(QFileInfo(vecchio + "/PIANO TERRA/SFONDO.DAT").size(), LimiteSfondoDat + 1);
    EXPECT_FALSE(QFileInfo(tubo).isFile());
}

// A SFONDO.DAT whose bytes are no text (control characters, a vertical tab and a form feed in
// a value) and an empty one: each is named with its floor, the value of the damaged one as
// "non leggibile" (no byte of it reaches the message), and both floors take the defaults.
TEST_F(InputGraficoConversioneTest, ADamagedOrEmptySettingsFileIsNamedInItalian) {
    ASSERT_EQ(test::GeneraInputGraficoVecchio(vecchio), "");
    ASSERT_TRUE(test::ScriviFile(vecchio + "/PIANO TERRA/SFONDO.DAT", QByteArray("1,2,\x01\x0b\x0c" "ab\x0b" "cd\r\n", 14)));
    ASSERT_TRUE(test::ScriviFile(vecchio + "/L'ATTICO/SFONDO.DAT", QByteArray()));

    const RisultatoConversione r = ConvertiVecchioLavoro(vecchio, ambiente);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    const QString avvisi = r.avvisi.join('\n');
    for (const QString& atteso :
         {"File \"" + Nativo("PIANO TERRA/SFONDO.DAT") + "\" danneggiato (il valore non leggibile di DimYSfondo non è valido): impostazioni del "
                                                      "piano \"PIANO TERRA\" lette per 2 valori su 35, le altre ai valori predefiniti",
          "Il file \"" + Nativo("L'ATTICO/SFONDO.DAT") + "\" è vuoto: impostazioni del piano \"L'ATTICO\" ai valori predefiniti"})
        EXPECT_EQ(avvisi.count(atteso), 1) << atteso.toStdString() << "\n" << avvisi.toStdString();
    for (const QChar c : avvisi)
        EXPECT_TRUE(c == QLatin1Char('\n') || c.category() != QChar::Other_Control) << avvisi.toStdString();
}

// A Bvg.mdb that cannot be read, or without its floors: the conversion goes on without the
// graphical input and says so, naming the old file.
TEST_F(InputGraficoConversioneTest, AnUnreadableBvgMdbIsSaidAndTheConversionGoesOn) {
    struct Caso {
        const char* nome;
        QByteArray contenuto; // "" for a database without DatiPiano
        const char* avviso;
    };
    const Caso casi[] = {
        {"damaged", "questo non e' un database", "non è un database in un formato conosciuto"},
        {"without floors", "", "manca la tabella DatiPiano"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(vecchio + "/Bvg.mdb");
        if (c.contenuto.isEmpty()) {
            db::Database b;
            ASSERT_EQ(db::CreaDatabase(b, vecchio + "/Bvg.mdb"), db::DatabaseAperto);
            ASSERT_EQ(db::EseguiScript(b, "CREATE TABLE bvgMuri (ID TEXT(20), DISEGNO TEXT(50));"), "");
        } else {
            ASSERT_TRUE(test::ScriviFile(vecchio + "/Bvg.mdb", c.contenuto));
        }
        db::Database d;
        const RisultatoConversione r = Converti(d);
        ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
        const QString avvisi = r.avvisi.join('\n');
        EXPECT_TRUE(avvisi.contains("Input grafico non convertito: Impossibile leggere il file \"" + Nativo("Bvg.mdb") + "\"")) << avvisi.toStdString();
        EXPECT_TRUE(avvisi.contains(QString::fromUtf8(c.avviso))) << avvisi.toStdString();
        EXPECT_EQ(NumeroIg(d, "SELECT COUNT(*) FROM igDatiPiano"), 0.0);
        d.Chiudi();
        QDir(r.cartella).removeRecursively();
        QFile::remove(r.cartella + ".tmp");
    }
}

// Two floors drawn on the same drawing both take its settings (the file is deleted only once
// the whole copy is kept) and both get its rows; a table of drawing rows the old file lacks is
// named. On a job database of the current layout, through the reading interface.
TEST(InputGraficoVecchioTest, TwoFloorsOfOneDrawingBothGetItsSettings) {
    QTemporaryDir dir;
    const QString cartella = dir.filePath("E01PROVA");
    ASSERT_EQ(test::GeneraLavoro(cartella, 77), "");
    {
        db::Database b;
        ASSERT_EQ(db::CreaDatabase(b, cartella + "/Bvg.mdb"), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiScript(b, "CREATE TABLE DatiPiano (PIANO SMALLINT, DESCRIZIONE TEXT(50), DISEGNO TEXT(50));"
                                      "INSERT INTO DatiPiano VALUES (3, 'Terzo', 'TIPO'), (2, 'Secondo', 'Tipo');"
                                      "CREATE TABLE bvgLocali (ID TEXT(20), ZONA SMALLINT, LOCALE SMALLINT, DISEGNO TEXT(50));"
                                      "INSERT INTO bvgLocali VALUES ('L1', 1, 1, 'TIPO'), ('L2', 1, 2, 'TIPO');"),
                  "");
    }
    QDir().mkpath(cartella + "/TIPO");
    ASSERT_TRUE(test::ScriviFile(cartella + "/TIPO/SFONDO.DAT", "0.5,100,200,0,0,10,10,\"\",\"\",5,5\r\n"));
    db::Database d;
    ASSERT_EQ(db::ApriDatabase(d, cartella + "/Bv410.mdb"), db::DatabaseAperto);
    const AperturaLettore a = ApriLettoreDatabase(cartella + "/Bvg.mdb");
    ASSERT_TRUE(a.lettore) << a.errore.toStdString();
    QStringList avvisi;
    ASSERT_EQ(CopyDatiIG(*a.lettore, d, cartella, "/vecchi/TIPO", avvisi), "");
    const QList<QVariantList> piani = db::LeggiRighe("SELECT ID_PIANO, PIANO, UniMisura, DimYSfondo, Zoom FROM igDatiPiano ORDER BY ID_PIANO", d);
    ASSERT_EQ(piani.value(0).size(), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(piani[1][k].toInt(), 2 + k); // by floor number
        EXPECT_EQ(piani[2][k].toDouble(), 0.5);
        EXPECT_EQ(piani[3][k].toDouble(), 200.0);
        EXPECT_EQ(piani[4][k].toDouble(), 2.0); // a group the file does not reach
        EXPECT_EQ(NumeroIg(d, "SELECT COUNT(*) FROM bvgLocali WHERE ID_PIANO=?", {piani[0][k]}), 2.0);
    }
    EXPECT_FALSE(QFile::exists(cartella + "/TIPO/SFONDO.DAT"));
    // The six tables of drawing rows the old file has not are named, each with the old file.
    EXPECT_EQ(avvisi.filter("non ha la tabella").size(), 6) << avvisi.join('\n').toStdString();
    EXPECT_TRUE(avvisi.join('\n').contains(QDir::toNativeSeparators("/vecchi/TIPO/Bvg.mdb"))) << avvisi.join('\n').toStdString();
}
