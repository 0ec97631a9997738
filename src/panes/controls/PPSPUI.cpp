#include "panes/controls/PPSPUI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Localized.h"
#include "foundation/Log.h"
#include "foundation/TextEncoding.h"
#include "panes/controls/NotifyUnit.h"
#include "panes/controls/PPSPSecureTextField.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/UIDescription.h"
#include "toolkit/Button.h"
#include "toolkit/DatePicker.h"
#include "toolkit/DeferredCalls.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/PopupButton.h"
#include "toolkit/RadioMatrix.h"
#include "toolkit/Slider.h"
#include "toolkit/Stepper.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Value;
using toolkit::Rect;

namespace {

toolkit::ViewClassRegistration registerView("PPSPUI", [](QWidget* parent) { return new PPSPUI(parent); });

constexpr const char* kLogicalSumSource = "logical_sum_condition";
// Deeper chains of child controls than any pane shows are refused.
constexpr size_t kMaxNesting = 32;

std::string replaced(std::string s, char from, char to) {
    std::replace(s.begin(), s.end(), from, to);
    return s;
}

// Digits after "."; -1 for a text without ".".
int decimalsOf(const std::string& s) {
    size_t p = s.find('.');
    return p == std::string::npos ? -1 : int(s.size() - p - 1);
}

// Digits after "." of a bound; a bound without "." has none.
int boundDecimals(const std::optional<std::string>& bound) {
    if (!bound) return 0;
    int d = decimalsOf(*bound);
    return d < 0 ? 0 : d;
}

bool hasPoint(const std::optional<std::string>& bound) { return bound && bound->find('.') != std::string::npos; }

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

// The symbols of the layout rules, computed once per build.
struct PPSPUI::Layout {
    double W = 0, H = 0;
    double P = 0;   // paragraph indent
    double HW = 0;  // heading column width
    double R = 0;   // the row of the title above the control
    double L = 1;   // label lines
    size_t n = 0;   // choices
    std::string label;      // localised
    std::string headText;   // localised
    std::string headTitle;  // as written
};

PPSPUI::PPSPUI(QWidget* parent) : QWidget(parent) {}

// Qt deletes the parts after this destructor; a field that has the focus is
// then told it lost it, which must not reach this control any more.
PPSPUI::~PPSPUI() {
    if (text) toolkit::setTextFieldDelegate(text, nullptr);
    NotifyUnit::removeObserver(this);
}

// ---- Building ------------------------------------------------------------------

void PPSPUI::setControlDictionary(const Dictionary& description, std::shared_ptr<foundation::Bundle> bundle) {
    control_description = ControlDescription(description);
    bundle_ = std::move(bundle);
}

void PPSPUI::createControls(const Dictionary& description) { createControls(description, ""); }

void PPSPUI::updateControl() { createControls(control_description.dictionary(), ""); }

void PPSPUI::updateControl(const std::string& paneName) { createControls(control_description.dictionary(), paneName); }

void PPSPUI::createControls(const Dictionary& description, const std::string& paneName) {
    clearBuild();
    control_description = ControlDescription(description);
    paneName_ = paneName;
    const ControlDescription& d = control_description;

    Layout g;
    Rect bounds = toolkit::boundsOf(this);
    g.W = bounds.width;
    g.H = bounds.height;
    isEnableIcon = false;
    isEnableSpread = false;
    readDescription(d, paneName);

    g.label = localizedUI(d.labelKey(paneName));
    g.L = line_count;
    g.n = d.choiceCount();
    buildGroupIcon(d, g);
    buildGroupTitle(d, g);

    g.P = d.boolFor("isParagraph") ? 18 : 0;
    g.headText = d.has("head_text") ? localizedUI(d.stringFor("head_text")) : "";
    g.headTitle = d.stringFor("head_title_text");
    if (!g.headText.empty()) {
        const Value& w = d.dictionary()["head_text_width"];
        bool set = !w.isNull() && !(w.isString() && w.string()->empty());
        g.HW = set ? double(descriptionInt(w)) : 36;
    }
    g.R = g.label.empty() ? 0 : 24;

    ControlType t = d.type();
    if (t != ControlType::CheckBox && t != ControlType::TextFieldNumber) buildTitleLabels(d, g);
    buildInputControl(d, g);

    if (d.boolFor("isHidden"))
        for (auto& v : builtViews_) v.view->hide();

    buildChildren(d, paneName);
    setDefault();
}

void PPSPUI::clearBuild() {
    for (auto it = builtViews_.rbegin(); it != builtViews_.rend(); ++it) delete it->view;
    builtViews_.clear();
    for (auto it = child_controls.rbegin(); it != child_controls.rend(); ++it) delete *it;
    child_controls.clear();
    childLimitReached_ = false;
    icon_imageview_group = icon_imageview_true = icon_imageview_false = nullptr;
    icon_imageview_slider = icon_imageview_slider_min = icon_imageview_slider_max = nullptr;
    groupTitleText = titleText = descText = headText = headTitleText = nullptr;
    sliderStartLavelText = sliderEndLavelText = nullptr;
    sliderLavelTextArray.clear();
    checkbox = nullptr;
    popupButton = nullptr;
    radioButton = nullptr;
    radioButtonMatrix = nullptr;
    text = nullptr;
    stepper = nullptr;
    slider = nullptr;
    button = nullptr;
    datePickers.clear();
    options_key.clear();
    options_text.clear();
    icon_group = icon_true = icon_false = min_icon = max_icon = QImage();
}

void PPSPUI::readDescription(const ControlDescription& d, const std::string& paneName) {
    std::string label = localizedUI(d.labelKey(paneName));
    conflict_dictionary = d.rule("conflict");
    unrestorable_conflict_dictionary = d.rule("unrestorable_conflict");
    condition_dictionary = d.rule("condition");
    logical_sum_condition_dictionary = d.rule("logical_sum_condition");
    cooperation_dictionary = d.rule("cooperation");
    hide_dictionary = d.rule("hide");
    ppspkeyword = d.mainKeyword();
    keyword_text = d.has("text_for_message") ? localizedUI(d.stringFor("text_for_message")) : label;
    line_count = getLineCount(label);
    isEnableIcon = d.boolFor("isEnabledIcon");
    isEnableSpread = d.boolFor("isEnableSpread");
    isEnableButton = d.boolFor("isEnabledButton");
    button_text = d.stringFor("button_text");
    slider_max_text = d.stringFor("max_icon_text");
    slider_mix_text = d.stringFor("min_icon_text");
    theArray = d.choicesArray();
    disableForPDE = d.dictionary()["disableForPDE"].arrayOr();
}

void PPSPUI::buildGroupIcon(const ControlDescription& d, const Layout& g) {
    if (!d.boolFor("isGroupMain")) return;
    ControlType t = d.type();
    bool valueIcons = t == ControlType::CheckBox || t == ControlType::RadioButton || t == ControlType::HRadioButton;
    if (valueIcons && isEnableIcon) return;
    std::string name = d.has("groupIcon") ? d.stringFor("groupIcon") : "group_icon";
    QImage image = pngImage(name);
    if (image.isNull()) return;
    icon_group = image;
    double y = t == ControlType::CheckBox ? g.H - 24 * g.L : g.H - 24;
    icon_imageview_group = addImageView("icon_imageview_group", image, {0, y, 24, 24});
}

void PPSPUI::buildGroupTitle(const ControlDescription& d, const Layout& g) {
    if (!d.has("groupTitle")) return;
    bool onlyTitle = !d.dictionary()["onlytitle"].arrayOr().empty();
    Rect frame = onlyTitle ? Rect{24, g.H - 49, g.W - 24, 45} : Rect{24, g.H - 24, g.W - 24, 20};
    groupTitleText = addLabel("groupTitleText", localizedUI(d.stringFor("groupTitle")), frame, true);
}

void PPSPUI::buildTitleLabels(const ControlDescription& d, const Layout& g) {
    if (!g.label.empty()) {
        if (g.HW > 0 && !g.headTitle.empty())
            headTitleText = addLabel("headTitleText", g.headTitle, {g.P + 24, g.H - 24, g.HW, 20});
        double x = g.HW + g.P + 24;
        titleText = addLabel("titleText", g.label, {x, g.H - 24, g.W - x, 20});
    }
    if (g.HW > 0) headText = addLabel("headText", g.headText, {g.P + 24, g.H - 24 - g.R, g.HW, 20});
}

void PPSPUI::buildInputControl(const ControlDescription& d, const Layout& g) {
    switch (d.type()) {
        case ControlType::TextFieldText:
        case ControlType::SecureTextFieldText: buildTextField(d, g); break;
        case ControlType::TextFieldNumber: buildNumberField(d, g); break;
        case ControlType::Slider: buildSlider(d, g); break;
        case ControlType::RadioButton:
        case ControlType::HRadioButton: buildRadioButtons(d, g); break;
        case ControlType::CheckBox: buildCheckBox(d, g); break;
        case ControlType::PopupButton: buildPopupButton(d, g); break;
        case ControlType::DatePicker: buildDatePickers(d, g); break;
        case ControlType::None: break;
    }
}

void PPSPUI::buildTextField(const ControlDescription& d, const Layout& g) {
    double x = g.HW + g.P + 24;
    double B = isEnableButton ? 104 : 0;
    double y = g.H - 24 - g.R;
    text = d.type() == ControlType::SecureTextFieldText ? new PPSPSecureTextField(this) : new PPSPTextField(this);
    addView("text", text, {x, y, g.W - x - 15 - B, 24});
    toolkit::setControlSize(text, toolkit::ControlSize::Regular);
    toolkit::setTargetAction(text, this, "textAction:");
    text->setKeyword(ppspkeyword);
    text->setNum(false);
    int64_t maxDigit = d.intFor("max_digit");
    text->setDigit(maxDigit > 0 ? int32_t(std::min<int64_t>(maxDigit, INT32_MAX)) : 256);
    const std::string& kind = d.stringFor("text_type");
    int32_t code = kind == "EMAIL" ? 7 : kind == "ASCII" ? 8 : kind == "NUMOFPAGE" ? 9 : kind == "SPTTEXT" ? 11 : 10;
    text->setUnit(code);
    text->setText(QString::fromStdString(d.initialValue().value_or("")));
    if (d.boolFor("isTargetOnlyHidden")) text->hide();
    if (isEnableButton) {
        button = new QPushButton(QString::fromStdString(localizedUI(button_text)), this);
        addView("button", button, {g.W - 115, y, 110, 24});
        toolkit::setBezelStyle(button, toolkit::BezelStyle::Rounded);
        toolkit::setTargetAction(button, this, "buttonAction:");
    }
}

void PPSPUI::buildNumberField(const ControlDescription& d, const Layout& g) {
    double I = isEnableIcon ? 48 : 0;
    if (isEnableIcon) {
        QImage image = pngImage(ppspkeyword);
        if (!image.isNull()) {
            icon_group = image;
            icon_imageview_group = addImageView("icon_imageview_group", image, {24, g.H - 48, 48, 48});
        }
    }
    if (!g.label.empty()) {
        if (g.HW > 0 && !g.headTitle.empty())
            headTitleText = addLabel("headTitleText", g.headTitle, {I + g.P + 24, g.H - 24, g.HW, 20});
        titleText = addLabel("titleText", g.label, {g.HW + g.P + 24 + I, g.H - 24, g.W - 24 - g.P - g.HW, 20});
    }
    if (g.HW > 0) headText = addLabel("headText", g.headText, {I + g.P + 24, g.H - 24 - g.R, g.HW, 20});

    std::optional<std::string> lo = d.optionalString("min"), hi = d.optionalString("max");
    double FW = (lo && hi) ? 7.0 * double(std::max(foundation::utf16Length(*lo), foundation::utf16Length(*hi))) + 14 : 100;
    int decimals = std::max(boundDecimals(lo), boundDecimals(hi));
    int32_t code = 0;
    double step = 1;
    if (hasPoint(lo) || hasPoint(hi)) {
        if (decimals >= 3) code = 5, step = 0.001;
        else if (decimals == 2) code = 4, step = 0.01;
        else code = 3, step = 0.1;
    }
    double minValue = lo ? foundation::textDoubleValue(*lo) : 0;
    double maxValue = hi ? foundation::textDoubleValue(*hi) : 0;

    double x = g.HW + g.P + I + 24, y = g.H - 24 - g.R;
    text = new PPSPTextField(this);
    addView("text", text, {x, y, FW, 24});
    toolkit::setControlSize(text, toolkit::ControlSize::Regular);
    toolkit::setTargetAction(text, this, "textAction:");
    text->setKeyword(ppspkeyword);
    text->setNum(true);
    toolkit::setTextFieldDelegate(text, this);
    text->setUnit(code);
    text->setMax(maxValue);
    text->setMin(minValue);
    text->setText(QString::fromStdString(d.initialValue().value_or("")));

    stepper = new toolkit::Stepper(this);
    addView("stepper", stepper, {x + FW, y, 24, 24});
    stepper->setMinValue(minValue);
    stepper->setMaxValue(maxValue);
    stepper->setIncrement(step);
    stepper->setAutorepeat(true);
    stepper->setValueWraps(false);
    stepper->setDoubleValue(text->doubleValue());
    toolkit::setTargetAction(stepper, this, "stepperAction:");

    if (d.has("desc_text")) {
        std::string desc = d.stringFor("desc_text");
        if (desc.find("%@") != std::string::npos && lo && hi && !lo->empty() && !hi->empty())
            desc = foundation::formatText(desc, {*lo, *hi});
        if (text->isEurope()) desc = replaced(desc, '.', ',');
        double dx = x + FW + 24;
        descText = addLabel("descText", desc, {dx, y, g.W - dx, 24});
        toolkit::setControlSize(descText, toolkit::ControlSize::Small);
    }
}

void PPSPUI::buildSlider(const ControlDescription& d, const Layout& g) {
    if (isEnableIcon) {
        QImage single = d.has("icon") ? getIconImage(pngPath(d.stringFor("icon"))) : QImage();
        if (!single.isNull()) {
            icon_imageview_slider = addImageView("icon_imageview_slider", single, {24, g.H - 42, 24, 24});
        } else {
            max_icon = getIconImage(pngPath(d.stringFor("max_icon")));
            min_icon = getIconImage(pngPath(d.stringFor("min_icon")));
            if (!max_icon.isNull())
                icon_imageview_slider_max = addImageView("icon_imageview_slider_max", max_icon, {g.W - 49, g.H - 42, 24, 24});
            if (!min_icon.isNull())
                icon_imageview_slider_min = addImageView("icon_imageview_slider_min", min_icon, {24, g.H - 42, 24, 24});
        }
    }
    slider = new toolkit::Slider(this);
    double sliderWidth = g.W - 97;
    addView("slider", slider, {48, g.H - 50, sliderWidth, 30});
    toolkit::setTargetAction(slider, this, "sliderAction:");
    auto choices = d.choices();
    if (!choices.empty()) {
        size_t n = choices.size();
        slider->setMinValue(0);
        slider->setMaxValue(double(n - 1));
        slider->setNumberOfTickMarks(int(n));
        // One choice has no spacing to divide (the layout rule would divide by zero).
        double s = n > 1 ? std::trunc((sliderWidth - 13) / double(n - 1)) : 0;
        for (size_t i = 0; i < n; ++i) {
            std::string label = localizedUI(choices[i].text);
            if (foundation::utf16Length(label) == 1) label = " " + label;
            QLabel* tick = addLabel("sliderLavelTextArray", label, {48 + double(i) * s, g.H - 67.2, 100, 20});
            sliderLavelTextArray.push_back(tick);
            options_key.push_back(choices[i].choice);
            options_text.push_back(choices[i].text);
        }
        if (auto init = d.initialValue()) {
            auto it = std::find(options_key.begin(), options_key.end(), *init);
            if (it != options_key.end()) slider->setDoubleValue(double(it - options_key.begin()));
        }
    } else {
        slider->setMinValue(d.has("min") ? double(d.intFor("min")) : 0);
        slider->setMaxValue(d.has("max") ? double(d.intFor("max")) : 100);
        auto init = d.initialValue();
        slider->setDoubleValue(init ? double(foundation::textIntValue(*init)) : 50);
        slider->setNumberOfTickMarks(10);
    }
    slider->setAllowsTickMarkValuesOnly(true);

    const std::string font = "Helvetica Neue";
    if (d.has("min_icon_text")) {
        std::string t = localizedUI(slider_mix_text);
        double w = toolkit::textWidth(t, font, 15, true);
        sliderStartLavelText = addLabel("sliderStartLavelText", t, {g.P + 12, g.H - 33.6, w + 5, 20});
        toolkit::setLabelAlignment(sliderStartLavelText, toolkit::TextAlignment::Left);
        toolkit::setControlSize(sliderStartLavelText, toolkit::ControlSize::Mini);
    }
    if (d.has("max_icon_text")) {
        std::string t = localizedUI(slider_max_text);
        double w = toolkit::textWidth(t, font, 15, true);
        sliderEndLavelText = addLabel("sliderEndLavelText", t, {g.W - w - 5, g.H - 33.6, w + 5, 20});
        toolkit::setLabelAlignment(sliderEndLavelText, toolkit::TextAlignment::Right);
        toolkit::setControlSize(sliderEndLavelText, toolkit::ControlSize::Mini);
    }
}

void PPSPUI::buildRadioButtons(const ControlDescription& d, const Layout& g) {
    if (isEnableIcon) {
        QImage image = pngImage(ppspkeyword + "_" + d.initialValue().value_or(""));
        if (!image.isNull()) {
            icon_group = image;
            icon_imageview_group = addImageView("icon_imageview_group", image, {0, g.H - 24, 24, 24});
        }
    }
    auto choices = d.choices();
    double n = double(choices.size());
    radioButtonMatrix = new toolkit::RadioMatrix(int(choices.size()), 1, "radioButton", this);
    Rect frame = g.label.empty() ? Rect{24, g.H - 24 * n, g.W - 24, 24 * n} : Rect{24, g.H - 24 - 24 * n, g.W - 24, 24 * n};
    addView("radioButtonMatrix", radioButtonMatrix, frame);
    radioButtonMatrix->setCellSize(g.W - 24, 24);
    for (size_t i = 0; i < choices.size(); ++i) radioButtonMatrix->setCellTitle(int(i), 0, localizedUI(choices[i].text));
    radioButton = radioButtonMatrix->cellAt(0, 0);
    toolkit::setTargetAction(radioButtonMatrix, this, "radioButtonAction:");
}

void PPSPUI::buildCheckBox(const ControlDescription& d, const Layout& g) {
    if (isEnableIcon) {
        icon_true = pngImage(ppspkeyword + "_True");
        icon_false = pngImage(ppspkeyword + "_False");
        icon_imageview_true = addImageView("icon_imageview_true", icon_true, {0, g.H - 24 * g.L, 24, 24});
        icon_imageview_false = addImageView("icon_imageview_false", icon_false, {0, g.H - 24 * g.L, 24, 24});
    }
    checkbox = new QCheckBox(QString::fromStdString(g.label), this);
    addView("checkbox", checkbox, {g.P + 24, g.H - 30 * g.L, g.W - 24 - g.P, 30 * g.L});
    toolkit::setBordered(checkbox, true);
    toolkit::setControlSize(checkbox, toolkit::ControlSize::Regular);
    checkbox->setChecked(d.initialValue().value_or("") == "True");
    bool transparent = !d.dictionary()["other_controls_ww"].arrayOr().empty() ||
                       !d.dictionary()["onlytitle"].arrayOr().empty();
    if (transparent) toolkit::setTransparent(checkbox, true);
    toolkit::setTargetAction(checkbox, this, "checkboxAction:");
    if (isEnableIcon) setIconImage(checkBoxState() == 1);
}

void PPSPUI::buildPopupButton(const ControlDescription& d, const Layout& g) {
    double x = g.HW + g.P + 24;
    popupButton = toolkit::makePopupButton(this, toolkit::ControlSize::Regular);
    addView("popupButton", popupButton, {x, g.H - 24 - g.R, g.W - x, 24});
    fillPopupItems();
    toolkit::setTargetAction(popupButton, this, "popupButtonAction:");
}

void PPSPUI::buildDatePickers(const ControlDescription& d, const Layout& g) {
    using toolkit::DatePicker;
    double X = g.HW + g.P, y = g.H - 24 - g.R;
    struct Picker {
        DatePicker::Style style;
        DatePicker::Elements elements;
        Rect frame;
    };
    const Picker pickers[] = {
        {DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::YearMonthDay, {X + 46, y, 110, 24}},
        {DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::HourMinute, {X + 196, y, 95, 24}},
        {DatePicker::Style::ClockAndCalendar, DatePicker::Elements::YearMonthDay, {X + 24, g.H - 179 - g.R, 155, 155}},
        {DatePicker::Style::ClockAndCalendar, DatePicker::Elements::HourMinute, {X + 179, g.H - 154 - g.R, 130, 130}},
    };
    auto init = d.initialValue();
    auto lo = d.optionalString("min"), hi = d.optionalString("max");
    for (const Picker& s : pickers) {
        auto* p = new DatePicker(s.style, s.elements, this);
        addView("datePickers", p, s.frame);
        p->setBezeled(true);
        p->setDrawsBackground(true);
        if (lo) p->setMinDate(dateFromDateForm(*lo));
        if (hi) p->setMaxDate(dateFromDateForm(*hi));
        if (init) p->setDateValue(dateFromDateForm(*init));
        if (d.boolFor("isTargetOnlyHidden")) p->hide();
        toolkit::setTargetAction(p, this, "datePickerAction:");
        datePickers.push_back(p);
    }
}

void PPSPUI::buildChildren(const ControlDescription& d, const std::string& paneName) {
    std::vector<std::string> names = d.childNames();
    if (names.empty()) return;
    std::shared_ptr<const UIDescription> ui = source_;
    if (!ui) ui = bundle_ ? UIDescription::sharedForBundle(*bundle_) : std::make_shared<const UIDescription>();
    Rect bounds = toolkit::boundsOf(this);
    double W = bounds.width, H = bounds.height;
    double E = 0, A = 72;
    int c = 1, k = 0;
    // Children are built while their parent builds; a description that names
    // itself among its descendants would never finish, so such a child is skipped.
    static std::vector<std::string> building;
    // Children built so far in the tree of the outermost control being built.
    static size_t treeChildren = 0;
    static bool treeCut = false;
    if (building.empty()) treeChildren = 0, treeCut = false;
    std::vector<ControlDescription> described;
    for (const auto& n : names) described.push_back(ui->find(n).value_or(ControlDescription()));
    auto descriptionOf = [&](size_t i) -> const ControlDescription& { return described[i]; };
    for (size_t i = 0; i < names.size(); ++i) {
        if (treeChildren >= kMaxTreeChildren) {
            if (!treeCut)
                foundation::log("### " + d.mainKeyword() + ": the control tree would hold more than " +
                                std::to_string(kMaxTreeChildren) + " child controls; the rest are left out");
            treeCut = true;
            childLimitReached_ = true;
            break;
        }
        ++treeChildren;
        const ControlDescription& child = descriptionOf(i);
        if (child.boolFor("isParagraph")) E = 18;
        if (c == 1)
            for (size_t j = i; j < names.size() && descriptionOf(j).boolFor("holizontally"); ++j) ++c;
        if (c >= 2) ++k;
        if (i == 0 && c == 1) A += getControlHeight();
        auto* view = new PPSPUI(this);
        toolkit::setFrame(view, {k * W / c + 8.0 * double(child.intFor("indent_count")), H - A + E, W, 72 - E});
        view->setControlDictionary(child.dictionary(), bundle_);
        view->setDescriptionSource(source_);
        if (std::find(building.begin(), building.end(), names[i]) != building.end() || building.size() >= kMaxNesting) {
            foundation::log("### " + names[i] + ": a child control contains itself; it is left empty");
        } else {
            building.push_back(names[i]);
            view->createControls(child.dictionary(), paneName);
            building.pop_back();
        }
        if (c > 1 && k + 1 >= c) c = 1, k = 0;
        if (i + 1 < names.size() && !descriptionOf(i + 1).boolFor("holizontally"))
            A += view->getControlHeight() + (child.type() == ControlType::Slider ? 24 : 0);
        view->show();
        child_controls.push_back(view);
    }
}

bool PPSPUI::childLimitReached() const {
    if (childLimitReached_) return true;
    for (const PPSPUI* child : child_controls)
        if (child->childLimitReached()) return true;
    return false;
}

double PPSPUI::getControlHeight() const {
    const ControlDescription& d = control_description;
    bool labelled = !d.stringFor("text").empty();
    bool groupedTitle = d.has("isGroupMain") && !d.boolFor("isGroupMain") && d.has("groupTitle");
    double L = line_count;
    std::string type = d.controlTypeText();
    double h = 0;
    switch (d.type()) {
        case ControlType::CheckBox: h = groupedTitle ? 24 * (L + 1) : 24 * L; break;
        case ControlType::PopupButton:
        case ControlType::Slider: h = labelled ? 48 : 24; break;
        case ControlType::RadioButton:
        case ControlType::HRadioButton: h = 20.0 * double(d.choiceCount()) + (labelled ? 24 : 0); break;
        case ControlType::DatePicker: h = labelled ? 203 : 179; break;
        default:
            if (isTextFieldType(type)) h = (groupedTitle ? 48 : 24) + (labelled ? 24 : 0);
            break;
    }
    int64_t blank = d.intFor("blank_line_count");
    if (h != 0 && blank != 0) h += 24.0 * double(blank);
    return h;
}

int32_t PPSPUI::getLineCount(const std::string& s) { return int32_t(std::count(s.begin(), s.end(), '\r')) + 1; }

std::string PPSPUI::getUIFilePath() const {
    return bundle_ ? UIDescription::alternativePath(bundle_->path()) : std::string();
}

QImage PPSPUI::getIconImage(const std::string& path) {
    if (path.empty()) return {};
    QImage source = toolkit::pngImageAtPath(path);
    if (source.isNull()) return {};
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, 16, 16), source);
    return icon;
}

