/*
 * Keeps a slider and a text entry in step on a decibel scale with three zones. A value from
 * setValue, the wheel, an arrow key or a double click is first written into the entry as text,
 * where in_mLineEdit_textChanged trims it; in_mLineEdit_editingFinished then passes it to
 * FaderEntry::apply, as it does for typed text. A drag goes straight to in_mSlider_valueChanged,
 * which rewrites the entry, stores mLastValue and emits. mNotify mutes that signal while a setter
 * runs.
 */
#include "widgets/gauges/VSliderS1M2.h"

#include "widgets/controls/SharedValidator.h"
#include "widgets/gauges/FaderEntry.h"
#include "widgets/gauges/SliderLook.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>

VSliderS1M2::VSliderS1M2(QWidget* parent) : QWidget(parent)
{
    mLineEdit.setParent(this);
    mLineEdit.setAlignment(Qt::AlignCenter);
    mSlider.setParent(this);
    mSlider.setOrientation(Qt::Vertical);
    connect(&mLineEdit, SIGNAL(editingFinished()), this, SLOT(in_mLineEdit_editingFinished()));
    connect(&mSlider, SIGNAL(valueChanged(int)), this, SLOT(in_mSlider_valueChanged(int)));
    connect(&mLineEdit, SIGNAL(textChanged(const QString&)), this, SLOT(in_mLineEdit_textChanged(const QString&)));
    mLineEdit.setValidator(sharedPatternValidator(QStringLiteral("^([-+]?(?:[0-9]+(?:\\.[0-9])?))|[-+]∞|[-+]$")));
    mLineEdit.installEventFilter(this);
    mSlider.installEventFilter(this);
    // The marks must be in place before the text, because in_mLineEdit_textChanged measures the
    // "0" against them. setRange leaves mNotify true, so it is cleared again for the first value.
    setRange(0, -10, -20, -30);
    mDefault = 0;
    mNotify = false;
    mLineEdit.setText(QStringLiteral("0"));
    in_mLineEdit_editingFinished();
    mNotify = true;
}

VSliderS1M2::~VSliderS1M2()
{
    // The children go after this body, each as a plain QWidget by then: the filter must not
    // see their last events.
    mSlider.removeEventFilter(this);
    mLineEdit.removeEventFilter(this);
    mLineEdit.setValidator(nullptr);
}

VSliderS1M2& VSliderS1M2::setRange(int max, int scalePoint1, int scalePoint2, int min)
{
    mScale.rangeMax = max;
    mScale.scalePoint1 = scalePoint1;
    mScale.scalePoint2 = scalePoint2;
    mScale.rangeMin = min;
    mNotify = false;
    // The slider counts half decibels below the top, so its maximum is 0: the marks 0, -10, -20,
    // -30 give -60 to 0. QSlider may clamp its value here and signal the change, hence the muting
    // around it.
    mSlider.setRange(2 * (min - max), 0);
    mNotify = true;
    return *this;
}

VSliderS1M2& VSliderS1M2::setValue(float value)
{
    // A value from the device or a workspace is held to the range: the bottom (shown "-∞"
    // where the fader shows it) below it, the top above it. The entry's rule that cuts
    // characters until a text fits is for what the user types; a number cut so reads as
    // another number (-100 as -10). A value that is no number leaves the fader as it is.
    if (std::isnan(value))
        return *this;
    value = qMin(qMax(value, float(mScale.rangeMin)), float(mScale.rangeMax));
    mNotify = false;
    mLineEdit.setText(QString::number(double(value), 'g', 6));
    in_mLineEdit_editingFinished();
    mNotify = true;
    return *this;
}

VSliderS1M2& VSliderS1M2::setDefault(float value)
{
    mDefault = value;
    return *this;
}

VSliderS1M2& VSliderS1M2::setHeightRatio(int entryPercent, int gapPercent, int sliderPercent)
{
    mEntryPercent = entryPercent;
    mGapPercent = gapPercent;
    mSliderPercent = sliderPercent;
    return *this;
}

VSliderS1M2& VSliderS1M2::showInfinityAtMin(bool on)
{
    mShowInfinityAtMin = on;
    return *this;
}

VSliderS1M2& VSliderS1M2::setFont(const QFont& font)
{
    mFont = font;
    update();
    return *this;
}

// Trims a text that does not fit its zone. With the marks 0, -10, -20, -30, "-100" lies below the
// floor and becomes "-10"; "-3.7" is no half step and becomes "-3."; "-12.5" loses its 5, and the
// second pass drops the point, leaving "-12". Text that is no number, such as "-" or "-∞", is left
// alone.
void VSliderS1M2::in_mLineEdit_textChanged(const QString& text)
{
    bool ok = false;
    const double x = text.toDouble(&ok);
    if (!ok)
        return;
    const double fraction = std::fabs(x - std::trunc(x));
    bool cut = false;
    if (x < mScale.rangeMin || x > mScale.rangeMax)
        cut = true;
    else if (x > mScale.scalePoint1)
        cut = fraction != 0 && fraction != 0.5;
    else if (fraction != 0)
        cut = true;
    else if (text.contains(QLatin1Char('.'))) {
        QString whole = text;
        mLineEdit.setText(whole.remove(QLatin1Char('.')));
        return;
    }
    // Each change comes back here, so a text is cut until it fits its zone.
    if (cut)
        mLineEdit.setText(text.chopped(1));
}

