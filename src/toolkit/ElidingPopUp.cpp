#include "toolkit/ElidingPopUp.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

ElidingPopUp::ElidingPopUp(int characters, QWidget* parent) : QComboBox(parent), characters_(characters) {
    // The tip holds the whole text of the chosen item, cut short or not.
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString& text) { setToolTip(text); });
}

// The pop-up's own measure, narrowed to the room of its characters.
QSize ElidingPopUp::capped(QSize hint) const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QSize room(characters_ * fontMetrics().horizontalAdvance(QLatin1Char('x')), fontMetrics().height());
    hint.setWidth(std::min(hint.width(), style()->sizeFromContents(QStyle::CT_ComboBox, &opt, room, this).width()));
    return hint;
}

QSize ElidingPopUp::sizeHint() const { return capped(QComboBox::sizeHint()); }

QSize ElidingPopUp::minimumSizeHint() const { return capped(QComboBox::minimumSizeHint()); }

QString ElidingPopUp::shownText() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect room = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    int width = room.width() - 2;  // the label keeps a point clear on either side
    if (!opt.currentIcon.isNull()) width -= opt.iconSize.width() + 4;
    return fontMetrics().elidedText(opt.currentText, Qt::ElideMiddle, std::max(width, 0));
}

// As the pop-up draws itself, with the chosen text cut short to its room.
void ElidingPopUp::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    opt.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
