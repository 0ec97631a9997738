#include "panes/controls/PPSPSecureTextField.h"

#include <QRegularExpression>

#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

toolkit::ViewClassRegistration registerSecure("PPSPSecureTextField", [](QWidget* parent) {
    auto* f = new PPSPSecureTextField(parent);
    f->initFromLayout();
    return f;
});

}  // namespace

PPSPSecureTextField::PPSPSecureTextField(QWidget* parent) : PPSPTextField(parent) {
    setEchoMode(QLineEdit::Password);
}

void PPSPSecureTextField::setKeyword(const std::string& keyword) { PPSPTextField::setKeyword(keyword); }

void PPSPSecureTextField::setDoubleValue(double v) {
    setText(QString::number(v, 'f', 6));
    validateTextField();
}

bool PPSPSecureTextField::acceptsEdit(const std::string& t) const { return isNum() ? passesNumberTest(t) : true; }

// The plain field's test without the decimal comma, the leading-zero and the ASCII rules.
bool PPSPSecureTextField::passesNumberTest(const std::string& t) const {
    if (t.empty()) return true;
    int32_t code = unit();
    bool decimals = code == 1 || code == 3 || code == 4 || code == 5;
    QRegularExpression re(QRegularExpression::anchoredPattern(decimals ? "^-?[0-9]*[.]?[0-9]*$" : "^-?[0-9]*$"));
    if (!re.match(QString::fromStdString(t)).hasMatch()) return false;
    bool negative = t[0] == '-';
    if (negative && minValue() >= 0) return false;
    if (int64_t(t.size()) > int64_t(maxDigit()) + (negative ? 1 : 0)) return false;
    size_t point = t.find('.');
    if (decimals && point != std::string::npos) {
        int allowed = code == 3 ? 1 : code == 5 ? 3 : 2;
        if (int(t.size() - point - 1) > allowed) return false;
    }
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
