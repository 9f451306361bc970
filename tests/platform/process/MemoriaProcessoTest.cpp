#include "platform/process/MemoriaProcesso.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace bv::proc;

namespace {

// The stretches of the heap in this process's map: [inizio, fine) and whether huge pages were
// asked for them.
struct Tratto {
    std::uintptr_t inizio = 0, fine = 0;
    bool grandiPagine = false;
};

std::vector<Tratto> trattiHeap() {
    std::vector<Tratto> tratti;
    std::ifstream mappa("/proc/self/smaps");
    std::string riga;
    bool inHeap = false;
    while (std::getline(mappa, riga)) {
        const auto trattino = riga.find('-');
        const bool intestazione = trattino != std::string::npos && riga.find(' ') > trattino &&
                                  riga.find_first_not_of("0123456789abcdef") == trattino;
        if (intestazione) {
            inHeap = riga.find("[heap]") != std::string::npos;
            if (inHeap)
                tratti.push_back({std::stoull(riga.substr(0, trattino), nullptr, 16),
                                  std::stoull(riga.substr(trattino + 1), nullptr, 16), false});
        } else if (inHeap && riga.rfind("VmFlags:", 0) == 0) {
            tratti.back().grandiPagine = riga.find(" hg") != std::string::npos;
        }
    }
    return tratti;
}

[[maybe_unused]] bool grandiPagineDisponibili() {
    std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modo;
    std::getline(f, modo);
    return !modo.empty() && modo.find("[never]") == std::string::npos;
}

} // namespace

// Prepared, the heap serves large blocks itself, from a reserve backed by huge pages where the
// system has them; allocating and freeing goes on as before, and a second call changes nothing.
TEST(MemoriaProcesso, IlHeapServeIBlocchiGrandiDallaRiserva) {
    PreparaMemoria();
    const auto tratti = trattiHeap();
    PreparaMemoria();
    EXPECT_EQ(trattiHeap().size(), tratti.size());
    void* blocchi[8];
    for (std::size_t i = 0; i < 8; ++i) {
        blocchi[i] = std::malloc((i + 1) << 20);
        ASSERT_NE(blocchi[i], nullptr);
        static_cast<char*>(blocchi[i])[0] = 1;
    }
#if defined(__SANITIZE_ADDRESS__)
    for (void* b : blocchi) std::free(b);
    GTEST_SKIP() << "the sanitizer's allocator keeps no heap of the C library";
#else
    const auto dove = reinterpret_cast<std::uintptr_t>(blocchi[3]); // 4 MB
    bool nelHeap = false, grandi = false;
    for (const Tratto& t : tratti) {
        if (dove >= t.inizio && dove < t.fine) nelHeap = true;
        grandi = grandi || t.grandiPagine;
    }
    for (void* b : blocchi) std::free(b);
    EXPECT_TRUE(nelHeap) << "a block of 4 MB lies outside the heap's reserve";
    if (grandiPagineDisponibili()) {
        EXPECT_TRUE(grandi) << "no stretch of the heap asks for huge pages";
    }
#endif
}
