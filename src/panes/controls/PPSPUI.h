#pragma once
// One option view of a pane. The pane's layout places an empty PPSPUI; it is
// then given its control description and bundle and builds its labels, icons,
// input control and child controls at fixed positions relative to its own
// size. Once built it turns user actions into option values and posts the
// notification named after its main keyword; the value store reads and writes
// its value, enables, disables and hides it by the rules.
//
// setEnabled, isEnabled, setHidden and isHidden shadow QWidget's on purpose:
// they change the control's parts (labels, icons, input control), while the
// PPSPUI view itself stays enabled and shown so that its child controls keep
// their own state.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "panes/controls/ControlDescription.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/Rect.h"
#include "toolkit/TextFieldDelegate.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace toolkit {
class DatePicker;
class ImageView;
class RadioMatrix;
class Slider;
class Stepper;
}  // namespace toolkit

class PPSPTextField;

// One item of a popup's run-time item list.
struct PopupItem {
    std::string title;    // shown (localised through the "UI" table)
    std::string keyword;  // the option keyword the item stands for
    bool operator==(const PopupItem&) const = default;
};

class PPDE_EXPORT PPSPUI : public QWidget, public toolkit::ActionTarget, public toolkit::TextFieldDelegate {
    Q_OBJECT
public:
    explicit PPSPUI(QWidget* parent = nullptr);
    ~PPSPUI() override;

    // ---- Building ----------------------------------------------------------
    // Keeps a copy of the description and the bundle that owns it (images, "UI" strings).
    void setControlDictionary(const foundation::Dictionary& description, std::shared_ptr<foundation::Bundle> bundle);
    // Builds the view from the description for a pane name (which picks "text_<pane>").
    void createControls(const foundation::Dictionary& description, const std::string& paneName);
    void createControls(const foundation::Dictionary& description);
    // Rebuilds from the stored description, for an empty or the given pane name.
    void updateControl();
    void updateControl(const std::string& paneName);
    // The height the control needs (child layout and panes use it).
    double getControlHeight() const;
    // Carriage returns in the text, plus 1.
    static int32_t getLineCount(const std::string& text);
    // The bundle's alternative UI description path, or empty.
    std::string getUIFilePath() const;
    // The PNG file drawn into a new 16 x 16 image; a null image when unreadable.
    static QImage getIconImage(const std::string& path);
    const std::string& paneName() const { return paneName_; }
    // The UI description that child controls are read from. Without one the
    // description is loaded again from the bundle (its alternative path, else
    // its "UI" resource) at every build that has children.
    void setDescriptionSource(std::shared_ptr<const class UIDescription> source) { source_ = std::move(source); }

    // ---- Values --------------------------------------------------------------
    // Reads the value from the views, stores it and returns it.
    std::optional<std::string> getStringValue();
    // Stores the value (when one is given) and shows it.
    void setStringValue(const std::optional<std::string>& value);
    // The stored value, without touching the views.
    const std::optional<std::string>& value() const { return value_; }
    void setValue(const std::optional<std::string>& value) { value_ = value; }
    // Stores the value when none is stored yet; shows it when it differs from the stored one.
    void updateValue(const std::optional<std::string>& value);
    const std::optional<std::string>& getOldValue() const { return oldValue_; }
    // The old value becomes the value read from the views now.
    void updateOldValue();
    // The description's "default" when present and not empty (a date form becomes seconds), else none.
    std::optional<std::string> getDefault() const;
    // Shows the default (when there is one), then posts the main keyword notification.
    void setDefault();
    const std::optional<std::string>& getUnsportValue() const { return unsportValue_; }
    void setUnsportValue(const std::optional<std::string>& value) { unsportValue_ = value; }
    // The unlocalised text of the choice with that keyword (popups, radios,
    // check boxes: "True" gives the first choice's text, else the second's).
    std::optional<std::string> getOptionText(const std::string& value) const;
    // The unlocalised text of what the control shows now (fields: their text).
    std::optional<std::string> getSelectedOptionText() const;
    // A value as people read it: its choice's localised text, else the value itself.
    std::string shownValue(const std::string& value) const;
    // 1 checked, 0 not, inverted by "isInvert"; 1 when there is no check box.
    int checkBoxState() const;
    void setCheckBoxState(int state);

