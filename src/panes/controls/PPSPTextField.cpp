#include "panes/controls/PPSPTextField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QValidator>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

#include "foundation/Localized.h"
#include "foundation/LocalizedString.h"
#include "foundation/TextEncoding.h"
#include "panes/controls/ControlDescription.h"
#include "panes/controls/NotifyUnit.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/Presenter.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The field's filter: Qt asks it before every change (typing, pasting,
// deleting) with the text as it would be; a refusal leaves the text as it was.
class EditFilter : public QValidator {
public:
    explicit EditFilter(PPSPTextField* field) : QValidator(field), field_(field) {}
    State validate(QString& input, int&) const override {
        return field_->acceptsEdit(input.toStdString()) ? Acceptable : Invalid;
    }

private:
    PPSPTextField* field_;
};

// Each field tests its text on every edit, and its first text as it is made;
// compiling the few patterns once per thread keeps that from compiling them
// again each time.
bool wholeMatch(const char* pattern, const std::string& text) {
    thread_local std::map<std::string, QRegularExpression, std::less<>> compiled;
    auto it = compiled.find(std::string_view(pattern));
    if (it == compiled.end())
        it = compiled.emplace(pattern, QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)))).first;
    return it->second.match(QString::fromStdString(text)).hasMatch();
}

int precisionOfCode(int32_t code) {
    switch (code) {
        case 1:
        case 4: return 2;
        case 3: return 1;
        case 5: return 3;
        default: return 0;
    }
}

bool isDecimalCode(int32_t code) { return code == 1 || code == 3 || code == 4 || code == 5; }

// printf's %.Nf without the process locale (Qt sets LC_NUMERIC from the environment).
std::string fixed(double v, int precision) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

std::string replaced(std::string s, char from, char to) {
    std::replace(s.begin(), s.end(), from, to);
    return s;
}

bool isAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::shared_ptr<foundation::Bundle>& messageBundleSlot() {
    static std::shared_ptr<foundation::Bundle> b;
    return b;
}

toolkit::ViewClassRegistration registerPlain("PPSPTextField", [](QWidget* parent) {
    auto* f = new PPSPTextField(parent);
    f->initFromLayout();
    return f;
});

}  // namespace

PPSPTextField::PPSPTextField(QWidget* parent) : QLineEdit(parent) { setValidator(new EditFilter(this)); }

PPSPTextField::~PPSPTextField() = default;

void PPSPTextField::initFromLayout() {
    isNum_ = true;
    mUnit_ = kNumberLayout;
    mMaxDigit_ = 4;
    mMaxValue_ = DBL_MAX;
    mMinValue_ = -DBL_MAX;
    if (!validateObservation_.isActive())
        validateObservation_ =
            NotifyUnit::addObserver([this](const foundation::Notification&) { onValidateRequest(); }, "VALIDATE");
}

bool PPSPTextField::isNumberCode() const { return mUnit_ >= 0 && mUnit_ <= 6; }

void PPSPTextField::setUnit(int32_t unit) {
    mUnit_ = unit;
    if (isNumberCode()) setText(QString::fromStdString(formatNumber(doubleValue())));
}

void PPSPTextField::setMax(double v) {
    mMaxValue_ = v;
    mMaxDigit_ = int32_t(fixed(v, precisionOfCode(mUnit_)).size());
}

void PPSPTextField::setKeyword(const std::string& keyword) {
    ppsptextkeyword_ = keyword;
    // The platform's cell scrolls horizontally; a QLineEdit always does.
}

std::string PPSPTextField::unitFormat() const {
    switch (mUnit_) {
        case 1:
        case 4: return "%.02f";
        case 3: return "%.01f";
        case 5: return "%.03f";
        default: return "%.0f";
    }
}

std::string PPSPTextField::unitCFormat() const {
    switch (mUnit_) {
        case 1:
        case 4: return "%.2f";
        case 3: return "%.01f";
        case 5: return "%.03f";
        default: return "%.0f";
    }
}

std::string PPSPTextField::formatNumber(double v, int32_t unit) { return fixed(v, precisionOfCode(unit)); }

double PPSPTextField::doubleValue() const { return foundation::textDoubleValue(text().toStdString()); }

double PPSPTextField::doubleValueInRange() const { return std::min(std::max(doubleValue(), mMinValue_), mMaxValue_); }

int PPSPTextField::intValueInRange() const { return int(doubleValueInRange()); }

void PPSPTextField::validateTextField() { setText(QString::fromStdString(formatNumber(doubleValueInRange()))); }

void PPSPTextField::validateTextFieldforNumber() {
    std::string t = text().toStdString();
    double own = foundation::textDoubleValue(t);
    double withPoint = foundation::textDoubleValue(replaced(t, ',', '.'));
    double v = std::fabs(withPoint) > std::fabs(own) ? withPoint : own;
    v = std::min(std::max(v, mMinValue_), mMaxValue_);
    std::string shown = formatNumber(v);
    if (isEurope()) shown = replaced(shown, '.', ',');
    setText(QString::fromStdString(shown));
}

void PPSPTextField::setDoubleValue(double v) {
    setText(QString::fromStdString(fixed(v, 6)));
    validateTextField();
}

void PPSPTextField::setDoubleValueforNumber(double v) {
    setText(QString::fromStdString(fixed(v, 6)));
    validateTextFieldforNumber();
}

