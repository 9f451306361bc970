// lavoro_giro: writes a complete, computed job file (.E01) of one kind, for developers who walk
// the staged programs as a user does (see README.md). The job is made through the program's own
// routines: the empty-job master, the general data and the site as the general-data tab and
// the climate window save them, structures of shipped materials computed by the structure
// engine as the climate window's recalculation computes them, then the staged calculation
// program run on the job folder with "T", as the building program starts it; the folder is
// packed with the program's own zip writer.
//
//   lavoro_giro <kind> <output.E01>
//
// Exits 0 when the file was written; otherwise non-zero, with the reason on standard error.

#include "../../bench/common/LavoroScala.h"
#include "common/LavoroVerifiche.h"
#include "common/MesiDigitati.h"

#include "envelope/RigaStruttura.h"
#include "envelope/RisultatiStruttura.h"
#include "envelope/ScritturaStruttura.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiElabora.h"
#include "envelope/modVTI.h"
#include "envelope/UmiditaInterna.h"
#include "metodo/ColoreStruttura.h"
#include "metodo/FattoreB.h"
#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/BvArch20.h"
#include "platform/archivi/StratoSezione.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/zip/Zip.h"
#include "shell/DatiGenerali.h"
#include "site/clima/ComuneUtente.h"
#include "site/clima/DatiClimaSito.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace bv;

