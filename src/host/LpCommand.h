#pragma once
// The `lp` command line that sends the same job as the print dialog: the
// queue, the title, every job option and the document, quoted twice so that
// a POSIX shell and then libcups's option parser (cupsParseOptions, which lp
// runs on each -o argument) hand back exactly the values the dialog submits.
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "host/PrintJob.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT LpCommand {
public:
    // "lp -d QUEUE -t TITLE -o NAME=VALUE ... -- FILE"; an error for an option
    // name lp cannot carry (empty, or holding a blank, "=" or a quote).
    static foundation::Result<std::string> line(const std::string& queue, const std::string& title,
                                                const PrintJob::Options& options, const std::string& documentPath);
    // One word for a POSIX shell: single quotes, each "'" written as '\''.
    static std::string shellWord(const std::string& text);
    // NAME=VALUE as cupsParseOptions reads it back: the value in double
    // quotes, with "\" before each "\" and '"' inside.
    static std::string optionText(const std::string& name, const std::string& value);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
