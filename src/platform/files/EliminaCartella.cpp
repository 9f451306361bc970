/*
 * Deletes a folder tree only when its resolved path lies strictly below one of the allowed roots.
 * The public function checks the path with lstat and realpath, then reopens the parent and the
 * folder by descriptor and compares device and inode with what lstat saw, so the tree emptied is
 * the one examined. svuota then removes the entries relative to open descriptors, going down into
 * subfolders and removing links as links.
 */
#include "platform/files/EliminaCartella.h"

#include "platform/files/File.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bv::files {

namespace {

std::string canonico(const QString& percorso) {
    char reale[PATH_MAX];
    // "" when the path cannot be resolved (missing, unreadable or too long); every caller treats
    // "" as a refusal.
    if (!::realpath(QFile::encodeName(percorso).constData(), reale)) return {};
    return reale;
}

// Deletes everything inside the open folder fd, never following links. True when all went.
bool svuota(int fd) {
    // closedir also closes the descriptor given to fdopendir, so the listing works on a copy and
    // fd stays open for fstatat and unlinkat below.
    const int copia = ::dup(fd);
    if (copia < 0) return false;
    DIR* dir = ::fdopendir(copia);
    if (!dir) {
        ::close(copia);
        return false;
    }
    // The names are collected and the listing closed before anything is removed, so no entry is
    // removed while readdir is still walking the folder.
    std::vector<std::string> nomi;
    while (const dirent* voce = ::readdir(dir)) {
        if (std::strcmp(voce->d_name, ".") == 0 || std::strcmp(voce->d_name, "..") == 0) continue;
        nomi.emplace_back(voce->d_name);
    }
    ::closedir(dir);

    bool tutto = true;
    for (const std::string& nome : nomi) {
        struct stat st {};
        if (::fstatat(fd, nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // ENOENT means the entry went meanwhile, which counts as deleted.
            if (errno != ENOENT) tutto = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int figlio = ::openat(fd, nome.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (figlio < 0) {
                tutto = false;
                continue;
            }
            // A folder without write permission for its owner cannot be emptied.
            if ((st.st_mode & S_IRWXU) != S_IRWXU) ::fchmod(figlio, (st.st_mode & 07777) | S_IRWXU);
            // Recursion depth follows the nesting of the tree; the child descriptor is closed
            // before its entry is removed from the parent.
            const bool svuotato = svuota(figlio);
            ::close(figlio);
            if (!svuotato || ::unlinkat(fd, nome.c_str(), AT_REMOVEDIR) != 0) tutto = false;
        } else if (::unlinkat(fd, nome.c_str(), 0) != 0 && errno != ENOENT) {
            tutto = false;
        }
    }
    return tutto;
}

} // namespace

bool EliminaCartella(const QString& percorso, const QStringList& radiciAmmesse) {
    QString p = PercorsoNativo(percorso);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    if (p.isEmpty()) return false;
    const QByteArray pLocale = QFile::encodeName(p);

    struct stat st {};
    // A folder that does not exist counts as deleted.
    if (::lstat(pLocale.constData(), &st) != 0) return errno == ENOENT;
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) return false;

    const std::string cartella = canonico(p);
    if (cartella.empty()) return false;
    bool ammessa = false;
    for (const QString& radice : radiciAmmesse) {
        if (radice.isEmpty()) continue;
        const std::string r = canonico(PercorsoNativo(radice));
        if (r.empty()) continue;
        // The separator is added so that root "/x/tmp" does not admit "/x/tmpfoo"; the size check
        // then excludes "/x/tmp" itself.
        const std::string prefisso = r == "/" ? r : r + "/";
        if (cartella.size() > prefisso.size() && cartella.compare(0, prefisso.size(), prefisso) == 0) {
            ammessa = true;
            break;
        }
    }
    if (!ammessa) return false;

    // Open the parent and then the folder itself without following links, and check that it
    // is still the folder examined above.
    const auto barra = cartella.rfind('/');
    // barra is 0 for a folder right under "/": "/a" gives parent "/" and name "a".
    const std::string genitore = barra == 0 ? std::string("/") : cartella.substr(0, barra);
    const std::string nome = cartella.substr(barra + 1);
    const int fdGenitore = ::open(genitore.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdGenitore < 0) return false;
    const int fd = ::openat(fdGenitore, nome.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat stAperta {};
    if (fd < 0 || ::fstat(fd, &stAperta) != 0 || stAperta.st_dev != st.st_dev || stAperta.st_ino != st.st_ino) {
        if (fd >= 0) ::close(fd);
        ::close(fdGenitore);
        return false;
    }
    const bool svuotata = svuota(fd);
    ::close(fd);
    // The folder entry is removed only after everything inside went.
    const bool rimossa = svuotata && ::unlinkat(fdGenitore, nome.c_str(), AT_REMOVEDIR) == 0;
    ::close(fdGenitore);
    return rimossa;
}

bool EliminaCartella(const QString& percorso) { return EliminaCartella(percorso, {CartellaTemp()}); }

} // namespace bv::files
