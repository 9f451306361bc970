#pragma once
// The application object of the building program: the shell's (settings, archives, strings,
// registry, changes of the open job) and the state of the later subsystems, the hygrothermal
// engine and the report under construction. Made, it has every subsystem wired: the
// editors and windows in the registry, the subsystems following the open job. The program
// makes one in main; tests that run the job window as the program does make their own.

#include "envelope/modVTI.h"
#include "report/rtf/modRtfPublic.h"
#include "shell/clsBvMain.h"

namespace bv {

class ProgrammaBv410 : public clsBvMain {
public:
    ProgrammaBv410();

    // The hygrothermal engine the structures are computed with.
    modVTI Vti;
    // The report the RTF engine builds (its temporary file is deleted at the end).
    ModRtf Rtf;
};

} // namespace bv
