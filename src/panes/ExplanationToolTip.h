#pragma once
// Tells a person hovering over an option why it holds its value and why it
// is disabled or hidden, and marks the items of a pop-up, as it opens, that
// would ask a question (naming what Yes would change) or that an
// unrestorable rule refuses now (with the rule's message). The marks are a
// text colour and a tool tip only: titles, icons and enabling stay as they
// are, so choosing a marked item behaves as before.
#include <QObject>
#include <QPointer>
#include <unordered_map>

#include "foundation/Prefix.h"

class QEvent;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPSPMgr;
class PPSPUI;

class ExplanationToolTip : public QObject {
public:
    explicit ExplanationToolTip(PPSPMgr& store) : store_(store) {}

    // Explains the control (and its pop-up's items) from now on; its views
    // are followed when they are built.
    void watch(PPSPUI* control);
    // Marks the pop-up's items for the store's current values.
    void markPopupItems(PPSPUI* control) const;
    // Tool-tip events of the watched views.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QObject* view, PPSPUI* control);
    // The control a followed view belongs to; null for any other object.
    PPSPUI* controlOf(QObject* watched) const;
    // Follows the control's built views and marks its pop-up's items as the list opens.
    void followViews(PPSPUI* control);

    PPSPMgr& store_;
    // Each followed view with its control, kept here rather than as a dynamic
    // property on the view (setting one looks its name up in the class and
    // sends the view an event). The view is held weakly: an object made later
    // at a destroyed view's address is not taken for it.
    struct Followed {
        QPointer<QObject> view;
        QPointer<PPSPUI> control;
    };
    std::unordered_map<const QObject*, Followed> followed_;
    // Entries of destroyed views are dropped once the table has doubled.
    size_t sweepAt_ = 256;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