    const std::string& mainKeyword() const { return ppspkeyword; }
    const std::string& mainKeywordText() const { return keyword_text; }
    const std::vector<PPSPUI*>& childControls() const { return child_controls; }
    // Child controls built below one top-level control at most: a description
    // whose levels each list the next control many times multiplies them.
    static constexpr size_t kMaxTreeChildren = 1000;
    // True when this control or one below it left children out at that limit.
    bool childLimitReached() const;
    const foundation::Dictionary& getConflictDictionary() const { return conflict_dictionary; }
    const foundation::Dictionary& getUnrestorableConflictDictionary() const { return unrestorable_conflict_dictionary; }
    const foundation::Dictionary& getConditionDictionary() const { return condition_dictionary; }
    const foundation::Dictionary& getLogicalSumConditionDictionary() const { return logical_sum_condition_dictionary; }
    const foundation::Dictionary& getCooperationDictionary() const { return cooperation_dictionary; }
    const foundation::Dictionary& getHideDictionary() const { return hide_dictionary; }
    bool getSpreadValue() const { return isEnableSpread; }
    // Number of choices, or 0xFFFFFFFF when there are none.
    uint32_t getChoicesCount() const;
    // False exactly when the control has an enabled text field whose text is empty.
    bool isEmptycheck() const;

    const foundation::Dictionary& controlDictionary() const { return control_description.dictionary(); }
    const ControlDescription& description() const { return control_description; }
    ControlType controlType() const { return description().type(); }
    // A secure text field: its value is a secret that output shows only by length.
    bool isSecure() const { return controlType() == ControlType::SecureTextFieldText; }
    const std::shared_ptr<foundation::Bundle>& bundle() const { return bundle_; }

    // ---- User actions (the input controls' targets) ---------------------------
    void checkboxAction(QObject* sender);
    void popupButtonAction(QObject* sender);
    void radioButtonAction(QObject* sender);
    void sliderAction(QObject* sender);
    void stepperAction(QObject* sender);
    void textAction(QObject* sender);
    void datePickerAction(QObject* sender);
    void buttonAction(QObject* sender);
    bool performAction(const std::string& action, QObject* sender) override;
    bool respondsToAction(const std::string& action) const override;
    // Keeps the stepper in step while the user types.
    void controlTextDidChange(QLineEdit* field) override;

    // ---- Enabling and hiding ----------------------------------------------------
    // Enables or disables the input controls and colours the labels.
    void setEnabled(bool enabled);
    // Enabling by named sources: enabled only when no source disables it.
    void setEnabled(bool enabled, const std::string& from);
    // Logical-sum enabling: enabled while at least one source enables it.
    void setEnabledPositively(bool enabled, const std::string& from);
    // Popup only: item i is enabled exactly when the dictionary maps choice i to
    // true; a disabled selection moves to the first enabled item as a user choice would.
    void setEnabledByDictionary(const foundation::Dictionary& itemStates);
    void setEnabledChildControl(bool enabled);
    bool isEnabled() const;
    bool isHidden() const;
    void setHidden(bool hidden);
    // Shows the check box icon of the checked (true) or unchecked state and hides the other.
    void setIconImage(bool checked);
    const std::vector<std::string>& theNameOfDisabledKey() const { return disabledSources_; }
    const std::vector<std::string>& theNameOfEnabledKey() const { return enabledSources_; }

    // ---- Run-time popup items ---------------------------------------------------
    void setPopupButtonArray(const std::vector<PopupItem>& items);
    // The description's choices followed by the items.
    void addPopupButtonArray(const std::vector<PopupItem>& items);
    // The description's choices except those with the given keywords.
    void removePopupButtonArray(const std::vector<std::string>& keywords);
    const std::optional<std::vector<PopupItem>>& popupButtonArray() const { return popupButtonArray_; }

    // ---- Dates -------------------------------------------------------------------
    static foundation::Date datePickerDictionaryValueToDate(const std::string& form);
    static std::string datePickerDictionaryValueToStringValue(const std::string& form);

    // Applies the radio cells' on states again (also queued after showing a value).
    void selectMatrix();
    // Removes every child view and forgets the state the build made.
    void controlRemoveAll();

    // The views the build made, in build order, each with the field it fills.
    struct BuiltView {
        std::string role;
        QWidget* view;
    };
    const std::vector<BuiltView>& builtViews() const { return builtViews_; }

