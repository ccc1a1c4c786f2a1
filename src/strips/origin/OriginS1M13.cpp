/*
 * Puts one fader between a left and a right meter, on top of the frame, mute group and name field
 * from the base class. Fader and mute changes pass through private slots to the base, which reads
 * and sets the fader through the three gain overrides. Each level report is combined with the
 * current fader and mute state before it reaches its meter. The displayed name is switched
 * separately when the language setting changes.
 */
#include "strips/origin/OriginS1M13.h"

#include "strips/input/InputStripFrame.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/gauges/VSliderS1M2.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <QFrame>
#include <QLineEdit>
#include <QResizeEvent>

namespace {
OriginGainStrip::Shape shapeS1M13()
{
    OriginGainStrip::Shape shape;
    shape.muteGroupName = QStringLiteral("widgetPushButtonGroup1");
    // The single fader stands for both channels, so its gain goes out as a left and a right value.
    shape.sideGains = true;
    shape.keyOrder = {QStringLiteral("GAIN"), QStringLiteral("MUTE")};
    shape.minimumSize = QSize(67, 220);
    shape.radius = 0.06;
    return shape;
}
} // namespace

OriginS1M13::OriginS1M13(QWidget* parent, QString name) : OriginGainStrip(parent, shapeS1M13())
{
    QFrame* frame = mForm->frame();
    widgetLinkedMeterLeft = new VolumeMeterS1M4(frame);
    widgetLinkedMeterLeft->setObjectName(QStringLiteral("widgetLinkedMeterLeft"));
    widgetLinkedMeterRight = new VolumeMeterS1M5(frame);
    widgetLinkedMeterRight->setObjectName(QStringLiteral("widgetLinkedMeterRight"));
    widgetLinkedVSlider = new VSliderS1M2(frame);
    widgetLinkedVSlider->setObjectName(QStringLiteral("widgetLinkedVSlider"));
    // The meters are of two different classes; casting both to their common base lets one list
    // hold them, so they get identical proportions.
    for (OriginGainedMeter* meter : {static_cast<OriginGainedMeter*>(widgetLinkedMeterLeft),
                                     static_cast<OriginGainedMeter*>(widgetLinkedMeterRight)}) {
        meter->setWidthRatio(50, 8, 20, 15, 7);
        meter->setHeightRatio(2, 2, 94, 2);
        meter->setScaleTicksHidden(true);
        meter->setGainedBarHidden(true);
    }
    // Range and default are set before the signal is connected, so a value change they cause can't
    // reach the slot and pass for a user's move.
    widgetLinkedVSlider->setRange(0, -10, -20, -30).setDefault(0).setHeightRatio(6, 4, 90).showInfinityAtMin(true);
    connect(widgetLinkedVSlider, &VSliderS1M2::valueChanged, this, &OriginS1M13::in_widgetLinkedVSlider_valueChanged,
            Qt::UniqueConnection);
    connect(mMuteGroup, &PushButtonGroupS1M4::stateChanged, this, &OriginS1M13::in_widgetPushButtonGroup1_stateChanged,
            Qt::UniqueConnection);
    if (!name.isEmpty())
        setName(name);
}

OriginS1M13::~OriginS1M13() = default;

OriginS1M13* OriginS1M13::setName(QString name)
{
    OriginBase::setName(name);
    return this;
}

OriginS1M13* OriginS1M13::setFont(QFont font)
{
    mFont = font;
    widgetLinkedMeterLeft->setFont(font);
    widgetLinkedVSlider->setFont(font);
    widgetLinkedMeterRight->setFont(font);
    mMuteGroup->setFont(font);
    relayout();
    update();
    return this;
}

OriginS1M13* OriginS1M13::setGainRange(int max, int scalePoint1, int scalePoint2, int min)
{
    widgetLinkedVSlider->setRange(max, scalePoint1, scalePoint2, min);
    return this;
}

OriginS1M13* OriginS1M13::setGainDefault(float value)
{
    widgetLinkedVSlider->setDefault(value);
    return this;
}

// The whole-dB gain applied to the meters. The cast cuts toward zero, so a fader at -12.7 gives
// -12. Mute takes precedence over the fader position.
int OriginS1M13::meterGain() const
{
    if (muteOn())
        return -90;
    const float fader = widgetLinkedVSlider->getValue();
    // The fader's value is finite and small; anything else reads as silence.
    return fader > -1.0e6f && fader < 1.0e6f ? int(fader) : -90;
}

OriginS1M13* OriginS1M13::setMeterLevelLeft(int level)
{
    // Fader and mute are read anew for each report, so a change made between two reports shows
    // with the next level.
    widgetLinkedMeterLeft->setLevel(level, meterGain());
    return this;
}

OriginS1M13* OriginS1M13::setMeterLevelRight(int level)
{
    widgetLinkedMeterRight->setLevel(level, meterGain());
    return this;
}

void OriginS1M13::appSettingChanged(QString, QString attribute, QString value)
{
    if (attribute != QLatin1String("Language"))
        return;
    QLineEdit* name = mForm->lineEdit();
    if (value == QLatin1String("English")) {
        name->setText(mDefaultName);
    } else if (value == QLatin1String("Chinese")) {
        // The test uses the default name and not the displayed text, so it still matches after the
        // field has been translated. Other default names have no translation here and leave the
        // field as it is.
        if (mDefaultName == QLatin1String("Recording"))
            name->setText(QStringLiteral("录制"));
        else if (mDefaultName == QLatin1String("HP OUT"))
            name->setText(QStringLiteral("耳机输出"));
    }
}

float OriginS1M13::gainValue() const
{
    return widgetLinkedVSlider->getValue();
}

void OriginS1M13::showGain(float dB)
{
    widgetLinkedVSlider->setValue(dB);
}

float OriginS1M13::gainDefault() const
{
    return widgetLinkedVSlider->getDefault();
}

void OriginS1M13::in_widgetLinkedVSlider_valueChanged(float value)
{
    gainMoved(value);
}

void OriginS1M13::in_widgetPushButtonGroup1_stateChanged(QString button, QString state)
{
    muteGroupChanged(button, state);
}

void OriginS1M13::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Sets meter, fader and meter side by side and centres the group between the margins. At width 100
// the parts are 30, 24 and 30 with gaps of 2 and margins of 6, so they start at 6, 38 and 64 and
// end at 94.
void OriginS1M13::relayout()
{
    const int W = width();
    const float w = float(W) / 100.0f;
    const float h = float(height()) / 100.0f;
    const int n = int(8 * h);
    const int m = int(6 * w);
    const int a = int(30 * w);
    const int g = int(w + w);
    const int f = int(24 * w);
    // Pixels lost to rounding are split between the two sides. At width 67 one pixel is left over,
    // and the integer division puts it on the right.
    const int left = m + (W - 2 * m - a - g - f - g - a) / 2;
    const int fader = left + a + g;
    const int right = fader + f + g;
    const int t = int(6 * h) + int(2 * h) + n;
    const int mh = int(73 * h);
    widgetLinkedMeterLeft->setGeometry(left, t, a, mh);
    // The fader begins 4.3 percent above the meters and is taller by the same amount, so the
    // bottoms line up to within a pixel of rounding.
    widgetLinkedVSlider->setGeometry(fader, int(t - 4.3f * h), f, int(mh + 4.3f * h));
    widgetLinkedMeterRight->setGeometry(right, t, a, mh);
    const int muteWidth = int(W - 28 * w);
    mMuteGroup->setGeometry(int(14.5f * w), int(88 * h), muteWidth, ratioHeight(mMuteGroup, muteWidth));
    layoutNameBand();
}
