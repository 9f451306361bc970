// The units and the plant of the CENED+ file: the rules of the component types, the elements,
// the plant identifiers and the generators as tables of cases, and a whole test job exported
// in both modes, validated against the schema and compared with the expected files.
//
// The test job (made here on the staged empty-job master): two zones with a central heat
// pump for heating and hot water ("Rc+Ac"), a double window, a thermal bridge and an
// overhang. The hand values are worked out next to each check.
#include "export/CenedPiuDocumento.h"
#include "export/CenedPiuEsporta.h"
#include "export/CenedPiuSezioni.h"
#include "export/CenedPiuXml.h"

#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace bv;
using namespace bv::esporta;

namespace {

// Runs xmllint against the schema in the source tree and returns the empty string when the file
// validates; otherwise it returns xmllint's standard error, or a short message when the process
// did not finish within 60 seconds. Callers compare the result with "", so any text is shown as
// the failure.
QString CndSezValida(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(BV_SOURCE_DIR "/src/export/CenedPiu.xsd"), file});
    // waitForFinished also returns false when xmllint cannot be started, so a missing tool is
    // reported through errorString rather than passing silently.
    if (!p.waitForFinished(60000)) return QStringLiteral("xmllint non eseguito: ") + p.errorString();
    // Both conditions are needed: a crash counts as a failure even if the exit code happens to be
    // 0.
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return QString::fromUtf8(p.readAllStandardError());
}

// An unreadable file yields an empty array. ConfrontaAtteso relies on this to detect a missing
// expected file.
QByteArray CndSezLeggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What one section writer writes, as text with "\n" line ends.
QString CndSezScrivi(const std::function<void(ScrittoreCenedPiu&)>& sezione) {
    // The temporary directory and the file inside it last until this function returns, which is
    // after the file has been read.
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("sezione.xml"));
    {
        // The writer lives only inside the braces. It is confirmed and destroyed before the file
        // is read back.
        ScrittoreCenedPiu x(f);
        sezione(x);
        x.Conferma();
    }
    // The writer's line ends are CRLF, as the patterns in RiferimentiScritti show. They are folded
    // to "\n" so the expected texts in these tests can use plain "\n".
    return QString::fromUtf8(CndSezLeggi(f)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Lines joined with "\n", each a line of the file.
QString CndSezRighe(std::initializer_list<const char*> righe) {
    QString s;
    // Every line gets its own "\n", including the last, because the written file ends with a line
    // end too.
    for (const char* r : righe) s += QString::fromUtf8(r) + QLatin1Char('\n');
    return s;
}

// Builds a record by calling Imposta once per pair, in the order given. Values keep their QVariant
// type, so 3 and "3" reach the writers differently.
RecordCenedPiu CndSezRecord(std::initializer_list<std::pair<const char*, QVariant>> campi) {
    RecordCenedPiu r;
    for (const auto& [c, v] : campi) r.Imposta(QString::fromLatin1(c), v);
    return r;
}

} // namespace

// ---- Component types -----------------------------------------------------------------------

TEST(CenedPiuComponenti, AirGapTable) {
    // One case: the resistance R passed in, and the gap thickness and emissivity text expected
    // back. The emissivity keeps the comma exactly as the format writes it.
    struct Caso {
        double r;
        int spessore;
        const char* emissivita;
    };
    // The first row whose bound is not below R; bounds are inclusive.
    const Caso casi[] = {{0, 6, "0,8"},     {142, 6, "0,8"},   {142.1, 9, "0,8"}, {180, 12, "0,8"}, {185, 12, "0,8"},
                         {190, 50, "0,8"},  {194, 6, "0,2"},   {211, 9, "0,4"},   {229, 6, "0,1"},  {300, 9, "0,1"},
                         {370, 15, "0,2"},  {426, 50, "0,1"},  {426.5, 15, "0,1"}, {1000, 15, "0,1"}};
    // 142 and 142.1 straddle a bound: 142 still gives 6 mm, while 142.1 moves to 9 mm. Values past
    // the last bound, such as 426.5 and 1000, all give 15 mm and "0,1". Streaming R makes a
    // failure name its case.
    for (const Caso& c : casi) {
        const auto [s, e] = IntercapedineCenedPiu(c.r);
        EXPECT_EQ(s, c.spessore) << c.r;
        EXPECT_EQ(e, QString::fromLatin1(c.emissivita)) << c.r;
    }
}

// Checks the finish grade from a colour code, then the typology text and inclination code from the
// structure type, transmission kind and slope.
TEST(CenedPiuComponenti, FinishKindAndSlope) {
    struct Finitura {
        std::optional<int> colore;
        int grado;
    };
    // A missing colour gives grade 2, the same as 0, 4, 102 and 200. Only 103 gives 3 and only 1
    // gives 1. value_or(-1) labels the missing colour in failure output.
    for (const Finitura& f : {Finitura{103, 3}, Finitura{4, 2}, Finitura{std::nullopt, 2}, Finitura{1, 1}, Finitura{200, 2},
                              Finitura{102, 2}, Finitura{0, 2}})
        EXPECT_EQ(GradoFinituraCenedPiu(f.colore), f.grado) << f.colore.value_or(-1);

    // One case: structure type and transmission letters, the typology text expected, the slope
    // passed in, and the inclination code expected.
    struct Tipo {
        const char* str;
        const char* trasm;
        const char* tipologia;
        std::optional<double> inclinazione;
        int incl;
    };
    // An outside wall ("M" with "T", "E" or empty) gets code 3 at slope 0 or with no slope, but 2
    // at slope 10. A roof gets 1 flat and 2 at 30. An unknown type "X" gives an empty typology and
    // code 0.
    const Tipo tipi[] = {
        {"M", "T", "Parete Esterna", 0, 3},     {"M", "E", "Parete Esterna", 10, 2},
        {"M", "", "Parete Esterna", std::nullopt, 3}, {"M", "U", "Parete Interna", 10, 0},
        {"P", "T", "Pavimento verso l'esterno", 0, 0}, {"P", "G", "Pavimento verso l'interno", 0, 0},
        {"S", "T", "Copertura", 0, 1},          {"S", "T", "Copertura", 30, 2},
        {"S", "N", "Soffitto", 0, 0},           {"X", "T", "", 0, 0},
    };
    for (const Tipo& t : tipi) {
        // The inclination is computed from the typology text just produced, not from the raw
        // letters, so both functions are exercised as the export chains them.
        const QString tip = TipologiaCenedPiu(QString::fromLatin1(t.str), QString::fromLatin1(t.trasm));
        EXPECT_EQ(tip, QString::fromUtf8(t.tipologia)) << t.str << t.trasm;
        EXPECT_EQ(InclinazioneCenedPiu(tip, t.inclinazione), t.incl) << t.str << t.trasm;
    }
}

// Only the listed categories map to an activity code. The two "E.1" variants without a number and
// the empty category give an empty code.
TEST(CenedPiuComponenti, ActivityAndQuantity) {
    const std::pair<const char*, const char*> attivita[] = {{"E.1 (1)", ""}, {"E.1 (2)", ""}, {"E.1 (3)", "2"}, {"E.2", "8"},
                                                           {"E.3", "5"},     {"E.4 (1)", "3"}, {"E.5", "8"},     {"E.6 (2)", "7"},
                                                           {"E.7", "6"},     {"E.8", "8"},     {"", ""}};
    for (const auto& [c, a] : attivita) EXPECT_EQ(TipoAttivitaCenedPiu(QString::fromLatin1(c)), QString::fromLatin1(a)) << c;

    // Area of the elevation row and unit area of the window in; the window count expected out, or
    // none.
    struct Quantita {
        double area, unita;
        std::optional<long> q;
    };
    // 4.5 / 1.5 = 3; 0.2 / 1.5 below 1 gives 1; a negative area counts by its size; halves
    // to even (2.5 gives 2, 3.5 gives 4); no unit area, no quantity.
    const Quantita casi[] = {{4.5, 1.5, 3}, {0.2, 1.5, 1}, {-3, 1.5, 2}, {2.5, 1, 2}, {3.5, 1, 4}, {3, 0, std::nullopt}};
    // Comparing std::optional values also checks that a zero unit area yields no value at all
    // rather than 0.
    for (const Quantita& c : casi) EXPECT_EQ(QuantitaCenedPiu(c.area, c.unita), c.q) << c.area << "/" << c.unita;
}

// ---- Plant identifiers -----------------------------------------------------------------------

TEST(CenedPiuImpianti, FourPlantCodes) {
    // The six positions a zone receives: central, system and branch for heating (r…), then the
    // same three for hot water (a…).
    struct Posizioni {
        int rc, rs, rr, ac, as, ar;
    };
    // A plant layout: its code, the two autonomy flags and the generator kind given to every zone,
    // the expected central and system lists, and the positions expected for zones 4 and 7.
    struct Scenario {
        const char* codice;
        int riscAutonomo, acsAutonoma, tipoGen;
        QStringList centrali, sistemi;
        Posizioni zona4, zona7;
    };
    // Each position is the 1-based index of the zone's entry in the lists. In "Ra-Aa", for
    // example, zone 7 gets central 3 for "R7" and 4 for "A7", and systems 3 and 4 at the same
    // places. In every row the branch number equals the system number.
    const Scenario scenari[] = {
        {"Rc+Ac", 0, 0, 0, {"R0"}, {"R0", "A0"}, {1, 1, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 2}},
        {"Rc-Ac", 0, 0, 1, {"R0", "A-1"}, {"R0", "A0"}, {1, 1, 1, 2, 2, 2}, {1, 1, 1, 2, 2, 2}},
        {"Rc-Aa", 0, 1, 1, {"R0", "A4", "A7"}, {"R0", "A4", "A7"}, {1, 1, 1, 2, 2, 2}, {1, 1, 1, 3, 3, 3}},
        {"Ra+Aa", 1, 1, 0, {"R4", "R7"}, {"R4", "A4", "R7", "A7"}, {1, 1, 1, 1, 2, 2}, {2, 3, 3, 2, 4, 4}},
        {"Ra-Aa", 1, 1, 1, {"R4", "A4", "R7", "A7"}, {"R4", "A4", "R7", "A7"}, {1, 1, 1, 2, 2, 2}, {3, 3, 3, 4, 4, 4}},
    };
    for (const Scenario& sc : scenari) {
        // A fresh state per scenario, so the lists left by the previous layout cannot leak in.
        StatoCenedPiu s;
        s.riscaldamentoAutonomo = sc.riscAutonomo;
        s.acsAutonoma = sc.acsAutonoma;
        // Zones 4 and 7, in this order, with the same id for the unit and the zone; the plant
        // entries name these ids ("R4", "A7").
        for (long id : {4L, 7L}) {
            ZonaCenedPiu z;
            z.idSub = id;
            z.idZonaBV = id;
            z.tipoGen = sc.tipoGen;
            s.zone.push_back(z);
        }
        // Fills centrali and sistemi from the two autonomy flags and each zone's tipoGen, then
        // writes the six positions into every zone.
        IdentificativiCenedPiu(s);
        EXPECT_EQ(s.centrali, sc.centrali) << sc.codice;
        EXPECT_EQ(s.sistemi, sc.sistemi) << sc.codice;
        const auto verifica = [&](const ZonaCenedPiu& z, const Posizioni& p) {
            EXPECT_EQ(z.riscIdCentrale, p.rc) << sc.codice << " zona " << z.idZonaBV;
            EXPECT_EQ(z.riscIdSisImpianto, p.rs) << sc.codice << " zona " << z.idZonaBV;
            EXPECT_EQ(z.riscIdRamificazione, p.rr) << sc.codice << " zona " << z.idZonaBV;
            EXPECT_EQ(z.acsIdCentrale, p.ac) << sc.codice << " zona " << z.idZonaBV;
            EXPECT_EQ(z.acsIdSisImpianto, p.as) << sc.codice << " zona " << z.idZonaBV;
            EXPECT_EQ(z.acsIdRamificazione, p.ar) << sc.codice << " zona " << z.idZonaBV;
        };
        verifica(s.zone[0], sc.zona4);
        verifica(s.zone[1], sc.zona7);

        // Envelope only: no plant, no positions.
        s.soloInvolucro = true;
        IdentificativiCenedPiu(s);
        EXPECT_TRUE(s.centrali.isEmpty() && s.sistemi.isEmpty()) << sc.codice;
        EXPECT_EQ(s.zone[1].acsIdRamificazione, 0) << sc.codice;
    }
}

