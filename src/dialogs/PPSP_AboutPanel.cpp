/*
 * Ends a modal panel on the first press, wherever it lands. showEvent installs the panel as an
 * event filter on its whole object tree, so endsPanel sees the children's presses through
 * eventFilter and the panel's own through event. A press sets stopping_ before it stops the run;
 * closeEvent reads the flag to avoid a second stop with the abort response, then clears it for the
 * next showing.
 */
#include "dialogs/PPSP_AboutPanel.h"

#include <QCloseEvent>
#include <QMouseEvent>

#include "toolkit/Presenter.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

PPSP_AboutPanel::PPSP_AboutPanel(QWidget* parent) : TitlelessPanel(parent) {}

void PPSP_AboutPanel::watch(QObject* object) {
    // Presses on the panel's views reach them first; the panel listens to all of them.
    object->installEventFilter(this);
    for (QObject* child : object->children()) watch(child);
}

void PPSP_AboutPanel::showEvent(QShowEvent* event) {
    TitlelessPanel::showEvent(event);
    // Repeated at each showing to cover children added since; Qt does not install the same filter
    // twice.
    for (QObject* child : children()) watch(child);
}

bool PPSP_AboutPanel::endsPanel(QEvent* event) {
    bool press = false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto button = static_cast<QMouseEvent*>(event)->button();
        press = button == Qt::LeftButton || button == Qt::RightButton;
    } else if (event->type() == QEvent::KeyPress) {
        press = true;
    }
    if (!press) return false;
    stopping_ = true;
    toolkit::presenter().stopModal(toolkit::ModalResponseStop);
    return true;
}

bool PPSP_AboutPanel::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the press, so the child view does not act on it.
    if (watched != this && endsPanel(event)) return true;
    return TitlelessPanel::eventFilter(watched, event);
}

bool PPSP_AboutPanel::event(QEvent* event) {
    if (endsPanel(event)) return true;
    return TitlelessPanel::event(event);
}

void PPSP_AboutPanel::closeEvent(QCloseEvent* event) {
    // A close that follows a press or a stop is not an abort.
    if (!stopping_ && toolkit::presenter().isRunningModal()) toolkit::presenter().stopModal(toolkit::ModalResponseAbort);
    stopping_ = false;
    TitlelessPanel::closeEvent(event);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
