#pragma once
// An image view without frame; images come from PNG resources of a bundle.
#include <string>

#include <QImage>
#include <QLabel>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

class PPDE_EXPORT ImageView : public QLabel {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    bool hasImage() const { return !image_.isNull(); }

private:
    QImage image_;
};

// The path of the bundle's PNG resource of that name; empty when there is none.
PPDE_EXPORT std::string pngResourcePath(const foundation::Bundle& bundle, const std::string& name);
// The image of a PNG file, decoded once and kept while the file's size and
// modification time stay the same; a null image when missing or unreadable.
PPDE_EXPORT QImage pngImageAtPath(const std::string& path);
// The image of the bundle's PNG resource of that name; a null image when missing or unreadable.
PPDE_EXPORT QImage imageNamed(const foundation::Bundle& bundle, const std::string& name);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