// Checks that each zone gets one association for heating and one for hot water, and that a plant
// without its efficiency row is neither written nor referenced.
TEST(CenedPiuImpianti, AssociationsAlternatePerZoneAndSkipAPlantNotWritten) {
    StatoCenedPiu s;
    s.riscaldamentoAutonomo = 0;
    s.acsAutonoma = 0;
    for (long id : {4L, 7L}) {
        ZonaCenedPiu z;
        z.idSub = id;
        z.idZonaBV = id;
        z.descrizione = QStringLiteral("Zona");
        s.zone.push_back(z);
    }
    // Both flags 0 and tipoGen left at its default give the shared central plant, as in the first
    // scenario above.
    IdentificativiCenedPiu(s); // "Rc+Ac"
    // Gives plant 0 an efficiency row; its content is not read here. With the row present, the
    // plant counts as written and can be associated.
    s.impianti[0].rendimenti = CndSezRecord({{"ID_ZONA", 0}});
    const QString a = CndSezScrivi([&](ScrittoreCenedPiu& x) { ScriviAssociazioniCenedPiu(x, s); });
    // One expected association element. The zone label is always Z1 here and the storage leaf is
    // always empty.
    const auto associazione = [](int n, int sub, int ram, int sis, int cen) {
        return QStringLiteral("<dati_associazione_zone_termiche>\n<associazione_zona_termica>%1</associazione_zona_termica>\n"
                              "<subalterno>%2</subalterno>\n<zona_termica>Z1</zona_termica>\n<ramificazione>%3</ramificazione>\n"
                              "<sistema_impiantistico>%4</sistema_impiantistico>\n<centrale_termica>%5</centrale_termica>\n"
                              "<accumulo_centrale_termica />\n</dati_associazione_zone_termiche>\n")
            .arg(n)
            .arg(sub)
            .arg(ram)
            .arg(sis)
            .arg(cen);
    };
    // Zone 4 comes first and then zone 7. Each has heating on branch 1 and system 1, then hot
    // water on branch 2 and system 2, both in central 1. Associations are numbered 1 to 4 across
    // the zones.
    EXPECT_EQ(a, QStringLiteral("<associazioni_zone_termiche>\n") + associazione(1, 4, 1, 1, 1) + associazione(2, 4, 2, 2, 1) +
                     associazione(3, 7, 1, 1, 1) + associazione(4, 7, 2, 2, 1) + QStringLiteral("</associazioni_zone_termiche>\n"));
    EXPECT_TRUE(s.avvisi.isEmpty());

    // Without the building's efficiency row nothing of the plant is written, and no zone
    // points at it: the user is told instead.
    s.impianti.clear();
    // The four writers are wrapped in an element "c" so the output is a single rooted document.
    const QString b = CndSezScrivi([&](ScrittoreCenedPiu& x) {
        x.Apri(QStringLiteral("c"));
        ScriviCentraliCenedPiu(x, s);
        ScriviSistemiCenedPiu(x, s);
        ScriviRamificazioniCenedPiu(x, s);
        ScriviAssociazioniCenedPiu(x, s);
        x.Chiudi();
    });
    // Centrals, systems and branches write nothing at all, while the associations element is still
    // written empty.
    EXPECT_EQ(b, QStringLiteral("<c>\n<associazioni_zone_termiche>\n</associazioni_zone_termiche>\n</c>\n"));
    // Four warnings for the two zones. Only the first one's text is checked: zone 4's heating,
    // with the zone's id and description as prefix.
    ASSERT_EQ(s.avvisi.size(), 4);
    EXPECT_EQ(s.avvisi[0], QStringLiteral("Zona 4 - Zona: Impianto di riscaldamento dell'edificio senza dati di rendimento "
                                          "(Rendimenti): la zona non è associata all'impianto."));
}

// ---- Generators ----------------------------------------------------------------------------

namespace {

// The "generatori" element of a heating room (or of a hot-water room with acs) of plant 3.
QString CndSezGeneratori(const ImpiantoCenedPiu& p, bool acs = false, int raccAcsUtile = 0, long numero = 3,
                         QStringList* mancanti = nullptr) {
    // Builds a state holding just one central named "R" or "A" plus the number, with autonomous
    // heating and separate generators, and the given plant under that number. It writes the
    // centrals and keeps only the generators element.
    StatoCenedPiu s;
    s.riscaldamentoAutonomo = 1;
    s.generatoriSeparati = 1;
    s.raccAcsUtile = raccAcsUtile;
    s.centrali = {(acs ? QStringLiteral("A") : QStringLiteral("R")) + QString::number(numero)};
    s.impianti.insert(numero, p);
    // For a negative number, as in the -1 hot-water case, the plant is also given an efficiency
    // row; its content is not read here.
    if (numero < 0) s.impianti[numero].rendimenti = CndSezRecord({{"ID_ZONA", 0}});
    const QString t = CndSezScrivi([&](ScrittoreCenedPiu& x) { ScriviCentraliCenedPiu(x, s); });
    // s.mancanti is copied out before the state goes out of scope, so the caller can check what
    // was named missing.
    if (mancanti) *mancanti = s.mancanti;
    // j - i + 14 spans "</generatori>" (13 characters) and its line end. If either tag is absent,
    // the whole text is returned so the failure shows it.
    const qsizetype i = t.indexOf(QStringLiteral("<generatori>")), j = t.indexOf(QStringLiteral("</generatori>"));
    return i < 0 || j < 0 ? t : t.mid(i, j - i + 14);
}

// A boiler whose efficiency row and boiler row carry every value the boiler writers read.
// genScelto and modulante choose the element kind, as the cases below show: 5 with 1 is
// multi-stage condensing, 5 with 0 is condensing, 1 with 0 is traditional.
ImpiantoCenedPiu CndSezCaldaia(int genScelto, int modulante) {
    ImpiantoCenedPiu p;
    p.rendimenti = CndSezRecord({{"GEN_SCELTO", genScelto}, {"ETAu_100_CAL", 97}, {"ETAu_30_CAL", 107}});
    p.caldaia = CndSezRecord({{"Modulante", modulante}, {"TIPO_COMBU", 3}, {"AMBI_INSTA", "ct"}, {"TipoCalc", 0},
                              {"TIPO_CAL_CA", "5"}, {"STATO_GEN_CA", "VN"}, {"TIPO_GEN_CA", "3"}, {"CARATT_GEN_CA", "VN"},
                              {"PNF_CA", 24000}, {"PNF_MIN", 8000}, {"PE_BR_CA", 150}, {"PE_BR_MIN", 60}, {"PPO", 90},
                              {"PD_CA", 3.25}, {"PFBS_CA", 0.5}, {"PF_CA", 8}, {"PF_MIN", 6}});
    return p;
}

} // namespace

