// The definitions of open and openat below take the place of the C library's for the whole
// executable; the library's own are reached through dlsym. Fortified inline wrappers would
// clash with them, hence no fortification in this file.
#undef _FORTIFY_SOURCE

#include "SenzaFileAnonimi.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <utility>

namespace {

// g_attivo is true only while a SenzaFileAnonimi object lives. g_dentroAzione is set while the
// action runs, so its own openings are neither refused nor watched. g_fine and g_azione hold the
// name ending and the one-shot action.
bool g_attivo = false;
bool g_dentroAzione = false;
int g_rifiutati = 0;
QByteArray g_fine;
std::function<void()> g_azione;

template <typename F>
F originale(const char* nome) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nome));
}

// The mode is read only when open's rules pass one: with O_CREAT, or with every bit of O_TMPFILE.
// An opening carrying only part of the O_TMPFILE mask is not taken for one. Otherwise va_arg would
// read an argument never passed, and 0 is used.
mode_t modoDa(int flag, va_list& argomenti) {
    return (flag & O_CREAT) || (flag & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(argomenti, int)) : 0;
}

// False (errno set) when the opening is refused.
bool ammessa(int flag) {
    // Only unnamed-file openings are refused, and each refusal is counted for Rifiutati.
    if (!g_attivo || g_dentroAzione || (flag & O_TMPFILE) != O_TMPFILE) return true;
    ++g_rifiutati;
    errno = EOPNOTSUPP;
    return false;
}

int dopo(int fd, const char* percorso, int flag) {
    // Any successful opening with O_CREAT counts, whether or not the file already existed; the
    // name is matched by its ending only.
    if (fd < 0 || !g_attivo || g_dentroAzione || !(flag & O_CREAT) || !g_azione) return fd;
    if (!QByteArray(percorso).endsWith(g_fine)) return fd;
    // errno is saved and restored, so the caller sees what the real open left, not what the
    // action's calls set.
    const int codice = errno;
    g_dentroAzione = true;
    // g_azione is emptied before the call, so the action runs at most once.
    std::exchange(g_azione, {})();
    g_dentroAzione = false;
    errno = codice;
    return fd;
}

} // namespace

extern "C" {

// The mode is always passed on, 0 when unused. The real function is looked up once through
// RTLD_NEXT, on the first call.
int open(const char* percorso, int flag, ...) {
    va_list argomenti;
    va_start(argomenti, flag);
    const mode_t modo = modoDa(flag, argomenti);
    va_end(argomenti);
    if (!ammessa(flag)) return -1;
    static const auto vero = originale<int (*)(const char*, int, ...)>("open");
    return dopo(vero(percorso, flag, modo), percorso, flag);
}

int open64(const char* percorso, int flag, ...) {
    va_list argomenti;
    va_start(argomenti, flag);
    const mode_t modo = modoDa(flag, argomenti);
    va_end(argomenti);
    if (!ammessa(flag)) return -1;
    static const auto vero = originale<int (*)(const char*, int, ...)>("open64");
    return dopo(vero(percorso, flag, modo), percorso, flag);
}

int openat(int cartella, const char* percorso, int flag, ...) {
    va_list argomenti;
    va_start(argomenti, flag);
    const mode_t modo = modoDa(flag, argomenti);
    va_end(argomenti);
    if (!ammessa(flag)) return -1;
    static const auto vero = originale<int (*)(int, const char*, int, ...)>("openat");
    return dopo(vero(cartella, percorso, flag, modo), percorso, flag);
}

int openat64(int cartella, const char* percorso, int flag, ...) {
    va_list argomenti;
    va_start(argomenti, flag);
    const mode_t modo = modoDa(flag, argomenti);
    va_end(argomenti);
    if (!ammessa(flag)) return -1;
    static const auto vero = originale<int (*)(int, const char*, int, ...)>("openat64");
    return dopo(vero(cartella, percorso, flag, modo), percorso, flag);
}

} // extern "C"

namespace bv::test {

// Only the counter is reset here. The action and ending are cleared by the destructor, so a new
// object starts with none.
SenzaFileAnonimi::SenzaFileAnonimi() {
    g_attivo = true;
    g_rifiutati = 0;
}

SenzaFileAnonimi::~SenzaFileAnonimi() {
    g_attivo = false;
    g_azione = {};
    g_fine.clear();
}

void SenzaFileAnonimi::DopoCreazione(const QByteArray& fine, std::function<void()> azione) {
    g_fine = fine;
    g_azione = std::move(azione);
}

// Counts refusals since this object was built.
int SenzaFileAnonimi::Rifiutati() const { return g_rifiutati; }

} // namespace bv::test
