/*
 * Shows the choices as radio rows and translates between the row that is on and the control's
 * value. Row i stands for choice i throughout, both in the matrix and in parts.shown.cellsOn,
 * which holds the states until build makes the matrix. showValue writes every row, records a value
 * that no choice matches, and otherwise asks the control to bring its matrix selection up to date
 * later. The group icon follows the value when icons are enabled.
 */
#include "panes/controls/kinds/RadioKind.h"

#include "panes/controls/PPSPUI.h"
#include "panes/controls/kinds/ControlParts.h"
#include "toolkit/DeferredCalls.h"
#include "toolkit/ImageView.h"
#include "toolkit/RadioMatrix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The last row whose cell is on, -1 when none (of the matrix, or of what it would show).
int selectedRow(const ControlParts& parts) {
    if (parts.radioButtonMatrix) return parts.radioButtonMatrix->selectedRow();
    // Searching from the end makes the last row win if more than one is on: {true, false, true}
    // gives 2.
    const auto& on = parts.shown.cellsOn;
    for (size_t r = on.size(); r-- > 0;)
        if (on[r]) return int(r);
    return -1;
}

// The choice of the selected row; none when no row is selected.
std::optional<ChoiceEntry> selectedChoice(const PPSPUI& control, const ControlParts& parts) {
    if (!parts.radioButtonMatrix && !parts.waiting()) return std::nullopt;
    auto choices = control.description().choices();
    int row = selectedRow(parts);
    // Rejects both -1 and a row beyond the choices, so the index below is always valid.
    if (row < 0 || size_t(row) >= choices.size()) return std::nullopt;
    return choices[size_t(row)];
}

}  // namespace

// The matrix draws its rows 24 points apart, but the height counts 20 per row:
// this is the height the parent's column and the layout checks work with.
double RadioKind::height(const ControlDescription& d, int32_t) const {
    // Three choices with a label give 20 * 3 + 24 = 84, while build makes the matrix alone 72
    // points high.
    return 20.0 * double(d.choiceCount()) + (labelled(d) ? 24 : 0);
}

void RadioKind::initShown(const PPSPUI& control, ControlParts& parts) const {
    // One cell per choice, all off; setCell relies on this length to reject rows that do not
    // exist.
    parts.shown.cellsOn.assign(control.description().choiceCount(), false);
}

// The matrix is made with the cells on that were to be; the group icon shows
// the value's image when one was shown meanwhile.
void RadioKind::build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const {
    const ControlDescription& d = control.description();
    // Kept aside because the initial value's image overwrites parts.icon_group below. It is not
    // null if showValueIcon ran before the build.
    const QImage shownIcon = parts.icon_group;
    if (control.isEnableIcon()) {
        QImage image = control.pngImage(control.mainKeyword() + "_" + d.initialValue().value_or(""));
        if (!image.isNull()) {
            parts.icon_group = image;
            parts.icon_imageview_group = parts.addImageView("icon_imageview_group", image, {0, g.H - 24, 24, 24});
            if (!shownIcon.isNull()) {
                parts.icon_group = shownIcon;
                parts.icon_imageview_group->setImage(shownIcon);
            }
        }
    }
    auto choices = d.choices();
    double n = double(choices.size());
    auto* matrix = new toolkit::RadioMatrix(int(choices.size()), 1, "radioButton", &control);
    parts.radioButtonMatrix = matrix;
    // The frame's bottom edge is worked out from the top. With three rows, g.H of 96 and a label,
    // it is 96 - 24 - 72 = 0; without the label the matrix starts 24 points higher.
    toolkit::Rect frame = g.label.empty() ? toolkit::Rect{24, g.H - 24 * n, g.W - 24, 24 * n}
                                          : toolkit::Rect{24, g.H - 24 - 24 * n, g.W - 24, 24 * n};
    parts.addView("radioButtonMatrix", matrix, frame);
    matrix->setCellSize(g.W - 24, 24);
    for (size_t i = 0; i < choices.size(); ++i) matrix->setCellTitle(int(i), 0, control.localizedUI(choices[i].text));
    parts.radioButton = matrix->cellAt(0, 0);
    // Only cells that are on need setting. This happens before the action is connected below.
    for (size_t i = 0; i < parts.shown.cellsOn.size(); ++i)
        if (parts.shown.cellsOn[i]) matrix->setCellState(int(i), 0, true);
    toolkit::setTargetAction(matrix, &control, "radioButtonAction:");
}

void RadioKind::readValue(PPSPUI& control, const ControlParts& parts) const {
    if (auto c = selectedChoice(control, parts)) control.setValue(c->choice);
}

void RadioKind::setCell(ControlParts& parts, int row, bool on) {
    // In the record a row outside the list is ignored.
    if (parts.radioButtonMatrix) parts.radioButtonMatrix->setCellState(row, 0, on);
    else if (row >= 0 && size_t(row) < parts.shown.cellsOn.size()) parts.shown.cellsOn[size_t(row)] = on;
}

void RadioKind::showValue(PPSPUI& control, ControlParts& parts, const std::string&) const {
    if (!parts.radioButtonMatrix && !parts.waiting()) return;
    auto choices = control.description().choices();
    const auto value = control.value();
    bool matched = false;
    for (size_t i = 0; i < choices.size(); ++i) {
        // Every row is written, so the one on before goes off. Without a value all rows end up
        // off, and two choices with the same keyword are both on.
        bool on = value && choices[i].choice == *value;
        setCell(parts, int(i), on);
        matched = matched || on;
    }
    if (!matched) {
        control.setUnsportValue(value);
        return;
    }
    // Runs after this method has returned and holds the control by reference, so the control must
    // still exist at that time.
    toolkit::DeferredCalls::performLater(&control, [&control] { control.selectMatrix(); });
    control.setUnsportValue(std::nullopt);
    // The value can be dereferenced here because a match requires one.
    if (control.isEnableIcon()) showValueIcon(control, parts, *value);
}

void RadioKind::showValueIcon(const PPSPUI& control, ControlParts& parts, const std::string& keyword) {
    QImage image = control.pngImage(control.mainKeyword() + "_" + keyword);
    // A value without an image leaves the previous icon in place.
    if (image.isNull()) return;
    parts.icon_group = image;
    // Before the build there is no view yet; the image kept in parts.icon_group is picked up by
    // build.
    if (parts.icon_imageview_group) parts.icon_imageview_group->setImage(image);
}

QWidget* RadioKind::inputView(const ControlParts& parts) const { return parts.radioButtonMatrix; }

std::optional<std::string> RadioKind::selectedOptionText(const PPSPUI& control, const ControlParts& parts) const {
    // Answers the text as the description has it, whereas the cell titles in build are localized.
    if (auto c = selectedChoice(control, parts)) return c->text;
    return std::nullopt;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
