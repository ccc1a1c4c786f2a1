/*
 * Turns drags, wheel steps, keys and typed numbers into a value and paints it as a picture knob.
 * User input passes through offer() or finishEntry(), which emit valueChanged, while setValue
 * stays silent. In the list modes mIndex runs beside mValue: the index places the pointer and the
 * value supplies the text. Steps, default and entry validators are checked against or built from
 * the range in force at the call, so the range or list has to be set before them.
 */
#include "widgets/gauges/DialS1M5.h"

#include "app/GlobalFont.h"
#include "widgets/controls/SharedValidator.h"
#include "widgets/gauges/DialPainter.h"

#include <QDoubleValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QWheelEvent>

#include <cmath>

namespace {
// Each arg() fills the lowest-numbered marker left, so the pattern needs %1, %2 and %3 for red,
// green and blue: 67, 207, 124 gives rgb(67, 207, 124).
QString colorSheet(const char* pattern, const QColor& color)
{
    return QString::fromLatin1(pattern).arg(color.red()).arg(color.green()).arg(color.blue());
}
} // namespace

DialS1M5::DialS1M5(QWidget* parent) : QWidget(parent)
{
    // Lets a click, Tab or the wheel give the dial focus, which the arrow keys need.
    setFocusPolicy(Qt::WheelFocus);
    mLineEdit = new QLineEdit(this);
    mLineEdit->hide();
    mLineEdit->setAlignment(Qt::AlignCenter);
    mLineEdit->setStyleSheet(
        colorSheet("QLineEdit {   color: rgb(%1, %2, %3);   background-color: transparent;}", mTextColor));
    mLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    mLineEdit->installEventFilter(this);
    connect(mLineEdit, &QLineEdit::editingFinished, this, &DialS1M5::finishEntry);
}

DialS1M5& DialS1M5::setMode(int mode)
{
    if (mode >= 0 && mode <= 2)
        mMode = mode;
    return *this;
}

// The list must be in ascending order: its ends become the range and nearestListIndex searches it
// by halving. An empty list leaves the range alone. mValue and mIndex are not touched, so call
// setValue afterwards to bring the index in line.
DialS1M5& DialS1M5::setValueList(const QList<float>& values)
{
    mValueList = values;
    if (!values.isEmpty()) {
        mMin = values.first();
        mMax = values.last();
    }
    return *this;
}

// A reversed range is ignored. A default left outside moves to the minimum: 25 becomes -12 for a
// range of -12 to 12. mValue keeps its number until setValue or input bounds it.
DialS1M5& DialS1M5::setRange(float min, float max)
{
    if (min > max)
        return *this;
    mMin = min;
    mMax = max;
    if (mDefault < mMin || mDefault > mMax)
        mDefault = mMin;
    update();
    return *this;
}

// A value outside the range is ignored, not clamped, and so is any value in mode 1 while the list
// is empty.
DialS1M5& DialS1M5::setDefault(float value)
{
    if (value >= mMin && value <= mMax && !(mMode == 1 && mValueList.isEmpty()))
        mDefault = value;
    return *this;
}

DialS1M5& DialS1M5::setValue(float value)
{
    value = qBound(mMin, value, mMax);
    if (listMode()) {
        const int index = nearestListIndex(value);
        if (index >= 0)
            mIndex = index;
    }
    // The value is clamped but not snapped to the list. With entries 0, 5, 10 a value of 6 selects
    // index 1, so the pointer stands at 135 degrees while the text says 6.
    mValue = value;
    update();
    return *this;
}

// In both list modes a mouse step counts list entries; in mode 0 it is an amount of value.
DialS1M5& DialS1M5::setMouseStep(float step)
{
    if (stepAllowed(step))
        mMouseStep = step;
    return *this;
}

DialS1M5& DialS1M5::setKeyStep(float step)
{
    if (stepAllowed(step))
        mKeyStep = step;
    return *this;
}

// Counts list entries in mode 1 but is an amount of value in modes 0 and 2; the key step works the
// same way.
DialS1M5& DialS1M5::setWheelStep(float step)
{
    if (stepAllowed(step))
        mWheelStep = step;
    return *this;
}

DialS1M5& DialS1M5::setPrecision(int decimals)
{
    if (decimals >= 0 && decimals <= 4) {
        mPrecision = decimals;
        update();
    }
    return *this;
}