namespace {

const QString kStage = QStringLiteral(BV_STAGE_DIR);

// One kind of job: where the building stands and which rule checks it.
struct Tipo {
    const char* nome;
    const char* descrizione;
    const char* comune;
    const char* provincia;
    // The outside design temperature the user types (°C; the shipped archive holds none).
    double tempProgetto;
    int norma;   // Calcoli.Norma: 2 D.Lgs. 311, 3 DPR 59
    int normaL;  // Calcoli.NormaL: 0 national only; 1 Lombardia; 2 Emilia-Romagna DAL 156/2008;
                 // 6 Emilia-Romagna 2010; 3 Piemonte
};

// The design temperature is the one the new-user path test types for Bologna, -5 °C, in every
// town: a value a user types, not the town's own.
const Tipo kTipi[] = {
    {"nazionale", "verifiche nazionali (DPR 59/2009)", "FIRENZE", "FI", -5.0, 3, 0},
    {"emilia", "Emilia-Romagna, DAL 156/2008", "BOLOGNA", "BO", -5.0, 3, 2},
    {"emilia2010", "Emilia-Romagna, regole 2010", "BOLOGNA", "BO", -5.0, 3, 6},
    {"piemonte", "Piemonte", "NOVARA", "NO", -5.0, 3, 3},
    {"lombardia", "Lombardia", "MILANO", "MI", -5.0, 3, 1},
};

// The mean wind speed the user types (m/s): the value the new-user path test types.
constexpr double kVentoMedio = 1.5;
// The inside temperature of the job (°C), and the factor b of the staircase the wall M2 faces.
constexpr double kTempInterna = 20.0;
constexpr double kFattoreBScala = 0.5;

// Irradiation on the horizontal and by orientation, MJ/m2 a day, January to December: the
// values the recalculation benchmark types (bench/calcolo/CalcoloBench.cpp), which the climate
// window's monthly grid takes as typed (the UNI 10349 data are not shipped).
struct RigaIrraggiamento {
    const char* variabili;
    double mesi[12];
};
const RigaIrraggiamento kIrraggiamento[] = {
    {"H_360", {2.1, 3.2, 4.9, 6.8, 8.1, 8.9, 9.2, 7.6, 5.5, 3.6, 2.3, 1.8}},
    {"H_045 H_315", {2.4, 3.9, 6.1, 8.6, 10.4, 11.5, 12.0, 10.0, 7.3, 4.6, 2.7, 2.0}},
    {"H_090 H_270", {4.6, 6.6, 8.9, 10.7, 12.1, 12.8, 13.6, 12.2, 10.1, 7.3, 4.9, 3.9}},
    {"H_135 H_225", {7.9, 9.7, 11.0, 11.1, 10.9, 10.7, 11.6, 12.0, 12.1, 10.8, 8.2, 7.0}},
    {"H_180", {10.3, 11.2, 10.9, 9.1, 7.6, 6.9, 7.5, 9.2, 11.3, 12.4, 10.8, 9.5}},
    {"H_000", {5.0, 8.1, 12.6, 17.0, 21.2, 23.4, 24.9, 20.6, 15.0, 9.5, 5.6, 4.2}},
};

// A layer: material of the maker's material archive (its code) and thickness in mm.
struct Strato {
    long materiale;
    double mm;
};

// An opaque structure as the structure editor saves it. The numbers are those the rooms of the
// verification job (tests/common/LavoroVerifiche.h) use.
struct Struttura {
    const char* tipoStr;
    int numero;
    const char* descrizione;
    const char* tipoTrasm;
    bool esistente;
    std::vector<Strato> strati;
    // Known transmittance (an opaque door): U typed, no layers.
    std::optional<double> uNota{};
};

const std::vector<Struttura>& Strutture() {
    static const std::vector<Struttura> s{
        // The new-user path test's wall (tests/percorso/PercorsoUtenteQTest.cpp), U 0.291.
        {"M", 1, "Muro esterno in blocchi con cappotto", "T", false, {{505, 15}, {1114, 240}, {1001, 100}, {506, 10}}},
        {"M", 2, "Muro verso il vano scala", "U", false, {{505, 15}, {1108, 240}, {1008, 60}, {505, 15}}},
        {"M", 3, "Divisorio tra alloggi", "N", false, {{505, 15}, {1111, 100}, {505, 15}}},
        {"M", 4, "Portoncino d'ingresso", "T", false, {}, 1.8},
        {"M", 5, "Muro esistente in mattoni pieni", "T", true, {{505, 15}, {1108, 240}, {505, 15}}},
        {"P", 1, "Pavimento sul porticato", "E", false, {{802, 5}, {101, 50}, {1004, 80}, {105, 200}, {506, 10}}},
        {"S", 1, "Copertura a falde", "T", false, {{505, 15}, {105, 200}, {1008, 140}, {605, 5}, {601, 20}}},
    };
    return s;
}

[[noreturn]] void Fallisci(const QString& motivo) {
    std::fprintf(stderr, "lavoro_giro: %s\n", qPrintable(motivo));
    std::exit(1);
}
void Controlla(const QString& errore, const QString& passo) {
    if (!errore.isEmpty()) Fallisci(passo + QStringLiteral(": ") + errore);
}

// The general data as the general-data tab saves them, and the job's category.
void DatiGeneraliLavoro(db::Database& job, const Tipo& t) {
    DatiGenerali d;
    Controlla(LeggiDatiGenerali(job, d), QStringLiteral("lettura dei dati generali"));
    d.Edificio = QStringLiteral("Palazzina di due alloggi - %1").arg(QString::fromUtf8(t.descrizione));
    d.Indirizzo = QStringLiteral("Via Roma 12, %1 (%2)").arg(QString::fromLatin1(t.comune), QString::fromLatin1(t.provincia));
    d.Committente = QStringLiteral("Mario Rossi");
    d.IndirizzoCommittente = QStringLiteral("Via Verdi 3, %1").arg(QString::fromLatin1(t.comune));
    d.Norma = t.norma;
    d.NormaLocale = t.normaL;
    d.PotenzaInvernale = true;
    d.EnergiaInvernale = true;
    d.SoloEdificio = false;
    d.TempInterna = kTempInterna;
    d.CategoriaDpr412 = QStringLiteral("E.1 (1)");
    Controlla(SalvaDatiGenerali(job, d, ParteDatiGenerali::Scheda), QStringLiteral("dati generali"));
    Controlla(SalvaDatiGenerali(job, d, ParteDatiGenerali::Categorie), QStringLiteral("categoria DPR 412"));
    Controlla(SalvaNormaLocale(job, t.normaL), QStringLiteral("norma locale"));
}

// The site as the climate window saves it: the municipality from the archive, the design
// temperature, the wind and the monthly rows typed.
void ClimaLavoro(db::Database& job, const ArchiviClima& archivi, const Tipo& t) {
    std::optional<DatiClimaSito> sito =
        SitoDaArchivi(archivi, QString::fromLatin1(t.comune), QString::fromLatin1(t.provincia));
    if (!sito) Fallisci(QStringLiteral("il comune %1 non è nell'archivio climatico").arg(QString::fromLatin1(t.comune)));
    // The job's rows are read first, as the window reads them when it opens.
    DatiClimaSito dati;
    Controlla(LeggiDatiClimaSito(job, archivi, dati), QStringLiteral("lettura del clima del lavoro"));
    const std::vector<RigaClimaSito> righe = dati.Mensili;
    dati = *sito;
    dati.Mensili = righe;
    dati.TempProgetto = t.tempProgetto;
    dati.VentoMedio = kVentoMedio;
    ValoriMensili tmed{}, pvap{};
    for (int m = 0; m < 12; ++m) {
        tmed[static_cast<size_t>(m)] = test::TmedDigitate[m];
        pvap[static_cast<size_t>(m)] = test::PvapDigitate[m];
    }
    dati.ImpostaRiga(QStringLiteral("Tmed"), tmed);
    dati.ImpostaRiga(QStringLiteral("Pvap"), pvap);
    for (const RigaIrraggiamento& r : kIrraggiamento) {
        ValoriMensili v{};
        for (int m = 0; m < 12; ++m) v[static_cast<size_t>(m)] = r.mesi[m];
        for (const QString& variabile : QString::fromLatin1(r.variabili).split(QLatin1Char(' ')))
            dati.ImpostaRiga(variabile, v);
    }
    dati.AggiornaIrradianza();
    const EsitoScritturaClima e = SalvaDatiClimaSito(job, archivi, dati);
    if (!e.Riuscita()) Fallisci(QStringLiteral("clima: ") + e.Messaggio());
}

// The opaque structures as the structure editor saves a new one (its defaults: Rsi 0.25 of the
// hygrothermal set, Rse 0.04 toward the outside and 0.25 toward a space, monthly means, constant
// inside humidity, hygrothermal check asked), their layers from the maker's material archive.
void StruttureLavoro(db::Database& job, archivi::ArchivioComponenti& materiali, double tempProgetto) {
    Controlla(db::EseguiComando(job, QStringLiteral("DELETE FROM StrStrati"), 0), QStringLiteral("strati"));
    Controlla(db::EseguiComando(job, QStringLiteral("DELETE FROM StrOpache"), 0), QStringLiteral("strutture"));
    const std::optional<double> tempScala = metodo::TemperaturaDaFattoreB(kTempInterna, kFattoreBScala, tempProgetto);
    for (const Struttura& s : Strutture()) {
        const QString trasm = QString::fromLatin1(s.tipoTrasm);
        const bool esterna = trasm == QLatin1String("T") || trasm == QLatin1String("E");
        RigaStruttura r;
        r.TipoStr = QString::fromLatin1(s.tipoStr);
        r.NumStr = s.numero;
        r.Descr = QString::fromUtf8(s.descrizione);
        r.TipoTrasm = trasm;
        r.Colore = metodo::ColoreStruttura::DaScelta(esterna ? 1 : 3, false).Codice();
        r.ChkEsiste = s.esistente;
        r.PortaOpaca = s.uNota.has_value();
        r.TempInterna = kTempInterna;
        r.TempEsterna = trasm == QLatin1String("U") ? tempScala : trasm == QLatin1String("N") ? kTempInterna : tempProgetto;
        r.UmiditaRelAmm = 80;
        r.TipoTeURest = 0;
        r.ResSupInterna = 0.25;
        r.ResSupEsterna = esterna ? 0.04 : 0.25;
        r.AumentoUmid = 1;
        r.UmiditaCost = UmiditaCostanteProposta;
        r.QammUtente = -1.0;
        r.VerificaVti = !s.uNota;
        if (s.uNota) {
            r.TrasmNota = true;
            r.Upot_O = *s.uNota;
            r.Uccr_O = *s.uNota;
            r.Spessore = 60;
            r.MassaAreica = 30;
        }
        const EsitoScritturaStruttura e = SalvaRigaStruttura(job, r, nullptr, true);
        Controlla(e.Errore, QStringLiteral("struttura %1%2").arg(r.TipoStr).arg(r.NumStr));
        std::vector<ctrl::StratoSezione> strati;
        for (const Strato& st : s.strati) {
            archivi::SceltaArchivio scelta;
            if (!materiali.LeggiScelta(archivi::ArchivioMateriali, false, st.materiale, scelta))
                Fallisci(QStringLiteral("materiale %1 non trovato nell'archivio dei materiali").arg(st.materiale));
            ctrl::StratoSezione strato = ctrl::StratoDaMateriale(scelta, false);
            strato[ctrl::csStrato] = static_cast<int>(strati.size()) + 1;
            strato[ctrl::csSpessore] = st.mm;
            strati.push_back(strato);
        }
        if (!strati.empty())
            Controlla(ctrl::ScriviStratiSezione(job, e.Codice, strati), QStringLiteral("strati di %1%2").arg(r.TipoStr).arg(r.NumStr));
    }
}

// A bedroom on the north side of each flat, beside the living room the verification job
// gives it: rooms 3 (zone 1) and 4 (zone 2).
void CamereLavoro(db::Database& job) {
    const std::vector<test::RigaProspetto> prospetto{
        {"M", 1, 12, 0, "N"}, {"F", 1, 2.16, 0, "N"}, {"M", 3, 9, 0, ""}, {"P", 1, 18, 0, "OR"}, {"S", 1, 18, 0, "OR"}};
    for (int zona : {1, 2}) {
        const int locale = zona + 2;
        Controlla(test::EseguiLavoro(job, db::Istruzione(QStringLiteral("INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, "
                                                                        "DESCRIZIONE) VALUES (?, ?, 2, 'Camera')"),
                                                         {locale, zona})),
                  QStringLiteral("camera della zona %1").arg(zona));
        int progr = 0;
        for (const test::RigaProspetto& r : prospetto)
            Controlla(test::EseguiLavoro(job, db::Istruzione(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, "
                                                                            "TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, Largh, "
                                                                            "ORIENTAMENTO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                                             {locale, ++progr, QString::fromLatin1(r.tipo), r.elemento,
                                                              r.superficie, r.largh, QString::fromLatin1(r.orientamento)})),
                      QStringLiteral("prospetto della camera %1").arg(locale));
    }
}

