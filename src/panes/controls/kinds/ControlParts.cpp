/*
 * Records each view as it is made, under the name of its role, so that a rebuild can delete them
 * all. The add methods only place and record a view; the caller stores the returned or passed
 * pointer in the matching field, and the list methods collect from those fields, leaving out the
 * null ones.
 */
#include "panes/controls/kinds/ControlParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "panes/controls/PPSPTextField.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/RadioMatrix.h"
#include "toolkit/Slider.h"
#include "toolkit/Stepper.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// Drops the null entries and keeps the order of the rest, on which callers that take the first
// entry depend.
template <typename T>
std::vector<T*> present(std::vector<T*> list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    return list;
}

}  // namespace

void ControlParts::clear() {
    // A view made later goes first, before any earlier view that might contain it. The fresh
    // record then nulls the pointers and resets the flags, so waiting() is false until the control
    // is described again.
    for (auto it = built.rbegin(); it != built.rend(); ++it) delete it->view;
    *this = ControlParts(owner);
}

QLabel* ControlParts::addLabel(const std::string& role, const std::string& s, const toolkit::Rect& frame, bool wraps,
                               toolkit::ControlSize size) {
    QLabel* label = toolkit::makeLabel(owner, s, frame, size, wraps);
    built.push_back({role, label});
    return label;
}

toolkit::ImageView* ControlParts::addImageView(const std::string& role, const QImage& image, const toolkit::Rect& frame) {
    auto* view = new toolkit::ImageView(owner);
    view->setImage(image);
    addView(role, view, frame);
    return view;
}

void ControlParts::addView(const std::string& role, QWidget* view, const toolkit::Rect& frame) {
    toolkit::setFrame(view, frame);
    built.push_back({role, view});
}

std::vector<QLabel*> ControlParts::labels() const {
    std::vector<QLabel*> all = {titleText, descText, headText, headTitleText, groupTitleText,
                                sliderStartLavelText, sliderEndLavelText};
    all.insert(all.end(), sliderLavelTextArray.begin(), sliderLavelTextArray.end());
    return present(std::move(all));
}

std::vector<QWidget*> ControlParts::inputControls() const {
    // The order matters because the first entry speaks for the control. Date pickers are left out,
    // in line with DatePickerKind::hasInputControl().
    return present<QWidget>({checkbox, popupButton, radioButtonMatrix, text, stepper, slider, button});
}

std::vector<QWidget*> ControlParts::iconViews() const {
    return present<QWidget>({icon_imageview_group, icon_imageview_true, icon_imageview_false, icon_imageview_slider,
                             icon_imageview_slider_min, icon_imageview_slider_max});
}

// The flags are stored even when no icon view exists yet, so the call also works before the build.
void ControlParts::showStateIcon(bool checked) {
    shown.trueIconHidden = !checked;
    shown.falseIconHidden = checked;
    if (icon_imageview_true) icon_imageview_true->setHidden(!checked);
    if (icon_imageview_false) icon_imageview_false->setHidden(checked);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
