#pragma once
// One option view of a pane. The pane's layout places an empty PPSPUI; it is
// then given its control description and bundle, reads it, makes its child
// controls and takes its default. Its labels, icons and input control are
// built at fixed positions relative to the size it had then, but only when
// first needed: when it is first shown, or when one of them is asked for.
// Until then it keeps what they would show, so that the value store can read
// and write its value, enable, disable and hide it by the rules as before.
// Once built it turns user actions into option values and posts the
// notification named after its main keyword.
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
#include <QPointer>
#include <QWidget>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "panes/controls/ControlDescription.h"
#include "panes/controls/kinds/ControlKind.h"
#include "panes/controls/kinds/ControlParts.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/Rect.h"
#include "toolkit/TextFieldDelegate.h"

class QLineEdit;

// The views' classes are declared with the parts record.
namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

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
    // Reads the description for a pane name (which picks "text_<pane>") and
    // makes the child controls; the views wait for their first need (a
    // control already shown builds them at once).
    void createControls(const foundation::Dictionary& description, const std::string& paneName);
    void createControls(const foundation::Dictionary& description);
    // Rebuilds from the stored description, for an empty or the given pane name.
    void updateControl();
    void updateControl(const std::string& paneName);
    // Builds the views now when they wait, as the control's first show does;
    // the views of the controls it is a child of are built first.
    void buildViews();
    bool hasBuiltViews() const { return parts_.viewsBuilt; }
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
    // The values a person can pick now (pick-one controls: the enabled items of
    // a pop-up, the choices of radio rows, check boxes and sliders over choices);
    // none for fields, sliders over a range and dates.
    std::optional<std::vector<std::string>> offeredChoices() const { return kind().offeredChoices(*this, parts_); }
    // A value as people read it: its choice's localised text, else the value itself.
    std::string shownValue(const std::string& value) const;
    // 1 checked, 0 not, inverted by "isInvert"; 1 when there is no check box.
    int checkBoxState() const;
    void setCheckBoxState(int state);

    const std::string& mainKeyword() const { return mainKeyword_; }
    const std::string& mainKeywordText() const { return keywordText_; }
    const std::vector<PPSPUI*>& childControls() const { return childControls_; }
    // Child controls built below one top-level control at most: a description
    // whose levels each list the next control many times multiplies them.
    static constexpr size_t kMaxTreeChildren = 1000;
    // True when this control or one below it left children out at that limit.
    bool childLimitReached() const;
    const foundation::Dictionary& getConflictDictionary() const { return conflict_; }
    const foundation::Dictionary& getUnrestorableConflictDictionary() const { return unrestorableConflict_; }
    const foundation::Dictionary& getConditionDictionary() const { return condition_; }
    const foundation::Dictionary& getLogicalSumConditionDictionary() const { return logicalSumCondition_; }
    const foundation::Dictionary& getCooperationDictionary() const { return cooperation_; }
    const foundation::Dictionary& getHideDictionary() const { return hide_; }
    bool getSpreadValue() const { return isEnableSpread_; }
    // Number of choices, or 0xFFFFFFFF when there are none.
    uint32_t getChoicesCount() const;
    // False exactly when the control has an enabled text field whose text is empty.
    bool isEmptycheck() const;

    const foundation::Dictionary& controlDictionary() const { return description_.dictionary(); }
    const ControlDescription& description() const { return description_; }
    ControlType controlType() const { return description().type(); }
    // A secure text field: its value is a secret that output shows only by length.
    bool isSecure() const { return kind().holdsSecret(); }
    const std::shared_ptr<foundation::Bundle>& bundle() const { return bundle_; }

    // ---- User actions (the input controls' targets) ---------------------------
    Q_INVOKABLE void checkboxAction(QObject* sender);
    Q_INVOKABLE void popupButtonAction(QObject* sender);
    Q_INVOKABLE void radioButtonAction(QObject* sender);
    Q_INVOKABLE void sliderAction(QObject* sender);
    Q_INVOKABLE void stepperAction(QObject* sender);
    Q_INVOKABLE void textAction(QObject* sender);
    Q_INVOKABLE void datePickerAction(QObject* sender);
    Q_INVOKABLE void buttonAction(QObject* sender);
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
    using BuiltView = ControlParts::BuiltView;
    const std::vector<BuiltView>& builtViews() const { return ensureViews().built; }

    // ---- The parts the builder made (read by panes, tools and tests) ---------
    // Asking for a part builds the views when they wait.
    toolkit::ImageView* icon_imageview_group() const { return ensureViews().icon_imageview_group; }
    toolkit::ImageView* icon_imageview_true() const { return ensureViews().icon_imageview_true; }
    toolkit::ImageView* icon_imageview_false() const { return ensureViews().icon_imageview_false; }
    QLabel* groupTitleText() const { return ensureViews().groupTitleText; }
    QLabel* titleText() const { return ensureViews().titleText; }
    QLabel* descText() const { return ensureViews().descText; }
    QLabel* headText() const { return ensureViews().headText; }
    QLabel* headTitleText() const { return ensureViews().headTitleText; }
    QLabel* sliderStartLavelText() const { return ensureViews().sliderStartLavelText; }
    QLabel* sliderEndLavelText() const { return ensureViews().sliderEndLavelText; }
    const std::vector<QLabel*>& sliderLavelTextArray() const { return ensureViews().sliderLavelTextArray; }
    QCheckBox* checkbox() const { return ensureViews().checkbox; }
    QComboBox* popupButton() const { return ensureViews().popupButton; }
    // The first cell of the matrix, the others are its clones.
    QRadioButton* radioButton() const { return ensureViews().radioButton; }
    toolkit::RadioMatrix* radioButtonMatrix() const { return ensureViews().radioButtonMatrix; }
    // Plain or secure (PPSPSecureTextField).
    PPSPTextField* text() const { return ensureViews().text; }
    toolkit::Stepper* stepper() const { return ensureViews().stepper; }
    toolkit::Slider* slider() const { return ensureViews().slider; }
    // Date field, time field, calendar, clock.
    const std::vector<toolkit::DatePicker*>& datePickers() const { return ensureViews().datePickers; }
    QPushButton* button() const { return ensureViews().button; }
    // A slider's choice keywords, in tick order (known before its views are built).
    const std::vector<std::string>& options_key() const { return parts_.options_key; }
    // Lines of the shown label.
    int32_t line_count() const { return line_count_; }
    // Whether the description asks for value icons ("isEnabledIcon").
    bool isEnableIcon() const { return isEnableIcon_; }

    // ---- Resources of the control's bundle ----------------------------------------
    // The key looked up in the bundle's "UI" table; the key itself without a bundle.
    std::string localizedUI(const std::string& key) const;
    QImage pngImage(const std::string& name) const;
    std::string pngPath(const std::string& name) const;
    // The keyword of the popup item at the index; none past the end.
    std::optional<std::string> keywordAtPopupIndex(int index) const;
    // Whether the popup item at the index stands for the keyword (as
    // keywordAtPopupIndex(index) == keyword, without copying the keyword).
    bool popupItemStandsFor(int index, const std::string& keyword) const;

