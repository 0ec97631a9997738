// Loading a dialog's layout keeps the host application's awake handler
// quiet, and puts it back afterwards whether or not the layout loads.
#include <gtest/gtest.h>

#include <QWidget>

#include "dialogs/TDWindowController.h"
#include "support/TempDir.h"
#include "toolkit/UiLoader.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

namespace {

int awakened = 0;

// A view class whose creation wakes the application, as a layout's awake message would.
ppde::toolkit::ViewClassRegistration wakingView("WakingTestView", [](QWidget* parent) {
    if (const auto& awake = ppde::TDWindowController::applicationAwakeHandler()) awake();
    return new QWidget(parent);
});

const char* kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0"><class>W</class>
 <widget class="QWidget" name="W"><widget class="WakingTestView" name="v"/></widget>
 <customwidgets><customwidget><class>WakingTestView</class><extends>QWidget</extends></customwidget></customwidgets>
</ui>)";

TEST(TDWindowController, LoadingKeepsTheAwakeHandlerQuietAndPutsItBack) {
    ppdetest::TempDir dir;
    dir.write("B.plugin/Contents/Resources/Good.ui", kLayout);
    dir.write("B.plugin/Contents/Resources/Broken.ui", "<ui version=\"4.0\"><widget class=");
    auto bundle = std::make_shared<foundation::Bundle>(dir.path() + "/B.plugin");
    ppde::TDWindowController::setApplicationAwakeHandler([] { ++awakened; });

    // Loaded without the controller, the layout does wake the application.
    auto direct = ppde::toolkit::UiLoader::load(bundle->pathForResource("Good", "ui"));
    ASSERT_TRUE(direct.ok());
    delete *direct;
    EXPECT_EQ(awakened, 1);

    const std::pair<const char*, bool> cases[] = {{"Good", true}, {"Broken", false}, {"Missing", false}};
    for (auto [layout, loads] : cases) {
        awakened = 0;
        ppde::TDWindowController controller(layout, bundle);
        EXPECT_EQ(controller.window() != nullptr, loads) << layout;
        EXPECT_EQ(awakened, 0) << layout;
        ppde::TDWindowController::applicationAwakeHandler()();
        EXPECT_EQ(awakened, 1) << layout;  // the host's handler is back
    }
    ppde::TDWindowController::setApplicationAwakeHandler({});
}

}  // namespace
