/*
 * Paints a left and a right level bar with one dB scale between them. mSpanDb sets the range for
 * everything: it runs from -mSpanDb up, in reports, levels and scale alike. Each report goes to
 * its bar and the outcome to mCore; the clip and fall timers return through the slots. resizeEvent
 * computes the rectangles, and paintEvent draws from them.
 */
#include "widgets/gauges/SymmetricStereoMeter.h"

#include "widgets/gauges/MeterPainter.h"

#include <QPaintEvent>
#include <QPainter>

// The bars get the parameter spanDb instead of mSpanDb, so their floor does not depend on the
// order in which the members are initialised.
SymmetricStereoMeter::SymmetricStereoMeter(int spanDb, MeterPainter::Rounding rounding, QWidget* parent)
    : QWidget(parent), mSpanDb(spanDb), mRounding(rounding), mLeft(-spanDb, this, "timerClipLeft"),
      mRight(-spanDb, this, "timerClipRight"), mCore(this, {&mLeft, &mRight})
{
    mCore.backgroundChanged(mBackgroundColor);
    mCore.setLevelScale(-mSpanDb, mSpanDb);
    connect(&mLeft.clipTimer, &QTimer::timeout, this, &SymmetricStereoMeter::in_timerClipLeft_timeout,
            Qt::UniqueConnection);
    connect(&mRight.clipTimer, &QTimer::timeout, this, &SymmetricStereoMeter::in_timerClipRight_timeout,
            Qt::UniqueConnection);
    connect(&mCore.fallTimer(), &QTimer::timeout, this, &SymmetricStereoMeter::in_mTimerMeter_timeout,
            Qt::UniqueConnection);
}

void SymmetricStereoMeter::setLevelLeft(int level)
{
    mCore.reported(mLeft.report(level, -mSpanDb));
}

void SymmetricStereoMeter::setLevelRight(int level)
{
    mCore.reported(mRight.report(level, -mSpanDb));
}

void SymmetricStereoMeter::setScaleFont(QFont font)
{
    mFont = font;
    update();
}

void SymmetricStereoMeter::setFillColor(QColor color)
{
    mBackgroundColor = color;
    // The constructor passes the initial colour on in the same way; mCore has to be told of each
    // change as well as the field.
    mCore.backgroundChanged(color);
    update();
}

void SymmetricStereoMeter::setWidthRatio(int gap, int bar, int scale)
{
    mWidthRatio = {gap, bar, scale};
    mCore.relayout();
}

void SymmetricStereoMeter::setHeightRatio(int clipLamp, int gap, int bar, int bottom)
{
    mHeightRatio = {clipLamp, gap, bar, bottom};
    mCore.relayout();
}

void SymmetricStereoMeter::setScaleTicksHidden(bool hidden)
{
    mTicksHidden = hidden;
    update();
}

void SymmetricStereoMeter::in_timerClipLeft_timeout()
{
    mCore.clipEnded(mLeft);
}

void SymmetricStereoMeter::in_timerClipRight_timeout()
{
    mCore.clipEnded(mRight);
}

void SymmetricStereoMeter::in_mTimerMeter_timeout()
{
    mCore.tick();
}

bool SymmetricStereoMeter::event(QEvent* e)
{
    // The base call runs the specific handlers first, so after a resize mCore works with the new
    // rectangles.
    const bool result = QWidget::event(e);
    if (MeterCore::concerns(e))
        mCore.handled(e);
    return result;
}

void SymmetricStereoMeter::mouseDoubleClickEvent(QMouseEvent* e)
{
    mCore.doubleClick(e);
}

void SymmetricStereoMeter::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const float kW = float(w / 100.0);
    const int g = int(mWidthRatio[0] * kW);
    const int bw = int(mWidthRatio[1] * kW);
    const int sw = int(mWidthRatio[2] * kW);
    // Gap and bar count twice, the scale once. With ratios 5, 25 and 40 at width 150 they become
    // 7, 37 and 60, together 148, so x0 is 1, the scale starts at 45 and the right bar at 112.
    const int x0 = (w - 2 * bw - 2 * g - sw) / 2;
    mLeft.place(x0, bw, height(), mHeightRatio);
    mScaleRect = QRect(x0 + bw + g, 0, sw, height());
    // Measured from the scale, so mScaleRect must be set before this.
    mRight.place(mScaleRect.x() + sw + g, bw, height(), mHeightRatio);
}

void SymmetricStereoMeter::paintEvent(QPaintEvent* e)
{
    const QRegion& dirty = e->region();
    QPainter painter(this);
    mCore.painting(painter);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    MeterPainter::fillBackground(painter, rect(), mBackgroundColor);
    painter.save();
    // The floor's label is used for the fit, for example "-60" for a span of 60, because it
    // includes the minus sign.
    mFontFit.fitToWidth(mFont, QString::number(-mSpanDb), mScaleRect.width());
    painter.setFont(mFont);

    MeterPainter::drawBars(painter, {&mLeft, &mRight}, -mSpanDb, mSpanDb, mRounding);

    const QRect& left = mLeft.barRect;
    // Drawn after the bars so that tick lines lie over the levels. They start from the two inner
    // edges, each facing the scale. The left rectangle can stand for both bars because both are
    // placed with the same height and ratios.
    MeterPainter::drawScale(painter, left, mScaleRect, mSpanDb,
                            {{left.x() + left.width(), 1}, {mRight.barRect.x(), -1}}, left.width() / 2, mTicksHidden, &dirty);
    painter.restore();
}