DialS1M5& DialS1M5::setSuffix(const QString& suffix)
{
    mSuffix = suffix;
    update();
    return *this;
}

// Measures the font size and is never drawn, so it should be as wide as the widest text expected,
// suffix included.
DialS1M5& DialS1M5::setSizingText(const QString& text)
{
    mSizingText = text;
    return *this;
}

DialS1M5& DialS1M5::setFont(const QFont& font)
{
    mFont = font;
    update();
    return *this;
}

DialS1M5& DialS1M5::showText(bool on)
{
    mShowText = on;
    update();
    return *this;
}

DialS1M5& DialS1M5::showArc(bool on)
{
    mShowArc = on;
    update();
    return *this;
}

DialS1M5& DialS1M5::showPlusSign(bool on)
{
    mShowPlusSign = on;
    update();
    return *this;
}

DialS1M5& DialS1M5::showInfinityAtMax(bool on)
{
    mShowInfinityAtMax = on;
    return *this;
}

DialS1M5& DialS1M5::setArcFromCenter(bool on)
{
    mArcFromCenter = on;
    update();
    return *this;
}

// Automatic hides the ring, dims pointer and text, and blocks the entry and the double-click
// reset. A drag, wheel turn, key press or finished entry ends it.
DialS1M5& DialS1M5::setAutomatic(bool on)
{
    mAutomatic = on;
    update();
    return *this;
}

DialS1M5& DialS1M5::setBackgroundColor(const QColor& color)
{
    mBackgroundColor = color;
    update();
    return *this;
}

DialS1M5& DialS1M5::setDisabledColor(const QColor& color)
{
    mDisabledColor = color;
    update();
    return *this;
}

DialS1M5& DialS1M5::setEditFontScale(double factor)
{
    mEditFontScale = float(factor);
    update();
    return *this;
}

void DialS1M5::replaceValidator(QValidator* validator)
{
    // The new validator goes in before the old one is deleted, so the entry never holds a deleted
    // object.
    mLineEdit->setValidator(validator);
    // A shared pattern validator is not the dial's to delete.
    if (mValidator && mValidator != validator && mValidator->parent() == this)
        delete mValidator;
    mValidator = validator;
}

DialS1M5& DialS1M5::setEditable(bool on)
{
    mEditable = on;
    // The limits are copied now, so a later setRange does not reach this validator. It is a child
    // of the dial, which lets replaceValidator delete it. setEditPrecision replaces it with a
    // pattern; whichever of the two runs last decides.
    replaceValidator(new QDoubleValidator(mMin, mMax, mEditPrecision, this));
    mLineEdit->setStyleSheet(colorSheet(
        "QLineEdit {   background-color: transparent;   border:none;   color: rgb(%1, %2, %3);}", mTextColor));
    return *this;
}

// Builds a pattern from the range and the plus-sign flag as they stand. For -60 to 12 with signs
// and one decimal it is ^[-+]?[0-9]{1,2}(\.[0-9]{0,1})?$. The pattern limits digits, not size, so
// 99 can be typed and setValue clamps it.
DialS1M5& DialS1M5::setEditPrecision(int decimals)
{
    if (decimals < 0 || decimals > 4)
        return *this;
    mEditPrecision = decimals;
    const QString sign = mShowPlusSign ? QStringLiteral("[-+]?") : QString();
    // Rounding down first keeps the digit count right: 99.7 would otherwise print as 100 and allow
    // three digits.
    const double widest = std::floor(std::max(std::fabs(double(mMin)), std::fabs(double(mMax))));
    const QString digits = QStringLiteral("[0-9]{1,%1}").arg(QString::number(widest, 'f', 0).size());
    const QString pattern = decimals > 0 ? QStringLiteral("^%1%2(\\.[0-9]{0,%3})?$").arg(sign, digits).arg(decimals)
                                         : QStringLiteral("^%1%2$").arg(sign, digits);
    replaceValidator(sharedPatternValidator(pattern));
    return *this;
}

DialS1M5& DialS1M5::setEnabled(bool on)
{
    QWidget::setEnabled(on);
    return *this;
}

