#pragma once
// A pop-up whose width follows its items up to a given number of
// characters, no further: a chosen item too long for the room it gets is
// shown cut short with an ellipsis, whole in its list and in the pop-up's
// tool tip. For lists of names that come from outside (printer
// names), which would otherwise widen the window past the screen.
#include <QComboBox>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

class PPDE_EXPORT ElidingPopUp : public QComboBox {
    Q_OBJECT
public:
    explicit ElidingPopUp(int characters, QWidget* parent = nullptr);

    // The chosen item's text as the pop-up draws it in its present width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize capped(QSize hint) const;
    int characters_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
