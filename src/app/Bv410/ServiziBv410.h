#pragma once
// The services the building program's subsystems give the shell (ServiziLavoro), the structure
// editors, the site windows and the job window's commands: wired at start by the program.

namespace bv {

void CollegaServiziBv410();

} // namespace bv