int DialS1M5::nearestListIndex(float target) const
{
    const int size = int(mValueList.size());
    if (size == 0)
        return -1;
    constexpr float tolerance = 1e-6f;
    int lo = 0;
    int hi = size - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const float entry = mValueList.at(mid);
        if (std::fabs(entry - target) < tolerance)
            return mid;
        if (entry < target)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    // The search ended without a match, so hi is the last entry below the target and lo the first
    // above it. For 1, 2, 5 and target 3, hi is 1 and lo is 2; 2 is nearer, so the result is 1.
    if (hi < 0)
        return 0;
    if (lo >= size)
        return size - 1;
    return std::fabs(mValueList.at(hi) - target) <= std::fabs(mValueList.at(lo) - target) ? hi : lo;
}

double DialS1M5::angle() const
{
    if (listMode()) {
        if (mValueList.size() < 2)
            return 0;
        // Entries are spread evenly whatever their values: in the list 1, 2, 5 index 1 gives 135
        // degrees. The size check above keeps the divisor from being zero.
        return mIndex * 270.0 / double(mValueList.size() - 1);
    }
    if (mMax == mMin)
        return 0;
    return (mValue - mMin) * 270 / (mMax - mMin);
}

QString DialS1M5::valueText() const
{
    // The extra digits absorb float noise before the cut. With precision 0, 2.9999998 prints as
    // 3.000000 and shows 3, while 2.7 is cut to 2. Higher precisions round instead: 2.46 at one
    // decimal shows 2.5.
    QString s = QString::number(double(mValue), 'f', mPrecision + 6);
    const int dot = int(s.indexOf(QLatin1Char('.')));
    if (dot >= 0 && mPrecision >= 1)
        s = QString::number(double(s.toFloat()), 'f', mPrecision);
    else if (dot > 0 && mPrecision == 0)
        s.truncate(dot);
    QString text = mShowPlusSign && mValue > 0 ? QLatin1Char('+') + s : s;
    // Compares the shown number, so a value that merely rounds to the maximum also turns into
    // infinity. The suffix is added afterwards because it would make toFloat fail.
    if (mShowInfinityAtMax && text.toFloat() == mMax)
        text = QStringLiteral("+∞");
    return text + mSuffix;
}

void DialS1M5::clearAutomatic()
{
    if (!mAutomatic)
        return;
    mAutomatic = false;
    update();
}

// Stores and announces a changed value and returns whether it changed. The value is stored before
// the signal, so a slot calling getValue sees the new one. Repainting is left to the caller.
bool DialS1M5::offer(float candidate)
{
    if (candidate == mValue)
        return false;
    mValue = candidate;
    emit valueChanged(mValue);
    return true;
}

void DialS1M5::applyWheelOrKey(int steps, float step)
{
    if (mMode == 1) {
        if (mValueList.isEmpty())
            return;
        mIndex = qBound(0, int(mIndex + steps * step), int(mValueList.size()) - 1);
        offer(mValueList.at(mIndex));
        return;
    }
    const float candidate = qBound(mMin, mValue + steps * step, mMax);
    // Mode 2 moves the value freely and lets the index follow. With 0, 10, 20 a step of 1 from 10
    // gives 11, but the index stays 1 and so does the pointer.
    if (mMode == 2) {
        const int index = nearestListIndex(candidate);
        if (index >= 0)
            mIndex = index;
    }
    offer(candidate);
}

bool DialS1M5::eventFilter(QObject* watched, QEvent* e)
{
    // Hides the entry even when its text fails the validator, since editingFinished is not emitted
    // then. The event still goes on to the line edit.
    if (watched == mLineEdit && e->type() == QEvent::FocusOut)
        mLineEdit->hide();
    return QWidget::eventFilter(watched, e);
}

void DialS1M5::mousePressEvent(QMouseEvent* e)
{
    if (!mDialRect.contains(e->position().toPoint()))
        return;
    if (e->button() == Qt::LeftButton) {
        mDragging = true;
        // The drag is measured from this starting point, so truncated steps do not add up and
        // returning to it restores the starting step.
        mPressValue = mValue;
        mPressIndex = mIndex;
        mPressY = e->position().y();
    } else if (e->button() == Qt::RightButton && mEditable && !mAutomatic) {
        openEntry();
    }
}

void DialS1M5::mouseReleaseEvent(QMouseEvent*)
{
    mDragging = false;
}

void DialS1M5::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!mDialRect.contains(e->position().toPoint()) || mAutomatic || mDefault == mValue)
        return;
    // setValue does not emit, so the signal is sent by hand.
    setValue(mDefault);
    emit valueChanged(mValue);
}