QLabel* PPSPUI::addLabel(const std::string& role, const std::string& s, const Rect& frame, bool wraps) {
    QLabel* label = toolkit::makeLabel(this, s, frame, toolkit::ControlSize::Regular, wraps);
    builtViews_.push_back({role, label});
    return label;
}

toolkit::ImageView* PPSPUI::addImageView(const std::string& role, const QImage& image, const Rect& frame) {
    auto* view = new toolkit::ImageView(this);
    view->setImage(image);
    addView(role, view, frame);
    return view;
}

void PPSPUI::addView(const std::string& role, QWidget* view, const Rect& frame) {
    toolkit::setFrame(view, frame);
    builtViews_.push_back({role, view});
}

std::string PPSPUI::localizedUI(const std::string& key) const {
    if (!bundle_ || key.empty()) return key;
    return foundation::localized(*bundle_, key, "UI");
}

std::string PPSPUI::shownValue(const std::string& value) const {
    for (const auto& choice : description().choices())
        if (!choice.separator && choice.choice == value) return localizedUI(choice.text);
    return value;
}

std::string PPSPUI::pngPath(const std::string& name) const {
    return bundle_ ? toolkit::pngResourcePath(*bundle_, name) : std::string();
}

QImage PPSPUI::pngImage(const std::string& name) const {
    return bundle_ ? toolkit::imageNamed(*bundle_, name) : QImage();
}

