#pragma once
// An optional side of a panel that the print dialog asks before it saves the
// job for printing: the panel checks that its options are complete (a secure
// job has its password, a form mode its form, ...), tells the user what is
// missing, and answers the reason when the job must not go out.
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT PDEPanelPrintCheck {
public:
    virtual ~PDEPanelPrintCheck();
    // True when the job may be saved for printing; an error naming what is
    // missing otherwise (after the panel's alert, so the user was told too).
    virtual foundation::Result<bool> checkBeforePrinting() = 0;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
