#include "dialogs/TitlelessPanel.h"

#include <QGuiApplication>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

TitlelessPanel::TitlelessPanel(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    // Qt gives frameless windows the platform's shadow unless told otherwise.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &TitlelessPanel::applicationStateChanged);
}

TitlelessPanel::~TitlelessPanel() = default;

bool TitlelessPanel::isAtMainMenuLevel() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void TitlelessPanel::applicationStateChanged(Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive && state != Qt::ApplicationInactive) return;
    update();
    for (QWidget* w : findChildren<QWidget*>()) w->update();
}

void TitlelessPanel::takeWindowLevel(bool active) {
    if (isAtMainMenuLevel() == active) return;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, active);
    // Changing a window flag hides the window; show it again as it was.
    if (visible) QWidget::show();
}

void TitlelessPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    takeWindowLevel(QGuiApplication::applicationState() == Qt::ApplicationActive);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
