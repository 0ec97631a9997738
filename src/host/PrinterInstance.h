#pragma once
// Per-user printer instances (QUEUE/NAME): a queue with saved job options
// that `lp -d QUEUE/NAME` and every dialog listing CUPS instances print
// with. Written only through libcups's destination API, which keeps the
// user's lpoptions file (root's too; without a home, the one under
// CUPS_SERVERROOT). libcups reads that file a line at a time into a fixed
// buffer, so an instance is kept only while its line fits, and every save is
// read back through libcups before it counts as saved.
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
    // The longest lpoptions line, newline not counted, that libcups reads
    // back whole (2.4 reads lines into an 8 kB buffer and cuts the rest off).
    static constexpr size_t kLongestLine = 8191;

    // The options of `job` an instance has to hold: those that differ from
    // `defaults`, the job an instance without options gives (the queue's PPD
    // defaults, the panel's default entries), and those the defaults lack.
    static PrintJob::Options differingFrom(const PrintJob::Options& job, const PrintJob::Options& defaults);
    // The length of the line libcups writes for the instance, with the
    // options whose value the queue has anyway left out, as libcups leaves them.
    static size_t lineLength(const std::string& queue, const std::string& name, const PrintJob::Options& options,
                             const PrintJob::Options& inherited, bool isDefault = false);

    // Writes the instance with these options (less those with an empty
    // value, which lpoptions cannot keep), replacing one of the same name,
    // and reads it back through libcups. The reason when the queue is
    // unknown, the line would be longer than libcups reads, the file cannot
    // be written, or an option does not come back as written (the
    // instance is then put back as it was).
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
