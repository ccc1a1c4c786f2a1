/*
 * Keeps one value in step with a painted handle and a text entry. Mouse, wheel and key input ends
 * in setValue, which clamps, repaints, emits and rewrites the entry, while typed text goes through
 * applyEntry, which stores and emits on its own. resizeEvent lays out the track, and updateHandle
 * derives the handle from track and value, so it has to run again after either changes.
 */
#include "widgets/gauges/HSliderS1M1.h"

#include "app/GlobalFont.h"
#include "widgets/controls/SharedValidator.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QWheelEvent>

#include <cmath>

HSliderS1M1::HSliderS1M1(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::WheelFocus);
    setMouseTracking(true);
    resize(38, 19);
    mValue = mDefault = center();
    mLineEdit = new QLineEdit(this);
    mLineEdit->setText(valueText(mValue));
    mLineEdit->setAlignment(Qt::AlignCenter);
    mLineEdit->setStyleSheet(QStringLiteral("background:transparent;border:none;color:rgb(67, 207, 124);selection-"
                                            "color: rgb(0, 121, 107);selection-background-color: rgb(224, 247, 250);"));
    // Takes distances 1 to 99 after the side letter; the full distance of 100 is typed as the bare
    // letter.
    mLineEdit->setValidator(sharedPatternValidator(QStringLiteral("^(C|[LR]([1-9][0-9]?)?)$")));
    mLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    mLineEdit->installEventFilter(this);
    connect(mLineEdit, &QLineEdit::editingFinished, this, &HSliderS1M1::applyEntry);
}

// With the centre at 100, 75 reads "L25", 107 reads "R7" and 0 reads "L". The shortest number
// format avoids trailing digits.
QString HSliderS1M1::valueText(float value) const
{
    const float c = center();
    if (value < c)
        return value == mMin
                   ? QStringLiteral("L")
                   : QLatin1Char('L') + QString::number(double(c - value), 'g', QLocale::FloatingPointShortest);
    if (value > c)
        return value == mMax
                   ? QStringLiteral("R")
                   : QLatin1Char('R') + QString::number(double(value - c), 'g', QLocale::FloatingPointShortest);
    return QStringLiteral("C");
}

void HSliderS1M1::setValue(float value, bool notify)
{
    value = qBound(mMin, value, mMax);
    // Compared after clamping, so a step beyond an end neither emits nor repaints.
    if (value == mValue)
        return;
    mValue = value;
    update();
    if (notify)
        emit valueChanged(mValue);
    // Reads mValue again because a handler of the signal may have called setValue; the entry then
    // shows the final value.
    mLineEdit->setText(valueText(mValue));
}

void HSliderS1M1::setFont(const QFont& font)
{
    mFont = font;
    update();
}

void HSliderS1M1::updateHandle()
{
    mHandleWidth = float(0.08 * mTrackRect.width());
    // The left edge travels the track width less the handle width, which keeps the handle inside
    // at both ends: on a track 100 wide the handle is 8 wide and starts 46 in at value 100.
    mHandleRect = QRectF(mTrackRect.left() + (mValue - mMin) / (mMax - mMin) * (mTrackRect.width() - mHandleWidth),
                         mTrackRect.top(), mHandleWidth, mTrackRect.height());
}

float HSliderS1M1::valueAtPosition(const QPoint& position) const
{
    // Positions arrive multiplied by mDragScale. On a track from 2 to 102, x 104 becomes 52,
    // halfway along, and gives 100.
    const double x = qBound(mTrackRect.left(), double(position.x()) / mDragScale, mTrackRect.right());
    if (mTrackRect.width() <= 0)
        return mMin;
    return float(std::round((x - mTrackRect.left()) / mTrackRect.width() * (mMax - mMin) + mMin));
}

void HSliderS1M1::applyEntry()
{
    const QString text = mLineEdit->text();
    if (!text.isEmpty()) {
        const float c = center();
        const QChar side = text.at(0);
        const bool bare = text.size() == 1;
        float target = mValue;
        if (side == QLatin1Char('C'))
            target = c;
        else if (side == QLatin1Char('L'))
            target = bare ? mMin : c - text.mid(1).toFloat();
        else if (side == QLatin1Char('R'))
            target = bare ? mMax : c + text.mid(1).toFloat();
        // "L25" gives 100 - 25 = 75; the clamp covers distances beyond the range.
        target = qBound(mMin, target, mMax);
        if (target != mValue) {
            // The entry keeps the text as typed.
            mValue = target;
            update();
            emit valueChanged(mValue);
        }
    }
    mLineEdit->clearFocus();
}

