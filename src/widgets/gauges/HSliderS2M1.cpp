#include "widgets/gauges/HSliderS2M1.h"

#include "widgets/gauges/FaderEntry.h"
#include "widgets/gauges/SliderLook.h"

#include <QRegularExpressionValidator>

HSliderS2M1::HSliderS2M1(QWidget* parent) : QWidget(parent)
{
    mLineEdit.setParent(this);
    mLineEdit.setAlignment(Qt::AlignCenter);
    mSlider.setParent(this);
    mSlider.setOrientation(Qt::Horizontal);
    mSlider.setPageStep(5);
    mSlider.installEventFilter(this);
    connect(&mLineEdit, SIGNAL(editingFinished()), this, SLOT(in_mLineEdit_editingFinished()));
    connect(&mSlider, SIGNAL(valueChanged(int)), this, SLOT(in_mSlider_valueChanged(int)));
    setRange(-50, 50);
    mDefault = 0;
    mNotify = false;
    mSlider.setValue(18);
    mNotify = true;
}

HSliderS2M1& HSliderS2M1::setRange(int min, int max)
{
    auto* validator = new QRegularExpressionValidator(QRegularExpression(FaderEntry::integerPattern(min, max)), this);
    mLineEdit.setValidator(validator);
    delete mValidator;
    mValidator = validator;
    mNotify = false;
    mSlider.setRange(min, max);
    mNotify = true;
    return *this;
}

HSliderS2M1& HSliderS2M1::setValue(int value)
{
    mNotify = false;
    mSlider.setValue(value);
    mNotify = true;
    return *this;
}

HSliderS2M1& HSliderS2M1::setDefault(int value)
{
    mDefault = value;
    return *this;
}

HSliderS2M1& HSliderS2M1::showInfinityAtMin(bool on)
{
    mShowInfinityAtMin = on;
    return *this;
}

HSliderS2M1& HSliderS2M1::setFont(const QFont& font)
{
    mFont = font;
    update();
    return *this;
}

void HSliderS2M1::in_mSlider_valueChanged(int value)
{
    mLineEdit.setText(
        FaderEntry::integerText(value, value == mSlider.minimum(), mShowInfinityAtMin, QStringLiteral("-0")));
    if (value == mLastValue)
        return;
    mLastValue = value;
    if (mNotify)
        emit valueChanged(value);
}

void HSliderS2M1::in_mLineEdit_editingFinished()
{
    FaderEntry::apply(
        mLineEdit, mSlider, [this](int position) { in_mSlider_valueChanged(position); },
        [](const QString& text) { return text.toInt(); });
}

bool HSliderS2M1::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == &mSlider && mSlider.isEnabled() && FaderEntry::filterIntegerSlider(mSlider, e, mDefault))
        return true;
    return QWidget::eventFilter(watched, e);
}

void HSliderS2M1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    SliderLook::layoutHorizontal(*this, mLineEdit, mSlider, mFont);
}
