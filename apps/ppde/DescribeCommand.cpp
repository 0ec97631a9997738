// ppde describe: builds one control of a UI description offscreen and prints
// what it built, with every frame in the control's own bottom-left coordinates.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "Command.h"
#include "foundation/Bundle.h"
#include "foundation/Json.h"
#include "foundation/NumberText.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/UIDescription.h"
#include "toolkit/DatePicker.h"
#include "toolkit/ImageView.h"
#include "toolkit/PopupButton.h"
#include "toolkit/RadioMatrix.h"
#include "toolkit/WindowPicture.h"
#include "toolkit/Rect.h"
#include "toolkit/ScriptedPresenter.h"
#include "toolkit/Slider.h"
#include "toolkit/Stepper.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppdetool;
using foundation::Array;
using foundation::Dictionary;
using foundation::Value;
namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
namespace tk = ppde::toolkit;

namespace {

Value frameValue(const tk::Rect& r) { return Array{r.x, r.y, r.width, r.height}; }

// The class name without the product namespace.
std::string className(const QObject* o) {
    // Cuts after the last "::", so "a::b::Slider" becomes "Slider"; a name without a namespace is
    // kept whole.
    std::string name = o->metaObject()->className();
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Adds the keys that fit the widget's type to the entry begun by describeControl. The first
// matching cast wins, and a widget that matches none adds nothing, leaving only the common keys.
void describeKind(const QWidget* w, Dictionary& out) {
    if (auto* f = qobject_cast<const ppde::PPSPTextField*>(w)) {
        // A secure field's text is a secret: only its length is shown.
        if (f->isSecure())
            out.set("length", int64_t(f->text().size()));
        else
            out.set("title", f->text().toStdString());
        out.set("maxDigit", int64_t(f->maxDigit()));
        out.set("unit", int64_t(f->unit()));
        // A field that is not numeric gets no "min" or "max" key at all, rather than a made-up
        // range.
        if (f->isNum()) {
            out.set("min", f->minValue());
            out.set("max", f->maxValue());
        }
    } else if (auto* l = qobject_cast<const QLabel*>(w)) {
        // An image view also passes the QLabel cast, so it is told apart here and reports whether
        // it has an image instead of a title.
        if (!qobject_cast<const tk::ImageView*>(w)) out.set("title", l->text().toStdString());
        else out.set("image", static_cast<const tk::ImageView*>(w)->hasImage());
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        out.set("title", b->text().toStdString());
        // Buttons that cannot be checked have no "state" key; for the others it is 1 or 0.
        if (b->isCheckable()) out.set("state", b->isChecked() ? 1 : 0);
    } else if (auto* p = qobject_cast<const QComboBox*>(w)) {
        Array items;
        // Separators are kept as "-" so that positions in "items" still agree with the index in
        // "selected", which Qt gives as -1 when nothing is chosen.
        for (int i = 0; i < p->count(); ++i) items.push_back(tk::isSeparatorItem(p, i) ? std::string("-") : tk::itemTitle(p, i));
        out.set("items", items);
        out.set("selected", int64_t(p->currentIndex()));
    } else if (auto* m = qobject_cast<const tk::RadioMatrix*>(w)) {
        Array items;
        for (int r = 0; r < m->numberOfRows(); ++r) items.push_back(m->cellTitle(r));
        out.set("items", items);
        out.set("selected", int64_t(m->selectedRow()));
    } else if (auto* s = qobject_cast<const tk::Slider*>(w)) {
        out.set("min", s->minValue());
        out.set("max", s->maxValue());
        out.set("tickMarks", int64_t(s->numberOfTickMarks()));
        out.set("value", s->doubleValue());
    } else if (auto* st = qobject_cast<const tk::Stepper*>(w)) {
        out.set("min", st->minValue());
        out.set("max", st->maxValue());
        out.set("increment", st->increment());
        out.set("value", st->doubleValue());
    } else if (auto* d = qobject_cast<const tk::DatePicker*>(w)) {
        out.set("style", d->style() == tk::DatePicker::Style::TextFieldAndStepper ? "textFieldAndStepper" : "clockAndCalendar");
        out.set("elements", d->elements() == tk::DatePicker::Elements::YearMonthDay ? "yearMonthDay" : "hourMinute");
        out.set("date", foundation::Date{d->dateValue()});
    }
}

// Describes one control and then, by recursion, its child controls, each nested under "children"
// in the same form.
Dictionary describeControl(ppde::PPSPUI& ui) {
    Dictionary out;
    out.set("frame", frameValue(tk::frameOf(&ui)));
    out.set("keyword", ui.mainKeyword());
    auto value = ui.getStringValue();
    // A control without a value keeps the "value" key with an empty Value, so it can be told from
    // one whose value is an empty text.
    out.set("value", value ? Value(*value) : Value());
    Array views;
    for (const auto& b : ui.builtViews()) {
        Dictionary v;
        v.set("role", b.role);
        v.set("class", className(b.view));
        v.set("frame", frameValue(tk::frameOf(b.view)));
        // The window has not been shown yet when this runs, so isVisible() would be false for
        // every view. isVisibleTo() asks instead whether the view would appear once the control
        // itself does.
        v.set("hidden", !b.view->isVisibleTo(&ui));
        v.set("enabled", b.view->isEnabled());
        describeKind(b.view, v);
        views.push_back(std::move(v));
    }
    out.set("views", views);
    if (!ui.childControls().empty()) {
        Array children;
        for (ppde::PPSPUI* child : ui.childControls()) children.push_back(describeControl(*child));
        out.set("children", children);
    }
    return out;
}

// Widgets need an application; an offscreen one serves when no display is asked for.
std::unique_ptr<QApplication> ensureApplication() {
    // Null means that an application already exists and is owned elsewhere; otherwise the caller
    // must hold the result for as long as it uses widgets.
    if (QApplication::instance()) return nullptr;
    // The final 0 leaves a platform already set in the environment untouched.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps referring to argc and argv after construction, so they are static to
    // outlive it.
    static int argc = 1;
    static char name[] = "ppde";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

// Accepts values above 0 up to and including 100000. The negated comparison also turns away NaN.
// ok is only ever set to false, so one flag can gather the outcome of several calls; an option
// that is not given leaves it alone and yields the fallback.
double numberOption(const Args& args, const std::string& name, double fallback, bool& ok) {
    auto v = args.value(name);
    if (!v) return fallback;
    auto d = foundation::decimalNumber(*v);
    if (!d || !(*d > 0) || *d > 100000) {
        ok = false;
        return fallback;
    }
    return *d;
}

}  // namespace

PPDE_COMMAND(describe, "describe",
             "--ui UI.plist --control NAME [--pane PANE] [--width W] [--height H] [--languages LIST] [--bundle DIR] "
             "[--png FILE]") {
    Args args(words, {"--ui", "--control", "--pane", "--width", "--height", "--languages", "--bundle", "--png"});
    // When stray words are the only trouble, args.error() is empty and usage() prints just the
    // usage line.
    if (!args.ok() || !args.positional().empty()) return usage("describe", args.error());
    auto uiPath = args.value("--ui");
    auto name = args.value("--control");
    if (!uiPath || !name) return usage("describe", "--ui and --control are required");
    bool sizesOk = true;
    double width = numberOption(args, "--width", 400, sizesOk);
    double height = numberOption(args, "--height", 72, sizesOk);
    if (!sizesOk) return usage("describe", "--width and --height take a positive number of points");
    applyLanguagesOption(args);

    auto ui = ppde::UIDescription::readFile(*uiPath);
    if (!ui) return fail(ui.error());
    auto description = ui->find(*name);
    if (!description) return fail(*uiPath + ": no control named \"" + *name + "\"");

    // Declared before the window so that it is destroyed after it: widgets must not outlive the
    // application. Bad arguments and unreadable descriptions have already returned by now without
    // starting one.
    auto app = ensureApplication();
    // Nothing here may wait for a person: questions are answered by a script (none queued).
    tk::ScopedPresenter presenter(std::make_shared<tk::ScriptedPresenter>());
    // Stays null without --bundle, and the control is then built with no bundle.
    std::shared_ptr<foundation::Bundle> bundle;
    if (auto dir = args.value("--bundle")) {
        auto opened = openBundle(*dir);
        if (!opened) return fail(opened.error());
        bundle = *opened;
    }

    QWidget window;
    tk::setFrameSize(&window, width, height);
    // Not deleted here: the window is its Qt parent and destroys it on leaving the function.
    auto* control = new ppde::PPSPUI(&window);
    tk::setFrame(control, {0, 0, width, height});
    control->setDescriptionSource(std::make_shared<ppde::UIDescription>(*ui));
    control->setControlDictionary(description->dictionary(), bundle);
    control->updateControl(args.value("--pane", ""));
    // Tested after the build and before any output, so a tree over the limit prints no JSON.
    if (control->childLimitReached())
        return fail(*uiPath + ": " + *name + ": the control tree would hold more than " +
                    std::to_string(ppde::PPSPUI::kMaxTreeChildren) + " child controls");

    // Printed before the picture is written, so a failed --png still leaves the description on
    // standard output, with exit status 1.
    printJson(describeControl(*control));
    if (auto png = args.value("--png")) {
        // Only the picture needs a shown window; processing events lets pending layout and
        // painting happen before the capture.
        window.show();
        QApplication::processEvents();
        if (auto written = ppde::toolkit::writeWindowPicture(&window, *png); !written) return fail(written.error());
    }
    return 0;
}
