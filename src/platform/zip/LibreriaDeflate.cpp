/*
 * Loads libdeflate by name the first time it is asked for, through the function-local static, and
 * looks up each function in BV_FUNZIONI_LIBDEFLATE. A missing library or symbol makes every call
 * return nullptr.
 */
#include "platform/zip/LibreriaDeflate.h"

#include <dlfcn.h>

namespace bv::zip::interno {

const Libdeflate* LibreriaDeflate() {
    static const Libdeflate* const caricata = []() -> const Libdeflate* {
        void* modulo = ::dlopen(BV_LIBDEFLATE, RTLD_NOW | RTLD_LOCAL);
        if (!modulo) return nullptr;
        static Libdeflate f;
        bool tutte = true;
#define BV_SIMBOLO_DEFLATE(nome) \
    f.nome = reinterpret_cast<decltype(f.nome)>(::dlsym(modulo, #nome)); \
    tutte = tutte && f.nome;
        BV_FUNZIONI_LIBDEFLATE(BV_SIMBOLO_DEFLATE)
#undef BV_SIMBOLO_DEFLATE
        return tutte ? &f : nullptr;
    }();
    return caricata;
}

} // namespace bv::zip::interno