// The zones, rooms, windows and the plant: the verification job of the tests with a bedroom
// more in each zone and the inputs the recalculation needs (bench/common/LavoroScala.h), both
// zones flats, one boiler for the building, burning methane, that also makes the hot water.
void EdificioLavoro(db::Database& job) {
    Controlla(test::ScriviLavoroVerifiche(job), QStringLiteral("lavoro delle verifiche"));
    CamereLavoro(job);
    Controlla(bench::RendiCalcolabile(job), QStringLiteral("dati del calcolo"));
    for (const char* sql : {
             "UPDATE Zone SET DESCRIZIONE='Alloggio al piano terra', CATEG_DPR412='E.1 (1)' WHERE ID_ZONA=1",
             "UPDATE Zone SET DESCRIZIONE='Alloggio al primo piano', CATEG_DPR412='E.1 (1)' WHERE ID_ZONA=2",
             "UPDATE Locali_Gen SET DESCRIZIONE='Soggiorno' WHERE ID_LOCALE=1",
             "UPDATE Locali_Gen SET DESCRIZIONE='Soggiorno' WHERE ID_LOCALE=2",
             "UPDATE Rendimenti SET DL192Appl=1 WHERE ID_ZONA=2",
             "UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0",
             "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=-1, PN=36, ETAU_30_CAL=90, ETAU_100_CAL=88, ETA_E=95, "
             "ETA_C=94, ETA_D=93, ETA_SEN=46, FabbGG=300, RendConv=85 WHERE ID_ZONA=0",
             "INSERT OR IGNORE INTO Caldaia (ID_ZONA) VALUES (0)",
             "UPDATE Caldaia SET TIPO_COMBU=3 WHERE ID_ZONA=0", // methane
         })
        Controlla(db::EseguiComando(job, QString::fromUtf8(sql), 0), QString::fromUtf8(sql));
}

