/*
 * Draws a table cell as a filled square followed by elided text, over the background that the
 * widget's style paints. paint() takes the text out of the style option, lets the style draw the
 * row, then adds swatch and text at fixed offsets from the cell's left edge. sizeHint() widens the
 * cell by the same text offset, so the two methods have to change together.
 */
#include "specialtoner/IconedCell.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "specialtoner/IconProperty.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {
constexpr int kSwatch = 16;
constexpr int kSwatchX = 3;
// The swatch ends at 3 + 16 = 19, so 22 leaves a gap of 3 pixels before the text.
constexpr int kTextX = 22;
}  // namespace

IconedCell::IconedCell(const IconProperty* iconProperty, QObject* parent)
    : QStyledItemDelegate(parent), iconProperty_(iconProperty) {}

QColor IconedCell::swatchColorForText(const QString& text) const {
    return iconProperty_ ? iconProperty_->iconColorWithString(text) : QColor();
}

void IconedCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The row's background and selection as the style draws them, without the text.
    const QString text = opt.text;
    // Emptied before the style draws, or the text would appear twice, once underneath the swatch.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect frame = option.rect;
    QImage image(kSwatch, kSwatch, QImage::Format_ARGB32_Premultiplied);
    const QColor color = swatchColorForText(text);
    // Without a valid colour the image is fully transparent: the row background stays visible and
    // the text keeps its indent.
    image.fill(color.isValid() ? color.toRgb() : QColor(Qt::transparent));
    // Qt's rows are taller than the swatch: it stands centred in the row.
    const int top = frame.y() + std::max(0, (frame.height() - kSwatch) / 2);
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->drawImage(QPoint(frame.x() + kSwatchX, top), image);
    if (!text.isEmpty()) {
        // An inactive selection is drawn in the light secondary colour, on which black reads better.
        const bool highlighted = (option.state & QStyle::State_Selected) && (option.state & QStyle::State_Active);
        painter->setPen(highlighted ? Qt::white : Qt::black);
        painter->setFont(QApplication::font());
        // A cell narrower than the text offset gets a width of 0, not a negative one.
        const QRect textRect(frame.x() + kTextX, frame.y(), std::max(0, frame.width() - kTextX), frame.height());
        const QString shown = QFontMetrics(painter->font()).elidedText(text, Qt::ElideRight, textRect.width());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    painter->restore();
}

QSize IconedCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(size.width() + kTextX);
    // At least 18 high, which leaves one pixel above and below the swatch.
    size.setHeight(std::max(size.height(), kSwatch + 2));
    return size;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
