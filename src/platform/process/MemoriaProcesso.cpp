#include "platform/process/MemoriaProcesso.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib> // and with it the C library's own name (__GLIBC__)

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace bv::proc {

#if defined(__linux__) && defined(__GLIBC__)

namespace {

constexpr std::size_t Mega = std::size_t{1} << 20;
constexpr std::uintptr_t PaginaGrande = 2 * Mega;
constexpr std::size_t Riserva = 30 * Mega;
constexpr int SogliaMappa = 32 << 20;        // blocks from here up get a mapping of their own
constexpr int SogliaRestituzione = 64 << 20; // free top above this goes back to the system

std::uintptr_t Indirizzo(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
std::uintptr_t Sopra(std::uintptr_t a) { return (a + PaginaGrande - 1) & ~(PaginaGrande - 1); }
std::uintptr_t Sotto(std::uintptr_t a) { return a & ~(PaginaGrande - 1); }

// The block that moves the heap's free top onto a huge-page boundary: kept for the whole run
// and never written, so its pages take no memory.
void* volatile g_riempitivo = nullptr;

} // namespace

void PreparaMemoria(Preparazione preparazione) {
    static bool fatta = false;
    if (fatta || preparazione == Preparazione::Nessuna) return;
    fatta = true;
    mallopt(M_MMAP_THRESHOLD, SogliaMappa);
    mallopt(M_TRIM_THRESHOLD, SogliaRestituzione);

    // The heap grows once by the reserve: a block of that size comes from the free top, which
    // the allocator extends for it, and goes back to it unwritten. Only the allocator's marks
    // at the block's two ends are written; a page once written stays an ordinary one, so the
    // huge pages are asked for between the two before the block goes back.
    const std::uintptr_t finePrima = Indirizzo(sbrk(0));
    void* volatile blocco = std::malloc(Riserva);
    if (!blocco) return;
    const std::uintptr_t cima = Indirizzo(blocco);
    const std::uintptr_t fine = Indirizzo(sbrk(0));
    // Nothing more when the block does not lie in a new stretch of the heap (another
    // allocator, or no room to grow).
    const bool cresciuta = fine > finePrima && cima < fine && fine - cima >= Riserva;
    const std::uintptr_t inizio = Sopra(cima);
    const std::uintptr_t limite = Sotto(cima + Riserva - 16);
    // Refused where the system has no huge pages: the reserve stays in ordinary pages.
    if (cresciuta && limite > inizio) madvise(reinterpret_cast<void*>(inizio), limite - inizio, MADV_HUGEPAGE);
    std::free(blocco);
    if (!cresciuta || limite <= inizio) return;

    // New memory is handed out upwards from the block's start: a block reaching from there to
    // the first boundary makes it start on one, huge pages from its first byte. A block of n
    // bytes takes n plus its 8-byte mark rounded up to 16, and both ends are multiples of 16,
    // so this one ends exactly at inizio.
    if (inizio - cima >= 4096) {
        void* riempitivo = std::malloc(inizio - cima + 8);
        if (Indirizzo(riempitivo) == cima) g_riempitivo = riempitivo;
        else std::free(riempitivo);
    }
}

#else

void PreparaMemoria(Preparazione) {}

#endif

} // namespace bv::proc