// Runs the staged calculation program on the job folder as the building program starts it:
// the folder's placeholder file and the letter "T".
void Calcola(const QString& cartella) {
    const QString segnaposto = cartella + QStringLiteral(".tmp");
    QFile f(segnaposto);
    if (!f.open(QIODevice::WriteOnly)) Fallisci(QStringLiteral("segnaposto non scritto: ") + segnaposto);
    f.close();
    QProcess p;
    p.setProgram(kStage + QStringLiteral("/Bv310"));
    p.setArguments({segnaposto, QStringLiteral("T")});
    p.setWorkingDirectory(QFileInfo(cartella).path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A refused recalculation is told on standard error, without a message box.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start();
    if (!p.waitForStarted(-1)) Fallisci(QStringLiteral("Bv310 non avviato: ") + p.errorString());
    p.waitForFinished(-1);
    const QString errori = QString::fromUtf8(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        Fallisci(QStringLiteral("Bv310 T uscito con %1:\n%2").arg(p.exitCode()).arg(errori));
    QFile::remove(segnaposto);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QStringList nomi;
    for (const Tipo& t : kTipi) nomi << QString::fromLatin1(t.nome);
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: lavoro_giro <%s> <lavoro.E01>\n", qPrintable(nomi.join(QLatin1Char('|'))));
        return 2;
    }
    const Tipo* tipo = nullptr;
    for (const Tipo& t : kTipi)
        if (args[1] == QLatin1String(t.nome)) tipo = &t;
    if (!tipo) Fallisci(QStringLiteral("tipo sconosciuto \"%1\" (tipi: %2)").arg(args[1], nomi.join(QStringLiteral(", "))));
    const QString uscita = QFileInfo(args[2]).absoluteFilePath();
    if (!uscita.endsWith(QStringLiteral(".E01"), Qt::CaseInsensitive)) Fallisci(QStringLiteral("il file deve finire con .E01"));

    // Every message the routines would show is recorded; any one is a failure.
    ui::UiScriptata ui;
    QTemporaryDir tmp;
    if (!tmp.isValid()) Fallisci(QStringLiteral("cartella temporanea non creata"));
    const QString cartella = tmp.filePath(QStringLiteral("Lavoro"));
    if (zip::Decomprimi(kStage + QStringLiteral("/Master/Bv410.MST"), cartella) != 0)
        Fallisci(QStringLiteral("master del lavoro vuoto non estratto"));

    const QString archivi = kStage + QStringLiteral("/Archivi/");
    {
        db::Database job, clima, config;
        if (db::ApriDatabase(job, cartella + QStringLiteral("/Bv410.mdb")) != db::DatabaseAperto)
            Fallisci(QStringLiteral("database del lavoro non aperto"));
        if (db::ApriDatabase(clima, archivi + QStringLiteral("BvClima.dat"), true) != db::DatabaseAperto ||
            db::ApriDatabase(config, archivi + QStringLiteral("BvCfg410.dat"), true) != db::DatabaseAperto)
            Fallisci(QStringLiteral("archivi climatico e di configurazione non aperti in ") + archivi);
        archivi::BvArch20 componenti(archivi::CartelleArchivi{archivi, tmp.filePath(QStringLiteral("utente"))});
        archivi::ArchivioComponenti materiali(componenti);

        EdificioLavoro(job);
        DatiGeneraliLavoro(job, *tipo);
        ClimaLavoro(job, ArchiviClima{&clima, &config, nullptr}, *tipo);
        StruttureLavoro(job, materiali, tipo->tempProgetto);
        // The structures computed as the climate window's OK computes them after a change of
        // the climate: every structure of the job, with the design temperature written into
        // those toward the outside.
        modVTI motore;
        VtiLoadClimaLavoro(job, &clima, motore);
        std::optional<float> temperatura = static_cast<float>(tipo->tempProgetto);
        try {
            if (!AggiornaVti(motore, temperatura, job, false, false)) Fallisci(QStringLiteral("strutture non calcolate"));
        } catch (const std::exception& e) {
            Fallisci(QStringLiteral("domanda inattesa: ") + QString::fromUtf8(e.what()));
        }
        // Each structure of layers then saved as the structure editor's OK saves it: its whole
        // row with the calculation of its form (the thickness and the areal masses too, which
        // a recalculation of the results alone leaves as they are).
        const DatiLavoroVti datiVti = LeggiDatiLavoroVti(job);
        const QList<QVariantList> codici =
            db::LeggiRighe(QStringLiteral("SELECT Codice FROM StrOpache WHERE COALESCE(TrasmNota, 0)=0 ORDER BY Codice"), job);
        for (const QVariant& c : codici.value(0)) {
            const qint64 codice = c.toLongLong();
            const std::optional<RigaStruttura> riga = LeggiRigaStruttura(job, static_cast<long>(codice));
            const std::optional<DatiStrutturaVti> dati = LeggiStrutturaVti(job, static_cast<long>(codice));
            if (!riga || !dati) Fallisci(QStringLiteral("struttura %1 non riletta").arg(codice));
            const RisultatoElaboraVti calcolo = ElaboraVti(motore, *dati, job, datiVti);
            if (!calcolo.Calcolata) Fallisci(QStringLiteral("struttura %1 non calcolata dai suoi strati").arg(codice));
            Controlla(SalvaRigaStruttura(job, *riga, &calcolo.Calcolo, false).Errore, QStringLiteral("struttura %1").arg(codice));
        }
        const QStringList messaggi = ui.messaggi();
        if (!messaggi.isEmpty()) Fallisci(QStringLiteral("messaggi durante la preparazione:\n") + messaggi.join(QLatin1Char('\n')));
        const QString senzaMassa =
            db::LeggiValore(job, QStringLiteral("SELECT group_concat(TipoStr || NumStr, ', ') FROM StrOpache WHERE MassaAreica IS NULL")).toString();
        if (!senzaMassa.isEmpty()) Fallisci(QStringLiteral("strutture senza massa superficiale: ") + senzaMassa);
        const qint64 senzaU = static_cast<qint64>(
            db::LeggiNumero(job, QStringLiteral("SELECT COUNT(*) FROM StrOpache WHERE Upotenza IS NULL OR Uccr IS NULL")));
        if (senzaU != 0) Fallisci(QStringLiteral("%1 strutture senza trasmittanza").arg(senzaU));
    }

    Calcola(cartella);
    {
        db::Database job;
        if (db::ApriDatabase(job, cartella + QStringLiteral("/Bv410.mdb"), true) != db::DatabaseAperto)
            Fallisci(QStringLiteral("database del lavoro non riaperto"));
        const qint64 mancanti = static_cast<qint64>(db::LeggiNumero(
            job, QStringLiteral("SELECT COUNT(*) FROM Zone z LEFT JOIN Rendimenti r ON r.ID_ZONA=z.ID_ZONA "
                                "WHERE r.QSTOT_CCR IS NULL")));
        if (mancanti != 0) Fallisci(QStringLiteral("%1 zone senza risultati dopo il calcolo").arg(mancanti));
    }

    QFile::remove(uscita);
    if (const int e = zip::Comprimi(cartella, uscita); e != 0) Fallisci(QStringLiteral("file %1 non scritto (%2)").arg(uscita).arg(e));
    std::printf("%s: lavoro \"%s\" (%s, %s) scritto e calcolato\n", qPrintable(uscita), tipo->nome, tipo->comune,
                tipo->descrizione);
    return 0;
}