// ---- Popup items ---------------------------------------------------------------

void PPSPUI::fillPopupItems() {
    if (!popupButton) return;
    toolkit::removeAllItems(popupButton);
    if (popupButtonArray_) {
        for (const auto& item : *popupButtonArray_) {
            int i = toolkit::addItemWithTitle(popupButton, localizedUI(item.title));
            toolkit::setItemRepresentedObject(popupButton, i, item.keyword);
        }
        return;
    }
    auto choices = description().choices();
    for (size_t i = 0; i < choices.size(); ++i) {
        std::string title = localizedUI(choices[i].text);
        int index;
        if (!title.empty()) {
            index = toolkit::addItemWithTitle(popupButton, title);
        } else if (choices[i].separator) {
            index = toolkit::addSeparatorItem(popupButton);
        } else {
            // Items and choices are matched by index; an item must stand for every choice.
            foundation::log("### " + ppspkeyword + ": popup choice " + std::to_string(i) + " has no text");
            index = toolkit::addItemWithTitle(popupButton, "");
        }
        toolkit::setItemRepresentedObject(popupButton, index, choices[i].choice);
        if (isEnableIcon) {
            QImage icon = getIconImage(pngPath(ppspkeyword + "_" + choices[i].choice));
            if (!icon.isNull()) toolkit::setItemImage(popupButton, index, icon);
        }
    }
}

