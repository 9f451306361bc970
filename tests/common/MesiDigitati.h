#pragma once
// The twelve monthly values a user types into the monthly climate grid (no public source gives
// the UNI 10349 data of the municipalities): mean outside temperature in °C and vapour pressure
// in Pa, January to December. The new-user path test types them for Bologna; the developer's
// job generator (tools/giro) types them for every municipality it uses.

namespace bv::test {

inline constexpr double TmedDigitate[12] = {2.1, 4.3, 8.9, 13.2, 17.8, 22.0, 24.6, 24.1, 19.9, 14.2, 8.1, 3.5};
inline constexpr double PvapDigitate[12] = {560.5, 590.0, 720.4, 900.0, 1240.2, 1610.8, 1850.0, 1890.3, 1570.6, 1200.1, 880.0, 650.9};

} // namespace bv::test
