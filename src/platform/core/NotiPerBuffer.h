#pragma once
// Texts handed again and again in the same buffer (the copies of a kept text: a template's
// placeholder names, a number pattern) known again by their buffer, without hashing or
// comparing their characters. A buffer this holds stays alive, and a buffer shared by two
// holders is never written in place (a holder that changes it gets a copy of its own), so the
// same buffer and size are the same text. Texts whose memory is not their own (fromRawData, a
// literal) are not kept: their memory may change under them.

#include <QtGlobal>

#include <array>
#include <cstddef>

namespace bv {

// T: QString or QByteArray; V: what the caller keeps for the text (held by pointer, owned by
// the caller for as long as it is remembered).
template <class T, class V, std::size_t N = 256>
class NotiPerBuffer {
public:
    // What was remembered for the text's buffer; null when it was not.
    const V* Trova(const T& testo) const {
        const Voce& v = m_voci[posto(testo)];
        return v.valore && v.testo.constData() == testo.constData() && v.testo.size() == testo.size() ? v.valore : nullptr;
    }
    // Remembers valore for the text's buffer, when the text owns its memory.
    void Ricorda(const T& testo, const V* valore) {
        if (!const_cast<T&>(testo).data_ptr().d_ptr()) return;
        m_voci[posto(testo)] = {testo, valore};
    }
    // Forgets every text (what they were remembered with is about to go).
    void Dimentica() { m_voci.fill({}); }

private:
    struct Voce {
        T testo;
        const V* valore = nullptr;
    };
    static std::size_t posto(const T& testo) { return (reinterpret_cast<quintptr>(testo.constData()) >> 4) % N; }
    std::array<Voce, N> m_voci;
};

} // namespace bv
