#pragma once
// The thermal-bridge editor in the program's registry of editors: "frmI24PontiT", opened by
// the bridges node's commands "NewPonte" and "UpdPonte". Its library chooser
// (frmS24PontiFile) is opened by the editor itself. The program calls it at start.

namespace bv {

class clsBvMain;

void CollegaEditoriPonti(clsBvMain& app);

} // namespace bv
