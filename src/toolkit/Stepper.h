#pragma once
// A stepper: up and down arrows that change a double value by an increment
// inside bounds, with autorepeat and optional wrapping.
#include <QWidget>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

class QToolButton;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

class PPDE_EXPORT Stepper : public QWidget {
    Q_OBJECT
public:
    explicit Stepper(QWidget* parent = nullptr);

    void setMinValue(double v) { min_ = v; }
    void setMaxValue(double v) { max_ = v; }
    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    void setIncrement(double v) { increment_ = v; }
    double increment() const { return increment_; }
    void setAutorepeat(bool on);
    bool autorepeat() const { return autorepeat_; }
    void setValueWraps(bool on) { wraps_ = on; }
    bool valueWraps() const { return wraps_; }
    // Values are kept as given (the platform's stepper clamps only when stepping).
    void setDoubleValue(double v) { value_ = v; }
    double doubleValue() const { return value_; }

    // What a user does: one click on an arrow, which sends the action.
    void userStepUp();
    void userStepDown();

signals:
    void stepped();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void step(double delta);
    QToolButton* up_;
    QToolButton* down_;
    double min_ = 0;
    double max_ = 59;
    double increment_ = 1;
    double value_ = 0;
    bool autorepeat_ = true;
    bool wraps_ = true;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
