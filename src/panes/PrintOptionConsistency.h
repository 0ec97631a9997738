#pragma once
// Which options of a print option dictionary must be filled because another
// option asks for them (a secured print needs its password, a form mode its
// form name, ...), and the alert keys naming what is missing.
#include <string>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PrintOptionConsistency {
public:
    enum PageRangeCheck { PageRangeFine = 0, PageRangeIncorrect = 1, PageRangeBeyondDocument = 2 };

    // The alert keys of every rule whose condition holds and whose required
    // option is missing or empty, in the order of the rules. `documentPages`
    // 0 means the document's length is unknown.
    static std::vector<std::string> alertKeys(const foundation::Dictionary& printOption, int documentPages);
    // A special-toner page range: pages and ranges ("3", "2-5") separated by ",".
    static PageRangeCheck checkPageRange(const std::string& range, int documentPages);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
