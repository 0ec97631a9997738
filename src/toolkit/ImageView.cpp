#include "toolkit/ImageView.h"

#include <QImageReader>
#include <QPixmap>
#include <map>

#include "foundation/FileStamp.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

// A label has no frame to begin with.
ImageView::ImageView(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

void ImageView::setImage(const QImage& image) {
    image_ = image;
    setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

std::string pngResourcePath(const foundation::Bundle& bundle, const std::string& name) {
    if (name.empty()) return {};
    return bundle.pathForResource(name, "png");
}

QImage pngImageAtPath(const std::string& path) {
    struct Entry {
        foundation::FileStamp stamp;
        QImage image;
    };
    static std::map<std::string, Entry> cache;
    const foundation::FileStamp stamp = foundation::fileStamp(path);
    if (!stamp.regular) return {};
    auto it = cache.find(path);
    if (it != cache.end() && it->second.stamp == stamp) return it->second.image;
    // Qt's own PNG reader, asked for directly: with format detection on, Qt
    // first loads every image-format plug-in to ask whether it reads PNG.
    QImageReader reader(QString::fromStdString(path), "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    cache[path] = {stamp, image};
    return image;
}

QImage imageNamed(const foundation::Bundle& bundle, const std::string& name) {
    std::string path = pngResourcePath(bundle, name);
    return path.empty() ? QImage() : pngImageAtPath(path);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
