#include "widgets/gauges/MeterBackdrop.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <cmath>

bool MeterBackdrop::paint(QPainter& painter, const QWidget& widget, const QRegion& dirty, const Look& look,
                          const std::function<void(QPainter&)>& draw)
{
    if (look.background.alpha() != 255)
        return false;
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
    if (!target || target->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage*>(target)->format();
    const qreal ratio = target->devicePixelRatio();
    const QSize size = widget.size();
    const bool current = !mImage.isNull() && mImage.format() == format && mImage.devicePixelRatio() == ratio &&
                         mImage.deviceIndependentSize().toSize() == size &&
                         mImage.logicalDpiX() == widget.logicalDpiX() && mImage.logicalDpiY() == widget.logicalDpiY() &&
                         mLook == look;
    if (!current) {
        mImage = QImage(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))), format);
        mImage.setDevicePixelRatio(ratio);
        // The same dots per inch as the meter, so that fonts come out the same size.
        mImage.setDotsPerMeterX(qRound(widget.logicalDpiX() / 0.0254));
        mImage.setDotsPerMeterY(qRound(widget.logicalDpiY() / 0.0254));
        mLook = look;
        if (mImage.logicalDpiX() != widget.logicalDpiX() || mImage.logicalDpiY() != widget.logicalDpiY()) {
            mImage = QImage();
            return false;
        }
        QPainter backdrop(&mImage);
        backdrop.setRenderHints(painter.renderHints());
        backdrop.setFont(painter.font());
        backdrop.setPen(painter.pen());
        draw(backdrop);
    }
    // In bands of a few rows: the paint engine spreads a taller copy over helper threads,
    // which for a meter's few thousand pixels costs far more than it saves.
    constexpr int kBand = 48;
    for (const QRect& rect : dirty) {
        for (int y = rect.top(); y <= rect.bottom(); y += kBand) {
            const QRect band(rect.x(), y, rect.width(), qMin(kBand, rect.bottom() + 1 - y));
            const QRectF source(band.x() * ratio, band.y() * ratio, band.width() * ratio, band.height() * ratio);
            painter.drawImage(QRectF(band), mImage, source);
        }
    }
    return true;
}
