#pragma once
// What the calculation program Bv310 and its window program share. Bv310 links no Qt Gui or
// Widgets: it runs the recalculation ("T") alone and starts the window program, beside it in
// the install folder, with its own command line for everything that shows a window.

namespace bv::calc {

// The window program's name in the install folder.
inline constexpr char NomeProgrammaFinestre[] = "Bv310Finestre";

// Set by Bv310 when it starts the window program with "T" only to show a recalculation not
// done: the text of the message box, which the window program shows without computing again.
inline constexpr char VariabileAvvisoRicalcolo[] = "BV310_AVVISO_RICALCOLO";

} // namespace bv::calc
