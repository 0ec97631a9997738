#include "toolkit/WindowPicture.h"

#include <QPixmap>
#include <QWidget>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

foundation::Result<bool> writeWindowPicture(QWidget* window, const std::string& path) {
    if (!window) return foundation::Error{path + ": there is no window to take a picture of"};
    const bool wasHidden = window->isWindow() && !window->isVisible();
    if (wasHidden) window->show();
    window->ensurePolished();
    const QPixmap picture = window->grab();
    if (wasHidden) window->hide();
    if (picture.isNull() || !picture.save(QString::fromStdString(path), "PNG"))
        return foundation::Error{path + ": the picture cannot be written"};
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