std::optional<std::string> PPSPUI::keywordAtPopupIndex(int index) const {
    if (index < 0) return std::nullopt;
    if (popupButtonArray_) {
        if (size_t(index) >= popupButtonArray_->size()) return std::nullopt;
        return (*popupButtonArray_)[size_t(index)].keyword;
    }
    // Callers walk every item; building the whole choice list per call made that quadratic.
    return description().choiceAt(size_t(index));
}

void PPSPUI::setPopupButtonArray(const std::vector<PopupItem>& items) {
    if (!popupButton || items.empty()) return;
    popupButtonArray_ = items;
    fillPopupItems();
}

void PPSPUI::addPopupButtonArray(const std::vector<PopupItem>& items) {
    if (!popupButton) return;
    if (items.empty()) {
        foundation::log("##### Invalid list!");
        return;
    }
    std::vector<PopupItem> all;
    for (const auto& c : description().choices()) all.push_back({localizedUI(c.text), c.choice});
    all.insert(all.end(), items.begin(), items.end());
    popupButtonArray_ = std::move(all);
    fillPopupItems();
}

void PPSPUI::removePopupButtonArray(const std::vector<std::string>& keywords) {
    if (!popupButton) return;
    if (keywords.empty()) {
        foundation::log("##### Invalid list!");
        return;
    }
    std::vector<PopupItem> kept;
    for (const auto& c : description().choices())
        if (!contains(keywords, c.choice)) kept.push_back({localizedUI(c.text), c.choice});
    popupButtonArray_ = kept;
    fillPopupItems();
    if (!isEnableIcon) return;
    for (size_t i = 0; i < kept.size(); ++i) {
        QImage icon = getIconImage(pngPath(ppspkeyword + "_" + kept[i].keyword));
        if (!icon.isNull()) toolkit::setItemImage(popupButton, int(i), icon);
    }
}