// Below the second mark an odd whole number moves down to the even one: with the default marks
// "-25" becomes -26 and gives position -52.
int VSliderS1M2::positionOf(const QString& text) const
{
    float x = text.toFloat();
    if (x < float(mScale.scalePoint2) && ZoneScale::isWhole(x) && std::fmod(double(x), 2.0) != 0.0)
        x -= 1;
    return int((x - mScale.rangeMax) * 2);
}

void VSliderS1M2::in_mLineEdit_editingFinished()
{
    FaderEntry::apply(
        mLineEdit, mSlider, [this](int position) { in_mSlider_valueChanged(position); },
        [this](const QString& text) { return positionOf(text); });
}

void VSliderS1M2::in_mSlider_valueChanged(int value)
{
    const float v = mScale.rangeMax + value * 0.5f;
    // A drag can stop between the steps of the coarser zones. With the default marks, position -21
    // (-10.5 dB) returns here and -42 (-21 dB) at the next test, so entry and mLastValue keep the
    // last valid step.
    if (v < float(mScale.scalePoint1) && !ZoneScale::isWhole(v))
        return;
    if (v < float(mScale.scalePoint2) && std::fmod(double(v), 2.0) != 0.0)
        return;
    QString text;
    if (value == mSlider.minimum() && mShowInfinityAtMin)
        text = QStringLiteral("-∞");
    else if (v == 0)
        text = QStringLiteral("0");
    else {
        text = v > float(mScale.scalePoint1) ? QString::number(double(v), 'f', 1) : QString::number(double(v), 'g');
        if (v > 0)
            text.prepend(QLatin1Char('+'));
    }
    // The entry is rewritten even for an unchanged value, so that a typed "+3" turns into "+3.0"
    // where half steps apply. The test below only holds back a repeated signal.
    mLineEdit.setText(text);
    if (v == mLastValue)
        return;
    mLastValue = v;
    if (mNotify)
        emit valueChanged(v);
}

// The path for wheel, keys and double click: unlike setValue it leaves mNotify alone, so a change
// is emitted.
void VSliderS1M2::enter(float value)
{
    mLineEdit.setText(QString::number(double(value), 'g', 6));
    in_mLineEdit_editingFinished();
}

bool VSliderS1M2::filterSlider(QEvent* e)
{
    const float v = sliderDb();
    switch (e->type()) {
    case QEvent::MouseButtonDblClick:
        enter(mDefault);
        return true;
    case QEvent::Wheel: {
        // One notch is 120 units; a smaller delta gives 0 steps and re-enters the current value.
        const int steps = static_cast<QWheelEvent*>(e)->angleDelta().y() / 120;
        float result = v;
        if (steps > 0) {
            // A mark belongs to the zone being entered: from -10 with the default marks, one notch
            // up gives -9.5 and one down gives -11. The step size of the starting zone holds for
            // all notches of the event, so three down from -9 give -10.5, which the entry then
            // trims to -10.
            if (v >= mScale.scalePoint1)
                result = v + 0.5f * steps;
            else if (v >= mScale.scalePoint2)
                result = v + steps;
            else if (v >= mScale.rangeMin)
                result = v + 2.0f * steps;
            result = qMin(result, float(mScale.rangeMax));
        } else {
            const int n = std::abs(steps);
            if (v > mScale.scalePoint1)
                result = v - 0.5f * n;
            else if (v > mScale.scalePoint2)
                result = v - n;
            else if (v > mScale.rangeMin)
                result = v - 2.0f * n;
            result = qMax(result, float(mScale.rangeMin));
        }
        enter(result);
        return true;
    }
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            enter(qMax(mScale.stepDown(v), float(mScale.rangeMin)));
            return true;
        case Qt::Key_Up:
        case Qt::Key_Right:
            enter(qMin(mScale.stepUp(v), float(mScale.rangeMax)));
            return true;
        // Swallowed so that QSlider does not jump by its own page step or to an end.
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

// Runs before the line edit handles the event. An empty text or one ending in a point is
// incomplete for the validator, and QLineEdit would not emit editingFinished for it; so the first
// is applied by hand and the second loses its point.
void VSliderS1M2::filterEntry(QEvent* e)
{
    bool finishing = e->type() == QEvent::FocusOut;
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        finishing = key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (!finishing)
        return;
    if (mLineEdit.text().isEmpty())
        in_mLineEdit_editingFinished();
    if (mLineEdit.text().endsWith(QLatin1Char('.')))
        mLineEdit.setText(mLineEdit.text().chopped(1));
}

bool VSliderS1M2::eventFilter(QObject* watched, QEvent* e)
{
    // A disabled slider skips filterSlider, so the wheel and keys cannot change the value through
    // it.
    if (watched == &mSlider && mSlider.isEnabled() && filterSlider(e))
        return true;
    // The entry's events are never consumed here; the line edit still receives them.
    if (watched == &mLineEdit)
        filterEntry(e);
    return QWidget::eventFilter(watched, e);
}

void VSliderS1M2::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    SliderLook::layoutVertical(*this, mLineEdit, mSlider, mEntryPercent, mGapPercent, mSliderPercent, mFont);
}
