// The about panel: its texts from the plug-in bundle, what closes it, and the
// alerts of the dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QMouseEvent>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogs/AboutPanelController.h"
#include "dialogs/ExceptionAlert.h"
#include "dialogs/SimpleAlertObject.h"
#include "foundation/PropertyList.h"
#include "support/TempDir.h"
#include "ProductLayouts.h"
#include "toolkit/ScriptedPresenter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using foundation::Dictionary;
using foundation::Value;

namespace {

// A file of the source tree (empty when it cannot be read, which the loading tests then show).
std::string readSource(const std::string& relative) {
    auto bytes = foundation::readFileBytes(std::string(PPDE_SOURCE_DIR) + "/" + relative);
    return bytes ? *bytes : std::string();
}

// Writes a small plug-in bundle into dir: the given Info.plist and the About.ui of the source
// tree, so the tests load the real form. The bundle refers to files in dir, so the callers declare
// dir first, which makes it the last to be destroyed.
std::shared_ptr<foundation::Bundle> aboutBundle(const ppdetest::TempDir& dir, Dictionary info) {
    // info was passed by value, so the region is added to a copy and the caller's dictionary stays
    // as it was.
    info.set("CFBundleDevelopmentRegion", "en");
    dir.write("P.plugin/Contents/Info.plist", foundation::PropertyList::writeXml(Value(info)));
    dir.write("P.plugin/Contents/Resources/About.ui", readSource(PPDE_ABOUT_UI));
    return std::make_shared<foundation::Bundle>(dir.path() + "/P.plugin");
}

struct Scripted {
    std::shared_ptr<ppde::toolkit::ScriptedPresenter> presenter = std::make_shared<ppde::toolkit::ScriptedPresenter>();
    // Members are initialised in the order they are declared, so presenter has to stay above
    // scoped, which is constructed from it.
    ppde::toolkit::ScopedPresenter scoped{presenter};
};

TEST(AboutPanel, ShowsVersionAndCopyrightOfThePlugInBundle) {
    ppdetest::TempDir dir;
    auto bundle = aboutBundle(dir, Dictionary{{"CFBundleShortVersionString", "1.2"},
                                               {"NWBuildVersion", "3"},
                                               {"CFBundleVersion", "456"},
                                               {"NSHumanReadableCopyright", "Copyright 2026 Maker"}});
    // The host application names its about image.
    dir.write("Host.app/Contents/Info.plist",
              foundation::PropertyList::writeXml(Value(Dictionary{{"NWAboutImage", "about"}})));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // QImage::save does not create missing folders, so Resources must exist before the image is
    // written.
    std::filesystem::create_directories(dir.path() + "/Host.app/Contents/Resources");
    ASSERT_TRUE(image.save(QString::fromStdString(dir.path() + "/Host.app/Contents/Resources/about.png")));
    // The main bundle is shared by the whole program, so it is kept here and put back below.
    auto previousMain = foundation::Bundle::mainBundle();
    foundation::Bundle::setMainBundle(std::make_shared<foundation::Bundle>(dir.path() + "/Host.app"));

    // The controller is made and its window asked for while the host is the main bundle, because
    // the about image is named and stored there. Only after that is the previous bundle put back.
    ppde::AboutPanelController about(bundle);
    ASSERT_NE(about.window(), nullptr);
    foundation::Bundle::setMainBundle(previousMain);
    EXPECT_FALSE(about.backgroundImage()->pixmap().isNull());
    // The version text joins three keys: "1.2", a dot and the build version "3", then the bundle
    // version "456" in brackets.
    EXPECT_EQ(about.versionField()->text().toStdString(), "1.2.3 (456)");
    EXPECT_EQ(about.copyrightField()->text().toStdString(), "Copyright 2026 Maker");
    EXPECT_TRUE(about.window()->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST(AboutPanel, OnlyAPressClosesIt) {
    ppdetest::TempDir dir;
    auto bundle = aboutBundle(dir, Dictionary{{"CFBundleShortVersionString", "1"}});
    enum Input { Move, LeftClick, RightClick, MiddleClick, Key };
    // Abort is the result when the input did not close the panel, Stop when it did. The middle
    // button counts as no press here.
    const std::pair<Input, int> cases[] = {{Move, ppde::toolkit::ModalResponseAbort},
                                           {MiddleClick, ppde::toolkit::ModalResponseAbort},
                                           {LeftClick, ppde::toolkit::ModalResponseStop},
                                           {RightClick, ppde::toolkit::ModalResponseStop},
                                           {Key, ppde::toolkit::ModalResponseStop}};
    for (auto [input, expected] : cases) {
        // Each input gets its own presenter and panel, so a panel closed by one input cannot
        // affect the next.
        Scripted s;
        ppde::AboutPanelController about(bundle);
        // The handler plays the person while runModal below is running, so the references it
        // captures are still alive. input is copied by name because C++17 does not let a lambda
        // capture a structured binding directly.
        s.presenter->onModal([&, input = input](QWidget* panel) {
            panel->show();
            // The event goes to a label and not to the panel itself, so the panel must also react
            // to input that lands on its child views.
            QWidget* target = about.versionField();  // a view inside the panel
            const QPointF at(5, 5);
            if (input == Key) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
                QApplication::sendEvent(target, &key);
                return;
            }
            // A move carries no button, so NoButton is passed both as the cause of the event and
            // as the buttons held.
            Qt::MouseButton button = input == LeftClick ? Qt::LeftButton
                                     : input == RightClick ? Qt::RightButton
                                     : input == MiddleClick ? Qt::MiddleButton : Qt::NoButton;
            QEvent::Type type = input == Move ? QEvent::MouseMove : QEvent::MouseButtonPress;
            QMouseEvent e(type, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        });
        EXPECT_EQ(about.runModal(), expected) << int(input);
    }
}

TEST(Alerts, ExceptionAlertNamesTheExceptionAndSimpleAlertIsAWarning) {
    Scripted s;
    // The cast gives the null pointer its type, which selects the overload taking an ExceptionInfo
    // pointer. No information means no alert.
    ppde::ExceptionAlert(static_cast<const ppde::ExceptionInfo*>(nullptr));
    EXPECT_TRUE(s.presenter->alerts().empty());

    ppde::ExceptionInfo info{"NSInvalidArgumentException", "File not found"};
    ppde::ExceptionAlert(&info);
    // A C++ exception has no name of its own, so its type is expected as the message, and what()
    // follows "Exception: " in the informative text.
    ppde::ExceptionAlert(std::runtime_error("broken"));
    auto alerts = s.presenter->alerts();
    // This must stop the test when it fails, as the lines below index both alerts.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].messageText, "NSInvalidArgumentException");
    EXPECT_EQ(alerts[0].informativeText, "Exception: File not found");
    EXPECT_EQ(alerts[1].messageText, "std::runtime_error");
    EXPECT_EQ(alerts[1].informativeText, "Exception: broken");

    // The first argument becomes the informative text and the second the message. A missing
    // message gives an empty one.
    auto alert = ppde::SimpleAlertObject(std::string("details"), std::nullopt);
    EXPECT_EQ(alert.style, ppde::toolkit::AlertStyle::Warning);
    EXPECT_EQ(alert.informativeText, "details");
    EXPECT_EQ(alert.messageText, "");
}

}  // namespace
