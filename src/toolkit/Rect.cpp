#include "toolkit/Rect.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

#include "toolkit/ViewAttributes.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

const std::optional<Rect>& storedFrame(const QObject* view) {
    static const std::optional<Rect> none;
    const ViewAttributes* a = ViewAttributeTable::find(view);
    return a ? a->frame : none;
}

void placeChildren(QWidget* parent) {
    for (QObject* c : parent->children()) {
        if (!c->isWidgetType()) continue;
        auto* w = static_cast<QWidget*>(c);
        if (w->isWindow()) continue;
        if (const auto& frame = storedFrame(w)) w->setGeometry(toQtRect(*frame, parent->height()));
    }
}

// Re-applies the bottom-left frames of a parent's children when the parent's
// height changes, so they keep their distance from its bottom edge.
class FrameKeeper : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) placeChildren(static_cast<QWidget*>(watched));
        return false;
    }
};

// One keeper watches every parent: a keeper of its own would be one more
// object made and destroyed with each of them. Never destroyed, as views may
// outlive static destruction at exit; made on the GUI thread, as views are.
FrameKeeper* frameKeeper() {
    static auto* keeper = new FrameKeeper;
    return keeper;
}

void watchParent(QWidget* parent) {
    if (!parent) return;
    ViewAttributes& a = ViewAttributeTable::of(parent);
    if (a.keepsChildFrames) return;
    a.keepsChildFrames = true;
    parent->installEventFilter(frameKeeper());
}

}  // namespace

QRect toQtRect(const Rect& f, double parentHeight) {
    double top = parentHeight - (f.y + f.height);
    return QRect(int(std::lround(f.x)), int(std::lround(top)), int(std::lround(f.width)), int(std::lround(f.height)));
}

void setFrame(QWidget* view, const Rect& frame) {
    if (!view) return;
    ViewAttributeTable::of(view).frame = frame;
    QWidget* parent = view->parentWidget();
    if (parent && !view->isWindow()) {
        watchParent(parent);
        view->setGeometry(toQtRect(frame, parent->height()));
    } else {
        view->resize(int(std::lround(frame.width)), int(std::lround(frame.height)));
    }
    // A hidden widget gets its resize event only when shown; its children must move now.
    placeChildren(view);
}

Rect frameOf(const QWidget* view) {
    if (!view) return {};
    if (const auto& frame = storedFrame(view)) return *frame;
    QRect g = view->geometry();
    double parentHeight = view->parentWidget() ? view->parentWidget()->height() : g.height();
    return {double(g.x()), parentHeight - g.y() - g.height(), double(g.width()), double(g.height())};
}

Rect boundsOf(const QWidget* view) {
    Rect f = frameOf(view);
    return {0, 0, f.width, f.height};
}

void setFrameSize(QWidget* view, double width, double height) {
    if (!view) return;
    Rect f = frameOf(view);
    f.width = width;
    f.height = height;
    setFrame(view, f);
}

void addSubview(QWidget* parent, QWidget* child) {
    if (!parent || !child) return;
    bool hadFrame = storedFrame(child).has_value();
    bool hidden = child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->testAttribute(Qt::WA_WState_Hidden);
    Rect f = frameOf(child);
    child->setParent(parent);
    if (hadFrame) setFrame(child, f);
    child->setVisible(!hidden);
}

void removeFromSuperview(QWidget* view) {
    if (!view) return;
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