void PPSPTextField::setIntValue(int v) {
    setText(QString::number(v));
    validateTextField();
}

void PPSPTextField::takeIntValueFrom(double senderValue) {
    setText(QString::number(int(senderValue)));
    setFocus(Qt::OtherFocusReason);
    textDidEndEditing();
}

bool PPSPTextField::isEurope() const { return firstLanguageIsEuropean(); }

bool PPSPTextField::passesNumberTest(const std::string& t) const {
    if (t.empty()) return true;
    const char* pattern = "^-?[0-9]*$";
    if (isDecimalCode(mUnit_)) pattern = isEurope() ? "^-?[0-9]*[,]?[0-9]*$" : "^-?[0-9]*[.]?[0-9]*$";
    if (!wholeMatch(pattern, t)) return false;
    bool negative = t[0] == '-';
    if (negative && mMinValue_ >= 0) return false;
    if (int64_t(t.size()) > int64_t(mMaxDigit_) + (negative ? 1 : 0)) return false;
    // The decimals are counted after the separator the field is typed with.
    size_t point = t.find(isEurope() ? ',' : '.');
    if (isDecimalCode(mUnit_) && point != std::string::npos) {
        if (int(t.size() - point - 1) > precisionOfCode(mUnit_)) return false;
    }
    if (mMinValue_ > 0 && t[0] == '0') return false;
    return isAscii(t);
}

bool PPSPTextField::acceptsEdit(const std::string& t) const {
    if (isNum_) {
        if (!passesNumberTest(t)) return false;
        // Below the minimum is fine while typing; above the maximum never is.
        return t.empty() || foundation::textDoubleValue(replaced(t, ',', '.')) <= mMaxValue_;
    }
    auto length = int64_t(foundation::utf16Length(t));
    if (mUnit_ == kTextNumOfPage) {
        if (t.empty()) return true;
        return wholeMatch("^(-|[1-9])([0-9-,]*)$", t) && !wholeMatch("^(.)*(-){2}$|^(.)*(,){2}$", t) &&
               length <= mMaxDigit_;
    }
    if (mUnit_ == kTextSPT) return length <= mMaxDigit_;
    return true;
}

void PPSPTextField::errorMsg() {
    auto bundle = messageBundle();
    if (!bundle) return;
    auto format = foundation::localizedIfPresent(*bundle, "IDM_MSG58");
    if (!format) return;
    std::string lo = fixed(mMinValue_, precisionOfCode(mUnit_)).substr(0, 31);
    std::string hi = fixed(mMaxValue_, precisionOfCode(mUnit_)).substr(0, 31);
    toolkit::runAlertPanel("", foundation::formatText(*format, {lo, hi}), "OK", "", "", this);
}

// The message is modal: the field (with its pane) can be destroyed while it
// shows, and is then not touched again.
bool PPSPTextField::showRangeMessage() {
    QPointer<PPSPTextField> self(this);
    errorMsg();
    return !self.isNull();
}

void PPSPTextField::textDidEndEditing() {
    std::string t = text().toStdString();
    if (t == sValue_) return;
    if (isNum_) {
        double v = foundation::textDoubleValue(isEurope() ? replaced(t, ',', '.') : t);
        if ((v < mMinValue_ || v > mMaxValue_) && !showRangeMessage()) return;
        if (!isSecure() && isEurope())
            validateTextFieldforNumber();
        else
            validateTextField();
    }
    sValue_ = text().toStdString();
    NotifyUnit::postNotificationName(ppsptextkeyword_, notificationSender());
}

void PPSPTextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    textDidEndEditing();
}

void PPSPTextField::keyPressEvent(QKeyEvent* event) {
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    std::string before = sValue_;
    std::string t = text().toStdString();
    if (t != sValue_ && isNum_) {
        // The number is validated before the action sees it.
        double v = foundation::textDoubleValue(isEurope() ? replaced(t, ',', '.') : t);
        if ((v < mMinValue_ || v > mMaxValue_) && !showRangeMessage()) return;
        if (!isSecure() && isEurope())
            validateTextFieldforNumber();
        else
            validateTextField();
    }
    QLineEdit::keyPressEvent(event);  // sends the action (returnPressed)
    if (t != before) {
        sValue_ = text().toStdString();
        NotifyUnit::postNotificationName(ppsptextkeyword_, notificationSender());
    }
}

const void* PPSPTextField::notificationSender() const {
    // The option control whose field this is posts the keyword as its own, so
    // that its store (and not the store of a panel beside it) hears the edit.
    for (QObject* p = parent(); p; p = p->parent())
        if (auto* control = qobject_cast<PPSPUI*>(p)) return control;
    return this;
}

void PPSPTextField::onValidateRequest() {
    if (!isNum_ || !isEnabled()) return;
    double v = doubleValue();
    if (v < mMinValue_ || v > mMaxValue_) {
        NotifyUnit::postNotificationName("TEXTFIELD_VALIDATE_CANCEL");
        if (!showRangeMessage()) return;
    }
    validateTextField();
}

void PPSPTextField::setMessageBundle(std::shared_ptr<foundation::Bundle> bundle) {
    messageBundleSlot() = std::move(bundle);
}

std::shared_ptr<foundation::Bundle> PPSPTextField::messageBundle() {
    if (messageBundleSlot()) return messageBundleSlot();
    return BundleForLocalizedString();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
