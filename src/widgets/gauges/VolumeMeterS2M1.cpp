/*
 * Draws one level as a horizontal bar that grows to the right, with a clip lamp at its end and the
 * dB scale below. The clip and fall timers lead to mCore, which works on the bar inside mSide, and
 * event passes on the widget events that concern it. resizeEvent places bar, lamp and scale, and
 * paintEvent maps decibels to pixels with one factor for both level and marks.
 */
#include "widgets/gauges/VolumeMeterS2M1.h"

#include "widgets/gauges/MeterPainter.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

VolumeMeterS2M1::VolumeMeterS2M1(QWidget* parent)
    : QWidget(parent), mSide(this, "timerText", "timerClip"), mCore(this, {&mSide.bar})
{
    mCore.backgroundChanged(mBackgroundColor);
    connect(&mSide.textTimer, &QTimer::timeout, this, &VolumeMeterS2M1::in_timerText_timeout, Qt::UniqueConnection);
    connect(&mSide.bar.clipTimer, &QTimer::timeout, this, &VolumeMeterS2M1::in_timerClip_timeout, Qt::UniqueConnection);
    connect(&mCore.fallTimer(), &QTimer::timeout, this, &VolumeMeterS2M1::in_mTimerMeter_timeout, Qt::UniqueConnection);
}

// No repaint is requested, because paintEvent does not draw the peak.
void VolumeMeterS2M1::in_timerText_timeout()
{
    mSide.peak = mSide.bar.shown;
}

void VolumeMeterS2M1::in_timerClip_timeout()
{
    mCore.clipEnded(mSide.bar);
}

void VolumeMeterS2M1::in_mTimerMeter_timeout()
{
    mCore.tick();
}

bool VolumeMeterS2M1::event(QEvent* e)
{
    const bool result = QWidget::event(e);
    if (MeterCore::concerns(e))
        mCore.handled(e);
    return result;
}

void VolumeMeterS2M1::mouseDoubleClickEvent(QMouseEvent* e)
{
    mCore.doubleClick(e);
}

// Works in percent of width and height, cut to whole pixels. At 100 by 100 the free height is 100
// - 30 - 34 - 20 = 16, so the bar lies at y 38 and the scale at 80. The bar covers x 2 to 92 and
// the lamp starts at 93, one percent further on.
void VolumeMeterS2M1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const int h = height();
    const float kW = float(w / 100.0);
    const float kH = float(h / 100.0);
    const int h10 = int(10 * kH);
    const int h34 = int(34 * kH);
    const int h20 = int(20 * kH);
    const int free = h - 3 * h10 - h34 - h20;
    const int y = h - free / 2 - 2 * h10 - h34;
    mSide.bar.barRect = QRect(int(2 * kW), y, int(90 * kW), h34);
    mSide.bar.lampRect = QRect(int(90 * kW) + 3 * int(1 * kW), y, int(2 * kW), h34);
    mScaleRect = QRect(int(2 * kW), h - h20, w, h20);
}

void VolumeMeterS2M1::paintEvent(QPaintEvent* e)
{
    const QRegion& dirty = e->region();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    MeterPainter::fillBackground(painter, rect(), mBackgroundColor);
    painter.save();

    const QRect& lamp = mSide.bar.lampRect;
    const QRect& bar = mSide.bar.barRect;
    painter.setPen(Qt::NoPen);
    painter.setBrush(MeterPainter::lampColor(mSide.bar.clip));
    painter.drawRoundedRect(lamp, lamp.height() / 3.0, lamp.height() / 3.0);
    painter.setBrush(MeterPainter::barColor());
    painter.drawRoundedRect(bar, 0.25 * bar.height(), 0.25 * bar.height());
    // Pixels per decibel: a bar 90 wide gives 1.5, so a level of -24 fills 36 * 1.5 = 54 pixels.
    const float dbWidth = float(bar.width() / 60.0);
    // At the floor the level has no width, so nothing is drawn over the empty bar.
    if (mSide.bar.shown > -60) {
        // The gradient spans the whole bar and not just the filled part, so a colour stays tied to
        // its level: the stops at 0.7, 0.85 and 1 fall on -18, -9 and 0 dB.
        QLinearGradient gradient(bar.topLeft(), bar.topRight());
        gradient.setColorAt(0, QColor(0x00, 0x96, 0x41));
        gradient.setColorAt(0.7, QColor(0x0f, 0x96, 0x40));
        gradient.setColorAt(0.85, QColor(0xa7, 0x7d, 0x43));
        gradient.setColorAt(1, QColor(0xf6, 0x48, 0x47));
        const QRect level(bar.x(), bar.y(), int(std::round((mSide.bar.shown + 60) * dbWidth)), bar.height());
        painter.setBrush(gradient);
        painter.drawRoundedRect(level, level.height() / 4, level.height() / 4);
    }

    // A copy is resized, so mFont keeps the size it was given. The lower limit of 1 is needed
    // because QFont rejects a point size of 0 or less.
    QFont font = mFont;
    font.setPointSize(
        qMax(1, mFontFit.pointSizeToRect(font, QStringLiteral("-60"), QRect(QPoint(0, 0), mScaleRect.size()))));
    painter.setFont(font);
    painter.setPen(MeterPainter::scaleColor());
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics metrics(font);
    const int tick = int(std::round(bar.height() * 0.25));
    // drawText takes the baseline and not the top of the text, so the offset is measured down from
    // the top of the scale area.
    const int baseline = mScaleRect.y() + int(std::round((mScaleRect.height() + metrics.height()) * 0.5));
    for (int mark : {-60, -36, -24, -12, -6, 0}) {
        // Uses the same factor and origin as the level, so a mark lines up with the end of a bar
        // at that level: -12 on a bar 90 wide at x 2 lands at 74.
        const int x = bar.x() + int(std::round(dbWidth * (mark + 60)));
        if (!mTicksHidden)
            painter.drawLine(x, bar.bottom(), x, bar.bottom() + tick);
        const QString label = QString::number(mark);
        // A label that cannot touch the region being repainted is skipped, which saves drawing
        // text when only part of the meter changes.
        if (MeterPainter::centredTextMayTouch(metrics, label, x, baseline, &dirty))
            painter.drawText(int(std::round(x - metrics.horizontalAdvance(label) * 0.5)), baseline, label);
    }
    painter.restore();
}
