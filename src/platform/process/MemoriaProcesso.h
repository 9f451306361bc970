#pragma once
// The process's heap, made ready at start-up.
//
// Each first touch of a fresh page of memory costs the program a page fault, and a window
// program touches some thousands of pages before its first paint (widgets, fonts, pictures,
// window buffers) and again in every job it opens and saves. PreparaMemoria, called first thing
// in main:
// - lets blocks up to 32 MB (pictures, window buffers) come from the heap instead of a mapping
//   of their own each, freed back to the system only above 64 MB at the heap's top (close to
//   the values the allocator itself moves to once the program frees its first large block);
//   this applies whether or not the system has huge pages;
// - grows the heap once by a reserve of 30 MB and asks the system to back that reserve with
//   huge pages (2 MB each, one fault each, where the system grants them).
// The reserve is address space only: memory is taken as it is used, in steps of 2 MB where
// huge pages are granted (the first one at once: the allocator marks the reserve's first
// boundary). What it costs and gives is measured by bench/memoria (job cycles about 0.7 x the
// time for a few MB more resident). Where the allocator is not the C library's own (a
// sanitizer's) nothing changes. A second call does nothing.

namespace bv::proc {

// What is prepared: everything above, or nothing (the benchmark that weighs it, bench/memoria).
enum class Preparazione { Completa, Nessuna };

void PreparaMemoria(Preparazione preparazione = Preparazione::Completa);

} // namespace bv::proc
