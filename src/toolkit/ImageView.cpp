#include "toolkit/ImageView.h"

#include <QPixmap>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

ImageView::ImageView(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
}

void ImageView::setImage(const QImage& image) {
    image_ = image;
    setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

std::string pngResourcePath(const foundation::Bundle& bundle, const std::string& name) {
    if (name.empty()) return {};
    return bundle.pathForResource(name, "png");
}

QImage imageNamed(const foundation::Bundle& bundle, const std::string& name) {
    std::string path = pngResourcePath(bundle, name);
    if (path.empty()) return {};
    QImage image(QString::fromStdString(path), "PNG");
    return image;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