// ---- Values ------------------------------------------------------------------------

std::optional<std::string> PPSPUI::getStringValue() {
    const ControlDescription& d = description();
    std::string type = d.controlTypeText();
    if (isTextFieldType(type)) {
        if (text) {
            std::string t = text->text().toStdString();
            if (isNumericFieldType(type) && text->isEurope()) t = replaced(t, ',', '.');
            value_ = t;
        }
        return value_;
    }
    auto choices = d.choices();
    switch (d.type()) {
        case ControlType::CheckBox:
            if (checkbox && choices.size() >= 2) value_ = checkBoxState() == 1 ? choices[0].choice : choices[1].choice;
            break;
        case ControlType::PopupButton:
            if (popupButton) {
                if (auto k = keywordAtPopupIndex(toolkit::indexOfSelectedItem(popupButton))) value_ = *k;
            }
            break;
        case ControlType::RadioButton:
        case ControlType::HRadioButton:
            if (radioButtonMatrix) {
                int row = radioButtonMatrix->selectedRow();
                if (row >= 0 && size_t(row) < choices.size()) value_ = choices[size_t(row)].choice;
            }
            break;
        case ControlType::Slider:
            if (slider) {
                if (!choices.empty()) {
                    int pos = int(slider->doubleValue());
                    if (pos >= 0 && size_t(pos) < choices.size()) value_ = choices[size_t(pos)].choice;
                } else {
                    value_ = foundation::numberText(slider->doubleValue());
                }
            }
            break;
        case ControlType::DatePicker:
            if (!datePickers.empty()) value_ = secondsText(datePickers.front()->dateValue());
            break;
        default: break;
    }
    return value_;
}