void DialS1M5::mouseMoveEvent(QMouseEvent* e)
{
    if (!mDragging)
        return;
    clearAutomatic();
    // Upward movement counts as positive and part steps are dropped: 12 pixels up at 5 per step is
    // 2 steps, so a press at 25 with step 1 gives 27.
    const int steps = int((mPressY - e->position().y()) / mPixelsPerStep);
    float candidate;
    if (listMode()) {
        if (mValueList.isEmpty())
            return;
        mIndex = qBound(0, int(steps * mMouseStep + mPressIndex), int(mValueList.size()) - 1);
        candidate = mValueList.at(mIndex);
    } else {
        candidate = qBound(mMin, steps * mMouseStep + mPressValue, mMax);
    }
    if (offer(candidate))
        update();
}

void DialS1M5::wheelEvent(QWheelEvent* e)
{
    // While a number is being typed the wheel must not change the value beneath it.
    if (mLineEdit->isVisible())
        return;
    clearAutomatic();
    // One notch of a common wheel reports 120, so 240 makes two steps; the integer division drops
    // the remainder.
    applyWheelOrKey(e->angleDelta().y() / 120, mWheelStep);
    update();
}

void DialS1M5::keyPressEvent(QKeyEvent* e)
{
    if (mLineEdit->isVisible())
        return;
    clearAutomatic();
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        applyWheelOrKey(1, mKeyStep);
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        applyWheelOrKey(-1, mKeyStep);
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    update();
}

void DialS1M5::openEntry()
{
    const int w = mDialRect.width();
    const int h = mDialRect.height();
    const int entryW = int(w * 0.9);
    const int entryH = int(h * 0.3);
    // Centres the entry across and sets it slightly above the middle. A knob of 100 at the origin
    // gives a 90 by 30 box at x 5, y 33.
    const QRect geometry(mDialRect.left() + (w - entryW) / 2, int(mDialRect.top() + (h - entryH) * 0.48), entryW,
                         entryH);
    // The entry starts from the rounded value: with no decimals 2.7 opens as 3, and finishing the
    // edit then sets 3.
    const QString text = QString::number(double(mValue), 'f', mEditPrecision);
    const int fitted = GlobalFont::fitPointSizeToRect(mFont, text, geometry);
    mFont.setPointSize(qMax(1, int(fitted * mEditFontScale)));
    mLineEdit->setFont(mFont);
    mLineEdit->setGeometry(geometry);
    mLineEdit->setText(text);
    mEntryOpen = true;
    mLineEdit->show();
    mLineEdit->setFocus(Qt::OtherFocusReason);
}

void DialS1M5::finishEntry()
{
    // Enter and the focus loss that follows hiding the entry both finish the edit.
    if (!mEntryOpen)
        return;
    // Cleared before hide(), whose focus loss can call this method again.
    mEntryOpen = false;
    mAutomatic = false;
    bool ok = false;
    const float typed = mLineEdit->text().toFloat(&ok);
    if (ok) {
        // Typed numbers are clamped here, and the signal follows even if the value is unchanged,
        // unlike in offer().
        setValue(typed);
        emit valueChanged(mValue);
    }
    mLineEdit->hide();
    update();
}

void DialS1M5::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::transparent);

    painter.save();
    const double a = angle();
    // Automatic wins over the enabled state: the ring is hidden even on a disabled dial.
    const DialPainter::Ring ring =
        mAutomatic ? DialPainter::Ring::Hidden : (isEnabled() ? DialPainter::Ring::Lit : DialPainter::Ring::Disabled);
    DialPainter::paintPictureKnob(painter, mDialRect, a, mArcFromCenter, ring);
    const bool dim = mAutomatic || !isEnabled();
    DialPainter::paintPicturePointer(painter, mDialRect, a, dim ? mDisabledColor : mPointerColor);
    // The entry has a transparent background, so text painted beneath it would show through.
    if (mShowText && !mLineEdit->isVisible()) {
        const QRect textRect = DialPainter::pictureTextRect(mDialRect, 0.6);
        mFont.setPointSize(mFontFit.pointSizeToRect(mFont, mSizingText, textRect));
        painter.setFont(mFont);
        painter.setPen(dim ? mDisabledColor : mTextColor);
        painter.drawText(textRect, Qt::AlignCenter, valueText());
    }
    painter.restore();
}

void DialS1M5::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    mDialRect = DialPainter::centredSquare(size());
}