    // ---- The parts the builder made (read by panes, tools and tests) ---------
    toolkit::ImageView* icon_imageview_group = nullptr;
    QImage icon_group;
    QLabel* groupTitleText = nullptr;
    QLabel* titleText = nullptr;
    QLabel* descText = nullptr;
    QLabel* headText = nullptr;
    QLabel* headTitleText = nullptr;
    QLabel* sliderStartLavelText = nullptr;
    QLabel* sliderEndLavelText = nullptr;
    std::vector<QLabel*> sliderLavelTextArray;
    QCheckBox* checkbox = nullptr;
    QComboBox* popupButton = nullptr;
    QRadioButton* radioButton = nullptr;  // the first cell of the matrix, the others are its clones
    toolkit::RadioMatrix* radioButtonMatrix = nullptr;
    PPSPTextField* text = nullptr;  // plain or secure (PPSPSecureTextField)
    toolkit::Stepper* stepper = nullptr;
    toolkit::Slider* slider = nullptr;
    std::vector<toolkit::DatePicker*> datePickers;  // date field, time field, calendar, clock
    std::string ppspkeyword;
    std::string keyword_text;
    std::vector<std::string> options_key;
    std::vector<std::string> options_text;
    int32_t line_count = 1;
    toolkit::ImageView* icon_imageview_true = nullptr;
    toolkit::ImageView* icon_imageview_false = nullptr;
    bool isEnableIcon = false;
    bool isEnableSpread = false;
    bool isEnableButton = false;
    std::string button_text;
    QPushButton* button = nullptr;
    toolkit::ImageView* icon_imageview_slider = nullptr;
    toolkit::ImageView* icon_imageview_slider_min = nullptr;
    toolkit::ImageView* icon_imageview_slider_max = nullptr;
    std::string slider_max_text;
    std::string slider_mix_text;
    QImage icon_true, icon_false, min_icon, max_icon;
    std::vector<PPSPUI*> child_controls;
    // The control's description dictionary, kept in the reader that every
    // value read and write consults (the store asks for it on each change).
    ControlDescription control_description;
    foundation::Dictionary condition_dictionary;
    foundation::Dictionary logical_sum_condition_dictionary;
    foundation::Dictionary cooperation_dictionary;
    foundation::Dictionary hide_dictionary;
    foundation::Dictionary unrestorable_conflict_dictionary;
    foundation::Dictionary conflict_dictionary;
    foundation::Array disableForPDE;
    foundation::Array theArray;

private:
    struct Layout;
    void clearBuild();
    void readDescription(const ControlDescription& d, const std::string& paneName);
    void buildGroupIcon(const ControlDescription& d, const Layout& g);
    void buildGroupTitle(const ControlDescription& d, const Layout& g);
    void buildTitleLabels(const ControlDescription& d, const Layout& g);
    void buildInputControl(const ControlDescription& d, const Layout& g);
    void buildTextField(const ControlDescription& d, const Layout& g);
    void buildNumberField(const ControlDescription& d, const Layout& g);
    void buildSlider(const ControlDescription& d, const Layout& g);
    void buildRadioButtons(const ControlDescription& d, const Layout& g);
    void buildCheckBox(const ControlDescription& d, const Layout& g);
    void buildPopupButton(const ControlDescription& d, const Layout& g);
    void buildDatePickers(const ControlDescription& d, const Layout& g);
    void buildChildren(const ControlDescription& d, const std::string& paneName);
    bool childLimitReached_ = false;
    void fillPopupItems();
    QLabel* addLabel(const std::string& role, const std::string& text, const toolkit::Rect& frame, bool wraps = false);
    toolkit::ImageView* addImageView(const std::string& role, const QImage& image, const toolkit::Rect& frame);
    void addView(const std::string& role, QWidget* view, const toolkit::Rect& frame);
    std::string localizedUI(const std::string& key) const;
    QImage pngImage(const std::string& name) const;
    std::string pngPath(const std::string& name) const;
    void showNumber(const std::string& value);
    void showRadioIcon(const std::string& keyword);
    void stepperTakesFieldNumber();
    void postMainKeyword(const foundation::Dictionary& userInfo = {});
    std::vector<QLabel*> allLabels() const;
    std::vector<QWidget*> inputControls() const;
    std::optional<std::string> keywordAtPopupIndex(int index) const;

    std::shared_ptr<foundation::Bundle> bundle_;
    std::shared_ptr<const class UIDescription> source_;
    std::string paneName_;
    std::optional<std::string> value_;
    std::optional<std::string> oldValue_;
    std::optional<std::string> unsportValue_;
    std::optional<std::vector<PopupItem>> popupButtonArray_;
    std::vector<std::string> disabledSources_;
    std::vector<std::string> enabledSources_;
    std::vector<BuiltView> builtViews_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