void PPSPUI::setStringValue(const std::optional<std::string>& v) {
    if (v) value_ = v;
    const ControlDescription& d = description();
    if (d.has("other_controls_enable_choice") && v) setEnabledChildControl(*v == d.stringFor("other_controls_enable_choice"));
    std::string type = d.controlTypeText();
    std::string shown = value_.value_or("");
    auto choices = d.choices();
    if (isNumericFieldType(type)) {
        if (text) showNumber(shown);
        return;
    }
    if (isTextFieldType(type)) {
        if (text) {
            text->setText(QString::fromStdString(shown));
            text->acceptShownText();
        }
        return;
    }
    switch (d.type()) {
        case ControlType::CheckBox:
            if (checkbox && choices.size() >= 2) {
                // The state is the logical one, so that the value reads back as written (also with "isInvert").
                if (value_ == choices[0].choice) setCheckBoxState(1);
                else if (value_ == choices[1].choice) setCheckBoxState(0);
                // The state icon follows a value given from outside as it follows a click.
                if (isEnableIcon) setIconImage(checkBoxState() == 1);
            }
            break;
        case ControlType::PopupButton: {
            if (!popupButton) break;
            int match = -1;
            for (int i = 0; i < toolkit::numberOfItems(popupButton); ++i)
                if (value_ && keywordAtPopupIndex(i) == value_) match = i;
            if (match >= 0) {
                toolkit::selectItemAtIndex(popupButton, match);
                unsportValue_.reset();
            } else {
                unsportValue_ = value_;
            }
            break;
        }
        case ControlType::RadioButton:
        case ControlType::HRadioButton: {
            if (!radioButtonMatrix) break;
            bool matched = false;
            for (size_t i = 0; i < choices.size(); ++i) {
                bool on = value_ && choices[i].choice == *value_;
                radioButtonMatrix->setCellState(int(i), 0, on);
                matched = matched || on;
            }
            if (matched) {
                toolkit::DeferredCalls::performLater(this, [this] { selectMatrix(); });
                unsportValue_.reset();
                if (isEnableIcon) showRadioIcon(*value_);
            } else {
                unsportValue_ = value_;
            }
            break;
        }
        case ControlType::Slider:
            if (!slider) break;
            if (!choices.empty()) {
                for (size_t i = 0; i < choices.size(); ++i)
                    if (value_ && choices[i].choice == *value_) slider->setDoubleValue(double(i));
            } else {
                slider->setDoubleValue(foundation::textDoubleValue(shown));
            }
            break;
        case ControlType::DatePicker:
            for (auto* p : datePickers) p->setDateValue({foundation::textDoubleValue(shown)});
            break;
        default: break;
    }
}

// A number is shown in the field's format when its decimals differ from what
// the field shows; the stepper follows the field.
void PPSPUI::showNumber(const std::string& v) {
    std::string shown = v;
    if (decimalsOf(text->text().toStdString()) != decimalsOf(v)) shown = text->formatNumber(foundation::textDoubleValue(v));
    if (text->isEurope()) shown = replaced(shown, '.', ',');
    text->setText(QString::fromStdString(shown));
    text->acceptShownText();
    stepperTakesFieldNumber();
}

void PPSPUI::stepperTakesFieldNumber() {
    if (!stepper || !text) return;
    std::string t = text->text().toStdString();
    double own = foundation::textDoubleValue(t);
    if (text->isEurope()) {
        double withPoint = foundation::textDoubleValue(replaced(t, ',', '.'));
        if (std::fabs(withPoint) > std::fabs(own)) own = withPoint;
    }
    stepper->setDoubleValue(own);
}

void PPSPUI::updateValue(const std::optional<std::string>& v) {
    if (!value_) value_ = v;
    if (value_ != v) setStringValue(v);
}

void PPSPUI::updateOldValue() { oldValue_ = getStringValue(); }

std::optional<std::string> PPSPUI::getDefault() const {
    const ControlDescription& d = description();
    auto def = d.defaultValue();
    if (!def || def->empty()) return std::nullopt;
    if (d.type() == ControlType::DatePicker) return datePickerDictionaryValueToStringValue(*def);
    return def;
}