TEST(CenedPiuGeneratori, BoilersByTypeCode) {
    // Condensing multi-stage (5 and 1): full- and part-load efficiency as fractions.
    EXPECT_EQ(CndSezGeneratori(CndSezCaldaia(5, 1)),
              CndSezRighe({"<generatori>", "<generatore_condensazione_multistadio>", "<codice_generatore>1</codice_generatore>",
                           "<indice>1</indice>", "<descrizione>Generatore</descrizione>", "<combustibile>1</combustibile>",
                           "<installazione_generatore>Generatore installato in centrale termica</installazione_generatore>",
                           "<rendimento_max>0.97</rendimento_max>", "<temperatura_riferimento>30-40</temperatura_riferimento>",
                           "<rendimento_min>1.07</rendimento_min>",
                           // Powers in kW: 24000 W, 8000 W, 150 W, 60 W, 90 W.
                           "<potenza_termica_massima>24</potenza_termica_massima>",
                           "<potenza_termica_minima>8</potenza_termica_minima>",
                           "<potenza_totale_elettrica_bruciatori_max>0.15</potenza_totale_elettrica_bruciatori_max>",
                           "<potenza_totale_elettrica_bruciatori_min>0.06</potenza_totale_elettrica_bruciatori_min>",
                           "<potenza_totale_elettrica_pompe_max>0.09</potenza_totale_elettrica_pompe_max>",
                           "<ubicazione_generatore>Centrale termica isolata o adiacente a locale non riscaldato</ubicazione_generatore>",
                           "<tipo_per_peso>Generatore di acciaio</tipo_per_peso>",
                           // Shell loss 3.25: the bound is exclusive, so the third text.
                           "<eta>Da 6 a 11 anni mediamente isolato</eta>",
                           "<tipo_perdite_camino_bruciatore_acceso>Caldaia a gas con bruciatore ad aria soffiata</tipo_perdite_camino_bruciatore_acceso>",
                           // Off-burner loss 0.5: at least 0.2, below 1.
                           "<tipo_perdite_camino_bruciatore_spento>Bruciatori ad aria soffiata senza chiusura dell'aria comburente "
                           "all'arresto con camino di altezza fino a 10 m</tipo_perdite_camino_bruciatore_spento>",
                           "<temperatura_media_acqua>30</temperatura_media_acqua>",
                           "<temperatura_media_acqua_condizioni_test>35</temperatura_media_acqua_condizioni_test>",
                           "<perdite_nominali_attraverso_mantello>3.25</perdite_nominali_attraverso_mantello>",
                           "<perdite_nominali_camino_bruciatore_spento>0.5</perdite_nominali_camino_bruciatore_spento>",
                           "<perdite_nominali_camino_bruciatore_acceso>8</perdite_nominali_camino_bruciatore_acceso>",
                           "<perdite_nominali_camino_bruciatore_acceso_min>6</perdite_nominali_camino_bruciatore_acceso_min>",
                           "</generatore_condensazione_multistadio>", "</generatori>"}));

    // Traditional (1 and 0): the full-load efficiency as a fraction, at most 1 (97 % gives
    // 0.97, 107 % gives 1), the installation after the powers.
    ImpiantoCenedPiu t = CndSezCaldaia(1, 0);
    // The traditional element writes one efficiency and one nominal power, with no minimum values,
    // and the installation text comes after the powers.
    const QString tradizionale = CndSezGeneratori(t);
    EXPECT_TRUE(tradizionale.contains(QStringLiteral("<generatore_tradizionale>\n<codice_generatore>1</codice_generatore>\n"
                                                     "<indice>1</indice>\n<descrizione>Generatore</descrizione>\n"
                                                     "<combustibile>1</combustibile>\n<rendimento>0.97</rendimento>\n"
                                                     "<potenza_termica_nominale>24</potenza_termica_nominale>\n"
                                                     "<potenza_totale_elettrica_bruciatori>0.15</potenza_totale_elettrica_bruciatori>\n"
                                                     "<potenza_totale_elettrica_pompe>0.09</potenza_totale_elettrica_pompe>\n"
                                                     "<installazione_generatore>Generatore installato in centrale termica"
                                                     "</installazione_generatore>\n")))
        << tradizionale.toStdString();
    // The traditional boiler writes a mean water temperature of 50, against 30 for the condensing
    // one, and its loss leaves follow directly.
    EXPECT_TRUE(tradizionale.contains(QStringLiteral("<temperatura_media_acqua>50</temperatura_media_acqua>\n<perdite_nominali")));
    // An efficiency above 100 % is capped: 107 gives 1, not 1.07, in the traditional element.
    t.rendimenti.Imposta(QStringLiteral("ETAu_100_CAL"), 107);
    EXPECT_TRUE(CndSezGeneratori(t).contains(QStringLiteral("<rendimento>1</rendimento>")));

    // Described by nominal data (TipoCalc 1), atmospheric (TipoGen 0): fixed texts and losses.
    ImpiantoCenedPiu n = CndSezCaldaia(5, 0);
    // TipoCalc 1 switches to the nominal data. PUtileN 23500 W gives 23.5 kW and PAuxN 110 W gives
    // 0.11 kW for the burners. AMBI_INSTA "I" gives the inside-the-heated-space texts.
    n.caldaia.Imposta(QStringLiteral("TipoCalc"), 1);
    n.caldaia.Imposta(QStringLiteral("PUtileN"), 23500);
    n.caldaia.Imposta(QStringLiteral("PAuxN"), 110);
    n.caldaia.Imposta(QStringLiteral("AMBI_INSTA"), QStringLiteral("I"));
    // With Modulante 0 the element is the plain condensing one, not the multi-stage kind.
    const QString nominale = CndSezGeneratori(n);
    EXPECT_TRUE(nominale.contains(QStringLiteral(
        "<installazione_generatore>Generatore installato entro lo spazio riscaldato</installazione_generatore>\n"
        "<rendimento>0.97</rendimento>\n<temperatura_riferimento>30-40</temperatura_riferimento>\n"
        "<potenza_termica_nominale>23.5</potenza_termica_nominale>\n"
        "<potenza_totale_elettrica_bruciatori>0.11</potenza_totale_elettrica_bruciatori>\n"
        "<potenza_totale_elettrica_pompe>0</potenza_totale_elettrica_pompe>\n"
        "<ubicazione_generatore>Caldaia all'interno</ubicazione_generatore>\n"
        "<tipo_per_peso>Generatore a parete, generatore in alluminio</tipo_per_peso>\n<eta>Nuova installazione</eta>\n"
        "<tipo_perdite_camino_bruciatore_acceso>Generatore atmosferico tipo B</tipo_perdite_camino_bruciatore_acceso>\n"
        "<tipo_perdite_camino_bruciatore_spento>Bruciatori atmosferici a gas con camino di altezza fino a 10 m"
        "</tipo_perdite_camino_bruciatore_spento>\n<temperatura_media_acqua>30</temperatura_media_acqua>\n"
        "<temperatura_media_acqua_condizioni_test>35</temperatura_media_acqua_condizioni_test>\n"
        "<perdite_nominali_attraverso_mantello>3</perdite_nominali_attraverso_mantello>\n"
        "<perdite_nominali_camino_bruciatore_spento>1.2</perdite_nominali_camino_bruciatore_spento>\n"
        "<perdite_nominali_camino_bruciatore_acceso>12</perdite_nominali_camino_bruciatore_acceso>\n"
        "</generatore_condensazione>")))
        << nominale.toStdString();

    // A boiler plant without its boiler row: an empty "generatori", the generator named.
    ImpiantoCenedPiu senza = CndSezCaldaia(5, 1);
    // An empty boiler row, while the efficiency row still says boiler.
    senza.caldaia = RecordCenedPiu();
    QStringList mancanti;
    // Only the empty wrapper is written, and exactly one missing entry is reported.
    EXPECT_EQ(CndSezGeneratori(senza, false, 0, 3, &mancanti), QStringLiteral("<generatori>\n</generatori>\n"));
    EXPECT_EQ(mancanti.size(), 1);
    // A missing power is left empty and named, never 0.
    ImpiantoCenedPiu potenza = CndSezCaldaia(5, 1);
    // A Null PNF_MIN. The same list is reused, because CndSezGeneratori overwrites it with the new
    // state's entries.
    potenza.caldaia.Imposta(QStringLiteral("PNF_MIN"), QVariant());
    EXPECT_TRUE(CndSezGeneratori(potenza, false, 0, 3, &mancanti).contains(QStringLiteral("<potenza_termica_minima />")));
    // The missing entry names the plant by the number the helper used (3) and the column by its
    // name.
    EXPECT_TRUE(mancanti.contains(QStringLiteral("Impianto di riscaldamento della zona con identificativo 3: PNF_MIN")));
}

// Checks the mapping from the job's fuel code to the file's code, including the codes that map to
// nothing.
TEST(CenedPiuGeneratori, FuelCodes) {
    // No fuel 0: a Null or 0 is a fuel never given, left empty (the writers name it).
    const std::pair<std::optional<int>, const char*> casi[] = {{0, ""}, {1, "3"}, {2, "4"}, {3, "1"}, {4, "2"},
                                                                {5, "5"}, {7, "5"}, {8, ""},  {9, ""},  {std::nullopt, ""}};
    // Both 5 and 7 give "5". The codes 0, 8, 9 and a missing value all give an empty code.
    for (const auto& [f, c] : casi) EXPECT_EQ(CombustibileCenedPiu(f), QString::fromLatin1(c)) << f.value_or(-1);
}

TEST(CenedPiuGeneratori, OtherKinds) {
    // Electric heat pump with ETA_SEN 0: divisor 1; a month with COPm 0 gives 1.
    ImpiantoCenedPiu hp;
    // GEN_SCELTO 3 selects the heat-pump element. ETA_SEN 0 must not divide by zero.
    hp.rendimenti = CndSezRecord({{"GEN_SCELTO", 3}, {"ETA_SEN", 0}});
    // TES_C_V 0 gives the air-to-air exchange and evaporator temperature 0. PPO_PO and PAV_PO add
    // up to the electric power, and PN_PO is the nominal heat.
    hp.pompaCalore = CndSezRecord({{"ELETTR_CHIMICA", 1}, {"TES_C_V", 0}, {"PPO_PO", 250}, {"PAV_PO", 50}, {"PN_PO", 9000}});
    const double cop[12] = {2.5, 2.75, 3, 0, 0, 0, 0, 0, 0, 3.2, 2.9, 2.456};
    // copm holds the twelve monthly values in order from January. The zero months (April to
    // September) are each written as 1.
    for (size_t m = 0; m < 12; ++m) hp.copm[m] = cop[m];
    EXPECT_EQ(CndSezGeneratori(hp),
              CndSezRighe({"<generatori>", "<pompa_calore>", "<codice_generatore>1</codice_generatore>", "<indice>1</indice>",
                           "<descrizione>Caldaia</descrizione>", "<combustibile>7</combustibile>",
                           "<tipo_scambio>Aria - Aria</tipo_scambio>",
                           "<temperatura_nominale_evaporatore>0</temperatura_nominale_evaporatore>", "<cop_gen>2.5</cop_gen>",
                           "<cop_feb>2.75</cop_feb>", "<cop_mar>3</cop_mar>", "<cop_apr>1</cop_apr>", "<cop_mag>1</cop_mag>",
                           "<cop_giu>1</cop_giu>", "<cop_lug>1</cop_lug>", "<cop_ago>1</cop_ago>", "<cop_set>1</cop_set>",
                           "<cop_ott>3.2</cop_ott>", "<cop_nov>2.9</cop_nov>",
                           // 2.456 to two decimals.
                           "<cop_dic>2.46</cop_dic>",
                           // (250 + 50) W and 9000 W in kW.
                           "<potenza_elettrica>0.3</potenza_elettrica>",
                           "<potenza_termica_nominale>9</potenza_termica_nominale>", "</pompa_calore>", "</generatori>"}));
    // With ETA_SEN 40 the COP is divided by 0.4: 3.2 gives 8.
    hp.rendimenti.Imposta(QStringLiteral("ETA_SEN"), 40);
    // The same pump with ETA_SEN 40: the October COP 3.2 becomes 3.2 / 0.4 = 8.
    EXPECT_TRUE(CndSezGeneratori(hp).contains(QStringLiteral("<cop_ott>8</cop_ott>")));

    // Warm air.
    ImpiantoCenedPiu aria;
    // GEN_SCELTO 2 selects warm air. ETAC_100_CAL 92 gives 0.92, and TIPO_COMBU 1 gives fuel 3, as
    // in the fuel table.
    aria.rendimenti = CndSezRecord({{"GEN_SCELTO", 2}, {"ETAC_100_CAL", 92}});
    // PPO 200 W plus PE_BR_CA 100 W gives 0.3 kW electric. AMBI_INSTA "E" gives the outdoor
    // location.
    aria.ariaCalda = CndSezRecord({{"TIPO_COMBU", 1}, {"PNF_CA", 30000}, {"PPO", 200}, {"PE_BR_CA", 100}, {"AMBI_INSTA", "E"}});
    EXPECT_TRUE(CndSezGeneratori(aria).contains(QStringLiteral(
        "<generatore_ad_aria_calda>\n<codice_generatore>1</codice_generatore>\n<indice>1</indice>\n"
        "<descrizione>Caldaia</descrizione>\n<combustibile>3</combustibile>\n"
        "<potenza_termica_nominale>30</potenza_termica_nominale>\n<potenza_elettrica>0.3</potenza_elettrica>\n"
        "<tipo_generatore>Generatori di aria calda a gas o gasolio con bruciatori ad aria soffiata o premiscelato, "
        "funzionamento on-off</tipo_generatore>\n<ubicazione>All'esterno</ubicazione>\n<rendimento>0.92</rendimento>\n"
        "</generatore_ad_aria_calda>")));

    // Infrared (fuel 8) and district heating.
    ImpiantoCenedPiu ir;
    // GEN_SCELTO 4. The element kind then depends on the boiler row's fuel; PN comes from the
    // efficiency row and is written as it stands (35.5).
    ir.rendimenti = CndSezRecord({{"GEN_SCELTO", 4}, {"PN", 35.5}});
    // Fuel 8 gives the infrared element, with only the code, index, description and fuel leaves.
    ir.caldaia = CndSezRecord({{"TIPO_COMBU", 8}});
    EXPECT_EQ(CndSezGeneratori(ir),
              CndSezRighe({"<generatori>", "<generatore_infrarossi>", "<codice_generatore>1</codice_generatore>",
                           "<indice>1</indice>", "<descrizione>Caldaia</descrizione>", "<combustibile>7</combustibile>",
                           "</generatore_infrarossi>", "</generatori>"}));
    // Fuel 4 instead gives district heating, with fuel code 2 as in the fuel table and fixed loss,
    // factor, location and temperature leaves.
    ir.caldaia.Imposta(QStringLiteral("TIPO_COMBU"), 4);
    EXPECT_TRUE(CndSezGeneratori(ir).contains(QStringLiteral(
        "<teleriscaldamento>\n<codice_generatore>1</codice_generatore>\n<indice>1</indice>\n<descrizione>Caldaia</descrizione>\n"
        "<combustibile>2</combustibile>\n<potenza_termica_nominale>35.5</potenza_termica_nominale>\n"
        "<fattore_di_perdita>Non noto</fattore_di_perdita>\n"
        "<fattore_conversione_energia_primaria>1.2</fattore_conversione_energia_primaria>\n<kss />\n"
        "<ubicazione>Ambiente esterno</ubicazione>\n<temperatura_media>50</temperatura_media>\n</teleriscaldamento>")));

    // Another generator kind: nothing inside "generatori".
    ImpiantoCenedPiu altro;
    // A generator kind with no writer leaves the generators element empty and raises no missing
    // entry that is checked here.
    altro.rendimenti = CndSezRecord({{"GEN_SCELTO", 0}});
    EXPECT_EQ(CndSezGeneratori(altro), QStringLiteral("<generatori>\n</generatori>\n"));
}

