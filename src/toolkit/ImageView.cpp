#include "toolkit/ImageView.h"

#include <QImageReader>
#include <QPixmap>
#include <filesystem>
#include <map>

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
        std::filesystem::file_time_type time;
        uintmax_t size;
        QImage image;
    };
    static std::map<std::string, Entry> cache;
    std::error_code ec;
    auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return {};
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return {};
    auto it = cache.find(path);
    if (it != cache.end() && it->second.time == time && it->second.size == size) return it->second.image;
    // Qt's own PNG reader, asked for directly: with format detection on, Qt
    // first loads every image-format plug-in to ask whether it reads PNG.
    QImageReader reader(QString::fromStdString(path), "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    cache[path] = {time, size, image};
    return image;
}

QImage imageNamed(const foundation::Bundle& bundle, const std::string& name) {
    std::string path = pngResourcePath(bundle, name);
    return path.empty() ? QImage() : pngImageAtPath(path);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
