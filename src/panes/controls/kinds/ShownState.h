#pragma once
// What an option control's views would show, kept while the views are not
// built. A pane makes every control when the panel opens, but most views are
// never shown in a run; the control therefore builds them on first need and
// until then the rules and the store read and change this record as they
// would read and change the views. The build gives it to the views, which are
// from then on what the control reads.
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QString>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// One item of a pop-up, as the pop-up would hold it.
struct ShownItem {
    QString title;
    std::string keyword;  // the item's represented object
    bool separator = false;
    bool enabled = true;  // a separator is not
    QImage icon;
    // The image resource the item's icon is drawn from when the views are
    // built and no icon was given meanwhile; a pop-up never shown reads none.
    std::string iconName;
};

struct ShownState {
    // The input controls' enabling; `enablingGiven` once the store set it
    // (the labels are coloured only then).
    bool enabled = true;
    bool enablingGiven = false;
    // The last hiding or showing of the parts.
    std::optional<bool> partsHidden;

    // Check box: its state, and which of the two state icons is hidden.
    bool checked = false;
    bool trueIconHidden = false;
    bool falseIconHidden = false;

    // Pop-up: its items, the selected index (-1: none) and the auto-enabling
    // wish once given.
    std::vector<ShownItem> items;
    int selected = -1;
    std::optional<bool> autoenablesItems;

    // Text and number fields: the text, whether it was accepted as the
    // option's value, and the number the stepper beside it was given.
    QString text;
    bool textAccepted = false;
    double stepperValue = 0;

    // Slider: its value.
    double sliderValue = 0;

    // Radio rows: which cells are on.
    std::vector<bool> cellsOn;

    // Date pickers: the moment they show, once one was given.
    std::optional<foundation::Date> date;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
