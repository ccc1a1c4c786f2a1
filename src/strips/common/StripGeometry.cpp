/*
 * Turns strip sizes into widget geometry, fonts and style sheets through free functions that keep
 * no state. Sizes are read at the moment of the call, so a widget needs its final size first and
 * the call has to be repeated after a resize. An overlay passes through two stages: createOverlay
 * makes it hidden, and placeOverlay later gives it its rectangle and replaces its first style
 * sheet.
 */
#include "strips/common/StripGeometry.h"

#include "app/GlobalFont.h"
#include "strips/common/NameBarFont.h"
#include "widgets/gauges/OriginGainedMeter.h"

#include <QFont>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace StripGeometry {

int ratioHeight(const QWidget* widget, double width)
{
    const QSize ratio = widget->minimumSize();
    // The test keeps a zero minimum width out of the division. A minimum of 80 x 220 at width 100
    // gives 220 * 100 / 80 = 275.
    return ratio.width() > 0 ? int(double(ratio.height()) * width / double(ratio.width())) : 0;
}

void fitLinkFont(QPushButton* link, const QFont& font)
{
    QFont linkFont = font;
    linkFont.setPointSize(GlobalFont::fitPointSizeToHeight(font, link->height()));
    link->setFont(linkFont);
}

void shapeLinkedMeters(OriginGainedMeter* left, OriginGainedMeter* right)
{
    for (OriginGainedMeter* meter : {left, right}) {
        meter->setWidthRatio(43, 8, 20, 15, 14);
        meter->setHeightRatio(2, 2, 94, 2);
        meter->setScaleTicksHidden(true);
    }
}

void placeLinkedFader(QWidget* meterLeft, QWidget* fader, QWidget* meterRight, int width, int top, int meterHeight,
                      float lift, const LinkedFaderWidths& widths)
{
    const float w = float(width) / 100.0f;
    const int e = int(float(widths.margin) * w);
    const int g = int(float(widths.gap) * w);
    const int m = int(float(widths.meter) * w);
    const int f = int(float(widths.fader) * w);
    // The pixels lost to truncation are split between the sides, an odd one staying on the right.
    // For width 80 and kCloseLinkedFader, e = 1, g = 1, m = 27 and f = 19, so x = 1 + (80 - 2 - 2
    // - 54 - 19) / 2 = 2; the fader then starts at 30 and the right meter at 50.
    const int x = e + (width - 2 * e - 2 * g - 2 * m - f) / 2;
    meterLeft->setGeometry(x, top, m, meterHeight);
    fader->setGeometry(x + m + g, int(top - lift), f, int(meterHeight + lift));
    meterRight->setGeometry(x + m + g + f + g, top, m, meterHeight);
}

QWidget* createOverlay(QWidget* frame)
{
    auto* overlay = new QWidget(frame);
    overlay->setObjectName(QStringLiteral("widgetOverlay"));
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->setAttribute(Qt::WA_StyledBackground);
    // Without this, an overlay created before its frame is shown would appear together with the
    // frame.
    overlay->hide();
    overlay->setStyleSheet(
        QStringLiteral("QWidget {   background-color: rgba(31, 31, 31, 153);   border-radius: 8px;}"));
    return overlay;
}

QString overlayStyle(int radius)
{
    return QStringLiteral("QWidget {   background-color: rgba(31, 31, 31, 153);   border-top-left-radius: %1px; "
                          "border-top-right-radius: %1px;}")
        .arg(radius);
}

void placeOverlay(QWidget* overlay, int width, int height, double radiusFraction)
{
    overlay->setGeometry(0, 0, width, height);
    overlay->setStyleSheet(overlayStyle(NameBarFont::cornerRadius(width, radiusFraction)));
}

void centreStripShape(QWidget* child, const QWidget* strip)
{
    // The tighter direction sets the scale. A strip of 160 x 220 gives min(1, 2) = 1, so the child
    // is 80 wide and starts at x = 40.
    const double scale = qMin(strip->height() / 220.0, strip->width() / 80.0);
    const double width = 80 * scale;
    const int height = int(width / (80.0 / 220.0));
    child->setGeometry((strip->width() - int(width)) / 2, (strip->height() - height) / 2, int(width), height);
}

void paintStyledBackground(QWidget* widget)
{
    QStyleOption option;
    option.initFrom(widget);
    // A QPainter on a widget works only while that widget is being painted, hence the call from
    // paintEvent.
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

} // namespace StripGeometry
