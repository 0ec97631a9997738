#pragma once
// A text cell that draws a 16 x 16 swatch before its text, in the colour its
// icon property gives for the text.
#include <QStyledItemDelegate>

#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class IconProperty;

class IconedCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The property is asked for every drawing; it is not owned.
    explicit IconedCell(const IconProperty* iconProperty, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The swatch colour drawn for a text (invalid: none). Invokable, so that
    // tools outside the plug-in can describe what the cell shows.
    Q_INVOKABLE QColor swatchColorForText(const QString& text) const;

private:
    const IconProperty* iconProperty_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
