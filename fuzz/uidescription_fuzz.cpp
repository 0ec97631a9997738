// Reads arbitrary bytes as a UI description, as a pane reads its file, and
// builds every control it describes offscreen, as a pane builds them when it
// opens: no crash, no hang, no memory without bound, whatever the file says.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <QWidget>

#include "FuzzSupport.h"
#include "foundation/Log.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/UIDescription.h"
#include "toolkit/Presenter.h"
#include "toolkit/Rect.h"
#include "toolkit/ScriptedPresenter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
namespace tk = ppde::toolkit;

namespace {

// Each control is built in a view of the size a pane gives it.
constexpr double kWidth = 400;
constexpr double kHeight = 72;

void buildControl(const std::shared_ptr<const ppde::UIDescription>& ui, const ppde::ControlDescription& description) {
    QWidget window;
    tk::setFrameSize(&window, kWidth, kHeight);
    auto* control = new ppde::PPSPUI(&window);
    tk::setFrame(control, {0, 0, kWidth, kHeight});
    control->setDescriptionSource(ui);
    control->setControlDictionary(description.dictionary(), nullptr);
    control->updateControl("");
    (void)control->getStringValue();
    (void)control->builtViews().size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startApplication(argc, argv);
    foundation::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MemoryFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    auto read = ppde::UIDescription::readFile(file.path());
    if (!read) return 0;
    auto ui = std::make_shared<const ppde::UIDescription>(std::move(*read));
    (void)ui->formatErrors();
    // Nothing here may wait for a person: questions are answered by a script (none queued).
    tk::ScopedPresenter presenter(std::make_shared<tk::ScriptedPresenter>());
    for (const auto& name : ui->controlNames())
        if (auto description = ui->find(name)) buildControl(ui, *description);
    return 0;
}
