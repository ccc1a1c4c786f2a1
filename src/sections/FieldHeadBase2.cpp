/*
 * Shows a painted band with the logo, while the rest of the row's widgets are created, styled and
 * connected but hidden. They exist because HeadBarRow handles all seven as one set when it
 * dresses, connects and places them. The constructor creates them before the first row() call, and
 * each resize places them again. Reports from the choices and the settings button would leave
 * through attributeChanged().
 */
#include "sections/FieldHeadBase2.h"

#include "sections/HeadBarRow.h"
#include "widgets/controls/ComboBoxS1M2.h"
#include "widgets/gauges/BatteryS1M1.h"

#include <QLabel>
#include <QPushButton>

FieldHeadBase2::FieldHeadBase2(QWidget* parent) : QWidget(parent)
{
    mLabelLogo = new QLabel(this);
    mLabelSampleRate = new QLabel(this);
    mLabelBufferSize = new QLabel(this);
    mComboBoxSampleRate = new ComboBoxS1M2(this);
    mComboBoxBufferSize = new ComboBoxS1M2(this);
    mBattery = new BatteryS1M1(this);
    mPushButtonSettings = new QPushButton(this);

    row().dress();
    row().connectTo(this, &FieldHeadBase2::in_mComboBoxAll_attributeChanged, &FieldHeadBase2::in_mPushButtonAll_clicked);

    // The element type is spelled out because the pointers have different classes, from which no
    // common type can be deduced.
    for (QWidget* child : std::initializer_list<QWidget*>{mLabelSampleRate, mLabelBufferSize, mComboBoxSampleRate,
                                                          mComboBoxBufferSize, mBattery, mPushButtonSettings})
        child->hide();
}

// mFont is kept as well because resizeEvent() passes it to place().
FieldHeadBase2* FieldHeadBase2::setFont(QFont font)
{
    mFont = font;
    row().setFont(font);
    return this;
}

FieldHeadBase2* FieldHeadBase2::setLanguage(QString language)
{
    mLanguage = language;
    row().setLanguage(language);
    return this;
}

HeadBarRow FieldHeadBase2::row() const
{
    return {mLabelLogo,          mLabelSampleRate, mLabelBufferSize,   mComboBoxSampleRate,
            mComboBoxBufferSize, mBattery,         mPushButtonSettings};
}

void FieldHeadBase2::paintEvent(QPaintEvent*)
{
    HeadBarRow::paintBand(this, mFillColor);
}

// The x that place() returns is not needed, as nothing is laid out to the left of the row.
void FieldHeadBase2::resizeEvent(QResizeEvent*)
{
    // The hidden children keep their places, as on the full header without the workspace
    // part, with a smaller battery.
    row().place(width(), height(), mFont, 45, 27);
}

void FieldHeadBase2::in_mComboBoxAll_attributeChanged(QString objectName, QString attribute, QString value)
{
    emit attributeChanged(objectName, attribute, value);
}

// Outside a signal sender() is null, which differs from the button, so nothing is emitted.
void FieldHeadBase2::in_mPushButtonAll_clicked()
{
    if (qobject_cast<QPushButton*>(sender()) == mPushButtonSettings)
        emit attributeChanged(QStringLiteral("SystemSettings"), QStringLiteral("Clicked"), QStringLiteral("1"));
}
