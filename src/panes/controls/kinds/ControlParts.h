#pragma once
// The views one build of an option control made, and what the build read
// along with them (choice keywords, icon images). The control view owns the
// widgets (they are its children); this record refers to them, keeps them in
// build order with the field each fills, and deletes them when the control is
// rebuilt. Until the views are built (a control builds them on first need)
// it keeps what they would show.
#include <string>
#include <vector>

#include <QImage>

#include "foundation/Prefix.h"
#include "panes/controls/kinds/ShownState.h"
#include "toolkit/Label.h"
#include "toolkit/Rect.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace toolkit {
class DatePicker;
class ImageView;
class RadioMatrix;
class Slider;
class Stepper;
}  // namespace toolkit

class PPSPTextField;

struct ControlParts {
    explicit ControlParts(QWidget* owner) : owner(owner) {}

    // One built view with the field it fills.
    struct BuiltView {
        std::string role;
        QWidget* view;
    };

    // Deletes every view of the build (last first) and forgets the parts.
    void clear();
    // A label made at its control size: giving it another size afterwards would set its font twice.
    QLabel* addLabel(const std::string& role, const std::string& text, const toolkit::Rect& frame, bool wraps = false,
                     toolkit::ControlSize size = toolkit::ControlSize::Regular);
    toolkit::ImageView* addImageView(const std::string& role, const QImage& image, const toolkit::Rect& frame);
    void addView(const std::string& role, QWidget* view, const toolkit::Rect& frame);
    // Every label, and every input control (the first is the one asked for the
    // control's enabled and shown state), of the build.
    std::vector<QLabel*> labels() const;
    std::vector<QWidget*> inputControls() const;
    std::vector<QWidget*> iconViews() const;
    // Shows the check box icon of the checked (true) or unchecked state and hides the other.
    void showStateIcon(bool checked);

    // Described but not built yet: `shown` holds what the views would show.
    bool waiting() const { return described && !viewsBuilt; }

    QWidget* owner;
    std::vector<BuiltView> built;
    bool described = false;
    bool viewsBuilt = false;
    ShownState shown;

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
    QPushButton* button = nullptr;
    toolkit::ImageView* icon_imageview_true = nullptr;
    toolkit::ImageView* icon_imageview_false = nullptr;
    toolkit::ImageView* icon_imageview_slider = nullptr;
    toolkit::ImageView* icon_imageview_slider_min = nullptr;
    toolkit::ImageView* icon_imageview_slider_max = nullptr;
    QImage icon_true, icon_false, min_icon, max_icon;
    // A slider's choice keywords, in tick order.
    std::vector<std::string> options_key;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