TEST(CenedPiuGeneratori, HotWater) {
    // One hot-water case: conversion efficiency, raccAcsUtile flag and fuel code in; a letter
    // choosing the expected appliance text, and the expected description.
    struct Caso {
        int rendConv;
        int raccAcsUtile;
        int combustibile;
        const char* apparecchio;
        const char* descrizione;
    };
    const QString ist = QStringLiteral("Generatore a gas di tipo istantaneo per sola produzione di acqua calda sanitaria");
    const QString acc = QStringLiteral("Generatore a gas ad accumulo per sola produzione di acqua calda sanitaria");
    // The flag alone can change the description: RendConv 77 gives "Tipo B senza pilota" with
    // raccAcsUtile 1 but "con pilota permanente" with 0. Fuel 8 gives the electric storage heater
    // with an empty description.
    const Caso casi[] = {
        {77, 1, 3, "i", "Tipo B senza pilota"},  {77, 0, 3, "i", "Tipo B con pilota permanente"},
        {65, 0, 3, "a", "Tipo B con pilota permanente"}, {88, 0, 3, "i", "Tipo C senza pilota"},
        {75, 1, 3, "a", "Tipo C senza pilota"},   {70, 1, 3, "b", "A camera aperta"},
        {90, 0, 3, "b", "A condensazione"},       {85, 8, 8, "e", ""},
    };
    for (const Caso& c : casi) {
        ImpiantoCenedPiu p;
        // AcsInstInt 1 gives the location "In ambiente a temperatura controllata" in every case.
        p.rendimenti = CndSezRecord({{"RendConv", c.rendConv}, {"TipoComb", c.combustibile}, {"AcsInstInt", 1}});
        const QString t = CndSezGeneratori(p, true, c.raccAcsUtile);
        // 'i' is instantaneous, 'a' is gas storage, 'b' is direct-fired storage, and anything else
        // is the electric heater.
        const QString app = c.apparecchio[0] == 'i'   ? ist
                            : c.apparecchio[0] == 'a' ? acc
                            : c.apparecchio[0] == 'b' ? QStringLiteral("Bollitori ad accumulo a fuoco diretto")
                                                      : QStringLiteral("Bollitore elettrico ad accumulo");
        // For the electric heater, the description and burner are empty and the fuel is 7; every
        // other case is fuel 1 with an atmospheric burner.
        const bool elettrico = c.combustibile == 8;
        // In every case the efficiency leaf is empty and the electric power is 0.
        EXPECT_EQ(t, QStringLiteral("<generatori>\n<generatore_acs>\n<codice_generatore>1</codice_generatore>\n<indice>1</indice>\n"
                                    "<tipo_apparecchio>%1</tipo_apparecchio>\n")
                             .arg(app) +
                         (elettrico ? QStringLiteral("<descrizione />\n<combustibile>7</combustibile>\n")
                                    : QStringLiteral("<descrizione>%1</descrizione>\n<combustibile>1</combustibile>\n")
                                          .arg(QString::fromUtf8(c.descrizione))) +
                         QStringLiteral("<rendimento />\n<ubicazione>In ambiente a temperatura controllata</ubicazione>\n") +
                         (elettrico ? QStringLiteral("<tipo_bruciatore />\n")
                                    : QStringLiteral("<tipo_bruciatore>Bruciatore atmosferico</tipo_bruciatore>\n")) +
                         QStringLiteral("<potenza_elettrica>0</potenza_elettrica>\n</generatore_acs>\n</generatori>\n"))
            << c.rendConv << " " << c.raccAcsUtile;
    }
    // The separate central generator (-1): from its boiler row.
    ImpiantoCenedPiu c;
    // With number -1, the generator is read from the boiler row. AMBI_INSTA "CT" gives the
    // unheated-room location, and PPO 40 W plus PE_BR_CA 0 W gives 0.04 kW.
    c.caldaia = CndSezRecord({{"TIPO_COMBU", 3}, {"AMBI_INSTA", "CT"}, {"TipoCalc", 0}, {"CARATT_GEN_CA", "VN"},
                              {"PFBS_CA", 1.5}, {"PPO", 40}, {"PE_BR_CA", 0}});
    EXPECT_EQ(CndSezGeneratori(c, true, 0, -1),
              CndSezRighe({"<generatori>", "<generatore_acs>", "<codice_generatore>1</codice_generatore>", "<indice>1</indice>",
                           "<tipo_apparecchio>Generatore a gas ad accumulo per sola produzione di acqua calda sanitaria</tipo_apparecchio>",
                           "<descrizione>Tipo B con pilota permanente</descrizione>", "<combustibile>1</combustibile>",
                           "<rendimento />", "<ubicazione>In ambiente non riscaldato</ubicazione>",
                           "<tipo_bruciatore>Bruciatore atmosferico</tipo_bruciatore>",
                           "<potenza_elettrica>0.04</potenza_elettrica>", "</generatore_acs>", "</generatori>"}));
}

TEST(CenedPiuImpianti, SystemTables) {
    struct Caso {
        // Control code as stored in the job (text), and the control leaves expected before the
        // efficiency.
        QVariant regolaz;
        const char* controllo;
    };
    // Code 21 writes a PI or PID room regulator, and 28 and 10 write proportional bands. Code 1
    // writes both leaves empty, while 17 writes neither leaf, only the efficiency.
    const Caso casi[] = {
        {"21", "<tipo_regolazione>Solo ambiente con regolatore </tipo_regolazione>\n<caratteristiche>PI o PID</caratteristiche>\n"},
        {"2", "<tipo_regolazione>Sola climatica  (compensazione con sonda esterna)</tipo_regolazione>\n<caratteristiche />\n"},
        {"28", "<tipo_regolazione>Climatica+zona con regolatore</tipo_regolazione>\n"
               "<caratteristiche>P banda prop. 0,5 Gradi C</caratteristiche>\n"},
        {"10", "<tipo_regolazione>Solo zona con regolatore</tipo_regolazione>\n"
               "<caratteristiche>P banda prop. 1 Gradi C</caratteristiche>\n"},
        {"1", "<tipo_regolazione />\n<caratteristiche />\n"},
        // A code outside the table: only the efficiency.
        {"17", ""},
    };
    for (const Caso& c : casi) {
        StatoCenedPiu s;
        // Only the building's heating system "R0" is written, from plant 0's efficiency row.
        s.sistemi = {QStringLiteral("R0")};
        // TERM_DI_EROGA "16" selects the floor-panel emission. ETA_C 96.5 % becomes 0.965. The
        // laying code "d " is given lower case with a trailing space, yet it is read as "D".
        s.impianti[0].rendimenti = CndSezRecord({{"TERM_DI_EROGA", "16"}, {"TIPO_REGOLAZ", c.regolaz}, {"ETA_C", 96.5},
                                                 {"TIPO_POSA_TUBAZ", "d "}, {"ISOL_TUBI", "3"}, {"ETA_D", 91.25}});
        const QString t = CndSezScrivi([&](ScrittoreCenedPiu& x) { ScriviSistemiCenedPiu(x, s); });
        // The emission efficiency and hot-water description stay empty; the control efficiency
        // closes the control element.
        EXPECT_TRUE(t.contains(QStringLiteral("<emissione>\n<tipologia>Pannelli annegati a pavimento disaccoppiati termicamente"
                                              "</tipologia>\n<rendimento />\n<descrizione_acs />\n</emissione>\n<controllo>\n") +
                               QString::fromUtf8(c.controllo) + QStringLiteral("<rendimento>0.965</rendimento>\n</controllo>\n")))
            << t.toStdString();
        // Distribution "D" with insulation 3; 91.25 % to three decimals, half to even: 0.912.
        EXPECT_TRUE(t.contains(QStringLiteral(
            "<distribuzione>\n<tipologia>VERTICALE. Montanti in traccia nei paramenti interni o nell'intercapedine. "
            "Isolamento leggero. Tubazioni realizzate tra 1993-1977.</tipologia>\n"
            "<isolamento>Insufficiente. Prima del 1961</isolamento>\n<tipo_impianto>Impianto centralizzato</tipo_impianto>\n"
            "<rendimento>0.912</rendimento>\n")))
            << t.toStdString();
        // Every value the system writers read is present, so nothing is named missing.
        EXPECT_TRUE(s.mancanti.isEmpty());
    }
}

// ---- Elements ------------------------------------------------------------------------------

