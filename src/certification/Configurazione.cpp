#include "certification/Configurazione.h"

#include "platform/files/File.h"
#include "platform/ini/Ini.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Applicazione.h"
#include "shell/clsBvMain.h"

#include <cmath>
#include <optional>

namespace bv::certificazione {

namespace {

const QString kPercorsi = QStringLiteral("PERCORSI");
const QString kOpzioni = QStringLiteral("Options");
const QString kOpzioni470 = QStringLiteral("Options470");

QString Cartella(const QString& percorso) { return files::AggiungiBarra(files::PercorsoNativo(percorso)); }

// A whole number written in a settings value (point or comma as decimal separator, rounded
// half to even); nothing when the text is not a number or lies outside [minimo, massimo].
std::optional<long> Intero(const QString& testo, double minimo, double massimo) {
    QString t = testo.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    const double r = ArrotondaPari(v);
    if (r < minimo || r > massimo) return std::nullopt;
    return static_cast<long>(r);
}

} // namespace

QString AddInstDir(const QString& installazione, const QString& percorso) {
    return clsBvMain::AddInstDir(installazione, percorso);
}

QString DelInstDir(const QString& installazione, const QString& percorso) {
    return clsBvMain::AbbreviaPercorso(files::AggiungiBarra(installazione), percorso);
}

void InitProgramma(Configurazione& cfg, const QString& cartellaProgramma) {
    LeggiFileINI(cfg, cartellaProgramma);
    LeggiOpzioni470(cfg);
    // The file and folder choosers start in the user's folder of jobs, never in the install.
    if (Applicazione* app = Applicazione::Corrente()) {
        app->CartellaLavori = [lavori = cfg.PathLavori] { return lavori; };
        app->CartellaInstallazione = [installazione = cfg.PathInst] { return installazione; };
    }
}

void LeggiFileINI(Configurazione& cfg, const QString& cartellaProgramma) {
    auto leggi = [&](const QString& sezione, const QString& chiave, const QString& predefinito) {
        return ini::LeggiIni(cfg.FileIni, sezione, chiave, predefinito);
    };
    // The two programs lie in one install folder: without a stored one it is the program's
    // own folder, as the building program takes it.
    const QString programma = Cartella(cartellaProgramma);
    const QString installazione = leggi(kPercorsi, QStringLiteral("INSTALLAZIONE"), programma);
    cfg.PathInst = installazione.trimmed().isEmpty() ? programma : Cartella(installazione.trimmed());

    // A folder missing or stored blank takes its default; the user's archives and jobs default
    // to the same folders as the building program's, so that both programs use one library.
    struct Percorso {
        const char* chiave;
        QString predefinito;
        QString* campo;
    };
    const Percorso percorsi[] = {
        {"ARCHIVI", cfg.PathInst + QStringLiteral("Archivi/"), &cfg.PathArchBV},
        {"ARCHIVIUT", clsBvMain::CartellaArchiviUtente(), &cfg.PathArchUt},
        {"LAVORI", clsBvMain::CartellaLavoriUtente(), &cfg.PathLavori},
        {"HELP", cfg.PathInst + QStringLiteral("Help/"), &cfg.PathHelp},
        {"MASTER", cfg.PathInst + QStringLiteral("Master/"), &cfg.PathMaster},
        {"IMMAGINI", cfg.PathInst + QStringLiteral("Immagini/"), &cfg.PathImage},
    };
    for (const Percorso& p : percorsi) {
        const QString letto = leggi(kPercorsi, QString::fromLatin1(p.chiave), p.predefinito).trimmed();
        *p.campo = letto.isEmpty() ? p.predefinito : Cartella(AddInstDir(cfg.PathInst, letto));
    }

    struct Testo {
        const char* chiave;
        QString* campo;
    };
    const Testo testi[] = {
        {"AutoOpenWord", &cfg.AutoOpenWord}, {"Language", &cfg.Lingua},           {"Country", &cfg.Country},
        {"ListFullRow", &cfg.ListFullRow},   {"ListGridLines", &cfg.ListGridLines},
    };
    for (const Testo& t : testi) *t.campo = leggi(kOpzioni, QString::fromLatin1(t.chiave), *t.campo);
    // The user's studio, typed in the building program.
    const clsBvMain::DatiStudio studio = clsBvMain::LeggiStudio(cfg.FileIni);
    cfg.StudioNome = studio.nome;
    cfg.StudioIndirizzo = studio.indirizzo;
    cfg.StudioNumero = studio.numero;
}

void LeggiOpzioni470(Configurazione& cfg) {
    auto leggi = [&](const char* chiave, const QString& predefinito) {
        return ini::LeggiIni(cfg.FileIni, kOpzioni470, QString::fromLatin1(chiave), predefinito);
    };
    cfg.ToolbarType = leggi("ToolBarType", cfg.ToolbarType);
    cfg.LeftBarType = leggi("LeftBarType", cfg.LeftBarType);
    cfg.LeftBarWidth = leggi("LeftBarWidth", cfg.LeftBarWidth);
    cfg.TreeType = leggi("TreeType", cfg.TreeType);
    cfg.TreeWidth = leggi("TreeWidth", cfg.TreeWidth);

    // A number that cannot be read, or that no window could have, keeps its default.
    cfg.WindowState = static_cast<int>(Intero(leggi("WindowState", QStringLiteral("3")), 0, 3).value_or(FinestraNonSalvata));
    struct Numero {
        const char* chiave;
        long predefinito;
        double minimo;
        long* campo;
    };
    constexpr double kMassimo = 1e6; // twips: far beyond any screen
    const Numero numeri[] = {
        {"MainHeight", 8580, 1, &cfg.MainHeight},
        {"MainLeft", 0, -kMassimo, &cfg.MainLeft},
        {"MainTop", 0, -kMassimo, &cfg.MainTop},
        {"MainWidth", 12000, 1, &cfg.MainWidth},
    };
    for (const Numero& n : numeri)
        *n.campo = Intero(leggi(n.chiave, QString::number(n.predefinito)), n.minimo, kMassimo).value_or(n.predefinito);
}

bool SalvaOpzioni(Configurazione& cfg, int statoFinestra) {
    // A minimised window is stored as normal: it opens at its last normal-state bounds.
    cfg.WindowState = statoFinestra == FinestraMassimizzata ? FinestraMassimizzata : FinestraNormale;
    const std::pair<const char*, QString> valori[] = {
        {"ToolbarType", cfg.ToolbarType},
        {"LeftBarType", cfg.LeftBarType},
        {"LeftBarWidth", cfg.LeftBarWidth},
        {"TreeType", cfg.TreeType},
        {"TreeWidth", cfg.TreeWidth},
        {"WindowState", QString::number(cfg.WindowState)},
        {"MainHeight", QString::number(cfg.MainHeight)},
        {"MainLeft", QString::number(cfg.MainLeft)},
        {"MainTop", QString::number(cfg.MainTop)},
        {"MainWidth", QString::number(cfg.MainWidth)},
    };
    bool ok = true;
    for (const auto& [chiave, valore] : valori) ok = ini::ScriviIni(cfg.FileIni, kOpzioni470, QString::fromLatin1(chiave), valore) && ok;
    return ok;
}

} // namespace bv::certificazione