void PPSPUI::setDefault() {
    if (auto def = getDefault()) setStringValue(def);
    postMainKeyword();
}

std::optional<std::string> PPSPUI::getOptionText(const std::string& v) const {
    const ControlDescription& d = description();
    auto choices = d.choices();
    switch (d.type()) {
        case ControlType::PopupButton:
        case ControlType::RadioButton:
        case ControlType::HRadioButton:
            for (const auto& c : choices)
                if (c.choice == v) return c.text;
            return std::nullopt;
        case ControlType::CheckBox:
            if (choices.size() < 2) return std::nullopt;
            return v == "True" ? choices[0].text : choices[1].text;
        default: return std::nullopt;
    }
}

std::optional<std::string> PPSPUI::getSelectedOptionText() const {
    const ControlDescription& d = description();
    auto choices = d.choices();
    if (isTextFieldType(d.controlTypeText())) return text ? std::optional(text->text().toStdString()) : std::nullopt;
    switch (d.type()) {
        case ControlType::CheckBox:
            if (!checkbox || choices.size() < 2) return std::nullopt;
            return checkBoxState() == 1 ? choices[0].text : choices[1].text;
        case ControlType::PopupButton:
            if (!popupButton || toolkit::indexOfSelectedItem(popupButton) < 0) return std::nullopt;
            return toolkit::titleOfSelectedItem(popupButton);
        case ControlType::RadioButton:
        case ControlType::HRadioButton: {
            if (!radioButtonMatrix) return std::nullopt;
            int row = radioButtonMatrix->selectedRow();
            if (row < 0 || size_t(row) >= choices.size()) return std::nullopt;
            return choices[size_t(row)].text;
        }
        default: return std::nullopt;
    }
}

int PPSPUI::checkBoxState() const {
    if (!checkbox) {
        foundation::log("### " + ppspkeyword + ": checkBoxState asked of a control without check box");
        return 1;
    }
    int state = checkbox->isChecked() ? 1 : 0;
    return description().boolFor("isInvert") ? 1 - state : state;
}

void PPSPUI::setCheckBoxState(int state) {
    if (!checkbox) return;
    bool on = state != 0;
    if (description().boolFor("isInvert")) on = !on;
    checkbox->setChecked(on);
}

uint32_t PPSPUI::getChoicesCount() const {
    size_t n = description().choiceCount();
    return n == 0 ? std::numeric_limits<uint32_t>::max() : uint32_t(n);
}

bool PPSPUI::isEmptycheck() const { return !(text && text->isEnabled() && text->text().isEmpty()); }

// ---- Actions -------------------------------------------------------------------------

void PPSPUI::postMainKeyword(const Dictionary& userInfo) {
    if (userInfo.empty())
        NotifyUnit::postNotificationName(ppspkeyword);
    else
        NotifyUnit::postNotificationName(ppspkeyword, userInfo);
}

void PPSPUI::checkboxAction(QObject*) {
    auto choices = description().choices();
    bool checked = checkBoxState() == 1;
    std::optional<std::string> v;
    if (choices.size() >= 2) v = checked ? choices[0].choice : choices[1].choice;
    updateValue(v);
    if (isEnableIcon) {
        setIconImage(checked);
        setEnabledChildControl(checked);
    }
    if (!v) {
        postMainKeyword();
        return;
    }
    postMainKeyword({{"action", "checkbox"}, {"Paramater", *v}});
}

void PPSPUI::popupButtonAction(QObject*) {
    std::optional<std::string> v = popupButton ? keywordAtPopupIndex(toolkit::indexOfSelectedItem(popupButton)) : std::nullopt;
    updateValue(v);
    if (v)
        postMainKeyword({{"Paramater", *v}});
    else
        postMainKeyword();
    if (ppspkeyword == "PreflightMode") NotifyUnit::postNotificationName("PreflightModeCO");
}

void PPSPUI::radioButtonAction(QObject*) {
    auto choices = description().choices();
    int row = radioButtonMatrix ? radioButtonMatrix->selectedRow() : -1;
    if (row >= 0 && size_t(row) < choices.size()) {
        const std::string& keyword = choices[size_t(row)].choice;
        updateValue(keyword);
        if (isEnableIcon) showRadioIcon(keyword);
    }
    postMainKeyword();
}

// The group icon of a radio control with value icons shows the PNG of the value, when there is one.
void PPSPUI::showRadioIcon(const std::string& keyword) {
    QImage image = pngImage(ppspkeyword + "_" + keyword);
    if (image.isNull()) return;
    icon_group = image;
    if (icon_imageview_group) icon_imageview_group->setImage(image);
}

void PPSPUI::sliderAction(QObject*) { postMainKeyword(); }

void PPSPUI::stepperAction(QObject*) {
    if (text && stepper) {
        if (text->isEurope())
            text->setDoubleValueforNumber(stepper->doubleValue());
        else
            text->setDoubleValue(stepper->doubleValue());
    }
    postMainKeyword();
}

void PPSPUI::textAction(QObject*) {
    stepperTakesFieldNumber();
    postMainKeyword();
}

void PPSPUI::controlTextDidChange(QLineEdit*) { stepperTakesFieldNumber(); }

void PPSPUI::datePickerAction(QObject* sender) {
    auto* from = qobject_cast<toolkit::DatePicker*>(sender);
    if (from)
        for (auto* p : datePickers)
            if (p != from) p->setDateValue(from->dateValue());
    postMainKeyword();
}

void PPSPUI::buttonAction(QObject*) { NotifyUnit::postNotificationName(ppspkeyword + "_Button"); }

bool PPSPUI::respondsToAction(const std::string& action) const {
    static const char* known[] = {"checkboxAction:", "popupButtonAction:", "radioButtonAction:", "sliderAction:",
                                  "stepperAction:",  "textAction:",        "datePickerAction:",  "buttonAction:"};
    return std::any_of(std::begin(known), std::end(known), [&](const char* k) { return action == k; });
}

