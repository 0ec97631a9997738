/*
 * Turns clicks on two arrow buttons into bounded steps of a double value. Each click runs the
 * matching user method, which steps the value first and then emits stepped; a disabled stepper
 * does neither.
 */
#include "toolkit/Stepper.h"

#include <QToolButton>
#include <algorithm>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

Stepper::Stepper(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    setAutorepeat(true);
    connect(up_, &QToolButton::clicked, this, [this] { userStepUp(); });
    connect(down_, &QToolButton::clicked, this, [this] { userStepDown(); });
}

void Stepper::setAutorepeat(bool on) {
    autorepeat_ = on;
    up_->setAutoRepeat(on);
    down_->setAutoRepeat(on);
}

// One step; beyond a bound the value wraps to the other bound or stops at it.
void Stepper::step(double delta) {
    // With bounds 0 to 59 and wrapping on, 55 plus 10 gives 0: the excess is dropped, not carried
    // over.
    double v = value_ + delta;
    if (v > max_) v = wraps_ ? min_ : max_;
    if (v < min_) v = wraps_ ? max_ : min_;
    value_ = v;
}

void Stepper::userStepUp() {
    if (!isEnabled()) return;
    step(increment_);
    emit stepped();
}

void Stepper::userStepDown() {
    if (!isEnabled()) return;
    step(-increment_);
    emit stepped();
}

void Stepper::resizeEvent(QResizeEvent*) {
    int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    // The lower arrow takes the odd pixel, so a height of 21 splits into 10 and 11.
    down_->setGeometry(0, h, width(), height() - h);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