namespace {

// A state with the structures M2 (outside wall), M3 (toward the unheated space at the second
// lowest temperature), M4 (toward an inside space), P1 (ground), S1 (roof), the window W5
// (a wall module of unit area 1.5 m2) and the bridges 4 and 6.
StatoCenedPiu CndSezStatoElementi() {
    // Builds the components in insertion order. Each index maps a component's key to its position
    // in the vector, the same lookup the element writer uses for elevation rows.
    StatoCenedPiu s;
    const auto opaca = [&](const char* tp, long n, const char* trasm, int incl, int zonaNonR) {
        OpacaCenedPiu o;
        // Ids are 1 up in insertion order: M2 is 1, M3 is 2, M4 is 3, P1 is 4 and S1 is 5. These
        // are the "parete" numbers the expected elements cite.
        o.id = static_cast<long>(s.componenti.opache.size()) + 1;
        o.tpStrBV = QString::fromLatin1(tp);
        o.numStrBV = n;
        o.tpTrsmBV = QString::fromLatin1(trasm);
        // The typology is derived exactly as the export derives it, so the inside wall M4 is
        // recognised and left out.
        o.tipologia = TipologiaCenedPiu(o.tpStrBV, o.tpTrsmBV);
        o.incl = incl;
        // A nonzero nrZonaNonR is written as the adjoining zone (M3 gives 3, P1 gives 1); a zero
        // gives "AE".
        o.nrZonaNonR = zonaNonR;
        s.componenti.indiceOpache.insert(o.Chiave(), static_cast<int>(s.componenti.opache.size()));
        s.componenti.opache.push_back(o);
    };
    opaca("M", 2, "T", 3, 0);
    opaca("M", 3, "U", 0, 3);
    opaca("M", 4, "N", 0, 0);
    opaca("P", 1, "G", 0, 1);
    opaca("S", 1, "T", 1, 0);
    // The window's idPareteInt 6 is written as its parete, and supFin 1.5 is the unit area that
    // turns group areas into counts.
    SerramentoCenedPiu w;
    w.idPareteInt = 6;
    w.numStrBV = 5;
    w.tpStrBV = QStringLiteral("W");
    w.tpTrsmBV = QStringLiteral("T");
    w.supFin = 1.5;
    s.componenti.indiceSerramenti.insert(w.Chiave(), 0);
    s.componenti.serramenti.push_back(w);
    // Bridge transmittances keyed by bridge number: 0.1234 is written rounded to 0.123.
    s.ponti.insert(4, 0.1234);
    s.ponti.insert(6, 0.05);
    return s;
}

// Writes zone 3 "Uffici" with one unit whose elevation is the given rows, and returns the elements
// block. j - i + 12 spans "</elementi>" (11 characters) and its line end.
QString CndSezElementi(StatoCenedPiu& s, const std::vector<RigaProspettoCenedPiu>& righe) {
    ZonaCenedPiu z;
    z.idSub = 3;
    z.idZonaBV = 3;
    z.descrizione = QStringLiteral("Uffici");
    UnitaCenedPiu u;
    u.conRiga = true;
    u.prospetto = righe;
    // The unit is keyed by 3, the zone's idSub, which is how the subunit writer finds its rows.
    s.unita.insert(3, u);
    const QString t = CndSezScrivi([&](ScrittoreCenedPiu& x) { ScriviSubalternoCenedPiu(x, s, z); });
    const qsizetype i = t.indexOf(QStringLiteral("<elementi>")), j = t.indexOf(QStringLiteral("</elementi>"));
    return t.mid(i, j - i + 12);
}

// One expected opaque element. The quantity is always 1; an empty exposure or inclination becomes
// an empty leaf, and the bridges are wrapped whether or not there are any. The shading leaves
// carry the zeros written when a row has no shading.
QString CndSezOpaco(int numero, int parete, const char* superficie, const char* esposizione, const char* incl,
                    const char* zona, const QString& ponti = {}) {
    return QStringLiteral("<elemento_opaco>\n<numero>%1</numero>\n<quantita>1</quantita>\n<parete>%2</parete>\n"
                          "<superficie>%3</superficie>\n")
               .arg(numero)
               .arg(parete)
               .arg(QString::fromLatin1(superficie)) +
           (esposizione[0] ? QStringLiteral("<esposizione>%1</esposizione>\n").arg(QString::fromLatin1(esposizione))
                           : QStringLiteral("<esposizione />\n")) +
           (incl[0] ? QStringLiteral("<inclinazione>%1</inclinazione>\n").arg(QString::fromLatin1(incl))
                    : QStringLiteral("<inclinazione />\n")) +
           QStringLiteral("<ambiente_circostante />\n<zona_ambiente_circostante>%1</zona_ambiente_circostante>\n")
               .arg(QString::fromLatin1(zona)) +
           (ponti.isEmpty() ? QStringLiteral("<ponti_termici>\n</ponti_termici>\n")
                            : QStringLiteral("<ponti_termici>\n") + ponti + QStringLiteral("</ponti_termici>\n")) +
           QStringLiteral("<ostruzioni>\n<d />\n<h />\n<x>0</x>\n</ostruzioni>\n<aggetti_orizzontali>\n<d />\n<h />\n<a>0</a>\n"
                          "</aggetti_orizzontali>\n<aggetti_verticali>\n<d />\n<h />\n<b>0</b>\n</aggetti_verticali>\n"
                          "</elemento_opaco>\n");
}

// An elevation row: element type, number, signed area, orientation (south by default) and shading
// id (none by default).
RigaProspettoCenedPiu CndSezRiga(const char* tipo, long n, double s, const char* or_ = "S", long ombra = 0) {
    return {QString::fromLatin1(tipo), n, s, QString::fromLatin1(or_), ombra};
}

} // namespace

TEST(CenedPiuElementi, DeductionsBridgesExposuresAndBoundaries) {
    // The order of rows matters. A negative window or bridge row attaches to the next positive
    // wall, and elements are numbered in the order they are written.
    StatoCenedPiu s = CndSezStatoElementi();
    const QString t = CndSezElementi(
        s, {CndSezRiga("W", 5, -3.0), CndSezRiga("M", 2, 20.0),
            // Two bridges before a wall: its bridges 1 and 2.
            CndSezRiga("Z", 4, -5.0), CndSezRiga("Z", 6, -2.5), CndSezRiga("M", 2, 12.0, "SE"),
            // Toward the unheated space of zone 3, toward an inside space (left out), the ground,
            // a roof facing "OR".
            CndSezRiga("M", 3, 8.0, "N"), CndSezRiga("M", 4, 9.0), CndSezRiga("P", 1, 50.0, "OR"), CndSezRiga("S", 1, 50.0, "OR"),
            // A glazed group of 4.5 m2 over unit area 1.5 is three windows; 0.2 m2 is one.
            CndSezRiga("W", 5, 4.5, "OR"), CndSezRiga("W", 5, 0.2, "")});
    // The screen and shading block every window here shares, written when the row has no shading.
    const QString schermi =
        QStringLiteral("<schermi_solari>\n<grado_trasparenza>Altamente traslucida o perforata</grado_trasparenza>\n"
                       "<colore>Bianco</colore>\n<tipo_schermo />\n<trasm_solare>0.4</trasm_solare>\n<rifl_solare>0.4</rifl_solare>\n"
                       "<fattore_solare_scherm_diretto />\n<fattore_solare_scherm_diffuso />\n</schermi_solari>\n"
                       "<ostruzioni>\n<d />\n<h />\n<x>0</x>\n</ostruzioni>\n<aggetti_orizzontali>\n<d />\n<h />\n<a>0</a>\n"
                       "</aggetti_orizzontali>\n<aggetti_verticali>\n<d />\n<h />\n<b>0</b>\n</aggetti_verticali>\n");
    // A single window on wall 6 with an empty area. Only number, quantity and exposure vary.
    const auto finestra = [&](int numero, int quantita, const char* esp) {
        return QStringLiteral("<elemento_trasparente_singolo>\n<numero>%1</numero>\n<quantita>%2</quantita>\n<parete>6</parete>\n"
                              "<superficie />\n<esposizione>%3</esposizione>\n")
                   .arg(numero)
                   .arg(quantita)
                   .arg(QString::fromLatin1(esp)) +
               schermi + QStringLiteral("</elemento_trasparente_singolo>\n");
    };
    // Bridges 4 and 6 become numbers 1 and 2 of the wall they precede. Their lengths 5 and 2.5 are
    // the sizes of the negative row areas.
    const QString ponti = QStringLiteral("<ponte_termico>\n<numero_pt>1</numero_pt>\n<codice_pt />\n"
                                         "<trasmittanza_lineica>0.123</trasmittanza_lineica>\n<lunghezza>5</lunghezza>\n"
                                         "</ponte_termico>\n<ponte_termico>\n<numero_pt>2</numero_pt>\n<codice_pt />\n"
                                         "<trasmittanza_lineica>0.05</trasmittanza_lineica>\n<lunghezza>2.5</lunghezza>\n"
                                         "</ponte_termico>\n");
    // Numbering skips nothing for M4, which is left out unnumbered. "OR" gives exposure "H" on the
    // roof and the window but none on the ground floor, and the window row with an empty
    // orientation gets "N".
    EXPECT_EQ(t, QStringLiteral("<elementi>\n") + finestra(1, 2, "S") +
                     // 20 - 3 = 17.
                     CndSezOpaco(2, 1, "17", "S", "3", "AE") + CndSezOpaco(3, 1, "12", "SE", "3", "AE", ponti) +
                     // An inside wall has no exposure.
                     CndSezOpaco(4, 2, "8", "", "", "3") + CndSezOpaco(5, 4, "50", "", "", "1") +
                     CndSezOpaco(6, 5, "50", "H", "1", "AE") + finestra(7, 3, "H") + finestra(8, 1, "N") +
                     QStringLiteral("</elementi>\n"))
        << t.toStdString();
    // Every row found its component, so no warning is raised.
    EXPECT_TRUE(s.avvisi.isEmpty());
}

TEST(CenedPiuElementi, ComponentMissingFromTheJobIsReportedWithItsKey) {
    StatoCenedPiu s = CndSezStatoElementi();
    // M9, F12 and Z8 are not among the components. The warnings follow row order and name each by
    // type letter and number.
    const QString t = CndSezElementi(s, {CndSezRiga("M", 9, 10.0), CndSezRiga("F", 12, 2.0), CndSezRiga("Z", 8, -1.0),
                                         CndSezRiga("M", 2, 10.0)});
    EXPECT_EQ(s.avvisi, (QStringList{QStringLiteral("Zona 3 - Uffici: Elemento M9 inserito nel prospetto non trovato tra i componenti."),
                                     QStringLiteral("Zona 3 - Uffici: Elemento F12 inserito nel prospetto non trovato tra i componenti."),
                                     QStringLiteral("Zona 3 - Uffici: Elemento Z8 inserito nel prospetto non trovato tra i componenti.")}));
    // The wall that exists is still written, numbered 1, with its unknown bridge left empty.
    EXPECT_TRUE(t.startsWith(QStringLiteral("<elementi>\n<elemento_opaco>\n<numero>1</numero>\n")));
    // The unknown bridge Z8 still attaches to the next wall, with its length 1 taken from the row
    // and its transmittance empty.
    EXPECT_TRUE(t.contains(QStringLiteral("<trasmittanza_lineica />\n<lunghezza>1</lunghezza>")));
}

TEST(CenedPiuElementi, Shading) {
    StatoCenedPiu s = CndSezStatoElementi();
    // Shading row 1 with its overhang and fin depths and heights, and obstruction angles keyed by
    // exposure.
    OmbraCenedPiu o;
    o.hb = 0.8;
    // 0.3 + 0.7 = 1.0, the h written for the horizontal overhang; likewise 0.1 + 0.6 = 0.7 for the
    // vertical fin.
    o.ha = 0.3 + 1.4 / 2; // H_a 0.3 over a window 1.4 high
    o.bd = 0.4;
    o.bc = 0.1 + 1.2 / 2;
    o.ostruzione.insert(QStringLiteral("SO"), 12);
    o.ostruzione.insert(QStringLiteral("S"), 0);
    // Keyed by 1, the shading id both elevation rows carry.
    s.ombre.insert(1, o);
    // Same wall, two rows: the first faces "SO", which has an obstruction entry; the second faces
    // "OR", which has none.
    const QString t = CndSezElementi(s, {CndSezRiga("M", 2, 10.0, "SO", 1), CndSezRiga("M", 2, 10.0, "OR", 1)});
    // On the first wall the "SO" obstruction 12 goes to x, and the overhang and fin are written
    // with their a and b empty.
    EXPECT_TRUE(t.contains(QStringLiteral("<ostruzioni>\n<d />\n<h />\n<x>12</x>\n</ostruzioni>\n<aggetti_orizzontali>\n"
                                          "<d>0.8</d>\n<h>1</h>\n<a />\n</aggetti_orizzontali>\n<aggetti_verticali>\n"
                                          "<d>0.4</d>\n<h>0.7</h>\n<b />\n</aggetti_verticali>\n")))
        << t.toStdString();
    // "H" is no exposure of the shading row: everything 0.
    EXPECT_TRUE(t.contains(QStringLiteral("<esposizione>H</esposizione>")));
    // Only the second wall writes zeros, so exactly one "<a>0</a>" appears in the text.
    EXPECT_EQ(t.count(QStringLiteral("<a>0</a>")), 1);
}

// ---- The test job in both modes --------------------------------------------------------------

