#pragma once
// Lengths of the verification windows' layouts, given in twips (1/1440 inch).

namespace bv {

// Twips to pixels at 96 dots per inch.
inline int Px(int twips) { return twips * 96 / 1440; }

} // namespace bv