bool PPSPUI::performAction(const std::string& action, QObject* sender) {
    if (action == "checkboxAction:") checkboxAction(sender);
    else if (action == "popupButtonAction:") popupButtonAction(sender);
    else if (action == "radioButtonAction:") radioButtonAction(sender);
    else if (action == "sliderAction:") sliderAction(sender);
    else if (action == "stepperAction:") stepperAction(sender);
    else if (action == "textAction:") textAction(sender);
    else if (action == "datePickerAction:") datePickerAction(sender);
    else if (action == "buttonAction:") buttonAction(sender);
    else return false;
    return true;
}

// ---- Enabling and hiding --------------------------------------------------------------

std::vector<QLabel*> PPSPUI::allLabels() const {
    std::vector<QLabel*> labels = {titleText, descText, headText, headTitleText, groupTitleText,
                                   sliderStartLavelText, sliderEndLavelText};
    labels.insert(labels.end(), sliderLavelTextArray.begin(), sliderLavelTextArray.end());
    labels.erase(std::remove(labels.begin(), labels.end(), nullptr), labels.end());
    return labels;
}

std::vector<QWidget*> PPSPUI::inputControls() const {
    std::vector<QWidget*> controls = {checkbox, popupButton, radioButtonMatrix, text, stepper, slider, button};
    controls.erase(std::remove(controls.begin(), controls.end(), nullptr), controls.end());
    return controls;
}

void PPSPUI::setEnabled(bool enabled) {
    for (QWidget* c : inputControls()) c->setEnabled(enabled);
    QColor color = enabled ? toolkit::selectedControlTextColor() : toolkit::disabledControlTextColor();
    for (QLabel* l : allLabels()) toolkit::setTextColor(l, color);
}

void PPSPUI::setEnabled(bool enabled, const std::string& from) {
    auto& list = disabledSources_;
    if (!enabled) {
        if (!contains(list, from)) list.push_back(from);
        setEnabled(false);
        return;
    }
    if (list.empty()) {
        setEnabled(true);
        return;
    }
    auto it = std::find(list.begin(), list.end(), from);
    if (it == list.end()) return;
    list.erase(it);
    if (list.empty()) setEnabled(true);
}

void PPSPUI::setEnabledPositively(bool enabled, const std::string& from) {
    auto& list = enabledSources_;
    if (enabled) {
        if (!contains(list, from)) list.push_back(from);
        setEnabled(true, kLogicalSumSource);
        return;
    }
    auto it = std::find(list.begin(), list.end(), from);
    if (it != list.end()) {
        list.erase(it);
        if (!list.empty()) return;
    } else if (!list.empty()) {
        return;
    }
    setEnabled(false, kLogicalSumSource);
}

void PPSPUI::setEnabledByDictionary(const Dictionary& itemStates) {
    if (!popupButton || description().type() != ControlType::PopupButton) return;
    toolkit::setAutoenablesItems(popupButton, false);
    int count = toolkit::numberOfItems(popupButton);
    for (int i = 0; i < count; ++i) {
        auto keyword = keywordAtPopupIndex(i);
        bool on = keyword && itemStates[*keyword].boolValue();
        toolkit::setItemEnabled(popupButton, i, on);
    }
    int selected = toolkit::indexOfSelectedItem(popupButton);
    if (selected < 0 || toolkit::isItemEnabled(popupButton, selected)) return;
    for (int i = 0; i < count; ++i) {
        if (!toolkit::isItemEnabled(popupButton, i) || toolkit::isSeparatorItem(popupButton, i)) continue;
        toolkit::selectItemAtIndex(popupButton, i);
        popupButtonAction(popupButton);
        return;
    }
}

void PPSPUI::setEnabledChildControl(bool enabled) {
    for (PPSPUI* child : child_controls) child->setEnabled(enabled);
}

bool PPSPUI::isEnabled() const {
    auto controls = inputControls();
    return controls.empty() ? true : controls.front()->isEnabled();
}

bool PPSPUI::isHidden() const {
    auto controls = inputControls();
    return controls.empty() ? true : !controls.front()->isVisibleTo(this);
}

void PPSPUI::setHidden(bool hidden) {
    std::vector<QWidget*> views = {icon_imageview_group, icon_imageview_true, icon_imageview_false,
                                   icon_imageview_slider, icon_imageview_slider_min, icon_imageview_slider_max};
    for (QLabel* l : allLabels()) views.push_back(l);
    for (QWidget* c : inputControls()) views.push_back(c);
    for (QWidget* v : views)
        if (v) v->setHidden(hidden);
    if (!hidden && isEnableIcon && checkbox) setIconImage(checkBoxState() == 1);
}

void PPSPUI::setIconImage(bool checked) {
    if (icon_imageview_true) icon_imageview_true->setHidden(!checked);
    if (icon_imageview_false) icon_imageview_false->setHidden(checked);
}

// ---- Dates and the rest -------------------------------------------------------------------

foundation::Date PPSPUI::datePickerDictionaryValueToDate(const std::string& form) { return dateFromDateForm(form); }

std::string PPSPUI::datePickerDictionaryValueToStringValue(const std::string& form) {
    return secondsText(dateFromDateForm(form));
}

void PPSPUI::selectMatrix() {
    if (!radioButtonMatrix) return;
    auto choices = description().choices();
    for (size_t i = 0; i < choices.size(); ++i)
        radioButtonMatrix->setCellState(int(i), 0, value_ && choices[i].choice == *value_);
}

void PPSPUI::controlRemoveAll() {
    clearBuild();
    // Deleting a child takes it out of children(), so the walk goes over a
    // copy; a child that went with an earlier one is skipped.
    std::vector<QPointer<QWidget>> widgets;
    for (QObject* c : children())
        if (auto* w = qobject_cast<QWidget*>(c)) widgets.emplace_back(w);
    for (const auto& w : widgets) delete w.data();
    bundle_.reset();
    oldValue_.reset();
    disabledSources_.clear();
    enabledSources_.clear();
    conflict_dictionary.clear();
    unrestorable_conflict_dictionary.clear();
    condition_dictionary.clear();
    logical_sum_condition_dictionary.clear();
    cooperation_dictionary.clear();
    hide_dictionary.clear();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