signals:
    // The views were built: watchers of the control's views follow them from now on.
    void viewsBuilt(PPSPUI* control);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The parts, built first when they wait.
    const ControlParts& ensureViews() const;
    void buildNow(bool showNew);
    // Gives the views what the control kept for them while they waited.
    void applyShown();
    // The built views (and their parts) that take the focus, in build order.
    std::vector<QWidget*> focusableViews() const;
    void placeInFocusChain();
    // Hides or shows the icons, labels and input controls.
    void setPartsHidden(bool hidden);
    bool hasPopup() const;
    void clearBuild();
    // Reads the description into the control; answers its localised label.
    std::string readDescription(const ControlDescription& d, const std::string& paneName);
    ControlLayout layoutFor(const ControlDescription& d, std::string label) const;
    void buildGroupIcon(const ControlDescription& d, const ControlLayout& g);
    void buildGroupTitle(const ControlDescription& d, const ControlLayout& g);
    void buildTitleLabels(const ControlLayout& g);
    void buildChildren(const ControlDescription& d, const std::string& paneName);
    const ControlKind& kind() const { return controlKind(controlType()); }
    void postMainKeyword(const foundation::Dictionary& userInfo = {});

    ControlParts parts_{this};
    // The layout symbols for the size the control had when it was described.
    ControlLayout layout_;
    // Controls are numbered as they are described (the order their views take the focus in).
    uint64_t describedAs_ = 0;
    // The first and last of the built views that take the focus.
    QPointer<QWidget> firstFocusable_;
    QPointer<QWidget> lastFocusable_;
    std::vector<PPSPUI*> childControls_;
    bool childLimitReached_ = false;
    // The control's description dictionary, kept in the reader that every
    // value read and write consults (the store asks for it on each change).
    ControlDescription description_;
    std::string mainKeyword_;
    std::string keywordText_;
    int32_t line_count_ = 1;
    bool isEnableIcon_ = false;
    bool isEnableSpread_ = false;
    foundation::Dictionary condition_;
    foundation::Dictionary logicalSumCondition_;
    foundation::Dictionary cooperation_;
    foundation::Dictionary hide_;
    foundation::Dictionary unrestorableConflict_;
    foundation::Dictionary conflict_;
    std::shared_ptr<foundation::Bundle> bundle_;
    std::shared_ptr<const class UIDescription> source_;
    std::string paneName_;
    std::optional<std::string> value_;
    std::optional<std::string> oldValue_;
    std::optional<std::string> unsportValue_;
    std::optional<std::vector<PopupItem>> popupButtonArray_;
    std::vector<std::string> disabledSources_;
    std::vector<std::string> enabledSources_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
