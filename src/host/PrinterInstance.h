#pragma once
// Per-user printer instances (QUEUE/NAME): a queue with saved job options
// that `lp -d QUEUE/NAME` and every dialog listing CUPS instances print
// with. Written only through libcups's destination API, which keeps the
// user's lpoptions file (a root user's under CUPS_SERVERROOT).
#include <functional>
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "host/PrintJob.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT PrinterInstance {
public:
    // "QUEUE/NAME" split at its first "/"; the name is empty for a plain queue.
    struct Name {
        std::string queue;
        std::string instance;
    };
    static Name split(const std::string& destination);

    // The reason CUPS could not keep the name (empty, a blank, "/", "@" or a
    // control character would cut or change the lpoptions line); none when it can.
    static foundation::Result<bool> checkName(const std::string& name);
    // Whether the user already has that instance of the queue.
    static foundation::Result<bool> exists(const std::string& queue, const std::string& name);
    // Writes the instance with these options (less those with an empty
    // value, which lpoptions cannot keep), replacing one of the same name; the reason when the queue is unknown or the file cannot be written.
    static foundation::Result<bool> save(const std::string& queue, const std::string& name,
                                         const PrintJob::Options& options);
    // What "Save as Printer Instance" does: checks the name, calls
    // `replaceExisting` when the instance exists already (false keeps it)
    // and saves. True when saved, false when the old instance was kept.
    static foundation::Result<bool> saveAsking(const std::string& queue, const std::string& name,
                                               const PrintJob::Options& options,
                                               const std::function<bool()>& replaceExisting);
    // The options the instance adds to its queue (those it holds with
    // another value than the queue itself); the reason when there is no such instance.
    static foundation::Result<PrintJob::Options> options(const std::string& queue, const std::string& name);

    // The lpoptions file libcups reads last and writes for this user.
    static std::string userOptionsFile();
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
