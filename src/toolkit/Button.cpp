/*
 * Keeps each setting as a dynamic property on the button itself, so it lives and dies with the
 * button, and the getters supply a default where nothing was set.
 */
#include "toolkit/Button.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QVariant>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {
constexpr const char* kTransparent = "ppdeTransparent";
constexpr const char* kBordered = "ppdeBordered";
constexpr const char* kBezel = "ppdeBezelStyle";
}  // namespace

// Fully transparent drawing keeps the button in place for clicks.
void setTransparent(QAbstractButton* button, bool on) {
    if (!button) return;
    button->setProperty(kTransparent, on);
    if (on) {
        // The button owns its effect, and installing another deletes the previous one, so repeated
        // calls do not pile up.
        auto* effect = new QGraphicsOpacityEffect(button);
        effect->setOpacity(0);
        button->setGraphicsEffect(effect);
    } else {
        button->setGraphicsEffect(nullptr);
    }
}

bool isTransparent(const QAbstractButton* button) { return button && button->property(kTransparent).toBool(); }

void setBordered(QAbstractButton* button, bool on) {
    if (button) button->setProperty(kBordered, on);
}

bool isBordered(const QAbstractButton* button) {
    if (!button) return false;
    // An unset property reads as an invalid QVariant: a button never configured counts as
    // bordered, while a stored false stays false.
    QVariant v = button->property(kBordered);
    return v.isValid() ? v.toBool() : true;
}

void setBezelStyle(QAbstractButton* button, BezelStyle style) {
    if (button) button->setProperty(kBezel, int(style));
}

BezelStyle bezelStyleOf(const QAbstractButton* button) {
    if (!button) return BezelStyle::Rounded;
    QVariant v = button->property(kBezel);
    return v.isValid() ? BezelStyle(v.toInt()) : BezelStyle::Rounded;
}

bool userClick(QAbstractButton* button) {
    // isHidden looks at the button's own state, so one inside a parent not yet shown can still be
    // clicked.
    if (!button || !button->isEnabled() || button->isHidden()) return false;
    button->click();
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
