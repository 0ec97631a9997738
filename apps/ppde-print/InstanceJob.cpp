#include "InstanceJob.h"

#include <map>
#include <set>

#include "PrintDialog.h"
#include "host/Printer.h"
#include "host/PrinterInstance.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdeprint {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using foundation::Error;
using foundation::Result;
using Options = ppde::PrintJob::Options;

namespace {

// The job a fresh dialog on the queue makes from these instance options,
// as `-P QUEUE/NAME` would restore them.
Result<Options> restoredJob(const std::string& bundlePath, const std::string& queue, const Options& instance) {
    PrintDialog fresh(bundlePath);
    fresh.setInstanceOptions(instance);
    auto opened = fresh.openPrinter(ppde::Printer::cupsDestination(queue));
    if (!opened) return Error{opened.error()};
    auto saved = fresh.save();
    if (!saved) return Error{"the panel could not save the restored job: " + saved.error()};
    return fresh.jobOptions();
}

// The options of `wanted` whose value the restored job does not give back.
Options notGivenBack(const Options& wanted, const Options& restored) {
    std::map<std::string, std::string> got;
    for (const auto& [option, value] : restored) got[option] = value;
    Options missing;
    for (const auto& [option, value] : wanted) {
        auto found = got.find(option);
        if (found == got.end() || found->second != value) missing.emplace_back(option, value);
    }
    return missing;
}

// Whether both jobs name the same options: an instance adds options, it
// cannot take one away.
bool sameNames(const Options& a, const Options& b) {
    std::set<std::string> left, right;
    for (const auto& option : a) left.insert(option.first);
    for (const auto& option : b) right.insert(option.first);
    return left == right;
}

}  // namespace

Result<Options> instanceOptionsFor(const PrintDialog& dialog, const std::string& bundlePath, const std::string& queue) {
    const Options wanted = dialog.jobOptions();
    auto defaults = restoredJob(bundlePath, queue, {});
    if (!defaults) return Error{defaults.error()};
    Options instance = ppde::PrinterInstance::differingFrom(wanted, *defaults);
    // Restoring a few options can make the panel's rules move others (and
    // the clock moves the delayed-print time): those are kept as well, until
    // the restored job is the job itself.
    for (int round = 0;; ++round) {
        auto restored = restoredJob(bundlePath, queue, instance);
        if (!restored) return Error{restored.error()};
        const Options differing = notGivenBack(wanted, *restored);
        if (differing.empty() && sameNames(wanted, *restored)) return instance;
        if (differing.empty() || round == 3) {
            std::string names;
            for (const auto& option : differing) names += (names.empty() ? "" : ", ") + option.first;
            return Error{"restoring the instance would not give back the same job" +
                         (names.empty() ? std::string(": it carries other options") : " (" + names + " differ)")};
        }
        instance.insert(instance.end(), differing.begin(), differing.end());
    }
}

}  // namespace ppdeprint
