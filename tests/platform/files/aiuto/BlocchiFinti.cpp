// Loaded before the C library (LD_PRELOAD) into a program of the tests: the byte-range locks and
// flock() on the files of one folder (BV_BLOCCHI_CARTELLA) behave as on a share where they do not
// work. BV_BLOCCHI=rifiutati: every lock is refused with ENOLCK, as on a network folder whose lock
// service is missing; BV_BLOCCHI=separati: every lock is granted and nothing is ever found
// locked, as for two computers mounting one share whose locks do not meet. Files elsewhere (the
// program's working copy and its databases) keep their real locks.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum class Modo { Reali, Rifiutati, Separati };

Modo modo() {
    const char* m = std::getenv("BV_BLOCCHI");
    if (!m) return Modo::Reali;
    if (std::strcmp(m, "rifiutati") == 0) return Modo::Rifiutati;
    if (std::strcmp(m, "separati") == 0) return Modo::Separati;
    return Modo::Reali;
}

// Whether the descriptor's file lies in the folder.
bool nellaCartella(int fd) {
    const char* cartella = std::getenv("BV_BLOCCHI_CARTELLA");
    if (!cartella || !*cartella) return false;
    char link[64];
    char percorso[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, percorso, sizeof percorso - 1);
    if (n <= 0) return false;
    percorso[n] = '\0';
    const size_t lunghezza = std::strlen(cartella);
    return std::strncmp(percorso, cartella, lunghezza) == 0 && (percorso[lunghezza] == '/' || percorso[lunghezza] == '\0');
}

bool comandoDiBlocco(int cmd) {
    return cmd == F_SETLK || cmd == F_SETLKW || cmd == F_GETLK || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW ||
           cmd == F_OFD_GETLK;
}

using Fcntl = int (*)(int, int, ...);

int chiama(const char* simbolo, int fd, int cmd, void* argomento) {
    static Fcntl veraFcntl = nullptr;
    static Fcntl veraFcntl64 = nullptr;
    Fcntl& vera = std::strcmp(simbolo, "fcntl64") == 0 ? veraFcntl64 : veraFcntl;
    if (!vera) vera = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, simbolo));
    if (!vera) vera = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, "fcntl"));
    return vera(fd, cmd, argomento);
}

int finto(const char* simbolo, int fd, int cmd, void* argomento) {
    if (comandoDiBlocco(cmd)) {
        const Modo m = modo();
        if (m != Modo::Reali && nellaCartella(fd)) {
            if (m == Modo::Rifiutati) {
                errno = ENOLCK;
                return -1;
            }
            if (cmd == F_GETLK || cmd == F_OFD_GETLK) static_cast<struct flock*>(argomento)->l_type = F_UNLCK;
            return 0;
        }
    }
    return chiama(simbolo, fd, cmd, argomento);
}

} // namespace

extern "C" {

int fcntl(int fd, int cmd, ...) {
    va_list a;
    va_start(a, cmd);
    void* argomento = va_arg(a, void*);
    va_end(a);
    return finto("fcntl", fd, cmd, argomento);
}

int fcntl64(int fd, int cmd, ...) {
    va_list a;
    va_start(a, cmd);
    void* argomento = va_arg(a, void*);
    va_end(a);
    return finto("fcntl64", fd, cmd, argomento);
}

int flock(int fd, int operazione) {
    static int (*vera)(int, int) = nullptr;
    const Modo m = modo();
    if (m != Modo::Reali && nellaCartella(fd)) {
        if (m == Modo::Rifiutati) {
            errno = ENOLCK;
            return -1;
        }
        return 0;
    }
    if (!vera) vera = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    return vera(fd, operazione);
}

}
