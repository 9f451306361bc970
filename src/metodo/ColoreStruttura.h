#pragma once
// The colour of an opaque structure as the structure editor stores it (StrOpache.Colore): the
// position of the choice in the editor's list plus 1 ("Chiaro" 1, "Medio" 2, "Scuro" 3, 4 the
// list's blank choice; 0 none chosen), plus 100 when the box of the structure in the shade is
// ticked. One decoding of the code for the engine, the editor and the exports: its tone (the
// code modulo 100) and its shade (100 and above).

namespace bv::metodo {

// The tone of a colour as the method takes it; the blank choice, none and any other code are
// the mid tone.
enum class TonoColore { Chiaro = 1, Medio = 2, Scuro = 3 };

class ColoreStruttura {
public:
    constexpr explicit ColoreStruttura(int codice = 0) : m_codice(codice) {}
    // The code of the editor's choice: its position in the list (0 "Chiaro" ... 3 the blank
    // choice, -1 none) and the shade box.
    static constexpr ColoreStruttura DaScelta(int posizione, bool inOmbra) {
        return ColoreStruttura(posizione + 1 + (inOmbra ? 100 : 0));
    }
    // A stored number that is a colour: a whole number, 0 to 4 or 100 to 104.
    static bool Ammesso(double codice);

    constexpr int Codice() const { return m_codice; }
    // The position of the choice in the editor's list: the code modulo 100 less 1 (-1 none).
    constexpr int PosizioneScelta() const { return Resto() - 1; }
    // The structure is in the shade: it gets no sun.
    constexpr bool InOmbra() const { return m_codice >= 100; }
    constexpr TonoColore Tono() const {
        switch (Resto()) {
        case 1: return TonoColore::Chiaro;
        case 3: return TonoColore::Scuro;
        default: return TonoColore::Medio;
        }
    }
    // The solar absorptance of its tone (Costanti.h: 0.3, 0.6, 0.9).
    double Assorbimento() const;

private:
    constexpr int Resto() const { return m_codice % 100; }
    int m_codice;
};

} // namespace bv::metodo
