#pragma once
// The end of a window test on a job: its changes forgotten, the job closed without asking.

#include "shell/forms/frmBvJob.h"

namespace bv::test {

inline void ChiudiSenzaSalvare(frmBvJob& f) {
    f.Documento().Update = false;
    f.Documento().JobDataUpd = false;
    f.mnuChiudi_Click();
}

} // namespace bv::test
