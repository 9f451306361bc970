/*
 * Holds the program's folder paths and options and moves them between the object and its settings
 * file. The constructor first sets every folder from the program's own folder. LeggiFileINI then
 * replaces the folders through LeggiCartelleProgramma and reads the options, window place, recent
 * files and studio data. ScriviFileINI writes them all back. On writing, a folder inside the
 * install folder is stored as "...\" plus the rest of its path; AddInstDir turns that back into a
 * full path on reading, so the install folder can move without rewriting every entry.
 */
#include "shell/clsBvMain.h"

#include "shell/CartelleProgramma.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/BvArch20.h"
#include "platform/core/ErroreRun.h"
#include "platform/files/File.h"
#include "platform/ini/Ini.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Ui.h"
#include "shell/DomandaVersione.h"
#include "shell/clsBvDoc.h"
#include "shell/GestioneErrore.h"
#include "shell/modBvMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <cmath>

namespace bv {

namespace {

const QString kPercorsi = QStringLiteral("PERCORSI");
const QString kOpzioni = QStringLiteral("Options");
const QString kRecenti = QStringLiteral("Recents");
const QString kStudio = QStringLiteral("Studio");
const QString kMarcatore = QStringLiteral("...\\");

// Whole-number conversion of a settings text, as a direct Long conversion does: the whole
// text must be a number (point or comma as decimal separator), rounded half to even;
// anything else is a type mismatch.
long ConvertiLong(const QString& testo) {
    QString t = testo.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 2147483647.0)
        throw ErroreRun(err::TipoNonCorrispondente, QStringLiteral("Tipo non corrispondente"));
    return static_cast<long>(ArrotondaPari(v));
}

} // namespace

// Without an application object, or with an empty application folder, the current folder "." is
// the base.
clsBvMain::clsBvMain() {
    const QString cartella = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    ImpostaCartellaProgramma(cartella.isEmpty() ? QStringLiteral(".") : cartella);
    // Both lambdas capture this and read the member each time they are called, so they return the
    // current folder after later changes, not the one set here. The object must outlive every
    // holder of the lambdas.
    CartellaLavori = [this] { return PathLavori; };
    CartellaInstallazione = [this] { return PathInstall; };
}

// For example "C:/Bv" becomes the native path with a final separator, followed by "Archivi/",
// "Lavori/" and so on. Both archive paths start as the same folder.
void clsBvMain::ImpostaCartellaProgramma(const QString& cartella) {
    m_cartellaProgramma = files::AggiungiBarra(files::PercorsoNativo(cartella));
    PathInstall = m_cartellaProgramma;
    PathArchBV = PathInstall + QStringLiteral("Archivi/");
    PathArchUS = PathInstall + QStringLiteral("Archivi/");
    PathLavori = PathInstall + QStringLiteral("Lavori/");
    PathHelp = PathInstall + QStringLiteral("Help/");
    PathMaster = PathInstall + QStringLiteral("Master/");
    PathImage = PathInstall + QStringLiteral("Immagini/");
}

// The match is case-sensitive, and an empty prefix leaves the text unchanged. For example
// ("C:\A\x", "C:\A\", "D:\") gives "D:\x".
QString clsBvMain::SostituisciPrefisso(const QString& testo, const QString& prefisso, const QString& sostituto) {
    if (!prefisso.isEmpty() && testo.startsWith(prefisso, Qt::CaseSensitive)) return sostituto + testo.mid(prefisso.size());
    return testo;
}

// For example ("C:\Bv", "...\Lavori\") gives "C:\Bv" with a separator, followed by the native form
// of "Lavori\". Text without the marker, such as an absolute path, is returned unchanged.
QString clsBvMain::AddInstDir(const QString& vstrInstal, const QString& vstrOrigin) {
    // The marker is accepted with either separator; the rest of the path is read with either.
    for (const QString& marcatore : {kMarcatore, QStringLiteral(".../")}) {
        if (vstrOrigin.startsWith(marcatore))
            return files::AggiungiBarra(vstrInstal) + files::PercorsoNativo(vstrOrigin.mid(marcatore.size()));
    }
    return vstrOrigin;
}

// AddInstDir reverses this. The prefix must match exactly, case and separators included. For
// example, with install folder "C:/Bv/", the path "C:/Bv/Help/" becomes "...\Help\". A path
// outside the install folder, or an empty install folder, leaves the path whole.
QString clsBvMain::AbbreviaPercorso(const QString& installazione, const QString& percorso) {
    if (installazione.isEmpty() || !percorso.startsWith(installazione, Qt::CaseSensitive)) return percorso;
    QString resto = percorso.mid(installazione.size());
    resto.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return kMarcatore + resto;
}

