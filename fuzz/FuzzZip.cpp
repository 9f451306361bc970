// Unpacking a job: Decomprimi, ElencoVoci and EArchivioZip on any file.
// Input: the bytes of the archive.
//
// Checked: nothing is ever written outside the target folder and no link is created; on
// failure nothing is left (the target folder, made by Decomprimi, is removed) and the error
// has a description; on success every plainly named entry is in the folder (a regular file,
// or a folder when its attributes say so), and the archive is reported readable.

#include "FuzzComune.h"

#include "platform/zip/Zip.h"

#include <QFile>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

using namespace bv;
using bv::fuzz::Verifica;
namespace fs = std::filesystem;

namespace {

// The private working folder of the run, removed when the run ends (the name is kept in a
// string that is never destroyed, so the handler at exit can still read it).
fs::path Base() {
    static const std::string* base = [] {
        const char* tmp = std::getenv("TMPDIR");
        auto* modello = new std::string(std::string(tmp && *tmp ? tmp : "/tmp") + "/bv-fuzz-zip-XXXXXX");
        if (!::mkdtemp(modello->data())) fuzz::Fallito("cartella di lavoro non creata");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Base(), ec);
        });
        return modello;
    }();
    return fs::path(*base);
}

// Names made only of plain parts, which must land at the same relative path.
bool NomeSemplice(const QString& nome) {
    if (nome.isEmpty() || nome.endsWith(QLatin1Char('/'))) return false;
    for (const QString& parte : nome.split(QLatin1Char('/'))) {
        if (parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String("..")) return false;
        for (const QChar c : parte)
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_') && c != QLatin1Char('-') &&
                c != QLatin1Char('.'))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    const fs::path base = Base();
    const fs::path archivio = base / "lavoro.E01";
    const fs::path cartella = base / "lavoro";
    {
        std::ofstream f(archivio, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(dati), static_cast<std::streamsize>(n));
        if (!f) fuzz::Fallito("archivio di prova non scritto");
    }
    const QString zip = QString::fromStdString(archivio.string());
    const QString dest = QString::fromStdString(cartella.string());

    QStringList voci;
    const int elenco = zip::ElencoVoci(zip, voci);
    const bool leggibile = zip::EArchivioZip(zip);
    const int esito = zip::Decomprimi(zip, dest);

    // Only the archive and the target folder, with no link anywhere.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path p = it->path();
        Verifica(!fs::is_symlink(it->symlink_status()), "creato un collegamento", QString::fromStdString(p.string()));
        if (p == archivio || p == cartella) continue;
        const auto rel = p.lexically_relative(cartella);
        Verifica(!rel.empty() && *rel.begin() != "..", "scritto fuori dalla cartella di destinazione",
                 QString::fromStdString(p.string()));
    }
    Verifica(!ec, "cartella di lavoro non leggibile");

    if (esito != 0) {
        Verifica(!fs::exists(fs::symlink_status(cartella)), "estrazione fallita ma la cartella resta",
                 zip::DescrizioneErroreZip(esito));
        Verifica(!zip::DescrizioneErroreZip(esito).isEmpty(), "errore senza descrizione", QString::number(esito));
    } else {
        Verifica(leggibile && elenco == 0, "estratto un archivio dichiarato non leggibile");
        for (const QString& voce : voci) {
            if (!NomeSemplice(voce)) continue;
            const fs::path atteso = cartella / voce.toStdString();
            // A file, or a folder when the entry's attributes say so.
            const auto tipo = fs::symlink_status(atteso).type();
            Verifica(tipo == fs::file_type::regular || tipo == fs::file_type::directory, "voce non estratta", voce);
        }
    }
    fs::remove_all(cartella, ec);
    fs::remove(archivio, ec);
    return 0;
}