namespace {

// Loads the test job into the empty master and returns the first database error, or the empty
// string when all statements succeed.
QString CndSezLavoro(db::Database& job) {
    QString e;
    // After a failure, later statements are skipped, and the failing SQL is appended once in
    // brackets; the '[' check stops it being appended again.
    const auto x = [&](const QString& sql, const QVariantList& v = {}) {
        if (e.isEmpty()) e = db::EseguiComando(job, db::Istruzione(sql, v), 0);
        if (!e.isEmpty() && !e.contains(QLatin1Char('['))) e += QStringLiteral(" [") + sql + QLatin1Char(']');
    };
    // Central plant for the building, one generator for heating and hot water: "Rc+Ac".
    x(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0, EdPubblico=0, TEMP_OUT_ADOTTATA=-5, DistrRiscSempl=0, "
                     "RaccAcsUtile=0"));
    // The municipality, province, climate zone and degree-days the file's location leaves are read
    // from.
    x(QStringLiteral("UPDATE Dati_Comune SET Comune='CASSANO D''ADDA', Provincia='MI', Zona_Climatica='E', Gradi_Giorno=2404"));
    x(QStringLiteral("UPDATE Dati_Climatici SET GEN=1.7, FEB=4.2, MAR=9.2, APR=14.0, MAG=17.9, GIU=22.5, LUG=25.1, "
                     "AGO=24.1, \"SET\"=20.4, OTT=14.0, NOV=7.9, DIC=3.1 WHERE VARIABILE='Tmed'"));
    // AltzMedia 2.8 is the height written for every zone under central heating. Qd 6000 W plus Qv
    // 1700 W gives the branch's 7.7 kW.
    x(QStringLiteral("UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)', Descrizione='Palazzina', AltzMedia=2.8, "
                     "Qd_Edificio=6000, Qv_Edificio=1700"));
    // The two zones, with the category, areas, volumes and areal heat capacity (165 and 120) that
    // the zone leaves come from.
    x(QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, SUPERF_PIANTA_NETTA, SUPERF_PIANTA_LORDA, "
                     "VOLUME_NETTO, VOLUME_LORDO, CapTareica, AltzMedia, Qg, NR_Edificio) VALUES "
                     "(1, 1, 'Alloggio A', 'E.1 (1)', 80, 95.5, 216, 290.25, 165, 2.7, 4500, 1), "
                     "(2, 2, 'Negozio', 'E.5', 40, 48, 120, 156.6, 120, 3.0, 3200, 1)"));
    // Zone 1's rooms are 60 and 20 m2 at 2.7 m, giving 162 and 54 m3. These sum to the zone's 216,
    // which is the denominator of the 0.625 air-change rate.
    x(QStringLiteral("INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC, RICAMBI_C) "
                     "VALUES (1, 1, 1, 'Soggiorno', 2.7, 60, 0.5), (2, 1, 2, 'Bagno', 2.7, 20, 1.0), "
                     "(3, 2, 1, 'Negozio', 3.0, 40, 2.0)"));
    // The plant: an electric heat pump (the building's row 0).
    x(QStringLiteral("UPDATE Rendimenti SET GEN_SCELTO=3, GEN_CON_ACS=-1, ETA_SEN=40, ETA_C=95, ETA_D=92, TERM_DI_EROGA='4', "
                     "TIPO_REGOLAZ='21', TIPO_POSA_TUBAZ='B', ISOL_TUBI=1, EmissPompaW=50, EmissPompaRun=0, DistrPompaW=120, "
                     "DistrPompaRun=0, DistrPompaVar=1, Accumulo=10, AccLitri=1, QHSTOT_CCR=36000, AcsInstInt=1, "
                     "RendConv=85, TipoComb=8 WHERE ID_ZONA=0"));
    // One row per zone. Persone 6 is the shop's 6 in the hot-water leaf.
    x(QStringLiteral("INSERT INTO Rendimenti (ID_ZONA, Persone) VALUES (1, 3), (2, 6)"));
    // Any existing heat-pump row of the building is removed, so only the one inserted next is
    // read.
    x(QStringLiteral("DELETE FROM Pompa_Calore WHERE ID_ZONA=0"));
    // (300 + 100) W gives 0.4 kW electric, and 12000 W gives 12 kW nominal.
    x(QStringLiteral("INSERT INTO Pompa_Calore (ID_ZONA, ELETTR_CHIMICA, TES_C_V, PPO_PO, PAV_PO, PN_PO) "
                     "VALUES (0, 1, 1, 300, 100, 12000)"));
    const double cop[12] = {3.2, 3.4, 3.6, 3.8, 0, 0, 0, 0, 0, 3.8, 3.5, 3.2};
    // The building's monthly rows get their COP through UPDATE, while each zone gets twelve rows
    // of QhIdeal 100 and 50. These give 1200 + 600 MJ toward the combined need of (36000 + 1800) /
    // 3.6 = 10500.
    for (int m = 1; m <= 12; ++m) {
        x(QStringLiteral("UPDATE Ris_Zone_CCR SET COPm=? WHERE ID_ZONA=0 AND MESE=?"), {cop[m - 1], m});
        x(QStringLiteral("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, QhIdeal) VALUES (1, ?, 100), (2, ?, 50)"), {m, m});
    }
    // Structures with their transmittance typed (no layers).
    x(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Upot_O, Spessore, Colore, Inclinazione, "
                     "TempEsterna, TrasmNota, ChkEsiste) VALUES "
                     "('M', 1, 'Parete esterna', 'T', 0.28, 380, 103, 0, -5, 1, 0), "
                     "('M', 2, 'Parete verso le cantine', 'U', 0.5, 250, NULL, 0, 5, 1, 0), "
                     "('P', 1, 'Pavimento su terreno', 'G', 0.3, 400, 2, 0, 10, 1, 0), "
                     "('S', 1, 'Copertura inclinata', 'T', 0.25, 300, 1, 30, -5, 1, 0)"));
    // The double window: frame 2 outside single glazed, frame 1 inside double glazed.
    x(QStringLiteral("INSERT INTO Finestre (Fin, Tp, Descrizione, S_Def, R_schermi, L_T, H_T, U_TconRL, ChkEsiste) "
                     "VALUES (1, 'T', 'Finestra doppia', 1.5, 0.2, 100, 150, 1, 0)"));
    // R_interc 0.18 is the gap resistance read as R 180, which the air-gap table maps to 12 mm and
    // "0,8". The frame and glazing values feed the hand values in the test below.
    x(QStringLiteral("INSERT INTO Telai (Fin, Nr_Telaio, Hi_P, He_P, U_TconRL, U_T, Ag, Af, Lg, Kv, S_V1, S_V2, S_V3, R_12, "
                     "K_D12, R_interc, F_Trasm) VALUES "
                     "(1, 1, 8, 25, 1, 2.0, 1.0, 0.5, 4.0, 1.0, 4, 4, 0, 0.327, 0.05, 0.18, 0.6), "
                     "(1, 2, 8, 25, 1, 2.0, 1.0, 0.5, 4.0, 1.0, 4, 0, 0, 0, 0, 0.18, 0.8)"));
    // Bridge 1 at 0.15 W/mK; the elevation row of -5 m2 gives its 5 m length.
    x(QStringLiteral("INSERT INTO Ponti_T (P_T, Descrizione, Tp, Largh, U_P, U_C) VALUES (1, 'Balcone', 'T', 0.2, 0.15, 0.15)"));
    // The overhang: H 1.4 and H_a 0.3 give h 1, H_b 0.8 is the depth, and OstruzS 10 becomes the
    // south obstruction.
    x(QStringLiteral("INSERT INTO Ombre (ID, Descrizione, H, H_a, H_b, B, B_c, B_d, OstruzS) "
                     "VALUES (1, 'Balcone superiore', 1.4, 0.3, 0.8, 0, 0, 0, 10)"));
    // Elevations of the rooms: window and bridge before the wall they belong to.
    x(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, Largh, "
                     "ORIENTAMENTO, ID_OMBR) VALUES "
                     "(1, 1, 'F', 1, -3.0, 0, 'S', 1), (1, 2, 'Z', 1, -5.0, 0.2, 'S', 0), (1, 3, 'M', 1, 20.0, 0, 'S', 0), "
                     "(1, 4, 'M', 2, 12.0, 0, 'N', 0), (1, 5, 'P', 1, 50.0, 0, 'OR', 0), (1, 6, 'S', 1, 50.0, 0, 'OR', 0), "
                     "(3, 1, 'F', 1, -1.5, 0, 'E', 0), (3, 2, 'M', 1, 15.0, 0, 'E', 0), (3, 3, 'P', 1, 40.0, 0, 'OR', 0)"));
    return e;
}

class CenedPiuLavoroProva : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test gets its own copy of the empty-job master in a temporary directory, so the
        // statements above never touch a shared file.
        ASSERT_TRUE(test::ApriLavoroVuoto(lavoroDir.path(), job));
        ASSERT_EQ(db::ApriDatabase(clima, QStringLiteral(BV_STAGE_DIR "/Archivi/BvClima.dat"), true), db::DatabaseAperto);
        // The load must succeed before any test runs; a returned error stops the test here, with
        // the failing SQL.
        ASSERT_EQ(CndSezLavoro(job), QString());
        richiesta.certificato.tipoAce = 1;
        richiesta.certificato.codiceCertificatore = QStringLiteral("12345");
        richiesta.certificato.cognome = QStringLiteral("Neri");
        richiesta.certificato.nome = QStringLiteral("Giulia");
        // Both zones are selected for export.
        richiesta.zone = {{1, true}, {2, true}};
        richiesta.cartella = uscita.path();
        richiesta.nomeLavoro = QStringLiteral("Palazzina");
    }
    // The file against its expected text; on a difference the file written is kept beside
    // the build for inspection.
    void ConfrontaAtteso(const QString& file, const QString& atteso) {
        const QByteArray x = CndSezLeggi(file);
        const QByteArray a = CndSezLeggi(QStringLiteral(BV_SOURCE_DIR "/tests/export/golden/") + atteso);
        if (x != a) {
            QFile out(QDir::current().filePath(atteso));
            if (out.open(QIODevice::WriteOnly)) out.write(x);
        }
        // The copy is made before this check, so a missing expected file still leaves a written
        // file to start from.
        ASSERT_FALSE(a.isEmpty()) << atteso.toStdString();
        EXPECT_TRUE(x == a) << "differs from golden/" << atteso.toStdString() << " (written to " << QDir::currentPath().toStdString()
                            << ")";
    }
    // Every component a written element names is a written component; every association a
    // written room, system and branch.
    static void RiferimentiScritti(const QByteArray& x) {
        const QString t = QString::fromUtf8(x);
        const qsizetype ace = t.indexOf(QStringLiteral("<subalterni>"));
        for (qsizetype i = t.indexOf(QStringLiteral("<dati_subalterno>"), ace); i >= 0;
             i = t.indexOf(QStringLiteral("<dati_subalterno>"), i + 1)) {
            // The subunit is cut at its closing tag, so the numbers of one subunit are never
            // matched against another's walls.
            const qsizetype fine = t.indexOf(QStringLiteral("</dati_subalterno>"), i);
            const QString u = t.mid(i, fine - i);
            const qsizetype el = u.indexOf(QStringLiteral("<elementi>"));
            QSet<QString> scritti;
            // The patterns include "\r\n" because this reads the raw file, whose line ends are
            // CRLF.
            for (const QRegularExpressionMatch& m :
                 QRegularExpression(QStringLiteral("<parete_(?:opaca|trasparente)>\r\n<numero>(\\d+)</numero>")).globalMatch(u.left(el)))
                scritti.insert(m.captured(1));
            for (const QRegularExpressionMatch& m :
                 QRegularExpression(QStringLiteral("<parete(?:_int|_ext)?>(\\d+)</parete")).globalMatch(u.mid(el)))
                EXPECT_TRUE(scritti.contains(m.captured(1))) << "parete " << m.captured(1).toStdString();
        }
        // Collects the numbers written as the first child of each element with the given tag.
        const auto numeri = [&](const char* elemento, const char* campo) {
            QSet<QString> n;
            const QString re = QStringLiteral("<%1>\r\n<%2>(\\d+)</%2>").arg(QString::fromLatin1(elemento), QString::fromLatin1(campo));
            for (const QRegularExpressionMatch& m : QRegularExpression(re).globalMatch(t)) n.insert(m.captured(1));
            return n;
        };
        const QSet<QString> centrali = numeri("dati_centrale_termica", "centrale_termica");
        const QSet<QString> sistemi = numeri("dati_sistema_impiantistico", "sistema_impiantistico");
        const QSet<QString> rami = numeri("dati_ramificazione", "ramificazione");
        // A branch, system and central in sequence is the shape of an association, so each match
        // is one zone's reference to check.
        for (const QRegularExpressionMatch& m :
             QRegularExpression(QStringLiteral("<ramificazione>(\\d+)</ramificazione>\r\n<sistema_impiantistico>(\\d+)"
                                               "</sistema_impiantistico>\r\n<centrale_termica>(\\d+)</centrale_termica>"))
                 .globalMatch(t)) {
            EXPECT_TRUE(rami.contains(m.captured(1)));
            EXPECT_TRUE(sistemi.contains(m.captured(2)));
            EXPECT_TRUE(centrali.contains(m.captured(3)));
        }
    }

    QTemporaryDir lavoroDir, uscita;
    db::Database job, clima;
    ui::UiScriptata ui;
    RichiestaCenedPiu richiesta;
};

} // namespace