// The result contains '/', so LeggiCartelleProgramma takes it as a complete default path rather
// than a subfolder name.
QString clsBvMain::CartellaArchiviUtente() {
    return files::AggiungiBarra(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
           QStringLiteral("brenvalto/Archivi/");
}

QString clsBvMain::CartellaLavoriUtente() {
    return files::AggiungiBarra(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) +
           QStringLiteral("Lavori BV410/");
}

// Gives each folder a value whether its key is present, blank or filled. A filled value may use
// the "...\" marker, which resolves against the install folder read just before.
CartelleProgramma LeggiCartelleProgramma(const QString& fileIni, const QString& cartellaProgramma) {
    CartelleProgramma c;
    const QString installazione = ini::LeggiIni(fileIni, kPercorsi, QStringLiteral("INSTALLAZIONE"), cartellaProgramma);
    // A blank INSTALLAZIONE falls back to the program folder, like a missing one.
    c.PathInstall = files::AggiungiBarra(files::PercorsoNativo(installazione.trimmed().isEmpty() ? cartellaProgramma : installazione));
    struct Cartella { QString chiave; QString nome; QString* destinazione; };
    const Cartella cartelle[] = {
        {QStringLiteral("ARCHIVI"), QStringLiteral("Archivi"), &c.PathArchBV},
        {QStringLiteral("ARCHIVIUT"), clsBvMain::CartellaArchiviUtente(), &c.PathArchUS},
        {QStringLiteral("LAVORI"), clsBvMain::CartellaLavoriUtente(), &c.PathLavori},
        {QStringLiteral("HELP"), QStringLiteral("Help"), &c.PathHelp},
        {QStringLiteral("MASTER"), QStringLiteral("Master"), &c.PathMaster},
        {QStringLiteral("IMMAGINI"), QStringLiteral("Immagini"), &c.PathImage},
    };
    // A name is a folder of the install folder; a path (the user's folders) is taken whole.
    for (const auto& d : cartelle) {
        const QString predefinito = d.nome.contains(QLatin1Char('/')) ? d.nome : c.PathInstall + d.nome + QLatin1Char('/');
        // A blank entry gives the default unchanged. A filled entry is expanded, made native and
        // given a final separator.
        const QString letto = ini::LeggiIni(fileIni, kPercorsi, d.chiave, predefinito);
        // A stored folder always gets its final separator, so names joined to it stay paths.
        *d.destinazione = letto.trimmed().isEmpty()
                              ? predefinito
                              : files::AggiungiBarra(files::PercorsoNativo(clsBvMain::AddInstDir(c.PathInstall, letto)));
    }
    return c;
}

// Uses the same application-folder fallback as the constructor.
CartelleProgramma CartelleBv410() {
    const QString cartella = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return LeggiCartelleProgramma(QStringLiteral("Bv410.ini"), cartella.isEmpty() ? QStringLiteral(".") : cartella);
}

// Kept in the temporary folder and named after Estensione, for example "<temp>XYZ.INI" when
// Estensione is "XYZ".
QString clsBvMain::RegistroCopie() const { return files::CartellaTemp() + Estensione + QStringLiteral(".INI"); }

void clsBvMain::LeggiFileINI() {
    const QString proc = QStringLiteral("clsMain.LeggiFileINI");
    const QString file = FileIni();
    auto leggi = [&](const QString& sezione, const QString& chiave, const QString& predefinito) {
        return ini::LeggiIni(file, sezione, chiave, predefinito);
    };

    // The folders are read first; the options below do not depend on them.
    EseguiPasso(proc, [&] {
        const CartelleProgramma c = LeggiCartelleProgramma(file, m_cartellaProgramma);
        PathInstall = c.PathInstall;
        PathArchBV = c.PathArchBV;
        PathArchUS = c.PathArchUS;
        PathLavori = c.PathLavori;
        PathHelp = c.PathHelp;
        PathMaster = c.PathMaster;
        PathImage = c.PathImage;
    });

    struct Testo { QString chiave; QString* destinazione; };
    const Testo testi[] = {
        {QStringLiteral("AutoOpenWord"), &AutoOpenWord}, {QStringLiteral("AutoOpenDlg"), &AutoOpenDlg},
        {QStringLiteral("AutoRefresh"), &AutoRefresh},   {QStringLiteral("StdOpenDlg"), &StdOpenDlg},
        {QStringLiteral("Language"), &Lingua},           {QStringLiteral("Country"), &Nazione},
        {QStringLiteral("OpenLast"), &OpenLast},         {QStringLiteral("ToolBarType"), &ToolbarType},
        {QStringLiteral("LeftBarType"), &LeftBarType},   {QStringLiteral("LeftBarWidth"), &LeftBarWidth},
        {QStringLiteral("TreeType"), &TreeType},         {QStringLiteral("TreeWidth"), &TreeWidth},
    };
    // Each key gets its own EseguiPasso call under the same procedure name. The current value is
    // the default, so a missing key keeps what the member already holds.
    for (const auto& t : testi)
        EseguiPasso(proc, [&] { *t.destinazione = leggi(kOpzioni, t.chiave, *t.destinazione); });

    // ConvertiLong throws on text that is not wholly a number, unlike the ValNum reads below.
    EseguiPasso(proc, [&] { FunctHeight = ConvertiLong(leggi(kOpzioni, QStringLiteral("FunctHeight"), QStringLiteral("3300"))); });
    EseguiPasso(proc, [&] { ListFullRow = leggi(kOpzioni, QStringLiteral("ListFullRow"), ListFullRow); });
    EseguiPasso(proc, [&] { ListGridLines = leggi(kOpzioni, QStringLiteral("ListGridLines"), ListGridLines); });
    EseguiPasso(proc, [&] {
        WindowState = static_cast<int>(ArrotondaPari(ValNum(leggi(kOpzioni, QStringLiteral("WindowState"), QStringLiteral("3")))));
    });
    struct Numero { QString chiave; QString predefinito; long* destinazione; };
    const Numero numeri[] = {
        {QStringLiteral("MainHeight"), QStringLiteral("8580"), &MainHeight},
        {QStringLiteral("MainLeft"), QStringLiteral("0"), &MainLeft},
        {QStringLiteral("MainTop"), QStringLiteral("0"), &MainTop},
        {QStringLiteral("MainWidth"), QStringLiteral("12000"), &MainWidth},
    };
    for (const auto& n : numeri)
        EseguiPasso(proc, [&] { *n.destinazione = static_cast<long>(ArrotondaPari(ValNum(leggi(kOpzioni, n.chiave, n.predefinito)))); });

    // Keys Recent1 to Recent9 fill Recenti[0] to Recenti[8]. A missing key empties its slot.
    for (int i = 0; i < 9; ++i)
        EseguiPasso(proc, [&] { Recenti[static_cast<size_t>(i)] = leggi(kRecenti, QStringLiteral("Recent%1").arg(i + 1), QString()); });
    EseguiPasso(proc, [&] {
        const DatiStudio studio = LeggiStudio(file);
        StudioNome = studio.nome;
        StudioIndirizzo = studio.indirizzo;
        StudioNumero = studio.numero;
        StudioLibero = studio.libero;
    });
}

// Libero is true only when the trimmed value equals "Y", ignoring case. So " y " gives true, while
// "N", "Yes" or a missing key give false. ScriviFileINI writes it back as "Y" or "N".
clsBvMain::DatiStudio clsBvMain::LeggiStudio(const QString& fileIni) {
    auto leggi = [&](const char* chiave) { return ini::LeggiIni(fileIni, kStudio, QString::fromLatin1(chiave), QString()); };
    return {leggi("Nome"), leggi("Indirizzo"), leggi("Numero"), leggi("Libero").trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0};
}

void clsBvMain::ScriviFileINI(bool vblnFine) {
    const QString file = FileIni();
    auto scrivi = [&](const QString& sezione, const QString& chiave, const QString& valore) {
        ini::ScriviIni(file, sezione, chiave, valore);
    };

    // INSTALLAZIONE is written in full, because the other entries are abbreviated against it.
    scrivi(kPercorsi, QStringLiteral("INSTALLAZIONE"), PathInstall);
    const std::pair<const char*, const QString*> cartelle[] = {
        {"ARCHIVI", &PathArchBV}, {"ARCHIVIUT", &PathArchUS}, {"LAVORI", &PathLavori},
        {"HELP", &PathHelp},      {"MASTER", &PathMaster},    {"IMMAGINI", &PathImage},
    };
    // The final separator is added before abbreviating, so a folder stored without one still
    // matches its install prefix.
    for (const auto& [chiave, valore] : cartelle)
        scrivi(kPercorsi, QString::fromLatin1(chiave), AbbreviaPercorso(PathInstall, files::AggiungiBarra(*valore)));

    const std::pair<const char*, const QString*> opzioni[] = {
        {"AutoOpenWord", &AutoOpenWord}, {"AutoOpenDlg", &AutoOpenDlg}, {"AutoRefresh", &AutoRefresh},
        {"StdOpenDlg", &StdOpenDlg},     {"Language", &Lingua},         {"Country", &Nazione},
        {"ToolbarType", &ToolbarType},   {"LeftBarType", &LeftBarType}, {"LeftBarWidth", &LeftBarWidth},
        {"TreeType", &TreeType},         {"TreeWidth", &TreeWidth},
    };
    for (const auto& [chiave, valore] : opzioni) scrivi(kOpzioni, QString::fromLatin1(chiave), *valore);
    scrivi(kOpzioni, QStringLiteral("FunctHeight"), QString::number(FunctHeight));
    scrivi(kOpzioni, QStringLiteral("ListFullRow"), ListFullRow);
    scrivi(kOpzioni, QStringLiteral("ListGridLines"), ListGridLines);
    scrivi(kOpzioni, QStringLiteral("OpenLast"), OpenLast);

    // The window's state and place: a minimised or maximised window writes its last
    // normal-state place and size.
    if (StatoFinestra) {
        // With no StatoFinestra callback, the stored WindowState and place are written unchanged.
        // State 1 calls RipristinaFinestra when it is set and is stored as 0. State 2 is stored as
        // is. In both cases the place read earlier stays. Any other state stores 0 with the
        // window's current place.
        StatoFinestraPrincipale f = StatoFinestra();
        if (f.stato == 1) {
            if (RipristinaFinestra) RipristinaFinestra();
            WindowState = 0;
        } else if (f.stato == 2) {
            WindowState = 2;
        } else {
            WindowState = 0;
            MainHeight = f.altezza;
            MainLeft = f.sinistra;
            MainTop = f.alto;
            MainWidth = f.larghezza;
        }
    }
    scrivi(kOpzioni, QStringLiteral("WindowState"), QString::number(WindowState));
    scrivi(kOpzioni, QStringLiteral("MainHeight"), QString::number(MainHeight));
    scrivi(kOpzioni, QStringLiteral("MainLeft"), QString::number(MainLeft));
    scrivi(kOpzioni, QStringLiteral("MainTop"), QString::number(MainTop));
    scrivi(kOpzioni, QStringLiteral("MainWidth"), QString::number(MainWidth));

    for (int i = 0; i < 9; ++i) scrivi(kRecenti, QStringLiteral("Recent%1").arg(i + 1), Recenti[static_cast<size_t>(i)]);
    scrivi(kStudio, QStringLiteral("Nome"), StudioNome);
    scrivi(kStudio, QStringLiteral("Indirizzo"), StudioIndirizzo);
    scrivi(kStudio, QStringLiteral("Numero"), StudioNumero);
    scrivi(kStudio, QStringLiteral("Libero"), StudioLibero ? QStringLiteral("Y") : QStringLiteral("N"));

    if (vblnFine) {
        // Only the entries of working copies already deleted go; an entry still naming a job
        // keeps its copy recoverable at the next start.
        const QString registro = RegistroCopie();
        // Order matters here. Fingerprints are checked against the main section after its empty
        // entries are gone. So a fingerprint whose key is deleted or absent there reads as empty
        // and is removed too.
        if (QFile::exists(registro)) {
            const QString sezione = Estensione;
            for (const QString& chiave : ini::ChiaviSezione(registro, sezione))
                if (ini::LeggiIni(registro, sezione, chiave, QString()).isEmpty())
                    ini::EliminaChiave(registro, sezione, chiave);
            // The fingerprints of the job files go with their entries.
            for (const QString& chiave : ini::ChiaviSezione(registro, QStringLiteral("Impronte")))
                if (ini::LeggiIni(registro, sezione, chiave, QString()).isEmpty())
                    ini::EliminaChiave(registro, QStringLiteral("Impronte"), chiave);
            // Once no working-copy entries remain, the whole register file is deleted.
            if (ini::ChiaviSezione(registro, sezione).isEmpty()) QFile::remove(registro);
        }
    }
}

// Falls back to PathLavori when no document is open, when the document is new, or when the part of
// NomeLavoro up to its last separator comes out empty.
QString clsBvMain::CartellaLavoroAperto() const {
    const clsBvDoc* doc = CurrClsDoc();
    if (!doc || doc->Nuovo) return PathLavori;
    const QString cartella = doc->NomeLavoro.left(files::PosUltimaBarra(doc->NomeLavoro));
    return cartella.isEmpty() ? PathLavori : cartella;
}

void clsBvMain::SetDefDir(QWidget* proprietario) {
    const QString scelta = ui::ScegliCartella(
        QStringLiteral("Selezionare il percorso per ") + QStringLiteral("\r\n") +
            QStringLiteral("la cartella predefinita dei lavori"),
        PathLavori, proprietario);
    // A blank choice, such as a cancelled dialog, changes nothing.
    if (scelta.trimmed().isEmpty()) return;
    PathLavori = files::AggiungiBarra(files::PercorsoNativo(scelta));
    // All settings are saved at once. Passing false leaves the working-copy register untouched.
    ScriviFileINI(false);
}

void clsBvMain::AggiornaNodo() {
    // Does nothing when no document is current.
    if (clsBvDoc* doc = CurrClsDoc()) doc->NodeAction();
}

} // namespace bv
