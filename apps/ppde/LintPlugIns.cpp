#include "LintPlugIns.h"

#include <filesystem>
#include <memory>

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "host/PanelLoader.h"
#include "host/PlugInRecord.h"
#include "panes/PanePlugInMgr.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdetool {

namespace {

namespace fs = std::filesystem;
namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

// Paths in a line are relative to the checked bundle, as in every lint line.
class Relative {
public:
    explicit Relative(const fs::path& root) : root_(root.string() + "/") {}
    std::string operator()(std::string text) const {
        for (size_t at = text.find(root_); at != std::string::npos; at = text.find(root_, at))
            text.erase(at, root_.size());
        return text;
    }

private:
    std::string root_;
};

PlugInState stateOf(const ppde::PlugInRecord& record, const std::string& file, const Relative& relative) {
    const std::string state = ppde::PlugInRecord::stateName(record.state());
    if (!record.failed()) return {relative(file), record.name(), state, false};
    return {relative(file), record.name(), state + ": " + relative(record.reason()), true};
}

}  // namespace

std::vector<PlugInState> plugInStates(const std::string& bundlePath) {
    const fs::path root = fs::weakly_canonical(bundlePath);
    const Relative relative(root);
    std::vector<PlugInState> states;
    // The panel's log lines about a broken bundle (no description, no panes
    // tree) say again what the other checks report; the states are the output.
    foundation::setLogSink([](const std::string&) {});

    ppde::PanelLoader panel;
    (void)panel.load(root.string());  // the record keeps what went wrong
    const auto bundle = std::make_shared<foundation::Bundle>(root.string());
    // Without a module the line names the information file, where CFBundleExecutable belongs.
    const std::string module = bundle->executablePath().empty() ? bundle->contentsPath() + "/Info.plist"
                                                                 : bundle->executablePath();
    if (panel.record()) states.push_back(stateOf(*panel.record(), module, relative));

    ppde::PanePlugInMgr panes(bundle);
    panes.loadPlugIns();
    for (const auto& record : panes.plugInRecords()) states.push_back(stateOf(record, record.path(), relative));
    foundation::setLogSink({});
    return states;
}

}  // namespace ppdetool
