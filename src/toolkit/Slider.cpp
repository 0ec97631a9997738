#include "toolkit/Slider.h"

#include <QSlider>
#include <algorithm>
#include <cmath>

#include "foundation/ScopeGuard.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {
// Positions of the Qt bar when values are not restricted to tick marks.
constexpr int kFinePositions = 1000;
}  // namespace

// The bar's tick position is the one syncBar gives it.
Slider::Slider(QWidget* parent) : QWidget(parent), bar_(new QSlider(Qt::Horizontal, this)) {
    connect(bar_, &QSlider::sliderReleased, this, [this] { emit moved(); });
    connect(bar_, &QSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderMove) return;  // a drag ends with sliderReleased
        // Page and arrow steps: the bar has moved by the time valueChanged arrives.
        QMetaObject::invokeMethod(this, [this] {
            if (syncing_) return;
            value_ = valueOfPosition(bar_->value());
            emit moved();
        }, Qt::QueuedConnection);
    });
    connect(bar_, &QSlider::sliderMoved, this, [this](int pos) {
        if (!syncing_) value_ = valueOfPosition(pos);
    });
    syncBar();
}

void Slider::setMinValue(double v) {
    min_ = v;
    syncBar();
}
void Slider::setMaxValue(double v) {
    max_ = v;
    syncBar();
}
void Slider::setDoubleValue(double v) {
    value_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    syncBar();
}
int Slider::intValue() const { return int(value_); }
void Slider::setNumberOfTickMarks(int n) {
    ticks_ = std::max(n, 0);
    syncBar();
}
void Slider::setAllowsTickMarkValuesOnly(bool on) {
    ticksOnly_ = on;
    syncBar();
}

double Slider::tickMarkValue(int index) const {
    if (ticks_ <= 1) return min_;
    return min_ + (max_ - min_) * index / double(ticks_ - 1);
}

double Slider::closestTickMarkValue(double v) const {
    if (ticks_ <= 0) return v;
    double best = tickMarkValue(0);
    for (int i = 1; i < ticks_; ++i)
        if (std::fabs(tickMarkValue(i) - v) < std::fabs(best - v)) best = tickMarkValue(i);
    return best;
}

double Slider::valueOfPosition(int pos) const {
    if (ticksOnly_ && ticks_ > 1) return tickMarkValue(pos);
    return min_ + (max_ - min_) * pos / double(kFinePositions);
}

// Mirrors the value on the Qt bar: tick positions when restricted, a fine scale otherwise.
void Slider::syncBar() {
    auto syncing = foundation::ScopeGuard::change(syncing_, true);
    int positions = (ticksOnly_ && ticks_ > 1) ? ticks_ - 1 : kFinePositions;
    bar_->setRange(0, positions);
    bar_->setTickInterval(ticks_ > 1 ? std::max(1, positions / (ticks_ - 1)) : 0);
    // Qt measures the bar's margins again at every tick position it is given.
    const QSlider::TickPosition ticks = ticks_ > 0 ? QSlider::TicksBelow : QSlider::NoTicks;
    if (bar_->tickPosition() != ticks) bar_->setTickPosition(ticks);
    double span = max_ - min_;
    int pos = span == 0 ? 0 : int(std::lround((value_ - min_) / span * positions));
    bar_->setValue(std::clamp(pos, 0, positions));
}

void Slider::userMoveTo(double v) {
    if (!isEnabled()) return;
    double lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (ticksOnly_) v = closestTickMarkValue(v);
    value_ = v;
    syncBar();
    emit moved();
}

void Slider::resizeEvent(QResizeEvent*) { bar_->setGeometry(rect()); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
