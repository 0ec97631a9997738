#pragma once
// The text field of the text and numeric option controls. Every edit is
// filtered before it happens (a refused edit, a paste included, leaves the
// text as it was); a number is kept inside its bounds with a fixed number of
// decimals and may be typed with a decimal comma in some languages; the end of
// an edit that changed the text posts the notification named after the
// option's main keyword.
#include <cstdint>
#include <memory>
#include <string>

#include <QLineEdit>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Subscription.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT PPSPTextField : public QLineEdit {
    Q_OBJECT
public:
    // Kind codes (mUnit).
    enum : int32_t {
        kNumber0 = 0,        // number without decimals (builder)
        kNumber2a = 1,       // 2 decimals
        kNumberLayout = 2,   // number without decimals (loaded from a layout)
        kNumber1 = 3,        // 1 decimal
        kNumber2 = 4,        // 2 decimals
        kNumber3 = 5,        // 3 decimals
        kTextEmail = 7,
        kTextASCII = 8,
        kTextNumOfPage = 9,
        kTextFree = 10,
        kTextSPT = 11,
    };

    // A field made by the builder: every field zero, configured afterwards.
    explicit PPSPTextField(QWidget* parent = nullptr);
    ~PPSPTextField() override;
    // Gives the field the state of one loaded from a view layout: a number
    // field (code 2, 4 characters, bounds -/+ the largest double) that also
    // answers "VALIDATE" requests.
    void initFromLayout();

    void setNum(bool on) { isNum_ = on; }
    bool isNum() const { return isNum_; }
    void setDigit(int32_t digits) { mMaxDigit_ = digits; }
    int32_t maxDigit() const { return mMaxDigit_; }
    // Sets the kind code; for number codes the text is at once rewritten in the code's format.
    void setUnit(int32_t unit);
    // Sets the kind code and leaves the text as it is, for a builder that
    // gives the field its text next.
    void setUnitKeepingText(int32_t unit) { mUnit_ = unit; }
    int32_t unit() const { return mUnit_; }
    void setMin(double v) { mMinValue_ = v; }
    // Sets the maximum; the maximum's length in the code's C format becomes mMaxDigit.
    void setMax(double v);
    double minValue() const { return mMinValue_; }
    double maxValue() const { return mMaxValue_; }
    virtual void setKeyword(const std::string& keyword);
    const std::string& keyword() const { return ppsptextkeyword_; }
    const std::string& sValue() const { return sValue_; }
    // The text shown now is the option's value (it was given from outside, not
    // typed): an edit that ends with another text, the empty one included, is
    // announced, and leaving the field unchanged is not.
    void acceptShownText() { sValue_ = text().toStdString(); }

    std::string unitFormat() const;
    std::string unitCFormat() const;
    // The field's own reading of its number (the leading number of the text, "." as separator).
    double doubleValue() const;
    double doubleValueInRange() const;
    int intValueInRange() const;
    // Rewrites the text as the clamped number in the display format.
    void validateTextField();
    // Reads the number with "," taken as "." where that reads more, clamps it
    // and writes it in the display format with a decimal comma in that mode.
    virtual void validateTextFieldforNumber();
    virtual void setDoubleValue(double v);
    virtual void setDoubleValueforNumber(double v);
    void setIntValue(int v);
    // Takes the sender's value, takes the focus and ends editing.
    void takeIntValueFrom(double senderValue);
    // Decimal-comma mode: the first preferred language contains es, de, it or fr.
    virtual bool isEurope() const;
    // Shows the range message (when its bundle is known) for the current bounds.
    void errorMsg();

    // Whether the field would accept its text becoming `newText`.
    virtual bool acceptsEdit(const std::string& newText) const;
    // The number test of number fields (an empty text passes).
    virtual bool passesNumberTest(const std::string& text) const;
    // The end of an edit: stores or validates the text and posts the keyword
    // when the text differs from the last accepted one.
    void textDidEndEditing();
    virtual bool isSecure() const { return false; }

    // The bundle whose default string table holds the range message "IDM_MSG58".
    static void setMessageBundle(std::shared_ptr<foundation::Bundle> bundle);
    static std::shared_ptr<foundation::Bundle> messageBundle();
    static constexpr const char* kMessageBundleIdentifier = "jp.halvern.ppsp.PPSPTextField";

    // The number written in the display format of the current code.
    std::string formatNumber(double v) const { return formatNumber(v, mUnit_); }
    // The number written in the display format of a kind code.
    static std::string formatNumber(double v, int32_t unit);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows the range message; false when the field was destroyed while it showed.
    bool showRangeMessage();
    void onValidateRequest();
    bool isNumberCode() const;

    bool isNum_ = false;
    int32_t mUnit_ = 0;
    int32_t mMaxDigit_ = 0;
    double mMaxValue_ = 0;
    double mMinValue_ = 0;
    std::string sValue_;
    std::string ppsptextkeyword_;
    // Who posts the field's notifications: the option control it belongs to, else the field.
    const void* notificationSender() const;
    // Layout-loaded fields answer "VALIDATE" requests.
    foundation::Subscription validateObservation_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