TEST_F(CenedPiuLavoroProva, OneFileOfBothZones) {
    // The default locale is set to Italian for the export and restored afterwards. The check for
    // commas below shows that numbers are not written with the locale's decimal comma.
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
    QLocale::setDefault(prima);
    ASSERT_TRUE(e.riuscito) << e.errore.toStdString();
    // In one-file mode the file is named after the job plus " - CENED+ Edificio.xml".
    const QString f = uscita.filePath(QStringLiteral("Palazzina - CENED+ Edificio.xml"));
    EXPECT_EQ(CndSezValida(f).toStdString(), "");
    const QByteArray x = CndSezLeggi(f);
    RiferimentiScritti(x);
    // CRLF is folded to "\n" for the text checks; the raw bytes go to the reference check and to
    // the expected-file comparison.
    const QString t = QString::fromUtf8(x).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    // The double window, frames 5 (outer) and 6 (inner), hand values:
    //   inner: Rg = 1/8 + 1/25 + (4 + 4)/1000 + 0.327 = 0.5, Ug 2;
    //          Uw = (1.0/0.5 + 2.0 x 0.5 + 0.05 x 4)/1.5 = 3.2/1.5 = 2.133;
    //   outer: Rg = 0.165 + 0.004 = 0.169, Ug = 5.917 to 2 decimals 5.92;
    //          Uw = (1.0/0.169 + 2.0 x 0.5)/1.5 = 4.611; single glazing: no spacer, no edge.
    EXPECT_TRUE(t.contains(QStringLiteral("<trasmittanza>4.611</trasmittanza>\n<conduttanza />\n"
                                          "<trasmittanza_vetro>5.92</trasmittanza_vetro>\n<trasmittanza_telaio />\n"
                                          "<trasmittanza_lineica_distanziatore />\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("<trasmittanza>2.133</trasmittanza>\n<conduttanza />\n"
                                          "<trasmittanza_vetro>2</trasmittanza_vetro>\n<trasmittanza_telaio />\n"
                                          "<trasmittanza_lineica_distanziatore>0.05</trasmittanza_lineica_distanziatore>\n")));
    // Zone 1's elements: the double window, 3 m2 over 1.5 m2 = 2, gap for R 180: 12 mm, "0,8";
    // the overhang 0.8 deep at 0.3 + 1.4/2 = 1 m; the obstruction to the south 10.
    EXPECT_TRUE(t.contains(QStringLiteral(
        "<elementi>\n<elemento_trasparente_doppio>\n<numero>1</numero>\n<quantita>2</quantita>\n<parete_int>6</parete_int>\n"
        "<parete_ext>5</parete_ext>\n<esposizione>S</esposizione>\n<spessore_intercapedine>12</spessore_intercapedine>\n"
        "<superfici_trattate>0</superfici_trattate>\n<emissivita>0,8</emissivita>\n<schermi_solari>\n"
        "<grado_trasparenza>Altamente traslucida o perforata</grado_trasparenza>\n<colore>Bianco</colore>\n"
        "<tipo_schermo>Schermatura solare esterna</tipo_schermo>\n<trasm_solare>0.4</trasm_solare>\n"
        "<rifl_solare>0.4</rifl_solare>\n<fattore_solare_scherm_diretto />\n<fattore_solare_scherm_diffuso />\n"
        "</schermi_solari>\n<ostruzioni>\n<d />\n<h />\n<x>10</x>\n</ostruzioni>\n<aggetti_orizzontali>\n<d>0.8</d>\n"
        "<h>1</h>\n<a />\n</aggetti_orizzontali>\n")))
        << t.toStdString();
    // The wall net of the window, 20 - 3 = 17 m2, with the bridge of 5 m at 0.15 W/mK.
    EXPECT_TRUE(t.contains(QStringLiteral(
        "<numero>2</numero>\n<quantita>1</quantita>\n<parete>1</parete>\n<superficie>17</superficie>\n"
        "<esposizione>S</esposizione>\n<inclinazione>3</inclinazione>\n<ambiente_circostante />\n"
        "<zona_ambiente_circostante>AE</zona_ambiente_circostante>\n<ponti_termici>\n<ponte_termico>\n"
        "<numero_pt>1</numero_pt>\n<codice_pt />\n<trasmittanza_lineica>0.15</trasmittanza_lineica>\n"
        "<lunghezza>5</lunghezza>\n</ponte_termico>\n</ponti_termici>\n")));
    // Net opaque areas: zone 1 17 + 12 + 50 + 50 = 129, zone 2 (15 - 1.5) + 40 = 53.5;
    // air changes of zone 1 (0.5 x 162 + 1.0 x 54)/216 = 0.625; central heating takes the
    // building's mean height.
    EXPECT_TRUE(t.contains(QStringLiteral("<destinazione_uso>E.1(1)</destinazione_uso>\n<pubblico>0</pubblico>\n"
                                          "<altezza_media_netta>2.8</altezza_media_netta>\n")));
    // Zone 1's area of 129 m2 follows its capacity 165.
    EXPECT_TRUE(t.contains(QStringLiteral("<capacita_termica_areica>165</capacita_termica_areica>\n<area_totale>129</area_totale>\n")));
    // Zone 2's 53.5 m2: the 15 m2 wall less its 1.5 m2 window, plus the 40 m2 floor.
    EXPECT_TRUE(t.contains(QStringLiteral("<area_totale>53.5</area_totale>\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("<ricambi_orari>0.625</ricambi_orari>")));
    // The shop (E.5): activity 8 with its 6 persons.
    EXPECT_TRUE(t.contains(QStringLiteral("<acs>\n<produzione>0</produzione>\n<tipo_attivita>8</tipo_attivita>\n<stelle />\n"
                                          "<nu>6</nu>\n</acs>\n")));
    // The heat pump: COP over ETA_SEN 40 %: 3.2 / 0.4 = 8, 3.4 / 0.4 = 8.5, 3.5 / 0.4 = 8.75;
    // electric power (300 + 100) W, heat 12000 W; the whole building: no total need.
    EXPECT_TRUE(t.contains(QStringLiteral("<cop_gen>8</cop_gen>\n<cop_feb>8.5</cop_feb>\n<cop_mar>9</cop_mar>\n"
                                          "<cop_apr>9.5</cop_apr>\n<cop_mag>1</cop_mag>\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("<cop_nov>8.75</cop_nov>\n<cop_dic>8</cop_dic>\n<potenza_elettrica>0.4</potenza_elettrica>\n"
                                          "<potenza_termica_nominale>12</potenza_termica_nominale>\n")));
    // Exporting the whole building leaves the total volume and need empty; in the per-zone files
    // below the need is written.
    EXPECT_TRUE(t.contains(QStringLiteral("<volume_totale />\n<fabbisogno_totale />\n")));
    // The branch's heat: (6000 + 1700) W.
    EXPECT_TRUE(t.contains(QStringLiteral("<potenza_elettrica>0.05</potenza_elettrica>\n<potenza_termica>7.7</potenza_termica>\n")));
    // No number written as digits, a comma, then digits, except inside "emissivita", whose values
    // keep their comma.
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral(">-?[0-9]+,[0-9]+</(?!emissivita)"))));
    ConfrontaAtteso(f, QStringLiteral("CenedPiuPalazzina.xml"));

    // Told: the permeance of the structures with typed transmittance, nothing else.
    for (const QString& m : e.mancanti) EXPECT_TRUE(m.contains(QStringLiteral("permeabilità al vapore"))) << m.toStdString();
    EXPECT_EQ(e.mancanti.size(), 4);
    EXPECT_TRUE(e.avvisi.isEmpty()) << e.avvisi.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CenedPiuLavoroProva, OneFilePerZone) {
    // fileUnico false writes one file per zone, named " - CENED+ ZONA n.xml".
    richiesta.fileUnico = false;
    const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
    ASSERT_TRUE(e.riuscito) << e.errore.toStdString();
    for (int n : {1, 2}) {
        const QString f = uscita.filePath(QStringLiteral("Palazzina - CENED+ ZONA %1.xml").arg(n));
        EXPECT_EQ(CndSezValida(f).toStdString(), "") << n;
        RiferimentiScritti(CndSezLeggi(f));
        ConfrontaAtteso(f, QStringLiteral("CenedPiuPalazzinaZona%1.xml").arg(n));
    }
    // A file of some zones: the combined room's total need (36000 + 12 x 100 + 12 x 50) MJ / 3.6.
    const QByteArray x = CndSezLeggi(uscita.filePath(QStringLiteral("Palazzina - CENED+ ZONA 2.xml")));
    // Zone 2's file writes the combined room's need: (36000 + 12 × 100 + 12 × 50) / 3.6 = 10500.
    EXPECT_TRUE(x.contains("<fabbisogno_totale>10500</fabbisogno_totale>"));
}

TEST_F(CenedPiuLavoroProva, MissingComponentAndZoneWithoutElements) {
    // Adds a row for wall M9, which does not exist, to room 1 after its six rows.
    ASSERT_EQ(db::EseguiComando(job, db::Istruzione(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, "
                                                                   "ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) VALUES (1, 7, 'M', 9, 4, 'N')")),
                                0),
              QString());
    // Deleting every row of room 3 leaves zone 2 with no elements.
    ASSERT_EQ(db::EseguiComando(job, db::Istruzione(QStringLiteral("DELETE FROM Prospetti_Locali WHERE ID_LOCALE=3")), 0), QString());
    const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
    ASSERT_TRUE(e.riuscito) << e.errore.toStdString();
    const QString f = uscita.filePath(QStringLiteral("Palazzina - CENED+ Edificio.xml"));
    EXPECT_EQ(CndSezValida(f).toStdString(), "");
    // The warnings list zone 2's empty elements first, then zone 1's missing component with its
    // key.
    EXPECT_EQ(e.avvisi,
              (QStringList{QStringLiteral("Zona 2 - Negozio: i locali della zona non hanno elementi nei prospetti; la zona è "
                                          "esportata senza elementi."),
                           QStringLiteral("Zona 1 - Alloggio A: Elemento M9 inserito nel prospetto non trovato tra i componenti.")}));
    // Shown to the user as an error, with the key.
    EXPECT_TRUE(ui.mostrato(QStringLiteral("Elemento M9 inserito nel prospetto non trovato tra i componenti.")));
    // Zone 2 has empty elements and no component types (none used).
    const QString t = QString::fromUtf8(CndSezLeggi(f)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Zone 2's walls and elements are both written as empty containers.
    EXPECT_TRUE(t.contains(QStringLiteral("<pareti>\n</pareti>\n<elementi>\n</elementi>\n")));
}

