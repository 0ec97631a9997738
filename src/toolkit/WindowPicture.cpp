#include "toolkit/WindowPicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>

#include "foundation/SafeWrite.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

foundation::Result<bool> writeWindowPicture(QWidget* window, const std::string& path) {
    if (!window) return foundation::Error{path + ": there is no window to take a picture of"};
    const bool wasHidden = window->isWindow() && !window->isVisible();
    if (wasHidden) window->show();
    window->ensurePolished();
    // The picture shows the window settled, as a person sees it (a text box's
    // scroll bars appear only once the work its showing posted is done).
    QCoreApplication::sendPostedEvents();
    const QPixmap picture = window->grab();
    if (wasHidden) window->hide();
    // Encoded in memory, then written by the one safe writer like every other file.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG")) return foundation::Error{path + ": the picture cannot be drawn"};
    return foundation::safeWrite(path, std::string_view(png.constData(), size_t(png.size())));
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
