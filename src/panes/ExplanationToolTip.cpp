/*
 * Answers tool-tip events of followed views with the store's explanation text, and marks pop-up
 * items that would ask a question or be refused. Watching a control installs this object as an
 * event filter on the control and its built views, and enters each in one table with its control.
 * On a hover the filter looks the view up there and asks the store for the text at that moment, so
 * no text is cached. Pop-up items take another path: a callback set on the pop-up rewrites their
 * tool tips and colours before the list opens.
 */
#include "panes/ExplanationToolTip.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QHelpEvent>
#include <QPointer>
#include <QRadioButton>
#include <QToolTip>
#include <algorithm>

#include "panes/PPSPMgr.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/PopupButton.h"
#include "toolkit/RadioMatrix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The choice of the radio cell, when the watched view is one.
std::optional<std::string> radioChoice(PPSPUI* control, QObject* watched) {
    if (!control->radioButtonMatrix()) return std::nullopt;
    auto* cell = qobject_cast<QRadioButton*>(watched);
    if (!cell) return std::nullopt;
    const auto choices = control->description().choices();
    // Cells and choices are paired by position, so the cell in row 2 stands for choices[2]. A row
    // beyond the end of the choices gives none.
    for (int row = 0; row < control->radioButtonMatrix()->numberOfRows() && size_t(row) < choices.size(); ++row)
        if (control->radioButtonMatrix()->cellAt(row) == cell) return choices[size_t(row)].choice;
    return std::nullopt;
}

}  // namespace

// The views of a control are built when first needed; they are followed
// then, so that watching builds none.
void ExplanationToolTip::watch(PPSPUI* control) {
    if (!control) return;
    follow(control, control);
    // The unique connection keeps a control that is watched twice before its views exist from
    // having followViews called twice.
    if (control->hasBuiltViews())
        followViews(control);
    else
        connect(control, &PPSPUI::viewsBuilt, this, &ExplanationToolTip::followViews, Qt::UniqueConnection);
    for (PPSPUI* child : control->childControls()) watch(child);
}

void ExplanationToolTip::follow(QObject* view, PPSPUI* control) {
    // With 300 live entries left after a sweep the next one comes at 600; with 20 left it stays at
    // 256.
    if (followed_.size() >= sweepAt_) {
        std::erase_if(followed_, [](const auto& e) { return e.second.view.isNull(); });
        sweepAt_ = std::max<size_t>(256, 2 * followed_.size());
    }
    // Overwrites an entry left by a destroyed view at the same address. Qt keeps a filter once per
    // object, so following a view again does not double its events.
    followed_[view] = {view, control};
    view->installEventFilter(this);
}

PPSPUI* ExplanationToolTip::controlOf(QObject* watched) const {
    auto it = followed_.find(watched);
    if (it == followed_.end() || it->second.view.data() != watched) return nullptr;
    // Null as well when the control is gone while its view still lives.
    return it->second.control.data();
}

// The pop-up's items are marked as its list opens; their tool tips are the
// items' own, which the list shows by itself.
void ExplanationToolTip::followViews(PPSPUI* control) {
    for (const auto& built : control->builtViews()) follow(built.view, control);
    // A hover reaches the cell itself, and radioChoice needs the cell to tell which choice is
    // meant.
    if (control->radioButtonMatrix())
        for (auto* cell : control->radioButtonMatrix()->cells()) follow(cell, control);
    if (QComboBox* popup = control->popupButton()) {
        // The callback stays with the pop-up, so it holds both objects weakly and does nothing
        // once either is gone.
        QPointer<ExplanationToolTip> self(this);
        QPointer<PPSPUI> marked(control);
        toolkit::setBeforeListOpens(popup, [self, marked] {
            if (self && marked) self->markPopupItems(marked);
        });
    }
}

void ExplanationToolTip::markPopupItems(PPSPUI* control) const {
    QComboBox* popup = control ? control->popupButton() : nullptr;
    if (!popup) return;
    const std::string& keyword = control->mainKeyword();
    const auto choices = store_.choicesOf(keyword);
    const auto previews = store_.previews(keyword, choices);
    // The previews come in the order of the choices, so one index serves the item, its choice and
    // its preview.
    for (int i = 0; i < popup->count() && size_t(i) < choices.size(); ++i) {
        const auto& preview = previews[size_t(i)];
        const std::string mark = store_.choiceMarkText(preview);
        // The empty value matters: it clears the mark left from an earlier opening.
        popup->setItemData(i, mark.empty() ? QVariant() : QVariant(QString::fromStdString(mark)), Qt::ToolTipRole);
        QVariant colour;
        if (preview.refused) colour = QBrush(QColor(Qt::gray));
        else if (preview.asks) colour = QBrush(QColor(0xB3, 0x5C, 0x00));
        popup->setItemData(i, colour, Qt::ForegroundRole);
    }
}

bool ExplanationToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return false;
    PPSPUI* control = controlOf(watched);
    if (!control) return false;
    std::string text = store_.explanationText(control->mainKeyword());
    if (auto choice = radioChoice(control, watched)) {
        const std::string mark = store_.choiceMarkText(store_.preview(control->mainKeyword(), *choice));
        if (!mark.empty()) text = mark + "\n\n" + text;
    }
    auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), QString::fromStdString(text), qobject_cast<QWidget*>(watched));
    // Returning true stops the event here, so the view does not show a tool tip of its own over
    // this one.
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