bool HSliderS1M1::eventFilter(QObject* watched, QEvent* e)
{
    // The filter runs before the entry handles the focus change, so a cleared entry has its text
    // back by then.
    if (watched == mLineEdit && e->type() == QEvent::FocusOut && mLineEdit->text().isEmpty())
        mLineEdit->setText(valueText(mValue));
    return QWidget::eventFilter(watched, e);
}

void HSliderS1M1::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (e->button() != Qt::LeftButton || !mTrackRect.contains(pos))
        return;
    mDragging = true;
    mPressPos = pos;
    updateHandle(); // where the handle is drawn, also before a pending repaint
    if (mHandleRect.contains(pos)) {
        // Pressing the handle leaves the value alone. The anchor is the scaled track position of
        // the current value, so a drag continues from there without a jump.
        mHandleAnchor =
            QPoint(int(mDragScale * (mTrackRect.left() + mTrackRect.width() * (mValue - mMin) / (mMax - mMin))), 0);
        return;
    }
    // Scaled here and divided again in valueAtPosition, so a press beside the handle picks the
    // value under the mouse.
    mHandleAnchor = mPressPos * mDragScale;
    float v = valueAtPosition(mHandleAnchor);
    // The outer twentieths snap to the ends: in a range of 0 to 200, a press giving 8 becomes 0
    // and one giving 193 becomes 200.
    if (v < 0.05f * (mMax - mMin))
        v = mMin;
    else if (v > 0.95f * (mMax - mMin))
        v = mMax;
    setValue(v, true);
}

void HSliderS1M1::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        mDragging = false;
    mHandleAnchor = QPoint(0, 0);
    mPressPos = QPoint(0, 0);
}

void HSliderS1M1::mouseDoubleClickEvent(QMouseEvent*)
{
    // The first press of the double click may already have moved the value; this replaces it with
    // the default.
    setValue(mDefault, true);
}

void HSliderS1M1::mouseMoveEvent(QMouseEvent* e)
{
    if (!mDragging)
        return;
    const QPoint pos = e->position().toPoint();
    const int lowest = int(mTrackRect.left()) * mDragScale;
    const int highest = int(mHandleWidth + mTrackRect.right()) * mDragScale;
    // Mouse travel is added unscaled to the scaled anchor, so 10 pixels of mouse become 5 on the
    // track. qMax keeps the bounds in order, as qBound requires.
    const int px = qBound(lowest, mHandleAnchor.x() - mPressPos.x() + pos.x(), qMax(lowest, highest));
    setValue(valueAtPosition(QPoint(px, pos.y())), true);
}

void HSliderS1M1::wheelEvent(QWheelEvent* e)
{
    setValue(mValue + (e->angleDelta().y() > 0 ? -1 : 1), true);
}

void HSliderS1M1::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        setValue(mValue - 1, true);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setValue(mValue + 1, true);
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

void HSliderS1M1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mBackgroundColor);
    const qreal radius = 0.1 * height();
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    painter.setBrush(mTrackColor);
    const qreal trackRadius = 0.3 * mTrackRect.height();
    painter.drawRoundedRect(mTrackRect, trackRadius, trackRadius);
    // setValue just schedules a repaint, so the handle is brought up to date here before it is
    // drawn.
    updateHandle();
    painter.setBrush(mHandleColor);
    painter.drawRect(mHandleRect);
}

void HSliderS1M1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const qreal w = width();
    const qreal h = height();
    // Track and text share the height without overlap: at 100 by 20 the track spans y 2 to 8 and
    // the text y 10 to 18.
    mTrackRect = QRectF(0.1 * h, 0.1 * h, w - 0.2 * h, 0.3 * h);
    updateHandle();
    mTextRect = QRectF(0, 0.5 * h, w, 0.4 * h);
    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, int(1.4 * mTextRect.height())));
    mLineEdit->setFont(mFont);
    mLineEdit->setGeometry(mTextRect.toRect());
}
