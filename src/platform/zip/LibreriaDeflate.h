#pragma once
// libdeflate, for the archives (Zip.cpp) and the zlib streams of pictures (Deflate.cpp):
// loaded once, by the name the dynamic loader knows it by, at the first call, so that a
// program that never deflates does not load it. Inside the zip library only.

#include <libdeflate.h>

namespace bv::zip::interno {

#define BV_FUNZIONI_LIBDEFLATE(X) \
    X(libdeflate_alloc_compressor) \
    X(libdeflate_crc32) \
    X(libdeflate_deflate_compress) \
    X(libdeflate_deflate_compress_bound) \
    X(libdeflate_zlib_compress) \
    X(libdeflate_zlib_compress_bound) \
    X(libdeflate_free_compressor)

struct Libdeflate {
#define BV_PUNTATORE(f) decltype(&::f) f = nullptr;
    BV_FUNZIONI_LIBDEFLATE(BV_PUNTATORE)
#undef BV_PUNTATORE
};

// Its functions; nullptr when the library or one of them cannot be found (then libzip and
// zlib deflate on their own).
const Libdeflate* LibreriaDeflate();

} // namespace bv::zip::interno
