#include "panes/controls/kinds/RadioKind.h"

#include "panes/controls/PPSPUI.h"
#include "panes/controls/kinds/ControlParts.h"
#include "toolkit/DeferredCalls.h"
#include "toolkit/ImageView.h"
#include "toolkit/RadioMatrix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The choice of the selected row; none when no row is selected.
std::optional<ChoiceEntry> selectedChoice(const PPSPUI& control, const ControlParts& parts) {
    if (!parts.radioButtonMatrix) return std::nullopt;
    auto choices = control.description().choices();
    int row = parts.radioButtonMatrix->selectedRow();
    if (row < 0 || size_t(row) >= choices.size()) return std::nullopt;
    return choices[size_t(row)];
}

}  // namespace

// The matrix draws its rows 24 points apart, but the height counts 20 per row:
// this is the height the parent's column and the layout checks work with.
double RadioKind::height(const ControlDescription& d, int32_t) const {
    return 20.0 * double(d.choiceCount()) + (labelled(d) ? 24 : 0);
}

void RadioKind::build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const {
    const ControlDescription& d = control.description();
    if (control.isEnableIcon()) {
        QImage image = control.pngImage(control.mainKeyword() + "_" + d.initialValue().value_or(""));
        if (!image.isNull()) {
            parts.icon_group = image;
            parts.icon_imageview_group = parts.addImageView("icon_imageview_group", image, {0, g.H - 24, 24, 24});
        }
    }
    auto choices = d.choices();
    double n = double(choices.size());
    auto* matrix = new toolkit::RadioMatrix(int(choices.size()), 1, "radioButton", &control);
    parts.radioButtonMatrix = matrix;
    toolkit::Rect frame = g.label.empty() ? toolkit::Rect{24, g.H - 24 * n, g.W - 24, 24 * n}
                                          : toolkit::Rect{24, g.H - 24 - 24 * n, g.W - 24, 24 * n};
    parts.addView("radioButtonMatrix", matrix, frame);
    matrix->setCellSize(g.W - 24, 24);
    for (size_t i = 0; i < choices.size(); ++i) matrix->setCellTitle(int(i), 0, control.localizedUI(choices[i].text));
    parts.radioButton = matrix->cellAt(0, 0);
    toolkit::setTargetAction(matrix, &control, "radioButtonAction:");
}

void RadioKind::readValue(PPSPUI& control, const ControlParts& parts) const {
    if (auto c = selectedChoice(control, parts)) control.setValue(c->choice);
}

void RadioKind::showValue(PPSPUI& control, ControlParts& parts, const std::string&) const {
    if (!parts.radioButtonMatrix) return;
    auto choices = control.description().choices();
    const auto value = control.value();
    bool matched = false;
    for (size_t i = 0; i < choices.size(); ++i) {
        bool on = value && choices[i].choice == *value;
        parts.radioButtonMatrix->setCellState(int(i), 0, on);
        matched = matched || on;
    }
    if (!matched) {
        control.setUnsportValue(value);
        return;
    }
    toolkit::DeferredCalls::performLater(&control, [&control] { control.selectMatrix(); });
    control.setUnsportValue(std::nullopt);
    if (control.isEnableIcon()) showValueIcon(control, parts, *value);
}

void RadioKind::showValueIcon(const PPSPUI& control, ControlParts& parts, const std::string& keyword) {
    QImage image = control.pngImage(control.mainKeyword() + "_" + keyword);
    if (image.isNull()) return;
    parts.icon_group = image;
    if (parts.icon_imageview_group) parts.icon_imageview_group->setImage(image);
}

QWidget* RadioKind::inputView(const ControlParts& parts) const { return parts.radioButtonMatrix; }

std::optional<std::string> RadioKind::selectedOptionText(const PPSPUI& control, const ControlParts& parts) const {
    if (auto c = selectedChoice(control, parts)) return c->text;
    return std::nullopt;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
