// The heap preparation in a process of its own, built without the sanitizers even in the
// sanitized build (whose allocator keeps no heap of the C library): prepares the heap as the
// argument says ("completa", "nessuna"), calls the preparation a second time, and
// prints what a test can check, one "name value" line each:
//   crescita       bytes the heap grew by with the first call
//   seconda        bytes it grew by with the second
//   residente      kB of resident memory taken by the two calls
//   grandi         1 when a stretch of the heap asks for huge pages
//   blocco4mb      1 when a block of 4 MB comes from the heap (not a mapping of its own)
#include "platform/process/MemoriaProcesso.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

long residenteKB() {
    std::ifstream stato("/proc/self/status");
    std::string riga;
    while (std::getline(stato, riga))
        if (riga.rfind("VmRSS:", 0) == 0) return std::atol(riga.c_str() + 6);
    return -1;
}

// Whether the heap's map asks for huge pages, and whether the address lies in the heap.
void heap(std::uintptr_t indirizzo, bool& grandi, bool& dentro) {
    std::ifstream mappa("/proc/self/smaps");
    std::string riga;
    bool inHeap = false;
    while (std::getline(mappa, riga)) {
        const auto trattino = riga.find('-');
        const bool intestazione = trattino != std::string::npos && riga.find(' ') > trattino &&
                                  riga.find_first_not_of("0123456789abcdef") == trattino;
        if (intestazione) {
            inHeap = riga.find("[heap]") != std::string::npos;
            if (inHeap) {
                const std::uintptr_t inizio = std::stoull(riga.substr(0, trattino), nullptr, 16);
                const std::uintptr_t fine = std::stoull(riga.substr(trattino + 1), nullptr, 16);
                dentro = dentro || (indirizzo >= inizio && indirizzo < fine);
            }
        } else if (inHeap && riga.rfind("VmFlags:", 0) == 0 && riga.find(" hg") != std::string::npos) {
            grandi = true;
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    using bv::proc::Preparazione;
    const char* modo = argc > 1 ? argv[1] : "completa";
    const Preparazione p = std::strcmp(modo, "nessuna") == 0 ? Preparazione::Nessuna : Preparazione::Completa;
    const long residentePrima = residenteKB();
    const auto cima0 = reinterpret_cast<std::uintptr_t>(sbrk(0));
    bv::proc::PreparaMemoria(p);
    const auto cima1 = reinterpret_cast<std::uintptr_t>(sbrk(0));
    bv::proc::PreparaMemoria(p);
    const auto cima2 = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const long residente = residenteKB() - residentePrima;
    void* volatile blocco = std::malloc(std::size_t{4} << 20);
    static_cast<char*>(blocco)[0] = 1;
    bool grandi = false, dentro = false;
    heap(reinterpret_cast<std::uintptr_t>(blocco), grandi, dentro);
    std::free(blocco);
    std::printf("crescita %lu\nseconda %lu\nresidente %ld\ngrandi %d\nblocco4mb %d\n",
                static_cast<unsigned long>(cima1 - cima0), static_cast<unsigned long>(cima2 - cima1), residente,
                grandi ? 1 : 0, dentro ? 1 : 0);
    return 0;
}
