/*
 * Keeps a slider and a text entry in step, with the slider leading. Setters and typed text move
 * the slider, and its valueChanged slot rewrites the entry and records mLastValue, which getValue
 * returns. mNotify is lowered around setter moves so that the slot does its work without emitting.
 */
#include "widgets/gauges/IntegerFader.h"

#include "widgets/controls/SharedValidator.h"
#include "widgets/gauges/FaderEntry.h"

#include <QRegularExpressionValidator>

IntegerFader::IntegerFader(Qt::Orientation orientation, const QString& zeroText, QWidget* parent)
    : QWidget(parent), mZeroText(zeroText)
{
    mLineEdit.setParent(this);
    mLineEdit.setAlignment(Qt::AlignCenter);
    mSlider.setParent(this);
    mSlider.setOrientation(orientation);
    mSlider.setPageStep(5);
    mSlider.installEventFilter(this);
    connect(&mLineEdit, &QLineEdit::editingFinished, this, &IntegerFader::in_mLineEdit_editingFinished);
    connect(&mSlider, &QSlider::valueChanged, this, &IntegerFader::in_mSlider_valueChanged);
    // Runs after the connections, since the slot has to see the move to 18 to fill the entry and
    // mLastValue.
    applyRange(-50, 50);
    mDefault = 0;
    mNotify = false;
    mSlider.setValue(18);
    mNotify = true;
}

void IntegerFader::applyRange(int min, int max)
{
    mLineEdit.setValidator(sharedPatternValidator(FaderEntry::integerPattern(min, max)));
    mNotify = false;
    // A narrower range can move the value: 18 under a new maximum of 10 becomes 10, and the slot
    // updates the entry silently.
    mSlider.setRange(min, max);
    mNotify = true;
}

void IntegerFader::applyValue(int value)
{
    mNotify = false;
    mSlider.setValue(value);
    mNotify = true;
}

void IntegerFader::applyDefault(int value)
{
    mDefault = value;
}

void IntegerFader::applyInfinityAtMin(bool on)
{
    // The entry is not rewritten here; the setting counts from the next time the slot composes the
    // text.
    mShowInfinityAtMin = on;
}

void IntegerFader::applyFont(const QFont& font)
{
    mFont = font;
    update();
}

void IntegerFader::in_mSlider_valueChanged(int value)
{
    // Written before the comparison because a typed "5" at position 5 comes through here to become
    // "+5"; the return below then prevents a repeated signal.
    mLineEdit.setText(FaderEntry::integerText(value, value == mSlider.minimum(), mShowInfinityAtMin, mZeroText));
    if (value == mLastValue)
        return;
    mLastValue = value;
    if (mNotify)
        emit valueChanged(value);
}

void IntegerFader::in_mLineEdit_editingFinished()
{
    FaderEntry::apply(
        mLineEdit, mSlider, [this](int position) { in_mSlider_valueChanged(position); },
        [](const QString& text) { return text.toInt(); });
}

bool IntegerFader::eventFilter(QObject* watched, QEvent* e)
{
    // A disabled slider skips the filter, so wheel and double-click cannot move it.
    if (watched == &mSlider && mSlider.isEnabled() && FaderEntry::filterIntegerSlider(mSlider, e, mDefault))
        return true;
    return QWidget::eventFilter(watched, e);
}
