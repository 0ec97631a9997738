#pragma once
// A slider with double bounds and value, tick marks below the bar and,
// optionally, values restricted to the tick marks (n marks divide the range
// into n-1 equal steps). Setting a value from code keeps it as given; a user
// move lands on a tick mark when values are restricted.
#include <QWidget>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

class QSlider;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

class PPDE_EXPORT Slider : public QWidget {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);

    void setMinValue(double v);
    void setMaxValue(double v);
    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    void setDoubleValue(double v);
    double doubleValue() const { return value_; }
    int intValue() const;
    void setNumberOfTickMarks(int n);
    int numberOfTickMarks() const { return ticks_; }
    void setAllowsTickMarkValuesOnly(bool on);
    bool allowsTickMarkValuesOnly() const { return ticksOnly_; }
    // The value of tick mark i.
    double tickMarkValue(int index) const;
    // The nearest tick mark value to v.
    double closestTickMarkValue(double v) const;

    // What a user does: drags the knob to the value (snapped to ticks when
    // restricted) and releases it, which sends the action.
    void userMoveTo(double value);

signals:
    void moved();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void syncBar();
    double valueOfPosition(int pos) const;
    QSlider* bar_;
    double min_ = 0;
    double max_ = 1;
    double value_ = 0;
    int ticks_ = 0;
    bool ticksOnly_ = false;
    bool syncing_ = false;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