// A zone whose calculation never ran: the height never computed (Null; a height not above 0 is
// none either), the heat capacity of the column's default 0 or less, the opaque area of a zone
// without elements and the air changes of rooms without floor area x height are missing (empty
// leaf, named), never written 0.
TEST_F(CenedPiuLavoroProva, NeverComputedValuesAreMissing) {
    // Both a Null and a zero building height are run on the same job. The other statements repeat
    // with the same effect, so the second run sees the same zone data.
    for (const char* altezza : {"NULL", "0"}) {
        SCOPED_TRACE(altezza);
        ASSERT_EQ(db::EseguiComando(job, db::Istruzione(QStringLiteral("UPDATE Dati_Edificio SET AltzMedia=") + QLatin1String(altezza)), 1),
                  QString());
        // Zone 1 gets capacity 0 and zone 2 gets -3. Zone 2 also loses its elevation rows and has
        // its room heights set to 0, leaving no area and no air-change rate.
        for (const char* sql : {"UPDATE Zone SET CapTareica=0 WHERE ID_ZONA=1",
                                "UPDATE Zone SET CapTareica=-3 WHERE ID_ZONA=2", "DELETE FROM Prospetti_Locali WHERE ID_LOCALE=3",
                                "UPDATE Locali_Gen SET ALTEZZA=0 WHERE ID_ZONA=2"})
            ASSERT_EQ(db::EseguiComando(job, db::Istruzione(QString::fromLatin1(sql)), 0), QString()) << sql;
        const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
        ASSERT_TRUE(e.riuscito) << e.errore.toStdString();
        const QString f = uscita.filePath(QStringLiteral("Palazzina - CENED+ Edificio.xml"));
        EXPECT_EQ(CndSezValida(f).toStdString(), "");
        const QString t = QString::fromUtf8(CndSezLeggi(f)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Both zones: no height (central heating takes the building's), no capacity.
        EXPECT_EQ(t.count(QStringLiteral("<altezza_media_netta />")), 2);
        EXPECT_EQ(t.count(QStringLiteral("<capacita_termica_areica />")), 2);
        EXPECT_FALSE(t.contains(QStringLiteral("<altezza_media_netta>0</altezza_media_netta>")));
        EXPECT_FALSE(t.contains(QStringLiteral("<capacita_termica_areica>0</capacita_termica_areica>")));
        // Zone 1 keeps its area 17 + 12 + 50 + 50 = 129 and its rate 0.625; zone 2 has neither.
        EXPECT_TRUE(t.contains(QStringLiteral("<area_totale>129</area_totale>")));
        // Only zone 2's area is missing, so exactly one empty leaf appears.
        EXPECT_EQ(t.count(QStringLiteral("<area_totale />")), 1);
        EXPECT_TRUE(t.contains(QStringLiteral("<ricambi_orari>0.625</ricambi_orari>")));
        EXPECT_EQ(t.count(QStringLiteral("<ricambi_orari />")), 1);
        EXPECT_FALSE(t.contains(QStringLiteral("<area_totale>0</area_totale>")));
        EXPECT_FALSE(t.contains(QStringLiteral("<ricambi_orari>0</ricambi_orari>")));
        // Each missing value is named with the zone's id and description, and the column it comes
        // from where there is one.
        for (const char* m : {"Zona 1 - Alloggio A: altezza media netta (AltzMedia)",
                              "Zona 1 - Alloggio A: capacità termica areica (CapTareica)",
                              "Zona 2 - Negozio: altezza media netta (AltzMedia)",
                              "Zona 2 - Negozio: capacità termica areica (CapTareica)",
                              "Zona 2 - Negozio: area totale dei componenti opachi",
                              "Zona 2 - Negozio: ricambi d'aria orari (nessun locale con superficie e altezza)"})
            EXPECT_TRUE(e.mancanti.contains(QString::fromUtf8(m))) << m << "\n" << e.mancanti.join(QLatin1Char('\n')).toStdString();
    }
}

// A new job (Milano, E.1 (1), one wall) whose plant was never described: its efficiency row
// holds only the columns' defaults (no generator kind, RendConv 0, TipoComb 0, the fans' and
// pumps' flags and powers 0). The file carries no plant value for them, and says so:
//
// | leaf                                   | before                              | now                          |
// |----------------------------------------|-------------------------------------|------------------------------|
// | generatore_acs/tipo_apparecchio        | "Generatore a gas di tipo istantaneo..." (RendConv 0) | empty, named |
// | generatore_acs/descrizione             | "Tipo B con pilota permanente"      | empty, named                 |
// | generatore_acs/combustibile            | 1 (TipoComb 0 read as gas oil)      | empty, named                 |
// | generatore_acs/ubicazione              | "Ambiente esterno" (AcsInstInt 0)   | empty, named                 |
// | generatore_acs/tipo_bruciatore         | "Bruciatore atmosferico"            | empty, named                 |
// | tipo_funzionamento_generatori          | "Interruzione della circolazione..." (DistrPompaRun 0) | empty, named |
// | heating emissione/tipo_funzionamento   | "Con arresto del ventilatore..."    | empty, named                 |
// | heating emissione/potenza_elettrica    | 0 (EmissPompaW 0)                   | empty, named                 |
// | heating distribuzione/tipo_funzionamento | "Asservito alla produzione di calore" | empty, named             |
// | heating distribuzione/elettropompa     | "Pompa a velocità costante"         | empty, named                 |
// | heating distribuzione/potenza_elettrica | 0 (DistrPompaW 0)                  | empty, named                 |
// | ricambi_serra, apribile, attivita, fatt_pres_medio_giorno, numero_terminali, hot-water potenza_elettrica | the format's fixed values | kept, named as fixed |
TEST(CenedPiuLavoroNuovo, PlantNeverDescribedWritesNoInventedValues) {
    // Uses its own job and directories instead of the fixture, because it needs the master with no
    // plant data at all.
    QTemporaryDir dir, uscita;
    db::Database job, clima;
    ui::UiScriptata ui;
    ASSERT_TRUE(test::ApriLavoroVuoto(dir.path(), job));
    ASSERT_EQ(db::ApriDatabase(clima, QStringLiteral(BV_STAGE_DIR "/Archivi/BvClima.dat"), true), db::DatabaseAperto);
    // Only the municipality, category and one wall are set; the efficiency row keeps the master's
    // defaults.
    for (const char* sql : {"UPDATE Dati_Comune SET Comune='MILANO', Provincia='MI', Zona_Climatica='E', Gradi_Giorno=2404",
                            "UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)'",
                            "INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Upot_O, Spessore, TempEsterna, TrasmNota, "
                            "ChkEsiste) VALUES ('M', 1, 'Nuova struttura', 'T', 0.383, 230, -5, 1, 0)"})
        ASSERT_EQ(db::EseguiComando(job, db::Istruzione(QString::fromLatin1(sql)), 0), QString()) << sql;
    // No zones are set and fileUnico is left as it is, and the file is written as the building
    // file named below.
    RichiestaCenedPiu r;
    r.certificato.tipoAce = 1;
    r.cartella = uscita.path();
    r.nomeLavoro = QStringLiteral("Orologio");
    const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, r);
    ASSERT_TRUE(e.riuscito) << e.errore.toStdString();
    const QString f = uscita.filePath(QStringLiteral("Orologio - CENED+ Edificio.xml"));
    EXPECT_EQ(CndSezValida(f).toStdString(), "");
    const QString t = QString::fromUtf8(CndSezLeggi(f)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The file, the missing entries and the fixed values are joined so that a failed check shows
    // all three.
    const QString tutto = t + QStringLiteral("\n---\n") + e.mancanti.join(QLatin1Char('\n')) + QStringLiteral("\n---\n") +
                          e.fissi.join(QLatin1Char('\n'));
    // None of these texts, which the defaults would have chosen, may appear in the file.
    for (const char* inventato : {"istantaneo", "Tipo B con pilota", "Ambiente esterno", "Bruciatore atmosferico",
                                  "<combustibile>1</combustibile>", "Interruzione della circolazione", "Con arresto del ventilatore",
                                  "Asservito alla produzione", "Pompa a velocità costante"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(inventato))) << inventato << "\n" << tutto.toStdString();
    // The hot-water generator keeps its code and index, leaves every described leaf empty, and
    // writes the fixed power 0.
    EXPECT_TRUE(t.contains(QStringLiteral("<generatore_acs>\n<codice_generatore>1</codice_generatore>\n<indice>1</indice>\n"
                                          "<tipo_apparecchio />\n<descrizione />\n<combustibile />\n<rendimento />\n"
                                          "<ubicazione />\n<tipo_bruciatore />\n<potenza_elettrica>0</potenza_elettrica>\n")))
        << tutto.toStdString();
    // The generators' mode is empty, because DistrPompaRun 0 no longer chooses a text.
    EXPECT_TRUE(t.contains(QStringLiteral("<tipo_funzionamento_generatori />\n"))) << tutto.toStdString();
    // The emission has its fixed one terminal but no mode and no power.
    EXPECT_TRUE(t.contains(QStringLiteral("<numero_terminali>1</numero_terminali>\n<tipo_funzionamento />\n<potenza_elettrica />\n")))
        << tutto.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("<distribuzione>\n<tipo_funzionamento />\n<elettropompa />\n<potenza_elettrica />\n")))
        << tutto.toStdString();
    // Named: what is missing, and the format's fixed values kept.
    const QString imp = QStringLiteral("Impianto di riscaldamento dell'edificio: ");
    const QString acs = QStringLiteral("Impianto di acqua calda sanitaria dell'edificio: ");
    // Each entry names the leaves left empty and, in brackets, the columns whose values were
    // missing or unusable.
    for (const QString& m : {acs + QStringLiteral("generatore di acqua calda sanitaria non descritto (RendConv): tipo di "
                                                  "apparecchio, descrizione, ubicazione e bruciatore"),
                             acs + QStringLiteral("combustibile (TipoComb)"),
                             imp + QStringLiteral("funzionamento dei generatori (DistrPompaRun): impianto senza generatore (GEN_SCELTO)"),
                             imp + QStringLiteral("ventilatori e pompe (EmissPompaRun, EmissPompaW, DistrPompaRun, DistrPompaVar, "
                                                  "DistrPompaW): impianto senza generatore (GEN_SCELTO)")})
        EXPECT_TRUE(e.mancanti.contains(m)) << m.toStdString() << "\n" << tutto.toStdString();
    // Fixed values are reported apart from missing ones, naming the leaf and the value written.
    for (const char* v : {"Serra solare: ricambi_serra 0, apribile Si",
                          "Vapore acqueo: attivita \"Seduto in attività leggera\", fatt_pres_medio_giorno 0",
                          "Ramificazioni: numero_terminali 1", "Generatore di acqua calda sanitaria: potenza_elettrica 0"})
        EXPECT_TRUE(e.fissi.contains(QString::fromUtf8(v))) << v << "\n" << tutto.toStdString();
}
